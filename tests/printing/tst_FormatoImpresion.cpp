// The designer's model without widgets: the item names offered per class and
// area, a format's areas read as display texts and written back with their
// conversions, and the record a preview takes.

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "printing/modFormatoImpresion.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using db::Valor;
using formatos::FilaItem;
using formatos::ItemsArea;

namespace {

// The name contains spaces, which SQL does not accept in a bare identifier, so the statements
// below put it in through db::Identificador::De and a numbered placeholder.
const QString kItems = QStringLiteral("Campos Impresion Documentos");

// Takes the names from the database's own definition, in the order it gives them, so the expected
// lists follow the schema instead of a copy kept here. The order matters because the lists are
// later compared element by element.
QStringList CamposTabla(const QString& tabla) {
    QStringList r;
    for (const db::DefinicionCampo& c : BaseDatosCompartida().TableDef(tabla).campos) r << c.nombre;
    return r;
}

// Cells that are not named stay empty. The pairs are applied after campo, so a pair for kColCampo
// would replace it.
FilaItem Fila(const QString& campo, std::initializer_list<std::pair<int, QString>> celdas = {}) {
    FilaItem f;
    f[formatos::kColCampo] = campo;
    for (const auto& [c, texto] : celdas) f[static_cast<std::size_t>(c)] = texto;
    return f;
}

// Reads one column of one stored row directly, not through LeerArea, so a check sees the stored
// value before any display conversion. campo becomes part of the statement as an identifier, while
// the three key values are bound in the order of the question marks.
Valor Guardado(int codigo, const QString& ubicacion, int linea, const QString& campo) {
    return BaseDatosCompartida().Scalar(
        db::SentenciaSql("SELECT %1 FROM %2 WHERE Codigo = ? AND Ubicacion = ? AND Linea = ?", {db::Identificador::De(campo), db::Identificador::De(kItems)}),
        {Valor(codigo), Valor(ubicacion), Valor(linea)});
}

// COUNT(*) returns a row even when nothing matches, so an empty area gives 0 and not a missing
// value. The result is long long, which is why callers compare it with 0LL or 1LL: QCOMPARE wants
// both sides of the same type.
long long Cuenta(int codigo, const QString& ubicacion) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1 WHERE Codigo = ? AND Ubicacion = ?", {db::Identificador::De(kItems)}),
                {Valor(codigo), Valor(ubicacion)})
        .Entero();
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data feeds its rows to
// the slot named without that ending. Most of the tests go through the shared database: some write
// with EscribirArea and look at the table directly, others put rows in the table and read them
// with LeerArea, so each conversion can be checked on its own.
class PruebaFormatoImpresion : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. The tests count
    // on starting afresh: tablaAusente drops the Gastos table, yet ultimoRegistro expects to find
    // it present and without records.
    void init() { pruebas::EmpresaEnEuros(); }

    // The lists of five classes and areas: the table's fields first, then
    // the names of that class and area, then the four item kinds.
    void camposOfrecidos_data() {
        QTest::addColumn<QString>("clase");
        // The area travels as an int and is cast back in the test, so AreaFormato needs no
        // registration as a Qt metatype.
        QTest::addColumn<int>("area");
        QTest::addColumn<QStringList>("nombres");
        namespace f = formatos;
        const QStringList tipos = f::TiposItem();
        // The invoice footer is the fullest case: the withholding and receipt names stand between
        // the footer names and the customer's. The order of this sum is part of what is checked.
        QTest::newRow("factura, pie") << "Facturas de Venta" << int(AreaFormato::Pie)
                                      << (f::CamposPie() + QStringList{QStringLiteral("% Retencion"), QStringLiteral("Importe Retencion")} +
                                          f::NombresRecibos() + f::CamposCliente() + tipos);
        // A delivery note keeps the customer names but offers neither withholding nor receipts.
        QTest::newRow("albarán, pie") << "Albaranes de Venta" << int(AreaFormato::Pie) << (f::CamposPie() + f::CamposCliente() + tipos);
        // A supplier order adds no names of its own to the footer, not even those of
        // CamposProveedor.
        QTest::newRow("pedido a proveedor, pie") << "Pedidos a Proveedores" << int(AreaFormato::Pie) << (f::CamposPie() + tipos);
        QTest::newRow("ingresos, cabecera")
            << "Ingresos" << int(AreaFormato::Cabecera)
            << (f::CamposEmpresa() + QStringList{QStringLiteral("Importe en Letra"), QStringLiteral("Importe en Euros"), QStringLiteral("Nombre Caja")} +
                tipos);
        QTest::newRow("parte, detalle") << "Partes de Trabajo" << int(AreaFormato::Detalle) << (f::CamposLinea() + f::CamposArticulo() + tipos);
    }
    void camposOfrecidos() {
        QFETCH(QString, clase);
        QFETCH(int, area);
        QFETCH(QStringList, nombres);
        const QStringList campos = CamposTabla(formatos::TablaRegistro(clase));
        const QStringList lista = formatos::CamposOfrecidos(clase, static_cast<AreaFormato>(area));
        // Compares content and order together: a missing, repeated or misplaced name fails here.
        QCOMPARE(lista, campos + nombres);
        QCOMPARE(lista.first(), campos.first());
        // 25 characters is what the Campo column keeps, as the "campo de 30" row of conversiones
        // shows. A longer name on offer would be cut when saved and would no longer match its
        // entry in the list.
        for (const QString& n : lista) QVERIFY2(n.size() <= 25, qPrintable(n));
    }

    // The lists' sizes and the receipt names' ends, and the longest name.
    void vocabulario() {
        QCOMPARE(formatos::CamposEmpresa().size(), 17);
        QCOMPARE(formatos::CamposCliente().size(), 26);
        QCOMPARE(formatos::CamposProveedor().size(), 12);
        QCOMPARE(formatos::CamposArticulo().size(), 15);
        QCOMPARE(formatos::CamposLinea().size(), 15);
        QCOMPARE(formatos::CamposPie().size(), 37);
        // The indexes count from zero. Fixing two names in place catches an insertion or a swap
        // that leaves the total at 37; index 33 leaves three names after it.
        QCOMPARE(formatos::CamposPie().at(9), QStringLiteral("Base Imponible 1"));
        QCOMPARE(formatos::CamposPie().at(33), QStringLiteral("Importe RE 5"));
        // 24 names for receipts 1 to 6 make four per receipt. Index 2 still belongs to the first
        // receipt, so the list starts with one receipt's names together and does not run through
        // one kind of name for all six.
        QCOMPARE(formatos::NombresRecibos().size(), 24);
        QCOMPARE(formatos::NombresRecibos().first(), QString::fromUtf8("Numero 1º Recibo"));
        QCOMPARE(formatos::NombresRecibos().at(2), QString::fromUtf8("Importe Letra 1º Recibo"));
        QCOMPARE(formatos::NombresRecibos().last(), QString::fromUtf8("Vencimiento 6º Recibo"));
        // This name has exactly 25 characters (8 + 1 + 8 + 1 + 7), the longest that
        // camposOfrecidos lets through.
        QVERIFY(formatos::CamposCliente().contains(QStringLiteral("Telefono Contacto Cliente")));
        QCOMPARE(formatos::Clases().size(), 19);
        // The header lists of the sales and receipts classes differ from the expenses'.
        QVERIFY(!formatos::CamposOfrecidos(QStringLiteral("Ingresos"), AreaFormato::Cabecera).contains(QStringLiteral("Nombre Obra")));
        // contains compares whole entries, so "Obra" is not satisfied by "Nombre Obra" and the two
        // checks do not overlap.
        QVERIFY(formatos::CamposOfrecidos(QStringLiteral("Ingresos"), AreaFormato::Cabecera).contains(QStringLiteral("Obra")));
        QVERIFY(formatos::CamposOfrecidos(QStringLiteral("Pagos a Empleados"), AreaFormato::Cabecera).contains(QStringLiteral("Nombre Empleado")));
    }

    // A class whose table the file lacks offers the vocabulary and the kinds alone.
    void tablaAusente() {
        BaseDatosCompartida().DropTable(QStringLiteral("Gastos"));
        const QStringList lista = formatos::CamposOfrecidos(QStringLiteral("Gastos"), AreaFormato::Cabecera);
        // With no table fields in front, the company names open the list.
        QCOMPARE(lista.first(), QStringLiteral("Nombre Empresa"));
        QCOMPARE(lista.last(), QString::fromUtf8("Línea"));
        // 17 company names, 3 names of this class's header and 4 item kinds: 24 in all.
        QCOMPARE(lista.size(), 17 + 3 + 4);
    }

    // Each cell as the save stores it; a size that does not convert keeps
    // the new row's default and the row is stored all the same.
    void conversiones_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("celda");
        // The type held here selects the check in conversiones: a double is compared as a number,
        // any other valid value as text. A number must therefore be written as a double, 12.0 and
        // not 12, or it would take the text branch.
        QTest::addColumn<QVariant>("guardado");  // invalid: the default of a new row
        using namespace formatos;
        // A coordinate that is empty, a lone sign or not a number is stored as 0, unlike a size,
        // which has its own rules below. The decimal separator is the comma.
        QTest::newRow("horizontal vacío") << int(kColHorizontal) << "" << QVariant(0.0);
        QTest::newRow("vertical -") << int(kColVertical) << "-" << QVariant(0.0);
        QTest::newRow("fin horizontal abc") << int(kColFinHorizontal) << "abc" << QVariant(0.0);
        QTest::newRow("fin vertical 2,5") << int(kColFinVertical) << "2,5" << QVariant(2.5);
        QTest::newRow("tamaño vacío") << int(kColTamano) << "" << QVariant(10.0);  // the size a print starts with
        QTest::newRow("tamaño 12") << int(kColTamano) << "12" << QVariant(12.0);
        // The size is stored as a whole number. 12,5 gives 12 both by truncation and by rounding
        // half to even, so this row does not tell the two apart.
        QTest::newRow("tamaño 12,5") << int(kColTamano) << "12,5" << QVariant(12.0);
        // lectura writes the size as an unsigned byte, whose range is 0 to 255. 300 and -5 fall
        // outside it and "abc" is no number, so all three leave the default, whereas an empty cell
        // stores 10.
        QTest::newRow("tamaño 300") << int(kColTamano) << "300" << QVariant();
        QTest::newRow("tamaño -5") << int(kColTamano) << "-5" << QVariant();
        QTest::newRow("tamaño abc") << int(kColTamano) << "abc" << QVariant();
        QTest::newRow("negrita Si") << int(kColNegrita) << "Si" << QVariant(1.0);
        // Only the exact spelling "Si" counts as yes; lower case is stored as no.
        QTest::newRow("cursiva si") << int(kColCursiva) << "si" << QVariant(0.0);
        QTest::newRow("subrayado No") << int(kColSubrayado) << "No" << QVariant(0.0);
        QTest::newRow("negrita vacío") << int(kColNegrita) << "" << QVariant(0.0);
        // Texts too long for their column are cut, not refused: Texto keeps 40 characters, Campo
        // 25 and Alineacion 10, so "IzquierdaXYZ" loses its last two letters.
        QTest::newRow("texto de 45") << int(kColTexto) << QString(45, QLatin1Char('t')) << QVariant(QString(40, QLatin1Char('t')));
        QTest::newRow("campo de 30") << int(kColCampo) << QString(30, QLatin1Char('c')) << QVariant(QString(25, QLatin1Char('c')));
        QTest::newRow("alineación de 12") << int(kColAlineacion) << "IzquierdaXYZ" << QVariant(QStringLiteral("IzquierdaX"));
        QTest::newRow("color entero") << int(kColColor) << "Aguamarina claro" << QVariant(QStringLiteral("Aguamarina claro"));
        // An empty colour is stored empty; the name Negro appears only on reading, as lectura
        // checks.
        QTest::newRow("color vacío") << int(kColColor) << "" << QVariant(QString());
    }
    void conversiones() {
        QFETCH(int, columna);
        QFETCH(QString, celda);
        QFETCH(QVariant, guardado);
        // Indexed by columna, so the order must be that of the kCol constants. If a column is
        // added or moved in the grid, this list has to change with it, or the test reads another
        // field.
        static const QStringList campos = {QStringLiteral("Campo"), QStringLiteral("Texto"), QStringLiteral("Horizontal"),
                                           QStringLiteral("Vertical"), QStringLiteral("Alineacion"), QStringLiteral("Fuente"),
                                           QString::fromUtf8("Tamaño"), QStringLiteral("Negrita"), QStringLiteral("Cursiva"),
                                           QStringLiteral("Subrayado"), QStringLiteral("FinHorizontal"), QStringLiteral("FinVertical"),
                                           QStringLiteral("Color")};
        // The default a new row has, from a row written without the field.
        BaseDatosCompartida().Execute(
            db::SentenciaSql("INSERT INTO %1 (Codigo, Ubicacion, Linea, Campo) VALUES (99, 'Pie', 1, 'x')", {db::Identificador::De(kItems)}));
        // Code 99 keeps this row apart from the area of format 4 written below. The insert does
        // give Campo a value, but the data rows that expect a default are all for the size column,
        // which it leaves out.
        const Valor porDefecto = Guardado(99, QStringLiteral("Pie"), 1, campos[columna]);

        // A row without Campo is not stored, so one is filled in first. The row that tests Campo
        // itself overwrites it on the next line.
        FilaItem fila = Fila(QStringLiteral("Texto Fijo"));
        fila[static_cast<std::size_t>(columna)] = celda;
        formatos::EscribirArea(4, AreaFormato::Cabecera, {fila});
        // Holds for the sizes that do not convert too: the bad cell costs its own value, not the
        // row.
        QCOMPARE(Cuenta(4, QStringLiteral("Cabecera")), 1LL);
        const Valor v = Guardado(4, QStringLiteral("Cabecera"), 1, campos[columna]);
        if (!guardado.isValid()) {
            // The default may be Null or a number. Both sides must agree on that first, and the
            // numbers are compared only when there is one.
            QCOMPARE(v.EsNulo(), porDefecto.EsNulo());
            if (!v.EsNulo()) QCOMPARE(v.Doble(), porDefecto.Doble());
            // Rules out that 300 was stored as typed, whatever the default is.
            QVERIFY(v.EsNulo() || v.Doble() != 300.0);
        } else if (guardado.typeId() == QMetaType::Double) {
            QCOMPARE(v.Doble(), guardado.toDouble());
        } else {
            QCOMPARE(v.Texto(), guardado.toString());
        }
    }

    // Rows without a Campo are not stored; the others keep their row number.
    // Read back, they fill the grid's rows one after another in Linea order.
    void lineasConHueco() {
        // The middle row has a text but no Campo, so it is dropped while its number stays used:
        // the rows are stored with Linea 1 and 3.
        formatos::EscribirArea(1, AreaFormato::Detalle,
                               {Fila(QStringLiteral("Articulo")), Fila(QString(), {{formatos::kColTexto, QStringLiteral("suelto")}}),
                                Fila(QStringLiteral("Importe"))});
        QCOMPARE(Cuenta(1, QStringLiteral("Detalle")), 2LL);
        QCOMPARE(Guardado(1, QStringLiteral("Detalle"), 1, QStringLiteral("Campo")).Texto(), QStringLiteral("Articulo"));
        QCOMPARE(Guardado(1, QStringLiteral("Detalle"), 3, QStringLiteral("Campo")).Texto(), QStringLiteral("Importe"));
        const ItemsArea leidas = formatos::LeerArea(1, AreaFormato::Detalle);
        // The gap is closed on reading: the row stored as Linea 3 comes back at index 1. Since a
        // row's number comes from its place in the grid, saving this list again would store it as
        // Linea 2.
        QCOMPARE(leidas.size(), std::size_t(2));
        QCOMPARE(leidas[0][formatos::kColCampo], QStringLiteral("Articulo"));
        QCOMPARE(leidas[1][formatos::kColCampo], QStringLiteral("Importe"));
    }

    // A grid with its title row only empties its area, and only that area.
    void areaVacia() {
        formatos::EscribirArea(1, AreaFormato::Pie, {Fila(QStringLiteral("Total"))});
        formatos::EscribirArea(1, AreaFormato::Cabecera, {Fila(QStringLiteral("Numero"))});
        // The empty list still has an effect: it removes the Pie row written above, while
        // Cabecera, under the same Codigo, keeps its own.
        formatos::EscribirArea(1, AreaFormato::Pie, {});
        QCOMPARE(Cuenta(1, QStringLiteral("Pie")), 0LL);
        QCOMPARE(Cuenta(1, QStringLiteral("Cabecera")), 1LL);
        // Read back: one empty row.
        const ItemsArea leidas = formatos::LeerArea(1, AreaFormato::Pie);
        QCOMPARE(leidas.size(), std::size_t(1));
        // The row given for an empty area is wholly blank, without the "Negro" that a stored row
        // with no colour shows.
        QCOMPARE(leidas[0], FilaItem{});
    }

    // Stored values as the grid shows them.
    void lectura_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");  // invalid: Null
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        using namespace formatos;
        QTest::newRow("horizontal 3") << "Horizontal" << QVariant(3.0f) << int(kColHorizontal) << "3";
        QTest::newRow("vertical 2,5") << "Vertical" << QVariant(2.5f) << int(kColVertical) << "2,5";
        // From a thousand up the coordinates show a dot between the thousands, so 1234 reads
        // "1.234".
        QTest::newRow("fin horizontal 1234") << "FinHorizontal" << QVariant(1234.0f) << int(kColFinHorizontal) << "1.234";
        QTest::newRow("tamaño 10") << QString::fromUtf8("Tamaño") << QVariant(10) << int(kColTamano) << "10";
        QTest::newRow("negrita") << "Negrita" << QVariant(true) << int(kColNegrita) << "Si";
        QTest::newRow("cursiva no") << "Cursiva" << QVariant(false) << int(kColCursiva) << "No";
        // An empty colour and a Null one, in the next row, both show as Negro, whereas a Null text
        // stays an empty cell.
        QTest::newRow("color vacío") << "Color" << QVariant(QString()) << int(kColColor) << "Negro";
        QTest::newRow("color nulo") << "Color" << QVariant() << int(kColColor) << "Negro";
        QTest::newRow("texto nulo") << "Texto" << QVariant() << int(kColTexto) << "";
    }
    void lectura() {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(int, columna);
        QFETCH(QString, texto);
        Valor v = Valor::Nulo();
        // Turns the test value into the type to be stored; an invalid QVariant matches no case and
        // stays Null. An int is narrowed to a byte, so a data row with one must stay within 0 to
        // 255 or the value would wrap.
        switch (valor.typeId()) {
        case QMetaType::Float: v = Valor(valor.toFloat()); break;
        case QMetaType::Int: v = Valor(static_cast<std::uint8_t>(valor.toInt())); break;
        case QMetaType::Bool: v = Valor(valor.toBool()); break;
        case QMetaType::QString: v = Valor(valor.toString()); break;
        default: break;
        }
        // Puts the row in the table without EscribirArea, so only the conversion on reading is
        // under test. The last pair is the field being tested and changes with each data row.
        pruebas::Registro(kItems, {{QStringLiteral("Codigo"), 5},
                                   {QStringLiteral("Ubicacion"), QStringLiteral("Cabecera")},
                                   {QStringLiteral("Linea"), 1},
                                   {QStringLiteral("Campo"), QStringLiteral("Texto Fijo")},
                                   {campo, v}});
        const ItemsArea leidas = formatos::LeerArea(5, AreaFormato::Cabecera);
        QCOMPARE(leidas.size(), std::size_t(1));
        QCOMPARE(leidas[0][static_cast<std::size_t>(columna)], texto);
    }

    // What a committed edit writes: the coordinates as numbers with the
    // Spanish separators, the other columns as typed.
    void textoConfirmado_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("escrito");
        namespace f = formatos;
        // An empty coordinate, a lone sign and letters all become "0", in line with the 0 that
        // conversiones expects in the table.
        QTest::newRow("vacío") << int(f::kColVertical) << QString() << QStringLiteral("0");
        QTest::newRow("decimales de más") << int(f::kColHorizontal) << QStringLiteral("2,50") << QStringLiteral("2,5");
        QTest::newRow("miles") << int(f::kColFinHorizontal) << QStringLiteral("1234") << QStringLiteral("1.234");
        QTest::newRow("negativo") << int(f::kColFinVertical) << QStringLiteral("-0,75") << QStringLiteral("-0,75");
        QTest::newRow("solo el signo") << int(f::kColVertical) << QStringLiteral("-") << QStringLiteral("0");
        QTest::newRow("no es número") << int(f::kColHorizontal) << QStringLiteral("abc") << QStringLiteral("0");
        // The size is left as typed, without a thousands dot and even with letters in it. Such a
        // value is dealt with only on saving, where one that does not convert leaves the default.
        QTest::newRow("tamaño como se escribe") << int(f::kColTamano) << QStringLiteral("1234") << QStringLiteral("1234");
        QTest::newRow("tamaño con letras") << int(f::kColTamano) << QStringLiteral("12a") << QStringLiteral("12a");
        // Looks like a coordinate, but in the text column the spaces and the final zero are kept.
        QTest::newRow("texto") << int(f::kColTexto) << QStringLiteral(" 2,50 ") << QStringLiteral(" 2,50 ");
    }
    void textoConfirmado() {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, escrito);
        QCOMPARE(formatos::TextoConfirmado(columna, tecleado), escrito);
    }

    // The text cell opens only on a fixed text; the other columns always, inside the grid.
    void seEdita_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("edita");
        namespace f = formatos;
        QTest::newRow("texto fijo") << QStringLiteral("Texto Fijo") << int(f::kColTexto) << true;
        QTest::newRow("línea") << QString::fromUtf8("Línea") << int(f::kColTexto) << false;
        QTest::newRow("cuadro") << QStringLiteral("Cuadro") << int(f::kColTexto) << false;
        QTest::newRow("campo") << QStringLiteral("Numero") << int(f::kColTexto) << false;
        // The item kind is compared with upper and lower case told apart, so this spelling does
        // not count as a fixed text.
        QTest::newRow("mayúsculas") << QStringLiteral("TEXTO FIJO") << int(f::kColTexto) << false;
        QTest::newRow("fila vacía") << QString() << int(f::kColTexto) << false;
        QTest::newRow("horizontal de una línea") << QString::fromUtf8("Línea") << int(f::kColHorizontal) << true;
        // The name cell must open on an empty row, since that is where the row gets its Campo.
        QTest::newRow("campo de fila vacía") << QString() << int(f::kColCampo) << true;
        QTest::newRow("color") << QStringLiteral("Numero") << int(f::kColColor) << true;
        // kColumnasItem is the number of columns, so as an index it is one past the last. The row
        // is a fixed text, which leaves the column as the only reason for the refusal.
        QTest::newRow("fuera") << QStringLiteral("Texto Fijo") << int(f::kColumnasItem) << false;
    }
    void seEdita() {
        QFETCH(QString, campo);
        QFETCH(int, columna);
        QFETCH(bool, edita);
        QCOMPARE(formatos::SeEdita(Fila(campo), columna), edita);
    }

    // Rows inserted directly below the current one (none below an empty
    // Campo), and deleted with the rows below moving up; whole rows move.
    void lineas_data() {
        QTest::addColumn<bool>("insertar");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<int>("actual");  // -1: nothing inserted
        // A null QString compares equal to an empty one, so it stands for a blank row in the lists
        // below.
        const QString v;
        QTest::newRow("nueva bajo la primera") << true << QStringList{"A", "B", "C"} << 0 << QStringList{"A", v, "B", "C"} << 1;
        QTest::newRow("nueva en medio") << true << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "B", v, "C"} << 2;
        QTest::newRow("nueva tras la última") << true << QStringList{"A", "B"} << 1 << QStringList{"A", "B", v} << 2;
        // The refusal looks at the current row alone: row 1 is blank, so nothing is inserted
        // although rows A and C are filled.
        QTest::newRow("nueva bajo un campo vacío") << true << QStringList{"A", v, "C"} << 1 << QStringList{"A", v, "C"} << -1;
        QTest::newRow("nueva bajo la única vacía") << true << QStringList{v} << 0 << QStringList{v} << -1;
        // Row 3 does not exist in a grid of one row; the call changes nothing and returns no
        // position.
        QTest::newRow("nueva fuera") << true << QStringList{"A"} << 3 << QStringList{"A"} << -1;
        // The grid never drops to zero rows here: deleting the only one leaves a blank row with
        // the position at 0.
        QTest::newRow("eliminar la única") << false << QStringList{"A"} << 0 << QStringList{v} << 0;
        // After a deletion the position stays on the same index, which now holds the next row,
        // unless the last row went. Here index 2 is gone, so it becomes 1; in the next case it
        // stays at 1, where C has moved up.
        QTest::newRow("eliminar la última de varias") << false << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"} << 1;
        QTest::newRow("eliminar en medio") << false << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"} << 1;
        QTest::newRow("eliminar la primera") << false << QStringList{"A", "B"} << 0 << QStringList{"B"} << 0;
    }
    void lineas() {
        QFETCH(bool, insertar);
        QFETCH(QStringList, antes);
        QFETCH(int, fila);
        QFETCH(QStringList, despues);
        QFETCH(int, actual);
        // Each row's last cell names its first, so a row moved in part shows.
        const auto color = [](const QString& campo) { return campo.isEmpty() ? campo : campo + QStringLiteral("-color"); };
        ItemsArea filas;
        for (const QString& c : antes) filas.push_back(Fila(c, {{formatos::kColColor, color(c)}}));
        // InsertarLinea returns an optional, mapped to -1 when nothing was inserted, while
        // EliminarLinea returns the new position directly.
        if (insertar) QCOMPARE(formatos::InsertarLinea(filas, fila).value_or(-1), actual);
        else QCOMPARE(formatos::EliminarLinea(filas, fila), actual);
        QStringList campos;
        for (const FilaItem& f : filas) {
            campos << f[formatos::kColCampo];
            // For an inserted row the expected colour is empty, so this also checks that a new
            // line is blank and not a copy of its neighbour.
            QCOMPARE(f[formatos::kColColor], color(f[formatos::kColCampo]));
        }
        QCOMPARE(campos, despues);
    }

    // The preview's record: the highest key of the class's table.
    void ultimoRegistro() {
        // A table without records gives an empty optional, not 0, so a caller can tell no record
        // from a key.
        QCOMPARE(formatos::UltimoRegistro(QStringLiteral("Gastos")), std::optional<std::int32_t>());
        // The highest number goes in second, so taking the first or the last inserted would give 3
        // or 7 instead of 12.
        for (int n : {3, 12, 7}) pruebas::Registro(QStringLiteral("Gastos"), {{QStringLiteral("Numero Gasto"), n}});
        QCOMPARE(formatos::UltimoRegistro(QStringLiteral("Gastos")), std::optional<std::int32_t>(12));
        // Again the higher number is inserted first, so the expected key is not that of the newest
        // record.
        pruebas::Factura(1500002, 1);
        pruebas::Factura(1500001, 1);
        QCOMPARE(formatos::UltimoRegistro(QStringLiteral("Facturas de Venta")), std::optional<std::int32_t>(1500002));
    }
};

REGISTRAR_PRUEBA(PruebaFormatoImpresion)

}  // namespace PRUEBA_UNICA

#include "tst_FormatoImpresion.moc"
