// The long invoice printed to a PDF file, read back with poppler's tools:
// its pages, the texts of each page and their left edges.

#include "platform/printer/ImpresionQt.h"
#include "printing/modImprimirDocumento.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

struct Palabra {
    QString texto;
    double x = 0;
    double y = 0;
};

// A poppler tool's output; fails the test when the tool is missing.
QString Ejecutar(const QString& programa, const QStringList& argumentos) {
    if (QStandardPaths::findExecutable(programa).isEmpty())
        qFatal("%s no está instalado: «bash setup.sh test» instala poppler-utils", qPrintable(programa));
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("%s ha fallado", qPrintable(programa));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Desescapar(QString t) {
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    return t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The words of every page with their top left corners in points.
std::vector<std::vector<Palabra>> PalabrasPorPagina(const QString& pdf) {
    const QString html = Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression kPalabra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<std::vector<Palabra>> paginas;
    for (const QString& pagina : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        std::vector<Palabra> palabras;
        for (auto m = kPalabra.globalMatch(pagina); m.hasNext();) {
            const auto c = m.next();
            palabras.push_back({Desescapar(c.captured(3)), c.captured(1).toDouble(), c.captured(2).toDouble()});
        }
        paginas.push_back(std::move(palabras));
    }
    return paginas;
}

double Puntos(double cm) { return cm * 72 / 2.54; }

}  // namespace

class PruebaImprimirDocumentoPdf : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros(); }

    void facturaLarga() {
        pruebas::FacturaLarga(300);
        impresion::ProveedorQt proveedor;
        // The page model as this PDF measures it, then the same run printed.
        DocumentoImpreso modelo;
        {
            auto s = proveedor.AbrirPdf(QStringLiteral("medida.pdf"));
            MetricasSuperficie metricas(*s);
            modelo = *ComponerDocumento(1, pruebas::kFacturaLarga, false, metricas, EstadoImpresora{s->Fuente(), s->Color()});
            s->Abandonar();
        }
        auto s = proveedor.AbrirPdf(QStringLiteral("factura.pdf"));
        QVERIFY(ImprimirDocumento(1, pruebas::kFacturaLarga, false, s.get()));
        s.reset();

        // As on the recording printer: 32 rows a page, 10 pages.
        QCOMPARE(int(modelo.paginas.size()), 10);
        const QString info = Ejecutar(QStringLiteral("pdfinfo"), {QStringLiteral("factura.pdf")});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+10\\n"))), qPrintable(info));

        const auto paginas = PalabrasPorPagina(QStringLiteral("factura.pdf"));
        QCOMPARE(int(paginas.size()), 10);
        for (int n = 0; n < 10; ++n) {
            const std::vector<Palabra>& palabras = paginas[std::size_t(n)];
            // The page's words are the model's texts, word for word.
            QStringList esperadas, leidas;
            for (const ElementoPagina& e : modelo.paginas[std::size_t(n)].elementos)
                if (e.tipo == ElementoPagina::Tipo::Texto) esperadas << e.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const Palabra& p : palabras) leidas << p.texto;
            esperadas.sort();
            leidas.sort();
            QCOMPARE(leidas, esperadas);
            // Every text starts at its place in the model: the left-aligned
            // ones at their item's Horizontal.
            for (const ElementoPagina& e : modelo.paginas[std::size_t(n)].elementos) {
                if (e.tipo != ElementoPagina::Tipo::Texto || e.texto.isEmpty()) continue;
                const QString primera = e.texto.section(QLatin1Char(' '), 0, 0);
                const bool hallada = std::any_of(palabras.begin(), palabras.end(), [&](const Palabra& p) {
                    return p.texto == primera && qAbs(p.x - Puntos(e.x.Valor())) < 0.5 && qAbs(p.y - Puntos(e.y.Valor())) < 3;
                });
                QVERIFY2(hallada, qPrintable(QStringLiteral("página %1: «%2» en %3, %4").arg(n + 1).arg(e.texto)
                                                 .arg(e.x.Valor()).arg(e.y.Valor())));
            }
            const auto en = [&](const QString& texto, double cm) {
                return std::count_if(palabras.begin(), palabras.end(), [&](const Palabra& p) {
                    return p.texto == texto && qAbs(p.x - Puntos(cm)) < 0.5;
                });
            };
            QCOMPARE(en(QStringLiteral("Tablero"), 4), n < 9 ? 32 : 12);
            QCOMPARE(en(QString::fromUtf8("Página"), 13), 1);
            QCOMPARE(en(QString::number(n + 1), 15.5), 1);
            QCOMPARE(en(QStringLiteral("Continua"), 13), n < 9 ? 1 : 0);
            QCOMPARE(en(QStringLiteral("Fin"), 1), n == 9 ? 1 : 0);
        }
    }
};

REGISTRAR_PRUEBA(PruebaImprimirDocumentoPdf)

#include "tst_ImprimirDocumentoPdf.moc"
