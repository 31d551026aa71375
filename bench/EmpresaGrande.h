#pragma once
// A company ten times the office's: 5,000 clients, 20,000 articles and
// 500,000 sales invoices of three lines each with one receipt each, written
// by direct SQL in one transaction on a file made from the catalogue (a
// minute or so). Built once into a folder and reused by later runs, so a
// bench run pays for it once; bench_BuscarGrande --crear-empresa FILE builds
// one by hand.
//
// Invoice n (1..500,000) is of client n * 37 % 5,000 + 1, named "CLIENTE
// <code>" in its header too; its number is series 20 + (n - 1) / 90,000 and
// sequence (n - 1) % 90,000 + 1, its date spread over six years out of step
// with the numbers.

#include "Comun.h"

#include <QFile>
#include <QFileInfo>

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
