// The Windows fonts a format names print in the metric-compatible families
// the program installs, whatever the desk's own fonts and preferences: read
// back from the fonts the PDF file holds and from where each text ends.

#include "platform/printer/ImpresionQt.h"
#include "printing/modImprimirDocumento.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/FuentesPrueba.h"
#include "support/Pdf.h"
#include "support/Pruebas.h"

#include <QFile>

namespace PRUEBA_UNICA {

namespace {

constexpr int kFormato = 3;
constexpr int kNumero = 2600003;
// Right-aligned items end here: the text starts 1.1 times its measured width to the left.
constexpr double kDerecha = 18;

struct ItemFuente {
    const char* fuente;     // as the format names it
    const char* izquierda;  // its left-aligned text
    const char* derecha;    // its right-aligned text
    const char* incluida;   // the font the PDF file holds
};
// The names in the cases the stored formats may spell them.
const ItemFuente kItems[] = {{"Arial", "Roble", "Nogal", "LiberationSans"},
                             {"Times New Roman", "Haya", "Cerezo", "LiberationSerif"},
                             {"courier new", "Pino", "Abeto", "LiberationMono"}};

double Puntos(double cm) { return cm * 72 / 2.54; }

}  // namespace

class PruebaFuentesPdf : public QObject {
    Q_OBJECT

private slots:
    void init() { pruebas::EmpresaEnEuros(); }

    // The three Windows names print in Liberation Sans, Serif and Mono, and
    // nothing else; a right-aligned text ends where its item says, measured
    // in the font it is drawn in.
    void liberationEnElPdf() {
        pruebas::InformarEscritorio();
        EXIGIR_FUENTES_IMPRESAS();
        pruebas::Formato(kFormato, pruebas::kFacturas);
        int linea = 0;
        double y = 2;
        for (const ItemFuente& i : kItems) {
            const QString fuente = QString::fromUtf8(i.fuente);
            pruebas::Item(kFormato, pruebas::kCabecera, ++linea, QStringLiteral("Texto Fijo"), 2, y,
                          {{QStringLiteral("Fuente"), fuente}, {QStringLiteral("Texto"), QString::fromUtf8(i.izquierda)}});
            pruebas::Item(kFormato, pruebas::kCabecera, ++linea, QStringLiteral("Texto Fijo"), kDerecha, y,
                          {{QStringLiteral("Fuente"), fuente},
                           {QStringLiteral("Texto"), QString::fromUtf8(i.derecha)},
                           {QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
            y += 1;
        }
        pruebas::Factura(kNumero, 1);
        const QString pdf = QStringLiteral("fuentes.pdf");
        QFile::remove(pdf);
        impresion::ProveedorQt proveedor;
        {
            auto s = proveedor.AbrirPdf(pdf);
            QVERIFY(ImprimirDocumento(kFormato, kNumero, false, s.get()));
        }
        QStringList esperadas;
        for (const ItemFuente& i : kItems) esperadas << QString::fromUtf8(i.incluida);
        QStringList incluidas = pruebas::FuentesPdf(pdf);
        incluidas.sort();
        esperadas.sort();
        QCOMPARE(incluidas, esperadas);

        const auto paginas = pruebas::PalabrasPorPagina(pdf);
        QCOMPARE(int(paginas.size()), 1);
        for (const ItemFuente& i : kItems) {
            const QString texto = QString::fromUtf8(i.derecha);
            const auto p = std::find_if(paginas[0].begin(), paginas[0].end(), [&](const pruebas::Palabra& w) { return w.texto == texto; });
            QVERIFY2(p != paginas[0].end(), i.derecha);
            const double fin = p->x + 1.1 * (p->xFin - p->x);
            QVERIFY2(qAbs(fin - Puntos(kDerecha)) < 0.5,
                     qPrintable(QStringLiteral("%1 en %2: de %3 a %4 pt, que no acaba en %5 pt")
                                    .arg(texto, QString::fromUtf8(i.fuente))
                                    .arg(p->x)
                                    .arg(p->xFin)
                                    .arg(Puntos(kDerecha))));
        }
    }

    // The same page on other desks: without fonts-urw-base35, with desks that
    // give the Windows names other families, and without fonts-liberation2,
    // where it fails naming the package.
    void enOtrosEscritorios_data() { pruebas::FilasEscritorios(); }
    void enOtrosEscritorios() { PROBAR_EN_ESCRITORIO_DE_LA_FILA("PruebaFuentesPdf", "liberationEnElPdf"); }
};

REGISTRAR_PRUEBA(PruebaFuentesPdf)

}  // namespace PRUEBA_UNICA

#include "tst_FuentesPdf.moc"
