#pragma once
// The widget part of a window opening's raw pass. A raw SQLite read alone
// cannot be met by any window, since Qt must build and show the widgets, so
// the raw pass also builds and shows offscreen a plain form with the same
// widget census as the real window's first screen: the widgets it shows,
// counted by their nearest standard Qt class, with as many cells, list rows
// and combo entries, recorded once, untimed.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace forma_llana {

// The standard classes a plain form makes, composites first: making one
// makes its own parts (a tab widget its bar and pages, a table its header,
// scroll bars and viewport), which the simple ones after it then do not repeat.
struct Clase {
    const char* nombre;
    std::function<QWidget*(QWidget*)> crear;
};
inline const std::vector<Clase>& Clases() {
    static const std::vector<Clase> c = {
        {"QTabWidget", [](QWidget* p) { auto* t = new QTabWidget(p); t->addTab(new QWidget, QStringLiteral("Pestaña")); return t; }},
        {"QTableWidget", [](QWidget* p) { return new QTableWidget(p); }},
        {"QTableView", [](QWidget* p) { return new QTableView(p); }},
        {"QTreeWidget", [](QWidget* p) { auto* t = new QTreeWidget(p); t->setColumnCount(5); return t; }},
        {"QTreeView", [](QWidget* p) { return new QTreeView(p); }},
        {"QListWidget", [](QWidget* p) { return new QListWidget(p); }},
        {"QTextEdit", [](QWidget* p) { return new QTextEdit(p); }},
        {"QPlainTextEdit", [](QWidget* p) { return new QPlainTextEdit(p); }},
        {"QScrollArea", [](QWidget* p) { return new QScrollArea(p); }},
        {"QDateEdit", [](QWidget* p) { return new QDateEdit(p); }},
        {"QSpinBox", [](QWidget* p) { return new QSpinBox(p); }},
        {"QComboBox", [](QWidget* p) { auto* c = new QComboBox(p); c->addItem(QStringLiteral("Uno")); return c; }},
        {"QToolBar", [](QWidget* p) { auto* b = new QToolBar(p); b->addAction(QStringLiteral("Acción")); return b; }},
        {"QStatusBar", [](QWidget* p) { return new QStatusBar(p); }},
        {"QSplitter", [](QWidget* p) { return new QSplitter(p); }},
        {"QGroupBox", [](QWidget* p) { return new QGroupBox(QStringLiteral("Grupo"), p); }},
        {"QStackedWidget", [](QWidget* p) { return new QStackedWidget(p); }},
        {"QTabBar", [](QWidget* p) { auto* t = new QTabBar(p); t->addTab(QStringLiteral("Pestaña")); return t; }},
        {"QHeaderView", [](QWidget* p) { return new QHeaderView(Qt::Horizontal, p); }},
        {"QProgressBar", [](QWidget* p) { return new QProgressBar(p); }},
        {"QLineEdit", [](QWidget* p) { return new QLineEdit(p); }},
        {"QPushButton", [](QWidget* p) { return new QPushButton(QStringLiteral("Botón"), p); }},
        {"QToolButton", [](QWidget* p) { return new QToolButton(p); }},
        {"QCheckBox", [](QWidget* p) { return new QCheckBox(QStringLiteral("Casilla"), p); }},
        {"QRadioButton", [](QWidget* p) { return new QRadioButton(QStringLiteral("Opción"), p); }},
        {"QScrollBar", [](QWidget* p) { return new QScrollBar(Qt::Vertical, p); }},
        {"QLabel", [](QWidget* p) { return new QLabel(QStringLiteral("Rótulo"), p); }},
        {"QFrame", [](QWidget* p) { return new QFrame(p); }},
        {"QMenu", [](QWidget* p) { return new QMenu(p); }},
        {"QWidget", [](QWidget* p) { return new QWidget(p); }},
    };
    return c;
}

// A widget's nearest standard class among those above (a program's own
// class counts as the Qt base it derives from).
inline std::string ClaseEstandar(const QWidget* w) {
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
        for (const Clase& c : Clases())
            if (std::string(m->className()) == c.nombre) return c.nombre;
    return "QWidget";
}

// How many cells of t lie in its viewport: those its paint draws.
inline int CeldasVisibles(const QTableView* t) {
    const QAbstractItemModel* m = t->model();
    if (!m) return 0;
    const QWidget* v = t->viewport();
    int filas = 0, columnas = 0;
    for (int f = 0; f < m->rowCount(); ++f) {
        const int y = t->rowViewportPosition(f);
        if (!t->isRowHidden(f) && y < v->height() && y + t->rowHeight(f) > 0) ++filas;
    }
    for (int k = 0; k < m->columnCount(); ++k) {
        const int x = t->columnViewportPosition(k);
        if (!t->isColumnHidden(k) && x < v->width() && x + t->columnWidth(k) > 0) ++columnas;
    }
    return filas * columnas;
}

// A grid as the window shows it: what is painted is the cells in its
// viewport, so its size and its columns' widths count as much as its shape.
struct Rejilla {
    std::string clase;         // its standard class
    QSize forma;               // columns and rows
    QSize tamano;              // on screen
    std::vector<int> anchos;   // each column's width, 0 when hidden
    int alto = 0;              // its rows' height
    bool cabeceraFilas = true; // the row numbers shown
    std::vector<bool> conTexto;  // which cells show a text, row by row (the rest are painted empty)
    int visibles = 0;            // its cells in the viewport
};

// How many widgets of each class a window shows, and its size (what is
// painted grows with it).
struct Censo {
    std::map<std::string, int> clases;
    QSize tamano;
    std::vector<Rejilla> rejillas;  // each grid, in order
    std::vector<int> listas;      // each list's rows, in order
    std::vector<int> opciones;    // each combo's entries, in order (its width is its longest)
    bool empty() const { return clases.empty(); }
};

// The census of what w shows: every widget under it visible with it (the
// pages of hidden tabs and the hidden boxes do not count), w itself not.
inline Censo Censar(const QWidget* w) {
    Censo c;
    c.tamano = w->size();
    for (const QWidget* h : w->findChildren<QWidget*>()) {
        if (!h->isVisibleTo(w) || h->isWindow()) continue;
        ++c.clases[ClaseEstandar(h)];
        // A grid shows its cells: the plain one gets as many.
        if (auto* t = qobject_cast<const QTableView*>(h); t && t->model()) {
            Rejilla r{ClaseEstandar(t), QSize(t->model()->columnCount(), t->model()->rowCount()), t->size(), {},
                      t->verticalHeader()->defaultSectionSize(), t->verticalHeader()->isVisibleTo(t)};
            for (int k = 0; k < r.forma.width(); ++k) r.anchos.push_back(t->isColumnHidden(k) ? 0 : t->columnWidth(k));
            for (int f = 0; f < r.forma.height(); ++f)
                for (int k = 0; k < r.forma.width(); ++k)
                    r.conTexto.push_back(!t->model()->index(f, k).data().toString().isEmpty());
            r.visibles = CeldasVisibles(t);
            c.rejillas.push_back(std::move(r));
        }
        // So does a list its rows, and a combo measures every entry.
        if (auto* l = qobject_cast<const QListView*>(h); l && l->model()) c.listas.push_back(l->model()->rowCount());
        if (auto* o = qobject_cast<const QComboBox*>(h)) c.opciones.push_back(o->count());
    }
    return c;
}

// A plain form with census c: the composites first, then as many of each
// class as are still missing, counting the parts the composites made, all
// laid out in one grid, at the window's size. Each grid takes a row of its
// own at the real one's size and column widths, so that it paints as many
// cells as the window does.
class Forma : public QWidget {
public:
    explicit Forma(const Censo& c) {
        auto* rejilla = new QGridLayout(this);
        int colocados = 0;
        std::map<std::string, std::size_t> rejillasDe;  // the census's grids of each class taken so far
        const auto colocar = [&](QWidget* h) {
            if (qobject_cast<QTableView*>(h)) {
                colocados = (colocados + 11) / 12 * 12;
                rejilla->addWidget(h, colocados / 12, 0, 1, 12);
                colocados += 12;
            } else {
                rejilla->addWidget(h, colocados / 12, colocados % 12);
                ++colocados;
            }
            if (auto* e = qobject_cast<QLineEdit*>(h)) cajas.push_back(e);
            if (auto* e = qobject_cast<QLabel*>(h)) rotulos.push_back(e);
            if (auto* l = qobject_cast<QListWidget*>(h))
                listas.push_back({l, listas.size() < c.listas.size() ? c.listas[listas.size()] : 0});
            if (auto* o = qobject_cast<QComboBox*>(h))
                opciones.push_back({o, opciones.size() < c.opciones.size() ? c.opciones[opciones.size()] : 1});
            if (auto* t = qobject_cast<QTableView*>(h)) {
                // The grids of each class in the census's order, each with its shape.
                const std::string clase = ClaseEstandar(t);
                const Rejilla* real = nullptr;
                for (std::size_t i = 0, n = 0; i < c.rejillas.size() && !real; ++i)
                    if (c.rejillas[i].clase == clase && n++ == rejillasDe[clase]) real = &c.rejillas[i];
                ++rejillasDe[clase];
                const QSize forma = real ? real->forma : QSize(5, 2);
                auto* modelo = new QStandardItemModel(forma.height(), forma.width(), t);
                if (auto* tw = qobject_cast<QTableWidget*>(t)) {
                    delete modelo;
                    tw->setColumnCount(forma.width());
                    tw->setRowCount(forma.height());
                    modelo = nullptr;
                } else {
                    t->setModel(modelo);
                }
                if (real) {
                    t->setFixedSize(real->tamano);
                    t->verticalHeader()->setDefaultSectionSize(real->alto);
                    t->verticalHeader()->setVisible(real->cabeceraFilas);
                    for (int k = 0; k < forma.width(); ++k) {
                        const int ancho = real->anchos[static_cast<std::size_t>(k)];
                        if (ancho == 0) t->setColumnHidden(k, true);
                        else t->setColumnWidth(k, ancho);
                    }
                }
                tablas.push_back({t, modelo});
                conTexto_.push_back(real ? real->conTexto : std::vector<bool>());
            }
        };
        for (const Clase& k : Clases()) {
            const auto it = c.clases.find(k.nombre);
            if (it == c.clases.end()) continue;
            // What is there already: the parts of the composites made before.
            int hay = 0;
            for (const QWidget* h : findChildren<QWidget*>())
                if (h->isVisibleTo(this) && ClaseEstandar(h) == k.nombre) ++hay;
            for (int i = hay; i < it->second; ++i) colocar(k.crear(this));
        }
        resize(c.tamano.expandedTo(minimumSizeHint()));
    }

    // The texts of a record shown in the form's boxes, labels and grids, in turn.
    void Mostrar(const QStringList& textos) {
        if (textos.isEmpty()) return;
        qsizetype i = 0;
        const auto siguiente = [&] { return textos[i++ % textos.size()]; };
        for (QLineEdit* e : cajas) e->setText(siguiente());
        for (QLabel* e : rotulos) e->setText(siguiente());
        // Lists and combos are filled as the window fills them, once: a
        // record shown after another leaves them as they are.
        if (!llenas_) {
            for (const auto& [l, filas] : listas)
                for (int f = 0; f < filas; ++f) l->addItem(siguiente());
            for (const auto& [o, entradas] : opciones) {
                o->clear();
                for (int f = 0; f < entradas; ++f) o->addItem(siguiente());
            }
            llenas_ = true;
        }
        for (std::size_t n = 0; n < tablas.size(); ++n) {
            const auto& [t, modelo] = tablas[n];
            // A text where the real grid showed one (the record's next one not
            // empty), and none where it showed none; without a census, the next
            // text in every cell.
            const std::vector<bool>& conTexto = conTexto_[n];
            const auto texto = [&](int f, int k) {
                if (conTexto.empty()) return siguiente();
                const auto celda = static_cast<std::size_t>(f * t->model()->columnCount() + k);
                if (celda >= conTexto.size() || !conTexto[celda]) return QString();
                QString x = siguiente();
                for (qsizetype intentos = 1; x.isEmpty() && intentos < textos.size(); ++intentos) x = siguiente();
                return x;
            };
            if (auto* tw = qobject_cast<QTableWidget*>(t)) {
                tw->clearContents();
                for (int f = 0; f < tw->rowCount(); ++f)
                    for (int k = 0; k < tw->columnCount(); ++k) tw->setItem(f, k, new QTableWidgetItem(texto(f, k)));
            } else if (modelo) {
                for (int f = 0; f < modelo->rowCount(); ++f)
                    for (int k = 0; k < modelo->columnCount(); ++k) modelo->setItem(f, k, new QStandardItem(texto(f, k)));
            }
        }
    }

    std::vector<QLineEdit*> cajas;
    std::vector<QLabel*> rotulos;
    std::vector<std::pair<QTableView*, QStandardItemModel*>> tablas;
    std::vector<std::pair<QListWidget*, int>> listas;
    std::vector<std::pair<QComboBox*, int>> opciones;

private:
    std::vector<std::vector<bool>> conTexto_;  // each of tablas' cells with a text
    bool llenas_ = false;
};

// Every event the application delivers, counted, and the paints that reach
// the window watched: a window's work is done only when nothing is left to
// deliver, its activation's zero-delay timers and their paints included.
class Eventos : public QObject {
public:
    Eventos() { QCoreApplication::instance()->installEventFilter(this); }
    long long entregados = 0;
    const QWidget* vigilada = nullptr;
    int pinturas = 0;  // reaching vigilada or a widget in it

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        ++entregados;
        if (vigilada && e->type() == QEvent::Paint && o->isWidgetType()) {
            const auto* w = static_cast<const QWidget*>(o);
            if (w == vigilada || vigilada->isAncestorOf(w)) ++pinturas;
        }
        return false;
    }
};
inline Eventos& EventosAplicacion() {
    static Eventos* e = new Eventos;  // the application's, for its life
    return *e;
}

// Until what is shown has been laid out and painted and its pending work
// run: until a pass delivers no event. A window that never goes quiet aborts
// the run (a bench of it would time nothing comparable).
inline void Pintar() {
    Eventos& e = EventosAplicacion();
    for (int pasada = 0;; ++pasada) {
        if (pasada == 10000) {
            std::fprintf(stderr, "la ventana no deja de recibir eventos\n");
            std::abort();
        }
        const long long antes = e.entregados;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (e.entregados == antes) return;
    }
}

// How many paints still reach w after its clock stopped: none when its work was timed whole.
inline int PinturasTardias(const QWidget* w) {
    Eventos& e = EventosAplicacion();
    e.vigilada = w;
    e.pinturas = 0;
    Pintar();
    e.vigilada = nullptr;
    return e.pinturas;
}

}  // namespace forma_llana
