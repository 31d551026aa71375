/*
 * Asks for a level's password before a guarded command runs, and keeps the stored passwords in
 * salted, hashed form. ComprobarAcceso reads the stored value, lets an empty one through, and
 * otherwise prompts and compares with Coincide. An accepted level is remembered in aceptados by
 * its stored value, not by a flag, so writing a different value makes the level ask again.
 * PrepararAccesos clears those acceptances and then hashes the passwords still kept as clear text.
 */
#include "gui/modAccesos.h"

#include "core/Opciones.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/ui/Interfaz.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

namespace accesos {

namespace {

const QString kPrefijo = QStringLiteral("pbkdf2-sha256$");
constexpr int kBytesSal = 16;
constexpr int kBytesHash = 32;
// A stored value asking for more work than this is refused rather than run.
constexpr int kMaximoIteraciones = 10'000'000;

int iteraciones = kIteraciones;

// The stored value each level was accepted with in this process (levels 0 to
// 2); never written anywhere.
std::array<QString, 3> aceptados;

struct Hash {
    int iteraciones = 0;
    QByteArray sal, hash;
};

// Splits what follows the prefix into exactly three parts: iterations, salt and hash. On false h
// may be partly filled, since the iterations are written before the later checks, so it is used
// only after true.
bool Leer(const QString& valor, Hash& h) {
    if (!valor.startsWith(kPrefijo)) return false;
    const QStringList partes = valor.mid(kPrefijo.size()).split(QLatin1Char('$'));
    if (partes.size() != 3) return false;
    bool ok = false;
    h.iteraciones = partes[0].toInt(&ok);
    if (!ok || h.iteraciones < 1 || h.iteraciones > kMaximoIteraciones) return false;
    // Without the abort flag Qt skips invalid characters, and a damaged value would decode to
    // other bytes instead of being rejected.
    const auto opciones = QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors;
    auto sal = QByteArray::fromBase64Encoding(partes[1].toLatin1(), opciones);
    auto hash = QByteArray::fromBase64Encoding(partes[2].toLatin1(), opciones);
    if (!sal || !hash || sal.decoded.isEmpty() || hash.decoded.size() != kBytesHash) return false;
    h.sal = sal.decoded;
    h.hash = hash.decoded;
    return true;
}

QByteArray Derivar(const QString& contrasena, const QByteArray& sal, int n) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, contrasena.toUtf8(), sal, n, kBytesHash);
}

// Equal sizes are compared without an early exit, so the time says nothing
// of where two values differ.
bool IgualesTiempoConstante(const QByteArray& a, const QByteArray& b) {
    // Coincide always passes 32 bytes on both sides, either derived keys or SHA-256 digests, so
    // this exit tells nothing about the password.
    if (a.size() != b.size()) return false;
    unsigned char diferencia = 0;
    // Any differing bit stays set in the accumulator: 0x41 against 0x43 leaves 0x02, and no later
    // byte can clear it.
    for (qsizetype i = 0; i < a.size(); ++i) diferencia |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferencia == 0;
}

QByteArray Resumen(const QString& texto) { return QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256); }

}  // namespace

QString ClaveContrasena(int nivel) { return QStringLiteral("Contraseña%1").arg(nivel); }

QString FormaGuardada(const QString& contrasena) {
    QByteArray sal(kBytesSal, Qt::Uninitialized);
    // fillRange counts 32-bit words, so 16 / 4 = 4 words cover the whole salt. A size that is not
    // a multiple of 4 would leave its last bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), kBytesSal / sizeof(quint32));
    const QByteArray hash = Derivar(contrasena, sal, iteraciones);
    // The iteration count travels inside the value, so hashes made with another count can still be
    // checked after the setting changes.
    return kPrefijo + QString::number(iteraciones) + QLatin1Char('$') + QString::fromLatin1(sal.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool EsFormaGuardada(const QString& valor) { return valor.startsWith(kPrefijo); }

bool Coincide(const QString& valor, const QString& contrasena) {
    if (valor.isEmpty() || contrasena.isEmpty()) return false;
    if (EsFormaGuardada(valor)) {
        Hash h;
        // A damaged hashed value matches nothing.
        return Leer(valor, h) && IgualesTiempoConstante(Derivar(contrasena, h.sal, h.iteraciones), h.hash);
    }
    // An older clear value: digests of equal size hide its length too.
    return IgualesTiempoConstante(Resumen(valor), Resumen(contrasena));
}

void EstablecerIteraciones(int n) { iteraciones = n > 0 ? n : kIteraciones; }

void EmpezarProcesoNuevo() {
    for (QString& a : aceptados) a.clear();
}

}  // namespace accesos

namespace {

QString Pregunta(int nivel) {
    return nivel == AccesoContrasenas ? QStringLiteral("Introduzca la contraseña para acceder a esta ventana.")
                                      : QStringLiteral("Introduzca la contraseña para esta opción.");
}

// Throws for a level outside 0 to 3, before any settings key is built or aceptados is indexed.
void ComprobarNivel(int nivel) {
    if (nivel < 0 || nivel > 3)
        throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}

void BorrarAccesosGuardados() {
    for (int nivel = 0; nivel <= 3; ++nivel) {
        const QString clave = QStringLiteral("UltimaPwd%1").arg(nivel);
        // Only a key that holds a value is deleted: deleting an absent one fails.
        if (!LeerOpcion(clave).isEmpty()) BorrarOpcion(clave);
    }
}

}  // namespace

bool ComprobarAcceso(int nivel, const QWidget* ventana) {
    return ComprobarAcceso(nivel, ventana ? ventana->windowTitle() : kTituloAplicacion);
}

bool ComprobarAcceso(int nivel, const QString& titulo) {
    ComprobarNivel(nivel);
    const QString clave = accesos::ClaveContrasena(nivel);
    QString guardada = LeerOpcion(clave);
    if (guardada.isEmpty()) return true;
    const bool recordado = nivel != AccesoContrasenas;
    // The store is read on each call, so an acceptance holds only while the value is the one
    // accepted. Testing recordado first also keeps level 3 from indexing the three-element array.
    if (recordado && accesos::aceptados[static_cast<std::size_t>(nivel)] == guardada) return true;
    const QString respuesta = PedirContrasena(Pregunta(nivel), titulo, QString());
    // A cancelled prompt returns "", which matches nothing, so cancelling shows the refusal as
    // well.
    if (!accesos::Coincide(guardada, respuesta)) {
        Mensaje(QStringLiteral("Contraseña incorrecta. Acceso denegado."), ui::Botones::Aceptar, ui::Icono::Informacion,
                titulo);
        return false;
    }
    if (!accesos::EsFormaGuardada(guardada)) {
        // An older clear value leaves the store as soon as it is proved right.
        guardada = accesos::FormaGuardada(respuesta);
        GuardarOpcion(clave, guardada);
    }
    // Runs after the rewrite above, because guardada must hold what is now in the store;
    // remembering the clear value would make the next call ask again.
    if (recordado) accesos::aceptados[static_cast<std::size_t>(nivel)] = guardada;
    return true;
}

void GuardarContrasena(int nivel, const QString& contrasena) {
    ComprobarNivel(nivel);
    const QString clave = accesos::ClaveContrasena(nivel);
    if (contrasena.isEmpty()) {
        GuardarOpcion(clave, QString());
        return;
    }
    const QString guardada = LeerOpcion(clave);
    // Hashing again would draw a new salt and change the stored text even for the same password. A
    // clear value fails the first test and goes on to be replaced by its hash.
    if (accesos::EsFormaGuardada(guardada) && accesos::Coincide(guardada, contrasena)) return;
    GuardarOpcion(clave, accesos::FormaGuardada(contrasena));
}

void OlvidarAccesos() {
    accesos::EmpezarProcesoNuevo();
    BorrarAccesosGuardados();
}

void PrepararAccesos() {
    OlvidarAccesos();
    for (int nivel = 0; nivel <= 3; ++nivel) {
        const QString clave = accesos::ClaveContrasena(nivel);
        const QString guardada = LeerOpcion(clave);
        // The clear value is itself the password, so it can be hashed without asking the user.
        // Empty levels stay open and hashed ones are left alone, so repeating this changes nothing
        // more.
        if (!guardada.isEmpty() && !accesos::EsFormaGuardada(guardada)) GuardarOpcion(clave, accesos::FormaGuardada(guardada));
    }
}

void AccesosYContrasenas(QWidget* ventana) {
    if (!ComprobarAcceso(AccesoContrasenas, ventana)) return;
    // A fresh editor each time: typed passwords never outlive the dialog.
    AperturaModal d(QStringLiteral("frmContraseñas"), ventana);
    if (d) d.Ejecutar();
    else AvisoNoDisponible(QStringLiteral("Accesos y Contraseñas"));
}

