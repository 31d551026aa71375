#pragma once
// The up-down control beside a number box: each click steps the box's number
// by one within the control's range, starting from what the box holds.

#include <QString>

class QLineEdit;
class QScrollBar;

QScrollBar* ArribaAbajo(QLineEdit* caja, int minimo, int maximo, const QString& nombre);
