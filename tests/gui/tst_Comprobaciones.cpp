// The Spanish checks run when the user leaves a field: province of a postal
// code, NIF letter, bank account check digits.

#include "core/Opciones.h"
#include "gui/modComprobacionesCajas.h"
#include "core/modComprobaciones.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QLineEdit>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {
// Compared with the whole list of texts shown, so the wording, the accents and the final full stop
// all have to match what ValidarNIF puts on screen.
const QString kMensajeNIF =
    QStringLiteral("Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF.");
const QString kMensajeDC =
    QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios.");
}  // namespace

// QTest runs each slot once for every row of its _data namesake, with fresh boxes each time. The
// ComprobarDC option is kept outside those boxes, so the tests that depend on it set it before
// their call.
class PruebaComprobaciones : public QObject {
    Q_OBJECT
private slots:
    void provincia_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("provincia");  // expected box text, starting from "Antes"
        QTest::newRow("Madrid") << "28080" << "Madrid";
        QTest::newRow("Barcelona cinco cifras") << "08001" << "Barcelona";
        // A four-digit code is taken as one that lost its leading zero: 8001 is read as 08001,
        // province 08, and not as province 80.
        QTest::newRow("Barcelona cuatro cifras") << "8001" << "Barcelona";
        QTest::newRow("acento") << "24001" << "León";
        QTest::newRow("sin acento") << "23001" << "Jaen";
        QTest::newRow("Alava") << "01001" << "Alava";
        QTest::newRow("Zaragoza") << "50001" << "Zaragoza";
        // 51 and 52 are genuine prefixes but have no name to give, so the box keeps its text just
        // as it does for 00 or 60.
        QTest::newRow("Ceuta sin entrada") << "51001" << "Antes";
        QTest::newRow("Melilla sin entrada") << "52001" << "Antes";
        QTest::newRow("00") << "00123" << "Antes";
        QTest::newRow("mayor de 52") << "60000" << "Antes";
        QTest::newRow("vacío") << "" << "Antes";
        // Begins with Madrid's 28, yet one letter further on rules out the whole code; the first
        // two characters do not decide alone.
        QTest::newRow("no numérico") << "28A01" << "Antes";
    }
    void provincia() {
        QFETCH(QString, codigo);
        QFETCH(QString, provincia);
        // The province box starts with a text that is no province, which tells a box left
        // untouched from one that was emptied.
        QLineEdit cp(codigo), prov(QStringLiteral("Antes"));
        ProvinciaDeCodigoPostal(&cp, &prov);
        QCOMPARE(prov.text(), provincia);
    }

    void letraNIF_data() {
        QTest::addColumn<qlonglong>("numero");
        QTest::addColumn<QString>("letra");
        // The remainder of the number divided by 23 picks the letter: 0 gives T, 12345678 leaves
        // 14 and gives Z, 22 is the highest remainder and gives E, and 24 wraps round to 1, R. The
        // LL suffix is needed because QTest wants each value in exactly its column's type.
        QTest::newRow("0") << 0LL << "T";
        QTest::newRow("12345678") << 12345678LL << "Z";
        QTest::newRow("resto 22") << 22LL << "E";
        QTest::newRow("resto 1") << 24LL << "R";
    }
    void letraNIF() {
        QFETCH(qlonglong, numero);
        QFETCH(QString, letra);
        QCOMPARE(QString(LetraNIF(numero)), letra);
    }

    void validarNIF_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("correcto") << "12345678Z" << "12345678Z" << false;
        // The box is rewritten in upper case even when there is nothing to report, and the letter
        // counts as correct in that form.
        QTest::newRow("minúscula") << "12345678z" << "12345678Z" << false;
        QTest::newRow("letra errónea") << "12345678A" << "12345678A" << true;
        QTest::newRow("sin letra") << "12345678" << "12345678" << true;
        // 1234567 leaves 19, whose letter is L, so Z is wrong for the number as well. The row with
        // a leading zero holds the same number with its right letter and passes.
        QTest::newRow("siete cifras") << "1234567Z" << "1234567Z" << true;
        QTest::newRow("con ceros a la izquierda") << "01234567L" << "01234567L" << false;
        // Z is the right letter for 12345678, so the dots and the dash are enough to bring the
        // warning; they also stay in the box.
        QTest::newRow("con puntos") << "12.345.678-Z" << "12.345.678-Z" << true;
        // A leading letter is put in upper case and the text passes without a warning, although it
        // has no letter at the end.
        QTest::newRow("empieza por letra") << "b12345678" << "B12345678" << false;
        QTest::newRow("vacío") << "" << "" << false;
        QTest::newRow("blancos") << "  " << "  " << false;
    }
    void validarNIF() {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(bool, aviso);
        pruebas::Entorno e;
        // Queued before the call, because the message is shown and answered inside ValidarNIF.
        if (aviso) e.ui.Responder(ui::Respuesta::Aceptar);
        QLineEdit caja(texto);
        ValidarNIF(&caja);
        QCOMPARE(caja.text(), queda);
        QCOMPARE(e.Textos(), aviso ? QStringList{kMensajeNIF} : QStringList{});
        if (aviso) QCOMPARE(e.ui.Mensajes().first().icono, ui::Icono::Critico);
        COMPROBAR_MENSAJES(e);
    }

    void digitoControl_data() {
        QTest::addColumn<QString>("entidadSucursal");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("dc");
        // Each digit is 11 less the remainder by 11 of a weighted sum. 00010001 has its ones under
        // weights 10 and 6: 16 leaves 5, giving 6. The account's last digit weighs 6, giving 5.
        // The bank and branch digit goes first, hence 65.
        QTest::newRow("1 1 1") << "00010001" << "0000000001" << "65";
        // The sum is 2 x 6 = 12, which leaves 1, and 11 - 1 = 10 does not fit in one digit, so it
        // becomes 1.
        QTest::newRow("cuenta 2 (10 pasa a 1)") << "00010001" << "0000000002" << "61";
        // A sum of 0 gives 11, which is written as 0.
        QTest::newRow("todo ceros") << "00000000" << "0000000000" << "00";
        // The letter adds nothing to the sum, so the account's digit is that of an account of
        // zeros.
        QTest::newRow("letra en la cuenta") << "00010001" << "000000000A" << "60";
        // Weights are applied from the left without padding: this 1 weighs 1, and 11 - 1 = 10
        // becomes 1. Padded to ten digits it would give 5, as in the first row.
        QTest::newRow("cuenta corta") << "00010001" << "1" << "61";
    }
    void calculaDC_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("despues");
        // For 12345678 the sum is 231, a multiple of 11, so 0; for 1234567890 it is 280, which
        // leaves 5, so 6. That makes 06 the right value in all four rows.
        QTest::newRow("comprobar y coincide") << QStringLiteral("Si") << QStringLiteral("06") << true << QStringLiteral("06");
        // The comparison is between texts, not numbers: 6 without its zero is refused and stays as
        // typed.
        QTest::newRow("comprobar y no coincide") << QStringLiteral("Si") << QStringLiteral("6") << false << QStringLiteral("6");
        QTest::newRow("completar") << QStringLiteral("No") << QStringLiteral("6") << true << QStringLiteral("06");
        // Only the exact spelling "Si" turns checking on; in lower case the wrong 99 is
        // overwritten and the call succeeds.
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
    void digitoControl() {
        QFETCH(QString, entidadSucursal);
        QFETCH(QString, cuenta);
        QFETCH(QString, dc);
        pruebas::Entorno e;
        GuardarOpcion(QStringLiteral("ComprobarDC"), QStringLiteral("No"));
        // 99 is the answer of no row, so a box that was not rewritten fails the comparison.
        QLineEdit caja(QStringLiteral("99"));
        CalcularDigitoControl(&caja, entidadSucursal, cuenta);
        QCOMPARE(caja.text(), dc);
        COMPROBAR_MENSAJES(e);
    }

    // With the option on, the typed digits are checked and never replaced.
    void comprobarDC_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("correcto") << "65" << false;
        // The right digits in the wrong order, so their position is checked too.
        QTest::newRow("erróneo") << "56" << true;
    }
    void comprobarDC() {
        QFETCH(QString, tecleado);
        QFETCH(bool, aviso);
        pruebas::Entorno e;
        GuardarOpcion(QStringLiteral("ComprobarDC"), QStringLiteral("Si"));
        if (aviso) e.ui.Responder(ui::Respuesta::Aceptar);
        QLineEdit caja(tecleado);
        CalcularDigitoControl(&caja, QStringLiteral("00010001"), QStringLiteral("0000000001"));
        // Put back before the comparisons, since a failing QCOMPARE returns at once and would
        // leave checking on for later tests.
        GuardarOpcion(QStringLiteral("ComprobarDC"), QStringLiteral("No"));
        QCOMPARE(caja.text(), tecleado);
        QCOMPARE(e.Textos(), aviso ? QStringList{kMensajeDC} : QStringList{});
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebaComprobaciones)

}  // namespace PRUEBA_UNICA

#include "tst_Comprobaciones.moc"
