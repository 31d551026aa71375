#pragma once
// The database layer: a company file opened by path, with the operations the
// program uses of a database engine (record sets, SQL, transactions, table
// definitions, compacting). Every value reaches SQL as a bound parameter;
// table and field names are quoted by Q().

#include "platform/db/Condicion.h"
#include "platform/db/Definiciones.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/MarcaDano.h"
#include "platform/db/Recordset.h"
#include "platform/db/SentenciaSql.h"
#include "platform/db/Valor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

struct Conexion;
struct Manejador;
class TransaccionLocal;
class Consulta;
using Parametros = std::vector<Valor>;

// A journal found beside a file when it was opened that is not that file's
// (another file's, or of another state of it): set aside under a fresh name
// rather than rolled into the file.
struct DiarioApartado {
    QString fichero;   // the database's file name
    QString diario;    // the journal's file name
    QString apartado;  // the name it was set aside as
    QString motivo;    // why it is not the file's
};
// The journals set aside since the last call, in order.
std::vector<DiarioApartado> TomarDiariosApartados();

// A file's length and the pages it should hold, as the engine counts them.
struct LargoFichero {
    qint64 bytes = 0;         // the file's length
    qint64 paginas = 0;       // its pages (0: its header does not count them)
    qint64 tamanoPagina = 0;
    bool esBaseDatos = false; // its first bytes are a database's header
    // Shorter than its pages: its end is missing.
    bool Corto() const { return paginas > 0 && bytes < paginas * tamanoPagina; }
};

class BaseDatos {
public:
    BaseDatos() = default;

    // Opens an existing file: 3024 when it is missing, 3343 when it is no database.
    static BaseDatos Abrir(const QString& ruta, bool soloLectura = false);
    // Creates a new empty file: 3204 when it already exists.
    static BaseDatos Crear(const QString& ruta);

    bool IsOpen() const;
    // Reads the table definitions from the file again (another program may
    // have changed them).
    void OlvidarDefiniciones();
    void Close();            // closes every record set opened on it too
    QString Name() const;    // the path it was opened with
    // The file the connection opened (its device and inode).
    IdentidadFichero Identidad() const;
    // The file's length and its pages, both read under one shared lock (a
    // read transaction of the connection, through its own descriptor), so
    // that no other program's commit falls between them; 'entreLecturas'
    // runs between the two reads.
    LargoFichero Largo(const std::function<void()>& entreLecturas = {});
    // The same of a file the engine will not open, from its header, under
    // the engine's shared lock on it: what its first page counts and its
    // length. All zero when it cannot be read.
    static LargoFichero LargoSinAbrir(const QString& ruta);
    // Record sets opened through this object and not closed yet.
    int RecordsetsAbiertos() const;

    // Record sets.
    Recordset OpenTable(const QString& tabla);
    // The rows that meet the condition (every row for an empty one), in
    // orden (field names, quoted) and then as stored.
    Recordset OpenDynaset(const QString& tabla, const Condicion& condicion = {}, const SentenciaSql& orden = {});
    // A statement's own values are bound first, then parametros.
    Recordset OpenSnapshot(const SentenciaSql& sql, const Parametros& parametros = {});

    // Action SQL; returns the rows affected.
    long long Execute(const SentenciaSql& sql, const Parametros& parametros = {});
    // First column of the first row, or Null.
    Valor Scalar(const SentenciaSql& sql, const Parametros& parametros = {});

    // Table definitions.
    QStringList TableNames() const;
    bool TableExists(const QString& tabla) const;       // case-insensitive
    // 3078 when missing; esquema names an attached file ("" this one).
    DefinicionTabla TableDef(const QString& tabla, const QString& esquema = QString()) const;
    // The same without a copy, for routines that ask it once per record.
    std::shared_ptr<const DefinicionTabla> TableDefPtr(const QString& tabla, const QString& esquema = QString()) const;
    QString FirstIndex(const QString& tabla) const;     // name of the first index, empty when none
    void CreateTable(const DefinicionTabla& def);
    void DropTable(const QString& tabla);
    void AppendField(const QString& tabla, const DefinicionCampo& campo, int posicion = -1);
    void DeleteField(const QString& tabla, const QString& campo);
    void RenameField(const QString& tabla, const QString& campo, const QString& nuevoNombre);
    void SetFieldPosition(const QString& tabla, const QString& campo, int posicion);
    void WidenTextField(const QString& tabla, const QString& campo, int tamano);
    void CreateIndex(const QString& tabla, const DefinicionIndice& indice);
    // Replaces a table's structure, keeping the rows of the fields that keep their name.
    void RebuildTable(const QString& tabla, const DefinicionTabla& nueva);

    // Writes a compacted copy of a file; refuses an existing target (3204)
    // but an empty plain file, one its caller made new for the copy.
    static void CompactDatabase(const QString& origen, const QString& destino);
    // A consistent copy of a file other programs may be writing, taken by the
    // engine's online backup under one read lock, into a new file that only
    // its owner may read; refuses an existing target (3204) and a link, says
    // 3045 while another program holds the file for writing longer than a
    // statement waits, and removes what it began when it fails. With
    // 'entrePartes' it copies kPaginasPorParteCopia pages at a time (still
    // under that one read lock) and calls it between two parts: false stops
    // the copy, removes what it began and returns false.
    static constexpr int kPaginasPorParteCopia = 1024;
    static bool CopiaCoherente(const QString& origen, const QString& destino, const std::function<bool()>& entrePartes = {});
    // Another file as a schema of this connection.
    void Attach(const QString& ruta, const QString& alias);
    void Detach(const QString& alias);
    // An SQL function nombre() without arguments, yielding 1, that calls
    // `llamada` each time a statement evaluates it (a per-row hook, for
    // progress); on this file's connection until QuitarFuncion. An exception
    // of `llamada` fails the statement.
    void CrearFuncion(const QString& nombre, std::function<void()> llamada);
    void QuitarFuncion(const QString& nombre);
    // An SQL function nombre(...) of `argumentos` arguments yielding the text
    // `texto` makes of them (Null, whole numbers as Long, reals, texts): an
    // order by the texts the program itself formats. On this file's connection;
    // a call while a statement runs keeps the function already there. An
    // exception of `texto` fails the statement.
    using FuncionTexto = std::function<QString(const std::vector<Valor>&)>;
    void CrearFuncionTexto(const QString& nombre, int argumentos, FuncionTexto texto);

    // Until QuitarLimiteTiempo, a statement on this file's connection that
    // runs past 'ms' milliseconds from now is stopped with an error: a read
    // of a file from outside (a view that never ends) holds no longer.
    void LimitarTiempo(int ms);
    void QuitarLimiteTiempo();
    // Whether the file holds a table of that name (a view is none).
    bool EsTabla(const QString& nombre);

    // Each statement run on this file's connection, as prepared (values as
    // ?), is handed to `observador` until an empty one is set: what a window
    // reads can be checked against the engine's plan.
    void ObservarSentencias(std::function<void(const QString&)> observador);
    // The engine's plan of a statement, one line per step ("SEARCH …", "SCAN …").
    QStringList PlanConsulta(const SentenciaSql& sql) const;

    // DDL text of a definition (also used by the model-file builder).
    static QStringList SentenciasCreacion(const DefinicionTabla& def);

    bool operator==(const BaseDatos& o) const { return m_ == o.m_; }

private:
    friend class TransaccionLocal;
    friend class Consulta;
    friend void BeginTrans(BaseDatos& escribe);
    explicit BaseDatos(std::shared_ptr<Manejador> m) : m_(std::move(m)) {}
    Conexion& C() const;
    std::shared_ptr<Conexion> CP() const;
    Recordset Registrar(std::unique_ptr<RecordsetImpl> impl);
    std::shared_ptr<Manejador> m_;
};

}  // namespace db
