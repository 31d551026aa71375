// The phone book in the real main window, driven by keys: which lines are
// stored and where, which tab a change of tab and a close write, F5, the
// search through the look-up window, the cells' limits, a save that fails
// and a file that cannot be used.
//
// "AGENDA.MDB" fresh for every case, with the entries a case adds.

#include "AgendaPrueba.h"
#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "gui/RejillaEditable.h"
#include "lookup/frmBuscar.h"
#include "support/Comparar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmTelefonos.h"
#include "utilities/modAgenda.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>

namespace PRUEBA_UNICA {

using namespace pruebas;

class PruebaTelefonos : public PruebaConPrincipal {
    Q_OBJECT

    frmTelefonos* Abrir() { return AbrirHija<frmTelefonos>(principal->Area(), principal->Item(QStringLiteral("mnuUtiTelefonos"))); }
    int Abiertas() { return static_cast<int>(Hijas<frmTelefonos>(principal->Area()).size()); }
    static RejillaEditable* Rejilla(frmTelefonos* w, int pestana) { return w->gridTelefonos[static_cast<std::size_t>(pestana)]; }
    // Types into a cell of the tab shown: the cell made current, the text typed, then Enter.
    static void Escribir(frmTelefonos* w, int linea, int columna, const QString& texto, bool confirmar = true) {
        RejillaEditable* g = Rejilla(w, w->tabFichero->currentIndex());
        g->setCurrentCell(linea - 1, columna);
        g->setFocus();
        Teclear(texto);
        if (confirmar) Tecla(Qt::Key_Return);
    }
    static QString Linea(frmTelefonos* w, int pestana, int linea) {
        const RejillaEditable* g = Rejilla(w, pestana);
        return g->Texto(linea - 1, 0) + QLatin1Char('|') + g->Texto(linea - 1, 1) + QLatin1Char('|') + g->Texto(linea - 1, 2);
    }
    void Cerrar(frmTelefonos* w) {
        w->salir();
        Procesar();
        QCOMPARE(Abiertas(), 0);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        CrearAgendaPrueba();
    }
    void cleanup() { CerrarPrincipal(); }

    void pestanas() {
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Teléfonos"));
        QCOMPARE(w->tabFichero->count(), 12);
        QCOMPARE(w->tabFichero->tabText(0), QStringLiteral("&A-B"));
        QCOMPARE(w->tabFichero->tabText(6), QStringLiteral("&M-N-Ñ"));
        QCOMPARE(w->tabFichero->tabText(11), QStringLiteral("&Y-Z"));
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        for (RejillaEditable* g : w->gridTelefonos) {
            QCOMPARE(g->rowCount(), 50);
            QCOMPARE(g->columnCount(), 3);
        }
        QCOMPARE(Rejilla(w, 0)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Teléfono"));
        QCOMPARE(QApplication::focusWidget(), Rejilla(w, 0));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // By keys alone: the window opens showing its three columns whole, and
    // Tab from the tab bar reaches the first cell, which takes the typing.
    void teclado() {
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        RejillaEditable* g = Rejilla(w, 0);
        QVERIFY2(g->horizontalHeader()->length() <= g->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(g->horizontalHeader()->length()).arg(g->viewport()->width())));
        QVERIFY(!g->horizontalScrollBar()->isVisible());
        w->tabFichero->tabBar()->setFocus(Qt::MouseFocusReason);
        Tecla(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g);
        Teclear(QStringLiteral("Ana"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Linea(w, 0, 1), QStringLiteral("Ana||"));
    }

    // Tab to the next cell and F2 on a cell edit as a click and typing do:
    // the typing goes to the grid's own box, on the cell reached (F2 on the
    // cell's text, the caret at its end), and Enter puts it in the cell.
    void tabYF2() {
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        RejillaEditable* g = Rejilla(w, 0);
        Escribir(w, 1, 0, QStringLiteral("Ana"));
        g->setCurrentCell(0, 0);
        g->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(g->currentColumn(), 1);
        Teclear(QStringLiteral("555"));
        QCOMPARE(QApplication::focusWidget(), g->Caja());
        Tecla(Qt::Key_Return);
        QCOMPARE(Linea(w, 0, 1), QStringLiteral("Ana|555|"));
        g->setCurrentCell(0, 0);
        g->setFocus();
        Tecla(Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), g->Caja());
        Teclear(QStringLiteral("s"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Linea(w, 0, 1), QStringLiteral("Anas|555|"));
        // Tab from the box keeps the typing and goes on; from a line's last cell to the next line.
        g->setCurrentCell(0, 2);
        g->setFocus();
        Teclear(QStringLiteral("Sra"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(Linea(w, 0, 1), QStringLiteral("Anas|555|Sra"));
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 0);
        QCOMPARE(QApplication::focusWidget(), g);
        Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 2);
    }

    // Only lines with a telephone are stored, on their own line numbers, and
    // come back there.
    void lineasGuardadas() {
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(2);
        Escribir(w, 1, 0, QStringLiteral("Ana"));
        Tecla(Qt::Key_Right);  // past the telephone
        Teclear(QStringLiteral("ana@correo.es"));
        Tecla(Qt::Key_Return);
        Escribir(w, 3, 1, QStringLiteral("961234567"));
        Escribir(w, 7, 0, QStringLiteral("Barnices Perez"));
        Teclear(QStringLiteral("600111222"));  // Enter moved on to the telephone
        Tecla(Qt::Key_Return);
        QCOMPARE(Rejilla(w, 2)->currentColumn(), 2);
        Cerrar(w);
        QCOMPARE(EntradasGuardadas(QStringLiteral("2")), (QStringList{"3||961234567|", "7|Barnices Perez|600111222|"}));
        w = Abrir();
        QVERIFY(w);
        QCOMPARE(Linea(w, 2, 7), QStringLiteral("Barnices Perez|600111222|"));
        QCOMPARE(Linea(w, 2, 3), QStringLiteral("|961234567|"));
        QCOMPARE(Linea(w, 2, 1), QStringLiteral("||"));
    }

    // Leaving "&A-B" for "&C-D" writes tab 0; closing (Ctrl+S) then writes tab 1 only.
    void pestanaQueSeEscribe() {
        GuardarEntrada(QStringLiteral("0"), 1, QStringLiteral("Abad"), QStringLiteral("911"));
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        // Rows another window wrote meanwhile: a write of their tab replaces them.
        for (const char* letra : {"0", "1", "5"}) GuardarEntrada(QString::fromLatin1(letra), 9, QStringLiteral("Otra"), QStringLiteral("999"));
        w->tabFichero->setCurrentIndex(1);
        Procesar();
        QCOMPARE(EntradasGuardadas(QStringLiteral("0")), QStringList{"1|Abad|911|"});
        QCOMPARE(EntradasGuardadas(QStringLiteral("1")), QStringList{"9|Otra|999|"});
        QCOMPARE(Rejilla(w, 1)->currentRow(), 0);
        QCOMPARE(Rejilla(w, 1)->currentColumn(), 0);
        QCOMPARE(QApplication::focusWidget(), Rejilla(w, 1));
        Tecla(Qt::Key_S, Qt::ControlModifier);
        Procesar();
        QCOMPARE(Abiertas(), 0);
        QVERIFY(EntradasGuardadas(QStringLiteral("1")).isEmpty());
        QCOMPARE(EntradasGuardadas(QStringLiteral("5")), QStringList{"9|Otra|999|"});
    }

    // F5 brings the stored text back and keeps a line typed into an empty one.
    void f5() {
        GuardarEntrada(QStringLiteral("0"), 1, QStringLiteral("Abad"), QStringLiteral("911"), QStringLiteral("abad@x.es"));
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        Escribir(w, 1, 0, QStringLiteral("Cambiado"));
        Escribir(w, 4, 1, QStringLiteral("622"), false);  // still in the box
        Tecla(Qt::Key_F5);
        QCOMPARE(Linea(w, 0, 1), QStringLiteral("Abad|911|abad@x.es"));
        QCOMPARE(Linea(w, 0, 4), QStringLiteral("|622|"));
        QCOMPARE(Rejilla(w, 0)->currentRow(), 0);
        w->tabFichero->setCurrentIndex(1);
        Procesar();
        QCOMPARE(EntradasGuardadas(QStringLiteral("0")), (QStringList{"1|Abad|911|abad@x.es", "4||622|"}));
    }

    // The search: an entry of another tab shows that tab at line 1; one of the
    // tab shown changes nothing; "[Ninguno]" shows the first tab.
    void busqueda_data() {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("lineaActual");
        QTest::newRow("en otra pestaña") << "Gar" << 3 << 0;
        QTest::newRow("en la pestaña mostrada") << "Rui" << 8 << 4;
        QTest::newRow("ninguno") << "Zzz" << 0 << 0;
    }
    void busqueda() {
        QFETCH(QString, buscado);
        QFETCH(int, pestana);
        QFETCH(int, lineaActual);
        GuardarEntrada(QStringLiteral("3"), 6, QStringLiteral("García"), QStringLiteral("962"));
        GuardarEntrada(QStringLiteral("8"), 2, QStringLiteral("Ruiz"), QStringLiteral("963"));
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(8);
        Procesar();
        Escribir(w, 5, 1, QStringLiteral("555"));
        QString campo;
        AlAbrirModal([&](QWidget* m) {
            auto* b = qobject_cast<frmBuscar*>(m);
            QVERIFY(b);
            QTRY_VERIFY(b->Activada);
            campo = b->comCampoBusqueda->currentText();
            b->optBusEmpieza->setChecked(true);
            b->texBusqueda->setText(buscado);
            QTest::keyClick(b->texBusqueda, Qt::Key_Return);
            QCOMPARE(b->Modelo()->rowCount(), 1);
            b->lvRegistros->setCurrentIndex(b->Modelo()->index(0, 0));
            b->btnSeleccionar->click();
        });
        Tecla(Qt::Key_B, Qt::ControlModifier);
        Procesar();
        QCOMPARE(campo, QStringLiteral("Nombre"));
        QCOMPARE(w->tabFichero->currentIndex(), pestana);
        QCOMPARE(Rejilla(w, pestana)->currentRow(), lineaActual);
        // Leaving tab 8 wrote it, with the line typed; staying wrote nothing.
        QCOMPARE(EntradasGuardadas(QStringLiteral("8")).size(), pestana == 8 ? 1 : 2);
        QCOMPARE(Linea(w, 8, 5), QStringLiteral("|555|"));
    }

    // The cells stop at 40, 10 and 40 characters; Enter on "E-Mail" stays.
    void limites_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("limite");
        QTest::newRow("Nombre") << 0 << 40;
        QTest::newRow("Teléfono") << 1 << 10;
        QTest::newRow("E-Mail") << 2 << 40;
    }
    void limites() {
        QFETCH(int, columna);
        QFETCH(int, limite);
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        Escribir(w, 2, columna, QString(limite + 3, QLatin1Char('7')), false);
        QCOMPARE(Rejilla(w, 0)->Caja()->text().size(), limite);
        Tecla(Qt::Key_Return);
        QCOMPARE(Rejilla(w, 0)->Texto(1, columna), QString(limite, QLatin1Char('7')));
        QCOMPARE(Rejilla(w, 0)->currentColumn(), std::min(columna + 1, 2));
        QCOMPARE(Rejilla(w, 0)->currentRow(), 1);
    }

    // A save that fails after its delete leaves the stored tab whole; the tab
    // left stays in front as typed; the error is reported.
    void guardadoFallido() {
        GuardarEntrada(QStringLiteral("0"), 3, QStringLiteral("Abad"), QStringLiteral("911"));
        frmTelefonos* w = Abrir();
        QVERIFY(w);
        pruebas::EjecutarSqlite(kFicheroAgenda,
                                "CREATE TRIGGER falla BEFORE INSERT ON Telefonos WHEN NEW.Linea = 2 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        Escribir(w, 2, 1, QStringLiteral("600"));
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->tabFichero->setCurrentIndex(1);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(EntradasGuardadas(QStringLiteral("0")), QStringList{"3|Abad|911|"});
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(Linea(w, 0, 2), QStringLiteral("|600|"));
        EjecutarEnAgenda("DROP TRIGGER falla");
        Cerrar(w);
        QCOMPARE(EntradasGuardadas(QStringLiteral("0")), (QStringList{"2||600|", "3|Abad|911|"}));
    }

    void cargaFallida_data() {
        QTest::addColumn<QString>("fichero");
        QTest::newRow("no existe") << "ninguno";
        QTest::newRow("sin la tabla") << "sin tabla";
        QTest::newRow("sin índice") << "sin indice";
    }
    void cargaFallida() {
        QFETCH(QString, fichero);
        if (fichero == QLatin1String("ninguno")) {
            QVERIFY(QFile::remove(kFicheroAgenda));
        } else {
            db::BaseDatos bd = db::BaseDatos::Abrir(kFicheroAgenda);
            bd.DropTable(kTablaTelefonos);
            if (fichero == QLatin1String("sin indice")) {
                db::DefinicionTabla d = catalogo::TablasAgenda().at(1);
                d.indices.clear();
                bd.CreateTable(d);
            }
        }
        e->ui.Responder(ui::Respuesta::Aceptar);
        principal->Item(QStringLiteral("mnuUtiTelefonos"))->trigger();
        QTRY_COMPARE(Abiertas(), 0);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(QFile::exists(kFicheroAgenda), fichero != QLatin1String("ninguno"));
    }
};

REGISTRAR_PRUEBA(PruebaTelefonos)

}  // namespace PRUEBA_UNICA

#include "tst_frmTelefonos.moc"
