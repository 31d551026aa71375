// The HTML page keeps the font a format names for the reader's browser, and
// places a right-aligned text by that Windows font's widths (those of the
// metric-compatible family the program installs), whatever the desk's own
// fonts and preferences.

#include "printing/html/modDocumentoHTML.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/FuentesPrueba.h"
#include "support/Pruebas.h"
#include "PaginaPrueba.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace PRUEBA_UNICA {

namespace {

constexpr double kDerecha = 15;

struct ItemFuente {
    const char* fuente;   // as the format names it
    const char* texto;
    const char* familia;  // whose widths place it
};
const ItemFuente kItems[] = {{"Arial", "Nogal macizo", "Liberation Sans"},
                             {"Times New Roman", "Cerezo barnizado", "Liberation Serif"},
                             {"courier new", "Abeto", "Liberation Mono"}};

// Where the text starts, in cm: 1.1 times its width in 'familia' at 10
// points left of the item, measured on 2540 dots per inch as the page is.
double Izquierda(const char* familia, const char* texto) {
    QImage dispositivo(1, 1, QImage::Format_RGB32);
    dispositivo.setDotsPerMeterX(100000);
    dispositivo.setDotsPerMeterY(100000);
    QFont f(QString::fromUtf8(familia));
    f.setPointSizeF(10);
    return kDerecha - 1.1 * QFontMetricsF(f, &dispositivo).horizontalAdvance(QString::fromUtf8(texto)) / 1000.0;
}

}  // namespace

class PruebaFuentesHTML : public QObject {
    Q_OBJECT

private slots:
    void init() { pruebas::EmpresaEnEuros(); }

    // Each item keeps its stored name, in any case, and starts where its
    // text's width in the Windows font puts it; the page passes xmllint.
    void anchosDeWindows() {
        pruebas::InformarEscritorio();
        EXIGIR_FUENTES_IMPRESAS();
        pruebas::Formato(1, pruebas::kFacturas);
        int linea = 0;
        for (const ItemFuente& i : kItems)
            pruebas::Item(1, pruebas::kCabecera, ++linea, QStringLiteral("Texto Fijo"), kDerecha, linea,
                          {{QStringLiteral("Fuente"), QString::fromUtf8(i.fuente)},
                           {QStringLiteral("Texto"), QString::fromUtf8(i.texto)},
                           {QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
        pruebas::Factura(1, 1);
        QStringList lineas;
        const QString faltas = pruebas::FaltasPagina(GenerarDocumentoHTML(1, 1), &lineas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
        for (const ItemFuente& i : kItems) {
            const qsizetype cierre = lineas.indexOf(QString::fromUtf8(i.texto) + QStringLiteral("</div></font>"));
            QVERIFY2(cierre > 0, qPrintable(lineas.join(QLatin1Char('\n'))));
            const QString& abre = lineas[cierre - 1];
            QVERIFY2(abre.startsWith(QStringLiteral("<font face='%1'><div style='LEFT: ").arg(QString::fromUtf8(i.fuente))), qPrintable(abre));
            const auto m = QRegularExpression(QStringLiteral("LEFT: ([0-9.]+)cm")).match(abre);
            QVERIFY2(m.hasMatch(), qPrintable(abre));
            const double esperada = Izquierda(i.familia, i.texto);
            QVERIFY2(qAbs(m.captured(1).toDouble() - esperada) < 1e-6,
                     qPrintable(QStringLiteral("%1 en %2: %3 en lugar de %4 cm").arg(QString::fromUtf8(i.texto), QString::fromUtf8(i.fuente), m.captured(1)).arg(esperada)));
        }
    }

    // The same page on other desks (see FilasEscritorios).
    void enOtrosEscritorios_data() { pruebas::FilasEscritorios(); }
    void enOtrosEscritorios() { PROBAR_EN_ESCRITORIO_DE_LA_FILA("PruebaFuentesHTML", "anchosDeWindows"); }
};

REGISTRAR_PRUEBA(PruebaFuentesHTML)

}  // namespace PRUEBA_UNICA

#include "tst_FuentesHTML.moc"
