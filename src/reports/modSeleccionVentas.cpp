/*
 * Lists document lines article by article, and holds the bound, name and sum helpers that the
 * listing by work uses too. The listing is a merge: one cursor walks the articles while one cursor
 * per document kind walks the lines, both in order of Referencia, and each line cursor moves only
 * while it stands on the current article. This needs the same article condition and the same
 * ordering in all the statements. The figures are summed from their formatted texts.
 */
#include "reports/modSeleccionVentas.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <optional>

namespace listado {

namespace {

constexpr int kCantidad = 3;  // FormatearValor's code of quantities

// The line rows of one kind for every chosen article, in article order and
// from the highest document number down within each article.
struct Lineas {
    QString clase;
    std::unique_ptr<db::Consulta> q;
    // True while q stands on a row not yet used; the columns may be read only then.
    bool hay = false;
    // Must run once after the statement is created, since hay says nothing about the first row
    // before that.
    void Avanzar() { hay = q->Paso(); }
};

}  // namespace

const db::DefinicionCampo& CampoDe(const QString& tabla, const QString& campo) {
    const std::shared_ptr<const db::DefinicionTabla> def = BaseDatosCompartida().TableDefPtr(tabla);
    const db::DefinicionCampo* c = def->Campo(campo);
    // An unknown field throws with its name in the message, so callers get a reference and need no
    // null test.
    if (!c) throw ErrorSistema(3265, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(campo));
    return *c;
}

// A code or family bound: a whole number, never a fraction that a number
// field would take.
db::Valor EnteroLimite(const QString& texto, const QString& caja, const db::DefinicionCampo& campo) {
    const db::Valor v = ValorLimite(texto, caja, campo);
    const double x = v.Doble();
    // The trip to an integer and back drops a fraction: 12.5 comes back as 12, differs and throws,
    // while 12 comes back equal and passes.
    if (x != static_cast<double>(static_cast<std::int64_t>(x)))
        throw ErrorSistema(errores::TiposNoCoinciden,
                           QStringLiteral("El valor «%1» de «%2» no es un número válido para el campo %3").arg(texto, caja, campo.nombre));
    return db::Valor::Largo(static_cast<std::int64_t>(x));
}

// Both ends are included, so 3 to 7 takes 3 and 7 too. An unticked range returns before its texts
// are read, so whatever they hold cannot cause an error. The ends are not compared here: from 9 to
// 3 is accepted and matches nothing.
db::Condicion RangoEntero(const LimitesSeleccion& l, const db::Identificador& columna, const db::DefinicionCampo& campo) {
    if (!l.activo) return {};
    return db::Condicion("%1 BETWEEN ? AND ?", {columna},
                         {EnteroLimite(l.desde, QStringLiteral("Desde"), campo), EnteroLimite(l.hasta, QStringLiteral("Hasta"), campo)});
}

db::Condicion RangoCampo(const LimitesSeleccion& l, const db::Identificador& columna, const db::DefinicionCampo& campo) {
    if (!l.activo) return {};
    // The two captions name the box at fault, in the same words RangoEntero uses.
    return CondicionLimites(columna, campo, l.desde, l.hasta, QStringLiteral("Desde"), QStringLiteral("Hasta"));
}

// Reads the shown texts back into numbers, so what is added is the rounded figure of the row and
// not the raw value from the database.
void SumasSeleccion::Anadir(const QString& textoCantidad, const QString& textoImporte, int moneda) {
    const double c = ADoble(textoCantidad);
    const exacto::Decimal propio = exacto::Decimal::DeDoble(ADoble(textoImporte));
    const std::optional<exacto::Decimal> principal = AMonedaPrincipal(propio, moneda);
    // Without a converted value the amount goes in as it is. Rounding happens per line, before
    // adding: three converted amounts of 0.334 at two decimals add up to 0.99, not 1.00.
    const exacto::Decimal i = principal ? RedondeoMoneda(*principal, gMonedaPrincipal) : propio;
    cantidad += c;
    importe += i;
    cantidadTotal += c;
    // Group and run receive the same rounded amount, so the subtotals add up to the final total.
    importeTotal += i;
}

// The code is taken from the first field of the table's definition, so a table used here must have
// its whole-number code in that place. Only the name field is chosen by the caller.
NombresCodigo::NombresCodigo(const QString& tabla, const QString& campo) : tabla_(tabla) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const auto def = bd.TableDefPtr(tabla);
    db::Consulta q(bd, db::SentenciaSql("SELECT %1,%2 FROM %3", {db::Identificador::De(def->campos.front().nombre),
                                                                 db::Identificador::De(campo), db::Identificador::De(def->nombre)}));
    while (q.Paso()) nombres_.insert(q.Entero(0), q.Columna(1));
}

QString NombresCodigo::Texto(qint64 codigo) const {
    const auto n = nombres_.constFind(codigo);
    // The empty optional marks a code that is not in the table, which is different from a code
    // that is there with an empty name.
    return TextoDescripcion(tabla_, db::Valor::Largo(codigo), n == nombres_.constEnd() ? std::nullopt : std::optional(*n), true, true);
}

QString PalabraDocumento(const QString& tipo) {
    return tipo == QLatin1String("Ventas") ? QStringLiteral("Venta") : QStringLiteral("Compra");
}

// The type is tested first, so porObra has no effect on purchases: their party is the supplier
// either way.
ParteSeleccion ParteDeSeleccion(const QString& tipo, bool porObra) {
    if (tipo != QLatin1String("Ventas")) return {QStringLiteral("Proveedor"), QStringLiteral("Proveedores"), QStringLiteral("Razon Social")};
    if (porObra) return {QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Nombre")};
    return {QStringLiteral("Cliente"), QStringLiteral("Clientes"), QStringLiteral("Razon Social")};
}

// For Ventas with modoB this gives Albaranes de Venta, Facturas de Venta and Notas de Venta.
// Callers put "Lineas " or "Cabecera " in front to get table names, and take field definitions
// from the first entry, so the list must not be empty.
QStringList ClasesDeSeleccion(const QString& tipo, bool modoB) {
    const QString p = PalabraDocumento(tipo);
    QStringList r{QStringLiteral("Albaranes de ") + p, QStringLiteral("Facturas de ") + p};
    if (modoB) r << QStringLiteral("Notas de ") + p;
    return r;
}

ResultadoSeleccion EjecutarSeleccion(const EleccionSeleccion& e) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const ParteSeleccion parte = ParteDeSeleccion(e.tipo, e.porObra);
    const QStringList clases = ClasesDeSeleccion(e.tipo, e.modoB);
    const QString articulos = QStringLiteral("Articulos");

    // Every bound is read before any statement runs.
    const QString cabecera0 = QStringLiteral("Cabecera ") + clases.front();
    using db::Identificador;
    const db::Condicion rParte = RangoEntero(e.criterios[0], Identificador::De(QStringLiteral("C"), parte.campo), CampoDe(cabecera0, parte.campo));
    const db::Condicion rFecha =
        RangoCampo(e.criterios[2], Identificador::De(QStringLiteral("C"), QStringLiteral("Fecha")), CampoDe(cabecera0, QStringLiteral("Fecha")));
    // A family is a numeric code and must be whole; a reference follows the general rule of its
    // field. Both use the alias A, which the line statements and the article statement share.
    const db::Condicion rArticulo =
        e.familia ? RangoEntero(e.criterios[1], Identificador::De(QStringLiteral("A"), QStringLiteral("Familia")),
                                CampoDe(articulos, QStringLiteral("Familia")))
                  : RangoCampo(e.criterios[1], Identificador::De(QStringLiteral("A"), QStringLiteral("Referencia")),
                               CampoDe(articulos, QStringLiteral("Referencia")));
    // The article condition belongs here as well: a line of an article that the outer loop never
    // visits would hold its cursor on that reference, and no later line of that kind would be
    // listed.
    const db::Condicion enLineas = rArticulo && rParte && rFecha;

    const NombresCodigo nombres(parte.tabla, parte.nombre);

    std::vector<Lineas> lineas;
    for (const QString& clase : clases) {
        // The inner join leaves out lines whose article is not in Articulos, since no article row
        // could claim them. The left join keeps lines without a header as long as no header range
        // is ticked.
        const db::SentenciaSql sql(
            "SELECT A.\"Referencia\", M.\"Numero\", M.\"Cantidad\", M.\"Precio\", "
            "(M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))), C.\"Fecha\", C.%1, C.\"Moneda\" "
            "FROM %2 AS M LEFT JOIN %3 AS C ON M.\"Numero\" = C.\"Numero\" "
            "JOIN \"Articulos\" AS A ON M.\"Articulo\" = A.\"Referencia\" WHERE 1=1%4 ORDER BY A.\"Referencia\", M.\"Numero\" DESC",
            {db::Identificador::De(parte.campo), db::Identificador::De(QStringLiteral("Lineas ") + clase),
             db::Identificador::De(QStringLiteral("Cabecera ") + clase), db::SentenciaSql::Ademas(enLineas)});
        Lineas l{clase, std::make_unique<db::Consulta>(bd, sql)};
        // Puts the cursor on its first row, which the merge below compares before it advances.
        l.Avanzar();
        lineas.push_back(std::move(l));
    }

    ResultadoSeleccion r;
    SumasSeleccion sumas;
    db::Consulta art(
        bd, db::SentenciaSql("SELECT A.\"Referencia\", A.\"Descripcion\" FROM \"Articulos\" AS A WHERE 1=1%1 ORDER BY A.\"Referencia\"",
                             {db::SentenciaSql::Ademas(rArticulo)}));
    while (art.Paso()) {
        const QString referencia = art.Texto(0);
        const QString textoArticulo = TextoDescripcion(referencia, art.Columna(1), true, true);
        sumas.NuevoGrupo();
        for (Lineas& l : lineas) {
            // A cursor already on A3 is left alone while the articles A1 and A2 pass, and gives
            // its rows when A3 comes. Each line is therefore read once, whatever the number of
            // articles.
            for (; l.hay && l.q->Texto(0) == referencia; l.Avanzar()) {
                const int moneda = static_cast<int>(l.q->Entero(7));
                const QString tCantidad = FormatearValor(db::Valor(l.q->Doble(2)), kCantidad);
                const QString tImporte = FormatearValor(db::Valor(l.q->Doble(4)), moneda);
                if (!e.soloSubtotales) {
                    // A null party leaves the cell empty instead of reporting a code that does not
                    // exist.
                    const QString tParte = l.q->EsNulo(6) ? QString() : nombres.Texto(l.q->Entero(6));
                    r.filas.push_back({{l.clase, QString::number(l.q->Entero(1)), FormatearValor(l.q->Columna(5)), tParte, textoArticulo,
                                        tCantidad, FormatearValor(db::Valor(l.q->Doble(3)), moneda), tImporte},
                                       false});
                }
                sumas.Anadir(tCantidad, tImporte, moneda);
            }
        }
        // An article without lines in the range adds no subtotal row, so the list holds only
        // articles with movement.
        if (!sumas.GrupoVacio()) {
            r.filas.push_back({{QStringLiteral("Subtotal Artículo:"), QString(), QString(), QString(), textoArticulo,
                                FormatearValor(db::Valor(sumas.cantidad), kCantidad), QString(),
                                FormatearValor(db::Valor(sumas.importe.ADoble()), gMonedaPrincipal)},
                               true});
            // Documentos() subtracts this count from the rows, so it must grow with each subtotal
            // row added.
            ++r.subtotales;
        }
    }
    r.sumaCantidad = FormatearValor(db::Valor(sumas.cantidadTotal), kCantidad);
    r.sumaImporte = FormatearValor(db::Valor(sumas.importeTotal.ADoble()), gMonedaPrincipal);
    return r;
}

}  // namespace listado
