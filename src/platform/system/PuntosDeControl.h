#pragma once
// Named points between the steps of the program's work, where a test may
// stop it or make another program's move at the exact step (the points of
// each work are listed where it is declared). No hook set: nothing happens.

#include <QString>
#include <functional>

void PuntoDeControl(const QString& paso);
void FijarPuntosDeControl(std::function<void(const QString&)> gancho);
