// The client window, offscreen inside the real main window: opened from the
// menu, a client shown and written field by field, the combos, a new
// client's defaults, the record messages, the field rules, the keys, the
// notes, the IBAN button and the client card.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaDocumentos.h"
#include "support/DocumentosPrueba.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QImage>
#include <QPixmap>
#include <cmath>

using namespace clientes;
using ui::Respuesta;

namespace {

void Cliente(int codigo, const QString& nombre, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Clientes"));
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Razon Social"), nombre);
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

QString Campo(int codigo, const QString& campo) {
    const db::Valor v = BaseDatosCompartida().Scalar(
        QStringLiteral("SELECT %1 FROM \"Clientes\" WHERE Codigo = ?").arg(db::Q(campo)), {db::Valor(codigo)});
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}

}  // namespace

class PruebaVentanaClientes : public PruebaConPrincipal {
    Q_OBJECT

    frmClientes* Abrir() {
        principal->Item(QStringLiteral("mnuFicClientes"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmClientes*>(sub->widget()) : nullptr;
    }
    static QLineEdit* Linea(frmClientes* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QComboBox* Lista(frmClientes* w, int i) { return qobject_cast<QComboBox*>(w->Control(i)); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    static void Escribir(frmClientes* w, int i, const QString& texto) {
        QWidget* c = w->bdCampo.at(i);
        c->setFocus();
        QApplication::processEvents();
        if (auto* l = qobject_cast<QLineEdit*>(c)) l->selectAll();
        QTest::keyClicks(c, texto);
        QApplication::processEvents();
    }
    // Types into a box and leaves it, so that its leave rule runs.
    static void EscribirYSalir(frmClientes* w, int i, const QString& texto) {
        Escribir(w, i, texto);
        w->bdCampo.at(i == kNombreCaja ? kTitular : kRazonSocial)->setFocus();
        QApplication::processEvents();
    }
    static constexpr int kNombreCaja = kRazonSocial;
    static QAction* Boton(frmClientes* w, const QString& clave) { return w->toolFichero->findChild<QAction*>(clave); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // The options a case sets hold only for that case.
        for (const char* clave : {"TextoImpuesto1", "TextoImpuesto2", "ComprobarProvincia", "ComprobarNIF", "ComprobarDC"})
            GuardarOpcion(QString::fromLatin1(clave), QString());
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        // Edits a case left unsaved are dropped, so closing asks nothing.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (auto* w = qobject_cast<frmClientes*>(sub->widget())) w->Ciclo().cancela_registro();
        CerrarPrincipal();
    }

    void abiertaDesdeElMenu() {
        Cliente(3, QStringLiteral("Maderas Ruiz"));
        Cliente(8, QStringLiteral("Carpintería Soto"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Clientes"));
        QCOMPARE(w->tabFichero->count(), 6);
        QCOMPARE(w->tabFichero->tabText(0), QStringLiteral("Datos &Generales"));
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("Datos &Comerciales"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Varios"));
        QCOMPARE(w->tabFichero->tabText(3), QStringLiteral("&Estadísticas"));
        QCOMPARE(w->tabFichero->tabText(4), QStringLiteral("&Acumulados"));
        QCOMPARE(w->tabFichero->tabText(5), QStringLiteral("&Documentos"));
        // The last client, its code box disabled.
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Carpintería Soto"));
        QCOMPARE(w->etiCampo.at(kRazonSocial)->text(), QStringLiteral("Razón Social:"));
        QVERIFY(!w->bdCampo.at(kCodigo)->isEnabled());
        QCOMPARE(w->btnAnotaciones->text(), QStringLiteral("Ano&taciones (F10)"));
    }

    // Each stored value as its box shows it.
    void mostrado_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::newRow("postal de cuatro cifras") << "Codigo Postal" << QVariant(8001) << int(kCodigoPostal) << "08001";
        QTest::newRow("postal 0") << "Codigo Postal Banco" << QVariant(0) << int(kCodigoPostalBanco) << "00000";
        QTest::newRow("riesgo entero") << "Riesgo" << QVariant(1500.0f) << int(kRiesgo) << "1.500";
        QTest::newRow("riesgo con decimales") << "Riesgo" << QVariant(1500.5f) << int(kRiesgo) << "1500,5";
        QTest::newRow("descuento") << "Descuento PP" << QVariant(2.5f) << int(kDescuentoPP) << "2,5";
        QTest::newRow("tarifa") << "Tarifa" << QVariant(3) << int(kTarifa) << "3";
        QTest::newRow("fecha") << "Antiguedad" << QVariant(QDate(2003, 11, 5)) << int(kAntiguedad) << "05-11-2003";
        QTest::newRow("fecha cero") << "FechaFirma" << QVariant(QDate(1899, 12, 30)) << int(kFechaFirma) << "";
        QTest::newRow("texto") << "Cuenta" << QVariant(QStringLiteral("0123456789")) << int(kCuenta) << "0123456789";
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
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
            .Con(QStringLiteral("Codigo"), 5)
            .Con(QStringLiteral("Razon Social"), QStringLiteral("Uno"))
            .Con(campo, v)
            .Guardar();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(caja), texto);
        // Shown unchanged: nothing to save.
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());
    }

    // Each box typed and saved as its field holds it; Publicidad untouched.
    void escrito_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("postal") << int(kCodigoPostal) << "8001" << "Codigo Postal" << "8001";
        QTest::newRow("riesgo con millares") << int(kRiesgo) << "1.500" << "Riesgo" << "1500";
        QTest::newRow("riesgo decimal") << int(kRiesgo) << "1500,5" << "Riesgo" << "1500.5";
        QTest::newRow("tarifa vacía") << int(kTarifa) << "" << "Tarifa" << "1";
        QTest::newRow("copias 0") << int(kCopias) << "0" << "Copias" << "1";
        QTest::newRow("tabla vacía") << int(kTablaDescuento) << "" << "Tabla Descuento" << "0";
        QTest::newRow("fecha vacía") << int(kAntiguedad) << "" << "Antiguedad" << "1899-12-30";
        QTest::newRow("fecha") << int(kFechaFirma) << "05-03-2026" << "FechaFirma" << "2026-03-05";
        QTest::newRow("aviso") << int(kAviso) << "Cobrar al contado" << "Aviso" << "Cobrar al contado";
        QTest::newRow("texto vacío") << int(kTitular) << "" << "Titular" << "";
    }
    void escrito() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, campo);
        QFETCH(QString, guardado);
        Cliente(5, QStringLiteral("Uno"), {{"Publicidad", db::Valor(true)}, {"Titular", db::Valor(QStringLiteral("Ana"))},
                                           {"Tarifa", db::Valor(4)}, {"Tabla Descuento", db::Valor(2)}, {"Copias", db::Valor(3)},
                                           {"Antiguedad", db::Valor(QDate(2001, 2, 3))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(caja, texto);
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, campo).left(guardado.size() == 10 && guardado[4] == QLatin1Char('-') ? 10 : -1), guardado);
        QCOMPARE(Campo(5, QStringLiteral("Publicidad")), QStringLiteral("1"));
        QVERIFY(!w->Ciclo().modificado());
    }

    // The carriage letters: "D" shows Debidos, anything else Pagados and writes "P".
    void portes_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("D") << "D" << "Debidos" << "D";
        QTest::newRow("vacío") << "" << "Pagados" << "P";
        QTest::newRow("otra") << "X" << "Pagados" << "P";
    }
    void portes() {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QFETCH(QString, escrito);
        Cliente(5, QStringLiteral("Uno"), {{"Portes", db::Valor(guardado)}});
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(kPortes), mostrado);
        w->PonerTexto(kAviso, QStringLiteral("x"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, QStringLiteral("Portes")), escrito);
    }

    // A regime letter no entry stands for selects none and is kept on save,
    // never replaced by the regime of the client shown before.
    void impuestos_data() {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<int>("entrada");
        QTest::newRow("E") << "E" << 0;
        QTest::newRow("I") << "I" << 1;
        QTest::newRow("R") << "R" << 2;
        QTest::newRow("P") << "P" << 3;
        QTest::newRow("minúscula") << "r" << -1;
        QTest::newRow("vacía") << "" << -1;
        QTest::newRow("otra") << "X" << -1;
    }
    void impuestos() {
        QFETCH(QString, letra);
        QFETCH(int, entrada);
        Cliente(4, QStringLiteral("Antes"), {{"Impuestos", db::Valor(QStringLiteral("P"))}});
        Cliente(5, QStringLiteral("Este"), {{"Impuestos", db::Valor(letra)}});
        auto* w = Abrir();
        QVERIFY(w);
        w->Ciclo().primer_registro();
        QCOMPARE(Lista(w, kImpuestos)->currentIndex(), 3);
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
        QTest::newRow("por defecto") << "" << "" << QStringList{"Exento", "Solo IVA", "IVA + RE", "Promotores 8%"};
        QTest::newRow("otro nombre") << "IGIC" << "" << QStringList{"Exento", "Solo IGIC", "IGIC + RE", "Promotores 8%"};
        QTest::newRow("los dos") << "IGIC" << "REC" << QStringList{"Exento", "Solo IGIC", "IGIC + REC", "Promotores 8%"};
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

    void nuevoCliente() {
        Cliente(5, QStringLiteral("Uno"), {{"Impuestos", db::Valor(QStringLiteral("R"))}, {"Portes", db::Valor(QStringLiteral("P"))},
                                           {"Zona", db::Valor(3)}, {"Titular", db::Valor(QStringLiteral("Ana"))}});
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(!w->etiNombre.at(kZona)->text().isEmpty());
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("6"));
        QCOMPARE(w->Texto(kTarifa), QStringLiteral("1"));
        QCOMPARE(w->Texto(kTablaDescuento), QStringLiteral("0"));
        QCOMPARE(w->Texto(kDescuentoPP), QStringLiteral("0"));
        QCOMPARE(w->Texto(kImpuestos), QStringLiteral("Solo IVA"));
        QCOMPARE(w->Texto(kCopias), QStringLiteral("1"));
        QCOMPARE(w->Texto(kPortes), QStringLiteral("Debidos"));
        QCOMPARE(w->Texto(kAntiguedad), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(w->Texto(kTitular), QString());
        QCOMPARE(w->Texto(kZona), QString());
        QCOMPARE(w->etiNombre.at(kZona)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigo));
        // Saved without a name: the name message, still adding.
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Razón Social:. Campo a rellenar obligatorio."));
        QCOMPARE(e->ui.Mensajes().last().titulo, QStringLiteral("Clientes"));
        QVERIFY(w->Ciclo().anadiendo());
        w->PonerTexto(kRazonSocial, QStringLiteral("Nuevo"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(6, QStringLiteral("Razon Social")), QStringLiteral("Nuevo"));
        QCOMPARE(Campo(6, QStringLiteral("Impuestos")), QStringLiteral("I"));
        QCOMPARE(Campo(6, QStringLiteral("Portes")), QStringLiteral("D"));
        QCOMPARE(Campo(6, QStringLiteral("Publicidad")), QStringLiteral("<nulo>"));
    }

    void eliminarCeroYDuplicar() {
        Cliente(0, QStringLiteral("Contado"));
        auto* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar el cliente con este código."));
        QCOMPARE(Campo(0, QStringLiteral("Razon Social")), QStringLiteral("Contado"));
        // A seven-digit code keeps its first six.
        e->ui.ResponderEntrada(QStringLiteral("1234567"));
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo cliente "));
        QCOMPARE(Campo(123456, QStringLiteral("Razon Social")), QStringLiteral("Contado"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("123456"));
    }

    // A date box's text is read as the date boxes read it; a text that is no
    // date stops the save on its box, named in the message, and nothing is
    // written while every edit stays on screen.
    void fechaEscrita_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");  // empty: saved without one
        QTest::addColumn<QString>("guardada");  // the stored date, yyyy-mm-dd
        QTest::newRow("antigüedad no es fecha") << int(kAntiguedad) << "31-02-x" << "Fecha incorrecta en «Antigüedad»." << "2001-02-03";
        QTest::newRow("fecha firma no es fecha") << int(kFechaFirma) << "31-02-x" << "Fecha incorrecta en «Fecha Firma»." << "2002-03-04";
        QTest::newRow("fecha firma de ocho cifras") << int(kFechaFirma) << "01122026" << "" << "2026-12-01";
        QTest::newRow("fecha firma de seis cifras") << int(kFechaFirma) << "011226" << "" << "2026-12-01";
        QTest::newRow("fecha firma con barras") << int(kFechaFirma) << "1/12/2026" << "" << "2026-12-01";
        QTest::newRow("antigüedad de ocho cifras") << int(kAntiguedad) << "01122026" << "" << "2026-12-01";
    }
    void fechaEscrita() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardada);
        Cliente(5, QStringLiteral("Uno"), {{"Antiguedad", db::Valor(QDate(2001, 2, 3))}, {"FechaFirma", db::Valor(QDate(2002, 3, 4))}});
        const QString campo = caja == kAntiguedad ? QStringLiteral("Antiguedad") : QStringLiteral("FechaFirma");
        auto* w = Abrir();
        QVERIFY(w);
        const qsizetype mensajes = e->Textos().size();
        w->PonerTexto(kAviso, QStringLiteral("nuevo aviso"));
        w->PonerTexto(caja, texto);
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(5, campo).left(10), guardada);
        if (mensaje.isEmpty()) {
            QCOMPARE(e->Textos().size(), mensajes);
            QCOMPARE(Campo(5, QStringLiteral("Aviso")), QStringLiteral("nuevo aviso"));
            QCOMPARE(w->Texto(caja), QDate::fromString(guardada, Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy")));
            QVERIFY(!w->Ciclo().modificado());
            return;
        }
        QCOMPARE(e->Textos().last(), mensaje);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(caja));
        QCOMPARE(Campo(5, QStringLiteral("Aviso")), QString());
        QCOMPARE(w->Texto(kAviso), QStringLiteral("nuevo aviso"));
        QCOMPARE(w->Texto(caja), texto);
        QVERIFY(w->Ciclo().modificado());
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
    }

    // The leave rules of the postal codes, the NIF and the bank boxes.
    void provincia_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("postal");
        QTest::addColumn<int>("provincia");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("cliente") << "Si" << int(kCodigoPostal) << int(kProvincia) << "Madrid";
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
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(postal == kCodigoPostal ? 0 : postal == kCodigoPostalBanco ? 1 : 2);
        w->PonerTexto(provincia, QStringLiteral("Antes"));
        EscribirYSalir(w, postal, QStringLiteral("28001"));
        QCOMPARE(w->Texto(provincia), esperada);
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
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        if (aviso) e->ui.Responder(Respuesta::Aceptar);
        EscribirYSalir(w, kNIF, nif);
        QCOMPARE(e->ui.Mensajes().size(), aviso ? 1 : 0);
        if (aviso) QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Error, la letra del NIF/CIF")));
        QCOMPARE(w->Texto(kNIF), comprobar == QLatin1String("Si") ? nif.toUpper() : nif);
    }

    void digitosControl() {
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        w->PonerTexto(kEntidad, QStringLiteral("49"));
        w->PonerTexto(kSucursal, QStringLiteral("1"));
        EscribirYSalir(w, kCuenta, QStringLiteral("12345"));
        QCOMPARE(w->Texto(kDC), QStringLiteral("58"));
        // The boxes keep their text; the zero-filled forms are for the digits only.
        QCOMPARE(w->Texto(kEntidad), QStringLiteral("49"));
        QCOMPARE(w->Texto(kCuenta), QStringLiteral("12345"));
    }

    void iban_data() {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("pais");
        QTest::addColumn<QString>("iban");
        QTest::newRow("España") << "21000418450200051332" << "ES" << "ES91";
        QTest::newRow("vacía") << "" << "ES" << "";
    }
    void iban() {
        QFETCH(QString, cuenta);
        QFETCH(QString, pais);
        QFETCH(QString, iban);
        Cliente(5, QStringLiteral("Uno"), {{"IBAN", db::Valor(QStringLiteral("XX00"))}, {"BIC", db::Valor(QStringLiteral("CAIXESBBXXX"))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kEntidad, cuenta.mid(0, 4));
        w->PonerTexto(kSucursal, cuenta.mid(4, 4));
        w->PonerTexto(kDC, cuenta.mid(8, 2));
        w->PonerTexto(kCuenta, cuenta.mid(10));
        e->ui.ResponderEntrada(pais);
        w->cmdCalculoIban_Click();
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Codigo Del pais España = ES"));
        QCOMPARE(e->ui.Entradas().last().titulo, QStringLiteral("Calculo IBAN"));
        QCOMPARE(w->Texto(kIBAN), iban);
        QCOMPARE(w->Texto(kBIC), QStringLiteral("CAIXESBBXXX"));
    }

    // The BIC and the bank's name fill only empty boxes.
    void bic_data() {
        QTest::addColumn<QString>("entidad");
        QTest::addColumn<QString>("bicAntes");
        QTest::addColumn<QString>("bancoAntes");
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QString>("banco");
        QTest::newRow("vacíos") << "9871" << "" << "" << "PRUEESMMXXX" << "Banco de Pruebas";
        QTest::newRow("con BIC") << "9871" << "BBVAESMMXXX" << "" << "BBVAESMMXXX" << "Banco de Pruebas";
        QTest::newRow("con banco") << "9871" << "" << "Mi banco" << "PRUEESMMXXX" << "Mi banco";
        QTest::newRow("sin fila") << "987" << "" << "" << "XXXXXXXXXXX" << "";
    }
    void bic() {
        QFETCH(QString, entidad);
        QFETCH(QString, bicAntes);
        QFETCH(QString, bancoAntes);
        QFETCH(QString, bic);
        QFETCH(QString, banco);
        // A bank code of our own beside the banks the file comes with.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("BIC"))
            .Con(QStringLiteral("NRBE"), QStringLiteral("9871"))
            .Con(QStringLiteral("Bic"), QStringLiteral("PRUEESMMXXX"))
            .Con(QStringLiteral("Nombre"), QStringLiteral("Banco de Pruebas"))
            .Guardar();
        Cliente(5, QStringLiteral("Uno"), {{"BIC", db::Valor(bicAntes)}, {"Banco", db::Valor(bancoAntes)}});
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        EscribirYSalir(w, kEntidad, entidad);
        QCOMPARE(w->Texto(kBIC), bic);
        QCOMPARE(w->Texto(kBanco), banco);
    }

    // With euros main and the peseta rate, Riesgo 1 reads 166 pesetas; no rate, no figure.
    void riesgoOtraMoneda_data() {
        QTest::addColumn<double>("cambio");
        QTest::addColumn<QString>("riesgo");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("un euro") << 166.386 << "1" << "166";
        QTest::newRow("sin cambio") << 0.0 << "1" << "";
    }
    void riesgoOtraMoneda() {
        QFETCH(double, cambio);
        QFETCH(QString, riesgo);
        QFETCH(QString, etiqueta);
        gDual = true;
        gMonedaPrincipal = 2;
        gCambioMoneda = cambio;
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->PonerTexto(kRiesgo, riesgo);
        QCOMPARE(w->etiEuro_43->text(), etiqueta);
        // Beside it the other currency's picture, pesetas' with euros the main currency.
        QVERIFY(w->picEuro_43->isHidden());
        QVERIFY(!w->picPts_43->isHidden());
        QVERIFY(!w->picPts_43->pixmap().isNull());
        gDual = false;
    }

    // The number boxes: digit boxes take digits only, the decimal ones a sign
    // and one comma; leaving Riesgo or Descuento PP rewrites the number as the
    // display shows it.
    void cajasNumericas_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("postal") << int(kCodigoPostal) << "28-a01" << "2801" << "2801";
        QTest::newRow("día de pago") << int(kDiaPago1) << "-7" << "7" << "7";
        QTest::newRow("riesgo con signo") << int(kRiesgo) << "-1.5a" << "-1,5" << "-1,5";
        QTest::newRow("riesgo millares") << int(kRiesgo) << "1000" << "1000" << "1.000";
        QTest::newRow("riesgo decimal") << int(kRiesgo) << "12,5" << "12,5" << "12,5";
        QTest::newRow("riesgo vacío") << int(kRiesgo) << "" << "" << "";
        QTest::newRow("descuento") << int(kDescuentoPP) << "3,50" << "3,50" << "3,5";
    }
    void cajasNumericas() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        Cliente(5, QStringLiteral("Uno"), {{"Riesgo", db::Valor(7.0f)}, {"Descuento PP", db::Valor(7.0f)}});
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(caja == kRiesgo ? 2 : caja == kCodigoPostal ? 0 : 1);
        QLineEdit* l = Linea(w, caja);
        l->setFocus();
        l->clear();
        QTest::keyClicks(l, texto);
        QCOMPARE(l->text(), tecleado);
        w->bdCampo.at(kRazonSocial)->setFocus();
        QApplication::processEvents();
        QCOMPARE(l->text(), queda);
    }

    // A picture that cannot be read is reported and the previous one stays;
    // an empty name clears it, as does a new client.
    void imagen() {
        QImage dibujo(4, 4, QImage::Format_RGB32);
        dibujo.fill(Qt::red);
        QVERIFY(dibujo.save(QStringLiteral("bueno.bmp")));
        Cliente(5, QStringLiteral("Con imagen"), {{"Archivo Imagen", db::Valor(QStringLiteral("bueno.bmp"))}});
        Cliente(6, QStringLiteral("Sin fichero"), {{"Archivo Imagen", db::Valor(QStringLiteral("no-existe.jpg"))}});
        Cliente(7, QStringLiteral("Sin imagen"));
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->ImagenCliente->pixmap().isNull());
        w->Ciclo().primer_registro();
        QVERIFY(!w->ImagenCliente->pixmap().isNull());
        e->ui.Responder(Respuesta::Aceptar);
        w->Ciclo().siguiente_registro();
        QVERIFY(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº ")));
        QVERIFY(!w->ImagenCliente->pixmap().isNull());
        // The record is shown all the same, unchanged.
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Sin fichero"));
        QVERIFY(!w->Ciclo().modificado());
        w->Ciclo().siguiente_registro();
        QVERIFY(w->ImagenCliente->pixmap().isNull());
        w->Ciclo().primer_registro();
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QVERIFY(w->ImagenCliente->pixmap().isNull());
    }

    // "ver" on a row of another company file opens nothing and says so.
    void verOtraEmpresa() {
        pruebas::MonedaEnEuros();
        pruebas::CrearEmpresa(2, QStringLiteral("Taller Norte"));
        {
            pruebas::OtraEmpresaCompartida otra(QStringLiteral("02.MDB"));
            pruebas::Documento(QStringLiteral("Facturas de Venta"), 3,
                               {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}}, {{QStringLiteral("PINO"), 1, 10}});
        }
        Cliente(7, QStringLiteral("Siete"));
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        w->tabFichero->setCurrentIndex(5);
        d->chkIncluir_2->setChecked(true);
        d->Calcular();
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->topLevelItemCount(), 1);
        QCOMPARE(lista->topLevelItem(0)->text(5), QStringLiteral("2 - Taller Norte (02.MDB)"));
        lista->setCurrentItem(lista->topLevelItem(0));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_F6);
        QCOMPARE(e->Textos().last(), QStringLiteral("El documento pertenece a otra empresa."));
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
    }

    // F10 and the button open the notes of the client on show.
    void anotaciones() {
        Cliente(3, QStringLiteral("Otro"));
        Cliente(7, QStringLiteral("Maderas Ruiz"));
        auto* w = Abrir();
        QVERIFY(w);
        QString fichero, codigo;
        bool abierta = false;
        QTimer::singleShot(0, this, [&] {
            frmAnotaciones* n = frmAnotaciones::Compartida();
            abierta = QTest::qWaitFor([n] { return n->isVisible() && n->Activada; }, 3000);
            fichero = n->fichero;
            codigo = n->codigo;
            n->close();
        });
        w->bdCampo.at(kRazonSocial)->setFocus();
        Tecla(Qt::Key_F10);
        QVERIFY(abierta);
        QCOMPARE(fichero, QStringLiteral("Clientes"));
        QCOMPARE(codigo, QStringLiteral("7"));
        delete frmAnotaciones::Compartida();
    }

    // Ctrl+I prints the screen; the toolbar's "imprimir" the client card.
    void ficha() {
        Cliente(12, QStringLiteral("Maderas Ruiz"), {{"Titular", db::Valor(QStringLiteral("Ana Ruiz"))},
                                                    {"Codigo Postal", db::Valor(8001)},
                                                    {"Poblacion", db::Valor(QStringLiteral("Barcelona"))},
                                                    {"Pais", db::Valor(QStringLiteral("España"))},
                                                    {"Web", db::Valor(QStringLiteral("ruiz.es"))},
                                                    {"NIF", db::Valor(QStringLiteral("12345678Z"))}});
        auto* w = Abrir();
        QVERIFY(w);
        w->bdCampo.at(kRazonSocial)->setFocus();
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(e->impresion.Textos().isEmpty());
        QCOMPARE(e->impresion.primitivas.size(), std::size_t(2));  // the screen's picture and the end
        e->impresion.primitivas.clear();
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QStringList impresos = e->impresion.Textos();
        impresos.removeAll(QString());  // the blank lines
        QCOMPARE(impresos, (QStringList{QStringLiteral("Ficha de Cliente"), QStringLiteral("Código: 12"),
                                                     QStringLiteral("Razón Social: Maderas Ruiz"), QStringLiteral("Titular: Ana Ruiz"),
                                                     QStringLiteral("Domicilio: "), QStringLiteral("Cod. Postal: 08001    Población: Barcelona"),
                                                     QStringLiteral("Provincia: "), QStringLiteral("Telefono 1: "),
                                                     QStringLiteral("Telefono 2: "), QStringLiteral("Fax: "),
                                                     QStringLiteral("N.I.F: 12345678Z")}));
        const auto& p = e->impresion.primitivas;
        std::vector<impresion::Primitiva> textos;
        for (const auto& x : p)
            if (x.tipo == impresion::Primitiva::Texto && !x.texto.isEmpty()) textos.push_back(x);
        // The title: bold 14, at the whole centimetre of half the free width.
        const impresion::Primitiva& t = textos.at(0);
        QVERIFY(t.fuente.negrita);
        QCOMPARE(t.fuente.tamano, 14.0);
        const double anchoTitulo = 16 * 14 * 0.6 * 2.54 / 72.0;
        QCOMPARE(t.x1, std::trunc((21.0 - anchoTitulo) / 2));
        QVERIFY(textos.at(1).fuente.negrita && textos.at(2).fuente.negrita);
        QCOMPARE(textos.at(1).fuente.tamano, 10.0);
        QVERIFY(!textos.at(3).fuente.negrita);
        QCOMPARE(p.back().tipo, impresion::Primitiva::FinDocumento);
    }

    // Without a printer the card goes to a PDF file named after it; the
    // file cancelled, it draws nothing and says nothing.
    void fichaSinImpresora() {
        Cliente(12, QStringLiteral("Maderas Ruiz"));
        auto* w = Abrir();
        QVERIFY(w);
        e->impresion.impresoras.clear();
        e->ui.ResponderFichero(QString());
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QCOMPARE(e->ui.Ficheros().size(), 1);
        const QString propuesto = QFileInfo(e->ui.Ficheros()[0].inicial).fileName();
        QVERIFY2(propuesto.startsWith(QStringLiteral("Ficha de Cliente ")) && propuesto.endsWith(QStringLiteral("12.pdf")),
                 qPrintable(propuesto));
        QVERIFY(e->Textos().isEmpty());
        QVERIFY(e->impresion.primitivas.empty());
    }

    // Escape from the first control of tabs 2 and 1 goes back to a fixed box of the tab before.
    void escapeEntrePestanas() {
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(2);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w->Control(kPortes));
        Tecla(Qt::Key_Escape);
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCuenta));
        w->bdCampo.at(kTarifa)->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Escape);
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kObservaciones));
        // The keyboard reaching Tarifa from tab 0 shows tab 1 with the focus kept.
        w->bdCampo.at(kTarifa)->setFocus();
        QApplication::processEvents();
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kTarifa));
    }

    // Enter on Aviso: nothing on a saved record; the save question on a changed one.
    void introEnAviso() {
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(2);
        w->bdCampo.at(kAviso)->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAviso));
        QTest::keyClicks(w->bdCampo.at(kAviso), QStringLiteral("Ojo"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos del cliente actual?"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kAviso));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        QCOMPARE(Campo(5, QStringLiteral("Aviso")), QStringLiteral("Ojo"));
        QCOMPARE(w->tabFichero->currentIndex(), 0);
    }

    // F4, Shift+F4 too, on a coded box opens its look-up; the hint names it.
    void busquedas_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<QString>("pista");
        QTest::newRow("zona") << int(kZona) << int(Qt::NoModifier) << "  F4 Buscar Zona ";
        QTest::newRow("representante mayúsculas") << int(kRepresentante) << int(Qt::ShiftModifier) << "  F4 Buscar Representante ";
        QTest::newRow("forma de pago") << int(kFormaPago) << int(Qt::NoModifier) << "  F4 Buscar Forma de Pago ";
    }
    void busquedas() {
        QFETCH(int, caja);
        QFETCH(int, modificador);
        QFETCH(QString, pista);
        Cliente(5, QStringLiteral("Uno"));
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Zonas")).Con(QStringLiteral("Codigo"), 2).Con(QStringLiteral("Nombre"), QStringLiteral("Norte")).Guardar();
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(caja == kFormaPago ? 1 : 0);
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();
        QCOMPARE(principal->TextoPanel(1), pista);
        bool abierta = false;
        pruebas::AlAbrirModal([&](QWidget* m) { abierta = m->objectName() == QLatin1String("frmBuscar"); });
        Tecla(Qt::Key_F4, static_cast<Qt::KeyboardModifiers>(modificador));
        QVERIFY(abierta);
    }

    // The quick add: the data tabs stay available.
    void altaRapida() {
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->AltaRapida = QStringLiteral("40");
        w->Form_Activate();
        QApplication::processEvents();
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("40"));
        for (int i = 0; i < 3; ++i) QVERIFY(w->tabFichero->isTabEnabled(i));
        for (int i = 3; i < 6; ++i) QVERIFY(!w->tabFichero->isTabEnabled(i));
        w->PonerTexto(kRazonSocial, QStringLiteral("Rápido"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Campo(40, QStringLiteral("Razon Social")), QStringLiteral("Rápido"));
    }

    // The documents tab from F5: the kinds of the series-B mode, "[Ninguno]"
    // for a client without rows, the balance and the selected figure.
    void documentosTipos_data() {
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<int>("tipos");
        QTest::newRow("sin serie B") << false << 7;
        QTest::newRow("con serie B") << true << 9;
    }
    void documentosTipos() {
        QFETCH(bool, modoB);
        QFETCH(int, tipos);
        gModoB = modoB;
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        QComboBox* c = w->Documentos->comTipDocumentos;
        QCOMPARE(c->count(), tipos);
        QCOMPARE(c->itemText(0), QStringLiteral("[Todos]"));
        QCOMPARE(c->itemText(6), QStringLiteral("Recibos de Clientes"));
        if (modoB) QCOMPARE(c->itemText(8), QStringLiteral("Cobros de Notas de Venta"));
        gModoB = false;
    }

    void documentosSinFilas() {
        pruebas::MonedaEnEuros();
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(5);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = w->Documentos->lvDocumentos;
        QCOMPARE(lista->topLevelItemCount(), 1);
        QCOMPARE(lista->topLevelItem(0)->text(0), QStringLiteral("[Ninguno]"));
        QCOMPARE(w->Documentos->etiNombre_50->text(), QStringLiteral("0,00"));
        QCOMPARE(w->Documentos->etiNombre_51->text(), QString());
        // The "[Ninguno]" row opens nothing and selects nothing to add.
        lista->setCurrentItem(lista->topLevelItem(0));
        Tecla(Qt::Key_F6);
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
        w->Documentos->suma_seleccionados();
        QCOMPARE(w->Documentos->etiNombre_51->text(), QStringLiteral("0,00"));
        // Another client empties the tab.
        Cliente(6, QStringLiteral("Dos"));
        w->Ciclo().actualiza_fichero();
        QCOMPARE(lista->topLevelItemCount(), 0);
        QCOMPARE(w->Documentos->etiNombre_50->text(), QString());
    }

    void documentosSaldo() {
        pruebas::MonedaEnEuros();
        Cliente(7, QStringLiteral("Siete"));
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 100017,
                           {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 1, 10)}},
                           {{QStringLiteral("PINO"), 2, 10, 0, 21}});
        pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 45},
                                                                  {QStringLiteral("Cliente"), 7},
                                                                  {QStringLiteral("Vencimiento"), QDate(2026, 2, 10)},
                                                                  {QStringLiteral("Importe"), 24.2},
                                                                  {QStringLiteral("Moneda"), 2}});
        pruebas::Documento(QStringLiteral("Presupuestos de Venta"), 3,
                           {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 1, 2)}}, {{QStringLiteral("PINO"), 1, 45}});
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        w->tabFichero->setCurrentIndex(5);
        d->Calcular();
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->topLevelItemCount(), 3);
        QCOMPARE(lista->topLevelItem(1)->text(1), QStringLiteral("0100017"));
        QCOMPARE(d->Label50->text(), QStringLiteral("Saldo:"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
        // The first row's amount starts the selected figure, even outside the balance.
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("45,00"));
        lista->clearSelection();
        lista->topLevelItem(1)->setSelected(true);
        lista->topLevelItem(2)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("0,00"));
        // One kind: every row adds, the captions read "Suma".
        d->comTipDocumentos->setCurrentIndex(6);
        d->comTipDocumentos_Click();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        QCOMPARE(d->Label51->text(), QStringLiteral("Suma Seleccionados:"));
        QCOMPARE(lista->topLevelItemCount(), 0);
        d->Calcular();
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("24,20"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaClientes)
#include "tst_frmClientes.moc"
