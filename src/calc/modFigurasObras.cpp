/*
 * Values what is booked to one work, as a list of totals and as a monthly table. Both run over the
 * same list of kinds, and Leer turns each kind's own tables and date fields into uniform rows of
 * number, date, amount and hours. The totals add those rows into arrays indexed by table row and
 * rewrite the cells as they go, so a shared row or a balance shows the running sum. The monthly
 * table wraps the same reader in one source per kind and leaves the accumulation to AcumularMeses.
 * The row numbers tie the list of kinds, the captions and the balances together, so they must
 * change together.
 */
#include "calc/modFigurasObras.h"

#include "calc/modFigurasMeses.h"

#include "calc/modFigurasClientes.h"
#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"

#include <algorithm>

namespace figuras {

namespace {

// Chooses the branch of Leer, and with it the query and the way a row is valued.
enum class Clase { Documento, Compras, Partes, Movimiento, Caja };

// One kind booked to a work: its statistics rows (0-based; -1 none) and its
// monthly column (-1 none). Purchase invoices and delivery notes share row
// and column: an invoice made of delivery notes holds only reference lines.
struct Fuente {
    Clase clase;
    QString tabla;
    // Read only in series-B mode. It must be true for a kind whose rows start at 24 or whose
    // column is 9 or more, because those rows and columns exist in that mode only.
    bool soloModoB;
    int cuenta, importe, columna;
};

// The list is static, so it is built on the first call and its elements stay put.
// CalcularAcumuladosObra relies on this when its readers keep references to them. An entry may
// lack a count row or a column, but it needs an amount row, since importe is used as an index
// without a check.
const std::vector<Fuente>& Fuentes() {
    using tipos::Documento;
    using tipos::Movimientos;
    const auto mov = [](Movimientos m) { return tipos::Nombre(m); };
    const auto doc = [](Documento d) { return tipos::Nombre(d); };
    static const std::vector<Fuente> f = {
        {Clase::Documento, doc(Documento::PresupuestosVenta), false, 4, 5, -1},
        {Clase::Documento, doc(Documento::FacturasVenta), false, 6, 7, 0},
        {Clase::Compras, doc(Documento::FacturasCompra), false, -1, 8, 1},
        {Clase::Compras, doc(Documento::AlbaranesCompra), false, -1, 8, 1},
        {Clase::Partes, QStringLiteral("Partes de Trabajo"), false, 9, 11, 2},
        {Clase::Movimiento, mov(Movimientos::RecibosClientes), false, 12, 13, 3},
        {Clase::Caja, QStringLiteral("Ingresos"), false, 14, 15, 4},
        {Clase::Movimiento, mov(Movimientos::PagosProveedores), false, 16, 17, 5},
        {Clase::Movimiento, mov(Movimientos::PagosRepresentantes), false, 18, 19, 6},
        {Clase::Movimiento, mov(Movimientos::PagosEmpleados), false, 20, 21, 7},
        {Clase::Caja, QStringLiteral("Gastos"), false, 22, 23, 8},
        {Clase::Documento, doc(Documento::NotasVenta), true, 24, 25, 9},
        {Clase::Compras, doc(Documento::NotasCompra), true, -1, 26, 10},
        {Clase::Movimiento, mov(Movimientos::CobrosNotasVenta), true, 27, 28, 11},
        {Clase::Movimiento, mov(Movimientos::PagosNotasCompra), true, 29, 30, 12},
    };
    return f;
}

// The hours row of the work reports, between their count (9) and their amount (11). Fuente has no
// field for it, so it is written apart.
constexpr int kHoras = 10;
constexpr int kFechaUltima = 2, kImporteUltima = 3;

// The position here is the row number that Fuentes, the balances and the constants around refer
// to. Inserting a caption shifts the later ones, and their numbers must follow.
const char* const kRotulos[] = {"Saldo Actual",
                                "Saldo Tesoreria",
                                "Fecha Ultima Factura",
                                "Importe Ultima Factura",
                                "Nº Total Presupuestos",
                                "Importe Total Presupuestos",
                                "Nº Total Facturas Venta",
                                "Importe Total Facturas Venta",
                                "Importe Total Facturas Compra",
                                "Nº Total Partes Trabajo",
                                "Total Horas Partes Trabajo",
                                "Importe Total Partes Trabajo",
                                "Nº Total Recibos",
                                "Importe Total Recibos",
                                "Nº Total Ingresos",
                                "Importe Total Ingresos",
                                "Nº Total Pagos a Proveedores",
                                "Importe Total Pagos a Proveedores",
                                "Nº Total Pagos a Representantes",
                                "Importe Total Pagos a Representantes",
                                "Nº Total Pagos a Empleados",
                                "Importe Total Pagos a Empleados",
                                "Nº Total Gastos",
                                "Importe Total Gastos",
                                "Nº Total Notas Venta",
                                "Importe Total Notas Venta",
                                "Importe Total Notas Compra",
                                "Nº Total Cobros Notas Venta",
                                "Importe Total Cobros Notas Venta",
                                "Nº Total Pagos Notas Compra",
                                "Importe Total Pagos Notas Compra"};
// Without series B the table stops after row 23, the expenses amount. The captions of the notes
// must therefore stay last.
constexpr int kFilasModoA = 24;
constexpr int kFilas = 31;

// The balances by the amount rows they add (+) and take away (-).
const std::pair<int, int> kSaldoActual[] = {{7, 1}, {25, 1}, {8, -1}, {11, -1}, {26, -1}};
// Only amount rows belong here, as the numbers index the importe array. Receipts of 1000 (row 13)
// and expenses of 300 (row 23) give 1 * 1000 - 1 * 300 = 700.
const std::pair<int, int> kSaldoTesoreria[] = {{15, 1}, {13, 1}, {28, 1}, {17, -1}, {19, -1}, {21, -1}, {23, -1}, {30, -1}};

// A row read: its number, date (ISO text, empty when none), amount in the
// main currency and, for a report, its hours. A purchase row is the lines'
// sum of one currency (and one month, when read by month).
struct Leido {
    // Stays 0 for purchases, whose rows are sums and have no number of their own.
    qint64 numero = 0;
    QString fecha;
    double importe = 0, horas = 0;
};

QString CampoFecha(const Fuente& f) {
    return f.clase == Clase::Movimiento ? QStringLiteral("Vencimiento") : QStringLiteral("Fecha");
}

// The rows of one kind in one source booked to the work (the first bound
// value), within the range when fechas holds its two limits.
std::vector<Leido> Leer(db::BaseDatos& bd, const Nombrar& n, const QString& origen, const Fuente& f, const db::Valor& codigo,
                        const db::Parametros& fechas, bool porMes) {
    // The dates, when given, on the Fecha of the table read as alias.
    const auto enFechas = [&](const QString& alias) {
        // No limits give an empty condition, so the work alone selects the rows. Purchases pass
        // alias C because their date is the header's, while the others pass M.
        return fechas.empty() ? db::Condicion() : CondicionDias(db::Identificador::De(alias, QStringLiteral("Fecha")), fechas);
    };
    std::vector<Leido> r;
    switch (f.clase) {
    case Clase::Documento:
    case Clase::Movimiento: {
        Partida p;
        p.tabla = f.tabla;
        p.documento = f.clase == Clase::Documento;
        db::Condicion condicion("\"Obra\" = ?", {codigo});
        // Movements are bounded by their due date and documents by Fecha, which is why the field
        // comes from CampoFecha.
        if (!fechas.empty()) condicion &= CondicionDias(db::Identificador::De(CampoFecha(f)), fechas);
        for (FilaPartida& l : LeerPartida(bd, n, origen, p, condicion)) r.push_back({l.numero, l.fecha, l.importe.ADoble(), 0});
        return r;
    }
    case Clase::Caja: {
        // The two cash tables differ only in the name of their number column, so one query serves
        // both.
        const QString clave = f.tabla == QLatin1String("Ingresos") ? QStringLiteral("Numero Ingreso") : QStringLiteral("Numero Gasto");
        const db::Condicion condicion = db::Condicion("M.\"Obra\" = ?", {codigo}) && enFechas(QStringLiteral("M"));
        db::Consulta q(bd, db::SentenciaSql("SELECT M.%1, M.\"Fecha\", M.\"Importe\", M.\"Moneda\" FROM %2 AS M%3",
                                            {db::Identificador::De(clave), n(f.tabla), db::SentenciaSql::Donde(condicion)}));
        while (q.Paso())
            r.push_back({q.Entero(0), q.EsNulo(1) ? QString() : q.Texto(1), ADoble(ImporteFilaMonedaPrincipal(q.Columna(2), q.Columna(3))), 0});
        return r;
    }
    case Clase::Partes: {
        const db::Condicion condicion = db::Condicion("M.\"Obra\" = ?", {codigo}) && enFechas(QStringLiteral("M"));
        // The amount comes from price, hours and currency together, while the hours are also
        // returned by themselves for row 10. They pass through FormatearValor before becoming a
        // number, so the total adds the formatted hours and not the raw ones.
        db::Consulta q(bd,
                       db::SentenciaSql("SELECT M.\"Numero Parte\", M.\"Fecha\", M.\"Precio\", M.\"Horas\", M.\"Moneda\" FROM %1 AS M%2",
                                        {n(f.tabla), db::SentenciaSql::Donde(condicion)}));
        while (q.Paso())
            r.push_back({q.Entero(0), q.EsNulo(1) ? QString() : q.Texto(1),
                         ADoble(ImporteParteFilaMonedaPrincipal(q.Columna(2), q.Columna(3), q.Columna(4))),
                         ADoble(FormatearValor(q.Columna(3)))});
        return r;
    }
    case Clase::Compras: {
        // One sum per currency (and month), brought to the main currency.
        const db::SentenciaSql mes = porMes ? db::SentenciaSql("substr(C.\"Fecha\", 1, 7)") : db::SentenciaSql("NULL");
        const db::Condicion condicion = db::Condicion("M.\"Obra\" = ?", {codigo}) && enFechas(QStringLiteral("C"));
        // GROUP BY 1, 2 refers to the selected positions, month and currency, so the order of the
        // first two columns matters. When months are not wanted the first is NULL in each row,
        // which leaves one group per currency. The LEFT JOIN is needed because discount, date and
        // currency live in the header.
        db::Consulta q(bd, db::SentenciaSql(
                               "SELECT %1, C.\"Moneda\", %2 FROM %3 AS M LEFT JOIN %4 AS C ON C.\"Numero\" = M.\"Numero\"%5 GROUP BY 1, 2",
                               {mes, ImporteLineasCompra(), n(tipos::LineasDe(f.tabla)), n(tipos::CabeceraDe(f.tabla)),
                                db::SentenciaSql::Donde(condicion)}));
        while (q.Paso()) {
            // A sum is null when no line of the group gave a value. Skipping it also keeps that
            // group from setting the first month of the monthly table.
            if (q.EsNulo(2)) continue;
            const double suma = q.Doble(2);
            // Without a currency the sum is taken as already being in the main one. A currency
            // that AMonedaPrincipal cannot convert adds 0.
            const double importe = q.EsNulo(1) ? suma : AMonedaPrincipal(suma, static_cast<int>(q.Entero(1))).value_or(0.0);
            // The query yields only year and month, so a first day is added to make a full date:
            // "2024-03" becomes "2024-03-01". A group without a month keeps an empty date.
            r.push_back({0, q.EsNulo(0) ? QString() : q.Texto(0) + QStringLiteral("-01"), importe, 0});
        }
        return r;
    }
    }
    return r;
}

}  // namespace

// The text expects the aliases M for the lines and C for their header. Two units at 100 with 10 %
// discount make 180. IVA 21 and RE 5.2 multiply by 1.262, giving 227.16, and an early-payment
// discount of 2 % leaves 222.6168.
db::SentenciaSql ImporteLineasCompra() {
    return "SUM(SIMPLE(M.\"Cantidad\") * SIMPLE(M.\"Precio\") * (1 - SIMPLE(M.\"Descuento\") / 100.0) * "
           "(1 + SIMPLE(M.\"IVA\") / 100.0 + SIMPLE(M.\"RE\") / 100.0) * (1 - SIMPLE(C.\"Descuento PP\") / 100.0))";
}

void CalcularEstadisticasObra(const OpcionesEstadisticas& o, Tabla& t) {
    const bool modoB = gModoB;
    const int filas = modoB ? kFilas : kFilasModoA;
    t.filas.clear();
    // Every caption goes in with an empty cell before anything is read, so the code below can
    // write cells by row number in whatever order the kinds come.
    for (int i = 0; i < filas; ++i) t.filas.push_back({QString::fromUtf8(kRotulos[i]), QString()});
    const db::Valor codigo = CodigoEntero(o.codigo);
    const db::Parametros fechas = o.conFechas ? LimitesDias(o.desde, o.hasta) : db::Parametros{};

    // Sized for the 31 rows in both modes, because the balances also index the note rows 25, 26,
    // 28 and 30.
    std::vector<double> importe(kFilas, 0.0);
    std::vector<qint32> cuenta(kFilas, 0);
    double horas = 0;
    QDate ultima;  // the latest invoice shown
    const QString facturas = tipos::Nombre(tipos::Documento::FacturasVenta);
    PorFuentes(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString& origen) {
        for (const Fuente& f : Fuentes()) {
            if (f.soloModoB && !modoB) continue;
            const std::vector<Leido> leidos = Leer(bd, n, origen, f, codigo, fechas, false);
            if (f.tabla == facturas) {
                // In one file the latest date, of one date the highest number;
                // a later file replaces it only with a strictly later date.
                const Leido* mejor = nullptr;
                QDate fecha;
                for (const Leido& l : leidos) {
                    // Only the day is compared, so a time in the stored text has no say. A row
                    // whose date cannot be parsed can't become the latest invoice, though it still
                    // counts in the totals.
                    const QDate d = QDate::fromString(l.fecha.left(10), Qt::ISODate);
                    if (d.isValid() && (!mejor || d > fecha || (d == fecha && l.numero > mejor->numero))) {
                        mejor = &l;
                        fecha = d;
                    }
                }
                if (mejor && (!ultima.isValid() || fecha > ultima)) {
                    ultima = fecha;
                    t.filas[kFechaUltima][1] = FormatearValor(db::Valor(fecha));
                    t.filas[kImporteUltima][1] = ImporteDual(db::Valor(mejor->importe));
                }
            }
            for (const Leido& l : leidos) {
                // Purchase invoices and delivery notes both add into row 8. The sums live outside
                // the callback and carry on from file to file, so the cell written after each kind
                // holds everything read so far.
                importe[static_cast<std::size_t>(f.importe)] += l.importe;
                if (f.cuenta >= 0) ++cuenta[static_cast<std::size_t>(f.cuenta)];
                // Rows of the other kinds carry 0 hours, so no test of the kind is needed.
                horas += l.horas;
            }
            if (f.cuenta >= 0) t.filas[static_cast<std::size_t>(f.cuenta)][1] = FormatearValor(db::Valor(cuenta[static_cast<std::size_t>(f.cuenta)]));
            t.filas[static_cast<std::size_t>(f.importe)][1] = ImporteDual(db::Valor(importe[static_cast<std::size_t>(f.importe)]));
            if (f.clase == Clase::Partes) t.filas[kHoras][1] = FormatearValor(db::Valor(horas));
        }
        // The notes' rows count as zero while series B is off (never read).
        const auto saldo = [&](const auto& partes) {
            double s = 0;
            for (const auto& [fila, signo] : partes) s += signo * importe[static_cast<std::size_t>(fila)];
            return ImporteDual(db::Valor(s));
        };
        // Worked out again after each source from the running sums, not added to the previous
        // cell, which would count earlier sources twice.
        t.filas[0][1] = saldo(kSaldoActual);
        t.filas[1][1] = saldo(kSaldoTesoreria);
    });
}

// The order must follow the columna numbers in Fuentes: sales invoices are 0, expenses 8, and the
// notes 9 to 12. The size of this list also sets how many columns the monthly table has.
QStringList ColumnasAcumuladosObra(bool modoB) {
    QStringList r = {QStringLiteral("Facturas de Venta"),      QStringLiteral("Facturas de Compra"),
                     QStringLiteral("Partes de Trabajo"),      QStringLiteral("Recibos"),
                     QStringLiteral("Ingresos"),               QStringLiteral("Pagos a Proveedores"),
                     QStringLiteral("Pagos a Representantes"), QStringLiteral("Pagos a Empleados"),
                     QStringLiteral("Gastos")};
    if (modoB)
        r << QStringLiteral("Notas de Venta") << QStringLiteral("Notas de Compra") << QStringLiteral("Cobros de Notas Venta")
          << QStringLiteral("Pagos de Notas Compra");
    return r;
}

void CalcularAcumuladosObra(const OpcionesAcumulados& o, Tabla& t) {
    t.filas.clear();
    const bool modoB = gModoB;
    const std::size_t columnas = static_cast<std::size_t>(ColumnasAcumuladosObra(modoB).size());
    const db::Valor codigo = CodigoEntero(o.codigo);
    // Every kind with a column; the purchase invoices and delivery notes share one.
    std::vector<FuenteMes> fuentes;
    for (const Fuente& f : Fuentes()) {
        // Quotes have column -1 and stay out. The test has to come before the conversion to an
        // unsigned column number.
        if (f.columna < 0 || (f.soloModoB && !modoB)) continue;
        FuenteMes m;
        m.columna = static_cast<std::size_t>(f.columna);
        // The reader ignores the upper date limit, since AcumularMeses drops rows after the
        // current month itself. The work's code is copied into the lambda, while f refers to the
        // static list.
        m.leer = [&f, codigo](db::BaseDatos& bd, const Nombrar& n, const QString& origen, const db::Valor&, const CadaFilaMes& cada) {
            // Empty limits mean all dates, and true asks for purchase sums split by month. One
            // figure is filled because cifras keeps its default of 1.
            for (const Leido& l : Leer(bd, n, origen, f, codigo, {}, true)) cada(l.fecha.left(10), {{l.importe, 0, 0}});
        };
        fuentes.push_back(std::move(m));
    }
    AcumularMeses(fuentes, std::vector<FormatoMes>(columnas, FormatoMes::Importe), {o.otrasEmpresas, o.hoy}, t);
}

}  // namespace figuras
