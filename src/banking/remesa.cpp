#include "banking/remesa.h"

#include "banking/BIC.h"
#include "banking/FicheroBanco.h"
#include "banking/normaBanco.h"
#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Consulta.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace {

QString Derecha(const QString& t, int ancho) { return t.rightJustified(ancho, QLatin1Char(' ')); }

// The trace of the run, shown only with the option "Debug" = "1".
class Traza {
public:
    Traza() : activa_(LeerOpcion(QStringLiteral("Debug")) == QLatin1String("1")) {}
    void operator()(const QString& texto) const {
        if (activa_) MensajeDepuracion(texto);
    }

private:
    bool activa_;
};

// dd-MM-yyyy, as the program writes a date everywhere, digit by digit for
// the usual years.
QString TextoVencimiento(const QDate& v) {
    if (!v.isValid()) return QString();
    if (!AnioDeCuatro(v)) return v.toString(QStringLiteral("dd-MM-yyyy"));
    QString t;
    t.reserve(10);
    Digitos(t, v.day(), 2);
    t += QLatin1Char('-');
    Digitos(t, v.month(), 2);
    t += QLatin1Char('-');
    Digitos(t, v.year(), 4);
    return t;
}

const QString kTrabajoRemesa = QStringLiteral("Remesa");

// The listing's columns; a receipt is read from them the same way when it is
// listed and when a remittance takes it.
const db::SentenciaSql kSelectRecibos =
    "SELECT \"Numero Recibo\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"Importe\", \"Moneda\", \"Cliente\", "
    "\"Factura\", \"Vencimiento\", \"Estado\", \"IBAN\", \"Observaciones\" FROM \"Recibos de Clientes\"";

ReciboRemesa ReciboDeFila(const db::Consulta& rs) {
    ReciboRemesa x;
    x.NumeroRecibo = rs.Columna(0).Texto();
    x.Entidad = rs.Columna(1).Texto();
    x.Sucursal = rs.Columna(2).Texto();
    x.DC = rs.Columna(3).Texto();
    x.Cuenta = rs.Columna(4).Texto();
    x.importe = ImporteReciboPrincipal(rs.Columna(5), rs.Columna(6));
    x.Importe = TextoImporteRemesa(x.importe);
    x.Cliente = rs.Columna(7).Texto();
    x.Factura = rs.Columna(8).Texto();
    x.Vencimiento = TextoVencimiento(rs.Columna(9).Fecha());
    x.Estado = rs.Columna(10).Texto();
    x.IBAN = rs.Columna(11).Texto();
    std::tie(x.Remesa, x.DiaRemesa) = RemesaDeLaNota(rs.Columna(12).Texto());
    return x;
}

bool MismoRecibo(const ReciboRemesa& a, const ReciboRemesa& b) {
    return a.NumeroRecibo == b.NumeroRecibo && a.Entidad == b.Entidad && a.Sucursal == b.Sucursal && a.DC == b.DC &&
           a.Cuenta == b.Cuenta && a.importe == b.importe && a.Cliente == b.Cliente && a.Factura == b.Factura &&
           a.Vencimiento == b.Vencimiento && a.Estado == b.Estado && a.IBAN == b.IBAN && a.Remesa == b.Remesa &&
           a.DiaRemesa == b.DiaRemesa;
}

// "?, ?, ?": an IN list of those values, each bound.
db::SentenciaSql Marcas(const db::Parametros& valores) {
    std::vector<db::SentenciaSql> m;
    m.reserve(valores.size());
    for (const db::Valor& v : valores) m.push_back(db::SentenciaSql::Parametro(v));
    return db::SentenciaSql::Unir(m, ", ");
}

// Calls cada with each slice of at most 500 values, bound, for an IN list:
// a few statements for a whole run rather than one each.
template <typename T>
void PorTandas(const std::vector<T>& valores, const std::function<void(const db::Parametros&)>& cada) {
    constexpr std::size_t kPorConsulta = 500;
    for (std::size_t desde = 0; desde < valores.size(); desde += kPorConsulta) {
        const std::size_t cuantos = std::min(kPorConsulta, valores.size() - desde);
        db::Parametros p;
        p.reserve(cuantos);
        for (std::size_t i = 0; i < cuantos; ++i) p.push_back(db::Valor(valores[desde + i]));
        cada(p);
    }
}

// The receipts of those numbers as they stand now, by number.
std::map<int, ReciboRemesa> RecibosActuales(db::BaseDatos& bd, const std::vector<int>& numeros) {
    std::map<int, ReciboRemesa> r;
    PorTandas(numeros, [&](const db::Parametros& p) {
        db::Consulta rs(bd, kSelectRecibos + db::SentenciaSql(" WHERE \"Numero Recibo\" IN (%1)", {Marcas(p)}));
        while (rs.Paso()) r.emplace(static_cast<int>(rs.Entero(0)), ReciboDeFila(rs));
    });
    return r;
}

// What a receipt's field was when it was taken and is now, as a message
// says it: "su importe era 28,58 y ahora es 50,00".
QString Cambio(const QString& campo, const QString& antes, const QString& ahora, const QString& ninguno) {
    return QStringLiteral("su %1 era %2 y ahora es %3").arg(campo, antes.isEmpty() ? ninguno : antes, ahora.isEmpty() ? ninguno : ahora);
}

QString CuentaDe(const ReciboRemesa& r) { return r.IBAN + r.Entidad + r.Sucursal + r.DC + r.Cuenta; }

// The earlier remittance as a message names it: "'REMESA DICIEMBRE' del día
// 15-12-2026"; none, empty.
QString RemesaNombrada(const ReciboRemesa& r) {
    if (r.Remesa.isEmpty() && r.DiaRemesa.isEmpty()) return QString();
    return QStringLiteral("'%1' del día %2").arg(r.Remesa, r.DiaRemesa);
}

// Every field the file wrote or the marks go by that differs between the
// receipt taken and the one stored now, in the message's words.
QStringList CambiosRecibo(const ReciboRemesa& tomado, const ReciboRemesa& ahora) {
    const QString ninguno = QStringLiteral("ninguno"), ninguna = QStringLiteral("ninguna");
    const auto importe = [](const exacto::Decimal& x) { return FormatearValor(db::Valor(x.ADoble()), gMonedaPrincipal); };
    QStringList r;
    if (tomado.Cliente != ahora.Cliente) r << Cambio(QStringLiteral("cliente"), tomado.Cliente, ahora.Cliente, ninguno);
    if (tomado.Factura != ahora.Factura) r << Cambio(QStringLiteral("factura"), tomado.Factura, ahora.Factura, ninguna);
    if (tomado.importe != ahora.importe) r << Cambio(QStringLiteral("importe"), importe(tomado.importe), importe(ahora.importe), ninguno);
    if (tomado.Vencimiento != ahora.Vencimiento)
        r << Cambio(QStringLiteral("vencimiento"), tomado.Vencimiento, ahora.Vencimiento, ninguno);
    if (tomado.IBAN != ahora.IBAN || tomado.Entidad != ahora.Entidad || tomado.Sucursal != ahora.Sucursal || tomado.DC != ahora.DC ||
        tomado.Cuenta != ahora.Cuenta)
        r << Cambio(QStringLiteral("cuenta"), CuentaDe(tomado), CuentaDe(ahora), ninguna);
    if (tomado.Estado != ahora.Estado) r << Cambio(QStringLiteral("estado"), tomado.Estado, ahora.Estado, ninguno);
    if (tomado.Remesa != ahora.Remesa || tomado.DiaRemesa != ahora.DiaRemesa)
        r << Cambio(QStringLiteral("remesa"), RemesaNombrada(tomado), RemesaNombrada(ahora), ninguna);
    return r;
}

// The taken receipts read again: each must be the one taken (number,
// invoice, client, amount in the main currency, due date, bank data and
// state), or the run stops naming it and what changed. Inside the marks'
// transaction this is the check the marks go by.
void ComprobarTomados(db::BaseDatos& bd, const std::vector<const ReciboRemesa*>& tomados) {
    std::vector<int> numeros;
    numeros.reserve(tomados.size());
    for (const ReciboRemesa* x : tomados) numeros.push_back(static_cast<int>(ALargo(x->NumeroRecibo)));
    const std::map<int, ReciboRemesa> actuales = RecibosActuales(bd, numeros);
    for (std::size_t i = 0; i < tomados.size(); ++i) {
        const ReciboRemesa& tomado = *tomados[i];
        const auto a = actuales.find(numeros[i]);
        if (a == actuales.end())
            throw db::ErrorBD(db::error::SinRegistroActual,
                              QStringLiteral("El recibo %1 ya no está en el fichero de recibos. No se ha generado la remesa.")
                                  .arg(tomado.NumeroRecibo));
        if (MismoRecibo(a->second, tomado)) continue;
        const QStringList cambios = CambiosRecibo(tomado, a->second);
        if (cambios.size() == 1 && tomado.Estado != a->second.Estado)
            throw db::ErrorBD(db::error::RegistroEliminado,
                              QStringLiteral("Otro programa ha cambiado el estado del recibo %1 mientras se hacía la remesa. "
                                             "No se ha generado la remesa.")
                                  .arg(tomado.NumeroRecibo));
        throw db::ErrorBD(db::error::RegistroEliminado,
                          QStringLiteral("Otro programa ha cambiado el recibo %1 mientras se hacía la remesa%2. No se ha generado la remesa.")
                              .arg(tomado.NumeroRecibo, cambios.isEmpty() ? QString() : QStringLiteral(": ") + cambios.join(QStringLiteral("; "))));
    }
}

// Inside the work's record transaction: the listed receipts still as they
// were listed and held by no other remittance are taken for this work
// (trabajo); the rest are named in fuera, in list order. One of 0 or less is
// never taken: it is named in sinImporte.
std::vector<const ReciboRemesa*> TomarRecibos(db::BaseDatos& bd, std::int64_t trabajo, const std::vector<ReciboRemesa>& listados,
                                              QStringList& fuera, QStringList& sinImporte) {
    bd.Execute("CREATE TABLE IF NOT EXISTS \"Recibos Tomados\" (\"Numero Recibo\" INTEGER PRIMARY KEY, \"Trabajo\" INTEGER NOT NULL)");
    // A killed program leaves its receipts behind; a work number given again
    // is this work's now, even when the work recorded under it is of another kind.
    bd.Execute("DELETE FROM \"Recibos Tomados\" WHERE \"Trabajo\" = ? OR \"Trabajo\" NOT IN "
               "(SELECT \"Id\" FROM \"Trabajos Pendientes\" WHERE \"Trabajo\" = ?)",
               {db::Valor::Largo(trabajo), db::Valor(kTrabajoRemesa)});
    // Held only by remittances whose program runs, read in this same
    // transaction: any other row of a receipt is a leftover this work takes over.
    const std::set<int> deOtros = RecibosDeOtraRemesa(bd, trabajo);
    std::vector<int> numeros;
    numeros.reserve(listados.size());
    for (const ReciboRemesa& x : listados) numeros.push_back(static_cast<int>(ALargo(x.NumeroRecibo)));
    const std::map<int, ReciboRemesa> actuales = RecibosActuales(bd, numeros);
    std::vector<const ReciboRemesa*> tomados;
    tomados.reserve(listados.size());
    for (std::size_t i = 0; i < listados.size(); ++i) {
        // Taken as listed, so its amount is the one checked here.
        if (!ImporteCobrable(listados[i].importe)) {
            sinImporte << listados[i].NumeroRecibo;
            continue;
        }
        const auto a = actuales.find(numeros[i]);
        if (deOtros.count(numeros[i]) || a == actuales.end() || !MismoRecibo(a->second, listados[i])) {
            fuera << listados[i].NumeroRecibo;
            continue;
        }
        bd.Execute("INSERT OR REPLACE INTO \"Recibos Tomados\" (\"Numero Recibo\", \"Trabajo\") VALUES (?, ?)",
                   {db::Valor(numeros[i]), db::Valor::Largo(trabajo)});
        tomados.push_back(&listados[i]);
    }
    return tomados;
}

// Inside the marks' transaction: the client still has no signature date and
// takes firma, the one his debits carry; else the run stops before anything
// is marked.
void GuardarFirma(db::BaseDatos& bd, int codigo, const QDate& firma) {
    const db::Valor cliente(codigo);
    QDate ahora;
    {
        db::Consulta rs(bd, "SELECT \"FechaFirma\" FROM \"Clientes\" WHERE \"Codigo\" = ?", {cliente});
        if (!rs.Paso())
            throw db::ErrorBD(db::error::SinRegistroActual,
                              QStringLiteral("El cliente %1 ya no está en el fichero de clientes. No se ha generado la remesa.").arg(codigo));
        ahora = rs.Columna(0).Fecha();
    }
    if (ahora.isValid() && ahora != FechaCero())
        throw db::ErrorBD(db::error::RegistroEliminado,
                          QStringLiteral("Otro programa ha puesto la fecha de firma del mandato del cliente %1 mientras se hacía la "
                                         "remesa. No se ha generado la remesa.")
                              .arg(codigo));
    bd.Execute("UPDATE \"Clientes\" SET \"FechaFirma\" = ? WHERE \"Codigo\" = ?", {db::Valor(firma), cliente});
}

sepa::Domicilio DomicilioDe(const db::Recordset& rs) {
    return {rs.Field(QStringLiteral("Domicilio")).Texto(), CodigoPostalFichero(rs.Field(QStringLiteral("Codigo Postal"))),
            rs.Field(QStringLiteral("Poblacion")).Texto(), rs.Field(QStringLiteral("Provincia")).Texto()};
}

}  // namespace

std::vector<ReciboRemesa> ListarRecibosRemesa(db::BaseDatos& bd, const QString& estado, const QDate& desde,
                                              const QDate& hasta, const std::function<void(int)>& progreso) {
    db::Condicion donde;
    if (estado != QLatin1String("Todos")) donde = db::Condicion("\"Estado\" = ?", {db::Valor(estado)});
    // Both days whole, also a due date stored with a time of day.
    donde &= CondicionDias(db::Identificador::De(QStringLiteral("Vencimiento")), LimitesDias(desde, hasta));
    const db::SentenciaSql sql = kSelectRecibos + db::SentenciaSql::Donde(donde) + " ORDER BY \"Numero Recibo\"";
    // The count serves the progress only: without one the rows are read once.
    const long long total = progreso ? bd.Scalar(db::SentenciaSql("SELECT COUNT(*) FROM (%1)", {sql})).Entero() : 0;
    db::Consulta rs(bd, sql);
    std::vector<ReciboRemesa> r;
    r.reserve(static_cast<std::size_t>(total));
    while (rs.Paso()) {
        r.push_back(ReciboDeFila(rs));
        if (progreso && total > 0) progreso(static_cast<int>(static_cast<long long>(r.size()) * 100 / total));
    }
    return r;
}

std::set<int> RecibosDeOtraRemesa(db::BaseDatos& bd, std::int64_t propio) {
    std::set<int> r;
    if (bd.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Recibos Tomados'").Entero() == 0) return r;
    // Only a remittance whose work is still recorded and whose program still
    // runs (its work's lock held) holds its receipts: a killed program's are
    // free at once, without waiting for an opening to clear its record.
    std::vector<std::int64_t> vivos;
    {
        db::Consulta rs(bd,
                        "SELECT DISTINCT R.\"Trabajo\" FROM \"Recibos Tomados\" AS R JOIN \"Trabajos Pendientes\" AS T "
                        "ON T.\"Id\" = R.\"Trabajo\" WHERE T.\"Trabajo\" = ? AND R.\"Trabajo\" <> ?",
                        {db::Valor(kTrabajoRemesa), db::Valor::Largo(propio)});
        while (rs.Paso())
            if (!db::Bloqueo::TrabajoAbandonado(bd.Name(), rs.Entero(0)).Tomado()) vivos.push_back(rs.Entero(0));
    }
    // A remittance or two at a time: one statement each.
    for (const std::int64_t trabajo : vivos) {
        db::Consulta rs(bd, "SELECT \"Numero Recibo\" FROM \"Recibos Tomados\" WHERE \"Trabajo\" = ?", {db::Valor::Largo(trabajo)});
        while (rs.Paso()) r.insert(static_cast<int>(rs.Entero(0)));
    }
    return r;
}

QString EnLaRemesaDeOtro(qsizetype cuantos) {
    return (cuantos == 1 ? QStringLiteral("está") : QStringLiteral("están")) +
           QStringLiteral(" en la remesa que otro programa está haciendo ahora");
}

QString TextoReciboTomado(const QString& numero, const QString& accion) {
    return QStringLiteral("El recibo %1 %2: no se puede %3 hasta que termine.").arg(numero, EnLaRemesaDeOtro(1), accion);
}

void ComprobarReciboLibre(db::BaseDatos& bd, int numero, const QString& accion) {
    if (RecibosDeOtraRemesa(bd).count(numero)) throw db::ErrorBD(db::error::EnUso, TextoReciboTomado(QString::number(numero), accion));
}

QString EnumerarRecibos(const QStringList& numeros) {
    if (numeros.size() < 2) return numeros.join(QString());
    if (numeros.size() > kRecibosNombrados)
        return numeros.mid(0, kRecibosNombrados).join(QStringLiteral(", ")) +
               QStringLiteral(" y %1 más").arg(numeros.size() - kRecibosNombrados);
    return numeros.mid(0, numeros.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + numeros.last();
}

QString NombrarVarios(const QStringList& numeros, const QString& plural) {
    if (numeros.size() > kRecibosNombrados)
        return QStringLiteral("%1 %2 (%3)").arg(QString::number(numeros.size()), plural, EnumerarRecibos(numeros));
    return QStringLiteral("los %1 %2").arg(plural, EnumerarRecibos(numeros));
}

QString CabeceraRecibosRemesa() {
    return QStringLiteral("N. Recibo  Estado        Importe   Cliente  Vencimiento   Factura          Número de cuenta");
}

QString LineaReciboRemesa(const ReciboRemesa& r) {
    return Derecha(r.NumeroRecibo, 9) + QStringLiteral("  ") + r.Estado.leftJustified(9, QLatin1Char(' ')) +
           Derecha(FormatearValor(db::Valor(r.importe.ADoble()), gMonedaPrincipal), 12) + QStringLiteral("  ") +
           Derecha(r.Cliente, 8) + QStringLiteral("  ") + Derecha(r.Vencimiento, 11) + QStringLiteral("  ") +
           Derecha(r.Factura, 8) + QString(6, QLatin1Char(' ')) + r.IBAN + r.Entidad + r.Sucursal + r.DC + r.Cuenta;
}

int MonedaRemesa() { return gMonedaPrincipal == 1 ? 1 : 2; }

exacto::Decimal ImporteReciboPrincipal(const db::Valor& importe, const db::Valor& moneda) {
    const exacto::Decimal x = exacto::Decimal::DeDoble(importe.Doble());
    const int m = static_cast<int>(moneda.Entero());
    if (m != 1 && m != 2) return x;
    const auto v = AMonedaPrincipal(x, m);
    return v ? RedondeoMoneda(*v, MonedaRemesa()) : x;
}

bool SinDatosBancarios(const ReciboRemesa& r) {
    return r.IBAN.isEmpty() && r.Entidad.isEmpty() && r.Sucursal.isEmpty() && r.DC.isEmpty() && r.Cuenta.isEmpty();
}

bool ImporteCobrable(const exacto::Decimal& importe) { return UnidadesRemesa(importe) > 0; }

bool EnRemesaAnterior(const ReciboRemesa& r) {
    if (r.Estado == QLatin1String("Remesa")) return true;
    return r.Estado != QLatin1String("Pendiente") && !r.Remesa.isEmpty();
}

namespace {
const QString kNotaRemesa = QStringLiteral("Inlcuido en la remesa del día: ");
const QString kNotaFichero = QStringLiteral(" Con el nombre de fichero: '");
}  // namespace

QString NotaRemesa(const QDate& cargo, const QString& nombre) {
    return kNotaRemesa + cargo.toString(QStringLiteral("dd-MM-yyyy")) + kNotaFichero + nombre + QLatin1Char('\'');
}

std::pair<QString, QString> RemesaDeLaNota(const QString& observaciones) {
    const qsizetype inicio = observaciones.lastIndexOf(kNotaRemesa);
    if (inicio < 0) return {};
    // The note runs to the end of its line: older marks ran the notes
    // together, so the last one starts where the last "Inlcuido" does.
    QString nota = observaciones.mid(inicio + kNotaRemesa.size());
    const qsizetype fin = nota.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (fin >= 0) nota.truncate(fin);
    const QString dia = nota.left(10);
    if (!nota.mid(10).startsWith(kNotaFichero)) return {QString(), dia};
    QString nombre = nota.mid(10 + kNotaFichero.size());
    if (nombre.endsWith(QLatin1Char('\''))) nombre.chop(1);
    return {nombre, dia};
}

QString TextoRecibosSinImporte(const QStringList& numeros) {
    if (numeros.isEmpty()) return QString();
    if (numeros.size() == 1)
        return QStringLiteral("No se ha incluido el recibo %1: su importe es cero o negativo, y el banco no lo puede cargar.")
            .arg(numeros.front());
    return QStringLiteral("No se han incluido %1: sus importes son cero o negativos, y el banco no los puede cargar.")
        .arg(NombrarVarios(numeros, QStringLiteral("recibos")));
}

QString TextoRecibosRemesados(const std::vector<const ReciboRemesa*>& recibos) {
    // One sentence for each earlier remittance, in the order of the list.
    std::vector<std::pair<QString, QStringList>> porRemesa;
    for (const ReciboRemesa* r : recibos) {
        const QString remesa = RemesaNombrada(*r);
        auto it = std::find_if(porRemesa.begin(), porRemesa.end(), [&](const auto& x) { return x.first == remesa; });
        if (it == porRemesa.end()) it = porRemesa.insert(porRemesa.end(), {remesa, {}});
        it->second << r->NumeroRecibo;
    }
    QStringList frases;
    for (const auto& [remesa, numeros] : porRemesa) {
        const bool uno = numeros.size() == 1;
        QString sujeto = uno ? QStringLiteral("el recibo ") + numeros.front() : NombrarVarios(numeros, QStringLiteral("recibos"));
        sujeto[0] = sujeto[0].toUpper();
        const QString donde = remesa.isEmpty() ? QStringLiteral("en una remesa (su estado es Remesa)") : QStringLiteral("en la remesa ") + remesa;
        frases << QStringLiteral("%1 ya %2 %3.").arg(sujeto, uno ? QStringLiteral("está") : QStringLiteral("están"), donde);
    }
    return frases.join(QStringLiteral("\r\n"));
}

QString TextoRecibosNoRepetidos(const QStringList& numeros) {
    if (numeros.isEmpty()) return QString();
    if (numeros.size() == 1) return QStringLiteral("No se ha incluido el recibo %1: ya estaba en otra remesa.").arg(numeros.front());
    return QStringLiteral("No se han incluido %1: ya estaban en otra remesa.").arg(NombrarVarios(numeros, QStringLiteral("recibos")));
}

std::int64_t UnidadesRemesa(const exacto::Decimal& importe) {
    // Whole pesetas, or cents: the unit's count is a whole number, exact as a double.
    if (gMonedaPrincipal == 1) return static_cast<std::int64_t>(std::llround(importe.Redondeado(0).ADoble()));
    return static_cast<std::int64_t>(std::llround((importe.Redondeado(2) * exacto::Decimal::DeEntero(100)).ADoble()));
}

QString TextoImporteRemesa(const exacto::Decimal& importe) {
    // Every digit of the rounded amount, no trailing zeros, '.' then the program's separator.
    QString t = QString::fromStdString(RedondeoMoneda(importe, MonedaRemesa()).Texto());
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), gSeparadorDecimal);
}

QString TextoRecibosFuera(const QStringList& fuera) {
    if (fuera.isEmpty()) return QString();
    if (fuera.size() == 1)
        return QStringLiteral("No se ha incluido el recibo %1: después de listarlo, otro programa lo ha puesto en otra remesa, "
                              "lo ha cambiado o lo ha borrado.")
            .arg(fuera.front());
    return QStringLiteral("No se han incluido %1: después de listarlos, otro programa los ha puesto en otra remesa, "
                          "los ha cambiado o los ha borrado.")
        .arg(NombrarVarios(fuera, QStringLiteral("recibos")));
}

QString TextoClientesFirmados(const QStringList& clientes, const QDate& firma) {
    if (clientes.isEmpty()) return QString();
    const QString dia = firma.toString(QStringLiteral("dd-MM-yyyy"));
    if (clientes.size() == 1)
        return QStringLiteral("El cliente %1 no tenía fecha de firma del mandato: se le ha puesto la del %2.").arg(clientes.front(), dia);
    QString nombrados = NombrarVarios(clientes, QStringLiteral("clientes"));
    nombrados[0] = nombrados[0].toUpper();
    return QStringLiteral("%1 no tenían fecha de firma del mandato: se les ha puesto la del %2.").arg(nombrados, dia);
}

std::function<QDateTime()> RelojRemesa() {
    struct Zona {
        qint64 minuto = std::numeric_limits<qint64>::min();
        int desfase = 0;
    };
    auto zona = std::make_shared<Zona>();
    return [zona] {
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        const qint64 minuto = utc.toSecsSinceEpoch() / 60;
        if (minuto != zona->minuto) {
            zona->desfase = utc.toLocalTime().offsetFromUtc();
            zona->minuto = minuto;
        }
        return utc.toOffsetFromUtc(zona->desfase);
    };
}

DebitosRemesa ListarDebitosRemesa(db::BaseDatos& bd, const std::vector<const ReciboRemesa*>& tomados, const QDate& dia,
                                  const std::function<QDateTime()>& reloj, bool rellenarBic, const std::function<void(int)>& progreso) {
    const Traza traza;
    DebitosRemesa r;
    r.debitos.reserve(tomados.size());
    traza(QStringLiteral("inicio individuales"));
    std::int64_t n = 0;
    std::map<QString, QString> bics;  // by bank code, read once a run
    // The run's clients read in a few statements before the debits, not one
    // statement each: every statement outside a transaction locks the file.
    std::vector<int> codigos;
    codigos.reserve(tomados.size());
    for (const ReciboRemesa* recibo : tomados) codigos.push_back(static_cast<int>(ALargo(recibo->Cliente)));
    {
        std::vector<int> distintos = codigos;
        std::sort(distintos.begin(), distintos.end());
        distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
        PorTandas(distintos, [&](const db::Parametros& p) {
            db::Consulta rs(bd, db::SentenciaSql("SELECT \"Codigo\", \"Razon Social\", \"Domicilio\", \"Codigo Postal\", \"Poblacion\", "
                                                 "\"Provincia\", \"BIC\", \"FechaFirma\" FROM \"Clientes\" WHERE \"Codigo\" IN (%1)",
                                                 {Marcas(p)}));
            while (rs.Paso()) {
                const int codigo = static_cast<int>(rs.Entero(0));
                const sepa::Domicilio domicilio{rs.Columna(2).Texto(), CodigoPostalFichero(rs.Columna(3)), rs.Columna(4).Texto(),
                                                rs.Columna(5).Texto()};
                // A mandate with no date takes this file's day for good: every
                // later file writes it, and its reference, again.
                QDate firma = rs.Columna(7).Fecha();
                const bool sinFirma = !firma.isValid() || firma == FechaCero();
                if (sinFirma) firma = dia;
                r.clientes.emplace(codigo, ClienteRemesa{rs.Columna(1).Texto(), domicilio, rs.Columna(6).Texto().trimmed(), firma,
                                                         sepa::ReferenciaMandato(codigo, firma), sinFirma});
            }
        });
    }
    const auto total = static_cast<std::int64_t>(tomados.size());
    for (const ReciboRemesa* tomado : tomados) {
        const ReciboRemesa& recibo = *tomado;
        ++n;
        if (progreso) progreso(static_cast<int>(n * 100 / total));
        traza(QStringLiteral("individuales 1"));
        const auto c = r.clientes.find(codigos[static_cast<std::size_t>(n - 1)]);
        if (c == r.clientes.end())
            throw db::ErrorBD(db::error::SinRegistroActual,
                              QStringLiteral("El recibo %1 es del cliente %2, que no está en el fichero de clientes. "
                                             "No se ha generado la remesa.")
                                  .arg(recibo.NumeroRecibo, recibo.Cliente));
        const ClienteRemesa& cliente = c->second;
        traza(QStringLiteral("individuales 2"));
        sepa::Adeudo d;
        d.importe = UnidadesRemesa(recibo.importe);
        traza(QStringLiteral("individuales 3"));
        // The clock is read once a debit, for its record's instant.
        const QDateTime ahora = reloj();
        d.firma = cliente.firma;
        d.mandato = cliente.mandato;
        traza(QStringLiteral("individuales 4"));
        d.bic = cliente.bic;
        traza(QStringLiteral("individuales 5"));
        if (d.bic.isEmpty()) {
            const QString codigo = recibo.Entidad.left(4);
            auto it = bics.find(codigo);
            if (it == bics.end()) it = bics.emplace(codigo, BuscaBIC(codigo, rellenarBic)).first;
            d.bic = it->second;
        }
        traza(QStringLiteral("individuales 51"));
        d.nombre = cliente.nombre;
        traza(QStringLiteral("individuales 52"));
        d.domicilio = cliente.domicilio;
        traza(QStringLiteral("individuales 53"));
        d.iban = recibo.IBAN;
        d.entidad = recibo.Entidad;
        d.sucursal = recibo.Sucursal;
        traza(QStringLiteral("individuales 54"));
        d.dc = recibo.DC;
        d.cuenta = recibo.Cuenta;
        traza(QStringLiteral("individuales 55"));
        d.factura = static_cast<std::int64_t>(ALargo(recibo.Factura));
        traza(QStringLiteral("individuales 56"));
        r.debitos.push_back({std::move(d), ahora});
        traza(QStringLiteral("individuales 22"));
        r.suma += r.debitos.back().adeudo.importe;
        traza(QStringLiteral("individuales 4"));
    }
    return r;
}

void EscribirRemesa(const Remesa& r, const QString& nifEmpresa, const sepa::Domicilio& domicilioEmpresa, const QDateTime& inicio,
                    const DebitosRemesa& d, const std::function<void(const QString&)>& escribir) {
    const Traza traza;
    traza(QStringLiteral("cabecera 1"));
    traza(QStringLiteral("cabecera 2"));
    traza(QStringLiteral("cabecera 3"));
    const auto n = static_cast<std::int64_t>(d.debitos.size());
    escribir(sepa::Registro01(r.acreedor, nifEmpresa, inicio));
    escribir(sepa::Registro02(r.acreedor, domicilioEmpresa, r.cargo));
    int orden = 0;
    for (const DebitoRemesa& x : d.debitos) escribir(sepa::Registro03(r.acreedor, ++orden, x.adeudo, x.ahora));
    escribir(sepa::Registro04(r.acreedor, r.cargo, d.suma, n));
    escribir(sepa::Registro05(r.acreedor, d.suma, n));
    escribir(sepa::Registro99(d.suma, n));
}

void MarcarRemesa(db::BaseDatos& bd, const std::vector<const ReciboRemesa*>& tomados, const std::map<int, ClienteRemesa>& clientes,
                  const QString& estado, const QString& nota) {
    // Read again as they are marked: a receipt that is no longer the one
    // taken stops the run before anything is marked.
    ComprobarTomados(bd, tomados);
    for (const auto& [codigo, cliente] : clientes)
        if (cliente.sinFirma) GuardarFirma(bd, codigo, cliente.firma);
    for (const ReciboRemesa* recibo : tomados) {
        const db::Valor numero(static_cast<int>(ALargo(recibo->NumeroRecibo)));
        const long long cambiados = bd.Execute(
            "UPDATE \"Recibos de Clientes\" SET \"Estado\" = ?, \"Observaciones\" = CASE "
            "WHEN COALESCE(\"Observaciones\", '') = '' OR substr(\"Observaciones\", -1) = char(10) THEN COALESCE(\"Observaciones\", '') || ? "
            "ELSE \"Observaciones\" || char(10) || ? END WHERE \"Numero Recibo\" = ? AND COALESCE(\"Estado\", '') = ?",
            {db::Valor(estado), db::Valor(nota), db::Valor(nota), numero, db::Valor(recibo->Estado)});
        // Checked above in this same transaction: a mark that finds nothing is a fault of the file.
        if (cambiados == 0)
            throw db::ErrorBD(db::error::RegistroEliminado,
                              QStringLiteral("Otro programa ha cambiado el estado del recibo %1 mientras se hacía la remesa. "
                                             "No se ha generado la remesa.")
                                  .arg(recibo->NumeroRecibo));
    }
}

ResultadoRemesa GenerarRemesa(db::BaseDatos& bd, const Remesa& r, const std::function<QDateTime()>& reloj,
                              const std::function<bool(const QStringList& fuera)>& pagados,
                              const std::function<void(int)>& progreso) {
    ResultadoRemesa resultado;
    const Traza traza;
    const QString ruta = RutaFicheroBanco(r.carpeta, r.nombre);
    traza(QStringLiteral("Fichero datos 1"));
    db::Recordset empresa = bd.OpenSnapshot("SELECT * FROM \"Datos Empresa\"");
    traza(QStringLiteral("Fichero datos 2"));
    const QString nifEmpresa = empresa.Eof() ? QString() : empresa.Field(QStringLiteral("NIF")).Texto();
    traza(QStringLiteral("Fichero datos 3"));
    const sepa::Domicilio domicilioEmpresa = empresa.Eof() ? sepa::Domicilio{} : DomicilioDe(empresa);
    traza(QStringLiteral("Fichero datos 4"));
    traza(QStringLiteral("Datos de emrpesa"));
    const QDateTime inicio = reloj();
    traza(QStringLiteral("fecha"));
    traza(QStringLiteral("referencia mandato"));

    // The file and the receipts' marks go together: the work is recorded
    // first, the file written under a temporary name, the marks committed
    // with the work due, and only then the file takes its name. A program
    // stopped anywhere leaves both or neither (the next opening finishes it).
    // The receipts are taken with the work's record: only those still as
    // listed and held by no other remittance go into the file.
    std::int64_t numeroTrabajo = 0;
    std::vector<const ReciboRemesa*> tomados;
    TrabajoFicheros trabajo(bd, kTrabajoRemesa, {ruta}, [&](std::int64_t id) {
        numeroTrabajo = id;
        tomados = TomarRecibos(bd, id, r.recibos, resultado.fuera, resultado.sinImporte);
    });
    // A run that stops before its marks are committed lets its receipts go
    // (before its record goes): they are free for the next remittance at once.
    bool marcados = false;
    const auto soltar = qScopeGuard([&] {
        if (!marcados && numeroTrabajo != 0)
            Omitir([&] { bd.Execute("DELETE FROM \"Recibos Tomados\" WHERE \"Trabajo\" = ?", {db::Valor::Largo(numeroTrabajo)}); });
    });
    // No receipt, or every one taken by others meanwhile: no file to make.
    if (tomados.empty()) return resultado;

    const DebitosRemesa debitos = ListarDebitosRemesa(bd, tomados, inicio.date(), reloj, r.rellenarBic, progreso);

    traza(QStringLiteral("Crear fichero"));
    traza(QStringLiteral("Crear fichero2 ") + ruta);
    {
        FicheroBanco fichero(ruta, trabajo.Temporal(0));
        EscribirRemesa(r, nifEmpresa, domicilioEmpresa, inicio, debitos, [&](const QString& registro) { fichero.Escribir(registro); });
        fichero.Confirmar();
    }

    // A receipt that is no longer the one taken is said before the question
    // (and the marks look again in their own transaction).
    ComprobarTomados(bd, tomados);
    const bool pagado = pagados(resultado.fuera);
    const QString estado = pagado ? QStringLiteral("Pagado") : QStringLiteral("Remesa");
    const QString nota = NotaRemesa(r.cargo, r.nombre);
    {
        db::TransaccionEspacio t;
        MarcarRemesa(bd, tomados, debitos.clientes, estado, nota);
        // Marked: the receipts are no longer held, their state keeps them.
        bd.Execute("DELETE FROM \"Recibos Tomados\" WHERE \"Trabajo\" = ?", {db::Valor::Largo(numeroTrabajo)});
        trabajo.Debido();
        t.Confirmar();
        marcados = true;
    }
    trabajo.Completar();
    resultado.escrita = true;
    for (const auto& [codigo, cliente] : debitos.clientes)
        if (cliente.sinFirma) resultado.firmados << QString::number(codigo);
    resultado.firma = inicio.date();
    return resultado;
}
