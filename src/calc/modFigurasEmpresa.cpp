/*
 * Works out the company-wide statistics and monthly figures from sales, purchases, work reports,
 * receipts, income, payments and expenses, with the series-B notes when that mode is on. A
 * constant table describes each source, and one reader turns any of them into rows of date, amount
 * and hours. The statistics add those rows into fixed cells of a table, while the monthly figures
 * hand the same reader to AcumularMeses, one column per source. The parts are tied by position:
 * the source table, its index names, the row labels and the column lists have to change together.
 */
#include "calc/modFigurasEmpresa.h"

#include "calc/modFigurasMeses.h"

#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <array>

namespace figuras {

namespace {

// Chooses how LeerFuente reads a source. Documento needs its total calculated from the document,
// Parte derives an amount from price and hours, and Registro and Cobro both carry an Importe of
// their own; Cobro differs in counting paid rows only and in going by Vencimiento.
enum class Clase { Documento, Parte, Registro, Cobro };

// One source: its table (or document kind), how its records are read, and
// the rows of its count and amount.
struct Fuente {
    // Used as the table's name as it stands, or after "Cabecera " for a document, so it must match
    // the database exactly.
    const char* nombre;
    Clase clase;
    int filaCuenta;  // 0-based row of its count; the amount follows (the hours first for the work reports)
    // Read by the statistics only; the monthly figures leave these sources out by cutting their
    // column list short.
    bool modoB;
};

// The order must be that of the index names below, and filaCuenta must match the labels of
// RotulosEstadisticasEmpresa. A source takes two rows, but the work reports take three (10 count,
// 11 hours, 12 amount), which is why the receipts start at 13.
constexpr Fuente kFuentes[] = {
    {"Presupuestos de Venta", Clase::Documento, 4, false},
    {"Facturas de Venta", Clase::Documento, 6, false},
    {"Facturas de Compra", Clase::Documento, 8, false},
    {"Partes de Trabajo", Clase::Parte, 10, false},
    {"Recibos de Clientes", Clase::Cobro, 13, false},
    {"Ingresos", Clase::Registro, 15, false},
    {"Pagos a Proveedores", Clase::Cobro, 17, false},
    {"Pagos a Representantes", Clase::Cobro, 19, false},
    {"Pagos a Empleados", Clase::Cobro, 21, false},
    {"Gastos", Clase::Registro, 23, false},
    {"Notas de Venta", Clase::Documento, 25, true},
    {"Notas de Compra", Clase::Documento, 27, true},
    {"Cobros de Notas de Venta", Clase::Cobro, 29, true},
    {"Pagos de Notas de Compra", Clase::Cobro, 31, true},
};
constexpr std::size_t kNumFuentes = std::size(kFuentes);

// Positions in kFuentes and in the arrays of Totales. Nothing checks them against the table, so an
// entry inserted in only one of the two would make the balances add the wrong sources.
enum : std::size_t {
    kPresupuestos, kFacturasVenta, kFacturasCompra, kPartes, kRecibos, kIngresos, kPagosProveedores, kPagosRepresentantes,
    kPagosEmpleados, kGastos, kNotasVenta, kNotasCompra, kCobrosNotas, kPagosNotas
};

// Running sums over all the company files, indexed like kFuentes; a source that is not read stays
// at zero.
struct Totales {
    std::array<double, kNumFuentes> importe{};
    std::array<std::int32_t, kNumFuentes> cuenta{};
    double horas = 0;
};

// Writes the value cell, beside the label in column 0. The row must already exist, since fila is
// used as the index unchecked.
void Poner(Tabla& t, int fila, const QString& texto) { t.filas[static_cast<std::size_t>(fila)][1] = texto; }

// Every record of a source the figures count (paid ones only in the receipt
// and payment tables), with its date text (Vencimiento for those, Fecha for
// the others), its amount in the main currency rounded to its decimals, and
// its hours (work reports). 'rango' (two dates or none) bounds the date.
void LeerFuente(db::BaseDatos& bd, const Nombrar& n, const QString& origen, const Fuente& f, const db::Parametros& rango,
                const std::function<void(const QString& fecha, double importe, double horas)>& cada) {
    const QString nombre = QString::fromUtf8(f.nombre);
    const bool cobro = f.clase == Clase::Cobro;
    const db::Identificador fecha = db::Identificador::De(cobro ? QStringLiteral("Vencimiento") : QStringLiteral("Fecha"));
    db::Condicion condicion;
    if (cobro) condicion &= db::Condicion("\"Estado\" = 'Pagado'");
    if (!rango.empty()) condicion &= CondicionDias(fecha, rango);
    const db::SentenciaSql donde = db::SentenciaSql::Donde(condicion);
    switch (f.clase) {
    case Clase::Documento: {
        // The totals come in number order; each document's date by its number.
        const QString cabecera = QStringLiteral("Cabecera ") + nombre;
        // The totals callback gives a number but no date, so the dates are gathered first. Both
        // reads use the same condition and so select the same documents; a number absent from the
        // hash would give an empty date.
        QHash<qint64, QString> fechas;
        db::Consulta q(bd, db::SentenciaSql("SELECT \"Numero\", \"Fecha\" FROM %1%2", {n(cabecera), donde}));
        while (q.Paso()) fechas.insert(q.Entero(0), q.Texto(1));
        // Going through text rounds each total before it is added: with two decimals, two totals
        // of 1.004 add up to 2.00, not 2.01.
        CalcularTotalesDocumentos(nombre, origen, condicion, [&](std::int32_t numero, const TotalesDocumento& d) {
            cada(fechas.value(numero), ADoble(TextoMonedaPrincipal(d.total, d.moneda)), 0);
        });
        return;
    }
    case Clase::Parte: {
        // The hours also go through their formatted text, so the sum adds the figures as formatted
        // rather than the stored ones.
        db::Consulta q(bd, db::SentenciaSql("SELECT \"Fecha\", \"Precio\", \"Horas\", \"Moneda\" FROM %1%2", {n(nombre), donde}));
        while (q.Paso())
            cada(q.Texto(0), ADoble(ImporteParteFilaMonedaPrincipal(q.Columna(1), q.Columna(2), q.Columna(3))),
                 ADoble(FormatearValor(q.Columna(2))));
        return;
    }
    case Clase::Registro:
    case Clase::Cobro: {
        // One statement serves both classes because the date field and the paid condition were
        // already settled above.
        db::Consulta q(bd, db::SentenciaSql("SELECT %1, \"Importe\", \"Moneda\" FROM %2%3", {fecha, n(nombre), donde}));
        while (q.Paso()) cada(q.Texto(0), ADoble(ImporteFilaMonedaPrincipal(q.Columna(1), q.Columna(2))), 0);
        return;
    }
    }
}

}  // namespace

// The position of each label is its row number in CalcularEstadisticasEmpresa: 0 and 1 are the
// balances, 2 and 3 the latest invoice, and the sources start at 4. A label inserted in between
// shifts every row after it.
QStringList RotulosEstadisticasEmpresa(bool modoB) {
    QStringList r{QStringLiteral("Saldo Actual"),
                  QStringLiteral("Saldo Tesoreria"),
                  QStringLiteral("Fecha Ultima Factura"),
                  QStringLiteral("Importe Ultima Factura"),
                  QStringLiteral("Nº Total Presupuestos"),
                  QStringLiteral("Importe Total Presupuestos"),
                  QStringLiteral("Nº Total Facturas Venta"),
                  QStringLiteral("Importe Total Facturas Venta"),
                  QStringLiteral("Nº Total Facturas Compra"),
                  QStringLiteral("Importe Total Facturas Compra"),
                  QStringLiteral("Nº Total Partes Trabajo"),
                  QStringLiteral("Total Horas Partes Trabajo"),
                  QStringLiteral("Importe Total Partes Trabajo"),
                  QStringLiteral("Nº Total Recibos"),
                  QStringLiteral("Importe Total Recibos"),
                  QStringLiteral("Nº Total Ingresos"),
                  QStringLiteral("Importe Total Ingresos"),
                  QStringLiteral("Nº Total Pagos a Proveedores"),
                  QStringLiteral("Importe Total Pagos a Proveedores"),
                  QStringLiteral("Nº Total Pagos a Representantes"),
                  QStringLiteral("Importe Total Pagos a Representantes"),
                  QStringLiteral("Nº Total Pagos a Empleados"),
                  QStringLiteral("Importe Total Pagos a Empleados"),
                  QStringLiteral("Nº Total Gastos"),
                  QStringLiteral("Importe Total Gastos")};
    // Appended last so that rows 0 to 24 keep their numbers in both modes; the series-B sources
    // start at row 25.
    if (modoB)
        r << QStringLiteral("Nº Total Notas Venta") << QStringLiteral("Importe Total Notas Venta") << QStringLiteral("Nº Total Notas Compra")
          << QStringLiteral("Importe Total Notas Compra") << QStringLiteral("Nº Total Cobros Notas Venta")
          << QStringLiteral("Importe Total Cobros Notas Venta") << QStringLiteral("Nº Total Pagos Notas Compra")
          << QStringLiteral("Importe Total Pagos Notas Compra");
    return r;
}

// Fills the table file by file. The sums live outside the callback and the cells are rewritten
// after each source, so they hold the total so far: 3 invoices in one file and 2 in the next show
// 3, then 5. An error midway leaves the cells already written.
void CalcularEstadisticasEmpresa(const OpcionesEmpresa& o, Tabla& t) {
    // The series-B rows as the tab's columns were made.
    const bool modoB = gModoB;
    t.filas.clear();
    for (const QString& r : RotulosEstadisticasEmpresa(modoB)) t.filas.push_back({r, QString()});

    // Left empty when no dates are given, which LeerFuente takes as no bound.
    db::Parametros rango;
    if (o.conFechas) rango = LimitesDias(o.desde, o.hasta);
    const db::Condicion enFechas = o.conFechas ? CondicionDias(db::Identificador::De(QStringLiteral("Fecha")), rango) : db::Condicion();

    Totales s;
    QDate ultima;
    PorFuentes(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString& origen) {
        // The latest invoice of this file: on one date the highest number;
        // on a date equal to one already shown, the earlier file's stays.
        {
            db::Consulta q(bd, db::SentenciaSql("SELECT \"Numero\", \"Fecha\" FROM %1%2 ORDER BY \"Fecha\" DESC, \"Numero\" DESC LIMIT 1",
                                                {n(QStringLiteral("Cabecera Facturas de Venta")), db::SentenciaSql::Donde(enFechas)}));
            // A file with no invoice, or whose first row has no date, leaves rows 2 and 3 as
            // earlier files set them.
            if (q.Paso() && !q.EsNulo(1)) {
                const QDate fecha = QDate::fromString(q.Texto(1).left(10), Qt::ISODate);
                // An empty cell means no file has given an invoice yet, so the first one found is
                // taken without comparing dates.
                if (t.filas[2][1].isEmpty() || fecha > ultima) {
                    ultima = fecha;
                    const auto numero = static_cast<std::int32_t>(q.Entero(0));
                    Poner(t, 2, FormatearValor(db::Valor(fecha)));
                    Poner(t, 3, ImporteDual(db::Valor(ADoble(TotalDocumento(numero, QStringLiteral("Facturas de Venta"), origen,
                                                                              QStringLiteral("Total"))))));
                }
            }
        }
        for (std::size_t k = 0; k < kNumFuentes; ++k) {
            const Fuente& f = kFuentes[k];
            // These sources have no rows in the table outside series-B mode, so writing them would
            // go past its end. Their sums stay at zero, which lets the balances below include them
            // in either mode.
            if (f.modoB && !modoB) continue;
            LeerFuente(bd, n, origen, f, rango, [&](const QString&, double importe, double horas) {
                s.importe[k] += importe;
                s.horas += horas;
                ++s.cuenta[k];
            });
            Poner(t, f.filaCuenta, FormatearValor(db::Valor(s.cuenta[k])));
            if (f.clase == Clase::Parte) Poner(t, f.filaCuenta + 1, FormatearValor(db::Valor(s.horas)));
            Poner(t, f.filaCuenta + (f.clase == Clase::Parte ? 2 : 1), ImporteDual(db::Valor(s.importe[k])));
        }
        const auto& i = s.importe;
        // Sales less purchases and work reports; quotes do not count. Sales of 1000, purchases of
        // 300 and reports of 200 give 500.
        Poner(t, 0, ImporteDual(db::Valor(i[kFacturasVenta] + i[kNotasVenta] - i[kFacturasCompra] - i[kPartes] - i[kNotasCompra])));
        // Money in less money out, with receipts and payments counted only once paid. Receipts of
        // 900 and income of 100, less payments of 400 and expenses of 50, give 550.
        Poner(t, 1, ImporteDual(db::Valor(i[kIngresos] + i[kRecibos] + i[kCobrosNotas] - i[kPagosProveedores] - i[kPagosRepresentantes] -
                                          i[kPagosEmpleados] - i[kGastos] - i[kPagosNotas])));
    });
}

// Must follow the order of kColumnas in CalcularAcumuladosEmpresa, as the amounts are placed by
// position. Quotes have no column here.
QStringList ColumnasAcumuladosEmpresa(bool modoB) {
    QStringList r{QStringLiteral("Facturas de Venta"),      QStringLiteral("Facturas de Compra"), QStringLiteral("Partes de Trabajo"),
                  QStringLiteral("Recibos"),                QStringLiteral("Ingresos"),           QStringLiteral("Pagos a Proveedores"),
                  QStringLiteral("Pagos a Representantes"), QStringLiteral("Pagos a Empleados"),  QStringLiteral("Gastos")};
    if (modoB)
        r << QStringLiteral("Notas de Venta") << QStringLiteral("Notas de Compra") << QStringLiteral("Cobros de Notas Venta")
          << QStringLiteral("Pagos de Notas Compra");
    return r;
}

void CalcularAcumuladosEmpresa(const OpcionesAcumuladosEmpresa& o, Tabla& t) {
    // Maps each monthly column to its source. The series-B ones come last, so taking the first 9
    // of the 13 leaves them out.
    static constexpr std::size_t kColumnas[] = {kFacturasVenta,      kFacturasCompra, kPartes,     kRecibos,    kIngresos,
                                                kPagosProveedores,   kPagosRepresentantes, kPagosEmpleados, kGastos,
                                                kNotasVenta,         kNotasCompra,    kCobrosNotas, kPagosNotas};
    // The first month is the earliest of any counted record; an undated one
    // hides nothing, a later one is past the last month.
    const std::size_t columnas = gModoB ? 13 : 9;
    std::vector<FuenteMes> fuentes(columnas);
    for (std::size_t c = 0; c < columnas; ++c) {
        fuentes[c].columna = c;
        // The column is captured by value because the reader is called after the loop has ended.
        // The unnamed argument is not needed, as these figures belong to no single party.
        fuentes[c].leer = [c](db::BaseDatos& bd, const Nombrar& n, const QString& origen, const db::Valor&, const CadaFilaMes& cada) {
            // No date range is passed, so every counted record reaches AcumularMeses with its
            // date. Only the first of the three values is used; the hours of the work reports are
            // dropped.
            LeerFuente(bd, n, origen, kFuentes[kColumnas[c]], {},
                       [&](const QString& fecha, double importe, double) { cada(fecha, {{importe, 0, 0}}); });
        };
    }
    AcumularMeses(fuentes, std::vector<FormatoMes>(columnas, FormatoMes::Importe), {o.otrasEmpresas, o.hoy}, t);
}

}  // namespace figuras
