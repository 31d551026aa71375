// What the delivery-note invoicing windows share, on each opened by its
// registered name: the idle window and its bar's hints, the keys on the
// invoice, the moves between the two grids of the pick-list windows, the
// command's checks, a number found taken, the figures in the other currency,
// a refused creation rolled back whole, a paste into the number and code
// boxes, and the leaving question.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/FacturarPrueba.h"
#include "documents/note_invoicing/frmFacturarCliente.h"
#include "documents/note_invoicing/frmFacturarProveedor.h"
#include "documents/note_invoicing/frmFacturarTodo.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"
#include "support/CasosVentana.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace facturar_albaranes {

using pruebas::Registro;
using ui::Respuesta;

const QString kCliente = QStringLiteral("frmFacturarCliente");
const QString kProveedor = QStringLiteral("frmFacturarProveedor");
const QString kTodo = QStringLiteral("frmFacturarTodo");

// What each window invoices: the kind it is opened on, its side's tables and
// the number it proposes for its party's first invoice.
struct Lado {
    QString tipo, cabecera, lineas, vencimientos, albaranes;
    int numero;
};
Lado LadoDe(const QString& ventana) {
    if (ventana == kProveedor)
        return {QStringLiteral("Facturas de Compra"), QStringLiteral("Cabecera Facturas de Compra"), QStringLiteral("Lineas Facturas de Compra"),
                QStringLiteral("Pagos a Proveedores"), QStringLiteral("Cabecera Albaranes de Compra"), 2400017};
    return {QStringLiteral("Facturas de Venta"), QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Lineas Facturas de Venta"),
            QStringLiteral("Recibos de Clientes"), QStringLiteral("Cabecera Albaranes de Venta"), 2600001};
}

using pruebas::ColumnaVentana;
QTestData& Caso(const QString& ventana, const char* caso) { return pruebas::CasoDeVentana(ventana, caso); }

QString Cuantos(const QString& tabla, const db::Condicion& condicion = {}) {
    const db::SentenciaSql cuenta = db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(tabla)}) + db::SentenciaSql::Donde(condicion);
    return pruebas::FilasFormateadas(cuenta).value(0);
}

QStringList Numeros(const QTableWidget* r) {
    QStringList n;
    for (int i = 0; i < r->rowCount(); ++i) n << r->item(i, 0)->text();
    return n;
}

// The moves of the pick-list windows: "A" add, "T" add all, "Q" remove, "rN"
// the available row N current.
void Mover(frmFacturarSeleccion* w, const QStringList& pasos) {
    for (const QString& p : pasos) {
        if (p == QLatin1String("A")) w->btnAgregar->click();
        else if (p == QLatin1String("T")) w->btnAgregarTodos->click();
        else if (p == QLatin1String("Q")) w->btnQuitar->click();
        else w->gridAlbaranesDisponibles->setCurrentCell(p.mid(1).toInt(), 0);
    }
}

class PruebaFacturarAlbaranes : public PruebaConPrincipal {
    Q_OBJECT

    QStringList impresas_;  // "formato|numero|lines|transaction"

    // The window's company, then the window opened on the kind it invoices.
    frmFacturarAlbaranes* Abrir(const QString& ventana) {
        if (ventana == kCliente) facturar::EmpresaCliente();
        else if (ventana == kProveedor) facturar::EmpresaProveedor();
        else facturar::EmpresaTodo();
        auto* w = qobject_cast<frmFacturarAlbaranes*>(AbrirRegistrada(ventana, LadoDe(ventana).tipo));
        if (w) facturar::AnotarImpresiones(w, impresas_);
        return w;
    }
    // A new invoice of the window's party with its pending notes, as the user
    // starts one: client 5's, supplier 7's, or the run's first client.
    static void Nueva(frmFacturarAlbaranes* w) {
        if (w->objectName() == kCliente) facturar::NuevaDeCliente(w, 5);
        else if (w->objectName() == kProveedor) facturar::NuevaDeProveedor(w, QStringLiteral("7"));
        else qobject_cast<frmFacturarTodo*>(w)->btnIniciar_Click();
    }
    static void Teclear(frmFacturarAlbaranes* w, int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : w->tabFichero, static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        impresas_.clear();
    }
    void cleanup() { CerrarPrincipal(); }

    // Opened idle: of the invoice's commands only "añadir", then "ayuda" and
    // "salir"; the bar's hints name the kind; the notes grid's five columns.
    void abierta_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("pistas");  // "posición=pista"
        Caso(kCliente, "abierta") << "Facturar un cliente"
                                  << QStringList{"2=Guarda los datos del Factura de Venta actual en disco.",
                                                 "3=Cancela el proceso de añadir o modificar un Factura de Venta", "4=F12  Terminar Factura",
                                                 "5=Permite añadir un Factura de Venta nuevo."};
        Caso(kProveedor, "abierta") << "Registrar Albaranes de un Proveedor"
                                    << QStringList{"2=Guarda los datos del Factura de Compra actual en disco.",
                                                   "3=Cancela el proceso de añadir o modificar un Factura de Compra", "4=F12  Terminar Factura",
                                                   "5=Permite añadir un Factura de Compra nuevo."};
    }
    void abierta() {
        QFETCH(QString, ventana);
        QFETCH(QString, titulo);
        QFETCH(QStringList, pistas);
        auto* w = qobject_cast<frmFacturarSeleccion*>(Abrir(ventana));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->gridAlbaranesDisponibles->columnCount(), 5);
        QStringList habilitados;
        for (const char* clave : {"guardar", "cancelar", "añadir", "ayuda", "salir"})
            if (BotonDe(w->toolFichero, QString::fromUtf8(clave))->isEnabled()) habilitados << QString::fromUtf8(clave);
        QCOMPARE(habilitados, (QStringList{"añadir", "ayuda", "salir"}));
        for (const QString& p : pistas) QCOMPARE(PistaSobre(w->toolFichero, p.section(QLatin1Char('='), 0, 0).toInt()), p.section(QLatin1Char('='), 1));
    }

    // Ctrl+D starts an invoice in the series box, Enter moves on; Ctrl+C
    // cancels it from any control, and so does Esc in the series box, which
    // locks the boxes again. Where the bar has the invoice's commands,
    // "guardar" follows the invoice.
    void teclas_data() {
        ColumnaVentana();
        QTest::addColumn<bool>("barra");
        Caso(kCliente, "teclas") << true;
        Caso(kProveedor, "teclas") << true;
        Caso(kTodo, "teclas") << false;
    }
    void teclas() {
        QFETCH(QString, ventana);
        QFETCH(bool, barra);
        frmFacturarAlbaranes* w = Abrir(ventana);
        QVERIFY(w);
        const auto guardar = [&] { return BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled(); };
        Teclear(w, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->factura_nueva);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(24));
        if (barra) QVERIFY(guardar());
        Teclear(w, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->bdCampo.at(24));
        Teclear(w, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->factura_nueva);
        if (barra) QVERIFY(!guardar());
        Teclear(w, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->factura_nueva);
        w->bdCampo.at(24)->setFocus();
        QTest::keyClick(w->bdCampo.at(24), Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!w->factura_nueva);
        QVERIFY(!w->bdCampo.at(24)->isEnabled());
        QVERIFY(!w->bdCampo.at(4)->isEnabled());
        if (barra) QVERIFY(!guardar());
    }

    // The moves between the grids, from the party's notes with the last one
    // current: the grids' rows, the available grid's current row, the sum of
    // those left, the total of those picked, the buttons that can move; the
    // commission with its field empty.
    void mover_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("sumaInicial");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QStringList>("disponibles");
        QTest::addColumn<QStringList>("seleccionados");
        QTest::addColumn<int>("actual");  // -1 none
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("comision");  // empty: the side has no commission
        const auto c = [](const char* caso) -> QTestData& { return Caso(kCliente, caso) << "90,00"; };
        c("el último") << QStringList{"A"} << QStringList{"1500002", "1500003"} << QStringList{"1500004"} << 1 << "50,00" << "40,00" << "0,00";
        c("uno del medio") << QStringList{"r1", "A"} << QStringList{"1500002", "1500004"} << QStringList{"1500003"} << 1 << "60,00" << "30,00"
                           << "0,00";
        c("todos en su orden") << QStringList{"T"} << QStringList{} << QStringList{"1500002", "1500003", "1500004"} << -1 << "0,00"
                               << "90,00" << "0,00";
        c("agregar sin filas") << QStringList{"T", "A"} << QStringList{} << QStringList{"1500002", "1500003", "1500004"} << -1 << "0,00"
                               << "90,00" << "0,00";
        c("vuelve al final") << QStringList{"r0", "A", "Q"} << QStringList{"1500003", "1500004", "1500002"} << QStringList{} << 2 << "90,00"
                             << "" << "0,00";
        const auto p = [](const char* caso) -> QTestData& { return Caso(kProveedor, caso) << "48,48"; };
        p("el último") << QStringList{"A"} << QStringList{"2400001", "2400002"} << QStringList{"2400003"} << 1 << "36,34" << "12,14" << "";
        p("uno del medio") << QStringList{"r1", "A"} << QStringList{"2400001", "2400003"} << QStringList{"2400002"} << 1 << "24,28" << "24,20"
                           << "";
        p("el único") << QStringList{"T", "Q", "Q", "Q"} << QStringList{"2400003", "2400002", "2400001"} << QStringList{} << 2 << "48,48"
                      << "" << "";
        p("todos en su orden") << QStringList{"T"} << QStringList{} << QStringList{"2400001", "2400002", "2400003"} << -1 << "0,00"
                               << "48,47" << "";
        p("vuelve al final") << QStringList{"r0", "A", "Q"} << QStringList{"2400002", "2400003", "2400001"} << QStringList{} << 2 << "48,48"
                             << "" << "";
    }
    void mover() {
        QFETCH(QString, ventana);
        QFETCH(QString, sumaInicial);
        QFETCH(QStringList, pasos);
        QFETCH(QStringList, disponibles);
        QFETCH(QStringList, seleccionados);
        QFETCH(int, actual);
        QFETCH(QString, suma);
        QFETCH(QString, total);
        QFETCH(QString, comision);
        auto* w = qobject_cast<frmFacturarSeleccion*>(Abrir(ventana));
        QVERIFY(w);
        Nueva(w);
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), 2);
        QCOMPARE(w->etiImportes.at(1)->text(), sumaInicial);
        QVERIFY(!w->btnQuitar->isEnabled());
        Mover(w, pasos);
        QCOMPARE(Numeros(w->gridAlbaranesDisponibles), disponibles);
        QCOMPARE(Numeros(w->gridAlbaranesSeleccionados), seleccionados);
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), actual);
        QCOMPARE(w->etiImportes.at(1)->text(), suma);
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        QCOMPARE(w->btnAgregar->isEnabled(), !disponibles.isEmpty());
        QCOMPARE(w->btnAgregarTodos->isEnabled(), !disponibles.isEmpty());
        QCOMPARE(w->btnQuitar->isEnabled(), !seleccionados.isEmpty());
        QCOMPARE(w->etiImportes.count(0) > 0, !comision.isEmpty());
        if (!comision.isEmpty()) QCOMPARE(w->etiImportes.at(0)->text(), comision);
    }

    // The command's checks, in order: the message, the invoice still new,
    // the grid of notes left, nothing written; a number taken moves the box
    // on with the focus in the series box.
    void comprobaciones_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QStringList>("disponibles");  // left to pick afterwards
        QTest::addColumn<QString>("numero");           // the number box afterwards
        QTest::addColumn<int>("foco");                 // the box focused afterwards; -1 unchecked
        Caso(kCliente, "sin serie") << "serie" << QStringList{"Nº Factura:. Campo a rellenar obligatorio."} << QStringList{} << "00001" << 24;
        Caso(kCliente, "número ocupado") << "ocupado" << QStringList{"Este número ya existe."} << QStringList{} << "00002" << 24;
        Caso(kCliente, "sin albaranes") << "vacia" << QStringList{"No hay ningún albarán seleccionado para facturar."}
                                        << QStringList{"1500002", "1500003", "1500004"} << "00001" << -1;
        Caso(kProveedor, "sin serie ni número") << "serieYNumero" << QStringList{"Nº Factura:. Campo a rellenar obligatorio."} << QStringList{}
                                                << "" << -1;
        Caso(kProveedor, "sin fecha") << "fecha" << QStringList{"Fecha:. Campo a rellenar obligatorio."} << QStringList{} << "00017" << -1;
        Caso(kProveedor, "sin proveedor") << "parte" << QStringList{"Proveedor:. Campo a rellenar obligatorio."} << QStringList{} << "00017"
                                          << -1;
        Caso(kProveedor, "número ocupado") << "ocupado" << QStringList{"Este número ya existe."} << QStringList{} << "00018" << 24;
        Caso(kProveedor, "sin albaranes") << "vacia" << QStringList{"No hay ningún albarán de compra seleccionado para registrar."}
                                          << QStringList{"2400001", "2400002", "2400003"} << "00017" << -1;
        // The supplier's notes listed again, without the one registered meanwhile.
        Caso(kProveedor, "registrado entretanto") << "registrado" << QStringList{"Imposible registrar un albarán de compra ya registrado."}
                                                  << QStringList{"2400001", "2400003"} << "00017" << -1;
    }
    void comprobaciones() {
        QFETCH(QString, ventana);
        QFETCH(QString, caso);
        QFETCH(QStringList, mensajes);
        QFETCH(QStringList, disponibles);
        QFETCH(QString, numero);
        QFETCH(int, foco);
        const Lado lado = LadoDe(ventana);
        auto* w = qobject_cast<frmFacturarSeleccion*>(Abrir(ventana));
        QVERIFY(w);
        Nueva(w);
        if (caso != QLatin1String("vacia")) w->btnAgregarTodos->click();
        if (caso.startsWith(QLatin1String("serie"))) w->bdCampo.at(24)->clear();
        if (caso == QLatin1String("serieYNumero")) w->bdCampo.at(0)->clear();
        if (caso == QLatin1String("fecha")) w->bdCampo.at(1)->clear();
        if (caso == QLatin1String("parte")) w->bdCampo.at(4)->clear();
        if (caso == QLatin1String("ocupado")) Registro(lado.cabecera, {{"Numero", lado.numero}, {"Moneda", std::int16_t(2)}});
        if (caso == QLatin1String("registrado"))
            BaseDatosCompartida().Execute(
                db::SentenciaSql("UPDATE %1 SET \"Facturado\" = 1 WHERE \"Numero\" = 2400002", {db::Identificador::De(lado.albaranes)}));
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QCOMPARE(e->Textos(), mensajes);
        QVERIFY(w->factura_nueva);
        QCOMPARE(Numeros(w->gridAlbaranesDisponibles), disponibles);
        QCOMPARE(w->bdCampo.at(0)->text(), numero);
        if (foco >= 0) QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(foco));
        QCOMPARE(Cuantos(lado.lineas), QStringLiteral("0"));
        QCOMPARE(Cuantos(lado.vencimientos), QStringLiteral("0"));
    }

    // A taken number shows its invoice on leaving its box: the invoice is then
    // no longer new, a change makes it modified, the date is asked for first,
    // then the invoice cannot be modified. Esc in the date box: the client's
    // window moves back a control, the supplier's cancels the change and
    // locks Guardar.
    void numeroExistente_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("existe");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("escapeCancela");
        Caso(kCliente, "número existente") << "La factura de venta nº 2600001 ya existe." << "10-03-2015" << false;
        Caso(kProveedor, "número existente") << "La factura de compra nº 2400017 ya existe." << "10-03-2024" << true;
    }
    void numeroExistente() {
        QFETCH(QString, ventana);
        QFETCH(QString, existe);
        QFETCH(QString, fecha);
        QFETCH(bool, escapeCancela);
        const Lado lado = LadoDe(ventana);
        Registro(lado.cabecera, {{"Numero", lado.numero}, {"Moneda", std::int16_t(2)}});
        frmFacturarAlbaranes* w = Abrir(ventana);
        QVERIFY(w);
        Nueva(w);
        e->ui.Responder(Respuesta::Aceptar);
        w->bdCampo_LostFocus(0);
        QVERIFY(!w->factura_nueva);
        if (w->bdObservaciones) {
            w->bdObservaciones->setPlainText(QStringLiteral("otra"));
            QVERIFY(w->Modificado());
        }
        w->bdCampo.at(1)->clear();
        QVERIFY(w->Modificado());
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        w->bdCampo.at(1)->setText(fecha);
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QCOMPARE(e->Textos(), (QStringList{existe, "Fecha:. Campo a rellenar obligatorio.", "Imposible modificar una factura."}));
        QCOMPARE(Cuantos(lado.cabecera), QStringLiteral("1"));
        w->bdCampo.at(1)->setFocus();
        Teclear(w, Qt::Key_Escape);
        QCOMPARE(w->Modificado(), !escapeCancela);
        // Guardar and Cancelar follow the mark: nothing is left to save once cancelled.
        QCOMPARE(BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled(), !escapeCancela);
        if (!escapeCancela) QVERIFY(QApplication::focusWidget() != w->bdCampo.at(1));
    }

    // An amount in the other currency, from either main currency, shown only
    // with both: the client's commission with its field empty, the
    // supplier's total (its notes in euros: with pesetas the main currency
    // their figures count converted, 20,06 x 166,386 = 3.337,70 of base,
    // 700,92 of IVA, total 3.338 + 701 = 4.039 pesetas, 24,27 euros).
    void otraMoneda_data() {
        ColumnaVentana();
        QTest::addColumn<int>("moneda");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<int>("importe");  // the figure's etiImportes
        QTest::addColumn<int>("euro");     // its other currency's etiEuro
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("otra");
        const QStringList todos{"T"}, dos{"r0", "A", "r1", "A"};
        Caso(kCliente, "euros") << 2 << true << todos << 0 << 9 << "0,00" << "0";
        Caso(kCliente, "pesetas") << 1 << true << todos << 0 << 9 << "0" << "0,00";
        Caso(kCliente, "sin las dos monedas") << 2 << false << todos << 0 << 9 << "0,00" << "0";
        Caso(kProveedor, "euros") << 2 << true << dos << 8 << 8 << "24,27" << "4.038";
        Caso(kProveedor, "pesetas") << 1 << true << dos << 8 << 8 << "4.039" << "24,27";
        Caso(kProveedor, "sin las dos monedas") << 2 << false << dos << 8 << 8 << "24,27" << "4.038";
    }
    void otraMoneda() {
        QFETCH(QString, ventana);
        QFETCH(int, moneda);
        QFETCH(bool, dual);
        QFETCH(QStringList, pasos);
        QFETCH(int, importe);
        QFETCH(int, euro);
        QFETCH(QString, texto);
        QFETCH(QString, otra);
        gMonedaPrincipal = static_cast<std::int16_t>(moneda);
        gDual = dual;
        auto* w = qobject_cast<frmFacturarSeleccion*>(Abrir(ventana));
        QVERIFY(w);
        Nueva(w);
        Mover(w, pasos);
        QCOMPARE(w->etiImportes.at(importe)->text(), texto);
        QCOMPARE(w->etiEuro.at(euro)->text(), otra);
        QCOMPARE(!w->etiEuro.at(euro)->isHidden(), dual);
    }

    // A refused statement in the creation: nothing remains, no message while
    // the transaction is open, the error after the rollback, the pick kept
    // and the invoice still new; with the fault gone the same pick is
    // created once. The client's per article (its notes of A and of B).
    void fallo_data() {
        ColumnaVentana();
        QTest::addColumn<bool>("porArticulo");
        QTest::addColumn<QString>("disparador");
        QTest::addColumn<int>("seleccionados");
        QTest::addColumn<QString>("marcados");  // notes marked invoiced after the failure
        QTest::addColumn<int>("anuncios");      // the invoices announced once created
        // Once created: the headers, the lines (per article each invoice's heading and one line a note) and the notes marked.
        QTest::addColumn<QStringList>("creados");
        Caso(kCliente, "segunda cabecera por artículo") << true
                                                        << "CREATE TRIGGER rechazo BEFORE INSERT ON \"Cabecera Facturas de Venta\" "
                                                           "WHEN NEW.\"Numero\" = 2600002 BEGIN SELECT RAISE(ABORT, 'rechazada'); END"
                                                        << 4 << "0" << 2 << QStringList{"2", "6", "4"};
        Caso(kProveedor, "segunda marca") << false
                                          << "CREATE TRIGGER rechazo BEFORE UPDATE ON \"Cabecera Albaranes de Compra\" "
                                             "WHEN NEW.\"Numero\" = 2400002 BEGIN SELECT RAISE(ABORT, 'rechazada'); END"
                                          << 3 << "1" << 1 << QStringList{"1", "3", "4"};
    }
    void fallo() {
        QFETCH(QString, ventana);
        QFETCH(bool, porArticulo);
        QFETCH(QString, disparador);
        QFETCH(int, seleccionados);
        QFETCH(QString, marcados);
        QFETCH(int, anuncios);
        QFETCH(QStringList, creados);
        const Lado lado = LadoDe(ventana);
        if (porArticulo)
            pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500006,
                               {{"Fecha", db::Valor(QDate(2015, 3, 11))}, {"Cliente", 5}, {"Facturado", false}}, {{QStringLiteral("B"), 1, 5}});
        pruebas::EjecutarSqlite(gRutaEmpresa, disparador);
        auto* w = qobject_cast<frmFacturarSeleccion*>(Abrir(ventana));
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentText(QStringLiteral("No"));
        Nueva(w);
        w->btnAgregarTodos->click();
        if (porArticulo) qobject_cast<frmFacturarCliente*>(w)->chkArticulo->setChecked(true);
        bool abierta = false;
        e->ui.Vigilar([&] {
            abierta = abierta || db::HayTransaccionAbierta();
            return QString();
        });
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QVERIFY(!abierta);
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY(e->Textos().value(0).startsWith(QStringLiteral("Se ha producido el error nº")));
        for (const QString& tabla : {lado.cabecera, lado.lineas, lado.vencimientos}) QCOMPARE(Cuantos(tabla), QStringLiteral("0"));
        QCOMPARE(Cuantos(lado.albaranes, db::Condicion("\"Facturado\" <> 0")),
                 marcados);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), seleccionados);
        QVERIFY(w->factura_nueva);
        BaseDatosCompartida().Execute("DROP TRIGGER rechazo");
        for (int i = 0; i < anuncios; ++i) e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        e->ui.Vigilar(nullptr);
        QVERIFY(!abierta);
        QCOMPARE((QStringList{Cuantos(lado.cabecera), Cuantos(lado.lineas),
                              Cuantos(lado.albaranes, db::Condicion("\"Facturado\" <> 0"))}),
                 creados);
    }

    // A paste into a number or code box keeps its digits only, cut to the
    // box's length, by any way it comes in; nothing is said.
    void pegado_data() {
        ColumnaVentana();
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        const QString v = QStringLiteral("Ctrl+V");
        Caso(kProveedor, "serie") << 24 << v << "2a4b9" << "24";
        Caso(kProveedor, "número") << 0 << v << "n.º 00-0 1/7 99" << "00017";
        Caso(kProveedor, "proveedor") << 4 << v << "7 Maderas" << "7";
        Caso(kProveedor, "proveedor largo") << 4 << v << "cód. 1234567" << "123456";
        Caso(kProveedor, "forma de pago") << 8 << v << "4º plazo 12" << "41";
        for (int caja : {24, 0, 4, 8})
            for (const QString& via : pruebas::ViasDePegado())
                QTest::addRow("FacturarTodo: %d %s", caja, qPrintable(via)) << kTodo << caja << via << "1' OR 1=1" << "111";
    }
    void pegado() {
        QFETCH(QString, ventana);
        QFETCH(int, caja);
        QFETCH(QString, via);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        frmFacturarAlbaranes* w = Abrir(ventana);
        QVERIFY(w);
        w->nueva_factura();
        QLineEdit* c = w->bdCampo.at(caja);
        w->tabFichero->setCurrentIndex(caja == 6 || caja == 8 ? 1 : 0);
        c->setFocus();
        c->clear();
        pruebas::Pegar(c, pegado, via);
        QCOMPARE(c->text(), queda);
        QVERIFY(e->Textos().isEmpty());
        // Left empty, its leave check asks nothing when the window closes.
        c->clear();
    }

    // "salir" with an invoice being prepared asks first: Cancel stays, No
    // closes, Yes with a box the creation needs left empty shows why and
    // stays open; the window's close box then closes it without a question.
    void salir_data() {
        ColumnaVentana();
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("vacia");  // a box emptied first; -1 none
        QTest::addColumn<bool>("abierta");
        QTest::addColumn<QStringList>("mensajes");
        const QString venta = QStringLiteral("La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        const QString compra = QStringLiteral("La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        Caso(kCliente, "cancelar") << int(Respuesta::Cancelar) << -1 << true << QStringList{venta};
        Caso(kProveedor, "cancelar") << int(Respuesta::Cancelar) << -1 << true << QStringList{compra};
        Caso(kProveedor, "no") << int(Respuesta::No) << -1 << false << QStringList{compra};
        Caso(kProveedor, "sí sin proveedor") << int(Respuesta::Si) << 4 << true
                                             << QStringList{compra, QStringLiteral("Proveedor:. Campo a rellenar obligatorio.")};
        Caso(kTodo, "cancelar") << int(Respuesta::Cancelar) << -1 << true << QStringList{venta};
        Caso(kTodo, "sí sin fecha") << int(Respuesta::Si) << 1 << true << QStringList{venta, QStringLiteral("Fecha:. Campo a rellenar obligatorio.")};
        Caso(kTodo, "no") << int(Respuesta::No) << -1 << false << QStringList{venta};
    }
    void salir() {
        QFETCH(QString, ventana);
        QFETCH(int, respuesta);
        QFETCH(int, vacia);
        QFETCH(bool, abierta);
        QFETCH(QStringList, mensajes);
        frmFacturarAlbaranes* w = Abrir(ventana);
        QVERIFY(w);
        QPointer<frmFacturarAlbaranes> vivo(w);
        Nueva(w);
        if (vacia >= 0) w->bdCampo.at(vacia)->clear();
        e->ui.Responder(static_cast<Respuesta>(respuesta));
        if (mensajes.size() > 1) e->ui.Responder(Respuesta::Aceptar);
        w->salir();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), mensajes);
        QCOMPARE(vivo && vivo->isVisible(), abierta);
        if (!abierta) return;
        QVERIFY(w->factura_nueva);
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        QApplication::processEvents();
        QVERIFY(!vivo || !vivo->isVisible());
        QCOMPARE(e->Textos(), mensajes);
    }
};

}  // namespace facturar_albaranes

using facturar_albaranes::PruebaFacturarAlbaranes;
REGISTRAR_PRUEBA(PruebaFacturarAlbaranes)

}  // namespace PRUEBA_UNICA

#include "tst_FacturarAlbaranes.moc"
