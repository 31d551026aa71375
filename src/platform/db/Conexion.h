#pragma once
// Internal: one SQLite connection per file, shared by every database object
// opened on that file, so that they see each other's writes and take part in
// the workspace's transactions together.

#include "platform/db/Bloqueo.h"
#include "platform/db/Definiciones.h"
#include "platform/db/MarcaDano.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace db {

class RecordsetImpl;
class Sentencia;

struct Conexion {
    sqlite3* db = nullptr;
    QString ruta;               // absolute path
    bool soloLectura = false;
    IdentidadFichero identidad;  // the file opened, for the mark of its damage (MarcaDano)
    Bloqueo uso;                // this program's share of the file (writable opens)
    int nivelEspacio = 0;       // workspace transaction levels joined
    int nivelLocal = 0;         // local savepoints open
    bool escrituraInmediata = false;  // the workspace's first level began with the write lock
    qint64 limiteMs = 0;              // LimitarTiempo's end, on the monotonic clock; 0 none
    std::uint64_t generacionGlobal = 1;
    std::unordered_map<std::string, std::uint64_t> generacionTabla;  // fed by the update hook
    // Transactions ended on the connection (committed or rolled back), so that
    // what was known while holding the write lock is known to be still true.
    std::uint64_t transaccionesTerminadas = 0;
    std::string ultimaTabla;
    std::uint64_t* ultimoContador = nullptr;
    // Rows this program changed or deleted, with the moment of the last change,
    // so that an edit can tell this program's own changes of a row it read
    // (which it has seen) from another program's (which it has not).
    using FilasCambiadas = std::unordered_map<std::int64_t, std::uint64_t>;
    std::uint64_t reloj = 1;
    std::uint64_t piso = 0;     // rows read before this moment are read again
    std::unordered_map<std::string, FilasCambiadas> filasCambiadas;
    FilasCambiadas* ultimasFilas = nullptr;  // of ultimaTabla
    // The rows among them this program deleted: a row added later under the
    // same rowid is another row, not the one a set read there.
    std::unordered_map<std::string, FilasCambiadas> filasEliminadas;
    FilasCambiadas* ultimasEliminadas = nullptr;  // of ultimaTabla
    std::size_t numFilasCambiadas = 0;
    static std::uint64_t Momento(const std::unordered_map<std::string, FilasCambiadas>& m, const std::string& tabla,
                                 std::int64_t rowid) {
        auto t = m.find(tabla);
        if (t == m.end()) return 0;
        auto f = t->second.find(rowid);
        return f == t->second.end() ? 0 : f->second;
    }
    std::uint64_t UltimoCambio(const std::string& tabla, std::int64_t rowid) const { return Momento(filasCambiadas, tabla, rowid); }
    // Known for sure only when no rollback came after it (one may have undone it).
    bool EliminadaDesde(const std::string& tabla, std::int64_t rowid, std::uint64_t momento) const {
        const std::uint64_t m = Momento(filasEliminadas, tabla, rowid);
        return m > momento && m >= piso;
    }
    void OlvidarFilasCambiadas() {
        filasCambiadas.clear();
        ultimasFilas = nullptr;
        filasEliminadas.clear();
        ultimasEliminadas = nullptr;
        numFilasCambiadas = 0;
        piso = ++reloj;
    }
    std::function<void(const QString&)> observador;  // of each statement run, see ObservarSentencias
    QHash<QString, std::shared_ptr<const DefinicionTabla>> definiciones;  // by lower-case name
    // The file's own schema rows read in one pass, kept while its schema
    // version stands: a definition asked for finds its table and indexes
    // here instead of a search of the whole schema each.
    struct FilaEsquema {
        QString nombre;
        QString sql;
        bool sqlNulo = false;  // an index the engine made for a constraint
    };
    struct Esquema {
        qint64 version = -1;
        std::vector<FilaEsquema> filas;
        QHash<QString, int> tablas;                  // by name in ASCII lower case, as NOCASE compares
        QHash<QString, std::vector<int>> indices;    // by their table's name, likewise; in the schema's order
    };
    Esquema esquema;
    const Esquema& EsquemaPrincipal();
    // Prepared statements of SQL record sets and queries, reused by their text:
    // the same queries run once per document in statistics and listings.
    struct Preparada {
        std::shared_ptr<Sentencia> sentencia;
        std::vector<DefinicionCampo> columnas;  // the result's columns, read once
        std::vector<bool> tipado;               // column of one of our declared types
        bool conColumnas = false;
        bool enUso = false;
    };
    QHash<QString, std::shared_ptr<Preparada>> preparadas;
    // The room of the last snapshot closed, empty, for the next one to fill:
    // a document's lines are read again on every show and save, and growing
    // their values' vector anew each time cost more than reading them.
    std::vector<Valor> filasLibres;
    static constexpr std::size_t kMaxFilasLibres = std::size_t{1} << 17;  // values kept at most (6 MB)
    // A statement ready to bind; a second user of a statement still running gets one of its own.
    std::shared_ptr<Preparada> Preparar(const QString& sql);
    static void LeerColumnas(Preparada& p);

    ~Conexion();
    void Cambio() { ++generacionGlobal; }
    void CambioEsquema() {  // also after a rollback: what was read may be gone
        ++generacionGlobal;
        definiciones.clear();
        preparadas.clear();
        esquema.version = -1;
        piso = ++reloj;
    }
    void Sql(const QString& sql);   // runs a statement without rows
    // nullptr when missing; esquema names an attached file ("" the file itself).
    std::shared_ptr<const DefinicionTabla> Definicion(const QString& tabla, const QString& esquema = QString());
    QString NombreReal(const QString& tabla) const;  // stored spelling, empty when missing
};

// One write that must be atomic on its own: a transaction of its own when the
// connection has none open (taking the write lock first, so what it reads
// cannot change before it writes), a savepoint inside an open one.
class EscrituraAtomica {
public:
    explicit EscrituraAtomica(Conexion& c);
    ~EscrituraAtomica();
    void Confirmar();
    EscrituraAtomica(const EscrituraAtomica&) = delete;
    EscrituraAtomica& operator=(const EscrituraAtomica&) = delete;
private:
    Conexion& c_;
    bool propia_ = false;
    bool hecha_ = false;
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
