// The layer check of the includes, run as the build runs it but on a small
// tree of its own: the map of layers, the files it names and the list of
// widget headers the build read from Qt's own folders.

#include "support/Pruebas.h"
#include "tools/Ejecucion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace PRUEBA_UNICA {

namespace {

using pruebas::Salida;

// A tree of one file of that layer beside a gui header, checked against the widget headers given.
Salida Comprobar(const QString& capa, const QString& ruta, const QString& texto,
                 const QString& cabeceras = QStringLiteral(CABECERAS_WIDGETS)) {
    // The tree lives only as long as this object. Ejecutar waits for the check to end before it
    // returns, so the folder is still there while the check reads it.
    QTemporaryDir carpeta;
    const QString src = carpeta.filePath(QStringLiteral("src"));
    // Each pair is a line of the map, the layer and then the path under src, and the text of that
    // file. The first three are the same for every row. Interna.h has the internal mark on its
    // first comment line, Publica.h only on its second, and the rows on internal headers rest on
    // that difference.
    const QList<std::pair<QString, QString>> ficheros = {
        {QStringLiteral("gui gui/Ventana.h"), QStringLiteral("#pragma once\n")},
        {QStringLiteral("plataforma platform/db/Interna.h"), QStringLiteral("#pragma once\n// Internal: what its folder shares.\n")},
        {QStringLiteral("plataforma platform/db/Publica.h"), QStringLiteral("#pragma once\n// What callers use.\n// Internal: not this.\n")},
        {capa + QLatin1Char(' ') + ruta, texto}};
    QString mapa;
    for (const auto& [linea, contenido] : ficheros) {
        // Everything after the first blank is the path: "gui gui/Ventana.h" gives
        // src/gui/Ventana.h, while the map keeps the whole line.
        const QString f = src + QLatin1Char('/') + linea.section(QLatin1Char(' '), 1);
        QDir().mkpath(QFileInfo(f).path());
        QFile salida(f);
        // The empty result has codigo -1, which no test expects, so a tree that could not be
        // written fails the row instead of passing as a clean one.
        if (!salida.open(QIODevice::WriteOnly)) return {};
        salida.write(contenido.toUtf8());
        mapa += linea + QLatin1Char('\n');
    }
    QFile capas(carpeta.filePath(QStringLiteral("capas.txt")));
    if (!capas.open(QIODevice::WriteOnly)) return {};
    capas.write(mapa.toUtf8());
    // The map must be closed before the check starts: this object outlives the call, and text
    // still in its buffer would not be seen by the other process. The files of the loop are closed
    // by their destructor at each turn.
    capas.close();
    return pruebas::Ejecutar(QStringLiteral(COMPROBAR_CAPAS), {capas.fileName(), src, cabeceras});
}

}  // namespace

class PruebaCapas : public QObject {
    Q_OBJECT

private slots:
    // refusal: the start of the check's line; empty when the file passes.
    void inclusiones_data() {
        // capa and ruta become the planted file's line in the map, texto its contents. rechazo is
        // looked for anywhere in the error output, so some rows give the path and line number too
        // and others only the end of the message.
        QTest::addColumn<QString>("capa");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("rechazo");
        const QString nucleo = QStringLiteral("nucleo"), modulo = QStringLiteral("core/modPlantado.h");
        QTest::newRow("QWidget en el núcleo") << nucleo << modulo << "#include <QWidget>\n"
                                              << "src/core/modPlantado.h:1: la capa nucleo no puede incluir <QWidget>";
        QTest::newRow("QDialog") << nucleo << modulo << "#include <QDialog>\n" << "no puede incluir <QDialog>";
        QTest::newRow("QLabel") << nucleo << modulo << "#include <QLabel>\n" << "no puede incluir <QLabel>";
        QTest::newRow("QApplication") << nucleo << modulo << "#include <QApplication>\n" << "no puede incluir <QApplication>";
        QTest::newRow("QMainWindow en la plataforma")
            << "plataforma" << "platform/Plantado.h" << "#include <QMainWindow>\n"
            << "src/platform/Plantado.h:1: la capa plataforma no puede incluir <QMainWindow>";
        QTest::newRow("por la carpeta del módulo") << nucleo << modulo << "#include <QtWidgets/QLineEdit>\n"
                                                   << "no puede incluir <QtWidgets/QLineEdit>";
        QTest::newRow("el módulo entero") << nucleo << modulo << "#include <QtWidgets>\n" << "no puede incluir <QtWidgets>";
        QTest::newRow("en minúsculas") << nucleo << modulo << "#include <qwidget.h>\n" << "no puede incluir <qwidget.h>";
        // This header and the next come from Qt Print Support and Qt Charts, not from Qt Widgets
        // itself, so the list must reach beyond that one module's folder.
        QTest::newRow("diálogo de impresión") << nucleo << modulo << "#include <QPrintDialog>\n" << "no puede incluir <QPrintDialog>";
        QTest::newRow("gráfico") << nucleo << modulo << "#include <QChartView>\n" << "no puede incluir <QChartView>";
        // The quoted path in the trailing comment is a header of the tree that this layer may not
        // include. Were it read as an include, the count of one refusal in inclusiones would not
        // hold.
        QTest::newRow("con blancos y comentario") << nucleo << modulo << "  #  include\t<QComboBox>  // \"gui/Ventana.h\"\n"
                                                  << "src/core/modPlantado.h:1: la capa nucleo no puede incluir <QComboBox>";
        // The include is on the third line, after a blank one, so the number reported must count
        // every line of the file.
        QTest::newRow("en su línea") << nucleo << QStringLiteral("masters/design/CicloPlantado.cpp")
                                     << "#pragma once\n\n#include <QTreeWidgetItem>\n"
                                     << "src/masters/design/CicloPlantado.cpp:3: la capa nucleo no puede incluir <QTreeWidgetItem>";
        QTest::newRow("una capa de arriba") << nucleo << modulo << "#include \"gui/Ventana.h\"\n"
                                            << "src/core/modPlantado.h:1: la capa nucleo no puede incluir \"gui/Ventana.h\" (capa gui)";
        QTest::newRow("QString en el núcleo") << nucleo << modulo << "#include <QString>\n#include <vector>\n" << "";
        // Qt 6 moved the action to Qt GUI; the widgets' folder keeps a header that only forwards there.
        QTest::newRow("QAction es de Qt GUI") << nucleo << modulo << "#include <QAction>\n#include <qaction.h>\n" << "";
        QTest::newRow("QFont") << nucleo << modulo << "#include <QFont>\n" << "";
        QTest::newRow("comentado") << nucleo << modulo << "// #include <QWidget>\n" << "";
        QTest::newRow("widgets en gui") << "gui" << "gui/Plantado.h" << "#include <QWidget>\n" << "";
        QTest::newRow("widgets en plataforma_qt") << "plataforma_qt" << "platform/ui/PlantadoQt.h" << "#include <QDialog>\n" << "";
        QTest::newRow("widgets en una ventana") << "ventanas" << "masters/frmPlantado.h" << "#include <QtWidgets/QLabel>\n" << "";
        // A header marked internal belongs to its folder.
        QTest::newRow("interna desde otra carpeta")
            << nucleo << QStringLiteral("lookup/modPlantado.cpp") << "#include \"platform/db/Interna.h\"\n"
            << "src/lookup/modPlantado.cpp:1: no puede incluir \"platform/db/Interna.h\" (interna de platform/db)";
        // A folder below platform/db is not platform/db: the header is refused there even though
        // both files are of the same layer.
        QTest::newRow("interna desde la carpeta de al lado")
            << "plataforma" << QStringLiteral("platform/db/sub/Plantada.cpp") << "#include \"platform/db/Interna.h\"\n"
            << "no puede incluir \"platform/db/Interna.h\" (interna de platform/db)";
        QTest::newRow("interna desde su carpeta") << "plataforma" << QStringLiteral("platform/db/Plantada.cpp")
                                                  << "#include \"platform/db/Interna.h\"\n" << "";
        // The same including file and layers as the first internal row, so what is refused there
        // is the mark and not the step from nucleo to plataforma.
        QTest::newRow("la marca fuera del comentario de cabecera")
            << nucleo << QStringLiteral("lookup/modPlantado.cpp") << "#include \"platform/db/Publica.h\"\n" << "";
    }
    void inclusiones() {
        QFETCH(QString, capa);
        QFETCH(QString, ruta);
        QFETCH(QString, texto);
        QFETCH(QString, rechazo);
        const Salida s = Comprobar(capa, ruta, texto);
        // Both must be empty or neither: a tree that passes says nothing at all on the error
        // output.
        QVERIFY2(rechazo.isEmpty() == s.errores.isEmpty(), qPrintable(s.errores));
        QCOMPARE(s.codigo, rechazo.isEmpty() ? 0 : 1);
        if (rechazo.isEmpty()) return;
        QVERIFY2(s.errores.contains(rechazo), qPrintable(s.errores));
        // The total of one shows that the planted include is reported once and that the three
        // fixed files raise nothing.
        QVERIFY2(s.errores.endsWith(QStringLiteral("\n1 inclusiones que no respetan las capas\n")), qPrintable(s.errores));
    }

    // Without the widget headers the check would pass every one of them: it refuses to run.
    void sinListaDeWidgets() {
        QTemporaryDir carpeta;
        const QString vacia = carpeta.filePath(QStringLiteral("vacia.txt"));
        QFile f(vacia);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // An empty list and one that does not exist must end alike. Comprobar builds its own tree
        // each time, so this folder holds only the list.
        for (const QString& lista : {vacia, carpeta.filePath(QStringLiteral("no-existe.txt"))}) {
            const Salida s = Comprobar(QStringLiteral("nucleo"), QStringLiteral("core/modPlantado.h"), QStringLiteral("#include <QWidget>\n"), lista);
            // This include would give 1 with a good list, so 2 tells a check that did not run from
            // one that found a fault.
            QCOMPARE(s.codigo, 2);
            QVERIFY2(s.errores.contains(QStringLiteral("cabeceras de widgets")), qPrintable(s.errores));
        }
    }
};

REGISTRAR_PRUEBA(PruebaCapas)

}  // namespace PRUEBA_UNICA

#include "tst_Capas.moc"
