// What the windows of a person (a sales agent, an employee) share, on both
// opened by their registered names: the window as it opens, a new record
// written and shown again, the messages of the record commands, a date that
// is no date, the number boxes, the account's check digits, the IBAN and
// the quick add from another window's code box.

#include "banking/iban.h"
#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modControlesRegistro.h"
#include "masters/agents/frmRepresentantes.h"
#include "masters/design/FichaPersona.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/employees/frmEmpleados.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/CasosVentana.h"
#include "support/EmpresaPrueba.h"
#include "support/Pegar.h"
#include "support/PestanasPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace PRUEBA_UNICA {

namespace ventana_persona {

using ui::Respuesta;

// The names under which RegistrarVentanas makes the two windows known. They are also the value of
// the "ventana" column in the data rows below, so the same string opens the window, finds its
// table and picks its box indices.
const QString kRepresentantes = QStringLiteral("frmRepresentantes");
const QString kEmpleados = QStringLiteral("frmEmpleados");

// The boxes both windows have, each at its own index.
struct Cajas {
    // Indices into bdCampo, in the order in which CajasDe fills them by position; a field moved
    // here must be moved in both of its returns too, as the compiler cannot tell one int from
    // another.
    int antiguedad, entidad, sucursal, dc, cuenta;
};
// Any name other than kRepresentantes gets the employees' indices, so another person window added
// to the data rows needs its own branch here, or its tests would read and write the wrong boxes.
Cajas CajasDe(const QString& ventana) {
    if (ventana == kRepresentantes)
        return {representantes::kAntiguedad, representantes::kEntidad, representantes::kSucursal, representantes::kDC, representantes::kCuenta};
    return {empleados::kAntiguedad, empleados::kEntidad, empleados::kSucursal, empleados::kDC, empleados::kCuenta};
}
// ... and those at the same index in both.
constexpr int kCodigo = 0, kNombre = 1, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kObservaciones = 19, kCodigoPostalBanco = 22,
              kIBAN = 48;
// Ties the shared indices to the windows' own constants at compile time: renumbering one of these
// boxes in a window stops the build here, instead of letting a test type into another box and fail
// far from the cause.
static_assert(kNombre == representantes::kNombre && kNombre == empleados::kNombre && kDomicilio == empleados::kDomicilio &&
              kObservaciones == representantes::kObservaciones && kObservaciones == empleados::kObservaciones &&
              kCodigoPostalBanco == representantes::kCodigoPostalBanco && kCodigoPostalBanco == empleados::kCodigoPostalBanco &&
              kIBAN == representantes::kIBAN && kIBAN == empleados::kIBAN && kPoblacion == empleados::kPoblacion);

using pruebas::CampoDeVentana;
using pruebas::CasoDeVentana;
using pruebas::ColumnaVentana;
using pruebas::En;
using pruebas::FilaDeVentana;
using pruebas::FilasDeVentana;
using pruebas::TablaDeVentana;

// Each test is a pair: the _data function makes rows for both windows, and the function of the
// same name runs once per row on a window opened afresh. The answers to questions and messages are
// given through e->ui before the action that raises them, in the order in which they will be
// asked; e->Textos() and e->ui.Entradas() then tell what was shown. An answer placed after the
// action would come too late.
class PruebaVentanaPersona : public PruebaConPrincipal {
    Q_OBJECT

    bool modoB_ = false;

    // Gives null when the window does not open or is no frmMaestro, which is why the callers check
    // the result with QVERIFY before they use it.
    frmMaestro* Abrir(const QString& ventana) { return qobject_cast<frmMaestro*>(AbrirRegistrada(ventana)); }
    // Null when the box at that index is not a line edit; an index missing from bdCampo throws
    // instead, as at() does.
    static QLineEdit* Linea(frmMaestro* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // Types into a box and leaves it, so that its leave rule runs.
    static void EscribirYSalir(frmMaestro* w, int i, const QString& texto) {
        // The leave rule needs the focus to go to a different box. That is Domicilio, except when
        // Domicilio itself is the box written, where Poblacion takes its place. Both indices are
        // the same in the two windows.
        EscribirYPasar(w->bdCampo.at(i), texto, w->bdCampo.at(i == kDomicilio ? kPoblacion : kDomicilio));
    }

private slots:
    // Has to run before any test, since Abrir finds the windows by their registered names.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        // The three checks are named here so that the tests start without them; a test that wants
        // one stores it itself, as digitosControl does with ComprobarDC after this has run.
        AbrirSinOpciones({"ComprobarProvincia", "ComprobarNIF", "ComprobarDC"});
        pruebas::MonedaEnEuros();
        gDual = false;
        // gModoB is global and outlives this class, so its value is kept here and put back in
        // cleanup; the tests themselves run with it false.
        modoB_ = gModoB;
        gModoB = false;
    }
    // Qt Test calls this after a failed check as well, so the global is restored even when a test
    // stops halfway. The windows are closed first, while the mode they were opened under still
    // holds.
    void cleanup() {
        CerrarSinEdiciones();
        gModoB = modoB_;
    }

    // The window shows the highest code with the focus in Nombre, its four
    // tabs, its captions ("caja=texto"), its documents' kinds and the hints
    // from its words; choosing the general tab focuses Domicilio; the table's
    // master window is this one; a new code takes six digits at most.
    void abierta_data() {
        // Must come before the other columns: CasoDeVentana fills the window's name first, and the
        // values streamed after it go into the columns in the order in which they were added.
        ColumnaVentana();
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("ayuda");
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QString>("palabra");
        // The empty list means that no caption is compared for this window; the loop over
        // "rotulos" then does nothing.
        CasoDeVentana(kRepresentantes, "abierta") << "Representantes" << 2004 << QStringList()
                                         << QStringList{"[Todos]", "Facturas de Venta", "Pagos a Representantes"} << "representante";
        CasoDeVentana(kEmpleados, "abierta") << "Empleados" << 3002 << QStringList{"14=N.I.F:", "54=IBAN:"}
                                    << QStringList{"[Todos]", "Partes de Trabajo", "Pagos a Empleados"} << "empleado";
    }
    void abierta() {
        QFETCH(QString, ventana);
        QFETCH(QString, titulo);
        QFETCH(int, ayuda);
        QFETCH(QStringList, rotulos);
        QFETCH(QStringList, tipos);
        QFETCH(QString, palabra);
        // Two records, so that opening at the highest code can be told from opening at the first:
        // the window has to show 8, not 3.
        FilaDeVentana(ventana, 3, QStringLiteral("PEREZ"));
        FilaDeVentana(ventana, 8, QStringLiteral("SOTO"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->property("HelpContextID").toInt(), ayuda);
        const QStringList paginas{"Datos &Generales", "&Estadísticas", "&Acumulados", "&Documentos"};
        QCOMPARE(w->tabFichero->count(), paginas.size());
        for (int i = 0; i < paginas.size(); ++i) QCOMPARE(w->tabFichero->tabText(i), paginas[i]);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNombre));
        // "14=N.I.F:" is cut at its first equals sign into index 14 and caption "N.I.F:". The
        // second section runs to the end of the text, so a caption could itself hold an equals
        // sign.
        for (const QString& r : rotulos) QCOMPARE(w->etiCampo.at(r.section(QLatin1Char('='), 0, 0).toInt())->text(), r.section(QLatin1Char('='), 1));
        QCOMPARE(w->bdCampo.at(kObservaciones)->property("Tag").toString(), QStringLiteral("ULTIMO"));
        // Comes before the documents' page is looked up among the window's children and its combo
        // is read.
        pruebas::HacerPestanas(w);
        QComboBox* c = w->findChild<PestanaDocumentos*>()->comTipDocumentos;
        QStringList vistos;
        for (int i = 0; i < c->count(); ++i) vistos << c->itemText(i);
        QCOMPARE(vistos, tipos);
        // The hints are one sentence with the window's noun put in, so a wrong noun in either
        // window shows up here: with "empleado" the add hint must read "Permite añadir un empleado
        // nuevo."
        QCOMPARE(w->PistaBoton(QStringLiteral("guardar")), QStringLiteral("Guarda los datos del %1 actual en disco.").arg(palabra));
        QCOMPARE(w->PistaBoton(QStringLiteral("añadir")), QStringLiteral("Permite añadir un %1 nuevo.").arg(palabra));
        QCOMPARE(w->PistaBoton(QStringLiteral("eliminar")), QStringLiteral("Elimina el %1 mostrado actualmente.").arg(palabra));
        QCOMPARE(w->PistaBoton(QStringLiteral("imprimir")),
                 QStringLiteral("Imprime los datos del %1 según el formato de impresión elegido.").arg(palabra));
        // Goes to another tab first, because choosing the tab already shown changes nothing and
        // raises no signal. The focus was in Nombre after opening, so finding it in Domicilio
        // proves that the tab change moved it.
        w->tabFichero->setCurrentIndex(2);
        w->tabFichero->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kDomicilio));
        // The way back from table to window, which code that knows just the table name depends on;
        // altaRapida reaches the window that way.
        QCOMPARE(VentanaMaestro(TablaDeVentana(ventana)), ventana);
        QVERIFY(VentanaRegistrada(ventana));
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        // Adding proposes a code of its own, which would otherwise stay in front of the typed
        // digits. Of the seven keys the last is refused, so "1234567" leaves "123456".
        Linea(w, kCodigo)->clear();
        QTest::keyClicks(Linea(w, kCodigo), QStringLiteral("1234567"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("123456"));
    }

    // A new record after the highest code, started today: every box
    // ("caja|campo|texto|guardado") written, stored and shown again; empty
    // postal codes stored as 0 and shown with five digits; the IBAN prefix
    // is the record's own.
    void escritoYMostrado_data() {
        ColumnaVentana();
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QStringList>("mostrados");  // "caja=texto" once shown again
        namespace r = representantes;
        namespace m = empleados;
        // Packs one box into a string that the test cuts up again at the bars, so none of the
        // parts may contain a bar. The last three parts go into one arg call, which replaces them
        // in a single pass; a percent sign in a text would not be taken for a place to fill.
        const auto caja = [](int c, const char* campo, const char* texto, const char* guardado) {
            return QStringLiteral("%1|%2|%3|%4").arg(c).arg(QString::fromUtf8(campo), QString::fromUtf8(texto), QString::fromUtf8(guardado));
        };
        // The typed and the stored form differ where the column is not text: the commission "7,5"
        // is read back as "7.5" and the date "02-03-2001" as "2001-03-02". The second list holds
        // what the boxes must show after the record is loaded again, once more in the typed form.
        CasoDeVentana(kRepresentantes, "escrito")
            << QStringList{caja(r::kNombre, "Nombre", "RUIZ", "RUIZ"),
                           caja(r::kDomicilio, "Domicilio", "Mayor 1", "Mayor 1"),
                           caja(r::kPoblacion, "Poblacion", "Soria", "Soria"),
                           caja(r::kPais, "Pais", "España", "España"),
                           caja(r::kEMail, "E-Mail", "a@b.es", "a@b.es"),
                           caja(r::kNIF, "NIF", "12345678Z", "12345678Z"),
                           caja(r::kComision, "Comision", "7,5", "7.5"),
                           caja(r::kAntiguedad, "Antiguedad", "02-03-2001", "2001-03-02"),
                           caja(r::kBanco, "Banco", "Caja", "Caja"),
                           caja(r::kPoblacionBanco, "Poblacion Banco", "Burgos", "Burgos"),
                           caja(r::kEntidad, "Entidad", "2100", "2100"),
                           caja(r::kCuenta, "Cuenta", "0200051332", "0200051332"),
                           caja(r::kObservaciones, "Observaciones", "Zona norte", "Zona norte"),
                           caja(r::kIBAN, "IBAN", "ES91", "ES91")}
            << QStringList{En(r::kComision, "7,5"), En(r::kAntiguedad, "02-03-2001")};
        // The same checks with the boxes of an employee: the hourly price takes the place of the
        // commission as the decimal value, and Afiliacion and Registro are plain texts, so the
        // slash in "28/123" and the dash in "R-9" must survive.
        CasoDeVentana(kEmpleados, "escrito") << QStringList{caja(m::kNombre, "Nombre", "RUIZ", "RUIZ"),
                                                   caja(m::kDomicilio, "Domicilio", "Mayor 1", "Mayor 1"),
                                                   caja(m::kPoblacion, "Poblacion", "Soria", "Soria"),
                                                   caja(m::kNIF, "NIF", "12345678Z", "12345678Z"),
                                                   caja(m::kAntiguedad, "Antiguedad", "02-03-2001", "2001-03-02"),
                                                   caja(m::kPrecioHora, "Precio Hora", "12,5", "12.5"),
                                                   caja(m::kAfiliacion, "Afiliacion", "28/123", "28/123"),
                                                   caja(m::kRegistro, "Registro", "R-9", "R-9"),
                                                   caja(m::kBanco, "Banco", "Caja", "Caja"),
                                                   caja(m::kPaisBanco, "Pais Banco", "España", "España"),
                                                   caja(m::kEntidad, "Entidad", "2100", "2100"),
                                                   caja(m::kCuenta, "Cuenta", "0200051332", "0200051332"),
                                                   caja(m::kObservaciones, "Observaciones", "Turno de tarde", "Turno de tarde"),
                                                   caja(m::kIBAN, "IBAN", "ES91", "ES91")}
                                    << QStringList{En(m::kPrecioHora, "12,5"), En(m::kAntiguedad, "02-03-2001")};
    }
    void escritoYMostrado() {
        QFETCH(QString, ventana);
        QFETCH(QStringList, cajas);
        QFETCH(QStringList, mostrados);
        // The higher code is inserted first and there are two rows, so the 42 expected below can
        // come neither from the last row inserted (2 + 1) nor from the row count (2 + 1), but from
        // the highest code, 41 + 1.
        FilaDeVentana(ventana, 41, QStringLiteral("ALBA"));
        FilaDeVentana(ventana, 2, QStringLiteral("BETA"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("42"));
        // Read before the loop below, which overwrites this box with 02-03-2001.
        QCOMPARE(w->Texto(CajasDe(ventana).antiguedad), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        // Part 0 is the box and part 2 the typed text; parts 1 and 3, the column and its stored
        // value, are used after the save.
        for (const QString& c : cajas) w->PonerTexto(c.section(QLatin1Char('|'), 0, 0).toInt(), c.section(QLatin1Char('|'), 2, 2));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        // The add state ending shows that the save was accepted; a refused save keeps the record
        // in that state, as mensajes checks with a code already taken.
        QVERIFY(!w->Ciclo().anadiendo());
        for (const QString& c : cajas) {
            const QString guardado = c.section(QLatin1Char('|'), 3, 3);
            // The stored value is cut to the length of the expected one, so a date column read
            // back with a time behind it still matches on its ten characters "2001-03-02".
            QCOMPARE(CampoDeVentana(ventana, 42, c.section(QLatin1Char('|'), 1, 1)).left(guardado.size()), guardado);
        }
        // None of the rows fills a postal code, so this is the empty case: the column gets 0,
        // while the box stays empty instead of showing a zero.
        QCOMPARE(CampoDeVentana(ventana, 42, QStringLiteral("Codigo Postal")), QStringLiteral("0"));
        QCOMPARE(w->Texto(kCodigoPostal), QString());
        QCOMPARE(w->Texto(kCodigoPostalBanco), QString());
        // Leaving the record and coming back makes the boxes load from the table, so the
        // comparisons below no longer see what was typed. Record 2 has no IBAN: a prefix left over
        // from 42 would show in its box at this point.
        w->Ciclo().primer_registro();
        QCOMPARE(w->Texto(kIBAN), QString());
        w->Ciclo().ultimo_registro();
        QCOMPARE(w->Texto(kIBAN), QStringLiteral("ES91"));
        for (const QString& m : mostrados) QCOMPARE(w->Texto(m.section(QLatin1Char('='), 0, 0).toInt()), m.section(QLatin1Char('='), 1));
    }

    // The messages of the record commands, built from the window's words:
    // delete's confirmation and code 0 protected; duplicate's question, a
    // code with letters asked again, seven digits keeping six, an empty
    // answer adding nothing, a code taken; the unsaved-changes question and
    // Yes with an empty name kept; the notes' save question; a code taken
    // while adding proposing the next free one; a window opened at a code
    // that is not there.
    void mensajes_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("palabra");
        CasoDeVentana(kRepresentantes, "mensajes") << "representante";
        CasoDeVentana(kEmpleados, "mensajes") << "empleado";
    }
    void mensajes() {
        QFETCH(QString, ventana);
        QFETCH(QString, palabra);
        // The steps below build on one another within this one window: the duplicate made under
        // 123456 is later the highest code, so steps cannot be reordered without changing the
        // expected values.
        FilaDeVentana(ventana, 0, QStringLiteral("VARIOS"));
        FilaDeVentana(ventana, 3, QStringLiteral("PEREZ"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        // The window opens at 3, the highest code. Answering No must leave the row in the table,
        // which is checked after the text of the question.
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del %1 \n3 - PEREZ").arg(palabra));
        QCOMPARE(CampoDeVentana(ventana, 3, QStringLiteral("Nombre")), QStringLiteral("PEREZ"));
        // Moves to code 0, the protected record. Its delete ends in a message with one Aceptar in
        // place of the confirmation.
        w->Ciclo().primer_registro();
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar el %1 con este código.").arg(palabra));
        // Input boxes and message boxes have separate answers. The course is: "12a" is refused
        // with a message, Aceptar closes it, the question comes again and "1234567" is cut to
        // 123456. The copy is named VARIOS because record 0 is the one on screen.
        e->ui.ResponderEntrada(QStringLiteral("12a"));
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.ResponderEntrada(QStringLiteral("1234567"));
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo %1 ").arg(palabra));
        QCOMPARE(e->Textos().last(), QStringLiteral("Solo se permiten códigos numéricos"));
        QCOMPARE(CampoDeVentana(ventana, 123456, QStringLiteral("Nombre")), QStringLiteral("VARIOS"));
        // Counting rows catches a copy stored under any code, which looking for one particular
        // code would miss.
        const int antes = FilasDeVentana(ventana);
        e->ui.ResponderEntrada(QString());
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(FilasDeVentana(ventana), antes);
        // Code 3 is still there because its deletion was answered with No above.
        e->ui.ResponderEntrada(QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe un %1 con ese código.").arg(palabra));
        // A change in one box makes the move to the first record ask first. Cancelar must stop the
        // move and keep the typing, which the address "Otra" shows.
        w->PonerTexto(kDomicilio, QStringLiteral("Otra"));
        e->ui.Responder(Respuesta::Cancelar);
        w->Ciclo().primer_registro();
        QCOMPARE(e->Textos().last(), QStringLiteral("El %1 actual ha sufrido modificaciones. ¿Desea guardar los cambios?").arg(palabra));
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Otra"));
        // Read from the box, so that the check below holds whichever record the window was left
        // on.
        const QString codigo = w->Texto(kCodigo);
        w->PonerTexto(kNombre, QString());
        // Two answers for one move: Si to the unsaved-changes question, then Aceptar to the
        // message that the save raises because Nombre is empty. The failed save must also stop the
        // move, so code, address and the modified state are all checked.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->Ciclo().primer_registro();
        QCOMPARE(e->Textos().last(), QStringLiteral("Nombre:. Campo a rellenar obligatorio."));
        QCOMPARE(w->Texto(kCodigo), codigo);
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Otra"));
        QVERIFY(w->Ciclo().modificado());
        // Nombre is filled again, so that it is not the empty name that speaks in the next step:
        // Return in the Observaciones box raises a save question with a text of its own.
        w->PonerTexto(kNombre, QStringLiteral("PEREZ"));
        w->bdCampo.at(kObservaciones)->setFocus();
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos del %1 actual?").arg(palabra));
        // Drops the pending edits, so that adding starts from an unmodified record and raises no
        // question that has no answer ready.
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        // Code 3 is taken, so the save is refused and the box gets the next free code: the highest
        // is the duplicate 123456, hence 123457. The window goes on adding, and the user can save
        // again.
        w->PonerTexto(kCodigo, QStringLiteral("3"));
        w->PonerTexto(kNombre, QStringLiteral("OTRO"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Este código ya existe."));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("123457"));
        QVERIFY(w->Ciclo().anadiendo());
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        // A code to look for is left in the window before it is activated, as another window would
        // do. Neither the rows set up above nor the duplicate has code 7. The two spaces after the
        // noun are part of the text compared.
        w->CodigoBusqueda = QStringLiteral("7");
        e->ui.Responder(Respuesta::Aceptar);
        w->Form_Activate();
        QCOMPARE(e->Textos().last(), QStringLiteral("No se encontró el %1  con código 7").arg(palabra));
    }

    // A text that is no date stops the save on its box; nothing is written.
    void fechaIncorrecta_data() {
        ColumnaVentana();
        CasoDeVentana(kRepresentantes, "antigüedad");
        CasoDeVentana(kEmpleados, "antigüedad");
    }
    void fechaIncorrecta() {
        QFETCH(QString, ventana);
        const int antiguedad = CajasDe(ventana).antiguedad;
        // Both columns get known values, so that either of them being written by the failed save
        // can be seen.
        FilaDeVentana(ventana, 5, QStringLiteral("UNO"), {{"Antiguedad", QDate(2001, 2, 3)}, {"Domicilio", "Vieja"}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        // One good change beside the bad date: if the save wrote the boxes it could and skipped
        // the date, Domicilio would read "nueva" in the table.
        w->PonerTexto(kDomicilio, QStringLiteral("nueva"));
        w->PonerTexto(antiguedad, QStringLiteral("31-02-x"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Fecha incorrecta en «Antigüedad»."));
        // The focus has to land on the faulty box, so that the user can correct it at once.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(antiguedad));
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Domicilio")), QStringLiteral("Vieja"));
        // The first ten characters are the date; a time that may follow is left out.
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Antiguedad")).left(10), QStringLiteral("2001-02-03"));
    }

    // Typed or pasted: digit boxes keep digits, the decimal box (the agent's
    // commission, the employee's hourly price) one sign and one comma;
    // leaving it rewrites it as the display shows it.
    void cajasNumericas_data() {
        ColumnaVentana();
        // The record's other columns, needed by rows that must start from a filled box. "tecleado"
        // is the text right after the input, "queda" the text once the focus has left.
        QTest::addColumn<pruebas::Campos>("otros");
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // Fills the columns up to "pegado" and hands back the row for the three texts. The return
        // type is written out because a deduced one would drop the reference, and the row cannot
        // be copied.
        const auto r = [](const char* caso, int caja, bool pegado) -> QTestData& {
            return CasoDeVentana(kRepresentantes, caso) << pruebas::Campos{} << caja << pegado;
        };
        // The dash and the letter are dropped, "28-a01" becoming "2801"; leaving the box does not
        // pad it to five digits.
        r("postal pegado", representantes::kCodigoPostal, true) << "28-a01" << "2801" << "2801";
        r("postal banco", representantes::kCodigoPostalBanco, false) << "4x2" << "42" << "42";
        // The sign in front and the first comma stay, the second comma and the letter go:
        // "-1,5,3a" becomes "-1,53".
        r("comisión con signo", representantes::kComision, false) << "-1,5,3a" << "-1,53" << "-1,53";
        r("comisión pegada", representantes::kComision, true) << "-1,5,3a" << "-1,53" << "-1,53";
        // Leaving rewrites the number and not just the characters: "5,00" is kept while typing and
        // becomes "5" afterwards.
        r("comisión 5,00", representantes::kComision, false) << "5,00" << "5,00" << "5";
        r("comisión 12,5", representantes::kComision, false) << "12,5" << "12,5" << "12,5";
        // The price starts at 7, so the empty row tests a box that was really cleared: it must
        // stay empty and bring back neither the 7 nor a zero.
        const auto m = [](const char* caso, int caja, bool pegado) -> QTestData& {
            return CasoDeVentana(kEmpleados, caso) << pruebas::Campos{{"Precio Hora", 7.0f}} << caja << pegado;
        };
        m("postal", empleados::kCodigoPostal, false) << "28-a01" << "2801" << "2801";
        m("postal pegado", empleados::kCodigoPostal, true) << "28-a01" << "2801" << "2801";
        m("postal banco pegado", empleados::kCodigoPostalBanco, true) << "4x2" << "42" << "42";
        m("precio con signo", empleados::kPrecioHora, false) << "-1,5,3a" << "-1,53" << "-1,53";
        m("precio pegado", empleados::kPrecioHora, true) << "-1,5,3a" << "-1,53" << "-1,53";
        // The display form adds the thousands point on leaving; it is not there while typing.
        m("precio millares", empleados::kPrecioHora, false) << "1500" << "1500" << "1.500";
        m("precio decimal", empleados::kPrecioHora, false) << "12,5" << "12,5" << "12,5";
        m("precio vacío", empleados::kPrecioHora, false) << "" << "" << "";
    }
    void cajasNumericas() {
        QFETCH(QString, ventana);
        QFETCH(pruebas::Campos, otros);
        QFETCH(int, caja);
        QFETCH(bool, pegado);
        QFETCH(QString, texto);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        FilaDeVentana(ventana, 5, QStringLiteral("UNO"), otros);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QLineEdit* l = Linea(w, caja);
        l->setFocus();
        l->clear();
        // Pasting brings the whole text in at once and typing brings it key by key, so a filter
        // that looked at key presses alone would pass the typed rows and fail the pasted ones.
        if (pegado) pruebas::Pegar(l, texto);
        else QTest::keyClicks(l, texto);
        QCOMPARE(l->text(), tecleado);
        // None of the rows uses Domicilio, so this always takes the focus out of the box under
        // test; the events are then run before its text is read again.
        w->bdCampo.at(kDomicilio)->setFocus();
        QApplication::processEvents();
        QCOMPARE(l->text(), queda);
    }

    // The check digits are rewritten unless "ComprobarDC" is "Si", on
    // leaving any of the four boxes; the boxes keep their text, the
    // zero-filled forms being for the digits only.
    void digitosControl_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dc");
        // How 58 comes about: the bank and branch are filled to 0049 and 0001, the account to
        // 0000012345. With the weights 4, 8, 5, 10, 9, 7, 3, 6 the first eight digits give 116,
        // remainder 6 by 11, and 11 - 6 = 5. With 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 the account gives
        // 91, remainder 3, and 11 - 3 = 8.
        CasoDeVentana(kRepresentantes, "cuenta") << "No" << int(representantes::kCuenta) << "12345" << "58";
        CasoDeVentana(kRepresentantes, "d.c.") << "" << int(representantes::kDC) << "99" << "58";
        // With "Si" the wrong digits 99 stay as they are and a message comes up instead.
        CasoDeVentana(kRepresentantes, "comprobando") << "Si" << int(representantes::kEntidad) << "49" << "99";
        CasoDeVentana(kEmpleados, "cuenta") << "No" << int(empleados::kCuenta) << "12345" << "58";
        CasoDeVentana(kEmpleados, "entidad") << "" << int(empleados::kEntidad) << "49" << "58";
        CasoDeVentana(kEmpleados, "sucursal") << "No" << int(empleados::kSucursal) << "1" << "58";
        CasoDeVentana(kEmpleados, "d.c.") << "No" << int(empleados::kDC) << "99" << "58";
        CasoDeVentana(kEmpleados, "comprobando") << "Si" << int(empleados::kEntidad) << "49" << "99";
    }
    void digitosControl() {
        QFETCH(QString, ventana);
        QFETCH(QString, comprobar);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, dc);
        // Stored before the window opens, so the option is in force however early the window reads
        // it.
        GuardarOpcion(QStringLiteral("ComprobarDC"), comprobar);
        // The rows type the value the record already has, so it is leaving the box that sets the
        // rule off, not a different text.
        FilaDeVentana(ventana, 5, QStringLiteral("UNO"), {{"Entidad", "49"}, {"Sucursal", "1"}, {"DC", "99"}, {"Cuenta", "12345"}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        const bool aviso = comprobar == QLatin1String("Si");
        if (aviso) e->ui.Responder(Respuesta::Aceptar);
        EscribirYSalir(w, caja, texto);
        QCOMPARE(w->Texto(CajasDe(ventana).dc), dc);
        // "0049" here would mean that the form filled for the calculation had leaked into the box.
        QCOMPARE(w->Texto(CajasDe(ventana).entidad), QStringLiteral("49"));
        QCOMPARE(e->ui.Mensajes().size(), aviso ? 1 : 0);
    }

    // "Calcular IBAN" asks for the country (in capitals or not) and writes
    // the prefix of the account on screen, which the save stores ("guardado").
    void iban_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("pais");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("guardado");
        // The account gives ES91: followed by the letters as numbers and two zeros (142800), it
        // leaves 7 when divided by 97, and 98 - 7 = 91.
        CasoDeVentana(kRepresentantes, "cuenta") << "21000418450200051332" << "ES" << "ES91" << "ES91";
        // An account without its 20 digits is refused: nothing asked, the stored prefix kept.
        CasoDeVentana(kRepresentantes, "vacía") << "" << "" << "XX00" << "XX00";
        // The country in small letters must give the same prefix, in capitals.
        CasoDeVentana(kEmpleados, "minúsculas") << "21000418450200051332" << "es" << "ES91" << "ES91";
        CasoDeVentana(kEmpleados, "vacía") << "" << "" << "XX00" << "XX00";
        // 19 digits: the first three boxes are full and the account box gets nine, so one missing
        // digit is enough for a refusal.
        CasoDeVentana(kEmpleados, "incompleta") << "2100041845020005133" << "" << "XX00" << "XX00";
    }
    void iban() {
        QFETCH(QString, ventana);
        QFETCH(QString, cuenta);
        QFETCH(QString, pais);
        QFETCH(QString, iban);
        QFETCH(QString, guardado);
        const Cajas c = CajasDe(ventana);
        // None of the calculations here gives XX00, so finding it later means that the stored
        // prefix was left alone.
        FilaDeVentana(ventana, 5, QStringLiteral("UNO"), {{"IBAN", "XX00"}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QCOMPARE(w->Texto(kIBAN), QStringLiteral("XX00"));
        // Cuts the 20 digits into 4, 4, 2 and 10, as in 2100, 0418, 45 and 0200051332. On an empty
        // account mid returns empty texts and clears all four boxes.
        w->PonerTexto(c.entidad, cuenta.mid(0, 4));
        w->PonerTexto(c.sucursal, cuenta.mid(4, 4));
        w->PonerTexto(c.dc, cuenta.mid(8, 2));
        w->PonerTexto(c.cuenta, cuenta.mid(10));
        // An empty "pais" marks the rows where no question is expected: the answer made ready is
        // then for the message that refuses the account.
        if (!pais.isEmpty()) e->ui.ResponderEntrada(pais);
        else e->ui.Responder(Respuesta::Aceptar);
        // click() does nothing on a disabled button; the record 5 on show is what keeps this one
        // enabled, as ibanSinRegistros checks from the other side.
        w->findChild<FichaPersona*>()->cmdCalculoIban->click();
        if (!pais.isEmpty()) QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Codigo Del pais España = ES"));
        else {
            QVERIFY(e->ui.Entradas().isEmpty());
            QCOMPARE(e->Textos(), QStringList{kCuentaIncompleta});
        }
        QCOMPARE(w->Texto(kIBAN), iban);
        if (!pais.isEmpty()) QVERIFY(w->Ciclo().modificado());
        // Saved in the refused rows as well, to see that the old prefix reaches the table
        // unchanged.
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("IBAN")), guardado);
    }

    // An empty table leaves the IBAN button off with the record's boxes,
    // until a record is being added; a record shown turns it on.
    void ibanSinRegistros_data() {
        ColumnaVentana();
        CasoDeVentana(kRepresentantes, "vacía");
        CasoDeVentana(kEmpleados, "vacía");
    }
    void ibanSinRegistros() {
        QFETCH(QString, ventana);
        // No row is inserted before this, so the window opens on an empty table.
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QPushButton* iban = w->findChild<FichaPersona*>()->cmdCalculoIban;
        QVERIFY(!w->bdCampo.at(kNombre)->isEnabled());
        QVERIFY(!iban->isEnabled());
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QVERIFY(iban->isEnabled());
        // Cancelling goes back to having no record at all, so the button must go off again and not
        // stay as the add left it.
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        QVERIFY(!iban->isEnabled());
    }

    // The quick add from another window's code box: one add however often
    // the window is activated, closed by its first save.
    void altaRapida_data() {
        ColumnaVentana();
        // Any index would do for the window being opened; what matters is that the asking window
        // gets this same number back in creandoAlta.
        QTest::addColumn<int>("indice");  // the other window's code box
        CasoDeVentana(kRepresentantes, "alta rápida") << 17;
        CasoDeVentana(kEmpleados, "alta rápida") << 4;
    }
    void altaRapida() {
        QFETCH(QString, ventana);
        QFETCH(int, indice);
        FilaDeVentana(ventana, 3, QStringLiteral("PEREZ"));
        // Plays the window that asks, with one code box under the given index and one box for the
        // name.
        auto* otra = new pruebas::FichaConCodigo(indice);
        MostrarVentanaHija(otra, principal.get());
        QApplication::processEvents();
        // Code 12 is not in the table, which holds just 3, so the check has to offer the add; the
        // Si made ready accepts it.
        otra->caja->setText(QStringLiteral("12"));
        e->ui.Responder(Respuesta::Si);
        ComprobarCodigo(otra->caja, otra->nombre, TablaDeVentana(ventana), QStringLiteral("Nombre"));
        // Run twice, so that events posted while the first round opens the window are handled too
        // before it is looked at.
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(otra->creandoAlta, indice);
        // The quick-add window has to be the active one by now, in front of the window that asked.
        auto* w = qobject_cast<frmMaestro*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->objectName(), ventana);
        QPointer<frmMaestro> vigilada(w);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("12"));
        // Tabs 1 to 3 are off, which leaves the general tab as the one that can be chosen during a
        // quick add.
        for (int t = 1; t <= 3; ++t) QVERIFY(!w->tabFichero->isTabEnabled(t));
        w->PonerTexto(kNombre, QStringLiteral("NUEVO"));
        // The activations come after a name has been typed: a second add started by either of them
        // would empty Nombre or move the focus, and both are checked.
        w->Form_Activate();
        w->Form_Activate();
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kNombre), QStringLiteral("NUEVO"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNombre));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QApplication::processEvents();
        // A window closed for good is deleted through a deferred event, which processEvents does
        // not deliver here; it has to be sent by hand before the QPointer can be expected to be
        // null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        QCOMPARE(CampoDeVentana(ventana, 12, QStringLiteral("Nombre")), QStringLiteral("NUEVO"));
        // Compares the whole list, so it also proves that the save and the closing asked nothing
        // more.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 12 no existe.\n¿Desea darlo de alta?")});
    }
};

}  // namespace ventana_persona

using ventana_persona::PruebaVentanaPersona;
// The using declaration above brings the class out of its inner namespace, so the macro can be
// given the bare name.
REGISTRAR_PRUEBA(PruebaVentanaPersona)

}  // namespace PRUEBA_UNICA

#include "tst_VentanaPersona.moc"
