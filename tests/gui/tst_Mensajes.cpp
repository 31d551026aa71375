// The error report, printer warning, trace and please-wait window; start-up
// of the shared state.

#include "core/Opciones.h"
#include "gui/modArranque.h"
#include "core/modFormato.h"
#include "core/modInicio.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "gui/frmMensaje.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QLabel>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

// Exercises the program's error, printer, trace and please-wait messages, and then the shared
// state that start-up leaves behind. Each test that shows or starts something builds its own
// Entorno, queues the answer with Responder before the call that will show a message, and then
// reads back the recorded texts, icons and pointer. Options are written through GuardarOpcion
// ahead of the call that reads them. The start-up tests work on global variables, so those are
// reset before each run, and any option they set is cleared again at the end.
class PruebaMostrarError : public QObject {
    Q_OBJECT
private slots:
    // The expected text is the number, a line break, the description and a closing stop. The stop
    // is added even when the description is empty, which is why the row for error 0 ends in a lone
    // full stop on its second line.
    void texto_data() {
        QTest::addColumn<long>("numero");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("texto");
        QTest::newRow("una palabra") << 13L << QStringLiteral("Desbordamiento")
                                     << QStringLiteral("Se ha producido el error nº 13.\nDesbordamiento.");
        QTest::newRow("sin error") << 0L << QString() << QStringLiteral("Se ha producido el error nº 0.\n.");
        // Engine numbers can be large and negative; this one still fits a 32-bit long, so the row
        // holds on platforms where long is that short.
        QTest::newRow("negativo") << -2147217900L << QStringLiteral("Fallo")
                                  << QStringLiteral("Se ha producido el error nº -2147217900.\nFallo.");
        // A description that closes its own sentence gets no second stop.
        QTest::newRow("con su punto") << 3021L << QStringLiteral("El recibo 4 ya no está. No se ha generado la remesa.")
                                      << QStringLiteral("Se ha producido el error nº 3021.\nEl recibo 4 ya no está. No se ha generado la remesa.");
        // A question mark also counts as closing the sentence, so no stop follows it.
        QTest::newRow("con su pregunta") << 5L << QStringLiteral("¿Qué fichero?") << QStringLiteral("Se ha producido el error nº 5.\n¿Qué fichero?");
    }
    void texto() {
        QFETCH(long, numero);
        QFETCH(QString, descripcion);
        QFETCH(QString, texto);
        Entorno e;
        // Starting from the wait pointer is what gives the last pointer check its meaning:
        // MostrarError itself has to put it back to normal.
        e.ui.EstablecerPuntero(ui::Puntero::Espera);
        e.ui.Responder(ui::Respuesta::Aceptar);
        MostrarError(numero, descripcion);
        // The size is checked first because a failed QCOMPARE leaves the function, so front() is
        // not reached on an empty list.
        QCOMPARE(e.ui.Mensajes().size(), 1);
        const ui::MensajeMostrado& m = e.ui.Mensajes().front();
        QCOMPARE(m.texto, texto);
        QCOMPARE(m.icono, ui::Icono::Informacion);
        QCOMPARE(m.botones, ui::Botones::Aceptar);
        QCOMPARE(m.titulo, QStringLiteral("Norvalte Brevantilo"));
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }

    // A handler's trap reports the engine's own number and description.
    void errorDelMotor() {
        Entorno e;
        db::BaseDatos bd = db::BaseDatos::Crear(QStringLiteral("vacia.MDB"));
        e.ui.Responder(ui::Respuesta::Aceptar);
        // The new database has no Clientes table, so OpenTable fails inside Proteger, which shows
        // the message and returns false instead of letting the error out.
        const bool ok = Proteger([&] { bd.OpenTable(QStringLiteral("Clientes")); });
        QVERIFY(!ok);
        QCOMPARE(e.Textos().front(), QStringLiteral("Se ha producido el error nº 3078.\nNo se encuentra la tabla 'Clientes'."));
        COMPROBAR_MENSAJES(e);
    }

    void impresora() {
        Entorno e;
        QVERIFY(HayImpresora());
        // HayImpresora follows this list: it is true with the environment's initial printers and
        // false once the list is empty.
        e.impresion.impresoras.clear();
        QVERIFY(!HayImpresora());
        e.ui.Responder(ui::Respuesta::Aceptar);
        AvisoSinImpresora();
        QCOMPARE(e.Textos(), QStringList{QStringLiteral("No existe ninguna impresora instalada en este equipo.")});
        QCOMPARE(e.ui.Mensajes().front().icono, ui::Icono::Informacion);
        COMPROBAR_MENSAJES(e);
    }

    // Only the exact value 1 turns the trace on. The value is not trimmed, so a leading blank
    // keeps it off, and Si does not count as yes here.
    void depuracion_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("muestra");
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("Si") << QStringLiteral("Si") << false;
        QTest::newRow("blanco y 1") << QStringLiteral(" 1") << false;
        QTest::newRow("vacío") << QString() << false;
    }
    void depuracion() {
        QFETCH(QString, valor);
        QFETCH(bool, muestra);
        Entorno e;
        GuardarOpcion(QStringLiteral("Debug"), valor);
        // An answer is queued only for the row that shows a message; in the others the message
        // count must stay at 0.
        if (muestra) e.ui.Responder(ui::Respuesta::Aceptar);
        MensajeDepuracion(QStringLiteral("Paso 3"));
        QCOMPARE(e.ui.Mensajes().size(), muestra ? 1 : 0);
        if (muestra) QCOMPARE(e.ui.Mensajes().front().icono, ui::Icono::Ninguno);
        COMPROBAR_MENSAJES(e);
    }

    void espera() {
        Entorno e;
        CerrarEspera();  // without a window: only the pointer
        // Passing false asks for the current window without creating one, so null means that none
        // exists.
        QCOMPARE(frmMensaje::Instancia(false), nullptr);
        MostrarEspera(QStringLiteral("Primero."));
        // The second call must reuse the open window and replace its text; the count of visible
        // windows below would be 2 if it opened another.
        MostrarEspera(QStringLiteral("Reparando Base de Datos."));
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Espera);
        int visibles = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmMensaje*>(w) && w->isVisible()) ++visibles;
        QCOMPARE(visibles, 1);
        QCOMPARE(frmMensaje::Instancia(false)->Label1->text(), QStringLiteral("Reparando Base de Datos."));
        QCOMPARE(frmMensaje::Instancia(false)->Label2->text(), QStringLiteral("Espere un momento por favor ..."));
        CerrarEspera();
        QCOMPARE(frmMensaje::Instancia(false), nullptr);
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
    }
};

class PruebaInicio : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so globals set by one row do
    // not reach the next.
    void init() { pruebas::ReiniciarVariables(); }

    // A window without the menu items: the series-B step fails and is skipped,
    // the steps after it still run.
    void estadoInicial() {
        Entorno e;
        QWidget ventana;
        InicializarPrograma(&ventana);
        QCOMPARE(gFormPrincipal, &ventana);
        QCOMPARE(gRutaPrograma, QDir::currentPath());
        QCOMPARE(gCambioMoneda, 166.386);
        QVERIFY(gDual);
        // The casts give both sides of QCOMPARE the same type, int, whatever integer type the
        // globals are declared with.
        QCOMPARE(int(gDecimalesPesetas), 0);
        QCOMPARE(int(gDecimalesEuros), 2);
        QCOMPARE(int(gDecimalesCantidades), 2);
        QCOMPARE(int(gDecimalesDescuento), 2);
        QCOMPARE(int(gDecimalesUnidades), 2);
        QCOMPARE(int(gDecimalesAncho), 0);
        QCOMPARE(int(gMonedaPrincipal), 0);
        QVERIFY(!gAvisarRiesgo && !gActualizarPVP);
        QCOMPARE(gCajaRecibos, 0);
        QVERIFY(gEstadoRecibos.isEmpty());
        QVERIFY(gPedirEmpresa);
        QCOMPARE(gFuentesPantalla, e.sistema.fuentesPantalla);
        QVERIFY(!BaseDatosCompartidaAbierta());
        COMPROBAR_MENSAJES(e);
    }

    // A missing option means on. Once present, only the exact spelling Si means on; the comparison
    // is case-sensitive, so si and SI give false.
    void modoB_data() {
        QTest::addColumn<bool>("presente");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("modo");
        QTest::newRow("ausente") << false << QString() << true;
        QTest::newRow("Si") << true << QStringLiteral("Si") << true;
        QTest::newRow("No") << true << QStringLiteral("No") << false;
        QTest::newRow("si") << true << QStringLiteral("si") << false;
        QTest::newRow("SI") << true << QStringLiteral("SI") << false;
    }
    void modoB() {
        QFETCH(bool, presente);
        QFETCH(QString, valor);
        QFETCH(bool, modo);
        Entorno e;
        if (presente) GuardarOpcion(QStringLiteral("ModoB"), valor);
        QWidget ventana;
        InicializarPrograma(&ventana);
        QCOMPARE(gModoB, modo);
        // The option is deleted, not blanked, because its absence is a case of its own with its
        // own result.
        if (presente) BorrarOpcion(QStringLiteral("ModoB"));
    }

    // The program's own number format, unless the option keeps the system's.
    void formatoNumerico_data() {
        // Only the exact spelling Si keeps the system's separators; si in lower case still gives
        // the program's own.
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<bool>("propio");
        QTest::newRow("ausente") << QString() << true;
        QTest::newRow("No") << QStringLiteral("No") << true;
        QTest::newRow("si") << QStringLiteral("si") << true;
        QTest::newRow("Si") << QStringLiteral("Si") << false;
    }
    void formatoNumerico() {
        QFETCH(QString, opcion);
        QFETCH(bool, propio);
        Entorno e;
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), opcion);
        QWidget ventana;
        InicializarPrograma(&ventana);
        const QLocale sistema = QLocale::system();
        // The globals hold one character each, so the first character of the system locale's
        // string is taken for the comparison.
        const QChar decimal = propio ? QLatin1Char(',') : sistema.decimalPoint().at(0);
        const QChar miles = propio ? QLatin1Char('.') : sistema.groupSeparator().at(0);
        QCOMPARE(gSeparadorDecimal, decimal);
        QCOMPARE(gSeparadorMiles, miles);
        // With the program's own separators, 1234.5 at two decimals becomes 1.234,50, and ADoble
        // reads 1.234,5 back as 1234.5. Building the text from the expected separators lets the
        // same check serve both formats.
        QCOMPARE(FormatearValor(1234.5, 2), QStringLiteral("1") + miles + QStringLiteral("234") + decimal + QStringLiteral("50"));
        QCOMPARE(ADoble(QStringLiteral("1") + miles + QStringLiteral("234") + decimal + QStringLiteral("5")), 1234.5);
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), QString());
        // Clearing the option does not change separators already loaded, so start-up runs again to
        // bring the globals back to the program's own format.
        InicializarPrograma(&ventana);
    }
};

REGISTRAR_PRUEBA(PruebaMostrarError)
REGISTRAR_PRUEBA(PruebaInicio)

}  // namespace PRUEBA_UNICA

#include "tst_Mensajes.moc"
