/*
 * Gives the shared globals their starting values and shows or hides main-window menu items through
 * one helper, which throws when an item cannot be reached. Start-up puts its assignments in
 * separate skipping blocks, so a failure in one leaves the next ones to run. Their order counts:
 * the B mode is read before the menu items that depend on it are set.
 */
#include "gui/modArranque.h"

#include "core/Opciones.h"
#include "core/modInicio.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/VentanaPrincipal.h"
#include "gui/modRutinasVentanas.h"
#include "platform/system/Sistema.h"

#include <QDir>

namespace {

const char* const kSerieB[] = {"mnuFicCobrosNotas", "mnuFicPagosNotas", "mnuVenSepara2",     "mnuVenNotas",
                               "mnuComSepara2",     "mnuComNotas",      "mnuLisNotasVenta",  "mnuLisNotasCompra",
                               "mnuLisCobrosNotas", "mnuLisPagosNotas"};

const char* const kSoloEmpresa[] = {"mnuFicEmpresas", "mnuEmpSepara1", "mnuFicCopiasSeguridad", "mnuEmpSepara2",
                                    "mnuFichero",     "mnuProduccion", "mnuVentas",             "mnuCompras",
                                    "mnuTesoreria",   "mnuListados",   "mnuInformes",           "mnuUtilidades",
                                    "mnuVentana",     "mnuAyuda",      "toolDulmarok"};

// Items are reached by their control name only.
void EstablecerVisible(const char* nombre, bool visible) {
    const QString n = QString::fromLatin1(nombre);
    VentanaPrincipal* principal = Principal();
    // A missing main window and an unknown item name end alike, in the exception.
    if (!principal || !principal->MostrarItem(n, visible))
        throw ErrorSistema(errores::ControlNoEncontrado, QStringLiteral("No se encuentra el control '%1'").arg(n));
}

}  // namespace

void AplicarModoB() {
    const bool v = gModoB;
    // A name that is not found ends the loop, and the items after it keep the state they had.
    for (const char* n : kSerieB) EstablecerVisible(n, v);
}

void OcultarMenus() {
    for (const char* n : kSoloEmpresa) EstablecerVisible(n, false);
}

// None of these names is also in kSerieB, so showing them again does not undo what AplicarModoB
// hid.
void MostrarMenus() {
    for (const char* n : kSoloEmpresa) EstablecerVisible(n, true);
}

void InicializarPrograma(QWidget* principal) {
    InstalarPantallaVentanas();
    Omitir([&] { gFormPrincipal = principal; });
    Omitir([] { gRutaPrograma = QDir::currentPath(); });
    Omitir([] { gCambioMoneda = 166.386; });
    Omitir([] {
        gDecimalesUnidades = 2;
        gDecimalesAncho = 0;
    });
    Omitir([] { gPedirEmpresa = true; });
    Omitir([] {
        const QString modo = LeerOpcion(QStringLiteral("ModoB"));
        // "Si" or an empty option turns the mode on; any other text, such as "No" or "si", turns
        // it off.
        gModoB = modo == QLatin1String("Si") || modo.isEmpty();
    });
    // The program sets its own number format (start-up set it before any
    // window; this reads the option again); the user's system settings are
    // left alone.
    Omitir([] { AplicarConfiguracionRegional(); });
    // Uses the gModoB read above, so it has to stay below that block.
    Omitir([] { AplicarModoB(); });
    Omitir([] {
        gDual = true;
        gDecimalesPesetas = 0;
        gDecimalesEuros = 2;
        gDecimalesCantidades = 2;
        gDecimalesDescuento = 2;
    });
    Omitir([] { gFuentesPantalla = sistema::Actual().FuentesPantalla(); });
}
