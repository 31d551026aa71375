// The cash-box window offscreen inside the real main window: opened from the
// menu, its toolbar, the record commands and their messages, the duplicate's
// answers, the quick add from another window and the opening at a code.

#include "app/Composicion.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/cash_boxes/frmCajas.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>

using ui::Respuesta;

namespace {

constexpr int kCodigo = 0;
constexpr int kNombre = 1;
constexpr int kUbicacion = 2;
constexpr int kNotas = 3;

void Caja(int codigo, const QString& nombre, const QString& ubicacion = {}) {
    auto f = pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Cajas")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre);
    if (!ubicacion.isEmpty()) f.Con(QStringLiteral("Ubicacion"), ubicacion);
    f.Guardar();
}

db::Valor CampoCaja(int codigo, const QString& campo) {
    return BaseDatosCompartida().Scalar(QStringLiteral("SELECT %1 FROM \"Cajas\" WHERE Codigo = ?").arg(db::Q(campo)), {db::Valor(codigo)});
}

// A paid receipt or an expense of work 5.
void Movimiento(const QString& tabla, const QString& clave, const QString& fecha, int numero, double importe, int caja) {
    auto f = pruebas::Fila(BaseDatosCompartida(), tabla)
                 .Con(clave, numero)
                 .Con(fecha, QDate::fromString(QStringLiteral("2024-01-15"), Qt::ISODate).addMonths(numero - 1))
                 .Con(QStringLiteral("Importe"), importe)
                 .Con(QStringLiteral("Moneda"), 2)
                 .Con(QStringLiteral("Obra"), 5)
                 .Con(QStringLiteral("Caja"), caja);
    if (fecha == QLatin1String("Vencimiento")) f.Con(QStringLiteral("Estado"), QStringLiteral("Pagado"));
    f.Guardar();
}

QStringList Filas(const QTreeWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < lista->columnCount(); ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

int Cajas() { return BaseDatosCompartida().Scalar(QStringLiteral("SELECT COUNT(*) FROM \"Cajas\"")).Entero(); }

}  // namespace

class PruebaVentanaCajas : public PruebaConPrincipal {
    Q_OBJECT

    frmCajas* Abrir() { return qobject_cast<frmCajas*>(AbrirDesde(QStringLiteral("mnuFicCajas"))); }
    static QLineEdit* Linea(frmCajas* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    frmCajas* AbrirCon(const char* propiedad, const QString& valor) {
        auto* w = qobject_cast<frmCajas*>(CrearVentana(QStringLiteral("frmCajas")));
        w->setProperty(propiedad, valor);
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
    }
    void cleanup() { CerrarPrincipal(); }

    // From the menu: on the highest code, the code box locked, the focus in the name.
    void abiertaDesdeElMenu() {
        Caja(3, QStringLiteral("Central"), QStringLiteral("Oficina"));
        Caja(5, QStringLiteral("Taller"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cajas"));
        QCOMPARE(w->property("HelpContextID").toInt(), 6001);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("5"));
        QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("Taller"));
        QVERIFY(!Linea(w, kCodigo)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Linea(w, kNombre));
        QCOMPARE(w->etiCampo.at(3)->text(), QStringLiteral("Ubicación:"));
        QCOMPARE(w->etiCampo.at(22)->text(), QStringLiteral("Observaciones:"));
        QCOMPARE(w->bdCampo.at(kNotas)->property("Tag").toString(), QStringLiteral("ULTIMO"));
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Linea(w, kUbicacion)->text(), QStringLiteral("Oficina"));
        // 25 positions, duplicating at 22.
        const auto acciones = w->toolFichero->actions();
        QCOMPARE(acciones.size(), 25);
        QCOMPARE(acciones.at(21)->objectName(), QStringLiteral("duplicar"));
        QCOMPARE(acciones.at(24)->objectName(), QStringLiteral("salir"));
        QCOMPARE(PistaSobre(w->toolFichero, 22), QStringLiteral("Guarda los datos de la caja actual con otro código."));
        QCOMPARE(PistaSobre(w->toolFichero, 20),
                 QStringLiteral("Imprime los datos de la caja según el formato de impresión elegido."));
        // The quick add of a cash-box code opens this window.
        QCOMPARE(VentanaMaestro(QStringLiteral("Cajas")), QStringLiteral("frmCajas"));
        QVERIFY(VentanaRegistrada(QStringLiteral("frmCajas")));
    }

    // Adding, saving every box, the unsaved-changes question and deleting.
    void registro() {
        Caja(0, QStringLiteral("General"));
        Caja(3, QStringLiteral("Central"));
        auto* w = Abrir();
        QVERIFY(w);
        Escribir(Linea(w, kUbicacion), QStringLiteral("Almacen"));
        e->ui.Responder(Respuesta::Cancelar);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("La caja actual ha sufrido modificaciones. ¿Desea guardar los cambios?")});
        QCOMPARE(Linea(w, kUbicacion)->text(), QStringLiteral("Almacen"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(CampoCaja(3, QStringLiteral("Ubicacion")).Texto(), QStringLiteral("Almacen"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("4"));
        // Six digits of code, 40 characters of location.
        Escribir(Linea(w, kCodigo), QStringLiteral("12345678"));
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("123456"));
        Escribir(Linea(w, kCodigo), QStringLiteral("4"));
        Escribir(Linea(w, kUbicacion), QString(45, QLatin1Char('x')));
        QCOMPARE(Linea(w, kUbicacion)->text(), QString(40, QLatin1Char('x')));
        Escribir(Linea(w, kNombre), QStringLiteral("Obra nueva"));
        Escribir(Linea(w, kUbicacion), QStringLiteral("Caseta"));
        w->bdCampo.at(kNotas)->setFocus();
        QTest::keyClicks(w->bdCampo.at(kNotas), QStringLiteral("Llave"));
        Tecla(Qt::Key_Return);  // a new line in notes that hold text
        QTest::keyClicks(w->bdCampo.at(kNotas), QStringLiteral("en el cajon"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(CampoCaja(4, QStringLiteral("Nombre")).Texto(), QStringLiteral("Obra nueva"));
        QCOMPARE(CampoCaja(4, QStringLiteral("Ubicacion")).Texto(), QStringLiteral("Caseta"));
        QCOMPARE(CampoCaja(4, QStringLiteral("Observaciones")).Texto(), QStringLiteral("Llave\nen el cajon"));
        // Box 0 is never deleted; box 3 after the question.
        e->ui.Limpiar();
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("0"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Imposible eliminar la caja con este código.")});
        QCOMPARE(Cajas(), 3);
        e->ui.Limpiar();
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Confirma la eliminación de la caja \n3 - Central")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Cajas"));
        QVERIFY(CampoCaja(3, QStringLiteral("Nombre")).EsNulo());
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("0"));
    }

    // The duplicate's answers: each line the typed answers in turn, the
    // messages shown and the code written (-1: nothing written).
    void duplicar_data() {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<int>("escrito");
        const QString noNumerico = QStringLiteral("Solo se permiten códigos numéricos");
        QTest::newRow("propuesto") << QStringList{QStringLiteral("6")} << QStringList{} << 6;
        QTest::newRow("no numérico, otra vez") << QStringList{QStringLiteral("12a"), QStringLiteral("12")} << QStringList{noNumerico} << 12;
        QTest::newRow("cortado a 6") << QStringList{QStringLiteral("1234567")} << QStringList{} << 123456;
        QTest::newRow("vacío") << QStringList{QString()} << QStringList{} << -1;
        QTest::newRow("existente") << QStringList{QStringLiteral("3")} << QStringList{QStringLiteral("Ya existe una caja con ese código.")} << -1;
    }
    void duplicar() {
        QFETCH(QStringList, respuestas);
        QFETCH(QStringList, mensajes);
        QFETCH(int, escrito);
        Caja(3, QStringLiteral("Central"), QStringLiteral("Oficina"));
        Caja(5, QStringLiteral("Taller"));
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        Escribir(Linea(w, kNombre), QStringLiteral("Copia"));  // an unsaved edit goes into the copy
        for (const QString& r : respuestas) e->ui.ResponderEntrada(r);
        for (int i = 0; i < mensajes.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        BotonDe(w->toolFichero, QStringLiteral("duplicar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), mensajes);
        QCOMPARE(e->ui.Entradas().size(), respuestas.size());
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Introduzca el código de la nueva caja "));
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("6"));
        QCOMPARE(CampoCaja(3, QStringLiteral("Nombre")).Texto(), QStringLiteral("Central"));
        QCOMPARE(Cajas(), escrito < 0 ? 2 : 3);
        if (escrito >= 0) {
            QCOMPARE(CampoCaja(escrito, QStringLiteral("Nombre")).Texto(), QStringLiteral("Copia"));
            QCOMPARE(CampoCaja(escrito, QStringLiteral("Ubicacion")).Texto(), QStringLiteral("Oficina"));
            QCOMPARE(Linea(w, kCodigo)->text(), QString::number(escrito));
        } else {
            QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("Copia"));  // the edit stays on screen
            Tecla(Qt::Key_C, Qt::ControlModifier);
        }
    }

    // A quick add: the new box with its code, the figure tabs off, and the
    // window closed once it is saved.
    void altaRapida() {
        Caja(3, QStringLiteral("Central"));
        auto* w = AbrirCon("AltaRapida", QStringLiteral("7"));
        QPointer<frmCajas> vigilada(w);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), Linea(w, kNombre));
        for (int i = 1; i < w->tabFichero->count(); ++i) QVERIFY(!w->tabFichero->isTabEnabled(i));
        QTest::keyClicks(Linea(w, kNombre), QStringLiteral("Furgoneta"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        Vaciar();
        QVERIFY(!vigilada);
        QCOMPARE(CampoCaja(7, QStringLiteral("Nombre")).Texto(), QStringLiteral("Furgoneta"));
    }

    // The balance and the monthly tabs of the box on screen, filled on F5,
    // printed with the box in the title, emptied by another box.
    void pestanas() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
        Caja(2, QStringLiteral("Norte"));
        Caja(3, QStringLiteral("Central"));
        Movimiento(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), QStringLiteral("Vencimiento"), 1, 100, 3);
        Movimiento(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), QStringLiteral("Fecha"), 2, 40, 3);
        Movimiento(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), QStringLiteral("Fecha"), 3, 7, 2);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("&Estadísticas"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Acumulados"));
        PestanaEstadisticas* est = w->Estadisticas();
        w->tabFichero->setCurrentIndex(1);
        w->tabFichero_Click();
        QCOMPARE(QApplication::focusWidget(), est->lvEstadisticas);
        QCOMPARE(est->lvEstadisticas->topLevelItemCount(), 0);
        Tecla(Qt::Key_F5);
        const QStringList filas = Filas(est->lvEstadisticas);
        QCOMPARE(filas.size(), 13);
        QCOMPARE(filas.at(0), QStringLiteral("Saldo Actual|60,00|60,00"));
        QCOMPARE(filas.at(1), QStringLiteral("Nº Total Recibos|1|1"));
        QCOMPARE(filas.at(12), QStringLiteral("Importe Total Gastos|40,00|40,00"));
        est->texFecha_2->setText(QStringLiteral("01-01-2024"));
        est->texFecha_3->setText(QStringLiteral("31-12-2024"));
        est->chkFecha_1->setChecked(true);
        est->lvEstadisticas->setFocus();
        Tecla(Qt::Key_F5);
        Tecla(Qt::Key_F8);
        const QStringList textos = e->impresion.Textos();
        QVERIFY(textos.contains(QStringLiteral("Estadísticas de la caja : 3 - Central")));
        QVERIFY(textos.contains(QStringLiteral("Desde 01-01-2024 Hasta 31-12-2024")));

        PestanaAcumulados* acu = w->Acumulados();
        acu->hoy = QDate(2024, 2, 10);
        w->tabFichero->setCurrentIndex(2);
        w->tabFichero_Click();
        Tecla(Qt::Key_F5);
        QCOMPARE(acu->lvAcumulados->columnCount(), 13);
        QCOMPARE(acu->comAcumulados1->count(), 6);
        const QString z = QStringLiteral("|0|0,00");
        QCOMPARE(Filas(acu->lvAcumulados),
                 (QStringList{QStringLiteral("enero 2024|1|100,00") + z + z + z + z + z,
                              QStringLiteral("febrero 2024") + z + z + z + z + z + QStringLiteral("|1|40,00"),
                              QStringLiteral("Suma|1|100,00") + z + z + z + z + QStringLiteral("|1|40,00"),
                              QStringLiteral("Media Mensual|0,5|50,00") + z + z + z + z + QStringLiteral("|0,5|20,00")}));
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("2"));
        QCOMPARE(acu->lvAcumulados->topLevelItemCount(), 0);
        QCOMPARE(est->lvEstadisticas->topLevelItemCount(), 0);
    }

    // Opened at a code that names no box: said, the last box shown.
    void codigoBusqueda() {
        Caja(3, QStringLiteral("Central"));
        e->ui.Responder(Respuesta::Aceptar);
        auto* w = AbrirCon("CodigoBusqueda", QStringLiteral("9"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró la caja  con código 9")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Cajas"));
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("3"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaCajas)
#include "tst_frmCajas.moc"
