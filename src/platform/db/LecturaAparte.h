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
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One row of a read apart, read as db::Consulta reads its own.
class FilaAparte {
public:
    explicit FilaAparte(sqlite3_stmt* st) : st_(st) {}
    bool EsNulo(int i) const;
    double Doble(int i) const;  // Null reads as 0
    std::int64_t Entero(int i) const;
    QString Texto(int i) const;

private:
    sqlite3_stmt* st_;
};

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
    // Every row of the statement handed to cada in turn, the same way.
    void Filas(const SentenciaSql& sql, const Parametros& parametros, const std::function<void(const FilaAparte&)>& cada);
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

// A read on a thread of its own through a LecturaAparte of its own, while the
// window's thread goes on: leer runs there, then avisar (on that thread)
// unless the work was dropped.
class TrabajoAparte {
public:
    TrabajoAparte(const QString& ruta, std::function<void(LecturaAparte&)> leer, std::function<void()> avisar);
    // Drops the work: the read stops at its next step and its thread ends.
    ~TrabajoAparte();
    TrabajoAparte(const TrabajoAparte&) = delete;
    TrabajoAparte& operator=(const TrabajoAparte&) = delete;
    // Once told: the read's error thrown, if it failed.
    void Comprobar() const;

private:
    mutable std::mutex m_;
    LecturaAparte* lectura_ = nullptr;
    std::atomic<bool> parar_{false};
    std::exception_ptr fallo_;
    std::thread hilo_;
};

}  // namespace db
