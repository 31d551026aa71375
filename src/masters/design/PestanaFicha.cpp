/*
 * Builds a tab's controls at once or on first use, holding back clearing and enabling until they
 * exist.
 */
#include "masters/design/PestanaFicha.h"

#include <QShowEvent>

void PestanaFicha::Crear(Creacion c) {
    if (c == Creacion::Inmediata) Construir();
    else hecha_ = false;
}

void PestanaFicha::Hacer() {
    if (hecha_) return;
    // Set before Construir, so a nested call to Hacer returns instead of building twice.
    hecha_ = true;
    Construir();
    MostrarControlesHechos(this);
    // Applies the last state requested while there were no controls.
    if (habilitada_) Habilitar(*habilitada_);
}

void MostrarControlesHechos(QWidget* pagina) {
    if (!pagina->isVisible()) return;
    for (QWidget* w : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))) w->show();
}

void PestanaFicha::LimpiarSiHecha() {
    if (hecha_) Limpiar();
}

void PestanaFicha::HabilitarAlHacer(bool habilitado) {
    if (hecha_) Habilitar(habilitado);
    else habilitada_ = habilitado;
}

void PestanaFicha::showEvent(QShowEvent* e) {
    // Made before its first paint, so the tab never shows empty.
    Hacer();
    QWidget::showEvent(e);
}
