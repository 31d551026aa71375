#pragma once
// The record helpers of the windows' controls: combos filled from a table and
// the leave check of code boxes with its quick add.

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

void LlenarComboCampos(QComboBox* combo, const QString& tabla);
// A list filled after its window is laid out: never narrower than its
// longest choice, however little room its window gives it.
void AnchoDeLasOpciones(QComboBox* combo);
void LlenarComboTabla(QComboBox* combo, const QString& tabla, const QString& campo1, const QString& campo2,
                      const QString& primera);
// The leave check of a code box: shows the coded record's field in the
// description box or offers to create the record; a code that means none
// (CodigoNinguno) names nothing and asks nothing.
void ComprobarCodigo(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo);

// The value of a record's control as the record cycles read and write it: a
// check box's (or an option button's) tick, a list's entries and its chosen entry (-1 for none). Any
// other control reads as unticked, with no entries and none chosen, and
// ignores the writes.
bool MarcadoControl(const QWidget* control);
void MarcarControl(QWidget* control, bool marcado);
QStringList EntradasControl(const QWidget* control);
int EntradaControl(const QWidget* control);
void ElegirEntradaControl(QWidget* control, int entrada);
