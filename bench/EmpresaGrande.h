#pragma once
// Large companies of sales invoices written by plain SQL, quick at half a
// million: the catalogue's file, then every row made by the engine itself
// (a recursive count) in one transaction on a raw connection.
//
// Two shapes, each for its benches (their raw passes are written against
// them): EmpresaFacturasGrande, five lines an invoice of varied figures and
// one receipt of its total each, for a move between invoices; and
// EmpresaGrande, the look-up's company of 5,000 clients, 20,000 articles and
// 500,000 invoices of three lines and one receipt each, built once into a
// folder and reused by later runs (bench_BuscarGrande --crear-empresa FILE
// builds one by hand). In the look-up's company invoice n (1..500,000) is of
// client n * 37 % 5,000 + 1, named "CLIENTE <code>" in its header too; its
// number is series 20 + (n - 1) / 90,000 and sequence (n - 1) % 90,000 + 1,
// its date spread over six years out of step with the numbers.

#include "Comun.h"
#include "VentasClientes.h"

#include <QFile>
#include <QFileInfo>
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

// The receipts of RecibosDeFacturasSQL written on a raw connection.
inline void RecibosDeFacturas(sqlite3* h) {
    sqlite3_stmt* recibos = PrepararCrudo(h, RecibosDeFacturasSQL().c_str());
    sqlite3_bind_double(recibos, 1, gCambioMoneda);
    PasoCrudo(recibos);
    sqlite3_finalize(recibos);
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
    RecibosDeFacturas(h);
    c("COMMIT");
    sqlite3_close(h);
}

inline constexpr int kFacturasGrande = 500000;
inline constexpr int kClientesGrande = 5000;
inline constexpr int kArticulosGrande = 20000;
inline constexpr int kLineasGrande = 3;

inline void CrearEmpresaGrande(const QString& fichero) {
    catalogo::CrearModelo(fichero);
    const ConexionCruda c(fichero);
    const std::string serie = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ";
    c("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
    c(serie + std::to_string(kClientesGrande) +
      ") INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") SELECT i, 'CLIENTE ' || i FROM n");
    c(serie + std::to_string(kArticulosGrande) +
      ") INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Articulo\", \"Ubicacion\", \"Stock\", \"PVP 1\", "
      "\"Compuesto\") SELECT printf('R%07d', i), 'Tablero de pino ' || i, 'Unidades', 'Nave 1', i % 50, 10.25 + i % 37, 0 FROM n");
    c(serie + std::to_string(kFacturasGrande) +
      ") INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Razon Social\", \"Moneda\", "
      "\"Descuento PP\", \"Gastos\", \"Portes\", \"Retencion\") "
      "SELECT ((i - 1) / 90000 + 20) * 100000 + (i - 1) % 90000 + 1, date('2020-01-01', '+' || (i * 7919 % 2190) || ' days'), "
      "i * 37 % " + std::to_string(kClientesGrande) + " + 1, 'CLIENTE ' || (i * 37 % " + std::to_string(kClientesGrande) +
      " + 1), 2, 0, 0, 0, 0 FROM n");
    c("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", "
      "\"IVA\", \"RE\") SELECT H.\"Numero\", l.j, printf('R%07d', (H.rowid * l.j) % " + std::to_string(kArticulosGrande) +
      " + 1), l.j, 10.25 + (H.rowid * l.j) % 37 * 0.5, 0, 21, 0 FROM \"Cabecera Facturas de Venta\" AS H, "
      "(SELECT 1 AS j UNION ALL SELECT 2 UNION ALL SELECT 3) AS l ORDER BY H.rowid, l.j");
    c("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Factura\", \"Importe\", \"Moneda\", \"Estado\", "
      "\"Vencimiento\") SELECT H.rowid, H.\"Cliente\", H.\"Numero\", 100.0, 2, 'Pendiente', date(H.\"Fecha\", '+30 days') "
      "FROM \"Cabecera Facturas de Venta\" AS H");
    c("COMMIT");
}

// The company kept in carpeta ("01.MDB"), built when it is not there yet
// (under another name first, so a run stopped halfway leaves none).
inline QString EmpresaGrande(const QString& carpeta) {
    QDir().mkpath(carpeta);
    const QString fichero = QDir(carpeta).filePath(QStringLiteral("01.MDB"));
    if (QFileInfo::exists(fichero)) return fichero;
    const QString haciendo = fichero + QStringLiteral(".haciendo");
    QFile::remove(haciendo);
    std::fprintf(stderr, "Creando la empresa de %d facturas en %s...\n", kFacturasGrande, qPrintable(carpeta));
    CrearEmpresaGrande(haciendo);
    if (gFallosSQL > 0 || !QFile::rename(haciendo, fichero)) {
        QFile::remove(haciendo);
        return QString();
    }
    return fichero;
}
