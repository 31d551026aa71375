// What the windows of a party the workshop trades with share, on the
// clients' and the suppliers' windows opened by their registered names: the
// window as it opens, each stored value shown and each typed one written,
// the carriage and tax-regime lists, the documents' kinds, a new record's
// defaults, deleting and duplicating, the date boxes, the leave rules of the
// postal codes and the account, the IBAN, the risk in the other currency, the
// number boxes, the look-ups' hints and keys, the party card, Enter and Esc
// across the tabs, and the quick add.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/frmMaestroTercero.h"
#include "masters/suppliers/frmProveedores.h"
#include "platform/db/BaseDatos.h"
#include "platform/printer/Impresion.h"
#include "shell/frmBrevantilo.h"
#include "support/CasosVentana.h"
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
#include <QTabWidget>
#include <QToolBar>
#include <cmath>

namespace PRUEBA_UNICA {

namespace ventana_tercero {

// The boxes both party windows keep at the same index.
using tercero::kAntiguedad;
using tercero::kAviso;
using tercero::kBanco;
using tercero::kCodigo;
using tercero::kCodigoPostal;
using tercero::kCodigoPostalBanco;
using tercero::kCodigoPostalEnvio;
using tercero::kCuenta;
using tercero::kDC;
using tercero::kDescuentoPP;
using tercero::kDiaPago1;
using tercero::kDiaPago2;
using tercero::kEntidad;
using tercero::kFormaPago;
using tercero::kIBAN;
using tercero::kImpuestos;
using tercero::kObservaciones;
using tercero::kPortes;
using tercero::kProvincia;
using tercero::kProvinciaBanco;
using tercero::kProvinciaEnvio;
using tercero::kRazonSocial;
using tercero::kRiesgo;
using tercero::kSucursal;
using tercero::kTablaDescuento;
using tercero::kTitular;
using ui::Respuesta;

const QString kClientes = QStringLiteral("frmClientes");
const QString kProveedores = QStringLiteral("frmProveedores");

using pruebas::CampoDeVentana;
using pruebas::CasoDeVentana;
using pruebas::ColumnaVentana;
using pruebas::En;
using pruebas::FilaDeVentana;
using pruebas::FilasDeVentana;
using pruebas::TablaDeVentana;

db::Valor ValorDe(const QVariant& valor) {
    if (valor.typeId() == QMetaType::Int) return db::Valor(valor.toInt());
    if (valor.typeId() == QMetaType::Float) return db::Valor(valor.toFloat());
    if (valor.typeId() == QMetaType::QDate) return db::Valor(valor.toDate());
    return db::Valor(valor.toString());
}

class PruebaVentanaTercero : public PruebaConPrincipal {
    Q_OBJECT

    frmMaestroTercero* Abrir(const QString& ventana) { return qobject_cast<frmMaestroTercero*>(AbrirRegistrada(ventana)); }
    static QLineEdit* Linea(frmMaestroTercero* w, int i) { return qobject_cast<QLineEdit*>(w->Control(i)); }
    static QComboBox* Lista(frmMaestroTercero* w, int i) { return qobject_cast<QComboBox*>(w->Control(i)); }
    static QAction* Boton(frmMaestroTercero* w, const QString& clave) { return BotonDe(w->toolFichero, clave); }
    // Types into a box and leaves it for another (Razón Social, or Titular
    // from Razón Social), so that its leave rule runs.
    static void EscribirYSalir(frmMaestroTercero* w, int i, const QString& texto, int otra = -1) {
        EscribirYPasar(w->bdCampo.at(i), texto, w->bdCampo.at(otra >= 0 ? otra : i == kRazonSocial ? kTitular : kRazonSocial));
    }
    // Each "caja=texto" as the window shows it.
    static void ComprobarCajas(frmMaestroTercero* w, const QStringList& cajas) {
        for (const QString& c : cajas)
            QCOMPARE(w->Texto(c.section(QLatin1Char('='), 0, 0).toInt()), c.section(QLatin1Char('='), 1));
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirSinOpciones({"TextoImpuesto1", "TextoImpuesto2", "ComprobarProvincia", "ComprobarNIF", "ComprobarDC"}); }
    void cleanup() { CerrarSinEdiciones(); }

    // The window shows the highest code with its code box disabled and the
    // focus in Razón Social, its six tabs and its captions; choosing the
    // general tab again focuses its first box.
    void abierta_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("ayuda");
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<int>("primeroGeneral");
        CasoDeVentana(kClientes, "abierta") << "Clientes" << 2002 << QStringList{En(kRazonSocial, "Razón Social:")} << int(kTitular);
        CasoDeVentana(kProveedores, "abierta") << "Proveedores" << 2003
                                      << QStringList{En(kRazonSocial, "Razón Social:"), En(proveedores::kCodigoCliente, "Codigo de Cliente:"),
                                                     En(proveedores::kTipoProveedor, "Tipo Proveedor:")}
                                      << int(proveedores::kTipoProveedor);
    }
    void abierta() {
        QFETCH(QString, ventana);
        QFETCH(QString, titulo);
        QFETCH(int, ayuda);
        QFETCH(QStringList, rotulos);
        QFETCH(int, primeroGeneral);
        FilaDeVentana(ventana, 3, QStringLiteral("Maderas Ruiz"));
        FilaDeVentana(ventana, 8, QStringLiteral("Carpintería Soto"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QCOMPARE(w->objectName(), ventana);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->property("HelpContextID").toInt(), ayuda);
        const QStringList paginas{"Datos &Generales", "Datos &Comerciales", "&Varios", "&Estadísticas", "&Acumulados", "&Documentos"};
        QCOMPARE(w->tabFichero->count(), paginas.size());
        for (int i = 0; i < paginas.size(); ++i) QCOMPARE(w->tabFichero->tabText(i), paginas[i]);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Carpintería Soto"));
        QVERIFY(!w->bdCampo.at(kCodigo)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kRazonSocial));
        for (const QString& r : rotulos) QCOMPARE(w->etiCampo.at(r.section(QLatin1Char('='), 0, 0).toInt())->text(), r.section(QLatin1Char('='), 1));
        QCOMPARE(w->btnAnotaciones->text(), QStringLiteral("Ano&taciones (F10)"));
        w->tabFichero->setCurrentIndex(1);
        w->tabFichero->setCurrentIndex(0);
        Vaciar();
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(primeroGeneral));
    }

    // Each stored value as its box shows it; shown unchanged, nothing to save.
    void mostrado_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        CasoDeVentana(kClientes, "postal de cuatro cifras") << "Codigo Postal" << QVariant(8001) << int(kCodigoPostal) << "08001";
        CasoDeVentana(kClientes, "postal 0") << "Codigo Postal Banco" << QVariant(0) << int(kCodigoPostalBanco) << "";
        CasoDeVentana(kClientes, "riesgo entero") << "Riesgo" << QVariant(1500.0f) << int(kRiesgo) << "1.500";
        CasoDeVentana(kClientes, "riesgo con decimales") << "Riesgo" << QVariant(1500.5f) << int(kRiesgo) << "1500,5";
        CasoDeVentana(kClientes, "descuento") << "Descuento PP" << QVariant(2.5f) << int(kDescuentoPP) << "2,5";
        CasoDeVentana(kClientes, "tarifa") << "Tarifa" << QVariant(3) << int(clientes::kTarifa) << "3";
        CasoDeVentana(kClientes, "fecha") << "Antiguedad" << QVariant(QDate(2003, 11, 5)) << int(kAntiguedad) << "05-11-2003";
        CasoDeVentana(kClientes, "fecha cero") << "FechaFirma" << QVariant(QDate(1899, 12, 30)) << int(clientes::kFechaFirma) << "";
        CasoDeVentana(kClientes, "texto") << "Cuenta" << QVariant(QStringLiteral("0123456789")) << int(kCuenta) << "0123456789";
        CasoDeVentana(kProveedores, "postal de cuatro cifras") << "Codigo Postal" << QVariant(8001) << int(kCodigoPostal) << "08001";
        CasoDeVentana(kProveedores, "postal 0") << "Codigo Postal Banco" << QVariant(0) << int(kCodigoPostalBanco) << "";
        CasoDeVentana(kProveedores, "postal de envío") << "Codigo Postal Envio" << QVariant(29001) << int(kCodigoPostalEnvio) << "29001";
        CasoDeVentana(kProveedores, "descuento") << "Descuento PP" << QVariant(2.5f) << int(kDescuentoPP) << "2,5";
        CasoDeVentana(kProveedores, "riesgo") << "Riesgo" << QVariant(1500.0f) << int(kRiesgo) << "1.500";
        CasoDeVentana(kProveedores, "forma de pago 0") << "Forma de Pago" << QVariant(0) << int(kFormaPago) << "";
        CasoDeVentana(kProveedores, "tabla") << "Tabla Descuento" << QVariant(3) << int(kTablaDescuento) << "3";
        CasoDeVentana(kProveedores, "fecha") << "Antiguedad" << QVariant(QDate(2003, 11, 5)) << int(kAntiguedad) << "05-11-2003";
        CasoDeVentana(kProveedores, "fecha cero") << "Antiguedad" << QVariant(QDate(1899, 12, 30)) << int(kAntiguedad) << "";
        CasoDeVentana(kProveedores, "tipo") << "Tipo Proveedor" << QVariant(QStringLiteral("Tableros")) << int(proveedores::kTipoProveedor) << "Tableros";
        CasoDeVentana(kProveedores, "código de cliente") << "Codigo Cliente" << QVariant(QStringLiteral("C-0042")) << int(proveedores::kCodigoCliente)
                                                << "C-0042";
        CasoDeVentana(kProveedores, "IBAN") << "IBAN" << QVariant(QStringLiteral("ES68")) << int(kIBAN) << "ES68";
    }
    void mostrado() {
        QFETCH(QString, ventana);
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), {{campo, ValorDe(valor)}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QCOMPARE(w->Texto(caja), texto);
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());
    }

    // The data tabs after the general one are made on their first use: the
    // window opens without them; chosen after a move they show the record
    // shown then, and that is no edit.
    void pestanasAlUsarlas_data() {
        ColumnaVentana();
        CasoDeVentana(kClientes, "clientes");
        CasoDeVentana(kProveedores, "proveedores");
    }
    void pestanasAlUsarlas() {
        QFETCH(QString, ventana);
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 21}, {QStringLiteral("Nombre"), QStringLiteral("Giro")}});
        FilaDeVentana(ventana, 4, QStringLiteral("Cuatro"),
                      {{"Banco", "Caja Cuatro"}, {"Forma de Pago", 21}, {"Riesgo", 1500.0f}, {"Portes", "P"}, {"Impuestos", "R"}});
        FilaDeVentana(ventana, 5, QStringLiteral("Cinco"), {{"Banco", "Caja Cinco"}, {"Portes", "D"}, {"Impuestos", "E"}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("bdCampo_%1").arg(kBanco)));
        QVERIFY(!w->findChild<QComboBox*>(QStringLiteral("comPortes")));
        w->Ciclo().anterior_registro();
        w->tabFichero->setCurrentIndex(1);
        QCOMPARE(Linea(w, kBanco)->text(), QStringLiteral("Caja Cuatro"));
        QCOMPARE(w->etiNombre.at(kFormaPago)->text(), QStringLiteral("Giro"));
        QCOMPARE(Lista(w, kImpuestos)->currentIndex(), 2);
        QCOMPARE(Lista(w, kPortes)->currentText(), QStringLiteral("Pagados"));
        QCOMPARE(w->Texto(kRiesgo), QStringLiteral("1.500"));
        // Made on screen, shown with their tab.
        QVERIFY(w->isVisible());
        QVERIFY(Linea(w, kBanco)->isVisible());
        QVERIFY(Linea(w, kBanco)->isEnabled());
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());
        w->Ciclo().siguiente_registro();
        QCOMPARE(Linea(w, kBanco)->text(), QStringLiteral("Caja Cinco"));
        QCOMPARE(Lista(w, kPortes)->currentText(), QStringLiteral("Debidos"));
    }

    // An edit of the general tab saved while the other data tabs were never
    // made keeps every field they hold.
    void guardadoSinPestanas_data() {
        ColumnaVentana();
        CasoDeVentana(kClientes, "clientes");
        CasoDeVentana(kProveedores, "proveedores");
    }
    void guardadoSinPestanas() {
        QFETCH(QString, ventana);
        FilaDeVentana(ventana, 5, QStringLiteral("Cinco"),
                      {{"Banco", "Caja Cinco"}, {"Riesgo", 1500.0f}, {"Portes", "P"}, {"Impuestos", "R"}, {"Aviso", "Avisar"},
                       {"Antiguedad", QDate(2001, 2, 3)}, {"Dia Pago 1", 10}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("bdCampo_%1").arg(kBanco)));
        w->PonerTexto(kRazonSocial, QStringLiteral("Cinco bis"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Razon Social")), QStringLiteral("Cinco bis"));
        for (auto [campo, valor] : {std::pair{"Banco", "Caja Cinco"}, {"Riesgo", "1500"}, {"Portes", "P"}, {"Impuestos", "R"}, {"Aviso", "Avisar"},
                                    {"Dia Pago 1", "10"}})
            QCOMPARE(CampoDeVentana(ventana, 5, QString::fromUtf8(campo)), QString::fromUtf8(valor));
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Antiguedad")).left(10), QStringLiteral("2001-02-03"));
    }

    // Made while the table is empty, the data tabs are locked with the rest;
    // an add unlocks them.
    void pestanasAlUsarlasVacias_data() {
        ColumnaVentana();
        CasoDeVentana(kClientes, "clientes");
        CasoDeVentana(kProveedores, "proveedores");
    }
    void pestanasAlUsarlasVacias() {
        QFETCH(QString, ventana);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        QVERIFY(!Linea(w, kBanco)->isEnabled());
        QVERIFY(!Lista(w, kPortes)->isEnabled());
        QVERIFY(!w->cmdCalculoIban->isEnabled());
        QVERIFY(!w->btnBuscar.at(kFormaPago)->isEnabled());
        QCOMPARE(Linea(w, kBanco)->text(), QString());
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QVERIFY(Linea(w, kBanco)->isEnabled());
        QVERIFY(w->cmdCalculoIban->isEnabled());
        QVERIFY(w->btnBuscar.at(kFormaPago)->isEnabled());
    }

    // A zone, agent or payment method 0 is none: its box and its name label
    // stay empty, and Enter through the box asks nothing, opens nothing and
    // changes nothing; a code that names no record is still marked and asked.
    void codigoCeroSinNombre_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("caja");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        const QString nada;
        const QString falta = QStringLiteral(" ¡¡ NO EXISTE !! ");
        CasoDeVentana(kClientes, "zona 0") << "Zona" << 0 << int(clientes::kZona) << 0 << "" << nada;
        CasoDeVentana(kClientes, "agente 0") << "Representante" << 0 << int(clientes::kRepresentante) << 0 << "" << nada;
        CasoDeVentana(kClientes, "forma de pago 0") << "Forma de Pago" << 1 << int(kFormaPago) << 0 << "" << nada;
        CasoDeVentana(kClientes, "zona que no existe") << "Zona" << 0 << int(clientes::kZona) << 7 << "7" << falta;
        CasoDeVentana(kProveedores, "forma de pago 0") << "Forma de Pago" << 1 << int(kFormaPago) << 0 << "" << nada;
        CasoDeVentana(kProveedores, "forma de pago que no existe") << "Forma de Pago" << 1 << int(kFormaPago) << 9 << "9" << falta;
    }
    void codigoCeroSinNombre() {
        QFETCH(QString, ventana);
        QFETCH(QString, campo);
        QFETCH(int, pestana);
        QFETCH(int, caja);
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), {{campo, db::Valor(codigo)}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(pestana);
        Vaciar();
        QCOMPARE(w->Texto(caja), texto);
        QCOMPARE(w->etiNombre.at(caja)->text(), nombre);
        const qsizetype ventanas = principal->Area()->subWindowList().size();
        w->bdCampo.at(caja)->setFocus();
        Vaciar();
        if (codigo != 0) e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos(), codigo == 0 ? QStringList()
                                          : QStringList{QStringLiteral("El código %1 no existe.\n¿Desea darlo de alta?").arg(codigo)});
        QVERIFY(QApplication::focusWidget() != w->bdCampo.at(caja));
        QCOMPARE(principal->Area()->subWindowList().size(), ventanas);
        QCOMPARE(w->Texto(caja), texto);
        QCOMPARE(w->etiNombre.at(caja)->text(), nombre);
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(CampoDeVentana(ventana, 5, campo), QString::number(codigo));
    }

    // Each box typed and saved as its field holds it; the fields not typed
    // ("campo=valor") untouched.
    void escrito_data() {
        ColumnaVentana();
        QTest::addColumn<pruebas::Campos>("otros");
        QTest::addColumn<QStringList>("intactos");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("guardado");
        const pruebas::Campos cliente{{"Publicidad", true}, {"Titular", "Ana"}, {"Tarifa", 4}, {"Tabla Descuento", 2}, {"Copias", 3},
                                      {"Antiguedad", QDate(2001, 2, 3)}};
        const QStringList publicidad{QStringLiteral("Publicidad=1")};
        CasoDeVentana(kClientes, "postal") << cliente << publicidad << int(kCodigoPostal) << "8001" << "Codigo Postal" << "8001";
        CasoDeVentana(kClientes, "riesgo con millares") << cliente << publicidad << int(kRiesgo) << "1.500" << "Riesgo" << "1500";
        CasoDeVentana(kClientes, "riesgo decimal") << cliente << publicidad << int(kRiesgo) << "1500,5" << "Riesgo" << "1500.5";
        CasoDeVentana(kClientes, "tarifa vacía") << cliente << publicidad << int(clientes::kTarifa) << "" << "Tarifa" << "1";
        CasoDeVentana(kClientes, "copias 0") << cliente << publicidad << int(clientes::kCopias) << "0" << "Copias" << "1";
        CasoDeVentana(kClientes, "tabla vacía") << cliente << publicidad << int(kTablaDescuento) << "" << "Tabla Descuento" << "0";
        CasoDeVentana(kClientes, "fecha vacía") << cliente << publicidad << int(kAntiguedad) << "" << "Antiguedad" << "1899-12-30";
        CasoDeVentana(kClientes, "fecha") << cliente << publicidad << int(clientes::kFechaFirma) << "05-03-2026" << "FechaFirma" << "2026-03-05";
        CasoDeVentana(kClientes, "aviso") << cliente << publicidad << int(kAviso) << "Cobrar al contado" << "Aviso" << "Cobrar al contado";
        CasoDeVentana(kClientes, "texto vacío") << cliente << publicidad << int(kTitular) << "" << "Titular" << "";
        const pruebas::Campos proveedor{{"Tabla Descuento", 2}, {"Forma de Pago", 3}, {"Codigo Postal Envio", 41001},
                                        {"Antiguedad", QDate(2001, 2, 3)}};
        const auto p = [&](const char* caso) -> QTestData& { return CasoDeVentana(kProveedores, caso) << proveedor << QStringList(); };
        p("tipo") << int(proveedores::kTipoProveedor) << "Herrajes" << "Tipo Proveedor" << "Herrajes";
        p("código de cliente") << int(proveedores::kCodigoCliente) << "N-12" << "Codigo Cliente" << "N-12";
        p("postal") << int(kCodigoPostal) << "8001" << "Codigo Postal" << "8001";
        p("postal vacío") << int(kCodigoPostalEnvio) << "" << "Codigo Postal Envio" << "0";
        p("riesgo con millares") << int(kRiesgo) << "1.500" << "Riesgo" << "1500";
        p("descuento") << int(kDescuentoPP) << "2,5" << "Descuento PP" << "2.5";
        p("tabla vacía") << int(kTablaDescuento) << "" << "Tabla Descuento" << "0";
        p("forma de pago vacía") << int(kFormaPago) << "" << "Forma de Pago" << "0";
        p("día de pago") << int(kDiaPago2) << "15" << "Dia Pago 2" << "15";
        p("fecha vacía") << int(kAntiguedad) << "" << "Antiguedad" << "1899-12-30";
        p("fecha") << int(kAntiguedad) << "05-03-2026" << "Antiguedad" << "2026-03-05";
        p("IBAN") << int(kIBAN) << "ES68" << "IBAN" << "ES68";
        p("aviso") << int(kAviso) << "Pagar al contado" << "Aviso" << "Pagar al contado";
    }
    void escrito() {
        QFETCH(QString, ventana);
        QFETCH(pruebas::Campos, otros);
        QFETCH(QStringList, intactos);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, campo);
        QFETCH(QString, guardado);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), otros);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->PonerTexto(caja, texto);
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(CampoDeVentana(ventana, 5, campo).left(guardado.size() == 10 && guardado[4] == QLatin1Char('-') ? 10 : -1), guardado);
        for (const QString& i : intactos) QCOMPARE(CampoDeVentana(ventana, 5, i.section(QLatin1Char('='), 0, 0)), i.section(QLatin1Char('='), 1));
        QVERIFY(!w->Ciclo().modificado());
    }

    // The carriage letters: "D" shows Debidos, anything else Pagados and writes "P".
    void portes_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("escrito");
        CasoDeVentana(kClientes, "D") << "D" << "Debidos" << "D";
        CasoDeVentana(kClientes, "vacío") << "" << "Pagados" << "P";
        CasoDeVentana(kClientes, "otra") << "X" << "Pagados" << "P";
        CasoDeVentana(kProveedores, "D") << "D" << "Debidos" << "D";
        CasoDeVentana(kProveedores, "P") << "P" << "Pagados" << "P";
        CasoDeVentana(kProveedores, "vacío") << "" << "Pagados" << "P";
    }
    void portes() {
        QFETCH(QString, ventana);
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QFETCH(QString, escrito);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), {{"Portes", guardado}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QCOMPARE(w->Texto(kPortes), mostrado);
        w->PonerTexto(kAviso, QStringLiteral("x"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Portes")), escrito);
    }

    // A regime letter no entry stands for selects none and is kept on save,
    // never replaced by the regime of the record shown before ("antes", at
    // its entry); "P" is an entry of the clients' list only.
    void impuestos_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("entradaAntes");
        QTest::addColumn<QString>("letra");
        QTest::addColumn<int>("entrada");
        CasoDeVentana(kClientes, "E") << "P" << 3 << "E" << 0;
        CasoDeVentana(kClientes, "I") << "P" << 3 << "I" << 1;
        CasoDeVentana(kClientes, "R") << "P" << 3 << "R" << 2;
        CasoDeVentana(kClientes, "P") << "P" << 3 << "P" << 3;
        CasoDeVentana(kClientes, "minúscula") << "P" << 3 << "r" << -1;
        CasoDeVentana(kClientes, "vacía") << "P" << 3 << "" << -1;
        CasoDeVentana(kClientes, "otra") << "P" << 3 << "X" << -1;
        CasoDeVentana(kProveedores, "E") << "E" << 0 << "E" << 0;
        CasoDeVentana(kProveedores, "I") << "E" << 0 << "I" << 1;
        CasoDeVentana(kProveedores, "R") << "E" << 0 << "R" << 2;
        CasoDeVentana(kProveedores, "P, only the clients'") << "E" << 0 << "P" << -1;
        CasoDeVentana(kProveedores, "minúscula") << "E" << 0 << "r" << -1;
        CasoDeVentana(kProveedores, "vacía") << "E" << 0 << "" << -1;
    }
    void impuestos() {
        QFETCH(QString, ventana);
        QFETCH(QString, antes);
        QFETCH(int, entradaAntes);
        QFETCH(QString, letra);
        QFETCH(int, entrada);
        FilaDeVentana(ventana, 4, QStringLiteral("Antes"), {{"Impuestos", antes}});
        FilaDeVentana(ventana, 5, QStringLiteral("Este"), {{"Impuestos", letra}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->Ciclo().primer_registro();
        QCOMPARE(Lista(w, kImpuestos)->currentIndex(), entradaAntes);
        w->Ciclo().siguiente_registro();
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("5"));
        QCOMPARE(Lista(w, kImpuestos)->currentIndex(), entrada);
        w->PonerTexto(kAviso, QStringLiteral("x"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Impuestos")), letra);
    }

    // The regime's entries name the taxes of the options.
    void entradasImpuestos_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("impuesto1");
        QTest::addColumn<QString>("impuesto2");
        QTest::addColumn<QStringList>("entradas");
        CasoDeVentana(kClientes, "por defecto") << "" << "" << QStringList{"Exento", "Solo IVA", "IVA + RE", "Promotores 8%"};
        CasoDeVentana(kClientes, "otro nombre") << "IGIC" << "" << QStringList{"Exento", "Solo IGIC", "IGIC + RE", "Promotores 8%"};
        CasoDeVentana(kClientes, "los dos") << "IGIC" << "REC" << QStringList{"Exento", "Solo IGIC", "IGIC + REC", "Promotores 8%"};
        CasoDeVentana(kProveedores, "por defecto") << "" << "" << QStringList{"Exento", "Solo IVA", "IVA + RE"};
        CasoDeVentana(kProveedores, "otro nombre") << "IGIC" << "" << QStringList{"Exento", "Solo IGIC", "IGIC + RE"};
    }
    void entradasImpuestos() {
        QFETCH(QString, ventana);
        QFETCH(QString, impuesto1);
        QFETCH(QString, impuesto2);
        QFETCH(QStringList, entradas);
        GuardarOpcion(QStringLiteral("TextoImpuesto1"), impuesto1);
        GuardarOpcion(QStringLiteral("TextoImpuesto2"), impuesto2);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QCOMPARE(w->Entradas(kImpuestos), entradas);
        QCOMPARE(w->Entradas(kPortes), (QStringList{"Debidos", "Pagados"}));
    }

    // The documents tab's kinds, with the series-B ones in that mode.
    void tiposDocumento_data() {
        ColumnaVentana();
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QStringList>("tipos");
        const QStringList ventas{"[Todos]", "Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                                 "Facturas de Venta", "Recibos de Clientes"};
        const QStringList compras{"[Todos]", "Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra", "Pagos a Proveedores"};
        CasoDeVentana(kClientes, "sin serie B") << false << ventas;
        CasoDeVentana(kClientes, "con serie B") << true << (QStringList(ventas) << "Notas de Venta" << "Cobros de Notas de Venta");
        CasoDeVentana(kProveedores, "sin serie B") << false << compras;
        CasoDeVentana(kProveedores, "con serie B") << true << (QStringList(compras) << "Notas de Compra" << "Pagos de Notas de Compra");
    }
    void tiposDocumento() {
        QFETCH(QString, ventana);
        QFETCH(bool, modoB);
        QFETCH(QStringList, tipos);
        const bool antes = gModoB;
        gModoB = modoB;
        auto* w = Abrir(ventana);
        gModoB = antes;
        QVERIFY(w);
        QComboBox* c = w->Documentos->comTipDocumentos;
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        QCOMPARE(r, tipos);
        QCOMPARE(c->currentIndex(), 0);
    }

    // A new record after the one shown ("anterior", or on an empty file): the
    // next code, the defaults, none of the shown record's values; the name is
    // required; the first save shows the record.
    void nuevo_data() {
        ColumnaVentana();
        QTest::addColumn<pruebas::Campos>("anterior");  // record 5's fields; none: no record
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("valores");      // "caja=texto" of the new record
        QTest::addColumn<int>("nombreVacio");           // a coded box whose name empties; -1 none
        QTest::addColumn<QStringList>("guardados");    // "campo=valor" after its save
        CasoDeVentana(kClientes, "tras otro cliente") << pruebas::Campos{{"Impuestos", "R"}, {"Portes", "P"}, {"Zona", 3}, {"Titular", "Ana"}} << "6"
                                            << QStringList{En(clientes::kTarifa, "1"), En(kTablaDescuento, "0"), En(kDescuentoPP, "0"),
                                                           En(kImpuestos, "Solo IVA"), En(clientes::kCopias, "1"), En(kPortes, "Debidos"),
                                                           En(kTitular, ""), En(clientes::kZona, "")}
                                            << int(clientes::kZona)
                                            << QStringList{"Impuestos=I", "Portes=D", "Publicidad=<nulo>"};
        CasoDeVentana(kProveedores, "fichero vacío") << pruebas::Campos{} << "1"
                                            << QStringList{En(kTablaDescuento, "0"), En(kDescuentoPP, "0"), En(kImpuestos, "Solo IVA"),
                                                           En(kPortes, "Debidos"), En(proveedores::kTipoProveedor, "")}
                                            << -1 << QStringList{"Impuestos=I", "Portes=D"};
    }
    void nuevo() {
        QFETCH(QString, ventana);
        QFETCH(pruebas::Campos, anterior);
        QFETCH(QString, codigo);
        QFETCH(QStringList, valores);
        QFETCH(int, nombreVacio);
        QFETCH(QStringList, guardados);
        if (!anterior.empty()) FilaDeVentana(ventana, 5, QStringLiteral("Uno"), anterior);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        if (nombreVacio >= 0) QVERIFY(!w->etiNombre.at(nombreVacio)->text().isEmpty());
        const int antes = FilasDeVentana(ventana);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), codigo);
        ComprobarCajas(w, valores);
        QCOMPARE(w->Texto(kAntiguedad), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        if (nombreVacio >= 0) QCOMPARE(w->etiNombre.at(nombreVacio)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigo));
        // Saved without a name: the name message, still adding.
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Razón Social:. Campo a rellenar obligatorio."));
        QCOMPARE(e->ui.Mensajes().last().titulo, TablaDeVentana(ventana));
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(FilasDeVentana(ventana), antes);
        w->PonerTexto(kRazonSocial, QStringLiteral("Nuevo"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        const int nuevo = codigo.toInt();
        QCOMPARE(CampoDeVentana(ventana, nuevo, QStringLiteral("Razon Social")), QStringLiteral("Nuevo"));
        for (const QString& g : guardados) QCOMPARE(CampoDeVentana(ventana, nuevo, g.section(QLatin1Char('='), 0, 0)), g.section(QLatin1Char('='), 1));
        QCOMPARE(CampoDeVentana(ventana, nuevo, QStringLiteral("Antiguedad")).left(10), QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(!w->Ciclo().anadiendo());
        QVERIFY(!w->bdCampo.at(kCodigo)->isEnabled());
    }

    // The confirmation names the record as the boxes show it; code 0 is protected.
    void eliminar_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<QString>("imposible");
        CasoDeVentana(kClientes, "eliminar") << "Confirma la eliminación del cliente \n3 - Maderas Sur" << "Imposible eliminar el cliente con este código.";
        CasoDeVentana(kProveedores, "eliminar") << "Confirma la eliminación del proveedor \n3 - Maderas Sur"
                                       << "Imposible eliminar el proveedor con este código.";
    }
    void eliminar() {
        QFETCH(QString, ventana);
        QFETCH(QString, confirmacion);
        QFETCH(QString, imposible);
        FilaDeVentana(ventana, 0, QStringLiteral("Contado"));
        FilaDeVentana(ventana, 3, QStringLiteral("Maderas Sur"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), confirmacion);
        QCOMPARE(FilasDeVentana(ventana), 2);
        e->ui.Responder(Respuesta::Si);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(FilasDeVentana(ventana), 1);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("0"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), imposible);
        QCOMPARE(CampoDeVentana(ventana, 0, QStringLiteral("Razon Social")), QStringLiteral("Contado"));
    }

    // Duplicate: the question, a code taken refused, a new one (a typed code
    // of seven digits keeps its first six) copying the screen, edits and all.
    void duplicar_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("propio");  // a field of the window's own, copied
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("existe");
        CasoDeVentana(kClientes, "siete cifras") << "Titular" << "1234567" << 123456 << "Introduzca el código del nuevo cliente "
                                        << "Ya existe un cliente con ese código.";
        CasoDeVentana(kProveedores, "otro código") << "Tipo Proveedor" << "12" << 12 << "Introduzca el código del nuevo proveedor "
                                          << "Ya existe un proveedor con ese código.";
    }
    void duplicar() {
        QFETCH(QString, ventana);
        QFETCH(QString, propio);
        QFETCH(QString, tecleado);
        QFETCH(int, codigo);
        QFETCH(QString, pregunta);
        QFETCH(QString, existe);
        FilaDeVentana(ventana, 3, QStringLiteral("Maderas Sur"), {{propio, "Tableros"}});
        FilaDeVentana(ventana, 8, QStringLiteral("Herrajes Norte"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        e->ui.ResponderEntrada(QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, pregunta);
        QCOMPARE(e->Textos().last(), existe);
        QCOMPARE(CampoDeVentana(ventana, 3, QStringLiteral("Razon Social")), QStringLiteral("Maderas Sur"));
        w->Ciclo().primer_registro();
        w->PonerTexto(kAviso, QStringLiteral("sin guardar"));
        e->ui.ResponderEntrada(tecleado);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(CampoDeVentana(ventana, codigo, QStringLiteral("Razon Social")), QStringLiteral("Maderas Sur"));
        QCOMPARE(CampoDeVentana(ventana, codigo, propio), QStringLiteral("Tableros"));
        QCOMPARE(CampoDeVentana(ventana, codigo, QStringLiteral("Aviso")), QStringLiteral("sin guardar"));
        QCOMPARE(CampoDeVentana(ventana, 3, QStringLiteral("Aviso")), QString());
        QCOMPARE(w->Texto(kCodigo), QString::number(codigo));
    }

    // A date box's text is read as the date boxes read it; a text that is no
    // date stops the save on its box, named in the message, and nothing is
    // written while every edit stays on screen.
    void fechaEscrita_data() {
        ColumnaVentana();
        QTest::addColumn<pruebas::Campos>("fechas");  // the record's stored dates
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");   // empty: saved without one
        QTest::addColumn<QString>("guardada");  // the stored date, yyyy-mm-dd
        const pruebas::Campos cliente{{"Antiguedad", QDate(2001, 2, 3)}, {"FechaFirma", QDate(2002, 3, 4)}};
        const auto c = [&](const char* caso, int caja) -> QTestData& {
            return CasoDeVentana(kClientes, caso) << cliente << caja << (caja == kAntiguedad ? "Antiguedad" : "FechaFirma");
        };
        c("antigüedad no es fecha", kAntiguedad) << "31-02-x" << "Fecha incorrecta en «Antigüedad»." << "2001-02-03";
        c("fecha firma no es fecha", clientes::kFechaFirma) << "31-02-x" << "Fecha incorrecta en «Fecha Firma»." << "2002-03-04";
        c("fecha firma de ocho cifras", clientes::kFechaFirma) << "01122026" << "" << "2026-12-01";
        c("fecha firma de seis cifras", clientes::kFechaFirma) << "011226" << "" << "2026-12-01";
        c("fecha firma con barras", clientes::kFechaFirma) << "1/12/2026" << "" << "2026-12-01";
        c("antigüedad de ocho cifras", kAntiguedad) << "01122026" << "" << "2026-12-01";
        CasoDeVentana(kProveedores, "antigüedad no es fecha") << pruebas::Campos{{"Antiguedad", QDate(2001, 2, 3)}} << int(kAntiguedad) << "Antiguedad"
                                                    << "31-02-x" << "Fecha incorrecta en «Antigüedad»." << "2001-02-03";
    }
    void fechaEscrita() {
        QFETCH(QString, ventana);
        QFETCH(pruebas::Campos, fechas);
        QFETCH(int, caja);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardada);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), fechas);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        const qsizetype mensajes = e->Textos().size();
        w->PonerTexto(kAviso, QStringLiteral("nuevo aviso"));
        w->PonerTexto(caja, texto);
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(CampoDeVentana(ventana, 5, campo).left(10), guardada);
        if (mensaje.isEmpty()) {
            QCOMPARE(e->Textos().size(), mensajes);
            QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Aviso")), QStringLiteral("nuevo aviso"));
            QCOMPARE(w->Texto(caja), QDate::fromString(guardada, Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy")));
            QVERIFY(!w->Ciclo().modificado());
            return;
        }
        QCOMPARE(e->Textos().last(), mensaje);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(caja));
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Aviso")), QString());
        QCOMPARE(w->Texto(kAviso), QStringLiteral("nuevo aviso"));
        QCOMPARE(w->Texto(caja), texto);
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
    }

    // The province from the postal code only with the option, never for shipping.
    void provincia_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("postal");
        QTest::addColumn<int>("provincia");
        QTest::addColumn<QString>("esperada");
        for (const QString& v : {kClientes, kProveedores}) {
            CasoDeVentana(v, "la parte") << "Si" << int(kCodigoPostal) << int(kProvincia) << "Madrid";
            CasoDeVentana(v, "banco") << "Si" << int(kCodigoPostalBanco) << int(kProvinciaBanco) << "Madrid";
            CasoDeVentana(v, "envío nunca") << "Si" << int(kCodigoPostalEnvio) << int(kProvinciaEnvio) << "Antes";
            CasoDeVentana(v, "sin comprobar") << "No" << int(kCodigoPostal) << int(kProvincia) << "Antes";
        }
    }
    void provincia() {
        QFETCH(QString, ventana);
        QFETCH(QString, comprobar);
        QFETCH(int, postal);
        QFETCH(int, provincia);
        QFETCH(QString, esperada);
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), comprobar);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(postal == kCodigoPostal ? 0 : postal == kCodigoPostalBanco ? 1 : 2);
        w->PonerTexto(provincia, QStringLiteral("Antes"));
        EscribirYSalir(w, postal, QStringLiteral("28001"));
        QCOMPARE(w->Texto(provincia), esperada);
    }

    // The check digits of the zero-filled account, written on leaving Cuenta
    // (the suppliers': any of the four account boxes); the boxes keep what
    // was typed.
    void digitosControl_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("entidad");
        QTest::addColumn<QString>("sucursal");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<int>("ultima");  // the box left
        QTest::addColumn<QString>("dc");
        CasoDeVentana(kClientes, "Cuenta") << "49" << "1" << "12345" << int(kCuenta) << "58";
        CasoDeVentana(kProveedores, "Cuenta") << "81" << "1" << "12345" << int(kCuenta) << "18";
        CasoDeVentana(kProveedores, "Entidad") << "81" << "1" << "12345" << int(kEntidad) << "18";
        CasoDeVentana(kProveedores, "Sucursal") << "81" << "1" << "12345" << int(kSucursal) << "18";
    }
    void digitosControl() {
        QFETCH(QString, ventana);
        QFETCH(QString, entidad);
        QFETCH(QString, sucursal);
        QFETCH(QString, cuenta);
        QFETCH(int, ultima);
        QFETCH(QString, dc);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        const std::map<int, QString> textos{{kEntidad, entidad}, {kSucursal, sucursal}, {kCuenta, cuenta}};
        for (const auto& [caja, texto] : textos)
            if (caja != ultima) w->PonerTexto(caja, texto);
        EscribirYSalir(w, ultima, textos.at(ultima), kBanco);
        QCOMPARE(w->Texto(kDC), dc);
        for (const auto& [caja, texto] : textos) QCOMPARE(w->Texto(caja), texto);
    }

    // "Calcular IBAN" asks for the country and writes the prefix of the
    // account on screen; the other boxes ("caja=texto") stay.
    void iban_data() {
        ColumnaVentana();
        QTest::addColumn<pruebas::Campos>("otros");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QStringList>("quedan");
        const pruebas::Campos cliente{{"IBAN", "XX00"}, {"BIC", "CAIXESBBXXX"}};
        const QStringList bic{En(clientes::kBIC, "CAIXESBBXXX")};
        CasoDeVentana(kClientes, "España") << cliente << "21000418450200051332" << "ES91" << bic;
        // An incomplete account is refused: nothing asked, the IBAN box as it stood.
        CasoDeVentana(kClientes, "vacía") << cliente << "" << "XX00" << bic;
        CasoDeVentana(kClientes, "incompleta") << cliente << "2100041845020005133" << "XX00" << bic;
        CasoDeVentana(kProveedores, "España") << pruebas::Campos{} << "12345678061234567890" << "ES68" << QStringList();
    }
    void iban() {
        QFETCH(QString, ventana);
        QFETCH(pruebas::Campos, otros);
        QFETCH(QString, cuenta);
        QFETCH(QString, iban);
        QFETCH(QStringList, quedan);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), otros);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->PonerTexto(kEntidad, cuenta.mid(0, 4));
        w->PonerTexto(kSucursal, cuenta.mid(4, 4));
        w->PonerTexto(kDC, cuenta.mid(8, 2));
        w->PonerTexto(kCuenta, cuenta.mid(10));
        const bool completa = cuenta.size() == 20;
        if (completa) e->ui.ResponderEntrada(QStringLiteral("ES"));
        else e->ui.Responder(Respuesta::Aceptar);
        const bool antes = w->Ciclo().modificado();
        w->cmdCalculoIban_Click();
        if (completa) {
            QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Codigo Del pais España = ES"));
            QCOMPARE(e->ui.Entradas().last().titulo, QStringLiteral("Calculo IBAN"));
        } else {
            QVERIFY(e->ui.Entradas().isEmpty());
            QCOMPARE(e->Textos(), QStringList{QStringLiteral("La cuenta está incompleta: el IBAN se calcula con sus 20 cifras (entidad 4, "
                                                             "sucursal 4, D.C. 2 y cuenta 10).")});
            QCOMPARE(e->ui.Mensajes().last().titulo, QStringLiteral("Calculo IBAN"));
        }
        QCOMPARE(w->Texto(kIBAN), iban);
        ComprobarCajas(w, quedan);
        QVERIFY(w->Ciclo().modificado() || (!completa && !antes));
    }

    // With euros main and the peseta rate, Riesgo shows its pesetas beside it
    // with the other currency's picture; no rate, no figure.
    void riesgoOtraMoneda_data() {
        ColumnaVentana();
        QTest::addColumn<double>("cambio");
        QTest::addColumn<QString>("riesgo");
        QTest::addColumn<QString>("etiqueta");
        CasoDeVentana(kClientes, "un euro") << 166.386 << "1" << "166";
        CasoDeVentana(kClientes, "sin cambio") << 0.0 << "1" << "";
        CasoDeVentana(kProveedores, "mil euros") << 166.386 << "1000" << "166.386";
    }
    void riesgoOtraMoneda() {
        QFETCH(QString, ventana);
        QFETCH(double, cambio);
        QFETCH(QString, riesgo);
        QFETCH(QString, etiqueta);
        const bool dual = gDual;
        gDual = true;
        gMonedaPrincipal = 2;
        gCambioMoneda = cambio;
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->PonerTexto(kRiesgo, riesgo);
        QCOMPARE(w->etiEuro_43->text(), etiqueta);
        QVERIFY(w->picEuro_43->isHidden());
        QVERIFY(!w->picPts_43->isHidden());
        QVERIFY(!w->picPts_43->pixmap().isNull());
        gDual = dual;
    }

    // The number boxes: digit boxes take digits only, the decimal ones a sign
    // and one comma, typed (and pasted where "pegado"); leaving Riesgo or
    // Descuento PP rewrites the number as the display shows it.
    void cajasNumericas_data() {
        ColumnaVentana();
        QTest::addColumn<pruebas::Campos>("otros");
        QTest::addColumn<int>("pestana");  // -1: the tab shown at opening
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        const pruebas::Campos siete{{"Riesgo", 7.0f}, {"Descuento PP", 7.0f}};
        CasoDeVentana(kClientes, "postal") << siete << 0 << int(kCodigoPostal) << false << "28-a01" << "2801" << "2801";
        CasoDeVentana(kClientes, "día de pago") << siete << 1 << int(kDiaPago1) << false << "-7" << "7" << "7";
        CasoDeVentana(kClientes, "riesgo con signo") << siete << 2 << int(kRiesgo) << false << "-1.5a" << "-1,5" << "-1,5";
        CasoDeVentana(kClientes, "riesgo millares") << siete << 2 << int(kRiesgo) << false << "1000" << "1000" << "1.000";
        CasoDeVentana(kClientes, "riesgo decimal") << siete << 2 << int(kRiesgo) << false << "12,5" << "12,5" << "12,5";
        CasoDeVentana(kClientes, "riesgo vacío") << siete << 2 << int(kRiesgo) << false << "" << "" << "";
        CasoDeVentana(kClientes, "descuento") << siete << 1 << int(kDescuentoPP) << false << "3,50" << "3,50" << "3,5";
        const auto p = [](const char* caso, int caja) -> QTestData& { return CasoDeVentana(kProveedores, caso) << pruebas::Campos{} << -1 << caja << true; };
        p("código", kCodigo) << "2a-1" << "21" << "21";
        p("postal", kCodigoPostal) << "2a-1" << "21" << "21";
        p("forma de pago", kFormaPago) << "2a-1" << "21" << "21";
        p("día de pago 1", kDiaPago1) << "2a-1" << "21" << "21";
        p("día de pago 2", kDiaPago2) << "2a-1" << "21" << "21";
        p("postal del banco", kCodigoPostalBanco) << "2a-1" << "21" << "21";
        p("postal de envío", kCodigoPostalEnvio) << "2a-1" << "21" << "21";
        p("tabla de una cifra", kTablaDescuento) << "a7-1" << "7" << "7";
        p("riesgo con signo", kRiesgo) << "-1,5,a" << "-1,5" << "-1,5";
        p("riesgo millares", kRiesgo) << "1000" << "1000" << "1.000";
        p("descuento", kDescuentoPP) << "3,50" << "3,50" << "3,5";
    }
    void cajasNumericas() {
        QFETCH(QString, ventana);
        QFETCH(pruebas::Campos, otros);
        QFETCH(int, pestana);
        QFETCH(int, caja);
        QFETCH(bool, pegado);
        QFETCH(QString, texto);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), otros);
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 21}, {QStringLiteral("Nombre"), QStringLiteral("Giro")}});
        auto* w = Abrir(ventana);
        QVERIFY(w);
        if (caja == kCodigo) w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        if (pestana >= 0) w->tabFichero->setCurrentIndex(pestana);
        QLineEdit* l = Linea(w, caja);
        l->setFocus();
        l->clear();
        QTest::keyClicks(l, texto);
        QCOMPARE(l->text(), tecleado);
        if (pegado) {
            l->clear();
            pruebas::Pegar(l, texto);
            QCOMPARE(l->text(), tecleado);
        }
        w->bdCampo.at(kRazonSocial)->setFocus();
        Vaciar();
        QCOMPARE(l->text(), queda);
    }

    // A coded box's hint while the focus is in it, none in another box; F4
    // (Shift+F4 too) opens its look-up there and nowhere else.
    void busqueda_data() {
        ColumnaVentana();
        QTest::addColumn<pruebas::Campos>("otros");  // the coded box's code on file, so that leaving it asks nothing
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("caja");
        QTest::addColumn<int>("otra");  // a box of the same tab without a look-up
        QTest::addColumn<int>("modificador");
        QTest::addColumn<QString>("pista");
        CasoDeVentana(kClientes, "zona") << pruebas::Campos{{"Zona", 2}} << 0 << int(clientes::kZona) << int(kTitular) << int(Qt::NoModifier)
                                << "  F4 Buscar Zona ";
        CasoDeVentana(kClientes, "representante mayúsculas") << pruebas::Campos{{"Representante", 1}} << 0 << int(clientes::kRepresentante) << int(kTitular)
                                                    << int(Qt::ShiftModifier) << "  F4 Buscar Representante ";
        CasoDeVentana(kClientes, "forma de pago") << pruebas::Campos{{"Forma de Pago", 2}} << 1 << int(kFormaPago) << int(kBanco) << int(Qt::NoModifier)
                                         << "  F4 Buscar Forma de Pago ";
        CasoDeVentana(kProveedores, "forma de pago") << pruebas::Campos{{"Forma de Pago", 2}} << 1 << int(kFormaPago) << int(kBanco)
                                            << int(Qt::NoModifier) << "  F4 Buscar Forma de Pago ";
    }
    void busqueda() {
        QFETCH(QString, ventana);
        QFETCH(pruebas::Campos, otros);
        QFETCH(int, pestana);
        QFETCH(int, caja);
        QFETCH(int, otra);
        QFETCH(int, modificador);
        QFETCH(QString, pista);
        pruebas::Registro(QStringLiteral("Zonas"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Norte")}});
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Giro 30")}});
        pruebas::Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Ruiz")}});
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"), otros);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(pestana);
        w->bdCampo.at(caja)->setFocus();
        Vaciar();
        QCOMPARE(Panel(), pista);
        w->bdCampo.at(otra)->setFocus();
        Vaciar();
        QCOMPARE(Panel(), QString());
        bool abierta = false;
        pruebas::AlAbrirModal([&](QWidget* m) { abierta = m->objectName() == QLatin1String("frmBuscar"); });
        Tecla(Qt::Key_F4, static_cast<Qt::KeyboardModifiers>(modificador));
        QVERIFY(!abierta);
        w->bdCampo.at(caja)->setFocus();
        Vaciar();
        pruebas::AlAbrirModal([&](QWidget* m) { abierta = m->objectName() == QLatin1String("frmBuscar"); });
        Tecla(Qt::Key_F4, static_cast<Qt::KeyboardModifiers>(modificador));
        QVERIFY(abierta);
    }

    // Ctrl+I prints the screen; the toolbar's "imprimir" the party's card,
    // its title bold 14 at the whole centimetre of half the free width.
    void ficha_data() {
        ColumnaVentana();
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<pruebas::Campos>("otros");
        QTest::addColumn<QStringList>("impresos");
        CasoDeVentana(kClientes, "ficha") << 12 << "Maderas Ruiz"
                                 << pruebas::Campos{{"Titular", "Ana Ruiz"}, {"Codigo Postal", 8001}, {"Poblacion", "Barcelona"}, {"Pais", "España"},
                                                    {"Web", "ruiz.es"}, {"NIF", "12345678Z"}}
                                 << QStringList{"Ficha de Cliente", "Código: 12", "Razón Social: Maderas Ruiz", "Titular: Ana Ruiz", "Domicilio: ",
                                                "Cod. Postal: 08001    Población: Barcelona", "Provincia: ", "Telefono 1: ", "Telefono 2: ",
                                                "Fax: ", "N.I.F: 12345678Z"};
        CasoDeVentana(kProveedores, "ficha") << 3 << "Maderas Sur"
                                    << pruebas::Campos{{"Titular", "Ana Ruiz"}, {"Codigo Postal", 8001}, {"Poblacion", "Barcelona"},
                                                       {"NIF", "B12345678"}}
                                    << QStringList{"Ficha de Proveedor", "Código: 3", "Razón Social: Maderas Sur", "Titular: Ana Ruiz",
                                                   "Domicilio: ", "Cod. Postal: 08001    Población: Barcelona", "Provincia: ", "Telefono 1: ",
                                                   "Telefono 2: ", "Fax: ", "N.I.F: B12345678"};
    }
    void ficha() {
        QFETCH(QString, ventana);
        QFETCH(int, codigo);
        QFETCH(QString, nombre);
        QFETCH(pruebas::Campos, otros);
        QFETCH(QStringList, impresos);
        FilaDeVentana(ventana, codigo, nombre, otros);
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->bdCampo.at(kRazonSocial)->setFocus();
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(e->impresion.Textos().isEmpty());
        QCOMPARE(e->impresion.primitivas.size(), std::size_t(2));  // the screen's picture and the end
        e->impresion.primitivas.clear();
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QStringList vistos = e->impresion.Textos();
        vistos.removeAll(QString());  // the blank lines
        QCOMPARE(vistos, impresos);
        std::vector<impresion::Primitiva> textos;
        for (const auto& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto && !x.texto.isEmpty()) textos.push_back(x);
        const impresion::Primitiva& t = textos.at(0);
        QVERIFY(t.fuente.negrita);
        QCOMPARE(t.fuente.tamano, 14.0);
        const double anchoTitulo = impresos.first().size() * 14 * 0.6 * 2.54 / 72.0;
        QCOMPARE(t.x1, std::trunc((21.0 - anchoTitulo) / 2));
        QVERIFY(textos.at(1).fuente.negrita && textos.at(2).fuente.negrita);
        QCOMPARE(textos.at(1).fuente.tamano, 10.0);
        QVERIFY(!textos.at(3).fuente.negrita);
        QCOMPARE(e->impresion.primitivas.back().tipo, impresion::Primitiva::FinDocumento);
    }

    // Enter on Mensaje Aviso: nothing on a saved record; the save question on
    // a changed one, whose Yes saves and goes back to the general tab.
    void introEnAviso_data() {
        ColumnaVentana();
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<int>("primeroGeneral");
        CasoDeVentana(kClientes, "aviso") << "¿Guardar los datos del cliente actual?" << int(kTitular);
        CasoDeVentana(kProveedores, "aviso") << "¿Guardar los datos del proveedor actual?" << int(proveedores::kTipoProveedor);
    }
    void introEnAviso() {
        QFETCH(QString, ventana);
        QFETCH(QString, pregunta);
        QFETCH(int, primeroGeneral);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(2);
        w->bdCampo.at(kAviso)->setFocus();
        Vaciar();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAviso));
        QTest::keyClicks(w->bdCampo.at(kAviso), QStringLiteral("Ojo"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().last(), pregunta);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAviso));
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Aviso")), QString());
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        QCOMPARE(CampoDeVentana(ventana, 5, QStringLiteral("Aviso")), QStringLiteral("Ojo"));
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(primeroGeneral));
    }

    // Esc from the first control of tabs 2 and 1 goes back to a fixed box of
    // the tab before; the keyboard reaching tab 1's first box from tab 0
    // shows tab 1 with the focus kept.
    void escapeEntrePestanas_data() {
        ColumnaVentana();
        QTest::addColumn<int>("primeroComercial");
        CasoDeVentana(kClientes, "escape") << int(clientes::kTarifa);
        CasoDeVentana(kProveedores, "escape") << int(kTablaDescuento);
    }
    void escapeEntrePestanas() {
        QFETCH(QString, ventana);
        QFETCH(int, primeroComercial);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(2);
        Vaciar();
        QCOMPARE(QApplication::focusWidget(), w->Control(kPortes));
        Tecla(Qt::Key_Escape);
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCuenta));
        w->tabFichero->setCurrentIndex(0);
        w->tabFichero->setCurrentIndex(1);
        Vaciar();
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(primeroComercial));
        Tecla(Qt::Key_Escape);
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kObservaciones));
        w->bdCampo.at(primeroComercial)->setFocus();
        Vaciar();
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(primeroComercial));
    }

    // The quick add: the data tabs stay, the figure tabs are off; the window
    // closes after its first save, and not after a refused one.
    void altaRapida_data() {
        ColumnaVentana();
        CasoDeVentana(kClientes, "alta rápida");
        CasoDeVentana(kProveedores, "alta rápida");
    }
    void altaRapida() {
        QFETCH(QString, ventana);
        FilaDeVentana(ventana, 5, QStringLiteral("Uno"));
        auto* w = Abrir(ventana);
        QVERIFY(w);
        QPointer<frmMaestroTercero> vigilada(w);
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
        QVERIFY(vigilada);
        w->PonerTexto(kRazonSocial, QStringLiteral("Rápido"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        Vaciar();
        QCOMPARE(CampoDeVentana(ventana, 40, QStringLiteral("Razon Social")), QStringLiteral("Rápido"));
        QVERIFY(!vigilada);
    }
};

}  // namespace ventana_tercero

using ventana_tercero::PruebaVentanaTercero;
REGISTRAR_PRUEBA(PruebaVentanaTercero)

}  // namespace PRUEBA_UNICA

#include "tst_VentanaTercero.moc"
