// The balance by work and the monthly figures of one cash box over 100,000
// treasury rows (receipts, payments, income and expenses of five boxes, 200
// works, ten years, every state, a few rows in pesetas), against a
// hand-written set-based raw SQLite pass giving the same figures, in the
// same run. Target: within 3 times the raw pass.

#include "Comun.h"
#include "calc/modFigurasCajas.h"
#include "calc/modFigurasFicha.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDate>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kObras = 200;
constexpr int kCajas = 5;
constexpr int kCaja = 3;
const QDate kInicio(2015, 1, 1);
// Offsets run from 0 to 3651, so the last generated date is 2024-12-30, the day before kHoy, and
// no row falls after the closing date of the monthly figures.
constexpr int kDias = 3652;  // ten years
const QDate kHoy(2024, 12, 31);

// One kind of treasury row, with the names needed to build its SQL. Generar and the raw pass both
// work from this description, so a kind's columns are named in one place.
struct Clase {
    const char* tabla;
    const char* clave;
    const char* fecha;
    bool estado;  // rows in any state; only "Pagado" counts
    int cuantos;
};
// The six kinds of a company without series B, 100,000 rows in all.
const Clase kClases[] = {
    {"Recibos de Clientes", "Numero Recibo", "Vencimiento", true, 30000},
    {"Ingresos", "Numero Ingreso", "Fecha", false, 15000},
    {"Pagos a Proveedores", "Numero Pago", "Vencimiento", true, 25000},
    {"Pagos a Representantes", "Numero Pago", "Vencimiento", true, 5000},
    {"Pagos a Empleados", "Numero Pago", "Vencimiento", true, 10000},
    {"Gastos", "Numero Gasto", "Fecha", false, 15000},
};
// Must equal the number of entries in kClases. Their order counts too: the first two are money
// coming in, the other four money going out, and the comparison in main finds each kind's figures
// by its position.
constexpr int kClasesN = 6;

figuras::Tabla Balance() {
    figuras::OpcionesEstadisticas o;
    o.codigo = QString::number(kCaja);
    o.obras = figuras::ColumnasObras();
    figuras::Tabla t;
    figuras::CalcularEstadisticasCaja(o, t);
    return t;
}

// The closing date is the fixed kHoy and not the current day, so the figures do not change with
// the day of the run and cover the same span as the date limit written in the raw SQL.
figuras::Tabla Meses() {
    figuras::OpcionesAcumulados o;
    o.codigo = QString::number(kCaja);
    o.hoy = kHoy;
    figuras::Tabla t;
    figuras::CalcularAcumuladosCaja(o, t);
    return t;
}

// A row's amount in euros as the calculated fields give it: pesetas
// converted and rounded to cents.
const char* kImporte = "CASE WHEN \"Moneda\" = 1 THEN ROUND(\"Importe\" / 166.386, 2) ELSE \"Importe\" END";

struct Cifra {
    long long cuenta = 0;
    double importe = 0;
};

// Per kind: [Todos] and every work.
struct BalanceCrudo {
    // The totals are added up from the per-work groups, so one query per kind fills both. Work 0,
    // which Generar also assigns, gets its own entry in the map.
    std::array<Cifra, kClasesN> todas{};
    std::array<std::map<long long, Cifra>, kClasesN> obras;
    double saldo = 0;
};

// Per kind and month (y * 12 + m - 1), and the first month.
struct MesesCrudos {
    // January 2015 is 2015 * 12 + 1 - 1 = 24180, so consecutive months differ by one even across a
    // year's end. A month without counted rows has no entry here.
    std::map<int, std::array<Cifra, kClasesN>> meses;
    int primero = 0;
};

// The raw side of the comparison. The constructor opens a connection of its own and prepares two
// statements per kind, one for the balance and one for the months; the two methods then bind the
// box, read the groups and reset, so one object can serve many iterations.
class Crudo {
public:
    // The path is relative and the connection read-only, so the company's file must already exist
    // in the working directory. The text support is registered before the loop because SQLite
    // resolves custom functions and collations while preparing a statement.
    Crudo() {
        sqlite3_open_v2("01.MDB", &h_, SQLITE_OPEN_READONLY, nullptr);
        db::RegistrarTextoEspanol(h_);
        for (int k = 0; k < kClasesN; ++k) {
            const Clase& c = kClases[k];
            const std::string pagado = c.estado ? " AND \"Estado\" = 'Pagado'" : "";
            balance_[k] = PrepararCrudo(h_, (std::string("SELECT \"Obra\", COUNT(*), SUM(") + kImporte + ") FROM \"" + c.tabla +
                                             "\" WHERE \"Caja\" = ?" + pagado + " GROUP BY \"Obra\"")
                                                .c_str());
            // Receipts in any state move the first month; payments only when paid.
            const std::string cuenta = c.estado ? "\"Estado\" = 'Pagado'" : "1";
            // For receipts this stays empty: a month with pending receipts alone still comes back,
            // with a count of 0, and can move the first month. The table name is wrapped in a
            // std::string so that the text is compared and not the pointer.
            const std::string filtro = c.estado && std::string(c.tabla) != "Recibos de Clientes" ? pagado : "";
            // Dates are compared as text. The limit ends in " 99" so that a value with a time,
            // such as "2024-12-31 18:00", still sorts before it and the whole last day is
            // included.
            meses_[k] = PrepararCrudo(h_, (std::string("SELECT substr(\"") + c.fecha + "\", 1, 7) AS m, SUM(" + cuenta +
                                           "), SUM(CASE WHEN " + cuenta + " THEN " + kImporte + " END) FROM \"" + c.tabla +
                                           "\" WHERE \"Caja\" = ? AND \"" + c.fecha + "\" IS NOT NULL AND \"" + c.fecha +
                                           "\" <= '2024-12-31 99'" + filtro + " GROUP BY m")
                                              .c_str());
        }
    }
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // prepared statements.
    ~Crudo() {
        for (sqlite3_stmt* s : balance_) sqlite3_finalize(s);
        for (sqlite3_stmt* s : meses_) sqlite3_finalize(s);
        sqlite3_close(h_);
    }
    // A copy would hold the same handles, and both destructors would release them.
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;

    BalanceCrudo Balance() {
        BalanceCrudo r;
        for (int k = 0; k < kClasesN; ++k) {
            sqlite3_stmt* s = balance_[k];
            sqlite3_bind_int(s, 1, kCaja);
            while (sqlite3_step(s) == SQLITE_ROW) {
                Cifra c{sqlite3_column_int64(s, 1), sqlite3_column_double(s, 2)};
                // GROUP BY gives one row per work, so plain assignment loses nothing; the totals
                // of the kind accumulate over the works.
                r.obras[k][sqlite3_column_int64(s, 0)] = c;
                r.todas[k].cuenta += c.cuenta;
                r.todas[k].importe += c.importe;
            }
            // Without the reset, the bind of the next call would be rejected, since the statement
            // has already been stepped.
            sqlite3_reset(s);
            // Receipts and income add to the balance, the four kinds of payment and expense
            // subtract. Each kind's total is rounded to cents before it is added, so the balance
            // is the sum of the rounded totals and not a rounding of the exact sum.
            const int signo = k < 2 ? 1 : -1;
            r.saldo += signo * std::round(r.todas[k].importe * 100) / 100;
        }
        return r;
    }

    MesesCrudos Meses() {
        MesesCrudos r;
        // Starts at the month of kHoy, 24299 for December 2024, and can only go down; with no rows
        // at all the span is that single month.
        r.primero = kHoy.year() * 12 + kHoy.month() - 1;
        for (int k = 0; k < kClasesN; ++k) {
            sqlite3_stmt* s = meses_[k];
            sqlite3_bind_int(s, 1, kCaja);
            while (sqlite3_step(s) == SQLITE_ROW) {
                const char* m = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                // atoi stops at the hyphen, so "2015-01" gives 2015, and the text from position 5
                // gives 1.
                const int mes = std::atoi(m) * 12 + std::atoi(m + 5) - 1;
                // The first month is lowered before the empty groups are skipped. The other way
                // round, a month with nothing but unpaid receipts would not count towards it.
                r.primero = std::min(r.primero, mes);
                if (sqlite3_column_int64(s, 1) == 0) continue;
                // The first kind to reach a month creates its entry with zeros for all six, so
                // kinds without rows that month read as 0.
                auto& c = r.meses[mes][static_cast<std::size_t>(k)];
                c.cuenta = sqlite3_column_int64(s, 1);
                c.importe = sqlite3_column_double(s, 2);
            }
            sqlite3_reset(s);
        }
        return r;
    }

private:
    sqlite3* h_ = nullptr;
    std::array<sqlite3_stmt*, kClasesN> balance_{};
    std::array<sqlite3_stmt*, kClasesN> meses_{};
};

void BM_Balance_Caja(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Balance());
}
void BM_Balance_SQLite(benchmark::State& s) {
    // Built outside the timed loop, so opening the connection and preparing the statements are not
    // part of the measured time.
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(c.Balance());
}
void BM_Meses_Caja(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Meses());
}
void BM_Meses_SQLite(benchmark::State& s) {
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(c.Meses());
}

BENCHMARK(BM_Balance_Caja)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Balance_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Meses_Caja)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Meses_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

// Fills the works, the boxes and the rows of the six kinds. Everything derives from the running
// row number, with no random source, so each run measures the same data.
void Generar(db::BaseDatos& bd) {
    for (int o = 1; o <= kObras; ++o)
        bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                   {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
    for (int c = 1; c <= kCajas; ++c)
        bd.Execute("INSERT INTO \"Cajas\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                   {db::Valor(c), db::Valor(QStringLiteral("Caja %1").arg(c))});
    // Picked by the row number modulo 5, so three rows in five are paid, one is pending and one is
    // in a remittance.
    const QString estados[] = {QStringLiteral("Pagado"), QStringLiteral("Pagado"), QStringLiteral("Pagado"), QStringLiteral("Pendiente"),
                               QStringLiteral("Remesa")};
    int fila = 0;
    for (const Clase& c : kClases) {
        // A kind without a state gets empty fragments for %4 and %5, leaving six placeholders; a
        // kind with one gets a seventh. The parameter added further down under the same condition
        // must stay in step with this.
        const db::SentenciaSql sql(
            "INSERT INTO %1 (%2, %3, \"Importe\", \"Moneda\", \"Obra\", \"Caja\"%4) VALUES (?, ?, ?, ?, ?, ?%5)",
            {db::Identificador::De(QString::fromUtf8(c.tabla)), db::Identificador::De(QString::fromUtf8(c.clave)),
             db::Identificador::De(QString::fromUtf8(c.fecha)), c.estado ? db::SentenciaSql(", \"Estado\"") : db::SentenciaSql(),
             c.estado ? db::SentenciaSql(", ?") : db::SentenciaSql()});
        // n restarts for each kind because it is the key within that table, while fila runs on
        // over all kinds and spreads dates, works, boxes and states.
        for (int n = 1; n <= c.cuantos; ++n) {
            ++fila;
            // One row in twenty is in pesetas. Those row numbers are even and multiples of 5, so
            // all of them land in box 3, and those with a state are paid: the conversion is always
            // part of the measured figures. Row 20 holds 1,020 pesetas, 6.13 euros.
            const bool pesetas = fila % 20 == 0;
            // 7919 shares no factor with 3652, so any 3,652 consecutive rows fall on different
            // days. The largest product, 100,000 * 7919 = 791,900,000, fits in an int. Even rows
            // go to box 3 and so do odd ones ending in 7, which gives that box 60,000 of the
            // 100,000 rows.
            db::Parametros p{db::Valor(n), db::Valor(kInicio.addDays((fila * 7919) % kDias)),
                             db::Valor(float(pesetas ? 1000 + fila % 5000 : 12.5 + (fila % 400) * 0.25)),
                             db::Valor(static_cast<std::int16_t>(pesetas ? 1 : 2)), db::Valor(fila % (kObras + 1)),
                             db::Valor(fila % 2 == 0 ? kCaja : fila % kCajas + 1)};
            if (c.estado) p.emplace_back(estados[fila % 5]);
            bd.Execute(sql, p);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    gModoB = false;
    // The rows must be in place before the raw connection is opened and either way calculates.
    LlenarEmpresa(Generar);

    // Both ways must give the same figures before their times mean anything.
    {
        Crudo c;
        const figuras::Tabla b = Balance();
        const BalanceCrudo bc = c.Balance();
        const figuras::Tabla m = Meses();
        const MesesCrudos mc = c.Meses();
        int distintas = 0;
        for (int k = 0; k < kClasesN; ++k) {
            const QStringList& cuenta = b.filas.at(static_cast<std::size_t>(1 + 2 * k));
            const QStringList& importe = b.filas.at(static_cast<std::size_t>(2 + 2 * k));
            const QString n = QString::number(bc.todas[k].cuenta);
            // Amounts are compared as text after the same two-decimal formatting, so differences
            // below what is shown do not count; the number of rows is compared as a number.
            const QString i = FormatearValor(db::Valor(bc.todas[k].importe), 2);
            if (static_cast<long long>(ADoble(cuenta.value(1))) != bc.todas[k].cuenta || importe.value(1) != i) {
                ++distintas;
                std::printf("  %s: %s %s (SQL %s %s)\n", kClases[k].tabla, cuenta.value(1).toUtf8().constData(),
                            importe.value(1).toUtf8().constData(), n.toUtf8().constData(), i.toUtf8().constData());
            }
        }
        // The monthly "Suma" row against the raw months added up.
        const QStringList& suma = m.filas.at(m.filas.size() - 2);
        // In the monthly table the kinds lie across the row, count in column 1 + 2k and amount in
        // 2 + 2k. A kind adds at most one here, even if both of its figures differ.
        int sumasDistintas = 0;
        for (int k = 0; k < kClasesN; ++k) {
            Cifra total;
            for (const auto& [mes, cifras] : mc.meses) {
                total.cuenta += cifras[static_cast<std::size_t>(k)].cuenta;
                total.importe += cifras[static_cast<std::size_t>(k)].importe;
            }
            sumasDistintas += static_cast<long long>(ADoble(suma.value(1 + 2 * k))) != total.cuenta ||
                              suma.value(2 + 2 * k) != FormatearValor(db::Valor(total.importe), 2);
        }
        // The last two rows, the sum and the one after it, are not months.
        const int mesesCapa = static_cast<int>(m.filas.size()) - 2;
        // Leaving out the - 1 used in the month index makes the count include both ends. Row 3652
        // is a receipt of box 3 dated 2015-01-01, so the first month is 24180 and the result 24300
        // - 24180 = 120.
        const int mesesCrudos = kHoy.year() * 12 + kHoy.month() - mc.primero;
        std::printf("Balance: saldo %s (SQL %s), %d clases con cifras [Todos] distintas del SQL\n", b.filas.at(0).value(1).toUtf8().constData(),
                    FormatearValor(db::Valor(bc.saldo), 2).toUtf8().constData(), distintas);
        std::printf("Acumulados: %d meses (SQL %d), %d clases con la suma distinta del SQL: %s\n", mesesCapa, mesesCrudos,
                    sumasDistintas, suma.join(QLatin1Char('|')).toUtf8().constData());
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // The names are put together from these words, so they must match the benchmark functions:
    // "Meses" leads to BM_Meses_Caja and BM_Meses_SQLite. The 3.0 is the target ratio to the raw
    // pass.
    for (const char* que : {"Balance", "Meses"})
        informe.Razon(std::string(que) + " de una caja (100.000 apuntes) / SQL crudo", std::string("BM_") + que + "_Caja",
                      std::string("BM_") + que + "_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
