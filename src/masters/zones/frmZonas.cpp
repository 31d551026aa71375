/*
 * Builds the sales-zone window on the generic master window: a notes box, a list of the zone's
 * clients and two tabs of figures. DatosZonas supplies the record's description to the base
 * constructor, which runs before the tabs are made. Form_Load closes the construction.
 */
#include "masters/zones/frmZonas.h"

#include "calc/modFigurasClientes.h"
#include "gui/RegistroVentanas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/PestanaLista.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

constexpr int kObservaciones = 3;

}  // namespace

DatosMaestro DatosZonas() { return DatosConObservaciones(QStringLiteral("Zonas"), QStringLiteral("zona "), 2); }

frmZonas::frmZonas(QWidget* padre) : frmMaestro({QStringLiteral("Zonas"), 2009, DatosZonas()}, padre) {
    setObjectName(QStringLiteral("frmZonas"));
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 0, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(kObservaciones), 1, 0);
    EstablecerPrimerCampoGeneral(kObservaciones);
    // Unlike the figure tabs below, the list is created at once, as a child of the window, and
    // then added as a tab.
    clientes_ = new PestanaLista(Vinculo(QString()), ListaClientes(QStringLiteral("Zona"), QStringLiteral("Clientes de la Zona: ")), this);
    AnadirPestana(clientes_, QStringLiteral("&Clientes"));
    // The figures of every client the zone holds now, in each file its own.
    const VinculoFicha vinculo = Vinculo(QString());
    const figuras::Titular zona = figuras::TitularZona();
    // Both figure tabs take the same client figures and the same holder, zona, so they cover the
    // same clients.
    estadisticas_ = AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasDeCifras(vinculo, figuras::CifrasClientes(), zona), QStringLiteral("&Estadisticas"));
    acumulados_ = AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosDeCifras(vinculo, figuras::CifrasClientes(), zona), QStringLiteral("&Acumulados"));
    Form_Load();
}

void frmZonas::Registrar() {
    RegistrarVentana(QStringLiteral("frmZonas"), [](QWidget* padre) -> QWidget* { return new frmZonas(padre); });
}
