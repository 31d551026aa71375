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
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

// Real time per iteration of each benchmark, by name.
class Informe : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tiempos;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of the benchmark whose name starts with 'nombre'; 0 when none ran.
    double Tiempo(const std::string& nombre) const {
        for (const auto& [n, t] : tiempos)
            if (n.rfind(nombre, 0) == 0) return t;
        return 0.0;
    }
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

// The raw passes' statements: prepared once (the error said when it fails),
// and stepped to the end, then reset for the next binding.
inline sqlite3_stmt* PrepararCrudo(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
    return st;
}
inline void PasoCrudo(sqlite3_stmt* st) {
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_reset(st);
}

// The open company read through a bare read-only SQLite connection, with
// the text comparison registered as the layer does, for the raw passes.
struct LecturaCruda {
    sqlite3* h = nullptr;
    LecturaCruda() {
        sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
        db::RegistrarTextoEspanol(h);
    }
    ~LecturaCruda() { sqlite3_close(h); }
    LecturaCruda(const LecturaCruda&) = delete;
    LecturaCruda& operator=(const LecturaCruda&) = delete;
};

// A bare SQLite connection for the raw comparison passes, with the text
// comparison registered as the layer does; a failed statement is printed.
class ConexionCruda {
public:
    explicit ConexionCruda(const QString& fichero) {
        sqlite3_open_v2(QFile::encodeName(fichero).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        db::RegistrarTextoEspanol(h_);
    }
    ~ConexionCruda() { sqlite3_close(h_); }
    ConexionCruda(const ConexionCruda&) = delete;
    ConexionCruda& operator=(const ConexionCruda&) = delete;

    void operator()(const std::string& s) const {
        char* error = nullptr;
        if (sqlite3_exec(h_, s.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", s.c_str(), error);
            sqlite3_free(error);
        }
    }

private:
    sqlite3* h_ = nullptr;
};
