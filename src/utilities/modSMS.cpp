/*
 * Counts, addresses and sends the text messages, and keeps their templates. A configured address
 * passes ComprobarDireccionSMS, the resulting base goes into PeticionEnvioSMS or PeticionSaldoSMS,
 * and the URL built there is handed to ClienteSMS. The client returns at once and reports later
 * through its signals, so it needs a running event loop. TextoResultadoEnvio and TextoFalloSaldo
 * turn a reported result into the user's message. Templates and client numbers come from the
 * shared database and take no part in the network side.
 */
#include "utilities/modSMS.h"

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

#include <QHostAddress>
#include <algorithm>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int kPrimeraParte = 160;
constexpr int kOtraParte = 153;

}  // namespace

ContadorSMS ContarSMS(int n) {
    ContadorSMS c;
    c.total = n;
    c.totalRestantes = kLongitudMensajeSMS - n;
    // An empty message still counts as one part, with 160 characters free.
    if (n <= kPrimeraParte) {
        c.mensajes = 1;
        c.caracteres = n;
        c.restantes = kPrimeraParte - n;
        return c;
    }
    // The excess over the first part is split into parts of 153. For 161, d and r are 1: two
    // parts, 1 character used, 152 free. For 313, r is 0: the second part is exactly full, with
    // 153 used and 0 free. With 314 a third part begins.
    const int d = n - kPrimeraParte;
    const int r = d % kOtraParte;
    c.mensajes = r > 0 ? 2 + (d - r) / kOtraParte : 1 + d / kOtraParte;
    c.caracteres = r > 0 ? r : kOtraParte;
    c.restantes = kOtraParte - c.caracteres;
    return c;
}

QString ListaDestinatarios(const QStringList& filas) {
    QString lista;
    for (const QString& f : filas) {
        if (lista.isEmpty()) lista = f;
        else lista += QLatin1Char(',') + f;
    }
    return lista;
}

QString SoloDigitos(const QString& texto) {
    QString r;
    // Signs and blanks are lost, a leading "+" included: "(91) 23-4" gives "91234".
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

std::optional<QString> SaldoDeRespuesta(const QString& respuesta) {
    const QStringList piezas = respuesta.split(QLatin1Char('|'));
    // Empty pieces count, so "a|b|c|" passes and gives an empty balance.
    if (piezas.size() < 4) return std::nullopt;
    return piezas.at(3);
}

QStringList TelefonosSuscritos() {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot("SELECT [Telefono 2] FROM Clientes WHERE Publicidad <> 0");
    for (; !rs.Eof(); rs.MoveNext()) {
        // Numbers are not compared with each other: two clients sharing one give it twice.
        const QString digitos = SoloDigitos(rs.Field(0).Texto());
        if (!digitos.isEmpty()) r << digitos;
    }
    return r;
}

QStringList LeerPlantillas() {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot("SELECT Texto FROM SMS ORDER BY Id");
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto();
    return r;
}

void GuardarPlantilla(const QString& texto) {
    db::Recordset rs = BaseDatosCompartida().OpenTable(QStringLiteral("SMS"));
    rs.AddNew();
    // Id is not set here, so the table has to supply it; LeerPlantillas sorts by it.
    rs.SetField(QStringLiteral("Texto"), db::Valor(texto));
    rs.Update();
}

void EliminarPlantilla(const QString& texto) {
    db::BaseDatos& bd = BaseDatosCompartida();
    // The table's own comparison ignores case; a template is told by its exact text.
    const db::Valor id = bd.Scalar("SELECT Id FROM SMS WHERE Texto = ? COLLATE BINARY ORDER BY Id LIMIT 1", {db::Valor(texto)});
    // Without this the DELETE would match no row and the caller would take the template for
    // deleted. Of two equal templates, just the one with the lower Id goes.
    if (id.EsNulo()) db::Lanzar(db::error::SinRegistroActual);
    bd.Execute("DELETE FROM SMS WHERE Id = ?", {id});
}

QString LeerDireccionSMS() { return LeerOpcion(QStringLiteral("DireccionSMS")).trimmed(); }

// Tests run in order and the first fault ends them, so the user gets one message at a time; base
// is filled in after the last test.
DireccionServicioSMS ComprobarDireccionSMS(const QString& direccion) {
    DireccionServicioSMS r;
    if (direccion.trimmed().isEmpty()) {
        r.error = QStringLiteral("No hay configurada ninguna dirección del servicio de SMS.");
        return r;
    }
    const QString texto = direccion.trimmed();
    const QUrl url(texto, QUrl::StrictMode);
    const bool segura = url.scheme() == QLatin1String("https");
    // Plain http only where nothing leaves the machine: a loopback address.
    const bool local = url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
    // Each fault its own answer, so that the user knows what to correct.
    const auto error = [&](const char* falta) {
        r.error = QStringLiteral("La dirección del servicio de SMS ") + QString::fromUtf8(falta);
        return r;
    };
    // Comes before the validity test, since strict parsing also refuses a blank but could give
    // just the general message.
    if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isSpace(); }))
        return error("no puede contener espacios en blanco.");
    // QHostAddress reads numeric addresses and resolves no names, so plain http to "localhost" is
    // refused while the numeric loopback address passes.
    if (!segura && !local) return error("debe empezar por https://.");
    if (!url.isValid()) return error("no es una dirección válida.");
    if (url.host().isEmpty()) return error("no indica ningún servidor tras https://.");
    // A bare "@" leaves userInfo empty, so the text between the second and third slash is searched
    // as well: there the pieces are "https:", "" and "@servidor".
    if (!url.userInfo().isEmpty() || texto.section(QLatin1Char('/'), 2, 2).contains(QLatin1Char('@')))
        return error("no puede llevar un usuario ni una contraseña delante del servidor.");
    // PeticionSMS appends the path and its own "?" to the base. After a query they would become
    // part of it, and after a fragment they would not be sent to the server at all.
    if (url.hasQuery()) return error("no puede llevar parámetros: quite lo que sigue al signo «?».");
    if (url.hasFragment()) return error("no puede llevar un fragmento: quite lo que sigue al signo «#».");
    r.base = url;
    return r;
}

QUrl PeticionSMS(const QUrl& base, const QString& ruta, const ParametrosSMS& parametros) {
    // Joined by hand: QUrlQuery would leave a "+" as it is, a blank at the gateway.
    QByteArray texto = base.toEncoded(QUrl::StripTrailingSlash) + ruta.toUtf8();
    // "?" opens the query and "&" joins the rest. A base path "/sms/" has lost its last slash by
    // now, as ruta brings its own.
    char separador = '?';
    for (const auto& [clave, valor] : parametros) {
        texto += separador;
        // Keys go in unencoded, so they must be plain names; a value "a+b" becomes "a%2Bb".
        texto += clave.toUtf8();
        texto += '=';
        texto += QUrl::toPercentEncoding(valor);
        separador = '&';
    }
    return QUrl::fromEncoded(texto, QUrl::StrictMode);
}

QUrl PeticionEnvioSMS(const QUrl& base, const QString& usuario, const QString& contrasena, const QString& remitente,
                      const QString& mensaje, const QString& destino) {
    return PeticionSMS(base, QStringLiteral("/APIv2/sendsms.php"),
                       {{QStringLiteral("username"), usuario},
                        {QStringLiteral("password"), contrasena},
                        {QStringLiteral("remitente"), remitente},
                        {QStringLiteral("mensaje"), mensaje},
                        {QStringLiteral("destino"), destino}});
}

QUrl PeticionSaldoSMS(const QUrl& base, const QString& usuario, const QString& contrasena) {
    // The message and the number are fixed, so the balance can be asked for before the user has
    // written anything.
    return PeticionSMS(base, QStringLiteral("/APIv2/quotesms.php"),
                       {{QStringLiteral("username"), usuario},
                        {QStringLiteral("password"), contrasena},
                        {QStringLiteral("mensaje"), QStringLiteral("prueba")},
                        {QStringLiteral("destino"), QStringLiteral("666666666")}});
}

namespace {

// What went wrong with a request, after "No se ha podido ...: ".
QString MotivoFallo(const ResultadoEnvioSMS& r) {
    if (!r.respondido) return QStringLiteral("el servicio no responde.");
    return QStringLiteral("el servicio ha respondido con el código ") + QString::number(r.codigo) + QLatin1Char('.');
}

// The answer's status, or none when nothing came back in time.
ResultadoEnvioSMS ResultadoDe(const QNetworkReply* r) {
    ResultadoEnvioSMS resultado;
    // The attribute is invalid when no HTTP status arrived, as after a time-out or a failed
    // connection; codigo is then 0.
    const QVariant estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    resultado.respondido = estado.isValid();
    resultado.codigo = estado.toInt();
    return resultado;
}

}  // namespace

QString TextoResultadoEnvio(const ResultadoEnvioSMS& r) {
    if (r.Enviado()) return QStringLiteral("Mensaje Enviado");
    return QStringLiteral("No se ha podido enviar el mensaje SMS: ") + MotivoFallo(r);
}

QString TextoFalloSaldo(const ResultadoEnvioSMS& r) {
    return QStringLiteral("No se ha podido consultar el saldo de SMS: ") + MotivoFallo(r);
}

ClienteSMS::ClienteSMS(QObject* padre) : QObject(padre), red_(new QNetworkAccessManager(this)) {}

ClienteSMS::~ClienteSMS() {
    // The manager is the parent of its replies, which is how the pending ones are found. abort()
    // emits finished at once, so the disconnect must come first or the handlers would run and emit
    // signals from an object being destroyed.
    for (QNetworkReply* r : red_->findChildren<QNetworkReply*>()) {
        r->disconnect(this);
        r->abort();
    }
}

QNetworkReply* ClienteSMS::Pedir(const QUrl& peticion) {
    QNetworkRequest p(peticion);
    p.setTransferTimeout(espera_);
    // Two equal sends have the same URL, and a cached answer would report a message that never
    // left.
    p.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    p.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return red_->get(p);
}

void ClienteSMS::Enviar(const QUrl& peticion) {
    QNetworkReply* r = Pedir(peticion);
    // A count and not a flag, because several sends may be under way together.
    ++envios_;
    connect(r, &QNetworkReply::finished, this, [this, r] {
        r->deleteLater();
        // Lowered before the signal, so that a slot asking EnvioPendiente no longer counts this
        // send. The reply is still valid on the next line, as deleteLater waits for the event
        // loop.
        --envios_;
        emit EnvioTerminado(ResultadoDe(r));
    });
}

void ClienteSMS::PedirSaldo(const QUrl& peticion) {
    // A second request is dropped without a signal; its caller gets the answer to the first.
    if (SaldoPendiente()) return;
    QNetworkReply* r = Pedir(peticion);
    saldo_ = r;
    connect(r, &QNetworkReply::finished, this, [this, r] {
        r->deleteLater();
        // Cleared by hand because the reply lives on until the event loop deletes it. A slot of
        // either signal can thus ask for the balance again at once.
        saldo_.clear();
        if (r->error() != QNetworkReply::NoError) {
            ResultadoEnvioSMS resultado = ResultadoDe(r);
            // With status 200 and a broken transfer the user would read that the service answered
            // with code 200; this makes the text say that it does not respond.
            if (resultado.codigo > 0 && resultado.codigo < 400) resultado.respondido = false;  // a transfer cut short
            emit SaldoFallido(resultado);
            return;
        }
        // An answer with fewer than four pieces ends the request with neither signal, so a
        // listener must not wait for one.
        if (const auto saldo = SaldoDeRespuesta(QString::fromUtf8(r->readAll()))) emit SaldoRecibido(*saldo);
    });
}
