/*
 * Sets up the base selection window for purchases by work and connects it to the run that produces
 * the rows. The constructor gives the base its captions, prepara_listado sets the limits, columns
 * and currency caption, and Ejecutar turns the criteria into an EleccionObras.
 */
#include "reports/frmSeleccionObras.h"

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "reports/modSeleccionObras.h"

#include <QCheckBox>

frmSeleccionObras::frmSeleccionObras(QWidget* padre)
    : VentanaSeleccion({QStringLiteral("frmSeleccionObras"), {"Proveedor", "Obra", "Fecha"}, QStringLiteral("Solo Subtotales"), true}, padre) {
    setWindowTitle(QStringLiteral("Selección de Compras por Obra"));
}

void frmSeleccionObras::Registrar() {
    RegistrarVentana(QStringLiteral("frmSeleccionObras"), [](QWidget* padre) -> QWidget* { return new frmSeleccionObras(padre); });
}

// The three limits follow the constructor's captions: 6 for "Proveedor" and "Obra", 10 for
// "Fecha". The column titles, widths and flags are parallel lists of ten, so a new column needs an
// entry in each.
void frmSeleccionObras::prepara_listado() {
    LimitarCriterios({6, 6, 10});
    PonerColumnas({QStringLiteral("Documento"), QStringLiteral("Numero"), QStringLiteral("Fecha"), QStringLiteral("Proveedor"),
                   QStringLiteral("Obra"), QStringLiteral("Artículo"), QStringLiteral("Cant."), QStringLiteral("Precio"),
                   QStringLiteral("Dto."), QStringLiteral("Importe")},
                  {ui::Twips(1800), ui::Twips(850), ui::Twips(1200), ui::Twips(2000), ui::Twips(2000), ui::Twips(2000), ui::Twips(800), ui::Twips(1000), ui::Twips(700), ui::Twips(1000)},
                  {false, true, false, false, false, false, true, true, true, true});
    QString principal = LeerOpcion(QStringLiteral("TextoMonedaPrincipal"));
    if (principal.isEmpty()) principal = QStringLiteral("Euros");
    QString secundaria = LeerOpcion(QStringLiteral("TextoMonedaSecundaria"));
    if (secundaria.isEmpty()) secundaria = QStringLiteral("Pts.");
    // Without stored names the caption reads "Importes en Pts. y Euros" when gMonedaPrincipal is
    // 1, and "Importes en Euros y Pts." otherwise.
    chkDual->setText(gMonedaPrincipal == 1 ? QStringLiteral("Importes en ") + secundaria + QStringLiteral(" y ") + principal
                                           : QStringLiteral("Importes en ") + principal + QStringLiteral(" y ") + secundaria);
}

// gModoB is read at each run, not kept from when the window opened.
listado::ResultadoSeleccion frmSeleccionObras::Ejecutar(const std::array<listado::LimitesSeleccion, 3>& criterios, bool soloSubtotales,
                                                        const std::function<void(int)>& progreso) {
    listado::EleccionObras e;
    e.modoB = gModoB;
    e.soloSubtotales = soloSubtotales;
    e.criterios = criterios;
    return listado::EjecutarSeleccionObras(e, progreso);
}
