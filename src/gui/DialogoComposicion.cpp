/*
 * Runs an editable grid of component lines on top of a separate model. The model holds texts and
 * totals, and the grid is only repainted from it. One text box is laid over the current cell:
 * keys, clicks and look-ups open it through edita_celda, and CerrarCaja checks its text, stores it
 * in the model, recomputes, repaints and places the cursor. Commands that touch or print the lines
 * close the box first and stop if it refuses. Two shared flags steer the cursor: confirmado_ says
 * Enter accepted the last edit, and cerrando_ silences the focus and cell handlers during
 * programmatic moves.
 */
#include "gui/DialogoComposicion.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/AnchosColumnas.h"
#include "gui/BarraFichero.h"
#include "gui/modAperturas.h"
#include "gui/modAyuda.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace composicion;

namespace {

// The command keys the composition answers to.
const std::vector<AtajoComando>& AtajosComposicion() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for the key handlers that use it.
    static const std::vector<AtajoComando> atajos = AtajosDe({"guardar", "cancelar", "nueva linea", "eliminar linea", "salir"});
    return atajos;
}

// Headings and widths in twips, by the model's column; the hidden counts and
// multiples stay reachable.
constexpr int kAnchos[kColumnas] = {1000, 2500, 400, 2, 700, 2, 2, 700, 2, 700, 800, 800, 800, 900};
const char* const kTitulos[kColumnas] = {"Referencia", "Descripción", "Uni.", "", "Ancho", "", "", "Largo", "", "Alto", "Coste",
                                         "Cantidad", "Precio", "Importe"};

bool ColumnaEntera(int c) { return c == kNumeroAncho || c == kMultiploAncho || c == kNumeroLargo || c == kMultiploLargo; }

int LongitudCaja(int c) {
    // Lengths are in characters: a whole-number column takes four, so 9999 is the largest figure
    // that fits.
    if (c == kReferencia) return 13;
    if (c == kDescripcion) return 40;
    // A figure's box takes it whole (QLineEdit's own limit): the figure check
    // (AvisoTecleado) refuses one its field would keep as another, quoting it as typed.
    return ColumnaEntera(c) ? 4 : 32767;
}

// The character the column's filter lets through (0: none), for text that goes into texto.
int Filtrar(int columna, int codigo, const QString& texto) {
    // A result equal to codigo means the key passes as typed; a different non-zero result is a
    // substitute that the caller must insert itself.
    if (columna == kReferencia || columna == kDescripcion) return codigo;
    if (ColumnaEntera(columna)) return FiltrarTeclaEntera(codigo);
    return FiltrarTeclaDecimal(codigo, true, texto);
}

// Guards a programmatic focus or cell move from the grid's own focus rule.
class Bandera {
public:
    // The earlier value is kept rather than assuming false, so guards nest: Situar inside
    // CerrarCaja ends its own guard and the flag stays true until CerrarCaja returns.
    explicit Bandera(bool& b) : b_(b), antes_(b) { b_ = true; }
    ~Bandera() { b_ = antes_; }
    Bandera(const Bandera&) = delete;
    Bandera& operator=(const Bandera&) = delete;

private:
    bool& b_;
    bool antes_;
};

}  // namespace

// The order of initialisation matters here. The bases come before the members, so the question is
// read before forma is moved from, and lineas_ is declared after forma_ in the class, so it can
// read the variant already stored there.
DialogoComposicion::DialogoComposicion(Forma forma, QWidget* parent)
    : DialogoModal(parent, SiFallaLaCarga::Cerrar), CicloRejilla({forma.pregunta}), forma_(std::move(forma)), lineas_(forma_.variante) {
    // Without the cost column, the grid positions after it shift down by one: Cantidad, heading 11
    // in the tables above, then sits at grid column 10. Grid and model columns must therefore be
    // converted through columnas_ and never mixed.
    for (int c = 0; c < kColumnas; ++c)
        if (c != kCoste || forma_.variante.conCoste) columnas_.push_back(c);

    toolFichero = CrearBarraFichero(this,
                                    {kSeparadorBarra, {"guardar"}, {"cancelar"}, kSeparadorBarra, {"imprimir", nullptr, "Imprimir"},
                                     kSeparadorBarra, {"ayuda"}, {"salir"}, kSeparadorBarra},
                                    [this](const QString& clave) { toolFichero_ButtonClick(clave); }, forma_.pista);

    etiNombre[7] = Cifra(QStringLiteral("etiNombre_7"));
    etiEuro_7 = Cifra(QStringLiteral("etiEuro_7"));
    picEuro_7 = Control<QLabel>(QStringLiteral("picEuro_7"));
    picPts_7 = Control<QLabel>(QStringLiteral("picPts_7"));

    gridArticulos = Control<QTableWidget>(QStringLiteral("gridArticulos"));
    gridArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridArticulos->setTabKeyNavigation(false);
    gridArticulos->verticalHeader()->hide();
    gridArticulos->installEventFilter(this);
    gridArticulos->viewport()->installEventFilter(this);
    // The box is a child of the viewport, not of the grid, because visualRect answers in viewport
    // coordinates and edita_celda uses that rectangle as it comes.
    txtEdit = new QLineEdit(gridArticulos->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText, so the places that put a
    // chosen value into the box by setText have to call Marcar themselves.
    connect(txtEdit, &QLineEdit::textEdited, this, [this] {
        if (!modificado_) Marcar(true);
    });
    connect(gridArticulos, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        // An open box keeps its cell current (a click after a refused text moves nothing).
        if (Editando() && !cerrando_ && (fila != filaEdit_ || ColumnaModelo(columna) != columnaEdit_)) {
            // Situar raises cerrando_, so the signal it causes in turn skips this branch and does
            // not bounce back and forth.
            Situar(filaEdit_, columnaEdit_);
            return;
        }
        PistasSegunColumna();
    });

    btnArtNuevo = Boton(QStringLiteral("btnArtNuevo"), QString(), ConsejoNuevaLinea(QStringLiteral("Nuevo Artículo")));
    btnArtNuevo->setIcon(IconoBoton(QStringLiteral("document-new")));
    btnArtEliminar = Boton(QStringLiteral("btnArtEliminar"), QString(), ConsejoEliminarLinea(QStringLiteral("Eliminar Artículo")));
    btnArtEliminar->setIcon(IconoBoton(QStringLiteral("edit-delete")));
    btnAjustar = Boton(QStringLiteral("btnAjustar"), QString());
    // The button handlers run inside Proteger, as do the key and focus handlers in eventFilter; a
    // new handler should follow the same path.
    connect(btnArtNuevo, &QPushButton::clicked, this, [this] { Proteger([this] { inserta_linea(); }); });
    connect(btnArtEliminar, &QPushButton::clicked, this, [this] { Proteger([this] { elimina_linea(); }); });
    connect(btnAjustar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAjustar_Click(); }); });

    timerBuscar_9 = new QTimer(this);
    timerBuscar_9->setObjectName(QStringLiteral("timerBuscar_9"));
    timerBuscar_10 = new QTimer(this);
    timerBuscar_10->setObjectName(QStringLiteral("timerBuscar_10"));
    // The timers repeat, so the hint is written again four times a second and returns after
    // something else has cleared the status text, for as long as the cursor stays in its column.
    for (QTimer* t : {timerBuscar_9, timerBuscar_10}) t->setInterval(250);
    connect(timerBuscar_9, &QTimer::timeout, this, [] { EscribirMensajeEstado(QStringLiteral("  F4  Buscar Referencia")); });
    connect(timerBuscar_10, &QTimer::timeout, this, [] { EscribirMensajeEstado(QStringLiteral("  F4 Buscar Tarifa ")); });

    VistaPreviaTecladoProtegida(
        this, [this](QKeyEvent* k) { return TeclaVentana(k); },
        [](const QKeyEvent* k) {
            // The keypad flag is dropped before comparing, so a shortcut matches whichever block
            // of the keyboard its key is on. TeclaVentana masks it in the same way.
            const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            return !ComandoDeTecla(AtajosComposicion(), k->key(), m).isEmpty() || k->key() == Qt::Key_F5 || k->key() == Qt::Key_F11;
        });
}

QLabel* DialogoComposicion::Cifra(const QString& nombre) {
    auto* l = Recuadro(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 1200 twips are 80 pixels at 96 dots per inch, since an inch has 1440 twips.
    l->setMinimumWidth(ui::PixelesDeTwips(1200));
    return l;
}

QLabel* DialogoComposicion::Recuadro(const QString& nombre) {
    auto* l = Control<QLabel>(nombre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void DialogoComposicion::Montar(QLayout* cabecera, QWidget* rotuloRejilla, QLayout* pie, std::initializer_list<QWidget*> pasar) {
    // Passing this installs the layout on the dialog, which can hold only one, so a window calls
    // Montar once. btnAjustar is not placed here: the window puts it in its own header or foot.
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(cabecera);
    lay->addWidget(toolFichero);
    lay->addWidget(rotuloRejilla);
    auto* medio = new QHBoxLayout;
    medio->addWidget(gridArticulos, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(btnArtNuevo);
    botones->addWidget(btnArtEliminar);
    botones->addStretch();
    medio->addLayout(botones);
    lay->addLayout(medio, 1);
    lay->addLayout(pie);
    LimpiarEstadoAlPasar(this);
    LimpiarEstadoAlPasar(gridArticulos->viewport());
    LimpiarEstadoAlPasar(rotuloRejilla);
    for (QWidget* w : pasar) LimpiarEstadoAlPasar(w);
}

int DialogoComposicion::ColumnaRejilla(int columna) const {
    for (std::size_t g = 0; g < columnas_.size(); ++g)
        if (columnas_[g] == columna) return static_cast<int>(g);
    // A column that is not shown gives -1; callers that need a real position, such as Situar, turn
    // it into 0.
    return -1;
}

int DialogoComposicion::ColumnaModelo(int columnaRejilla) const {
    // The range check also takes the -1 that Qt reports when no cell is current, so callers may
    // pass currentColumn() straight in.
    return columnaRejilla >= 0 && columnaRejilla < static_cast<int>(columnas_.size()) ? columnas_[static_cast<std::size_t>(columnaRejilla)]
                                                                                       : -1;
}

bool DialogoComposicion::Editable(int columna) const {
    // A negative column means no cell and is never editable. The price without precioTecleado is
    // refused here, yet F4 still opens its box because TeclaRejilla tests that key earlier.
    return columna >= 0 && columna != kImporte && (columna != kPrecio || forma_.precioTecleado);
}

// --- load and record cycle ----------------------------------------------------------

void DialogoComposicion::Form_Load() {
    // Both flags are cleared before anything is shown, since the same window object can be loaded
    // again and would otherwise carry over the last session's confirmed edit or pending change.
    confirmado_ = false;
    modificado_ = false;
    DescartarCaja();
    for (QAction* a : toolFichero->actions()) a->setEnabled(true);  // an earlier opening may have left some off
    etiEuro_7->setVisible(gDual);
    PonerImagenesMoneda(picEuro_7, picPts_7);
    CentrarFormulario(this);
    // Cleared first so that a Preparar that throws leaves the window with no rows, not with the
    // answer of an earlier load. The columns are then laid out before muestra_registro, because
    // Pintar sets items into columns that must already exist.
    hayRegistros_ = false;
    hayRegistros_ = Preparar();
    prepara_rejilla();
    muestra_registro();
}

void DialogoComposicion::Form_Activate() {
    // The guard keeps this focus move from counting as a return to the grid, which could push the
    // cursor on to the next entry. The focus handler is skipped as a result, so the hints are set
    // by hand below.
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
    PistasSegunColumna();
}

void DialogoComposicion::prepara_rejilla() {
    const int n = static_cast<int>(columnas_.size());
    gridArticulos->setColumnCount(n);
    QStringList titulos;
    // The headings are UTF-8 source text with accents, hence the explicit conversion.
    for (int c : columnas_) titulos << QString::fromUtf8(kTitulos[c]);
    gridArticulos->setHorizontalHeaderLabels(titulos);
    gridArticulos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridArticulos->horizontalHeader()->setMinimumSectionSize(1);
    // The hidden columns ask for 2 twips, well under one pixel. The floor of 1 keeps them from a
    // width of zero, which would hide the section entirely.
    for (int g = 0; g < n; ++g) gridArticulos->setColumnWidth(g, std::max(1, ui::PixelesDeTwips(kAnchos[columnas_[static_cast<std::size_t>(g)]])));
    // Every heading whole; the description takes the grid's free width.
    AjustarColumnas(gridArticulos, {}, ColumnaRejilla(kDescripcion));
}

void DialogoComposicion::limpia_todo() {
    for (auto& [i, l] : etiNombre) l->clear();
    etiEuro_7->clear();
    lineas_.Vaciar();
    Pintar();
    Situar(0, 0);
    timerBuscar_9->stop();
    LimpiarMensajeEstado();
}

void DialogoComposicion::HabilitarGuardar(bool habilitado) { HabilitarBotones(toolFichero, 2, habilitado); }

void DialogoComposicion::muestra_registro() {
    // The box is dropped before the model is reloaded; left open, it would later write its old
    // text into whatever line now stands at that row.
    DescartarCaja();
    if (!hayRegistros_) {
        limpia_todo();
        for (QAction* a : toolFichero->actions()) a->setEnabled(false);
        modificado_ = false;
        // Help and exit are found by object name and switched back on, so a window without rows
        // can still be left.
        for (const char* clave : {"ayuda", "salir"})
            if (auto* a = toolFichero->findChild<QAction*>(QString::fromLatin1(clave))) a->setEnabled(true);
    }
    PonerCabecera();
    const Origen origen = CargarLineas(lineas_);
    Pintar();
    Situar(0, 0);
    // A proposed composition is not stored yet: it is a change to save.
    Marcar(origen == Origen::Articulo);
}

bool DialogoComposicion::Escribir() {
    // A failed write throws, so the flag below changes only once the lines are stored.
    EscribirLineas(lineas_);
    hayRegistros_ = hayRegistros_ || lineas_.Lineas() > 0;
    return true;
}

void DialogoComposicion::done(int r) {
    bool detener = false;
    // An unfinished load skips the question, as there is nothing the user could have changed. A
    // true answer from pregunta_guardar keeps the window open, with its box and hint timers
    // untouched because they are dealt with only after this point.
    Proteger([&] { detener = Cargado() && pregunta_guardar(); });
    if (detener) return;
    DescartarCaja();
    timerBuscar_9->stop();
    timerBuscar_10->stop();
    DialogoModal::done(r);
}

// --- the grid ------------------------------------------------------------------------

int DialogoComposicion::Fila() const { return std::max(0, gridArticulos->currentRow()); }
int DialogoComposicion::Columna() const { return std::max(0, ColumnaModelo(gridArticulos->currentColumn())); }

void DialogoComposicion::Situar(int fila, int columna) {
    Bandera b(cerrando_);
    // The row is held to the last one: asking for row 5 of a three-row grid lands on row 2. On an
    // empty grid the result is -1, which leaves no current cell.
    gridArticulos->setCurrentCell(std::min(fila, gridArticulos->rowCount() - 1), std::max(0, ColumnaRejilla(columna)));
}

void DialogoComposicion::Pintar() {
    gridArticulos->setRowCount(lineas_.Lineas());
    for (int f = 0; f < lineas_.Lineas(); ++f) {
        for (int g = 0; g < static_cast<int>(columnas_.size()); ++g) {
            const int c = columnas_[static_cast<std::size_t>(g)];
            // Items are made once and reused on later repaints, so only the text changes. Their
            // flags leave out editing, as the cells are changed only through the box and the
            // model.
            QTableWidgetItem* i = gridArticulos->item(f, g);
            if (!i) {
                i = new QTableWidgetItem;
                i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                i->setTextAlignment(c <= kDescripcion ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
                gridArticulos->setItem(f, g, i);
            }
            i->setText(lineas_.Texto(f, c));
        }
    }
    PintarTotales();
}

void DialogoComposicion::PintarTotales() {
    const Totales& t = lineas_.TotalesMostrados();
    etiNombre[7]->setText(t.total);
    etiEuro_7->setText(t.otraMoneda);
    // Only some windows add label 8. Looking it up with find avoids operator[], which would insert
    // a null label and then use it.
    if (auto i = etiNombre.find(8); i != etiNombre.end()) i->second->setText(t.coste);
}

void DialogoComposicion::PistasSegunColumna() {
    const int c = ColumnaModelo(gridArticulos->currentColumn());
    // Each branch also stops the timer it does not need, so at most one hint is being written;
    // with no current cell both stop.
    if (c == kReferencia) timerBuscar_9->start();
    else timerBuscar_9->stop();
    if (c == kPrecio) timerBuscar_10->start();
    else timerBuscar_10->stop();
}

bool DialogoComposicion::Editando() const { return filaEdit_ >= 0; }

void DialogoComposicion::edita_celda(const QString& tecleado) {
    const int f = gridArticulos->currentRow();
    const int g = gridArticulos->currentColumn();
    const int c = ColumnaModelo(g);
    if (f < 0 || c < 0) return;
    // These two indices are the whole editing state, since Editando looks at nothing else. They
    // stay fixed while the box is open, even if the grid tries to move its current cell.
    filaEdit_ = f;
    columnaEdit_ = c;
    // Set before the text, because the box is shared and would otherwise cut the new text to the
    // limit of the cell edited before.
    txtEdit->setMaxLength(LongitudCaja(c));
    txtEdit->setAlignment(c <= kDescripcion ? Qt::AlignLeft : Qt::AlignRight);
    txtEdit->setText(tecleado.isEmpty() ? lineas_.Texto(f, c) : tecleado);
    txtEdit->setCursorPosition(static_cast<int>(txtEdit->text().size()));
    // Scrolling comes before the rectangle is measured, as it moves the cell and the box would
    // otherwise lie over the wrong place.
    gridArticulos->scrollToItem(gridArticulos->item(f, g));
    txtEdit->setGeometry(gridArticulos->visualRect(gridArticulos->model()->index(f, g)));
    txtEdit->show();
    txtEdit->raise();
    txtEdit->setFocus(Qt::OtherFocusReason);
    if (!tecleado.isEmpty() && !modificado_) Marcar(true);  // a typed character is already a change
}

void DialogoComposicion::DescartarCaja() {
    if (!Editando()) return;
    // The state is cleared before the focus moves, so the focus loss that follows finds no open
    // edit and cannot store the dropped text. The focus goes to the grid before hiding, because Qt
    // passes the focus of a hidden widget to another control of its own choosing.
    filaEdit_ = columnaEdit_ = -1;
    Bandera b(cerrando_);
    if (txtEdit->hasFocus()) gridArticulos->setFocus(Qt::OtherFocusReason);
    txtEdit->hide();
}

Relleno DialogoComposicion::Rellenar(int fila, const QString& referencia) {
    // The model receives confirmado_ as well, so the fill can tell a reference accepted with Enter
    // from one merely left. It answers with the column where the cursor should stand.
    const ResultadoRelleno r = lineas_.RellenaComponente(fila, referencia, confirmado_);
    Pintar();
    if (r.estado == Relleno::NoExiste) {
        ui::Actual().Pitido();
        Mensaje(QStringLiteral("Este Artículo no existe."), ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
    }
    Situar(fila, r.columna);
    return r.estado;
}

bool DialogoComposicion::CerrarCaja() {
    if (!Editando()) return true;
    // Held until the method returns: the message, the focus changes and the cursor moves below
    // would otherwise set off the focus handler, which calls this method again.
    Bandera b(cerrando_);
    const int f = filaEdit_;
    const int c = columnaEdit_;
    const QString texto = txtEdit->text();
    if (const QString aviso = AvisoTecleado(c, texto); !aviso.isEmpty()) {
        Mensaje(aviso, ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
        Situar(f, c);
        txtEdit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // From here the edit counts as closed and only the copies f, c and texto are used, so the
    // calls below may move the cursor or repaint freely.
    filaEdit_ = columnaEdit_ = -1;
    if (txtEdit->hasFocus()) gridArticulos->setFocus(Qt::OtherFocusReason);
    txtEdit->hide();
    // If the model no longer has that row, the text has nowhere to go and is dropped.
    if (f >= lineas_.Lineas()) return true;
    lineas_.PonerTexto(f, c, TextoAlSalir(c, texto));
    // The cell holds the text before anything reads the line.
    bool colocado = false;
    bool avanzar = confirmado_;
    switch (c) {
    case kReferencia: {
        // A filled or unknown reference leaves the cursor where the fill put
        // it; where the form says so, a filled one goes on from there.
        const Relleno r = Rellenar(f, texto);
        if (r == Relleno::Hecho) lineas_.CalculaTotales();
        // Three outcomes: Hecho stays where the fill put it and goes on only after Enter and if
        // the form allows it; NoExiste stays there too but never goes on; Rechazado falls back to
        // the plain rule, returning to the reference cell and then advancing if Enter was pressed.
        colocado = r != Relleno::Rechazado;
        if (colocado) avanzar = confirmado_ && r == Relleno::Hecho && forma_.avanzaTrasRelleno;
        break;
    }
    case kDescripcion: break;
    case kCoste:
    case kCantidad:
    case kPrecio: lineas_.CalculaTotales(); break;
    // What remains are the measures and piece figures, which change the quantity of this one line.
    default: lineas_.CalculaCantidadPieza(f); break;
    }
    Pintar();
    if (!colocado) Situar(f, c);
    // Comes last because the next entry is worked out from the current cell, which must already be
    // in place.
    if (avanzar) MoverSiguienteEntrada();
    return true;
}

void DialogoComposicion::MoverSiguienteEntrada() {
    const int n = SiguienteColumnaEntrada(Columna(), forma_.variante.conCoste);
    // A negative answer means there is no further entry column, and the cursor stays put.
    if (n >= 0) Situar(Fila(), n);
}

void DialogoComposicion::inserta_linea() {
    if (!CerrarCaja()) return;
    const int f = lineas_.InsertaLinea(Fila());
    // A negative row means the model added nothing, so the grid and cursor are left as they are.
    if (f < 0) return;
    Pintar();
    Situar(f, kReferencia);
    // Without this, a confirmation left from an earlier Enter would move the cursor off the new
    // line's reference the next time the grid gets the focus.
    confirmado_ = false;
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

void DialogoComposicion::elimina_linea() {
    if (!CerrarCaja()) return;
    // The model answers with the row to stand on afterwards; Situar limits it to the rows that
    // remain once Pintar has shrunk the grid.
    const int f = lineas_.EliminaLinea(Fila());
    // The totals follow, and the removal is a change to save.
    lineas_.CalculaTotales();
    Marcar(true);
    Pintar();
    Situar(f, kReferencia);
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

// --- keys ------------------------------------------------------------------------------

bool DialogoComposicion::TeclaVentana(QKeyEvent* k) {
    const int tecla = k->key();
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    // The plus sign counts as a command only from the keypad. The one on the main keyboard goes on
    // as an ordinary character, which is why the unmasked modifiers are tested here.
    if ((tecla == Qt::Key_F5 || (tecla == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))) && btnArtNuevo->isEnabled()) {
        inserta_linea();
        return true;
    }
    if (tecla == Qt::Key_F11 && btnArtEliminar->isEnabled()) {
        elimina_linea();
        return true;
    }
    if (const QString clave = ComandoDeTecla(AtajosComposicion(), tecla, m); !clave.isEmpty()) {
        // A line key only while its button is enabled.
        if (clave == QLatin1String("nueva linea")) {
            if (btnArtNuevo->isEnabled()) inserta_linea();
        } else if (clave == QLatin1String("eliminar linea")) {
            if (btnArtEliminar->isEnabled()) elimina_linea();
        } else {
            toolFichero_ButtonClick(clave);
        }
        // The key is used up even when its button is disabled, so it does not end up typed into
        // the grid or the box.
        return true;
    }
    return TeclaDeRejilla(k, txtEdit, gridArticulos);
}

bool DialogoComposicion::TeclaRejilla(QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const int c = Columna();
    const int tecla = k->key();
    if ((tecla == Qt::Key_F4 || tecla == Qt::Key_F9) && c == kReferencia) {
        // The box is opened first because tecla_edicion picks the look-up by columnaEdit_, which
        // is set only while a box is open.
        edita_celda(QString());
        return tecla_edicion(k);
    }
    if (tecla == Qt::Key_F4 && c == kPrecio) {
        edita_celda(QString());
        return tecla_edicion(k);
    }
    // On a read-only cell Enter and Space are swallowed, since an unhandled Enter would travel up
    // to the dialog and could press its default button. Other keys, such as the arrows, still
    // reach the grid.
    if (!Editable(c)) return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space;
    // A cell not typed into moves on as a typed one does; the reference's
    // Enter fills its line, which goes through the box.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && c != kReferencia) {
        MoverSiguienteEntrada();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
        edita_celda(QString());
        return true;
    }
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return false;
    // The filter gets an empty text because the typed character replaces the cell's content. If it
    // is refused, edita_celda receives an empty string and opens the box on the existing text
    // instead.
    const int codigo = Filtrar(c, t.at(0).unicode(), QString());
    edita_celda(codigo == 0 ? QString() : QString(QChar(codigo)));
    return true;
}

bool DialogoComposicion::tecla_edicion(QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_F4:
        // A look-up is not a confirmation: the chosen value waits in the box, and the cursor must
        // not run on when the focus returns.
        confirmado_ = false;
        if (columnaEdit_ == kReferencia) BuscarReferencia();
        else if (columnaEdit_ == kPrecio) BuscarTarifa();
        return true;
    case Qt::Key_F9: PedirCantidad(); return true;
    case Qt::Key_Escape:
        // A cancelled edit changes nothing: the cell keeps its text and the line is not recomputed.
        DescartarCaja();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const bool antes = confirmado_;
        confirmado_ = true;
        // confirmado_ has to be true before closing, as CerrarCaja and the fill both read it. A
        // refused text puts the former value back because nothing was confirmed.
        if (!CerrarCaja()) confirmado_ = antes;
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool antes = confirmado_;
        confirmado_ = false;  // the arrow moves the row, not on to the next entry
        const bool cerrada = CerrarCaja();
        confirmado_ = antes;
        if (!cerrada) return true;
        // Read after closing, since a fill may have placed the cursor. Up from row 0 gives -1 and
        // the cursor stays.
        const int f = Fila() + (k->key() == Qt::Key_Up ? -1 : 1);
        if (f >= 0 && f < gridArticulos->rowCount()) Situar(f, Columna());
        return true;
    }
    default: break;
    }
    const QString t = k->text();
    // Control and Alt combinations and non-printing keys are left to the box, which keeps its own
    // copy, paste and cursor keys working.
    if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    // Unlike the first key in a cell, this one is judged against the text already in the box.
    const int codigo = Filtrar(columnaEdit_, t.at(0).unicode(), txtEdit->text());
    if (codigo == t.at(0).unicode()) return false;  // the box types it
    if (codigo != 0) {
        txtEdit->insert(QString(QChar(codigo)));
        if (!modificado_) Marcar(true);
    }
    return true;
}

void DialogoComposicion::BuscarReferencia() {
    const QStringList codigos = ElegirArticulos(this, QStringLiteral("Búsqueda"), true);
    if (codigos.isEmpty()) {
        if (Editando()) txtEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A single choice only goes into the box; the line is filled when the box closes, exactly as
    // for a typed reference.
    if (codigos.size() == 1) {
        if (!Editando()) edita_celda(QString());
        const QString elegido = codigos.first();
        // Compared before setText overwrites the old text, so choosing the same article again is
        // not marked as a change.
        if (txtEdit->text() != elegido && !modificado_) Marcar(true);
        txtEdit->setText(elegido);
        txtEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Several ticked: each fills a line of its own, the first the current one.
    DescartarCaja();
    int f = Fila();
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        if (i > 0) {
            const int nueva = lineas_.InsertaLinea(f);
            if (nueva >= 0) f = nueva;
        }
        // Set again for each line, because Rellenar passes it to the model and the events
        // processed at the end of each turn may run handlers that change it.
        confirmado_ = true;
        lineas_.PonerTexto(f, kReferencia, codigos[i]);
        Rellenar(f, codigos[i]);
        QApplication::processEvents();
    }
    // Cleared before the focus goes back, so that the last fill does not count as an Enter still
    // to be followed.
    confirmado_ = false;
    lineas_.CalculaTotales();
    Pintar();
    Marcar(true);  // chosen, not typed: still a change to save
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

void DialogoComposicion::BuscarTarifa() {
    // Taken from the model's line rather than from the box, which at this point is open on the
    // price.
    const QString referencia = lineas_.Texto(Fila(), kReferencia);
    AperturaModal tarifa(QStringLiteral("frmTarifaDescuento"), this);
    if (!tarifa) {
        AvisoNoDisponible(QStringLiteral("Tarifas y descuentos"));
        return;
    }
    tarifa->setProperty("Modelo", 1);
    tarifa->setProperty("RefArticulo", referencia);
    tarifa.Ejecutar();
    if (!tarifa.Elegido()) {
        if (Editando()) txtEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // If the edit has been closed while the tariff window was up, the box is opened again on the
    // current cell to receive the price.
    if (!Editando()) edita_celda(QString());
    const QString precio = tarifa.Resultado("Resultado2");
    if (txtEdit->text() != precio && !modificado_) Marcar(true);
    txtEdit->setText(precio);
    txtEdit->setFocus(Qt::OtherFocusReason);
}

void DialogoComposicion::PedirCantidad() {
    // The open edit goes into its cell first, so the answer is not overwritten by it.
    const bool antes = confirmado_;
    // Turned off so that closing the box does not advance the cursor; the value is restored at
    // once because the prompt itself confirms nothing.
    confirmado_ = false;
    const bool cerrada = CerrarCaja();
    confirmado_ = antes;
    if (!cerrada) return;
    QString respuesta;
    // Repeats until the answer is acceptable or empty. Typing "abc" brings the numbers-only
    // message and the prompt again, while an empty answer leaves the quantity as it was.
    for (;;) {
        // The answer whole: the check below sees, and quotes, what was typed.
        respuesta = ui::Actual().Entrada(QStringLiteral("Introduzca Cantidad: "), windowTitle(), QString());
        if (respuesta.isEmpty()) break;
        // Asked again, as for a text that is no number, when the quantity would keep another.
        const QString aviso = EsNumerico(respuesta) ? AvisoTecleado(kCantidad, respuesta) : QStringLiteral("Solo se permiten números");
        if (aviso.isEmpty()) break;
        Mensaje(aviso, ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
    }
    if (!respuesta.isEmpty()) {
        // As the cell shows a quantity: what is stored and counted.
        lineas_.PonerTexto(Fila(), kCantidad, TextoAlSalir(kCantidad, respuesta));
        // The totals follow, and the answer is a change to save.
        lineas_.CalculaTotales();
        Marcar(true);
        Pintar();
    }
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

bool DialogoComposicion::eventFilter(QObject* o, QEvent* e) {
    if (o == txtEdit) {
        if (e->type() == QEvent::KeyPress) {
            bool tomada = false;
            Proteger([&] { tomada = tecla_edicion(static_cast<QKeyEvent*>(e)); });
            // True stops the key here; false lets the box handle it itself. It stays false if the
            // handler does not run to its end.
            return tomada;
        }
        if (e->type() == QEvent::FocusOut && Editando() && !cerrando_) {
            // A message box or another window takes the focus for a while: the
            // box stays open; any other control takes the edit in.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // This event is not swallowed: after the edit is taken in, it still goes on to the
            // base class, so the box sees its own loss of focus.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) Proteger([this] { CerrarCaja(); });
        }
    } else if (o == gridArticulos) {
        if (e->type() == QEvent::KeyPress) {
            bool tomada = false;
            Proteger([&] { tomada = TeclaRejilla(static_cast<QKeyEvent*>(e)); });
            return tomada;
        }
        if (e->type() == QEvent::FocusIn && !cerrando_) {
            PistasSegunColumna();
            // Once Enter has confirmed an edit, coming back to the grid goes on to the next entry.
            if (confirmado_) MoverSiguienteEntrada();
        }
    } else if (o == gridArticulos->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        const QModelIndex i = gridArticulos->indexAt(p);
        // A double click below the last row has no valid index and becomes -1, which Editable
        // refuses.
        const int c = i.isValid() ? ColumnaModelo(i.column()) : -1;
        if (Editable(c)) {
            Situar(i.row(), c);
            edita_celda(QString());
        }
        // Used up whether or not a box was opened, so the table does not act on the double click
        // as well.
        return true;
    }
    return DialogoModal::eventFilter(o, e);
}

// --- price and print -----------------------------------------------------------------

void DialogoComposicion::imprime_composicion() {
    // The list is printed from the grid itself, so an open edit must be in its cell first; a
    // refused text cancels the printing.
    if (!CerrarCaja()) return;
    const auto [primero, segundo] = Subtitulos();
    ImprimirListado(gridArticulos, windowTitle(), primero, segundo, QString(), QString(), true, true);
}

void DialogoComposicion::toolFichero_ButtonClick(const QString& clave) {
    // Serves both the toolbar and the keyboard, as TeclaVentana passes its command names here. A
    // name that matches none is ignored; the two line commands are handled before they get this
    // far.
    if (clave == QLatin1String("guardar")) guarda_registro();
    else if (clave == QLatin1String("cancelar")) cancela_registro();
    else if (clave == QLatin1String("imprimir")) imprime_composicion();
    else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
    else if (clave == QLatin1String("salir")) close();
}
