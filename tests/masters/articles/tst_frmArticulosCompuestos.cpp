// The composition window offscreen, opened from the real article window by
// its composition button: typing a composition by keyboard across the
// columns, the look-ups (three ticked articles, a tariff price), F9, the
// arrows, the save question, and the total handed to the article window that
// opened it, with the keyboard after it. The hints and a failing write are
// asked of both composition windows in tests/gui/tst_CifrasComposicion.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/articles/frmArticulos.h"
#include "masters/articles/frmArticulosCompuestos.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using namespace composicion;

void Articulo(const QString& referencia, const QString& descripcion, const QString& tipo, float pvp1,
              std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), descripcion)
        .Con(QStringLiteral("Tipo Articulo"), tipo)
        .Con(QStringLiteral("Tipo Impuesto"), 1)
        .Con(QStringLiteral("PVP 1"), pvp1);
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

QString Celda(const frmArticulosCompuestos* c, int fila, int columna) {
    const QTableWidgetItem* i = c->gridArticulos->item(fila, columna);
    return i ? i->text() : QString();
}

// The stored rows of an article as "Linea|Referencia|Unidades|Ancho|MultiploAncho|Largo|Cantidad|Precio".
QStringList Guardadas(const QString& articulo) {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        "SELECT Linea, Referencia, Unidades, Ancho, MultiploAncho, Largo, Cantidad, Precio FROM \"Articulos Compuestos\" "
        "WHERE Articulo = ? ORDER BY Linea",
        {db::Valor(articulo)});
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList c;
        for (int i = 0; i < 8; ++i) c << rs.Field(i).Texto();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

using pruebas::Foco;
using pruebas::Pulsar;
using pruebas::Sustituto;
using pruebas::TeclearTrasModal;

}  // namespace

class PruebaVentanaCompuestos : public PruebaConPrincipal {
    Q_OBJECT

    frmArticulos* Abrir() { return qobject_cast<frmArticulos*>(AbrirDesde(QStringLiteral("mnuFicArticulos"))); }

    // Runs f in the composition window the article window's button opens,
    // once it is shown with the grid focused; whatever f leaves open is closed.
    void EnComposicion(frmArticulos* w, const std::function<void(frmArticulosCompuestos*)>& f) {
        PruebaConPrincipal::EnComposicion([w] { w->btnComposicion->click(); }, [&](DialogoComposicion* d) {
            auto* c = qobject_cast<frmArticulosCompuestos*>(d);
            QVERIFY(c);
            f(c);
        });
    }
    // A new article "Mesa de roble" being added, ticked as compound; null
    // when the window or its composition button is not there.
    frmArticulos* AnadirCompuesto(const QString& referencia) {
        frmArticulos* w = Abrir();
        if (!w) return nullptr;
        Tecla(Qt::Key_D, Qt::ControlModifier);
        if (!w->Ciclo().anadiendo()) return nullptr;
        Escribir(w->bdCampo.at(articulos::kReferencia), referencia);
        Escribir(w->bdCampo.at(articulos::kDescripcion), QStringLiteral("Mesa de roble"));
        w->chkCompuesto->setFocus();
        Tecla(Qt::Key_Space);
        return w->btnComposicion->isEnabled() ? w : nullptr;
    }
    // Back in the article window after its composition closed, with the
    // activation the desktop gives back (offscreen nobody does).
    static bool DeVuelta(frmArticulos* w) {
        w->window()->activateWindow();
        return QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 3000);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        RegistrarVentanas();  // the stand-ins of a case gone
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        gDecimalesUnidades = 2;
        gDecimalesAncho = 2;
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 0).Con(QStringLiteral("Nombre"), QStringLiteral("Sin familia")).Guardar();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General")).Guardar();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Proveedores")).Con(QStringLiteral("Codigo"), 0).Con(QStringLiteral("Razon Social"), QStringLiteral("Sin proveedor")).Guardar();
        Articulo(QStringLiteral("BISAGRA"), QStringLiteral("Bisagra"), QStringLiteral("Unidades"), 0.5f, {{"Minimo Vender", db::Valor(2.0f)}});
        Articulo(QStringLiteral("HOJA"), QStringLiteral("Hoja de pino"), QStringLiteral("Metros Cuadrados"), 20.0f,
                 {{"MultiploAncho", db::Valor(std::int16_t(10))}, {"Precio Medio Compra", db::Valor(12.0f)}});
        Articulo(QStringLiteral("LISTON"), QStringLiteral("Listón"), QStringLiteral("Metros Lineales"), 2.0f,
                 {{"MultiploAncho", db::Valor(std::int16_t(10))}, {"Precio Medio Compra", db::Valor(1.5f)}});
        Articulo(QStringLiteral("MONTAJE"), QStringLiteral("Montaje"), QStringLiteral("Mano de Obra"), 18.0f);
        Articulo(QStringLiteral("PUERTA"), QStringLiteral("Puerta"), QStringLiteral("Unidades"), 0.0f, {{"Compuesto", db::Valor(true)}});
    }
    void cleanup() { CerrarPrincipal(); }

    // A line typed by keyboard: the reference filled on Enter with the cursor
    // on Uni., then Enter from column to column skipping the hidden ones, the
    // quantity from the measures, the totals; Ctrl+G writes it.
    void porTeclado() {
        frmArticulos* w = Abrir();
        QVERIFY(w);
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            QCOMPARE(c->windowTitle(), QStringLiteral("Composición del Artículo PUERTA - Puerta"));
            QCOMPARE(c->etiNombre.at(0)->text(), QStringLiteral("PUERTA"));
            QVERIFY(!BotonDe(c->toolFichero, QStringLiteral("guardar"))->isEnabled());
            TeclearTrasModal(QStringLiteral("LISTON"));
            QCOMPARE(QApplication::focusWidget(), c->txtEdit);
            QVERIFY(BotonDe(c->toolFichero, QStringLiteral("guardar"))->isEnabled());
            Pulsar(Qt::Key_Return);
            QCOMPARE(Celda(c, 0, kDescripcion), QStringLiteral("Listón"));
            QCOMPARE(Celda(c, 0, kMultiploAncho), QStringLiteral("10"));
            QCOMPARE(Celda(c, 0, kCoste), QStringLiteral("1,50"));
            QCOMPARE(Celda(c, 0, kCantidad), QStringLiteral("1,00"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("2,00"));
            QCOMPARE(c->gridArticulos->currentColumn(), int(kUnidades));
            QCOMPARE(QApplication::focusWidget(), c->gridArticulos);
            const std::vector<std::pair<QString, int>> pasos = {{"3", kAncho}, {"62", kLargo}, {"120", kAlto}};
            for (const auto& [texto, siguiente] : pasos) {
                TeclearTrasModal(texto);
                Pulsar(Qt::Key_Return);
                QCOMPARE(c->gridArticulos->currentColumn(), siguiente);
            }
            QCOMPARE(Celda(c, 0, kUnidades), QStringLiteral("3,00"));
            QCOMPARE(Celda(c, 0, kAncho), QStringLiteral("62,00"));
            QCOMPARE(Celda(c, 0, kCantidad), QStringLiteral("5,70"));  // (70 + 120) / 100 per piece
            QCOMPARE(Celda(c, 0, kImporte), QStringLiteral("11,40"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("11,40"));
            QCOMPARE(c->etiNombre.at(8)->text(), QStringLiteral("8,55"));
            QCOMPARE(c->etiEuro_7->text(), QStringLiteral("1.897"));
            // A blank on a cell opens its own text; Esc leaves it as it was.
            Pulsar(Qt::Key_Space);
            QCOMPARE(QApplication::focusWidget(), c->txtEdit);
            TeclearTrasModal(QStringLiteral("9"));
            Pulsar(Qt::Key_Escape);
            QCOMPARE(Celda(c, 0, kAlto), QString());
            QCOMPARE(QApplication::focusWidget(), c->gridArticulos);
            Pulsar(Qt::Key_G, Qt::ControlModifier);
            QVERIFY(!c->Modificado());
            QVERIFY(!BotonDe(c->toolFichero, QStringLiteral("guardar"))->isEnabled());
        });
        QCOMPARE(Guardadas(QStringLiteral("PUERTA")), QStringList{QStringLiteral("1|LISTON|3|62|10|120|5.7|2")});
        COMPROBAR_MENSAJES(*e);
    }

    // The composition of an article being added goes with the add: kept
    // while the article is not stored (and shown again as kept), stored by
    // the article's save, dropped by its cancel or a close answered No, so
    // that no later article of that reference inherits it.
    void articuloNuevo_data() {
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("Ctrl+G") << "guardar" << true;
        QTest::newRow("Ctrl+C") << "cancelar" << false;
        QTest::newRow("cerrar, No") << "no" << false;
        QTest::newRow("cerrar, Sí") << "si" << true;
    }
    void articuloNuevo() {
        QFETCH(QString, fin);
        QFETCH(bool, guardado);
        const QString referencia = QStringLiteral("MESA-ROBLE");
        frmArticulos* w = AnadirCompuesto(referencia);
        QVERIFY(w);
        const QPointer<frmArticulos> vigilada(w);
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            QCOMPARE(c->windowTitle(), QStringLiteral("Composición del Artículo MESA-ROBLE - Mesa de roble"));
            TeclearTrasModal(QStringLiteral("BISAGRA"));
            Pulsar(Qt::Key_Return);
            QCOMPARE(c->gridArticulos->currentColumn(), int(kCantidad));
            TeclearTrasModal(QStringLiteral("4"));
            Pulsar(Qt::Key_Return);
            QCOMPARE(Celda(c, 0, kCantidad), QStringLiteral("4,00"));
            Pulsar(Qt::Key_G, Qt::ControlModifier);
            QVERIFY(!c->Modificado());
            Pulsar(Qt::Key_S, Qt::ControlModifier);
        });
        // Nothing stored while the article is not.
        QCOMPARE(Guardadas(referencia), QStringList{});
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            QCOMPARE(Celda(c, 0, kReferencia), QStringLiteral("BISAGRA"));
            QCOMPARE(Celda(c, 0, kCantidad), QStringLiteral("4,00"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("2,00"));
            QVERIFY(!c->Modificado());
            Pulsar(Qt::Key_S, Qt::ControlModifier);
        });
        QVERIFY(w->Ciclo().anadiendo());
        QVERIFY(DeVuelta(w));
        if (fin == QLatin1String("guardar")) {
            Tecla(Qt::Key_G, Qt::ControlModifier);
        } else if (fin == QLatin1String("cancelar")) {
            Tecla(Qt::Key_C, Qt::ControlModifier);
        } else {
            e->ui.Responder(fin == QLatin1String("si") ? Respuesta::Si : Respuesta::No);
            Tecla(Qt::Key_S, Qt::ControlModifier);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!vigilada);
        }
        const db::Valor articulo =
            BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM Articulos WHERE Referencia = ?", {db::Valor(referencia)});
        QCOMPARE(articulo.Entero(), guardado ? 1 : 0);
        QCOMPARE(Guardadas(referencia), guardado ? QStringList{QStringLiteral("1|BISAGRA|0|0|0|0|4|0.5")} : QStringList{});
        if (vigilada) QVERIFY(!vigilada->Ciclo().anadiendo());
        COMPROBAR_MENSAJES(*e);
    }

    // The composition closed after its save question hands the keyboard back
    // to the article window's button, with nobody activating it: the next
    // Ctrl+G saves the article being added.
    void tecladoTrasPregunta_data() {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QStringList>("guardadas");
        QTest::newRow("Sí") << Respuesta::Si << QStringList{QStringLiteral("1|BISAGRA|0|0|0|0|2|0.5")};  // its minimum sale
        QTest::newRow("No") << Respuesta::No << QStringList{};
    }
    void tecladoTrasPregunta() {
        QFETCH(Respuesta, respuesta);
        QFETCH(QStringList, guardadas);
        const QString referencia = QStringLiteral("MESA-ROBLE");
        frmArticulos* w = AnadirCompuesto(referencia);
        QVERIFY(w);
        w->btnComposicion->setFocus();
        QApplication::processEvents();
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            TeclearTrasModal(QStringLiteral("BISAGRA"));
            Pulsar(Qt::Key_Return);
            QVERIFY(c->Modificado());
            e->ui.Responder(respuesta);
            Pulsar(Qt::Key_S, Qt::ControlModifier);
        });
        QCOMPARE(e->ui.Mensajes().last().texto,
                 QStringLiteral("El artículo compuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), principal.get());
        QCOMPARE(QApplication::focusWidget(), w->btnComposicion);
        QCOMPARE(principal->Area()->activeSubWindow(), w->parentWidget());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM Articulos WHERE Referencia = ?", {db::Valor(referencia)}).Entero(), 1);
        QCOMPARE(Guardadas(referencia), guardadas);
        COMPROBAR_MENSAJES(*e);
    }

    // Every heading whole ("Referencia", "Cantidad"…), the hidden counts and
    // multiples kept a pixel wide, the description taking the free width.
    void cabecerasEnteras() {
        frmArticulos* w = Abrir();
        QVERIFY(w);
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            QTableWidget* g = c->gridArticulos;
            const QHeaderView* h = g->horizontalHeader();
            const QFontMetrics fm(h->font());
            const int margen = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            QStringList cortadas;
            int suma = 0;
            for (int col = 0; col < g->columnCount(); ++col) {
                const QString titulo = g->horizontalHeaderItem(col)->text();
                suma += h->sectionSize(col);
                if (titulo.isEmpty()) {
                    QVERIFY2(h->sectionSize(col) <= 2, qPrintable(QString::number(col)));
                    continue;
                }
                if (h->sectionSize(col) < fm.horizontalAdvance(titulo) + margen)
                    cortadas << QStringLiteral("%1: %2 px").arg(titulo).arg(h->sectionSize(col));
            }
            QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QStringLiteral("; "))));
            QVERIFY2(suma >= g->viewport()->width(), qPrintable(QStringLiteral("%1 of %2").arg(suma).arg(g->viewport()->width())));
        });
    }

    // F4 on Referencia with three articles ticked fills three lines, totals
    // once at the end; F4 on Precio takes the chooser's price into the box.
    void busquedas() {
        frmArticulos* w = Abrir();
        QVERIFY(w);
        bool multiple = false;
        Sustituto(QStringLiteral("frmBuscar"), [&multiple](QDialog* d) {
            multiple = d->property("SeleccionMultiple").toBool() && d->property("NoCompuestos").toBool() &&
                       d->property("tabla").toString() == QLatin1String("Articulos");
            gSeleccionBusqueda = QStringList{QStringLiteral("BISAGRA"), QStringLiteral("HOJA"), QStringLiteral("MONTAJE")};
            d->setProperty("Resultado1", QStringLiteral("BISAGRA"));
        });
        QString referencia;
        int modelo = 0;
        Sustituto(QStringLiteral("frmTarifaDescuento"), [&](QDialog* d) {
            modelo = d->property("Modelo").toInt();
            referencia = d->property("RefArticulo").toString();
            d->setProperty("Resultado2", QStringLiteral("4,75"));
        });
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            Pulsar(Qt::Key_F4);
            QVERIFY(multiple);
            QCOMPARE(c->gridArticulos->rowCount(), 3);
            QCOMPARE(Celda(c, 0, kReferencia) + Celda(c, 1, kReferencia) + Celda(c, 2, kReferencia),
                     QStringLiteral("BISAGRAHOJAMONTAJE"));
            QCOMPARE(Celda(c, 0, kCantidad), QStringLiteral("2,00"));  // its minimum
            QCOMPARE(Celda(c, 1, kMultiploAncho), QStringLiteral("10"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("39,00"));  // 1 + 20 + 18
            QCOMPARE(gSeleccionBusqueda, QStringList{QString()});
            QVERIFY(c->Modificado());  // chosen, not typed: still to be saved
            QCOMPARE(c->gridArticulos->currentRow(), 2);
            c->gridArticulos->setCurrentCell(1, kPrecio);
            Pulsar(Qt::Key_F4);
            QCOMPARE(referencia, QStringLiteral("HOJA"));
            QCOMPARE(modelo, 1);
            QCOMPARE(Foco(), c->txtEdit);
            QCOMPARE(c->txtEdit->text(), QStringLiteral("4,75"));
            Pulsar(Qt::Key_Return);
            QCOMPARE(Celda(c, 1, kPrecio), QStringLiteral("4,75"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("23,75"));
            QCOMPARE(c->gridArticulos->currentColumn(), int(kImporte));
            // Typing on Precio opens nothing.
            c->gridArticulos->setCurrentCell(1, kPrecio);
            TeclearTrasModal(QStringLiteral("5"));
            QCOMPARE(QApplication::focusWidget(), c->gridArticulos);
            Pulsar(Qt::Key_G, Qt::ControlModifier);
        });
        QCOMPARE(Guardadas(QStringLiteral("PUERTA")).size(), 3);
        COMPROBAR_MENSAJES(*e);
    }

    // An unknown reference: a beep and the message, the line emptied; F9
    // asks until a number and recomputes; deleting a line is a change that
    // recomputes; the arrows stop at both ends; the hidden columns are reachable.
    void teclasYErrores() {
        frmArticulos* w = Abrir();
        QVERIFY(w);
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            e->ui.Responder(Respuesta::Aceptar);
            TeclearTrasModal(QStringLiteral("NADA"));
            Pulsar(Qt::Key_Return);
            QCOMPARE(e->ui.Pitidos(), 1);
            QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Este Artículo no existe."));
            QCOMPARE(e->ui.Mensajes().last().titulo, QStringLiteral("Composición del Artículo PUERTA - Puerta"));
            QCOMPARE(Celda(c, 0, kReferencia), QString());
            QCOMPARE(c->gridArticulos->currentColumn(), int(kReferencia));
            TeclearTrasModal(QStringLiteral("MONTAJE"));
            Pulsar(Qt::Key_Return);
            QCOMPARE(c->gridArticulos->currentColumn(), int(kCantidad));
            // F9 from the box: a text that is no number is refused, then 2,5 goes in as a quantity.
            e->ui.ResponderEntrada(QStringLiteral("dos"));
            e->ui.Responder(Respuesta::Aceptar);
            e->ui.ResponderEntrada(QStringLiteral("2,5"));
            c->gridArticulos->setCurrentCell(0, kReferencia);
            Pulsar(Qt::Key_F9);
            QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Solo se permiten números"));
            QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca Cantidad: "));
            QCOMPARE(Celda(c, 0, kCantidad), QStringLiteral("2,50"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("45,00"));
            // Arrows at both ends and onto a hidden column.
            Pulsar(Qt::Key_Up);
            QCOMPARE(c->gridArticulos->currentRow(), 0);
            c->btnArtNuevo->click();
            QCOMPARE(c->gridArticulos->rowCount(), 2);
            QCOMPARE(c->gridArticulos->currentRow(), 1);
            Pulsar(Qt::Key_Down);
            QCOMPARE(c->gridArticulos->currentRow(), 1);
            c->gridArticulos->setCurrentCell(1, kUnidades);
            Pulsar(Qt::Key_Right);
            QCOMPARE(c->gridArticulos->currentColumn(), int(kNumeroAncho));
            TeclearTrasModal(QStringLiteral("x"));  // the digits filter: the box opens with the cell's text
            QCOMPARE(c->txtEdit->text(), QString());
            Pulsar(Qt::Key_Up);
            QCOMPARE(c->gridArticulos->currentRow(), 0);
            QCOMPARE(QApplication::focusWidget(), c->gridArticulos);
            // Deleting the line of 45,00 empties the total at once.
            e->ui.Responder(Respuesta::Cancelar);  // Cancel keeps the window and its changes
            Pulsar(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(c->isVisible());
            QVERIFY(c->Modificado());
            c->cancela_registro();
            c->gridArticulos->setCurrentCell(0, 0);
            TeclearTrasModal(QStringLiteral("BISAGRA"));
            Pulsar(Qt::Key_Return);
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("1,00"));
            Pulsar(Qt::Key_G, Qt::ControlModifier);
            Pulsar(Qt::Key_F11);
            QVERIFY(c->Modificado());
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("0,00"));
            e->ui.Responder(Respuesta::No);
        });
        QCOMPARE(Guardadas(QStringLiteral("PUERTA")).size(), 1);  // the deletion was not saved
        QCOMPARE(e->ui.Mensajes().last().texto,
                 QStringLiteral("El artículo compuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        COMPROBAR_MENSAJES(*e);
    }

    // "Ajustar Precio" on PVP 3 reaches the window that opened the
    // composition, never another article window.
    void ajustarPrecio() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos Compuestos"))
            .Con(QStringLiteral("Articulo"), QStringLiteral("PUERTA"))
            .Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Referencia"), QStringLiteral("MONTAJE"))
            .Con(QStringLiteral("Cantidad"), 2.0f)
            .Con(QStringLiteral("Precio"), 17.5f)
            .Guardar();
        frmArticulos* otra = Abrir();
        frmArticulos* w = Abrir();
        QVERIFY(otra && w && otra != w);
        EnComposicion(w, [&](frmArticulosCompuestos* c) {
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("35,00"));
            c->comPVP->setCurrentIndex(2);
            c->btnAjustar->click();
            QCOMPARE(w->ActualizaPVP[2], QStringLiteral("35,00"));
            QVERIFY(otra->ActualizaPVP[2].isEmpty());
        });
        QCOMPARE(qobject_cast<QLineEdit*>(w->bdCampo.at(articulos::kPVP1 + 2))->text(), QStringLiteral("35,00"));
        QCOMPARE(qobject_cast<QLineEdit*>(otra->bdCampo.at(articulos::kPVP1 + 2))->text(), QStringLiteral("0,00"));
        w->Ciclo().cancela_registro();
        COMPROBAR_MENSAJES(*e);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaCompuestos)

}  // namespace PRUEBA_UNICA

#include "tst_frmArticulosCompuestos.moc"
