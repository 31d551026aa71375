#pragma once
// A master window makes a list tab's controls when the tab is first chosen
// or reached by name; a test that looks for them by object name first makes
// every tab of the window.

#include "masters/design/PestanaFicha.h"

#include <QWidget>

namespace pruebas {

inline void HacerPestanas(QWidget* ventana) {
    for (PestanaFicha* p : ventana->findChildren<PestanaFicha*>()) p->Hacer();
}

}  // namespace pruebas
