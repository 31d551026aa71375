// The appointment book in the real main window, driven by keys: an empty
// day, the stored slots of a day, the saves on a change of day and on
// closing (the text still being typed included), two windows on one day, a
// save that fails, a file that cannot be used, and the company database
// left to the data windows.
//
// "AGENDA.MDB" fresh for every case; a stored day 2026-03-02 with line 5
// ("9:05", "Cliente García") when a case asks for it.

#include "AgendaPrueba.h"
#include "app/Composicion.h"
#include "core/modInicio.h"
#include "core/modVariablesPublicas.h"
#include "gui/RejillaEditable.h"
#include "support/Comparar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "support/Regional.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/modAgenda.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolBar>

namespace PRUEBA_UNICA {

using namespace pruebas;

namespace {

const QDate kDiaGuardado(2026, 3, 2);

}  // namespace

class PruebaAgenda : public PruebaConPrincipal {
    Q_OBJECT

    frmUtiAgenda* Abrir() { return AbrirHija<frmUtiAgenda>(principal->Area(), principal->Item(QStringLiteral("mnuUtiAgenda"))); }
    int Abiertas() { return static_cast<int>(Hijas<frmUtiAgenda>(principal->Area()).size()); }
    static void Elegir(frmUtiAgenda* w, const QDate& dia) {
        w->mvAgenda->setSelectedDate(dia);
        Procesar();
    }
    // Types into a cell of the grid: the cell made current, the text typed, then Enter.
    static void Escribir(frmUtiAgenda* w, int fila, int columna, const QString& texto, bool confirmar = true) {
        w->gridAgenda->setCurrentCell(fila, columna);
        w->gridAgenda->setFocus();
        Teclear(texto);
        if (confirmar) Tecla(Qt::Key_Return);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        CrearAgendaPrueba();
    }
    void cleanup() { CerrarPrincipal(); }

    // An empty day: the 35 time labels, empty descriptions; today chosen,
    // weeks from Monday; the pointer back to normal.
    void diaVacio() {
        frmUtiAgenda* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Agenda"));
        QCOMPARE(w->mvAgenda->selectedDate(), QDate::currentDate());
        QCOMPARE(w->DiaActual(), QDate::currentDate());
        QCOMPARE(w->mvAgenda->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(w->gridAgenda->rowCount(), 35);
        QCOMPARE(w->gridAgenda->Texto(0, 0), QStringLiteral("7:00"));
        QCOMPARE(w->gridAgenda->Texto(1, 0), QStringLiteral("7:30"));
        QCOMPARE(w->gridAgenda->Texto(5, 0), QStringLiteral("9:30"));
        QCOMPARE(w->gridAgenda->Texto(33, 0), QStringLiteral("23:30"));
        QCOMPARE(w->gridAgenda->Texto(34, 0), QStringLiteral("24:00"));
        for (int f = 0; f < 35; ++f) QVERIFY(w->gridAgenda->Texto(f, 1).isEmpty());
        QCOMPARE(w->gridAgenda->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descripción"));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // Closing an untouched day stores nothing.
        Tecla(Qt::Key_S, Qt::ControlModifier);
        Procesar();
        QCOMPARE(Abiertas(), 0);
        QVERIFY(CitasGuardadas(QDate::currentDate()).isEmpty());
    }

    // On any desktop the program's start sets its locale before the main
    // window is made: the Agenda, held in the main window's work area, is
    // Spanish, its weeks from Monday and its months in Spanish.
    void espanolEnCualquierEscritorio_data() {
        pruebas::ColumnaRegional();
        for (const QByteArray& r : pruebas::Regionales()) pruebas::FilaRegional("escritorio", r);
    }
    void espanolEnCualquierEscritorio() {
        CerrarPrincipal();
        USAR_REGIONAL_DE_LA_FILA();
        AplicarConfiguracionRegional();
        AbrirPrincipal();
        CrearAgendaPrueba();
        const QLocale espanol(QLocale::Spanish, QLocale::Spain);
        QCOMPARE(principal->locale(), espanol);
        frmUtiAgenda* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->locale(), espanol);
        QCOMPARE(w->mvAgenda->locale(), espanol);
        QCOMPARE(w->mvAgenda->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(w->mvAgenda->locale().standaloneMonthName(3), QStringLiteral("marzo"));
        QCOMPARE(w->mvAgenda->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
    }

    // A changed time label is stored only with a description and comes back;
    // Enter in a time cell goes to the description, in a description stays.
    void horaCambiada() {
        frmUtiAgenda* w = Abrir();
        QVERIFY(w);
        Escribir(w, 3, 0, QStringLiteral("10:15x"));  // the sixth character does not go in
        QCOMPARE(w->gridAgenda->currentRow(), 3);
        QCOMPARE(w->gridAgenda->currentColumn(), 1);
        Teclear(QStringLiteral("Reunion"));
        Tecla(Qt::Key_Return);
        QCOMPARE(w->gridAgenda->currentRow(), 3);
        QCOMPARE(w->gridAgenda->currentColumn(), 1);
        QVERIFY(!w->gridAgenda->Editando());
        Escribir(w, 5, 0, QStringLiteral("9:45"));  // a label without a description
        Elegir(w, kDiaGuardado);
        QCOMPARE(CitasGuardadas(QDate::currentDate()), QStringList{"4|10:15|Reunion"});
        QCOMPARE(w->gridAgenda->Texto(3, 0), QStringLiteral("8:30"));
        QCOMPARE(w->gridAgenda->Texto(5, 0), QStringLiteral("9:30"));
        Elegir(w, QDate::currentDate());
        QCOMPARE(w->gridAgenda->Texto(3, 0), QStringLiteral("10:15"));
        QCOMPARE(w->gridAgenda->Texto(3, 1), QStringLiteral("Reunion"));
        QCOMPARE(w->gridAgenda->Texto(5, 0), QStringLiteral("9:30"));
    }

    // A stored day shows its slots; an emptied description is gone at the next save.
    void diaGuardado() {
        GuardarCita(kDiaGuardado, 5, QStringLiteral("9:05"), QStringLiteral("Cliente García"));
        GuardarCita(kDiaGuardado, 7, QStringLiteral("10:00"), QStringLiteral("Taller"));
        frmUtiAgenda* w = Abrir();
        QVERIFY(w);
        Elegir(w, kDiaGuardado);
        QCOMPARE(w->gridAgenda->Texto(4, 0), QStringLiteral("9:05"));
        QCOMPARE(w->gridAgenda->Texto(4, 1), QStringLiteral("Cliente García"));
        QCOMPARE(w->gridAgenda->Texto(6, 1), QStringLiteral("Taller"));
        // Backspace opens the cell's own text; emptied and confirmed.
        w->gridAgenda->setCurrentCell(6, 1);
        w->gridAgenda->setFocus();
        Tecla(Qt::Key_Backspace);
        QCOMPARE(w->gridAgenda->Caja()->text(), QStringLiteral("Taller"));
        w->gridAgenda->Caja()->clear();
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        Procesar();
        QCOMPARE(Abiertas(), 0);
        QCOMPARE(CitasGuardadas(kDiaGuardado), QStringList{"5|9:05|Cliente García"});
    }

    // The day already shown chosen again neither saves nor reloads.
    void mismoDia() {
        frmUtiAgenda* w = Abrir();
        QVERIFY(w);
        Escribir(w, 0, 1, QStringLiteral("Nuevo"));
        GuardarCita(QDate::currentDate(), 2, QStringLiteral("7:30"), QStringLiteral("De otra ventana"));
        emit w->mvAgenda->selectionChanged();
        Procesar();
        QCOMPARE(CitasGuardadas(QDate::currentDate()), QStringList{"2|7:30|De otra ventana"});
        QCOMPARE(w->gridAgenda->Texto(0, 1), QStringLiteral("Nuevo"));
        QVERIFY(w->gridAgenda->Texto(1, 1).isEmpty());
    }

    // Text typed and not confirmed is stored with the day it was typed on,
    // whether the day changes or the window closes; Esc drops it.
    void sinConfirmar_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("otro día") << "dia";
        QTest::newRow("Ctrl+S") << "Ctrl+S";
        QTest::newRow("botón salir") << "salir";
        QTest::newRow("cierre de la ventana") << "cierre";
    }
    void sinConfirmar() {
        QFETCH(QString, como);
        frmUtiAgenda* w = Abrir();
        QVERIFY(w);
        Escribir(w, 2, 1, QStringLiteral("Descartado"), false);
        Tecla(Qt::Key_Escape);
        QVERIFY(w->gridAgenda->Texto(2, 1).isEmpty());
        Escribir(w, 4, 1, QStringLiteral("Pendiente"), false);
        QVERIFY(w->gridAgenda->Editando());
        if (como == QLatin1String("dia")) Elegir(w, kDiaGuardado);
        else if (como == QLatin1String("Ctrl+S")) Tecla(Qt::Key_S, Qt::ControlModifier);
        else if (como == QLatin1String("salir")) w->toolFichero->findChild<QAction*>(QStringLiteral("salir"))->trigger();
        else principal->Area()->activeSubWindow()->close();
        Procesar();
        QCOMPARE(CitasGuardadas(QDate::currentDate()), QStringList{"5|9:00|Pendiente"});
        QVERIFY(CitasGuardadas(kDiaGuardado).isEmpty());
        QCOMPARE(Abiertas(), como == QLatin1String("dia") ? 1 : 0);
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }

    // Two windows on the same day: the later save replaces the earlier.
    void dosVentanas_data() {
        QTest::addColumn<bool>("primeroLaPrimera");
        QTest::newRow("cierra la primera, luego la segunda") << true;
        QTest::newRow("cierra la segunda, luego la primera") << false;
    }
    void dosVentanas() {
        QFETCH(bool, primeroLaPrimera);
        frmUtiAgenda* a = Abrir();
        frmUtiAgenda* b = Abrir();
        QVERIFY(a && b && a != b);
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
        Escribir(a, 0, 1, QStringLiteral("Primera"));
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
        Escribir(b, 1, 1, QStringLiteral("Segunda"));
        (primeroLaPrimera ? a : b)->salir();
        Procesar();
        (primeroLaPrimera ? b : a)->salir();
        Procesar();
        QCOMPARE(Abiertas(), 0);
        QCOMPARE(CitasGuardadas(QDate::currentDate()),
                 QStringList{primeroLaPrimera ? QStringLiteral("2|7:30|Segunda") : QStringLiteral("1|7:00|Primera")});
    }

    // A save that fails after its delete leaves the stored day whole and is
    // reported; a change of day stays on the day as typed, a close closes.
    void guardadoFallido() {
        GuardarCita(QDate::currentDate(), 5, QStringLiteral("9:00"), QStringLiteral("Viejo"));
        frmUtiAgenda* w = Abrir();
        QVERIFY(w);
        pruebas::EjecutarSqlite(kFicheroAgenda,
                                "CREATE TRIGGER falla BEFORE INSERT ON Agenda WHEN NEW.Linea = 3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        Escribir(w, 2, 1, QStringLiteral("Nuevo"));
        e->ui.Responder(ui::Respuesta::Aceptar);
        Elegir(w, kDiaGuardado);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(CitasGuardadas(QDate::currentDate()), QStringList{"5|9:00|Viejo"});
        QCOMPARE(w->mvAgenda->selectedDate(), QDate::currentDate());
        QCOMPARE(w->DiaActual(), QDate::currentDate());
        QCOMPARE(w->gridAgenda->Texto(4, 1), QStringLiteral("Viejo"));
        QCOMPARE(w->gridAgenda->Texto(2, 1), QStringLiteral("Nuevo"));
        // Closing reports it too and closes.
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->salir();
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QCOMPARE(Abiertas(), 0);
        QCOMPARE(CitasGuardadas(QDate::currentDate()), QStringList{"5|9:00|Viejo"});
    }

    // A file that cannot be used: the error box at load, the window closes at
    // its first activation, nothing written; the program goes on.
    void cargaFallida_data() {
        QTest::addColumn<QString>("fichero");
        QTest::newRow("no existe") << "ninguno";
        QTest::newRow("no es una base de datos") << "basura";
        QTest::newRow("sin la tabla") << "sin tabla";
    }
    void cargaFallida() {
        QFETCH(QString, fichero);
        if (fichero == QLatin1String("ninguno")) {
            QVERIFY(QFile::remove(kFicheroAgenda));
        } else if (fichero == QLatin1String("basura")) {
            QVERIFY(QFile::remove(kFicheroAgenda));
            QFile f(kFicheroAgenda);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("esto no es una agenda");
        } else {
            EjecutarEnAgenda("DROP TABLE Agenda");
        }
        const QByteArray antes = pruebas::Contenido(kFicheroAgenda);
        e->ui.Responder(ui::Respuesta::Aceptar);
        principal->Item(QStringLiteral("mnuUtiAgenda"))->trigger();
        QTRY_COMPARE(Abiertas(), 0);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        QCOMPARE(QFile::exists(kFicheroAgenda), fichero != QLatin1String("ninguno"));
        QCOMPARE(pruebas::Contenido(kFicheroAgenda), antes);
    }

    // With the book open first, a data window still opens the company.
    void empresaDespues() {
        CerrarBaseDatosCompartida();
        QVERIFY(Abrir());
        QVERIFY(!BaseDatosCompartidaAbierta());
        principal->Item(QStringLiteral("mnuFicFamilias"))->trigger();
        Procesar();
        QVERIFY(BaseDatosCompartidaAbierta());
        QCOMPARE(principal->Area()->subWindowList().size(), 2);
        QCOMPARE(principal->Area()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmFamilias"));
    }
};

REGISTRAR_PRUEBA(PruebaAgenda)

}  // namespace PRUEBA_UNICA

#include "tst_frmUtiAgenda.moc"
