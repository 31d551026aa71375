// The employee window, offscreen inside the real main window: opened from the
// menu, an employee written and shown field by field, the record messages,
// the hourly price in the other currency, the field rules and the Enter
// order, the IBAN box, the quick add, and the three tabs on the employee's
// work reports and payments.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modIconos.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/design/PestanasPartes.h"
#include "masters/employees/frmEmpleados.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace empleados;
using ui::Respuesta;

namespace {

void Empleado(int codigo, const QString& nombre, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Empleados"));
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre);
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

QString Campo(int codigo, const QString& campo) {
    const db::Valor v = BaseDatosCompartida().Scalar(
        QStringLiteral("SELECT %1 FROM \"Empleados\" WHERE Codigo = ?").arg(db::Q(campo)), {db::Valor(codigo)});
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}

void Parte(int numero, const QDate& fecha, int empleado, int obra, double horas, double precio) {
    pruebas::Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), numero},
                                                            {QStringLiteral("Fecha"), fecha},
                                                            {QStringLiteral("Moneda"), 2},
                                                            {QStringLiteral("Empleado"), empleado},
                                                            {QStringLiteral("Obra"), obra},
                                                            {QStringLiteral("Horas"), horas},
                                                            {QStringLiteral("Precio"), precio}});
}

void Pago(int numero, const QDate& vencimiento, int empleado, double importe, const char* estado) {
    pruebas::Registro(QStringLiteral("Pagos a Empleados"), {{QStringLiteral("Numero Pago"), numero},
                                                            {QStringLiteral("Vencimiento"), vencimiento},
                                                            {QStringLiteral("Empleado"), empleado},
                                                            {QStringLiteral("Obra"), 1},
                                                            {QStringLiteral("Importe"), importe},
                                                            {QStringLiteral("Moneda"), 2},
                                                            {QStringLiteral("Estado"), QString::fromLatin1(estado)}});
}

// Employee 3 with reports of 100 (number 1) and 50 (number 2) on work 1 and a pending payment of 30.
void ConPartes() {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
    Empleado(3, QStringLiteral("RUIZ"));
    Parte(1, QDate(2024, 11, 10), 3, 1, 10, 10);
    Parte(2, QDate(2024, 12, 5), 3, 1, 5, 10);
    Pago(1, QDate(2024, 12, 20), 3, 30, "Pendiente");
}

QStringList Filas(const QTreeWidget* lista, int columnas) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}


}  // namespace

class PruebaVentanaEmpleados : public PruebaConPrincipal {
    Q_OBJECT

    frmEmpleados* Abrir() {
        principal->Item(QStringLiteral("mnuFicEmpleados"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmEmpleados*>(sub->widget()) : nullptr;
    }
    static QLineEdit* Linea(frmEmpleados* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    // Types into a box and leaves it, so that its leave rule runs.
    static void EscribirYSalir(frmEmpleados* w, int i, const QString& texto) {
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
        for (const char* clave : {"ComprobarProvincia", "ComprobarNIF", "ComprobarDC"}) GuardarOpcion(QString::fromLatin1(clave), QString());
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (auto* w = qobject_cast<frmEmpleados*>(sub->widget())) w->Ciclo().cancela_registro();
        CerrarPrincipal();
    }

    // Beside the hourly price and the two balances the chosen picture of the
    // other currency: picPts with euros the main currency, picEuro with
    // pesetas, none with one currency.
    void imagenesMoneda_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("principal");
        QTest::newRow("euros, both currencies") << true << 2;
        QTest::newRow("pesetas, both currencies") << true << 1;
        QTest::newRow("one currency") << false << 2;
    }
    void imagenesMoneda() {
        QFETCH(bool, dual);
        QFETCH(int, principal);
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QStringLiteral("3"));
        gDual = dual;
        gMonedaPrincipal = principal;
        frmEmpleados* w = Abrir();
        gDual = false;
        pruebas::MonedaEnEuros();
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QString());
        QVERIFY(w);
        const QImage imagen = ImagenMoneda(3).pixmap(16, 16).toImage();
        for (int i : {16, 50, 51}) {
            auto* euro = w->findChild<QLabel*>(QStringLiteral("picEuro_%1").arg(i));
            auto* pts = w->findChild<QLabel*>(QStringLiteral("picPts_%1").arg(i));
            QVERIFY2(euro && pts, qPrintable(QString::number(i)));
            QCOMPARE(euro->isHidden(), !(dual && principal == 1));
            QCOMPARE(pts->isHidden(), !(dual && principal == 2));
            QCOMPARE(euro->pixmap().toImage(), imagen);
            QCOMPARE(pts->pixmap().toImage(), imagen);
        }
    }

    void abiertaDesdeElMenu() {
        Empleado(3, QStringLiteral("RUIZ"));
        Empleado(8, QStringLiteral("SOTO"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Empleados"));
        QCOMPARE(w->property("HelpContextID").toInt(), 3002);
        QCOMPARE(w->tabFichero->count(), 4);
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("&Estadísticas"));
        QCOMPARE(w->tabFichero->tabText(3), QStringLiteral("&Documentos"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNombre));
        QCOMPARE(w->etiCampo.at(14)->text(), QStringLiteral("N.I.F:"));
        QCOMPARE(w->etiCampo.at(54)->text(), QStringLiteral("IBAN:"));
        QCOMPARE(w->bdCampo.at(kObservaciones)->property("Tag").toString(), QStringLiteral("ULTIMO"));
        // The tab choice focuses Domicilio.
        w->tabFichero->setCurrentIndex(2);
        w->tabFichero->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kDomicilio));
        QCOMPARE(VentanaMaestro(QStringLiteral("Empleados")), QStringLiteral("frmEmpleados"));
        QVERIFY(VentanaRegistrada(QStringLiteral("frmEmpleados")));
        // A new code takes six digits at most.
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        Linea(w, kCodigo)->clear();
        QTest::keyClicks(Linea(w, kCodigo), QStringLiteral("1234567"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("123456"));
    }

    // An empty table: everything off but add, help, close and the IBAN button.
    void vacia() {
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(!w->bdCampo.at(kNombre)->isEnabled());
        QVERIFY(!w->btnAnotaciones->isEnabled());
        QVERIFY(!w->Documentos->lvDocumentos->isEnabled());
        QVERIFY(w->cmdCalculoIban->isEnabled());
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("añadir"))->isEnabled());
    }

    // Every box written and shown again; the IBAN prefix is the record's.
    void escritoYMostrado() {
        Empleado(2, QStringLiteral("ALBA"));
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("3"));
        QCOMPARE(w->Texto(kAntiguedad), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        const std::vector<std::tuple<int, QString, QString, QString>> cajas{
            {kNombre, "Nombre", "RUIZ", "RUIZ"},
            {kDomicilio, "Domicilio", "Mayor 1", "Mayor 1"},
            {kPoblacion, "Poblacion", "Soria", "Soria"},
            {kNIF, "NIF", "12345678Z", "12345678Z"},
            {kAntiguedad, "Antiguedad", "02-03-2001", "2001-03-02"},
            {kPrecioHora, "Precio Hora", "12,5", "12.5"},
            {kAfiliacion, "Afiliacion", "28/123", "28/123"},
            {kRegistro, "Registro", "R-9", "R-9"},
            {kBanco, "Banco", "Caja", "Caja"},
            {kPaisBanco, "Pais Banco", "España", "España"},
            {kEntidad, "Entidad", "2100", "2100"},
            {kCuenta, "Cuenta", "0200051332", "0200051332"},
            {kObservaciones, "Observaciones", "Turno de tarde", "Turno de tarde"},
            {kIBAN, "IBAN", "ES91", "ES91"},
        };
        for (const auto& [caja, campo, texto, guardado] : cajas) w->PonerTexto(caja, texto);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo().anadiendo());
        for (const auto& [caja, campo, texto, guardado] : cajas) QCOMPARE(Campo(3, campo).left(guardado.size()), guardado);
        // Empty postal codes are stored as 0 and shown with five digits.
        QCOMPARE(Campo(3, QStringLiteral("Codigo Postal")), QStringLiteral("0"));
        QCOMPARE(w->Texto(kCodigoPostal), QStringLiteral("00000"));
        QCOMPARE(w->Texto(kCodigoPostalBanco), QStringLiteral("00000"));
        w->Ciclo().primer_registro();
        QCOMPARE(w->Texto(kIBAN), QString());
        w->Ciclo().ultimo_registro();
        QCOMPARE(w->Texto(kIBAN), QStringLiteral("ES91"));
        QCOMPARE(w->Texto(kPrecioHora), QStringLiteral("12,5"));
        QCOMPARE(w->Texto(kAntiguedad), QStringLiteral("02-03-2001"));
    }

    // The messages of the record commands, built from the window's words.
    void mensajes() {
        Empleado(0, QStringLiteral("VARIOS"));
        Empleado(3, QStringLiteral("RUIZ"));
        auto* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del empleado \n3 - RUIZ"));
        QCOMPARE(Campo(3, QStringLiteral("Nombre")), QStringLiteral("RUIZ"));
        w->Ciclo().primer_registro();
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar el empleado con este código."));
        // Letters ask again; seven digits keep six.
        e->ui.ResponderEntrada(QStringLiteral("12a"));
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.ResponderEntrada(QStringLiteral("1234567"));
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo empleado "));
        QCOMPARE(e->Textos().last(), QStringLiteral("Solo se permiten códigos numéricos"));
        QCOMPARE(Campo(123456, QStringLiteral("Nombre")), QStringLiteral("VARIOS"));
        e->ui.ResponderEntrada(QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe un empleado con ese código."));
        // The unsaved-changes question, then the notes' save question.
        w->PonerTexto(kDomicilio, QStringLiteral("Otra"));
        e->ui.Responder(Respuesta::Cancelar);
        w->Ciclo().primer_registro();
        QCOMPARE(e->Textos().last(), QStringLiteral("El empleado actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Otra"));
        w->bdCampo.at(kObservaciones)->setFocus();
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos del empleado actual?"));
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        w->CodigoBusqueda = QStringLiteral("7");
        e->ui.Responder(Respuesta::Aceptar);
        w->Form_Activate();
        QCOMPARE(e->Textos().last(), QStringLiteral("No se encontró el empleado  con código 7"));
    }

    // Yes to the question whose save is refused stays on the record being added.
    void siConGuardadoRechazado() {
        Empleado(3, QStringLiteral("RUIZ"));
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        w->PonerTexto(kDomicilio, QStringLiteral("Mayor 1"));
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->Ciclo().primer_registro();
        QCOMPARE(e->Textos().size(), 2);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Mayor 1"));
    }

    void fechaIncorrecta() {
        Empleado(5, QStringLiteral("UNO"), {{"Antiguedad", db::Valor(QDate(2001, 2, 3))}, {"Domicilio", db::Valor(QStringLiteral("Vieja"))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kDomicilio, QStringLiteral("nueva"));
        w->PonerTexto(kAntiguedad, QStringLiteral("31-02-x"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Fecha incorrecta en «Antigüedad»."));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAntiguedad));
        QCOMPARE(Campo(5, QStringLiteral("Domicilio")), QStringLiteral("Vieja"));
        QCOMPARE(Campo(5, QStringLiteral("Antiguedad")).left(10), QStringLiteral("2001-02-03"));
    }

    // Typed or pasted: digit boxes keep digits, the hourly price one sign and
    // one comma; leaving the price rewrites it as the display shows it.
    void cajasNumericas_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("postal") << int(kCodigoPostal) << false << "28-a01" << "2801" << "2801";
        QTest::newRow("postal pegado") << int(kCodigoPostal) << true << "28-a01" << "2801" << "2801";
        QTest::newRow("postal banco pegado") << int(kCodigoPostalBanco) << true << "4x2" << "42" << "42";
        QTest::newRow("precio con signo") << int(kPrecioHora) << false << "-1,5,3a" << "-1,53" << "-1,53";
        QTest::newRow("precio pegado") << int(kPrecioHora) << true << "-1,5,3a" << "-1,53" << "-1,53";
        QTest::newRow("precio millares") << int(kPrecioHora) << false << "1500" << "1500" << "1.500";
        QTest::newRow("precio decimal") << int(kPrecioHora) << false << "12,5" << "12,5" << "12,5";
        QTest::newRow("precio vacío") << int(kPrecioHora) << false << "" << "" << "";
    }
    void cajasNumericas() {
        QFETCH(int, caja);
        QFETCH(bool, pegado);
        QFETCH(QString, texto);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        Empleado(5, QStringLiteral("UNO"), {{"Precio Hora", db::Valor(7.0f)}});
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

    void codigoPegado() {
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        Linea(w, kCodigo)->clear();
        pruebas::Pegar(Linea(w, kCodigo), QStringLiteral("1a2"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("12"));
    }

    // The price in the other currency follows every change, the window's own too.
    void precioOtraMoneda_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("euros") << 2 << "10" << "1.664";
        QTest::newRow("pesetas") << 1 << "1664" << "10,00";
    }
    void precioOtraMoneda() {
        QFETCH(int, principal);
        QFETCH(QString, precio);
        QFETCH(QString, etiqueta);
        gDual = true;
        gMonedaPrincipal = principal;
        Empleado(5, QStringLiteral("UNO"), {{"Precio Hora", db::Valor(ASingle(precio))}});
        Empleado(6, QStringLiteral("DOS"));
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->etiEuro_16->isVisibleTo(w));
        QCOMPARE(w->etiEuro_16->text(), principal == 2 ? QStringLiteral("0") : QStringLiteral("0,00"));
        w->Ciclo().primer_registro();
        QCOMPARE(w->etiEuro_16->text(), etiqueta);
        Linea(w, kPrecioHora)->setFocus();
        Linea(w, kPrecioHora)->selectAll();
        QTest::keyClicks(Linea(w, kPrecioHora), QStringLiteral("20"));
        QCOMPARE(w->etiEuro_16->text(), principal == 2 ? QStringLiteral("3.328") : QStringLiteral("0,12"));
        w->Ciclo().cancela_registro();
        gDual = false;
    }

    // Enter follows the field order: Pais Banco to the notes, Entidad to D.C.
    void ordenIntro_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::newRow("país del banco") << int(kPaisBanco) << int(kObservaciones);
        QTest::newRow("entidad") << int(kEntidad) << int(kDC);
        QTest::newRow("antigüedad") << int(kAntiguedad) << int(kArchivoImagen);
        QTest::newRow("archivo imagen") << int(kArchivoImagen) << int(kPrecioHora);
        QTest::newRow("registro") << int(kRegistro) << int(kBanco);
    }
    void ordenIntro() {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        Empleado(5, QStringLiteral("UNO"));
        auto* w = Abrir();
        QVERIFY(w);
        w->bdCampo.at(desde)->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(hasta));
    }

    // The check digits are rewritten unless "ComprobarDC" is "Si", on leaving any of the four boxes.
    void digitosControl_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dc");
        QTest::newRow("cuenta") << "No" << int(kCuenta) << "12345" << "58";
        QTest::newRow("entidad") << "" << int(kEntidad) << "49" << "58";
        QTest::newRow("sucursal") << "No" << int(kSucursal) << "1" << "58";
        QTest::newRow("d.c.") << "No" << int(kDC) << "99" << "58";
        QTest::newRow("comprobando") << "Si" << int(kEntidad) << "49" << "99";
    }
    void digitosControl() {
        QFETCH(QString, comprobar);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, dc);
        GuardarOpcion(QStringLiteral("ComprobarDC"), comprobar);
        Empleado(5, QStringLiteral("UNO"), {{"Entidad", db::Valor(QStringLiteral("49"))}, {"Sucursal", db::Valor(QStringLiteral("1"))},
                                            {"DC", db::Valor(QStringLiteral("99"))}, {"Cuenta", db::Valor(QStringLiteral("12345"))}});
        auto* w = Abrir();
        QVERIFY(w);
        const bool aviso = comprobar == QLatin1String("Si");
        if (aviso) e->ui.Responder(Respuesta::Aceptar);
        EscribirYSalir(w, caja, texto);
        QCOMPARE(w->Texto(kDC), dc);
        // The boxes keep their text; the zero-filled forms are for the digits only.
        QCOMPARE(w->Texto(kEntidad), QStringLiteral("49"));
        QCOMPARE(e->ui.Mensajes().size(), aviso ? 1 : 0);
    }

    void nif_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("letra mala") << "Si" << "12345678a" << true;
        QTest::newRow("letra buena") << "Si" << "12345678z" << false;
        QTest::newRow("sin comprobar") << "No" << "12345678a" << false;
    }
    void nif() {
        QFETCH(QString, comprobar);
        QFETCH(QString, nif);
        QFETCH(bool, aviso);
        GuardarOpcion(QStringLiteral("ComprobarNIF"), comprobar);
        Empleado(5, QStringLiteral("UNO"));
        auto* w = Abrir();
        QVERIFY(w);
        if (aviso) e->ui.Responder(Respuesta::Aceptar);
        EscribirYSalir(w, kNIF, nif);
        QCOMPARE(e->ui.Mensajes().size(), aviso ? 1 : 0);
        QCOMPARE(w->Texto(kNIF), comprobar == QLatin1String("Si") ? nif.toUpper() : nif);
    }

    void provincia_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("postal");
        QTest::addColumn<int>("provincia");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("empleado") << "Si" << int(kCodigoPostal) << int(kProvincia) << "Madrid";
        QTest::newRow("banco") << "Si" << int(kCodigoPostalBanco) << int(kProvinciaBanco) << "Madrid";
        QTest::newRow("sin comprobar") << "No" << int(kCodigoPostalBanco) << int(kProvinciaBanco) << "Antes";
    }
    void provincia() {
        QFETCH(QString, comprobar);
        QFETCH(int, postal);
        QFETCH(int, provincia);
        QFETCH(QString, esperada);
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), comprobar);
        Empleado(5, QStringLiteral("UNO"));
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(provincia, QStringLiteral("Antes"));
        EscribirYSalir(w, postal, QStringLiteral("28001"));
        QCOMPARE(w->Texto(provincia), esperada);
    }

    void iban_data() {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("pais");
        QTest::addColumn<QString>("iban");
        QTest::newRow("minúsculas") << "21000418450200051332" << "es" << "ES91";
        QTest::newRow("vacía") << "" << "ES" << "";
    }
    void iban() {
        QFETCH(QString, cuenta);
        QFETCH(QString, pais);
        QFETCH(QString, iban);
        Empleado(5, QStringLiteral("UNO"), {{"IBAN", db::Valor(QStringLiteral("XX00"))}});
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(kIBAN), QStringLiteral("XX00"));
        w->PonerTexto(kEntidad, cuenta.mid(0, 4));
        w->PonerTexto(kSucursal, cuenta.mid(4, 4));
        w->PonerTexto(kDC, cuenta.mid(8, 2));
        w->PonerTexto(kCuenta, cuenta.mid(10));
        e->ui.ResponderEntrada(pais);
        w->cmdCalculoIban->click();
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Codigo Del pais España = ES"));
        QCOMPARE(w->Texto(kIBAN), iban);
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        if (!iban.isEmpty()) QCOMPARE(Campo(5, QStringLiteral("IBAN")), iban);
        else QVERIFY(Campo(5, QStringLiteral("IBAN")) != QLatin1String("XX00"));
    }

    // The quick add of "Empleados" from another window's code box.
    void altaRapida() {
        Empleado(3, QStringLiteral("RUIZ"));
        auto* otra = new pruebas::FichaConCodigo(4);
        MostrarVentanaHija(otra, principal.get());
        QApplication::processEvents();
        otra->caja->setText(QStringLiteral("12"));
        e->ui.Responder(Respuesta::Si);
        ComprobarCodigo(otra->caja, otra->nombre, QStringLiteral("Empleados"), QStringLiteral("Nombre"));
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(otra->creandoAlta, 4);
        auto* w = qobject_cast<frmEmpleados*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QPointer<frmEmpleados> vigilada(w);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("12"));
        for (int t = 1; t <= 3; ++t) QVERIFY(!w->tabFichero->isTabEnabled(t));
        w->PonerTexto(kNombre, QStringLiteral("NUEVO"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        QCOMPARE(Campo(12, QStringLiteral("Nombre")), QStringLiteral("NUEVO"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 12 no existe.\n¿Desea darlo de alta?")});
    }

    // The statistics and the monthly tabs on F5: the employee's figures by work and month.
    void estadisticasYAcumulados() {
        ConPartes();
        Pago(2, QDate(2024, 12, 21), 3, 20, "Pagado");
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QCOMPARE(Filas(w->Estadisticas->lvEstadisticas, 3).mid(0, 5),
                 (QStringList{"Saldo Actual|130,00|130,00", "Nº Total P. Trabajo|2|2", "Importe Total P. Trabajo|150,00|150,00",
                              "Nº Total Pagos|1|1", "Importe Total Pagos|20,00|20,00"}));
        w->tabFichero->setCurrentIndex(2);
        PestanaAcumulados* a = w->Acumulados;
        a->hoy = QDate(2025, 1, 15);
        Tecla(Qt::Key_F5);
        QCOMPARE(Filas(a->lvAcumulados, 5),
                 (QStringList{"noviembre 2024|1|100,00|0|0,00", "diciembre 2024|1|50,00|1|20,00", "enero 2025|0|0,00|0|0,00",
                              "Suma|2|150,00|1|20,00", "Media Mensual|0,666666666666667|50,00|0,333333333333333|6,67"}));
        QCOMPARE(a->comAcumulados1->count(), 2);
        // The chart draws the reports' amounts (column 3) or the payments' (column 5).
        const auto grafico = AcumuladosPartes(w->Acumulados->Vinculo(), figuras::PartesDeEmpleado()).grafico;
        QCOMPARE(grafico.size(), std::size_t(2));
        QCOMPARE(grafico.at(0).second, 2);
        QCOMPARE(grafico.at(1), (std::pair<QString, int>{QStringLiteral("Pagos a Empleados"), 4}));
        QCOMPARE(a->comAcumulados1->itemText(1), QStringLiteral("Pagos a Empleados"));
        QCOMPARE(a->etiCampo_17->text(), QStringLiteral("Obra:"));
        QCOMPARE(a->comObra_0->itemText(1), QStringLiteral("1 - Nave"));
    }

    // The documents tab: reports add, payments of any state subtract, the list sorted by kind.
    void documentos() {
        ConPartes();
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        QCOMPARE(d->comTipDocumentos->count(), 3);
        QCOMPARE(d->comTipDocumentos->itemText(1), QStringLiteral("Partes de Trabajo"));
        w->tabFichero->setCurrentIndex(3);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(Filas(lista, 5), (QStringList{"Pagos a Empleados|1|20-12-2024|1 - Nave|30,00", "Partes de Trabajo|2|05-12-2024|1 - Nave|50,00",
                                               "Partes de Trabajo|1|10-11-2024|1 - Nave|100,00"}));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("120,00"));
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("50,00"));
        lista->clearSelection();
        lista->topLevelItem(0)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("-30,00"));
        for (int i = 0; i < 3; ++i) lista->topLevelItem(i)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("120,00"));
        d->comTipDocumentos->setCurrentIndex(2);
        d->comTipDocumentos_Click();
        d->Calcular();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        QCOMPARE(d->Label51->text(), QStringLiteral("Suma Seleccionados:"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("30,00"));
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("30,00"));
        // A report opens in the report window, at its number.
        d->comTipDocumentos->setCurrentIndex(1);
        d->comTipDocumentos_Click();
        d->Calcular();
        lista->setCurrentItem(lista->topLevelItem(1));
        Tecla(Qt::Key_F6);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        auto* parte = qobject_cast<frmMaestro*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(parte);
        QCOMPARE(parte->objectName(), QStringLiteral("frmPartesTrabajo"));
        QCOMPARE(parte->Texto(0), QStringLiteral("1"));
        // Another employee: none.
        Empleado(4, QStringLiteral("SOTO"));
        w->Ciclo().actualiza_fichero();
        w->Ciclo().ultimo_registro();
        w->tabFichero->setCurrentIndex(3);
        d->Calcular();
        QCOMPARE(Filas(lista, 1), QStringList{QStringLiteral("[Ninguno]")});
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaEmpleados)
#include "tst_frmEmpleados.moc"
