// "Registrar Albaranes de un Proveedor" offscreen inside the real main
// window: opened from its menu item, the supplier entry that lists the notes,
// the moves between the two grids, the command's checks, one purchase
// invoice with its payments announced after the commit, a refused mark
// rolled back whole, and the exit question.

#include "app/Composicion.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/frmFacturarProveedor.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

using pruebas::Registro;
using ui::Respuesta;

const QString kAlbaranes = QStringLiteral("Albaranes de Compra");

QStringList Filas(const QString& sql) { return pruebas::FilasConsulta(sql); }

QStringList Columna(const QTableWidget* r, int k) {
    QStringList n;
    for (int i = 0; i < r->rowCount(); ++i) n << r->item(i, k)->text();
    return n;
}

// Supplier 7 (carriage paid, payment method 4 in two halves) with three
// unregistered notes of one line each, entered out of number order, and a
// registered one; supplier 8 with none.
void Empresa() {
    Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 4}, {"Nombre", "Dos plazos"}, {"Numero Pagos", std::int16_t(2)},
                                                {"Dias Pago 1", std::int16_t(30)}, {"Porcentaje Pago 1", 50.0f},
                                                {"Dias Pago 2", std::int16_t(60)}, {"Porcentaje Pago 2", 50.0f}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 7}, {"Razon Social", "Maderas Norte"}, {"Portes", "P"}, {"Forma de Pago", 4}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 8}, {"Razon Social", "Sin albaranes"}});
    const QDate f(2024, 3, 10);
    auto nota = [&](int numero, double precio, const QString& su, bool registrado = false) {
        pruebas::Documento(kAlbaranes, numero, {{"Fecha", db::Valor(f)}, {"Proveedor", 7}, {"Su Albaran", su}, {"Facturado", registrado}},
                           {{QStringLiteral("A"), 1, precio, 0, 21}});
    };
    nota(2400003, 10.03, QStringLiteral("S-3"));
    nota(2400001, 10.03, QStringLiteral("S-1"));
    nota(2400002, 20, QStringLiteral("S-2"));
    nota(2400009, 5, QStringLiteral("S-9"), true);
}

}  // namespace

class PruebaVentanaFacturarProveedor : public PruebaConPrincipal {
    Q_OBJECT

    frmFacturarProveedor* Abrir() { return qobject_cast<frmFacturarProveedor*>(AbrirDesde(QStringLiteral("mnuComRegistrar"))); }
    // A new invoice 24/00017 for the supplier, its notes listed.
    void Nueva(frmFacturarProveedor* w, const QString& proveedor) {
        w->nueva_factura();
        w->bdCampo.at(24)->setText(QStringLiteral("24"));
        w->bdCampo_LostFocus(24);
        w->bdCampo.at(1)->setFocus();
        w->bdCampo.at(0)->setText(QStringLiteral("00017"));
        w->bdCampo.at(1)->setText(QStringLiteral("10-03-2024"));
        w->bdCampo_LostFocus(1);
        w->bdCampo.at(4)->setText(proveedor);
        w->bdCampo_LostFocus(4);
    }
    QStringList Textos() const { return e->Textos(); }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        Empresa();
    }
    void cleanup() { CerrarPrincipal(); }

    // The menu item opens it idle with its own captions, bar hints and keys.
    void desdeElMenu() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrar Albaranes de un Proveedor"));
        QCOMPARE(w->NombreDocumento, QStringLiteral("Facturas de Compra"));
        QCOMPARE(w->property("HelpContextID").toInt(), 5004);
        QCOMPARE(w->gridAlbaranesDisponibles->horizontalHeaderItem(3)->text(), QStringLiteral("Su Alb."));
        QCOMPARE(w->tabFichero->count(), 3);
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Pagos"));
        QCOMPARE(w->etiCampo.at(4)->text(), QStringLiteral("Proveedor:"));
        QVERIFY(w->comOpcionesImpresion->isHidden() || !w->comOpcionesImpresion->isVisibleTo(w));
        QStringList habilitados;
        for (const char* clave : {"guardar", "cancelar", "añadir", "ayuda", "salir"})
            if (BotonDe(w->toolFichero, QString::fromUtf8(clave))->isEnabled()) habilitados << QString::fromUtf8(clave);
        QCOMPARE(habilitados, (QStringList{"añadir", "ayuda", "salir"}));
        QCOMPARE(PistaSobre(w->toolFichero, 2), QStringLiteral("Guarda los datos del Factura de Compra actual en disco."));
        QCOMPARE(PistaSobre(w->toolFichero, 3), QStringLiteral("Cancela el proceso de añadir o modificar un Factura de Compra"));
        QCOMPARE(PistaSobre(w->toolFichero, 4), QStringLiteral("F12  Terminar Factura"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->factura_nueva);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(24));
        // Esc in the series box cancels the new invoice.
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->factura_nueva);
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled());
        QVERIFY(!w->bdCampo.at(4)->isEnabled());
    }

    // The supplier entry: the notes by Numero with their own numbers, the
    // carriage and payment method; again it reloads and drops the pick; a
    // supplier without notes or unknown lists none.
    void proveedor_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("suma");
        QTest::addColumn<int>("portes");
        QTest::addColumn<QString>("formaPago");
        QTest::newRow("con albaranes") << "7" << QStringList{"2400001", "2400002", "2400003"} << "Maderas Norte" << "48,48" << 1 << "4";
        QTest::newRow("sin albaranes") << "8" << QStringList{} << "Sin albaranes" << "0,00" << 0 << "";
        QTest::newRow("desconocido") << "99" << QStringList{} << kNoExiste << "0,00" << 0 << "";
    }
    void proveedor() {
        QFETCH(QString, codigo);
        QFETCH(QStringList, numeros);
        QFETCH(QString, nombre);
        QFETCH(QString, suma);
        QFETCH(int, portes);
        QFETCH(QString, formaPago);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        if (nombre == kNoExiste) e->ui.Responder(Respuesta::No);  // the quick-add offer of an unknown code
        Nueva(w, codigo);
        QCOMPARE(w->etiNombre.at(4)->text(), nombre);
        QCOMPARE(Columna(w->gridAlbaranesDisponibles, 0), numeros);
        QCOMPARE(w->etiImportes.at(1)->text(), suma);
        QCOMPARE(w->comPortes->currentIndex(), portes);
        QCOMPARE(w->bdCampo.at(8)->text(), formaPago);
        QCOMPARE(w->btnAgregar->isEnabled(), !numeros.isEmpty());
        QVERIFY(!w->btnQuitar->isEnabled());
        if (numeros.isEmpty()) return;
        QCOMPARE(Columna(w->gridAlbaranesDisponibles, 3), (QStringList{"S-1", "S-2", "S-3"}));
        w->btnAgregar->click();
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 1);
        // Leaving the box again, same code, lists the notes again and drops the pick.
        w->bdCampo_LostFocus(4);
        QCOMPARE(Columna(w->gridAlbaranesDisponibles, 0), numeros);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 0);
        QCOMPARE(w->etiImportes.at(8)->text(), QString());
    }

    // The moves: steps "A" add, "T" add all, "Q" remove, "rN" the available row N current.
    void mover_data() {
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QStringList>("disponibles");
        QTest::addColumn<QStringList>("seleccionados");
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("total");
        QTest::newRow("el último") << QStringList{"A"} << QStringList{"2400001", "2400002"} << QStringList{"2400003"} << "36,34" << "12,14";
        QTest::newRow("uno del medio") << QStringList{"r1", "A"} << QStringList{"2400001", "2400003"} << QStringList{"2400002"} << "24,28"
                                       << "24,20";
        QTest::newRow("el único") << QStringList{"T", "Q", "Q", "Q"} << QStringList{"2400003", "2400002", "2400001"} << QStringList{} << "48,48"
                                  << "";
        QTest::newRow("todos en su orden") << QStringList{"T"} << QStringList{} << QStringList{"2400001", "2400002", "2400003"} << "0,00"
                                           << "48,47";
        QTest::newRow("vuelve al final") << QStringList{"r0", "A", "Q"} << QStringList{"2400002", "2400003", "2400001"} << QStringList{}
                                         << "48,48" << "";
    }
    void mover() {
        QFETCH(QStringList, pasos);
        QFETCH(QStringList, disponibles);
        QFETCH(QStringList, seleccionados);
        QFETCH(QString, suma);
        QFETCH(QString, total);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        for (const QString& p : pasos) {
            if (p == QLatin1String("A")) w->btnAgregar->click();
            else if (p == QLatin1String("T")) w->btnAgregarTodos->click();
            else if (p == QLatin1String("Q")) w->btnQuitar->click();
            else w->gridAlbaranesDisponibles->setCurrentCell(p.mid(1).toInt(), 0);
        }
        QCOMPARE(Columna(w->gridAlbaranesDisponibles, 0), disponibles);
        QCOMPARE(Columna(w->gridAlbaranesSeleccionados, 0), seleccionados);
        QCOMPARE(w->etiImportes.at(1)->text(), suma);
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        QCOMPARE(w->btnAgregar->isEnabled(), !disponibles.isEmpty());
        QCOMPARE(w->btnQuitar->isEnabled(), !seleccionados.isEmpty());
    }

    // Two notes of base 10,03 at IVA 21: the invoice's own total, not the
    // notes' totals added, and its payments add up to it.
    void totalYPagos() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();  // 2400001
        w->gridAlbaranesDisponibles->setCurrentCell(1, 0);
        w->btnAgregar->click();  // 2400003
        QCOMPARE(w->etiImportes.at(3)->text(), QStringLiteral("20,06"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("24,27"));
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 2);
        QCOMPARE(w->etiImportes.at(9)->text(), QStringLiteral("24,27"));
        QCOMPARE(w->etiImportes.at(10)->text(), QStringLiteral("0,00"));
    }

    // The total in the other currency, from either main currency, shown only
    // with both. The notes are in euros: with pesetas the main currency their
    // figures count converted (20,06 x 166,386 = 3.337,70 of base, 700,92 of
    // IVA, total 3.338 + 701 = 4.039 pesetas, 24,27 euros).
    void otraMoneda_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("otra");
        QTest::newRow("euros") << 2 << true << "24,27" << "4.038";
        QTest::newRow("pesetas") << 1 << true << "4.039" << "24,27";
        QTest::newRow("sin las dos monedas") << 2 << false << "24,27" << "4.038";
    }
    void otraMoneda() {
        QFETCH(int, moneda);
        QFETCH(bool, dual);
        QFETCH(QString, total);
        QFETCH(QString, otra);
        gMonedaPrincipal = static_cast<std::int16_t>(moneda);
        gDual = dual;
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();
        w->gridAlbaranesDisponibles->setCurrentCell(1, 0);
        w->btnAgregar->click();
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        QCOMPARE(w->etiEuro.at(8)->text(), otra);
        QCOMPARE(!w->etiEuro.at(8)->isHidden(), dual);
    }

    // The command's checks, in order; nothing is written.
    void comprobaciones_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("sin serie ni número") << "serie" << QStringList{"Nº Factura:. Campo a rellenar obligatorio."};
        QTest::newRow("sin fecha") << "fecha" << QStringList{"Fecha:. Campo a rellenar obligatorio."};
        QTest::newRow("sin proveedor") << "proveedor" << QStringList{"Proveedor:. Campo a rellenar obligatorio."};
        QTest::newRow("número ocupado") << "ocupado" << QStringList{"Este número ya existe."};
        QTest::newRow("sin albaranes") << "vacia" << QStringList{"No hay ningún albarán de compra seleccionado para registrar."};
        QTest::newRow("registrado entretanto") << "registrado" << QStringList{"Imposible registrar un albarán de compra ya registrado."};
    }
    void comprobaciones() {
        QFETCH(QString, caso);
        QFETCH(QStringList, mensajes);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        if (caso != QLatin1String("vacia")) w->btnAgregarTodos->click();
        if (caso == QLatin1String("serie")) {
            w->bdCampo.at(24)->clear();
            w->bdCampo.at(0)->clear();
        }
        if (caso == QLatin1String("fecha")) w->bdCampo.at(1)->clear();
        if (caso == QLatin1String("proveedor")) w->bdCampo.at(4)->clear();
        if (caso == QLatin1String("ocupado")) Registro(QStringLiteral("Cabecera Facturas de Compra"), {{"Numero", 2400017}, {"Moneda", std::int16_t(2)}});
        if (caso == QLatin1String("registrado"))
            BaseDatosCompartida().Execute(QStringLiteral("UPDATE \"Cabecera Albaranes de Compra\" SET \"Facturado\" = 1 WHERE \"Numero\" = 2400002"));
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QCOMPARE(Textos(), mensajes);
        QVERIFY(w->factura_nueva);
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Lineas Facturas de Compra\"")), QStringList{"0"});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Pagos a Proveedores\"")), QStringList{"0"});
        if (caso == QLatin1String("ocupado")) {
            QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00018"));
            QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(24));
        }
        // The supplier's notes listed again, without the one registered meanwhile.
        if (caso == QLatin1String("registrado")) QCOMPARE(Columna(w->gridAlbaranesDisponibles, 0), (QStringList{"2400001", "2400003"}));
    }

    // A taken number shows on leaving its box; the invoice is then no longer
    // new, and a change cannot modify an invoice.
    void numeroExistente() {
        Registro(QStringLiteral("Cabecera Facturas de Compra"), {{"Numero", 2400017}, {"Moneda", std::int16_t(2)}});
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        e->ui.Responder(Respuesta::Aceptar);
        w->bdCampo_LostFocus(0);
        QVERIFY(!w->factura_nueva);
        w->bdObservaciones->setPlainText(QStringLiteral("otra"));
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        QCOMPARE(Textos(), (QStringList{"La factura de compra nº 2400017 ya existe.", "Imposible modificar una factura."}));
    }

    // The picked notes registered into one invoice, announced after the
    // commit; the window idle afterwards.
    void registrar() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->bdCampo.at(3)->setText(QStringLiteral("F-88"));
        w->gridAlbaranesDisponibles->setCurrentCell(2, 0);
        w->btnAgregar->click();  // 2400003
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();  // 2400001
        bool abierta = false;
        e->ui.Vigilar([&] {
            abierta = abierta || db::HayTransaccionAbierta();
            return QString();
        });
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        e->ui.Vigilar(nullptr);
        QVERIFY(!abierta);
        QCOMPARE(Textos(), QStringList{"Factura de Compra nº 2400017 creada correctamente."});
        QCOMPARE(Filas(QStringLiteral("SELECT \"Numero\", \"Proveedor\", \"Su Factura\", \"Forma de Pago\", \"Tipo Portes\" FROM \"Cabecera Facturas de Compra\"")),
                 QStringList{"2400017|7|F-88|4|P"});
        QCOMPARE(Filas(QStringLiteral("SELECT \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Compra\" ORDER BY 1")),
                 (QStringList{"1|ALBARA2400003", "2|ALBARA2400001"}));
        QCOMPARE(Filas(QStringLiteral("SELECT \"Numero\", \"Documento\" FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0 "
                                      "AND \"Numero\" < 2400009 ORDER BY 1")),
                 (QStringList{"2400001|En Factura Compra nº 2400017", "2400003|En Factura Compra nº 2400017"}));
        QCOMPARE(Filas(QStringLiteral("SELECT \"Factura\", \"Vencimiento\", \"Importe\" FROM \"Pagos a Proveedores\" ORDER BY \"Orden\"")),
                 (QStringList{"2400017|2024-04-09|12.14", "2400017|2024-05-09|12.13"}));
        QVERIFY(!w->factura_nueva);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 0);
        QVERIFY(!w->bdCampo.at(4)->isEnabled());
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled());
    }

    // The payments as registered from the window, read back from the file:
    // numbered after the last one, in order, on the payments' cash box, with
    // their clauses and description; the remarks keep their lines.
    void registrarPagos() {
        gCajaPagos = 3;
        Registro(QStringLiteral("Pagos a Proveedores"), {{"Numero Pago", 41}, {"Factura", 2300001}, {"Orden", std::int16_t(1)},
                                                         {"Proveedor", 8}, {"Caja", std::int16_t(1)}, {"Importe", 5.0f},
                                                         {"Moneda", std::int16_t(2)}});
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        QCOMPARE(w->bdObservaciones->objectName(), QStringLiteral("bdCampo_5"));
        w->bdObservaciones->setPlainText(QStringLiteral("Entrega parcial\nresto en abril"));
        w->btnAgregarTodos->click();
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(Filas(QStringLiteral("SELECT \"Numero Pago\", \"Factura\", \"Orden\", \"Proveedor\", \"Caja\", \"Clausulas\", "
                                      "\"Descripcion\", \"Fecha Libramiento\", \"Estado\" FROM \"Pagos a Proveedores\" "
                                      "WHERE \"Numero Pago\" > 41 ORDER BY 1")),
                 (QStringList{"42|2400017|1|7|3| |Pago Factura Compra nº 2400017 del 10-03-2024|2024-03-10|" + gEstadoRecibos,
                              "43|2400017|2|7|3| |Pago Factura Compra nº 2400017 del 10-03-2024|2024-03-10|" + gEstadoRecibos}));
        QCOMPARE(Filas(QStringLiteral("SELECT \"Observaciones\" FROM \"Cabecera Facturas de Compra\"")),
                 QStringList{"Entrega parcial\nresto en abril"});
        // The idle window empties the remarks with the other boxes.
        QCOMPARE(w->bdObservaciones->toPlainText(), QString());
        QVERIFY(!w->bdObservaciones->isEnabled());
    }

    // Enter in the remarks box moves on, as in every box; it starts no line.
    void observacionesIntro() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->bdObservaciones->setFocus();
        QTest::keyClicks(w->bdObservaciones, QStringLiteral("Urgente"));
        Tecla(Qt::Key_Return);
        QCOMPARE(w->bdObservaciones->toPlainText(), QStringLiteral("Urgente"));
        QVERIFY(QApplication::focusWidget() != w->bdObservaciones);
        QVERIFY(w->factura_nueva);
    }

    // etiFacturado sits on the commercial tab and is emptied with the boxes.
    void etiquetaFacturado() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->etiFacturado);
        QVERIFY(w->tabFichero->widget(1)->isAncestorOf(w->etiFacturado));
        QCOMPARE(w->etiFacturado->text(), QString());
        w->etiFacturado->setText(QStringLiteral("FACTURADO"));
        w->nueva_factura();
        QCOMPARE(w->etiFacturado->text(), QString());
    }

    // Pasted text into the number, supplier and payment-method boxes keeps
    // its digits only, cut to the box's length.
    void pegado_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("serie") << 24 << "2a4b9" << "24";
        QTest::newRow("número") << 0 << "n.º 00-0 1/7 99" << "00017";
        QTest::newRow("proveedor") << 4 << "7 Maderas" << "7";
        QTest::newRow("proveedor largo") << 4 << "cód. 1234567" << "123456";
        QTest::newRow("forma de pago") << 8 << "4º plazo 12" << "41";
    }
    void pegado() {
        QFETCH(int, caja);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        w->nueva_factura();
        QLineEdit* c = w->bdCampo.at(caja);
        c->clear();
        pruebas::Pegar(c, pegado);
        QCOMPARE(c->text(), queda);
        QVERIFY(e->Textos().isEmpty());
    }

    // A date that is no date: "Fecha incorrecta.", the focus back on the box;
    // a short one is completed.
    void fecha_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("31 de febrero") << "31-02-2024" << "31-02-2024" << QStringList{"Fecha incorrecta."};
        QTest::newRow("texto") << "hoy" << "hoy" << QStringList{"Fecha incorrecta."};
        QTest::newRow("corta") << "1-3-24" << "01-03-2024" << QStringList{};
    }
    void fecha() {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QStringList, mensajes);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        w->nueva_factura();
        QLineEdit* c = w->bdCampo.at(1);
        Escribir(c, tecleado);
        if (!mensajes.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Return);
        QCOMPARE(Textos(), mensajes);
        QCOMPARE(c->text(), queda);
        QCOMPARE(QApplication::focusWidget() == c, !mensajes.isEmpty());
        // A good date before the window closes: leaving the box checks it again.
        c->setText(QStringLiteral("10-03-2024"));
    }

    // A refused second mark: nothing remains, the error follows the
    // rollback, the pick is kept; without the trigger the same pick registers once.
    void fallo() {
        BaseDatosCompartida().Execute(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON \"Cabecera Albaranes de Compra\" "
                                                     "WHEN NEW.\"Numero\" = 2400002 BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->btnAgregarTodos->click();
        bool abierta = false;
        e->ui.Vigilar([&] {
            abierta = abierta || db::HayTransaccionAbierta();
            return QString();
        });
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(!w->crear_factura());
        e->ui.Vigilar(nullptr);
        QVERIFY(!abierta);
        QCOMPARE(Textos().size(), 1);
        QVERIFY(Textos().value(0).startsWith(QStringLiteral("Se ha producido el error nº")));
        for (const char* tabla : {"Cabecera Facturas de Compra", "Lineas Facturas de Compra", "Pagos a Proveedores"})
            QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(tabla))), QStringList{"0"});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0")), QStringList{"1"});
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 3);
        QVERIFY(w->factura_nueva);
        BaseDatosCompartida().Execute(QStringLiteral("DROP TRIGGER rechazo"));
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\"")), QStringList{"1"});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Lineas Facturas de Compra\"")), QStringList{"3"});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0")), QStringList{"4"});
    }

    // "salir" with an invoice being prepared: Cancel stays, No closes, Yes
    // with the supplier missing shows why and stays open.
    void salir_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("abierta");
        QTest::addColumn<QStringList>("mensajes");
        const QString pregunta = QStringLiteral("La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("cancelar") << int(Respuesta::Cancelar) << true << QStringList{pregunta};
        QTest::newRow("no") << int(Respuesta::No) << false << QStringList{pregunta};
        QTest::newRow("sí sin proveedor") << int(Respuesta::Si) << true
                                          << QStringList{pregunta, QStringLiteral("Proveedor:. Campo a rellenar obligatorio.")};
    }
    void salir() {
        QFETCH(int, respuesta);
        QFETCH(bool, abierta);
        QFETCH(QStringList, mensajes);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        QPointer<frmFacturarProveedor> vivo(w);
        Nueva(w, QString());
        e->ui.Responder(static_cast<Respuesta>(respuesta));
        if (mensajes.size() > 1) e->ui.Responder(Respuesta::Aceptar);
        w->salir();
        QApplication::processEvents();
        QCOMPARE(Textos(), mensajes);
        QCOMPARE(vivo && vivo->isVisible(), abierta);
        if (abierta) QVERIFY(w->factura_nueva);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaFacturarProveedor)
#include "tst_frmFacturarProveedor.moc"
