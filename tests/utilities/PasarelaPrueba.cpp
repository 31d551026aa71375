/*
 * A small HTTP responder driven by socket signals, so it needs a running event loop. Bytes gather
 * per connection until the blank line that ends the headers; then the request line is recorded and
 * the socket is answered or held. The public fields are read at that moment, so a test can change
 * them between requests.
 */
#include "PasarelaPrueba.h"

#include <QUrl>

namespace pruebas {

PasarelaPrueba::PasarelaPrueba() {
    servidor_.listen(QHostAddress(QHostAddress::LocalHost), 0);
    connect(&servidor_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = servidor_.nextPendingConnection()) {
            auto* recibido = new QByteArray;
            connect(s, &QObject::destroyed, this, [recibido] { delete recibido; });
            connect(s, &QTcpSocket::readyRead, this, [this, s, recibido] {
                recibido->append(s->readAll());
                // A request can arrive in pieces; nothing is recorded before its headers are
                // complete.
                if (!recibido->contains("\r\n\r\n")) return;
                lineas << QString::fromLatin1(recibido->left(recibido->indexOf("\r\n")));
                recibido->clear();
                if (!responder) {
                    retenidas_ << s;
                    return;
                }
                s->write("HTTP/1.1 " + QByteArray::number(estado) + " Respuesta\r\nContent-Type: text/plain\r\nContent-Length: " +
                         QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo);
                // Closes only after the pending bytes are written.
                s->disconnectFromHost();
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString PasarelaPrueba::Direccion() const { return QStringLiteral("http://127.0.0.1:%1").arg(servidor_.serverPort()); }

QString PasarelaPrueba::DireccionCerrada() {
    QTcpServer s;
    s.listen(QHostAddress(QHostAddress::LocalHost), 0);
    // Read before close(), after which serverPort() returns 0.
    const quint16 puerto = s.serverPort();
    s.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(puerto);
}

QStringList PasarelaPrueba::Valores(const QString& linea) {
    // "GET /r?a=1&b=x%20y HTTP/1.1" gives "a=1" and "b=x y". Splitting comes before decoding, so
    // an encoded "&" stays inside its value.
    const QString objetivo = linea.section(QLatin1Char(' '), 1, 1);
    QStringList r;
    for (const QString& par : objetivo.section(QLatin1Char('?'), 1).split(QLatin1Char('&'))) {
        const QString clave = par.section(QLatin1Char('='), 0, 0);
        r << clave + QLatin1Char('=') + QUrl::fromPercentEncoding(par.section(QLatin1Char('='), 1).toLatin1());
    }
    return r;
}

QString PasarelaPrueba::Ruta(const QString& linea) { return linea.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('?'), 0, 0); }

}  // namespace pruebas
