#pragma once
// Tables of cases run on every window of one frame: each row names its window
// by its registered name first (and the document kind it edits, where the
// window edits several), then what differs between the windows; and the
// records, boxes and lists such cases read.

#include "support/DocumentosPrueba.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

class QTreeWidget;
class QWidget;

// The fields a case's record is made with, where they differ by row.
Q_DECLARE_METATYPE(pruebas::Campos)

namespace pruebas {

// The column "ventana" (and "tipo"), and a row named "<window without its
// frm>: <case>" (or "<window> <kind>: <case>").
void ColumnaVentana();
void ColumnasVentanaYTipo();
QTestData& CasoDeVentana(const QString& ventana, const char* caso);
QTestData& CasoDeVentana(const QString& ventana, const QString& tipo, const char* caso);

// "caja=texto": a box and its text, for a column of several.
QString En(int caja, const QString& texto);

// A master window is named after its table: "frmClientes" keeps "Clientes".
QString TablaDeVentana(const QString& ventana);
// A record of the window's table: its code, its name (Razon Social for a
// party, Nombre otherwise) and the fields given.
void FilaDeVentana(const QString& ventana, int codigo, const QString& nombre, const Campos& otros = {});
// A field of the record of that code in the window's table as its stored
// text; "<nulo>" for Null.
QString CampoDeVentana(const QString& ventana, int codigo, const QString& campo);
// How many records the window's table has.
int FilasDeVentana(const QString& ventana);

// A list's rows, the first 'columnas' cells of each joined by "|".
QStringList FilasDeLista(const QTreeWidget* lista, int columnas);

// Sets what the window's opener sets before it shows the window, where the
// window needs it to open (a look-up's table, a document's kind ...).
void PrepararComoSuAbridor(QWidget* ventana, const QString& nombre);

// Looks at the window as it stands (mirar gets estado), then with each other
// enabled tab of each visible tab widget brought to the front in turn
// (estado followed by " «tab»"), the events run before each look; the tabs
// shown at first are shown again at the end.
void EnCadaPestana(QWidget* ventana, const QString& estado, const std::function<void(const QString&)>& mirar);

}  // namespace pruebas
