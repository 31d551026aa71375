// The long invoice printed to a PDF file, read back with poppler's tools:
// its pages, the texts of each page and their left edges.

#include "platform/printer/ImpresionQt.h"
#include "printing/modImprimirDocumento.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pdf.h"
#include "support/Pruebas.h"

#include <QRegularExpression>

namespace PRUEBA_UNICA {

namespace {

using pruebas::Palabra;
using pruebas::PalabrasPorPagina;

// PDF coordinates count in points, 72 to an inch of 2.54 cm: 13 cm is 936 / 2.54 = 368.5 points.
double Puntos(double cm) { return cm * 72 / 2.54; }

// How many words 'texto' start at 'cm' from the left edge.
int Cuantas(const std::vector<Palabra>& palabras, const QString& texto, double cm) {
    // The text must match exactly and the left edge to within half a point, about 0.18 mm, so the
    // same word in another column is not counted.
    return int(std::count_if(palabras.begin(), palabras.end(),
                             [&](const Palabra& p) { return p.texto == texto && qAbs(p.x - Puntos(cm)) < 0.5; }));
}

// 'error' has to be looked at first: after a failure 'paginas' may be empty or hold another number
// of pages than asked for, and indexing it would run past the end.
struct Impreso {
    DocumentoImpreso modelo;
    std::vector<std::vector<Palabra>> paginas;
    QString error;  // what differs, empty when nothing does
};

// The page model as a PDF measures it, then the same run printed to a PDF
// and read back: 'paginas' pages, each holding the model's texts word for
// word, each text starting at its place in the model.
Impreso ImprimirYLeer(int formato, int numero, int paginas) {
    // The format and the document must already be stored, since the composed model is dereferenced
    // at once.
    Impreso r;
    impresion::ProveedorQt proveedor;
    {
        // The model is composed with the metrics, font and colour of a PDF surface, so that its
        // text places can be compared with those of a PDF.
        auto s = proveedor.AbrirPdf(QStringLiteral("medida.pdf"));
        MetricasSuperficie metricas(*s);
        r.modelo = *ComponerDocumento(formato, numero, false, metricas, EstadoImpresora{s->Fuente(), s->Color()});
        // This surface serves for measuring alone; it is given up here, and its block ends before
        // the second one is opened.
        s->Abandonar();
    }
    {
        // The block ends the surface's life before poppler opens the file below.
        auto s = proveedor.AbrirPdf(QStringLiteral("factura.pdf"));
        if (!ImprimirDocumento(formato, numero, false, s.get())) {
            r.error = QStringLiteral("no se ha impreso");
            return r;
        }
    }
    const QString info = pruebas::EjecutarPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("factura.pdf")});
    r.paginas = PalabrasPorPagina(QStringLiteral("factura.pdf"));
    // The line break after the number keeps a wanted 1 from matching "Pages: 10". The three counts
    // have to agree, because the loop below indexes the model and the pages read with the same
    // 'n'.
    if (!info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(paginas))) || int(r.modelo.paginas.size()) != paginas ||
        int(r.paginas.size()) != paginas) {
        r.error = QStringLiteral("%1 páginas en el modelo, %2 leídas: %3").arg(r.modelo.paginas.size()).arg(r.paginas.size()).arg(info);
        return r;
    }
    for (int n = 0; n < paginas; ++n) {
        const std::vector<Palabra>& palabras = r.paginas[std::size_t(n)];
        QStringList esperadas, leidas;
        // A text of the model is split at its blanks because poppler gives single words: "uno dos"
        // becomes two expected words.
        for (const ElementoPagina& e : r.modelo.paginas[std::size_t(n)].elementos)
            if (e.tipo == ElementoPagina::Tipo::Texto) esperadas << e.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const Palabra& p : palabras) leidas << p.texto;
        // The order of the words read need not be the model's, so both lists are sorted. Repeated
        // words stay in them, so one copy too few still shows.
        esperadas.sort();
        leidas.sort();
        if (leidas != esperadas) {
            r.error = QStringLiteral("página %1: %2\nen lugar de %3")
                          .arg(n + 1)
                          .arg(leidas.join(QLatin1Char('|')), esperadas.join(QLatin1Char('|')));
            return r;
        }
        // Sorting lost the places, so a second pass looks for each text that is not empty where
        // the model puts it.
        for (const ElementoPagina& e : r.modelo.paginas[std::size_t(n)].elementos) {
            if (e.tipo != ElementoPagina::Tipo::Texto || e.texto.isEmpty()) continue;
            // The model knows where a text starts, not where its later words fall, so the first
            // word stands for the whole.
            const QString primera = e.texto.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            const bool hallada = std::any_of(palabras.begin(), palabras.end(), [&](const Palabra& p) {
                // Half a point is allowed sideways but three points, about 1 mm, up and down.
                return p.texto == primera && qAbs(p.x - Puntos(e.x.Valor())) < 0.5 && qAbs(p.y - Puntos(e.y.Valor())) < 3;
            });
            if (!hallada) {
                r.error = QString::fromUtf8("página %1: «%2» en %3, %4").arg(n + 1).arg(e.texto).arg(e.x.Valor()).arg(e.y.Valor());
                return r;
            }
        }
    }
    return r;
}

}  // namespace

// ImprimirYLeer shows that the PDF agrees with the model; the fixed counts here show that the
// model itself is right.
class PruebaImprimirDocumentoPdf : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros(); }

    void facturaLarga() {
        pruebas::FacturaLarga(300);
        // Format 1 is asked for ten pages; a different number comes back as an error.
        const Impreso impreso = ImprimirYLeer(1, pruebas::kFacturaLarga, 10);
        QVERIFY2(impreso.error.isEmpty(), qPrintable(impreso.error));
        const auto& paginas = impreso.paginas;
        for (int n = 0; n < 10; ++n) {
            const std::vector<Palabra>& palabras = paginas[std::size_t(n)];
            const auto en = [&](const QString& texto, double cm) { return Cuantas(palabras, texto, cm); };
            // Nine pages of 32 lines and a last one of 12 make the 300 asked for above.
            QCOMPARE(en(QStringLiteral("Tablero"), 4), n < 9 ? 32 : 12);
            QCOMPARE(en(QString::fromUtf8("Página"), 13), 1);
            // The page number is a word of its own, 2.5 cm to the right of "Página".
            QCOMPARE(en(QString::number(n + 1), 15.5), 1);
            QCOMPARE(en(QStringLiteral("Continua"), 13), n < 9 ? 1 : 0);
            QCOMPARE(en(QStringLiteral("Fin"), 1), n == 9 ? 1 : 0);
        }
    }

    // The whole invoice: its lines and notes over two pages, the subtotal,
    // the foot with its totals and receipts on the last.
    void facturaCompleta() {
        pruebas::FacturaCompleta();
        const Impreso impreso = ImprimirYLeer(2, pruebas::kFacturaCompleta, 2);
        // A failed check leaves the test here, so both pages exist when they are indexed below.
        QVERIFY2(impreso.error.isEmpty(), qPrintable(impreso.error));
        const auto& paginas = impreso.paginas;
        const std::vector<Palabra>& primera = paginas[0];
        const std::vector<Palabra>& segunda = paginas[1];
        // The 26 here and the 6 on the second page add up to 32 "Tablero" lines.
        QCOMPARE(Cuantas(primera, QStringLiteral("Tablero"), 3.5), 26);
        QCOMPARE(Cuantas(segunda, QStringLiteral("Tablero"), 3.5), 6);
        QCOMPARE(Cuantas(primera, QString::fromUtf8("Albarán"), 3.5), 2);
        QCOMPARE(Cuantas(primera, QStringLiteral("Bisagra"), 3.5), 3);
        QCOMPARE(Cuantas(primera, QStringLiteral("Continua"), 13), 1);
        // These are looked for anywhere on the page, without a place.
        for (const char* texto : {"507,54", "Total"})
            QVERIFY2(std::any_of(primera.begin(), primera.end(), [&](const Palabra& p) { return p.texto == QString::fromUtf8(texto); }), texto);
        // The foot on the last page only.
        for (const char* texto : {"669,42", "134,28", "806,70", "134.224", "Dos", "30-12-2026", "200,00", "150,50", "encargado."}) {
            const auto hay = [&](const std::vector<Palabra>& ps) {
                return std::any_of(ps.begin(), ps.end(), [&](const Palabra& p) { return p.texto == QString::fromUtf8(texto); });
            };
            // Both halves are needed: a foot printed on both pages would pass the first one.
            QVERIFY2(hay(segunda) && !hay(primera), texto);
        }
    }
};

REGISTRAR_PRUEBA(PruebaImprimirDocumentoPdf)

}  // namespace PRUEBA_UNICA

#include "tst_ImprimirDocumentoPdf.moc"
