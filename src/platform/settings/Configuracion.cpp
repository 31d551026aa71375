/*
 * Keeps text values in a per-user INI file through QSettings objects that live for one call, so
 * nothing is cached here between calls. Readers query such an object directly; writers change it
 * and then sync, which pushes the change to the file before they return.
 */
#include "platform/settings/Configuracion.h"

#include "platform/ErrorSistema.h"

#include <QSettings>

namespace configuracion {

namespace {

QSettings Almacen(const QString& aplicacion) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, aplicacion, aplicacion);
}

// QSettings treats the slash as its group separator, so "Red" and "puerto" give "Red/puerto",
// stored as puerto under [Red].
QString Ruta(const QString& seccion, const QString& clave) { return seccion + QLatin1Char('/') + clave; }

}  // namespace

QString Leer(const QString& aplicacion, const QString& seccion, const QString& clave) {
    return Almacen(aplicacion).value(Ruta(seccion, clave)).toString();
}

void Guardar(const QString& aplicacion, const QString& seccion, const QString& clave, const QString& valor) {
    QSettings s = Almacen(aplicacion);
    s.setValue(Ruta(seccion, clave), valor);
    s.sync();
}

void GuardarVarios(const QString& aplicacion, const QString& seccion, const std::vector<std::pair<QString, QString>>& valores) {
    if (valores.empty()) return;
    QSettings s = Almacen(aplicacion);
    for (const auto& [clave, valor] : valores) s.setValue(Ruta(seccion, clave), valor);
    s.sync();
}

bool Existe(const QString& aplicacion, const QString& seccion, const QString& clave) {
    return Almacen(aplicacion).contains(Ruta(seccion, clave));
}

void Borrar(const QString& aplicacion, const QString& seccion, const QString& clave) {
    QSettings s = Almacen(aplicacion);
    // QSettings removes an absent key silently, so absence has to be detected beforehand to be
    // reported as an error.
    if (!s.contains(Ruta(seccion, clave)))
        throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    s.remove(Ruta(seccion, clave));
    s.sync();
}

QString Fichero(const QString& aplicacion) { return Almacen(aplicacion).fileName(); }

}  // namespace configuracion
