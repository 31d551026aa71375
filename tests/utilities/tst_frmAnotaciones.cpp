// The notes of a master record, the window driven by real keys: what it shows
// for a record, what a save stores (blank lines, line numbers, a failed write),
// what only moves lines, the close question, the hints and the print.
//
// The company: client 7 "Carpintería López", article "L'ARMARIO"; stored notes
//   Clientes 7:     1 "01-02" "Primera visita", 2 "" "", 3 "03-02" "Presupuesto"
//   Articulos "L*": 1 "" "Otro artículo"  (a code a wildcard would match)

#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/RejillaEditable.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QWindow>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

void Nota(db::BaseDatos& bd, const QString& fichero, const QString& codigo, int linea, const QString& fecha,
          const QString& descripcion) {
    pruebas::Fila(bd, QStringLiteral("Anotaciones"))
        .Con(QStringLiteral("Fichero"), fichero)
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Linea"), linea)
        .Con(QStringLiteral("Fecha"), fecha)
        .Con(QStringLiteral("Descripcion"), descripcion)
        .Guardar();
}

QString Plantilla(bool conNotas) {
    return pruebas::PlantillaConFilas(conNotas ? QStringLiteral("anotaciones") : QStringLiteral("anotaciones-vacia"), [conNotas] {
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::Fila(bd, QStringLiteral("Clientes"))
            .Con(QStringLiteral("Codigo"), 7)
            .Con(QStringLiteral("Razon Social"), QStringLiteral("Carpintería López"))
            .Guardar();
        pruebas::Fila(bd, QStringLiteral("Articulos"))
            .Con(QStringLiteral("Referencia"), QStringLiteral("L'ARMARIO"))
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Armario de roble"))
            .Guardar();
        if (!conNotas) return;
        Nota(bd, QStringLiteral("Clientes"), QStringLiteral("7"), 1, QStringLiteral("01-02"), QStringLiteral("Primera visita"));
        Nota(bd, QStringLiteral("Clientes"), QStringLiteral("7"), 2, QString(), QString());
        Nota(bd, QStringLiteral("Clientes"), QStringLiteral("7"), 3, QStringLiteral("03-02"), QStringLiteral("Presupuesto"));
        Nota(bd, QStringLiteral("Articulos"), QStringLiteral("L*"), 1, QString(), QStringLiteral("Otro artículo"));
    });
}

// The stored notes of a record as "línea|fecha|descripción".
QStringList Guardadas(const QString& fichero, const QString& codigo) {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        "SELECT Linea, Fecha, Descripcion FROM Anotaciones WHERE Fichero = ? AND Codigo = ? ORDER BY Linea",
        {db::Valor(fichero), db::Valor(codigo)});
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Field(0).Texto() + QLatin1Char('|') + rs.Field(1).Texto() + QLatin1Char('|') + rs.Field(2).Texto();
    return r;
}

const QStringList kNotasCliente{QStringLiteral("1|01-02|Primera visita"), QStringLiteral("2||"),
                                QStringLiteral("3|03-02|Presupuesto")};

// Typed as the user types: each key to the control focused by then.
void Teclear(const QString& texto) {
    for (const QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); }

QStringList Rejilla(const RejillaEditable* g) {
    QStringList r;
    for (int f = 0; f < g->rowCount(); ++f) r << g->Texto(f, 0) + QLatin1Char('|') + g->Texto(f, 1);
    return r;
}

}  // namespace

class PruebaAnotaciones : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> e;

    frmAnotaciones* Abrir(const QString& fichero, const QString& codigo) {
        frmAnotaciones* w = frmAnotaciones::Compartida();
        w->fichero = fichero;
        w->codigo = codigo;
        w->show();
        w->activateWindow();
        if (!QTest::qWaitFor([w] { return (w->Activada && w->isActiveWindow()) || !w->isVisible(); }, 3000)) return nullptr;
        return w;
    }
    static bool Abierta() {
        frmAnotaciones* w = frmAnotaciones::Compartida();
        return w->isVisible();
    }

private slots:
    void initTestCase() { frmAnotaciones::Registrar(); }
    void init() {
        e = std::make_unique<Entorno>();
        pruebas::EmpresaEnEuros({}, Plantilla(true));
    }
    void cleanup() {
        delete frmAnotaciones::Compartida();
        COMPROBAR_MENSAJES(*e);
        e.reset();
    }

    // What the window shows of a record: the labels, the name, the caption.
    void muestra_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("etiquetas");  // Label2 | Label3
        QTest::addColumn<QString>("nombre");  // a blank, then the name or the missing-record text
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("rejilla");
        QTest::newRow("cliente con notas") << "Clientes" << "7" << "Codigo:|Razon Social:" << " Carpintería López"
                                           << "Anotaciones de Clientes: 7 - Carpintería López"
                                           << QStringList{"01-02|Primera visita", "|", "03-02|Presupuesto"};
        QTest::newRow("cliente que no existe") << "Clientes" << "8" << "Codigo:|Razon Social:" << "  ¡¡ NO EXISTE !! "
                                               << "Anotaciones de Clientes: 8 -  ¡¡ NO EXISTE !! " << QStringList{"|"};
        QTest::newRow("artículo con apóstrofo") << "Articulos" << "L'ARMARIO" << "Referencia:|Descripcion:"
                                                << " Armario de roble" << "Anotaciones de Articulos: L'ARMARIO - Armario de roble"
                                                << QStringList{"|"};
        QTest::newRow("el código con asterisco es literal") << "Articulos" << "L*" << "Referencia:|Descripcion:"
                                                            << "  ¡¡ NO EXISTE !! "
                                                            << "Anotaciones de Articulos: L* -  ¡¡ NO EXISTE !! "
                                                            << QStringList{"|Otro artículo"};
        QTest::newRow("representante") << "Representantes" << "3" << "Codigo:|Nombre:" << "  ¡¡ NO EXISTE !! "
                                       << "Anotaciones de Representantes: 3 -  ¡¡ NO EXISTE !! " << QStringList{"|"};
    }
    void muestra() {
        QFETCH(QString, fichero);
        QFETCH(QString, codigo);
        QFETCH(QString, etiquetas);
        QFETCH(QString, nombre);
        QFETCH(QString, titulo);
        QFETCH(QStringList, rejilla);
        frmAnotaciones* w = Abrir(fichero, codigo);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->Label2->text() + QLatin1Char('|') + w->Label3->text(), etiquetas);
        QCOMPARE(w->etiNombre[0]->text(), QLatin1Char(' ') + codigo);
        QCOMPARE(w->etiNombre[1]->text(), nombre);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(Rejilla(w->gridArticulos), rejilla);
        // The last line current, column 0, the grid focused; nothing to save yet.
        QCOMPARE(w->gridArticulos->currentRow(), rejilla.size() - 1);
        QCOMPARE(w->gridArticulos->currentColumn(), 0);
        QCOMPARE(QApplication::focusWidget(), w->gridArticulos);
        QVERIFY(!w->Modificado());
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("cancelar"))->isEnabled());
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("imprimir"))->isEnabled());
    }

    // A record without notes: one empty line; typed in and saved, one row, line 1.
    void unaLineaVacia() {
        frmAnotaciones* w = Abrir(QStringLiteral("Articulos"), QStringLiteral("L'ARMARIO"));
        QVERIFY(w);
        Tecla(Qt::Key_Right);
        Teclear(QStringLiteral("Barnizar"));
        QVERIFY(w->Modificado());
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Guardadas(QStringLiteral("Articulos"), QStringLiteral("L'ARMARIO")), QStringList{"1||Barnizar"});
        QVERIFY(!w->Modificado());
        // The other code, which a pattern would match, keeps its own.
        QCOMPARE(Guardadas(QStringLiteral("Articulos"), QStringLiteral("L*")), QStringList{"1||Otro artículo"});
    }

    // Blank lines are stored, every line numbered 1 to n in grid order; the
    // text still being typed is saved too.
    void lineasEnBlanco() {
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        w->gridArticulos->setCurrentCell(0, 0);
        Tecla(Qt::Key_N, Qt::ControlModifier);  // an empty line 2
        Tecla(Qt::Key_N, Qt::ControlModifier);  // and line 3 below it, current
        Tecla(Qt::Key_Right);
        Teclear(QStringLiteral("Llamar"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")),
                 (QStringList{"1|01-02|Primera visita", "2||", "3||Llamar", "4||", "5|03-02|Presupuesto"}));
        QCOMPARE(Rejilla(w->gridArticulos).size(), 5);
        QVERIFY(!w->Modificado());
    }

    // Moving lines alone is no change: nothing is stored, nothing asked.
    void soloLineas_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("Ctrl+N") << "Ctrl+N";
        QTest::newRow("F5") << "F5";
        QTest::newRow("Shift+F5") << "Shift+F5";
        QTest::newRow("+ del teclado numérico") << "+";
        QTest::newRow("botón nueva") << "btnArtNuevo";
        QTest::newRow("Ctrl+E") << "Ctrl+E";
        QTest::newRow("F11") << "F11";
        QTest::newRow("botón eliminar") << "btnArtEliminar";
    }
    void soloLineas() {
        QFETCH(QString, como);
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        const int antes = w->gridArticulos->rowCount();
        if (como == QLatin1String("Ctrl+N")) Tecla(Qt::Key_N, Qt::ControlModifier);
        else if (como == QLatin1String("F5")) Tecla(Qt::Key_F5);
        else if (como == QLatin1String("Shift+F5")) Tecla(Qt::Key_F5, Qt::ShiftModifier);
        else if (como == QLatin1String("+")) Tecla(Qt::Key_Plus, Qt::KeypadModifier);
        else if (como == QLatin1String("Ctrl+E")) Tecla(Qt::Key_E, Qt::ControlModifier);
        else if (como == QLatin1String("F11")) Tecla(Qt::Key_F11);
        else QTest::mouseClick(w->findChild<QPushButton*>(como), Qt::LeftButton);
        const bool inserta = !como.contains(QLatin1Char('E')) && como != QLatin1String("F11");
        QCOMPARE(w->gridArticulos->rowCount(), antes + (inserta ? 1 : -1));
        QVERIFY(!w->gridArticulos->Editando());
        QVERIFY(!w->Modificado());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")), kNotasCliente);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!Abierta());
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }

    // The keypad's + inserts a line while a cell is edited; the text stays on its line.
    void masMientrasSeEdita() {
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        w->gridArticulos->setCurrentCell(0, 1);
        Teclear(QStringLiteral("Visita"));
        QVERIFY(w->gridArticulos->Editando());
        Tecla(Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(!w->gridArticulos->Editando());
        QCOMPARE(Rejilla(w->gridArticulos), (QStringList{"01-02|Visita", "|", "|", "03-02|Presupuesto"}));
        QCOMPARE(w->gridArticulos->currentRow(), 1);
        // The + typed on the grid itself is a character like any other.
        w->gridArticulos->setCurrentCell(1, 1);
        Tecla(Qt::Key_Plus);
        QVERIFY(w->gridArticulos->Editando());
        QCOMPARE(w->gridArticulos->Caja()->text(), QStringLiteral("+"));
        Tecla(Qt::Key_Escape);
    }

    // Enter in the box: column 0 to column 1, column 1 to the new-line button;
    // Enter and Esc elsewhere move between the controls.
    void intro() {
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        w->gridArticulos->setCurrentCell(2, 0);
        Teclear(QStringLiteral("04-02"));
        Tecla(Qt::Key_Return);
        QCOMPARE(w->gridArticulos->currentColumn(), 1);
        QCOMPARE(QApplication::focusWidget(), w->gridArticulos);
        Tecla(Qt::Key_Return);
        Teclear(QStringLiteral(" y pedido"));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->btnArtNuevo);
        QCOMPARE(Rejilla(w->gridArticulos).last(), QStringLiteral("04-02|Presupuesto y pedido"));
        // Esc on the button goes back, to the grid; no line was added by it.
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->gridArticulos);
        QVERIFY(w->isVisible());
        QCOMPARE(w->gridArticulos->rowCount(), 3);
        // Esc in the box drops what was typed.
        Teclear(QStringLiteral("x"));
        Tecla(Qt::Key_Escape);
        QCOMPARE(Rejilla(w->gridArticulos).last(), QStringLiteral("04-02|Presupuesto y pedido"));
        QVERIFY(w->isVisible());
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Rejilla(w->gridArticulos).last(), QStringLiteral("03-02|Presupuesto"));
        QVERIFY(!w->Modificado());
    }

    // The close question and its three answers; Cancel keeps the edits
    // still to be saved, so the next close asks again.
    void cerrar_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<bool>("abierta");
        QTest::newRow("Sí") << int(ui::Respuesta::Si) << true << false;
        QTest::newRow("No") << int(ui::Respuesta::No) << false << false;
        QTest::newRow("Cancelar") << int(ui::Respuesta::Cancelar) << false << true;
    }
    void cerrar() {
        QFETCH(int, respuesta);
        QFETCH(bool, guardada);
        QFETCH(bool, abierta);
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        Teclear(QStringLiteral("Z"));  // replaces "03-02", still in the box
        e->ui.Responder(static_cast<ui::Respuesta>(respuesta));
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        const auto& m = e->ui.Mensajes().first();
        QCOMPARE(m.texto, QStringLiteral("La anotación actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(m.botones, ui::Botones::SiNoCancelar);
        QCOMPARE(m.icono, ui::Icono::Pregunta);
        QCOMPARE(m.titulo, QStringLiteral("Anotaciones de Clientes: 7 - Carpintería López"));
        QCOMPARE(Abierta(), abierta);
        QStringList esperadas = kNotasCliente;
        if (guardada) esperadas.last() = QStringLiteral("3|Z|Presupuesto");
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")), esperadas);
        if (!abierta) return;
        QCOMPARE(Rejilla(w->gridArticulos).last(), QStringLiteral("Z|Presupuesto"));
        QVERIFY(w->Modificado());
        // A second close asks again; No closes with nothing stored.
        e->ui.Responder(ui::Respuesta::No);
        w->close();
        QVERIFY(!Abierta());
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")), kNotasCliente);
    }

    // A write that fails part way stores nothing new: the old notes stay, the
    // error is reported, the window keeps the grid as typed, still to be saved.
    void escrituraFallida() {
        pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER falla BEFORE INSERT ON Anotaciones WHEN NEW.Linea = 2 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        Teclear(QStringLiteral("Z"));
        e->ui.Responder(ui::Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY2(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº ")),
                 qPrintable(e->ui.Mensajes().first().texto));
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")), kNotasCliente);
        QVERIFY(w->Modificado());
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
        QCOMPARE(Rejilla(w->gridArticulos), (QStringList{"01-02|Primera visita", "|", "Z|Presupuesto"}));
        // The write that works afterwards stores the grid.
        BaseDatosCompartida().Execute("DROP TRIGGER falla");
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")),
                 (QStringList{"1|01-02|Primera visita", "2||", "3|Z|Presupuesto"}));
    }

    // The status hints of the toolbar, by the position under the mouse.
    void pistas_data() {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("pista");
        QTest::newRow("guardar") << "guardar" << "Guarda los datos de la anotacion  actual en disco.";
        QTest::newRow("cancelar") << "cancelar" << "Cancela el proceso de añadir o modificar una anotacion ";
        QTest::newRow("imprimir") << "imprimir" << "Imprime las anotaciones de la pantalla.";
        QTest::newRow("ayuda") << "ayuda" << "Ayuda.";
        QTest::newRow("salir") << "salir" << "Cierra esta ventana.";
    }
    void pistas() {
        QFETCH(QString, boton);
        QFETCH(QString, pista);
        QString panel = QStringLiteral("sin tocar");
        Pantalla p;
        p.estado = [&panel](const QString& t) { panel = t; };
        InstalarPantalla(p);
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        QWidget* b = w->toolFichero->widgetForAction(w->toolFichero->findChild<QAction*>(boton));
        QVERIFY(b);
        // The move as the window system delivers it to the window: a widget's
        // move goes through the platform's cursor, which misplaces it at a
        // fractional device-pixel ratio.
        QWindow* ventana = w->windowHandle();
        QVERIFY(ventana);
        QTest::mouseMove(ventana, b->mapTo(w, b->rect().center()));
        QCOMPARE(panel, pista);
        // Over the grid the hint goes.
        QTest::mouseMove(ventana, w->gridArticulos->viewport()->mapTo(w, QPoint(5, 5)));
        InstalarPantallaVentanas();
        QCOMPARE(panel, QString());
    }

    // The print: the grid as shown, saved or not, with the record's title and subtitles.
    void imprimir() {
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        w->gridArticulos->setCurrentCell(1, 1);
        Teclear(QStringLiteral("Sin guardar"));
        QTest::mouseClick(w->toolFichero->widgetForAction(w->toolFichero->findChild<QAction*>(QStringLiteral("imprimir"))),
                          Qt::LeftButton);
        const QStringList textos = e->impresion.Textos();
        for (const QString& t : {QStringLiteral("Anotaciones de Clientes"), QStringLiteral("Codigo:  7"),
                                 QStringLiteral("Razon Social:  Carpintería López"), QStringLiteral("Fecha"),
                                 QStringLiteral("Descripción"), QStringLiteral("Primera visita"), QStringLiteral("Sin guardar"),
                                 QStringLiteral("Presupuesto")})
            QVERIFY2(textos.contains(t), qPrintable(t + QStringLiteral(" no está en: ") + textos.join(QLatin1Char('|'))));
        QCOMPARE(e->impresion.primitivas.back().tipo, impresion::Primitiva::FinDocumento);
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")), kNotasCliente);
    }

    // In a company whose notes table was empty at the load, the print stays
    // disabled; the first edit enables saving as always.
    void tablaVacia() {
        pruebas::EmpresaEnEuros({}, Plantilla(false));
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("imprimir"))->isEnabled());
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("ayuda"))->isEnabled());
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("salir"))->isEnabled());
        Teclear(QStringLiteral("1"));
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Guardadas(QStringLiteral("Clientes"), QStringLiteral("7")), QStringList{"1|1|"});
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("imprimir"))->isEnabled());
    }

    // A load that fails is reported and the window closes at its activation, asking nothing.
    void cargaFallida() {
        BaseDatosCompartida().Execute("DROP TABLE Anotaciones");
        e->ui.Responder(ui::Respuesta::Aceptar);
        frmAnotaciones* w = Abrir(QStringLiteral("Clientes"), QStringLiteral("7"));
        QVERIFY(w);
        QTRY_VERIFY(!Abierta());
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
    }

    // The master windows open it by name with their record.
    void abrirPorNombre() {
        QVERIFY(VentanaRegistrada(QStringLiteral("frmAnotaciones")));
        QWidget* w = CrearVentana(QStringLiteral("frmAnotaciones"));
        QCOMPARE(w, frmAnotaciones::Compartida());
        QCOMPARE(CrearVentana(QStringLiteral("frmAnotaciones")), w);
    }
};

REGISTRAR_PRUEBA(PruebaAnotaciones)

}  // namespace PRUEBA_UNICA

#include "tst_frmAnotaciones.moc"
