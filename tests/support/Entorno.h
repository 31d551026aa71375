#pragma once
// The platform of a test: scripted message boxes and dialogs, a recording
// system and printer, a secret store in memory. Installed for the life of
// the object.

#include "platform/printer/ImpresionGrabada.h"
#include "platform/secrets/SecretosMemoria.h"
#include "platform/system/Sistema.h"
#include "platform/ui/InterfazGuion.h"

namespace pruebas {

// Why a message may not be shown now: a transaction keeps a file locked (empty: it may).
QString FueraDeTransaccion();

class Entorno {
public:
    Entorno();
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    ui::InterfazGuion ui;
    sistema::SistemaGrabado sistema;
    impresion::ProveedorGrabado impresion;
    secretos::AlmacenMemoria secretos;

    // Texts of the messages shown, in order.
    QStringList Textos() const;
};

// Fails the running test when a message arrived with no answer queued, or an
// answer was queued and never asked for.
#define COMPROBAR_MENSAJES(entorno)                                                                 \
    do {                                                                                           \
        QVERIFY2((entorno).ui.Inesperados().isEmpty(),                                             \
                 qPrintable(QStringLiteral("Mensajes inesperados: ") + (entorno).ui.Inesperados().join(QStringLiteral(" | ")))); \
        QVERIFY2(!(entorno).ui.QuedanRespuestas(), "Quedan respuestas sin usar");                  \
    } while (0)

}  // namespace pruebas
