#include "interchange/modEnlaceContaplus.h"

#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "documents/modEscrituraDocumento.h"
#include "interchange/modFicheroDBF.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/settings/Configuracion.h"
#include "platform/system/Escritura.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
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

using exacto::Decimal;

// An amount of the given currency in euros (the accounting file's
// currency), converted exactly and left unrounded: the journal's euro
// columns round it at their own decimals as they take it.
Decimal AEuros(const Decimal& importe, int moneda) {
    return moneda == 1 && gCambioMoneda != 0 ? importe.Dividido(Decimal::DeDoble(gCambioMoneda)) : importe;
}
// The peseta value of an amount of euros: the exact product at the peseta
// decimals, halves away from zero.
double Pesetas(const Decimal& euros) { return RedondeoMoneda(euros * Decimal::DeDoble(gCambioMoneda), 1).ADoble(); }
// The same for a tax amount, whose product is taken in single precision, as
// the accounting file has always had it; that Single's decimal is rounded so.
double PesetasSimple(double euros) {
    const float producto = static_cast<float>(euros) * static_cast<float>(gCambioMoneda);
    return RedondeoMoneda(Decimal::DeDoble(db::Valor(producto).Doble()), 1).ADoble();
}
// What a journal column of that many decimals holds of a value, exact.
Decimal EnColumna(const db::Valor& v, int decimales) { return Decimal::DeDoble(dbf::RedondeoColumna(v.Doble(), decimales)); }

db::Valor& CampoDeFila(ValoresFila& fila, const QString& campo) {
    for (auto& [nombre, valor] : fila)
        if (nombre == campo) return valor;
    return fila.emplace_back(campo, db::Valor()).second;
}

// Row k of 'filas' emptied for new values, its room kept.
ValoresFila& FilaVacia(std::vector<ValoresFila>& filas, std::size_t k) {
    if (filas.size() <= k) filas.resize(k + 1);
    filas[k].clear();
    return filas[k];
}

void FilaTercero(ValoresFila& sub, const QString& subcuenta, const std::optional<Tercero>& tercero) {
    sub.reserve(7);
    sub.emplace_back(QStringLiteral("COD"), subcuenta);
    if (tercero) {
        sub.emplace_back(QStringLiteral("TITULO"), FormatearValor(tercero->razonSocial).left(30));
        sub.emplace_back(QStringLiteral("NIF"), FormatearValor(tercero->nif));
        sub.emplace_back(QStringLiteral("DOMICILIO"), FormatearValor(tercero->domicilio).left(35));
        sub.emplace_back(QStringLiteral("POBLACION"), FormatearValor(tercero->poblacion).left(25));
        sub.emplace_back(QStringLiteral("PROVINCIA"), FormatearValor(tercero->provincia).left(20));
        sub.emplace_back(QStringLiteral("CODPOSTAL"), CodigoPostalFichero(tercero->codigoPostal));
    }
}

constexpr char kColumnasTercero[] =
    "t.\"Codigo\", t.\"Razon Social\", t.\"NIF\", t.\"Domicilio\", t.\"Poblacion\", "
    "t.\"Provincia\", t.\"Codigo Postal\"";
// The party of a row whose seven columns from 'desde' are kColumnasTercero.
std::optional<Tercero> TerceroDe(const db::Consulta& q, int desde) {
    if (q.EsNulo(desde)) return std::nullopt;
    return Tercero{q.Columna(desde + 1), q.Columna(desde + 2), q.Columna(desde + 3),
                   q.Columna(desde + 4), q.Columna(desde + 5), q.Columna(desde + 6)};
}

// Debits less credits of the entry as the file keeps them; what is left goes
// to the last row's side (the debit of a purchase, the credit of a sale).
void Cuadrar(std::vector<ValoresFila>& diario, const QString& debe, int decimalesDebe, const QString& haber, int decimalesHaber,
             bool alDebe) {
    // Added exactly: the balance is the columns' own, to their last decimal.
    Decimal saldo;
    for (ValoresFila& f : diario)
        saldo += EnColumna(CampoDeFila(f, debe), decimalesDebe) - EnColumna(CampoDeFila(f, haber), decimalesHaber);
    if (saldo.EsCero()) return;
    const int d = alDebe ? decimalesDebe : decimalesHaber;
    db::Valor& ultimo = CampoDeFila(diario.back(), alDebe ? debe : haber);
    // At the column's decimals, halves away from zero (a finer other column's difference is rounded so).
    const Decimal cuadrado = (EnColumna(ultimo, d) + (alDebe ? -saldo : saldo)).Redondeado(d);
    ultimo = db::Valor(cuadrado.EsCero() ? 0.0 : cuadrado.ADoble());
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

const std::vector<dbf::CampoDBF>& CamposDiario() {
    static const std::vector<dbf::CampoDBF> campos = {
        {QStringLiteral("ASIEN"), 'N', 6, 0},      {QStringLiteral("FECHA"), 'D', 8, 0},
        {QStringLiteral("SUBCTA"), 'C', 12, 0},    {QStringLiteral("CONTRA"), 'C', 12, 0},
        {QStringLiteral("PTADEBE"), 'N', 12, 0},   {QStringLiteral("CONCEPTO"), 'C', 25, 0},
        {QStringLiteral("PTAHABER"), 'N', 12, 0},  {QStringLiteral("FACTURA"), 'N', 7, 0},
        {QStringLiteral("BASEIMPO"), 'N', 11, 0},  {QStringLiteral("IVA"), 'N', 5, 2},
        {QStringLiteral("RECEQUIV"), 'N', 5, 2},   {QStringLiteral("DOCUMENTO"), 'C', 6, 0},
        {QStringLiteral("DEPARTA"), 'C', 3, 0},    {QStringLiteral("CLAVE"), 'C', 6, 0},
        {QStringLiteral("ESTADO"), 'C', 1, 0},     {QStringLiteral("NCASADO"), 'N', 6, 0},
        {QStringLiteral("TCASADO"), 'N', 1, 0},    {QStringLiteral("TRANS"), 'N', 6, 0},
        {QStringLiteral("CAMBIO"), 'N', 16, 6},    {QStringLiteral("DEBEME"), 'N', 16, 6},
        {QStringLiteral("HABERME"), 'N', 16, 6},   {QStringLiteral("AUXILIAR"), 'C', 1, 0},
        {QStringLiteral("SERIE"), 'C', 1, 0},      {QStringLiteral("SUCURSAL"), 'C', 4, 0},
        {QStringLiteral("CODDIVISA"), 'C', 1, 0},  {QStringLiteral("IMPAUXME"), 'N', 16, 6},
        {QStringLiteral("MONEDAUSO"), 'C', 1, 0},  {QStringLiteral("EURODEBE"), 'N', 16, 2},
        {QStringLiteral("EUROHABER"), 'N', 16, 2}, {QStringLiteral("BASEEURO"), 'N', 16, 2},
        {QStringLiteral("NOCONV"), 'L', 1, 0},     {QStringLiteral("NUMEROINV"), 'C', 10, 0},
    };
    return campos;
}

const std::vector<dbf::CampoDBF>& CamposSubcuentas() {
    static const std::vector<dbf::CampoDBF> campos = {
        {QStringLiteral("COD"), 'C', 12, 0},       {QStringLiteral("TITULO"), 'C', 40, 0},
        {QStringLiteral("NIF"), 'C', 15, 0},       {QStringLiteral("DOMICILIO"), 'C', 35, 0},
        {QStringLiteral("POBLACION"), 'C', 25, 0}, {QStringLiteral("PROVINCIA"), 'C', 20, 0},
        {QStringLiteral("CODPOSTAL"), 'C', 5, 0},
    };
    return campos;
}

QString RutaTabla(const QString& carpeta, const QString& nombre) { return dbf::BuscarFichero(carpeta, nombre); }

dbf::FicheroDBF AbrirTabla(const QString& carpeta, const QString& nombre) {
    const QString ruta = RutaTabla(carpeta, nombre);
    // A missing one is reported under its own name.
    return dbf::FicheroDBF::Abrir(ruta.isEmpty() ? QDir(carpeta).filePath(nombre) : ruta);
}

void ComprobarTablas(const QString& carpeta) {
    for (const QString& nombre : {kDiario, kSubcuentas})
        if (!RutaTabla(carpeta, nombre).isEmpty()) AbrirTabla(carpeta, nombre);
}

QStringList TablasQueFaltan(const QString& carpeta) {
    QStringList faltan;
    for (const QString& nombre : {kDiario, kSubcuentas})
        if (RutaTabla(carpeta, nombre).isEmpty()) faltan << nombre;
    return faltan;
}

void ComprobarDestino(const QString& ruta) {
    // What stands there, through any link: no rename puts a file over a folder.
    const QFileInfo info(ruta);
    if (!info.exists() || info.isFile()) return;
    const QString visible = QDir::toNativeSeparators(info.absoluteFilePath());
    throw ErrorSistema(errores::AccesoDenegado,
                       (info.isDir() ? QStringLiteral("En lugar del fichero %1 hay una carpeta con ese nombre. Quítela de ahí")
                                     : QStringLiteral("En lugar del fichero %1 hay algo que no es un fichero. Quítelo de ahí"))
                               .arg(visible) +
                           QStringLiteral(" o cámbiele el nombre y repita el proceso. No se ha exportado nada."));
}

void ComprobarNombresLibres(const QString& carpeta) {
    for (const QString& nombre : TablasQueFaltan(carpeta)) ComprobarDestino(QDir(carpeta).filePath(nombre));
}

void CrearTablasQueFaltan(const QString& carpeta) {
    std::vector<dbf::TablaNueva> nuevas;
    for (const QString& nombre : TablasQueFaltan(carpeta))
        nuevas.push_back({QDir(carpeta).filePath(nombre), nombre == kDiario ? CamposDiario() : CamposSubcuentas()});
    dbf::CrearTablasVacias(nuevas);
}

namespace {
QString Nombres(const QStringList& ficheros) { return ficheros.join(QStringLiteral(" y ")); }
QString CarpetaVisible(const QString& carpeta) { return QDir::toNativeSeparators(QDir(carpeta).absolutePath()); }
}  // namespace

QString PreguntaTablasQueFaltan(const QStringList& faltan, const QString& carpeta) {
    const bool una = faltan.size() == 1;
    return (una ? QStringLiteral("No se encuentra el fichero ") : QStringLiteral("No se encuentran los ficheros ")) + Nombres(faltan) +
           QStringLiteral(" en la carpeta ") + CarpetaVisible(carpeta) + QStringLiteral(".\n") +
           (una ? QStringLiteral("¿Desea crearlo vacío") : QStringLiteral("¿Desea crearlos vacíos")) +
           QStringLiteral(", con la estructura estándar de ContaPlus, y continuar el proceso?");
}

QString MensajeTablasNoCreadas(const QStringList& faltan, const QString& carpeta, const QString& descripcion) {
    const bool una = faltan.size() == 1;
    QString causa = descripcion;
    if (!causa.endsWith(QLatin1Char('.'))) causa += QLatin1Char('.');
    return (una ? QStringLiteral("No se ha podido crear el fichero ") : QStringLiteral("No se han podido crear los ficheros ")) +
           Nombres(faltan) + QStringLiteral(" en la carpeta ") + CarpetaVisible(carpeta) + QStringLiteral(":\n") + causa +
           QLatin1Char('\n') +
           (una ? QStringLiteral("No se ha exportado nada.") : QStringLiteral("No se ha creado ninguno y no se ha exportado nada."));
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
    Asiento a;
    AsientoMovimiento(a, pago, m, tercero, numero, cuentas);
    return a;
}

void AsientoMovimiento(Asiento& a, bool pago, const Movimiento& m, const std::optional<Tercero>& tercero, int numero,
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
    // An amount kept in pesetas reaches the euro columns as euros.
    const Decimal enEuros = AEuros(Decimal::DeDoble(m.importe.Doble()), static_cast<int>(m.moneda.Entero()));
    const double euros = enEuros.ADoble();
    const double pesetas = Pesetas(enEuros);

    const db::Valor cero(0.0), asiento(numero), fecha = m.vencimiento;
    const QString concepto = (pago ? QStringLiteral("Mi Pago n. ") : QStringLiteral("Mi Recibo n. ")) + texto;
    const QString documento = (pago ? QStringLiteral("P.") : QStringLiteral("R.")) + texto;
    // Debit first: a payment debits the supplier, a receipt the treasury.
    // Built in place: a list's elements would each be copied once more.
    auto fila = [&](ValoresFila& f, const QString& cuenta, const QString& contra, bool debe) {
        f.reserve(11);
        f.emplace_back(QStringLiteral("ASIEN"), asiento);
        f.emplace_back(QStringLiteral("FECHA"), fecha);
        f.emplace_back(QStringLiteral("SUBCTA"), cuenta);
        f.emplace_back(QStringLiteral("CONTRA"), contra);
        f.emplace_back(QStringLiteral("PTADEBE"), debe ? db::Valor(pesetas) : cero);
        f.emplace_back(QStringLiteral("CONCEPTO"), concepto);
        f.emplace_back(QStringLiteral("PTAHABER"), debe ? cero : db::Valor(pesetas));
        f.emplace_back(QStringLiteral("DOCUMENTO"), documento);
        f.emplace_back(QStringLiteral("MONEDAUSO"), QStringLiteral("2"));
        f.emplace_back(QStringLiteral("EURODEBE"), debe ? db::Valor(euros) : cero);
        f.emplace_back(QStringLiteral("EUROHABER"), debe ? cero : db::Valor(euros));
    };
    fila(FilaVacia(a.diario, 0), subcuenta, tesoreria, pago);
    FilaTercero(FilaVacia(a.subcuentas, 0), subcuenta, tercero);
    fila(FilaVacia(a.diario, 1), tesoreria, subcuenta, !pago);
    a.diario.resize(2);
    if (pago) {
        ValoresFila& t = FilaVacia(a.subcuentas, 1);
        t.emplace_back(QStringLiteral("COD"), tesoreria);
        t.emplace_back(QStringLiteral("TITULO"), QStringLiteral("TESORERIA"));
    }
    a.subcuentas.resize(pago ? 2 : 1);
}

std::vector<TipoImpuesto> LeerTiposImpuesto() {
    db::Consulta q(BaseDatosCompartida(), "SELECT \"Codigo\", \"IVA\", \"Recargo\" FROM \"Tipos de Impuestos\" ORDER BY \"Codigo\"");
    std::vector<TipoImpuesto> r;
    while (q.Paso()) r.push_back({q.Columna(0), q.Columna(1), q.Columna(2)});
    return r;
}

DecimalesDiario DecimalesDe(const dbf::FicheroDBF& diario) {
    DecimalesDiario d;
    for (auto [campo, decimales] : {std::pair{QStringLiteral("PTADEBE"), &d.pesetasDebe}, std::pair{QStringLiteral("PTAHABER"), &d.pesetasHaber},
                                    std::pair{QStringLiteral("EURODEBE"), &d.eurosDebe}, std::pair{QStringLiteral("EUROHABER"), &d.eurosHaber}})
        if (diario.IndiceCampo(campo) >= 0) *decimales = diario.Campo(campo).decimales;
    return d;
}

Asiento AsientoFactura(bool compra, const Factura& f, const std::optional<Tercero>& tercero, const std::vector<TipoImpuesto>& tipos,
                       int numero, const Cuentas& cuentas, const DecimalesDiario& decimales) {
    const QString subcuenta = Subcuenta(compra ? cuentas.proveedores : cuentas.clientes, cuentas.nivel, FormatearValor(f.tercero));
    const QString contrapartida = compra ? cuentas.compras : cuentas.ventas;
    const QString texto = FormatearValor(f.numero);
    const QString concepto = (compra ? QStringLiteral("Entrada n. ") : QStringLiteral("Mi Factura n. ")) + texto;
    const QString documento = (compra ? QStringLiteral("E.") : QStringLiteral("F.")) + texto;
    const QString titulo = compra ? QStringLiteral("IVA SOPORTADO AL ") : QStringLiteral("IVA REPERCUTIDO AL ");
    const QString prefijoIVA = compra ? cuentas.ivaSoportado : cuentas.ivaRepercutido;
    const db::Valor cero(0.0), asiento(numero), baseEuros(f.base.ADoble());
    const double pesetasBase = Pesetas(f.base);

    // The party's row is on one side (a sale debits the client, a purchase
    // credits the supplier), every other row on the other.
    auto fila = [&](const QString& cuenta, const QString& contra, bool esTercero, double pesetas, const db::Valor& euros,
                    bool impuesto, const db::Valor& iva, const db::Valor& recargo) {
        const bool debe = esTercero != compra;
        return ValoresFila{
            {QStringLiteral("ASIEN"), asiento},
            {QStringLiteral("FECHA"), f.fecha},
            {QStringLiteral("SUBCTA"), cuenta},
            {QStringLiteral("CONTRA"), contra},
            {QStringLiteral("PTADEBE"), debe ? db::Valor(pesetas) : cero},
            {QStringLiteral("CONCEPTO"), concepto},
            {QStringLiteral("PTAHABER"), debe ? cero : db::Valor(pesetas)},
            {QStringLiteral("FACTURA"), impuesto ? f.numero : cero},
            {QStringLiteral("BASEIMPO"), impuesto ? db::Valor(pesetasBase) : cero},
            {QStringLiteral("IVA"), impuesto ? iva : cero},
            {QStringLiteral("RECEQUIV"), impuesto ? recargo : cero},
            {QStringLiteral("DOCUMENTO"), documento},
            {QStringLiteral("MONEDAUSO"), QStringLiteral("2")},
            {QStringLiteral("EURODEBE"), debe ? euros : cero},
            {QStringLiteral("EUROHABER"), debe ? cero : euros},
            {QStringLiteral("BASEEURO"), impuesto ? baseEuros : cero},
        };
    };
    Asiento a;
    const double pesetasTotal = Pesetas(f.total);
    a.diario.push_back(fila(subcuenta, contrapartida, true, pesetasTotal, db::Valor(f.total.ADoble()), false, cero, cero));
    FilaTercero(a.subcuentas.emplace_back(), subcuenta, tercero);
    a.diario.push_back(fila(contrapartida, subcuenta, false, pesetasBase, baseEuros, false, cero, cero));
    a.subcuentas.push_back({{QStringLiteral("COD"), contrapartida}, {QStringLiteral("TITULO"), compra ? QStringLiteral("COMPRAS")
                                                                                                      : QStringLiteral("VENTAS")}});

    // A rate goes to the first type of its rate. Its surcharge is the RE rate
    // of the type's surcharge, else the RE rate in the same place when no
    // other IVA rate took that one by its rate: an RE rate serves one IVA rate.
    // Past the IVA rates stand as many of rate 0, one for each RE rate: a
    // type of IVA 0 takes an RE rate of lines that carry no IVA.
    const std::size_t tasas = f.iva.size() + f.re.size();
    const auto tasaIVA = [&](std::size_t k) { return k < f.iva.size() ? f.iva[k].tipo : 0.0; };
    std::vector<const TipoImpuesto*> tipoDe(tasas, nullptr);
    std::vector<std::optional<std::size_t>> recargoDe(tasas);  // the RE rate of each, none when empty
    std::vector<bool> reUsado(f.re.size(), false);
    for (const TipoImpuesto& tipo : tipos)
        for (std::size_t k = 0; k < tasas; ++k)
            if (!tipoDe[k] && tasaIVA(k) == tipo.iva.Doble()) tipoDe[k] = &tipo;
    for (std::size_t k = 0; k < tasas; ++k) {
        const double recargo = tipoDe[k] ? tipoDe[k]->recargo.Doble() : 0.0;
        for (std::size_t r = 0; r < f.re.size() && recargo != 0 && !recargoDe[k]; ++r)
            if (!reUsado[r] && f.re[r].tipo == recargo) recargoDe[k] = r;
        if (recargoDe[k]) reUsado[*recargoDe[k]] = true;
    }
    for (std::size_t k = 0; k < tasas && k < f.re.size(); ++k)
        if (tipoDe[k] && !recargoDe[k] && !reUsado[k]) {
            recargoDe[k] = k;
            reUsado[k] = true;
        }

    for (const TipoImpuesto& tipo : tipos) {
        for (std::size_t k = 0; k < tasas; ++k) {
            if (tipoDe[k] != &tipo) continue;
            // Written to the file's fields as doubles, as they always were.
            const double iva = k < f.iva.size() ? f.iva[k].importe.ADoble() : 0.0, re = recargoDe[k] ? f.re[*recargoDe[k]].importe.ADoble() : 0.0;
            if (iva == 0 && re == 0) continue;
            const QString textoTasa = FormatearValor(tipo.iva);
            const QString tituloTasa = titulo + textoTasa + QStringLiteral(" %");
            const QString cuentaIVA = Subcuenta(prefijoIVA, cuentas.nivel, re != 0 ? FormatearValor(tipo.codigo) : textoTasa);
            const double pesetasIVA = PesetasSimple(iva);
            a.diario.push_back(fila(cuentaIVA, subcuenta, false, pesetasIVA, db::Valor(static_cast<float>(iva)), true, tipo.iva,
                                    re != 0 ? tipo.recargo : cero));
            a.subcuentas.push_back({{QStringLiteral("COD"), cuentaIVA}, {QStringLiteral("TITULO"), tituloTasa}});
            if (re == 0) continue;
            const QString cuentaRE = Subcuenta(cuentas.recargo, cuentas.nivel, FormatearValor(tipo.codigo));
            const double pesetasRE = PesetasSimple(re);
            a.diario.push_back(fila(cuentaRE, subcuenta, false, pesetasRE, db::Valor(static_cast<float>(re)), true, cero, tipo.recargo));
            a.subcuentas.push_back({{QStringLiteral("COD"), cuentaRE}, {QStringLiteral("TITULO"), tituloTasa}});
        }
    }

    // The last row takes what the entry lacks, in pesetas and in euros each
    // on its own, at the decimals the file keeps in those columns.
    Cuadrar(a.diario, QStringLiteral("PTADEBE"), decimales.pesetasDebe, QStringLiteral("PTAHABER"), decimales.pesetasHaber, compra);
    Cuadrar(a.diario, QStringLiteral("EURODEBE"), decimales.eurosDebe, QStringLiteral("EUROHABER"), decimales.eurosHaber, compra);
    return a;
}

void RecorrerFacturas(const QString& fichero, std::int32_t desde, std::int32_t hasta,
                      const std::function<void(const Factura&, const std::optional<Tercero>&)>& cada) {
    const bool compra = fichero == kFacturasCompra;
    const QString cabecera = tipos::CabeceraDe(fichero);
    const QString titular = compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
    const db::Parametros limites = {db::Valor(desde), db::Valor(hasta)};
    // The headers with their party, in number order beside the totals.
    db::Consulta q(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT h.\"Numero\", h.\"Fecha\", h.%1, %2 FROM %3 AS h LEFT JOIN %4 AS t ON t.\"Codigo\" = h.%1 "
                                    "WHERE h.\"Numero\" >= ? AND h.\"Numero\" <= ? ORDER BY h.\"Numero\"",
                                    {db::Identificador::De(titular), kColumnasTercero, db::Identificador::De(cabecera),
                                     db::Identificador::De(compra ? QStringLiteral("Proveedores") : QStringLiteral("Clientes"))}),
                   limites);
    bool hay = q.Paso();
    Factura f;
    CalcularTotalesDocumentos(
        fichero, QString(), db::Condicion("\"Numero\" >= ? AND \"Numero\" <= ?", limites),
        [&](std::int32_t numero, const TotalesDocumento& t) {
            while (hay && q.Entero(0) < numero) hay = q.Paso();
            if (!hay || q.Entero(0) != numero) return;
            f.numero = q.Columna(0);
            f.fecha = q.Columna(1);
            f.tercero = q.Columna(2);
            // Total and base as the document's totals show them: converted to
            // the main currency exactly, at its decimals, halves away from
            // zero; then in euros. No main currency shows none: 0.
            const auto mostrado = [&](const Decimal& figura) {
                const std::optional<Decimal> principal = AMonedaPrincipal(figura, t.moneda);
                return principal ? AEuros(RedondeoMoneda(*principal, gMonedaPrincipal), gMonedaPrincipal) : Decimal();
            };
            f.total = mostrado(t.total);
            f.base = mostrado(t.baseImponible);
            // The rates' amounts are in the invoice's own currency, in euros unrounded.
            const auto enEuros = [&](const std::vector<TotalesDocumento::TipoImpuestoDocumento>& tasas,
                                     std::vector<ImpuestoFactura>& r) {
                r.clear();
                for (const TotalesDocumento::TipoImpuestoDocumento& x : tasas) r.push_back({x.tipo, AEuros(x.importe, t.moneda)});
            };
            enEuros(t.iva, f.iva);
            enEuros(t.re, f.re);
            cada(f, TerceroDe(q, 3));
        });
}

int EjecutarEnlace(const Peticion& p) {
    const bool facturas = p.fichero == kFacturasVenta || p.fichero == kFacturasCompra;
    const std::optional<Origen> origen = OrigenDe(p.fichero);
    if (!facturas && !origen) ArgumentoNoValido();
    // Invoices are selected by number only.
    const bool porFecha = !facturas && p.modo == kVencimiento;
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

    ComprobarNombresLibres(QDir::currentPath());
    const dbf::FicheroDBF diario = AbrirTabla(QDir::currentPath(), kDiario);
    const dbf::FicheroDBF subcuentas = AbrirTabla(QDir::currentPath(), kSubcuentas);
    // A table or copy that is a symbolic link is replaced where it leads,
    // unless the link is in a folder another user may write (refused).
    QStringList destinos = {diario.RutaLeida(), subcuentas.RutaLeida()};
    if (!carpeta.isEmpty())
        for (const QString& nombre : {kDiario, kSubcuentas}) destinos << dbf::RutaReal(QDir(carpeta).filePath(nombre));
    // Every file is checked before the work is recorded: one that could not
    // be put in place would leave the marks committed and the work due.
    for (const QString& d : destinos) ComprobarDestino(d);
    for (qsizetype i = 2; i < destinos.size(); ++i)
        if (QFileInfo::exists(destinos[i]) && !sistema::SePuedeEscribir(destinos[i]))
            throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
    // The files and the invoices' marks go together: the work is recorded
    // before any file is written, the marks committed with it due, and only
    // then do the files take their names (see TrabajoFicheros).
    db::BaseDatos& bd = BaseDatosCompartida();
    TrabajoFicheros trabajo(bd, QStringLiteral("Enlace contable"), destinos);
    dbf::EscrituraDBF nuevoDiario(diario, QDate::currentDate(), trabajo.Temporal(0)),
        nuevasSubcuentas(subcuentas, QDate::currentDate(), trabajo.Temporal(1));
    auto escribir = [&](const Asiento& a) {
        for (const ValoresFila& f : a.diario) Escribir(nuevoDiario, f);
        for (const ValoresFila& f : a.subcuentas) Escribir(nuevasSubcuentas, f);
    };

    int pasados = 0;
    std::vector<std::pair<std::int32_t, MarcaOrigen>> marcas;  // number and mark of each exported invoice
    if (facturas) {
        const bool compra = p.fichero == kFacturasCompra;
        const std::vector<TipoImpuesto> tiposImpuesto = LeerTiposImpuesto();
        const DecimalesDiario columnas = DecimalesDe(diario);
        RecorrerFacturas(p.fichero, static_cast<std::int32_t>(limites[0].Entero()), static_cast<std::int32_t>(limites[1].Entero()),
                         [&](const Factura& f, const std::optional<Tercero>& tercero) {
                             escribir(AsientoFactura(compra, f, tercero, tiposImpuesto, pasados + 1, p.cuentas, columnas));
                             marcas.emplace_back(static_cast<std::int32_t>(f.numero.Entero()), MarcaOrigen::EnContabilidad(f.fecha));
                             ++pasados;
                         });
    } else {
        // The records in the table's key order; each party is read once, the
        // first time a record names it (a run passes many of the same one).
        std::vector<db::SentenciaSql> columnas;
        for (const QString& c : {origen->clave, origen->titular, QStringLiteral("Importe"), QStringLiteral("Moneda"), kVencimiento})
            columnas.push_back(db::Identificador::De(c));
        columnas.push_back(origen->pago ? db::SentenciaSql("NULL") : db::SentenciaSql(db::Identificador::De(QStringLiteral("Clausulas"))));
        const db::SentenciaSql sql("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 %4 ? ORDER BY %5",
                                   {db::SentenciaSql::Unir(columnas, ", "), db::Identificador::De(origen->tabla),
                                    db::Identificador::De(porFecha ? kVencimiento : origen->clave),
                                    porFecha ? db::SentenciaSql("<") : db::SentenciaSql("<="), db::Identificador::De(origen->clave)});
        const db::SentenciaSql sqlTercero("SELECT %1 FROM %2 AS t WHERE t.\"Codigo\" = ?",
                                          {kColumnasTercero, db::Identificador::De(origen->tablaTercero)});
        db::Consulta q(bd, sql, limites);
        QHash<std::int64_t, std::optional<Tercero>> terceros;
        const std::optional<Tercero> ninguno;
        Asiento asiento;  // its rows' room serves every record
        while (q.Paso()) {
            const Movimiento mov{q.Columna(0), q.Columna(1), q.Columna(2), q.Columna(3), q.Columna(4), q.Columna(5)};
            const std::optional<Tercero>* tercero = &ninguno;
            if (!mov.tercero.EsNulo()) {
                const std::int64_t codigo = mov.tercero.Entero();
                auto it = terceros.constFind(codigo);
                if (it == terceros.cend()) {
                    db::Consulta t(bd, sqlTercero, {db::Valor::Largo(codigo)});
                    it = terceros.insert(codigo, t.Paso() ? TerceroDe(t, 0) : std::nullopt);
                }
                tercero = &it.value();
            }
            AsientoMovimiento(asiento, origen->pago, mov, *tercero, pasados + 1, p.cuentas);
            escribir(asiento);
            ++pasados;
        }
    }
    nuevoDiario.Terminar();
    nuevasSubcuentas.Terminar();

    if (!carpeta.isEmpty()) {
        nuevoDiario.CopiarComo(trabajo.Temporal(2), trabajo.Destino(2));
        nuevasSubcuentas.CopiarComo(trabajo.Temporal(3), trabajo.Destino(3));
    }
    // From here the work owns the temporaries.
    nuevoDiario.Soltar();
    nuevasSubcuentas.Soltar();
    {
        db::TransaccionLocal transaccion(bd);
        // Only invoices are marked: a receipt or payment kind has no header table.
        if (!marcas.empty()) {
            const MarcadorOrigen marcador(p.fichero);
            for (const auto& [numero, marca] : marcas) marcador.Marcar(numero, marca);
        }
        trabajo.Debido();
        transaccion.Confirmar();
    }
    trabajo.Completar();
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
