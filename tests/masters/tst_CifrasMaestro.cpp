// A figure typed into a number box of a record window that its field would
// keep as another number: the save is refused with the message that quotes
// it as typed and names the box, nothing is stored and the window keeps its
// edit; a figure the field keeps is stored exactly. Run on the real windows
// of each family that saves through the record base (clients, articles, a
// treasury row, a document's header), typed and saved in the box or left
// first (leaving a box shows its figure as the field keeps it).

#include "support/PruebaConPrincipal.h"
#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/frmDocumento.h"
#include "gui/RegistroVentanas.h"
#include "masters/articles/CicloArticulos.h"
#include "masters/design/frmMaestro.h"
#include "masters/design/frmMaestroTercero.h"
#include "platform/db/BaseDatos.h"
#include "support/CasosVentana.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "treasury/modRecibosPagos.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

// Where a window's record is stored: its table, its key and the key's value.
struct Ficha {
    QString tabla;
    QString clave;
    db::Valor valor;
};

constexpr int kPresupuesto = 2600001;

Ficha FichaDe(const QString& ventana) {
    if (ventana == QLatin1String("frmArticulos")) return {QStringLiteral("Articulos"), QStringLiteral("Referencia"), db::Valor("A1")};
    if (ventana == QLatin1String("frmRecibosPagos"))
        return {QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), db::Valor(1)};
    if (ventana == QLatin1String("frmDocVentas"))
        return {QStringLiteral("Cabecera Presupuestos de Venta"), QStringLiteral("Numero"), db::Valor(kPresupuesto)};
    return {QStringLiteral("Clientes"), QStringLiteral("Codigo"), db::Valor(1)};
}

// The window's one record, its number fields at 5.
void Preparar(const QString& ventana) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const db::Valor cinco(5.0f);
    pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Razon Social"), QStringLiteral("Uno"))
        .Con(QStringLiteral("Riesgo"), cinco).Con(QStringLiteral("Descuento PP"), cinco).Guardar();
    if (ventana == QLatin1String("frmArticulos")) {
        pruebas::Fila(bd, QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 0).Con(QStringLiteral("Nombre"), QStringLiteral("Sin familia")).Guardar();
        pruebas::Fila(bd, QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General")).Guardar();
        pruebas::Fila(bd, QStringLiteral("Proveedores")).Con(QStringLiteral("Codigo"), 0).Con(QStringLiteral("Razon Social"), QStringLiteral("Sin proveedor")).Guardar();
        pruebas::Fila(bd, QStringLiteral("Articulos"))
            .Con(QStringLiteral("Referencia"), QStringLiteral("A1"))
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Tablero"))
            .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades"))
            .Con(QStringLiteral("Tipo Impuesto"), 1)
            .Con(QStringLiteral("PVP 1"), cinco)
            .Con(QStringLiteral("Stock Minimo"), cinco)
            .Con(QStringLiteral("Stock"), db::Valor(5.0))
            .Guardar();
    } else if (ventana == QLatin1String("frmRecibosPagos")) {
        pruebas::Fila(bd, QStringLiteral("Recibos de Clientes"))
            .Con(QStringLiteral("Numero Recibo"), 1)
            .Con(QStringLiteral("Cliente"), 1)
            .Con(QStringLiteral("Importe"), cinco)
            .Con(QStringLiteral("Moneda"), db::Valor(static_cast<std::int16_t>(2)))
            .Con(QStringLiteral("Vencimiento"), db::Valor(QDate(2026, 3, 2)))
            .Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
            .Guardar();
    } else if (ventana == QLatin1String("frmDocVentas")) {
        pruebas::Documento(QStringLiteral("Presupuestos de Venta"), kPresupuesto,
                           {{QStringLiteral("Fecha"), db::Valor(QDate(2026, 12, 16))},
                            {QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Gastos"), cinco}},
                           {{QStringLiteral("A1"), 2, 10, 0, 21, 0}});
    }
}

// The stored field as SQL writes it (5.0, 16777216.0).
QString Guardado(const QString& ventana, const QString& campo) {
    const Ficha f = FichaDe(ventana);
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT quote(%1) FROM %2 WHERE %3 = ?",
                                 {db::Identificador::De(campo), db::Identificador::De(f.tabla), db::Identificador::De(f.clave)}),
                {f.valor})
        .Texto();
}

QString AvisoSingle(const QString& tecleado, const QString& caja) {
    return QStringLiteral("El número %1 no cabe en el campo «%2», que guarda unas siete cifras. Escríbalo con menos cifras.").arg(tecleado, caja);
}

// The box, on whichever data tab holds it (a tab made on its first use made).
QLineEdit* Caja(QWidget* w, int indice) {
    const QString nombre = QStringLiteral("bdCampo_%1").arg(indice);
    auto* pestanas = w->findChild<QTabWidget*>(QStringLiteral("tabFichero"));
    for (int i = 0; pestanas && i < pestanas->count(); ++i) {
        pestanas->setCurrentIndex(i);
        QApplication::processEvents();
        auto* caja = w->findChild<QLineEdit*>(nombre);
        if (caja && caja->isVisible()) return caja;
    }
    return w->findChild<QLineEdit*>(nombre);
}

}  // namespace

class PruebaCifrasMaestro : public PruebaConPrincipal {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
    }
    void cleanup() { CerrarPrincipal(); }

    void cifraDeLaCaja_data() {
        pruebas::ColumnasVentanaYTipo();
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("salir");      // the box left before the save
        QTest::addColumn<QString>("aviso");   // the refusal; empty for a save
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("despues");  // the box after the save
        const QString clientes = QStringLiteral("frmClientes"), articulos = QStringLiteral("frmArticulos");
        const QString recibos = QStringLiteral("frmRecibosPagos"), documento = QStringLiteral("frmDocVentas");
        const QString presupuestos = QStringLiteral("Presupuestos de Venta");
        const QString riesgo = QStringLiteral("Riesgo Máximo"), precio = QStringLiteral("Precio Venta 1");
        const int kRiesgo = tercero::kRiesgo, kPVP1 = articulos::kPVP1, kStockMinimo = articulos::kStockMinimo;
        const int kStock = articulos::kStock, kImporte = tesoreria::recibo::kImporte, kGastos = 21;
        const QString cincuenta = QStringLiteral("5.0");

        pruebas::CasoDeVentana(clientes, QString(), "catorce cifras")
            << kRiesgo << "Riesgo" << "12345678901234" << false << AvisoSingle("12345678901234", riesgo) << cincuenta << "12345678901234";
        pruebas::CasoDeVentana(clientes, QString(), "catorce cifras, dejada la caja")
            << kRiesgo << "Riesgo" << "12345678901234" << true << AvisoSingle("12345678901234", riesgo) << cincuenta << "12345678901234";
        pruebas::CasoDeVentana(clientes, QString(), "2^24 + 1 negativo")
            << kRiesgo << "Riesgo" << "-16777217" << true << AvisoSingle("-16777217", riesgo) << cincuenta << "-16777217";
        pruebas::CasoDeVentana(clientes, QString(), "2^24 cabe")
            << kRiesgo << "Riesgo" << "16777216" << false << QString() << "16777216.0" << "16.777.216";
        pruebas::CasoDeVentana(clientes, QString(), "siete cifras con decimales caben")
            << kRiesgo << "Riesgo" << "12345,67" << true << QString() << "12345.67" << "12345,67";
        // The early-payment box takes six characters: any figure of them fits.
        pruebas::CasoDeVentana(clientes, QString(), "descuento: la caja corta")
            << int(tercero::kDescuentoPP) << "Descuento PP" << "12345678" << true << QString() << "123456.0" << "123.456";

        pruebas::CasoDeVentana(articulos, QString(), "precio de catorce cifras")
            << kPVP1 << "PVP 1" << "12345678901234" << false << AvisoSingle("12345678901234", precio) << cincuenta << "12345678901234";
        pruebas::CasoDeVentana(articulos, QString(), "precio que pierde un céntimo, dejada la caja")
            << kPVP1 << "PVP 1" << "1234567,89" << true << AvisoSingle("1234567,89", precio) << cincuenta << "1234567,89";
        pruebas::CasoDeVentana(articulos, QString(), "precio con decimales de más: a los suyos")
            << kPVP1 << "PVP 1" << "1,23456789" << true << QString() << "1.23" << "1,23";
        pruebas::CasoDeVentana(articulos, QString(), "stock mínimo de diez cifras")
            << kStockMinimo << "Stock Minimo" << "1234567890" << true << AvisoSingle("1234567890", QStringLiteral("Stock Mínimo")) << cincuenta
            << "1234567890";
        // Stock is a Double: it keeps every figure its box takes, left or not.
        pruebas::CasoDeVentana(articulos, QString(), "stock doble, dejada la caja")
            << kStock << "Stock" << "1234567,891" << true << QString() << "1234567.891" << "1.234.567,89";

        pruebas::CasoDeVentana(recibos, QStringLiteral("Recibos de Clientes"), "importe de catorce cifras, dejada la caja")
            << kImporte << "Importe" << "12345678901234" << true << AvisoSingle("12345678901234", QStringLiteral("Importe")) << cincuenta
            << "12345678901234";
        pruebas::CasoDeVentana(recibos, QStringLiteral("Recibos de Clientes"), "importe que cabe")
            << kImporte << "Importe" << "99999,99" << true << QString() << "99999.99" << "99.999,99";

        pruebas::CasoDeVentana(documento, presupuestos, "gastos de catorce cifras")
            << kGastos << "Gastos" << "12345678901234" << true << AvisoSingle("12345678901234", QStringLiteral("Gastos")) << cincuenta
            << "12345678901234";
        pruebas::CasoDeVentana(documento, presupuestos, "gastos que caben")
            << kGastos << "Gastos" << "1234,5" << true << QString() << "1234.5" << "1.234,50";
    }
    void cifraDeLaCaja() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(int, caja);
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(bool, salir);
        QFETCH(QString, aviso);
        QFETCH(QString, guardado);
        QFETCH(QString, despues);
        Preparar(ventana);
        QWidget* w = AbrirRegistrada(ventana, tipo);
        QVERIFY(w);
        QLineEdit* c = Caja(w, caja);
        QVERIFY(c);
        QCOMPARE(Guardado(ventana, campo), QStringLiteral("5.0"));
        Escribir(c, tecleado);
        if (salir) {
            Tecla(Qt::Key_Tab);
            c->setFocus();  // back, to save from the box as from any other
            QApplication::processEvents();
        }
        QAction* guardar = BotonDe(w->findChild<QToolBar*>(QStringLiteral("toolFichero")), QStringLiteral("guardar"));
        QVERIFY(guardar && guardar->isEnabled());
        if (!aviso.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QCOMPARE(Guardado(ventana, campo), guardado);
        QCOMPARE(c->text(), despues);
        // Refused, the edit stays and can still be saved; saved, nothing is left to save.
        QCOMPARE(guardar->isEnabled(), !aviso.isEmpty());
        if (!aviso.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), c);
            Tecla(Qt::Key_C, Qt::ControlModifier);  // cancelled, so the window closes unasked
        }
    }
};

REGISTRAR_PRUEBA(PruebaCifrasMaestro)

}  // namespace PRUEBA_UNICA

#include "tst_CifrasMaestro.moc"
