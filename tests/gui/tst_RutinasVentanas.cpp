// The input helpers every editing window stands on: key filters, Enter and
// Esc, date boxes, mandatory fields, toolbar groups, list sorting and the
// leave check of a field.

#include "core/Opciones.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ErrorSistema.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace PRUEBA_UNICA {

namespace {

// A small window of three boxes in tab order.
struct Ventana {
    // The window is held by value and the boxes by plain pointer: adding them to its layout makes
    // them its children, so they are deleted with it and a test must not delete them itself.
    QWidget w;
    QLineEdit* a = new QLineEdit;
    QLineEdit* b = new QLineEdit;
    QLineEdit* c = new QLineEdit;
    Ventana() {
        // ValidarFecha is given no title of its own, and validarFecha expects its message to carry
        // this one.
        w.setWindowTitle(QStringLiteral("Clientes"));
        auto* l = new QVBoxLayout(&w);
        // The boxes have no parent until they are added here, so this order is what makes the tab
        // order a, b, c that introEscape walks through.
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(c);
        w.show();
        w.activateWindow();
    }
    // activateWindow only asks for the activation. This waits for it and returns false if it
    // doesn't come in time, which the caller has to handle.
    bool Activa() { return QTest::qWaitForWindowActive(&w); }
};

// Reads the first column from top to bottom as the list now stands, so the result shows the order
// left by the last sort.
QStringList Textos(const QTreeWidget& l) {
    QStringList t;
    for (int i = 0; i < l.topLevelItemCount(); ++i) t << l.topLevelItem(i)->text(0);
    return t;
}

}  // namespace

// Qt Test runs each slot once, or once per row when a slot of the same name ending in _data fills
// a table. QFETCH finds a column by its name and type, so a column and its QFETCH must change
// together. The class is declared in a source file, which is why the .moc file is included at the
// end.
class PruebaRutinasVentanas : public QObject {
    Q_OBJECT
private slots:
    void teclaDecimal_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("negativo");
        QTest::addColumn<QString>("texto");      // what the box already holds
        QTest::addColumn<QString>("regional");   // option "NoConfiguracionRegional"
        // The code the box should receive: the same key, another one put in its place, or 0 when
        // the key is swallowed.
        QTest::addColumn<int>("resultado");
        QTest::newRow("cifra") << int('7') << true << "" << "" << int('7');
        QTest::newRow("punto pasa a coma") << int('.') << true << "12" << "" << int(',');
        // With the option set to "Si" the point is neither turned into a comma nor counted, so a
        // second one passes after "12.5".
        QTest::newRow("punto sin configuración regional") << int('.') << true << "12.5" << "Si" << int('.');
        QTest::newRow("segunda coma") << int(',') << true << "1,5" << "" << 0;
        // The point becomes a comma before the check for a repeated one, so the comma in "1,5"
        // blocks it just as it blocks a typed comma.
        QTest::newRow("punto tras una coma") << int('.') << true << "1,5" << "" << 0;
        // The sign is judged only by the flag, not by place or number: a box that already holds
        // "-1" still lets another one through.
        QTest::newRow("menos") << int('-') << true << "-1" << "" << int('-');
        QTest::newRow("menos no admitido") << int('-') << false << "" << "" << 0;
        QTest::newRow("letra") << int('a') << true << "" << "" << 0;
        QTest::newRow("blanco") << int(' ') << true << "" << "" << 0;
        QTest::newRow("más") << int('+') << true << "" << "" << 0;
        QTest::newRow("barra") << int('/') << true << "" << "" << 0;
        // Control codes such as 8 and 13 must pass unchanged, or the user could not delete or
        // confirm in a filtered box.
        QTest::newRow("retroceso") << 8 << true << "1" << "" << 8;
        QTest::newRow("intro") << 13 << true << "" << "" << 13;
    }
    void teclaDecimal() {
        QFETCH(int, tecla);
        QFETCH(bool, negativo);
        QFETCH(QString, texto);
        QFETCH(QString, regional);
        QFETCH(int, resultado);
        // The option outlives a single call, so it is written for each row, the empty value
        // included; otherwise a row with "Si" would change the result of those after it.
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), regional);
        QLineEdit caja(texto);
        QCOMPARE(FiltrarTeclaDecimal(tecla, negativo, &caja), resultado);
    }

    // The whole number filter needs neither the box nor the option: a digit or a backspace comes
    // back as it is, and signs, separators and letters give 0.
    void teclaEntera_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("resultado");
        QTest::newRow("cifra") << int('0') << int('0');
        QTest::newRow("menos") << int('-') << 0;
        QTest::newRow("punto") << int('.') << 0;
        QTest::newRow("coma") << int(',') << 0;
        QTest::newRow("letra") << int('x') << 0;
        QTest::newRow("retroceso") << 8 << 8;
    }
    void teclaEntera() {
        QFETCH(int, tecla);
        QFETCH(int, resultado);
        QCOMPARE(FiltrarTeclaEntera(tecla), resultado);
    }

    // What the user ends up with after typing into filtered boxes.
    void cajasFiltradas() {
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), QString());
        QLineEdit decimal, entera;
        FiltroDecimal(&decimal);
        FiltroEntero(&entera);
        // Key by key: "-", "1" and "2" enter, "x" is dropped, the first point enters as a comma,
        // "5" enters, the next point and the comma are refused because there is one already, and
        // "3" enters. That leaves "-12,53".
        QTest::keyClicks(&decimal, QStringLiteral("-1x2.5.,3"));
        QTest::keyClicks(&entera, QStringLiteral("-1.2,3a"));
        QCOMPARE(decimal.text(), QStringLiteral("-12,53"));
        QCOMPARE(entera.text(), QStringLiteral("123"));
        // Backspace goes through the same filter as the other keys, so this shows that the
        // installed filter still lets the user delete.
        QTest::keyClick(&decimal, Qt::Key_Backspace);
        QCOMPARE(decimal.text(), QStringLiteral("-12,5"));
    }

    // A pasted, dropped or inserted text goes through the box's key filter
    // character by character, then is cut to the room left.
    void pegado_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("filtro");    // "entero", "decimal", "decimal sin negativos"
        QTest::addColumn<QString>("regional");  // option "NoConfiguracionRegional"
        QTest::addColumn<QString>("antes");     // the box's text, set by the program
        QTest::addColumn<bool>("seleccion");    // all of it selected, else the caret at its end
        QTest::addColumn<int>("ancho");         // LimitarLongitud; 0 none
        QTest::addColumn<int>("maxima");        // the box's max length before its filter; 0 none
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        // The fields are filled by position in the table below, so a new field has to be added to
        // every row in the same place.
        struct Caso {
            const char* nombre;
            const char* filtro;
            const char* regional;
            const char* antes;
            bool seleccion;
            int ancho, maxima;
            const char* pegado;
            const char* queda;
        };
        // A point followed by a group of three digits is a thousands separator and is dropped:
        // "1.234,5" gives "1234,5". In "1.23,5" the group has two digits, so the point becomes the
        // decimal comma and the later comma is refused, giving "1,235". A comma already in the box
        // counts too, unless it is selected and about to be replaced: ",7" after "1,5" gives
        // "1,57", while "4.5" over a selected "1,5" gives "4,5".
        const Caso casos[] = {
            {"cifras y una letra", "entero", "", "", false, 0, 0, "7x", "7"},
            {"signos en cifras", "entero", "", "", false, 0, 0, "-1.2,3 a", "123"},
            {"letras en decimal", "decimal", "", "", false, 0, 0, "abc", ""},
            {"letras tras un número", "decimal", "", "21", false, 0, 0, "abc", "21"},
            {"punto a coma", "decimal", "", "", false, 0, 0, "4.5", "4,5"},
            {"punto con la opción", "decimal", "Si", "", false, 0, 0, "4.5.6", "4.5.6"},
            {"segunda coma", "decimal", "", "", false, 0, 0, "1,2,3", "1,23"},
            {"coma que la caja ya tiene", "decimal", "", "1,5", false, 0, 0, ",7", "1,57"},
            {"punto tras la coma de la caja", "decimal", "", "1,5", false, 0, 0, ".7", "1,57"},
            {"negativo", "decimal", "", "", false, 0, 0, "-4,5", "-4,5"},
            {"negativo no admitido", "decimal sin negativos", "", "", false, 0, 0, "-4,5", "4,5"},
            {"blancos y saltos de línea", "decimal", "", "", false, 0, 0, " 21\t\n", "21"},
            {"sobre la selección", "decimal", "", "1,5", true, 0, 0, "4.5", "4,5"},
            {"nada que pase deja la selección", "entero", "", "21", true, 0, 0, "abc", "21"},
            {"cortado al sitio que queda", "entero", "", "12", false, 4, 0, "a3b4c5", "1234"},
            {"caja llena", "entero", "", "12", false, 2, 0, "3", "12"},
            {"filtrado antes que cortado", "entero", "", "", false, 0, 3, "  1234", "123"},
            {"ancho de letras", "", "", "ab", false, 4, 0, "cdef", "abcd"},
            // An amount as the program shows it keeps its value: the
            // thousands separator is one, not a decimal comma.
            {"importe con millares", "decimal", "", "", false, 0, 0, "1.234,5", "1234,5"},
            {"millares sin decimales", "decimal", "", "", false, 0, 0, "1.234", "1234"},
            {"millones negativos", "decimal", "", "", false, 0, 0, " -1.234.567,89 ", "-1234567,89"},
            {"millares tras un número", "decimal", "", "7", false, 0, 0, "1.234,5", "71234,5"},
            {"grupo de dos no es millar", "decimal", "", "", false, 0, 0, "1.23,5", "1,235"},
        };
        // Each case is run once for each way of bringing text into a box, since all of them must
        // end in the same text. The way is part of the row's name, so a failure tells which one
        // broke.
        for (const Caso& c : casos) {
            for (const QString& via : pruebas::ViasDePegado()) {
                if (c.seleccion && via == QLatin1String("soltar")) continue;  // a drop lands where it is dropped
                QTest::addRow("%s, %s", c.nombre, qPrintable(via))
                    << via << c.filtro << c.regional << c.antes << c.seleccion << c.ancho << c.maxima
                    << QString::fromUtf8(c.pegado) << QString::fromUtf8(c.queda);
            }
        }
    }
    void pegado() {
        QFETCH(QString, via);
        QFETCH(QString, filtro);
        QFETCH(QString, regional);
        QFETCH(QString, antes);
        QFETCH(bool, seleccion);
        QFETCH(int, ancho);
        QFETCH(int, maxima);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), regional);
        QWidget ventana;
        auto* caja = new QLineEdit(&ventana);
        caja->resize(200, caja->sizeHint().height());
        ventana.show();
        // The maximum is set before the filter is installed, because the filter has to see the
        // text before the box cuts it. With a maximum of 3, "  1234" must give "123"; cutting
        // first would keep two blanks and a digit, and leave just "1".
        if (maxima > 0) caja->setMaxLength(maxima);
        // An empty name installs no filter, so the row with letters tests the length limit alone.
        // Only the exact name "decimal" admits negatives; the longer one takes the other branch
        // with false, and "-4,5" enters as "4,5".
        if (filtro == QLatin1String("entero")) FiltroEntero(caja);
        else if (filtro.startsWith(QLatin1String("decimal"))) FiltroDecimal(caja, filtro == QLatin1String("decimal"));
        // The limit applies to what is left after filtering. With a width of 4 and "12" in the box
        // there is room for two: "a3b4c5" is filtered to "345" and cut to "34", giving "1234".
        if (ancho > 0) LimitarLongitud(caja, ancho);
        // setText puts the caret at the end and clears the modified mark, so the mark checked
        // below can come only from the paste. When nothing gets in, it must stay clear.
        caja->setText(antes);
        if (seleccion) caja->selectAll();
        pruebas::Pegar(caja, pegado, via);
        QCOMPARE(caja->text(), queda);
        // What came in counts as the user's edit.
        QCOMPARE(caja->isModified(), queda != antes);
    }

    // A text the program writes stays as it is, and so does one that undo or
    // redo brings back; only what the user adds is filtered and counted.
    void textoDelPrograma() {
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), QString());
        QLineEdit caja;
        FiltroDecimal(&caja);
        LimitarLongitud(&caja, 9);
        // Nine characters, exactly the limit, with a thousands point, a blank and a letter that
        // the filter would refuse from the user.
        caja.setText(QStringLiteral("1.234,5 x"));
        QCOMPARE(caja.text(), QStringLiteral("1.234,5 x"));
        caja.setText(QStringLiteral("1.234,5"));
        caja.end(false);
        QTest::keyClicks(&caja, QStringLiteral("6"));
        QCOMPARE(caja.text(), QStringLiteral("1.234,56"));
        caja.undo();
        QCOMPARE(caja.text(), QStringLiteral("1.234,5"));
        caja.redo();
        QCOMPARE(caja.text(), QStringLiteral("1.234,56"));
        // The box holds eight of its nine characters and already has a comma. The point of "7.8"
        // is therefore dropped, "78" remains, and only the "7" fits.
        pruebas::Pegar(&caja, QStringLiteral("7.8"), QStringLiteral("insert"));
        QCOMPARE(caja.text(), QStringLiteral("1.234,567"));
        // Twelve characters against a limit of nine: the program's text is not cut, and the limit
        // only stops the user from adding more. That is why the "5" typed at eleven characters is
        // refused.
        caja.setText(QStringLiteral("123456789012"));
        caja.end(false);
        QTest::keyClick(&caja, Qt::Key_Backspace);  // a longer text can still be shortened
        QCOMPARE(caja.text(), QStringLiteral("12345678901"));
        QTest::keyClicks(&caja, QStringLiteral("5"));
        QCOMPARE(caja.text(), QStringLiteral("12345678901"));
    }

    void introEscape() {
        Ventana v;
        // QApplication::focusWidget gives null while no window of the program is active, so the
        // checks below would mean nothing without the activation.
        if (!v.Activa()) QSKIP("La ventana no se activa en esta plataforma");
        v.b->setFocus();
        // 13 moves the focus on, from b to c, and 27 moves it back. Two of them go from c through
        // b to a, and a key that is neither leaves the focus where it is.
        TeclaIntroEscape(13);
        QCOMPARE(QApplication::focusWidget(), v.c);
        TeclaIntroEscape(27);
        TeclaIntroEscape(27);
        QCOMPARE(QApplication::focusWidget(), v.a);
        TeclaIntroEscape(int('x'));
        QCOMPARE(QApplication::focusWidget(), v.a);
    }

    void completarFecha_data() {
        // A day alone takes the current month and year, and a day with a month takes the current
        // year, so the expected texts are worked out from today's date.
        const QDate hoy = QDate::currentDate();
        const QString mes = hoy.toString(QStringLiteral("MM-yyyy"));
        const QString ano = hoy.toString(QStringLiteral("yyyy"));
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("fecha");
        QTest::newRow("día") << "1" << "01-" + mes;
        QTest::newRow("día y mes") << "1-2" << "01-02-" + ano;
        // Slashes become hyphens, one-digit parts are padded to two and a year of two digits is
        // completed: "1/2/15" gives "01-02-2015".
        QTest::newRow("barras y año corto") << "1/2/15" << "01-02-2015";
        QTest::newRow("seis cifras") << "311215" << "31-12-2015";
        QTest::newRow("ocho cifras") << "31122015" << "31-12-2015";
        QTest::newRow("con guiones") << "31-12-2015" << "31-12-2015";
        QTest::newRow("29 de febrero bisiesto") << "29022000" << "29-02-2000";
        // 1900 can be divided by 100 but not by 400, so it had no 29 February, while 2000 did. An
        // empty result means that the text is no valid date.
        QTest::newRow("29 de febrero de 1900") << "29021900" << "";
        // Digits without separators are read only in groups of six or eight; five give no date.
        QTest::newRow("cinco cifras") << "31135" << "";
        QTest::newRow("mes 13") << "011315" << "";
        QTest::newRow("letras") << "abc" << "";
    }
    void completarFecha() {
        QFETCH(QString, texto);
        QFETCH(QString, fecha);
        QCOMPARE(CompletarFecha(texto), fecha);
    }

    void validarFecha_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("fecha") << "311215" << "31-12-2015" << false;
        // A text that cannot be completed stays in the box for the user to correct, though
        // CompletarFecha returns an empty text for it.
        QTest::newRow("incorrecta") << "31135" << "31135" << true;
        // An empty box is no error here: demanding a value is the task of CampoObligatorio.
        QTest::newRow("vacía") << "" << "" << false;
    }
    void validarFecha() {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(bool, aviso);
        pruebas::Entorno e;
        // The message comes up inside the call under test, so its answer has to be ready
        // beforehand, and only in the rows that expect a message.
        if (aviso) e.ui.Responder(ui::Respuesta::Aceptar);
        Ventana v;
        v.b->setText(texto);
        ValidarFecha(v.b);
        QCOMPARE(v.b->text(), queda);
        // The whole list of messages is compared, so an unexpected message fails the row just as a
        // missing one does.
        QCOMPARE(e.Textos(), aviso ? QStringList{QStringLiteral("Fecha incorrecta.")} : QStringList{});
        if (aviso) QCOMPARE(e.ui.Mensajes().first().titulo, QStringLiteral("Clientes"));
        COMPROBAR_MENSAJES(e);
    }

    void campoObligatorio_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("falta");
        QTest::newRow("vacío") << "" << true;
        // The text is not trimmed before the check, so a single blank counts as filled in.
        QTest::newRow("un blanco basta") << " " << false;
        QTest::newRow("con texto") << "X" << false;
    }
    void campoObligatorio() {
        QFETCH(QString, texto);
        QFETCH(bool, falta);
        pruebas::Entorno e;
        if (falta) e.ui.Responder(ui::Respuesta::Aceptar);
        Ventana v;
        // The focus starts in another box, so that finding it in b afterwards proves that the call
        // moved it.
        v.a->setFocus();
        v.b->setText(texto);
        // The message takes the label's text without the "&" of its shortcut but keeps the colon,
        // hence "Código:." in the expected text.
        QLabel etiqueta(QStringLiteral("&Código:"));
        QCOMPARE(CampoObligatorio(v.b, &etiqueta, QStringLiteral("Clientes")), falta);
        QCOMPARE(e.Textos(), falta ? QStringList{QStringLiteral("Código:. Campo a rellenar obligatorio.")} : QStringList{});
        if (falta) {
            QCOMPARE(e.ui.Mensajes().first().titulo, QStringLiteral("Clientes"));
            // The window is asked for its own focus widget, which it keeps even when inactive, so
            // this test needs no wait for activation.
            QCOMPARE(v.w.focusWidget(), v.b);
        }
        COMPROBAR_MENSAJES(e);
    }

    void habilitarBotones() {
        QToolBar barra;
        // This order is also the order of the digits in the states compared below.
        // HabilitarBotones finds its buttons by object name, and "imprimir" is there to show that
        // a button outside the groups is left alone.
        QStringList claves = {QStringLiteral("añadir"), QStringLiteral("guardar"), QStringLiteral("cancelar"),
                              QStringLiteral("ayuda"), QStringLiteral("salir"), QStringLiteral("imprimir")};
        for (const QString& c : claves) barra.addAction(c)->setObjectName(c);
        auto estado = [&] {
            QString s;
            for (QAction* a : barra.actions()) s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        // Group 1 with false turns "añadir", "ayuda" and "salir" off and leaves "guardar" and
        // "cancelar" on, the opposite of the flag: "011001". With true, further down, the two sets
        // change places: "100111".
        HabilitarBotones(&barra, 1, false);
        QCOMPARE(estado(), QStringLiteral("011001"));
        // Group 2 covers "guardar" and "cancelar", so both go off and only the last digit stays at
        // 1.
        HabilitarBotones(&barra, 2, false);
        QCOMPARE(estado(), QStringLiteral("000001"));
        // A group of 3 changes nothing, even with true.
        HabilitarBotones(&barra, 3, true);
        QCOMPARE(estado(), QStringLiteral("000001"));
        HabilitarBotones(&barra, 1, true);
        QCOMPARE(estado(), QStringLiteral("100111"));

        QToolBar incompleta;
        incompleta.addAction(QStringLiteral("guardar"))->setObjectName(QStringLiteral("guardar"));
        try {
            // The bar has "guardar" but no "cancelar", and group 2 needs both. The call must
            // throw; if it returns, the next line fails the test.
            HabilitarBotones(&incompleta, 2, true);
            QFAIL("Una barra sin el botón «cancelar» debe dar error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), 35601L);
        }
    }

    // Positions relative to the buttons as laid out: the right edge of a
    // button belongs to it, its left edge to the one before.
    void botonBajoRaton_data() {
        QTest::addColumn<int>("accion");     // action whose geometry x is taken from
        QTest::addColumn<QString>("donde");  // "izquierda", "centro", "derecha"
        QTest::addColumn<int>("desplazamiento");
        // The position counts from 1 and includes separators; 0 means that no button is there.
        QTest::addColumn<int>("boton");
        // A button covers the positions greater than its left edge up to and including its right
        // one, so the left edge of the first button, with none before it, gives 0.
        QTest::newRow("borde izquierdo del primero") << 0 << "izquierda" << 0 << 0;
        QTest::newRow("a la izquierda del primero") << 0 << "izquierda" << -5 << 0;
        QTest::newRow("dentro del primero") << 0 << "centro" << 0 << 1;
        QTest::newRow("borde derecho del primero") << 0 << "derecha" << 0 << 1;
        QTest::newRow("el separador cuenta") << 1 << "centro" << 0 << 2;
        QTest::newRow("dentro del último") << 2 << "centro" << 0 << 3;
        QTest::newRow("a la derecha del último") << 2 << "derecha" << 5 << 0;
    }
    void botonBajoRaton() {
        QFETCH(int, accion);
        QFETCH(QString, donde);
        QFETCH(int, desplazamiento);
        QFETCH(int, boton);
        QToolBar barra;
        barra.addAction(QStringLiteral("uno"));
        barra.addSeparator();
        barra.addAction(QStringLiteral("dos"));
        barra.show();
        // The buttons have their final geometry only once the bar has been shown and laid out, and
        // the positions are taken from it.
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        const QRect r = barra.widgetForAction(barra.actions().at(accion))->geometry();
        // The right edge is x plus width; QRect::right() would give one less and miss the boundary
        // being tested.
        const int x = donde == QLatin1String("izquierda") ? r.x()
                      : donde == QLatin1String("centro")  ? r.x() + r.width() / 2
                                                          : r.x() + r.width();
        QCOMPARE(BotonBajoRaton(&barra, x + desplazamiento), boton);
    }

    void ordenarColumna() {
        QTreeWidget lista;
        lista.setColumnCount(2);
        // In plain character order "Bote" would come first, for its capital, and "árbol" last, for
        // its accent. The expected order shows that the rows compare without regard to either.
        const QStringList nombres = {QStringLiteral("Bote"), QStringLiteral("árbol"), QStringLiteral("avión")};
        const QStringList codigos = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
        // Each row is created with the list as its parent, so the list owns and deletes it.
        for (int i = 0; i < nombres.size(); ++i) new ElementoLista(&lista, {nombres[i], codigos[i]});
        const QStringList asc = {QStringLiteral("árbol"), QStringLiteral("avión"), QStringLiteral("Bote")};
        const QStringList desc = {QStringLiteral("Bote"), QStringLiteral("avión"), QStringLiteral("árbol")};
        OrdenarColumna(&lista, 0);
        QCOMPARE(Textos(lista), asc);
        OrdenarColumna(&lista, 0);
        QCOMPARE(Textos(lista), desc);
        OrdenarColumna(&lista, 0);
        QCOMPARE(Textos(lista), asc);
        // This leaves column 0 descending, so that the next call shows that a newly chosen column
        // starts ascending and does not inherit the direction. By code, 1, 2, 3 gives "avión",
        // "Bote", "árbol".
        OrdenarColumna(&lista, 0);
        OrdenarColumna(&lista, 1);
        QCOMPARE(Textos(lista), (QStringList{QStringLiteral("avión"), QStringLiteral("Bote"), QStringLiteral("árbol")}));
        QCOMPARE(lista.header()->sortIndicatorSection(), 1);
        QCOMPARE(lista.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // Leaving a field runs its check; losing the window's activation (to a
    // message box or another window) does not.
    // Clicks on the arrows beside a number box, from what the box holds:
    // the upper one raises it, the lower one lowers it, within the bounds.
    void upDown_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("clics");  // 'a' upper arrow, 'b' lower arrow, ' ' the user types "3"
        QTest::addColumn<QString>("final");
        QTest::newRow("sube") << QStringLiteral("2") << QStringLiteral("aa") << QStringLiteral("4");
        QTest::newRow("baja") << QStringLiteral("2") << QStringLiteral("b") << QStringLiteral("1");
        // From 8, the first click reaches the upper bound of 9 and the other two change nothing;
        // the value does not wrap round to 0.
        QTest::newRow("tope superior") << QStringLiteral("8") << QStringLiteral("aaa") << QStringLiteral("9");
        QTest::newRow("tope inferior") << QStringLiteral("1") << QStringLiteral("bb") << QStringLiteral("0");
        QTest::newRow("vacía sube desde el mínimo") << QString() << QStringLiteral("a") << QStringLiteral("1");
        // The first click takes 7 to 8, the user types 3 over it, and the second click gives 4.
        // The arrows must start from the text in the box and not from a value of their own, which
        // would give 9.
        QTest::newRow("escrita a mano entre clics") << QStringLiteral("7") << QStringLiteral("a a") << QStringLiteral("4");
    }
    void upDown() {
        QFETCH(QString, inicial);
        QFETCH(QString, clics);
        QFETCH(QString, final);
        QWidget ventana;
        auto* caja = new QLineEdit(&ventana);
        QScrollBar* flechas = CrearUpDown(caja, 0, 9, &ventana, QStringLiteral("updown"));
        auto* lay = new QVBoxLayout(&ventana);
        lay->addWidget(caja);
        lay->addWidget(flechas);
        ventana.show();
        // The click points below depend on the height of the arrows, which is settled only when
        // the layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        caja->setText(inicial);
        for (QChar c : clics) {
            if (c == QLatin1Char(' ')) {
                // The user types over the box between clicks.
                caja->selectAll();
                QTest::keyClicks(caja, QStringLiteral("3"));
                continue;
            }
            // One pixel below the top edge falls on the upper arrow and two pixels short of the
            // full height on the lower one, whatever size the layout gives them.
            const QPoint punto(flechas->width() / 2, c == QLatin1Char('a') ? 1 : flechas->height() - 2);
            QTest::mouseClick(flechas, Qt::LeftButton, {}, punto);
        }
        QCOMPARE(caja->text(), final);
    }

    void alSalirDelCampo_data() {
        QTest::addColumn<int>("motivo");
        QTest::addColumn<int>("veces");
        QTest::newRow("tabulador") << int(Qt::TabFocusReason) << 1;
        QTest::newRow("ratón") << int(Qt::MouseFocusReason) << 1;
        // Qt gives this reason when the whole window loses activation, for example to a message
        // box. If the check ran then and showed a message itself, that message could set it off
        // again.
        QTest::newRow("otra ventana") << int(Qt::ActiveWindowFocusReason) << 0;
        QTest::newRow("menú") << int(Qt::PopupFocusReason) << 0;
    }
    void alSalirDelCampo() {
        QFETCH(int, motivo);
        QFETCH(int, veces);
        QLineEdit caja;
        int llamadas = 0;
        AlSalirDelCampo(&caja, [&] { ++llamadas; });
        // The event is built by hand and sent straight to the box, so the reason is exact and no
        // window has to be shown or active. sendEvent returns after the event is handled, so the
        // count can be read at once.
        QFocusEvent salida(QEvent::FocusOut, static_cast<Qt::FocusReason>(motivo));
        QCoreApplication::sendEvent(&caja, &salida);
        QCOMPARE(llamadas, veces);
    }

    void textoEIndiceDeControl_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("indice");
        QTest::newRow("elemento 3") << "bdCampo_3" << 3;
        // Index 0 is a valid element, which is why a name without an index gives -1 and not 0.
        QTest::newRow("elemento 0") << "bdCampo_0" << 0;
        QTest::newRow("sin índice") << "txtNombre" << -1;
        // An underscore is not enough: what follows it has to be a number.
        QTest::newRow("sufijo no numérico") << "bd_campo" << -1;
    }
    void textoEIndiceDeControl() {
        QFETCH(QString, nombre);
        QFETCH(int, indice);
        QLineEdit caja;
        caja.setObjectName(nombre);
        QCOMPARE(IndiceControl(&caja), indice);
        // The "Index" property wins over the name: even "bdCampo_3" gives 7 once it is set, and so
        // does a name without an index.
        caja.setProperty("Index", 7);
        QCOMPARE(IndiceControl(&caja), 7);
    }
};

REGISTRAR_PRUEBA(PruebaRutinasVentanas)

}  // namespace PRUEBA_UNICA

#include "tst_RutinasVentanas.moc"
