#pragma once
// A master window makes a list tab's controls when the tab is first chosen
// or reached by name, and its other data tabs' boxes when one is first used;
// a test that looks for them by object name first makes every tab of the
// window.

#include "masters/design/PestanaFicha.h"
#include "masters/design/frmMaestro.h"

#include <QWidget>

namespace pruebas {

inline void HacerPestanas(QWidget* ventana) {
    if (auto* m = qobject_cast<frmMaestro*>(ventana)) m->HacerTodo();
    for (PestanaFicha* p : ventana->findChildren<PestanaFicha*>()) p->Hacer();
}

}  // namespace pruebas
