#include "support/Entorno.h"

namespace pruebas {

Entorno::Entorno() {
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
