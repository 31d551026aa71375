// The supplier window, offscreen inside the real main window: opened from the
// menu and the toolbar, an empty file, the payment method's name, the
// discount table's arrows, the codes while adding, the opening at a code,
// the unsaved-changes question and Enter after the bank's country. What it
// shares with the client window is tested once in
// tests/masters/tst_VentanaTercero.cpp.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/suppliers/frmProveedores.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/DocumentosPrueba.h"
#include "support/CasosVentana.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace PRUEBA_UNICA {

using namespace proveedores;
using ui::Respuesta;

namespace {

void Proveedor(int codigo, const QString& nombre, const pruebas::Campos& otros = {}) {
    pruebas::FilaDeVentana(QStringLiteral("frmProveedores"), codigo, nombre, otros);
}

QString Campo(int codigo, const QString& campo) { return pruebas::CampoDeVentana(QStringLiteral("frmProveedores"), codigo, campo); }

}  // namespace

class PruebaVentanaProveedores : public PruebaConPrincipal {
    Q_OBJECT

    frmProveedores* Abrir(const QString& desde = QStringLiteral("mnuFicProveedores")) {
        return qobject_cast<frmProveedores*>(AbrirDesde(desde));
    }
    // Types into a box and leaves it for another, so that its leave rule runs.
    static void EscribirYSalir(frmProveedores* w, int i, const QString& texto, int otra = kRazonSocial) {
        EscribirYPasar(w->bdCampo.at(i), texto, w->bdCampo.at(otra));
    }
    static QAction* Boton(frmProveedores* w, const QString& clave) { return BotonDe(w->toolFichero, clave); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirSinOpciones({"TextoImpuesto1", "TextoImpuesto2", "ComprobarProvincia", "ComprobarNIF", "ComprobarDC"}); }
    void cleanup() { CerrarSinEdiciones(); }

    // The menu item and the main toolbar's button open the supplier window
    // on the highest code.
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
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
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

    // A payment method that does not exist is named so (0 is none and names nothing).
    void formaDePago() {
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Giro 30")}});
        Proveedor(4, QStringLiteral("Con forma"), {{"Forma de Pago", db::Valor(2)}});
        Proveedor(5, QStringLiteral("Sin forma"), {{"Forma de Pago", db::Valor(7)}});
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);  // its tab, made after the record was shown
        QCOMPARE(w->etiNombre.at(kFormaPago)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        w->Ciclo().anterior_registro();
        QCOMPARE(w->etiNombre.at(kFormaPago)->text(), QStringLiteral("Giro 30"));
    }

    // The up-down control steps Tabla Descuento between 0 and 9; a step is a change.
    void flechasTabla() {
        Proveedor(5, QStringLiteral("Uno"), {{"Tabla Descuento", db::Valor(8)}});
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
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

};

REGISTRAR_PRUEBA(PruebaVentanaProveedores)

}  // namespace PRUEBA_UNICA

#include "tst_frmProveedores.moc"
