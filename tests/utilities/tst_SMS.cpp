// What the SMS window counts, joins and sends, without the window: the
// counters, the recipient list, the gateway address, and both requests
// against a gateway on the loopback address (raw request lines, answers,
// failures, and the password never in a message or a log line).

#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "utilities/modSMS.h"
#include "PasarelaPrueba.h"

#include <QSignalSpy>

namespace PRUEBA_UNICA {

using pruebas::PasarelaPrueba;

namespace {

// Every message Qt logs while it lives.
class Registro {
public:
    Registro() {
        lineas().clear();
        anterior_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lineas() << m; });
    }
    ~Registro() { qInstallMessageHandler(anterior_); }
    static QStringList& lineas() {
        static QStringList l;
        return l;
    }

private:
    QtMessageHandler anterior_;
};

QUrl Base(const QString& direccion) { return ComprobarDireccionSMS(direccion).base; }

}  // namespace

class PruebaSMS : public QObject {
    Q_OBJECT
private slots:
    void contador_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("esperado");  // messages, part, free, total, total free
        QTest::newRow("0") << 0 << QList<int>{1, 0, 160, 0, 1000};
        QTest::newRow("160") << 160 << QList<int>{1, 160, 0, 160, 840};
        QTest::newRow("161") << 161 << QList<int>{2, 1, 152, 161, 839};
        QTest::newRow("313") << 313 << QList<int>{2, 153, 0, 313, 687};
        QTest::newRow("314") << 314 << QList<int>{3, 1, 152, 314, 686};
        QTest::newRow("1000") << 1000 << QList<int>{7, 75, 78, 1000, 0};
    }
    void contador() {
        QFETCH(int, n);
        QFETCH(QList<int>, esperado);
        const ContadorSMS c = ContarSMS(n);
        QCOMPARE((QList<int>{c.mensajes, c.caracteres, c.restantes, c.total, c.totalRestantes}), esperado);
    }

    void destinatarios_data() {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("lista");
        QTest::newRow("A, vacía, B") << QStringList{"A", "", "B"} << "A,,B";
        QTest::newRow("vacía, A") << QStringList{"", "A"} << "A";
        QTest::newRow("una vacía") << QStringList{""} << "";
        QTest::newRow("ninguna") << QStringList{} << "";
        QTest::newRow("A, vacía al final") << QStringList{"A", ""} << "A,";
    }
    void destinatarios() {
        QFETCH(QStringList, filas);
        QFETCH(QString, lista);
        QCOMPARE(ListaDestinatarios(filas), lista);
    }

    void digitos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("digitos");
        QTest::newRow("separadores") << "600-11.22 33" << "600112233";
        QTest::newRow("prefijo") << "+34 600 11 22 33" << "34600112233";
        QTest::newRow("sin cifras") << "no tiene" << "";
    }
    void digitos() {
        QFETCH(QString, texto);
        QFETCH(QString, digitos);
        QCOMPARE(SoloDigitos(texto), digitos);
    }

    void direccion_data() {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("error");
        const QString vacia = QStringLiteral("No hay configurada ninguna dirección del servicio de SMS.");
        const QString https = QStringLiteral("La dirección del servicio de SMS debe empezar por https://.");
        QTest::newRow("vacía") << "" << vacia;
        QTest::newRow("blancos") << "   " << vacia;
        QTest::newRow("https") << "https://sms.example.com" << "";
        QTest::newRow("https con puerto") << "https://sms.example.com:8443/" << "";
        QTest::newRow("http a la propia máquina") << "http://127.0.0.1:8080" << "";
        QTest::newRow("http a ::1") << "http://[::1]:8080" << "";
        QTest::newRow("http a otra máquina") << "http://sms.example.com" << https;
        QTest::newRow("http a localhost por nombre") << "http://localhost:8080" << https;
        QTest::newRow("sin esquema") << "sms.example.com" << https;
        QTest::newRow("ftp") << "ftp://sms.example.com" << https;
        // A refused https address says what it has that the sender will not take.
        const QString usuario =
            QStringLiteral("La dirección del servicio de SMS no puede llevar un usuario ni una contraseña delante del servidor.");
        QTest::newRow("con usuario") << "https://yo:clave@sms.example.com" << usuario;
        QTest::newRow("con usuario sin clave") << "https://yo@sms.example.com" << usuario;
        QTest::newRow("con consulta") << "https://sms.example.com/?a=b"
                                      << "La dirección del servicio de SMS no puede llevar parámetros: quite lo que sigue al signo «?».";
        QTest::newRow("con fragmento") << "https://sms.example.com/#envio"
                                       << "La dirección del servicio de SMS no puede llevar un fragmento: quite lo que sigue al signo «#».";
        QTest::newRow("con un blanco") << "https://sms.example .com"
                                       << "La dirección del servicio de SMS no puede contener espacios en blanco.";
        QTest::newRow("con un tabulador") << "https://sms.example.com/\tx"
                                          << "La dirección del servicio de SMS no puede contener espacios en blanco.";
        QTest::newRow("sin servidor") << "https://" << "La dirección del servicio de SMS no indica ningún servidor tras https://.";
        QTest::newRow("carácter no válido") << "https://sms.example.com/a^b"
                                            << "La dirección del servicio de SMS no es una dirección válida.";
    }
    void direccion() {
        QFETCH(QString, direccion);
        QFETCH(QString, error);
        const DireccionServicioSMS d = ComprobarDireccionSMS(direccion);
        QCOMPARE(d.error, error);
        QCOMPARE(d.base.isValid(), error.isEmpty());
    }

    void respuestaSaldo_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("saldo");  // "-" none
        QTest::newRow("cuatro piezas") << "a|b|c|42" << "42";
        QTest::newRow("más piezas") << "OK|x|y|17|z" << "17";
        QTest::newRow("cuarta vacía") << "a|b|c|" << "";
        QTest::newRow("tres piezas") << "a|b|c" << "-";
        QTest::newRow("vacía") << "" << "-";
    }
    void respuestaSaldo() {
        QFETCH(QString, respuesta);
        QFETCH(QString, saldo);
        const auto s = SaldoDeRespuesta(respuesta);
        QCOMPARE(s ? *s : QStringLiteral("-"), saldo);
    }

    // Both requests as the gateway receives them: the path, the keys in their
    // order, every value percent-encoded from UTF-8, and what they decode to.
    void peticiones() {
        pruebas::Entorno e;
        PasarelaPrueba pasarela;
        ClienteSMS cliente;
        QSignalSpy enviado(&cliente, &ClienteSMS::EnvioTerminado);
        const QUrl base = Base(pasarela.Direccion());
        const QString mensaje = QStringLiteral("1+1 & #2 al 50% \nAño, ñu");
        cliente.Enviar(PeticionEnvioSMS(base, QStringLiteral("carpintería"), QStringLiteral("p+s&w"), QStringLiteral("Taller"),
                                        mensaje, ListaDestinatarios({QStringLiteral("600 11"), QString(), QStringLiteral("+34700")})));
        QTRY_COMPARE(enviado.count(), 1);
        cliente.PedirSaldo(PeticionSaldoSMS(base, QStringLiteral("u"), QStringLiteral("c")));
        QTRY_COMPARE(pasarela.lineas.size(), 2);
        QCOMPARE(pasarela.lineas[0],
                 QStringLiteral("GET /APIv2/sendsms.php?username=carpinter%C3%ADa&password=p%2Bs%26w&remitente=Taller"
                                "&mensaje=1%2B1%20%26%20%232%20al%2050%25%20%0AA%C3%B1o%2C%20%C3%B1u"
                                "&destino=600%2011%2C%2C%2B34700 HTTP/1.1"));
        QCOMPARE(PasarelaPrueba::Valores(pasarela.lineas[0]),
                 (QStringList{"username=carpintería", "password=p+s&w", "remitente=Taller", "mensaje=" + mensaje,
                              "destino=600 11,,+34700"}));
        QCOMPARE(pasarela.lineas[1], QStringLiteral("GET /APIv2/quotesms.php?username=u&password=c&mensaje=prueba"
                                                    "&destino=666666666 HTTP/1.1"));
        // A base address with a path keeps it, without doubling its slash.
        QCOMPARE(PeticionSaldoSMS(Base(QStringLiteral("https://sms.example.com/pasarela/")), QStringLiteral("u"), QStringLiteral("c"))
                     .toEncoded(),
                 QByteArray("https://sms.example.com/pasarela/APIv2/quotesms.php?username=u&password=c&mensaje=prueba"
                            "&destino=666666666"));
    }

    // The balance: only an answer of four pieces changes it; one request at a time.
    void saldo_data() {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<bool>("responder");
        QTest::addColumn<QString>("saldo");  // "-" none
        QTest::newRow("cuatro piezas") << 200 << QByteArray("a|b|c|42") << true << "42";
        QTest::newRow("tres piezas") << 200 << QByteArray("a|b|c") << true << "-";
        QTest::newRow("error del servicio") << 500 << QByteArray("a|b|c|42") << true << "-";
        QTest::newRow("sin respuesta") << 200 << QByteArray() << false << "-";
    }
    void saldo() {
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        QFETCH(bool, responder);
        QFETCH(QString, saldo);
        pruebas::Entorno e;
        PasarelaPrueba pasarela;
        pasarela.estado = estado;
        pasarela.cuerpo = cuerpo;
        pasarela.responder = responder;
        ClienteSMS cliente;
        cliente.EstablecerEspera(200);
        QSignalSpy recibido(&cliente, &ClienteSMS::SaldoRecibido);
        const QUrl peticion = PeticionSaldoSMS(Base(pasarela.Direccion()), QStringLiteral("u"), QStringLiteral("c"));
        cliente.PedirSaldo(peticion);
        cliente.PedirSaldo(peticion);  // still pending: not sent again
        QVERIFY(cliente.SaldoPendiente());
        QTRY_VERIFY(!cliente.SaldoPendiente());
        QCOMPARE(pasarela.lineas.size(), 1);
        QCOMPARE(recibido.count(), saldo == QLatin1String("-") ? 0 : 1);
        if (!recibido.isEmpty()) QCOMPARE(recibido.first().first().toString(), saldo);
        // Once answered, the next one goes.
        cliente.PedirSaldo(peticion);
        QTRY_COMPARE(pasarela.lineas.size(), 2);
    }

    // A send is told as it ended; the password is in no text and no log line.
    void envio_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("texto");
        QTest::newRow("200") << "200" << "Mensaje Enviado";
        QTest::newRow("302 sin destino") << "302" << "Mensaje Enviado";
        QTest::newRow("404") << "404" << "No se ha podido enviar el mensaje SMS: el servicio ha respondido con el código 404.";
        QTest::newRow("503") << "503" << "No se ha podido enviar el mensaje SMS: el servicio ha respondido con el código 503.";
        QTest::newRow("puerto cerrado") << "cerrado" << "No se ha podido enviar el mensaje SMS: el servicio no responde.";
        QTest::newRow("sin respuesta a tiempo") << "mudo" << "No se ha podido enviar el mensaje SMS: el servicio no responde.";
    }
    void envio() {
        QFETCH(QString, caso);
        QFETCH(QString, texto);
        pruebas::Entorno e;
        Registro registro;
        PasarelaPrueba pasarela;
        pasarela.responder = caso != QLatin1String("mudo");
        if (pasarela.responder && caso != QLatin1String("cerrado")) pasarela.estado = caso.toInt();
        ClienteSMS cliente;
        cliente.EstablecerEspera(200);
        QSignalSpy terminado(&cliente, &ClienteSMS::EnvioTerminado);
        const QString direccion = caso == QLatin1String("cerrado") ? PasarelaPrueba::DireccionCerrada() : pasarela.Direccion();
        cliente.Enviar(PeticionEnvioSMS(Base(direccion), QStringLiteral("usuario"), QStringLiteral("s3cr3t"), QStringLiteral("Taller"),
                                        QStringLiteral("Hola"), QStringLiteral("600112233")));
        QVERIFY(cliente.EnvioPendiente());
        QTRY_COMPARE(terminado.count(), 1);
        QVERIFY(!cliente.EnvioPendiente());
        const auto r = terminado.first().first().value<ResultadoEnvioSMS>();
        QCOMPARE(TextoResultadoEnvio(r), texto);
        for (const QString& l : Registro::lineas()) QVERIFY2(!l.contains(QLatin1String("s3cr3t")), qPrintable(l));
        QVERIFY(!texto.contains(QLatin1String("s3cr3t")));
    }
};

REGISTRAR_PRUEBA(PruebaSMS)

}  // namespace PRUEBA_UNICA

#include "tst_SMS.moc"
