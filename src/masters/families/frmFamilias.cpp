/*
 * Builds the article families' window on the master design: a notes box in the general tab, then
 * the tabs for the family's articles and figures, then the load.
 */
#include "masters/families/frmFamilias.h"

#include "gui/RegistroVentanas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

frmFamilias::frmFamilias(QWidget* padre) : frmMaestro({QStringLiteral("Familias"), 2005, DatosFamilias()}, padre) {
    setObjectName(QStringLiteral("frmFamilias"));
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 0, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(3), 1, 0);
    EstablecerPrimerCampoGeneral(3);
    articulos_ = AnadirPestanasArticulosYFiguras(*this, QStringLiteral("Familia"), QStringLiteral("Artículos de la Familia: "));
    // Last, so that the load finds the boxes and tabs already made.
    Form_Load();
}

void frmFamilias::Registrar() {
    RegistrarVentana(QStringLiteral("frmFamilias"), [](QWidget* padre) -> QWidget* { return new frmFamilias(padre); });
}
