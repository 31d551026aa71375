/*
 * Handles typing over a table of document lines with one edit box that is laid over the cell being
 * edited. Keys on the grid open the box through situa_editor, and keys in the box reach TeclaCaja
 * through the event filter. Enter, Up, Down and a loss of focus go through PasoSalida, which
 * commits with Confirmar and then calls the column's leave function; a plain cursor move commits
 * from currentChanged. The edited row and column are kept apart from the cursor, so a commit lands
 * where the typing was done. The flags enPaso_ and volviendo_ stop the grid's own focus and cursor
 * changes from starting another commit.
 */
#include "documents/design/RejillaLineas.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "documents/modLineasVenta.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace lineas {

// Starts from the defaults of ColumnaRejilla and changes only what differs per column. The avance
// values make Enter skip cells that can still be typed into: from column 3 it goes to 5, then 8,
// 10 and Cantidad, passing over 4, 6, 7 and 9.
TablaColumnas ColumnasTeclado(int formatoPrecio) {
    TablaColumnas t{};
    const auto numero = [&](int columna, Filtro filtro, int longitud, int formato, int avance) {
        ColumnaRejilla& c = t[static_cast<std::size_t>(columna)];
        c.filtro = filtro;
        c.longitud = longitud;
        c.formato = formato;
        c.avance = avance;
    };
    t[kArticulo].longitud = 13;
    t[kArticulo].f4 = true;
    t[kArticulo].f12 = false;
    // Zero means no limit: situa_editor turns it into 32767, so a long description can be typed
    // whole and cut when it is committed.
    t[kDescripcion].longitud = 0;
    t[kDescripcion].avance = 3;
    t[kDescripcion].cortar = true;
    for (int c : {kCoste, kImporte}) {
        ColumnaRejilla& f = t[static_cast<std::size_t>(c)];
        f.teclear = f.dobleClic = false;
        f.enter = EnterRejilla::Derecha;
    }
    t[kCoste].f12 = false;
    // A figure's box takes it whole: the figure check (AvisoTecleado) refuses
    // one its field would keep as another, quoting it as typed.
    constexpr int kCifra = 0;
    numero(3, Filtro::Decimal, kCifra, 5, 5);
    numero(4, Filtro::Entero, 4, kComoSeEscribe, 5);
    numero(5, Filtro::Decimal, kCifra, 6, 8);
    numero(6, Filtro::Entero, 4, kComoSeEscribe, 7);
    numero(7, Filtro::Entero, 4, kComoSeEscribe, 8);
    numero(8, Filtro::Decimal, kCifra, 6, 10);
    numero(9, Filtro::Entero, 4, kComoSeEscribe, 10);
    numero(10, Filtro::Decimal, kCifra, 6, kCantidad);
    numero(kCantidad, Filtro::Decimal, kCifra, 3, kPrecio);
    numero(kPrecio, Filtro::Decimal, kCifra, formatoPrecio, kDescuento);
    numero(kDescuento, Filtro::Decimal, kCifra, 4, kImporte);
    numero(kIVA, Filtro::Decimal, kCifra, kSinTipo, kRE);
    // An avance equal to the column itself keeps the cursor in place after Enter in the box.
    numero(kRE, Filtro::Decimal, kCifra, kSinTipo, kRE);
    t[kPrecio].f4 = t[kDescuento].f4 = true;
    t[kPrecio].f12 = t[kDescuento].f12 = false;
    // Typing does not open this column but a double click still does, so the filter, format and
    // avance set above apply to that edit. Enter on the grid calls enterFuera instead.
    t[kRE].teclear = false;
    t[kRE].enter = EnterRejilla::Fuera;
    // The work a purchase line is booked to, and its name shown beside it.
    numero(kObra, Filtro::Entero, 6, kComoSeEscribe, kObra);
    t[kObra].f4 = true;
    t[kNombreObra].teclear = t[kNombreObra].dobleClic = false;
    t[kNombreObra].enter = EnterRejilla::Derecha;
    return t;
}

}  // namespace lineas

RejillaLineas::RejillaLineas(QWidget* padre) : QTableView(padre) {
    // The box is a child of the viewport because visualRect, which places it, gives viewport
    // coordinates.
    txtEdit = new QLineEdit(viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    // textEdited fires for the user's changes and not for setText, so opening the box on a cell
    // does not count as an edit.
    connect(txtEdit, &QLineEdit::textEdited, this, &RejillaLineas::TextoEditado);
    columnas_ = lineas::ColumnasTeclado(kSinTipo);
}

// Null when there is no model or it is of another class; callers test this before they touch the
// lines.
LineasDocumento* RejillaLineas::Lineas() const { return qobject_cast<LineasDocumento*>(model()); }

int RejillaLineas::Fila() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int RejillaLineas::Columna() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

// Asks whether the box was hidden explicitly, so an edit still counts as open while the window
// itself is not visible.
bool RejillaLineas::Editando() const { return !txtEdit->isHidden(); }

void RejillaLineas::IrA(int fila, int columna) {
    if (!model()) return;
    const QModelIndex i = model()->index(fila, columna);
    if (!i.isValid()) return;
    setCurrentIndex(i);
}

void RejillaLineas::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    // Leaving a cell commits the open edit into the cell it was made in; a
    // refused one keeps the cursor there.
    if (Editando() && !volviendo_ && !Confirmar()) {
        const QModelIndex celda = model()->index(filaEditada_, columnaEditada_);
        QTableView::currentChanged(actual, anterior);
        volviendo_ = true;
        // NoUpdate moves the current cell without changing the selection.
        selectionModel()->setCurrentIndex(celda, QItemSelectionModel::NoUpdate);
        volviendo_ = false;
        // The moves may have scrolled the view, so the box is laid over its cell again.
        Reubicar();
        return;
    }
    QTableView::currentChanged(actual, anterior);
    // An invalid previous index has column -1, so the first cell made current is reported too.
    if (actual.isValid() && actual.column() != anterior.column() && columnaCambiada) columnaCambiada(actual.column());
}

// Code 0 (F4), 13 (Enter on Artículo) and 32 (double click) open the cell's own text, while 55,
// the key 7, starts a new text "7". Without a current cell or a lines model nothing opens.
void RejillaLineas::situa_editor(int keyAscii) {
    const int fila = Fila(), columna = Columna();
    if (fila < 0 || columna < 0 || !Lineas()) return;
    const lineas::ColumnaRejilla& c = ColumnaDe(columna);
    // The limit goes in before the text because QLineEdit cuts what it is given to the limit in
    // force.
    txtEdit->setMaxLength(c.longitud > 0 ? c.longitud : 32767);
    if (keyAscii >= 0 && keyAscii <= 32) {
        txtEdit->setText(Lineas()->Texto(fila, columna));
        txtEdit->setCursorPosition(static_cast<int>(txtEdit->text().size()));
    } else {
        txtEdit->setText(QString(QChar(keyAscii)));
        txtEdit->setCursorPosition(1);
    }
    // Must be set before Reubicar, which takes the box's place from these two and does nothing
    // while the row is negative.
    filaEditada_ = fila;
    columnaEditada_ = columna;
    txtEdit->setAlignment(columna <= lineas::kDescripcion ? Qt::AlignLeft : Qt::AlignRight);
    Reubicar();
    txtEdit->show();
    txtEdit->setFocus(Qt::OtherFocusReason);
}

void RejillaLineas::Reubicar() {
    if (filaEditada_ < 0 || !model()) return;
    txtEdit->setGeometry(visualRect(model()->index(filaEditada_, columnaEditada_)));
}

void RejillaLineas::Ocultar() {
    enPaso_ = true;
    // The grid takes the focus first: a focused box that hides passes it on,
    // and the view would take that as a move to the next cell.
    if (txtEdit->hasFocus()) setFocus(Qt::OtherFocusReason);
    txtEdit->hide();
    enPaso_ = false;
    // Cleared last, so whoever still needs the edited cell must copy it before hiding the box, as
    // Confirmar and PasoSalida do.
    filaEditada_ = columnaEditada_ = -1;
}

QString RejillaLineas::Formato(int columna, const QString& texto) const {
    const int formato = ColumnaDe(columna).formato;
    if (formato == lineas::kComoSeEscribe) return texto;
    // A text that is no number is committed as 0 with the column's decimals.
    return FormatearValor(db::Valor(ASingle(texto)), formato);
}

// Checks the text, hides the box and only then writes the cell. With no edit open it answers true,
// so callers can ask without testing first.
bool RejillaLineas::Confirmar() {
    if (!Editando() || !Lineas()) return true;
    const int fila = filaEditada_, columna = columnaEditada_;
    const QString texto = txtEdit->text();
    const int formato = ColumnaDe(columna).formato;
    if (const QString aviso = formato == lineas::kComoSeEscribe ? QString() : lineas::AvisoTecleado(columna, texto, formato);
        !aviso.isEmpty()) {
        const QWidget* ventana = FormularioDe(this);
        // The focus taken back is no leave of the box.
        const bool antes = enPaso_;
        enPaso_ = true;
        ui::Actual().Mensaje(aviso, ui::Botones::Aceptar, ui::Icono::Informacion, ventana ? ventana->windowTitle() : QString());
        txtEdit->setFocus(Qt::OtherFocusReason);
        enPaso_ = antes;
        return false;
    }
    // Hidden before the cell is written: with no edit open, the cursor moves below cannot enter
    // Confirmar again through currentChanged.
    Ocultar();
    // A text of exactly 40 characters stays on its line; 41 are cut.
    if (ColumnaDe(columna).cortar && texto.size() > 40) {
        const QModelIndex vuelta = currentIndex();
        // CortarEnLineas works on the current cell, but the cursor may already be on another row
        // when the commit comes from a cursor move.
        IrA(fila, columna);
        CortarEnLineas(texto);
        if (vuelta.row() != fila && vuelta.isValid()) IrA(vuelta.row(), vuelta.column());
        return true;
    }
    // The old text is read before the write and compared with the formatted one, so typing a
    // figure that formats to what the cell already shows signals nothing.
    const QString antes = Lineas()->Texto(fila, columna), escrito = Formato(columna, texto);
    Lineas()->PonerTexto(fila, columna, escrito);
    // A cell the edit changed changes the document, however its text came
    // (a first key that replaced it, a look-up's choice).
    if (escrito != antes) emit TextoEditado();
    return true;
}

bool RejillaLineas::Terminar() { return !Editando() || PasoSalida(); }

void RejillaLineas::Descartar() {
    if (Editando()) Ocultar();
}

// The first piece goes into the current row and each further one into a row added by
// nuevo_articulo, which moves the cursor there; Fila() is therefore read again on each turn. Three
// pieces started on row 2 fill rows 2, 3 and 4.
void RejillaLineas::CortarEnLineas(const QString& texto) {
    const int primera = Fila(), columna = Columna();
    const QStringList piezas = CortarDescripcion(texto);
    const bool avanzar = avanzarCelda;
    for (int i = 0; i < piezas.size(); ++i) {
        if (i > 0) nuevo_articulo();
        Lineas()->PonerTexto(Fila(), columna, piezas[i]);
    }
    // nuevo_articulo clears this flag, and without restoring it the Enter that caused the commit
    // would not advance.
    avanzarCelda = avanzar;
    IrA(primera, columna);
}

bool RejillaLineas::PasoSalida(bool& colocado) {
    colocado = false;
    const int fila = filaEditada_, columna = columnaEditada_;
    if (fila < 0) return true;
    const lineas::ColumnaRejilla& c = ColumnaDe(columna);
    if (!Confirmar()) return false;
    // The text is read back from the cell, so the leave step gets the formatted figure, or the
    // first piece of a description that was cut, and not the raw typing.
    if (c.salida) colocado = c.salida(fila, Lineas()->Texto(fila, columna));
    return true;
}

// A negative avance means the next column. A target beyond the model's last column leaves the
// cursor where it is.
void RejillaLineas::Avanzar(int columna) {
    const lineas::ColumnaRejilla& c = ColumnaDe(columna);
    int destino = c.avance >= 0 ? c.avance : columna + 1;
    if (destino >= model()->columnCount()) destino = columna;
    if (destino != columna) IrA(Fila(), destino);
}

// True means the key is used up here; false lets the line edit handle it as usual.
bool RejillaLineas::TeclaCaja(QKeyEvent* k) {
    const int columna = columnaEditada_;
    switch (k->key()) {
    case Qt::Key_F4:
        // The box stays open during the look-up, and the cleared flag stays off until the next
        // Enter in the box sets it.
        avanzarCelda = false;
        if (teclaFuncion) teclaFuncion(Qt::Key_F4);
        return true;
    case Qt::Key_F7:
    case Qt::Key_F9:
    case Qt::Key_F12:
        if (teclaFuncion) teclaFuncion(k->key());
        return true;
    case Qt::Key_Escape:
        Descartar();
        setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        avanzarCelda = true;
        bool colocado = false;
        // A refused text ends here with the box still open, so neither the focus step nor the
        // advance runs.
        if (!PasoSalida(colocado)) return true;
        if (pasoFoco) pasoFoco();
        // Three things cancel the advance: a step that cleared the flag, as nuevo_articulo does, a
        // leave step that placed the cursor, and a cursor already in another column.
        if (avanzarCelda && !colocado && Columna() == columna) Avanzar(columna);
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!PasoSalida()) return true;
        if (pasoFoco) pasoFoco();
        // The row is read after the leave and focus steps, since they may have moved the cursor.
        // Up on the first row still commits but does not move.
        const int fila = Fila() + (k->key() == Qt::Key_Up ? -1 : 1);
        if (fila >= 0 && fila < model()->rowCount()) IrA(fila, Columna());
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    default:
        break;
    }
    const QString t = k->text();
    // Control characters such as Backspace, keys without text and Ctrl or Alt combinations skip
    // the filters.
    if (t.size() != 1 || t[0].unicode() < 32 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const int codigo = t[0].unicode();
    int r = codigo;
    switch (ColumnaDe(columna).filtro) {
    case lineas::Filtro::Decimal: r = FiltrarTeclaDecimal(codigo, true, txtEdit->text()); break;
    case lineas::Filtro::Entero: r = FiltrarTeclaEntera(codigo); break;
    case lineas::Filtro::Ninguno: break;
    }
    // An unchanged code is left for the box to insert. Zero swallows the key, and another code is
    // inserted in its place at the caret.
    if (r == codigo) return false;
    if (r != 0) txtEdit->insert(QString(QChar(r)));
    return true;
}

bool RejillaLineas::eventFilter(QObject* o, QEvent* e) {
    if (o == txtEdit) {
        if (e->type() == QEvent::KeyPress) return TeclaCaja(static_cast<QKeyEvent*>(e));
        // enPaso_ marks focus changes made by the grid's own steps, which must not finish the edit
        // a second time.
        if (e->type() == QEvent::FocusOut && !enPaso_ && Editando()) {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // A message box or another window takes the focus only for a while.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
                enPaso_ = true;
                PasoSalida();
                enPaso_ = false;
            }
        }
    }
    return QTableView::eventFilter(o, e);
}

void RejillaLineas::keyPressEvent(QKeyEvent* e) {
    const int columna = Columna();
    if (columna < 0 || !Lineas()) {
        QTableView::keyPressEvent(e);
        return;
    }
    const lineas::ColumnaRejilla& c = ColumnaDe(columna);
    // Qt flags keypad keys with a modifier; dropping it makes the keypad's Enter act like the main
    // one.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F7:
        case Qt::Key_F9:
            if (teclaFuncion) teclaFuncion(e->key());
            return;
        case Qt::Key_F4:
            if (!c.f4) break;
            // The box opens first so that the window's handler finds the edit already in place.
            situa_editor(0);
            if (teclaFuncion) teclaFuncion(Qt::Key_F4);
            return;
        case Qt::Key_F12:
            if (c.f12 && teclaFuncion) teclaFuncion(Qt::Key_F12);
            // The key ends here even in a column that does not pass it on.
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            switch (c.enter) {
            case lineas::EnterRejilla::Abrir:
                if (!c.teclear) return;
                // The article's Enter loads it (and an empty code clears the
                // measures): that goes through the box.
                if (columna == lineas::kArticulo) {
                    situa_editor(13);
                    return;
                }
                // A cell not typed into moves on as a typed one does, and
                // nothing was written to commit or follow up.
                if (pasoFoco) pasoFoco();
                // Skipped when the focus step has already moved the cursor to another column.
                if (Columna() == columna) Avanzar(columna);
                return;
            case lineas::EnterRejilla::Derecha:
                if (columna + 1 < model()->columnCount()) IrA(Fila(), columna + 1);
                return;
            case lineas::EnterRejilla::Fuera:
                if (enterFuera) enterFuera();
                return;
            }
            return;
        default:
            break;
        }
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].unicode() >= 32 && !(m & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!c.teclear) return;
        int codigo = t[0].unicode();
        switch (c.filtro) {
        // The filter sees an empty text because this key starts a new one, replacing whatever the
        // cell holds.
        case lineas::Filtro::Decimal: codigo = FiltrarTeclaDecimal(codigo, true, QString()); break;
        case lineas::Filtro::Entero: codigo = FiltrarTeclaEntera(codigo); break;
        case lineas::Filtro::Ninguno: break;
        }
        // A result from 0 to 32, a space for instance, opens the box on the cell's own text
        // instead of replacing it.
        situa_editor(codigo);
        return;
    }
    QTableView::keyPressEvent(e);
}

// The base handler is not called, so the view's own item editors do not start from a double click.
void RejillaLineas::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid()) return;
    if (i != currentIndex()) setCurrentIndex(i);
    if (ColumnaDe(i.column()).dobleClic) situa_editor(32);
}

// Commits an open edit first and adds nothing if its text is refused. With the cursor on row 2 the
// new line becomes row 3.
void RejillaLineas::nuevo_articulo() {
    LineasDocumento* l = Lineas();
    if (!l || !Confirmar()) return;
    const int actual = std::max(Fila(), 0);
    const bool arrastrar = LeerOpcion(QStringLiteral("ArrastrarReferencias")) == QLatin1String("Si");
    LineasDocumento::Fila nueva;
    if (actual < l->Filas()) {
        const LineasDocumento::Fila& arriba = l->FilaEn(actual);
        if (arrastrar)
            for (int c = lineas::kArticulo; c <= lineas::kPrecio; ++c)
                nueva.celdas[static_cast<std::size_t>(c)] = arriba.celdas[static_cast<std::size_t>(c)];
        // A new line is booked to the same work as the line it follows (purchases).
        for (int c : {lineas::kObra, lineas::kNombreObra})
            nueva.celdas[static_cast<std::size_t>(c)] = arriba.celdas[static_cast<std::size_t>(c)];
    }
    l->InsertarFila(actual + 1, std::move(nueva));
    IrA(actual + 1, lineas::kArticulo);
    avanzarCelda = false;
    setFocus(Qt::OtherFocusReason);
    emit LineasCambiadas();
}

void RejillaLineas::eliminar_articulo(int fila) {
    LineasDocumento* l = Lineas();
    if (!l) return;
    // The open edit is dropped, not committed, since its row is about to go or shift.
    Descartar();
    const int r = fila >= 0 ? fila : Fila();
    if (r < 0 || r >= l->Filas()) return;
    if (l->Filas() == 1) {
        l->Cargar({});
    } else {
        l->EliminarFila(r);
    }
    // The cursor stays on the same row number, now the following line; after deleting row 4 of
    // rows 0 to 4 it goes to row 3.
    IrA(std::min(r, l->Filas() - 1), lineas::kArticulo);
    setFocus(Qt::OtherFocusReason);
    emit LineasCambiadas();
}

// Overwrites the current row rather than adding one, and drops an open edit first so that it
// cannot be written over the result.
void RejillaLineas::inserta_total_partida() {
    LineasDocumento* l = Lineas();
    if (!l) return;
    Descartar();
    const int r = Fila();
    if (r < 0) return;
    for (int c = 0; c < lineas::kColumnas; ++c) {
        if (c == lineas::kImporte) l->PonerImporte(r, QString(), false);
        else l->PonerTexto(r, c, QString());
    }
    // Written after the loop, which empties Descripción along with the other cells.
    l->PonerTexto(r, lineas::kDescripcion, lineas::kTotalPartida);
    IrA(r, lineas::kArticulo);
    setFocus(Qt::OtherFocusReason);
    emit LineasCambiadas();
}
