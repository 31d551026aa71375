// The works window, offscreen inside the real main window: opened from the
// menu, a work written and shown, the record messages, the client box with
// its look-up and quick add, Escape and the order buttons, the field rules,
// and the three tabs on what is booked to the work.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modControlesRegistro.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/works/frmObras.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using namespace obras;
using ui::Respuesta;

namespace {

// Writes the work straight into the shared database, without the window. Call it before Abrir, so
// that the window finds the row when it loads. Extra columns are added before Guardar, which
// writes the row in one go.
void Obra(int codigo, const QString& nombre, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Obras"));
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre);
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

// The name column depends on the table: Razon Social for clients and suppliers, Nombre for
// employees. That is why the caller passes it.
void Parte(const char* tabla, int codigo, const char* campo, const char* nombre) {
    pruebas::Fila(BaseDatosCompartida(), QString::fromUtf8(tabla))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QString::fromUtf8(campo), QString::fromUtf8(nombre))
        .Guardar();
}

// Reads the stored value and not what the box shows, so a test can tell a saved change from one
// still on screen. Column names such as Codigo Postal have spaces, so they go in as identifiers. A
// null comes back as a visible mark, distinct from an empty text.
QString Campo(int codigo, const QString& campo) {
    const db::Valor v =
        BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM \"Obras\" WHERE Codigo = ?", {db::Identificador::De(campo)}), {db::Valor(codigo)});
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}

// Takes the rows in the order shown and just the first columns asked for, so a check need not
// spell out the rest of the list.
QStringList Filas(const QTreeWidget* lista, int columnas) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

// Work 3 "Nave Norte" of client 1 with what the documents tab lists: a sales
// invoice of series 24, sequence 15 (500), a sales note (200), a purchase
// invoice with two lines of the work (100 + 200), a work report (15 h x 10)
// and a paid receipt keyed 17 (500); a purchase invoice of another work.
void ConDocumentos() {
    Parte("Clientes", 1, "Razon Social", "ACME");
    Parte("Proveedores", 2, "Razon Social", "MADERAS");
    Parte("Empleados", 4, "Nombre", "RUIZ");
    Obra(3, QStringLiteral("Nave Norte"), {{"Cliente", db::Valor(1)}});
    // With work 0 the Obra column is left out of the header: the purchase invoices below carry the
    // work on their lines instead.
    const auto cabecera = [](int obra, const char* parte, int codigo) {
        pruebas::Campos c{{QStringLiteral("Fecha"), QDate(2024, 11, 5)}, {QString::fromUtf8(parte), codigo}};
        if (obra) c.emplace_back(QStringLiteral("Obra"), obra);
        return c;
    };
    pruebas::Documento(QStringLiteral("Facturas de Venta"), 2400015, cabecera(3, "Cliente", 1), {{"A", 1, 500}});
    pruebas::Documento(QStringLiteral("Notas de Venta"), 1, cabecera(3, "Cliente", 1), {{"A", 1, 200}});
    const auto compra = [](double precio, int obra) {
        return pruebas::LineaPrueba{QStringLiteral("A"), 1, precio, 0, 0, 0, 0, {{QStringLiteral("Obra"), obra}}};
    };
    // Two lines of work 3 must come out as one document of 100 + 200 = 300. The next invoice, of
    // work 5, must not show up: its 70 would turn that into 370.
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 8, cabecera(0, "Proveedor", 2), {compra(100, 3), compra(200, 3)});
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 9, cabecera(0, "Proveedor", 2), {compra(70, 5)});
    // The report stores hours and price but no amount, so the 150,00 the tabs show has to be
    // worked out as 15 x 10.
    pruebas::Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), 6},
                                                            {QStringLiteral("Fecha"), QDate(2024, 11, 6)},
                                                            {QStringLiteral("Moneda"), 2},
                                                            {QStringLiteral("Empleado"), 4},
                                                            {QStringLiteral("Obra"), 3},
                                                            {QStringLiteral("Horas"), 15.0},
                                                            {QStringLiteral("Precio"), 10.0}});
    // Being paid, the receipt gives the 500 of Saldo Tesoreria and of December, which is the month
    // of its Vencimiento. It adds nothing to the balance of the documents tab.
    pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 17},
                                                              {QStringLiteral("Vencimiento"), QDate(2024, 12, 1)},
                                                              {QStringLiteral("Cliente"), 1},
                                                              {QStringLiteral("Obra"), 3},
                                                              {QStringLiteral("Importe"), 500.0},
                                                              {QStringLiteral("Moneda"), 2},
                                                              {QStringLiteral("Estado"), QStringLiteral("Pagado")}});
}

}  // namespace

// Each test gets a new main window from init and usually goes on in the same order: rows into the
// database, global modes, Abrir, then keys sent to whatever has the focus. Answers to questions
// are queued beforehand in e->ui, because the question is asked and answered inside the key press
// or call that causes it. Afterwards a test checks the boxes, the message texts or, through Campo,
// the stored row.
class PruebaVentanaObras : public PruebaConPrincipal {
    Q_OBJECT

    frmObras* Abrir() {
        // Opens the window through the real menu entry and lets the pending events run, so that
        // activation and focus have settled. The result is null when no child window is active or
        // the active one is of another class, so callers check it first.
        principal->Item(QStringLiteral("mnuFicObras"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmObras*>(sub->widget()) : nullptr;
    }
    static QLineEdit* Linea(frmObras* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // The key goes to the focused widget, not to a chosen one. A test must therefore have the
    // focus where a user would have it, and the events are run afterwards so that the effects can
    // be checked at once.
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    static void Enfocar(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    }
    // The window open on its documents tab, refreshed with F5.
    PestanaDocumentos* DocumentosTrasF5() {
        auto* w = Abrir();
        if (!w) return nullptr;
        // The tab change has to be processed before F5 is sent, because the key goes to the widget
        // that has the focus by then. A null result means that the window did not open.
        w->tabFichero->setCurrentIndex(3);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        return w->Documentos;
    }
    static QAction* Boton(frmObras* w, const char* clave) { return w->toolFichero->findChild<QAction*>(QString::fromUtf8(clave)); }

private slots:
    // Runs once, ahead of the first init, so the windows are already registered when a main window
    // is opened.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // These settings are global and outlive a test. A test that wants series B sets gModoB
        // after this point and before Abrir, since the window fills its list of kinds as it opens.
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), QString());
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        // Some tests end in the middle of an edit; soloCifras leaves a work half added. The
        // pending edit is dropped in the open record windows before the main window is closed.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (auto* w = qobject_cast<frmMaestro*>(sub->widget())) w->Ciclo().cancela_registro();
        gModoB = false;
        CerrarPrincipal();
    }

    void abiertaDesdeElMenu() {
        Obra(3, QStringLiteral("Nave Norte"));
        Obra(8, QStringLiteral("Cocina"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Obras"));
        QCOMPARE(w->property("HelpContextID").toInt(), 3001);
        QCOMPARE(w->tabFichero->count(), 4);
        QCOMPARE(w->tabFichero->tabText(0), QStringLiteral("Datos &Generales"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Acumulados"));
        // The window opens on the last work in code order, 8 and not 3, with the focus in the name
        // box. Other tests count on both.
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNombre));
        QCOMPARE(w->etiCampo.at(23)->text(), QStringLiteral("Cliente:"));
        QCOMPARE(w->etiCampo.at(13)->text(), QStringLiteral("Razón Social:"));
        QCOMPARE(w->etiCampo.at(2)->text(), QStringLiteral("Persona Contacto:"));
        QCOMPARE(w->bdCampo.at(kObservaciones)->property("Tag").toString(), QStringLiteral("ULTIMO"));
        QCOMPARE(w->PistaBoton(QStringLiteral("añadir")), QStringLiteral("Permite añadir una obra nuevo."));
        QCOMPARE(w->PistaBoton(QStringLiteral("eliminar")), QStringLiteral("Elimina la obra mostrada actualmente."));
        // The tab choice focuses the client box.
        w->tabFichero->setCurrentIndex(3);
        w->tabFichero->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCliente));
        // The table name leads to the window that maintains it. altaRapidaObra shows the same pair
        // at work, where a code box for Obras opens this window.
        QCOMPARE(VentanaMaestro(QStringLiteral("Obras")), QStringLiteral("frmObras"));
        QVERIFY(VentanaRegistrada(QStringLiteral("frmObras")));
        // The documents kinds: 15, and 19 in series B.
        QCOMPARE(w->Documentos->comTipDocumentos->count(), 16);
        QCOMPARE(w->Documentos->comTipDocumentos->itemText(9), QStringLiteral("Partes de Trabajo"));
        QCOMPARE(w->Documentos->comTipDocumentos->itemText(15), QStringLiteral("Gastos"));
    }

    // Every box written and shown again.
    void escritoYMostrado() {
        Parte("Clientes", 1, "Razon Social", "ACME");
        Obra(2, QStringLiteral("Vieja"));
        auto* w = Abrir();
        QVERIFY(w);
        // Ctrl+D starts a new work. It proposes code 3, the one after the existing 2, and today's
        // date, and puts the focus in the code box.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("3"));
        QCOMPARE(w->Texto(kFechaInicio), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigo));
        // Each entry holds the box, its column, the text typed and the text expected in the
        // database. The last two differ for the date, typed as 02-03-2024 and stored as
        // 2024-03-02, and this typed date must replace the proposed one.
        const std::vector<std::tuple<int, QString, QString, QString>> cajas{
            {kNombre, "Nombre", "Nave Norte", "Nave Norte"},       {kCliente, "Cliente", "1", "1"},
            {kRazonSocial, "Razon Social", "Propia", "Propia"},    {kDomicilio, "Domicilio", "Mayor 1", "Mayor 1"},
            {kCodigoPostal, "Codigo Postal", "4200", "4200"},      {kPoblacion, "Poblacion", "Soria", "Soria"},
            {kProvincia, "Provincia", "Soria", "Soria"},           {kPais, "Pais", "España", "España"},
            {kTelefono1, "Telefono 1", "975000000", "975000000"},  {kTelefono2, "Telefono 2", "600", "600"},
            {kFax, "Fax", "975111111", "975111111"},               {kEMail, "E-Mail", "a@b.es", "a@b.es"},
            {kFechaInicio, "Fecha Inicio", "02-03-2024", "2024-03-02"}, {kPersonaContacto, "Persona Contacto", "Ana", "Ana"},
            {kObservaciones, "Observaciones", "Tejado", "Tejado"},
        };
        for (const auto& [caja, campo, texto, guardado] : cajas) w->PonerTexto(caja, texto);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        // Compares as many characters as the expected text has, so the date is matched on its ten
        // characters 2024-03-02 whatever follows them.
        for (const auto& [caja, campo, texto, guardado] : cajas) QCOMPARE(Campo(3, campo).left(guardado.size()), guardado);
        // The zero in front belongs to the display: the loop above has just found 4200 in the
        // database, and the box shows it with five digits.
        QCOMPARE(w->Texto(kCodigoPostal), QStringLiteral("04200"));
        // The client's name beside its code; the work's own Razon Social stays its own.
        QCOMPARE(w->etiNombre_2->text(), QStringLiteral("ACME"));
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Propia"));
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("2"));
        // Work 2 was written without a postal code. Its box must stay empty and not be filled up
        // with zeros.
        QCOMPARE(w->Texto(kCodigoPostal), QString());
        // Client 0 is nobody.
        QCOMPARE(w->etiNombre_2->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        QCOMPARE(w->Texto(kRazonSocial), QString());
    }

    // The messages of the record commands, built from the window's words.
    void mensajes() {
        Obra(0, QStringLiteral("VARIAS"));
        Obra(3, QStringLiteral("Nave Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        // The answer is queued before the key, since the question comes up while the key is being
        // handled. After No the row must still be in the database.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación de la obra \n3 - Nave Norte"));
        QCOMPARE(Campo(3, QStringLiteral("Nombre")), QStringLiteral("Nave Norte"));
        // Ctrl+Shift+Left goes to the first work, code 0, which exists and yet cannot be deleted.
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("0"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar la obra con este código."));
        // Letters ask again; seven digits keep six.
        e->ui.ResponderEntrada(QStringLiteral("12a"));
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.ResponderEntrada(QStringLiteral("1234567"));
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código de la nueva obra "));
        QCOMPARE(e->Textos().last(), QStringLiteral("Solo se permiten códigos numéricos"));
        QCOMPARE(Campo(123456, QStringLiteral("Nombre")), QStringLiteral("VARIAS"));
        // Code 3 is taken, so the copy is refused with a message and no second question is put.
        e->ui.ResponderEntrada(QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe una obra con ese código."));
        // The unsaved-changes question, then the notes' save question.
        w->PonerTexto(kDomicilio, QStringLiteral("Otra"));
        // Cancelar must keep the window on the same work with the edit still in its box.
        e->ui.Responder(Respuesta::Cancelar);
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(e->Textos().last(), QStringLiteral("La obra actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Otra"));
        // The notes box is the one tagged ULTIMO, and Return in it asks whether to save. After No
        // the edit is still pending, so Ctrl+C has something to undo and the address goes back to
        // empty.
        Enfocar(w->bdCampo.at(kObservaciones));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos de la obra actual?"));
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(w->Texto(kDomicilio), QString());
        // A code left in CodigoBusqueda is looked up when the window is activated. Form_Activate
        // is called directly, so the test does not have to leave the window and come back.
        w->CodigoBusqueda = QStringLiteral("7");
        e->ui.Responder(Respuesta::Aceptar);
        w->Form_Activate();
        QCOMPARE(e->Textos().last(), QStringLiteral("No se encontró la obra  con código 7"));
    }

    // Yes to the question whose save is refused stays on the work being added.
    void siConGuardadoRechazado() {
        Obra(3, QStringLiteral("Nave Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // The address is filled in but the name stays empty, so the save that follows the Yes has
        // to be refused.
        w->PonerTexto(kDomicilio, QStringLiteral("Mayor 1"));
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);  // the name is required
        w->Ciclo().primer_registro();
        // Exactly two texts: the question and the message about the name. Moving to the first work
        // must stop there, without asking again or losing what was typed.
        QCOMPARE(e->Textos().size(), 2);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Mayor 1"));
    }

    void fechaIncorrecta() {
        Obra(5, QStringLiteral("Uno"), {{"Fecha Inicio", db::Valor(QDate(2001, 2, 3))}, {"Domicilio", db::Valor(QStringLiteral("Vieja"))}});
        auto* w = Abrir();
        QVERIFY(w);
        // This change is valid in itself. The wrong date must hold back the whole record, so the
        // stored address is still Vieja after the attempt and the stored date has not moved.
        w->PonerTexto(kDomicilio, QStringLiteral("nueva"));
        w->PonerTexto(kFechaInicio, QStringLiteral("31-02-x"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Fecha incorrecta en «Fecha Inicio»."));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kFechaInicio));
        QCOMPARE(Campo(5, QStringLiteral("Domicilio")), QStringLiteral("Vieja"));
        QCOMPARE(Campo(5, QStringLiteral("Fecha Inicio")).left(10), QStringLiteral("2001-02-03"));
    }

    // The work's picture: shown with its record, reported when it cannot be
    // read (the record shown all the same), none for a new work.
    void imagen() {
        QImage dibujo(4, 4, QImage::Format_RGB32);
        dibujo.fill(Qt::blue);
        // The file name has no folder, so the picture is written to the working directory, and the
        // record stores that same bare name.
        QVERIFY(dibujo.save(QStringLiteral("obra.bmp")));
        Obra(5, QStringLiteral("Con imagen"), {{"Archivo Imagen", db::Valor(QStringLiteral("obra.bmp"))}});
        Obra(6, QStringLiteral("Sin fichero"), {{"Archivo Imagen", db::Valor(QStringLiteral("no-existe.jpg"))}});
        // It opens on work 6, whose picture is reported.
        e->ui.Responder(Respuesta::Aceptar);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY(w->ImagenObra->pixmap().isNull());
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(!w->ImagenObra->pixmap().isNull());
        // Still one message: showing a picture that can be read reports nothing.
        QCOMPARE(e->Textos().size(), 1);
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(w->Texto(kNombre), QStringLiteral("Sin fichero"));
        QCOMPARE(w->Texto(kArchivoImagen), QStringLiteral("no-existe.jpg"));
        // A picture that fails to load must not mark the work as changed. Otherwise the next move
        // would ask about saving edits nobody made.
        QVERIFY(!w->Ciclo().modificado());
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(!w->ImagenObra->pixmap().isNull());
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->ImagenObra->pixmap().isNull());
        QCOMPARE(w->Texto(kArchivoImagen), QString());
    }

    // The code, client and postal-code boxes take digits only, typed or pasted.
    void soloCifras_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("via");
        // Three boxes, each with the ways of pasting from ViasDePegado. The loop after this one
        // adds a row per box with an empty way, which soloCifras takes to mean typing.
        for (int caja : {int(kCodigo), int(kCliente), int(kCodigoPostal)})
            for (const QString& via : pruebas::ViasDePegado()) QTest::addRow("%d %s", caja, qPrintable(via)) << caja << via;
        for (int caja : {int(kCodigo), int(kCliente), int(kCodigoPostal)}) QTest::addRow("%d tecleado", caja) << caja << QString();
    }
    void soloCifras() {
        QFETCH(int, caja);
        QFETCH(QString, via);
        Obra(3, QStringLiteral("Nave Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QLineEdit* l = Linea(w, caja);
        // The code box of a new work already holds a proposed number. Without clearing it, those
        // digits would mix with the 12 expected below.
        l->clear();
        Enfocar(l);
        // Of the text 1a2-b, the letters and the hyphen are dropped and the digits join up as 12.
        // A paste must be filtered in the same way and not refused as a whole.
        if (via.isEmpty()) QTest::keyClicks(l, QStringLiteral("1a2-b"));
        else pruebas::Pegar(l, QStringLiteral("1a2-b"), via);
        QCOMPARE(l->text(), QStringLiteral("12"));
    }

    // F4 opens the client look-up from the client box only; the box shows its hint.
    void buscarCliente_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<bool>("abre");
        // The postal code row matters because that box takes digits only, like the client box, and
        // still must not open the look-up. Shift makes no difference to F4.
        QTest::newRow("cliente") << int(kCliente) << int(Qt::NoModifier) << true;
        QTest::newRow("cliente con mayúsculas") << int(kCliente) << int(Qt::ShiftModifier) << true;
        QTest::newRow("domicilio") << int(kDomicilio) << int(Qt::NoModifier) << false;
        QTest::newRow("código postal") << int(kCodigoPostal) << int(Qt::NoModifier) << false;
    }
    void buscarCliente() {
        QFETCH(int, caja);
        QFETCH(int, modificador);
        QFETCH(bool, abre);
        Obra(3, QStringLiteral("Nave Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        Enfocar(w->bdCampo.at(caja));
        if (caja == kCliente) QCOMPARE(principal->TextoPanel(1), QStringLiteral("  F4 Buscar Cliente "));
        bool abierta = false;
        // Set up before the key is sent, because a modal window would hold the test inside that
        // key press. The name is checked so that some other dialog does not pass for the look-up.
        pruebas::AlAbrirModal([&](QWidget* m) { abierta = m->objectName() == QLatin1String("frmBuscar"); });
        Tecla(Qt::Key_F4, static_cast<Qt::KeyboardModifiers>(modificador));
        QCOMPARE(abierta, abre);
    }

    // A client created from the client box: the focus comes back to that box.
    void altaRapidaCliente() {
        Obra(3, QStringLiteral("Nave Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        Enfocar(w->bdCampo.at(kCliente));
        // Client 99 has no row, so leaving the box with Return asks whether to create it. The Yes
        // is queued first, and the client window then opens with that code already in place.
        QTest::keyClicks(w->bdCampo.at(kCliente), QStringLiteral("99"));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QCOMPARE(e->Textos().last(), QStringLiteral("El código 99 no existe.\n¿Desea darlo de alta?"));
        auto* c = qobject_cast<frmClientes*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(c);
        QCOMPARE(c->Texto(clientes::kCodigo), QStringLiteral("99"));
        // While the client is being created, CreandoAlta holds the number of the box that asked
        // for it. It tells the works window where to put the focus on its return and goes back to
        // 0 then.
        QCOMPARE(w->CreandoAlta, int(kCliente));
        c->PonerTexto(clientes::kRazonSocial, QStringLiteral("NUEVO"));
        // QPointer turns null when the window is destroyed, so the check further down proves the
        // deletion and not just that the window was closed.
        QPointer<frmClientes> vigilada(c);
        c->toolFichero_ButtonClick(QStringLiteral("guardar"));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // Running the events does not carry out deferred deletions at this level, so they are sent
        // explicitly. Without this the client window would still exist at the check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        // The works window, active again, puts the focus back in the client box.
        QCOMPARE(principal->Area()->activeSubWindow()->widget(), w);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCliente));
        QCOMPARE(w->CreandoAlta, 0);
    }

    // The quick add of "Obras" from another window's code box: the other tabs
    // cannot be chosen, and the first save closes the window.
    void altaRapidaObra() {
        Obra(3, QStringLiteral("Nave Norte"));
        // The 5 is the box number of the asking window. It must come back in creandoAlta, as
        // CreandoAlta does for the client box in altaRapidaCliente.
        auto* otra = new pruebas::FichaConCodigo(5);
        MostrarVentanaHija(otra, principal.get());
        QApplication::processEvents();
        otra->caja->setText(QStringLiteral("12"));
        // Queued before ComprobarCodigo, which asks its question at once because there is no work
        // 12.
        e->ui.Responder(Respuesta::Si);
        ComprobarCodigo(otra->caja, otra->nombre, QStringLiteral("Obras"), QStringLiteral("Nombre"));
        for (int i = 0; i < 2; ++i) QApplication::processEvents();
        QCOMPARE(otra->creandoAlta, 5);
        auto* w = qobject_cast<frmObras*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QPointer<frmObras> vigilada(w);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNombre));
        // Tabs 1 to 3 are statistics, monthly figures and documents; only the general data can be
        // used while the work is being created.
        for (int t = 1; t <= 3; ++t) QVERIFY(!w->tabFichero->isTabEnabled(t));
        // The code is already filled in and the focus is in the name box, so a name and Ctrl+G are
        // enough to save and close.
        QTest::keyClicks(w->bdCampo.at(kNombre), QStringLiteral("Tejado"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        QCOMPARE(Campo(12, QStringLiteral("Nombre")), QStringLiteral("Tejado"));
        // The one text is the question that started it: neither the save nor the closing may ask
        // anything more.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 12 no existe.\n¿Desea darlo de alta?")});
    }

    // Escape in the name box of a work being added goes back to the code box; in the code box it cancels.
    void escape() {
        Obra(3, QStringLiteral("Nave Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // The focus starts in the code box on a new work, so it is moved to the name box first.
        // The first Escape goes back one step and keeps the addition; the second drops it and
        // shows work 3 again.
        Enfocar(w->bdCampo.at(kNombre));
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigo));
        QVERIFY(w->Ciclo().anadiendo());
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("3"));
    }

    // Ctrl+R over unsaved edits, cancelled: "orden codigo" is pressed again
    // and the refresh keeps the code order.
    void ordenCancelado() {
        // The names run against the codes: the first work by code is 1, Zeta, and the first by
        // name is 5, Alfa. The work shown at the start of the list thus tells which order is in
        // use.
        Obra(1, QStringLiteral("Zeta"));
        Obra(3, QStringLiteral("Nave Norte"));
        Obra(5, QStringLiteral("Alfa"));
        auto* w = Abrir();
        QVERIFY(w);
        // Typing one letter is enough to leave work 5 with unsaved changes, so Ctrl+R has to ask
        // before it changes the order.
        QTest::keyClicks(w->bdCampo.at(kNombre), QStringLiteral("X"));
        e->ui.Responder(Respuesta::Cancelar);
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(Boton(w, "orden codigo")->isChecked());
        QVERIFY(!Boton(w, "orden nombre")->isChecked());
        QVERIFY(w->Ciclo().OrdenPorCodigo());
        // The X is still pending, so the refresh asks again, and No lets it go. The first work is
        // then 1, which shows that the list really kept the code order and not just the buttons.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Z, Qt::ControlModifier);
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("1"));
        // Unasked, the name order is taken.
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(Boton(w, "orden nombre")->isChecked());
        // With nothing unsaved the order changes without a question, and the window moves to the
        // first work by name, Alfa.
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("5"));
    }

    // F5 on the statistics and monthly tabs.
    void estadisticasYAcumulados_data() {
        QTest::addColumn<bool>("modoB");
        QTest::newRow("serie A") << false;
        QTest::newRow("serie B") << true;
    }
    void estadisticasYAcumulados() {
        QFETCH(bool, modoB);
        // The mode is set before the window is opened, since the series decides how many concepts,
        // columns and kinds it offers.
        gModoB = modoB;
        ConDocumentos();
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        QApplication::processEvents();
        // Choosing the tab puts the focus in its list. F5 depends on it, as the key goes to the
        // focused widget.
        QCOMPARE(QApplication::focusWidget(), w->Estadisticas->lvEstadisticas);
        Tecla(Qt::Key_F5);
        QTreeWidget* l = w->Estadisticas->lvEstadisticas;
        QCOMPARE(l->headerItem()->text(0), QStringLiteral("Concepto"));
        QCOMPARE(l->headerItem()->text(1), QStringLiteral("Importe"));
        // Series B adds seven concepts, 24 + 7 = 31, and its sales note raises the balance from 50
        // to 250. The receipt does not enter that balance; it makes up Saldo Tesoreria.
        QCOMPARE(l->topLevelItemCount(), modoB ? 31 : 24);
        // 500 (+ 200) - 300 - 150; 500
        QCOMPARE(Filas(l, 2).mid(0, 4), (QStringList{modoB ? "Saldo Actual|250,00" : "Saldo Actual|50,00", "Saldo Tesoreria|500,00",
                                                     "Fecha Ultima Factura|05-11-2024", "Importe Ultima Factura|500,00"}));
        QCOMPARE(Filas(l, 2).at(10), QStringLiteral("Total Horas Partes Trabajo|15"));
        w->tabFichero->setCurrentIndex(2);
        PestanaAcumulados* a = w->Acumulados;
        // The day is fixed before F5, so the months end in December 2024 whatever the real date
        // is.
        a->hoy = QDate(2024, 12, 20);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QCOMPARE(a->lvAcumulados->columnCount(), modoB ? 14 : 10);
        QCOMPARE(a->comAcumulados1->count(), modoB ? 13 : 9);
        // November and December make two months, and the averages divide by two: 300 / 2 = 150 and
        // 150 / 2 = 75. The December row appears because of the receipt. These first five columns
        // are the same in both series, although B has four more.
        QCOMPARE(Filas(a->lvAcumulados, 5), (QStringList{"noviembre 2024|500,00|300,00|150,00|0,00", "diciembre 2024|0,00|0,00|0,00|500,00",
                                                         "Suma|500,00|300,00|150,00|500,00", "Media Mensual|250,00|150,00|75,00|250,00"}));
    }

    // The documents tab: the balance of the listed and selected rows by kind.
    void documentos() {
        gModoB = true;
        ConDocumentos();
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        // Series B has 19 kinds, and the extra entry in front makes 20.
        QCOMPARE(d->comTipDocumentos->count(), 20);
        w->tabFichero->setCurrentIndex(3);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->headerItem()->text(2), QStringLiteral("Fecha/Vencimiento"));
        QCOMPARE(lista->headerItem()->text(3), QStringLiteral("Cliente/Proveedor"));
        // Invoice 8 gives a single row of 300 for its two lines, and invoice 9, of work 5, is
        // absent. Invoices and notes show a number of seven digits; the work report and the
        // receipt show theirs as it is.
        QCOMPARE(Filas(lista, 5), (QStringList{"Facturas de Compra|0000008|05-11-2024|2 - MADERAS|300,00",
                                               "Facturas de Venta|2400015|05-11-2024|1 - ACME|500,00",
                                               "Notas de Venta|0000001|05-11-2024|1 - ACME|200,00",
                                               "Partes de Trabajo|6|06-11-2024|4 - RUIZ|150,00",
                                               "Recibos de Clientes|17|01-12-2024|1 - ACME|500,00"}));
        QCOMPARE(d->Label50->text(), QStringLiteral("Saldo:"));
        // 500 + 200 - 300 - 150 = 250. The receipt is listed but does not count, as adding it to
        // its own invoice would count the sale twice.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("250,00"));
        // Selects rows by code, with no key or mouse, and so calls the sum itself. The tests
        // further down cover the way a user selects.
        const auto seleccion = [&](std::initializer_list<int> filas) {
            lista->clearSelection();
            for (int i : filas) lista->topLevelItem(i)->setSelected(true);
            d->suma_seleccionados();
            return d->etiNombre_51->text();
        };
        // The purchase and the work report are both subtracted: -300 - 150 = -450. The receipt
        // alone gives 0,00 although its row shows 500,00.
        QCOMPARE(seleccion({0, 3}), QStringLiteral("-450,00"));
        QCOMPARE(seleccion({4}), QStringLiteral("0,00"));
        // Each kind opens its own window at its number.
        const std::vector<std::pair<int, QString>> ventanas{
            {0, "frmFacCompras"}, {1, "frmFacVentas"}, {2, "frmFacVentas"}, {3, "frmPartesTrabajo"}, {4, "frmRecibosPagos"}};
        for (const auto& [fila, nombre] : ventanas) {
            // The previous F6 left another window active, so the works window is brought back
            // first; its parent is the MDI frame to activate. F6 acts on the current row of the
            // focused list, which is why focus and row are set again each time.
            principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
            QApplication::processEvents();
            lista->setFocus();
            lista->setCurrentItem(lista->topLevelItem(fila));
            Tecla(Qt::Key_F6);
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            QWidget* abierta = principal->Area()->activeSubWindow()->widget();
            QCOMPARE(abierta->objectName(), nombre);
        }
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
        // One kind: its sum.
        d->comTipDocumentos->setCurrentText(QStringLiteral("Facturas de Venta"));
        d->comTipDocumentos_Click();
        d->Calcular();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("500,00"));
        // A kind with nothing booked to the work.
        d->comTipDocumentos->setCurrentText(QStringLiteral("Gastos"));
        d->comTipDocumentos_Click();
        d->Calcular();
        // An empty result still leaves one row in the list, with a text and no document, so
        // counting rows would not reveal it.
        QCOMPARE(Filas(lista, 1), QStringList{QStringLiteral("[Ninguno]")});
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
    }

    // The selected rows' figure follows the arrow keys, with Shift or
    // without, as it follows the mouse. The rows: 300 (a purchase,
    // subtracted), 500, 200, 150 (a work report, subtracted) and a paid
    // receipt (0); the refresh selects the first one found, the 500.
    void documentosConTeclas_data() {
        // Key and Shift travel in one number: the modifier uses a bit that no key code uses, so
        // both can be separated again in the test.
        QTest::addColumn<QList<int>>("teclas");  // each key, Qt::ShiftModifier added for Shift
        QTest::addColumn<QString>("cifra");
        constexpr int S = int(Qt::ShiftModifier);
        const int abajo = Qt::Key_Down, arriba = Qt::Key_Up, inicio = Qt::Key_Home, fin = Qt::Key_End;
        // Starting on row 1, the 500, one step down leaves just row 2 selected: 200. A second step
        // leaves row 3, the work report, which is subtracted: -150.
        QTest::newRow("abajo") << QList<int>{abajo} << "200,00";
        QTest::newRow("abajo dos veces") << QList<int>{abajo, abajo} << "-150,00";
        QTest::newRow("arriba") << QList<int>{arriba} << "-300,00";
        QTest::newRow("arriba y abajo") << QList<int>{arriba, abajo} << "500,00";
        QTest::newRow("fin") << QList<int>{fin} << "0,00";
        QTest::newRow("inicio") << QList<int>{inicio} << "-300,00";
        // With Shift the selection grows from row 1: 500 + 200 = 700, and one more step takes in
        // the work report, 700 - 150 = 550.
        QTest::newRow("Mayús+abajo") << QList<int>{S | abajo} << "700,00";
        QTest::newRow("Mayús+abajo dos veces") << QList<int>{S | abajo, S | abajo} << "550,00";
        QTest::newRow("Mayús+arriba") << QList<int>{S | arriba} << "200,00";
        // Going back up with Shift shrinks the range, so the work report drops out and the figure
        // returns from 550 to 700.
        QTest::newRow("Mayús+abajo dos veces y Mayús+arriba") << QList<int>{S | abajo, S | abajo, S | arriba} << "700,00";
        // Rows 1 to 4: 500 + 200 - 150 and the receipt, which adds 0. The 550 equals the figure of
        // the two-step case though one more row is selected.
        QTest::newRow("Mayús+fin") << QList<int>{S | fin} << "550,00";
        QTest::newRow("Mayús+inicio") << QList<int>{S | inicio} << "200,00";
        // The arrow without Shift ends the range and moves from the last row to row 3, which stays
        // selected alone: -150.
        QTest::newRow("Mayús+fin y arriba") << QList<int>{S | fin, arriba} << "-150,00";
        // Home moves the start of the range to row 0, so the five rows are selected and the figure
        // equals the whole balance, -300 + 500 + 200 - 150 = 250.
        QTest::newRow("inicio y Mayús+fin") << QList<int>{inicio, S | fin} << "250,00";
    }
    void documentosConTeclas() {
        QFETCH(QList<int>, teclas);
        QFETCH(QString, cifra);
        gModoB = true;
        ConDocumentos();
        PestanaDocumentos* d = DocumentosTrasF5();
        QVERIFY(d);
        QCOMPARE(d->lvDocumentos->topLevelItemCount(), 5);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->lvDocumentos));
        // The row selected starts the figure with its own amount.
        QCOMPARE(d->lvDocumentos->currentItem(), d->lvDocumentos->topLevelItem(1));
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("500,00"));
        // Splits each number back into the key and its Shift. The keys go one at a time to the
        // focused list, with the events run after each.
        for (int t : teclas) Tecla(t & ~int(Qt::ShiftModifier), Qt::KeyboardModifiers(t & int(Qt::ShiftModifier)));
        QCOMPARE(d->etiNombre_51->text(), cifra);
    }

    // Right after F5 the selected figure is the selected row's, by the same
    // rule a click gives it: a purchase first found is subtracted, a receipt
    // counts nothing.
    void documentosPrimeraFila_data() {
        QTest::addColumn<QStringList>("quitadas");  // the tables emptied of what ConDocumentos wrote
        QTest::addColumn<QString>("cifra");
        const QString ventas = QStringLiteral("Cabecera Facturas de Venta"), notas = QStringLiteral("Cabecera Notas de Venta");
        // With nothing removed, the sales invoice is selected although the purchase is listed
        // above it. Once sales invoices and notes are gone, the purchase is the first found and
        // gives -300.
        QTest::newRow("una venta") << QStringList{} << "500,00";
        QTest::newRow("una compra") << QStringList{ventas, notas} << "-300,00";
        QTest::newRow("un recibo") << QStringList{ventas, notas, QStringLiteral("Cabecera Facturas de Compra"), QStringLiteral("Partes de Trabajo")}
                                   << "0,00";
    }
    void documentosPrimeraFila() {
        QFETCH(QStringList, quitadas);
        QFETCH(QString, cifra);
        gModoB = true;
        ConDocumentos();
        // Done after the rows are written and before the window opens. Emptying the table of
        // headers is enough to take the documents off the list, so their lines are left alone.
        for (const QString& t : quitadas) BaseDatosCompartida().Execute(db::SentenciaSql("DELETE FROM %1", {db::Identificador::De(t)}));
        PestanaDocumentos* d = DocumentosTrasF5();
        QVERIFY(d);
        QTreeWidget* lista = d->lvDocumentos;
        // One row is selected and it is also the current one, so the arrow keys start from the row
        // whose figure is shown.
        QCOMPARE(lista->selectedItems().size(), 1);
        QCOMPARE(lista->selectedItems().front(), lista->currentItem());
        QCOMPARE(d->etiNombre_51->text(), cifra);
        // A click on the row shown selected gives the same figure.
        const QRect celda = lista->visualItemRect(lista->currentItem());
        // The row's rectangle is measured in the coordinates of the viewport, so the click has to
        // be sent there and not to the list itself.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
        QApplication::processEvents();
        QCOMPARE(d->etiNombre_51->text(), cifra);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaObras)

}  // namespace PRUEBA_UNICA

#include "tst_frmObras.moc"
