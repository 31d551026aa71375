#include "platform/db/BaseDatos.h"
#include "platform/db/CapaFicheros.h"
#include "platform/db/Consulta.h"

#include "platform/db/Conexion.h"
#include "platform/db/Espacio.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Sentencia.h"
#include "platform/db/TextoEspanol.h"
#include "platform/system/FicherosCompartidos.h"

#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace db {

// ---------------------------------------------------------------------------
// The default workspace.

namespace {

// How long a statement waits for another program's lock on the file: long
// enough for another copy of the program to finish a save, short enough to
// report a file held by another program.
constexpr int kEsperaApertura = 1000;
constexpr int kEsperaBloqueo = 3000;

struct EspacioPredeterminado {
    QHash<QString, std::weak_ptr<Conexion>> conexiones;
    std::vector<std::shared_ptr<Conexion>> retenidas;  // joined the pending transaction
    int nivel = 0;
};

EspacioPredeterminado& Espacio() {
    // Never destroyed: databases held by globals close after static destruction has begun.
    static EspacioPredeterminado* e = new EspacioPredeterminado;
    return *e;
}

QString NombrePunto(const char* prefijo, int n) {
    return QStringLiteral("%1%2").arg(QLatin1String(prefijo)).arg(n);
}

// A bulk change of more rows than this is not followed row by row: rows read
// before it are simply read again when edited.
constexpr std::size_t kMaxFilasCambiadas = 200000;

void Gancho(void* p, int operacion, const char*, const char* tabla, sqlite3_int64 rowid) {
    auto* c = static_cast<Conexion*>(p);
    if (!c->ultimoContador || c->ultimaTabla != tabla) {
        c->ultimaTabla.assign(tabla, std::strlen(tabla));
        c->ultimoContador = &c->generacionTabla[c->ultimaTabla];
        c->ultimasFilas = nullptr;
        c->ultimasEliminadas = nullptr;
    }
    ++*c->ultimoContador;
    ++c->reloj;
    if (operacion == SQLITE_INSERT) return;  // a new row cannot have been read before
    if (c->numFilasCambiadas >= kMaxFilasCambiadas) c->OlvidarFilasCambiadas();
    if (!c->ultimasFilas) c->ultimasFilas = &c->filasCambiadas[c->ultimaTabla];
    auto [it, nueva] = c->ultimasFilas->try_emplace(rowid, c->reloj);
    if (nueva) ++c->numFilasCambiadas;
    else it->second = c->reloj;
    if (operacion != SQLITE_DELETE) return;
    if (!c->ultimasEliminadas) c->ultimasEliminadas = &c->filasEliminadas[c->ultimaTabla];
    (*c->ultimasEliminadas)[rowid] = c->reloj;
}

// Why a commit must not reach a file it writes: the mark of its damage, of
// the file itself or of another one attached and written.
QString MotivoRechazo(const Conexion& c) {
    if (const QString m = MotivoMarcado(c.ruta, c.identidad); !m.isEmpty()) return TextoRechazoPorDano(c.ruta, m);
    for (int i = 2; const char* esquema = sqlite3_db_name(c.db, i); ++i) {
        if (sqlite3_txn_state(c.db, esquema) != SQLITE_TXN_WRITE) continue;
        const QString ruta = QString::fromUtf8(sqlite3_db_filename(c.db, esquema));
        if (const QString m = MotivoMarcado(ruta, IdentidadDe(ruta)); !m.isEmpty()) return TextoRechazoPorDano(ruta, m);
    }
    return {};
}

// A save that begins by taking the write lock is refused there, before it
// does any of its work, when its file is marked damaged.
void RechazarSiDanado(const Conexion& c) {
    if (const QString rechazo = MotivoRechazo(c); !rechazo.isEmpty()) throw ErrorBD(error::FicheroDanado, rechazo);
}

int AlConfirmar(void* p) {
    auto* c = static_cast<Conexion*>(p);
    // A file a program found damaged takes no more writes: the commit turns
    // into a rollback before any page of it reaches the file.
    if (const QString rechazo = MotivoRechazo(*c); !rechazo.isEmpty()) {
        PonerRechazoConfirmacion(rechazo);
        return 1;
    }
    ++c->transaccionesTerminadas;
    return 0;
}

void AlDeshacer(void* p) { ++static_cast<Conexion*>(p)->transaccionesTerminadas; }

void UnirATransaccion(const std::shared_ptr<Conexion>& c) {
    EspacioPredeterminado& e = Espacio();
    for (int k = c->nivelEspacio + 1; k <= e.nivel; ++k) {
        c->Sql(QStringLiteral("SAVEPOINT ") + NombrePunto("espacio", k));
        c->nivelEspacio = k;
    }
    if (e.nivel > 0 &&
        std::find(e.retenidas.begin(), e.retenidas.end(), c) == e.retenidas.end())
        e.retenidas.push_back(c);
}

// ---------------------------------------------------------------------------
// A hot journal beside a file is rolled into it by the first read. One that
// does not belong to the file (copied beside it, or left by a later state of
// a file an older copy was put back over) would write another file's pages
// into it: it is judged first, from the engine's public journal format.

std::vector<DiarioApartado>& Apartados() {
    static auto* v = new std::vector<DiarioApartado>;
    return *v;
}

std::uint32_t Leer32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t(u[0]) << 24) | (std::uint32_t(u[1]) << 16) | (std::uint32_t(u[2]) << 8) | std::uint32_t(u[3]);
}

bool PotenciaDeDos(std::uint32_t n, std::uint32_t minimo, std::uint32_t maximo) {
    return n >= minimo && n <= maximo && (n & (n - 1)) == 0;
}

struct LecturaDiario {
    bool valido = false;       // a journal the engine would play back
    std::uint32_t tamanoPagina = 0;
    std::uint32_t paginasAntes = 0;  // the file's page count when its transaction began
    QByteArray pagina1;        // its copy of page 1, empty when it has none
};

LecturaDiario LeerDiario(const QString& ruta) {
    static const char kMagia[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    LecturaDiario r;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return r;
    const qint64 tam = f.size();
    qint64 cabecera = 0;
    std::uint32_t sector = 0;
    while (cabecera + 28 <= tam && f.seek(cabecera)) {
        const QByteArray h = f.read(28);
        if (h.size() < 28 || std::memcmp(h.constData(), kMagia, 8) != 0) break;
        const std::uint32_t registros = Leer32(h.constData() + 8), semilla = Leer32(h.constData() + 12);
        if (!r.valido) {
            sector = Leer32(h.constData() + 20);
            r.tamanoPagina = Leer32(h.constData() + 24);
            r.paginasAntes = Leer32(h.constData() + 16);
            if (!PotenciaDeDos(sector, 32, 65536) || !PotenciaDeDos(r.tamanoPagina, 512, 65536)) return {};
            r.valido = true;
        }
        // A part not yet synced counts no pages: a hot journal's is not played.
        if (registros == 0) break;
        const qint64 largo = qint64(r.tamanoPagina) + 8;
        qint64 pos = cabecera + sector;
        const qint64 n = registros == 0xffffffffu ? (tam - pos) / largo : qint64(registros);
        for (qint64 k = 0; k < n && pos + largo <= tam; ++k, pos += largo) {
            if (!f.seek(pos)) return r;
            const QByteArray numero = f.read(4);
            if (numero.size() < 4 || Leer32(numero.constData()) != 1 || !r.pagina1.isEmpty()) continue;
            const QByteArray pagina = f.read(r.tamanoPagina + 4);
            if (pagina.size() < qint64(r.tamanoPagina) + 4) return r;
            std::uint32_t suma = semilla;
            for (int i = int(r.tamanoPagina) - 200; i > 0; i -= 200) suma += static_cast<unsigned char>(pagina[i]);
            // A torn record ends the play-back there.
            if (suma != Leer32(pagina.constData() + r.tamanoPagina)) return r;
            r.pagina1 = pagina.left(int(r.tamanoPagina));
        }
        if (registros == 0xffffffffu) break;
        cabecera = ((pos - 1) / sector + 1) * sector;
    }
    return r;
}

// Why the journal is not the file's; empty when it is, or when it is no
// journal the engine would play.
QString MotivoAjeno(sqlite3_file* f, const QString& diario) {
    const LecturaDiario d = LeerDiario(diario);
    if (!d.valido) return {};
    QByteArray cabecera(100, '\0');
    sqlite3_int64 tam = 0;
    if (f->pMethods->xFileSize(f, &tam) != SQLITE_OK || tam < 100 ||
        f->pMethods->xRead(f, cabecera.data(), 100, 0) != SQLITE_OK)
        return {};
    const char* c = cabecera.constData();
    const std::uint32_t tamanoPagina = (std::uint32_t(static_cast<unsigned char>(c[16])) << 8) | static_cast<unsigned char>(c[17]);
    if ((tamanoPagina == 1 ? 65536u : tamanoPagina) != d.tamanoPagina)
        return QStringLiteral("sus páginas no son del tamaño de las del fichero");
    const std::uint32_t contador = Leer32(c + 24), valido = Leer32(c + 92);
    if (!d.pagina1.isEmpty()) {
        // A transaction journals page 1 before changing it, and each write of
        // page 1 into the file counts one more change: the file's page 1 is
        // still the journal's copy, or that copy counted once more.
        const std::uint32_t suyo = Leer32(d.pagina1.constData() + 24);
        if (contador == suyo + 1 && valido == contador) return {};
        if (contador == suyo) {
            QByteArray pagina(int(d.tamanoPagina), '\0');
            if (f->pMethods->xRead(f, pagina.data(), int(d.tamanoPagina), 0) == SQLITE_OK && pagina == d.pagina1) return {};
        }
        return QStringLiteral("guarda otro estado del fichero (de otra empresa, o de antes de poner en su lugar otra copia)");
    }
    // Without page 1 the transaction had not changed it: the page count it
    // holds is still the one the transaction began with.
    const std::uint32_t enCabecera = Leer32(c + 28);
    const sqlite3_int64 paginas = contador == valido && enCabecera > 0 ? sqlite3_int64(enCabecera) : tam / d.tamanoPagina;
    if (paginas == sqlite3_int64(d.paginasAntes)) return {};
    return QStringLiteral("guarda otro tamaño del fichero (de otra empresa, o de antes de poner en su lugar otra copia)");
}

// Sets aside, under a fresh name, a hot journal beside the file that is not
// its own; the engine then has nothing to roll into it. One another program
// is writing (it holds the reserved lock) is that program's own.
void JuzgarDiario(sqlite3* h, const QString& ruta) {
    const QString diario = ruta + QStringLiteral("-journal");
    const QByteArray d = QFile::encodeName(diario);
    struct stat st {};
    if (::lstat(d.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods) return;
    // The shared lock keeps any other program from rolling it back meanwhile.
    if (f->pMethods->xLock(f, SQLITE_LOCK_SHARED) != SQLITE_OK) return;
    struct Soltar {
        sqlite3_file* f;
        ~Soltar() { f->pMethods->xUnlock(f, SQLITE_LOCK_NONE); }
    } soltar{f};
    int reservado = 0;
    if (f->pMethods->xCheckReservedLock(f, &reservado) != SQLITE_OK || reservado) return;
    const QString motivo = MotivoAjeno(f, diario);
    if (motivo.isEmpty()) return;
    const QString nombre = QFileInfo(ruta).fileName();
    for (int n = 1;; ++n) {
        const QString apartado = diario + QStringLiteral(".apartado-%1").arg(n);
        // Never over another file: a name already taken is skipped.
        const int e = sistema::RenombrarSinReemplazar(diario, apartado);
        if (e == 0) {
            Apartados().push_back({nombre, QFileInfo(diario).fileName(), QFileInfo(apartado).fileName(), motivo});
            return;
        }
        if (e != EEXIST)
            throw ErrorSistema(error::NoSePuedeAbrir,
                               QStringLiteral("El fichero %1 tiene al lado el diario %2, que no es suyo: %3; no se ha podido apartar (%4) "
                                              "y no se abre, para no aplicarlo")
                                   .arg(nombre, QFileInfo(diario).fileName(), motivo, QString::fromLocal8Bit(std::strerror(e))));
    }
}

}  // namespace

// The engine's own count of its memory takes one lock, shared by every
// connection, at each allocation; nothing here reads it, and the reads made
// apart (the look-up's order, the opening's check) allocate while the window
// does. Set before any connection, as the engine asks.
[[maybe_unused]] const bool kSinCuentaDeMemoria = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

namespace espacio {

std::shared_ptr<Conexion> Conectar(const QString& ruta, bool soloLectura, bool crear) {
    EspacioPredeterminado& e = Espacio();
    if (auto existente = e.conexiones.value(ruta).lock()) return existente;

    auto c = std::make_shared<Conexion>();
    c->ruta = ruta;
    c->soloLectura = soloLectura;
    if (!soloLectura && !ExclusivoDeEsteProceso(ruta)) c->uso = Bloqueo::Uso(ruta);
    int flags = soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (crear) flags |= SQLITE_OPEN_CREATE;
    // Like the workspace itself, a connection is used by the thread that
    // opened it only: no lock around every call that reads a column.
    flags |= SQLITE_OPEN_NOMUTEX;
    QByteArray u = ruta.toUtf8();
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(u.constData(), &h, flags, CapaFicheros());
    if (rc != SQLITE_OK) {
        if (h) sqlite3_close(h);
        Lanzar(error::NoSePuedeAbrir, ruta);
    }
    c->db = h;
    c->identidad = IdentidadDe(ruta);
    sqlite3_extended_result_codes(h, 1);
    PonerDefensas(h);
    RegistrarTextoEspanol(h);
    JuzgarDiario(h, ruta);
    sqlite3_update_hook(h, &Gancho, c.get());
    sqlite3_commit_hook(h, &AlConfirmar, c.get());
    sqlite3_rollback_hook(h, &AlDeshacer, c.get());
    // A file that is not a database fails here; one that another program
    // holds locked is told at once rather than after every statement's wait.
    sqlite3_busy_timeout(h, kEsperaApertura);
    rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        QFileInfo fi(ruta);
        if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) Lanzar(error::FormatoNoReconocido, fi.fileName());
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) Lanzar(error::EnUso, fi.fileName());
        LanzarSqlite(h, rc, fi.fileName());
    }
    sqlite3_busy_timeout(h, kEsperaBloqueo);
    e.conexiones.insert(ruta, c);
    UnirATransaccion(c);
    return c;
}

}  // namespace espacio

std::vector<DiarioApartado> TomarDiariosApartados() {
    std::vector<DiarioApartado> r;
    r.swap(Apartados());
    return r;
}

void BeginTrans() {
    EspacioPredeterminado& e = Espacio();
    ++e.nivel;
    for (auto it = e.conexiones.begin(); it != e.conexiones.end(); ++it)
        if (auto c = it.value().lock()) UnirATransaccion(c);
}

void BeginTrans(BaseDatos& escribe) {
    const std::shared_ptr<Conexion> c = escribe.CP();
    // Inside an open level or savepoint the lock is whatever that one took.
    if (Espacio().nivel == 0 && sqlite3_get_autocommit(c->db)) {
        RechazarSiDanado(*c);
        c->Sql(QStringLiteral("BEGIN IMMEDIATE"));
        c->escrituraInmediata = true;
    }
    BeginTrans();
}

namespace {

void SalirDelNivel(Conexion& c, const QString& punto, bool exterior) {
    try {
        c.Sql(QStringLiteral("ROLLBACK TO ") + punto);
        c.Sql(QStringLiteral("RELEASE ") + punto);
    } catch (const ErrorSistema&) {
    }
    if (!exterior || c.nivelLocal > 0) return;
    // Tried twice: the first may only have cleared a statement still running.
    for (int intento = 0; intento < 2 && !sqlite3_get_autocommit(c.db); ++intento) {
        try {
            c.Sql(QStringLiteral("ROLLBACK"));
        } catch (const ErrorSistema&) {
        }
    }
}

void TerminarNivel(bool confirmar) {
    EspacioPredeterminado& e = Espacio();
    if (e.nivel == 0) Lanzar(error::TransaccionNoIniciada);
    const QString punto = NombrePunto("espacio", e.nivel);
    ErrorSistema* primerError = nullptr;
    std::unique_ptr<ErrorSistema> guardado;
    for (const auto& c : e.retenidas) {
        if (c->nivelEspacio < e.nivel || !c->db) continue;
        bool fallo = false;
        try {
            if (!confirmar) c->Sql(QStringLiteral("ROLLBACK TO ") + punto);
            c->Sql(QStringLiteral("RELEASE ") + punto);
            // Released inside the BEGIN that took the write lock, the first
            // level is not yet committed.
            if (e.nivel == 1 && c->escrituraInmediata) c->Sql(confirmar ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        } catch (const ErrorSistema& err) {
            if (!primerError) { guardado = std::make_unique<ErrorSistema>(err); primerError = guardado.get(); }
            fallo = true;
        }
        // A level left open on the connection would hold every later write
        // and lose it with itself: the failed level is undone, and the
        // outermost one leaves the connection out of any transaction.
        if (fallo) SalirDelNivel(*c, punto, e.nivel == 1);
        if (e.nivel == 1) c->escrituraInmediata = false;
        c->nivelEspacio = e.nivel - 1;
        if (!confirmar || fallo) c->CambioEsquema();
    }
    --e.nivel;
    if (e.nivel == 0) e.retenidas.clear();
    if (primerError) throw *primerError;
}

}  // namespace

void CommitTrans() { TerminarNivel(true); }
void Rollback() { TerminarNivel(false); }
int TransactionLevel() { return Espacio().nivel; }

bool HayTransaccionAbierta() {
    const EspacioPredeterminado& e = Espacio();
    if (e.nivel > 0) return true;
    for (auto it = e.conexiones.begin(); it != e.conexiones.end(); ++it)
        if (auto c = it.value().lock(); c && c->db && !sqlite3_get_autocommit(c->db)) return true;
    return false;
}

TransaccionLocal::TransaccionLocal(BaseDatos& bd) : con_(bd.CP()) {
    ++con_->nivelLocal;
    nombre_ = NombrePunto("local", con_->nivelLocal);
    con_->Sql(QStringLiteral("SAVEPOINT ") + nombre_);
}

TransaccionLocal::~TransaccionLocal() {
    if (hecha_ || !con_->db) return;
    --con_->nivelLocal;
    // As a workspace level: a savepoint that cannot be undone must not stay
    // open and swallow every later write.
    SalirDelNivel(*con_, nombre_, con_->nivelEspacio == 0);
    con_->CambioEsquema();
}

void TransaccionLocal::Confirmar() {
    con_->Sql(QStringLiteral("RELEASE ") + nombre_);
    --con_->nivelLocal;
    hecha_ = true;
}

EscrituraAtomica::EscrituraAtomica(Conexion& c) : c_(c) {
    propia_ = sqlite3_get_autocommit(c_.db) != 0;
    if (propia_) RechazarSiDanado(c_);
    c_.Sql(propia_ ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT escritura"));
}

EscrituraAtomica::~EscrituraAtomica() {
    if (hecha_ || !c_.db) return;
    try {
        if (propia_) {
            c_.Sql(QStringLiteral("ROLLBACK"));
        } else {
            c_.Sql(QStringLiteral("ROLLBACK TO escritura"));
            c_.Sql(QStringLiteral("RELEASE escritura"));
        }
    } catch (...) {
    }
}

void EscrituraAtomica::Confirmar() {
    c_.Sql(propia_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE escritura"));
    hecha_ = true;
}

// ---------------------------------------------------------------------------
// Connection and database object.

std::shared_ptr<Conexion::Preparada> Conexion::Preparar(const QString& sql) {
    auto it = preparadas.find(sql);
    if (it != preparadas.end() && !it.value()->enUso) {
        it.value()->sentencia->Reiniciar();
        return it.value();
    }
    auto p = std::make_shared<Preparada>();
    p->sentencia = std::make_shared<Sentencia>(db, sql);
    if (it == preparadas.end()) {
        if (preparadas.size() >= 128) preparadas.clear();
        preparadas.insert(sql, p);
    }
    return p;
}

void Conexion::LeerColumnas(Preparada& p) {
    if (p.conColumnas) return;
    sqlite3_stmt* st = p.sentencia->get();
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        DefinicionCampo campo;
        campo.nombre = QString::fromUtf8(sqlite3_column_name(st, i));
        campo.posicion = i;
        const char* declarado = sqlite3_column_decltype(st, i);
        const bool nuestro = declarado && TipoDesdeDeclarado(QString::fromUtf8(declarado), campo.tipo, campo.tamano);
        if (!nuestro) campo.tipo = TipoCampo::Memo;
        p.columnas.push_back(campo);
        p.tipado.push_back(nuestro);
    }
    p.conColumnas = true;
}

namespace {

// This program's share of each file attached to a connection, by the
// connection and the schema's lower-case name: a repair that wants a file
// alone must see it in use when it is read through another company's file.
std::map<std::pair<const Conexion*, QString>, Bloqueo>& Adjuntos() {
    static auto* m = new std::map<std::pair<const Conexion*, QString>, Bloqueo>;
    return *m;
}

}  // namespace

Conexion::~Conexion() {
    preparadas.clear();
    auto& adjuntos = Adjuntos();
    for (auto it = adjuntos.lower_bound({this, QString()}); it != adjuntos.end() && it->first.first == this;) it = adjuntos.erase(it);
    if (db) {
        Espacio().conexiones.remove(ruta);
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

void Conexion::Sql(const QString& sql) {
    QByteArray u = sql.toUtf8();
    char* msg = nullptr;
    int rc = sqlite3_exec(db, u.constData(), nullptr, nullptr, &msg);
    if (msg) sqlite3_free(msg);
    if (rc != SQLITE_OK) LanzarSqlite(db, rc, sql);
}

QString Conexion::NombreReal(const QString& tabla) const {
    Sentencia st(db, QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
    st.Vincular(1, Valor(tabla));
    if (!st.Paso()) return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
}

namespace {

Valor PredeterminadoDeTexto(const QString& t, TipoCampo tipo) {
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return Valor();
    if (t.startsWith(QLatin1Char('\''))) {
        QString s = t.mid(1, t.size() - 2);
        s.replace(QLatin1String("''"), QLatin1String("'"));
        return Valor(s);
    }
    bool ok = false;
    double x = t.toDouble(&ok);
    if (!ok) return Valor(t);
    switch (tipo) {
    case TipoCampo::SiNo: return Valor(x != 0);
    case TipoCampo::Single: return Valor(static_cast<float>(x));
    case TipoCampo::Doble: return Valor(x);
    case TipoCampo::Moneda: return Valor::Moneda(x);
    default: return Valor::Largo(static_cast<std::int64_t>(x));
    }
}

QString LiteralPredeterminado(const DefinicionCampo& c) {
    const Valor& v = c.predeterminado;
    if (v.EsNuloOVacio()) return QString();
    if (v.Tipo() == TipoValor::Texto) {
        QString s = v.TextoBruto();
        s.replace(QLatin1String("'"), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    if (v.Tipo() == TipoValor::Booleano) return v.Booleano() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.Tipo() == TipoValor::Fecha) return QLatin1Char('\'') + TextoFechaAlmacenada(v.RealBruto()) + QLatin1Char('\'');
    if (v.EsEnteroExacto()) return QString::number(v.EnteroBruto());
    return QString::number(v.Doble(), 'g', 17);
}

QString DefinicionColumna(const DefinicionCampo& c) {
    QString s = Q(c.nombre) + QLatin1Char(' ') + TipoDeclarado(c);
    const bool texto = c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Memo;
    if (texto) s += QStringLiteral(" COLLATE ") + QLatin1String(kColacion);
    if (c.requerido) s += QStringLiteral(" NOT NULL");
    QString pred = LiteralPredeterminado(c);
    if (!pred.isEmpty()) s += QStringLiteral(" DEFAULT ") + pred;
    if (c.tipo == TipoCampo::Texto)
        s += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                 .arg(Q(QStringLiteral("largo:") + c.nombre), Q(c.nombre))
                 .arg(c.tamano > 0 ? c.tamano : 50);
    if (texto && !c.permitirLongitudCero)
        s += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')").arg(Q(QStringLiteral("vacio:") + c.nombre), Q(c.nombre));
    return s;
}

QString SentenciaIndice(const QString& tabla, const DefinicionIndice& i) {
    QStringList cols;
    for (const CampoIndice& ci : i.campos) cols << Q(ci.nombre) + (ci.descendente ? QStringLiteral(" DESC") : QString());
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4%5)")
        .arg(i.unico || i.primario ? QStringLiteral("UNIQUE ") : QString(), Q(tabla + QLatin1Char(':') + i.nombre), Q(tabla),
             i.primario ? QStringLiteral("/*PRIMARY*/ ") : QString(), cols.join(QStringLiteral(", ")));
}

QString SentenciaTabla(const QString& nombre, const DefinicionTabla& def) {
    QStringList cols;
    for (const DefinicionCampo& c : def.campos) cols << DefinicionColumna(c);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Q(nombre), cols.join(QStringLiteral(", ")));
}

// One of the connection's prepared statements, taken for one run and reset
// and handed back after it: a statement run once per row of a long run, and
// the definitions the opening's check reads (some forty tables, each a
// statement and one more per index), are prepared once.
class PreparadaTomada {
public:
    PreparadaTomada(Conexion& c, const QString& sql) : p_(c.Preparar(sql)) { p_->enUso = true; }
    ~PreparadaTomada() {
        p_->sentencia->Reiniciar();
        p_->enUso = false;
    }
    PreparadaTomada(const PreparadaTomada&) = delete;
    PreparadaTomada& operator=(const PreparadaTomada&) = delete;
    Sentencia& operator*() const { return *p_->sentencia; }
    Sentencia* operator->() const { return p_->sentencia.get(); }

private:
    std::shared_ptr<Conexion::Preparada> p_;
};

// A name as NOCASE compares it: only ASCII letters fold.
QString MinusculasAscii(const QString& s) {
    QString r = s;
    for (QChar& ch : r)
        if (ch.unicode() >= 'A' && ch.unicode() <= 'Z') ch = QChar(ch.unicode() + ('a' - 'A'));
    return r;
}

QString TextoColumna(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

}  // namespace

const Conexion::Esquema& Conexion::EsquemaPrincipal() {
    qint64 version = 0;
    {
        // Another program's change of the structure changes it too.
        PreparadaTomada v(*this, QStringLiteral("PRAGMA main.schema_version"));
        if (v->Paso()) version = sqlite3_column_int64(v->get(), 0);
    }
    if (version == esquema.version) return esquema;
    Esquema e;
    {
        PreparadaTomada st(*this, QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master ORDER BY rowid"));
        while (st->Paso()) {
            const QString tipo = TextoColumna(st->get(), 0);
            const bool tabla = tipo == QLatin1String("table");
            if (!tabla && tipo != QLatin1String("index")) continue;
            FilaEsquema f{TextoColumna(st->get(), 1), TextoColumna(st->get(), 3), sqlite3_column_type(st->get(), 3) == SQLITE_NULL};
            const int i = static_cast<int>(e.filas.size());
            if (tabla) e.tablas.insert(MinusculasAscii(f.nombre), i);
            else e.indices[MinusculasAscii(TextoColumna(st->get(), 2))].push_back(i);
            e.filas.push_back(std::move(f));
        }
    }
    // Read after the version: a change in between is caught by the next look.
    e.version = version;
    esquema = std::move(e);
    return esquema;
}

namespace {

std::shared_ptr<DefinicionTabla> LeerDefinicion(Conexion& c, const QString& tabla, const QString& esquema) {
    const QString maestro = (esquema.isEmpty() ? QStringLiteral("main") : Q(esquema)) + QStringLiteral(".sqlite_master");
    const QString nombreEsquema = esquema.isEmpty() ? QStringLiteral("main") : esquema;
    auto def = std::make_shared<DefinicionTabla>();
    QString sqlTabla;
    // The file's own tables from its schema read once; an attached file's searched.
    std::vector<Conexion::FilaEsquema> indicesPropios;
    if (esquema.isEmpty()) {
        const Conexion::Esquema& e = c.EsquemaPrincipal();
        const auto t = e.tablas.constFind(MinusculasAscii(tabla));
        if (t == e.tablas.constEnd()) return nullptr;
        def->nombre = e.filas[static_cast<std::size_t>(*t)].nombre;
        sqlTabla = e.filas[static_cast<std::size_t>(*t)].sql;
        for (int i : e.indices.value(MinusculasAscii(def->nombre)))
            if (!e.filas[static_cast<std::size_t>(i)].sqlNulo) indicesPropios.push_back(e.filas[static_cast<std::size_t>(i)]);
    } else {
        PreparadaTomada tomada(c, QStringLiteral("SELECT name, sql FROM %1 WHERE type='table' AND name = ? COLLATE NOCASE").arg(maestro));
        Sentencia& st = *tomada;
        st.Vincular(1, Valor(tabla));
        if (!st.Paso()) return nullptr;
        def->nombre = TextoColumna(st.get(), 0);
        sqlTabla = TextoColumna(st.get(), 1);
    }

    PreparadaTomada tomadaInfo(c, QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value FROM pragma_table_info(?, ?) ORDER BY cid"));
    Sentencia& info = *tomadaInfo;
    info.Vincular(1, Valor(def->nombre));
    info.Vincular(2, Valor(nombreEsquema));
    while (info.Paso()) {
        DefinicionCampo c;
        c.posicion = sqlite3_column_int(info.get(), 0);
        c.nombre = TextoColumna(info.get(), 1);
        TipoDesdeDeclarado(TextoColumna(info.get(), 2), c.tipo, c.tamano);
        c.requerido = sqlite3_column_int(info.get(), 3) != 0;
        if (sqlite3_column_type(info.get(), 4) != SQLITE_NULL)
            c.predeterminado = PredeterminadoDeTexto(TextoColumna(info.get(), 4), c.tipo);
        c.permitirLongitudCero = !sqlTabla.contains(Q(QStringLiteral("vacio:") + c.nombre));
        def->campos.push_back(c);
    }

    if (!esquema.isEmpty()) {
        PreparadaTomada tomadaIndices(c, QStringLiteral("SELECT name, sql FROM %1 WHERE type='index' AND tbl_name = ? COLLATE NOCASE "
                                                       "AND sql IS NOT NULL ORDER BY rowid")
                                            .arg(maestro));
        Sentencia& ind = *tomadaIndices;
        ind.Vincular(1, Valor(def->nombre));
        while (ind.Paso()) indicesPropios.push_back({TextoColumna(ind.get(), 0), TextoColumna(ind.get(), 1)});
    }
    for (const Conexion::FilaEsquema& indice : indicesPropios) {
        DefinicionIndice i;
        const QString& nombreSql = indice.nombre;
        const QString& sql = indice.sql;
        const int dos = nombreSql.lastIndexOf(QLatin1Char(':'));
        i.nombre = dos < 0 ? nombreSql : nombreSql.mid(dos + 1);
        i.unico = sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
        i.primario = sql.contains(QLatin1String("/*PRIMARY*/"));
        PreparadaTomada tomadaClaves(c, QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?, ?) WHERE key = 1 ORDER BY seqno"));
        Sentencia& xi = *tomadaClaves;
        xi.Vincular(1, Valor(nombreSql));
        xi.Vincular(2, Valor(nombreEsquema));
        while (xi.Paso())
            i.campos.push_back({TextoColumna(xi.get(), 0), sqlite3_column_int(xi.get(), 1) != 0});
        def->indices.push_back(i);
    }
    def->columnasSql = ColumnasSql(def->campos);
    return def;
}

}  // namespace

std::shared_ptr<const DefinicionTabla> Conexion::Definicion(const QString& tabla, const QString& esquema) {
    const QString clave = esquema.toLower() + QLatin1Char('.') + tabla.toLower();
    auto it = definiciones.constFind(clave);
    if (it != definiciones.constEnd()) return it.value();
    std::shared_ptr<const DefinicionTabla> def = LeerDefinicion(*this, tabla, esquema);
    if (def) definiciones.insert(clave, def);
    return def;
}

Manejador::~Manejador() { Cerrar(); }

void Manejador::Cerrar() {
    auto copia = recordsets;
    for (RecordsetImpl* r : copia) r->Liberar();
    recordsets.clear();
    con.reset();
}

// ---------------------------------------------------------------------------

BaseDatos BaseDatos::Abrir(const QString& ruta, bool soloLectura) {
    QFileInfo fi(ruta);
    if (ruta.isEmpty() || !fi.exists() || !fi.isFile()) Lanzar(error::FicheroNoEncontrado, ruta);
    auto m = std::make_shared<Manejador>();
    m->con = espacio::Conectar(fi.absoluteFilePath(), soloLectura, false);
    return BaseDatos(m);
}

BaseDatos BaseDatos::Crear(const QString& ruta) {
    QFileInfo fi(ruta);
    if (fi.exists()) Lanzar(error::BaseDatosYaExiste, ruta);
    auto m = std::make_shared<Manejador>();
    m->con = espacio::Conectar(fi.absoluteFilePath(), false, true);
    return BaseDatos(m);
}

bool BaseDatos::IsOpen() const { return m_ && m_->con; }

IdentidadFichero BaseDatos::Identidad() const { return C().identidad; }

LargoFichero BaseDatos::Largo(const std::function<void()>& entreLecturas) {
    Conexion& c = C();
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(c.db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        Lanzar(error::NoSePuedeAbrir, QFileInfo(c.ruta).fileName());
    // One read transaction: while it holds the file's shared lock no other
    // program's commit can grow or shrink the file (inside a transaction
    // already open, this program's own lock does the same).
    const bool propia = sqlite3_get_autocommit(c.db) != 0;
    if (propia) c.Sql(QStringLiteral("BEGIN"));
    const auto terminar = qScopeGuard([&] {
        if (!propia) return;
        try {
            c.Sql(QStringLiteral("COMMIT"));
        } catch (const ErrorSistema&) {
        }
    });
    LargoFichero l;
    l.esBaseDatos = true;
    for (auto [pragma, destino] : {std::pair{"PRAGMA page_count", &l.paginas}, std::pair{"PRAGMA page_size", &l.tamanoPagina}}) {
        Sentencia st(c.db, QString::fromLatin1(pragma));
        if (st.Paso()) *destino = sqlite3_column_int64(st.get(), 0);
    }
    {
        // With a write-ahead log the newest pages may be in the log, not yet in the file.
        Sentencia st(c.db, QStringLiteral("PRAGMA main.journal_mode"));
        if (st.Paso() && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))) == QLatin1String("wal"))
            l.paginas = 0;
    }
    if (entreLecturas) entreLecturas();
    sqlite3_int64 bytes = 0;
    if (f->pMethods->xFileSize(f, &bytes) != SQLITE_OK) Lanzar(error::ErrorDisco);
    l.bytes = bytes;
    return l;
}

LargoFichero BaseDatos::LargoSinAbrir(const QString& ruta) {
    LargoFichero l;
    sqlite3* h = nullptr;
    const int abierta = sqlite3_open_v2(QFileInfo(ruta).absoluteFilePath().toUtf8().constData(), &h,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> cerrar(h, &sqlite3_close);
    sqlite3_file* f = nullptr;
    if (abierta != SQLITE_OK || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return l;
    // The engine's own shared lock on the file, waited for as a statement
    // waits: no commit of another program falls between its header and its length.
    int rc = SQLITE_BUSY;
    for (int espera = 0; (rc = f->pMethods->xLock(f, SQLITE_LOCK_SHARED)) == SQLITE_BUSY && espera < kEsperaApertura; espera += 10)
        sqlite3_sleep(10);
    if (rc != SQLITE_OK) return l;
    const auto soltar = qScopeGuard([f] { f->pMethods->xUnlock(f, SQLITE_LOCK_NONE); });
    sqlite3_int64 bytes = 0;
    char cabecera[100];
    if (f->pMethods->xFileSize(f, &bytes) != SQLITE_OK) return l;
    l.bytes = bytes;
    if (bytes < qint64(sizeof cabecera) || f->pMethods->xRead(f, cabecera, sizeof cabecera, 0) != SQLITE_OK) return l;
    static const char kMagia[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    if (std::memcmp(cabecera, kMagia, sizeof kMagia) != 0) return l;
    l.esBaseDatos = true;
    const std::uint32_t tamano = (std::uint32_t(static_cast<unsigned char>(cabecera[16])) << 8) | static_cast<unsigned char>(cabecera[17]);
    l.tamanoPagina = tamano == 1 ? 65536 : tamano;
    // The header's count holds only where its writer kept it (its change
    // counter matches), and without a write-ahead log (its versions 2).
    if (Leer32(cabecera + 24) == Leer32(cabecera + 92) && cabecera[18] != 2) l.paginas = Leer32(cabecera + 28);
    return l;
}

void BaseDatos::OlvidarDefiniciones() { C().CambioEsquema(); }

void BaseDatos::Close() {
    if (m_) m_->Cerrar();
}

int BaseDatos::RecordsetsAbiertos() const { return m_ ? static_cast<int>(m_->recordsets.size()) : 0; }

QString BaseDatos::Name() const { return IsOpen() ? m_->con->ruta : QString(); }

Conexion& BaseDatos::C() const {
    if (!IsOpen()) Lanzar(error::ObjetoNoValido);
    return *m_->con;
}

std::shared_ptr<Conexion> BaseDatos::CP() const {
    C();
    return m_->con;
}

Recordset BaseDatos::Registrar(std::unique_ptr<RecordsetImpl> impl) {
    impl->man = m_.get();
    m_->recordsets.insert(impl.get());
    return Recordset(std::move(impl));
}

Recordset BaseDatos::OpenTable(const QString& tabla) {
    Conexion& c = C();
    auto def = c.Definicion(tabla);
    if (!def) Lanzar(error::TablaNoEncontrada, tabla);
    auto impl = std::make_unique<RecordsetImpl>(m_->con, TipoRecordset::Tabla);
    impl->PrepararTabla(def);
    impl->orden = {{-1, false}};
    impl->pendientePrimero = true;
    impl->bof = impl->eof = false;
    return Registrar(std::move(impl));
}

Recordset BaseDatos::OpenDynaset(const QString& tabla, const Condicion& condicion, const SentenciaSql& orden) {
    Conexion& c = C();
    auto def = c.Definicion(tabla);
    if (!def) Lanzar(error::TablaNoEncontrada, tabla);
    auto impl = std::make_unique<RecordsetImpl>(m_->con, TipoRecordset::Dynaset);
    impl->PrepararTabla(def);
    const SentenciaSql sql = SentenciaSql("SELECT rowid FROM %1%2 ORDER BY %3",
                                          {Identificador::De(def->nombre), SentenciaSql::Donde(condicion),
                                           SentenciaSql::Unir({orden, "rowid"}, ", ")});
    Sentencia st(c.db, sql.Texto());
    st.VincularTodos(sql.Valores());
    while (st.Paso()) impl->claves.push_back(sqlite3_column_int64(st.get(), 0));
    if (impl->claves.empty()) {
        impl->bof = impl->eof = true;
    } else {
        impl->bof = impl->eof = false;
        impl->DynasetPosicionar(0);
    }
    return Registrar(std::move(impl));
}

Recordset BaseDatos::OpenSnapshot(const SentenciaSql& sql, const Parametros& parametros) {
    Conexion& c = C();
    auto impl = std::make_unique<RecordsetImpl>(m_->con, TipoRecordset::Instantanea);
    impl->filas.swap(c.filasLibres);
    auto p = c.Preparar(sql.Texto());
    Sentencia& st = *p->sentencia;
    st.VincularTodos(sql.Valores(), parametros);
    p->enUso = true;
    try {
        const CerrojoConexion cerrojo(c.db);
        bool hay = st.Paso();
        Conexion::LeerColumnas(*p);
        const int n = static_cast<int>(p->columnas.size());
        impl->n = n;
        impl->campos = p->columnas;
        impl->tipado = p->tipado;
        for (; hay; hay = st.Paso()) {
            for (int i = 0; i < n; ++i)
                impl->filas.push_back(p->tipado[static_cast<std::size_t>(i)]
                                          ? LeerColumna(st.get(), i, p->columnas[static_cast<std::size_t>(i)].tipo)
                                          : LeerColumnaLibre(st.get(), i));
            ++impl->numFilas;
        }
    } catch (...) {
        p->enUso = false;
        throw;
    }
    st.Reiniciar();
    p->enUso = false;
    if (impl->numFilas == 0) {
        impl->bof = impl->eof = true;
    } else {
        impl->bof = impl->eof = false;
        impl->pos = 0;
        impl->hayActual = true;
    }
    return Registrar(std::move(impl));
}

namespace {

bool EsDefinicion(const QString& sql) {
    // Read in place: a long run executes one statement per row.
    const QStringView t = QStringView(sql).trimmed();
    const qsizetype espacio = t.indexOf(QLatin1Char(' '));
    const QStringView p = espacio < 0 ? t : t.first(espacio);
    for (const char* palabra : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH"})
        if (p.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

long long BaseDatos::Execute(const SentenciaSql& sentencia, const Parametros& parametros) {
    Conexion& c = C();
    const QString sql = sentencia.Texto();
    if (EsDefinicion(sql)) {
        Sentencia st(c.db, sql);
        st.VincularTodos(sentencia.Valores(), parametros);
        while (st.Paso()) {
        }
        c.CambioEsquema();
        return sqlite3_changes64(c.db);
    }
    // A statement run once per row of a long run is prepared once.
    const PreparadaTomada p(c, sql);
    p->VincularTodos(sentencia.Valores(), parametros);
    while (p->Paso()) {
    }
    const long long cambios = sqlite3_changes64(c.db);
    c.Cambio();
    return cambios;
}

Valor BaseDatos::Scalar(const SentenciaSql& sql, const Parametros& parametros) {
    Consulta q(*this, sql, parametros);
    return q.Paso() ? q.Columna(0) : Valor::Nulo();
}

QStringList BaseDatos::TableNames() const {
    Conexion& c = C();
    Sentencia st(c.db, QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
    QStringList r;
    while (st.Paso()) r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    return r;
}

bool BaseDatos::TableExists(const QString& tabla) const { return C().Definicion(tabla) != nullptr; }

DefinicionTabla BaseDatos::TableDef(const QString& tabla, const QString& esquema) const {
    auto def = C().Definicion(tabla, esquema);
    if (!def) Lanzar(error::TablaNoEncontrada, tabla);
    return *def;
}

std::shared_ptr<const DefinicionTabla> BaseDatos::TableDefPtr(const QString& tabla, const QString& esquema) const {
    auto def = C().Definicion(tabla, esquema);
    if (!def) Lanzar(error::TablaNoEncontrada, tabla);
    return def;
}

QString BaseDatos::FirstIndex(const QString& tabla) const {
    auto def = C().Definicion(tabla);
    if (!def) Lanzar(error::TablaNoEncontrada, tabla);
    return def->indices.empty() ? QString() : def->indices.front().nombre;
}

QStringList BaseDatos::SentenciasCreacion(const DefinicionTabla& def) {
    QStringList r{SentenciaTabla(def.nombre, def)};
    for (const DefinicionIndice& i : def.indices) r << SentenciaIndice(def.nombre, i);
    return r;
}

namespace {

void ComprobarCamposUnicos(const DefinicionTabla& def) {
    for (std::size_t i = 0; i < def.campos.size(); ++i)
        for (std::size_t j = i + 1; j < def.campos.size(); ++j)
            if (def.campos[i].nombre.compare(def.campos[j].nombre, Qt::CaseInsensitive) == 0)
                Lanzar(error::CampoDuplicado, def.campos[j].nombre);
}

}  // namespace

void BaseDatos::CreateTable(const DefinicionTabla& def) {
    Conexion& c = C();
    if (c.Definicion(def.nombre)) Lanzar(error::TablaYaExiste, def.nombre);
    ComprobarCamposUnicos(def);
    TransaccionLocal t(*this);
    for (const QString& s : SentenciasCreacion(def)) c.Sql(s);
    t.Confirmar();
    c.CambioEsquema();
}

void BaseDatos::DropTable(const QString& tabla) {
    Conexion& c = C();
    QString real = c.NombreReal(tabla);
    if (real.isEmpty()) Lanzar(error::TablaNoEncontrada, tabla);
    c.Sql(QStringLiteral("DROP TABLE ") + Q(real));
    c.CambioEsquema();
}

namespace {

// Replaces a table's structure: field k of the new structure takes the rows of
// the old field origenes[k] (empty: none, the field stays Null in them).
void Reconstruir(BaseDatos& bd, Conexion& c, const DefinicionTabla& vieja, const DefinicionTabla& nueva,
                 const QStringList& origenes) {
    const QString temporal = QStringLiteral("~reconstruir~") + vieja.nombre;
    QStringList columnasDestino{QStringLiteral("rowid")}, columnasOrigen{QStringLiteral("rowid")};
    for (std::size_t k = 0; k < nueva.campos.size(); ++k) {
        const DefinicionCampo& campo = nueva.campos[k];
        const QString& origen = origenes[static_cast<int>(k)];
        if (origen.isEmpty() && campo.requerido) continue;  // takes its default
        columnasDestino << Q(campo.nombre);
        columnasOrigen << (origen.isEmpty() ? QStringLiteral("NULL") : Q(origen));
    }
    TransaccionLocal t(bd);
    c.Sql(SentenciaTabla(temporal, nueva));
    c.Sql(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
              .arg(Q(temporal), columnasDestino.join(QStringLiteral(", ")), columnasOrigen.join(QStringLiteral(", ")),
                   Q(vieja.nombre)));
    c.Sql(QStringLiteral("DROP TABLE ") + Q(vieja.nombre));
    c.Sql(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Q(temporal), Q(vieja.nombre)));
    for (const DefinicionIndice& i : nueva.indices) c.Sql(SentenciaIndice(vieja.nombre, i));
    t.Confirmar();
    c.CambioEsquema();
}

}  // namespace

void BaseDatos::RebuildTable(const QString& tabla, const DefinicionTabla& nueva) {
    // Each field of the new structure takes the rows of the old field of the same name.
    Conexion& c = C();
    const DefinicionTabla vieja = TableDef(tabla);
    DefinicionTabla destino = nueva;
    destino.nombre = vieja.nombre;
    ComprobarCamposUnicos(destino);
    QStringList origenes;
    for (const DefinicionCampo& campo : destino.campos) {
        const DefinicionCampo* origen = vieja.Campo(campo.nombre);
        origenes << (origen ? origen->nombre : QString());
    }
    Reconstruir(*this, c, vieja, destino, origenes);
}

void BaseDatos::AppendField(const QString& tabla, const DefinicionCampo& campo, int posicion) {
    Conexion& c = C();
    DefinicionTabla def = TableDef(tabla);
    if (def.Campo(campo.nombre)) Lanzar(error::CampoDuplicado, campo.nombre);
    const int cuantos = static_cast<int>(def.campos.size());
    if (posicion < 0 || posicion >= cuantos) {
        TransaccionLocal t(*this);
        c.Sql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Q(def.nombre), DefinicionColumna(campo)));
        // The default serves rows written later; the rows already there stay Null.
        if (!campo.predeterminado.EsNuloOVacio() && !campo.requerido)
            c.Sql(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(Q(def.nombre), Q(campo.nombre)));
        t.Confirmar();
        c.CambioEsquema();
        return;
    }
    def.campos.insert(def.campos.begin() + posicion, campo);
    RebuildTable(def.nombre, def);
}

void BaseDatos::DeleteField(const QString& tabla, const QString& campo) {
    DefinicionTabla def = TableDef(tabla);
    int p = def.PosicionCampo(campo);
    if (p < 0) Lanzar(error::ElementoNoEncontrado, campo);
    for (const DefinicionIndice& i : def.indices)
        for (const CampoIndice& ci : i.campos)
            if (ci.nombre.compare(campo, Qt::CaseInsensitive) == 0) Lanzar(error::CampoEnIndice, campo);
    def.campos.erase(def.campos.begin() + p);
    RebuildTable(def.nombre, def);
}

void BaseDatos::RenameField(const QString& tabla, const QString& campo, const QString& nuevoNombre) {
    DefinicionTabla def = TableDef(tabla);
    int p = def.PosicionCampo(campo);
    if (p < 0) Lanzar(error::ElementoNoEncontrado, campo);
    int otro = def.PosicionCampo(nuevoNombre);
    if (otro >= 0 && otro != p) Lanzar(error::CampoDuplicado, nuevoNombre);
    const QString viejo = def.campos[static_cast<std::size_t>(p)].nombre;
    DefinicionTabla nueva = def;
    nueva.campos[static_cast<std::size_t>(p)].nombre = nuevoNombre;
    for (DefinicionIndice& i : nueva.indices)
        for (CampoIndice& ci : i.campos)
            if (ci.nombre.compare(viejo, Qt::CaseInsensitive) == 0) ci.nombre = nuevoNombre;
    QStringList origenes;
    for (const DefinicionCampo& campo : def.campos) origenes << campo.nombre;
    Reconstruir(*this, C(), def, nueva, origenes);
}

void BaseDatos::SetFieldPosition(const QString& tabla, const QString& campo, int posicion) {
    DefinicionTabla def = TableDef(tabla);
    int p = def.PosicionCampo(campo);
    if (p < 0) Lanzar(error::ElementoNoEncontrado, campo);
    DefinicionCampo c = def.campos[static_cast<std::size_t>(p)];
    def.campos.erase(def.campos.begin() + p);
    const int destino = std::clamp(posicion, 0, static_cast<int>(def.campos.size()));
    def.campos.insert(def.campos.begin() + destino, c);
    RebuildTable(def.nombre, def);
}

void BaseDatos::WidenTextField(const QString& tabla, const QString& campo, int tamano) {
    DefinicionTabla def = TableDef(tabla);
    int p = def.PosicionCampo(campo);
    if (p < 0) Lanzar(error::ElementoNoEncontrado, campo);
    def.campos[static_cast<std::size_t>(p)].tipo = TipoCampo::Texto;
    def.campos[static_cast<std::size_t>(p)].tamano = tamano;
    RebuildTable(def.nombre, def);
}

void BaseDatos::CreateIndex(const QString& tabla, const DefinicionIndice& indice) {
    Conexion& c = C();
    DefinicionTabla def = TableDef(tabla);
    if (def.Indice(indice.nombre)) Lanzar(error::IndiceYaExiste, indice.nombre);
    for (const CampoIndice& ci : indice.campos)
        if (!def.Campo(ci.nombre)) Lanzar(error::ElementoNoEncontrado, ci.nombre);
    c.Sql(SentenciaIndice(def.nombre, indice));
    c.CambioEsquema();
}

void BaseDatos::CompactDatabase(const QString& origen, const QString& destino) {
    // An empty plain file is one its caller made new for the copy.
    struct stat hecho {};
    if (::lstat(QFile::encodeName(destino).constData(), &hecho) == 0 && !(S_ISREG(hecho.st_mode) && hecho.st_size == 0))
        Lanzar(error::BaseDatosYaExiste, destino);
    BaseDatos bd = Abrir(origen);
    Sentencia st(bd.C().db, QStringLiteral("VACUUM INTO ?"));
    st.Vincular(1, Valor(QFileInfo(destino).absoluteFilePath()));
    while (st.Paso()) {
    }
}

bool BaseDatos::CopiaCoherente(const QString& origen, const QString& destino, const std::function<bool()>& entrePartes) {
    const QByteArray ruta = QFile::encodeName(destino);
    // A fixed name: made new here, never through a link, its rights set on
    // what was made.
    const int fd = sistema::AbrirFicheroNuevo(destino);
    if (fd < 0) Lanzar(errno == EEXIST ? error::BaseDatosYaExiste : error::NoSePuedeAbrir, destino);
    bool hecha = false;
    const auto borrar = qScopeGuard([&] {
        if (!hecha) sistema::QuitarFicheroAbierto(destino, fd);
        ::close(fd);
    });

    BaseDatos bd = Abrir(origen, true);
    sqlite3* h = nullptr;
    const int abierta = sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> copia(h, &sqlite3_close);
    if (abierta != SQLITE_OK) Lanzar(error::NoSePuedeAbrir, destino);
    // A copy that fails is thrown away whole: nothing to roll back or sync.
    sqlite3_exec(h, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3* fuente = bd.C().db;
    const auto enUso = [&](int rc) {
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) Lanzar(error::EnUso, QFileInfo(origen).fileName());
    };
    // One read transaction of the source from the first page to the last,
    // whatever the number of parts: no commit of another program falls in
    // between (the backup goes on in the transaction it finds open). The
    // connection may be this program's shared one: a transaction already
    // open there is read in and left to its owner.
    const bool propia = sqlite3_get_autocommit(fuente) != 0;
    if (propia) bd.C().Sql(QStringLiteral("BEGIN"));
    const auto terminar = qScopeGuard([&] {
        if (!propia) return;
        try {
            bd.C().Sql(QStringLiteral("COMMIT"));
        } catch (const ErrorSistema&) {
        }
    });
    if (const int rc = sqlite3_exec(fuente, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        enUso(rc);
        LanzarSqlite(fuente, rc, QFileInfo(origen).fileName());
    }
    sqlite3_backup* b = sqlite3_backup_init(h, "main", fuente, "main");
    if (!b) LanzarSqlite(h, sqlite3_errcode(h), QFileInfo(destino).fileName());
    // Without a caller between parts, every page in one step.
    const int paginas = entrePartes ? kPaginasPorParteCopia : -1;
    int rc = SQLITE_OK;
    bool seguir = true;
    while ((rc = sqlite3_backup_step(b, paginas)) == SQLITE_OK && (seguir = entrePartes())) {
    }
    const int fin = sqlite3_backup_finish(b);
    if (!seguir) return false;
    if (rc == SQLITE_DONE) rc = fin;
    enUso(rc);
    if (rc != SQLITE_OK) LanzarSqlite(h, rc, QFileInfo(destino).fileName());
    hecha = true;
    return true;
}

void BaseDatos::Attach(const QString& ruta, const QString& alias) {
    Conexion& c = C();
    if (!QFileInfo(ruta).isFile()) Lanzar(error::FicheroNoEncontrado, ruta);
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    // Shared as an open of the file itself would be (3045 while a repair has it).
    Bloqueo uso;
    if (!c.soloLectura && !ExclusivoDeEsteProceso(absoluta)) uso = Bloqueo::Uso(absoluta);
    Sentencia st(c.db, QStringLiteral("ATTACH DATABASE ? AS ") + Q(alias));
    st.Vincular(1, Valor(absoluta));
    while (st.Paso()) {
    }
    Adjuntos()[{&c, alias.toLower()}] = std::move(uso);
    c.CambioEsquema();
}

void BaseDatos::Detach(const QString& alias) {
    Conexion& c = C();
    c.Sql(QStringLiteral("DETACH DATABASE ") + Q(alias));
    Adjuntos().erase({&c, alias.toLower()});
    c.CambioEsquema();
}

namespace {

void LlamarFuncion(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* llamada = static_cast<std::function<void()>*>(sqlite3_user_data(ctx));
    try {
        (*llamada)();
        sqlite3_result_int(ctx, 1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "error", -1);
    }
}

void BorrarFuncion(void* p) { delete static_cast<std::function<void()>*>(p); }

void LlamarFuncionTexto(sqlite3_context* ctx, int n, sqlite3_value** argv) {
    auto* texto = static_cast<BaseDatos::FuncionTexto*>(sqlite3_user_data(ctx));
    try {
        std::vector<Valor> valores;
        valores.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = argv[i];
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: valores.push_back(Valor::Largo(sqlite3_value_int64(v))); break;
            case SQLITE_FLOAT: valores.emplace_back(sqlite3_value_double(v)); break;
            case SQLITE_NULL: valores.push_back(Valor::Nulo()); break;
            default:
                valores.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                                       sqlite3_value_bytes(v)));
            }
        }
        const QByteArray r = (*texto)(valores).toUtf8();
        sqlite3_result_text(ctx, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "error", -1);
    }
}

void BorrarFuncionTexto(void* p) { delete static_cast<BaseDatos::FuncionTexto*>(p); }

}  // namespace

void BaseDatos::CrearFuncion(const QString& nombre, std::function<void()> llamada) {
    Conexion& c = C();
    const QByteArray n = nombre.toUtf8();
    auto* guardada = new std::function<void()>(std::move(llamada));
    // The destructor runs on failure too, so the copy is never leaked.
    const int rc = sqlite3_create_function_v2(c.db, n.constData(), 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, guardada, &LlamarFuncion,
                                              nullptr, nullptr, &BorrarFuncion);
    if (rc != SQLITE_OK) LanzarSqlite(c.db, rc, nombre);
}

void PonerDefensas(sqlite3* h) {
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

void CrearFuncionTextoEn(sqlite3* h, const QString& nombre, int argumentos, FuncionTextoSql texto) {
    const QByteArray n = nombre.toUtf8();
    auto* guardada = new BaseDatos::FuncionTexto(std::move(texto));
    // SQLite refuses to redefine a function only while statements run, and
    // then the function is there already; the copy is freed on failure too.
    const int rc = sqlite3_create_function_v2(h, n.constData(), argumentos,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, guardada,
                                              &LlamarFuncionTexto, nullptr, nullptr, &BorrarFuncionTexto);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) LanzarSqlite(h, rc, nombre);
}

void BaseDatos::CrearFuncionTexto(const QString& nombre, int argumentos, FuncionTexto texto) {
    CrearFuncionTextoEn(C().db, nombre, argumentos, std::move(texto));
}

void BaseDatos::QuitarFuncion(const QString& nombre) {
    Conexion& c = C();
    const QByteArray n = nombre.toUtf8();
    const int rc = sqlite3_create_function_v2(c.db, n.constData(), 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) LanzarSqlite(c.db, rc, nombre);
}

namespace {

int Vencido(void* p) {
    const auto* c = static_cast<const Conexion*>(p);
    return c->limiteMs > 0 && QDeadlineTimer::current().deadline() >= c->limiteMs ? 1 : 0;
}

}  // namespace

void BaseDatos::LimitarTiempo(int ms) {
    Conexion& c = C();
    c.limiteMs = QDeadlineTimer::current().deadline() + ms;
    // Asked every few thousand steps of the engine, a cost too small to see.
    sqlite3_progress_handler(c.db, 4000, &Vencido, &c);
}

void BaseDatos::QuitarLimiteTiempo() {
    Conexion& c = C();
    c.limiteMs = 0;
    sqlite3_progress_handler(c.db, 0, nullptr, nullptr);
}

bool BaseDatos::EsTabla(const QString& nombre) {
    return Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                  {Valor(nombre)})
               .Entero() > 0;
}

namespace {
int AvisarSentencia(unsigned tipo, void* contexto, void* p, void*) {
    auto* c = static_cast<Conexion*>(contexto);
    if (tipo != SQLITE_TRACE_STMT || !c->observador) return 0;
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p))) c->observador(QString::fromUtf8(sql));
    return 0;
}
}  // namespace

void BaseDatos::ObservarSentencias(std::function<void(const QString&)> observador) {
    Conexion& c = C();
    c.observador = std::move(observador);
    if (c.observador) sqlite3_trace_v2(c.db, SQLITE_TRACE_STMT, &AvisarSentencia, &c);
    else sqlite3_trace_v2(c.db, 0, nullptr, nullptr);
}

QStringList BaseDatos::PlanConsulta(const SentenciaSql& sentencia) const {
    Conexion& c = C();
    const QString sql = sentencia.Texto();
    const QByteArray texto = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(c.db, texto.constData(), static_cast<int>(texto.size()), &st, nullptr);
    if (rc != SQLITE_OK) LanzarSqlite(c.db, rc, sql);
    QStringList pasos;
    // Values left unbound are Null: the plan does not depend on them.
    while (sqlite3_step(st) == SQLITE_ROW)
        pasos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return pasos;
}

// ---------------------------------------------------------------------------

Consulta::Consulta(BaseDatos& bd, const SentenciaSql& sql, const Parametros& parametros) : con_(bd.CP()) {
    p_ = con_->Preparar(sql.Texto());
    p_->sentencia->VincularTodos(sql.Valores(), parametros);
    p_->enUso = true;
}

Consulta::~Consulta() {
    if (p_) {
        sqlite3_reset(p_->sentencia->get());
        p_->enUso = false;
    }
}

bool Consulta::Paso() {
    const bool hay = p_->sentencia->Paso();
    if (hay && !p_->conColumnas) Conexion::LeerColumnas(*p_);
    return hay;
}

int Consulta::Columnas() const { return sqlite3_column_count(p_->sentencia->get()); }

Valor Consulta::Columna(int i) const {
    if (p_->conColumnas && i < static_cast<int>(p_->tipado.size()) && p_->tipado[static_cast<std::size_t>(i)])
        return LeerColumna(p_->sentencia->get(), i, p_->columnas[static_cast<std::size_t>(i)].tipo);
    return LeerColumnaLibre(p_->sentencia->get(), i);
}

bool Consulta::EsNulo(int i) const { return sqlite3_column_type(p_->sentencia->get(), i) == SQLITE_NULL; }
double Consulta::Doble(int i) const { return sqlite3_column_double(p_->sentencia->get(), i); }
std::int64_t Consulta::Entero(int i) const { return sqlite3_column_int64(p_->sentencia->get(), i); }
QString Consulta::Texto(int i) const {
    sqlite3_stmt* st = p_->sentencia->get();
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, i)) : QString();
}

}  // namespace db
