// The three dialogs that edit a whole grid and save it at once (the notes,
// the composition frame, the stock and price grid) keep one contract: Guardar
// stores and unmarks, Cancelar drops the edits, and the close question's Yes
// stores, No drops, Cancel keeps the window, its edits and its changed mark,
// so a later close asks again and nothing is lost.

#include "app/Composicion.h"
#include "core/modComposicion.h"
#include "gui/DialogoComposicion.h"
#include "gui/RejillaEditable.h"
#include "masters/stock_prices/frmArticulosMantenimiento.h"
#include "masters/stock_prices/modArticulosMantenimiento.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <functional>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// The composition frame over rows kept in memory: what it stores is what
// the frame wrote, by reference.
class ComposicionEnMemoria : public DialogoComposicion {
public:
    // Static, so the constructor can hand it to the base before the object exists, and Abrir can
    // take the expected question from the same text the frame will ask.
    static Forma FormaPrueba() {
        Forma f;
        f.variante.conCoste = false;
        f.pregunta = QStringLiteral("La composición de prueba ha sufrido modificaciones. ¿Desea guardar los cambios?");
        f.pista = [](int) { return QString(); };
        return f;
    }
    explicit ComposicionEnMemoria(QWidget* padre) : DialogoComposicion(FormaPrueba(), padre) {
        setWindowTitle(QStringLiteral("Composición de prueba"));
        auto* pie = new QHBoxLayout;
        pie->addWidget(btnAjustar);
        for (QWidget* w : std::initializer_list<QWidget*>{etiNombre.at(7), etiEuro_7, picEuro_7, picPts_7}) pie->addWidget(w);
        Montar(new QHBoxLayout, new QLabel(QStringLiteral("Composición"), this), pie, {});
    }

    // Stands in for the file. It starts with two references so that removing the first still
    // leaves one to store and compare.
    QStringList guardadas{QStringLiteral("BISAGRA"), QStringLiteral("MONTAJE")};

    // Reads the frame's working lines, not guardadas, and joins them with the same comma Abrir
    // uses for guardadas, so grid and store compare as plain strings: "BISAGRA,MONTAJE" before the
    // edit, "MONTAJE" after it.
    QString Referencias() const {
        QStringList r;
        for (int i = 0; i < Lineas().Lineas(); ++i) r << Lineas().Texto(i, composicion::kReferencia);
        return r.join(QLatin1Char(','));
    }
    void btnAjustar_Click() override {}

protected:
    bool Preparar() override { return true; }
    void PonerCabecera() override {}
    composicion::Origen CargarLineas(composicion::Composicion& lineas) override {
        lineas.Vaciar();
        for (int i = 0; i < guardadas.size(); ++i) {
            if (i > 0) lineas.InsertaLinea(i - 1);
            lineas.PonerTexto(i, composicion::kReferencia, guardadas[i]);
        }
        lineas.CalculaTotales();
        return composicion::Origen::Linea;
    }
    // Replaces the whole list instead of merging, so a line deleted in the frame disappears from
    // the store too: BISAGRA and MONTAJE become MONTAJE alone.
    void EscribirLineas(const composicion::Composicion& lineas) override {
        guardadas.clear();
        for (int i = 0; i < lineas.Lineas(); ++i) guardadas << lineas.Texto(i, composicion::kReferencia);
    }
    std::pair<QString, QString> Subtitulos() const override { return {}; }
};

}  // namespace

// One table drives the three dialogs through the Rejilla handle, so the test body never needs to
// know which dialog it has. Each row gets its own main window and records from init, and an edit
// stored by one row cannot reach the next.
class PruebaDialogosRejilla : public PruebaConPrincipal {
    Q_OBJECT

    // One dialog as the table drives it: the user's edit, what the grid and
    // the file show of it, and the dialog's own commands and state.
    struct Rejilla {
        // Stays null when Abrir could not show the dialog, which is what contrato checks before it
        // touches the other members, since those are then empty as well.
        QPointer<QDialog> ventana;
        QToolBar* barra = nullptr;
        // The texts original and editado are compared with both enRejilla() and guardado(), so the
        // two readers must give the same form of the value.
        QString pregunta, original, editado;
        // These hold a plain pointer to the dialog, so they may be called only until cleanup
        // destroys it.
        std::function<void()> editar, guardar, cancelar;
        std::function<QString()> enRejilla, guardado;
        std::function<bool()> modificado;
    };

    // Owned here although the main window is their Qt parent. They must be reset before that
    // window goes, or it would delete them as its children and leave these pointers dangling.
    std::unique_ptr<frmArticulosMantenimiento> mantenimiento_;
    std::unique_ptr<ComposicionEnMemoria> composicion_;

    // Makes and shows the dialog named by the row, then fills the handle for it. The texts it sets
    // as original are those init stores, so the two have to change together.
    Rejilla Abrir(const QString& dialogo) {
        Rejilla r;
        if (dialogo == QLatin1String("anotaciones")) {
            // The shared instance, not owned by this fixture through a pointer of its own; cleanup
            // deletes it by asking for it again.
            frmAnotaciones* w = frmAnotaciones::Compartida();
            // Set before the dialog is shown, and equal to the key of the note init stores and of
            // the query in guardado below.
            w->fichero = QStringLiteral("Clientes");
            w->codigo = QStringLiteral("7");
            if (!MostrarDialogo(w)) return r;
            r = {w, w->toolFichero, QStringLiteral("La anotación actual ha sufrido modificaciones. ¿Desea guardar los cambios?"),
                 QStringLiteral("01-02"), QStringLiteral("Z")};
            // Typed over the date, still in the cell's box.
            r.editar = [] { TeclearAlFoco(QStringLiteral("Z")); };
            r.guardar = [w] { w->guarda_registro(); };
            r.cancelar = [w] { w->cancela_registro(); };
            r.enRejilla = [w] { return w->gridArticulos->Texto(0, 0); };
            // Asks the database, not the dialog, so an edit that only reached the grid does not
            // pass for a stored one.
            r.guardado = [] {
                return BaseDatosCompartida()
                    .Scalar("SELECT Fecha FROM Anotaciones WHERE Fichero = 'Clientes' AND Codigo = '7' AND Linea = 1")
                    .Texto();
            };
            r.modificado = [w] { return w->Modificado(); };
        } else if (dialogo == QLatin1String("composición")) {
            composicion_ = std::make_unique<ComposicionEnMemoria>(principal.get());
            ComposicionEnMemoria* w = composicion_.get();
            if (!MostrarDialogo(w)) return r;
            r = {w, w->toolFichero, ComposicionEnMemoria::FormaPrueba().pregunta, QStringLiteral("BISAGRA,MONTAJE"),
                 QStringLiteral("MONTAJE")};
            r.editar = [w] {
                w->gridArticulos->setCurrentCell(0, 0);
                w->elimina_linea();
            };
            r.guardar = [w] { w->guarda_registro(); };
            r.cancelar = [w] { w->cancela_registro(); };
            r.enRejilla = [w] { return w->Referencias(); };
            r.guardado = [w] { return w->guardadas.join(QLatin1Char(',')); };
            r.modificado = [w] { return w->Modificado(); };
        } else {
            mantenimiento_ = std::make_unique<frmArticulosMantenimiento>(principal.get());
            frmArticulosMantenimiento* w = mantenimiento_.get();
            if (!MostrarDialogo(w)) return r;
            r = {w, w->toolFichero, QStringLiteral("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?"),
                 QStringLiteral("Tablero"), QStringLiteral("Otra")};
            // Row 0 is article A1, the only one init stores and the one guardado looks up.
            r.editar = [w] {
                Tecla(Qt::Key_F5);
                EscribirEnCelda(w->gridArticulos, 0, mantenimiento::kDescripcion, QStringLiteral("Otra"));
            };
            r.guardar = [w] { w->guarda_registro(); };
            r.cancelar = [w] { w->cancela_registro(); };
            r.enRejilla = [w] { return w->gridArticulos->Texto(0, mantenimiento::kDescripcion); };
            r.guardado = [] {
                return BaseDatosCompartida().Scalar("SELECT Descripcion FROM Articulos WHERE Referencia = 'A1'").Texto();
            };
            r.modificado = [w] { return w->Modificado(); };
        }
        return r;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Carpintería López"}});
        pruebas::Registro(QStringLiteral("Anotaciones"),
                          {{"Fichero", "Clientes"}, {"Codigo", "7"}, {"Linea", 1}, {"Fecha", "01-02"}, {"Descripcion", "Primera visita"}});
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"IVA", 21.0f}});
        pruebas::Registro(QStringLiteral("Articulos"),
                          {{"Referencia", "A1"}, {"Descripcion", "Tablero"}, {"Stock", 1.0}, {"PVP 1", 100.0f}, {"Tipo Impuesto", 1}});
    }
    // Runs after every row, whichever dialog it used. The dialogs go before the main window that
    // is their parent, and the shared notes dialog goes too, so the next row does not inherit its
    // state.
    void cleanup() {
        delete frmAnotaciones::Compartida();
        mantenimiento_.reset();
        composicion_.reset();
        CerrarPrincipal();
    }

    // Each command and each answer of the question, on each dialog.
    void contrato_data() {
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<QString>("orden");    // guardar, cancelar, or the close answered so
        QTest::addColumn<bool>("abierta");     // after the command
        QTest::addColumn<bool>("guardada");    // the file holds the edit
        QTest::addColumn<bool>("enRejilla");   // the grid shows the edit
        QTest::addColumn<bool>("marcada");     // still changed, Guardar enabled
        // Three dialogs by five orders make fifteen rows. The names must be those Abrir compares
        // with; any it does not know opens the maintenance grid.
        for (const char* d : {"anotaciones", "composición", "mantenimiento"}) {
            QTest::addRow("%s: guardar", d) << QString::fromUtf8(d) << "guardar" << true << true << true << false;
            QTest::addRow("%s: cancelar", d) << QString::fromUtf8(d) << "cancelar" << true << false << false << false;
            QTest::addRow("%s: cerrar, sí", d) << QString::fromUtf8(d) << "si" << false << true << true << false;
            // The window ends closed, so contrato returns before it reads the last two columns;
            // for the yes and no rows they are not checked.
            QTest::addRow("%s: cerrar, no", d) << QString::fromUtf8(d) << "no" << false << false << false << false;
            QTest::addRow("%s: cerrar, cancelar", d) << QString::fromUtf8(d) << "cancelar la pregunta" << true << false << true << true;
        }
    }
    void contrato() {
        QFETCH(QString, dialogo);
        QFETCH(QString, orden);
        QFETCH(bool, abierta);
        QFETCH(bool, guardada);
        QFETCH(bool, enRejilla);
        QFETCH(bool, marcada);
        Rejilla r = Abrir(dialogo);
        QVERIFY(r.ventana);
        QAction* guardar = BotonDe(r.barra, QStringLiteral("guardar"));
        // Checked before the edit as well, so the enabled state seen afterwards comes from the
        // edit and not from opening the dialog.
        QVERIFY(!guardar->isEnabled());
        r.editar();
        QVERIFY(r.modificado());
        QVERIFY(guardar->isEnabled());

        // True for "si", "no" and "cancelar la pregunta", the three orders that go through the
        // close question; the other two call the dialog's command directly and must ask nothing.
        const bool cierra = orden != QLatin1String("guardar") && orden != QLatin1String("cancelar");
        if (orden == QLatin1String("guardar")) r.guardar();
        else if (orden == QLatin1String("cancelar")) r.cancelar();
        else {
            // The answer is set before close(), because the question is asked during that call and
            // the test has no turn to reply in between.
            e->ui.Responder(orden == QLatin1String("si")  ? Respuesta::Si
                            : orden == QLatin1String("no") ? Respuesta::No
                                                           : Respuesta::Cancelar);
            r.ventana->close();
        }
        QApplication::processEvents();
        QCOMPARE(e->Textos(), cierra ? QStringList{r.pregunta} : QStringList{});
        QCOMPARE(r.ventana->isVisible(), abierta);
        // Placed before the early return so that what was stored is also checked for the rows
        // whose window has closed.
        QCOMPARE(r.guardado(), guardada ? r.editado : r.original);
        if (!abierta) return;
        QCOMPARE(r.enRejilla(), enRejilla ? r.editado : r.original);
        QCOMPARE(r.modificado(), marcada);
        QCOMPARE(guardar->isEnabled(), marcada);
        QCOMPARE(BotonDe(r.barra, QStringLiteral("cancelar"))->isEnabled(), marcada);

        // Closing now asks only while the edits are still to be saved; No drops them.
        if (marcada) e->ui.Responder(Respuesta::No);
        r.ventana->close();
        QApplication::processEvents();
        QVERIFY(!r.ventana->isVisible());
        // Questions over the whole row: two when the first was cancelled (1 + 1), none after
        // guardar or cancelar (0 + 0). A second question after a save would mean the changed mark
        // had survived it.
        QCOMPARE(e->Textos().size(), (cierra ? 1 : 0) + (marcada ? 1 : 0));
        if (marcada) QCOMPARE(e->Textos().last(), r.pregunta);
        // The last close must not alter the store: after guardar it still holds the edit, and
        // after a cancelled question answered No the second time it still holds the original.
        QCOMPARE(r.guardado(), guardada ? r.editado : r.original);
    }
};

REGISTRAR_PRUEBA(PruebaDialogosRejilla)

}  // namespace PRUEBA_UNICA

#include "tst_DialogosRejilla.moc"
