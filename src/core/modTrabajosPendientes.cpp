#include "core/modTrabajosPendientes.h"

#include "core/Opciones.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Consulta.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"
#include "platform/system/FicheroNormal.h"
#include "platform/system/FicherosCompartidos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kEscribiendo = QStringLiteral("Escribiendo");
const QString kDebido = QStringLiteral("Debido");

QString Sufijo() {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s = QStringLiteral(".");
    for (int i = 0; i < 8; ++i) s += QLatin1Char(letras[QRandomGenerator::global()->bounded(36)]);
    return s;
}

QString Absoluta(const QString& ruta) { return QFileInfo(ruta).absoluteFilePath(); }

// Which file stands at a path: "" when none; any rewrite or replacement of it
// gives another text.
QString Identidad(const QString& ruta) {
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0) return QString();
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec);
}

struct Fichero {
    QString temporal, destino;
    QString antes;          // the destination when the work started
    bool conAntes = false;  // not kept by works recorded before it was
};

QString TextoFicheros(const QStringList& temporales, const QStringList& destinos) {
    QJsonArray a;
    for (qsizetype i = 0; i < temporales.size(); ++i)
        a.append(QJsonObject{{QStringLiteral("temporal"), temporales[i]},
                             {QStringLiteral("destino"), destinos[i]},
                             {QStringLiteral("antes"), Identidad(destinos[i])}});
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

std::vector<Fichero> LeerFicheros(const QString& texto) {
    std::vector<Fichero> r;
    for (const QJsonValue v : QJsonDocument::fromJson(texto.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        r.push_back({o.value(QStringLiteral("temporal")).toString(), o.value(QStringLiteral("destino")).toString(),
                     o.value(QStringLiteral("antes")).toString(), o.contains(QStringLiteral("antes"))});
    }
    return r;
}

// The files this user's works left where they work, each pair of a
// temporary and its destination as this program named them, kept in the
// user's settings from before any record names them until the work is
// finished or undone. A row is anyone's who can write the company file: only
// a pair recorded here is ever moved or removed.
const QString kClaveFicheros = QStringLiteral("FicherosTrabajos");
constexpr int kParesRecordados = 64;

QString Par(const QString& temporal, const QString& destino) {
    return QDir::cleanPath(Absoluta(temporal)) + QLatin1Char('\t') + QDir::cleanPath(Absoluta(destino));
}

QStringList FicherosRecordados() { return LeerOpcion(kClaveFicheros).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

void GuardarRecordados(const QStringList& pares) {
    const QString texto = pares.join(QLatin1Char('\n'));
    if (texto != LeerOpcion(kClaveFicheros)) GuardarOpcion(kClaveFicheros, texto);
}

// The newest first; the oldest forgotten beyond the bound (a work left so
// long ago is set aside and named, never acted on).
void RecordarFicheros(const QStringList& temporales, const QStringList& destinos) {
    QStringList nuevos;
    for (qsizetype i = 0; i < temporales.size(); ++i) nuevos << Par(temporales[i], destinos[i]);
    QStringList todos = nuevos + FicherosRecordados();
    todos.removeDuplicates();
    GuardarRecordados(todos.mid(0, std::max<qsizetype>(kParesRecordados, nuevos.size())));
    // Whole folders were once kept in their place: no longer a reason to touch anything.
    if (!LeerOpcion(QStringLiteral("CarpetasTrabajos")).isEmpty()) BorrarOpcion(QStringLiteral("CarpetasTrabajos"));
}

void OlvidarFicheros(const QStringList& temporales, const QStringList& destinos) {
    QStringList todos = FicherosRecordados();
    for (qsizetype i = 0; i < temporales.size(); ++i) todos.removeAll(Par(temporales[i], destinos[i]));
    GuardarRecordados(todos);
}

void OlvidarFicheros(const std::vector<Fichero>& ficheros) {
    QStringList temporales, destinos;
    for (const Fichero& f : ficheros) {
        temporales << f.temporal;
        destinos << f.destino;
    }
    OlvidarFicheros(temporales, destinos);
}

// Why a work's file is none this user's works left where they work, and
// must be left alone: empty when it may be placed or removed. Only a pair
// this user's works recorded, the copy of the destination's own shape beside
// it, a plain file of this user, is moved or removed, and never onto a link.
QString Ajeno(const Fichero& f, const QStringList& recordados) {
    if (f.temporal.isEmpty()) return QString();
    struct stat st {};
    // Where nothing stands, nothing is moved or removed.
    if (::lstat(QFile::encodeName(f.temporal).constData(), &st) != 0) return QString();
    const QStringList partes = QDir::fromNativeSeparators(f.destino).split(QLatin1Char('/'));
    if (partes.contains(QStringLiteral(".")) || partes.contains(QStringLiteral("..")) || !recordados.contains(Par(f.temporal, f.destino)))
        return QStringLiteral("el fichero %1 no es la copia de %2 que haya dejado ningún trabajo de este usuario").arg(f.temporal, f.destino);
    static const QRegularExpression sufijo(QStringLiteral("^\\.[a-z0-9]{8}$"));
    if (!f.temporal.startsWith(f.destino) || !sufijo.match(f.temporal.mid(f.destino.size())).hasMatch())
        return QStringLiteral("el fichero %1 no tiene el nombre de una copia temporal de %2").arg(f.temporal, f.destino);
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return QStringLiteral("el fichero %1 no es un fichero corriente").arg(f.temporal);
    if (st.st_uid != ::geteuid()) return QStringLiteral("el fichero %1 es de otro usuario").arg(f.temporal);
    struct stat sd {};
    if (::lstat(QFile::encodeName(f.destino).constData(), &sd) == 0 && S_ISLNK(sd.st_mode))
        return QStringLiteral("el fichero %1 es un enlace a otro sitio").arg(f.destino);
    return QString();
}

QString TextoAjeno(const QString& trabajo, const QStringList& causas) {
    return QStringLiteral("El trabajo interrumpido «%1» no se ha terminado ni deshecho: %2.\nNo se ha movido ni borrado ningún fichero "
                          "suyo; el trabajo se deja como está")
        .arg(trabajo, causas.join(QStringLiteral("; ")));
}

QString NoSePuedeColocar(const QString& destino, const QString& causa) {
    return QStringLiteral("No se puede poner el fichero %1 en su sitio: %2").arg(destino, causa);
}

// Each temporary file still there takes its destination's place (a rename
// replaces the older file in one step). One that is gone was moved already,
// unless its folder cannot be reached (a removed disk): the file is then
// still to be placed. A work of a program that is gone never replaces a file
// that changed after the work started. Returns what could not be placed.
QStringList Colocar(const std::vector<Fichero>& ficheros, bool deOtroPrograma) {
    QStringList fallos;
    for (const Fichero& f : ficheros) {
        if (f.temporal.isEmpty()) continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(f.temporal).constData(), &st) != 0) {
            const QString carpeta = QFileInfo(f.temporal).absolutePath();
            if (!QFileInfo(carpeta).isDir())
                fallos << NoSePuedeColocar(f.destino, QStringLiteral("no se encuentra la carpeta %1").arg(carpeta));
            continue;
        }
        // A rename never replaces a folder: the opening says what to do, or
        // every later one would fail the same without a way on.
        if (deOtroPrograma && QFileInfo(f.destino).isDir()) {
            fallos << QStringLiteral("No se puede poner el fichero %1 en su sitio: hay una carpeta con ese nombre. Quite de ahí "
                                     "esa carpeta o cámbiele el nombre; mientras, el fichero se conserva como %2")
                          .arg(f.destino, f.temporal);
            continue;
        }
        // (Where nothing stands any more, nothing is replaced.)
        if (deOtroPrograma && f.conAntes && QFileInfo::exists(f.destino) && Identidad(f.destino) != f.antes) {
            fallos << QStringLiteral("No se pone el fichero %1 en su sitio: ha cambiado después de empezar el trabajo "
                                     "interrumpido, cuyo fichero se conserva como %2")
                          .arg(f.destino, f.temporal);
            continue;
        }
        // Only the file this work wrote, and never onto a link.
        if (const int e = sistema::ColocarFicheroPropio(f.temporal, f.destino); e != 0) {
            fallos << NoSePuedeColocar(f.destino, e == EPERM   ? QStringLiteral("el fichero %1 no es un fichero corriente de este usuario").arg(f.temporal)
                                                  : e == ELOOP ? QStringLiteral("el fichero %1 es un enlace a otro sitio").arg(f.destino)
                                                               : CausaSistema(e));
            continue;
        }
        PuntoDeControl(QStringLiteral("colocado"));
    }
    return fallos;
}

// Only a plain file of this user under the temporary's name, through its folder.
void Quitar(const std::vector<Fichero>& ficheros) {
    for (const Fichero& f : ficheros)
        if (!f.temporal.isEmpty()) sistema::BorrarFicheroPropio(f.temporal);
}

void Quitar(const QStringList& temporales) {
    for (const QString& t : temporales)
        if (!t.isEmpty()) sistema::BorrarFicheroPropio(t);
}

bool HayTabla(db::BaseDatos& bd) {
    return bd.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Trabajos Pendientes'").Entero() > 0;
}

struct Registro {
    std::int64_t id = 0;
    QString trabajo;
    std::vector<Fichero> ficheros;
};

std::vector<Registro> LeerRegistros(db::BaseDatos& bd) {
    std::vector<Registro> r;
    db::Consulta q(bd, "SELECT \"Id\", \"Trabajo\", \"Ficheros\" FROM \"Trabajos Pendientes\" ORDER BY \"Id\"");
    while (q.Paso()) r.push_back({q.Entero(0), q.Texto(1), LeerFicheros(q.Texto(2))});
    return r;
}

enum class Asiento {
    Colocado,   // due: every file is in place now
    Deshecho,   // not due: its temporaries removed
    Ninguno,    // settled by another program meanwhile
    Pendiente,  // due, and a file could not be placed
    Ajeno,      // it names a file this program did not leave there: left as it is
    Vivo        // its program still runs (or that cannot be told)
};

// A work whose program is gone is finished when it was due, or undone, under
// its lock, so that no other program settles it at the same time; one whose
// program lives is left alone, without waiting on the file.
Asiento Asentar(db::BaseDatos& bd, std::int64_t id, const QStringList& recordados, QStringList& fallos) {
    const db::Bloqueo solo = db::Bloqueo::TrabajoAbandonado(bd.Name(), id);
    if (!solo.Tomado()) return Asiento::Vivo;
    db::TransaccionLocal t(bd);
    // Read again under the lock: another opening may have settled it meanwhile.
    bool debido = false;
    std::vector<Fichero> ficheros;
    {
        db::Consulta q(bd, "SELECT \"Estado\", \"Ficheros\" FROM \"Trabajos Pendientes\" WHERE \"Id\" = ?", {db::Valor::Largo(id)});
        if (!q.Paso()) return Asiento::Ninguno;
        debido = q.Texto(0) == kDebido;
        ficheros = LeerFicheros(q.Texto(1));
    }
    for (const Fichero& f : ficheros)
        if (const QString causa = Ajeno(f, recordados); !causa.isEmpty()) fallos << causa;
    if (!fallos.isEmpty()) return Asiento::Ajeno;
    if (debido) {
        fallos = Colocar(ficheros, true);
        if (!fallos.isEmpty()) return Asiento::Pendiente;
    } else {
        Quitar(ficheros);
    }
    bd.Execute("DELETE FROM \"Trabajos Pendientes\" WHERE \"Id\" = ?", {db::Valor::Largo(id)});
    t.Confirmar();
    OlvidarFicheros(ficheros);
    return debido ? Asiento::Colocado : Asiento::Deshecho;
}

}  // namespace

TrabajoFicheros::TrabajoFicheros(db::BaseDatos& bd, const QString& trabajo, const QStringList& destinos,
                                 const std::function<void(std::int64_t)>& tomar)
    : bd_(bd), trabajo_(trabajo), destinos_(destinos) {
    for (const QString& d : destinos_) temporales_ << d + Sufijo();
    QStringList propios;
    for (const QString& d : destinos_) propios << Absoluta(d);
    // Before any record names them: an opening after a stop finds them again.
    RecordarFicheros(temporales_, destinos_);
    // A work refused leaves none of its files recorded.
    auto olvidar = qScopeGuard([this] { OlvidarFicheros(temporales_, destinos_); });
    const QStringList recordados = FicherosRecordados();
    // One write transaction from the look at the earlier works to the record
    // of this one: two programs starting at once see each other.
    db::TransaccionLocal t(bd_);
    bd_.Execute(
        "CREATE TABLE IF NOT EXISTS \"Trabajos Pendientes\" (\"Id\" INTEGER PRIMARY KEY, \"Trabajo\" TEXT, "
        "\"Estado\" TEXT, \"Ficheros\" TEXT)");
    // What settles earlier works stays settled, even when this one is refused.
    std::optional<ErrorSistema> rechazo;
    for (const Registro& r : LeerRegistros(bd_)) {
        QStringList comunes;
        for (const Fichero& f : r.ficheros)
            if (propios.contains(Absoluta(f.destino))) comunes << f.destino;
        const QString comun = comunes.join(QStringLiteral(", "));
        const bool uno = comunes.size() == 1;
        if (r.trabajo != trabajo && comunes.isEmpty()) continue;
        QStringList fallos;
        switch (Asentar(bd_, r.id, recordados, fallos)) {
        case Asiento::Deshecho:
        case Asiento::Ninguno: break;
        case Asiento::Colocado:
            // Its user was never told; this work would replace them unseen.
            if (!comun.isEmpty() && !rechazo)
                rechazo.emplace(errores::FicheroYaExiste,
                                (uno ? QStringLiteral("Se ha terminado ahora «%1», que había quedado interrumpido, y su fichero ya "
                                                      "está en su sitio: %2. Utilícelo antes de repetir el proceso, que lo reemplazaría")
                                     : QStringLiteral("Se ha terminado ahora «%1», que había quedado interrumpido, y sus ficheros ya "
                                                      "están en su sitio: %2. Utilícelos antes de repetir el proceso, que los reemplazaría"))
                                    .arg(r.trabajo, comun));
            break;
        case Asiento::Vivo:
            // Two works on one file: the second would put its copy over the first's.
            if (!comun.isEmpty() && !rechazo)
                rechazo.emplace(db::error::EnUso, QStringLiteral("Otro programa está haciendo ahora «%1» con %2 %3. "
                                                                 "Espere a que termine y repita el proceso")
                                                      .arg(r.trabajo, uno ? QStringLiteral("el fichero") : QStringLiteral("los ficheros"), comun));
            break;
        case Asiento::Pendiente:
            if (!rechazo)
                rechazo.emplace(errores::AccesoDenegado,
                                QStringLiteral("Antes hay que terminar «%1», que quedó interrumpido y no se ha podido terminar:\n%2")
                                    .arg(r.trabajo, fallos.join(QLatin1Char('\n'))));
            break;
        case Asiento::Ajeno:
            if (!rechazo) rechazo.emplace(errores::AccesoDenegado, TextoAjeno(r.trabajo, fallos));
            break;
        }
    }
    if (rechazo) {
        t.Confirmar();
        throw *rechazo;
    }
    ficheros_ = TextoFicheros(temporales_, destinos_);
    bd_.Execute("INSERT INTO \"Trabajos Pendientes\" (\"Trabajo\", \"Estado\", \"Ficheros\") VALUES (?, ?, ?)",
                {db::Valor(trabajo), db::Valor(kEscribiendo), db::Valor(ficheros_)});
    id_ = bd_.Scalar("SELECT last_insert_rowid()").Entero();
    // Held before the record can be seen: no opening takes this work for one whose program is gone.
    bloqueo_ = std::make_unique<db::Bloqueo>(db::Bloqueo::Trabajo(bd_.Name(), id_));
    if (tomar) tomar(id_);
    t.Confirmar();
    olvidar.dismiss();
    PuntoDeControl(QStringLiteral("anotado"));
}

TrabajoFicheros::~TrabajoFicheros() {
    if (completado_) return;
    try {
        // A due work is the next opening's to finish; any other leaves nothing.
        const db::Valor estado = bd_.Scalar("SELECT \"Estado\" FROM \"Trabajos Pendientes\" WHERE \"Id\" = ? AND \"Ficheros\" = ?",
                                            {db::Valor::Largo(id_), db::Valor(ficheros_)});
        if (estado.Texto() == kDebido) return;
        Quitar(temporales_);
        bd_.Execute("DELETE FROM \"Trabajos Pendientes\" WHERE \"Id\" = ? AND \"Ficheros\" = ?",
                    {db::Valor::Largo(id_), db::Valor(ficheros_)});
        OlvidarFicheros(temporales_, destinos_);
    } catch (...) {
        // The file cannot be read now: the next opening clears what is left.
        Quitar(temporales_);
    }
}

void TrabajoFicheros::Debido() {
    PuntoDeControl(QStringLiteral("escrito"));
    for (const QString& t : temporales_) {
        if (!QFileInfo::exists(t) && !QFileInfo(t).isSymLink())
            throw ErrorSistema(errores::FicheroNoEncontrado,
                               QStringLiteral("Ha desaparecido el fichero %1 que se estaba escribiendo: lo ha borrado otro programa. "
                                              "No se ha marcado nada; repita el proceso")
                                   .arg(t));
        // Another user may have put something of his at the name: it is never placed.
        if (!sistema::EsFicheroPropio(t))
            throw ErrorSistema(errores::AccesoDenegado,
                               QStringLiteral("Otro usuario ha puesto otra cosa en lugar del fichero %1 que se estaba escribiendo. "
                                              "No se ha marcado nada ni se ha puesto nada en su sitio; repita el proceso")
                                   .arg(t));
    }
    const long long n =
        bd_.Execute("UPDATE \"Trabajos Pendientes\" SET \"Estado\" = ? WHERE \"Id\" = ? AND \"Estado\" = ? AND \"Ficheros\" = ?",
                    {db::Valor(kDebido), db::Valor::Largo(id_), db::Valor(kEscribiendo), db::Valor(ficheros_)});
    if (n != 1)
        throw ErrorSistema(db::error::RegistroEliminado,
                           QStringLiteral("Otro programa ha anulado «%1» mientras se hacía. No se ha marcado nada; repita el proceso")
                               .arg(trabajo_));
}

void TrabajoFicheros::Completar() {
    PuntoDeControl(QStringLiteral("confirmado"));
    std::vector<Fichero> ficheros;
    for (qsizetype i = 0; i < temporales_.size(); ++i) ficheros.push_back({temporales_[i], destinos_[i], QString(), false});
    const QStringList fallos = Colocar(ficheros, false);
    if (!fallos.isEmpty()) throw ErrorSistema(errores::AccesoDenegado, fallos.join(QLatin1Char('\n')));
    completado_ = true;
    OlvidarFicheros(temporales_, destinos_);
    try {
        bd_.Execute("DELETE FROM \"Trabajos Pendientes\" WHERE \"Id\" = ?", {db::Valor::Largo(id_)});
    } catch (...) {
        // Every file is in place: a record left behind names only files
        // already moved, and the next opening clears it.
    }
    PuntoDeControl(QStringLiteral("terminado"));
}

QStringList CompletarTrabajosPendientes(db::BaseDatos& bd) {
    QStringList avisos;
    if (!HayTabla(bd)) return avisos;
    const QStringList recordados = FicherosRecordados();
    for (const Registro& r : LeerRegistros(bd)) {
        QStringList fallos;
        switch (Asentar(bd, r.id, recordados, fallos)) {
        case Asiento::Pendiente:
            avisos << QStringLiteral("%1\nEl trabajo «%2» queda pendiente: se terminará la próxima vez que se abra la empresa")
                          .arg(fallos.join(QLatin1Char('\n')), r.trabajo);
            break;
        case Asiento::Ajeno: avisos << TextoAjeno(r.trabajo, fallos); break;
        default: break;
        }
    }
    return avisos;
}
