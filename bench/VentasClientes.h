#pragma once
// The clients' sales of the benchmarks: invoices and notes with their lines,
// receipts and collections, spread over the clients (and works), and the raw
// SQL that totals each document as the totalling rules do.

#include "platform/db/BaseDatos.h"

#include <QDate>
#include <QString>
#include <array>
#include <string>

// kind's documents 1..cuantos, each of party n % partes + 1 (in the header
// field titular) and, with works, of work n % (obras + 1) (0: a code no work
// has) in the header, or with obraEnLineas line l of work (n / partes + l) %
// (obras + 1) in the lines; lineas lines each; every seventh in pesetas;
// some with early-payment discount, expenses, carriage and (with retencion)
// retention.
inline void DocumentosTercero(db::BaseDatos& bd, const char* tipo, int cuantos, bool retencion, int partes, int obras, int lineas,
                              const char* titular, bool obraEnLineas) {
    const QString t = QString::fromUtf8(tipo);
    const bool obraCabecera = !obraEnLineas;
    const db::SentenciaSql nada;
    const db::SentenciaSql cabecera(
        "INSERT INTO %1 (\"Numero\", \"Fecha\", %2, \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\"%3%4) VALUES (?, ?, ?, ?, ?, ?, ?%5%6)",
        {db::Identificador::De(QStringLiteral("Cabecera ") + t), db::Identificador::De(QString::fromUtf8(titular)),
         obraCabecera ? db::SentenciaSql(", \"Obra\"") : nada, retencion ? db::SentenciaSql(", \"Retencion\"") : nada,
         obraCabecera ? db::SentenciaSql(", ?") : nada, retencion ? db::SentenciaSql(", ?") : nada});
    const db::SentenciaSql linea("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", "
                                 "\"Descuento\", \"IVA\", \"RE\"%2) VALUES (?, ?, 'PINO', ?, ?, ?, ?, 0%3)",
                                 {db::Identificador::De(QStringLiteral("Lineas ") + t), obraEnLineas ? db::SentenciaSql(", \"Obra\"") : nada,
                                  obraEnLineas ? db::SentenciaSql(", ?") : nada});
    for (int n = 1; n <= cuantos; ++n) {
        const bool pesetas = n % 7 == 0;
        db::Parametros c{db::Valor(n), db::Valor(QDate(2025, 1, 1).addDays(n % 700)), db::Valor(n % partes + 1),
                         db::Valor(std::int16_t(pesetas ? 1 : 2)), db::Valor(n % 4 == 0 ? 2.0f : 0.0f),
                         db::Valor(n % 5 == 0 ? (pesetas ? 500.0f : 3.5f) : 0.0f), db::Valor(n % 6 == 0 ? (pesetas ? 1000.0f : 6.0f) : 0.0f)};
        if (obraCabecera) c.push_back(obras > 0 ? db::Valor(n / partes % (obras + 1)) : db::Valor::Nulo());
        if (retencion) c.emplace_back(n % 10 == 0 ? 15.0f : 0.0f);
        bd.Execute(cabecera, c);
        for (int l = 1; l <= lineas; ++l) {
            const float precio = pesetas ? float(1700 + (n * l) % 997) : float(10.25 + ((n * l) % 37) * 0.5);
            db::Parametros v{db::Valor(n), db::Valor(l), db::Valor(float(l)), db::Valor(precio),
                             db::Valor((n + l) % 3 == 0 ? 5.0f : 0.0f), db::Valor(l % 2 ? 21.0f : 10.0f)};
            if (obraEnLineas) v.push_back(db::Valor((n / partes + l) % (obras + 1)));
            bd.Execute(linea, v);
        }
    }
}

inline void DocumentosVenta(db::BaseDatos& bd, const char* tipo, int cuantos, bool retencion, int clientes, int obras, int lineas) {
    DocumentosTercero(bd, tipo, cuantos, retencion, clientes, obras, lineas, "Cliente", false);
}

// Receipts, collections or payments 1..cuantos (key clave, party field
// titular), half of them paid, every ninth in pesetas, spread over the
// parties (and works) as the documents are.
inline void CobrosTercero(db::BaseDatos& bd, const char* tabla, const char* clave, int cuantos, int partes, int obras, const char* titular) {
    const db::SentenciaSql sql("INSERT INTO %1 (%2, %3, \"Factura\", \"Importe\", \"Moneda\", \"Estado\", "
                               "\"Vencimiento\", \"Obra\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                               {db::Identificador::De(QString::fromUtf8(tabla)), db::Identificador::De(QString::fromUtf8(clave)),
                                db::Identificador::De(QString::fromUtf8(titular))});
    const char* estados[] = {"Pagado", "Pagado", "Pendiente", "Remesa"};
    for (int r = 1; r <= cuantos; ++r) {
        const bool pesetas = r % 9 == 0;
        const float importe = pesetas ? float((r % 13 + 1) * 1234) : float((r % 13 + 1) * 7.35);
        bd.Execute(sql, {db::Valor(r), db::Valor(r % partes + 1), db::Valor(r / 2 + 1), db::Valor(importe),
                         db::Valor(std::int16_t(pesetas ? 1 : 2)), db::Valor(QString::fromUtf8(estados[r % 4])),
                         db::Valor(QDate(2025, 1, 1).addDays(r % 700)),
                         obras > 0 ? db::Valor(r / partes % (obras + 1)) : db::Valor::Nulo()});
    }
}

inline void CobrosVenta(db::BaseDatos& bd, const char* tabla, const char* clave, int cuantos, int clientes, int obras) {
    CobrosTercero(bd, tabla, clave, cuantos, clientes, obras, "Cliente");
}

// The CTE "nombre" of one sales kind with a row per document whose header H
// meets filtro (empty: all): n, cliente, obra, fecha and v, its total in the
// main currency (euros), following the totalling rules: prices to the
// document currency's decimals, quantities and discounts to two, line and
// early-payment discounts, IVA by rate on the discounted base, expenses and
// carriage, retention on invoices, each part rounded to the currency's
// decimals, then the total in euros; c, the header's Comision of that total
// rounded to the currency's decimals, in euros. ?1 is the exchange rate.
// titular and obra: the header's party field and the work's expression;
// comision, the commission's ("NULL" for purchases, which carry none).
inline std::string TotalesDocumentosSQL(const std::string& p, const char* tipo, bool retencion, const std::string& filtro = {},
                                        const std::string& titular = "Cliente", const std::string& obra = "H.\"Obra\"",
                                        const std::string& comision = "H.\"Comision\"") {
    const std::string t(tipo);
    const std::string cabecera = "\"Cabecera " + t + "\"";
    const std::string donde = filtro.empty() ? std::string() : " WHERE " + filtro;
    // The lines' values once each, then one group per document and rate, then per document.
    return p + "l AS MATERIALIZED (SELECT L.\"Numero\" AS n, L.\"IVA\" AS iva, "
               "ROUND(L.\"Cantidad\", 2) * ROUND(L.\"Precio\", CASE H.\"Moneda\" WHEN 1 THEN 0 ELSE 2 END) AS bruto, "
               "ROUND(L.\"Descuento\", 2) AS dto FROM \"Lineas " + t + "\" AS L JOIN " + cabecera +
           " AS H ON H.\"Numero\" = L.\"Numero\"" + donde + "), " +
           p + "b AS (SELECT n, iva, SUM(bruto) AS bruto, SUM(bruto * dto / 100.0) AS dto FROM " + p + "l GROUP BY n, iva), " +
           p + "d AS (SELECT n, SUM(bruto) AS bruto, SUM(dto) AS dto, "
               "SUM(CASE WHEN iva <> 0 THEN bruto - dto ELSE 0 END) AS gravado, SUM((bruto - dto) * iva) AS cuota FROM " + p +
           "b GROUP BY n), " +
           p + "t AS (SELECT H.\"Numero\" AS n, H.\"" + titular + "\" AS cliente, " + obra + " AS obra, H.\"Fecha\" AS fecha, "
               "H.\"Moneda\" AS moneda, CASE H.\"Moneda\" WHEN 1 THEN 0 ELSE 2 END AS dec, "
               "ROUND(H.\"Descuento PP\", 2) AS dpp, H.\"Gastos\" AS gastos, H.\"Portes\" AS portes, " + comision + " AS comp, " +
           (retencion ? std::string("ROUND(H.\"Retencion\", 2)") : std::string("0")) +
           " AS ret, D.bruto, D.dto, D.gravado, D.cuota FROM " + p + "d AS D JOIN " + cabecera + " AS H ON H.\"Numero\" = D.n), " +
           p + " AS (SELECT n, cliente, obra, fecha, CASE moneda WHEN 1 THEN ROUND(total / ?1, 2) ELSE ROUND(total, 2) END AS v, "
               "CASE moneda WHEN 1 THEN ROUND(ROUND(IFNULL(comp, 0) * total / 100.0, 0) / ?1, 2) "
               "ELSE ROUND(IFNULL(comp, 0) * total / 100.0, 2) END AS c FROM "
               "(SELECT n, cliente, obra, fecha, moneda, comp, "
               "ROUND(bruto - dto - (bruto - dto) * dpp / 100.0 + ROUND(gastos, dec) + ROUND(portes, dec), dec) "
               "+ ROUND((cuota - cuota * dpp / 100.0) / 100.0, dec) "
               "- ROUND((gravado - gravado * dpp / 100.0) * ret / 100.0, dec) AS total FROM " + p + "t))";
}

// A paid row's amount in euros, with its own rounding, as SQL over its table's columns.
inline const char* kCobradoSQL = "CASE \"Moneda\" WHEN 1 THEN ROUND(ROUND(\"Importe\", 0) / ?1, 2) ELSE ROUND(\"Importe\", 2) END";

// A client's rows for the figures tabs, of the clients whose code meets
// quien ("= ?2"): invoices and notes with their totals, then receipts and
// collections; kind, number, work, date, amount in euros, paid.
inline std::array<std::string, 2> SentenciasVentasCliente(const std::string& quien) {
    return {"WITH " + TotalesDocumentosSQL("fac", "Facturas de Venta", true, "H.\"Cliente\" " + quien) + ", " +
                TotalesDocumentosSQL("nota", "Notas de Venta", false, "H.\"Cliente\" " + quien) +
                " SELECT 0, n, obra, fecha, v, 1 FROM fac UNION ALL SELECT 2, n, obra, fecha, v, 1 FROM nota",
            std::string("SELECT 1, \"Numero Recibo\", \"Obra\", \"Vencimiento\", ") + kCobradoSQL +
                ", \"Estado\" = 'Pagado' FROM \"Recibos de Clientes\" WHERE \"Cliente\" " + quien +
                " UNION ALL SELECT 3, \"Numero Cobro\", \"Obra\", \"Vencimiento\", " + kCobradoSQL +
                ", \"Estado\" = 'Pagado' FROM \"Cobros de Notas de Venta\" WHERE \"Cliente\" " + quien};
}
