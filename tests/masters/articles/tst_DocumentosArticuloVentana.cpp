// The article window's "&Documentos" tab offscreen: the quantity figures
// under "[Todos]" and one kind, the selected figure, the rows sorted by
// kind, the placeholder, the editor opened by name and the printed title.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/articles/frmArticulos.h"
#include "masters/design/PestanaDocumentos.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PestanasPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

// Stores the smallest article row these cases need. Tax type 1 matches the row that init() stores
// before its first call here.
void Articulo(const QString& referencia, const QString& descripcion) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos"))
        .Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), descripcion)
        .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades"))
        .Con(QStringLiteral("Tipo Impuesto"), 1)
        .Guardar();
}

// Reads the first column in display order, so a comparison checks the sorting as well as the
// contents.
QStringList Columna0(const QTreeWidget* l) {
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(0);
    return r;
}

}  // namespace

class PruebaDocumentosArticuloVentana : public PruebaConPrincipal {
    Q_OBJECT

    frmArticulos* Abrir() { return qobject_cast<frmArticulos*>(AbrirDesde(QStringLiteral("mnuFicArticulos"))); }

private slots:
    // CLAVO and PUERTA are chosen for their order. The window opens on the highest reference,
    // PUERTA, and "anterior" then leads to CLAVO, which no document names.
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        // A global that changes how many document kinds the combo offers, so it is set before the
        // window is built. The count in cifras() relies on it.
        gModoB = false;
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General")).Guardar();
        Articulo(QStringLiteral("CLAVO"), QStringLiteral("Clavo"));
        Articulo(QStringLiteral("PUERTA"), QStringLiteral("Puerta"));
    }
    void cleanup() { CerrarPrincipal(); }

    void cifras() {
        // One sale of 10 and one purchase of 4 for the same article. The invoice is stored first
        // although its kind sorts second, so the order of the rows cannot come from the order of
        // storing.
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 10, {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 1, 10)}},
                           {{QStringLiteral("PUERTA"), 10, 3}});
        pruebas::Documento(QStringLiteral("Albaranes de Compra"), 4, {{QStringLiteral("Proveedor"), 3}, {QStringLiteral("Fecha"), QDate(2026, 1, 12)}},
                           {{QStringLiteral("PUERTA"), 4, 2}});
        QString codigo, documento;
        // A plain widget takes the invoice editor's place and records what it is asked to show.
        // Its properties can only be set once this maker has returned it, so they are read from a
        // zero timer, which runs when events are next processed.
        RegistrarVentana(QStringLiteral("frmFacVentas"), [&](QWidget* padre) -> QWidget* {
            auto* v = new QWidget(padre);
            QTimer::singleShot(0, v, [&, v] {
                codigo = v->property("CodigoBusqueda").toString();
                documento = v->property("NombreDocumento").toString();
            });
            return v;
        });
        frmArticulos* w = Abrir();
        QVERIFY(w);
        auto* d = w->findChild<PestanaDocumentos*>();
        QVERIFY(d);
        d->Hacer();
        QCOMPARE(w->tabFichero->tabText(4), QStringLiteral("&Documentos"));
        QCOMPARE(d->Label50->text(), QStringLiteral("Cantidad:"));
        QCOMPARE(d->Label51->text(), QStringLiteral("Cantidad Seleccionada:"));
        QCOMPARE(d->comTipDocumentos->count(), 9);  // series B off: eight kinds
        w->tabFichero->setCurrentIndex(4);
        d->Calcular();
        QCOMPARE(Columna0(d->lvDocumentos), (QStringList{"Albaranes de Compra", "Facturas de Venta"}));
        QCOMPARE(d->lvDocumentos->headerItem()->text(3), QStringLiteral("Cliente/Proveedor"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("6,00"));
        // Sorting puts the invoice second, yet it stays the selected row, so the figure is its
        // 10,00 and not the -4,00 of the row on top.
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("10,00"));  // the first row added
        // The invoice has to be deselected first, or the figure would be 6,00 at once. With the
        // purchase row alone it is -4,00, and adding the invoice row gives -4 + 10 = 6,00.
        d->lvDocumentos->clearSelection();
        d->lvDocumentos->topLevelItem(0)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("-4,00"));
        d->lvDocumentos->topLevelItem(1)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("6,00"));
        // The editor of the row's kind, by name, on its number and kind.
        d->lvDocumentos->setCurrentItem(d->lvDocumentos->topLevelItem(1));
        d->Ver();
        // Runs the zero timer set by the maker above; until then codigo and documento are empty.
        QApplication::processEvents();
        // The number 10 arrives as text padded with zeros to seven digits.
        QCOMPARE(codigo, QStringLiteral("0000010"));
        QCOMPARE(documento, QStringLiteral("Facturas de Venta"));
        // One kind: a plain sum under "Suma:".
        d->comTipDocumentos->setCurrentIndex(d->comTipDocumentos->findText(QStringLiteral("Facturas de Venta")));
        d->comTipDocumentos_Click();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        // Choosing another kind empties the list, and the rows come back only with the next
        // Calcular().
        QCOMPARE(d->lvDocumentos->topLevelItemCount(), 0);
        d->Calcular();
        // The purchase of 4 is left out now, so the sum is the invoice's 10 alone.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("10,00"));
        // The printed title.
        d->Imprimir(false);
        QVERIFY(e->impresion.Textos().contains(QStringLiteral("Documentos del Artículo: PUERTA - Puerta")));
        // Another article: nothing but the placeholder, a zero figure.
        w->toolFichero_ButtonClick(QStringLiteral("anterior"));
        // Moving to CLAVO also drops the old rows at once, so PUERTA's documents are not shown
        // under another article.
        QCOMPARE(d->lvDocumentos->topLevelItemCount(), 0);
        d->Calcular();
        QCOMPARE(Columna0(d->lvDocumentos), QStringList{QStringLiteral("[Ninguno]")});
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
        // The placeholder row has no quantity, so the selected figure is blank and not "0,00".
        QCOMPARE(d->etiNombre_51->text(), QString());
        COMPROBAR_MENSAJES(*e);
    }
};

REGISTRAR_PRUEBA(PruebaDocumentosArticuloVentana)

}  // namespace PRUEBA_UNICA

#include "tst_DocumentosArticuloVentana.moc"
