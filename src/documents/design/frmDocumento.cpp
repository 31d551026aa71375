/*
 * Builds and runs the document window: toolbar, header boxes, tabs, line grid and the foot with
 * its totals. The constructor only makes the widgets; the first show runs Form_Load, which creates
 * the CicloDocumento in ciclo_ and lets it load the data, so handlers that may run earlier test
 * ciclo_ first. Buttons and keys finish the open line edit and then reach Comando, which hands the
 * work to the cycle. The cycle answers through the view methods at the end, such as
 * MostrarTotales. Boxes and labels are kept by index in shared tables, and their object names tell
 * the event and key handlers which box they deal with.
 */
#include "documents/design/frmDocumento.h"

#include "documents/design/RejillaLineas.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "documents/modLineasVenta.h"
#include "documents/modNumeracion.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modAyuda.h"
#include "gui/modControlesRegistro.h"
#include "gui/AnchosColumnas.h"
#include "gui/OrdenFoco.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"
#include "printing/modRegistrosImpresion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <limits>

namespace {

using namespace cajas;

// A number's box as wide as its characters and no wider, whatever its column.
void AnchoDeCifras(QLineEdit* caja, int longitud) {
    // The room is that of two digits more than asked plus 16 pixels: with digits 8 pixels wide, 5
    // characters give 7 * 8 + 16 = 72 pixels. It is a maximum, so a layout may still make the box
    // narrower.
    caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (longitud + 2) + 16);
}

// The window's sizes and the stored column widths are whole twips; a pixel's
// share is the designs' integer division.

constexpr int kPortesUltimo = 22;  // the last box of the header, where Enter offers to save

// The record commands' keys the frame runs.
const std::vector<AtajoComando>& AtajosDocumento() {
    // Built at the first call and shared by EsAtajo and Form_KeyDown, so the keys kept from the
    // menus and the keys that run a command cannot drift apart.
    static const std::vector<AtajoComando> atajos =
        AtajosDe({"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente", "ultimo", "actualizar", "buscar",
                  "orden codigo", "imprimir", "ayuda", "salir"});
    return atajos;
}

// The keys the window keeps from the menus: the commands' and the lines'.
bool EsAtajo(int tecla, Qt::KeyboardModifiers m) {
    // The line commands have a list of their own: they must be kept from the menus too, but
    // Form_KeyDown must not take them for record commands.
    static const std::vector<AtajoComando> lineas = AtajosDe({"nueva linea", "eliminar linea", "total partida"});
    return !ComandoDeTecla(AtajosDocumento(), tecla, m).isEmpty() || !ComandoDeTecla(lineas, tecla, m).isEmpty();
}


}  // namespace

// Returns how much the window may grow, or zero when the room left is 200 twips or less. With
// 15000 for the main window, 8400 for this one and a margin of 1700 the result is 4900; with 13200
// for this one only 100 is left and the result is zero. A negative room gives zero as well, so the
// window is never shrunk.
ui::Longitud AjusteVentana(ui::Longitud principal, ui::Longitud ventana, ui::Longitud margen) {
    const ui::Longitud libre = principal - ventana - margen;
    return libre > ui::Twips(200) ? libre : ui::Longitud();
}

// Makes the widgets in the order they need each other: the number and date boxes before the tabs,
// and both grids before the foot. No data is touched here, as ciclo_ is still empty until
// Form_Load.
frmDocumento::frmDocumento(QWidget* padre) : QWidget(padre) {
    auto* columna = new QVBoxLayout(this);
    toolFichero = CrearBarraFichero(this, BotonesFichero(TipoBarra::Documento), [this](const QString& clave) { toolFichero_ButtonClick(clave); },
                                    [this](int posicion) { return Pista(posicion); });
    AdaptarVista(this, toolFichero, [this] {
        if (ciclo_) ciclo_->CampoCambiado();
    });
    // The button is checkable only so that it can look pressed. A click toggles it like any
    // checkable action, and Comando sets it back.
    Boton(QStringLiteral("orden codigo"))->setCheckable(true);
    Boton(QStringLiteral("orden codigo"))->setChecked(true);
    menuImprimir = new QMenu(this);
    menuImprimir->setObjectName(QStringLiteral("menuImprimir"));
    Boton(QStringLiteral("imprimir"))->setMenu(menuImprimir);
    // The button proper prints with the first format while its arrow opens the list of formats.
    // The cast guards against the toolbar having no tool button for this action.
    if (auto* b = qobject_cast<QToolButton*>(toolFichero->widgetForAction(Boton(QStringLiteral("imprimir")))))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    // A format made while the window is open is offered at once.
    connect(menuImprimir, &QMenu::aboutToShow, this, [this] { Proteger([&] { LlenarFormatos(); }); });
    // The text of the chosen entry is itself the format's name handed to the cycle, so the entries
    // must keep the names exactly as LlenarFormatos put them in.
    connect(menuImprimir, &QMenu::triggered, this, [this](QAction* a) {
        Proteger([&] {
            if (ciclo_) ciclo_->imprime_documento(a->text());
        });
    });
    columna->addWidget(toolFichero);

    cabecera_ = new QGridLayout;
    columna->addLayout(cabecera_);
    cabecera_->addWidget(CrearEtiqueta(kNumero, QStringLiteral("Número:")), 0, 0);
    // One line of its own: the series, its "/" and the number stand together
    // whatever width the boxes below take.
    auto* numero = new QHBoxLayout;
    numero->addWidget(CrearEntero(kSerie, 2));
    numero->addWidget(CrearEtiqueta(kSerie, QStringLiteral("/")));
    numero->addWidget(CrearEntero(kNumero, 5));
    numero->addSpacing(numero->spacing() * 2);
    numero->addWidget(CrearEtiqueta(kFecha, QStringLiteral("Fecha:")));
    numero->addWidget(CrearFecha(kFecha));
    numero->addWidget(CrearNombre(1), 1);
    // The line takes columns 1 to 5 of the first row as one cell, which keeps its boxes
    // independent of the column widths below.
    cabecera_->addLayout(numero, 0, 1, 1, 5);
    // The free width goes to the names, not to a small box's column.
    cabecera_->setColumnStretch(5, 1);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    // The tab bar takes the focus by mouse only, so moving through the boxes with the keyboard
    // does not stop on it.
    tabFichero->tabBar()->setFocusPolicy(Qt::ClickFocus);
    columna->addWidget(tabFichero);
    // Qt emits this signal as soon as the first tab is added, and tabFichero_Click then looks for
    // the number and date boxes. They are created above for that reason and must stay before any
    // call to AnadirPestana.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int) { Proteger([this] { tabFichero_Click(); }); });

    CrearRejillas();
    auto* filaRejilla = new QHBoxLayout;
    filaRejilla->addWidget(gridArticulos, 1);
    auto* botonesLinea = new QVBoxLayout;
    // Makes one button of the column beside the grid. The action is captured by value because the
    // connection outlives this constructor, and it runs inside Proteger like the other handlers.
    const auto boton = [&](QPushButton*& b, const char* nombre, const char* texto, const QString& consejo, auto accion) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nombre));
        b->setToolTip(consejo);
        Habilitable(b);
        connect(b, &QPushButton::clicked, this, [this, accion] { Proteger([&] { accion(); }); });
        botonesLinea->addWidget(b);
    };
    boton(btnArtNuevo, "btnArtNuevo", "+", ConsejoNuevaLinea(QStringLiteral("Nuevo Artículo")),
          [this] { rejillaLineas->nuevo_articulo(); });
    boton(btnArtEliminar, "btnArtEliminar", "-", ConsejoEliminarLinea(QStringLiteral("Eliminar Artículo")),
          [this] { rejillaLineas->eliminar_articulo(); });
    boton(btnArtPartida, "btnArtPartida", "T", ConsejoAtajo(QStringLiteral("Total Partida"), QStringLiteral("total partida")),
          [this] { rejillaLineas->inserta_total_partida(); });
    botonesLinea->addStretch();
    filaRejilla->addLayout(botonesLinea);
    columna->addLayout(filaRejilla, 1);
    auto* pie = new QHBoxLayout;
    // Needs gridBases, which CrearRejillas has made above, because the foot puts it in its layout.
    CrearPie(pie);
    columna->addLayout(pie);
    LimpiarEstadoAlPasar(this);

    // The first callback turns the tabs, the second handles a key and the third tells which keys
    // are to be kept. In the second the order counts: the line grid is asked first, then the
    // record commands, and Enter and Esc come last. With Ctrl or Alt held Form_KeyPress is
    // skipped, so Ctrl+Enter does not act as a plain Enter.
    LeerTeclasAntes([this](int paso) { PasarPestana(paso); },
                    [this](int tecla, Qt::KeyboardModifiers m, bool teclado) {
                        return TeclaLinea(tecla, m, teclado) || Form_KeyDown(tecla, m) ||
                               (!(m & (Qt::ControlModifier | Qt::AltModifier)) && Form_KeyPress(tecla));
                    },
                    [](int tecla, Qt::KeyboardModifiers m) { return EsAtajo(tecla, m) || PasoDePestana(tecla, m) != 0; });
    setFocusPolicy(Qt::ClickFocus);
    resize(760, 560);
}

// Runs before the QWidget destructor deletes the child boxes, so bdCampo still points to live ones
// here.
frmDocumento::~frmDocumento() { SoltarFiltros(bdCampo); }

// Makes the line grid and the tax table. The two signals of the line grid differ in cost: typing
// only marks the document as changed, while a change in the lines also computes the totals again.
void frmDocumento::CrearRejillas() {
    rejillaLineas = new RejillaLineas(this);
    gridArticulos = rejillaLineas;
    // Typing in a line is the document's first change; a line inserted or
    // deleted changes it too, and the totals follow.
    connect(rejillaLineas, &RejillaLineas::TextoEditado, this, [this] {
        if (ciclo_) ciclo_->CampoCambiado();
    });
    connect(rejillaLineas, &RejillaLineas::LineasCambiadas, this, [this] {
        Proteger([&] {
            if (!ciclo_) return;
            ciclo_->CampoCambiado();
            ciclo_->calcula_totales();
        });
    });
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setAccessibleName(QStringLiteral("Líneas"));
    gridArticulos->verticalHeader()->hide();
    // A rate as "5,2" is one figure, never broken over two lines.
    gridArticulos->setWordWrap(false);
    gridArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt opens no editor by itself on a click or a key; an edit starts only when code asks for it.
    gridArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Habilitable(gridArticulos);

    // The five columns follow the order of the FilaBases fields, and MostrarTotales fills them in
    // that same order.
    gridBases = new QTableWidget(1, 5, this);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->verticalHeader()->hide();
    gridBases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The names of the two taxes come from the settings. An empty setting falls back to the usual
    // name, so the headings then read "IVA%" and "RE%".
    const QString iva = LeerOpcion(QStringLiteral("TextoImpuesto1"));
    const QString re = LeerOpcion(QStringLiteral("TextoImpuesto2"));
    gridBases->setHorizontalHeaderLabels({QStringLiteral("B. Imponible"), (iva.isEmpty() ? QStringLiteral("IVA") : iva) + QLatin1Char('%'),
                                          QStringLiteral("Importe"), (re.isEmpty() ? QStringLiteral("RE") : re) + QLatin1Char('%'),
                                          QStringLiteral("Importe")});
    // The user cannot drag these columns: AnchosPie sets their widths and places the three sums by
    // them, and a dragged column would leave its sum in the wrong place.
    gridBases->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridBases->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridBases->setWordWrap(false);
    // It only shows the figures: no stop for Tab or Enter.
    gridBases->setFocusPolicy(Qt::NoFocus);
    Habilitable(gridBases);
}

// Lays out the foot in three blocks. The indices given to CrearImporte are the ones MostrarTotales
// writes to: 1 to 4 for the sums of the lines, 5 to 7 for the sums of the tax table and 8 for the
// total.
void frmDocumento::CrearPie(QHBoxLayout* pie) {
    const auto caption = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), this); };
    // The sums of the lines, the early-payment percentage before its caption.
    auto* lineas = new QGridLayout;
    lineas->addWidget(caption("Suma Bruto:"), 0, 1);
    lineas->addWidget(CrearImporte(1), 0, 2);
    lineas->addWidget(caption("Dtos. Lineales:"), 1, 1);
    lineas->addWidget(CrearImporte(2), 1, 2);
    QLineEdit* prontoPago = CrearDecimal(20, 6);
    // Replaces the maximum width CrearDecimal has just set, as a percentage needs less room than
    // the 6 characters allowed plus their margin or a fixed sample of its own shape.
    prontoPago->setMaximumWidth(prontoPago->fontMetrics().horizontalAdvance(QStringLiteral("-000,00")) + 16);
    lineas->addWidget(prontoPago, 2, 0);
    lineas->addWidget(CrearEtiqueta(20, QStringLiteral("% Dto. P. Pago:")), 2, 1);
    lineas->addWidget(CrearImporte(3), 2, 2);
    lineas->addWidget(caption("Suma Neto:"), 3, 1);
    lineas->addWidget(CrearImporte(4), 3, 2);
    pie->addLayout(lineas);

    // The tax table, its three sums under the columns they add.
    auto* bases = new QGridLayout;
    bases->addWidget(gridBases, 0, 1, Qt::AlignLeft);
    bases->addWidget(caption("Sumas:"), 1, 0);
    filaSumas_ = new QWidget(this);
    filaSumas_->setObjectName(QStringLiteral("filaSumas"));
    // These three labels belong to no layout. They become children of filaSumas_ so that AnchosPie
    // can place them by hand, in coordinates that start at the left edge of the table.
    for (int i : {5, 6, 7}) CrearImporte(i)->setParent(filaSumas_);
    bases->addWidget(filaSumas_, 1, 1, Qt::AlignLeft);
    pie->addLayout(bases);
    pie->addStretch(1);

    // Expenses and shipping, the total and the total in the other currency.
    auto* total = new QGridLayout;
    total->addWidget(CrearEtiqueta(21, QStringLiteral("Gastos:")), 0, 0);
    total->addWidget(CrearDecimal(21, 14), 0, 1);
    total->addWidget(CrearEtiqueta(kPortesUltimo, QStringLiteral("Portes:")), 1, 0);
    QLineEdit* portes = CrearDecimal(kPortesUltimo, 14);
    // Form_KeyPress looks for this property, not for the box's index, to know that Enter must
    // offer to save. Another box put last would need to carry it instead.
    portes->setProperty("Tag", QStringLiteral("ULTIMO"));
    total->addWidget(portes, 1, 1);
    total->addWidget(caption("TOTAL:"), 2, 0);
    total->addWidget(CrearImporte(8), 2, 1);
    etiEuro_ = new QLabel(this);
    etiEuro_->setObjectName(QStringLiteral("etiEuro_8"));
    etiEuro_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    picEuro_ = new QLabel(QStringLiteral("€"), this);
    picEuro_->setObjectName(QStringLiteral("picEuro_8"));
    picPts_ = new QLabel(QStringLiteral("Pts"), this);
    picPts_->setObjectName(QStringLiteral("picPts_8"));
    total->addWidget(etiEuro_, 3, 1);
    // Both currency signs share one cell, which works because Form_Load and MostrarMoneda never
    // show the two at once.
    total->addWidget(picEuro_, 3, 2);
    total->addWidget(picPts_, 3, 2);
    pie->addLayout(total);
}

void frmDocumento::AnchosPie() {
    // Wide enough for the longest amount and rate the foot shows.
    const QFontMetrics fm(gridBases->font());
    const QString importe = lineas::MuestraNumero(7, gMonedaPrincipal);
    const QString tipo = lineas::MuestraNumero(2, kSinTipo);
    QHeaderView* cabeza = gridBases->horizontalHeader();
    int ancho = 0;
    for (int c = 0; c < gridBases->columnCount(); ++c) {
        // Columns 1 and 3 hold rates and the other three hold amounts, so each is measured with
        // its own sample text. The heading's own width is the lower limit, or a long tax name from
        // the settings would be cut.
        const int w = std::max(AnchoNecesario(gridBases, c == 1 || c == 3 ? tipo : importe), cabeza->sectionSizeHint(c));
        gridBases->setColumnWidth(c, w);
        ancho += w;
    }
    const int marco = gridBases->frameWidth();
    const int barra = gridBases->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gridBases);
    // The scroll bar's width is reserved even while no bar shows. Otherwise the bar would cover
    // part of the last column as soon as there were more rows than fit.
    gridBases->setFixedWidth(ancho + 2 * marco + barra);
    const int fila = fm.height() + 6;
    gridBases->verticalHeader()->setDefaultSectionSize(fila);
    // The height is that of the heading and three rows; with a fourth rate the table scrolls
    // instead of pushing the foot upwards.
    gridBases->setFixedHeight(cabeza->sizeHint().height() + 3 * fila + 2 * marco);
    const int alto = etiImportes[5]->sizeHint().height();
    // The pairs are label and column: 5 under the bases, 6 under the first tax's amounts and 7
    // under the second's. The table's frame is added because column positions are counted from
    // inside it.
    for (auto [indice, columna] : {std::pair{5, 0}, std::pair{6, 2}, std::pair{7, 4}})
        etiImportes[indice]->setGeometry(marco + gridBases->columnViewportPosition(columna), 0, gridBases->columnWidth(columna), alto);
    filaSumas_->setFixedSize(gridBases->width(), alto);
    const int totales = AnchoNecesario(gridBases, lineas::MuestraNumero(8, gMonedaPrincipal));
    // Labels 5 to 7 are left out, as their widths have just been taken from the table's columns.
    for (int i = 1; i <= 8; ++i)
        if (i < 5 || i > 7) etiImportes[i]->setMinimumWidth(totales);
    for (int caja : {21, kPortesUltimo}) bdCampo[caja]->setMinimumWidth(totales);
    etiEuro_->setMinimumWidth(totales);
}

// Registers the label under its index but puts it in no layout, which is left to the caller.
// Besides 1 to 8, MostrarTotales also fills labels 0 and 13 when they have been created here.
QLabel* frmDocumento::CrearImporte(int indice) {
    auto* e = new QLabel(this);
    e->setObjectName(QStringLiteral("etiImportes_%1").arg(indice));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFrameShape(QFrame::Panel);
    etiImportes[indice] = e;
    return e;
}

// The page is named by the count before it is added, so the first one is tabFichero_0. Its layout
// is stored in the same step, which keeps pestanas_ in the order of the tabs.
void frmDocumento::AnadirPestana(const QString& titulo) {
    auto* pagina = new QWidget(tabFichero);
    pagina->setObjectName(QStringLiteral("tabFichero_%1").arg(tabFichero->count()));
    pestanas_.push_back(new QGridLayout(pagina));
    tabFichero->addTab(pagina, titulo);
}

// --- building blocks -----------------------------------------------------------

void frmDocumento::ConectarCaja(int indice, QLineEdit* caja) {
    // The "bdCampo_" prefix is more than a label: eventFilter, TeclaPropia and Form_KeyPress
    // recognise a header box by it and go from the widget to its index.
    caja->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    bdCampo[indice] = caja;
    PonerControl(indice, caja);
    SeleccionarAlEntrar(caja);
    LimpiarEstadoAlPasar(caja);
    // Lets eventFilter see the box gain and lose the focus, on which the status bar hints depend.
    caja->installEventFilter(this);
    AvisarCambios(caja);
}

QLineEdit* frmDocumento::CrearCaja(int indice, int longitud) {
    auto* caja = new QLineEdit(this);
    if (longitud > 0) LimitarLongitud(caja, longitud);
    // Qt's own limit (32767) would cut a long note; a text field's size
    // comes from the file (LimitarCampo).
    else caja->setMaxLength(std::numeric_limits<int>::max());
    ConectarCaja(indice, caja);
    return caja;
}

QLineEdit* frmDocumento::CrearEntero(int indice, int longitud) {
    QLineEdit* caja = CrearCaja(indice, longitud);
    FiltroEntero(caja);
    RechazarPegadoNoValido(caja);
    caja->setAlignment(Qt::AlignRight);
    AnchoDeCifras(caja, longitud);
    return caja;
}

QLineEdit* frmDocumento::CrearDecimal(int indice, int longitud) {
    QLineEdit* caja = CrearCaja(indice, longitud);
    caja->setAlignment(Qt::AlignRight);
    FiltroDecimal(caja, true);
    RechazarPegadoNoValido(caja);
    AnchoDeCifras(caja, longitud);
    return caja;
}

QLineEdit* frmDocumento::CrearFecha(int indice) {
    QLineEdit* caja = CrearCaja(indice, 0);
    CajaFecha(caja);
    return caja;
}

QCheckBox* frmDocumento::CrearCasilla(int indice, const QString& nombre, const QString& texto) { return NuevaCasilla(indice, nombre, texto); }

QComboBox* frmDocumento::CrearLista(int indice, const QString& nombre) { return NuevaLista(indice, nombre); }


// Only creates the list and its button; the caller has to place them. While this has not been
// called comConvertir must stay null, since LlenarConversiones and ElegirPrimeraConversion use
// that to do nothing.
void frmDocumento::CrearConversion() {
    comConvertir = new QComboBox(this);
    comConvertir->setObjectName(QStringLiteral("comConvertir"));
    // Every target reads whole: the kinds differ only after "Pedidos a", "Facturas"…
    comConvertir->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    comConvertir->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btnConvertir = new QPushButton(QStringLiteral("Convertir"), this);
    btnConvertir->setObjectName(QStringLiteral("btnConvertir"));
    Habilitable(comConvertir);
    Habilitable(btnConvertir);
    connect(btnConvertir, &QPushButton::clicked, this, [this] {
        // The target is passed on as its visible text, so the entries of the list must be the very
        // names the cycle knows.
        if (Ciclo()) Ciclo()->convierte_documento(comConvertir->currentText());
    });
}

// Needs the cycle, because the targets and the button's text come from its data. The old entries
// are cleared first, so a second call does not double them.
void frmDocumento::LlenarConversiones() {
    if (!comConvertir || !Ciclo()) return;
    const DatosDocumento& d = Ciclo()->Datos();
    comConvertir->clear();
    comConvertir->addItems(d.conversiones);
    btnConvertir->setText(d.textoConvertir);
    ElegirPrimeraConversion();
}

void frmDocumento::ElegirPrimeraConversion() {
    // An empty list gets index -1, which in Qt means that nothing is selected.
    if (comConvertir) comConvertir->setCurrentIndex(comConvertir->count() > 0 ? 0 : -1);
}

// Connects each given box to its leave step, bdCampo_LostFocus. The boxes must have been created
// before this call, and the index is captured by value so that each connection keeps its own.
void frmDocumento::ReglasAlSalir(std::initializer_list<int> cajas) {
    for (int caja : cajas)
        AlSalirDelCampo(bdCampo[caja], [this, caja] {
            if (Ciclo()) Omitir([&] { bdCampo_LostFocus(caja); });
        });
}

QLabel* frmDocumento::CrearEtiqueta(int indice, const QString& texto) { return NuevaEtiqueta(indice, texto); }

// The label is stored under an index of its own table. CrearCodigo gives it the same index as its
// code box, which is how a search finds the name that goes with a code.
QLabel* frmDocumento::CrearNombre(int indice) {
    auto* e = new QLabel(this);
    e->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    e->setMinimumWidth(120);
    etiNombre[indice] = e;
    Habilitable(e);
    return e;
}

// Adds a whole code field to the grid: caption, box, search button and name. The search
// description is kept in busquedas_, where BuscarCodigo and eventFilter find it again by the box's
// index; an index used twice would make BuscarCodigo take the first description.
QLineEdit* frmDocumento::CrearCodigo(QGridLayout* g, const BusquedaCodigo& busqueda, const QString& caption, int fila, int columna,
                                     int longitud) {
    busquedas_.push_back(busqueda);
    const int caja = busqueda.caja;
    g->addWidget(CrearEtiqueta(caja, caption), fila, columna);
    QLineEdit* cajaCodigo = CrearEntero(caja, longitud);
    // ConectarCaja has installed this filter already. Qt does not add it twice but moves it in
    // front of the filters installed since, so this window sees the events before them.
    cajaCodigo->installEventFilter(this);
    // Box, button and name on a line of their own, so that neither the box
    // nor the button takes the width of a wider box above or below.
    auto* linea = new QHBoxLayout;
    linea->addWidget(cajaCodigo);
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(caja));
    b->setToolTip(busqueda.consejo);
    // A click on the button leaves the focus where it was, so opening the search does not by
    // itself move the user out of a box.
    b->setFocusPolicy(Qt::NoFocus);
    Habilitable(b);
    connect(b, &QPushButton::clicked, this, [this, caja] { Proteger([&] { BuscarCodigo(caja, false); }); });
    linea->addWidget(b);
    linea->addWidget(CrearNombre(caja), 1);
    g->addLayout(linea, fila, columna + 1, 1, 5);
    // One timer serves all the code boxes and is made with the first of them. A window without
    // code boxes has none, which is why eventFilter tests the pointer.
    if (!timerBuscar_) {
        timerBuscar_ = new QTimer(this);
        timerBuscar_->setObjectName(QStringLiteral("timerBuscar"));
        timerBuscar_->setInterval(250);
        // The hint is written again four times a second while the focus stays in the box, so it
        // comes back after another message has replaced it.
        connect(timerBuscar_, &QTimer::timeout, this, [this] { EscribirMensajeEstado(pistaCaja_); });
    }
    return cajaCodigo;
}

// Opens the search that belongs to the box and tells whether there was one. The button passes
// false for conF4 and the F4 key true; the key's extra effect also needs the search's own
// llenarConF4.
bool frmDocumento::BuscarCodigo(int caja, bool conF4) {
    for (const BusquedaCodigo& b : busquedas_) {
        if (b.caja != caja) continue;
        AbrirBuscar(Control(caja), etiNombre[caja], b.tabla, QStringLiteral("Codigo"), b.nombre, conF4 && b.llenarConF4,
                    b.campoBusqueda, false);
        return true;
    }
    return false;
}

// Only watches the focus to keep the status bar hint right. It consumes nothing: every event goes
// on to the base class.
bool frmDocumento::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (o == rejillaLineas) Proteger([&] { PistaLinea(rejillaLineas->Columna()); });
        // A header box takes the status bar from the line grid.
        else if (o->objectName().startsWith(QLatin1String("bdCampo_"))) ParaPistasLinea();
    }
    if (timerBuscar_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // The cast is unchecked, so this filter must be installed on widgets only.
        const int caja = IndiceControl(static_cast<QWidget*>(o));
        for (const BusquedaCodigo& b : busquedas_) {
            if (b.caja != caja) continue;
            if (e->type() == QEvent::FocusIn) {
                pistaCaja_ = b.pista;
                EscribirMensajeEstado(pistaCaja_);
                timerBuscar_->start();
            } else {
                // The hint follows the focus: the box left takes its hint along.
                timerBuscar_->stop();
                LimpiarMensajeEstado();
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

// Opens the search of the focused code box on F4. The index is -1 when the focus is not in a
// header box, and a box without a search is passed over by BuscarCodigo.
bool frmDocumento::TeclaPropia(int tecla, Qt::KeyboardModifiers) {
    if (tecla != Qt::Key_F4) return false;
    QWidget* foco = QApplication::focusWidget();
    const int caja = foco && foco->objectName().startsWith(QLatin1String("bdCampo_")) ? IndiceControl(foco) : -1;
    if (caja >= 0) BuscarCodigo(caja, true);
    return false;  // the key goes on to the box
}

// Applies the leave rule of a header box and needs ciclo_ to exist. The result is true for the
// number, the series and boxes 20 to 22. It is false for a box without a rule here and also for
// the date, although the date's step has run by then.
bool frmDocumento::ReglaCabecera(int caja) {
    CicloDocumento& c = *ciclo_;
    switch (caja) {
    case kNumero: {
        const auto clave = c.ClavePantalla();
        // A number already in the table matters only while a new document is being entered: the
        // user then means to see the existing one. When pregunta_guardar returns true the move is
        // called off and the entry stays; otherwise the existing document is shown. In the other
        // cases the number is only put in its display form.
        if (clave && c.enAlta() && ExisteRegistro(c.textos()[0], db::Valor::Largo(*clave))) {
            // The document being entered is not dropped unasked.
            if (!c.pregunta_guardar()) c.MostrarNumero(*clave);
        } else {
            PonerTexto(kNumero, NumeroCinco(Texto(kNumero)));
        }
        return true;
    }
    case kFecha:
        c.FechaTecleada();
        return false;
    case kSerie:
        // The series of a stored document brings no new number, so nothing is done outside an
        // entry.
        if (!c.enAlta()) return true;
        // Left with another series than the one proposed: the user's.
        if (Texto(kSerie) != c.SerieAutomatica()) c.SerieElegida();
        // Numbers run by series, so a change of series brings that series' next number. It is
        // asked for with the series as typed, before the next line rewrites the box.
        PonerTexto(kNumero, SiguienteNumero(c.textos()[0], 0, ALargo(Texto(kSerie))));
        PonerTexto(kSerie, SerieDos(Texto(kSerie)));
        return true;
    case 20:
        // An empty box stays empty instead of turning into a zero. The totals are computed
        // afterwards, since they read the text as shown in the box.
        if (!Texto(20).isEmpty()) PonerTexto(20, CifraAlSalir(Texto(20), 4));
        c.calcula_totales();
        return true;
    case 21:
    case 22: {
        // Amounts with the decimals of the document's currency.
        const int codigo = c.EnMonedaSecundaria() ? 1 : 2;
        if (!Texto(caja).isEmpty()) PonerTexto(caja, CifraAlSalir(Texto(caja), codigo));
        c.calcula_totales();
        return true;
    }
    default:
        return false;
    }
}

// Takes back the change mark when a step left the box as the stored record has it. All of this
// must hold: it is a stored document, it was unchanged before the step, the step marked it, and
// there is a record to compare with. If modificadoAntes is true there are other edits, and the
// mark has to stay or they would be lost without a question.
void frmDocumento::ParteSinCambio(bool modificadoAntes, const QString& campo, int caja) {
    CicloDocumento& c = *ciclo_;
    if (!c.enAlta() && !modificadoAntes && c.modificado() && c.hayRegistros() &&
        Texto(caja) == FormatearValor(c.tablaCabecera().Field(campo)))
        c.AnularCambio();
}

// --- load, activation, closing -------------------------------------------------------

void frmDocumento::ajusta_altura() {
    // Without a main window there is nothing to measure against, and the window keeps the size it
    // has.
    QWidget* principal = gFormPrincipal;
    if (!principal) return;
    // Inside the work area the window is its frame: the frame is what grows.
    QWidget* ventana = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // With a main window 800 pixels high and this one 560, at 15 twips a pixel, the room is 12000
    // - 8400 - 1700 = 1900 twips. That is above the 200 of AjusteVentana, so the window grows by
    // 1900 / 15 = 126 whole pixels.
    const ui::Longitud alto = AjusteVentana(ui::Longitud::DePixeles(principal->height()), ui::Longitud::DePixeles(ventana->height()), ui::Twips(1700));
    const ui::Longitud ancho =
        AjusteVentana(ui::Longitud::DePixeles(principal->width()), ui::Longitud::DePixeles(ventana->width()), ciclo_->Datos().margenAncho);
    // The line grid takes the room: it is the layout's only stretching row.
    ventana->resize(ventana->width() + ancho.PixelesTruncados(), ventana->height() + alto.PixelesTruncados());
}

// Applies the stored column widths and remembers two figures for each column, which GuardarAnchos
// compares later: the width as read and the width as first shown. The grid must have its model by
// now, as a header without columns has no widths to set.
void frmDocumento::LeerAnchos() {
    const auto& columnas = lineas::Columnas();
    for (int i = 0; i < ciclo_->Datos().columnas; ++i) {
        // The suffix separates the widths of one kind of document from those of another. A missing
        // setting gives the column's designed width.
        const QString valor = LeerOpcion(QStringLiteral("AnchoCol%1%2").arg(i).arg(ciclo_->Datos().sufijoAnchos));
        // A stored 0, or a text that is no number, hides the column.
        const ui::Longitud leido = valor.isEmpty() ? columnas[static_cast<std::size_t>(i)].ancho : ui::Twips(ALargo(valor));
        anchosLeidos_[static_cast<std::size_t>(i)] = leido;
        gridArticulos->setColumnWidth(i, leido.PixelesTruncados());
        // The test is made in pixels: a stored width of 10 twips is less than one pixel and hides
        // the column, just as 0 does.
        gridArticulos->setColumnHidden(i, leido.PixelesTruncados() <= 0);
        // Recorded before the columns are widened to fit their values below. Recorded later, it
        // would hold the widened figure and not the one that belongs to the setting.
        anchosMostrados_[static_cast<std::size_t>(i)] =
            gridArticulos->isColumnHidden(i) ? ui::Longitud() : ui::Longitud::DePixeles(gridArticulos->columnWidth(i));
    }
    // A column that shows is never narrower than its stored width, its title
    // and its longest value; the description takes the grid's free width.
    AjustarColumnasAValores(gridArticulos, lineas::kDescripcion);
}

void frmDocumento::GuardarAnchos() {
    // All in one write of the settings file: one write per column made closing the window slow.
    std::vector<std::pair<QString, QString>> anchos;
    for (int i = 0; i < ciclo_->Datos().columnas; ++i) {
        // A column is shown wider than its given width to hold its values,
        // and the description as wide as the free width: each keeps its own.
        const int visto = AnchoDado(gridArticulos, i);
        // A hidden column counts as 0 pixels, and unless its old setting is kept below it is
        // stored as 0, which hides it again at the next load.
        const int px = gridArticulos->isColumnHidden(i) ? 0 : visto;
        // A width the user left as it was shown keeps its twips as read (a
        // pixel is 15 of them), however much wider the column was shown.
        const ui::Longitud leido = anchosLeidos_[static_cast<std::size_t>(i)];
        const ui::Longitud dado = ui::Longitud::DePixeles(px);
        // A stored 1000 shows as 66 pixels, or 990 twips; if it is left alone the comparison
        // matches and 1000 is written back, not 990. Dragged to 80 pixels it is stored as 1200. A
        // negative stored width counts as 0 pixels, so a column hidden by it keeps its figure.
        const ui::Longitud guardado =
            dado == anchosMostrados_[static_cast<std::size_t>(i)] || px == std::max(leido, ui::Longitud()).PixelesTruncados() ? leido : dado;
        // The settings keep whole twips.
        anchos.emplace_back(QStringLiteral("AnchoCol%1%2").arg(i).arg(ciclo_->Datos().sufijoAnchos),
                            QString::number(static_cast<int>(guardado.Twips())));
    }
    GuardarOpciones(anchos);
}

// The order comes from the layout, so moving a widget there also moves its turn in the focus
// chain. It has to run once all the widgets are in place.
void frmDocumento::OrdenarFoco() { EncadenarFoco(ControlesEnOrden(layout())); }

void frmDocumento::LlenarFormatos() {
    // The menu is also the list of formats that Formatos reads back. It is emptied first because
    // it is filled again each time it opens.
    menuImprimir->clear();
    for (const QString& f : EntradasFormatos(BaseDatosCompartida(), NombreDocumento)) menuImprimir->addAction(f);
}

void frmDocumento::imprime_primero() {
    // Filled again here because the button can be pressed without the menu having been opened, and
    // a format may have been added or removed since.
    LlenarFormatos();
    if (Formatos().isEmpty()) AvisarSinFormatos(NombreDocumento, Titulo());
    else ciclo_->imprime_documento(Formatos().first());
}

QStringList frmDocumento::Formatos() const {
    QStringList r;
    for (QAction* a : menuImprimir->actions()) r << a->text();
    return r;
}

void frmDocumento::Form_Load() {
    // Loading happens once only; a second run would replace the cycle and lose what is being
    // edited.
    if (cargada_) return;
    cargada_ = true;
    // A load that fails is reported; the window then closes at its first activation.
    carga_correcta_ = Proteger([&] {
        // Comes first because the steps below read the cycle: its data give the margins, the
        // columns and the lines' model.
        ciclo_ = std::make_unique<CicloDocumento>(*this, CrearDatos());
        setWindowTitle(NombreDocumento);
        inicializa_textos();
        ajusta_altura();
        CentrarFormulario(this, true);
        const bool dual = gDual;
        // Without the second currency the label and both signs are hidden. With it, the sign shown
        // at the start is the one that is not the main currency's.
        etiEuro_->setVisible(dual);
        picEuro_->setVisible(dual && gMonedaPrincipal != 1);
        picPts_->setVisible(dual && gMonedaPrincipal == 1);
        LlenarFormatos();
        // Has to come before LeerAnchos, since the grid has no columns to size until it has its
        // model.
        gridArticulos->setModel(&ciclo_->Lineas());
        LeerAnchos();
        AnchosPie();
        OrdenarFoco();
        // Last of all, so that the first document arrives in a window whose boxes, widths and
        // focus order are ready.
        ciclo_->Cargar();
    });
    // Stands outside the protected block, so the pointer goes back to normal after a failed load
    // too.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

// Loading waits for the first show; later ones, such as a restore from minimised, pass straight
// through. The activation handler is connected after the load, so it finds carga_correcta_ already
// decided.
void frmDocumento::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cargada_) return;
    Form_Load();
    AlActivarVentana(this, [this] { Form_Activate(); });
}

// Hands the shared activation steps the state of this window. The last function shows the document
// another window asked for in CodigoBusqueda, if there is one.
void frmDocumento::Form_Activate() {
    Activar(carga_correcta_, activando_, CreandoAlta, [this] { return ActivacionPropia(); }, [&] {
        if (!CodigoBusqueda.isEmpty()) {
            // Used once: a later activation never shows it again over the user's edits.
            const QString codigo = CodigoBusqueda;
            CodigoBusqueda.clear();
            bool ok = false;
            const int numero = codigo.toInt(&ok);
            // A text that is no number and a number not found end in the same message, and only a
            // valid number is looked up.
            if (!ok || !ciclo_->MostrarNumero(numero))
                ui::Actual().Mensaje(QStringLiteral("No se encontró el ") + ciclo_->textos()[1] + QStringLiteral(" con número ") + codigo,
                                     ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
        }
    });
}

// Closes in fixed steps: finish the line edit, ask about unsaved changes, store the widths, close
// the table. Either of the first two can keep the window open. After a failed load they are all
// skipped, as there may be no cycle or grid data to work on.
void frmDocumento::closeEvent(QCloseEvent* e) {
    if (!carga_correcta_ || !ciclo_) {
        e->accept();
        return;
    }
    // The open line edit is finished first, so the question knows of it and
    // no leave step runs on a closed window.
    // A refused edit keeps the window open on it.
    bool terminada = false;
    Proteger([&] { terminada = rejillaLineas->Terminar(); });
    if (!terminada) {
        e->ignore();
        return;
    }
    // Starts as true so that the window stays open, with its edits, if the question ends without
    // an answer.
    bool parar = true;
    Omitir([&] { parar = ciclo_->pregunta_guardar(); });
    if (parar) {
        e->ignore();
        return;
    }
    // Stored only once the window is sure to close. The two steps are protected separately, so a
    // failure to write the widths does not leave the table open.
    Proteger([&] { GuardarAnchos(); });
    Proteger([&] { ciclo_->tablaCabecera().Close(); });
    e->accept();
}

// --- commands, keys, tabs, hints ------------------------------------------------------

QAction* frmDocumento::Boton(const QString& clave) const {
    // Finds the action by its object name, which holds the command's key. An unknown key gives
    // null, and the constructor uses the result untested, so the bar must contain "orden codigo"
    // and "imprimir".
    for (QAction* a : toolFichero->actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

void frmDocumento::toolFichero_ButtonClick(const QString& clave) {
    if (!ciclo_) return;
    // A command sees the open line edit finished, its leave step run.
    if (!rejillaLineas->Terminar()) return;
    Comando(clave);
}

// The cycle has the first say; only the commands it does not take are dealt with here, and a key
// unknown to both does nothing. The callers finish the line edit and make sure ciclo_ exists.
void frmDocumento::Comando(const QString& clave) {
    if (ciclo_->EjecutarComando(clave)) return;
    if (clave == QLatin1String("orden codigo")) Boton(clave)->setChecked(true);  // it only shows pressed
    else if (clave == QLatin1String("imprimir")) imprime_primero();
    else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
}

bool frmDocumento::Form_KeyDown(int tecla, Qt::KeyboardModifiers m) {
    if (!ciclo_ || !carga_correcta_) return false;
    if (TeclaPropia(tecla, m)) return true;
    // A record command sees the open line edit finished, its leave step run.
    const bool terminada = !((m & Qt::ControlModifier) && EsAtajo(tecla, m)) || rejillaLineas->Terminar();
    const QString clave = ComandoDeTecla(AtajosDocumento(), tecla, m);
    // The keys of the line commands end here as not handled, because they are not in the record
    // commands' list.
    if (clave.isEmpty()) return false;
    // The line edit was refused, so the command must not run on it. The key still counts as used,
    // or it would go on to another handler.
    if (!terminada) return true;
    Comando(clave);
    return true;
}

// Gives Enter and Esc their meaning by where the focus is. The result false leaves the key to the
// widget that has the focus, as happens inside the line grid.
bool frmDocumento::Form_KeyPress(int tecla) {
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (!intro && tecla != Qt::Key_Escape) return false;
    if (!ciclo_) return false;
    CicloDocumento& c = *ciclo_;
    QWidget* foco = QApplication::focusWidget();
    const int indice = foco && foco->objectName().startsWith(QLatin1String("bdCampo_")) ? IndiceControl(foco) : -1;
    const bool enRejilla = foco && (foco == gridArticulos || gridArticulos->isAncestorOf(foco));
    if (intro) {
        // In the last box Enter asks whether to save, but only for a new or changed document.
        // Whatever the answer, the key ends here and the focus does not move on.
        if (foco && foco->property("Tag").toString() == QLatin1String("ULTIMO")) {
            if ((c.enAlta() || c.modificado()) &&
                ui::Actual().Mensaje(c.Datos().mensajeGuardar, ui::Botones::SiNo, ui::Icono::Pregunta, Titulo()) == ui::Respuesta::Si)
                c.guarda_registro();
            return true;
        }
        if (enRejilla) return false;
        // Enter on a line button presses it, as a click does.
        for (QPushButton* b : {btnArtNuevo, btnArtEliminar, btnArtPartida})
            if (b && foco == b) {
                // On a disabled button Enter does nothing, but it is still used up and does not
                // move the focus.
                if (b->isEnabled()) b->click();
                return true;
            }
        // 13 and 27 are the character codes of Enter and Esc.
        TeclaIntroEscape(13);
        return true;
    }
    // Esc in the line grid is the grid's own (it drops the open edit).
    if (enRejilla) return false;
    // Esc abandons the document from the series box, and from the date box when the document is a
    // stored one. Anywhere else, including the date of a new document, it goes on to the general
    // Esc step below.
    if (indice == kSerie || (indice == kFecha && !c.enAlta())) {
        c.abandona_registro();  // after the unsaved-changes question when there are edits
        return true;
    }
    TeclaIntroEscape(27);
    return true;
}

// The value -1 and the null below mean that a tab names no first control. tabFichero_Click asks
// for the box first and for the control only if there is no box; with neither, the focus is not
// moved.
int frmDocumento::PrimerCampoPestana(int) const { return -1; }
QWidget* frmDocumento::PrimerControlPestana(int) const { return nullptr; }

void frmDocumento::tabFichero_Click() {
    const int i = tabFichero->currentIndex();
    QWidget* w = nullptr;
    if (i == 0) {
        // The number box can be disabled, and the focus then goes to the date instead.
        w = bdCampo[kNumero]->isEnabled() ? bdCampo[kNumero] : bdCampo[kFecha];
    } else if (const int caja = PrimerCampoPestana(i); caja >= 0) {
        w = Control(caja);
    } else {
        w = PrimerControlPestana(i);
    }
    if (w && w->isEnabled()) w->setFocus();
}

void frmDocumento::PasarPestana(int paso) {
    const int n = tabFichero->count();
    // The count is added before the remainder so that a step back from the first tab stays
    // positive: with 3 tabs, (0 - 1 + 3) % 3 gives 2, the last one. Without tabs the remainder
    // would divide by zero, hence the test.
    if (n > 0) tabFichero->setCurrentIndex((tabFichero->currentIndex() + paso + n) % n);
}

// Puts together the hint of a toolbar button from the document's own words, so that article and
// gender agree with its name. Before the load there are no words yet and the hint is empty, as it
// is for a position without a case.
QString frmDocumento::Pista(int posicion) const {
    if (!ciclo_) return QString();
    const auto& t = ciclo_->textos();
    // Only the name gets its blank here. The other pieces are joined as they are, so those
    // followed by a word have to end in a blank themselves.
    const QString p = t[1] + QLatin1Char(' ');
    switch (posicion) {
    case 2: return QStringLiteral("Guarda los datos ") + t[2] + p + QStringLiteral("actual en disco.");
    case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + t[3] + t[1];
    case 5: return QStringLiteral("Permite añadir ") + t[3] + p + QStringLiteral("nuevo.");
    case 6: return QStringLiteral("Elimina ") + t[4] + p + t[5] + QStringLiteral("actualmente.");
    case 8: return QStringLiteral("Muestra los datos ") + t[2] + t[6] + p + QStringLiteral("del fichero.");
    case 9: return QStringLiteral("Muestra los datos ") + t[2] + p + QStringLiteral("anterior.");
    case 10: return QStringLiteral("Muestra los datos ") + t[2] + QStringLiteral("siguiente ") + t[1];
    case 11: return QStringLiteral("Muestra los datos ") + t[2] + t[7] + p + QStringLiteral("del fichero.");
    case 13: return QStringLiteral("Actualizar.");
    case 15: return QStringLiteral("Buscar.");
    case 17: return QStringLiteral("Orden por código.");
    case 19: return QStringLiteral("Imprime el ") + p + QStringLiteral("según el formato de impresión elegido.");
    case 21: return QStringLiteral("Guarda los datos ") + t[2] + t[1] + QStringLiteral(" actual con otro número.");
    case 23: return QStringLiteral("Ayuda.");
    case 24: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    default: return QString();
    }
}

// --- VistaDocumento ------------------------------------------------------------------

void frmDocumento::PonerNombre(int indice, const QString& texto) {
    // An index without a label is ignored, so the cycle may give a name that this window does not
    // show. Using find also avoids adding an empty entry to the table.
    auto it = etiNombre.find(indice);
    if (it != etiNombre.end()) it->second->setText(texto);
}

void frmDocumento::MostrarPrimeraPestana() {
    if (tabFichero->count() > 0) tabFichero->setCurrentIndex(0);
}

void frmDocumento::LimpiarOtros() {}

// Writes the computed figures to the foot; a null pointer empties it.
void frmDocumento::MostrarTotales(const FigurasPantalla* f) {
    // The position in this list is the label's index. Position 0 only fills the gap, because label
    // 0 is the commission and is written separately below.
    const QString textos[] = {QString(),
                              f ? f->sumaBruto : QString(),
                              f ? f->dtosLineales : QString(),
                              f ? f->importeDtoPP : QString(),
                              f ? f->sumaNeto : QString(),
                              f ? f->sumaBases : QString(),
                              f ? f->sumaIVA : QString(),
                              f ? f->sumaRE : QString(),
                              f ? f->total : QString()};
    for (auto& [i, e] : etiImportes)
        if (i >= 1 && i <= 8) e->setText(textos[i]);
    // Labels 0 and 13 are optional, and a window that did not create them simply does not show the
    // figure.
    if (auto it = etiImportes.find(0); it != etiImportes.end()) it->second->setText(f ? f->comision : QString());
    if (auto it = etiImportes.find(13); it != etiImportes.end()) it->second->setText(f ? f->importeRetencion : QString());
    etiEuro_->setText(f ? f->otraMoneda : QString());
    // At least one row stays, even without figures, so the table keeps its look. After a document
    // with two rates, one with none goes from 2 rows to 1 and the cells of that row are then
    // emptied.
    const int filas = f && !f->bases.empty() ? static_cast<int>(f->bases.size()) : 1;
    // Cell by cell, not cleared whole: a cleared table is a new one, its
    // header painted again on every document shown.
    if (gridBases->rowCount() != filas) gridBases->setRowCount(filas);
    for (int r = 0; r < filas; ++r) {
        const FilaBases* b = f && r < static_cast<int>(f->bases.size()) ? &f->bases[static_cast<std::size_t>(r)] : nullptr;
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem* item = gridBases->item(r, c);
            if (!b) {
                // takeItem hands the cell over to the caller, so it has to be deleted here.
                if (item) delete gridBases->takeItem(r, c);
                continue;
            }
            if (!item) {
                // A cell is made the first time it has something to show and is then reused, so
                // later documents only change its text.
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                gridBases->setItem(r, c, item);
            }
            const QString* const celdas[] = {&b->base, &b->iva, &b->importeIVA, &b->re, &b->importeRE};
            item->setText(*celdas[c]);
        }
    }
}

// Without the second currency it returns at once, as the signs must stay hidden. Otherwise exactly
// one of them shows.
void frmDocumento::MostrarMoneda(int moneda) {
    if (!gDual) return;
    // The picture of the other currency shows.
    picPts_->setVisible(moneda != 1);
    picEuro_->setVisible(moneda == 1);
}

bool frmDocumento::ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                                  QString& resultado2) {
    return ElegirEnBuscar(this, tabla, campo1, campo2, resultado1, resultado2);
}

QString frmDocumento::PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& serie, const QString& numero) {
    // The leading colons call the free function of the same name; without them the method would
    // call itself without end.
    return ::PedirSerieNumero(pregunta, titulo, serie, numero);
}

void frmDocumento::Imprimir(const QString& tabla, std::int32_t codigoFormato, const QString& registro, const QString& formato) {
    AperturaModal imprimir(QStringLiteral("frmImprimirDocumentos"), this);
    if (!imprimir) {
        AvisoNoDisponible(QStringLiteral("Imprimir documentos"));
        return;
    }
    // The print window gets its data as properties, all of them set before Ejecutar runs it. The
    // format's label is looked up by name and skipped if the window has none.
    imprimir->setProperty("tabla", tabla);
    imprimir->setProperty("CodigoFormato", codigoFormato);
    imprimir->setProperty("CodigoRegistro", registro);
    if (auto* e = imprimir->findChild<QLabel*>(QStringLiteral("etiFormato2"))) e->setText(formato);
    imprimir.Ejecutar();
}

void frmDocumento::AbrirDocumento(const QString& tipo, std::int32_t numero) {
    // The kind of document decides which window opens, and the number travels as text, the form in
    // which Form_Activate reads a requested code.
    AbrirFicha(FormularioDeDocumento(tipo), QString::number(numero), tipo);
}
