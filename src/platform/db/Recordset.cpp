/*
 * Cursors over SQLite tables with the navigation and edit model of a classic recordset: a table
 * set walks its table in index order, a dynaset keeps a list of rowids, and a snapshot holds its
 * rows in memory. The Recordset facade first checks that the set is open, then works on
 * RecordsetImpl. A table move turns the current row into a key, the key into queries and their
 * rows into a batch, from which fields are read on demand. Edits gather in a buffer between AddNew
 * or Edit and Update, and moving to another row drops them. Update and Delete read the row again
 * inside the write and refuse if it is no longer the one this set read.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Conexion.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/TextoEspanol.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace db {

// ---------------------------------------------------------------------------
// Ordered scans of a table.
//
// A table-type set walks its table in the order of its current index (rowid
// breaks ties) by fetching small batches "after the current row". A position is
// the list of values of the order's columns; the rows after it are found by a
// chain of simple indexed queries (segments), so that Null keys, which sort
// first, are handled without a full scan.

namespace {

// One query of the chain: a condition with its parameters in the order of its question marks, each
// with the column type it must be bound as.
struct Segmento {
    QString where;
    std::vector<std::pair<Valor, TipoCampo>> params;
};

// Returns the queries that together give the rows after position p in direction dir, p itself
// included when inclusivo. The segments do not overlap and come in scan order, so their rows can
// simply be joined or their counts added. p may be shorter than cols (a Seek on the first fields
// of an index); only the columns it covers are then compared.
std::vector<Segmento> Segmentos(const std::vector<ColumnaOrden>& cols, const std::vector<Valor>& p, int dir,
                                bool inclusivo) {
    const std::size_t m = p.size();
    // No position means the whole table; TablaPrimero and TablaUltimo ask for it this way.
    if (m == 0) return {Segmento{QStringLiteral("1"), {}}};
    bool conNulo = false, todosAsc = true, todosDesc = true, ningunoNulable = true;
    for (std::size_t i = 0; i < m; ++i) {
        conNulo = conNulo || p[i].EsNuloOVacio();
        todosAsc = todosAsc && !cols[i].desc;
        todosDesc = todosDesc && cols[i].desc;
        ningunoNulable = ningunoNulable && !cols[i].nulable;
    }
    // Builds a comparison of all the columns at once, such as (A,rowid) > (?,?), or A > ? for a
    // single column.
    auto tupla = [&](const QString& op) {
        Segmento s;
        QStringList izq, der;
        for (std::size_t i = 0; i < m; ++i) {
            izq << cols[i].expr;
            der << QStringLiteral("?");
            s.params.emplace_back(p[i], cols[i].tipo);
        }
        if (m == 1) s.where = izq[0] + QLatin1Char(' ') + op + QStringLiteral(" ?");
        else s.where = QStringLiteral("(%1) %2 (%3)").arg(izq.join(QLatin1Char(',')), op, der.join(QLatin1Char(',')));
        return s;
    };
    // One row-value range where the engine's comparison agrees with the order.
    if (!conNulo) {
        // A comparison in SQL is never true for a Null. Going forward in ascending order that
        // loses nothing, as the Nulls lie behind; in descending order they come last, so a
        // nullable column rules the short form out.
        if (dir > 0 && (todosAsc || (todosDesc && ningunoNulable)))
            return {tupla(todosAsc ? (inclusivo ? QStringLiteral(">=") : QStringLiteral(">"))
                                   : (inclusivo ? QStringLiteral("<=") : QStringLiteral("<")))};
        // The mirror case: going backward through an ascending order the Nulls are still ahead, so
        // no column may be nullable, while in a descending one they are already behind.
        if (dir < 0 && ((todosAsc && ningunoNulable) || todosDesc))
            return {tupla(todosAsc ? (inclusivo ? QStringLiteral("<=") : QStringLiteral("<"))
                                   : (inclusivo ? QStringLiteral(">=") : QStringLiteral(">")))};
    }
    // Fixes the first hasta columns at the position's own values. It must run before the parameter
    // of the segment's last condition is added, so that parameters and question marks stay in
    // step.
    auto prefijo = [&](std::size_t hasta, Segmento& s) {
        QStringList partes;
        for (std::size_t i = 0; i < hasta; ++i) {
            if (p[i].EsNuloOVacio()) {
                partes << cols[i].expr + QStringLiteral(" IS NULL");
            } else {
                partes << cols[i].expr + QStringLiteral(" = ?");
                s.params.emplace_back(p[i], cols[i].tipo);
            }
        }
        return partes;
    };
    // Example with A ascending and nullable, then rowid, going backward from (5, 10): first A = 5
    // AND rowid < 10, then A < 5, then A IS NULL.
    std::vector<Segmento> r;
    // The rows equal to the position are the nearest ones, so they come first.
    if (inclusivo) {
        Segmento s;
        QStringList partes = prefijo(m, s);
        s.where = partes.join(QStringLiteral(" AND "));
        r.push_back(s);
    }
    // From the last column to the first: rows that share the longest prefix with the position are
    // the closest to it. From (Null, 10) going forward this gives A IS NULL AND rowid > 10, then A
    // IS NOT NULL.
    for (std::size_t j = m; j-- > 0;) {
        const ColumnaOrden& c = cols[j];
        const bool mayores = (dir > 0) != c.desc;  // the rows after are the greater values
        auto anadir = [&](const QString& cond, bool conValor) {
            Segmento s;
            QStringList partes = prefijo(j, s);
            partes << cond;
            if (conValor) s.params.emplace_back(p[j], c.tipo);
            s.where = partes.join(QStringLiteral(" AND "));
            r.push_back(s);
        };
        if (mayores) {
            // Null sorts below every value, so what follows a Null key is whatever is not Null.
            if (p[j].EsNuloOVacio()) anadir(c.expr + QStringLiteral(" IS NOT NULL"), false);
            else anadir(c.expr + QStringLiteral(" > ?"), true);
        } else if (!p[j].EsNuloOVacio()) {
            // Towards the smaller values a Null position adds no segment, since nothing sorts
            // below it. Otherwise the Nulls need a query of their own after the smaller values,
            // because c < ? does not match them.
            anadir(c.expr + QStringLiteral(" < ?"), true);
            if (c.nulable) anadir(c.expr + QStringLiteral(" IS NULL"), false);
        }
    }
    return r;
}

// Equality of two key values as the type of the field sees it. Null and empty count as the same
// key and match only each other.
bool ClavesIguales(const Valor& a, const Valor& b, TipoCampo tipo) {
    if (a.EsNuloOVacio() || b.EsNuloOVacio()) return a.EsNuloOVacio() && b.EsNuloOVacio();
    // Text goes through CompararTexto and not through ==, so two spellings that it holds equal are
    // one key.
    if (tipo == TipoCampo::Texto || tipo == TipoCampo::Memo) return CompararTexto(a.Texto(), b.Texto()) == 0;
    // Both sides are narrowed first: 0.1 held as a double and 0.1 that passed through a float
    // differ as doubles but are equal as floats.
    if (tipo == TipoCampo::Single) return static_cast<float>(a.Doble()) == static_cast<float>(b.Doble());
    return a.Doble() == b.Doble();
}

}  // namespace

// ---------------------------------------------------------------------------

RecordsetImpl::RecordsetImpl(std::shared_ptr<Conexion> c, TipoRecordset t) : con(std::move(c)), tipo(t) {}

// The connection is still held here because con is a member, so the statements and the row buffer
// can go back to it.
RecordsetImpl::~RecordsetImpl() {
    if (man) man->recordsets.erase(this);
    SoltarSentencias();
    DevolverFilas();
}

// Gives a snapshot's row buffer back to the connection for reuse. The values are destroyed but the
// capacity stays, and the swap happens only if this buffer is larger than the one kept there and
// within kMaxFilasLibres, so the connection ends up with the larger of the two.
void RecordsetImpl::DevolverFilas() {
    if (tipo != TipoRecordset::Instantanea || !con) return;
    filas.clear();
    if (filas.capacity() > con->filasLibres.capacity() && filas.capacity() <= Conexion::kMaxFilasLibres) con->filasLibres.swap(filas);
}

// Takes over a table definition and derives from it all that the later queries reuse: the column
// list, the start of the batch query, the positions of the key fields and the converted defaults.
// It needs con to be set.
void RecordsetImpl::PrepararTabla(std::shared_ptr<const DefinicionTabla> d) {
    def = std::move(d);
    tabla = def->nombre;
    tablaUtf8 = def->nombre.toStdString();
    campos = def->campos;
    n = static_cast<int>(campos.size());
    // The update hook's counters live in nodes that never move.
    contadorTabla = &con->generacionTabla[tablaUtf8];
    columnas = def->columnasSql.isEmpty() ? ColumnasSql(campos) : def->columnasSql;
    // The rowid goes first, so in a batch row field i is column i + 1. The text stops after WHERE,
    // and RellenarLote adds a segment's condition and the order.
    selectLote = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE ").arg(columnas, Q(tabla));
    // The cached order text names columns of the previous definition, so it must go.
    sqlOrden = {};
    camposClave.clear();
    // The key fields are those of the primary index. Without one camposClave stays empty, and the
    // checks for another row under the same rowid have only the rowid to go by.
    for (const DefinicionIndice& ix : def->indices) {
        if (!ix.primario) continue;
        for (const CampoIndice& ci : ix.campos)
            if (const int p = def->PosicionCampo(ci.nombre); p >= 0) camposClave.push_back(p);
        break;
    }
    predeterminados.assign(static_cast<std::size_t>(n), Valor::Nulo());
    for (int i = 0; i < n; ++i) {
        const DefinicionCampo& c = campos[static_cast<std::size_t>(i)];
        if (!c.predeterminado.EsNuloOVacio()) predeterminados[static_cast<std::size_t>(i)] = ConvertirParaCampo(c.predeterminado, c);
    }
}

// Closes the set while the object may live on. The order matters: statements and rows go back
// while con is still held, and con is let go last.
void RecordsetImpl::Liberar() {
    if (man) {
        man->recordsets.erase(this);
        man = nullptr;
    }
    // These two point into statements that SoltarSentencias gives back, so they must not outlive
    // it.
    insertar = nullptr;
    insertarTrasUltimo = nullptr;
    ultimoConocido = false;
    SoltarSentencias();
    DevolverFilas();
    abierto = false;
    contadorTabla = nullptr;
    con.reset();
}

void RecordsetImpl::ComprobarAbierto() const {
    if (!abierto || !con || !con->db) Lanzar(error::ObjetoNoValido);
}

// Returns the statement for this SQL text, ready to bind. The set borrows it from the connection
// on first use and keeps it until SoltarSentencias, so the reference stays good until then. Asking
// for the same text again resets the statement, so one must not be asked for again while its rows
// are still being read.
Sentencia& RecordsetImpl::Preparar(const QString& sql) {
    auto it = sentencias.find(sql);
    if (it != sentencias.end()) {
        it.value()->Reiniciar();
        return *it.value();
    }
    std::shared_ptr<Conexion::Preparada> p = con->Preparar(sql);
    p->enUso = true;
    prestadas.push_back(p);
    sentencias.insert(sql, p->sentencia);
    return *p->sentencia;
}

// Hands the borrowed statements back. The reset comes before enUso is cleared, so a statement is
// idle by the time it is marked free.
void RecordsetImpl::SoltarSentencias() {
    sentencias.clear();
    for (const auto& p : prestadas) {
        // Reset, so that it holds no read of the file while it waits.
        sqlite3_reset(p->sentencia->get());
        p->enUso = false;
    }
    prestadas.clear();
}

// Reads one row by rowid into fila and stamps it with the table's generation and the connection's
// clock, which FilaActual and FilaLeida use to judge its age. When the row does not exist it
// returns false and leaves fila and rowid as they were.
bool RecordsetImpl::CargarFila(long long id) {
    Sentencia& st = Preparar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(ListaColumnas(), Q(tabla)));
    sqlite3_bind_int64(st.get(), 1, id);
    bool hay = st.Paso();
    if (hay) {
        fila.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) fila[static_cast<std::size_t>(i)] = LeerColumna(st.get(), i, campos[static_cast<std::size_t>(i)].tipo);
        rowid = id;
        genFila = Gen();
        marcaFila = con->reloj;
    }
    sqlite3_reset(st.get());
    return hay;
}

// Leaves the set with no current row and no usable place in the batch. bof, eof and ordinal are
// left to the caller, as they differ between running off an end, an empty table and a failed seek.
void RecordsetImpl::LimpiarPosicion() {
    hayActual = false;
    eliminado = false;
    posLote = -1;
    dirLote = 0;
    fila.clear();
    genFila = 0;
}

// Returns the values of the current row as they are now, from the cheapest source that is still
// valid: the row already in fila, then the batch, then a read by rowid. The pointer leads into the
// set's own storage and goes stale when the set moves, reloads or clears the row, so callers copy
// what they must keep.
const Valor* RecordsetImpl::FilaActual() {
    if (tipo == TipoRecordset::Tabla && pendientePrimero) TablaPrimero();
    // With no current row the error tells a row deleted through this set from a set that has no
    // position.
    if (!hayActual) Lanzar(eliminado ? error::RegistroEliminado : error::SinRegistroActual);
    // Snapshot rows lie one after another in a single vector: with n = 4, row 2 starts at index 8.
    if (tipo == TipoRecordset::Instantanea) return &filas[static_cast<std::size_t>(pos * n)];
    const std::uint64_t g = Gen();
    if (!fila.empty() && genFila == g) return fila.data();
    if (EnLoteValido()) {
        fila.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) fila[static_cast<std::size_t>(i)] = ValorLote(posLote, i);
        genFila = g;
        marcaFila = marcaLote;
        return fila.data();
    }
    if (!CargarFila(rowid)) Lanzar(error::RegistroEliminado);
    return fila.data();
}

// Fails if the connection has noted a deletion of this rowid since the set was positioned on it.
// Without this check a new row under the same rowid could pass for the old one. A mark of 0 means
// there is no moment to compare with.
void RecordsetImpl::ComprobarMismaFila() const {
    if (marcaPosicion != 0 && con->EliminadaDesde(tablaUtf8, rowid, marcaPosicion)) Lanzar(error::RegistroEliminado);
}

bool RecordsetImpl::MismaClave(const Valor* a, const Valor* b) const {
    for (int c : camposClave)
        if (!ClavesIguales(a[c], b[c], campos[static_cast<std::size_t>(c)].tipo)) return false;
    return true;
}

// Returns the row as this set last read it, where FilaActual would refresh it after any change to
// the table. Edit and Delete build on this: Update can only notice another program's change if it
// compares the file with the values that were really read.
const Valor* RecordsetImpl::FilaLeida() {
    if (tipo == TipoRecordset::Tabla && pendientePrimero) TablaPrimero();
    if (hayActual && tipo != TipoRecordset::Instantanea) {
        ComprobarMismaFila();
        bool leida = !fila.empty();
        // The batch may be out of date by now, yet its cells still hold what was read for this
        // row, so they are taken with the batch's own marks and not with the present ones.
        if (!leida && posLote >= 0 && posLote < static_cast<int>(loteRowid.size()) &&
            loteRowid[static_cast<std::size_t>(posLote)] == rowid) {
            fila.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) fila[static_cast<std::size_t>(i)] = ValorLote(posLote, i);
            genFila = genLote;
            marcaFila = marcaLote;
            leida = true;
        }
        // The old values stand as long as the connection's record reaches back to when they were
        // read and shows no later change to this row. After a change made here the row is read
        // afresh below, or this program's own write would look like someone else's.
        if (leida && marcaFila >= con->piso && con->UltimoCambio(tablaUtf8, rowid) <= marcaFila) return fila.data();
        if (leida && marcaFila < con->piso) {
            // What this program did since is no longer known: a row under
            // another key is another row that took the rowid.
            const std::vector<Valor> antes = fila;
            // This call may overwrite fila, hence the copy taken just before.
            const Valor* ahora = FilaActual();
            if (!MismaClave(antes.data(), ahora)) Lanzar(error::RegistroEliminado);
            return ahora;
        }
    }
    return FilaActual();
}

// Builds the position of a row: the values of the order's columns, in their order. A column with a
// negative campo stands for the rowid, which makes the position unique among rows with equal keys.
std::vector<Valor> RecordsetImpl::ClaveDeFila(const Valor* valores, long long id, bool conRowid) const {
    std::vector<Valor> k;
    for (const ColOrden& c : orden) {
        if (c.campo < 0) {
            if (conRowid) k.push_back(Valor::Largo(id));
        } else {
            k.push_back(valores[c.campo]);
        }
    }
    return k;
}

// Returns the SQL pieces of the current order, built again only when orden differs from the one
// they were made for. Empty cols means they have not been built since PrepararTabla.
const RecordsetImpl::SqlOrden& RecordsetImpl::SqlDelOrden() {
    const bool vigente = !sqlOrden.cols.empty() && std::equal(orden.begin(), orden.end(), sqlOrden.orden.begin(), sqlOrden.orden.end(),
                                                              [](const ColOrden& a, const ColOrden& b) {
                                                                  return a.campo == b.campo && a.desc == b.desc;
                                                              });
    if (vigente) return sqlOrden;
    SqlOrden s;
    s.orden = orden;
    QStringList adelante, atras;
    for (const ColOrden& c : orden) {
        ColumnaOrden co;
        if (c.campo < 0) {
            co = {QStringLiteral("rowid"), false, false, TipoCampo::Largo};
        } else {
            const DefinicionCampo& d = campos[static_cast<std::size_t>(c.campo)];
            // A field that is not required may hold Null, and Segmentos then has to look for the
            // Nulls separately.
            co = {Q(d.nombre), c.desc, !d.requerido, d.tipo};
        }
        adelante << co.expr + (co.desc ? QStringLiteral(" DESC") : QString());
        // Backward flips each column, the rowid included, so it is the exact reverse: A DESC,
        // rowid becomes A, rowid DESC.
        atras << co.expr + (co.desc ? QString() : QStringLiteral(" DESC"));
        s.cols.push_back(std::move(co));
    }
    s.cola[0] = QStringLiteral(" ORDER BY ") + adelante.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ?");
    s.cola[1] = QStringLiteral(" ORDER BY ") + atras.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ?");
    sqlOrden = std::move(s);
    return sqlOrden;
}

// Fills the batch with up to tamLote rows from clave onward in direction dir, running the segments
// in turn until it is full. The rows are stored in reading order, so with dir = -1 row 0 is the
// nearest one before the key. Callers must then choose a row with PosicionarEnLote or clear the
// position, as posLote is left at -1.
void RecordsetImpl::RellenarLote(int dir, const std::vector<Valor>& clave, bool inclusivo, bool conRowid) {
    (void)conRowid;
    const SqlOrden& so = SqlDelOrden();
    const std::vector<Segmento> segs = Segmentos(so.cols, clave, dir, inclusivo);
    lote.clear();
    textosLote.clear();
    loteRowid.clear();
    // True means that the segments ran out before the batch was full, so nothing lies beyond it. A
    // batch that fills exactly counts as not final, even if its last row is the last of the table;
    // the next fill then comes back empty.
    loteFinal = true;
    const QString& cola = so.cola[dir > 0 ? 0 : 1];
    for (const Segmento& s : segs) {
        // Each segment may only add what is still missing: with a batch of 16 and 5 rows found,
        // the next one is limited to 11.
        const int faltan = tamLote - static_cast<int>(loteRowid.size());
        if (faltan <= 0) { loteFinal = false; break; }
        Sentencia& st = Preparar(selectLote + s.where + cola);
        int k = 1;
        for (const auto& [v, t] : s.params) st.VincularComo(k++, v, t);
        sqlite3_bind_int(st.get(), k, faltan);
        const CerrojoConexion cerrojo(con->db);
        while (st.Paso()) {
            loteRowid.push_back(sqlite3_column_int64(st.get(), 0));
            for (int i = 1; i <= n; ++i) {
                sqlite3_value* v = sqlite3_column_value(st.get(), i);
                Celda c{sqlite3_value_type(v), 0, 0, 0, 0};
                if (c.clase == SQLITE_INTEGER) {
                    c.entero = sqlite3_value_int64(v);
                    c.real = static_cast<double>(c.entero);
                } else if (c.clase == SQLITE_FLOAT) {
                    c.real = sqlite3_value_double(v);
                } else if (c.clase != SQLITE_NULL) {
                    // The text is asked for before its length, because that call may convert the
                    // value and the length must be that of the converted text.
                    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    c.bytes = static_cast<std::uint32_t>(sqlite3_value_bytes(v));
                    // An offset and not a pointer, since textosLote may move in memory as it
                    // grows.
                    c.desde = static_cast<std::uint32_t>(textosLote.size());
                    textosLote.append(t, c.bytes);
                }
                lote.push_back(c);
            }
        }
        sqlite3_reset(st.get());
        if (static_cast<int>(loteRowid.size()) >= tamLote) {
            loteFinal = false;
            break;
        }
    }
    // Marks of the moment of reading, which the rows inherit when they become current or are
    // copied to fila.
    genLote = Gen();
    marcaLote = con->reloj;
    dirLote = dir;
    posLote = -1;
}

// Turns one stored cell into a value. Cells lie row after row, so with n = 5 field 2 of row 3 is
// cell 17.
Valor RecordsetImpl::ValorLote(int f, int campo) const {
    const Celda& c = lote[static_cast<std::size_t>(f) * static_cast<std::size_t>(n) + static_cast<std::size_t>(campo)];
    return ValorAlmacenado(c.clase, c.entero, c.real, textosLote.data() + c.desde, static_cast<int>(c.bytes),
                           campos[static_cast<std::size_t>(campo)].tipo);
}

// Makes row p of the batch current without copying its values; fila is emptied and filled again
// only if someone needs the whole row.
void RecordsetImpl::PosicionarEnLote(int p) {
    posLote = p;
    rowid = loteRowid[static_cast<std::size_t>(p)];
    // The position dates from when the batch was read, not from this move. A row deleted in
    // between is thereby noticed by ComprobarMismaFila.
    marcaPosicion = marcaLote;
    hayActual = true;
    eliminado = false;
    bof = eof = false;
    fila.clear();
    genFila = 0;
}

// Reads the first batch in index order. An empty table sets both bof and eof, the state that
// Update looks for when it adds the first row.
void RecordsetImpl::TablaPrimero() {
    pendientePrimero = false;
    tamLote = 16;
    RellenarLote(+1, {}, true, false);
    if (loteRowid.empty()) {
        LimpiarPosicion();
        bof = eof = true;
        ordinal = -1;
        return;
    }
    PosicionarEnLote(0);
    ordinal = 0;
}

// Reads backward from the end, so row 0 of the batch is the last row of the table. Its ordinal
// stays at -1, unknown, because finding it would take a count.
void RecordsetImpl::TablaUltimo() {
    pendientePrimero = false;
    tamLote = 16;
    RellenarLote(-1, {}, true, false);
    if (loteRowid.empty()) {
        LimpiarPosicion();
        bof = eof = true;
        ordinal = -1;
        return;
    }
    PosicionarEnLote(0);
    ordinal = -1;
}

// Moves one row in direction dir: within the batch if it runs the same way, otherwise with a new
// batch that starts after the current row's key.
void RecordsetImpl::TablaMover(int dir) {
    if (pendientePrimero) TablaPrimero();
    // Past an end there is no row to start from, so turning back means reading that end again.
    if (dir > 0 && bof) { TablaPrimero(); return; }
    if (dir < 0 && eof) { TablaUltimo(); return; }
    if (!hayActual && !eliminado) {  // no position (a failed seek)
        Lanzar(error::SinRegistroActual);
    }
    auto alFinal = [&] {
        LimpiarPosicion();
        if (dir > 0) eof = true; else bof = true;
        ordinal = -1;
    };
    if (EnLoteValido() && dirLote == dir) {
        if (posLote + 1 < static_cast<int>(loteRowid.size())) {
            PosicionarEnLote(posLote + 1);
            if (ordinal >= 0) ordinal += dir;
            return;
        }
        if (loteFinal) { alFinal(); return; }
        // A scan that keeps going earns larger batches: 16, 64, 256, 1024 and no further. After a
        // Seek the size starts at 1, so a lookup followed by a few steps reads few rows. Any other
        // refill starts again at 16.
        tamLote = std::min(tamLote * 4, 1024);
    } else {
        tamLote = 16;
    }
    // The key must be taken before the refill, which throws the old batch away. After a Delete the
    // row can no longer be read, so the key that Delete saved is used, and the move goes on to the
    // neighbour of the deleted row.
    std::vector<Valor> clave = hayActual ? ClaveDeFila(FilaActual(), rowid, true) : claveEliminada;
    const bool veniaDeEliminado = !hayActual;
    RellenarLote(dir, clave, false, true);
    if (loteRowid.empty()) { alFinal(); return; }
    PosicionarEnLote(0);
    if (veniaDeEliminado) ordinal = -1;
    else if (ordinal >= 0) ordinal += dir;
}

// Makes an index of the table, found by name without regard to case, the current order. Any
// pending edit and the position are dropped.
void RecordsetImpl::TablaEstablecerIndice(const QString& nombre) {
    int encontrado = -1;
    for (std::size_t k = 0; k < def->indices.size(); ++k)
        if (def->indices[k].nombre.compare(nombre, Qt::CaseInsensitive) == 0) encontrado = static_cast<int>(k);
    if (encontrado < 0) Lanzar(error::IndiceNoEncontrado, nombre);
    indice = encontrado;
    orden.clear();
    for (const CampoIndice& ci : def->indices[static_cast<std::size_t>(encontrado)].campos) {
        int p = def->PosicionCampo(ci.nombre);
        if (p < 0) Lanzar(error::ElementoNoEncontrado, ci.nombre);
        orden.push_back({p, ci.descendente});
    }
    // The rowid closes the order as a column without a field. TablaSeek relies on its being last
    // when it counts the fields of the index.
    orden.push_back({-1, false});
    modo = ModoEdicion::Ninguno;
    LimpiarPosicion();
    bof = eof = false;
    // The first row is read only when someone needs it, so a Seek right after choosing the index
    // does not pay for a batch that it would discard.
    pendientePrimero = true;
}

// Finds the nearest row that satisfies op for the leading fields of the index. "=" is searched as
// ">=" and then checked: with keys 10, 20 and 30, "=" 15 reaches 20 and reports no match, ">=" 15
// stays on 20, and "<" 20 goes backward to 10.
void RecordsetImpl::TablaSeek(const QString& op, const std::vector<Valor>& claves) {
    if (indice < 0) Lanzar(error::SinIndiceActivo);
    const std::size_t numCampos = orden.size() - 1;
    if (claves.empty() || claves.size() > numCampos) Lanzar(error::ArgumentoNoValido, QStringLiteral("Seek"));
    std::vector<Valor> p;
    // Converted to the type of the field, so that the search compares like with like.
    for (std::size_t i = 0; i < claves.size(); ++i)
        p.push_back(ConvertirParaCampo(claves[i], campos[static_cast<std::size_t>(orden[i].campo)]));
    int dir;
    bool inclusivo;
    if (op == QLatin1String("=") || op == QLatin1String(">=")) { dir = 1; inclusivo = true; }
    else if (op == QLatin1String(">")) { dir = 1; inclusivo = false; }
    else if (op == QLatin1String("<=")) { dir = -1; inclusivo = true; }
    else if (op == QLatin1String("<")) { dir = -1; inclusivo = false; }
    else Lanzar(error::ArgumentoNoValido, op);
    modo = ModoEdicion::Ninguno;
    pendientePrimero = false;
    // A lookup usually wants a single row; TablaMover enlarges the batch if a scan follows.
    tamLote = 1;
    RellenarLote(dir, p, inclusivo, false);
    bool encontrado = !loteRowid.empty();
    if (encontrado && op == QLatin1String("=")) {
        for (std::size_t i = 0; i < p.size() && encontrado; ++i) {
            const int c = orden[i].campo;
            encontrado = ClavesIguales(ValorLote(0, c), p[i], campos[static_cast<std::size_t>(c)].tipo);
        }
    }
    noMatch = !encontrado;
    ordinal = -1;
    if (!encontrado) {
        // The position is undefined after a failed seek: nothing is current.
        LimpiarPosicion();
        // With only eof set, MoveNext refuses, while MovePrevious goes to the last row of the
        // table.
        bof = false;
        eof = true;
        return;
    }
    PosicionarEnLote(0);
}

// Places a dynaset at index p of its keys. Any p below 0 means before the first row and any p from
// the size up means past the last; with no keys at all both flags are set. The row itself is not
// read here, so one deleted meanwhile shows only when its values are asked for.
void RecordsetImpl::DynasetPosicionar(long long p) {
    pos = p;
    eliminado = false;
    if (p < 0) { hayActual = false; bof = true; eof = claves.empty(); return; }
    if (p >= static_cast<long long>(claves.size())) { hayActual = false; eof = true; bof = claves.empty(); return; }
    bof = eof = false;
    hayActual = true;
    rowid = claves[static_cast<std::size_t>(p)];
    fila.clear();
    genFila = 0;
    marcaPosicion = con->reloj;
}

// ---------------------------------------------------------------------------
// The facade.

Recordset::Recordset() = default;
// Defined here because destroying the unique_ptr needs the complete RecordsetImpl, which this file
// includes.
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

// The gate of the facade: it throws if the set was never opened, was moved from or is closed. It
// gives a modifiable object even from const methods, which is how reading Eof can load the first
// batch.
RecordsetImpl& Recordset::I() const {
    if (!impl_) Lanzar(error::ObjetoNoValido);
    impl_->ComprobarAbierto();
    return *impl_;
}

bool Recordset::IsOpen() const { return impl_ && impl_->abierto && impl_->con; }

// A second call does nothing, as impl_ is already empty.
void Recordset::Close() {
    if (impl_) impl_->Liberar();
    impl_.reset();
}

TipoRecordset Recordset::Type() const { return I().tipo; }

int Recordset::FieldCount() const { return I().n; }

QString Recordset::FieldName(int i) const { return FieldDef(i).nombre; }

const DefinicionCampo& Recordset::FieldDef(int i) const {
    RecordsetImpl& r = I();
    if (i < 0 || i >= r.n) Lanzar(error::ElementoNoEncontrado, QString::number(i));
    return r.campos[static_cast<std::size_t>(i)];
}

// An exact match wins over one that differs only in case, hence the two passes. An unknown name
// throws; HasField is the way to ask without that.
int Recordset::FieldIndex(const QString& nombre) const {
    RecordsetImpl& r = I();
    for (int i = 0; i < r.n; ++i)
        if (r.campos[static_cast<std::size_t>(i)].nombre == nombre) return i;
    for (int i = 0; i < r.n; ++i)
        if (r.campos[static_cast<std::size_t>(i)].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i;
    Lanzar(error::ElementoNoEncontrado, nombre);
}

bool Recordset::HasField(const QString& nombre) const {
    RecordsetImpl& r = I();
    for (int i = 0; i < r.n; ++i)
        if (r.campos[static_cast<std::size_t>(i)].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// While an edit or an add is pending this returns the buffer, so callers see their own unsaved
// values.
Valor Recordset::Field(int i) const {
    RecordsetImpl& r = I();
    if (i < 0 || i >= r.n) Lanzar(error::ElementoNoEncontrado, QString::number(i));
    if (r.modo != ModoEdicion::Ninguno) return r.buffer[static_cast<std::size_t>(i)];
    // Straight from the batch: only the field asked for becomes a value.
    if (r.tipo == TipoRecordset::Tabla && !r.pendientePrimero && r.EnLoteValido()) return r.ValorLote(r.posLote, i);
    return r.FilaActual()[i];
}

// Changes only the buffer. The field is marked as touched even if the value is the same, and
// Update writes and checks the touched fields alone.
void Recordset::SetField(int i, const Valor& v) {
    RecordsetImpl& r = I();
    if (i < 0 || i >= r.n) Lanzar(error::ElementoNoEncontrado, QString::number(i));
    if (r.tipo == TipoRecordset::Instantanea) Lanzar(error::SoloLectura);
    if (r.modo == ModoEdicion::Ninguno) Lanzar(error::UpdateSinEdit);
    r.buffer[static_cast<std::size_t>(i)] = ConvertirParaCampo(v, r.campos[static_cast<std::size_t>(i)]);
    r.tocado[static_cast<std::size_t>(i)] = true;
}

bool Recordset::Bof() const {
    RecordsetImpl& r = I();
    if (r.tipo == TipoRecordset::Tabla && r.pendientePrimero) r.TablaPrimero();
    return r.bof;
}

bool Recordset::Eof() const {
    RecordsetImpl& r = I();
    if (r.tipo == TipoRecordset::Tabla && r.pendientePrimero) r.TablaPrimero();
    return r.eof;
}

namespace {

// MoveFirst and MoveLast: the end of the set in one direction.
void IrAlExtremo(RecordsetImpl& r, bool ultimo) {
    // Dropped before moving: the buffer belongs to the row being left.
    r.modo = ModoEdicion::Ninguno;
    switch (r.tipo) {
    case TipoRecordset::Tabla:
        if (ultimo) r.TablaUltimo();
        else r.TablaPrimero();
        // After reading an end, eof can only mean that the table is empty.
        if (r.eof) Lanzar(error::SinRegistroActual);
        break;
    case TipoRecordset::Dynaset:
        if (r.claves.empty()) Lanzar(error::SinRegistroActual);
        r.DynasetPosicionar(ultimo ? static_cast<long long>(r.claves.size()) - 1 : 0);
        break;
    case TipoRecordset::Instantanea:
        if (r.numFilas == 0) Lanzar(error::SinRegistroActual);
        r.pos = ultimo ? r.numFilas - 1 : 0;
        r.hayActual = true;
        r.bof = r.eof = false;
        break;
    }
}

}  // namespace

void Recordset::MoveFirst() { IrAlExtremo(I(), false); }
void Recordset::MoveLast() { IrAlExtremo(I(), true); }

// Going past the last row is allowed once and sets eof; a further call throws. A pending edit is
// lost even when the move fails.
void Recordset::MoveNext() {
    RecordsetImpl& r = I();
    r.modo = ModoEdicion::Ninguno;
    if (r.tipo == TipoRecordset::Tabla && r.pendientePrimero) r.TablaPrimero();
    if (r.eof) Lanzar(error::SinRegistroActual);
    switch (r.tipo) {
    case TipoRecordset::Tabla: r.TablaMover(+1); break;
    case TipoRecordset::Dynaset:
        // Delete took the key out of the list, so the next row already sits at pos. Deleting index
        // 1 of {7, 8, 9} leaves {7, 9}, and the next row, 9, is at index 1.
        r.DynasetPosicionar(r.eliminado ? r.pos : r.pos + 1);
        break;
    case TipoRecordset::Instantanea:
        ++r.pos;
        r.bof = false;
        r.hayActual = r.pos < r.numFilas;
        r.eof = !r.hayActual;
        if (r.eof) r.pos = r.numFilas;
        break;
    }
}

void Recordset::MovePrevious() {
    RecordsetImpl& r = I();
    r.modo = ModoEdicion::Ninguno;
    if (r.tipo == TipoRecordset::Tabla && r.pendientePrimero) r.TablaPrimero();
    if (r.bof) Lanzar(error::SinRegistroActual);
    switch (r.tipo) {
    case TipoRecordset::Tabla: r.TablaMover(-1); break;
    // No special case after a Delete: the rows before pos did not shift.
    case TipoRecordset::Dynaset: r.DynasetPosicionar(r.pos - 1); break;
    case TipoRecordset::Instantanea:
        --r.pos;
        r.eof = false;
        r.hayActual = r.pos >= 0;
        r.bof = !r.hayActual;
        if (r.bof) r.pos = -1;
        break;
    }
}

// A table is counted again only when its generation has changed since the last count; cuenta is
// negative until the first one. Dynasets and snapshots answer from memory.
long long Recordset::RecordCount() const {
    RecordsetImpl& r = I();
    switch (r.tipo) {
    case TipoRecordset::Tabla: {
        const std::uint64_t g = r.Gen();
        if (r.cuenta < 0 || r.genCuenta != g) {
            Sentencia& st = r.Preparar(QStringLiteral("SELECT count(*) FROM ") + Q(r.tabla));
            st.Paso();
            r.cuenta = sqlite3_column_int64(st.get(), 0);
            sqlite3_reset(st.get());
            r.genCuenta = g;
        }
        return r.cuenta;
    }
    case TipoRecordset::Dynaset: return static_cast<long long>(r.claves.size());
    case TipoRecordset::Instantanea: return r.numFilas;
    }
    return 0;
}

bool Recordset::Vacio() const {
    RecordsetImpl& r = I();
    if (r.tipo != TipoRecordset::Tabla) return RecordCount() == 0;
    if (r.cuenta >= 0 && r.genCuenta == r.Gen()) return r.cuenta == 0;
    // One row read, not a count: the table may hold half a million.
    Sentencia& st = r.Preparar(QStringLiteral("SELECT 1 FROM ") + Q(r.tabla) + QStringLiteral(" LIMIT 1"));
    const bool vacio = !st.Paso();
    sqlite3_reset(st.get());
    return vacio;
}

// Gives a text that SetBookmark can return to: the row number in a snapshot, the rowid elsewhere.
// Marks of a snapshot therefore mean nothing to the other kinds of set.
QString Recordset::Bookmark() const {
    RecordsetImpl& r = I();
    // Called for its check alone: it throws when there is no current row or the row is gone.
    r.FilaActual();
    if (r.tipo == TipoRecordset::Instantanea) return QString::number(r.pos);
    return QString::number(r.rowid);
}

void Recordset::SetBookmark(const QString& marca) {
    RecordsetImpl& r = I();
    bool ok = false;
    const long long id = marca.toLongLong(&ok);
    if (!ok) Lanzar(error::MarcadorNoValido);
    r.modo = ModoEdicion::Ninguno;
    switch (r.tipo) {
    case TipoRecordset::Tabla:
        r.pendientePrimero = false;
        // Must come before CargarFila, since it empties fila. If the row does not exist, the table
        // set is left without a current row.
        r.LimpiarPosicion();
        if (!r.CargarFila(id)) Lanzar(error::MarcadorNoValido);
        r.marcaPosicion = r.marcaFila;
        r.hayActual = true;
        r.bof = r.eof = false;
        r.ordinal = -1;
        break;
    case TipoRecordset::Dynaset: {
        // Only rows of this set qualify, even if the rowid exists in the table. A failed search
        // leaves the position as it was.
        auto it = std::find(r.claves.begin(), r.claves.end(), id);
        if (it == r.claves.end()) Lanzar(error::MarcadorNoValido);
        r.DynasetPosicionar(it - r.claves.begin());
        break;
    }
    case TipoRecordset::Instantanea:
        if (id < 0 || id >= r.numFilas) Lanzar(error::MarcadorNoValido);
        r.pos = id;
        r.hayActual = true;
        r.bof = r.eof = false;
        break;
    }
}

// The rowid of the last row this set added or changed, in the form that SetBookmark takes. AddNew
// with Update does not move the set, so this is the way to the new row.
QString Recordset::LastModified() const {
    RecordsetImpl& r = I();
    if (r.ultimoModificado < 0) Lanzar(error::SinRegistroActual);
    return QString::number(r.ultimoModificado);
}

// The share of rows before the current one, so the third of four gives 50 and the last one never
// reaches 100. It is 0 without a current row.
double Recordset::PercentPosition() const {
    RecordsetImpl& r = I();
    const long long total = RecordCount();
    if (total <= 0 || !r.hayActual) return 0;
    long long antes = 0;
    switch (r.tipo) {
    case TipoRecordset::Dynaset: case TipoRecordset::Instantanea: antes = r.pos; break;
    case TipoRecordset::Tabla: {
        if (r.ordinal < 0) {
            // Count the rows before the current one in index order.
            const std::vector<ColumnaOrden>& cols = r.SqlDelOrden().cols;
            const std::vector<Valor> clave = r.ClaveDeFila(r.FilaActual(), r.rowid, true);
            long long cuenta = 0;
            // The rows before this one are those a backward scan from it would visit. The segments
            // do not overlap, so their counts add up.
            for (const Segmento& s : Segmentos(cols, clave, -1, false)) {
                Sentencia& st = r.Preparar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(Q(r.tabla), s.where));
                int k = 1;
                for (const auto& [v, t] : s.params) st.VincularComo(k++, v, t);
                st.Paso();
                cuenta += sqlite3_column_int64(st.get(), 0);
                sqlite3_reset(st.get());
            }
            r.ordinal = cuenta;
        }
        antes = r.ordinal;
        break;
    }
    }
    return 100.0 * static_cast<double>(antes) / static_cast<double>(total);
}

void Recordset::SetIndex(const QString& indice) {
    RecordsetImpl& r = I();
    if (r.tipo != TipoRecordset::Tabla) Lanzar(error::OperacionNoAdmitida);
    r.TablaEstablecerIndice(indice);
}

QString Recordset::Index() const {
    RecordsetImpl& r = I();
    if (r.tipo != TipoRecordset::Tabla || r.indice < 0) return QString();
    return r.def->indices[static_cast<std::size_t>(r.indice)].nombre;
}

void Recordset::Seek(const QString& comparacion, const std::vector<Valor>& claves) {
    RecordsetImpl& r = I();
    if (r.tipo != TipoRecordset::Tabla) Lanzar(error::OperacionNoAdmitida);
    r.TablaSeek(comparacion, claves);
}

bool Recordset::NoMatch() const { return I().noMatch; }

// Starts a new row from the converted defaults. The current position does not change, and nothing
// reaches the file until Update.
void Recordset::AddNew() {
    RecordsetImpl& r = I();
    if (r.tipo == TipoRecordset::Instantanea) Lanzar(error::SoloLectura);
    r.buffer = r.predeterminados;
    r.tocado.assign(static_cast<std::size_t>(r.n), false);
    r.modo = ModoEdicion::Nuevo;
}

void Recordset::Edit() {
    RecordsetImpl& r = I();
    if (r.tipo == TipoRecordset::Instantanea) Lanzar(error::SoloLectura);
    // Set first, so that if the row turns out to be gone no edit is left pending on it.
    r.modo = ModoEdicion::Ninguno;
    const Valor* f = r.FilaLeida();
    r.buffer.assign(f, f + r.n);
    // The values that Update later compares with the file; buffer starts equal and drifts away as
    // fields are set.
    r.leida = r.buffer;
    r.tocado.assign(static_cast<std::size_t>(r.n), false);
    r.modo = ModoEdicion::Edicion;
}

// Starts an edit whose point of comparison is the row the caller showed to its user, which may be
// older than the one just read. Changes made to the file since it was shown are then caught by
// Update.
void Recordset::Edit(const std::vector<Valor>& mostrada) {
    Edit();
    RecordsetImpl& r = I();
    // A row of another shape is no row this set showed.
    if (mostrada.size() != static_cast<std::size_t>(r.n)) {
        r.modo = ModoEdicion::Ninguno;
        Lanzar(error::CambioConcurrente);
    }
    r.leida = mostrada;
}

// Writes the buffer: all fields for a new row, only the touched ones for an edit. An edit with
// none touched writes nothing but still counts as the last modified row.
void Recordset::Update() {
    RecordsetImpl& r = I();
    if (r.modo == ModoEdicion::Ninguno) Lanzar(error::UpdateSinEdit);
    if (r.modo == ModoEdicion::Nuevo) {
        for (int i = 0; i < r.n; ++i) {
            const DefinicionCampo& c = r.campos[static_cast<std::size_t>(i)];
            // A counter left empty gets the highest value on file plus one, so 42 after 41 and 1
            // in an empty table. A value given by the caller is kept.
            if (c.tipo == TipoCampo::Contador && r.buffer[static_cast<std::size_t>(i)].EsNuloOVacio()) {
                Sentencia& mx = r.Preparar(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(Q(c.nombre), Q(r.tabla)));
                mx.Paso();
                r.buffer[static_cast<std::size_t>(i)] = Valor::Largo(sqlite3_column_int64(mx.get(), 0));
                sqlite3_reset(mx.get());
            }
        }
        if (!r.insertar) {
            // A new row's rowid is never one a deleted row had, whoever deleted
            // it: the moment it is made (in microseconds), or past the last
            // row's when that is later. The engine's own choice, one past the
            // last, gives the last row's rowid again once that row is gone, and
            // a set still on the deleted row would take the new one for it
            // (another program's new document under the same number read as a
            // change of the one shown).
            QStringList cols{QStringLiteral("rowid")};
            QStringList marcas;
            for (const DefinicionCampo& c : r.campos) {
                cols << Q(c.nombre);
                marcas << QStringLiteral("?");
            }
            const QString inicio = QStringLiteral("INSERT INTO ") + Q(r.tabla) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                                   QStringLiteral(") VALUES (");
            const QString resto = QLatin1Char(',') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
            // Both statements take the rowid as parameter 1 and the fields from 2 on, so the
            // binding below serves either one. They are kept between adds, which spares building
            // the text for each row.
            r.insertarTrasUltimo = &r.Preparar(inicio + QLatin1Char('?') + resto);
            r.insertar = &r.Preparar(inicio + QStringLiteral("(SELECT max(coalesce(max(rowid), 0) + 1, ?) FROM ") + Q(r.tabla) +
                                     QLatin1Char(')') + resto);
        }
        sqlite3* const db = r.con->db;
        // Inside a write transaction SQLite lets no other connection write, so the last rowid
        // cannot change behind this set. Outside one it can at any moment.
        const auto enEscritura = [&] { return !sqlite3_get_autocommit(db) && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE; };
        // Within one write transaction of this set's own adds the last rowid
        // is the one this set gave: no need to look it up on every row.
        const bool trasUltimo = r.ultimoConocido && r.contadorTabla && *r.contadorTabla == r.genAnadido &&
                                r.con->transaccionesTerminadas == r.transaccionAnadido && enEscritura();
        // Cleared before the insert, so a failed one leaves nothing that the next add would trust.
        r.ultimoConocido = false;
        Sentencia& st = trasUltimo ? *r.insertarTrasUltimo : *r.insertar;
        const auto ahora = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
        const std::int64_t momento = static_cast<std::int64_t>(ahora.count());
        // If the last rowid was 1000 and the clock gives 900 or 1000, the new row gets 1001; if it
        // gives 1500, it gets 1500. The other statement makes the same choice in SQL.
        sqlite3_bind_int64(st.get(), 1, trasUltimo ? std::max(r.ultimoAnadido + 1, momento) : momento);
        for (int i = 0; i < r.n; ++i)
            st.VincularComo(i + 2, r.buffer[static_cast<std::size_t>(i)], r.campos[static_cast<std::size_t>(i)].tipo);
        const std::uint64_t genAntes = r.contadorTabla ? *r.contadorTabla : 0;
        st.Paso();
        sqlite3_reset(st.get());
        r.ultimoModificado = sqlite3_last_insert_rowid(db);
        // Known as the last only when this row was the table's one change.
        if (r.contadorTabla && *r.contadorTabla == genAntes + 1 && enEscritura()) {
            r.ultimoConocido = true;
            r.ultimoAnadido = r.ultimoModificado;
            r.genAnadido = *r.contadorTabla;
            r.transaccionAnadido = r.con->transaccionesTerminadas;
        }
        if (r.tipo == TipoRecordset::Dynaset) {
            // Added at the end whatever the dynaset's order, without moving to it.
            r.claves.push_back(r.ultimoModificado);
            if (r.eof && r.bof) {  // a set that was empty: the new row is there to move to
                r.bof = false;
                // The set now stands past its only row: pos is 1 and eof stays true, so
                // MovePrevious reaches index 0.
                r.pos = static_cast<long long>(r.claves.size());
            }
        }
        if (r.tipo == TipoRecordset::Tabla && r.bof && r.eof) {
            r.bof = r.eof = false;  // a table that was empty: the row is there to move to
            r.pendientePrimero = true;
        }
        r.ordinal = -1;
        r.modo = ModoEdicion::Ninguno;
        return;
    }
    QStringList asignaciones;
    std::vector<int> indices;
    for (int i = 0; i < r.n; ++i) {
        if (!r.tocado[static_cast<std::size_t>(i)]) continue;
        asignaciones << Q(r.campos[static_cast<std::size_t>(i)].nombre) + QStringLiteral(" = ?");
        indices.push_back(i);
    }
    if (!indices.empty()) {
        // Another program may have changed the row since this set read it: a
        // field written here that changed on file meanwhile would silently undo
        // that change, so the update is refused (the row is read again inside
        // the write, where nobody else can change it). Fields not written keep
        // whatever the other program stored.
        // The key is read too: a row under another key took the rowid of the
        // one read, which is gone.
        EscrituraAtomica escritura(*r.con);
        QStringList leidos;
        // The written fields come first and the key fields not among them after, so k <
        // indices.size() below tells whether a field is being written.
        std::vector<int> releidos = indices;
        for (int c : r.camposClave)
            if (std::find(indices.begin(), indices.end(), c) == indices.end()) releidos.push_back(c);
        for (int i : releidos) leidos << Q(r.campos[static_cast<std::size_t>(i)].nombre);
        Sentencia& lee = r.Preparar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(leidos.join(QStringLiteral(", ")), Q(r.tabla)));
        sqlite3_bind_int64(lee.get(), 1, r.rowid);
        if (!lee.Paso()) {
            sqlite3_reset(lee.get());
            Lanzar(error::RegistroEliminado);
        }
        bool cambiado = false, otraFila = false;
        for (std::size_t k = 0; k < releidos.size() && !otraFila; ++k) {
            const auto i = static_cast<std::size_t>(releidos[k]);
            const Valor enFichero = LeerColumna(lee.get(), static_cast<int>(k), r.campos[i].tipo);
            // Compared with the key as it was read and not with the buffer, so an edit that
            // changes the key itself is not taken for another row.
            if (std::find(r.camposClave.begin(), r.camposClave.end(), releidos[k]) != r.camposClave.end())
                otraFila = !ClavesIguales(enFichero, r.leida[i], r.campos[i].tipo);
            // A conflict needs a value on file that is neither the one read nor the one being
            // written. Having read 5 and writing 7, a 5 or a 7 on file passes and a 6 is refused.
            if (k < indices.size()) cambiado = cambiado || (enFichero != r.leida[i] && enFichero != r.buffer[i]);
        }
        sqlite3_reset(lee.get());
        if (otraFila) Lanzar(error::RegistroEliminado);
        if (cambiado) {
            // The edit stays pending with its old point of comparison, so calling Update again is
            // refused while the file still differs. A new Edit takes the fresh values.
            r.fila.clear();  // the next read shows the other program's values
            r.genFila = 0;
            r.posLote = -1;
            Lanzar(error::CambioConcurrente);
        }
        Sentencia& st = r.Preparar(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                       .arg(Q(r.tabla), asignaciones.join(QStringLiteral(", "))));
        int k = 1;
        for (int i : indices)
            st.VincularComo(k++, r.buffer[static_cast<std::size_t>(i)], r.campos[static_cast<std::size_t>(i)].tipo);
        sqlite3_bind_int64(st.get(), k, r.rowid);
        st.Paso();
        sqlite3_reset(st.get());
        escritura.Confirmar();
    }
    r.ultimoModificado = r.rowid;
    // A changed key field may have moved the row within the index, so its place must be counted
    // again.
    r.ordinal = -1;
    r.modo = ModoEdicion::Ninguno;
}

void Recordset::CancelUpdate() {
    RecordsetImpl& r = I();
    if (r.modo == ModoEdicion::Ninguno) Lanzar(error::UpdateSinEdit);
    r.modo = ModoEdicion::Ninguno;
}

// Deletes the current row after checking, inside the write, that it is still the one read. The set
// is then on no row but remembers the place, so MoveNext and MovePrevious go on from there.
void Recordset::Delete() {
    RecordsetImpl& r = I();
    if (r.tipo == TipoRecordset::Instantanea) Lanzar(error::SoloLectura);
    r.modo = ModoEdicion::Ninguno;
    const Valor* f = r.FilaLeida();
    // Copied now, because after the deletion there is no row from which TablaMover could take its
    // starting key.
    if (r.tipo == TipoRecordset::Tabla) r.claveEliminada = r.ClaveDeFila(f, r.rowid, true);
    // Only the row read goes: none left under its rowid, or one under another
    // key, means another program deleted it.
    EscrituraAtomica escritura(*r.con);
    QStringList claves;
    for (int c : r.camposClave) claves << Q(r.campos[static_cast<std::size_t>(c)].nombre);
    // Without key fields a constant is selected, and finding any row under the rowid is enough.
    Sentencia& lee = r.Preparar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                    .arg(claves.isEmpty() ? QStringLiteral("1") : claves.join(QStringLiteral(", ")), Q(r.tabla)));
    sqlite3_bind_int64(lee.get(), 1, r.rowid);
    bool misma = lee.Paso();
    for (std::size_t k = 0; misma && k < r.camposClave.size(); ++k) {
        const auto c = static_cast<std::size_t>(r.camposClave[k]);
        misma = ClavesIguales(LeerColumna(lee.get(), static_cast<int>(k), r.campos[c].tipo), f[c], r.campos[c].tipo);
    }
    sqlite3_reset(lee.get());
    if (!misma) Lanzar(error::RegistroEliminado);
    Sentencia& st = r.Preparar(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Q(r.tabla)));
    sqlite3_bind_int64(st.get(), 1, r.rowid);
    st.Paso();
    sqlite3_reset(st.get());
    escritura.Confirmar();
    if (r.tipo == TipoRecordset::Dynaset) {
        // Done only after the deletion is confirmed, so that a failure leaves the list in step
        // with the file. pos then points at the following row.
        r.claves.erase(r.claves.begin() + r.pos);
    }
    r.hayActual = false;
    r.eliminado = true;
    r.fila.clear();
    r.posLote = -1;
    r.ordinal = -1;
}

ModoEdicion Recordset::EditMode() const { return I().modo; }

}  // namespace db
