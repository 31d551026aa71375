// Calculated fields of a work: everything booked to it through an Obra field
// (sales documents, purchase lines, receipts and payments, income, expenses
// and work reports), counted and totalled, its latest invoice, its business
// balance and its cash balance.

#include "calc/CamposCalculados.h"
#include "calc/modFigurasObras.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Definiciones.h"

namespace campos {

namespace {

const db::SentenciaSql kObra = "M.\"Obra\"";

// Purchase headers carry no work: each line is booked to one, and takes its
// header's early-payment discount and currency.
Pertenencia LineasCompra(const QString& tipo) {
    return {db::SentenciaSql("%1 AS M LEFT JOIN %2 AS C ON M.\"Numero\" = C.\"Numero\"",
                             {db::Identificador::De(tipos::LineasDe(tipo)), db::Identificador::De(tipos::CabeceraDe(tipo))}),
            kObra,
            {}};
}

// Net with IVA and RE on the net, as the totals add them; a line without its
// header gives Null and adds nothing. Single columns are read through SIMPLE.
const db::SentenciaSql kImporteLineas = db::SentenciaSql("C.\"Moneda\", SUM(SIMPLE(M.\"Cantidad\")), ") + figuras::ImporteLineasCompra();

// The purchase lines of several kinds, each document's sum in the main currency.
Regla ReglaCompras(std::vector<QString> tipos) {
    return {[tipos](const db::Valor& c) {
                exacto::Decimal suma;
                for (const QString& t : tipos) suma += SumarLineas(LineasCompra(t).De(kImporteLineas, c, " GROUP BY M.\"Numero\", C.\"Moneda\"")).importe;
                return Importe(suma);
            },
            [tipos](const std::vector<db::Valor>& claves) {
                std::vector<QHash<QString, SumaLineas>> sumas;
                for (const QString& t : tipos)
                    sumas.push_back(SumarLineasPorGrupo(LineasCompra(t).Todas(kImporteLineas, " GROUP BY M.\"Obra\", M.\"Numero\", C.\"Moneda\"")));
                std::vector<QString> r;
                r.reserve(claves.size());
                for (const db::Valor& c : claves) {
                    const QString k = ClaveGrupo(ClaveNumerica(c));
                    exacto::Decimal suma;
                    for (const auto& g : sumas) suma += g.value(k).importe;
                    r.push_back(Importe(suma));
                }
                return r;
            }};
}

// Each report's hours enter as their display text shows them.
double HorasLeidas(const db::Consulta& q, int columna) { return ADoble(FormatearValor(q.Columna(columna))); }

Regla ReglaHoras(const Pertenencia& partes) {
    const db::SentenciaSql horas = "M.\"Horas\"";
    return {[partes, horas](const db::Valor& c) {
                const Fuente f = partes.De(horas, c);
                db::Consulta q(BaseDatosCompartida(), f.sql);
                double suma = 0;
                while (q.Paso()) suma += HorasLeidas(q, 0);
                return Cuenta(suma);
            },
            [partes, horas](const std::vector<db::Valor>& claves) {
                const Fuente f = partes.Todas(horas);
                db::Consulta q(BaseDatosCompartida(), f.sql);
                PorGrupo g;
                while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += HorasLeidas(q, 1);
                return SegunClaves(ClavesNumericas(claves), g, Cuenta);
            }};
}

void AnadirDocumentos(Vocabulario& t, const char* nombre, const QString& tipo) {
    t.Anadir(QStringLiteral("Nº Total ") + QString::fromUtf8(nombre), ReglaContar(Cabeceras(tipo, kObra)));
    t.Anadir(QStringLiteral("Importe Total ") + QString::fromUtf8(nombre),
             ReglaFigurasDocumentos(tipo, Figura::Total, Cabeceras(tipo, kObra)));
}

}  // namespace

void RegistrarCamposObras(Vocabularios& v) {
    const QString tabla = QStringLiteral("Obras");
    Vocabulario& t = v[tabla];
    using tipos::Documento;
    using tipos::Movimientos;
    using tipos::Nombre;
    const QString facturas = Nombre(Documento::FacturasVenta);
    const QString notasCompra = Nombre(Documento::NotasCompra);
    const Pertenencia partes = PartesDe(kObra);

    // Budgets enter neither balance.
    t.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(tabla, {{1, QStringLiteral("Importe Total Facturas Venta")},
                                                                  {1, QStringLiteral("Importe Total Notas Venta")},
                                                                  {-1, QStringLiteral("Importe Total Facturas Compra")},
                                                                  {-1, QStringLiteral("Importe Total Partes Trabajo")},
                                                                  {-1, QStringLiteral("Importe Total Notas Compra")}}));
    t.Anadir(QStringLiteral("Saldo Tesoreria"),
             ReglaCombinada(tabla, {{1, QStringLiteral("Importe Total Recibos")},
                                    {1, QStringLiteral("Importe Total Ingresos")},
                                    {1, QStringLiteral("Importe Total Cobros Notas Venta")},
                                    {-1, QStringLiteral("Importe Total Pagos a Proveedores")},
                                    {-1, QStringLiteral("Importe Total Pagos a Representantes")},
                                    {-1, QStringLiteral("Importe Total Pagos a Empleados")},
                                    {-1, QStringLiteral("Importe Total Gastos")},
                                    {-1, QStringLiteral("Importe Total Pagos Notas Compra")}}));
    t.Anadir(QStringLiteral("Fecha Ultima Factura"), ReglaFechaExtrema(Cabeceras(facturas, kObra), true));
    t.Anadir(QStringLiteral("Importe Ultima Factura"), ReglaDocumentoExtremo(facturas, Figura::Total, Cabeceras(facturas, kObra), true));
    AnadirDocumentos(t, "Presupuestos", Nombre(Documento::PresupuestosVenta));
    AnadirDocumentos(t, "Facturas Venta", facturas);
    // Delivery notes count here whether invoiced or not: an invoice holds only
    // reference lines for them, with no quantity.
    t.Anadir(QStringLiteral("Importe Total Facturas Compra"),
             ReglaCompras({Nombre(Documento::FacturasCompra), Nombre(Documento::AlbaranesCompra)}));
    t.Anadir(QStringLiteral("Nº Total Partes Trabajo"), ReglaContar(partes));
    t.Anadir(QStringLiteral("Total Horas Partes Trabajo"), ReglaHoras(partes));
    t.Anadir(QStringLiteral("Importe Total Partes Trabajo"), ReglaImportesPartes(partes));
    AnadirMovimiento(t, QStringLiteral("Recibos"), Nombre(Movimientos::RecibosClientes), kObra);
    AnadirMovimiento(t, QStringLiteral("Ingresos"), QStringLiteral("Ingresos"), kObra);
    AnadirMovimiento(t, QStringLiteral("Pagos a Proveedores"), Nombre(Movimientos::PagosProveedores), kObra);
    AnadirMovimiento(t, QStringLiteral("Pagos a Representantes"), Nombre(Movimientos::PagosRepresentantes), kObra);
    AnadirMovimiento(t, QStringLiteral("Pagos a Empleados"), Nombre(Movimientos::PagosEmpleados), kObra);
    AnadirMovimiento(t, QStringLiteral("Gastos"), QStringLiteral("Gastos"), kObra);
    AnadirDocumentos(t, "Notas Venta", Nombre(Documento::NotasVenta));
    t.Anadir(QStringLiteral("Importe Total Notas Compra"), ReglaCompras({notasCompra}));
    AnadirMovimiento(t, QStringLiteral("Cobros Notas Venta"), Nombre(Movimientos::CobrosNotasVenta), kObra);
    AnadirMovimiento(t, QStringLiteral("Pagos Notas Compra"), Nombre(Movimientos::PagosNotasCompra), kObra);
}

}  // namespace campos
