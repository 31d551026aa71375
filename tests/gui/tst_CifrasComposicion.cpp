// Figures typed into both composition windows, through the grid's box and
// the F9 prompt: a number the window would keep in single precision as
// another is refused with a message before anything is saved (the box stays
// open on it, and leaving the cell, saving and closing stop there until it is
// corrected or Esc drops it); a quantity goes into its cell at the company's
// quantity decimals, as it is stored and counted in the total. Both windows
// are also asked the same of their hints and of a write that fails.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/DialogoComposicion.h"
#include "gui/DialogoModal.h"
#include "gui/VentanaPrincipal.h"
#include "documents/line_composition/frmCompuestosDocumentos.h"
#include "masters/articles/frmArticulosCompuestos.h"
#include "platform/db/BaseDatos.h"
#include "support/CasosVentana.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

using namespace composicion;
using pruebas::Pulsar;
using pruebas::TeclearTrasModal;
using ui::Respuesta;

const QString kSiete = QStringLiteral("El número %1 no cabe en este campo, que guarda unas siete cifras. Escríbalo con menos cifras.");
const QString kArticulos = QStringLiteral("frmArticulosCompuestos");
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

// The stored field behind a column; none for the cost, which is not stored.
const char* Campo(int columna) {
    switch (columna) {
    case kAncho: return "Ancho";
    case kCantidad: return "Cantidad";
    case kPrecio: return "Precio";
    default: return nullptr;
    }
}

// The table each window stores in, which holds one line of MONTAJE: 1 at 2,00.
QString Tabla(const QString& ventana) { return ventana == kArticulos ? QStringLiteral("Articulos Compuestos") : QStringLiteral("Compuestos Documentos"); }

QStringList Guardado(const QString& ventana, const char* campo) {
    return pruebas::FilasConsulta(
        db::SentenciaSql("SELECT %1 FROM %2", {db::Identificador::De(QString::fromLatin1(campo)), db::Identificador::De(Tabla(ventana))}));
}

QString Celda(const DialogoComposicion* c, int columna) {
    const QTableWidgetItem* i = c->gridArticulos->item(0, c->ColumnaRejilla(columna));
    return i ? i->text() : QString();
}

}  // namespace

class PruebaCifrasComposicion : public PruebaConPrincipal {
    Q_OBJECT

    // The window opened modally on its one stored line, as its opener opens
    // it; f runs once it is shown with the grid focused.
    void Abrir(const QString& ventana, const std::function<void(DialogoComposicion*)>& f) {
        EnComposicion(
            [&] {
                AperturaModal a(ventana, Principal()->Area());
                QVERIFY(a);
                if (ventana == kArticulos) {
                    a->setProperty("ArticuloPadre", QStringLiteral("PUERTA"));
                    a->setProperty("DescripcionPadre", QStringLiteral("Puerta"));
                } else {
                    a->setProperty("ReferenciaPadre", QStringLiteral("PUERTA"));
                    a->setProperty("DocumentoPadre", kAlbaranes);
                    a->setProperty("NumeroDocumentoPadre", 1500007);
                    a->setProperty("LineaDocumentoPadre", 2);
                    a->setProperty("TarifaCliente", 1);
                }
                a.Ejecutar();
            },
            f);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        gDecimalesUnidades = 2;
        gDecimalesAncho = 2;
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos"))
            .Con(QStringLiteral("Referencia"), QStringLiteral("MONTAJE"))
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Montaje"))
            .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Mano de Obra"))
            .Guardar();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos Compuestos"))
            .Con(QStringLiteral("Articulo"), QStringLiteral("PUERTA"))
            .Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Referencia"), QStringLiteral("MONTAJE"))
            .Con(QStringLiteral("Cantidad"), 1.0f)
            .Con(QStringLiteral("Precio"), 2.0f)
            .Guardar();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Compuestos Documentos"))
            .Con(QStringLiteral("Documento"), kAlbaranes)
            .Con(QStringLiteral("NumeroDocumento"), 1500007)
            .Con(QStringLiteral("LineaDocumento"), 2)
            .Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Referencia"), QStringLiteral("MONTAJE"))
            .Con(QStringLiteral("Cantidad"), 1.0f)
            .Con(QStringLiteral("Precio"), 2.0f)
            .Guardar();
    }
    void cleanup() { CerrarPrincipal(); }

    // A value typed into a cell and saved with Ctrl+G: the cell, the stored
    // field and the total; where a message is due, the box keeps the text
    // whole, the message quotes it as typed, and nothing is saved, nor does moving off the
    // cell by key or mouse, or closing, take it; Esc then saves the line as
    // it was.
    void tecleado_data() {
        pruebas::ColumnaVentana();
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");  // "" none
        QTest::addColumn<QString>("celda");    // after the save
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("total");
        for (const QString& ventana : {kArticulos, QStringLiteral("frmCompuestosDocumentos")}) {
            const auto caso = [&](const char* nombre) -> QTestData& { return pruebas::CasoDeVentana(ventana, nombre); };
            caso("cantidad 123456789012345") << int(kCantidad) << "123456789012345" << kSiete.arg("123456789012345") << "1,00" << "1"
                                             << "2,00";
            caso("cantidad 16777217") << int(kCantidad) << "16777217" << kSiete.arg("16777217") << "1,00" << "1" << "2,00";
            caso("cantidad 12345678,9012345") << int(kCantidad) << "12345678,9012345" << kSiete.arg("12345678,9012345") << "1,00" << "1"
                                              << "2,00";
            caso("cantidad 0,123456789012345") << int(kCantidad) << "0,123456789012345" << "" << "0,12" << "0.12" << "0,24";
            caso("cantidad 1234567") << int(kCantidad) << "1234567" << "" << "1.234.567,00" << "1234567" << "2.469.134,00";
            caso("cantidad 16777216") << int(kCantidad) << "16777216" << "" << "16.777.216,00" << "16777216" << "33.554.432,00";
            caso("ancho -123456789012345") << int(kAncho) << "-123456789012345" << kSiete.arg("-123456789012345") << "" << "0"
                                           << "2,00";
            caso("ancho 16777217") << int(kAncho) << "16777217" << kSiete.arg("16777217") << "" << "0" << "2,00";
            caso("ancho 1234567") << int(kAncho) << "1234567" << "" << "1.234.567,00" << "1234567" << "2,00";
        }
        // Precio is typed in the document's composition only; Coste in the article's only, and not stored.
        const QString documentos = QStringLiteral("frmCompuestosDocumentos");
        pruebas::CasoDeVentana(documentos, "precio 16777217") << int(kPrecio) << "16777217" << kSiete.arg("16777217") << "2,00" << "2"
                                                              << "2,00";
        pruebas::CasoDeVentana(documentos, "precio 16777216") << int(kPrecio) << "16777216" << "" << "16.777.216,00" << "16777216"
                                                              << "16.777.216,00";
        pruebas::CasoDeVentana(kArticulos, "coste 16777217") << int(kCoste) << "16777217" << kSiete.arg("16777217") << "0,00" << ""
                                                             << "2,00";
    }
    void tecleado() {
        QFETCH(QString, ventana);
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, celda);
        QFETCH(QString, guardado);
        QFETCH(QString, total);
        const char* campo = Campo(columna);
        const QStringList antes = campo ? Guardado(ventana, campo) : QStringList();
        Abrir(ventana, [&](DialogoComposicion* c) {
            QTableWidget* g = c->gridArticulos;
            g->setCurrentCell(0, c->ColumnaRejilla(columna));
            TeclearTrasModal(tecleado);
            QCOMPARE(QApplication::focusWidget(), c->txtEdit);
            if (!mensaje.isEmpty()) {
                const QRect otra = g->visualRect(g->model()->index(0, c->ColumnaRejilla(kDescripcion)));
                const std::vector<std::pair<const char*, std::function<void()>>> salidas = {
                    {"Ctrl+G", [] { Pulsar(Qt::Key_G, Qt::ControlModifier); }},
                    {"Enter", [] { Pulsar(Qt::Key_Return); }},
                    {"flecha arriba", [] { Pulsar(Qt::Key_Up); }},
                    {"clic en otra celda", [&] { QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, otra.center()); }},
                    {"Ctrl+S", [] { Pulsar(Qt::Key_S, Qt::ControlModifier); }},
                };
                for (const auto& [salida, hacer] : salidas) {
                    e->ui.Responder(Respuesta::Aceptar);
                    hacer();
                    // The message and nothing else; the box open on the text, its cell current, nothing stored.
                    const bool abierta = c->isVisible() && c->txtEdit->isVisible() && QApplication::focusWidget() == c->txtEdit &&
                                         c->txtEdit->text() == tecleado && g->currentRow() == 0 &&
                                         g->currentColumn() == c->ColumnaRejilla(columna);
                    QVERIFY2(abierta, salida);
                    QCOMPARE(e->Textos().last(), mensaje);
                    QVERIFY2(!e->ui.QuedanRespuestas(), salida);
                    if (campo) QCOMPARE(Guardado(ventana, campo), antes);
                }
                QCOMPARE(e->Textos(), QStringList(qsizetype(salidas.size()), mensaje));
                Pulsar(Qt::Key_Escape);
                QVERIFY(!c->txtEdit->isVisible());
            }
            Pulsar(Qt::Key_G, Qt::ControlModifier);
            QVERIFY(!c->Modificado());
            QCOMPARE(Celda(c, columna), celda);
            QCOMPARE(c->Lineas().Texto(0, columna), celda);
            QCOMPARE(c->etiNombre.at(7)->text(), total);
        });
        if (campo) QCOMPARE(Guardado(ventana, campo), QStringList{guardado});
        COMPROBAR_MENSAJES(*e);
    }

    // F9's whole answer goes into Cantidad as the cell shows a quantity,
    // which is what is stored and counted; a number the quantity would keep
    // as another is refused, quoted as typed, and asked again.
    void cantidadPorF9_data() {
        pruebas::ColumnaVentana();
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("mensaje");  // "" none; else asked again and answered 3
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("total");
        for (const QString& ventana : {kArticulos, QStringLiteral("frmCompuestosDocumentos")}) {
            const auto caso = [&](const char* nombre) -> QTestData& { return pruebas::CasoDeVentana(ventana, nombre); };
            caso("123456789012345") << "123456789012345" << kSiete.arg("123456789012345") << "3,00" << "3" << "6,00";
            caso("16.777.217") << "16.777.217" << kSiete.arg("16.777.217") << "3,00" << "3" << "6,00";
            caso("12.345.678") << "12.345.678" << "" << "12.345.678,00" << "12345678" << "24.691.356,00";
            caso("16777217") << "16777217" << kSiete.arg("16777217") << "3,00" << "3" << "6,00";
            caso("12345678,9012345") << "12345678,9012345" << kSiete.arg("12345678,9012345") << "3,00" << "3" << "6,00";
            caso("0,123456789012345") << "0,123456789012345" << "" << "0,12" << "0.12" << "0,24";
            caso("1234567") << "1234567" << "" << "1.234.567,00" << "1234567" << "2.469.134,00";
            caso("16777216") << "16777216" << "" << "16.777.216,00" << "16777216" << "33.554.432,00";
        }
    }
    void cantidadPorF9() {
        QFETCH(QString, ventana);
        QFETCH(QString, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(QString, celda);
        QFETCH(QString, guardado);
        QFETCH(QString, total);
        Abrir(ventana, [&](DialogoComposicion* c) {
            c->gridArticulos->setCurrentCell(0, c->ColumnaRejilla(kCantidad));
            Pulsar(Qt::Key_Space);
            QCOMPARE(QApplication::focusWidget(), c->txtEdit);
            e->ui.ResponderEntrada(respuesta);
            if (!mensaje.isEmpty()) {
                e->ui.Responder(Respuesta::Aceptar);
                e->ui.ResponderEntrada(QStringLiteral("3"));
            }
            Pulsar(Qt::Key_F9);
            QCOMPARE(e->Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
            QCOMPARE(e->ui.Entradas().size(), mensaje.isEmpty() ? 1 : 2);
            QCOMPARE(Celda(c, kCantidad), celda);
            QCOMPARE(c->etiNombre.at(7)->text(), total);
            Pulsar(Qt::Key_G, Qt::ControlModifier);
            QVERIFY(!c->Modificado());
            // Read back, the line shows what it showed.
            QCOMPARE(Celda(c, kCantidad), celda);
            QCOMPARE(c->etiNombre.at(7)->text(), total);
        });
        QCOMPARE(Guardado(ventana, "Cantidad"), QStringList{guardado});
        COMPROBAR_MENSAJES(*e);
    }
    // The toolbar's hints, the look-up hints by column, and the pointer over
    // "guardar" showing that button's hint in the main window's panel.
    void pistas_data() {
        pruebas::ColumnaVentana();
        QTest::addColumn<QString>("guardar");
        QTest::addColumn<QString>("cancelar");
        pruebas::CasoDeVentana(kArticulos, "artículo") << QStringLiteral("Guarda los datos del articulo compuesto actual en disco.")
                                                       << QStringLiteral("Cancela el proceso de añadir o modificar un articulo compuesto ");
        pruebas::CasoDeVentana(QStringLiteral("frmCompuestosDocumentos"), "documento")
            << QStringLiteral("Guarda los datos de la composición de documento actual en disco.")
            << QStringLiteral("Cancela el proceso de añadir o modificar una composición de documento ");
    }
    void pistas() {
        QFETCH(QString, ventana);
        QFETCH(QString, guardar);
        QFETCH(QString, cancelar);
        const auto pista = ventana == kArticulos ? &frmArticulosCompuestos::Pista : &frmCompuestosDocumentos::Pista;
        QCOMPARE(pista(2), guardar);
        QCOMPARE(pista(3), cancelar);
        QCOMPARE(pista(4), QString());
        QCOMPARE(pista(5), QStringLiteral("Imprime los elementos mostrados en pantalla"));
        QCOMPARE(pista(7), QStringLiteral("Ayuda."));
        QCOMPARE(pista(8), QStringLiteral("Cierra esta ventana."));
        Abrir(ventana, [&](DialogoComposicion* c) {
            ComprobarPistasComposicion(c);
            QWidget* boton = c->toolFichero->widgetForAction(BotonDe(c->toolFichero, QStringLiteral("guardar")));
            QMouseEvent mover(QEvent::MouseMove, QPointF(boton->rect().center()), boton->mapToGlobal(QPointF(boton->rect().center())),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(boton, &mover);
            QCOMPARE(Panel(), guardar);
        });
        COMPROBAR_MENSAJES(*e);
    }

    // A write that fails on its second row, after a first row that would be
    // written changed: reported, the stored rows as they were, the window
    // still changed; a Yes on closing whose save fails keeps it open.
    void escrituraFallida_data() {
        pruebas::ColumnaVentana();
        pruebas::CasoDeVentana(kArticulos, "artículo");
        pruebas::CasoDeVentana(QStringLiteral("frmCompuestosDocumentos"), "documento");
    }
    void escrituraFallida() {
        QFETCH(QString, ventana);
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos"))
            .Con(QStringLiteral("Referencia"), QStringLiteral("BISAGRA"))
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Bisagra"))
            .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades"))
            .Guardar();
        const db::SentenciaSql filas("SELECT \"Linea\", \"Referencia\", \"Cantidad\", \"Precio\" FROM %1 ORDER BY 1",
                                     {db::Identificador::De(Tabla(ventana))});
        const QStringList antes = pruebas::FilasConsulta(filas);
        // A trigger's body is more than one statement: it is made as another program would.
        pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON %1 WHEN NEW.Linea = 2 "
                                                                             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                                                  .arg(db::Q(Tabla(ventana))));
        Abrir(ventana, [&](DialogoComposicion* c) {
            e->ui.ResponderEntrada(QStringLiteral("5"));
            Pulsar(Qt::Key_F9);
            c->btnArtNuevo->click();
            TeclearTrasModal(QStringLiteral("BISAGRA"));
            Pulsar(Qt::Key_Return);
            e->ui.Responder(Respuesta::Aceptar);
            Pulsar(Qt::Key_G, Qt::ControlModifier);
            QVERIFY(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Se ha producido el error")));
            QVERIFY(c->Modificado());
            QCOMPARE(c->gridArticulos->rowCount(), 2);
            QCOMPARE(pruebas::FilasConsulta(filas), antes);
            e->ui.Responder(Respuesta::Si);
            e->ui.Responder(Respuesta::Aceptar);
            Pulsar(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(c->isVisible());
            Pulsar(Qt::Key_C, Qt::ControlModifier);
        });
        QCOMPARE(pruebas::FilasConsulta(filas), antes);
        COMPROBAR_MENSAJES(*e);
    }
};

REGISTRAR_PRUEBA(PruebaCifrasComposicion)

}  // namespace PRUEBA_UNICA

#include "tst_CifrasComposicion.moc"
