#pragma once
// Helpers every window shares: the status-bar hint, toolbar groups, centring,
// key filters of number boxes, Enter and Esc between fields, selection on
// focus, mandatory fields, date boxes and report-list sorting.

#include "core/modPantalla.h"

#include <QObject>
#include <QString>
#include <QTreeWidgetItem>
#include <QDate>
#include <functional>
#include <optional>

class QKeySequence;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QScrollBar;
class QToolBar;
class QTreeWidget;
class QWidget;

// The engines' screen messages (status text, caption, please-wait window) go
// to the windows from now on.
void InstalarPantallaVentanas();

// 1-based position of the toolbar item whose horizontal extent holds x
// (left < x <= left + width), 0 when none.
int BotonBajoRaton(const QToolBar* barra, double x);
// Centres a window on the screen.
void CentrarEnPantalla(QWidget* ventana);

// Centres a child window in the main window's work area (a dialog over the
// main window), sized as AjustarAlArea sizes it.
void CentrarFormulario(QWidget* formulario, bool centrar = true);
// The width a window needs to show its caption whole in its title bar: the
// caption in bold (in the window's font or the desktop's title font, the
// wider), the window's icon and that many title-bar buttons; at most the
// width of its screen.
int AnchoParaTitulo(const QWidget* ventana, int botones);
// A top-level window centred on another (its owner), inside the screen.
void CentrarSobre(QWidget* ventana, const QWidget* propietario);
// A child window of the work area kept within the area, but never smaller
// than its controls need (a window whose content scrolls needs little).
void AjustarAlArea(QMdiSubWindow* sub);

// Key filters of number boxes: the character to accept, 0 to drop the key.
// caja is the box being typed in (the focused control when none is given);
// texto, the text the character goes into.
int FiltrarTeclaDecimal(int KeyAscii, bool permitirNegativo, const QWidget* caja = nullptr);
int FiltrarTeclaDecimal(int KeyAscii, bool permitirNegativo, const QString& texto);
int FiltrarTeclaEntera(int KeyAscii);
// Installs the filters on a box (the key-press handler of number boxes). Text
// that comes in otherwise (pasted, dropped, inserted) goes through the same
// filter character by character, control characters dropped. The box's max
// length, if any, is kept by the filter from then on, so that a paste is
// filtered before it is cut to the room left.
void FiltroDecimal(QLineEdit* caja, bool permitirNegativo = true);
void FiltroEntero(QLineEdit* caja);
// A filtered box takes a paste (drop, insert) only whole: one with any
// character its filter drops is refused, the box left as it was.
void RechazarPegadoNoValido(QLineEdit* caja);
// A decimal box that takes its minus sign once and only in front, typed or pasted.
void UnSoloSigno(QLineEdit* caja);
// At most longitud characters come in by typing or pasting (after the box's
// filter; a longer paste is cut to the room left); a text set by the program
// is kept whole.
void LimitarLongitud(QLineEdit* caja, int longitud);
// A box bound to a text field of that size: no more than the field holds
// comes in, typed or pasted, counted in characters as the field counts them
// (a paste is cut between two characters).
void LimitarAlCampo(QLineEdit* caja, int tamano);
// The up-down arrows beside a number box: each click steps the box's number
// by 1 within minimo..maximo, from whatever the box holds (typed or set by
// the program); an empty or non-number box steps from minimo.
QScrollBar* CrearUpDown(QLineEdit* caja, int minimo, int maximo, QWidget* padre, const QString& nombre);

// Enter (13) moves the focus to the next control, Esc (27) to the previous.
void TeclaIntroEscape(int KeyAscii);
// The focused box selects its whole text (a combo box only moves its caret).
void SeleccionarTexto();

// Toolbar groups: modo 1 "añadir", "ayuda", "salir"; modo 2 "guardar", "cancelar".
// Buttons are the toolbar's actions whose objectName is the key.
void HabilitarBotones(QToolBar* barra, int modo, bool habilitado);

// True (after telling the user and focusing the field) when the field is empty.
bool CampoObligatorio(QWidget* campo, const QLabel* etiqueta, const QString& titulo);

// Completes and checks a date box when it is left.
void ValidarFecha(QLineEdit* caja);
// Makes a box the program's date box: room for "dd-mm-yyyy" and no more
// characters, completed and checked by ValidarFecha when it is left.
void CajaFecha(QLineEdit* caja);
// The date of a box a command cannot do without: read as the box reads it
// when left; an empty box or a text that is no date says "Fecha incorrecta.",
// takes the focus back and gives nothing.
std::optional<QDate> FechaDeCaja(QLineEdit* caja);
// The date text a date box ends with, or an empty text when it is no date
// ("1" the 1st of this month, "1-2" the 1st of February of this year, six or
// eight digits day, month and year).
QString CompletarFecha(const QString& texto);

// Report lists: the first click on a column sorts it ascending, each further
// click reverses it, a click on another column starts again ascending.
void OrdenarColumna(QTreeWidget* lista, int columna);
// The sort mark of every list, whatever the desktop's style: on the sort
// column an arrow pointing up when ascending, down when descending.
QIcon FlechaOrden(Qt::SortOrder orden);
// Shows a report list as sorted by columna: the mark on that header alone,
// and the state its next click reads.
void MarcarOrden(QTreeWidget* lista, int columna, Qt::SortOrder orden);

// An item of a report list: sorts by the text of the sort column, compared
// as the engine compares texts.
class ElementoLista : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& otro) const override;
};

// The displayed text of a box or label, and its index in the window's array
// of record fields (the suffix of "bdCampo_3"; -1 when it has none).
QString TextoControl(const QWidget* control);
void EstablecerTextoControl(QWidget* control, const QString& texto);
int IndiceControl(const QWidget* control);
// The window a control belongs to: the child window of the work area, or the
// dialog or top-level window that holds it.
QWidget* FormularioDe(const QWidget* control);

// Runs a leave-field check when the user leaves the control, not when its
// window merely loses activation to a message box or another window.
void AlSalirDelCampo(QWidget* control, std::function<void()> comprobacion);

// The control of a window that answers an access key (Alt and the letter
// marked with "&" in a button's caption, a label with a buddy, a group box's
// title or a tab): the first one shown and enabled, or nullptr when none.
QWidget* ControlDeTeclaAcceso(const QWidget* ventana, const QKeySequence& tecla);

// The widget w named nombre (its objectName), for building a window's controls in one expression.
template <class T>
T* Nombrado(T* w, const QString& nombre) {
    w->setObjectName(nombre);
    return w;
}
