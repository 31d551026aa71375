#include "platform/db/ComprobacionPorPartes.h"

#include "platform/db/LecturaAparte.h"
#include "platform/db/Sentencia.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

namespace db {

namespace {

[[noreturn]] void Danado(const QString& arbol) { Lanzar(error::FormatoNoReconocido, arbol); }

void Ejecutar(sqlite3* h, const char* sql) {
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) LanzarSqlite(h, rc, QString::fromLatin1(sql));
}

// The statements of one part in one read transaction: one shared lock, taken
// by the first read and let go at the end of the part.
class LecturaDeParte {
public:
    explicit LecturaDeParte(sqlite3* h) : h_(h) { Ejecutar(h_, "BEGIN"); }
    ~LecturaDeParte() { sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr); }
    LecturaDeParte(const LecturaDeParte&) = delete;
    LecturaDeParte& operator=(const LecturaDeParte&) = delete;

private:
    sqlite3* h_;
};

// A declared type of text affinity, by the engine's rules.
bool AfinidadTexto(const QString& tipo) {
    const QString t = tipo.toUpper();
    return !t.contains(QLatin1String("INT")) &&
           (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")));
}

QString Minusculas(const QString& s) { return s.toLower(); }

// What a row read holds in columns [desde, hasta), and a little for the row itself.
std::int64_t Bytes(sqlite3_stmt* st, int desde, int hasta) {
    std::int64_t bytes = 16;
    for (int i = desde; i < hasta; ++i) {
        const int tipo = sqlite3_column_type(st, i);
        bytes += tipo == SQLITE_TEXT || tipo == SQLITE_BLOB ? sqlite3_column_bytes(st, i) : 8;
    }
    return bytes;
}

QString Texto(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

}  // namespace

ComprobacionPorPartes::ComprobacionPorPartes(LecturaAparte& lectura, std::int64_t bytesPorParte)
    : lectura_(lectura), h_(lectura.h_), limite_(bytesPorParte) {
    // Every page the check loads has its cells' sizes checked against the page.
    Ejecutar(h_, "PRAGMA cell_size_check = ON");
}

ComprobacionPorPartes::~ComprobacionPorPartes() { OlvidarClave(); }

void ComprobacionPorPartes::OlvidarClave() {
    for (sqlite3_value* v : clave_) sqlite3_value_free(v);
    clave_.clear();
    hayClave_ = false;
    ultimoRowid_ = 0;
}

bool ComprobacionPorPartes::Siguiente() {
    if (lectura_.Parada()) LanzarSqlite(h_, SQLITE_INTERRUPT);
    if (!esquemaLeido_) {
        LeerEsquema();
        esquemaLeido_ = true;
        return true;
    }
    if (actual_ >= arboles_.size()) return false;
    const Arbol& a = arboles_[actual_];
    const bool hecho = a.deUnaVez ? ParteDeUnaVez(a) : a.indice ? ParteIndice(a) : ParteTabla(a);
    if (hecho) {
        ++actual_;
        OlvidarClave();
    }
    return true;
}

void ComprobacionPorPartes::LeerEsquema() {
    const LecturaDeParte transaccion(h_);
    struct Fila {
        QString tipo, nombre, tabla;
    };
    std::vector<Fila> filas;
    {
        Sentencia st(h_, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table', 'index') "
                                        "AND rootpage > 0 ORDER BY rowid"));
        while (st.Paso()) filas.push_back({Texto(st.get(), 0), Texto(st.get(), 1), Texto(st.get(), 2)});
    }
    // Tables the quick check reads whole, their indexes with them: those
    // without rowid, and those with an index that is not on plain columns.
    QSet<QString> deUnaVez;
    {
        Sentencia st(h_, QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' AND wr <> 0"));
        while (st.Paso()) deUnaVez.insert(Minusculas(Texto(st.get(), 0)));
    }
    QHash<QString, std::vector<Columna>> columnas;  // of each index, by its name
    for (const Fila& f : filas) {
        if (f.tipo != QLatin1String("index") || deUnaVez.contains(Minusculas(f.tabla))) continue;
        bool parcial = false;
        {
            Sentencia st(h_, QStringLiteral("SELECT \"partial\" FROM pragma_index_list(?1) WHERE name = ?2"));
            st.Vincular(1, Valor(f.tabla));
            st.Vincular(2, Valor(f.nombre));
            parcial = st.Paso() && sqlite3_column_int(st.get(), 0) != 0;
        }
        QHash<QString, QString> tipos;
        {
            Sentencia st(h_, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
            st.Vincular(1, Valor(f.tabla));
            while (st.Paso()) tipos.insert(Minusculas(Texto(st.get(), 0)), Texto(st.get(), 1));
        }
        std::vector<Columna> cs;
        bool simple = !parcial;
        {
            Sentencia st(h_, QStringLiteral("SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"));
            st.Vincular(1, Valor(f.nombre));
            while (st.Paso()) {
                if (sqlite3_column_int(st.get(), 0) < 0) simple = false;
                const QString nombre = Texto(st.get(), 1);
                cs.push_back({Q(nombre) + QStringLiteral(" COLLATE ") + Q(Texto(st.get(), 3)), sqlite3_column_int(st.get(), 2) != 0,
                              AfinidadTexto(tipos.value(Minusculas(nombre)))});
            }
        }
        if (!simple || cs.empty()) deUnaVez.insert(Minusculas(f.tabla));
        else columnas.insert(f.nombre, std::move(cs));
    }
    for (const Fila& f : filas) {
        const bool enSuTabla = deUnaVez.contains(Minusculas(f.tabla));
        if (f.tipo == QLatin1String("table")) arboles_.push_back({f.nombre, f.tabla, false, enSuTabla, {}});
        else if (!enSuTabla) arboles_.push_back({f.nombre, f.tabla, true, false, columnas.value(f.nombre)});
    }
}

bool ComprobacionPorPartes::Leer(Sentencia& st, int columnas, std::int64_t& bytes) {
    while (st.Paso()) {
        ++leidas_;
        if ((bytes += Bytes(st.get(), 0, columnas)) >= limite_) return true;
    }
    return false;
}

bool ComprobacionPorPartes::ParteTabla(const Arbol& a) {
    // Every column of every row: the long values' overflow pages are read too.
    Sentencia st(h_, QStringLiteral("SELECT rowid, * FROM %1 NOT INDEXED%2 ORDER BY rowid")
                         .arg(Q(a.nombre), hayClave_ ? QStringLiteral(" WHERE rowid > ?1") : QString()));
    if (hayClave_) sqlite3_bind_int64(st.get(), 1, ultimoRowid_);
    const int columnas = sqlite3_column_count(st.get());
    std::int64_t bytes = 0;
    while (st.Paso()) {
        const std::int64_t rowid = sqlite3_column_int64(st.get(), 0);
        // The tree gives its rows in the order of their keys, or it is damaged.
        if (hayClave_ && rowid <= ultimoRowid_) Danado(a.nombre);
        ultimoRowid_ = rowid;
        hayClave_ = true;
        ++leidas_;
        if ((bytes += Bytes(st.get(), 1, columnas)) >= limite_) return false;
    }
    return true;
}

bool ComprobacionPorPartes::ParteIndice(const Arbol& a) {
    const int n = static_cast<int>(a.columnas.size());
    QStringList leidas, orden;
    for (const Columna& c : a.columnas) {
        leidas << c.expresion;
        orden << c.expresion + (c.descendente ? QStringLiteral(" DESC") : QString());
    }
    leidas << QStringLiteral("rowid");
    orden << QStringLiteral("rowid");
    const QString consulta = QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3").arg(leidas.join(QStringLiteral(", ")), Q(a.tabla), Q(a.nombre));
    const QString ordenada = QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    const LecturaDeParte transaccion(h_);
    std::int64_t bytes = 0;
    // The part ends on an entry: the next one goes on after it.
    const auto guardarClave = [&](Sentencia& st) {
        std::vector<sqlite3_value*> clave;
        for (int i = 0; i < n; ++i) clave.push_back(sqlite3_value_dup(sqlite3_column_value(st.get(), i)));
        const std::int64_t rowid = sqlite3_column_int64(st.get(), n);
        OlvidarClave();
        clave_ = std::move(clave);
        ultimoRowid_ = rowid;
        hayClave_ = true;
        return false;
    };
    if (!hayClave_) {
        Sentencia st(h_, consulta + ordenada);
        return Leer(st, n + 1, bytes) ? guardarClave(st) : true;
    }
    // The entries after the key, in the index's order: those with all its
    // columns and a later rowid, then, for each column from the last to the
    // first, those equal in the columns before it and later in it. Each is a
    // search of the index from that point on, however many entries share a value.
    struct Rango {
        int iguales;        // the key's first columns the entries share
        QString condicion;  // on the next column (or the rowid)
        int valor;          // the key's value bound for it: a column, -1 its rowid, -2 none
    };
    std::vector<Rango> rangos{{n, QStringLiteral("rowid > ?"), -1}};
    for (int j = n - 1; j >= 0; --j) {
        const Columna& c = a.columnas[static_cast<std::size_t>(j)];
        const bool nulo = sqlite3_value_type(clave_[static_cast<std::size_t>(j)]) == SQLITE_NULL;
        // Null comes first in an ascending column and last in a descending one.
        if (!c.descendente) {
            // After a null, any value: a text is at least '', anything else at least minus infinity.
            const QString desde = c.texto ? QStringLiteral(" >= ''") : QStringLiteral(" >= -9e999");
            rangos.push_back({j, c.expresion + (nulo ? desde : QStringLiteral(" > ?")), nulo ? -2 : j});
        } else if (!nulo) {
            rangos.push_back({j, c.expresion + QStringLiteral(" < ?"), j});
            rangos.push_back({j, c.expresion + QStringLiteral(" IS NULL"), -2});
        }
    }
    for (const Rango& r : rangos) {
        QStringList donde;
        for (int k = 0; k < r.iguales; ++k) donde << a.columnas[static_cast<std::size_t>(k)].expresion + QStringLiteral(" IS ?");
        donde << r.condicion;
        Sentencia st(h_, consulta + QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND ")) + ordenada);
        for (int k = 0; k < r.iguales; ++k) sqlite3_bind_value(st.get(), k + 1, clave_[static_cast<std::size_t>(k)]);
        if (r.valor == -1) sqlite3_bind_int64(st.get(), r.iguales + 1, ultimoRowid_);
        else if (r.valor >= 0) sqlite3_bind_value(st.get(), r.iguales + 1, clave_[static_cast<std::size_t>(r.valor)]);
        if (Leer(st, n + 1, bytes)) return guardarClave(st);
    }
    return true;
}

bool ComprobacionPorPartes::ParteDeUnaVez(const Arbol& a) {
    Sentencia st(h_, QStringLiteral("PRAGMA quick_check(%1)").arg(Q(a.tabla)));
    if (!st.Paso() || Texto(st.get(), 0) != QLatin1String("ok")) Danado(a.tabla);
    return true;
}

}  // namespace db
