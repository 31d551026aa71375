// The printing surface: the PDF output of the desktop provider and the
// recorded primitives of the test one.

#include "platform/printer/ImpresionGrabada.h"
#include "platform/printer/ImpresionQt.h"
#include "support/Pruebas.h"

#include <QFile>

class PruebaImpresion : public QObject {
    Q_OBJECT
private slots:
    void pdf() {
        impresion::ProveedorQt proveedor;
        {
            auto s = proveedor.AbrirPdf(QStringLiteral("prueba.pdf"));
            QVERIFY(s);
            // A4 whole: a PDF has no margins.
            QCOMPARE(qRound(s->Ancho() * 100), 2100);
            QCOMPARE(qRound(s->Alto() * 100), 2970);
            s->EstablecerPapel(15, 20);
            QCOMPARE(qRound(s->Ancho() * 100), 1500);
            QCOMPARE(qRound(s->Alto() * 100), 2000);
            s->EstablecerFuente({QStringLiteral("DejaVu Sans"), 12, true, false, false});
            const double ancho = s->AnchoTexto(QStringLiteral("Factura nº 2600001"));
            QVERIFY(ancho > 2.0 && ancho < 8.0);
            QVERIFY(s->AltoTexto(QStringLiteral("X")) > 0.3);
            s->Texto(2, 2, QStringLiteral("Factura nº 2600001"));
            s->Cuadro(1, 1, 20, 5, Qt::black);
            s->CuadroRelleno(1, 6, 20, 7, Qt::lightGray);
            s->NuevaPagina();
            QCOMPARE(s->Pagina(), 2);
            s->Linea(1, 1, 20, 1, Qt::black);
            s->FinDocumento();
        }
        QFile f(QStringLiteral("prueba.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        QVERIFY(contenido.startsWith("%PDF"));
        QCOMPARE(contenido.count("/Type /Page\n") + contenido.count("/Type /Page\r"), 2);
    }

    void grabada() {
        impresion::ProveedorGrabado p;
        auto s = p.Abrir();
        s->ActualY = 1;
        s->Imprimir(QStringLiteral("Línea 1"));
        s->Imprimir(QStringLiteral("Línea 2"));
        QCOMPARE(p.Textos(), (QStringList{QStringLiteral("Línea 1"), QStringLiteral("Línea 2")}));
        QCOMPARE(p.primitivas[0].y1, 1.0);
        QVERIFY(p.primitivas[1].y1 > p.primitivas[0].y1);
        QCOMPARE(p.primitivas[1].x1, 0.0);
        p.impresoras.clear();
        QVERIFY(!p.Abrir());
    }

    // The set-up's orientation reaches the open job and every later one.
    void orientacion() {
        impresion::ProveedorGrabado p;
        impresion::Establecer(&p);
        impresion::EstablecerApaisadoImpresora(true);
        QVERIFY(impresion::Impresora().Ancho() > impresion::Impresora().Alto());
        impresion::TerminarImpresora();
        QVERIFY(impresion::Impresora().Ancho() > impresion::Impresora().Alto());
        impresion::EstablecerApaisadoImpresora(false);
        QVERIFY(impresion::Impresora().Ancho() < impresion::Impresora().Alto());
        impresion::TerminarImpresora();
        QVERIFY(impresion::Impresora().Ancho() < impresion::Impresora().Alto());
        impresion::AbandonarImpresora();
        impresion::Establecer(nullptr);
    }
};

REGISTRAR_PRUEBA(PruebaImpresion)

#include "tst_Impresion.moc"
