// The tariff and discount chooser: what each model lists for an article and
// a party, and the dialog offscreen by real keys and clicks (choosing,
// cancelling, sorting, refilling).

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/DialogoModal.h"
#include "masters/discount_table/frmTarifaDescuento.h"
#include "masters/discount_table/modTarifaDescuento.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using pruebas::Fila;

namespace {

// Seeds the rows that the cases below rely on. Article A9 and client 99 are left out on purpose,
// because the cases for missing records use those codes; adding either here would change what they
// test.
void Filas() {
    db::BaseDatos& bd = BaseDatosCompartida();
    Fila a(bd, QStringLiteral("Articulos"));
    a.Con(QStringLiteral("Referencia"), QStringLiteral("A1")).Con(QStringLiteral("Descripcion"), QStringLiteral("Tablero"));
    // Article class 3 is what makes the third class row the highlighted one, index 2 in the filas
    // cases.
    a.Con(QStringLiteral("Tabla Descuento"), 3);
    // PVP 5 empty; the others 10,5 × n, PVP 9 with thousands.
    for (int n = 1; n <= 8; ++n)
        a.Con(QStringLiteral("PVP %1").arg(n), n == 5 ? db::Valor() : db::Valor(10.5f * static_cast<float>(n)));
    // The prices are all multiples of one half, which a float holds exactly, so the expected texts
    // such as "1.234,50" do not depend on rounding.
    a.Con(QStringLiteral("PVP 9"), 1234.5f);
    a.Guardar();
    // A0 and A7 have classes 0 and 7, outside the rows 1 to 5, so that no row of the discount list
    // matches them and the expected highlight is -1.
    Fila(bd, QStringLiteral("Articulos")).Con(QStringLiteral("Referencia"), QStringLiteral("A0")).Con(QStringLiteral("Tabla Descuento"), 0).Guardar();
    Fila(bd, QStringLiteral("Articulos")).Con(QStringLiteral("Referencia"), QStringLiteral("A7")).Con(QStringLiteral("Tabla Descuento"), 7).Guardar();
    Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 2).Con(QStringLiteral("Tabla Descuento"), 2).Guardar();
    // Class 0 has no cells filled below. The cases for client 5 expect the values of class 1 in
    // its place, 11,00 to 15,00.
    Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Tabla Descuento"), 0).Guardar();
    Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 4).Con(QStringLiteral("Tabla Descuento"), 1).Guardar();
    // Same code as the client above but another class, so a lookup in the wrong table shows at
    // once: 41,00 in the first row for the supplier, 11,00 for the client.
    Fila(bd, QStringLiteral("Proveedores")).Con(QStringLiteral("Codigo"), 4).Con(QStringLiteral("Tabla Descuento"), 4).Guardar();
    // Cell "C" & party & article holds party × 10 + article; C24 empty.
    std::vector<db::SentenciaSql> celdas;
    // Each value spells its own cell: party 2 and article 3 put 23 in C23, while C32 holds 32. A
    // lookup that swaps row and column therefore gives a different number. Only party classes 1 to
    // 4 and article classes 1 to 5 are filled.
    for (int p = 1; p <= 4; ++p)
        for (int i = 1; i <= 5; ++i)
            celdas.push_back(db::SentenciaSql("%1 = %2", {db::Identificador::De(QStringLiteral("C%1%2").arg(p).arg(i)),
                                                          db::SentenciaSql::Parametro(p == 2 && i == 4 ? db::Valor() : db::Valor(p * 10 + i))}));
    // One UPDATE with no WHERE sets the twenty cells together. It adds no row, so the table must
    // already have one for the values to be kept.
    bd.Execute(db::SentenciaSql("UPDATE [Tabla Descuentos] SET %1", {db::SentenciaSql::Unir(celdas, ", ")}));
}

// Passes Filas as a function, not its result: the template helper is the one to run it, on the
// company file it prepares under this name. init() asks for the template before each test.
QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("tarifas"), Filas); }

// Flattens a loaded list into the form the data rows use. Column 0 gives the type texts and any
// other number the values, both in list order, so the two results match up index by index.
QStringList Textos(const ListaTarifaDescuento& l, int columna) {
    QStringList r;
    for (const FilaTarifaDescuento& f : l.filas) r << (columna == 0 ? f.tipo : f.valor);
    return r;
}

// Reads the items in the order the widget holds them at that moment, so after a click on the
// header it returns the sorted order and not the one loaded.
QStringList Columna(const QTreeWidget* lista, int columna) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(columna);
    return r;
}

}  // namespace

// Tests at two levels. filas and sinFilaDeDescuentos call CargarTarifaDescuento directly and look
// at the list it fills, with no window; the others drive the dialog, through Abrir or, for the
// opening by name, through AperturaModal.
class PruebaTarifaDescuento : public QObject {
    Q_OBJECT

    std::unique_ptr<pruebas::Entorno> e;

    // The chooser as its openers make it, shown and activated.
    std::unique_ptr<frmTarifaDescuento> Abrir(const QString& modelo, const QString& referencia, int parte = 0,
                                              const QString& tabla = QString()) {
        auto d = std::make_unique<frmTarifaDescuento>();
        // The properties go in before show(), because the tests read the caption and the rows as
        // soon as Activada is true and those depend on the model, article and party given here.
        d->setProperty("Modelo", modelo);
        d->setProperty("RefArticulo", referencia);
        d->setProperty("CodCliente", parte);
        if (!tabla.isEmpty()) d->setProperty("TablaParte", tabla);
        d->show();
        // The callers check the window's activation themselves.
        (void)QTest::qWaitFor([&] { return d->Activada; });
        return d;
    }

private slots:
    // Qt Test runs this before each test function and each data row, so a test may delete rows or
    // change cells without putting them back.
    void init() {
        e = std::make_unique<pruebas::Entorno>();
        pruebas::EmpresaEnEuros({2, 0, 2, 2}, Plantilla());
    }
    // Runs after each data row even when a check failed and returned early, which is why the
    // shared database is closed here and not at the end of the tests.
    void cleanup() {
        e.reset();
        CerrarBaseDatosCompartida();
    }

    void filas_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("parte");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QStringList>("valores");
        // Index from 0 of the row to highlight, -1 for none: an article of class 3 gives 2.
        QTest::addColumn<int>("resaltada");
        const QStringList pvp{"PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6", "PVP 7", "PVP 8", "PVP 9"};
        const QStringList clases{"1", "2", "3", "4", "5"};
        const QStringList ninguno{"[Ninguno]"};
        QTest::newRow("precios") << "1" << "A1" << 0 << "" << pvp
                                 << QStringList{"10,50", "21,00", "31,50", "42,00", "", "63,00", "73,50", "84,00", "1.234,50"} << -1;
        // With model 1 a missing article leaves the single row [Ninguno] with an empty value. With
        // model 2 a missing article still lists the five classes, as a later case checks, and only
        // loses the highlight.
        QTest::newRow("articulo que no existe") << "1" << "A9" << 0 << "" << ninguno << QStringList{""} << -1;
        // The party class picks the values and the article class only the highlight: party 2 lists
        // C21 to C25, with C24 empty, and article class 3 marks the row of 23,00.
        QTest::newRow("clase 2, articulo 3") << "2" << "A1" << 2 << "" << clases
                                             << QStringList{"21,00", "22,00", "23,00", "", "25,00"} << 2;
        QTest::newRow("cliente de clase 0") << "2" << "A1" << 5 << "" << clases
                                            << QStringList{"11,00", "12,00", "13,00", "14,00", "15,00"} << 2;
        // An unknown client is treated like one of class 0: the list falls back to the values of
        // class 1 and the article's row stays highlighted.
        QTest::newRow("cliente que no existe") << "2" << "A1" << 99 << "" << clases
                                               << QStringList{"11,00", "12,00", "13,00", "14,00", "15,00"} << 2;
        QTest::newRow("articulo de clase 0") << "2" << "A0" << 2 << "" << clases
                                             << QStringList{"21,00", "22,00", "23,00", "", "25,00"} << -1;
        QTest::newRow("articulo de clase 7") << "2" << "A7" << 2 << "" << clases
                                             << QStringList{"21,00", "22,00", "23,00", "", "25,00"} << -1;
        QTest::newRow("descuentos de un articulo que no existe") << "2" << "A9" << 2 << "" << clases
                                                                 << QStringList{"21,00", "22,00", "23,00", "", "25,00"} << -1;
        // Code 4 is a client of class 1 and a supplier of class 4.
        QTest::newRow("proveedor") << "2" << "A1" << 4 << "Proveedores" << clases
                                   << QStringList{"41,00", "42,00", "43,00", "44,00", "45,00"} << 2;
        QTest::newRow("cliente del mismo codigo") << "2" << "A1" << 4 << "" << clases
                                                  << QStringList{"11,00", "12,00", "13,00", "14,00", "15,00"} << 2;
        QTest::newRow("otro modelo") << "3" << "A1" << 0 << "" << ninguno << QStringList{""} << -1;
    }
    void filas() {
        QFETCH(QString, modelo);
        QFETCH(QString, referencia);
        QFETCH(int, parte);
        QFETCH(QString, tabla);
        EntradaTarifaDescuento entrada{modelo, referencia, parte};
        // An empty name keeps the structure's own default table. The case of code 4 without a name
        // shows that this is the clients' one, since it expects 11,00 and not 41,00.
        if (!tabla.isEmpty()) entrada.tablaParte = tabla;
        ListaTarifaDescuento l;
        CargarTarifaDescuento(entrada, l);
        QFETCH(QStringList, tipos);
        QFETCH(QStringList, valores);
        QFETCH(int, resaltada);
        QCOMPARE(Textos(l, 0), tipos);
        QCOMPARE(Textos(l, 1), valores);
        QCOMPARE(l.resaltada, resaltada);
    }

    // A discount table without a row ends in the same single [Ninguno] row as a missing article
    // under model 1, although article A1 and client 2 both exist.
    void sinFilaDeDescuentos() {
        BaseDatosCompartida().Execute("DELETE FROM [Tabla Descuentos]");
        ListaTarifaDescuento l;
        CargarTarifaDescuento({QStringLiteral("2"), QStringLiteral("A1"), 2}, l);
        QCOMPARE(Textos(l, 0), QStringList{kNingunoTarifa});
    }

    void titulo_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("tarifa") << "1" << "A1" << "Tarifa del artículo A1 - Tablero";
        // The caption is compared character by character, so the two spaces after the dash and the
        // one at the end belong to the expected text.
        QTest::newRow("no existe") << "1" << "A9" << "Tarifa del artículo A9 -  ¡¡ NO EXISTE !! ";
        QTest::newRow("descuentos") << "2" << "A1" << "Descuentos del artículo A1 - Tablero";
        QTest::newRow("otro modelo") << "" << "A1" << "Precios del Artículo";
    }
    void titulo() {
        QFETCH(QString, modelo);
        QFETCH(QString, referencia);
        QFETCH(QString, titulo);
        auto d = Abrir(modelo, referencia);
        QVERIFY(d->Activada);
        QCOMPARE(d->windowTitle(), titulo);
    }

    // Opened for an article of a long description: the caption whole beside
    // the close button, no minimize or maximize button, every row and both
    // columns in sight, the size fixed.
    void tamano_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<int>("filas");
        QTest::newRow("tarifas") << "1" << 9;
        QTest::newRow("descuentos") << "2" << 5;
    }
    void tamano() {
        QFETCH(QString, modelo);
        QFETCH(int, filas);
        // Added only for this test, so that the caption and not the columns decides how wide the
        // dialog has to be.
        Fila(BaseDatosCompartida(), QStringLiteral("Articulos"))
            .Con(QStringLiteral("Referencia"), QStringLiteral("TABLERO-19"))
            .Con(QStringLiteral("Descripcion"), QStringLiteral("TABLERO AGLOMERADO HIDRÓFUGO DE 19 MM ML"))
            .Guardar();
        auto d = Abrir(modelo, QStringLiteral("TABLERO-19"), 2);
        QVERIFY(d->Activada);
        const Qt::WindowFlags f = d->windowFlags();
        QVERIFY(f & Qt::CustomizeWindowHint);
        QVERIFY(f & Qt::WindowTitleHint);
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint)));
        // Estimates the room the caption needs: its text in bold plus twice the title bar height
        // for the button and margins. A text of 400 pixels with a bar of 24 asks for at least 448.
        QFont negrita = d->font();
        negrita.setBold(true);
        const int boton = d->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, d.get());
        const int titulo = QFontMetrics(negrita).horizontalAdvance(d->windowTitle()) + 2 * boton;
        QVERIFY2(d->width() >= titulo, qPrintable(QStringLiteral("%1 < %2").arg(d->width()).arg(titulo)));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QTreeWidget* lista = d->lvRegistros;
        QCOMPARE(lista->topLevelItemCount(), filas);
        // Lets pending layout work finish first; until then the scroll bar ranges may still be
        // those of an earlier size.
        QApplication::processEvents();
        // A maximum of 0 means there is nothing to scroll to, so all rows and both columns fit.
        QCOMPARE(lista->verticalScrollBar()->maximum(), 0);
        QCOMPARE(lista->horizontalScrollBar()->maximum(), 0);
        const QRect ultima = lista->visualItemRect(lista->topLevelItem(filas - 1));
        QVERIFY(lista->viewport()->rect().contains(ultima));
    }

    // Opened by name as every line editor opens it, the class row chosen by Enter.
    void enterEligeLaFilaResaltada() {
        // Needed before the next line, which names the dialog only by a text.
        RegistrarVentanas();
        AperturaModal tabla(QStringLiteral("frmTarifaDescuento"), nullptr);
        QVERIFY(tabla);
        tabla->setProperty("Modelo", 2);  // the openers pass a number
        tabla->setProperty("RefArticulo", QStringLiteral("A1"));
        tabla->setProperty("CodCliente", 2);
        auto* d = qobject_cast<frmTarifaDescuento*>(tabla.Dialogo());
        QVERIFY(d);
        // Must be set before Ejecutar(), which does not return until the dialog closes. The checks
        // run while it is open, and the Return at the end is what closes it and lets the test go
        // on.
        pruebas::AlAbrirModal([d](QWidget*) {
            QTRY_VERIFY(d->Activada);
            QCOMPARE(d->lvRegistros->headerItem()->text(1), QStringLiteral("% Descuento"));
            QCOMPARE(d->lvRegistros->currentItem()->text(0), QStringLiteral("3"));
            QVERIFY(d->lvRegistros->currentItem()->isSelected());
            QTest::keyClick(d->lvRegistros, Qt::Key_Return);
        });
        tabla.Ejecutar();
        QVERIFY(tabla.Elegido());
        // The results are the two texts of the chosen row: class 3 and C23, shown with two
        // decimals.
        QCOMPARE(tabla.Resultado("Resultado1"), QStringLiteral("3"));
        QCOMPARE(tabla.Resultado("Resultado2"), QStringLiteral("23,00"));
    }

    void eleccion_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("fila");  // moved down from the current row
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("eleccion");
        QTest::addColumn<QString>("resultado1");
        QTest::addColumn<QString>("resultado2");
        QTest::newRow("PVP 3 con Seleccionar") << "A1" << 2 << "boton" << true << "PVP 3" << "31,50";
        // A row without a price can still be chosen: Eleccion is true and only the second result
        // is empty.
        QTest::newRow("precio vacio") << "A1" << 4 << "enter" << true << "PVP 5" << "";
        // [Ninguno] counts as a choice too, but gives an empty first result and not its own text.
        // Callers must tell it from a cancel by Eleccion, since the results look the same.
        QTest::newRow("doble clic en Ninguno") << "A9" << 0 << "doble" << true << "" << "";
        // The current row is moved to PVP 3 before leaving, to show that moving alone puts nothing
        // in the results.
        QTest::newRow("Escape") << "A1" << 2 << "escape" << false << "" << "";
        QTest::newRow("Cancelar") << "A1" << 2 << "cancelar" << false << "" << "";
    }
    void eleccion() {
        QFETCH(QString, como);
        QFETCH(QString, referencia);
        QFETCH(int, fila);
        QFETCH(bool, eleccion);
        QFETCH(QString, resultado1);
        QFETCH(QString, resultado2);
        auto d = Abrir(QStringLiteral("1"), referencia);
        QVERIFY(d->Activada);
        // The number of Down keys counts from here: starting at row 0, two presses reach PVP 3 and
        // four reach PVP 5.
        QCOMPARE(d->lvRegistros->currentItem(), d->lvRegistros->topLevelItem(0));
        for (int i = fila; i > 0; --i) QTest::keyClick(d->lvRegistros, Qt::Key_Down);
        if (como == QLatin1String("boton")) {
            QTest::mouseClick(d->btnSeleccionar, Qt::LeftButton);
        } else if (como == QLatin1String("enter")) {
            QTest::keyClick(d->lvRegistros, Qt::Key_Return);
        } else if (como == QLatin1String("doble")) {
            QTreeWidgetItem* it = d->lvRegistros->topLevelItem(0);
            // visualItemRect answers in viewport coordinates, so the clicks go to the viewport and
            // not to the list itself. A single click comes before the double one, as from a real
            // mouse.
            const QPoint p = d->lvRegistros->visualItemRect(it).center();
            QTest::mouseClick(d->lvRegistros->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseDClick(d->lvRegistros->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        } else if (como == QLatin1String("escape")) {
            QTest::keyClick(d->lvRegistros, Qt::Key_Escape);
        } else {
            QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
        }
        QVERIFY(!d->isVisible());
        QCOMPARE(d->Eleccion, eleccion);
        QCOMPARE(d->Resultado1, resultado1);
        QCOMPARE(d->Resultado2, resultado2);
    }

    // The first column, shown ascending at load, goes descending at its
    // first click; prices sort as texts: "1.234,50" before "10,50".
    void orden() {
        auto d = Abrir(QStringLiteral("1"), QStringLiteral("A1"));
        QVERIFY(d->Activada);
        QHeaderView* cabecera = d->lvRegistros->header();
        // Points a little inside the left edge of each section. They are positions in the header's
        // viewport, which is where the clicks are sent.
        const QPoint tarifa(cabecera->sectionViewportPosition(0) + 5, cabecera->height() / 2);
        const QPoint precio(cabecera->sectionViewportPosition(1) + 5, cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, tarifa);
        QCOMPARE(Columna(d->lvRegistros, 0).first(), QStringLiteral("PVP 9"));
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, precio);
        // The empty price comes first, and "1.234,50" goes before "10,50" because the texts differ
        // at the second character, where the dot sorts before the zero.
        QCOMPARE(Columna(d->lvRegistros, 1),
                 (QStringList{"", "1.234,50", "10,50", "21,00", "31,50", "42,00", "63,00", "73,50", "84,00"}));
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, precio);
        QCOMPARE(Columna(d->lvRegistros, 1),
                 (QStringList{"84,00", "73,50", "63,00", "42,00", "31,50", "21,00", "10,50", "1.234,50", ""}));
    }

    // Changes a cell behind the open dialog and checks that F5 reads the file again: the third
    // value goes from 23,00 to 7,00 and the others stay.
    void f5Rellena() {
        auto d = Abrir(QStringLiteral("2"), QStringLiteral("A1"), 2);
        QVERIFY(d->Activada);
        BaseDatosCompartida().Execute("UPDATE [Tabla Descuentos] SET [C23] = 7");
        // Moves off the highlighted row, to class 2, so that finding class 3 current at the end
        // proves the refill sets the highlight anew.
        QTest::keyClick(d->lvRegistros, Qt::Key_Up);
        // Sent to the button and not to the list, so the key has to work wherever the focus is in
        // the dialog.
        QTest::keyClick(d->btnSeleccionar, Qt::Key_F5);
        QCOMPARE(Columna(d->lvRegistros, 1), (QStringList{"21,00", "22,00", "7,00", "", "25,00"}));
        QCOMPARE(d->lvRegistros->currentItem()->text(0), QStringLiteral("3"));
        QVERIFY(d->lvRegistros->currentItem()->isSelected());
    }
};

REGISTRAR_PRUEBA(PruebaTarifaDescuento)

}  // namespace PRUEBA_UNICA

#include "tst_frmTarifaDescuento.moc"
