// "Facturar un cliente" offscreen inside the real main window: opened from
// its menu item, one invoice or one per article announced and printed after
// the commit, a note in pesetas, the receipts per article, the copies and
// the printing choice, the look-up hints and the tabs. What it shares with
// the other invoicing windows is tested once in tst_FacturarAlbaranes.cpp.

#include "app/Composicion.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/FacturarPrueba.h"
#include "documents/note_invoicing/frmFacturarCliente.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"
#include "support/DocumentosPrueba.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/OtroPrograma.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

using pruebas::Registro;
using ui::Respuesta;

const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

QStringList Filas(const db::SentenciaSql& sql) { return pruebas::FilasFormateadas(sql); }

}  // namespace

class PruebaVentanaFacturarCliente : public PruebaConPrincipal {
    Q_OBJECT

    QStringList impresas_;  // "formato|numero|lines|transaction"

    frmFacturarCliente* Abrir() {
        auto* w = qobject_cast<frmFacturarCliente*>(AbrirDesde(QStringLiteral("mnuVenFacCliente")));
        if (w) facturar::AnotarImpresiones(w, impresas_);
        return w;
    }
    static void Nueva(frmFacturarCliente* w, int cliente) { facturar::NuevaDeCliente(w, cliente); }
    QStringList Textos() const { return e->Textos(); }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        facturar::EmpresaCliente();
        impresas_.clear();
    }
    void cleanup() { CerrarPrincipal(); }

    // The menu item opens it on the sales invoices.
    void desdeElMenu() {
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Facturar un cliente"));
        QCOMPARE(w->NombreDocumento, QStringLiteral("Facturas de Venta"));
    }

    // One invoice of the selected notes only; the window idle afterwards.
    void unaFactura() {
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentText(QStringLiteral("Si"));
        Nueva(w, 5);
        w->btnAgregar->click();
        w->btnAgregar->click();
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(Textos(), QStringList{"Factura nº 2600001 creada correctamente."});
        QCOMPARE(impresas_, QStringList{"2|2600001|2|cerrada"});
        QCOMPARE(Filas("SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" ORDER BY \"Linea\""),
                 (QStringList{"ALBARA1500004", "ALBARA1500003"}));
        QCOMPARE(Filas("SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0 ORDER BY 1"),
                 (QStringList{"1500001", "1500002"}));
        QVERIFY(!w->factura_nueva);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled());
        QVERIFY(BotonDe(w->toolFichero, QString::fromUtf8("añadir"))->isEnabled());
    }

    // A commission its field would keep as another number stays as typed
    // when its box is left and stops the invoicing with its message, nothing
    // created; one it keeps is the invoice's exactly.
    void comisionQueNoCabe_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("aviso");  // empty: invoiced
        QTest::addColumn<QString>("guardada");
        const QString aviso = QStringLiteral("El número %1 no cabe en el campo «Comisión», que guarda unas siete cifras. Escríbalo con menos cifras.");
        QTest::newRow("catorce cifras") << "12345678901234" << aviso.arg(QStringLiteral("12345678901234")) << QString();
        QTest::newRow("2^24 + 1") << "16777217" << aviso.arg(QStringLiteral("16777217")) << QString();
        QTest::newRow("siete cifras caben") << "1234567" << QString() << "1234567.0";
    }
    void comisionQueNoCabe() {
        QFETCH(QString, tecleado);
        QFETCH(QString, aviso);
        QFETCH(QString, guardada);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentText(QStringLiteral("Si"));
        Nueva(w, 5);
        w->btnAgregar->click();
        QLineEdit* comision = w->bdCampo.at(7);
        EscribirYPasar(comision, tecleado, w->bdCampo.at(4));
        if (!aviso.isEmpty()) QCOMPARE(comision->text(), tecleado);
        e->ui.Responder(Respuesta::Aceptar);
        QCOMPARE(w->crear_factura(), aviso.isEmpty());
        QCOMPARE(Textos(), QStringList{aviso.isEmpty() ? QStringLiteral("Factura nº 2600001 creada correctamente.") : aviso});
        const QStringList comisiones = pruebas::FilasConsulta("SELECT quote(\"Comision\") FROM \"Cabecera Facturas de Venta\"");
        QCOMPARE(comisiones, aviso.isEmpty() ? QStringList{guardada} : QStringList());
        if (!aviso.isEmpty()) {
            QVERIFY(w->factura_nueva);
            QCOMPARE(comision->text(), tecleado);
        }
    }

    // Notes that all have one work give it to the invoice and its receipts,
    // one invoice or one per article; notes of different works, or of a work
    // and none, leave them without; a work typed in the box is the invoice's.
    void obraDeLosAlbaranes_data() {
        QTest::addColumn<int>("primera");  // the works of the client's two notes
        QTest::addColumn<int>("segunda");
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("porArticulo");
        QTest::addColumn<QString>("obra");
        QTest::newRow("una obra") << 7 << 7 << "" << false << "7";
        QTest::newRow("una obra, por artículo") << 7 << 7 << "" << true << "7";
        QTest::newRow("obras distintas") << 5 << 7 << "" << false << "0";
        QTest::newRow("obras distintas, por artículo") << 5 << 7 << "" << true << "0";
        QTest::newRow("una con obra y otra sin") << 7 << 0 << "" << false << "0";
        QTest::newRow("obra tecleada") << 7 << 7 << "5" << false << "5";
    }
    void obraDeLosAlbaranes() {
        QFETCH(int, primera);
        QFETCH(int, segunda);
        QFETCH(QString, tecleada);
        QFETCH(bool, porArticulo);
        QFETCH(QString, obra);
        Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 4}, {"Nombre", "Dos plazos"}, {"Numero Pagos", std::int16_t(2)},
                                                    {"Dias Pago 1", std::int16_t(30)}, {"Porcentaje Pago 1", 50.0f},
                                                    {"Dias Pago 2", std::int16_t(60)}, {"Porcentaje Pago 2", 50.0f}});
        Registro(QStringLiteral("Clientes"), {{"Codigo", 9}, {"Razon Social", "Cliente 9"}, {"Forma de Pago", 4}});
        for (int o : {5, 7}) Registro(QStringLiteral("Obras"), {{"Codigo", o}, {"Nombre", QStringLiteral("Obra %1").arg(o)}, {"Cliente", 9}});
        facturar::AlbaranDeCliente(1500011, 9, 20, primera);
        facturar::AlbaranDeCliente(1500012, 9, 30, segunda);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 9);
        if (!tecleada.isEmpty()) {
            w->bdCampo.at(3)->setText(tecleada);
            w->bdCampo_LostFocus(3);
        }
        w->btnAgregarTodos->click();
        w->chkArticulo->setChecked(porArticulo);
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 2);
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(Filas("SELECT \"Numero\", \"Obra\" FROM \"Cabecera Facturas de Venta\""),
                 QStringList{QStringLiteral("2600001|") + obra});
        QCOMPARE(Filas("SELECT \"Factura\", \"Obra\" FROM \"Recibos de Clientes\" ORDER BY \"Orden\""),
                 (QStringList{QStringLiteral("2600001|") + obra, QStringLiteral("2600001|") + obra}));
    }

    // Leaving the work box puts the work's client into the client box with
    // its name, without loading that client's notes; a work naming no client
    // leaves the client as it was.
    void clienteDeLaObra_data() {
        QTest::addColumn<int>("obra");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("otro cliente") << 7 << "3" << "Cliente 3";
        QTest::newRow("el mismo cliente") << 5 << "5" << "Cliente 5";
        QTest::newRow("cliente que no existe") << 8 << "44" << " ¡¡ NO EXISTE !! ";
        QTest::newRow("cliente 0") << 9 << "0" << " ¡¡ NO EXISTE !! ";
        QTest::newRow("obra sin cliente") << 6 << "5" << "Cliente 5";
    }
    void clienteDeLaObra() {
        QFETCH(int, obra);
        QFETCH(QString, cliente);
        QFETCH(QString, nombre);
        for (auto [o, c] : {std::pair{5, 5}, std::pair{7, 3}, std::pair{8, 44}, std::pair{9, 0}})
            Registro(QStringLiteral("Obras"), {{"Codigo", o}, {"Nombre", QStringLiteral("Obra %1").arg(o)}, {"Cliente", c}});
        Registro(QStringLiteral("Obras"), {{"Codigo", 6}, {"Nombre", "Obra 6"}});
        BaseDatosCompartida().Execute("UPDATE \"Obras\" SET \"Cliente\" = NULL WHERE \"Codigo\" = 6");
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 3);
        EscribirYPasar(w->bdCampo.at(3), QString::number(obra), w->bdCampo.at(5));
        QCOMPARE(w->etiNombre.at(3)->text(), QStringLiteral("Obra %1").arg(obra));
        QCOMPARE(w->bdCampo.at(4)->text(), cliente);
        QCOMPARE(w->etiNombre.at(4)->text(), nombre);
        // The notes are those of the client left last.
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 3);
        COMPROBAR_MENSAJES(*e);
    }

    // A client without pending notes: both grids empty, the sum of the
    // available notes zero, no note to move.
    void sinAlbaranes() {
        Registro(QStringLiteral("Clientes"), {{"Codigo", 6}, {"Razon Social", "Cliente 6"}});
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 6);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 0);
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("0,00"));
        for (QPushButton* b : {w->btnAgregar, w->btnAgregarTodos, w->btnQuitar, w->btnQuitarTodos}) QVERIFY(!b->isEnabled());
    }

    // Another program while the user creates the invoice of the notes picked:
    // its save going on at that moment holds the creation back for that
    // moment only, one invoice or one per article, with no error box; a
    // picked note it billed meanwhile is told and nothing is written, as the
    // user chose that note.
    void otroPrograma_data() {
        QTest::addColumn<QString>("otro");  // "guarda" or "factura"
        QTest::addColumn<bool>("porArticulo");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QStringList>("pendientes");
        QTest::newRow("guarda, una factura") << "guarda" << false << QStringList{"Factura nº 2600001 creada correctamente."}
                                             << QStringList{"1500001", "1500002"};
        QTest::newRow("guarda, por artículo") << "guarda" << true << QStringList{"Factura nº 2600001 creada correctamente."}
                                              << QStringList{"1500001", "1500002"};
        QTest::newRow("factura uno de los elegidos") << "factura" << false << QStringList{"Imposible facturar un albarán ya facturado."}
                                                     << QStringList{"1500001", "1500002", "1500004"};
    }
    void otroPrograma() {
        QFETCH(QString, otro);
        QFETCH(bool, porArticulo);
        QFETCH(QStringList, mensajes);
        QFETCH(QStringList, pendientes);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentText(QStringLiteral("No"));
        Nueva(w, 5);
        w->gridAlbaranesDisponibles->setCurrentCell(1, 0);
        w->btnAgregar->click();  // 1500003
        w->btnAgregar->click();  // 1500004
        w->chkArticulo->setChecked(porArticulo);
        e->ui.Responder(Respuesta::Aceptar);
        QElapsedTimer reloj;
        bool creada = false;
        if (otro == QLatin1String("guarda")) {
            pruebas::EscrituraDeOtro guardando(gRutaEmpresa, 300);
            QVERIFY(guardando.Tomada());
            reloj.start();
            creada = w->crear_factura();
            QCOMPARE(Textos(), mensajes);
            QVERIFY2(reloj.elapsed() >= 250 && reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
        } else {
            pruebas::EjecutarSqlite(gRutaEmpresa,
                                    QStringLiteral("UPDATE \"Cabecera Albaranes de Venta\" SET Facturado = 1 WHERE Numero = 1500003"));
            creada = w->crear_factura();
        }
        QCOMPARE(creada, otro == QLatin1String("guarda"));
        QCOMPARE(Textos(), mensajes);
        QCOMPARE(Filas("SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0 ORDER BY 1"), pendientes);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{creada ? "1" : "0"});
    }

    // A note in pesetas counts converted; the invoice made has the foot's total.
    void albaranEnPesetas_data() { pruebas::CasosAlbaranesEnDosMonedas(); }
    void albaranEnPesetas() {
        QFETCH(float, prontoPago);
        QFETCH(QString, total);
        Registro(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Cliente 7"}, {"Copias", std::int16_t(0)}});
        pruebas::AlbaranesEnDosMonedas(kAlbaranes, 1500007, {{"Fecha", db::Valor(QDate(2015, 3, 10))}, {"Cliente", 7}, {"Facturado", false}},
                                       prontoPago);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 7);
        w->btnAgregarTodos->click();
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(FormatearValor(db::Valor(CalcularTotalesDocumento(2600001, QStringLiteral("Facturas de Venta")).total.ADoble()), 2), total);
    }

    // Per article: every invoice of the command is committed before the first
    // announcement, then each is announced and printed in order.
    void porArticulo() {
        pruebas::Documento(kAlbaranes, 1500006, {{"Fecha", db::Valor(QDate(2015, 3, 11))}, {"Cliente", 5}, {"Facturado", false}},
                           {{QStringLiteral("B"), 1, 5}, {QStringLiteral("A"), 1, 1}});
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        w->comOpcionesImpresion->setCurrentText(QStringLiteral("Si"));
        Nueva(w, 5);
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();  // 1500002
        w->gridAlbaranesDisponibles->setCurrentCell(2, 0);
        w->btnAgregar->click();  // 1500006
        w->chkArticulo->setChecked(true);
        QStringList vistas;
        e->ui.Vigilar([&] {
            vistas << Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").value(0) +
                          (db::HayTransaccionAbierta() ? QStringLiteral(" abierta") : QString());
            return QString();
        });
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        e->ui.Vigilar(nullptr);
        QCOMPARE(vistas, (QStringList{"2", "2"}));
        QCOMPARE(Textos(), (QStringList{"Factura nº 2600001 creada correctamente.", "Factura nº 2600002 creada correctamente."}));
        QCOMPARE(impresas_, (QStringList{"2|2600001|3|cerrada", "2|2600002|2|cerrada"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Documento\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0 ORDER BY 1"),
                 (QStringList{"1500002|FACTURADO", "1500006|FACTURADO"}));
    }

    // Per article, each invoice gets the receipts of its own total, due on
    // the client's payment day.
    void porArticuloRecibos() {
        pruebas::Documento(kAlbaranes, 1500006, {{"Fecha", db::Valor(QDate(2015, 3, 11))}, {"Cliente", 5}, {"Facturado", false}},
                           {{QStringLiteral("B"), 1, 5}});
        Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 4}, {"Nombre", "Dos plazos"}, {"Numero Pagos", std::int16_t(2)},
                                                    {"Dias Pago 1", std::int16_t(30)}, {"Porcentaje Pago 1", 50.0f},
                                                    {"Dias Pago 2", std::int16_t(60)}, {"Porcentaje Pago 2", 50.0f}});
        BaseDatosCompartida().Execute("UPDATE \"Clientes\" SET \"Dia Pago 1\" = 15 WHERE \"Codigo\" = 5");
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        w->bdCampo.at(1)->setText(QStringLiteral("10-03-2026"));
        w->bdCampo_LostFocus(1);
        w->bdCampo.at(8)->setText(QStringLiteral("4"));
        w->bdCampo_LostFocus(8);
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();  // 1500002, A for 20
        w->gridAlbaranesDisponibles->setCurrentCell(2, 0);
        w->btnAgregar->click();  // 1500006, B for 5
        w->chkArticulo->setChecked(true);
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(Filas("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\" ORDER BY 1"),
                 (QStringList{"2600001", "2600002"}));
        QCOMPARE(Filas("SELECT \"Factura\", \"Vencimiento\", \"Importe\" FROM \"Recibos de Clientes\" ORDER BY \"Factura\", \"Orden\""),
                 (QStringList{"2600001|15-04-2026|10", "2600001|15-05-2026|10", "2600002|15-04-2026|2,5", "2600002|15-05-2026|2,5"}));
    }

    // The copies of the client (0 prints one) and the printing choice: "Si"
    // without a format announces and prints nothing, "Preguntar" prints on Yes only.
    void impresion_data() {
        QTest::addColumn<int>("copias");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<bool>("conFormato");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("impresas");
        const QString creada = QStringLiteral("Factura nº 2600001 creada correctamente.");
        const QString pregunta = creada + QStringLiteral("\n¿Desea imprimirla ahora?");
        QTest::newRow("copias 0") << 0 << "Si" << true << int(Respuesta::Aceptar) << creada << 1;
        QTest::newRow("copias 3") << 3 << "Si" << true << int(Respuesta::Aceptar) << creada << 3;
        QTest::newRow("Si sin formato") << 1 << "Si" << false << int(Respuesta::Aceptar) << creada << 0;
        QTest::newRow("Preguntar, No") << 3 << "Preguntar" << true << int(Respuesta::No) << pregunta << 0;
        QTest::newRow("Preguntar, Sí") << 2 << "Preguntar" << true << int(Respuesta::Si) << pregunta << 2;
        QTest::newRow("No") << 2 << "No" << true << int(Respuesta::Aceptar) << creada << 0;
    }
    void impresion() {
        QFETCH(int, copias);
        QFETCH(QString, opcion);
        QFETCH(bool, conFormato);
        QFETCH(int, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(int, impresas);
        BaseDatosCompartida().Execute("UPDATE \"Clientes\" SET \"Copias\" = ? WHERE \"Codigo\" = 5", {db::Valor(copias)});
        if (!conFormato) BaseDatosCompartida().Execute("DELETE FROM \"Formatos Impresion Documentos\"");
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->comFormatoImpresion->count(), conFormato ? 1 : 0);
        w->comOpcionesImpresion->setCurrentText(opcion);
        QCOMPARE(w->comOpcionesImpresion->currentText(), opcion);
        Nueva(w, 5);
        w->btnAgregarTodos->click();
        e->ui.Responder(static_cast<Respuesta>(respuesta));
        QVERIFY(w->crear_factura());
        QCOMPARE(Textos(), QStringList{mensaje});
        QCOMPARE(impresas_, QStringList(impresas, QStringLiteral("2|2600001|3|cerrada")));
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{"1"});
    }

    // A look-up box with the focus shows its hint, written again at every
    // tick of the timer; leaving the box stops it.
    void pistaBusqueda_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("pista");
        QTest::newRow("obra") << 3 << 0 << "  F4 Buscar Obra ";
        QTest::newRow("cliente") << 4 << 0 << "  F4 Buscar Cliente ";
        QTest::newRow("representante") << 6 << 1 << "  F4 Buscar Representante ";
        QTest::newRow("forma de pago") << 8 << 1 << "  F4 Buscar Forma de Pago ";
    }
    void pistaBusqueda() {
        QFETCH(int, caja);
        QFETCH(int, pagina);
        QFETCH(QString, pista);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        w->tabFichero->setCurrentIndex(pagina);
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();
        QCOMPARE(Panel(), pista);
        QVERIFY(w->timerBuscar->isActive());
        LimpiarMensajeEstado();
        QCOMPARE(Panel(), QString());
        QTRY_COMPARE(Panel(), pista);
        w->comOpcionesImpresion->setFocus();
        QApplication::processEvents();
        QVERIFY(!w->timerBuscar->isActive());
    }

    // A click on a tab takes the focus to that page's first box when it is
    // enabled; a disabled one leaves the focus where it was.
    void pestanas_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("foco");  // the bdCampo index, 100 lvRecibos, -1 where it was
        QTest::newRow("generales") << 2 << 0 << "nueva" << 0;
        QTest::newRow("generales, número inhabilitado") << 2 << 0 << "sin numero" << 1;
        QTest::newRow("comerciales") << 0 << 1 << "nueva" << 6;
        QTest::newRow("envío") << 0 << 2 << "nueva" << 11;
        QTest::newRow("recibos") << 0 << 3 << "nueva" << 100;
        QTest::newRow("inactiva") << 0 << 1 << "inactiva" << -1;
        QTest::newRow("inactiva, generales") << 2 << 0 << "inactiva" << -1;
    }
    void pestanas() {
        QFETCH(int, desde);
        QFETCH(int, pagina);
        QFETCH(QString, estado);
        QFETCH(int, foco);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        if (estado != QLatin1String("inactiva")) Nueva(w, 5);
        w->tabFichero->setCurrentIndex(desde);
        w->comOpcionesImpresion->setFocus();
        // As in the modification state, whose number box is disabled.
        if (estado == QLatin1String("sin numero")) w->bdCampo.at(0)->setEnabled(false);
        QCOMPARE(QApplication::focusWidget(), w->comOpcionesImpresion);
        QTabBar* barra = w->tabFichero->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
        QApplication::processEvents();
        QCOMPARE(w->tabFichero->currentIndex(), pagina);
        QWidget* esperado = foco < 0 ? static_cast<QWidget*>(w->comOpcionesImpresion)
                            : foco == 100 ? static_cast<QWidget*>(w->lvRecibos)
                                          : static_cast<QWidget*>(w->bdCampo.at(foco));
        QCOMPARE(QApplication::focusWidget(), esperado);
    }

};

REGISTRAR_PRUEBA(PruebaVentanaFacturarCliente)

}  // namespace PRUEBA_UNICA

#include "tst_frmFacturarCliente.moc"
