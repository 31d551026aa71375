/*
 * Runs long reads on a read-only SQLite connection of their own, with a stop flag that the engine
 * polls through a progress handler. TrabajoAparte builds such a connection inside its thread and
 * publishes a pointer to it under a mutex, so that its destructor can stop the read. A failure is
 * kept there and thrown again by Comprobar on the caller's thread.
 */
#include "platform/db/LecturaAparte.h"

#include "platform/db/Sentencia.h"
#include "platform/db/TextoEspanol.h"

#include <sqlite3.h>

namespace db {

namespace {
// As long as a statement of the shared connection waits for another program's lock.
constexpr int kEsperaBloqueo = 3000;
// Virtual machine steps between two looks at the stop.
constexpr int kPasosEntreMiradas = 1000;
}  // namespace

LecturaAparte::LecturaAparte(const QString& ruta) {
    const QByteArray u = ruta.toUtf8();
    const int rc = sqlite3_open_v2(u.constData(), &h_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when the open fails, and the destructor does not run
        // for a constructor that throws, so it is closed here.
        if (h_) sqlite3_close(h_);
        h_ = nullptr;
        Lanzar(error::NoSePuedeAbrir, ruta);
    }
    identidad_ = IdentidadDe(ruta);
    sqlite3_extended_result_codes(h_, 1);
    PonerDefensas(h_);
    RegistrarTextoEspanol(h_);
    sqlite3_busy_timeout(h_, kEsperaBloqueo);
    sqlite3_progress_handler(h_, kPasosEntreMiradas, &LecturaAparte::Progreso, this);
}

LecturaAparte::~LecturaAparte() {
    if (h_) sqlite3_close_v2(h_);
}

// A nonzero result makes the engine abandon the running statement with SQLITE_INTERRUPT.
int LecturaAparte::Progreso(void* yo) { return static_cast<LecturaAparte*>(yo)->parar_ ? 1 : 0; }

void LecturaAparte::CrearFuncionTexto(const QString& nombre, int argumentos, BaseDatos::FuncionTexto texto) {
    CrearFuncionTextoEn(h_, nombre, argumentos, std::move(texto));
}

std::vector<std::int64_t> LecturaAparte::Enteros(const SentenciaSql& sql, const Parametros& parametros) {
    // A short statement may end before the progress handler is first called, so a stop already
    // asked for is honoured here.
    if (parar_) LanzarSqlite(h_, SQLITE_INTERRUPT, sql.Texto());
    Sentencia s(h_, sql.Texto());
    s.VincularTodos(sql.Valores(), parametros);
    std::vector<std::int64_t> r;
    while (s.Paso()) r.push_back(sqlite3_column_int64(s.get(), 0));
    return r;
}

QStringList LecturaAparte::Textos(const SentenciaSql& sql) {
    if (parar_) LanzarSqlite(h_, SQLITE_INTERRUPT, sql.Texto());
    Sentencia s(h_, sql.Texto());
    s.VincularTodos(sql.Valores());
    QStringList r;
    while (s.Paso()) r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    return r;
}

void LecturaAparte::Filas(const SentenciaSql& sql, const Parametros& parametros, const std::function<void(const FilaAparte&)>& cada) {
    if (parar_) LanzarSqlite(h_, SQLITE_INTERRUPT, sql.Texto());
    Sentencia s(h_, sql.Texto());
    s.VincularTodos(sql.Valores(), parametros);
    // One view serves all rows: cada must copy what it needs, as the next step changes what it
    // reads.
    const FilaAparte fila(s.get());
    while (s.Paso()) cada(fila);
}

bool FilaAparte::EsNulo(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
double FilaAparte::Doble(int i) const { return sqlite3_column_double(st_, i); }
std::int64_t FilaAparte::Entero(int i) const { return sqlite3_column_int64(st_, i); }
QString FilaAparte::Texto(int i) const {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    // The length is asked after the text, since sqlite3_column_text may convert the value and
    // change its size.
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, i)) : QString();
}

TrabajoAparte::TrabajoAparte(const QString& ruta, std::function<void(LecturaAparte&)> leer, std::function<void()> avisar) {
    hilo_ = std::thread([this, ruta, leer = std::move(leer), avisar = std::move(avisar)] {
        std::exception_ptr fallo;
        try {
            LecturaAparte lectura(ruta);
            {
                const std::lock_guard<std::mutex> l(m_);
                lectura_ = &lectura;
                // The destructor may have asked for the stop before there was a pointer to call.
                if (parar_) lectura.Parar();
            }
            try {
                leer(lectura);
            } catch (...) {
                fallo = std::current_exception();
            }
            const std::lock_guard<std::mutex> l(m_);
            // Cleared under the lock before lectura is destroyed, also when leer threw, so the
            // destructor cannot reach a dead object.
            lectura_ = nullptr;
        } catch (...) {
            fallo = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> l(m_);
            fallo_ = fallo;
        }
        // Called after fallo_ is stored and with the mutex free, so avisar may lead straight to
        // Comprobar. It must not throw, as nothing on this thread would catch it.
        if (!parar_ && avisar) avisar();
    });
}

TrabajoAparte::~TrabajoAparte() {
    {
        const std::lock_guard<std::mutex> l(m_);
        parar_ = true;
        if (lectura_) lectura_->Parar();
    }
    // Joined with the mutex released, because the thread needs it to finish.
    if (hilo_.joinable()) hilo_.join();
}

void TrabajoAparte::Comprobar() const {
    const std::lock_guard<std::mutex> l(m_);
    if (fallo_) std::rethrow_exception(fallo_);
}

}  // namespace db
