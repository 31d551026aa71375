#pragma once
// A large company of sales invoices written by plain SQL, quick at half a
// million: the catalogue's file, then every row made by the engine itself
// (a recursive count) in one transaction on a raw connection. Five lines an
// invoice and one receipt of its total each, as a real company has.

#include "Comun.h"
#include "VentasClientes.h"

#include <QFile>
#include <string>

// One receipt per invoice: its number, client, work and total in euros,
// due a month after it, every fourth still pending. ?1 is the exchange rate.
inline std::string RecibosDeFacturasSQL() {
    return "WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true) +
           " INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Orden\", \"Cliente\", \"Obra\", \"Importe\", "
           "\"Moneda\", \"Estado\", \"Vencimiento\", \"Fecha Libramiento\", \"Descripcion\") "
           "SELECT n, n, 1, cliente, obra, v, 2, CASE n % 4 WHEN 0 THEN 'Pendiente' ELSE 'Pagado' END, date(fecha, '+30 days'), fecha, "
           "'Cobro Factura nº ' || n FROM t";
}

// 'fichero' from the catalogue holding the company's options (euros, two
// decimals), 'clientes' clients and 'facturas' invoices 1..n of client
// n % clientes + 1, with the figures DocumentosVenta gives (every seventh
// in pesetas, some with early-payment discount, expenses, carriage and
// retention), their lines and receipts.
inline void EmpresaFacturasGrande(const QString& fichero, int facturas, int clientes) {
    catalogo::CrearModelo(fichero);
    sqlite3* h = AbrirCrudo(QFile::encodeName(fichero).constData(), SQLITE_OPEN_READWRITE);
    const auto c = [h](const std::string& sql) { EjecutarCrudo(h, sql.c_str()); };
    const std::string nf = std::to_string(facturas), nc = std::to_string(clientes);
    c("BEGIN");
    c("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\", \"Moneda Principal\", \"Decimales Pesetas\", \"Decimales Euros\", "
      "\"Decimales Cantidades\", \"Decimales Descuento\") VALUES (1, 'TALLER', 2, 0, 2, 2, 2)");
    c("WITH RECURSIVE k(c) AS (SELECT 1 UNION ALL SELECT c + 1 FROM k WHERE c < " + nc +
      ") INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") SELECT c, 'CLIENTE ' || c FROM k");
    c("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < " + nf +
      ") INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\", \"Descuento PP\", \"Gastos\", "
      "\"Portes\", \"Retencion\", \"Razon Social\") "
      "SELECT n, date('2025-01-01', '+' || (n % 700) || ' days'), n % " + nc + " + 1, CASE WHEN n % 7 = 0 THEN 1 ELSE 2 END, "
      "CASE WHEN n % 4 = 0 THEN 2.0 ELSE 0 END, "
      "CASE WHEN n % 5 = 0 THEN CASE WHEN n % 7 = 0 THEN 500.0 ELSE 3.5 END ELSE 0 END, "
      "CASE WHEN n % 6 = 0 THEN CASE WHEN n % 7 = 0 THEN 1000.0 ELSE 6.0 END ELSE 0 END, "
      "CASE WHEN n % 10 = 0 THEN 15.0 ELSE 0 END, 'CLIENTE ' || (n % " + nc + " + 1) FROM k");
    c("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < " + nf +
      "), l(l) AS (VALUES (1), (2), (3), (4), (5)) "
      "INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
      "SELECT n, l, 'PINO', l, CASE WHEN n % 7 = 0 THEN 1700 + (n * l) % 997 ELSE 10.25 + ((n * l) % 37) * 0.5 END, "
      "CASE WHEN (n + l) % 3 = 0 THEN 5.0 ELSE 0 END, CASE WHEN l % 2 = 1 THEN 21.0 ELSE 10.0 END, 0 FROM k, l ORDER BY n, l");
    sqlite3_stmt* recibos = PrepararCrudo(h, RecibosDeFacturasSQL().c_str());
    sqlite3_bind_double(recibos, 1, gCambioMoneda);
    PasoCrudo(recibos);
    sqlite3_finalize(recibos);
    c("COMMIT");
    sqlite3_close(h);
}
