#include "company/modReparacion.h"

#include "core/modMensajes.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/MarcaDano.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr long kErrorAccesoFichero = 75;  // path/file access error

std::function<void(PasoReparacion, const QString&)>& Observador() {
    static std::function<void(PasoReparacion, const QString&)> o;
    return o;
}

void Paso(PasoReparacion p, const QString& copia) {
    if (Observador()) Observador()(p, copia);
}

// The engine's own check of every page, index and row of a file. It is
// opened for writing, as any open would: a journal left by a program that
// stopped half-way through a save is rolled back first, as it would be.
void ComprobarIntegridad(const QString& fichero, const QString& queEs) {
    QString resultado;
    try {
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        resultado = bd.Scalar("PRAGMA integrity_check").Texto();
    } catch (const ErrorSistema& e) {
        throw ErrorSistema(db::error::FormatoNoReconocido,
                           QStringLiteral("%1 %2 no supera la comprobación: %3").arg(queEs, fichero, e.Descripcion()));
    }
    // The engine's report names pages and indexes in English; the user is told what it means.
    if (resultado != QLatin1String("ok"))
        throw ErrorSistema(db::error::FormatoNoReconocido,
                           QStringLiteral("%1 %2 no supera la comprobación: sus datos están dañados").arg(queEs, fichero));
}

QMap<QString, long long> Recuento(const QString& fichero) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero, true);
    QMap<QString, long long> r;
    for (const QString& t : bd.TableNames())
        r.insert(t, bd.Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(t)})).Entero());
    return r;
}

[[noreturn]] void NoSeEscribe(const QString& ruta, int err) {
    throw ErrorSistema(kErrorAccesoFichero, QStringLiteral("No se puede escribir en el disco %1: %2").arg(ruta, CausaSistema(err)));
}

// The folder's new entry on the disk, once the copy took the company file's name.
void CarpetaAlDisco(const QString& carpeta) {
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        NoSeEscribe(carpeta, err);
    }
    ::close(fd);
}

// The copy and whatever the engine left beside it.
void BorrarCopiaReparacion(const QString& copia) {
    for (const QString& f : {copia, copia + QStringLiteral("-journal")}) sistema::BorrarFicheroPropio(f);
}

// The repair itself, the file held and the copy's name free.
void Reparar(const QString& original, const QString& copia, bool& danado) {
    // A damaged file could give a clean copy that lacks rows; it is left
    // untouched for the user to recover from a backup.
    danado = true;
    ComprobarIntegridad(original, QStringLiteral("El fichero"));
    danado = false;
    const QMap<QString, long long> filas = Recuento(original);
    // The name is fixed and the folder shared: the copy is a file made new
    // here, its rights are set on that file, and the name is checked to lead
    // to it still before the engine reads it or it takes the company's place.
    const FicheroNuevo hecha(copia);
    db::BaseDatos::CompactDatabase(original, copia);
    Paso(PasoReparacion::CopiaEscrita, copia);
    hecha.DerechosComoEl(original);
    if (!hecha.EnSuSitio())
        throw ErrorSistema(kErrorAccesoFichero, QStringLiteral("Otro programa ha cambiado la copia reparada %1 mientras se hacía").arg(copia));
    ComprobarIntegridad(copia, QStringLiteral("La copia reparada"));
    if (Recuento(copia) != filas)
        throw ErrorSistema(db::error::FormatoNoReconocido,
                           QStringLiteral("La copia reparada %1 no tiene las mismas filas que %2").arg(copia, original));
    // The engine does not flush the copy it writes; it must be on disk before
    // it takes the company file's name.
    if (!hecha.AlDisco()) NoSeEscribe(copia, errno);

    Paso(PasoReparacion::AntesDeSustituir, copia);
    if (!hecha.EnSuSitio())
        throw ErrorSistema(kErrorAccesoFichero, QStringLiteral("No se puede poner la copia reparada %1 en lugar de %2: otro programa la ha "
                                                               "quitado o cambiado")
                                                    .arg(copia, original));
    // rename(2) puts the copy in place in one step: the company file is always
    // either the old one or the checked copy.
    if (const int e = sistema::ColocarFicheroPropio(copia, original); e != 0)
        throw ErrorSistema(kErrorAccesoFichero,
                           QStringLiteral("No se puede poner la copia reparada %1 en lugar de %2: %3").arg(copia, original, CausaSistema(e)));
    Omitir([&] { CarpetaAlDisco(QFileInfo(original).absolutePath()); });
    // A mark of the file replaced applies no more.
    db::MarcaDeDano(original);
}

}  // namespace

void ObservarReparacion(std::function<void(PasoReparacion, const QString&)> observador) { Observador() = std::move(observador); }

void RepararFichero(const QString& original, const QString& copia, bool& danado) {
    danado = false;
    // The copy takes the file's place: no other program may have it open, or
    // it would go on writing into the file that is replaced (its saves lost,
    // and refused from then on). Held before the copy's name is touched: a
    // repair refused here leaves another's copy alone.
    db::Bloqueo solo = db::Bloqueo::Exclusivo(original);
    // Whatever stands under the name goes (a link itself, never what it leads to).
    if (!sistema::QuitarNombre(copia))
        throw ErrorSistema(kErrorAccesoFichero, QStringLiteral("No se puede borrar el fichero %1 de una reparación anterior").arg(copia));
    sistema::QuitarNombre(copia + QStringLiteral("-journal"));
    try {
        Reparar(original, copia, danado);
    } catch (...) {
        // Only the copy this repair made, while it still holds the file.
        Omitir([&] { BorrarCopiaReparacion(copia); });
        throw;
    }
}
