// The sales-agent window, offscreen inside the real main window: opened from
// the menu and the toolbar, an agent written and shown field by field, the
// record messages, the commission's base, the field rules, the quick add, and
// the three tabs on the agent's invoices, notes and payments.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAccesos.h"
#include "gui/modControlesRegistro.h"
#include "gui/modRutinasVentanas.h"
#include "masters/agents/frmRepresentantes.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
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
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace representantes;
using ui::Respuesta;

namespace {

void Agente(int codigo, const QString& nombre, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Representantes"));
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre);
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

QString Campo(int codigo, const QString& campo) {
    const db::Valor v = BaseDatosCompartida().Scalar(
        QStringLiteral("SELECT %1 FROM \"Representantes\" WHERE Codigo = ?").arg(db::Q(campo)), {db::Valor(codigo)});
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}

// A sales document of one untaxed line for agent 3 on work 1, 10 % of its total.
void Venta(const QString& tipo, int numero, const QDate& fecha, double precio) {
    pruebas::Documento(tipo, numero,
                       {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Representante"), 3}, {QStringLiteral("Fecha"), fecha},
                        {QStringLiteral("Obra"), 1}, {QStringLiteral("Moneda"), std::int16_t(2)}, {QStringLiteral("Comision"), 10.0f},
                        {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")}},
                       {{QStringLiteral("A"), 1, precio, 0, 0}});
}

// Agent 3 PEREZ: invoices of commission 20 (number 0100017) and 10
// (0100005), a note of commission 5 and a pending payment of 12.
void ConDocumentos() {
    pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
    Agente(3, QStringLiteral("PEREZ"), {{"Comision", db::Valor(50.0f)}});
    Venta(QStringLiteral("Facturas de Venta"), 100005, QDate(2026, 1, 10), 100);
    Venta(QStringLiteral("Facturas de Venta"), 100017, QDate(2026, 2, 10), 200);
    Venta(QStringLiteral("Notas de Venta"), 100002, QDate(2026, 2, 12), 50);
    pruebas::Registro(QStringLiteral("Pagos a Representantes"),
                      {{QStringLiteral("Numero Pago"), 4}, {QStringLiteral("Representante"), 3}, {QStringLiteral("Vencimiento"), QDate(2026, 2, 20)},
                       {QStringLiteral("Obra"), 1}, {QStringLiteral("Importe"), 12.0f}, {QStringLiteral("Moneda"), std::int16_t(2)},
                       {QStringLiteral("Estado"), QStringLiteral("Pendiente")}});
}

// The list's rows, their cells joined by "|".
QStringList Filas(const QTreeWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < lista->columnCount(); ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace

class PruebaVentanaRepresentantes : public PruebaConPrincipal {
    Q_OBJECT

    bool modoB_ = false;
    frmRepresentantes* Abrir() { return qobject_cast<frmRepresentantes*>(AbrirDesde(QStringLiteral("mnuFicRepresentantes"))); }
    static QLineEdit* Linea(frmRepresentantes* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    // Types into a box and leaves it, so that its leave rule runs.
    static void EscribirYSalir(frmRepresentantes* w, int i, const QString& texto) {
        QLineEdit* l = Linea(w, i);
        l->setFocus();
        QApplication::processEvents();
        l->selectAll();
        QTest::keyClicks(l, texto);
        w->bdCampo.at(i == kDomicilio ? kPoblacion : kDomicilio)->setFocus();
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        gDual = false;
        modoB_ = gModoB;
        gModoB = false;
        for (const char* clave : {"ComprobarProvincia", "ComprobarNIF", "ComprobarDC"}) GuardarOpcion(QString::fromLatin1(clave), QString());
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (auto* w = qobject_cast<frmRepresentantes*>(sub->widget())) w->Ciclo().cancela_registro();
        CerrarPrincipal();
        gModoB = modoB_;
    }

    void abiertaDesdeElMenu() {
        Agente(3, QStringLiteral("PEREZ"));
        Agente(8, QStringLiteral("SOTO"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Representantes"));
        QCOMPARE(w->property("HelpContextID").toInt(), 2004);
        QCOMPARE(w->tabFichero->count(), 4);
        QCOMPARE(w->tabFichero->tabText(0), QStringLiteral("Datos &Generales"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Acumulados"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNombre));
        QCOMPARE(w->bdCampo.at(kObservaciones)->property("Tag").toString(), QStringLiteral("ULTIMO"));
        QCOMPARE(w->Entradas(kAplicar), (QStringList{QStringLiteral("Total"), QStringLiteral("Base Imponible")}));
        QCOMPARE(w->Documentos->comTipDocumentos->count(), 3);
        QCOMPARE(w->Documentos->comTipDocumentos->itemText(2), QStringLiteral("Pagos a Representantes"));
        // The hints from the window's words.
        QCOMPARE(w->PistaBoton(QStringLiteral("guardar")), QStringLiteral("Guarda los datos del representante actual en disco."));
        QCOMPARE(w->PistaBoton(QStringLiteral("añadir")), QStringLiteral("Permite añadir un representante nuevo."));
        QCOMPARE(w->PistaBoton(QStringLiteral("eliminar")), QStringLiteral("Elimina el representante mostrado actualmente."));
        QCOMPARE(w->PistaBoton(QStringLiteral("imprimir")),
                 QStringLiteral("Imprime los datos del representante según el formato de impresión elegido."));
        // The tab choice focuses Domicilio.
        w->tabFichero->setCurrentIndex(2);
        w->tabFichero->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kDomicilio));
        QCOMPARE(VentanaMaestro(QStringLiteral("Representantes")), QStringLiteral("frmRepresentantes"));
        QVERIFY(VentanaRegistrada(QStringLiteral("frmRepresentantes")));
        // The toolbar's button opens another one.
        const int abiertas = principal->Area()->subWindowList().size();
        QVERIFY(principal->Boton(QStringLiteral("representantes")));
        principal->toolDulmarok_ButtonClick(QStringLiteral("representantes"));
        QApplication::processEvents();
        QCOMPARE(principal->Area()->subWindowList().size(), abiertas + 1);
        // A new code takes six digits at most.
        w = qobject_cast<frmRepresentantes*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        Linea(w, kCodigo)->clear();
        QTest::keyClicks(Linea(w, kCodigo), QStringLiteral("1234567"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("123456"));
    }

    // Series B adds the notes to the documents' kinds.
    void notasEnModoB() {
        gModoB = true;
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Documentos->comTipDocumentos->count(), 4);
        QCOMPARE(w->Documentos->comTipDocumentos->itemText(3), QStringLiteral("Notas de Venta"));
    }

    // Every box written and shown again.
    void escritoYMostrado() {
        Agente(41, QStringLiteral("ALBA"));
        Agente(2, QStringLiteral("BETA"));
        auto* w = Abrir();
        QVERIFY(w);
        w->ElegirEntrada(kAplicar, 1);
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("42"));
        QCOMPARE(w->Texto(kAplicar), QStringLiteral("Total"));
        QCOMPARE(w->Texto(kAntiguedad), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        const std::vector<std::tuple<int, QString, QString, QString>> cajas{
            {kNombre, "Nombre", "RUIZ", "RUIZ"},
            {kDomicilio, "Domicilio", "Mayor 1", "Mayor 1"},
            {kPoblacion, "Poblacion", "Soria", "Soria"},
            {kPais, "Pais", "España", "España"},
            {kEMail, "E-Mail", "a@b.es", "a@b.es"},
            {kNIF, "NIF", "12345678Z", "12345678Z"},
            {kComision, "Comision", "7,5", "7.5"},
            {kAntiguedad, "Antiguedad", "02-03-2001", "2001-03-02"},
            {kBanco, "Banco", "Caja", "Caja"},
            {kPoblacionBanco, "Poblacion Banco", "Burgos", "Burgos"},
            {kEntidad, "Entidad", "2100", "2100"},
            {kCuenta, "Cuenta", "0200051332", "0200051332"},
            {kObservaciones, "Observaciones", "Zona norte", "Zona norte"},
            {kIBAN, "IBAN", "ES91", "ES91"},
        };
        for (const auto& [caja, campo, texto, guardado] : cajas) w->PonerTexto(caja, texto);
        w->ElegirEntrada(kAplicar, 1);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo().anadiendo());
        for (const auto& [caja, campo, texto, guardado] : cajas) QCOMPARE(Campo(42, campo).left(guardado.size()), guardado);
        QCOMPARE(Campo(42, QStringLiteral("Aplicar Comision")), QStringLiteral("Base Imponible"));
        // Empty postal codes are stored as 0 and shown with five digits.
        QCOMPARE(Campo(42, QStringLiteral("Codigo Postal")), QStringLiteral("0"));
        QCOMPARE(w->Texto(kCodigoPostal), QStringLiteral("00000"));
        QCOMPARE(w->Texto(kCodigoPostalBanco), QStringLiteral("00000"));
        QCOMPARE(w->Texto(kComision), QStringLiteral("7,5"));
        QCOMPARE(w->Texto(kAplicar), QStringLiteral("Base Imponible"));
        w->Ciclo().primer_registro();
        QCOMPARE(w->Texto(kIBAN), QString());
        QCOMPARE(w->Texto(kAplicar), QString());  // BETA's base is none of the two
    }

    void comisionMostrada_data() {
        QTest::addColumn<float>("comision");
        QTest::addColumn<QString>("texto");
        QTest::newRow("whole") << 5.0f << "5";
        QTest::newRow("fraction") << 7.5f << "7,5";
        QTest::newRow("thousands") << 1500.0f << "1.500";
    }
    void comisionMostrada() {
        QFETCH(float, comision);
        QFETCH(QString, texto);
        Agente(5, QStringLiteral("UNO"), {{"Comision", db::Valor(comision)}, {"Aplicar Comision", db::Valor(QStringLiteral("Total"))}});
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(kComision), texto);
        QCOMPARE(w->Texto(kAplicar), QStringLiteral("Total"));
    }

    // A stored base other than the two selects none, and a save keeps it.
    void baseDesconocida() {
        Agente(5, QStringLiteral("UNO"), {{"Aplicar Comision", db::Valor(QStringLiteral("Neto"))}});
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Entrada(kAplicar), -1);
        w->PonerTexto(kDomicilio, QStringLiteral("Otra"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, QStringLiteral("Domicilio")), QStringLiteral("Otra"));
        QCOMPARE(Campo(5, QStringLiteral("Aplicar Comision")), QStringLiteral("Neto"));
    }

    // The messages of the record commands, built from the window's words.
    void mensajes() {
        Agente(0, QStringLiteral("VARIOS"));
        Agente(3, QStringLiteral("PEREZ"));
        auto* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del representante \n3 - PEREZ"));
        QCOMPARE(Campo(3, QStringLiteral("Nombre")), QStringLiteral("PEREZ"));
        w->Ciclo().primer_registro();
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar el representante con este código."));
        // Letters ask again; seven digits keep six; an empty answer adds nothing.
        e->ui.ResponderEntrada(QStringLiteral("12a"));
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.ResponderEntrada(QStringLiteral("1234567"));
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo representante "));
        QCOMPARE(e->Textos().last(), QStringLiteral("Solo se permiten códigos numéricos"));
        QCOMPARE(Campo(123456, QStringLiteral("Nombre")), QStringLiteral("VARIOS"));
        const QString antes = BaseDatosCompartida().Scalar(QStringLiteral("SELECT COUNT(*) FROM \"Representantes\"")).Texto();
        e->ui.ResponderEntrada(QString());
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(BaseDatosCompartida().Scalar(QStringLiteral("SELECT COUNT(*) FROM \"Representantes\"")).Texto(), antes);
        e->ui.ResponderEntrada(QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe un representante con ese código."));
        // The unsaved-changes question; Yes with an empty name keeps the agent.
        w->PonerTexto(kDomicilio, QStringLiteral("Otra"));
        e->ui.Responder(Respuesta::Cancelar);
        w->Ciclo().primer_registro();
        QCOMPARE(e->Textos().last(), QStringLiteral("El representante actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Otra"));
        const QString codigo = w->Texto(kCodigo);
        w->PonerTexto(kNombre, QString());
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->Ciclo().primer_registro();
        QCOMPARE(e->Textos().last(), QStringLiteral("Nombre:. Campo a rellenar obligatorio."));
        QCOMPARE(w->Texto(kCodigo), codigo);
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Otra"));
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        // A taken code proposes the next free one.
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        w->PonerTexto(kCodigo, QStringLiteral("3"));
        w->PonerTexto(kNombre, QStringLiteral("OTRO"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Este código ya existe."));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("123457"));
        QVERIFY(w->Ciclo().anadiendo());
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        w->CodigoBusqueda = QStringLiteral("7");
        e->ui.Responder(Respuesta::Aceptar);
        w->Form_Activate();
        QCOMPARE(e->Textos().last(), QStringLiteral("No se encontró el representante  con código 7"));
    }

    // Enter in the notes: a new line with text; empty, the save question when changed.
    void introEnObservaciones() {
        Agente(3, QStringLiteral("PEREZ"), {{"Observaciones", db::Valor(QStringLiteral("Norte"))}});
        auto* w = Abrir();
        QVERIFY(w);
        auto* notas = qobject_cast<QPlainTextEdit*>(w->bdCampo.at(kObservaciones));
        QVERIFY(notas);
        notas->setFocus();
        notas->moveCursor(QTextCursor::End);
        Tecla(Qt::Key_Return);
        QCOMPARE(notas->toPlainText(), QStringLiteral("Norte\n"));
        QCOMPARE(QApplication::focusWidget(), notas);
        notas->clear();
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos del representante actual?"));
        QCOMPARE(Campo(3, QStringLiteral("Observaciones")), QString());
        QVERIFY(!w->Ciclo().modificado());
        // Nothing changed: nothing asked, the focus stays.
        notas->setFocus();
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().size(), 1);
        // Esc in the name box of a shown agent cancels; in another box it goes back.
        w->PonerTexto(kDomicilio, QStringLiteral("Cambio"));
        w->bdCampo.at(kNombre)->setFocus();
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(w->Texto(kDomicilio), QString());
        w->bdCampo.at(kPoblacion)->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigoPostal));
    }

    void fechaIncorrecta() {
        Agente(5, QStringLiteral("UNO"), {{"Antiguedad", db::Valor(QDate(2001, 2, 3))}, {"Domicilio", db::Valor(QStringLiteral("Vieja"))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kDomicilio, QStringLiteral("nueva"));
        w->PonerTexto(kAntiguedad, QStringLiteral("31-02-x"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Fecha incorrecta en «Antigüedad»."));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAntiguedad));
        QCOMPARE(Campo(5, QStringLiteral("Domicilio")), QStringLiteral("Vieja"));
    }

    // Typed or pasted: digit boxes keep digits, the commission one sign and
    // one comma; leaving the commission rewrites it as the display shows it.
    void cajasNumericas_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("postal pegado") << int(kCodigoPostal) << true << "28-a01" << "2801" << "2801";
        QTest::newRow("postal banco") << int(kCodigoPostalBanco) << false << "4x2" << "42" << "42";
        QTest::newRow("comisión con signo") << int(kComision) << false << "-1,5,3a" << "-1,53" << "-1,53";
        QTest::newRow("comisión pegada") << int(kComision) << true << "-1,5,3a" << "-1,53" << "-1,53";
        QTest::newRow("comisión 5,00") << int(kComision) << false << "5,00" << "5,00" << "5";
        QTest::newRow("comisión 12,5") << int(kComision) << false << "12,5" << "12,5" << "12,5";
    }
    void cajasNumericas() {
        QFETCH(int, caja);
        QFETCH(bool, pegado);
        QFETCH(QString, texto);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        Agente(5, QStringLiteral("UNO"));
        auto* w = Abrir();
        QVERIFY(w);
        QLineEdit* l = Linea(w, caja);
        l->setFocus();
        l->clear();
        if (pegado) pruebas::Pegar(l, texto);
        else QTest::keyClicks(l, texto);
        QCOMPARE(l->text(), tecleado);
        w->bdCampo.at(kDomicilio)->setFocus();
        QApplication::processEvents();
        QCOMPARE(l->text(), queda);
    }

    // The check digits are rewritten unless "ComprobarDC" is "Si", on leaving any of the four boxes.
    void digitosControl_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dc");
        QTest::newRow("cuenta") << "No" << int(kCuenta) << "12345" << "58";
        QTest::newRow("d.c.") << "" << int(kDC) << "99" << "58";
        QTest::newRow("comprobando") << "Si" << int(kEntidad) << "49" << "99";
    }
    void digitosControl() {
        QFETCH(QString, comprobar);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, dc);
        GuardarOpcion(QStringLiteral("ComprobarDC"), comprobar);
        Agente(5, QStringLiteral("UNO"), {{"Entidad", db::Valor(QStringLiteral("49"))}, {"Sucursal", db::Valor(QStringLiteral("1"))},
                                          {"DC", db::Valor(QStringLiteral("99"))}, {"Cuenta", db::Valor(QStringLiteral("12345"))}});
        auto* w = Abrir();
        QVERIFY(w);
        const bool aviso = comprobar == QLatin1String("Si");
        if (aviso) e->ui.Responder(Respuesta::Aceptar);
        EscribirYSalir(w, caja, texto);
        QCOMPARE(w->Texto(kDC), dc);
        QCOMPARE(e->ui.Mensajes().size(), aviso ? 1 : 0);
    }

    void iban_data() {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("iban");
        QTest::newRow("cuenta") << "21000418450200051332" << "ES91";
        QTest::newRow("vacía") << "" << "";
    }
    void iban() {
        QFETCH(QString, cuenta);
        QFETCH(QString, iban);
        Agente(5, QStringLiteral("UNO"), {{"IBAN", db::Valor(QStringLiteral("XX00"))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kEntidad, cuenta.mid(0, 4));
        w->PonerTexto(kSucursal, cuenta.mid(4, 4));
        w->PonerTexto(kDC, cuenta.mid(8, 2));
        w->PonerTexto(kCuenta, cuenta.mid(10));
        e->ui.ResponderEntrada(QStringLiteral("ES"));
        w->cmdCalculoIban->click();
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Codigo Del pais España = ES"));
        QCOMPARE(w->Texto(kIBAN), iban);
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, QStringLiteral("IBAN")), iban);
    }

    // The quick add of "Representantes" from another window's code box: one
    // add however often the window is activated, closed by its first save.
    void altaRapida() {
        Agente(3, QStringLiteral("PEREZ"));
        auto* otra = new pruebas::FichaConCodigo(17);
        MostrarVentanaHija(otra, principal.get());
        QApplication::processEvents();
        otra->caja->setText(QStringLiteral("12"));
        e->ui.Responder(Respuesta::Si);
        ComprobarCodigo(otra->caja, otra->nombre, QStringLiteral("Representantes"), QStringLiteral("Nombre"));
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(otra->creandoAlta, 17);
        auto* w = qobject_cast<frmRepresentantes*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QPointer<frmRepresentantes> vigilada(w);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("12"));
        for (int t = 1; t <= 3; ++t) QVERIFY(!w->tabFichero->isTabEnabled(t));
        w->PonerTexto(kNombre, QStringLiteral("NUEVO"));
        w->Form_Activate();
        w->Form_Activate();
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kNombre), QStringLiteral("NUEVO"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNombre));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        QCOMPARE(Campo(12, QStringLiteral("Nombre")), QStringLiteral("NUEVO"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 12 no existe.\n¿Desea darlo de alta?")});
    }

    // The figure tabs on F5, printed under the agent's title; the monthly
    // chart of the payments' column.
    void estadisticasYAcumulados() {
        ConDocumentos();
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QCOMPARE(Filas(w->Estadisticas->lvEstadisticas),
                 (QStringList{QStringLiteral("Saldo Actual|30,00|30,00"), QStringLiteral("Nº Total Facturas|2|2"),
                              QStringLiteral("Importe Total Facturas|300,00|300,00"),
                              QStringLiteral("Importe Comisiones Facturas|30,00|30,00"), QStringLiteral("Nº Total Pagos|0|0"),
                              QStringLiteral("Importe Total Pagos|0,00|0,00"), QStringLiteral("Fecha Ultima Factura|10-02-2026|10-02-2026"),
                              QStringLiteral("Importe Ultima Factura|200,00|200,00"),
                              QStringLiteral("Comision Ultima Factura|20,00|20,00")}));
        Tecla(Qt::Key_F8);
        w->tabFichero->setCurrentIndex(2);
        PestanaAcumulados* a = w->Acumulados;
        a->hoy = QDate(2026, 2, 25);
        Tecla(Qt::Key_F5);
        QCOMPARE(Filas(a->lvAcumulados),
                 (QStringList{QStringLiteral("enero 2026|1|100,00|10,00|0|0,00"), QStringLiteral("febrero 2026|1|200,00|20,00|0|0,00"),
                              QStringLiteral("Suma|2|300,00|30,00|0|0,00"), QStringLiteral("Media Mensual|1|150,00|15,00|0|0,00")}));
        QCOMPARE(a->lvAcumulados->columnCount(), 6);
        QCOMPARE(a->lvAcumulados->headerItem()->text(3), QStringLiteral("Comision Facturas"));
        QCOMPARE(a->comAcumulados1->itemText(1), QStringLiteral("Pagos a Representantes"));
        QCOMPARE(a->comAcumulados1->itemData(1).toInt(), 5);
        Tecla(Qt::Key_F8);
        const QStringList textos = e->impresion.Textos();
        QVERIFY(textos.contains(QStringLiteral("Estadísticas del representante : 3 - PEREZ")));
        QVERIFY(textos.contains(QStringLiteral("Acumulados del representante : 3 - PEREZ")));
        // Another agent empties both tabs.
        Agente(4, QStringLiteral("SOTO"));
        w->Ciclo().actualiza_fichero();
        w->Ciclo().ultimo_registro();
        QCOMPARE(w->Estadisticas->lvEstadisticas->topLevelItemCount(), 0);
        QCOMPARE(a->lvAcumulados->topLevelItemCount(), 0);
    }

    // Series B: commissions 20 and 10, a note of 5 and a payment of 12 in
    // any state: the rows sorted by kind, the balance and the selections.
    void documentos() {
        gModoB = true;
        ConDocumentos();
        auto* w = Abrir();
        QVERIFY(w);
        // Series B: the notes' three monthly columns.
        QCOMPARE(w->Acumulados->lvAcumulados->columnCount(), 9);
        QCOMPARE(w->Acumulados->lvAcumulados->headerItem()->text(8), QStringLiteral("Comision Notas de Venta"));
        PestanaDocumentos* d = w->Documentos;
        w->tabFichero->setCurrentIndex(3);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(Filas(lista),
                 (QStringList{QStringLiteral("Facturas de Venta|0100017|10-02-2026|1 - Nave|10|20,00|200,00"),
                              QStringLiteral("Facturas de Venta|0100005|10-01-2026|1 - Nave|10|10,00|100,00"),
                              QStringLiteral("Notas de Venta|0100002|12-02-2026|1 - Nave|10|5,00|50,00"),
                              QStringLiteral("Pagos a Representantes|4|20-02-2026|1 - Nave||12,00|12,00")}));
        QCOMPARE(d->Label50->text(), QStringLiteral("Saldo:"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("23,00"));
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("20,00"));
        lista->clearSelection();
        lista->topLevelItem(0)->setSelected(true);
        lista->topLevelItem(3)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("8,00"));
        // The payments alone.
        d->comTipDocumentos->setCurrentIndex(2);
        d->comTipDocumentos_Click();
        QCOMPARE(lista->topLevelItemCount(), 0);
        d->Calcular();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("12,00"));
        // Both invoices selected in the invoices' view.
        d->comTipDocumentos->setCurrentIndex(1);
        d->comTipDocumentos_Click();
        d->Calcular();
        for (int i = 0; i < 2; ++i) lista->topLevelItem(i)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("30,00"));
        Tecla(Qt::Key_F8);
        QVERIFY(e->impresion.Textos().contains(QStringLiteral("Documentos del Representante: 3 - PEREZ")));
        // Another agent: none.
        Agente(4, QStringLiteral("SOTO"));
        w->Ciclo().actualiza_fichero();
        w->Ciclo().ultimo_registro();
        w->tabFichero->setCurrentIndex(3);
        d->Calcular();
        QCOMPARE(Filas(lista), QStringList{QStringLiteral("[Ninguno]||||||")});
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaRepresentantes)
#include "tst_frmRepresentantes.moc"
