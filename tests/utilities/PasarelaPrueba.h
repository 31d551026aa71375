#pragma once
// The SMS gateway of the tests: an HTTP server on 127.0.0.1, on a port the
// system picks, that records each request line as it came and answers every
// request with the status and text it is given, or holds it unanswered.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace pruebas {

class PasarelaPrueba : public QObject {
public:
    PasarelaPrueba();

    int estado = 200;
    QByteArray cuerpo;
    bool responder = true;  // false: the request stays unanswered

    // The request lines received, "GET /ruta?consulta HTTP/1.1".
    QStringList lineas;
    // "http://127.0.0.1:<port>".
    QString Direccion() const;
    // A loopback address where nothing listens.
    static QString DireccionCerrada();
    // The query values of a request line, decoded, in their order: "clave=valor".
    static QStringList Valores(const QString& linea);
    // The path of a request line.
    static QString Ruta(const QString& linea);

private:
    QTcpServer servidor_;
    QList<QPointer<QTcpSocket>> retenidas_;
};

}  // namespace pruebas
