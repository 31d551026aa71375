// The document lines of an article without widgets, on two company files:
// every kind in order with the party of the same file, the quantity figure
// signed by kind, one kind, the work of each side, the date range read once,
// series B, other company files and references with the engine's wildcards.

#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using namespace docsficha;
using pruebas::Campos;
using pruebas::Documento;
using pruebas::Registro;

namespace {

// An obra of 0 stands for no work and leaves otros empty, so no Obra field is asked for on that
// line.
pruebas::LineaPrueba Linea(const QString& articulo, double cantidad, double precio, int obra = 0) {
    pruebas::LineaPrueba l{articulo, cantidad, precio};
    if (obra != 0) l.otros = {{QStringLiteral("Obra"), obra}};  // purchase lines only
    return l;
}

// Obra goes into the header even when it is 0; a purchase header, built by Compra, has no such
// field.
Campos Venta(int cliente, const QDate& fecha, int obra) {
    return {{QStringLiteral("Cliente"), cliente}, {QStringLiteral("Fecha"), fecha}, {QStringLiteral("Obra"), obra}};
}

Campos Compra(int proveedor, const QDate& fecha) { return {{QStringLiteral("Proveedor"), proveedor}, {QStringLiteral("Fecha"), fecha}}; }

// Joins the cells of a row with bars so that a whole row compares as one text. An empty cell shows
// as bars side by side: the order line without header gives "0000077|||2,00", its date and its
// party both empty.
QStringList Filas(const ListaDocumentos& l) {
    QStringList r;
    for (const FilaDocumentos& f : l.filas) r << f.celdas.join(QLatin1Char('|'));
    return r;
}

// Sets just the reference and the kinds; the other members keep their defaults, which ask for all
// kinds in the open company, with no range of dates. A test then changes the members it is about.
PeticionDocumentos Peticion(const QString& referencia = QStringLiteral("PINO"), bool modoB = false) {
    PeticionDocumentos p;
    p.codigo = referencia;
    p.clases = ClasesArticulos(modoB);
    return p;
}

}  // namespace

// Qt Test runs init and cleanup around each data row, so every case starts from the same freshly
// written documents and none sees what another left.
class PruebaDocumentosArticulo : public QObject {
    Q_OBJECT

private slots:
    // PINO: 10 sold on invoice 10 (work 5 on its header), 4 bought on
    // delivery note 4 (work 5 on its line; a purchase header has none), 6 on a sales
    // note. PI'NO: a budget of seven digits for a client that is none and an
    // order line without header. 02.MDB: 2 more sold to its own client 7.
    void init() {
        // The first company has to be open before the second file is made, as the records written
        // after the inner block belong to it.
        pruebas::EmpresaEnEuros();
        pruebas::CrearEmpresa(2, QStringLiteral("Taller Norte"));
        {
            // While this object lives, Registro and Documento write to 02.MDB; the closing brace
            // ends that, and the records below go to the first company again. Without the block
            // they would all land in the second file.
            pruebas::OtraEmpresaCompartida otra(QStringLiteral("02.MDB"));
            // Client 7 exists in both files under different names, so a party looked up in the
            // wrong file shows up in the expected rows.
            Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Razon Social"), QStringLiteral("Roble SL")}});
            Documento(QStringLiteral("Facturas de Venta"), 3, Venta(7, QDate(2026, 3, 1), 0), {Linea(QStringLiteral("PINO"), 2, 1)});
        }
        Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
        Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Razon Social"), QStringLiteral("Carpintería Sur")}});
        Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Razon Social"), QStringLiteral("Maderas SA")}});
        // The OTRO line shares the invoice with PINO, so a listing that took whole documents
        // instead of matching lines would show one row too many.
        Documento(QStringLiteral("Facturas de Venta"), 10, Venta(7, QDate(2026, 1, 10), 5),
                  {Linea(QStringLiteral("PINO"), 10, 3.5), Linea(QStringLiteral("OTRO"), 1, 1)});
        // The reference is stored in lower case here and asked for as PINO, which is what tests
        // that the match ignores case.
        Documento(QStringLiteral("Albaranes de Compra"), 4, Compra(3, QDate(2026, 1, 12)), {Linea(QStringLiteral("pino"), 4, 2, 5)});
        // Notes belong to series B, so this quantity of 6 must count only when modoB is on.
        Documento(QStringLiteral("Notas de Venta"), 2, Venta(7, QDate(2026, 2, 1), 0), {Linea(QStringLiteral("PINO"), 6, 3)});
        // Client 9 has no record, which leads to the "NO EXISTE" text in the party cell; the
        // number fills all seven digits, so it gets no leading zeros.
        Documento(QStringLiteral("Presupuestos de Venta"), 1234567, Venta(9, QDate(2026, 1, 5), 0), {Linea(QStringLiteral("PI'NO"), 1, 4)});
        // Written straight into the lines table, because Documento would also give it a header.
        // The line must still be listed, with empty date and party.
        Registro(QStringLiteral("Lineas Pedidos de Clientes"),
                 {{QStringLiteral("Numero"), 77}, {QStringLiteral("Linea"), 1}, {QStringLiteral("Articulo"), QStringLiteral("PI'NO")},
                  {QStringLiteral("Cantidad"), 2.0f}, {QStringLiteral("Precio"), 1.25f}});
    }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // Checks the order of the kinds along with their sign and party field, since the listing
    // follows this order and the figure uses these signs: sales 1, purchases -1.
    void clases() {
        const auto a = ClasesArticulos(false);
        QStringList nombres;
        for (const ClaseListada& c : a) nombres << c.nombre + QLatin1Char(':') + QString::number(c.signo) + QLatin1Char(':') + c.campoTitular;
        QCOMPARE(nombres, (QStringList{"Presupuestos de Venta:1:Cliente", "Facturas ProForma:1:Cliente", "Pedidos de Clientes:1:Cliente",
                                       "Albaranes de Venta:1:Cliente", "Facturas de Venta:1:Cliente", "Pedidos a Proveedores:-1:Proveedor",
                                       "Albaranes de Compra:-1:Proveedor", "Facturas de Compra:-1:Proveedor"}));
        // Series B puts its two kinds after the eight usual ones, at positions 8 and 9. The size
        // is compared first because a failed QCOMPARE leaves the test, so the indexing below stays
        // within the vector.
        const auto b = ClasesArticulos(true);
        QCOMPARE(b.size(), std::size_t(10));
        QCOMPARE(b[8].nombre, QStringLiteral("Notas de Venta"));
        QCOMPARE(b[9].nombre, QStringLiteral("Notas de Compra"));
        // This flag tells where the work of a document is found: on the line for purchases, on the
        // header for sales. The work filter depends on it.
        QVERIFY(b[9].obraEnLinea);
        QVERIFY(!b[8].obraEnLinea);
    }

    // Sales add and purchases subtract under "[Todos]"; one kind adds; series
    // B brings the notes; the reference matched whole, whatever its case.
    void cifras_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<double>("cifra");
        // 10 sold less 4 bought gives 6.
        QTest::newRow("todos") << "PINO" << false << ""
                               << QStringList{"Facturas de Venta|0000010|10-01-2026|7 - Carpintería Sur|10,00|3,50",
                                              "Albaranes de Compra|0000004|12-01-2026|3 - Maderas SA|4,00|2,00"}
                               << 6.0;
        QTest::newRow("una clase") << "PINO" << false << "Facturas de Venta"
                                   << QStringList{"Facturas de Venta|0000010|10-01-2026|7 - Carpintería Sur|10,00|3,50"} << 10.0;
        // The same purchase that takes 4 away among all kinds counts as +4 when its kind is listed
        // alone.
        QTest::newRow("compras solas suman") << "PINO" << false << "Albaranes de Compra"
                                             << QStringList{"Albaranes de Compra|0000004|12-01-2026|3 - Maderas SA|4,00|2,00"} << 4.0;
        // 10 - 4 + 6 = 12: the sales note adds to the figure of the first case.
        QTest::newRow("serie B") << "PINO" << true << ""
                                 << QStringList{"Facturas de Venta|0000010|10-01-2026|7 - Carpintería Sur|10,00|3,50",
                                                "Albaranes de Compra|0000004|12-01-2026|3 - Maderas SA|4,00|2,00",
                                                "Notas de Venta|0000002|01-02-2026|7 - Carpintería Sur|6,00|3,00"}
                                 << 12.0;
        // The apostrophe must reach the query as part of the reference and not end a literal. Both
        // kinds are sales, so 1 + 2 = 3, and the line without header counts too.
        QTest::newRow("apóstrofo, siete cifras, sin cabecera")
            << "PI'NO" << false << ""
            << QStringList{"Presupuestos de Venta|1234567|05-01-2026|9 -  ¡¡ NO EXISTE !! |1,00|4,00", "Pedidos de Clientes|0000077|||2,00|1,25"}
            << 3.0;
        // If the star worked as a wildcard, P* would find PINO and PI'NO; the same holds for the
        // percent sign in the next case.
        QTest::newRow("comodín: nada") << "P*" << false << "" << QStringList{} << 0.0;
        QTest::newRow("porcentaje: nada") << "P%" << false << "" << QStringList{} << 0.0;
    }
    void cifras() {
        QFETCH(QString, referencia);
        QFETCH(bool, modoB);
        QFETCH(QString, clase);
        QFETCH(QStringList, filas);
        QFETCH(double, cifra);
        PeticionDocumentos p = Peticion(referencia, modoB);
        if (!clase.isEmpty()) {
            p.todos = false;
            std::erase_if(p.clases, [&](const ClaseListada& c) { return c.nombre != clase; });
        }
        const ListaDocumentos l = CalcularLineasDocumentos(p);
        QVERIFY(!l.error);
        QCOMPARE(Filas(l), filas);
        QCOMPARE(l.saldo.ADoble(), cifra);
    }

    // A work: a sale by its header's work, a purchase by its line's; a range
    // of header dates, both days included.
    void filtros_data() {
        QTest::addColumn<QString>("obra");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("numeros");
        // Invoice 10 passes through the work on its header and delivery note 4 through the work on
        // its line, so both places have to be looked at.
        QTest::newRow("obra 5") << "5 - Nave" << "" << "" << QStringList{"0000010", "0000004"};
        QTest::newRow("otra obra") << "9 - Otra" << "" << "" << QStringList{};
        // The limits are the very dates of the two documents, so leaving out either end would lose
        // a row; starting one day later, as in the next case, drops the invoice of the 10th.
        QTest::newRow("fechas incluidas") << "[Todos]" << "10-01-2026" << "12-01-2026" << QStringList{"0000010", "0000004"};
        QTest::newRow("fechas fuera") << "[Todos]" << "11-01-2026" << "12-01-2026" << QStringList{"0000004"};
    }
    void filtros() {
        QFETCH(QString, obra);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, numeros);
        PeticionDocumentos p = Peticion();
        p.obra = obra;
        // An empty desde stands for no range at all, in which case the two date texts are not
        // meant to be used.
        p.conFechas = !desde.isEmpty();
        p.desde = desde;
        p.hasta = hasta;
        const ListaDocumentos l = CalcularLineasDocumentos(p);
        QVERIFY(!l.error);
        QStringList r;
        // Cell 1 holds the document number padded to seven digits, enough to tell the rows apart
        // here.
        for (const FilaDocumentos& f : l.filas) r << f.celdas[1];
        QCOMPARE(r, numeros);
    }

    // A range that is no date: one error for the whole pass, nothing listed.
    void fechaNoValida() {
        PeticionDocumentos p = Peticion();
        // With two company files to go through, the bad date must stop the whole pass, not just
        // leave one file out.
        p.otrasEmpresas = true;
        p.conFechas = true;
        p.desde = QStringLiteral("01-01-2026");
        // Only the end of the range is wrong; a valid start must not let any row through.
        p.hasta = QStringLiteral("31-02-x");
        const ListaDocumentos l = CalcularLineasDocumentos(p);
        QVERIFY(l.error);
        QVERIFY(l.filas.empty());
        QCOMPARE(l.saldo.ADoble(), 0.0);
    }

    // Every company file: each row with its company, the party named from
    // its own file, the figure over all files.
    void otrasEmpresas() {
        PeticionDocumentos p = Peticion();
        p.otrasEmpresas = true;
        const ListaDocumentos l = CalcularLineasDocumentos(p);
        QVERIFY(!l.error);
        // A seventh cell names the company and its file. Client 7 reads Carpintería Sur in the
        // first file and Roble SL in the second.
        QCOMPARE(Filas(l), (QStringList{
                               "Facturas de Venta|0000010|10-01-2026|7 - Carpintería Sur|10,00|3,50|1 - Carpintería de Pruebas (01.MDB)",
                               "Albaranes de Compra|0000004|12-01-2026|3 - Maderas SA|4,00|2,00|1 - Carpintería de Pruebas (01.MDB)",
                               "Facturas de Venta|0000003|01-03-2026|7 - Roble SL|2,00|1,00|2 - Taller Norte (02.MDB)",
                           }));
        // 10 - 4 from the first file and 2 from the second: 8.
        QCOMPARE(l.saldo.ADoble(), 8.0);
        // The flag marks rows from a file other than the open one, even though the company cell is
        // filled in for both.
        QVERIFY(!l.filas[0].otraEmpresa);
        QVERIFY(l.filas[2].otraEmpresa);
    }

    // The selected figure: a purchase row alone is negative, both rows 6.
    void seleccionados_data() {
        QTest::addColumn<QStringList>("clases");
        QTest::addColumn<QStringList>("cantidades");
        QTest::addColumn<double>("suma");
        // The quantity comes as the positive text shown in the row; the sign is taken from the
        // kind, which turns 4,00 into -4.
        QTest::newRow("la compra") << QStringList{"Albaranes de Compra"} << QStringList{"4,00"} << -4.0;
        QTest::newRow("las dos") << QStringList{"Facturas de Venta", "Albaranes de Compra"} << QStringList{"10,00", "4,00"} << 6.0;
        // A kind that is not in the list, with an empty quantity, adds nothing instead of failing.
        QTest::newRow("ninguno") << QStringList{"[Ninguno]"} << QStringList{""} << 0.0;
    }
    void seleccionados() {
        QFETCH(QStringList, clases);
        QFETCH(QStringList, cantidades);
        QFETCH(double, suma);
        std::vector<Seleccionada> filas;
        // The two columns run in parallel, so each case needs a quantity for every kind it names.
        for (int i = 0; i < clases.size(); ++i) filas.push_back({clases[i], cantidades[i]});
        QCOMPARE(SumaSeleccionados(filas, true, ClasesArticulos(true)).ADoble(), suma);
    }
};

REGISTRAR_PRUEBA(PruebaDocumentosArticulo)

}  // namespace PRUEBA_UNICA

#include "tst_DocumentosArticulo.moc"
