#include "core/modTrabajosPendientes.h"

#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <filesystem>

namespace {

const QString kTabla = QStringLiteral("\"Trabajos Pendientes\"");
const QString kEscribiendo = QStringLiteral("Escribiendo");
const QString kDebido = QStringLiteral("Debido");

std::function<void(const QString&)>& Gancho() {
    static std::function<void(const QString&)> g;
    return g;
}

QString Sufijo() {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s = QStringLiteral(".");
    for (int i = 0; i < 8; ++i) s += QLatin1Char(letras[QRandomGenerator::global()->bounded(36)]);
    return s;
}

QString Ficheros(const QStringList& temporales, const QStringList& destinos) {
    QJsonArray a;
    for (qsizetype i = 0; i < temporales.size(); ++i)
        a.append(QJsonObject{{QStringLiteral("temporal"), temporales[i]}, {QStringLiteral("destino"), destinos[i]}});
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

void LeerFicheros(const QString& texto, QStringList& temporales, QStringList& destinos) {
    for (const QJsonValue v : QJsonDocument::fromJson(texto.toUtf8()).array()) {
        temporales << v.toObject().value(QStringLiteral("temporal")).toString();
        destinos << v.toObject().value(QStringLiteral("destino")).toString();
    }
}

// Each temporary file still there takes its destination's place (a rename
// replaces the older file in one step); one already moved is skipped.
void Colocar(const QStringList& temporales, const QStringList& destinos) {
    for (qsizetype i = 0; i < temporales.size(); ++i) {
        if (temporales[i].isEmpty() || !QFileInfo::exists(temporales[i])) continue;
        std::error_code ec;
        std::filesystem::rename(temporales[i].toStdString(), destinos[i].toStdString(), ec);
        if (ec)
            throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("No se puede poner el fichero %1 en su sitio: %2")
                                                            .arg(destinos[i], QString::fromLocal8Bit(ec.message())));
        PuntoDeControl(QStringLiteral("colocado"));
    }
}

void Quitar(const QStringList& temporales) {
    for (const QString& t : temporales)
        if (!t.isEmpty()) QFile::remove(t);
}

bool HayTabla(db::BaseDatos& bd) {
    return bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Trabajos Pendientes'"))
               .Entero() > 0;
}

}  // namespace

void PuntoDeControl(const QString& paso) {
    if (Gancho()) Gancho()(paso);
}

void FijarPuntosDeControl(std::function<void(const QString&)> gancho) { Gancho() = std::move(gancho); }

TrabajoFicheros::TrabajoFicheros(db::BaseDatos& bd, const QString& trabajo, const QStringList& destinos)
    : bd_(bd), destinos_(destinos) {
    for (const QString& d : destinos_) temporales_ << d + Sufijo();
    db::TransaccionLocal t(bd_);
    bd_.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Id\" INTEGER PRIMARY KEY, \"Trabajo\" TEXT, "
                               "\"Estado\" TEXT, \"Ficheros\" TEXT)")
                    .arg(kTabla));
    bd_.Execute(QStringLiteral("INSERT INTO %1 (\"Trabajo\", \"Estado\", \"Ficheros\") VALUES (?, ?, ?)").arg(kTabla),
                {db::Valor(trabajo), db::Valor(kEscribiendo), db::Valor(Ficheros(temporales_, destinos_))});
    id_ = bd_.Scalar(QStringLiteral("SELECT last_insert_rowid()")).Entero();
    t.Confirmar();
    PuntoDeControl(QStringLiteral("anotado"));
}

TrabajoFicheros::~TrabajoFicheros() {
    if (completado_) return;
    try {
        // A due work is the next opening's to finish; any other leaves nothing.
        if (bd_.Scalar(QStringLiteral("SELECT \"Estado\" FROM %1 WHERE \"Id\" = ?").arg(kTabla), {db::Valor(static_cast<int>(id_))}).Texto() == kDebido)
            return;
        Quitar(temporales_);
        bd_.Execute(QStringLiteral("DELETE FROM %1 WHERE \"Id\" = ?").arg(kTabla), {db::Valor(static_cast<int>(id_))});
    } catch (...) {
        // The file cannot be read now: the next opening clears what is left.
        Quitar(temporales_);
    }
}

void TrabajoFicheros::Debido() {
    PuntoDeControl(QStringLiteral("escrito"));
    bd_.Execute(QStringLiteral("UPDATE %1 SET \"Estado\" = ? WHERE \"Id\" = ?").arg(kTabla), {db::Valor(kDebido), db::Valor(static_cast<int>(id_))});
}

void TrabajoFicheros::Completar() {
    PuntoDeControl(QStringLiteral("confirmado"));
    Colocar(temporales_, destinos_);
    completado_ = true;
    try {
        bd_.Execute(QStringLiteral("DELETE FROM %1 WHERE \"Id\" = ?").arg(kTabla), {db::Valor(static_cast<int>(id_))});
    } catch (...) {
        // Every file is in place: a record left behind names only files
        // already moved, and the next opening clears it.
    }
    PuntoDeControl(QStringLiteral("terminado"));
}

int CompletarTrabajosPendientes(db::BaseDatos& bd) {
    if (!HayTabla(bd)) return 0;
    struct Trabajo {
        std::int64_t id;
        bool debido;
        QStringList temporales, destinos;
    };
    std::vector<Trabajo> trabajos;
    {
        db::Consulta q(bd, QStringLiteral("SELECT \"Id\", \"Estado\", \"Ficheros\" FROM %1 ORDER BY \"Id\"").arg(kTabla));
        while (q.Paso()) {
            Trabajo t{q.Entero(0), q.Texto(1) == kDebido, {}, {}};
            LeerFicheros(q.Texto(2), t.temporales, t.destinos);
            trabajos.push_back(std::move(t));
        }
    }
    for (const Trabajo& t : trabajos) {
        if (t.debido) Colocar(t.temporales, t.destinos);
        else Quitar(t.temporales);
        bd.Execute(QStringLiteral("DELETE FROM %1 WHERE \"Id\" = ?").arg(kTabla), {db::Valor(static_cast<int>(t.id))});
    }
    return static_cast<int>(trabajos.size());
}
