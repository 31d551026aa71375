// The sales-agent window, offscreen inside the real main window: opened from
// the menu and the toolbar, the kinds of series B, the commission and the
// base it applies to, Enter and Esc in the notes and the name, and the three
// tabs on the agent's invoices, notes and payments. What it shares with the
// employee window is tested once in tests/masters/tst_VentanaPersona.cpp.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/modRutinasVentanas.h"
#include "masters/agents/frmRepresentantes.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/CasosVentana.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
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

namespace PRUEBA_UNICA {

using namespace representantes;
using ui::Respuesta;

namespace {

void Agente(int codigo, const QString& nombre, const pruebas::Campos& otros = {}) {
    pruebas::FilaDeVentana(QStringLiteral("frmRepresentantes"), codigo, nombre, otros);
}

QString Campo(int codigo, const QString& campo) { return pruebas::CampoDeVentana(QStringLiteral("frmRepresentantes"), codigo, campo); }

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
QStringList Filas(const QTreeWidget* lista) { return pruebas::FilasDeLista(lista, lista->columnCount()); }

}  // namespace

class PruebaVentanaRepresentantes : public PruebaConPrincipal {
    Q_OBJECT

    bool modoB_ = false;
    frmRepresentantes* Abrir() { return qobject_cast<frmRepresentantes*>(AbrirDesde(QStringLiteral("mnuFicRepresentantes"))); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirSinOpciones({"ComprobarProvincia", "ComprobarNIF", "ComprobarDC"});
        pruebas::MonedaEnEuros();
        gDual = false;
        modoB_ = gModoB;
        gModoB = false;
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        CerrarSinEdiciones();
        gModoB = modoB_;
    }

    // The menu item opens the agents' window on the highest code, with the
    // commission's two bases; the main toolbar's button opens another one.
    void abiertaDesdeElMenu() {
        Agente(3, QStringLiteral("PEREZ"));
        Agente(8, QStringLiteral("SOTO"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
        QCOMPARE(w->Entradas(kAplicar), (QStringList{QStringLiteral("Total"), QStringLiteral("Base Imponible")}));
        const int abiertas = principal->Area()->subWindowList().size();
        QVERIFY(principal->Boton(QStringLiteral("representantes")));
        principal->toolDulmarok_ButtonClick(QStringLiteral("representantes"));
        QApplication::processEvents();
        QCOMPARE(principal->Area()->subWindowList().size(), abiertas + 1);
        QVERIFY(qobject_cast<frmRepresentantes*>(principal->Area()->activeSubWindow()->widget()));
    }

    // Series B adds the notes to the documents' kinds.
    void notasEnModoB() {
        gModoB = true;
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Documentos->comTipDocumentos->count(), 4);
        QCOMPARE(w->Documentos->comTipDocumentos->itemText(3), QStringLiteral("Notas de Venta"));
    }

    // The commission's base: a new agent's is Total whatever the one shown
    // before had chosen; the base chosen is stored and shown; a stored base
    // other than the two shows none.
    void baseDeLaComision() {
        Agente(41, QStringLiteral("ALBA"));
        Agente(2, QStringLiteral("BETA"));
        auto* w = Abrir();
        QVERIFY(w);
        w->ElegirEntrada(kAplicar, 1);
        w->toolFichero_ButtonClick(QStringLiteral("cancelar"));
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("42"));
        QCOMPARE(w->Texto(kAplicar), QStringLiteral("Total"));
        w->PonerTexto(kNombre, QStringLiteral("RUIZ"));
        w->ElegirEntrada(kAplicar, 1);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Campo(42, QStringLiteral("Aplicar Comision")), QStringLiteral("Base Imponible"));
        QCOMPARE(w->Texto(kAplicar), QStringLiteral("Base Imponible"));
        w->Ciclo().primer_registro();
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
        // Esc in the name box of a shown agent cancels once the question is
        // answered No; in another box it goes back.
        w->PonerTexto(kDomicilio, QStringLiteral("Cambio"));
        w->bdCampo.at(kNombre)->setFocus();
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos().size(), 2);
        QCOMPARE(e->ui.Mensajes().at(1).botones, ui::Botones::SiNoCancelar);
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(w->Texto(kDomicilio), QString());
        w->bdCampo.at(kPoblacion)->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kCodigoPostal));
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
        QTRY_VERIFY(!w->Estadisticas->Calculando());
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

}  // namespace PRUEBA_UNICA

#include "tst_frmRepresentantes.moc"
