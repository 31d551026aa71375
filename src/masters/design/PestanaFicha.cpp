#include "masters/design/PestanaFicha.h"

#include <QShowEvent>

void PestanaFicha::Crear(Creacion c) {
    if (c == Creacion::Inmediata) Construir();
    else hecha_ = false;
}

void PestanaFicha::Hacer() {
    if (hecha_) return;
    hecha_ = true;
    Construir();
    // Controls made on a tab already on screen are not shown with it; show
    // each one its maker did not hide, as a layout would on the next pass.
    if (isVisible())
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))) w->show();
    if (habilitada_) Habilitar(*habilitada_);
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
