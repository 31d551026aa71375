// Typing the lines of a purchase invoice in the real window, offscreen: the
// first key on a cell, Esc and the arrows in the editor, F12 by column, the
// multiples an article brings, deleting and inserting lines, and an invoice
// typed by keyboard alone, its supplier chosen by F4, read back from the file.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "documents/purchase_invoice/frmFacCompras.h"
#include "platform/db/BaseDatos.h"
#include "support/AccionesPrueba.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include "platform/ui/Interfaz.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using namespace lineas;

const QString kFacturas = tipos::Nombre(tipos::Documento::FacturasCompra);

QStringList Filas(const QString& sql) { return pruebas::FilasSqlite(gRutaEmpresa, sql); }

// The purchase articles and suppliers, supplier 5's payment method in two
// halves, and work 3.
void Empresa() {
    pruebas::ArticulosDeCompra();
    pruebas::Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 1},
                                                         {"Nombre", "Mitades"},
                                                         {"Numero Pagos", std::int16_t(2)},
                                                         {"Dias Pago 1", std::int16_t(0)},
                                                         {"Porcentaje Pago 1", 50.0f},
                                                         {"Dias Pago 2", std::int16_t(30)},
                                                         {"Porcentaje Pago 2", 50.0f}});
    pruebas::Registro(QStringLiteral("Obras"), {{"Codigo", 3}, {"Nombre", "Casa Norte"}});
    gCajaPagos = 2;
    gEstadoRecibos = QStringLiteral("Pendiente");
}

}  // namespace

class PruebaLineasFacCompras : public PruebaConPrincipal {
    Q_OBJECT

    frmFacCompras* Abrir() { return qobject_cast<frmFacCompras*>(AbrirDesde(QStringLiteral("mnuComFacturas"))); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) { pruebas::TeclaEnFoco(tecla, m); }
    static void Teclear(const QString& texto) { pruebas::Teclear(texto); }
    static QString Celda(frmFacCompras* w, int fila, int columna) { return w->Ciclo()->Lineas().Texto(fila, columna); }
    static QStringList Columna(frmFacCompras* w, int columna) {
        QStringList r;
        for (int f = 0; f < w->Ciclo()->Lineas().Filas(); ++f) r << Celda(w, f, columna);
        return r;
    }
    // A box typed into and left by Tab.
    void Salir(frmFacCompras* w, int caja, const QString& texto) {
        Escribir(w->bdCampo.at(caja), texto);
        Tecla(Qt::Key_Tab);
    }
    // Stored invoice 24/00016 of supplier 6: TAB "Tablero" 2 x 10 booked to work 3, MIN 5 x 2, TAB 1 x 10.
    frmFacCompras* AbrirGuardada() {
        pruebas::Documento(kFacturas, 2400016, {{"Proveedor", 6}, {"Fecha", QDate(2024, 3, 10)}},
                           {{"TAB", 2, 10, 0, 21, 0, 10, {{"Obra", 3}, {"Descripcion", "Tablero"}}},
                            {"MIN", 5, 2, 0, 21, 0, 2},
                            {"TAB", 1, 10, 0, 21, 0, 10}});
        frmFacCompras* w = Abrir();
        if (w) w->Ciclo()->MostrarNumero(2400016);
        return w;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        Empresa();
    }
    void cleanup() { CerrarPrincipal(); }

    // The first key on a cell: a character the column takes opens the editor
    // on it alone, caret after it; one the filter refuses, or a blank, opens
    // it on the cell's text. Enter moves on without an editor: from a figure
    // as after typing, from the cost or the amount one cell right; on the
    // work's name, the last column, nothing moves.
    void primeraTecla_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");  // the key's text ("" for Enter)
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("despues");  // the current column after
        QTest::newRow("7 en Cantidad") << int(kCantidad) << int(Qt::Key_7) << "7" << true << "7" << 1 << int(kCantidad);
        QTest::newRow("letra en Cantidad") << int(kCantidad) << int(Qt::Key_A) << "a" << true << "2,00" << 4 << int(kCantidad);
        QTest::newRow("blanco en Cantidad") << int(kCantidad) << int(Qt::Key_Space) << " " << true << "2,00" << 4 << int(kCantidad);
        QTest::newRow("Enter en Cantidad") << int(kCantidad) << int(Qt::Key_Return) << "" << false << "" << 0 << int(kPrecio);
        QTest::newRow("letra en Descripción") << int(kDescripcion) << int(Qt::Key_Q) << "q" << true << "q" << 1 << int(kDescripcion);
        QTest::newRow("7 en Obra") << int(kObra) << int(Qt::Key_7) << "7" << true << "7" << 1 << int(kObra);
        QTest::newRow("letra en Obra") << int(kObra) << int(Qt::Key_X) << "x" << true << "3" << 1 << int(kObra);
        QTest::newRow("Enter en el coste") << int(kCoste) << int(Qt::Key_Return) << "" << false << "" << 0 << 3;
        QTest::newRow("Enter en Importe") << int(kImporte) << int(Qt::Key_Return) << "" << false << "" << 0 << int(kIVA);
        QTest::newRow("7 en Importe") << int(kImporte) << int(Qt::Key_7) << "7" << false << "" << 0 << int(kImporte);
        QTest::newRow("Enter en Nombre Obra") << int(kNombreObra) << int(Qt::Key_Return) << "" << false << "" << 0 << int(kNombreObra);
    }
    void primeraTecla() {
        QFETCH(int, columna);
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(bool, abre);
        QFETCH(QString, caja);
        QFETCH(int, cursor);
        QFETCH(int, despues);
        frmFacCompras* w = AbrirGuardada();
        QVERIFY(w);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, columna);
        if (texto.isEmpty()) Tecla(tecla);
        else Teclear(texto);
        QCOMPARE(r->Editando(), abre);
        QCOMPARE(r->Columna(), despues);
        if (abre) {
            QCOMPARE(r->txtEdit->text(), caja);
            QCOMPARE(r->txtEdit->cursorPosition(), cursor);
            QCOMPARE(QApplication::focusWidget(), r->txtEdit);
            r->Descartar();
        }
        w->Ciclo()->cancela_registro();
    }

    // Esc drops what was typed: the cell keeps its old text, the article its
    // line, the totals stand.
    void escape_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("antes");
        QTest::newRow("Cantidad") << int(kCantidad) << "9" << "2,00";
        QTest::newRow("Precio") << int(kPrecio) << "99" << "10,00";
        QTest::newRow("Artículo") << int(kArticulo) << "MIN" << "TAB";
        QTest::newRow("Descripción") << int(kDescripcion) << "otra" << "Tablero";
    }
    void escape() {
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(QString, antes);
        frmFacCompras* w = AbrirGuardada();
        QVERIFY(w);
        RejillaLineas* r = w->rejillaLineas;
        const QString total = w->etiImportes.at(8)->text();
        r->setFocus();
        r->IrA(0, columna);
        Teclear(texto);
        QVERIFY(r->Editando());
        QCOMPARE(r->txtEdit->text(), texto);
        Tecla(Qt::Key_Escape);
        QVERIFY(!r->Editando());
        QCOMPARE(QApplication::focusWidget(), r);
        QCOMPARE(Celda(w, 0, columna), antes);
        QCOMPARE(Celda(w, 0, kPrecio), QStringLiteral("10,00"));
        QCOMPARE(Celda(w, 0, kCantidad), QStringLiteral("2,00"));
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        QCOMPARE(r->Fila(), 0);
        QCOMPARE(r->Columna(), columna);
        w->Ciclo()->cancela_registro();
    }

    // In the editor Down on the last line and Up on the first only close it,
    // its text committed: no line is added or left; elsewhere they move one line.
    void flechas_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("despues");
        QTest::newRow("abajo en la última") << 2 << int(Qt::Key_Down) << 2;
        QTest::newRow("arriba en la primera") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("abajo") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("arriba") << 2 << int(Qt::Key_Up) << 1;
    }
    void flechas() {
        QFETCH(int, fila);
        QFETCH(int, tecla);
        QFETCH(int, despues);
        frmFacCompras* w = AbrirGuardada();
        QVERIFY(w);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(fila, kPrecio);
        Teclear(QStringLiteral("3"));
        Tecla(tecla);
        QVERIFY(!r->Editando());
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 3);
        QCOMPARE(r->Fila(), despues);
        QCOMPARE(r->Columna(), int(kPrecio));
        QCOMPARE(Celda(w, fila, kPrecio), QStringLiteral("3,00"));
        QVERIFY(w->Ciclo()->modificado());
        w->Ciclo()->cancela_registro();
    }

    // F12 ends the lines for the early-payment box: from the grid on every
    // column but Artículo, the cost and Dto.; from the editor on every column.
    void f12_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("desdeRejilla");
        QTest::addColumn<bool>("sale");
        for (int c = 0; c < kColumnas; ++c) QTest::addRow("rejilla %d", c) << c << true << (c != kArticulo && c != kCoste && c != kDescuento);
        for (int c : {int(kArticulo), int(kDescripcion), 3, 5, int(kCantidad), int(kPrecio), int(kDescuento), int(kIVA), int(kRE), int(kObra)})
            QTest::addRow("editor %d", c) << c << false << true;
    }
    void f12() {
        QFETCH(int, columna);
        QFETCH(bool, desdeRejilla);
        QFETCH(bool, sale);
        frmFacCompras* w = AbrirGuardada();
        QVERIFY(w);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, columna);
        if (!desdeRejilla) {
            r->situa_editor(0);
            QVERIFY(r->Editando());
        }
        Tecla(Qt::Key_F12);
        QCOMPARE(QApplication::focusWidget() == w->bdCampo.at(20), sale);
        QVERIFY(!r->Editando());
        QCOMPARE(Celda(w, 0, kArticulo), QStringLiteral("TAB"));
        QVERIFY(!w->Ciclo()->modificado());
    }

    // An article of the metre kinds by area or length brings its multiples
    // and keeps the units and measures typed; a cubic one empties them and
    // brings none. Either way the cursor stands on Uni.
    void multiplos_data() {
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QStringList>("medidas");  // columns 3 to 10 after
        QTest::newRow("cuadrados") << "CUA" << QStringList{"2", "1", "61", "10", "1", "250", "20", "9"};
        QTest::newRow("lineales") << "LIN" << QStringList{"2", "1", "61", "10", "1", "250", "20", "9"};
        QTest::newRow("cúbicos") << "CUB" << QStringList(8, QString());
    }
    void multiplos() {
        QFETCH(QString, articulo);
        QFETCH(QStringList, medidas);
        BaseDatosCompartida().Execute("UPDATE Articulos SET MultiploAncho = 10, MultiploLargo = 20");
        frmFacCompras* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->enAlta());
        // Units, measures and stale multiples already on the line.
        LineasDocumento& l = w->Ciclo()->Lineas();
        const QStringList antes{"2", "1", "61", "3", "1", "250", "4", "9"};
        for (int c = 3; c <= 10; ++c) l.PonerTexto(0, c, antes[c - 3]);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(articulo);
        Tecla(Qt::Key_Return);
        QStringList despues;
        for (int c = 3; c <= 10; ++c) despues << Celda(w, 0, c);
        QCOMPARE(despues, medidas);
        QCOMPARE(Celda(w, 0, kDescripcion), QStringLiteral("Medido"));
        QCOMPARE(r->Columna(), 3);
        w->Ciclo()->cancela_registro();
    }

    // Deleting the only line by F11 empties it and keeps one row: the
    // invoice changed, its totals those of an empty line.
    void eliminarLaUnica() {
        pruebas::Documento(kFacturas, 2400018, {{"Proveedor", 6}, {"Fecha", QDate(2024, 3, 10)}}, {{"TAB", 3, 10, 0, 21, 0, 10, {{"Obra", 3}}}});
        frmFacCompras* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("36,30"));
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kPrecio);
        Tecla(Qt::Key_F11);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 1);
        QStringList celdas;
        for (int c = 0; c < kColumnas; ++c)
            if (c != kImporte) celdas << Celda(w, 0, c);
        QCOMPARE(celdas, QStringList(kColumnas - 1, QString()));
        QCOMPARE(r->Fila(), 0);
        QCOMPARE(r->Columna(), int(kArticulo));
        QVERIFY(w->Ciclo()->modificado());
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("0,00"));
        // Saved so, the invoice keeps one blank line and its 3 of TAB (stock 5) go out again.
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Filas(QStringLiteral("SELECT Linea, Articulo, Cantidad FROM [Lineas Facturas de Compra] WHERE Numero = 2400018")),
                 QStringList{"1||0.0"});
        QCOMPARE(Filas(QStringLiteral("SELECT Stock FROM Articulos WHERE Referencia = 'TAB'")), QStringList{"2.0"});
    }

    // A line inserted below the last: with "ArrastrarReferencias" "Si" a copy
    // of Artículo to Precio of the line above, else empty; never its
    // discount, amount or taxes; always the same work.
    void insertar_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QStringList>("copia");  // Artículo, Descripción, Uni., Ancho, Cantidad, Precio
        QTest::newRow("Si") << "Si" << QStringList{"TAB", "Tablero", "2", "61", "1,00", "10,00"};
        QTest::newRow("No") << "No" << QStringList(6, QString());
        QTest::newRow("si") << "si" << QStringList(6, QString());
    }
    void insertar() {
        QFETCH(QString, opcion);
        QFETCH(QStringList, copia);
        GuardarOpcion(QStringLiteral("ArrastrarReferencias"), opcion);
        frmFacCompras* w = AbrirGuardada();
        QVERIFY(w);
        LineasDocumento& l = w->Ciclo()->Lineas();
        l.PonerTexto(2, kDescripcion, QStringLiteral("Tablero"));
        l.PonerTexto(2, 3, QStringLiteral("2"));
        l.PonerTexto(2, 5, QStringLiteral("61"));
        l.PonerTexto(2, kDescuento, QStringLiteral("5,00"));
        l.PonerTexto(2, kObra, QStringLiteral("3"));
        l.PonerTexto(2, kNombreObra, QStringLiteral("Casa Norte"));
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(2, kDescuento);
        Tecla(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(l.Filas(), 4);
        QCOMPARE(r->Fila(), 3);
        QCOMPARE(r->Columna(), int(kArticulo));
        QCOMPARE((QStringList{Celda(w, 3, kArticulo), Celda(w, 3, kDescripcion), Celda(w, 3, 3), Celda(w, 3, 5), Celda(w, 3, kCantidad),
                              Celda(w, 3, kPrecio)}),
                 copia);
        QCOMPARE(Celda(w, 3, kCoste), copia[0].isEmpty() ? QString() : Celda(w, 2, kCoste));
        QCOMPARE((QStringList{Celda(w, 3, kDescuento), Celda(w, 3, kIVA), Celda(w, 3, kRE)}), QStringList(3, QString()));
        QCOMPARE((QStringList{Celda(w, 3, kObra), Celda(w, 3, kNombreObra)}), (QStringList{"3", "Casa Norte"}));
        QVERIFY(w->Ciclo()->modificado());
        w->Ciclo()->cancela_registro();
    }

    // Series and date typed, the supplier chosen by F4, two lines by code
    // with Enter through their cells, Ctrl+G: the header, the lines, the
    // stock, the prices and the payments on file.
    void facturaPorTeclado() {
        frmFacCompras* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->enAlta());
        Salir(w, 24, QStringLiteral("24"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00001"));
        Salir(w, 1, QStringLiteral("10032024"));
        QCOMPARE(w->bdCampo.at(1)->text(), QStringLiteral("10-03-2024"));

        pruebas::ElegirConF4YSalir(w->bdCampo.at(4), QStringLiteral("5"), QStringLiteral("Maderas Norte"));
        RegistrarVentanas();
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("5"));
        QCOMPARE(pruebas::UltimoCampoBusqueda(), QStringLiteral("Razon Social"));
        QCOMPARE(w->etiNombre.at(4)->text(), QStringLiteral("Maderas Norte"));
        QCOMPARE(w->comPortes->currentText(), QStringLiteral("Pagados"));
        QCOMPARE(w->bdCampo.at(20)->text(), QStringLiteral("3,00"));
        QCOMPARE(w->bdCampo.at(8)->text(), QStringLiteral("1"));

        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("TAB"));
        Tecla(Qt::Key_Return);
        // Last price 10, C23 7 %, regime R; the cursor on Cantidad.
        QCOMPARE((QStringList{Celda(w, 0, kDescripcion), Celda(w, 0, kPrecio), Celda(w, 0, kDescuento), Celda(w, 0, kIVA), Celda(w, 0, kRE)}),
                 (QStringList{"Tablero", "10,00", "7,00", "21", "5,2"}));
        QCOMPARE(r->Columna(), int(kCantidad));
        Teclear(QStringLiteral("3"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), int(kPrecio));
        Teclear(QStringLiteral("12"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), int(kDescuento));
        Tecla(Qt::Key_Return);  // the discount as it is
        QCOMPARE(r->Columna(), int(kImporte));
        QCOMPARE(Celda(w, 0, kImporte), QStringLiteral("33,48"));
        Tecla(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(r->Fila(), 1);
        Teclear(QStringLiteral("MIN"));
        Tecla(Qt::Key_Return);
        // Its minimum of 5 proposed, class 0 on a class 2 supplier: C20, not on the table.
        QCOMPARE((QStringList{Celda(w, 1, kCantidad), Celda(w, 1, kPrecio), Celda(w, 1, kDescuento)}), (QStringList{"5,00", "2,00", "0,00"}));
        // 43,48 less 3 %: 42,18, IVA 8,86, RE 2,19.
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("53,23"));
        QCOMPARE(w->lvPagos->topLevelItemCount(), 2);

        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(e->ui.Mensajes().size(), 0);
        QCOMPARE(Filas(QStringLiteral("SELECT Proveedor, Fecha, Moneda, [Forma de Pago], [Tipo Portes], [Descuento PP] "
                                      "FROM [Cabecera Facturas de Compra] WHERE Numero = 2400001")),
                 QStringList{"5|2024-03-10|2|1|P|3.0"});
        QCOMPARE(Filas(QStringLiteral("SELECT Linea, Articulo, Descripcion, Cantidad, Precio, Descuento, IVA, RE FROM [Lineas Facturas de Compra] "
                                      "WHERE Numero = 2400001 ORDER BY Linea")),
                 (QStringList{"1|TAB|Tablero|3.0|12.0|7.0|21.0|5.2", "2|MIN|Cola|5.0|2.0|0.0|21.0|5.2"}));
        // TAB: (5 x 8 + 3 x 11,16) / 8; MIN from no stock at its net price.
        QCOMPARE(Filas(QStringLiteral("SELECT Referencia, printf('%g|%g|%g', Stock, [Precio Medio Compra], [Ultimo Precio Compra]) FROM Articulos "
                                      "WHERE Referencia IN ('TAB', 'MIN') ORDER BY Referencia")),
                 (QStringList{"MIN|5|2|2", "TAB|8|9.185|11.16"}));
        QCOMPARE(Filas(QStringLiteral("SELECT Orden, Proveedor, Caja, Vencimiento, printf('%.2f', Importe), Descripcion FROM [Pagos a Proveedores] "
                                      "WHERE Factura = 2400001 ORDER BY Orden")),
                 (QStringList{"1|5|2|2024-03-10|26.62|Pago Factura nº 2400001 del 10-03-2024",
                              "2|5|2|2024-04-09|26.61|Pago Factura nº 2400001 del 10-03-2024"}));
    }
};

REGISTRAR_PRUEBA(PruebaLineasFacCompras)

}  // namespace PRUEBA_UNICA

#include "tst_LineasFacCompras.moc"
