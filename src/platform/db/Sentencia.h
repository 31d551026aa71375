#pragma once
// Internal: RAII prepared statements, value binding and reading, error mapping.

#include "platform/db/Conversion.h"
#include "platform/db/Definiciones.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Valor.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace db {

class Sentencia {
public:
    Sentencia() = default;
    Sentencia(sqlite3* db, const QString& sql);
    ~Sentencia() { if (st_) sqlite3_finalize(st_); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    Sentencia(Sentencia&& o) noexcept : db_(o.db_), st_(o.st_) { o.st_ = nullptr; }
    Sentencia& operator=(Sentencia&& o) noexcept {
        if (this != &o) { if (st_) sqlite3_finalize(st_); db_ = o.db_; st_ = o.st_; o.st_ = nullptr; }
        return *this;
    }

    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

    // Binds 1-based; a value is stored in the form of its field type when one is given.
    void Vincular(int indice, const Valor& v);
    void VincularComo(int indice, const Valor& v, TipoCampo tipo);
    void VincularTodos(const std::vector<Valor>& valores);
    // primeros at 1 …, then despues after them: a statement's own values and those given with it.
    void VincularTodos(const std::vector<Valor>& primeros, const std::vector<Valor>& despues);
    bool Paso();          // true: a row; false: done
    void Reiniciar();     // reset and clear bindings
    int Columnas() const { return sqlite3_column_count(st_); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

// The connection's lock held across the reads of many cells: each column
// read then re-enters a lock its thread already holds instead of taking it,
// and a cell's value may be read through sqlite3_column_value, which is
// only safe under that lock.
class CerrojoConexion {
public:
    explicit CerrojoConexion(sqlite3* db) : m_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m_); }
    ~CerrojoConexion() { sqlite3_mutex_leave(m_); }
    CerrojoConexion(const CerrojoConexion&) = delete;
    CerrojoConexion& operator=(const CerrojoConexion&) = delete;

private:
    sqlite3_mutex* m_;
};

// A stored value (its storage class and payload) as a value of the field type.
Valor ValorAlmacenado(int clase, std::int64_t entero, double real, const char* texto, int bytes, TipoCampo tipo);
// Reads column i of the current row as a value of the field type.
Valor LeerColumna(sqlite3_stmt* st, int i, TipoCampo tipo);
// Reads column i by its storage class (expressions of SQL record sets).
Valor LeerColumnaLibre(sqlite3_stmt* st, int i);
// Date text as stored.
QString TextoFechaAlmacenada(double serial);
bool SerialDeTextoFecha(const char* s, int n, double& serial);

// An SQL function of `argumentos` arguments yielding the text `texto` makes
// of them, on a connection (see BaseDatos::CrearFuncionTexto).
using FuncionTextoSql = std::function<QString(const std::vector<Valor>&)>;
void CrearFuncionTextoEn(sqlite3* h, const QString& nombre, int argumentos, FuncionTextoSql texto);
// A company file or import source may come from anyone who shares its
// folder: its schema (views, triggers, indexes) runs none of the program's
// functions, and it cannot be made to corrupt itself. Every connection.
void PonerDefensas(sqlite3* h);

[[noreturn]] void LanzarSqlite(sqlite3* db, int rc, const QString& contexto = QString());
// Why the commit hook of this thread refused its commit last: what the
// refused statement then throws, with the number of a damaged file (3049).
void PonerRechazoConfirmacion(const QString& descripcion);


}  // namespace db
