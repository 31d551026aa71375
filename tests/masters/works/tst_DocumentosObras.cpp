// The documents list of a work without widgets, on two company files: each
// kind with its own party, a purchase document once with its whole total
// for every work its lines carry, the cash records' Causante as stored, a
// party that does not exist, the date limits and the company column.

#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using namespace docsficha;
using pruebas::Registro;

namespace {

// One unit at the given price, so the line's amount is the price itself. The work goes on the line
// and not on the header, which lets one purchase invoice be shared by works 3 and 5.
pruebas::LineaPrueba Compra(double precio, int obra) {
    return {QStringLiteral("A"), 1, precio, 0, 0, 0, 0, {{QStringLiteral("Obra"), obra}}};
}

// The party's column has a different name in each payments table, so it is passed in beside its
// code. The date goes into Vencimiento, and it is the one the list shows and the date limits test.
void Pago(const char* tabla, const char* parte, int numero, int codigo, const QDate& vencimiento, int obra, double importe) {
    Registro(QString::fromUtf8(tabla), {{QStringLiteral("Numero Pago"), numero},
                                        {QString::fromUtf8(parte), codigo},
                                        {QStringLiteral("Vencimiento"), vencimiento},
                                        {QStringLiteral("Obra"), obra},
                                        {QStringLiteral("Importe"), importe},
                                        {QStringLiteral("Moneda"), 2},
                                        {QStringLiteral("Estado"), QStringLiteral("Pendiente")}});
}

// Work 3 in the open company: a purchase invoice (1-01-2025) with lines of
// works 3 and 5, 100 + 40; a delivery note of supplier 9, who does not
// exist; an income from "Caja B" (02-01-2025); pending payments to supplier
// 2, agent 6 and employee 4 (03-01-2025). In 02.MDB an expense of work 3.
void Empresa1() {
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Nave Norte")}});
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), QStringLiteral("MADERAS")}});
    Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 6}, {QStringLiteral("Nombre"), QStringLiteral("SOLA")}});
    Registro(QStringLiteral("Empleados"), {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Nombre"), QStringLiteral("RUIZ")}});
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 8,
                       {{QStringLiteral("Proveedor"), 2}, {QStringLiteral("Fecha"), QDate(2025, 1, 1)}}, {Compra(100, 3), Compra(40, 5)});
    // Both lines are of work 3 and still give one row, with 10 + 5 = 15,00. Supplier 9 has no row
    // among the parties above, so the list shows the code with the text for a missing name.
    pruebas::Documento(QStringLiteral("Albaranes de Compra"), 4,
                       {{QStringLiteral("Proveedor"), 9}, {QStringLiteral("Fecha"), QDate(2025, 1, 4)}}, {Compra(10, 3), Compra(5, 3)});
    Registro(QStringLiteral("Ingresos"), {{QStringLiteral("Numero Ingreso"), 2},
                                          {QStringLiteral("Fecha"), QDate(2025, 1, 2)},
                                          {QStringLiteral("Obra"), 3},
                                          {QStringLiteral("Causante"), QStringLiteral("Caja B")},
                                          {QStringLiteral("Importe"), 12.5},
                                          {QStringLiteral("Moneda"), 2}});
    // The three payments share number 1, date and work; the kind, the party and the amount tell
    // their rows apart.
    Pago("Pagos a Proveedores", "Proveedor", 1, 2, QDate(2025, 1, 3), 3, 20);
    Pago("Pagos a Representantes", "Representante", 1, 6, QDate(2025, 1, 3), 3, 7);
    Pago("Pagos a Empleados", "Empleado", 1, 4, QDate(2025, 1, 3), 3, 9);
}

// The work code is again 3, so the same request matches in both files. The expense is stored
// without Causante, which leaves its party cell empty in otrasEmpresas.
void Empresa2() {
    Registro(QStringLiteral("Gastos"), {{QStringLiteral("Numero Gasto"), 5},
                                        {QStringLiteral("Fecha"), QDate(2025, 1, 2)},
                                        {QStringLiteral("Obra"), 3},
                                        {QStringLiteral("Importe"), 3.0},
                                        {QStringLiteral("Moneda"), 2}});
}

// Each row becomes one string, so a failed comparison shows whole rows. The suffix appears just
// for rows of another company; the expected rows of documentos have none, so a wrongly marked row
// fails there too.
QStringList Filas(const ListaDocumentos& l) {
    QStringList r;
    for (const FilaDocumentos& f : l.filas) r << f.celdas.join(QLatin1Char('|')) + (f.otraEmpresa ? QStringLiteral(" (otra)") : QString());
    return r;
}

}  // namespace

// Calls ClasesObras and CalcularDocumentos directly, with no window. The two company files are set
// up once in initTestCase and shared by the tests, so a new test must not write to them: the rows
// and totals expected by the others would change.
class PruebaDocumentosObras : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Empresa1 and Empresa2 are handed over as functions that fill their templates. The first
        // template is the open company and the second goes beside it under the name 02.MDB.
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("docs obras 1"), Empresa1),
                                  {{pruebas::PlantillaConFilas(QStringLiteral("docs obras 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
    }
    // Runs before each data row, because gDual is a global that would carry its value from one
    // test into the next.
    void init() {
        pruebas::MonedaEnEuros();
        gDual = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void documentos_data() {
        QTest::addColumn<int>("obra");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("saldo");
        // The purchase invoice once, with its whole total; only it counts (subtracted).
        QTest::newRow("obra 3") << 3 << QString() << QString()
                                << QStringList{"Albaranes de Compra|0000004|04-01-2025|9 -  ¡¡ NO EXISTE !! |15,00",
                                               "Facturas de Compra|0000008|01-01-2025|2 - MADERAS|140,00",
                                               "Ingresos|2|02-01-2025|Caja B|12,50",
                                               "Pagos a Proveedores|1|03-01-2025|2 - MADERAS|20,00",
                                               "Pagos a Representantes|1|03-01-2025|6 - SOLA|7,00",
                                               "Pagos a Empleados|1|03-01-2025|4 - RUIZ|9,00"}
                                << "-140,00";
        // Work 5 has just the 40 line of this invoice, yet the row and the balance carry the whole
        // 100 + 40 = 140.
        QTest::newRow("obra 5, la misma factura") << 5 << QString() << QString()
                                                  << QStringList{"Facturas de Compra|0000008|01-01-2025|2 - MADERAS|140,00"} << "-140,00";
        // Both limits included: the income of the 2nd and the payments of the 3rd.
        QTest::newRow("rango") << 3 << QStringLiteral("02-01-2025") << QStringLiteral("03-01-2025")
                               << QStringList{"Ingresos|2|02-01-2025|Caja B|12,50", "Pagos a Proveedores|1|03-01-2025|2 - MADERAS|20,00",
                                              "Pagos a Representantes|1|03-01-2025|6 - SOLA|7,00",
                                              "Pagos a Empleados|1|03-01-2025|4 - RUIZ|9,00"}
                               << "0,00";
    }
    void documentos() {
        QFETCH(int, obra);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        QFETCH(QString, saldo);
        PeticionDocumentos p;
        p.campoTitular = QStringLiteral("Obra");
        p.codigo = QString::number(obra);
        p.clases = ClasesObras(false);
        // The limits are switched on by the first date alone, so a data row must give both dates
        // or neither.
        p.conFechas = !desde.isEmpty();
        p.desde = desde;
        p.hasta = hasta;
        const ListaDocumentos l = CalcularDocumentos(p);
        QVERIFY(!l.error);
        QCOMPARE(Filas(l), filas);
        QCOMPARE(TextoCifra(l.saldo), saldo);
    }

    // Over both files, the other file's expense comes with its company, marked as another company's.
    void otrasEmpresas() {
        PeticionDocumentos p;
        p.campoTitular = QStringLiteral("Obra");
        p.codigo = QStringLiteral("3");
        // The kind is taken by its position at the end of the list; the name check that follows
        // stops the test if the order changes.
        p.clases = {ClasesObras(false).back()};
        QCOMPARE(p.clases.front().nombre, QStringLiteral("Gastos"));
        p.otrasEmpresas = true;
        const ListaDocumentos l = CalcularDocumentos(p);
        QVERIFY(!l.error);
        // The open company has no expenses, so the single row can come from 02.MDB alone.
        QCOMPARE(l.filas.size(), std::size_t(1));
        QVERIFY(l.filas.front().otraEmpresa);
        // The gap between the two bars is the empty party. The sixth cell is the company column;
        // its presence is checked, not its text.
        QCOMPARE(l.filas.front().celdas.mid(0, 5).join(QLatin1Char('|')), QStringLiteral("Gastos|5|02-01-2025||3,00"));
        QCOMPARE(l.filas.front().celdas.size(), 6);
    }

    void clases_data() {
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<int>("cuantas");
        QTest::newRow("serie A") << false << 15;
        QTest::newRow("serie B") << true << 19;
    }
    // The kinds in the chooser's order, signed for the balance.
    void clases() {
        QFETCH(bool, modoB);
        QFETCH(int, cuantas);
        const std::vector<ClaseListada> c = ClasesObras(modoB);
        QCOMPARE(int(c.size()), cuantas);
        QStringList sumadas, restadas;
        // Kinds with sign 0 are listed but do not touch the balance, and go into neither list.
        // Both lists keep the order of ClasesObras, so a change of order fails as well as a change
        // of sign.
        for (const ClaseListada& k : c) {
            if (k.signo > 0) sumadas << k.nombre;
            if (k.signo < 0) restadas << k.nombre;
        }
        QCOMPARE(sumadas, modoB ? QStringList({"Facturas de Venta", "Notas de Venta"}) : QStringList{"Facturas de Venta"});
        QCOMPARE(restadas, modoB ? QStringList({"Facturas de Compra", "Partes de Trabajo", "Notas de Compra"})
                                 : QStringList({"Facturas de Compra", "Partes de Trabajo"}));
        // These positions hold in both series. With 19 kinds in series B, four of them come after
        // Gastos.
        QCOMPARE(c.at(5).nombre, QStringLiteral("Pedidos a Proveedores"));
        QCOMPARE(c.at(14).nombre, QStringLiteral("Gastos"));
    }
};

REGISTRAR_PRUEBA(PruebaDocumentosObras)

}  // namespace PRUEBA_UNICA

#include "tst_DocumentosObras.moc"
