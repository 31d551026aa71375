#pragma once
// The two company files of the document import tests, and the rows of a
// file read straight through SQLite, apart from the program's own layer.

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace pruebas {

inline const QString kAlbaranes = QStringLiteral("Albaranes de Venta");
inline const QString kCabAlbaranes = QStringLiteral("Cabecera Albaranes de Venta");
inline const QString kLinAlbaranes = QStringLiteral("Lineas Albaranes de Venta");

// Company file 02 holding company 1 "Taller Norte" (legal name "Taller Norte
// S.L.", year 2026), whose
// delivery-note headers have a field "Solo Origen" the open company lacks
// and "TELEFONO" where the open company has "Telefono":
//   1500001 client 5, invoiced by "Factura 1500009": TAB 3, PUE 1
//   1500002 client 6: three lines
//   1500003 client 7: NUEVA 2
//   1500010 client 8: FUERA 1
// and a budget 1500001. Answers its absolute path.
inline QString OrigenDocumentos() {
    const QString origen = QDir::current().absoluteFilePath(CrearEmpresa(2, QStringLiteral("Taller Norte")));
    OtraEmpresaCompartida en(origen);
    db::BaseDatos& bd = BaseDatosCompartida();
    bd.Execute("UPDATE \"Datos Empresa\" SET \"Codigo\" = 1, \"Razon Social\" = 'Taller Norte S.L.', \"Año\" = 2026");
    bd.AppendField(kCabAlbaranes, db::DefinicionCampo::Texto(QStringLiteral("Solo Origen"), 10));
    bd.DeleteField(kCabAlbaranes, QStringLiteral("Telefono"));
    bd.AppendField(kCabAlbaranes, db::DefinicionCampo::Texto(QStringLiteral("TELEFONO"), 17));
    Documento(kAlbaranes, 1500001,
              {{QStringLiteral("Cliente"), 5},
               {QStringLiteral("Facturado"), true},
               {QStringLiteral("Documento"), QStringLiteral("Factura 1500009")},
               {QStringLiteral("Solo Origen"), QStringLiteral("origen")},
               {QStringLiteral("TELEFONO"), QStringLiteral("555")}},
              {{QStringLiteral("TAB"), 3, 10}, {QStringLiteral("PUE"), 1, 100}});
    Documento(kAlbaranes, 1500002, {{QStringLiteral("Cliente"), 6}},
              {{QStringLiteral("N1"), 1, 1}, {QStringLiteral("N2"), 1, 1}, {QStringLiteral("N3"), 1, 1}});
    Documento(kAlbaranes, 1500003, {{QStringLiteral("Cliente"), 7}}, {{QStringLiteral("NUEVA"), 2, 1}});
    Documento(kAlbaranes, 1500010, {{QStringLiteral("Cliente"), 8}}, {{QStringLiteral("FUERA"), 1, 1}});
    Documento(QStringLiteral("Presupuestos de Venta"), 1500001, {{QStringLiteral("Cliente"), 9}}, {});
    return origen;
}

// The open company before the import: delivery note 1500002 of client 99
// with its line VIEJA; lines 1 (ANTIGUA, its own field at 7) and 5 (OTRA) of
// number 1500003 without their header; a header field "Solo Destino"
// (default "X") and a line field "Marca Destino" (default 0) of its own;
// article TAB with 10 in stock.
inline void DestinoDocumentos() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::DefinicionCampo solo = db::DefinicionCampo::Texto(QStringLiteral("Solo Destino"), 10);
    solo.predeterminado = db::Valor(QStringLiteral("X"));
    bd.AppendField(kCabAlbaranes, solo);
    bd.AppendField(kLinAlbaranes, db::DefinicionCampo::De(QStringLiteral("Marca Destino"), db::TipoCampo::Largo));
    Documento(kAlbaranes, 1500002, {{QStringLiteral("Cliente"), 99}}, {{QStringLiteral("VIEJA"), 1, 1}});
    Registro(kLinAlbaranes, {{QStringLiteral("Numero"), 1500003},
                             {QStringLiteral("Linea"), 1},
                             {QStringLiteral("Articulo"), QStringLiteral("ANTIGUA")},
                             {QStringLiteral("Cantidad"), 5.0f},
                             {QStringLiteral("Marca Destino"), 7}});
    Registro(kLinAlbaranes, {{QStringLiteral("Numero"), 1500003},
                             {QStringLiteral("Linea"), 5},
                             {QStringLiteral("Articulo"), QStringLiteral("OTRA")},
                             {QStringLiteral("Cantidad"), 1.0f}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("TAB")}, {QStringLiteral("Stock"), 10.0}});
}

// The rows of a query on a file, read by SQLite itself: fields joined by "|".
inline QStringList FilasSQLite(const QString& fichero, const QString& sql) {
    QStringList r;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fichero).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return {QStringLiteral("no se abre")};
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) r << QString::fromUtf8(sqlite3_errmsg(h));
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList campos;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            campos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        r << campos.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return r;
}

inline QByteArray Huella(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

inline const QString kSqlCabeceras = QStringLiteral(
    "SELECT Numero, Cliente, Facturado, Documento, \"Solo Destino\", Telefono FROM \"Cabecera Albaranes de Venta\" ORDER BY Numero");
inline const QString kSqlLineas = QStringLiteral(
    "SELECT Numero, Linea, Articulo, printf('%g', Cantidad), \"Marca Destino\" FROM \"Lineas Albaranes de Venta\" ORDER BY Numero, Linea");

}  // namespace pruebas
