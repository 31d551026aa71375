// Calculated fields of a work: everything booked to it through an Obra field
// (sales documents, purchase lines, receipts and payments, income, expenses
// and work reports), counted and totalled, its latest invoice, its business
// balance and its cash balance.

#include "calc/CamposCalculados.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Definiciones.h"

namespace campos {

namespace {

const QString kObra = QStringLiteral("M.\"Obra\"");

Vinculo Cabeceras(const QString& tipo) {
    return {db::Q(QStringLiteral("Cabecera ") + tipo) + QStringLiteral(" AS M"), kObra, QString()};
}

// Purchase headers carry no work: each line is booked to one, and takes its
// header's early-payment discount and currency.
Vinculo LineasCompra(const QString& tipo) {
    return {QStringLiteral("%1 AS M LEFT JOIN %2 AS C ON M.\"Numero\" = C.\"Numero\"")
                .arg(db::Q(QStringLiteral("Lineas ") + tipo), db::Q(QStringLiteral("Cabecera ") + tipo)),
            kObra, QString()};
}

// Net with IVA and RE on the net, as the totals add them; a line without its
// header gives Null and adds nothing.
const QString kImporteLineas = QStringLiteral(
    "C.\"Moneda\", SUM(M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0) * "
    "(1 + M.\"IVA\" / 100.0 + M.\"RE\" / 100.0) * (1 - C.\"Descuento PP\" / 100.0))");

// The purchase lines of several kinds, each document's sum in the main currency.
Regla ReglaCompras(std::vector<QString> tipos) {
    return {[tipos](const db::Valor& c) {
                double suma = 0;
                for (const QString& t : tipos)
                    suma += SumarColumnaMonedas(LineasCompra(t).De(kImporteLineas, c, QStringLiteral(" GROUP BY C.\"Moneda\"")));
                return Importe(suma);
            },
            [tipos](const std::vector<db::Valor>& claves) {
                std::vector<PorGrupo> sumas;
                for (const QString& t : tipos)
                    sumas.push_back(SumarColumnaMonedasPorGrupo(
                        LineasCompra(t).Todas(kImporteLineas, QStringLiteral(" GROUP BY M.\"Obra\", C.\"Moneda\""))));
                std::vector<QString> r;
                r.reserve(claves.size());
                for (const db::Valor& c : claves) {
                    const QString k = ClaveGrupo(ClaveNumerica(c));
                    double suma = 0;
                    for (const PorGrupo& g : sumas) suma += g.value(k, 0.0);
                    r.push_back(Importe(suma));
                }
                return r;
            }};
}

// Each report's hours enter as their display text shows them.
double HorasLeidas(const db::Consulta& q, int columna) { return ADoble(FormatearValor(q.Columna(columna))); }

Regla ReglaHoras(const Vinculo& partes) {
    const QString horas = QStringLiteral("M.\"Horas\"");
    return {[partes, horas](const db::Valor& c) {
                const Fuente f = partes.De(horas, c);
                db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
                double suma = 0;
                while (q.Paso()) suma += HorasLeidas(q, 0);
                return Cuenta(suma);
            },
            [partes, horas](const std::vector<db::Valor>& claves) {
                const Fuente f = partes.Todas(horas);
                db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
                PorGrupo g;
                while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += HorasLeidas(q, 1);
                std::vector<db::Valor> numericas;
                for (const db::Valor& c : claves) numericas.push_back(ClaveNumerica(c));
                return SegunClaves(numericas, g, Cuenta);
            }};
}

// A pair of fields over receipt, payment, income or expense rows of the work.
void AnadirMovimiento(Vocabulario& t, const char* nombre, const char* tabla, bool soloPagados) {
    const Vinculo filas{db::Q(QString::fromUtf8(tabla)) + QStringLiteral(" AS M"), kObra,
                        soloPagados ? QStringLiteral(" AND M.\"Estado\" = 'Pagado'") : QString()};
    t.Anadir(QStringLiteral("Nº Total ") + QString::fromUtf8(nombre), ReglaContar(filas));
    t.Anadir(QStringLiteral("Importe Total ") + QString::fromUtf8(nombre), ReglaImportesRegistros(filas));
}

void AnadirDocumentos(Vocabulario& t, const char* nombre, const QString& tipo) {
    t.Anadir(QStringLiteral("Nº Total ") + QString::fromUtf8(nombre), ReglaContar(Cabeceras(tipo)));
    t.Anadir(QStringLiteral("Importe Total ") + QString::fromUtf8(nombre), ReglaTotalesDocumentos(tipo, Cabeceras(tipo)));
}

}  // namespace

void RegistrarCamposObras(Vocabularios& v) {
    const QString tabla = QStringLiteral("Obras");
    Vocabulario& t = v[tabla];
    const QString facturas = QStringLiteral("Facturas de Venta");
    const QString notasCompra = QStringLiteral("Notas de Compra");
    const Vinculo partes{QStringLiteral("\"Partes de Trabajo\" AS M"), kObra, QString()};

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
    // Invoices of one day go by the highest number, so date and amount name the same invoice.
    const QString ultima = QStringLiteral("M.\"Fecha\" DESC, M.\"Numero\" DESC");
    t.Anadir(QStringLiteral("Fecha Ultima Factura"),
             ReglaPrimeraFila(Cabeceras(facturas), QStringLiteral("M.\"Fecha\""), ultima,
                              [](const std::vector<db::Valor>& f) { return Fecha(f[0]); }));
    t.Anadir(QStringLiteral("Importe Ultima Factura"), ReglaDocumentoExtremo(facturas, Cabeceras(facturas), ultima));
    AnadirDocumentos(t, "Presupuestos", QStringLiteral("Presupuestos de Venta"));
    AnadirDocumentos(t, "Facturas Venta", facturas);
    // Delivery notes count here whether invoiced or not: an invoice holds only
    // reference lines for them, with no quantity.
    t.Anadir(QStringLiteral("Importe Total Facturas Compra"),
             ReglaCompras({QStringLiteral("Facturas de Compra"), QStringLiteral("Albaranes de Compra")}));
    t.Anadir(QStringLiteral("Nº Total Partes Trabajo"), ReglaContar(partes));
    t.Anadir(QStringLiteral("Total Horas Partes Trabajo"), ReglaHoras(partes));
    t.Anadir(QStringLiteral("Importe Total Partes Trabajo"), ReglaImportesPartes(partes));
    AnadirMovimiento(t, "Recibos", "Recibos de Clientes", true);
    AnadirMovimiento(t, "Ingresos", "Ingresos", false);
    AnadirMovimiento(t, "Pagos a Proveedores", "Pagos a Proveedores", true);
    AnadirMovimiento(t, "Pagos a Representantes", "Pagos a Representantes", true);
    AnadirMovimiento(t, "Pagos a Empleados", "Pagos a Empleados", true);
    AnadirMovimiento(t, "Gastos", "Gastos", false);
    AnadirDocumentos(t, "Notas Venta", QStringLiteral("Notas de Venta"));
    t.Anadir(QStringLiteral("Importe Total Notas Compra"), ReglaCompras({notasCompra}));
    AnadirMovimiento(t, "Cobros Notas Venta", "Cobros de Notas de Venta", true);
    AnadirMovimiento(t, "Pagos Notas Compra", "Pagos de Notas de Compra", true);
}

}  // namespace campos
