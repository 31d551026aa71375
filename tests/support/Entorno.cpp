#include "support/Entorno.h"

#include "platform/db/Espacio.h"

namespace pruebas {

QString FueraDeTransaccion() {
    return db::HayTransaccionAbierta() ? QStringLiteral("Mostrado con una transacción abierta") : QString();
}

Entorno::Entorno() {
    // No message may wait for the user while a transaction keeps a file locked.
    ui.Vigilar(FueraDeTransaccion);
    ui::Establecer(&ui);
    sistema::Establecer(&sistema);
    impresion::Establecer(&impresion);
    secretos::Establecer(&secretos);
}

Entorno::~Entorno() {
    ui::Establecer(nullptr);
    sistema::Establecer(nullptr);
    impresion::Establecer(nullptr);
    secretos::Establecer(nullptr);
}

QStringList Entorno::Textos() const {
    QStringList r;
    for (const auto& m : ui.Mensajes()) r << m.texto;
    return r;
}

}  // namespace pruebas
