// The print-format designer offscreen inside the real main window: opened
// from the menu, its states and record commands, the format's row and items
// saved and deleted as one, the class rules, the hints, and the preview and
// test print through the engines.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "printing/design/frmFormatosImpresion.h"
#include "support/AccionesPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

using db::Valor;
using ui::Respuesta;

namespace {

const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kItems = QStringLiteral("Campos Impresion Documentos");

Valor Dato(int codigo, const QString& campo) {
    return BaseDatosCompartida().Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ?").arg(db::Q(campo), db::Q(kFormatos)),
                                        {Valor(codigo)});
}

long long Items(int codigo) {
    return BaseDatosCompartida()
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?").arg(db::Q(kItems)), {Valor(codigo)})
        .Entero();
}

QStringList CamposItems(int codigo, const QString& ubicacion) {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        QStringLiteral("SELECT Campo FROM %1 WHERE Codigo = ? AND Ubicacion = ? ORDER BY Linea").arg(db::Q(kItems)),
        {Valor(codigo), Valor(ubicacion)});
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto();
    return r;
}

// Format 3 "Facturas A" of sales invoices with two header items, one
// detail item and one foot item; format 5 "Albaranes B" and 7 "Recibos C"
// with one foot item.
void TresFormatos() {
    pruebas::Formato(3, pruebas::kFacturas, {{QStringLiteral("Descripcion"), QStringLiteral("Facturas A")},
                                             {QStringLiteral("Detalle"), true}});
    pruebas::Item(3, pruebas::kCabecera, 1, QStringLiteral("Numero"), 2, 3);
    pruebas::Item(3, pruebas::kCabecera, 2, QStringLiteral("Texto Fijo"), 2.5, 4, {{QStringLiteral("Texto"), QStringLiteral("FACTURA")}});
    pruebas::Item(3, pruebas::kDetalle, 1, QStringLiteral("Articulo"), 1, 0);
    pruebas::Item(3, pruebas::kPie, 1, QStringLiteral("Total"), 15, 1);
    pruebas::Formato(5, QStringLiteral("Albaranes de Venta"), {{QStringLiteral("Descripcion"), QStringLiteral("Albaranes B")},
                                                               {QStringLiteral("Detalle"), true}});
    pruebas::Formato(7, pruebas::kRecibos, {{QStringLiteral("Descripcion"), QStringLiteral("Recibos C")}});
    // Format 5 prints on the printer's paper; 7 was stored before the field existed.
    BaseDatosCompartida().Execute(QStringLiteral("UPDATE \"Formatos Impresion Documentos\" SET \"Pagina Predeterminada\" = "
                                                 "CASE Codigo WHEN 5 THEN 1 ELSE NULL END WHERE Codigo IN (5, 7)"));
    pruebas::Item(7, pruebas::kPie, 1, QStringLiteral("Total"), 1, 1);
}

}  // namespace

class PruebaFormatosImpresion : public PruebaConPrincipal {
    Q_OBJECT

    frmFormatosImpresion* Abrir() {
        auto* w = qobject_cast<frmFormatosImpresion*>(AbrirDesde(QStringLiteral("mnuUtiFormatosImpresion")));
        QApplication::processEvents();
        return w;
    }
    static QLineEdit* Caja(frmFormatosImpresion* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QAction* Boton(frmFormatosImpresion* w, const QString& clave) { return pruebas::BotonBarra(w->toolFichero, clave); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) { pruebas::TeclaEnFoco(tecla, m); }
    static void Escribir(QLineEdit* caja, const QString& texto) {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QApplication::processEvents();
    }
    static void Celda(QTableWidget* r, int fila, int columna, const QString& texto) {
        if (r->rowCount() <= fila) r->setRowCount(fila + 1);
        r->setItem(fila, columna, new QTableWidgetItem(texto));
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    // The empty table: only add, help and exit; Ctrl+D proposes "1".
    void vacia() {
        gFuentesPantalla = {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Formatos de Impresión de Documentos"));
        QCOMPARE(w->toolFichero->actions().size(), 26);
        QCOMPARE(w->property("HelpContextID").toInt(), 9200);
        QStringList habilitados;
        for (QAction* a : w->toolFichero->actions())
            if (!a->isSeparator() && a->isEnabled()) habilitados << a->objectName();
        QCOMPARE(habilitados, (QStringList{QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")}));
        QVERIFY(!Caja(w, 1)->isEnabled());
        QVERIFY(!w->comFichero->isEnabled());
        QCOMPARE(w->gridCabecera->rowCount(), 1);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), Caja(w, 0));
        // The font editor lists as many screen fonts as the printer has.
        QCOMPARE(w->comFuente->count(), 2);
        QCOMPARE(w->comFuente->itemText(1), QStringLiteral("Courier New"));
        // Esc in the code box abandons the new format: the window is empty again.
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
        QVERIFY(!Caja(w, 1)->isEnabled());
    }

    // A new format: the required boxes, a code taken, then the row and its
    // items stored with their conversions.
    void alta() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));  // the first in code order
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("8"));
        Caja(w, 0)->clear();
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        Escribir(Caja(w, 0), QStringLiteral("8"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), Caja(w, 1));
        Escribir(Caja(w, 1), QStringLiteral("Nuevo"));
        Escribir(Caja(w, 0), QStringLiteral("5"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("Código:. Campo a rellenar obligatorio."),
                                           QStringLiteral("Descripción:. Campo a rellenar obligatorio."),
                                           QStringLiteral("Este código ya existe.")}));
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("8"));
        QVERIFY(w->Ciclo().anadiendo());

        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Pedidos de Clientes"))));
        Escribir(Caja(w, 2), QStringLiteral("2,5"));
        Escribir(Caja(w, 3), QStringLiteral("1234"));
        Caja(w, 4)->setFocus();
        QApplication::processEvents();
        QCOMPARE(Caja(w, 3)->text(), QStringLiteral("1.234"));  // reformatted on leaving
        w->chkDetalle->setChecked(true);                         // disabled for this class
        QVERIFY(!w->chkDetalle->isEnabled());
        Celda(w->gridCabecera, 0, formatos::kColCampo, QStringLiteral("Numero"));
        Celda(w->gridCabecera, 0, formatos::kColHorizontal, QStringLiteral("2,5"));
        Celda(w->gridCabecera, 2, formatos::kColCampo, QStringLiteral("Texto Fijo"));
        Celda(w->gridPie, 0, formatos::kColCampo, QStringLiteral("Total"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Dato(8, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Nuevo"));
        QCOMPARE(Dato(8, QStringLiteral("Fichero")).Texto(), QStringLiteral("Pedidos de Clientes"));
        QCOMPARE(Dato(8, QStringLiteral("Ancho")).Doble(), 2.5);
        QCOMPARE(Dato(8, QStringLiteral("Alto")).Doble(), 1234.0);
        QCOMPARE(Dato(8, QStringLiteral("Detalle")).Booleano(), false);
        QCOMPARE(CamposItems(8, pruebas::kCabecera), (QStringList{QStringLiteral("Numero"), QStringLiteral("Texto Fijo")}));
        QCOMPARE(CamposItems(8, pruebas::kPie), QStringList{QStringLiteral("Total")});
        // Shown again as stored: rows 1 and 3 come back as rows 1 and 2.
        QCOMPARE(w->gridCabecera->rowCount(), 2);
        QCOMPARE(w->gridCabecera->item(0, formatos::kColHorizontal)->text(), QStringLiteral("2,5"));
        QCOMPARE(w->gridCabecera->item(0, formatos::kColColor)->text(), QStringLiteral("Negro"));
        QCOMPARE(w->gridDetalle->rowCount(), 1);
    }

    // A stored format on screen: its class, check boxes, tabs and items.
    void muestra() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->comFichero->currentText(), pruebas::kFacturas);
        QVERIFY(w->chkDetalle->isEnabled());
        QVERIFY(w->chkDetalle->isChecked());
        QVERIFY(!w->chkTamano->isChecked());
        QCOMPARE(w->gridCabecera->rowCount(), 2);
        QCOMPARE(w->gridCabecera->item(1, formatos::kColTexto)->text(), QStringLiteral("FACTURA"));
        QCOMPARE(w->gridCabecera->item(1, formatos::kColHorizontal)->text(), QStringLiteral("2,5"));
        QCOMPARE(Caja(w, 3)->text(), QStringLiteral("29,7"));
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());
        QVERIFY(!Caja(w, 0)->isEnabled());
        QVERIFY(w->tabFichero->isTabEnabled(1));
        // A change of tab rebuilds the field list for its area and marks nothing.
        QCOMPARE(w->comCampo->currentText(), QStringLiteral("Numero"));
        w->tabFichero->setCurrentIndex(2);
        QVERIFY(w->comCampo->findText(QString::fromUtf8("Vencimiento 6º Recibo")) >= 0);
        QCOMPARE(w->comCampo->currentIndex(), 0);
        QVERIFY(!w->Ciclo().modificado());
        w->tabFichero->setCurrentIndex(0);
        QCOMPARE(w->comCampo->findText(QString::fromUtf8("Vencimiento 6º Recibo")), -1);
        // The delivery notes' class: the detail box disabled and unticked.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        QVERIFY(!w->chkDetalle->isEnabled());
        QVERIFY(!w->chkDetalle->isChecked());
        QVERIFY(w->chkTamano->isChecked());
        QCOMPARE(w->gridPie->rowCount(), 1);  // none of the previous format's rows
        QCOMPARE(w->gridPie->item(0, 0)->text(), QString());
        // Receipts: only the header tab; a Null page box unticked; its stored foot row still shown.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        QVERIFY(!w->tabFichero->isTabEnabled(1));
        QVERIFY(!w->tabFichero->isTabEnabled(2));
        QVERIFY(!w->chkTamano->isChecked());
        QCOMPARE(w->gridPie->item(0, 0)->text(), QStringLiteral("Total"));
        QVERIFY(Dato(7, QStringLiteral("Pagina Predeterminada")).EsNulo());
        // The detail box is enabled for the two invoice classes only.
        for (int i = 0; i < formatos::Clases().size(); ++i) {
            w->comFichero->setCurrentIndex(i);
            QCOMPARE(w->chkDetalle->isEnabled(), i == 4 || i == 8);
        }
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(w->comFichero->currentText(), pruebas::kRecibos);
        // A class picked by the user marks the format; the invoice classes enable the detail box.
        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Facturas de Compra"))));
        QVERIFY(w->chkDetalle->isEnabled());
        QVERIFY(w->Ciclo().modificado());
        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Pedidos a Proveedores"))));
        QVERIFY(!w->chkDetalle->isEnabled());
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
    }

    // Moves at both ends, in code and in name order, and the refresh.
    void movimientos() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        // By name: "Albaranes B", "Facturas A", "Recibos C".
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(Boton(w, QStringLiteral("orden nombre"))->isChecked());
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
    }

    // Search through the look-up window.
    void busqueda() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        pruebas::BuscarQueElige(QStringLiteral("5"), QStringLiteral("Albaranes B"));
        Tecla(Qt::Key_B, Qt::ControlModifier);
        QApplication::processEvents();
        RegistrarVentanas();
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        QVERIFY(!w->Ciclo().modificado());
    }

    // The deletion asks by code and description; Yes deletes row and items.
    void eliminar() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del formato \n3 - Facturas A"));
        QCOMPARE(Items(3), 4LL);
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(Dato(3, QStringLiteral("Codigo")).EsNulo());
        QCOMPARE(Items(3), 0LL);
        QCOMPARE(Items(7), 1LL);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
    }

    // The duplicate: a code that is no number is asked again, seven digits
    // store six, a code taken stores nothing; the copy has all three areas
    // and the original keeps its own.
    void duplicar() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        e->ui.ResponderEntrada(QStringLiteral("7"));
        e->ui.Responder(Respuesta::Aceptar);
        Boton(w, QStringLiteral("duplicar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe un formato con ese código."));
        QCOMPARE(Items(7), 1LL);
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo formato"));
        QCOMPARE(e->ui.Entradas().last().defecto, QStringLiteral("8"));

        e->ui.ResponderEntrada(QStringLiteral("abc"));
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.ResponderEntrada(QStringLiteral("1234567"));
        Boton(w, QStringLiteral("duplicar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(e->Textos().last(), QStringLiteral("Solo se permiten códigos numéricos"));
        QCOMPARE(Dato(123456, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Facturas A"));
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("123456"));
        for (const QString& area : {pruebas::kCabecera, pruebas::kDetalle, pruebas::kPie})
            QCOMPARE(CamposItems(123456, area), CamposItems(3, area));
        QCOMPARE(Items(3), 4LL);
        QCOMPARE(Items(123456), 4LL);
    }

    // A trigger that refuses the third item: the save takes nothing, the
    // error is shown after the rollback, and the window stays modified; a
    // refused item delete leaves the format whole.
    void fallos() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        BaseDatosCompartida().Execute(QStringLiteral(
            "CREATE TRIGGER rechazo BEFORE INSERT ON \"Campos Impresion Documentos\" "
            "WHEN NEW.Ubicacion = 'Detalle' "
            "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        Escribir(Caja(w, 1), QStringLiteral("Cambiado"));
        QVERIFY(w->Ciclo().modificado());
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY(e->Textos().first().startsWith(QStringLiteral("Se ha producido el error nº ")));
        QVERIFY(w->Ciclo().modificado());
        QCOMPARE(Dato(3, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Facturas A"));
        QCOMPARE(CamposItems(3, pruebas::kCabecera), (QStringList{QStringLiteral("Numero"), QStringLiteral("Texto Fijo")}));
        QCOMPARE(Items(3), 4LL);

        Tecla(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());
        BaseDatosCompartida().Execute(QStringLiteral(
            "CREATE TRIGGER rechazoBorrado BEFORE DELETE ON \"Campos Impresion Documentos\" "
            "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(Dato(3, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Facturas A"));
        QCOMPARE(Items(3), 4LL);
    }

    // The two check boxes mark the format and are stored; the picture
    // buttons fill the box and open only an existing picture file; the code
    // box takes digits alone, pasted text too.
    void casillasEImagen() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        w->chkDetalle->click();
        QVERIFY(w->Ciclo().modificado());
        w->chkTamano->click();
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Dato(3, QStringLiteral("Detalle")).Booleano(), false);
        QCOMPARE(Dato(3, QStringLiteral("Pagina Predeterminada")).Booleano(), true);

        const QString imagen = QDir::current().absoluteFilePath(QStringLiteral("logo.JPG"));
        const QString texto = QDir::current().absoluteFilePath(QStringLiteral("notas.txt"));
        for (const QString& ruta : {imagen, texto}) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        e->ui.ResponderFichero(imagen);
        w->btnAbrir->click();
        QApplication::processEvents();
        QCOMPARE(Caja(w, 6)->text(), imagen);
        QCOMPARE(QDir::currentPath(), QDir(gRutaPrograma.isEmpty() ? QDir::currentPath() : gRutaPrograma).absolutePath());
        w->btnEditar->click();
        QCOMPARE(e->sistema.abiertos, QStringList{imagen});
        for (const QString& otro : {texto, QDir::current().absoluteFilePath(QStringLiteral("falta.jpg"))}) {
            Caja(w, 6)->setText(otro);
            w->btnEditar->click();
        }
        QCOMPARE(e->sistema.abiertos.size(), 1);
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("4x"));
        Caja(w, 0)->setFocus();
        Caja(w, 0)->selectAll();
        Tecla(Qt::Key_V, Qt::ControlModifier);
        for (QChar c : Caja(w, 0)->text()) QVERIFY(c.isDigit());
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // Every hint of the toolbar, separators cleared.
    void pistas() {
        auto* w = Abrir();
        QVERIFY(w);
        const QStringList esperadas = {
            QString(),
            QStringLiteral("Guarda los datos del formato actual en disco."),
            QStringLiteral("Cancela el proceso de añadir o modificar un formato "),
            QString(),
            QStringLiteral("Permite añadir un formato nuevo."),
            QStringLiteral("Elimina el formato mostrado actualmente."),
            QString(),
            QStringLiteral("Muestra los datos del primer formato del fichero."),
            QStringLiteral("Muestra los datos del formato anterior."),
            QStringLiteral("Muestra los datos del siguiente formato "),
            QStringLiteral("Muestra los datos del ultimo formato del fichero."),
            QString(),
            QStringLiteral("Actualizar."),
            QString(),
            QStringLiteral("Buscar."),
            QString(),
            QStringLiteral("Orden por código."),
            QStringLiteral("Orden por nombre."),
            QString(),
            QStringLiteral("Guarda los datos del formato actual con otro código."),
            QString(),
            QStringLiteral("Muestra una vista previa de este formato de impresión."),
            QStringLiteral("Imprime en papel una prueba de impresión de este formato."),
            QString(),
            QStringLiteral("Ayuda."),
            QStringLiteral("Cierra esta ventana y vuelve al menu principal."),
        };
        const auto acciones = w->toolFichero->actions();
        for (int p = 1; p <= 26; ++p) {
            QCOMPARE(w->Pista(p), esperadas.at(p - 1));
            QCOMPARE(acciones.at(p - 1)->isSeparator(), esperadas.at(p - 1).isEmpty());
        }
        QCOMPARE(acciones.at(21)->objectName(), QStringLiteral("vistaprevia"));
        QCOMPARE(acciones.at(22)->toolTip(), QStringLiteral("Prueba de Impresión"));
    }

    // Enter and Esc in the class list move the focus and leave the class.
    void teclasFichero() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        w->comFichero->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->comFichero);
        QCOMPARE(w->comFichero->currentText(), pruebas::kFacturas);
        w->comFichero->setFocus();
        Tecla(Qt::Key_Escape);
        QVERIFY(QApplication::focusWidget() != w->comFichero);
        QVERIFY(!w->Ciclo().modificado());
    }

    // No record of the class: the message; otherwise the highest key, and
    // the page the engine wrote is the one opened; the test print prints.
    void vistaPrevia() {
        pruebas::Formato(4, QStringLiteral("Gastos"), {{QStringLiteral("Descripcion"), QStringLiteral("Gastos")}});
        pruebas::Item(4, pruebas::kCabecera, 1, QStringLiteral("Numero Gasto"), 1, 1);
        auto* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        Boton(w, QStringLiteral("vistaprevia"))->trigger();
        Boton(w, QStringLiteral("pruebaimpresion"))->trigger();
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("Ha de crear algun(a) Gastos para poder hacer una vista previa."),
                                           QStringLiteral("Ha de crear algun(a) Gastos para poder hacer una prueba de impresión.")}));
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        QVERIFY(e->sistema.abiertos.isEmpty());

        for (int n : {3, 12, 7})
            pruebas::Registro(QStringLiteral("Gastos"), {{QStringLiteral("Numero Gasto"), n}, {QStringLiteral("Importe"), 1.0f}});
        Boton(w, QStringLiteral("vistaprevia"))->trigger();
        QCOMPARE(e->sistema.abiertos.size(), 1);
        QVERIFY(e->sistema.abiertos.first().endsWith(QStringLiteral("gasto12.htm")));
        QFile pagina(e->sistema.abiertos.first());
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(pagina.readAll()).contains(QStringLiteral("12")));
        Boton(w, QStringLiteral("pruebaimpresion"))->trigger();
        QVERIFY(e->impresion.Textos().contains(QStringLiteral("12")));

        // While adding, the code names no stored format: nothing opens.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Gastos"))));
        Boton(w, QStringLiteral("vistaprevia"))->trigger();
        QCOMPARE(e->sistema.abiertos.size(), 1);
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }
};

REGISTRAR_PRUEBA(PruebaFormatosImpresion)
#include "tst_frmFormatosImpresion.moc"
