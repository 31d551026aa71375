/*
 * Builds the sales document window and answers what the user does in it. The constructor lays out
 * the header and tabs, and inicializa_textos fills the lists and hands the line grid its
 * callbacks. The state shared by both halves is the cycle behind Ciclo(): it holds the lines, the
 * totals and the client's terms. Leaving the client's box stores those terms there, and loading an
 * article, checking a quantity or computing one from measures prices the line with them. The line
 * and header rules use Ciclo() without testing it, so the cycle has to exist before they run.
 */
#include "documents/sales_document/frmDocVentas.h"

#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "documents/modNumeracion.h"
#include "gui/modControlesRegistro.h"
#include "documents/design/RejillaLineas.h"
#include "gui/DialogoModal.h"
#include "platform/ui/Interfaz.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modRutinasVentanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

// --- the window ----------------------------------------------------------------------

namespace {

// The client's box alone opens its look-up empty from F4: clients are many.
const frmDocumento::BusquedaCodigo kObra{3, "Obras", "Nombre", "", "Busca una obra", "  F4 Buscar Obra "};
const frmDocumento::BusquedaCodigo kCliente{4, "Clientes", "Razon Social", "Razon Social", "Busca un cliente", "  F4 Buscar Cliente ", false};
const frmDocumento::BusquedaCodigo kRepresentante{6, "Representantes", "Nombre", "", "Busca un representante", "  F4 Buscar Representante "};
const frmDocumento::BusquedaCodigo kFormaPago{8, "Formas de Pago", "Nombre", "", "Busca una forma de pago", "  F4 Buscar Forma de Pago "};

}  // namespace

// The public window comes with the tools; a derived class passes false to the other constructor to
// go without them.
frmDocVentas::frmDocVentas(QWidget* padre) : frmDocVentas(padre, true) {}

QLabel* frmDocVentas::Ayuda(const QString& texto) {
    auto* e = new QLabel(texto, this);
    e->setWordWrap(true);
    return e;
}

// With herramientas false, texTarifa, updownTarifa and btnTarifa stay null and the fourth tab is
// left empty, so code shared with a derived window has to allow for a null texTarifa, as
// LimpiarOtros does.
frmDocVentas::frmDocVentas(QWidget* padre, bool herramientas) : frmDocumento(padre) {
    setObjectName(QStringLiteral("frmDocVentas"));
    QGridLayout* c = Cabecera();
    CrearCodigo(c, kCliente, QStringLiteral("Cliente:"), 1, 0, 6);
    CrearCodigo(c, kObra, QStringLiteral("Obra:"), 2, 0, 6);
    c->addWidget(CrearEtiqueta(5, QStringLiteral("Observaciones:")), 3, 0);
    c->addWidget(CrearCaja(5, 0), 3, 1, 1, 5);
    btnSMS = new QPushButton(QStringLiteral("SMS"), this);
    btnSMS->setObjectName(QStringLiteral("btnSMS"));
    btnSMS->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
    btnSMS->setFocusPolicy(Qt::NoFocus);  // a mouse button: no stop for Enter and Tab
    connect(btnSMS, &QPushButton::clicked, this, [this] { Proteger([&] { btnSMS_Click(); }); });
    c->addWidget(btnSMS, 0, 7);

    AnadirPestana(QStringLiteral("&1. Datos de Envío"));
    AnadirPestana(QStringLiteral("&2. Datos Comerciales"));
    AnadirPestana(QStringLiteral("&3. Varios"));
    AnadirPestana(QStringLiteral("&4. Utiles"));
    // Boxes 11 to 17 are consecutive and in the order of the client's envio values: ReglaCliente
    // fills them as 11 + i and LimpiarCliente blanks the same range. Renumbering one box means
    // changing both loops.
    const std::pair<int, const char*> envio[] = {{11, "Razón Social:"}, {12, "Domicilio:"}, {13, "Código Postal:"}, {14, "Población:"},
                                                 {15, "Provincia:"},    {16, "País:"},      {17, "Teléfono:"}};
    int fila = 0;
    for (const auto& [caja, caption] : envio) {
        // Two boxes share a grid row, each with its label on the left. The fourth entry,
        // Población, has fila 3: row 3 / 2 = 1, label in column 3 % 2 * 2 = 2 and box in column 3.
        Pestana(0)->addWidget(CrearEtiqueta(caja, QString::fromUtf8(caption)), fila / 2, fila % 2 * 2);
        Pestana(0)->addWidget(caja == 13 ? CrearEntero(caja, 5) : CrearCaja(caja, 0), fila / 2, fila % 2 * 2 + 1);
        ++fila;
    }

    QGridLayout* com = Pestana(1);
    if (herramientas) {
        com->addWidget(CrearEtiqueta(23, QStringLiteral("Documento:")), 0, 0);
        com->addWidget(CrearCaja(23, 0), 0, 1);
        com->addWidget(CrearCasilla(docventas::kFacturado, QStringLiteral("chkFacturado"), QStringLiteral("Facturado")), 0, 2);
    }
    CrearCodigo(com, kRepresentante, QStringLiteral("Representante:"), 2, 0, 6);
    com->addWidget(CrearEtiqueta(7, QStringLiteral("Comisión:")), 1, 0);
    com->addWidget(CrearDecimal(7, 10), 1, 1);
    com->addWidget(new QLabel(QStringLiteral("% sobre"), this), 1, 2);
    comAplicar = CrearLista(docventas::kAplicar, QStringLiteral("comAplicar"));
    com->addWidget(comAplicar, 1, 3);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so code that
    // selects an entry here has to see to the totals itself. The test covers a choice made while
    // there is no cycle.
    connect(comAplicar, &QComboBox::activated, this, [this] {
        if (Ciclo()) Ciclo()->calcula_totales();
    });
    com->addWidget(new QLabel(QStringLiteral("Importe:"), this), 1, 4);
    com->addWidget(CrearImporte(0), 1, 5);
    CrearCodigo(com, kFormaPago, QStringLiteral("Forma de Pago:"), 3, 0, 2);

    QGridLayout* var = Pestana(2);
    var->addWidget(CrearEtiqueta(10, QStringLiteral("Realizado por:")), 0, 0);
    var->addWidget(CrearCaja(10, 0), 0, 1);
    var->addWidget(CrearEtiqueta(9, QStringLiteral("Fecha Caducidad:")), 0, 2);
    var->addWidget(CrearFecha(9), 0, 3);
    var->addWidget(CrearEtiqueta(19, QStringLiteral("Transportista:")), 1, 0);
    var->addWidget(CrearCaja(19, 0), 1, 1);
    var->addWidget(CrearEtiqueta(18, QStringLiteral("Notas:")), 1, 2);
    var->addWidget(CrearCaja(18, 0), 1, 3);
    var->addWidget(new QLabel(QStringLiteral("Portes:"), this), 2, 0);
    comPortes = CrearLista(docventas::kPortes, QStringLiteral("comPortes"));
    var->addWidget(comPortes, 2, 1);

    if (herramientas) {
        QGridLayout* uti = Pestana(3);
        // Has to come before the next two lines, which place the conversion's button and list in
        // the tab.
        CrearConversion();
        uti->addWidget(btnConvertir, 0, 0);
        uti->addWidget(comConvertir, 0, 1, 1, 3);
        uti->addWidget(Ayuda(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista.")), 0, 4);
        btnTarifa = new QPushButton(QStringLiteral("Procesar"), this);
        btnTarifa->setObjectName(QStringLiteral("btnTarifa"));
        texTarifa = new QLineEdit(QStringLiteral("1"), this);
        texTarifa->setObjectName(QStringLiteral("texTarifa"));
        FiltroEntero(texTarifa);
        RechazarPegadoNoValido(texTarifa);
        LimitarLongitud(texTarifa, 1);
        updownTarifa = new QSpinBox(this);
        updownTarifa->setObjectName(QStringLiteral("updownTarifa"));
        // One digit at most, in step with the limit of one character set on texTarifa.
        updownTarifa->setRange(1, 9);
        // The spin box just writes its number into texTarifa; the button below takes the tariff
        // from that text. Passing texTarifa as the context ends the connection when the text box
        // is destroyed.
        connect(updownTarifa, &QSpinBox::valueChanged, texTarifa, [this](int v) { texTarifa->setText(QString::number(v)); });
        uti->addWidget(btnTarifa, 1, 0);
        uti->addWidget(new QLabel(QStringLiteral("Nueva Tarifa:"), this), 1, 1);
        uti->addWidget(texTarifa, 1, 2);
        uti->addWidget(updownTarifa, 1, 3);
        uti->addWidget(Ayuda(QStringLiteral("Esta opción modifica el precio de todos los artículos según la tarifa indicada.")), 1, 4);
        uti->setColumnStretch(4, 1);
        for (QWidget* w : std::initializer_list<QWidget*>{texTarifa, updownTarifa, btnTarifa}) Habilitable(w);
        connect(btnTarifa, &QPushButton::clicked, this, [this] {
            if (Ciclo()) Ciclo()->actualiza_tarifa(texTarifa->text());
        });
    }

    // Boxes 3, 4, 6, 7 and 8 have a case of their own in bdCampo_LostFocus. The number, the
    // series, the date and 20 to 22 have none, so there they depend on ReglaCabecera alone.
    ReglasAlSalir({cajas::kNumero, cajas::kSerie, cajas::kFecha, 3, 4, 6, 7, 8, 20, 21, 22});
}

void frmDocVentas::Registrar() {
    RegistrarVentana(QStringLiteral("frmDocVentas"), [](QWidget* padre) -> QWidget* { return new frmDocVentas(padre); });
}

// NombreDocumento selects the kind of document, which is how one class serves several kinds.
DatosDocumento frmDocVentas::CrearDatos() const { return DatosDocVentas(NombreDocumento); }

void frmDocVentas::inicializa_textos() {
    // Both lists are emptied first, so that running this again does not repeat their entries.
    comAplicar->clear();
    // PonerComision finds its entry by this text, so the wording has to match what the client and
    // representative records give as their basis.
    comAplicar->addItems({QStringLiteral("Total"), QStringLiteral("Base Imponible")});
    comPortes->clear();
    // The order counts: ReglaCliente selects entry 1 when portesPagados is set and entry 0
    // otherwise.
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
    ConfigurarRejilla();
    LlenarConversiones();
}

void frmDocVentas::LimpiarOtros() {
    // A null texTarifa marks a window built without the tools, which has neither a tariff nor a
    // conversion to reset.
    if (!texTarifa) return;
    texTarifa->setText(QStringLiteral("1"));
    ElegirPrimeraConversion();
}

// Gives the box number that takes the focus on a tab, or -1 for none. The fourth tab has no
// numbered box, so PrimerControlPestana answers for it with texTarifa.
int frmDocVentas::PrimerCampoPestana(int pestana) const {
    switch (pestana) {
    case 1: return 6;
    case 2: return 10;  // the tab's own first box
    default: return -1;
    }
}

// In a window without tools texTarifa is null, so the fourth tab then yields no control either.
QWidget* frmDocVentas::PrimerControlPestana(int pestana) const { return pestana == 3 ? texTarifa : nullptr; }

void frmDocVentas::btnSMS_Click() { AbrirEnvioSMS(Texto(17)); }

// --- the line grid -------------------------------------------------------------------

namespace {

using namespace lineas;

const char* const kPistaArticulo = "  F4 Buscar Artículo  F7 Porcentaje Aumento  F9 Composición Artículo ";
const char* const kPistaPrecio = "  F4 Buscar Tarifa  F9 Composición Artículo ";
const char* const kPistaDescuento = "  F4 Buscar Descuentos  F9 Composición Artículo ";
const char* const kPistaGeneral = "  F12 Terminar Introducción de Artículos  F9 Composición Artículo ";

// The F4 hints follow teclas_editor, where F4 acts in the article, price and discount columns and
// does nothing elsewhere. A change to the keys there needs the same change in these texts.
QString PistaColumna(int columna) {
    switch (columna) {
    case kArticulo: return QString::fromUtf8(kPistaArticulo);
    case kPrecio: return QString::fromUtf8(kPistaPrecio);
    case kDescuento: return QString::fromUtf8(kPistaDescuento);
    default: return QString::fromUtf8(kPistaGeneral);
    }
}

}  // namespace

// The callbacks capture this window, so they must not outlive it. They are the route by which an
// edit in the grid reaches the line rules below; the article rule alone returns a result, whether
// the article was placed.
void frmDocVentas::ConfigurarRejilla() {
    ReglasLinea reglas;
    reglas.articulo = [this](int fila, const QString& texto) { return carga_articulo(fila, texto); };
    reglas.medidas = [this](int fila) { calcula_cantidad(fila); };
    reglas.cantidad = [this](int fila, const QString& texto) { busca_stock(fila, texto); };
    reglas.teclas = [this](int tecla) { teclas_editor(tecla); };
    reglas.pista = PistaColumna;
    ConfigurarLineas(ColumnasTeclado(gMonedaPrincipal), std::move(reglas));
}

QDate frmDocVentas::FechaDocumento() const { return AFecha(Texto(cajas::kFecha)); }

void frmDocVentas::AvisoStock(int fila, const QString& referencia, const QString& titulo, bool cargado) {
    // A persistent index follows its line when rows above are inserted or removed, and turns
    // invalid when the line itself goes. A plain row number would end up pointing at another line.
    const QModelIndex linea = Ciclo()->Lineas().index(fila, 0);
    if (cargado) lineaAvisada_ = QPersistentModelIndex();
    else if (lineaAvisada_.isValid() && lineaAvisada_ == linea && articuloAvisado_ == referencia) return;
    // With no warning to give, the remembered line and article are left as they are at this point.
    if (titulo.isEmpty()) return;
    lineaAvisada_ = linea;
    articuloAvisado_ = referencia;
    // In the status bar, not a message box: the keys typed next are the
    // line's quantity and price.
    AvisarEnLinea(fila, titulo + QStringLiteral(": Stock inferior al mínimo."));
}

bool frmDocVentas::carga_articulo(int fila, const QString& referencia) {
    // Declared outside the callback because the stock warning below needs the loaded article after
    // the line has been filled. If the callback does not run, this stays as constructed.
    LineaArticulo a;
    const bool colocado = CargarArticuloEnLinea(
        fila, referencia,
        [&] {
            a = CargarArticulo(referencia, Ciclo()->CondicionesParte(), FechaDocumento());
            articuloUltimo = a.articulo;
            return a;
        },
        false);
    // The last argument marks a fresh load, which starts the once-per-line warning over.
    if (a.existe) AvisoStock(fila, referencia, a.tituloAvisoStock, true);
    // The result tells whether the article went into the line; a stock warning does not alter it.
    return colocado;
}

void frmDocVentas::busca_stock(int fila, const QString& cadena) {
    LineasDocumento& l = Ciclo()->Lineas();
    const QString referencia = l.Texto(fila, kArticulo);
    if (!referencia.isEmpty()) {
        // Checks the typed quantity against the article, under the client's terms, the document's
        // date and the price now in the line. The answer carries a quantity or a price just when
        // the line's own has to be replaced.
        const ComprobacionStock c = BuscarStock(referencia, cadena, Ciclo()->CondicionesParte(), FechaDocumento(), l.Texto(fila, kPrecio));
        articuloUltimo = c.articulo;
        if (c.cantidad) l.PonerTexto(fila, kCantidad, *c.cantidad);
        if (c.precio) l.PonerTexto(fila, kPrecio, *c.precio);
        // Passing false keeps a second quantity typed on the same line from repeating the warning.
        AvisoStock(fila, referencia, c.tituloAvisoStock, false);
    }
}

void frmDocVentas::calcula_cantidad(int fila) {
    LineasDocumento& l = Ciclo()->Lineas();
    const QString referencia = l.Texto(fila, kArticulo);
    // Without a result the typed quantity and price stay as they are. With one, the quantity is
    // written first and the price is then looked up for that new quantity.
    if (const auto q = CalcularCantidadVenta(referencia, MedidasDe(fila))) {
        l.PonerTexto(fila, kCantidad, *q);
        // A quantity from the measures takes the offer as a typed one does.
        if (const auto p = PrecioPorCantidad(referencia, *q, l.Texto(fila, kPrecio), Ciclo()->CondicionesParte(), FechaDocumento()))
            l.PonerTexto(fila, kPrecio, *p);
    }
    // Runs even when no quantity came out.
    Ciclo()->calcula_totales();
}

// F7, F9 and F12 act from whichever column is current; F4 depends on the column, opening the
// article search or the tariff and discount window.
void frmDocVentas::teclas_editor(int tecla) {
    const int columna = rejillaLineas->Columna();
    switch (tecla) {
    case Qt::Key_F4:
        if (columna == kArticulo) BuscarArticulosLinea([this](int fila, const QString& r) { return carga_articulo(fila, r); });
        else if (columna == kPrecio || columna == kDescuento) TarifaDescuento(columna);
        break;
    case Qt::Key_F7: AumentoPorcentaje(); break;
    case Qt::Key_F9: Composicion(); break;
    case Qt::Key_F12:
        rejillaLineas->Descartar();
        // Box 20 is the one ReglaCliente fills with the client's descuentoPP, so F12 goes from the
        // lines straight to that discount.
        Enfocar(20);
        break;
    default: break;
    }
}

void frmDocVentas::TarifaDescuento(int columna) {
    RejillaLineas* r = rejillaLineas;
    const QString referencia = Ciclo()->Lineas().Texto(r->Fila(), kArticulo);
    AperturaModal tabla(QStringLiteral("frmTarifaDescuento"), this);
    if (!tabla) {
        AvisoNoDisponible(QStringLiteral("Tarifas y descuentos"));
        return;
    }
    // Tells the window what to offer: 1 for prices, 2 for discounts. The client's code goes along
    // just for discounts.
    tabla->setProperty("Modelo", columna == kPrecio ? 1 : 2);
    tabla->setProperty("RefArticulo", referencia);
    if (columna == kDescuento) tabla->setProperty("CodCliente", ALargo(Texto(4)));
    tabla.Ejecutar();
    if (!tabla.Elegido()) return;
    // The chosen value is put into the cell editor, not into the line, so an editor must be open
    // first. The user can still change the text before leaving the cell.
    if (!r->Editando()) r->situa_editor(0);
    r->txtEdit->setText(tabla.Resultado("Resultado2"));
    r->txtEdit->setFocus(Qt::OtherFocusReason);
}

// Raises a line's price by storing the percentage as a negative discount: an answer of 10 puts -10
// in the discount column and leaves the price column alone. The question is repeated until the
// answer is a number or is empty.
void frmDocVentas::AumentoPorcentaje() {
    RejillaLineas* r = rejillaLineas;
    const int fila = r->Fila();
    for (;;) {
        // The answer is cut to six characters before it is checked, so 12,3456 is taken as 12,345.
        const QString respuesta = ui::Actual()
                                      .Entrada(QStringLiteral("Introduzca el porcentaje de aumento: "), Titulo(),
                                               FormatearValor(db::Valor(0.0f), 4))
                                      .left(6);
        // An empty answer leaves the line untouched; the focus still goes back to the grid after
        // the loop.
        if (respuesta.isEmpty()) break;
        if (!EsNumerico(respuesta)) {
            Mensaje(QStringLiteral("Solo se permiten números"), ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
            continue;
        }
        r->Descartar();
        // The value is written straight into the line, so the change notice and the new totals
        // have to be asked for here.
        Ciclo()->Lineas().PonerTexto(fila, kDescuento, FormatearValor(db::Valor(-ASingle(respuesta)), 4));
        Ciclo()->CampoCambiado();
        Ciclo()->calcula_totales();
        break;
    }
    r->setFocus(Qt::OtherFocusReason);
}

void frmDocVentas::Composicion() {
    RejillaLineas* r = rejillaLineas;
    const QString referencia = Ciclo()->Lineas().Texto(r->Fila(), kArticulo);
    ParaPistasLinea();
    LimpiarMensajeEstado();
    AperturaModal compuestos(QStringLiteral("frmCompuestosDocumentos"), this);
    if (!compuestos) {
        AvisoNoDisponible(QStringLiteral("Composición de artículos"));
        return;
    }
    compuestos->setProperty("ReferenciaPadre", referencia);
    compuestos->setProperty("DocumentoPadre", NombreDocumento);
    // Series and number are joined as text and then read as one number, not added: "1" and
    // "000045" give 1000045.
    compuestos->setProperty("NumeroDocumentoPadre", ALargo(Texto(cajas::kSerie) + Texto(cajas::kNumero)));
    // Grid rows count from 0 and the window expects lines from 1, so the first row is sent as 1.
    compuestos->setProperty("LineaDocumentoPadre", r->Fila() + 1);
    compuestos->setProperty("TarifaCliente", Ciclo()->tarifaCliente());
    // Noted before the window runs, so that the return goes to this line even if the grid's
    // current row has moved meanwhile.
    const int fila = r->Fila();
    compuestos.Ejecutar();
    // The price it sent back goes into the line that was current, at once.
    r->Descartar();
    r->IrA(fila, r->Columna());
    // The hook is optional, and calling it unset would throw.
    if (r->pasoFoco) r->pasoFoco();
    r->setFocus(Qt::OtherFocusReason);
}

// --- header rules --------------------------------------------------------------------

void frmDocVentas::LimpiarCliente() {
    // Blanks the seven delivery boxes, 11 to 17. Box 4 is not touched here, so a code that was not
    // found stays visible to be corrected.
    for (int caja = 11; caja <= 17; ++caja) PonerTexto(caja, QString());
    ElegirEntrada(docventas::kAplicar, 0);
    ElegirEntrada(docventas::kPortes, 0);
    // Empty terms replace the former client's, so that lines loaded from now on are not priced
    // with them. The totals are left to ReglaCliente, which recomputes them after this.
    Ciclo()->PonerCondicionesParte({});
    PonerTexto(20, QStringLiteral("0"));
    for (int caja : {6, 7, 8}) PonerTexto(caja, QString());
    PonerNombre(6, QString());
    PonerNombre(8, QString());
}

void frmDocVentas::ReglaCliente() {
    // Taken before any box is rewritten, because ParteSinCambio at the end needs the state from
    // before this rule's own writes.
    const bool antes = Ciclo()->modificado();
    ComprobarCodigo(bdCampo[4], etiNombre[4], QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    const QString codigo = Texto(4), nombre = etiNombre[4]->text();
    // The check leaves its outcome in the name label, so three cases count as no client: an empty
    // code, the not-on-file text and an empty name.
    if (codigo.isEmpty() || nombre == kNoExiste || nombre.isEmpty()) {
        LimpiarCliente();
    } else {
        const ClienteDocumento c = LeerClienteDocumento(codigo);
        const QString titulo = QStringLiteral("Cliente ") + codigo + QStringLiteral(". ") + nombre;
        if (!c.aviso.isEmpty()) Mensaje(c.aviso, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        if (!c.avisoRiesgo.isEmpty()) Mensaje(c.avisoRiesgo, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        // envio[0] goes to box 11 and envio[6] to box 17, the telephone that the SMS button reads.
        for (int i = 0; i < 7; ++i) PonerTexto(11 + i, c.envio[static_cast<std::size_t>(i)]);
        ElegirEntrada(docventas::kPortes, c.portesPagados ? 1 : 0);
        // The terms go in before the totals are recomputed below, and stay in the cycle for the
        // lines priced later.
        Ciclo()->PonerCondicionesParte(c.condiciones);
        PonerTexto(20, c.descuentoPP);
        PonerTexto(6, c.representante);
        PonerNombre(6, c.nombreRepresentante);
        if (!c.representante.isEmpty()) PonerComision(c.comision, c.aplicarComision);
        PonerTexto(8, c.formaPago);
        PonerNombre(8, c.nombreFormaPago);
    }
    // Needed on both paths, since clearing the client changes the terms and the discount as much
    // as loading one does.
    Ciclo()->calcula_totales();
    ParteSinCambio(antes, QStringLiteral("Cliente"), 4);
}

// Writes the commission in every case but moves the list just when a basis is given and matches
// one of its entries; otherwise the selection stays. No totals are computed here: ReglaCliente
// does so afterwards, while ReglaRepresentante leaves them for later.
void frmDocVentas::PonerComision(const QString& comision, const std::optional<QString>& aplicar) {
    PonerTexto(7, comision);
    if (!aplicar) return;
    const int i = comAplicar->findText(*aplicar);
    if (i >= 0) comAplicar->setCurrentIndex(i);
}

void frmDocVentas::ReglaRepresentante() {
    const bool antes = Ciclo()->modificado();
    const QString codigo = Texto(6);
    // A stored 0 is no code to offer to add; its label already says so.
    if (codigo.isEmpty() || ALargo(codigo) != 0)
        ComprobarCodigo(bdCampo[6], etiNombre[6], QStringLiteral("Representantes"), QStringLiteral("Nombre"));
    LimpiarMensajeEstado();
    // The amount is left as it stands: the next totals recompute it.
    if (!codigo.isEmpty()) {
        // A code of 0 gets here too: it skips the check above, not this reading, so box 7 is
        // rewritten for it as well.
        const RepresentanteDocumento r = LeerRepresentante(codigo);
        PonerComision(r.comision, r.aplicarComision);
    }
    ParteSinCambio(antes, QStringLiteral("Representante"), 6);
}

void frmDocVentas::bdCampo_LostFocus(int caja) {
    // A stored 0 is no code: nothing to look up, nothing to offer to add.
    if ((caja == 3 || caja == 8) && ALargo(Texto(caja)) == 0) return;
    // The rules common to document headers go first; when they report the box as handled, the
    // cases below are skipped.
    if (ReglaCabecera(caja)) return;
    switch (caja) {
    case 3: {
        ComprobarCodigo(bdCampo[3], etiNombre[3], QStringLiteral("Obras"), QStringLiteral("Nombre"));
        // A work with a client on record brings that client's code and name into the header. This
        // case does not load the address or the terms; that is done by ReglaCliente, in the case
        // for box 4.
        if (const std::optional<ClienteObra> c = LeerClienteObra(Texto(3))) {
            PonerTexto(4, c->codigo);
            PonerNombre(4, c->nombre);
        }
        break;
    }
    case 4: ReglaCliente(); break;
    case 6: ReglaRepresentante(); break;
    case 7:
        // An empty commission stays empty instead of being formatted as a number.
        if (!Texto(7).isEmpty()) PonerTexto(7, CifraAlSalir(Texto(7), 4));
        Ciclo()->calcula_totales();  // the commission's amount is one of the totals
        break;
    case 8: ComprobarCodigo(bdCampo[8], etiNombre[8], QStringLiteral("Formas de Pago"), QStringLiteral("Nombre")); break;
    default: break;
    }
}
