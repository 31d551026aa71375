// The IBAN and bank-code upgrades of a company file, and the bank look-ups.

#include "banking/BIC.h"
#include "banking/iban.h"
#include "company/modEstructura.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {


using db::Valor;
using pruebas::Entorno;

// Checks two upgrades of a company file, ActualizaIBAN and CreaTablaBIC, and the look-ups by bank
// code. The tests that need data build an old-format file, write a few rows, put its path in
// gRutaEmpresa, run the upgrade and read the result back through a new connection. The path must
// be set before the upgrade is called, since neither upgrade takes an argument. Entorno supplies
// the scripted answers and records the dialogs that the tests count.
class PruebaActualizaIBAN : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test slot, so a test must set gRutaEmpresa in its own body.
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
        pruebas::CrearEmpresaAntigua(f);
        {
            // The inner block ends this connection before the upgrade works on the same file.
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
        // One empty answer for each of the ten questions expected below.
        for (int i = 0; i < 10; ++i) e.ui.ResponderEntrada(QString());
        ActualizaIBAN();
        QCOMPARE(e.ui.Dialogos().size(), 10);
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        // The expected account is the row's four fields joined in order: 1234 + 5678 + 06 +
        // 1234567890, twenty digits.
        QCOMPARE(bd.Scalar("SELECT IBAN FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 1").Texto(),
                 CalculaIBAN(QStringLiteral("12345678061234567890"), QString()));
        QCOMPARE(bd.Scalar("SELECT IBAN FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 2").Texto(), QString());
        // Every table has the field now: no more questions.
        ActualizaIBAN();
        // The count is cumulative, so ten again means the second run asked nothing.
        QCOMPARE(e.ui.Dialogos().size(), 10);
        COMPROBAR_MENSAJES(e);
    }

    void tablaDeBancos() {
        Entorno e;
        const QString f = QStringLiteral("12.MDB");
        pruebas::CrearEmpresaAntigua(f);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            // One client for each case: a listed code, an unlisted one, empty text and null.
            for (auto [codigo, entidad] : std::vector<std::pair<int, Valor>>{
                     {1, Valor(QStringLiteral("2100"))}, {2, Valor(QStringLiteral("9999"))}, {3, Valor(QString())}, {4, Valor::Nulo()}})
                pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Entidad"), entidad).Guardar();
        }
        gRutaEmpresa = f;
        CreaTablaBIC();
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM BIC").Entero(), 97);
        // Returns the Valor, not its text, so that null and empty text can be told apart.
        auto bic = [&](int c) { return bd.Scalar("SELECT BIC FROM Clientes WHERE Codigo = ?", {Valor(c)}); };
        QCOMPARE(bic(1).Texto(), QStringLiteral("CAIXESBBXXX"));
        QCOMPARE(bic(2).Texto(), QString());
        // An unlisted code leaves empty text, while the null code of client 4 leaves null.
        QVERIFY(!bic(2).EsNulo());
        QCOMPARE(bic(3).Texto(), QString());
        QVERIFY(bic(4).EsNulo());
        QVERIFY(bd.TableDef(QStringLiteral("Clientes")).Campo(QStringLiteral("FechaFirma")));
        QCOMPARE(BuscaBIC(QStringLiteral("0049"), false), QStringLiteral("BSCHESMMXXX"));
        // The code is matched with its leading zeros: 0049 is found, 49 is not.
        QCOMPARE(BuscaBIC(QStringLiteral("49"), false), QString());
        // With true, an unlisted code gives eleven X; with false, as above, empty text.
        QCOMPARE(BuscaBIC(QStringLiteral("7777"), true), QStringLiteral("XXXXXXXXXXX"));
        // The name comes back with its leading and trailing spaces.
        QCOMPARE(BuscaNombreBanco(QStringLiteral("0128")), QStringLiteral(" BANKINTER, S.A. "));
        QCOMPARE(BuscaNombreBanco(QStringLiteral("7777")), QString());
        // An existing table is left as it is, even when emptied.
        bd.Execute("DELETE FROM BIC");
        CreaTablaBIC();
        // A refill would have brought the count back to 97.
        QCOMPARE(bd.Scalar("SELECT count(*) FROM BIC").Entero(), 0);
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebaActualizaIBAN)

}  // namespace PRUEBA_UNICA

#include "tst_ActualizaIBAN.moc"
