// The records a document print run prints, in order: the class of records a
// table names, the opener's number, the copies, the selection by two
// conditions typed as their fields, and the search in display texts.

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "printing/modRegistrosImpresion.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "PresupuestosPrueba.h"

#include <QStringList>

namespace PRUEBA_UNICA {

using pruebas::kPresupuestos;
using Numeros = std::vector<std::int32_t>;

namespace {

// The table read by the selection, search and whole-table cases. The cases that choose everything
// expect 2400001, 2400002, 2400003 and 2400005, so the key sequence has a gap at 2400004.
const QString kTabla = QStringLiteral("Cabecera Presupuestos de Venta");

// "campo|operador|valor" as a ticked row; "" as an unticked one.
std::optional<CondicionImpresion> Fila(const QString& texto) {
    // The test for empty must come before the split: splitting an empty text still yields one
    // empty part, which would become a ticked row with no field, comparison or value.
    if (texto.isEmpty()) return std::nullopt;
    const QStringList p = texto.split(QLatin1Char('|'));
    // value() gives an empty text for a part that is absent, so a short row does not index out of
    // range. "Cliente|=|" therefore is a ticked row with an empty value, unlike "" which is no row
    // at all.
    return CondicionImpresion{p.value(0), p.value(1), p.value(2)};
}

}  // namespace

// Data-driven cases over one company shared by the whole class. The functions that read text alone
// come first, then the three that query the budgets table. Expected lists are compared as vectors,
// so a wrong order or a repeated number fails just as a missing one does.
class PruebaRegistrosImpresion : public QObject {
    Q_OBJECT
private slots:
    // Done once for the class and not before each row: the cases only read, so they can share the
    // same records.
    void initTestCase() {
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("presupuestos"), pruebas::PresupuestosImpresion));
    }
    // The shared records hold good for later cases only while no case writes, which is checked
    // here after the last one.
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void tipo_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("header") << "Cabecera Facturas de Venta" << "Facturas de Venta";
        QTest::newRow("receipts") << "Recibos de Clientes" << "Recibos de Clientes";
        QTest::newRow("income") << "Ingresos" << "Ingresos";
        // Nine characters is no header of anything.
        QTest::newRow("prefix alone") << "Cabecera " << "Cabecera ";
        // The prefix is matched with its capital: "cabecera Gastos" comes back whole, while
        // "Cabecera Facturas de Venta" loses its first nine characters.
        QTest::newRow("lower case prefix") << "cabecera Gastos" << "cabecera Gastos";
    }
    void tipo() {
        QFETCH(QString, tabla);
        QFETCH(QString, tipo);
        QCOMPARE(TipoDeTablaImpresion(tabla), tipo);
    }

    void numeroRegistro_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("numero");
        QTest::newRow("seven digits") << "2400003" << true << 2400003;
        QTest::newRow("blanks around") << " 7 " << true << 7;
        QTest::newRow("negative") << "-4" << true << -4;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("letters") << "A7" << false << 0;
        QTest::newRow("decimal comma") << "7,5" << false << 0;
        QTest::newRow("thousands") << "1.234" << false << 0;
        // 2147483647 is the largest 32-bit signed value, so this is the first number too big; it
        // has to be refused and not wrapped to a negative one.
        QTest::newRow("beyond a Long") << "2147483648" << false << 0;
    }
    void numeroRegistro() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(int, numero);
        const std::optional<std::int32_t> n = NumeroDeRegistro(texto);
        QCOMPARE(n.has_value(), valido);
        // The number is read only when one is expected. The comparison above has by then left the
        // function if the optional was empty, so it is not dereferenced without a value.
        if (valido) QCOMPARE(*n, numero);
    }

    void copias_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("copias");
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("0") << "0" << 1;
        // Shows that the number counts and not the text: "00" is zero and zero means one copy,
        // just as an empty box does.
        QTest::newRow("00") << "00" << 1;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("99") << "99" << 99;
    }
    void copias() {
        QFETCH(QString, texto);
        QFETCH(int, copias);
        QCOMPARE(CopiasImpresion(texto), copias);
    }

    // The numbers chosen, in key order, whatever order they were stored in.
    void seleccion_data() {
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("segunda");
        // Carries "Y" or "O", which matters only when both rows are present. The trailing
        // underscore is needed because union is a C++ keyword.
        QTest::addColumn<QString>("union_");
        QTest::addColumn<Numeros>("numeros");
        QTest::newRow("no row: all") << "" << "" << "Y" << Numeros{2400001, 2400002, 2400003, 2400005};
        QTest::newRow("only row 1") << "" << "Cliente|=|2" << "Y" << Numeros{2400001, 2400005};
        // Client 2 alone gives 2400001 and 2400005; the negative commission then leaves only
        // 2400001.
        QTest::newRow("Y") << "Cliente|=|2" << "Comision|<|0" << "Y" << Numeros{2400001};
        // The first row matches 2400003 (client below 2) and the second 2400002 (client above 2),
        // yet 2400002 is listed first: the order is that of the key, not of the conditions.
        QTest::newRow("O") << "Cliente|=|1" << "Cliente|=|3" << "O" << Numeros{2400002, 2400003};
        QTest::newRow("=") << "Cliente|=|2" << "" << "Y" << Numeros{2400001, 2400005};
        // The six comparisons check one another: "=" gives 2400001 and 2400005, ">" adds 2400002
        // to make ">=", "<" adds 2400003 to make "<=", and "<>" is what "=" leaves out.
        QTest::newRow(">=") << "Cliente|>=|2" << "" << "Y" << Numeros{2400001, 2400002, 2400005};
        QTest::newRow("<=") << "Cliente|<=|2" << "" << "Y" << Numeros{2400001, 2400003, 2400005};
        QTest::newRow(">") << "Cliente|>|2" << "" << "Y" << Numeros{2400002};
        QTest::newRow("<") << "Cliente|<|2" << "" << "Y" << Numeros{2400003};
        QTest::newRow("<>") << "Cliente|<>|2" << "" << "Y" << Numeros{2400002, 2400003};
        QTest::newRow("text with a quote") << "Razon Social|=|O'Brien Pérez" << "" << "Y" << Numeros{2400003};
        QTest::newRow("text in other case") << "Razon Social|=|TALLER SUR" << "" << "Y" << Numeros{2400005};
        // A typed number takes a point as its decimal mark, although the search further down finds
        // the same field by "2,5", the form in which it is shown.
        QTest::newRow("negative with a point") << "Comision|=|-2.5" << "" << "Y" << Numeros{2400001};
        QTest::newRow("date") << "Fecha|=|15/03/2024" << "" << "Y" << Numeros{2400003};
        QTest::newRow("date from") << "Fecha|>=|15/03/2024" << "" << "Y" << Numeros{2400002, 2400003};
        // A quote in a value stays inside its literal: no row is that text,
        // and the OR cannot be smuggled in.
        QTest::newRow("quote is no SQL") << "Razon Social|=|x' OR '1'='1" << "" << "Y" << Numeros{};
    }
    void seleccion() {
        QFETCH(QString, primera);
        QFETCH(QString, segunda);
        QFETCH(QString, union_);
        QFETCH(Numeros, numeros);
        QCOMPARE(NumerosSeleccion(BaseDatosCompartida(), kTabla, Fila(primera), Fila(segunda), union_), numeros);
    }

    // A value that is no literal of its field, a Yes/No field compared with
    // a text, a comparison not offered or a field not in the table: the
    // query is refused, so nothing is printed.
    void seleccionRechazada_data() {
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("segunda");
        QTest::newRow("decimal comma on a number") << "Comision|=|1,5" << "";
        QTest::newRow("letters on a number") << "Cliente|=|dos" << "";
        QTest::newRow("plus sign") << "Cliente|=|+2" << "";
        // A ticked row whose value was left blank. It is refused, not taken as a row without
        // effect.
        QTest::newRow("empty on a number") << "Cliente|=|" << "";
        QTest::newRow("no date") << "Fecha|=|31/02/2024" << "";
        QTest::newRow("yes/no =") << "Facturado|=|Si" << "";
        QTest::newRow("yes/no <>") << "Facturado|<>|Si" << "";
        // One good row does not save the query: client 2 alone would give two records, but the bad
        // second value refuses the whole.
        QTest::newRow("second row bad") << "Cliente|=|2" << "Comision|>|0,5";
        QTest::newRow("operator not offered") << "Cliente|LIKE|2" << "";
        QTest::newRow("no such field") << "Campo que no existe|=|2" << "";
    }
    void seleccionRechazada() {
        QFETCH(QString, primera);
        QFETCH(QString, segunda);
        Numeros r;
        // The union argument is left out here, so its default applies. The list is declared
        // outside the lambda so that it can still be looked at after the error.
        QVERIFY(pruebas::NumeroDeError([&] { r = NumerosSeleccion(BaseDatosCompartida(), kTabla, Fila(primera), Fila(segunda)); }) != 0);
        QVERIFY(r.empty());
    }

    void busqueda_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<Numeros>("numeros");
        // The match mode travels through the data table as a plain int and is cast back to the
        // enumeration where the search is called.
        const int empieza = int(Coincidencia::Empieza), contiene = int(Coincidencia::Contiene), termina = int(Coincidencia::Termina);
        QTest::newRow("begins, any case") << "Razon Social" << "maderas" << empieza << false << Numeros{2400001};
        QTest::newRow("begins, case kept, lower") << "Razon Social" << "maderas" << empieza << true << Numeros{};
        QTest::newRow("begins, case kept, capital") << "Razon Social" << "Maderas" << empieza << true << Numeros{2400001};
        // At the very end of one, twice in the other: each printed once.
        QTest::newRow("contains at the end and twice") << "Razon Social" << "NORTE" << contiene << false << Numeros{2400001, 2400002};
        QTest::newRow("contains the whole text") << "Razon Social" << "taller sur" << contiene << false << Numeros{2400005};
        // The search text is longer than the value it starts with, so nothing may match; the row
        // before it covers the equal length.
        QTest::newRow("contains, longer than the field") << "Razon Social" << "Taller Sur y más" << contiene << false << Numeros{};
        QTest::newRow("contains, accented letter") << "Razon Social" << "PÉREZ" << contiene << false << Numeros{2400003};
        QTest::newRow("ends, any case") << "Razon Social" << "norte" << termina << false << Numeros{2400001, 2400002};
        // With case kept, 2400002 drops out of the result of the row before, so its ending is
        // spelt with other capitals.
        QTest::newRow("ends, case kept") << "Razon Social" << "Norte" << termina << true << Numeros{2400001};
        QTest::newRow("empty text: all") << "Razon Social" << "" << contiene << false << Numeros{2400001, 2400002, 2400003, 2400005};
        // Dates are compared as day-month-year: that day in every year.
        QTest::newRow("date day and month") << "Fecha" << "15-03" << empieza << false << Numeros{2400001, 2400003};
        QTest::newRow("date year") << "Fecha" << "2024" << termina << false << Numeros{2400002, 2400003};
        QTest::newRow("number digits") << "Numero" << "5" << termina << false << Numeros{2400005};
        QTest::newRow("single as shown") << "Comision" << "2,5" << contiene << false << Numeros{2400001, 2400003};
        QTest::newRow("yes/no as shown") << "Facturado" << "Si" << empieza << true << Numeros{2400003};
    }
    void busqueda() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(int, modo);
        QFETCH(bool, mayusculas);
        QFETCH(Numeros, numeros);
        QCOMPARE(NumerosBusqueda(BaseDatosCompartida(), kTabla, {campo, texto, Coincidencia(modo), mayusculas}), numeros);
    }

    void todos() {
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(NumerosTodos(BaseDatosCompartida(), kTabla), (Numeros{2400001, 2400002, 2400003, 2400005}));
        // An unknown table is an error and not an empty list, so a caller can tell it from a table
        // with no records.
        QVERIFY(pruebas::NumeroDeError([] { NumerosTodos(BaseDatosCompartida(), QStringLiteral("Tabla que no existe")); }) != 0);
    }
};

REGISTRAR_PRUEBA(PruebaRegistrosImpresion)

}  // namespace PRUEBA_UNICA

#include "tst_RegistrosImpresion.moc"
