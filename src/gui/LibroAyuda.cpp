#include "gui/LibroAyuda.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QStandardPaths>

namespace manual {

QString IdTema(int tema) { return QStringLiteral("tema-%1").arg(tema); }
QString IdVentana(const QString& ventana) { return QStringLiteral("ventana-") + ventana; }
QString IdTemaVentana(int tema, const QString& ventana) { return QStringLiteral("tema-%1-%2").arg(tema).arg(ventana); }

QUrl Direccion(const QString& fichero) {
    return QUrl(QStringLiteral("qthelp://%1/%2/%3").arg(kEspacioNombres, kCarpetaVirtual, fichero));
}

}  // namespace manual

namespace {

// The collection lives with the user's data: the program's own folder may be
// read-only, and a working folder is shared with other desks. One collection
// a help file, so that two builds of the program never share one.
QString FicheroColeccion(const QString& fichero) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (carpeta.isEmpty()) carpeta = QDir::tempPath();
    QDir().mkpath(carpeta);
    const QByteArray huella =
        QCryptographicHash::hash(QFileInfo(fichero).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(carpeta).filePath(QStringLiteral("Brevantilo-%1.qhc").arg(QString::fromLatin1(huella)));
}

// A help file rebuilt in place keeps its name: its size and time tell.
QString Sello(const QFileInfo& f) {
    return QStringLiteral("%1 %2 %3").arg(f.absoluteFilePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
}

}  // namespace

LibroAyuda::LibroAyuda(const QString& fichero) : motor_(std::make_unique<QHelpEngine>(FicheroColeccion(fichero))) {
    const QFileInfo qch(fichero);
    motor_->setReadOnly(false);
    if (!qch.isFile() || !motor_->setupData()) return;
    const QString sello = Sello(qch);
    const bool registrado = motor_->registeredDocumentations().contains(manual::kEspacioNombres);
    if (!registrado || motor_->customValue(QStringLiteral("sello")).toString() != sello) {
        if (registrado) motor_->unregisterDocumentation(manual::kEspacioNombres);
        if (!motor_->registerDocumentation(qch.absoluteFilePath())) return;
        motor_->setCustomValue(QStringLiteral("sello"), sello);
    }
    abierto_ = !motor_->fileData(Contenido()).isEmpty();
}

LibroAyuda::~LibroAyuda() = default;

QUrl LibroAyuda::Contenido() const { return manual::Direccion(QStringLiteral("contenido.html")); }

QUrl LibroAyuda::Primera(const QString& id) const {
    const QList<QHelpLink> enlaces = motor_->documentsForIdentifier(id);
    return enlaces.isEmpty() ? QUrl() : enlaces.first().url;
}

QUrl LibroAyuda::PaginaDe(int tema, const QString& ventana) const {
    if (!abierto_) return QUrl();
    QUrl url;
    if (tema && !ventana.isEmpty()) url = Primera(manual::IdTemaVentana(tema, ventana));
    if (url.isEmpty() && !ventana.isEmpty()) url = Primera(manual::IdVentana(ventana));
    if (url.isEmpty() && tema) url = Primera(manual::IdTema(tema));
    return url;
}

QByteArray LibroAyuda::Datos(const QUrl& url) const { return abierto_ ? motor_->fileData(url) : QByteArray(); }
