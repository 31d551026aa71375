/*
 * Keyboard, focus and mouse behaviour is attached to widgets through event filters, each a child
 * of the widget it serves, with one shared style for masked boxes. Enter and Esc have two routes:
 * FiltroTeclas sits on a form and its controls and calls TeclaIntroEscape itself, while Vista
 * filters the whole application, narrows the keys to one window and passes them to that window's
 * handler. A filter that answers true stops the event there, so the control never receives it.
 */
#include "gui/modDialogos.h"

#include "core/modMensajes.h"
#include "gui/modAyuda.h"
#include "gui/modRutinasVentanas.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

class EstiloAsterisco : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* w, QStyleHintReturn* r) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;  // no typed character is ever shown
        return QProxyStyle::styleHint(hint, opcion, w, r);
    }
};

class FiltroTeclas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl and Alt combinations go on to the control; Shift does not count, so Shift+Enter is
        // handled like Enter.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!intro && k->key() != Qt::Key_Escape) return false;
        // One keystroke can arrive as ShortcutOverride and then as KeyPress. Both are swallowed,
        // but acting on the first as well would move the focus twice.
        if (e->type() == QEvent::KeyPress) TeclaIntroEscape(intro ? 13 : 27);
        e->accept();
        return true;
    }
};

class FiltroEntrada : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // After the focus change is over, or a mouse click would undo the selection.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, o, [caja = static_cast<QLineEdit*>(o)] {
                // The focus may have moved on before this queued call runs; a box that has lost it
                // keeps its selection as it was.
                if (caja->hasFocus()) caja->selectAll();
            });
        return false;
    }
};

// Watches the application's keys; owned by the window it serves.
class Vista : public QObject {
public:
    Vista(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador, std::function<bool(const QKeyEvent*)> reclama)
        : QObject(formulario), formulario_(formulario), manejador_(std::move(manejador)), reclama_(std::move(reclama)) {
        // An application filter is called for every receiver, before the receiver's own filters,
        // so controls created later are covered too; the price is that eventFilter must discard
        // other windows' events itself.
        qApp->installEventFilter(this);
    }
    ~Vista() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        const bool tecla = e->type() == QEvent::KeyPress;
        const bool atajo = e->type() == QEvent::ShortcutOverride && reclama_;
        const bool suelta = e->type() == QEvent::KeyRelease;
        if ((!tecla && !atajo && !suelta) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        // Keys of another window (a dialog opened from this one) are not ours.
        if (!DeLaVentana(w)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (suelta) {
            // Once the key is up its entries must go: a later event may be built at the same
            // address and would be mistaken for the old one.
            Olvidar(k->key());
            return false;
        }
        if (atajo) {
            // The window's own shortcut comes to it as a key, before any menu shortcut.
            if (!reclama_(k)) return false;
            k->accept();
            return true;
        }
        // A key the control left unused travels up through its parents: the
        // window saw it at the control, and by now the focus may stand in
        // another box (a look-up's Tab) that must not take it a second time.
        if (Subiendo(k, w)) return false;
        Recordar(k, w);
        return manejador_(k);
    }

private:
    // A key press already shown to the window. The event serves only as an address to compare and
    // is not dereferenced, as it may be gone by then; the receiver turns null if its widget is
    // destroyed.
    struct Pulsada {
        const QKeyEvent* evento;
        QPointer<QWidget> receptor;
        int tecla;
    };

    // isAncestorOf holds only within one window, so a dialog opened from formulario_ is left out
    // even when it is its child.
    bool DeLaVentana(const QWidget* w) const {
        if (w == formulario_ || formulario_->isAncestorOf(w)) return true;
        // With no control that takes the focus, the focus stays on the
        // window's frame in the work area.
        const auto* marco = qobject_cast<const QMdiSubWindow*>(w);
        return marco && marco->widget() == formulario_;
    }
    // For a key typed in a box inside a frame, the box is recorded first; when the same event then
    // reaches the frame, an ancestor of that box, this answers true and the handler is skipped.
    // The widget holding the focus is exempt, since a key arriving there is taken as new.
    bool Subiendo(const QKeyEvent* k, const QWidget* w) const {
        if (w == QApplication::focusWidget()) return false;
        for (const Pulsada& v : vistas_)
            if (v.evento == k && v.receptor && v.receptor != w && w->isAncestorOf(v.receptor)) return true;
        return false;
    }
    // Entries stand in order of arrival, so the first is the oldest. The limit also bounds those
    // whose release went to another window and never reached Olvidar.
    void Recordar(const QKeyEvent* k, QWidget* w) {
        // Keys pressed inside a key's own handling stack up; a few are enough.
        if (vistas_.size() >= 8) vistas_.erase(vistas_.begin());
        vistas_.push_back({k, w, k->key()});
    }
    void Olvidar(int tecla) {
        std::erase_if(vistas_, [tecla](const Pulsada& v) { return v.tecla == tecla || !v.receptor; });
    }

    QWidget* formulario_;
    std::function<bool(QKeyEvent*)> manejador_;
    std::function<bool(const QKeyEvent*)> reclama_;
    std::vector<Pulsada> vistas_;
};

class FiltroRaton : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) LimpiarMensajeEstado();
        return false;
    }
};

}  // namespace

void CajaContrasena(QLineEdit* caja) {
    // setStyle does not take ownership, so one style serves every masked box and belongs to the
    // application; the QPointer notices if it has been destroyed, and it is then made again.
    static QPointer<EstiloAsterisco> estilo;
    if (!estilo) {
        estilo = new EstiloAsterisco;
        estilo->setParent(qApp);
    }
    caja->setStyle(estilo);
    caja->setEchoMode(QLineEdit::Password);
}

// Call it once the controls exist: the filter goes on the children found now, and one added later
// would not have it.
void TeclasIntroEscape(QWidget* formulario) {
    auto* filtro = new FiltroTeclas(formulario);
    formulario->installEventFilter(filtro);
    for (QWidget* w : formulario->findChildren<QWidget*>()) w->installEventFilter(filtro);
}

void SeleccionarAlEntrar(QLineEdit* caja) { caja->installEventFilter(new FiltroEntrada(caja)); }

void LimpiarEstadoAlPasar(QWidget* control) {
    // Without tracking, Qt sends mouse moves only while a button is held down.
    control->setMouseTracking(true);
    control->installEventFilter(new FiltroRaton(control));
}

void VistaPreviaTeclado(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador,
                        std::function<bool(const QKeyEvent*)> reclama) {
    new Vista(formulario, std::move(manejador), std::move(reclama));
}

void VistaPreviaTecladoProtegida(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador,
                                 std::function<bool(const QKeyEvent*)> reclama) {
    VistaPreviaTeclado(
        formulario,
        [manejador = std::move(manejador)](QKeyEvent* k) {
            // Starts as true because a handler that throws never assigns it, and the key then
            // counts as taken.
            bool tomada = true;
            Proteger([&] { tomada = manejador(k); });
            return tomada;
        },
        std::move(reclama));
}

bool TeclaDeRejilla(QKeyEvent* tecla, const QWidget* editor, const QWidget* rejilla) {
    const int k = tecla->key();
    // Keypad keys carry their own modifier, which would make the exact comparison for F1 fail.
    const Qt::KeyboardModifiers m = tecla->modifiers() & ~Qt::KeypadModifier;
    if (m & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (k == Qt::Key_F1 && m == Qt::NoModifier) {
        AyudaDeVentana(VentanaDeAyuda(rejilla));
        return true;
    }
    const QWidget* foco = QApplication::focusWidget();
    // With the focus on the grid itself Enter is left to the grid, while Esc below still leaves
    // it; in the cell editor both are left alone.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco != editor && foco != rejilla) return IntroEscape(tecla);
    if (k == Qt::Key_Escape && foco != editor) return IntroEscape(tecla);
    return false;
}

bool IntroEscape(QKeyEvent* tecla) {
    const int k = tecla->key();
    const bool intro = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (!intro && k != Qt::Key_Escape) return false;
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (intro) {
        // The click replaces the focus move: TeclaIntroEscape is not called for a button, and the
        // key counts as taken.
        if (auto* boton = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            boton->click();
            return true;
        }
    }
    TeclaIntroEscape(intro ? 13 : 27);
    return true;
}
