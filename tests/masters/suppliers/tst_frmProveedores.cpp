// The supplier window, offscreen inside the real main window: opened from the
// menu and the toolbar, a supplier shown and written field by field, the
// combos, a new supplier's defaults, the record messages, the field rules,
// the keys, the IBAN button, the card and the quick add.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/suppliers/frmProveedores.h"
#include "platform/db/BaseDatos.h"
#include "platform/printer/Impresion.h"
#include "shell/frmBrevantilo.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

using namespace proveedores;
using ui::Respuesta;

namespace {

void Proveedor(int codigo, const QString& nombre, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Proveedores"));
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Razon Social"), nombre);
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

QString Campo(int codigo, const QString& campo) {
    const db::Valor v = BaseDatosCompartida().Scalar(
        QStringLiteral("SELECT %1 FROM \"Proveedores\" WHERE Codigo = ?").arg(db::Q(campo)), {db::Valor(codigo)});
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}

int Cuantos() { return BaseDatosCompartida().Scalar(QStringLiteral("SELECT COUNT(*) FROM \"Proveedores\"")).Entero(); }

}  // namespace

class PruebaVentanaProveedores : public PruebaConPrincipal {
    Q_OBJECT

    frmProveedores* Abrir(const QString& desde = QStringLiteral("mnuFicProveedores")) {
        return qobject_cast<frmProveedores*>(AbrirDesde(desde));
    }
    static QLineEdit* Linea(frmProveedores* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QComboBox* Lista(frmProveedores* w, int i) { return qobject_cast<QComboBox*>(w->Control(i)); }
    // Types into a box and leaves it for another, so that its leave rule runs.
    static void EscribirYSalir(frmProveedores* w, int i, const QString& texto, int otra = kRazonSocial) {
        Escribir(w->bdCampo.at(i), texto);
        w->bdCampo.at(otra)->setFocus();
        Vaciar();
    }
    static QAction* Boton(frmProveedores* w, const QString& clave) { return BotonDe(w->toolFichero, clave); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // The options a case sets hold only for that case.
        for (const char* clave : {"TextoImpuesto1", "TextoImpuesto2", "ComprobarProvincia", "ComprobarNIF", "ComprobarDC"})
            GuardarOpcion(QString::fromLatin1(clave), QString());
    }
    void cleanup() {
        // Edits a case left unsaved are dropped, so closing asks nothing.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (auto* w = qobject_cast<frmProveedores*>(sub->widget())) w->Ciclo().cancela_registro();
        CerrarPrincipal();
    }

    // The menu item and the main toolbar's button open the same window.
    void abierta_data() {
        QTest::addColumn<QString>("desde");
        QTest::newRow("menú") << "mnuFicProveedores";
        QTest::newRow("barra") << "proveedores";
    }
    void abierta() {
        QFETCH(QString, desde);
        Proveedor(3, QStringLiteral("Maderas Sur"));
        Proveedor(8, QStringLiteral("Herrajes Norte"));
        auto* w = Abrir(desde);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Proveedores"));
        QCOMPARE(w->property("HelpContextID").toInt(), 2003);
        const QStringList paginas{"Datos &Generales", "Datos &Comerciales", "&Varios", "&Estadísticas", "&Acumulados", "&Documentos"};
        QCOMPARE(w->tabFichero->count(), paginas.size());
        for (int i = 0; i < paginas.size(); ++i) QCOMPARE(w->tabFichero->tabText(i), paginas[i]);
        // The highest code, its code box disabled, the focus in Razón Social.
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Herrajes Norte"));
        QVERIFY(!w->bdCampo.at(kCodigo)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kRazonSocial));
        QCOMPARE(w->etiCampo.at(kRazonSocial)->text(), QStringLiteral("Razón Social:"));
        QCOMPARE(w->etiCampo.at(kCodigoCliente)->text(), QStringLiteral("Codigo de Cliente:"));
        QCOMPARE(w->etiCampo.at(kTipoProveedor)->text(), QStringLiteral("Tipo Proveedor:"));
        QCOMPARE(w->btnAnotaciones->text(), QStringLiteral("Ano&taciones (F10)"));
        // Page 0 starts at Tipo Proveedor.
        w->tabFichero->setCurrentIndex(1);
        w->tabFichero->setCurrentIndex(0);
        Vaciar();
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kTipoProveedor));
    }

    // An empty file: a blank window with only add, help and exit.
    void ficheroVacio() {
        auto* w = Abrir();
        QVERIFY(w);
        for (const char* clave : {"guardar", "eliminar", "siguiente", "buscar", "imprimir", "duplicar"})
            QVERIFY2(!Boton(w, QString::fromUtf8(clave))->isEnabled(), clave);
        for (const char* clave : {"añadir", "ayuda", "salir"}) QVERIFY2(Boton(w, QString::fromUtf8(clave))->isEnabled(), clave);
        QVERIFY(!w->bdCampo.at(kRazonSocial)->isEnabled());
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco == w->tabFichero || w->tabFichero->tabBar()->isAncestorOf(foco) || foco == w->tabFichero->tabBar());
    }

    // Each stored value as its box shows it.
    void mostrado_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::newRow("postal de cuatro cifras") << "Codigo Postal" << QVariant(8001) << int(kCodigoPostal) << "08001";
        QTest::newRow("postal 0") << "Codigo Postal Banco" << QVariant(0) << int(kCodigoPostalBanco) << "00000";
        QTest::newRow("postal de envío") << "Codigo Postal Envio" << QVariant(29001) << int(kCodigoPostalEnvio) << "29001";
        QTest::newRow("descuento") << "Descuento PP" << QVariant(2.5f) << int(kDescuentoPP) << "2,5";
        QTest::newRow("riesgo") << "Riesgo" << QVariant(1500.0f) << int(kRiesgo) << "1.500";
        QTest::newRow("forma de pago 0") << "Forma de Pago" << QVariant(0) << int(kFormaPago) << "0";
        QTest::newRow("tabla") << "Tabla Descuento" << QVariant(3) << int(kTablaDescuento) << "3";
        QTest::newRow("fecha") << "Antiguedad" << QVariant(QDate(2003, 11, 5)) << int(kAntiguedad) << "05-11-2003";
        QTest::newRow("fecha cero") << "Antiguedad" << QVariant(QDate(1899, 12, 30)) << int(kAntiguedad) << "";
        QTest::newRow("tipo") << "Tipo Proveedor" << QVariant(QStringLiteral("Tableros")) << int(kTipoProveedor) << "Tableros";
        QTest::newRow("código de cliente") << "Codigo Cliente" << QVariant(QStringLiteral("C-0042")) << int(kCodigoCliente) << "C-0042";
        QTest::newRow("IBAN") << "IBAN" << QVariant(QStringLiteral("ES68")) << int(kIBAN) << "ES68";
    }
    void mostrado() {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        db::Valor v;
        if (valor.typeId() == QMetaType::Int) v = db::Valor(valor.toInt());
        else if (valor.typeId() == QMetaType::Float) v = db::Valor(valor.toFloat());
        else if (valor.typeId() == QMetaType::QDate) v = db::Valor(valor.toDate());
        else v = db::Valor(valor.toString());
        Proveedor(5, QStringLiteral("Uno"), {{campo.toUtf8().constData(), v}});
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(caja), texto);
        // Shown unchanged: nothing to save.
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());
    }

    // A payment method that does not exist, 0 included, is named so.
    void formaDePago() {
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Giro 30")}});
        Proveedor(4, QStringLiteral("Con forma"), {{"Forma de Pago", db::Valor(2)}});
        Proveedor(5, QStringLiteral("Sin forma"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->etiNombre.at(kFormaPago)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        w->Ciclo().anterior_registro();
        QCOMPARE(w->etiNombre.at(kFormaPago)->text(), QStringLiteral("Giro 30"));
    }

    // Each box typed and saved as its field holds it.
    void escrito_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("tipo") << int(kTipoProveedor) << "Herrajes" << "Tipo Proveedor" << "Herrajes";
        QTest::newRow("código de cliente") << int(kCodigoCliente) << "N-12" << "Codigo Cliente" << "N-12";
        QTest::newRow("postal") << int(kCodigoPostal) << "8001" << "Codigo Postal" << "8001";
        QTest::newRow("postal vacío") << int(kCodigoPostalEnvio) << "" << "Codigo Postal Envio" << "0";
        QTest::newRow("riesgo con millares") << int(kRiesgo) << "1.500" << "Riesgo" << "1500";
        QTest::newRow("descuento") << int(kDescuentoPP) << "2,5" << "Descuento PP" << "2.5";
        QTest::newRow("tabla vacía") << int(kTablaDescuento) << "" << "Tabla Descuento" << "0";
        QTest::newRow("forma de pago vacía") << int(kFormaPago) << "" << "Forma de Pago" << "0";
        QTest::newRow("día de pago") << int(kDiaPago2) << "15" << "Dia Pago 2" << "15";
        QTest::newRow("fecha vacía") << int(kAntiguedad) << "" << "Antiguedad" << "1899-12-30";
        QTest::newRow("fecha") << int(kAntiguedad) << "05-03-2026" << "Antiguedad" << "2026-03-05";
        QTest::newRow("IBAN") << int(kIBAN) << "ES68" << "IBAN" << "ES68";
        QTest::newRow("aviso") << int(kAviso) << "Pagar al contado" << "Aviso" << "Pagar al contado";
    }
    void escrito() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, campo);
        QFETCH(QString, guardado);
        Proveedor(5, QStringLiteral("Uno"), {{"Tabla Descuento", db::Valor(2)}, {"Forma de Pago", db::Valor(3)},
                                             {"Codigo Postal Envio", db::Valor(41001)}, {"Antiguedad", db::Valor(QDate(2001, 2, 3))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(caja, texto);
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, campo).left(guardado.size() == 10 && guardado[4] == QLatin1Char('-') ? 10 : -1), guardado);
        QVERIFY(!w->Ciclo().modificado());
    }

    // The up-down control steps Tabla Descuento between 0 and 9; a step is a change.
    void flechasTabla() {
        Proveedor(5, QStringLiteral("Uno"), {{"Tabla Descuento", db::Valor(8)}});
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->updownCampo->isEnabled());
        const QList<QToolButton*> flechas = w->updownCampo->findChildren<QToolButton*>();
        QCOMPARE(flechas.size(), 2);
        flechas[0]->click();
        QCOMPARE(w->Texto(kTablaDescuento), QStringLiteral("9"));
        QVERIFY(w->Ciclo().modificado());
        flechas[0]->click();
        QCOMPARE(w->Texto(kTablaDescuento), QStringLiteral("9"));
        w->PonerTexto(kTablaDescuento, QStringLiteral("0"));
        flechas[1]->click();
        QCOMPARE(w->Texto(kTablaDescuento), QStringLiteral("0"));
        flechas[0]->click();
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, QStringLiteral("Tabla Descuento")), QStringLiteral("1"));
    }

    // The carriage letters: "D" shows Debidos, anything else Pagados and writes "P".
    void portes_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("D") << "D" << "Debidos" << "D";
        QTest::newRow("P") << "P" << "Pagados" << "P";
        QTest::newRow("vacío") << "" << "Pagados" << "P";
    }
    void portes() {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QFETCH(QString, escrito);
        Proveedor(5, QStringLiteral("Uno"), {{"Portes", db::Valor(guardado)}});
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(kPortes), mostrado);
        w->PonerTexto(kAviso, QStringLiteral("x"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, QStringLiteral("Portes")), escrito);
    }

    // A regime letter no entry stands for selects none and is kept on save,
    // never replaced by the regime of the supplier shown before.
    void impuestos_data() {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<int>("entrada");
        QTest::newRow("E") << "E" << 0;
        QTest::newRow("I") << "I" << 1;
        QTest::newRow("R") << "R" << 2;
        QTest::newRow("P, only the clients'") << "P" << -1;
        QTest::newRow("minúscula") << "r" << -1;
        QTest::newRow("vacía") << "" << -1;
    }
    void impuestos() {
        QFETCH(QString, letra);
        QFETCH(int, entrada);
        Proveedor(4, QStringLiteral("Antes"), {{"Impuestos", db::Valor(QStringLiteral("E"))}});
        Proveedor(5, QStringLiteral("Este"), {{"Impuestos", db::Valor(letra)}});
        auto* w = Abrir();
        QVERIFY(w);
        w->Ciclo().primer_registro();
        QCOMPARE(Lista(w, kImpuestos)->currentIndex(), 0);
        w->Ciclo().siguiente_registro();
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("5"));
        QCOMPARE(Lista(w, kImpuestos)->currentIndex(), entrada);
        w->PonerTexto(kAviso, QStringLiteral("x"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, QStringLiteral("Impuestos")), letra);
    }

    void entradasImpuestos_data() {
        QTest::addColumn<QString>("impuesto1");
        QTest::addColumn<QString>("impuesto2");
        QTest::addColumn<QStringList>("entradas");
        QTest::newRow("por defecto") << "" << "" << QStringList{"Exento", "Solo IVA", "IVA + RE"};
        QTest::newRow("otro nombre") << "IGIC" << "" << QStringList{"Exento", "Solo IGIC", "IGIC + RE"};
    }
    void entradasImpuestos() {
        QFETCH(QString, impuesto1);
        QFETCH(QString, impuesto2);
        QFETCH(QStringList, entradas);
        GuardarOpcion(QStringLiteral("TextoImpuesto1"), impuesto1);
        GuardarOpcion(QStringLiteral("TextoImpuesto2"), impuesto2);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Entradas(kImpuestos), entradas);
        QCOMPARE(w->Entradas(kPortes), (QStringList{"Debidos", "Pagados"}));
    }

    // The documents chooser: five kinds, seven in series-B mode.
    void tiposDocumento_data() {
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QStringList>("tipos");
        const QStringList cinco{"[Todos]", "Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra", "Pagos a Proveedores"};
        QTest::newRow("sin serie B") << false << cinco;
        QTest::newRow("con serie B") << true << (QStringList(cinco) << "Notas de Compra" << "Pagos de Notas de Compra");
    }
    void tiposDocumento() {
        QFETCH(bool, modoB);
        QFETCH(QStringList, tipos);
        const bool antes = gModoB;
        gModoB = modoB;
        auto* w = Abrir();
        gModoB = antes;
        QVERIFY(w);
        QComboBox* c = w->Documentos->comTipDocumentos;
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        QCOMPARE(r, tipos);
        QCOMPARE(c->currentIndex(), 0);
    }

    // A new supplier on an empty file: code 1 and the defaults; the name is
    // required; the first save shows the supplier.
    void nuevoProveedor() {
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("1"));
        QCOMPARE(w->Texto(kTablaDescuento), QStringLiteral("0"));
        QCOMPARE(w->Texto(kDescuentoPP), QStringLiteral("0"));
        QCOMPARE(w->Texto(kImpuestos), QStringLiteral("Solo IVA"));
        QCOMPARE(w->Texto(kPortes), QStringLiteral("Debidos"));
        QCOMPARE(w->Texto(kAntiguedad), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(w->Texto(kTipoProveedor), QString());
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigo));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Razón Social:. Campo a rellenar obligatorio."));
        QCOMPARE(e->ui.Mensajes().last().titulo, QStringLiteral("Proveedores"));
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Cuantos(), 0);
        w->PonerTexto(kRazonSocial, QStringLiteral("Nuevo"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(1, QStringLiteral("Razon Social")), QStringLiteral("Nuevo"));
        QCOMPARE(Campo(1, QStringLiteral("Impuestos")), QStringLiteral("I"));
        QCOMPARE(Campo(1, QStringLiteral("Portes")), QStringLiteral("D"));
        QCOMPARE(Campo(1, QStringLiteral("Antiguedad")).left(10), QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(!w->Ciclo().anadiendo());
        QVERIFY(!w->bdCampo.at(kCodigo)->isEnabled());
    }

    // A code taken: the message, then the next free code in the box with the focus.
    void codigoExistente() {
        Proveedor(3, QStringLiteral("Maderas Sur"));
        Proveedor(8, QStringLiteral("Herrajes Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("9"));
        w->PonerTexto(kCodigo, QStringLiteral("3"));
        w->PonerTexto(kRazonSocial, QStringLiteral("Otro"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Este código ya existe."));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("9"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigo));
        QCOMPARE(Campo(3, QStringLiteral("Razon Social")), QStringLiteral("Maderas Sur"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(9, QStringLiteral("Razon Social")), QStringLiteral("Otro"));
    }

    // Typing an existing supplier's code while adding shows that supplier, unasked.
    void codigoTecleadoExistente() {
        Proveedor(3, QStringLiteral("Maderas Sur"));
        Proveedor(8, QStringLiteral("Herrajes Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        EscribirYSalir(w, kCodigo, QStringLiteral("3"));
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Maderas Sur"));
    }

    void eliminar() {
        Proveedor(0, QStringLiteral("Varios"));
        Proveedor(3, QStringLiteral("Maderas Sur"));
        auto* w = Abrir();
        QVERIFY(w);
        // The confirmation names the supplier as the boxes show it.
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del proveedor \n3 - Maderas Sur"));
        QCOMPARE(Cuantos(), 2);
        e->ui.Responder(Respuesta::Si);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(Cuantos(), 1);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("0"));
        // Code 0 is protected.
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar el proveedor con este código."));
        QCOMPARE(Cuantos(), 1);
    }

    // Duplicate: the question, a code taken refused, a new one copying the screen.
    void duplicar() {
        Proveedor(3, QStringLiteral("Maderas Sur"), {{"Tipo Proveedor", db::Valor(QStringLiteral("Tableros"))}});
        Proveedor(8, QStringLiteral("Herrajes Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        e->ui.ResponderEntrada(QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo proveedor "));
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe un proveedor con ese código."));
        QCOMPARE(Campo(3, QStringLiteral("Razon Social")), QStringLiteral("Maderas Sur"));
        w->Ciclo().primer_registro();
        w->PonerTexto(kAviso, QStringLiteral("sin guardar"));
        e->ui.ResponderEntrada(QStringLiteral("12"));
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(Campo(12, QStringLiteral("Tipo Proveedor")), QStringLiteral("Tableros"));
        QCOMPARE(Campo(12, QStringLiteral("Aviso")), QStringLiteral("sin guardar"));
        QCOMPARE(Campo(3, QStringLiteral("Aviso")), QString());
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("12"));
    }

    // A window opened at a code shows it at each activation, or says it is not there.
    void codigoBusqueda() {
        Proveedor(3, QStringLiteral("Maderas Sur"));
        Proveedor(8, QStringLiteral("Herrajes Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        w->CodigoBusqueda = QStringLiteral("3");
        w->Form_Activate();
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Maderas Sur"));
        w->CodigoBusqueda = QStringLiteral("7");
        e->ui.Responder(Respuesta::Aceptar);
        w->Form_Activate();
        QCOMPARE(e->Textos().last(), QStringLiteral("No se encontró el proveedor  con código 7"));
    }

    // The unsaved-changes question: Cancel keeps the edits and the changed
    // state, so a later save writes them; Yes with a refused save stays; No
    // drops them.
    void preguntaGuardar() {
        Proveedor(3, QStringLiteral("Maderas Sur"));
        Proveedor(8, QStringLiteral("Herrajes Norte"));
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kAviso, QStringLiteral("Ojo"));
        e->ui.Responder(Respuesta::Cancelar);
        w->toolFichero_ButtonClick(QStringLiteral("anterior"));
        QCOMPARE(e->Textos().last(), QStringLiteral("El proveedor actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(8, QStringLiteral("Aviso")), QStringLiteral("Ojo"));
        // Yes with a save refused (no name): the message, and the record stays with its edits.
        w->PonerTexto(kRazonSocial, QString());
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("anterior"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Razón Social:. Campo a rellenar obligatorio."));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QVERIFY(w->Ciclo().modificado());
        QCOMPARE(Campo(8, QStringLiteral("Razon Social")), QStringLiteral("Herrajes Norte"));
        w->PonerTexto(kRazonSocial, QStringLiteral("Herrajes Norte"));
        w->PonerTexto(kAviso, QStringLiteral("Otro"));
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("anterior"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("3"));
        QCOMPARE(Campo(8, QStringLiteral("Aviso")), QStringLiteral("Ojo"));
    }

    // A text that is no date stops the save on its box; nothing is written.
    void fechaIncorrecta() {
        Proveedor(5, QStringLiteral("Uno"), {{"Antiguedad", db::Valor(QDate(2001, 2, 3))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kAviso, QStringLiteral("nuevo aviso"));
        w->PonerTexto(kAntiguedad, QStringLiteral("31-02-x"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Fecha incorrecta en «Antigüedad»."));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAntiguedad));
        QCOMPARE(Campo(5, QStringLiteral("Aviso")), QString());
        QCOMPARE(Campo(5, QStringLiteral("Antiguedad")).left(10), QStringLiteral("2001-02-03"));
        QVERIFY(w->Ciclo().modificado());
    }

    // The province from the postal code only with the option, never for shipping.
    void provincia_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("postal");
        QTest::addColumn<int>("provincia");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("proveedor") << "Si" << int(kCodigoPostal) << int(kProvincia) << "Madrid";
        QTest::newRow("banco") << "Si" << int(kCodigoPostalBanco) << int(kProvinciaBanco) << "Madrid";
        QTest::newRow("envío nunca") << "Si" << int(kCodigoPostalEnvio) << int(kProvinciaEnvio) << "Antes";
        QTest::newRow("sin comprobar") << "No" << int(kCodigoPostal) << int(kProvincia) << "Antes";
    }
    void provincia() {
        QFETCH(QString, comprobar);
        QFETCH(int, postal);
        QFETCH(int, provincia);
        QFETCH(QString, esperada);
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), comprobar);
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(postal == kCodigoPostal ? 0 : postal == kCodigoPostalBanco ? 1 : 2);
        w->PonerTexto(provincia, QStringLiteral("Antes"));
        EscribirYSalir(w, postal, QStringLiteral("28001"));
        QCOMPARE(w->Texto(provincia), esperada);
    }

    // Leaving any of the four account boxes writes the check digits of the
    // zero-filled account; the boxes keep what was typed.
    void digitosControl_data() {
        QTest::addColumn<int>("ultima");
        QTest::newRow("Cuenta") << int(kCuenta);
        QTest::newRow("Entidad") << int(kEntidad);
        QTest::newRow("Sucursal") << int(kSucursal);
    }
    void digitosControl() {
        QFETCH(int, ultima);
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        const std::map<int, QString> textos{{kEntidad, QStringLiteral("81")}, {kSucursal, QStringLiteral("1")}, {kCuenta, QStringLiteral("12345")}};
        for (const auto& [caja, texto] : textos)
            if (caja != ultima) w->PonerTexto(caja, texto);
        EscribirYSalir(w, ultima, textos.at(ultima), kBanco);
        QCOMPARE(w->Texto(kDC), QStringLiteral("18"));
        for (const auto& [caja, texto] : textos) QCOMPARE(w->Texto(caja), texto);
    }

    void iban() {
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kEntidad, QStringLiteral("1234"));
        w->PonerTexto(kSucursal, QStringLiteral("5678"));
        w->PonerTexto(kDC, QStringLiteral("06"));
        w->PonerTexto(kCuenta, QStringLiteral("1234567890"));
        e->ui.ResponderEntrada(QStringLiteral("ES"));
        w->cmdCalculoIban_Click();
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Codigo Del pais España = ES"));
        QCOMPARE(e->ui.Entradas().last().titulo, QStringLiteral("Calculo IBAN"));
        QCOMPARE(w->Texto(kIBAN), QStringLiteral("ES68"));
        QVERIFY(w->Ciclo().modificado());
    }

    // Euros main: Riesgo 1.000 shows 166.386 pesetas beside it.
    void riesgoOtraMoneda() {
        const bool dual = gDual;
        gDual = true;
        gMonedaPrincipal = 2;
        gCambioMoneda = 166.386;
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kRiesgo, QStringLiteral("1000"));
        QCOMPARE(w->etiEuro_43->text(), QStringLiteral("166.386"));
        QVERIFY(w->picEuro_43->isHidden());
        QVERIFY(!w->picPts_43->isHidden());
        gDual = dual;
    }

    // The digit boxes take digits only, typed or pasted; Descuento PP and
    // Riesgo one sign and one comma, rewritten as shown when left.
    void cajasNumericas_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("alSalir");
        for (int caja : {int(kCodigo), int(kCodigoPostal), int(kFormaPago), int(kDiaPago1), int(kDiaPago2), int(kCodigoPostalBanco),
                         int(kCodigoPostalEnvio)})
            QTest::newRow(qPrintable(QStringLiteral("caja %1").arg(caja))) << caja << "2a-1" << "21" << "21";
        QTest::newRow("tabla de una cifra") << int(kTablaDescuento) << "a7-1" << "7" << "7";
        QTest::newRow("riesgo con signo") << int(kRiesgo) << "-1,5,a" << "-1,5" << "-1,5";
        QTest::newRow("riesgo millares") << int(kRiesgo) << "1000" << "1000" << "1.000";
        QTest::newRow("descuento") << int(kDescuentoPP) << "3,50" << "3,50" << "3,5";
    }
    void cajasNumericas() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(QString, alSalir);
        Proveedor(5, QStringLiteral("Uno"));
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 21}, {QStringLiteral("Nombre"), QStringLiteral("Giro")}});
        auto* w = Abrir();
        QVERIFY(w);
        if (caja == kCodigo) w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QLineEdit* l = Linea(w, caja);
        l->setFocus();
        l->clear();
        QTest::keyClicks(l, texto);
        QCOMPARE(l->text(), queda);
        l->clear();
        pruebas::Pegar(l, texto);
        QCOMPARE(l->text(), queda);
        w->bdCampo.at(kRazonSocial)->setFocus();
        Vaciar();
        QCOMPARE(l->text(), alSalir);
    }

    // The payment method's hint while the focus is in its box, and its look-up.
    void formaDePagoF4() {
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Giro 30")}});
        Proveedor(5, QStringLiteral("Uno"), {{"Forma de Pago", db::Valor(2)}});
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        w->bdCampo.at(kFormaPago)->setFocus();
        Vaciar();
        QCOMPARE(Panel(), QStringLiteral("  F4 Buscar Forma de Pago "));
        w->bdCampo.at(kBanco)->setFocus();
        Vaciar();
        QCOMPARE(Panel(), QString());
        // F4 elsewhere opens nothing; in the box, the look-up.
        bool abierta = false;
        pruebas::AlAbrirModal([&](QWidget* m) { abierta = m->objectName() == QLatin1String("frmBuscar"); });
        Tecla(Qt::Key_F4);
        QVERIFY(!abierta);
        w->bdCampo.at(kFormaPago)->setFocus();
        Vaciar();
        pruebas::AlAbrirModal([&](QWidget* m) { abierta = m->objectName() == QLatin1String("frmBuscar"); });
        Tecla(Qt::Key_F4);
        QVERIFY(abierta);
    }

    // Ctrl+I prints the screen; "imprimir" the supplier card.
    void ficha() {
        Proveedor(3, QStringLiteral("Maderas Sur"), {{"Titular", db::Valor(QStringLiteral("Ana Ruiz"))},
                                                    {"Codigo Postal", db::Valor(8001)},
                                                    {"Poblacion", db::Valor(QStringLiteral("Barcelona"))},
                                                    {"NIF", db::Valor(QStringLiteral("B12345678"))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->bdCampo.at(kRazonSocial)->setFocus();
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(e->impresion.Textos().isEmpty());
        QCOMPARE(e->impresion.primitivas.size(), std::size_t(2));  // the screen's picture and the end
        e->impresion.primitivas.clear();
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QStringList impresos = e->impresion.Textos();
        impresos.removeAll(QString());
        QCOMPARE(impresos, (QStringList{"Ficha de Proveedor", "Código: 3", "Razón Social: Maderas Sur", "Titular: Ana Ruiz", "Domicilio: ",
                                        "Cod. Postal: 08001    Población: Barcelona", "Provincia: ", "Telefono 1: ", "Telefono 2: ", "Fax: ",
                                        "N.I.F: B12345678"}));
        std::vector<impresion::Primitiva> textos;
        for (const auto& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto && !x.texto.isEmpty()) textos.push_back(x);
        // The title: bold 14 at the whole centimetre of half the free width.
        const impresion::Primitiva& t = textos.at(0);
        QVERIFY(t.fuente.negrita);
        QCOMPARE(t.fuente.tamano, 14.0);
        const double anchoTitulo = 18 * 14 * 0.6 * 2.54 / 72.0;
        QCOMPARE(t.x1, std::trunc((21.0 - anchoTitulo) / 2));
        QVERIFY(textos.at(1).fuente.negrita && textos.at(2).fuente.negrita);
        QVERIFY(!textos.at(3).fuente.negrita);
        QCOMPARE(e->impresion.primitivas.back().tipo, impresion::Primitiva::FinDocumento);
    }

    // Enter on Mensaje Aviso: nothing on a saved record; the save question on a changed one.
    void introEnAviso() {
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(2);
        w->bdCampo.at(kAviso)->setFocus();
        Vaciar();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAviso));
        QTest::keyClicks(w->bdCampo.at(kAviso), QStringLiteral("Ojo"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos del proveedor actual?"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAviso));
        QCOMPARE(Campo(5, QStringLiteral("Aviso")), QString());
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        QCOMPARE(Campo(5, QStringLiteral("Aviso")), QStringLiteral("Ojo"));
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kTipoProveedor));
    }

    // Esc from the first control of tabs 1 and 2 goes back to a fixed box of the tab before.
    void escapeEntrePestanas() {
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        Vaciar();
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kTablaDescuento));
        Tecla(Qt::Key_Escape);
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kObservaciones));
        w->tabFichero->setCurrentIndex(2);
        Vaciar();
        QCOMPARE(QApplication::focusWidget(), w->Control(kPortes));
        Tecla(Qt::Key_Escape);
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCuenta));
    }

    // Enter in País of the bank goes on to the carriage on tab 2 (the account
    // row comes after every other field), Enter in the notes to tab 1.
    void introTrasPaisBanco() {
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        w->bdCampo.at(kPaisBanco)->setFocus();
        Vaciar();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Control(kPortes));
        QCOMPARE(w->tabFichero->currentIndex(), 2);
        // Enter in an empty Observaciones goes on to Tabla Descuento on tab 1.
        w->tabFichero->setCurrentIndex(0);
        w->bdCampo.at(kObservaciones)->setFocus();
        Vaciar();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kTablaDescuento));
        QCOMPARE(w->tabFichero->currentIndex(), 1);
    }

    // The quick add: the figure tabs off; the window closes after its first
    // save, and not after a refused one.
    void altaRapida() {
        Proveedor(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        QPointer<frmProveedores> ventana(w);
        w->AltaRapida = QStringLiteral("40");
        w->Form_Activate();
        Vaciar();
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("40"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kRazonSocial));
        for (int i = 0; i < 3; ++i) QVERIFY(w->tabFichero->isTabEnabled(i));
        for (int i = 3; i < 6; ++i) QVERIFY(!w->tabFichero->isTabEnabled(i));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        Vaciar();
        QVERIFY(ventana);
        w->PonerTexto(kRazonSocial, QStringLiteral("Rápido"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        Vaciar();
        QCOMPARE(Campo(40, QStringLiteral("Razon Social")), QStringLiteral("Rápido"));
        QVERIFY(!ventana);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaProveedores)
#include "tst_frmProveedores.moc"
