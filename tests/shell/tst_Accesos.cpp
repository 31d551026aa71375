// The access gate, the stored form of the passwords, the guarded menu items,
// the password prompt and the password editor, driven through the real
// dialogs offscreen.

#include "core/Opciones.h"
#include "gui/modAperturas.h"
#include "core/modVariablesPublicas.h"
#include "platform/settings/Configuracion.h"
#include "app/Composicion.h"
#include "shell/Comandos.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmContrasenas.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include "shell/frmPreguntaContrasena.h"
#include "gui/modAccesos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "Respondedor.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace PRUEBA_UNICA {

using pruebas::Entorno;
using Respuestas = pruebas::Respondedor<frmPreguntaContrasena>;

namespace {

// The user-visible texts are compared in full, so a change of wording in the gate has to be made
// here too. Levels 0 to 2 ask with kPregunta and level 3 with kPreguntaVentana, as the step A of
// puerta expects.
const QString kRefusal = QStringLiteral("Contraseña incorrecta. Acceso denegado.");
const QString kPregunta = QStringLiteral("Introduzca la contraseña para esta opción.");
const QString kPreguntaVentana = QStringLiteral("Introduzca la contraseña para acceder a esta ventana.");
// A marker, not text to type: Contestar presses Esc when it gets exactly this string, so the
// string cannot also serve as a password in a test.
const QString kEsc = QStringLiteral("<esc>");

// The settings file as it lies on disk.
QString FicheroAjustes() {
    // A file that cannot be opened reads as an empty string. Two readings without a file therefore
    // compare equal, while a file that gains content between them shows up as a change.
    QFile f(configuracion::Fichero(kTituloAplicacion));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A level without a password reads as an empty string, which is how the step "=|1|" of puerta
// checks that nothing was stored.
QString Guardada(int nivel) { return LeerOpcion(accesos::ClaveContrasena(nivel)); }

// Clears two keys for each of the levels 0 to 3: the stored password and the UltimaPwd key that
// the step U of puerta writes. Whether a key exists is checked first, so BorrarOpcion is called
// just for keys that are there.
void BorrarTodo() {
    for (int n = 0; n <= 3; ++n)
        for (const QString& clave : {accesos::ClaveContrasena(n), QStringLiteral("UltimaPwd%1").arg(n)})
            if (configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), clave)) BorrarOpcion(clave);
}

// What the user does at a password prompt: types the text and presses Enter,
// or presses Esc.
Respuestas::Accion Contestar(const QString& texto, QStringList* titulos = nullptr, QStringList* preguntas = nullptr) {
    // The capture is by value: the text is copied, but for the two lists only the pointers are.
    // The lists must outlive the moment the dialog runs the action, so callers keep them as locals
    // of the test.
    return [=](frmPreguntaContrasena* d) {
        // Title and question are recorded before any key goes out, because Return or Esc ends the
        // dialog.
        if (titulos) *titulos << d->windowTitle();
        if (preguntas) *preguntas << d->etiPregunta->text();
        if (texto == kEsc) {
            QTest::keyClick(d->texRespuesta, Qt::Key_Escape);
            return;
        }
        // An empty text sends no key at all, so the Return that follows submits whatever the box
        // already holds.
        QTest::keyClicks(d->texRespuesta, texto);
        QTest::keyClick(d->texRespuesta, Qt::Key_Return);
    };
}

}  // namespace

// Each test starts with no passwords, no remembered acceptances and its own Entorno. Two kinds of
// window need an answer prepared before the call that raises them: password prompts through
// Encolar of a Respondedor, and message boxes through entorno->ui.Responder. The calls block until
// the window is answered, so preparing the answer afterwards would be too late.
class PruebaAccesos : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    // The windows are registered first because the gate reaches its prompt through that
    // registration. The count of 64 keeps the many hashes of these tests quick; the default is at
    // least 100000.
    void initTestCase() {
        RegistrarVentanas();
        accesos::EstablecerIteraciones(64);
    }
    // Zero brings back the default count, as iteracionesPorDefecto shows. The setting belongs to
    // the whole process, so leaving 64 in place would carry over to whatever runs next.
    void cleanupTestCase() { accesos::EstablecerIteraciones(0); }
    // Acceptances live in the process and not in the settings file, so clearing the file is not
    // enough. Without EmpezarProcesoNuevo, a level accepted in one row would let the next row
    // through without a prompt.
    void init() {
        pruebas::ReiniciarVariables();
        BorrarTodo();
        accesos::EmpezarProcesoNuevo();
        entorno = std::make_unique<Entorno>();
    }
    // The check reads the environment, so it has to come before the reset.
    void cleanup() {
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
    }

    // Each row is a run of the program: its main window loads, then the steps
    // go in order.
    //   G|n|text      the editor stores text as level n's password
    //   C|n|text      an older version left text in the clear for level n
    //   U|n           an older version left the level's acceptance key
    //   A|n|answer|si the gate of level n, answered (or "-": no prompt
    //                 expected, "<esc>": cancelled), lets through (si) or not
    //   P             a second process of the program starts
    //   S|si / S|no   the exit question of the main window, answered
    //   I             a new run starts (the main window loads again)
    //   H|n|text      level n holds text hashed
    //   =|n|value     level n holds exactly value
    void puerta_data() {
        // Steps are split at ";" and their fields at "|", so neither character can appear in a
        // test password. Empty fields survive the split: "A|1||no" gives "A", "1", "" and "no",
        // that is, an empty answer that must be refused.
        QTest::addColumn<QStringList>("pasos");
        auto fila = [](const char* nombre, const QString& pasos) { QTest::newRow(nombre) << pasos.split(QLatin1Char(';')); };
        fila("sin contraseña no pregunta", QStringLiteral("A|0|-|si;A|1|-|si;A|2|-|si;A|3|-|si;=|1|"));
        fila("correcta", QStringLiteral("G|1|Roble;A|1|Roble|si;H|1|Roble"));
        fila("otra letra mayúscula", QStringLiteral("G|1|Roble;A|1|roble|no"));
        fila("blanco final", QStringLiteral("G|1|Roble;A|1|Roble |no"));
        fila("blanco inicial", QStringLiteral("G|1|Roble;A|1| Roble|no"));
        fila("respuesta vacía", QStringLiteral("G|1|Roble;A|1||no"));
        fila("cancelada", QStringLiteral("G|1|Roble;A|1|<esc>|no;A|1|Roble|si"));
        fila("una incorrecta no recuerda nada", QStringLiteral("G|0|Roble;A|0|Pino|no;A|0|Pino|no;A|0|Roble|si"));
        fila("contraseña con blancos", QStringLiteral("G|2| dos  blancos ;A|2|dos  blancos|no;A|2| dos  blancos |si"));
        // The whole life of an old clear value: the right answer opens the level and replaces the
        // value with its hash (H), the next access goes through without a prompt, and after P the
        // same password is asked for again and still matches the new hash.
        fila("clara antigua aceptada y cifrada",
             QStringLiteral("C|2|Roble;A|2|Roble|si;H|2|Roble;A|2|-|si;P;A|2|Roble|si"));
        fila("clara antigua incorrecta", QStringLiteral("C|2|Roble;A|2|Pino|no;=|2|Roble"));
        // No gate is passed between C and H here: loading the main window is enough to hash a
        // clear value.
        fila("clara antigua cifrada al empezar", QStringLiteral("C|1|Roble;I;H|1|Roble;A|1|Roble|si"));
        fila("recordada en la ejecución", QStringLiteral("G|1|Roble;A|1|Roble|si;A|1|-|si;A|1|-|si"));
        // Levels 1 and 2 share the same password on purpose. Accepting it for level 1 must not
        // open level 2, and level 0 has no password, so it opens without a prompt.
        fila("un nivel no abre otro", QStringLiteral("G|1|Roble;G|2|Roble;A|1|Roble|si;A|2|<esc>|no;A|0|-|si"));
        fila("otro proceso pregunta otra vez", QStringLiteral("G|0|Roble;A|0|Roble|si;P;A|0|Roble|si;A|0|-|si"));
        // An acceptance holds for the password that was accepted. Once Pino replaces Roble, the
        // old password is refused and the new one has to be typed, although level 2 had been open
        // in this run.
        fila("contraseña cambiada pregunta otra vez", QStringLiteral("G|2|Roble;A|2|Roble|si;G|2|Pino;A|2|Roble|no;A|2|Pino|si"));
        fila("contraseña igual no pregunta", QStringLiteral("G|2|Roble;A|2|Roble|si;G|2|Roble;A|2|-|si"));
        fila("nivel abierto con aceptación vieja", QStringLiteral("G|1|Roble;U|1;G|1|;A|1|-|si;I"));
        // Level 3 is not remembered: the right answer is asked for twice in a row, and a wrong one
        // is still refused after two right ones.
        fila("nivel 3 pregunta siempre", QStringLiteral("G|3|Haya;A|3|Haya|si;A|3|Haya|si;A|3|haya|no"));
        fila("salida confirmada olvida", QStringLiteral("G|0|Roble;A|0|Roble|si;S|si;A|0|Roble|si"));
        fila("salida cancelada recuerda", QStringLiteral("G|0|Roble;A|0|Roble|si;S|no;A|0|-|si"));
        // The old key equals the stored password, yet it does not count as an acceptance: after
        // the new start the prompt still appears, and the key must be gone at the end.
        fila("aceptación vieja borrada al empezar", QStringLiteral("G|0|Roble;U|0;I;A|0|Roble|si"));
        fila("aceptación vieja borrada al salir", QStringLiteral("G|0|Roble;U|0;A|0|<esc>|no;S|si;A|0|<esc>|no"));
    }
    // Interprets the steps of one row against the real gate. State builds up over the row
    // (settings, remembered levels, shown messages), so the step A measures differences from a
    // snapshot taken just before its call, not totals.
    void puerta() {
        QFETCH(QStringList, pasos);
        Respuestas respuestas;
        // This widget is never shown. It lends its title, which both the prompt and the refusal
        // must carry.
        QWidget ventana;
        ventana.setWindowTitle(QStringLiteral("Clientes"));
        std::unique_ptr<frmBrevantilo> principal;
        // Every main window gets an empty Terminar before any step can close it, so the real one
        // cannot run in the middle of the test.
        auto empezar = [&] {
            principal = std::make_unique<frmBrevantilo>();
            principal->Terminar = [] {};
        };
        empezar();
        // Collects the passwords saved by G and the answers typed in A, to prove at the end that
        // none is readable in the file. Texts from C are left out, because after a wrong answer
        // the clear value stays: in "clara antigua incorrecta" Roble remains and just Pino is
        // checked.
        QStringList tecleadas;
        int paso = 0;
        for (const QString& p : pasos) {
            const QStringList t = p.split(QLatin1Char('|'));
            // Numbers the steps from 1, so that a failure names its place in the row, such as
            // "paso 2: A|1|roble|no".
            const QString que = QStringLiteral("paso %1: %2").arg(++paso).arg(p);
            // Steps without a second field get -1. For S the field is "si" or "no", which converts
            // to 0, but that branch does not use the level.
            const int nivel = t.size() > 1 ? t[1].toInt() : -1;
            const char op = t[0].at(0).toLatin1();
            if (op == 'G') {
                GuardarContrasena(nivel, t[2]);
                tecleadas << t[2];
            } else if (op == 'C') {
                // Written straight to the settings, since GuardarContrasena would hash the text
                // and there would be no clear value to test.
                GuardarOpcion(accesos::ClaveContrasena(nivel), t[2]);
            } else if (op == 'U') {
                // The acceptance key is a copy of what the level holds at this moment, so U has to
                // follow the step that sets the password.
                GuardarOpcion(QStringLiteral("UltimaPwd%1").arg(nivel), Guardada(nivel));
            } else if (op == 'P') {
                accesos::EmpezarProcesoNuevo();
            } else if (op == 'I') {
                // The old window is destroyed before the new one is built. The assignment in
                // empezar alone would do it the other way round, with two main windows alive for a
                // while.
                principal.reset();
                empezar();
            } else if (op == 'S') {
                // close() asks its question before it returns, so the reply has to be in place
                // first.
                entorno->ui.Responder(t[1] == QLatin1String("si") ? ui::Respuesta::Si : ui::Respuesta::No);
                principal->close();
            } else if (op == 'H') {
                // A hash is salted and differs each time, so it cannot be compared with a fixed
                // string. The form and the match are checked separately, because a clear value
                // would pass Coincide as well.
                QVERIFY2(accesos::EsFormaGuardada(Guardada(nivel)), qPrintable(que));
                QVERIFY2(accesos::Coincide(Guardada(nivel), t[2]), qPrintable(que));
            } else if (op == '=') {
                QVERIFY2(Guardada(nivel) == t[2], qPrintable(que));
            } else if (op == 'A') {
                // With "-" no answer is queued. If a prompt came up all the same, the Respondedor
                // would cancel it and count it, so the step fails instead of hanging.
                const bool pregunta = t[2] != QLatin1String("-");
                QStringList titulos, preguntas;
                if (pregunta) {
                    respuestas.Encolar(Contestar(t[2], &titulos, &preguntas));
                    // The Esc marker was never typed. An empty answer is left out because every
                    // string contains the empty one.
                    if (t[2] != kEsc && !t[2].isEmpty()) tecleadas << t[2];
                }
                const bool si = t[3] == QLatin1String("si");
                if (!si) entorno->ui.Responder(ui::Respuesta::Aceptar);
                const int mensajes = entorno->ui.Mensajes().size();
                const int antes = respuestas.Mostrados();
                // The stored value is read before the call, because a right answer may replace it
                // and the check on rewriting needs to know what form it had.
                const QString guardada = Guardada(nivel);
                const QString fichero = FicheroAjustes();
                QVERIFY2(ComprobarAcceso(nivel, &ventana) == si, qPrintable(que));
                // Only an older clear value proved right is written (hashed); an acceptance never is.
                const bool reescrita = si && pregunta && !accesos::EsFormaGuardada(guardada);
                // The file must change exactly when a rewrite is due. After "C|2|Roble", the
                // answer Roble makes reescrita true and the file has to differ. With a hashed
                // value, a refusal or a level that asks nothing, it has to stay identical. The
                // stored value of an open level is not in hashed form either, which is why the
                // prompt is part of the condition.
                QVERIFY2((FicheroAjustes() == fichero) == !reescrita, qPrintable(que));
                QVERIFY2(respuestas.Mostrados() - antes == (pregunta ? 1 : 0), qPrintable(que));
                QVERIFY2(!respuestas.Quedan(), qPrintable(que));
                if (pregunta) {
                    // The lists are new in each step, so this also proves that the prompt came up
                    // exactly once.
                    QCOMPARE(titulos, QStringList{QStringLiteral("Clientes")});
                    QCOMPARE(preguntas, QStringList{nivel == 3 ? kPreguntaVentana : kPregunta});
                }
                QVERIFY2(entorno->ui.Mensajes().size() - mensajes == (si ? 0 : 1), qPrintable(que));
                if (!si) {
                    const ui::MensajeMostrado& m = entorno->ui.Mensajes().back();
                    QCOMPARE(m.texto, kRefusal);
                    QCOMPARE(m.icono, ui::Icono::Informacion);
                    QCOMPARE(m.botones, ui::Botones::Aceptar);
                    QCOMPARE(m.titulo, QStringLiteral("Clientes"));
                }
                // Holds after an accepted, a refused and an unprompted access alike.
                QCOMPARE(entorno->ui.PunteroActual(), ui::Puntero::Normal);
            } else {
                QFAIL(qPrintable(QStringLiteral("paso desconocido: ") + p));
            }
        }
        QCOMPARE(respuestas.Inesperados(), 0);
        // Nothing of what was typed, and no acceptance, is in the store after the run.
        principal.reset();
        // Read after the main window is gone, so anything its destruction writes is included in
        // the checks.
        const QString fichero = FicheroAjustes();
        QVERIFY2(!fichero.contains(QStringLiteral("UltimaPwd")), qPrintable(fichero));
        // Blank texts are skipped, since finding them in the file would say nothing about a
        // password. They come from steps such as "G|1|", which opens a level.
        for (const QString& s : tecleadas)
            if (!s.trimmed().isEmpty()) QVERIFY2(!fichero.contains(s), qPrintable(s));
    }

    // A damaged hashed value lets nobody in, not even with its own text.
    void valorDanado_data() {
        // The stored form has four parts joined by "$": tag, iterations, salt and key, the last
        // two in base64. The rows spoil these parts in turn. Where the key is 43 letters and one
        // "=", it decodes to 32 bytes, the right length, so that row can be refused only for
        // another part.
        QTest::addColumn<QString>("valor");
        QTest::newRow("sin partes") << QStringLiteral("pbkdf2-sha256$");
        QTest::newRow("iteraciones no numéricas") << QStringLiteral("pbkdf2-sha256$mil$c2FsdA==$") + QString(44, QLatin1Char('A'));
        QTest::newRow("iteraciones cero") << QStringLiteral("pbkdf2-sha256$0$c2FsdA==$") + QString(43, QLatin1Char('A')) + QLatin1Char('=');
        // The test ends quickly only if a count like this is rejected without computing it.
        QTest::newRow("iteraciones desmesuradas") << QStringLiteral("pbkdf2-sha256$999999999$c2FsdA==$") + QString(43, QLatin1Char('A')) + QLatin1Char('=');
        QTest::newRow("hash corto") << QStringLiteral("pbkdf2-sha256$1$c2FsdA==$AAAA");
        QTest::newRow("base64 roto") << QStringLiteral("pbkdf2-sha256$1$c2F*dA==$") + QString(43, QLatin1Char('A')) + QLatin1Char('=');
    }
    void valorDanado() {
        QFETCH(QString, valor);
        // Stored as it is, since GuardarContrasena would turn the damaged text into a sound hash
        // of itself.
        GuardarOpcion(accesos::ClaveContrasena(1), valor);
        // A clear value matches its own text, so comparing the damaged value with itself proves
        // that a broken hash does not fall back to the clear comparison. Otherwise, whoever read
        // the settings file could type the value in as the password.
        QVERIFY(!accesos::Coincide(valor, valor));
        Respuestas respuestas;
        respuestas.Encolar(Contestar(valor));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QVERIFY(!ComprobarAcceso(1, QStringLiteral("Listados")));
        QCOMPARE(entorno->Textos(), QStringList{kRefusal});
        // A refused access leaves the damaged value as it was; it is neither repaired nor removed.
        QCOMPARE(Guardada(1), valor);
    }

    // The stored form is standard PBKDF2-HMAC-SHA256 (the RFC 7914 vector:
    // "passwd", salt "salt", one iteration), salted afresh each time.
    void formaGuardada() {
        // The 64 hexadecimal digits are 32 bytes, the output of one SHA-256 block. The stored form
        // is assembled by hand from them, so the check does not depend on FormaGuardada being
        // right.
        const QByteArray clave = QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
        const QString vector = QStringLiteral("pbkdf2-sha256$1$") + QString::fromLatin1(QByteArray("salt").toBase64()) +
                               QLatin1Char('$') + QString::fromLatin1(clave.toBase64());
        QVERIFY(accesos::EsFormaGuardada(vector));
        QVERIFY(accesos::Coincide(vector, QStringLiteral("passwd")));
        QVERIFY(!accesos::Coincide(vector, QStringLiteral("Passwd")));
        QVERIFY(!accesos::Coincide(vector, QString()));
        const QString a = accesos::FormaGuardada(QStringLiteral("Roble"));
        const QString b = accesos::FormaGuardada(QStringLiteral("Roble"));
        // The same password gives two different values because of the salt. The other tests lean
        // on this: if a stored hash is still the very same string, it was not hashed again.
        QVERIFY(a != b);
        QVERIFY(accesos::Coincide(a, QStringLiteral("Roble")) && accesos::Coincide(b, QStringLiteral("Roble")));
        const QStringList partes = a.split(QLatin1Char('$'));
        QCOMPARE(partes.size(), 4);
        QCOMPARE(partes[0], QStringLiteral("pbkdf2-sha256"));
        // The lengths are part of the format: 16 bytes of salt and 32 of key once decoded.
        QCOMPARE(QByteArray::fromBase64(partes[2].toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(partes[3].toLatin1()).size(), 32);
        QVERIFY(!a.contains(QStringLiteral("Roble")));
        // An older clear value compares exactly too.
        QVERIFY(accesos::Coincide(QStringLiteral("Roble"), QStringLiteral("Roble")));
        QVERIFY(!accesos::Coincide(QStringLiteral("Roble"), QStringLiteral("Roble ")));
        QVERIFY(!accesos::EsFormaGuardada(QStringLiteral("Roble")));
    }

    // Outside tests every new hash costs the full count.
    void iteracionesPorDefecto() {
        // Zero selects the default. The 64 is put back before the checks, because a failing
        // QVERIFY leaves the function at once and the rest of the tests would go on with the slow
        // count. The final Coincide runs with 64 set and still matches, so the count is taken from
        // the stored value and not from the setting.
        accesos::EstablecerIteraciones(0);
        const QString v = accesos::FormaGuardada(QStringLiteral("Roble"));
        accesos::EstablecerIteraciones(64);
        QVERIFY(v.split(QLatin1Char('$')).at(1).toInt() >= 100000);
        QVERIFY(accesos::Coincide(v, QStringLiteral("Roble")));
    }

    // Level 2 covers reports and bulk changes, level 1 the treasury listings, and -1 means
    // unguarded. The prefix of a name does not decide it: mnuLisCajaS is guarded and
    // mnuLisClientes is not, and submenus and separators inside the guarded menus give -1.
    void nivelesDelMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("nivel");
        QTest::newRow("primer informe") << "mnuInfAlmInventario1" << 2;
        QTest::newRow("informe tras separador") << "mnuInfBeneficioArtGenero" << 2;
        QTest::newRow("recibos pendientes") << "mnuRecibosPendientes" << 2;
        QTest::newRow("último informe") << "mnuInfRanProveedores" << 2;
        QTest::newRow("primera modificación") << "mnuUtiModArticulos" << 2;
        QTest::newRow("mantenimiento") << "mnuUtiModMantenimiento" << 2;
        QTest::newRow("listado de cajas") << "mnuLisCajaS" << 1;
        QTest::newRow("pagos de notas") << "mnuLisPagosNotas" << 1;
        QTest::newRow("listado de clientes") << "mnuLisClientes" << -1;
        QTest::newRow("etiquetas") << "mnuLisEtiArticulos" << -1;
        QTest::newRow("submenú de informes") << "mnuInfAlmacen" << -1;
        QTest::newRow("separador de informes") << "mnuInfAlmSepara1" << -1;
        QTest::newRow("separador de modificaciones") << "mnuUtiModSepara1" << -1;
        QTest::newRow("fichero de clientes") << "mnuFicClientes" << -1;
        QTest::newRow("opciones") << "mnuUtiOpcionesGenerales" << -1;
    }
    void nivelesDelMenu() {
        QFETCH(QString, item);
        QFETCH(int, nivel);
        QCOMPARE(NivelComando(item), nivel);
    }

    // Every report and bulk change and all nine treasury listings are guarded.
    void cuantosGuardados() {
        // findChildren searches the whole tree, so actions inside submenus count too. Each
        // comparison adds 0 or 1 to its total.
        frmBrevantilo principal;
        int informes = 0, tesoreria = 0;
        for (QAction* a : principal.findChildren<QAction*>()) {
            const int n = NivelComando(a->objectName());
            informes += n == 2;
            tesoreria += n == 1;
        }
        // The 54 reports and 10 bulk changes share level 2, so they are counted together as 64. A
        // new guarded item needs its number raised here.
        QCOMPARE(informes, 54 + 10);
        QCOMPARE(tesoreria, 9);
    }

    // Through the main window's menus: the prompt and the refusal carry its
    // caption, a refused command opens nothing and leaves the pointer alone.
    void comandosGuardados() {
        frmBrevantilo principal;
        principal.Terminar = [] {};
        principal.setWindowTitle(QStringLiteral("Norvalte Brevantilo. Empresa: 1 - Carpintería"));
        GuardarContrasena(2, QStringLiteral("Roble"));
        Respuestas respuestas;
        QStringList titulos;
        // Wrong only in its capital letter, and that is enough to be refused. trigger() runs the
        // command with its prompt and refusal before it returns, so both answers are prepared
        // first.
        respuestas.Encolar(Contestar(QStringLiteral("roble"), &titulos));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        principal.Item(QStringLiteral("mnuInfClientesDeudores"))->trigger();
        QCOMPARE(entorno->Textos(), QStringList{kRefusal});
        QCOMPARE(entorno->ui.Mensajes().back().titulo, principal.windowTitle());
        QCOMPARE(entorno->ui.PunteroActual(), ui::Puntero::Normal);

        // The right answer opens the report's window, and nothing is said.
        respuestas.Encolar(Contestar(QStringLiteral("Roble"), &titulos));
        principal.Item(QStringLiteral("mnuInfClientesDeudores"))->trigger();
        // Still the one message from the refusal before, so the accepted command said nothing.
        QCOMPARE(entorno->Textos().size(), 1);
        QCOMPARE(principal.Area()->subWindowList().size(), 1);
        QCOMPARE(principal.Area()->subWindowList().front()->widget()->objectName(), QStringLiteral("frmListados"));
        QCOMPARE(titulos, QStringList(2, principal.windowTitle()));

        // Level 2 is open now for every report and bulk change, not for level 1.
        principal.Item(QStringLiteral("mnuUtiModArticulos"))->trigger();
        // The count stays at two although a different command was triggered: the acceptance
        // belongs to the level and not to the menu item.
        QCOMPARE(respuestas.Mostrados(), 2);
        QCOMPARE(principal.Area()->subWindowList().size(), 2);
        QCOMPARE(principal.Area()->subWindowList().back()->widget()->objectName(), QStringLiteral("frmModificar"));
        // The same password as level 2, which is already open, so the prompt that follows shows
        // that the levels are kept apart even then.
        GuardarContrasena(1, QStringLiteral("Roble"));
        respuestas.Encolar(Contestar(kEsc));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        principal.Item(QStringLiteral("mnuLisCajaS"))->trigger();
        QCOMPARE(respuestas.Mostrados(), 3);
        QCOMPARE(entorno->Textos().back(), kRefusal);
        // An open item never asks.
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        principal.Item(QStringLiteral("mnuFicClientes"))->trigger();
        QCOMPARE(respuestas.Mostrados(), 3);
        QCOMPARE(respuestas.Inesperados(), 0);
    }

    // The options window's button: level 3 every time, then the editor.
    void botonDeContrasenas() {
        QWidget opciones;
        opciones.setWindowTitle(QStringLiteral("Opciones Generales"));
        pruebas::Respondedor<frmContrasenas> editores;
        // Three dismissals for four calls below: one while level 3 is open and two after a right
        // answer. The call answered with Pino must open no editor, and one that did open would be
        // counted as shown and make the total four.
        for (int i = 0; i < 3; ++i) editores.Encolar([](frmContrasenas* d) { d->reject(); });
        AccesosYContrasenas(&opciones);  // level 3 open: straight in
        QCOMPARE(editores.Mostrados(), 1);

        GuardarContrasena(3, QStringLiteral("Haya"));
        Respuestas respuestas;
        QStringList titulos, preguntas;
        // Two right answers are queued because level 3 asks again on the second call, straight
        // after the first was accepted.
        respuestas.Encolar(Contestar(QStringLiteral("Haya"), &titulos, &preguntas));
        respuestas.Encolar(Contestar(QStringLiteral("Haya"), &titulos, &preguntas));
        respuestas.Encolar(Contestar(QStringLiteral("Pino"), &titulos, &preguntas));
        AccesosYContrasenas(&opciones);
        AccesosYContrasenas(&opciones);
        // Set just before the third call, the one that ends in a refusal.
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        AccesosYContrasenas(&opciones);
        QCOMPARE(editores.Mostrados(), 3);
        QCOMPARE(respuestas.Mostrados(), 3);
        QCOMPARE(titulos, QStringList(3, QStringLiteral("Opciones Generales")));
        QCOMPARE(preguntas, QStringList(3, kPreguntaVentana));
        QCOMPARE(entorno->Textos(), QStringList{kRefusal});
        QVERIFY(!editores.Quedan());
    }
};

// Tests the prompt by itself, without the gate. It takes its input through the properties
// pregunta, titulo and defecto, and gives its result back in Eleccion and Resultado1.
class PruebaPreguntaContrasena : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegistrarVentanas(); }

    // The same text is typed in all five rows, so an empty result for the cancelled ones shows
    // that the text is dropped and not merely flagged as refused.
    void responder_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("eleccion");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("Intro acepta") << "intro" << true << "Nogal 7";
        QTest::newRow("botón Aceptar") << "aceptar" << true << "Nogal 7";
        QTest::newRow("Esc cancela") << "esc" << false << "";
        QTest::newRow("botón Cancelar") << "cancelar" << false << "";
        QTest::newRow("cuadro de cierre") << "cerrar" << false << "";
    }
    void responder() {
        QFETCH(QString, como);
        QFETCH(bool, eleccion);
        QFETCH(QString, resultado);
        Entorno e;
        // The waiting pointer is set beforehand so that the check inside the dialog means
        // something: the prompt has to bring it back to normal while it is open.
        e.ui.EstablecerPuntero(ui::Puntero::Espera);
        frmPreguntaContrasena d;
        d.setProperty("pregunta", QStringLiteral("¿Contraseña?"));
        d.setProperty("titulo", QStringLiteral("Informes"));
        d.setProperty("defecto", QStringLiteral("xyz"));
        // Setting the property titulo does not change the title yet. It is applied by the time the
        // dialog is active, where the action below finds "Informes".
        QCOMPARE(d.windowTitle(), QStringLiteral("Pregunta Contraseña"));
        QCOMPARE(d.property("Eleccion").toBool(), false);
        pruebas::Respondedor<frmPreguntaContrasena> r;
        // Runs inside exec(), so the captured references are still valid. A check that fails here
        // returns just from this function and leaves the dialog open; the Respondedor then cancels
        // it after its wait and the test goes on.
        r.Encolar([&](frmPreguntaContrasena* p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Informes"));
            QCOMPARE(p->etiPregunta->text(), QStringLiteral("¿Contraseña?"));
            QCOMPARE(p->texRespuesta->text(), QStringLiteral("xyz"));
            QCOMPARE(p->texRespuesta->echoMode(), QLineEdit::Password);
            QCOMPARE(QApplication::focusWidget(), p->texRespuesta);
            QVERIFY(p->texRespuesta->hasSelectedText());  // typing replaces the default
            QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
            QTest::keyClicks(p->texRespuesta, QStringLiteral("Nogal 7"));
            QCOMPARE(p->texRespuesta->text(), QStringLiteral("Nogal 7"));
            // Seven characters give seven asterisks: the length shows, the text does not.
            QCOMPARE(p->texRespuesta->displayText(), QStringLiteral("*******"));
            QVERIFY(p->btnAceptar->isDefault());
            if (como == QLatin1String("intro")) QTest::keyClick(p->texRespuesta, Qt::Key_Return);
            else if (como == QLatin1String("esc")) QTest::keyClick(p->texRespuesta, Qt::Key_Escape);
            else if (como == QLatin1String("aceptar")) QTest::mouseClick(p->btnAceptar, Qt::LeftButton);
            else if (como == QLatin1String("cancelar")) QTest::mouseClick(p->btnCancelar, Qt::LeftButton);
            else p->close();
        });
        // Blocks until the dialog closes. The timer of the Respondedor fires in the event loop of
        // this call, which is how the queued action gets to run.
        const int r0 = d.exec();
        QCOMPARE(r0 == QDialog::Accepted, eleccion);
        QCOMPARE(d.property("Eleccion").toBool(), eleccion);
        QCOMPARE(d.property("Resultado1").toString(), resultado);
        QCOMPARE(r.Mostrados(), 1);
        COMPROBAR_MENSAJES(e);
    }

    // PedirContrasena drives the registered prompt and answers "" unless accepted.
    void pedirContrasena_data() {
        // The "<esc>" here must match kEsc letter by letter, or Contestar would type it as a
        // password.
        QTest::addColumn<QString>("tecleo");
        QTest::addColumn<QString>("respuesta");
        QTest::newRow("aceptada") << "Haya" << "Haya";
        QTest::newRow("cancelada") << "<esc>" << "";
    }
    void pedirContrasena() {
        QFETCH(QString, tecleo);
        QFETCH(QString, respuesta);
        Entorno e;
        Respuestas r;
        QStringList titulos, preguntas;
        r.Encolar(Contestar(tecleo, &titulos, &preguntas));
        // The question goes first and the title second; the two checks below would fail if they
        // were swapped. A cancelled prompt comes back as an empty string and raises no message.
        QCOMPARE(PedirContrasena(QStringLiteral("Pregunta"), QStringLiteral("Título"), QString()), respuesta);
        QCOMPARE(titulos, QStringList{QStringLiteral("Título")});
        QCOMPARE(preguntas, QStringList{QStringLiteral("Pregunta")});
        COMPROBAR_MENSAJES(e);
    }

    // limpia_todo has to empty the question as well as the answer. The focus chain goes from the
    // box to Aceptar and then to Cancelar.
    void ordenYLimpieza() {
        frmPreguntaContrasena d;
        d.etiPregunta->setText(QStringLiteral("x"));
        d.texRespuesta->setText(QStringLiteral("y"));
        d.limpia_todo();
        QVERIFY(d.etiPregunta->text().isEmpty() && d.texRespuesta->text().isEmpty());
        QCOMPARE(d.texRespuesta->nextInFocusChain(), d.btnAceptar);
        QCOMPARE(d.btnAceptar->nextInFocusChain(), d.btnCancelar);
        // The prompt does not share the ten-character limit of the editor's boxes.
        QVERIFY(d.texRespuesta->maxLength() > 1000);
    }
};

// Drives the editor as an ordinary window, without exec(), so the tests act on its fields
// directly. Row n belongs to level n and has the tick chkContrasena[n], the password in
// bdCampo[2n] and its confirmation in bdCampo[2n+1]: level 2 uses boxes 4 and 5.
class PruebaContrasenas : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmContrasenas> editor;

    // Stored values have to be in place before this call, since the editor shows what it finds.
    // The wait matters because QApplication::focusWidget() gives nothing useful until the window
    // is active, and several tests check where the focus went.
    void Abrir() {
        editor = std::make_unique<frmContrasenas>();
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }
    void Aceptar() { QTest::mouseClick(editor->btnAceptar, Qt::LeftButton); }

    // "" open, "hash:X" X hashed, "clara:X" X as an older version wrote it.
    static void Poner(int nivel, const QString& v) {
        // The numbers are the lengths of the prefixes: "hash:Roble" loses 5 characters and
        // "clara:Roble" loses 6, leaving Roble. An empty value writes nothing and relies on init
        // having cleared the level; a value without a known prefix fails, so that a slip in a
        // table is noticed.
        if (v.startsWith(QLatin1String("hash:"))) {
            GuardarContrasena(nivel, v.mid(5));
        } else if (v.startsWith(QLatin1String("clara:"))) {
            GuardarOpcion(accesos::ClaveContrasena(nivel), v.mid(6));
        } else if (!v.isEmpty()) {
            QFAIL("valor de partida desconocido");
        }
    }

private slots:
    void initTestCase() { accesos::EstablecerIteraciones(64); }
    void cleanupTestCase() { accesos::EstablecerIteraciones(0); }
    void init() {
        pruebas::ReiniciarVariables();
        BorrarTodo();
        accesos::EmpezarProcesoNuevo();
        entorno = std::make_unique<Entorno>();
    }
    // The editor goes first, while its environment still exists, and the messages are checked
    // after that.
    void cleanup() {
        editor.reset();
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
    }

    void carga() {
        Poner(1, QStringLiteral("hash:Roble"));
        Poner(3, QStringLiteral("clara:Haya"));
        Abrir();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Accesos y Contraseñas"));
        QCOMPARE(editor->chkContrasena[2]->text(), QStringLiteral("Establecer contraseña para acceso a Informes y Modificaciones."));
        QCOMPARE(editor->btnAceptar->toolTip(), QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
        for (int n = 0; n < 4; ++n) {
            // Level 1 is hashed and level 3 is in the clear; both must appear as ticked.
            const bool marcada = n == 1 || n == 3;
            QCOMPARE(editor->chkContrasena[n]->isChecked(), marcada);
            QCOMPARE(editor->chkContrasena[n]->objectName(), QStringLiteral("chkContraseña_%1").arg(n));
            for (int i = 2 * n; i <= 2 * n + 1; ++i) {
                QCOMPARE(editor->bdCampo[i]->isEnabled(), marcada);
                QCOMPARE(editor->etiCampo[i]->isEnabled(), marcada);
                QVERIFY(editor->bdCampo[i]->text().isEmpty());  // never the stored value
                QCOMPARE(editor->bdCampo[i]->echoMode(), QLineEdit::Password);
            }
            QCOMPARE(editor->etiCampo[2 * n + 1]->text(), QStringLiteral("Confirmar Contraseña:"));
        }
        // Ticking enables a row, unticking disables and empties it.
        QTest::mouseClick(editor->chkContrasena[0], Qt::LeftButton);
        QVERIFY(editor->bdCampo[0]->isEnabled() && editor->bdCampo[1]->isEnabled());
        editor->bdCampo[0]->setText(QStringLiteral("abc"));
        QTest::mouseClick(editor->chkContrasena[0], Qt::LeftButton);
        QVERIFY(!editor->bdCampo[0]->isEnabled() && editor->bdCampo[0]->text().isEmpty());
    }

    void diezCaracteres() {
        Abrir();
        QTest::mouseClick(editor->chkContrasena[2], Qt::LeftButton);
        editor->bdCampo[4]->setFocus();
        // Eleven letters are typed into the first box of level 2 and the eleventh is dropped.
        QTest::keyClicks(editor->bdCampo[4], QStringLiteral("abcdefghijk"));
        QCOMPARE(editor->bdCampo[4]->text(), QStringLiteral("abcdefghij"));
        QCOMPARE(editor->bdCampo[4]->displayText(), QString(10, QLatin1Char('*')));
    }

    // Enter and Esc move between the fields and never close the window.
    void introYEscape() {
        // A QDialog by default closes on Esc and presses its default button on Return, so the test
        // follows the focus and checks at the end that the window is still there. Esc goes back
        // one field at a time: confirmation, password, tick.
        Abrir();
        QTest::mouseClick(editor->chkContrasena[0], Qt::LeftButton);
        editor->bdCampo[0]->setFocus();
        QTest::keyClick(editor->bdCampo[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor->bdCampo[1]);
        QTest::keyClick(editor->bdCampo[1], Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), editor->bdCampo[0]);
        QTest::keyClick(editor->bdCampo[0], Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), editor->chkContrasena[0]);
        QVERIFY(editor->isVisible());
    }

    // Leaving a confirmation that differs reports it and empties the row.
    void salirDeLaConfirmacion_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("distintas") << "Roble" << "Robel" << true;
        QTest::newRow("solo la primera") << "Roble" << "" << true;
        QTest::newRow("iguales") << "Roble" << "Roble" << false;
        QTest::newRow("vacías") << "" << "" << false;
    }
    void salirDeLaConfirmacion() {
        QFETCH(QString, clave);
        QFETCH(QString, confirmacion);
        QFETCH(bool, aviso);
        Abrir();
        QTest::mouseClick(editor->chkContrasena[1], Qt::LeftButton);
        editor->bdCampo[2]->setFocus();
        QTest::keyClicks(editor->bdCampo[2], clave);
        // Leaving the first box reports nothing, even though the confirmation is still empty; the
        // pair is compared on the second Tab, when the confirmation is left.
        QTest::keyClick(editor->bdCampo[2], Qt::Key_Tab);
        QTest::keyClicks(editor->bdCampo[3], confirmacion);
        if (aviso) entorno->ui.Responder(ui::Respuesta::Aceptar);
        QTest::keyClick(editor->bdCampo[3], Qt::Key_Tab);
        QCOMPARE(entorno->ui.Mensajes().size(), aviso ? 1 : 0);
        if (aviso) {
            const ui::MensajeMostrado& m = entorno->ui.Mensajes().front();
            QCOMPARE(m.texto, QStringLiteral("La contraseña con coincide. Vuelva a introducirlas."));
            QCOMPARE(m.icono, ui::Icono::Informacion);
            QCOMPARE(m.titulo, QStringLiteral("Accesos y Contraseñas"));
            QVERIFY(editor->bdCampo[2]->text().isEmpty() && editor->bdCampo[3]->text().isEmpty());
            // Both boxes are emptied and the focus returns to the first, so the pair is typed
            // again from the start.
            QCOMPARE(QApplication::focusWidget(), editor->bdCampo[2]);
        } else {
            QCOMPARE(editor->bdCampo[2]->text(), clave);
        }
        // Moving between fields stores nothing, even when the pair agrees; that waits for Aceptar.
        QVERIFY(!configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), accesos::ClaveContrasena(1)));
    }

    // What the four levels hold after the editor closes.
    //   antes / despues: "" open, "hash:X", "clara:X"; despues "=" the very value it had
    //   marcas: the wanted tick of each row; textos: the eight boxes
    void guardar_data() {
        // Position n of marcas is the tick of level n: "0101" ticks levels 1 and 3, whose texts
        // are items 2 and 3 and items 6 and 7 of textos. In despues, "=" asks for the identical
        // string, so for a hash it also proves that it was not computed again with a new salt.
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("marcas");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<QStringList>("despues");
        const QStringList abiertos{"", "", "", ""};
        const QStringList vacias(8, QString());
        QTest::newRow("nuevas confirmadas") << abiertos << "0101" << QStringList{"", "", "Roble", "Roble", "", "", "Haya", "Haya"}
                                            << "aceptar" << false << QStringList{"", "hash:Roble", "", "hash:Haya"};
        QTest::newRow("par sin confirmar") << abiertos << "0010" << QStringList{"", "", "", "", "Roble", "", "", ""} << "aceptar"
                                           << true << QStringList{"=", "=", "=", "="};
        QTest::newRow("par distinto sobre una guardada")
            << QStringList{"", "", "hash:Roble", ""} << "0010" << QStringList{"", "", "", "", "Pino", "Pina", "", ""} << "aceptar"
            << true << QStringList{"=", "=", "=", "="};
        QTest::newRow("cerrar descarta") << QStringList{"hash:Roble", "", "", ""} << "1100"
                                         << QStringList{"Pino", "Pino", "Haya", "Haya", "", "", "", ""} << "cerrar" << false
                                         << QStringList{"=", "=", "=", "="};
        // Level 0 loses its password because its tick is taken away. Level 1 stays ticked with
        // empty boxes, which means keeping what it had.
        QTest::newRow("desmarcar abre") << QStringList{"hash:Roble", "hash:Pino", "", ""} << "0100" << vacias << "aceptar" << false
                                        << QStringList{"", "=", "", ""};
        QTest::newRow("sin tocar conserva") << QStringList{"hash:Roble", "", "", "hash:Haya"} << "1001" << vacias << "aceptar" << false
                                            << QStringList{"=", "", "", "="};
        // Typing the current password again is recognised as no change, so the stored string stays
        // the same. That is also what keeps the acceptance in aceptacionTrasElEditor.
        QTest::newRow("la misma conserva") << QStringList{"hash:Roble", "", "", ""} << "1000"
                                           << QStringList{"Roble", "Roble", "", "", "", "", "", ""} << "aceptar" << false
                                           << QStringList{"=", "", "", ""};
        QTest::newRow("otra la cambia") << QStringList{"hash:Roble", "", "", ""} << "1000"
                                        << QStringList{"Pino", "Pino", "", "", "", "", "", ""} << "aceptar" << false
                                        << QStringList{"hash:Pino", "", "", ""};
        // The one case where an untouched row is written: accepting the editor replaces the clear
        // value with its hash.
        QTest::newRow("clara antigua sin tocar se cifra") << QStringList{"clara:Roble", "", "", ""} << "1000" << vacias << "aceptar"
                                                          << false << QStringList{"hash:Roble", "", "", ""};
        // A tick without a text does not create an empty password; the level simply stays open.
        QTest::newRow("marcada vacía sigue abierta") << abiertos << "0010" << vacias << "aceptar" << false
                                                     << QStringList{"", "", "", ""};
    }
    void guardar() {
        QFETCH(QStringList, antes);
        QFETCH(QString, marcas);
        QFETCH(QStringList, textos);
        QFETCH(QString, cierre);
        QFETCH(bool, aviso);
        QFETCH(QStringList, despues);
        for (int n = 0; n < 4; ++n) Poner(n, antes[n]);
        QStringList valores;
        // Read back after Poner, because the salt makes a hash impossible to write down in the
        // table.
        for (int n = 0; n < 4; ++n) valores << Guardada(n);
        // A missing key and an empty value look the same through Guardada, so its existence is
        // noted too. That way a key created with an empty value is noticed.
        const bool habia = configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), accesos::ClaveContrasena(0));
        Abrir();
        // A click toggles, so it is given just where the loaded tick differs from the wanted one.
        // This comes before filling the boxes, because taking a tick away empties its row.
        for (int n = 0; n < 4; ++n)
            if (editor->chkContrasena[n]->isChecked() != (marcas[n] == QLatin1Char('1')))
                QTest::mouseClick(editor->chkContrasena[n], Qt::LeftButton);
        // setText does not move the focus, so the comparison made on leaving a confirmation does
        // not step in and a mismatch is left for Aceptar to find.
        for (int i = 0; i < 8; ++i) editor->bdCampo[i]->setText(textos[i]);
        if (aviso) entorno->ui.Responder(ui::Respuesta::Aceptar);
        if (cierre == QLatin1String("aceptar")) Aceptar();
        else editor->close();
        QCOMPARE(entorno->ui.Mensajes().size(), aviso ? 1 : 0);
        // A mismatch keeps the editor open; in the other rows either way of closing hides it.
        QCOMPARE(editor->isVisible(), aviso);
        if (aviso) editor->close();  // the close box after the mismatch
        QVERIFY(!editor->isVisible());
        // Holds for every way of closing: the hidden window keeps none of the typed passwords.
        for (QLineEdit* caja : editor->bdCampo) QVERIFY(caja->text().isEmpty());
        for (int n = 0; n < 4; ++n) {
            const QString ahora = Guardada(n);
            const QString que = QStringLiteral("nivel %1: %2").arg(n).arg(ahora);
            if (despues[n] == QLatin1String("=")) QVERIFY2(ahora == valores[n], qPrintable(que));
            else if (despues[n].startsWith(QLatin1String("hash:")))
                QVERIFY2(accesos::EsFormaGuardada(ahora) && accesos::Coincide(ahora, despues[n].mid(5)), qPrintable(que));
            else QVERIFY2(ahora.isEmpty(), qPrintable(que));
        }
        // A discarded close writes nothing at all.
        if (despues == QStringList(4, QStringLiteral("=")))
            QCOMPARE(configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), accesos::ClaveContrasena(0)), habia);
        // None of the typed texts may be readable in the file, whether they were saved as a hash,
        // refused or discarded.
        const QString fichero = FicheroAjustes();
        for (const QString& t : textos)
            if (!t.isEmpty()) QVERIFY2(!fichero.contains(t), qPrintable(t));
    }

    // "Aceptar" reports the first row that differs, one row at a time.
    void filaPorFila() {
        // Rows 1 and 3 both differ, in boxes 2 and 3 and boxes 6 and 7. The first Aceptar deals
        // with row 1 and leaves row 3 as typed; once row 1 agrees, the second one reaches row 3.
        Abrir();
        QTest::mouseClick(editor->chkContrasena[1], Qt::LeftButton);
        QTest::mouseClick(editor->chkContrasena[3], Qt::LeftButton);
        editor->bdCampo[2]->setText(QStringLiteral("a"));
        editor->bdCampo[3]->setText(QStringLiteral("b"));
        editor->bdCampo[6]->setText(QStringLiteral("c"));
        editor->bdCampo[7]->setText(QStringLiteral("d"));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        Aceptar();
        QCOMPARE(QApplication::focusWidget(), editor->bdCampo[2]);
        QVERIFY(editor->bdCampo[3]->text().isEmpty());
        QCOMPARE(editor->bdCampo[6]->text(), QStringLiteral("c"));
        editor->bdCampo[2]->setText(QStringLiteral("Roble"));
        editor->bdCampo[3]->setText(QStringLiteral("Roble"));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        Aceptar();
        QCOMPARE(QApplication::focusWidget(), editor->bdCampo[6]);
        QVERIFY(editor->bdCampo[6]->text().isEmpty());
        QCOMPARE(entorno->ui.Mensajes().size(), 2);
        QVERIFY(editor->isVisible());
        editor->close();
        // Row 1 had a valid pair at the second Aceptar and was still not stored: one row that
        // differs holds back the whole save.
        QVERIFY(Guardada(1).isEmpty() && Guardada(3).isEmpty());
    }

    // A kept password keeps its acceptance; a changed one asks again.
    void aceptacionTrasElEditor_data() {
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("sin tocar") << "" << false;
        QTest::newRow("la misma") << "Roble" << false;
        QTest::newRow("otra") << "Pino" << true;
    }
    void aceptacionTrasElEditor() {
        QFETCH(QString, nueva);
        QFETCH(bool, pregunta);
        // Registered here because this is the test of the class that goes through the gate, and
        // initTestCase does not do it.
        RegistrarVentanas();
        GuardarContrasena(2, QStringLiteral("Roble"));
        Respuestas r;
        r.Encolar(Contestar(QStringLiteral("Roble")));
        // Leaves level 2 accepted for this run, the state that the editor must keep or drop.
        QVERIFY(ComprobarAcceso(2, QStringLiteral("Informes")));
        Abrir();
        editor->bdCampo[4]->setText(nueva);
        editor->bdCampo[5]->setText(nueva);
        Aceptar();
        QVERIFY(!editor->isVisible());
        if (pregunta) r.Encolar(Contestar(nueva));
        QVERIFY(ComprobarAcceso(2, QStringLiteral("Informes")));
        // The first access accounts for one prompt. A second is due only when Pino replaced Roble;
        // with empty boxes or the same password the acceptance survives the editor.
        QCOMPARE(r.Mostrados(), pregunta ? 2 : 1);
        QCOMPARE(r.Inesperados(), 0);
    }
};

// The classes with Q_OBJECT are defined in a .cpp, so the generated moc code has to be included
// below them, where they are already complete.
REGISTRAR_PRUEBA(PruebaAccesos)
REGISTRAR_PRUEBA(PruebaPreguntaContrasena)
REGISTRAR_PRUEBA(PruebaContrasenas)

}  // namespace PRUEBA_UNICA

#include "tst_Accesos.moc"
