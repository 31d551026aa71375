#include "banking/FicheroBanco.h"

#include "core/modListados.h"
#include "platform/ErrorSistema.h"
#include "platform/system/Escritura.h"

#include <QDir>
#include <QSaveFile>
#include <QFileInfo>

namespace {

constexpr long kNombreIncorrecto = 52;
constexpr long kDiscoLleno = 61;
constexpr long kAccesoDenegado = 75;
constexpr long kRutaNoEncontrada = 76;

}  // namespace

RegistroBanco& RegistroBanco::Texto(const QString& valor, int ancho) {
    texto_ += valor.left(ancho).leftJustified(ancho, QLatin1Char(' '));
    return *this;
}

RegistroBanco& RegistroBanco::Numero(std::int64_t valor, int ancho) {
    const QString cifras = QStringLiteral("%1").arg(valor, ancho, 10, QLatin1Char('0'));
    texto_ += cifras.right(ancho);
    return *this;
}

RegistroBanco& RegistroBanco::Blancos(int ancho) {
    texto_ += QString(ancho, QLatin1Char(' '));
    return *this;
}

QString RegistroBanco::Completo(int largo) const { return texto_.leftJustified(largo, QLatin1Char(' '), true); }

namespace {

void ComprobarDestino(const QString& ruta) {
    if (!QFileInfo(ruta).absoluteDir().exists())
        throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No se ha encontrado la ruta de acceso"));
    // A read-only older file would otherwise be replaced by the rename.
    if (QFileInfo::exists(ruta) && !QFileInfo(ruta).isWritable())
        throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

}  // namespace

FicheroBanco::FicheroBanco(const QString& ruta) : f_(std::make_unique<QSaveFile>(ruta)) {
    ComprobarDestino(ruta);
    if (!f_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

FicheroBanco::FicheroBanco(const QString& ruta, const QString& temporal)
    : f_(std::make_unique<QFile>(temporal)), colocado_(false) {
    ComprobarDestino(ruta);
    if (!f_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

FicheroBanco::~FicheroBanco() {
    if (!f_->isOpen()) return;
    if (colocado_) static_cast<QSaveFile&>(*f_).cancelWriting();
    else f_->close();
}

void FicheroBanco::Escribir(const QString& registro) {
    // A control character (a line break in an address) would split the record.
    QString t = registro;
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    const QByteArray b = CodificarTexto(t, PaginaCodigos::Windows1252, true) + QByteArrayLiteral("\r\n");
    if (!EscribirTodo(*f_, b)) Fallo();
}

void FicheroBanco::Confirmar() {
    if (colocado_) {
        if (!static_cast<QSaveFile&>(*f_).commit()) Fallo();
        return;
    }
    try {
        VolcarAlDisco(*f_, kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
    } catch (...) {
        f_->close();
        throw;
    }
    f_->close();
}

void FicheroBanco::Fallo() {
    const bool lleno = f_->error() == QFileDevice::ResourceError;
    if (f_->isOpen()) {
        if (colocado_) static_cast<QSaveFile&>(*f_).cancelWriting();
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
