/*
 * Lets font tests run against fonts other than the ones this machine gives them. DosFundiciones
 * registers an altered copy of a font file with this process for as long as the object lives, and
 * MotivoSinFuentesImpresas compares the installed families with the ones printing needs. For other
 * desks, FilasEscritorios builds rows that each carry a fontconfig file, and EnEscritorioDeLaFila
 * writes that file, starts this same executable again under it and judges the run by its exit code
 * and text output. InformarEscritorio, called in the child run, prints the line the parent then
 * searches for, so the two share one prefix.
 */
#include "support/FuentesPrueba.h"

#include "platform/system/FuentesEquivalentes.h"
#include "platform/system/Sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

namespace pruebas {

namespace {

// What setup.sh installs (fonts-dejavu-core).
const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The font's vendor (the foundry the font database reports) replaced: the
// four letters at offset 58 of the "OS/2" table, found in the table directory.
bool CambiarFabricante(QByteArray& fuente, const char (&fabricante)[5]) {
    // A font file opens with a 12-byte header, whose bytes 4 and 5 hold the table count in
    // big-endian order, followed by 16-byte directory entries.
    if (fuente.size() < 12) return false;
    const auto* datos = reinterpret_cast<const uchar*>(fuente.constData());
    const int tablas = qFromBigEndian<quint16>(datos + 4);
    for (int i = 0; i < tablas; ++i) {
        const qsizetype entrada = 12 + 16 * i;
        // The entry must lie wholly inside the data before its tag and offset are read. For i = 1
        // it starts at 28 and its offset field is at 36.
        if (entrada + 16 > fuente.size()) return false;
        if (fuente.mid(entrada, 4) != "OS/2") continue;
        const qsizetype tabla = qFromBigEndian<quint32>(datos + entrada + 8);
        if (tabla + 62 > fuente.size()) return false;
        // Four bytes replace four, so the offsets in the directory stay valid. The replacement may
        // detach the array and leave datos dangling, which is harmless only because the function
        // returns at once.
        fuente.replace(tabla + 58, 4, fabricante, 4);
        return true;
    }
    return false;
}

}  // namespace

DosFundiciones::DosFundiciones() {
    QFile original(kDejaVuSans);
    if (!original.open(QIODevice::ReadOnly)) return;
    QByteArray fuente = original.readAll();
    // An early return leaves id_ at -1, the same value Qt gives when it rejects the font, so
    // Cargada() covers each of these failures.
    if (!CambiarFabricante(fuente, "OTRA")) return;
    id_ = QFontDatabase::addApplicationFontFromData(fuente);
}

DosFundiciones::~DosFundiciones() {
    if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
}

QString MotivoSinFuentesImpresas() {
    const QStringList familias = sistema::NombresFamilias(QFontDatabase::families());
    QStringList faltan;
    // Only equivalents that come from kPaqueteFuentes count; a missing family of another package
    // is not reported.
    for (const sistema::FuenteEquivalente& e : sistema::FuentesEquivalentes())
        if (e.paquete == sistema::kPaqueteFuentes && !familias.contains(e.familia, Qt::CaseInsensitive)) faltan << e.familia;
    if (faltan.isEmpty()) return QString();
    return QStringLiteral("Faltan las fuentes %1 del paquete %2 («bash setup.sh test» lo instala): la página se imprimiría "
                          "en las fuentes que tenga este sistema")
        .arg(faltan.join(QStringLiteral(", ")), sistema::kPaqueteFuentes);
}

namespace {

// Written by InformarEscritorio in the child run and searched for by EnEscritorioDeLaFila in the
// parent.
const QString kArialEscritorio = QStringLiteral("Arial en este escritorio: ");

// A desk's fonts.conf: the system's configuration, then 'reglas'.
QString Configuracion(const QString& reglas) {
    // The system's file is included first, so a desk differs from this one only by its extra
    // rules.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                          "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n") +
           reglas + QStringLiteral("</fontconfig>\n");
}

// A desk without the font files under folders matching 'carpetas'.
QString Sin(const QString& carpetas) {
    // Rejecting by path hides the files from fontconfig in the child run only; nothing is
    // uninstalled.
    return Configuracion(QStringLiteral("  <selectfont><rejectfont><glob>%1</glob></rejectfont></selectfont>\n").arg(carpetas));
}

// A desk whose own preferences give the Windows names other families.
QString Prefiere(const QString& sans, const QString& serif, const QString& mono) {
    QString reglas;
    // Arial and Arial Narrow share the sans family. The strong binding makes the preferred family
    // outrank the weaker matches fontconfig would otherwise weigh.
    for (const auto& [windows, familia] : {std::pair{QStringLiteral("Arial"), sans}, std::pair{QStringLiteral("Arial Narrow"), sans},
                                           std::pair{QStringLiteral("Times New Roman"), serif}, std::pair{QStringLiteral("Courier New"), mono}})
        reglas += QStringLiteral("  <alias binding=\"strong\"><family>%1</family><prefer><family>%2</family></prefer></alias>\n")
                      .arg(windows, familia);
    return Configuracion(reglas);
}

}  // namespace

// QFontInfo gives the family actually matched, whereas QFont::family() would just repeat the
// requested "Arial".
void InformarEscritorio() { qInfo("%s%s", qPrintable(kArialEscritorio), qPrintable(sistema::NombreFamilia(QFontInfo(QFont(QStringLiteral("Arial"))).family()))); }

// The column names and types must match the QFETCH calls in EnEscritorioDeLaFila. An empty "arial"
// leaves the family unchecked, and an empty "necesita" means the row is never skipped.
void FilasEscritorios() {
    QTest::addColumn<QString>("configuracion");
    QTest::addColumn<QString>("arial");
    QTest::addColumn<bool>("falla");
    QTest::addColumn<QString>("necesita");
    QTest::addColumn<QString>("paquete");
    QTest::newRow("sin fonts-urw-base35") << Sin(QStringLiteral("*/urw-base35/*")) << QString() << false << QString() << QString();
    QTest::newRow("que da Arial en Nimbus Sans")
        << Prefiere(QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Roman"), QStringLiteral("Nimbus Mono PS")) << QStringLiteral("Nimbus Sans")
        << false << QStringLiteral("Nimbus Sans") << QStringLiteral("fonts-urw-base35");
    QTest::newRow("que da Arial en DejaVu Sans")
        << Prefiere(QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")) << QStringLiteral("DejaVu Sans")
        << false << QStringLiteral("DejaVu Sans") << QStringLiteral("fonts-dejavu-core");
    QTest::newRow("sin fonts-liberation2") << Sin(QStringLiteral("*/liberation*/*")) << QString() << true << QString() << QString();
}

// QFETCH reads the current row of the running test, so this works only inside a test function
// whose data comes from FilasEscritorios.
EnEscritorio EnEscritorioDeLaFila(const char* clase, const char* funcion) {
    QFETCH(QString, configuracion);
    QFETCH(QString, arial);
    QFETCH(bool, falla);
    QFETCH(QString, necesita);
    QFETCH(QString, paquete);
    EnEscritorio r;
    // Preferring a family that is not installed would have no effect, and the run would then say
    // nothing about the row's desk.
    if (!necesita.isEmpty() && !QFontDatabase::hasFamily(necesita)) {
        r.omitida = QStringLiteral("este sistema no tiene %1 (paquete %2)").arg(necesita, paquete);
        return r;
    }
    const QString fichero = QDir::current().absoluteFilePath(QStringLiteral("escritorio-fonts.conf"));
    QFile conf(fichero);
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate) || conf.write(configuracion.toUtf8()) < 0) {
        r.fallo = QStringLiteral("no se puede escribir ") + fichero;
        return r;
    }
    // Closing flushes the buffered text to disk before the child reads it.
    conf.close();
    QProcess p;
    // Setting a process environment replaces the inherited one, so it starts from a full copy and
    // changes one variable.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("FONTCONFIG_FILE"), fichero);
    p.setProcessEnvironment(entorno);
    // With the channels merged, readAll() below returns what the child wrote to standard error as
    // well.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--clase"), QString::fromUtf8(clase), QString::fromUtf8(funcion)});
    // Also false when the program could not be started, so that case is reported here too.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.fallo = QStringLiteral("la prueba en el otro escritorio no acaba");
        return r;
    }
    const QString salida = QString::fromUtf8(p.readAll());
    const bool acabo = p.exitStatus() == QProcess::NormalExit;
    const QString funcionFallida = QStringLiteral("FAIL!  : ");
    // An expected failure must also name the package, so a crash or an unrelated failure does not
    // satisfy the row. An expected pass needs the function's own PASS line, because a skipped test
    // also exits with 0.
    if (falla) {
        if (!acabo || p.exitCode() == 0 || !salida.contains(funcionFallida) || !salida.contains(sistema::kPaqueteFuentes))
            r.fallo = QStringLiteral("la prueba había de fallar nombrando %1:\n%2").arg(sistema::kPaqueteFuentes, salida);
    } else if (const QRegularExpression paso(QStringLiteral("^PASS   : \\S*::%1\\(\\)$").arg(QString::fromUtf8(funcion)),
                                             QRegularExpression::MultilineOption);
               !acabo || p.exitCode() != 0 || !salida.contains(paso) || salida.contains(funcionFallida)) {
        r.fallo = QStringLiteral("la prueba ha fallado en el otro escritorio:\n") + salida;
    } else if (!arial.isEmpty() && !salida.contains(kArialEscritorio + arial + QLatin1Char('\n'))) {
        // The newline in the search ends the name: a desk giving "DejaVu Sans Mono" does not pass
        // for "DejaVu Sans".
        r.fallo = QStringLiteral("ese escritorio no da Arial en %1:\n%2").arg(arial, salida);
    }
    return r;
}

}  // namespace pruebas
