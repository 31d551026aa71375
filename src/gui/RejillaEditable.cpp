#include "gui/RejillaEditable.h"

#include "core/modPantalla.h"
#include "gui/modRutinasVentanas.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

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
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control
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

    // The box follows its cell when the grid scrolls or a column is resized.
    const auto seguir = [this] {
        if (Editando()) Reubicar();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, seguir);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, seguir);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, seguir);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, seguir);
}

bool RejillaEditable::Editando() const { return filaEditada_ >= 0; }

bool RejillaEditable::Editable(int columna) const { return conf_.limites.count(columna) != 0; }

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
    Confirmar();
    LimitarLongitud(caja_, conf_.limites.at(c));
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

void RejillaEditable::Reubicar() {
    const QRect r = visualRect(model()->index(filaEditada_, columnaEditada_));
    if (!marco_) {
        caja_->setGeometry(r);
        return;
    }
    marco_->setGeometry(r);
    const int m = MarcoEdicion::kGrosor;
    caja_->setGeometry(m, m, std::max(0, r.width() - 2 * m), std::max(0, r.height() - 2 * m));
}

void RejillaEditable::Confirmar() { Ocultar(true); }

void RejillaEditable::Descartar() { Ocultar(false); }

void RejillaEditable::Ocultar(bool confirmar) {
    if (!Editando()) return;
    const int f = filaEditada_;
    const int c = columnaEditada_;
    // Marked closed first: the focus moves below, and its events come back here.
    filaEditada_ = columnaEditada_ = -1;
    QString anterior;
    bool cambiada = false;
    if (confirmar && f < rowCount() && c < columnCount()) {
        anterior = Texto(f, c);
        cambiada = anterior != caja_->text();
        Celda(f, c)->setText(caja_->text());
    }
    if (caja_->hasFocus()) setFocus(Qt::OtherFocusReason);
    (marco_ ? static_cast<QWidget*>(marco_) : caja_)->hide();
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
            EditarCelda();
            e->accept();
            return;
        default:
            break;
        }
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            // Never the view's search by the typed letters: a letter edits.
            EditarCelda(t);
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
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

bool RejillaEditable::eventFilter(QObject* o, QEvent* e) {
    if (o != caja_) return QTableWidget::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Confirmar();
            Avanzar();
            return true;
        case Qt::Key_Escape:
            Descartar();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Without arrows the box takes them itself: never the grid's move.
            if (!conf_.flechas) return true;
            Confirmar();
            const int f = currentRow() + (k->key() == Qt::Key_Up ? -1 : 1);
            if (f >= 0 && f < rowCount()) setCurrentCell(f, currentColumn());
            return true;
        }
        default:
            break;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // A message box or another window takes the focus for a while: the
        // box stays open with its text; any other control takes the text in.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) Confirmar();
    }
    return QTableWidget::eventFilter(o, e);
}
