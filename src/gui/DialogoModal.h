#pragma once
// The frame of every modal dialog of the program: prompts, choosers, option,
// print and composition dialogs. A dialog derives from it, builds its
// controls in its constructor and fills in the hooks it needs:
//
//   Form_Load      each new showing (not a restore from minimised), centred
//                  over the main window, under the common error trap; a
//                  failure is reported once and, when the dialog was made
//                  with SiFallaLaCarga::Cerrar, closes it unanswered. The
//                  pointer is the normal one afterwards, whatever the opener
//                  left.
//   Form_Activate  once per showing, as soon as the dialog's own event loop
//                  runs (its messages and focus then land on a window that
//                  is on screen); trapped as the load is.
//   Form_Unload    every close, whichever way, before the dialog hides.
//
// On every close the window it was opened from is activated again, with the
// focus on the control that had it, so the keyboard goes on there.
//
// Eleccion is true only after a close by accept(); the members named with
// Resultados are emptied on every other close. The opener reads both through
// AperturaModal (by the registry's name) or directly. A dialog kept for the
// whole run also derives from UnaInstancia.

#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QHBoxLayout;
class QPushButton;

class DialogoModal : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Eleccion READ LeerEleccion)

public:
    enum class SiFallaLaCarga { Seguir, Cerrar };
    explicit DialogoModal(QWidget* parent = nullptr, SiFallaLaCarga siFalla = SiFallaLaCarga::Seguir);

    bool Eleccion = false;   // the user's choice: the dialog closed by accept()
    bool Activada = false;   // the activation of the current showing has run
    bool LeerEleccion() const { return Eleccion; }
    bool Cargado() const { return cargado_; }  // the last load ran without error

    // Registers a dialog made new for every opening.
    template <class T>
    static void RegistrarNuevo(const QString& nombre) {
        RegistrarVentana(nombre, [](QWidget* padre) -> QWidget* { return new T(padre); });
    }

    void done(int r) override;

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}

    // The members the opener reads back.
    void Resultados(std::initializer_list<QString*> resultados) { resultados_.assign(resultados); }

    // A control of the dialog with its given name: new T(args..., this).
    template <class T, class... Argumentos>
    T* Control(const QString& nombre, Argumentos&&... argumentos) {
        auto* c = new T(std::forward<Argumentos>(argumentos)..., this);
        c->setObjectName(nombre);
        return c;
    }
    // A push button of the dialog with its given name, caption and tip.
    QPushButton* Boton(const QString& nombre, const QString& texto, const QString& consejo = QString());
    // The row of buttons under the controls: centred, or at the right;
    // separacion is the gap between them (-1 the layout's own).
    static QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones, bool centrada = true, int separacion = -1);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Activar(int vez);
    void DevolverFoco();

    SiFallaLaCarga siFalla_;
    std::vector<QString*> resultados_;
    bool cargado_ = false;
    int vez_ = 0;  // counts the showings, so a late activation of an older one does nothing
    QPointer<QWidget> focoPrevio_;  // the opener's control that had the focus as this showing began
};

// A dialog with one instance for the run, owned by the main window: T
// derives from DialogoModal and from UnaInstancia<T>.
template <class T>
class UnaInstancia {
public:
    static T* Compartida() {
        return InstanciaCompartida<T>([] { return new T(gFormPrincipal); });
    }
    // Registers that instance under the registry's name.
    static void RegistrarCompartida(const QString& nombre) {
        RegistrarVentana(nombre, [](QWidget*) -> QWidget* { return Compartida(); });
    }
};

// The opener's side of a modal window of the registry: made for this opening
// (or its shared instance taken), prepared through its properties, run, read,
// and deleted at the end of the scope unless it is the shared one. Only the
// properties the window declares are set and read (PropiedadDeclarada): a
// window given any other is not run, and any other read gives nothing; both
// are reported as errors.
class AperturaModal {
public:
    AperturaModal(const QString& nombre, QWidget* padre);
    // Takes over a window the registry made: one that is no dialog is
    // deleted at once, unless it is a shared instance.
    explicit AperturaModal(QWidget* ventana);
    ~AperturaModal();
    AperturaModal(const AperturaModal&) = delete;
    AperturaModal& operator=(const AperturaModal&) = delete;

    // False when this version has no modal window of that name.
    explicit operator bool() const { return !dialogo_.isNull(); }
    QDialog* operator->() const { return dialogo_.data(); }
    QDialog* Dialogo() const { return dialogo_.data(); }

    int Ejecutar();
    bool Elegido() const;
    QString Resultado(const char* nombre) const;

private:
    class Vigilancia;

    QPointer<QDialog> dialogo_;
    std::unique_ptr<Vigilancia> vigilancia_;  // the names set while it is prepared
};
