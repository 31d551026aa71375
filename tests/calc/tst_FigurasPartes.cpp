// The figures of the work reports of an employee and of a work type, on two
// company files worked out by hand: paid payments only, pesetas converted,
// both limits of the range included, rows of no work in "[Todos]" only, the
// latest and earliest report (ties within a file by the highest number,
// across files only a strictly later or earlier date), the first month from
// the earliest counted row of either kind, and the empty months.

#include "calc/modCamposCalculados.h"
#include "calc/modFigurasPartes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "support/TablaFiguras.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

// A report of 'horas' at 'precio' (Moneda 2 euros, 1 pesetas); obra 0 leaves it without work.
void Parte(int numero, const QDate& fecha, int empleado, int obra, int tipo, double horas, double precio, int moneda = 2) {
    std::vector<std::pair<QString, db::Valor>> v{{QStringLiteral("Numero Parte"), numero},
                                                 {QStringLiteral("Moneda"), moneda},
                                                 {QStringLiteral("Empleado"), empleado},
                                                 {QStringLiteral("Tipo de Trabajo"), tipo},
                                                 {QStringLiteral("Horas"), horas},
                                                 {QStringLiteral("Precio"), precio}};
    if (fecha.isValid()) v.emplace_back(QStringLiteral("Fecha"), fecha);
    if (obra) v.emplace_back(QStringLiteral("Obra"), obra);
    Registro(QStringLiteral("Partes de Trabajo"), v);
}

void Pago(int numero, const QDate& vencimiento, int empleado, int obra, double importe, const char* estado, int moneda = 2) {
    Registro(QStringLiteral("Pagos a Empleados"), {{QStringLiteral("Numero Pago"), numero},
                                                   {QStringLiteral("Vencimiento"), vencimiento},
                                                   {QStringLiteral("Empleado"), empleado},
                                                   {QStringLiteral("Obra"), obra},
                                                   {QStringLiteral("Importe"), importe},
                                                   {QStringLiteral("Moneda"), moneda},
                                                   {QStringLiteral("Estado"), QString::fromLatin1(estado)}});
}

// Company 01:
//  employee 3: reports 100 (10-11-2024) and 50 (05-12-2024) of work 1, type 3;
//   payment 30 paid of work 0 on 20-12-2024, payment 20 pending of work 1;
//  employee 5: one report of 16638,6 pts = 100,00 of work 2 on 01-06-2024;
//  employee 7: three reports of one date, 20, 30 (number 11) and 10;
//  employee 8: a paid payment of January before its March report, and a report without date;
//  employee 9: seven reports over January to March 2024, the March ones of work 2.
void Empresa1() {
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Cocina")}});
    Parte(1, QDate(2024, 11, 10), 3, 1, 3, 10, 10);
    Parte(2, QDate(2024, 12, 5), 3, 1, 3, 5, 10);
    Pago(1, QDate(2024, 12, 20), 3, 0, 30, "Pagado");
    Pago(2, QDate(2024, 11, 15), 3, 1, 20, "Pendiente");
    Parte(4, QDate(2024, 6, 1), 5, 2, 4, 2, 8319.3, 1);
    Parte(10, QDate(2024, 3, 1), 7, 1, 4, 2, 10);
    Parte(11, QDate(2024, 3, 1), 7, 1, 4, 3, 10);
    Parte(9, QDate(2024, 3, 1), 7, 1, 4, 1, 10);
    Pago(3, QDate(2024, 1, 15), 8, 1, 10, "Pagado");
    Parte(12, QDate(2024, 3, 1), 8, 1, 4, 1, 10);
    Parte(13, QDate(), 8, 1, 5, 1, 10);
    int n = 20;
    for (const QDate& d : {QDate(2024, 1, 2), QDate(2024, 1, 20), QDate(2024, 2, 3), QDate(2024, 2, 4), QDate(2024, 2, 5)})
        Parte(n++, d, 9, 1, 4, 1, 10);
    Parte(n++, QDate(2024, 3, 1), 9, 2, 4, 1, 10);
    Parte(n++, QDate(2024, 3, 2), 9, 2, 4, 1, 10);
}

// Company 02: employee 5 has a report of 40 on the same day as his report
// of 01 (the first found stays the latest) and an older one of 10; employee 3 a paid payment of 5.
void Empresa2() {
    Parte(1, QDate(2024, 6, 1), 5, 2, 4, 4, 10);
    Parte(2, QDate(2023, 1, 10), 5, 1, 4, 1, 10);
    Pago(1, QDate(2024, 12, 1), 3, 1, 5, "Pagado");
}

void Empresas() {
    pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("partes 1"), Empresa1),
                              {{pruebas::PlantillaConFilas(QStringLiteral("partes 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
}

const QStringList kObras{QStringLiteral("1 - Nave"), QStringLiteral("2 - Cocina")};


// The employee's nine rows from "[Todos]|1 - Nave|2 - Cocina" cells, one text per row.
QStringList Empleado(const QStringList& celdas) {
    static const QStringList rotulos{QStringLiteral("Saldo Actual"),           QStringLiteral("Nº Total P. Trabajo"),
                                     QStringLiteral("Importe Total P. Trabajo"), QStringLiteral("Nº Total Pagos"),
                                     QStringLiteral("Importe Total Pagos"),      QStringLiteral("Fecha Ultimo P. Trabajo"),
                                     QStringLiteral("Importe Ultimo P. Trabajo"), QStringLiteral("Fecha Primer P. Trabajo"),
                                     QStringLiteral("Importe Primer P. Trabajo")};
    QStringList r;
    for (int i = 0; i < rotulos.size(); ++i) r << rotulos[i] + QLatin1Char('|') + celdas[i];
    return r;
}

}  // namespace

class PruebaFigurasPartes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Empresas(); }
    void init() {
        pruebas::MonedaEnEuros();
        gDual = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void estadisticasEmpleado_data() {
        QTest::addColumn<QString>("empleado");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");
        const QString vacias = QStringLiteral("||");
        QTest::newRow("pagado y pendiente") << QStringLiteral("3") << false << QString() << QString()
                                            << Empleado({"120,00|150,00|0,00", "2|2|0", "150,00|150,00|0,00", "1|0|0",
                                                         "30,00|0,00|0,00", "05-12-2024|05-12-2024|", "50,00|50,00|",
                                                         "10-11-2024|10-11-2024|", "100,00|100,00|"});
        // Both limits are whole days: the payment due on the last one counts.
        QTest::newRow("rango, límites incluidos") << QStringLiteral("3") << false << QStringLiteral("05-12-2024") << QStringLiteral("20-12-2024")
                                                  << Empleado({"20,00|50,00|0,00", "1|1|0", "50,00|50,00|0,00", "1|0|0", "30,00|0,00|0,00",
                                                               "05-12-2024|05-12-2024|", "50,00|50,00|", "05-12-2024|05-12-2024|",
                                                               "50,00|50,00|"});
        QTest::newRow("sin los límites") << QStringLiteral("3") << false << QStringLiteral("06-12-2024") << QStringLiteral("19-12-2024")
                                         << Empleado({"0,00|0,00|0,00", "0|0|0", "0,00|0,00|0,00", "0|0|0", "0,00|0,00|0,00", vacias,
                                                      vacias, vacias, vacias});
        // One report in pesetas: the latest and the earliest are the same report.
        QTest::newRow("un parte en pesetas") << QStringLiteral("5") << false << QString() << QString()
                                             << Empleado({"100,00|0,00|100,00", "1|0|1", "100,00|0,00|100,00", "0|0|0",
                                                          "0,00|0,00|0,00", "01-06-2024||01-06-2024", "100,00||100,00",
                                                          "01-06-2024||01-06-2024", "100,00||100,00"});
        QTest::newRow("dos ficheros") << QStringLiteral("5") << true << QString() << QString()
                                      << Empleado({"150,00|10,00|140,00", "3|1|2", "150,00|10,00|140,00", "0|0|0", "0,00|0,00|0,00",
                                                   "01-06-2024|10-01-2023|01-06-2024", "100,00|10,00|100,00",
                                                   "10-01-2023|10-01-2023|01-06-2024", "10,00|10,00|100,00"});
        QTest::newRow("dos ficheros, pagos") << QStringLiteral("3") << true << QString() << QString()
                                             << Empleado({"115,00|145,00|0,00", "2|2|0", "150,00|150,00|0,00", "2|1|0",
                                                          "35,00|5,00|0,00", "05-12-2024|05-12-2024|", "50,00|50,00|",
                                                          "10-11-2024|10-11-2024|", "100,00|100,00|"});
        // Three reports of one date: the highest number is both the latest and the earliest.
        QTest::newRow("empate de fechas") << QStringLiteral("7") << false << QString() << QString()
                                          << Empleado({"60,00|60,00|0,00", "3|3|0", "60,00|60,00|0,00", "0|0|0", "0,00|0,00|0,00",
                                                       "01-03-2024|01-03-2024|", "30,00|30,00|", "01-03-2024|01-03-2024|",
                                                       "30,00|30,00|"});
    }
    void estadisticasEmpleado() {
        QFETCH(QString, empleado);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        figuras::OpcionesEstadisticas o;
        o.codigo = empleado;
        o.obras = kObras;
        o.otrasEmpresas = otras;
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        figuras::Tabla t;
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularEstadisticasPartes(figuras::PartesDeEmpleado(), o, t); }), 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // A work type has no payments and no balance; its reports are of any
    // employee. Type 4 over both files: a later file replaces the latest or
    // earliest report only with a strictly later or earlier date.
    void estadisticasTipo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("un fichero") << QStringLiteral("3") << false
                                    << QStringList{"Nº Total P. Trabajo|2|2|0", "Importe Total P. Trabajo|150,00|150,00|0,00",
                                                   "Fecha Ultimo P. Trabajo|05-12-2024|05-12-2024|", "Importe Ultimo P. Trabajo|50,00|50,00|",
                                                   "Fecha Primer P. Trabajo|10-11-2024|10-11-2024|", "Importe Primer P. Trabajo|100,00|100,00|"};
        QTest::newRow("dos ficheros") << QStringLiteral("4") << true
                                      << QStringList{"Nº Total P. Trabajo|14|10|4", "Importe Total P. Trabajo|290,00|130,00|160,00",
                                                     "Fecha Ultimo P. Trabajo|01-06-2024|01-03-2024|01-06-2024",
                                                     "Importe Ultimo P. Trabajo|100,00|10,00|100,00",
                                                     "Fecha Primer P. Trabajo|10-01-2023|10-01-2023|01-03-2024",
                                                     "Importe Primer P. Trabajo|10,00|10,00|10,00"};
    }
    void estadisticasTipo() {
        QFETCH(QString, tipo);
        QFETCH(bool, otras);
        QFETCH(QStringList, filas);
        figuras::OpcionesEstadisticas o;
        o.codigo = tipo;
        o.obras = kObras;
        o.otrasEmpresas = otras;
        figuras::Tabla t;
        figuras::CalcularEstadisticasPartes(figuras::PartesDeTipoTrabajo(), o, t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // "[Todos]" without filters says what the record's calculated fields say.
    void comoLosCamposCalculados_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("codigo");
        for (int e : {3, 5, 7, 9}) QTest::addRow("empleado %d", e) << QStringLiteral("Empleados") << e;
        for (int tipo : {3, 4}) QTest::addRow("tipo %d", tipo) << QStringLiteral("Tipos de Trabajos") << tipo;
    }
    void comoLosCamposCalculados() {
        QFETCH(QString, tabla);
        QFETCH(int, codigo);
        figuras::OpcionesEstadisticas o;
        o.codigo = QString::number(codigo);
        figuras::Tabla t;
        const bool empleado = tabla == QLatin1String("Empleados");
        figuras::CalcularEstadisticasPartes(empleado ? figuras::PartesDeEmpleado() : figuras::PartesDeTipoTrabajo(), o, t);
        QCOMPARE(static_cast<int>(t.filas.size()), empleado ? 9 : 6);
        for (const QStringList& f : t.filas) QCOMPARE(f[0] + QLatin1Char('=') + f[1], f[0] + QLatin1Char('=') + ValorCampoCalculado(tabla, db::Valor(codigo), f[0]));
    }

    void acumulados_data() {
        QTest::addColumn<QString>("empleado");
        QTest::addColumn<bool>("tipo");
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QStringList>("filas");
        const QString z = QStringLiteral("|0|0,00");
        // The pending payment of November counts nowhere; January and February are empty.
        QTest::newRow("noviembre a febrero") << QStringLiteral("3") << false << QStringLiteral("[Todos]") << false << QDate(2025, 2, 10)
                                             << QStringList{"noviembre 2024|1|100,00" + z, "diciembre 2024|1|50,00|1|30,00",
                                                            "enero 2025" + z + z, "febrero 2025" + z + z, "Suma|2|150,00|1|30,00",
                                                            "Media Mensual|0,5|37,50|0,25|7,50"};
        QTest::newRow("dos ficheros") << QStringLiteral("3") << false << QStringLiteral("[Todos]") << true << QDate(2024, 12, 31)
                                      << QStringList{"noviembre 2024|1|100,00" + z, "diciembre 2024|1|50,00|2|35,00",
                                                     "Suma|2|150,00|2|35,00", "Media Mensual|1|75,00|1|17,50"};
        // Work 1 leaves out the paid payment of no work.
        QTest::newRow("obra 1") << QStringLiteral("3") << false << QStringLiteral("1 - Nave") << false << QDate(2024, 12, 31)
                                << QStringList{"noviembre 2024|1|100,00" + z, "diciembre 2024|1|50,00" + z, "Suma|2|150,00" + z,
                                               "Media Mensual|1|75,00" + z};
        // A paid payment before the first report starts the rows; the undated report hides nothing.
        QTest::newRow("pago antes del primer parte") << QStringLiteral("8") << false << QStringLiteral("[Todos]") << false << QDate(2024, 3, 5)
                                                     << QStringList{"enero 2024" + z + "|1|10,00", "febrero 2024" + z + z,
                                                                    "marzo 2024|1|10,00" + z, "Suma|1|10,00|1|10,00",
                                                                    "Media Mensual|0,333333333333333|3,33|0,333333333333333|3,33"};
        QTest::newRow("siete partes en tres meses") << QStringLiteral("9") << false << QStringLiteral("[Todos]") << false << QDate(2024, 3, 31)
                                                    << QStringList{"enero 2024|2|20,00" + z, "febrero 2024|3|30,00" + z,
                                                                   "marzo 2024|2|20,00" + z, "Suma|7|70,00" + z,
                                                                   "Media Mensual|2,33333333333333|23,33" + z};
        QTest::newRow("desde el primer parte de la obra") << QStringLiteral("9") << false << QStringLiteral("2 - Cocina") << false
                                                          << QDate(2024, 4, 2)
                                                          << QStringList{"marzo 2024|2|20,00" + z, "abril 2024" + z + z,
                                                                         "Suma|2|20,00" + z, "Media Mensual|1|10,00" + z};
        // A first report after today: the current month alone.
        QTest::newRow("primer parte futuro") << QStringLiteral("3") << false << QStringLiteral("[Todos]") << false << QDate(2024, 10, 1)
                                             << QStringList{"octubre 2024" + z + z, "Suma" + z + z, "Media Mensual" + z + z};
        QTest::newRow("tipo de trabajo") << QStringLiteral("3") << true << QStringLiteral("[Todos]") << false << QDate(2025, 1, 1)
                                         << QStringList{"noviembre 2024|1|100,00", "diciembre 2024|1|50,00", "enero 2025|0|0,00",
                                                        "Suma|2|150,00", "Media Mensual|0,666666666666667|50,00"};
    }
    void acumulados() {
        QFETCH(QString, empleado);
        QFETCH(bool, tipo);
        QFETCH(QString, obra);
        QFETCH(bool, otras);
        QFETCH(QDate, hoy);
        QFETCH(QStringList, filas);
        figuras::OpcionesAcumulados o;
        o.codigo = empleado;
        o.obra = obra;
        o.otrasEmpresas = otras;
        o.hoy = hoy;
        figuras::Tabla t;
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularAcumuladosPartes(tipo ? figuras::PartesDeTipoTrabajo() : figuras::PartesDeEmpleado(), o, t); }),
                 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }
};

REGISTRAR_PRUEBA(PruebaFigurasPartes)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasPartes.moc"
