// Every Ctrl key of the program comes from the one key table
// (gui/BarraFichero): no source spells one by hand, neither in a key test
// nor in a tip; and a utility window claims exactly the keys it runs, so a
// key with an extra modifier is neither run nor taken from the desktop.

#include "support/PruebaConPrincipal.h"
#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "utilities/modAgenda.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>

namespace PRUEBA_UNICA {

namespace tabla_atajos {

// The table and its readers.
const char* const kTabla = "gui/BarraFichero.cpp";

// The sources that test Ctrl themselves, each for a key no command of the
// table runs.
const struct {
    const char* fuente;
    const char* porque;
} kExcepciones[] = {
    {"reports/PiezasListado.cpp", "Ctrl+F is swallowed in a listing, no command"},
};

QString Fuentes() { return QDir(QStringLiteral(BREVANTILO_FUENTES_PRUEBAS)).absoluteFilePath(QStringLiteral("../src")); }

// A source's statements with their comments left out (string literals
// kept), each with the line it starts on, and its string literals.
struct Trozos {
    std::vector<std::pair<int, QString>> sentencias;
    std::vector<std::pair<int, QString>> literales;
};

Trozos Trocear(const QString& s) {
    Trozos t;
    QString sentencia, literal;
    int linea = 1, inicio = 1;
    enum { Codigo, Cadena, Caracter, Linea, Bloque } estado = Codigo;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar sig = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == QLatin1Char('\n')) ++linea;
        switch (estado) {
        case Codigo:
            if (c == QLatin1Char('/') && sig == QLatin1Char('/')) estado = Linea;
            else if (c == QLatin1Char('/') && sig == QLatin1Char('*')) estado = Bloque;
            else if (c == QLatin1Char('"')) {
                estado = Cadena;
                literal.clear();
                sentencia += c;
            } else if (c == QLatin1Char('\'')) {
                estado = Caracter;
                sentencia += c;
            } else if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
                t.sentencias.emplace_back(inicio, sentencia);
                sentencia.clear();
                inicio = linea;
            } else {
                if (sentencia.trimmed().isEmpty()) inicio = linea;
                sentencia += c;
            }
            break;
        case Cadena:
        case Caracter:
            sentencia += c;
            if (c == QLatin1Char('\\')) {
                sentencia += sig;
                if (estado == Cadena) literal += sig;
                ++i;
            } else if (c == QLatin1Char(estado == Cadena ? '"' : '\'')) {
                if (estado == Cadena) t.literales.emplace_back(linea, literal);
                estado = Codigo;
            } else if (estado == Cadena) {
                literal += c;
            }
            break;
        case Linea:
            if (c == QLatin1Char('\n')) estado = Codigo;
            break;
        case Bloque:
            if (c == QLatin1Char('*') && sig == QLatin1Char('/')) {
                estado = Codigo;
                ++i;
            }
            break;
        }
    }
    t.sentencias.emplace_back(inicio, sentencia);
    return t;
}

// Where a source spells a Ctrl key: a tip or name with "Ctrl+", a key
// tested with Ctrl among its modifiers, or a flag kept for such a test. A
// set of modifiers a key must be without ("none of Ctrl, Alt") is no Ctrl key.
QStringList CtrlAMano(const QString& ruta, const QString& texto) {
    static const QRegularExpression ningunoDe(
        QStringLiteral("(?<!==)(?<!== )\\(\\s*Qt::\\w+Modifier(?:\\s*\\|\\s*Qt::\\w+Modifier)+\\s*\\)"));
    static const QRegularExpression bandera(QStringLiteral("\\bbool\\s+\\w+\\s*=[^=].*==\\s*Qt::ControlModifier"));
    QStringList r;
    const Trozos t = Trocear(texto);
    for (const auto& [linea, literal] : t.literales)
        if (literal.contains(QLatin1String("Ctrl+"))) r << QStringLiteral("%1:%2 \"%3\"").arg(ruta).arg(linea).arg(literal);
    for (const auto& [linea, sentencia] : t.sentencias) {
        const QString s = QString(sentencia).remove(ningunoDe).simplified();
        if (!s.contains(QLatin1String("ControlModifier"))) continue;
        if (s.contains(QLatin1String("Qt::Key_")) || s.contains(bandera)) r << QStringLiteral("%1:%2 %3").arg(ruta).arg(linea).arg(s);
    }
    return r;
}

}  // namespace tabla_atajos

using namespace tabla_atajos;

class PruebaTablaAtajos : public PruebaConPrincipal {
    Q_OBJECT

    // Whether the window takes the key before any control or menu would.
    static bool Reclamada(QWidget* w, int tecla, Qt::KeyboardModifiers m) {
        QKeyEvent atajo(QEvent::ShortcutOverride, tecla, m);
        atajo.setAccepted(false);
        QApplication::sendEvent(w, &atajo);
        return atajo.isAccepted();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    // No source but the table's spells a Ctrl key; each exception still
    // has the key it is kept for.
    void ctrlSoloEnLaTabla() {
        const QDir raiz(Fuentes());
        QStringList fuera;
        QStringList excepcionesUsadas;
        QDirIterator it(raiz.absolutePath(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        int leidas = 0;
        while (it.hasNext()) {
            const QString ruta = raiz.relativeFilePath(it.next());
            if (ruta == QLatin1String(kTabla)) continue;
            QFile f(it.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++leidas;
            const QStringList halladas = CtrlAMano(ruta, QString::fromUtf8(f.readAll()));
            if (halladas.isEmpty()) continue;
            bool excepcion = false;
            for (const auto& x : kExcepciones)
                if (ruta == QLatin1String(x.fuente)) excepcion = true;
            if (excepcion) excepcionesUsadas << ruta;
            else fuera << halladas;
        }
        QVERIFY(leidas > 100);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QLatin1Char('\n'))));
        for (const auto& x : kExcepciones) QVERIFY2(excepcionesUsadas.contains(QLatin1String(x.fuente)), x.fuente);
    }

    // The scan itself: what it finds and what it leaves.
    void escaneo_data() {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<bool>("hallada");
        QTest::newRow("Ctrl solo") << "if (m == Qt::ControlModifier && k->key() == Qt::Key_S) salir();" << true;
        QTest::newRow("Ctrl con cualquier otro") << "return k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier);" << true;
        QTest::newRow("bandera aparte") << "const bool control = m == Qt::ControlModifier;" << true;
        QTest::newRow("consejo") << "QStringLiteral(\"Nueva Línea (Ctrl+N)\");" << true;
        QTest::newRow("Ctrl y Mayús") << "if (k->key() == Qt::Key_F10 && m == (Qt::ShiftModifier | Qt::ControlModifier)) f();" << true;
        QTest::newRow("sin Ctrl") << "if (m & (Qt::ControlModifier | Qt::AltModifier)) return false;" << false;
        QTest::newRow("tecla sin Ctrl ni Alt")
            << "return k->key() == Qt::Key_F4 && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));" << false;
        QTest::newRow("ninguna otra con Ctrl") << "if (m == Qt::ControlModifier) return false;" << false;
        QTest::newRow("comentario") << "// Ctrl+S closes, Qt::Key_S == Qt::ControlModifier\nint x;" << false;
        QTest::newRow("de la tabla") << "if (EsAtajoDe(k, \"salir\")) salir();" << false;
    }
    void escaneo() {
        QFETCH(QString, fuente);
        QFETCH(bool, hallada);
        QCOMPARE(!CtrlAMano(QStringLiteral("x.cpp"), fuente).isEmpty(), hallada);
    }

    // Ctrl+S closes a utility window; with Alt or Shift besides it is no
    // key of the window: not taken and nothing done.
    void salirSinOtroModificador_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("cierra");
        for (const char* v : {"frmEtiquetas", "frmEtiquetasArticulos", "frmEnlaceContaplus", "frmTelefonos", "frmUtiAgenda", "frmUtiCalculadora"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 Ctrl+S").arg(QLatin1String(v)))) << v << int(Qt::ControlModifier) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 Ctrl+Alt+S").arg(QLatin1String(v))))
                << v << int(Qt::ControlModifier | Qt::AltModifier) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 Ctrl+Mayus+S").arg(QLatin1String(v))))
                << v << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        }
    }
    void salirSinOtroModificador() {
        QFETCH(QString, ventana);
        QFETCH(int, modificadores);
        QFETCH(bool, cierra);
        const Qt::KeyboardModifiers m(modificadores);
        // The desk utilities keep their rows in the agenda's file.
        QFile::remove(kFicheroAgenda);
        catalogo::CrearAgenda(kFicheroAgenda);
        QPointer<QWidget> w = AbrirRegistrada(ventana);
        QVERIFY(w);
        QCOMPARE(Reclamada(w, Qt::Key_S, m), cierra);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_S, m);
        Vaciar();
        QCOMPARE(!w || !w->isVisible(), cierra);
    }
};

REGISTRAR_PRUEBA(PruebaTablaAtajos)

}  // namespace PRUEBA_UNICA

#include "tst_TablaAtajos.moc"
