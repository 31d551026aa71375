#pragma once
// What the look-up benches of the sales invoices share: the window searching
// the stored name for "CLIENTE 1", and the raw reading of one row as the
// list shows it (number, date, client's code and name, total).

#include "Comun.h"
#include "VentasClientes.h"
#include "lookup/frmBuscar.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <sqlite3.h>

struct BuscarFacturas {
    frmBuscar w;
    int pantalla = 0;  // the rows a paint reads
    BuscarFacturas() {
        w.tabla = QStringLiteral("Cabecera Facturas de Venta");
        w.Campo1 = QStringLiteral("Numero");
        w.Campo2 = QStringLiteral("Fecha");
        w.show();
        while (!w.Activada) QCoreApplication::processEvents();
        w.texBusqueda->setText(QStringLiteral("CLIENTE 1"));
        pantalla = w.FilasPorPantalla();
    }
    // What a paint of the list reads: the rows from the top one shown.
    int LeerPantalla() {
        const int primera = w.lvRegistros->verticalScrollBar()->value();
        const int ultima = std::min(w.Modelo()->rowCount(), primera + pantalla);
        int n = 0;
        for (int f = primera; f < ultima; ++f) n += w.Modelo()->Texto(f, 3).size();
        return n;
    }
};

// One invoice row's texts as the list shows them, from a statement whose
// columns 0 to 2 are its number, date and client: the client's name read by
// cliente (bound to the code), the total by total (?2 the number); the
// characters made.
inline std::size_t FilaFacturaCruda(sqlite3_stmt* st, sqlite3_stmt* cliente, sqlite3_stmt* total) {
    const int numero = sqlite3_column_int(st, 0);
    const QString codigo = QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
    const QString fecha = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).left(10),
                                            Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"));
    const int c = sqlite3_column_int(st, 2);
    sqlite3_bind_int(cliente, 1, c);
    QString nombre = QString::number(c) + QStringLiteral(" - ");
    if (sqlite3_step(cliente) == SQLITE_ROW) nombre += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cliente, 0)));
    sqlite3_reset(cliente);
    sqlite3_bind_int(total, 2, numero);
    if (sqlite3_step(total) != SQLITE_ROW) AnotarFalloSQL(sqlite3_db_handle(total), sqlite3_sql(total));
    const QString importe = QString::number(sqlite3_column_double(total, 0), 'f', 2);
    sqlite3_reset(total);
    return static_cast<std::size_t>(codigo.size() + fecha.size() + nombre.size() + importe.size());
}
