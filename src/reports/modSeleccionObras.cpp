/*
 * Lists purchase lines work by work. The criteria become conditions first, then the codes of the
 * chosen works are read into memory, and for each work one statement runs per document kind. Each
 * line is formatted to text, kept as a row unless only subtotals are wanted, and added to the sums
 * from that same text, so totals agree with the figures on screen. The work criterion limits the
 * list of works, while supplier and date limit the lines.
 */
#include "reports/modSeleccionObras.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"

namespace listado {

namespace {

constexpr int kCantidad = 3;   // FormatearValor's code of quantities
constexpr int kDescuento = 4;  // and of discounts

}  // namespace

ResultadoSeleccion EjecutarSeleccionObras(const EleccionObras& e, const std::function<void(int)>& progreso) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const QStringList clases = ClasesDeSeleccion(QStringLiteral("Compras"), e.modoB);

    // Every bound is read before any statement runs.
    const QString cabecera0 = QStringLiteral("Cabecera ") + clases.front();
    using db::Identificador;
    // The field definition comes from the first kind's header, but the condition is reused for
    // every kind through the alias C, so the headers must agree on this field.
    const db::Condicion rProveedor = RangoEntero(e.criterios[0], Identificador::De(QStringLiteral("C"), QStringLiteral("Proveedor")),
                                                 CampoDe(cabecera0, QStringLiteral("Proveedor")));
    // No alias here: this condition goes into the statement on Obras alone, where the table has
    // none.
    const db::Condicion rObra =
        RangoEntero(e.criterios[1], Identificador::De(QStringLiteral("Codigo")), CampoDe(QStringLiteral("Obras"), QStringLiteral("Codigo")));
    const db::Condicion rFecha =
        RangoCampo(e.criterios[2], Identificador::De(QStringLiteral("C"), QStringLiteral("Fecha")), CampoDe(cabecera0, QStringLiteral("Fecha")));
    // These test header columns. A line without a header has nulls there, so a ticked range drops
    // it, while with both unticked it stays.
    const db::Condicion enLineas = rProveedor && rFecha;

    const NombresCodigo proveedores(QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
    const NombresCodigo obras(QStringLiteral("Obras"), QStringLiteral("Nombre"));

    // The codes are collected before the lines are read, because the percentage needs their count.
    std::vector<db::Parametros> codigos;
    {
        db::Consulta q(
            bd, db::SentenciaSql("SELECT \"Codigo\" FROM \"Obras\" WHERE 1=1%1 ORDER BY \"Codigo\"", {db::SentenciaSql::Ademas(rObra)}));
        while (q.Paso()) codigos.push_back({q.Columna(0)});
    }

    ResultadoSeleccion r;
    SumasSeleccion sumas;
    const int n = static_cast<int>(codigos.size());
    for (int k = 0; k < n; ++k) {
        // With 8 works this gives 0, 12, 25 and so on up to 87, never 100. With no works the loop
        // is not entered, so n is never a zero divisor.
        if (progreso) progreso(k * 100 / n);
        const db::Valor& obra = codigos[static_cast<std::size_t>(k)].front();
        const QString textoObra = obras.Texto(obra.Entero());
        sumas.NuevoGrupo();
        for (const QString& clase : clases) {
            // The discount is a percentage: 10 units at 5 with discount 20 give 10*5*(1-0.2) = 40.
            // Ordering by Linea within Numero keeps the lines of a document in sequence.
            db::Consulta q(bd, db::SentenciaSql(
                                   "SELECT M.\"Numero\", M.\"Articulo\", M.\"Descripcion\", M.\"Cantidad\", M.\"Precio\", M.\"Descuento\", "
                                   "(M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))), C.\"Fecha\", C.\"Proveedor\", C.\"Moneda\" "
                                   "FROM %1 AS M LEFT JOIN %2 AS C ON M.\"Numero\" = C.\"Numero\" WHERE M.\"Obra\" = %3%4 ORDER BY "
                                   "M.\"Numero\", M.\"Linea\"",
                                   {db::Identificador::De(QStringLiteral("Lineas ") + clase),
                                    db::Identificador::De(QStringLiteral("Cabecera ") + clase), db::SentenciaSql::Parametro(obra),
                                    db::SentenciaSql::Ademas(enLineas)}));
            while (q.Paso()) {
                const int moneda = static_cast<int>(q.Entero(9));
                const QString tCantidad = FormatearValor(db::Valor(q.Doble(3)), kCantidad);
                const QString tImporte = FormatearValor(db::Valor(q.Doble(6)), moneda);
                if (!e.soloSubtotales) {
                    const QString articulo = q.Texto(1);
                    // A line without an article code shows its description alone, with no leading
                    // dash.
                    const QString tArticulo = articulo.isEmpty() ? q.Texto(2) : articulo + QStringLiteral(" - ") + q.Texto(2);
                    r.filas.push_back({{clase, QString::number(q.Entero(0)), FormatearValor(q.Columna(7)),
                                        q.EsNulo(8) ? QString() : proveedores.Texto(q.Entero(8)), textoObra, tArticulo, tCantidad,
                                        FormatearValor(db::Valor(q.Doble(4)), moneda), FormatearValor(db::Valor(q.Doble(5)), kDescuento),
                                        tImporte},
                                       false});
                }
                // Outside the test above, so the sums are the same whether or not the detail rows
                // are kept.
                sumas.Anadir(tCantidad, tImporte, moneda);
            }
        }
        // The test is on the sums, not on the number of rows, so a work without lines in the range
        // leaves no subtotal row.
        if (!sumas.GrupoVacio()) {
            r.filas.push_back({{QStringLiteral("Subtotal Obra:"), QString(), QString(), QString(), textoObra, QString(),
                                FormatearValor(db::Valor(sumas.cantidad), kCantidad), QString(), QString(),
                                FormatearValor(db::Valor(sumas.importe.ADoble()), gMonedaPrincipal)},
                               true});
            ++r.subtotales;
        }
    }
    r.sumaCantidad = FormatearValor(db::Valor(sumas.cantidadTotal), kCantidad);
    r.sumaImporte = FormatearValor(db::Valor(sumas.importeTotal.ADoble()), gMonedaPrincipal);
    return r;
}

}  // namespace listado
