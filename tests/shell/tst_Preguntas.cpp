// The small prompts of the program by keyboard, inside the real main window:
// the series-and-number prompt (also as a document's conversion opens it),
// the password prompt and the desktop input box. Enter moves to the next box
// and accepts in the last one, Esc cancels from any box.

#include "app/Composicion.h"
#include "core/TiposDocumento.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/sales_document/frmDocVentas.h"
#include "gui/modAperturas.h"
#include "platform/ui/InterfazQt.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "Respondedor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

const QString kFacturasVenta = QStringLiteral("Facturas de Venta");

// The boxes of a prompt in their tab order, their texts joined by "|".
QString TextosCajas(const QDialog* d) {
    QStringList textos;
    for (const QLineEdit* c : d->findChildren<QLineEdit*>()) textos << c->text();
    return textos.join(QLatin1Char('|'));
}

// What the user does at a prompt, each step on the control focused by then:
//   escribir:T  the focused box's text typed over with T
//   intro, esc, tab
//   foco:N      checks that the control named N has the focus
//   cajas:T     checks the boxes' texts (TextosCajas)
// A failed check is recorded in fallo and the prompt left to be cancelled.
void Teclear(QDialog* d, const QStringList& pasos, QString& fallo) {
    for (const QString& paso : pasos) {
        if (!d->isVisible()) {
            fallo = QStringLiteral("cerrada antes de: ") + paso;
            return;
        }
        QWidget* foco = QApplication::focusWidget();
        if (!foco) {
            fallo = QStringLiteral("sin foco antes de: ") + paso;
            return;
        }
        const QString valor = paso.section(QLatin1Char(':'), 1);
        if (paso.startsWith(QLatin1String("escribir:"))) {
            auto* caja = qobject_cast<QLineEdit*>(foco);
            if (!caja) {
                fallo = QStringLiteral("no es una caja: ") + foco->objectName();
                return;
            }
            caja->selectAll();
            QTest::keyClicks(caja, valor);
        } else if (paso == QLatin1String("intro")) {
            QTest::keyClick(foco, Qt::Key_Return);
        } else if (paso == QLatin1String("esc")) {
            QTest::keyClick(foco, Qt::Key_Escape);
        } else if (paso == QLatin1String("tab")) {
            QTest::keyClick(foco, Qt::Key_Tab);
        } else if (paso.startsWith(QLatin1String("foco:")) && foco->objectName() != valor) {
            fallo = QStringLiteral("foco en %1, no en %2").arg(foco->objectName(), valor);
            return;
        } else if (paso.startsWith(QLatin1String("cajas:")) && TextosCajas(d) != valor) {
            fallo = QStringLiteral("cajas %1, no %2").arg(TextosCajas(d), valor);
            return;
        }
        QApplication::processEvents();
    }
}

}  // namespace

class PruebaPreguntas : public PruebaConPrincipal {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    // pregunta: "serie" (PedirSerieNumero over the sales invoices, series 01
    // and number 00001 proposed), "contraseña" (PedirContrasena) or
    // "entrada" (the desktop input box, "Remesa" proposed); existentes: the
    // invoices on file first.
    void teclas_data() {
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("resultado");
        using L = QStringList;
        const QList<int> ninguna;
        QTest::newRow("serie: Intro pasa al número y acepta en él")
            << "serie" << QList<int>{700004} << L{"foco:texRespuesta1", "escribir:7", "intro", "foco:texRespuesta2", "cajas:07|00005", "escribir:9", "intro"}
            << L{} << "0700009";
        QTest::newRow("serie: Intro acepta lo propuesto")
            << "serie" << QList<int>{100003} << L{"intro", "cajas:01|00004", "intro"} << L{} << "0100004";
        QTest::newRow("serie: Intro en el número lo comprueba antes de aceptar")
            << "serie" << QList<int>{700004} << L{"escribir:7", "intro", "escribir:4", "intro"} << L{"Este número ya existe."}
            << "0700005";
        QTest::newRow("serie: el número da sus ceros al aceptar")
            << "serie" << ninguna << L{"tab", "foco:texRespuesta2", "escribir:23", "intro"} << L{} << "0100023";
        QTest::newRow("serie: Esc en la serie cancela") << "serie" << ninguna << L{"escribir:7", "esc"} << L{} << "";
        QTest::newRow("serie: Esc en el número cancela")
            << "serie" << ninguna << L{"intro", "foco:texRespuesta2", "escribir:9", "esc"} << L{} << "";
        QTest::newRow("serie: Intro en Cancelar cancela")
            << "serie" << ninguna << L{"tab", "tab", "foco:btnAceptar", "tab", "foco:btnCancelar", "intro"} << L{} << "";
        QTest::newRow("serie: Intro en Aceptar acepta")
            << "serie" << ninguna << L{"tab", "escribir:8", "tab", "foco:btnAceptar", "intro"} << L{} << "0100008";
        QTest::newRow("contraseña: Intro acepta") << "contraseña" << ninguna << L{"escribir:Haya 1", "intro"} << L{} << "Haya 1";
        QTest::newRow("contraseña: Esc cancela") << "contraseña" << ninguna << L{"escribir:Haya", "esc"} << L{} << "";
        QTest::newRow("entrada: Intro acepta") << "entrada" << ninguna << L{"cajas:Remesa", "escribir:Remesa enero", "intro"} << L{}
                                               << "Remesa enero";
        QTest::newRow("entrada: Esc cancela") << "entrada" << ninguna << L{"escribir:Remesa enero", "esc"} << L{} << "";
    }
    void teclas() {
        QFETCH(QString, pregunta);
        QFETCH(QList<int>, existentes);
        QFETCH(QStringList, pasos);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, resultado);
        for (int numero : existentes)
            pruebas::Fila(BaseDatosCompartida(), tipos::CabeceraDe(kFacturasVenta)).Con(QStringLiteral("Numero"), numero).Guardar();
        for (int i = 0; i < mensajes.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        pruebas::Respondedor<QDialog> r;
        QString fallo;
        QString clase;
        r.Encolar([&](QDialog* d) {
            clase = QString::fromLatin1(d->metaObject()->className());
            Teclear(d, pasos, fallo);
        });
        QString respuesta;
        if (pregunta == QLatin1String("serie")) {
            respuesta = PedirSerieNumero(QStringLiteral("Introduzca la serie y el número de Factura de Venta"), kFacturasVenta,
                                         QStringLiteral("01"), QStringLiteral("00001"));
        } else if (pregunta == QStringLiteral("contraseña")) {
            respuesta = PedirContrasena(QStringLiteral("Introduzca la contraseña para esta opción."), kTituloAplicacion, QString());
        } else {
            QCOMPARE(pregunta, QStringLiteral("entrada"));
            ui::InterfazQt escritorio;
            respuesta = escritorio.Entrada(QStringLiteral("Nombre de la Remesa"), QStringLiteral("Nombre Remesa"), QStringLiteral("Remesa"));
        }
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(r.Mostrados(), 1);
        QCOMPARE(r.Colgados(), 0);
        const QString esperada = pregunta == QLatin1String("serie")   ? QStringLiteral("frmPreguntaSerieNumero")
                                 : pregunta == QLatin1String("entrada") ? QStringLiteral("QInputDialog")
                                                                        : QStringLiteral("frmPreguntaContrasena");
        QCOMPARE(clase, esperada);
        QCOMPARE(respuesta, resultado);
        QCOMPARE(e->Textos(), mensajes);
    }

    // A budget converted into an invoice by keyboard: the prompt proposes the
    // invoice number, Enter in the series box moves to the number box, the
    // number typed there and Enter make the invoice.
    void convertirConIntro() {
        pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Cliente Uno"}});
        pruebas::Documento(QStringLiteral("Presupuestos de Venta"), 100002, {{QStringLiteral("Cliente"), 1}}, {{QStringLiteral("A1"), 2, 10, 0, 21, 0}});
        auto* w = qobject_cast<frmDocVentas*>(AbrirDesde(QStringLiteral("mnuVenPresupuestos")));
        QVERIFY(w);
        w->comConvertir->setCurrentIndex(w->comConvertir->findText(kFacturasVenta));
        pruebas::Respondedor<QDialog> r;
        QString fallo;
        r.Encolar([&](QDialog* d) {
            Teclear(d, {"foco:texRespuesta1", "cajas:01|00001", "intro", "foco:texRespuesta2", "escribir:12", "intro"}, fallo);
        });
        e->ui.Responder(Respuesta::No);  // the new invoice is not opened
        w->btnConvertir->click();
        QApplication::processEvents();
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(r.Mostrados(), 1);
        QVERIFY(ExisteRegistro(tipos::CabeceraDe(kFacturasVenta), db::Valor(100012)));
        QVERIFY(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Proceso terminado con éxito.")));
    }
};

REGISTRAR_PRUEBA(PruebaPreguntas)

}  // namespace PRUEBA_UNICA

#include "tst_Preguntas.moc"
