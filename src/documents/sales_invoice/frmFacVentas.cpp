/*
 * Adds to the sales document window what invoices and notes need: a retention percentage with its
 * amount, and a fourth tab with the scheduled receipts. The constructor builds the controls and
 * hands the tab to recibos_, which does the work on receipts; CrearDatos supplies the hooks
 * through which the document cycle calls back on showing, saving and deleting. The save hooks
 * share state: comprobarGuardar fills albaranes_ and puts the receipts question, and
 * escriturasExtra acts on both, so the check has to come before the writes.
 */
#include "documents/sales_invoice/frmFacVentas.h"

#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/ListaRecibos.h"
#include "gui/RegistroVentanas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modAperturas.h"
#include "platform/ui/Interfaz.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

bool EsFactura(const QString& tipo) { return tipo == tipos::Nombre(tipos::Documento::FacturasVenta); }

}  // namespace

// --- the window ----------------------------------------------------------------------

frmFacVentas::frmFacVentas(QWidget* padre) : frmDocVentas(padre, false) {
    setObjectName(QStringLiteral("frmFacVentas"));
    QGridLayout* c = Cabecera();
    c->addWidget(CrearEtiqueta(29, QStringLiteral("% Retención")), 4, 0);
    c->addWidget(CrearDecimal(facventas::kRetencion, 6), 4, 1);
    c->addWidget(CrearEtiqueta(facventas::kRetencion, QStringLiteral("Importe Ret.")), 4, 2);
    c->addWidget(CrearImporte(13), 4, 3);
    ReglasAlSalir({13, facventas::kRetencion});
    QuitarTotalPartida();
    // The schedule follows the date, the client and the payment method.
    for (int caja : {1, 4, 8})
        connect(bdCampo.at(caja), &QLineEdit::editingFinished, this, [this] {
            // Ciclo() is tested first because it can be null. Leaving one of these boxes on a
            // stored document with no changes must not replace the receipts listed with a newly
            // calculated schedule.
            if (Ciclo() && (Ciclo()->enAlta() || Ciclo()->modificado())) Proteger([&] { calcula_recibos(); });
        });

    QGridLayout* rec = Pestana(3);
    rec->addWidget(new QLabel(QStringLiteral("Suma Recibos:"), this), 0, 2);
    QLabel* suma = CrearImporte(9);
    rec->addWidget(suma, 0, 3);
    rec->addWidget(new QLabel(QStringLiteral("Pendiente Cobro:"), this), 1, 2);
    QLabel* pendiente = CrearImporte(10);
    rec->addWidget(pendiente, 1, 3);
    // The two labels are created first because recibos_ takes them here. Key handling, totals and
    // the save hooks use recibos_ without a null test, so none of them may run before this line.
    // The public pointers set next are the tab's own widgets.
    recibos_ = std::make_unique<PestanaVencimientos>(*this, rec, PestanaVencimientos::Cajas{4, 3},
                                                     QStringLiteral("Muestra el recibo seleccionado (F6)"),
                                                     QStringLiteral("Imprime el recibo seleccionado (F8)"), suma, pendiente);
    lvRecibos = recibos_->lista;
    btnRecibo = recibos_->btnMostrar;
    btnImprimirRecibo = recibos_->btnImprimir;
    for (QWidget* w : std::initializer_list<QWidget*>{lvRecibos, btnRecibo, btnImprimirRecibo}) Habilitable(w);
}

void frmFacVentas::bdCampo_LostFocus(int caja) {
    switch (caja) {
    case 13:
        // Boxes 13 and 15 are the postal code and the province of DatosDocVentas. The option is
        // read at each exit from the box, so a change to it applies at once; a value other than
        // \"Si\" leaves the province as typed.
        if (LeerOpcion(QStringLiteral("ComprobarProvincia")) == QLatin1String("Si")) ProvinciaDeCodigoPostal(bdCampo[13], bdCampo[15]);
        break;
    case facventas::kRetencion:
        // An empty percentage stays empty instead of being formatted as a number. The totals are
        // recalculated in both cases, since clearing the box also changes the retention.
        if (!Texto(caja).isEmpty()) PonerTexto(caja, CifraAlSalir(Texto(caja), 4));
        Ciclo()->calcula_totales();
        break;
    default: frmDocVentas::bdCampo_LostFocus(caja); break;
    }
}

void frmFacVentas::Registrar() {
    RegistrarVentana(QStringLiteral("frmFacVentas"), [](QWidget* padre) -> QWidget* { return new frmFacVentas(padre); });
}

DatosDocumento frmFacVentas::CrearDatos() const {
    DatosDocumento d = DatosFacVentas(NombreDocumento);
    // The method is const but its hooks change the window later, hence the cast. They hold a bare
    // pointer to the window, so the settings must not be used after it is gone.
    auto* yo = const_cast<frmFacVentas*>(this);
    // Read once and captured by value: the hook keeps the text the label has now, even if the
    // label changes afterwards.
    const QString separador = Etiqueta(cajas::kSerie);
    d.filasAlMostrar = [separador](CicloDocumento&, std::int32_t, std::vector<LineasDocumento::Fila>& filas) {
        ExpandirAlbaranes(filas, separador);
    };
    d.alMostrar = [yo](CicloDocumento&, std::int32_t numero) { yo->recibos_->Leer(numero); };
    d.comprobarGuardar = [yo](CicloDocumento& c) {
        // The schedule a new document stores is the one of the boxes as they stand now.
        if (c.enAlta()) yo->calcula_recibos();
        if (!PermitirGuardarConAlbaranes(c, yo->Titulo())) return false;
        // The notes this save turns from references into the invoice's own lines.
        yo->albaranes_.clear();
        // A new document has no stored references to read, so albaranes_ stays empty, and its
        // receipts are written without a question.
        if (c.enAlta()) return true;
        const auto numero = static_cast<std::int32_t>(c.tablaCabecera().Field(QStringLiteral("Numero")).Entero());
        // Read before the save rewrites the lines, because afterwards the references are no longer
        // there to find. For a sales note the list stays empty.
        if (EsFactura(c.Datos().tipo)) yo->albaranes_ = AlbaranesDe(c.Datos().tipo, numero);
        // The answer does not stop the save, as the hook returns true whatever it is. It stays in
        // recibos_ until Sustituir acts on it in escriturasExtra.
        yo->recibos_->PreguntarSustituir(numero, c.textos()[1]);
        return true;
    };
    d.escriturasExtra = [yo](CicloDocumento& c, std::int32_t numero) {
        // A new document gets its receipts; a later save replaces only the pending ones, when asked.
        if (c.enAlta()) {
            yo->recibos_->Escribir(numero);
            return;
        }
        // Uses the list read in comprobarGuardar, before the lines were rewritten; notes skip this
        // step.
        if (EsFactura(c.Datos().tipo)) TraspasarStockAlbaranes(c, numero, yo->albaranes_);
        yo->recibos_->Sustituir(numero);
    };
    d.trasGuardar = [yo](CicloDocumento&) { yo->recibos_->AvisarApartados(); };
    // The first function asks and can call the delete off by returning false; the second carries
    // out the receipts' part later, in the delete itself.
    EliminacionFacVentas(
        d,
        [yo](CicloDocumento& c, std::int32_t numero) {
            const QString pregunta = EsFactura(c.Datos().tipo) ? QStringLiteral("¿Desea eliminar también los recibos de la factura?")
                                                               : QStringLiteral("¿Desea eliminar también los cobros de la nota?");
            return yo->recibos_->PreguntarEliminar(pregunta, numero);
        },
        [yo](CicloDocumento&, std::int32_t numero) { yo->recibos_->Eliminar(numero); });
    return d;
}

void frmFacVentas::inicializa_textos() {
    frmDocVentas::inicializa_textos();
    // A kind that TipoDe does not know keeps the tab's present caption. Tabs count from zero, so
    // index 3 is the one labelled 4, and the ampersand makes that digit its shortcut.
    if (tipos::TipoDe(NombreDocumento))
        tabFichero->setTabText(3, EsFactura(NombreDocumento) ? QStringLiteral("&4. Recibos") : QStringLiteral("&4. Cobros"));
}

int frmFacVentas::PrimerCampoPestana(int pestana) const {
    // The third tab's own first box is the expiry date.
    return pestana == 2 ? 9 : frmDocVentas::PrimerCampoPestana(pestana);
}

QWidget* frmFacVentas::PrimerControlPestana(int pestana) const { return pestana == 3 ? lvRecibos : nullptr; }

// The receipts tab sees the key first; the base window gets it only when Tecla returns false.
bool frmFacVentas::TeclaPropia(int tecla, Qt::KeyboardModifiers m) {
    return recibos_->Tecla(tecla, m) || frmDocVentas::TeclaPropia(tecla, m);
}

void frmFacVentas::calcula_recibos() { recibos_->Calcular(); }

void frmFacVentas::suma_recibos() { recibos_->Sumar(); }

// The base class puts the figures on screen before the receipts are told, and recibos_ learns only
// whether there were figures: null arrives as false.
void frmFacVentas::MostrarTotales(const FigurasPantalla* figuras) {
    frmDocVentas::MostrarTotales(figuras);
    recibos_->TotalesMostrados(figuras != nullptr);
}

void frmFacVentas::btnSMS_Click() { AbrirEnvioSMS(Texto(17), false); }
