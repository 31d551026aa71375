// The discount table window offscreen inside the real main window, its
// saves read back from the company file with sqlite3 itself: which box is
// which cell, the keys and the reformatting of the boxes, the exit question,
// two windows at once and a file whose table has no row.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "masters/discount_table/frmTablaDescuentos.h"
#include "masters/discount_table/modTablaDescuentos.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <sqlite3.h>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// A cell as the file holds it, read past the program's own layer; "" for Null.
QString Celda(const QString& campo) {
    sqlite3* bd = nullptr;
    sqlite3_open_v2(QFile::encodeName(gRutaEmpresa).constData(), &bd, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "SELECT \"" + campo.toLatin1() + "\" FROM \"Tabla Descuentos\"";
    sqlite3_prepare_v2(bd, sql.constData(), -1, &s, nullptr);
    QString r = QStringLiteral("sin fila");
    if (sqlite3_step(s) == SQLITE_ROW)
        r = sqlite3_column_type(s, 0) == SQLITE_NULL ? QString() : QString::number(sqlite3_column_double(s, 0), 'g', 10);
    sqlite3_finalize(s);
    sqlite3_close(bd);
    return r;
}

// The 25 cells of the model file with values, the 75 the upgrade adds empty.
void ComoActualizada() {
    std::vector<db::SentenciaSql> vacios, llenos;
    for (int p = 0; p < 10; ++p)
        for (int a = 0; a < 10; ++a) {
            const bool lleno = p >= 1 && p <= 5 && a >= 1 && a <= 5;
            (lleno ? llenos : vacios)
                .push_back(db::SentenciaSql("%1 = %2", {db::Identificador::De(CampoDescuento(p, a)),
                                                        db::SentenciaSql::Parametro(lleno ? db::Valor(5) : db::Valor())}));
        }
    vacios.insert(vacios.end(), llenos.begin(), llenos.end());
    BaseDatosCompartida().Execute(db::SentenciaSql("UPDATE [Tabla Descuentos] SET %1", {db::SentenciaSql::Unir(vacios, ", ")}));
}

}  // namespace

class PruebaVentanaTablaDescuentos : public PruebaConPrincipal {
    Q_OBJECT

    frmTablaDescuentos* Abrir() { return qobject_cast<frmTablaDescuentos*>(AbrirDesde(QStringLiteral("mnuFicTablaDescuentos"))); }
    static QLineEdit* Caja(frmTablaDescuentos* w, int i) { return w->bdCampo.at(static_cast<std::size_t>(i)); }
    // A click, as the mouse gives it: the box being typed in is left first.
    static void Pulsar(QPushButton* boton) {
        QTest::mouseClick(boton, Qt::LeftButton);
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        gDecimalesDescuento = 2;
    }
    void cleanup() { CerrarPrincipal(); }

    void abiertaDesdeElMenu() {
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tabla de Descuentos"));
        QCOMPARE(w->property("HelpContextID").toInt(), 2010);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("CLIENTES / PROVEEDORES"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("etiNumero_13"))->text(), QStringLiteral("3"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label40"))->text(), QStringLiteral("S"));
        QCOMPARE(w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^etiPorcentaje_"))).size(), 100);
        QCOMPARE(w->btnAceptar->text(), QStringLiteral("&Actualizar"));
        QCOMPARE(w->btnAceptar->toolTip(), QStringLiteral("Actualiza los datos de empresa"));
        QCOMPARE(w->btnCerrar->toolTip(), QStringLiteral("Cierra el fichero"));
        QVERIFY(!w->btnAceptar->isEnabled());
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("0,00"));
        // Enter goes along a row, Escape back; neither closes the window.
        Caja(w, 9)->setFocus();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Caja(w, 10));
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Caja(w, 9));
        QVERIFY(w->isVisible());
    }

    // Box i is field "C" & (i mod 10) & (i \ 10): the column is the party class.
    void cajaYCampo_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("campo");
        QTest::newRow("caja 1") << 1 << "C10";
        QTest::newRow("caja 10") << 10 << "C01";
        QTest::newRow("fila 3, columna 2") << 32 << "C23";
        QTest::newRow("caja 99") << 99 << "C99";
    }
    void cajaYCampo() {
        QFETCH(int, caja);
        QFETCH(QString, campo);
        auto* w = Abrir();
        Escribir(Caja(w, caja), QStringLiteral("7"));
        QVERIFY(w->btnAceptar->isEnabled());
        Pulsar(w->btnAceptar);
        QVERIFY(!w->btnAceptar->isEnabled());
        QVERIFY(!w->modificado());
        QCOMPARE(Celda(campo), QStringLiteral("7"));
        QCOMPARE(Celda(QStringLiteral("C55")), QStringLiteral("0"));
    }

    // After the upgrade the 75 added cells show empty; Actualizar stores 0 in them.
    void ficheroActualizado() {
        ComoActualizada();
        auto* w = Abrir();
        int vacias = 0;
        for (QLineEdit* c : w->bdCampo) vacias += c->text().isEmpty();
        QCOMPARE(vacias, 75);
        QCOMPARE(Caja(w, 12)->text(), QStringLiteral("5,00"));  // C21
        QCOMPARE(Caja(w, 0)->text(), QString());
        QCOMPARE(Celda(QStringLiteral("C00")), QString());
        Escribir(Caja(w, 12), QStringLiteral("6"));
        Pulsar(w->btnAceptar);
        QCOMPARE(Celda(QStringLiteral("C00")), QStringLiteral("0"));
        QCOMPARE(Celda(QStringLiteral("C99")), QStringLiteral("0"));
        QCOMPARE(Celda(QStringLiteral("C21")), QStringLiteral("6"));
        QCOMPARE(Celda(QStringLiteral("C11")), QStringLiteral("5"));
    }

    // What the boxes take and how a box is rewritten when left.
    void teclear_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("alSalir");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("punto decimal") << "12.5" << "12,5" << "12,50" << "12.5";
        QTest::newRow("negativo") << "-5" << "-5" << "-5,00" << "-5";
        QTest::newRow("solo el signo") << "-" << "-" << "0,00" << "0";
        QTest::newRow("siete caracteres") << "1234567" << "123456" << "123.456,00" << "123456";
        QTest::newRow("letras") << "1a2" << "12" << "12,00" << "12";
        QTest::newRow("segunda coma") << "1,2,3" << "1,23" << "1,23" << "1.23";
    }
    void teclear() {
        QFETCH(QString, teclas);
        QFETCH(QString, escrito);
        QFETCH(QString, alSalir);
        QFETCH(QString, guardado);
        auto* w = Abrir();
        Escribir(Caja(w, 5), teclas);
        QCOMPARE(Caja(w, 5)->text(), escrito);
        Tecla(Qt::Key_Tab);
        QCOMPARE(Caja(w, 5)->text(), alSalir);
        Pulsar(w->btnAceptar);
        QCOMPARE(Celda(QStringLiteral("C50")), guardado);
    }

    // A text the box holds only by the program (pasted text or a doubled
    // minus reach it no other way) is read as the discount rules say.
    void textosQueLlegan_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("alSalir");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("miles") << "1.000,00" << "1.000,00" << "1000";
        QTest::newRow("doble signo") << "--5" << "5,00" << "5";
        QTest::newRow("texto") << "abc" << "0,00" << "0";
    }
    void textosQueLlegan() {
        QFETCH(QString, texto);
        QFETCH(QString, alSalir);
        QFETCH(QString, guardado);
        auto* w = Abrir();
        Caja(w, 7)->setFocus();
        Caja(w, 7)->setText(texto);
        Tecla(Qt::Key_Tab);
        QCOMPARE(Caja(w, 7)->text(), alSalir);
        Pulsar(w->btnAceptar);
        QCOMPARE(Celda(QStringLiteral("C70")), guardado);
    }

    // With no discount decimals the value is a whole number, shown and stored.
    void sinDecimales() {
        gDecimalesDescuento = 0;
        auto* w = Abrir();
        Escribir(Caja(w, 3), QStringLiteral("12,5"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(Caja(w, 3)->text(), QStringLiteral("13"));
        Pulsar(w->btnAceptar);
        QCOMPARE(Celda(QStringLiteral("C30")), QStringLiteral("13"));
    }

    // Salir closes at once when nothing changed since the last Actualizar;
    // after a change it asks: Yes closes unsaved, No and Cancel stay. The
    // close box asks the same.
    void salir_data() {
        QTest::addColumn<bool>("cambiar");
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<int>("respuesta");  // -1 no question
        QTest::addColumn<bool>("cerrada");
        QTest::newRow("tras actualizar") << false << false << -1 << true;
        QTest::newRow("sí") << true << false << int(Respuesta::Si) << true;
        QTest::newRow("no") << true << false << int(Respuesta::No) << false;
        QTest::newRow("cancelar") << true << false << int(Respuesta::Cancelar) << false;
        QTest::newRow("cruz, sí") << true << true << int(Respuesta::Si) << true;
        QTest::newRow("cruz, cancelar") << true << true << int(Respuesta::Cancelar) << false;
    }
    void salir() {
        QFETCH(bool, cambiar);
        QFETCH(bool, cruz);
        QFETCH(int, respuesta);
        QFETCH(bool, cerrada);
        auto* w = Abrir();
        QPointer<frmTablaDescuentos> vigilada(w);
        Escribir(Caja(w, 4), QStringLiteral("3"));
        Pulsar(w->btnAceptar);
        if (cambiar) Escribir(Caja(w, 4), QStringLiteral("9"));
        if (respuesta >= 0) e->ui.Responder(static_cast<Respuesta>(respuesta));
        if (cruz) qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        else Pulsar(w->btnCerrar);
        Vaciar();
        QCOMPARE(e->Textos(), respuesta >= 0 ? QStringList{QStringLiteral("¿Desea realmente salir y perder los cambios?")} : QStringList{});
        if (respuesta >= 0) QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Tabla de Descuentos"));
        QCOMPARE(!vigilada, cerrada);
        QCOMPARE(Celda(QStringLiteral("C40")), QStringLiteral("3"));
        if (vigilada) {
            QCOMPARE(Caja(w, 4)->text(), cruz ? QStringLiteral("9") : QStringLiteral("9,00"));
            QVERIFY(w->modificado());
            Caja(w, 5)->setFocus();
            QApplication::processEvents();
            Pulsar(w->btnAceptar);
        }
    }

    // The keys of every master window: Ctrl+G saves the box being typed in
    // and leaves nothing unsaved; Ctrl+S leaves this window, not the
    // program, asking first after a change with No (keep) the default.
    void teclasDeMaestro() {
        auto* w = Abrir();
        QPointer<frmTablaDescuentos> vigilada(w);
        Escribir(Caja(w, 4), QStringLiteral("3"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Celda(QStringLiteral("C40")), QStringLiteral("3"));
        QCOMPARE(Caja(w, 4)->text(), QStringLiteral("3,00"));
        Tecla(Qt::Key_Tab);
        QVERIFY(!w->modificado());
        QVERIFY(!w->btnAceptar->isEnabled());
        Escribir(Caja(w, 5), QStringLiteral("7"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        Vaciar();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Desea realmente salir y perder los cambios?")});
        QCOMPARE(e->ui.Mensajes().at(0).botones, ui::Botones::SiNoDefectoNo);
        QVERIFY(vigilada);
        QVERIFY(principal->isVisible());
        QCOMPARE(Caja(w, 5)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Celda(QStringLiteral("C50")), QStringLiteral("7"));
        Tecla(Qt::Key_S, Qt::ControlModifier);
        Vaciar();
        QVERIFY(!vigilada);
        QVERIFY(principal->isVisible());
    }

    // Two windows: the one saved last writes all its hundred cells.
    void dosVentanas() {
        auto* primera = Abrir();
        auto* segunda = Abrir();
        QVERIFY(primera && segunda && primera != segunda);
        Escribir(Caja(primera, 1), QStringLiteral("4"));
        Escribir(Caja(primera, 2), QStringLiteral("4"));
        Pulsar(primera->btnAceptar);
        QCOMPARE(Celda(QStringLiteral("C20")), QStringLiteral("4"));
        Escribir(Caja(segunda, 1), QStringLiteral("8"));
        Pulsar(segunda->btnAceptar);
        QCOMPARE(Celda(QStringLiteral("C10")), QStringLiteral("8"));
        QCOMPARE(Celda(QStringLiteral("C20")), QStringLiteral("0"));
    }

    // A file whose table has no row: the error when opening and at each
    // Actualizar, the boxes empty, and still no row.
    void sinFila() {
        BaseDatosCompartida().Execute("DELETE FROM [Tabla Descuentos]");
        e->ui.Responder(Respuesta::Aceptar);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº 3021.")));
        QCOMPARE(Caja(w, 0)->text(), QString());
        for (int vez = 0; vez < 2; ++vez) {
            Escribir(Caja(w, 0), QStringLiteral("5"));
            e->ui.Responder(Respuesta::Aceptar);
            Pulsar(w->btnAceptar);
            QCOMPARE(e->ui.Mensajes().size(), 2 + vez);
            QVERIFY(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº 3021.")));
            QVERIFY(w->modificado());
            QVERIFY(w->btnAceptar->isEnabled());
        }
        QCOMPARE(Celda(QStringLiteral("C00")), QStringLiteral("sin fila"));
        e->ui.Responder(Respuesta::Si);
        Pulsar(w->btnCerrar);
        Vaciar();
    }

    // A file without the table: reported once, and the window closes itself.
    void sinTabla() {
        BaseDatosCompartida().DropTable(QStringLiteral("Tabla Descuentos"));
        e->ui.Responder(Respuesta::Aceptar);
        principal->Item(QStringLiteral("mnuFicTablaDescuentos"))->trigger();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        Vaciar();
        QCOMPARE(principal->Area()->subWindowList().size(), 0);
        QCOMPARE(e->ui.Mensajes().size(), 1);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaTablaDescuentos)

}  // namespace PRUEBA_UNICA

#include "tst_frmTablaDescuentos.moc"
