// The composition of a sales line offscreen, opened as F9 opens it by a
// stand-in editor of the work area: Enter across the columns, a confirmed
// reference, the look-ups, F9, the closing question, the total sent back to
// the opener, the keys and the print. The hints and a failing write are asked
// of both composition windows in tests/gui/tst_CifrasComposicion.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "documents/line_composition/frmCompuestosDocumentos.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Medidas.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

using pruebas::Foco;
using pruebas::Pulsar;
using pruebas::Sustituto;
using pruebas::TeclearTrasModal;
using ui::Respuesta;

// The grid's columns as the user sees them.
enum { cRef = 0, cDescripcion, cUni, cNumeroAncho, cAncho, cMultiploAncho, cNumeroLargo, cLargo, cMultiploLargo, cAlto, cCantidad, cPrecio, cImporte };

const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

// An article whose PVP n is n × pvp1.
void Articulo(const QString& referencia, const QString& tipo, float pvp1, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Art ") + referencia)
        .Con(QStringLiteral("Tipo Articulo"), tipo)
        .Con(QStringLiteral("Tipo Impuesto"), 1);
    for (int n = 1; n <= 9; ++n) f.Con(QStringLiteral("PVP %1").arg(n), pvp1 * static_cast<float>(n));
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

void Componente(const QString& documento, int numero, int linea, int orden, const QString& referencia, float cantidad, float precio) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Compuestos Documentos"))
        .Con(QStringLiteral("Documento"), documento)
        .Con(QStringLiteral("NumeroDocumento"), numero)
        .Con(QStringLiteral("LineaDocumento"), linea)
        .Con(QStringLiteral("Linea"), orden)
        .Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Art ") + referencia)
        .Con(QStringLiteral("Cantidad"), cantidad)
        .Con(QStringLiteral("Precio"), precio)
        .Guardar();
}

QString Celda(const frmCompuestosDocumentos* c, int fila, int columna) {
    const QTableWidgetItem* i = c->gridArticulos->item(fila, columna);
    return i ? i->text() : QString();
}

// The stored rows of line 2 of delivery note 1500007 as "Linea:Referencia:Cantidad:Precio".
QStringList Guardadas() {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot("SELECT Linea, Referencia, Cantidad, Precio FROM \"Compuestos Documentos\" WHERE Documento = ? AND "
        "NumeroDocumento = 1500007 AND LineaDocumento = 2 ORDER BY Linea",
        {db::Valor(kAlbaranes)});
    for (; !rs.Eof(); rs.MoveNext()) r << QStringLiteral("%1:%2:%3:%4").arg(rs.Field(0).Texto(), rs.Field(1).Texto(), rs.Field(2).Texto(), rs.Field(3).Texto());
    return r;
}

// A window of the work area with the editor's caption and its pending price.
QWidget* Editor(const QString& titulo) {
    auto* w = new QWidget;
    w->setWindowTitle(titulo);
    w->setProperty("ActualizaPVP", QString());
    MostrarVentanaHija(w);
    QApplication::processEvents();
    return w;
}

void Activar(QWidget* editor) {
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
}

}  // namespace

class PruebaCompuestosDocumentos : public PruebaConPrincipal {
    Q_OBJECT

    // As F9 of a sales editor: the five members set on the shared instance,
    // run modally from the editor; f runs once it is shown with the grid
    // focused, and whatever it leaves open is closed.
    void F9(QWidget* editor, const QString& referencia, int tarifa, const std::function<void(frmCompuestosDocumentos*)>& f,
            const QString& documento = kAlbaranes) {
        EnComposicion(
            [&] {
                AperturaModal a(QStringLiteral("frmCompuestosDocumentos"), editor);
                QVERIFY(a);
                a->setProperty("ReferenciaPadre", referencia);
                a->setProperty("DocumentoPadre", documento);
                a->setProperty("NumeroDocumentoPadre", 1500007);
                a->setProperty("LineaDocumentoPadre", 2);
                a->setProperty("TarifaCliente", tarifa);
                a.Ejecutar();
            },
            [&](DialogoComposicion* d) {
                auto* c = qobject_cast<frmCompuestosDocumentos*>(d);
                QVERIFY(c);
                f(c);
            });
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        RegistrarVentanas();  // the stand-ins of a case gone
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        gDecimalesUnidades = 2;
        gDecimalesAncho = 2;
        Articulo(QStringLiteral("BISAGRA"), QStringLiteral("Unidades"), 0.5f, {{"Minimo Vender", db::Valor(2.0f)}});
        Articulo(QStringLiteral("HOJA"), QStringLiteral("Metros Cuadrados"), 20.0f, {{"MultiploAncho", db::Valor(std::int16_t(10))}});
        Articulo(QStringLiteral("LISTON"), QStringLiteral("Metros Lineales"), 2.0f, {{"MultiploAncho", db::Valor(std::int16_t(10))}});
        Articulo(QStringLiteral("MONTAJE"), QStringLiteral("Mano de Obra"), 18.0f);
        Articulo(QStringLiteral("PUERTA"), QStringLiteral("Unidades"), 100.0f, {{"Compuesto", db::Valor(true)}});
    }
    void cleanup() { CerrarPrincipal(); }

    // Thirteen columns without a cost; Enter goes on from column to column,
    // skipping the hidden ones; Esc keeps the cell.
    void enterDeColumnaEnColumna() {
        QWidget* w = Editor(kAlbaranes);
        F9(w, QString(), 1, [&](frmCompuestosDocumentos* c) {
            QCOMPARE(c->windowTitle(), QStringLiteral("Composición de Documentos"));
            QCOMPARE(c->gridArticulos->columnCount(), 13);
            QStringList titulos;
            for (int g = 0; g < 13; ++g) titulos << c->gridArticulos->horizontalHeaderItem(g)->text();
            QCOMPARE(titulos, (QStringList{"Referencia", "Descripción", "Uni.", "", "Ancho", "", "", "Largo", "", "Alto", "Cantidad",
                                           "Precio", "Importe"}));
            QCOMPARE(c->etiNombre.at(0)->text() + c->etiNombre.at(1)->text() + c->etiNombre.at(2)->text(), kAlbaranes + "15000072");
            QVERIFY(!c->Modificado());
            c->gridArticulos->setCurrentCell(0, cDescripcion);
            const std::vector<std::pair<QString, int>> pasos = {{"Tablero", cUni}, {"1", cAncho}, {"50", cLargo}, {"200", cAlto},
                                                                {"3", cCantidad}, {"2", cPrecio}, {"4", cImporte}};
            for (const auto& [texto, siguiente] : pasos) {
                TeclearTrasModal(texto);
                QCOMPARE(QApplication::focusWidget(), c->txtEdit);
                Pulsar(Qt::Key_Return);
                QCOMPARE(c->gridArticulos->currentColumn(), siguiente);
            }
            QCOMPARE(Celda(c, 0, cImporte), QStringLiteral("8,00"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("8,00"));
            c->gridArticulos->setCurrentCell(0, cAncho);
            TeclearTrasModal(QStringLiteral("9"));
            QCOMPARE(QApplication::focusWidget(), c->txtEdit);
            Pulsar(Qt::Key_Escape);
            QCOMPARE(Celda(c, 0, cAncho), QStringLiteral("50,00"));
            e->ui.Responder(Respuesta::No);
        });
        QCOMPARE(Guardadas(), QStringList());
        COMPROBAR_MENSAJES(*e);
    }

    // Enter alone on a stored line's figures moves on as Enter after typing
    // does, one Enter a cell, to Importe, where it stays; the line and the
    // composition's changed state stay as they were. Typed into, the same.
    void enterSinTeclear_data() {
        QTest::addColumn<bool>("teclear");
        QTest::newRow("sin teclear") << false;
        QTest::newRow("tecleado") << true;
    }
    void enterSinTeclear() {
        QFETCH(bool, teclear);
        Componente(kAlbaranes, 1500007, 2, 1, QStringLiteral("MONTAJE"), 2.0f, 18.0f);
        QWidget* w = Editor(kAlbaranes);
        F9(w, QStringLiteral("PUERTA"), 1, [&](frmCompuestosDocumentos* c) {
            QTableWidget* g = c->gridArticulos;
            const auto linea = [&] {
                QStringList l;
                for (int col = 0; col < g->columnCount(); ++col) l << Celda(c, 0, col);
                return l;
            };
            const QStringList antes = linea();
            QCOMPARE(antes.at(cPrecio), QStringLiteral("18,00"));
            g->setCurrentCell(0, cCantidad);
            QList<int> visto;
            for (int i = 0; i < 3; ++i) {
                if (teclear && g->currentColumn() != cImporte) TeclearTrasModal(QStringLiteral("1"));
                Pulsar(Qt::Key_Return);
                QVERIFY(!c->txtEdit->isVisible());
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
                visto << g->currentColumn();
            }
            QCOMPARE(visto, (QList<int>{cPrecio, cImporte, cImporte}));
            QCOMPARE(c->Modificado(), teclear);
            if (!teclear) QCOMPARE(linea(), antes);
            if (teclear) e->ui.Responder(Respuesta::No);
        });
        COMPROBAR_MENSAJES(*e);
    }

    // A confirmed reference fills its row with the client's tariff price and
    // goes on: a measured article to Ancho, another to Precio.
    void referenciaConfirmada_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("tarifa");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("precio");
        QTest::newRow("lineal, tarifa 3") << "LISTON" << 3 << int(cAncho) << "6,00";
        QTest::newRow("mano de obra, tarifa 0") << "MONTAJE" << 0 << int(cPrecio) << "18,00";
        QTest::newRow("mano de obra, tarifa 9") << "MONTAJE" << 9 << int(cPrecio) << "162,00";
    }
    void referenciaConfirmada() {
        QFETCH(QString, referencia);
        QFETCH(int, tarifa);
        QFETCH(int, columna);
        QFETCH(QString, precio);
        QWidget* w = Editor(kAlbaranes);
        F9(w, QString(), tarifa, [&](frmCompuestosDocumentos* c) {
            TeclearTrasModal(referencia);
            Pulsar(Qt::Key_Return);
            QCOMPARE(c->gridArticulos->currentColumn(), columna);
            QCOMPARE(Celda(c, 0, cPrecio), precio);
            QCOMPARE(c->etiNombre.at(7)->text(), precio);
            e->ui.Responder(Respuesta::No);
        });
        COMPROBAR_MENSAJES(*e);
    }

    // F4 on Referencia: three ticked articles fill three rows, composite
    // ones never offered; F4 on Precio takes the chooser's price, and
    // "[Ninguno]" empties the box.
    void busquedas() {
        QWidget* w = Editor(kAlbaranes);
        bool sinCompuestos = false;
        Sustituto(QStringLiteral("frmBuscar"), [&](QDialog* d) {
            sinCompuestos = d->property("NoCompuestos").toBool() && d->property("SeleccionMultiple").toBool();
            gSeleccionBusqueda = QStringList{QStringLiteral("BISAGRA"), QStringLiteral("HOJA"), QStringLiteral("MONTAJE")};
            d->setProperty("Resultado1", QStringLiteral("BISAGRA"));
        });
        QStringList precios = {QStringLiteral("4,75"), QString()};
        QString referencia;
        Sustituto(QStringLiteral("frmTarifaDescuento"), [&](QDialog* d) {
            if (d->property("Modelo").toInt() == 1) referencia = d->property("RefArticulo").toString();
            d->setProperty("Resultado2", precios.takeFirst());
        });
        F9(w, QString(), 1, [&](frmCompuestosDocumentos* c) {
            Pulsar(Qt::Key_F4);
            QVERIFY(sinCompuestos);
            QCOMPARE(c->gridArticulos->rowCount(), 3);
            QCOMPARE(Celda(c, 0, cRef) + Celda(c, 1, cRef) + Celda(c, 2, cRef), QStringLiteral("BISAGRAHOJAMONTAJE"));
            QCOMPARE(Celda(c, 1, cMultiploAncho), QStringLiteral("10"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("39,00"));  // 2 × 0,5 + 20 + 18
            QCOMPARE(gSeleccionBusqueda, QStringList{QString()});
            c->gridArticulos->setCurrentCell(1, cPrecio);
            Pulsar(Qt::Key_F4);
            QCOMPARE(referencia, QStringLiteral("HOJA"));
            QCOMPARE(Foco(), c->txtEdit);
            QCOMPARE(c->txtEdit->text(), QStringLiteral("4,75"));
            Pulsar(Qt::Key_F4);
            QCOMPARE(c->txtEdit->text(), QString());
            e->ui.Responder(Respuesta::No);
        });
        COMPROBAR_MENSAJES(*e);
    }

    // F9 asks until a number its quantity keeps, quoting a longer one whole,
    // shows it as a quantity and recomputes the totals.
    void cantidadPorF9() {
        Componente(kAlbaranes, 1500007, 2, 1, QStringLiteral("MONTAJE"), 1.0f, 2.0f);
        QWidget* w = Editor(kAlbaranes);
        F9(w, QString(), 1, [&](frmCompuestosDocumentos* c) {
            e->ui.ResponderEntrada(QStringLiteral("abc"));
            e->ui.Responder(Respuesta::Aceptar);
            e->ui.ResponderEntrada(QStringLiteral("100000000999"));
            e->ui.Responder(Respuesta::Aceptar);
            e->ui.ResponderEntrada(QStringLiteral("100000000"));
            Pulsar(Qt::Key_F9);
            QCOMPARE(e->Textos(), (QStringList{QStringLiteral("Solo se permiten números"),
                                               QStringLiteral("El número 100000000999 no cabe en este campo, que guarda unas "
                                                              "siete cifras. Escríbalo con menos cifras.")}));
            QCOMPARE(e->ui.Mensajes().last().titulo, QStringLiteral("Composición de Documentos"));
            QCOMPARE(e->ui.Entradas().size(), 3);
            QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca Cantidad: "));
            QCOMPARE(Celda(c, 0, cCantidad), QStringLiteral("100.000.000,00"));
            QCOMPARE(c->gridArticulos->currentColumn(), int(cRef));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("200.000.000,00"));
            e->ui.Responder(Respuesta::No);
        });
        QCOMPARE(Guardadas(), QStringList{QStringLiteral("1:MONTAJE:1:2")});
        COMPROBAR_MENSAJES(*e);
    }

    // A stored composition opens unchanged; deleting a row is a change that
    // recomputes, so closing asks; Cancel keeps it asked the next time.
    void borrarYCerrar() {
        Componente(kAlbaranes, 1500007, 2, 1, QStringLiteral("MONTAJE"), 2.0f, 18.0f);
        Componente(kAlbaranes, 1500007, 2, 3, QStringLiteral("BISAGRA"), 2.0f, 0.5f);
        QWidget* w = Editor(kAlbaranes);
        F9(w, QStringLiteral("PUERTA"), 1, [&](frmCompuestosDocumentos* c) {
            QCOMPARE(c->gridArticulos->rowCount(), 2);
            QVERIFY(!c->Modificado());
            QVERIFY(!BotonDe(c->toolFichero, QStringLiteral("guardar"))->isEnabled());
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("37,00"));
            Pulsar(Qt::Key_F11);
            QCOMPARE(c->gridArticulos->rowCount(), 1);
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("1,00"));
            e->ui.Responder(Respuesta::Cancelar);
            Pulsar(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(c->isVisible());
            QVERIFY(c->Modificado());
            e->ui.Responder(Respuesta::No);
            Pulsar(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!c->isVisible());
        });
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QCOMPARE(e->ui.Mensajes().last().texto,
                 QStringLiteral("La composición de documento actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(Guardadas(), (QStringList{QStringLiteral("1:MONTAJE:2:18"), QStringLiteral("3:BISAGRA:2:0.5")}));
        COMPROBAR_MENSAJES(*e);
    }

    // The article's composition is proposed as a change; No stores nothing
    // and the next opening proposes it again; Ctrl+G stores it, Ctrl+C
    // drops later edits.
    void propuestaDelArticulo() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos Compuestos"))
            .Con(QStringLiteral("Articulo"), QStringLiteral("PUERTA"))
            .Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Referencia"), QStringLiteral("MONTAJE"))
            .Con(QStringLiteral("Cantidad"), 2.0f)
            .Con(QStringLiteral("Precio"), 17.5f)
            .Guardar();
        QWidget* w = Editor(kAlbaranes);
        for (int vez = 0; vez < 2; ++vez) {
            F9(w, QStringLiteral("PUERTA"), 3, [&](frmCompuestosDocumentos* c) {
                QCOMPARE(Celda(c, 0, cPrecio), QStringLiteral("17,50"));  // as stored, no tariff
                QVERIFY(c->Modificado());
                QVERIFY(BotonDe(c->toolFichero, QStringLiteral("guardar"))->isEnabled());
                e->ui.Responder(Respuesta::No);
            });
            QCOMPARE(Guardadas(), QStringList());
        }
        F9(w, QStringLiteral("PUERTA"), 3, [&](frmCompuestosDocumentos* c) {
            Pulsar(Qt::Key_G, Qt::ControlModifier);
            QVERIFY(!c->Modificado());
            c->gridArticulos->setCurrentCell(0, cCantidad);
            TeclearTrasModal(QStringLiteral("5"));
            Pulsar(Qt::Key_Return);
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("87,50"));
            Pulsar(Qt::Key_C, Qt::ControlModifier);
            QVERIFY(!c->Modificado());
            QCOMPARE(Celda(c, 0, cCantidad), QStringLiteral("2,00"));
        });
        QCOMPARE(Guardadas(), QStringList{QStringLiteral("1:MONTAJE:2:17.5")});
        COMPROBAR_MENSAJES(*e);
    }

    // "Ajustar" sends the displayed total to the opener when it carries the
    // document's caption, else to the first window that does; the last press counts.
    void ajustarPrecio_data() {
        QTest::addColumn<QString>("tituloOpener");
        QTest::addColumn<int>("recibe");  // 0 the first editor, 2 the opener
        QTest::newRow("el que la abrió") << kAlbaranes << 2;
        QTest::newRow("otro título: el primero") << "Pedidos de Clientes" << 0;
    }
    void ajustarPrecio() {
        QFETCH(QString, tituloOpener);
        QFETCH(int, recibe);
        Componente(kAlbaranes, 1500007, 2, 1, QStringLiteral("MONTAJE"), 2.0f, 617.5f);
        QWidget* editores[] = {Editor(kAlbaranes), Editor(kAlbaranes), Editor(tituloOpener)};
        Activar(editores[2]);
        F9(editores[2], QString(), 1, [&](frmCompuestosDocumentos* c) {
            c->btnAjustar->click();
            QCOMPARE(editores[recibe]->property("ActualizaPVP").toString(), QStringLiteral("1.235,00"));
            c->gridArticulos->setCurrentCell(0, cCantidad);
            TeclearTrasModal(QStringLiteral("1"));
            Pulsar(Qt::Key_Return);
            c->btnAjustar->click();
            e->ui.Responder(Respuesta::No);
        });
        for (int i = 0; i < 3; ++i)
            QCOMPARE(editores[i]->property("ActualizaPVP").toString(), i == recibe ? QStringLiteral("617,50") : QString());
        QCOMPARE(Guardadas(), QStringList{QStringLiteral("1:MONTAJE:2:617.5")});
        COMPROBAR_MENSAJES(*e);
    }

    // Below an open article window by 1250 twips.
    void bajoLosArticulos() {
        QWidget* articulos = Editor(QStringLiteral("Artículos"));
        articulos->setObjectName(QStringLiteral("frmArticulos"));
        QWidget* w = Editor(kAlbaranes);
        F9(w, QString(), 1, [&](frmCompuestosDocumentos* c) {
            QCOMPARE(c->y(), articulos->mapToGlobal(QPoint(0, 0)).y() + ui::PixelesDeTwips(1250));
        });
        COMPROBAR_MENSAJES(*e);
    }

    // The print: the grid under the window's caption, the kind and number as subtitles.
    void imprimir() {
        Componente(kAlbaranes, 1500007, 2, 1, QStringLiteral("MONTAJE"), 2.0f, 18.0f);
        QWidget* w = Editor(kAlbaranes);
        F9(w, QString(), 1, [&](frmCompuestosDocumentos* c) { BotonDe(c->toolFichero, QStringLiteral("imprimir"))->trigger(); });
        const QStringList textos = e->impresion.Textos();
        for (const QString& t : {QStringLiteral("Composición de Documentos"), QStringLiteral("Documento:Albaranes de Venta"),
                                 QStringLiteral("Número:1500007"), QStringLiteral("MONTAJE"), QStringLiteral("36,00")})
            QVERIFY2(textos.contains(t), qPrintable(t + QStringLiteral(" no está en: ") + textos.join(QLatin1Char('|'))));
        COMPROBAR_MENSAJES(*e);
    }
};

REGISTRAR_PRUEBA(PruebaCompuestosDocumentos)

}  // namespace PRUEBA_UNICA

#include "tst_frmCompuestosDocumentos.moc"
