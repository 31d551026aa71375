/*
 * Bills the pending delivery notes of one client or supplier as an invoice, with lado_ choosing
 * the sales or purchase layout. The first show loads texts and options and leaves the boxes
 * disabled until nueva_factura opens a blank invoice. Leaving the client or supplier box then
 * loads the notes, and from them come the totals, the commission and the payment schedule.
 * crear_factura takes one copy of the screen, writes it through Crear, announces the result and
 * empties the window. Boxes and figures live in maps keyed by control number, and later sums read
 * the figures back from the labels, so totals must be shown first.
 */
#include "documents/note_invoicing/frmFacturarAlbaranes.h"

#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/ListaRecibos.h"
#include "documents/modLineasCompra.h"
#include "documents/modLineasVenta.h"
#include "documents/modNumeracion.h"
#include "gui/AnchosColumnas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modAyuda.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/CamposMaestro.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Interfaz.h"
#include "printing/modImprimirDocumento.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The command keys the invoicing windows answer to.
const std::vector<AtajoComando>& AtajosFacturar() {
    static const std::vector<AtajoComando> atajos = AtajosDe({"guardar", "cancelar", "añadir", "salir"});
    return atajos;
}
// These numbers key bdCampo, etiCampo, etiNombre and btnBuscar, and also end the control's object
// name, as in bdCampo_4. Changing one means changing every place that uses the bare number, such
// as Texto(5) or the delivery loop that starts at 11.
constexpr int kSerie = 24, kNumero = 0, kFecha = 1, kObra = 3, kCliente = 4, kRepresentante = 6, kComision = 7, kFormaPago = 8,
              kCaducidad = 9, kCodigoPostal = 13, kProvincia = 15;
// A purchase invoice's own boxes.
constexpr int kProveedor = 4, kSuFactura = 3, kTransportista = 19;

// The look-up of each code box: table, name field, whether the list fills at once, and its hint.
struct Busqueda {
    // The box number; a number may stand for different data on each side, so a row is valid only
    // together with its own table.
    int indice;
    const char* tabla;
    const char* nombre;
    // Handed on to AbrirBuscar by Buscar; it is off for the two party tables, Clientes and
    // Proveedores, and on for the rest.
    bool actualiza;
    // Status bar text shown while the box has the focus, whereas consejo is the tooltip of the
    // "..." button beside it.
    const char* pista;
    const char* consejo;
};
const Busqueda kBusquedas[] = {
    {kObra, "Obras", "Nombre", true, "  F4 Buscar Obra ", "Busca una obra"},
    {kCliente, "Clientes", "Razon Social", false, "  F4 Buscar Cliente ", "Busca un cliente"},
    {kRepresentante, "Representantes", "Nombre", true, "  F4 Buscar Representante ", "Busca un representante"},
    {kFormaPago, "Formas de Pago", "Nombre", true, "  F4 Buscar Forma de Pago ", "Busca una forma de pago"},
};
const Busqueda kBusquedasCompra[] = {
    {kProveedor, "Proveedores", "Razon Social", false, "  F4 Buscar Proveedor ", "Busca un proveedor"},
    {kFormaPago, "Formas de Pago", "Nombre", true, "  F4 Buscar Forma de Pago ", "Busca una forma de pago"},
};
// Gives null when the box has no look-up on that side, which is how callers tell code boxes from
// plain ones. Box 3 finds Obras for sales but nothing for purchases, where it holds the supplier's
// own invoice number; -1, meaning no box, finds nothing either.
const Busqueda* BusquedaDe(int indice, tipos::Lado lado) {
    if (lado == tipos::Lado::Ventas) {
        for (const Busqueda& b : kBusquedas)
            if (b.indice == indice) return &b;
    } else {
        for (const Busqueda& b : kBusquedasCompra)
            if (b.indice == indice) return &b;
    }
    return nullptr;
}


}  // namespace

// Builds every control but fills in no data; that waits for Form_Load. The pages are added in a
// fixed order, general, commercial, delivery (sales only) and schedule, because tabFichero_Click
// goes by page number. ConstruirMedio and ConstruirImpresion add to columna_, so it must exist
// before them.
frmFacturarAlbaranes::frmFacturarAlbaranes(QWidget* padre, const QString& nombreVentana, const QString& titulo, bool barraEdicion,
                                           tipos::Lado lado)
    : QWidget(padre), CicloRejilla({QString(), false, false}), lado_(lado) {
    setObjectName(nombreVentana);
    setWindowTitle(titulo);
    // Printing goes through this replaceable function, which Anunciar calls once for each copy
    // with the format code and the invoice key.
    imprimir = [](std::int32_t formato, std::int32_t numero) { ImprimirDocumento(formato, numero, false); };

    auto* columna = columna_ = new QVBoxLayout(this);
    CrearBarra(barraEdicion);
    columna->addWidget(toolFichero);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    LimpiarEstadoAlPasar(tabFichero);
    QGridLayout* general = ConstruirGeneral();
    if (lado_ == tipos::Lado::Compras) {
        GeneralCompras(general);
        ComercialCompras();
        ConstruirVencimientos(QStringLiteral("&Pagos"), QStringLiteral("Pte. Pago:"));
    } else {
        GeneralVentas(general);
        ComercialVentas();
        EnvioVentas();
        ConstruirVencimientos(QStringLiteral("&Recibos"), QStringLiteral("Pte. Cobro:"));
    }
    columna->addWidget(tabFichero);
    // Connected only after the pages exist: adding the first tab already emits currentChanged, and
    // tabFichero_Click would then look for boxes that have not been built.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) { tabFichero_Click(pagina); });

    ConstruirMedio();
    ConstruirImpresion();

    LimpiarEstadoAlPasar(this);

    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar"));
    timerBuscar->setInterval(250);
    // While a look-up box has the focus its hint is written again every 250 ms, so another message
    // on the status bar does not replace it for long. eventFilter starts the timer and sets
    // pista_.
    connect(timerBuscar, &QTimer::timeout, this, [this] { EscribirMensajeEstado(pista_); });

    // The keypad flag is taken off the modifiers in both functions, so that keypad keys, Enter
    // among them, match the same shortcuts and pass the "no modifier" test in Tecla.
    VistaPreviaTecladoProtegida(
        this, [this](QKeyEvent* k) { return Tecla(k->key(), k->modifiers() & ~Qt::KeypadModifier); },
        [](const QKeyEvent* k) { return !ComandoDeTecla(AtajosFacturar(), k->key(), k->modifiers() & ~Qt::KeypadModifier).isEmpty(); });
    resize(760, 560);
}

// --- construction ----------------------------------------------------------------------

void frmFacturarAlbaranes::Comando(const QString& clave) {
    // Both the toolbar and the shortcut keys end here, with the same key words. "añadir" is
    // compared through fromUtf8 because its ñ takes two bytes in UTF-8, which a Latin-1 comparison
    // would read as two letters and not match.
    if (clave == QLatin1String("guardar")) crear_factura();
    else if (clave == QLatin1String("cancelar")) cancelar_factura();
    else if (clave == QString::fromUtf8("añadir")) nueva_factura();
    else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
    else if (clave == QLatin1String("salir")) salir();
}

void frmFacturarAlbaranes::CrearBarra(bool barraEdicion) {
    // Shared by both forms of the bar, so a button does exactly what its shortcut does.
    const auto pulsar = [this](const QString& clave) { Comando(clave); };
    if (barraEdicion) {
        toolFichero = CrearBarraFichero(this,
                                        {kSeparadorBarra, {"guardar"}, {"cancelar"}, kSeparadorBarra, {"añadir"}, kSeparadorBarra,
                                         {"ayuda"}, {"salir"}},
                                        pulsar, [this](int posicion) {
                                            // Positions count from 1 and include the separators:
                                            // separator 1, guardar 2, cancelar 3, separator 4,
                                            // añadir 5, separator 6, ayuda 7, salir 8. Adding or
                                            // moving an entry shifts these cases. The texts use
                                            // textos_, which is filled by prepara_documento, well
                                            // after the bar is built.
                                            switch (posicion) {
                                            case 2: return QStringLiteral("Guarda los datos ") + textos_[3] + textos_[2] + QStringLiteral(" actual en disco.");
                                            case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + textos_[4] + textos_[2];
                                            case 5: return QStringLiteral("Permite añadir ") + textos_[4] + textos_[2] + QStringLiteral(" nuevo.");
                                            case 7: return QStringLiteral("Ayuda.");
                                            case 8: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
                                            default: return QStringLiteral("F12  Terminar Factura");
                                            }
                                        });
    } else {
        toolFichero = CrearBarraFichero(
            this,
            {kSeparadorBarra, {"ayuda"}, {"salir"}},
            pulsar,
            [](int posicion) {
                // The short bar has one separator in front, so ayuda is position 2 and salir
                // position 3.
                if (posicion == 2) return QStringLiteral("Ayuda.");
                if (posicion == 3) return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
                return QStringLiteral("F12  Terminar Factura");
            });
    }
}

QLabel* frmFacturarAlbaranes::Etiqueta(int indice, const QString& texto) {
    auto* e = new QLabel(texto, this);
    e->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    // A later label with the same number replaces the earlier one in the map. On the purchase side
    // some label numbers differ from the box beside them: label 5 stands next to box 3, for
    // example.
    etiCampo[indice] = e;
    LimpiarEstadoAlPasar(e);
    return e;
}

// Creates a box, files it under its number and ties it to the window's rules: focus events go to
// eventFilter, changes to AlCambiar and leaving it to bdCampo_LostFocus.
QLineEdit* frmFacturarAlbaranes::Caja(int indice) {
    auto* c = new QLineEdit(this);
    c->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    bdCampo[indice] = c;
    c->installEventFilter(this);
    LimpiarEstadoAlPasar(c);
    // textChanged also fires when code sets the text, not just when the user types, so AlCambiar
    // relies on modificado_ to ignore the window's own writing.
    connect(c, &QLineEdit::textChanged, this, [this] { AlCambiar(); });
    // The lambda keeps its own copy of the vivo_ pointer, so the flag can still be read when the
    // window's members are already gone; it has to be tested before anything reached through this.
    AlSalirDelCampo(c, [this, indice, vivo = vivo_] {
        // The focus leaves a box once more while the window is being destroyed.
        if (*vivo) Proteger([&] { bdCampo_LostFocus(indice); });
    });
    return c;
}

QLabel* frmFacturarAlbaranes::Nombre(int indice) {
    auto* e = new QLabel(this);
    e->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    e->setMinimumWidth(160);
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    etiNombre[indice] = e;
    return e;
}

// The map and the prefix must belong together: the same number is used in both, so etiImportes 9
// is the sum of the schedule while etiEuro 9 is the commission in the other currency.
QLabel* frmFacturarAlbaranes::Importe(std::map<int, QLabel*>& mapa, const char* prefijo, int indice) {
    auto* e = new QLabel(this);
    e->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefijo)).arg(indice));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(90);
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    mapa[indice] = e;
    return e;
}

// Builds one row of label, box, search button and name. indice must have a row in the look-up
// table of the current side, because its tooltip is read without testing for null. The integer
// filter comes last, as it needs the box that Caja has just filed.
void frmFacturarAlbaranes::Codigo(QGridLayout* g, int fila, int indice, const QString& texto) {
    g->addWidget(Etiqueta(indice, texto), fila, 0);
    g->addWidget(Caja(indice), fila, 1);
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(indice));
    b->setToolTip(QString::fromUtf8(BusquedaDe(indice, lado_)->consejo));
    // Without focus of its own, a click on the button leaves the cursor in the box, so the rule
    // for leaving the box does not run before the search opens.
    b->setFocusPolicy(Qt::NoFocus);
    btnBuscar[indice] = b;
    connect(b, &QPushButton::clicked, this, [this, indice] { Proteger([&] { Buscar(indice); }); });
    g->addWidget(b, fila, 2);
    g->addWidget(Nombre(indice), fila, 3, 1, 3);
    FiltroEntero(bdCampo[indice]);
}

// The order of calls fixes the page numbers, since each page is added at the end.
QGridLayout* frmFacturarAlbaranes::Pestana(const QString& texto) {
    auto* w = new QWidget(tabFichero);
    auto* g = new QGridLayout(w);
    tabFichero->addTab(w, texto);
    return g;
}

QLabel* frmFacturarAlbaranes::Facturado() {
    etiFacturado = new QLabel(this);
    etiFacturado->setObjectName(QStringLiteral("etiFacturado"));
    return etiFacturado;
}

QComboBox* frmFacturarAlbaranes::Aplicar() {
    comAplicar = new QComboBox(this);
    comAplicar->setObjectName(QStringLiteral("comAplicar"));
    return comAplicar;
}

QComboBox* frmFacturarAlbaranes::Portes() {
    comPortes = new QComboBox(this);
    comPortes->setObjectName(QStringLiteral("comPortes"));
    // activated is emitted for the user's choice and not for setCurrentIndex, so the rules that
    // set the carriage from the client or supplier do not mark the invoice as changed through this
    // connection.
    connect(comPortes, &QComboBox::activated, this, [this] { AlCambiar(); });
    return comPortes;
}

// Holds what both sides share, in row 0; GeneralCompras and GeneralVentas go on from row 1 of the
// same grid.
QGridLayout* frmFacturarAlbaranes::ConstruirGeneral() {
    QGridLayout* g = Pestana(QStringLiteral("Datos &Generales"));
    g->addWidget(Etiqueta(kNumero, QStringLiteral("Nº Factura:")), 0, 0);
    auto* numero = new QHBoxLayout;
    numero->addWidget(Caja(kSerie));
    // The series has just a slash for a label, which is why crear_factura names the number's label
    // when the series is missing.
    numero->addWidget(Etiqueta(kSerie, QStringLiteral("/")));
    numero->addWidget(Caja(kNumero));
    g->addLayout(numero, 0, 1);
    FiltroEntero(bdCampo[kSerie]);
    FiltroEntero(bdCampo[kNumero]);
    g->addWidget(Etiqueta(kFecha, QStringLiteral("Fecha:")), 0, 2);
    g->addWidget(Caja(kFecha), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Moneda:"), this), 0, 4);
    // Name label 1 has no box beside it: it holds the currency's name, and the totals compare it
    // with monedaSecundaria_ to choose the direction of the conversion.
    g->addWidget(Nombre(1), 0, 5);
    return g;
}

void frmFacturarAlbaranes::GeneralCompras(QGridLayout* g) {
    // A purchase invoice has no work, agent, commission or delivery data.
    Aplicar()->hide();
    Codigo(g, 1, kProveedor, QStringLiteral("Proveedor:"));
    g->addWidget(Etiqueta(5, QStringLiteral("Su Num. Factura:")), 2, 0);
    g->addWidget(Caja(kSuFactura), 2, 1, 1, 2);
    bdCampo[kSuFactura]->setMaxLength(25);
    g->addWidget(Etiqueta(22, QStringLiteral("Observaciones:")), 3, 0);
    // Several lines, no length limit; Enter still moves on (the key preview).
    auto* notas = bdObservaciones = new QPlainTextEdit(this);
    // The name makes Tecla treat it as box 5, but it is not in bdCampo. Anything that walks that
    // map, such as clearing or enabling, must deal with bdObservaciones apart.
    notas->setObjectName(QStringLiteral("bdCampo_5"));
    // Otherwise Tab would write a tab character into the notes instead of moving to the next
    // control.
    notas->setTabChangesFocus(true);
    notas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tall enough for three lines of the current font, plus the frame on both edges and a little
    // margin.
    notas->setFixedHeight(notas->fontMetrics().lineSpacing() * 3 + 2 * notas->frameWidth() + 8);
    notas->installEventFilter(this);
    LimpiarEstadoAlPasar(notas);
    connect(notas, &QPlainTextEdit::textChanged, this, [this] { AlCambiar(); });
    g->addWidget(notas, 3, 1, 1, 5);
}

// Must run after ConstruirGeneral and GeneralCompras: the length limits at its end also reach the
// series, number, date and supplier boxes, which those two create.
void frmFacturarAlbaranes::ComercialCompras() {
    QGridLayout* g = Pestana(QStringLiteral("Datos &Comerciales"));
    Codigo(g, 0, kFormaPago, QStringLiteral("Forma de Pago:"));
    g->addWidget(Etiqueta(3, QStringLiteral("Portes:")), 1, 0);
    g->addWidget(Portes(), 1, 1);
    g->addWidget(Etiqueta(12, QStringLiteral("Transportista:")), 2, 0);
    g->addWidget(Caja(kTransportista), 2, 1, 1, 3);
    bdCampo[kTransportista]->setMaxLength(17);
    g->addWidget(Facturado(), 3, 0, 1, 4);
    // The lengths a purchase invoice's boxes take, pasted text cut to them.
    for (const auto& [indice, longitud] : {std::pair{kSerie, 2}, {kNumero, 5}, {kFecha, 10}, {kProveedor, 6}, {kFormaPago, 2}})
        LimitarAlCampo(bdCampo[indice], longitud);
}

// Here the remarks are an ordinary one-line box 5 kept in bdCampo, unlike the many-line control of
// a purchase invoice; Texto(5) hides that difference.
void frmFacturarAlbaranes::GeneralVentas(QGridLayout* g) {
    Codigo(g, 1, kObra, QStringLiteral("Obra:"));
    Codigo(g, 2, kCliente, QStringLiteral("Cliente:"));
    g->addWidget(Etiqueta(5, QStringLiteral("Observaciones:")), 3, 0);
    g->addWidget(Caja(5), 3, 1, 1, 5);
}

void frmFacturarAlbaranes::ComercialVentas() {
    QGridLayout* g = Pestana(QStringLiteral("Datos &Comerciales"));
    Codigo(g, 0, kRepresentante, QStringLiteral("Representante:"));
    g->addWidget(Etiqueta(kComision, QStringLiteral("Comisión:")), 1, 0);
    g->addWidget(Caja(kComision), 1, 1);
    FiltroDecimal(bdCampo[kComision], true);
    g->addWidget(new QLabel(QStringLiteral("%. Aplicar comisión sobre:"), this), 1, 2);
    g->addWidget(Aplicar(), 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Importe:"), this), 1, 4);
    // Importe 0 is the commission amount and etiEuro 9 the same amount in the other currency;
    // actualiza_comision writes both.
    g->addWidget(Importe(etiImportes, "etiImportes", 0), 1, 5);
    g->addWidget(Importe(etiEuro, "etiEuro", 9), 1, 6);
    g->addLayout(Monedas(9), 1, 7);
    Codigo(g, 2, kFormaPago, QStringLiteral("Forma de Pago:"));
    g->addWidget(Etiqueta(kCaducidad, QStringLiteral("F. Caducidad:")), 3, 0);
    g->addWidget(Caja(kCaducidad), 3, 1);
    g->addWidget(Etiqueta(10, QStringLiteral("Realizado por:")), 4, 0);
    g->addWidget(Caja(10), 4, 1, 1, 3);
    g->addWidget(Facturado(), 5, 0, 1, 4);
}

void frmFacturarAlbaranes::EnvioVentas() {
    QGridLayout* g = Pestana(QStringLiteral("Datos de &Envío"));
    const char* envio[] = {"Razón Social:", "Domicilio:", "Cod. Postal:", "Población:", "Provincia:",
                           "Pais:",         "Telefono:",  "Notas:",       "Transportista:"};
    // Row i uses box 11 + i, so the postal code (i = 2) is box 13, the province (i = 4) box 15 and
    // the carrier (i = 8) box 19. The order of the texts above therefore has to match those
    // numbers.
    for (int i = 0; i < 9; ++i) {
        g->addWidget(Etiqueta(11 + i, QString::fromUtf8(envio[i])), i, 0);
        g->addWidget(Caja(11 + i), i, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Portes:"), this), 9, 0);
    g->addWidget(Portes(), 9, 1);
}

// The two sides differ in their words alone. Figure 9 is the sum of the list and figure 10 what
// the total still lacks, both written by suma_recibos.
void frmFacturarAlbaranes::ConstruirVencimientos(const QString& titulo, const QString& pendiente) {
    QGridLayout* g = Pestana(titulo);
    lvRecibos = CrearListaRecibos(this);
    g->addWidget(lvRecibos, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Suma:"), this), 1, 0);
    g->addWidget(Importe(etiImportes, "etiImportes", 9), 1, 1);
    g->addWidget(new QLabel(pendiente, this), 1, 2);
    g->addWidget(Importe(etiImportes, "etiImportes", 10), 1, 3);
}

void frmFacturarAlbaranes::ConstruirMedio() {
    auto* medio = medio_ = new QHBoxLayout;
    auto* notas = new QVBoxLayout;
    notas->addWidget(new QLabel(lado_ == tipos::Lado::Ventas ? QStringLiteral("Albaranes Seleccionados")
                                                             : QStringLiteral("Albaranes de Compra Seleccionados"),
                                this));
    gridAlbaranesSeleccionados = CrearRejilla(QStringLiteral("gridAlbaranesSeleccionados"));
    notas->addWidget(gridAlbaranesSeleccionados);
    medio->addLayout(notas, 1);
    auto* pie = new QGridLayout;
    const char* totales[] = {"Suma Neto:", "Base Imponible:", "Importe IVA:", "Importe RE:", "Gastos:", "Portes:", "TOTAL:"};
    // Figures 2 to 8 take text and grid row i - 2, so figure 2 is the net sum in row 0 and figure
    // 8 the total in row 6. calcula_totales fills them in this same order.
    for (int i = 2; i <= 8; ++i) {
        auto* e = new QLabel(QString::fromUtf8(totales[i - 2]), this);
        // Only the two tax captions are kept, because prepara_documento rewrites them with the tax
        // names found in the options.
        if (i == 4) (Label9 = e)->setObjectName(QStringLiteral("Label9"));
        if (i == 5) (Label10 = e)->setObjectName(QStringLiteral("Label10"));
        pie->addWidget(e, i - 2, 0);
        pie->addWidget(Importe(etiImportes, "etiImportes", i), i - 2, 1);
    }
    pie->addWidget(Importe(etiEuro, "etiEuro", 8), 7, 1);
    pie->addLayout(Monedas(8), 7, 2);
    medio->addLayout(pie);
    columna_->addLayout(medio, 1);
}

void frmFacturarAlbaranes::ConstruirImpresion() {
    // The strip has a widget of its own so that it can be hidden whole; its lists exist on both
    // sides, and Form_Load fills them without asking which.
    impresion_ = new QWidget(this);
    auto* impresion = new QHBoxLayout(impresion_);
    impresion->setContentsMargins(0, 0, 0, 0);
    impresion->addWidget(new QLabel(QStringLiteral("Imprimir tras facturar:"), impresion_));
    comOpcionesImpresion = new QComboBox(impresion_);
    comOpcionesImpresion->setObjectName(QStringLiteral("comOpcionesImpresion"));
    impresion->addWidget(comOpcionesImpresion);
    impresion->addWidget(new QLabel(QStringLiteral("Formato de Impresión:"), impresion_));
    comFormatoImpresion = new QComboBox(impresion_);
    comFormatoImpresion->setObjectName(QStringLiteral("comFormatoImpresion"));
    impresion->addWidget(comFormatoImpresion, 1);
    columna_->addWidget(impresion_);
    // A registered purchase invoice is not printed from here.
    impresion_->setVisible(lado_ == tipos::Lado::Ventas);
}

// Runs before the base class deletes the child boxes, whose last focus change then finds the flag
// down and does nothing.
frmFacturarAlbaranes::~frmFacturarAlbaranes() { *vivo_ = false; }

QHBoxLayout* frmFacturarAlbaranes::Monedas(int indice) {
    auto* fila = new QHBoxLayout;
    // Both signs are made for the same figure, and Form_Load later shows the one that fits, or
    // neither without dual display.
    for (auto [mapa, prefijo, signo] : {std::tuple{&picEuro, "picEuro", "€"}, std::tuple{&picPts, "picPts", "Pts"}}) {
        auto* p = new QLabel(QString::fromUtf8(signo), this);
        p->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefijo)).arg(indice));
        (*mapa)[indice] = p;
        fila->addWidget(p);
    }
    return fila;
}

void frmFacturarAlbaranes::Informar(const QString& texto) const {
    ui::Actual().Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
}

// --- load, activation, keys ----------------------------------------------------------

void frmFacturarAlbaranes::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown many times, but it loads once. cargando_ stays set after a failed
    // load, so that load is not tried again and Form_Activate closes the window.
    if (cargando_ || cargado_) return;
    cargando_ = true;
    Form_Load();
    AlActivarVentana(this, [this] { Form_Activate(); });
}

void frmFacturarAlbaranes::Form_Load() {
    // Proteger's result tells whether the whole load went through. prepara_documento goes first
    // because the format query below needs NombreDocumento.
    cargado_ = Proteger([&] {
        prepara_documento();
        CentrarFormulario(this, true);
        // The other currency's figures show only with dual display, marked by that currency's sign.
        for (auto& [i, e] : etiEuro) e->setVisible(gDual);
        // With gMonedaPrincipal at 1 the main figures are in pesetas and the second figure carries
        // the euro sign; otherwise it is the other way round.
        for (auto& [i, p] : picEuro) p->setVisible(gDual && gMonedaPrincipal == 1);
        for (auto& [i, p] : picPts) p->setVisible(gDual && gMonedaPrincipal != 1);
        prepara_rejillas();
        comOpcionesImpresion->clear();
        // Anunciar compares these exact words, so a change here must be made there too. The third
        // one, asking each time, is the starting choice.
        comOpcionesImpresion->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
        comOpcionesImpresion->setCurrentIndex(2);
        AnchoDeLasOpciones(comOpcionesImpresion);
        comFormatoImpresion->clear();
        // Lists the formats of this kind of document as "code - description"; Anunciar takes the
        // code back out of that text. Since they come ordered by code, the first one chosen below
        // is the lowest.
        db::Consulta c(BaseDatosCompartida(),
                       "SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                       "ORDER BY \"Codigo\"",
                       {db::Valor(NombreDocumento)});
        while (c.Paso()) comFormatoImpresion->addItem(FormatearValor(c.Columna(0)) + QStringLiteral(" - ") + FormatearValor(c.Columna(1)));
        if (comFormatoImpresion->count() > 0) comFormatoImpresion->setCurrentIndex(0);
        VaciarFactura();
    });
    // Kept outside the protected block so that the pointer returns to normal after a failed load
    // as well.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void frmFacturarAlbaranes::Form_Activate() {
    // A window whose load failed closes at its first activation.
    if (!cargado_) {
        // The close is put off to the next turn of the event loop, so the window is not closed in
        // the middle of its own activation.
        QTimer::singleShot(0, this, [this] { Cerrar(); });
        return;
    }
    // CreandoAlta holds the number of the box to return to, and 0 means none. It is reset after
    // use so that the next activation does not move the focus there again.
    if (CreandoAlta != 0 && bdCampo.count(CreandoAlta)) {
        QLineEdit* caja = bdCampo[CreandoAlta];
        for (int i = 0; i < tabFichero->count(); ++i)
            if (tabFichero->widget(i)->isAncestorOf(caja)) tabFichero->setCurrentIndex(i);
        // Comes after the page change, because tabFichero_Click has by then sent the focus to the
        // first box of that page.
        caja->setFocus();
        CreandoAlta = 0;
        return;
    }
    tabFichero->setFocus();
}

// The page shown takes the focus to its first box, when that box is enabled.
void frmFacturarAlbaranes::tabFichero_Click(int pagina) {
    // Stays null for a page without a target, and the focus is then left alone. The page numbers
    // mean different things by side: page 2 is the delivery data for sales but already the
    // schedule for purchases.
    QWidget* destino = nullptr;
    switch (pagina) {
    // The number may be locked while the rest can be edited, and then the date is the first box
    // that can take the focus.
    case 0: destino = bdCampo[kNumero]->isEnabled() ? bdCampo[kNumero] : bdCampo[kFecha]; break;
    case 1: destino = Ventas() ? bdCampo[kRepresentante] : bdCampo[kFormaPago]; break;
    case 2: destino = Ventas() ? static_cast<QWidget*>(bdCampo[11]) : lvRecibos; break;
    case 3: destino = Ventas() ? lvRecibos : nullptr; break;
    default: break;
    }
    if (destino && destino->isEnabled()) destino->setFocus();
}

void frmFacturarAlbaranes::prepara_documento() {
    // A name set beforehand is kept, and with it the texts and the list of print formats; the
    // numbering goes by Cabecera, which depends on the side alone.
    if (NombreDocumento.isEmpty())
        NombreDocumento = tipos::Nombre(Ventas() ? tipos::Documento::FacturasVenta : tipos::Documento::FacturasCompra);
    textos_[1] = QStringLiteral("Cabecera ") + NombreDocumento;
    textos_[2] = SingularDocumento(NombreDocumento);
    textos_[3] = QStringLiteral("del ");
    textos_[4] = QStringLiteral("un ");
    textos_[10] = QStringLiteral("Numero");
    textos_[11] = Ventas() ? QStringLiteral("Recibos de Clientes") : QStringLiteral("Pagos a Proveedores");
    textos_[12] = Ventas() ? QStringLiteral("Numero Recibo") : QStringLiteral("Numero Pago");
    CambiarPregunta(PreguntaModificaciones(GeneroSustantivo::Femenino, textos_[2]));
    comAplicar->clear();
    // DatosPantalla, the totals and the commission depend on these lists: the word "Total" decides
    // the commission base, and index 1 of the carriage list means paid by the sender's side of the
    // record, portesPagados.
    comAplicar->addItems({QStringLiteral("Total"), QStringLiteral("Base Imponible")});
    comPortes->clear();
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    // The tax names may be set in the options; an empty option falls back to IVA and RE, and the
    // currency names below work in the same way.
    const QString iva = LeerOpcion(QStringLiteral("TextoImpuesto1")), re = LeerOpcion(QStringLiteral("TextoImpuesto2"));
    Label9->setText(QStringLiteral("Importe ") + (iva.isEmpty() ? QStringLiteral("IVA") : iva) + QStringLiteral(":"));
    Label10->setText(QStringLiteral("Importe ") + (re.isEmpty() ? QStringLiteral("RE") : re) + QStringLiteral(":"));
    monedaSecundaria_ = LeerOpcion(QStringLiteral("TextoMonedaSecundaria"));
    if (monedaSecundaria_.isEmpty()) monedaSecundaria_ = QStringLiteral("Pesetas");
    monedaPrincipal_ = LeerOpcion(QStringLiteral("TextoMonedaPrincipal"));
    if (monedaPrincipal_.isEmpty()) monedaPrincipal_ = QStringLiteral("Euros");
}

void frmFacturarAlbaranes::prepara_rejillas() { lvRecibos->clear(); }

QString frmFacturarAlbaranes::Cabecera() const {
    return tipos::CabeceraDe(tipos::Nombre(Ventas() ? tipos::Documento::FacturasVenta : tipos::Documento::FacturasCompra));
}

QTableWidget* frmFacturarAlbaranes::CrearRejilla(const QString& nombre) {
    auto* r = new QTableWidget(this);
    r->setObjectName(nombre);
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionBehavior(QAbstractItemView::SelectRows);
    r->verticalHeader()->hide();
    // Column 0 holds the note number, which DatosPantalla reads back to know what to bill, so its
    // place matters to more than the display.
    r->setColumnCount(5);
    r->setHorizontalHeaderLabels({QStringLiteral("Num."), QStringLiteral("Fecha"), QString(), Ventas() ? QStringLiteral("Obra") : QStringLiteral("Su Alb."),
                                QStringLiteral("Importe")});
    // The widths are in twips and turned into pixels; AjustarColumnas then adapts them to the
    // contents.
    const int anchos[] = {600, 950, 2, 700, 1050};
    for (int i = 0; i < 5; ++i) r->setColumnWidth(i, ui::Twips(anchos[i]).PixelesTruncados());
    // Column 2 stays out of sight.
    r->setColumnHidden(2, true);
    // Number, date, work and amount always whole and all in sight; the amount
    // takes the room left.
    std::vector<ContenidoColumna> contenido = {{0, {TextoNumeroDocumento()}}, {1, {TextoFecha()}}, {4, {TextoImporte()}}};
    if (Ventas()) contenido.push_back({3, {TextoCifras(6)}});
    AjustarColumnas(r, std::move(contenido), 4, true);
    return r;
}

void frmFacturarAlbaranes::MostrarAlbaranes(QTableWidget* r, const std::vector<AlbaranPendiente>& albaranes) const {
    // One row for each note, in the order of the vector. carga_albaranes counts on that when it
    // selects the last row as the last note.
    r->setRowCount(static_cast<int>(albaranes.size()));
    for (int i = 0; i < static_cast<int>(albaranes.size()); ++i) {
        const AlbaranPendiente& a = albaranes[static_cast<std::size_t>(i)];
        // The figure is in the main currency, so it shows that currency's decimals.
        const QString celdas[] = {QString::number(a.numero), FormatearValor(db::Valor(a.fecha)), QString(), Ventas() ? TextoCodigoOpcional(db::Valor::Largo(a.obra)) : a.suAlbaran,
                                  FormatearValor(db::Valor(static_cast<float>(a.importe.ADoble())), gMonedaPrincipal)};
        for (int k = 0; k < 5; ++k) {
            // The table takes ownership of the item through setItem, and an item already in that
            // cell is deleted by it.
            auto* item = new QTableWidgetItem(celdas[k]);
            item->setTextAlignment((k == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            r->setItem(i, k, item);
        }
    }
}

bool frmFacturarAlbaranes::Tecla(int tecla, Qt::KeyboardModifiers m) {
    // Shortcuts are tried first since they may carry modifiers; from the next test on, a key with
    // a modifier is left to Qt. Returning true means the key has been dealt with.
    if (const QString clave = ComandoDeTecla(AtajosFacturar(), tecla, m); !clave.isEmpty()) {
        Comando(clave);
        return true;
    }
    if (m != Qt::NoModifier) return false;
    QWidget* foco = QApplication::focusWidget();
    // Gives -1 when the focus is outside the numbered boxes, so F4 finds no look-up there and
    // stays unhandled.
    const int indice = foco && foco->objectName().startsWith(QLatin1String("bdCampo_")) ? IndiceControl(foco) : -1;
    if (tecla == Qt::Key_F4) {
        if (!BusquedaDe(indice, lado_)) return false;
        Buscar(indice);
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        TeclaIntroEscape(13);
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        // Escape cancels from the series box. It also cancels from the date box when the invoice
        // is not new, unless escapeSoloEnSerie_ is set. Anywhere else it is passed on with code
        // 27, as Enter is with 13.
        if (indice == kSerie || (!escapeSoloEnSerie_ && indice == kFecha && !factura_nueva)) cancelar_factura();
        else TeclaIntroEscape(27);
        return true;
    }
    return false;
}

bool frmFacturarAlbaranes::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        // Receives the focus events of the boxes and of the purchase remarks. Entering a look-up
        // box shows its hint and starts the timer that keeps it there; leaving stops the timer,
        // and the box's own rule wipes the message. The event then goes on as usual.
        const Busqueda* b = BusquedaDe(IndiceControl(static_cast<QWidget*>(o)), lado_);
        if (e->type() == QEvent::FocusIn) SeleccionarTexto();
        if (b && e->type() == QEvent::FocusIn) {
            pista_ = QString::fromUtf8(b->pista);
            EscribirMensajeEstado(pista_);
            timerBuscar->start();
        } else if (b) {
            timerBuscar->stop();
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmFacturarAlbaranes::Buscar(int indice) {
    const Busqueda* b = BusquedaDe(indice, lado_);
    if (!b) return;
    // The search receives both the box and its name label, so it can deliver the code and the name
    // together.
    AbrirBuscar(bdCampo[indice], etiNombre[indice], QString::fromUtf8(b->tabla), QStringLiteral("Codigo"), QString::fromUtf8(b->nombre),
                b->actualiza, QString(), false);
}

// --- enabling, clearing, record state ------------------------------------------------

void frmFacturarAlbaranes::Habilitar(bool habilitado) {
    // The grid of notes and the printing lists are left out, as is the toolbar, whose buttons have
    // HabilitarGuardar.
    for (auto& [i, c] : bdCampo) c->setEnabled(habilitado);
    if (bdObservaciones) bdObservaciones->setEnabled(habilitado);
    for (auto& [i, e] : etiNombre) e->setEnabled(habilitado);
    for (auto& [i, b] : btnBuscar) b->setEnabled(habilitado);
    for (QWidget* w : std::initializer_list<QWidget*>{comAplicar, comPortes, lvRecibos}) w->setEnabled(habilitado);
}

void frmFacturarAlbaranes::limpia_campos() {
    for (auto& [i, c] : bdCampo) c->clear();
    if (bdObservaciones) bdObservaciones->clear();
    // This also wipes name label 1, the currency, so nueva_factura has to write it again after
    // clearing.
    for (auto& [i, e] : etiNombre) e->clear();
    for (auto& [i, e] : etiEuro) e->clear();
    etiFacturado->clear();
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
}

void frmFacturarAlbaranes::limpia_recibos() {
    for (auto& [i, e] : etiEuro) e->clear();
    lvRecibos->clear();
    // The list on screen and recibos_ must be emptied together, because suma_recibos adds up the
    // list while DatosPantalla sends recibos_.
    recibos_.clear();
}

void frmFacturarAlbaranes::limpia_importes() {
    for (auto& [i, e] : etiImportes) e->clear();
}

void frmFacturarAlbaranes::limpia_todo() {
    // Clearing is no change of the invoice.
    const bool nueva = factura_nueva, marca = modificado_;
    // With modificado_ raised, AlCambiar returns at once for each box that is cleared; otherwise
    // the first one would lock the series and number and mark a change. Both flags get their
    // former values back at the end.
    factura_nueva = modificado_ = true;
    limpia_campos();
    limpia_recibos();
    limpia_importes();
    factura_nueva = nueva;
    modificado_ = marca;
}

void frmFacturarAlbaranes::VaciarFactura() {
    // Takes the window to its resting state, with no notes, no data and the boxes disabled until
    // añadir. Marcar(false) comes last, once nothing else touches the boxes.
    VaciarRejilla();
    limpia_todo();
    Habilitar(false);
    factura_nueva = false;
    Marcar(false);
}

void frmFacturarAlbaranes::AlCambiar() {
    // Acts on the first change only. From then on the series and number are locked, so the invoice
    // being edited cannot turn into another one halfway.
    if (modificado_) return;
    bdCampo[kSerie]->setEnabled(false);
    bdCampo[kNumero]->setEnabled(false);
    Marcar(true);
}

void frmFacturarAlbaranes::HabilitarGuardar(bool habilitado) {
    // The buttons are found by name, so on the short bar, which has neither, nothing happens.
    for (QAction* a : toolFichero->actions())
        if (a->objectName() == QLatin1String("guardar") || a->objectName() == QLatin1String("cancelar")) a->setEnabled(habilitado);
}

void frmFacturarAlbaranes::VaciarRejilla() {
    // Rows and albaranes_ go together: the totals are worked from the vector, but the notes to
    // bill are read from the rows.
    gridAlbaranesSeleccionados->setRowCount(0);
    albaranes_.clear();
}

QString frmFacturarAlbaranes::Texto(int indice) const {
    // The purchase remarks live outside bdCampo. For any other number at() throws when the side
    // has no such box, so code shared by both sides must not ask for a box of just one of them.
    if (indice == 5 && bdObservaciones) return bdObservaciones->toPlainText();
    return bdCampo.at(indice)->text();
}

void frmFacturarAlbaranes::PonerTexto(int indice, const QString& texto) { bdCampo.at(indice)->setText(texto); }

void frmFacturarAlbaranes::PonerImporte(QLabel* etiqueta, const exacto::Decimal& importe, int moneda) {
    // Rounding to the currency's decimals happens here, in the text, and later sums start again
    // from that rounded text.
    etiqueta->setText(FormatearValor(db::Valor(importe.ADoble()), moneda));
}

// --- header --------------------------------------------------------------------------

void frmFacturarAlbaranes::bdCampo_LostFocus(int indice) {
    // One rule for each box, run through Proteger when the focus leaves it; boxes without a case
    // need none.
    switch (indice) {
    case kSerie:
        // For a new invoice, leaving the series proposes that series' next number and replaces the
        // one shown. The series of an invoice that is not new is left as it is.
        if (!factura_nueva) break;
        PonerTexto(kNumero, SiguienteNumero(Cabecera(), 0, ALargo(Texto(kSerie))));
        PonerTexto(kSerie, FormatoCeros(Texto(kSerie), 2));
        break;
    case kNumero:
        PonerTexto(kNumero, FormatoCeros(Texto(kNumero), 5));
        // Only a new invoice's number can clash; asking again once it is no longer new would only repeat the message.
        if (Texto(kNumero).isEmpty() || !factura_nueva) break;
        // The key searched joins series and number, so the same number in another series is no
        // clash.
        if (ExisteRegistro(Cabecera(), db::Valor::Largo(NumeroFactura(Texto(kSerie), Texto(kNumero))))) {
            // No longer a new invoice, and not changed yet: Guardar and Cancelar stay as they are.
            factura_nueva = modificado_ = false;
            Informar((Ventas() ? QStringLiteral("La factura de venta nº ") : QStringLiteral("La factura de compra nº ")) + Texto(kSerie) +
                     Texto(kNumero) + QStringLiteral(" ya existe."));
            bdCampo[kNumero]->setFocus();
        }
        break;
    case kFecha:
    case kCaducidad:
        ValidarFecha(bdCampo[indice]);
        // The due dates start from the invoice date, so the schedule is worked again; the expiry
        // date shares the check but has no part in the schedule.
        if (indice == kFecha && Modificado()) calcula_recibos();
        break;
    case kObra:
        if (!Ventas()) break;  // the supplier's own number: free text
        ComprobarCodigo(bdCampo[kObra], etiNombre[kObra], QStringLiteral("Obras"), QStringLiteral("Nombre"));
        // The timer stops before the message is cleared, or its next tick would write the hint
        // back. The other look-up rules keep this order too.
        timerBuscar->stop();
        LimpiarMensajeEstado();
        if (!obraConCliente_) break;
        // When the work has a client, only the code and name are copied from it; the client's
        // terms and notes are loaded by ReglaParte.
        if (const std::optional<ClienteObra> c = LeerClienteObra(Texto(kObra))) {
            PonerTexto(kCliente, c->codigo);
            etiNombre[kCliente]->setText(c->nombre);
        }
        break;
    // Number 4 is the client for sales and the supplier for purchases, and ReglaParte chooses
    // between them.
    case kCliente: ReglaParte(); break;
    case kRepresentante: {
        ComprobarCodigo(bdCampo[kRepresentante], etiNombre[kRepresentante], QStringLiteral("Representantes"), QStringLiteral("Nombre"));
        timerBuscar->stop();
        LimpiarMensajeEstado();
        const db::Valor clave = db::Valor::Largo(ALargo(Texto(kRepresentante)));
        // The percentage and its base are taken only from an agent on file; with an empty or
        // unknown code the ones already on screen stay.
        if (!Texto(kRepresentante).isEmpty() && ExisteRegistro(QStringLiteral("Representantes"), clave)) {
            PonerTexto(kComision, FormatearValor(db::Valor(ASingle(DescripcionCodigo(QStringLiteral("Representantes"), clave,
                                                                                     QStringLiteral("Comision")))),
                                                 4));
            // findText gives -1 for a text that is not in the list, and the current choice is then
            // kept.
            const int i = comAplicar->findText(DescripcionCodigo(QStringLiteral("Representantes"), clave, QStringLiteral("Aplicar Comision")));
            if (i >= 0) comAplicar->setCurrentIndex(i);
        }
        actualiza_comision();
        break;
    }
    case kComision:
        if (!Texto(kComision).isEmpty()) PonerTexto(kComision, CifraAlSalir(Texto(kComision), 4));
        actualiza_comision();
        break;
    case kFormaPago:
        ComprobarCodigo(bdCampo[kFormaPago], etiNombre[kFormaPago], QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"));
        timerBuscar->stop();
        LimpiarMensajeEstado();
        // A change of payment method replaces the whole schedule, but only while the invoice is
        // marked as changed.
        if (Modificado()) calcula_recibos();
        break;
    case kCodigoPostal:
        if (LeerOpcion(QStringLiteral("ComprobarProvincia")) == QLatin1String("Si"))
            ProvinciaDeCodigoPostal(bdCampo[kCodigoPostal], bdCampo[kProvincia]);
        break;
    default: break;
    }
}

// Also called by crear_factura when the notes have to be read again after a refused write.
void frmFacturarAlbaranes::ReglaParte() {
    if (Ventas()) ReglaCliente();
    else ReglaProveedor();
}

void frmFacturarAlbaranes::ReglaProveedor() {
    ComprobarCodigo(bdCampo[kProveedor], etiNombre[kProveedor], QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
    timerBuscar->stop();
    LimpiarMensajeEstado();
    const QString codigo = Texto(kProveedor), nombre = etiNombre[kProveedor]->text();
    // No code, no name or the "does not exist" mark all count as no supplier: carriage, payment
    // method and notes are emptied, and the totals below are then cleared as well.
    if (codigo.isEmpty() || nombre.isEmpty() || nombre == kNoExiste) {
        comPortes->setCurrentIndex(0);
        PonerTexto(kFormaPago, QString());
        etiNombre[kFormaPago]->clear();
        VaciarRejilla();
    } else {
        // Only the notice, the risk, the carriage and the payment method come from the supplier.
        const ProveedorDocumento p = LeerProveedorDocumento(codigo);
        const QString titulo = QStringLiteral("Proveedor ") + codigo + QStringLiteral(". ") + nombre;
        if (!p.aviso.isEmpty()) ui::Actual().Mensaje(p.aviso, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        if (!p.avisoRiesgo.isEmpty()) ui::Actual().Mensaje(p.avisoRiesgo, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        comPortes->setCurrentIndex(p.portesPagados ? 1 : 0);
        PonerTexto(kFormaPago, p.formaPago);
        etiNombre[kFormaPago]->setText(p.nombreFormaPago);
        carga_albaranes();
    }
    // Runs in both cases and after the payment method is set, because it ends by working out the
    // schedule from that box.
    calcula_totales();
}

void frmFacturarAlbaranes::ReglaCliente() {
    ComprobarCodigo(bdCampo[kCliente], etiNombre[kCliente], QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    timerBuscar->stop();
    LimpiarMensajeEstado();
    const QString codigo = Texto(kCliente), nombre = etiNombre[kCliente]->text();
    if (codigo.isEmpty() || nombre.isEmpty() || nombre == kNoExiste) {
        // Clears the seven delivery boxes that come from the client; the delivery notes (18) and
        // the carrier (19) are not the client's and stay.
        for (int i = 11; i <= 17; ++i) PonerTexto(i, QString());
        comAplicar->setCurrentIndex(0);
        comPortes->setCurrentIndex(0);
        for (int i : {kRepresentante, kComision, kFormaPago}) PonerTexto(i, QString());
        etiNombre[kRepresentante]->clear();
        etiNombre[kFormaPago]->clear();
        VaciarRejilla();
    } else {
        const ClienteDocumento c = LeerClienteDocumento(codigo);
        const QString titulo = QStringLiteral("Cliente ") + codigo + QStringLiteral(". ") + nombre;
        if (!c.aviso.isEmpty()) ui::Actual().Mensaje(c.aviso, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        if (!c.avisoRiesgo.isEmpty()) ui::Actual().Mensaje(c.avisoRiesgo, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        // Entry i goes to box 11 + i, so envio[2] lands in the postal code, box 13, and envio[6]
        // in the telephone, box 17.
        for (int i = 0; i < 7; ++i) PonerTexto(11 + i, c.envio[static_cast<std::size_t>(i)]);
        comPortes->setCurrentIndex(c.portesPagados ? 1 : 0);
        // A client without agent (0) leaves the box empty here: this window
        // takes no agent that is not on file.
        const bool sinRepresentante = ALargo(c.representante) == 0;
        PonerTexto(kRepresentante, sinRepresentante ? QString() : c.representante);
        etiNombre[kRepresentante]->setText(sinRepresentante ? QString() : c.nombreRepresentante);
        // An agent not on file leaves the percentage and its base as they were.
        if (c.aplicarComision) {
            PonerTexto(kComision, c.comision);
            const int i = comAplicar->findText(*c.aplicarComision);
            if (i >= 0) comAplicar->setCurrentIndex(i);
        }
        PonerTexto(kFormaPago, c.formaPago);
        etiNombre[kFormaPago]->setText(c.nombreFormaPago);
        // The notes are loaded after the client's commission and payment method are in place,
        // since calcula_totales below uses all three.
        carga_albaranes();
    }
    calcula_totales();
}

void frmFacturarAlbaranes::carga_albaranes() {
    VaciarRejilla();
    // The client's box number is also the supplier's, so this reads the right party on either
    // side.
    albaranes_ = AlbaranesPendientes(ALargo(Texto(kCliente)), lado_);
    QTableWidget* r = gridAlbaranesSeleccionados;
    MostrarAlbaranes(r, albaranes_);
    // Without notes, or for purchases, the header is left alone; this also protects back() below
    // from an empty vector.
    if (albaranes_.empty() || !Ventas()) return;
    // The header keeps the work of the last note.
    const std::int32_t obra = albaranes_.back().obra;
    r->setCurrentCell(r->rowCount() - 1, 0);
    PonerTexto(kObra, TextoCodigoOpcional(db::Valor::Largo(obra)));
    etiNombre[kObra]->setText(DescripcionCodigo(QStringLiteral("Obras"), db::Valor::Largo(obra), QStringLiteral("Nombre"), false, true));
}

// --- totals and schedule -------------------------------------------------------------

void frmFacturarAlbaranes::calcula_totales() {
    // The figures are cleared first, so an invoice without notes shows blanks and not the totals
    // of the previous party.
    for (int i = 2; i <= 8; ++i) etiImportes[i]->clear();
    etiEuro[8]->clear();
    if (!albaranes_.empty()) {
        // A sale passes the commission and its base along with the notes; a purchase has neither
        // and passes zero and false.
        const FigurasFactura f = Ventas() ? CalcularFigurasFactura(albaranes_, ASingle(Texto(kComision)), comAplicar->currentText() == QLatin1String("Total"))
                                          : CalcularFigurasFactura(albaranes_, 0, false, lado_);
        const TotalesDocumento& t = f.totales;
        const exacto::Decimal figuras[] = {t.sumaNeto, t.baseImponible, t.importeIVA, t.importeRE, t.gastos, t.portes, t.total};
        // figuras starts at the net sum, so label i takes entry i - 2: the tax base (label 3) is
        // entry 1 and the total (label 8) entry 6.
        for (int i = 2; i <= 8; ++i) PonerImporte(etiImportes[i], figuras[i - 2], gMonedaPrincipal);
        // The other currency's figure is worked from the total's label text.
        const float total = ASingle(etiImportes[8]->text());
        const bool secundaria = etiNombre[1]->text() == monedaSecundaria_;
        // The rate divides when the invoice is in the secondary currency and multiplies otherwise.
        // With a rate of 2, a total of 100 becomes 50 in the first case and 200 in the second.
        PonerImporte(etiEuro[8], exacto::Decimal::DeDoble(secundaria ? total / gCambioMoneda : total * gCambioMoneda), secundaria ? 2 : 1);
    }
    // These two come last because they read the labels written above: the commission uses figure 8
    // or 3, and the schedule uses figure 8.
    actualiza_comision();
    calcula_recibos();
}

void frmFacturarAlbaranes::actualiza_comision() {
    // A purchase invoice has no commission box or label, so going on would ask for controls that
    // were not built.
    if (!Ventas()) return;
    const float base = ASingle(comAplicar->currentText() == QLatin1String("Total") ? etiImportes[8]->text() : etiImportes[3]->text());
    // The base is the total or the tax base as shown, by the choice in comAplicar. With 5 in the
    // box and a base of 200, the commission is 5 * 200 / 100 = 10.
    const float comision = ASingle(Texto(kComision)) * base / 100.0f;
    PonerImporte(etiImportes[0], exacto::Decimal::DeDoble(comision), gMonedaPrincipal);
    const bool secundaria = etiNombre[1]->text() == monedaSecundaria_;
    PonerImporte(etiEuro[9], exacto::Decimal::DeDoble(secundaria ? comision / gCambioMoneda : comision * gCambioMoneda), secundaria ? 2 : 1);
}

void frmFacturarAlbaranes::calcula_recibos() {
    // Emptied before DatosPantalla is called, as that copies recibos_ too and would otherwise pass
    // on the old schedule. Without a payment method the list stays empty.
    recibos_.clear();
    if (!Texto(kFormaPago).isEmpty())
        recibos_ = CalcularVencimientos(VencimientosFactura(DatosPantalla(), exacto::Decimal::DeDoble(ADoble(etiImportes[8]->text()))));
    MostrarVencimientos(lvRecibos, recibos_);
    suma_recibos();
}

void frmFacturarAlbaranes::suma_recibos() {
    // Adds up what the list shows, so it must follow MostrarVencimientos. With a total of 300 and
    // entries of 100 and 150, figure 9 shows 250 and figure 10 the remaining 50.
    const exacto::Decimal suma = SumaListaRecibos(lvRecibos);
    PonerImporte(etiImportes[9], suma, gMonedaPrincipal);
    PonerImporte(etiImportes[10], exacto::Decimal::DeDoble(ADoble(etiImportes[8]->text())) - suma, gMonedaPrincipal);
}

DatosFactura frmFacturarAlbaranes::DatosPantalla() const {
    // Copies the whole screen into one record, used both for the schedule and for writing the
    // invoice.
    DatosFactura d;
    d.lado = lado_;
    d.serie = Texto(kSerie);
    d.secuencia = Texto(kNumero);
    d.fecha = AFecha(Texto(kFecha));
    d.portesPagados = comPortes->currentIndex() == 1;
    // As shown, which is what the header's Single fields will keep.
    d.gastos = exacto::Decimal::DeDoble(db::DecimalDeSingle(ASingle(etiImportes.at(6)->text())));
    d.portes = exacto::Decimal::DeDoble(db::DecimalDeSingle(ASingle(etiImportes.at(7)->text())));
    // The notes are taken from the rows on screen, in their order; a row without a number cell
    // counts as note 0.
    for (int r = 0; r < gridAlbaranesSeleccionados->rowCount(); ++r) {
        const QTableWidgetItem* item = gridAlbaranesSeleccionados->item(r, 0);
        d.albaranes.push_back(item ? ALargo(item->text()) : 0);
    }
    d.recibos = recibos_;
    // Purchases return here, before the sales boxes are read: most of those do not exist on that
    // side, and Texto would throw.
    if (!Ventas()) {
        d.proveedor = ALargo(Texto(kProveedor));
        d.suFactura = Texto(kSuFactura);
        d.observaciones = Texto(5);
        d.formaPago = ALargo(Texto(kFormaPago));
        d.transportista = Texto(kTransportista);
        return d;
    }
    d.obra = ALargo(Texto(kObra));
    d.cliente = ALargo(Texto(kCliente));
    d.observaciones = Texto(5);
    d.representante = ALargo(Texto(kRepresentante));
    d.comision = ASingle(Texto(kComision));
    d.aplicarComision = comAplicar->currentText();
    d.formaPago = ALargo(Texto(kFormaPago));
    const QString caducidad = Texto(kCaducidad);
    // An empty expiry box leaves fechaCaducidad as DatosFactura starts it, instead of turning an
    // empty text into a date.
    if (!caducidad.isEmpty()) d.fechaCaducidad = AFecha(caducidad);
    d.realizadoPor = Texto(10);
    d.razonSocial = Texto(11);
    d.domicilio = Texto(12);
    d.codigoPostal = ALargo(Texto(kCodigoPostal));
    d.poblacion = Texto(14);
    d.provincia = Texto(15);
    d.pais = Texto(16);
    d.telefono = Texto(17);
    d.notas = Texto(18);
    d.transportista = Texto(19);
    return d;
}

// --- the commands on the invoice -----------------------------------------------------

bool frmFacturarAlbaranes::crear_factura() {
    // Both results are reset first, so that after a refusal they do not still show the previous
    // invoice's. The function returns true only when an invoice has been written and the window
    // emptied.
    omitidos_ = 0;
    eliminados_.clear();
    if (factura_nueva) {
        if (CampoObligatorio(bdCampo[kSerie], etiCampo[kNumero], windowTitle())) return false;
        if (CampoObligatorio(bdCampo[kNumero], etiCampo[kNumero], windowTitle())) return false;
    }
    if (CampoObligatorio(bdCampo[kFecha], etiCampo[kFecha], windowTitle())) return false;
    // Asks for the supplier on the purchase side, because both share this box number.
    if (CampoObligatorio(bdCampo[kCliente], etiCampo[kCliente], windowTitle())) return false;
    // This window creates invoices and does not alter them, so anything not new stops here, with a
    // message only if something was changed.
    if (!factura_nueva) {
        if (modificado_) Informar(QStringLiteral("Imposible modificar una factura."));
        return false;
    }
    // A commission its field would keep as another number is no value for it.
    if (const QString aviso = Ventas() ? AvisoCifrasCampo(Texto(kComision), db::TipoCampo::Single, 4, QStringLiteral("Comisión")) : QString();
        !aviso.isEmpty()) {
        Informar(aviso);
        bdCampo[kComision]->setFocus();
        return false;
    }
    // Every value is taken once, before anything is written.
    DatosFactura d = DatosPantalla();
    if (Ventas()) {
        // Starts from any date already accepted for the process, so PreguntarFecha can skip a
        // question that it covers. It is a copy: the answer travels in d and fechaProceso_ does
        // not change.
        std::optional<FechaEnSerie> aceptada = fechaProceso_;
        if (!PreguntarFecha(NumeroFactura(d.serie, d.secuencia), d.fecha, aceptada)) return false;
        d.fechaAceptada = aceptada;
    }
    FacturasCreadas r;
    // The error is reported once the transaction has been rolled back.
    const bool hecho = Proteger([&] {
        ui::PunteroEsperaGuard espera;
        r = Crear(d);
    });
    // After an error the window keeps what was typed, and the user can save again.
    if (!hecho) return false;
    omitidos_ = r.omitidos;
    eliminados_ = r.eliminados;
    // Every note was billed by another invoice meanwhile: nothing to tell.
    if (r.aviso.isEmpty() && r.numeros.empty()) return false;
    if (!r.aviso.isEmpty()) {
        Informar(r.aviso);
        // The number was taken in the meantime: the next one is proposed and the focus goes to the
        // series, but nothing is written until the user saves again.
        if (r.aviso == kNumeroFacturaExiste) {
            PonerTexto(kNumero, SiguienteNumero(Cabecera(), 0, ALargo(Texto(kSerie))));
            bdCampo[kSerie]->setFocus();
        }
        // Runs the client or supplier rule again, which replaces the list of notes and also brings
        // back that party's own terms.
        if (r.recargar) ReglaParte();
        return false;
    }
    // Announced and printed once committed, in the order written; a purchase
    // invoice whose payment method gives no schedule says it made no payment.
    QString sinVencimientos;
    if (!Ventas()) Omitir([&] { sinVencimientos = AvisoSinVencimientos(VencimientosFactura(d, {})); });
    if (Ventas()) Anunciar(d, r.numeros);
    else
        for (const std::int32_t numero : r.numeros)
            Informar(QStringLiteral("Factura de Compra nº ") + tipos::NumeroDocumento::DeClave(numero).Texto() +
                     QStringLiteral(" creada correctamente.") + (sinVencimientos.isEmpty() ? QString() : QLatin1Char('\n') + sinVencimientos));
    // Emptied only after the announcements, so a refused invoice, which returns earlier, keeps its
    // data on screen.
    VaciarFactura();
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    return true;
}

void frmFacturarAlbaranes::Anunciar(const DatosFactura& d, const std::vector<std::int32_t>& numeros) {
    std::int16_t copias = AEntero(DescripcionCodigo(QStringLiteral("Clientes"), db::Valor::Largo(d.cliente), QStringLiteral("Copias")));
    // A client whose number of copies is 0 gets one.
    if (copias == 0) copias = 1;
    const QString opcion = comOpcionesImpresion->currentText();
    for (const std::int32_t numero : numeros) {
        const QString anuncio = QStringLiteral("Factura nº ") + tipos::NumeroDocumento::DeClave(numero).Texto() +
                                QStringLiteral(" creada correctamente.");
        bool imprimirAhora = false;
        if (opcion == QLatin1String("Si")) {
            Informar(anuncio);
            imprimirAhora = true;
        } else if (opcion == QLatin1String("Preguntar")) {
            // The announcement and the question are a single message here, while the other two
            // options just inform.
            imprimirAhora = ui::Actual().Mensaje(anuncio + QStringLiteral("\n¿Desea imprimirla ahora?"), ui::Botones::SiNo, ui::Icono::Pregunta,
                                                 windowTitle()) == ui::Respuesta::Si;
        } else if (opcion == QLatin1String("No")) {
            Informar(anuncio);
        }
        // Without a chosen format nothing is printed, even if the user said yes.
        if (imprimirAhora && !comFormatoImpresion->currentText().isEmpty()) {
            const std::int32_t formato = CodigoDeTexto(comFormatoImpresion->currentText());
            for (int i = 0; i < copias; ++i) imprimir(formato, numero);
        }
    }
}

FacturasCreadas frmFacturarAlbaranes::Crear(const DatosFactura& d) {
    // Writes one invoice and gives the result as a list, the shape crear_factura works with. A
    // number of 0 means none was written, so the list stays empty.
    const FacturaCreada c = CrearFactura(d, numeroOcupado_, albaranFacturado_);
    FacturasCreadas r{{}, c.aviso, c.recargar, c.omitidos, c.eliminados};
    if (c.numero != 0) r.numeros.push_back(c.numero);
    return r;
}

QString frmFacturarAlbaranes::SerieNueva() const {
    // Keeps the series on screen, which lets several invoices in a row share it, and goes by
    // today's date when the box is empty.
    const QString serie = Texto(kSerie);
    return serie.isEmpty() ? SerieDeFecha(QDate::currentDate()) : serie;
}

bool frmFacturarAlbaranes::PreguntarFecha(std::int32_t numero, const QDate& fecha, std::optional<FechaEnSerie>& aceptada) {
    // True means go on. An invalid date is not asked about, a failed check gives false, and a date
    // already covered passes without a question. A "No" puts the focus on the date and stops the
    // save; a "Yes" is kept in aceptada.
    if (!fecha.isValid()) return true;
    FechaEnSerie f;
    if (!Proteger([&] { f = ComprobarFechaEnSerie(Cabecera(), numero, fecha); })) return false;
    if (FechaCubierta(aceptada, f)) {
        if (!aceptada) aceptada = f;
        return true;
    }
    if (ui::Actual().Mensaje(PreguntaFechaEnSerie(f, numero, fecha), ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) !=
        ui::Respuesta::Si) {
        bdCampo[kFecha]->setFocus();
        return false;
    }
    aceptada = f;
    return true;
}

void frmFacturarAlbaranes::nueva_factura() {
    // A new invoice already under way is not wiped by pressing añadir again.
    if (factura_nueva) return;
    Habilitar(true);
    // Read before limpia_todo empties the series box, or the series in use would be lost.
    const QString serie = SerieNueva();
    limpia_todo();
    factura_nueva = true;
    // Marked before the boxes are filled, so that AlCambiar takes the invoice as already changed
    // and does not lock the series and number.
    Marcar(true);
    PonerTexto(kSerie, serie);
    bdCampo[kSerie]->setEnabled(true);
    bdCampo[kNumero]->setEnabled(true);
    PonerTexto(kNumero, SiguienteNumero(Cabecera(), 0, ALargo(serie)));
    PonerTexto(kFecha, FormatearValor(db::Valor(QDate::currentDate())));
    // Written after the clearing, which wipes it. The commission and the totals compare this name
    // to know which way to convert.
    etiNombre[1]->setText(gMonedaPrincipal == 1 ? monedaSecundaria_ : monedaPrincipal_);
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
    tabFichero->setCurrentIndex(0);
    // Comes after the page change, which may itself move the focus to the number box, so that the
    // user starts at the series.
    bdCampo[kSerie]->setFocus();
}

void frmFacturarAlbaranes::Releer() {
    // Drops an invoice that was being created; there is no stored record to go back to, so the
    // window returns to its empty state.
    if (!factura_nueva) return;
    VaciarFactura();
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void frmFacturarAlbaranes::salir() {
    // A true answer from pregunta_guardar keeps the window open.
    if (!pregunta_guardar()) Cerrar();
}

void frmFacturarAlbaranes::Cerrar() {
    // Inside the main window this form sits in an MDI frame, and closing the form alone would
    // leave that frame behind.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

