// Record look-ups of the company file, the leave check of code boxes with its
// quick add into a real (small) master window, and the window openers and
// prompts reached through the window registry.

#include "core/Catalogo.h"
#include "gui/modControlesRegistro.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "core/modRegistros.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PrincipalPrueba.h"
#include "support/Pruebas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

namespace PRUEBA_UNICA {

namespace {

// The text begins and ends with a space, and the tests compare it exactly. Put after "3 - ", it
// gives "3 -  ¡¡ NO EXISTE !! " with two spaces after the dash.
const QString kTextoNoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");

// A clients master window as the quick add meets it: given AltaRapida it
// starts a new record with that code when it first shows, and closes itself
// after its first save.
class FichaClientesPrueba : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString AltaRapida MEMBER altaRapida)
    Q_PROPERTY(QString CodigoBusqueda MEMBER codigoBusqueda)

public:
    // The window is built inside a registered factory, out of the test's reach, so it leaves
    // itself here. As a QPointer it turns null once the window is destroyed, and tests read that
    // as proof of deletion.
    static inline QPointer<FichaClientesPrueba> ultima;
    // Counts across the whole program run, since init does not reset it. A test that checks it
    // must set it to 0 first.
    static inline int creadas = 0;
    // These hold the two declared properties, so a setProperty by name on the window lands here.
    // An empty altaRapida means the window was opened in the ordinary way.
    QString altaRapida, codigoBusqueda;
    QLineEdit* codigo = new QLineEdit(this);
    QLineEdit* razonSocial = new QLineEdit(this);

    // Both statics are updated during construction, before the window is shown, so a window that
    // is built and then discarded still counts in creadas.
    FichaClientesPrueba() {
        setWindowTitle(QStringLiteral("Clientes"));
        ultima = this;
        ++creadas;
    }
    // Writes straight to the shared database, with the typed code turned into a number: "44" is
    // stored as 44. No check for an existing code is made here.
    void Guardar() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
            .Con(QStringLiteral("Codigo"), codigo->text().toInt())
            .Con(QStringLiteral("Razon Social"), razonSocial->text())
            .Guardar();
        // Without a quick add the window stays open after saving. close() alone does not delete a
        // widget, so a caller that waits for it to disappear depends on how the window was opened.
        if (!altaRapida.isEmpty()) close();
    }

protected:
    void showEvent(QShowEvent*) override {
        // AltaRapida has to be set before show(), because the code is copied at this point. The
        // check for an empty box keeps a later showing from writing over a code already there.
        if (!altaRapida.isEmpty() && codigo->text().isEmpty()) codigo->setText(altaRapida);
    }
};

// A document window: the code box is element 2 of its record fields.
class VentanaDocumento : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int CreandoAlta MEMBER creandoAlta)

public:
    // Stays 0 while no quick add has been started from this window; otherwise it takes the number
    // of the box to return to.
    int creandoAlta = 0;
    // Created without a parent; adding them to the layout below makes them children of the window,
    // which then deletes them.
    QLineEdit* cliente = new QLineEdit;
    QLabel* nombre = new QLabel;
    VentanaDocumento() {
        // The number after the underscore is what comes back in CreandoAlta: leaving "bdCampo_2"
        // and accepting the quick add sets it to 2.
        cliente->setObjectName(QStringLiteral("bdCampo_2"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(cliente);
        l->addWidget(nombre);
    }
};

// A modal prompt that answers at once with the properties the test gave it.
class PromptPrueba : public QDialog {
public:
    // Static because the prompt is built by the registry and the test has no pointer to it. Each
    // key is the name of a property to set, and the map keeps its contents until a test assigns
    // another.
    static inline QVariantMap respuesta;
    static inline QVariantMap recibido;
    // Takes the place of the dialog's event loop, so nothing is shown and no user is needed. A
    // missing "Eleccion" reads as false and so counts as Rejected.
    int exec() override {
        recibido.clear();
        // The copy is taken before the answers are written; the other way round, recibido would
        // mix what the caller sent with what the test answered. The class declares no properties
        // of its own, so the caller's arrive as dynamic ones.
        for (const QByteArray& n : dynamicPropertyNames()) recibido.insert(QString::fromLatin1(n), property(n));
        for (auto it = respuesta.cbegin(); it != respuesta.cend(); ++it) setProperty(it.key().toLatin1(), it.value());
        return respuesta.value(QStringLiteral("Eleccion")).toBool() ? Accepted : Rejected;
    }
};

// The factory ignores the parent it is handed and builds a new prompt on each call, so the test
// and the prompt can talk through the two statics alone.
void RegistrarPrompt(const QString& nombre) {
    RegistrarVentana(nombre, [](QWidget*) -> QWidget* { return new PromptPrueba; });
}

void Cliente(int codigo, const QString& razonSocial) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Razon Social"), razonSocial)
        .Guardar();
}

// Codes 1 and 2 are the clients the tests count on finding; 3, 5, 9 and 44 are used as missing
// ones. Adding a client here also changes the count of 2 that actualizarCampo expects.
QString PlantillaDosClientes() {
    return pruebas::PlantillaConFilas(QStringLiteral("registros"), [] {
        Cliente(1, QStringLiteral("Carpintería Pérez"));
        Cliente(2, QStringLiteral("Maderas del Sur"));
    });
}

// Reads the first row that meets the condition. The marker for no row keeps a missing record apart
// from a record whose field is empty, which a plain empty string would not.
QString Campo(const QString& tabla, const db::Condicion& condicion, const QString& campo) {
    db::Recordset rs = BaseDatosCompartida().OpenDynaset(tabla, condicion);
    return rs.Eof() ? QStringLiteral("<sin fila>") : rs.Field(campo).Texto();
}

}  // namespace

class PruebaRegistros : public QObject {
    Q_OBJECT
private slots:
    // The order matters: the path is set after the variables are reset, and the template is copied
    // to that path before the shared database is asked for. Each test thus starts from the same
    // two clients, whatever the one before it wrote.
    void init() {
        pruebas::ReiniciarVariables();
        gRutaEmpresa = QStringLiteral("01.MDB");
        pruebas::CopiarPlantilla(PlantillaDosClientes(), gRutaEmpresa);
        BaseDatosCompartida();
    }
    void cleanup() {
        // Closed after each test so that the next init can put a new copy at the same path and
        // open that one.
        CerrarBaseDatosCompartida();
        // The registry outlives the test: leave no factory that points into it.
        for (const QString& n : {QStringLiteral("frmClientes"), QStringLiteral("frmDocVentas"), QStringLiteral("frmZonas"),
                                 QStringLiteral("frmFormasPago")})
            RegistrarVentana(n, [](QWidget*) -> QWidget* { return nullptr; });
    }

    // Covers a found and a missing key with each combination of the two flags. The warning flag
    // changes the result for a missing key alone.
    void descripcionCodigo_data() {
        QTest::addColumn<int>("clave");
        QTest::addColumn<bool>("conCodigo");
        QTest::addColumn<bool>("avisar");
        QTest::addColumn<QString>("texto");
        QTest::newRow("existe") << 2 << false << false << "Maderas del Sur";
        QTest::newRow("existe, avisar no cambia") << 2 << false << true << "Maderas del Sur";
        QTest::newRow("existe con código") << 1 << true << false << "1 - Carpintería Pérez";
        QTest::newRow("existe con código y aviso") << 1 << true << true << "1 - Carpintería Pérez";
        QTest::newRow("falta") << 3 << false << false << "";
        QTest::newRow("falta con aviso") << 3 << false << true << " ¡¡ NO EXISTE !! ";
        // Without the warning the key stands by itself, with no dash after it; the separator
        // appears when there is a text to follow.
        QTest::newRow("falta con código") << 3 << true << false << "3";
        QTest::newRow("falta con código y aviso") << 3 << true << true << "3 -  ¡¡ NO EXISTE !! ";
    }
    void descripcionCodigo() {
        QFETCH(int, clave);
        QFETCH(bool, conCodigo);
        QFETCH(bool, avisar);
        QFETCH(QString, texto);
        pruebas::Entorno e;
        QCOMPARE(DescripcionCodigo(QStringLiteral("Clientes"), clave, QStringLiteral("Razon Social"), conCodigo, avisar),
                 texto);
        COMPROBAR_MENSAJES(e);
    }

    // A supplier, work or cash box 0 is none: no name and no warning, with or
    // without the code in front; any other missing code is marked, and a
    // client or zone 0 as well.
    void codigoNinguno_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("clave");
        QTest::addColumn<bool>("conCodigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("enTexto");  // the key as a text field holds it
        QTest::newRow("proveedor 0") << "Proveedores" << 0 << false << "" << false;
        QTest::newRow("obra 0") << "Obras" << 0 << false << "" << false;
        QTest::newRow("obra 0 con código") << "Obras" << 0 << true << "" << false;
        QTest::newRow("caja 0") << "Cajas" << 0 << false << "" << false;
        QTest::newRow("obra 4") << "Obras" << 4 << false << " ¡¡ NO EXISTE !! " << false;
        QTest::newRow("proveedor 4 con código") << "Proveedores" << 4 << true << "4 -  ¡¡ NO EXISTE !! " << false;
        // The one zero code in this table that is marked as missing: client 0 is treated like any
        // other code without a record.
        QTest::newRow("cliente 0") << "Clientes" << 0 << false << " ¡¡ NO EXISTE !! " << false;
        // Zone 0 gives an empty text although both the code and the warning are asked for. The
        // next row expects the same when the key comes as the text "0".
        QTest::newRow("zona 0") << "Zonas" << 0 << true << "" << false;
        QTest::newRow("zona 0 en texto") << "Zonas" << 0 << true << "" << true;
        QTest::newRow("agente 0") << "Representantes" << 0 << false << "" << false;
        QTest::newRow("forma de pago 0 con código") << "Formas de Pago" << 0 << true << "" << false;
        QTest::newRow("zona 3") << "Zonas" << 3 << true << "3 -  ¡¡ NO EXISTE !! " << false;
        // A text key is empty of meaning only when it is zero: "3" is looked up and marked just
        // like the number 3.
        QTest::newRow("agente 3 en texto") << "Representantes" << 3 << false << " ¡¡ NO EXISTE !! " << true;
    }
    void codigoNinguno() {
        QFETCH(QString, tabla);
        QFETCH(int, clave);
        QFETCH(bool, conCodigo);
        QFETCH(QString, texto);
        QFETCH(bool, enTexto);
        pruebas::Entorno e;
        // Clients and suppliers keep their name in "Razon Social"; the other tables used here keep
        // it in "Nombre".
        const QString campo = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores") ? QStringLiteral("Razon Social")
                                                                                                          : QStringLiteral("Nombre");
        const db::Valor k = enTexto ? db::Valor(QString::number(clave)) : db::Valor::Largo(clave);
        QCOMPARE(DescripcionCodigo(tabla, k, campo, conCodigo, true), texto);
        // No field is named in this call, yet the result has to equal the one above, so the two
        // functions must agree on which codes mean none and on the marker.
        QCOMPARE(TextoDescripcion(tabla, k, std::nullopt, conCodigo, true), texto);
        COMPROBAR_MENSAJES(e);
    }

    // A code typed as text finds the numeric key; a failure is reported and
    // answered with the empty values.
    void existeRegistroYErrores() {
        pruebas::Entorno e;
        // The key is given as text while the column holds numbers; the look-up has to match "2"
        // with the stored 2.
        QVERIFY(ExisteRegistro(QStringLiteral("Clientes"), QStringLiteral("2")));
        QVERIFY(!ExisteRegistro(QStringLiteral("Clientes"), 5));
        // Answers are queued before the calls that use them: one for the report about the missing
        // table, one for the report about the missing field. The count of two texts below confirms
        // that each failure reported once.
        e.ui.Responder(ui::Respuesta::Aceptar);
        e.ui.Responder(ui::Respuesta::Aceptar);
        QVERIFY(!ExisteRegistro(QStringLiteral("No Hay Tabla"), 1));
        // Client 1 does exist, so the failure comes from the field name alone, and the caller
        // still gets an empty string and no exception.
        QCOMPARE(DescripcionCodigo(QStringLiteral("Clientes"), 1, QStringLiteral("No Hay Campo")), QString());
        QCOMPARE(e.Textos().size(), 2);
        QVERIFY(e.Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")));
        COMPROBAR_MENSAJES(e);
    }

    void actualizarCampo() {
        pruebas::Entorno e;
        ActualizarCampo(QStringLiteral("Clientes"), 2, QStringLiteral("Razon Social"), QStringLiteral("Nueva"));
        QCOMPARE(Campo(QStringLiteral("Clientes"), db::Condicion("Codigo = 2"), QStringLiteral("Razon Social")),
                 QStringLiteral("Nueva"));
        // The other client is read back to show that the update was limited to the key given.
        QCOMPARE(Campo(QStringLiteral("Clientes"), db::Condicion("Codigo = 1"), QStringLiteral("Razon Social")),
                 QStringLiteral("Carpintería Pérez"));
        // A key without a record changes nothing and tells nothing.
        ActualizarCampo(QStringLiteral("Clientes"), 9, QStringLiteral("Razon Social"), QStringLiteral("X"));
        // Still two clients, so updating code 9 did not add a record for it.
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM [Clientes]").Entero(), 2);

        // Every line of one document.
        const QString lineas = QStringLiteral("Lineas Facturas de Venta");
        // Two lines for document 7 and one for document 8, so an update of all the lines of 7 can
        // be told from an update of the whole table.
        for (auto [numero, linea] : {std::pair{7, 1}, {7, 2}, {8, 1}})
            pruebas::Fila(BaseDatosCompartida(), lineas).Con(QStringLiteral("Numero"), numero).Con(QStringLiteral("Linea"), linea).Guardar();
        ActualizarCampo(lineas, QStringLiteral("7"), QStringLiteral("Descripcion"), QStringLiteral("Puerta"), true);
        QCOMPARE(BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1 WHERE Descripcion = 'Puerta'", {db::Identificador::De(lineas)})).Entero(), 2);
        // An empty result means the line of document 8 is there and untouched; had it been lost,
        // Campo would return "<sin fila>".
        QCOMPARE(Campo(lineas, db::Condicion("Numero = 8"), QStringLiteral("Descripcion")), QString());
        COMPROBAR_MENSAJES(e);
    }

    void llenarCombos() {
        pruebas::Entorno e;
        QComboBox campos;
        // An entry left from before, so the comparison with the catalogue fails if filling does
        // not clear the box first.
        campos.addItem(QStringLiteral("viejo"));
        LlenarComboCampos(&campos, QStringLiteral("Zonas"));
        QStringList vistos;
        for (int i = 0; i < campos.count(); ++i) vistos << campos.itemText(i);
        QStringList esperados;
        for (const auto& c : catalogo::Tabla(QStringLiteral("Zonas"))->campos) esperados << c.nombre;
        QCOMPARE(vistos, esperados);
        QCOMPARE(campos.currentIndex(), 0);

        // The table has no works yet, so the fixed entry must stand alone and be the current one.
        QComboBox obras;
        LlenarComboTabla(&obras, QStringLiteral("Obras"), QStringLiteral("Codigo"), QStringLiteral("Nombre"),
                         QStringLiteral("[Todos]"));
        QCOMPARE(obras.count(), 1);
        QCOMPARE(obras.currentText(), QStringLiteral("[Todos]"));

        // Saved as 12 and then 3 on purpose: the list must show 3 first. This tells order by
        // numeric code from order of entry, and from text order, where "12" comes before "3".
        for (auto [codigo, nombre] : {std::pair{12, "Tejado"}, {3, "Cocina"}})
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras"))
                .Con(QStringLiteral("Codigo"), codigo)
                .Con(QStringLiteral("Nombre"), QString::fromUtf8(nombre))
                .Guardar();
        LlenarComboTabla(&obras, QStringLiteral("Obras"), QStringLiteral("Codigo"), QStringLiteral("Nombre"),
                         QStringLiteral("[Todos]"));
        QCOMPARE(obras.count(), 3);
        QCOMPARE(obras.itemText(1), QStringLiteral("3 - Cocina"));
        QCOMPARE(obras.itemText(2), QStringLiteral("12 - Tejado"));
        QCOMPARE(obras.currentIndex(), 0);
        COMPROBAR_MENSAJES(e);
    }

    // A box is never narrower than its longest entry: as wide as a box that
    // follows its contents, before its first showing (without building its
    // drop-down list) and when refilled after it, laid out and shown.
    void anchoDeLasOpciones_data() {
        QTest::addColumn<QStringList>("primeras");
        QTest::addColumn<QStringList>("despues");
        QStringList campos;
        for (const auto& c : catalogo::Tabla(QStringLiteral("Articulos"))->campos) campos << c.nombre;
        QTest::newRow("cortas, luego largas")
            << QStringList{QStringLiteral("Uno"), QStringLiteral("Dos")}
            << QStringList{QStringLiteral("Uno"), QStringLiteral("Importe Total Pagos a Representantes del año")};
        QTest::newRow("campos de artículos, luego ninguna") << campos << QStringList{};
        QTest::newRow("ninguna, luego acentos") << QStringList{} << QStringList{QStringLiteral("Ñandú"), QStringLiteral("Índice de Precios Ámbito")};
    }
    void anchoDeLasOpciones() {
        QFETCH(QStringList, primeras);
        QFETCH(QStringList, despues);
        // The yardstick: a separate box that Qt itself sizes to its contents. Comparing with it
        // avoids fixed pixel widths, which change with font and style.
        auto ancho = [](const QStringList& entradas) {
            QComboBox medida;
            medida.setSizeAdjustPolicy(QComboBox::AdjustToContents);
            medida.addItems(entradas);
            return medida.sizeHint().width();
        };
        QWidget ventana;
        auto* c = new QComboBox(&ventana);
        (new QVBoxLayout(&ventana))->addWidget(c);  // a laid-out box, its hint asked for on showing
        c->addItems(primeras);
        AnchoDeLasOpciones(c);
        QCOMPARE(c->minimumWidth(), ancho(primeras));
        // Qt builds the drop-down view of a combo box when it is first needed, and finding none
        // shows that the measuring did not ask for it.
        QVERIFY(c->findChildren<QAbstractItemView*>().isEmpty());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        c->clear();
        c->addItems(despues);
        // Clears the minimum left by the first measurement, so the second result stands on its own
        // even when the new entries are narrower, as when the article fields give way to an empty
        // list.
        c->setMinimumWidth(0);
        AnchoDeLasOpciones(c);
        QCOMPARE(c->minimumWidth(), ancho(despues));
    }

    void comprobarCodigo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("respuesta");  // -1: no question expected
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("vacío") << "" << -1 << "";
        QTest::newRow("existe") << "2" << -1 << "Maderas del Sur";
        QTest::newRow("no existe, no") << "44" << int(ui::Respuesta::No) << " ¡¡ NO EXISTE !! ";
    }
    void comprobarCodigo() {
        QFETCH(QString, codigo);
        QFETCH(int, respuesta);
        QFETCH(QString, descripcion);
        pruebas::Entorno e;
        // The counter keeps its value between rows and tests, so it is zeroed before checking that
        // no window was built.
        FichaClientesPrueba::creadas = 0;
        RegistrarVentana(QStringLiteral("frmClientes"), [](QWidget*) -> QWidget* { return new FichaClientesPrueba; });
        // An answer is queued just for the row that expects a question.
        if (respuesta >= 0) e.ui.Responder(static_cast<ui::Respuesta>(respuesta));
        VentanaDocumento v;
        v.cliente->setText(codigo);
        // A leftover name, so that the row with an empty code proves the label is cleared and not
        // merely left alone.
        v.nombre->setText(QStringLiteral("anterior"));
        ComprobarCodigo(v.cliente, v.nombre, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
        QCOMPARE(v.nombre->text(), descripcion);
        QCOMPARE(FichaClientesPrueba::creadas, 0);
        QCOMPARE(v.creandoAlta, 0);
        if (respuesta >= 0) {
            const ui::MensajeMostrado& m = e.ui.Mensajes().first();
            QCOMPARE(m.texto, QStringLiteral("El código 44 no existe.\n¿Desea darlo de alta?"));
            QCOMPARE(m.titulo, QStringLiteral("Clientes"));
            QCOMPARE(m.botones, ui::Botones::SiNo);
            QCOMPARE(m.icono, ui::Icono::Pregunta);
        }
        COMPROBAR_MENSAJES(e);
    }

    // Yes opens a new clients window with the code ready; the calling window
    // learns which box to refocus; once the new client is saved the window
    // closes itself and leaving the box again shows the new name.
    void altaRapida() {
        pruebas::Entorno e;
        pruebas::PrincipalPrueba principal;
        QMdiArea* area = principal.Area();
        principal.show();
        // ComprobarCodigo is given no main window, so this global must be set before the call for
        // the new window to find the work area.
        gFormPrincipal = &principal;
        RegistrarVentana(QStringLiteral("frmClientes"), [](QWidget*) -> QWidget* { return new FichaClientesPrueba; });

        auto* v = new VentanaDocumento;
        // The child window takes ownership of the document window, and the work area owns the
        // child window, so the test does not delete v.
        area->addSubWindow(v)->show();
        v->cliente->setText(QStringLiteral("44"));
        e.ui.Responder(ui::Respuesta::Si);
        ComprobarCodigo(v->cliente, v->nombre, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));

        QCOMPARE(v->creandoAlta, 2);
        // Saying yes does not fill in the name: client 44 is not saved yet, so the marker stays
        // until the box is checked again.
        QCOMPARE(v->nombre->text(), kTextoNoExiste);
        // A copy of its own, so the test can follow this window until its deletion.
        QPointer<FichaClientesPrueba> ficha = FichaClientesPrueba::ultima;
        QVERIFY(ficha);
        QCOMPARE(ficha->altaRapida, QStringLiteral("44"));
        // The box is filled in showEvent, so finding 44 here proves that AltaRapida was set before
        // the window was shown.
        QCOMPARE(ficha->codigo->text(), QStringLiteral("44"));
        QVERIFY(qobject_cast<QMdiSubWindow*>(ficha->parentWidget()));
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);

        ficha->razonSocial->setText(QStringLiteral("Ebanistería Nueva"));
        ficha->Guardar();
        // The window is not gone as soon as close() returns; the macro runs the event loop until
        // the pointer turns null or the time runs out.
        QTRY_VERIFY(!ficha);
        // No answer is queued this time, because code 44 now has a record and no question is due.
        ComprobarCodigo(v->cliente, v->nombre, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
        QCOMPARE(v->nombre->text(), QStringLiteral("Ebanistería Nueva"));
        COMPROBAR_MENSAJES(e);
    }

    // A window that offers no CreandoAlta is not given one; a table whose
    // master window this version lacks says so.
    void altaRapidaSinVentana() {
        pruebas::Entorno e;
        // Whatever an earlier test of this program registered, the cash
        // boxes' window is not built here.
        RegistrarVentana(QStringLiteral("frmCajas"), [](QWidget*) -> QWidget* { return nullptr; });
        QWidget sinMiembro;
        auto* caja = new QLineEdit(QStringLiteral("5"), &sinMiembro);
        caja->setObjectName(QStringLiteral("bdCampo_4"));
        // A line edit in place of the label used elsewhere: ComprobarCodigo has to write the
        // description to either kind of widget.
        auto* nombre = new QLineEdit(&sinMiembro);
        // Yes answers the offer to create the code, and Accept closes the notice that follows it.
        e.ui.Responder(ui::Respuesta::Si);
        e.ui.Responder(ui::Respuesta::Aceptar);
        ComprobarCodigo(caja, nombre, QStringLiteral("Cajas"), QStringLiteral("Nombre"));
        // Qt's setProperty would quietly create a dynamic property on a plain QWidget, so an
        // invalid value here shows that the window was checked before being written to.
        QVERIFY(!sinMiembro.property("CreandoAlta").isValid());
        QCOMPARE(nombre->text(), kTextoNoExiste);
        QCOMPARE(e.Textos().size(), 2);
        QVERIFY(e.Textos().at(1).contains(QStringLiteral("no está disponible")));
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }

    void formularioDeDocumento_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("presupuesto") << "Presupuestos de Venta" << "frmDocVentas";
        QTest::newRow("nota de venta") << "Notas de Venta" << "frmFacVentas";
        QTest::newRow("albarán de compra") << "Albaranes de Compra" << "frmDocCompras";
        QTest::newRow("nota de compra") << "Notas de Compra" << "frmFacCompras";
        QTest::newRow("cobro de nota") << "Cobros de Notas de Venta" << "frmRecibosPagos";
        QTest::newRow("parte") << "Partes de Trabajo" << "frmPartesTrabajo";
        QTest::newRow("gasto") << "Gastos" << "frmIngresosGastos";
        // The match depends on case: "Gastos" has a window, "gastos" gets an empty name.
        QTest::newRow("mayúsculas distintas") << "gastos" << "";
        QTest::newRow("otro") << "Clientes" << "";
    }
    void formularioDeDocumento() {
        QFETCH(QString, tipo);
        QFETCH(QString, ventana);
        QCOMPARE(FormularioDeDocumento(tipo), ventana);
    }

    void abrirFicha() {
        pruebas::Entorno e;
        pruebas::PrincipalPrueba principal;
        QMdiArea* area = principal.Area();
        gFormPrincipal = &principal;
        // The factories append to this list by reference, so an index is the order of opening: 0
        // is the client, 1 and 2 the delivery notes, 3 the zone and 4 the payment method.
        QList<QPointer<QWidget>> abiertas;
        for (const QString& n : {QStringLiteral("frmClientes"), QStringLiteral("frmDocVentas"), QStringLiteral("frmZonas"),
                                 QStringLiteral("frmFormasPago")})
            RegistrarVentana(n, [&abiertas](QWidget*) -> QWidget* {
                auto* w = new QWidget;
                abiertas << w;
                return w;
            });
        AbrirFicha(QStringLiteral("frmClientes"), QStringLiteral("7"), QString());
        AbrirFicha(QStringLiteral("frmDocVentas"), QStringLiteral("0100023"), QStringLiteral("Albaranes de Venta"));
        // The same window name with another number opens a second window beside the first and does
        // not reuse it, hence five in all.
        AbrirFicha(QStringLiteral("frmDocVentas"), QStringLiteral("0100024"), QStringLiteral("Albaranes de Venta"));
        AbrirFicha(QStringLiteral("frmZonas"), QStringLiteral("3"), QString());
        AbrirFicha(QStringLiteral("frmFormasPago"), QStringLiteral("4"), QString());
        QCOMPARE(abiertas.size(), 5);
        QCOMPARE(abiertas[3]->property("CodigoBusqueda").toString(), QStringLiteral("3"));
        QCOMPARE(abiertas[4]->property("CodigoBusqueda").toString(), QStringLiteral("4"));
        QCOMPARE(abiertas[0]->property("CodigoBusqueda").toString(), QStringLiteral("7"));
        // An empty document type leaves the property unset instead of setting it to an empty
        // string.
        QVERIFY(!abiertas[0]->property("NombreDocumento").isValid());
        QCOMPARE(abiertas[2]->property("CodigoBusqueda").toString(), QStringLiteral("0100024"));
        QCOMPARE(abiertas[2]->property("NombreDocumento").toString(), QStringLiteral("Albaranes de Venta"));
        QCOMPARE(area->subWindowList().size(), 5);
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);

        // A name outside the list is an error report; a window this version
        // lacks is a notice.
        e.ui.Responder(ui::Respuesta::Aceptar);
        e.ui.Responder(ui::Respuesta::Aceptar);
        AbrirFicha(QStringLiteral("frmFamilias"), QStringLiteral("1"), QString());
        AbrirFicha(QStringLiteral("frmCajas"), QStringLiteral("1"), QString());
        QCOMPARE(abiertas.size(), 5);
        QVERIFY(e.Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")));
        QVERIFY(e.Textos().at(1).contains(QStringLiteral("no está disponible")));
        COMPROBAR_MENSAJES(e);
    }

    // A window is given only the properties its class declares: one it lacks
    // is an error report naming both, and that window is never shown.
    void abrirFichaSinLaPropiedad() {
        pruebas::Entorno e;
        pruebas::PrincipalPrueba principal;
        gFormPrincipal = &principal;
        // This class declares CodigoBusqueda but not NombreDocumento, so under the documents'
        // window name it fails on exactly one property.
        RegistrarVentana(QStringLiteral("frmDocVentas"), [](QWidget*) -> QWidget* { return new FichaClientesPrueba; });
        FichaClientesPrueba::ultima = nullptr;
        e.ui.Responder(ui::Respuesta::Aceptar);
        AbrirFicha(QStringLiteral("frmDocVentas"), QStringLiteral("0100023"), QStringLiteral("Albaranes de Venta"));
        // The message below names the class, so the window was built and its constructor had set
        // ultima; null here means it was destroyed before AbrirFicha returned.
        QVERIFY(!FichaClientesPrueba::ultima);
        QCOMPARE(principal.Area()->subWindowList().size(), 0);
        QCOMPARE(e.Textos(), QStringList{QStringLiteral("Se ha producido el error nº 438.\n"
                                                        "La ventana «FichaClientesPrueba» no tiene la propiedad «NombreDocumento».")});
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);

        // With no document type there is no NombreDocumento to set, so the same class under the
        // same name now opens normally.
        AbrirFicha(QStringLiteral("frmDocVentas"), QStringLiteral("7"), QString());
        QVERIFY(FichaClientesPrueba::ultima);
        QCOMPARE(FichaClientesPrueba::ultima->codigoBusqueda, QStringLiteral("7"));
        QCOMPARE(principal.Area()->subWindowList().size(), 1);
        COMPROBAR_MENSAJES(e);
    }

    void pedirSerieNumero_data() {
        QTest::addColumn<bool>("eleccion");
        QTest::addColumn<QString>("respuesta");
        // The result is the series and the number joined without a separator: "01" and "00023"
        // give "0100023".
        QTest::newRow("aceptado") << true << "0100023";
        // The prompt still returns both parts in this row, so the empty result must come from the
        // refusal and not from missing data.
        QTest::newRow("cancelado") << false << "";
    }
    void pedirSerieNumero() {
        QFETCH(bool, eleccion);
        QFETCH(QString, respuesta);
        RegistrarPrompt(QStringLiteral("frmPreguntaSerieNumero"));
        PromptPrueba::respuesta = {{QStringLiteral("Eleccion"), eleccion},
                                   {QStringLiteral("Resultado1"), QStringLiteral("01")},
                                   {QStringLiteral("Resultado2"), QStringLiteral("00023")}};
        QCOMPARE(PedirSerieNumero(QStringLiteral("Serie y número:"), QStringLiteral("Facturas de Venta"),
                                  QStringLiteral("01"), QStringLiteral("00022")),
                 respuesta);
        // Property names are the whole contract between the function and the prompt window; these
        // two checks pin the title and the proposed number, "00022".
        QCOMPARE(PromptPrueba::recibido.value(QStringLiteral("titulo")).toString(), QStringLiteral("Facturas de Venta"));
        QCOMPARE(PromptPrueba::recibido.value(QStringLiteral("defecto2")).toString(), QStringLiteral("00022"));
    }

    void pedirContrasena() {
        pruebas::Entorno e;
        RegistrarPrompt(QStringLiteral("frmPreguntaContraseña"));
        PromptPrueba::respuesta = {{QStringLiteral("Eleccion"), true}, {QStringLiteral("Resultado1"), QStringLiteral("clave")}};
        QCOMPARE(PedirContrasena(QStringLiteral("Contraseña:"), QStringLiteral("Acceso")), QStringLiteral("clave"));
        QCOMPARE(PromptPrueba::recibido.value(QStringLiteral("pregunta")).toString(), QStringLiteral("Contraseña:"));
        // The text stays filled in while the choice turns false, which shows that a cancelled
        // prompt's text is discarded.
        PromptPrueba::respuesta = {{QStringLiteral("Eleccion"), false}, {QStringLiteral("Resultado1"), QStringLiteral("clave")}};
        QCOMPARE(PedirContrasena(QStringLiteral("Contraseña:"), QStringLiteral("Acceso")), QString());
        COMPROBAR_MENSAJES(e);
    }

    void elegirCarpeta_data() {
        QTest::addColumn<bool>("eleccion");
        QTest::addColumn<QString>("queda");
        QTest::newRow("elegida") << true << "/tmp/copias";
        QTest::newRow("cancelada") << false << "/tmp/antes";
    }
    void elegirCarpeta() {
        QFETCH(bool, eleccion);
        QFETCH(QString, queda);
        RegistrarPrompt(QStringLiteral("frmCarpetas"));
        gRutaPrograma = QDir::currentPath();
        // This prompt answers in "Resultado", without the digit the other two use; a wrong key
        // would leave the caller with no folder.
        PromptPrueba::respuesta = {{QStringLiteral("Eleccion"), eleccion}, {QStringLiteral("Resultado"), QStringLiteral("/tmp/copias")}};
        QLineEdit caja(QStringLiteral("/tmp/antes"));
        // Moves the working directory away from gRutaPrograma, so the last check passes only if
        // ElegirCarpeta brings it back, after a cancel as well as after a choice.
        QDir::setCurrent(QDir::tempPath());
        ElegirCarpeta(&caja);
        QCOMPARE(caja.text(), queda);
        // The path already in the box is handed to the prompt as its starting folder.
        QCOMPARE(PromptPrueba::recibido.value(QStringLiteral("carpeta")).toString(), QStringLiteral("/tmp/antes"));
        QCOMPARE(QDir::currentPath(), gRutaPrograma);
    }
};

REGISTRAR_PRUEBA(PruebaRegistros)

}  // namespace PRUEBA_UNICA

#include "tst_Registros.moc"
