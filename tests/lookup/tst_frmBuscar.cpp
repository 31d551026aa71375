// The look-up window in the real dialog, offscreen, over a small company:
// captions and columns, the three kinds of look-up, the engine's wildcards,
// ranges, the joined fields of document headers, sorting, multiple selection,
// printing, the keys and the F4 opener end to end.

#include "calc/modTotales.h"
#include "company/modEmpresas.h"
#include "core/Catalogo.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modTrabajosPendientes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "lookup/frmBuscar.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "platform/ui/Medidas.h"
#include "app/Composicion.h"
#include "shell/Comandos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Marcas.h"
#include "support/Pruebas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <atomic>

namespace PRUEBA_UNICA {

using pruebas::Entorno;
using pruebas::Fila;

namespace {

// Common first line of the messages that report a bad range value. The range tests append the
// specific sentence and compare the whole text, so a change in either half shows up.
const QString kError13 = QStringLiteral("Se ha producido el error nº 13.\n");

// Takes the name as a db::Valor so that a test can store a null name, which a plain string could
// not express. Address and telephone derive from the code: client 1 gets "Calle 1" and
// "960000001", the number being "96" plus the code padded to seven digits. The fill tests compare
// those exact texts.
void Cliente(int codigo, const db::Valor& nombre, const QString& poblacion = QString()) {
    Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Razon Social"), nombre)
        .Con(QStringLiteral("Domicilio"), QStringLiteral("Calle %1").arg(codigo))
        .Con(QStringLiteral("Telefono 1"), QStringLiteral("96%1").arg(codigo, 7, 10, QLatin1Char('0')))
        .Con(QStringLiteral("Poblacion"), poblacion)
        .Guardar();
}

// The location derives from the first letter of the reference, so "PIN" is kept in "Nave P". Stock
// and price default to zero, which the list shows as "0,00".
void Articulo(const QString& referencia, const QString& descripcion, bool compuesto, const QString& tipo = QStringLiteral("Unidades"),
              double stock = 0, float pvp = 0) {
    Fila(BaseDatosCompartida(), QStringLiteral("Articulos"))
        .Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), descripcion)
        .Con(QStringLiteral("Tipo Articulo"), tipo)
        .Con(QStringLiteral("Ubicacion"), QStringLiteral("Nave ") + referencia.left(1))
        .Con(QStringLiteral("Stock"), stock)
        .Con(QStringLiteral("PVP 1"), pvp)
        .Con(QStringLiteral("Compuesto"), compuesto)
        .Guardar();
}

// Writes one document header and its lines. The argument tipo is the part of the table name after
// "Cabecera " and "Lineas ", so delivery notes work as well as invoices. Each line holds 2 units
// at 21 % tax without discount, so a price of 9 makes a total of 2 x 9 x 1.21 = 21.78, the figure
// ordenDeTotales relies on.
void Factura(const QString& tipo, int numero, const QDate& fecha, int parte, const QString& nombre,
             const QList<std::pair<QString, float>>& lineas, int obra = 0) {
    // The end of the table name decides which party field is written. It also decides whether the
    // name goes into the header and whether the work goes into the lines.
    const bool ventas = tipo.endsWith(QLatin1String("Venta"));
    Fila cabecera(BaseDatosCompartida(), QStringLiteral("Cabecera ") + tipo);
    cabecera.Con(QStringLiteral("Numero"), numero)
        .Con(QStringLiteral("Fecha"), fecha)
        .Con(QStringLiteral("Moneda"), std::int16_t{2})
        .Con(ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), parte)
        .Con(QStringLiteral("Descuento PP"), 0.0f)
        .Con(QStringLiteral("Gastos"), 0.0f)
        .Con(QStringLiteral("Portes"), 0.0f);
    // Sales headers keep their own copy of the client's name, which may differ from the client's
    // record. The argument is ignored for purchases, whose tests pass an empty text.
    if (ventas) cabecera.Con(QStringLiteral("Razon Social"), nombre);
    cabecera.Guardar();
    // Lines are numbered from 1 in list order. The number keeps two lines of the same article
    // apart, which the tests on repeated articles need.
    int n = 0;
    for (const auto& [articulo, precio] : lineas) {
        Fila l(BaseDatosCompartida(), QStringLiteral("Lineas ") + tipo);
        l.Con(QStringLiteral("Numero"), numero)
            .Con(QStringLiteral("Linea"), ++n)
            .Con(QStringLiteral("Articulo"), articulo)
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Tablero de ") + articulo)
            .Con(QStringLiteral("Cantidad"), 2.0f)
            .Con(QStringLiteral("Precio"), precio)
            .Con(QStringLiteral("Descuento"), 0.0f)
            .Con(QStringLiteral("IVA"), 21.0f)
            .Con(QStringLiteral("RE"), 0.0f);
        // For purchases the work belongs to each line and not to the header, so a search by work
        // has to go through the lines.
        if (!ventas) l.Con(QStringLiteral("Obra"), obra);
        l.Guardar();
    }
}

// Clients 1 to n named "Cliente 0001" onwards, in one transaction.
void ClientesNumerados(int n) {
    db::TransaccionEspacio t;
    // The padding to four digits makes the text order of the names equal to the numeric order,
    // while the codes sort as text: names run 0001, 0002, 0003, but codes run 1, 10, 100. Tests
    // that sort by name and by code get different sequences from the same rows.
    for (int i = 1; i <= n; ++i)
        BaseDatosCompartida().Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                                      {db::Valor(i), db::Valor(QStringLiteral("Cliente %1").arg(i, 4, 10, QLatin1Char('0')))});
    t.Confirmar();
}

// The look-up's count and order made apart, held at their start until the
// test lets them go (bounded: a failed test never hangs), and told when read.
struct Retencion {
    // One permit lets one piece of work go past its start. Tests release permits singly to choose
    // which work runs and which stays held.
    QSemaphore permisos;
    // Released once for each work that has read its keys. A test that acquires it knows the
    // reading is over, though the window may not have heard of it yet.
    QSemaphore leidas;
    // Number of works that have reached the gate since the test began. It is atomic because the
    // works raise it on their own thread while the test reads it.
    std::atomic<int> llegadas{0};
    // The callback keeps a pointer to this object, so it has to be removed before the object goes;
    // cleanup does that. Install it before opening the window when the first fill's work must be
    // held too, since that work starts with the fill.
    void Instalar() {
        FijarPuntosDeControl([this](const QString& paso) {
            if (paso == QStringLiteral("claves de la búsqueda")) {
                // Counted before the wait, so a test that sees the number rise knows the work is
                // standing at the gate and has not passed it.
                ++llegadas;
                permisos.tryAcquire(1, 10000);
            } else if (paso == QStringLiteral("claves leídas")) {
                leidas.release();
            }
        });
    }
};

// Covers the rows the model counts at that moment. A list read in part gives a short result: while
// the count is held after End, for example, the result has two screens of rows and not the whole
// table.
QStringList Columna(frmBuscar* b, int columna) {
    QStringList r;
    for (int i = 0; i < b->Modelo()->rowCount(); ++i) r << b->Modelo()->Texto(i, columna);
    return r;
}

QStringList Cabeceras(frmBuscar* b) {
    QStringList r;
    for (int i = 0; i < b->Modelo()->columnCount(); ++i) r << b->Modelo()->headerData(i, Qt::Horizontal).toString();
    return r;
}

// The columns showing a header arrow, as "<column>:up" or "<column>:down".
QStringList Flechas(frmBuscar* b) {
    QStringList r;
    for (int i = 0; i < b->Modelo()->columnCount(); ++i) {
        // The arrow is an icon that the model hands out as header decoration, so a column without
        // one returns an invalid value.
        const QVariant v = b->Modelo()->headerData(i, Qt::Horizontal, Qt::DecorationRole);
        if (v.isValid()) r << QString::number(i);
    }
    // Holds bare column numbers: an arrow over the second column gives "1". The direction is not
    // part of it; tests that need it compare the icons or ask pruebas::Sentido.
    return r;
}

// Ticks the row's check box through the model, as a click would, without moving the highlight. A
// QVERIFY that fails here leaves just this helper; the calling test goes on, already marked as
// failed.
void Marcar(frmBuscar* b, int fila) {
    QVERIFY(b->Modelo()->setData(b->Modelo()->index(fila, 0), Qt::Checked, Qt::CheckStateRole));
}

// Moves the current row and leaves the check marks alone. The choice treats the two differently,
// so seleccionMultiple sets both.
void Resaltar(frmBuscar* b, int fila) {
    b->lvRegistros->setCurrentIndex(b->Modelo()->index(fila, 0));
}

// Runs f once the modal look-up window has gone through its first activation.
void CuandoSeMuestre(std::function<void(frmBuscar*)> f) {
    // Lives on the heap because this function returns before the window exists. The caller then
    // opens the modal window, and the ticks arrive inside that window's own event loop.
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    // The function is captured by copy, since the parameter is gone by the first tick. Whatever
    // the caller's function captured by reference must outlive the modal call.
    QObject::connect(reloj, &QTimer::timeout, [reloj, f] {
        // The opener creates the window itself and hands out no pointer, so each tick looks for it
        // among the top-level widgets. Activada has to be set as well as visibility, or f would
        // run before the first fill and focus changes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<frmBuscar*>(w); b && b->isVisible() && b->Activada) {
                // Stopped before f runs: its key strokes may turn the event loop, and another tick
                // would then run f a second time.
                reloj->stop();
                // Deferred because the timer is still emitting its own signal at this point, and
                // destroying it now would pull the running lambda away.
                reloj->deleteLater();
                f(b);
                if (b->isVisible()) b->reject();  // never leave the test waiting
                return;
            }
    });
    reloj->start();
}

}  // namespace

// Each private slot is a test, and a slot with the suffix _data supplies its rows. Qt Test calls
// init before and cleanup after every row, so no row sees another's company, window or held work.
// Tests open the window with Abrir, act through Buscar, Rango or keys, and read the result back
// from the model.
class PruebaBuscar : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    // Owned here and not by the test, so that cleanup can close the window even when a failed
    // check has left the test early. The pointer Abrir returns is valid until the next Abrir or
    // until cleanup.
    std::unique_ptr<frmBuscar> buscar;
    // A member because the control point keeps its address and the work's thread may use it after
    // the test body has returned. cleanup empties it for the next test.
    Retencion retencion;

    // A shown window whose first activation has run.
    frmBuscar* Abrir(const QString& tabla, const QString& campo1, const QString& campo2, bool actualiza = false,
                     const QString& campoBusqueda = QString(), bool multiple = false, bool noCompuestos = false) {
        // All the request fields are filled in before show, because the first activation acts on
        // them: with Actualiza true it fills the list at once. Assigning the new window destroys
        // any earlier one.
        buscar = std::make_unique<frmBuscar>();
        buscar->tabla = tabla;
        buscar->Campo1 = campo1;
        buscar->Campo2 = campo2;
        buscar->Actualiza = actualiza;
        buscar->CampoBusqueda = campoBusqueda;
        buscar->SeleccionMultiple = multiple;
        buscar->NoCompuestos = noCompuestos;
        buscar->show();
        buscar->activateWindow();
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer. A warning tells why the checks that follow in the test fail.
        if (!QTest::qWaitForWindowActive(buscar.get())) qWarning("the look-up window did not become active");
        // Being active is not enough. The flag tells that the window's own first-activation code
        // has run, with its fill and focus changes.
        if (!QTest::qWaitFor([&] { return buscar->Activada; })) qWarning("the look-up window was never activated");
        return buscar.get();
    }

    // A search on the chosen field with the chosen condition, filled by Enter.
    void Buscar(frmBuscar* b, const QString& campo, QRadioButton* condicion, const QString& texto) {
        // A field missing from the list gives index -1, which clears the choice, so a misspelt
        // name here ends in a failed comparison and not in a search on another field.
        b->comCampoBusqueda->setCurrentIndex(b->comCampoBusqueda->findText(campo));
        condicion->setChecked(true);
        b->texBusqueda->setText(texto);
        QTest::keyClick(b->texBusqueda, Qt::Key_Return);
    }

    // Enter goes to the second box because the first one only passes the focus on. The bounds are
    // texts as the user types them, and the window does the conversion to number or date.
    void Rango(frmBuscar* b, const QString& campo, const QString& desde, const QString& hasta) {
        // The range controls are disabled while a search is chosen, so this option has to be
        // clicked before the rest.
        b->optSeleccion->click();
        b->comCampoSeleccion->setCurrentIndex(b->comCampoSeleccion->findText(campo));
        b->texSeleccion[0]->setText(desde);
        b->texSeleccion[1]->setText(hasta);
        QTest::keyClick(b->texSeleccion[1], Qt::Key_Return);
    }

    // Twelve clients picked so that each rule has a row that passes and one that must not. "50%
    // Dto" against "500 Dto" tells a literal % from a wildcard, and "A*B" against "AXB" does the
    // same for the star. "C" against "Cedro_1" marks the end of a range. Codes 1, 12 and 120 tell
    // text order from numeric order.
    void Clientes() {
        Cliente(1, QStringLiteral("Maderas O'Neil"), QStringLiteral("Valencia"));
        Cliente(2, QStringLiteral("50% Dto Carpintería"), QStringLiteral("Alzira"));
        Cliente(3, QStringLiteral("A*B Muebles"));
        Cliente(4, QStringLiteral("AXB Tableros"));
        Cliente(5, QStringLiteral("Pérez Ebanistas"));
        Cliente(6, QStringLiteral("500 Dto Especial"));
        Cliente(7, QStringLiteral("C"));
        Cliente(8, QStringLiteral("Cedro_1"));
        Cliente(9, QStringLiteral("Ñandú Maderas"));
        Cliente(12, QStringLiteral("Zapata"));
        Cliente(120, QStringLiteral("Roble y Haya"));
        // The one client with a null name, also stored after higher codes. It must be left out of
        // a search for any name, even an empty one, and sorts before every other name.
        Cliente(30, db::Valor::Nulo());
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }

    // Builds a new folder, environment and company for every test row. The order matters: the
    // variables are reset first, because the paths and currency settings assigned further down
    // would otherwise be lost.
    void init() {
        pruebas::ReiniciarVariables();
        // One folder for each test and row, such as "busqueda_comilla". A test without rows gets
        // just its name and an underscore, such as "teclas_".
        const QString carpeta = QDir(pruebas::CarpetaTrabajo())
                                    .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                                              QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : ""));
        QDir().mkpath(carpeta);
        // Relative file names resolve here, which is how telefonos creates its phone book inside
        // its own folder.
        QDir::setCurrent(carpeta);
        gRutaPrograma = carpeta;
        entorno = std::make_unique<Entorno>();
        gRutaEmpresa = pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        // Called for its effect: the shared database is open on the new company before the test
        // writes any rows.
        BaseDatosCompartida();
        // Matches the currency that Factura writes in its headers. The decimals set below give
        // amounts in currency 1 no decimals and amounts in currency 2 two decimals, which the
        // income rows of columnasAdicionales show as "1.500" and "12,35".
        gMonedaPrincipal = 2;
        gDecimalesPesetas = 0;
        gDecimalesEuros = 2;
        gDecimalesCantidades = 2;
        // A marker value. Tests of cancelling and of single choice check that it is still there,
        // which shows that the window left the shared selection alone.
        gSeleccionBusqueda = QStringList{QStringLiteral("anterior")};
    }

    void cleanup() {
        // Comes first so that held work can run on. The window waits for its work when it is
        // destroyed, and without permits each held work would sit out its ten seconds.
        retencion.permisos.release(1000);
        // A test that stopped at a failed check leaves its window open; it is closed here before
        // being destroyed.
        if (buscar && buscar->isVisible()) buscar->reject();
        buscar.reset();
        // The work's thread has ended with the window.
        FijarPuntosDeControl({});
        // Takes back the permits that were not used, so that the next test starts with the gate
        // shut. The works have ended by now, so nothing changes the number between reading it and
        // taking it.
        retencion.permisos.acquire(retencion.permisos.available());
        retencion.leidas.acquire(retencion.leidas.available());
        retencion.llegadas = 0;
        // Reads the environment, so it has to run before the reset below.
        COMPROBAR_MENSAJES(*entorno);
        CerrarBaseDatosCompartida();
        entorno.reset();
        QDir::setCurrent(pruebas::CarpetaTrabajo());
    }

    // --- set-up --------------------------------------------------------------------

    void rotulosYColumnas_data() {
        // The widths are listed in twips and converted at the comparison, so the rows do not
        // depend on the screen's resolution.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo1");
        QTest::addColumn<QString>("campo2");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("todos");
        QTest::addColumn<QStringList>("cabeceras");
        QTest::addColumn<QList<int>>("anchos");  // twips
        QTest::addColumn<bool>("soloCompuestos");
        QTest::newRow("artículos") << QStringLiteral("Articulos") << QStringLiteral("Referencia") << QStringLiteral("Descripcion")
                                   << QStringLiteral("Buscar Articulos") << QStringLiteral("&Todos los Articulos")
                                   << QStringList{QStringLiteral("Referencia"), QStringLiteral("Descripcion"), QStringLiteral("Tipo"),
                                                  QStringLiteral("Ubicación"), QStringLiteral("Stock"), QStringLiteral("PVP 1")}
                                   << QList<int>{1000, 2375, 525, 1000, 600, 850} << true;
        QTest::newRow("clientes") << QStringLiteral("Clientes") << QStringLiteral("Codigo") << QStringLiteral("Razon Social")
                                  << QStringLiteral("Buscar Clientes") << QStringLiteral("&Todos los Clientes")
                                  << QStringList{QStringLiteral("Codigo"), QStringLiteral("Razon Social"), QStringLiteral("Domicilio"),
                                                 QStringLiteral("Telefono 1"), QStringLiteral("Poblacion")}
                                  << QList<int>{700, 2300, 1400, 1050, 1050} << false;
        // Campo2 is not the name here, so the name comes as a third column after the two fields
        // asked for.
        QTest::newRow("formas de pago") << QStringLiteral("Formas de Pago") << QStringLiteral("Codigo") << QStringLiteral("Numero Pagos")
                                        << QStringLiteral("Buscar Formas de Pago") << QStringLiteral("&Todas las Formas de Pago")
                                        << QStringList{QStringLiteral("Codigo"), QStringLiteral("Numero Pagos"), QStringLiteral("Nombre")}
                                        << QList<int>{1000, 1300, 3300} << false;
        // The gender is that of the table's own name, header word and all.
        QTest::newRow("facturas") << QStringLiteral("Cabecera Facturas de Venta") << QStringLiteral("Numero") << QStringLiteral("Fecha")
                                  << QStringLiteral("Buscar Facturas de Venta") << QStringLiteral("&Todas las Facturas de Venta")
                                  << QStringList{QStringLiteral("Numero"), QStringLiteral("Fecha"), QStringLiteral("Cliente"),
                                                 QStringLiteral("Total")}
                                  << QList<int>{1000, 1100, 2700, 1400} << false;
        QTest::newRow("pagos a empleados") << QStringLiteral("Pagos a Empleados") << QStringLiteral("Numero Pago") << QStringLiteral("Importe")
                                           << QStringLiteral("Buscar Pagos a Empleados") << QStringLiteral("&Todos los Pagos a Empleados")
                                           << QStringList{QStringLiteral("Numero Pago"), QStringLiteral("Importe"),
                                                          QStringLiteral("Empleado"), QStringLiteral("Vencimiento")}
                                           << QList<int>{1000, 1400, 2700, 1100} << false;
        // A table without columns of its own shows just Campo1 and Campo2.
        QTest::newRow("otra") << QStringLiteral("Cajas") << QStringLiteral("Codigo") << QStringLiteral("Nombre")
                              << QStringLiteral("Buscar Cajas") << QStringLiteral("&Todas las Cajas")
                              << QStringList{QStringLiteral("Codigo"), QStringLiteral("Nombre")} << QList<int>{1000, 3700} << false;
    }
    void rotulosYColumnas() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo1);
        QFETCH(QString, campo2);
        QFETCH(QString, titulo);
        QFETCH(QString, todos);
        QFETCH(QStringList, cabeceras);
        QFETCH(QList<int>, anchos);
        QFETCH(bool, soloCompuestos);
        frmBuscar* b = Abrir(tabla, campo1, campo2);
        QCOMPARE(b->windowTitle(), titulo);
        QCOMPARE(b->optTodos->text(), todos);
        // Drops "Buscar ", seven characters, so "Buscar Clientes" leaves "Clientes", the name the
        // other two options repeat.
        const QString nombre = titulo.mid(7);
        QCOMPARE(b->optSeleccion->text(), QStringLiteral("&Selección de ") + nombre);
        QCOMPARE(b->optBusqueda->text(), QStringLiteral("&Búsqueda de ") + nombre);
        QCOMPARE(Cabeceras(b), cabeceras);
        for (int i = 0; i < anchos.size(); ++i) QCOMPARE(b->lvRegistros->columnWidth(i), ui::PixelesDeTwips(anchos[i]));
        QCOMPARE(b->chkSoloCompuestos->isVisible(), soloCompuestos);
        // The list counts as sorted by its first column from the start, even with no rows in it.
        QCOMPARE(Flechas(b), QStringList{QStringLiteral("0")});
        // Opened with Actualiza False: empty list, search chosen, focus in the search text.
        QCOMPARE(b->Modelo()->rowCount(), 0);
        QVERIFY(b->optBusqueda->isChecked() && b->optBusContiene->isChecked());
        // The range half is disabled as a whole while a search is chosen: frame, boxes and labels
        // are each checked by one sample.
        QVERIFY(!b->frameSeleccion->isEnabled() && !b->texSeleccion[0]->isEnabled() && !b->etiCampo[1]->isEnabled());
        QVERIFY(b->texBusqueda->hasFocus());
        QCOMPARE(b->texBusqueda->maxLength(), 13);
        QCOMPARE(b->texSeleccion[1]->maxLength(), 13);
    }

    // Without a requested field both lists choose the table's first one, except that the search on
    // document headers prefers the party's name. A requested field is chosen in both lists.
    void listasDeCampos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campoBusqueda");
        QTest::addColumn<QString>("elegidoBusqueda");
        QTest::addColumn<QString>("elegidoRango");
        QTest::addColumn<QStringList>("primerosBusqueda");
        QTest::newRow("primer campo") << QStringLiteral("Obras") << QString() << QStringLiteral("Codigo") << QStringLiteral("Codigo")
                                      << QStringList{QStringLiteral("Codigo"), QStringLiteral("Nombre")};
        QTest::newRow("campo pedido") << QStringLiteral("Obras") << QStringLiteral("Nombre") << QStringLiteral("Nombre")
                                      << QStringLiteral("Nombre") << QStringList{QStringLiteral("Codigo"), QStringLiteral("Nombre")};
        // Sales headers store a name of their own, so the search starts on that field and not on
        // the joined client name. The three joined fields stand just before the client's code.
        QTest::newRow("ventas") << QStringLiteral("Cabecera Facturas de Venta") << QString() << QStringLiteral("Razon Social")
                                << QStringLiteral("Numero")
                                << QStringList{QStringLiteral("Numero"), QStringLiteral("Fecha"), QStringLiteral("Moneda"),
                                               QStringLiteral("Obra"), QStringLiteral("Razon Social Cliente"),
                                               QStringLiteral("Referencia Articulo"), QStringLiteral("Descripcion Articulo"),
                                               QStringLiteral("Cliente")};
        // This row expects the joined supplier name to be chosen. Purchases have a fourth joined
        // field, the work's code, which follows the supplier's.
        QTest::newRow("compras") << QStringLiteral("Cabecera Facturas de Compra") << QString() << QStringLiteral("Razon Social Proveedor")
                                 << QStringLiteral("Numero")
                                 << QStringList{QStringLiteral("Numero"), QStringLiteral("Fecha"), QStringLiteral("Moneda"),
                                                QStringLiteral("Razon Social Proveedor"), QStringLiteral("Referencia Articulo"),
                                                QStringLiteral("Descripcion Articulo"), QStringLiteral("Proveedor"),
                                                QStringLiteral("Codigo Obra")};
    }
    void listasDeCampos() {
        QFETCH(QString, tabla);
        QFETCH(QString, campoBusqueda);
        QFETCH(QString, elegidoBusqueda);
        QFETCH(QString, elegidoRango);
        QFETCH(QStringList, primerosBusqueda);
        // Opened without a fill, because the field lists alone are under test and need no rows.
        frmBuscar* b = Abrir(tabla, QStringLiteral("Codigo"), QStringLiteral("Nombre"), false, campoBusqueda);
        QCOMPARE(b->comCampoBusqueda->currentText(), elegidoBusqueda);
        QCOMPARE(b->comCampoSeleccion->currentText(), elegidoRango);
        QStringList busqueda, rango;
        for (int i = 0; i < b->comCampoBusqueda->count(); ++i) busqueda << b->comCampoBusqueda->itemText(i);
        for (int i = 0; i < b->comCampoSeleccion->count(); ++i) rango << b->comCampoSeleccion->itemText(i);
        QCOMPARE(busqueda.mid(0, primerosBusqueda.size()), primerosBusqueda);
        QStringList campos;
        for (const auto& c : BaseDatosCompartida().TableDefPtr(tabla)->campos) campos << c.nombre;
        QCOMPARE(rango, campos);  // the range list holds the table's own fields only
        // The search list adds the joined fields to the table's own: three for sales headers, four
        // for purchase headers and none for other tables.
        QCOMPARE(busqueda.size(), campos.size() + (tabla.startsWith(QLatin1String("Cabecera")) ? (tabla.endsWith(QLatin1String("Venta")) ? 3 : 4) : 0));
    }

    // --- fills -------------------------------------------------------------------------

    void actualizaAlActivar() {
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        // Every client, in the text order of the code.
        QCOMPARE(Columna(b, 0), (QStringList{"1", "12", "120", "2", "3", "30", "4", "5", "6", "7", "8", "9"}));
        QCOMPARE(b->Modelo()->Texto(0, 1), QStringLiteral("Maderas O'Neil"));
        QCOMPARE(b->Modelo()->Texto(0, 2), QStringLiteral("Calle 1"));
        QCOMPARE(b->Modelo()->Texto(0, 3), QStringLiteral("960000001"));
        QCOMPARE(b->Modelo()->Texto(0, 4), QStringLiteral("Valencia"));
        // The window clears the flag once it has filled, which is what keeps later activations
        // from filling again.
        QVERIFY(!b->Actualiza);
        QVERIFY(b->lvRegistros->hasFocus());  // on the highlighted row 1, for one Enter
        // A second activation does not fill again.
        b->Modelo()->Vaciar();
        b->Form_Activate();
        QCOMPARE(b->Modelo()->rowCount(), 0);
    }

    // The company chooser's listing lets the shared database go: the window's
    // field lists and its fill open it again on the open company.
    void trasLaListaDeEmpresas() {
        Clientes();
        QVERIFY(DatosEmpresaDeFichero(gRutaEmpresa).leido);
        // Makes sure the database is really closed at this point; otherwise the test would pass
        // without any reopening.
        QVERIFY(!BaseDatosCompartidaAbierta());
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true,
                             QStringLiteral("Razon Social"));
        QCOMPARE(b->comCampoBusqueda->currentText(), QStringLiteral("Razon Social"));
        QCOMPARE(b->Modelo()->rowCount(), 12);
        QCOMPARE(b->Modelo()->Texto(0, 1), QStringLiteral("Maderas O'Neil"));
    }

    // The table is empty, so the fill leaves the single row "[Ninguno]". The list takes the focus
    // all the same, so that one Enter can choose it.
    void ofertasEnfocaLaLista() {
        frmBuscar* b = Abrir(QStringLiteral("Ofertas"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
        QCOMPARE(Columna(b, 0), QStringList{QStringLiteral("[Ninguno]")});
        QVERIFY(b->lvRegistros->hasFocus());
    }

    // The engine's LIKE: * ? # [..] keep their meaning; % _ and ' are plain characters.
    void busqueda_data() {
        // The condition is an index into the array of option buttons in the test body: 0 begins
        // with, 1 contains, 2 ends with. The codes are expected in text order.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("condicion");  // 0 begins, 1 contains, 2 ends
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("comilla") << "Razon Social" << 1 << "O'N" << QStringList{"1"};
        // Were % a wildcard, "500 Dto Especial" would match too and client 6 would appear.
        QTest::newRow("tanto por ciento literal") << "Razon Social" << 1 << "50%" << QStringList{"2"};
        QTest::newRow("subrayado literal") << "Razon Social" << 1 << "o_1" << QStringList{"8"};
        // The star stands for any run of characters, so it finds both the real star in "A*B" and
        // the X in "AXB". The row after it puts the star in brackets, which makes it a plain
        // character and leaves client 3 alone.
        QTest::newRow("asterisco comodín") << "Razon Social" << 1 << "A*B" << QStringList{"3", "4"};
        QTest::newRow("asterisco entre corchetes") << "Razon Social" << 1 << "A[*]B" << QStringList{"3"};
        QTest::newRow("interrogación") << "Razon Social" << 0 << "A?B" << QStringList{"3", "4"};
        // The # stands for one digit, so "#0" finds names that begin with a digit and a zero:
        // "50%" and "500".
        QTest::newRow("almohadilla") << "Razon Social" << 0 << "#0" << QStringList{"2", "6"};
        QTest::newRow("empieza por") << "Razon Social" << 0 << "5" << QStringList{"2", "6"};
        QTest::newRow("sin mayúsculas") << "Razon Social" << 0 << "maderas" << QStringList{"1"};
        QTest::newRow("eñe y acentos") << "Razon Social" << 0 << "ñandú" << QStringList{"9"};
        // "Maderas O'Neil" contains the word but does not end with it, so client 9 is the one row
        // left.
        QTest::newRow("termina por") << "Razon Social" << 2 << "maderas" << QStringList{"9"};
        // An empty text gives a pattern of stars alone, which matches any stored name. A null
        // matches no pattern, so client 30 is missing.
        QTest::newRow("contiene vacío: sin los nulos")
            << "Razon Social" << 1 << "" << QStringList{"1", "12", "120", "2", "3", "4", "5", "6", "7", "8", "9"};
        // Numbers are compared as the text they show, so "begins with 12" finds both 12 and 120.
        QTest::newRow("número como texto") << "Codigo" << 0 << "12" << QStringList{"12", "120"};
        QTest::newRow("termina por en número") << "Codigo" << 2 << "0" << QStringList{"120", "30"};
        // Matches "Valencia" in the middle and "Alzira" at the start, with no regard to case.
        QTest::newRow("población") << "Poblacion" << 1 << "al" << QStringList{"1", "2"};
    }
    void busqueda() {
        QFETCH(QString, campo);
        QFETCH(int, condicion);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        // Same order as the numbers in the data rows.
        QRadioButton* cond[] = {b->optBusEmpieza, b->optBusContiene, b->optBusTermina};
        Buscar(b, campo, cond[condicion], texto);
        QCOMPARE(Columna(b, 0), codigos);
        // After a search the focus moves to the list with its first row highlighted, so a second
        // Enter chooses that row.
        QVERIFY(b->lvRegistros->hasFocus());
        QCOMPARE(b->lvRegistros->currentIndex().row(), 0);
        // The same rows as the engine's LIKE gives on the stored values.
        const QString patron = condicion == 0 ? texto + "*" : condicion == 1 ? "*" + texto + "*" : "*" + texto;
        // The expected codes are checked against the engine as well, by running its own LIKE with
        // the equivalent pattern, so the window and the engine cannot drift apart unseen.
        QStringList motor;
        db::Consulta q(BaseDatosCompartida(), db::SentenciaSql("SELECT \"Codigo\" FROM \"Clientes\" WHERE %1 LIKE ?", {db::Identificador::De(campo)}),
                       {db::Valor(patron)});
        while (q.Paso()) motor << q.Texto(0);
        // This query has no ORDER BY, so its row order means nothing. Both lists are sorted alike
        // and compared for content.
        std::sort(motor.begin(), motor.end());
        QStringList lista = codigos;
        std::sort(lista.begin(), lista.end());
        QCOMPARE(lista, motor);
    }

    // Choosing "[Ninguno]" counts as a choice with empty results: Eleccion is true, both results
    // are empty and the shared selection is not replaced, even though multiple selection is on.
    // The opener relies on this to empty the caller's box.
    void nadaEncontrado() {
        Clientes();
        gSeleccionBusqueda = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), false, QString(), true);
        Buscar(b, QStringLiteral("Razon Social"), b->optBusContiene, QStringLiteral("inexistente"));
        QCOMPARE(Columna(b, 0), QStringList{QStringLiteral("[Ninguno]")});
        QCOMPARE(b->Modelo()->Texto(0, 1), QString());
        QVERIFY(b->lvRegistros->hasFocus());
        QTest::keyClick(b->lvRegistros, Qt::Key_Return);
        QVERIFY(!b->isVisible());
        QVERIFY(b->Eleccion);
        QCOMPARE(b->Resultado1, QString());
        QCOMPARE(b->Resultado2, QString());
        QCOMPARE(gSeleccionBusqueda, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    void rango_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("codigos");
        // Both bounds are included.
        QTest::newRow("códigos 5 a 9") << "Codigo" << "5" << "9" << QStringList{"5", "6", "7", "8", "9"};
        // "C" itself, but no longer text that begins with C.
        QTest::newRow("texto de A a C") << "Razon Social" << "A" << "C" << QStringList{"3", "4", "7"};
        // Same rows as with capitals, so the comparison of the bounds takes no notice of case.
        QTest::newRow("texto sin mayúsculas") << "Razon Social" << "a" << "c" << QStringList{"3", "4", "7"};
        // A valid range without rows shows "[Ninguno]", unlike a range that fails, which leaves
        // the list empty.
        QTest::newRow("vacío") << "Codigo" << "50" << "60" << QStringList{"[Ninguno]"};
    }
    void rango() {
        QFETCH(QString, campo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, codigos);
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        Rango(b, campo, desde, hasta);
        QCOMPARE(Columna(b, 0), codigos);
    }

    void rangoDeFechas_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("error");
        // The two bounds are written in different forms, one with dashes and four-digit year, the
        // other with slashes and two digits. Both end days are included: the invoices of 1 and 28
        // February are listed, those of 31 January and 1 March are not.
        QTest::newRow("febrero") << "01-02-2026" << "28/02/26" << QStringList{"2600002", "2600003", "2600004"} << QString();
        // A month of one digit is accepted. Equal bounds select exactly that day.
        QTest::newRow("un día") << "15-2-2026" << "15-02-2026" << QStringList{"2600003"} << QString();
        // 31 February has the shape of a date but is no real day, so it must be reported and not
        // rolled over into March.
        QTest::newRow("fecha imposible") << "31-02-2026" << "28-02-2026" << QStringList{}
                                         << "El valor «31-02-2026» de «Desde» no es una fecha válida para el campo Fecha.";
        QTest::newRow("no es fecha") << "01-02-2026" << "mañana" << QStringList{}
                                     << "El valor «mañana» de «Hasta» no es una fecha válida para el campo Fecha.";
        // A missing bound is not an open end: the message asks for the date.
        QTest::newRow("vacía") << "" << "28-02-2026" << QStringList{}
                               << "Falta el valor de «Desde»: el campo Fecha necesita una fecha.";
    }
    void rangoDeFechas() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, numeros);
        QFETCH(QString, error);
        const QString tipo = QStringLiteral("Facturas de Venta");
        Cliente(1, QStringLiteral("Maderas O'Neil"));
        // Five invoices around February 2026. The first and the last lie one day outside the month
        // on either side, so a bound that is off by a day changes the result.
        Factura(tipo, 2600001, QDate(2026, 1, 31), 1, "A", {{"PINO", 10}});
        Factura(tipo, 2600002, QDate(2026, 2, 1), 1, "A", {{"PINO", 10}});
        Factura(tipo, 2600003, QDate(2026, 2, 15), 1, "A", {{"PINO", 10}});
        Factura(tipo, 2600004, QDate(2026, 2, 28), 1, "A", {{"PINO", 10}});
        Factura(tipo, 2600005, QDate(2026, 3, 1), 1, "A", {{"PINO", 10}});
        // The answer is queued before the window opens, because the message appears in the middle
        // of the fill, while this code is waiting for the key stroke to return.
        if (!error.isEmpty()) entorno->ui.Responder(ui::Respuesta::Aceptar);
        frmBuscar* b = Abrir(QStringLiteral("Cabecera ") + tipo, QStringLiteral("Numero"), QStringLiteral("Fecha"));
        Rango(b, QStringLiteral("Fecha"), desde, hasta);
        QCOMPARE(Columna(b, 0), numeros);
        if (!error.isEmpty()) {
            QCOMPARE(entorno->Textos(), QStringList{kError13 + error});
            // No "[Ninguno]" after a failure, and choosing on the empty list is no choice.
            b->btnSeleccionar->click();
            QVERIFY(!b->Eleccion);
            // With an empty list the button closes the window without a choice. With rows but none
            // highlighted it stays open, as sinFilaResaltada checks.
            QVERIFY(!b->isVisible());
        }
    }

    // A bound for a numeric field has to be a number as a whole. The text is refused with a
    // message that names the bound and the field, no row is read, and the table is still there
    // afterwards.
    void rangoNumericoErroneo() {
        Clientes();
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        Rango(b, QStringLiteral("Codigo"), QStringLiteral("5'; DROP"), QStringLiteral("9"));
        QCOMPARE(b->Modelo()->rowCount(), 0);
        QCOMPARE(entorno->Textos(),
                 QStringList{kError13 + QStringLiteral("El valor «5'; DROP» de «Desde» no es un número válido para el campo Codigo.")});
        QVERIFY(BaseDatosCompartida().TableExists(QStringLiteral("Clientes")));
    }

    void todosIgnoraLasCondiciones() {
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        // This text would leave one client if it were applied. All twelve must appear, since the
        // option for every record ignores it.
        b->texBusqueda->setText(QStringLiteral("Zapata"));
        b->optTodos->click();
        QVERIFY(!b->frameSeleccion->isEnabled());
        QVERIFY(b->texBusqueda->isEnabled());  // the search controls keep their state
        QTest::keyClick(b->lvRegistros, Qt::Key_F5);
        QCOMPARE(b->Modelo()->rowCount(), 12);
    }

    // Names come from the table's definition, never from the caller's text;
    // a missing phone book is reported like a missing table.
    void nombresDesconocidos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo1");
        QTest::addColumn<int>("mensajes");  // the field lists' reports come first
        QTest::addColumn<QString>("texto");
        // The table is known, so its field lists load and just the fill reports the unknown field.
        // With an unknown table the field lists fail as well, hence the larger number in the next
        // row.
        QTest::newRow("campo") << "Clientes" << "Codigo\" FROM x --" << 1 << "Se ha producido el error nº 3265.";
        QTest::newRow("tabla") << "Clientes\"; --" << "Codigo" << 3 << "Se ha producido el error nº 3078.";
        QTest::newRow("sin agenda") << "Telefonos" << "Nombre" << 2 << "Se ha producido el error nº 3024.";
    }
    void nombresDesconocidos() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo1);
        QFETCH(int, mensajes);
        QFETCH(QString, texto);
        Clientes();
        // One answer for each message expected; the number of messages is compared below.
        for (int i = 0; i < mensajes; ++i) entorno->ui.Responder(ui::Respuesta::Aceptar);
        frmBuscar* b = Abrir(tabla, campo1, QStringLiteral("Razon Social"), true);
        QCOMPARE(b->Modelo()->rowCount(), 0);
        QCOMPARE(entorno->Textos().size(), mensajes);
        for (const QString& t : entorno->Textos()) QVERIFY2(t.startsWith(texto), qPrintable(t));
        // A failed fill leaves no row at all, not even "[Ninguno]", so the button makes no choice.
        b->btnSeleccionar->click();
        QVERIFY(!b->Eleccion);
    }

    // --- the tables' own columns ---------------------------------------------------------

    void columnasAdicionales_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo1");
        QTest::addColumn<QString>("campo2");
        QTest::addColumn<QList<QStringList>>("filas");
        // The kind of article is shown shortened: "Mano de Obra" as "M.O.", "Unidades" as "Ud."
        // and "Metros Cubicos" as "M.3". A kind outside the known ones gives an empty text. Stock
        // and price have two decimals and a point for thousands.
        QTest::newRow("artículos") << "Articulos" << "Referencia" << "Descripcion"
                                   << QList<QStringList>{{"CAJ", "Cajón", "M.O.", "Nave C", "1,00", "0,00"},
                                                         {"PIN", "Pino", "Ud.", "Nave P", "12,50", "3,20"},
                                                         {"ROB", "Roble", "M.3", "Nave R", "-2,00", "1.234,50"},
                                                         {"XXX", "Otro", "", "Nave X", "0,00", "0,00"}};
        // The client is shown as "code - name". Code 44 has no record, so a fixed notice takes the
        // place of the name; its double space and trailing space belong to the expected text.
        QTest::newRow("obras") << "Obras" << "Codigo" << "Nombre"
                               << QList<QStringList>{{"1", "Cocina", "1 - Maderas O'Neil"},
                                                     {"2", "Baño", "44 -  ¡¡ NO EXISTE !! "}};
        // The amount is Campo2 here and is shown without padding: "100" and "50,5". The second
        // receipt has no due date stored, which gives an empty text.
        QTest::newRow("recibos") << "Recibos de Clientes" << "Numero Recibo" << "Importe"
                                 << QList<QStringList>{{"10", "100", "1 - Maderas O'Neil", "15-03-2026"},
                                                       {"11", "50,5", "44 -  ¡¡ NO EXISTE !! ", ""}};
        // Decimals follow each row's own currency. 1500 in currency 1 has none and becomes
        // "1.500"; 12.345 in currency 2 is rounded to two and becomes "12,35".
        QTest::newRow("ingresos") << "Ingresos" << "Numero Ingreso" << "Fecha"
                                  << QList<QStringList>{{"1", "02-01-2026", "1.500", "Venta de virutas"},
                                                        {"2", "03-01-2026", "12,35", "Devolución"}};
        QTest::newRow("partes") << "Partes de Trabajo" << "Numero Parte" << "Fecha"
                                << QList<QStringList>{{"7", "04-01-2026", "3 - Luis", "1 - Cocina"}};
    }
    void columnasAdicionales() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo1);
        QFETCH(QString, campo2);
        QFETCH(QList<QStringList>, filas);
        // The same records are written for every row of data, whichever table it lists, because
        // some tables show names from others: a work sheet needs both its employee and its work.
        Cliente(1, QStringLiteral("Maderas O'Neil"));
        Articulo("PIN", "Pino", false, "Unidades", 12.5, 3.2f);
        Articulo("ROB", "Roble", false, "Metros Cubicos", -2, 1234.5f);
        Articulo("CAJ", "Cajón", true, "Mano de Obra", 1, 0);
        Articulo("XXX", "Otro", false, "Otra cosa", 0, 0);
        Fila(BaseDatosCompartida(), "Obras").Con("Codigo", 1).Con("Nombre", QStringLiteral("Cocina")).Con("Cliente", 1).Guardar();
        Fila(BaseDatosCompartida(), "Obras").Con("Codigo", 2).Con("Nombre", QStringLiteral("Baño")).Con("Cliente", 44).Guardar();
        Fila(BaseDatosCompartida(), "Empleados").Con("Codigo", 3).Con("Nombre", QStringLiteral("Luis")).Guardar();
        Fila(BaseDatosCompartida(), "Recibos de Clientes").Con("Numero Recibo", 10).Con("Cliente", 1).Con("Importe", 100.0f)
            .Con("Vencimiento", QDate(2026, 3, 15)).Guardar();
        Fila(BaseDatosCompartida(), "Recibos de Clientes").Con("Numero Recibo", 11).Con("Cliente", 44).Con("Importe", 50.5f).Guardar();
        Fila(BaseDatosCompartida(), "Ingresos").Con("Numero Ingreso", 1).Con("Fecha", QDate(2026, 1, 2)).Con("Importe", 1500.0f)
            .Con("Moneda", std::int16_t{1}).Con("Causante", QStringLiteral("Venta de virutas")).Guardar();
        Fila(BaseDatosCompartida(), "Ingresos").Con("Numero Ingreso", 2).Con("Fecha", QDate(2026, 1, 3)).Con("Importe", 12.345f)
            .Con("Moneda", std::int16_t{2}).Con("Causante", QStringLiteral("Devolución")).Guardar();
        Fila(BaseDatosCompartida(), "Partes de Trabajo").Con("Numero Parte", 7).Con("Fecha", QDate(2026, 1, 4)).Con("Empleado", 3)
            .Con("Obra", 1).Guardar();
        frmBuscar* b = Abrir(tabla, campo1, campo2, true);
        QCOMPARE(b->Modelo()->rowCount(), filas.size());
        for (int i = 0; i < filas.size(); ++i) {
            QStringList fila;
            for (int c = 0; c < b->Modelo()->columnCount(); ++c) fila << b->Modelo()->Texto(i, c);
            QCOMPARE(fila, filas[i]);
        }
    }

    void soloCompuestos_data() {
        // The list can be limited in two ways: by the caller through NoCompuestos and by the user
        // through the check box. The rows show that NoCompuestos acts on searches and has no
        // effect on a range or on listing everything.
        QTest::addColumn<bool>("noCompuestos");
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<int>("modo");  // 0 search, 1 all, 2 range
        QTest::addColumn<QStringList>("referencias");
        QTest::newRow("todos los tipos") << false << false << 0 << QStringList{"CAJ", "MES", "PIN"};
        QTest::newRow("sin compuestos") << true << false << 0 << QStringList{"PIN"};
        QTest::newRow("sin compuestos, todos") << true << false << 1 << QStringList{"CAJ", "MES", "PIN"};
        QTest::newRow("sin compuestos, rango") << true << false << 2 << QStringList{"CAJ", "MES", "PIN"};
        QTest::newRow("solo compuestos") << false << true << 0 << QStringList{"CAJ", "MES"};
        // The two limits exclude each other, so together they leave no article.
        QTest::newRow("las dos cosas") << true << true << 0 << QStringList{"[Ninguno]"};
    }
    void soloCompuestos() {
        QFETCH(bool, noCompuestos);
        QFETCH(bool, marcado);
        QFETCH(int, modo);
        QFETCH(QStringList, referencias);
        Articulo("PIN", "Pino", false);
        Articulo("CAJ", "Cajón", true);
        Articulo("MES", "Mesa", true);
        frmBuscar* b = Abrir("Articulos", "Referencia", "Descripcion", false, "Descripcion", false, noCompuestos);
        b->chkSoloCompuestos->setChecked(marcado);
        // The search is for an empty text, which every description contains, so just the two
        // limits decide what is listed.
        if (modo == 0) Buscar(b, "Descripcion", b->optBusContiene, "");
        else if (modo == 1) { b->optTodos->click(); QTest::keyClick(b, Qt::Key_F5); }
        else Rango(b, "Referencia", "A", "Z");
        QCOMPARE(Columna(b, 0), referencias);
        // Clearing the box lists every kind again.
        if (marcado && !noCompuestos) {
            b->chkSoloCompuestos->setChecked(false);
            QTest::keyClick(b->lvRegistros, Qt::Key_F5);
            QCOMPARE(Columna(b, 0), (QStringList{"CAJ", "MES", "PIN"}));
        }
    }

    // --- document headers ------------------------------------------------------------------

    void cabecerasDeDocumentos_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("numeros");
        // Compares the name in the client's record and not the copy in the header: both invoices
        // of client 1 appear, although one of them carries another name.
        QTest::newRow("nombre del cliente") << "Facturas de Venta" << "Razon Social Cliente" << "O'Neil" << QStringList{"0900003", "2600001"};
        QTest::newRow("nombre en la cabecera") << "Facturas de Venta" << "Razon Social" << "Antiguo" << QStringList{"2600001"};
        // Invoice 2600001 has two lines with PINO and must still be listed once.
        QTest::newRow("artículo una vez") << "Facturas de Venta" << "Referencia Articulo" << "PINO" << QStringList{"1500002", "2600001"};
        // Lines are described as "Tablero de ROBLE", which the text in small letters finds all the
        // same.
        QTest::newRow("descripción de línea") << "Facturas de Venta" << "Descripcion Articulo" << "roble" << QStringList{"0900003"};
        // The date is searched as the text on screen, "10-02-2015", so a piece with month and year
        // finds it.
        QTest::newRow("fecha mostrada") << "Facturas de Venta" << "Fecha" << "-02-2015" << QStringList{"1500002"};
        QTest::newRow("nombre del proveedor") << "Facturas de Compra" << "Razon Social Proveedor" << "Haya" << QStringList{"2600010"};
        // The work is stored in the lines, so the header is found through them. The other purchase
        // belongs to work 5.
        QTest::newRow("obra de las líneas") << "Facturas de Compra" << "Codigo Obra" << "8" << QStringList{"2600011"};
        QTest::newRow("artículo de compras") << "Facturas de Compra" << "Referencia Articulo" << "PINO" << QStringList{"2600010", "2600011"};
    }
    void cabecerasDeDocumentos() {
        QFETCH(QString, tipo);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QStringList, numeros);
        Cliente(1, QStringLiteral("Maderas O'Neil"));
        Cliente(2, QStringLiteral("Zapata"));
        Fila(BaseDatosCompartida(), "Proveedores").Con("Codigo", 1).Con("Razon Social", QStringLiteral("Hayas del Norte")).Guardar();
        Fila(BaseDatosCompartida(), "Proveedores").Con("Codigo", 2).Con("Razon Social", QStringLiteral("Pinos")).Guardar();
        const QString ventas = QStringLiteral("Facturas de Venta");
        Factura(ventas, 2600001, QDate(2026, 1, 10), 1, "Nombre Antiguo", {{"PINO", 10}, {"PINO", 5}});
        Factura(ventas, 1500002, QDate(2015, 2, 10), 2, "Zapata", {{"PINO", 7}});
        // Six digits on purpose: the list pads it to "0900003", and in that form it sorts before
        // "1500002". Without the padding it would come last as text.
        Factura(ventas, 900003, QDate(2009, 3, 10), 1, "Maderas O'Neil", {{"ROBLE", 20}});
        const QString compras = QStringLiteral("Facturas de Compra");
        Factura(compras, 2600010, QDate(2026, 1, 10), 1, QString(), {{"PINO", 3}}, 5);
        Factura(compras, 2600011, QDate(2026, 1, 11), 2, QString(), {{"PINO", 3}, {"HAYA", 2}}, 8);
        frmBuscar* b = Abrir(QStringLiteral("Cabecera ") + tipo, QStringLiteral("Numero"), QStringLiteral("Fecha"));
        Buscar(b, campo, b->optBusContiene, texto);
        QCOMPARE(Columna(b, 0), numeros);
    }

    // Seven-digit numbers, the party by code and name, and the document's total.
    void filasDeFacturas() {
        Cliente(1, QStringLiteral("Maderas O'Neil"));
        const QString tipo = QStringLiteral("Facturas de Venta");
        Factura(tipo, 2600001, QDate(2026, 1, 10), 1, "A", {{"PINO", 10}, {"PINO", 5.5f}});
        Factura(tipo, 1500002, QDate(2015, 2, 10), 1, "A", {{"ROBLE", 100}});
        // Client 77 has no record, so its row shows the notice in place of the name.
        Factura(tipo, 900003, QDate(2009, 3, 10), 77, "B", {{"ROBLE", 20}});
        frmBuscar* b = Abrir(QStringLiteral("Cabecera ") + tipo, QStringLiteral("Numero"), QStringLiteral("Fecha"), true);
        QCOMPARE(Columna(b, 0), (QStringList{"0900003", "1500002", "2600001"}));
        QCOMPARE(Columna(b, 1), (QStringList{"10-03-2009", "10-02-2015", "10-01-2026"}));
        QCOMPARE(Columna(b, 2), (QStringList{"77 -  ¡¡ NO EXISTE !! ", "1 - Maderas O'Neil", "1 - Maderas O'Neil"}));
        const QStringList totales = Columna(b, 3);
        const int numeros[] = {900003, 1500002, 2600001};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(totales[i], TotalDocumento(numeros[i], tipo, QString(), QStringLiteral("Total")));
            // Guards the comparison above: two empty or zero totals would be equal and prove
            // nothing.
            QVERIFY(!totales[i].isEmpty() && totales[i] != QLatin1String("0,00"));
        }
        // The code handed back is the text shown.
        Resaltar(b, 0);
        b->btnSeleccionar->click();
        QCOMPARE(b->Resultado1, QStringLiteral("0900003"));
        QCOMPARE(b->Resultado2, QStringLiteral("10-03-2009"));
    }

    // --- sort -----------------------------------------------------------------------------------

    void ordenPorCabecera() {
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        QHeaderView* h = b->lvRegistros->header();
        // In text order the codes run 1, 12, 120, 2, so row 3 is client 2.
        Resaltar(b, 3);  // client 2
        emit h->sectionClicked(1);
        QStringList nombres = Columna(b, 1);
        // Null sorts before any text.
        QCOMPARE(nombres.first(), QString());  // the client with no name
        for (int i = 1; i < nombres.size(); ++i) QVERIFY(db::CompararTexto(nombres[i - 1], nombres[i]) <= 0);
        // "50%" comes before "500" because the third character decides: the sign sorts ahead of
        // the digit.
        QCOMPARE(nombres.mid(1, 3), (QStringList{"50% Dto Carpintería", "500 Dto Especial", "A*B Muebles"}));
        QVERIFY(nombres.indexOf("Ñandú Maderas") < nombres.indexOf("Pérez Ebanistas"));  // ñ between n and o
        QCOMPARE(Flechas(b), QStringList{"1"});
        // Identifies the icon shown now. A different key after the second click proves that the
        // arrow has changed and not merely stayed on the same column.
        const qint64 arriba = b->Modelo()->headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey();
        // The highlight belongs to the record and not to the row number: it moves with client 2 to
        // its new place.
        QCOMPARE(b->Modelo()->Texto(b->lvRegistros->currentIndex().row(), 0), QStringLiteral("2"));  // the highlight stays
        emit h->sectionClicked(1);
        // An exact mirror is right here because no two names are equal, the null one included.
        // With equal names the order within each group would have to be considered.
        QStringList inverso = nombres;
        std::reverse(inverso.begin(), inverso.end());
        QCOMPARE(Columna(b, 1), inverso);
        QCOMPARE(Flechas(b), QStringList{"1"});
        QVERIFY(b->Modelo()->headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey() != arriba);
        // Another column starts again ascending; the sort holds for the next fill.
        emit h->sectionClicked(4);
        QCOMPARE(Flechas(b), QStringList{"4"});
        // Ten of the twelve clients have no town, and those come first in ascending order.
        QCOMPARE(Columna(b, 4).mid(0, 10), QStringList(10, QString()));
        QCOMPARE(Columna(b, 4).mid(10), (QStringList{"Alzira", "Valencia"}));
        // The first click returns to the code column ascending and the second turns it. The search
        // that follows must come out descending too, which shows that the sort outlives the fill.
        emit h->sectionClicked(0);
        emit h->sectionClicked(0);
        Buscar(b, QStringLiteral("Codigo"), b->optBusEmpieza, QStringLiteral("1"));
        QCOMPARE(Columna(b, 0), (QStringList{"120", "12", "1"}));
    }

    void ordenDeTotales() {
        Cliente(1, QStringLiteral("Maderas O'Neil"));
        Cliente(2, QStringLiteral("Zapata"));
        const QString tipo = QStringLiteral("Facturas de Venta");
        // With 2 units and 21 % tax, prices 100, 9 and 20 make 242.00, 21.78 and 48.40. As texts
        // "242,00" would fall between the other two, so the order tells a sort by value from one
        // by text.
        Factura(tipo, 2600001, QDate(2026, 1, 10), 2, "A", {{"PINO", 100}});
        Factura(tipo, 2600002, QDate(2026, 1, 11), 1, "A", {{"PINO", 9}});
        Factura(tipo, 2600003, QDate(2026, 1, 12), 1, "A", {{"PINO", 20}});
        frmBuscar* b = Abrir(QStringLiteral("Cabecera ") + tipo, QStringLiteral("Numero"), QStringLiteral("Fecha"), true);
        emit b->lvRegistros->header()->sectionClicked(3);
        // Numbers, not texts: 21,78 < 48,40 < 242,00.
        QCOMPARE(Columna(b, 3), (QStringList{"21,78", "48,40", "242,00"}));
        QCOMPARE(Columna(b, 0), (QStringList{"2600002", "2600003", "2600001"}));
        emit b->lvRegistros->header()->sectionClicked(3);
        QCOMPARE(Columna(b, 0), (QStringList{"2600001", "2600003", "2600002"}));
        // This column is text: "1 - Maderas O'Neil" comes before "2 - Zapata".
        emit b->lvRegistros->header()->sectionClicked(2);
        QCOMPARE(Flechas(b), QStringList{"2"});
        QCOMPARE(Columna(b, 2).first(), QStringLiteral("1 - Maderas O'Neil"));
    }

    // A column of amounts sorts by value, a column of dates by day: the
    // codes in the order of the clicked column, ascending then descending.
    void ordenPorValor_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("PVP de artículos") << "Articulos" << 5 << QStringList{"D", "C", "B", "A", "E"};
        QTest::newRow("stock de artículos") << "Articulos" << 4 << QStringList{"D", "C", "B", "A", "E"};
        QTest::newRow("importe de recibos") << "Recibos de Clientes" << 1 << QStringList{"4", "3", "1", "2", "5"};
        // The receipt without a due date comes first, then the days from March 2025 to December
        // 2026. Sorted as text, "01-12-2026" would come before "05-02-2026" and put receipt 4
        // ahead of receipt 1.
        QTest::newRow("vencimiento de recibos") << "Recibos de Clientes" << 3 << QStringList{"5", "3", "2", "1", "4"};
    }
    void ordenPorValor() {
        QFETCH(QString, tabla);
        QFETCH(int, columna);
        QFETCH(QStringList, codigos);
        const bool articulos = tabla == QLatin1String("Articulos");
        if (articulos) {
            // A text sort would give "-4,00", "1.234,50", "17,00", "4,00", "5,00".
            const struct {
                const char* referencia;
                float valor;
            } filas[] = {{"A", 17}, {"B", 5}, {"C", 4}, {"D", -4}, {"E", 1234.5f}};
            for (const auto& f : filas)
                Articulo(QString::fromLatin1(f.referencia), QStringLiteral("Tablero"), false, QStringLiteral("Unidades"), f.valor, f.valor);
        } else {
            Cliente(1, QStringLiteral("Maderas O'Neil"));
            const struct {
                int numero;
                double importe;
                QDate vencimiento;
            } filas[] = {{1, 17, QDate(2026, 2, 5)},  {2, 100, QDate(2026, 1, 10)}, {3, 5, QDate(2025, 3, 1)},
                         {4, -4, QDate(2026, 12, 1)}, {5, 1234.5, QDate()}};
            for (const auto& f : filas) {
                Fila r(BaseDatosCompartida(), tabla);
                r.Con(QStringLiteral("Numero Recibo"), f.numero).Con(QStringLiteral("Cliente"), 1).Con(QStringLiteral("Importe"), f.importe);
                // An invalid date stands for no due date: the field is left unwritten.
                if (f.vencimiento.isValid()) r.Con(QStringLiteral("Vencimiento"), f.vencimiento);
                r.Guardar();
            }
        }
        frmBuscar* b = articulos ? Abrir(tabla, QStringLiteral("Referencia"), QStringLiteral("Descripcion"), true)
                                 : Abrir(tabla, QStringLiteral("Numero Recibo"), QStringLiteral("Importe"), true);
        pruebas::PulsarCabecera(b->lvRegistros->header(), columna);
        QCOMPARE(Columna(b, 0), codigos);
        pruebas::PulsarCabecera(b->lvRegistros->header(), columna);
        // The values are all different, so descending is the exact reverse.
        std::reverse(codigos.begin(), codigos.end());
        QCOMPARE(Columna(b, 0), codigos);
    }

    // One rule for every list, by real clicks on the header: the arrow points
    // up over rows running ascending, down over rows running descending, on
    // the sort column alone.
    void marcasDeOrden_data() {
        // Each row is a series of clicks on column numbers, followed by the column and direction
        // the arrow must show.
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("sentido");
        QTest::newRow("al abrir") << QList<int>{} << 0 << "arriba";
        QTest::newRow("un clic en otra columna") << QList<int>{1} << 1 << "arriba";
        QTest::newRow("dos clics") << QList<int>{1, 1} << 1 << "abajo";
        // The list opens sorted by its first column, so one click there already turns it to
        // descending.
        QTest::newRow("un clic en la ordenada") << QList<int>{0} << 0 << "abajo";
        // Coming back to a column starts it ascending again; its earlier direction is not
        // remembered.
        QTest::newRow("vuelta a la primera") << QList<int>{1, 1, 0} << 0 << "arriba";
    }
    void marcasDeOrden() {
        QFETCH(QList<int>, clics);
        QFETCH(int, columna);
        QFETCH(QString, sentido);
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        for (int c : clics) pruebas::PulsarCabecera(b->lvRegistros->header(), c);
        for (int c = 0; c < b->Modelo()->columnCount(); ++c)
            QCOMPARE(pruebas::Sentido(b->Modelo()->headerData(c, Qt::Horizontal, Qt::DecorationRole).value<QIcon>()),
                     c == columna ? sentido : QString());
        // The arrow alone could be wrong, so the rows are compared in pairs to see that they
        // really run the way it points.
        const QStringList textos = Columna(b, columna);
        for (int i = 1; i < textos.size(); ++i) {
            const int orden = db::CompararTexto(textos[i - 1], textos[i]);
            QVERIFY2(sentido == QLatin1String("arriba") ? orden <= 0 : orden >= 0, qPrintable(textos.join(QLatin1Char('|'))));
        }
        // A column whose texts were all equal would pass in either direction; this rules that out.
        QVERIFY(db::CompararTexto(textos.first(), textos.last()) != 0);
        // The arrow comes from the model's icon. The header's own indicator must stay off, or two
        // marks would show.
        QVERIFY(!b->lvRegistros->header()->isSortIndicatorShown());
    }

    // --- choice -------------------------------------------------------------------------------------

    void seleccionMultiple_data() {
        QTest::addColumn<QList<int>>("marcadas");
        QTest::addColumn<QStringList>("seleccion");
        // The list is sorted descending by code: 9, 8, 7 ...
        QTest::newRow("tercera y primera") << QList<int>{2, 0} << QStringList{"9", "7"};
        // With nothing ticked, the highlighted row becomes the selection.
        QTest::newRow("ninguna: la resaltada") << QList<int>{} << QStringList{"6"};
        QTest::newRow("todas") << QList<int>{0, 1, 2, 3, 4} << QStringList{"9", "8", "7", "6", "5"};
    }
    // The ticked codes go to the shared selection in list order, whatever order they were ticked
    // in: rows 2 and 0 give "9", "7". The two results come from the highlighted row instead, so
    // they are the same in each case.
    void seleccionMultiple() {
        QFETCH(QList<int>, marcadas);
        QFETCH(QStringList, seleccion);
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), false, QString(), true);
        Rango(b, QStringLiteral("Codigo"), QStringLiteral("5"), QStringLiteral("9"));
        emit b->lvRegistros->header()->sectionClicked(0);  // the sort column: now descending
        QCOMPARE(Columna(b, 0), (QStringList{"9", "8", "7", "6", "5"}));
        QVERIFY(b->Modelo()->flags(b->Modelo()->index(0, 0)) & Qt::ItemIsUserCheckable);
        for (int f : marcadas) Marcar(b, f);
        // Row 3 holds client 6. In the first case it is highlighted but not ticked, which keeps
        // the two ideas apart.
        Resaltar(b, 3);
        QTest::keyClick(b->lvRegistros, Qt::Key_Return);
        QVERIFY(b->Eleccion);
        QCOMPARE(gSeleccionBusqueda, seleccion);
        QCOMPARE(b->Resultado1, QStringLiteral("6"));
        QCOMPARE(b->Resultado2, QStringLiteral("500 Dto Especial"));
    }

    void cancelar_data() {
        QTest::addColumn<int>("como");  // 0 button, 1 Esc in the list, 2 Esc in the search text
        QTest::newRow("botón") << 0;
        QTest::newRow("Esc en la lista") << 1;
        QTest::newRow("Esc en el texto") << 2;
    }
    void cancelar() {
        QFETCH(int, como);
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true, QString(), true);
        // A row is both ticked and highlighted, so there is something to lose: cancelling must
        // leave the results empty and the shared selection as it was.
        Marcar(b, 1);
        Resaltar(b, 1);
        if (como == 0) b->btnCancelar->click();
        else QTest::keyClick(como == 1 ? static_cast<QWidget*>(b->lvRegistros) : b->texBusqueda, Qt::Key_Escape);
        QVERIFY(!b->isVisible());
        QVERIFY(!b->Eleccion);
        QCOMPARE(b->Resultado1, QString());
        QCOMPARE(b->Resultado2, QString());
        QCOMPARE(gSeleccionBusqueda, QStringList{QStringLiteral("anterior")});
    }

    void elegir_data() {
        QTest::addColumn<int>("como");  // 0 Enter on the list, 1 button, 2 double click
        QTest::newRow("Intro") << 0;
        QTest::newRow("botón") << 1;
        QTest::newRow("doble clic") << 2;
    }
    void elegir() {
        QFETCH(int, como);
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        // Row 2 in text order is client 120. The double click is sent on the second column of that
        // row, and the choice still takes the whole row.
        Resaltar(b, 2);
        if (como == 0) QTest::keyClick(b->lvRegistros, Qt::Key_Return);
        else if (como == 1) b->btnSeleccionar->click();
        else emit b->lvRegistros->doubleClicked(b->Modelo()->index(2, 1));
        QVERIFY(!b->isVisible());
        QVERIFY(b->Eleccion);
        QCOMPARE(b->Resultado1, QStringLiteral("120"));
        QCOMPARE(b->Resultado2, QStringLiteral("Roble y Haya"));
        QCOMPARE(gSeleccionBusqueda, QStringList{QStringLiteral("anterior")});  // single choice: untouched
    }

    // Opened with its list filled, row 1 highlighted: the first Enter,
    // wherever the opening put the focus, takes that row.
    void unIntroEligeLaListaLlena_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo1");
        QTest::addColumn<QString>("campo2");
        QTest::addColumn<QString>("codigo");  // the first row's, of two
        QTest::newRow("Obras") << "Obras" << "Codigo" << "Nombre" << "1";
        QTest::newRow("Clientes") << "Clientes" << "Codigo" << "Razon Social" << "1";
        QTest::newRow("Proveedores") << "Proveedores" << "Codigo" << "Razon Social" << "1";
        QTest::newRow("Artículos") << "Articulos" << "Referencia" << "Descripcion" << "A1";
        QTest::newRow("Formas de Pago") << "Formas de Pago" << "Codigo" << "Nombre" << "1";
        QTest::newRow("Representantes") << "Representantes" << "Codigo" << "Nombre" << "1";
        QTest::newRow("Empleados") << "Empleados" << "Codigo" << "Nombre" << "1";
        QTest::newRow("Ofertas") << "Ofertas" << "Codigo" << "Nombre" << "1";
    }
    void unIntroEligeLaListaLlena() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo1);
        QFETCH(QString, campo2);
        QFETCH(QString, codigo);
        // Replaces the last character, so "1" gives "2" and "A1" gives "A2", a code that sorts
        // second.
        const QString otro = codigo.left(codigo.size() - 1) + QLatin1Char('2');
        // The code expected first is stored last, so its place at the top comes from the sort and
        // not from the order of writing.
        for (const QString& c : {otro, codigo})
            Fila(BaseDatosCompartida(), tabla).Con(campo1, c).Con(campo2, QStringLiteral("Nombre ") + c).Guardar();
        frmBuscar* b = Abrir(tabla, campo1, campo2, true);
        QCOMPARE(Columna(b, 0), (QStringList{codigo, otro}));
        QCOMPARE(b->lvRegistros->currentIndex().row(), 0);
        // The key goes to whatever widget holds the focus. Sending it straight to the list would
        // hide an opening that left the focus elsewhere.
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        QTest::keyClick(foco, Qt::Key_Return);
        QVERIFY2(!b->isVisible(), qPrintable(QStringLiteral("Intro en %1 no eligió").arg(foco->objectName())));
        QVERIFY(b->Eleccion);
        QCOMPARE(b->Resultado1, codigo);
        QCOMPARE(b->Resultado2, QStringLiteral("Nombre ") + codigo);
    }

    // Rows but none highlighted: the window makes no choice and stays open.
    void sinFilaResaltada() {
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        // Clears the current row along with the selection, so the list has rows but no highlight.
        b->lvRegistros->selectionModel()->clear();
        b->btnSeleccionar->click();
        QVERIFY(b->isVisible());
        QVERIFY(!b->Eleccion);
        QCOMPARE(b->Resultado1, QString());
    }

    void telefonos() {
        // The phone book is a file of its own, apart from the company's database. It is created in
        // the test's folder, which init has made the current one.
        catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
        {
            // Opened in its own block, so that this connection is closed before the window opens
            // the file.
            db::BaseDatos agenda = db::BaseDatos::Abrir(QStringLiteral("AGENDA.MDB"));
            Fila(agenda, "Telefonos").Con("Letra", "P").Con("Linea", std::int16_t{1}).Con("Nombre", QStringLiteral("Pérez"))
                .Con("Telefono", "961111111").Con("Correo", "p@x.es").Guardar();
            Fila(agenda, "Telefonos").Con("Letra", "G").Con("Linea", std::int16_t{1}).Con("Nombre", QStringLiteral("García"))
                .Con("Telefono", "962222222").Guardar();
        }
        frmBuscar* b = Abrir(QStringLiteral("Telefonos"), QStringLiteral("Nombre"), QStringLiteral("Telefono"), false,
                             QStringLiteral("Nombre"));
        QCOMPARE(b->comCampoBusqueda->currentText(), QStringLiteral("Nombre"));
        QCOMPARE(b->comCampoSeleccion->itemText(0), QStringLiteral("Letra"));
        Buscar(b, QStringLiteral("Nombre"), b->optBusEmpieza, QStringLiteral("pé"));
        QCOMPARE(Columna(b, 0), QStringList{QStringLiteral("Pérez")});
        QCOMPARE(b->Modelo()->Texto(0, 2), QStringLiteral("p@x.es"));
        // The range adds no condition on the phone book.
        Rango(b, QStringLiteral("Letra"), QStringLiteral("X"), QStringLiteral("Z"));
        // Neither G nor P lies between X and Z, so both rows would be missing if the range were
        // applied.
        QCOMPARE(Columna(b, 0), (QStringList{QStringLiteral("García"), QStringLiteral("Pérez")}));
        Resaltar(b, 1);
        b->btnSeleccionar->click();
        QCOMPARE(b->Resultado1, QStringLiteral("Pérez"));
        QCOMPARE(b->Resultado2, QStringLiteral("P"));  // the letter, not the number
    }

    // --- keys and focus ---------------------------------------------------------------------------------

    void teclas() {
        Clientes();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        // F5 fills the list only without modifiers.
        QTest::keyClick(b->texBusqueda, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(b->Modelo()->rowCount(), 0);
        QTest::keyClick(b->comCampoBusqueda, Qt::Key_F5);
        QCOMPARE(b->Modelo()->rowCount(), 12);  // "contains" an empty text on the code
        b->optSeleccion->click();
        // Clicking the option enables its controls and moves the focus to its field list in the
        // same step.
        QVERIFY(b->comCampoSeleccion->hasFocus());
        QVERIFY(!b->texBusqueda->isEnabled() && !b->optBusEmpieza->isEnabled());
        QTest::keyClick(b->comCampoSeleccion, Qt::Key_Return);
        QVERIFY(b->texSeleccion[0]->hasFocus());
        b->texSeleccion[0]->setText(QStringLiteral("3"));
        QTest::keyClick(b->texSeleccion[0], Qt::Key_Return);
        QVERIFY(b->texSeleccion[1]->hasFocus());
        QCOMPARE(b->Modelo()->rowCount(), 12);  // Enter in "Desde:" does not fill
        b->texSeleccion[1]->setText(QStringLiteral("4"));
        QTest::keyClick(b->texSeleccion[1], Qt::Key_Return);
        QCOMPARE(Columna(b, 0), (QStringList{"3", "4"}));
        QVERIFY(b->lvRegistros->hasFocus());
        b->optBusqueda->click();
        QVERIFY(b->comCampoBusqueda->hasFocus());
        QTest::keyClick(b->comCampoBusqueda, Qt::Key_Return);
        QVERIFY(b->texBusqueda->hasFocus());
        QVERIFY(b->isVisible());
    }

    // Reaching a condition with the Tab key selects it and hands the focus on to the search text,
    // so the user can type at once.
    void focoEnLasCondiciones() {
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        b->texBusqueda->setText(QStringLiteral("abc"));
        b->optBusTermina->setFocus(Qt::TabFocusReason);
        QVERIFY(b->optBusTermina->isChecked());
        QVERIFY(b->texBusqueda->hasFocus());
        // Retried, because the text may be selected a moment after the focus arrives.
        QTRY_COMPARE(b->texBusqueda->selectedText(), QStringLiteral("abc"));
        // The option for searching sends the focus to the field list, one step earlier than the
        // conditions do.
        b->optBusqueda->setFocus(Qt::TabFocusReason);
        QVERIFY(b->comCampoBusqueda->hasFocus());
    }

    // --- reading in batches ------------------------------------------------------------------------------------

    void lecturaPorLotes() {
        // Descriptions run against the references: R0000 is "Tablero 699" and R0699 is "Tablero
        // 0". A sort by description therefore has to bring up rows from the far end of the table.
        for (int i = 0; i < 700; ++i)
            Articulo(QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Tablero %1").arg(699 - i), false);
        frmBuscar* b = Abrir(QStringLiteral("Articulos"), QStringLiteral("Referencia"), QStringLiteral("Descripcion"), true);
        const int pantalla = b->Modelo()->rowCount();
        QVERIFY(pantalla >= 3 && pantalla < 700);
        // The first batch covers the visible list and leaves the rest unread.
        QVERIFY(pantalla * b->lvRegistros->sizeHintForRow(0) >= b->lvRegistros->viewport()->height());
        // The view asks for more rows only once it shows the last one read.
        QVERIFY(b->Modelo()->Pendiente());
        // Rows are still pending, yet the model declines to fetch more while the last row read is
        // out of view. Otherwise the view would pull in the whole table on opening.
        QVERIFY(!b->Modelo()->canFetchMore(QModelIndex()));
        b->lvRegistros->scrollToBottom();
        // Scrolling to the end brings in the next batch, of 200 rows.
        QTRY_COMPARE(b->Modelo()->rowCount(), pantalla + 200);
        // References count from 0, so the last of pantalla + 200 rows is number pantalla + 199.
        QCOMPARE(Columna(b, 0).last(), QStringLiteral("R%1").arg(pantalla + 199, 4, 10, QLatin1Char('0')));
        b->Modelo()->fetchMore(QModelIndex());
        QCOMPARE(b->Modelo()->rowCount(), pantalla + 400);
        // End goes to the table's last row.
        Resaltar(b, 0);
        QTest::keyClick(b->lvRegistros, Qt::Key_End);
        QCOMPARE(b->Modelo()->rowCount(), 700);
        QCOMPARE(b->lvRegistros->currentIndex().row(), 699);
        // A header click sorts every row.
        b->Modelo()->Vaciar();
        // Starts over from an emptied list, so that the header click below finds just the first
        // screen read.
        b->llena_lista();
        QCOMPARE(b->Modelo()->rowCount(), b->FilasPorPantalla());
        emit b->lvRegistros->header()->sectionClicked(1);
        QCOMPARE(b->Modelo()->rowCount(), 700);
        QCOMPARE(b->Modelo()->Texto(0, 1), QStringLiteral("Tablero 0"));
        QCOMPARE(b->Modelo()->Texto(699, 0), QStringLiteral("R0600"));  // "Tablero 99" sorts last as text
    }

    // End, a sort and a print on a large list read a screen at a time: the
    // rows the window reads before it paints stay within two screens.
    void lecturaAcotada_data() {
        QTest::addColumn<int>("accion");  // 0 End, 1 sort by name, 2 sort by code descending, 3 F8
        QTest::addColumn<QStringList>("primeras");
        QTest::addColumn<QStringList>("ultimas");
        // Among the texts of 1 to 3000 the first are "1" and "10" and the last "998" and "999",
        // though 3000 is the largest number.
        QTest::newRow("Fin") << 0 << QStringList{"1", "10"} << QStringList{"998", "999"};
        QTest::newRow("orden por nombre") << 1 << QStringList{"1", "2"} << QStringList{"2999", "3000"};
        QTest::newRow("orden por código descendente") << 2 << QStringList{"999", "998"} << QStringList{"10", "1"};
        QTest::newRow("impresión") << 3 << QStringList{"1", "10"} << QStringList{"998", "999"};
    }
    void lecturaAcotada() {
        QFETCH(int, accion);
        QFETCH(QStringList, primeras);
        QFETCH(QStringList, ultimas);
        constexpr int kClientes = 3000;
        ClientesNumerados(kClientes);
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        ModeloRegistros* m = b->Modelo();
        const int pantalla = b->FilasPorPantalla();
        // Opening reads exactly one screen. The number of rows read so far is the starting point
        // for the limits below.
        QCOMPARE(m->FilasLeidas(), pantalla);
        const long long antes = m->FilasLeidas();
        if (accion == 0) QTest::keyClick(b->lvRegistros, Qt::Key_End);
        else if (accion == 3) QTest::keyClick(b->lvRegistros, Qt::Key_F8);
        else pruebas::PulsarCabecera(b->lvRegistros->header(), accion == 1 ? 1 : 0);
        // A printout needs every row, so the limit of two screens applies to the other actions.
        if (accion != 3) {
            // Painted at once and not at some later turn of the loop, so that the rows read for
            // painting are counted here.
            b->lvRegistros->viewport()->repaint();
            QVERIFY2(m->FilasLeidas() - antes <= 2 * pantalla, qPrintable(QString::number(m->FilasLeidas() - antes)));
            // The largest single read, which shows that no action takes in many rows at one go
            // even when the sum stays low.
            QVERIFY(m->MayorLectura() <= pantalla);
        }
        // The full count is known even though few of the rows have been read.
        QCOMPARE(m->rowCount(), kClientes);
        if (accion == 0) QCOMPARE(b->lvRegistros->currentIndex().row(), kClientes - 1);
        else QCOMPARE(b->lvRegistros->currentIndex().row(), 0);
        QCOMPARE((QStringList{m->Texto(0, 0), m->Texto(1, 0)}), primeras);
        QCOMPARE((QStringList{m->Texto(kClientes - 2, 0), m->Texto(kClientes - 1, 0)}), ultimas);
        if (accion == 3) {
            // Every row printed, in the list's order, read a screen at a time.
            QCOMPARE(m->FilasLeidas(), kClientes);
            QVERIFY(m->MayorLectura() <= pantalla);
            const QString impreso = entorno->impresion.Textos().join(QLatin1Char('\n'));
            int desde = 0;
            // Checks every 97th row, 31 in all. Each search starts at the last place found, so a
            // name printed out of order is not found from there on.
            for (int f = 0; f < kClientes; f += 97) {
                const int p = impreso.indexOf(QStringLiteral("Cliente %1").arg(m->Texto(f, 0).toInt(), 4, 10, QLatin1Char('0')), desde);
                QVERIFY2(p >= desde, qPrintable(QStringLiteral("fila %1").arg(f)));
                desde = p;
            }
        }
        // Every row in between is the query's, whichever end it was read from.
        const QStringList codigos = Columna(b, 0);
        // A sort by name has to be checked on the names; the other actions leave the list in order
        // of code.
        const QStringList claves = accion == 1 ? Columna(b, 1) : codigos;
        for (int i = 1; i < kClientes; ++i) {
            // Strict comparison: names and codes are unique, so an equal pair would be a row read
            // twice.
            const int c = db::CompararTexto(claves[i - 1], claves[i]);
            QVERIFY2(accion == 2 ? c > 0 : c < 0, qPrintable(QStringLiteral("fila %1").arg(i)));
        }
        // As many distinct codes as rows means that none is repeated and so none is missing. Rows
        // read from either end must meet without overlap or gap.
        QCOMPARE(QSet<QString>(codigos.begin(), codigos.end()).size(), kClientes);
    }

    // A sort by a column the row computes ("<code> - <name>", an article's
    // kind, a formatted amount) is ordered by the query too: one screen is
    // read, in the order the rows' own texts give.
    void ordenCalculadoAcotado_data() {
        // The column is the one to sort by, numbered from 0 in the list as shown. The expected
        // order is not written down here; the test works it out from the texts of the rows.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo1");
        QTest::addColumn<QString>("campo2");
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("descendente");
        QTest::newRow("artículos por tipo") << "Articulos" << "Referencia" << "Descripcion" << 2 << false;
        QTest::newRow("artículos por stock") << "Articulos" << "Referencia" << "Descripcion" << 4 << false;
        QTest::newRow("artículos por stock descendente") << "Articulos" << "Referencia" << "Descripcion" << 4 << true;
        QTest::newRow("artículos por PVP") << "Articulos" << "Referencia" << "Descripcion" << 5 << false;
        QTest::newRow("facturas por cliente") << "Cabecera Facturas de Venta" << "Numero" << "Fecha" << 2 << false;
        QTest::newRow("albaranes de compra por proveedor") << "Cabecera Albaranes de Compra" << "Numero" << "Fecha" << 2 << true;
        QTest::newRow("obras por cliente") << "Obras" << "Codigo" << "Nombre" << 2 << false;
        QTest::newRow("partes por empleado") << "Partes de Trabajo" << "Numero Parte" << "Fecha" << 2 << false;
        QTest::newRow("partes por obra") << "Partes de Trabajo" << "Numero Parte" << "Fecha" << 3 << true;
        QTest::newRow("recibos por cliente") << "Recibos de Clientes" << "Numero Recibo" << "Importe" << 2 << false;
        QTest::newRow("ingresos por importe") << "Ingresos" << "Numero Ingreso" << "Fecha" << 2 << false;
        QTest::newRow("representantes por comisión") << "Representantes" << "Codigo" << "Nombre" << 2 << true;
        // An amount as the first column: the query orders by the value shown too.
        QTest::newRow("ingresos con el importe primero") << "Ingresos" << "Importe" << "Numero Ingreso" << 0 << false;
        QTest::newRow("ingresos con el importe primero, descendente") << "Ingresos" << "Importe" << "Numero Ingreso" << 0 << true;
    }
    void ordenCalculadoAcotado() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo1);
        QFETCH(QString, campo2);
        QFETCH(int, columna);
        QFETCH(bool, descendente);
        constexpr int kFilas = 900;
        const QStringList tipos = {"Unidades", "Metros Lineales", "Metros Cuadrados", "Metros Cubicos", "Mano de Obra", "Otra"};
        {
            db::TransaccionEspacio t;
            db::BaseDatos& bd = BaseDatosCompartida();
            // Writes one record straight to the database with just the fields named. Names go in
            // as identifiers and values as parameters, one "?" for each field: two fields give
            // "(?,?)".
            auto insertar = [&](const QString& destino, const QStringList& campos, const db::Parametros& valores) {
                std::vector<db::SentenciaSql> nombres;
                for (const QString& c : campos) nombres.push_back(db::Identificador::De(c));
                const std::vector<db::SentenciaSql> marcas(static_cast<std::size_t>(campos.size()), "?");
                bd.Execute(db::SentenciaSql("INSERT INTO %1 (%2) VALUES (%3)",
                                            {db::Identificador::De(destino), db::SentenciaSql::Unir(nombres, ","), db::SentenciaSql::Unir(marcas, ",")}),
                           valores);
            };
            // Some codes name no record, so "no existe" rows sort among the rest.
            for (int i = 1; i <= 40; ++i) {
                // 7 and 40 share no factor, so the 40 codes get 40 different names in mixed order:
                // code 1 is "Parte 07" and code 2 is "Parte 14". An order by name would thus
                // differ from one by code.
                const db::Valor nombre(QStringLiteral("Parte %1").arg((i * 7) % 40, 2, 10, QLatin1Char('0')));
                insertar("Clientes", {"Codigo", "Razon Social"}, {db::Valor(i), nombre});
                insertar("Proveedores", {"Codigo", "Razon Social"}, {db::Valor(i), nombre});
                insertar("Empleados", {"Codigo", "Nombre"}, {db::Valor(i), nombre});
                // When works are the table listed, their codes 1 to 40 are written further down
                // and would be duplicated here.
                if (tabla != QLatin1String("Obras")) insertar("Obras", {"Codigo", "Nombre"}, {db::Valor(i), nombre});
            }
            for (int i = 1; i <= kFilas; ++i) {
                // Codes from 1 to 50, of which 41 to 50 have no record. Row 1 gets 14; row 7 gets
                // 42 and shows the notice in place of a name.
                const db::Valor parte((i * 13) % 50 + 1);
                // The values repeat or jump about so that order cannot come from the writing.
                // Prices, commissions and income amounts pass through float, which gives them
                // single precision before they are stored. Stock also takes negative values: row 1
                // has 37 - 50 + 0.25 = -12.75.
                if (tabla == QLatin1String("Articulos"))
                    insertar(tabla, {"Referencia", "Descripcion", "Tipo Articulo", "Stock", "PVP 1", "Compuesto"},
                             {db::Valor(QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'))), db::Valor(QStringLiteral("Tablero")),
                              db::Valor(tipos[i % tipos.size()]), db::Valor((i * 37) % 2000 - 50 + 0.25),
                              db::Valor(static_cast<double>(static_cast<float>((i * 53) % 3000 / 4.0))), db::Valor(0)});
                else if (tabla.startsWith(QLatin1String("Cabecera")))
                    insertar(tabla, {"Numero", "Moneda", tabla.contains("Venta") ? "Cliente" : "Proveedor"},
                             {db::Valor(2600000 + i), db::Valor(2), parte});
                else if (tabla == QLatin1String("Obras"))
                    insertar(tabla, {"Codigo", "Nombre", "Cliente"}, {db::Valor(i), db::Valor(QStringLiteral("Obra")), parte});
                else if (tabla == QLatin1String("Partes de Trabajo"))
                    insertar(tabla, {"Numero Parte", "Empleado", "Obra"}, {db::Valor(i), parte, db::Valor((i * 17) % 45 + 1)});
                else if (tabla == QLatin1String("Representantes"))
                    insertar(tabla, {"Codigo", "Nombre", "Comision"},
                             {db::Valor(i), db::Valor(QStringLiteral("Agente")), db::Valor(static_cast<double>(static_cast<float>((i * 29) % 41 / 4.0)))});
                else if (tabla == QLatin1String("Recibos de Clientes"))
                    insertar(tabla, {"Numero Recibo", "Cliente", "Importe"}, {db::Valor(i), parte, db::Valor(10.5)});
                else
                    insertar(tabla, {"Numero Ingreso", "Importe", "Moneda", "Causante"},
                             {db::Valor(i), db::Valor(static_cast<double>(static_cast<float>((i * 71) % 5000 / 8.0))),
                              db::Valor(i % 3 == 0 ? 1 : 2), db::Valor(QStringLiteral("Venta"))});
            }
            t.Confirmar();
        }
        frmBuscar* b = Abrir(tabla, campo1, campo2, true);
        ModeloRegistros* m = b->Modelo();
        const int pantalla = b->FilasPorPantalla();
        // One click sorts ascending, except on the first column, where the list is already
        // ascending and the click turns it.
        pruebas::PulsarCabecera(b->lvRegistros->header(), columna);
        if (descendente) pruebas::PulsarCabecera(b->lvRegistros->header(), columna);
        const long long antes = m->FilasLeidas();
        // Taken before the texts are collected further down, because that reads the whole list.
        const int mayor = m->MayorLectura();
        b->lvRegistros->viewport()->repaint();
        // Covers everything since the opening: the first screen, one or two sorts and the repaint.
        QVERIFY2(m->FilasLeidas() <= 4 * pantalla, qPrintable(QString::number(m->FilasLeidas())));
        QVERIFY(mayor <= pantalla);
        QVERIFY(m->FilasLeidas() - antes <= pantalla);
        QCOMPARE(m->rowCount(), kFilas);
        QCOMPARE(Flechas(b), QStringList{QString::number(columna)});
        // Every row read now: the order of the texts shown (amounts by the
        // value shown), equal ones in the order of the first column.
        const QStringList claves = Columna(b, columna);
        const QStringList primeras = Columna(b, 0);
        // Tables that show a party or a work must contain rows whose code has no record, or the
        // test would not cover how those are sorted. The three tables named show no such column.
        QVERIFY(std::any_of(claves.begin(), claves.end(), [](const QString& t) { return t.contains(QStringLiteral("NO EXISTE")); }) ||
                tabla == QLatin1String("Articulos") || tabla == QLatin1String("Ingresos") || tabla == QLatin1String("Representantes"));
        const bool importe = (tabla == QLatin1String("Articulos") && columna >= 4) || tabla == QLatin1String("Ingresos") ||
                             tabla == QLatin1String("Representantes");
        // Amounts are parsed from the text shown and compared as numbers. A result of -2 marks a
        // text that is no number, which the loop below reports on its own.
        auto comparar = [importe](const QString& x, const QString& y) {
            if (!importe) return db::CompararTexto(x, y);
            double a = 0, c = 0;
            if (!LeerNumero(x, a) || !LeerNumero(y, c)) return -2;  // every amount shown is a number
            return a < c ? -1 : a > c ? 1 : 0;
        };
        // The list opens in the first column's order: a first click there reverses it.
        const bool abajo = (columna == 0) != descendente;
        for (int i = 1; i < kFilas; ++i) {
            const int c = comparar(claves[i - 1], claves[i]);
            QVERIFY2(c != -2, qPrintable(QStringLiteral("fila %1: %2 / %3").arg(i).arg(claves[i - 1], claves[i])));
            QVERIFY2(abajo ? c >= 0 : c <= 0, qPrintable(QStringLiteral("fila %1: %2 / %3").arg(i).arg(claves[i - 1], claves[i])));
            // Equal values keep the ascending order of the first column, even in a descending
            // sort. It is not simply the ascending list read backwards.
            if (c == 0) QVERIFY2(db::CompararTexto(primeras[i - 1], primeras[i]) < 0, qPrintable(QStringLiteral("fila %1").arg(i)));
        }
    }

    // --- the count and the order made apart ----------------------------------------------------------------------------

    // End and a sort on a large list: while the count or the order is being
    // made, the window answers keys and keeps its first screen; once it is
    // made, the rows, their order and the count are exact.
    void trabajoApartado_data() {
        // The column to click, or -1 to press End. The held work is then an order or a count
        // respectively.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("columna");  // -1 End
        QTest::addColumn<bool>("descendente");
        QTest::newRow("Fin") << "Clientes" << -1 << false;
        QTest::newRow("orden por nombre") << "Clientes" << 1 << false;
        QTest::newRow("orden por código descendente") << "Clientes" << 0 << true;
        QTest::newRow("obras por cliente") << "Obras" << 2 << false;
    }
    void trabajoApartado() {
        QFETCH(QString, tabla);
        QFETCH(int, columna);
        QFETCH(bool, descendente);
        constexpr int kFilas = 1500;
        const bool obras = tabla == QLatin1String("Obras");
        {
            db::TransaccionEspacio t;
            db::BaseDatos& bd = BaseDatosCompartida();
            // 7919 shares no factor with 1500, so the names are all different: row 1 gets number
            // 419 and row 2 gets 838. Sorting by name therefore has one right answer.
            for (int i = 1; i <= kFilas; ++i) {
                // Names in another order than the codes; works of clients 1 to 30, some of none.
                const db::Valor nombre(QStringLiteral("Cliente %1").arg((i * 7919) % kFilas, 4, 10, QLatin1Char('0')));
                if (obras) {
                    // Works refer to clients 1 to 30 but just 25 are written, so those of clients
                    // 26 to 30 have no name. Work 2, for instance, belongs to client 27.
                    if (i <= 25)
                        bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)", {db::Valor(i), nombre});
                    bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\", \"Cliente\") VALUES (?, 'Obra', ?)",
                               {db::Valor(i), db::Valor((i * 13) % 30 + 1)});
                } else {
                    bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)", {db::Valor(i), nombre});
                }
            }
            t.Confirmar();
        }
        // Installed after the rows are written and before the window opens, so that the work
        // started by the first fill is caught.
        retencion.Instalar();
        frmBuscar* b = Abrir(tabla, QStringLiteral("Codigo"), obras ? QStringLiteral("Nombre") : QStringLiteral("Razon Social"), true);
        ModeloRegistros* m = b->Modelo();
        const int pantalla = b->FilasPorPantalla();
        QCOMPARE(m->rowCount(), pantalla);
        // The count of the rest starts apart with the fill.
        (void)QTest::qWaitFor([&] { return retencion.llegadas == 1; }, 2000);
        if (columna >= 0) {
            // The count made after the fill is let go; the sort's own work is held.
            retencion.permisos.release();
            // Waits until the count has read its keys before the click, so that the permit is used
            // up by the count and cannot let the sort through.
            retencion.leidas.tryAcquire(1, 2000);
            // A click on the sort column itself turns its direction.
            pruebas::PulsarCabecera(b->lvRegistros->header(), columna);
            (void)QTest::qWaitFor([&] { return retencion.llegadas == 2; }, 2000);
        } else {
            QTest::keyClick(b->lvRegistros, Qt::Key_End);
        }
        // The work is held: the window goes on with its first screen; after
        // End, with the last screen under it, its last row highlighted.
        int vueltas = 0;
        // A timer of zero fires just when the event loop turns. It shows that the window is not
        // blocked while its work is held.
        QTimer::singleShot(0, b, [&] { ++vueltas; });
        QCoreApplication::processEvents();
        QCOMPARE(vueltas, 1);
        QVERIFY(!m->Contada());
        QCOMPARE(m->Texto(0, 0), QStringLiteral("1"));
        // The arrow moves at the click, before the rows are in their new order. After End it stays
        // on the first column.
        QCOMPARE(Flechas(b), QStringList{QString::number(std::max(columna, 0))});
        b->lvRegistros->setFocus();
        QStringList mostradas;
        if (columna < 0) {
            // End does not wait for the count: the last screen is read and placed right under the
            // first. Row numbers in that second half are provisional until the rows between are
            // counted.
            QCOMPARE(m->rowCount(), 2 * pantalla);
            QCOMPARE(m->Ultimas(), pantalla);
            QCOMPARE(b->lvRegistros->currentIndex().row(), 2 * pantalla - 1);
            // Kept for comparison after the count, when the same rows must stand at the two ends
            // of the full list.
            mostradas = Columna(b, 0);
            // A move among the last rows is kept once they take their places.
            QTest::keyClick(b->lvRegistros, Qt::Key_Up);
            QCOMPARE(b->lvRegistros->currentIndex().row(), 2 * pantalla - 2);
        } else {
            QCOMPARE(m->rowCount(), pantalla);
            Resaltar(b, 0);
            QTest::keyClick(b->lvRegistros, Qt::Key_Down);
            // The list still answers the arrow keys while the order is being made.
            QCOMPARE(b->lvRegistros->currentIndex().row(), 1);
            // Held past a second, the order shows it is on its way: the bar runs.
            QVERIFY(!b->pbImprimir->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(b->pbImprimir->isVisible(), 5000);
            // With a maximum of zero the bar runs without a percentage, since there is no telling
            // how far the order has got.
            QCOMPARE(b->pbImprimir->maximum(), 0);
        }
        // Let go: every row in its place, in its order.
        retencion.permisos.release();
        QTRY_VERIFY(m->Contada());
        QVERIFY(!b->pbImprimir->isVisible());
        QCOMPARE(m->rowCount(), kFilas);
        // The rows of the last screen have gone to their real places, and no provisional ones
        // remain.
        QCOMPARE(m->Ultimas(), 0);
        // After End and one step up, the highlight was on the last row but one and must still be
        // there: row 1498 of 1500. After a sort it goes to the first row, although Down had moved
        // it meanwhile.
        QCOMPARE(b->lvRegistros->currentIndex().row(), columna < 0 ? kFilas - 2 : 0);
        const QStringList codigos = Columna(b, 0);
        if (columna < 0) {
            // The first and the last screens were the list's own, and stay in view.
            QCOMPARE(codigos.mid(0, pantalla) + codigos.mid(kFilas - pantalla), mostradas);
            // The highlighted row is still in view after its number has jumped from the second
            // screen to the end of the list.
            const QRect fila = b->lvRegistros->visualRect(b->lvRegistros->currentIndex());
            QVERIFY(b->lvRegistros->viewport()->rect().intersects(fila));
        }
        QCOMPARE(QSet<QString>(codigos.begin(), codigos.end()).size(), kFilas);
        const QStringList claves = Columna(b, std::max(columna, 0));
        // By the texts shown; equal ones in the order of the first column.
        for (int i = 1; i < kFilas; ++i) {
            const int c = db::CompararTexto(claves[i - 1], claves[i]);
            // The descending case sorts by code, which has no equal values, so strict comparison
            // is enough. Ascending allows equal texts, provided their codes ascend.
            QVERIFY2(descendente ? c > 0 : c < 0 || (c == 0 && db::CompararTexto(codigos[i - 1], codigos[i]) < 0),
                     qPrintable(QStringLiteral("fila %1: %2 / %3").arg(i).arg(claves[i - 1], claves[i])));
        }
        if (obras) QVERIFY(std::any_of(claves.begin(), claves.end(), [](const QString& t) { return t.contains(QStringLiteral("NO EXISTE")); }));
    }

    // A sort by the invoices' total, which each one's lines make (a delivery
    // note's too): the totals and their order are made apart while the window
    // answers with its first screen; then every row is in the order of the
    // totals each invoice gives by itself, equal ones by number.
    void ordenPorTotalApartado_data() {
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<QString>("articulo");  // the lines' article searched; empty: every invoice
        QTest::newRow("ascendente") << false << QString();
        QTest::newRow("descendente") << true << QString();
        QTest::newRow("por artículo de las líneas") << false << QStringLiteral("ROBLE");
    }
    void ordenPorTotalApartado() {
        QFETCH(bool, descendente);
        QFETCH(QString, articulo);
        // Enough invoices that the list is longer than one batch, even with the article search,
        // which keeps one in three. This is checked after the sort.
        constexpr int kFacturas = 630;
        const QString tipo = QStringLiteral("Facturas de Venta");
        Cliente(1, QStringLiteral("Maderas O'Neil"));
        {
            db::TransaccionEspacio t;
            // Invoice 5 takes this delivery note in through its line "ALBARA9". The note's prices
            // add up to 301.5 and no invoice line made below goes above 49.5, so invoice 5 ends
            // with the largest total and shows whether the note was counted.
            Factura(QStringLiteral("Albaranes de Venta"), 9, QDate(2026, 1, 2), 1, QStringLiteral("A"), {{"PINO", 300}, {"HAYA", 1.5f}});
            for (int i = 1; i <= kFacturas; ++i) {
                // Fifty distinct prices: many equal totals.
                QList<std::pair<QString, float>> lineas{{i % 3 ? QStringLiteral("PINO") : QStringLiteral("ROBLE"), float((i * 37) % 50) + 0.5f}};
                // Every seventh invoice has a second line, so a total made from one line would be
                // wrong for it.
                if (i % 7 == 0) lineas.append({QStringLiteral("HAYA"), 2.25f});
                if (i == 5) lineas.append({QStringLiteral("ALBARA9"), 0.0f});
                Factura(tipo, 2600000 + i, QDate(2026, 1, 1).addDays(i % 90), 1, QStringLiteral("A"), lineas);
            }
            t.Confirmar();
        }
        retencion.Instalar();
        frmBuscar* b = Abrir(QStringLiteral("Cabecera ") + tipo, QStringLiteral("Numero"), QStringLiteral("Fecha"), true);
        ModeloRegistros* m = b->Modelo();
        // How many works should have reached the gate by now. The fill makes one; a search or a
        // first click adds another. The waits below compare against it.
        int llegadas = 1;
        if (!articulo.isEmpty()) {
            (void)QTest::qWaitFor([&] { return retencion.llegadas == llegadas; }, 2000);
            // Lets the opening's count pass before the search, which starts a count of its own.
            retencion.permisos.release();
            retencion.leidas.tryAcquire(1, 2000);
            ++llegadas;
            Buscar(b, QStringLiteral("Referencia Articulo"), b->optBusContiene, articulo);
        }
        // First row before any click, to show later that the old screen is still up while the
        // order is held.
        const QString primera = m->Texto(0, 0);
        // The count after the fill goes through; a first click's order too when a second turns it.
        (void)QTest::qWaitFor([&] { return retencion.llegadas == llegadas; }, 2000);
        retencion.permisos.release();
        QVERIFY(retencion.leidas.tryAcquire(1, 5000));
        if (descendente) {
            // The permit is given before the first click, so its order goes straight through. The
            // second click, which turns the direction, is the one left waiting.
            retencion.permisos.release();
            pruebas::PulsarCabecera(b->lvRegistros->header(), 3);
            QVERIFY(retencion.leidas.tryAcquire(1, 5000));
            QTRY_VERIFY(m->Contada());
            ++llegadas;
        }
        pruebas::PulsarCabecera(b->lvRegistros->header(), 3);
        // The work of the last click has arrived and has no permit: from here on the order is
        // held.
        QTRY_COMPARE(retencion.llegadas.load(), llegadas + 1);
        // The order is held: the window turns its loop and keeps its screen.
        int vueltas = 0;
        QTimer::singleShot(0, b, [&] { ++vueltas; });
        QCoreApplication::processEvents();
        QCOMPARE(vueltas, 1);
        QCOMPARE(Flechas(b), QStringList{QStringLiteral("3")});
        // The row kept above was taken before any click, so it can be compared just when a single
        // click was made. With two, the first has already changed the order.
        if (!descendente) {
            QVERIFY(!m->Contada());
            QCOMPARE(m->Texto(0, 0), primera);
        }
        // Against each invoice's own total, sorted here: equal ones by number.
        std::vector<std::pair<double, int>> esperadas;
        for (int i = 1; i <= kFacturas; ++i) {
            // ROBLE is in the lines of every third invoice; the search leaves the others out.
            if (!articulo.isEmpty() && i % 3) continue;
            double v = 0;
            // The total is read back from its formatted text, so the expected order follows the
            // amounts as shown.
            QVERIFY(LeerNumero(TotalDocumento(2600000 + i, tipo, QString(), QStringLiteral("Total")), v));
            esperadas.emplace_back(v, 2600000 + i);
        }
        // Invoices were added by ascending number and the sort is stable, so equal totals stay in
        // that order. Descending swaps the two sides of the comparison; reversing the result would
        // turn the equal ones round as well.
        std::stable_sort(esperadas.begin(), esperadas.end(), [&](const auto& x, const auto& y) {
            return descendente ? y.first < x.first : x.first < y.first;
        });
        QStringList numeros, totales;
        for (const auto& [v, n] : esperadas) {
            numeros << QString::number(n);
            totales << TotalDocumento(n, tipo, QString(), QStringLiteral("Total"));
        }
        retencion.permisos.release();
        QVERIFY(retencion.leidas.tryAcquire(1, 5000));
        // The keys have been read, but the window takes them in on a later turn of its loop, hence
        // the retry.
        QTRY_COMPARE(m->Texto(0, 0), numeros.first());
        QVERIFY(m->Contada());
        QCOMPARE(b->lvRegistros->currentIndex().row(), 0);
        QCOMPARE(m->rowCount(), static_cast<int>(esperadas.size()));
        QVERIFY(m->rowCount() > ModeloRegistros::kLote);
        QCOMPARE(Columna(b, 0), numeros);
        QCOMPARE(Columna(b, 3), totales);
        // The delivery note's lines make invoice 5 the largest.
        if (articulo.isEmpty()) QCOMPARE(numeros.at(descendente ? 0 : numeros.size() - 1), QStringLiteral("2600005"));
    }

    // A fill in a sort column's order: the order is made apart while the
    // window answers, and the list then shows every row in it.
    void rellenoOrdenado() {
        ClientesNumerados(900);
        // Code 1 becomes "Cliente 999" and code 900 "Cliente 100". All numbers have three digits,
        // so text order runs exactly against the codes.
        BaseDatosCompartida().Execute("UPDATE \"Clientes\" SET \"Razon Social\" = 'Cliente ' || (1000 - \"Codigo\")");
        retencion.Instalar();
        retencion.permisos.release();  // the sort goes through
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        ModeloRegistros* m = b->Modelo();
        pruebas::PulsarCabecera(b->lvRegistros->header(), 1);
        QTRY_VERIFY(m->Contada());
        QCOMPARE(m->Texto(0, 1), QStringLiteral("Cliente 100"));
        // One work so far, which used the single permit given beforehand. The one started by F5
        // will find the gate shut.
        QCOMPARE(retencion.llegadas.load(), 1);
        // F5 fills again in the name's order; its order is held.
        QTest::keyClick(b->lvRegistros, Qt::Key_F5);
        QTRY_COMPARE(retencion.llegadas.load(), 2);
        int vueltas = 0;
        QTimer::singleShot(0, b, [&] { ++vueltas; });
        QCoreApplication::processEvents();
        QCOMPARE(vueltas, 1);
        // A new fill in a sorted column's order has no first screen to show until the order is
        // made, so the list is empty meanwhile.
        QCOMPARE(m->rowCount(), 0);
        retencion.permisos.release();
        // Once let go, every row appears together, already in order.
        QTRY_COMPARE(m->rowCount(), 900);
        QVERIFY(m->Contada());
        QCOMPARE(b->lvRegistros->currentIndex().row(), 0);
        const QStringList nombres = Columna(b, 1);
        for (int i = 1; i < 900; ++i) QVERIFY2(db::CompararTexto(nombres[i - 1], nombres[i]) < 0, qPrintable(nombres[i]));
        QCOMPARE(Flechas(b), QStringList{QStringLiteral("1")});
    }

    // A new search while the count of the last one is being made drops that
    // work: its late news changes nothing, and End lands on the new list's end.
    void cambioDuranteElTrabajo() {
        ClientesNumerados(1200);
        retencion.Instalar();
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        Buscar(b, QStringLiteral("Razon Social"), b->optBusContiene, QStringLiteral("1"));
        ModeloRegistros* m = b->Modelo();
        const int pantalla = b->FilasPorPantalla();
        QCOMPARE(m->rowCount(), pantalla);
        (void)QTest::qWaitFor([&] { return retencion.llegadas == 1; }, 2000);
        // Pressed while the count is held, so the window has a move to the end under way when the
        // search changes.
        QTest::keyClick(b->lvRegistros, Qt::Key_End);
        QVERIFY(!m->Contada());
        // The old count ends, its news not heard yet, and the search changes.
        retencion.permisos.release();
        // Waiting on the semaphore does not turn the event loop. The old count is finished, but
        // its news stays queued until after the new search, which is the case under test.
        QVERIFY(retencion.leidas.tryAcquire(1, 5000));
        b->texBusqueda->setText(QStringLiteral("2"));
        QTest::keyClick(b->texBusqueda, Qt::Key_Return);
        // The old count's news is delivered here. The list must stay uncounted, with one screen
        // and its first row highlighted.
        QCoreApplication::processEvents();
        QVERIFY(!m->Contada());
        QCOMPARE(m->rowCount(), pantalla);
        QCOMPARE(b->lvRegistros->currentIndex().row(), 0);
        // All rows belong to the new search; none is left over from the search for "1".
        for (const QString& nombre : Columna(b, 1)) QVERIFY2(nombre.contains(QLatin1Char('2')), qPrintable(nombre));
        // The new count: End goes to the last of the new list.
        QTRY_COMPARE(retencion.llegadas.load(), 2);
        QVERIFY(!m->Contada());
        retencion.permisos.release();
        QVERIFY(retencion.leidas.tryAcquire(1, 5000));
        QTest::keyClick(b->lvRegistros, Qt::Key_End);
        QTRY_VERIFY(m->Contada());
        int esperadas = 0;
        // Counts the numbers up to 1200 with a 2 in them, such as 12 or 200. The zeros that pad
        // the names add no further matches.
        for (int i = 1; i <= 1200; ++i) esperadas += QString::number(i).contains(QLatin1Char('2'));
        QCOMPARE(m->rowCount(), esperadas);
        QTRY_COMPARE(b->lvRegistros->currentIndex().row(), esperadas - 1);
        const QStringList nombres = Columna(b, 1);
        for (int i = 0; i < esperadas; ++i) {
            QVERIFY2(nombres[i].contains(QLatin1Char('2')), qPrintable(nombres[i]));
            // The new list is in order of code as text and without repeats, so no row of the old
            // one has been mixed in.
            if (i > 0) QVERIFY(db::CompararTexto(m->Texto(i - 1, 0), m->Texto(i, 0)) < 0);
        }
    }

    // --- printing -------------------------------------------------------------------------------------------------------
    // --- printing -------------------------------------------------------------------------------------------------------

    void imprimir_data() {
        QTest::addColumn<bool>("tecla");
        QTest::newRow("F8") << true;
        QTest::newRow("botón") << false;
    }
    void imprimir() {
        QFETCH(bool, tecla);
        // Two digits in every name, so that none is the beginning of another and each search below
        // finds its own row.
        for (int i = 1; i <= 40; ++i) Cliente(i, QStringLiteral("Cliente número %1").arg(i, 2, 10, QLatin1Char('0')));
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        // Part of the list is still unread, so a complete printout shows that printing reads the
        // rest by itself.
        QVERIFY(b->Modelo()->rowCount() < 40);
        // The first click sorts by name and the second turns it, so the printout must run from 40
        // down to 1.
        emit b->lvRegistros->header()->sectionClicked(1);
        emit b->lvRegistros->header()->sectionClicked(1);  // descending by name
        if (tecla) QTest::keyClick(b->lvRegistros, Qt::Key_F8);
        else b->btnImprimir->click();
        const QString impreso = entorno->impresion.Textos().join(QLatin1Char('\n'));
        QVERIFY2(impreso.contains(QStringLiteral("Buscar Clientes")), qPrintable(impreso));
        // Every row, in the order on screen.
        int desde = 0;
        for (int i = 40; i >= 1; --i) {
            const int p = impreso.indexOf(QStringLiteral("Cliente número %1").arg(i, 2, 10, QLatin1Char('0')), desde);
            QVERIFY2(p >= desde, qPrintable(QStringLiteral("fila %1").arg(i)));
            desde = p;
        }
        // The end-of-document mark shows that the printout was closed and not just begun.
        QVERIFY(std::any_of(entorno->impresion.primitivas.begin(), entorno->impresion.primitivas.end(),
                            [](const impresion::Primitiva& p) { return p.tipo == impresion::Primitiva::FinDocumento; }));
    }

    // A long printout shows how far it has gone and lets the screen repaint
    // as it goes: the event loop turns between rows, and the window stays
    // open until the last row is printed.
    void imprimirConAvance() {
        constexpr int kClientes = 400;
        ClientesNumerados(kClientes);
        frmBuscar* b = Abrir(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        QVERIFY(b->pbImprimir->isHidden());
        // Seen at each turn of the event loop while the printout runs.
        QList<int> avances;
        // Tells whether the document had already ended at a moment when the bar was still showing.
        // It must stay false: the bar has to run during the printing and not after it.
        bool terminadoAntes = false;
        // With an interval of zero it fires at each turn of the event loop, so the values it
        // collects exist only if printing lets the loop turn.
        QTimer vuelta;
        vuelta.setInterval(0);
        QObject::connect(&vuelta, &QTimer::timeout, [&] {
            if (!b->pbImprimir->isVisible()) return;
            avances << b->pbImprimir->value();
            // A check that fails inside this function ends this call alone, but the test is marked
            // as failed.
            QCOMPARE(b->pbImprimir->maximum(), kClientes);
            terminadoAntes = terminadoAntes || std::any_of(entorno->impresion.primitivas.begin(), entorno->impresion.primitivas.end(),
                                                           [](const impresion::Primitiva& p) { return p.tipo == impresion::Primitiva::FinDocumento; });
            b->reject();  // a close asked meanwhile waits for the printout
        });
        vuelta.start();
        // The key stroke returns when the printout is over, because printing runs inside it. The
        // timer does its work in the meantime.
        QTest::keyClick(b->lvRegistros, Qt::Key_F8);
        vuelta.stop();
        // At least 8 turns for 400 rows, about one in every 50, so that the bar moves visibly.
        QVERIFY2(avances.size() >= kClientes / 50, qPrintable(QString::number(avances.size())));
        QVERIFY(std::is_sorted(avances.begin(), avances.end()));
        QCOMPARE(avances.first(), 0);
        // The exact halfway value, 200, must have been shown at some turn; jumping from start to
        // end is not enough.
        QVERIFY(avances.contains(kClientes / 2));
        QVERIFY(!terminadoAntes);
        // The window was asked to close at each turn and is still open, so those requests had no
        // effect while it was printing.
        QVERIFY(b->isVisible());
        QVERIFY(b->pbImprimir->isHidden());
        const QString impreso = entorno->impresion.Textos().join(QLatin1Char('\n'));
        QVERIFY(impreso.contains(QStringLiteral("Cliente 0001")));
        QVERIFY(impreso.contains(QStringLiteral("Cliente %1").arg(kClientes, 4, 10, QLatin1Char('0'))));
        QVERIFY(std::any_of(entorno->impresion.primitivas.begin(), entorno->impresion.primitivas.end(),
                            [](const impresion::Primitiva& p) { return p.tipo == impresion::Primitiva::FinDocumento; }));
    }

    // --- the F4 opener ---------------------------------------------------------------------------------------------------

    void abrirBuscarDeUnaCaja_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombreEsperado");
        // The search opens with "contains", so "zap" finds "Zapata" with no regard to case.
        QTest::newRow("un cliente") << "zap" << QStringList{"12"} << "12" << "Zapata";
        // "[Ninguno]" empties the box, and the box's check runs on the empty code.
        QTest::newRow("ninguno") << "nadie" << QStringList{"[Ninguno]"} << "" << "";
    }
    void abrirBuscarDeUnaCaja() {
        QFETCH(QString, texto);
        QFETCH(QStringList, filas);
        QFETCH(QString, codigo);
        QFETCH(QString, nombreEsperado);
        Clientes();
        QWidget ventana;
        auto* caja = new QLineEdit(QStringLiteral("5"), &ventana);
        caja->setObjectName(QStringLiteral("bdCampo_2"));
        auto* nombre = new QLabel(QStringLiteral("Pérez Ebanistas"), &ventana);
        // The opener moves the focus to the next control after a choice, so there has to be one
        // for it to land on.
        auto* siguiente = new QLineEdit(&ventana);
        auto* lay = new QVBoxLayout(&ventana);
        lay->addWidget(caja);
        lay->addWidget(nombre);
        lay->addWidget(siguiente);
        int comprobaciones = 0;
        QString comprobado;
        // Records each run of the box's own check and the text it saw. The box loses the focus to
        // the look-up window too, and that must not count as leaving the field.
        AlSalirDelCampo(caja, [&] {
            ++comprobaciones;
            comprobado = caja->text();
        });
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus();
        QCOMPARE(comprobaciones, 0);
        bool visto = false;
        // Set up before the opener is called, because that call does not return until the window
        // has closed.
        CuandoSeMuestre([&](frmBuscar* b) {
            visto = true;
            QCOMPARE(b->windowTitle(), QStringLiteral("Buscar Clientes"));
            QCOMPARE(b->comCampoBusqueda->currentText(), QStringLiteral("Razon Social"));
            QTest::keyClicks(b->texBusqueda, texto);
            QTest::keyClick(b->texBusqueda, Qt::Key_Return);
            QCOMPARE(Columna(b, 0), filas);
            // A desktop's window manager gives the activation back to the opener; offscreen has none.
            QObject::connect(b, &QDialog::finished, &ventana, [&ventana] { ventana.activateWindow(); });
            QTest::keyClick(b->lvRegistros, Qt::Key_Return);
        });
        AbrirBuscar(caja, nombre, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), false,
                    QStringLiteral("Razon Social"));
        // Without this the test could pass although the window had never appeared and none of the
        // checks inside had run.
        QVERIFY(visto);
        QCOMPARE(caja->text(), codigo);
        QCOMPARE(nombre->text(), nombreEsperado);
        // Exactly one run, with the new code already in the box. A run on the old "5" or a second
        // run would show here.
        QCOMPARE(comprobaciones, 1);
        QCOMPARE(comprobado, codigo);
        QVERIFY(siguiente->hasFocus());
    }

    // Leaving with Esc must keep both the code in the box and the name beside it, unlike choosing
    // "[Ninguno]", which empties them.
    void abrirBuscarCancelado() {
        Clientes();
        QWidget ventana;
        auto* caja = new QLineEdit(QStringLiteral("5"), &ventana);
        caja->setObjectName(QStringLiteral("bdCampo_2"));
        auto* nombre = new QLabel(QStringLiteral("Pérez Ebanistas"), &ventana);
        ventana.show();
        CuandoSeMuestre([](frmBuscar* b) {
            QCOMPARE(b->Modelo()->rowCount(), 12);  // opened with Actualiza
            QTest::keyClick(b->lvRegistros, Qt::Key_Escape);
        });
        AbrirBuscar(caja, nombre, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        QCOMPARE(caja->text(), QStringLiteral("5"));
        QCOMPARE(nombre->text(), QStringLiteral("Pérez Ebanistas"));
    }
};

REGISTRAR_PRUEBA(PruebaBuscar)

}  // namespace PRUEBA_UNICA

#include "tst_frmBuscar.moc"
