#pragma once
// Internal: one SQLite connection per file, shared by every database object
// opened on that file, so that they see each other's writes and take part in
// the workspace's transactions together.

#include "platform/db/Definiciones.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace db {

class RecordsetImpl;

struct Conexion {
    sqlite3* db = nullptr;
    QString ruta;               // absolute path
    bool soloLectura = false;
    int nivelEspacio = 0;       // workspace transaction levels joined
    int nivelLocal = 0;         // local savepoints open
    std::uint64_t generacionGlobal = 1;
    std::unordered_map<std::string, std::uint64_t> generacionTabla;  // fed by the update hook
    std::string ultimaTabla;
    std::uint64_t* ultimoContador = nullptr;
    QHash<QString, std::shared_ptr<const DefinicionTabla>> definiciones;  // by lower-case name

    ~Conexion();
    void Cambio() { ++generacionGlobal; }
    void CambioEsquema() { ++generacionGlobal; definiciones.clear(); }
    void Sql(const QString& sql);   // runs a statement without rows
    std::shared_ptr<const DefinicionTabla> Definicion(const QString& tabla);  // nullptr when missing
    QString NombreReal(const QString& tabla) const;  // stored spelling, empty when missing
};

// One database object of the program (what a variable of database type holds).
struct Manejador {
    std::shared_ptr<Conexion> con;
    std::unordered_set<RecordsetImpl*> recordsets;
    ~Manejador();
    void Cerrar();
};

// The default workspace: the open connections and the transaction level.
namespace espacio {
std::shared_ptr<Conexion> Conectar(const QString& rutaAbsoluta, bool soloLectura, bool crear);
}

}  // namespace db
