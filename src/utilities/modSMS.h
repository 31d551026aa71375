#pragma once
// What the SMS window counts, joins, keeps and sends: the message counters,
// the recipient list, the numbers of the clients who accept advertising, the
// message templates of [SMS] and the gateway's two requests.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

inline constexpr int kLongitudMensajeSMS = 1000;

// A message of n characters: the first part holds 160, each further one 153.
struct ContadorSMS {
    int mensajes = 0;        // parts sent
    int caracteres = 0;      // characters of the last part
    int restantes = 0;       // characters still free in that part
    int total = 0;           // the message's length
    int totalRestantes = 0;  // the room left in the message box
};
ContadorSMS ContarSMS(int n);

// The recipients the send names: the rows' texts joined with ",", where
// empty rows before the first text add nothing and every row after it adds
// its comma ("A", "", "B" give "A,,B").
QString ListaDestinatarios(const QStringList& filas);
// The digits of the text, in order.
QString SoloDigitos(const QString& texto);
// The balance of the gateway's answer: its fourth "|" piece; nullopt when
// the answer has fewer pieces.
std::optional<QString> SaldoDeRespuesta(const QString& respuesta);

// The [Telefono 2] digits of every client with [Publicidad], in the order
// read; a number without digits is left out.
QStringList TelefonosSuscritos();

// The texts of [SMS] in the order they were stored.
QStringList LeerPlantillas();
void GuardarPlantilla(const QString& texto);
// Deletes the first stored row whose text is exactly this one (case and all);
// no such row is the engine's "no current record" (3021).
void EliminarPlantilla(const QString& texto);

// The gateway's base address, the setting "DireccionSMS" of "Opciones".
QString LeerDireccionSMS();
// The base address as a URL, or the message that refuses it: empty, or not
// https (plain http only to a loopback address, as the tests' gateway).
struct DireccionServicioSMS {
    QUrl base;
    QString error;  // empty when the address can be used
};
DireccionServicioSMS ComprobarDireccionSMS(const QString& direccion);

// The requests: the base address, the path and the query in the gateway's key
// order, each value UTF-8 and percent-encoded (a "+" would read as a blank).
using ParametrosSMS = std::vector<std::pair<QString, QString>>;
QUrl PeticionSMS(const QUrl& base, const QString& ruta, const ParametrosSMS& parametros);
QUrl PeticionEnvioSMS(const QUrl& base, const QString& usuario, const QString& contrasena, const QString& remitente,
                      const QString& mensaje, const QString& destino);
QUrl PeticionSaldoSMS(const QUrl& base, const QString& usuario, const QString& contrasena);

// How a send ended, and the text that tells the user.
struct ResultadoEnvioSMS {
    bool respondido = false;  // an HTTP answer arrived in time
    int codigo = 0;           // its status
    bool Enviado() const { return respondido && codigo > 0 && codigo < 400; }
};
QString TextoResultadoEnvio(const ResultadoEnvioSMS& r);
// Why a balance request brought no balance, told as a send's failure is.
QString TextoFalloSaldo(const ResultadoEnvioSMS& r);

// Sends the requests without blocking; each answer comes by a signal. The
// URLs carry the password: they are never logged or shown, and Qt's error
// texts, which contain them, are never read. No disk cache.
class ClienteSMS : public QObject {
    Q_OBJECT
public:
    static constexpr int kEsperaMs = 10000;  // the transfer time-out

    explicit ClienteSMS(QObject* padre = nullptr);
    // Requests still pending are dropped unanswered: no signal comes.
    ~ClienteSMS() override;
    // The time-out of the requests made from now on.
    void EstablecerEspera(int ms) { espera_ = ms; }
    void Enviar(const QUrl& peticion);
    // Asks for the balance unless a request for it is still pending.
    void PedirSaldo(const QUrl& peticion);
    bool SaldoPendiente() const { return !saldo_.isNull(); }
    bool EnvioPendiente() const { return envios_ > 0; }

signals:
    void EnvioTerminado(ResultadoEnvioSMS resultado);
    // Only an answer of four pieces or more gives a balance.
    void SaldoRecibido(const QString& saldo);
    // No answer, or an answer with an error status.
    void SaldoFallido(ResultadoEnvioSMS resultado);

private:
    QNetworkReply* Pedir(const QUrl& peticion);

    QNetworkAccessManager* red_;
    QPointer<QNetworkReply> saldo_;
    int envios_ = 0;
    int espera_ = kEsperaMs;
};
