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

int LecturaAparte::Progreso(void* yo) { return static_cast<LecturaAparte*>(yo)->parar_ ? 1 : 0; }

void LecturaAparte::CrearFuncionTexto(const QString& nombre, int argumentos, BaseDatos::FuncionTexto texto) {
    CrearFuncionTextoEn(h_, nombre, argumentos, std::move(texto));
}

std::vector<std::int64_t> LecturaAparte::Enteros(const SentenciaSql& sql, const Parametros& parametros) {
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

}  // namespace db
