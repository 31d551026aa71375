// The monthly accumulator itself, over sources given by table, date field,
// valuing columns and a bound filter: a row stored with a time on the last
// day of a month (the current one too) stays in it, the day after the
// current month counts nowhere, a filter value with a quote is bound as it
// is, and a source with no rows gives zeros without moving the first month.

#include "calc/modFigurasMeses.h"
#include "calc/modImportes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFiguras.h"

#include <QDate>
#include <QDateTime>

namespace PRUEBA_UNICA {

namespace {

void IngresoConCausante(int numero, const QDateTime& fecha, double importe, const QString& causante) {
    pruebas::Registro(QStringLiteral("Ingresos"), {{QStringLiteral("Numero Ingreso"), numero},
                                                  {QStringLiteral("Fecha"), fecha},
                                                  {QStringLiteral("Importe"), importe},
                                                  {QStringLiteral("Moneda"), 2},
                                                  {QStringLiteral("Causante"), causante}});
}

// Income of O'Brien: 10 on 30-09-2024 at 18:30, 5 on 31-12-2024 at
// 23:59:59 and 7 on 01-01-2025 at 00:00; of "OBrien", 100 on 01-08-2024.
// No expense at all.
void IngresosMeses() {
    const QString obrien = QStringLiteral("O'Brien");
    IngresoConCausante(1, QDateTime(QDate(2024, 9, 30), QTime(18, 30)), 10, obrien);
    IngresoConCausante(2, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), 5, obrien);
    IngresoConCausante(3, QDateTime(QDate(2025, 1, 1), QTime(0, 0)), 7, obrien);
    IngresoConCausante(4, QDateTime(QDate(2024, 8, 1), QTime(0, 0)), 100, QStringLiteral("OBrien"));
}

// A count and an amount of the rows of one table whose Causante is the value.
figuras::FuenteMes DeCausante(const QString& tabla, const QString& causante, std::size_t columna) {
    figuras::FuenteMes f;
    f.tabla = tabla;
    f.fecha = "M.\"Fecha\"";
    f.valores = "M.\"Importe\", M.\"Moneda\"";
    f.filtro = db::Condicion("M.\"Causante\" = ?", {db::Valor(causante)});
    f.valor = [](db::Consulta& q) {
        return figuras::CifrasFila{{1, ADoble(ImporteFilaMonedaPrincipal(q.Columna(1), q.Columna(2))), 0}};
    };
    f.columna = columna;
    f.cifras = 2;
    return f;
}

const std::vector<figuras::FormatoMes> kCuatroColumnas{figuras::FormatoMes::Cuenta, figuras::FormatoMes::Importe,
                                                       figuras::FormatoMes::Cuenta, figuras::FormatoMes::Importe};

}  // namespace

class PruebaFigurasMeses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("meses con causante"), IngresosMeses)); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }
    // Amounts in euros alone.
    void init() { pruebas::MonedaEnEuros(); gDual = false; }

    void meses_data() {
        QTest::addColumn<QString>("causante");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("comilla, último día con hora, el día siguiente fuera")
            << "O'Brien" << QDate(2024, 12, 15)
            << QStringList{QStringLiteral("septiembre 2024|1|10,00|0|0,00"), QStringLiteral("octubre 2024|0|0,00|0|0,00"),
                           QStringLiteral("noviembre 2024|0|0,00|0|0,00"), QStringLiteral("diciembre 2024|1|5,00|0|0,00"),
                           QStringLiteral("Suma|2|15,00|0|0,00"), QStringLiteral("Media Mensual|0,5|3,75|0|0,00")};
        // The row of 01-01-2025 at midnight is January's.
        QTest::newRow("el mes siguiente")
            << "O'Brien" << QDate(2025, 1, 1)
            << QStringList{QStringLiteral("septiembre 2024|1|10,00|0|0,00"), QStringLiteral("octubre 2024|0|0,00|0|0,00"),
                           QStringLiteral("noviembre 2024|0|0,00|0|0,00"), QStringLiteral("diciembre 2024|1|5,00|0|0,00"),
                           QStringLiteral("enero 2025|1|7,00|0|0,00"), QStringLiteral("Suma|3|22,00|0|0,00"),
                           QStringLiteral("Media Mensual|0,6|4,40|0|0,00")};
        // September's last day ends the month: the row at 18:30 is not October's.
        QTest::newRow("el último día del primer mes")
            << "O'Brien" << QDate(2024, 10, 1)
            << QStringList{QStringLiteral("septiembre 2024|1|10,00|0|0,00"), QStringLiteral("octubre 2024|0|0,00|0|0,00"),
                           QStringLiteral("Suma|1|10,00|0|0,00"), QStringLiteral("Media Mensual|0,5|5,00|0|0,00")};
        QTest::newRow("sin filas: el mes actual a cero")
            << "O'Brien'" << QDate(2024, 12, 15)
            << QStringList{QStringLiteral("diciembre 2024|0|0,00|0|0,00"), QStringLiteral("Suma|0|0,00|0|0,00"),
                           QStringLiteral("Media Mensual|0|0,00|0|0,00")};
    }
    void meses() {
        QFETCH(QString, causante);
        QFETCH(QDate, hoy);
        QFETCH(QStringList, filas);
        figuras::Tabla t;
        figuras::OpcionesMeses o;
        o.hoy = hoy;
        const std::vector<figuras::FuenteMes> fuentes{DeCausante(QStringLiteral("Ingresos"), causante, 0),
                                                      DeCausante(QStringLiteral("Gastos"), causante, 2)};
        QCOMPARE(pruebas::NumeroError([&] { figuras::AcumularMeses(fuentes, kCuatroColumnas, o, t); }), 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // A source that cannot be read stops the tab: nothing is left, or the
    // first month's label as the rows read before the error make it.
    void error_data() {
        QTest::addColumn<bool>("filaEnError");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("sin filas") << false << QStringList();
        QTest::newRow("con la etiqueta del primer mes") << true << QStringList{QStringLiteral("septiembre 2024||||")};
    }
    void error() {
        QFETCH(bool, filaEnError);
        QFETCH(QStringList, filas);
        figuras::Tabla t;
        t.filas.push_back({QStringLiteral("de antes")});
        figuras::OpcionesMeses o;
        o.hoy = QDate(2024, 12, 15);
        o.filaEnError = filaEnError;
        const std::vector<figuras::FuenteMes> fuentes{DeCausante(QStringLiteral("Ingresos"), QStringLiteral("O'Brien"), 0),
                                                      DeCausante(QStringLiteral("No Existe"), QStringLiteral("O'Brien"), 2)};
        QVERIFY(pruebas::NumeroError([&] { figuras::AcumularMeses(fuentes, kCuatroColumnas, o, t); }) != 0);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }
};

REGISTRAR_PRUEBA(PruebaFigurasMeses)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasMeses.moc"
