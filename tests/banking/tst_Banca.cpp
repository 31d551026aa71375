// Account check digits, the IBAN prefix and its print form; the IBAN and bank
// code upgrades of a company file and the bank look-ups.

#include "banking/BIC.h"
#include "banking/iban.h"
#include "core/Catalogo.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QLineEdit>

using db::Valor;
using pruebas::Entorno;

class PruebaCuentas : public QObject {
    Q_OBJECT
private slots:
    // Real Spanish accounts and their published IBANs.
    void cuentas_data() {
        QTest::addColumn<QString>("entidadSucursal");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QString>("iban");
        QTest::newRow("ES91 2100 0418") << QStringLiteral("21000418") << QStringLiteral("0200051332") << QStringLiteral("45")
                                        << QStringLiteral("ES9121000418450200051332");
        QTest::newRow("ES79 2100 0813") << QStringLiteral("21000813") << QStringLiteral("0123456789") << QStringLiteral("61")
                                        << QStringLiteral("ES7921000813610123456789");
        QTest::newRow("ES68 1234 5678") << QStringLiteral("12345678") << QStringLiteral("1234567890") << QStringLiteral("06")
                                        << QStringLiteral("ES6812345678061234567890");
        QTest::newRow("ceros") << QStringLiteral("00000000") << QStringLiteral("0000000000") << QStringLiteral("00")
                               << QStringLiteral("ES8200000000000000000000");
        QTest::newRow("ES80 0182 2370") << QStringLiteral("01822370") << QStringLiteral("0201234567") << QStringLiteral("44")
                                        << QStringLiteral("ES8001822370440201234567");
    }
    void cuentas() {
        QFETCH(QString, entidadSucursal);
        QFETCH(QString, cuenta);
        QFETCH(QString, dc);
        QFETCH(QString, iban);
        QCOMPARE(DigitosControl(entidadSucursal, cuenta), dc);
        const QString ccc = entidadSucursal + dc + cuenta;
        QCOMPARE(CalculaIBAN(ccc, QStringLiteral("es")), iban.left(4));
        QCOMPARE(CalculaIBAN(ccc.left(8) + QLatin1Char(' ') + ccc.mid(8, 2) + QLatin1Char(' ') + ccc.mid(10), QStringLiteral("ES")), iban.left(4));
        // The check of the whole IBAN: moved digits modulo 97 give 1.
        const QString movido = iban.mid(4) + QStringLiteral("1428") + iban.mid(2, 2);
        int r = 0;
        for (QChar c : movido) r = (r * 10 + (c.unicode() - '0')) % 97;
        QCOMPARE(r, 1);
    }

    void casos() {
        QCOMPARE(CalculaIBAN(QString(), QStringLiteral("ES")), QString());
        QCOMPARE(CalculaIBAN(QStringLiteral("    "), QStringLiteral("ES")), QStringLiteral("ES82"));
        QCOMPARE(CalculaIBAN(QStringLiteral("00000000000000000000"), QString()), QStringLiteral("98"));
        QCOMPARE(DigitosControl(QStringLiteral("1234"), QStringLiteral("12A4567890")), DigitosControl(QStringLiteral("12340000"), QStringLiteral("1204567890")));
        QCOMPARE(FormatoIBAN(QStringLiteral("ES6812345678061234567890")), QStringLiteral("ES68 1234 5678 0612 3456 7890"));
        QCOMPARE(FormatoIBAN(QStringLiteral("ES6812")), QStringLiteral("ES68 12"));
        QCOMPARE(FormatoIBAN(QString()), QString());
    }

    void calculaDC_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("despues");
        QTest::newRow("comprobar y coincide") << QStringLiteral("Si") << QStringLiteral("06") << true << QStringLiteral("06");
        QTest::newRow("comprobar y no coincide") << QStringLiteral("Si") << QStringLiteral("6") << false << QStringLiteral("6");
        QTest::newRow("completar") << QStringLiteral("No") << QStringLiteral("6") << true << QStringLiteral("06");
        QTest::newRow("si en minúscula completa") << QStringLiteral("si") << QStringLiteral("99") << true << QStringLiteral("06");
    }
    void calculaDC() {
        QFETCH(QString, opcion);
        QFETCH(QString, caja);
        QFETCH(bool, resultado);
        QFETCH(QString, despues);
        Entorno e;
        GuardarOpcion(QStringLiteral("ComprobarDC"), opcion);
        QLineEdit dc;
        dc.setText(caja);
        if (!resultado) e.ui.Responder(ui::Respuesta::Aceptar);
        QCOMPARE(CalculaDC(&dc, QStringLiteral("12345678"), QStringLiteral("1234567890")), resultado);
        QCOMPARE(dc.text(), despues);
        if (!resultado) {
            QCOMPARE(e.Textos(), QStringList{QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios.")});
            QCOMPARE(e.ui.Mensajes().front().icono, ui::Icono::Critico);
        }
        COMPROBAR_MENSAJES(e);
        GuardarOpcion(QStringLiteral("ComprobarDC"), QString());
    }
};

class PruebaActualizaIBAN : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::ReiniciarVariables(); }

    void sinRuta() {
        Entorno e;
        ActualizaIBAN();
        CreaTablaBIC();
        QVERIFY(e.ui.Dialogos().isEmpty());
    }

    // Cancelled, the country is empty: the rows get the bare check digits, and
    // the next table asks again.
    void paisCancelado() {
        Entorno e;
        const QString f = QStringLiteral("11.MDB");
        QFile::remove(f);
        catalogo::CrearEmpresaAntigua(f);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            pruebas::Fila(bd, QStringLiteral("Recibos de Clientes"))
                .Con(QStringLiteral("Numero Recibo"), 1)
                .Con(QStringLiteral("Entidad"), QStringLiteral("1234"))
                .Con(QStringLiteral("Sucursal"), QStringLiteral("5678"))
                .Con(QStringLiteral("DC"), QStringLiteral("06"))
                .Con(QStringLiteral("Cuenta"), QStringLiteral("1234567890"))
                .Guardar();
            pruebas::Fila(bd, QStringLiteral("Recibos de Clientes")).Con(QStringLiteral("Numero Recibo"), 2).Guardar();
        }
        gRutaEmpresa = f;
        for (int i = 0; i < 10; ++i) e.ui.ResponderEntrada(QString());
        ActualizaIBAN();
        QCOMPARE(e.ui.Dialogos().size(), 10);
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        QCOMPARE(bd.Scalar(QStringLiteral("SELECT IBAN FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 1")).Texto(),
                 CalculaIBAN(QStringLiteral("12345678061234567890"), QString()));
        QCOMPARE(bd.Scalar(QStringLiteral("SELECT IBAN FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 2")).Texto(), QString());
        // Every table has the field now: no more questions.
        ActualizaIBAN();
        QCOMPARE(e.ui.Dialogos().size(), 10);
        COMPROBAR_MENSAJES(e);
    }

    void tablaDeBancos() {
        Entorno e;
        const QString f = QStringLiteral("12.MDB");
        QFile::remove(f);
        catalogo::CrearEmpresaAntigua(f);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            for (auto [codigo, entidad] : std::vector<std::pair<int, Valor>>{
                     {1, Valor(QStringLiteral("2100"))}, {2, Valor(QStringLiteral("9999"))}, {3, Valor(QString())}, {4, Valor::Nulo()}})
                pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Entidad"), entidad).Guardar();
        }
        gRutaEmpresa = f;
        CreaTablaBIC();
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        QCOMPARE(bd.Scalar(QStringLiteral("SELECT count(*) FROM BIC")).Entero(), 97);
        auto bic = [&](int c) { return bd.Scalar(QStringLiteral("SELECT BIC FROM Clientes WHERE Codigo = ?"), {Valor(c)}); };
        QCOMPARE(bic(1).Texto(), QStringLiteral("CAIXESBBXXX"));
        QCOMPARE(bic(2).Texto(), QString());
        QVERIFY(!bic(2).EsNulo());
        QCOMPARE(bic(3).Texto(), QString());
        QVERIFY(bic(4).EsNulo());
        QVERIFY(bd.TableDef(QStringLiteral("Clientes")).Campo(QStringLiteral("FechaFirma")));
        QCOMPARE(BuscaBIC(QStringLiteral("0049"), false), QStringLiteral("BSCHESMMXXX"));
        QCOMPARE(BuscaBIC(QStringLiteral("49"), false), QString());
        QCOMPARE(BuscaBIC(QStringLiteral("7777"), true), QStringLiteral("XXXXXXXXXXX"));
        QCOMPARE(BuscaNombreBanco(QStringLiteral("0128")), QStringLiteral(" BANKINTER, S.A. "));
        QCOMPARE(BuscaNombreBanco(QStringLiteral("7777")), QString());
        // An existing table is left as it is, even when emptied.
        bd.Execute(QStringLiteral("DELETE FROM BIC"));
        CreaTablaBIC();
        QCOMPARE(bd.Scalar(QStringLiteral("SELECT count(*) FROM BIC")).Entero(), 0);
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebaCuentas)
REGISTRAR_PRUEBA(PruebaActualizaIBAN)

#include "tst_Banca.moc"
