/*
 * Lets the user import sales documents of one kind, between two numbers, from another company's
 * file. It builds on MarcoEmpresaOrigen and CrearControlesImportacion like the master-table
 * window, and adds two number boxes. btnProcesar_Click checks the input, asks for confirmation and
 * calls ImportarDocumentos on the shared database, which reports back through the
 * AvisosImportacion callbacks; Terminar then resets status text, bar and pointer. The window stays
 * open only if Form_Load succeeds: otherwise cargado_ is false and showEvent closes it.
 */
#include "interchange/frmImportacionDocumentos.h"

#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "interchange/MarcoEmpresaOrigen.h"
#include "interchange/modImportacionDocumentos.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Longest entry the two number boxes accept, taken from NumeroDocumento so that the limit follows
// the document numbers' own digits.
constexpr int kDigitosNumero = tipos::NumeroDocumento::kCifras;

void VolverCarpetaPrograma() {
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

}  // namespace

frmImportacionDocumentos::frmImportacionDocumentos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmImportacionDocumentos"));
    setWindowTitle(QStringLiteral("Importación de Documentos"));

    origen_ = new MarcoEmpresaOrigen(this);
    bdCampo[0] = origen_->bdCampo;
    btnAbrir[0] = origen_->btnAbrir;
    etiNombre = origen_->etiNombre;
    // Box 0 is the frame's path box; 1 and 2 hold the first and last document number. Typing and
    // pasting are restricted separately, as text can enter a box either way.
    for (std::size_t i = 1; i < 3; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("bdCampo_%1").arg(i));
        FiltroEntero(c);
        LimitarLongitud(c, kDigitosNumero);
        RechazarPegadoNoValido(c);
        SeleccionarAlEntrar(c);
        bdCampo[i] = c;
    }
    for (QLineEdit* c : bdCampo) LimpiarEstadoAlPasar(c);
    const ControlesImportacion controles = CrearControlesImportacion(this);

    // --- layout
    auto* documentos = new QGroupBox(QStringLiteral("Documentos a importar "), this);
    {
        auto* l = new QGridLayout(documentos);
        l->addWidget(comFichero, 0, 0, 1, 2);
        l->addWidget(new QLabel(QString::fromUtf8("Desde Número:"), documentos), 1, 0);
        l->addWidget(bdCampo[1], 1, 1);
        l->addWidget(new QLabel(QString::fromUtf8("Hasta Número:"), documentos), 2, 0);
        l->addWidget(bdCampo[2], 2, 1);
    }
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    {
        auto* l = new QVBoxLayout(opciones);
        l->addWidget(new QLabel(QStringLiteral("Sobreescribir si el número del documento de origen coincide:"), opciones));
        l->addWidget(comSobreescribir);
        l->addWidget(chkResumen);
    }
    auto* medio = new QHBoxLayout;
    medio->addWidget(documentos);
    medio->addWidget(opciones);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(origen_);
    lay->addLayout(medio);
    lay->addLayout(controles.filaBotones);
    QWidget* orden[] = {bdCampo[0], comFichero, bdCampo[1], bdCampo[2], comSobreescribir, chkResumen, btnProcesar, btnCerrar, btnAbrir[0]};
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // --- events
    for (QLineEdit* c : bdCampo)
        AlSalirDelCampo(c, [this] {
            // Runs on leaving any of the three boxes, so the source company is also looked up
            // again after a number is entered, as long as there is a path.
            if (!bdCampo[0]->text().isEmpty()) actualiza_emp_origen();
            VolverCarpetaPrograma();
        });
    connect(btnAbrir[0], &QPushButton::clicked, this, [this] { Proteger([this] { btnAbrir_Click(); }); });
    // Not wrapped in Proteger like the browse button: btnProcesar_Click catches the import's
    // exceptions itself, because it has to call Terminar after reporting them.
    connect(btnProcesar, &QPushButton::clicked, this, [this] { btnProcesar_Click(); });
    connect(btnCerrar, &QPushButton::clicked, this, [this] { Cerrar(); });
    // Every key goes by the window first: Enter and Esc move between controls.
    VistaPreviaTeclado(this, [](QKeyEvent* k) { return IntroEscape(k); });

    if (!Proteger([this] { Form_Load(); })) cargado_ = false;
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void frmImportacionDocumentos::Registrar() {
    // The name must match the one frmImportacionDatos passes to CrearVentana for its shortcut, or
    // that window would show its not-available notice instead.
    RegistrarVentana(QStringLiteral("frmImportacionDocumentos"), [](QWidget*) -> QWidget* { return new frmImportacionDocumentos; });
}

// Both lists are cleared first, so a repeated call would not double the entries. The overwrite
// list holds just No and is disabled, and btnProcesar_Click does not read it.
void frmImportacionDocumentos::inicializa_listas() {
    comFichero->clear();
    comFichero->addItems(TiposImportacionDocumentos());
    comFichero->setCurrentIndex(0);
    comSobreescribir->clear();
    comSobreescribir->addItem(QStringLiteral("No"));
    comSobreescribir->setCurrentIndex(0);
    comSobreescribir->setEnabled(false);
}

void frmImportacionDocumentos::Form_Load() {
    inicializa_listas();
    // Set ahead of the database opening; if that fails, the constructor turns it back to false.
    cargado_ = true;
    BaseDatosCompartida();  // the company's database, opened when none is
}

void frmImportacionDocumentos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cargado_) VolverCarpetaPrograma();
    else QTimer::singleShot(0, this, [this] { Cerrar(); });
}

void frmImportacionDocumentos::Cerrar() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmImportacionDocumentos::actualiza_emp_origen() { origen_->actualiza_emp_origen(); }

void frmImportacionDocumentos::btnAbrir_Click() { origen_->btnAbrir_Click(); }

// Also called when the confirmation is refused, before the bar or status text have appeared: each
// step just sets the resting state, whatever came before.
void frmImportacionDocumentos::Terminar() {
    LimpiarMensajeEstado();
    pbTraspaso->setVisible(false);
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void frmImportacionDocumentos::btnProcesar_Click() {
    const QString titulo = windowTitle();
    const QString tipo = comFichero->currentText();
    const auto informar = [&](const QString& texto) { Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Informacion, titulo); };
    if (bdCampo[0]->text().isEmpty()) {
        informar(QStringLiteral("Debe elegir alguna empresa de origen para importar."));
        return;
    }
    if (bdCampo[1]->text().isEmpty() || bdCampo[2]->text().isEmpty()) {
        informar(QStringLiteral("Debe de delimitar los números de ") + tipo + QStringLiteral(" a importar."));
        return;
    }
    // Compared as numbers because as text 9 would come after 10. Equal ends pass, so 25 to 25 asks
    // for a single number, while 25 to 24 is refused.
    const std::int32_t desde = ALargo(bdCampo[1]->text());
    const std::int32_t hasta = ALargo(bdCampo[2]->text());
    if (desde > hasta) {
        informar(QStringLiteral("El número final no puede ser inferior al número inicial de ") + tipo);
        return;
    }
    if (Mensaje(QStringLiteral("¿Confirma el inicio del proceso?"), ui::Botones::SiNo, ui::Icono::Pregunta, titulo) != ui::Respuesta::Si) {
        Terminar();
        return;
    }
    ui::Actual().EstablecerPuntero(ui::Puntero::Espera);
    // Inside the transaction only the bar and the status panel are
    // repainted: no event is processed and no message shown until it ends.
    AvisosImportacion avisos;
    // The bar and status text appear only once the import calls this. Capturing tipo by reference
    // is valid because ImportarDocumentos returns before this method ends.
    avisos.alEmpezar = [&] {
        pbTraspaso->setValue(0);
        pbTraspaso->setVisible(true);
        EscribirMensajeEstado(QStringLiteral("Importando ") + tipo + QStringLiteral(" ... "));
        pbTraspaso->repaint();
    };
    avisos.progreso = [this](int p) {
        pbTraspaso->setValue(p);
        pbTraspaso->repaint();
    };
    long importados = 0;
    try {
        importados = ImportarDocumentos(BaseDatosCompartida(), bdCampo[0]->text(), tipo, desde, hasta, avisos);
    } catch (const std::exception& e) {
        // Reported once the run's transaction is rolled back and the source let go.
        if (const auto* s = dynamic_cast<const ErrorSistema*>(&e)) MostrarError(*s);
        else MostrarError(e);
        Terminar();
        return;
    }
    // Put back before the message so the user does not answer it under the wait pointer. The bar
    // and status text stay up behind the message until Terminar removes them.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    informar(MensajeFinImportacion(tipo, importados, chkResumen->isChecked()));
    Terminar();
}
