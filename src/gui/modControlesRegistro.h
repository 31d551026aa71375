#pragma once
// The record helpers of the windows' controls: combos filled from a table and
// the leave check of code boxes with its quick add.

#include <QString>

class QComboBox;
class QWidget;

void LlenarComboCampos(QComboBox* combo, const QString& tabla);
void LlenarComboTabla(QComboBox* combo, const QString& tabla, const QString& campo1, const QString& campo2,
                      const QString& primera);
// The leave check of a code box: shows the coded record's field in the
// description box or offers to create the record.
void ComprobarCodigo(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo);
