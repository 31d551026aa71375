// The grid dialogs' save, cancel and question without widgets: a scripted
// grid records what the cycle asked of it, and the question's answers come
// from the scripted platform.

#include "core/CicloRejilla.h"
#include "platform/ErrorSistema.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QStringList>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// A grid of one cell: what the user typed, what its box still holds, and
// what the file holds. Every step the cycle asks for is logged in turn.
class RejillaGuion : public CicloRejilla {
public:
    // The rules pass straight to the cycle under test; this class adds only the hooks and the
    // state they work on.
    explicit RejillaGuion(Reglas reglas) : CicloRejilla(std::move(reglas)) {}
    // Filled by position: the question, whether to read back after a save, and whether a cancel
    // reads back with nothing changed. Swapping the two flags would still compile.
    static Reglas ReglasDe(bool releerTrasGuardar, bool releerSinCambios) {
        return {QStringLiteral("Las líneas han sufrido modificaciones. ¿Desea guardar los cambios?"), releerTrasGuardar,
                releerSinCambios};
    }

    using CicloRejilla::CambiarPregunta;

    // Typing this value makes ConfirmarEdicion refuse the cell.
    static inline const QString kRechazado = QStringLiteral("rechazado");
    // Typed text moves from caja to celda when the edit is confirmed, and from celda to guardado
    // when it is written. An empty caja means no edit is open, and celda and guardado start equal.
    QString celda = QStringLiteral("guardado"), caja, guardado = QStringLiteral("guardado");
    // Remembers the last value given to HabilitarGuardar, so the tests can compare it with
    // Modificado.
    bool guardarBotones = false;
    // Chooses how Escribir ends: Completa stores and returns true, Parcial returns false without
    // storing, Falla throws.
    enum class Escritura { Completa, Parcial, Falla } escritura = Escritura::Completa;
    QStringList pasos;

    // Touches only the box and then reports the change. The cell keeps its old value until the
    // cycle calls ConfirmarEdicion, which shows whether an open edit is taken in time.
    void Teclear(const QString& t) {
        caja = t;
        CampoCambiado();
    }

protected:
    void HabilitarGuardar(bool h) override { guardarBotones = h; }
    QString Titulo() const override { return QStringLiteral("Rejilla"); }
    bool ConfirmarEdicion() override {
        // Logged before the refusal, so a rejected text still leaves this step in the list.
        pasos << QStringLiteral("confirmar");
        // A text the cell cannot take stays in its box.
        if (caja == kRechazado) return false;
        // An empty box means nothing was typed, and the cell must keep what it has.
        if (!caja.isEmpty()) celda = caja;
        caja.clear();
        return true;
    }
    // Drops the open box but leaves celda alone; a value already taken by the cell goes back only
    // through Releer.
    void DescartarEdicion() override {
        pasos << QStringLiteral("descartar");
        caja.clear();
    }
    bool Escribir() override {
        pasos << QStringLiteral("escribir");
        // Thrown before guardado changes, so a failed write leaves the stored value as it was. The
        // number 3026 is looked for in the message that ordenes checks.
        if (escritura == Escritura::Falla) throw ErrorSistema(3026, QStringLiteral("disco lleno"));
        if (escritura == Escritura::Parcial) return false;
        guardado = celda;
        return true;
    }
    // Overwrites the cell with the stored value. Called after a failed write it would lose what
    // the user typed, which is why the tests expect no such step there.
    void Releer() override {
        pasos << QStringLiteral("releer");
        celda = guardado;
    }
};

}  // namespace


class PruebaCicloRejilla : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    // Qt Test calls this before each data row as well, so no answer or message passes from one row
    // to the next.
    void init() { e = std::make_unique<pruebas::Entorno>(); }
    void cleanup() {
        // Needs the environment alive, so it runs before the reset.
        COMPROBAR_MENSAJES(*e);
        e.reset();
    }

    // The question, asked only about a changed grid: true means the caller
    // (a close, a refill) must not go on.
    void pregunta_data() {
        QTest::addColumn<bool>("cambiada");
        QTest::addColumn<Respuesta>("respuesta");
        // The enum travels as an int and is cast back in the test, so it needs no registration as
        // a Qt type.
        QTest::addColumn<int>("escritura");
        QTest::addColumn<bool>("detener");
        QTest::addColumn<bool>("marcada");    // and Guardar enabled
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("celda");
        using E = RejillaGuion::Escritura;
        // The answer in this row is never queued, since an unchanged grid asks nothing.
        QTest::newRow("sin cambios: no pregunta") << false << Respuesta::Si << int(E::Completa) << false << false << "guardado" << "guardado";
        QTest::newRow("sí") << true << Respuesta::Si << int(E::Completa) << false << false << "nuevo" << "nuevo";
        // The caller is held back and the grid stays marked, so the user can try again; the cell
        // keeps the new text while the file keeps the old one.
        QTest::newRow("sí, escritura fallida") << true << Respuesta::Si << int(E::Falla) << true << true << "guardado" << "nuevo";
        QTest::newRow("sí, escritura parcial") << true << Respuesta::Si << int(E::Parcial) << true << true << "guardado" << "nuevo";
        // Refusing lets the caller go on and clears the mark, but nothing is read back: the cell
        // still shows the new text over the old stored value.
        QTest::newRow("no") << true << Respuesta::No << int(E::Completa) << false << false << "guardado" << "nuevo";
        QTest::newRow("cancelar: nada se pierde") << true << Respuesta::Cancelar << int(E::Completa) << true << true << "guardado"
                                                  << "nuevo";
    }
    void pregunta() {
        QFETCH(bool, cambiada);
        QFETCH(Respuesta, respuesta);
        QFETCH(int, escritura);
        QFETCH(bool, detener);
        QFETCH(bool, marcada);
        QFETCH(QString, guardado);
        QFETCH(QString, celda);
        RejillaGuion r(RejillaGuion::ReglasDe(true, false));
        r.escritura = static_cast<RejillaGuion::Escritura>(escritura);
        if (cambiada) r.Teclear(QStringLiteral("nuevo"));
        QCOMPARE(r.guardarBotones, cambiada);
        // Answers are queued before the call because the question is answered while
        // pregunta_guardar runs. A failing write shows a message too, so its Aceptar must come
        // second.
        if (cambiada) e->ui.Responder(respuesta);
        if (escritura == int(RejillaGuion::Escritura::Falla)) e->ui.Responder(Respuesta::Aceptar);
        QCOMPARE(r.pregunta_guardar(), detener);
        QCOMPARE(r.Modificado(), marcada);
        QCOMPARE(r.guardarBotones, marcada);
        QCOMPARE(r.guardado, guardado);
        // The open cell was taken before asking, whatever the answer.
        QCOMPARE(r.celda, celda);
        // With no change there must be no message at all, and first() below needs at least one.
        if (!cambiada) {
            QVERIFY(e->Textos().isEmpty());
            return;
        }
        QCOMPARE(e->Textos().first(), QStringLiteral("Las líneas han sufrido modificaciones. ¿Desea guardar los cambios?"));
        const auto& m = e->ui.Mensajes().first();
        QCOMPARE(m.botones, ui::Botones::SiNoCancelar);
        QCOMPARE(m.icono, ui::Icono::Pregunta);
        QCOMPARE(m.titulo, QStringLiteral("Rejilla"));
        // Asked again while still marked.
        if (marcada) {
            // Cancelling again writes nothing, so one text is added. The total is 2, or 3 when the
            // first try also showed the write error.
            e->ui.Responder(Respuesta::Cancelar);
            QVERIFY(r.pregunta_guardar());
            QCOMPARE(e->Textos().size(), escritura == int(RejillaGuion::Escritura::Falla) ? 3 : 2);
        }
    }

    // A question whose words come with the dialog's load is asked in them.
    void preguntaCambiada() {
        RejillaGuion r(RejillaGuion::ReglasDe(true, false));
        // Replaces the wording given in the rules; comparing the whole list below also proves that
        // the question was asked just once.
        r.CambiarPregunta(QStringLiteral("La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        r.Teclear(QStringLiteral("nuevo"));
        e->ui.Responder(Respuesta::Cancelar);
        QVERIFY(r.pregunta_guardar());
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?")});
        QVERIFY(r.Modificado());
    }

    // Save and cancel, with and without changes, and the dialogs' two ways
    // after them (the stock grid reads nothing back after a save, and reads
    // its list again at every cancel).
    void ordenes_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("cambiada");
        QTest::addColumn<bool>("releerTrasGuardar");
        QTest::addColumn<bool>("releerSinCambios");
        QTest::addColumn<int>("escritura");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("celda");
        using E = RejillaGuion::Escritura;
        QTest::newRow("guardar") << "guardar" << true << true << false << int(E::Completa)
                                 << QStringList{"confirmar", "escribir", "releer"} << false << "nuevo" << "nuevo";
        // Nothing is read back because the first flag is off. The second one is on, yet it has no
        // effect on a save.
        QTest::newRow("guardar sin releer") << "guardar" << true << false << true << int(E::Completa)
                                            << QStringList{"confirmar", "escribir"} << false << "nuevo" << "nuevo";
        // The open cell is confirmed even so, because only then is it known that there is nothing
        // to write.
        QTest::newRow("guardar sin cambios") << "guardar" << false << true << false << int(E::Completa) << QStringList{"confirmar"}
                                             << false << "guardado" << "guardado";
        // No releer after the failure: reading back would put the old value over the unsaved one.
        // The partial write below behaves the same but shows no message.
        QTest::newRow("guardar, escritura fallida") << "guardar" << true << true << false << int(E::Falla)
                                                    << QStringList{"confirmar", "escribir"} << true << "guardado" << "nuevo";
        QTest::newRow("guardar, escritura parcial") << "guardar" << true << true << false << int(E::Parcial)
                                                    << QStringList{"confirmar", "escribir"} << true << "guardado" << "nuevo";
        // A changed grid reads back on cancel although releerSinCambios is false; that flag
        // matters only when nothing changed, as the two rows below show.
        QTest::newRow("cancelar") << "cancelar" << true << true << false << int(E::Completa) << QStringList{"descartar", "releer"}
                                  << false << "guardado" << "guardado";
        QTest::newRow("cancelar sin cambios") << "cancelar" << false << true << false << int(E::Completa) << QStringList{"descartar"}
                                              << false << "guardado" << "guardado";
        QTest::newRow("cancelar sin cambios, relee") << "cancelar" << false << false << true << int(E::Completa)
                                                     << QStringList{"descartar", "releer"} << false << "guardado" << "guardado";
    }
    void ordenes() {
        QFETCH(QString, orden);
        QFETCH(bool, cambiada);
        QFETCH(bool, releerTrasGuardar);
        QFETCH(bool, releerSinCambios);
        QFETCH(int, escritura);
        QFETCH(QStringList, pasos);
        QFETCH(bool, marcada);
        QFETCH(QString, guardado);
        QFETCH(QString, celda);
        RejillaGuion r(RejillaGuion::ReglasDe(releerTrasGuardar, releerSinCambios));
        r.escritura = static_cast<RejillaGuion::Escritura>(escritura);
        if (cambiada) r.Teclear(QStringLiteral("nuevo"));  // still in the cell's box
        // The failed write shows its error and waits for an answer, so one must be ready before
        // the order runs.
        if (escritura == int(RejillaGuion::Escritura::Falla)) e->ui.Responder(Respuesta::Aceptar);
        if (orden == QLatin1String("guardar")) r.guarda_registro();
        else r.cancela_registro();
        QCOMPARE(r.pasos, pasos);
        QCOMPARE(r.Modificado(), marcada);
        QCOMPARE(r.guardarBotones, marcada);
        QCOMPARE(r.guardado, guardado);
        QCOMPARE(r.celda, celda);
        // value(0) gives an empty text when no message was shown, so the check fails with a report
        // where first() would have nothing to return.
        if (escritura == int(RejillaGuion::Escritura::Falla))
            QVERIFY2(e->Textos().value(0).startsWith(QStringLiteral("Se ha producido el error nº 3026.")), qPrintable(e->Textos().value(0)));
        else QVERIFY(e->Textos().isEmpty());
    }

    // A box whose text its cell refuses stops the save and the question
    // before anything is written or asked; the box keeps it, still marked.
    void cajaRechazada_data() {
        QTest::addColumn<QString>("orden");
        QTest::newRow("guardar") << "guardar";
        QTest::newRow("pregunta") << "pregunta";
    }
    void cajaRechazada() {
        QFETCH(QString, orden);
        RejillaGuion r(RejillaGuion::ReglasDe(true, false));
        r.Teclear(RejillaGuion::kRechazado);
        // Saving and asking must both stop at the same first step, and the question tells its
        // caller so by returning true.
        if (orden == QLatin1String("guardar")) r.guarda_registro();
        else QVERIFY(r.pregunta_guardar());  // the caller must not go on
        QCOMPARE(r.pasos, QStringList{QStringLiteral("confirmar")});
        QVERIFY(r.Modificado() && r.guardarBotones);
        QCOMPARE(r.caja, RejillaGuion::kRechazado);
        // Joins cell and file to check both at once: neither may have moved from its starting
        // value.
        QCOMPARE(r.celda + r.guardado, QStringLiteral("guardadoguardado"));
        QVERIFY(e->Textos().isEmpty());
    }
};

REGISTRAR_PRUEBA(PruebaCicloRejilla)

}  // namespace PRUEBA_UNICA

#include "tst_CicloRejilla.moc"
