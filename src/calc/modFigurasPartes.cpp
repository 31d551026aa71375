/*
 * Totals work reports for an employee or a type of work, and for an employee the paid payments as
 * well. The statistics gather figures for all works and for each single work at once, source by
 * source, and write the cells only after the last source. The monthly version describes the same
 * tables as sources for AcumularMeses. TitularPartes steers both: its column selects the reports,
 * and its conPagos flag adds the payment query along with its rows or columns. Captions and values
 * are built in separate lists, so their order must match.
 */
#include "calc/modFigurasPartes.h"

#include "calc/modFigurasMeses.h"

#include "calc/modImportes.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace figuras {

namespace {

// This exact text as the chosen work switches the monthly work filter off.
const QString kTodas = QStringLiteral("[Todos]");
const QString kPartes = QStringLiteral("Partes de Trabajo");

QString Pagos() { return tipos::Nombre(tipos::Movimientos::PagosEmpleados); }

// A report as the extremes keep it.
struct Parte {
    QString fecha;  // ISO text
    qint64 numero = 0;
    double importe = 0;
    // False until a dated report is taken, and also for a report without a date.
    bool hay = false;
};

// The figures of one column, either all works or one work. The same type holds one source's part
// and the total over the sources.
struct Cifras {
    double partes = 0, importePartes = 0, pagos = 0, importePagos = 0;
    Parte ultimo, primero;
};

// Within one source: the later (earlier) date, and on one date the higher number.
void Extremo(Parte& actual, const Parte& p, bool ultimo) {
    if (!actual.hay) {
        actual = p;
        return;
    }
    // ISO dates sort as text in date order: "2024-03-12" comes after "2024-03-05". The whole text
    // is compared, so a stored time counts as well.
    const int c = QString::compare(p.fecha, actual.fecha);
    // On equal dates the higher number wins in both directions. If reports 7 and 9 share the only
    // date, 9 is both the latest and the earliest.
    if ((ultimo ? c > 0 : c < 0) || (c == 0 && p.numero > actual.numero)) actual = p;
}

// Across sources: a later source replaces only a strictly later (earlier) date.
void ExtremoEntreFuentes(Parte& actual, const Parte& p, bool ultimo) {
    if (!p.hay) return;
    const int c = QString::compare(p.fecha, actual.fecha);
    if (!actual.hay || (ultimo ? c > 0 : c < 0)) actual = p;
}

// The range on M's date column, when given: both days whole, whatever time a stored date carries.
db::Condicion EnRango(const OpcionesEstadisticas& o, const QString& campo) {
    if (!o.conFechas) return {};
    return CondicionDias(db::Identificador::De(QStringLiteral("M"), campo), LimitesDias(o.desde, o.hasta));
}

// Reads three neighbouring columns from columna on: price, hours, currency. The SELECT lists must
// keep that order.
double ImporteParte(db::Consulta& q, int columna) {
    return ADoble(ImporteParteFilaMonedaPrincipal(q.Columna(columna), q.Columna(columna + 1), q.Columna(columna + 2)));
}

// Expects the amount at columna and its currency right after it.
double ImportePago(db::Consulta& q, int columna) {
    return ADoble(ImporteFilaMonedaPrincipal(q.Columna(columna), q.Columna(columna + 1)));
}

// The first ten characters are the day, so a stored time is not shown. Without a report the cell
// stays empty.
QString FechaVisible(const Parte& p) {
    return p.hay ? FormatearValor(db::Valor(QDate::fromString(p.fecha.left(10), Qt::ISODate))) : QString();
}

}  // namespace

TitularPartes PartesDeEmpleado() { return {QStringLiteral("Empleado"), true}; }
TitularPartes PartesDeTipoTrabajo() { return {QStringLiteral("Tipo de Trabajo"), false}; }

// Fills one column for all works and one for each work in o.obras. A blank code leaves the table
// with no rows at all.
void CalcularEstadisticasPartes(const TitularPartes& titular, const OpcionesEstadisticas& o, Tabla& t) {
    t.filas.clear();
    if (o.codigo.trimmed().isEmpty()) return;
    const db::Valor codigo = CodigoEntero(o.codigo);
    // The column name goes in through %1 as an identifier and the code through ? as a bound value,
    // so the same condition serves employees and types of work.
    const db::Condicion dePartes =
        db::Condicion("%1 = ?", {db::Identificador::De(QStringLiteral("M"), titular.columna)}, {codigo}) && EnRango(o, QStringLiteral("Fecha"));
    // Payments are dated by Vencimiento, so the range applies to that field here. The condition is
    // used only when the holder has payments.
    const db::Condicion dePagos =
        db::Condicion("M.\"Empleado\" = ? AND M.\"Estado\" = 'Pagado'", {codigo}) && EnRango(o, QStringLiteral("Vencimiento"));
    const int columnas = static_cast<int>(o.obras.size()) + 1;
    QStringList rotulos;
    if (titular.conPagos) rotulos << QStringLiteral("Saldo Actual");
    rotulos << QStringLiteral("Nº Total P. Trabajo") << QStringLiteral("Importe Total P. Trabajo");
    if (titular.conPagos) rotulos << QStringLiteral("Nº Total Pagos") << QStringLiteral("Importe Total Pagos");
    rotulos << QStringLiteral("Fecha Ultimo P. Trabajo") << QStringLiteral("Importe Ultimo P. Trabajo")
            << QStringLiteral("Fecha Primer P. Trabajo") << QStringLiteral("Importe Primer P. Trabajo");
    // The captions and empty cells are in place before reading starts, so an error while reading
    // leaves labelled rows without figures.
    for (const QString& r : rotulos) {
        QStringList f{r};
        for (int i = 0; i < columnas; ++i) f << QString();
        t.filas.push_back(f);
    }
    // Keeps the order of o.obras, so table column col belongs to obras[col - 1], column 0 being
    // the total.
    std::vector<qint64> obras;
    for (const QString& cabecera : o.obras) obras.push_back(CodigoDeTexto(cabecera));

    Cifras todas;
    QHash<qint64, Cifras> porObra;
    PorFuentes(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString&) {
        // This source's extremes, merged into the totals once it is read.
        Cifras fuenteTodas;
        QHash<qint64, Cifras> fuenteObras;
        {
            db::Consulta q(bd,
                           db::SentenciaSql("SELECT M.\"Obra\", M.\"Fecha\", M.\"Numero Parte\", M.\"Precio\", M.\"Horas\", M.\"Moneda\" "
                                            "FROM %1 AS M%2",
                                            {n(kPartes), db::SentenciaSql::Donde(dePartes)}));
            while (q.Paso()) {
                const Parte p{q.EsNulo(1) ? QString() : q.Texto(1), q.Entero(2), ImporteParte(q, 3), !q.EsNulo(1)};
                const auto contar = [&](Cifras& c) {
                    c.partes += 1;
                    c.importePartes += p.importe;
                    // An undated report counts, but is neither the latest nor the earliest.
                    if (p.hay) {
                        Extremo(c.ultimo, p, true);
                        Extremo(c.primero, p, false);
                    }
                };
                // The total takes in the reports of works that have no column in the table, so it
                // can exceed the sum of the columns shown.
                contar(fuenteTodas);
                // A report of no work counts in "[Todos]" only.
                if (!q.EsNulo(0)) contar(fuenteObras[q.Entero(0)]);
            }
        }
        if (titular.conPagos) {
            db::Consulta q(bd, db::SentenciaSql("SELECT M.\"Obra\", M.\"Importe\", M.\"Moneda\" FROM %1 AS M%2",
                                                {n(Pagos()), db::SentenciaSql::Donde(dePagos)}));
            while (q.Paso()) {
                const double importe = ImportePago(q, 1);
                const auto contar = [&](Cifras& c) {
                    c.pagos += 1;
                    c.importePagos += importe;
                };
                contar(fuenteTodas);
                if (!q.EsNulo(0)) contar(fuenteObras[q.Entero(0)]);
            }
        }
        // Counts and amounts simply add up, while the extremes go through the stricter rule
        // between sources. That is why each source is gathered apart first: report numbers of
        // different files are not weighed against each other.
        const auto sumar = [](Cifras& total, const Cifras& fuente) {
            total.partes += fuente.partes;
            total.importePartes += fuente.importePartes;
            total.pagos += fuente.pagos;
            total.importePagos += fuente.importePagos;
            ExtremoEntreFuentes(total.ultimo, fuente.ultimo, true);
            ExtremoEntreFuentes(total.primero, fuente.primero, false);
        };
        sumar(todas, fuenteTodas);
        for (auto it = fuenteObras.cbegin(); it != fuenteObras.cend(); ++it) sumar(porObra[it.key()], it.value());
    });

    for (int col = 0; col < columnas; ++col) {
        // A work with no reports or payments is not in the hash, and value() then gives an empty
        // Cifras: zero counts and amounts, and no extremes.
        const Cifras c = col == 0 ? todas : porObra.value(obras[static_cast<std::size_t>(col - 1)]);
        QStringList valores;
        // What the reports are worth less what was paid: 1200 worked and 900 paid leave 300.
        if (titular.conPagos) valores << ImporteDual(db::Valor(c.importePartes - c.importePagos));
        valores << FormatearValor(db::Valor(c.partes)) << ImporteDual(db::Valor(c.importePartes));
        if (titular.conPagos) valores << FormatearValor(db::Valor(c.pagos)) << ImporteDual(db::Valor(c.importePagos));
        valores << FechaVisible(c.ultimo) << (c.ultimo.hay ? ImporteDual(db::Valor(c.ultimo.importe)) : QString())
                << FechaVisible(c.primero) << (c.primero.hay ? ImporteDual(db::Valor(c.primero.importe)) : QString());
        // Value i belongs to caption i, and the cell is shifted by one because column 0 holds the
        // caption. The conditions on conPagos must be the same in both lists.
        for (int i = 0; i < valores.size(); ++i) t.filas[static_cast<std::size_t>(i)][col + 1] = valores[i];
    }
}

QStringList ColumnasAcumuladosPartes(const TitularPartes& titular) {
    QStringList r{QStringLiteral("Nº P. Trabajo"), QStringLiteral("Importe P. Trabajo")};
    if (titular.conPagos) r << QStringLiteral("Nº Pagos") << QStringLiteral("Importe Pagos");
    return r;
}

void CalcularAcumuladosPartes(const TitularPartes& titular, const OpcionesAcumulados& o, Tabla& t) {
    t.filas.clear();
    if (o.codigo.trimmed().isEmpty()) return;
    const db::Valor codigo = CodigoEntero(o.codigo);
    db::Condicion obra;
    if (o.obra != kTodas) obra = db::Condicion("M.\"Obra\" = ?", {db::Valor(CodigoDeTexto(o.obra))});
    // The reports, then the paid payments: the earliest of either starts the rows.
    FuenteMes partes;
    partes.tabla = kPartes;
    partes.fecha = "M.\"Fecha\"";
    partes.valores = "M.\"Precio\", M.\"Horas\", M.\"Moneda\"";
    partes.filtro = db::Condicion("%1 = ?", {db::Identificador::De(QStringLiteral("M"), titular.columna)}, {codigo}) && obra;
    // Column 0 of the query is the date, so price, hours and currency start at 1. The leading 1 is
    // the report itself: summed over a month it becomes the count.
    partes.valor = [](db::Consulta& q) { return CifrasFila{{1, ImporteParte(q, 1), 0}}; };
    partes.cifras = 2;
    std::vector<FuenteMes> fuentes{partes};
    if (titular.conPagos) {
        // Copying the reports' source keeps cifras at 2. The table, the fields, the filter and the
        // way of valuing a row are replaced below.
        FuenteMes pagos = partes;
        pagos.tabla = Pagos();
        pagos.fecha = "M.\"Vencimiento\"";
        pagos.valores = "M.\"Importe\", M.\"Moneda\"";
        pagos.filtro = db::Condicion("M.\"Empleado\" = ?", {codigo}) && obra && db::Condicion("M.\"Estado\" = 'Pagado'");
        pagos.valor = [](db::Consulta& q) { return CifrasFila{{1, ImportePago(q, 1), 0}}; };
        // The reports fill columns 0 and 1, so the payments go to 2 and 3, in the order of
        // ColumnasAcumuladosPartes.
        pagos.columna = 2;
        fuentes.push_back(std::move(pagos));
    }
    std::vector<FormatoMes> columnas;
    // Each source brings a count and an amount, so an employee gets four columns and a type of
    // work two.
    for (std::size_t k = 0; k < fuentes.size(); ++k) columnas.insert(columnas.end(), {FormatoMes::Cuenta, FormatoMes::Importe});
    AcumularMeses(fuentes, columnas, {o.otrasEmpresas, o.hoy}, t);
}

}  // namespace figuras
