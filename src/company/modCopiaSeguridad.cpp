#include "company/modCopiaSeguridad.h"

#include "company/modEmpresas.h"
#include "core/modMensajes.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/LecturaAparte.h"
#include "platform/db/MarcaDano.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/Sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace copias {

namespace {

const QString kArj = QStringLiteral("arj");

Resultado Error(const QString& mensaje) { return {false, mensaje}; }

// A work's steps told to its caller, and the cancel it hears: once asked,
// it stays asked.
class Avance {
public:
    Avance(const Seguimiento& s, QStringList pasos) : s_(s), pasos_(std::move(pasos)) {}
    void Paso(int numero, bool cancelable = true) {
        if (s_.paso) s_.paso(numero, static_cast<int>(pasos_.size()), pasos_.value(numero), cancelable);
    }
    // The caller's turn; true once it has cancelled.
    bool Cancelada() {
        if (!cancelada_ && s_.mientras && s_.mientras()) cancelada_ = true;
        return cancelada_;
    }
    sistema::OpcionesEjecucion Opciones(QByteArray* salida = nullptr) {
        sistema::OpcionesEjecucion o;
        // The user's own default switches would change what the archive holds.
        o.sinVariables = {QStringLiteral("ARJ_SW")};
        o.parar = [this] { return Cancelada(); };
        o.salida = salida;
        return o;
    }

private:
    const Seguimiento& s_;
    QStringList pasos_;
    bool cancelada_ = false;
};

// arj's exit code when a file it writes does not fit on the disk.
constexpr int kArjDiscoLleno = 5;

QString ProgramaArj() { return sistema::Actual().BuscarPrograma(kArj); }

QString SinArj() {
    return QStringLiteral("No se encuentra el programa arj. Instale el paquete arj para hacer y restaurar copias de seguridad.");
}

QString Ruta(const QString& carpeta, const QString& nombre) {
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta + nombre : carpeta + QLatin1Char('/') + nombre;
}

// The archive's files in the folder, in any letter case: NN.arj and its volumes NN.a01 …
QStringList FicherosArchivo(const QString& carpeta, const QString& base, bool conVolumenes) {
    const QRegularExpression patron(
        QStringLiteral("^%1\\.(arj%2)$").arg(QRegularExpression::escape(base), conVolumenes ? QStringLiteral("|a\\d\\d") : QString()),
        QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (const QString& f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (patron.match(f).hasMatch()) r << f;
    return r;
}

// The members a verbose listing names, paths as stored: "001) 01.MDB".
QStringList Miembros(const QByteArray& listado) {
    static const QRegularExpression linea(QStringLiteral("^\\d{3}\\) (.+)$"));
    QStringList r;
    for (const QString& l : QString::fromLocal8Bit(listado).split(QLatin1Char('\n'))) {
        const auto m = linea.match(l.trimmed());
        if (m.hasMatch()) r << m.captured(1);
    }
    return r;
}

// The arguments that take the member out of the archive (every volume) into a folder.
QStringList ArgumentosExtraer(const QString& archivo, const QString& carpeta, const QString& miembro) {
    return {QStringLiteral("e"), QStringLiteral("-va"), QStringLiteral("-y"), QStringLiteral("--"), archivo, carpeta + QLatin1Char('/'), miembro};
}

enum class Comprobada { Valida, NoValida, Cancelada };

// The engine's quick check of every tree of the file and a company row in
// it, read on a connection and a thread of their own while the caller's
// thread takes its turns; a cancel stops the read at its next step.
Comprobada ComprobarCopia(const QString& fichero, Avance& avance) {
    std::unique_ptr<db::LecturaAparte> lectura;
    // A file that cannot be opened or read is no company either.
    if (!Omitir([&] { lectura = std::make_unique<db::LecturaAparte>(fichero); })) return Comprobada::NoValida;
    std::mutex m;
    std::condition_variable cv;
    bool hecha = false, valida = false;
    std::thread hilo([&] {
        PuntoDeControl(QStringLiteral("comprobando copia"));
        bool v = false;
        try {
            v = lectura->Textos("PRAGMA quick_check") == QStringList{QStringLiteral("ok")} &&
                !lectura->Enteros("SELECT 1 FROM \"Datos Empresa\" LIMIT 1").empty();
        } catch (...) {
        }
        const std::lock_guard<std::mutex> l(m);
        valida = v;
        hecha = true;
        cv.notify_all();
    });
    // Whatever the caller's turn throws, the read is stopped and waited for.
    const auto esperar = qScopeGuard([&] {
        lectura->Parar();
        hilo.join();
    });
    constexpr std::chrono::milliseconds kTurno{20};
    bool cancelada = false;
    for (;;) {
        {
            std::unique_lock<std::mutex> l(m);
            if (cv.wait_for(l, kTurno, [&] { return hecha; })) break;
        }
        if (!cancelada && avance.Cancelada()) {
            cancelada = true;
            lectura->Parar();
        }
    }
    if (cancelada || avance.Cancelada()) return Comprobada::Cancelada;
    return valida ? Comprobada::Valida : Comprobada::NoValida;
}

}  // namespace

QStringList PasosCopia() {
    return {QStringLiteral("Tomando una instantánea de la empresa"), QStringLiteral("Archivando la empresa"),
            QStringLiteral("Probando el archivo"), QStringLiteral("Comprobando la copia"), QStringLiteral("Colocando la copia nueva")};
}

QStringList PasosRestauracion() {
    return {QStringLiteral("Leyendo la copia"), QStringLiteral("Extrayendo la copia"), QStringLiteral("Comprobando la copia"),
            QStringLiteral("Sustituyendo el fichero de la empresa")};
}

QString InterruptorVolumen(int posicionTamano) {
    switch (posicionTamano) {
    case 0: return QStringLiteral("-v1440");
    case 1: return QStringLiteral("-v720");
    default: return QString();
    }
}

QString NombreArchivo(const QString& ficheroEmpresa) { return ficheroEmpresa.left(ficheroEmpresa.size() - 4); }

QStringList ArgumentosCopia(const QString& carpeta, const QString& ficheroEmpresa, const QString& volumen) {
    QStringList a{QStringLiteral("a")};
    if (!volumen.isEmpty()) a << volumen;
    a << QStringLiteral("-y") << QStringLiteral("--") << Ruta(carpeta, NombreArchivo(ficheroEmpresa)) << ficheroEmpresa;
    return a;
}

QString ComprobarCarpeta(const QString& carpeta, bool destino) {
    if (carpeta.isEmpty())
        return destino ? QStringLiteral("Debe especificar una carpeta de destino.") : QStringLiteral("Debe especificar una carpeta de origen.");
    // arj would read it as a switch.
    if (carpeta.startsWith(QLatin1Char('-'))) return QStringLiteral("La carpeta no puede empezar por un guion: %1").arg(carpeta);
    const QFileInfo i(carpeta);
    if (!i.isDir()) return QStringLiteral("No existe la carpeta %1.").arg(carpeta);
    if (destino && !sistema::SePuedeEscribir(carpeta)) return QStringLiteral("No se puede escribir en la carpeta %1.").arg(carpeta);
    return QString();
}

namespace {

// A backup writes and tests its set in a folder of its own inside the
// destination (the same disk, so the set is put in place by renames); the
// old set stays until the new one is whole.
const QString kPrefijoCopia = QStringLiteral(".copia-");
// How long a backup waits while another program puts its set of the same
// company in place (a few renames).
constexpr int kEsperaColocarMs = 5000;

// A folder a backup or a restore works in while it runs, of one kind: the
// backup's set in the destination, the company's state arj reads in the
// system's temporary folder, the restore's copy in the working folder.
struct ClaseDeCarpeta {
    QString nueva;     // made under this name, which no clean-up looks at
    QString prefijo;   // then named so (and six letters or digits) once held
    QString marca;     // the lock held inside while it is in use
    QString creada;    // the point right after it is made
    QString vista;      // the point of a clean-up between its check of a leftover and its claim
    QString reclamada;  // the point of a clean-up between its claim and its removal
    // Only a folder holding its lock file is a leftover (the user may keep
    // folders of his own under such a name).
    bool soloConMarca;
};

const ClaseDeCarpeta kCarpetaCopia{QStringLiteral(".nueva-copia-"), kPrefijoCopia, QStringLiteral("copia"),
                                   QStringLiteral("carpeta de copia creada"), QStringLiteral("resto de copia visto"),
                                   QStringLiteral("resto de copia reclamado"), true};
const ClaseDeCarpeta kInstantanea{QStringLiteral(".nueva-instantanea-"), QStringLiteral("instantanea-"), QStringLiteral("copia"),
                                  QStringLiteral("instantánea creada"), QStringLiteral("resto de instantánea visto"),
                                  QStringLiteral("resto de instantánea reclamado"), false};
const ClaseDeCarpeta kCarpetaRestauracion{QStringLiteral(".nueva-restauracion-"), QStringLiteral(".restaurar-"),
                                          QStringLiteral("restauracion"), QStringLiteral("carpeta de restauración creada"),
                                          QStringLiteral("resto de restauración visto"), QStringLiteral("resto de restauración reclamado"),
                                          false};

// The folder of its kind in 'padre'. It is made under a name the clean-up
// of cut-short works never looks at, claimed, and only then given the name
// that clean-up knows; it is emptied and removed while still claimed. So
// another program's clean-up never finds it unclaimed while it is in use.
class CarpetaReclamada {
public:
    CarpetaReclamada(const QString& padre, const ClaseDeCarpeta& clase) {
        const QDir dentro(padre);
        QByteArray plantilla = QFile::encodeName(dentro.filePath(clase.nueva + QStringLiteral("XXXXXX")));
        if (!::mkdtemp(plantilla.data())) return;
        const QString hecha = QFile::decodeName(plantilla);
        PuntoDeControl(clase.creada);
        try {
            enUso_ = db::Bloqueo::Uso(QDir(hecha).filePath(clase.marca));
        } catch (const ErrorSistema&) {
        }
        const QString ruta = dentro.filePath(clase.prefijo + hecha.right(6));
        if (!enUso_.Tomado() || sistema::RenombrarSinReemplazar(hecha, ruta) != 0) {
            sistema::BorrarCarpetaPropia(hecha);
            enUso_.Soltar();
            return;
        }
        ruta_ = ruta;
    }
    ~CarpetaReclamada() {
        if (!ruta_.isEmpty()) sistema::BorrarCarpetaPropia(ruta_);
        enUso_.Soltar();
    }
    CarpetaReclamada(const CarpetaReclamada&) = delete;
    CarpetaReclamada& operator=(const CarpetaReclamada&) = delete;
    bool Valida() const { return !ruta_.isEmpty(); }
    const QString& Ruta() const { return ruta_; }
    QString Fichero(const QString& nombre) const { return QDir(ruta_).filePath(nombre); }

private:
    db::Bloqueo enUso_;
    QString ruta_;
};

// The folders of the kind that works cut short left in 'padre': only the
// names it gives a folder once it holds it (never the one it makes it
// under), real folders of this user's (a link or another user's folder
// under such a name in a shared folder is not ours to empty), whose lock no
// program holds; each is emptied through its own descriptor, and only while
// its name leads to the folder seen (never through a link, nor another folder
// of this user's renamed there meanwhile).
void BorrarRestos(const QString& padre, const ClaseDeCarpeta& clase) {
    const QRegularExpression patron(QStringLiteral("^%1[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(clase.prefijo)));
    const QDir dentro(padre);
    for (const QString& nombre :
         dentro.entryList({clase.prefijo + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString resto = dentro.filePath(nombre);
        if (!patron.match(nombre).hasMatch()) continue;
        // Its lock is looked at and taken inside the folder checked, never
        // through a link put under its name meanwhile.
        const sistema::CarpetaAbierta abierta(resto);
        if (!abierta.Abierta()) continue;
        PuntoDeControl(clase.vista);
        const QString marca = abierta.Ruta(clase.marca);
        if (clase.soloConMarca && !abierta.TieneFichero(QFileInfo(db::RutaBloqueo(marca)).fileName())) continue;
        try {
            db::Bloqueo solo = db::Bloqueo::Exclusivo(marca);
            if (!solo.Tomado()) continue;
            solo.Soltar();
            PuntoDeControl(clase.reclamada);
            sistema::BorrarCarpetaPropia(resto, abierta.Inodo());
        } catch (const ErrorSistema&) {
            // Another program works there now.
        }
    }
}

bool MismoFichero(const QString& a, const QString& b) {
    struct stat x {}, y {};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0 &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// The tested set of 'temporal' renamed into 'carpeta', the archive last;
// then the old files it did not replace (volumes beyond the new count, other
// letter cases) are deleted. Empty when done, else the message and whether
// the old set is still as it was.
std::pair<QString, bool> Colocar(const QString& temporal, const QString& carpeta, const QString& base) {
    QStringList nuevos = FicherosArchivo(temporal, base, true);
    std::sort(nuevos.begin(), nuevos.end(), [](const QString& a, const QString& b) {
        const bool archivoA = a.endsWith(QLatin1String(".arj")), archivoB = b.endsWith(QLatin1String(".arj"));
        return archivoA != archivoB ? archivoB : a < b;
    });
    // One program at a time puts a set of this company in place here (the
    // layer's lock that waits its turn, on a file of its own).
    db::Bloqueo turno;
    try {
        turno = db::Bloqueo::Actualizacion(Ruta(carpeta, QLatin1Char('.') + base + QStringLiteral(".copia")), kEsperaColocarMs);
    } catch (const ErrorSistema&) {
        return {QStringLiteral("Otro programa está guardando una copia de la misma empresa en la carpeta %1.").arg(carpeta), true};
    }
    const QStringList anteriores = FicherosArchivo(carpeta, base, true);
    for (const QString& f : nuevos)
        if (QFileInfo(Ruta(carpeta, f)).isDir())
            return {QStringLiteral("No se puede reemplazar %1: es una carpeta.").arg(Ruta(carpeta, f)), true};
    for (qsizetype i = 0; i < nuevos.size(); ++i) {
        const QString destino = Ruta(carpeta, nuevos[i]);
        if (sistema::ColocarFicheroPropio(Ruta(temporal, nuevos[i]), destino) != 0)
            return {QStringLiteral("No se ha podido colocar el fichero %1 de la copia nueva.").arg(destino), i == 0};
    }
    for (const QString& f : anteriores) {
        const QString ruta = Ruta(carpeta, f);
        // On a disk that ignores letter case the old name is the new file.
        const auto esNuevo = [&](const QString& n) { return n == f || MismoFichero(ruta, Ruta(carpeta, n)); };
        if (std::none_of(nuevos.begin(), nuevos.end(), esNuevo) && !sistema::QuitarNombre(ruta))
            return {QStringLiteral("La copia nueva está en su sitio, pero no se ha podido borrar el fichero %1 de la copia anterior.")
                        .arg(ruta),
                    false};
    }
    return {QString(), false};
}

}  // namespace

Resultado HacerCopia(const QString& carpeta, const QString& ficheroEmpresa, const QString& volumen,
                     const Seguimiento& seguimiento) {
    Avance avance(seguimiento, PasosCopia());
    if (const QString m = ComprobarCarpeta(carpeta, true); !m.isEmpty()) return Error(m);
    const QString arj = ProgramaArj();
    if (arj.isEmpty()) return Error(SinArj());
    const QString base = NombreArchivo(ficheroEmpresa);
    BorrarRestos(carpeta, kCarpetaCopia);
    BorrarRestos(QDir::tempPath(), kInstantanea);
    const bool habiaCopia = !FicherosArchivo(carpeta, base, true).isEmpty();
    const auto fallo = [&](const QString& m, bool conservada = true) {
        return Error(habiaCopia && conservada ? m + QStringLiteral(" Se conserva la copia anterior.") : m);
    };
    // Until the new set is put in place: its temporary folders go with their scopes.
    const auto cancelada = [&] {
        Resultado r = fallo(QStringLiteral("Se ha cancelado la copia."));
        r.cancelado = true;
        return r;
    };
    // A file some program found damaged: its copy must not replace a sound one.
    if (const QString dano = db::MarcaDeDano(ficheroEmpresa); !dano.isEmpty())
        return fallo(QStringLiteral("El fichero %1 de la empresa está dañado: %2. No se ha hecho la copia.").arg(ficheroEmpresa, dano));

    const CarpetaReclamada temporal(carpeta, kCarpetaCopia);
    if (!temporal.Valida()) return fallo(QStringLiteral("No se ha podido crear una carpeta temporal en la carpeta %1.").arg(carpeta));
    // Named from the folder as the user gave it, as the archive always was
    // (arj writes it from another folder, by its whole path).
    const QString enTemporal = Ruta(carpeta, QDir(temporal.Ruta()).dirName());
    const QString archivo = Ruta(enTemporal, base + QStringLiteral(".arj"));

    // Other desks may be saving into the company file: arj reads a state of
    // it the engine took whole, under the company file's own name, in a
    // folder of this user's only that goes with this scope.
    // A backup killed meanwhile leaves it behind: the next one removes it.
    const CarpetaReclamada instantanea(QDir::tempPath(), kInstantanea);
    if (!instantanea.Valida()) return fallo(QStringLiteral("No se ha podido crear una carpeta temporal en la carpeta %1.").arg(QDir::tempPath()));
    const QString foto = instantanea.Fichero(ficheroEmpresa);
    avance.Paso(0);
    try {
        if (!db::BaseDatos::CopiaCoherente(ficheroEmpresa, foto, [&] { return !avance.Cancelada(); })) return cancelada();
    } catch (const ErrorSistema& e) {
        return fallo(e.Descripcion() + QStringLiteral(". No se ha hecho la copia."));
    }
    PuntoDeControl(QStringLiteral("instantánea tomada"));
    if (avance.Cancelada()) return cancelada();

    avance.Paso(1);
    const int codigo = sistema::Actual().Ejecutar(
        arj, ArgumentosCopia(QFileInfo(temporal.Ruta()).absoluteFilePath(), ficheroEmpresa, volumen), instantanea.Ruta(), avance.Opciones());
    sistema::BorrarFicheroPropio(foto);
    if (codigo == sistema::kParado) return cancelada();
    if (codigo < 0) return fallo(QStringLiteral("No se ha podido ejecutar el programa arj."));
    if (codigo == kArjDiscoLleno)
        return fallo(QStringLiteral("La copia no se ha completado: no hay espacio suficiente en el disco de la carpeta %1.").arg(carpeta));
    if (codigo != 0) return fallo(QStringLiteral("La copia no se ha completado: arj ha terminado con el código %1.").arg(codigo));
    PuntoDeControl(QStringLiteral("copia escrita"));
    if (avance.Cancelada()) return cancelada();

    avance.Paso(2);
    const QStringList probar{QStringLiteral("t"), QStringLiteral("-va"), QStringLiteral("-y"), QStringLiteral("--"), archivo};
    const int prueba = sistema::Actual().Ejecutar(arj, probar, QDir::currentPath(), avance.Opciones());
    if (prueba == sistema::kParado) return cancelada();
    if (prueba != 0) return fallo(QStringLiteral("La copia no ha superado la comprobación de arj (código %1).").arg(prueba));
    // arj tests the archive, not the database in it: that is taken out again
    // and checked as a restore will check it.
    avance.Paso(3);
    const int sacada = sistema::Actual().Ejecutar(arj, ArgumentosExtraer(archivo, instantanea.Ruta(), ficheroEmpresa), QDir::currentPath(),
                                                  avance.Opciones());
    if (sacada == sistema::kParado) return cancelada();
    Comprobada comprobada = Comprobada::NoValida;
    if (sacada == 0) {
        PuntoDeControl(QStringLiteral("copia extraída"));
        comprobada = ComprobarCopia(foto, avance);
    }
    sistema::BorrarFicheroPropio(foto);
    if (comprobada == Comprobada::Cancelada) return cancelada();
    const bool valida = comprobada == Comprobada::Valida;
    if (sacada == kArjDiscoLleno)
        return fallo(QStringLiteral("No hay espacio suficiente en el disco de la carpeta %1 para comprobar la copia.").arg(QDir::tempPath()));
    if (sacada != 0) return fallo(QStringLiteral("La copia no ha superado la comprobación de arj (código %1).").arg(sacada));
    if (!valida) return fallo(QStringLiteral("La copia nueva no contiene una base de datos de empresa válida."));
    PuntoDeControl(QStringLiteral("copia probada"));
    // The last moment a cancel leaves everything as it was.
    if (avance.Cancelada()) return cancelada();

    avance.Paso(4, false);
    if (const auto [mensaje, conservada] = Colocar(enTemporal, carpeta, base); !mensaje.isEmpty())
        return fallo(mensaje, conservada);
    return {true, QStringLiteral("Copia realizada correctamente.")};
}

void BorrarRestosDeRestauracion() { BorrarRestos(QDir::currentPath(), kCarpetaRestauracion); }

QStringList CopiasEnCarpeta(const QString& carpeta) {
    static const QRegularExpression patron(QStringLiteral("^[^.]{2}\\.arj$"), QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (const QString& f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase))
        if (patron.match(f).hasMatch()) r << f;
    return r;
}

QString FicheroDeCopia(const QString& archivo) { return QFileInfo(archivo).fileName().left(2).toUpper() + QStringLiteral(".MDB"); }

Resultado RestaurarCopia(const QString& carpeta, const QString& ficheroEmpresa, const Seguimiento& seguimiento, bool nuevo) {
    Avance avance(seguimiento, PasosRestauracion());
    const auto cancelada = [] {
        Resultado r = Error(QStringLiteral("Se ha cancelado la restauración. La empresa no se ha modificado."));
        r.cancelado = true;
        return r;
    };
    // A restore cut short left its extracted copy behind.
    BorrarRestosDeRestauracion();
    if (const QString m = ComprobarCarpeta(carpeta, false); !m.isEmpty()) return Error(m);
    const QString arj = ProgramaArj();
    if (arj.isEmpty()) return Error(SinArj());
    const QString base = NombreArchivo(ficheroEmpresa);
    const QStringList archivos = FicherosArchivo(carpeta, base, false);
    if (archivos.isEmpty()) return Error(QStringLiteral("No se encuentra la copia %1.arj en la carpeta %2.").arg(base, carpeta));
    const QString archivo = Ruta(carpeta, archivos.front());
    const QString danada = QStringLiteral("La copia %1 está dañada o incompleta.").arg(archivo);

    QByteArray listado;
    avance.Paso(0);
    const int leida = sistema::Actual().Ejecutar(
        arj, {QStringLiteral("v"), QStringLiteral("-va"), QStringLiteral("-y"), QStringLiteral("--"), archivo}, QDir::currentPath(),
        avance.Opciones(&listado));
    if (leida == sistema::kParado) return cancelada();
    if (leida != 0) return Error(danada);
    // A volume archive lists its member once per volume it spans.
    QStringList miembros = Miembros(listado);
    miembros.removeDuplicates();
    if (miembros.size() != 1 || miembros.front().contains(QLatin1Char('/')) || miembros.front().contains(QLatin1Char('\\')) ||
        miembros.front().compare(ficheroEmpresa, Qt::CaseInsensitive) != 0)
        return Error(QStringLiteral("La copia %1 no contiene solo el fichero de la empresa %2.").arg(archivo, ficheroEmpresa));

    const CarpetaReclamada temporal(QDir::currentPath(), kCarpetaRestauracion);
    if (!temporal.Valida()) return Error(QStringLiteral("No se ha podido crear una carpeta temporal en la carpeta de trabajo."));
    avance.Paso(1);
    const int codigo = sistema::Actual().Ejecutar(arj, ArgumentosExtraer(archivo, temporal.Ruta(), miembros.front()), QDir::currentPath(),
                                                  avance.Opciones());
    if (codigo == sistema::kParado) return cancelada();
    const QString extraido = temporal.Fichero(miembros.front());
    // A good copy must not be taken for a damaged one when the disk is full.
    if (codigo == kArjDiscoLleno)
        return Error(QStringLiteral("No hay espacio suficiente en el disco para restaurar la copia %1. "
                                    "No se han modificado ni la copia ni el fichero de la empresa.")
                         .arg(archivo));
    if (codigo != 0 || !QFileInfo(extraido).isFile()) return Error(danada);
    avance.Paso(2);
    const Comprobada comprobada = ComprobarCopia(extraido, avance);
    if (comprobada == Comprobada::Cancelada) return cancelada();
    if (comprobada != Comprobada::Valida)
        return Error(QStringLiteral("La copia %1 no contiene una base de datos de empresa válida.").arg(archivo));
    // The last moment a cancel leaves the company as it was.
    if (avance.Cancelada()) return cancelada();
    avance.Paso(3, false);

    // No connection may hold the file it replaces.
    CerrarBaseDatosCompartida();
    {
        // Nor another program: it would go on writing into the file replaced,
        // and the journal of a commit of its would be rolled into this one.
        db::Bloqueo solo;
        try {
            solo = db::Bloqueo::Exclusivo(ficheroEmpresa);
        } catch (const ErrorSistema& e) {
            return Error(e.Descripcion() + QStringLiteral(". No se ha restaurado la copia."));
        }
        PuntoDeControl(QStringLiteral("restaurando"));
        // A journal left by a program that stopped belongs to the old file.
        for (const char* resto : {"-journal", "-wal", "-shm"}) sistema::QuitarNombre(ficheroEmpresa + QLatin1String(resto));
        // Its rights set on the file extracted, never through a name.
        const int fdExtraido = sistema::AbrirFicheroPlano(extraido);
        if (fdExtraido < 0) return Error(danada);
        const auto cerrarExtraido = qScopeGuard([fdExtraido] { ::close(fdExtraido); });
        if (nuevo) {
            // Another program may have made the company meanwhile: never over it.
            sistema::DerechosDeOriginal(fdExtraido, 0660, static_cast<gid_t>(-1));
            if (const int fallo = sistema::ColocarFicheroPropio(extraido, ficheroEmpresa, false); fallo == EEXIST)
                return Error(QStringLiteral("Otro programa ha creado el fichero %1 mientras tanto. No se ha restaurado la copia.")
                                 .arg(ficheroEmpresa));
            else if (fallo != 0)
                return Error(QStringLiteral("No se ha podido crear el fichero %1.").arg(ficheroEmpresa));
        } else {
            // Whoever could write the company file before can write the restored one.
            sistema::DerechosComoEl(fdExtraido, ficheroEmpresa);
            if (sistema::ColocarFicheroPropio(extraido, ficheroEmpresa) != 0)
                return Error(QStringLiteral("No se ha podido reemplazar el fichero %1.").arg(ficheroEmpresa));
        }
    }
    // The mark of the damaged file it replaced applies no more: it goes.
    db::MarcaDeDano(ficheroEmpresa);
    // Opened again as the chooser opens it: its options and title at once.
    if (ficheroEmpresa == gRutaEmpresa && AbrirEmpresa()) {
        const DatosFichero d = DatosEmpresaDeFichero(ficheroEmpresa);
        TituloEmpresa(d.codigo + QStringLiteral(" - ") + d.nombre);
    }
    return {true, QStringLiteral("Restauración realizada correctamente.")};
}

}  // namespace copias
