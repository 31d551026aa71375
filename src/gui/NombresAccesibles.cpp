#include "gui/NombresAccesibles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace {

// Marks a name given here, so that it may follow its label later while a
// name the window gave itself is never touched.
constexpr char kDeducido[] = "nombreAccesibleDeducido";

// The caption as spoken: without its shortcut's '&' ("&&" is one '&') and
// without the closing colon.
QString Hablado(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('&')) {
            if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('&')) r += texto[++i];
            continue;
        }
        r += texto[i];
    }
    r = r.simplified();
    while (r.endsWith(QLatin1Char(':'))) r.chop(1);
    return r.trimmed();
}

bool TieneLetras(const QString& t) {
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A label that separates two boxes ("/", "-") rather than naming one.
bool EsSeparador(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && !l->text().trimmed().isEmpty() && !TieneLetras(l->text());
}

QString TextoEtiqueta(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) return {};
    const QString t = Hablado(l->text());
    return TieneLetras(t) ? t : QString();
}

// A caption before a box: a label, or the option or check box whose value
// the box holds ("Aumenta un Porcentaje:" [box]).
QString TextoRotulo(const QWidget* w) {
    if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) return Hablado(static_cast<const QAbstractButton*>(w)->text());
    return TextoEtiqueta(w);
}

// A part of another control (a list's box, a spin box's box, a view's
// editors and bars, a tab bar's arrows) is spoken with it.
bool EsParte(const QWidget* w, const QWidget* ventana) {
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p)) return true;
        if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) return true;
    }
    return false;
}

// A control whose name a label (or, for a bar button, its action) gives:
// the boxes, lists and grids, and a button without a caption of its own.
bool NecesitaNombre(const QWidget* w) {
    // "..." is no caption: such a button speaks its tip.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return !TieneLetras(Hablado(b->text()));
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Where the widget stands in a layout under 'zona': that layout and its index.
QLayout* Buscar(QLayout* zona, const QWidget* w, int& indice) {
    if (!zona) return nullptr;
    for (int i = 0; i < zona->count(); ++i) {
        QLayoutItem* it = zona->itemAt(i);
        if (it->widget() == w) {
            indice = i;
            return zona;
        }
        if (QLayout* dentro = it->layout())
            if (QLayout* l = Buscar(dentro, w, indice)) return l;
    }
    return nullptr;
}

// The layout that holds 'hijo' among the items of 'zona'.
QLayout* Contenedor(QLayout* zona, const QLayout* hijo, int& indice) {
    if (!zona) return nullptr;
    for (int i = 0; i < zona->count(); ++i) {
        QLayout* l = zona->itemAt(i)->layout();
        if (!l) continue;
        if (l == hijo) {
            indice = i;
            return zona;
        }
        if (QLayout* r = Contenedor(l, hijo, indice)) return r;
    }
    return nullptr;
}

// The caption just before the item: on its left in a grid's row (or over it
// in its column), the item before it in a box or a form.
QString EtiquetaAntes(QLayout* lay, int indice, QLayout* raiz) {
    if (auto* f = qobject_cast<QFormLayout*>(lay)) {
        int fila = -1;
        QFormLayout::ItemRole papel{};
        f->getItemPosition(indice, &fila, &papel);
        if (papel == QFormLayout::FieldRole)
            if (QLayoutItem* e = f->itemAt(fila, QFormLayout::LabelRole); e && e->widget()) return TextoEtiqueta(e->widget());
        return {};
    }
    if (auto* g = qobject_cast<QGridLayout*>(lay)) {
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        g->getItemPosition(indice, &fila, &columna, &filas, &columnas);
        // A grid's row is one field: the nearest caption on the left, past
        // the row's other boxes.
        for (int c = columna - 1; c >= 0; --c) {
            QLayoutItem* it = g->itemAtPosition(fila, c);
            if (!it || !it->widget()) continue;
            if (const QString t = TextoRotulo(it->widget()); !t.isEmpty()) return t;
        }
        if (fila > 0)
            if (QLayoutItem* it = g->itemAtPosition(fila - 1, columna); it && it->widget()) return TextoEtiqueta(it->widget());
        return {};
    }
    for (int i = indice - 1; i >= 0; --i) {
        QLayoutItem* it = lay->itemAt(i);
        if (it->spacerItem() || (it->widget() && EsSeparador(it->widget()))) continue;
        if (it->widget()) return TextoRotulo(it->widget());
        return {};
    }
    // First of a nested layout: the caption before that layout.
    int fuera = -1;
    if (QLayout* padre = Contenedor(raiz, lay, fuera)) return EtiquetaAntes(padre, fuera, raiz);
    return {};
}

// The caption just after the item: on its right in a grid's row, the next
// item of a box (a check box's caption, a figure written before its caption).
QString EtiquetaDespues(QLayout* lay, int indice) {
    if (auto* g = qobject_cast<QGridLayout*>(lay)) {
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        g->getItemPosition(indice, &fila, &columna, &filas, &columnas);
        for (int c = columna + columnas; c < g->columnCount(); ++c) {
            QLayoutItem* it = g->itemAtPosition(fila, c);
            if (!it) continue;
            if (it->widget()) return TextoEtiqueta(it->widget());
            break;
        }
        return {};
    }
    if (qobject_cast<QFormLayout*>(lay)) return {};
    for (int i = indice + 1; i < lay->count(); ++i) {
        QLayoutItem* it = lay->itemAt(i);
        if (it->spacerItem()) continue;
        if (it->widget()) return TextoEtiqueta(it->widget());
        return {};
    }
    return {};
}

QString EtiquetaEnDisposicion(const QWidget* w, bool antes) {
    QWidget* padre = w->parentWidget();
    if (!padre || !padre->layout()) return {};
    int indice = -1;
    QLayout* lay = Buscar(padre->layout(), w, indice);
    if (!lay) return {};
    return antes ? EtiquetaAntes(lay, indice, padre->layout()) : EtiquetaDespues(lay, indice);
}

// Where a list or grid without a caption stands: its tab's title, else its window's.
QString NombreDeLugar(const QWidget* w) {
    for (const QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
        const auto* pila = qobject_cast<const QStackedWidget*>(p->parentWidget());
        if (const auto* pestanas = pila ? qobject_cast<const QTabWidget*>(pila->parentWidget()) : nullptr)
            if (const QString t = Hablado(pestanas->tabText(pestanas->indexOf(const_cast<QWidget*>(p)))); !t.isEmpty()) return t;
    }
    return Hablado(w->window()->windowTitle());
}

// Without a layout: the nearest caption of the same parent on the control's
// left on its line, else just above it.
QString EtiquetaCercana(const QWidget* w) {
    QWidget* padre = w->parentWidget();
    if (!padre) return {};
    const QRect r = w->geometry();
    const QLabel* izquierda = nullptr;
    const QLabel* encima = nullptr;
    int dIzquierda = 0, dEncima = 0;
    for (QObject* o : padre->children()) {
        auto* l = qobject_cast<QLabel*>(o);
        if (!l || TextoEtiqueta(l).isEmpty()) continue;
        const QRect e = l->geometry();
        if (e.right() <= r.left() + 2 && e.top() <= r.center().y() && e.bottom() >= r.center().y()) {
            const int d = r.left() - e.right();
            if (!izquierda || d < dIzquierda) izquierda = l, dIzquierda = d;
        } else if (e.bottom() <= r.top() + 2 && std::abs(e.left() - r.left()) <= 12 && r.top() - e.bottom() < e.height() + 8) {
            // A caption over its box starts where the box starts, just above it.
            const int d = r.top() - e.bottom();
            if (!encima || d < dEncima) encima = l, dEncima = d;
        }
    }
    if (izquierda) return TextoEtiqueta(izquierda);
    return encima ? TextoEtiqueta(encima) : QString();
}

QString NombreDeBoton(const QAbstractButton* b) {
    if (const auto* t = qobject_cast<const QToolButton*>(b); t && t->defaultAction()) {
        const QAction* a = t->defaultAction();
        if (const QString s = Hablado(a->text()); !s.isEmpty()) return s;
        if (const QString s = Hablado(a->toolTip()); !s.isEmpty()) return s;
    }
    return Hablado(b->toolTip());
}

}  // namespace

void NombrarControles(QWidget* ventana) {
    if (!ventana) return;
    QHash<const QWidget*, QString> porCompania;
    for (const QLabel* l : ventana->findChildren<QLabel*>())
        if (l->buddy()) porCompania.insert(l->buddy(), TextoEtiqueta(l));
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!NecesitaNombre(w) || EsParte(w, ventana)) continue;
        const bool propio = !w->accessibleName().isEmpty() && !w->property(kDeducido).toBool();
        if (propio) continue;
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const bool enBarra = b && qobject_cast<QToolBar*>(w->parentWidget());
        QString nombre;
        if (enBarra) {
            // A bar's buttons speak their action; its arrow to the buttons that do not fit, what it opens.
            nombre = w->objectName() == QLatin1String("qt_toolbar_ext_button") ? QStringLiteral("Más botones") : NombreDeBoton(b);
        } else {
            // A box its caption: its buddy's, the one before it (after it for
            // a check box without a caption of its own), the nearest one.
            // A button without a caption: a check box's caption follows it,
            // another button speaks its tip.
            const bool marca = qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
            nombre = porCompania.value(w);
            if (nombre.isEmpty() && (!b || marca)) nombre = EtiquetaEnDisposicion(w, !b);
            if (nombre.isEmpty() && !b) nombre = EtiquetaCercana(w);
            if (nombre.isEmpty() && (!b || marca)) nombre = EtiquetaEnDisposicion(w, !!b);
            if (nombre.isEmpty() && b) nombre = NombreDeBoton(b);
        }
        if (nombre.isEmpty()) nombre = Hablado(w->toolTip());
        if (nombre.isEmpty())
            if (const auto* e = qobject_cast<const QLineEdit*>(w)) nombre = Hablado(e->placeholderText());
        if (nombre.isEmpty() && qobject_cast<const QAbstractItemView*>(w)) nombre = NombreDeLugar(w);
        if (nombre.isEmpty()) continue;
        w->setAccessibleName(nombre);
        w->setProperty(kDeducido, true);
    }
}

namespace {

// Names a window's controls as it shows: a window of its own, or the
// window inside a work-area frame; and a tab's page as it comes to the
// front, its captions laid out only then.
class NombresAlMostrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()) || qobject_cast<QStackedWidget*>(w->parentWidget())) {
                NombrarControles(w);
                // A page may make its controls in its own show, after this.
                QTimer::singleShot(0, w, [w] { NombrarControles(w); });
            }
        }
        return false;
    }
};

}  // namespace

void InstalarNombresAccesibles() {
    static QPointer<NombresAlMostrar> filtro;
    if (filtro || !qApp) return;
    filtro = new NombresAlMostrar(qApp);
    qApp->installEventFilter(filtro);
}
