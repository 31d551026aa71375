#pragma once
// Another program's connection to a company file, through the bare engine
// with the program's text comparison: what a second copy of the program would
// change under this one, or the write lock it would hold for a moment.

#include "platform/db/TextoEspanol.h"

#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace pruebas {

class OtroPrograma {
public:
    explicit OtroPrograma(const QString& ruta) {
        sqlite3_open_v2(QFile::encodeName(ruta).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h_, 2000);
        // Every copy of the program compares text the same way (the indexes need it).
        db::RegistrarTextoEspanol(h_);
    }
    ~OtroPrograma() { sqlite3_close(h_); }
    OtroPrograma(const OtroPrograma&) = delete;
    OtroPrograma& operator=(const OtroPrograma&) = delete;
    int Sql(const char* sql) { return sqlite3_exec(h_, sql, nullptr, nullptr, nullptr); }
    // How long its statements wait for another program's lock (0: not at all).
    void Esperar(int ms) { sqlite3_busy_timeout(h_, ms); }
    int Sql(const QString& sql) { return Sql(sql.toUtf8().constData()); }

private:
    sqlite3* h_ = nullptr;
};

// Another program in the middle of a save: it holds the file's write lock
// from its making until Soltar() or, at the latest, 'ms' milliseconds after
// it took it, then commits. It runs on a thread of its own, so this program
// can wait for the lock meanwhile.
class EscrituraDeOtro {
public:
    EscrituraDeOtro(const QString& ruta, int ms) {
        hilo_ = std::thread([this, ruta, ms] {
            OtroPrograma otro(ruta);
            std::unique_lock<std::mutex> l(m_);
            tomada_ = otro.Sql("BEGIN IMMEDIATE") == SQLITE_OK;
            listo_ = true;
            cv_.notify_all();
            cv_.wait_for(l, std::chrono::milliseconds(ms), [this] { return soltar_; });
            if (tomada_) otro.Sql("COMMIT");
        });
        std::unique_lock<std::mutex> l(m_);
        cv_.wait_for(l, std::chrono::seconds(5), [this] { return listo_; });
    }
    ~EscrituraDeOtro() {
        Soltar();
        hilo_.join();
    }
    EscrituraDeOtro(const EscrituraDeOtro&) = delete;
    EscrituraDeOtro& operator=(const EscrituraDeOtro&) = delete;
    bool Tomada() {
        std::lock_guard<std::mutex> l(m_);
        return tomada_;
    }
    void Soltar() {
        std::lock_guard<std::mutex> l(m_);
        soltar_ = true;
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool listo_ = false, tomada_ = false, soltar_ = false;
    std::thread hilo_;
};

}  // namespace pruebas
