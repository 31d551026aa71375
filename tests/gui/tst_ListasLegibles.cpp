// Every choice a window's drop-down list offers reads whole in its closed box,
// on a 1024×768 screen: the window opened from its menu item inside the main
// window, each of its tabs shown in turn.

#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

namespace PRUEBA_UNICA {

namespace {

// The width the box needs to show that choice whole, frame and arrow
// included, measured as the box measures its own choices.
int AnchoParaElemento(const QComboBox* lista, int i) {
    QStyleOptionComboBox opcion;
    opcion.initFrom(lista);
    const QSize texto(lista->fontMetrics().boundingRect(lista->itemText(i)).width(), lista->fontMetrics().height());
    return lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, texto, lista).width();
}

// The fixed choices of every list shown now that do not fit their box.
void ListasCortas(const QWidget* ventana, QStringList& cortas) {
    for (const QComboBox* lista : ventana->findChildren<QComboBox*>()) {
        if (!lista->isVisible() || lista->isEditable()) continue;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->width() < AnchoParaElemento(lista, i)) {
                const QString cual = QStringLiteral("%1: «%2» (%3 < %4)")
                                         .arg(lista->objectName(), lista->itemText(i))
                                         .arg(lista->width())
                                         .arg(AnchoParaElemento(lista, i));
                if (!cortas.contains(cual)) cortas << cual;
            }
    }
}

// Each tab of the window in turn, the lists of every one measured.
void RecorrerPestanas(QWidget* ventana, QStringList& cortas) {
    QApplication::processEvents();
    ListasCortas(ventana, cortas);
    for (QTabWidget* pestanas : ventana->findChildren<QTabWidget*>()) {
        if (!pestanas->isVisible()) continue;
        const int antes = pestanas->currentIndex();
        for (int i = 0; i < pestanas->count(); ++i) {
            if (!pestanas->isTabEnabled(i)) continue;
            pestanas->setCurrentIndex(i);
            QApplication::processEvents();
            ListasCortas(ventana, cortas);
        }
        pestanas->setCurrentIndex(antes);
    }
}

}  // namespace

class PruebaListasLegibles : public PruebaConPrincipal {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        if (!QFile::exists(QStringLiteral("AGENDA.MDB"))) catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
        principal->resize(1024, 768);
        Vaciar();
    }
    void cleanup() { CerrarPrincipal(); }

    void listas_data() {
        QTest::addColumn<QString>("item");
        for (const char* item :
             {"mnuVenFacCliente", "mnuVenFacGeneral", "mnuComRegistrar", "mnuVenPresupuestos", "mnuVenAlbaranes", "mnuVenFacturas",
              "mnuComPedidos", "mnuComAlbaranes", "mnuComFacturas", "mnuFicClientes", "mnuFicProveedores", "mnuFicArticulos",
              "mnuFicFamilias", "mnuFicObras", "mnuFicEmpleados", "mnuFicRepresentantes", "mnuFicPartesTrabajo", "mnuFicCajas",
              "mnuFicRecibos", "mnuFicPagosProveedores", "mnuFicIngresos", "mnuFicGastos", "mnuFicOfertas", "mnuFicEmpresas",
              "mnuLisArticulos", "mnuLisClientes", "mnuInfVenSelFamilia", "mnuInfVenSelObra", "mnuLisEtiArticulos",
              "mnuLisEtiClientes", "mnuUtiEmisionRecibos", "mnuUtiEnlaceContaplus", "mnuUtiFormatosImpresion",
              "mnuUtiModMantenimiento", "mnuUtiImportacionDatos"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }
    void listas() {
        QFETCH(QString, item);
        QStringList cortas;
        bool medida = false;
        // A window that opens modally is measured while it shows.
        pruebas::AlAbrirModal([&](QWidget* modal) {
            RecorrerPestanas(modal, cortas);
            medida = true;
        });
        QWidget* w = AbrirDesde(item);
        if (w) {
            RecorrerPestanas(w, cortas);
            medida = true;
        }
        QVERIFY2(medida, "no window opened");
        QVERIFY2(cortas.isEmpty(), qPrintable(cortas.join(QStringLiteral("; "))));
    }
};

REGISTRAR_PRUEBA(PruebaListasLegibles)

}  // namespace PRUEBA_UNICA

#include "tst_ListasLegibles.moc"
