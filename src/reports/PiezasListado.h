#pragma once
// The pieces every listing window of the reports builds the same way: the
// toolbar of outputs, the report list in Courier New, the printer box and its
// set-up, the font of the lists and the sort by a heading.

#include <QString>
#include <functional>
#include <initializer_list>

class ModeloRegistros;
class QEvent;
class QObject;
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
// The label sheet's options over a label window; nothing is read back, the
// next print reads the sheet afresh.
void AbrirOpcionesEtiquetas(QWidget* padre);
// The printer set-up: the chosen printer and orientation become the program's.
void PropiedadesImpresora(QComboBox* impresoras);
// The font dialog on the first list; every list takes the result.
void CambiarFuente(std::initializer_list<QTreeView*> listas);
// The up arrow turns down; anything else sorts ascending with the up arrow.
void OrdenarPorCabecera(ModeloRegistros* modelo, int columna);
// The window keys of a listing window, seen by its event filter: F5, F8, F9
// and Ctrl+S press the toolbar's keys (taken before any main-window
// shortcut), Ctrl+F is swallowed, Enter and Esc move the focus (not while a
// list's drop-down is open). True when the event was taken.
bool TeclaListado(QObject* o, QEvent* e, const std::function<void(const QString& clave)>& boton);
