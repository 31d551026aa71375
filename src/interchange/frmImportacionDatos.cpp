/*
 * Lets the user copy one master table from another company's file into the open company. The
 * constructor borrows the source box, browse button and labels from MarcoEmpresaOrigen, gets the
 * remaining controls from CrearControlesImportacion, wires the events and then runs Form_Load. The
 * start button checks the path, asks for confirmation and hands ImportarTablaEmpresa the table
 * name, the overwrite rule and callbacks for questions and progress. While cargado_ is false,
 * showing the window closes it again, and closing it leaves the shared database alone.
 */
#include "interchange/frmImportacionDatos.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modImportarEmpresa.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "interchange/MarcoEmpresaOrigen.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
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

// These names are both the list's entries and the table argument of ImportarTablaEmpresa, and
// PreguntaInicio compares with "Articulos", so rewording one changes what is requested, not just
// what is shown.
const char* const kTablas[] = {"Articulos",          "Clientes", "Proveedores", "Representantes",   "Familias",
                               "Ofertas",            "Formas de Pago", "Tipos de Impuestos", "Zonas", "Tabla Descuentos",
                               "Obras",              "Empleados", "Tipos de Trabajos", "Cajas",
                               "Formatos Impresion Documentos"};

// The confirmation: an article written over one of this company takes the
// source's stock and purchase prices too, which a user would not expect.
QString PreguntaInicio(const QString& tabla, ReglaSobreescribir regla) {
    const QString confirmar = QStringLiteral("¿Confirma el inicio del proceso?");
    // Any other table, or Articulos with rule No, gets the bare question; Si and Preguntar each
    // put their own warning before it.
    if (tabla != QLatin1String("Articulos") || regla == ReglaSobreescribir::No) return confirmar;
    return (regla == ReglaSobreescribir::Si
                ? QStringLiteral("Los artículos cuyo código ya existe en esta empresa se sobreescribirán con los de la empresa de "
                                 "origen, también su stock y sus precios de compra.\n")
                : QStringLiteral("Los artículos que decida sobreescribir tomarán también el stock y los precios de compra de la "
                                 "empresa de origen.\n")) +
           confirmar;
}

}  // namespace

frmImportacionDatos::frmImportacionDatos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmImportacionDatos"));
    setWindowTitle(QStringLiteral("Importación de Datos de otras Empresas"));

    // bdCampo, btnAbrir and etiNombre copy the frame's pointers, so both classes work on the same
    // widgets.
    origen_ = new MarcoEmpresaOrigen(this);
    bdCampo[0] = origen_->bdCampo;
    btnAbrir[0] = origen_->btnAbrir;
    etiNombre = origen_->etiNombre;
    // Must come before the layout: comFichero, comSobreescribir, chkResumen and the buttons are
    // null until this call fills them in.
    const ControlesImportacion controles = CrearControlesImportacion(this);

    // --- layout
    auto* datos = new QGroupBox(QStringLiteral("Datos a importar"), this);
    (new QHBoxLayout(datos))->addWidget(comFichero);
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    {
        auto* l = new QVBoxLayout(opciones);
        l->addWidget(new QLabel(QStringLiteral("Sobreescribir si el código del fichero de origen coincide:"), opciones));
        l->addWidget(comSobreescribir);
        l->addWidget(chkResumen);
    }
    auto* medio = new QHBoxLayout;
    medio->addWidget(datos);
    medio->addWidget(opciones);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(origen_);
    lay->addLayout(medio);
    lay->addLayout(controles.filaBotones);
    QWidget* orden[] = {bdCampo[0], comFichero, comSobreescribir, chkResumen, btnProcesar, btnCerrar, btnAbrir[0]};
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // --- events
    AlSalirDelCampo(bdCampo[0], [this] {
        if (!bdCampo[0]->text().isEmpty()) actualiza_emp_origen();
        QDir::setCurrent(gRutaPrograma);
    });
    connect(btnAbrir[0], &QPushButton::clicked, this, [this] { Proteger([this] { btnAbrir_Click(); }); });
    connect(btnProcesar, &QPushButton::clicked, this, [this] { Proteger([this] { btnProcesar_Click(); }); });
    connect(btnCerrar, &QPushButton::clicked, this, [this] { Cerrar(); });
    VistaPreviaTeclado(
        this,
        [this](QKeyEvent* k) {
            if (EsAtajoDe(k, "importar documentos")) {
                // The wait pointer is set before creation because the new window's constructor
                // puts the normal one back as it ends; only the branch without a window has to do
                // so here.
                ui::Actual().EstablecerPuntero(ui::Puntero::Espera);
                if (QWidget* w = CrearVentana(QStringLiteral("frmImportacionDocumentos"))) MostrarVentanaHija(w);
                else {
                    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
                    AvisoNoDisponible(QStringLiteral("frmImportacionDocumentos"));
                }
                return true;
            }
            return IntroEscape(k);
        },
        [](const QKeyEvent* k) { return k->key() == Qt::Key_F10; });

    // Form_Load raises cargado_ before it opens the database, so a failure has to lower it again
    // here for showEvent to close the window.
    if (!Proteger([this] { Form_Load(); })) cargado_ = false;
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void frmImportacionDatos::Registrar() {
    // The parent offered is ignored and the window starts without one; Cerrar looks for its MDI
    // frame later, through parentWidget.
    RegistrarVentana(QStringLiteral("frmImportacionDatos"), [](QWidget*) -> QWidget* { return new frmImportacionDatos; });
}

void frmImportacionDatos::Form_Load() {
    for (const char* t : kTablas) comFichero->addItem(QString::fromLatin1(t));
    comFichero->setCurrentIndex(0);
    // btnProcesar_Click casts the position in this list (0 Si, 1 No, 2 Preguntar) to
    // ReglaSobreescribir, so entries and enumerators must keep the same order.
    comSobreescribir->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
    comSobreescribir->setCurrentIndex(0);
    cargado_ = true;
    BaseDatosCompartida();  // the company's database, opened when none is
}

void frmImportacionDatos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cargado_) QDir::setCurrent(gRutaPrograma);
    else QTimer::singleShot(0, this, [this] { Cerrar(); });
}

void frmImportacionDatos::closeEvent(QCloseEvent* e) {
    // The shared database is let go for the next user to open afresh, unless
    // some record set still reads through it; the window closes in any case.
    if (cargado_) Proteger([] { CerrarBaseDatosCompartidaLibre(); });
    e->accept();
}

void frmImportacionDatos::Cerrar() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmImportacionDatos::actualiza_emp_origen() { origen_->actualiza_emp_origen(); }

void frmImportacionDatos::btnAbrir_Click() { origen_->btnAbrir_Click(); }

// Everything the copy needs is gathered in opciones first. The copy ends before this method does,
// so the callbacks and the address of the local counter stay valid while it runs.
void frmImportacionDatos::btnProcesar_Click() {
    const QString titulo = windowTitle();
    if (bdCampo[0]->text().isEmpty()) {
        Mensaje(QStringLiteral("Debe elegir alguna empresa de origen para importar."), ui::Botones::Aceptar,
                ui::Icono::Informacion, titulo);
        return;
    }
    const QString tabla = comFichero->currentText();
    OpcionesImportacion opciones;
    opciones.regla = static_cast<ReglaSobreescribir>(comSobreescribir->currentIndex());
    if (Mensaje(PreguntaInicio(tabla, opciones.regla), ui::Botones::SiNo, ui::Icono::Pregunta, titulo) != ui::Respuesta::Si) return;
    opciones.preguntar = [titulo](const db::Valor& codigo) {
        return Mensaje(QStringLiteral("El registro con código ") + FormatearValor(codigo) +
                           QStringLiteral(" ya existe.\n¿Lo desea sobreescribir?"),
                       ui::Botones::SiNo, ui::Icono::Pregunta, titulo) == ui::Respuesta::Si;
    };
    // Only the bar is repainted: no event is processed while the copy's transaction is open.
    opciones.progreso = [this](int p) {
        pbTraspaso->setValue(p);
        pbTraspaso->repaint();
    };
    pbTraspaso->setValue(0);
    pbTraspaso->setVisible(true);
    // Hides the bar on every way out, an exception included. After a finished copy the bar stays
    // visible until the closing message is answered, because the guard is destroyed at the end of
    // the method.
    struct Ocultar {
        QProgressBar* barra;
        ~Ocultar() { barra->setVisible(false); }
    } ocultar{pbTraspaso};
    long sinCodigo = 0;
    opciones.sinCodigo = &sinCodigo;
    const std::optional<long> cuenta = ImportarTablaEmpresa(bdCampo[0]->text(), gRutaEmpresa, tabla, opciones);
    // An empty result ends the run without a closing message; a count of 0 is still a result and
    // is reported.
    if (!cuenta) return;
    Mensaje(MensajeFinImportacion(tabla, *cuenta, chkResumen->isChecked(), sinCodigo), ui::Botones::Aceptar,
            ui::Icono::Informacion, titulo);
}
