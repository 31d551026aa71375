/*
 * Builds the purchase document window and ties its boxes, line grid and header to the purchase
 * rules. The constructor lays out the controls, while whatever depends on the kind of document
 * waits for inicializa_textos, which reads NombreDocumento. Choosing a supplier stores its terms
 * in the document cycle, and carga_articulo reads them from there for each article loaded, so the
 * supplier has to come before the lines for its terms to reach them. Grid events arrive through
 * the callbacks set in ConfigurarRejilla, and header events through bdCampo_LostFocus.
 */
#include "documents/purchase_document/frmDocCompras.h"

#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "documents/modLineasCompra.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The caption of the supplier's own number of a kind.
QString TituloSuReferencia(const QString& tipo) {
    // A kind that is not in the table gives a null pointer and is treated as an order, which falls
    // to the default caption.
    const tipos::TipoDocumento* t = tipos::TipoDe(tipo);
    switch (t ? t->id : tipos::Documento::PedidosProveedores) {
    case tipos::Documento::AlbaranesCompra: return QStringLiteral("Su Nº Albarán:");
    case tipos::Documento::FacturasCompra: return QStringLiteral("Su Nº Factura:");
    case tipos::Documento::NotasCompra: return QStringLiteral("Su Nº Nota:");
    default: return QStringLiteral("Su Nº Pedido:");
    }
}

}  // namespace

// --- the window ----------------------------------------------------------------------

namespace {

// The payment methods are few: F4 lists them at once; suppliers are many.
const frmDocumento::BusquedaCodigo kProveedor{4, "Proveedores", "Razon Social", "Razon Social", "Busca un proveedor", "  F4 Buscar Proveedor ",
                                             false};
const frmDocumento::BusquedaCodigo kFormaPago{8, "Formas de Pago", "Nombre", "", "Busca una forma de pago", "  F4 Buscar Forma de Pago "};

}  // namespace

frmDocCompras::frmDocCompras(QWidget* padre) : frmDocCompras(padre, false) {}

// The box numbers used here are the keys by which DatosDocCompras links boxes to table columns, so
// a number has to change in both places. factura is kept in factura_ because ConfigurarRejilla
// needs it later.
frmDocCompras::frmDocCompras(QWidget* padre, bool factura) : frmDocumento(padre), factura_(factura) {
    setObjectName(QStringLiteral("frmDocCompras"));
    setWindowTitle(QStringLiteral("Documentos de Compra"));
    QGridLayout* c = Cabecera();
    CrearCodigo(c, kProveedor, QStringLiteral("Proveedor:"), 1, 0, 6);
    c->addWidget(CrearEtiqueta(5, QStringLiteral("Obser.:")), 2, 0);
    c->addWidget(CrearCaja(5, 0), 2, 1, 1, 5);

    AnadirPestana(QStringLiteral("&1. Datos Comerciales"));
    if (factura) {
        AnadirPestana(QStringLiteral("&2. Pagos"));
    } else {
        AnadirPestana(QStringLiteral("&2. Datos de Envío"));
        AnadirPestana(QStringLiteral("&3. Utiles"));
    }
    QGridLayout* com = Pestana(0);
    com->addWidget(CrearEtiqueta(3, QString()), 0, 0);
    com->addWidget(CrearCaja(3, 25), 0, 1, 1, 3);
    CrearCodigo(com, kFormaPago, QStringLiteral("Forma Pago:"), 1, 0, 2);

    // An invoice window has carrier and carriage side by side on row 2 of the first tab, in
    // columns 0 to 3. The other kinds stack them on rows 0 and 1 of the second tab, in columns 0
    // and 1.
    QGridLayout* envio = factura ? com : Pestana(1);
    const int filaEnvio = factura ? 2 : 0;
    envio->addWidget(CrearEtiqueta(19, QStringLiteral("Transportista:")), filaEnvio, 0);
    envio->addWidget(CrearCaja(19, 17), filaEnvio, 1);
    envio->addWidget(CrearEtiqueta(10, QStringLiteral("Portes:")), filaEnvio + (factura ? 0 : 1), factura ? 2 : 0);
    comPortes = CrearLista(doccompras::kPortes, QStringLiteral("comPortes"));
    envio->addWidget(comPortes, filaEnvio + (factura ? 0 : 1), factura ? 3 : 1);

    if (!factura) {
        // Row 2 of the first tab is free for the invoiced mark here, since the carrier takes that
        // row in invoice windows alone.
        com->addWidget(CrearCasilla(doccompras::kFacturado, QStringLiteral("chkFacturado"), QStringLiteral("Facturado")), 2, 0);
        com->addWidget(CrearCaja(23, 40), 2, 1, 1, 5);
        QGridLayout* uti = Pestana(2);
        // Has to run before the next lines, which place the list and the button it creates.
        CrearConversion();
        uti->addWidget(comConvertir, 0, 0);
        uti->addWidget(btnConvertir, 1, 0);
        auto* ayuda = new QLabel(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista."), this);
        ayuda->setObjectName(QStringLiteral("etiAyuda_0"));
        ayuda->setWordWrap(true);
        uti->addWidget(ayuda, 0, 1, 2, 1);
    }

    // No subtotal lines on purchases.
    QuitarTotalPartida();

    ReglasAlSalir({cajas::kNumero, cajas::kSerie, cajas::kFecha, 4, 8, 20, 21, 22});
}

void frmDocCompras::Registrar() {
    RegistrarVentana(QStringLiteral("frmDocCompras"), [](QWidget* padre) -> QWidget* { return new frmDocCompras(padre); });
}

// The data follow NombreDocumento, so the kind must be set before they are asked for.
DatosDocumento frmDocCompras::CrearDatos() const { return DatosDocCompras(NombreDocumento); }

void frmDocCompras::inicializa_textos() {
    etiCampo[3]->setText(TituloSuReferencia(NombreDocumento));
    // Cleared first so that a second call does not double the entries. Their order is fixed:
    // position 0 is stored as D and 1 as P, and ReglaProveedor selects by the same positions.
    comPortes->clear();
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    comPortes->setCurrentIndex(0);
    LlenarConversiones();
    ConfigurarRejilla();
}

void frmDocCompras::LimpiarOtros() { ElegirPrimeraConversion(); }

// In the three-tab layout the shipping tab starts at the carrier's box. The tools tab has no box,
// so PrimerControlPestana gives its conversion list instead.
int frmDocCompras::PrimerCampoPestana(int pestana) const { return pestana == 1 ? 19 : -1; }

QWidget* frmDocCompras::PrimerControlPestana(int pestana) const { return pestana == 2 ? comConvertir : nullptr; }

// --- the line grid -------------------------------------------------------------------

namespace {

using namespace lineas;

QString PistaColumna(int columna) {
    switch (columna) {
    case kArticulo: return QStringLiteral("  F4 Buscar Artículo ");
    // Precio shows no hint at all, not even the F12 one that the default case gives.
    case kPrecio: return QString();
    case kDescuento: return QStringLiteral("  F4 Buscar Descuentos ");
    case kObra: return QStringLiteral("  F4 Buscar Obra ");
    default: return QStringLiteral("  F12 Terminar Introducción de Artículos ");
    }
}

}  // namespace

// Starts from the common keyboard table and changes just what purchases do differently, so a
// column not named here behaves as that table says.
void frmDocCompras::ConfigurarRejilla() {
    TablaColumnas t = ColumnasTeclado(gMonedaPrincipal);
    t[kArticulo].longitud = 13;
    t[kDescripcion].longitud = 40;
    t[kDescuento].f4 = true;
    // RE is typed into and Enter goes on to the line's work, in every kind.
    t[kRE].teclear = true;
    t[kRE].enter = EnterRejilla::Abrir;
    t[kRE].avance = kObra;
    if (factura_) {
        t[kPrecio].f4 = false;
        t[kPrecio].f12 = true;
        t[kObra].avance = kNombreObra;
    }
    t[kObra].salida = [this](int fila, const QString& texto) {
        Proteger([&] { nombre_obra_linea(fila, texto); });
        return false;
    };
    ReglasLinea reglas;
    // The rules are callbacks into this window's own methods, so typing in the grid and calling
    // those methods directly give the same result.
    reglas.articulo = [this](int fila, const QString& texto) { return carga_articulo(fila, texto); };
    reglas.medidas = [this](int fila) { calcula_cantidad(fila); };
    reglas.cantidad = [this](int fila, const QString& texto) { comprueba_minimo_compra(fila, texto); };
    reglas.teclas = [this](int tecla) { teclas_editor(tecla); };
    reglas.pista = PistaColumna;
    // Both objects are moved away here, so any further setting has to be made above this line.
    ConfigurarLineas(std::move(t), std::move(reglas));
}

bool frmDocCompras::carga_articulo(int fila, const QString& referencia) {
    // A code not on file keeps the quantity typed for whatever article comes.
    // Every kind leaves the cursor where the frame puts it: on Cantidad, or
    // on Uni. for the metre kinds, so the next figure typed is the quantity.
    return CargarArticuloEnLinea(
        fila, referencia, [&] { return CargarArticuloCompra(referencia, clase_descuento(), regimen_impuestos()).linea; }, true);
}

void frmDocCompras::comprueba_minimo_compra(int fila, const QString& cantidad) {
    LineasDocumento& l = Ciclo()->Lineas();
    const QString referencia = l.Texto(fila, kArticulo);
    if (referencia.isEmpty()) return;
    // The result carries a quantity only when the typed one has to be replaced; otherwise the cell
    // keeps what the user entered.
    const MinimoCompra m = ComprobarMinimoCompra(referencia, cantidad);
    if (m.cantidad) l.PonerTexto(fila, kCantidad, *m.cantidad);
}

// When the measures give no quantity the typed one stays, but the totals are worked out again in
// either case.
void frmDocCompras::calcula_cantidad(int fila) {
    LineasDocumento& l = Ciclo()->Lineas();
    if (const auto q = CalcularCantidadCompra(l.Texto(fila, kArticulo), MedidasDe(fila))) l.PonerTexto(fila, kCantidad, *q);
    Ciclo()->calcula_totales();
}

void frmDocCompras::nombre_obra_linea(int fila, const QString& codigo) {
    // An empty code leaves the name as it was; an unknown one gives none.
    if (codigo.isEmpty() || !rejillaLineas->avanzarCelda) return;
    // NombreObra returns an empty string for a code not on file, which wipes the name of the work
    // that was there before.
    Ciclo()->Lineas().PonerTexto(fila, kNombreObra, NombreObra(codigo));
}

void frmDocCompras::teclas_editor(int tecla) {
    const int columna = rejillaLineas->Columna();
    switch (tecla) {
    case Qt::Key_F4:
        // The article picked is handed to carga_articulo, so it passes through the same rule as a
        // typed code.
        if (columna == kArticulo) BuscarArticulosLinea([this](int fila, const QString& r) { return carga_articulo(fila, r); });
        else if (columna == kDescuento) BuscarDescuento();
        else if (columna == kObra) BuscarObra();
        break;
    case Qt::Key_F12:
        // The open edit is dropped before the focus leaves the grid for box 20, the early payment
        // discount.
        rejillaLineas->Descartar();
        Enfocar(20);
        break;
    default: break;
    }
}

// Opens the discount list for the line's article and the supplier in the header. Closing it
// without a choice leaves the line untouched.
void frmDocCompras::BuscarDescuento() {
    RejillaLineas* r = rejillaLineas;
    const QString referencia = Ciclo()->Lineas().Texto(r->Fila(), kArticulo);
    AperturaModal tabla(QStringLiteral("frmTarifaDescuento"), this);
    if (!tabla) {
        AvisoNoDisponible(QStringLiteral("Tarifas y descuentos"));
        return;
    }
    // The list is of the supplier's class, the one the line's discount was
    // taken with, not of a client's that happens to have the same code.
    tabla->setProperty("Modelo", 2);
    tabla->setProperty("RefArticulo", referencia);
    tabla->setProperty("CodCliente", ALargo(Texto(4)));
    tabla->setProperty("TablaParte", QStringLiteral("Proveedores"));
    tabla.Ejecutar();
    if (!tabla.Elegido()) return;
    // The editor has to be open before it can take the text. The discount goes there and not
    // straight into the cell, so the user can still change it before leaving.
    if (!r->Editando()) r->situa_editor(0);
    r->txtEdit->setText(tabla.Resultado("Resultado2"));
    r->txtEdit->setFocus(Qt::OtherFocusReason);
}

// Works like BuscarDescuento, but searches the works by code and name. Once the user goes on from
// the cell, the column's exit rule fills in the work's name.
void frmDocCompras::BuscarObra() {
    RejillaLineas* r = rejillaLineas;
    AperturaModal buscar(QStringLiteral("frmBuscar"), this);
    if (!buscar) {
        AvisoNoDisponible(QStringLiteral("Buscar"));
        return;
    }
    buscar->setProperty("tabla", QStringLiteral("Obras"));
    buscar->setProperty("Campo1", QStringLiteral("Codigo"));
    buscar->setProperty("Campo2", QStringLiteral("Nombre"));
    buscar->setProperty("Actualiza", false);
    buscar.Ejecutar();
    if (!buscar.Elegido()) return;
    if (!r->Editando()) r->situa_editor(0);
    r->txtEdit->setText(buscar.Resultado("Resultado1"));
    r->txtEdit->setFocus(Qt::OtherFocusReason);
}

// --- header rules --------------------------------------------------------------------

void frmDocCompras::LimpiarProveedor() {
    ElegirEntrada(doccompras::kPortes, 0);
    Ciclo()->PonerCondicionesParte({});
    PonerTexto(20, QStringLiteral("0"));
    PonerTexto(8, QString());
    PonerNombre(8, QString());
}

void frmDocCompras::ReglaProveedor() {
    // Read before any box is written, since the writes below could change it; ParteSinCambio needs
    // the earlier state at the end.
    const bool antes = Ciclo()->modificado();
    ComprobarCodigo(bdCampo[4], etiNombre[4], QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
    LimpiarMensajeEstado();
    const QString codigo = Texto(4), nombre = etiNombre[4]->text();
    // An empty code, the not-found text and an empty name all count as having no supplier.
    if (codigo.isEmpty() || nombre == kNoExiste || nombre.isEmpty()) {
        LimpiarProveedor();
    } else {
        const ProveedorDocumento p = LeerProveedorDocumento(codigo);
        const QString titulo = QStringLiteral("Proveedor ") + codigo + QStringLiteral(". ") + nombre;
        if (!p.aviso.isEmpty()) Mensaje(p.aviso, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        if (!p.avisoRiesgo.isEmpty()) Mensaje(p.avisoRiesgo, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
        ElegirEntrada(doccompras::kPortes, p.portesPagados ? 1 : 0);
        // From here on clase_descuento and regimen_impuestos return these terms. Nothing in this
        // method loads the existing lines again.
        Ciclo()->PonerCondicionesParte({1, p.claseDescuento, p.impuestos});
        PonerTexto(20, p.descuentoPP);
        PonerTexto(8, p.formaPago);
        PonerNombre(8, p.nombreFormaPago);
    }
    // Needed after both branches, because each of them changes the discount in box 20 and the tax
    // terms.
    Ciclo()->calcula_totales();
    ParteSinCambio(antes, QStringLiteral("Proveedor"), 4);
}

void frmDocCompras::bdCampo_LostFocus(int caja) {
    // A stored 0 is no code: nothing to look up, nothing to offer to add.
    if (caja == 8 && ALargo(Texto(caja)) == 0) return;
    // True means the common header rules have dealt with the box, so the cases below must not run
    // as well.
    if (ReglaCabecera(caja)) return;
    switch (caja) {
    case 4: ReglaProveedor(); break;
    case 8:
        ComprobarCodigo(bdCampo[8], etiNombre[8], QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"));
        LimpiarMensajeEstado();
        break;
    default: break;
    }
}
