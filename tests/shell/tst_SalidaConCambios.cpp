// The program's exit with changed windows open, inside the real main window
// offscreen: after the exit question each changed window asks its own, from
// the last opened to the first; Cancelar there, or a save refused, keeps the
// program, that window and the ones not yet asked, with their edits; Sí saves
// and No drops the window's edits, and the exit goes on. The menu item, the
// toolbar button, the close box and the desktop's end of the session go the
// same way.

#include "app/Composicion.h"
#include "documents/design/CicloDocumento.h"
#include "documents/design/frmDocumento.h"
#include "masters/design/CicloMaestro.h"
#include "masters/design/frmMaestro.h"
#include "masters/design/frmMaestroTercero.h"
#include "support/FacturasPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSessionManager>

namespace PRUEBA_UNICA {

namespace salida_cambios {

const QString kSalida = QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?");
const QString kFactura = QStringLiteral("La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
const QString kCliente = QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
const QString kSinCliente = QStringLiteral("Cliente:. Campo a rellenar obligatorio.");

ui::Respuesta Respuesta(const QString& r) {
    if (r == QLatin1String("si")) return ui::Respuesta::Si;
    if (r == QLatin1String("no")) return ui::Respuesta::No;
    if (r == QLatin1String("aceptar")) return ui::Respuesta::Aceptar;
    return ui::Respuesta::Cancelar;
}

QStringList Filas(const db::SentenciaSql& sql) { return pruebas::FilasConsulta(sql); }

}  // namespace salida_cambios

class PruebaSalidaConCambios : public PruebaConPrincipal {
    Q_OBJECT
    int terminaciones = 0;

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        terminaciones = 0;
        principal->Terminar = [this] { ++terminaciones; };
        pruebas::MonedaEnEuros();
        pruebas::EmpresaFacturasVenta();
    }
    void cleanup() {
        // What a case left changed is dropped, so closing asks nothing.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList()) {
            if (auto* m = qobject_cast<frmMaestro*>(sub->widget())) m->Ciclo().cancela_registro();
            else if (auto* d = qobject_cast<frmDocumento*>(sub->widget())) d->Ciclo()->cancela_registro();
        }
        CerrarPrincipal();
    }

    // A client window on client 1 (its name retyped, or left alone), then a
    // new invoice being typed; the exit taken one way, each question answered
    // in turn: what was asked, what was saved, what stays open and whether
    // the program ended.
    void salir_data() {
        using namespace salida_cambios;
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("clienteCambiado");
        QTest::addColumn<bool>("facturaConCliente");
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<QStringList>("preguntas");
        QTest::addColumn<bool>("facturaGuardada");
        QTest::addColumn<bool>("clienteGuardado");
        QTest::addColumn<bool>("facturaAbierta");
        QTest::addColumn<bool>("clienteAbierto");
        QTest::addColumn<bool>("termina");
        const QStringList todas = {kSalida, kFactura, kCliente};
        const QStringList hastaFactura = {kSalida, kFactura};
        for (const char* como : {"menu", "cerrar", "boton", "sesion"}) {
            const auto fila = [&](const char* caso) -> QTestData& { return QTest::addRow("%s: %s", como, caso) << QString::fromLatin1(como); };
            fila("No a la salida") << true << true << QStringList{"no"} << QStringList{kSalida} << false << false << true << true << false;
            fila("Sí, Cancelar en la factura") << true << true << QStringList{"si", "cancelar"} << hastaFactura << false << false << true << true
                                               << false;
            fila("Sí, Sí, Sí") << true << true << QStringList{"si", "si", "si"} << todas << true << true << false << false << true;
            fila("Sí, No, No") << true << true << QStringList{"si", "no", "no"} << todas << false << false << false << false << true;
        }
        const auto fila = [](const char* caso) -> QTestData& { return QTest::newRow(caso) << QStringLiteral("menu"); };
        fila("Sí, Sí, Cancelar en el cliente") << true << true << QStringList{"si", "si", "cancelar"} << QStringList{kSalida, kFactura, kCliente}
                                               << true << false << false << true << false;
        fila("Sí, No, Sí") << true << true << QStringList{"si", "no", "si"} << QStringList{kSalida, kFactura, kCliente} << false << true << false
                           << false << true;
        fila("cliente sin cambios: Sí, Sí") << false << true << QStringList{"si", "si"} << QStringList{kSalida, kFactura} << true << false
                                            << false << false << true;
        // The invoice's save refused: its message, and nothing more is closed.
        fila("factura sin cliente: Sí, Sí") << true << false << QStringList{"si", "si", "aceptar"}
                                            << QStringList{kSalida, kFactura, kSinCliente} << false << false << true << true << false;
    }
    void salir() {
        using namespace salida_cambios;
        QFETCH(QString, como);
        QFETCH(bool, clienteCambiado);
        QFETCH(bool, facturaConCliente);
        QFETCH(QStringList, respuestas);
        QFETCH(QStringList, preguntas);
        QFETCH(bool, facturaGuardada);
        QFETCH(bool, clienteGuardado);
        QFETCH(bool, facturaAbierta);
        QFETCH(bool, clienteAbierto);
        QFETCH(bool, termina);

        auto* cliente = qobject_cast<frmMaestro*>(AbrirDesde(QStringLiteral("mnuFicClientes")));
        QVERIFY(cliente);
        QPointer<QMdiSubWindow> subCliente = principal->Area()->activeSubWindow();
        if (clienteCambiado) Escribir(cliente->bdCampo.at(tercero::kRazonSocial), QStringLiteral("Maderas Sur"));
        QCOMPARE(cliente->Ciclo().modificado(), clienteCambiado);
        auto* factura = qobject_cast<frmDocumento*>(AbrirDesde(QStringLiteral("mnuVenFacturas")));
        QVERIFY(factura);
        QPointer<QMdiSubWindow> subFactura = principal->Area()->activeSubWindow();
        pruebas::DocumentoNuevo(factura, QStringLiteral("15"), QStringLiteral("00001"), QStringLiteral("03-06-2015"),
                                facturaConCliente ? QStringLiteral("1") : QString(), QStringLiteral("1"),
                                {pruebas::FilaTecleada(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10,00"))});
        QVERIFY(factura->Ciclo()->enAlta());
        Vaciar();
        QVERIFY(e->Textos().isEmpty());

        for (const QString& r : respuestas) e->ui.Responder(Respuesta(r));
        if (como == QLatin1String("menu")) {
            principal->Item(QStringLiteral("mnuFicSalir"))->trigger();
        } else if (como == QLatin1String("boton")) {
            principal->Boton(QStringLiteral("salir"))->trigger();
        } else if (como == QLatin1String("cerrar")) {
            principal->close();
        } else {
            auto* sesion = qApp->findChild<QSessionManager*>();
            QVERIFY(sesion);
            principal->PedirInteraccion = [](QSessionManager&) { return true; };
            emit qApp->commitDataRequest(*sesion);
        }
        Vaciar();

        QCOMPARE(e->Textos(), preguntas);
        QVERIFY(!e->ui.QuedanRespuestas());
        QCOMPARE(terminaciones, termina ? 1 : 0);
        QCOMPARE(principal->isVisible(), !termina);
        QCOMPARE(Filas("SELECT Numero FROM [Cabecera Facturas de Venta]"), facturaGuardada ? QStringList{"1500001"} : QStringList());
        QCOMPARE(Filas("SELECT [Razon Social] FROM Clientes WHERE Codigo = 1"),
                 QStringList{clienteGuardado ? QStringLiteral("Maderas Sur") : QStringLiteral("Maderas Norte")});
        // A window kept open keeps its edits, changed as it was.
        QCOMPARE(bool(subFactura), facturaAbierta);
        if (facturaAbierta) {
            QVERIFY(subFactura->isVisible());
            QVERIFY(factura->Ciclo()->enAlta());
            QCOMPARE(factura->bdCampo.at(0)->text(), QStringLiteral("00001"));
            QCOMPARE(factura->Ciclo()->Lineas().Texto(0, lineas::kArticulo), QStringLiteral("A"));
        }
        QCOMPARE(bool(subCliente), clienteAbierto);
        if (clienteAbierto) {
            QVERIFY(subCliente->isVisible());
            QCOMPARE(cliente->Ciclo().modificado(), clienteCambiado);
            QCOMPARE(cliente->Texto(tercero::kRazonSocial),
                     clienteCambiado ? QStringLiteral("Maderas Sur") : QStringLiteral("Maderas Norte"));
        }
        COMPROBAR_MENSAJES(*e);
    }

    // The desktop's end of the session when its manager lets the program ask
    // nothing: no question, nothing closed or saved.
    void finDeSesionSinPreguntar() {
        using namespace salida_cambios;
        auto* cliente = qobject_cast<frmMaestro*>(AbrirDesde(QStringLiteral("mnuFicClientes")));
        QVERIFY(cliente);
        Escribir(cliente->bdCampo.at(tercero::kRazonSocial), QStringLiteral("Maderas Sur"));
        auto* sesion = qApp->findChild<QSessionManager*>();
        QVERIFY(sesion);
        emit qApp->commitDataRequest(*sesion);
        Vaciar();
        QVERIFY(e->Textos().isEmpty());
        QCOMPARE(terminaciones, 0);
        QVERIFY(principal->isVisible());
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
        QVERIFY(cliente->Ciclo().modificado());
        QCOMPARE(Filas("SELECT [Razon Social] FROM Clientes WHERE Codigo = 1"), QStringList{"Maderas Norte"});
    }
};

REGISTRAR_PRUEBA(PruebaSalidaConCambios)

}  // namespace PRUEBA_UNICA

#include "tst_SalidaConCambios.moc"
