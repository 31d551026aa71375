// Every toolbar of the program has one look: each button shows its picture
// alone and names itself in its tool tip; a button without a picture shows
// its caption; a key shows one picture wherever it stands. Windows made by
// their registered names inside the main window.

#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "gui/BarraFichero.h"
#include "gui/modIconos.h"
#include "gui/RegistroVentanas.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace PRUEBA_UNICA {

namespace {

QImage ImagenDe(const QIcon& icono) { return icono.pixmap(QSize(16, 16)).toImage(); }

}  // namespace

class PruebaBarrasHerramientas : public PruebaConPrincipal {
    Q_OBJECT
    QPointer<QWidget> ventana_;
    // The picture each key showed in the windows seen so far, and where.
    QHash<QString, std::pair<QImage, QString>> vistas_;

    // Every keyed button of the bar shows its key's picture of the button
    // table, the one it showed in every other bar; or, in a bar of captions,
    // none shows a picture. clave reads an action's key.
    void ComprobarImagenes(const QToolBar* barra, const QString& donde, const std::function<QString(const QAction*)>& clave) {
        int conImagen = 0, conClave = 0;
        for (QAction* a : barra->actions()) {
            const QString k = clave(a);
            if (a->isSeparator() || k.isEmpty()) continue;
            ++conClave;
            if (a->icon().isNull()) continue;
            ++conImagen;
            const QString cual = QStringLiteral("%1 %2 %3").arg(donde, barra->objectName(), k);
            const BotonComun* comun = BotonDeClave(k);
            QVERIFY2(comun, qPrintable(cual + QStringLiteral(": not in the table")));
            const QImage imagen = ImagenDe(a->icon());
            QVERIFY2(imagen == ImagenDe(IconoBoton(QString::fromLatin1(comun->icono))), qPrintable(cual));
            const auto vista = vistas_.constFind(k);
            if (vista == vistas_.constEnd()) vistas_.insert(k, {imagen, cual});
            else QVERIFY2(vista->first == imagen, qPrintable(cual + QStringLiteral(" / ") + vista->second));
        }
        QVERIFY2(conImagen == 0 || conImagen == conClave, qPrintable(donde + QLatin1Char(' ') + barra->objectName()));
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // The desk utilities read their own file.
        if (!QFile::exists(QStringLiteral("AGENDA.MDB"))) catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
    }
    void cleanup() {
        delete ventana_.data();
        Vaciar();
        CerrarPrincipal();
    }

    void botones_data() {
        QTest::addColumn<QString>("ventana");
        for (const char* v : {"frmFacturarCliente", "frmFacturarTodo", "frmFacturarProveedor", "frmUtiCalculadora", "frmUtiAgenda",
                              "frmAnotaciones", "frmTelefonos", "frmUtiSMS", "frmEmpresas", "frmCopiaSeguridad",
                              "frmArticulosMantenimiento", "frmArticulosCompuestos", "frmEtiquetasArticulos", "frmListados",
                              "frmSeleccionVentas", "frmSeleccionObras", "frmClientes", "frmFamilias", "frmTiposTrabajos",
                              "frmDocVentas", "frmFacCompras", "frmRecibosPagos", "frmIngresosGastos", "frmFormatosImpresion"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }
    void botones() {
        QFETCH(QString, ventana);
        QWidget* w = ventana_ = CrearVentana(ventana, principal.get());
        QVERIFY(w);
        const QList<QToolBar*> barras = w->findChildren<QToolBar*>();
        QVERIFY(!barras.isEmpty());
        int conImagen = 0;
        for (QToolBar* barra : barras) {
            QCOMPARE(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);
            for (QAction* a : barra->actions()) {
                // A position without key nor command is a blank of the bar's design.
                if (a->isSeparator() || a->objectName().isEmpty()) continue;
                auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a));
                if (!b) continue;
                const QString cual = QStringLiteral("%1 %2").arg(barra->objectName(), a->objectName());
                if (b->icon().isNull()) {
                    // No picture: its caption is what the button shows.
                    QVERIFY2(b->toolButtonStyle() == Qt::ToolButtonTextOnly, qPrintable(cual));
                    QVERIFY2(!b->text().isEmpty(), qPrintable(cual));
                } else {
                    ++conImagen;
                    QVERIFY2(b->toolButtonStyle() == Qt::ToolButtonIconOnly, qPrintable(cual));
                    QVERIFY2(!a->toolTip().isEmpty(), qPrintable(cual));
                    // Its height is the picture's and the frame's, no line of text under it.
                    QVERIFY2(b->sizeHint().height() < barra->iconSize().height() + b->fontMetrics().height(), qPrintable(cual));
                }
            }
        }
        QVERIFY(conImagen > 0);
    }

    // Each registered window's bars, then the main window's.
    void unaImagenPorClave_data() {
        QTest::addColumn<QString>("ventana");
        const QStringList nombres = VentanasRegistradas();
        QVERIFY(nombres.contains(QStringLiteral("frmListados")));
        for (const QString& v : nombres) QTest::newRow(qPrintable(v)) << v;
        QTest::newRow("principal") << QString();
    }
    void unaImagenPorClave() {
        QFETCH(QString, ventana);
        if (ventana.isEmpty()) {
            ComprobarImagenes(principal->toolDulmarok(), QStringLiteral("principal"), [](const QAction* a) { return a->data().toString(); });
            return;
        }
        QWidget* w = ventana_ = CrearVentana(ventana, principal.get());
        QVERIFY(w);
        for (const QToolBar* barra : w->findChildren<QToolBar*>()) {
            ComprobarImagenes(barra, ventana, [](const QAction* a) { return a->objectName(); });
            if (QTest::currentTestFailed()) return;
        }
    }

    // The one table of command keys: a key with exactly its modifiers runs
    // its command among the rows a window chose, and no other.
    void atajos_data() {
        QTest::addColumn<QStringList>("elegidas");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("comando");
        const int ctrl = Qt::ControlModifier;
        const int ctrlMayus = Qt::ControlModifier | Qt::ShiftModifier;
        const QStringList registro{"guardar", "cancelar", "añadir", "primero", "anterior", "ayuda", "salir"};
        QTest::newRow("Ctrl+G") << registro << int(Qt::Key_G) << ctrl << "guardar";
        QTest::newRow("Ctrl+D") << registro << int(Qt::Key_D) << ctrl << "añadir";
        QTest::newRow("Ctrl+Mayus+flecha izq.") << registro << int(Qt::Key_Left) << ctrlMayus << "primero";
        QTest::newRow("Ctrl+flecha izq.") << registro << int(Qt::Key_Left) << ctrl << "anterior";
        QTest::newRow("F1") << registro << int(Qt::Key_F1) << 0 << "ayuda";
        QTest::newRow("Ctrl+F1 no es F1") << registro << int(Qt::Key_F1) << ctrl << "";
        QTest::newRow("G sin Ctrl") << registro << int(Qt::Key_G) << 0 << "";
        QTest::newRow("Ctrl+Mayus+G") << registro << int(Qt::Key_G) << ctrlMayus << "";
        QTest::newRow("Ctrl+D no elegida") << QStringList{"guardar", "cancelar", "salir"} << int(Qt::Key_D) << ctrl << "";
        QTest::newRow("Ctrl+Z elegida") << QStringList{"guardar", "actualizar"} << int(Qt::Key_Z) << ctrl << "actualizar";
        QTest::newRow("Ctrl+N de las líneas") << QStringList{"nueva linea"} << int(Qt::Key_N) << ctrl << "nueva linea";
        QTest::newRow("Ctrl+9 del banco") << QStringList{"banco"} << int(Qt::Key_9) << ctrl << "banco";
    }
    void atajos() {
        QFETCH(QStringList, elegidas);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, comando);
        std::vector<QByteArray> claves;
        for (const QString& c : elegidas) claves.push_back(c.toUtf8());
        std::vector<AtajoComando> filas;
        for (const QByteArray& c : claves) {
            const std::vector<AtajoComando> una = AtajosDe({c.constData()});
            QCOMPARE(una.size(), std::size_t(1));
            filas.push_back(una.front());
        }
        QCOMPARE(ComandoDeTecla(filas, tecla, Qt::KeyboardModifiers(modificadores)), comando);
    }

    // A button's default tip names the shortcut of its row; a window's own
    // tip stands as given, and a command without a shortcut has none.
    void consejosDeLosAtajos_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("propio");
        QTest::addColumn<QString>("consejo");
        QTest::newRow("guardar") << "guardar" << "" << "Guardar (Ctrl+G)";
        QTest::newRow("primero") << "primero" << "" << "Primero (Ctrl+Mayus+flecha izq.)";
        QTest::newRow("ayuda") << "ayuda" << "" << "Ayuda (F1)";
        QTest::newRow("banco") << "banco" << "" << "Emisión para Banco (Ctrl+9)";
        QTest::newRow("duplicar") << "duplicar" << "" << "Duplicar";
        QTest::newRow("propio") << "salir" << "Salir (F8, Ctrl+S)" << "Salir (F8, Ctrl+S)";
    }
    void consejosDeLosAtajos() {
        QFETCH(QString, clave);
        QFETCH(QString, propio);
        QFETCH(QString, consejo);
        QToolBar barra;
        const QByteArray c = clave.toUtf8();
        const QByteArray p = propio.toUtf8();
        QAction* a = AnadirBoton(&barra, BotonFichero{c.constData(), nullptr, propio.isEmpty() ? nullptr : p.constData()});
        QCOMPARE(a->toolTip(), consejo);
        QCOMPARE(NombreAtajo(clave).isEmpty(), clave == QLatin1String("duplicar"));
    }

    // A window's own tip that names its own keys ends with them and the
    // table's shortcut; the line buttons' tips name the line keys.
    void consejosConTeclasPropias_data() {
        QTest::addColumn<QString>("consejo");
        QTest::addColumn<QString>("esperado");
        const auto propio = [](const char* clave, const char* consejo, const char* teclas) {
            QToolBar barra;
            return AnadirBoton(&barra, BotonFichero{clave, nullptr, consejo, teclas})->toolTip();
        };
        QTest::newRow("antes de la tabla") << propio("guardar", "Guardar", "F9") << "Guardar (F9, Ctrl+G)";
        QTest::newRow("flechas") << propio("anterior", "Anterior", "Re Pag") << "Anterior (Re Pag, Ctrl+flecha izq.)";
        QTest::newRow("sólo la tabla") << propio("orden codigo", "Orden por número", "") << "Orden por número (Ctrl+O)";
        QTest::newRow("sin atajo") << propio("duplicar", "Duplicar", "F6") << "Duplicar (F6)";
        QTest::newRow("nueva línea") << ConsejoNuevaLinea(QStringLiteral("Nuevo Artículo")) << "Nuevo Artículo (Ctrl+N, F5, +)";
        QTest::newRow("eliminar línea") << ConsejoEliminarLinea(QStringLiteral("Eliminar Anotación")) << "Eliminar Anotación (Ctrl+E, F11)";
        QTest::newRow("total partida") << ConsejoAtajo(QStringLiteral("Total Partida"), QStringLiteral("total partida")) << "Total Partida (Ctrl+P)";
    }
    void consejosConTeclasPropias() {
        QFETCH(QString, consejo);
        QFETCH(QString, esperado);
        QCOMPARE(consejo, esperado);
    }
};

REGISTRAR_PRUEBA(PruebaBarrasHerramientas)

}  // namespace PRUEBA_UNICA

#include "tst_BarrasHerramientas.moc"
