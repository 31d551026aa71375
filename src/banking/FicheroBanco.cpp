#include "banking/FicheroBanco.h"

#include "core/modListados.h"
#include "platform/ErrorSistema.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {

constexpr long kNombreIncorrecto = 52;
constexpr long kDiscoLleno = 61;
constexpr long kAccesoDenegado = 75;
constexpr long kRutaNoEncontrada = 76;

// The text in the bank's set, one character a byte, its first ancho (no
// width: the whole text), onto destino: how many were appended.
qsizetype AnadirTextoBanco(QString& destino, const QString& valor, int ancho) {
    return AnadirEnPagina(destino, valor, PaginaCodigos::Sepa, true, ancho);
}

}  // namespace

QString TextoBanco(const QString& valor, int ancho) {
    QString t;
    AnadirTextoBanco(t, valor, ancho);
    return t;
}

// The fields go straight onto the record's end: a record is built of many
// short fields, and a remittance of thousands of records.
RegistroBanco& RegistroBanco::Texto(const QString& valor, int ancho) {
    // The record holds what the bank gets, cut and filled by it.
    const qsizetype n = AnadirTextoBanco(texto_, valor, ancho);
    if (n < ancho) texto_.resize(texto_.size() + (ancho - n), QLatin1Char(' '));
    return *this;
}

RegistroBanco& RegistroBanco::Numero(std::int64_t valor, int ancho) {
    if (valor < 0 || ancho <= 0 || ancho > 19) {
        const QString cifras = QStringLiteral("%1").arg(valor, ancho, 10, QLatin1Char('0'));
        texto_ += cifras.right(ancho);
        return *this;
    }
    // The last ancho digits, leading zeros included, written from the right.
    const qsizetype inicio = texto_.size();
    texto_.resize(inicio + ancho);
    QChar* p = texto_.data() + inicio + ancho;
    auto v = static_cast<std::uint64_t>(valor);
    for (int i = 0; i < ancho; ++i) {
        *--p = QLatin1Char(static_cast<char>('0' + v % 10));
        v /= 10;
    }
    return *this;
}

RegistroBanco& RegistroBanco::Blancos(int ancho) {
    if (ancho > 0) texto_.resize(texto_.size() + ancho, QLatin1Char(' '));
    return *this;
}

QString RegistroBanco::Completo(int largo) const& { return texto_.leftJustified(largo, QLatin1Char(' '), true); }

QString RegistroBanco::Completo(int largo) && {
    if (largo < 0) return std::move(texto_);
    if (texto_.size() > largo) texto_.truncate(largo);
    else texto_.resize(largo, QLatin1Char(' '));
    return std::move(texto_);
}

namespace {

void ComprobarDestino(const QString& ruta) {
    if (!QFileInfo(ruta).absoluteDir().exists())
        throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No se ha encontrado la ruta de acceso"));
    // A read-only older file would otherwise be replaced by the rename.
    if (QFileInfo::exists(ruta) && !sistema::SePuedeEscribir(ruta))
        throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

}  // namespace

FicheroBanco::FicheroBanco(const QString& ruta) : f_(std::make_unique<FicheroColocado>(ruta)) {
    ComprobarDestino(ruta);
    if (!static_cast<FicheroColocado&>(*f_).Abrir())
        throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

FicheroBanco::FicheroBanco(const QString& ruta, const QString& temporal)
    : colocado_(false) {
    ComprobarDestino(ruta);
    // A new file of its own at the work's temporary name, never through a link.
    f_ = sistema::AbrirFicheroNuevo(temporal, QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!f_) throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

FicheroBanco::~FicheroBanco() {
    if (!f_->isOpen()) return;
    if (colocado_) static_cast<FicheroColocado&>(*f_).Cancelar();
    else f_->close();
}

void FicheroBanco::Escribir(const QString& registro) {
    // The bank's set by the same rule as the fields, whatever the record
    // holds: a control character (a line break in an address), which would
    // split the record, is a blank. The records gather here and reach the
    // file in large writes.
    const qsizetype inicio = pendiente_.size();
    pendiente_.resize(inicio + registro.size() + 2);
    char* destino = pendiente_.data() + inicio;
    const qsizetype n = CodificarEn(registro, PaginaCodigos::Sepa, destino, true);
    destino[n] = '\r';
    destino[n + 1] = '\n';
    pendiente_.resize(inicio + n + 2);
    if (pendiente_.size() >= kBloque) Vaciar();
}

void FicheroBanco::Vaciar() {
    // The disk takes each block while the next is made, not all at the end.
    if (!pendiente_.isEmpty() && !EscribirBloque(*f_, pendiente_)) Fallo();
    pendiente_.resize(0);  // the buffer kept for the next block
}

void FicheroBanco::Confirmar() {
    Vaciar();
    try {
        VolcarAlDisco(*f_, kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
    } catch (...) {
        if (colocado_) static_cast<FicheroColocado&>(*f_).Cancelar();
        else f_->close();
        throw;
    }
    if (!colocado_) {
        f_->close();
        return;
    }
    if (!static_cast<FicheroColocado&>(*f_).Colocar())
        throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

void FicheroBanco::Fallo() {
    const bool lleno = f_->error() == QFileDevice::ResourceError;
    if (f_->isOpen()) {
        if (colocado_) static_cast<FicheroColocado&>(*f_).Cancelar();
        else f_->close();
    }
    if (lleno) throw ErrorSistema(kDiscoLleno, QStringLiteral("Disco lleno"));
    throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

bool NombreFicheroValido(const QString& nombre) {
    if (nombre.trimmed().isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) ||
        nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return false;
    // A control character (a line break, a NUL) names no file the bank can
    // take, and the system refuses names past 255 bytes.
    for (const QChar c : nombre)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return nombre.toUtf8().size() <= 255;
}

QString RutaFicheroBanco(const QString& carpeta, const QString& nombre) {
    if (!NombreFicheroValido(nombre))
        throw ErrorSistema(kNombreIncorrecto, QStringLiteral("Nombre o número de archivo incorrecto"));
    QString c = QDir::fromNativeSeparators(carpeta);
    if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
    return c + nombre;
}
