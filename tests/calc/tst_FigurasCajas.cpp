// The cash-box balance by work and its monthly figures on two company files,
// worked out by hand: paid rows only for receipts and payments, every income
// and expense, pesetas converted, both limits of the range included, rows of
// no work in "[Todos]" only, the year boundary and the first month.

#include "calc/modCamposCalculados.h"
#include "calc/modFigurasCajas.h"
#include "platform/ErrorSistema.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFiguras.h"

#include <QDate>
#include <QDateTime>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

const QString kRecibos = QStringLiteral("Recibos de Clientes");

// A receipt or payment (estado given) or an income or expense entry (estado
// null) of the box; obra 0 leaves the work empty.
void Fila(const QString& tabla, const char* clave, int numero, const db::Valor& fecha, double importe, int moneda, int obra, int caja,
          const char* estado = nullptr) {
    std::vector<std::pair<QString, db::Valor>> v{{QString::fromLatin1(clave), numero},
                                                 {estado ? QStringLiteral("Vencimiento") : QStringLiteral("Fecha"), fecha},
                                                 {QStringLiteral("Importe"), importe},
                                                 {QStringLiteral("Moneda"), moneda},
                                                 {QStringLiteral("Caja"), caja}};
    if (obra) v.emplace_back(QStringLiteral("Obra"), obra);
    if (estado) v.emplace_back(QStringLiteral("Estado"), QString::fromLatin1(estado));
    Registro(tabla, v);
}

void Obras() {
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), QStringLiteral("Cocina")}});
}

// Company 01, box 3 (box 4 holds a receipt of February and an income of
// January 2024 of its own):
//  receipts paid 100 (work 5, 15-01-2024) and 16638,6 pts = 100 (work 7,
//  10-03-2024); pending 50 and remitted 30 of work 5 left out;
//  income 20 of no work on 01-01-2024; expense 15,50 of work 5 on 31-12-2024;
//  paid payments: suppliers 40 (work 7, 30-06-2024), agents 10 (work 5,
//  15-02-2024), employees 5 (work 7, 05-01-2025) and one pending of 8;
//  series B: collection 12 (work 5), purchase-note payment 7 (work 7).
void Empresa1() {
    Obras();
    const char* r = "Numero Recibo";
    const char* p = "Numero Pago";
    Fila(kRecibos, r, 1, QDate(2024, 1, 15), 100, 2, 5, 3, "Pagado");
    Fila(kRecibos, r, 2, QDate(2024, 3, 10), 16638.6, 1, 7, 3, "Pagado");
    Fila(kRecibos, r, 3, QDate(2023, 11, 20), 50, 2, 5, 3, "Pendiente");
    Fila(kRecibos, r, 4, QDate(2024, 2, 1), 30, 2, 5, 3, "Remesa");
    Fila(kRecibos, r, 5, QDate(2024, 2, 1), 999, 2, 5, 4, "Pagado");
    Fila(QStringLiteral("Ingresos"), "Numero Ingreso", 2, QDate(2024, 1, 10), 6, 2, 0, 4);
    Fila(QStringLiteral("Ingresos"), "Numero Ingreso", 1, QDate(2024, 1, 1), 20, 2, 0, 3);
    Fila(QStringLiteral("Gastos"), "Numero Gasto", 1, QDate(2024, 12, 31), 15.5, 2, 5, 3);
    Fila(QStringLiteral("Pagos a Proveedores"), p, 1, QDate(2024, 6, 30), 40, 2, 7, 3, "Pagado");
    Fila(QStringLiteral("Pagos a Representantes"), p, 1, QDate(2024, 2, 15), 10, 2, 5, 3, "Pagado");
    Fila(QStringLiteral("Pagos a Empleados"), p, 1, QDate(2025, 1, 5), 5, 2, 7, 3, "Pagado");
    Fila(QStringLiteral("Pagos a Empleados"), p, 2, QDate(2024, 1, 5), 8, 2, 7, 3, "Pendiente");
    Fila(QStringLiteral("Cobros de Notas de Venta"), "Numero Cobro", 1, QDate(2024, 5, 5), 12, 2, 5, 3, "Pagado");
    Fila(QStringLiteral("Pagos de Notas de Compra"), p, 1, QDate(2024, 5, 6), 7, 2, 7, 3, "Pagado");
    // Box 6: a pending receipt of a work that does not exist, two payments of 40.
    Fila(kRecibos, r, 6, QDate(2024, 3, 1), 100, 2, 9, 6, "Pendiente");
    Fila(QStringLiteral("Pagos a Proveedores"), p, 2, QDate(2024, 3, 2), 40, 2, 5, 6, "Pagado");
    Fila(QStringLiteral("Pagos a Proveedores"), p, 3, QDate(2024, 3, 3), 40, 2, 5, 6, "Pagado");
}

// Company 02: one paid receipt of 25 of work 5 in box 3.
void Empresa2() { Fila(kRecibos, "Numero Recibo", 1, QDate(2024, 4, 1), 25, 2, 5, 3, "Pagado"); }

// Both company files, read only; euros, one currency, series B off.
void Empresas() {
    pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("cajas 1"), Empresa1),
                              {{pruebas::PlantillaConFilas(QStringLiteral("cajas 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
}
void Moneda() {
    pruebas::MonedaEnEuros();
    gDual = false;
    gModoB = false;
}

const QStringList kObras{QStringLiteral("5 - Nave"), QStringLiteral("7 - Cocina")};

// The six kinds' rows of the balance without series B, then the two note kinds.
QStringList Balance(const QString& saldo, const QStringList& seis, const QStringList& notas = {}) {
    static const QStringList nombres{QStringLiteral("Recibos"),           QStringLiteral("Ingresos"),
                                     QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pagos a Representantes"),
                                     QStringLiteral("Pagos a Empleados"),   QStringLiteral("Gastos"),
                                     QStringLiteral("Cobros Notas Venta"),  QStringLiteral("Pagos Notas Compra")};
    QStringList r{QStringLiteral("Saldo Actual|") + saldo};
    const QStringList todas = seis + notas;
    for (int i = 0; i < todas.size(); ++i) {
        const QStringList c = todas[i].split(QLatin1Char('/'));  // "counts/amounts" for [Todos], 5, 7
        r << QStringLiteral("Nº Total ") + nombres[i] + QLatin1Char('|') + c[0];
        r << QStringLiteral("Importe Total ") + nombres[i] + QLatin1Char('|') + c[1];
    }
    return r;
}

}  // namespace

class PruebaFigurasCajas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Empresas(); }
    void init() { Moneda(); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void balance_data() {
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");
        const QString ceros = QStringLiteral("0|0|0/0,00|0,00|0,00");
        const QStringList seis{QStringLiteral("2|1|1/200,00|100,00|100,00"), QStringLiteral("1|0|0/20,00|0,00|0,00"),
                               QStringLiteral("1|0|1/40,00|0,00|40,00"),     QStringLiteral("1|1|0/10,00|10,00|0,00"),
                               QStringLiteral("1|0|1/5,00|0,00|5,00"),       QStringLiteral("1|1|0/15,50|15,50|0,00")};
        QTest::newRow("sin filtros") << false << false << QString() << QString() << Balance(QStringLiteral("149,50|74,50|55,00"), seis);
        QStringList en2024 = seis;
        en2024[4] = ceros;
        QTest::newRow("2024, límites incluidos") << false << false << QStringLiteral("01-01-2024") << QStringLiteral("31-12-2024")
                                                 << Balance(QStringLiteral("154,50|74,50|60,00"), en2024);
        QStringList sinLimites = seis;
        sinLimites[1] = QStringLiteral("0|0|0/0,00|0,00|0,00");
        sinLimites[5] = ceros;
        sinLimites[4] = ceros;
        QTest::newRow("sin los límites") << false << false << QStringLiteral("02-01-2024") << QStringLiteral("30-12-2024")
                                         << Balance(QStringLiteral("150,00|90,00|60,00"), sinLimites);
        QTest::newRow("serie B") << true << false << QString() << QString()
                                 << Balance(QStringLiteral("154,50|86,50|48,00"), seis,
                                            {QStringLiteral("1|1|0/12,00|12,00|0,00"), QStringLiteral("1|0|1/7,00|0,00|7,00")});
        QStringList dos = seis;
        dos[0] = QStringLiteral("3|2|1/225,00|125,00|100,00");
        QTest::newRow("dos ficheros") << false << true << QString() << QString() << Balance(QStringLiteral("174,50|99,50|55,00"), dos);
    }
    void balance() {
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        gModoB = modoB;
        figuras::OpcionesEstadisticas o;
        o.codigo = QStringLiteral("3");
        o.obras = kObras;
        o.otrasEmpresas = otras;
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        figuras::Tabla t;
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularEstadisticasCaja(o, t); }), 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // "[Todos]" without filters says what the box's calculated fields say.
    void comoLosCamposCalculados_data() {
        QTest::addColumn<bool>("modoB");
        QTest::newRow("seis clases") << false;
        QTest::newRow("serie B") << true;
    }
    void comoLosCamposCalculados() {
        QFETCH(bool, modoB);
        gModoB = modoB;
        figuras::OpcionesEstadisticas o;
        o.codigo = QStringLiteral("3");
        figuras::Tabla t;
        figuras::CalcularEstadisticasCaja(o, t);
        QCOMPARE(static_cast<int>(t.filas.size()), modoB ? 17 : 13);
        // The calculated balance always takes the note kinds in.
        for (const QStringList& f : t.filas)
            if (modoB || f[0] != QLatin1String("Saldo Actual"))
                QCOMPARE(f[1], ValorCampoCalculado(QStringLiteral("Cajas"), db::Valor(3), f[0]));
    }

    // Month by month up to January 2025. The pending receipt of November 2023
    // moves the first month back; the income of no work counts in "[Todos]"
    // only; work 7 has no receipt, and its first month is its first counted row.
    void acumulados_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QStringList>("filas");
        const QString z = QStringLiteral("|0|0,00");
        const auto mes = [&](const char* rotulo, const QString& celdas) { return QString::fromUtf8(rotulo) + celdas; };
        QStringList todos{mes("noviembre 2023", z + z + z + z + z + z)};
        const QStringList resto{
            mes("diciembre 2023", z + z + z + z + z + z),
            mes("enero 2024", "|1|100,00|1|20,00" + z + z + z + z),
            mes("febrero 2024", z + z + z + "|1|10,00" + z + z),
            mes("marzo 2024", "|1|100,00" + z + z + z + z + z),
        };
        todos << resto;
        QTest::newRow("[Todos], marzo") << QStringLiteral("3") << QStringLiteral("[Todos]") << false << QDate(2024, 3, 20)
                                        << (todos << mes("Suma", "|2|200,00|1|20,00" + z + "|1|10,00" + z + z)
                                                  << mes("Media Mensual", "|0,4|40,00|0,2|4,00" + z + "|0,2|2,00" + z + z));
        QStringList dos{mes("noviembre 2023", z + z + z + z + z + z), resto[0],
                        mes("enero 2024", "|1|100,00|1|20,00" + z + z + z + z), resto[2], resto[3],
                        mes("abril 2024", "|1|25,00" + z + z + z + z + z)};
        QTest::newRow("dos ficheros") << QStringLiteral("3") << QStringLiteral("[Todos]") << true << QDate(2024, 4, 1)
                                      << (dos << mes("Suma", "|3|225,00|1|20,00" + z + "|1|10,00" + z + z)
                                              << mes("Media Mensual", "|0,5|37,50|0,166666666666667|3,33" + z + "|0,166666666666667|1,67" + z + z));
        QTest::newRow("obra 7") << QStringLiteral("3") << QStringLiteral("7 - Cocina") << false << QDate(2024, 4, 30)
                                           << QStringList{mes("marzo 2024", "|1|100,00" + z + z + z + z + z),
                                                          mes("abril 2024", z + z + z + z + z + z),
                                                          mes("Suma", "|1|100,00" + z + z + z + z + z),
                                                          mes("Media Mensual", "|0,5|50,00" + z + z + z + z + z)};
        // Box 4's income of January comes before its first receipt: its month is the first.
        QTest::newRow("ingreso antes del primer recibo") << QStringLiteral("4") << QStringLiteral("[Todos]") << false << QDate(2024, 2, 29)
                                                         << QStringList{mes("enero 2024", z + "|1|6,00" + z + z + z + z),
                                                                        mes("febrero 2024", "|1|999,00" + z + z + z + z + z),
                                                                        mes("Suma", "|1|999,00|1|6,00" + z + z + z + z),
                                                                        mes("Media Mensual", "|0,5|499,50|0,5|3,00" + z + z + z + z)};
    }
    void acumulados() {
        QFETCH(QString, obra);
        QFETCH(bool, otras);
        QFETCH(QDate, hoy);
        QFETCH(QStringList, filas);
        QFETCH(QString, caja);
        figuras::OpcionesAcumulados o;
        o.codigo = caja;
        o.obra = obra;
        o.otrasEmpresas = otras;
        o.hoy = hoy;
        figuras::Tabla t;
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularAcumuladosCaja(o, t); }), 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // Across a year end; the expense of work 5 on the last day of 2024 and the
    // employee payment of January 2025 of work 7; 13 or 17 cells a row.
    void finDeAnio_data() {
        QTest::addColumn<bool>("modoB");
        QTest::newRow("seis clases") << false;
        QTest::newRow("serie B") << true;
    }
    void finDeAnio() {
        QFETCH(bool, modoB);
        gModoB = modoB;
        figuras::OpcionesAcumulados o;
        o.codigo = QStringLiteral("3");
        o.hoy = QDate(2025, 1, 20);
        figuras::Tabla t;
        figuras::CalcularAcumuladosCaja(o, t);
        QCOMPARE(static_cast<int>(t.filas.size()), 15 + 2);
        QCOMPARE(figuras::ColumnasAcumuladosCaja(modoB).size(), modoB ? 16 : 12);
        for (const QStringList& f : t.filas) QCOMPARE(f.size(), modoB ? 17 : 13);
        const auto fila = [&](const QString& rotulo) {
            for (const QStringList& f : t.filas)
                if (f[0] == rotulo) return f;
            return QStringList();
        };
        QCOMPARE(fila(QStringLiteral("noviembre 2024")).mid(1).join(QLatin1Char('|')).count(QStringLiteral("0,00")), modoB ? 8 : 6);
        QCOMPARE(fila(QStringLiteral("diciembre 2024")).at(12), QStringLiteral("15,50"));
        QCOMPARE(fila(QStringLiteral("enero 2025")).at(10), QStringLiteral("5,00"));
        QCOMPARE(fila(QStringLiteral("Suma")).at(2), QStringLiteral("200,00"));
        QCOMPARE(fila(QStringLiteral("Suma")).at(11), QStringLiteral("1"));
    }
};

namespace {

QStringList Documentos(const std::vector<figuras::DocumentoCaja>& filas) {
    QStringList r;
    for (const auto& d : filas)
        r << QStringList{d.documento, QString::number(d.numero), d.fecha, d.obra, FormatearValor(db::Valor(d.importe.ADoble()), 2)}.join(QLatin1Char('|'));
    return r;
}

}  // namespace

class PruebaDocumentosCaja : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Empresas(); }
    void init() { Moneda(); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // Every state listed, each kind from its highest number down, a missing
    // work named so; the balance and the plain sum.
    void listar_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<double>("saldo");
        const QString recibo = QStringLiteral("Recibos de Clientes|6|01-03-2024|9 -  ¡¡ NO EXISTE !! |100,00");
        const QString pago3 = QStringLiteral("Pagos a Proveedores|3|03-03-2024|5 - Nave|40,00");
        const QString pago2 = QStringLiteral("Pagos a Proveedores|2|02-03-2024|5 - Nave|40,00");
        QTest::newRow("[Todos]") << "6" << "[Todos]" << QString() << QStringList{recibo, pago3, pago2} << 20.0;
        QTest::newRow("una clase: suma") << "6" << "Pagos a Proveedores" << QString() << QStringList{pago3, pago2} << 80.0;
        QTest::newRow("límites incluidos") << "6" << "[Todos]" << "02-03-2024" << QStringList{pago3, pago2} << -80.0;
        QTest::newRow("caja vacía") << "7" << "[Todos]" << QString() << QStringList{} << 0.0;
        QTest::newRow("sin caja") << "" << "[Todos]" << QString() << QStringList{} << 0.0;
    }
    void listar() {
        QFETCH(QString, caja);
        QFETCH(QString, tipo);
        QFETCH(QString, desde);
        QFETCH(QStringList, filas);
        QFETCH(double, saldo);
        figuras::OpcionesDocumentosCaja o;
        o.codigo = caja;
        o.tipo = tipo;
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = QStringLiteral("03-03-2024");
        std::vector<figuras::DocumentoCaja> d;
        QCOMPARE(pruebas::NumeroError([&] { figuras::ListarDocumentosCaja(o, d); }), 0L);
        QCOMPARE(Documentos(d), filas);
        QCOMPARE(figuras::SaldoDocumentosCaja(d, tipo == QLatin1String("[Todos]")).ADoble(), saldo);
    }

    // A receipt of 100 and a payment of 40 selected: 60 in the balance.
    void seleccion() {
        figuras::OpcionesDocumentosCaja o;
        o.codigo = QStringLiteral("6");
        std::vector<figuras::DocumentoCaja> d;
        figuras::ListarDocumentosCaja(o, d);
        QCOMPARE(static_cast<int>(d.size()), 3);
        QCOMPARE(figuras::SaldoDocumentosCaja({d[0], d[1]}, true).ADoble(), 60.0);
        QCOMPARE(figuras::SaldoDocumentosCaja({d[1], d[2]}, false).ADoble(), 80.0);
        QCOMPARE(figuras::ClasesCaja(false).size(), std::size_t(6));
        QCOMPARE(figuras::ClasesCaja(true).back().tabla, QStringLiteral("Pagos de Notas de Compra"));
    }

    // Every company file, each row with the company it comes from.
    void otrasEmpresas() {
        figuras::OpcionesDocumentosCaja o;
        o.codigo = QStringLiteral("3");
        o.tipo = kRecibos;
        o.otrasEmpresas = true;
        std::vector<figuras::DocumentoCaja> d;
        figuras::ListarDocumentosCaja(o, d);
        QCOMPARE(static_cast<int>(d.size()), 5);
        QVERIFY(d.front().empresa.startsWith(QStringLiteral("1 - ")));
        QVERIFY(d.front().empresa.endsWith(QStringLiteral(" (01.MDB)")));
        QVERIFY(d.back().empresa.startsWith(QStringLiteral("2 - ")));
        QVERIFY(d.back().empresa.endsWith(QStringLiteral(" (02.MDB)")));
        QCOMPARE(d.back().importe.ADoble(), 25.0);
    }
};

namespace {

// Box 8, dates stored with a time of day: a paid receipt of 30 on
// 31-12-2024 at 18:30, an income of 5 on 30-06-2024 at 09:00, an expense of
// 2 on 01-01-2025 at 00:00 (past the range) and, series B, a collection of
// 4 on 31-12-2024 at 23:59:59; a pending receipt of 9 of 30-11-2024 at 12:00.
void CajaConHoras() {
    const auto a = [](int anio, int mes, int dia, const QTime& hora) { return db::Valor(QDateTime(QDate(anio, mes, dia), hora)); };
    Obras();
    Fila(kRecibos, "Numero Recibo", 1, a(2024, 12, 31, QTime(18, 30)), 30, 2, 5, 8, "Pagado");
    Fila(kRecibos, "Numero Recibo", 2, a(2024, 11, 30, QTime(12, 0)), 9, 2, 5, 8, "Pendiente");
    Fila(QStringLiteral("Ingresos"), "Numero Ingreso", 1, a(2024, 6, 30, QTime(9, 0)), 5, 2, 5, 8);
    Fila(QStringLiteral("Gastos"), "Numero Gasto", 1, a(2025, 1, 1, QTime(0, 0)), 2, 2, 5, 8);
    Fila(QStringLiteral("Cobros de Notas de Venta"), "Numero Cobro", 1, a(2024, 12, 31, QTime(23, 59, 59)), 4, 2, 5, 8, "Pagado");
}

}  // namespace

// One rule of days for every date bound: a row stored with a time on the
// last day of a range or of a month counts.
class PruebaCajaConHoras : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("cajas con horas"), CajaConHoras)); }
    void init() { Moneda(); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void balance_data() {
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("fila");  // a row of the balance, "[Todos]" and work 5
        QTest::newRow("recibo del último día") << false << "01-12-2024" << "31-12-2024" << "Importe Total Recibos|30,00|30,00";
        QTest::newRow("ingreso del último día") << false << "01-01-2024" << "30-06-2024" << "Nº Total Ingresos|1|1";
        QTest::newRow("gasto del día siguiente") << false << "01-01-2024" << "31-12-2024" << "Nº Total Gastos|0|0";
        QTest::newRow("gasto del primer día") << false << "01-01-2025" << "01-01-2025" << "Importe Total Gastos|2,00|2,00";
        QTest::newRow("saldo del año") << false << "01-01-2024" << "31-12-2024" << "Saldo Actual|35,00|35,00";
        QTest::newRow("cobro de nota al último segundo") << true << "31-12-2024" << "31-12-2024"
                                                         << "Importe Total Cobros Notas Venta|4,00|4,00";
    }
    void balance() {
        QFETCH(bool, modoB);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, fila);
        gModoB = modoB;
        figuras::OpcionesEstadisticas o;
        o.codigo = QStringLiteral("8");
        o.obras = {QStringLiteral("5 - Nave")};
        o.conFechas = true;
        o.desde = desde;
        o.hasta = hasta;
        figuras::Tabla t;
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularEstadisticasCaja(o, t); }), 0L);
        QVERIFY2(pruebas::FilasTexto(t).contains(fila), qPrintable(pruebas::FilasTexto(t).join(QLatin1Char('\n'))));
    }

    // The documents tab selects by the same days.
    void documentos() {
        figuras::OpcionesDocumentosCaja o;
        o.codigo = QStringLiteral("8");
        o.conFechas = true;
        o.desde = QStringLiteral("30-06-2024");
        o.hasta = QStringLiteral("31-12-2024");
        std::vector<figuras::DocumentoCaja> d;
        QCOMPARE(pruebas::NumeroError([&] { figuras::ListarDocumentosCaja(o, d); }), 0L);
        QCOMPARE(Documentos(d), (QStringList{QStringLiteral("Recibos de Clientes|2|30-11-2024|5 - Nave|9,00"),
                                             QStringLiteral("Recibos de Clientes|1|31-12-2024|5 - Nave|30,00"),
                                             QStringLiteral("Ingresos|1|30-06-2024|5 - Nave|5,00")}));
    }

    // December's row holds the receipt of its last day at 18:30; the income
    // of the last day of June, at 09:00, starts the rows and counts there.
    void acumulados_data() {
        QTest::addColumn<QDate>("hoy");
        QTest::newRow("en diciembre") << QDate(2024, 12, 15);
        QTest::newRow("el último día") << QDate(2024, 12, 31);
    }
    void acumulados() {
        QFETCH(QDate, hoy);
        figuras::OpcionesAcumulados o;
        o.codigo = QStringLiteral("8");
        o.hoy = hoy;
        figuras::Tabla t;
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularAcumuladosCaja(o, t); }), 0L);
        const QStringList filas = pruebas::FilasTexto(t);
        QVERIFY2(filas.size() == 9, qPrintable(filas.join(QLatin1Char('\n'))));
        QVERIFY2(filas[0].startsWith(QStringLiteral("junio 2024|0|0,00|1|5,00")), qPrintable(filas[0]));
        QVERIFY2(filas[5].startsWith(QStringLiteral("noviembre 2024|0|0,00|0|0,00")), qPrintable(filas[5]));
        QVERIFY2(filas[6].startsWith(QStringLiteral("diciembre 2024|1|30,00")), qPrintable(filas[6]));
    }

    // A stored date's month by its day, with a time of day or without.
    void mesDeFecha_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<int>("mes");
        QTest::newRow("último día") << "2024-12-31" << 2024 * 12 + 11;
        QTest::newRow("último día con hora") << "2024-12-31 18:30:00" << 2024 * 12 + 11;
        QTest::newRow("primer día a medianoche") << "2025-01-01 00:00:00" << 2025 * 12;
        QTest::newRow("29 de febrero bisiesto con hora") << "2024-02-29 10:00:00" << 2024 * 12 + 1;
        QTest::newRow("30 de febrero") << "2024-02-30" << -1;
        QTest::newRow("día cero") << "2024-02-00 10:00:00" << -1;
        QTest::newRow("sin día") << "2024-02" << -1;
        QTest::newRow("letras tras el día") << "2024-02-10x" << -1;
    }
    void mesDeFecha() {
        QFETCH(QString, fecha);
        QFETCH(int, mes);
        QCOMPARE(figuras::MesDeFecha(fecha), mes);
    }

    // With series B the box's "Saldo Actual" is its balance tab's: 30 + 5 + 4 - 2.
    void saldoActual() {
        gModoB = true;
        figuras::OpcionesEstadisticas o;
        o.codigo = QStringLiteral("8");
        figuras::Tabla t;
        figuras::CalcularEstadisticasCaja(o, t);
        QCOMPARE(t.filas.front().at(1), QStringLiteral("37,00"));
        QCOMPARE(ValorCampoCalculado(QStringLiteral("Cajas"), db::Valor(8), QStringLiteral("Saldo Actual")), t.filas.front().at(1));
    }
};

REGISTRAR_PRUEBA(PruebaFigurasCajas)
REGISTRAR_PRUEBA(PruebaDocumentosCaja)
REGISTRAR_PRUEBA(PruebaCajaConHoras)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasCajas.moc"
