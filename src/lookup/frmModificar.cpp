/*
 * Shows a form that changes one field over many records of a table, and lists the result. The
 * constructor builds the controls, then the first show loads the fields from PrepararModificar and
 * fills the combos; a load that throws ends with the window closing itself. From then on the
 * controls hold the whole state: Entrada copies them into an EntradaModificar, inicia_proceso asks
 * for confirmation and hands that copy to EjecutarModificar, and the rows returned go into the
 * model behind the list. The radio buttons for the kind of change, their value boxes and the
 * OperacionModificar values share one index from 0 to 5, and several loops rely on it.
 */
#include "lookup/frmModificar.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "gui/BarraFichero.h"
#include "gui/ModeloRegistros.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAccesos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/ErrorBD.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"
#include "reports/PiezasListado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

// The order of the calls matters. The labels come first because ConstruirNuevoValor places two of
// them in its grid, Disponer needs the controls to exist already, and Conectar comes last so that
// the initial ticks set during construction trigger none of its handlers.
frmModificar::frmModificar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmModificar"));
    for (int i = 0; i < 6; ++i) etiCampo[i] = Nombrado(new QLabel(this), QStringLiteral("etiCampo_%1").arg(i));
    etiCampo[0]->setText(QStringLiteral("Campo a modificar:"));
    etiCampo[1]->setText(QStringLiteral("Registros donde se producirá la modificación:"));
    etiCampo[2]->setText(QStringLiteral("%"));
    etiCampo[3]->setText(QStringLiteral("%"));
    etiCampo[4]->setText(QStringLiteral("Opciones:"));
    etiCampo[5]->setText(QStringLiteral("Registros listados:"));
    // Stays hidden until a run ends; inicia_proceso then uses it for the count of records or for
    // the line about a failed run.
    etiCampo[5]->hide();
    comCampoModificar = Nombrado(new QComboBox(this), QStringLiteral("comCampoModificar"));

    ConstruirNuevoValor();
    ConstruirOpciones();
    ConstruirRegistros();
    ConstruirSeleccion();
    ConstruirBusqueda();
    ConstruirLista();
    Disponer();
    Conectar();
}

// --- construction ----------------------------------------------------------------------

// The kinds of change, each with its boxes, in their frame.
void frmModificar::ConstruirNuevoValor() {
    frameNuevoValor = Nombrado(new QGroupBox(QStringLiteral("Nuevo valor para el campo:"), this), QStringLiteral("frameNuevoValor"));
    optAumentaPorcentaje = Nombrado(new QRadioButton(QStringLiteral("Aumenta un Porcentaje:"), frameNuevoValor), QStringLiteral("optAumentaPorcentaje"));
    optAumentaFijo = Nombrado(new QRadioButton(QStringLiteral("Aumenta un Valor Fijo:"), frameNuevoValor), QStringLiteral("optAumentaFijo"));
    optDisminuyePorcentaje = Nombrado(new QRadioButton(QStringLiteral("Disminuye un Porcentaje:"), frameNuevoValor), QStringLiteral("optDisminuyePorcentaje"));
    optDisminuyeFijo = Nombrado(new QRadioButton(QStringLiteral("Disminuye un Valor Fijo:"), frameNuevoValor), QStringLiteral("optDisminuyeFijo"));
    optEstableceFijo = Nombrado(new QRadioButton(QStringLiteral("Se establece en un valor fijo:"), frameNuevoValor), QStringLiteral("optEstableceFijo"));
    optFuncion = Nombrado(new QRadioButton(QStringLiteral("Función:"), frameNuevoValor), QStringLiteral("optFuncion"));
    optEstableceFijo->setChecked(true);
    // Box i belongs to the operation at position i of Operaciones, so boxes 0 and 2 are the two
    // percentages and box 5 is the operand of the function.
    for (int i = 0; i < 6; ++i) {
        bdCampo[i] = Nombrado(new QLineEdit(frameNuevoValor), QStringLiteral("bdCampo_%1").arg(i));
        if (i == 0 || i == 2) {
            // A percentage takes decimals ("7,5"), in the program's separator.
            bdCampo[i]->setText(QStringLiteral("0"));
            FiltroDecimal(bdCampo[i], false);
            // Six characters are enough for 999,99: three digits, the separator and two decimals.
            LimitarLongitud(bdCampo[i], 6);
        } else {
            FiltroDecimal(bdCampo[i], true);
            UnSoloSigno(bdCampo[i]);
            LimitarLongitud(bdCampo[i], 14);
        }
    }
    // The arrays do not run in step here: updownCampo[1] drives bdCampo[2], the second percentage,
    // and not bdCampo[1].
    updownCampo[0] = CrearUpDown(bdCampo[0], 0, 999, frameNuevoValor, QStringLiteral("updownCampo_0"));
    updownCampo[1] = CrearUpDown(bdCampo[2], 0, 999, frameNuevoValor, QStringLiteral("updownCampo_2"));
    comFuncion = Nombrado(new QComboBox(frameNuevoValor), QStringLiteral("comFuncion"));
    comOperador = Nombrado(new QComboBox(frameNuevoValor), QStringLiteral("comOperador"));
    auto* valores = new QGridLayout(frameNuevoValor);
    const std::array<QRadioButton*, 6> opciones = Operaciones();
    auto* grupoValor = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        grupoValor->addButton(opciones[i]);
        valores->addWidget(opciones[i], i, 0);
        // The function row is built from three parts, a field, an operator and a figure, so it
        // takes three cells where the other rows need a single box.
        if (i == 5) {
            valores->addWidget(comFuncion, i, 1);
            valores->addWidget(comOperador, i, 2);
            valores->addWidget(bdCampo[5], i, 3);
        } else {
            valores->addWidget(bdCampo[i], i, 1);
        }
    }
    valores->addWidget(updownCampo[0], 0, 2);
    valores->addWidget(etiCampo[2], 0, 3);
    valores->addWidget(updownCampo[1], 2, 2);
    valores->addWidget(etiCampo[3], 2, 3);
}

void frmModificar::ConstruirOpciones() {
    chkRedondear = Nombrado(new QCheckBox(QStringLiteral("Redondear nuevos valores"), this), QStringLiteral("chkRedondear"));
    chkResumen = Nombrado(new QCheckBox(QStringLiteral("Mostrar resumen"), this), QStringLiteral("chkResumen"));
    chkAjustar = Nombrado(new QCheckBox(QStringLiteral("Ajustar a la suma de sus componentes"), this), QStringLiteral("chkAjustar"));
    chkRedondear->setChecked(true);
    chkResumen->setChecked(true);
    // prepara_formulario shows it again only when the table's preparation has fijo set.
    chkAjustar->hide();
}

// The choice of records: all, a selection or a search.
void frmModificar::ConstruirRegistros() {
    optTodos = Nombrado(new QRadioButton(QStringLiteral("Todos los registros"), this), QStringLiteral("optTodos"));
    optSeleccion = Nombrado(new QRadioButton(QStringLiteral("Selección de registros"), this), QStringLiteral("optSeleccion"));
    optBusqueda = Nombrado(new QRadioButton(QStringLiteral("Busqueda de registros"), this), QStringLiteral("optBusqueda"));
    // The group makes the three choices exclude each other; Entrada relies on this when it tests
    // two of them and takes the third as the remaining case.
    auto* grupoRegistros = new QButtonGroup(this);
    for (QRadioButton* b : {optTodos, optSeleccion, optBusqueda}) grupoRegistros->addButton(b);
    optTodos->setChecked(true);
}

// The two ranges of the selection, each on its own field.
void frmModificar::ConstruirSeleccion() {
    frameSeleccion = Nombrado(new QGroupBox(this), QStringLiteral("frameSeleccion"));
    frameSeleccion->setEnabled(false);
    auto* filas = new QGridLayout(frameSeleccion);
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        chkSeleccion[k] = Nombrado(new QCheckBox(frameSeleccion), QStringLiteral("chkSeleccion_%1").arg(i));
        chkSeleccion[k]->setAccessibleName(QStringLiteral("Criterio %1").arg(i + 1));
        comSeleccion[k] = Nombrado(new QComboBox(frameSeleccion), QStringLiteral("comSeleccion_%1").arg(i));
        etiDesde[k] = Nombrado(new QLabel(QStringLiteral("Desde:"), frameSeleccion), QStringLiteral("etiDesde_%1").arg(i));
        txtDesde[k] = Nombrado(new QLineEdit(frameSeleccion), QStringLiteral("txtDesde_%1").arg(i));
        etiHasta[k] = Nombrado(new QLabel(QStringLiteral("Hasta:"), frameSeleccion), QStringLiteral("etiHasta_%1").arg(i));
        txtHasta[k] = Nombrado(new QLineEdit(frameSeleccion), QStringLiteral("txtHasta_%1").arg(i));
        int c = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{chkSeleccion[k], comSeleccion[k], etiDesde[k], txtDesde[k], etiHasta[k], txtHasta[k]})
            filas->addWidget(w, i, c++);
        for (QLineEdit* caja : {txtDesde[k], txtHasta[k]}) {
            // The handler copies caja and i because both loop variables are gone by the time the
            // user leaves the box.
            caja->setMaxLength(14);
            AlSalirDelCampo(caja, [this, caja, i] { SalirLimite(caja, i); });
        }
        // Called after the row's controls exist. The tick box starts clear, so the row begins with
        // only that box visible.
        MostrarFila(i);
    }
}

void frmModificar::ConstruirBusqueda() {
    frameBusqueda = Nombrado(new QGroupBox(this), QStringLiteral("frameBusqueda"));
    comBusqueda = Nombrado(new QComboBox(frameBusqueda), QStringLiteral("comBusqueda"));
    comBusqueda->setAccessibleName(QStringLiteral("Campo de búsqueda"));
    texBusqueda = Nombrado(new QLineEdit(frameBusqueda), QStringLiteral("texBusqueda"));
    texBusqueda->setAccessibleName(QStringLiteral("Texto a buscar"));
    texBusqueda->setMaxLength(14);
    optBusEmpieza = Nombrado(new QRadioButton(QStringLiteral("Empieza por"), frameBusqueda), QStringLiteral("optBusEmpieza"));
    optBusContiene = Nombrado(new QRadioButton(QStringLiteral("Contiene"), frameBusqueda), QStringLiteral("optBusContiene"));
    optBusTermina = Nombrado(new QRadioButton(QStringLiteral("Termina por"), frameBusqueda), QStringLiteral("optBusTermina"));
    optBusContiene->setChecked(true);
    auto* busqueda = new QHBoxLayout(frameBusqueda);
    busqueda->addWidget(comBusqueda, 2);
    for (QRadioButton* b : {optBusEmpieza, optBusContiene, optBusTermina}) busqueda->addWidget(b);
    busqueda->addWidget(texBusqueda, 2);
}

// The rows changed, the progress and the commands.
void frmModificar::ConstruirLista() {
    lvModificar = Nombrado(new QTreeView(this), QStringLiteral("lvModificar"));
    // The view does not take ownership of its model, so the window is made the parent and destroys
    // it.
    modelo_ = new ModeloRegistros(this);
    lvModificar->setModel(modelo_);
    lvModificar->setRootIsDecorated(false);
    lvModificar->setItemsExpandable(false);
    // Lets the view take one row's height for all of them instead of measuring each, which matters
    // when a run lists many records.
    lvModificar->setUniformRowHeights(true);
    lvModificar->setAllColumnsShowFocus(true);
    lvModificar->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvModificar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A tree view's header does not report clicks by default; without this, sectionClicked would
    // not reach lvModificar_ColumnClick.
    lvModificar->header()->setSectionsClickable(true);
    // Keeps the last column at the width that inicia_proceso calculates instead of stretching it
    // to the edge.
    lvModificar->header()->setStretchLastSection(false);
    pbModificar = Nombrado(new QProgressBar(this), QStringLiteral("pbModificar"));
    pbModificar->setRange(0, 100);
    pbModificar->hide();
    btnComando[0] = Nombrado(new QPushButton(QStringLiteral("&Iniciar Proceso"), this), QStringLiteral("btnComando_0"));
    btnComando[1] = Nombrado(new QPushButton(QStringLiteral("&Salir"), this), QStringLiteral("btnComando_1"));
}

void frmModificar::Disponer() {
    auto* raiz = new QVBoxLayout(this);
    auto* campo = new QHBoxLayout;
    campo->addWidget(etiCampo[0]);
    campo->addWidget(comCampoModificar, 1);
    raiz->addLayout(campo);
    auto* medio = new QHBoxLayout;
    medio->addWidget(frameNuevoValor, 2);
    auto* opcionesCol = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{etiCampo[4], chkRedondear, chkResumen, chkAjustar}) opcionesCol->addWidget(w);
    opcionesCol->addStretch(1);
    medio->addLayout(opcionesCol, 1);
    raiz->addLayout(medio);
    raiz->addWidget(etiCampo[1]);
    raiz->addWidget(optTodos);
    raiz->addWidget(optSeleccion);
    raiz->addWidget(frameSeleccion);
    raiz->addWidget(optBusqueda);
    raiz->addWidget(frameBusqueda);
    raiz->addWidget(lvModificar, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(etiCampo[5]);
    abajo->addWidget(pbModificar, 1);
    abajo->addStretch(1);
    abajo->addWidget(btnComando[0]);
    abajo->addWidget(btnComando[1]);
    raiz->addLayout(abajo);
}

void frmModificar::Conectar() {
    // The signal also comes when the combo is filled or changed by code, so the frame's title
    // follows the field chosen by prepara_formulario as well as the user's choice.
    connect(comCampoModificar, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { frameNuevoValor->setTitle(QStringLiteral("Nuevo valor para el campo ") + t); });
    const std::array<QRadioButton*, 6> opciones = Operaciones();
    // Stops at 5 on purpose of the layout: the function row has two combos before its box, so
    // choosing it leaves the focus where it is.
    for (int i = 0; i < 5; ++i)
        connect(opciones[i], &QRadioButton::clicked, this, [this, i] { bdCampo[i]->setFocus(); });
    // These three use clicked, which setChecked does not emit. Code that picks an option itself
    // must also call the matching Elegir method, as prepara_formulario does.
    connect(optSeleccion, &QRadioButton::clicked, this, [this] { ElegirSeleccion(); });
    connect(optBusqueda, &QRadioButton::clicked, this, [this] { ElegirBusqueda(); });
    connect(optTodos, &QRadioButton::clicked, this, [this] { ElegirTodos(); });
    // Uses toggled, which is emitted for changes made by code too. Unticking the boxes in
    // ElegirBusqueda or ElegirTodos therefore hides their ranges with no further call.
    for (int i = 0; i < 2; ++i) connect(chkSeleccion[i], &QCheckBox::toggled, this, [this, i] { MostrarFila(i); });
    // The other two conditions move the focus to the text from eventFilter, when they receive it
    // themselves.
    connect(optBusContiene, &QRadioButton::clicked, this, [this] { texBusqueda->setFocus(); });
    connect(lvModificar->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvModificar_ColumnClick(c); });
    connect(btnComando[0], &QPushButton::clicked, this, [this] { inicia_proceso(); });
    connect(btnComando[1], &QPushButton::clicked, this, [this] { Cerrar(); });
}

// The pointer belongs to the whole application, so a wait pointer still set when the window goes
// would outlive it.
frmModificar::~frmModificar() { ui::Actual().EstablecerPuntero(ui::Puntero::Normal); }

void frmModificar::Registrar() {
    RegistrarVentana(QStringLiteral("frmModificar"), [](QWidget* padre) -> QWidget* { return new frmModificar(padre); });
}

// Loads once, on the first show. mostrada_ is set before the load, so a failed load is not
// repeated by a later show. The exception is caught here because it must not travel through Qt's
// event handling; cargada_ then stays false and Form_Activate closes the window.
void frmModificar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (mostrada_) return;
    mostrada_ = true;
    try {
        prepara_formulario();
        CentrarFormulario(this, true);
        cargada_ = true;
    } catch (const std::exception& x) {
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        MostrarError(x);
    }
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    // The window sees the keys before its controls do.
    installEventFilter(this);
    // Covers the controls that exist at this moment; one created later needs the filter installed
    // separately. Coming after the load, it does not see the events of the filling.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // Waits for the event loop, so that a window whose load failed is closed after its show event
    // has finished and not from inside it.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmModificar::Form_Activate() {
    if (!cargada_) Cerrar();
}

// Inside the MDI area the parent is the sub-window that carries the frame, and that is what has to
// close. Anywhere else the widget closes itself.
void frmModificar::Cerrar() {
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// Fills the controls from the preparation in a fixed order: texts, lists, first entries, then the
// two special cases, which override those defaults. Errors are left to the caller, showEvent,
// which treats them as a failed load.
void frmModificar::prepara_formulario() {
    modelo_->Vaciar();
    modelo_->EstablecerColumnas({}, {});
    preparacion_ = PrepararModificar(tabla, Modelo);
    const PreparacionModificar& p = preparacion_;
    setWindowTitle(p.titulo);
    etiCampo[1]->setText(p.etiquetaRegistros);
    optSeleccion->setText(p.opcionSeleccion);
    optBusqueda->setText(p.opcionBusqueda);
    optTodos->setText(p.opcionTodos);
    for (QComboBox* c : {comCampoModificar, comFuncion, comOperador, comSeleccion[0], comSeleccion[1], comBusqueda}) c->clear();
    comOperador->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")});
    comOperador->setCurrentIndex(0);
    // Two lists feed the combos: campos are the fields that records can be filtered by, cambiables
    // the ones that can be changed or used as the function's source.
    for (const CampoModificable& c : p.campos)
        for (QComboBox* combo : {comSeleccion[0], comSeleccion[1], comBusqueda}) combo->addItem(c.nombre);
    for (const CampoModificable& c : p.cambiables)
        for (QComboBox* combo : {comCampoModificar, comFuncion}) combo->addItem(c.nombre);
    etiCampo[5]->setText(p.etiquetaListados);
    for (QComboBox* c : {comCampoModificar, comFuncion, comSeleccion[0], comSeleccion[1], comBusqueda})
        if (c->count() > 0) c->setCurrentIndex(0);
    // Here rounding and adjusting are forced on and locked, and the controls for the new value are
    // disabled. The field, the records and the summary option remain open to the user. The
    // fixed-value option stays checked from construction, so that is the operation Entrada
    // reports.
    if (p.fijo) {
        chkRedondear->setChecked(true);
        chkRedondear->setEnabled(false);
        chkAjustar->show();
        chkAjustar->setChecked(true);
        chkAjustar->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{comFuncion, comOperador, bdCampo[5], optAumentaPorcentaje, optAumentaFijo,
                                                          optDisminuyePorcentaje, optDisminuyeFijo, optEstableceFijo, optFuncion,
                                                          bdCampo[0], bdCampo[1], bdCampo[2], bdCampo[3], bdCampo[4],
                                                          updownCampo[0], updownCampo[1]})
            w->setEnabled(false);
    }
    // Prepares a common change in advance: the field Estado set to Pagado for the records whose
    // Vencimiento falls in the current month. The user can still alter it before starting.
    if (p.estado) {
        // A preset entry the list lacks is a load error.
        auto elegir = [](QComboBox* c, const QString& t) {
            const int i = c->findText(t);
            if (i < 0) throw ErrorSistema(db::error::ElementoNoEncontrado, t);
            c->setCurrentIndex(i);
        };
        elegir(comCampoModificar, QStringLiteral("Estado"));
        optEstableceFijo->setChecked(true);
        bdCampo[4]->setText(QStringLiteral("Pagado"));
        optSeleccion->setChecked(true);
        // Needed because setChecked above emits no clicked signal; without it the selection frame
        // would stay disabled.
        ElegirSeleccion();
        // Ticking the box runs MostrarFila through its toggled signal, which makes the first range
        // visible.
        chkSeleccion[0]->setChecked(true);
        elegir(comSeleccion[0], QStringLiteral("Vencimiento"));
        const auto [desde, hasta] = LimitesDelMes(QDate::currentDate());
        txtDesde[0]->setText(desde);
        txtHasta[0]->setText(hasta);
    }
}

void frmModificar::ElegirSeleccion() {
    frameSeleccion->setEnabled(true);
    // The boxes are enabled one by one because the other two choices disable them individually,
    // and Qt keeps such a state even after the parent frame is enabled again.
    for (QCheckBox* c : chkSeleccion) c->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frameBusqueda, comBusqueda, optBusEmpieza, optBusContiene, optBusTermina, texBusqueda})
        w->setEnabled(false);
}

void frmModificar::ElegirBusqueda() {
    for (QWidget* w : std::initializer_list<QWidget*>{frameBusqueda, comBusqueda, optBusEmpieza, optBusContiene, optBusTermina, texBusqueda})
        w->setEnabled(true);
    // Clearing the ticks hides the range rows and makes Entrada report both ranges as inactive.
    // The limits typed in them are kept and reappear if the row is ticked again.
    for (QCheckBox* c : chkSeleccion) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    frameSeleccion->setEnabled(false);
    comBusqueda->setFocus();
}

void frmModificar::ElegirTodos() {
    frameSeleccion->setEnabled(false);
    for (QCheckBox* c : chkSeleccion) {
        c->setChecked(false);
        c->setEnabled(false);
    }
}

// Only visibility changes here. Hidden boxes keep their text, and Entrada still copies it together
// with the state of the tick.
void frmModificar::MostrarFila(int i) {
    const auto k = static_cast<std::size_t>(i);
    const bool si = chkSeleccion[k]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{comSeleccion[k], etiDesde[k], txtDesde[k], etiHasta[k], txtHasta[k]}) w->setVisible(si);
}

// Finds the type by the name shown in the combo, so names in campos must be distinct for the right
// one to be found. With no match, as with an empty combo, it answers Memo, which meets neither the
// date test nor the integer tests of the callers.
db::TipoCampo frmModificar::TipoSeleccion(int i) const {
    const QString nombre = comSeleccion[static_cast<std::size_t>(i)]->currentText();
    for (const CampoModificable& c : preparacion_.campos)
        if (c.nombre == nombre) return c.tipo;
    return db::TipoCampo::Memo;
}

// Rewrites a decimal limit in the program's format and checks a date. An empty decimal box is left
// empty, so leaving it does not put a figure there.
void frmModificar::SalirLimite(QLineEdit* caja, int i) {
    Proteger([&] {
        const db::TipoCampo t = TipoSeleccion(i);
        if (EsCampoDecimal(t) && !caja->text().isEmpty()) caja->setText(FormatearValor(db::Valor(ASingle(caja->text()))));
        else if (t == db::TipoCampo::Fecha) ValidarFecha(caja);
    });
}

// Sees the keys and focus changes of the window and its controls first. Returning true swallows
// the event; whatever is not handled goes on to the control.
bool frmModificar::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Ctrl+S is the window's own, before any main-window shortcut.
        auto* k = static_cast<QKeyEvent*>(e);
        if (EsAtajoDe(k, "salir")) {
            // Accepting the override makes Qt deliver the combination as an ordinary key press,
            // which the branch below turns into Cerrar, instead of firing a shortcut.
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the numeric keypad carries the keypad modifier; without removing it, the
        // comparison with NoModifier below would fail for that key.
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        if (EsAtajoDe(k, "salir")) {
            Cerrar();
            return true;
        }
        if (m == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape)) {
            // While a combo's list is open, Enter and Escape belong to it, to accept or dismiss
            // the entry, and must not act on the form.
            if (auto* c = qobject_cast<QComboBox*>(o); c && c->view() && c->view()->isVisible()) return false;
            // Passes the character codes of the two keys, 27 for Escape and 13 for Enter.
            TeclaIntroEscape(k->key() == Qt::Key_Escape ? 27 : 13);
            return true;
        }
        // Filters typing in the range limits according to the field chosen in the same row. Only
        // characters from code 32 up are tested, so Backspace (8) and Ctrl+C (3) pass. A filter
        // result of 0 rejects the key, and the event ends here.
        for (int i = 0; i < 2; ++i)
            for (QLineEdit* caja : {txtDesde[static_cast<std::size_t>(i)], txtHasta[static_cast<std::size_t>(i)]})
                if (o == caja && !k->text().isEmpty() && k->text().at(0).unicode() >= 32) {
                    const db::TipoCampo t = TipoSeleccion(i);
                    const int tecla = k->text().at(0).unicode();
                    if (EsCampoDecimal(t) && FiltrarTeclaDecimal(tecla, true, caja) == 0) return true;
                    if ((t == db::TipoCampo::Entero || t == db::TipoCampo::Largo) && FiltrarTeclaEntera(tecla) == 0) return true;
                }
    } else if (e->type() == QEvent::FocusIn) {
        // The selection waits for the event loop because the mouse press that gave the focus is
        // processed afterwards and would otherwise clear it.
        for (QLineEdit* caja : {bdCampo[0], bdCampo[1], bdCampo[2], bdCampo[3], bdCampo[4], bdCampo[5], txtDesde[0], txtDesde[1],
                                txtHasta[0], txtHasta[1]})
            if (o == caja) QTimer::singleShot(0, caja, &QLineEdit::selectAll);
        // Reaching either option, with the keyboard or the mouse, chooses it and moves on to the
        // search text. The move is delayed so that the current focus change can finish first.
        if (o == optBusEmpieza || o == optBusTermina) {
            static_cast<QRadioButton*>(o)->setChecked(true);
            QTimer::singleShot(0, texBusqueda, [this] { texBusqueda->setFocus(); });
        }
    } else if (e->type() == QEvent::MouseMove && o == this) {
        LimpiarMensajeEstado();
    }
    return QWidget::eventFilter(o, e);
}

// The order is a contract: the position is also the row in the grid, the index in bdCampo and the
// number that Entrada casts to OperacionModificar. Reordering it means changing all of them
// together.
std::array<QRadioButton*, 6> frmModificar::Operaciones() const {
    return {optAumentaPorcentaje, optAumentaFijo, optDisminuyePorcentaje, optDisminuyeFijo, optEstableceFijo, optFuncion};
}

// Takes a snapshot of the controls with the texts as typed, without converting or checking them.
// The progress callback is not set here; inicia_proceso adds it.
EntradaModificar frmModificar::Entrada() const {
    EntradaModificar e;
    e.tabla = tabla;
    e.modelo = Modelo;
    e.campo = comCampoModificar->currentText();
    const std::array<QRadioButton*, 6> opciones = Operaciones();
    // The group lets one option be checked at a time, so operation and operand come from the same
    // index. For example, with optDisminuyeFijo checked and 25 in its box, i is 3, the operation
    // is value 3 and the operand is the text "25".
    for (int i = 0; i < 6; ++i)
        if (opciones[i]->isChecked()) {
            e.operacion = static_cast<OperacionModificar>(i);
            e.operando = bdCampo[i]->text();
        }
    e.campoFuncion = comFuncion->currentText();
    e.operador = comOperador->currentText();
    e.ajustar = chkAjustar->isChecked();
    e.redondear = chkRedondear->isChecked();
    e.resumen = chkResumen->isChecked();
    e.eleccion = optSeleccion->isChecked() ? EleccionModificar::Seleccion
                 : optBusqueda->isChecked() ? EleccionModificar::Busqueda
                                            : EleccionModificar::Todos;
    // Both ranges are copied whatever the choice of records; the first member of each says whether
    // its row is ticked.
    for (std::size_t i = 0; i < 2; ++i)
        e.rangos[i] = {chkSeleccion[i]->isChecked(), comSeleccion[i]->currentText(), txtDesde[i]->text(), txtHasta[i]->text()};
    e.campoBusqueda = comBusqueda->currentText();
    e.condicion = optBusEmpieza->isChecked() ? CondicionBusqueda::EmpiezaPor
                  : optBusTermina->isChecked() ? CondicionBusqueda::TerminaPor
                                               : CondicionBusqueda::Contiene;
    e.texto = texBusqueda->text();
    return e;
}

// Runs in stages, each able to stop the process before data is touched: access, the description of
// the change, and the user's answer. The values are read once, before the question, so the run
// uses the same ones that the question describes.
void frmModificar::inicia_proceso() {
    if (!ComprobarAcceso(AccesoInformes, windowTitle())) return;
    EntradaModificar e = Entrada();
    // The question repeats the change with its figure as the run reads it.
    QString error;
    const QString cambio = TextoCambio(e, preparacion_.fijo && e.ajustar, error);
    if (!error.isEmpty()) {
        Mensaje(error, ui::Botones::Aceptar, ui::Icono::Exclamacion, windowTitle());
        // Returns the user to the box of the chosen operation, the one whose figure the
        // description was made from.
        for (int i = 0; i < 6; ++i)
            if (Operaciones()[static_cast<std::size_t>(i)]->isChecked()) bdCampo[i]->setFocus();
        return;
    }
    // The change goes on a line of its own above the question, or is omitted when its text is
    // empty. An answer other than Yes leaves the previous list untouched.
    if (Mensaje((cambio.isEmpty() ? QString() : cambio + QLatin1Char('\n')) + QStringLiteral("¿Confirma el inicio del proceso?"),
                ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) != ui::Respuesta::Si)
        return;
    ui::Actual().EstablecerPuntero(ui::Puntero::Espera);
    modelo_->Vaciar();
    modelo_->EstablecerColumnas({}, {});
    // Removes the sort mark left by a click on a header of the previous list; -1 stands for no
    // column.
    modelo_->EstablecerIndicador(-1, false);
    // While the transaction is open nothing else may take input: the bar
    // repaints, no other window is reached.
    pbModificar->setValue(0);
    pbModificar->show();
    // In the MDI area this is the main window, so disabling it also disables the other windows
    // inside it. Disabled widgets still paint, which is what lets the bar advance.
    QWidget* principal = window();
    principal->setEnabled(false);
    // Repaints at once because the run does not return to the event loop, where a normal update
    // would wait. Repeated values are skipped: three calls with 37 paint the bar once.
    e.progreso = [this](int p) {
        if (p == pbModificar->value()) return;
        pbModificar->setValue(p);
        pbModificar->repaint();
    };
    const ResultadoModificar r = EjecutarModificar(e);
    // Has to come before the messages and the setFocus below, since a disabled window cannot give
    // the focus to its list.
    principal->setEnabled(true);
    // Without headers the list stays empty, as it was left before the run. When there are headers
    // the loop below reads four of them, so the result must bring at least that many.
    if (!r.cabeceras.isEmpty()) {
        modelo_->EstablecerColumnas(r.cabeceras, {r.derecha[0], r.derecha[1], false, false});
        for (const QStringList& f : r.filas) modelo_->AnadirFila(f);
        // Each column at its header's width; the first two widen to their texts.
        const QFontMetrics fm(lvModificar->font());
        // A twip is 1/1440 of an inch, so 284 of them are about 19 pixels on a screen of 96 dots
        // per inch.
        const int margen = ui::PixelesDeTwips(284);
        for (int c = 0; c < 4; ++c) {
            int ancho = fm.horizontalAdvance(r.cabeceras[c]);
            // value(c) gives an empty text when a row is shorter than the headers, so such a row
            // does not affect the width.
            if (c < 2)
                for (const QStringList& f : r.filas) ancho = std::max(ancho, fm.horizontalAdvance(f.value(c)));
            lvModificar->setColumnWidth(c, ancho + margen);
        }
    }
    pbModificar->hide();
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    if (r.error != 0) {
        // Whatever the summary option, the list says that the run was undone and why.
        etiCampo[5]->setText(LineaSinCambios(tabla, r));
        etiCampo[5]->show();
        MostrarError(r.error, r.descripcion);
        return;
    }
    etiCampo[5]->setText(r.lineaCuenta);
    // An empty count hides the label, which also removes the line that an earlier failed run may
    // have left visible.
    etiCampo[5]->setVisible(!r.lineaCuenta.isEmpty());
    lvModificar->setFocus();
}

void frmModificar::lvModificar_ColumnClick(int columna) {
    // Ignores an index outside the model's present columns, which change with each run and are
    // removed when a new one starts.
    if (columna < 0 || columna >= modelo_->columnCount()) return;
    OrdenarPorCabecera(modelo_, columna);
}
