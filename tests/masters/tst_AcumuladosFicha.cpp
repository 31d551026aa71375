// The monthly accumulations of the family and tax-type windows: the month
// rows on the company of EmpresaFiguras.cpp, worked out by hand from its
// lines, with "today" on 20-03-2026, and the tab on screen with its chart.

#include "EmpresaFiguras.h"

#include "core/modVariablesPublicas.h"
#include "masters/families/modFigurasFicha.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDateTime>
#include <QFile>

using figuras::OpcionesAcumulados;
using figuras::Tabla;

namespace {

// Family 1, all works, series B off: the first sale is FV1 in January
// (the header-less FV99 has no date), so AC32 of November 2025 is not listed;
// AV12 of April lies after the current month.
//  January: FV1 2,125 -> 2,13 (21); FC21 13 (42)
//  February: FV2 3,125 -> 3,13 (55) + AV11 0,125 -> 0,13 (2); AC31 0,25 (2)
//  March: FV3 1 (50) + FV4 4 (10)
const QStringList kFamilia1{
    QStringLiteral("enero 2026|2,13|21,00|13,00|42,00"),
    QStringLiteral("febrero 2026|3,26|57,00|0,25|2,00"),
    QStringLiteral("marzo 2026|5,00|60,00|0,00|0,00"),
    QStringLiteral("Suma|10,39|138,00|13,25|44,00"),
    QStringLiteral("Media Mensual|3,46|46,00|4,42|14,67"),
};

long Calcular(const VinculoFicha& v, const OpcionesAcumulados& o, Tabla& t) {
    try {
        figuras::CalcularAcumulados(v, o, t);
    } catch (const ErrorSistema& e) {
        return e.Numero();
    }
    return 0;
}

OpcionesAcumulados Opciones(const QString& codigo, const QString& obra = QStringLiteral("[Todos]"), bool otras = false) {
    OpcionesAcumulados o;
    o.codigo = codigo;
    o.obra = obra;
    o.otrasEmpresas = otras;
    o.hoy = pruebas::kHoyFiguras;
    return o;
}

}  // namespace

class PruebaFigurasAcumulados : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::PrepararFiguras(); }
    void cleanup() {
        gBaseDatos.Close();
        QFile::remove(QStringLiteral("03.MDB"));
    }

    void meses_data() {
        QTest::addColumn<bool>("tipos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QStringList>("filas");

        QTest::newRow("familia, todas las obras") << false << "1" << "[Todos]" << false << false << kFamilia1;
        // Sales by the header's work (FV1, AV11), purchases by the line's (FC21 PINO, AC31).
        QTest::newRow("obra 5")
            << false << "1" << "5 - Nave" << false << false
            << QStringList{QStringLiteral("enero 2026|2,13|21,00|10,00|30,00"),
                           QStringLiteral("febrero 2026|0,13|2,00|0,25|2,00"),
                           QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|2,26|23,00|10,25|32,00"),
                           QStringLiteral("Media Mensual|0,75|7,67|3,42|10,67")};
        // Work 7 sells first in February: FC21's ROBLE line of January is not listed.
        QTest::newRow("obra 7: las compras de antes no cuentan")
            << false << "1" << "7 - Cocina" << false << false
            << QStringList{QStringLiteral("febrero 2026|3,13|55,00|0,00|0,00"),
                           QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|3,13|55,00|0,00|0,00"),
                           QStringLiteral("Media Mensual|1,57|27,50|0,00|0,00")};
        // NV41 of December 2025 moves the first month; NC51 in February.
        QTest::newRow("serie B")
            << false << "1" << "[Todos]" << true << false
            << QStringList{QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00|1,00|30,00|0,00|0,00"),
                           QStringLiteral("enero 2026|2,13|21,00|13,00|42,00|0,00|0,00|0,00|0,00"),
                           QStringLiteral("febrero 2026|3,26|57,00|0,25|2,00|0,00|0,00|2,00|12,00"),
                           QStringLiteral("marzo 2026|5,00|60,00|0,00|0,00|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|10,39|138,00|13,25|44,00|1,00|30,00|2,00|12,00"),
                           QStringLiteral("Media Mensual|2,60|34,50|3,31|11,00|0,25|7,50|0,50|3,00")};
        // 02.MDB sells first, in October 2025, so AC32 of November counts; its
        // March sale 0,125 -> 0,13 (1) adds to the open company's.
        QTest::newRow("otras empresas")
            << false << "1" << "[Todos]" << false << true
            << QStringList{QStringLiteral("octubre 2025|1,00|10,00|0,00|0,00"),
                           QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00"),
                           QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00"),
                           kFamilia1[0], kFamilia1[1],
                           QStringLiteral("marzo 2026|5,13|61,00|0,00|0,00"),
                           QStringLiteral("Suma|11,52|149,00|16,25|47,00"),
                           QStringLiteral("Media Mensual|1,92|24,83|2,71|7,83")};
        // ROBLE: FV1 0,125 -> 0,13 (1) and FC21 2 (8); FV2 3 (54) and AC31 0,125 -> 0,13 (1).
        QTest::newRow("tipo de impuesto")
            << true << "2" << "[Todos]" << false << false
            << QStringList{QStringLiteral("enero 2026|0,13|1,00|2,00|8,00"),
                           QStringLiteral("febrero 2026|3,00|54,00|0,13|1,00"),
                           QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|3,13|55,00|2,13|9,00"),
                           QStringLiteral("Media Mensual|1,04|18,33|0,71|3,00")};
        const QStringList ceros{QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"), QStringLiteral("Suma|0,00|0,00|0,00|0,00"),
                                QStringLiteral("Media Mensual|0,00|0,00|0,00|0,00")};
        QTest::newRow("sin documentos: el mes actual a cero") << false << "4" << "[Todos]" << false << false << ceros;
        QTest::newRow("otras empresas sin documentos") << false << "4" << "[Todos]" << false << true << ceros;
    }
    void meses() {
        QFETCH(bool, tipos);
        QFETCH(QString, codigo);
        QFETCH(QString, obra);
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QStringList, filas);
        gModoB = modoB;
        Tabla t;
        QCOMPARE(Calcular(tipos ? pruebas::VinculoTipos(codigo) : pruebas::VinculoFamilias(codigo), Opciones(codigo, obra, otras), t),
                 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // A month's statement takes the days between its first and its last as
    // dates: a time on the last day falls after it.
    void ultimoDia_data() {
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<QString>("febrero");
        QTest::newRow("último día con hora") << QDateTime(QDate(2026, 2, 28), QTime(10, 30)) << "febrero 2026|3,26|57,00|0,25|2,00";
        QTest::newRow("último día") << QDateTime(QDate(2026, 2, 28), QTime(0, 0)) << "febrero 2026|4,26|64,00|0,25|2,00";
        QTest::newRow("otro día con hora") << QDateTime(QDate(2026, 2, 27), QTime(10, 30)) << "febrero 2026|4,26|64,00|0,25|2,00";
    }
    void ultimoDia() {
        QFETCH(QDateTime, fecha);
        QFETCH(QString, febrero);
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 6, {{QStringLiteral("Fecha"), fecha}}, {{QStringLiteral("PINO"), 1, 7}});
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(QStringLiteral("1")), Opciones(QStringLiteral("1")), t), 0L);
        QCOMPARE(pruebas::FilasTexto(t).value(1), febrero);
    }

    void etiquetas_data() {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("enero") << 1 << 2026 << "enero 2026";
        QTest::newRow("septiembre") << 9 << 2004 << "septiembre 2004";
        QTest::newRow("noviembre") << 11 << 2003 << "noviembre 2003";
        QTest::newRow("diciembre") << 12 << 1999 << "diciembre 1999";
    }
    void etiquetas() {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QString, etiqueta);
        QCOMPARE(figuras::EtiquetaMes(mes, anio), etiqueta);
    }

    // A code that is no whole number fails the first-month search: no rows.
    // A company file that fails the month sums leaves the first month's label.
    void errores() {
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(QString()), Opciones(QString()), t), 3075L);
        QCOMPARE(pruebas::FilasTexto(t), QStringList());
        pruebas::CrearEmpresa(3);
        db::BaseDatos::Abrir(QStringLiteral("03.MDB")).DropTable(QStringLiteral("Lineas Albaranes de Compra"));
        QCOMPARE(Calcular(pruebas::VinculoFamilias(QStringLiteral("1")), Opciones(QStringLiteral("1"), QStringLiteral("[Todos]"), true), t),
                 3078L);
        QCOMPARE(pruebas::FilasTexto(t), QStringList{QStringLiteral("octubre 2025||||")});
    }
};

REGISTRAR_PRUEBA(PruebaFigurasAcumulados)
#include "tst_AcumuladosFicha.moc"
