/*
 * Builds the rows and the balance that a master window's documents tab shows. The Clases functions
 * return tables of kinds, and the two Calcular functions walk such a table for each company file,
 * running a query per kind and turning its records into cells. What a kind's flags and field names
 * say decides how its filter, its amount and its party cell are made, so a kind is changed in its
 * table before the reading code. The signs in those tables drive the balance here and the sum of
 * the selected rows in SumaSeleccionados. The first exception is kept in the result while the
 * remaining kinds are still read.
 */
#include "masters/design/modDocumentosFicha.h"

#include "calc/modFigurasClientes.h"
#include "calc/modFigurasFicha.h"
#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "company/modEmpresas.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace docsficha {

namespace {

// Compared as plain text with the work chooser, so it must stay equal to the default of
// PeticionDocumentos::obra; any other text is parsed as a work's code.
const QString kTodos = QStringLiteral("[Todos]");

// Filled by position, so the order of ClaseListada's first six members matters. The table read is
// the header, and the true flag makes the amount come from the computed totals instead of a column
// of the row.
ClaseListada Documento(tipos::Documento d, int signo) {
    const tipos::TipoDocumento& t = tipos::De(d);
    return {t.nombre, t.cabecera, QStringLiteral("Numero"), QStringLiteral("Fecha"), true, signo};
}

// The table serves as both the list's text and the source. The sign is -1 because a payment
// reduces what the record's invoices add; ClasesObras overrides it with 0.
ClaseListada Movimiento(tipos::Movimientos m) {
    const tipos::TablaMovimientos& t = tipos::De(m);
    return {t.nombre, t.nombre, t.clave, QStringLiteral("Vencimiento"), false, -1};
}

// The names of a table of the open company (the works), which the fourth column shows.
QHash<qint64, db::Valor> Nombres(const QString& tabla, const QString& campo = QStringLiteral("Nombre")) {
    QHash<qint64, db::Valor> r;
    // Read from the shared database even when the rows come from another company's file, so a code
    // found there is described with the open company's name for it.
    db::Consulta c(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT \"Codigo\", %2 FROM %1", {db::Identificador::De(tabla), db::Identificador::De(campo)}));
    while (c.Paso()) r.insert(c.Entero(0), c.Columna(1));
    return r;
}

// A row as read, held until the totals are known. Here obra is whatever the third selected column
// was: a work, another described code, a party's code or a free text.
struct Leida {
    qint64 numero;
    db::Valor fecha, obra, importe, moneda, horas;
};

// The columns that value a row: none for a document (its totals do), Precio,
// Horas and Moneda for a report, Importe and Moneda otherwise.
// An agent's document: its commission percentage in the first of them.
db::SentenciaSql ColumnasImporte(const ClaseListada& c, bool comisiones) {
    // The NULLs keep the select at six columns, so the fixed column indexes in CalcularDocumentos
    // hold for every kind.
    if (c.documento) return comisiones ? db::SentenciaSql("\"Comision\", NULL, NULL") : db::SentenciaSql("NULL, NULL, NULL");
    if (c.parte) return "\"Precio\", \"Moneda\", \"Horas\"";
    return "\"Importe\", \"Moneda\", NULL";
}


// A row's part of the balance: signed by its kind when every kind is listed.
exacto::Decimal ConSigno(bool todos, const ClaseListada& c, const exacto::Decimal& importe) {
    // With every kind listed, 120 of a kind signed -1 counts as -120 and of a kind signed 0 as
    // nothing. With a single kind listed the sign is ignored, so a list of orders still shows its
    // own sum.
    return todos ? exacto::Decimal::DeEntero(c.signo) * importe : importe;
}

}  // namespace

// The balance is what was invoiced less what was received: an invoice of 1000 and a receipt of 400
// leave 600. Quotes, pro formas, orders and delivery notes are listed with sign 0 and leave it
// unchanged.
std::vector<ClaseListada> ClasesClientes(bool modoB) {
    using D = tipos::Documento;
    std::vector<ClaseListada> r = {Documento(D::PresupuestosVenta, 0), Documento(D::FacturasProForma, 0),
                                   Documento(D::PedidosClientes, 0),   Documento(D::AlbaranesVenta, 0),
                                   Documento(D::FacturasVenta, 1),     Movimiento(tipos::Movimientos::RecibosClientes)};
    if (modoB) {
        r.push_back(Documento(D::NotasVenta, 1));
        r.push_back(Movimiento(tipos::Movimientos::CobrosNotasVenta));
    }
    return r;
}

// When the request sets comisiones, an invoice's figure is its commission, so these signs give the
// commission earned less the payments already made.
std::vector<ClaseListada> ClasesRepresentantes(bool modoB) {
    std::vector<ClaseListada> r = {Documento(tipos::Documento::FacturasVenta, 1), Movimiento(tipos::Movimientos::PagosRepresentantes)};
    if (modoB) r.push_back(Documento(tipos::Documento::NotasVenta, 1));
    return r;
}

std::vector<ClaseListada> ClasesObras(bool modoB) {
    using D = tipos::Documento;
    using M = tipos::Movimientos;
    // Takes the kind by value and returns the copy with its party column set, so the builders
    // below can be nested without touching one another's kinds.
    const auto con = [](ClaseListada c, const char* campo, const char* tabla, const char* nombre) {
        c.campoParte = QString::fromLatin1(campo);
        c.tablaParte = QString::fromLatin1(tabla);
        c.nombreParte = QString::fromLatin1(nombre);
        return c;
    };
    const auto venta = [&](D d, int signo) { return con(Documento(d, signo), "Cliente", "Clientes", "Razon Social"); };
    // Setting lineasTitular makes CalcularDocumentos look for the work's code in the purchase
    // lines; the sales kinds above are matched on their header.
    const auto compra = [&](D d, int signo) {
        ClaseListada c = con(Documento(d, signo), "Proveedor", "Proveedores", "Razon Social");
        c.lineasTitular = tipos::De(d).lineas;
        return c;
    };
    const auto movimiento = [&](M m, const char* campo, const char* tabla, const char* nombre) {
        ClaseListada c = Movimiento(m);
        // Receipts and payments settle invoices that already count in a work's balance, so they
        // are listed with no effect on it.
        c.signo = 0;
        return con(c, campo, tabla, nombre);
    };
    // The empty table name is what marks Causante as text to show as stored; with a table given it
    // would be read as a code and looked up. The amount is the row's own Importe.
    const auto caja = [&](const char* tabla, const char* clave) {
        return con({QString::fromLatin1(tabla), QString::fromLatin1(tabla), QString::fromLatin1(clave), QStringLiteral("Fecha"), false, 0},
                   "Causante", "", "");
    };
    // The signs give a work's margin: sales invoices of 10000, purchase invoices of 4000 and work
    // reports worth 1500 leave 4500. In series-B mode the sales and purchase notes join in with
    // the same signs as the invoices.
    std::vector<ClaseListada> r = {venta(D::PresupuestosVenta, 0),
                                   venta(D::FacturasProForma, 0),
                                   venta(D::PedidosClientes, 0),
                                   venta(D::AlbaranesVenta, 0),
                                   venta(D::FacturasVenta, 1),
                                   compra(D::PedidosProveedores, 0),
                                   compra(D::AlbaranesCompra, 0),
                                   compra(D::FacturasCompra, -1),
                                   con(PartesTrabajo(-1), "Empleado", "Empleados", "Nombre"),
                                   movimiento(M::RecibosClientes, "Cliente", "Clientes", "Razon Social"),
                                   caja("Ingresos", "Numero Ingreso"),
                                   movimiento(M::PagosProveedores, "Proveedor", "Proveedores", "Razon Social"),
                                   movimiento(M::PagosRepresentantes, "Representante", "Representantes", "Nombre"),
                                   movimiento(M::PagosEmpleados, "Empleado", "Empleados", "Nombre"),
                                   caja("Gastos", "Numero Gasto")};
    if (modoB) {
        r.push_back(venta(D::NotasVenta, 1));
        r.push_back(movimiento(M::CobrosNotasVenta, "Cliente", "Clientes", "Razon Social"));
        r.push_back(compra(D::NotasCompra, -1));
        r.push_back(movimiento(M::PagosNotasCompra, "Proveedor", "Proveedores", "Razon Social"));
    }
    return r;
}

std::vector<ClaseListada> ClasesProveedores(bool modoB) {
    using D = tipos::Documento;
    // Purchase invoices add here, although they subtract in a work's list: this balance is what is
    // owed to the supplier, and the payments bring it down.
    std::vector<ClaseListada> r = {Documento(D::PedidosProveedores, 0), Documento(D::AlbaranesCompra, 0), Documento(D::FacturasCompra, 1),
                                   Movimiento(tipos::Movimientos::PagosProveedores)};
    if (modoB) {
        r.push_back(Documento(D::NotasCompra, 1));
        r.push_back(Movimiento(tipos::Movimientos::PagosNotasCompra));
    }
    // Only the document kinds take their work from the lines; the payments keep false and are
    // filtered by the Obra column of their own row.
    for (ClaseListada& c : r) c.obraEnLinea = c.documento;
    return r;
}

// The caller chooses the sign because the same reports add to what an employee has earned and
// subtract from a work's margin.
ClaseListada PartesTrabajo(int signo) {
    ClaseListada c{QStringLiteral("Partes de Trabajo"), QStringLiteral("Partes de Trabajo"), QStringLiteral("Numero Parte"),
                   QStringLiteral("Fecha"), false, signo};
    // Makes ColumnasImporte select Precio, Moneda and Horas, from which the row's amount is then
    // worked out.
    c.parte = true;
    return c;
}

std::vector<ClaseListada> ClasesEmpleados() { return {PartesTrabajo(1), Movimiento(tipos::Movimientos::PagosEmpleados)}; }

QString NumeroDocumento(qint64 numero) { return tipos::NumeroDocumento::DeClave(numero).Texto(); }

// The formatting does the rounding. CalcularDocumentos reads this text back into its balance, so
// the sum carried on equals the one displayed.
QString TextoCifra(const exacto::Decimal& importe) { return FormatearValor(db::Valor(importe.ADoble()), gMonedaPrincipal); }

// The direction depends on which currency is the main one. With a rate of 2, a figure of 10
// becomes 5 when gMonedaPrincipal is 1 and 20 otherwise.
QString TextoOtraMoneda(const QString& cifra) {
    const float x = ASingle(cifra);
    if (gCambioMoneda == 0) return QString();  // no rate, no other-currency figure
    if (gMonedaPrincipal == 1) return FormatearValor(db::Valor(x / gCambioMoneda), 2);
    return FormatearValor(db::Valor(x * gCambioMoneda), 1);
}

// Works in two stages: filters and name tables are read once, then each kind is read per company
// file. A failure in the first stage returns an empty list with the error set; a failure inside a
// kind loses that kind of that file alone.
ListaDocumentos CalcularDocumentos(const PeticionDocumentos& p) {
    ListaDocumentos r;
    // To be called from a catch block, since std::current_exception is null elsewhere. Later
    // errors do not replace the first.
    const auto anotar = [&r] {
        if (!r.error) r.error = std::current_exception();
    };
    // The filters are bound values; a code or a range that is none stops every read.
    db::Valor codigo;
    db::Parametros fechas;
    QHash<qint64, db::Valor> obras;
    QHash<QString, QHash<qint64, db::Valor>> partes;  // the kinds' own party tables
    std::optional<qint64> obraElegida;
    try {
        codigo = figuras::CodigoEntero(p.codigo);
        if (p.obra != kTodos) obraElegida = CodigoDeTexto(p.obra);
        // Both days included, whatever time a stored date carries.
        if (p.conFechas) fechas = LimitesDias(p.desde, p.hasta);
        obras = Nombres(p.tablaDescrita);
        // Several kinds share a party table, such as Clientes for a work's sales kinds and
        // receipts, so each table is read once and kept under its name.
        for (const ClaseListada& c : p.clases)
            if (!c.tablaParte.isEmpty() && !partes.contains(c.tablaParte)) partes.insert(c.tablaParte, Nombres(c.tablaParte, c.nombreParte));
    } catch (...) {
        anotar();
        return r;
    }

    try {
    figuras::PorFicheros(p.otrasEmpresas, [&](db::BaseDatos& bd, const figuras::Nombrar& n, const QString& origen, const QString& fichero) {
        QString empresa;
        // Stands outside the try of each kind, so a failure here is not confined to one kind as a
        // failed query is.
        if (p.otrasEmpresas) empresa = DatosEmpresaAdjunta(bd, n(QStringLiteral("Datos Empresa")), fichero);
        const bool otra = !figuras::EsEmpresaAbierta(fichero);
        for (const ClaseListada& c : p.clases) {
            try {
                // The record's code on the row itself, or on any of the document's lines.
                using db::Identificador;
                // IN keeps one row per header: a document with three lines carrying the code
                // appears once, where a join would list it three times and add its total three
                // times.
                db::Condicion donde =
                    c.lineasTitular.isEmpty()
                        ? db::Condicion("%1 = ?", {Identificador::De(p.campoTitular)}, {codigo})
                        : db::Condicion("\"Numero\" IN (SELECT L_.\"Numero\" FROM %1 AS L_ WHERE L_.%2 = ?)",
                                        {Identificador::De(origen, c.lineasTitular), Identificador::De(p.campoTitular)}, {codigo});
                // A document booked to works by its lines: listed once, under
                // the chosen work or else its first line's.
                const bool porLineas = c.documento && c.obraEnLinea && p.campoDescrito == QLatin1String("Obra");
                const Identificador lineas = Identificador::De(origen, tipos::LineasDe(c.nombre));
                if (obraElegida) {
                    const db::Valor obra = db::Valor::Largo(*obraElegida);
                    donde &= porLineas ? db::Condicion("\"Numero\" IN (SELECT \"Numero\" FROM %1 WHERE \"Obra\" = ?)",
                                                       {Identificador::De(origen, tipos::LineasDe(c.nombre))}, {obra})
                                       : db::Condicion("\"Obra\" = ?", {obra});
                }
                if (p.conFechas) donde &= CondicionDias(Identificador::De(c.campoFecha), fechas);
                db::SentenciaSql descrito = Identificador::De(p.campoDescrito);
                if (porLineas)
                    descrito = obraElegida ? db::SentenciaSql("NULL")
                                           : db::SentenciaSql(
                                                 "(SELECT L_.\"Obra\" FROM %1 AS L_ WHERE L_.\"Numero\" = M_.\"Numero\" "
                                                 "ORDER BY L_.\"Linea\" LIMIT 1)",
                                                 {lineas});
                // The rows are copied out and the inner block ends the query before the totals
                // start their own reading.
                std::vector<Leida> leidas;
                {
                    // The where clause follows the alias directly, so Donde has to bring its own
                    // leading space. ColumnasImporte fills three columns, which puts the described
                    // field at index 2 and the amount, currency and hours at 3, 4 and 5.
                    db::Consulta q(bd,
                                   db::SentenciaSql(
                                       "SELECT %1, %2, %6, %3 FROM %4 AS M_%5 ORDER BY %1 DESC",
                                       {Identificador::De(c.campoNumero), Identificador::De(c.campoFecha), ColumnasImporte(c, p.comisiones),
                                        Identificador::De(origen, c.tabla), db::SentenciaSql::Donde(donde),
                                        c.campoParte.isEmpty() ? descrito : db::SentenciaSql(Identificador::De(c.campoParte))}));
                    while (q.Paso()) leidas.push_back({q.Entero(0), q.Columna(1), q.Columna(2), q.Columna(3), q.Columna(4), q.Columna(5)});
                }
                // Replaces the NULLs selected above. Each of these documents has a line in the
                // chosen work, even if its first line belongs to another.
                if (porLineas && obraElegida)
                    for (Leida& l : leidas) l.obra = db::Valor::Largo(*obraElegida);
                // The documents' totals and commissions in one pass over their headers and lines.
                QHash<qint64, std::pair<exacto::Decimal, exacto::Decimal>> totales;
                // The same condition goes to the totals, so they cover the documents just listed.
                // Each total and commission passes through its main-currency text, which keeps the
                // sums equal to the cells.
                if (c.documento && !leidas.empty())
                    CalcularTotalesDocumentos(c.nombre, origen, donde, [&](std::int32_t numero, const TotalesDocumento& t) {
                        totales.insert(numero, {ImporteDeTexto(TextoMonedaPrincipal(ConceptoTotales(t, QStringLiteral("Total")), t.moneda)),
                                                ImporteDeTexto(TextoMonedaPrincipal(t.comision, t.moneda))});
                    });
                std::vector<FilaDocumentos> filas;
                exacto::Decimal suma;
                for (const Leida& l : leidas) {
                    FilaDocumentos f;
                    // The described code is looked up in the kind's own party table if it names
                    // one, otherwise in the table of the request.
                    const QHash<qint64, db::Valor>& nombres = c.tablaParte.isEmpty() ? obras : partes[c.tablaParte];
                    const qint64 obra = l.obra.Entero();
                    // A document for which no total was delivered gets a default-constructed pair,
                    // not an error.
                    const auto [total, comision] = totales.value(l.numero);
                    f.importe = c.documento ? (p.comisiones ? comision : total)
                                : c.parte   ? ImporteDeTexto(ImporteParteFilaMonedaPrincipal(l.importe, l.horas, l.moneda))
                                            : ImporteDeTexto(ImporteFilaMonedaPrincipal(l.importe, l.moneda));
                    // Cell order is fixed by the list's columns. A party field without a table
                    // shows its stored text; otherwise the code is described, with std::nullopt
                    // passed when the open company has no record of that code.
                    f.celdas = {c.nombre,
                                c.documento ? NumeroDocumento(l.numero) : FormatearValor(db::Valor::Largo(l.numero)),
                                FormatearValor(l.fecha.EsNulo() ? l.fecha : db::Valor(l.fecha.Fecha())),
                                !c.campoParte.isEmpty() && c.tablaParte.isEmpty()
                                    ? (l.obra.EsNulo() ? QString() : l.obra.Texto())
                                    : TextoDescripcion(QStringLiteral("Obras"), db::Valor::Largo(obra),
                                                       nombres.contains(obra) ? std::optional(nombres.value(obra)) : std::nullopt, true, true),
                                ImporteDual(db::Valor(f.importe.ADoble()))};
                    // The five cells become seven: the percentage goes in at index 4, ahead of the
                    // commission, and the total is appended. A payment has no percentage, so its
                    // cell stays blank and its amount is repeated at the end.
                    if (p.comisiones) {
                        f.celdas.insert(4, c.documento ? FormatearValor(l.importe) : QString());
                        f.celdas << ImporteDual(db::Valor((c.documento ? total : f.importe).ADoble()));
                    }
                    if (p.otrasEmpresas) f.celdas << empresa;
                    f.otraEmpresa = otra;
                    suma += ConSigno(p.todos, c, f.importe);
                    filas.push_back(std::move(f));
                }
                // A kind enters whole: its rows and its part of the balance, rounded as the label shows it.
                r.saldo = ImporteDeTexto(TextoCifra(r.saldo + suma));
                for (FilaDocumentos& f : filas) r.filas.push_back(std::move(f));
            } catch (...) {
                anotar();
            }
        }
    });
    } catch (...) {
        anotar();  // a company file that cannot be attached ends the passes
    }
    return r;
}

// Unlike the other lists, every kind here carries a sign: the figure is a quantity, added for
// sales and subtracted for purchases. With 5 units on sales lines and 8 on purchase lines it is
// -3.
std::vector<ClaseListada> ClasesArticulos(bool modoB) {
    using D = tipos::Documento;
    std::vector<D> orden = {D::PresupuestosVenta, D::FacturasProForma,   D::PedidosClientes, D::AlbaranesVenta,
                            D::FacturasVenta,     D::PedidosProveedores, D::AlbaranesCompra, D::FacturasCompra};
    if (modoB) orden.insert(orden.end(), {D::NotasVenta, D::NotasCompra});
    std::vector<ClaseListada> r;
    for (D d : orden) {
        const tipos::TipoDocumento& t = tipos::De(d);
        const bool venta = t.lado == tipos::Lado::Ventas;
        // The table read is the lines and the header goes in cabecera, the reverse of what
        // Documento sets up. These kinds therefore belong to CalcularLineasDocumentos.
        ClaseListada c{t.nombre, t.lineas, QStringLiteral("Numero"), QStringLiteral("Fecha"), true, venta ? 1 : -1};
        c.cabecera = t.cabecera;
        c.tablaTitular = venta ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
        c.campoTitular = venta ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        // Purchase lines carry their own work; for sales the work filter reads the header.
        c.obraEnLinea = !venta;
        r.push_back(std::move(c));
    }
    return r;
}

// Follows the stages and error rules of CalcularDocumentos, but one query per kind is enough
// because the quantity is on the line itself. An article on two lines of a document gives two
// rows. The reference is bound as text and is not converted to a number.
ListaDocumentos CalcularLineasDocumentos(const PeticionDocumentos& p) {
    ListaDocumentos r;
    const auto anotar = [&r] {
        if (!r.error) r.error = std::current_exception();
    };
    // The filters read once: a work or a range that is none stops every read.
    std::optional<db::Valor> obra;
    db::Parametros fechas;
    try {
        if (p.obra != kTodos) obra = db::Valor(CodigoDeTexto(p.obra));
        // Both days included, whatever time a stored date carries.
        if (p.conFechas) fechas = LimitesDias(p.desde, p.hasta);
    } catch (...) {
        anotar();
        return r;
    }
    try {
        figuras::PorFicheros(p.otrasEmpresas, [&](db::BaseDatos& bd, const figuras::Nombrar& n, const QString& origen,
                                                  const QString& fichero) {
            QString empresa;
            if (p.otrasEmpresas) empresa = DatosEmpresaAdjunta(bd, n(QStringLiteral("Datos Empresa")), fichero);
            const bool otra = !figuras::EsEmpresaAbierta(fichero);
            for (const ClaseListada& c : p.clases) {
                try {
                    const db::SentenciaSql titular("h.%1", {db::Identificador::De(c.campoTitular)});
                    // The left joins keep a line whose header or party is missing, and the two IS
                    // NOT NULL columns tell the cells which was found. A work filter on the header
                    // still drops a line without one, because a comparison with NULL is not true.
                    db::SentenciaSql sql(
                        "SELECT l.\"Numero\", l.\"Cantidad\", l.\"Precio\", h.\"Fecha\", %1, h.\"Numero\" IS NOT NULL, "
                        "t.\"Razon Social\", t.\"Codigo\" IS NOT NULL FROM %2 AS l LEFT JOIN %3 AS h ON h.\"Numero\" = "
                        "l.\"Numero\" LEFT JOIN %4 AS t ON t.\"Codigo\" = %1",
                        {titular, db::Identificador::De(origen, c.tabla), db::Identificador::De(origen, c.cabecera),
                         db::Identificador::De(origen, c.tablaTitular)});
                    db::Condicion donde("l.\"Articulo\" = ?", {db::Valor(p.codigo)});
                    // The condition must follow obraEnLinea, since the work is held on the line
                    // for purchases and on the header for sales.
                    if (obra) donde &= c.obraEnLinea ? db::Condicion("l.\"Obra\" = ?", {*obra}) : db::Condicion("h.\"Obra\" = ?", {*obra});
                    if (p.conFechas) donde &= CondicionDias(db::Identificador::De(QStringLiteral("h"), QStringLiteral("Fecha")), fechas);
                    sql += db::SentenciaSql::Donde(donde) + db::SentenciaSql(" ORDER BY l.\"Numero\" DESC");
                    std::vector<FilaDocumentos> filas;
                    exacto::Decimal suma;
                    db::Consulta q(bd, sql);
                    while (q.Paso()) {
                        FilaDocumentos f;
                        const QString cantidad = FormatearValor(q.Columna(1), 3);
                        const db::Valor fecha = q.Columna(3);
                        const bool conCabecera = q.Entero(5) != 0;
                        // Read back from the formatted text, so the balance adds the quantities
                        // the user sees and not their unrounded values.
                        f.importe = ImporteDeTexto(cantidad);  // the quantity as shown
                        f.celdas = {c.nombre,
                                    NumeroDocumento(q.Entero(0)),
                                    fecha.EsNulo() ? QString() : FormatearValor(db::Valor(fecha.Fecha())),
                                    conCabecera ? TextoDescripcion(c.tablaTitular, q.Columna(4),
                                                                   q.Entero(7) != 0 ? std::optional(q.Columna(6)) : std::nullopt, true, true)
                                                : QString(),
                                    cantidad,
                                    ImporteDual(q.Columna(2))};
                        if (p.otrasEmpresas) f.celdas << empresa;
                        f.otraEmpresa = otra;
                        suma += ConSigno(p.todos, c, f.importe);
                        filas.push_back(std::move(f));
                    }
                    // A kind enters whole, its part of the figure rounded as the label shows it.
                    r.saldo = ImporteDeTexto(FormatearValor(db::Valor((r.saldo + suma).ADoble()), 3));
                    for (FilaDocumentos& f : filas) r.filas.push_back(std::move(f));
                } catch (...) {
                    anotar();
                }
            }
        });
    } catch (...) {
        anotar();  // a company file that cannot be attached ends the passes
    }
    return r;
}

// Amounts are read from the cells' text. With all kinds listed, an invoice of 100 signed 1, a
// receipt of 30 signed -1 and an order of 50 signed 0 give 70; with a single kind listed the signs
// are not applied and the amounts are simply added.
exacto::Decimal SumaSeleccionados(const std::vector<Seleccionada>& filas, bool todos, const std::vector<ClaseListada>& clases) {
    exacto::Decimal suma;
    for (const Seleccionada& f : filas) {
        const exacto::Decimal importe = ImporteDeTexto(QuitarParentesis(f.importe));
        if (!todos) {
            suma += importe;
            continue;
        }
        // A row whose kind is not in the table adds nothing. The loop does not stop at a match, so
        // each name must appear once in clases.
        for (const ClaseListada& c : clases)
            if (c.nombre == f.clase) suma += ConSigno(true, c, importe);
    }
    return suma;
}

}  // namespace docsficha
