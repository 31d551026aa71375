// Every statistics function asked the same odd questions: a code that is no
// number, a ticked range with a bound that is empty or no date. Each stops
// with the same error and shows no figure.

#include "calc/modFigurasCajas.h"
#include "calc/modFigurasClientes.h"
#include "calc/modFigurasObras.h"
#include "calc/modFigurasPartes.h"
#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFiguras.h"

#include <functional>

namespace PRUEBA_UNICA {

namespace {

using Estadisticas = std::function<void(const figuras::OpcionesEstadisticas&, figuras::Tabla&)>;
using Acumulados = std::function<void(const figuras::OpcionesAcumulados&, figuras::Tabla&)>;

// One statistics function under test, with its monthly counterpart and what an error must leave
// behind. The test rows carry just an index into the table of these, so a Funcion is looked up
// again when its row runs.
struct Funcion {
    const char* nombre;
    Estadisticas calcular;
    Acumulados acumulados;  // the monthly tab of the same record
    int filas;              // the rows' titles kept after an error
    // The entries that leave this out take 3075; the last three of the table give 0, so an empty
    // code with a ticked range must end there without error and without rows.
    long sinCodigo = 3075;  // with no code: the work reports and cash boxes compute nothing
};

// Built on the first call and kept for the whole run, so the reference stays good and an index
// means the same function in the data method and in the test. Adding an entry here gives it the
// whole set of cases.
const std::vector<Funcion>& Funciones() {
    using namespace figuras;
    static const std::vector<Funcion> f = {
        {"clientes", [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasCifras(CifrasClientes(), TitularCliente(), o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosCifras(CifrasClientes(), TitularCliente(), o, t); }, 9},
        {"proveedores",
         [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasCifras(CifrasProveedores(), TitularProveedor(), o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosCifras(CifrasProveedores(), TitularProveedor(), o, t); }, 9},
        {"representantes",
         [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasCifras(CifrasRepresentantes(), TitularRepresentante(), o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosCifras(CifrasRepresentantes(), TitularRepresentante(), o, t); }, 9},
        {"zonas", [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasCifras(CifrasClientes(), TitularZona(), o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosCifras(CifrasClientes(), TitularZona(), o, t); }, 9},
        {"obras", [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasObra(o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosObra(o, t); }, 24},
        {"empleados", [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasPartes(PartesDeEmpleado(), o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosPartes(PartesDeEmpleado(), o, t); }, 0, 0},
        {"tipos de trabajos", [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasPartes(PartesDeTipoTrabajo(), o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosPartes(PartesDeTipoTrabajo(), o, t); }, 0, 0},
        {"cajas", [](const OpcionesEstadisticas& o, Tabla& t) { CalcularEstadisticasCaja(o, t); },
         [](const OpcionesAcumulados& o, Tabla& t) { CalcularAcumuladosCaja(o, t); }, 0, 0},
    };
    return f;
}

}  // namespace

// Crosses the functions of the table with one list of odd questions. Q_OBJECT inside a .cpp needs
// the .moc include at the end of the file.
class PruebaLimitesFiguras : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first row, so the rows share one company; the test itself stores
    // nothing in it.
    void initTestCase() { pruebas::EmpresaEnEuros(); }

    void limites_data() {
        QTest::addColumn<int>("funcion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<long>("error");
        struct Caso {
            const char* nombre;
            const char* codigo;
            const char* desde;
            const char* hasta;
            long error;
        };
        // An error of -1 is no error number but a mark: the row takes the function's own sinCodigo
        // in its place, since an empty code is the one question the functions answer differently.
        const Caso casos[] = {
            {"sin código, con fechas", "", "01-01-2024", "31-12-2024", -1},
            {"código con letras", "3a", "", "", 3075},
            {"código que no es número", "x", "", "", 3075},
            {"código que rompe la consulta", "1 OR 1=1", "", "", 3075},
            {"desde vacío", "1", "", "31-12-2024", 13},
            {"hasta vacío", "1", "01-01-2024", "", 13},
            {"desde que no es fecha", "1", "32-13-2024", "31-12-2024", 13},
            {"hasta que no es fecha", "1", "01-01-2024", "32-13-2024", 13},
            {"día que el mes no tiene", "1", "31-02-2026", "01-03-2026", 13},
        };
        // Eight functions by nine cases make 72 rows. The values are fed in the order of the
        // columns above, and the name joins function and case so that a failure tells both.
        for (int i = 0; i < static_cast<int>(Funciones().size()); ++i)
            for (const Caso& c : casos)
                QTest::addRow("%s: %s", Funciones()[i].nombre, c.nombre)
                    << i << QString::fromUtf8(c.codigo) << QString::fromUtf8(c.desde) << QString::fromUtf8(c.hasta)
                    << (c.error < 0 ? Funciones()[static_cast<std::size_t>(i)].sinCodigo : c.error);
    }
    void limites() {
        QFETCH(int, funcion);
        QFETCH(QString, codigo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(long, error);
        figuras::OpcionesEstadisticas o;
        o.codigo = codigo;
        o.obras = QStringList{QStringLiteral("1 - Nave")};
        // One bound is enough to tick the range: "desde vacío" still asks for dates, with its
        // lower bound empty, and must end in 13. With both empty the range is off and the code
        // alone decides.
        o.conFechas = !desde.isEmpty() || !hasta.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        const Funcion& f = Funciones()[static_cast<std::size_t>(funcion)];
        figuras::Tabla t;
        // A row left from an earlier question. Without it, a function that stops before clearing
        // the table would pass unnoticed.
        t.filas.push_back({QStringLiteral("antes"), QStringLiteral("1")});
        QCOMPARE(pruebas::NumeroError([&] { f.calcular(o, t); }), error);
        // Nothing shown from before, and no figure: the rows' titles at most.
        QCOMPARE(static_cast<int>(t.filas.size()), error == 0 ? 0 : f.filas);
        // Titles may stay in the first column, but not the old row "antes", and the columns after
        // the first must be empty. For a function with no titles the table is empty and the loop
        // checks nothing.
        for (const QStringList& fila : t.filas) {
            QVERIFY2(fila.value(0) != QLatin1String("antes"), qPrintable(fila.join(QLatin1Char('|'))));
            for (const QString& c : fila.mid(1)) QVERIFY2(c.isEmpty(), qPrintable(fila.join(QLatin1Char('|'))));
        }
        // The monthly tab of the same code answers alike, and shows no month.
        if (o.conFechas && !codigo.isEmpty()) return;
        // Four of the nine cases get this far, the empty code and the three malformed ones. The
        // others fail on a bound, and no date is asked of the monthly tab here.
        figuras::OpcionesAcumulados a;
        a.codigo = codigo;
        // The table may still hold titles from the call before; with this row added, the monthly
        // function has to clear both kinds, as its table must end empty.
        t.filas.push_back({QStringLiteral("antes"), QStringLiteral("1")});
        QCOMPARE(pruebas::NumeroError([&] { f.acumulados(a, t); }), error);
        QVERIFY(t.filas.empty());
    }
};

REGISTRAR_PRUEBA(PruebaLimitesFiguras)

}  // namespace PRUEBA_UNICA

#include "tst_LimitesFiguras.moc"
