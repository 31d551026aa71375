#include "platform/secrets/Secretos.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace secretos {

namespace {

Almacen* gInstalado = nullptr;

// A store that does not answer within this time counts as absent.
constexpr int kEsperaMaxima = 20000;  // ms

struct Respuesta {
    bool terminado = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString texto;
};

// Starts the job and waits for it. The job deletes itself when it finishes,
// even after a timeout, so the shared answer outlives this call.
std::shared_ptr<Respuesta> Esperar(QKeychain::Job* job) {
    auto r = std::make_shared<Respuesta>();
    // Never the library's plain-text fallback: that would write the secret
    // into a settings file.
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    QEventLoop bucle;
    QObject::connect(job, &QKeychain::Job::finished, &bucle, [r, &bucle](QKeychain::Job* j) {
        r->terminado = true;
        r->error = j->error();
        if (auto* lectura = qobject_cast<QKeychain::ReadPasswordJob*>(j)) r->texto = lectura->textData();
        bucle.quit();
    });
    QTimer::singleShot(kEsperaMaxima, &bucle, &QEventLoop::quit);
    job->start();
    if (!r->terminado) bucle.exec(QEventLoop::ExcludeUserInputEvents);
    return r;
}

Resultado Traducir(const Respuesta& r) {
    if (!r.terminado) return Resultado::Error;
    if (r.error == QKeychain::NoError) return Resultado::Correcto;
    if (r.error == QKeychain::EntryNotFound) return Resultado::NoEncontrado;
    return Resultado::Error;
}

}  // namespace

Almacen& Actual() {
    static AlmacenEscritorio escritorio;
    return gInstalado ? *gInstalado : escritorio;
}

void Establecer(Almacen* almacen) { gInstalado = almacen; }

Resultado AlmacenEscritorio::Leer(const QString& aplicacion, const QString& clave, QString& valor) {
    auto* job = new QKeychain::ReadPasswordJob(aplicacion);
    job->setKey(clave);
    const auto r = Esperar(job);
    const Resultado res = Traducir(*r);
    valor = res == Resultado::Correcto ? r->texto : QString();
    return res;
}

Resultado AlmacenEscritorio::Guardar(const QString& aplicacion, const QString& clave, const QString& valor) {
    auto* job = new QKeychain::WritePasswordJob(aplicacion);
    job->setKey(clave);
    job->setTextData(valor);
    return Traducir(*Esperar(job));
}

Resultado AlmacenEscritorio::Borrar(const QString& aplicacion, const QString& clave) {
    auto* job = new QKeychain::DeletePasswordJob(aplicacion);
    job->setKey(clave);
    return Traducir(*Esperar(job));
}

}  // namespace secretos
