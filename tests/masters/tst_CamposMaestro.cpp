// Every kind of field the master frame maps, on a small window of the frame
// over a table made here: each value is shown, changed by the user's keys and
// clicks, saved and shown again.

#include "support/PruebaConPrincipal.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/design/frmMaestro.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

// The table definition, the window's data, the inserted rows and the readback queries all use this
// one name. It contains a space, so SQL must receive it through db::Identificador and not as plain
// text.
const QString kTabla = QStringLiteral("Pruebas Campos");

// Indexes of the window's controls.
enum : int {
    // These numbers tie three places together: the control made in the constructor, the
    // CampoMaestro entry that maps it to a column, and the Control() lookup in the tests. A number
    // changed in one place must change in the others. 0 and 1, used as literals below, are the
    // code and the name.
    kNotas = 3,
    kFecha = 5,
    kDecimales = 6,
    kTarifa = 7,
    kPostal = 8,
    kDescuento = 9,
    kImporte = 10,
    kCantidad = 11,
    kActivo = 20,
    kMoneda = 30,
    kImpuestos = 31,
    kPortes = 32,
    kEstado = 33,
};

// One field of every kind; no defaults, so a row may hold Null anywhere.
void CrearTabla() {
    using db::DefinicionCampo;
    using db::TipoCampo;
    db::DefinicionTabla t;
    t.nombre = kTabla;
    // Both helpers pass false as the last argument for every column, so a test row can leave out
    // any field it doesn't set.
    const auto campo = [](const QString& n, TipoCampo tipo) { return DefinicionCampo::De(n, tipo, false); };
    const auto texto = [](const QString& n, int tam) { return DefinicionCampo::Texto(n, tam, false); };
    t.campos = {campo(QStringLiteral("Codigo"), TipoCampo::Largo),
                texto(QStringLiteral("Nombre"), 40),
                campo(QStringLiteral("Activo"), TipoCampo::SiNo),
                campo(QStringLiteral("Fecha"), TipoCampo::Fecha),
                campo(QStringLiteral("Decimales"), TipoCampo::Byte),
                campo(QStringLiteral("Tarifa"), TipoCampo::Entero),
                campo(QStringLiteral("Codigo Postal"), TipoCampo::Largo),
                campo(QStringLiteral("Descuento"), TipoCampo::Single),
                campo(QStringLiteral("Importe"), TipoCampo::Moneda),
                campo(QStringLiteral("Cantidad"), TipoCampo::Doble),
                campo(QStringLiteral("Notas"), TipoCampo::Memo),
                campo(QStringLiteral("Moneda Principal"), TipoCampo::Entero),
                texto(QStringLiteral("Impuestos"), 1),
                texto(QStringLiteral("Portes"), 1),
                texto(QStringLiteral("Estado"), 10)};
    t.indices = {db::DefinicionIndice::De(QStringLiteral("PC_COD"), {QStringLiteral("Codigo")}, true, true),
                 db::DefinicionIndice::De(QStringLiteral("PC_NOM"), {QStringLiteral("Nombre")}, false, false)};
    BaseDatosCompartida().CreateTable(t);
}

// Pairs each control index with a column and a conversion kind. The settings on tarifa, moneda,
// impuestos and portes are what the odd-looking expectations in idaYVuelta_data and registroNuevo
// rest on, so a change here needs a matching change there.
DatosMaestro DatosPrueba() {
    DatosMaestro d;
    d.textos = {kTabla, QStringLiteral("prueba "), QStringLiteral("de la "), QStringLiteral("una "), QStringLiteral("la "),
                QStringLiteral("mostrada "), QStringLiteral("primera "), QStringLiteral("ultima "), QStringLiteral("nueva "),
                QStringLiteral("Codigo")};
    d.mensajeModificado = QStringLiteral("La prueba actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.anchoCodigo = 4;
    using T = TipoCampoMaestro;
    CampoMaestro tarifa{kTarifa, QStringLiteral("Tarifa"), T::Entero};
    // A Tarifa of zero is kept as 1: the row that empties the box over a stored 5 expects 1 both
    // in the table and on screen.
    tarifa.ceroComo = 1;
    CampoMaestro postal{kPostal, QStringLiteral("Codigo Postal"), T::Largo, 99};
    CampoMaestro moneda{kMoneda, QStringLiteral("Moneda Principal"), T::ListaIndice};
    // Stored numbers start at 1 while list entries start at 0, so 1 is Pesetas (entry 0) and 2 is
    // Euros (entry 1).
    moneda.base = 1;
    CampoMaestro impuestos{kImpuestos, QStringLiteral("Impuestos"), T::ListaLetra};
    impuestos.codigos = {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("P")};
    impuestos.entradaLimpia = 1;
    CampoMaestro portes{kPortes, QStringLiteral("Portes"), T::ListaLetra};
    // With no codes given, the letter is the first one of the entry's text, D or P. A stored value
    // that isn't a matching letter, such as Null, selects entry 1, Pagados.
    portes.entradaOtro = 1;
    // Fields with no extra settings are written in place, and the four configured above are
    // inserted by name. Notas is a memo column but is mapped as plain text, like Nombre.
    d.campos = {{0, QStringLiteral("Codigo"), T::Largo},
                {1, QStringLiteral("Nombre"), T::Texto},
                {kActivo, QStringLiteral("Activo"), T::SiNo},
                {kFecha, QStringLiteral("Fecha"), T::Fecha},
                {kDecimales, QStringLiteral("Decimales"), T::Byte},
                tarifa,
                postal,
                {kDescuento, QStringLiteral("Descuento"), T::Single, 4},
                {kImporte, QStringLiteral("Importe"), T::Moneda, 2},
                {kCantidad, QStringLiteral("Cantidad"), T::Doble, 3},
                moneda,
                impuestos,
                portes,
                {kEstado, QStringLiteral("Estado"), T::ListaTexto},
                {kNotas, QStringLiteral("Notas"), T::Texto}};
    return d;
}

// The frame with one control of each kind.
class frmPruebaCampos : public frmMaestro {
public:
    // The field map goes to the base class first, then the controls it refers to are created under
    // the same indexes, and Form_Load comes last so that the mapped controls exist when the record
    // is loaded.
    explicit frmPruebaCampos(QWidget* padre = nullptr) : frmMaestro({QStringLiteral("Pruebas"), 0, DatosPrueba()}, padre) {
        setObjectName(QStringLiteral("frmPruebaCampos"));
        QGridLayout* g = RejillaGeneral();
        int fila = 0;
        // Puts a caption and its control on the same grid row: the label uses fila as it stands,
        // and the second call advances it afterwards. The label isn't linked to the control, which
        // is why the refusal messages tested below name the box by its field.
        const auto poner = [&](const QString& etiqueta, QWidget* control) {
            g->addWidget(new QLabel(etiqueta, this), fila, 0);
            g->addWidget(control, fila++, 1);
        };
        poner(QStringLiteral("Activo:"), CrearCasilla(kActivo, QStringLiteral("chkActivo"), QStringLiteral("Activo")));
        poner(QStringLiteral("Fecha:"), CrearFecha(kFecha));
        // The last argument is true for the three columns that hold fractions (Descuento, Importe
        // and Cantidad) and false for the whole-number ones.
        poner(QStringLiteral("Decimales:"), CrearNumero(kDecimales, 3, false));
        poner(QStringLiteral("Tarifa:"), CrearNumero(kTarifa, 6, false));
        poner(QStringLiteral("Cod. Postal:"), CrearNumero(kPostal, 5, false));
        poner(QStringLiteral("Descuento:"), CrearNumero(kDescuento, 8, true));
        poner(QStringLiteral("Importe:"), CrearNumero(kImporte, 14, true));
        poner(QStringLiteral("Cantidad:"), CrearNumero(kCantidad, 14, true));
        poner(QStringLiteral("Moneda:"), CrearLista(kMoneda, QStringLiteral("comMoneda"), {QStringLiteral("Pesetas"), QStringLiteral("Euros")}));
        QComboBox* impuestos = CrearLista(kImpuestos, QStringLiteral("comImpuestos"),
                                          {QStringLiteral("Exento"), QStringLiteral("Solo IVA"), QStringLiteral("IVA + RE"),
                                           QStringLiteral("Promotores 8%")});
        // Chosen before Form_Load, so the list already stands on Solo IVA when a record arrives.
        // The row with the unknown letter r expects it to remain there and to be saved as I.
        impuestos->setCurrentIndex(1);
        poner(QStringLiteral("Impuestos:"), impuestos);
        poner(QStringLiteral("Portes:"), CrearLista(kPortes, QStringLiteral("comPortes"), {QStringLiteral("Debidos"), QStringLiteral("Pagados")}));
        poner(QStringLiteral("Estado:"),
              CrearLista(kEstado, QStringLiteral("comEstado"), {QStringLiteral("Pagado"), QStringLiteral("Pendiente"), QStringLiteral("Remesa")}));
        poner(QStringLiteral("Notas:"), CrearNotas(kNotas));
        EstablecerPrimerCampoGeneral(kActivo);
        Form_Load();
    }
};

// What a control shows: a box's text, a check box as [x] or [ ], a list's entry.
QString Muestra(const QWidget* c) {
    // Tries the widget kinds in turn. The result of the last cast, to QLineEdit, is used without a
    // test, so callers must pass a control of one of these four kinds and never null.
    if (auto* casilla = qobject_cast<const QCheckBox*>(c)) return casilla->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    if (auto* lista = qobject_cast<const QComboBox*>(c)) return lista->currentText();
    if (auto* notas = qobject_cast<const QPlainTextEdit*>(c)) return notas->toPlainText();
    return qobject_cast<const QLineEdit*>(c)->text();
}

// The stored value as SQL writes it: NULL, 12.5, '2026-03-05'.
QString Guardado(const QString& campo) {
    // SQL's quote() keeps apart values that would look alike as text: NULL from '', and an integer
    // 0 from a real 0.0. The expected strings therefore check the stored type as well as the
    // value. The row read is the one with Codigo 1, which each test inserts before opening the
    // window.
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT quote(%1) FROM %2 WHERE Codigo = 1", {db::Identificador::De(campo), db::Identificador::De(kTabla)}))
        .Texto();
}

}  // namespace

class PruebaCamposMaestro : public PruebaConPrincipal {
    Q_OBJECT

    frmPruebaCampos* Abrir() {
        // The row to show must already be in the table, because the constructor runs Form_Load.
        // The second round of events lets through what the first one's handlers may have left
        // waiting, so the tests act on a settled window. No test here deletes the returned
        // pointer.
        auto* w = new frmPruebaCampos;
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }

private slots:
    void init() {
        // Qt Test calls init before each data row, not just once per function, so every row
        // inserts its Codigo 1 into a table created for it.
        AbrirPrincipal();
        CrearTabla();
        // The company's decimals, after its open has read its own.
        gDecimalesEuros = 2;
        // With three decimals a Cantidad of 2 is shown as 2,000; with two, a Descuento of 12.5 is
        // shown as 12,50. The expected texts below depend on these settings.
        gDecimalesCantidades = 3;
        gDecimalesDescuento = 2;
    }
    // Qt Test also runs this after a row that failed, so a failure doesn't leave the main window
    // open for the next one.
    void cleanup() { CerrarPrincipal(); }

    // A stored value is shown; the user's action (none, a click, a key in the
    // list, or a text typed over the box and left with Tab) is saved as the
    // program reads it, and shown so again.
    void idaYVuelta_data() {
        // Values are streamed in the order of these columns and must have exactly the declared
        // types. That is why the rows write int(kActivo): the bare enumerator has the enum's own
        // type and wouldn't match the int column.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("control");
        QTest::addColumn<db::Valor>("almacenado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("accion");  // "", "clic", "abajo", "arriba", or "=" and the text typed
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("despues");
        const db::Valor nulo = db::Valor::Nulo();
        QTest::newRow("sí/no marcada, desmarcada") << "Activo" << int(kActivo) << db::Valor(true) << "[x]" << "clic" << "0" << "[ ]";
        QTest::newRow("sí/no nula, marcada") << "Activo" << int(kActivo) << nulo << "[ ]" << "clic" << "1" << "[x]";
        // Saving writes every mapped field, not just the edited ones, so a Null tick the user
        // never touched becomes 0 when only the name changes.
        QTest::newRow("sí/no nula, sin tocar") << "Activo" << int(kActivo) << nulo << "[ ]" << "" << "0" << "[ ]";
        // The typed date is read day first and its short year falls in this century: 5/3/26
        // becomes 5 March 2026, and the box then shows it in full.
        QTest::newRow("fecha corta tecleada") << "Fecha" << int(kFecha) << nulo << "" << "=5/3/26" << "'2026-03-05'" << "05-03-2026";
        QTest::newRow("fecha sin tocar") << "Fecha" << int(kFecha) << db::Valor(QDate(2026, 12, 15)) << "15-12-2026" << ""
                                         << "'2026-12-15'" << "15-12-2026";
        // An emptied date isn't saved as NULL but as 1899-12-30, the engine's day zero. The row
        // named fecha cero starts from that stored day.
        QTest::newRow("fecha vaciada") << "Fecha" << int(kFecha) << db::Valor(QDate(2026, 12, 15)) << "15-12-2026" << "="
                                       << "'1899-12-30'" << "";
        QTest::newRow("fecha cero") << "Fecha" << int(kFecha) << db::Valor(QDate(1899, 12, 30)) << "" << "" << "'1899-12-30'" << "";
        QTest::newRow("byte") << "Decimales" << int(kDecimales) << db::Valor(static_cast<std::uint8_t>(3)) << "3" << "=7" << "7" << "7";
        QTest::newRow("byte nulo") << "Decimales" << int(kDecimales) << nulo << "" << "" << "0" << "0";
        QTest::newRow("entero negativo") << "Tarifa" << int(kTarifa) << db::Valor(static_cast<std::int16_t>(-12)) << "-12" << "" << "-12" << "-12";
        QTest::newRow("entero vacío, nunca 0") << "Tarifa" << int(kTarifa) << db::Valor(static_cast<std::int16_t>(5)) << "5" << "=" << "1" << "1";
        // The postal code is a number in the table and a five-digit text on screen: 8001 is shown
        // as 08001, and reading that text back must give 8001 again.
        QTest::newRow("largo de cinco cifras") << "Codigo Postal" << int(kPostal) << db::Valor(8001) << "08001" << "" << "8001" << "08001";
        QTest::newRow("largo vaciado") << "Codigo Postal" << int(kPostal) << db::Valor(8001) << "08001" << "=" << "0" << "";
        QTest::newRow("largo nulo") << "Codigo Postal" << int(kPostal) << nulo << "" << "" << "0" << "";
        // A point typed by the user counts as the decimal separator, so 7.25 is stored as 7.25 and
        // shown again with a comma.
        QTest::newRow("simple con punto") << "Descuento" << int(kDescuento) << db::Valor(12.5f) << "12,50" << "=7.25" << "7.25" << "7,25";
        QTest::newRow("simple sin tocar") << "Descuento" << int(kDescuento) << db::Valor(12.5f) << "12,50" << "" << "12.5" << "12,50";
        QTest::newRow("simple vaciado") << "Descuento" << int(kDescuento) << db::Valor(12.5f) << "12,50" << "=" << "0.0" << "0,00";
        // The shown text carries a thousands point, and the untouched box is still read back when
        // saving: 1.234,50 must return as 1234.5, not as 1.2345.
        QTest::newRow("moneda con miles") << "Importe" << int(kImporte) << db::Valor::Moneda(1234.5) << "1.234,50" << "" << "1234.5"
                                          << "1.234,50";
        // Rounding belongs to the display only. All three typed decimals reach the table as
        // -1234.567, while the box shows -1.234,57.
        QTest::newRow("moneda negativa") << "Importe" << int(kImporte) << db::Valor::Moneda(0) << "0,00" << "=-1234,567"
                                         << "-1234.567" << "-1.234,57";
        QTest::newRow("moneda nula") << "Importe" << int(kImporte) << nulo << "" << "" << "0.0" << "0,00";
        // The typed 0,0005 is stored whole, although three decimals can only show it as 0,001.
        QTest::newRow("doble redondeado al mostrar") << "Cantidad" << int(kCantidad) << nulo << "" << "=0,0005" << "0.0005" << "0,001";
        QTest::newRow("doble entero") << "Cantidad" << int(kCantidad) << db::Valor(2.0) << "2,000" << "" << "2.0" << "2,000";
        QTest::newRow("memo nulo: texto vacío") << "Notas" << int(kNotas) << nulo << "" << "" << "''" << "";
        // 2 less the base of 1 is entry 1, Euros. The Up key moves to entry 0, which is saved as 0
        // plus 1.
        QTest::newRow("lista de índice") << "Moneda Principal" << int(kMoneda) << db::Valor(static_cast<std::int16_t>(2)) << "Euros"
                                         << "arriba" << "1" << "Pesetas";
        QTest::newRow("lista de índice nula") << "Moneda Principal" << int(kMoneda) << nulo << "Pesetas" << "" << "1" << "Pesetas";
        // 7 less the base of 1 would be entry 6 of a list of two, so the first entry is shown
        // instead. Down then moves to entry 1, saved as 2.
        QTest::newRow("lista de índice fuera") << "Moneda Principal" << int(kMoneda) << db::Valor(static_cast<std::int16_t>(7)) << "Pesetas"
                                               << "abajo" << "2" << "Euros";
        // R is the third code, so the third entry is shown; Down moves to the fourth, whose code
        // is P.
        QTest::newRow("letra con códigos") << "Impuestos" << int(kImpuestos) << db::Valor("R") << "IVA + RE" << "abajo" << "'P'"
                                           << "Promotores 8%";
        // Codes are matched with their case: r isn't R, so the list keeps the entry it had and the
        // save replaces the stored letter with that entry's I.
        QTest::newRow("letra desconocida: se queda") << "Impuestos" << int(kImpuestos) << db::Valor("r") << "Solo IVA" << "" << "'I'"
                                                     << "Solo IVA";
        QTest::newRow("primera letra") << "Portes" << int(kPortes) << db::Valor("D") << "Debidos" << "abajo" << "'P'" << "Pagados";
        // Null matches neither D nor P, so entradaOtro selects Pagados. Up moves to Debidos, whose
        // first letter is then saved.
        QTest::newRow("primera letra nula: la otra") << "Portes" << int(kPortes) << nulo << "Pagados" << "arriba" << "'D'" << "Debidos";
        QTest::newRow("primera letra vacía: la otra") << "Portes" << int(kPortes) << db::Valor("") << "Pagados" << "" << "'P'" << "Pagados";
        // This kind of list stores the entry's whole text, without codes or positions.
        QTest::newRow("texto de la lista") << "Estado" << int(kEstado) << db::Valor("Remesa") << "Remesa" << "arriba" << "'Pendiente'"
                                           << "Pendiente";
    }
    void idaYVuelta() {
        QFETCH(QString, campo);
        QFETCH(int, control);
        QFETCH(db::Valor, almacenado);
        QFETCH(QString, mostrado);
        QFETCH(QString, accion);
        QFETCH(QString, guardado);
        QFETCH(QString, despues);
        // Only the code, the name and the field under test are set, and the row must be stored
        // before Abrir loads it.
        pruebas::Fila(BaseDatosCompartida(), kTabla)
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Nombre"), QStringLiteral("Uno"))
            .Con(campo, almacenado)
            .Guardar();
        frmPruebaCampos* w = Abrir();
        QWidget* c = w->Control(control);
        QVERIFY(c);
        QCOMPARE(Muestra(c), mostrado);
        // Loading must not count as a change, even when the control shows something other than
        // what is stored, as with a Null index shown as Pesetas.
        QVERIFY(!w->Ciclo().modificado());

        // The name changes too, so every row saves.
        auto* nombre = qobject_cast<QLineEdit*>(w->bdCampo.at(1));
        // Entering the box selects its text, so typing at once would replace the name. End drops
        // the selection and puts the cursor last, which turns Uno into Uno! and not into a lone
        // exclamation mark.
        nombre->setFocus();
        QApplication::processEvents();  // the box selects its text on entering
        Tecla(Qt::Key_End);
        QTest::keyClicks(nombre, QStringLiteral("!"));
        if (accion == QLatin1String("clic")) {
            // The click lands near the left edge, on the tick itself. The centre, which is the
            // default, could fall beyond the caption if the grid stretches the check box, and
            // would then not toggle it.
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
        } else if (accion == QLatin1String("abajo") || accion == QLatin1String("arriba")) {
            // Tecla is given no widget, so the list must have the focus before the key is sent.
            c->setFocus();
            Tecla(accion == QLatin1String("abajo") ? Qt::Key_Down : Qt::Key_Up);
        } else if (accion.startsWith(QLatin1Char('='))) {
            c->setFocus();
            // Select all and Delete empty the box first, so the typed text replaces the old one.
            // mid(1) drops the equals sign: =7.25 types 7.25, and a lone = types nothing, which
            // leaves the box empty.
            Tecla(Qt::Key_A, Qt::ControlModifier);
            Tecla(Qt::Key_Delete);
            QTest::keyClicks(c, accion.mid(1));
            Tecla(Qt::Key_Tab);
        }
        QVERIFY(w->Ciclo().modificado());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // Ctrl+G is the save key. The mark going off shows that the window took the save as done;
        // the comparisons after it check the table and then the reloaded display.
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(Guardado(QStringLiteral("Nombre")), QStringLiteral("'Uno!'"));
        QCOMPARE(Guardado(campo), guardado);
        QCOMPARE(Muestra(c), despues);
    }

    // Clearing the window: empty boxes, unticked boxes, each list on its
    // clearing entry; a new record's fields are written as the engine keeps
    // empty values.
    void registroNuevo() {
        // The existing record differs from the cleared state in the tick and in the three lists
        // checked below, so a control that Ctrl+D failed to clear would still show the old value.
        pruebas::Fila(BaseDatosCompartida(), kTabla)
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Nombre"), QStringLiteral("Uno"))
            .Con(QStringLiteral("Activo"), true)
            .Con(QStringLiteral("Impuestos"), QStringLiteral("P"))
            .Con(QStringLiteral("Portes"), QStringLiteral("P"))
            .Con(QStringLiteral("Estado"), QStringLiteral("Remesa"))
            .Guardar();
        frmPruebaCampos* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Muestra(w->Control(kActivo)), QStringLiteral("[ ]"));
        QCOMPARE(Muestra(w->Control(kImpuestos)), QStringLiteral("Solo IVA"));
        // Clearing and loading differ here: a cleared Portes goes to its first entry, Debidos,
        // whereas a loaded Null selects Pagados.
        QCOMPARE(Muestra(w->Control(kPortes)), QStringLiteral("Debidos"));
        QCOMPARE(Muestra(w->Control(kEstado)), QStringLiteral("Pagado"));
        QCOMPARE(Muestra(w->Control(kImporte)), QString());
        // Only the name is typed. The window supplies the code itself, and the query below expects
        // the new record under Codigo 2, after the existing 1.
        QTest::keyClicks(w->bdCampo.at(1), QStringLiteral("Dos"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        // The order must match the expected values in the final comparison, which are paired with
        // these names only by position.
        const QStringList guardados = {
            QStringLiteral("Activo"), QStringLiteral("Fecha"), QStringLiteral("Decimales"), QStringLiteral("Tarifa"),
            QStringLiteral("Codigo Postal"), QStringLiteral("Descuento"), QStringLiteral("Importe"), QStringLiteral("Cantidad"),
            QStringLiteral("Notas"), QStringLiteral("Moneda Principal"), QStringLiteral("Impuestos"), QStringLiteral("Portes"),
            QStringLiteral("Estado")};
        QStringList vistos;
        for (const QString& campo : guardados)
            vistos << BaseDatosCompartida()
                          .Scalar(db::SentenciaSql("SELECT quote(%1) FROM %2 WHERE Codigo = 2", {db::Identificador::De(campo), db::Identificador::De(kTabla)}))
                          .Texto();
        QCOMPARE(vistos, (QStringList{"0", "'1899-12-30'", "0", "1", "0", "0.0", "0.0", "0.0", "''", "1", "'I'", "'D'", "'Pagado'"}));
    }

    // A text the field cannot take stops the save with the error shown, and
    // the window keeps what the user typed. A figure its field would keep as
    // another number is refused by its own message, which names a box
    // without a caption by its field.
    void valorQueElCampoNoAdmite_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("error");
        QTest::newRow("byte de más de 255") << int(kDecimales) << "300"
                                            << "El número 300 no cabe en el campo «Decimales», que guarda números enteros de 0 a 255.";
        QTest::newRow("entero de más de 32.767") << int(kTarifa) << "40000"
                                                 << "El número 40000 no cabe en el campo «Tarifa», que guarda números enteros de -32.768 a 32.767.";
        // 16777217 is 2 to the 24th plus 1, the first whole number a single-precision value can't
        // hold; it would be kept as 16777216.
        QTest::newRow("simple de ocho cifras") << int(kDescuento) << "16777217"
                                               << "El número 16777217 no cabe en el campo «Descuento», que guarda unas siete cifras. "
                                                  "Escríbalo con menos cifras.";
        // The text has the shape of a date, but February has no day 31.
        QTest::newRow("fecha que no lo es") << int(kFecha) << "31-02-2026" << "Se ha producido el error nº 13.";
    }
    void valorQueElCampoNoAdmite() {
        QFETCH(int, control);
        QFETCH(QString, tecleado);
        QFETCH(QString, error);
        pruebas::Fila(BaseDatosCompartida(), kTabla).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("Uno")).Guardar();
        frmPruebaCampos* w = Abrir();
        auto* caja = qobject_cast<QLineEdit*>(w->Control(control));
        caja->setFocus();
        QTest::keyClicks(caja, tecleado);
        // The answer must be ready before Ctrl+G, because the save itself brings up the message
        // and waits for a reply.
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);  // saved without leaving the box
        QCOMPARE(e->Textos().size(), 1);
        // Only the start is compared, so the data rows may give just the part of the message that
        // matters, as the date row does with its error number.
        QVERIFY2(e->Textos().first().startsWith(error), qPrintable(e->Textos().first()));
        QVERIFY(w->Ciclo().modificado());
        // The refused text must stay exactly as typed, neither reformatted nor replaced by the
        // stored value, so the user can correct it.
        QCOMPARE(caja->text(), tecleado);
        QCOMPARE(Guardado(QStringLiteral("Nombre")), QStringLiteral("'Uno'"));
        // The window still counts as modified here, so this key is sent before cleanup closes the
        // main window.
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }
};

REGISTRAR_PRUEBA(PruebaCamposMaestro)

}  // namespace PRUEBA_UNICA

#include "tst_CamposMaestro.moc"
