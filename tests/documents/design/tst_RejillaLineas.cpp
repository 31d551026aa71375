// The keyboard line grid on its own, offscreen: opening the editor, the
// column filters, commit formats, the Enter advance, the order of commit,
// leave step and focus step, description cut, inserting and deleting lines.

#include "documents/design/RejillaLineas.h"

#include "core/Opciones.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>

namespace PRUEBA_UNICA {

namespace {

// A shown grid over its own lines, with the sales columns and a log of the
// steps the window would run.
struct Banco {
    // Declared before the grid, so it is destroyed after it: the view never outlives the model it
    // shows.
    LineasDocumento lineas;
    RejillaLineas rejilla;
    // Entries in the order the steps ran: "salida row,column=text" for a leave step and "foco
    // column" for a focus step. Tests compare the whole list, so an extra or swapped step fails
    // too.
    QStringList pasos;
    // How many times Enter asked to go past the end of the grid.
    int fuera = 0;

    // Gives the lines the articles A1, A2 and so on, so a test can tell which line moved or went.
    // The callbacks capture this, so the bench has to stay where it was built.
    explicit Banco(int filas = 1) {
        std::vector<LineasDocumento::Fila> f(static_cast<std::size_t>(filas));
        for (int r = 0; r < filas; ++r) f[static_cast<std::size_t>(r)].celdas[lineas::kArticulo] = QStringLiteral("A%1").arg(r + 1);
        lineas.Cargar(std::move(f));
        rejilla.setModel(&lineas);
        lineas::TablaColumnas t = lineas::ColumnasTeclado(2);
        // Each column gets a logging leave step. It takes c by value because it runs long after
        // the loop has ended, and it returns false to say it did not place the cursor, which
        // leaves the advance to the grid.
        for (int c = 0; c < lineas::kColumnas; ++c)
            t[static_cast<std::size_t>(c)].salida = [this, c](int fila, const QString& texto) {
                pasos << QStringLiteral("salida %1,%2=%3").arg(fila).arg(c).arg(texto);
                return false;
            };
        rejilla.EstablecerColumnas(std::move(t));
        // Reads the column when the step runs, so the log proves the cursor is still on the cell
        // being left and not yet on the next one.
        rejilla.pasoFoco = [this] { pasos << QStringLiteral("foco %1").arg(rejilla.Columna()); };
        rejilla.enterFuera = [this] { ++fuera; };
        rejilla.resize(900, 300);
        rejilla.show();
        // Qt gives keyboard focus only inside the active window, and many cases check hasFocus().
        QApplication::setActiveWindow(&rejilla);
        rejilla.IrA(0, 0);
        rejilla.setFocus();
    }
    QLineEdit* caja() { return rejilla.txtEdit; }
    // The target is chosen once, before the first key: text typed on a closed cell goes to the
    // grid in full, even the characters after the one that opens the box. The cast gives both
    // branches of the conditional a common pointer type.
    void teclear(const QString& texto) { QTest::keyClicks(rejilla.Editando() ? static_cast<QWidget*>(caja()) : &rejilla, texto); }
    // Chooses the target anew on each call, so a Return after teclear() reaches the box that the
    // typing opened.
    void tecla(Qt::Key k) {
        QWidget* destino = rejilla.Editando() ? static_cast<QWidget*>(caja()) : &rejilla;
        QTest::keyClick(destino, k);
    }
};

}  // namespace

// Each case builds its own Banco, so lines, cursor and log never carry over. The currency settings
// and the ArrastrarReferencias option do outlive a case.
class PruebaRejillaLineas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row as well, which undoes the decimals set by
    // avanceConEnter and the option set by insertar.
    void init() {
        pruebas::MonedaEnEuros();
        GuardarOpcion(QStringLiteral("ArrastrarReferencias"), QStringLiteral("No"));
    }

    void situaEditor_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cursor");
        // A printable character replaces the cell's text and leaves the cursor after it; 13, 32
        // and 0 open the box on the text already there, A1, with the cursor at its end, position
        // 2.
        QTest::newRow("7") << int('7') << "7" << 1;
        QTest::newRow("13") << 13 << "A1" << 2;
        QTest::newRow("32") << 32 << "A1" << 2;
        QTest::newRow("0") << 0 << "A1" << 2;
    }
    void situaEditor() {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(int, cursor);
        Banco b;
        b.rejilla.situa_editor(tecla);
        QVERIFY(b.rejilla.Editando());
        QCOMPARE(b.caja()->text(), texto);
        QCOMPARE(b.caja()->cursorPosition(), cursor);
        QCOMPARE(b.caja()->geometry(), b.rejilla.visualRect(b.lineas.index(0, 0)));
    }

    // A decimal column: a digit starts the text, a letter opens the cell's own.
    void teclearEnCantidad_data() {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::newRow("5") << "5" << "5";
        QTest::newRow("x") << "x" << "3,00";
        // A typed point becomes the decimal comma, and like a digit it replaces the old text.
        QTest::newRow("punto") << "." << ",";
    }
    void teclearEnCantidad() {
        QFETCH(QString, tecla);
        QFETCH(QString, texto);
        Banco b;
        b.lineas.PonerTexto(0, lineas::kCantidad, QStringLiteral("3,00"));
        b.rejilla.IrA(0, lineas::kCantidad);
        b.teclear(tecla);
        QVERIFY(b.rejilla.Editando());
        QCOMPARE(b.caja()->text(), texto);
        // In the box the filter drops the letter and takes one comma only.
        b.teclear(QStringLiteral("x,1,5"));
        // Typing x,1,5 after "5" gives "5,15": the x and the second comma are dropped. After
        // "3,00", which already has its comma, only the digits enter, giving "3,0015"; decimals
        // are not cut while typing.
        QCOMPARE(b.caja()->text(), texto + (texto.contains(',') ? QStringLiteral("15") : QStringLiteral(",15")));
    }

    void avanceConEnter_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QString>("celda");
        // Units and measures without decimals (the company's default).
        QTest::newRow("Uni.") << 3 << 5 << "2";
        // The advance jumps over the columns between: 5 goes to 8, passing 6 and 7. The last two
        // rows start on such passed-over columns, which move on by one.
        QTest::newRow("Ancho") << 5 << 8 << "2";
        QTest::newRow("Largo") << 8 << 10 << "2";
        QTest::newRow("Alto") << 10 << 11 << "2";
        QTest::newRow("Cantidad") << 11 << 12 << "2,00";
        QTest::newRow("Precio") << 12 << 13 << "2,00";
        QTest::newRow("Dto.") << 13 << 14 << "2";
        QTest::newRow("IVA") << 15 << 16 << "2";
        QTest::newRow("NumeroAncho") << 4 << 5 << "2";
        QTest::newRow("MultiploAncho") << 6 << 7 << "2";
    }
    void avanceConEnter() {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(QString, celda);
        // Replaces the settings from init(). Under these a 2 is committed as "2" in Dto. and as
        // "2,00" in Cantidad and Precio.
        pruebas::MonedaEnEuros({2, 0, 2, 0});
        Banco b;
        b.rejilla.IrA(0, desde);
        b.teclear(QStringLiteral("2"));
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.rejilla.Columna(), hasta);
        QVERIFY(!b.rejilla.Editando());
        QVERIFY(b.rejilla.hasFocus());
        // The leave step receives this formatted text, not the keys typed: a 2 in Cantidad logs
        // "salida 0,11=2,00" and then "foco 11".
        QCOMPARE(b.lineas.Texto(0, desde), celda);
        // The commit, then the column's leave step, then the focus step, before the advance.
        QCOMPARE(b.pasos, (QStringList{QStringLiteral("salida 0,%1=%2").arg(desde).arg(celda), QStringLiteral("foco %1").arg(desde)}));
        QVERIFY(b.rejilla.avanzarCelda);  // kept after a normal advance
    }

    // Enter on a cell not typed into: the focus step and the same advance,
    // no commit and no leave step; Artículo opens its box, as its Enter loads.
    void avanceSinTeclear_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");  // -1: the box opens
        QTest::newRow("Artículo") << 0 << -1;
        QTest::newRow("Descripción") << 1 << 3;
        QTest::newRow("Uni.") << 3 << 5;
        QTest::newRow("Cantidad") << 11 << 12;
        QTest::newRow("Precio") << 12 << 13;
        QTest::newRow("Dto.") << 13 << 14;
        QTest::newRow("IVA") << 15 << 16;
    }
    void avanceSinTeclear() {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        Banco b;
        // Stored without decimals on purpose for the check at the end: had Enter committed the
        // cell, Cantidad and Precio would read "7,00".
        b.lineas.PonerTexto(0, desde, QStringLiteral("7"));
        b.rejilla.IrA(0, desde);
        QSignalSpy editado(&b.rejilla, &RejillaLineas::TextoEditado);
        b.tecla(Qt::Key_Return);
        // A negative target stands for the box opening, where the cursor stays and neither step
        // has run yet.
        QCOMPARE(b.rejilla.Editando(), hasta < 0);
        if (hasta < 0) {
            QCOMPARE(b.caja()->text(), QStringLiteral("7"));
            QVERIFY(b.pasos.isEmpty());
            return;
        }
        QCOMPARE(b.rejilla.Columna(), hasta);
        QVERIFY(b.rejilla.hasFocus());
        QCOMPARE(b.pasos, QStringList{QStringLiteral("foco %1").arg(desde)});
        QCOMPARE(b.lineas.Texto(0, desde), QStringLiteral("7"));
        QCOMPARE(editado.count(), 0);
    }

    // RE is the last stop of these columns. An Enter that commits typed text stays on RE, and only
    // the next one, with the box closed, calls enterFuera.
    void enterEnRE() {
        Banco b;
        b.rejilla.IrA(0, lineas::kRE);
        b.teclear(QStringLiteral("5"));  // typing on RE does nothing
        QVERIFY(!b.rejilla.Editando());
        // Typing does not open the box here, so it is opened directly to have something to commit.
        b.rejilla.situa_editor(32);
        b.teclear(QStringLiteral("4"));
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.rejilla.Columna(), lineas::kRE);
        QCOMPARE(b.lineas.Texto(0, lineas::kRE), QStringLiteral("4"));
        QCOMPARE(b.fuera, 0);
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.fuera, 1);
    }

    // Neither column takes typing, yet Enter still leaves them: Coste goes to column 3 and Importe
    // to IVA.
    void enterEnCosteEImporte() {
        Banco b;
        b.rejilla.IrA(0, lineas::kCoste);
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.rejilla.Columna(), 3);
        b.rejilla.IrA(0, lineas::kImporte);
        b.teclear(QStringLiteral("9"));
        QVERIFY(!b.rejilla.Editando());
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.rejilla.Columna(), lineas::kIVA);
    }

    // A text that is no number is committed as 0 with the column's decimals.
    void pegadoNoNumero() {
        pruebas::MonedaEnEuros();
        Banco b;
        b.rejilla.IrA(0, lineas::kCantidad);
        b.rejilla.situa_editor(32);
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        // Typed letters are dropped in a decimal column, so pasting is how a text that is no
        // number gets into the box.
        b.caja()->paste();
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.lineas.Texto(0, lineas::kCantidad), QStringLiteral("0,00"));
    }

    // Escape closes the box without a commit: the cell keeps its A1, and neither the leave step
    // nor the focus step runs.
    void escapeDescarta() {
        Banco b;
        b.teclear(QStringLiteral("ZZ"));
        b.tecla(Qt::Key_Escape);
        QVERIFY(!b.rejilla.Editando());
        QCOMPARE(b.lineas.Texto(0, 0), QStringLiteral("A1"));
        QVERIFY(b.pasos.isEmpty());
        QVERIFY(b.rejilla.hasFocus());
    }

    // Enter on an emptied Artículo moves to the description, so a line can go on without a
    // reference.
    void articuloVacioVaADescripcion() {
        Banco b;
        b.rejilla.situa_editor(32);
        b.caja()->clear();
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.rejilla.Columna(), lineas::kDescripcion);
    }

    // A leave step that places the cursor itself is not advanced past.
    void salidaColoca() {
        Banco b;
        lineas::TablaColumnas t = lineas::ColumnasTeclado(2);
        // Returning true tells the grid that the cursor is already placed. The new table replaces
        // the logging one, so leave steps are no longer recorded here.
        t[lineas::kArticulo].salida = [&](int fila, const QString&) {
            b.rejilla.IrA(fila, lineas::kCantidad);
            return true;
        };
        b.rejilla.EstablecerColumnas(t);
        b.teclear(QStringLiteral("X"));
        b.tecla(Qt::Key_Return);
        QCOMPARE(b.rejilla.Columna(), lineas::kCantidad);
        // The commit comes before the leave step, so the text is in its cell although the step
        // moved the cursor away.
        QCOMPARE(b.lineas.Texto(0, 0), QStringLiteral("X"));
    }

    void descripcionLarga() {
        Banco b(2);
        QString texto;
        for (int i = 0; i < 10; ++i) texto += QStringLiteral("palabras%1 ").arg(i);  // 10 x 10 = 100 characters
        QCOMPARE(texto.size(), 100);
        b.rejilla.IrA(0, lineas::kDescripcion);
        b.rejilla.situa_editor(32);
        b.caja()->setText(texto);
        b.tecla(Qt::Key_Return);
        // A piece holds 40 characters at most, so 100 need three lines: the edited one and two
        // inserted below it, making 2 + 2.
        QCOMPARE(b.lineas.Filas(), 2 + 2);
        QString junto;
        // Each piece ends at a space, so no word is split, and the joined pieces give back the
        // text with no space lost.
        for (int r = 0; r < 3; ++r) {
            const QString pieza = b.lineas.Texto(r, lineas::kDescripcion);
            QVERIFY(pieza.size() <= 40);
            QVERIFY(pieza.endsWith(' '));
            junto += pieza;
        }
        QCOMPARE(junto, texto);
        QCOMPARE(b.lineas.Texto(3, 0), QStringLiteral("A2"));  // the next line kept its place
        // The cursor returns to the line of the first piece and advances as from any description,
        // from column 1 to 3.
        QCOMPARE(b.rejilla.Fila(), 0);
        QCOMPARE(b.rejilla.Columna(), 3);
    }

    void insertar_data() {
        QTest::addColumn<QString>("arrastrar");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QString>("precio");
        QTest::newRow("Si") << "Si" << "A3" << "7,00";
        QTest::newRow("No") << "No" << "" << "";
    }
    void insertar() {
        QFETCH(QString, arrastrar);
        QFETCH(QString, articulo);
        QFETCH(QString, precio);
        GuardarOpcion(QStringLiteral("ArrastrarReferencias"), arrastrar);
        Banco b(5);
        b.lineas.PonerTexto(2, lineas::kPrecio, QStringLiteral("7,00"));
        b.lineas.PonerTexto(2, lineas::kDescuento, QStringLiteral("5"));
        b.lineas.PonerTexto(2, lineas::kIVA, QStringLiteral("21"));
        QSignalSpy cambios(&b.rejilla, &RejillaLineas::LineasCambiadas);
        // Set to true beforehand, so that finding it false afterwards proves nuevo_articulo()
        // cleared it.
        b.rejilla.avanzarCelda = true;
        b.rejilla.IrA(2, lineas::kCantidad);
        // The new line goes below the current one: from row 2, holding A3, to row 3, with A4 and
        // A5 pushed down.
        b.rejilla.nuevo_articulo();
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(b.lineas.Filas(), 6);
        QCOMPARE(b.rejilla.Fila(), 3);
        QCOMPARE(b.rejilla.Columna(), 0);
        QVERIFY(!b.rejilla.avanzarCelda);
        QCOMPARE(b.lineas.Texto(3, 0), articulo);
        QCOMPARE(b.lineas.Texto(3, lineas::kPrecio), precio);
        // Even with the option at "Si" only the reference and the price are carried over; the
        // discount and IVA start empty.
        QCOMPARE(b.lineas.Texto(3, lineas::kDescuento), QString());
        QCOMPARE(b.lineas.Texto(3, lineas::kIVA), QString());
        const QStringList orden = {b.lineas.Texto(0, 0), b.lineas.Texto(1, 0), b.lineas.Texto(2, 0), b.lineas.Texto(4, 0), b.lineas.Texto(5, 0)};
        QCOMPARE(orden, (QStringList{"A1", "A2", "A3", "A4", "A5"}));
    }

    void eliminar() {
        Banco b(3);
        QSignalSpy cambios(&b.rejilla, &RejillaLineas::LineasCambiadas);
        b.rejilla.IrA(2, 5);
        // Deleting the last line moves the cursor up to the new last one, on column 0.
        b.rejilla.eliminar_articulo();
        QCOMPARE(b.lineas.Filas(), 2);
        QCOMPARE(b.rejilla.Fila(), 1);
        QCOMPARE(b.rejilla.Columna(), 0);
        b.rejilla.IrA(0, 0);
        // Deleting the first of two brings A2 up into row 0, under the cursor.
        b.rejilla.eliminar_articulo();
        QCOMPARE(b.lineas.Texto(0, 0), QStringLiteral("A2"));
        // The grid keeps at least one row. Emptying it still counts as a change, hence three
        // signals for three calls.
        b.rejilla.eliminar_articulo();
        QCOMPARE(b.lineas.Filas(), 1);  // the only line is emptied
        QCOMPARE(b.lineas.Texto(0, 0), QString());
        QCOMPARE(cambios.count(), 3);
    }

    void totalPartida() {
        Banco b(2);
        b.lineas.PonerTexto(1, lineas::kPrecio, QStringLiteral("3,00"));
        b.rejilla.IrA(1, lineas::kPrecio);
        // The current line itself becomes the subtotal: its article and price are cleared and the
        // row count stays at 2.
        b.rejilla.inserta_total_partida();
        QCOMPARE(b.lineas.Filas(), 2);
        QVERIFY(LineasDocumento::EsTotalPartida(b.lineas.FilaEn(1)));
        QCOMPARE(b.lineas.Texto(1, 0), QString());
        QCOMPARE(b.lineas.Texto(1, lineas::kPrecio), QString());
        QCOMPARE(b.rejilla.Columna(), 0);
    }

    void flechas_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("destino");
        QTest::newRow("arriba en la primera") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("abajo en la última") << 2 << int(Qt::Key_Down) << 2;
        QTest::newRow("arriba") << 1 << int(Qt::Key_Up) << 0;
        QTest::newRow("abajo") << 1 << int(Qt::Key_Down) << 2;
    }
    // An arrow commits the open box before moving and keeps the column. At the first or last line
    // the cursor stays, but the 4 is committed as "4,00" all the same.
    void flechas() {
        QFETCH(int, fila);
        QFETCH(int, tecla);
        QFETCH(int, destino);
        Banco b(3);
        b.rejilla.IrA(fila, lineas::kCantidad);
        b.teclear(QStringLiteral("4"));
        b.tecla(static_cast<Qt::Key>(tecla));
        QVERIFY(!b.rejilla.Editando());
        QVERIFY(b.rejilla.hasFocus());
        QCOMPARE(b.rejilla.Fila(), destino);
        QCOMPARE(b.rejilla.Columna(), lineas::kCantidad);
        QCOMPARE(b.lineas.Texto(fila, lineas::kCantidad), QStringLiteral("4,00"));
    }

    void teclasFuncion() {
        Banco b;
        QList<int> teclas;
        b.rejilla.teclaFuncion = [&](int t) { teclas << t; };
        b.tecla(Qt::Key_F4);  // Artículo: opens the box, then the look-up
        QVERIFY(b.rejilla.Editando());
        QCOMPARE(b.caja()->text(), QStringLiteral("A1"));
        b.rejilla.avanzarCelda = true;
        // The box is open now, so this key goes to the box and not to the grid; the look-up is
        // still called, and avanzarCelda is cleared.
        b.tecla(Qt::Key_F4);
        QVERIFY(!b.rejilla.avanzarCelda);
        b.tecla(Qt::Key_Escape);
        b.rejilla.IrA(0, lineas::kCantidad);
        b.tecla(Qt::Key_F4);  // nothing on Cantidad
        QVERIFY(!b.rejilla.Editando());
        b.tecla(Qt::Key_F7);
        b.tecla(Qt::Key_F12);
        b.rejilla.IrA(0, lineas::kPrecio);
        b.tecla(Qt::Key_F12);  // not on Precio
        // Two F4 from Artículo, then F7 and F12 from Cantidad. The F4 on Cantidad and the F12 on
        // Precio leave no entry.
        QCOMPARE(teclas, (QList<int>{Qt::Key_F4, Qt::Key_F4, Qt::Key_F7, Qt::Key_F12}));
    }
};

REGISTRAR_PRUEBA(PruebaRejillaLineas)

}  // namespace PRUEBA_UNICA

#include "tst_RejillaLineas.moc"
