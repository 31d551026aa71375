// The map's table of windows against the program: one row for every name the
// program registers and none other, and every file, engine and test a row
// names present in the tree. A window added without its row, or a file moved
// without its row, fails here. Also what the map states as data about the
// code (which files include a registered window's header), and the functions
// src/ declares that nothing calls.

#include "app/Composicion.h"
#include "gui/RegistroVentanas.h"
#include "shell/Comandos.h"
#include "shell/MenuPrincipal.h"
#include "support/ItemsSinVentana.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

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

// The cells of a table's rows (those that begin with a quoted name) in the
// section under the heading given, up to the next heading of its level or above.
QList<QStringList> CeldasDeTabla(const QString& mapa, const QString& encabezado) {
    const qsizetype nivel = encabezado.indexOf(QLatin1Char(' '));
    QList<QStringList> filas;
    bool dentro = false;
    for (const QString& linea : mapa.split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1Char('#'))) {
            const qsizetype n = linea.indexOf(QLatin1Char(' '));
            if (linea == encabezado) dentro = true;
            else if (n > 0 && n <= nivel) dentro = false;
        }
        if (dentro && linea.startsWith(QLatin1String("| `"))) filas.push_back(linea.mid(1).split(QLatin1Char('|')));
    }
    return filas;
}

// The rows of the window table.
QList<FilaMapa> FilasDelMapa(const QString& mapa) {
    QList<FilaMapa> filas;
    for (const QStringList& celdas : CeldasDeTabla(mapa, QStringLiteral("## Every registered window"))) {
        if (celdas.size() < 5) continue;
        filas.push_back({Citados(celdas[0]).value(0), Citados(celdas[1]), Citados(celdas[2]), celdas[4]});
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


// --- what the code says of itself -------------------------------------------

// The source files under the folders given, read once: path relative to the
// root, and the text without comments and without the contents of string and
// character literals (a name in a comment or a message is no call).
QHash<QString, QString> FuentesSinComentarios(const QString& raiz, const QStringList& carpetas) {
    static const QRegularExpression ruido(
        QStringLiteral("//[^\\n]*|/\\*.*?\\*/|R\"([^(]*)\\(.*?\\)\\1\"|\"(?:\\\\.|[^\"\\\\\\n])*\"|'(?:\\\\.|[^'\\\\\\n])*'"),
        QRegularExpression::DotMatchesEverythingOption);
    QHash<QString, QString> r;
    const QDir base(raiz);
    for (const QString& carpeta : carpetas) {
        for (QDirIterator it(base.filePath(carpeta), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            QString texto = QString::fromUtf8(f.readAll());
            texto.replace(ruido, QStringLiteral(" "));
            r.insert(base.relativeFilePath(f.fileName()), texto);
        }
    }
    return r;
}

// The functions a header declares (free or members, not overrides,
// operators, destructors, or members whose body stands in their class: a
// class's small accessors), each with how many times its name stands where
// it is declared. A parameter's default may be braced ("= {}"). With
// 'sustitutas', how many times each name is declared as an override there:
// a declaration too, not a call.
QHash<QString, int> FuncionesDeclaradas(const QHash<QString, QString>& fuentes, QHash<QString, int>* sustitutas = nullptr) {
    static const QRegularExpression declaracion(QStringLiteral(
        "^([ \\t]*)(?:(?:static|inline|virtual|explicit|constexpr|friend|\\[\\[nodiscard\\]\\])\\s+)*[A-Za-z_][\\w:<>,\\s*&]*?[\\s*&]([A-Za-z_]\\w*)\\s*\\(([^;{}()]|\\([^;{}()]*\\)|\\{[^;{}()]*\\})*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(override|final)?\\s*(\\{)?"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression palabraClave(QStringLiteral("^(?:return|if|while|for|switch|else|case|new|delete|throw|co_return)$"));
    QHash<QString, int> r;
    for (auto it = fuentes.begin(); it != fuentes.end(); ++it) {
        if (!it.key().endsWith(QLatin1String(".h"))) continue;
        for (auto m = declaracion.globalMatch(it.value()); m.hasNext();) {
            const QRegularExpressionMatch d = m.next();
            const QString nombre = d.captured(2);
            const QString antes = d.captured(0).left(d.capturedStart(2) - d.capturedStart(0)).trimmed();
            if (!d.captured(4).isEmpty()) {
                if (sustitutas) (*sustitutas)[nombre] += 1;
                continue;
            }
            if (nombre == QLatin1String("operator") || palabraClave.match(nombre).hasMatch()) continue;
            // A body in its class, or a line inside a body (a local variable made with arguments).
            if ((!d.captured(1).isEmpty() && !d.captured(5).isEmpty()) || d.captured(1).size() > 4) continue;
            if (antes.endsWith(QLatin1Char('~')) || antes.contains(QLatin1Char('=')) || palabraClave.match(antes.section(QLatin1Char(' '), 0, 0)).hasMatch())
                continue;
            r[nombre] += 1;
        }
    }
    return r;
}

// The names defined in a source file: at the start of a line, after their
// type, with an optional class, and a body after the parameters.
void ContarDefiniciones(const QString& texto, QHash<QString, int>& definiciones) {
    static const QRegularExpression definicion(
        QStringLiteral("^(?!return\\b)[A-Za-z_][\\w:<>,\\s*&]*?[\\s*&:]([A-Za-z_]\\w*)\\s*\\([^;{]*\\)[^;{]*\\{"), QRegularExpression::MultilineOption);
    for (auto m = definicion.globalMatch(texto); m.hasNext();) definiciones[m.next().captured(1)] += 1;
}

// The functions a src/ header declares whose name appears nowhere in src/ or
// tools/ but where it is declared and defined, less those admitted.
QStringList FuncionesSinLlamar(const QString& raiz, const QSet<QString>& admitidas) {
    const QHash<QString, QString> fuentes = FuentesSinComentarios(raiz, {QStringLiteral("src"), QStringLiteral("tools")});
    QHash<QString, QString> cabeceras;
    for (auto it = fuentes.begin(); it != fuentes.end(); ++it)
        if (it.key().startsWith(QLatin1String("src/"))) cabeceras.insert(it.key(), it.value());
    QHash<QString, int> sustitutas;
    const QHash<QString, int> declaradas = FuncionesDeclaradas(cabeceras, &sustitutas);
    static const QRegularExpression palabra(QStringLiteral("[A-Za-z_]\\w*"));
    QHash<QString, int> veces;
    QHash<QString, int> definiciones;
    for (const QString& texto : fuentes) {
        for (auto m = palabra.globalMatch(texto); m.hasNext();) {
            const QString p = m.next().captured(0);
            if (declaradas.contains(p)) veces[p] += 1;
        }
    }
    // A header's own bodies were counted with its declarations.
    for (auto it = fuentes.begin(); it != fuentes.end(); ++it)
        if (it.key().endsWith(QLatin1String(".cpp"))) ContarDefiniciones(it.value(), definiciones);
    QStringList r;
    for (auto it = declaradas.begin(); it != declaradas.end(); ++it) {
        if (admitidas.contains(it.key())) continue;
        if (veces.value(it.key()) <= it.value() + sustitutas.value(it.key()) + definiciones.value(it.key())) r << it.key();
    }
    r.sort();
    return r;
}

// The code names the map writes between backticks (an identifier, maybe
// with its namespace or class and "()") whose own name stands nowhere in the
// tree: not in its code (comments left out, literals kept: settings and
// environment variables are named in them), not in its build and set-up
// files, and not as a file's or test program's name (this test's own
// literals left out). Paths and texts are not names; the placeholders the map's prose
// uses are admitted.
QStringList NombresSinCodigo(const QString& mapa, const QString& raiz) {
    static const QRegularExpression comentario(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression literal(QStringLiteral("\"(?:\\\\.|[^\"\\\\\\n])*\""));
    static const QRegularExpression palabra(QStringLiteral("[A-Za-z_]\\w*"));
    static const QRegularExpression entreComillas(QStringLiteral("`([^`\\n]+)`"));
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_]\\w*(?:::[A-Za-z_]\\w*)*(?:\\(\\))?$"));
    static const QSet<QString> marcadores = {QStringLiteral("_data"), QStringLiteral("frmX"), QStringLiteral("modX"), QStringLiteral("tst_X"),
                                             QStringLiteral("bloqueos")};
    QSet<QString> palabras;
    const QDir base(raiz);
    for (const QString& carpeta : {QStringLiteral("src"), QStringLiteral("tests"), QStringLiteral("tools"), QStringLiteral("bench"), QStringLiteral(".ci")}) {
        for (QDirIterator it(base.filePath(carpeta), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QFileInfo fi(it.next());
            palabras << fi.completeBaseName();
            if (fi.isDir() && carpeta == QLatin1String("tests"))
                palabras << QStringLiteral("prueba_") + base.relativeFilePath(fi.filePath()).mid(6).replace(QLatin1Char('/'), QLatin1Char('_'));
            if (fi.isDir()) continue;
            QFile f(fi.filePath());
            if (!f.open(QIODevice::ReadOnly)) continue;
            QString texto = QString::fromUtf8(f.readAll());
            if (fi.suffix() == QLatin1String("h") || fi.suffix() == QLatin1String("cpp")) texto.replace(comentario, QStringLiteral(" "));
            // This test's own literals plant names that are gone.
            if (fi.fileName() == QLatin1String("tst_Mapa.cpp")) texto.replace(literal, QStringLiteral(" "));
            for (auto m = palabra.globalMatch(texto); m.hasNext();) palabras << m.next().captured(0);
        }
    }
    for (const QString& f : {QStringLiteral("CMakeLists.txt"), QStringLiteral("setup.sh"), QStringLiteral("README.md")}) {
        QFile fichero(base.filePath(f));
        if (!fichero.open(QIODevice::ReadOnly)) continue;
        for (auto m = palabra.globalMatch(QString::fromUtf8(fichero.readAll())); m.hasNext();) palabras << m.next().captured(0);
    }
    QStringList r;
    for (auto m = entreComillas.globalMatch(mapa); m.hasNext();) {
        const QString escrito = m.next().captured(1);
        if (!nombre.match(escrito).hasMatch()) continue;
        QString propio = escrito.section(QStringLiteral("::"), -1);
        if (propio.endsWith(QLatin1String("()"))) propio.chop(2);
        if (!marcadores.contains(propio) && !palabras.contains(propio) && !r.contains(escrito)) r << escrito;
    }
    return r;
}

// The registered windows' own headers ("company/frmEmpresas"): the first
// path of each row's file column.
QSet<QString> CabecerasDeVentanas(const QString& mapa) {
    QSet<QString> r;
    for (const FilaMapa& f : FilasDelMapa(mapa))
        for (const QString& c : f.ficheros)
            if (EsRuta(c)) {
                r.insert(c);
                break;
            }
    return r;
}

// Every "file -> registered window" include in src/ but a window's own files
// and app/Composicion, which includes them all to register them.
QSet<QString> InclusionesDeVentanas(const QString& raiz, const QSet<QString>& ventanas) {
    static const QRegularExpression inclusion(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\\.h\""), QRegularExpression::MultilineOption);
    QSet<QString> r;
    const QDir src(QDir(raiz).filePath(QStringLiteral("src")));
    for (QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString rel = src.relativeFilePath(f.fileName());
        const QString propio = rel.left(rel.lastIndexOf(QLatin1Char('.')));
        if (propio == QLatin1String("app/Composicion")) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = inclusion.globalMatch(texto); m.hasNext();) {
            const QString incluido = m.next().captured(1);
            if (incluido != propio && ventanas.contains(incluido)) r.insert(propio + QStringLiteral(" -> ") + incluido);
        }
    }
    return r;
}

// The map's own list of them: the table under "Windows and includes".
QSet<QString> InclusionesDelMapa(const QString& mapa) {
    QSet<QString> r;
    for (const QStringList& celdas : CeldasDeTabla(mapa, QStringLiteral("### Windows and includes")))
        for (const QString& incluido : Citados(celdas.value(1))) r.insert(Citados(celdas[0]).value(0) + QStringLiteral(" -> ") + incluido);
    return r;
}

// Declared and not called by the program, on purpose. Seams: what tests set
// or read the program through. Services: routines and members the program's
// design names (the record layer's engine calls, the windows' given members)
// that no caller of this version needs.
const QSet<QString> kAdmitidas = {
    // seams
    QStringLiteral("BaseDatosCompartidaAbierta"), QStringLiteral("CamposCalculados"), QStringLiteral("CodigoTipo"),
    QStringLiteral("CrearEmpresaAntigua"), QStringLiteral("EsCampoCalculado"),
    QStringLiteral("EstablecerHoy"), QStringLiteral("EstablecerIteraciones"), QStringLiteral("FijarPuntosDeControl"),
    QStringLiteral("FormatosModelo"), QStringLiteral("LimitarCarpeta"), QStringLiteral("NegarEscritura"),
    QStringLiteral("ObservarReparacion"), QStringLiteral("PestanaSeleccionada"), QStringLiteral("QuitarTraduccionesQt"),
    QStringLiteral("QuitarVentana"), QStringLiteral("ReiniciarVariablesPublicas"), QStringLiteral("Responder"),
    QStringLiteral("VentanasRegistradas"),
    QStringLiteral("Version"),
    // what the tests read of the main window's status bar and of the pointer
    QStringLiteral("BarraEstado"), QStringLiteral("PunteroActual"), QStringLiteral("TextoPanel"),
    // the manual's test: a help file of its own, and the menu's topics and paths
    QStringLiteral("PonerFicheroAyuda"), QStringLiteral("RutasMenu"), QStringLiteral("TemaDeComando"), QStringLiteral("VentanasConTema"),
    // what a window reads, traced and planned by the engine
    QStringLiteral("ObservarSentencias"), QStringLiteral("PlanConsulta"),
    // services
    QStringLiteral("ActualizarCampo"), QStringLiteral("AvisoSinImpresora"), QStringLiteral("DatosEmpresaFichero"),
    QStringLiteral("DropTable"), QStringLiteral("ExisteEmpresa"), QStringLiteral("ExisteFichero"),
    QStringLiteral("HayImpresora"), QStringLiteral("ImporteRegistroMonedaPrincipal"), QStringLiteral("imprime_pago"),
    QStringLiteral("lvPagos_DblClick"), QStringLiteral("NombreBaseFichero"), QStringLiteral("PercentPosition"),
    QStringLiteral("SetFieldPosition"), QStringLiteral("StartSysInfo"), QStringLiteral("TipoLinea"),
    QStringLiteral("Type"), QStringLiteral("WidenTextField"),
};

void Escribir(const QString& ruta, const QByteArray& texto) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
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

    // What the map lists of the includes of a registered window's header is
    // what the tree holds.
    void inclusionesDeVentanas() {
        const QSet<QString> listadas = InclusionesDelMapa(mapa_);
        QVERIFY(!listadas.isEmpty());
        QCOMPARE(InclusionesDeVentanas(RaizRepositorio(), CabecerasDeVentanas(mapa_)), listadas);
    }

    void nadaDeclaradoSinUso() {
        // The list follows the code: a name no longer declared leaves it.
        const QHash<QString, int> declaradas = FuncionesDeclaradas(FuentesSinComentarios(RaizRepositorio(), {QStringLiteral("src")}));
        for (const QString& n : kAdmitidas) QVERIFY2(declaradas.contains(n), qPrintable(n + QStringLiteral(" is admitted and no longer declared")));
        const QStringList sinUso = FuncionesSinLlamar(RaizRepositorio(), kAdmitidas);
        QVERIFY2(sinUso.isEmpty(), qPrintable(QStringLiteral("declared in src/ and called nowhere: ") + sinUso.join(QStringLiteral(", "))));
    }

    // Both ways between the menus and the windows: every item opens a
    // registered window or is one of the commands without one, and every
    // registered window has an item, unless it is one of those other windows
    // open (named below with their openers).
    void menusYVentanas() {
        // The windows other windows open, as the map lists them under its table.
        static const QSet<QString> kAbiertasPorOtras = {
            QStringLiteral("frmBuscar"), QStringLiteral("frmAnotaciones"), QStringLiteral("frmCarpetas"),
            QStringLiteral("frmPreguntaContraseña"), QStringLiteral("frmPreguntaSerieNumero"),  // gui/modAperturas
            QStringLiteral("frmContraseñas"), QStringLiteral("frmCabeceras"), QStringLiteral("frmModoB"),  // the general options
            QStringLiteral("frmImprimirDocumentos"),     // the master and document frames
            QStringLiteral("frmArticulosCompuestos"),    // the article window
            QStringLiteral("frmCompuestosDocumentos"), QStringLiteral("frmTarifaDescuento"),  // the document lines
            QStringLiteral("frmOpcionesEtiquetas"),      // the label windows
            QStringLiteral("frmCambioCuenta"),           // the remittance window
            QStringLiteral("frmImportacionDocumentos"),  // the data import window
            QStringLiteral("frmAnchosyLargos"),          // no window of this version (only its test)
        };
        // The main window's own box, made by no registered window.
        static const QSet<QString> kItemsDeLaPrincipal = {QStringLiteral("mnuAyuAcerca")};
        int cuantos = 0;
        const menu::Item* items = menu::Items(cuantos);
        QSet<QString> conItem;
        QStringList faltan;
        for (int i = 0; i < cuantos; ++i) {
            const menu::Item& it = items[i];
            if (it.nivel == 1 || (it.marcas & (menu::Submenu | menu::Separador | menu::FueraDeUso))) continue;
            const QString nombre = QString::fromUtf8(it.nombre);
            const QString ventana = VentanaDeComando(nombre);
            if (ventana.isEmpty()) {
                if (!pruebas::kItemsSinVentana.contains(nombre) && !kItemsDeLaPrincipal.contains(nombre))
                    faltan << QStringLiteral("«%1» no abre ninguna ventana").arg(nombre);
                continue;
            }
            if (!registradas_.contains(ventana)) faltan << QStringLiteral("«%1» abre «%2», que no está registrada").arg(nombre, ventana);
            conItem << ventana;
        }
        for (const QString& v : registradas_)
            if (!conItem.contains(v) && !kAbiertasPorOtras.contains(v)) faltan << QStringLiteral("«%1» no tiene item de menú").arg(v);
        for (const QString& v : kAbiertasPorOtras)
            if (!registradas_.contains(v) || conItem.contains(v)) faltan << QStringLiteral("«%1» sobra en la lista").arg(v);
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(QLatin1Char('\n'))));
    }

    // Every code name the map writes is in the tree; a planted sentence
    // naming one that is gone is found.
    void nombresDelMapa_data() {
        QTest::addColumn<QString>("mapa");
        QTest::addColumn<QStringList>("sinCodigo");
        QTest::newRow("el mapa") << mapa_ << QStringList{};
        const QString frase = QStringLiteral("- Fonts: the formats,");
        QTest::newRow("una función que ya no está")
            << Cambiado(mapa_, frase, QStringLiteral("- The grid's samples come from `lineas::MuestraColumna`.\n") + frase)
            << QStringList{QStringLiteral("lineas::MuestraColumna")};
        QTest::newRow("con paréntesis") << Cambiado(mapa_, frase, QStringLiteral("- `SustituirFicherosPlantados()` puts them in place.\n") + frase)
                                        << QStringList{QStringLiteral("SustituirFicherosPlantados()")};
        QTest::newRow("un camino y un texto no son nombres")
            << Cambiado(mapa_, frase, QStringLiteral("- `no/existe/Plantado` and `Texto Plantado`.\n") + frase) << QStringList{};
    }
    void nombresDelMapa() {
        QFETCH(QString, mapa);
        QFETCH(QStringList, sinCodigo);
        QVERIFY2(!mapa.isEmpty(), "the planted line is no longer in the map: the case must follow it");
        QCOMPARE(NombresSinCodigo(mapa, RaizRepositorio()).join(QStringLiteral(", ")), sinCodigo.join(QStringLiteral(", ")));
    }

    // Both checks on a small tree: a function named only in a comment, a
    // string and its own definition is uncalled, one with a braced default
    // too, and a virtual that only its overrides name; one called from
    // tools/, through its interface, or admitted is not; an include of a
    // window's header from another file is seen.
    void arbolPlantado() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString r = dir.path();
        Escribir(r + QStringLiteral("/src/a/modA.h"),
                 "#pragma once\n// SinUso is named here.\nint Usada(int x = int(1));\nvoid SinUso();\nvoid Admitida();\n"
                 "struct S {\n    virtual void Hook();\n    void Miembro() const;\n    void Hook2() override;\n    void EnLinea() { }\n};\n"
                 "void ConLlaves(int x = {}, const char* y = \"{\");\n"
                 "struct I {\n    virtual bool Arrancar(int n) = 0;\n    virtual void Llamada() = 0;\n};\n"
                 "struct J : I {\n    bool Arrancar(int n) override;\n    void Llamada() override;\n};\n");
        Escribir(r + QStringLiteral("/src/a/modA.cpp"),
                 "#include \"a/modA.h\"\nint Usada(int x) { return x; }\nvoid SinUso() { }\nvoid Admitida() { }\n"
                 "void S::Hook() { }\nvoid S::Miembro() const { }\nvoid ConLlaves(int x, const char* y) { }\n"
                 "bool J::Arrancar(int n) { return n > 0; }\nvoid J::Llamada() { }\n");
        Escribir(r + QStringLiteral("/src/a/frmA.h"), "#pragma once\n");
        Escribir(r + QStringLiteral("/src/b/modB.cpp"),
                 "#include \"a/frmA.h\"\nconst char* t = \"SinUso() ConLlaves() Arrancar()\";\nvoid B(S& s, I& i) { s.Hook(); i.Llamada(); }\n");
        Escribir(r + QStringLiteral("/tools/t.cpp"), "int main() { return Usada(); }\n");
        QCOMPARE(FuncionesSinLlamar(r, {QStringLiteral("Admitida")}),
                 (QStringList{QStringLiteral("Arrancar"), QStringLiteral("ConLlaves"), QStringLiteral("Miembro"), QStringLiteral("SinUso")}));
        QCOMPARE(InclusionesDeVentanas(r, {QStringLiteral("a/frmA")}), QSet<QString>{QStringLiteral("b/modB -> a/frmA")});
    }
};

REGISTRAR_PRUEBA(PruebaMapa)

}  // namespace PRUEBA_UNICA

#include "tst_Mapa.moc"
