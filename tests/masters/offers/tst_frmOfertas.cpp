// The offers window offscreen inside the real main window: opened from the
// menu, its 21-position toolbar, hints and keys, the kind of offer chosen by
// typing, the dual amount, the validity and weekday boxes, and the openings
// for a quick add and at a code.

#include "app/Composicion.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/offers/frmOfertas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "masters/offers/OfertasPrueba.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>

namespace PRUEBA_UNICA {

using namespace ofertas;
using ui::Respuesta;

class PruebaVentanaOfertas : public PruebaConPrincipal {
    Q_OBJECT

    frmOfertas* Abrir() { return qobject_cast<frmOfertas*>(AbrirDesde(QStringLiteral("mnuFicOfertas"))); }
    static QLineEdit* Caja(frmOfertas* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QAction* Boton(frmOfertas* w, const QString& clave) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == clave) return a;
        return nullptr;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
    }
    void cleanup() { CerrarPrincipal(); }

    // From the menu: on the highest code, the code box locked, the focus in the name.
    void abiertaDesdeElMenu() {
        pruebas::Oferta(3, QStringLiteral("Primavera"));
        pruebas::Oferta(7, QStringLiteral("Verano"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ofertas"));
        QCOMPARE(w->property("HelpContextID").toInt(), 2006);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("7"));
        QCOMPARE(Caja(w, kNombre)->text(), QStringLiteral("Verano"));
        QVERIFY(!Caja(w, kCodigo)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Caja(w, kNombre));
        QVERIFY(w->tabFichero->tabBar()->isHidden());
        // The quick add of an offer code opens this window.
        QCOMPARE(VentanaMaestro(QStringLiteral("Ofertas")), QStringLiteral("frmOfertas"));
        QVERIFY(VentanaRegistrada(QStringLiteral("frmOfertas")));
    }

    // 21 positions without printing or duplicating, each button with its tip.
    void barra() {
        auto* w = Abrir();
        QVERIFY(w);
        const auto acciones = w->toolFichero->actions();
        QCOMPARE(acciones.size(), 21);
        const QStringList claves = {"", "guardar", "cancelar", "", "añadir", "eliminar", "", "primero", "anterior", "siguiente", "ultimo",
                                    "", "actualizar", "", "buscar", "", "orden codigo", "orden nombre", "", "ayuda", "salir"};
        const QStringList consejos = {"", "Guardar (Ctrl+G)", "Cancelar (Ctrl+C)", "", "Añadir (Ctrl+D)", "Eliminar (Ctrl+M)", "",
                                      "Primero (Ctrl+Mayus+flecha izq.)", "Anterior (Ctrl+flecha izq.)", "Siguiente (Ctrl+flecha der.)",
                                      "Ultimo (Ctrl+Mayus+flecha der.)", "", "Actualizar (Ctrl+Z)", "", "Buscar (Ctrl+B)", "",
                                      "Orden por código (Ctrl+O)", "Orden por nombre (Ctrl+R)", "", "Ayuda (F1)", "Salir (Ctrl+S)"};
        for (int i = 0; i < 21; ++i) {
            QCOMPARE(acciones.at(i)->isSeparator(), claves.at(i).isEmpty());
            if (claves.at(i).isEmpty()) continue;
            QCOMPARE(acciones.at(i)->objectName(), claves.at(i));
            QCOMPARE(acciones.at(i)->toolTip(), consejos.at(i));
        }
        QVERIFY(Boton(w, QStringLiteral("orden codigo"))->isChecked());
    }

    void pistas_data() {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("pista");
        QTest::newRow("2") << 2 << "Guarda los datos de la oferta actual en disco.";
        QTest::newRow("3") << 3 << "Cancela el proceso de añadir o modificar una oferta ";
        QTest::newRow("5") << 5 << "Permite añadir una oferta nuevo.";
        QTest::newRow("6") << 6 << "Elimina la oferta mostrada actualmente.";
        QTest::newRow("8") << 8 << "Muestra los datos de la primera oferta del fichero.";
        QTest::newRow("9") << 9 << "Muestra los datos de la oferta anterior.";
        QTest::newRow("10") << 10 << "Muestra los datos de la siguiente oferta ";
        QTest::newRow("11") << 11 << "Muestra los datos de la ultima oferta del fichero.";
        QTest::newRow("13") << 13 << "Actualizar.";
        QTest::newRow("15") << 15 << "Buscar.";
        QTest::newRow("17") << 17 << "Orden por código.";
        QTest::newRow("18") << 18 << "Orden por nombre.";
        QTest::newRow("20") << 20 << "Ayuda.";
        QTest::newRow("21") << 21 << "Cierra esta ventana y vuelve al menu principal.";
        QTest::newRow("separador") << 19 << "";
        QTest::newRow("fuera") << 22 << "";
    }
    void pistas() {
        QFETCH(int, posicion);
        QFETCH(QString, pista);
        std::unique_ptr<frmOfertas> w(qobject_cast<frmOfertas*>(CrearVentana(QStringLiteral("frmOfertas"))));
        QCOMPARE(w->Pista(posicion), pista);
    }

    // The pointer over a button writes its hint; over a separator it clears it.
    void pistaEnLaBarra() {
        auto* w = Abrir();
        QCOMPARE(PistaSobre(w->toolFichero, 5), QStringLiteral("Permite añadir una oferta nuevo."));
        QCOMPARE(PistaSobre(w->toolFichero, 6), QStringLiteral("Elimina la oferta mostrada actualmente."));
        QCOMPARE(PistaSobre(w->toolFichero, 21), QStringLiteral("Cierra esta ventana y vuelve al menu principal."));
        QCOMPARE(PistaSobre(w->toolFichero, 19), QString());
    }

    // Every shortcut, from a box, whatever its button's state; no print key.
    void teclas() {
        pruebas::Oferta(3, QStringLiteral("Primavera"));
        pruebas::Oferta(5, QStringLiteral("Abril"));
        pruebas::Oferta(7, QStringLiteral("Verano"));
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("5"));
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("5"));
        Tecla(Qt::Key_R, Qt::ControlModifier);  // by name: Abril, Primavera, Verano
        QVERIFY(Boton(w, QStringLiteral("orden nombre"))->isChecked());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("5"));
        Tecla(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(Boton(w, QStringLiteral("orden codigo"))->isChecked());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_I, Qt::ControlModifier);  // no print command
        QVERIFY(e->impresion.primitivas.empty());
        Escribir(Caja(w, kNombre), QStringLiteral("Marzo"));
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Caja(w, kNombre)->text(), QStringLiteral("Primavera"));
        Escribir(Caja(w, kNombre), QStringLiteral("Marzo"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(pruebas::CampoOferta(3, QStringLiteral("Nombre")).Texto(), QStringLiteral("Marzo"));
        Tecla(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("8"));
        Tecla(Qt::Key_Escape);  // in the code box: the new offer is given up
        QVERIFY(!w->Ciclo().anadiendo());
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Confirma la eliminación de la oferta \n3 - Marzo")});
        QVERIFY(pruebas::CampoOferta(3, QStringLiteral("Nombre")).EsNulo());
        bool elegido = false;
        pruebas::AlAbrirModal([&](QWidget* buscar) {
            // Filled as it opens.
            elegido = buscar->objectName() == QLatin1String("frmBuscar") && buscar->property("Actualiza").toBool();
            buscar->close();
        });
        Tecla(Qt::Key_B, Qt::ControlModifier);
        QVERIFY(elegido);
        QPointer<frmOfertas> vigilada(w);
        QTest::keyClick(Caja(w, kNombre), Qt::Key_S, Qt::ControlModifier);
        Vaciar();
        QVERIFY(!vigilada);
    }

    // Escape: in the name box of a changed offer the stored values come back
    // once the unsaved-changes question is answered No; in the name box of a
    // new one the focus goes back to the code; elsewhere back.
    void escape() {
        pruebas::Oferta(7, QStringLiteral("Verano"));
        auto* w = Abrir();
        Escribir(Caja(w, kNombre), QStringLiteral("Invierno"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("La oferta actual ha sufrido modificaciones. ¿Desea guardar los cambios?")});
        QCOMPARE(Caja(w, kNombre)->text(), QStringLiteral("Verano"));
        QVERIFY(!w->Ciclo().modificado());
        Caja(w, kDescuento)->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Caja(w, kImporte));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Caja(w, kDescuento));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        Caja(w, kNombre)->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Caja(w, kCodigo));
        QVERIFY(w->Ciclo().anadiendo());
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("7"));
    }

    // Typing into a kind's box chooses it; the other boxes keep their text
    // and store 0.
    void tipoAlTeclear() {
        pruebas::Oferta(7, QStringLiteral("Verano"), {{QStringLiteral("Importe"), db::Valor(12.5f)}});
        auto* w = Abrir();
        QCOMPARE(Caja(w, kImporte)->text(), QStringLiteral("12,50"));
        QVERIFY(w->optImporte->isChecked());
        Escribir(Caja(w, kDescuento), QStringLiteral("12"));
        QVERIFY(w->optDto->isChecked());
        QVERIFY(!w->optImporte->isChecked());
        QCOMPARE(Caja(w, kImporte)->text(), QStringLiteral("12,50"));
        // Leaving a number box writes the number as it reads.
        Escribir(Caja(w, kCantidad1), QStringLiteral("3.50"));
        QVERIFY(w->optCantidades->isChecked());
        Tecla(Qt::Key_Tab);
        QCOMPARE(Caja(w, kCantidad1)->text(), QStringLiteral("3,5"));
        QTest::mouseClick(w->optDto, Qt::LeftButton);
        QTest::mouseClick(w->optDto, Qt::LeftButton);  // a second click keeps it chosen
        QVERIFY(w->optDto->isChecked());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Importe")).Doble(), 0.0);
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Descuento")).Doble(), 12.0);
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Cantidad 1")).Doble(), 0.0);
        QCOMPARE(Caja(w, kImporte)->text(), QString());
        QVERIFY(w->optDto->isChecked());
    }

    // The number boxes take a decimal number with a minus; the code digits only.
    void teclasDeLasCajas() {
        pruebas::Oferta(7, QStringLiteral("Verano"));
        auto* w = Abrir();
        Escribir(Caja(w, kImporte), QStringLiteral("-1a2.5x"));
        QCOMPARE(Caja(w, kImporte)->text(), QStringLiteral("-12,5"));
        Tecla(Qt::Key_C, Qt::ControlModifier);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        Caja(w, kCodigo)->selectAll();
        QTest::keyClicks(Caja(w, kCodigo), QStringLiteral("a1b23"));
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("12"));
        e->ui.Responder(Respuesta::No);  // the typed code is given up only when told
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // With the dual display and pesetas the main currency, the amount shows
    // in euros beside the euro sign.
    void importeDual() {
        gDual = true;
        gMonedaPrincipal = 1;
        gCambioMoneda = 166.386;
        pruebas::Oferta(7, QStringLiteral("Verano"));
        auto* w = Abrir();
        QVERIFY(w->etiEuro->isVisible());
        QVERIFY(w->picEuro->isVisible());
        QVERIFY(!w->picPts->isVisible());
        Escribir(Caja(w, kImporte), QStringLiteral("1000"));
        QCOMPARE(w->etiEuro->text(), QStringLiteral("6,01"));
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }

    void sinDual() {
        gDual = false;
        auto* w = Abrir();
        QVERIFY(!w->etiEuro->isVisible());
        QVERIFY(!w->picEuro->isVisible());
        QVERIFY(!w->picPts->isVisible());
    }

    // Unticking the validity empties and locks the dates; ticking it again
    // unlocks them empty. Unticking the weekday shows "Lunes", locked.
    void casillas() {
        pruebas::Oferta(7, QStringLiteral("Verano"),
               {{QStringLiteral("Validez"), db::Valor(true)},
                {QStringLiteral("Desde"), db::Valor(QDate(2026, 3, 1))},
                {QStringLiteral("Hasta"), db::Valor(QDate(2026, 3, 31))},
                {QStringLiteral("Dia Semana"), db::Valor::Largo(7)}});
        auto* w = Abrir();
        QVERIFY(w->chkValidez->isChecked());
        QCOMPARE(Caja(w, kDesde)->text(), QStringLiteral("01-03-2026"));
        QVERIFY(Caja(w, kDesde)->isEnabled());
        QCOMPARE(w->comDiaSemana->currentText(), QStringLiteral("Domingo"));
        QVERIFY(w->comDiaSemana->isEnabled());
        QTest::mouseClick(w->chkValidez, Qt::LeftButton);
        QCOMPARE(Caja(w, kDesde)->text(), QString());
        QCOMPARE(Caja(w, kHasta)->text(), QString());
        QVERIFY(!Caja(w, kDesde)->isEnabled());
        QVERIFY(!Caja(w, kHasta)->isEnabled());
        QVERIFY(w->Ciclo().modificado());
        QTest::mouseClick(w->chkValidez, Qt::LeftButton);
        QVERIFY(Caja(w, kDesde)->isEnabled());
        QCOMPARE(Caja(w, kDesde)->text(), QString());
        QTest::mouseClick(w->chkDiaSemana, Qt::LeftButton);
        QCOMPARE(w->comDiaSemana->currentText(), QStringLiteral("Lunes"));
        QVERIFY(!w->comDiaSemana->isEnabled());
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(w->comDiaSemana->currentText(), QStringLiteral("Domingo"));
        QVERIFY(w->comDiaSemana->isEnabled());
    }

    // A date is completed when left; a text that is no date is refused with
    // the focus back; dates in the wrong order are stored as typed.
    void fechas() {
        pruebas::Oferta(7, QStringLiteral("Verano"), {{QStringLiteral("Validez"), db::Valor(true)}});
        auto* w = Abrir();
        Escribir(Caja(w, kDesde), QStringLiteral("310326"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(Caja(w, kDesde)->text(), QStringLiteral("31-03-2026"));
        Escribir(Caja(w, kHasta), QStringLiteral("99x"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Tab);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
        QCOMPARE(QApplication::focusWidget(), Caja(w, kHasta));
        Escribir(Caja(w, kHasta), QStringLiteral("010326"));
        Tecla(Qt::Key_Tab);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Desde")).Fecha(), QDate(2026, 3, 31));
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Hasta")).Fecha(), QDate(2026, 3, 1));
    }

    // The code of an existing offer typed while adding shows that offer.
    void codigoExistente() {
        pruebas::Oferta(3, QStringLiteral("Primavera"));
        pruebas::Oferta(7, QStringLiteral("Verano"));
        auto* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("8"));
        Escribir(Caja(w, kCodigo), QStringLiteral("3"));
        Tecla(Qt::Key_Tab);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kNombre)->text(), QStringLiteral("Primavera"));
    }

    // A quick add: the new offer with its code, the focus in the name, and
    // the window closed once it is saved.
    void altaRapida() {
        pruebas::Oferta(3, QStringLiteral("Primavera"));
        auto* w = qobject_cast<frmOfertas*>(CrearVentana(QStringLiteral("frmOfertas")));
        QPointer<frmOfertas> vigilada(w);
        w->setProperty("AltaRapida", QStringLiteral("7"));
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), Caja(w, kNombre));
        QTest::keyClicks(Caja(w, kNombre), QStringLiteral("Verano"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        Vaciar();
        QVERIFY(!vigilada);
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Nombre")).Texto(), QStringLiteral("Verano"));
    }

    // Opened at a code that names no offer: said once, the last offer shown.
    void codigoBusqueda() {
        pruebas::Oferta(3, QStringLiteral("Primavera"));
        auto* w = qobject_cast<frmOfertas*>(CrearVentana(QStringLiteral("frmOfertas")));
        w->setProperty("CodigoBusqueda", QStringLiteral("8"));
        e->ui.Responder(Respuesta::Aceptar);
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró la oferta  con código 8")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Ofertas"));
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("3"));
    }

    // The empty table: only add, help and exit; the first offer unlocks all.
    void tablaVacia() {
        auto* w = Abrir();
        QVERIFY(!Caja(w, kNombre)->isEnabled());
        QVERIFY(!w->optDto->isEnabled());
        QVERIFY(!w->chkValidez->isEnabled());
        QVERIFY(Boton(w, QStringLiteral("añadir"))->isEnabled());
        QVERIFY(!Boton(w, QStringLiteral("eliminar"))->isEnabled());
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("1"));
        QVERIFY(w->optDto->isEnabled());
        QVERIFY(w->optImporte->isChecked());
        Tecla(Qt::Key_Escape);
        QVERIFY(!Caja(w, kNombre)->isEnabled());
    }
};

REGISTRAR_PRUEBA(PruebaVentanaOfertas)

}  // namespace PRUEBA_UNICA

#include "tst_frmOfertas.moc"
