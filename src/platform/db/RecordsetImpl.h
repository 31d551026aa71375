#pragma once
// Internal: the state of a record set.

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sentencia.h"

#include <QHash>
#include <memory>
#include <unordered_set>
#include <vector>

namespace db {

// A column of a table set's order as its queries name it.
struct ColumnaOrden {
    QString expr;
    bool desc;
    bool nulable;
    TipoCampo tipo;
};

class RecordsetImpl {
public:
    RecordsetImpl(std::shared_ptr<Conexion> c, TipoRecordset t);
    ~RecordsetImpl();

    void Liberar();            // drops statements; the set is closed
    void DevolverFilas();      // a snapshot's room back to the connection
    void ComprobarAbierto() const;

    std::shared_ptr<Conexion> con;
    TipoRecordset tipo;
    bool abierto = true;
    QString tabla;
    std::string tablaUtf8;
    Manejador* man = nullptr;             // the database object it was opened through
    std::vector<bool> tipado;             // snapshot: column has one of our declared types
    std::shared_ptr<const DefinicionTabla> def;
    std::vector<DefinicionCampo> campos;   // snapshot columns, or the table's fields
    int n = 0;                             // field count

    // Position.
    bool bof = true, eof = true;
    bool hayActual = false;
    bool eliminado = false;                // current row was deleted by this set
    bool noMatch = false;
    bool pendientePrimero = false;         // table type: go to the first row on first use
    long long ultimoModificado = -1;

    // Edit buffer.
    ModoEdicion modo = ModoEdicion::Ninguno;
    std::vector<Valor> buffer;
    std::vector<bool> tocado;
    std::vector<Valor> leida;              // the row as it was when Edit began

    // Current row of tables and dynasets.
    long long rowid = -1;
    std::vector<Valor> fila;               // its values
    std::uint64_t genFila = 0;
    std::uint64_t marcaFila = 0;           // con->reloj when fila was read from the file
    // con->reloj when the row at this position was first read: a row this
    // program deleted after it is gone, whatever now sits under its rowid.
    std::uint64_t marcaPosicion = 0;
    std::vector<int> camposClave;          // the primary index's fields

    // Table type.
    int indice = -1;                       // into def->indices; -1 = stored order
    struct ColOrden { int campo; bool desc; };  // campo -1 = rowid
    std::vector<ColOrden> orden;
    // The order's columns and each way's ORDER BY of the batch query, made
    // once per order: a seek would otherwise quote and join them each time.
    struct SqlOrden {
        std::vector<ColOrden> orden;  // the order they were made for
        std::vector<ColumnaOrden> cols;
        QString cola[2];              // forwards, backwards
    };
    SqlOrden sqlOrden;
    const SqlOrden& SqlDelOrden();
    QString selectLote;                    // the batch query up to its WHERE
    // Rows fetched ahead, n cells each; texts in one buffer, made values when read.
    struct Celda {
        int clase;
        std::int64_t entero;
        double real;
        std::uint32_t desde, bytes;
    };
    std::vector<Celda> lote;
    std::string textosLote;
    Valor ValorLote(int fila, int campo) const;
    bool EnLoteValido() const {
        return hayActual && posLote >= 0 && genLote == Gen() && loteRowid[static_cast<std::size_t>(posLote)] == rowid;
    }
    std::vector<long long> loteRowid;
    std::vector<Valor> claveEliminada;     // full key of the row this set deleted
    long long ordinal = -1;                // position in index order when known
    int posLote = -1;
    int dirLote = 0;
    bool loteFinal = false;
    std::uint64_t genLote = 0;
    std::uint64_t marcaLote = 0;
    int tamLote = 1;
    mutable long long cuenta = -1;
    mutable std::uint64_t genCuenta = 0;

    // Dynaset.
    std::vector<long long> claves;
    long long pos = -1;                    // -1 BOF, size EOF

    // Snapshot.
    std::vector<Valor> filas;
    long long numFilas = 0;

    // Statement cache.
    QHash<QString, std::shared_ptr<Sentencia>> sentencias;
    // Those of them borrowed from the connection's statements, given back
    // with the set: a table set opened for one seek then costs no prepare.
    std::vector<std::shared_ptr<Conexion::Preparada>> prestadas;
    void SoltarSentencias();
    Sentencia& Preparar(const QString& sql);

    // Operations shared by the facade.
    std::uint64_t* contadorTabla = nullptr;  // the table's change counter
    std::uint64_t Gen() const { return con->generacionGlobal + (contadorTabla ? *contadorTabla : 0); }
    void PrepararTabla(std::shared_ptr<const DefinicionTabla> d);

    // Statements every row uses, prepared once.
    Sentencia* insertar = nullptr;
    Sentencia* insertarTrasUltimo = nullptr;  // the rowid bound: the table's last one is known
    // The rowid this set last added, while known to be still the table's last:
    // nothing else changed the table on the connection since, and the write
    // lock (which keeps other programs from adding rows) was held throughout.
    bool ultimoConocido = false;
    std::int64_t ultimoAnadido = 0;
    std::uint64_t genAnadido = 0;
    std::uint64_t transaccionAnadido = 0;
    std::vector<Valor> predeterminados;    // each field's default, in its type
    QString ListaColumnas() const { return columnas; }
    QString columnas;                      // the quoted field list, in order
    bool CargarFila(long long id);         // into fila; false when the row is gone
    const Valor* FilaActual();             // nullptr without a current row (throws)
    // The current row as this set last read it, when nothing but other
    // programs can have changed it since; otherwise as it is now.
    const Valor* FilaLeida();
    // 3167 unless the row under the rowid is still the one this position read.
    void ComprobarMismaFila() const;
    bool MismaClave(const Valor* a, const Valor* b) const;
    void LimpiarPosicion();
    void DescartarEdicion() { modo = ModoEdicion::Ninguno; }

    // Table type navigation.
    void TablaPrimero();
    void TablaUltimo();
    void TablaMover(int dir);
    void TablaSeek(const QString& op, const std::vector<Valor>& claves);
    void TablaEstablecerIndice(const QString& nombre);
    void RellenarLote(int dir, const std::vector<Valor>& clave, bool inclusivo, bool conRowid);
    void PosicionarEnLote(int p);
    std::vector<Valor> ClaveDeFila(const Valor* valores, long long id, bool conRowid) const;

    // Dynaset.
    void DynasetPosicionar(long long p);
};

}  // namespace db
