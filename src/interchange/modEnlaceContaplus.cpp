#include "interchange/modEnlaceContaplus.h"

#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "interchange/modFicheroDBF.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Consulta.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <cmath>
#include <limits>

namespace enlace {

namespace {

[[noreturn]] void ArgumentoNoValido() {
    throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}
[[noreturn]] void TiposNoCoinciden() {
    throw ErrorSistema(errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
}

// The account codes: a cut one would post to another account.
bool EsCodigoCuenta(const QString& campo) {
    if (campo.size() == 3) return campo == QLatin1String("COD");
    return campo.size() == 6 && (campo == QLatin1String("SUBCTA") || campo == QLatin1String("CONTRA"));
}

// A receipt's or payment's table and the party it names.
struct Origen {
    QString tabla, clave, titular, tablaTercero;
    bool pago;
};

std::optional<Origen> OrigenDe(const QString& fichero) {
    if (fichero == kRecibos) {
        const tipos::TablaMovimientos& m = tipos::De(tipos::Movimientos::RecibosClientes);
        return Origen{m.nombre, m.clave, m.titular, QStringLiteral("Clientes"), false};
    }
    if (fichero == kPagos) {
        const tipos::TablaMovimientos& m = tipos::De(tipos::Movimientos::PagosProveedores);
        return Origen{m.nombre, m.clave, m.titular, QStringLiteral("Proveedores"), true};
    }
    return std::nullopt;
}

std::int32_t LimiteEntero(const QString& texto) {
    double x = 0;
    if (!LeerNumero(texto, x) || x != std::floor(x) || x < std::numeric_limits<std::int32_t>::min() ||
        x > std::numeric_limits<std::int32_t>::max())
        TiposNoCoinciden();
    return static_cast<std::int32_t>(x);
}

QDate LimiteFecha(const QString& texto) {
    if (texto.trimmed().isEmpty()) TiposNoCoinciden();
    return AFecha(texto);
}

void Escribir(dbf::EscrituraDBF& tabla, const ValoresFila& fila) {
    tabla.AddNew();
    for (const auto& [campo, valor] : fila) tabla.Asignar(campo, valor, !EsCodigoCuenta(campo));
    tabla.Update();
}

}  // namespace

const std::array<QString, 4>& Ficheros() {
    static const std::array<QString, 4> f = {kFacturasVenta, kFacturasCompra, kRecibos, kPagos};
    return f;
}

std::array<Ajuste, 10> Ajustes() {
    return {{
        // A drive letter means nothing here: the user's own folder instead.
        {QStringLiteral("Directorio"), QDir::homePath(), 100},
        {QStringLiteral("Clientes"), QStringLiteral("430"), 3},
        {QStringLiteral("Proveedores"), QStringLiteral("400"), 3},
        {QStringLiteral("IVA Repercutido"), QStringLiteral("477"), 3},
        {QStringLiteral("IVA Soportado"), QStringLiteral("472"), 3},
        {QStringLiteral("Recargo"), QStringLiteral("475"), 3},
        {QStringLiteral("Nivel"), QStringLiteral("7"), 2},
        {QStringLiteral("Ventas"), QStringLiteral("7000001"), 12},
        {QStringLiteral("Compras"), QStringLiteral("6000001"), 12},
        {QStringLiteral("Tesoreria"), QStringLiteral("5700001"), 12},
    }};
}

QString LeerAjuste(int i) {
    const Ajuste a = Ajustes().at(static_cast<std::size_t>(i));
    const QString v = configuracion::Leer(kTituloAplicacion, kSeccion, a.clave);
    return v.isEmpty() ? a.defecto : v;
}

void GuardarAjuste(int i, const QString& valor) {
    configuracion::Guardar(kTituloAplicacion, kSeccion, Ajustes().at(static_cast<std::size_t>(i)).clave, valor);
}

Seleccion SeleccionDe(const QString& fichero) {
    if (fichero == kFacturasVenta || fichero == kFacturasCompra)
        return {{QStringLiteral("Numero")}, tipos::CabeceraDe(fichero), QStringLiteral("Numero"), QStringLiteral("Fecha")};
    if (const auto o = OrigenDe(fichero)) return {{o->clave, kVencimiento}, o->tabla, o->clave, QStringLiteral("Importe")};
    return {};
}

QString Subcuenta(const QString& prefijo, const QString& nivel, const QString& codigo) {
    double n = 0;
    if (!LeerNumero(nivel, n) || n != std::floor(n) || std::fabs(n) > 1000) ArgumentoNoValido();
    const int ceros = static_cast<int>(n) - static_cast<int>(codigo.size()) - 3;
    if (ceros < 0) ArgumentoNoValido();
    return prefijo + QString(ceros, QLatin1Char('0')) + codigo;
}

Asiento AsientoMovimiento(bool pago, const Movimiento& m, const std::optional<Tercero>& tercero, int numero,
                          const Cuentas& cuentas) {
    const QString codigoTercero = FormatearValor(m.tercero);
    const QString subcuenta = Subcuenta(pago ? cuentas.proveedores : cuentas.clientes, cuentas.nivel, codigoTercero);
    QString tesoreria = cuentas.tesoreria;
    if (!pago && !m.clausulas.EsNuloOVacio()) {
        const QString c = FormatearValor(m.clausulas);
        if (!c.isEmpty() && c != QLatin1String(" ")) {
            qsizetype i = 0;
            while (i < c.size() && c[i] == QLatin1Char(' ')) ++i;
            tesoreria = c.mid(i);
        }
    }
    const QString texto = FormatearValor(m.numero);
    if (m.importe.EsNuloOVacio()) throw ErrorSistema(errores::UsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    double euros = m.importe.Doble();
    // An amount kept in pesetas reaches the euro columns as euros.
    if (m.moneda.Entero() == 1 && gCambioMoneda != 0) euros /= gCambioMoneda;
    const double pesetas = Redondear(euros * gCambioMoneda, DecimalesDeCodigo(1));

    const db::Valor cero(0.0), asiento(numero), fecha = m.vencimiento;
    const QString concepto = (pago ? QStringLiteral("Mi Pago n. ") : QStringLiteral("Mi Recibo n. ")) + texto;
    const QString documento = (pago ? QStringLiteral("P.") : QStringLiteral("R.")) + texto;
    // Debit first: a payment debits the supplier, a receipt the treasury.
    auto fila = [&](const QString& cuenta, const QString& contra, bool debe) {
        return ValoresFila{
            {QStringLiteral("ASIEN"), asiento},
            {QStringLiteral("FECHA"), fecha},
            {QStringLiteral("SUBCTA"), cuenta},
            {QStringLiteral("CONTRA"), contra},
            {QStringLiteral("PTADEBE"), debe ? db::Valor(pesetas) : cero},
            {QStringLiteral("CONCEPTO"), concepto},
            {QStringLiteral("PTAHABER"), debe ? cero : db::Valor(pesetas)},
            {QStringLiteral("DOCUMENTO"), documento},
            {QStringLiteral("MONEDAUSO"), QStringLiteral("2")},
            {QStringLiteral("EURODEBE"), debe ? db::Valor(euros) : cero},
            {QStringLiteral("EUROHABER"), debe ? cero : db::Valor(euros)},
        };
    };
    Asiento a;
    a.diario.push_back(fila(subcuenta, tesoreria, pago));
    ValoresFila sub{{QStringLiteral("COD"), subcuenta}};
    if (tercero) {
        sub.emplace_back(QStringLiteral("TITULO"), FormatearValor(tercero->razonSocial).left(30));
        sub.emplace_back(QStringLiteral("NIF"), FormatearValor(tercero->nif));
        sub.emplace_back(QStringLiteral("DOMICILIO"), FormatearValor(tercero->domicilio).left(35));
        sub.emplace_back(QStringLiteral("POBLACION"), FormatearValor(tercero->poblacion).left(25));
        sub.emplace_back(QStringLiteral("PROVINCIA"), FormatearValor(tercero->provincia).left(20));
        sub.emplace_back(QStringLiteral("CODPOSTAL"), FormatearValor(tercero->codigoPostal, 99));
    }
    a.subcuentas.push_back(std::move(sub));
    a.diario.push_back(fila(tesoreria, subcuenta, !pago));
    if (pago) a.subcuentas.push_back({{QStringLiteral("COD"), tesoreria}, {QStringLiteral("TITULO"), QStringLiteral("TESORERIA")}});
    return a;
}

bool EnlaceDisponible(const QString& fichero) { return OrigenDe(fichero).has_value(); }

int EjecutarEnlace(const Peticion& p) {
    const std::optional<Origen> origen = OrigenDe(p.fichero);
    if (!origen) ArgumentoNoValido();
    const bool porFecha = p.modo == kVencimiento;
    db::Parametros limites;
    if (porFecha) {
        // Due dates compare by day, whatever time a row keeps.
        limites = {db::Valor(LimiteFecha(p.desde).toString(Qt::ISODate)),
                   db::Valor(LimiteFecha(p.hasta).addDays(1).toString(Qt::ISODate))};
    } else {
        limites = {db::Valor(LimiteEntero(p.desde)), db::Valor(LimiteEntero(p.hasta))};
    }
    const QString carpeta = p.cuentas.directorio;
    // A folder that cannot take the copies stops the run before any work.
    if (!carpeta.isEmpty()) dbf::ComprobarCarpeta(carpeta);

    const dbf::FicheroDBF diario = dbf::FicheroDBF::Abrir(QDir::current().filePath(kDiario));
    const dbf::FicheroDBF subcuentas = dbf::FicheroDBF::Abrir(QDir::current().filePath(kSubcuentas));
    dbf::EscrituraDBF nuevoDiario(diario), nuevasSubcuentas(subcuentas);

    // The record and its party in one pass, in the table's key order.
    using db::Q;
    QStringList columnas;
    for (const QString& c : {origen->clave, origen->titular, QStringLiteral("Importe"), QStringLiteral("Moneda"), kVencimiento})
        columnas << QStringLiteral("m.") + Q(c);
    columnas << (origen->pago ? QStringLiteral("NULL") : QStringLiteral("m.") + Q(QStringLiteral("Clausulas")));
    for (const char* c : {"Codigo", "Razon Social", "NIF", "Domicilio", "Poblacion", "Provincia", "Codigo Postal"})
        columnas << QStringLiteral("t.") + Q(QString::fromLatin1(c));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 AS m LEFT JOIN %3 AS t ON t.%4 = m.%5 WHERE m.%6 >= ? AND m.%6 %7 ? "
                                       "ORDER BY m.%8")
                            .arg(columnas.join(QStringLiteral(", ")), Q(origen->tabla), Q(origen->tablaTercero),
                                 Q(QStringLiteral("Codigo")), Q(origen->titular), Q(porFecha ? kVencimiento : origen->clave),
                                 porFecha ? QStringLiteral("<") : QStringLiteral("<="), Q(origen->clave));
    db::Consulta q(BaseDatosCompartida(), sql, limites);
    int pasados = 0;
    while (q.Paso()) {
        const Movimiento mov{q.Columna(0), q.Columna(1), q.Columna(2), q.Columna(3), q.Columna(4), q.Columna(5)};
        std::optional<Tercero> tercero;
        if (!q.EsNulo(6)) tercero = Tercero{q.Columna(7), q.Columna(8), q.Columna(9), q.Columna(10), q.Columna(11), q.Columna(12)};
        const Asiento a = AsientoMovimiento(origen->pago, mov, tercero, pasados + 1, p.cuentas);
        for (const ValoresFila& f : a.diario) Escribir(nuevoDiario, f);
        for (const ValoresFila& f : a.subcuentas) Escribir(nuevasSubcuentas, f);
        ++pasados;
    }
    nuevoDiario.Terminar();
    nuevasSubcuentas.Terminar();

    std::vector<std::pair<QString, QString>> pares = {{nuevoDiario.Temporal(), nuevoDiario.Destino()},
                                                      {nuevasSubcuentas.Temporal(), nuevasSubcuentas.Destino()}};
    if (!carpeta.isEmpty()) {
        const auto copias = dbf::CopiasEnCarpeta(
            {{nuevoDiario.Temporal(), kDiario}, {nuevasSubcuentas.Temporal(), kSubcuentas}}, carpeta);
        pares.insert(pares.end(), copias.begin(), copias.end());
    }
    nuevoDiario.Soltar();
    nuevasSubcuentas.Soltar();
    dbf::SustituirFicheros(pares);
    return pasados;
}

QString MensajeFinal(int pasados, const QString& fichero) {
    return QStringLiteral("Proceso teminado con éxito.") + QLatin1Char('\n') + QString::number(pasados) + QStringLiteral("  ") +
           fichero + QStringLiteral(" traspasados.");
}

QString DescripcionLimite(const QString& fichero, const QString& texto) {
    const Seleccion s = SeleccionDe(fichero);
    if (s.tabla.isEmpty()) return QString();
    // Only a number names a record (a failed look-up would report itself).
    const db::Valor clave(LimiteEntero(texto));
    const bool venta = fichero == kFacturasVenta || fichero == kRecibos;
    const QString titular = venta ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
    const QString tercero = DescripcionCodigo(venta ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"),
                                              db::Valor(ALargo(DescripcionCodigo(s.tabla, clave, titular))),
                                              QStringLiteral("Razon Social"), true, true);
    QString r;
    if (fichero == kFacturasVenta || fichero == kFacturasCompra)
        r = QStringLiteral("Fecha: ") + DescripcionCodigo(s.tabla, clave, QStringLiteral("Fecha")) + QStringLiteral(" Total: ") +
            TotalDocumento(ALargo(texto), fichero, QString(), QStringLiteral("Total"));
    else
        r = QStringLiteral("Vcto: ") + DescripcionCodigo(s.tabla, clave, kVencimiento) + QStringLiteral(" Importe: ") +
            FormatearValor(db::Valor(ADoble(DescripcionCodigo(s.tabla, clave, QStringLiteral("Importe")))), gMonedaPrincipal);
    return r + QLatin1Char(' ') + titular + QStringLiteral(": ") + tercero;
}

}  // namespace enlace
