#include "app/modPrincipal.h"

#include "core/modInicio.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/printer/ImpresionQt.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/InterfazQt.h"
#include "app/Composicion.h"
#include "gui/modAyuda.h"
#include "gui/NombresAccesibles.h"
#include "gui/modIconos.h"
#include "gui/modTraducciones.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmInicio.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <memory>

std::unique_ptr<frmBrevantilo> Arrancar() {
    // Company files, backups, bank files and exports are the office's: never
    // readable by users outside their owner and group, whatever the umask.
    sistema::CerrarFicherosAOtrosUsuarios();
    // Nor does a crash leave the company's data in a core file there.
    sistema::SinVolcadosDeMemoria();
    // What earlier sessions kept for themselves (the pages they mailed) goes.
    sistema::LimpiarCarpetasPrivadas();
    // Every window the program opens shows its icon, not the toolkit's.
    QApplication::setWindowIcon(IconoPrograma());
    // F1 in any window, a dialog too, opens that window's page of the help.
    InstalarTeclaAyuda();
    // And every window its controls named for a screen reader.
    InstalarNombresAccesibles();
    {
        frmInicio inicio;
        inicio.exec();
    }
    auto principal = std::make_unique<frmBrevantilo>();
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) principal->setGeometry(pantalla->availableGeometry());
    principal->showMaximized();
    principal->activateWindow();
    QTimer::singleShot(0, principal.get(), [p = principal.get()] { p->AsegurarPrimeraActivacion(); });
    // The hourglass stays until the main window's first activation.
    return principal;
}

int Main(QApplication& aplicacion) {
    // The program's language, calendar and number format before any window is
    // made: a widget keeps the locale in force when it is made and hands it to
    // the windows it holds, so one made earlier keeps the desktop's.
    Omitir([] { AplicarConfiguracionRegional(); });
    // Without the translation Qt's dialogs stay in English; nothing else is lost.
    CargarTraduccionesQt();
    // The desktop's message boxes, dialogs and printers.
    static ui::InterfazQt escritorio;
    ui::Establecer(&escritorio);
    static impresion::ProveedorQt impresoras;
    impresion::Establecer(&impresoras);
    std::unique_ptr<frmBrevantilo> principal;
    try {
        ui::Actual().EstablecerPuntero(ui::Puntero::Espera);
        RegistrarVentanas();
        principal = Arrancar();
    } catch (const std::exception& e) {
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        MostrarError(e);
        return 1;
    }
    const int codigo = aplicacion.exec();
    // The program's end closes the company: its claim and lock file go.
    principal.reset();
    CerrarEmpresa();
    return codigo;
}
