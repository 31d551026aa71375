#include "gui/RejillaEditable.h"

#include "core/modPantalla.h"
#include "gui/modRutinasVentanas.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {

// The panel around the box: an orange line along its edges.
class MarcoEdicion : public QFrame {
public:
    explicit MarcoEdicion(QWidget* padre) : QFrame(padre) { setFrameShape(QFrame::NoFrame); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        QPen lapiz(QColor(255, 128, 0));
        lapiz.setWidth(kGrosor);
        p.setPen(lapiz);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }

public:
    static constexpr int kGrosor = 2;
};

}  // namespace

RejillaEditable::RejillaEditable(Configuracion configuracion, QWidget* padre)
    : QTableWidget(padre), conf_(std::move(configuracion)) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid for the next control, unless it moves between cells
    // (then the view hands it to keyPressEvent).
    setTabKeyNavigation(conf_.tabEntreCeldas);
    verticalHeader()->hide();

    if (!conf_.nombreMarco.isEmpty()) {
        marco_ = new MarcoEdicion(viewport());
        marco_->setObjectName(conf_.nombreMarco);
        marco_->hide();
    }
    caja_ = new QLineEdit(marco_ ? static_cast<QWidget*>(marco_) : viewport());
    caja_->setObjectName(conf_.nombreCaja);
    caja_->setFrame(marco_ == nullptr);
    if (marco_) {
        QPalette p = caja_->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 192));
        caja_->setPalette(p);
    }
    caja_->hide();
    if (marco_) caja_->show();  // the panel alone shows and hides it
    caja_->installEventFilter(this);
    connect(caja_, &QLineEdit::textEdited, this, &RejillaEditable::TextoEditado);

    // The columns' lists: their keys come here while one is open over this
    // grid, and a choice in it is a change of the text being edited.
    for (const auto& [columna, c] : conf_.columnas) {
        if (!c.lista) continue;
        c.lista->installEventFilter(this);
        connect(c.lista, &QComboBox::activated, this, [this, lista = c.lista] {
            if (lista_ == lista) emit TextoEditado();
        });
    }

    // The editor follows its cell when the grid scrolls or a column is resized.
    const auto seguir = [this] {
        if (Editando() || lista_) Reubicar();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, seguir);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, seguir);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, seguir);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, seguir);
}

bool RejillaEditable::Editando() const { return filaEditada_ >= 0; }

bool RejillaEditable::Editable(int columna) const {
    return conf_.limites.count(columna) != 0 || conf_.columnas.count(columna) != 0;
}

const RejillaEditable::Configuracion::Columna* RejillaEditable::ColumnaDe(int columna) const {
    const auto it = conf_.columnas.find(columna);
    return it == conf_.columnas.end() ? nullptr : &it->second;
}

QTableWidgetItem* RejillaEditable::Celda(int fila, int columna) {
    QTableWidgetItem* i = item(fila, columna);
    if (!i) {
        i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        i->setTextAlignment(Alineacion(columna));
        setItem(fila, columna, i);
    }
    return i;
}

QSize RejillaEditable::sizeHint() const {
    QSize r = QTableWidget::sizeHint();
    if (lineasVisibles_ <= 0) return r;
    const int cabecera = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    const int barra = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                          ? 0
                          : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    r.setHeight(cabecera + lineasVisibles_ * verticalHeader()->defaultSectionSize() + 2 * frameWidth() + barra);
    // And for its columns side by side, where the room allows.
    const int lateral = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    r.setWidth(std::max(r.width(), horizontalHeader()->length() + lateral + 2 * frameWidth() +
                                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)));
    return r;
}

Qt::Alignment RejillaEditable::Alineacion(int columna) const {
    const auto it = alineaciones_.find(columna);
    return it == alineaciones_.end() ? alineacion_ : it->second;
}

QString RejillaEditable::Texto(int fila, int columna) const {
    const QTableWidgetItem* i = item(fila, columna);
    return i ? i->text() : QString();
}

void RejillaEditable::PonerTexto(int fila, int columna, const QString& texto) { Celda(fila, columna)->setText(texto); }

void RejillaEditable::Vaciar(int lineas) {
    Descartar();
    clearContents();
    setRowCount(lineas);
}

void RejillaEditable::EditarCelda(const QString& tecleado) {
    const int f = currentRow();
    const int c = currentColumn();
    if (f < 0 || c < 0 || !Editable(c)) return;
    const Configuracion::Columna* columna = ColumnaDe(c);
    if (columna && columna->abre && !columna->abre(f)) return;
    if (columna && columna->lista) {
        AbrirLista(columna->lista, tecleado.isEmpty() ? 32 : tecleado.at(0).unicode());
        return;
    }
    Confirmar();
    const auto limite = conf_.limites.find(c);
    LimitarLongitud(caja_, limite == conf_.limites.end() ? 0 : limite->second);
    caja_->setAlignment(Alineacion(c));
    scrollToItem(Celda(f, c));
    filaEditada_ = f;
    columnaEditada_ = c;
    caja_->setText(tecleado.isEmpty() ? Texto(f, c) : tecleado);
    caja_->setCursorPosition(static_cast<int>(caja_->text().size()));
    Reubicar();
    (marco_ ? static_cast<QWidget*>(marco_) : caja_)->show();
    caja_->raise();
    caja_->setFocus(Qt::OtherFocusReason);
    // A typed character replaces the cell's text: that is already a change.
    if (!tecleado.isEmpty()) emit TextoEditado();
}

void RejillaEditable::Abrir(int codigo) {
    const int c = currentColumn();
    if (currentRow() < 0 || c < 0 || !Editable(c)) return;
    const Configuracion::Columna* columna = ColumnaDe(c);
    // A refused key opens the cell's own text.
    if (codigo > 32 && columna && !columna->lista && columna->filtro && columna->filtrarApertura)
        codigo = columna->filtro(codigo, Texto(currentRow(), c));
    EditarCelda(codigo >= 0 && codigo <= 32 ? QString() : QString(QChar(codigo)));
}

void RejillaEditable::AbrirLista(QComboBox* lista, int codigo) {
    Confirmar();
    const int f = currentRow();
    const int c = currentColumn();
    // A typed character is not looked at: the list keeps the last value chosen.
    if (codigo >= 0 && codigo <= 32) {
        const QString celda = Texto(f, c);
        const int i = celda.isEmpty() ? 0 : lista->findText(celda, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0 && i < lista->count()) lista->setCurrentIndex(i);
    }
    scrollToItem(Celda(f, c));
    palabra_.clear();
    lista_ = lista;
    filaLista_ = f;
    columnaLista_ = c;
    Reubicar();
    lista->show();
    lista->raise();
    lista->setFocus(Qt::OtherFocusReason);
}

void RejillaEditable::BuscarEnLista(const QString& tecleado) {
    // The letters typed without a pause make one word; the list's own search
    // would start after the item shown and pass over an exact name.
    if (!ultimaTecla_.isValid() || ultimaTecla_.elapsed() > QApplication::keyboardInputInterval()) palabra_.clear();
    ultimaTecla_.start();
    palabra_ += tecleado;
    if (lista_->count() == 0) return;
    int i = lista_->findText(palabra_, Qt::MatchStartsWith);
    // The same letter again walks through the items that begin with it.
    if (i < 0 && palabra_.count(palabra_.at(0)) == palabra_.size()) {
        const QModelIndexList siguiente = lista_->model()->match(
            lista_->model()->index((lista_->currentIndex() + 1) % lista_->count(), lista_->modelColumn()), Qt::DisplayRole,
            palabra_.left(1), 1, Qt::MatchStartsWith | Qt::MatchWrap);
        if (!siguiente.isEmpty()) i = siguiente.first().row();
    }
    if (i < 0 || i == lista_->currentIndex()) return;
    lista_->setCurrentIndex(i);
    emit TextoEditado();
}

void RejillaEditable::Reubicar() {
    if (lista_) {
        // The list belongs to the window: laid over the cell in its parent's
        // coordinates, the cell's width and its own height.
        const QRect r = visualRect(model()->index(filaLista_, columnaLista_));
        QWidget* padre = lista_->parentWidget();
        const QPoint p = padre ? padre->mapFromGlobal(viewport()->mapToGlobal(r.topLeft())) : r.topLeft();
        lista_->setGeometry(p.x(), p.y(), r.width(), lista_->sizeHint().height());
    }
    if (!Editando()) return;
    const QRect r = visualRect(model()->index(filaEditada_, columnaEditada_));
    if (!marco_) {
        caja_->setGeometry(r);
        return;
    }
    marco_->setGeometry(r);
    const int m = MarcoEdicion::kGrosor;
    caja_->setGeometry(m, m, std::max(0, r.width() - 2 * m), std::max(0, r.height() - 2 * m));
}

void RejillaEditable::Confirmar() {
    Ocultar(true);
    OcultarLista(true);
}

void RejillaEditable::Descartar() {
    Ocultar(false);
    OcultarLista(false);
}

void RejillaEditable::Escribir(int fila, int columna, const QString& texto) {
    const Configuracion::Columna* c = ColumnaDe(columna);
    Celda(fila, columna)->setText(c && c->confirmado ? c->confirmado(texto) : texto);
}

void RejillaEditable::OcultarLista(bool confirmar) {
    if (!lista_) return;
    QComboBox* lista = lista_;
    const int f = filaLista_;
    const int c = columnaLista_;
    // Marked closed first, as the box is.
    lista_ = nullptr;
    filaLista_ = columnaLista_ = -1;
    Cerrar(lista, lista, f, c, lista->currentText(), confirmar);
}

void RejillaEditable::Ocultar(bool confirmar) {
    if (!Editando()) return;
    const int f = filaEditada_;
    const int c = columnaEditada_;
    // Marked closed first: the focus moves below, and its events come back here.
    filaEditada_ = columnaEditada_ = -1;
    Cerrar(caja_, marco_ ? static_cast<QWidget*>(marco_) : caja_, f, c, caja_->text(), confirmar);
}

void RejillaEditable::Cerrar(QWidget* editor, QWidget* mostrado, int f, int c, const QString& texto, bool confirmar) {
    QString anterior;
    bool cambiada = false;
    if (confirmar && f < rowCount() && c < columnCount()) {
        anterior = Texto(f, c);
        Escribir(f, c, texto);
        cambiada = anterior != Texto(f, c);
    }
    if (editor->hasFocus()) setFocus(Qt::OtherFocusReason);
    mostrado->hide();
    if (cambiada) emit CeldaConfirmada(f, c, anterior);
}

void RejillaEditable::Avanzar() {
    // The next editable column; past the last one, the control named for it.
    for (int c = currentColumn() + 1; c < columnCount(); ++c) {
        if (Editable(c)) {
            setCurrentCell(currentRow(), c);
            return;
        }
    }
    if (trasUltima_) trasUltima_->setFocus(Qt::OtherFocusReason);
}

void RejillaEditable::InsertarLinea() {
    Confirmar();
    const int f = rowCount() == 0 ? 0 : currentRow() + 1;
    insertRow(f);
    for (int c = 0; c < columnCount(); ++c) Celda(f, c);
    setCurrentCell(f, 0);
    scrollToItem(item(f, 0));
    setFocus(Qt::OtherFocusReason);
}

void RejillaEditable::EliminarLinea() {
    if (rowCount() == 0) return;
    Confirmar();
    const int f = std::max(currentRow(), 0);
    if (rowCount() == 1) {
        for (int c = 0; c < columnCount(); ++c) PonerTexto(0, c, QString());
    } else {
        removeRow(f);
    }
    setCurrentCell(std::min(f, rowCount() - 1), 0);
    setFocus(Qt::OtherFocusReason);
}

void RejillaEditable::keyPressEvent(QKeyEvent* e) {
    const bool conControl = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (!conControl) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Space:
        case Qt::Key_F2:  // the usual edit key opens the box, not Qt's own editor
            Abrir(e->key() == Qt::Key_Space ? 32 : e->key() == Qt::Key_Backspace ? 8 : 13);
            e->accept();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (conf_.tabEntreCeldas && PasarCelda(e->key() == Qt::Key_Tab ? 1 : -1)) {
                e->accept();
                return;
            }
            break;
        default:
            break;
        }
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            // Never the view's search by the typed letters: a letter edits.
            if (t.size() == 1) Abrir(t.at(0).unicode());
            else EditarCelda(t);
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

bool RejillaEditable::PasarCelda(int paso) {
    int f = currentRow(), c = currentColumn() + paso;
    if (f < 0) return false;
    if (c >= columnCount()) {
        c = 0;
        ++f;
    } else if (c < 0) {
        c = columnCount() - 1;
        --f;
    }
    if (f < 0 || f >= rowCount()) return false;
    setCurrentCell(f, c);
    return true;
}

void RejillaEditable::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableWidget::mouseDoubleClickEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid()) return;
    setCurrentCell(i.row(), i.column());
    EditarCelda();
}

void RejillaEditable::focusInEvent(QFocusEvent* e) {
    QTableWidget::focusInEvent(e);
    Confirmar();
}

void RejillaEditable::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableWidget::currentChanged(actual, anterior);
    if (conf_.limpiarPista) LimpiarMensajeEstado();
    Confirmar();
}

bool RejillaEditable::TeclaEdicion(int tecla) {
    if (!Editando() && !lista_) return false;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The value into its cell, the grid focused, then the move.
        Confirmar();
        Avanzar();
        return true;
    case Qt::Key_Escape:
        Descartar();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // An open list takes them itself, as any list does.
        if (lista_) return false;
        // Without arrows the box takes them itself: never the grid's move.
        if (!conf_.flechas) return true;
        Confirmar();
        const int f = currentRow() + (tecla == Qt::Key_Up ? -1 : 1);
        if (f >= 0 && f < rowCount()) setCurrentCell(f, currentColumn());
        return true;
    }
    default:
        return false;
    }
}

bool RejillaEditable::eventFilter(QObject* o, QEvent* e) {
    if (lista_ && o == lista_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (TeclaEdicion(k->key())) return true;
                const QString t = k->text();
                if (!t.isEmpty() && t.at(0).isPrint() && t != QLatin1String(" ")) {
                    BuscarEnLista(t);
                    return true;
                }
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Its own drop-down or another window keeps it open; any other
            // control takes its value into the cell it was opened on.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) OcultarLista(true);
        }
        return QTableWidget::eventFilter(o, e);
    }
    if (o != caja_) return QTableWidget::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (TeclaEdicion(k->key())) return true;
        if (conf_.tabEntreCeldas && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Confirmar();
            PasarCelda(k->key() == Qt::Key_Tab ? 1 : -1);
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The column's key filter, as the caller's table gives it.
        const Configuracion::Columna* c = ColumnaDe(columnaEditada_);
        const QString t = k->text();
        if (c && c->filtro && t.size() == 1 && t.at(0).unicode() >= 32 &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int codigo = t.at(0).unicode();
            const int r = c->filtro(codigo, caja_->text());
            if (r == codigo) return false;
            if (r != 0) caja_->insert(QString(QChar(r)));
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // A message box or another window takes the focus for a while: the
        // box stays open with its text; any other control takes the text in.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) Confirmar();
    }
    return QTableWidget::eventFilter(o, e);
}
