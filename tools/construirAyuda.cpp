// Builds the help from ayuda/: the pages and style sheet copied, the contents
// page laid out as the main menu, a picture of every window a page shows
// (opened offscreen at 1024×768 over a small sample company), and the Qt
// Help project that qhelpgenerator turns into the help file.
//   construirAyuda <ayuda folder> <output folder>
// Beside the pictures it writes casillas-imagenes.txt: each picture and the
// texts its boxes and labels showed, so that a test can tell that no picture
// shows a folder of the build.

#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"
#include "interchange/modEnlaceContaplus.h"
#include "platform/db/BaseDatos.h"
#include "platform/printer/ImpresionGrabada.h"
#include "platform/secrets/SecretosMemoria.h"
#include "platform/system/Sistema.h"
#include "platform/ui/InterfazGuion.h"
#include "shell/frmBrevantilo.h"
#include "shell/modManualAyuda.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The sample company: the catalogue's empty file with its data row and a
// client, an article and a supplier, so that lists and boxes show something.
void CrearEmpresaMuestra(const QString& fichero) {
    catalogo::CrearModelo(fichero);
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    bd.Execute(
        "INSERT INTO [Datos Empresa] ([Codigo], [Nombre], [Año], [Decimales Euros], [Moneda Principal], [Dual], "
        "[Estado]) VALUES (1, ?, ?, 2, 2, 1, 'Pendiente')",
        {QStringLiteral("Carpintería Ejemplo"), QDate::currentDate().year()});
    bd.Execute("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (1, ?)", {QStringLiteral("Muebles del Norte")});
    bd.Execute("INSERT INTO [Proveedores] ([Codigo], [Razon Social]) VALUES (1, ?)", {QStringLiteral("Maderas Ribera")});
    bd.Execute("INSERT INTO [Articulos] ([Referencia], [Descripcion]) VALUES ('PUERTA', ?)", {QStringLiteral("Puerta de roble")});
    bd.Close();
}

// The sample settings: an SMS account (so that its window opens instead of
// sending to the options) and the folders a user would have chosen, where a
// window would otherwise propose this run's temporary folders.
void AjustesMuestra() {
    GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("taller"));
    GuardarContrasenaSMS(QStringLiteral("muestra"));
    GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Carpinteria"));
    GuardarOpcion(QStringLiteral("CarpetaSeguridad"), QStringLiteral("/home/taller/Copias"), QStringLiteral("Gestion"));
    GuardarOpcion(QStringLiteral("CarpetaBanco"), QStringLiteral("/home/taller/Banco"), QStringLiteral("Empresa"));
    enlace::GuardarAjuste(0, QStringLiteral("/home/taller/Contabilidad"));
}

struct Foto {
    QImage imagen;
    QStringList textos;  // of its boxes and labels
};

Foto Tomar(QWidget* w) {
    Foto f;
    f.imagen = w->grab().toImage();
    for (const QLineEdit* c : w->findChildren<QLineEdit*>())
        if (!c->text().isEmpty()) f.textos << c->text();
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty()) f.textos << l->text();
    return f;
}

// The window a picture is of: through its menu item, or made by name.
Foto Fotografiar(frmBrevantilo& principal, const QString& id) {
    Foto foto;
    // A modal window is taken and closed from within its own showing.
    QTimer::singleShot(0, qApp, [&foto] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            QApplication::processEvents();
            foto = Tomar(m);
            m->close();
        }
    });
    QPointer<QWidget> hecha;
    if (QAction* a = principal.Item(id)) {
        a->trigger();
    } else if (VentanaRegistrada(id)) {
        hecha = CrearVentana(id, &principal);
        if (auto* d = qobject_cast<QDialog*>(hecha.data())) {
            d->show();
        } else if (hecha) {
            MostrarVentanaHija(hecha, &principal);
        }
    } else {
        return {};
    }
    QApplication::processEvents();
    QApplication::processEvents();
    if (foto.imagen.isNull()) {
        if (hecha && hecha->isWindow()) {
            foto = Tomar(hecha);
        } else if (QMdiSubWindow* sub = principal.Area()->activeSubWindow()) {
            foto = Tomar(sub);
        } else if (QWidget* otra = QApplication::activeWindow(); otra && otra != &principal) {
            foto = Tomar(otra);
        }
    }
    if (hecha && hecha->isWindow()) hecha->close();
    delete hecha.data();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &principal && w->isVisible()) w->close();
    principal.Area()->closeAllSubWindows();
    QApplication::processEvents();
    return foto;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: construirAyuda <carpeta ayuda> <carpeta de salida>\n");
        return 2;
    }
    // Nothing of the user's desktop session is reached or changed.
    QTemporaryDir temporal;
    if (!temporal.isValid()) return 2;
    qputenv("HOME", QFile::encodeName(temporal.filePath(QStringLiteral("casa"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporal.filePath(QStringLiteral("casa/.config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(temporal.filePath(QStringLiteral("casa/.local/share"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brevantilo-bus");
    const QString ejecucion = temporal.filePath(QStringLiteral("ejecucion"));
    QDir().mkdir(ejecucion);
    QFile::setPermissions(ejecucion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures at one pixel per point, whatever the session's scale:
    // the same files from every builder, shown at the size of the window.
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_FONT_DPI");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const QString fuente = QFile::decodeName(argv[1]);
    const QDir salida(QFileInfo(QFile::decodeName(argv[2])).absoluteFilePath());
    const QList<manual::Pagina> paginas = manual::LeerPaginas(fuente);
    bool bien = manual::PrepararAyuda(fuente, salida.path(), paginas);

    QStringList ids;
    for (const manual::Pagina& p : paginas)
        for (const QString& src : p.imagenes)
            if (const QString id = manual::IdImagen(src); !id.isEmpty() && !ids.contains(id)) ids << id;
    QStringList imagenes;
    if (!ids.isEmpty()) {
        QDir::setCurrent(temporal.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temporal.filePath(QStringLiteral("config")));
        ui::InterfazGuion guion;
        sistema::SistemaGrabado sistema;
        impresion::ProveedorGrabado impresora;
        impresora.impresoras.clear();  // the pictures show the PDF file, not a test printer
        secretos::AlmacenMemoria secretos;
        ui::Establecer(&guion);
        sistema::Establecer(&sistema);
        impresion::Establecer(&impresora);
        secretos::Establecer(&secretos);
        CrearEmpresaMuestra(QStringLiteral("01.MDB"));
        AjustesMuestra();
        catalogo::CrearModelo(QStringLiteral("MODELO.MDB"));
        catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
        gRutaEmpresa = QStringLiteral("01.MDB");
        RegistrarVentanas();
        InstalarPantallaVentanas();
        QApplication::setWindowIcon(IconoPrograma());
        {
            frmBrevantilo principal;
            gFormPrincipal = &principal;
            principal.resize(1024, 768);
            principal.show();
            QApplication::processEvents();
            QString casillas = QStringLiteral("temporal\t%1\n").arg(temporal.path());
            for (const QString& id : ids) {
                const Foto foto = Fotografiar(principal, id);
                if (foto.imagen.isNull() || !foto.imagen.save(salida.filePath(QStringLiteral("imagenes/%1.png").arg(id)))) {
                    // The help test names the page; the rest of the help is still built.
                    std::fprintf(stderr, "construirAyuda: sin imagen de %s\n", qPrintable(id));
                    continue;
                }
                imagenes << id + QStringLiteral(".png");
                casillas += QStringLiteral("imagen\t%1\n").arg(id);
                for (QString t : foto.textos) casillas += QStringLiteral("texto\t%1\t%2\n").arg(id, t.replace(QLatin1Char('\n'), QLatin1Char(' ')));
            }
            QFile lista(salida.filePath(QStringLiteral("casillas-imagenes.txt")));
            bien = lista.open(QIODevice::WriteOnly | QIODevice::Truncate) && lista.write(casillas.toUtf8()) == casillas.toUtf8().size() && bien;
            principal.Area()->closeAllSubWindows();
            gFormPrincipal = nullptr;
        }
        ui::Establecer(nullptr);
        sistema::Establecer(nullptr);
        impresion::Establecer(nullptr);
        secretos::Establecer(nullptr);
    }
    bien = manual::EscribirProyecto(salida.path(), paginas, imagenes) && bien;
    if (!bien) std::fprintf(stderr, "construirAyuda: no se pudo escribir la ayuda en %s\n", argv[2]);
    return bien ? 0 : 1;
}
