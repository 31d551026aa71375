/*
 * Builds the article window and applies the rules that tie its boxes together. The constructor
 * lays out the header, the general tab, the "Varios" tab and the figures in that order, and each
 * control is registered under the index its field has in DatosArticulos. The window is also the
 * view of its cycle: the cycle fills it through PonerNombre, MostrarImagen and the other view
 * methods, while user actions enter through signals, the event filter and the key handlers. The
 * maps etiNombre, btnBuscar and etiEuro, keyed by index, are shared by all these paths. Prices
 * sent by the composition window wait in ActualizaPVP until its button gets the focus.
 */
#include "masters/articles/frmArticulos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modIconos.h"
#include "gui/modImagenes.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "masters/articles/CodigoBarras.h"
#include "core/modArticulos.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/PestanaDocumentos.h"
#include "core/modRegistros.h"
#include "platform/ErrorSistema.h"
#include "platform/printer/Impresion.h"
#include "platform/system/FicheroNormal.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace articulos;

namespace {

// DatosArticulos has its own constant of this name and value; change both together so that a
// quantity is treated alike in the field list and on leaving its box.
constexpr int kCantidad = 3;

// The three tests have no index in common, so the order in which bdCampo_LostFocus tries them does
// not matter.
bool EsCantidad(int i) { return i == kStock || i == kStockMinimo || i == kStockMaximo || i == kStockOptimo || i == 12 || i == 13 || i == kPerdidas || i == kStockInicial; }
// The sale prices are 15 to 23, with the upper bound left out because 24 is the box of remarks.
bool EsImporte(int i) { return (i >= kPVP1 && i < kPVP1 + 9) || i == kUltimoPrecioCompra || i == kPrecioMedioCompra; }
// These are rewritten without a fixed second argument to CifraAlSalir, unlike quantities and
// amounts.
bool EsNumeroLibre(int i) { return i == 27 || i == 29 || (i >= kBeneficio1 && i <= kBeneficio9); }

// An empty answer means that the box has no search, and eventFilter relies on this to leave the
// status bar and the timer alone for other boxes.
QString PistaBusqueda(int indice) {
    switch (indice) {
    case kFamilia: return QStringLiteral("  F4 Buscar Familia ");
    case kTipoImpuesto: return QStringLiteral("  F4 Buscar Tipo de Impuesto ");
    case kOferta: return QStringLiteral("  F4 Buscar Oferta ");
    default: return indice >= kProveedor1 && indice <= kProveedor1 + 2 ? QStringLiteral("  F4 Buscar Proveedor ") : QString();
    }
}

}  // namespace

// The order of the body matters. ConstruirVarios links boxes made by ConstruirGeneral, and
// comTipoArticulo_Click touches the multiples, which are made in "Varios", so it has to wait for
// both. Form_Load comes last, when the controls and the timer it may reach exist.
frmArticulos::frmArticulos(QWidget* padre)
    : frmMaestro(
          [] {
              Configuracion c{QStringLiteral("Artículos"), 2001, DatosArticulos()};
              c.rotuloCodigo = QStringLiteral("Referencia:");
              c.rotuloNombre = QStringLiteral("Descripción:");
              c.codigoTexto = true;
              return c;
          }(),
          padre) {
    setObjectName(QStringLiteral("frmArticulos"));
    QFont negrita = font();
    negrita.setBold(true);
    bdCampo[kReferencia]->setFont(negrita);
    bdCampo[kDescripcion]->setFont(negrita);
    // The handler draws on picBarras, which ConstruirGeneral creates later, so the reference must
    // not be changed before that.
    connect(qobject_cast<QLineEdit*>(bdCampo[kReferencia]), &QLineEdit::textChanged, this, [this] { ReferenciaCambiada(); });

    QGridLayout* cab = Cabecera();
    CajaCodigo(cab, 1, 0, kFamilia, QStringLiteral("Familia:"), 4, QStringLiteral("Busca una familia"));
    CajaCodigo(cab, 2, 0, kTipoImpuesto, QStringLiteral("Tipo Impuesto:"), 2, QStringLiteral("Busca un tipo de impuesto"));

    ConstruirGeneral();
    ConstruirVarios();
    ConstruirFiguras();

    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar"));
    timerBuscar->setInterval(250);
    // While a code box has the focus its hint is written again four times a second, so another
    // message in the status bar does not replace it for long.
    connect(timerBuscar, &QTimer::timeout, this, [this] { EscribirMensajeEstado(pistaCaja_); });

    // The two order buttons are found by object name and get tips that speak of reference and
    // description, the words this window uses for code and name.
    for (QAction* a : toolFichero->actions()) {
        if (a->objectName() == QLatin1String("orden codigo"))
            a->setToolTip(ConsejoAtajo(QStringLiteral("Orden por referencia"), a->objectName()));
        else if (a->objectName() == QLatin1String("orden nombre"))
            a->setToolTip(ConsejoAtajo(QStringLiteral("Orden por descripción"), a->objectName()));
    }
    // Without both currencies the other-currency amounts are not shown.
    for (auto& [i, e] : etiEuro) e->setVisible(gDual);
    resize(780, 620);
    comTipoArticulo_Click();  // the list starts on its first type, whose rules hold from the start
    Form_Load();
}

void frmArticulos::Registrar() {
    RegistrarVentana(QStringLiteral("frmArticulos"), [](QWidget* padre) -> QWidget* { return new frmArticulos(padre); });
}

// The window is passed twice because it serves both as the general master view and as the article
// view.
std::unique_ptr<CicloMaestro> frmArticulos::CrearCiclo(DatosMaestro datos) {
    return std::make_unique<CicloArticulos>(*this, *this, std::move(datos));
}

// Builds label, box, search button and name label in one go and enters the button and the name
// label in their maps. Buscar, bdCampo_LostFocus and PonerNombre find them there by index, and
// Buscar does nothing unless the index is also in Codificados.
void frmArticulos::CajaCodigo(QGridLayout* g, int fila, int columna, int indice, const QString& rotulo, int longitud,
                              const QString& consejo) {
    g->addWidget(CrearEtiqueta(indice, rotulo), fila, columna);
    auto* linea = new QHBoxLayout;
    QLineEdit* caja = CrearCaja(indice, longitud);
    FiltroEntero(caja);
    // Room for two digits more than the length plus 16 pixels: a family code of 4 gets six digit
    // widths and the 16.
    caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (longitud + 2) + 16);
    // Needed for the search hint, which eventFilter shows when the box gets the focus.
    caja->installEventFilter(this);
    auto* boton = new QToolButton(this);
    boton->setObjectName(QStringLiteral("btnBuscar_%1").arg(indice));
    boton->setText(QStringLiteral("..."));
    boton->setToolTip(consejo);
    // Without this a click would take the focus from the box, and its check on leaving would run
    // before the search opens.
    boton->setFocusPolicy(Qt::NoFocus);
    connect(boton, &QToolButton::clicked, this, [this, indice] { Proteger([&] { Buscar(indice); }); });
    btnBuscar[indice] = boton;
    auto* nombre = new QLabel(this);
    nombre->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    nombre->setFrameShape(QFrame::Panel);
    nombre->setFrameShadow(QFrame::Sunken);
    nombre->setMinimumWidth(200);
    etiNombre[indice] = nombre;
    linea->addWidget(caja);
    linea->addWidget(boton);
    linea->addWidget(nombre, 1);
    g->addLayout(linea, fila, columna + 1, 1, 3);
}

// Besides the box this creates the label and the two currency pictures of the same index, but does
// not place them. OtraMoneda does that, so it has to be called afterwards for the same index.
QLineEdit* frmArticulos::Importe(int indice) {
    QLineEdit* caja = CrearNumero(indice, 14, true);
    connect(caja, &QLineEdit::textChanged, this, [this, indice] { ImporteCambiado(indice); });
    auto* e = new QLabel(this);
    e->setObjectName(QStringLiteral("etiEuro_%1").arg(indice));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(90);
    etiEuro[indice] = e;
    const ImagenesMoneda moneda = CrearImagenesMoneda(this, indice);
    picEuro[indice] = moneda.picEuro;
    picPts[indice] = moneda.picPts;
    return caja;
}

// Takes its widgets from the maps that Importe fills; for an index not prepared there it would
// find null pointers.
QHBoxLayout* frmArticulos::OtraMoneda(int indice) {
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(picEuro[indice]);
    l->addWidget(picPts[indice]);
    l->addWidget(etiEuro[indice], 1);
    return l;
}

// The range travels as properties of the box, where Flecha reads it at each click, so it can be
// changed later without connecting the buttons again.
QLayout* frmArticulos::ConFlechas(QLineEdit* caja, int minimo, int maximo) {
    const int indice = IndiceControl(caja);
    caja->setProperty("Minimo", minimo);
    caja->setProperty("Maximo", maximo);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    fila->addWidget(caja);
    auto* flechas = new QVBoxLayout;
    flechas->setSpacing(0);
    // The step 1 goes first so that the up arrow lies on top.
    for (int paso : {1, -1}) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("UpDown_%1_%2").arg(indice).arg(paso > 0 ? QStringLiteral("arriba") : QStringLiteral("abajo")));
        b->setArrowType(paso > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, indice, paso] { Proteger([&] { Flecha(indice, paso); }); });
        flechas->addWidget(b);
    }
    fila->addLayout(flechas);
    fila->addStretch(1);
    return fila;
}

void frmArticulos::Flecha(int indice, int paso) {
    QWidget* caja = Control(indice);
    // The arrows are separate widgets and may still be clickable when the box is disabled, so the
    // state of the box decides.
    if (!caja || !caja->isEnabled()) return;
    const int minimo = caja->property("Minimo").toInt();
    const int maximo = caja->property("Maximo").toInt();
    // Decimals are dropped before the step: in the range 0 to 9999, a 9.5 becomes 10 with the up
    // arrow and 8 with the down arrow. At a limit the value stays, as a discount table of 9 does
    // when raised.
    const int valor = std::clamp(static_cast<int>(std::floor(ASingle(Texto(indice)))) + paso, minimo, maximo);
    PonerTexto(indice, QString::number(valor));
}

// Creates the controls of the first tab and places them in groups. The order of creation is not
// the order of the keyboard, which ConstruirVarios sets once the other tab exists too.
void frmArticulos::ConstruirGeneral() {
    QGridLayout* g = RejillaGeneral();
    for (int n = 0; n < 3; ++n)
        CajaCodigo(g, n, 0, kProveedor1 + n, QStringLiteral("Proveedor %1:").arg(n + 1), 6, QStringLiteral("Busca un proveedor"));

    auto* almacen = new QGroupBox(QStringLiteral("Almacén"), this);
    almacen->setObjectName(QStringLiteral("fraAlmacen"));
    auto* a = new QGridLayout(almacen);
    const auto numero = [&](int indice, int longitud) { return CrearNumero(indice, longitud, true); };
    int fila = 0;
    a->addWidget(CrearEtiqueta(kTipoArticulo, QStringLiteral("Tipo Articulo:")), fila, 0);
    comTipoArticulo = CrearLista(kTipoArticulo, QStringLiteral("comTipoArticulo"), TiposArticulo());
    // Connected after the list has been filled, so the filling does not run the rules; this is why
    // the constructor calls them once itself.
    connect(comTipoArticulo, &QComboBox::currentIndexChanged, this, [this] { Omitir([&] { comTipoArticulo_Click(); }); });
    a->addWidget(comTipoArticulo, fila, 1);
    chkNoActualizar = CrearCasilla(kNoActualizar, QStringLiteral("chkNoActualizar"), QStringLiteral("No actualizar stock"));
    a->addWidget(chkNoActualizar, fila++, 2, 1, 2);
    a->addWidget(CrearEtiqueta(kUbicacion, QStringLiteral("Ubicación:")), fila, 0);
    a->addWidget(CrearCaja(kUbicacion, 40), fila++, 1, 1, 3);
    // Places two labelled controls on the current row and moves to the next one. A null second
    // control leaves the fourth column free for the caller to fill.
    const auto par = [&](int i1, const QString& r1, QWidget* c1, int i2, const QString& r2, QWidget* c2) {
        a->addWidget(CrearEtiqueta(i1, r1), fila, 0);
        a->addWidget(c1, fila, 1);
        a->addWidget(CrearEtiqueta(i2, r2), fila, 2);
        if (c2) a->addWidget(c2, fila, 3);
        ++fila;
    };
    // C++ does not fix the order in which these arguments are evaluated, so nothing may depend on
    // which of the two boxes is created first.
    par(kStock, QStringLiteral("Stock:"), numero(kStock, 14), kStockMinimo, QStringLiteral("Stock Mínimo:"), numero(kStockMinimo, 10));
    par(kStockInicial, QStringLiteral("Stock Inicial:"), numero(kStockInicial, 14), kStockMaximo, QStringLiteral("St. Máximo:"),
        numero(kStockMaximo, 14));
    par(kStockOptimo, QStringLiteral("St. Optimo:"), numero(kStockOptimo, 10), 12, QStringLiteral("Mínimo Vender:"), numero(12, 10));
    par(13, QStringLiteral("Mínimo Comprar:"), numero(13, 10), 14, QStringLiteral("Ref. Proveedor:"), CrearCaja(14, 13));
    chkNoAvisar = CrearCasilla(kNoAvisar, QStringLiteral("chkNoAvisar"), QStringLiteral("No avisar stock bajo mínimo"));
    a->addWidget(chkNoAvisar, fila++, 0, 1, 4);
    // Measure and weight are decimal numbers shown left-aligned, as the code boxes.
    QLineEdit* medida = numero(27, 10);
    medida->setAlignment(Qt::AlignLeft);
    QLineEdit* peso = numero(29, 10);
    peso->setAlignment(Qt::AlignLeft);
    par(27, QStringLiteral("Medida:"), medida, kUnidadMedida, QStringLiteral("Unidad de Medida:"), CrearCaja(kUnidadMedida, 15));
    par(29, QStringLiteral("Peso:"), peso, 30, QStringLiteral("Color:"), CrearCaja(30, 15));
    par(31, QStringLiteral("Talla:"), CrearCaja(31, 15), kTablaDescuento, QStringLiteral("Tabla Dto. (0-9):"), nullptr);
    // The row before the current one, since par has already moved on; the layout with the arrows
    // fills the column left empty by the null.
    a->addLayout(ConFlechas(CrearNumero(kTablaDescuento, 1, false), 0, 9), fila - 1, 3);
    par(kFechaAlta, QStringLiteral("Fecha Alta:"), CrearFecha(kFechaAlta), 34, QStringLiteral("Fecha Caducidad:"), CrearFecha(34));
    par(35, QStringLiteral("Dias Garantía:"), CrearNumero(35, 9, false), 36, QStringLiteral("Unidades Bulto:"), CrearNumero(36, 9, false));

    auto* precios = new QGroupBox(QStringLiteral("Precios"), this);
    precios->setObjectName(QStringLiteral("fraPrecios"));
    auto* p = new QGridLayout(precios);
    // The nine prices take rows 0 to 8, and the two purchase prices are placed by hand on rows 9
    // and 10.
    for (int n = 0; n < 9; ++n) {
        p->addWidget(CrearEtiqueta(kPVP1 + n, QStringLiteral("Precio Venta %1:").arg(n + 1)), n, 0);
        p->addWidget(Importe(kPVP1 + n), n, 1);
        p->addLayout(OtraMoneda(kPVP1 + n), n, 2);
    }
    p->addWidget(CrearEtiqueta(kUltimoPrecioCompra, QStringLiteral("Ultimo Pr. Compra:")), 9, 0);
    p->addWidget(Importe(kUltimoPrecioCompra), 9, 1);
    p->addLayout(OtraMoneda(kUltimoPrecioCompra), 9, 2);
    p->addWidget(CrearEtiqueta(kPrecioMedioCompra, QStringLiteral("Pr. Medio Compra:")), 10, 0);
    p->addWidget(Importe(kPrecioMedioCompra), 10, 1);
    p->addLayout(OtraMoneda(kPrecioMedioCompra), 10, 2);

    g->addWidget(almacen, 3, 0, 1, 2);
    g->addWidget(precios, 3, 2, 1, 2);

    g->addWidget(CrearEtiqueta(kObservaciones, QStringLiteral("Observaciones:")), 4, 0, Qt::AlignTop);
    QPlainTextEdit* observaciones = CrearNotas(kObservaciones);
    observaciones->setProperty("Tag", QString());  // the last box of the window is a margin of "Varios"
    observaciones->setMaximumHeight(60);
    g->addWidget(observaciones, 4, 1, 1, 3);
    chkObservaciones = CrearCasilla(kIncluirObservaciones, QStringLiteral("chkObservaciones"), QStringLiteral("Incluir Observaciones en Ventas"));
    chkCompuesto = CrearCasilla(kCompuesto, QStringLiteral("chkCompuesto"), QStringLiteral("Comp&uesto"));
    // Covers the user's clicks; the cycle sets the same state when it shows a record, as an
    // unchanged mark sends no signal.
    connect(chkCompuesto, &QCheckBox::toggled, this, [this](bool marcado) { HabilitarComposicion(marcado); });
    btnComposicion = new QPushButton(QStringLiteral("Co&mposición"), this);
    btnComposicion->setObjectName(QStringLiteral("btnComposicion"));
    btnComposicion->setEnabled(false);
    // Lets eventFilter notice the focus arriving, which is when prices waiting in ActualizaPVP are
    // put in their boxes.
    btnComposicion->installEventFilter(this);
    connect(btnComposicion, &QPushButton::clicked, this, [this] { Proteger([&] { btnComposicion_Click(); }); });
    auto* casillas = new QHBoxLayout;
    casillas->addWidget(chkObservaciones);
    casillas->addWidget(chkCompuesto);
    casillas->addWidget(btnComposicion);
    casillas->addStretch(1);
    g->addLayout(casillas, 5, 0, 1, 4);
    g->addWidget(CrearEtiqueta(kNotas, QStringLiteral("Notas:")), 6, 0);
    g->addWidget(CrearCaja(kNotas, 40), 6, 1);
    g->addWidget(CrearEtiqueta(56, QStringLiteral("Código de Barras:")), 6, 2, Qt::AlignRight);
    picBarras = new CodigoBarras(this);
    g->addWidget(picBarras, 6, 3);
    EstablecerPrimerCampoGeneral(kProveedor1);
}

// Must run after ConstruirGeneral: the tab order at its end takes in the controls of both tabs,
// the composition button among them.
void frmArticulos::ConstruirVarios() {
    auto* varios = new QWidget(this);
    auto* g = new QGridLayout(varios);
    g->addWidget(CrearEtiqueta(kArchivoImagen, QStringLiteral("Archivo Imagen:")), 0, 0);
    auto* archivo = new QHBoxLayout;
    QLineEdit* ruta = CrearCaja(kArchivoImagen, 100);
    // TeclaCampo looks for this tag to know that going back from here leads to the general tab.
    ruta->setProperty("Tag", QStringLiteral("PRIMERO1"));
    ruta->setToolTip(QStringLiteral("Ruta del archivo de imagen"));
    btnAbrir = new QToolButton(this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir_25"));
    btnAbrir->setText(QStringLiteral("..."));
    btnAbrir->setToolTip(QStringLiteral("Busca un archivo de imagen"));
    btnAbrir->setFocusPolicy(Qt::NoFocus);
    connect(btnAbrir, &QToolButton::clicked, this, [this] { Proteger([&] { btnAbrir_Click(); }); });
    btnEditar = new QToolButton(this);
    btnEditar->setObjectName(QStringLiteral("btnEditar_25"));
    btnEditar->setText(QStringLiteral("Editar"));
    btnEditar->setToolTip(QStringLiteral("Edita el archivo de imagen"));
    btnEditar->setFocusPolicy(Qt::NoFocus);
    connect(btnEditar, &QToolButton::clicked, this, [this] { Proteger([&] { btnEditar_Click(); }); });
    archivo->addWidget(ruta, 1);
    archivo->addWidget(btnAbrir);
    archivo->addWidget(btnEditar);
    g->addLayout(archivo, 0, 1, 1, 5);
    ImagenArticulo = new QLabel(this);
    ImagenArticulo->setObjectName(QStringLiteral("ImagenArticulo"));
    ImagenArticulo->setToolTip(QStringLiteral("Vista previa de la imagen del artículo actual"));
    ImagenArticulo->setFixedSize(160, 120);
    ImagenArticulo->setFrameShape(QFrame::Panel);
    ImagenArticulo->setFrameShadow(QFrame::Sunken);
    ImagenArticulo->setAlignment(Qt::AlignCenter);
    ImagenArticulo->installEventFilter(this);
    g->addWidget(ImagenArticulo, 1, 4, 10, 2, Qt::AlignTop);

    CajaCodigo(g, 1, 0, kOferta, QStringLiteral("Oferta:"), 2, QStringLiteral("Busca una oferta"));
    const auto entero = [&](int fila, int indice, const QString& rotulo) {
        g->addWidget(CrearEtiqueta(indice, rotulo), fila, 0);
        QLineEdit* caja = CrearNumero(indice, 4, false);
        caja->setMaximumWidth(80);
        g->addWidget(caja, fila, 1);
    };
    entero(2, kMultiploAncho, QStringLiteral("Múltiplo Ancho:"));
    entero(3, kMultiploLargo, QStringLiteral("Múltiplo Largo:"));
    g->addWidget(CrearEtiqueta(kPerdidas, QStringLiteral("Pérdidas:")), 4, 0);
    QLineEdit* perdidas = CrearNumero(kPerdidas, 14, true);
    perdidas->setMaximumWidth(120);
    g->addWidget(perdidas, 4, 1);
    for (int n = 0; n < 9; ++n) {
        g->addWidget(CrearEtiqueta(kBeneficio1 + n, QStringLiteral("% Beneficio PVP %1:").arg(n + 1)), 5 + n, 0);
        QLineEdit* caja = CrearNumero(kBeneficio1 + n, 7, true);
        caja->setMaximumWidth(80);
        // The limits bind the arrows through Flecha; the box itself accepts typed decimals.
        g->addLayout(ConFlechas(caja, 0, 9999), 5 + n, 1);
    }
    // The last profit box ends the walk through the window, which is why the remarks box had its
    // tag emptied in ConstruirGeneral.
    bdCampo[kBeneficio9]->setProperty("Tag", QStringLiteral("ULTIMO"));
    auto* ajuste = new QHBoxLayout;
    btnAjustar = new QPushButton(QStringLiteral("&Ajustar Precio"), this);
    btnAjustar->setObjectName(QStringLiteral("btnAjustar"));
    connect(btnAjustar, &QPushButton::clicked, this, [this] { Proteger([&] { btnAjustar_Click(); }); });
    comPVP = new QComboBox(this);
    comPVP->setObjectName(QStringLiteral("comPVP"));
    // btnAjustar_Click reads the number back from this text, so its form, "PVP " and one digit,
    // must be kept.
    for (int n = 1; n <= 9; ++n) comPVP->addItem(QStringLiteral("PVP %1").arg(n));
    ajuste->addWidget(btnAjustar);
    ajuste->addWidget(comPVP);
    ajuste->addWidget(new QLabel(QStringLiteral("según Beneficio"), this));
    ajuste->addStretch(1);
    g->addLayout(ajuste, 14, 0, 1, 4);
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), this);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    connect(btnAnotaciones, &QPushButton::clicked, this, [this] { Proteger([&] { btnAnotaciones_Click(); }); });
    g->addWidget(btnAnotaciones, 14, 4, 1, 2);
    g->setRowStretch(15, 1);
    g->setColumnStretch(3, 1);
    AnadirPestanaCampos(varios, QStringLiteral("&Varios"), kArchivoImagen);

    // Enter walks the general tab's boxes, then this tab's; the buttons are
    // reached by their keys.
    QList<QWidget*> orden;
    for (int i : {kReferencia, kDescripcion, kFamilia, kTipoImpuesto, 4, 5, 6, kTipoArticulo, kNoActualizar, kUbicacion, kStock,
                  kStockMinimo, kStockInicial, kStockMaximo, kStockOptimo, 12, 13, 14, kNoAvisar, 27, kUnidadMedida, 29, 30, 31,
                  kTablaDescuento, kFechaAlta, 34, 35, 36, 15, 16, 17, 18, 19, 20, 21, 22, 23, kUltimoPrecioCompra,
                  kPrecioMedioCompra, kObservaciones, kIncluirObservaciones, kCompuesto})
        orden << Control(i);
    orden << btnComposicion << Control(kNotas) << Control(kArchivoImagen) << Control(kOferta) << Control(kMultiploAncho)
          << Control(kMultiploLargo) << Control(kPerdidas);
    for (int n = 0; n < 9; ++n) orden << Control(kBeneficio1 + n);
    // Links each control to the one before it, so a box added to the window but not to this list
    // keeps whatever place its creation gave it. The pointers must not be null.
    for (qsizetype k = 1; k < orden.size(); ++k) QWidget::setTabOrder(orden[k - 1], orden[k]);
}

// The three tabs share one link to the record, made on its reference, and differ in the
// calculation they are given.
void frmArticulos::ConstruirFiguras() {
    const VinculoFicha vinculo = Vinculo(QStringLiteral("Referencia"));
    // The stored stock is fetched inside the callback, so each calculation uses the record current
    // at that moment and not the one present when the tab was set up.
    auto estadisticas = EstadisticasPorObras(vinculo.codigo, [this](const figuras::OpcionesEstadisticas& o, figuras::Tabla& t) {
        figuras::CalcularEstadisticasArticulo(o, StockInicialGuardado(), t);
    });
    AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, std::move(estadisticas), QStringLiteral("&Estadísticas"));
    AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo,
                                             AcumuladosPorMeses(vinculo.codigo, [](const figuras::OpcionesAcumulados& o, figuras::Tabla& t) {
                                                 figuras::CalcularAcumuladosArticulo(o, t);
                                             }),
                                             QStringLiteral("&Acumulados"));
    AnadirPestanaAlUsarla<PestanaDocumentos>(vinculo, DocumentosArticulo(), QStringLiteral("&Documentos"));
}

// Hands the general documents tab its columns, wording and calculation; nothing is read from the
// database here.
DefinicionDocumentos frmArticulos::DocumentosArticulo() {
    // Every document line of the article, its quantities summed.
    DefinicionDocumentos d;
    d.clases = docsficha::ClasesArticulos(gModoB);
    d.titulo = QStringLiteral("Documentos del Artículo: ");
    d.calcular = &docsficha::CalcularLineasDocumentos;
    // The price column is widened from 1000 to 1750 twips when both currencies are in use.
    d.columnas = {{QStringLiteral("Documento"), ui::Twips(1800), false}, {QStringLiteral("Numero"), ui::Twips(1000), true},
                  {QStringLiteral("Fecha"), ui::Twips(1100), false},     {QStringLiteral("Cliente/Proveedor"), ui::Twips(2400), false},
                  {QStringLiteral("Cantidad"), ui::Twips(900), true},    {QStringLiteral("Precio"), ui::Twips(gDual ? 1750 : 1000), true}};
    // Counted from zero, this is "Cantidad", so a column inserted before it means changing the
    // number.
    d.columnaCifra = 4;
    d.cantidades = true;
    d.rotulosTodos = {QStringLiteral("Cantidad:"), QStringLiteral("Cantidad Seleccionada:")};
    d.ordenPorDocumento = true;
    d.subtituloConFechas = true;
    return d;
}

figuras::StockInicial frmArticulos::StockInicialGuardado() {
    // The record as the file holds it, not the boxes: the figures value the stock stored.
    db::Recordset& rs = Ciclo().rs_fichero();
    // With the file closed or no current record there is nothing to read, and an empty value goes
    // to the calculation instead.
    if (!rs.IsOpen() || rs.Bof() || rs.Eof()) return {};
    return {rs(QStringLiteral("Stock Inicial")), rs(QStringLiteral("PVP 1")), rs(QStringLiteral("Precio Medio Compra"))};
}

// --- the field rules ------------------------------------------------------------------

void frmArticulos::ReferenciaCambiada() { picBarras->Dibujar(Texto(kReferencia)); }

void frmArticulos::ImporteCambiado(int indice) {
    // Searched with find because indexing the map would add a null label for an index that has
    // none.
    auto it = etiEuro.find(indice);
    if (it != etiEuro.end()) it->second->setText(ImporteOtraMoneda(Texto(indice)));
}

// Applies what ReglasDeTipo says of the chosen type to the unit, the stock boxes and the
// multiples. It overwrites what they hold, and DatosArticulos lists the type ahead of all these
// fields, so a show in list order puts the stored values in afterwards. Moving the type further
// down that list would let the rules erase values just shown.
void frmArticulos::comTipoArticulo_Click() {
    const ReglasTipo r = ReglasDeTipo(comTipoArticulo->currentText());
    PonerTexto(kUnidadMedida, r.unidadMedida);
    // For a type without stock both boxes are ticked and locked; for the others they are unticked
    // and left to the user.
    for (QCheckBox* c : {chkNoActualizar, chkNoAvisar}) {
        c->setChecked(r.sinStock);
        c->setEnabled(!r.sinStock);
    }
    // The texts are emptied just for a type without stock. Going back to a type with stock enables
    // the boxes but does not restore what they held.
    for (int i : {kUbicacion, kStock, kStockMinimo, kStockMaximo, kStockOptimo}) {
        if (r.sinStock) PonerTexto(i, QString());
        Control(i)->setEnabled(!r.sinStock);
    }
    // The multiples follow a rule of their own, independent of the stock, and their labels are
    // greyed with them.
    for (int i : {kMultiploAncho, kMultiploLargo}) {
        if (!r.conMultiplos) PonerTexto(i, QString());
        Control(i)->setEnabled(r.conMultiplos);
        etiCampo[i]->setEnabled(r.conMultiplos);
    }
}

// Runs the general rule first and reads the text after it, then treats the box by its kind: code,
// picture path or figure.
void frmArticulos::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    const QString texto = Texto(indice);
    if (const Codificado* c = CodificadoDe(indice)) {
        // Stopped before the status bar is cleared below, since one more tick would write the hint
        // back.
        timerBuscar->stop();
        // The offer is optional: an empty box just clears its label, and the name is looked up
        // here rather than through ComprobarCodigo as for the other codes.
        if (indice == kOferta) {
            PonerNombre(kOferta, texto.isEmpty() ? QString()
                                                 : DescripcionCodigo(QStringLiteral("Ofertas"), db::Valor::Largo(ALargo(texto)),
                                                                     QStringLiteral("Nombre"), false, true));
        } else {
            ComprobarCodigo(Control(indice), etiNombre[indice], QString::fromUtf8(c->tabla), QString::fromUtf8(c->nombre));
        }
        LimpiarMensajeEstado();
        return;
    }
    if (indice == kArchivoImagen) {
        // MostrarImagen throws for a missing or unreadable file, so the call goes through Proteger
        // like the button handlers.
        Proteger([&] { MostrarImagen(texto); });
        return;
    }
    // An empty figure stays empty instead of being rewritten as a number.
    if (texto.isEmpty()) return;
    if (EsCantidad(indice)) PonerTexto(indice, CifraAlSalir(texto, kCantidad));
    else if (EsImporte(indice)) PonerTexto(indice, CifraAlSalir(texto, gMonedaPrincipal));
    else if (EsNumeroLibre(indice)) PonerTexto(indice, CifraAlSalir(texto));
}

// Reached from the "..." button and from F4. The chosen code and its name are meant for the box
// and the label passed here, and an index that is not a code box is ignored.
void frmArticulos::Buscar(int indice) {
    const Codificado* c = CodificadoDe(indice);
    if (!c) return;
    AbrirBuscar(Control(indice), etiNombre[indice], QString::fromUtf8(c->tabla), QStringLiteral("Codigo"), QString::fromUtf8(c->nombre),
                true);
}

// Watches three things: the focus reaching the composition button, the focus entering or leaving a
// code box, and a double click on the picture. Focus events are still passed to the base class at
// the end, so its own handling is not lost.
bool frmArticulos::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        if (o == btnComposicion && e->type() == QEvent::FocusIn) {
            Omitir([&] { btnComposicion_GotFocus(); });
        } else if (auto* w = qobject_cast<QWidget*>(o); w && w->objectName().startsWith(QLatin1String("bdCampo_"))) {
            const QString pista = PistaBusqueda(IndiceControl(w));
            if (!pista.isEmpty() && e->type() == QEvent::FocusIn) {
                pistaCaja_ = pista;
                // Written at once, because the timer's first tick comes only 250 milliseconds
                // later.
                EscribirMensajeEstado(pistaCaja_);
                timerBuscar->start();
            } else if (!pista.isEmpty()) {
                timerBuscar->stop();
            }
        }
    } else if (o == ImagenArticulo && e->type() == QEvent::MouseButtonDblClick) {
        Proteger([&] { btnEditar_Click(); });
        // The double click counts as handled and goes no further, unlike the focus events above.
        return true;
    }
    return frmMaestro::eventFilter(o, e);
}

bool frmArticulos::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    // F4 and F10 are taken: a key the box leaves unused would travel up to
    // the window again, and the window's key preview would see it once more.
    if (tecla == Qt::Key_F4) {
        // In any state of the modifiers.
        QWidget* foco = QApplication::focusWidget();
        // F4 outside a code box returns here without asking the base class, so it stays free for
        // the control that has the focus.
        if (!foco || !foco->objectName().startsWith(QLatin1String("bdCampo_")) || !CodificadoDe(IndiceControl(foco))) return false;
        Buscar(IndiceControl(foco));
        return true;
    }
    // Notes open with F10 alone and only once the window has loaded correctly; with a modifier the
    // key goes on to the base class.
    if (tecla == Qt::Key_F10 && mayusculas == Qt::NoModifier && carga_correcta()) {
        btnAnotaciones_Click();
        return true;
    }
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

// Joins the two field tabs into one walk. Forward from the notes box it opens "Varios", except in
// a quick add, and backward from the box tagged PRIMERO1 it returns to the notes. True tells the
// caller that the move has been made, and false leaves it to the general rule.
bool frmArticulos::TeclaCampo(bool intro, QWidget* campo) {
    const int indice = IndiceControl(campo);
    if (intro && indice == kNotas && !Ciclo().EnAltaRapida()) {
        tabFichero->setCurrentIndex(1);  // its tab rule puts the focus on the picture's box
        return true;
    }
    if (!intro && campo->property("Tag").toString() == QLatin1String("PRIMERO1") && tabFichero->currentIndex() != 0) {
        // The tab is shown before the focus is set, because a control on a hidden page cannot take
        // it.
        MostrarPestanaSinFoco(0);
        Control(kNotas)->setFocus();
        return true;
    }
    return false;
}

// The two order positions get wording that matches their tool tips, and the rest keep the general
// hints.
QString frmArticulos::Pista(int posicion) const {
    if (posicion == 17) return QStringLiteral("Orden por referencia.");
    if (posicion == 18) return QStringLiteral("Orden por descripción.");
    return frmMaestro::Pista(posicion);
}

// Printing is the one button replaced, since the card is laid out by this window.
void frmArticulos::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("imprimir")) imprime_ficha();
    else frmMaestro::toolFichero_ButtonClick(clave);
}

// --- prices ---------------------------------------------------------------------------

void frmArticulos::btnAjustar_Click() {
    const QString elegido = comPVP->currentText();
    // Just a text of the form "PVP 3" goes on. There n is 3, the profit is read from box 40, the
    // price is written to box 17, and the base is the last purchase price.
    if (!elegido.startsWith(QLatin1String("PVP ")) || elegido.size() != 5) return;
    const int n = elegido.right(1).toInt();
    // toInt gives 0 for a character that is not a digit, so this also stops such a text.
    if (n < 1 || n > 9) return;
    PonerTexto(kPVP1 + n - 1, PrecioSegunBeneficio(Texto(kUltimoPrecioCompra), Texto(kBeneficio1 + n - 1)));
}

void frmArticulos::btnComposicion_Click() {
    // The opening can fail to give a window, which is tested before any property is set on it.
    AperturaModal composicion(QStringLiteral("frmArticulosCompuestos"), this);
    if (!composicion) {
        AvisoNoDisponible(QStringLiteral("Artículos Compuestos"));
        return;
    }
    // The properties are how the composition window learns its article, so they have to be set
    // before it is run below.
    composicion->setProperty("ArticuloPadre", Texto(kReferencia));
    composicion->setProperty("DescripcionPadre", Texto(kDescripcion));
    // An article not saved yet keeps its composition here until its save.
    composicion->setProperty("ArticuloNuevo", Ciclo().anadiendo());
    // The price goes back to this window, whichever others are open.
    composicion->setProperty("VentanaArticulos", QVariant::fromValue(static_cast<QObject*>(this)));
    composicion.Ejecutar();
    // The button has the focus again: the prices the composition sent go in.
    btnComposicion_GotFocus();
}

// Gives a copy of the composition held by the cycle, or an invalid QVariant when there is none,
// which the caller can tell apart from an empty composition.
QVariant frmArticulos::LeerComposicionNueva() const {
    const auto* ciclo = dynamic_cast<const CicloArticulos*>(&Ciclo());
    const composicion::Composicion* lineas = ciclo ? ciclo->ComposicionNueva() : nullptr;
    return lineas ? QVariant::fromValue(*lineas) : QVariant();
}

void frmArticulos::PonerComposicionNueva(const QVariant& lineas) {
    auto* ciclo = dynamic_cast<CicloArticulos*>(&Ciclo());
    // A value of another type is ignored here, and the cycle ignores the call when no article is
    // being added.
    if (ciclo && lineas.canConvert<composicion::Composicion>()) ciclo->PonerComposicionNueva(lineas.value<composicion::Composicion>());
}

void frmArticulos::btnComposicion_GotFocus() {
    for (int n = 0; n < 9; ++n) {
        // Position 0 holds the new PVP 1, which goes to box 15, and an empty text means that no
        // price was sent for that position.
        if (ActualizaPVP[static_cast<std::size_t>(n)].isEmpty()) continue;
        PonerTexto(kPVP1 + n, ActualizaPVP[static_cast<std::size_t>(n)]);
        // Each price is used once; if it stayed, the next focus on the button would overwrite what
        // the user had typed since.
        ActualizaPVP[static_cast<std::size_t>(n)].clear();
    }
}

void frmArticulos::btnAnotaciones_Click() { AbrirAnotacionesFicha(QStringLiteral("Articulos"), Texto(kReferencia)); }

// --- picture and card -----------------------------------------------------------------

void frmArticulos::MostrarImagen(const QString& archivo) {
    // Emptied before the loading, so a file that fails does not leave the picture of the previous
    // article in view.
    ImagenArticulo->clear();
    if (archivo.isEmpty()) return;
    const QImage imagen = sistema::LeerImagen(archivo);
    if (imagen.isNull()) {
        // Tells the two failures apart: a path with no file gives error 53, and a file that exists
        // but cannot be read as an image gives 481.
        if (!QFileInfo::exists(archivo)) throw ErrorSistema(53, QStringLiteral("No se ha encontrado el archivo"));
        throw ErrorSistema(481, QStringLiteral("La imagen no es válida"));
    }
    // Fitted into the 160 by 120 box keeping its proportions: an image of 800 by 300 is shown as
    // 160 by 60, and a smaller one is enlarged.
    ImagenArticulo->setPixmap(QPixmap::fromImage(imagen.scaled(ImagenArticulo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmArticulos::btnAbrir_Click() {
    const QString inicial = Texto(kArchivoImagen);
    const ui::ResultadoFichero r = ui::Actual().AbrirFichero(
        QStringLiteral("Abrir imagen"), QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg"), inicial);
    // A cancelled dialog answers the name it started from.
    const QString fichero = r.aceptado ? r.fichero : inicial;
    if (!fichero.isEmpty()) {
        // Setting the text alone does not load the preview. The focus is put in the box and Enter
        // is simulated with code 13, so that leaving it runs bdCampo_LostFocus, which shows the
        // picture.
        PonerTexto(kArchivoImagen, fichero);
        Control(kArchivoImagen)->setFocus();
        TeclaIntroEscape(13);
    }
    // The working directory belongs to the whole process, so it is set to the program's folder
    // whether or not a file was chosen, as a file dialog may have moved it.
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

void frmArticulos::btnEditar_Click() { EditarArchivoImagen(Texto(kArchivoImagen)); }

// Prints what the boxes show at this moment, not the stored record, so changes not yet saved
// appear on the card.
void frmArticulos::imprime_ficha() {
    // Stays null until the printer is open, which tells the error path whether there is a font to
    // put back.
    impresion::Superficie* s = nullptr;
    impresion::FuenteImpresion anterior;
    try {
        if (!impresion::AbrirImpresora(QStringLiteral("Ficha de Artículo ") + Texto(kReferencia))) return;
        s = &impresion::Impresora();
        // Must be taken before ImprimirTituloFicha runs, as the title works with a font of its
        // own.
        anterior = s->Fuente();
        const auto linea = [&](int indice, const QString& valor) { s->Imprimir(Etiqueta(indice) + QLatin1Char(' ') + valor); };
        const auto conNombre = [&](int indice) { return Texto(indice) + QStringLiteral(" - ") + etiNombre[indice]->text(); };
        impresion::FuenteImpresion f = ImprimirTituloFicha(*s, QStringLiteral("Ficha de Artículo"));
        linea(kReferencia, Texto(kReferencia));
        linea(kDescripcion, Texto(kDescripcion));
        // The reference and the description keep the font that follows the title; the lines after
        // them are printed without bold.
        f.negrita = false;
        s->EstablecerFuente(f);
        linea(kFamilia, conNombre(kFamilia));
        linea(kTipoImpuesto, conNombre(kTipoImpuesto));
        linea(kProveedor1, conNombre(kProveedor1));
        linea(kTipoArticulo, comTipoArticulo->currentText());
        // The card is a selection: the first three of the nine sale prices, and above it the first
        // of the three suppliers.
        for (int i : {kUbicacion, kStock, kStockMinimo, kPVP1, kPVP1 + 1, kPVP1 + 2, kUltimoPrecioCompra, kPrecioMedioCompra})
            linea(i, Texto(i));
        // The job is ended with the printer's font as it was before the card.
        s->EstablecerFuente(anterior);
        impresion::TerminarImpresora();
    } catch (const ErrorSistema& e) {
        // The same printer may fail again while the font is restored, so that step is wrapped and
        // the first error is the one shown.
        if (s) Omitir([&] { s->EstablecerFuente(anterior); });
        MostrarError(e);
    }
}

// --- VistaArticulos -------------------------------------------------------------------

void frmArticulos::PonerNombre(int indice, const QString& nombre) {
    // An index without a name label is passed over, and find avoids adding a null entry to the
    // map.
    auto it = etiNombre.find(indice);
    if (it != etiNombre.end()) it->second->setText(nombre);
}

void frmArticulos::HabilitarComposicion(bool habilitado) { btnComposicion->setEnabled(habilitado); }

// Extends the general switch to the controls it does not know, taken from the maps and from the
// list below.
void frmArticulos::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    for (auto& [i, b] : btnBuscar) b->setEnabled(habilitado);
    for (auto& [i, e] : etiNombre) e->setEnabled(habilitado);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAbrir, btnEditar, btnAjustar, comPVP, ImagenArticulo, btnAnotaciones})
        w->setEnabled(habilitado);
    // Enabling the window is not enough for this button: the article must also be marked as
    // compound, the same rule the check box applies.
    btnComposicion->setEnabled(habilitado && chkCompuesto->isChecked());
}

void frmArticulos::LimpiarOtros() {
    for (auto& [i, e] : etiNombre) e->clear();
    ImagenArticulo->clear();
    // Emptying the reference box is not enough to remove the code, because Dibujar with an empty
    // text still paints the start and stop marks.
    picBarras->Borrar();
    comPVP->setCurrentIndex(0);
    // Called directly because the list sends no signal when its entry does not change, and the
    // boxes must still follow the type it shows.
    comTipoArticulo_Click();
    // Off whatever the check box says, since a cleared window has no article to compose.
    btnComposicion->setEnabled(false);
}
