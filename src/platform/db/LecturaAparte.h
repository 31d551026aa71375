#pragma once
// A read-only connection of its own to a database file, for a long read that
// runs on another thread while the window's thread goes on with the shared
// connection: the text comparison and LIKE registered as on every connection,
// functions of its own, and a stop that any thread may ask for.

#include "platform/db/BaseDatos.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <vector>

struct sqlite3;

namespace db {

class LecturaAparte {
public:
    // 3051 when the file cannot be opened for reading.
    explicit LecturaAparte(const QString& ruta);
    ~LecturaAparte();
    LecturaAparte(const LecturaAparte&) = delete;
    LecturaAparte& operator=(const LecturaAparte&) = delete;

    void CrearFuncionTexto(const QString& nombre, int argumentos, BaseDatos::FuncionTexto texto);
    // The first column of every row as a whole number. Throws the engine's
    // error when the statement fails or was stopped.
    std::vector<std::int64_t> Enteros(const SentenciaSql& sql, const Parametros& parametros = {});
    // The first column of every row as text, the same way.
    QStringList Textos(const SentenciaSql& sql);
    // From any thread: the read running (or the next one) stops at its next step.
    void Parar() { parar_ = true; }
    bool Parada() const { return parar_; }
    // The file it opened (its device and inode).
    const IdentidadFichero& Identidad() const { return identidad_; }

private:
    friend class ComprobacionPorPartes;
    static int Progreso(void* yo);
    sqlite3* h_ = nullptr;
    std::atomic<bool> parar_{false};
    IdentidadFichero identidad_;
};

}  // namespace db
