#pragma once
// The pieces every listing window of the reports builds the same way: the
// toolbar of outputs, the report list in Courier New, the printer box and its
// set-up, the font of the lists and the sort by a heading.

#include <QString>
#include <functional>
#include <initializer_list>

class ModeloRegistros;
class QComboBox;
class QToolBar;
class QToolButton;
class QTreeView;
class QWidget;

// "pantalla", "impresora", "archivo" | "fuente", "seleccion" | "salir"; each
// button calls boton with its key.
QToolBar* BarraListado(QWidget* padre, std::function<void(const QString& clave)> boton);
QTreeView* ListaInforme(QWidget* padre, const char* nombre, ModeloRegistros* modelo);
// The installed printers with the current one shown; the button enabled with them.
void LlenarImpresoras(QComboBox* impresoras, QToolButton* propiedades);
// The printer set-up: the chosen printer and orientation become the program's.
void PropiedadesImpresora(QComboBox* impresoras);
// The font dialog on the first list; every list takes the result.
void CambiarFuente(std::initializer_list<QTreeView*> listas);
// The up arrow turns down; anything else sorts ascending with the up arrow.
void OrdenarPorCabecera(ModeloRegistros* modelo, int columna);
