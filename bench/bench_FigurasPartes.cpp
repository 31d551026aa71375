// The three tabs (statistics by 200 works, monthly figures, documents) of an
// employee of 10,000 work reports and 2,000 payments, and of a work type of
// 20,000 reports, in a company of 100,000 reports, each against a
// hand-written set-based raw SQLite pass that computes the same figures, in
// the same run.

#include "Comun.h"
#include "calc/modFigurasPartes.h"
#include "calc/modImportes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Reports and payments take work numbers from 0 to 200, and 0 has no row in Obras: those rows
// count in the total of all works but in no work's column.
constexpr int kObras = 200;
constexpr int kEmpleados = 10;
// Employee 1 gets the multiples of 10, which are 10,000 reports, and work type 1 the multiples of
// 5, which are 20,000.
constexpr int kPartes = 100000;
// Payments of employee 1. Generar inserts twice as many and gives the even ones to this employee;
// 666 of the 2,000 are pending, so the statistics see 1,334 and the document list all 2,000.
constexpr int kPagos = 2000;
// The last generated day is 2026-01-04, inside kHoy's month, so the monthly figures end in a month
// that has only four days of data.
constexpr int kDias = 1100;
const QDate kInicio(2023, 1, 1);
const QDate kHoy(2026, 1, 31);

QStringList Obras() {
    QStringList r;
    // arg replaces both %1 marks, giving "7 - Obra 7". The order of the list sets the order of the
    // statistics columns, and the raw pass keeps its cells in the same one.
    for (int o = 1; o <= kObras; ++o) r << QStringLiteral("%1 - Obra %1").arg(o);
    return r;
}

// --- the tabs through the engines ---------------------------------------------------------

struct Pestanas {
    figuras::Tabla estadisticas, acumulados;
    docsficha::ListaDocumentos documentos;
};

// The employee 1, or the work type 1.
Pestanas Motores(bool tipo) {
    // The titular chosen here supplies the column that the documents are filtered by, so the three
    // tabs speak of the same record.
    const figuras::TitularPartes titular = tipo ? figuras::PartesDeTipoTrabajo() : figuras::PartesDeEmpleado();
    Pestanas p;
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("1");
    e.obras = Obras();
    figuras::CalcularEstadisticasPartes(titular, e, p.estadisticas);
    figuras::OpcionesAcumulados a;
    a.codigo = QStringLiteral("1");
    a.hoy = kHoy;
    figuras::CalcularAcumuladosPartes(titular, a, p.acumulados);
    docsficha::PeticionDocumentos d;
    d.campoTitular = titular.columna;
    d.codigo = QStringLiteral("1");
    // A work type has only reports to list, while the employee's classes are meant to match the
    // reports and payments that the raw pass reads.
    d.clases = tipo ? std::vector<docsficha::ClaseListada>{docsficha::PartesTrabajo(1)} : docsficha::ClasesEmpleados();
    // For a work type the description of each document is the employee's name; the raw pass
    // follows this with its join to Empleados.
    if (tipo) {
        d.campoDescrito = QStringLiteral("Empleado");
        d.tablaDescrita = QStringLiteral("Empleados");
    }
    p.documentos = docsficha::CalcularDocumentos(d);
    return p;
}

// --- the raw pass ----------------------------------------------------------------------

// A report's amount in euros as the calculated fields round it: the price to
// its currency's decimals, by the hours, to the euro's decimals.
const std::string kImporteParte =
    "round(CASE WHEN M.\"Moneda\" = 1 THEN round(M.\"Precio\", 0) * M.\"Horas\" / 166.386 ELSE round(M.\"Precio\", 2) * M.\"Horas\" END, 2)";
// Pesetas become euros at 166.386 before the only rounding; unlike a report's price, the amount
// itself is not rounded first. Generar writes payments in currency 2, so here the ELSE branch
// applies.
const std::string kImportePago = "round(CASE WHEN M.\"Moneda\" = 1 THEN M.\"Importe\" / 166.386 ELSE M.\"Importe\" END, 2)";
// Crudas sets it at the start of each call, before any query uses it. It ends inside a WHERE
// clause, so that queries can append more conditions with AND.
std::string kPartesDe;  // the reports of the record measured
// Carries the paid filter, so it serves the statistics and the months; the document list includes
// pending payments and writes its own FROM.
const std::string kPagosDe = " FROM \"Pagos a Empleados\" AS M WHERE M.\"Empleado\" = 1 AND M.\"Estado\" = 'Pagado'";

struct Crudo {
    sqlite3* h = nullptr;
    Crudo() {
        // The path is relative to the working directory, and read-only mode does not create the
        // file: the company must exist and be filled before a Crudo is built.
        sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
        db::RegistrarTextoEspanol(h);
    }
    // Closing needs every statement finalized, which Filas does before it returns.
    ~Crudo() { sqlite3_close(h); }
    template <class F>
    void Filas(const std::string& sql, F&& fila) {
        sqlite3_stmt* st = PrepararCrudo(h, sql.c_str());
        while (sqlite3_step(st) == SQLITE_ROW) fila(st);
        sqlite3_finalize(st);
    }
};

// Copies the column's text, since SQLite's pointer lasts only until the next step; NULL becomes an
// empty string, which the rest of the code reads as no date.
std::string Texto(sqlite3_stmt* st, int c) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return t ? t : "";
}

// One end of the range of reports, the latest or the earliest. An empty fecha means there is none,
// and then the amount is not shown either.
struct Extremo {
    std::string fecha;
    double importe = 0;
};
// One column of the statistics tab. Counts are doubles, like the sums, because they are added up
// and formatted the same way.
struct Celda {
    double partes = 0, importePartes = 0, pagos = 0, importePagos = 0;
    Extremo ultimo, primero;
};
struct Mes {
    double partes = 0, importePartes = 0, pagos = 0, importePagos = 0;
};
struct Figuras {
    // Cell 0 is all works and cell o is work o, so the work's code is the index.
    std::vector<Celda> celdas;  // [Todos], then the works
    std::map<int, Mes> meses;   // by y * 12 + m - 1
    int filasDocumentos = 0;
    double saldoDocumentos = 0;
};

Figuras Crudas(Crudo& c, bool tipo) {
    const std::string columna = tipo ? "Tipo de Trabajo" : "Empleado";
    kPartesDe = " FROM \"Partes de Trabajo\" AS M WHERE M.\"" + columna + "\" = 1";
    // The kinds of rows to read: false for reports, true for payments. Payments are left out for a
    // work type, and the loops below all follow this list.
    const std::vector<bool> clases = tipo ? std::vector<bool>{false} : std::vector<bool>{false, true};
    Figuras f;
    // Sized once, before any query: celda hands out pointers into the vector, which a later resize
    // could invalidate.
    f.celdas.resize(kObras + 1);
    // Finds the cell of the work in column 0, or gives nullptr for NULL and for codes outside 1 to
    // 200, such as 0.
    const auto celda = [&](sqlite3_stmt* st) -> Celda* {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) return nullptr;
        const int o = sqlite3_column_int(st, 0);
        return o >= 1 && o <= kObras ? &f.celdas[static_cast<std::size_t>(o)] : nullptr;
    };
    // Counts and sums by work, the report rows once and the payment rows once.
    for (bool pagos : clases)
        c.Filas("SELECT M.\"Obra\", COUNT(*), SUM(" + (pagos ? kImportePago : kImporteParte) + ")" + (pagos ? kPagosDe : kPartesDe) +
                    " GROUP BY 1",
                [&](sqlite3_stmt* st) {
                    const double n = sqlite3_column_double(st, 1), s = sqlite3_column_double(st, 2);
                    // Each group is added both to the total and to its work, so one query fills
                    // all the cells. A group without a cell still counts in the total.
                    for (Celda* x : {&f.celdas[0], celda(st)}) {
                        if (!x) continue;
                        (pagos ? x->pagos : x->partes) += n;
                        (pagos ? x->importePagos : x->importePartes) += s;
                    }
                });
    // The latest and the earliest report of each work and of all, ties to the highest number.
    for (bool ultimo : {true, false}) {
        // The number is in descending order in both directions, so among several reports of the
        // earliest date the highest number also wins.
        const std::string orden = std::string(ultimo ? "M.\"Fecha\" DESC" : "M.\"Fecha\" ASC") + ", M.\"Numero Parte\" DESC";
        // Reads the date from column 1 and the amount from column 2, so the two queries below must
        // keep those positions; the second one selects NULL first just to hold the place of the
        // work.
        const auto poner = [&](Celda& x, sqlite3_stmt* st) { (ultimo ? x.ultimo : x.primero) = {Texto(st, 1), sqlite3_column_double(st, 2)}; };
        // Numbers the reports of each work in the wanted order and keeps the first, so a single
        // pass gives one report per work. Rows without a date are excluded, or a NULL, which
        // SQLite sorts lowest, would be the earliest.
        c.Filas("SELECT Obra, Fecha, I FROM (SELECT M.\"Obra\" AS Obra, M.\"Fecha\" AS Fecha, " + kImporteParte +
                    " AS I, ROW_NUMBER() OVER (PARTITION BY M.\"Obra\" ORDER BY " + orden + ") AS R" + kPartesDe +
                    " AND M.\"Fecha\" IS NOT NULL) WHERE R = 1",
                [&](sqlite3_stmt* st) {
                    if (Celda* x = celda(st)) poner(*x, st);
                });
        // The end over all works has a query of its own, which also takes in reports whose work
        // has no cell.
        c.Filas("SELECT NULL, M.\"Fecha\", " + kImporteParte + kPartesDe + " AND M.\"Fecha\" IS NOT NULL ORDER BY " + orden + " LIMIT 1",
                [&](sqlite3_stmt* st) { poner(f.celdas[0], st); });
    }
    // The months of reports and paid payments.
    for (bool pagos : clases) {
        const std::string fecha = pagos ? "M.\"Vencimiento\"" : "M.\"Fecha\"";
        // The bound is the first day of the month after kHoy. Adding a month to 2026-01-31 gives
        // 2026-02-28, and the fixed 01 in the format turns that into 2026-02-01, so the whole of
        // January is included.
        c.Filas("SELECT substr(" + fecha + ", 1, 7), COUNT(*), SUM(" + (pagos ? kImportePago : kImporteParte) + ")" +
                    (pagos ? kPagosDe : kPartesDe) + " AND " + fecha + " IS NOT NULL AND " + fecha + " < '" +
                    kHoy.addMonths(1).toString(QStringLiteral("yyyy-MM-01")).toStdString() + "' GROUP BY 1",
                [&](sqlite3_stmt* st) {
                    const std::string m = Texto(st, 0);
                    // Reports and payments of the same month share one entry, which starts at zero
                    // when first touched. "2026-01" gives 2026 * 12 + 0 = 24312.
                    Mes& x = f.meses[std::stoi(m.substr(0, 4)) * 12 + std::stoi(m.substr(5, 2)) - 1];
                    (pagos ? x.pagos : x.partes) += sqlite3_column_double(st, 1);
                    (pagos ? x.importePagos : x.importePartes) += sqlite3_column_double(st, 2);
                });
    }
    // The documents: every report and every payment, newest first, with the
    // name of the work (of the employee for a work type).
    for (bool pagos : clases) {
        const std::string clave = pagos ? "M.\"Numero Pago\"" : "M.\"Numero Parte\"";
        // LEFT JOIN, because reports with work 0 have no name to find and must still be counted as
        // documents.
        const std::string nombre = tipo ? "LEFT JOIN \"Empleados\" AS O ON O.\"Codigo\" = M.\"Empleado\""
                                        : "LEFT JOIN \"Obras\" AS O ON O.\"Codigo\" = M.\"Obra\"";
        double suma = 0;
        // Reads the documents row by row, with key, date, name and amount, instead of asking for a
        // COUNT and a SUM, because the tab lists each one. The count and the sum are taken as the
        // rows go by.
        c.Filas("SELECT " + clave + ", M.\"" + (pagos ? "Vencimiento" : "Fecha") + "\", O.\"Nombre\", " +
                    (pagos ? kImportePago : kImporteParte) + " FROM \"" + (pagos ? "Pagos a Empleados" : "Partes de Trabajo") +
                    "\" AS M " + nombre + " WHERE M.\"" + (pagos ? std::string("Empleado") : columna) +
                    "\" = 1 ORDER BY " + clave + " DESC",
                [&](sqlite3_stmt* st) {
                    ++f.filasDocumentos;
                    suma += sqlite3_column_double(st, 3);
                });
        // Reports add to the balance and payments subtract from it, pending payments included.
        f.saldoDocumentos += pagos ? -suma : suma;
    }
    return f;
}

// --- what both give, as the tabs show it ------------------------------------------------

QString Fecha(const std::string& f) {
    // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a time after the date
    // does no harm.
    return f.empty() ? QString() : QDate::fromString(QString::fromStdString(f).left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"));
}

QStringList TextosEstadisticas(const Figuras& f, bool tipo) {
    QStringList r;
    // Builds one statistics row by applying celda to the 201 cells, the total first. A row is a
    // single string, so in the comparison one differing cell or several count as one row.
    const auto fila = [&](auto celda) {
        QStringList x;
        for (const Celda& c : f.celdas) x << celda(c);
        r << x.join(QLatin1Char('|'));
    };
    const auto importe = [](double v) { return ImporteDual(db::Valor(v)); };
    // The rows must come in the engine's order, as they are compared by position. The balance and
    // the two payment rows are only for the employee, which makes nine rows against six for a work
    // type.
    if (!tipo) fila([&](const Celda& c) { return importe(c.importePartes - c.importePagos); });
    fila([](const Celda& c) { return FormatearValor(db::Valor(c.partes)); });
    fila([&](const Celda& c) { return importe(c.importePartes); });
    if (!tipo) {
        fila([](const Celda& c) { return FormatearValor(db::Valor(c.pagos)); });
        fila([&](const Celda& c) { return importe(c.importePagos); });
    }
    fila([](const Celda& c) { return Fecha(c.ultimo.fecha); });
    // A work without reports shows an empty amount and not a zero.
    fila([&](const Celda& c) { return c.ultimo.fecha.empty() ? QString() : importe(c.ultimo.importe); });
    fila([](const Celda& c) { return Fecha(c.primero.fecha); });
    fila([&](const Celda& c) { return c.primero.fecha.empty() ? QString() : importe(c.primero.importe); });
    return r;
}

QString Mensual(const Mes& x, bool tipo) {
    // Same order as the columns of the engine's table; a work type has just the first two.
    QStringList r{FormatearValor(db::Valor(x.partes)), ImporteDual(db::Valor(x.importePartes))};
    if (!tipo) r << FormatearValor(db::Valor(x.pagos)) << ImporteDual(db::Valor(x.importePagos));
    return r.join(QLatin1Char('|'));
}

QStringList TextosAcumulados(const Figuras& f, bool tipo) {
    QStringList r;
    const int ultimo = kHoy.year() * 12 + kHoy.month() - 1;
    // Starts at the oldest month with figures, or at kHoy's month if there are none or they are
    // all later, so the loop below gives at least one row.
    const int primero = f.meses.empty() ? ultimo : std::min(ultimo, f.meses.begin()->first);
    Mes suma;
    // Months without figures are shown as zeros. From January 2023 (24276) to January 2026 (24312)
    // there are 37 rows, and the totals make 38.
    for (int m = primero; m <= ultimo; ++m) {
        const auto it = f.meses.find(m);
        const Mes x = it == f.meses.end() ? Mes{} : it->second;
        suma.partes += x.partes;
        suma.importePartes += x.importePartes;
        suma.pagos += x.pagos;
        suma.importePagos += x.importePagos;
        r << Mensual(x, tipo);
    }
    r << Mensual(suma, tipo);
    return r;
}

// The figures without captions; the monthly mean is left out (the raw pass has none).
QStringList SinRotulos(const figuras::Tabla& t) {
    QStringList r;
    // Drops the caption and joins the remaining cells with the bar that the raw side also uses.
    for (const QStringList& f : t.filas)
        if (f.first() != QLatin1String("Media Mensual")) r << f.mid(1).join(QLatin1Char('|'));
    return r;
}

int Distintas(const QStringList& a, const QStringList& b) {
    // Rows that only one list has count as different, on top of the positions whose texts differ:
    // 38 rows against the first 37 of the same list give 1. A row lacking in the middle shifts the
    // rest, so it can count many times.
    int d = std::abs(static_cast<int>(a.size() - b.size()));
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) d += a[i] != b[i];
    return d;
}

void BM_Empleado_Motores(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Motores(false));
}
void BM_Empleado_SQLite(benchmark::State& s) {
    // Opening and closing the connection stay outside the timed loop; preparing the statements
    // does not.
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(Crudas(c, false));
}
void BM_TipoTrabajo_Motores(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Motores(true));
}
void BM_TipoTrabajo_SQLite(benchmark::State& s) {
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(Crudas(c, true));
}
// main builds these names from "BM_", the subject and "_Motores" or "_SQLite", so all four must
// keep that pattern.
BENCHMARK(BM_Empleado_Motores)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Empleado_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TipoTrabajo_Motores)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TipoTrabajo_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- the company ----------------------------------------------------------------------

void Generar(db::BaseDatos& bd) {
    for (int o = 1; o <= kObras; ++o)
        bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                   {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
    for (int e = 1; e <= kEmpleados; ++e)
        bd.Execute("INSERT INTO \"Empleados\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                   {db::Valor(e), db::Valor(QStringLiteral("Empleado %1").arg(e))});
    // Employee 1 has every tenth report; prices and hours in halves, so no
    // amount falls on a rounding tie; one report in twenty in pesetas.
    for (int n = 1; n <= kPartes; ++n) {
        // Multiples of 20 are also multiples of 10 and 5, so all the peseta reports belong to
        // employee 1 and work type 1: 5,000, half of the employee's and a quarter of the type's.
        // Report 20 has 3 hours at 1,520 pesetas: 4,560 / 166.386 gives 27.41 euros.
        const bool pesetas = n % 20 == 0;
        // Employee 1 takes the multiples of 10 and the others are spread over 2 to 10 by n % 9 +
        // 2. The work uses n / 10, so employee 1's reports go through the works one by one: report
        // 20 is of work 2, and report 2010 gives 201 % 201 = 0, no work.
        bd.Execute("INSERT INTO \"Partes de Trabajo\" (\"Numero Parte\", \"Fecha\", \"Moneda\", \"Empleado\", \"Obra\", "
                   "\"Tipo de Trabajo\", \"Horas\", \"Precio\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {db::Valor(n), db::Valor(kInicio.addDays((n * 7919) % kDias)), db::Valor(pesetas ? 1 : 2), db::Valor(n % kEmpleados + 1 == 1 ? 1 : n % 9 + 2),
                    db::Valor((n / 10) % (kObras + 1)), db::Valor(n % 5 + 1), db::Valor(float(1 + (n % 16) * 0.5)),
                    db::Valor(float(pesetas ? 1500 + n % 700 : 10 + (n % 21) * 0.5))});
    }
    // Even numbers go to employee 1 and odd ones to employee 2. Multiples of 3 are pending, so the
    // paid filter has rows to leave out for both.
    for (int n = 1; n <= kPagos * 2; ++n)
        bd.Execute("INSERT INTO \"Pagos a Empleados\" (\"Numero Pago\", \"Vencimiento\", \"Empleado\", \"Obra\", \"Importe\", "
                   "\"Moneda\", \"Estado\") VALUES (?, ?, ?, ?, ?, 2, ?)",
                   {db::Valor(n), db::Valor(kInicio.addDays((n * 613) % kDias)), db::Valor(n % 2 == 0 ? 1 : 2), db::Valor(n % (kObras + 1)),
                    db::Valor(float(50 + (n % 40) * 0.25)), db::Valor(n % 3 == 0 ? QStringLiteral("Pendiente") : QStringLiteral("Pagado"))});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        // All the inserts go in one transaction, confirmed before the block ends, because the raw
        // pass reads through a connection of its own and sees only committed rows.
        db::TransaccionEspacio t;
        Generar(bd);
        t.Confirmar();
    }
    // Both ways must give the same figures before their times mean anything.
    for (bool tipo : {false, true}) {
        // A new connection for each subject, closed at the end of its turn, so none of these is
        // open while the benchmarks run.
        Crudo c;
        const Pestanas p = Motores(tipo);
        const Figuras f = Crudas(c, tipo);
        std::printf("%s\n", tipo ? "Tipo de trabajo 1:" : "Empleado 1:");
        std::printf("  Estadísticas: %d filas, %d distintas del SQL\n", static_cast<int>(p.estadisticas.filas.size()),
                    Distintas(SinRotulos(p.estadisticas), TextosEstadisticas(f, tipo)));
        // The number of rows printed is that of the engine's whole table, while the comparison
        // leaves out the monthly mean.
        std::printf("  Acumulados: %d filas, %d distintas del SQL\n", static_cast<int>(p.acumulados.filas.size()),
                    Distintas(SinRotulos(p.acumulados), TextosAcumulados(f, tipo)));
        std::printf("  Documentos: %d filas (SQL %d), saldo %s (SQL %s)\n", static_cast<int>(p.documentos.filas.size()), f.filasDocumentos,
                    docsficha::TextoCifra(p.documentos.saldo).toUtf8().constData(),
                    docsficha::TextoCifra(exacto::Decimal::DeDoble(f.saldoDocumentos)).toUtf8().constData());
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // The ratios come after the run, because informe has the times only once it has acted as
    // reporter.
    for (const char* que : {"Empleado", "TipoTrabajo"})
        informe.Razon(std::string("Las tres pestañas (") + que + ") / SQL crudo", std::string("BM_") + que + "_Motores",
                      std::string("BM_") + que + "_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
