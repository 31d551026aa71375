/*
 * Lets the user choose a folder from a drive list and a folder tree that are kept in step.
 * EstablecerRuta is the one path that moves both: it checks the folder, finds its volume with
 * UnidadDe, selects that volume and then opens the tree down to the folder. Failures travel as
 * ErrorSistema exceptions, so callers wrap it in Proteger or Omitir. The drive list must be filled
 * before any path is set, since volumes are looked up in its texts.
 */
#include "shell/frmCarpetas.h"

#include "core/modMensajes.h"
#include "platform/system/Sistema.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The runtime's errors of a missing folder and of a drive that is not ready.
constexpr long kRutaNoEncontrada = 76;
constexpr long kDispositivoNoDisponible = 68;

// Marked as never returning, so callers can go on after their check as if the condition held.
[[noreturn]] void SinRuta() {
    throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No se ha encontrado la ruta de acceso"));
}
[[noreturn]] void SinUnidad() {
    throw ErrorSistema(kDispositivoNoDisponible, QStringLiteral("Dispositivo no disponible"));
}

}  // namespace

frmCarpetas::frmCarpetas(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmCarpetas"));
    setWindowTitle(QStringLiteral("Seleccionar Carpeta"));
    etiCampo = Control<QLabel>(QStringLiteral("etiCampo"), QStringLiteral("Seleccione una carpeta:"));
    driveCarpetas = Control<QComboBox>(QStringLiteral("driveCarpetas"));
    dirCarpetas = Control<QTreeView>(QStringLiteral("dirCarpetas"));
    modelo_ = new QFileSystemModel(this);
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modelo_->setReadOnly(true);
    dirCarpetas->setModel(modelo_);
    dirCarpetas->setHeaderHidden(true);
    dirCarpetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 holds the folder names; the model's other columns are of no use for picking.
    for (int c = 1; c < modelo_->columnCount(); ++c) dirCarpetas->hideColumn(c);
    etiCampo->setBuddy(dirCarpetas);
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"),
                       QStringLiteral("Selecciona la carpeta resaltada de la lista"));
    btnAceptar->setDefault(true);
    btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"),
                        QStringLiteral("Abandona esta ventana sin seleccionar ninguna carpeta"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(etiCampo);
    lay->addWidget(driveCarpetas);
    lay->addWidget(dirCarpetas, 1);
    lay->addLayout(FilaBotones({btnAceptar, btnCancelar}, false));
    resize(360, 380);
    setTabOrder(driveCarpetas, dirCarpetas);
    setTabOrder(dirCarpetas, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    // The user's pick only: the program's own moves of the list do not change the folder.
    connect(driveCarpetas, &QComboBox::activated, this, [this] { driveCarpetas_Change(); });
    Resultados({&Resultado});
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptar_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Until told otherwise the lists show the current folder.
    ListarUnidades();
    // Comes after ListarUnidades: with an empty drive list no volume would be found and this call
    // would throw error 68.
    Omitir([this] { EstablecerRuta(QDir::currentPath()); });
}

void frmCarpetas::Registrar() { RegistrarNuevo<frmCarpetas>(QStringLiteral("frmCarpetas")); }

void frmCarpetas::ListarUnidades() {
    const QSignalBlocker bloqueo(driveCarpetas);
    driveCarpetas->clear();
    driveCarpetas->addItems(sistema::Actual().Unidades());
}

QString frmCarpetas::UnidadDe(const QString& ruta) const {
    // A drive letter names a drive of its own, which this system has not.
    const int dosPuntos = ruta.indexOf(QLatin1Char(':'));
    // For "C:\Datos" the colon is at position 1, so "C:" is returned without looking at the drive
    // list.
    if (dosPuntos >= 0) return ruta.left(dosPuntos + 1);
    // Made absolute and cleaned so that a relative path or a ".." step cannot upset the prefix
    // comparison below.
    const QString absoluta = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    QString mejor;
    for (int i = 0; i < driveCarpetas->count(); ++i) {
        const QString raiz = driveCarpetas->itemText(i);
        // The added slash stops "/media/usb" from claiming "/media/usb2". The root needs its own
        // test, since "/" plus a slash would match nothing.
        const bool dentro = raiz == QDir::rootPath() || absoluta == raiz || absoluta.startsWith(raiz + QLatin1Char('/'));
        // The longest match wins: "/media/usb/fotos" lies under both "/" and "/media/usb", and the
        // second is kept.
        if (dentro && raiz.size() > mejor.size()) mejor = raiz;
    }
    return mejor;
}

void frmCarpetas::MostrarUnidad(const QString& unidad) {
    const int i = driveCarpetas->findText(unidad);
    if (i < 0) SinUnidad();
    driveCarpetas->setCurrentIndex(i);
}

// The folder is tested first and the drive looked up next, so either failure throws before the
// tree is touched.
void frmCarpetas::EstablecerRuta(const QString& ruta) {
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.isDir()) SinRuta();
    const QString absoluta = QDir::cleanPath(info.absoluteFilePath());
    const QString unidad = UnidadDe(absoluta);
    MostrarUnidad(unidad);
    modelo_->setRootPath(unidad);
    // The tree shows only what lies below the volume, so the root must be set before the folder is
    // sought and highlighted.
    dirCarpetas->setRootIndex(modelo_->index(unidad));
    const QModelIndex indice = modelo_->index(absoluta);
    if (!indice.isValid()) SinRuta();
    // Climbs from the folder to the top, opening each parent: for "/srv/datos/obras" that is
    // "/srv/datos", "/srv" and "/".
    for (QModelIndex p = indice.parent(); p.isValid(); p = p.parent()) dirCarpetas->expand(p);
    dirCarpetas->setCurrentIndex(indice);
    dirCarpetas->scrollTo(indice);
}

QString frmCarpetas::Ruta() const {
    const QModelIndex i = dirCarpetas->currentIndex();
    return i.isValid() ? modelo_->filePath(i) : QString();
}

void frmCarpetas::Form_Activate() {
    // A folder or drive that is not there is reported; the lists keep what they showed.
    Proteger([this] {
        // With no folder asked for, the one set in the constructor stays.
        if (carpeta.isEmpty()) return;
        // Tested ahead of EstablecerRuta, which would report a folder on an absent drive as error
        // 76 instead of 68.
        if (driveCarpetas->findText(UnidadDe(carpeta)) < 0) SinUnidad();
        EstablecerRuta(carpeta);
    });
    dirCarpetas->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

void frmCarpetas::driveCarpetas_Change() {
    // Read before anything moves: the drive box already shows the new pick, but the tree still
    // holds the old folder.
    const QString anterior = Ruta();
    const bool hecho = Proteger([this] {
        const QString unidad = driveCarpetas->currentText();
        // A volume taken away since the list was made is not ready.
        if (!sistema::Actual().Unidades().contains(unidad)) SinUnidad();
        // The volume's own top folder becomes the highlighted one, so accepting straight away
        // returns it.
        EstablecerRuta(unidad);
    });
    // The drive list goes back to the drive of the folder still shown.
    if (!hecho && !anterior.isEmpty()) Omitir([&] { MostrarUnidad(UnidadDe(anterior)); });
}

void frmCarpetas::btnAceptar_Click() {
    // Empty when nothing is highlighted in the tree. Cancelling does not pass through here.
    Resultado = Ruta();
    accept();
}
