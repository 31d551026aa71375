#include "company/frmSeleccionEmpresa.h"
#include "gui/modArranque.h"

#include "core/Opciones.h"
#include "company/modEmpresas.h"
#include "core/modInicio.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/VentanaPrincipal.h"
#include "gui/modRutinasVentanas.h"
#include "gui/modTextosCompletos.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSeleccionEmpresa::frmSeleccionEmpresa(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmSeleccionEmpresa"));
    setWindowTitle(QStringLiteral("Selección de Empresa"));
    lvEmpresas = Control<QTreeWidget>(QStringLiteral("lvEmpresas"));
    FilasCompletas(lvEmpresas);
    lvEmpresas->setRootIsDecorated(false);
    lvEmpresas->setAllColumnsShowFocus(true);
    lvEmpresas->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Seleccionar"));
    btnAceptar->setDefault(true);
    btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    btnCrear = Boton(QStringLiteral("btnCrear"), QStringLiteral("Crear &Nueva Empresa"));
    btnCrear->hide();
    btnRestaurar = Boton(QStringLiteral("btnRestaurar"), QStringLiteral("&Restaurar Copia de Seguridad"));
    btnRestaurar->hide();
    etiSinEmpresas = new QLabel(
        QStringLiteral("No hay ninguna empresa en esta carpeta. Pulse «Crear Nueva Empresa» para crear la primera."), this);
    etiSinEmpresas->setObjectName(QStringLiteral("etiSinEmpresas"));
    etiSinEmpresas->setWordWrap(true);
    etiSinEmpresas->hide();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lvEmpresas, 1);
    lay->addWidget(etiSinEmpresas);
    lay->addLayout(FilaBotones({btnCrear, btnRestaurar, btnAceptar, btnCancelar}, false));
    resize(480, 280);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAceptar_Click(); }); });
    connect(lvEmpresas, &QTreeWidget::itemDoubleClicked, this, [this] { Proteger([this] { btnAceptar_Click(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCrear, &QPushButton::clicked, this, [this] { Proteger([this] { CrearEmpresa(); }); });
    connect(btnRestaurar, &QPushButton::clicked, this, [this] { Proteger([this] { RestaurarEnCarpetaVacia(); }); });
    setMouseTracking(true);
    for (QWidget* w : {static_cast<QWidget*>(btnAceptar), static_cast<QWidget*>(btnCancelar), static_cast<QWidget*>(btnCrear),
                       static_cast<QWidget*>(btnRestaurar)})
        w->installEventFilter(this);
    installEventFilter(this);
    lvEmpresas->installEventFilter(this);
}

void frmSeleccionEmpresa::Registrar() {
    RegistrarCompartida(QStringLiteral("frmSeleccionEmpresa"));
    RegistrarVentana(QStringLiteral("frmSeleccionEmpresa.Eliminar"), [](QWidget* padre) -> QWidget* {
        auto* w = new frmSeleccionEmpresa(padre);
        w->Modelo = 1;
        return w;
    });
}

QString frmSeleccionEmpresa::PistaAceptar() const {
    return Modelo == 1 ? QStringLiteral("Elimina la empresa resaltada de la lista.")
                       : QStringLiteral("Seleciona los datos de la empresa resaltada de la lista.");
}

QString frmSeleccionEmpresa::PistaCancelar() const {
    return Modelo == 1 ? QStringLiteral("Abandona esta ventana.")
                       : QStringLiteral("Finaliza este cuadro de diálogo sin seleccionar ninguna empresa.");
}

void frmSeleccionEmpresa::Form_Load() {
    // Every statement of the load runs with its failures skipped.
    Omitir([this] {
        if (Modelo == 1) {
            setWindowTitle(QStringLiteral("Eliminar Empresa"));
            btnAceptar->setText(QStringLiteral("&Eliminar"));
            btnCancelar->setText(QStringLiteral("&Salir"));
        }
    });
    lvEmpresas->clear();
    lvEmpresas->setColumnCount(4);
    lvEmpresas->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Año"), QStringLiteral("Fichero")});
    const int anchos[] = {700, 3400, 540, 800};  // twips
    for (int i = 0; i < 4; ++i) lvEmpresas->setColumnWidth(i, anchos[i] / 12);  // twips, with room for today's fonts
    gIndiceEmpresa = 0;
    for (QString f = SiguienteEmpresa(); !f.isEmpty(); f = SiguienteEmpresa()) {
        auto* fila = new QTreeWidgetItem(lvEmpresas);
        const DatosFichero d = DatosEmpresaDeFichero(f);
        fila->setText(0, d.codigo);
        fila->setText(1, d.nombre);
        fila->setText(2, d.anio);
        fila->setText(3, f);
    }
    // An empty folder says so, and offers the first company.
    const bool vacia = lvEmpresas->topLevelItemCount() == 0;
    etiSinEmpresas->setVisible(vacia);
    btnCrear->setVisible(vacia && Modelo == 0);
    // A new machine's first company may come from a backup.
    btnRestaurar->setVisible(vacia && Modelo == 0);
    btnCrear->setDefault(vacia && Modelo == 0);
    btnAceptar->setDefault(!btnCrear->isDefault());
    gPedirEmpresa = false;
    // The listing opened every file: a journal set aside beside one is told now.
    AvisarDiariosApartados();
}

void frmSeleccionEmpresa::Form_Activate() {
    const int n = lvEmpresas->topLevelItemCount();
    if (n > 0) {
        QTreeWidgetItem* fila = lvEmpresas->topLevelItem(Modelo == 0 ? n - 1 : 0);
        lvEmpresas->setCurrentItem(fila);
        lvEmpresas->scrollToItem(fila);
    }
    lvEmpresas->setFocus();
}

void frmSeleccionEmpresa::btnAceptar_Click() {
    QTreeWidgetItem* fila = lvEmpresas->currentItem();
    if (lvEmpresas->topLevelItemCount() == 0 || !fila) {
        Mensaje(QStringLiteral("Debe seleccionar alguna empresa."), ui::Botones::Aceptar, ui::Icono::Critico, windowTitle());
        return;
    }
    const QString codigo = fila->text(0);
    const QString nombre = fila->text(1);
    const QString fichero = fila->text(3);
    if (Modelo == 1) {
        if (fichero == gRutaEmpresa) {
            Mensaje(QStringLiteral("Imposible eliminar la empresa activa."), ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
            return;
        }
        // A deletion cannot be undone: it is confirmed first.
        if (Mensaje(QStringLiteral("¿Desea eliminar la empresa %1 - %2?\nSe borrará el fichero %3.").arg(codigo, nombre, fichero),
                    ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) != ui::Respuesta::Si)
            return;
        bool eliminada = false;
        try {
            eliminada = EliminarFicheroEmpresa(fichero);
        } catch (const ErrorSistema& e) {
            // Another program has it open: it stays, and so does its row.
            Mensaje(e.Descripcion() + QStringLiteral(". No se ha eliminado la empresa."), ui::Botones::Aceptar, ui::Icono::Exclamacion,
                    windowTitle());
            return;
        }
        if (!eliminada) {
            Mensaje(QStringLiteral("No se ha podido eliminar el fichero %1.").arg(fichero), ui::Botones::Aceptar, ui::Icono::Informacion,
                    windowTitle());
            return;
        }
        Mensaje(QStringLiteral("Empresa %1 - %2 eliminada correctamente.").arg(codigo, nombre), ui::Botones::Aceptar,
                ui::Icono::Informacion, windowTitle());
        delete fila;
        if (lvEmpresas->topLevelItemCount() > 0) lvEmpresas->setCurrentItem(lvEmpresas->topLevelItem(0));
        QCoreApplication::processEvents();
        return;
    }
    // AbrirEmpresa judges the file before the SMS table and the IBAN fields
    // go into it.
    bool sinDatos = false, restaurar = false;
    if (!AbrirEmpresaComo(fichero, codigo + QStringLiteral(" - ") + nombre, &sinDatos, &restaurar)) {
        Omitir([] { OcultarMenus(); });
        if (restaurar) RestaurarCopia(fichero);
        return;
    }
    accept();
    if (sinDatos) OfrecerDatosEmpresa(fichero);
}

bool frmSeleccionEmpresa::RestaurarCopia(const QString& fichero) {
    // The backup window restores the file of gRutaEmpresa; the company is
    // still not open, and is chosen again once restored.
    gRutaEmpresa = fichero;
    QWidget* w = CrearVentana(QStringLiteral("frmCopiaSeguridad"), this);
    // At its restore page: a backup of the file is not what was asked for.
    if (w) w->setProperty("Restaurar", true);
    bool restaurada = false;
    if (auto* d = qobject_cast<QDialog*>(w)) restaurada = d->exec() == QDialog::Accepted;
    delete w;
    // The restore opened the file again to read it: that claim goes too.
    CerrarEmpresa();
    return restaurada;
}

void frmSeleccionEmpresa::RestaurarEnCarpetaVacia() {
    // No company file yet: the window takes the company from the archive.
    if (!RestaurarCopia(QString())) return;
    Form_Load();
    Form_Activate();
}

void frmSeleccionEmpresa::OfrecerDatosEmpresa(const QString& fichero) {
    if (Mensaje(QStringLiteral("El fichero %1 no tiene todavía los datos de la empresa.\n¿Desea introducirlos ahora?").arg(fichero),
                ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) != ui::Respuesta::Si)
        return;
    QWidget* w = CrearVentana(QStringLiteral("frmEmpresas"));
    if (!w) return;
    w->setProperty("AltaDatos", true);
    MostrarVentanaHija(w);
}

void frmSeleccionEmpresa::CrearEmpresa() {
    // The main window's own item opens the company window for the first free code.
    reject();
    if (!gFormPrincipal) return;
    // Once this dialog's own loop is over.
    QTimer::singleShot(0, gFormPrincipal, [] {
        if (VentanaPrincipal* principal = Principal())
            if (QAction* item = principal->Item(QStringLiteral("mnuEmpCrearNueva"))) item->trigger();
    });
}

bool frmSeleccionEmpresa::eventFilter(QObject* o, QEvent* e) {
    // Enter on the list opens the highlighted company, as a double click
    // does, whichever button a keyboard visit left as the default. An empty
    // list leaves it to the default button (the first company's).
    if (o == lvEmpresas && e->type() == QEvent::KeyPress && lvEmpresas->topLevelItemCount() > 0) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            Proteger([this] { btnAceptar_Click(); });
            return true;
        }
    }
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        if (o == btnAceptar) EscribirMensajeEstado(PistaAceptar());
        else if (o == btnCancelar) EscribirMensajeEstado(PistaCancelar());
        else if (o == btnCrear) EscribirMensajeEstado(QStringLiteral("Crea la primera empresa en esta carpeta."));
        else if (o == btnRestaurar) EscribirMensajeEstado(QStringLiteral("Restaura una empresa desde una copia de seguridad."));
        else if (o == this) LimpiarMensajeEstado();
    }
    return QDialog::eventFilter(o, e);
}
