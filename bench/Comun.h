#pragma once
// What the benchmarks share: the reporter that keeps each run's time for the
// closing ratio lines, and the empty company they fill.

#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"

#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

// SQLite errors of the run: a raw pass whose statement failed would time
// nothing, so every failure is counted and printed, and the runs reported
// after one are reported failed. The library's own error log catches the
// statements a bench prepares or steps by itself; the raw helpers below add
// the statement's text.
inline int gFallosSQL = 0;

inline void AnotarFalloSQL(const std::string& mensaje) {
    // A statement failing in a timed loop fails at every iteration: the first few tell why.
    constexpr int kImpresos = 20;
    if (++gFallosSQL <= kImpresos) std::fprintf(stderr, "Fallo SQL: %s\n", mensaje.c_str());
    if (gFallosSQL == kImpresos) std::fprintf(stderr, "Fallo SQL: los siguientes solo se cuentan\n");
}

inline void AnotarFalloSQL(sqlite3* h, const char* sql) {
    AnotarFalloSQL(std::string(h ? sqlite3_errmsg(h) : "sin conexión") + (sql ? std::string(" en «") + sql + "»" : std::string()));
}

namespace bench_detalle {
inline void RegistroSQLite(void*, int codigo, const char* mensaje) {
    // Notices, warnings, a statement re-prepared after a schema change and a
    // read the program stopped itself (work it dropped) are not failures.
    const int primario = codigo & 0xff;
    if (primario == SQLITE_NOTICE || primario == SQLITE_WARNING || primario == SQLITE_SCHEMA || primario == SQLITE_INTERRUPT) return;
    AnotarFalloSQL(std::string(sqlite3_errstr(codigo)) + ": " + (mensaje ? mensaje : ""));
}
// Installed before main, ahead of the first connection, as SQLite requires
// (the reporter names it, so no program leaves it out).
inline const bool kRegistroInstalado = sqlite3_config(SQLITE_CONFIG_LOG, RegistroSQLite, nullptr) == SQLITE_OK;
}  // namespace bench_detalle

// One quick pass, as CI runs the benches (BREVANTILO_BANCO_PASO set and not
// "0"): each benchmark at its smallest size alone, to prove it runs and that
// both sides agree, not to time it.
inline bool PasoRapido() {
    const char* v = std::getenv("BREVANTILO_BANCO_PASO");
    return v && *v && std::string(v) != "0";
}
// The sizes a benchmark runs at: all of 'todos', or the smallest in a quick pass.
inline std::vector<int> TamanosDelBanco(std::vector<int> todos) {
    if (PasoRapido() && !todos.empty()) return {*std::min_element(todos.begin(), todos.end())};
    return todos;
}

// The ratio line of 'que': the program's time over the raw pass's, or
// "fallo" when either is 0 (not measured, or failed); 'objetivo' 0 for none.
// The figures are written whatever the locale (a Spanish one would give
// the ratio a decimal comma): the ratio with a point, the target with a comma.
inline std::string TextoRazon(const std::string& que, double programa, double crudo, double objetivo) {
    const auto fijo = [](double x, int decimales) {
        char b[64];
        return std::string(b, std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, decimales).ptr);
    };
    const std::string valor = programa > 0 && crudo > 0 ? fijo(programa / crudo, 2) : std::string("fallo");
    std::string meta = "sin objetivo";
    if (objetivo > 0) {
        meta = "objetivo: <= " + fijo(objetivo, 1);
        std::replace(meta.begin(), meta.end(), '.', ',');
    }
    return "razón: " + que + ": " + valor + " (" + meta + ")";
}

// Keeps the real time per iteration of each benchmark, by run name, and its
// CPU time beside it: the median of its repetitions when they were asked
// for, the run's own otherwise. A failed run (an error of its own, or SQL failures while it
// ran) keeps no time and is printed as failed. The closing ratio lines are
// printed here, in one form the ratio script reads:
//   razón: <what>: <ratio> (objetivo: <= <target>)
//   razón: <what>: fallo (objetivo: <= <target>)
// with "(sin objetivo)" for a ratio that has none.
class Informe : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tiempos;
    std::map<std::string, double> tiemposCPU;
    std::set<std::string> fallidos;

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> copia = runs;
        // The repetitions come in one call and their aggregates in the next, so a failure marks the name.
        const bool fallo = gFallosSQL > fallosVistos_;
        fallosVistos_ = gFallosSQL;
        for (Run& r : copia) {
            const std::string nombre = r.run_name.str();
            if (fallo || fallidos.count(nombre)) {
                if (!r.error_occurred) {
                    r.error_occurred = true;
                    r.error_message = "falló una sentencia SQL mientras corría";
                }
            }
            if (r.error_occurred) {
                fallidos.insert(nombre);
                tiempos.erase(nombre);
                tiemposCPU.erase(nombre);
                continue;
            }
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name != "median") continue;
                tiempos[nombre] = r.GetAdjustedRealTime();
                tiemposCPU[nombre] = r.GetAdjustedCPUTime();
                medianas_.insert(nombre);
            } else if (!medianas_.count(nombre)) {
                tiempos[nombre] = r.GetAdjustedRealTime();
                tiemposCPU[nombre] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(copia);
    }

    // The run called 'nombre', or else the first by name whose name starts
    // with it; empty when none ran, well or not.
    std::string Elegido(const std::string& nombre) const {
        if (tiempos.count(nombre) || fallidos.count(nombre)) return nombre;
        std::string r;
        const auto mirar = [&](const std::string& n) {
            if (n.rfind(nombre, 0) == 0 && (r.empty() || n < r)) r = n;
        };
        for (const auto& x : tiempos) mirar(x.first);
        for (const std::string& n : fallidos) mirar(n);
        return r;
    }
    // Its time; 0 when none ran or it failed.
    double Tiempo(const std::string& nombre) const {
        const auto it = tiempos.find(Elegido(nombre));
        return it == tiempos.end() ? 0.0 : it->second;
    }
    // Its CPU time (of the thread that ran it), likewise.
    double TiempoCPU(const std::string& nombre) const {
        const auto it = tiemposCPU.find(Elegido(nombre));
        return it == tiemposCPU.end() ? 0.0 : it->second;
    }

    // One ratio line from two times (TextoRazon); a ratio after an SQL
    // failure in the preparation, before any run, is printed as failed.
    void ImprimirRazon(const std::string& que, double programa, double crudo, double objetivo) {
        if (fallosAntes_ > 0) programa = crudo = 0;
        razonesFallidas_ += !(programa > 0 && crudo > 0);
        std::printf("%s\n", TextoRazon(que, programa, crudo, objetivo).c_str());
        std::fflush(stdout);
    }

    // The ratio of the benchmarks whose names start with 'programa' and
    // 'crudo'; nothing when neither ran (left out by a filter).
    void Razon(const std::string& que, const std::string& programa, const std::string& crudo, double objetivo) {
        if (Elegido(programa).empty() && Elegido(crudo).empty()) return;
        ImprimirRazon(que, Tiempo(programa), Tiempo(crudo), objetivo);
    }
    // The same ratio of their CPU times, for information: where a run mostly
    // waits for the disk, the real times hide what each side computes.
    void RazonCPU(const std::string& que, const std::string& programa, const std::string& crudo) {
        if (Elegido(programa).empty() && Elegido(crudo).empty()) return;
        ImprimirRazon(que, TiempoCPU(programa), TiempoCPU(crudo), 0);
    }

    // The program's exit status: non-zero after a failed run, a failed ratio or any SQL failure.
    int Salida() const {
        const bool mal = !fallidos.empty() || razonesFallidas_ > 0 || gFallosSQL > 0;
        if (mal) std::fprintf(stderr, "El banco falló: %zu ejecuciones fallidas, %d razones sin medir, %d fallos SQL\n", fallidos.size(),
                              razonesFallidas_, gFallosSQL);
        return mal ? 1 : 0;
    }

private:
    // Named here so that every program holding a reporter installs the error log before main.
    bool registro_ = bench_detalle::kRegistroInstalado;
    int fallosAntes_ = gFallosSQL;  // during the preparation, before any run: every ratio is suspect
    int fallosVistos_ = gFallosSQL;
    int razonesFallidas_ = 0;
    std::set<std::string> medianas_;
};

// How many rows two renderings of the same figures differ in (a missing row counts).
inline int FilasDistintas(const QStringList& a, const QStringList& b) {
    int d = std::abs(static_cast<int>(a.size() - b.size()));
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) d += a[i] != b[i];
    return d;
}

// The first row in which they differ, both sides, for the report; empty when none.
inline std::string PrimeraDistinta(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) return (QStringLiteral("fila %1: «%2» / SQL «%3»").arg(i).arg(a.value(i), b.value(i))).toStdString();
    return {};
}

// A temporary working folder for the object's life, holding 01.MDB from the
// catalogue as the open company: euros with 2 decimals, pesetas with 0,
// quantities and discounts with 2.
class EmpresaVacia {
public:
    EmpresaVacia() {
        QDir::setCurrent(carpeta_.path());
        catalogo::CrearModelo(QStringLiteral("01.MDB"));
        gRutaEmpresa = QStringLiteral("01.MDB");
        gMonedaPrincipal = 2;
        gDecimalesPesetas = 0;
        gDecimalesEuros = gDecimalesCantidades = gDecimalesDescuento = 2;
        gCambioMoneda = 166.386;
    }

private:
    QTemporaryDir carpeta_;
};

// The open company filled by generar in one transaction.
inline void LlenarEmpresa(const std::function<void(db::BaseDatos&)>& generar) {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    generar(bd);
    t.Confirmar();
}

// The raw passes' statements: prepared once and stepped to the end, then
// reset for the next binding; a failure is counted and printed.
inline sqlite3_stmt* PrepararCrudo(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) AnotarFalloSQL(h, sql);
    return st;
}
inline void PasoCrudo(sqlite3_stmt* st) {
    if (!st) {
        AnotarFalloSQL("paso de una sentencia sin preparar");
        return;
    }
    int r = SQLITE_ROW;
    while ((r = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (r != SQLITE_DONE) AnotarFalloSQL(sqlite3_db_handle(st), sqlite3_sql(st));
    sqlite3_reset(st);
}
// A statement without rows (BEGIN, COMMIT, a whole script) run on a raw connection.
inline void EjecutarCrudo(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) AnotarFalloSQL(std::string(error ? error : "?") + " en «" + sql + "»");
    sqlite3_free(error);
}
// A raw connection to 'fichero' with the layer's text comparison; a failure to open is counted.
inline sqlite3* AbrirCrudo(const char* fichero, int modo) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(fichero, &h, modo, nullptr) != SQLITE_OK) AnotarFalloSQL(h, nullptr);
    db::RegistrarTextoEspanol(h);
    return h;
}

// The open company read through a bare read-only SQLite connection, with
// the text comparison registered as the layer does, for the raw passes.
struct LecturaCruda {
    sqlite3* h = nullptr;
    explicit LecturaCruda(const char* fichero = "01.MDB") : h(AbrirCrudo(fichero, SQLITE_OPEN_READONLY)) {}
    ~LecturaCruda() { sqlite3_close(h); }
    LecturaCruda(const LecturaCruda&) = delete;
    LecturaCruda& operator=(const LecturaCruda&) = delete;
};

// What a run wrote, a text per row of each statement in turn (each cell cut
// to ten characters; a stored Single as the Single it is), for both sides of
// a bench to be compared.
inline QStringList FilasEscritas(std::initializer_list<const char*> consultas) {
    const LecturaCruda l;
    QStringList r;
    for (const char* sql : consultas) {
        sqlite3_stmt* st = PrepararCrudo(l.h, sql);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList f;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                f << (sqlite3_column_type(st, i) == SQLITE_FLOAT
                          ? QString::number(static_cast<double>(static_cast<float>(sqlite3_column_double(st, i))), 'g', 9)
                          : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))).left(10));
            r << f.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
    }
    return r;
}

// A bare SQLite connection for the raw comparison passes, with the text
// comparison registered as the layer does; a failed statement is counted.
class ConexionCruda {
public:
    explicit ConexionCruda(const QString& fichero) : h_(AbrirCrudo(QFile::encodeName(fichero).constData(), SQLITE_OPEN_READWRITE)) {}
    ~ConexionCruda() { sqlite3_close(h_); }
    ConexionCruda(const ConexionCruda&) = delete;
    ConexionCruda& operator=(const ConexionCruda&) = delete;

    void operator()(const std::string& s) const { EjecutarCrudo(h_, s.c_str()); }

private:
    sqlite3* h_ = nullptr;
};
