#pragma once
// Record look-ups of the company file: existence, the name of a coded record,
// one-field updates, combo filling and the leave check of code boxes with its
// quick add. Every look-up seeks the table's first (key) index.

#include "platform/db/Valor.h"

#include <QString>

class QComboBox;
class QWidget;

bool ExisteRegistro(const QString& tabla, const db::Valor& clave);
// conCodigo puts "<key> - " in front; avisar marks a missing record with
// " ¡¡ NO EXISTE !! ".
QString DescripcionCodigo(const QString& tabla, const db::Valor& clave, const QString& campo,
                          bool conCodigo = false, bool avisar = false);
void ActualizarCampo(const QString& tabla, const db::Valor& clave, const QString& campo, const db::Valor& valor,
                     bool todos = false);
void LlenarComboCampos(QComboBox* combo, const QString& tabla);
void LlenarComboTabla(QComboBox* combo, const QString& tabla, const QString& campo1, const QString& campo2,
                      const QString& primera);
// The master window that maintains a table for the quick add ("" when none).
QString VentanaMaestro(const QString& tabla);
// The leave check of a code box: shows the coded record's field in the
// description box or offers to create the record.
void ComprobarCodigo(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo);
