/*
 * Turns the rows booked to one cash box into three views: totals by work, totals by month and a
 * plain list. The kinds from ClasesCaja drive them, giving the table, the date column, the
 * paid-only rule and the sign, and their order fixes where each kind's rows and columns stand.
 * Amounts pass through ImporteFila one row at a time before they are added, so no sum mixes
 * currencies. The global gModoB decides whether the note kinds take part in the three views, and
 * gMonedaPrincipal sets the rounding. SaldoDocumentosCaja reads no database and works on the rows
 * that ListarDocumentosCaja has filled.
 */
#include "calc/modFigurasCajas.h"

#include "calc/modFigurasMeses.h"

#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/Catalogo.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace figuras {

namespace {

// The choice that means no filter, for works and for kinds. It must stay equal to the defaults in
// OpcionesDocumentosCaja, because a different work text is read as a code.
const QString kTodas = QStringLiteral("[Todos]");

// The order is part of the contract: ClasesCaja cuts the list after the sixth entry, so the two
// note kinds must stay last.
std::vector<ClaseCaja> Clases() {
    using tipos::Movimientos;
    using tipos::Nombre;
    const QString v = QStringLiteral("Vencimiento"), f = QStringLiteral("Fecha");
    return {
        {Nombre(Movimientos::RecibosClientes), v, true, 1, QStringLiteral("Recibos"), QStringLiteral("Recibos"), QStringLiteral("Recibos")},
        {QStringLiteral("Ingresos"), f, false, 1, QStringLiteral("Ingresos"), QStringLiteral("Ingresos"), QStringLiteral("Ingresos")},
        {Nombre(Movimientos::PagosProveedores), v, true, -1, QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pagos Proveedores"),
         QStringLiteral("Pagos a Proveedores")},
        {Nombre(Movimientos::PagosRepresentantes), v, true, -1, QStringLiteral("Pagos a Representantes"),
         QStringLiteral("Pagos Representantes"), QStringLiteral("Pagos a Representantes")},
        {Nombre(Movimientos::PagosEmpleados), v, true, -1, QStringLiteral("Pagos a Empleados"), QStringLiteral("Pagos Empleados"),
         QStringLiteral("Pagos a Empleados")},
        {QStringLiteral("Gastos"), f, false, -1, QStringLiteral("Gastos"), QStringLiteral("Gastos"), QStringLiteral("Gastos")},
        {Nombre(Movimientos::CobrosNotasVenta), v, true, 1, QStringLiteral("Cobros Notas Venta"), QStringLiteral("Cobros Notas Venta"),
         QStringLiteral("Cobros Notas de Venta")},
        {Nombre(Movimientos::PagosNotasCompra), v, true, -1, QStringLiteral("Pagos Notas Compra"), QStringLiteral("Pagos Notas Compra"),
         QStringLiteral("Pagos Notas de Compra")},
    };
}

// A row's amount as the box's calculated fields add it: the figure its text shows.
exacto::Decimal ImporteFila(db::Consulta& q, int columna) {
    // The currency is read from the column right after the amount, so each SELECT that feeds this
    // must put Moneda directly behind Importe.
    return exacto::Decimal::DeDoble(ADoble(ImporteFilaMonedaPrincipal(q.Columna(columna), q.Columna(columna + 1))));
}

// A kind's total as its calculated field shows it: to the main currency's decimals.
exacto::Decimal Redondeado(const exacto::Decimal& x) { return RedondeoMoneda(x, gMonedaPrincipal); }

exacto::Decimal ConSigno(int signo, const exacto::Decimal& x) { return exacto::Decimal::DeEntero(signo) * x; }

// The rows of one kind booked to the box (bound): the table, the box, the state.
db::SentenciaSql Filas(const ClaseCaja& c, const Nombrar& n, const db::Valor& caja) {
    // The WHERE is already written here, so a caller adds further conditions with Ademas and not
    // with Donde. Income and expenses have no state to test, which leaves the third slot empty.
    return db::SentenciaSql(
        "FROM %1 AS M WHERE M.\"Caja\" = %2%3",
        {n(c.tabla), db::SentenciaSql::Parametro(caja), c.pagados ? db::SentenciaSql(" AND M.\"Estado\" = 'Pagado'") : db::SentenciaSql()});
}

// A code that is no whole number is refused, as every record's figures refuse it.
db::Valor Codigo(const QString& texto) { return CodigoEntero(texto); }

struct Cifra {
    double cuenta = 0;
    exacto::Decimal importe;
};

}  // namespace

// Both lists are built once, on the first call, and live until the program ends, so callers may
// keep the reference. A kind added before the notes also needs the cut at 6 raised.
const std::vector<ClaseCaja>& ClasesCaja(bool modoB) {
    static const std::vector<ClaseCaja> todas = Clases();
    static const std::vector<ClaseCaja> sinNotas(todas.begin(), todas.begin() + 6);
    return modoB ? todas : sinNotas;
}

// Works in two passes: the sources are read and summed first, and the cells are written
// afterwards. An error while reading therefore leaves the labelled rows with empty cells.
void CalcularEstadisticasCaja(const OpcionesEstadisticas& o, Tabla& t) {
    t.filas.clear();
    if (o.codigo.trimmed().isEmpty()) return;
    // A range without a usable limit is refused before any row is shown.
    const db::Valor codigo = Codigo(o.codigo);
    // Empty limits stand for no date filter and are tested as such for each kind below.
    const db::Parametros limites = o.conFechas ? LimitesDias(o.desde, o.hasta) : db::Parametros{};
    const auto& clases = ClasesCaja(gModoB);
    const int columnas = static_cast<int>(o.obras.size()) + 1;
    const auto fila = [&](const QString& rotulo) {
        QStringList f{rotulo};
        for (int i = 0; i < columnas; ++i) f << QString();
        t.filas.push_back(f);
    };
    fila(QStringLiteral("Saldo Actual"));
    for (const ClaseCaja& c : clases) {
        fila(QStringLiteral("Nº Total ") + c.nombre);
        fila(QStringLiteral("Importe Total ") + c.nombre);
    }
    std::vector<qint64> obras;
    for (const QString& cabecera : o.obras) obras.push_back(CodigoDeTexto(cabecera));

    // Per kind: "[Todos]" and each work, summed over the sources.
    std::vector<Cifra> todas(clases.size());
    std::vector<QHash<qint64, Cifra>> porObra(clases.size());
    PorFuentes(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString&) {
        for (std::size_t k = 0; k < clases.size(); ++k) {
            const ClaseCaja& c = clases[k];
            const db::Condicion enFechas =
                limites.empty() ? db::Condicion() : CondicionDias(db::Identificador::De(QStringLiteral("M"), c.fecha), limites);
            // One statement reads the works together and the rows are split in memory, so more
            // work columns cost no more reads.
            db::Consulta q(bd, db::SentenciaSql("SELECT M.\"Obra\", M.\"Importe\", M.\"Moneda\" ") + Filas(c, n, codigo) +
                                   db::SentenciaSql::Ademas(enFechas));
            while (q.Paso()) {
                const exacto::Decimal importe = ImporteFila(q, 1);
                todas[k].cuenta += 1;
                todas[k].importe += importe;
                // A row of no work counts in "[Todos]" only.
                if (!q.EsNulo(0)) {
                    Cifra& w = porObra[k][q.Entero(0)];
                    w.cuenta += 1;
                    w.importe += importe;
                }
            }
        }
    });
    for (int col = 0; col < columnas; ++col) {
        exacto::Decimal saldo;
        for (std::size_t k = 0; k < clases.size(); ++k) {
            // A work without rows is missing from the hash, and value() then gives a zero count
            // and amount instead of an empty cell.
            const Cifra c = col == 0 ? todas[k] : porObra[k].value(obras[static_cast<std::size_t>(col - 1)]);
            const exacto::Decimal importe = Redondeado(c.importe);
            // The balance adds the amounts already rounded, so it agrees with the figures shown
            // under it.
            saldo += ConSigno(clases[k].signo, importe);
            // Row 0 is the balance and each kind takes two rows after it: the third kind, k = 2,
            // writes its count in row 5 and its amount in row 6.
            t.filas[1 + 2 * k][col + 1] = FormatearValor(db::Valor(c.cuenta));
            t.filas[2 + 2 * k][col + 1] = ImporteDual(db::Valor(importe.ADoble()));
        }
        t.filas[0][col + 1] = ImporteDual(db::Valor(Redondeado(saldo).ADoble()));
    }
}

// Gives two captions per kind, in the order in which CalcularAcumuladosCaja lays out its columns.
// They line up only if modoB has the value of gModoB.
QStringList ColumnasAcumuladosCaja(bool modoB) {
    QStringList r;
    for (const ClaseCaja& c : ClasesCaja(modoB)) r << QStringLiteral("Nº ") + c.columna << QStringLiteral("Importe ") + c.columna;
    return r;
}

void CalcularAcumuladosCaja(const OpcionesAcumulados& o, Tabla& t) {
    t.filas.clear();
    if (o.codigo.trimmed().isEmpty()) return;
    db::Condicion filtro("M.\"Caja\" = ?", {Codigo(o.codigo)});
    if (o.obra != kTodas) filtro &= db::Condicion("M.\"Obra\" = ?", {db::Valor(CodigoDeTexto(o.obra))});
    // The receipts and collections of any state only move the first month.
    std::vector<FuenteMes> fuentes;
    std::vector<FormatoMes> columnas;
    for (const ClaseCaja& c : ClasesCaja(gModoB)) {
        // Kinds without a state select the constant 1, so the lambda below can test the same
        // column for every kind and finds these rows counted.
        const db::SentenciaSql pagado = c.pagados ? db::SentenciaSql("M.\"Estado\" = 'Pagado'") : db::SentenciaSql("1");
        FuenteMes f;
        f.tabla = c.tabla;
        f.fecha = db::SentenciaSql("M.%1", {db::Identificador::De(c.fecha)});
        f.valores = db::SentenciaSql("%1, M.\"Importe\", M.\"Moneda\"", {pagado});
        // Any other kind kept by state: its paid rows only.
        f.filtro = c.pagados && c.signo <= 0 ? filtro && db::Condicion("M.\"Estado\" = 'Pagado'") : filtro;
        // Reads by position: the paid flag in column 1, the amount in 2 and its currency in 3, as
        // f.valores lists them. The flag decides whether the row counts.
        f.valor = [](db::Consulta& q) { return CifrasFila{{1, ImporteFila(q, 2).ADoble(), 0}, q.Entero(1) != 0}; };
        // Taken before the two formats are appended, so it is the kind's first column: 0, 2, 4 and
        // so on.
        f.columna = columnas.size();
        f.cifras = 2;
        fuentes.push_back(std::move(f));
        columnas.insert(columnas.end(), {FormatoMes::Cuenta, FormatoMes::Importe});
    }
    AcumularMeses(fuentes, columnas, {o.otrasEmpresas, o.hoy}, t);
}

void ListarDocumentosCaja(const OpcionesDocumentosCaja& o, std::vector<DocumentoCaja>& filas) {
    filas.clear();
    if (o.codigo.trimmed().isEmpty()) return;
    db::Condicion condicion("M.\"Caja\" = ?", {Codigo(o.codigo)});
    if (o.obra != kTodas) condicion &= db::Condicion("M.\"Obra\" = ?", {db::Valor(CodigoDeTexto(o.obra))});
    const db::Parametros limites = o.conFechas ? LimitesDias(o.desde, o.hasta) : db::Parametros{};
    const auto& clases = ClasesCaja(gModoB);
    PorFicheros(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString&, const QString& fichero) {
        QString empresa;
        const bool otra = !EsEmpresaAbierta(fichero);
        if (!fichero.isEmpty()) {
            db::Consulta e(bd, db::SentenciaSql("SELECT \"Codigo\", \"Nombre\" FROM %1 LIMIT 1", {n(QStringLiteral("Datos Empresa"))}));
            // A file without a company row keeps just its file name in brackets.
            empresa = e.Paso() ? FormatearValor(e.Columna(0)) + QStringLiteral(" - ") + FormatearValor(e.Columna(1)) : QString();
            empresa += QStringLiteral(" (") + fichero + QLatin1Char(')');
        }
        for (const ClaseCaja& c : clases) {
            // The kind is chosen by its table name, not by a caption. Note kinds are absent from
            // the list outside series-B mode, so choosing one then lists nothing.
            if (o.tipo != kTodas && o.tipo != c.tabla) continue;
            // The first field in the catalogue serves as the number and the sort key, so each
            // kind's table must be in the catalogue.
            const QString clave = catalogo::Tabla(c.tabla)->campos.front().nombre;
            const db::Identificador fecha = db::Identificador::De(QStringLiteral("M"), c.fecha);
            const db::Condicion donde = limites.empty() ? condicion : condicion && CondicionDias(fecha, limites);
            const db::Identificador numero = db::Identificador::De(clave);
            // The left join keeps rows whose work does not exist, and the fifth column tells such
            // a work from one that merely has no name.
            db::Consulta q(
                bd, db::SentenciaSql("SELECT M.%1, %2, M.\"Obra\", O.\"Nombre\", O.\"Codigo\" IS NOT NULL, M.\"Importe\", M.\"Moneda\" "
                                     "FROM %3 AS M LEFT JOIN %4 AS O ON O.\"Codigo\" = M.\"Obra\"%5 ORDER BY M.%1 DESC",
                                     {numero, fecha, n(c.tabla), n(QStringLiteral("Obras")), db::SentenciaSql::Donde(donde)}));
            while (q.Paso()) {
                DocumentoCaja d;
                d.documento = c.tabla;
                d.numero = static_cast<qint32>(q.Entero(0));
                // The first ten characters are the ISO day, which drops a time of day if there is
                // one.
                d.fecha = q.EsNulo(1) ? QString() : FormatearValor(db::Valor(QDate::fromString(q.Texto(1).left(10), Qt::ISODate)));
                if (!q.EsNulo(2) && !CodigoNinguno(QStringLiteral("Obras"), q.Columna(2)))
                    d.obra = FormatearValor(q.Columna(2)) + QStringLiteral(" - ") +
                             (q.Entero(4) ? FormatearValor(q.Columna(3)) : QStringLiteral(" ¡¡ NO EXISTE !! "));
                d.importe = ImporteFila(q, 5);
                d.empresa = empresa;
                d.otraEmpresa = otra;
                filas.push_back(d);
            }
        }
    });
}

// Signs come from the full list of kinds whatever the mode. A receipt of 100 and an expense of 30
// give 70 with saldo and 130 without.
exacto::Decimal SaldoDocumentosCaja(const std::vector<DocumentoCaja>& filas, bool saldo) {
    exacto::Decimal r;
    for (const DocumentoCaja& d : filas) {
        int signo = 0;
        for (const ClaseCaja& c : ClasesCaja(true))
            if (c.tabla == d.documento) signo = saldo ? c.signo : 1;
        r = Redondeado(r + ConSigno(signo, d.importe));
    }
    return r;
}

}  // namespace figuras
