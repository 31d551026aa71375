/*
 * Adapts the base selection window to sales or purchases, by customer, supplier or work, and by
 * article or family. The properties tipo, Modelo and Clase drive both the captions set in
 * prepara_listado and the choice built in Ejecutar, so they must be set before either runs.
 */
#include "reports/frmSeleccionVentas.h"

#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"

#include <QLabel>

frmSeleccionVentas::frmSeleccionVentas(QWidget* padre)
    : VentanaSeleccion({QStringLiteral("frmSeleccionVentas"), {"Cliente", "Artículo", "Fecha"}, QStringLiteral("Solo Subtotales de Artículos")},
                       padre) {
    setWindowTitle(QStringLiteral("Selección de Ventas"));
    setProperty("HelpContextID", 7001);
}

void frmSeleccionVentas::Registrar() {
    RegistrarVentana(QStringLiteral("frmSeleccionVentas"), [](QWidget* padre) -> QWidget* { return new frmSeleccionVentas(padre); });
}

// The later captions win: a non-empty Clase replaces the "Cliente" or "Prov." just set. Titles,
// widths and flags are parallel lists of eight.
void frmSeleccionVentas::prepara_listado() {
    LimitarCriterios({6, 13, 10});
    const bool ventas = tipo == QLatin1String("Ventas");
    txtSeleccion[0]->setText(ventas ? QStringLiteral("Cliente") : QStringLiteral("Prov."));
    if (!Modelo.isEmpty()) txtSeleccion[1]->setText(Modelo);
    if (!Clase.isEmpty()) txtSeleccion[0]->setText(Clase);
    setWindowTitle(QStringLiteral("Selección de ") + tipo);
    // Clase names the party column only for "Ventas"; with any other tipo the title is
    // "Proveedor".
    const QString parte = !ventas ? QStringLiteral("Proveedor") : !Clase.isEmpty() ? Clase : QStringLiteral("Cliente");
    PonerColumnas({QStringLiteral("Documento"), QStringLiteral("Numero"), QStringLiteral("Fecha"), parte, QStringLiteral("Artículo"),
                   QStringLiteral("Cant."), QStringLiteral("Precio"), QStringLiteral("Importe")},
                  {ui::Twips(1800), ui::Twips(900), ui::Twips(1200), ui::Twips(2000), ui::Twips(2000), ui::Twips(800), ui::Twips(1000), ui::Twips(1000)}, {false, true, false, false, false, true, true, true});
}

// Modelo and Clase count here only as empty or not; their text serves just for captions. This run
// reports no progress, so the callback is left unnamed.
listado::ResultadoSeleccion frmSeleccionVentas::Ejecutar(const std::array<listado::LimitesSeleccion, 3>& criterios, bool soloSubtotales,
                                                         const std::function<void(int)>&) {
    listado::EleccionSeleccion e;
    e.tipo = tipo;
    e.familia = !Modelo.isEmpty();
    e.porObra = !Clase.isEmpty();
    e.modoB = gModoB;
    e.soloSubtotales = soloSubtotales;
    e.criterios = criterios;
    return listado::EjecutarSeleccion(e);
}
