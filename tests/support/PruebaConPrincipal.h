#pragma once
// Window tests that run inside the real main window, offscreen,
// with the scripted platform: each case on a fresh company.

#include "shell/frmBrevantilo.h"
#include "support/Entorno.h"

#include <QObject>
#include <Qt>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class DialogoComposicion;
class DialogoModal;
class QAction;
class QDialog;
class QLineEdit;
class QTableWidget;
class QToolBar;
class QWidget;

namespace pruebas {
// Runs f on the modal dialog being shown, then closes whatever modal is left,
// so that a dialog that did not open never blocks the test.
void AlAbrirModal(std::function<void(QWidget*)> f);
// In place of the look-up window "frmBuscar" until RegistrarVentanas runs
// again: a dialog that checks it was opened on the articles with multiple
// selection and answers those codes ticked, the first as its choice.
void ArticulosMarcados(const QStringList& codigos);
// In place of a registered modal window until RegistrarVentanas runs again:
// a dialog that answers from within its own showing (responder sets what it
// hands back) and is accepted, leaving the windows under it alone.
void Sustituto(const QString& nombre, std::function<void(QDialog*)> responder);
// The focused control, once a modal window closing has given the focus back.
QWidget* Foco();
// Typed as the user types: each key to the control focused by then.
void TeclearTrasModal(const QString& texto);
// A key on the control focused by then, and the events it raises.
void Pulsar(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
// In place of the series-and-number prompt "frmPreguntaSerieNumero" until
// RegistrarVentanas runs again: a dialog that answers (serie, numero).
void SerieNumeroQueResponde(const QString& serie, const QString& numero);
}  // namespace pruebas

class PruebaConPrincipal : public QObject {
protected:
    // Company 1 made anew, the platform scripted, the main window shown.
    void AbrirPrincipal();
    // Closes every child window, checks that each message was answered and
    // nothing more, and drops the main window and the company.
    void CerrarPrincipal();
    // Triggers the main window's menu item or toolbar button of that name and
    // answers the window it made active; nullptr when there is none.
    QWidget* AbrirDesde(const QString& item);
    // Makes the window registered under that name as a menu command does,
    // with the document kind it is to edit when one is given, shows it in the
    // main window's work area and answers it once its load and activation
    // have run; nullptr when no window has that name or its load closed it.
    QWidget* AbrirRegistrada(const QString& nombre, const QString& tipoDocumento = QString());
    // How a registered window's opener shows it.
    enum class Apertura { Dialogo, Propia, Hija };
    struct VentanaAbierta {
        QWidget* ventana = nullptr;  // nullptr when it did not open
        Apertura como = Apertura::Hija;
        QString porque;  // why it did not
    };
    // Makes the window registered under that name (parented to the main
    // window) and shows it as its opener does: a dialog over the main window
    // until its activation has run, the SMS sender (for a user with the
    // gateway's account) as a window of its own, any other in the work area.
    VentanaAbierta AbrirComoSuAbridor(const QString& nombre);
    // For the cases run on every registered window: one row each, named
    // after it, in the column "nombre"; the main window with the agenda file
    // the agenda window reads; the window a case opened, closed and gone.
    static void FilasDeVentanasRegistradas();
    void AbrirPrincipalConAgenda();
    void CerrarVentanaYPrincipal(QWidget* ventana);

    // The user's keys and typing, each followed by the events it raises: a
    // key on the focused control; a box focused, its text selected and
    // replaced by typing. Vaciar runs the pending events and deletions.
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier);
    static void Escribir(QWidget* caja, const QString& texto);
    // The way a key pressed again and again takes from the focused control:
    // each step "control" or "control=text", the control (by its name) the
    // key reached and the text then typed there; at the end each control of
    // the window holds the text typed in it last.
    static void RecorrerFoco(const QWidget* ventana, int tecla, const QStringList& camino);
    static void Vaciar();
    // Types into a box as Escribir does, then moves the focus to another box,
    // so that the first one's leave rule runs.
    static void EscribirYPasar(QWidget* caja, const QString& texto, QWidget* otra);
    // Each key to the control focused by then, with the events it raises.
    static void TeclearAlFoco(const QString& texto);
    // A grid's cell made current and typed over, then Enter.
    static void EscribirEnCelda(QTableWidget* rejilla, int fila, int columna, const QString& texto);
    // A modeless dialog shown: true once its activation has run, false when
    // it closed instead.
    static bool MostrarDialogo(DialogoModal* w);
    // AbrirPrincipal with the options named empty, so that what a case sets
    // holds for that case only.
    void AbrirSinOpciones(std::initializer_list<const char*> claves);
    // CerrarPrincipal once the edits each record window left unsaved are
    // dropped, so that closing asks nothing.
    void CerrarSinEdiciones();
    // A toolbar's button by its key.
    static QAction* BotonDe(const QToolBar* barra, const QString& clave);
    // The main window's status-bar hint.
    QString Panel() const;
    // The pointer moved over a toolbar's item (1-based, separators counted):
    // what the main window's status panel then shows.
    QString PistaSobre(QToolBar* barra, int posicion) const;
    // A composition window's look-up hints follow the current column: the
    // reference's on Referencia, the tariff's on Precio, none elsewhere.
    void ComprobarPistasComposicion(DialogoComposicion* c) const;
    // Runs abrir, which shows a composition window modally, and f on that
    // window once its load and activation have run and its grid has the
    // focus; a check that failed in f answers its closing question No.
    // Whatever f leaves open is closed.
    void EnComposicion(const std::function<void()>& abrir, const std::function<void(DialogoComposicion*)>& f);

    std::unique_ptr<pruebas::Entorno> e;
    std::unique_ptr<frmBrevantilo> principal;
};
