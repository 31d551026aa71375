#pragma once
// Another program's connection to a company file, through the bare engine
// with the program's text comparison: what a second copy of the program would
// change under this one.

#include "platform/db/TextoEspanol.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>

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
    int Sql(const QString& sql) { return Sql(sql.toUtf8().constData()); }

private:
    sqlite3* h_ = nullptr;
};

}  // namespace pruebas
