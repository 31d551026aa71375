/*
 * Runs general invoicing as a chain of button clicks, with no loop over clients. btnIniciar_Click
 * settles the date and the size of the progress bar, then Proponer loads the first client and
 * returns to the event loop. The Facturar and No Facturar handlers each finish the client on
 * screen and call Proponer with the next one from SiguienteCliente, until it gets none and closes
 * the run. The place in the run is kept only in the client box, so each handler reads the code
 * from there before moving on.
 */
#include "documents/note_invoicing/frmFacturarTodo.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Index of the box that holds the client's code: CargarCliente writes it and the click handlers
// read it back.
constexpr int kCliente = 4;

// The closing message's line on the notes another user billed during the run.
QString TextoOmitidos(int omitidos) {
    // Each text brings its own leading line break and zero gives an empty string, so the caller
    // can append the result as it is.
    if (omitidos == 0) return {};
    if (omitidos == 1) return QStringLiteral("\n1 albarán ya estaba facturado por otro usuario y se ha omitido.");
    return QStringLiteral("\n%1 albaranes ya estaban facturados por otro usuario y se han omitido.").arg(omitidos);
}
}  // namespace

frmFacturarTodo::frmFacturarTodo(QWidget* padre)
    : frmFacturarAlbaranes(padre, QStringLiteral("frmFacturarTodo"), QStringLiteral("Facturación General")) {
    QVBoxLayout* columna = Columna();
    auto* run = new QHBoxLayout;
    auto boton = [&](QPushButton*& b, const char* nombreBoton, const char* texto, void (frmFacturarTodo::*accion)()) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombreBoton));
        connect(b, &QPushButton::clicked, this, [this, accion] { Proteger([&] { (this->*accion)(); }); });
        run->addWidget(b);
    };
    boton(btnIniciar, "btnIniciar", "Iniciar Proceso", &frmFacturarTodo::btnIniciar_Click);
    boton(btnFacturar, "btnFacturar", "Facturar este cliente y continuar", &frmFacturarTodo::btnFacturar_Click);
    boton(btnNoFacturar, "btnNoFacturar", "No Facturar este cliente y continuar", &frmFacturarTodo::btnNoFacturar_Click);
    boton(btnCancelar, "btnCancelar", "Cancelar Proceso", &frmFacturarTodo::btnCancelar_Click);
    columna->addLayout(run);
    pbProceso = new QProgressBar(this);
    pbProceso->setObjectName(QStringLiteral("pbProceso"));
    // A range of 0 to 0 would turn the bar into a busy indicator, so the idle bar gets a maximum
    // of 1.
    pbProceso->setRange(0, 1);
    pbProceso->setValue(0);
    columna->addWidget(pbProceso);
    btnFacturar->setEnabled(false);
    btnNoFacturar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

void frmFacturarTodo::Registrar() {
    RegistrarVentana(QStringLiteral("frmFacturarTodo"), [](QWidget* padre) -> QWidget* { return new frmFacturarTodo(padre); });
}

// --- the run -------------------------------------------------------------------------

void frmFacturarTodo::CargarCliente(std::int32_t cliente) {
    btnIniciar->setEnabled(false);
    btnFacturar->setEnabled(true);
    btnNoFacturar->setEnabled(true);
    btnCancelar->setEnabled(true);
    nueva_factura();
    QCoreApplication::processEvents();
    PonerTexto(kCliente, QString::number(cliente));
    // Setting the text from code moves no focus, so the rule for leaving the box is called by
    // hand.
    bdCampo_LostFocus(kCliente);
}

// The maximum is counted at the start, but clients may gain notes during the run; the cap keeps
// the bar full instead of going past its end.
void frmFacturarTodo::Avanzar() { pbProceso->setValue(std::min(pbProceso->value() + 1, pbProceso->maximum())); }

// Say clients 3, 7 and 9 have pending notes and 7 is not on file: after 3 the user is told about
// 7, the bar moves one step, and 9 is returned. The step is needed because the bar's maximum
// counts 7 too.
std::optional<std::int32_t> frmFacturarTodo::SiguienteCliente(std::optional<std::int32_t> despuesDe) {
    std::optional<std::int32_t> cliente = ClientePendiente(despuesDe);
    while (cliente && !ExisteRegistro(QStringLiteral("Clientes"), db::Valor::Largo(*cliente))) {
        Informar(QStringLiteral("El cliente %1 no existe: sus albaranes pendientes no se pueden facturar.").arg(*cliente));
        Avanzar();
        cliente = ClientePendiente(*cliente);
    }
    return cliente;
}

// No client means the run is over. The click handlers put the buttons in their idle state before
// calling this, and CargarCliente turns them back when there is another client.
void frmFacturarTodo::Proponer(std::optional<std::int32_t> cliente) {
    if (!cliente) {
        cancelar_factura();
        pbProceso->setValue(pbProceso->maximum());
        QString cierre = QStringLiteral("Proceso terminado.") + TextoOmitidos(omitidosProceso_);
        if (!eliminadosProceso_.empty()) cierre += QLatin1Char('\n') + TextoAlbaranesEliminados(eliminadosProceso_, tipos::Lado::Ventas, true);
        Informar(cierre);
        // Cleared after the closing text has been built from them.
        omitidosProceso_ = 0;
        eliminadosProceso_.clear();
        return;
    }
    CargarCliente(*cliente);
}

void frmFacturarTodo::btnIniciar_Click() {
    btnCancelar->setEnabled(false);
    btnFacturar->setEnabled(false);
    btnNoFacturar->setEnabled(false);
    const std::optional<std::int32_t> primero = ClientePendiente();
    if (!primero) {
        Informar(QStringLiteral("No hay ningún albarán pendiente de facturar."));
        return;
    }
    // One question for the whole run: its invoices are dated today in the series on screen.
    fechaProceso_.reset();
    const QString serie = SerieNueva();
    const QDate hoy = QDate::currentDate();
    // Declining the date leaves here, before the bar and the tallies of the previous run are
    // touched.
    if (!PreguntarFecha(NumeroFactura(serie, SiguienteNumero(Cabecera(), 0, ALargo(serie))), hoy, fechaProceso_)) return;
    const db::Valor clientes =
        BaseDatosCompartida().Scalar("SELECT COUNT(DISTINCT \"Cliente\") FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0");
    // At least 1, again to avoid the busy indicator if the notes were billed while the question
    // was open.
    pbProceso->setRange(0, static_cast<int>(std::max<std::int64_t>(1, clientes.Entero())));
    pbProceso->setValue(0);
    // A cancelled run leaves its tallies behind, so a new one has to start by clearing them.
    omitidosProceso_ = 0;
    eliminadosProceso_.clear();
    Proponer(SiguienteCliente(std::nullopt));
}

void frmFacturarTodo::btnFacturar_Click() {
    // Kept in a local because it is needed at the end, after crear_factura and cancelar_factura
    // have run.
    const std::int32_t cliente = ALargo(Texto(kCliente));
    // The number proposed, and the notes, may be taken by another user
    // meanwhile: the run takes the next free number and bills the notes left.
    numeroOcupado_ = NumeroOcupado::Siguiente;
    albaranFacturado_ = AlbaranFacturado::Omitir;
    bool creada = false;
    {
        // The guard puts both modes back when the block ends, even if crear_factura throws, so the
        // lenient handling covers this one call.
        const auto restaurar = qScopeGuard([this] {
            numeroOcupado_ = NumeroOcupado::Avisar;
            albaranFacturado_ = AlbaranFacturado::Rechazar;
        });
        creada = crear_factura();
    }
    // The results of crear_factura are gathered before cancelar_factura runs and the next client
    // is loaded.
    omitidosProceso_ += omitidos_;
    eliminadosProceso_.insert(eliminadosProceso_.end(), eliminados_.begin(), eliminados_.end());
    // Billed by this run or, all of its notes, by another user (or deleted).
    const bool atendido = creada || omitidos_ > 0 || !eliminados_.empty();
    QCoreApplication::processEvents();
    cancelar_factura();
    btnIniciar->setEnabled(true);
    btnFacturar->setEnabled(false);
    btnNoFacturar->setEnabled(false);
    btnCancelar->setEnabled(false);
    if (atendido) Avanzar();
    // After an invoice the run goes on after its client; after a failed one it
    // offers the same client again.
    Proponer(SiguienteCliente(atendido ? cliente : cliente - 1));
}

// Skipping makes no invoice but still counts as a client handled on the bar.
void frmFacturarTodo::btnNoFacturar_Click() {
    const std::int32_t cliente = ALargo(Texto(kCliente));
    btnIniciar->setEnabled(true);
    btnFacturar->setEnabled(false);
    btnNoFacturar->setEnabled(false);
    btnCancelar->setEnabled(false);
    Avanzar();
    Proponer(SiguienteCliente(cliente));
}

// Ends the run without proposing another client or showing the closing message. The bar and the
// tallies stay as they are until the next start.
void frmFacturarTodo::btnCancelar_Click() {
    cancelar_factura();
    btnIniciar->setEnabled(true);
    btnCancelar->setEnabled(false);
    btnFacturar->setEnabled(false);
    btnNoFacturar->setEnabled(false);
}
