/*
 * Builds the named rows of data-driven tests that run over many windows, and gives those tests
 * their database records and their view of the screen. A window's registered name is the common
 * key: cut by three characters it names both the test row and the database table, and whole it
 * looks up the properties to set before the window is shown. Records are written and read through
 * the shared database connection, so that must be open on the test company first. The last
 * functions work on live widgets, reading lists and walking through tabs.
 */
#include "support/CasosVentana.h"

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"

#include <QApplication>
#include <QHash>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>
#include <utility>

namespace pruebas {

void ColumnaVentana() { QTest::addColumn<QString>("ventana"); }

void ColumnasVentanaYTipo() {
    ColumnaVentana();
    QTest::addColumn<QString>("tipo");
}

// The window goes in as the row's first value, so ColumnaVentana must have declared its column
// before. The caller streams the remaining columns onto the reference returned, in the order it
// declared them.
QTestData& CasoDeVentana(const QString& ventana, const char* caso) {
    return QTest::addRow("%s: %s", qPrintable(ventana.mid(3)), caso) << ventana;
}

// Fills two columns, so it goes with ColumnasVentanaYTipo. For "frmFacVentas", a kind "X" and a
// case "vacio" the row is named "FacVentas X: vacio".
QTestData& CasoDeVentana(const QString& ventana, const QString& tipo, const char* caso) {
    return QTest::addRow("%s %s: %s", qPrintable(ventana.mid(3)), qPrintable(tipo), caso) << ventana << tipo;
}

// The number is put in first and the text last, so a "%1" or "%2" inside the text stays as it is.
// En(4, "abc") gives "4=abc".
QString En(int caja, const QString& texto) { return QStringLiteral("%1=%2").arg(caja).arg(texto); }

// Cuts by position without looking at the prefix: a name of three characters or fewer gives an
// empty table name.
QString TablaDeVentana(const QString& ventana) { return ventana.mid(3); }

void FilaDeVentana(const QString& ventana, int codigo, const QString& nombre, const Campos& otros) {
    const QString tabla = TablaDeVentana(ventana);
    // These two tables keep the name in "Razon Social"; any other table given here must have a
    // "Nombre" field.
    const bool parte = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores");
    Fila f(BaseDatosCompartida(), tabla);
    f.Con(QStringLiteral("Codigo"), codigo).Con(parte ? QStringLiteral("Razon Social") : QStringLiteral("Nombre"), nombre);
    for (const auto& [campo, valor] : otros) f.Con(campo, valor);
    f.Guardar();
}

QString CampoDeVentana(const QString& ventana, int codigo, const QString& campo) {
    // Table and field names go in as identifiers because a bound "?" can stand for a value but not
    // for a name; the code itself is bound.
    const db::Valor v = BaseDatosCompartida().Scalar(
        db::SentenciaSql("SELECT %1 FROM %2 WHERE Codigo = ?", {db::Identificador::De(campo), db::Identificador::De(TablaDeVentana(ventana))}),
        {db::Valor(codigo)});
    // A Null gets a text of its own so that a test can tell it from an empty field.
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}

int FilasDeVentana(const QString& ventana) {
    return static_cast<int>(
        BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(TablaDeVentana(ventana))})).Entero());
}

// Takes top-level rows in the order the list holds them now; child items are left out. With two
// columns, a row of "7", "Ana" and "Madrid" gives "7|Ana".
QStringList FilasDeLista(const QTreeWidget* lista, int columnas) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

namespace {

// What an opener sets before it shows the window, where it must.
const QHash<QString, QList<std::pair<const char*, QVariant>>>& Preparaciones() {
    // Built on the first call and shared from then on. The property names are kept as bare
    // pointers, so they must be literals or other text that lives as long as the table.
    static const QHash<QString, QList<std::pair<const char*, QVariant>>> p = {
        {QStringLiteral("frmBuscar"), {{"tabla", QStringLiteral("Clientes")}, {"Campo1", QStringLiteral("Codigo")},
                                       {"Campo2", QStringLiteral("Razon Social")}}},
        {QStringLiteral("frmModificar"), {{"tabla", QStringLiteral("Articulos")}}},
        {QStringLiteral("frmPreguntaSerieNumero"), {{"pregunta", QStringLiteral("Introduzca la serie y el número")},
                                                    {"titulo", QStringLiteral("Facturas de Venta")}}},
        {QStringLiteral("frmArticulosCompuestos"), {{"ArticuloPadre", QStringLiteral("PUERTA")},
                                                    {"DescripcionPadre", QStringLiteral("Puerta de roble")}}},
        {QStringLiteral("frmTarifaDescuento"), {{"Modelo", QStringLiteral("1")}, {"RefArticulo", QStringLiteral("PUERTA")}}},
        {QStringLiteral("frmDocVentas"), {{"NombreDocumento", QStringLiteral("Albaranes de Venta")}}},
        {QStringLiteral("frmDocCompras"), {{"NombreDocumento", QStringLiteral("Albaranes de Compra")}}},
        {QStringLiteral("frmFacVentas"), {{"NombreDocumento", QStringLiteral("Facturas de Venta")}}},
        {QStringLiteral("frmFacCompras"), {{"NombreDocumento", QStringLiteral("Facturas de Compra")}}},
        {QStringLiteral("frmFacturarTodo"), {{"NombreDocumento", QStringLiteral("Facturas de Venta")}}},
        {QStringLiteral("frmFacturarCliente"), {{"NombreDocumento", QStringLiteral("Facturas de Venta")}}},
        {QStringLiteral("frmFacturarProveedor"), {{"NombreDocumento", QStringLiteral("Facturas de Compra")}}},
        {QStringLiteral("frmCompuestosDocumentos"), {{"ReferenciaPadre", QStringLiteral("PUERTA")},
                                                     {"DocumentoPadre", QStringLiteral("Albaranes de Venta")}}},
        {QStringLiteral("frmRecibosPagos"), {{"NombreDocumento", QStringLiteral("Recibos de Clientes")}}},
        {QStringLiteral("frmIngresosGastos"), {{"NombreDocumento", QStringLiteral("Ingresos")}}},
        {QStringLiteral("frmImprimirDocumentos"), {{"tabla", QStringLiteral("Clientes")}}},
        {QStringLiteral("frmListados"), {{"tabla", QStringLiteral("Articulos")}}},
        {QStringLiteral("frmSeleccionVentas"), {{"tipo", QStringLiteral("Ventas")}}},
        {QStringLiteral("frmSeleccionObras"), {{"tipo", QStringLiteral("Compras")}}},
        {QStringLiteral("frmEtiquetas"), {{"tabla", QStringLiteral("Clientes")}}},
        {QStringLiteral("frmEtiquetasArticulos"), {{"tabla", QStringLiteral("Articulos")}}},
        {QStringLiteral("frmAnotaciones"), {{"fichero", QStringLiteral("Clientes")}, {"codigo", QStringLiteral("7")}}},
    };
    return p;
}

}  // namespace

void PrepararComoSuAbridor(QWidget* ventana, const QString& nombre) {
    // A window without an entry gets an empty list from value(), so nothing is set on it.
    for (const auto& [propiedad, valor] : Preparaciones().value(nombre)) ventana->setProperty(propiedad, valor);
}

void EnCadaPestana(QWidget* ventana, const QString& estado, const std::function<void(const QString&)>& mirar) {
    QApplication::processEvents();
    mirar(estado);
    for (QTabWidget* pestanas : ventana->findChildren<QTabWidget*>()) {
        // A tab widget inside a page that is not in front counts as not visible, so it is passed
        // over. On a window not yet shown none is visible, and mirar runs just once.
        if (!pestanas->isVisible()) continue;
        const int antes = pestanas->currentIndex();
        for (int i = 0; i < pestanas->count(); ++i) {
            // The tab in front at the start was already seen in the first look. With three tabs,
            // the first in front and the third disabled, mirar runs twice: for the window as it
            // stands and for the second tab.
            if (!pestanas->isTabEnabled(i) || i == antes) continue;
            pestanas->setCurrentIndex(i);
            QApplication::processEvents();
            mirar(estado + QStringLiteral(" «") + pestanas->tabText(i) + QStringLiteral("»"));
        }
        // Put back before the next tab widget's turn, so one widget at a time is away from its
        // first tab and the looks do not multiply.
        pestanas->setCurrentIndex(antes);
    }
}

}  // namespace pruebas
