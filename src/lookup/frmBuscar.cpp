#include "lookup/frmBuscar.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/RegistroVentanas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/ui/Medidas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kNinguno = QStringLiteral("[Ninguno]");
// How long a key or a click waits for the count or the order made apart
// before the window goes on (a small company's is ready by then).
constexpr int kEsperaClaves = 60;
// End waits less: past it the last screen is read from the list's end.
constexpr int kEsperaFin = 30;
// The count of a fill starts this long after it, unless End asks first: a
// fill that the next one follows at once never starts its count.
constexpr int kDemoraCuenta = 100;
// A wait for the order or count made apart past this shows the running bar.
constexpr int kAvisoEspera = 1000;

}  // namespace

frmBuscar::frmBuscar(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmBuscar"));
    Resultados({&Resultado1, &Resultado2});
    // One timer, started again by each fill: fills in a row leave no trail of
    // pending ones behind them.
    demoraCuenta_ = new QTimer(this);
    demoraCuenta_->setSingleShot(true);
    connect(demoraCuenta_, &QTimer::timeout, this, [this] { EmpezarCuenta(); });
    avisoEspera_ = new QTimer(this);
    avisoEspera_->setSingleShot(true);
    connect(avisoEspera_, &QTimer::timeout, this, [this] {
        // A printout's bar counting its rows is left to it.
        if (espera_ == Espera::Nada || !claves_ || imprimiendo_) return;
        // A running bar (no steps known): the order or the count is on its way.
        pbImprimir->setRange(0, 0);
        pbImprimir->show();
    });
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto nombrar = [](QWidget* w, const char* nombre) {
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    };
    optSeleccion = new QRadioButton(this);
    nombrar(optSeleccion, "optSeleccion");
    optTodos = new QRadioButton(this);
    nombrar(optTodos, "optTodos");
    optBusqueda = new QRadioButton(this);
    nombrar(optBusqueda, "optBusqueda");
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* b : {optSeleccion, optTodos, optBusqueda}) grupo->addButton(b);

    frameSeleccion = new QFrame(this);
    nombrar(frameSeleccion, "frameSeleccion");
    frameSeleccion->setFrameShape(QFrame::StyledPanel);
    comCampoSeleccion = new QComboBox(frameSeleccion);
    comCampoSeleccion->setAccessibleName(QStringLiteral("Campo de selección"));
    nombrar(comCampoSeleccion, "comCampoSeleccion");
    for (int i = 0; i < 2; ++i) {
        etiCampo[i] = new QLabel(i == 0 ? QStringLiteral("Desde:") : QStringLiteral("Hasta:"), frameSeleccion);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
        texSeleccion[i] = new QLineEdit(frameSeleccion);
        texSeleccion[i]->setObjectName(QStringLiteral("texSeleccion_%1").arg(i));
        texSeleccion[i]->setMaxLength(13);
        etiCampo[i]->setBuddy(texSeleccion[i]);
    }
    auto* laySeleccion = new QHBoxLayout(frameSeleccion);
    laySeleccion->addWidget(comCampoSeleccion, 2);
    for (int i = 0; i < 2; ++i) {
        laySeleccion->addWidget(etiCampo[i]);
        laySeleccion->addWidget(texSeleccion[i], 1);
    }

    frameBusqueda = new QFrame(this);
    nombrar(frameBusqueda, "frameBusqueda");
    frameBusqueda->setFrameShape(QFrame::StyledPanel);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    comCampoBusqueda->setAccessibleName(QStringLiteral("Campo de búsqueda"));
    nombrar(comCampoBusqueda, "comCampoBusqueda");
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    nombrar(optBusEmpieza, "optBusEmpieza");
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    nombrar(optBusContiene, "optBusContiene");
    optBusTermina = new QRadioButton(QStringLiteral("&Termina por"), frameBusqueda);
    nombrar(optBusTermina, "optBusTermina");
    texBusqueda = new QLineEdit(frameBusqueda);
    nombrar(texBusqueda, "texBusqueda");
    texBusqueda->setAccessibleName(QStringLiteral("Texto a buscar"));
    texBusqueda->setMaxLength(13);
    auto* condiciones = new QVBoxLayout;
    condiciones->setSpacing(2);
    for (QRadioButton* b : {optBusEmpieza, optBusContiene, optBusTermina}) condiciones->addWidget(b);
    auto* layBusqueda = new QHBoxLayout(frameBusqueda);
    layBusqueda->addWidget(comCampoBusqueda, 2);
    layBusqueda->addLayout(condiciones);
    layBusqueda->addWidget(texBusqueda, 2);

    btnSeleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    nombrar(btnSeleccionar, "btnSeleccionar");
    btnSeleccionar->setToolTip(QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    nombrar(btnCancelar, "btnCancelar");
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    btnActualizar = new QPushButton(QStringLiteral("&Actualizar (F5)"), this);
    nombrar(btnActualizar, "btnActualizar");
    btnActualizar->setToolTip(QStringLiteral("Actualiza el contenido de la lista - F5"));
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir (F8)"), this);
    nombrar(btnImprimir, "btnImprimir");
    chkSoloCompuestos = new QCheckBox(QStringLiteral("Solo Artículos Compuestos"), this);
    nombrar(chkSoloCompuestos, "chkSoloCompuestos");
    chkSoloCompuestos->hide();
    pbImprimir = new QProgressBar(this);
    nombrar(pbImprimir, "pbImprimir");
    pbImprimir->setTextVisible(false);
    pbImprimir->hide();

    lvRegistros = new QTreeView(this);
    nombrar(lvRegistros, "lvRegistros");
    modelo_ = new ModeloRegistros(this);
    lvRegistros->setModel(modelo_);
    lvRegistros->setRootIsDecorated(false);
    lvRegistros->setItemsExpandable(false);
    lvRegistros->setUniformRowHeights(true);
    lvRegistros->setAllColumnsShowFocus(true);
    lvRegistros->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRegistros->setSelectionMode(QAbstractItemView::SingleSelection);
    lvRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRegistros->setSortingEnabled(false);
    lvRegistros->header()->setSectionsClickable(true);
    lvRegistros->header()->setStretchLastSection(false);
    lvRegistros->header()->setSectionsMovable(false);
    lvRegistros->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lvRegistros->setMinimumHeight(ui::PixelesDeTwips(2355));
    modelo_->EstablecerAlFinal([this] { return ListaAlFinal(); });

    // The design's arrangement, top to bottom, with the fixed window size as
    // the floor of what the layouts ask for.
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(optTodos);
    arriba->addStretch(1);
    arriba->addWidget(chkSoloCompuestos);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnSeleccionar);
    botones->addWidget(btnCancelar);
    botones->addStretch(1);
    botones->addWidget(pbImprimir, 1);
    botones->addWidget(btnActualizar);
    botones->addWidget(btnImprimir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(arriba);
    lay->addWidget(optSeleccion);
    lay->addWidget(frameSeleccion);
    lay->addWidget(optBusqueda);
    lay->addWidget(frameBusqueda);
    lay->addWidget(lvRegistros, 1);
    lay->addLayout(botones);
    const QSize diseno(ui::PixelesDeTwips(6915), ui::PixelesDeTwips(5100));
    setFixedSize(diseno.expandedTo(sizeHint()));

    // Tab order of the design.
    const QList<QWidget*> orden = {optSeleccion,   optTodos,       comCampoSeleccion, texSeleccion[0], texSeleccion[1],
                                   optBusqueda,    comCampoBusqueda, texBusqueda,     optBusEmpieza,   optBusContiene,
                                   optBusTermina,  btnSeleccionar, btnCancelar,       btnActualizar,   lvRegistros,
                                   btnImprimir,    chkSoloCompuestos};
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // State at open: search chosen, "contains", the range area disabled.
    optBusqueda->setChecked(true);
    optBusContiene->setChecked(true);
    frameSeleccion->setEnabled(false);
    comCampoSeleccion->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        etiCampo[i]->setEnabled(false);
        texSeleccion[i]->setEnabled(false);
    }

    connect(optBusqueda, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirBusqueda(); });
    connect(optSeleccion, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirSeleccion(); });
    connect(optTodos, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirTodos(); });
    connect(btnSeleccionar, &QPushButton::clicked, this, [this] { Proteger([this] { btnSeleccionar_Click(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnActualizar, &QPushButton::clicked, this, [this] { llena_lista(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprime_lista(); });
    connect(lvRegistros, &QTreeView::doubleClicked, this, [this] { Proteger([this] { btnSeleccionar_Click(); }); });
    connect(lvRegistros->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvRegistros_ColumnClick(c); });

    // The window sees the keys before its controls do.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

frmBuscar::~frmBuscar() = default;

void frmBuscar::Registrar() { RegistrarNuevo<frmBuscar>(QStringLiteral("frmBuscar")); }

// --- load and activation ---------------------------------------------------------

void frmBuscar::Form_Load() {
    Cargada = true;
    prepara_lista();
    if (EsAgendaBusqueda(tabla)) {
        LlenarCamposAgenda();
    } else {
        LlenarComboCampos(comCampoSeleccion, tabla);
        LlenarComboCampos(comCampoBusqueda, tabla);
    }
    if (!CampoBusqueda.isEmpty()) {
        ElegirCampo(comCampoSeleccion, CampoBusqueda);
        ElegirCampo(comCampoBusqueda, CampoBusqueda);
    }
    // The joined fields of the document headers, in the search list only.
    for (const auto& [posicion, campo] : CamposAnadidosBusqueda(tabla)) comCampoBusqueda->insertItem(posicion, campo);
    if (const QString inicial = CampoBusquedaInicial(tabla); !inicial.isEmpty()) ElegirCampo(comCampoBusqueda, inicial);
}

void frmBuscar::ElegirCampo(QComboBox* combo, const QString& campo) {
    // Field names resolve without regard to case, as the engine does.
    const int i = combo->findText(campo, Qt::MatchFixedString);
    if (i >= 0) combo->setCurrentIndex(i);
}

void frmBuscar::LlenarCamposAgenda() {
    comCampoSeleccion->clear();
    comCampoBusqueda->clear();
    Proteger([this] {
        const QStringList campos = CamposAgenda();
        comCampoSeleccion->addItems(campos);
        comCampoBusqueda->addItems(campos);
    });
    if (comCampoSeleccion->count() > 0) comCampoSeleccion->setCurrentIndex(0);
    if (comCampoBusqueda->count() > 0) comCampoBusqueda->setCurrentIndex(0);
}

void frmBuscar::prepara_lista() {
    const DisposicionBusqueda d = DisposicionLista(Criterios());
    modelo_->Vaciar();
    modelo_->EstablecerCasillas(d.casillas);
    lvRegistros->setSelectionMode(d.casillas ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    QStringList cabeceras;
    std::vector<bool> derecha;
    for (const ColumnaBusqueda& c : d.columnas) {
        cabeceras << c.cabecera;
        derecha.push_back(c.derecha);
    }
    modelo_->EstablecerColumnas(cabeceras, derecha);
    modelo_->EstablecerIndicador(columnaOrden_, descendente_);
    for (int i = 0; i < static_cast<int>(d.columnas.size()); ++i)
        lvRegistros->setColumnWidth(i, d.columnas[static_cast<std::size_t>(i)].ancho.PixelesRedondeados());
    chkSoloCompuestos->setVisible(tabla == QLatin1String("Articulos"));

    const QString nombre = NombreBusqueda(tabla);
    setWindowTitle(QStringLiteral("Buscar ") + nombre);
    optSeleccion->setText(QStringLiteral("&Selección de ") + nombre);
    optBusqueda->setText(QStringLiteral("&Búsqueda de ") + nombre);
    bool masculino = true;
    // The name the user reads decides: "Todas las Facturas de Venta".
    Omitir([&] { masculino = EsMasculino(nombre); });
    optTodos->setText((masculino ? QStringLiteral("&Todos los ") : QStringLiteral("&Todas las ")) + nombre);
}

void frmBuscar::Form_Activate() {
    if (Activada || activando_) return;
    activando_ = true;
    const bool llenada = Actualiza;
    if (Actualiza) {
        llena_lista();
        Actualiza = false;  // later fills use the conditions
    }
    QCoreApplication::processEvents();
    activando_ = false;
    if (!isVisible()) return;
    // A list filled at opening has row 1 highlighted: one Enter takes it.
    const bool conFilas = llenada && modelo_->rowCount() > 0 && modelo_->Texto(0, 0) != kNinguno;
    if (tabla == QLatin1String("Ofertas") || conFilas) lvRegistros->setFocus(Qt::OtherFocusReason);
    else texBusqueda->setFocus(Qt::OtherFocusReason);
}

// --- kind of look-up -------------------------------------------------------------

void frmBuscar::ElegirBusqueda() {
    for (QWidget* w : std::initializer_list<QWidget*>{frameBusqueda, comCampoBusqueda, optBusEmpieza, optBusContiene,
                                                      optBusTermina, texBusqueda})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                      texSeleccion[0], texSeleccion[1]})
        w->setEnabled(false);
    comCampoBusqueda->setFocus(Qt::OtherFocusReason);
}

void frmBuscar::ElegirSeleccion() {
    for (QWidget* w : std::initializer_list<QWidget*>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                      texSeleccion[0], texSeleccion[1]})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frameBusqueda, comCampoBusqueda, optBusEmpieza, optBusContiene,
                                                      optBusTermina, texBusqueda})
        w->setEnabled(false);
    comCampoSeleccion->setFocus(Qt::OtherFocusReason);
}

void frmBuscar::ElegirTodos() {
    for (QWidget* w : std::initializer_list<QWidget*>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                      texSeleccion[0], texSeleccion[1]})
        w->setEnabled(false);
}

// --- keys and focus ----------------------------------------------------------------

bool frmBuscar::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool sinModificador = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        switch (k->key()) {
        case Qt::Key_F5:
            if (!sinModificador) return false;
            llena_lista();
            return true;
        case Qt::Key_F8:
            if (!sinModificador) return false;
            imprime_lista();
            return true;
        case Qt::Key_Escape:
            btnCancelar_Click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (o == texBusqueda || o == texSeleccion[1]) {
                llena_lista();
                return true;
            }
            if (o == texSeleccion[0] || o == comCampoSeleccion || o == comCampoBusqueda) {
                TeclaIntroEscape(13);
                return true;
            }
            if (o == lvRegistros) {
                Proteger([this] { btnSeleccionar_Click(); });
                return true;
            }
            return false;
        case Qt::Key_End:
            // The last row is the table's last, not the last one read so far:
            // every row gets its place and only the last screen is read.
            if (o != lvRegistros || !modelo_->Pendiente() || modelo_->Contada()) return false;
            if (espera_ == Espera::Ultimas) {
                lvRegistros->setCurrentIndex(modelo_->index(modelo_->rowCount() - 1, 0));
                lvRegistros->scrollToBottom();
                return true;
            }
            if (espera_ != Espera::Nada) return true;  // the list being made comes first
            if (!claves_) EmpezarCuenta();
            if (claves_) {
                // The count made apart: once it is there the list goes to its last row.
                PonerEspera(Espera::Fin);
                if (claves_->Esperar(kEsperaFin)) {
                    PonerEspera(Espera::Nada);
                    AplicarClaves();
                    return false;
                }
                // Not there yet: the last screen shows at once, under the rows
                // read so far, and the rows between take their places when it comes.
                bool mostradas = false;
                if (!Proteger([&] { mostradas = modelo_->MostrarUltimas(FilasPorPantalla()); })) return true;
                if (mostradas) {
                    PonerEspera(Espera::Ultimas);
                    lvRegistros->setCurrentIndex(modelo_->index(modelo_->rowCount() - 1, 0));
                    lvRegistros->scrollToBottom();
                    return true;
                }
                // A short list, read whole: its last row is the last.
                if (!modelo_->Pendiente()) {
                    DejarClaves();
                    return false;
                }
                return true;  // the list goes to its last row once counted
            }
            Proteger([this] { modelo_->Contar(); });
            return false;
        default: return false;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        if (o == optBusqueda && optBusqueda->isChecked()) {
            comCampoBusqueda->setFocus(Qt::OtherFocusReason);
        } else if (o == optBusEmpieza || o == optBusContiene || o == optBusTermina) {
            static_cast<QRadioButton*>(o)->setChecked(true);
            texBusqueda->setFocus(Qt::OtherFocusReason);
        } else if (o == texBusqueda || o == texSeleccion[0] || o == texSeleccion[1]) {
            // After the box's own focus handling, which may place the caret.
            auto* caja = static_cast<QLineEdit*>(o);
            QTimer::singleShot(0, caja, [caja] {
                if (caja->hasFocus()) caja->selectAll();
            });
        }
    }
    return QDialog::eventFilter(o, e);
}

// --- the query -----------------------------------------------------------------------

CriteriosBusqueda frmBuscar::Criterios() const {
    CriteriosBusqueda c;
    c.tabla = tabla;
    c.campo1 = Campo1;
    c.campo2 = Campo2;
    c.sinCondicion = Actualiza;
    c.modo = optSeleccion->isChecked() ? ModoBusqueda::Rango
             : optBusqueda->isChecked() ? ModoBusqueda::Patron
                                        : ModoBusqueda::Todos;
    c.campoRango = comCampoSeleccion->currentText();
    c.desde = texSeleccion[0]->text();
    c.hasta = texSeleccion[1]->text();
    c.campoBusqueda = comCampoBusqueda->currentText();
    c.condicion = optBusEmpieza->isChecked()   ? CondicionBusqueda::EmpiezaPor
                  : optBusTermina->isChecked() ? CondicionBusqueda::TerminaPor
                                               : CondicionBusqueda::Contiene;
    c.texto = texBusqueda->text();
    c.noCompuestos = NoCompuestos;
    // The box counts only where it is offered.
    c.soloCompuestos = !chkSoloCompuestos->isHidden() && chkSoloCompuestos->isChecked();
    c.seleccionMultiple = SeleccionMultiple;
    c.columnaOrden = columnaOrden_;
    c.descendente = descendente_;
    return c;
}

void frmBuscar::llena_lista() { Llenar(Criterios()); }

void frmBuscar::Llenar(const CriteriosBusqueda& criterios) {
    DejarClaves();
    modelo_->Vaciar();
    // The view asks for rows by its scroll position, which still shows the
    // previous list until the fill ends.
    llenando_ = true;
    lvRegistros->verticalScrollBar()->setValue(0);
    bool abierta = false;
    bool diferida = false;
    const bool bien = Proteger([&] {
        // A fill with the same choices as the last one runs the same query.
        std::unique_ptr<PlanBusqueda> local;
        if (EsAgendaBusqueda(tabla)) {
            local = std::make_unique<PlanBusqueda>(PlanificarBusqueda(criterios));  // the agenda is let go after each fill
        } else if (!ultimoPlan_ || criterios != criteriosUltimoPlan_) {
            ultimoPlan_.reset();
            ultimoPlan_ = std::make_unique<PlanBusqueda>(PlanificarBusqueda(criterios));
            criteriosUltimoPlan_ = criterios;
        }
        const PlanBusqueda& plan = local ? *local : *ultimoPlan_;
        std::vector<ModeloRegistros::Clase> clases;
        for (const ColumnaBusqueda& col : plan.lista.columnas)
            clases.push_back(col.clase == ClaseColumnaBusqueda::Numero  ? ModeloRegistros::Clase::Numero
                             : col.clase == ClaseColumnaBusqueda::Fecha ? ModeloRegistros::Clase::Fecha
                                                                        : ModeloRegistros::Clase::Texto);
        modelo_->EstablecerClases(std::move(clases));
        modelo_->EstablecerBloque(FilasPorPantalla());
        abierta = true;
        if (!plan.leerTodo && criterios.columnaOrden != 0) {
            // An order the query may have to sort whole before its first row:
            // made apart, and the list shows it once it is there.
            criteriosClaves_ = criterios;
            IniciarClaves(plan, Espera::Relleno);
            diferida = true;
            return;
        }
        modelo_->Abrir(AbrirConsulta(plan), plan.construir, plan.agenda);
        if (!plan.agenda) {
            auto copia = std::make_shared<const PlanBusqueda>(plan);
            modelo_->EstablecerAcceso([copia](bool inverso, int saltar) { return AbrirConsulta(*copia, inverso, saltar); },
                                      [copia] { return ContarFilas(*copia); });
        }
        if (plan.leerTodo) {
            modelo_->CargarTodo();
            if (plan.ordenarLista && modelo_->rowCount() > 1) modelo_->Ordenar(columnaOrden_, descendente_);
        } else {
            modelo_->Cargar(FilasPorPantalla());
            // The count and the order of the rest, made apart while the screen shows.
            if (!plan.agenda && modelo_->Pendiente()) {
                criteriosClaves_ = criterios;
                planCuenta_ = std::make_shared<const PlanBusqueda>(plan);
                demoraCuenta_->start(kDemoraCuenta);
            }
        }
        if (altoFila_ <= 0 && modelo_->rowCount() > 0) {
            altoFila_ = lvRegistros->sizeHintForRow(0);
            modelo_->EstablecerAltoFila(altoFila_);
        }
    });
    if (!bien) {
        DejarClaves();
        modelo_->Cerrar();
        llenando_ = false;
        return;
    }
    if (diferida) {
        llenando_ = false;
        ClavesAlMomento();
        return;
    }
    LlenarFinal(abierta);
}

void frmBuscar::LlenarFinal(bool abierta) {
    if (abierta && modelo_->rowCount() == 0) modelo_->AnadirFila({kNinguno});
    lvRegistros->setFocus(Qt::OtherFocusReason);
    // Row 1 is at the top already: highlighting it needs no scroll.
    const bool desplazar = lvRegistros->hasAutoScroll();
    lvRegistros->setAutoScroll(false);
    lvRegistros->setCurrentIndex(modelo_->index(0, 0));
    lvRegistros->setAutoScroll(desplazar);
    lvRegistros->scrollToTop();
    llenando_ = false;
}

bool frmBuscar::ListaAlFinal() const {
    if (llenando_) return false;
    const int filas = modelo_->rowCount();
    if (filas == 0) return true;
    const int alto = altoFila_ > 0 ? altoFila_ : std::max(1, lvRegistros->fontMetrics().height());
    // Scrolled by whole rows: the value is the first row shown.
    const int visibles = std::max(1, lvRegistros->viewport()->height() / alto);
    return lvRegistros->verticalScrollBar()->value() + visibles >= filas;
}

int frmBuscar::FilasPorPantalla() const {
    const int alto = lvRegistros->isVisible()
                         ? lvRegistros->viewport()->height()
                         : ui::PixelesDeTwips(2355) - lvRegistros->header()->sizeHint().height();
    const int fila = altoFila_ > 0 ? altoFila_ : std::max(1, lvRegistros->fontMetrics().height());
    // Two beyond the visible ones, so the view asks for more only on scrolling.
    return std::max(1, alto / fila) + 2;
}

// --- sort and print ----------------------------------------------------------------

void frmBuscar::lvRegistros_ColumnClick(int columna) {
    if (columna < 0 || columna >= modelo_->columnCount()) return;
    if (columna == columnaOrden_) descendente_ = !descendente_;
    else descendente_ = false;
    columnaOrden_ = columna;
    modelo_->EstablecerIndicador(columnaOrden_, descendente_);
    if (modelo_->Pendiente()) {
        bool hecho = false;
        if (!Proteger([&] { hecho = OrdenarPorConsulta(); }) || hecho) return;
        Proteger([this] { modelo_->CargarTodo(); });
    }
    modelo_->Ordenar(columnaOrden_, descendente_);
    const QModelIndex actual = lvRegistros->currentIndex();
    if (actual.isValid()) lvRegistros->scrollTo(actual);
}

bool frmBuscar::OrdenarPorConsulta() {
    if (!ultimoPlan_ || EsAgendaBusqueda(tabla)) return false;
    // The same rows as the last fill, whatever the boxes hold now.
    CriteriosBusqueda criterios = criteriosUltimoPlan_;
    criterios.columnaOrden = columnaOrden_;
    criterios.descendente = descendente_;
    const PlanBusqueda plan = PlanificarBusqueda(criterios);
    if (plan.ordenarLista) return false;  // a column the rows compute
    // The whole order is made apart; the list shows it once it is there.
    criteriosClaves_ = criterios;
    IniciarClaves(plan, Espera::Orden);
    ClavesAlMomento();
    return true;
}

// --- the count and the order made apart ---------------------------------------------

void frmBuscar::PonerEspera(Espera espera) {
    espera_ = espera;
    if (espera != Espera::Nada) {
        if (!avisoEspera_->isActive()) avisoEspera_->start(kAvisoEspera);
        return;
    }
    avisoEspera_->stop();
    // The running bar is the wait's; a printout's bar counts its rows.
    if (pbImprimir->maximum() == 0) {
        pbImprimir->hide();
        pbImprimir->setRange(0, 1);
    }
}

void frmBuscar::IniciarClaves(const PlanBusqueda& plan, Espera espera) {
    DejarClaves();
    const unsigned generacion = generacion_;
    planClaves_ = std::make_shared<const PlanBusqueda>(plan);
    PonerEspera(espera);
    // The news comes on the work's thread; the list hears it on its own.
    claves_ = std::make_unique<ClavesAparte>(plan, [this, generacion] {
        QMetaObject::invokeMethod(this, [this, generacion] { ClavesListas(generacion); }, Qt::QueuedConnection);
    });
}

void frmBuscar::EmpezarCuenta() {
    if (!planCuenta_ || claves_) return;
    const std::shared_ptr<const PlanBusqueda> plan = planCuenta_;
    IniciarClaves(*plan, Espera::Nada);
}

void frmBuscar::DejarClaves() {
    demoraCuenta_->stop();
    claves_.reset();
    planClaves_.reset();
    planCuenta_.reset();
    PonerEspera(Espera::Nada);
    ++generacion_;
}

bool frmBuscar::ClavesAlMomento() {
    if (!claves_ || !claves_->Esperar(kEsperaClaves)) return false;
    if (espera_ != Espera::Nada) AplicarClaves();
    return true;
}

void frmBuscar::ClavesListas(unsigned generacion) {
    // Dropped work, or kept until End or a sort asks for it.
    if (generacion != generacion_ || !claves_ || espera_ == Espera::Nada) return;
    AplicarClaves();
}

void frmBuscar::AplicarClaves() {
    const Espera espera = espera_;
    PonerEspera(Espera::Nada);
    Proteger([&] {
        const std::vector<std::int64_t>& claves = claves_->Claves();
        if (espera == Espera::Relleno) {
            LlenarPorClaves(claves);
            return;
        }
        if (espera == Espera::Orden) {
            if (static_cast<int>(claves.size()) <= ModeloRegistros::kLote) {
                // A short list is sorted in place, keeping its highlighted row.
                DejarClaves();
                modelo_->CargarTodo();
                modelo_->Ordenar(columnaOrden_, descendente_);
                const QModelIndex actual = lvRegistros->currentIndex();
                if (actual.isValid()) lvRegistros->scrollTo(actual);
                return;
            }
            ultimoPlan_ = std::make_unique<PlanBusqueda>(*planClaves_);
            criteriosUltimoPlan_ = criteriosClaves_;
            LlenarPorClaves(claves);
            return;
        }
        const std::shared_ptr<const PlanBusqueda> plan = planClaves_;
        modelo_->EstablecerClaves(claves, [plan](std::int64_t clave) { return AbrirFila(*plan, clave); });
        bool alFinal = espera == Espera::Fin;
        if (espera == Espera::Ultimas) {
            // The rows between went in above the last ones: the highlighted row
            // stays in view, or, if those rows went (records deleted since), the last one.
            const QModelIndex actual = lvRegistros->currentIndex();
            if (actual.isValid()) lvRegistros->scrollTo(actual);
            else alFinal = true;
        }
        if (alFinal && modelo_->rowCount() > 0) {
            lvRegistros->setCurrentIndex(modelo_->index(modelo_->rowCount() - 1, 0));
            lvRegistros->scrollToBottom();
        }
    });
}

void frmBuscar::LlenarPorClaves(const std::vector<std::int64_t>& claves) {
    const std::shared_ptr<const PlanBusqueda> plan = planClaves_;
    modelo_->Vaciar();
    llenando_ = true;
    lvRegistros->verticalScrollBar()->setValue(0);
    modelo_->Abrir(nullptr, plan->construir, nullptr);
    modelo_->EstablecerClaves(claves, [plan](std::int64_t clave) { return AbrirFila(*plan, clave); });
    LlenarFinal(true);
}

void frmBuscar::imprime_lista() {
    if (imprimiendo_) return;
    imprimiendo_ = true;
    const auto fin = qScopeGuard([this] {
        imprimiendo_ = false;
        pbImprimir->hide();
    });
    Proteger([this] {
        // Every row is printed, not only the ones read so far: each is read
        // as the printout reaches it.
        modelo_->Contar();
        ImprimirListadoEmpresa(lvRegistros, windowTitle(), [this](int hechas, int total) {
            pbImprimir->setRange(0, std::max(1, total));
            pbImprimir->setValue(hechas);
            pbImprimir->show();
            // The window repaints and answers; the keys and the mouse wait,
            // so the list and its query stay as the printout reads them.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
}

// --- choice ----------------------------------------------------------------------------

void frmBuscar::btnSeleccionar_Click() {
    // Nothing to choose from: the window closes with no choice.
    if (modelo_->rowCount() == 0) {
        reject();
        return;
    }
    const QModelIndex actual = lvRegistros->currentIndex();
    // Rows but none highlighted: no choice is made and the window stays.
    if (!actual.isValid() || !lvRegistros->selectionModel()->isRowSelected(actual.row(), QModelIndex())) return;
    const int fila = actual.row();
    if (modelo_->Texto(fila, 0) == kNinguno) {
        Resultado1.clear();
        Resultado2.clear();
        accept();
        return;
    }
    if (SeleccionMultiple) {
        QStringList marcados;
        for (int i = 0; i < modelo_->rowCount(); ++i)
            if (modelo_->Marcada(i)) marcados << modelo_->Texto(i, 0);
        gSeleccionBusqueda = marcados.isEmpty() ? QStringList{modelo_->Texto(fila, 0)} : marcados;
    }
    Resultado1 = modelo_->Texto(fila, 0);
    Resultado2 = modelo_->Texto(fila, EsAgendaBusqueda(tabla) ? 3 : 1);
    accept();
}

void frmBuscar::btnCancelar_Click() { reject(); }

void frmBuscar::done(int r) {
    // Not while a list prints: the printout reads the list's rows.
    if (imprimiendo_) return;
    // An open query holds a read on the company file: let it go with the
    // window, and the rows with it (a long list holds much memory).
    DejarClaves();
    modelo_->Vaciar();
    ultimoPlan_.reset();
    DialogoModal::done(r);
}
