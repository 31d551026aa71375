// The conversion as the document windows call it: the closing question and,
// on Yes, the new document in its kind's window; nothing opened otherwise.

#include "core/TiposDocumento.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modConvertirDocumento.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PrincipalPrueba.h"
#include "support/Pruebas.h"

#include <QMdiArea>
#include <QPointer>

namespace {

constexpr std::int32_t kOrigen = 2400007;
// The number asked for the new document; init stores only the one under kOrigen.
constexpr std::int32_t kDestino = 2400031;

// The windows opened through the registry since the case began, each
// named as it was asked for.
QList<QPointer<QWidget>> gAbiertas;

// Stands a bare widget in for the real window. It carries the name it was registered under, so the
// test can tell which window was asked for, and it is noted in gAbiertas as it is made.
void RegistrarFicha(const QString& nombre) {
    RegistrarVentana(nombre, [nombre](QWidget*) -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(nombre);
        gAbiertas << w;
        return w;
    });
}

}  // namespace

class PruebaConvertirDocumento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        for (const QString& n : {QStringLiteral("frmDocVentas"), QStringLiteral("frmFacVentas"), QStringLiteral("frmDocCompras"),
                                 QStringLiteral("frmFacCompras")})
            RegistrarFicha(n);
    }
    void init() {
        pruebas::EmpresaEnEuros();
        // Entries from the previous row would otherwise be added to this row's count of opened
        // windows.
        gAbiertas.clear();
        pruebas::Documento(tipos::Nombre(tipos::Documento::PedidosClientes), kOrigen, {{QStringLiteral("Cliente"), 1}},
                           {{QStringLiteral("A"), 1, 10}});
    }
    void cleanup() {
        // A widget placed in a subwindow may already have been destroyed with it; its QPointer is
        // then null and the delete does nothing. Windows that were never given an owner are freed
        // here.
        for (const QPointer<QWidget>& w : gAbiertas) delete w.data();
        // The main window is a local of the test and is gone by now, so the global must not go on
        // pointing to it. Being in cleanup, this also runs after a failed comparison.
        gFormPrincipal = nullptr;
        CerrarBaseDatosCompartida();
    }

    void abreElNuevo_data() {
        QTest::addColumn<QString>("destino");
        // Carried as int and cast back in the test, which spares declaring the enum as a metatype.
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("ventana");  // "" for none
        const int si = int(ui::Respuesta::Si), no = int(ui::Respuesta::No), aceptar = int(ui::Respuesta::Aceptar);
        QTest::newRow("albarán, sí") << "Albaranes de Venta" << si << kDestino << "frmDocVentas";
        QTest::newRow("factura, sí") << "Facturas de Venta" << si << kDestino << "frmFacVentas";
        QTest::newRow("pedido a proveedor, sí") << "Pedidos a Proveedores" << si << kDestino << "frmDocCompras";
        // No only stops the window from opening: the conversion has been done and its number is
        // still returned.
        QTest::newRow("albarán, no") << "Albaranes de Venta" << no << kDestino << "";
        // The error report, once; nothing to open.
        QTest::newRow("tipo que no existe") << "Albaranes" << aceptar << 0 << "";
    }
    void abreElNuevo() {
        QFETCH(QString, destino);
        QFETCH(int, respuesta);
        QFETCH(int, numero);
        QFETCH(QString, ventana);
        pruebas::Entorno e;
        pruebas::PrincipalPrueba principal;
        gFormPrincipal = &principal;
        // One answer is enough for each row, whether it goes to the closing question or to the
        // error report.
        e.ui.Responder(ui::Respuesta(respuesta));
        const QString origen = tipos::Nombre(tipos::Documento::PedidosClientes);
        QCOMPARE(ConvertirDocumento(origen, kOrigen, destino, kDestino, QDate(2024, 3, 10)), numero);
        QCOMPARE(e.Textos().size(), 1);
        if (ventana.isEmpty()) {
            QCOMPARE(gAbiertas.size(), 0);
        } else {
            QCOMPARE(gAbiertas.size(), 1);
            // The new window learns what to show through these two properties; a plain QWidget
            // keeps them as dynamic ones, so they can be read back without the real window.
            QCOMPARE(gAbiertas[0]->property("CodigoBusqueda").toString(), QString::number(kDestino));
            QCOMPARE(gAbiertas[0]->property("NombreDocumento").toString(), destino);
            // Being created is not enough: the window must also have been placed in the main
            // window's area.
            QCOMPARE(principal.Area()->subWindowList().size(), 1);
            QCOMPARE(gAbiertas[0]->objectName(), ventana);
        }
        // Checked on every path, the failed conversion included, so a wait pointer cannot be left
        // behind.
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }

};

REGISTRAR_PRUEBA(PruebaConvertirDocumento)
#include "tst_ConvertirDocumento.moc"
