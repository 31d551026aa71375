// "Facturar un cliente" offscreen inside the real main window: opened from
// its menu item, the moves between the two grids, the bar and its hints, one
// invoice or one per article announced and printed after the commit, and a
// refused per-article command rolled back whole.

#include "app/Composicion.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/frmFacturarCliente.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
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

namespace {

using pruebas::Registro;
using ui::Respuesta;

const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

QStringList Filas(const QString& sql) {
    QStringList r;
    db::Consulta c(BaseDatosCompartida(), sql);
    while (c.Paso()) {
        QStringList celdas;
        for (int i = 0; i < c.Columnas(); ++i) celdas << FormatearValor(c.Columna(i));
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

QStringList Numeros(const QTableWidget* r) {
    QStringList n;
    for (int i = 0; i < r->rowCount(); ++i) n << r->item(i, 0)->text();
    return n;
}

// Client 5 with three pending notes of article A (20, 30, 40) and one of
// article B (5) and A (1) for the per-article cases; client 3 with one note.
void Empresa() {
    Registro(QStringLiteral("Clientes"), {{"Codigo", 3}, {"Razon Social", "Cliente 3"}});
    Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Cliente 5"}, {"Copias", std::int16_t(0)}});
    const QDate f(2015, 3, 10);
    pruebas::Documento(kAlbaranes, 1500001, {{"Fecha", db::Valor(f)}, {"Cliente", 3}, {"Facturado", false}}, {{QStringLiteral("A"), 1, 10}});
    for (auto [n, p] : {std::pair{1500002, 20}, std::pair{1500003, 30}, std::pair{1500004, 40}})
        pruebas::Documento(kAlbaranes, n, {{"Fecha", db::Valor(f)}, {"Cliente", 5}, {"Facturado", false}}, {{QStringLiteral("A"), 1, double(p)}});
    Registro(QStringLiteral("Formatos Impresion Documentos"), {{"Codigo", 2}, {"Fichero", "Facturas de Venta"}, {"Descripcion", "Factura"}});
}

}  // namespace

class PruebaVentanaFacturarCliente : public PruebaConPrincipal {
    Q_OBJECT

    QStringList impresas_;  // "formato|numero|lines|transaction"

    frmFacturarCliente* Abrir() {
        auto* w = qobject_cast<frmFacturarCliente*>(AbrirDesde(QStringLiteral("mnuVenFacCliente")));
        if (!w) return nullptr;
        w->imprimir = [this](std::int32_t formato, std::int32_t numero) {
            const QStringList lineas = Filas(QStringLiteral("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = %1").arg(numero));
            impresas_ << QStringLiteral("%1|%2|%3|%4").arg(formato).arg(numero).arg(lineas.value(0)).arg(db::HayTransaccionAbierta() ? "abierta" : "cerrada");
        };
        return w;
    }
    // A new invoice 26/00001 for the client, its notes loaded.
    void Nueva(frmFacturarCliente* w, int cliente) {
        w->nueva_factura();
        w->bdCampo.at(24)->setText(QStringLiteral("26"));
        w->bdCampo.at(0)->setText(QStringLiteral("00001"));
        w->bdCampo.at(4)->setText(QString::number(cliente));
        w->bdCampo_LostFocus(4);
    }
    QStringList Textos() const { return e->Textos(); }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        Empresa();
        impresas_.clear();
    }
    void cleanup() { CerrarPrincipal(); }

    // The menu item opens it idle: only "añadir", "ayuda" and "salir"; the bar's hints.
    void desdeElMenu() {
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Facturar un cliente"));
        QCOMPARE(w->gridAlbaranesDisponibles->columnCount(), 5);
        QStringList habilitados;
        for (const char* clave : {"guardar", "cancelar", "añadir", "ayuda", "salir"})
            if (BotonDe(w->toolFichero, QString::fromUtf8(clave))->isEnabled()) habilitados << QString::fromUtf8(clave);
        QCOMPARE(habilitados, (QStringList{"añadir", "ayuda", "salir"}));
        QCOMPARE(PistaSobre(w->toolFichero, 2), QStringLiteral("Guarda los datos del Factura de Venta actual en disco."));
        QCOMPARE(PistaSobre(w->toolFichero, 5), QStringLiteral("Permite añadir un Factura de Venta nuevo."));
        QCOMPARE(PistaSobre(w->toolFichero, 4), QStringLiteral("F12  Terminar Factura"));
        // Ctrl+C cancels the new invoice, from any control.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->factura_nueva);
        QVERIFY(BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled());
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->factura_nueva);
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled());
    }

    // The moves: steps "A" add, "T" add all, "Q" remove, "rN" the available row N current.
    void mover_data() {
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QStringList>("disponibles");
        QTest::addColumn<QStringList>("seleccionados");
        QTest::addColumn<int>("actual");  // the available grid's current row
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("total");
        QTest::newRow("el último") << QStringList{"A"} << QStringList{"1500002", "1500003"} << QStringList{"1500004"} << 1 << "50,00" << "40,00";
        QTest::newRow("uno del medio") << QStringList{"r1", "A"} << QStringList{"1500002", "1500004"} << QStringList{"1500003"} << 1
                                       << "60,00" << "30,00";
        QTest::newRow("todos en su orden") << QStringList{"T"} << QStringList{} << QStringList{"1500002", "1500003", "1500004"} << -1 << ""
                                           << "90,00";
        QTest::newRow("agregar sin filas") << QStringList{"T", "A"} << QStringList{} << QStringList{"1500002", "1500003", "1500004"} << -1
                                           << "" << "90,00";
        QTest::newRow("vuelve al final") << QStringList{"r0", "A", "Q"} << QStringList{"1500003", "1500004", "1500002"} << QStringList{} << 2
                                         << "90,00" << "";
    }
    void mover() {
        QFETCH(QStringList, pasos);
        QFETCH(QStringList, disponibles);
        QFETCH(QStringList, seleccionados);
        QFETCH(int, actual);
        QFETCH(QString, suma);
        QFETCH(QString, total);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), 2);
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("90,00"));
        QVERIFY(!w->btnQuitar->isEnabled());
        for (const QString& p : pasos) {
            if (p == QLatin1String("A")) w->btnAgregar->click();
            else if (p == QLatin1String("T")) w->btnAgregarTodos->click();
            else if (p == QLatin1String("Q")) w->btnQuitar->click();
            else w->gridAlbaranesDisponibles->setCurrentCell(p.mid(1).toInt(), 0);
        }
        QCOMPARE(Numeros(w->gridAlbaranesDisponibles), disponibles);
        QCOMPARE(Numeros(w->gridAlbaranesSeleccionados), seleccionados);
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), actual);
        QCOMPARE(w->etiImportes.at(1)->text(), suma);
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        QCOMPARE(w->btnAgregar->isEnabled(), !disponibles.isEmpty());
        QCOMPARE(w->btnAgregarTodos->isEnabled(), !disponibles.isEmpty());
        QCOMPARE(w->btnQuitar->isEnabled(), !seleccionados.isEmpty());
        // With the commission field empty the commission is 0 in the main currency's decimals.
        QCOMPARE(w->etiImportes.at(0)->text(), QStringLiteral("0,00"));
    }

    // The command's checks, in order; nothing is written.
    void comprobaciones_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin serie") << "serie" << "Nº Factura:. Campo a rellenar obligatorio.";
        QTest::newRow("número ocupado") << "ocupado" << "Este número ya existe.";
        QTest::newRow("sin albaranes") << "vacia" << "No hay ningún albarán seleccionado para facturar.";
    }
    void comprobaciones() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        if (caso != QLatin1String("vacia")) w->btnAgregarTodos->click();
        if (caso == QLatin1String("serie")) w->bdCampo.at(24)->clear();
        if (caso == QLatin1String("ocupado")) Registro(QStringLiteral("Cabecera Facturas de Venta"), {{"Numero", 2600001}, {"Moneda", std::int16_t(2)}});
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QCOMPARE(Textos(), QStringList{mensaje});
        QVERIFY(w->factura_nueva);
        if (caso == QLatin1String("serie")) QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(24));
        if (caso == QLatin1String("ocupado")) QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00002"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\"")), QStringList{"0"});
    }

    // The modification state (a number found taken, then a field changed):
    // the date is asked for first, then the invoice cannot be modified.
    void modificacion() {
        Registro(QStringLiteral("Cabecera Facturas de Venta"), {{"Numero", 2600001}, {"Moneda", std::int16_t(2)}});
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        e->ui.Responder(Respuesta::Aceptar);
        w->bdCampo_LostFocus(0);
        QVERIFY(!w->factura_nueva);
        w->bdCampo.at(1)->clear();
        QVERIFY(w->factura_modificada);
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        w->bdCampo.at(1)->setText(QStringLiteral("10-03-2015"));
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QCOMPARE(Textos(), (QStringList{"La factura de venta nº 2600001 ya existe.", "Fecha:. Campo a rellenar obligatorio.",
                                        "Imposible modificar una factura."}));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"")), QStringList{"1"});
        // Esc cancels in the series box only: in the date box it moves back a control.
        w->bdCampo.at(1)->setFocus();
        Tecla(Qt::Key_Escape);
        QVERIFY(w->factura_modificada);
        QVERIFY(QApplication::focusWidget() != w->bdCampo.at(1));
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
        QCOMPARE(Filas(QStringLiteral("SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" ORDER BY \"Linea\"")),
                 (QStringList{"ALBARA1500004", "ALBARA1500003"}));
        QCOMPARE(Filas(QStringLiteral("SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0 ORDER BY 1")),
                 (QStringList{"1500001", "1500002"}));
        QVERIFY(!w->factura_nueva);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled());
        QVERIFY(BotonDe(w->toolFichero, QString::fromUtf8("añadir"))->isEnabled());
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
        QCOMPARE(FormatearValor(db::Valor(CalcularTotalesDocumento(2600001, QStringLiteral("Facturas de Venta")).total), 2), total);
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
            vistas << Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"")).value(0) +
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
        QCOMPARE(Filas(QStringLiteral("SELECT \"Numero\", \"Documento\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0 ORDER BY 1")),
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
        BaseDatosCompartida().Execute(QStringLiteral("UPDATE \"Clientes\" SET \"Dia Pago 1\" = 15 WHERE \"Codigo\" = 5"));
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        w->bdCampo.at(1)->setText(QStringLiteral("10-03-2015"));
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
        QCOMPARE(Filas(QStringLiteral("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\" ORDER BY 1")),
                 (QStringList{"2600001", "2600002"}));
        QCOMPARE(Filas(QStringLiteral("SELECT \"Factura\", \"Vencimiento\", \"Importe\" FROM \"Recibos de Clientes\" ORDER BY \"Factura\", \"Orden\"")),
                 (QStringList{"2600001|15-04-2015|10", "2600001|15-05-2015|10", "2600002|15-04-2015|2,5", "2600002|15-05-2015|2,5"}));
    }

    // A refused second header: nothing remains, the error follows the rollback, the grids stay.
    void porArticuloFallo() {
        pruebas::Documento(kAlbaranes, 1500006, {{"Fecha", db::Valor(QDate(2015, 3, 11))}, {"Cliente", 5}, {"Facturado", false}},
                           {{QStringLiteral("B"), 1, 5}});
        BaseDatosCompartida().Execute(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON \"Cabecera Facturas de Venta\" "
                                                     "WHEN NEW.\"Numero\" = 2600002 BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        w->btnAgregarTodos->click();
        w->chkArticulo->setChecked(true);
        bool abierta = false;
        e->ui.Vigilar([&] {
            abierta = abierta || db::HayTransaccionAbierta();
            return QString();
        });
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        e->ui.Vigilar(nullptr);
        QVERIFY(!abierta);
        QVERIFY(Textos().value(0).startsWith(QStringLiteral("Se ha producido el error nº")));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"")), QStringList{"0"});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Recibos de Clientes\"")), QStringList{"0"});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0")), QStringList{"0"});
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 4);
        QVERIFY(w->factura_nueva);
    }

    // The commission with its field empty, in each main currency, and its
    // second-currency figure hidden without the two currencies.
    void comision_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("comision");
        QTest::addColumn<QString>("otra");
        QTest::newRow("euros") << 2 << true << "0,00" << "0";
        QTest::newRow("pesetas") << 1 << true << "0" << "0,00";
        QTest::newRow("sin las dos monedas") << 2 << false << "0,00" << "0";
    }
    void comision() {
        QFETCH(int, moneda);
        QFETCH(bool, dual);
        QFETCH(QString, comision);
        QFETCH(QString, otra);
        gMonedaPrincipal = static_cast<std::int16_t>(moneda);
        gDual = dual;
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        Nueva(w, 5);
        w->btnAgregarTodos->click();
        QCOMPARE(w->etiImportes.at(0)->text(), comision);
        QCOMPARE(w->etiEuro.at(9)->text(), otra);
        QCOMPARE(!w->etiEuro.at(9)->isHidden(), dual);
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
        BaseDatosCompartida().Execute(QStringLiteral("UPDATE \"Clientes\" SET \"Copias\" = ? WHERE \"Codigo\" = 5"), {db::Valor(copias)});
        if (!conFormato) BaseDatosCompartida().Execute(QStringLiteral("DELETE FROM \"Formatos Impresion Documentos\""));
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
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"")), QStringList{"1"});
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

    // "salir" asks; the close box closes without a question.
    void cerrar() {
        frmFacturarCliente* w = Abrir();
        QVERIFY(w);
        QPointer<frmFacturarCliente> vivo(w);
        Nueva(w, 5);
        e->ui.Responder(Respuesta::Cancelar);
        w->salir();
        QVERIFY(vivo && w->factura_nueva);
        QCOMPARE(Textos().size(), 1);
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        QApplication::processEvents();
        QVERIFY(!vivo || !vivo->isVisible());
        QCOMPARE(Textos().size(), 1);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaFacturarCliente)
#include "tst_frmFacturarCliente.moc"
