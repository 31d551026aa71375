// The map's table of windows against the program: one row for every name the
// program registers and none other, and every file, engine and test a row
// names present in the tree. A window added without its row, or a file moved
// without its row, fails here.

#include "app/Composicion.h"
#include "gui/RegistroVentanas.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace PRUEBA_UNICA {

namespace {

struct FilaMapa {
    QString nombre;
    QStringList ficheros;  // the window's own column: paths under src/, and its classes
    QStringList motores;   // the engine column
    QString pruebas;       // the tests column as written
};

QString RaizRepositorio() { return QDir(QStringLiteral(BREVANTILO_FUENTES_PRUEBAS)).absoluteFilePath(QStringLiteral("..")); }

QString LeerMapa() {
    QFile f(QDir(RaizRepositorio()).filePath(QStringLiteral("ARCHITECTURE.md")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList Citados(const QString& celda) {
    static const QRegularExpression citado(QStringLiteral("`([^`]+)`"));
    QStringList r;
    for (auto it = citado.globalMatch(celda); it.hasNext();) r << it.next().captured(1);
    return r;
}

// The rows of the window table, between its heading and the next one.
QList<FilaMapa> FilasDelMapa(const QString& mapa) {
    QList<FilaMapa> filas;
    bool dentro = false;
    for (const QString& linea : mapa.split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1String("## "))) dentro = linea == QLatin1String("## Every registered window");
        if (!dentro || !linea.startsWith(QLatin1String("| `"))) continue;
        const QStringList celdas = linea.mid(1).split(QLatin1Char('|'));
        if (celdas.size() < 5) continue;
        const QStringList nombre = Citados(celdas[0]);
        filas.push_back({nombre.value(0), Citados(celdas[1]), Citados(celdas[2]), celdas[4]});
    }
    return filas;
}

// What a tree holds: src/ paths without their ending, their base names, and the test files.
struct Arbol {
    QSet<QString> fuentes;   // "company/frmEmpresas", and every folder
    QSet<QString> nombres;   // "frmEmpresas"
    QHash<QString, QStringList> pruebas;  // "tst_Empresas" -> {"company/tst_Empresas"}

    explicit Arbol(const QString& raiz) {
        const QDir src(QDir(raiz).filePath(QStringLiteral("src")));
        for (QDirIterator it(src.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo i(it.next());
            const QString rel = src.relativeFilePath(i.filePath());
            if (i.isDir()) {
                fuentes.insert(rel);
            } else if (i.suffix() == QLatin1String("h") || i.suffix() == QLatin1String("cpp")) {
                fuentes.insert(rel.left(rel.size() - i.suffix().size() - 1));
                nombres.insert(i.completeBaseName());
            }
        }
        const QDir tests(QDir(raiz).filePath(QStringLiteral("tests")));
        for (QDirIterator it(tests.path(), {QStringLiteral("tst_*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo i(it.next());
            const QString rel = tests.relativeFilePath(i.filePath());
            pruebas[i.completeBaseName()] << rel.left(rel.size() - 4);
        }
    }
};

// A class's or module's name as the files are named: CicloMaestro, frmMaestroTercero, modEmpresas.
bool PareceFichero(const QString& s) {
    static const QRegularExpression nombre(QStringLiteral("^([A-Z]|frm|mod)[A-Za-z0-9]+$"));
    return nombre.match(s).hasMatch();
}

bool EsRuta(const QString& s) { return s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char(' ')) && !s.contains(QLatin1Char('.')); }

// The tests named after an engine: tst_<name>, and for a module tst_<name without "mod">.
QStringList PruebasDelMotor(const Arbol& arbol, const QString& motor) {
    const QString base = motor.section(QLatin1Char('/'), -1);
    QStringList r = arbol.pruebas.value(QStringLiteral("tst_") + base);
    if (base.startsWith(QLatin1String("mod"))) r << arbol.pruebas.value(QStringLiteral("tst_") + base.mid(3));
    return r;
}

// Everything the map gets wrong about the tree, one line each; empty when it is true.
QStringList ProblemasDelMapa(const QString& mapa, const QStringList& registradas, const QString& raiz) {
    const Arbol arbol(raiz);
    const QList<FilaMapa> filas = FilasDelMapa(mapa);
    QStringList problemas;
    QSet<QString> conFila;
    for (const FilaMapa& f : filas) {
        if (conFila.contains(f.nombre)) problemas << QStringLiteral("«%1» tiene más de una fila").arg(f.nombre);
        conFila.insert(f.nombre);
        if (!registradas.contains(f.nombre)) problemas << QStringLiteral("la fila «%1» no es de ninguna ventana registrada").arg(f.nombre);
        for (const QString& c : f.ficheros + f.motores) {
            // A path must be there; a bare name, when it looks like a file's, too.
            if (EsRuta(c) ? !arbol.fuentes.contains(c) : (PareceFichero(c) && !arbol.nombres.contains(c)))
                problemas << QStringLiteral("la fila «%1» nombra «%2», que no está en src/").arg(f.nombre, c);
        }
        for (const QString& c : Citados(f.pruebas)) {
            const bool existe = EsRuta(c) ? QFileInfo::exists(QDir(raiz).filePath(QStringLiteral("tests/") + c + QStringLiteral(".cpp")))
                                          : !c.startsWith(QLatin1String("tst_")) || arbol.pruebas.contains(c);
            if (!existe) problemas << QStringLiteral("la fila «%1» nombra la prueba «%2», que no está en tests/").arg(f.nombre, c);
        }
        for (const QString& m : f.motores) {
            for (const QString& p : PruebasDelMotor(arbol, m)) {
                if (!Citados(f.pruebas).contains(p) && !Citados(f.pruebas).contains(p.section(QLatin1Char('/'), -1)))
                    problemas << QStringLiteral("la fila «%1» no nombra «%2», la prueba de «%3»").arg(f.nombre, p, m);
            }
        }
    }
    for (const QString& n : registradas)
        if (!conFila.contains(n)) problemas << QStringLiteral("«%1» está registrada y no tiene fila en el mapa").arg(n);
    return problemas;
}

// The map with one line changed: `antes` replaced by `despues` once.
QString Cambiado(QString mapa, const QString& antes, const QString& despues) {
    const qsizetype i = mapa.indexOf(antes);
    if (i < 0) return {};
    return mapa.replace(i, antes.size(), despues);
}

QString SinFila(const QString& mapa, const QString& nombre) {
    QStringList lineas = mapa.split(QLatin1Char('\n'));
    lineas.removeIf([&](const QString& l) { return l.startsWith(QStringLiteral("| `%1` |").arg(nombre)); });
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace

class PruebaMapa : public QObject {
    Q_OBJECT

    QString mapa_;
    QStringList registradas_;

private slots:
    void initTestCase() {
        RegistrarVentanas();
        registradas_ = VentanasRegistradas();
        mapa_ = LeerMapa();
        QVERIFY(!mapa_.isEmpty());
        QVERIFY(registradas_.size() > 50);
    }

    void elMapaEsCierto() {
        const QStringList problemas = ProblemasDelMapa(mapa_, registradas_, RaizRepositorio());
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
        QCOMPARE(FilasDelMapa(mapa_).size(), registradas_.size());
    }

    // The check itself, on maps planted with one fault: what it must report.
    void mapaPlantado_data() {
        QTest::addColumn<QString>("mapa");
        QTest::addColumn<QString>("problema");
        const QString fila = QStringLiteral("| `frmEmpresas` | `company/frmEmpresas` |");
        QTest::newRow("fila sin ventana")
            << Cambiado(mapa_, fila, QStringLiteral("| `frmPlantada` | `company/frmEmpresas` | — | none | — |\n") + fila)
            << QStringLiteral("la fila «frmPlantada» no es de ninguna ventana registrada");
        QTest::newRow("ventana sin fila") << SinFila(mapa_, QStringLiteral("frmClientes"))
                                          << QStringLiteral("«frmClientes» está registrada y no tiene fila en el mapa");
        QTest::newRow("fila repetida") << Cambiado(mapa_, fila, QStringLiteral("| `frmEmpresas` | `company/frmEmpresas` | — | none | — |\n") + fila)
                                       << QStringLiteral("«frmEmpresas» tiene más de una fila");
        QTest::newRow("fichero que no existe") << Cambiado(mapa_, fila, QStringLiteral("| `frmEmpresas` | `company/frmEmpresasPlantada` |"))
                                               << QStringLiteral("la fila «frmEmpresas» nombra «company/frmEmpresasPlantada», que no está en src/");
        QTest::newRow("motor que no existe")
            << Cambiado(mapa_, QStringLiteral("`company/CicloEmpresa` (with"), QStringLiteral("`company/CicloPlantado` (with"))
            << QStringLiteral("la fila «frmEmpresas» nombra «company/CicloPlantado», que no está en src/");
        QTest::newRow("prueba que no existe")
            << Cambiado(mapa_, QStringLiteral("`company/tst_frmEmpresas`"), QStringLiteral("`company/tst_frmPlantada`"))
            << QStringLiteral("la fila «frmEmpresas» nombra la prueba «company/tst_frmPlantada», que no está en tests/");
        QTest::newRow("prueba del motor sin nombrar")
            << Cambiado(mapa_, QStringLiteral(", `calc/tst_FigurasEmpresa`"), QString())
            << QStringLiteral("la fila «frmEmpresas» no nombra «calc/tst_FigurasEmpresa», la prueba de «calc/modFigurasEmpresa»");
    }

    void mapaPlantado() {
        QFETCH(QString, mapa);
        QFETCH(QString, problema);
        QVERIFY2(!mapa.isEmpty(), "the planted line is no longer in the map: the case must follow it");
        const QStringList problemas = ProblemasDelMapa(mapa, registradas_, RaizRepositorio());
        QVERIFY2(problemas.contains(problema), qPrintable(problemas.join(QLatin1Char('\n'))));
        QCOMPARE(problemas.size(), 1);
    }
};

REGISTRAR_PRUEBA(PruebaMapa)

}  // namespace PRUEBA_UNICA

#include "tst_Mapa.moc"
