// The benchmarks' reporter fed made-up runs: which time a ratio takes (the
// median of repetitions, not the last one), what a failed run or an SQL
// failure does to it, and the form of the ratio line the script reads.
// Built and run with the benchmarks; no benchmark runs here.

#include "Comun.h"

#include <QTest>
#include <clocale>
#include <sstream>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// A run of 'nombre' of 10 iterations taking 'ms' each; an aggregate when 'agregado' is given.
Run Ejecucion(const std::string& nombre, double ms, const std::string& agregado = {}) {
    Run r;
    r.family_index = r.per_family_instance_index = 0;
    r.repetition_index = 0;
    r.repetitions = 1;
    r.statistics = nullptr;
    r.run_name.function_name = nombre;
    r.run_name.iterations = "iterations:10";
    r.iterations = 10;
    r.time_unit = benchmark::kMillisecond;
    r.real_accumulated_time = r.cpu_accumulated_time = ms * 10 / 1000.0;
    if (!agregado.empty()) {
        r.run_type = Run::RT_Aggregate;
        r.aggregate_name = agregado;
    }
    return r;
}

// Repetitions of 'nombre' taking 'ms' each, as the library reports them:
// the runs in one call, then their mean, median and deviation in another.
std::vector<std::vector<Run>> Repeticiones(const std::string& nombre, const std::vector<double>& ms, bool soloAgregados) {
    std::vector<Run> runs, agregados;
    for (double t : ms) runs.push_back(Ejecucion(nombre, t));
    std::vector<double> orden = ms;
    std::sort(orden.begin(), orden.end());
    double media = 0;
    for (double t : ms) media += t / static_cast<double>(ms.size());
    agregados.push_back(Ejecucion(nombre, media, "mean"));
    agregados.push_back(Ejecucion(nombre, orden[orden.size() / 2], "median"));
    agregados.push_back(Ejecucion(nombre, 1, "stddev"));
    if (soloAgregados) return {agregados};
    return {runs, agregados};
}

// A reporter that writes its table where no one reads it.
struct InformeCallado : Informe {
    std::ostringstream salida;
    InformeCallado() {
        SetOutputStream(&salida);
        SetErrorStream(&salida);
    }
    // Each run reported in a call of its own, as separate benchmarks are.
    void Informar(std::initializer_list<Run> runs) {
        for (const Run& r : runs) ReportRuns({r});
    }
};

}  // namespace

class PruebaInforme : public QObject {
    Q_OBJECT

private slots:
    void init() { gFallosSQL = 0; }

    void tiempo_data() {
        QTest::addColumn<QVector<double>>("ms");
        QTest::addColumn<bool>("soloAgregados");
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("fallosSQL");
        QTest::addColumn<double>("esperado");
        QTest::newRow("una ejecución") << QVector<double>{120} << false << false << 0 << 120.0;
        QTest::newRow("repeticiones: la mediana, no la última") << QVector<double>{100, 200, 900} << false << false << 0 << 200.0;
        QTest::newRow("repeticiones: la mediana, no la media") << QVector<double>{900, 100, 110, 120, 950} << false << false << 0 << 120.0;
        QTest::newRow("solo los agregados") << QVector<double>{300, 100, 200} << true << false << 0 << 200.0;
        QTest::newRow("ejecución con error") << QVector<double>{120} << false << true << 0 << 0.0;
        QTest::newRow("fallo SQL mientras corría") << QVector<double>{100, 200, 900} << false << false << 1 << 0.0;
    }
    void tiempo() {
        QFETCH(QVector<double>, ms);
        QFETCH(bool, soloAgregados);
        QFETCH(bool, error);
        QFETCH(int, fallosSQL);
        QFETCH(double, esperado);
        InformeCallado informe;
        // Another benchmark before, clean, so a failure is seen to mark only the runs it happened in.
        informe.ReportRuns({Ejecucion("BM_Crudo", 50)});
        gFallosSQL += fallosSQL;
        std::vector<std::vector<Run>> llamadas =
            ms.size() == 1 ? std::vector<std::vector<Run>>{{Ejecucion("BM_Programa", ms[0])}}
                           : Repeticiones("BM_Programa", std::vector<double>(ms.begin(), ms.end()), soloAgregados);
        if (error) {
            llamadas[0][0].error_occurred = true;
            llamadas[0][0].error_message = "roto";
        }
        for (const std::vector<Run>& runs : llamadas) informe.ReportRuns(runs);
        QCOMPARE(informe.Tiempo("BM_Programa"), esperado);
        QCOMPARE(informe.Tiempo("BM_Crudo"), 50.0);
        QCOMPARE(informe.fallidos.count(informe.Elegido("BM_Programa")) > 0, esperado == 0);
        QCOMPARE(informe.Salida() != 0, esperado == 0);
    }

    void texto_data() {
        QTest::addColumn<double>("programa");
        QTest::addColumn<double>("crudo");
        QTest::addColumn<double>("objetivo");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QByteArray>("local");  // LC_NUMERIC while it is written; empty: as it is
        QTest::newRow("con objetivo") << 6.0 << 2.5 << 3.0 << QStringLiteral("razón: Prueba / crudo: 2.40 (objetivo: <= 3,0)")
                                      << QByteArray();
        QTest::newRow("objetivo con decimales") << 1.0 << 4.0 << 2.5 << QStringLiteral("razón: Prueba / crudo: 0.25 (objetivo: <= 2,5)")
                                                << QByteArray();
        QTest::newRow("sin objetivo") << 3.0 << 2.0 << 0.0 << QStringLiteral("razón: Prueba / crudo: 1.50 (sin objetivo)") << QByteArray();
        QTest::newRow("programa sin medir") << 0.0 << 2.0 << 3.0 << QStringLiteral("razón: Prueba / crudo: fallo (objetivo: <= 3,0)")
                                            << QByteArray();
        QTest::newRow("crudo sin medir") << 2.0 << 0.0 << 5.0 << QStringLiteral("razón: Prueba / crudo: fallo (objetivo: <= 5,0)")
                                         << QByteArray();
        QTest::newRow("con la coma decimal del español") << 6.0 << 2.5 << 2.5
                                                         << QStringLiteral("razón: Prueba / crudo: 2.40 (objetivo: <= 2,5)")
                                                         << QByteArray("es_ES.UTF-8");
    }
    void texto() {
        QFETCH(double, programa);
        QFETCH(double, crudo);
        QFETCH(double, objetivo);
        QFETCH(QString, linea);
        QFETCH(QByteArray, local);
        const QByteArray antes = std::setlocale(LC_NUMERIC, nullptr);
        if (!local.isEmpty() && !std::setlocale(LC_NUMERIC, local.constData())) QSKIP("locale not installed");
        const QString texto = QString::fromStdString(TextoRazon("Prueba / crudo", programa, crudo, objetivo));
        std::setlocale(LC_NUMERIC, antes.constData());
        QCOMPARE(texto, linea);
    }

    // A failed statement is counted whether a raw helper ran it or the bench
    // called SQLite itself (the library's error log); a good one is not.
    void falloSQL_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("ayudante");
        QTest::addColumn<bool>("falla");
        QTest::newRow("buena, por el ayudante") << QStringLiteral("SELECT x FROM t") << true << false;
        QTest::newRow("buena, directa") << QStringLiteral("SELECT x FROM t") << false << false;
        QTest::newRow("columna que no hay, por el ayudante") << QStringLiteral("SELECT H.Comision FROM t AS H") << true << true;
        QTest::newRow("columna que no hay, directa") << QStringLiteral("SELECT H.Comision FROM t AS H") << false << true;
        QTest::newRow("falla al dar el paso, por el ayudante") << QStringLiteral("INSERT INTO t VALUES (1)") << true << true;
        QTest::newRow("falla al dar el paso, directa") << QStringLiteral("INSERT INTO t VALUES (1)") << false << true;
    }
    void falloSQL() {
        QFETCH(QString, sql);
        QFETCH(bool, ayudante);
        QFETCH(bool, falla);
        sqlite3* h = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &h), SQLITE_OK);
        QCOMPARE(sqlite3_exec(h, "CREATE TABLE t (x PRIMARY KEY); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(gFallosSQL, 0);
        const QByteArray texto = sql.toUtf8();
        if (ayudante) {
            sqlite3_stmt* st = PrepararCrudo(h, texto.constData());
            if (st) PasoCrudo(st);
            sqlite3_finalize(st);
        } else {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, texto.constData(), -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW) {
                }
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        QCOMPARE(gFallosSQL > 0, falla);
    }

    // A failure in the preparation, before the reporter saw any run, fails every ratio and the program.
    void falloAntesDeCorrer() {
        gFallosSQL = 1;
        InformeCallado informe;
        informe.Informar({Ejecucion("BM_Programa", 100), Ejecucion("BM_Crudo", 50)});
        QCOMPARE(informe.Tiempo("BM_Programa"), 100.0);
        QCOMPARE(informe.Salida(), 1);
    }

    // The CPU time beside the real one, each the median of its own (the
    // library reports them so), never the real one again.
    void tiempoCPU() {
        InformeCallado informe;
        std::vector<Run> runs;
        for (const auto& [real, cpu] : std::vector<std::pair<double, double>>{{100, 10}, {200, 30}, {300, 50}}) {
            Run r = Ejecucion("BM_Programa", real);
            r.cpu_accumulated_time = cpu * 10 / 1000.0;
            runs.push_back(r);
        }
        informe.ReportRuns(runs);
        Run mediana = Ejecucion("BM_Programa", 200, "median");
        mediana.cpu_accumulated_time = 30 * 10 / 1000.0;
        informe.ReportRuns({Ejecucion("BM_Programa", 150, "mean"), mediana});
        QCOMPARE(informe.Tiempo("BM_Programa"), 200.0);
        QCOMPARE(informe.TiempoCPU("BM_Programa"), 30.0);
        QCOMPARE(informe.Salida(), 0);
    }

    // A size's name with its closing slash is not the start of a larger size's: 1000 is not 10000.
    void tamanos() {
        InformeCallado informe;
        informe.Informar({Ejecucion("BM_Programa/10000", 300), Ejecucion("BM_Programa/1000", 30)});
        QCOMPARE(informe.Tiempo("BM_Programa/1000/"), 30.0);
        QCOMPARE(informe.Tiempo("BM_Programa/10000/"), 300.0);
        QCOMPARE(informe.Tiempo("BM_Otro"), 0.0);
        QCOMPARE(informe.Salida(), 0);
    }
};

QTEST_GUILESS_MAIN(PruebaInforme)
#include "prueba_Informe.moc"
