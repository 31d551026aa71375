/*
 * Lists the articles a filter chooses in an editable grid, keeps the two prices of a row in step
 * and stores the rows that were edited. The vector leidas_ runs parallel to the grid: item i holds
 * what row i was loaded with, its IVA and its edited mark, so whatever changes the number of rows
 * must reset both. Committing a cell sets the mark and recalculates the other price; Escribir then
 * sends the marked rows to GuardarArticulos and takes the stored texts as the new starting point.
 * Refilling, clearing and closing first go through pregunta_guardar, which can stop them.
 */
#include "masters/stock_prices/frmArticulosMantenimiento.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RejillaEditable.h"
#include "gui/modAyuda.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace mantenimiento;

namespace {

const QString kTitulo = QStringLiteral("Mantenimiento de Stock y Precios de Artículos");
constexpr int kLongitudFiltro = 13;

// The command keys the window answers to (with their buttons' F5 and F10).
const std::vector<AtajoComando>& AtajosMantenimiento() {
    // Built on the first call and kept, so the reference returned stays valid.
    static const std::vector<AtajoComando> atajos = AtajosDe({"guardar", "cancelar", "salir"});
    return atajos;
}

}  // namespace

// Only builds and connects the controls. The field lists, the initial choice and the grid's first
// row come in Form_Load, and until then leidas_ is empty.
frmArticulosMantenimiento::frmArticulosMantenimiento(QWidget* padre)
    : DialogoModal(padre, SiFallaLaCarga::Cerrar),
      CicloRejilla({PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("artículos"), true), false, true}) {
    setObjectName(QStringLiteral("frmArticulosMantenimiento"));
    setWindowTitle(kTitulo);

    // The order of these entries matters to Pista, which finds its texts by position with the
    // separators counted.
    toolFichero = CrearBarraFichero(this,
                                    {kSeparadorBarra, {"guardar"}, {"cancelar"}, kSeparadorBarra, {"ayuda", ""}, {"salir"}, kSeparadorBarra},
                                    [this](const QString& clave) { Pulsar(clave); }, [this](int p) { return Pista(p); });
    toolLista = CrearBarraFichero(this,
                                  {{"actualizar", "F5 Actualizar", "Actualiza Lista de Artíuclos (F5)"}, {"limpiar"}},
                                  [this](const QString& clave) { Pulsar(clave); }, [](int) { return QString(); });
    toolLista->setObjectName(QStringLiteral("toolLista"));

    optTodos = Control<QRadioButton>(QStringLiteral("optTodos"), QStringLiteral("&Todos los Artículos"));
    optSeleccion = Control<QRadioButton>(QStringLiteral("optSeleccion"), QStringLiteral("&Selección de Artículos"));
    optBusqueda = Control<QRadioButton>(QStringLiteral("optBusqueda"), QStringLiteral("&Busqueda de Artículos"));

    frameSeleccion = Control<QGroupBox>(QStringLiteral("frameSeleccion"));
    comCampoSeleccion = new QComboBox(frameSeleccion);
    comCampoSeleccion->setAccessibleName(QStringLiteral("Campo de selección"));
    comCampoSeleccion->setObjectName(QStringLiteral("comCampoSeleccion"));
    auto* rejillaSeleccion = new QGridLayout(frameSeleccion);
    rejillaSeleccion->addWidget(comCampoSeleccion, 0, 0, 1, 2);
    const QString rotulos[] = {QStringLiteral("Desde:"), QStringLiteral("Hasta:")};
    for (int i = 0; i < 2; ++i) {
        etiCampo[i] = new QLabel(rotulos[i], frameSeleccion);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
        texSeleccion[i] = new QLineEdit(frameSeleccion);
        texSeleccion[i]->setObjectName(QStringLiteral("texSeleccion_%1").arg(i));
        rejillaSeleccion->addWidget(etiCampo[i], 1 + i, 0);
        rejillaSeleccion->addWidget(texSeleccion[i], 1 + i, 1);
        LimpiarEstadoAlPasar(etiCampo[i]);
    }

    frameBusqueda = Control<QGroupBox>(QStringLiteral("frameBusqueda"));
    comCampoBusqueda = new QComboBox(frameBusqueda);
    comCampoBusqueda->setAccessibleName(QStringLiteral("Campo de búsqueda"));
    comCampoBusqueda->setObjectName(QStringLiteral("comCampoBusqueda"));
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setAccessibleName(QStringLiteral("Texto a buscar"));
    texBusqueda->setObjectName(QStringLiteral("texBusqueda"));
    // These three share the frame as parent, so they exclude one another without unchecking the
    // three main choices, which belong to the dialog.
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    optBusEmpieza->setObjectName(QStringLiteral("optBusEmpieza"));
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    optBusContiene->setObjectName(QStringLiteral("optBusContiene"));
    optBusTermina = new QRadioButton(QStringLiteral("&Termina por"), frameBusqueda);
    optBusTermina->setObjectName(QStringLiteral("optBusTermina"));
    auto* rejillaBusqueda = new QGridLayout(frameBusqueda);
    rejillaBusqueda->addWidget(comCampoBusqueda, 0, 0, 1, 3);
    rejillaBusqueda->addWidget(texBusqueda, 1, 0, 1, 3);
    rejillaBusqueda->addWidget(optBusEmpieza, 2, 0);
    rejillaBusqueda->addWidget(optBusContiene, 2, 1);
    rejillaBusqueda->addWidget(optBusTermina, 2, 2);

    for (QLineEdit* caja : {texSeleccion[0], texSeleccion[1], texBusqueda}) {
        LimitarLongitud(caja, kLongitudFiltro);
        SeleccionarAlEntrar(caja);
    }
    for (QComboBox* combo : {comCampoSeleccion, comCampoBusqueda}) combo->setEditable(false);
    // eventFilter has to see these four receive the focus; it passes the focus on to the search
    // text or to the field list.
    for (QRadioButton* o : {optBusEmpieza, optBusContiene, optBusTermina, optBusqueda}) o->installEventFilter(this);
    for (QRadioButton* o : {optTodos, optSeleccion, optBusqueda})
        connect(o, &QRadioButton::toggled, this, [this, o](bool marcado) {
            // A change of choice toggles two buttons, one off and one on. Acting on the checked
            // one alone runs ElegirOpcion once for each change.
            if (marcado) ElegirOpcion(o);
        });

    RejillaEditable::Configuracion c;
    c.limites = {{kDescripcion, 40}, {kStock, 14}, {kPrecio, 14}, {kPrecioIva, 14}};
    c.flechas = true;
    // The three figure columns share the decimal key filter, and TextoConfirmado rewrites what was
    // typed when the cell is committed. The column is captured by value because the function
    // outlives this loop.
    for (int columna : {int(kStock), int(kPrecio), int(kPrecioIva)}) {
        RejillaEditable::Configuracion::Columna col;
        col.filtro = [](int codigo, const QString& texto) { return FiltrarTeclaDecimal(codigo, true, texto); };
        col.confirmado = [columna](const QString& texto) { return TextoConfirmado(columna, texto); };
        c.columnas[columna] = col;
    }
    gridArticulos = new RejillaEditable(std::move(c), this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    for (int columna : {int(kStock), int(kPrecio), int(kPrecioIva)})
        gridArticulos->EstablecerAlineacion(columna, Qt::AlignRight | Qt::AlignVCenter);
    LimpiarEstadoAlPasar(gridArticulos);
    LimpiarEstadoAlPasar(toolLista);
    LimpiarEstadoAlPasar(this);
    // Any change of the box's text while it edits a cell, the text that
    // opening puts into it included, is a change to save.
    connect(gridArticulos->Caja(), &QLineEdit::textChanged, this, [this] {
        if (gridArticulos->Editando()) CampoCambiado();
    });
    connect(gridArticulos, &RejillaEditable::CeldaConfirmada, this, [this](int fila, int columna, const QString&) {
        // The mark only says that some cell of the row was committed. Which fields are written is
        // decided later, when GuardarArticulos compares the texts with the loaded ones.
        if (fila < static_cast<int>(leidas_.size())) leidas_[static_cast<std::size_t>(fila)].editada = true;
        RecalcularPrecio(fila, columna);
    });

    auto* opciones = new QVBoxLayout;
    opciones->addWidget(optTodos);
    opciones->addWidget(optSeleccion);
    opciones->addWidget(optBusqueda);
    opciones->addStretch(1);
    auto* eleccion = new QHBoxLayout;
    eleccion->addLayout(opciones);
    eleccion->addWidget(frameSeleccion, 1);
    eleccion->addWidget(frameBusqueda, 1);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(toolFichero);
    columna->addLayout(eleccion);
    columna->addWidget(toolLista);
    columna->addWidget(gridArticulos, 1);
    // The grid keeps a height of its own however small the window is made.
    setMinimumHeight(ui::PixelesDeTwips(3180) + gridArticulos->verticalHeader()->defaultSectionSize() * 3);
    resize(ui::PixelesDeTwips(8400), ui::PixelesDeTwips(7200));

    // Tecla gets the keys ahead of the focused control, and its result tells whether it has dealt
    // with the key.
    VistaPreviaTecladoProtegida(this, [this](QKeyEvent* k) { return Tecla(k); });
}

void frmArticulosMantenimiento::Registrar() {
    RegistrarNuevo<frmArticulosMantenimiento>(QStringLiteral("frmArticulosMantenimiento"));
}

// Pista joins these words into its hints, so they carry their own trailing space: "del " and
// "articulo " give "Guarda los datos del articulo actual en disco."
void frmArticulosMantenimiento::inicializa_textos() {
    palabraArticulo_ = QStringLiteral("articulo ");
    palabraDel_ = QStringLiteral("del ");
    palabraUn_ = QStringLiteral("un ");
}

// Positions start at 1 and count the separators of toolFichero: guardar is 2, cancelar 3, ayuda 5
// and salir 6. An entry added to the bar or moved in it shifts these numbers. Other positions get
// an empty hint.
QString frmArticulosMantenimiento::Pista(int posicion) const {
    switch (posicion) {
    case 2: return QStringLiteral("Guarda los datos ") + palabraDel_ + palabraArticulo_ + QStringLiteral("actual en disco.");
    case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + palabraUn_ + palabraArticulo_;
    case 5: return QStringLiteral("Ayuda.");
    case 6: return QStringLiteral("Cierra esta ventana.");
    default: return QString();
    }
}

// The field lists are filled before an entry is chosen in them, and the grid gets its columns
// before limpia_todo puts the first row in.
void frmArticulosMantenimiento::Form_Load() {
    inicializa_textos();
    LlenarComboCampos(comCampoSeleccion, QStringLiteral("Articulos"));
    LlenarComboCampos(comCampoBusqueda, QStringLiteral("Articulos"));
    comCampoSeleccion->setCurrentIndex(0);
    // The search starts on the second field, or on the first when the list has no second one.
    comCampoBusqueda->setCurrentIndex(comCampoBusqueda->count() > 1 ? 1 : 0);
    optBusContiene->setChecked(true);
    optTodos->setChecked(true);
    // Checking a button that is already checked sends no signal, so the frames are set here as
    // well. Running ElegirOpcion twice does no harm.
    ElegirOpcion(optTodos);
    inicio_rejilla();
    limpia_todo();
    Marcar(false);
}

void frmArticulosMantenimiento::Form_Activate() { gridArticulos->setFocus(Qt::OtherFocusReason); }

void frmArticulosMantenimiento::inicio_rejilla() {
    gridArticulos->setColumnCount(kColumnas);
    gridArticulos->setHorizontalHeaderLabels(
        {QStringLiteral("Referencia"), QStringLiteral("Descripción"), QStringLiteral("Stock"), QStringLiteral("Precio 1"),
         QStringLiteral("PVP 1 con IVA")});
    gridArticulos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Widths in twips, 1440 to the inch: at 96 dots per inch the 1500 of the reference column come
    // to 100 pixels.
    const int anchos[kColumnas] = {1500, 3000, 1000, 1200, 1200};
    for (int i = 0; i < kColumnas; ++i) gridArticulos->setColumnWidth(i, ui::PixelesDeTwips(anchos[i]));
}

// Leaves one blank row with one blank item in leidas_, so grid and vector still match. While the
// reference of that row is empty, GuardarArticulos passes over it.
void frmArticulosMantenimiento::limpia_pestaña_general() {
    // An open edit is dropped before its row goes; committed later, it would land on a row with
    // other contents.
    gridArticulos->Descartar();
    gridArticulos->Vaciar(1);
    leidas_.assign(1, Leida{});
    gridArticulos->setCurrentCell(0, 0);
    LimpiarMensajeEstado();
}

// Fills in only the fields that belong to the checked option. With optTodos the filter is returned
// as it was constructed, and texts left in the disabled boxes have no effect.
Filtro frmArticulosMantenimiento::FiltroActual() const {
    Filtro f;
    if (optSeleccion->isChecked()) {
        f.eleccion = Eleccion::Seleccion;
        f.campoSeleccion = comCampoSeleccion->currentText();
        f.desde = texSeleccion[0]->text();
        f.hasta = texSeleccion[1]->text();
    } else if (optBusqueda->isChecked()) {
        f.eleccion = Eleccion::Busqueda;
        f.campoBusqueda = comCampoBusqueda->currentText();
        f.texto = texBusqueda->text();
        // Contiene also covers the case where none of the three modes is checked.
        f.condicion = optBusEmpieza->isChecked() ? Condicion::EmpiezaPor
                      : optBusTermina->isChecked() ? Condicion::TerminaPor
                                                   : Condicion::Contiene;
    }
    return f;
}

// Replaces the rows without asking about unsaved edits; Rellenar asks before calling it, and a
// cancel wants the edits gone.
void frmArticulosMantenimiento::actualiza_lista() {
    limpia_todo();
    std::vector<FilaArticulo> filas;
    // The list was emptied before the read, so a failed one leaves the blank row and not articles
    // of an earlier filter. A filter that matches nothing ends with the same blank row, but goes
    // on to set the focus.
    if (!Proteger([&] { filas = LeerArticulos(FiltroActual()); })) return;
    if (!filas.empty()) {
        gridArticulos->Vaciar(static_cast<int>(filas.size()));
        leidas_.assign(filas.size(), Leida{});
        for (std::size_t i = 0; i < filas.size(); ++i) {
            for (int c = 0; c < kColumnas; ++c) gridArticulos->PonerTexto(static_cast<int>(i), c, filas[i].celdas[c]);
            // The loaded texts are kept beside the grid because the save compares against them,
            // and the IVA because no column shows it.
            leidas_[i] = {filas[i].celdas, filas[i].iva, false};
        }
    }
    gridArticulos->setCurrentCell(0, 0);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

// Works from the committed text of one price and overwrites the other. With an IVA of 21, a price
// of 100 gives 121, and 121 typed into the IVA column gives back 100. A change of description or
// stock leaves both prices alone.
void frmArticulosMantenimiento::RecalcularPrecio(int fila, int columna) {
    // A row without an item in leidas_ has no known IVA, so nothing is calculated for it.
    if (fila < 0 || fila >= static_cast<int>(leidas_.size())) return;
    const float iva = leidas_[static_cast<std::size_t>(fila)].iva;
    if (columna == kPrecio)
        gridArticulos->PonerTexto(fila, kPrecioIva, PrecioConIva(gridArticulos->Texto(fila, kPrecio), iva));
    else if (columna == kPrecioIva)
        gridArticulos->PonerTexto(fila, kPrecio, PrecioSinIva(gridArticulos->Texto(fila, kPrecioIva), iva));
}

void frmArticulosMantenimiento::HabilitarGuardar(bool habilitado) { HabilitarBotones(toolFichero, 2, habilitado); }

// An open edit is stored first, with the other price it gives.
bool frmArticulosMantenimiento::ConfirmarEdicion() {
    // Escribir reads the cells and the edited marks, so a text still in the edit box would be
    // missed without this.
    gridArticulos->Confirmar();
    return true;
}

void frmArticulosMantenimiento::DescartarEdicion() { gridArticulos->Descartar(); }

// Returns true only when no row was refused. The work goes in four steps: collect the marked rows,
// check their prices, store them, and bring leidas_ up to date.
bool frmArticulosMantenimiento::Escribir() {
    std::vector<FilaEditada> filas;
    // Ties each collected row to its place in the grid: with rows 2 and 5 edited, indices holds 2
    // and 5 while filas has items 0 and 1.
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < leidas_.size(); ++i) {
        if (!leidas_[i].editada) continue;
        FilaEditada f{leidas_[i].celdas, {}};
        for (int c = 0; c < kColumnas; ++c) f.actuales[c] = gridArticulos->Texto(static_cast<int>(i), c);
        filas.push_back(f);
        indices.push_back(i);
    }
    // A price PVP 1 would keep as another number stops the save before it writes.
    for (std::size_t k = 0; k < filas.size(); ++k) {
        const QString& precio = filas[k].actuales[kPrecio];
        // A price still showing its loaded text is not checked, so a figure nobody changed cannot
        // block the save.
        if (precio == filas[k].leidas[kPrecio]) continue;
        const QString aviso = AvisoCifrasCampo(precio, db::TipoCampo::Single, gMonedaPrincipal, QStringLiteral("Precio 1"));
        if (aviso.isEmpty()) continue;
        ui::Actual().Mensaje(aviso, ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
        // The cursor goes to the offending price. Only the first one is reported, and the others
        // come up on later attempts.
        gridArticulos->setCurrentCell(static_cast<int>(indices[k]), kPrecio);
        return false;
    }
    // A save that could not be committed throws and keeps every row as edited.
    const QStringList fallidas = GuardarArticulos(filas);
    for (std::size_t k = 0; k < filas.size(); ++k) {
        // A refused row keeps its mark and its loaded texts, so the next save tries it again with
        // the same differences.
        if (fallidas.contains(filas[k].actuales[kReferencia])) continue;
        leidas_[indices[k]].celdas = filas[k].actuales;
        leidas_[indices[k]].editada = false;
    }
    if (!fallidas.isEmpty()) {
        ui::Actual().Mensaje(QStringLiteral("No se han guardado los artículos siguientes: ") + fallidas.join(QStringLiteral(", ")) +
                                 QStringLiteral("."),
                             ui::Botones::Aceptar, ui::Icono::Exclamacion, windowTitle());
        // False although other rows may be stored by now; those have lost their mark and are not
        // sent again.
        return false;
    }
    return true;
}

// A true answer from pregunta_guardar means the command must not go on, so the rows and their
// edits stay as they are.
void frmArticulosMantenimiento::Rellenar() {
    if (!pregunta_guardar()) actualiza_lista();
}

void frmArticulosMantenimiento::Limpiar() {
    if (!pregunta_guardar()) limpia_todo();
}

void frmArticulosMantenimiento::cierra_ventana() {
    if (pregunta_guardar()) return;
    // While the flag is up, a reject() that the base class reaches during closing goes straight
    // through and does not ask a second time.
    cerrando_ = true;
    DialogoModal::reject();
    cerrando_ = false;
}

void frmArticulosMantenimiento::reject() {
    // Escape and the close box ask as "salir" does.
    if (cerrando_) {
        DialogoModal::reject();
        return;
    }
    // The question can lead to a save that throws, so the call is guarded as the read of the list
    // is.
    Proteger([this] { cierra_ventana(); });
}

// Passes the focus on from the radio buttons. For optBusqueda this happens only while it is
// already checked; when it becomes checked, ElegirOpcion moves the focus itself.
bool frmArticulosMantenimiento::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // A search mode taking the focus becomes the mode and hands the focus to the text.
        if (o == optBusEmpieza || o == optBusContiene || o == optBusTermina) {
            static_cast<QRadioButton*>(o)->setChecked(true);
            texBusqueda->setFocus(Qt::OtherFocusReason);
        } else if (o == optBusqueda && optBusqueda->isChecked()) {
            comCampoBusqueda->setFocus(Qt::OtherFocusReason);
        }
    }
    // The event still reaches the base class, whatever was done with the focus.
    return DialogoModal::eventFilter(o, e);
}

// Enables the frame of the chosen option and disables the other; for optTodos both conditions are
// false and both frames go off.
void frmArticulosMantenimiento::ElegirOpcion(QRadioButton* opcion) {
    const bool seleccion = opcion == optSeleccion;
    const bool busqueda = opcion == optBusqueda;
    frameSeleccion->setEnabled(seleccion);
    // The children are switched one by one as well as the frame. A widget disabled by its own call
    // stays disabled when only its parent is enabled again.
    for (QWidget* w : {static_cast<QWidget*>(comCampoSeleccion), static_cast<QWidget*>(etiCampo[0]), static_cast<QWidget*>(etiCampo[1]),
                       static_cast<QWidget*>(texSeleccion[0]), static_cast<QWidget*>(texSeleccion[1])})
        w->setEnabled(seleccion);
    frameBusqueda->setEnabled(busqueda);
    for (QWidget* w : {static_cast<QWidget*>(comCampoBusqueda), static_cast<QWidget*>(texBusqueda), static_cast<QWidget*>(optBusEmpieza),
                       static_cast<QWidget*>(optBusContiene), static_cast<QWidget*>(optBusTermina)})
        w->setEnabled(busqueda);
    // While the window is hidden, as a choice set during loading may find it, the focus is left
    // alone.
    if (!isVisible()) return;
    if (seleccion) comCampoSeleccion->setFocus(Qt::OtherFocusReason);
    if (busqueda) comCampoBusqueda->setFocus(Qt::OtherFocusReason);
}

// Common entry for the buttons of both bars and for the shortcuts with a modifier. A key that
// matches no command does nothing.
void frmArticulosMantenimiento::Pulsar(const QString& clave) {
    if (clave == QLatin1String("guardar")) guarda_registro();
    else if (clave == QLatin1String("cancelar")) cancela_registro();
    else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
    else if (clave == QLatin1String("salir")) cierra_ventana();
    else if (clave == QLatin1String("actualizar")) Rellenar();
    else if (clave == QLatin1String("limpiar")) Limpiar();
}

// Returns true when the key has been dealt with here; false leaves it to the control that has the
// focus.
bool frmArticulosMantenimiento::Tecla(QKeyEvent* k) {
    // The mask drops the keypad flag, so Enter on the numeric keypad counts as a key without
    // modifiers.
    const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QObject* foco = focusWidget();
    if (m == Qt::NoModifier) {
        switch (k->key()) {
        case Qt::Key_F5: Rellenar(); return true;
        case Qt::Key_F10: Limpiar(); return true;
        case Qt::Key_F1: AyudaDeVentana(this); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // These are the boxes that complete a filter, so Enter reads the list at once. In the
            // other filter controls it is handed to IntroEscape.
            if (foco == texSeleccion[1] || foco == texBusqueda) {
                Rellenar();
                return true;
            }
            if (foco == texSeleccion[0] || foco == comCampoSeleccion || foco == comCampoBusqueda) return IntroEscape(k);
            return false;
        case Qt::Key_Escape:
            if (foco == texSeleccion[0] || foco == texSeleccion[1] || foco == texBusqueda || foco == comCampoSeleccion ||
                foco == comCampoBusqueda)
                return IntroEscape(k);
            // Outside the filter controls Escape is not taken, so the grid can use it for its edit
            // and the dialog for closing.
            return false;
        default: return false;
        }
    }
    // Reached only with Shift, Ctrl or Alt held, since the plain keys have all returned above.
    const QString clave = ComandoDeTecla(AtajosMantenimiento(), k->key(), m);
    if (clave.isEmpty()) return false;
    Pulsar(clave);
    return true;
}
