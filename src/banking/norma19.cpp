/*
 * Builds the direct-debit file of a range of client receipts and tells the user how the run ended.
 * genera_disco_banco asks for the ordering account, reads the receipts in one transaction into a
 * Remesa, and only then opens the file and has CadaRegistro write the records through a callback.
 * Registros collects the same records in a vector. CadaRegistro checks no limits itself: the
 * amounts, their sum and the client numbers have to fit their fields beforehand, which the reading
 * loop sees to.
 */
#include "banking/norma19.h"

#include "banking/FicheroBanco.h"
#include "banking/remesa.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace norma19 {

namespace {

// Bounds each debit and the running total alike, since both go into ten-digit fields: in cents,
// 99,999,999.99 euros.
constexpr std::int64_t kMaximoImporte = 9999999999LL;  // ten digits
constexpr std::int64_t kMaximoCliente = 999999;         // six digits

// The first character tells the currency: type 180 becomes 0180 in pesetas and 5180 otherwise.
QString Codigo(const Remesa& r, const char* tipo) { return (r.pesetas ? QStringLiteral("0") : QStringLiteral("5")) + QLatin1String(tipo); }
// The zeros follow the NIF directly and blanks fill what is left: an 8-character NIF gives 8 + 3
// characters and one blank.
QString Identificador(const QString& nif) { return (nif.left(9) + QStringLiteral("000")).leftJustified(12, QLatin1Char(' '), true); }
QString Fecha(const QDate& d) { return d.toString(QStringLiteral("ddMMyy")); }

RegistroBanco& Cuenta20(RegistroBanco& r, const Cuenta& c) {
    return r.Texto(c.entidad, 4).Texto(c.sucursal, 4).Texto(c.dc, 2).Texto(c.cuenta, 10);
}

// Asks one part of the ordering account until it is a number, proposing the
// part given; nothing when the user cancels.
std::optional<QString> PedirNumero(const QString& pregunta, const QString& titulo, int ancho, const QString& propuesta) {
    // An empty reply counts as cancelling, while one of blanks only is asked again, with the first
    // proposal rather than the rejected text. Extra digits are cut from the right, so 12345 at
    // width 4 gives 1234; a shorter number is returned as it is.
    for (;;) {
        const QString r = ui::Actual().Entrada(pregunta, titulo, propuesta);
        if (r.isEmpty()) return std::nullopt;
        const QString t = r.trimmed();
        bool digitos = !t.isEmpty();
        for (const QChar c : t) digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digitos) return t.left(ancho);
        Mensaje(QStringLiteral("Introduzca solo valores numéricos."), ui::Botones::Aceptar, ui::Icono::Ninguno, kTituloAplicacion);
    }
}

// The amount in the file's units (whole pesetas, or cents at no more than
// the euro decimals), halves away from zero; the count is a whole number,
// exact as a double.
std::int64_t Unidades(const exacto::Decimal& importe, bool pesetas) {
    if (pesetas) return static_cast<std::int64_t>(std::llround(importe.Redondeado(0).ADoble()));
    // Rounding comes before the factor of 100, so the product is whole: 28.586 at two decimals is
    // 28.59, then 2859; with zero euro decimals it is 29, then 2900.
    const int decimales = gDecimalesEuros < 2 ? gDecimalesEuros : 2;
    return static_cast<std::int64_t>(std::llround((importe.Redondeado(decimales) * exacto::Decimal::DeEntero(100)).ADoble()));
}

// What the disk says when its range holds no receipt (of the state asked).
QString TextoNingunReciboEnRango(const Disco& d) {
    const QString estado = d.estado == QLatin1String("Todos") ? QString() : QStringLiteral(" en estado ") + d.estado;
    // One arg call with the three texts fills the places in a single pass, so a % inside the state
    // is not taken for a place.
    return QStringLiteral("No hay ningún recibo%1 entre los números %2 y %3.")
        .arg(estado, QString::number(ALargo(d.desde)), QString::number(ALargo(d.hasta)));
}

}  // namespace

std::vector<QString> Registros(const Remesa& r) {
    std::vector<QString> out;
    out.reserve(r.adeudos.size() + 4);
    CadaRegistro(r, [&](const QString& x) { out.push_back(x); });
    return out;
}

void CadaRegistro(const Remesa& r, const std::function<void(const QString&)>& cada) {
    const QString id = Identificador(r.nif);
    {
        RegistroBanco x(kLargoRegistro);
        x.Texto(Codigo(r, "180"), 4).Texto(id, 12).Texto(Fecha(r.creacion), 6).Blancos(6).Texto(r.empresa, 40).Blancos(20);
        x.Texto(r.ordenante.entidad, 4).Texto(r.ordenante.sucursal, 4);
        cada(std::move(x).Completo(kLargoRegistro));
    }
    {
        RegistroBanco x(kLargoRegistro);
        x.Texto(Codigo(r, "380"), 4).Texto(id, 12).Texto(Fecha(r.creacion), 6).Texto(Fecha(r.cargo), 6).Texto(r.empresa, 40);
        Cuenta20(x, r.ordenante).Blancos(8).Texto(QStringLiteral("02"), 2);
        cada(std::move(x).Completo(kLargoRegistro));
    }
    std::int64_t suma = 0;
    std::int64_t n = 0;
    for (const Adeudo& a : r.adeudos) {
        RegistroBanco x(kLargoRegistro);
        x.Texto(Codigo(r, "680"), 4).Texto(id, 12).Texto(QStringLiteral("000000"), 6).Numero(a.cliente, 6).Texto(a.titular, 40);
        // The widths before the amount add up to 88 in the debits and in both totals, so the
        // amount and the sums stand in the same ten columns. A changed width moves every field
        // after it.
        Cuenta20(x, a.cuenta).Numero(a.importe, 10).Blancos(16).Texto(QStringLiteral("FACTURA N. ") + QString::number(a.factura), 40);
        cada(std::move(x).Completo(kLargoRegistro));
        suma += a.importe;
        ++n;
    }
    {
        RegistroBanco x(kLargoRegistro);
        // The last count covers the ordering party's records: its header, the debits and this
        // total. Three debits give 5 here and 7 in the general total, which adds the presenter's
        // record and itself.
        x.Texto(Codigo(r, "880"), 4).Texto(id, 12).Blancos(72).Numero(suma, 10).Blancos(6).Numero(n, 10).Numero(n + 2, 10);
        cada(std::move(x).Completo(kLargoRegistro));
    }
    {
        RegistroBanco x(kLargoRegistro);
        x.Texto(Codigo(r, "980"), 4).Texto(id, 12).Blancos(52).Texto(QStringLiteral("0001"), 4).Blancos(16);
        x.Numero(suma, 10).Blancos(6).Numero(n, 10).Numero(n + 4, 10);
        cada(std::move(x).Completo(kLargoRegistro));
    }
}

QString TextoRecibosDeOtraRemesa(const QStringList& fuera) {
    if (fuera.isEmpty()) return QString();
    return (fuera.size() == 1 ? QStringLiteral("No se ha incluido el recibo %1: %2.").arg(fuera.front())
                              : QStringLiteral("No se han incluido %1: %2.").arg(NombrarVarios(fuera, QStringLiteral("recibos"))))
        .arg(EnLaRemesaDeOtro(fuera.size()));
}

// The locals declared before Proteger carry the outcome out of the lambda: a return inside ends
// only the lambda, and the messages below are chosen from these flags.
bool genera_disco_banco(const Disco& d) {
    if (d.carpeta.isEmpty()) {
        Mensaje(QStringLiteral("Debe especificar una carpeta de destino."), ui::Botones::Aceptar, ui::Icono::Informacion, d.titulo);
        return false;
    }
    Remesa r;
    r.pesetas = d.pesetas;
    r.creacion = r.cargo = QDate::currentDate();
    bool escrito = false;
    QString fueraDeFormato;  // the receipt the format cannot hold
    QStringList fuera;       // the receipts another program's remittance holds
    QStringList sinImporte;  // those of 0 or less: no bank charges them
    bool ninguno = true;     // no receipt at all in the range
    bool leido = false;      // the range was read to its end
    Proteger([&] {
        db::BaseDatos& bd = BaseDatosCompartida();
        {
            db::Consulta empresa(bd, "SELECT \"Nombre\", \"NIF\" FROM \"Datos Empresa\"");
            if (empresa.Paso()) {
                r.empresa = empresa.Texto(0);
                r.nif = empresa.Texto(1);
            }
        }
        // Cancel at any prompt ends the run with nothing written. Each part
        // proposes the creditor account the remittance window keeps.
        const struct {
            const char* pregunta;
            int ancho;
            // Points to the member that receives the reply, so one loop serves the four parts.
            QString Cuenta::*parte;
            const char* ajuste;
        } partes[] = {{"Introduzca los 4 dígitos de la entidad: ", 4, &Cuenta::entidad, "EntidadRemesaRecibos"},
                      {"Introduzca los 4 dígitos de la sucursal: ", 4, &Cuenta::sucursal, "SucursalRemesaRecibos"},
                      {"Introduzca los 2 dígitos del dígito de control: ", 2, &Cuenta::dc, "DCRemesaRecibos"},
                      {"Introduzca los 10 dígitos del número de cuenta: ", 10, &Cuenta::cuenta, "CuentaRemesaRecibos"}};
        for (const auto& p : partes) {
            const auto v = PedirNumero(QString::fromUtf8(p.pregunta), d.titulo, p.ancho,
                                       LeerOpcion(QString::fromLatin1(p.ajuste)).trimmed().left(p.ancho));
            // leido is still false here, so a cancelled run ends without a message.
            if (!v) return;
            r.ordenante.*p.parte = *v;
        }
        if (d.carpeta == QLatin1String("a:\\"))
            Mensaje(QStringLiteral("Introduzca un disco en la unidad A: "), ui::Botones::Aceptar, ui::Icono::Ninguno, kTituloAplicacion);
        const QString ruta = RutaFicheroBanco(d.carpeta, kFichero);
        ui::PunteroEsperaGuard espera;
        db::SentenciaSql sql =
            "SELECT \"Numero Recibo\", \"Cliente\", \"Factura\", \"Importe\", \"Moneda\", \"Entidad\", "
            "\"Sucursal\", \"DC\", \"Cuenta\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" BETWEEN ? AND ?";
        // Bound in the order of the marks: the two limits, both inclusive, and then the state if
        // one is added.
        db::Parametros parametros{db::Valor(static_cast<int>(ALargo(d.desde))), db::Valor(static_cast<int>(ALargo(d.hasta)))};
        if (d.estado != QLatin1String("Todos")) {
            sql += " AND \"Estado\" = ?";
            parametros.push_back(db::Valor(d.estado));
        }
        // Sets the order of the debits in the file, and makes the receipt named for not fitting
        // the lowest-numbered one that breaks a limit.
        sql += " ORDER BY \"Numero Recibo\"";
        std::map<std::int64_t, QString> titulares;  // one look-up per client a run
        std::int64_t suma = 0;
        {
            // One reading: a remittance that takes receipts meanwhile is seen
            // holding them or not at all.
            db::TransaccionLocal lectura(bd);
            const std::set<int> deOtraRemesa = RecibosDeOtraRemesa(bd);
            db::Consulta recibos(bd, sql, parametros);
            while (recibos.Paso()) {
                // Cleared before any receipt is left out, so that a range whose receipts are all
                // skipped is not reported as empty.
                ninguno = false;
                // Its remittance charges it; a second file would charge it again.
                if (deOtraRemesa.count(static_cast<int>(recibos.Entero(0)))) {
                    fuera << recibos.Texto(0);
                    continue;
                }
                Adeudo a;
                a.cliente = recibos.Entero(1);
                a.factura = recibos.Entero(2);
                // Converted to the main currency and then counted in the file's units, so
                // d.pesetas has to agree with that currency.
                a.importe = Unidades(ImporteReciboPrincipal(recibos.Columna(3), recibos.Columna(4)), d.pesetas);
                a.cuenta = {recibos.Texto(5), recibos.Texto(6), recibos.Texto(7), recibos.Texto(8)};
                // Tested after rounding and before adding: 0.004 euros counts as 0 units and is
                // left out, and a negative amount cannot lower the total.
                if (a.importe <= 0) {
                    sinImporte << recibos.Texto(0);
                    continue;
                }
                suma += a.importe;
                // The first breach stops the run before the file is opened. Testing the sum at
                // each step also keeps it far from the 64-bit limit.
                if (a.importe > kMaximoImporte || suma > kMaximoImporte || a.cliente > kMaximoCliente || a.cliente < 0)
                {
                    fueraDeFormato = recibos.Texto(0);
                    return;
                }
                auto t = titulares.find(a.cliente);
                // A client not found is stored with an empty name too, so it is not looked up
                // again.
                if (t == titulares.end()) {
                    db::Consulta c(bd, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = ?",
                                   {db::Valor(static_cast<int>(a.cliente))});
                    t = titulares.emplace(a.cliente, c.Paso() ? c.Texto(0) : QString()).first;
                }
                a.titular = t->second;
                r.adeudos.push_back(std::move(a));
            }
        }
        leido = true;
        // A file with no debit is no remittance.
        if (r.adeudos.empty()) return;
        FicheroBanco f(ruta);
        CadaRegistro(r, [&](const QString& x) { f.Escribir(x); });
        f.Confirmar();
        // Set only once Confirmar has returned, so a failure on the way leaves the answer false.
        escrito = true;
    });
    if (!fueraDeFormato.isEmpty())
        Mensaje(QStringLiteral("La remesa no cabe en el formato de norma 19 (recibo %1).").arg(fueraDeFormato), ui::Botones::Aceptar,
                ui::Icono::Exclamacion, d.titulo);
    QString avisos;
    for (const QString& aviso : {TextoRecibosDeOtraRemesa(fuera), TextoRecibosSinImporte(sinImporte)})
        if (!aviso.isEmpty()) avisos += QStringLiteral("\r\n") + aviso;
    // A receipt that does not fit has had its message above and silences the last two branches.
    // The empty-range text needs leido, since ninguno is also true when the run stopped before
    // reading.
    if (escrito)
        Mensaje(QStringLiteral("La generación del fichero fue completada correctamente.") + avisos, ui::Botones::Aceptar, ui::Icono::Ninguno,
                kTituloAplicacion);
    else if (fueraDeFormato.isEmpty() && ninguno && leido)
        Mensaje(TextoNingunReciboEnRango(d), ui::Botones::Aceptar, ui::Icono::Exclamacion, d.titulo);
    else if (fueraDeFormato.isEmpty() && !avisos.isEmpty())
        Mensaje(QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar.") + avisos, ui::Botones::Aceptar,
                ui::Icono::Exclamacion, d.titulo);
    return escrito;
}

}  // namespace norma19
