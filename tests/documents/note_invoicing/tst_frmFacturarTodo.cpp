// "Facturación General" offscreen inside the real main window: opened from
// its menu item, the header it fills from a client, the run over clients 3,
// 5 and 8, the announcement and printing after the commit, a refused or
// failed creation, and the keys. What it shares with the other invoicing
// windows is tested once in tst_FacturarAlbaranes.cpp.

#include "app/Composicion.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/FacturarPrueba.h"
#include "documents/note_invoicing/frmFacturarTodo.h"
#include "gui/RegistroVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"
#include "support/Comparar.h"
#include "support/CarpetaQueDesaparece.h"
#include "support/DiscoLleno.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/OtroPrograma.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QToolBar>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QScopeGuard>
#include <QWindow>
#include <optional>

namespace PRUEBA_UNICA {

namespace {

using pruebas::Registro;
using ui::Respuesta;

const QString kTitulo = QStringLiteral("Facturación General");

QStringList Filas(const db::SentenciaSql& sql) { return pruebas::FilasFormateadas(sql); }

// Another user's run invoices the notes under the number given, as this
// program writes such an invoice, through a connection of its own.
bool FacturaDeOtro(std::int32_t numero, const QString& cliente, const QStringList& albaranes) {
    pruebas::OtroPrograma otro(gRutaEmpresa);
    bool bien = otro.Sql("BEGIN IMMEDIATE") == SQLITE_OK;
    bien = bien && otro.Sql(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (Numero, Cliente, Moneda, Observaciones) "
                                           "VALUES (%1, %2, 2, 'otro usuario')")
                                .arg(numero)
                                .arg(cliente)) == SQLITE_OK;
    int linea = 0;
    for (const QString& a : albaranes)
        bien = bien && otro.Sql(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (Numero, Linea, Articulo) VALUES (%1, %2, 'ALBARA%3'); "
                                               "UPDATE \"Cabecera Albaranes de Venta\" SET Facturado = 1, Documento = 'En Factura nº %4' "
                                               "WHERE Numero = %3")
                                    .arg(numero)
                                    .arg(++linea)
                                    .arg(a)
                                    .arg(numero, 7, 10, QLatin1Char('0'))) == SQLITE_OK;
    return otro.Sql(bien ? "COMMIT" : "ROLLBACK") == SQLITE_OK && bien;
}

// This program's invoices, by number: client, the notes' lines in order,
// expenses, carriage, total and the receipts' amounts.
QStringList FacturasPropias() {
    QStringList r;
    for (const QString& n : pruebas::FilasConsulta("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\" "
                                                   "WHERE IFNULL(\"Observaciones\", '') <> 'otro usuario' ORDER BY 1")) {
        const std::vector<db::Valor> numero{db::Valor::Largo(ALargo(n))};
        const QStringList lineas =
            pruebas::FilasConsulta("SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"", numero);
        QStringList recibos;
        db::Consulta c(BaseDatosCompartida(), "SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? ORDER BY \"Orden\"", numero);
        while (c.Paso()) recibos << FormatearValor(c.Columna(0), gMonedaPrincipal);
        db::Consulta h(BaseDatosCompartida(), "SELECT \"Cliente\", \"Gastos\", \"Portes\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?",
                       numero);
        h.Paso();
        r << QStringList{FormatearValor(h.Columna(0)), lineas.join(QLatin1Char(',')), FormatearValor(h.Columna(1), gMonedaPrincipal),
                         FormatearValor(h.Columna(2), gMonedaPrincipal),
                         TotalDocumento(numero[0].Entero(), QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total")),
                         recibos.join(QLatin1Char(' '))}
                 .join(QLatin1Char('|'));
    }
    return r;
}

QString Anuncio(std::int32_t numero) {
    return QStringLiteral("Factura nº %1 creada correctamente.").arg(numero, 7, 10, QLatin1Char('0'));
}

}  // namespace

class PruebaVentanaFacturarTodo : public PruebaConPrincipal {
    Q_OBJECT

    // Copies printed, each as the committed invoice reads then: "number|notes".
    QStringList impresas_;
    // The company's folder, when a case moved it there.
    std::unique_ptr<pruebas::CarpetaQueDesaparece> carpeta_;

    frmFacturarTodo* Abrir() {
        auto* w = qobject_cast<frmFacturarTodo*>(AbrirDesde(QStringLiteral("mnuVenFacGeneral")));
        if (w) facturar::AnotarImpresiones(w, impresas_);
        return w;
    }
    // Opened, announcing without printing, and its run started.
    frmFacturarTodo* Iniciado() {
        frmFacturarTodo* w = Abrir();
        if (!w) return nullptr;
        w->comOpcionesImpresion->setCurrentIndex(1);  // "No"
        w->btnIniciar_Click();
        return w;
    }
    // The invoice number proposed: the series and number boxes read as one.
    static std::int32_t Propuesto(frmFacturarTodo* w) { return ALargo(w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text()); }
    QString Cliente(frmFacturarTodo* w) const { return w->bdCampo.at(4)->text(); }
    QStringList Textos() const { return e->Textos(); }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        facturar::EmpresaTodo();
        impresas_.clear();
    }
    void cleanup() {
        CerrarPrincipal();
        carpeta_.reset();
    }

    void desdeElMenu() {
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), kTitulo);
        QCOMPARE(w->comOpcionesImpresion->currentText(), QStringLiteral("Preguntar"));
        QCOMPARE(w->comFormatoImpresion->currentText(), QStringLiteral("2 - Factura"));
        QCOMPARE(w->gridAlbaranesSeleccionados->columnCount(), 5);
        QCOMPARE(w->lvRecibos->columnCount(), 11);
        QVERIFY(w->btnIniciar->isEnabled());
        QVERIFY(!w->btnFacturar->isEnabled());
        QVERIFY(!w->bdCampo.at(4)->isEnabled());
        QCOMPARE(w->Label9->text(), QStringLiteral("Importe IVA:"));
    }

    // The other currency's figures and sign, by the dual display and the main currency.
    void monedas_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("principal");
        QTest::addColumn<bool>("euro");
        QTest::addColumn<bool>("pesetas");
        QTest::newRow("principal pesetas") << true << 1 << true << false;
        QTest::newRow("principal euros") << true << 2 << false << true;
        QTest::newRow("sin doble moneda") << false << 2 << false << false;
    }
    void monedas() {
        QFETCH(bool, dual);
        QFETCH(int, principal);
        QFETCH(bool, euro);
        QFETCH(bool, pesetas);
        gDual = dual;
        gMonedaPrincipal = principal;
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        for (int i : {8, 9}) {
            QCOMPARE(!w->picEuro.at(i)->isHidden(), euro);
            QCOMPARE(!w->picPts.at(i)->isHidden(), pesetas);
            QCOMPARE(!w->etiEuro.at(i)->isHidden(), dual);
        }
    }

    // The client step fills the header, the client's notes and the figures;
    // the header keeps the work of the last note.
    void cliente() {
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->btnIniciar_Click();
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        w->btnNoFacturar_Click();
        QCOMPARE(Cliente(w), QStringLiteral("5"));
        QCOMPARE(w->etiNombre.at(4)->text(), QStringLiteral("Cliente 5"));
        QCOMPARE(w->bdCampo.at(14)->text(), QStringLiteral("Lugo"));
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 3);
        QCOMPARE(w->gridAlbaranesSeleccionados->item(1, 0)->text(), QStringLiteral("1500003"));
        QCOMPARE(w->gridAlbaranesSeleccionados->item(1, 4)->text(), QStringLiteral("30,00"));
        // A note without a work shows no work.
        QCOMPARE(w->gridAlbaranesSeleccionados->item(0, 3)->text(), QStringLiteral("5"));
        QCOMPARE(w->gridAlbaranesSeleccionados->item(1, 3)->text(), QString());
        QCOMPARE(w->bdCampo.at(3)->text(), QStringLiteral("7"));
        QCOMPARE(w->etiNombre.at(3)->text(), QStringLiteral("Obra siete"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("90,00"));
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 2);
        QCOMPARE(w->lvRecibos->topLevelItem(1)->text(2), QStringLiteral("45,00"));
        QCOMPARE(w->etiImportes.at(10)->text(), QStringLiteral("0,00"));
        QVERIFY(Textos().isEmpty());
    }

    // The first click on "Iniciar Proceso" of a window that is not the
    // active one starts the run: activating the window does not take the
    // press from the button.
    void primerClic() {
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentIndex(1);  // "No"
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        QWidget* otra = AbrirDesde(QStringLiteral("mnuVenFacCliente"));
        QVERIFY(otra && otra != w);
        // In sight, in front of the other one, yet not the active window.
        sub->raise();
        Vaciar();
        QVERIFY(principal->Area()->activeSubWindow() != sub);
        // Press and release from the screen as a hand does, the event loop
        // turning between them.
        QWindow* pantalla = principal->windowHandle();
        QVERIFY(pantalla);
        const QPoint punto = w->btnIniciar->mapTo(principal.get(), w->btnIniciar->rect().center());
        QCOMPARE(principal->childAt(punto), w->btnIniciar);
        QTest::mousePress(pantalla, Qt::LeftButton, {}, punto);
        auto soltar = qScopeGuard([&] { QTest::mouseRelease(pantalla, Qt::LeftButton, {}, punto); });
        Vaciar();
        QCOMPARE(principal->Area()->activeSubWindow(), sub);
        soltar.dismiss();
        QTest::mouseRelease(pantalla, Qt::LeftButton, {}, punto);
        Vaciar();
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        QVERIFY(!w->btnIniciar->isEnabled());
        QVERIFY(w->btnFacturar->isEnabled());
    }

    // The series and number boxes: padded, and a number in use named.
    void cabecera() {
        Registro(QStringLiteral("Cabecera Facturas de Venta"), {{"Numero", 2300012}, {"Moneda", std::int16_t(2)}});
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->nueva_factura();
        w->bdCampo.at(24)->setText(QStringLiteral("5"));
        w->bdCampo_LostFocus(24);
        QCOMPARE(w->bdCampo.at(24)->text(), QStringLiteral("05"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00001"));
        w->bdCampo.at(24)->setText(QStringLiteral("23"));
        w->bdCampo.at(0)->setText(QStringLiteral("12"));
        e->ui.Responder(Respuesta::Aceptar);
        w->bdCampo_LostFocus(0);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00012"));
        QCOMPARE(Textos(), QStringList{"La factura de venta nº 2300012 ya existe."});
        QVERIFY(!w->factura_nueva);
    }

    // A run dates its invoices today in this year's series: a stored invoice
    // of the series dated later is asked about once, before the run starts;
    // No starts nothing, Sí bills every client without asking again.
    void fechaAnteriorALaSerie_data() {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::newRow("no") << Respuesta::No;
        QTest::newRow("sí") << Respuesta::Si;
    }
    void fechaAnteriorALaSerie() {
        QFETCH(Respuesta, respuesta);
        const QDate hoy = QDate::currentDate();
        const QString serie = hoy.toString(QStringLiteral("yy"));
        const std::int32_t ultima = serie.toInt() * 100000 + 1;
        Registro(QStringLiteral("Cabecera Facturas de Venta"),
                 {{"Numero", ultima}, {"Fecha", db::Valor(hoy.addDays(3))}, {"Cliente", 3}, {"Moneda", std::int16_t(2)}});
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentIndex(1);  // "No"
        e->ui.Responder(respuesta);
        w->btnIniciar_Click();
        const QString pregunta = QStringLiteral("La factura %1/00002 tiene fecha %2, anterior a la de la factura %1/00001 (%3).\n"
                                                "Las facturas de una serie han de seguir el orden de sus fechas. ¿Desea guardarla con esta fecha?")
                                     .arg(serie, hoy.toString(QStringLiteral("dd-MM-yyyy")), hoy.addDays(3).toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(Textos(), QStringList{pregunta});
        if (respuesta == Respuesta::No) {
            QCOMPARE(Cliente(w), QString());
            QVERIFY(!w->btnFacturar->isEnabled());
            return;
        }
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        for (int i = 0; i < 3; ++i) {
            e->ui.Responder(Respuesta::Aceptar);                  // the invoice announced
            if (i == 2) e->ui.Responder(Respuesta::Aceptar);      // "Proceso terminado."
            w->btnFacturar_Click();
        }
        QCOMPARE(Textos().filter(QStringLiteral("¿Desea guardarla")).size(), 1);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{"4"});
    }

    // The run over clients 3, 5 and 8: each step's proposal, what it wrote.
    void proceso_data() {
        QTest::addColumn<QStringList>("pasos");     // "F" invoice, "N" skip
        QTest::addColumn<QStringList>("clientes");  // the client on screen after each step; "" idle
        QTest::addColumn<QStringList>("facturados");
        QTest::newRow("saltar 3, facturar 5 y 8") << QStringList{"N", "F", "F"} << QStringList{"5", "8", ""} << QStringList{"5", "8"};
        QTest::newRow("facturar todos") << QStringList{"F", "F", "F"} << QStringList{"5", "8", ""} << QStringList{"3", "5", "8"};
        QTest::newRow("saltar todos") << QStringList{"N", "N", "N"} << QStringList{"5", "8", ""} << QStringList{};
    }
    void proceso() {
        QFETCH(QStringList, pasos);
        QFETCH(QStringList, clientes);
        QFETCH(QStringList, facturados);
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentIndex(1);  // "No"
        w->btnIniciar_Click();
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        QVERIFY(!w->btnIniciar->isEnabled());
        for (int i = 0; i < pasos.size(); ++i) {
            if (clientes[i].isEmpty()) e->ui.Responder(Respuesta::Aceptar);
            if (pasos[i] == QLatin1String("F")) {
                e->ui.Responder(Respuesta::Aceptar);
                w->btnFacturar_Click();
            } else {
                w->btnNoFacturar_Click();
            }
            QCOMPARE(Cliente(w), clientes[i]);
        }
        QVERIFY(w->btnIniciar->isEnabled());
        QVERIFY(!w->btnFacturar->isEnabled());
        QCOMPARE(Textos().value(Textos().size() - 1), QStringLiteral("Proceso terminado."));
        QCOMPARE(Filas("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\" ORDER BY 1"), facturados);
        QCOMPARE(w->pbProceso->value(), w->pbProceso->maximum());
    }

    void sinPendientes() {
        BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 1");
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::Aceptar);
        w->btnIniciar_Click();
        QCOMPARE(Textos(), QStringList{"No hay ningún albarán pendiente de facturar."});
        QVERIFY(w->btnIniciar->isEnabled());
        QVERIFY(!w->btnFacturar->isEnabled());
    }

    // Announced and printed after the commit, as often as the client's Copias says.
    void impresion_data() {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<bool>("conFormato");
        QTest::addColumn<int>("respuesta");  // to "Preguntar": 1 Yes, 0 No
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("copias");
        QTest::newRow("copias 0") << 3 << "Si" << true << -1 << "Factura nº 2600001 creada correctamente." << 1;
        QTest::newRow("copias 3") << 8 << "Si" << true << -1 << "Factura nº 2600001 creada correctamente." << 3;
        QTest::newRow("preguntar, sí") << 3 << "Preguntar" << true << 1
                                       << "Factura nº 2600001 creada correctamente.\n¿Desea imprimirla ahora?" << 1;
        QTest::newRow("preguntar, no") << 3 << "Preguntar" << true << 0
                                       << "Factura nº 2600001 creada correctamente.\n¿Desea imprimirla ahora?" << 0;
        QTest::newRow("si sin formato") << 3 << "Si" << false << -1 << "Factura nº 2600001 creada correctamente." << 0;
        QTest::newRow("no") << 8 << "No" << true << -1 << "Factura nº 2600001 creada correctamente." << 0;
    }
    void impresion() {
        QFETCH(int, cliente);
        QFETCH(QString, opcion);
        QFETCH(bool, conFormato);
        QFETCH(int, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(int, copias);
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentText(opcion);
        if (!conFormato) w->comFormatoImpresion->clear();
        w->nueva_factura();
        w->bdCampo.at(24)->setText(QStringLiteral("26"));
        w->bdCampo.at(0)->setText(QStringLiteral("1"));
        w->bdCampo.at(4)->setText(QString::number(cliente));
        w->bdCampo_LostFocus(4);
        e->ui.Responder(respuesta < 0 ? Respuesta::Aceptar : respuesta ? Respuesta::Si : Respuesta::No);
        QVERIFY(w->crear_factura());
        QCOMPARE(Textos(), QStringList{mensaje});
        QStringList esperadas;
        for (int i = 0; i < copias; ++i) esperadas << QStringLiteral("2|2600001|1|cerrada");
        QCOMPARE(impresas_, esperadas);
        QVERIFY(!w->factura_nueva);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 0);
    }

    // Another user invoices while this run shows client 3 with the number it
    // proposed: the run takes the next free number, with no message of its
    // own; the creation by Ctrl+G keeps the number typed and says it is taken.
    void numeroOcupado_data() {
        QTest::addColumn<bool>("enProceso");
        QTest::addColumn<int>("ocupados");  // numbers the other user stores from the one proposed
        QTest::newRow("el proceso, uno") << true << 1;
        QTest::newRow("el proceso, dos") << true << 2;
        QTest::newRow("crear con Ctrl+G") << false << 1;
    }
    void numeroOcupado() {
        QFETCH(bool, enProceso);
        QFETCH(int, ocupados);
        frmFacturarTodo* w = Iniciado();
        QVERIFY(w);
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        const std::int32_t propuesto = Propuesto(w);
        for (int i = 0; i < ocupados; ++i)
            pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (Numero, Cliente, Moneda) VALUES (%1, 99, 2)")
                                                      .arg(propuesto + i));
        e->ui.Responder(Respuesta::Aceptar);
        if (!enProceso) {
            QVERIFY(!w->crear_factura());
            QCOMPARE(Textos(), QStringList{"Este número ya existe."});
            QVERIFY(w->factura_nueva);
            QCOMPARE(ALargo(w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text()), propuesto + 1);
            QCOMPARE(Filas("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\""), QStringList{"0"});
            return;
        }
        w->btnFacturar_Click();
        const std::int32_t creada = propuesto + ocupados;
        QCOMPARE(Textos(), QStringList{QStringLiteral("Factura nº %1 creada correctamente.").arg(creada, 7, 10, QLatin1Char('0'))});
        QCOMPARE(Filas("SELECT \"Numero\" || '|' || \"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE \"Cliente\" <> 99"),
                 QStringList{QStringLiteral("%1|3").arg(creada)});
        QCOMPARE(Filas("SELECT \"Documento\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 1500001"),
                 QStringList{QStringLiteral("En Factura nº %1").arg(creada, 7, 10, QLatin1Char('0'))});
        QCOMPARE(Cliente(w), QStringLiteral("5"));
    }

    // Two users run the invoicing at once: between this run's proposal of a
    // client and its "Facturar este cliente y continuar" the other one bills
    // some or all of the client's notes, under the number proposed here. The
    // run bills only the notes left, with their figures, under the next free
    // number, shows no refusal, and tells at its end how many it left out;
    // every note is billed once.
    void otroUsuario_data() {
        // For clients 3, 5 and 8: the notes the other bills first, or "cambia <note>", "elimina <note>".
        QTest::addColumn<QStringList>("otros");
        QTest::addColumn<QStringList>("facturas");  // this run's: client|lines|expenses|carriage|total|receipts
        QTest::addColumn<QString>("cierre");
        QTest::newRow("todos los de 3 y uno de 5")
            << QStringList{"1500001", "1500003", ""}
            << QStringList{"5|ALBARA1500002,ALBARA1500004|0,00|2,00|62,00|31,00 31,00", "8|ALBARA1500005|0,00|0,00|50,00|25,00 25,00"}
            << "Proceso terminado.\n2 albaranes ya estaban facturados por otro usuario y se han omitido.";
        QTest::newRow("el de 8")
            << QStringList{"", "", "1500005"}
            << QStringList{"3|ALBARA1500001|0,00|0,00|10,00|5,00 5,00", "5|ALBARA1500002,ALBARA1500003,ALBARA1500004|1,50|2,00|93,50|46,75 46,75"}
            << "Proceso terminado.\n1 albarán ya estaba facturado por otro usuario y se ha omitido.";
        QTest::newRow("dos de 5") << QStringList{"", "1500002 1500004", ""}
                                  << QStringList{"3|ALBARA1500001|0,00|0,00|10,00|5,00 5,00", "5|ALBARA1500003|1,50|0,00|31,50|15,75 15,75",
                                                 "8|ALBARA1500005|0,00|0,00|50,00|25,00 25,00"}
                                  << "Proceso terminado.\n2 albaranes ya estaban facturados por otro usuario y se han omitido.";
        // Another user changes a line of a listed note (to 3 of A) or deletes
        // the note: the invoice bills the notes as stored then, its receipts
        // sharing that total; a deleted note is left out, the run goes on past
        // a client left with none, and its end names the notes left out.
        QTest::newRow("cambia uno de 5")
            << QStringList{"", "cambia 1500003", ""}
            << QStringList{"3|ALBARA1500001|0,00|0,00|10,00|5,00 5,00", "5|ALBARA1500002,ALBARA1500003,ALBARA1500004|1,50|2,00|153,50|76,75 76,75",
                           "8|ALBARA1500005|0,00|0,00|50,00|25,00 25,00"}
            << "Proceso terminado.";
        QTest::newRow("elimina uno de 5")
            << QStringList{"", "elimina 1500003", ""}
            << QStringList{"3|ALBARA1500001|0,00|0,00|10,00|5,00 5,00", "5|ALBARA1500002,ALBARA1500004|0,00|2,00|62,00|31,00 31,00",
                           "8|ALBARA1500005|0,00|0,00|50,00|25,00 25,00"}
            << "Proceso terminado.\nEl albarán nº 1500003 ha sido eliminado por otro usuario y se ha omitido.";
        QTest::newRow("elimina el de 3 y el de 8")
            << QStringList{"elimina 1500001", "", "elimina 1500005"}
            << QStringList{"5|ALBARA1500002,ALBARA1500003,ALBARA1500004|1,50|2,00|93,50|46,75 46,75"}
            << "Proceso terminado.\nLos albaranes nº 1500001, 1500005 han sido eliminados por otro usuario y se han omitido.";
    }
    void otroUsuario() {
        QFETCH(QStringList, otros);
        QFETCH(QStringList, facturas);
        QFETCH(QString, cierre);
        db::BaseDatos& bd = BaseDatosCompartida();
        bd.Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Gastos\" = 1.5 WHERE \"Numero\" = 1500003");
        bd.Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Portes\" = 2 WHERE \"Numero\" = 1500002");
        for (int i = 0; i <= facturas.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        frmFacturarTodo* w = Iniciado();
        QVERIFY(w);
        const QStringList clientes{"3", "5", "8"};
        for (int i = 0; i < clientes.size(); ++i) {
            QCOMPARE(Cliente(w), clientes[i]);
            QStringList otro = otros[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString accion = otro.isEmpty() ? QString() : otro.first();
            if (accion == QLatin1String("cambia") || accion == QLatin1String("elimina")) {
                pruebas::OtroPrograma otroPrograma(gRutaEmpresa);
                const QString sql = accion == QLatin1String("cambia")
                                        ? QStringLiteral("UPDATE \"Lineas Albaranes de Venta\" SET \"Cantidad\" = 3 WHERE \"Numero\" = %1")
                                        : QStringLiteral("DELETE FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = %1; "
                                                         "DELETE FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = %1");
                QCOMPARE(otroPrograma.Sql(sql.arg(otro.value(1))), SQLITE_OK);
            } else if (!otro.isEmpty()) {
                QVERIFY(FacturaDeOtro(Propuesto(w), clientes[i], otro));
            }
            w->btnFacturar_Click();
        }
        QCOMPARE(Cliente(w), QString());
        QCOMPARE(w->pbProceso->value(), w->pbProceso->maximum());
        QVERIFY(w->btnIniciar->isEnabled());
        QCOMPARE(FacturasPropias(), facturas);
        QStringList esperados;
        for (const QString& n : pruebas::FilasConsulta("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\" "
                                                       "WHERE IFNULL(\"Observaciones\", '') <> 'otro usuario' ORDER BY 1"))
            esperados << Anuncio(ALargo(n));
        esperados << cierre;
        QCOMPARE(Textos(), esperados);
        // Every note on file billed once, by the invoice its mark names; a deleted one by none.
        const QStringList notas = Filas("SELECT 'ALBARA' || \"Numero\" FROM \"Cabecera Albaranes de Venta\" ORDER BY 1");
        QCOMPARE(notas.size(), 5 - static_cast<int>(otros.filter(QStringLiteral("elimina")).size()));
        QCOMPARE(Filas("SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" ORDER BY 1"), notas);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" a JOIN \"Lineas Facturas de Venta\" l "
                       "ON l.\"Articulo\" = 'ALBARA' || a.\"Numero\" "
                       "WHERE a.\"Facturado\" <> 0 AND a.\"Documento\" = 'En Factura nº ' || printf('%07d', l.\"Numero\")"),
                 QStringList{QString::number(notas.size())});
    }

    // Another program saves while the run writes client 3's invoice: the
    // run waits for that moment, far less than the layer waits for any
    // lock, and bills the client with no error box.
    void ficheroOcupado() {
        frmFacturarTodo* w = Iniciado();
        QVERIFY(w);
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        const std::int32_t propuesto = Propuesto(w);
        e->ui.Vigilar([&] { return db::HayTransaccionAbierta() ? QStringLiteral("mensaje con la transacción abierta") : QString(); });
        QElapsedTimer reloj;
        {
            pruebas::EscrituraDeOtro otro(gRutaEmpresa, 300);
            QVERIFY(otro.Tomada());
            reloj.start();
            e->ui.Responder(Respuesta::Aceptar);
            w->btnFacturar_Click();
        }
        e->ui.Vigilar(nullptr);
        QCOMPARE(Textos(), QStringList{Anuncio(propuesto)});
        QVERIFY2(reloj.elapsed() >= 250 && reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(Cliente(w), QStringLiteral("5"));
        QCOMPARE(FacturasPropias(), QStringList{"3|ALBARA1500001|0,00|0,00|10,00|5,00 5,00"});
    }

    // A pending note of a client not on file cannot be invoiced: the run says
    // so once and goes on with the next client, wherever that client stands.
    void clienteQueNoExiste_data() {
        QTest::addColumn<int>("cliente");
        QTest::newRow("antes del primero") << 2;
        QTest::newRow("entre dos") << 4;
        QTest::newRow("el ultimo") << 9;
    }
    void clienteQueNoExiste() {
        QFETCH(int, cliente);
        facturar::AlbaranDeCliente(1500006, cliente, 60);
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentIndex(1);  // "No"
        // Three announcements, the client's message and the end.
        for (int i = 0; i < 5; ++i) e->ui.Responder(Respuesta::Aceptar);
        w->btnIniciar_Click();
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        for (const char* siguiente : {"5", "8", ""}) {
            w->btnFacturar_Click();
            QCOMPARE(Cliente(w), QString::fromLatin1(siguiente));
        }
        const QString aviso = QStringLiteral("El cliente %1 no existe: sus albaranes pendientes no se pueden facturar.").arg(cliente);
        QCOMPARE(Textos().count(aviso), 1);
        QCOMPARE(Textos().size(), 5);
        QCOMPARE(Textos().last(), QStringLiteral("Proceso terminado."));
        QCOMPARE(Filas("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\" ORDER BY 1"), (QStringList{"3", "5", "8"}));
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 1500006 AND \"Facturado\" = 0"),
                 QStringList{"1"});
        QCOMPARE(w->pbProceso->value(), w->pbProceso->maximum());
    }

    void albaranYaFacturado() {
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->btnIniciar_Click();
        w->btnNoFacturar_Click();
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 3);
        BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 1 WHERE \"Numero\" = 1500003");
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QCOMPARE(Textos(), QStringList{"Imposible facturar un albarán ya facturado."});
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 2);
        QVERIFY(w->factura_nueva);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{"0"});
    }

    // A statement refused in client 5's invoice: client 3's stays, 5 gets
    // nothing, the error shows after the rollback; with the fault gone, 5 is
    // billed once.
    void fallo() {
        db::BaseDatos& bd = BaseDatosCompartida();
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentIndex(1);
        w->btnIniciar_Click();
        e->ui.Responder(Respuesta::Aceptar);
        w->btnFacturar_Click();
        QCOMPARE(Cliente(w), QStringLiteral("5"));
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON \"Lineas Facturas de Venta\" "
                                                             "WHEN NEW.\"Articulo\" = 'ALBARA1500004' BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
        bool abierta = true;
        e->ui.Vigilar([&] {
            abierta = db::HayTransaccionAbierta();
            return abierta ? QStringLiteral("mensaje con la transacción abierta") : QString();
        });
        e->ui.Responder(Respuesta::Aceptar);
        w->btnFacturar_Click();
        e->ui.Vigilar(nullptr);
        QVERIFY(!abierta);
        QVERIFY(Textos().value(Textos().size() - 1).startsWith(QStringLiteral("Se ha producido el error nº")));
        QCOMPARE(Cliente(w), QStringLiteral("5"));
        QCOMPARE(Filas("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\""), QStringList{"3"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\""), QStringList{"1"});
        QCOMPARE(Filas("SELECT DISTINCT \"Cliente\" FROM \"Recibos de Clientes\""), QStringList{"3"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Cliente\" = 5 AND \"Facturado\" <> 0"),
                 QStringList{"0"});
        bd.Execute("DROP TRIGGER rechazo");
        e->ui.Responder(Respuesta::Aceptar);
        w->btnFacturar_Click();
        QCOMPARE(Cliente(w), QStringLiteral("8"));
        QCOMPARE(Filas("SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" ORDER BY 1"),
                 (QStringList{"ALBARA1500001", "ALBARA1500002", "ALBARA1500003", "ALBARA1500004"}));
    }

    // The disk fills during the run: the invoice is refused as a full disk
    // and not announced, the same client is offered again, a second try on
    // the full disk is refused too; with room again the invoice is announced
    // and on file.
    void discoLleno_data() {
        QTest::addColumn<int>("libres");  // bytes the disk still takes
        QTest::newRow("disco ya lleno") << 0;
        QTest::newRow("se llena a media escritura") << 9000;
    }
    void discoLleno() {
        QFETCH(int, libres);
        pruebas::DiscoLleno disco;
        CerrarBaseDatosCompartida();  // opened again on the full disk
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentIndex(1);  // "No"
        w->btnIniciar_Click();
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        e->ui.Vigilar([&] { return db::HayTransaccionAbierta() ? QStringLiteral("mensaje con la transacción abierta") : QString(); });
        for (int intento = 0; intento < 2; ++intento) {  // the second on a disk still full
            disco.Llenar(intento == 0 ? libres : 0);
            e->ui.Responder(Respuesta::Aceptar);
            w->btnFacturar_Click();
            QVERIFY2(pruebas::EsMensajeDiscoLleno(Textos().value(Textos().size() - 1)), qPrintable(Textos().join(QLatin1Char('\n'))));
            QVERIFY(disco.Rechazadas() > 0);
            QCOMPARE(Cliente(w), QStringLiteral("3"));
        }
        disco.Liberar();
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{"0"});
        e->ui.Responder(Respuesta::Aceptar);
        w->btnFacturar_Click();
        e->ui.Vigilar(nullptr);
        QVERIFY(Textos().value(Textos().size() - 1).endsWith(QStringLiteral(" creada correctamente.")));
        QCOMPARE(Textos().filter(QStringLiteral("creada correctamente")).size(), 1);
        QCOMPARE(Cliente(w), QStringLiteral("5"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\""), QStringLiteral("3"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 1500001"),
                 QStringLiteral("1"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // The company's folder goes away during the run (before the invoice, or
    // as its first write begins): the click says once that the folder cannot
    // be reached and nothing was saved, with no announcement and no invoice.
    // Where the notes can still be read the same client is offered again;
    // where they cannot, the run waits to be started again. With the folder
    // back the invoice is announced and on file.
    void sinCarpeta_data() {
        using pruebas::CarpetaQueDesaparece;
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("alEscribir");
        QTest::addColumn<bool>("ofrecido");  // the notes still read: the client offered again
        QTest::newRow("fuse, antes de facturar") << int(CarpetaQueDesaparece::Tipo::Fuse) << false << false;
        QTest::newRow("fuse, al escribir") << int(CarpetaQueDesaparece::Tipo::Fuse) << true << false;
        QTest::newRow("enlace, al escribir") << int(CarpetaQueDesaparece::Tipo::Enlace) << true << true;
    }
    void sinCarpeta() {
        using pruebas::CarpetaQueDesaparece;
        QFETCH(int, tipo);
        QFETCH(bool, alEscribir);
        QFETCH(bool, ofrecido);
        carpeta_ = CarpetaQueDesaparece::ConLaEmpresa(CarpetaQueDesaparece::Tipo(tipo));
        if (!carpeta_->Motivo().isEmpty()) QSKIP(qPrintable(carpeta_->Motivo()));
        frmFacturarTodo* w = Iniciado();
        QVERIFY(w);
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        {
            std::optional<CarpetaQueDesaparece::AlEscribir> alEscribirla;
            if (alEscribir) alEscribirla.emplace(*carpeta_, BaseDatosCompartida());
            else carpeta_->Desaparecer();
            e->ui.Responder(Respuesta::Aceptar);
            w->btnFacturar->click();
            QApplication::processEvents();
        }
        QVERIFY(!carpeta_->Presente());
        QVERIFY2(Textos().size() == 1, qPrintable(Textos().join(QStringLiteral(" | "))));
        QVERIFY2(carpeta_->EsSuMensaje(Textos().back()), qPrintable(Textos().back()));
        QVERIFY(!db::HayTransaccionAbierta());
        QCOMPARE(Cliente(w), ofrecido ? QStringLiteral("3") : QString());
        QCOMPARE(w->btnFacturar->isEnabled(), ofrecido);
        QVERIFY(carpeta_->Volver());
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringLiteral("0"));
        if (!ofrecido) w->btnIniciar->click();
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->btnFacturar->click();
        QCOMPARE(Textos().size(), 2);
        QVERIFY(Textos().back().endsWith(QStringLiteral(" creada correctamente.")));
        QCOMPARE(Cliente(w), QStringLiteral("5"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\""), QStringLiteral("3"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // The client box's look-up is named; typed letters never reach a code box.
    void teclas() {
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->btnBuscar.at(4)->toolTip(), QStringLiteral("Busca un cliente"));
        w->nueva_factura();
        w->bdCampo.at(4)->setFocus();
        QTest::keyClicks(w->bdCampo.at(4), QStringLiteral("5x"));
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("5"));
    }

    // The work of the client's last note: a work 0 is none, its box and
    // name stay empty and Enter through it asks nothing and opens nothing; a
    // work that does not exist is shown, marked and still asked.
    void obraDelAlbaran_data() {
        QTest::addColumn<int>("obra");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("obra 0") << 0 << "" << "";
        QTest::newRow("obra que no existe") << 99 << "99" << " ¡¡ NO EXISTE !! ";
    }
    void obraDelAlbaran() {
        QFETCH(int, obra);
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Obra\" = ? WHERE \"Numero\" = 1500001", {db::Valor(obra)});
        frmFacturarTodo* w = Iniciado();
        QVERIFY(w);
        QCOMPARE(Cliente(w), QStringLiteral("3"));
        QCOMPARE(w->bdCampo.at(3)->text(), texto);
        QCOMPARE(w->etiNombre.at(3)->text(), nombre);
        const qsizetype ventanas = principal->Area()->subWindowList().size();
        w->bdCampo.at(3)->setFocus();
        QApplication::processEvents();
        if (obra != 0) e->ui.Responder(Respuesta::No);
        QTest::keyClick(w->bdCampo.at(3), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(Textos(), obra == 0 ? QStringList() : QStringList{QStringLiteral("El código 99 no existe.\n¿Desea darlo de alta?")});
        QVERIFY(QApplication::focusWidget() != w->bdCampo.at(3));
        QCOMPARE(principal->Area()->subWindowList().size(), ventanas);
        QCOMPARE(w->bdCampo.at(3)->text(), texto);
        QCOMPARE(w->etiNombre.at(3)->text(), nombre);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{"0"});
        QCOMPARE(Filas("SELECT \"Obra\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 1500001"),
                 QStringList{QString::number(obra)});
    }

    // Back from a quick add, the window refocuses the box that asked for it.
    void creandoAlta() {
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->nueva_factura();
        w->setProperty("CreandoAlta", 6);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        QMdiArea* area = sub->mdiArea();
        QWidget* otra = AbrirDesde(QStringLiteral("mnuVenFacGeneral"));
        QVERIFY(otra && otra != w);
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(6));
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(w->CreandoAlta, 0);
    }

    // The status hints: the toolbar's by position, a code box's while it has the focus.
    void pistas_data() {
        QTest::addColumn<int>("posicion");  // 0: the client box
        QTest::addColumn<QString>("pista");
        QTest::newRow("separador") << 1 << "F12  Terminar Factura";
        QTest::newRow("ayuda") << 2 << "Ayuda.";
        QTest::newRow("salir") << 3 << "Cierra esta ventana y vuelve al menu principal.";
        QTest::newRow("cliente") << 0 << "  F4 Buscar Cliente ";
    }
    void pistas() {
        QFETCH(int, posicion);
        QFETCH(QString, pista);
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        principal->EscribirPanel(1, QString());
        if (posicion == 0) {
            w->nueva_factura();
            w->bdCampo.at(4)->setFocus();
            QApplication::processEvents();
        } else {
            QAction* a = w->toolFichero->actions().at(posicion - 1);
            QTest::mouseMove(w->toolFichero, w->toolFichero->actionGeometry(a).center());
        }
        QCOMPARE(principal->TextoPanel(1), pista);
    }

    // F4 in a code box opens the look-up on its table.
    void buscar_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("obra") << 3 << "Obras";
        QTest::newRow("cliente") << 4 << "Clientes";
        QTest::newRow("representante") << 6 << "Representantes";
        QTest::newRow("forma de pago") << 8 << "Formas de Pago";
    }
    void buscar() {
        QFETCH(int, caja);
        QFETCH(QString, tabla);
        QString abierta;
        RegistrarVentana(QStringLiteral("frmBuscar"), [&abierta](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            pruebas::AlAbrirModal([&abierta](QWidget* m) {
                abierta = m->property("tabla").toString();
                static_cast<QDialog*>(m)->reject();
            });
            return d;
        });
        frmFacturarTodo* w = Abrir();
        QVERIFY(w);
        w->nueva_factura();
        w->tabFichero->setCurrentIndex(caja > 4 ? 1 : 0);
        w->bdCampo.at(caja)->setFocus();
        QTest::keyClick(w->bdCampo.at(caja), Qt::Key_F4);
        QCOMPARE(abierta, tabla);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaFacturarTodo)

}  // namespace PRUEBA_UNICA

#include "tst_frmFacturarTodo.moc"
