#include "company/modEmpresas.h"

#include "banking/BIC.h"
#include "banking/iban.h"
#include "core/Opciones.h"
#include "company/modCopiaSeguridad.h"
#include "company/modEstructura.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Bloqueo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <limits>

namespace {

// Long enough for another copy of the program to upgrade an older file.
constexpr int kEsperaActualizacion = 60000;

// The working folder's company files, sorted by name.
QStringList FicherosEmpresa() {
    QStringList r;
    const QStringList todos = QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : todos)
        if (EsFicheroEmpresa(f)) r << f;
    return r;
}

struct OpcionesEmpresa {
    bool dual = true, avisarRiesgo = false, actualizarPVP = false;
    std::int32_t cajaRecibos = 0, cajaPagos = 0;
    QString estado;
    std::uint8_t pesetas = 0, euros = 2, cantidades = 2, descuento = 2, unidades = 2, ancho = 0;
    std::int16_t moneda = 0;
    QString razonSocial, nif, codigo, nombre;
    bool sinDatos = false;  // the file holds no company row yet
};

std::uint8_t Decimales(const db::Valor& v) {
    const std::int64_t n = v.Entero();
    return static_cast<std::uint8_t>(n < 0 ? 0 : n > 255 ? 255 : n);
}

// Reads the company row; a Null option reads as its type's zero.
OpcionesEmpresa LeerOpciones(const QString& fichero) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    db::Recordset rs = bd.OpenTable(QStringLiteral("Datos Empresa"));
    OpcionesEmpresa o;
    if (rs.Eof()) {
        // A company whose data are still to be entered works in euros with
        // the program's usual decimals.
        o.moneda = 2;
        o.sinDatos = true;
        return o;
    }
    o.dual = rs(QStringLiteral("Dual")).Booleano();
    o.avisarRiesgo = rs(QStringLiteral("Avisar Riesgo")).Booleano();
    o.actualizarPVP = rs(QStringLiteral("Actualizar PVP")).Booleano();
    o.cajaRecibos = static_cast<std::int32_t>(rs(QStringLiteral("Caja Recibos")).Entero());
    o.cajaPagos = static_cast<std::int32_t>(rs(QStringLiteral("Caja Pagos")).Entero());
    o.estado = rs(QStringLiteral("Estado")).Texto();
    o.pesetas = Decimales(rs(QStringLiteral("Decimales Pesetas")));
    o.euros = Decimales(rs(QStringLiteral("Decimales Euros")));
    o.cantidades = Decimales(rs(QStringLiteral("Decimales Cantidades")));
    o.descuento = Decimales(rs(QStringLiteral("Decimales Descuento")));
    o.unidades = Decimales(rs(QStringLiteral("Decimales Unidades")));
    o.ancho = Decimales(rs(QStringLiteral("Decimales Ancho")));
    o.razonSocial = rs(QStringLiteral("Razon Social")).Texto();
    o.nif = rs(QStringLiteral("NIF")).Texto();
    o.moneda = static_cast<std::int16_t>(rs(QStringLiteral("Moneda Principal")).Entero());
    o.codigo = FormatearValor(rs(QStringLiteral("Codigo")));
    o.nombre = rs(QStringLiteral("Nombre")).Texto();
    return o;
}

void AplicarOpciones(const OpcionesEmpresa& o) {
    gDual = o.dual;
    gAvisarRiesgo = o.avisarRiesgo;
    gActualizarPVP = o.actualizarPVP;
    gCajaRecibos = o.cajaRecibos;
    gCajaPagos = o.cajaPagos;
    gEstadoRecibos = o.estado;
    gDecimalesPesetas = o.pesetas;
    gDecimalesEuros = o.euros;
    gDecimalesCantidades = o.cantidades;
    gDecimalesDescuento = o.descuento;
    gDecimalesUnidades = o.unidades;
    gDecimalesAncho = o.ancho;
    gMonedaPrincipal = o.moneda;
    gRazonSocialEmpresa = o.razonSocial;
    gNIFEmpresa = o.nif;
}

}  // namespace

QString NombreFicheroEmpresa(int codigo) { return QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0')); }

QString FicheroDeEmpresa(int codigo) {
    if (codigo < 1 || codigo > 99) return QString();
    const QString buscado = NombreFicheroEmpresa(codigo);
    for (const QString& f : FicherosEmpresa())
        if (f.compare(buscado, Qt::CaseInsensitive) == 0) return f;
    return QString();
}

bool EsFicheroEmpresa(const QString& nombre) {
    const int p = nombre.indexOf(QLatin1Char('.'));
    if (p != 2 || nombre.mid(p + 1).compare(QLatin1String("MDB"), Qt::CaseInsensitive) != 0) return false;
    const QString codigo = nombre.left(2);
    if (!codigo[0].isDigit() || !codigo[1].isDigit()) return false;
    const int n = codigo.toInt();
    return n >= 1 && n <= 99 && QFileInfo(nombre).isFile();
}

void ListarEmpresas() {
    gEmpresas.fill(QString());
    const QStringList ficheros = FicherosEmpresa();
    for (int i = 0; i < ficheros.size() && i < 100; ++i) gEmpresas[static_cast<std::size_t>(i + 1)] = ficheros[i];
}

QString SiguienteEmpresa() {
    if (gIndiceEmpresa == 0) Omitir([] { ListarEmpresas(); });
    ++gIndiceEmpresa;
    if (gIndiceEmpresa < 1 || gIndiceEmpresa > 100) return QString();
    return gEmpresas[static_cast<std::size_t>(gIndiceEmpresa)];
}

bool ExisteEmpresa(const db::Valor& numero) {
    double n = 0;
    if (numero.Tipo() == db::TipoValor::Texto) {
        if (!LeerNumero(numero.TextoBruto(), n)) return false;
    } else {
        n = numero.Doble();
    }
    if (n != static_cast<int>(n)) return false;
    return !FicheroDeEmpresa(static_cast<int>(n)).isEmpty();
}

QString SiguienteNumeroEmpresa() {
    for (int n = 1; n <= 99; ++n)
        if (FicheroDeEmpresa(n).isEmpty()) return QString::number(n);
    return QStringLiteral("1");
}

QString QuitarParentesis(const QString& texto) {
    if (texto.isEmpty() || !texto.endsWith(QLatin1Char(')'))) return texto;
    const int p = texto.indexOf(QLatin1Char('('));
    if (p < 0) return QString();
    QString r = texto.left(p);
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    return r;
}

namespace {

// Field campo of a file's [Datos Empresa] (its quoted name for SQL), the
// reserve when the table has no row.
QString LeerDatosEmpresa(db::BaseDatos& bd, const QString& tabla, int campo, const QString& reserva) {
    db::Recordset rs = bd.OpenSnapshot(QStringLiteral("SELECT Codigo, Nombre, \"Año\" FROM %1 LIMIT 1").arg(tabla));
    if (rs.Eof()) return reserva;
    switch (campo) {
    case 1: return FormatearValor(rs.Field(0));
    case 2: return FormatearValor(rs.Field(1));
    case 3: return FormatearValor(rs.Field(2));
    default: return FormatearValor(rs.Field(0)) + QStringLiteral(" - ") + FormatearValor(rs.Field(1)) + QLatin1Char(' ') + reserva;
    }
}

}  // namespace

QString DatosEmpresaAdjunta(db::BaseDatos& bd, const QString& tabla, const QString& fichero) {
    const QString reserva = QLatin1Char('(') + fichero + QLatin1Char(')');
    QString resultado = reserva;
    Omitir([&] { resultado = LeerDatosEmpresa(bd, tabla, 0, reserva); });
    return resultado;
}

QString DatosEmpresaFichero(const QString& texto, bool esClausulaIN, int campo) {
    QString t = texto;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    if (t.isEmpty()) return QString();
    const QString fichero = esClausulaIN ? t.section(QLatin1Char(' '), -1) : t;
    const QString reserva = QLatin1Char('(') + fichero + QLatin1Char(')');
    if (esClausulaIN) {
        QString resultado = reserva;
        Omitir([&] {
            db::BaseDatos& bd = BaseDatosCompartida();
            OtraEmpresa otra(bd, fichero);
            resultado = LeerDatosEmpresa(bd, otra.Tabla(QStringLiteral("Datos Empresa")), campo, reserva);
        });
        return resultado;
    }
    const DatosFichero d = DatosEmpresaDeFichero(fichero);
    switch (campo) {
    case 1: return d.codigo;
    case 2: return d.nombre;
    case 3: return d.anio;
    default:
        return d.leido ? d.codigo + QStringLiteral(" - ") + d.nombre + QLatin1Char(' ') + reserva : reserva;
    }
}

DatosFichero DatosEmpresaDeFichero(const QString& fichero) {
    const QString reserva = QLatin1Char('(') + fichero + QLatin1Char(')');
    DatosFichero d{reserva, reserva, reserva, false};
    // The listing comes before a change of company: the shared database lets
    // go of the current file, and the first need afterwards opens the chosen one.
    CerrarBaseDatosCompartida();
    Omitir([&] {
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        db::Recordset rs = bd.OpenSnapshot(
            QStringLiteral("SELECT Codigo, Nombre, \"Año\" FROM %1 LIMIT 1").arg(db::Q(QStringLiteral("Datos Empresa"))));
        if (rs.Eof()) return;
        d = {FormatearValor(rs.Field(0)), FormatearValor(rs.Field(1)), FormatearValor(rs.Field(2)), true};
    });
    return d;
}

bool AbrirEmpresa(bool* sinDatos) {
    OpcionesEmpresa o;
    // One connection to the file held for the whole open, which every step
    // shares: each new connection reads the file's whole schema again.
    db::BaseDatos fichero;
    try {
        fichero = db::BaseDatos::Abrir(gRutaEmpresa);
        o = LeerOpciones(gRutaEmpresa);
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // The upgrade may rebuild tables under a connection's cached definitions,
    // and the shared database must follow gRutaEmpresa: it opens again, on this
    // file, when first needed.
    CerrarBaseDatosCompartida();
    // A company that cannot be brought up to date is not opened: the shared
    // state stays the previous one.
    if (!ActualizarBaseDatos()) return false;
    AplicarOpciones(o);
    TituloPrincipal(kTituloAplicacion + QStringLiteral(". Empresa: ") + o.nombre);
    // A rate that is no positive number keeps the current one.
    const QString relacion = LeerOpcion(QStringLiteral("RelacionPrincipalSecundaria"));
    double cambio = 0;
    if (LeerNumeroOpcion(relacion, cambio) && cambio > 0 && cambio <= std::numeric_limits<float>::max())
        gCambioMoneda = db::ComoSingle(cambio);  // the rate is a Single, read as its decimal
    if (sinDatos) *sinDatos = o.sinDatos;
    return true;
}

bool AbrirEmpresaComo(const QString& fichero, const QString& etiqueta, bool* sinDatos) {
    gRutaEmpresa = fichero;
    if (!AbrirEmpresa(sinDatos)) {
        // Nothing is open: the user may choose another company.
        gRutaEmpresa.clear();
        return false;
    }
    QCoreApplication::processEvents();
    TituloEmpresa(etiqueta);
    return true;
}

void RecargarOpcionesEmpresa() {
    try {
        // The identity too: the bank files and prints read the shared copies.
        const OpcionesEmpresa o = LeerOpciones(gRutaEmpresa);
        AplicarOpciones(o);
        // The caption as the chooser put it, with the saved name.
        TituloEmpresa(o.codigo + QStringLiteral(" - ") + o.nombre);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void TituloEmpresa(const QString& codigoYNombre) {
    TituloPrincipal(kTituloAplicacion + QStringLiteral(". Empresa: ") + codigoYNombre);
}

namespace {

// A remittance or an accounting export cut short by the program's end is
// finished (its marks were committed) or undone (they were not); one another
// program is still doing is left to it; a restore cut short leaves no copy
// behind.
void TerminarTrabajosPendientes() {
    copias::BorrarRestosDeRestauracion();
    try {
        db::BaseDatos bd = db::BaseDatos::Abrir(gRutaEmpresa);
        const QStringList avisos = CompletarTrabajosPendientes(bd);
        bd.Close();
        for (const QString& aviso : avisos) MostrarError(errores::AccesoDenegado, aviso);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

}  // namespace

bool ActualizarBaseDatos() {
    // Two copies of the program opening one older file at once would both
    // upgrade it; the second waits for the first and then finds nothing to do.
    db::Bloqueo turno;
    try {
        turno = db::Bloqueo::Actualizacion(gRutaEmpresa, kEsperaActualizacion);
    } catch (const ErrorSistema& e) {
        MostrarError(e);
        return false;
    }
    if (!ActualizarEstructuraCompleta()) return false;
    TerminarTrabajosPendientes();
    return true;
}

OtraEmpresa::OtraEmpresa(db::BaseDatos& bd, const QString& fichero) : bd_(bd) {
    static int contador = 0;
    alias_ = QStringLiteral("empresa%1").arg(++contador);
    bd_.Attach(fichero, alias_);
}

OtraEmpresa::~OtraEmpresa() {
    try {
        bd_.Detach(alias_);
    } catch (...) {
    }
}

QString OtraEmpresa::Tabla(const QString& tabla) const { return db::Q(alias_) + QLatin1Char('.') + db::Q(tabla); }
