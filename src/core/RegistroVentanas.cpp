/*
 * Keeps window factories by exact, case-sensitive name in a hash made on first use, so
 * registration works even during static initialisation; registering a name again replaces its
 * factory.
 */
#include "core/RegistroVentanas.h"

#include <QHash>

namespace {
QHash<QString, FabricaVentana>& Fabricas() {
    static QHash<QString, FabricaVentana> f;
    return f;
}
}  // namespace

void RegistrarVentana(const QString& nombre, FabricaVentana fabrica) { Fabricas().insert(nombre, std::move(fabrica)); }

bool VentanaRegistrada(const QString& nombre) { return Fabricas().contains(nombre); }

QWidget* CrearVentana(const QString& nombre, QWidget* padre) {
    auto it = Fabricas().constFind(nombre);
    return it == Fabricas().constEnd() ? nullptr : it.value()(padre);
}
