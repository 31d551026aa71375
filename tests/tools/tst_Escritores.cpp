// Every place of src/ that makes, writes, sets rights on, renames or removes
// a file is a row of the map's table of writers, and a place that does so in
// a folder other users share goes through the shared-folder module: no step
// of its own on a name there. A new writer that makes its own step fails here.

#include "support/Pruebas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace PRUEBA_UNICA {

namespace {

const QString kModulo = QStringLiteral("src/platform/system/FicherosCompartidos.cpp");

QString RaizRepositorio() { return QDir(QStringLiteral(BREVANTILO_FUENTES_PRUEBAS)).absoluteFilePath(QStringLiteral("..")); }

QString Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A step on a file by its name or descriptor made without the module.
const QRegularExpression& PasoPropio() {
    static const QRegularExpression r(QStringLiteral(
        R"(QFile::(remove|rename|copy|link|setPermissions)\b|\bsetPermissions\(|QSaveFile|removeRecursively|QDir\(\)\.(remove|rename|rmdir)|)"
        R"(\b(rmdir|unlink|unlinkat|rename|renameat|renameat2|chmod|fchmod|fchmodat|chown|fchown|fchownat|lchown|symlink|mkdir|mkdirat|)"
        R"(mkpath|fopen|creat)\s*\(|::f?truncate\s*\(|QIODevice::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b|\bO_(CREAT|WRONLY|RDWR|TRUNC)\b|)"
        R"(\bofstream\b|setOutputFileName\s*\(|\.remove\(\)|\.rename\(|\b(filesystem|fs)::(remove|rename|copy|create_directory|permissions)\b)"));
    return r;
}

// The module's steps a writer of a shared folder uses: its classes and the
// functions its header declares, but those that only look (Es…, Puede…).
QRegularExpression PasosDelModulo(const QString& cabecera) {
    static const QRegularExpression declaracion(QStringLiteral(R"(^(?:class (\w+)|[A-Za-z].*?\b([A-Z]\w*)\())"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression consulta(QStringLiteral("^(Es|Puede|OtrosPueden)|^DerechosDeFicheroNuevo$"));
    QStringList nombres;
    for (auto it = declaracion.globalMatch(cabecera); it.hasNext();) {
        const auto m = it.next();
        const QString n = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (!consulta.match(n).hasMatch() && !nombres.contains(n)) nombres << n;
    }
    if (nombres.isEmpty()) return QRegularExpression(QStringLiteral("(?!)"));
    return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(nombres.join(QLatin1Char('|'))));
}

struct Fila {
    QString lugar, fichero;
    bool compartida = false;  // a folder other users may write (else one of this user's own)
    QStringList pasos;        // the module's steps the row says it takes
};

// The rows of the map's table of writers: | `place` | `file` | folder | …
QList<Fila> Tabla(const QString& mapa) {
    QList<Fila> filas;
    bool dentro = false;
    for (const QString& linea : mapa.split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1Char('#'))) dentro = linea == QStringLiteral("### Writers of files");
        if (!dentro || !linea.startsWith(QLatin1String("| `"))) continue;
        const QStringList c = linea.split(QLatin1Char('|'));
        if (c.size() < 5) continue;
        auto citado = [](QString s) { return s.trimmed().remove(QLatin1Char('`')); };
        static const QRegularExpression paso(QStringLiteral("`(\\w+)`"));
        QStringList pasos;
        for (auto it = paso.globalMatch(c[4]); it.hasNext();) pasos << it.next().captured(1);
        filas.push_back({citado(c[1]), citado(c[2]), !c[3].trimmed().startsWith(QLatin1String("propia")), pasos});
    }
    return filas;
}

// A line's code, without what a comment or a string says.
QString Codigo(QString linea) {
    static const QRegularExpression cadena(QStringLiteral(R"("(\\.|[^"\\])*")"));
    linea.replace(cadena, QStringLiteral("\"\""));
    const qsizetype c = linea.indexOf(QLatin1String("//"));
    return c < 0 ? linea : linea.left(c);
}

struct Hallazgo {
    QString fichero;  // relative to the root
    int linea = 0;
    bool propio = false;  // a step of its own (else one of the module's)
    QString texto;
};

// Every step on a file in the sources under raiz/src, but the module's own.
QList<Hallazgo> Pasos(const QString& raiz) {
    QList<Hallazgo> r;
    const QDir base(raiz);
    const QRegularExpression delModulo = PasosDelModulo(Leer(base.filePath(QString(kModulo).replace(QStringLiteral(".cpp"), QStringLiteral(".h")))));
    QDirIterator it(base.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString rel = base.relativeFilePath(ruta);
        if (rel == kModulo || rel == QString(kModulo).replace(QStringLiteral(".cpp"), QStringLiteral(".h"))) continue;
        bool enComentario = false;
        const QStringList lineas = Leer(ruta).split(QLatin1Char('\n'));
        for (int i = 0; i < lineas.size(); ++i) {
            QString l = lineas[i];
            if (enComentario) {
                const qsizetype fin = l.indexOf(QLatin1String("*/"));
                if (fin < 0) continue;
                l = l.mid(fin + 2);
                enComentario = false;
            }
            if (l.trimmed().startsWith(QLatin1String("#include"))) continue;
            const qsizetype ini = l.indexOf(QLatin1String("/*"));
            if (ini >= 0 && l.indexOf(QLatin1String("*/"), ini) < 0) {
                enComentario = true;
                l = l.left(ini);
            }
            const QString c = Codigo(l);
            // A line that calls the module is the module's step, whatever open mode it passes on.
            if (delModulo.match(c).hasMatch()) r.push_back({rel, i + 1, false, lineas[i].trimmed()});
            else if (PasoPropio().match(c).hasMatch()) r.push_back({rel, i + 1, true, lineas[i].trimmed()});
        }
    }
    return r;
}

// What the check says of a tree against a table: one line per fault.
QStringList Faltas(const QString& raiz, const QList<Fila>& tabla) {
    QStringList faltas;
    QHash<QString, Fila> porFichero;
    for (const Fila& f : tabla) {
        if (porFichero.contains(f.fichero)) faltas << QStringLiteral("%1: dos filas").arg(f.fichero);
        porFichero.insert(f.fichero, f);
        if (!QFileInfo::exists(QDir(raiz).filePath(f.fichero))) faltas << QStringLiteral("%1: no existe").arg(f.fichero);
    }
    QSet<QString> conPasos;
    for (const Hallazgo& h : Pasos(raiz)) {
        const bool primero = !conPasos.contains(h.fichero);
        conPasos.insert(h.fichero);
        const auto fila = porFichero.constFind(h.fichero);
        // A file missing from the table is named once, at its first step.
        if (fila == porFichero.cend()) {
            if (primero)
                faltas << QStringLiteral("%1:%2: escribe ficheros y no está en la tabla: %3").arg(h.fichero).arg(h.linea).arg(h.texto);
        } else if (h.propio && fila->compartida)
            faltas << QStringLiteral("%1:%2: un paso propio en una carpeta compartida: %3").arg(h.fichero).arg(h.linea).arg(h.texto);
    }
    for (const Fila& f : tabla)
        if (!conPasos.contains(f.fichero)) faltas << QStringLiteral("%1: la tabla lo nombra y no escribe ficheros").arg(f.fichero);
    // The steps a row of a shared folder names are the ones its file takes.
    const QString texto = Leer(QDir(raiz).filePath(QString(kModulo).replace(QStringLiteral(".cpp"), QStringLiteral(".h"))));
    const QRegularExpression delModulo = PasosDelModulo(texto);
    for (const Fila& f : tabla) {
        if (!f.compartida) continue;
        const QString codigo = Leer(QDir(raiz).filePath(f.fichero));
        for (const QString& p : f.pasos) {
            const QRegularExpression nombre(QStringLiteral("\\b%1\\b").arg(p));
            if (!delModulo.match(p).hasMatch() && !nombre.match(texto).hasMatch())
                faltas << QStringLiteral("%1: %2 no es un paso del módulo").arg(f.fichero, p);
            else if (!nombre.match(codigo).hasMatch())
                faltas << QStringLiteral("%1: no usa %2").arg(f.fichero, p);
        }
    }
    return faltas;
}

}  // namespace

class PruebaEscritores : public QObject {
    Q_OBJECT

private slots:
    // The program's own tree against the map's table.
    void todosEnLaTabla() {
        const QList<Fila> tabla = Tabla(Leer(QDir(RaizRepositorio()).filePath(QStringLiteral("ARCHITECTURE.md"))));
        QVERIFY(tabla.size() > 5);
        QVERIFY(std::any_of(tabla.begin(), tabla.end(), [](const Fila& f) { return f.compartida; }));
        const QStringList faltas = Faltas(RaizRepositorio(), tabla);
        for (const QString& f : faltas) qWarning().noquote() << f;
        QVERIFY2(faltas.isEmpty(), qPrintable(QStringLiteral("%1 faltas").arg(faltas.size())));
    }

    // The check itself, on a tree of one file: what it must refuse and pass.
    void comprobacion_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("carpeta");  // the table's folder and steps columns; empty: no row
        QTest::addColumn<QString>("falta");    // the start of the fault; empty: none
        const QString fuera = QStringLiteral("no está en la tabla");
        const QString propio = QStringLiteral("un paso propio en una carpeta compartida");
        QTest::newRow("borrado suelto") << "void f() { QFile::remove(r); }\n" << "" << fuera;
        QTest::newRow("borrado en una compartida") << "void f() { QFile::remove(r); }\n" << "empresa" << propio;
        QTest::newRow("unlink") << "void f() { ::unlink(r); }\n" << "empresa" << propio;
        QTest::newRow("chmod por el nombre") << "void f() { ::chmod(r, 0666); }\n" << "empresa" << propio;
        QTest::newRow("permisos de Qt") << "void f() { f.setPermissions(p); }\n" << "empresa" << propio;
        QTest::newRow("abrir para escribir") << "void f() { f.open(QIODevice::WriteOnly); }\n" << "banco" << propio;
        QTest::newRow("crear con open") << "int f() { return ::open(r, O_RDWR | O_CREAT, 0600); }\n" << "empresa" << propio;
        QTest::newRow("renombrar con la biblioteca") << "void f() { std::rename(a, b); }\n" << "empresa" << propio;
        QTest::newRow("fs::rename") << "void f() { fs::rename(a, b, ec); }\n" << "contabilidad" << propio;
        QTest::newRow("un PDF de Qt") << "void f() { p->setOutputFileName(r); }\n" << "PDF" << propio;
        QTest::newRow("en su carpeta propia") << "void f() { QFile::remove(r); }\n" << "propia: la caché" << "";
        QTest::newRow("por el módulo") << "void f() { FicheroColocado f(r); }\n" << "empresa" << "";
        QTest::newRow("el módulo sin fila") << "void f() { sistema::BorrarFicheroPropio(r); }\n" << "" << fuera;
        QTest::newRow("en un comentario") << "// QFile::remove(r) would follow a link\nint g();\n" << "empresa"
                                          << "la tabla lo nombra y no escribe";
        QTest::newRow("en un texto") << "const char* t = \"::unlink(\";\n" << "" << "";
        QTest::newRow("en un comentario de bloque") << "/* ::chmod(r)\n ::unlink(r) */\nint g();\n" << "" << "";
        QTest::newRow("un paso que la fila dice y no da") << "void f() { FicheroColocado f(r); }\n" << "empresa `QuitarNombre`"
                                                          << "no usa QuitarNombre";
        QTest::newRow("un paso que no es del módulo") << "void f() { FicheroColocado f(r); Quitar(r); }\n" << "empresa `Quitar`"
                                                      << "Quitar no es un paso del módulo";
        QTest::newRow("los pasos que dice") << "void f() { FicheroColocado f(r); sistema::QuitarNombre(r); }\n"
                                            << "empresa `FicheroColocado`, `QuitarNombre`" << "";
    }
    void comprobacion() {
        QFETCH(QString, texto);
        QFETCH(QString, carpeta);
        QFETCH(QString, falta);
        QTemporaryDir raiz;
        const QString rel = QStringLiteral("src/company/modPlantado.cpp");
        QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("src/company")));
        // The module's header, whose steps the check knows by it.
        const QString cabecera = QStringLiteral("src/platform/system/FicherosCompartidos.h");
        QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("src/platform/system")));
        QVERIFY(QFile::copy(QDir(RaizRepositorio()).filePath(cabecera), QDir(raiz.path()).filePath(cabecera)));
        QFile f(QDir(raiz.path()).filePath(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        f.close();
        QList<Fila> tabla;
        // The folder column, then the steps the row names.
        QStringList pasos;
        for (auto it = QRegularExpression(QStringLiteral("`(\\w+)`")).globalMatch(carpeta); it.hasNext();) pasos << it.next().captured(1);
        if (!carpeta.isEmpty()) tabla.push_back({QStringLiteral("plantado"), rel, !carpeta.startsWith(QLatin1String("propia")), pasos});
        const QStringList faltas = Faltas(raiz.path(), tabla);
        if (falta.isEmpty()) {
            QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(faltas.size(), 1);
            QVERIFY2(faltas.first().contains(falta), qPrintable(faltas.first()));
            QVERIFY2(faltas.first().startsWith(rel), qPrintable(faltas.first()));
        }
    }
};

REGISTRAR_PRUEBA(PruebaEscritores)

}  // namespace PRUEBA_UNICA

#include "tst_Escritores.moc"
