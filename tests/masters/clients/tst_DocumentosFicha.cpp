// The documents list of the master windows without widgets, on a client of
// two company files: the rows kind by kind, the filters, the balance and the
// selected figure, and the errors.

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

// A work of 0 is written as it stands and means no work: the list shows that row with an empty
// work cell.
Campos Cabecera(int cliente, const QDate& fecha, int obra) {
    return {{QStringLiteral("Cliente"), cliente}, {QStringLiteral("Fecha"), fecha}, {QStringLiteral("Obra"), obra}};
}

// With iva left at 0 the line's total is just quantity times price, so the expected figures can be
// read off the calls: Linea(1, 45) gives 45,00, while Linea(2, 10, 21) gives 20 plus 21 %, 24,20.
pruebas::LineaPrueba Linea(double cantidad, double precio, double iva = 0) { return {QStringLiteral("PINO"), cantidad, precio, 0, iva}; }

// A receipt has no lines to total, so its amount is stored directly. Its date goes in Vencimiento,
// the field the date filter must use for this kind.
void Recibo(int numero, int cliente, const QDate& vencimiento, double importe, int obra, const QString& estado) {
    Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), numero},
                                                      {QStringLiteral("Cliente"), cliente},
                                                      {QStringLiteral("Vencimiento"), vencimiento},
                                                      {QStringLiteral("Importe"), importe},
                                                      {QStringLiteral("Moneda"), 2},
                                                      {QStringLiteral("Obra"), obra},
                                                      {QStringLiteral("Estado"), estado}});
}

// Client 7 in the open company: a budget, two invoices (one of series 1), a
// receipt not yet paid; client 8's invoice beside them. In 02.MDB one more
// invoice of client 7.
void Filas() {
    // The row behind the "5 - Nave" cells: documents store only the code 5, and the name comes
    // from here.
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
    Documento(QStringLiteral("Presupuestos de Venta"), 5, Cabecera(7, QDate(2026, 1, 5), 0), {Linea(1, 45)});
    // Totals 24.20, the same as receipt 45 on the same work, so that the pair cancels out wherever
    // both are counted.
    Documento(QStringLiteral("Facturas de Venta"), 100017, Cabecera(7, QDate(2026, 1, 10), 5), {Linea(2, 10, 21)});
    Documento(QStringLiteral("Facturas de Venta"), 18, Cabecera(7, QDate(2026, 2, 1), 0), {Linea(1, 100)});
    // The large amount makes a lost client filter show at once, in the balance as well as in the
    // rows.
    Documento(QStringLiteral("Facturas de Venta"), 19, Cabecera(8, QDate(2026, 2, 1), 0), {Linea(1, 999)});
    Recibo(45, 7, QDate(2026, 2, 10), 24.2, 5, QStringLiteral("Pendiente"));
}

// Joins the cells of each row with a bar, so that one comparison covers content, empty cells and
// order together. A list of one company has five cells per row.
QStringList Filas(const ListaDocumentos& l) {
    QStringList r;
    for (const FilaDocumentos& f : l.filas) r << f.celdas.join(QLatin1Char('|'));
    return r;
}

PeticionDocumentos Peticion(const QString& codigo = QStringLiteral("7")) {
    PeticionDocumentos p;
    p.codigo = codigo;
    p.clases = ClasesClientes(false);
    return p;
}

// CalcularDocumentos hands failures back inside the list as an exception pointer, and rethrowing
// is the way to reach its text. Comparing that text with an empty string makes a failed test print
// the cause.
QString Error(const ListaDocumentos& l) {
    if (!l.error) return QString();
    try {
        std::rethrow_exception(l.error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

}  // namespace

class PruebaDocumentosFicha : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and also before each data row, so every row of
    // filtros and errores gets its own setup.
    void init() {
        pruebas::EmpresaEnEuros();
        pruebas::CrearEmpresa(2, QStringLiteral("Taller Norte"));
        {
            // Documento takes no database argument, so where it writes depends on this object
            // being alive. The inner block ends it before Filas() runs; without the block the rows
            // meant for the open company would go to 02.MDB too.
            pruebas::OtraEmpresaCompartida otra(QStringLiteral("02.MDB"));
            Documento(QStringLiteral("Facturas de Venta"), 3, Cabecera(7, QDate(2026, 3, 1), 0), {Linea(1, 10)});
        }
        Filas();
    }

    void clases() {
        // The two extra kinds are appended at positions 6 and 7, so the indexes of the first six
        // are the same with either argument.
        QCOMPARE(ClasesClientes(false).size(), std::size_t(6));
        const auto b = ClasesClientes(true);
        QCOMPARE(b.size(), std::size_t(8));
        QCOMPARE(b[6].nombre, QStringLiteral("Notas de Venta"));
        QCOMPARE(b[7].nombre, QStringLiteral("Cobros de Notas de Venta"));
    }

    // Every kind in order, newest number first; the balance is invoices less
    // receipts whatever their state, the budget listed but not counted.
    void todos() {
        const ListaDocumentos l = CalcularDocumentos(Peticion());
        QCOMPARE(Error(l), QString());
        QCOMPARE(Filas(l), (QStringList{
                                QStringLiteral("Presupuestos de Venta|0000005|05-01-2026||45,00"),  // work 0 is none
                                QStringLiteral("Facturas de Venta|0100017|10-01-2026|5 - Nave|24,20"),
                                QStringLiteral("Facturas de Venta|0000018|01-02-2026||100,00"),
                                QStringLiteral("Recibos de Clientes|45|10-02-2026|5 - Nave|24,20"),
                            }));
        // Invoices 24.20 + 100 less the receipt's 24.20. Counting the budget would give 145, and
        // skipping the receipt because it is "Pendiente" would give 124.20.
        QCOMPARE(l.saldo.ADoble(), 100.0);
        QCOMPARE(TextoCifra(l.saldo), QStringLiteral("100,00"));
        QVERIFY(!l.filas[0].otraEmpresa);
    }

    // The filters: a work, both ends of a date range (documents by Fecha,
    // receipts by Vencimiento), one kind whose rows all add.
    void filtros_data() {
        QTest::addColumn<QString>("obra");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<double>("saldo");
        // Invoice 24.20 less receipt 24.20. QCOMPARE is relative for doubles, so an expected 0.0
        // accepts nothing but an exact zero.
        QTest::newRow("obra") << "5 - Nave" << "" << "" << "" << QStringList{"0100017", "45"} << 0.0;
        // Both ends fall on a row's own date: invoice 100017 on 10 January and the receipt due on
        // 10 February. The budget of 5 January stays out.
        QTest::newRow("fechas incluidas") << "[Todos]" << "10-01-2026" << "10-02-2026" << "" << QStringList{"0100017", "0000018", "45"} << 100.0;
        // One day less at each end drops those two rows and leaves only invoice 18.
        QTest::newRow("fechas fuera") << "[Todos]" << "11-01-2026" << "09-02-2026" << "" << QStringList{"0000018"} << 100.0;
        // Alone, receipts add: 24.2 here, not -24.2 as their sign in the full balance would give.
        QTest::newRow("solo recibos") << "[Todos]" << "" << "" << "Recibos de Clientes" << QStringList{"45"} << 24.2;
        QTest::newRow("solo presupuestos") << "[Todos]" << "" << "" << "Presupuestos de Venta" << QStringList{"0000005"} << 45.0;
    }
    void filtros() {
        QFETCH(QString, obra);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, clase);
        QFETCH(QStringList, numeros);
        QFETCH(double, saldo);
        PeticionDocumentos p = Peticion();
        p.obra = obra;
        p.conFechas = !desde.isEmpty();
        p.desde = desde;
        p.hasta = hasta;
        if (!clase.isEmpty()) {
            p.todos = false;
            std::erase_if(p.clases, [&](const ClaseListada& c) { return c.nombre != clase; });
        }
        const ListaDocumentos l = CalcularDocumentos(p);
        QCOMPARE(Error(l), QString());
        QStringList r;
        for (const FilaDocumentos& f : l.filas) r << f.celdas[1];
        QCOMPARE(r, numeros);
        QCOMPARE(l.saldo.ADoble(), saldo);
    }

    // Over every company file: the rows of 02.MDB carry their company and are marked.
    void otrasEmpresas() {
        PeticionDocumentos p = Peticion();
        p.otrasEmpresas = true;
        const ListaDocumentos l = CalcularDocumentos(p);
        QCOMPARE(Error(l), QString());
        // The four rows of the open company plus invoice 3 of 02.MDB, whose 10.00 takes the
        // balance from 100 to 110.
        QCOMPARE(l.filas.size(), std::size_t(5));
        QCOMPARE(l.saldo.ADoble(), 110.0);
        int otras = 0;
        for (const FilaDocumentos& f : l.filas) {
            // In this mode the rows of the open company have the sixth cell as well, so the
            // columns stay even.
            QCOMPARE(f.celdas.size(), 6);
            if (!f.otraEmpresa) continue;
            ++otras;
            QCOMPARE(f.celdas[1], QStringLiteral("0000003"));
            QCOMPARE(f.celdas[5], QStringLiteral("2 - Taller Norte (02.MDB)"));
        }
        QCOMPARE(otras, 1);
    }

    // Codes and dates that are none: an error, no rows.
    void errores_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("hasta");
        QTest::newRow("código no numérico") << "7a" << "";
        QTest::newRow("código vacío") << "" << "";
        QTest::newRow("rango sin fecha") << "7" << "x";
    }
    void errores() {
        QFETCH(QString, codigo);
        QFETCH(QString, hasta);
        PeticionDocumentos p = Peticion(codigo);
        // The start date is valid, so in the third row only the end "x" can cause the error.
        if (!hasta.isEmpty()) {
            p.conFechas = true;
            p.desde = QStringLiteral("01-01-2026");
            p.hasta = hasta;
        }
        const ListaDocumentos l = CalcularDocumentos(p);
        // A bad request comes back as an error in the result, not as a throw, with the list empty
        // and the balance at zero.
        QVERIFY(l.error);
        QVERIFY(l.filas.empty());
        QCOMPARE(l.saldo.ADoble(), 0.0);
    }

    // A kind that cannot be read adds no row and nothing to the balance; the others go on.
    void claseIlegible() {
        // Unlike a bad request, this failure keeps what could be read. With no receipt to
        // subtract, the balance is 24.20 + 100 = 124.20.
        BaseDatosCompartida().DropTable(QStringLiteral("Recibos de Clientes"));
        const ListaDocumentos l = CalcularDocumentos(Peticion());
        QVERIFY(l.error);
        QCOMPARE(l.filas.size(), std::size_t(3));
        QCOMPARE(l.saldo.ADoble(), 124.2);
    }

    // The sum works from the kind and the amount as text, as the list displays them, so these
    // cases need no stored documents.
    void seleccionados_data() {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QStringList>("clases");
        QTest::addColumn<QStringList>("importes");
        QTest::addColumn<double>("suma");
        QTest::newRow("factura y su recibo") << true << QStringList{"Facturas de Venta", "Recibos de Clientes"}
                                             << QStringList{"24,20", "24,20"} << 0.0;
        // The budget's 45,00 is selected but has no part in the balance, which leaves 100.
        QTest::newRow("presupuesto fuera") << true << QStringList{"Presupuestos de Venta", "Facturas de Venta"}
                                           << QStringList{"45,00", "100,00"} << 100.0;
        // The placeholder row of an empty list matches no kind and has no amount; it must add zero
        // and not fail.
        QTest::newRow("ninguno") << true << QStringList{"[Ninguno]"} << QStringList{""} << 0.0;
        QTest::newRow("una clase suma") << false << QStringList{"Recibos de Clientes", "Recibos de Clientes"}
                                        << QStringList{"24,20", "1,00"} << 25.2;
        // The amount is read in Spanish format, dot for thousands and comma for decimals, and the
        // bracketed figure is left out: "1.000,50 (166.469)" counts as 1000.5.
        QTest::newRow("otra moneda entre paréntesis") << true << QStringList{"Facturas de Venta"}
                                                      << QStringList{"1.000,50 (166.469)"} << 1000.5;
    }
    void seleccionados() {
        QFETCH(bool, todos);
        QFETCH(QStringList, clases);
        QFETCH(QStringList, importes);
        QFETCH(double, suma);
        std::vector<Seleccionada> filas;
        for (int i = 0; i < clases.size(); ++i) filas.push_back({clases[i], importes[i]});
        QCOMPARE(SumaSeleccionados(filas, todos, ClasesClientes(true)).ADoble(), suma);
    }

    // Numbers are padded with zeros to seven digits. The series sits above the last five: 100017
    // is series 1, number 17, and 1200001 already fills the width.
    void numeroDocumento_data() {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("serie 1") << qint64(100017) << "0100017";
        QTest::newRow("sin serie") << qint64(18) << "0000018";
        QTest::newRow("serie 12") << qint64(1200001) << "1200001";
    }
    void numeroDocumento() {
        QFETCH(qint64, numero);
        QFETCH(QString, texto);
        QCOMPARE(NumeroDocumento(numero), texto);
    }
};

REGISTRAR_PRUEBA(PruebaDocumentosFicha)

}  // namespace PRUEBA_UNICA

#include "tst_DocumentosFicha.moc"
