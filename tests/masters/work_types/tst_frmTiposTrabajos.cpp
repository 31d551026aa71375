// The work types window offscreen inside the real main window: its record
// messages and hints, and its three tabs on the work reports of a type (by
// work, month by month and one by one).

#include "app/Composicion.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/design/ListaFiguras.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/work_types/frmTiposTrabajos.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// Only code and name are given, so a type's notes are left unset.
void Tipo(int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Trabajos")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre).Guardar();
}

// The currency is fixed at 2, the euro, so the expected totals are plain sums of hours times
// price. Work 0 means no work, and the employee is 4 unless a test needs another.
void Parte(int numero, const QDate& fecha, int tipo, int obra, double horas, double precio, int empleado = 4) {
    pruebas::Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), numero},
                                                            {QStringLiteral("Fecha"), fecha},
                                                            {QStringLiteral("Moneda"), 2},
                                                            {QStringLiteral("Empleado"), empleado},
                                                            {QStringLiteral("Obra"), obra},
                                                            {QStringLiteral("Tipo de Trabajo"), tipo},
                                                            {QStringLiteral("Horas"), horas},
                                                            {QStringLiteral("Precio"), precio}});
}

// Type 3 with reports of work 1 (10, December 2024), of work 0 (20, January
// 2025) and of work 9, which no longer exists (30, January 2025); type 5 has none.
void ConPartes() {
    // Work 1 and employee 4 are the only ones on file; work 9 and employee 8, used by report 3,
    // are left out on purpose.
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Empleados")).Con(QStringLiteral("Codigo"), 4).Con(QStringLiteral("Nombre"), QStringLiteral("SOTO")).Guardar();
    Tipo(3, QStringLiteral("Barnizado"));
    Tipo(5, QStringLiteral("Lijado"));
    Parte(1, QDate(2024, 12, 10), 3, 1, 1, 10);
    Parte(2, QDate(2025, 1, 3), 3, 0, 2, 10);
    // Its employee, 8, is not on file, which gives the "NO EXISTE" row in documentos. The amounts
    // are 1 x 10, 2 x 10 and 3 x 10, so any sum shows which reports were counted.
    Parte(3, QDate(2025, 1, 20), 3, 9, 3, 10, 8);
}

// Turns a list into one text per row, its first columns joined by bars, so that a single
// comparison checks contents, row order and row count. Child items and further columns are left
// out.
QStringList Filas(const QTreeWidget* lista, int columnas) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace

// Each test gets a new main window from init. ConPartes is called before the window opens, and
// primer_registro then moves to type 3, the lowest code, because the window opens on the highest.
class PruebaVentanaTiposTrabajos : public PruebaConPrincipal {
    Q_OBJECT

    frmTiposTrabajos* Abrir() { return qobject_cast<frmTiposTrabajos*>(AbrirDesde(QStringLiteral("mnuFicTiposTrabajos"))); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        // One currency only, so the lists compared below hold plain euro figures.
        gDual = false;
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        // Pending edits are dropped before closing, so that a window left modified by a test does
        // not ask about saving.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (auto* w = qobject_cast<frmMaestro*>(sub->widget())) w->Ciclo().cancela_registro();
        CerrarPrincipal();
    }

    void mensajes() {
        Tipo(0, QStringLiteral("Varios"));
        Tipo(3, QStringLiteral("Barnizado"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->property("HelpContextID").toInt(), 3004);
        // The record's own tab and the three on its reports.
        QCOMPARE(w->tabFichero->count(), 4);
        QCOMPARE(w->etiCampo.at(22)->text(), QStringLiteral("Observaciones:"));
        QCOMPARE(PistaSobre(w->toolFichero, 10), QStringLiteral("Muestra los datos del siguiente tipo de trabajo "));
        QCOMPARE(PistaSobre(w->toolFichero, 3), QStringLiteral("Cancela el proceso de añadir o modificar un tipo de trabajo "));
        // The tab choice focuses the notes.
        w->tabFichero->setCurrentIndex(1);
        // The focus moves when the tab changes, so the test has to go away and come back; choosing
        // tab 0 while it is already current would do nothing.
        w->tabFichero->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(3));
        // The window opens on type 3, the highest code. The answer No leaves it in place for the
        // checks that follow.
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del tipo de trabajo \n3 - Barnizado"));
        w->PonerTexto(3, QStringLiteral("nota"));
        // Cancelling the question keeps both the change and the current record, so the edit has to
        // be cancelled before the second primer_registro can move without asking.
        e->ui.Responder(Respuesta::Cancelar);
        w->Ciclo().primer_registro();
        QCOMPARE(e->Textos().last(), QStringLiteral("El tipo de trabajo actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        w->Ciclo().cancela_registro();
        w->Ciclo().primer_registro();
        // The window is now on type 0, whose deletion is refused without asking for confirmation.
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar el tipo de trabajo con este código."));
        // Letters ask again; seven digits keep six; a used code is refused.
        e->ui.ResponderEntrada(QStringLiteral("x1"));
        e->ui.Responder(Respuesta::Aceptar);
        // Used for the second request, after "x1" was rejected with a message. Its first six
        // digits make the new code 765432, whose name is checked to be that of type 0, the record
        // copied.
        e->ui.ResponderEntrada(QStringLiteral("7654321"));
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo tipo de trabajo "));
        QCOMPARE(e->Textos().last(), QStringLiteral("Solo se permiten códigos numéricos"));
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT Nombre FROM \"Tipos de Trabajos\" WHERE Codigo = 765432").Texto(),
                 QStringLiteral("Varios"));
        e->ui.ResponderEntrada(QStringLiteral("3"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe un tipo de trabajo con ese código."));
        // The code to look for is set first and Form_Activate, which reads it, is called directly,
        // so the search runs without another window having to open this one. No type 7 exists.
        w->CodigoBusqueda = QStringLiteral("7");
        e->ui.Responder(Respuesta::Aceptar);
        w->Form_Activate();
        QCOMPARE(e->Textos().last(), QStringLiteral("No se encontró el tipo de trabajo  con código 7"));
        QCOMPARE(VentanaMaestro(QStringLiteral("Tipos de Trabajos")), QStringLiteral("frmTiposTrabajos"));
    }

    // The statistics by work: the report of no work and of a deleted work count in "[Todos]" only.
    void estadisticas() {
        ConPartes();
        auto* w = Abrir();
        QVERIFY(w);
        w->Ciclo().primer_registro();
        QCOMPARE(w->Texto(0), QStringLiteral("3"));
        w->tabFichero->setCurrentIndex(1);
        QApplication::processEvents();
        // The list is filled on F5, so the key comes after the tab has been chosen and its events
        // processed.
        Tecla(Qt::Key_F5);
        QCOMPARE(Filas(w->Estadisticas->lvEstadisticas, 3),
                 (QStringList{"Nº Total P. Trabajo|3|1", "Importe Total P. Trabajo|60,00|10,00", "Fecha Ultimo P. Trabajo|20-01-2025|10-12-2024",
                              "Importe Ultimo P. Trabajo|30,00|10,00", "Fecha Primer P. Trabajo|10-12-2024|10-12-2024",
                              "Importe Primer P. Trabajo|10,00|10,00"}));
    }

    // Month by month from December to January: three reports over two months.
    void acumulados() {
        ConPartes();
        auto* w = Abrir();
        QVERIFY(w);
        w->Ciclo().primer_registro();
        w->tabFichero->setCurrentIndex(2);
        PestanaAcumulados* a = w->Acumulados;
        // The tab's current day is fixed before F5, so the months listed end in January 2025
        // whatever the day the test is run.
        a->hoy = QDate(2025, 1, 31);
        Tecla(Qt::Key_F5);
        // January adds reports 2 and 3: 20 + 30 = 50. The averages divide by the two months: 3 / 2
        // = 1,5 reports and 60 / 2 = 30,00.
        QCOMPARE(Filas(a->lvAcumulados, 3), (QStringList{"diciembre 2024|1|10,00", "enero 2025|2|50,00", "Suma|3|60,00", "Media Mensual|1,5|30,00"}));
        QCOMPARE(a->comAcumulados1->count(), 1);
        QCOMPARE(figuras::TituloListado(QStringLiteral("Acumulados"), w->Acumulados->Vinculo()),
                 QStringLiteral("Acumulados del tipo de trabajo : 3 - Barnizado"));
    }

    // The reports one by one, with their employee; "[Todos]" and the one kind list the same rows.
    void documentos() {
        ConPartes();
        auto* w = Abrir();
        QVERIFY(w);
        w->Ciclo().primer_registro();
        w->tabFichero->setCurrentIndex(3);
        QApplication::processEvents();
        PestanaDocumentos* d = w->Documentos;
        QCOMPARE(d->comTipDocumentos->count(), 2);
        QCOMPARE(d->lvDocumentos->headerItem()->text(3), QStringLiteral("Empleado"));
        Tecla(Qt::Key_F5);
        // Newest first, so the row order is the reverse of the report numbers. An employee who is
        // not on file keeps the code and gets the fixed text instead of a name.
        const QStringList filas{"Partes de Trabajo|3|20-01-2025|8 -  ¡¡ NO EXISTE !! |30,00", "Partes de Trabajo|2|03-01-2025|4 - SOTO|20,00",
                                "Partes de Trabajo|1|10-12-2024|4 - SOTO|10,00"};
        QCOMPARE(Filas(d->lvDocumentos, 5), filas);
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("60,00"));
        d->comTipDocumentos->setCurrentIndex(1);
        // The tab's handler for the choice is called directly after the index is set, and Calcular
        // then fills the list again under the new choice.
        d->comTipDocumentos_Click();
        d->Calcular();
        QCOMPARE(Filas(d->lvDocumentos, 5), filas);
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        // A type without reports: "[Ninguno]", its total zero, the selection empty until clicked.
        w->Ciclo().ultimo_registro();
        QCOMPARE(w->Texto(0), QStringLiteral("5"));
        d->Calcular();
        QCOMPARE(Filas(d->lvDocumentos, 1), QStringList{QStringLiteral("[Ninguno]")});
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
        // The total of the selection is empty, not zero, until a sum is asked for;
        // suma_seleccionados below turns it into 0,00.
        QCOMPARE(d->etiNombre_51->text(), QString());
        // The "[Ninguno]" row can be selected but stands for no report, so F6 on it must open
        // nothing: the types window remains the only subwindow.
        d->lvDocumentos->setCurrentItem(d->lvDocumentos->topLevelItem(0));
        Tecla(Qt::Key_F6);
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("0,00"));
    }

    // "ver" opens the report in the report window at its number.
    void verParte() {
        ConPartes();
        auto* w = Abrir();
        QVERIFY(w);
        w->Ciclo().primer_registro();
        w->tabFichero->setCurrentIndex(3);
        QApplication::processEvents();
        w->Documentos->Calcular();
        // Rows count from 0 and run from the newest, so row 1 is report 2, the number expected in
        // the window that opens.
        w->Documentos->lvDocumentos->setCurrentItem(w->Documentos->lvDocumentos->topLevelItem(1));
        w->Documentos->Ver();
        // The report window opens and moves to its number over several rounds of events, so it is
        // looked at only after them.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // Cast to the common base of the record windows; the object name checked next tells which
        // window it is.
        auto* parte = qobject_cast<frmMaestro*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(parte);
        QCOMPARE(parte->objectName(), QStringLiteral("frmPartesTrabajo"));
        QCOMPARE(parte->Texto(0), QStringLiteral("2"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaTiposTrabajos)

}  // namespace PRUEBA_UNICA

#include "tst_frmTiposTrabajos.moc"
