// The remittance window offscreen in the real main window: opened from the
// menu, its settings, the creditor identifier, the receipt list with its
// ticks and totals, the account change and the file run as the user starts it.

#include "app/Composicion.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/settings/Configuracion.h"
#include "support/EmpresaPrueba.h"
#include "support/OtroPrograma.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "support/RemesaRetenida.h"
#include "utilities/frmCambioCuenta.h"
#include "utilities/frmEmisionRecibos.h"
#include "banking/iban.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

// Runs the event loop twice, so that work queued while the first round is being handled gets its
// turn in the second. Tests call it after a click or key and before they read the window. It does
// not deliver deferred deletions; fechaIncorrecta sends those itself.
void Procesar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// Reads one stored setting as text. The section defaults to "Opciones"; the bank folder is kept
// under "Empresa", so for that one the section must be given.
QString Ajuste(const char* clave, const char* seccion = "Opciones") {
    return configuracion::Leer(kTituloAplicacion, QString::fromLatin1(seccion), QString::fromLatin1(clave));
}
// Stores a setting ahead of the window. Tests call it before Abrir, because the window takes its
// stored values while it opens.
void Ajustar(const char* clave, const QString& valor, const char* seccion = "Opciones") {
    configuracion::Guardar(kTituloAplicacion, QString::fromLatin1(seccion), QString::fromLatin1(clave), valor);
}

// One receipt row for Recibos. The five bank texts must be real strings, as the first character of
// each is read; "" means the column is left out of the row. A default vencimiento is an invalid
// QDate, which Recibos turns into today, the date the window's range starts with.
struct ReciboPrueba {
    int numero;
    int cliente;
    float importe;
    const char* estado;
    const char *iban, *entidad, *sucursal, *dc, *cuenta;
    QDate vencimiento = {};  // today when not given
};

// Clients 1 and 2 signed their mandates on 01-05-2020, but those in sinFirma.
void Recibos(std::initializer_list<ReciboPrueba> recibos, const QList<int>& sinFirma = {}) {
    // Writes both clients and then the given receipts straight into the shared database. The
    // clients are written on each call, even with an empty list, so a test calls it once; receipts
    // that come later go through ReciboPendiente, which leaves the clients alone.
    db::BaseDatos& bd = BaseDatosCompartida();
    for (int c : {1, 2})
        pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), c)
            .Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(c))
            .Con(QStringLiteral("FechaFirma"), sinFirma.contains(c) ? db::Valor::Nulo() : db::Valor(QDate(2020, 5, 1)))
            .Guardar();
    // The invoice is the receipt number plus 100, so receipt 2 belongs to invoice 102;
    // remesaRepetida counts on that when it reads invoices back from the bank file. Currency 2
    // matches the main currency that init sets.
    for (const ReciboPrueba& r : recibos) {
        pruebas::Fila f(bd, QStringLiteral("Recibos de Clientes"));
        f.Con(QStringLiteral("Numero Recibo"), r.numero).Con(QStringLiteral("Cliente"), r.cliente).Con(QStringLiteral("Factura"), r.numero + 100)
            .Con(QStringLiteral("Moneda"), std::int16_t(2)).Con(QStringLiteral("Importe"), r.importe)
            .Con(QStringLiteral("Vencimiento"), r.vencimiento.isValid() ? r.vencimiento : QDate::currentDate()).Con(QStringLiteral("Estado"), QString::fromLatin1(r.estado));
        // An empty text leaves its column unwritten, which is how tests make receipts with missing
        // bank data. In listado, receipt 2 gets nothing but its IBAN prefix, and receipts 3 and 4
        // get none of the five.
        for (auto [campo, valor] : {std::pair{"IBAN", r.iban}, {"Entidad", r.entidad}, {"Sucursal", r.sucursal}, {"DC", r.dc}, {"Cuenta", r.cuenta}})
            if (*valor) f.Con(QString::fromLatin1(campo), QString::fromLatin1(valor));
        f.Guardar();
    }
}

// A pending receipt of that client, due today, with a full account, of
// invoice 100 + numero (the clients are Recibos' own).
void ReciboPendiente(int numero, int cliente, float importe) {
    // Touches no client, so it can be called again and again in one test, as importesNoCobrables
    // does, or between two remittances, as remesaRepetida does. A negative or zero importe is
    // stored as given.
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Recibos de Clientes")).Con(QStringLiteral("Numero Recibo"), numero)
        .Con(QStringLiteral("Cliente"), cliente).Con(QStringLiteral("Factura"), numero + 100).Con(QStringLiteral("Moneda"), std::int16_t(2))
        .Con(QStringLiteral("Importe"), importe).Con(QStringLiteral("Vencimiento"), QDate::currentDate())
        .Con(QStringLiteral("Estado"), QStringLiteral("Pendiente")).Con(QStringLiteral("IBAN"), QStringLiteral("ES91"))
        .Con(QStringLiteral("Entidad"), QStringLiteral("2100")).Con(QStringLiteral("Sucursal"), QStringLiteral("0418"))
        .Con(QStringLiteral("DC"), QStringLiteral("45")).Con(QStringLiteral("Cuenta"), QStringLiteral("0200051332")).Guardar();
}

// Reads one column of a receipt from the database, not from the window, so it shows what was
// really saved. The column name goes in as an identifier because a ? placeholder can stand for a
// value but not for a name.
QString Campo(int recibo, const char* campo) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT %1 FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = ?", {db::Identificador::De(QString::fromLatin1(campo))}),
                {db::Valor(recibo)})
        .Texto();
}

// A box's text as it shows.
QString Mostrado(const QWidget* w, const char* caja) {
    // Reads the "text" property instead of casting, so it works for any kind of box that has one.
    // A box that is not found gives "(sin name)", which makes the comparison fail with the missing
    // name in view.
    const auto* c = w->findChild<QWidget*>(QString::fromLatin1(caja));
    return c ? c->property("text").toString() : QStringLiteral("(sin %1)").arg(QString::fromLatin1(caja));
}

// The user enters the box, types over its text and leaves it with Tab, each
// key going to the control focused by then.
void TeclearFecha(QWidget* w, const char* caja, const QString& texto) {
    // Types into a date box through the focus, as the keyboard would. Passing an empty texto
    // leaves the box empty, which fechaVacia uses. The final Tab matters: leaving the box is what
    // makes the window check the date and rewrite it as dd-MM-yyyy.
    auto* c = w->findChild<QWidget*>(QString::fromLatin1(caja));
    // QVERIFY leaves with a bare return, so a helper that uses it has to return void.
    QVERIFY(c);
    c->setFocus(Qt::TabFocusReason);
    Procesar();
    QWidget* foco = QApplication::focusWidget();
    // The focus may rest on the box itself or on an inner editor of it; either is accepted, and
    // the keys go to whichever holds it.
    QVERIFY(foco == c || c->isAncestorOf(foco));
    // With the old text selected, the single Delete that follows removes it whole, so the new text
    // does not mix with the date already shown.
    if (auto* linea = qobject_cast<QLineEdit*>(foco)) linea->selectAll();
    QTest::keyClick(foco, Qt::Key_Delete);
    QTest::keyClicks(foco, texto);
    // The focus is asked for again here, since typing may have moved it to another control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Procesar();
}

// The ticks of the receipt rows, after the heading.
QList<bool> Marcas(const QListWidget* l) {
    // Row 0 is the heading, so entry 0 of the result is row 1 of the list. An empty list has no
    // heading either and gives an empty result.
    QList<bool> r;
    for (int i = 1; i < l->count(); ++i) r << (l->item(i)->checkState() == Qt::Checked);
    return r;
}

}  // namespace

// Each test fills the database and the settings, opens the window with Abrir, supplies the answers
// to the coming questions, acts on the controls and then checks messages, file and receipt rows.
// Answers are given before the click that raises the questions, in the order in which they will be
// asked. A function ending in _data supplies the rows for the test of the same name, and init and
// cleanup run around each of those rows.
class PruebaEmisionRecibos : public PruebaConPrincipal {
    Q_OBJECT

    frmEmisionRecibos* Abrir() {
        // Opens the window by its menu entry, so the menu wiring is tested too. The result is null
        // when no child window is active or the active one is of another type.
        principal->Item(QStringLiteral("mnuUtiEmisionRecibos"))->trigger();
        Procesar();
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmEmisionRecibos*>(sub->widget()) : nullptr;
    }
    // Closes the window with Escape pressed in the start date box. Closing is what stores the
    // settings, so tests read them with Ajuste after this call. The window deletes itself once
    // closed, so the pointer must not be used again; identificadorPropio calls Abrir for a new
    // one.
    void Cerrar(frmEmisionRecibos* w) {
        QTest::keyClick(w->txtFechaInicio, Qt::Key_Escape);
        Procesar();
    }
    // Works the path out from the current directory at each call, so the result follows any change
    // of directory. init creates the folder, and a test that writes there stores this path as
    // CarpetaBanco before it opens the window.
    QString Carpeta() const { return QDir::current().absoluteFilePath(QStringLiteral("banco")); }
    // The creditor's account a bank needs, in the window's boxes.
    static void CuentaAcreedor(frmEmisionRecibos* w) {
        // Fills in 2100 0418 45 0200051332, whose check digits are right. The IBAN prefix is set
        // just when its box is empty, so a prefix loaded or typed earlier stays; remesaRepetida
        // calls this twice on the same window.
        w->txtEntidad->setText(QStringLiteral("2100"));
        w->txtSucursal->setText(QStringLiteral("0418"));
        w->txtDC->setText(QStringLiteral("45"));
        w->txtCuenta->setText(QStringLiteral("0200051332"));
        if (w->txtIban->text().isEmpty()) w->txtIban->setText(QStringLiteral("ES91"));
    }
    // The receipts listed and the file "enero" made of the ticked ones, the
    // question to mark them paid answered so.
    void RemesaEnero(frmEmisionRecibos* w, Respuesta marcar) {
        w->cmdMostrar->click();
        Procesar();
        w->cmbFormato->setCurrentIndex(0);
        // The answers follow the order of the run: first the remittance name, then the question
        // about marking as paid, last the closing message. A run that stops earlier asks for
        // fewer, so tests of refusals supply their own instead of calling this method.
        e->ui.ResponderEntrada(QStringLiteral("enero"));
        e->ui.Responder(marcar);
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        w->cmdProcesar->click();
        Procesar();
    }

private slots:
    // Runs once, before the first init, so the windows are registered by the time a test triggers
    // the menu.
    void initTestCase() { RegistrarVentanas(); }
    // Runs before each test and each data row, and gives them the same start: no settings, a main
    // window, euros, a known company and an empty bank folder.
    void init() {
        // The settings go before the main window opens, so nothing stored by an earlier test is
        // read. primeraApertura rests on this when it expects empty account boxes and the default
        // folder.
        QFile::remove(configuracion::Fichero(kTituloAplicacion));
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        // The same currency number that Recibos and ReciboPendiente write in the receipts' Moneda
        // column.
        gMonedaPrincipal = 2;
        // Together with the country ES this tax number gives the identifier ES97-000-B12345678
        // that several tests expect; changing it changes the 97 as well.
        gNIFEmpresa = QStringLiteral("B12345678");
        // Accents and ñ are there on purpose: primeraApertura expects them turned into plain
        // capitals in the creditor's name box.
        gRazonSocialEmpresa = QStringLiteral("Carpintería Peña y Muñoz");
        // Removed and made again, because many tests list the folder and expect no file at all
        // after a refused run.
        QDir(Carpeta()).removeRecursively();
        QDir().mkpath(Carpeta());
    }
    // Qt Test calls this after a failed test too, so the next init does not find the old main
    // window still open.
    void cleanup() { CerrarPrincipal(); }

    // Enter after each date goes on to the next box, the date checked as it is left.
    void introTrasFecha() {
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        // The three boxes go through the same steps. The typed date is already in the final form,
        // so finding it unchanged after Return shows that the check on leaving accepted it.
        const QList<QLineEdit*> fechas{w->txtFechaInicio, w->txtFechaFin, w->txtFechaVencimiento};
        for (QLineEdit* f : fechas) {
            f->setFocus(Qt::TabFocusReason);
            Procesar();
            f->selectAll();
            QTest::keyClicks(f, QStringLiteral("05-01-2027"));
            QTest::keyClick(f, Qt::Key_Return);
            Procesar();
            QVERIFY2(QApplication::focusWidget() != f, qPrintable(f->objectName()));
            QCOMPARE(f->text(), QStringLiteral("05-01-2027"));
        }
        // A second pass on the start box is stricter. The loop above asks merely that the focus
        // has moved; here it must land on the very next control of the focus chain.
        w->txtFechaInicio->setFocus(Qt::TabFocusReason);
        Procesar();
        QTest::keyClick(w->txtFechaInicio, Qt::Key_Return);
        Procesar();
        QCOMPARE(QApplication::focusWidget(), w->txtFechaInicio->nextInFocusChain());
        Cerrar(w);
    }

    void primeraApertura() {
        // The window as it opens with no settings stored at all. It fixes the defaults that the
        // other tests start from: state "Pendiente", today as date, business code 000 and no rows
        // listed until they are asked for.
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Emisión de Recibos"));
        QVERIFY(!w->chkIdentificadorAcreedor->isChecked());
        QVERIFY(w->txtIdentificadorAcreedor->isReadOnly());
        QCOMPARE(w->txtCodigoComercialAcreedor->text(), QStringLiteral("000"));
        for (QLineEdit* c : {w->txtIban, w->txtEntidad, w->txtSucursal, w->txtDC, w->txtCuenta}) QVERIFY(c->text().isEmpty());
        // With no CarpetaBanco stored, the bank folder falls back to the program's own path.
        QCOMPARE(w->bdCampo->text(), gRutaPrograma);
        // No country yet: no identifier either.
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QString());
        // No branch is stored, so the window has no reason to ask for the country; paisAlCargar
        // covers the opposite case.
        QVERIFY(e->ui.Entradas().isEmpty());
        QCOMPARE(w->txtNombreAcreedor->text(), QStringLiteral("CARPINTERIA PENA Y MUNOZ"));
        QCOMPARE(w->comEstado->currentText(), QStringLiteral("Pendiente"));
        QCOMPARE(w->cmbFormato->currentText(), QStringLiteral("Selecciones un Cuaderno"));
        // The run cannot start before receipts have been listed. listado checks that the button is
        // enabled after that.
        QVERIFY(!w->cmdProcesar->isEnabled());
        QVERIFY(!w->pbListados->isVisible());
        QCOMPARE(w->lstResultados->count(), 0);
        QCOMPARE(w->txtFechaVencimiento->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QVERIFY(!w->chk_RellenarBic->isChecked());
    }

    // A branch stored without its IBAN prefix: the country is asked at load.
    void paisAlCargar() {
        // The four account settings are stored and ibanRemesaRecibos is not, which makes the
        // window ask for the country while it loads.
        Ajustar("EntidadRemesaRecibos", QStringLiteral("2100"));
        Ajustar("SucursalRemesaRecibos", QStringLiteral("0418"));
        Ajustar("DCRemesaRecibos", QStringLiteral("45"));
        Ajustar("CuentaRemesaRecibos", QStringLiteral("0200051332"));
        // Given before Abrir, because the question comes during the opening. The lower-case answer
        // also checks that the country is put in capitals: "es" ends up as ES91.
        e->ui.ResponderEntrada(QStringLiteral("es"));
        frmEmisionRecibos* w = Abrir();
        QCOMPARE(e->ui.Entradas().size(), 1);
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Codigo Del pais España = ES"));
        QCOMPARE(e->ui.Entradas().at(0).titulo, QStringLiteral("Calculo IBAN"));
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("ES"));
        // The 91 comes from the IBAN rule: 2100 0418 45 0200051332 followed by 142800 (E = 14, S =
        // 28, then 00) leaves 7 when divided by 97, and 98 - 7 = 91.
        QCOMPARE(w->txtIban->text(), QStringLiteral("ES91"));
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QStringLiteral("ES97-000-B12345678"));
        // An account without its 20 digits is refused: nothing asked, the prefix kept.
        w->txtCuenta->setText(QStringLiteral("020005133"));
        e->ui.Responder(Respuesta::Aceptar);
        w->cmdCalculoIban->click();
        // Still one question, the one asked while loading. The account now has 4 + 4 + 2 + 9 = 19
        // digits, so the button stops at the message and the country is not asked again.
        QCOMPARE(e->ui.Entradas().size(), 1);
        QCOMPARE(e->Textos(), QStringList{kCuentaIncompleta});
        QCOMPARE(w->txtIban->text(), QStringLiteral("ES91"));
    }

    // The creditor identifier needs the account's country: until the IBAN
    // box starts with two letters it is empty, never half made; it follows
    // the box as it is typed.
    void identificadorSinPais_data() {
        // Rows go from no country to a full prefix. "E" and "91" lack two leading letters and give
        // no identifier. "ES" and "es91" give the same one, since case does not matter and the
        // digits after the country play no part.
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("identificador");
        QTest::newRow("nada") << QString() << QString();
        QTest::newRow("una letra") << QStringLiteral("E") << QString();
        QTest::newRow("cifras") << QStringLiteral("91") << QString();
        QTest::newRow("país") << QStringLiteral("ES") << QStringLiteral("ES97-000-B12345678");
        QTest::newRow("país en minúsculas") << QStringLiteral("es91") << QStringLiteral("ES97-000-B12345678");
    }
    void identificadorSinPais() {
        QFETCH(QString, iban);
        QFETCH(QString, identificador);
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QString());
        w->SSTab1->setCurrentIndex(1);
        w->txtIban->setFocus();
        // Typed key by key rather than set at once, so the identifier is worked out again at each
        // change. In the "es91" row the box passes through "e", still without a country, before
        // "es" makes the identifier appear.
        QTest::keyClicks(w->txtIban, iban);
        Procesar();
        QCOMPARE(w->txtIdentificadorAcreedor->text(), identificador);
        // Emptied again, nothing is shown again.
        w->txtIban->clear();
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QString());
    }

    // Covers the user's own identifier over two openings: loaded from the settings, edited, stored
    // on closing, loaded again, and replaced by the computed one when the box is unticked.
    void identificadorPropio() {
        Ajustar("chkIdentificadorAcreedor", QStringLiteral("1"));
        Ajustar("IdentificadorAcreedor", QStringLiteral("ES12-ABC-X1"));
        Ajustar("IdentificadorAcreedor", QStringLiteral("ES12-ABC-X1"));
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w->chkIdentificadorAcreedor->isChecked());
        QVERIFY(!w->txtIdentificadorAcreedor->isReadOnly());
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QStringLiteral("ES12-ABC-X1"));
        // Seven characters without separators or more: the business code follows.
        w->txtIdentificadorAcreedor->setText(QStringLiteral("ES55 - XYZ / Q1"));
        QCOMPARE(w->txtCodigoComercialAcreedor->text(), QStringLiteral("XYZ"));
        w->txtIdentificadorAcreedor->setText(QStringLiteral("ES55-X"));
        QCOMPARE(w->txtCodigoComercialAcreedor->text(), QStringLiteral("XYZ"));
        // Editing the code while ticked changes nothing else.
        w->txtCodigoComercialAcreedor->setText(QStringLiteral("777"));
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QStringLiteral("ES55-X"));
        w->txtIdentificadorAcreedor->setText(QStringLiteral("ES55-XYZ-Q1"));
        // The settings are written on closing, so the two checks that follow must come after it.
        Cerrar(w);
        QCOMPARE(Ajuste("IdentificadorAcreedor"), QStringLiteral("ES55-XYZ-Q1"));
        QCOMPARE(Ajuste("chkIdentificadorAcreedor"), QStringLiteral("1"));

        // A new window, which loads the identifier stored a moment ago. The old pointer is
        // replaced because that window has been closed.
        w = Abrir();
        // While ticked the country typed leaves the identifier typed alone.
        QTest::keyClicks(w->txtIban, QStringLiteral("ES91"));
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QStringLiteral("ES55-XYZ-Q1"));
        // Unticking goes back to the computed identifier: the box is read-only again, the business
        // code returns to 000, and the text is built from the country typed in the IBAN box, the
        // check digits, that code and the tax number.
        w->chkIdentificadorAcreedor->click();
        QCOMPARE(w->txtCodigoComercialAcreedor->text(), QStringLiteral("000"));
        QVERIFY(w->txtIdentificadorAcreedor->isReadOnly());
        QCOMPARE(w->txtIdentificadorAcreedor->text(), QStringLiteral("ES97-000-B12345678"));
        // Ticking keeps the computed identifier as the starting text.
        const QString calculado = w->txtIdentificadorAcreedor->text();
        w->chkIdentificadorAcreedor->click();
        QCOMPARE(w->txtIdentificadorAcreedor->text(), calculado);
        // Unticked again before closing, so that "0" is stored. The identifier setting is checked
        // afterwards to show that the computed text does not overwrite the user's own.
        w->chkIdentificadorAcreedor->click();
        Cerrar(w);
        QCOMPARE(Ajuste("chkIdentificadorAcreedor"), QStringLiteral("0"));
        QCOMPARE(Ajuste("IdentificadorAcreedor"), QStringLiteral("ES55-XYZ-Q1"));  // left as it was
    }

    // Fills the account boxes and the folder, closes the window and compares each setting with
    // what was left in its box.
    void ajustesAlCerrar() {
        frmEmisionRecibos* w = Abrir();
        QTest::keyClicks(w->txtEntidad, QStringLiteral("21a0-0"));
        QCOMPARE(w->txtEntidad->text(), QStringLiteral("2100"));  // digits only, four at most
        w->txtSucursal->setText(QStringLiteral("0418"));
        // Nine digits on purpose, one short of a full account. The check digits are worked out
        // from 0200051332, yet the box, and later the setting, keep the text without its leading
        // zero.
        w->txtCuenta->setText(QStringLiteral("200051332"));
        // Leaving the account box fills the check digits from the zero-padded account.
        w->txtCuenta->setFocus();
        w->txtIban->setFocus();
        Procesar();
        // By the Spanish weighting, branch 2100 0418 adds up to 95, which leaves 7 over 11, and 11
        // - 7 = 4. Account 0200051332 adds up to 105, which leaves 6, and 11 - 6 = 5. Together
        // they make 45.
        QCOMPARE(w->txtDC->text(), QStringLiteral("45"));
        w->txtIban->setText(QStringLiteral("ES91"));
        // An empty folder answer must leave the path as it was. The real folder is given in a
        // second click.
        e->ui.ResponderCarpeta(QString());
        w->cmdExaminar->click();
        QCOMPARE(w->bdCampo->text(), gRutaPrograma);
        e->ui.ResponderCarpeta(Carpeta());
        w->cmdExaminar->click();
        QCOMPARE(w->bdCampo->text(), Carpeta());
        QCOMPARE(QDir::currentPath(), QDir(gRutaPrograma).absolutePath());
        // Choosing a folder left the current directory at the program's path. It is set back to
        // the test's working folder, since Carpeta and other relative paths depend on it.
        QDir::setCurrent(pruebas::CarpetaTrabajo());
        Cerrar(w);
        QVERIFY(principal->Area()->subWindowList().isEmpty());
        QCOMPARE(Ajuste("EntidadRemesaRecibos"), QStringLiteral("2100"));
        QCOMPARE(Ajuste("SucursalRemesaRecibos"), QStringLiteral("0418"));
        QCOMPARE(Ajuste("DCRemesaRecibos"), QStringLiteral("45"));
        QCOMPARE(Ajuste("CuentaRemesaRecibos"), QStringLiteral("200051332"));
        QCOMPARE(Ajuste("ibanRemesaRecibos"), QStringLiteral("ES91"));
        QCOMPARE(Ajuste("CodigoComercialAcreedor"), QStringLiteral("000"));
        QCOMPARE(Ajuste("CarpetaBanco", "Empresa"), Carpeta());
        // The identifier was not the user's own here, so closing must not create this setting at
        // all, not even an empty one.
        QVERIFY(!configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), QStringLiteral("IdentificadorAcreedor")));
    }

    // Follows one list through its life: first listing, ticks by keyboard, change of state and an
    // empty range. The expected ticks differ between the first listing and the one after a state
    // is picked.
    void listado() {
        // Receipt 1 has a full account, 2 just an IBAN prefix, 3 and 4 no bank data, and 5 is
        // already paid. Under "Pendiente" the first four are listed, 1 and 2 ticked, and 3 and 4
        // share a single warning.
        Recibos({{1, 1, 10.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {2, 2, 20.25f, "Pendiente", "ES91", "", "", "", ""},
                 {3, 2, 1234.5f, "Pendiente", "", "", "", "", ""},
                 {4, 1, 7.0f, "Pendiente", "", "", "", "", ""},
                 {5, 1, 3.0f, "Pagado", "ES91", "2100", "0418", "45", "0200051332"}});
        frmEmisionRecibos* w = Abrir();
        e->ui.Responder(Respuesta::Aceptar);
        w->cmdMostrar->click();
        Procesar();
        // One warning however many receipts lack every bank field.
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().at(0).texto, QStringLiteral("ATENCIÓN, HAY FILAS DE RECIBOS NO MARCADAS DEBIDO A QUE ESOS RECIBOS "
                                                              "TIENEN LOS DATOS BANCARIOS INCOMPLETOS."));
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Aviso"));
        QCOMPARE(e->ui.Mensajes().at(0).icono, ui::Icono::Informacion);
        // The heading and four receipts; the paid one is filtered out.
        QCOMPARE(w->lstResultados->count(), 5);
        QCOMPARE(w->lstResultados->item(0)->text(), CabeceraRecibosRemesa());
        QCOMPARE(Marcas(w->lstResultados), (QList<bool>{true, true, false, false}));
        QCOMPARE(w->txtNumeroMarcados->text(), QStringLiteral("2"));
        // 10,50 + 20,25, the two ticked receipts.
        QCOMPARE(w->txtImporteMarcados->text(), QStringLiteral("30,75"));
        QVERIFY(w->lstResultados->item(3)->text().contains(QStringLiteral("    1.234,50")));
        // The due date written as every date of the program, as the date boxes show it.
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        QCOMPARE(w->txtFechaInicio->text(), hoy);
        QVERIFY2(w->lstResultados->item(1)->text().contains(QStringLiteral("   ") + hoy + QStringLiteral("  ")),
                 qPrintable(w->lstResultados->item(1)->text()));
        QVERIFY(w->cmdProcesar->isEnabled());
        // The heading is no receipt: it has no box to tick, and Space on it
        // changes nothing; on a receipt it ticks, and the totals recount at once.
        QListWidgetItem* cabecera = w->lstResultados->item(0);
        QVERIFY(!(cabecera->flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!cabecera->data(Qt::CheckStateRole).isValid());
        w->lstResultados->setFocus();
        w->lstResultados->setCurrentRow(0);
        QTest::keyClick(w->lstResultados, Qt::Key_Space);
        QVERIFY(!cabecera->data(Qt::CheckStateRole).isValid());
        QCOMPARE(w->txtNumeroMarcados->text(), QStringLiteral("2"));
        // Row 3 is receipt 3, of 1.234,50. Ticking it by hand works although it has no bank data,
        // and takes the total from 30,75 to 1.265,25.
        w->lstResultados->setCurrentRow(3);
        QTest::keyClick(w->lstResultados, Qt::Key_Space);
        QCOMPARE(Marcas(w->lstResultados), (QList<bool>{true, true, true, false}));
        QCOMPARE(w->txtNumeroMarcados->text(), QStringLiteral("3"));
        // The total with the thousands point, as the rows show amounts.
        QCOMPARE(w->txtImporteMarcados->text(), QStringLiteral("1.265,25"));
        // A state picked: only receipts with an account number stay ticked.
        e->ui.Responder(Respuesta::Aceptar);
        // Changing the state lists again by itself, with no click on cmdMostrar. The warning comes
        // up again, so its answer is given first. Receipt 2 now loses its tick, because it has no
        // account number, and the paid receipt 5 comes in ticked.
        w->comEstado->setCurrentIndex(w->comEstado->findText(QStringLiteral("Todos")));
        Procesar();
        QCOMPARE(w->lstResultados->count(), 6);
        QCOMPARE(Marcas(w->lstResultados), (QList<bool>{true, false, false, false, true}));
        // Nothing in the range: no heading, zeros, the button as it was.
        w->txtFechaInicio->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd-MM-yyyy")));
        w->txtFechaFin->setText(QDate::currentDate().addDays(2).toString(QStringLiteral("dd-MM-yyyy")));
        w->cmdMostrar->click();
        QCOMPARE(w->lstResultados->count(), 0);
        QCOMPARE(w->txtNumeroMarcados->text(), QStringLiteral("0"));
        QCOMPARE(w->txtImporteMarcados->text(), QStringLiteral("0,00"));
        QVERIFY(w->cmdProcesar->isEnabled());
    }

    // The three dates are typed as every date of the program: six or eight
    // digits, or a date with its separators, shown as dd-mm-yyyy once the box
    // is left; the list holds the receipts due in the range typed, and the
    // remittance is dated as typed.
    void fechasTecleadas_data() {
        // The first two dates are the range and both ends count: the first row, 15-01 to 31-01,
        // takes receipts 2 and 3, due exactly on those days. The third date filters nothing; it is
        // the day written on the remittance.
        QTest::addColumn<QStringList>("tecleado");  // F. Inicio, F. Fin, F. Emisión Remesa
        QTest::addColumn<QStringList>("mostrado");
        QTest::addColumn<QStringList>("listados");
        using L = QStringList;
        QTest::newRow("ocho cifras") << L{"15012027", "31012027", "01022027"} << L{"15-01-2027", "31-01-2027", "01-02-2027"}
                                     << L{"2", "3"};
        QTest::newRow("seis cifras") << L{"150127", "010227", "050227"} << L{"15-01-2027", "01-02-2027", "05-02-2027"}
                                     << L{"2", "3", "4"};
        QTest::newRow("con separadores") << L{"14/01/2027", "15-1-2027", "3-2-2027"} << L{"14-01-2027", "15-01-2027", "03-02-2027"}
                                         << L{"1", "2"};
        QTest::newRow("un solo día") << L{"2-2-2027", "2-2-2027", "020227"} << L{"02-02-2027", "02-02-2027", "02-02-2027"} << L{"5"};
    }
    void fechasTecleadas() {
        QFETCH(QStringList, tecleado);
        QFETCH(QStringList, mostrado);
        QFETCH(QStringList, listados);
        const char* cuenta[] = {"ES91", "2100", "0418", "45", "0200051332"};
        // The due dates sit on or next to the limits used in the data rows, so a range one day too
        // wide or too narrow changes the list of receipts.
        Recibos({{1, 1, 1.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4], QDate(2027, 1, 14)},
                 {2, 1, 2.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4], QDate(2027, 1, 15)},
                 {3, 2, 3.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4], QDate(2027, 1, 31)},
                 {4, 2, 4.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4], QDate(2027, 2, 1)},
                 {5, 1, 5.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4], QDate(2027, 2, 2)}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        const char* cajas[] = {"txtFechaInicio", "txtFechaFin", "txtFechaVencimiento"};
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        for (const char* caja : cajas) QCOMPARE(Mostrado(w, caja), hoy);
        // One box after another, each left with Tab, so a date is already rewritten in its final
        // form before the next is typed.
        for (int i = 0; i < 3; ++i) {
            TeclearFecha(w, cajas[i], tecleado[i]);
            QCOMPARE(Mostrado(w, cajas[i]), mostrado[i]);
        }
        QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
        Procesar();
        QStringList vistos;
        // ListaRecibos holds the receipts without the heading row, so it can be compared directly
        // with the expected numbers.
        for (const ReciboRemesa& r : w->ListaRecibos) vistos << r.NumeroRecibo;
        QCOMPARE(vistos, listados);
        QCOMPARE(w->txtNumeroMarcados->text(), QString::number(listados.size()));
        // The remittance takes its date from the third box.
        w->cmbFormato->setCurrentIndex(0);
        e->ui.ResponderEntrada(QStringLiteral("enero"));
        // "No" keeps the receipts from being marked as paid; the note that names the remittance is
        // written all the same, and it is what gets checked below.
        e->ui.Responder(Respuesta::No);
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Proceso finalizado"));
        // The day in the note must be the one typed in the third box, for example 01-02-2027, and
        // not today's date.
        for (const QString& n : listados) {
            const QString nota = Campo(n.toInt(), "Observaciones");
            QVERIFY2(nota.startsWith(QStringLiteral("Inlcuido en la remesa del día: ") + mostrado[2] + QLatin1Char(' ')), qPrintable(nota));
        }
    }

    // Receipts another program changed after the list was shown are left
    // out of the file, and the user is told which; with none left no file
    // is made, and no file is announced.
    void recibosCambiadosPorOtro_data() {
        // "textos" lists the messages in order. Two of them mean a file was made, and one means
        // the run ended without it; the test uses that count to decide which answers to give and
        // whether to expect a file. The rows also cover the wording for one, two and three
        // receipts.
        QTest::addColumn<QList<int>>("cambiados");
        QTest::addColumn<QStringList>("textos");
        const QString hecho = QStringLiteral("La generación del fichero fue completada correctamente.\r\n");
        const QString pregunta = QStringLiteral("\r\n¿Desea marcar todos los registros como pagados?");
        QTest::newRow("uno") << QList<int>{2}
                             << QStringList{hecho + QStringLiteral("No se ha incluido el recibo 2: después de listarlo, otro programa lo ha "
                                                                   "puesto en otra remesa, lo ha cambiado o lo ha borrado.") + pregunta,
                                            QStringLiteral("Proceso finalizado")};
        QTest::newRow("dos") << QList<int>{1, 3}
                             << QStringList{hecho + QStringLiteral("No se han incluido los recibos 1 y 3: después de listarlos, otro programa "
                                                                   "los ha puesto en otra remesa, los ha cambiado o los ha borrado.") + pregunta,
                                            QStringLiteral("Proceso finalizado")};
        QTest::newRow("todos") << QList<int>{1, 2, 3}
                               << QStringList{QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar.\r\n"
                                                             "No se han incluido los recibos 1, 2 y 3: después de listarlos, otro programa "
                                                             "los ha puesto en otra remesa, los ha cambiado o los ha borrado.")};
    }
    void recibosCambiadosPorOtro() {
        QFETCH(QList<int>, cambiados);
        QFETCH(QStringList, textos);
        const char* cuenta[] = {"ES91", "2100", "0418", "45", "0200051332"};
        Recibos({{1, 1, 1.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4]},
                 {2, 1, 2.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4]},
                 {3, 2, 3.0f, "Pendiente", cuenta[0], cuenta[1], cuenta[2], cuenta[3], cuenta[4]}});
        QVERIFY(QDir().mkpath(Carpeta()));
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
        Procesar();
        QCOMPARE(w->txtNumeroMarcados->text(), QStringLiteral("3"));
        const std::vector<db::Valor> numeros(cambiados.begin(), cambiados.end());
        // Written directly to the database once the list is on screen, so the window still holds
        // the receipts as pending and ticked when the run starts.
        BaseDatosCompartida().Execute(db::SentenciaSql("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE %1",
                                                       {db::Condicion::En(db::Identificador::De(QStringLiteral("Numero Recibo")), numeros)}));
        w->cmbFormato->setCurrentIndex(0);
        e->ui.ResponderEntrada(QStringLiteral("enero"));
        // The question about marking as paid comes up just when a file was made. The Aceptar after
        // it answers the last message in either case.
        if (textos.size() > 1) e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
        Procesar();
        QStringList vistos;
        for (const auto& m : e->ui.Mensajes()) vistos << m.texto;
        QCOMPARE(vistos, textos);
        QCOMPARE(QFile::exists(Carpeta() + QStringLiteral("/enero")), textos.size() > 1);
        // The note with the remittance name must be on the receipts that went into the file and
        // absent from those changed by the other program.
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(Campo(n, "Observaciones").contains(QStringLiteral("'enero'")), !cambiados.contains(n));
        // The list shows the receipts as they are now.
        QCOMPARE(w->ListaRecibos.size(), std::size_t(0));
    }

    // A text that is no date is refused when the box is left, as in every
    // date box: the message, the focus back in the box, the text kept.
    void fechaIncorrecta_data() {
        QTest::addColumn<QString>("caja");
        // One row per date box; the name serves both to find the box and to compare with the
        // focused control.
        for (const char* c : {"txtFechaInicio", "txtFechaFin", "txtFechaVencimiento"}) QTest::newRow(c) << QString::fromLatin1(c);
    }
    void fechaIncorrecta() {
        QFETCH(QString, caja);
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::Aceptar);
        // Four digits are neither of the lengths accepted without separators, six or eight. The
        // answer to the message was given before, because the message appears as Tab leaves the
        // box.
        TeclearFecha(w, qPrintable(caja), QStringLiteral("3113"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
        QCOMPARE(e->ui.Mensajes().last().titulo, QStringLiteral("Emisión de Recibos"));
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), caja);
        QCOMPARE(Mostrado(w, qPrintable(caja)), QStringLiteral("3113"));
        // Closed with the text left there: nothing more is said.
        const QPointer<frmEmisionRecibos> vigilada(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Procesar();
        // The window is deleted through a deferred event, which processEvents leaves waiting here,
        // so it is delivered explicitly before the check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        // The count is still one: closing with Escape did not check the date a second time.
        QCOMPARE(e->Textos().size(), 1);
    }

    // A box left empty holds no date: leaving it says nothing, and the
    // command that needs it says "Fecha incorrecta.", puts the focus back in
    // the box and does nothing.
    void fechaVacia_data() {
        QTest::addColumn<QString>("caja");
        for (const char* c : {"txtFechaInicio", "txtFechaFin", "txtFechaVencimiento"}) QTest::newRow(c) << QString::fromLatin1(c);
    }
    void fechaVacia() {
        QFETCH(QString, caja);
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        // The emission date is needed by cmdProcesar, the other two by cmdMostrar. In the first
        // case the receipts must therefore be listed before the box is emptied, or the run could
        // not be started.
        const bool emision = caja == QLatin1String("txtFechaVencimiento");
        if (emision) {
            QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
            Procesar();
            QCOMPARE(w->lstResultados->count(), 2);
        }
        // Leaving the empty box must raise no message. The answer is supplied after that check,
        // for the command that comes next.
        TeclearFecha(w, qPrintable(caja), QString());
        QCOMPARE(Mostrado(w, qPrintable(caja)), QString());
        QCOMPARE(e->Textos(), QStringList());
        e->ui.Responder(Respuesta::Aceptar);
        if (emision) {
            w->cmbFormato->setCurrentIndex(0);
            e->ui.ResponderEntrada(QStringLiteral("enero"));
            CuentaAcreedor(w);
            QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
        } else {
            QTest::mouseClick(w->cmdMostrar, Qt::LeftButton);
        }
        Procesar();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
        QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit*>(caja));
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files), QStringList());
        QCOMPARE(Campo(1, "Estado"), QStringLiteral("Pendiente"));
        // The refused command leaves the list alone: the heading and one receipt when they were
        // listed before, nothing when the listing itself was refused.
        QCOMPARE(w->lstResultados->count(), emision ? 2 : 0);
    }

    void cambioDeCuenta_data() {
        // "comprobar" is the ComprobarDC setting and "dc" what is typed as check digits. Without
        // the check they are worked out; with "Si" the typed ones must be right. 86 is right for
        // 0012 0034 1234567890: the weighted sums 58 and 280 leave 3 and 5 over 11, giving 8 and
        // 6.
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<QString>("dc");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("calculado") << QString() << QString() << true;
        QTest::newRow("comprobado y correcto") << QStringLiteral("Si") << QStringLiteral("86") << true;
        QTest::newRow("comprobado y erróneo") << QStringLiteral("Si") << QStringLiteral("11") << false;
    }
    void cambioDeCuenta() {
        QFETCH(QString, comprobar);
        QFETCH(QString, dc);
        QFETCH(bool, guardado);
        Ajustar("ComprobarDC", comprobar);
        // A French prefix and no check digits, to see that the country survives the change and how
        // the dialog shows the missing digits.
        Recibos({{1, 1, 10.5f, "Pendiente", "FR76", "9999", "8888", "", "7777777777"}});
        frmEmisionRecibos* w = Abrir();
        w->cmdMostrar->click();
        Procesar();
        QStringList mostrado;
        // The dialog is modal, so lstResultados_DblClick does not return until it closes. What the
        // user does in it has to be registered beforehand.
        pruebas::AlAbrirModal([&](QWidget* v) {
            auto* d = qobject_cast<frmCambioCuenta*>(v);
            QVERIFY(d);
            mostrado = {d->txtEntidadFila->text(), d->txtSucursalFila->text(), d->txtDCFila->text(), d->txtCuentaFila->text()};
            QCOMPARE(d->Recibo, 1);
            // Short numbers on purpose: the bank and the branch must be saved filled with zeros,
            // as 0012 and 0034.
            d->txtEntidadFila->setText(QStringLiteral("12"));
            d->txtSucursalFila->setText(QStringLiteral("34"));
            d->txtDCFila->setText(dc);
            d->txtCuentaFila->setText(QStringLiteral("1234567890"));
            if (!guardado) e->ui.Responder(Respuesta::Aceptar);
            d->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
            // A refused account leaves the dialog open with its data; an accepted one closes it.
            // In the refused case Cancel is pressed next, or the double click would not return.
            QCOMPARE(d->isVisible(), !guardado);
            if (!guardado) d->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
        });
        w->lstResultados_DblClick(1);
        Procesar();
        // An empty check-digit box opens as "00".
        QCOMPARE(mostrado, (QStringList{"9999", "8888", "00", "7777777777"}));
        if (guardado) {
            QCOMPARE(Campo(1, "Entidad"), QStringLiteral("0012"));
            QCOMPARE(Campo(1, "Sucursal"), QStringLiteral("0034"));
            QCOMPARE(Campo(1, "DC"), QStringLiteral("86"));
            QCOMPARE(Campo(1, "Cuenta"), QStringLiteral("1234567890"));
            // The country stays, the check digits follow the new account.
            QCOMPARE(Campo(1, "IBAN").left(2), QStringLiteral("FR"));
            QVERIFY(Campo(1, "IBAN") != QLatin1String("FR76"));
        } else {
            QCOMPARE(e->ui.Mensajes().last().texto,
                     QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios."));
            QCOMPARE(Campo(1, "Entidad"), QStringLiteral("9999"));
        }
        // The list is read again after the dialog, whatever it did.
        QVERIFY(w->lstResultados->item(1)->text().contains(guardado ? QStringLiteral("0012003486") : QStringLiteral("99998888")));
        w->lstResultados_DblClick(0);  // the heading opens nothing
    }

    // The account of a receipt another program's remittance holds is not
    // changed while that program runs: said, and the dialog stays with what
    // was typed; the remittance then charges the account it took.
    void cambioDeCuentaDeUnReciboEnOtraRemesa() {
        Recibos({{1, 1, 10.5f, "Pendiente", "FR76", "9999", "8888", "00", "7777777777"}});
        frmEmisionRecibos* w = Abrir();
        w->cmdMostrar->click();
        Procesar();
        // The other remittance takes receipt 1 after the list is shown, so the window learns of it
        // just when it tries to save the account.
        pruebas::RemesaRetenida otra({"1"}, Carpeta());
        QVERIFY(otra.Retenida());
        bool abierto = false;
        pruebas::AlAbrirModal([&](QWidget* v) {
            auto* d = qobject_cast<frmCambioCuenta*>(v);
            QVERIFY(d);
            d->txtEntidadFila->setText(QStringLiteral("12"));
            d->txtSucursalFila->setText(QStringLiteral("34"));
            d->txtDCFila->clear();
            d->txtCuentaFila->setText(QStringLiteral("1234567890"));
            e->ui.Responder(Respuesta::Aceptar);
            d->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
            // Noted inside the dialog and checked outside, because by the time the double click
            // returns Cancel has already closed it.
            abierto = d->isVisible();
            QCOMPARE(d->txtEntidadFila->text(), QStringLiteral("12"));
            d->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
        });
        w->lstResultados_DblClick(1);
        Procesar();
        QVERIFY(abierto);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Se ha producido el error nº 3045.\nEl recibo 1 está en la remesa que otro programa "
                                                         "está haciendo ahora: no se puede cambiar hasta que termine.")});
        // Bank, branch and account joined: 9999, 8888 and 7777777777, as they were before the
        // attempt.
        QCOMPARE(Campo(1, "Entidad") + Campo(1, "Sucursal") + Campo(1, "Cuenta"), QStringLiteral("999988887777777777"));
        // Lets the other program finish and checks that it wrote its remittance, so the refused
        // change did not disturb it.
        QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
    }

    // Another program changes a receipt once this run has taken it: the run
    // says which receipt and what changed, asks nothing, writes no file and
    // marks nothing.
    void reciboCambiadoTrasTomarlo() {
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {2, 2, 100.0f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        // The function is called with the name of each step as the run reaches it. At "anotado" a
        // separate program changes the amount of receipt 1, which puts the change between taking
        // the receipts and finishing the file.
        FijarPuntosDeControl([](const QString& paso) {
            if (paso == QLatin1String("anotado"))
                pruebas::OtroPrograma(gRutaEmpresa).Sql("UPDATE \"Recibos de Clientes\" SET \"Importe\" = 50 WHERE \"Numero Recibo\" = 1");
        });
        w->cmdMostrar->click();
        Procesar();
        w->cmbFormato->setCurrentIndex(0);
        e->ui.ResponderEntrada(QStringLiteral("enero"));
        // One answer is enough: the run ends in the error message, so there is no question about
        // marking as paid.
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        w->cmdProcesar->click();
        Procesar();
        // Taken away before the checks, since a failed check leaves the test at once and the
        // function would stay in place for the tests that follow.
        FijarPuntosDeControl({});
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Se ha producido el error nº 3167.\nOtro programa ha cambiado el recibo 1 mientras se "
                                                         "hacía la remesa: su importe era 12,50 y ahora es 50,00. No se ha generado la remesa.")});
        // Hidden files are listed too, so a half-written or temporary file left behind would also
        // be noticed.
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // Receipt 2 was not touched by the other program and must still stay pending: the
        // remittance is undone as a whole.
        for (int n : {1, 2}) QCOMPARE(Campo(n, "Estado"), QStringLiteral("Pendiente"));
        QVERIFY(Campo(2, "Observaciones").isEmpty());
    }

    // A receipt with no IBAN prefix has no country to keep, so a change of account takes ES.
    void ibanEspanolPorDefecto() {
        Recibos({{1, 1, 10.5f, "Pendiente", "", "9999", "8888", "", "7777777777"}});
        frmEmisionRecibos* w = Abrir();
        w->cmdMostrar->click();
        Procesar();
        pruebas::AlAbrirModal([&](QWidget* v) {
            auto* d = qobject_cast<frmCambioCuenta*>(v);
            d->txtEntidadFila->setText(QStringLiteral("12"));
            d->txtSucursalFila->setText(QStringLiteral("34"));
            d->txtDCFila->clear();
            d->txtCuentaFila->setText(QStringLiteral("1234567890"));
            d->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
        });
        w->lstResultados_DblClick(1);
        Procesar();
        // The check digits come out as 86, and 0012 0034 86 1234567890 followed by 142800 leaves
        // 95 when divided by 97; 98 - 95 = 3, written with two digits as 03.
        QCOMPARE(Campo(1, "IBAN"), QStringLiteral("ES03"));
    }

    // Nothing ticked: said at once, no name asked, no file, nothing marked.
    void sinNingunoMarcado() {
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {2, 2, 100.0f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        w->cmdMostrar->click();
        Procesar();
        // Both receipts come ticked from the listing, so they are unticked by hand, skipping the
        // heading in row 0.
        for (int fila : {1, 2}) w->lstResultados->item(fila)->setCheckState(Qt::Unchecked);
        QCOMPARE(w->txtNumeroMarcados->text(), QStringLiteral("0"));
        w->cmbFormato->setCurrentIndex(0);
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        QTest::mouseClick(w->cmdProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No hay ningún recibo marcado.")});
        QVERIFY(e->ui.Entradas().isEmpty());
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The name is stored once it has been given. An empty setting shows that the run stopped
        // before that point.
        QCOMPARE(Ajuste("NombreRemesa"), QString());
        for (int n : {1, 2}) QCOMPARE(Campo(n, "Estado"), QStringLiteral("Pendiente"));
    }

    // The clients the remittance gave a signature date are named after the
    // file is made, with the date the file carries and the client keeps.
    void clientesSinFirma_data() {
        // Both rows include client 2, whose date the test reads back. The %1 stays in the text
        // until then, as the date is known after the run.
        QTest::addColumn<QList<int>>("sinFirma");
        QTest::addColumn<QString>("nombrados");
        QTest::newRow("uno") << QList<int>{2} << QStringLiteral("El cliente 2 no tenía fecha de firma del mandato: se le ha puesto la del %1.");
        QTest::newRow("los dos") << QList<int>{1, 2}
                                 << QStringLiteral("Los clientes 1 y 2 no tenían fecha de firma del mandato: se les ha puesto la del %1.");
    }
    void clientesSinFirma() {
        QFETCH(QList<int>, sinFirma);
        QFETCH(QString, nombrados);
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {2, 2, 100.0f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {3, 2, 7.0f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}},
                sinFirma);
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        RemesaEnero(w, Respuesta::No);
        // The date is read from the client rather than assumed, and the next check asks that it be
        // valid and other than the one Recibos gives to clients who signed.
        const QDate firma = BaseDatosCompartida().Scalar("SELECT \"FechaFirma\" FROM \"Clientes\" WHERE \"Codigo\" = 2").Fecha();
        QVERIFY(firma.isValid() && firma != QDate(2020, 5, 1));
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QCOMPARE(e->ui.Mensajes().at(1).texto,
                 QStringLiteral("Proceso finalizado\r\n") + nombrados.arg(firma.toString(QStringLiteral("dd-MM-yyyy"))));
        // The file carries that date for each debit of the client.
        QFile f(Carpeta() + QStringLiteral("/enero"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lineas = f.readAll().split('\n');
        QCOMPARE(lineas.at(3).mid(99, 8), firma.toString(QStringLiteral("yyyyMMdd")).toLatin1());
        QCOMPARE(lineas.at(4).mid(99, 8), firma.toString(QStringLiteral("yyyyMMdd")).toLatin1());
    }

    // The creditor's name box shows the name as the file holds it: the
    // business name in capitals and in the bank's set.
    void nombreAcreedor_data() {
        QTest::addColumn<QString>("razon");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("acentos y eñes") << QStringLiteral("Carpintería Peña y Muñoz") << QStringLiteral("CARPINTERIA PENA Y MUNOZ");
        QTest::newRow("cedilla y diéresis") << QStringLiteral("Maderas Çüéllar, S.L.") << QStringLiteral("MADERAS CUELLAR, S.L.");
    }
    void nombreAcreedor() {
        QFETCH(QString, razon);
        QFETCH(QString, nombre);
        // Set before Abrir, because the name box is filled while the window opens, and after init,
        // which puts in its own company name.
        gRazonSocialEmpresa = razon;
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->txtNombreAcreedor->text(), nombre);
        RemesaEnero(w, Respuesta::No);
        QFile f(Carpeta() + QStringLiteral("/enero"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray cabecera = f.readLine();
        // In the heading record the name takes 70 characters from position 45, padded with blanks;
        // they are trimmed before the comparison with the box.
        QCOMPARE(QString::fromLatin1(cabecera.mid(45, 70)).trimmed(), w->txtNombreAcreedor->text());
    }

    void remesa_data() {
        // The answer decides the final state: "Sí" leaves the receipts as "Pagado", "No" leaves
        // them as "Remesa". In both cases the file is made.
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QString>("estado");
        QTest::newRow("Sí") << Respuesta::Si << QStringLiteral("Pagado");
        QTest::newRow("No") << Respuesta::No << QStringLiteral("Remesa");
    }
    void remesa() {
        QFETCH(Respuesta, respuesta);
        QFETCH(QString, estado);
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {2, 2, 100.0f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        RemesaEnero(w, respuesta);
        // The name is asked with "Remesa" as the proposal while no earlier name is stored; the
        // answer is then kept in NombreRemesa.
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Nombre de la Remesa"));
        QCOMPARE(e->ui.Entradas().last().titulo, QStringLiteral("Nombre Remesa"));
        QCOMPARE(e->ui.Entradas().last().defecto, QStringLiteral("Remesa"));
        QCOMPARE(Ajuste("NombreRemesa"), QStringLiteral("enero"));
        const auto& pregunta = e->ui.Mensajes().at(0);
        QCOMPARE(pregunta.texto, QStringLiteral("La generación del fichero fue completada correctamente.\r\n¿Desea marcar todos los registros como pagados?"));
        QCOMPARE(pregunta.botones, ui::Botones::SiNo);
        QCOMPARE(pregunta.titulo, QStringLiteral("Proceso finalizado"));
        QCOMPARE(e->ui.Mensajes().at(1).texto, QStringLiteral("Proceso finalizado"));
        QFile f(Carpeta() + QStringLiteral("/enero"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Seven records for two receipts: the heading, the creditor, the two debits and three
        // more. Each ends in a carriage return and a line feed.
        QCOMPARE(f.readAll().count("\r\n"), 7);
        for (int n : {1, 2}) QCOMPARE(Campo(n, "Estado"), estado);
        QVERIFY(Campo(1, "Observaciones").startsWith(QStringLiteral("Inlcuido en la remesa del día: ")));
        // The list read again: the "Pendiente" receipts are gone from it.
        QCOMPARE(w->lstResultados->count(), 0);
    }

    void remesaRechazada_data() {
        // "formato" -1 means that none is picked, and an empty "mensaje" that the run stops in
        // silence. "guardado" is the name left in the settings: with the format missing it is
        // already "enero", because the name is asked and stored before the format is checked.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("sin nombre") << QString() << 0 << QString() << QString();
        QTest::newRow("nombre con carpeta") << QStringLiteral("../fuera") << 0 << QStringLiteral("El nombre de la remesa no es válido.") << QString();
        QTest::newRow("sin formato") << QStringLiteral("enero") << -1 << QStringLiteral("Seleccione un formato") << QStringLiteral("enero");
    }
    void remesaRechazada() {
        QFETCH(QString, nombre);
        QFETCH(int, formato);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardado);
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        w->cmdMostrar->click();
        Procesar();
        if (formato >= 0) w->cmbFormato->setCurrentIndex(formato);
        e->ui.ResponderEntrada(nombre);
        // An answer is supplied just when a message is expected; giving no name ends the run
        // without one.
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        w->cmdProcesar->click();
        Procesar();
        if (!mensaje.isEmpty()) QCOMPARE(e->ui.Mensajes().last().texto, mensaje);
        QCOMPARE(Ajuste("NombreRemesa"), guardado);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(QDir::current().absoluteFilePath(QStringLiteral("fuera"))).exists(), false);
        QCOMPARE(Campo(1, "Estado"), QStringLiteral("Pendiente"));
    }

    // A return's receipts (amounts owed back) and one of 0,00 are listed
    // unticked; ticked by hand, they still stay out of the file, and the
    // closing question names them; with nothing else ticked no file is made
    // and no name is asked.
    void importesNoCobrables_data() {
        // The amounts in the file are in cents and eleven digits wide, so 120,00 is written as
        // 00000012000. An empty "debitos" means that no file is expected, and the test then
        // supplies neither a name nor an answer to the paid question.
        QTest::addColumn<QList<float>>("importes");  // receipts 1, 2, ...
        QTest::addColumn<QList<bool>>("marcas");     // as listed
        QTest::addColumn<QStringList>("debitos");    // the file's amounts, in cents; none: no file
        QTest::addColumn<QString>("aviso");
        QTest::newRow("devolución entre cobros") << QList<float>{120.0f, -65.28f, -65.28f, -65.31f, 75.5f}
                                                 << QList<bool>{true, false, false, false, true}
                                                 << QStringList{"00000012000", "00000007550"}
                                                 << QStringLiteral("No se han incluido los recibos 2, 3 y 4: sus importes son cero o negativos, y "
                                                                   "el banco no los puede cargar.");
        QTest::newRow("recibo de 0,00") << QList<float>{0.0f, 30.0f} << QList<bool>{false, true} << QStringList{"00000003000"}
                                        << QStringLiteral("No se ha incluido el recibo 1: su importe es cero o negativo, y el banco no lo puede cargar.");
        QTest::newRow("solo negativos") << QList<float>{-65.28f, -65.28f, -65.31f} << QList<bool>{false, false, false} << QStringList{}
                                        << QStringLiteral("No se han incluido los recibos 1, 2 y 3: sus importes son cero o negativos, y "
                                                          "el banco no los puede cargar.");
    }
    void importesNoCobrables() {
        QFETCH(QList<float>, importes);
        QFETCH(QList<bool>, marcas);
        QFETCH(QStringList, debitos);
        QFETCH(QString, aviso);
        // With no receipts this call is there for the clients alone. The receipts come from the
        // loop below, numbered from 1 in the order of "importes".
        Recibos({});
        for (int i = 0; i < importes.size(); ++i) ReciboPendiente(i + 1, 1, importes[i]);
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        w->cmdMostrar->click();
        Procesar();
        QCOMPARE(Marcas(w->lstResultados), marcas);
        // The user ticks every row.
        for (int fila = 1; fila < w->lstResultados->count(); ++fila) w->lstResultados->item(fila)->setCheckState(Qt::Checked);
        w->cmbFormato->setCurrentIndex(0);
        // The name and the paid question belong to a run that makes a file. With nothing
        // chargeable the run goes straight to its one message.
        if (!debitos.isEmpty()) {
            e->ui.ResponderEntrada(QStringLiteral("enero"));
            e->ui.Responder(Respuesta::No);
        }
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        w->cmdProcesar->click();
        Procesar();
        if (debitos.isEmpty()) {
            QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar.\r\n") + aviso});
            QVERIFY(e->ui.Entradas().isEmpty());
            QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList());
        } else {
            QCOMPARE(e->ui.Mensajes().at(0).texto, QStringLiteral("La generación del fichero fue completada correctamente.\r\n") + aviso +
                                                       QStringLiteral("\r\n¿Desea marcar todos los registros como pagados?"));
            QFile f(Carpeta() + QStringLiteral("/enero"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QStringList escritos;
            // Debit records are the ones that begin with 03; their amount is the eleven characters
            // from position 88.
            for (const QByteArray& l : f.readAll().split('\n'))
                if (l.startsWith("03")) escritos << QString::fromLatin1(l.mid(88, 11));
            QCOMPARE(escritos, debitos);
        }
        // Answering "No" leaves the receipts that were sent as "Remesa". The others keep
        // "Pendiente" although the user had ticked them.
        for (int i = 0; i < importes.size(); ++i)
            QCOMPARE(Campo(i + 1, "Estado"), importes[i] > 0 ? QStringLiteral("Remesa") : QStringLiteral("Pendiente"));
    }

    // Receipts already in a remittance come unticked; sent again, the window
    // asks first naming the earlier remittance and its day: Sí writes them
    // into the new file with its note on a line of its own, No leaves them
    // out (with nothing else ticked, no file).
    void remesaRepetida_data() {
        QTest::addColumn<QString>("estado");  // the state list's choice for the second listing
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QStringList>("enLaRepetida");  // the receipts the second file holds
        QTest::newRow("Sí") << QStringLiteral("Remesa") << Respuesta::Si << QStringList{"1", "2", "3"};
        QTest::newRow("No") << QStringLiteral("Remesa") << Respuesta::No << QStringList{};
        QTest::newRow("No, con uno nuevo") << QStringLiteral("Todos") << Respuesta::No << QStringList{"4"};
    }
    void remesaRepetida() {
        QFETCH(QString, estado);
        QFETCH(Respuesta, respuesta);
        QFETCH(QStringList, enLaRepetida);
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {2, 2, 100.0f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
                 {3, 2, 7.25f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        w->cmdMostrar->click();
        Procesar();
        w->cmbFormato->setCurrentIndex(0);
        e->ui.ResponderEntrada(QStringLiteral("REMESA DICIEMBRE"));
        e->ui.Responder(Respuesta::No);
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        w->cmdProcesar->click();
        Procesar();
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        const QString nota = QStringLiteral("Inlcuido en la remesa del día: %1 Con el nombre de fichero: '%2'");
        for (int n : {1, 2, 3}) QCOMPARE(Campo(n, "Estado"), QStringLiteral("Remesa"));
        // A receipt made since, not in any remittance.
        ReciboPendiente(4, 1, 40.0f);
        // Drops the messages and questions of the first run, so that the positions checked below
        // count from the second one.
        e->ui.Limpiar();

        w->comEstado->setCurrentIndex(w->comEstado->findText(estado));
        Procesar();
        const bool nuevo = estado == QLatin1String("Todos");
        // The three sent receipts come unticked and the new one ticked. Ticking each row by hand
        // is then what makes the window ask about the earlier remittance.
        QCOMPARE(Marcas(w->lstResultados), nuevo ? (QList<bool>{false, false, false, true}) : (QList<bool>{false, false, false}));
        QCOMPARE(w->txtNumeroMarcados->text(), nuevo ? QStringLiteral("1") : QStringLiteral("0"));
        for (int fila = 1; fila < w->lstResultados->count(); ++fila) w->lstResultados->item(fila)->setCheckState(Qt::Checked);
        // This answer goes first, since the question about the earlier remittance comes before the
        // name and before the paid question.
        e->ui.Responder(respuesta);
        if (!enLaRepetida.isEmpty()) {
            e->ui.ResponderEntrada(QStringLiteral("REMESA REPETIDA"));
            e->ui.Responder(Respuesta::No);
        }
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        w->cmdProcesar->click();
        Procesar();
        const auto& pregunta = e->ui.Mensajes().at(0);
        QCOMPARE(pregunta.texto, QStringLiteral("Los recibos 1, 2 y 3 ya están en la remesa 'REMESA DICIEMBRE' del día %1.\r\n"
                                                "Solo una remesa puede llevar cada recibo. ¿Desea enviarlos otra vez al banco en esta remesa?")
                                     .arg(hoy));
        QCOMPARE(pregunta.botones, ui::Botones::SiNo);
        const QString fuera = QStringLiteral("No se han incluido los recibos 1, 2 y 3: ya estaban en otra remesa.");
        if (enLaRepetida.isEmpty()) {
            QCOMPARE(e->ui.Mensajes().size(), 2);
            QCOMPARE(e->ui.Mensajes().at(1).texto, QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar.\r\n") + fuera);
            QVERIFY(e->ui.Entradas().isEmpty());
            QVERIFY(!QFile::exists(Carpeta() + QStringLiteral("/REMESA REPETIDA")));
        } else {
            QCOMPARE(e->ui.Mensajes().at(1).texto, QStringLiteral("La generación del fichero fue completada correctamente.\r\n") +
                                                       (respuesta == Respuesta::No ? fuera + QStringLiteral("\r\n") : QString()) +
                                                       QStringLiteral("¿Desea marcar todos los registros como pagados?"));
            QFile f(Carpeta() + QStringLiteral("/REMESA REPETIDA"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QStringList conceptos;
            // The concept takes 140 characters from position 441. Taking "FACTURA N. 10" out of it
            // leaves the receipt number, as invoice 103 belongs to receipt 3.
            for (const QByteArray& l : f.readAll().split('\n'))
                if (l.startsWith("03")) conceptos << QString::fromLatin1(l.mid(441, 140)).trimmed().remove(QStringLiteral("FACTURA N. 10"));
            // Receipt n is of invoice 100 + n.
            QCOMPARE(conceptos, enLaRepetida);
        }
        for (int n : {1, 2, 3}) {
            const QString primera = nota.arg(hoy, QStringLiteral("REMESA DICIEMBRE"));
            // A receipt sent again keeps its first note and gets the second one on a new line; one
            // left out keeps the first note alone.
            QCOMPARE(Campo(n, "Observaciones"), enLaRepetida.contains(QString::number(n))
                                                    ? primera + QStringLiteral("\n") + nota.arg(hoy, QStringLiteral("REMESA REPETIDA"))
                                                    : primera);
        }
        // Receipt 4 is pending unless it was in the second listing: under "Remesa" it does not
        // appear, so the run cannot take it.
        QCOMPARE(Campo(4, "Estado"), enLaRepetida.contains(QStringLiteral("4")) ? QStringLiteral("Remesa") : QStringLiteral("Pendiente"));
    }

    // A creditor without an account, or whose identifier has no country, is
    // refused before anything is asked or written, naming what is missing;
    // an IBAN box without its country takes the company's ("España": ES),
    // for the account's check digits and for the identifier alike.
    void acreedorIncompleto_data() {
        // An empty "falta" marks the rows that must produce a file. The incomplete account has 18
        // digits instead of 20, and the custom identifier starts with digits where its country
        // should be.
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("propio");  // a custom identifier, "" none
        QTest::addColumn<QString>("falta");   // the refusal, "" written
        QTest::newRow("sin cuenta") << "" << "" << "" << "la cuenta del acreedor (entidad, sucursal, D.C. y cuenta).";
        QTest::newRow("cuenta incompleta") << "ES91" << "210004184502000513" << "" << "la cuenta del acreedor (entidad, sucursal, D.C. y cuenta).";
        QTest::newRow("identificador propio sin país") << "ES91" << "21000418450200051332" << "97000B12345678"
                                                      << "el país del identificador del acreedor (97000B12345678).";
        QTest::newRow("iban sin país") << "" << "21000418450200051332" << "" << "";
        QTest::newRow("iban con cifras solas") << "91" << "21000418450200051332" << "" << "";
    }
    void acreedorIncompleto() {
        QFETCH(QString, iban);
        QFETCH(QString, cuenta);
        QFETCH(QString, propio);
        QFETCH(QString, falta);
        // The update changes nothing when the company table is empty. In that case the count is
        // zero and a row is inserted, so the country is in place either way.
        BaseDatosCompartida().Execute("UPDATE \"Datos Empresa\" SET \"Pais\" = 'España'");
        if (BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Datos Empresa\"").Entero() == 0)
            BaseDatosCompartida().Execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Pais\") VALUES (1, 'España')");
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        Ajustar("CarpetaBanco", Carpeta(), "Empresa");
        frmEmisionRecibos* w = Abrir();
        QVERIFY(w);
        // The account text is cut into 4, 4 and 2 characters and the rest; an empty one leaves the
        // four boxes empty.
        w->txtEntidad->setText(cuenta.mid(0, 4));
        w->txtSucursal->setText(cuenta.mid(4, 4));
        w->txtDC->setText(cuenta.mid(8, 2));
        w->txtCuenta->setText(cuenta.mid(10));
        w->txtIban->setText(iban);
        if (!propio.isEmpty()) {
            // Ticked first, because the identifier box takes the user's own text while ticked;
            // unticked, it shows the computed one.
            w->chkIdentificadorAcreedor->setChecked(true);
            w->txtIdentificadorAcreedor->setText(propio);
        }
        w->cmdMostrar->click();
        Procesar();
        w->cmbFormato->setCurrentIndex(0);
        if (falta.isEmpty()) {
            e->ui.ResponderEntrada(QStringLiteral("enero"));
            e->ui.Responder(Respuesta::No);
            e->ui.Responder(Respuesta::Aceptar);
        } else {
            e->ui.Responder(Respuesta::Aceptar);
        }
        w->cmdProcesar->click();
        Procesar();
        QFile f(Carpeta() + QStringLiteral("/enero"));
        if (!falta.isEmpty()) {
            // The refusal must be the sole message, with no name asked, which shows that the
            // creditor is checked before the run asks for anything.
            QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se ha generado el fichero: falta ") + falta});
            QVERIFY(e->ui.Entradas().isEmpty());
            QVERIFY(!f.exists());
            QCOMPARE(Campo(1, "Estado"), QStringLiteral("Pendiente"));
            return;
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> registros = f.readAll().split('\n');
        // The identifier computed here on its own: ISO 7064 mod 97-10 over the
        // NIF, the country and "00", the letters as two digits (A = 10).
        QString digitos;
        // B becomes 11, E 14 and S 28, so B12345678ES00 turns into 1112345678142800. The business
        // code 000 takes no part in the sum.
        for (const QChar c : QStringLiteral("B12345678ES00"))
            digitos += c.isLetter() ? QString::number(c.toUpper().unicode() - 'A' + 10) : QString(c);
        int resto = 0;
        // The remainder is carried digit by digit, so the long number does not have to fit in an
        // int. It ends as 1 here.
        for (const QChar c : digitos) resto = (resto * 10 + (c.unicode() - '0')) % 97;
        // 98 - 1 = 97, written with two digits, then the business code and the tax number. The
        // file carries the identifier without the dashes that the window shows.
        const QString identificador =
            QStringLiteral("ES") + QStringLiteral("%1").arg(98 - resto, 2, 10, QLatin1Char('0')) + QStringLiteral("000B12345678");
        QCOMPARE(identificador, QStringLiteral("ES97000B12345678"));
        const QByteArray r02 = registros.value(1);
        QVERIFY2(r02.startsWith("02"), r02.constData());
        // In the creditor's record the identifier takes 35 characters from position 10, padded
        // with blanks.
        QCOMPARE(QString::fromLatin1(r02.mid(10, 35)).trimmed(), identificador);
        // The creditor's country and then the full IBAN: ES, 91 and the 20 digits of the account.
        // The IBAN box held nothing or just digits, so both the country and the 91 were worked out
        // by the run.
        QVERIFY2(r02.contains("ESES9121000418450200051332"), r02.constData());
        QVERIFY2(registros.value(0).contains(identificador.toLatin1()), registros.value(0).constData());
    }

    // A folder that is gone: the common error report, no file, nothing marked.
    void carpetaInexistente() {
        Recibos({{1, 1, 12.5f, "Pendiente", "ES91", "2100", "0418", "45", "0200051332"}});
        // Two levels that do not exist under the test folder, stored before the window opens so
        // that the run finds the bad path when it goes to write.
        Ajustar("CarpetaBanco", Carpeta() + QStringLiteral("/no/existe"), "Empresa");
        frmEmisionRecibos* w = Abrir();
        w->cmdMostrar->click();
        Procesar();
        w->cmbFormato->setCurrentIndex(1);
        e->ui.ResponderEntrada(QStringLiteral("enero"));
        e->ui.Responder(Respuesta::Aceptar);
        CuentaAcreedor(w);
        w->cmdProcesar->click();
        Procesar();
        QVERIFY2(e->ui.Mensajes().last().texto.contains(QStringLiteral("76")), qPrintable(e->ui.Mensajes().last().texto));
        QCOMPARE(Campo(1, "Estado"), QStringLiteral("Pendiente"));
        // The progress bar must be hidden again after a failed run too, not just after a finished
        // one.
        QVERIFY(!w->pbListados->isVisible());
    }
};

REGISTRAR_PRUEBA(PruebaEmisionRecibos)

}  // namespace PRUEBA_UNICA

#include "tst_frmEmisionRecibos.moc"
