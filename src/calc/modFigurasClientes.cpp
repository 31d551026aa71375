/*
 * Computes the statistics and monthly figures of clients, suppliers, agents and zones with one set
 * of routines. A Cifras lists the kinds of rows and their captions, and a Titular says how a row
 * belongs to the party. A request becomes a plan and a Filtro, LeerFilas turns the database rows
 * into Fila values in the main currency, and SumarFuente adds them into columns and writes the
 * cells. EstadisticasCifrasAparte splits the same statistics into Preparar, Leer and Escribir, to
 * be called in that order on shared data. The kinds that take part depend on gModoB when the plan
 * or the monthly request is made.
 */
#include "calc/modFigurasClientes.h"

#include "calc/modFigurasMeses.h"

#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"
#include "platform/db/LecturaAparte.h"
#include "platform/system/PuntosDeControl.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <algorithm>
#include <tuple>

namespace figuras {

namespace {

const QString kTodas = QStringLiteral("[Todos]");

// One row of a kind: its number, works, date and amount in the main currency.
struct Fila {
    // Identifies the row when the works of its lines are attached later, and settles ties between
    // rows of the same day.
    qint64 numero = 0;
    std::vector<qint64> obras;  // the header's or the row's work, or every distinct work of the lines
    QString fecha;
    double importe = 0;
    double comision = 0;  // an agent's commission on a document, in the main currency
};

void AnadirObra(Fila& f, const db::Valor& obra) {
    if (!obra.EsNuloOVacio()) f.obras.push_back(obra.Entero());
}

// The condition on a document header that one of its lines is booked to the work (one bound value).
db::Condicion CondicionObraEnLineas(const QString& origen, const Partida& p, const db::Valor& obra) {
    // Testing the header's number against a subquery, instead of joining the lines, returns a
    // document once even if three of its lines are booked to the work.
    return db::Condicion("\"Numero\" IN (SELECT \"Numero\" FROM %1 WHERE \"Obra\" = ?)",
                         {db::Identificador::De(origen, tipos::LineasDe(p.tabla))}, {obra});
}

// The date filter uses the same column that LeerFilas puts in Fila::fecha, so filtering, months
// and latest or earliest rows agree on what dates a row.
QString CampoFecha(const Partida& p) { return p.documento ? QStringLiteral("Fecha") : QStringLiteral("Vencimiento"); }

// The rows of one kind in one source that meet the condition, in number
// order: a document's total as its display text in the main currency gives
// it, a movement's Importe likewise; movements count once paid.
std::vector<Fila> LeerFilas(db::BaseDatos& bd, const Nombrar& n, const QString& origen, const Partida& p, db::Condicion condicion) {
    std::vector<Fila> filas;
    if (p.documento) {
        const db::Identificador cabecera = n(tipos::CabeceraDe(p.tabla));
        // Every header with its total and commission in one pass over the
        // headers and lines, each rounded in its document's currency, then converted.
        const std::vector<db::SentenciaSql> otras{p.obraEnLineas ? db::SentenciaSql("NULL") : db::SentenciaSql("\"Obra\""), "\"Fecha\""};
        // Column 0 of q is the number, 1 the work and 2 the date. Where the lines carry the work,
        // a NULL holds its place so that the date stays in column 2.
        CalcularTotalesDocumentos(p.tabla, origen, condicion, otras, [&](std::int32_t numero, const TotalesDocumento& t, const db::Consulta& q) {
            Fila f{numero, {}, q.EsNulo(2) ? QString() : q.Texto(2), ValorMonedaPrincipal(ConceptoTotales(t, QStringLiteral("Total")), t.moneda),
                   ValorMonedaPrincipal(t.comision, t.moneda)};
            AnadirObra(f, q.Columna(1));
            filas.push_back(std::move(f));
        });
        // With no document there are no lines to look up, so the second statement is spared.
        if (filas.empty()) return filas;
        if (p.obraEnLineas) {
            // Every distinct work of each document's lines, in one statement.
            QHash<qint64, std::size_t> posicion;
            for (std::size_t i = 0; i < filas.size(); ++i) posicion.insert(filas[i].numero, i);
            // Repeats the header condition in the subquery, so the lines read belong to the same
            // documents. DISTINCT gives a work once per document, however many lines name it.
            db::Consulta l(
                bd, db::SentenciaSql("SELECT DISTINCT \"Numero\", \"Obra\" FROM %1 WHERE \"Numero\" IN (SELECT \"Numero\" FROM %2%3)",
                                     {n(tipos::LineasDe(p.tabla)), cabecera, db::SentenciaSql::Donde(condicion)}));
            while (l.Paso()) {
                const auto it = posicion.constFind(l.Entero(0));
                // A line whose document was not delivered above is passed over.
                if (it != posicion.constEnd()) AnadirObra(filas[it.value()], l.Columna(1));
            }
        }
        return filas;
    }
    // A kind that is neither a document nor a known table of movements is an error, not an empty
    // result.
    const tipos::TablaMovimientos* m = tipos::MovimientosDe(p.tabla);
    if (!m) db::Lanzar(db::error::SintaxisConsulta, QStringLiteral("«%1» no es una tabla de cobros ni de pagos").arg(p.tabla));
    // The condition was received by value, so this addition does not reach the caller's copy.
    condicion &= db::Condicion("\"Estado\" = 'Pagado'");
    // The first column is the table's own key, whatever its name, so ordering by position gives
    // number order.
    db::Consulta q(bd, db::SentenciaSql("SELECT %1, \"Obra\", \"Vencimiento\", \"Importe\", \"Moneda\" FROM %2%3 ORDER BY 1",
                                        {db::Identificador::De(m->clave), n(m->nombre), db::SentenciaSql::Donde(condicion)}));
    while (q.Paso()) {
        Fila f{q.Entero(0), {}, q.EsNulo(2) ? QString() : q.Texto(2), ADoble(ImporteFilaMonedaPrincipal(q.Columna(3), q.Columna(4)))};
        AnadirObra(f, q.Columna(1));
        filas.push_back(std::move(f));
    }
    return filas;
}

// The condition and values of one kind: the party, then the work and the dates when given.
struct Filtro {
    db::Valor codigo;
    db::Valor obra;              // empty: every work
    db::Parametros fechas;       // empty: every date
    // Joins the conditions in a fixed way: the party always, the work and the dates only when they
    // are set. A document whose works are on its lines is matched through them, the rest through
    // the Obra column of the row itself.
    std::vector<Fila> Leer(db::BaseDatos& bd, const Nombrar& n, const QString& origen, const Titular& t, const Partida& p) const {
        db::Condicion condicion = CondicionTitular(t, origen, codigo);
        if (!obra.EsNuloOVacio())
            condicion &= p.documento && p.obraEnLineas ? CondicionObraEnLineas(origen, p, obra) : db::Condicion("\"Obra\" = ?", {obra});
        if (!fechas.empty()) condicion &= CondicionDias(db::Identificador::De(CampoFecha(p)), fechas);
        return LeerFilas(bd, n, origen, p, condicion);
    }
};

QStringList FilaVacia(const QString& rotulo, int celdas) {
    QStringList f{rotulo};
    for (int i = 0; i < celdas; ++i) f << QString();
    return f;
}

// An empty or unreadable text gives an invalid date, which callers must test before they compare.
QDate FechaDe(const QString& texto) { return QDate::fromString(texto.left(10), Qt::ISODate); }

// --- statistics ---------------------------------------------------------------------------

// The latest or earliest row of the closing kind.
struct Extremo {
    // The date doubles as the mark of presence: while it is invalid, no row has been chosen and
    // the other fields mean nothing.
    QDate fecha;
    qint64 numero = 0;
    double importe = 0;
    double comision = 0;
    bool Hay() const { return fecha.isValid(); }
};

// Within one source: by date, a tie by the highest number, as the calculated fields choose.
void Candidato(Extremo& e, const Fila& f, bool ultima) {
    // A row without a valid date is still counted and added elsewhere, but can be neither the
    // latest nor the earliest.
    const QDate d = FechaDe(f.fecha);
    if (!d.isValid()) return;
    // The tie rule is the same at both ends: of invoices 7 and 9 on one day, 9 is taken both as
    // the latest and as the earliest.
    if (!e.Hay() || (ultima ? d > e.fecha : d < e.fecha) || (d == e.fecha && f.numero > e.numero))
        e = {d, f.numero, f.importe, f.comision};
}

// Over the sources: only a strictly later (earlier) date replaces.
void Combinar(Extremo& e, const Extremo& otro, bool ultima) {
    // On equal dates the source read first keeps its place, because numbers of different companies
    // cannot be compared.
    if (otro.Hay() && (!e.Hay() || (ultima ? otro.fecha > e.fecha : otro.fecha < e.fecha))) e = otro;
}

// The running sums of one table column. The vectors are indexed by the kind's place in the plan's
// list, and the commission stays at zero for kinds without one.
struct ColumnaCifras {
    std::vector<qint32> cuenta;
    std::vector<double> importe;
    std::vector<double> comision;
    Extremo ultima, primera;
};

// The caption decides. Labels, cells and monthly columns must all ask this same question, or the
// rows of later kinds would shift.
bool ConComision(const Partida& p) { return !p.comision.isEmpty(); }

// Walks the rows in the order in which RotulosEstadisticas laid them out, and a change in one
// needs the same change in the other. Row 0 is filled after the kinds, once the balance is known.
// With four kinds without commission the kinds take rows 1 to 8 and the latest invoice starts at
// row 9.
void EscribirColumna(Tabla& t, const ColumnaCifras& c, const Cifras& cifras, const std::vector<Partida>& partidas, int celda) {
    double saldo = 0;
    std::size_t fila = 1;
    for (std::size_t k = 0; k < partidas.size(); ++k) {
        t.filas[fila++][celda] = FormatearValor(db::Valor(c.cuenta[k]));
        t.filas[fila++][celda] = ImporteDual(db::Valor(c.importe[k]));
        if (ConComision(partidas[k])) t.filas[fila++][celda] = ImporteDual(db::Valor(c.comision[k]));
        // Where a kind has a commission, that is what is owed, not the document's total: an
        // invoice of 1000 with a commission of 50, less a payment of 20, leaves a balance of 30.
        saldo += partidas[k].signo * (ConComision(partidas[k]) ? c.comision[k] : c.importe[k]);
    }
    t.filas[0][celda] = ImporteDual(db::Valor(saldo));
    // This layout closes with three rows for the latest document only. The cells stay empty, not
    // zero, when there is none.
    if (cifras.ultimaConComision) {
        const Extremo& e = c.ultima;
        t.filas[fila][celda] = e.Hay() ? FormatearValor(db::Valor(e.fecha)) : QString();
        t.filas[fila + 1][celda] = e.Hay() ? ImporteDual(db::Valor(e.importe)) : QString();
        t.filas[fila + 2][celda] = e.Hay() ? ImporteDual(db::Valor(e.comision)) : QString();
        return;
    }
    // Latest before earliest, as the closing captions are ordered, with two rows for each.
    for (const Extremo* e : {&c.ultima, &c.primera}) {
        t.filas[fila][celda] = e->Hay() ? FormatearValor(db::Valor(e->fecha)) : QString();
        t.filas[fila + 1][celda] = e->Hay() ? ImporteDual(db::Valor(e->importe)) : QString();
        fila += 2;
    }
}

}  // namespace

// The empty table names tell CondicionTitular to compare the column directly with the code.
Titular TitularCliente() { return {QStringLiteral("Cliente"), QString(), QString(), QString()}; }

Titular TitularProveedor() { return {QStringLiteral("Proveedor"), QString(), QString(), QString()}; }

// A zone is reached in two steps: the row's client is looked up in Clientes, and that client's
// Zona in Zonas.
Titular TitularZona() {
    return {QStringLiteral("Cliente"), QStringLiteral("Clientes"), QStringLiteral("Zona"), QStringLiteral("Zonas")};
}

// Gives a condition with one bound value in both forms. The subquery's tables are qualified with
// origen, so that parties and groups are taken from the company whose rows are being read.
db::Condicion CondicionTitular(const Titular& t, const QString& origen, const db::Valor& codigo) {
    using db::Identificador;
    if (t.tablaPartes.isEmpty()) return db::Condicion("%1 = ?", {Identificador::De(t.campo)}, {codigo});
    // Inner joins: a party that does not exist, or whose group does not, is nobody's.
    return db::Condicion("%1 IN (SELECT P_.\"Codigo\" FROM %2 AS P_ JOIN %3 AS G_ ON G_.\"Codigo\" = P_.%4 WHERE G_.\"Codigo\" = ?)",
                         {Identificador::De(t.campo), Identificador::De(origen, t.tablaPartes), Identificador::De(origen, t.tablaGrupo),
                          Identificador::De(t.campoGrupo)},
                         {codigo});
}

// The kinds alternate documents, which add to the balance, and their collections, which take from
// it. The 0 after them is the place of the kind whose latest and earliest rows close the
// statistics, so it must follow the invoices if they move. The list is built on the first call and
// shared afterwards.
const Cifras& CifrasClientes() {
    using tipos::Documento;
    using tipos::Movimientos;
    static const Cifras c{
        QStringLiteral("Saldo Actual"),
        {{tipos::Nombre(Documento::FacturasVenta), true, false, 1, QStringLiteral("Nº Total Facturas"),
          QStringLiteral("Importe Total Facturas"), QStringLiteral("Nº Facturas"), QStringLiteral("Importe Facturas"),
          QStringLiteral("Facturas de Venta")},
         {tipos::De(Movimientos::RecibosClientes).nombre, false, false, -1, QStringLiteral("Nº Total Recibos"),
          QStringLiteral("Importe Total Recibos"), QStringLiteral("Nº Recibos"), QStringLiteral("Importe Recibos "),
          QStringLiteral("Recibos de Cliente")},
         {tipos::Nombre(Documento::NotasVenta), true, true, 1, QStringLiteral("Nº Total Notas"), QStringLiteral("Importe Total Notas"),
          QStringLiteral("Nº Notas Venta"), QStringLiteral("Importe Notas de Venta"), QStringLiteral("Notas de Venta")},
         {tipos::De(Movimientos::CobrosNotasVenta).nombre, false, true, -1, QStringLiteral("Nº Total Cobros de Notas"),
          QStringLiteral("Importe Total Cobros de Notas"), QStringLiteral("Nº Cobros de Notas"),
          QStringLiteral("Importe Cobros de Notas"), QStringLiteral("Cobros de Notas")}},
        0,
        {QStringLiteral("Fecha Ultima Factura"), QStringLiteral("Importe Ultima Factura"), QStringLiteral("Fecha Primera Factura"),
         QStringLiteral("Importe Primera Factura")}};
    return c;
}

Titular TitularRepresentante() { return {QStringLiteral("Representante"), QString(), QString(), QString()}; }

const Cifras& CifrasRepresentantes() {
    using tipos::Documento;
    // Builds a document kind with its commission captions. Setting comision is what gives the kind
    // a third row and column, and makes the balance use the commission.
    const auto documento = [](Documento d, bool modoB, const char* cuenta, const char* importe, const char* comision,
                              const char* columnaCuenta, const char* columnaImporte, const char* columnaComision) {
        Partida p{tipos::Nombre(d), true, modoB, 1, QString::fromUtf8(cuenta), QString::fromUtf8(importe),
                  QString::fromUtf8(columnaCuenta), QString::fromUtf8(columnaImporte), tipos::Nombre(d)};
        p.comision = QString::fromUtf8(comision);
        p.columnaComision = QString::fromUtf8(columnaComision);
        return p;
    };
    const QString pagos = tipos::De(tipos::Movimientos::PagosRepresentantes).nombre;
    // The final true selects the closing rows with a commission, so the three captions before it
    // must be date, amount and commission of the latest invoice. Payments have no commission
    // caption and enter the balance by their amount.
    static const Cifras c{
        QStringLiteral("Saldo Actual"),
        {documento(Documento::FacturasVenta, false, "Nº Total Facturas", "Importe Total Facturas", "Importe Comisiones Facturas",
                   "Nº Facturas", "Importe Facturas", "Comision Facturas"),
         {pagos, false, false, -1, QStringLiteral("Nº Total Pagos"), QStringLiteral("Importe Total Pagos"), QStringLiteral("Nº Pagos"),
          QStringLiteral("Importe Pagos"), pagos},
         documento(Documento::NotasVenta, true, "Nº Total Notas", "Importe Total Notas", "Importe Comisiones Notas", "Nº Notas Venta",
                   "Importe Notas de Venta", "Comision Notas de Venta")},
        0,
        {QStringLiteral("Fecha Ultima Factura"), QStringLiteral("Importe Ultima Factura"), QStringLiteral("Comision Ultima Factura")},
        true};
    return c;
}

const Cifras& CifrasProveedores() {
    using tipos::Documento;
    using tipos::Movimientos;
    // The lambda runs once and lets the list be adjusted before it becomes constant. The balance
    // and closing captions are borrowed from the clients, so a change there shows here too.
    static const Cifras c = [] {
        Cifras r{CifrasClientes().saldo,
                 {{tipos::Nombre(Documento::FacturasCompra), true, false, 1, QStringLiteral("Nº Total Facturas"),
                   QStringLiteral("Importe Total Facturas"), QStringLiteral("Nº Facturas"), QStringLiteral("Importe Facturas"),
                   tipos::Nombre(Documento::FacturasCompra)},
                  {tipos::Nombre(Movimientos::PagosProveedores), false, false, -1, QStringLiteral("Nº Total Pagos"),
                   QStringLiteral("Importe Total Pagos"), QStringLiteral("Nº Pagos"), QStringLiteral("Importe Pagos"),
                   tipos::Nombre(Movimientos::PagosProveedores)},
                  {tipos::Nombre(Documento::NotasCompra), true, true, 1, QStringLiteral("Nº Total Notas"),
                   QStringLiteral("Importe Total Notas"), QStringLiteral("Nº Notas Compra"), QStringLiteral("Importe Notas de Compra"),
                   tipos::Nombre(Documento::NotasCompra)},
                  {tipos::Nombre(Movimientos::PagosNotasCompra), false, true, -1, QStringLiteral("Nº Total Pagos de Notas"),
                   QStringLiteral("Importe Total Pagos de Notas"), QStringLiteral("Nº Pagos de Notas"),
                   QStringLiteral("Importe Pagos de Notas"), QStringLiteral("Pagos de Notas")}},
                 0,
                 CifrasClientes().rotulosExtremos};
        // Purchase documents carry the work on their lines, so one of them may reach several
        // works. Payments keep the work on their own row.
        for (Partida& p : r.partidas) p.obraEnLineas = p.documento;
        return r;
    }();
    return c;
}

// Keeps the order but closes the gaps, so a kind's place here may differ from its place in
// cifras.partidas. Indexes of the two lists must not be mixed.
std::vector<Partida> PartidasDe(const Cifras& cifras, bool modoB) {
    std::vector<Partida> r;
    for (const Partida& p : cifras.partidas)
        if (modoB || !p.soloModoB) r.push_back(p);
    return r;
}

namespace {

// What the statistics take from the request before any read.
struct PlanEstadisticas {
    // The kinds that take part in this request; figures, statements and rows read are indexed by
    // their place here.
    std::vector<Partida> partidas;
    int celdas = 1;
    Filtro filtro;
    QHash<qint64, int> columnaDe;  // a work's column by its code
    QString cierre;                // the kind whose latest and earliest rows close them
};

PlanEstadisticas PlanificarEstadisticas(const Cifras& cifras, const OpcionesEstadisticas& o) {
    PlanEstadisticas p;
    p.partidas = PartidasDe(cifras, gModoB);
    p.celdas = static_cast<int>(o.obras.size()) + 1;
    // A work code heads one column; rows of no work, or of a work without one, count in "[Todos]" only.
    for (int i = 0; i < o.obras.size(); ++i)
        if (!p.columnaDe.contains(CodigoDeTexto(o.obras[i]))) p.columnaDe.insert(CodigoDeTexto(o.obras[i]), i + 1);
    // The closing kind is kept by table name because its index refers to the unfiltered list.
    p.cierre = cifras.partidas[cifras.extremos].tabla;
    return p;
}

// The request's code and dates: throws for a code or date that is none.
Filtro FiltroEstadisticas(const OpcionesEstadisticas& o) {
    // The work is left empty on purpose: the statistics read the rows of all works and share them
    // out among the columns.
    Filtro f;
    f.codigo = CodigoEntero(o.codigo);
    if (o.conFechas) f.fechas = LimitesDias(o.desde, o.hasta);
    return f;
}

// The rows with their labels, every cell empty.
void RotulosEstadisticas(const Cifras& cifras, const PlanEstadisticas& p, Tabla& t) {
    // Fixes the row layout: the balance, two or three rows per kind, then the closing rows.
    // EscribirColumna addresses the cells by this order, so the labels must be in place before it
    // runs.
    t.filas.clear();
    t.filas.push_back(FilaVacia(cifras.saldo, p.celdas));
    for (const Partida& k : p.partidas) {
        t.filas.push_back(FilaVacia(k.cuenta, p.celdas));
        t.filas.push_back(FilaVacia(k.importe, p.celdas));
        if (ConComision(k)) t.filas.push_back(FilaVacia(k.comision, p.celdas));
    }
    for (const QString& r : cifras.rotulosExtremos) t.filas.push_back(FilaVacia(r, p.celdas));
}

std::vector<ColumnaCifras> ColumnasVacias(const PlanEstadisticas& p) {
    const std::size_t n = p.partidas.size();
    // Each column gets one zero per kind, so kinds without rows show zeros and no index needs a
    // check later.
    return std::vector<ColumnaCifras>(static_cast<std::size_t>(p.celdas),
                                      ColumnaCifras{std::vector<qint32>(n, 0), std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), {}, {}});
}

// One source's rows of each kind (leer: those of the kind at its place) into
// the columns, and the cells written with the sums so far.
void SumarFuente(const Cifras& cifras, const PlanEstadisticas& p, const std::function<std::vector<Fila>(std::size_t)>& leer,
                 std::vector<ColumnaCifras>& columnas, Tabla& t) {
    // Latest and earliest are first sought within this source and merged afterwards, because ties
    // are settled by number inside a company but by reading order between companies.
    std::vector<Extremo> ultimas(columnas.size()), primeras(columnas.size());
    for (std::size_t k = 0; k < p.partidas.size(); ++k) {
        const bool extremos = p.partidas[k].tabla == p.cierre;
        for (const Fila& f : leer(k)) {
            // "[Todos]" once, then each work column the row reaches once.
            std::vector<int> celdasFila{0};
            for (qint64 obra : f.obras)
                if (const int c = p.columnaDe.value(obra, -1); c >= 0 && std::find(celdasFila.begin(), celdasFila.end(), c) == celdasFila.end())
                    celdasFila.push_back(c);
            for (int c : celdasFila) {
                if (c < 0) continue;
                ColumnaCifras& col = columnas[static_cast<std::size_t>(c)];
                ++col.cuenta[k];
                col.importe[k] += f.importe;
                col.comision[k] += f.comision;
                if (extremos) {
                    Candidato(ultimas[static_cast<std::size_t>(c)], f, true);
                    Candidato(primeras[static_cast<std::size_t>(c)], f, false);
                }
            }
        }
    }
    // The cells show the sums of the sources read so far.
    for (std::size_t c = 0; c < columnas.size(); ++c) {
        Combinar(columnas[c].ultima, ultimas[c], true);
        Combinar(columnas[c].primera, primeras[c], false);
        // Rewrites the whole column from the accumulated sums, balance included, so doing it after
        // each source never adds a figure twice. The label takes table column 0, hence the + 1.
        EscribirColumna(t, columnas[c], cifras, p.partidas, static_cast<int>(c) + 1);
    }
}

// A value of a row read apart, as db::Consulta::Columna gives a number.
bool HayValor(const db::FilaAparte& f, int i) { return !f.EsNulo(i) && !f.Texto(i).isEmpty(); }

}  // namespace

void CalcularEstadisticasCifras(const Cifras& cifras, const Titular& titular, const OpcionesEstadisticas& o, Tabla& t) {
    PlanEstadisticas p = PlanificarEstadisticas(cifras, o);
    RotulosEstadisticas(cifras, p, t);
    // Comes after the labels, so a refused code or date leaves the labelled rows with empty cells.
    p.filtro = FiltroEstadisticas(o);
    std::vector<ColumnaCifras> columnas = ColumnasVacias(p);
    // Each source is read and added before the next one, so if a later company fails, the cells
    // keep the figures of the earlier ones.
    PorFuentes(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString& origen) {
        SumarFuente(cifras, p, [&](std::size_t k) { return p.filtro.Leer(bd, n, origen, titular, p.partidas[k]); }, columnas, t);
    });
}

// --- the statistics read apart ------------------------------------------------------------

struct EstadisticasCifrasAparte::Datos {
    // Held as copies, so the later steps do not depend on the objects passed to the constructor.
    Cifras cifras;
    Titular titular;
    OpcionesEstadisticas opciones;
    PlanEstadisticas plan;
    // Each kind's statements, made on the window's thread.
    struct Lectura {
        // Set only for document kinds, and Leer uses it to tell them from movements.
        std::shared_ptr<const PreparacionTotales> totales;  // a document kind
        db::SentenciaSql numeros, cabeceras, obrasLineas, movimientos;
    };
    // Parallel to the plan's kinds: the statements at place k read the kind at place k.
    std::vector<Lectura> lecturas;
    std::vector<std::vector<Fila>> filas;  // by kind, once read
};

// Makes only the plan, without converting the code or the dates, so Rotulos can be used at once
// and a bad request shows up first in Preparar.
EstadisticasCifrasAparte::EstadisticasCifrasAparte(const Cifras& cifras, const Titular& titular, const OpcionesEstadisticas& o)
    : d_(std::make_shared<Datos>()) {
    d_->cifras = cifras;
    d_->titular = titular;
    d_->opciones = o;
    d_->plan = PlanificarEstadisticas(cifras, o);
}

// Turns the request into finished statements, so that Leer needs only those and a connection. It
// appends to the list of statements and so must run once per object. A refused code or date throws
// before any statement is made.
void EstadisticasCifrasAparte::Preparar() {
    d_->plan.filtro = FiltroEstadisticas(d_->opciones);
    const Titular& titular = d_->titular;
    const Filtro& filtro = d_->plan.filtro;
    for (const Partida& p : d_->plan.partidas) {
        // The condition as Filtro::Leer makes it for the open company.
        db::Condicion condicion = CondicionTitular(titular, QString(), filtro.codigo);
        if (!filtro.obra.EsNuloOVacio())
            condicion &= p.documento && p.obraEnLineas ? CondicionObraEnLineas(QString(), p, filtro.obra) : db::Condicion("\"Obra\" = ?", {filtro.obra});
        if (!filtro.fechas.empty()) condicion &= CondicionDias(db::Identificador::De(CampoFecha(p)), filtro.fechas);
        Datos::Lectura l;
        if (p.documento) {
            const db::Identificador cabecera = db::Identificador::De(tipos::CabeceraDe(p.tabla));
            l.totales = PrepararTotales(p.tabla);
            // This selection serves twice: it tells the totals which documents to work on, and it
            // is the subquery that picks their lines.
            l.numeros = db::SentenciaSql("SELECT \"Numero\" FROM %1%2", {cabecera, db::SentenciaSql::Donde(condicion)});
            // Same three columns as in LeerFilas, with NULL in place of the work when the lines
            // carry it.
            l.cabeceras = db::SentenciaSql("SELECT \"Numero\", %1, \"Fecha\" FROM %2%3",
                                           {p.obraEnLineas ? db::SentenciaSql("NULL") : db::SentenciaSql("\"Obra\""), cabecera,
                                            db::SentenciaSql::Donde(condicion)});
            if (p.obraEnLineas)
                l.obrasLineas = db::SentenciaSql("SELECT DISTINCT \"Numero\", \"Obra\" FROM %1 WHERE \"Numero\" IN (%2)",
                                                 {db::Identificador::De(tipos::LineasDe(p.tabla)), l.numeros});
        } else {
            const tipos::TablaMovimientos* m = tipos::MovimientosDe(p.tabla);
            if (!m) db::Lanzar(db::error::SintaxisConsulta, QStringLiteral("«%1» no es una tabla de cobros ni de pagos").arg(p.tabla));
            condicion &= db::Condicion("\"Estado\" = 'Pagado'");
            l.movimientos = db::SentenciaSql("SELECT %1, \"Obra\", \"Vencimiento\", \"Importe\", \"Moneda\" FROM %2%3 ORDER BY 1",
                                             {db::Identificador::De(m->clave), db::Identificador::De(m->nombre), db::SentenciaSql::Donde(condicion)});
        }
        // Pushed for both sorts of kind, which keeps the places equal to those of the plan.
        d_->lecturas.push_back(std::move(l));
    }
}

void EstadisticasCifrasAparte::Rotulos(Tabla& tabla) const { RotulosEstadisticas(d_->cifras, d_->plan, tabla); }

// Collects the rows without touching the table or the sums, which are left to Escribir. It repeats
// what LeerFilas does, through the separate connection, so a change to the columns, the currency
// conversion or the paid-only rule belongs in both.
void EstadisticasCifrasAparte::Leer(db::LecturaAparte& lectura) {
    PuntoDeControl(QStringLiteral("cifras apartadas"));
    // Filled locally and handed over at the end, so a failure halfway leaves the stored rows as
    // they were.
    std::vector<std::vector<Fila>> todas;
    for (std::size_t k = 0; k < d_->lecturas.size(); ++k) {
        const Datos::Lectura& l = d_->lecturas[k];
        const Partida& p = d_->plan.partidas[k];
        std::vector<Fila> filas;
        if (l.totales) {
            // Each header's work and date, then the totals in number order.
            QHash<qint64, std::pair<std::optional<qint64>, QString>> cabeceras;
            // Read before the totals because their callback gives only the number and the figures.
            // Work and date are then found by number.
            lectura.Filas(l.cabeceras, {}, [&](const db::FilaAparte& f) {
                cabeceras.insert(f.Entero(0), {HayValor(f, 1) ? std::optional<qint64>(f.Entero(1)) : std::nullopt,
                                               f.EsNulo(2) ? QString() : f.Texto(2)});
            });
            CalcularTotalesAparte(*l.totales, lectura, p.tabla, l.numeros, [&](std::int32_t numero, const TotalesDocumento& t) {
                // A number without a stored header gives no work and an empty date, so the
                // document would count but could not be the latest or earliest.
                const auto c = cabeceras.value(numero);
                Fila f{numero, {}, c.second, ValorMonedaPrincipal(ConceptoTotales(t, QStringLiteral("Total")), t.moneda),
                       ValorMonedaPrincipal(t.comision, t.moneda)};
                if (c.first) f.obras.push_back(*c.first);
                filas.push_back(std::move(f));
            });
            // Only kinds with works on the lines have this statement, and without documents it is
            // not needed.
            if (p.obraEnLineas && !filas.empty()) {
                QHash<qint64, std::size_t> posicion;
                for (std::size_t i = 0; i < filas.size(); ++i) posicion.insert(filas[i].numero, i);
                lectura.Filas(l.obrasLineas, {}, [&](const db::FilaAparte& f) {
                    const auto it = posicion.constFind(f.Entero(0));
                    if (it != posicion.constEnd() && HayValor(f, 1)) filas[it.value()].obras.push_back(f.Entero(1));
                });
            }
        } else {
            lectura.Filas(l.movimientos, {}, [&](const db::FilaAparte& f) {
                // The raw values are rebuilt with their nulls kept, so the amount goes through the
                // same conversion as in LeerFilas.
                const db::Valor importe = f.EsNulo(3) ? db::Valor::Nulo() : db::Valor(f.Doble(3));
                const db::Valor moneda = f.EsNulo(4) ? db::Valor::Nulo() : db::Valor(static_cast<int>(f.Entero(4)));
                Fila r{f.Entero(0), {}, f.EsNulo(2) ? QString() : f.Texto(2), ADoble(ImporteFilaMonedaPrincipal(importe, moneda))};
                if (HayValor(f, 1)) r.obras.push_back(f.Entero(1));
                filas.push_back(std::move(r));
            });
        }
        todas.push_back(std::move(filas));
    }
    d_->filas = std::move(todas);
}

// Starts from fresh labels and zero columns and treats the stored rows as a single source, so
// calling it again gives the same table. If Leer has not completed, at(k) throws instead of
// showing zeros.
void EstadisticasCifrasAparte::Escribir(Tabla& tabla) const {
    RotulosEstadisticas(d_->cifras, d_->plan, tabla);
    std::vector<ColumnaCifras> columnas = ColumnasVacias(d_->plan);
    SumarFuente(d_->cifras, d_->plan, [this](std::size_t k) { return d_->filas.at(k); }, columnas, tabla);
}

// Hands AcumularMeses one reader per kind, built on the same Filtro as the statistics, so both
// count the same rows. The amounts carry no sign here.
void CalcularAcumuladosCifras(const Cifras& cifras, const Titular& titular, const OpcionesAcumulados& o, Tabla& t) {
    t.filas.clear();
    const std::vector<Partida> partidas = PartidasDe(cifras, gModoB);
    Filtro filtro;
    filtro.codigo = CodigoEntero(o.codigo);
    // The work is filtered while reading. A document with lines on several works passes whole: a
    // note of 100 on works 5 and 7 counts as 100 when either is chosen.
    if (o.obra != kTodas) filtro.obra = db::Valor(CodigoDeTexto(o.obra));

    // Each kind read once: a count, its amount and, for an agent's documents, its commission.
    std::vector<FuenteMes> fuentes;
    std::vector<FormatoMes> columnas;
    for (const Partida& p : partidas) {
        FuenteMes f;
        // Taken before the kind's formats are appended, so it is its first column. For an agent in
        // series-B mode invoices start at 0, payments at 3 and notes at 5.
        f.columna = columnas.size();
        f.cifras = ConComision(p) ? 3 : 2;
        // The filter and the party are captured by reference, which holds because AcumularMeses
        // runs before this function returns. These readers must not be kept longer than that.
        f.leer = [&filtro, &titular, p](db::BaseDatos& bd, const Nombrar& n, const QString& origen, const db::Valor&,
                                        const CadaFilaMes& cada) {
            // Each row counts as 1 in the month of its day. The commission is passed along for
            // every kind, though only those with cifras at 3 have a column for it.
            for (const Fila& l : filtro.Leer(bd, n, origen, titular, p)) cada(l.fecha.left(10), {{1, l.importe, l.comision}});
        };
        fuentes.push_back(std::move(f));
        columnas.insert(columnas.end(), {FormatoMes::Cuenta, FormatoMes::Importe});
        // The third format must go with the third figure declared above, or the columns of the
        // following kinds would move.
        if (ConComision(p)) columnas.push_back(FormatoMes::Importe);
    }
    AcumularMeses(fuentes, columnas, {o.otrasEmpresas, o.hoy}, t);
}

// Offers the same reading to callers that bring their own condition. Only the first work of a row
// is kept, or an empty value if it has none, so a document spread over several works shows one of
// them.
std::vector<FilaPartida> LeerPartida(db::BaseDatos& bd, const Nombrar& n, const QString& origen, const Partida& partida,
                                     const db::Condicion& condicion) {
    std::vector<FilaPartida> r;
    for (Fila& f : LeerFilas(bd, n, origen, partida, condicion))
        r.push_back({f.numero, f.obras.empty() ? db::Valor() : db::Valor::Largo(f.obras.front()), std::move(f.fecha),
                       exacto::Decimal::DeDoble(f.importe)});
    return r;
}

}  // namespace figuras
