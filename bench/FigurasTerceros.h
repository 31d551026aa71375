#pragma once
// What the party benchmarks (a client's, a supplier's) share: the rows a raw
// pass reads, their grouping into the statistics, monthly and documents
// figures as the tabs show them, and the timed comparison.

#include "Comun.h"
#include "calc/modFigurasClientes.h"
#include "calc/modImportes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"

#include <QDate>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <string>
#include <vector>

inline constexpr int kObrasTercero = 20;
inline const QDate kHoyTercero(2026, 12, 15);

inline QStringList ObrasTercero() {
    QStringList r;
    for (int o = 1; o <= kObrasTercero; ++o) r << QStringLiteral("%1 - Obra %1").arg(o);
    return r;
}

// What the layer gives for the three tabs.
struct FigurasTercero {
    figuras::Tabla estadisticas, acumulados;
    docsficha::ListaDocumentos documentos;
};

// One row of the party's: kind (0 invoices, 1 receipts or payments, 2 notes,
// 3 their collections or payments), number, works (those of 1 to 20 it
// reaches), date, amount, paid.
struct FilaTercero {
    int clase;
    long long numero;
    std::vector<int> obras;
    std::string fecha;
    double v;
    bool pagado;
};

struct ColumnaTercero {
    std::array<int, 4> cuenta{};
    std::array<double, 4> importe{};
    const FilaTercero* ultima = nullptr;
    const FilaTercero* primera = nullptr;
};

struct CrudasTercero {
    std::vector<FilaTercero> filas;
    std::vector<ColumnaTercero> columnas;              // [Todos], then the works
    std::map<std::string, std::array<double, 8>> meses;  // "yyyy-mm": count and amount per kind
    std::size_t documentos = 0;
    double saldo = 0;
};

// The rows of a raw statement (kind, number, work or Null, date, amount,
// paid), its rate bound as ?1 and the party's code 1 as ?2; finalised after.
inline void LeerFilasTercero(sqlite3* h, const std::string& sql, std::vector<FilaTercero>& r) {
    sqlite3_stmt* st = PrepararCrudo(h, sql.c_str());
    if (!st) return;  // counted as failed by PrepararCrudo
    sqlite3_bind_double(st, 1, gCambioMoneda);
    sqlite3_bind_int(st, 2, 1);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* f = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        std::vector<int> obras;
        if (sqlite3_column_type(st, 2) != SQLITE_NULL) obras.push_back(sqlite3_column_int(st, 2));
        r.push_back({sqlite3_column_int(st, 0), sqlite3_column_int64(st, 1), std::move(obras), f ? f : "", sqlite3_column_double(st, 4),
                     sqlite3_column_int(st, 5) != 0});
    }
    sqlite3_finalize(st);
}

// The rows grouped as the tabs group them.
inline CrudasTercero AgruparTercero(std::vector<FilaTercero> filas) {
    CrudasTercero c;
    c.filas = std::move(filas);
    c.columnas.resize(kObrasTercero + 1);
    const std::string limite = QDate(kHoyTercero.year(), kHoyTercero.month(), kHoyTercero.daysInMonth()).toString(Qt::ISODate).toStdString();
    std::array<double, 4> porClase{};
    for (const FilaTercero& f : c.filas) {
        // The documents tab lists every receipt; the figures count the paid ones.
        ++c.documentos;
        porClase[static_cast<std::size_t>(f.clase)] += f.v;
        if (!f.pagado) continue;
        std::vector<int> columnas{0};
        for (int o : f.obras)
            if (o >= 1 && o <= kObrasTercero) columnas.push_back(o);
        for (int col : columnas) {
            ColumnaTercero& x = c.columnas[static_cast<std::size_t>(col)];
            ++x.cuenta[static_cast<std::size_t>(f.clase)];
            x.importe[static_cast<std::size_t>(f.clase)] += f.v;
            if (f.clase == 0) {
                if (!x.ultima || f.fecha > x.ultima->fecha || (f.fecha == x.ultima->fecha && f.numero > x.ultima->numero)) x.ultima = &f;
                if (!x.primera || f.fecha < x.primera->fecha || (f.fecha == x.primera->fecha && f.numero > x.primera->numero)) x.primera = &f;
            }
        }
        if (f.fecha.substr(0, 10) <= limite) {
            auto& m = c.meses[f.fecha.substr(0, 7)];
            m[2 * static_cast<std::size_t>(f.clase)] += 1;
            m[2 * static_cast<std::size_t>(f.clase) + 1] += f.v;
        }
    }
    for (std::size_t k : {0, 1, 2, 3}) c.saldo = Redondear(c.saldo + (k % 2 ? -1 : 1) * porClase[k], gDecimalesEuros);
    return c;
}

inline QStringList TextosEstadisticas(const CrudasTercero& c) {
    QStringList r;
    auto fila = [&](auto celda) {
        QStringList f;
        for (const ColumnaTercero& x : c.columnas) f << celda(x);
        r << f.join(QLatin1Char('|'));
    };
    fila([](const ColumnaTercero& x) { return ImporteDual(db::Valor(x.importe[0] - x.importe[1] + x.importe[2] - x.importe[3])); });
    for (std::size_t k : {0, 1, 2, 3}) {
        fila([k](const ColumnaTercero& x) { return FormatearValor(db::Valor(x.cuenta[k])); });
        fila([k](const ColumnaTercero& x) { return ImporteDual(db::Valor(x.importe[k])); });
    }
    for (bool ultima : {true, false}) {
        const auto de = [ultima](const ColumnaTercero& x) { return ultima ? x.ultima : x.primera; };
        fila([de](const ColumnaTercero& x) {
            return de(x) ? QDate::fromString(QString::fromStdString(de(x)->fecha).left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"))
                         : QString();
        });
        fila([de](const ColumnaTercero& x) { return de(x) ? ImporteDual(db::Valor(de(x)->v)) : QString(); });
    }
    return r;
}

// The month rows from the first to the current month, then "Suma".
inline QStringList TextosAcumulados(const CrudasTercero& c) {
    QStringList r;
    std::array<double, 8> suma{};
    const auto texto = [](const std::array<double, 8>& v) {
        QStringList f;
        for (std::size_t i = 0; i < v.size(); ++i) f << (i % 2 ? ImporteDual(db::Valor(v[i])) : FormatearValor(db::Valor(v[i])));
        return f.join(QLatin1Char('|'));
    };
    QDate mes = c.meses.empty() ? kHoyTercero
                                : QDate::fromString(QString::fromStdString(c.meses.begin()->first) + QStringLiteral("-01"), Qt::ISODate);
    for (mes = QDate(mes.year(), mes.month(), 1); mes <= kHoyTercero; mes = mes.addMonths(1)) {
        const auto it = c.meses.find(mes.toString(QStringLiteral("yyyy-MM")).toStdString());
        const std::array<double, 8> v = it == c.meses.end() ? std::array<double, 8>{} : it->second;
        for (std::size_t i = 0; i < v.size(); ++i) suma[i] += v[i];
        r << texto(v);
    }
    r << texto(suma);
    return r;
}

// The figures without captions, "Media Mensual" left out.
inline QStringList SinRotulos(const figuras::Tabla& t) {
    QStringList r;
    for (const QStringList& f : t.filas)
        if (f.first() != QLatin1String("Media Mensual")) r << f.mid(1).join(QLatin1Char('|'));
    return r;
}

// Both ways must give the same figures before their times mean anything.
inline void CompararTercero(const char* quien, const FigurasTercero& f, const CrudasTercero& c, bool conDocumentos = true) {
    const QStringList estadisticas = SinRotulos(f.estadisticas), acumulados = SinRotulos(f.acumulados);
    std::printf("%s: estadísticas %d filas, %d distintas del SQL (facturas [Todos]: %s) %s\n", quien, static_cast<int>(estadisticas.size()),
                FilasDistintas(estadisticas, TextosEstadisticas(c)), estadisticas.value(1).section(QLatin1Char('|'), 0, 0).toUtf8().constData(),
                PrimeraDistinta(estadisticas, TextosEstadisticas(c)).c_str());
    std::printf("%s: acumulados %d filas, %d distintas del SQL (suma: %s)\n", quien, static_cast<int>(acumulados.size()),
                FilasDistintas(acumulados, TextosAcumulados(c)), acumulados.value(acumulados.size() - 1).toUtf8().constData());
    if (conDocumentos)
        std::printf("%s: documentos %d filas (SQL %d), saldo %s (SQL %s)%s\n", quien, static_cast<int>(f.documentos.filas.size()),
                    static_cast<int>(c.documentos), FormatearValor(db::Valor(f.documentos.saldo.ADoble()), 2).toUtf8().constData(),
                    FormatearValor(db::Valor(c.saldo), 2).toUtf8().constData(), f.documentos.error ? " con error" : "");
}

inline double SegundosDesde(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// The layer timed; the raw pass timed in the same iterations, outside the
// measured time, for the ratio.
template <class Capa, class Crudo>
void MedirTercero(benchmark::State& s, Capa capa, Crudo crudo) {
    const LecturaCruda lectura;
    double tCapa = 0, tCrudo = 0;
    for (auto _ : s) {
        const auto t0 = std::chrono::steady_clock::now();
        FigurasTercero f = capa();
        tCapa += SegundosDesde(t0);
        benchmark::DoNotOptimize(f);
        s.PauseTiming();
        const auto t1 = std::chrono::steady_clock::now();
        CrudasTercero c = crudo(lectura.h);
        tCrudo += SegundosDesde(t1);
        benchmark::DoNotOptimize(c);
        s.ResumeTiming();
    }
    s.counters["veces_SQL"] = tCrudo > 0 ? tCapa / tCrudo : 0;
}
