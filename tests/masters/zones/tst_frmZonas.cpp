// The zones window, offscreen inside the real main window: opened from the
// menu and at a code, its words, the notes box, the duplicate, the order by
// name, and the clients of the zone.

#include "app/Composicion.h"
#include "gui/RegistroVentanas.h"
#include "core/modVariablesPublicas.h"
#include "gui/modControlesRegistro.h"
#include "masters/zones/frmZonas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Marcas.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using ui::Respuesta;

namespace {

constexpr int kObservaciones = 3;

void Zona(int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Zonas")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre).Guardar();
}

void Cliente(int codigo, int zona, int postal = 0) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(codigo))
        .Con(QStringLiteral("Codigo Postal"), postal)
        .Con(QStringLiteral("Zona"), zona)
        .Guardar();
}

QString Nombre(int codigo) {
    return BaseDatosCompartida().Scalar(QStringLiteral("SELECT Nombre FROM Zonas WHERE Codigo = ?"), {db::Valor(codigo)}).Texto();
}

}  // namespace

class PruebaVentanaZonas : public PruebaConPrincipal {
    Q_OBJECT

    frmZonas* Abrir() {
        principal->Item(QStringLiteral("mnuFicZonas"))->trigger();
        Vaciar();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmZonas*>(sub->widget()) : nullptr;
    }
    static QLineEdit* Linea(frmMaestro* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QPlainTextEdit* Notas(frmMaestro* w) { return qobject_cast<QPlainTextEdit*>(w->bdCampo.at(kObservaciones)); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() {
        CerrarPrincipal();
        RegistrarVentanas();
    }

    // Each menu click opens a new window, on the highest code.
    void abiertaDesdeElMenu() {
        Zona(3, QStringLiteral("Norte"));
        Zona(5, QStringLiteral("Sur"));
        frmZonas* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zonas"));
        QCOMPARE(w->property("HelpContextID").toInt(), 2009);
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("&Clientes"));
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("5"));
        QCOMPARE(w->etiCampo.at(22)->text(), QStringLiteral("Observaciones:"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(1));
        QVERIFY(Abrir() != w);
        QCOMPARE(principal->Area()->subWindowList().size(), 2);
        QCOMPARE(w->Pista(6), QStringLiteral("Elimina la zona mostrada actualmente."));
    }

    // Opening at a code the table lacks says so in the zone's words.
    void abrirEnCodigo() {
        Zona(3, QStringLiteral("Norte"));
        e->ui.Responder(Respuesta::Aceptar);
        auto* w = qobject_cast<frmMaestro*>(CrearVentana(QStringLiteral("frmZonas")));
        QVERIFY(w);
        w->setProperty("CodigoBusqueda", QStringLiteral("7"));
        MostrarVentanaHija(w, principal.get());
        Vaciar();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró la zona  con código 7")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Zonas"));
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
    }

    // Enter in notes that hold text adds a line, except in a quick add, which asks.
    void introEnLasNotas_data() {
        QTest::addColumn<bool>("altaRapida");
        QTest::newRow("ficha") << false;
        QTest::newRow("alta rápida") << true;
    }
    void introEnLasNotas() {
        QFETCH(bool, altaRapida);
        Zona(3, QStringLiteral("Norte"));
        frmMaestro* w = nullptr;
        if (altaRapida) {
            // Another window's zone box with an unknown code.
            auto* otra = new QWidget;
            auto* caja = new QLineEdit(QStringLiteral("8"), otra);
            auto* nombre = new QLabel(otra);
            MostrarVentanaHija(otra, principal.get());
            Vaciar();
            e->ui.Responder(Respuesta::Si);
            ComprobarCodigo(caja, nombre, QStringLiteral("Zonas"), QStringLiteral("Nombre"));
            Vaciar();
            w = qobject_cast<frmZonas*>(principal->Area()->activeSubWindow()->widget());
            QVERIFY(w);
            QCOMPARE(Linea(w, 0)->text(), QStringLiteral("8"));
            Escribir(w->bdCampo.at(1), QStringLiteral("Levante"));
        } else {
            w = Abrir();
            QVERIFY(w);
        }
        QPointer<frmMaestro> vigilada(w);
        Notas(w)->setFocus();
        QTest::keyClicks(Notas(w), QStringLiteral("uno"));
        if (altaRapida) e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        Vaciar();
        if (altaRapida) {
            QVERIFY(!vigilada);
            QCOMPARE(Nombre(8), QStringLiteral("Levante"));
            QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos de la zona actual?"));
        } else {
            QTest::keyClicks(Notas(w), QStringLiteral("dos"));
            QCOMPARE(Notas(w)->toPlainText(), QStringLiteral("uno\ndos"));
            QCOMPARE(e->Textos(), QStringList{});
            Tecla(Qt::Key_C, Qt::ControlModifier);
        }
    }

    // The duplicate keeps two characters of the answer and copies the boxes.
    void duplicar_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<int>("codigo");
        QTest::newRow("123") << "123" << 12;
        QTest::newRow("propuesta 100") << "" << 10;
    }
    void duplicar() {
        QFETCH(QString, respuesta);
        QFETCH(int, codigo);
        Zona(3, QStringLiteral("Norte"));
        Zona(99, QStringLiteral("Sur"));
        frmZonas* w = Abrir();
        QVERIFY(w);
        Escribir(w->bdCampo.at(1), QStringLiteral("Sur nuevo"));
        e->ui.ResponderEntrada(respuesta.isEmpty() ? QStringLiteral("100") : respuesta);
        BotonDe(w->toolFichero, QStringLiteral("duplicar"))->trigger();
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Introduzca el código de la nueva zona "));
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("100"));
        QCOMPARE(Nombre(codigo), QStringLiteral("Sur nuevo"));
        QCOMPARE(Nombre(99), QStringLiteral("Sur"));
        QCOMPARE(Linea(w, 0)->text(), QString::number(codigo));
    }

    // After "orden nombre" the search takes the chosen name and the refresh
    // keeps the place by name.
    void ordenNombre() {
        Zona(1, QStringLiteral("Oeste"));
        Zona(2, QStringLiteral("Centro"));
        Zona(3, QStringLiteral("Norte"));
        frmZonas* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Centro"));
        pruebas::BuscarQueElige(QStringLiteral("1"), QStringLiteral("Norte"));
        BotonDe(w->toolFichero, QStringLiteral("buscar"))->trigger();
        QCOMPARE(pruebas::UltimoCampoBusqueda(), QStringLiteral("Nombre"));
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        BotonDe(w->toolFichero, QStringLiteral("actualizar"))->trigger();
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        BotonDe(w->toolFichero, QStringLiteral("siguiente"))->trigger();
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Oeste"));
    }

    // The clients of the zone: code order, plain postal codes, the title.
    void clientes() {
        Zona(3, QStringLiteral("Norte"));
        Zona(4, QStringLiteral("Sur"));
        Cliente(10, 3, 8001);
        Cliente(2, 3);
        Cliente(1, 3);
        Cliente(5, 4);
        frmZonas* w = Abrir();
        QVERIFY(w);
        BotonDe(w->toolFichero, QStringLiteral("anterior"))->trigger();
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        auto* lv = w->findChild<QTreeWidget*>(QStringLiteral("lvClientes"));
        QVERIFY(lv);
        w->PestanaSeleccionada(1);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::Columna(lv, 0), (QStringList{"1", "2", "10"}));
        QCOMPARE(lv->topLevelItem(2)->text(4), QStringLiteral("8001"));
        e->impresion.primitivas.clear();
        Tecla(Qt::Key_F8);
        QVERIFY(e->impresion.Textos().contains(QStringLiteral("Clientes de la Zona: 3 - Norte")));
        QCOMPARE(BotonDe(w->findChild<QToolBar*>(QStringLiteral("toolClientes")), QStringLiteral("ver"))->toolTip(),
                 QStringLiteral("Ver Cliente (F6)"));
        // F2 and F3 mean nothing on this tab; another zone empties it.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(lv->topLevelItemCount(), 0);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaZonas)

#include "tst_frmZonas.moc"
