#pragma once
// The whole of a database file read in parts, each one short read
// transaction of its own, so that the check of a file of any size never
// holds its shared lock for longer than a part: another program's save, or
// its opening, waits for one part at most, never for the whole file.
//
// Every row of every table is read whole in the order of its rowid (its
// leaves and the overflow pages of its long values, each page checked by the
// engine as it is loaded, cell sizes included, and the rowids checked to
// rise), and every entry of every index in the index's own order, resumed
// after the last entry read. A table without rowid, and an index on
// expressions or on part of its table, are checked in one part by the
// engine's quick check of their table. The free list holds no data and is not
// read. Rows another program writes between two parts may be read or not: the
// check is of what the file held, not of one instant of it.

#include <QString>
#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace db {

class LecturaAparte;
class Sentencia;

class ComprobacionPorPartes {
public:
    // About this many bytes of rows or entries per part: a few milliseconds.
    static constexpr std::int64_t kBytesPorParte = std::int64_t{1} << 19;

    explicit ComprobacionPorPartes(LecturaAparte& lectura, std::int64_t bytesPorParte = kBytesPorParte);
    ~ComprobacionPorPartes();
    ComprobacionPorPartes(const ComprobacionPorPartes&) = delete;
    ComprobacionPorPartes& operator=(const ComprobacionPorPartes&) = delete;

    // Reads the next part; false once the whole file has been read (no part
    // read then). Throws the engine's error: 3343 when a page or the order of
    // a tree is damaged; 3260 while another program holds the file longer
    // than a statement waits (the next call reads the same part again); the
    // stop's once the reading is stopped.
    bool Siguiente();
    // The rows and index entries read so far.
    std::int64_t Leidas() const { return leidas_; }

private:
    struct Columna {
        QString expresion;  // the column with the index's collation, quoted
        bool descendente = false;
        bool texto = false;  // of text affinity
    };
    struct Arbol {
        QString nombre, tabla;
        bool indice = false;
        bool deUnaVez = false;  // read in one part by the quick check of its table
        std::vector<Columna> columnas;
    };
    void LeerEsquema();
    bool ParteTabla(const Arbol& a);
    bool ParteIndice(const Arbol& a);
    bool ParteDeUnaVez(const Arbol& a);
    // Steps st, counting what it reads; true when the part is full (st stands on its last row then).
    bool Leer(Sentencia& st, int columnas, std::int64_t& bytes);
    void OlvidarClave();

    LecturaAparte& lectura_;
    sqlite3* h_;
    std::int64_t limite_;
    bool esquemaLeido_ = false;
    std::vector<Arbol> arboles_;
    std::size_t actual_ = 0;
    // Where the tree being read goes on: the last rowid of a table, or the
    // last entry of an index (its columns, then its rowid).
    bool hayClave_ = false;
    std::int64_t ultimoRowid_ = 0;
    std::vector<sqlite3_value*> clave_;
    std::int64_t leidas_ = 0;
};

}  // namespace db
