// The three tabs of a work (statistics, monthly figures, documents) with
// 5,000 documents, 10,000 treasury rows and 5,000 work reports, in a company
// of 50,000 documents, 100,000 treasury rows and 50,000 reports, against a
// hand-written set-based raw SQLite pass that computes the same figures, in
// the same run.

#include "Comun.h"
#include "calc/modFigurasObras.h"
#include "calc/modImportes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"

#include <QCoreApplication>
#include <QDate>
#include <array>

namespace {

constexpr int kDocumentos = 50000;  // every fifth a purchase invoice
// The row number picks the table by n % 4, so each of the four treasury tables gets 25,000 rows,
// 2,500 of them of work 1.
constexpr int kTesoreria = 100000;
constexpr int kPartes = 50000;
// Generated dates run from 2023-01-01 to 2025-09-26 (day 999), so the last three months up to kHoy
// have no rows and both sides must still show them as months of zeros.
constexpr int kDias = 1000;
const QDate kInicio(2023, 1, 1);
// A fixed date instead of the system's, so the number of monthly rows does not depend on the day
// the benchmark runs.
const QDate kHoy(2025, 12, 31);

// Work 1 carries every tenth row of each table.
int ObraDe(int n) { return n % 10 == 0 ? 1 : n % 10 + 1; }

// What the engines give for one work: the first two tabs as tables of text rows, the third as a
// list with its own balance.
struct Pestanas {
    figuras::Tabla estadisticas, acumulados;
    docsficha::ListaDocumentos documentos;
};

// Runs the three engines one after the other for work 1. The comparison in main and the timed loop
// both call it, so what is timed is what was compared.
Pestanas Motores() {
    Pestanas p;
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("1");
    figuras::CalcularEstadisticasObra(e, p.estadisticas);
    figuras::OpcionesAcumulados a;
    a.codigo = QStringLiteral("1");
    a.hoy = kHoy;
    figuras::CalcularAcumuladosObra(a, p.acumulados);
    docsficha::PeticionDocumentos d;
    d.campoTitular = QStringLiteral("Obra");
    d.codigo = QStringLiteral("1");
    d.clases = docsficha::ClasesObras(false);
    p.documentos = docsficha::CalcularDocumentos(d);
    return p;
}

// --- the raw pass ----------------------------------------------------------------------

struct Crudo : LecturaCruda {
    template <class F>
    void Filas(const std::string& sql, F&& fila) {
        // The statement lives only for this call. Text that SQLite hands to fila is valid until
        // the next step, so the callbacks must copy it (into a std::string or a number) before
        // they return.
        sqlite3_stmt* st = PrepararCrudo(h, sql.c_str());
        while (sqlite3_step(st) == SQLITE_ROW) fila(st);
        sqlite3_finalize(st);
    }
};

// Every document's total: its lines' net with IVA, rounded as the totals round it.
const std::string kTotales =
    "(SELECT L.\"Numero\" AS N, round(SUM(L.\"Cantidad\" * L.\"Precio\"), 2) + round(SUM(L.\"Cantidad\" * L.\"Precio\" * L.\"IVA\" / 100.0), 2) AS T "
    "FROM %L AS L GROUP BY 1)";

std::string Con(std::string s, const std::string& marca, const std::string& valor) {
    // The search resumes after the inserted text, so a value that contained the marker itself
    // would not be replaced again.
    for (std::size_t i = s.find(marca); i != std::string::npos; i = s.find(marca, i + valor.size())) s.replace(i, marca.size(), valor);
    return s;
}

constexpr int kColumnas = 9;
struct Figuras {
    // Filled by position, since the comparison with the engine's table goes row by row. Positions
    // that no query writes, such as 4, 5 and 18 to 21, stay 0 and are shown as zeros; rows 2 and 3
    // come from the two fields below.
    std::array<double, 31> filas{};  // the statistics rows' values
    std::string ultimaFecha;
    double ultimoImporte = 0;
    // Keyed by year * 12 + month - 1. The map is ordered, so its first key is the oldest month
    // with figures, which TextosAcumulados relies on. A month seen for the first time starts with
    // all its columns at 0.
    std::map<int, std::array<double, kColumnas>> meses;
    int filasDocumentos = 0;
    double saldoDocumentos = 0;
};

// Turns a text that begins with yyyy-MM into a running month number: "2023-01" gives 2023 * 12 + 0
// = 24276 and "2025-12" gives 24311, so consecutive months differ by 1 across years too. The text
// needs at least those seven characters.
int Mes(const std::string& iso) { return std::stoi(iso.substr(0, 4)) * 12 + std::stoi(iso.substr(5, 2)) - 1; }

Figuras Crudas(Crudo& c) {
    Figuras f;
    // The first day of the month after kHoy, '2026-01-01', as an exclusive bound. Dates are
    // compared as text, so anything on 2025-12-31 sorts before it, with or without a time part.
    const std::string hasta = "'" + kHoy.addMonths(1).toString(QStringLiteral("yyyy-MM-01")).toStdString() + "'";
    // Adds a query's (month, sum) rows into one column of the monthly figures. Each query passed
    // here must bound the date with hasta: that also drops NULL dates, for which the month text
    // would be a null pointer.
    const auto mes = [&](int columna, const std::string& sql) {
        c.Filas(sql, [&](sqlite3_stmt* st) { f.meses[Mes(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))][columna] += sqlite3_column_double(st, 1); });
    };
    // Sales invoices: count, sum, the latest (of one date the highest number) and by month.
    const std::string ventas = Con(kTotales, "%L", "\"Lineas Facturas de Venta\"");
    // The totals are grouped per invoice before the join, so an invoice counts once however many
    // lines it has. Invoice 1 has 2 x 12 + 2 x 13 = 50 net and 10.50 of IVA, so T is 60.50. With
    // no invoices the SUM is NULL, which SQLite reads as 0.
    c.Filas("SELECT COUNT(*), SUM(T) FROM \"Cabecera Facturas de Venta\" AS M JOIN " + ventas + " ON N = M.\"Numero\" WHERE M.\"Obra\" = 1",
            [&](sqlite3_stmt* st) {
                f.filas[6] = sqlite3_column_double(st, 0);
                f.filas[7] = sqlite3_column_double(st, 1);
            });
    // At most one row comes back; without invoices the date stays empty and the amount 0. The
    // number in the order makes the choice definite when several invoices share the latest date.
    c.Filas("SELECT M.\"Fecha\", T FROM \"Cabecera Facturas de Venta\" AS M JOIN " + ventas +
                " ON N = M.\"Numero\" WHERE M.\"Obra\" = 1 ORDER BY M.\"Fecha\" DESC, M.\"Numero\" DESC LIMIT 1",
            [&](sqlite3_stmt* st) {
                f.ultimaFecha = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                f.ultimoImporte = sqlite3_column_double(st, 1);
            });
    mes(0, "SELECT substr(M.\"Fecha\", 1, 7), SUM(T) FROM \"Cabecera Facturas de Venta\" AS M JOIN " + ventas +
               " ON N = M.\"Numero\" WHERE M.\"Obra\" = 1 AND M.\"Fecha\" < " + hasta + " GROUP BY 1");
    // Purchase lines of the work, IVA and RE on the net.
    const std::string compras = " FROM \"Lineas Facturas de Compra\" AS L JOIN \"Cabecera Facturas de Compra\" AS C ON C.\"Numero\" = L.\"Numero\" "
                                "WHERE L.\"Obra\" = 1";
    // Purchases are summed by line and not by invoice, because the work is on the line and one
    // invoice can serve two works. Nothing is rounded here; the sum is rounded only when it is
    // shown as text.
    const std::string linea = "SUM(L.\"Cantidad\" * L.\"Precio\" * (1 + L.\"IVA\" / 100.0 + L.\"RE\" / 100.0))";
    c.Filas("SELECT " + linea + compras, [&](sqlite3_stmt* st) { f.filas[8] = sqlite3_column_double(st, 0); });
    mes(1, "SELECT substr(C.\"Fecha\", 1, 7), " + linea + compras + " AND C.\"Fecha\" < " + hasta + " GROUP BY 1");
    // Reports: count, hours, amounts.
    const std::string parte = "round(M.\"Precio\" * M.\"Horas\", 2)";
    // One pass fills three consecutive rows: 9 the count, 10 the hours, 11 the amount. Each report
    // is rounded before the sum: report 10 has 6 hours at 15, so it adds 90.00.
    c.Filas("SELECT COUNT(*), SUM(M.\"Horas\"), SUM(" + parte + ") FROM \"Partes de Trabajo\" AS M WHERE M.\"Obra\" = 1", [&](sqlite3_stmt* st) {
        for (int k = 0; k < 3; ++k) f.filas[static_cast<std::size_t>(9 + k)] = sqlite3_column_double(st, k);
    });
    mes(2, "SELECT substr(M.\"Fecha\", 1, 7), SUM(" + parte + ") FROM \"Partes de Trabajo\" AS M WHERE M.\"Obra\" = 1 AND M.\"Fecha\" < " +
               hasta + " GROUP BY 1");
    // Treasury: paid receipts and payments by due date, income and expenses by date.
    const struct {
        const char* tabla;
        const char* fecha;
        // True where only rows with Estado 'Pagado' count. It applies to the statistics and the
        // months, not to the document count further down.
        bool pagado;
        // fila takes the count and fila + 1 the sum, so receipts fill rows 12 and 13; columna is
        // the column of the monthly figures.
        int fila, columna;
    } tesoreria[] = {{"Recibos de Clientes", "Vencimiento", true, 12, 3},
                     {"Ingresos", "Fecha", false, 14, 4},
                     {"Pagos a Proveedores", "Vencimiento", true, 16, 5},
                     {"Gastos", "Fecha", false, 22, 8}};
    for (const auto& t : tesoreria) {
        // The text ends inside the WHERE clause, so the monthly query can append its date bound
        // with AND.
        const std::string de = std::string(" FROM \"") + t.tabla + "\" AS M WHERE M.\"Obra\" = 1" + (t.pagado ? " AND M.\"Estado\" = 'Pagado'" : "");
        c.Filas("SELECT COUNT(*), SUM(round(M.\"Importe\", 2))" + de, [&](sqlite3_stmt* st) {
            f.filas[static_cast<std::size_t>(t.fila)] = sqlite3_column_double(st, 0);
            f.filas[static_cast<std::size_t>(t.fila + 1)] = sqlite3_column_double(st, 1);
        });
        mes(t.columna, std::string("SELECT substr(M.\"") + t.fecha + "\", 1, 7), SUM(round(M.\"Importe\", 2))" + de + " AND M.\"" + t.fecha +
                           "\" < " + hasta + " GROUP BY 1");
    }
    // The two results are derived from rows filled above, so they must come after all those
    // queries. Row 0 is sales less purchases less reports; row 1 is income plus paid receipts less
    // paid payments less expenses.
    f.filas[0] = f.filas[7] - f.filas[8] - f.filas[11];
    f.filas[1] = f.filas[15] + f.filas[13] - f.filas[17] - f.filas[23];
    // The documents: every row of the work's kinds and the signed balance.
    const auto documentos = [&](const std::string& sql, int signo) {
        // Expects one row with a count and a sum. signo is 1 for what adds to the balance, -1 for
        // what subtracts and 0 for documents that are only counted.
        c.Filas(sql, [&](sqlite3_stmt* st) {
            f.filasDocumentos += sqlite3_column_int(st, 0);
            f.saldoDocumentos += signo * sqlite3_column_double(st, 1);
        });
    };
    // LEFT JOIN keeps an invoice in the count even if it has no lines or its customer does not
    // exist; its NULL total then adds nothing to the sum.
    documentos("SELECT COUNT(*), SUM(T) FROM \"Cabecera Facturas de Venta\" AS M LEFT JOIN " + ventas +
                   " ON N = M.\"Numero\" LEFT JOIN \"Clientes\" AS P ON P.\"Codigo\" = M.\"Cliente\" WHERE M.\"Obra\" = 1",
               1);
    // An invoice with some line of the work counts once and with its whole total, unlike row 8,
    // which takes only the work's own lines. Invoice 40 has a line of 51 for work 10 and one of 52
    // for work 1: here it weighs 103 + 21.63 = 124.63, in row 8 only 62.92 before RE.
    documentos("SELECT COUNT(*), SUM(T) FROM \"Cabecera Facturas de Compra\" AS M LEFT JOIN " +
                   Con(kTotales, "%L", "\"Lineas Facturas de Compra\"") +
                   " ON N = M.\"Numero\" WHERE M.\"Numero\" IN (SELECT \"Numero\" FROM \"Lineas Facturas de Compra\" WHERE \"Obra\" = 1)",
               -1);
    documentos("SELECT COUNT(*), SUM(" + parte + ") FROM \"Partes de Trabajo\" AS M WHERE M.\"Obra\" = 1", -1);
    // Pending rows are counted too, as the paid filter is not applied here.
    for (const auto& t : tesoreria)
        documentos(std::string("SELECT COUNT(*), 0 FROM \"") + t.tabla + "\" AS M WHERE M.\"Obra\" = 1", 0);
    return f;
}

// --- what both give, as the tabs show it ------------------------------------------------

QStringList TextosEstadisticas(const Figuras& f) {
    QStringList r;
    // Covers the 24 statistics rows in the engine's order, because the two lists are compared by
    // position.
    for (int i = 0; i < 24; ++i) {
        const double v = f.filas[static_cast<std::size_t>(i)];
        // Counts are cast to int so that they are formatted as whole numbers: 4, 6, 9 and the even
        // rows from 12 on. Row 10 is the hours, a plain number with decimals; the rest, apart from
        // the date in row 2, are amounts.
        const bool cuenta = i == 4 || i == 6 || i == 9 || (i >= 12 && i % 2 == 0);
        // An empty date gives an invalid QDate, whose text is empty.
        if (i == 2) r << QDate::fromString(QString::fromStdString(f.ultimaFecha).left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"));
        else if (i == 3) r << ImporteDual(db::Valor(f.ultimoImporte));
        else if (cuenta) r << FormatearValor(db::Valor(static_cast<int>(v)));
        else if (i == 10) r << FormatearValor(db::Valor(v));
        else r << ImporteDual(db::Valor(v));
    }
    return r;
}

QStringList TextosAcumulados(const Figuras& f) {
    QStringList r;
    const int ultimo = kHoy.year() * 12 + kHoy.month() - 1;
    // The first row is the oldest month with figures, but not later than kHoy's month, so even a
    // work without any gives one row of zeros before the totals.
    const int primero = f.meses.empty() ? ultimo : std::min(ultimo, f.meses.begin()->first);
    std::array<double, kColumnas> suma{};
    const auto fila = [&](const std::array<double, kColumnas>& x) {
        QStringList celdas;
        for (double v : x) celdas << ImporteDual(db::Valor(v));
        r << celdas.join(QLatin1Char('|'));
    };
    // Walks every month and not just the map's keys, so months without figures get their row. From
    // 24276 to 24311 that makes 36 rows, and the totals row after them is the 37th.
    for (int m = primero; m <= ultimo; ++m) {
        const auto it = f.meses.find(m);
        const std::array<double, kColumnas> x = it == f.meses.end() ? std::array<double, kColumnas>{} : it->second;
        for (int c = 0; c < kColumnas; ++c) suma[static_cast<std::size_t>(c)] += x[static_cast<std::size_t>(c)];
        fila(x);
    }
    fila(suma);
    return r;
}

// The figures without captions; the monthly mean is left out (the raw pass has none).
QStringList SinRotulos(const figuras::Tabla& t) {
    QStringList r;
    // The first cell of each row is its caption, so a row must have at least that cell. The others
    // are joined with the same bar that TextosAcumulados uses, so rows can be compared as whole
    // strings.
    for (const QStringList& f : t.filas)
        if (f.first() != QLatin1String("Media Mensual")) r << f.mid(1).join(QLatin1Char('|'));
    return r;
}

void BM_Obra_Motores(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Motores());
}
void BM_Obra_SQLite(benchmark::State& s) {
    // Built once outside the loop, so its construction is not timed; the statements are prepared
    // again in each iteration.
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(Crudas(c));
}
// main passes these function names to Razon as strings, so a rename here must be repeated there.
BENCHMARK(BM_Obra_Motores)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Obra_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- the company ----------------------------------------------------------------------

// Whole quantities and prices, IVA 21 %: no total falls on a rounding tie.
void Generar(db::BaseDatos& bd) {
    for (int o = 1; o <= 10; ++o)
        bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)", {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
    bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (1, 'CLIENTE')");
    bd.Execute("INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\") VALUES (1, 'PROVEEDOR')");
    for (int n = 1; n <= kDocumentos; ++n) {
        // The kind of invoice uses n % 5 and the work uses n / 5. With ObraDe(n) work 1 would get
        // only multiples of 10, which are all purchases, and so no sales. As it is, invoices 51 to
        // 54 give n / 5 = 10 and go to work 1.
        const bool compra = n % 5 == 0;
        const QString tipo = compra ? QStringLiteral("Compra") : QStringLiteral("Venta");
        // 7919 and 1000 share no factor, so any 1,000 consecutive numbers fall on 1,000 different
        // days, and the highest number is not simply the latest date. The largest product, about
        // 396 million, fits in an int.
        const db::Valor fecha(kInicio.addDays((n * 7919) % kDias));
        if (compra)
            bd.Execute("INSERT INTO \"Cabecera Facturas de Compra\" (\"Numero\", \"Fecha\", \"Proveedor\", \"Moneda\") VALUES (?, ?, 1, 2)",
                       {db::Valor(n), fecha});
        else
            bd.Execute("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Obra\", \"Moneda\") VALUES (?, ?, 1, ?, 2)",
                       {db::Valor(n), fecha, db::Valor(ObraDe(n / 5))});
        // Sales lines carry no work; each purchase line its own.
        for (int l = 1; l <= 2; ++l) {
            db::Parametros v{db::Valor(n), db::Valor(l), db::Valor(float(1 + n % 4)), db::Valor(float(10 + (n + l) % 50))};
            // The work is the last parameter because its column and its placeholder are last in
            // the statement; all three depend on compra and must change together. Adding l gives
            // the two lines different works: invoice 40 has 8 + 1 = 9, work 10, and 8 + 2 = 10,
            // work 1.
            if (compra) v.push_back(db::Valor(ObraDe(n / 5 + l)));
            bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\"%2) "
                                        "VALUES (?, ?, 'A', ?, ?, 21%3)",
                                        {db::Identificador::De(QStringLiteral("Lineas Facturas de ") + tipo),
                                         compra ? db::SentenciaSql(", \"Obra\"") : db::SentenciaSql(),
                                         compra ? db::SentenciaSql(", ?") : db::SentenciaSql()}),
                       v);
        }
    }
    // The order matters: n % 4 is the index, and positions 0 and 2 must be the tables that have
    // Vencimiento and Estado.
    const char* tablas[][2] = {{"Recibos de Clientes", "Numero Recibo"}, {"Ingresos", "Numero Ingreso"}, {"Pagos a Proveedores", "Numero Pago"}, {"Gastos", "Numero Gasto"}};
    for (int n = 1; n <= kTesoreria; ++n) {
        const auto& t = tablas[n % 4];
        // The table takes n % 4, so the work and the state take n / 4; ObraDe(n) would give work 1
        // even numbers only, and none in Ingresos or Gastos. One row in three is pending: n / 4 =
        // 10 is paid and 30 is pending, both of work 1. Amounts go in quarters from 20 to 29.75,
        // exact in a float.
        const bool estado = n % 4 == 0 || n % 4 == 2;
        bd.Execute(db::SentenciaSql("INSERT INTO %1 (%2, %3, \"Obra\", \"Importe\", \"Moneda\"%4) VALUES (?, ?, ?, ?, 2%5)",
                                    {db::Identificador::De(QString::fromUtf8(t[0])), db::Identificador::De(QString::fromUtf8(t[1])),
                                     estado ? db::SentenciaSql("\"Vencimiento\"") : db::SentenciaSql("\"Fecha\""),
                                     estado ? db::SentenciaSql(", \"Estado\"") : db::SentenciaSql(),
                                     estado ? db::SentenciaSql(", ?") : db::SentenciaSql()}),
                   estado ? db::Parametros{db::Valor(n), db::Valor(kInicio.addDays((n * 613) % kDias)), db::Valor(ObraDe(n / 4)),
                                           db::Valor(float(20 + (n % 40) * 0.25)),
                                           db::Valor((n / 4) % 3 == 0 ? QStringLiteral("Pendiente") : QStringLiteral("Pagado"))}
                          : db::Parametros{db::Valor(n), db::Valor(kInicio.addDays((n * 613) % kDias)), db::Valor(ObraDe(n / 4)),
                                           db::Valor(float(20 + (n % 40) * 0.25))});
    }
    // Hours go from 1 to 8.5 and prices from 10 to 20, both in halves, so each product is a
    // multiple of 0.25 and rounding to two decimals changes nothing.
    for (int n = 1; n <= kPartes; ++n)
        bd.Execute("INSERT INTO \"Partes de Trabajo\" (\"Numero Parte\", \"Fecha\", \"Moneda\", \"Empleado\", \"Obra\", \"Horas\", \"Precio\") "
                   "VALUES (?, ?, 2, 1, ?, ?, ?)",
                   {db::Valor(n), db::Valor(kInicio.addDays((n * 389) % kDias)), db::Valor(ObraDe(n)), db::Valor(float(1 + (n % 16) * 0.5)),
                    db::Valor(float(10 + (n % 21) * 0.5))});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    gModoB = false;
    LlenarEmpresa(Generar);
    // Both ways must give the same figures before their times mean anything.
    {
        Crudo c;
        const Pestanas p = Motores();
        const Figuras f = Crudas(c);
        // The comparison is between texts as shown, so differences in a double beyond the decimals
        // shown do not count.
        const QStringList e = SinRotulos(p.estadisticas), eSql = TextosEstadisticas(f);
        const QStringList a = SinRotulos(p.acumulados), aSql = TextosAcumulados(f);
        std::printf("Obra 1:\n  Estadísticas: %d filas, %d distintas del SQL %s\n", static_cast<int>(p.estadisticas.filas.size()),
                    FilasDistintas(e, eSql), PrimeraDistinta(e, eSql).c_str());
        std::printf("  Acumulados: %d filas, %d distintas del SQL %s\n", static_cast<int>(p.acumulados.filas.size()), FilasDistintas(a, aSql),
                    PrimeraDistinta(a, aSql).c_str());
        // For the documents only the number of rows and the balance are set side by side, not each
        // row.
        std::printf("  Documentos: %d filas (SQL %d), saldo %s (SQL %s)\n", static_cast<int>(p.documentos.filas.size()), f.filasDocumentos,
                    docsficha::TextoCifra(p.documentos.saldo).toUtf8().constData(),
                    docsficha::TextoCifra(exacto::Decimal::DeDoble(f.saldoDocumentos)).toUtf8().constData());
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // Has to follow the run, since the ratio needs the times that informe received as reporter.
    informe.Razon("Las tres pestañas / SQL crudo", "BM_Obra_Motores", "BM_Obra_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
