/*
 * Turns failures of the database layer and of SQLite into ErrorBD exceptions, which pair a number
 * the program can react to with a Spanish text for the user. Lanzar serves code that already knows
 * the number and has Descripcion write the text around an optional detail. LanzarSqlite starts
 * from an engine result code, picks number and detail from it and the engine's message, and mostly
 * ends in Lanzar. A text left by PonerRechazoConfirmacion waits, per thread, until LanzarSqlite
 * reports the commit it refused.
 */
#include "platform/db/ErrorBD.h"
#include "platform/db/CapaFicheros.h"
#include "platform/db/Sentencia.h"

#include <QFileInfo>
#include <utility>

namespace db {

namespace {

// A trigger's refusal (RAISE): the engine's number for a value a rule
// forbids; the description is the trigger's own text.
constexpr long kReglaNoCumplida = 3317;

// The refusal the commit hook gave on this thread, taken by the statement it refused.
QString& RechazoConfirmacion() {
    // Handed out by reference, so the setter and LanzarSqlite work on one string per thread; empty
    // means no refusal is waiting.
    thread_local QString r;
    return r;
}

QString Descripcion(long numero, const QString& d) {
    // The quoted name brings its own leading space, so one pattern reads well with or without it:
    // Clientes gives "La tabla 'Clientes' ya existe", an empty detail "La tabla ya existe".
    const QString q = d.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(d);
    switch (numero) {
    case error::ArgumentoNoValido: return QStringLiteral("Argumento no válido") + (d.isEmpty() ? QString() : QStringLiteral(": ") + d);
    case error::TablaYaExiste: return QStringLiteral("La tabla%1 ya existe").arg(q);
    case error::IndiceNoEncontrado: return QStringLiteral("%1 no es un índice de esta tabla").arg(q.trimmed());
    case error::SinIndiceActivo: return QStringLiteral("Operación no válida sin un índice activo");
    case error::UpdateSinEdit: return QStringLiteral("Actualización sin AddNew ni Edit previos");
    case error::SinRegistroActual: return QStringLiteral("No hay ningún registro activo");
    case error::ValorDuplicado:
        return QStringLiteral("Los cambios no se han realizado porque crearían valores duplicados en el índice, "
                              "la clave principal o la relación%1").arg(d.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(d));
    case error::FicheroNoEncontrado: return QStringLiteral("No se encuentra el fichero%1").arg(q);
    case error::SinEspacio: return QStringLiteral("No hay espacio suficiente en el disco");
    case error::ErrorDisco: return QStringLiteral("Error de lectura o escritura en el disco o en la red");
    case error::FicheroDanado: return QStringLiteral("El fichero%1 está dañado").arg(q);
    case error::CarpetaInaccesible:
        return QStringLiteral("No se puede acceder a la carpeta de la empresa (%1); no se ha guardado nada. "
                              "Compruebe la conexión con la carpeta y vuelva a intentarlo").arg(d);
    case error::EnUso: return QStringLiteral("El fichero%1 está siendo utilizado por otro programa").arg(q);
    case error::SoloLectura: return QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura");
    case error::TransaccionNoIniciada: return QStringLiteral("Ha intentado confirmar o deshacer una transacción sin iniciarla");
    case error::NoSePuedeAbrir: return QStringLiteral("No se puede abrir el fichero%1").arg(q);
    case error::SintaxisConsulta: return QStringLiteral("Error en la consulta") + (d.isEmpty() ? QString() : QStringLiteral(": ") + d);
    case error::TablaNoEncontrada: return QStringLiteral("No se encuentra la tabla%1").arg(q);
    case error::TextoDemasiadoLargo:
        return QStringLiteral("El campo%1 es demasiado pequeño para aceptar la cantidad de datos que intentó agregar").arg(q);
    case error::MarcadorNoValido: return QStringLiteral("Marcador no válido");
    case error::CampoEnIndice: return QStringLiteral("No se puede eliminar el campo%1, que forma parte de un índice").arg(q);
    case error::RegistroEliminado: return QStringLiteral("El registro se ha eliminado");
    case error::CambioConcurrente:
        return QStringLiteral("Otro usuario ha modificado estos datos después de leerlos; los cambios no se han guardado. "
                              "Vuelva a leer el registro");
    case error::CampoDuplicado: return QStringLiteral("No se puede definir el campo%1 más de una vez").arg(q);
    case error::BaseDatosYaExiste: return QStringLiteral("La base de datos%1 ya existe").arg(q);
    case error::OperacionNoAdmitida: return QStringLiteral("Operación no admitida para este tipo de objeto");
    case error::Bloqueado:
        // The detail decides who is named as holding the lock: with a file name another program,
        // without one, as LanzarSqlite calls it, another user.
        if (!d.isEmpty()) return QStringLiteral("No se puede actualizar; el fichero%1 está bloqueado por otro programa").arg(q);
        return QStringLiteral("No se puede actualizar; la tabla está bloqueada por otro usuario");
    case error::ElementoNoEncontrado: return QStringLiteral("No se encuentra el elemento%1 en esta colección").arg(q);
    case error::IndiceYaExiste: return QStringLiteral("El índice%1 ya existe").arg(q);
    case error::CampoRequerido: return QStringLiteral("El campo%1 no puede contener un valor nulo").arg(q);
    case error::LongitudCero: return QStringLiteral("El campo%1 no puede ser una cadena de longitud cero").arg(q);
    case error::FormatoNoReconocido: return QStringLiteral("Formato de base de datos no reconocido%1").arg(q);
    case error::DesbordamientoNumerico: return QStringLiteral("Desbordamiento del campo numérico%1").arg(q);
    case error::ObjetoNoValido: return QStringLiteral("Objeto no válido o ya no establecido");
    case error::ConversionTipo: return QStringLiteral("Error de conversión del tipo de datos%1").arg(q);
    // A number with no case of its own shows the detail as the whole text.
    default: return d.isEmpty() ? QStringLiteral("Error del motor de base de datos") : d;
    }
}

}  // namespace

void Lanzar(long numero, const QString& detalle) {
    throw ErrorBD(numero, Descripcion(numero, detalle));
}

// Must run on the thread whose commit is refused, before that commit's error is reported; a second
// call replaces the first text.
void PonerRechazoConfirmacion(const QString& descripcion) { RechazoConfirmacion() = descripcion; }

// Throws on every path. With a null db the message is empty and rc serves as the extended code
// too; contexto is the detail shown where the engine gives no usable name.
void LanzarSqlite(sqlite3* db, int rc, const QString& contexto) {
    // Copied before CarpetaPerdida is handed the connection: the engine's message buffer belongs
    // to the connection, and a later call on it may overwrite it.
    const QString mensaje = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    const int extendido = db ? sqlite3_extended_errcode(db) : rc;
    auto trasDosPuntos = [&]() {
        // In "UNIQUE constraint failed: Clientes.Codigo" the first ": " is at 24, so the text from
        // 26 on, "Clientes.Codigo", is returned.
        int p = mensaje.indexOf(QLatin1String(": "));
        return p < 0 ? QString() : mensaje.mid(p + 2);
    };
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, 8 * 256 + 19, and gives
    // 19, SQLITE_CONSTRAINT. This look comes first because the switch below would report a lost
    // folder as a read-only file, a disk error or a bad format.
    switch (rc & 0xFF) {
    case SQLITE_IOERR: case SQLITE_CANTOPEN: case SQLITE_READONLY: case SQLITE_NOTADB: case SQLITE_CORRUPT:
        // Whatever the engine met first (a journal it could not make, a read or
        // a lock refused, the file "moved"), a folder gone is one error.
        if (const QString carpeta = CarpetaPerdida(db); !carpeta.isEmpty()) Lanzar(error::CarpetaInaccesible, carpeta);
        break;
    default:
        break;
    }
    // Lanzar does not return, so no case runs on into the next although none has a break.
    switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
        // The exchange empties the waiting text as it is thrown, so a later refusal cannot repeat
        // it. Lanzar is bypassed because Descripcion would quote the whole text as if it were a
        // file name.
        if (extendido == SQLITE_CONSTRAINT_COMMITHOOK && !RechazoConfirmacion().isEmpty())
            throw ErrorBD(error::FicheroDanado, std::exchange(RechazoConfirmacion(), QString()));
        if (extendido == SQLITE_CONSTRAINT_UNIQUE || extendido == SQLITE_CONSTRAINT_PRIMARYKEY)
            Lanzar(error::ValorDuplicado, trasDosPuntos());
        if (extendido == SQLITE_CONSTRAINT_TRIGGER)
            throw ErrorBD(kReglaNoCumplida, mensaje.isEmpty() ? QStringLiteral("Un disparador ha rechazado el cambio") : mensaje);
        if (extendido == SQLITE_CONSTRAINT_NOTNULL) {
            QString campo = trasDosPuntos();
            // The engine names table and column, and only the column is shown: in
            // "Clientes.Nombre" the dot is at 8 and the text from 9 on is "Nombre".
            int punto = campo.indexOf(QLatin1Char('.'));
            Lanzar(error::CampoRequerido, punto < 0 ? campo : campo.mid(punto + 1));
        }
        if (extendido == SQLITE_CONSTRAINT_CHECK) {
            QString nombre = trasDosPuntos();
            // The constraint's name carries both rule and field: "largo:Nombre" loses its 6
            // characters of prefix and reports Nombre as too small. A table's CHECK constraints
            // must keep these prefixes to get their own message.
            if (nombre.startsWith(QLatin1String("largo:"))) Lanzar(error::TextoDemasiadoLargo, nombre.mid(6));
            if (nombre.startsWith(QLatin1String("vacio:"))) Lanzar(error::LongitudCero, nombre.mid(6));
        }
        Lanzar(error::ValorDuplicado, mensaje);
    case SQLITE_BUSY: case SQLITE_LOCKED: Lanzar(error::Bloqueado);
    case SQLITE_READONLY: case SQLITE_PERM: Lanzar(error::SoloLectura);
    case SQLITE_FULL: Lanzar(error::SinEspacio);
    case SQLITE_IOERR: Lanzar(error::ErrorDisco);
    case SQLITE_NOMEM: throw ErrorBD(7, QStringLiteral("Memoria insuficiente"));
    case SQLITE_NOTADB: case SQLITE_CORRUPT: Lanzar(error::FormatoNoReconocido, contexto);
    case SQLITE_CANTOPEN: {
        // Past the open, what cannot be opened is the file's journal: the file
        // cannot be written.
        const char* fichero = db ? sqlite3_db_filename(db, "main") : nullptr;
        // An in-memory or temporary database has no file name; contexto is used then.
        Lanzar(error::NoSePuedeAbrir, fichero && *fichero ? QFileInfo(QString::fromUtf8(fichero)).fileName() : contexto);
    }
    case SQLITE_ERROR:
        // The prefix is 15 characters long, and a schema name is dropped: "no such table:
        // main.Clientes" leaves "main.Clientes", then "Clientes".
        if (mensaje.startsWith(QLatin1String("no such table: ")))
            Lanzar(error::TablaNoEncontrada, mensaje.mid(15).section(QLatin1Char('.'), -1));
        if (mensaje.startsWith(QLatin1String("no such column: "))) Lanzar(error::ElementoNoEncontrado, mensaje.mid(16));
        Lanzar(error::SintaxisConsulta, mensaje);
    // The number comes from rc and the code in the text from extendido: a stopped read,
    // SQLITE_INTERRUPT or 9, is thrown as 3009.
    default:
        // The engine's own words are English and mean nothing to the user.
        throw ErrorBD(3000 + (rc & 0xFF), QStringLiteral("Error del motor de base de datos (código %1)").arg(extendido));
    }
}

}  // namespace db
