/*
 * Builds the tax type window on the master frame: two percentage boxes and the notes on the
 * general tab, then the article and figure tabs. The boxes carry the indices that
 * DatosTiposImpuestos ties to columns, and leaving the IVA box rewrites its text as a plain
 * number.
 */
#include "masters/tax_types/frmTiposImpuestos.h"

#include "gui/RegistroVentanas.h"
#include "core/modFormato.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using tiposimpuestos::kIVA;
using tiposimpuestos::kNotas;
using tiposimpuestos::kRecargo;
constexpr int kLongitudPorcentaje = 6;

}  // namespace

frmTiposImpuestos::frmTiposImpuestos(QWidget* padre) : frmMaestro({QStringLiteral("Tipos de Impuestos"), 2008, DatosTiposImpuestos()}, padre) {
    setObjectName(QStringLiteral("frmTiposImpuestos"));
    QGridLayout* g = RejillaGeneral();
    const auto porcentaje = [&](int indice) {
        QLineEdit* caja = CrearNumero(indice, kLongitudPorcentaje, true);
        caja->setMaximumWidth(80);
        return caja;
    };
    // The label numbers are a series apart from the box numbers: label 4 is a percent sign, while
    // box 4 holds the notes.
    g->addWidget(CrearEtiqueta(14, QStringLiteral("I.V.A:")), 0, 0);
    g->addWidget(porcentaje(kIVA), 0, 1);
    g->addWidget(CrearEtiqueta(4, QStringLiteral("%")), 0, 2);
    g->addWidget(CrearEtiqueta(2, QStringLiteral("Recargo Equivalencia:")), 0, 3);
    g->addWidget(porcentaje(kRecargo), 0, 4);
    g->addWidget(CrearEtiqueta(3, QStringLiteral("%")), 0, 5);
    g->setColumnStretch(6, 1);
    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 1, 0, 1, 7, Qt::AlignTop);
    g->addWidget(CrearNotas(kNotas), 2, 0, 1, 7);
    EstablecerPrimerCampoGeneral(kIVA);
    // The returned tab is kept so that Articulos() can hand it out; before this line it gives
    // null.
    articulos_ = AnadirPestanasArticulosYFiguras(*this, QStringLiteral("Tipo Impuesto"), QStringLiteral("Artículos del Tipo de Impuesto: "));
    Form_Load();
}

void frmTiposImpuestos::Registrar() {
    RegistrarVentana(QStringLiteral("frmTiposImpuestos"), [](QWidget* padre) -> QWidget* { return new frmTiposImpuestos(padre); });
}

// The base handling runs first, so the rewrite works on the text it leaves. An empty rate stays
// empty instead of being turned into a figure.
void frmTiposImpuestos::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    // The IVA rate shows as the number it reads as ("21,00" becomes "21").
    if (indice == kIVA && !Texto(kIVA).isEmpty()) PonerTexto(kIVA, CifraAlSalir(Texto(kIVA)));
}
