// The grid edited in place, driven by real keys and clicks in a small window:
// a two-column grid (20 and 50 characters, a third column not editable) and
// the button Enter reaches from the last column.

#include "core/modPantalla.h"
#include "gui/RejillaEditable.h"
#include "gui/modRutinasVentanas.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/Pruebas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace PRUEBA_UNICA {

namespace {

// Each test builds one of these on the stack. The grid and the buttons are created without a
// parent; adding them to the layout of w reparents them to w, so w's destructor deletes them and
// the raw pointers must not be deleted by hand.
struct Ventana {
    QWidget w;
    RejillaEditable* rejilla;
    QPushButton* boton = new QPushButton(QStringLiteral("Nueva"));
    QPushButton* otro = new QPushButton(QStringLiteral("Otro"));

    // The configuration comes by value and is moved into the grid, so a test can take Normal(),
    // change a field and pass the result without touching any other test.
    explicit Ventana(RejillaEditable::Configuracion c = Normal()) : rejilla(new RejillaEditable(std::move(c))) {
        rejilla->setColumnCount(3);
        rejilla->setRowCount(3);
        // Each cell's text spells its own position, "f1c2" being row 1, column 2, so a text that
        // lands in or is taken from the wrong cell shows in the comparison itself.
        for (int f = 0; f < 3; ++f)
            for (int col = 0; col < 3; ++col) rejilla->PonerTexto(f, col, QStringLiteral("f%1c%2").arg(f).arg(col));
        // The grid is told of boton but not of otro; otro is there as a control that can take the
        // focus without having any link to the grid.
        rejilla->EstablecerTrasUltimaColumna(boton);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(rejilla);
        l->addWidget(boton);
        l->addWidget(otro);
        w.resize(500, 300);
        w.show();
        w.activateWindow();
    }
    static RejillaEditable::Configuracion Normal() {
        RejillaEditable::Configuracion c;
        // Pairs of column and character limit. Column 2 has no entry, and that is what
        // columnaNoEditable relies on; limites() adds the entry {2, 0} and the same column then
        // opens, with no limit.
        c.limites = {{0, 20}, {1, 50}};
        c.flechas = true;
        c.limpiarPista = true;
        return c;
    }
    // To be called, and checked, before any key is sent: without an active window
    // QApplication::focusWidget() is null and the focus comparisons mean nothing.
    bool Activa() { return QTest::qWaitForWindowActive(&w); }
    // The cell (f, c) current and the grid focused.
    void En(int f, int c) {
        // The cell is made current before the grid takes the focus, and the events this queues are
        // handled here, so the next key finds the grid settled on (f, c).
        rejilla->setCurrentCell(f, c);
        rejilla->setFocus();
        QCoreApplication::processEvents();
    }
    QLineEdit* Caja() const { return rejilla->Caja(); }
    // Typed as the user types: each key to the control focused by then.
    static void Teclear(const QString& texto) {
        // The focused widget is asked for again at each character. With "nuevo" the "n" goes to
        // the grid, which opens the box, and "uevo" then goes to the box; a widget fetched once
        // before the loop would get all five.
        for (const QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // visualRect gives viewport coordinates, so the mouse events that use this point are sent to
    // rejilla->viewport() and not to the grid.
    QPoint Centro(int f, int c) const { return rejilla->visualRect(rejilla->model()->index(f, c)).center(); }
};

// A column table: column 0 edited by a list of the window, column 1 by
// the box with digits only, its commit doubled, and open only on rows
// whose column 0 says "si"; column 2 stays plain.
struct ConLista {
    // Has to stay the first member: lista is built with &w as its parent, and members are
    // initialised in the order they are declared.
    QWidget w;
    // A child of the window that is kept out of the layout, so it can be placed freely over a
    // cell.
    QComboBox* lista = new QComboBox(&w);
    RejillaEditable* rejilla = nullptr;
    QPushButton* otro = new QPushButton(QStringLiteral("Otro"));
    ConLista() {
        lista->setObjectName(QStringLiteral("comLista"));
        lista->addItems({QStringLiteral("si"), QStringLiteral("no"), QStringLiteral("tal vez")});
        lista->hide();
        RejillaEditable::Configuracion c;
        c.flechas = true;
        using Col = RejillaEditable::Configuracion::Columna;
        // The empty functions leave column 0 with no key filter, no commit form and no condition
        // on the row.
        c.columnas[0] = Col{lista, {}, false, {}, {}};
        // The filter returns the code to let a key through and 0 to refuse it: "1" comes back as
        // its own code, "x" as 0. Doubling the text shows that the commit form runs exactly once,
        // "12" giving "1212" where a second pass would give "12121212". The row condition captures
        // this, not the grid, because rejilla is still null here and is read when the condition is
        // called.
        c.columnas[1] = Col{nullptr, [](int codigo, const QString&) { return QChar(codigo).isDigit() ? codigo : 0; }, true,
                            [](const QString& t) { return t + t; },
                            [this](int fila) { return rejilla->Texto(fila, 0) == QLatin1String("si"); }};
        // Column 2 opens through this entry, without a limit; columns 0 and 1 open through their
        // entries in columnas and need none here.
        c.limites = {{2, 0}};
        rejilla = new RejillaEditable(std::move(c));
        rejilla->setColumnCount(3);
        rejilla->setRowCount(2);
        // Row 0 holds a value that is in the list and opens column 1. Row 1 holds "otro", which is
        // not an item of the list and also keeps column 1 closed, so it serves both of those
        // cases.
        rejilla->PonerTexto(0, 0, QStringLiteral("si"));
        rejilla->PonerTexto(1, 0, QStringLiteral("otro"));
        auto* l = new QVBoxLayout(&w);
        l->addWidget(rejilla);
        l->addWidget(otro);
        w.resize(500, 300);
        w.show();
        w.activateWindow();
    }
    void En(int f, int c) {
        rejilla->setCurrentCell(f, c);
        rejilla->setFocus();
        QCoreApplication::processEvents();
    }
};

}  // namespace

// Qt Test runs the private slots and feeds each one the rows of the slot with the same name plus
// "_data", if there is one. Every test builds its own window, once per row, so no cell text, focus
// or open edit passes from one to the next.
class PruebaRejillaEditable : public QObject {
    Q_OBJECT
private slots:
    // How an edit starts: what the box holds, where its caret is, whether
    // that already counts as a change.
    void inicio_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("cambio");
        // A printing key replaces the cell's text: the box holds just that key, with the caret
        // after it, and this already counts as a change.
        QTest::newRow("letra") << "x" << "x" << 1 << true;
        QTest::newRow("cifra") << "7" << "7" << 1 << true;
        // The keys that merely open the box keep the text and put the caret at its end, 4 being
        // the length of "f1c1". A one-character value of "como" is typed as it is; a longer one
        // names a key or the double click.
        QTest::newRow("espacio") << "Space" << "f1c1" << 4 << false;
        QTest::newRow("retroceso") << "Backspace" << "f1c1" << 4 << false;
        QTest::newRow("Intro") << "Return" << "f1c1" << 4 << false;
        QTest::newRow("Intro del teclado numérico") << "Enter" << "f1c1" << 4 << false;
        QTest::newRow("doble clic") << "doble" << "f1c1" << 4 << false;
    }
    void inicio() {
        QFETCH(QString, como);
        QFETCH(QString, texto);
        QFETCH(int, cursor);
        QFETCH(bool, cambio);
        Ventana v;
        QVERIFY(v.Activa());
        // Listening starts before the cell is chosen, so a change announced by moving onto the
        // cell would also be caught in the rows that expect none.
        QSignalSpy cambios(v.rejilla, &RejillaEditable::TextoEditado);
        v.En(1, 1);
        if (como == QLatin1String("doble")) {
            QTest::mouseDClick(v.rejilla->viewport(), Qt::LeftButton, {}, v.Centro(1, 1));
        } else if (como.size() == 1) {
            Ventana::Teclear(como);
        } else {
            // The last branch takes any name not tested above it, so a new row naming another key
            // needs its own case here or it will press the keypad Enter.
            const Qt::Key k = como == QLatin1String("Space")       ? Qt::Key_Space
                              : como == QLatin1String("Backspace") ? Qt::Key_Backspace
                              : como == QLatin1String("Return")    ? Qt::Key_Return
                                                                   : Qt::Key_Enter;
            QTest::keyClick(v.rejilla, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        }
        QVERIFY(v.rejilla->Editando());
        QVERIFY(v.Caja()->isVisible());
        QVERIFY(v.Caja()->hasFocus());
        QCOMPARE(v.Caja()->text(), texto);
        QCOMPARE(v.Caja()->cursorPosition(), cursor);
        // The box's geometry is relative to its parent and visualRect to the viewport; they can be
        // equal only if the box covers the cell exactly in the viewport's own coordinates.
        QCOMPARE(v.Caja()->geometry(), v.rejilla->visualRect(v.rejilla->model()->index(1, 1)));
        QCOMPARE(cambios.count() > 0, cambio);
        // The key itself is not applied: the cell keeps its text until the box is left.
        QCOMPARE(v.rejilla->Texto(1, 1), QStringLiteral("f1c1"));
        // One more letter proves that the caret is at the end with nothing selected: "x" becomes
        // "xZ" and "f1c1" becomes "f1c1Z". Selected text would have been replaced by the "Z".
        QTest::keyClicks(v.Caja(), QStringLiteral("Z"));
        QTest::keyClick(v.Caja(), Qt::Key_Return);
        QCOMPARE(v.rejilla->Texto(1, 1), texto + QLatin1Char('Z'));
    }

    // The column not listed is never edited, whatever opens it.
    void columnaNoEditable() {
        Ventana v;
        QVERIFY(v.Activa());
        v.En(0, 2);
        Ventana::Teclear(QStringLiteral("x"));
        QTest::keyClick(v.rejilla, Qt::Key_Return);
        QTest::mouseDClick(v.rejilla->viewport(), Qt::LeftButton, {}, v.Centro(0, 2));
        QVERIFY(!v.rejilla->Editando());
        QVERIFY(!v.Caja()->isVisible());
        QCOMPARE(v.rejilla->Texto(0, 2), QStringLiteral("f0c2"));
    }

    // Keys in the box: where the text goes, which cell is current, who has the focus.
    void teclasCaja_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("flechas");
        QTest::addColumn<QString>("celda");  // the edited cell's text afterwards
        QTest::addColumn<int>("filaFinal");
        QTest::addColumn<int>("columnaFinal");
        QTest::addColumn<QString>("foco");  // "rejilla", "caja" or "boton"
        QTest::newRow("Intro en la columna 0 pasa a la 1") << 1 << 0 << int(Qt::Key_Return) << true << "nuevo" << 1 << 1
                                                          << "rejilla";
        // Column 1 counts as the last one although the grid has three, since column 2 is not
        // editable. The current cell stays at (1, 1) while the focus goes to the button.
        QTest::newRow("Intro en la última columna pasa al botón")
            << 1 << 1 << int(Qt::Key_Return) << true << "nuevo" << 1 << 1 << "boton";
        QTest::newRow("Esc conserva el texto anterior") << 1 << 0 << int(Qt::Key_Escape) << true << "f1c0" << 1 << 0
                                                       << "rejilla";
        // There is no row above 0, so the key still stores the text and closes the box but the
        // current cell does not move; the focus returns to the grid.
        QTest::newRow("Arriba en la línea 1 confirma y se queda") << 0 << 1 << int(Qt::Key_Up) << true << "nuevo" << 0 << 1
                                                                << "rejilla";
        QTest::newRow("Abajo en la última confirma y se queda") << 2 << 1 << int(Qt::Key_Down) << true << "nuevo" << 2 << 1
                                                              << "rejilla";
        QTest::newRow("Arriba sube una línea") << 2 << 0 << int(Qt::Key_Up) << true << "nuevo" << 1 << 0 << "rejilla";
        QTest::newRow("Abajo baja una línea") << 0 << 0 << int(Qt::Key_Down) << true << "nuevo" << 1 << 0 << "rejilla";
        // Without arrows they do nothing: the box stays open on its cell.
        QTest::newRow("Arriba sin flechas") << 2 << 0 << int(Qt::Key_Up) << false << "f2c0" << 2 << 0 << "caja";
    }
    void teclasCaja() {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(int, tecla);
        QFETCH(bool, flechas);
        QFETCH(QString, celda);
        QFETCH(int, filaFinal);
        QFETCH(int, columnaFinal);
        QFETCH(QString, foco);
        auto c = Ventana::Normal();
        c.flechas = flechas;
        Ventana v(c);
        QVERIFY(v.Activa());
        v.En(fila, columna);
        Ventana::Teclear(QStringLiteral("nuevo"));
        // By now the first letter typed has opened the box, so the key goes straight to it and not
        // to the grid.
        QTest::keyClick(v.Caja(), static_cast<Qt::Key>(tecla));
        QCOMPARE(v.rejilla->Texto(fila, columna), celda);
        QCOMPARE(v.rejilla->currentRow(), filaFinal);
        QCOMPARE(v.rejilla->currentColumn(), columnaFinal);
        // The casts give the three branches one common type, which the conditional operator needs.
        // Any value other than "caja" and "boton" is taken as the grid.
        QWidget* esperado = foco == QLatin1String("caja") ? static_cast<QWidget*>(v.Caja())
                            : foco == QLatin1String("boton") ? static_cast<QWidget*>(v.boton)
                                                             : static_cast<QWidget*>(v.rejilla);
        QCOMPARE(QApplication::focusWidget(), esperado);
        // The edit must be open exactly when the box is expected to keep the focus, which in the
        // data is the row without arrows.
        QCOMPARE(v.rejilla->Editando(), foco == QLatin1String("caja"));
        // Only the edited cell changed.
        for (int f = 0; f < 3; ++f)
            for (int col = 0; col < 3; ++col)
                if (f != fila || col != columna) QCOMPARE(v.rejilla->Texto(f, col), QStringLiteral("f%1c%2").arg(f).arg(col));
    }

    // The window hears of each cell an edit changed, once its text is in it,
    // with the text it had; an edit that changes nothing is not told.
    void celdaConfirmada_data() {
        QTest::addColumn<QString>("tecleado");  // "" opens the cell with Enter and types nothing
        QTest::addColumn<QString>("salida");
        QTest::addColumn<bool>("avisada");
        QTest::newRow("Intro") << "nuevo" << "Intro" << true;
        QTest::newRow("Arriba") << "nuevo" << "Arriba" << true;
        QTest::newRow("clic en otra celda") << "nuevo" << "clic" << true;
        QTest::newRow("Esc") << "nuevo" << "Esc" << false;
        QTest::newRow("sin cambio") << "" << "Intro" << false;
    }
    void celdaConfirmada() {
        QFETCH(QString, tecleado);
        QFETCH(QString, salida);
        QFETCH(bool, avisada);
        Ventana v;
        QVERIFY(v.Activa());
        QSignalSpy avisos(v.rejilla, &RejillaEditable::CeldaConfirmada);
        QString textoAlAviso;
        // The cell is read while the signal is being delivered. Read after the test's last key it
        // would hold the new text even if the signal had come before the text was stored.
        connect(v.rejilla, &RejillaEditable::CeldaConfirmada, this,
                [&](int f, int c, const QString&) { textoAlAviso = v.rejilla->Texto(f, c); });
        v.En(1, 0);
        // With nothing to type, this Enter opens the box on "f1c0" and the one below confirms it
        // unchanged.
        if (tecleado.isEmpty()) QTest::keyClick(v.rejilla, Qt::Key_Return);
        else Ventana::Teclear(tecleado);
        if (salida == QLatin1String("Intro")) QTest::keyClick(v.Caja(), Qt::Key_Return);
        else if (salida == QLatin1String("Arriba")) QTest::keyClick(v.Caja(), Qt::Key_Up);
        else if (salida == QLatin1String("Esc")) QTest::keyClick(v.Caja(), Qt::Key_Escape);
        else QTest::mouseClick(v.rejilla->viewport(), Qt::LeftButton, {}, v.Centro(2, 1));
        // The count is exact, so a commit told twice, for instance by the key and again by the box
        // losing the focus, would fail here.
        QCOMPARE(avisos.count(), avisada ? 1 : 0);
        if (!avisada) return;
        QCOMPARE(avisos.first().at(0).toInt(), 1);
        QCOMPARE(avisos.first().at(1).toInt(), 0);
        QCOMPARE(avisos.first().at(2).toString(), QStringLiteral("f1c0"));
        QCOMPARE(textoAlAviso, tecleado);
    }

    // A column's own alignment holds for its cells and for the box over them.
    void alineacion() {
        Ventana v;
        v.rejilla->EstablecerAlineacion(1, Qt::AlignRight | Qt::AlignVCenter);
        // The fourth row is added after the alignment was set, so the test covers cells that did
        // not exist at that moment.
        v.rejilla->setRowCount(4);
        QVERIFY(v.Activa());
        v.En(3, 1);
        Ventana::Teclear(QStringLiteral("12"));
        QCOMPARE(v.Caja()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QTest::keyClick(v.Caja(), Qt::Key_Escape);
        // Column 0 is opened after column 1 so that a right alignment left in the box by the
        // previous edit would show.
        v.En(3, 0);
        Ventana::Teclear(QStringLiteral("a"));
        QCOMPARE(v.Caja()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QTest::keyClick(v.Caja(), Qt::Key_Return);
        // item() returns null for a cell that was never given an item, and nothing here checks for
        // it: the test counts on the grid having made items for row 3, whose texts were never set.
        QCOMPARE(Qt::Alignment(v.rejilla->item(3, 0)->textAlignment()), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(Qt::Alignment(v.rejilla->item(3, 1)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
    }

    // Enter at the last column with no control named leaves the cell current.
    void introSinDestino() {
        Ventana v;
        // Undoes the button set by Ventana's constructor.
        v.rejilla->EstablecerTrasUltimaColumna(nullptr);
        QVERIFY(v.Activa());
        v.En(0, 1);
        Ventana::Teclear(QStringLiteral("n"));
        QTest::keyClick(v.Caja(), Qt::Key_Return);
        QCOMPARE(v.rejilla->Texto(0, 1), QStringLiteral("n"));
        QCOMPARE(v.rejilla->currentColumn(), 1);
        QCOMPARE(QApplication::focusWidget(), v.rejilla);
    }

    // Leaving the box by the mouse puts its text into the cell it edited,
    // not into the one clicked; the hint is cleared on leaving a cell.
    void clicFuera_data() {
        QTest::addColumn<QString>("donde");
        QTest::newRow("otra celda") << "celda";
        QTest::newRow("otro control") << "control";
    }
    void clicFuera() {
        QFETCH(QString, donde);
        QString pista = QStringLiteral("pista");
        Pantalla p;
        // Status texts sent to the screen end up in pista, which stands in for the hint the user
        // sees.
        p.estado = [&pista](const QString& t) { pista = t; };
        InstalarPantalla(p);
        Ventana v;
        QVERIFY(v.Activa());
        v.En(0, 0);
        // Set again because making (0, 0) current may itself have cleared the hint; from here on,
        // only what the test does next can change it.
        pista = QStringLiteral("pista");
        Ventana::Teclear(QStringLiteral("abc"));
        if (donde == QLatin1String("celda")) {
            QTest::mouseClick(v.rejilla->viewport(), Qt::LeftButton, {}, v.Centro(2, 1));
            QCOMPARE(v.rejilla->currentRow(), 2);
            QCOMPARE(v.rejilla->currentColumn(), 1);
            // The hint is checked just for the move to another cell; the row that clicks another
            // control makes no claim about it.
            QCOMPARE(pista, QString());
        } else {
            QTest::mouseClick(v.otro, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), v.otro);
        }
        InstalarPantallaVentanas();
        QVERIFY(!v.rejilla->Editando());
        QVERIFY(!v.Caja()->isVisible());
        QCOMPARE(v.rejilla->Texto(0, 0), QStringLiteral("abc"));
        // Cell (2, 1) is the one clicked in the first row of data, so its old text shows that the
        // edit was not stored there.
        QCOMPARE(v.rejilla->Texto(2, 1), QStringLiteral("f2c1"));
    }

    // A grid set not to clear the hint leaves it as it is.
    void sinLimpiarPista() {
        QString pista = QStringLiteral("pista");
        Pantalla p;
        p.estado = [&pista](const QString& t) { pista = t; };
        InstalarPantalla(p);
        auto c = Ventana::Normal();
        c.limpiarPista = false;
        Ventana v(c);
        QVERIFY(v.Activa());
        v.En(0, 0);
        // Moving from (0, 0) to (1, 1) is the change of cell that would clear the hint in a grid
        // with limpiarPista set.
        v.En(1, 1);
        // The screen is put back before the comparison because a failed QCOMPARE returns from the
        // test at once.
        InstalarPantallaVentanas();
        QCOMPARE(pista, QStringLiteral("pista"));
    }

    // The box takes no more than its column's limit, typed or pasted; 0 no limit.
    void limites_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("via");
        QTest::newRow("Fecha tecleada") << 0 << 20 << "teclas";
        QTest::newRow("Descripción tecleada") << 1 << 50 << "teclas";
        QTest::newRow("Fecha pegada") << 0 << 20 << "Ctrl+V";
        QTest::newRow("Descripción pegada") << 1 << 50 << "Ctrl+V";
        QTest::newRow("Descripción soltada") << 1 << 50 << "soltar";
        QTest::newRow("sin límite") << 2 << 0 << "Ctrl+V";
    }
    void limites() {
        QFETCH(int, columna);
        QFETCH(int, limite);
        QFETCH(QString, via);
        auto c = Ventana::Normal();
        // Adding the entry is what makes column 2 editable at all; its value 0 means that no limit
        // applies.
        c.limites[2] = 0;
        Ventana v(c);
        QVERIFY(v.Activa());
        v.En(0, columna);
        QTest::keyClick(v.rejilla, Qt::Key_Space);
        // Space opens the box with the cell's text in it. Emptying it leaves the whole limit free,
        // so the final length comes from the long text alone.
        v.Caja()->clear();
        // Longer than both limits, so the cut shows: 20 or 50 characters remain, and all 80 where
        // the limit is 0.
        const QString largo(80, QLatin1Char('a'));
        if (via == QLatin1String("teclas")) QTest::keyClicks(v.Caja(), largo);
        else pruebas::Pegar(v.Caja(), largo, via);
        QCOMPARE(v.Caja()->text().size(), limite ? limite : 80);
        QTest::keyClick(v.Caja(), Qt::Key_Return);
        // Checked again in the cell, since storing the text is a separate step from holding it in
        // the box.
        QCOMPARE(v.rejilla->Texto(0, columna).size(), limite ? limite : 80);
    }

    // Inserting and deleting lines: which line is current, what the others hold.
    void lineas_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("filas");  // rows before
        QTest::addColumn<int>("actual");
        QTest::addColumn<QStringList>("columna0");  // column 0 afterwards
        QTest::addColumn<int>("filaFinal");
        // The new line goes below the current one and becomes current: from row 1 of three, the
        // empty line is row 2 and "f2c0" moves down to row 3.
        QTest::newRow("insertar en medio") << "insertar" << 3 << 1 << QStringList{"f0c0", "f1c0", "", "f2c0"} << 2;
        QTest::newRow("insertar tras la última") << "insertar" << 3 << 2 << QStringList{"f0c0", "f1c0", "f2c0", ""} << 3;
        // An "actual" of -1 means that no cell is made current first, which is the state of a grid
        // without rows.
        QTest::newRow("insertar en una rejilla vacía") << "insertar" << 0 << -1 << QStringList{""} << 0;
        // The line below moves up into the gap, so the current row keeps its number, 1, but now
        // shows "f2c0". Deleting the last line has nothing below to move up, and the current row
        // steps back from 2 to 1.
        QTest::newRow("eliminar en medio") << "eliminar" << 3 << 1 << QStringList{"f0c0", "f2c0"} << 1;
        QTest::newRow("eliminar la última") << "eliminar" << 3 << 2 << QStringList{"f0c0", "f1c0"} << 1;
        // Deleting the only line leaves one empty line and not an empty grid, whereas a grid that
        // already has no rows stays that way.
        QTest::newRow("eliminar la única") << "eliminar" << 1 << 0 << QStringList{""} << 0;
        QTest::newRow("eliminar en una rejilla vacía") << "eliminar" << 0 << -1 << QStringList{} << -1;
    }
    void lineas() {
        QFETCH(QString, accion);
        QFETCH(int, filas);
        QFETCH(int, actual);
        QFETCH(QStringList, columna0);
        QFETCH(int, filaFinal);
        Ventana v;
        QVERIFY(v.Activa());
        // Cuts the three rows made by the constructor down to the number wanted; the rows that
        // remain keep their texts.
        v.rejilla->setRowCount(filas);
        // Starting in column 1 gives the later check for column 0 its meaning: inserting or
        // deleting has to move the current cell to the first column.
        if (actual >= 0) v.En(actual, 1);
        if (accion == QLatin1String("insertar")) v.rejilla->InsertarLinea();
        else v.rejilla->EliminarLinea();
        QStringList hay;
        for (int f = 0; f < v.rejilla->rowCount(); ++f) hay << v.rejilla->Texto(f, 0);
        QCOMPARE(hay, columna0);
        QCOMPARE(v.rejilla->currentRow(), filaFinal);
        if (filaFinal >= 0) {
            QCOMPARE(v.rejilla->currentColumn(), 0);
            QCOMPARE(QApplication::focusWidget(), v.rejilla);
        }
    }

    // An open edit is confirmed before a line is inserted: the text stays on its line.
    void insertarConfirma() {
        Ventana v;
        QVERIFY(v.Activa());
        v.En(0, 1);
        Ventana::Teclear(QStringLiteral("escrito"));
        // Called directly, with no key or click before it, so the box is still open and focused
        // when the insertion starts.
        v.rejilla->InsertarLinea();
        QVERIFY(!v.rejilla->Editando());
        QCOMPARE(v.rejilla->Texto(0, 1), QStringLiteral("escrito"));
        // Row 1 is the new line, and it must be empty: the former row 1 with its "f1c1" is now row
        // 2.
        QCOMPARE(v.rejilla->Texto(1, 1), QString());
        QCOMPARE(v.rejilla->currentRow(), 1);
    }

    // The framed box: the panel lies over the cell and carries the box inside
    // its edges; both hide together.
    void marco() {
        auto c = Ventana::Normal();
        // Both names become object names, by which findChild, searching all levels below the
        // window, can reach the panel and the box.
        c.nombreMarco = QStringLiteral("Pic1");
        c.nombreCaja = QStringLiteral("txtDestinatarios");
        Ventana v(c);
        QVERIFY(v.Activa());
        QFrame* marco = v.w.findChild<QFrame*>(QStringLiteral("Pic1"));
        QVERIFY(marco);
        QCOMPARE(v.w.findChild<QLineEdit*>(QStringLiteral("txtDestinatarios")), v.Caja());
        QVERIFY(!marco->isVisible());
        v.En(1, 0);
        Ventana::Teclear(QStringLiteral("6"));
        QVERIFY(marco->isVisible());
        QVERIFY(v.Caja()->isVisible());
        QCOMPARE(v.Caja()->parentWidget(), marco);
        // With a frame it is the panel, not the box, that matches the cell's rectangle.
        QCOMPARE(marco->geometry(), v.rejilla->visualRect(v.rejilla->model()->index(1, 0)));
        // The box is now a child of the panel, so its geometry is compared with the panel's
        // rect(), which starts at (0, 0). Lying inside it without being equal to it leaves room
        // for the edge.
        QVERIFY(marco->rect().contains(v.Caja()->geometry()));
        QVERIFY(v.Caja()->geometry() != marco->rect());
        QTest::keyClick(v.Caja(), Qt::Key_Escape);
        QVERIFY(!marco->isVisible());
        QCOMPARE(v.rejilla->Texto(1, 0), QStringLiteral("f1c0"));
    }

    // The box follows its cell when the grid scrolls.
    void desplazamiento() {
        Ventana v;
        // Far more rows than fit in a window 300 pixels high, so making row 30 current scrolls the
        // grid and scrollToTop() then really moves the cell.
        v.rejilla->setRowCount(60);
        QVERIFY(v.Activa());
        v.En(30, 1);
        Ventana::Teclear(QStringLiteral("x"));
        v.rejilla->scrollToTop();
        QCoreApplication::processEvents();
        // The rectangle is worked out anew after scrolling. It may lie outside the visible part,
        // and the box is expected there all the same.
        QCOMPARE(v.Caja()->geometry(), v.rejilla->visualRect(v.rejilla->model()->index(30, 1)));
    }

    // The list over the cell: its item, or the last value kept for a typed
    // key or a text outside it; Enter stores and moves on, Esc drops.
    void lista_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("abre");  // "doble", or the key typed
        QTest::addColumn<int>("elegido");   // the list's item before
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<int>("columnaFinal");
        // The list stood at item 2, "tal vez", but the cell holds "si", which is one of its items,
        // so the cell's text wins.
        QTest::newRow("doble clic, intro") << 0 << QStringLiteral("doble") << 2 << QStringLiteral("si") << int(Qt::Key_Return)
                                           << QStringLiteral("si") << 1;
        // Row 1 holds "otro", which the list lacks: it stays at "tal vez", and Enter writes that
        // value over "otro".
        QTest::newRow("fuera de la lista") << 1 << QStringLiteral("doble") << 2 << QStringLiteral("tal vez") << int(Qt::Key_Return)
                                           << QStringLiteral("tal vez") << 1;
        // The "n" opens the list but does not pick "no"; the list goes on showing "tal vez". Esc
        // then leaves "si" in the cell and the current column at 0.
        QTest::newRow("tecla") << 0 << QStringLiteral("n") << 2 << QStringLiteral("tal vez") << int(Qt::Key_Escape) << QStringLiteral("si") << 0;
        QTest::newRow("espacio") << 0 << QStringLiteral(" ") << 1 << QStringLiteral("si") << int(Qt::Key_Return) << QStringLiteral("si") << 1;
    }
    void lista() {
        QFETCH(int, fila);
        QFETCH(QString, abre);
        QFETCH(int, elegido);
        QFETCH(QString, mostrado);
        QFETCH(int, tecla);
        QFETCH(QString, celda);
        QFETCH(int, columnaFinal);
        ConLista v;
        QVERIFY(QTest::qWaitForWindowActive(&v.w));
        // Chosen before the spy exists and before the list is open, so this change of item is not
        // counted as an edit.
        v.lista->setCurrentIndex(elegido);
        v.En(fila, 0);
        QSignalSpy editado(v.rejilla, &RejillaEditable::TextoEditado);
        if (abre == QLatin1String("doble")) {
            QTest::mouseDClick(v.rejilla->viewport(), Qt::LeftButton, {}, v.rejilla->visualRect(v.rejilla->model()->index(fila, 0)).center());
        } else {
            QTest::keyClicks(v.rejilla, abre);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v.lista));
        QVERIFY(v.rejilla->ListaAbierta());
        QCOMPARE(v.lista->currentText(), mostrado);
        // The list is a child of the window while the cell's rectangle belongs to the viewport, so
        // the corner is taken through global coordinates into the window's. The size is not
        // compared, just the top left corner.
        QCOMPARE(v.lista->geometry().topLeft(), v.w.mapFromGlobal(v.rejilla->viewport()->mapToGlobal(
                                                     v.rejilla->visualRect(v.rejilla->model()->index(fila, 0)).topLeft())));
        QCOMPARE(editado.count(), 0);
        QTest::keyClick(v.lista, static_cast<Qt::Key>(tecla));
        QVERIFY(v.lista->isHidden());
        QVERIFY(!v.rejilla->ListaAbierta());
        QCOMPARE(QApplication::focusWidget(), v.rejilla);
        QCOMPARE(v.rejilla->Texto(fila, 0), celda);
        QCOMPARE(v.rejilla->currentColumn(), columnaFinal);
        QCOMPARE(v.rejilla->currentRow(), fila);
        // Closing does not reset the list, not even with Esc; its item is the value kept for the
        // next cell whose text it lacks.
        QCOMPARE(v.lista->currentText(), mostrado);
    }

    // A choice in the open list is an edit; leaving it for another control
    // stores it into the cell it was opened on.
    void listaElegida() {
        ConLista v;
        QVERIFY(QTest::qWaitForWindowActive(&v.w));
        v.En(1, 0);
        QSignalSpy editado(v.rejilla, &RejillaEditable::TextoEditado);
        QTest::keyClick(v.rejilla, Qt::Key_Space);
        // The list is at "si", its first item, because "otro" is not in it; the "t" moves it to
        // "tal vez", and that change is the one edit counted.
        QTest::keyClicks(v.lista, QStringLiteral("t"));
        QCOMPARE(v.lista->currentText(), QStringLiteral("tal vez"));
        QCOMPARE(editado.count(), 1);
        v.otro->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(v.lista->isHidden());
        QCOMPARE(v.rejilla->Texto(1, 0), QStringLiteral("tal vez"));
        // A click on another cell while it is open: into its own cell still.
        v.En(0, 0);
        QTest::keyClick(v.rejilla, Qt::Key_Space);
        // The view joins keys typed in quick succession, and an empty search resets that. Without
        // it the "n" could be added to the earlier "t" and searched as "tn", which matches no
        // item.
        v.lista->view()->keyboardSearch(QString());  // the typist's pause: a new word
        QTest::keyClicks(v.lista, QStringLiteral("n"));
        QTest::mouseClick(v.rejilla->viewport(), Qt::LeftButton, {}, v.rejilla->visualRect(v.rejilla->model()->index(1, 2)).center());
        QCoreApplication::processEvents();
        QCOMPARE(v.rejilla->Texto(0, 0), QStringLiteral("no"));
        // The click went to row 1 too, so its column 0 must still hold the value stored in the
        // first half of the test.
        QCOMPARE(v.rejilla->Texto(1, 0), QStringLiteral("tal vez"));
        QCOMPARE(v.rejilla->currentRow(), 1);
        QCOMPARE(v.rejilla->currentColumn(), 2);
    }

    // The box's filter (also on the key that opens it: a refused one opens
    // the cell's text), its commit form, and the rows it opens on.
    void filtroYForma_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("celda");
        // The "1" opens the box, the "a" is refused inside it and the "2" is added, which leaves
        // "12"; the commit form stores "1212".
        QTest::newRow("cifras") << 0 << QStringLiteral("1a2") << true << QStringLiteral("12") << QStringLiteral("1212");
        // The "x" is refused but still opens the box on the cell's "7" with the caret at the end;
        // the "3" makes it "73", stored as "7373".
        QTest::newRow("letra primero") << 0 << QStringLiteral("x3") << true << QStringLiteral("73") << QStringLiteral("7373");
        // Column 0 of row 1 says "otro" and not "si", so no key opens the box and "7" stays as it
        // was. The "caja" value is not looked at in this row.
        QTest::newRow("fila cerrada") << 1 << QStringLiteral("12") << false << QString() << QStringLiteral("7");
    }
    void filtroYForma() {
        QFETCH(int, fila);
        QFETCH(QString, tecleado);
        QFETCH(bool, abre);
        QFETCH(QString, caja);
        QFETCH(QString, celda);
        ConLista v;
        QVERIFY(QTest::qWaitForWindowActive(&v.w));
        v.rejilla->PonerTexto(fila, 1, QStringLiteral("7"));
        v.En(fila, 1);
        for (const QChar c : tecleado) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCOMPARE(v.rejilla->Editando(), abre);
        if (abre) QCOMPARE(v.rejilla->Caja()->text(), caja);
        // Goes to the box if it is open; on the closed row the grid has the focus, so this also
        // tries Enter as a way of opening the cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(v.rejilla->Texto(fila, 1), celda);
        // A plain column keeps what was typed.
        v.En(fila, 2);
        // Letters must be accepted here and stored once: neither the digit filter nor the doubling
        // of column 1 may carry over to an edit in column 2.
        for (const QChar c : QStringLiteral("ab")) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(v.rejilla->Caja(), Qt::Key_Return);
        QCOMPARE(v.rejilla->Texto(fila, 2), QStringLiteral("ab"));
    }
};

REGISTRAR_PRUEBA(PruebaRejillaEditable)

}  // namespace PRUEBA_UNICA

#include "tst_RejillaEditable.moc"
