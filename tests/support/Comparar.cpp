/*
 * Compares database structures and contents, and reads or changes a database file from outside the
 * program's own layer. The structure checks go through db::BaseDatos and give the first difference
 * as text, empty when there is none. The digests and the SQL helpers use SQLite directly: each
 * opens a connection of its own, registers the program's text support on it and closes it when
 * done, so they see what is committed in the file and not another connection's pending changes.
 * Failures to open or prepare are thrown as std::runtime_error.
 */
#include "support/Comparar.h"

#include "platform/db/TextoEspanol.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>

namespace pruebas {

// Fields and indexes are compared by position, so the same ones in another order count as a
// difference. The table names are not compared; a's name just heads the message. Five fields
// against six in Clientes give "Clientes: 5 campos frente a 6", and field numbers in messages
// start at 0.
QString Diferencia(const db::DefinicionTabla& a, const db::DefinicionTabla& b) {
    if (a.campos.size() != b.campos.size())
        return QStringLiteral("%1: %2 campos frente a %3").arg(a.nombre).arg(a.campos.size()).arg(b.campos.size());
    for (std::size_t i = 0; i < a.campos.size(); ++i) {
        const db::DefinicionCampo& x = a.campos[i];
        const db::DefinicionCampo& y = b.campos[i];
        // The default's type is compared apart from its value, so two defaults that compare equal
        // but differ in type are still reported.
        if (x.nombre != y.nombre || x.tipo != y.tipo || x.tamano != y.tamano || !(x.predeterminado == y.predeterminado) ||
            x.predeterminado.Tipo() != y.predeterminado.Tipo() || x.permitirLongitudCero != y.permitirLongitudCero ||
            x.requerido != y.requerido)
            return QStringLiteral("%1: campo %2 (%3 / %4)").arg(a.nombre).arg(i).arg(x.nombre, y.nombre);
    }
    if (a.indices.size() != b.indices.size()) return a.nombre + QStringLiteral(": número de índices");
    for (std::size_t i = 0; i < a.indices.size(); ++i) {
        const db::DefinicionIndice& x = a.indices[i];
        const db::DefinicionIndice& y = b.indices[i];
        bool iguales = x.nombre == y.nombre && x.primario == y.primario && x.unico == y.unico && x.campos.size() == y.campos.size();
        // The sizes were compared just above, and the loop runs only while iguales holds, so
        // y.campos[k] cannot go past its end.
        for (std::size_t k = 0; iguales && k < x.campos.size(); ++k)
            iguales = x.campos[k].nombre == y.campos[k].nombre && x.campos[k].descendente == y.campos[k].descendente;
        if (!iguales) return QStringLiteral("%1: índice %2").arg(a.nombre, x.nombre);
    }
    return QString();
}

QString DiferenciaConFichero(const QString& fichero, const std::vector<db::DefinicionTabla>& tablas) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero, true);
    QStringList nombres;
    for (const auto& t : tablas) nombres << t.nombre;
    QStringList enFichero = bd.TableNames();
    // Sorted copies are compared, so the order of the tables does not matter; the unsorted list is
    // kept for the message.
    QStringList ordenados = enFichero, esperados = nombres;
    ordenados.sort();
    esperados.sort();
    if (ordenados != esperados) return QStringLiteral("tablas: ") + enFichero.join(QStringLiteral(", "));
    for (const auto& t : tablas) {
        // The file's definition goes first, so in the messages the file's value comes before the
        // expected one.
        const QString d = Diferencia(bd.TableDef(t.nombre), t);
        if (!d.isEmpty()) return d;
    }
    return QString();
}

QByteArray Contenido(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Huella(const QString& fichero) {
    QFile f(fichero);
    // An unreadable file gives an empty array, while an empty file gives a 32-byte digest, so the
    // two can be told apart here; Contenido returns empty for both.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray HuellaTablas(const QString& fichero) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(fichero.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle behind, which has to be closed; closing a null
        // one does nothing.
        sqlite3_close(h);
        throw std::runtime_error(("no se pudo abrir " + fichero).toStdString());
    }
    db::RegistrarTextoEspanol(h);
    QCryptographicHash huella(QCryptographicHash::Sha256);
    auto leer = [&](const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& fila) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(("no se pudo leer: " + sql).toStdString());
        while (sqlite3_step(st) == SQLITE_ROW) fila(st);
        sqlite3_finalize(st);
    };
    // The schema table is put in by hand because it does not list itself.
    QList<QByteArray> tablas{"sqlite_master"};
    leer("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
         [&](sqlite3_stmt* st) { tablas << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))); });
    for (const QByteArray& t : tablas) {
        // The name goes into the digest too, so adding or renaming a table with no rows changes
        // the result.
        huella.addData(t);
        // Quotes in a name are doubled: a"b is asked for as "a""b". The order by rowid gives equal
        // contents one order of rows, and it means that a table without a rowid makes the read
        // throw.
        const QByteArray sql = "SELECT * FROM \"" + QByteArray(t).replace("\"", "\"\"") + "\" ORDER BY rowid";
        leer(sql, [&](sqlite3_stmt* st) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const int tipo = sqlite3_column_type(st, i);
                // With the storage class ahead of the value, the integer 1 and the text "1" give
                // different digests. A Null adds its class alone.
                huella.addData(QByteArrayView(reinterpret_cast<const char*>(&tipo), sizeof tipo));
                if (tipo == SQLITE_INTEGER) {
                    const sqlite3_int64 n = sqlite3_column_int64(st, i);
                    huella.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
                } else if (tipo == SQLITE_FLOAT) {
                    const double x = sqlite3_column_double(st, i);
                    huella.addData(QByteArrayView(reinterpret_cast<const char*>(&x), sizeof x));
                } else if (tipo != SQLITE_NULL) {
                    const void* b = sqlite3_column_blob(st, i);
                    const int n = sqlite3_column_bytes(st, i);
                    // The length keeps neighbouring cells apart: "ab","c" adds lengths 2 and 1,
                    // "a","bc" adds 1 and 2, though the letters run together the same.
                    huella.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
                    // SQLite gives a null pointer for an empty blob, so there is nothing to add
                    // after its length of 0.
                    if (n > 0) huella.addData(QByteArrayView(static_cast<const char*>(b), n));
                }
            }
        });
    }
    sqlite3_close(h);
    return huella.result();
}

QStringList FilasSqlite(const QString& fichero, const QString& sql) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(fichero.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        throw std::runtime_error(("no se pudo abrir " + fichero).toStdString());
    }
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* st = nullptr;
    // Prepares the first statement of the text; anything after its semicolon is not run.
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        throw std::runtime_error(("no se pudo leer: " + sql).toStdString());
    }
    QStringList filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList celdas;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            // SQLite returns a null pointer for Null, which fromUtf8 is not asked to handle; the
            // cell becomes an empty text.
            celdas << (t ? QString::fromUtf8(t) : QString());
        }
        filas << celdas.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return filas;
}

void EjecutarSqlite(const QString& fichero, const QString& sql) {
    sqlite3* h = nullptr;
    // Opened without the create flag, so a wrong path throws instead of leaving a new empty
    // database.
    if (sqlite3_open_v2(fichero.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        throw std::runtime_error(("no se pudo abrir " + fichero).toStdString());
    }
    db::RegistrarTextoEspanol(h);
    char* error = nullptr;
    // Runs the statements in turn and stops at the first that fails. Those before it stay done,
    // unless the text opens a transaction of its own, which closing the connection rolls back.
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // Copied before sqlite3_free releases it; error stays null when all went well.
    const std::string mensaje = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(h);
    if (rc != SQLITE_OK) throw std::runtime_error("no se pudo ejecutar: " + sql.toStdString() + ": " + mensaje);
}

}  // namespace pruebas
