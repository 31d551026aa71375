// The fixed reports opened from the reports menu: each item opens a new
// listing window with its members and the report's setting in its controls
// (title, ticked columns in list order, criteria, order box, sums), and the
// bounds built from today's date.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "reports/frmListados.h"
#include "reports/modInformesFijos.h"
#include "gui/ModeloRegistros.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaInformes.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>

namespace PRUEBA_UNICA {

namespace {

// "k:field:from:to:length" for each criterion row the report ticks.
QStringList Criterios(const frmListados* w) {
    // Builds the strings that the catalogue's criteria column is compared with. Rows come out in
    // index order 0 to 3, so "0:..." stands before "1:..." in the expected list, and index 3 is
    // the fourth row on the window.
    QStringList r;
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // An unticked row adds nothing, whatever its boxes hold. A row ticked by mistake therefore
        // shows up as an extra entry, and the list comparison in catalogo fails on it.
        if (!w->chkSeleccion[i]->isChecked()) continue;
        if (!w->comSeleccion[i]->isVisible() || !w->txtDesde[i]->isVisible() || !w->txtHasta[i]->isVisible())
            r << QStringLiteral("fila %1 oculta").arg(k);
        // A fault is added to the result as text instead of stopping here, so the caller's
        // comparison fails and prints what was wrong. The final string carries the length of the
        // first box alone, which stands for both once this test has passed.
        if (w->txtDesde[i]->maxLength() != w->txtHasta[i]->maxLength()) r << QStringLiteral("largos distintos %1").arg(k);
        // The first arg fills %1, the call with three strings fills %2 to %4 in one pass, and the
        // last fills %5. A family row with bounds 0 and 99 and room for two characters gives
        // "1:Familia:0:99:2".
        r << QStringLiteral("%1:%2:%3:%4:%5")
                 .arg(k)
                 .arg(w->comSeleccion[i]->currentText(), w->txtDesde[i]->text(), w->txtHasta[i]->text())
                 .arg(w->txtDesde[i]->maxLength());
    }
    return r;
}

// Reads the selected state row by row, so the names come out in list order whatever order they
// were selected in. That is why the expected names go through EnOrdenDeLista before the two are
// compared.
QStringList Marcados(const frmListados* w) {
    QStringList r;
    for (int i = 0; i < w->listaCampos->count(); ++i)
        if (w->listaCampos->item(i)->isSelected()) r << w->listaCampos->item(i)->text();
    return r;
}

// The names in the list's order, as the listing shows them.
QStringList EnOrdenDeLista(const frmListados* w, const QStringList& nombres) {
    QStringList r;
    // A wanted name that the list lacks simply drops out here, without an error. A comparison
    // against this result cannot notice a missing column, so catalogo also compares the number of
    // names.
    for (int i = 0; i < w->listaCampos->count(); ++i)
        if (nombres.contains(w->listaCampos->item(i)->text())) r << w->listaCampos->item(i)->text();
    return r;
}

// Runs the listing and reads its first column, every row.
QStringList PrimeraColumna(frmListados* w) {
    // The listing is run first and then read to its end, before rowCount is used as the loop's
    // limit. Counting the rows between the two calls could leave the last ones out of the
    // comparison.
    w->muestra_listado();
    w->LeerResto();
    QStringList r;
    // Column 0 holds whatever field comes first in the listing. The tests that use this method
    // expect article references, document numbers or receipt numbers there, so a change in the
    // column order makes them fail.
    for (int f = 0; f < w->Modelo_()->rowCount(); ++f) r << w->Modelo_()->Texto(f, 0);
    return r;
}

// Runs the listing and reads the named columns of every row, joined by '|'
// ("?" for a column the listing lacks).
QStringList Filas(frmListados* w, const QStringList& nombres) {
    w->muestra_listado();
    w->LeerResto();
    // Maps a heading to its column, so that callers can name columns without knowing their
    // positions. If two columns had the same heading, the later one would replace the earlier one.
    QHash<QString, int> columna;
    for (int c = 0; c < w->Modelo_()->columnCount(); ++c) columna[w->Modelo_()->headerData(c, Qt::Horizontal).toString()] = c;
    QStringList r;
    for (int f = 0; f < w->Modelo_()->rowCount(); ++f) {
        QStringList celdas;
        // The contains test is needed because value() gives 0 for a heading that is not in the
        // map, and 0 is a real column. Without it a missing column would quietly show the first
        // column's text instead of "?".
        for (const QString& n : nombres) celdas << (columna.contains(n) ? w->Modelo_()->Texto(f, columna.value(n)) : QStringLiteral("?"));
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

// The reports with rules of their own, a row each.
struct ReglasEsperadas {
    // The report's code, the key with which ReglasDeInforme and PresetDeInforme are asked. It also
    // names the data row in reglas.
    int modelo;
    // Compared with the report's CondicionStock after reglas turns that into a sign. The empty
    // string stands for a report without a stock condition.
    const char* stock;  // "<" below minimum, ">" above maximum
    // The column by which the report ranks its rows, or empty for a report without ranking. When
    // it is filled, the setting must also have a criterion with index 3 on this same column.
    const char* clasificacion;
    // Compared with ancho and decimales joined by a comma, so "9,2" means a width of 9 with 2
    // decimals. It is empty where there is no ranking column, and then the two numbers are not
    // checked.
    const char* relleno;  // digits,decimals of its cells
    // True for the two reports that compare a balance with its limit. Their setting must tick both
    // "Riesgo" and "Saldo Actual".
    bool riesgo;
    // The column in which the party is shown together with its NIF: "Cliente" in the issued
    // invoices book, "Proveedor" in the received one. It is empty for the other reports in the
    // table.
    const char* nif;
};
// Used in two ways: reglas checks these values one by one, and sinReglas takes the codes as the
// full set of reports that have a rule. A report that gains a rule needs a row here, or sinReglas
// fails, and a row left behind after its rule is removed fails both.
const ReglasEsperadas kReglas[] = {
    {8105, "<", "", "", false, ""},
    {8106, "<", "", "", false, ""},
    {8107, ">", "", "", false, ""},
    {8202, "", "", "", true, ""},
    {8302, "", "", "", true, ""},
    {8501, "", "", "", false, "Cliente"},
    {8601, "", "", "", false, "Proveedor"},
    {8901, "", "Stock Vendido", "8,0", false, ""},
    {8902, "", "Importe Total Facturas", "9,2", false, ""},
    {8903, "", "Importe Total Facturas", "9,2", false, ""},
    {8904, "", "Stock Comprado", "8,0", false, ""},
};

}  // namespace

// Tests the fixed reports through the main window's menu. Qt Test calls init and cleanup around
// each data row, so a row starts with a newly opened main window and with today set to a known
// date. Abrir is the common way in: it triggers a menu item and hands back the window that
// appeared, which the tests then inspect, run or print. The methods ending in _data supply the
// rows of the test with the same name.
class PruebaInformesFijos : public PruebaConPrincipal {
    Q_OBJECT

    QWidget* Abrir(const QString& item) {
        // The count is taken before the click, because a new window is recognised by the area
        // holding exactly one more than before.
        const auto antes = principal->Area()->subWindowList().size();
        // The item has to exist, since trigger is called on the result directly. For the reports
        // taken from the openings table, cadaInforme checks this beforehand, so that an unknown
        // name fails with a message.
        principal->Item(item)->trigger();
        // Pending events are handled before the windows are counted, so that opening and showing
        // work left in the event queue is done by then.
        QApplication::processEvents();
        QApplication::processEvents();
        // In creation order the last entry is the window just opened, however the windows are
        // stacked or activated.
        const auto subs = principal->Area()->subWindowList(QMdiArea::CreationOrder);
        // No new window, two new ones or an old one brought back to the front all give a null
        // pointer. This is what lets a test prove that a second click opens a second window: it
        // only has to check that the result is not null.
        if (subs.size() != antes + 1) return nullptr;
        return subs.last()->widget();
    }

private slots:
    // Runs once before the first test, unlike init, so what is registered here serves the whole
    // run.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // Fixes today at 14 May 2026, which the dated rows of the catalogue rely on: expired
        // articles run up to 13-05-2026, and the monthly reports from 01-5-2026 to 31-5-2026.
        // Changing this date means changing those rows too.
        listado::EstablecerHoy(QDate(2026, 5, 14));
    }
    void cleanup() {
        // Qt Test calls cleanup even when the test function has failed. The fixed day is therefore
        // replaced by a null date in that case too, and a day chosen by limitesDeHoy does not stay
        // set for the next test.
        listado::EstablecerHoy(QDate());
        CerrarPrincipal();
    }

    // The catalogue, transcribed: each report as the user finds it opened.
    void catalogo_data() {
        // The columns stand in the order in which fila streams its values, and Qt Test checks the
        // type of a streamed value against its column. A new column has to be added here, in the
        // stream and as a QFETCH in catalogo.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("tabla2");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<QStringList>("criterios");
        QTest::addColumn<QString>("orden");  // empty: disabled
        QTest::addColumn<bool>("sumas");
        QTest::addColumn<QStringList>("ausentes");  // named, but no column of the table
        using L = QStringList;
        const QString A = "Articulos", C = "Clientes", P = "Proveedores", T = "Partes de Trabajo";
        // The range works by alphabetical order: "Metros Cuadrados", "Metros Cubicos", "Metros
        // Lineales" and "Unidades" lie inside it, while "Mano de Obra" sorts before the lower
        // bound and stays out. A new article type would be in or out of the stock reports by its
        // spelling. The 25 at the end is the length the boxes accept.
        const QString mat = "0:Tipo Articulo:Metros Cuadrados:Unidades:25";
        const L inv{"Referencia", "Descripcion"};
        // Gives the rows one checked parameter list, with ausentes left empty unless a row needs
        // it. The first argument is the name of the data row, here the report's code, so a single
        // report can be run by that name.
        const auto fila = [](const char* n, const QString& item, const QString& tabla, const QString& tabla2, int modelo,
                             const QString& titulo, const L& marcados, const L& criterios, const QString& orden, bool sumas,
                             const L& ausentes = {}) {
            QTest::newRow(n) << item << tabla << tabla2 << modelo << titulo << marcados << criterios << orden << sumas << ausentes;
        };
        // Read as an example: the window lists "Articulos" without a second table, has six columns
        // ticked, filters by article type in criterion row 0, orders by "Referencia" and has the
        // sums box ticked.
        fila("8101", "mnuInfAlmInventario1", A, "", 8101, "Inventario valorado por coste promedio",
             inv + L{"Ubicacion", "Stock", "Coste Promedio", "Valor Promedio"}, {mat}, "Referencia", true);
        fila("8102", "mnuInfAlmInventario2", A, "", 8102, "Inventario valorado por último precio coste",
             inv + L{"Stock", "Ultimo Precio Compra", "Valor Ultimo"}, {mat}, "Referencia", true);
        fila("8103", "mnuInfAlmUbicacion", A, "", 8103, "Ubicación de Artículos",
             inv + L{"Ubicacion", "Stock", "PVP 1", "PVP 2", "Ultimo Precio Compra"}, {mat}, "Ubicacion", false);
        fila("8104", "mnuInfAlmTarifas", A, "", 8104, "Tarifas de Precios",
             inv + L{"Ubicacion", "Stock", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6"}, {mat}, "Referencia", false);
        // The type filter already takes row 0, so the family goes into row 1. The length of 2
        // matches the widest bound, 99, just as the supplier range to 999999 has a length of 6.
        fila("8105", "mnuInfAlmBajoMinimo1", A, "", 8105, "Artículos bajo mínimo por Familia",
             inv + L{"Familia", "Stock", "Stock Minimo", "Ultimo Precio Compra"}, {mat, "1:Familia:0:99:2"}, "Referencia", false);
        fila("8106", "mnuInfAlmBajoMinimo2", A, "", 8106, "Artículos bajo mínimo por Proveedor",
             inv + L{"Proveedor 1", "Stock", "Stock Minimo", "Ultimo Precio Compra"}, {mat, "1:Proveedor 1:0:999999:6"}, "Referencia",
             false);
        fila("8107", "mnuInfAlmSobreMaximo", A, "", 8107, "Artículos sobre máximo por Familia",
             inv + L{"Familia", "Stock", "Stock Maximo", "PVP 1", "PVP 2", "PVP 3"}, {mat, "1:Familia:0:99:2"}, "Referencia", false);
        fila("8108", "mnuInfBeneficioArtGenero", A, "", 8108, "Beneficio de Artículos por Familia",
             inv + L{"Familia", "Beneficio Actual"}, {"0:Familia:0:99:2"}, "Referencia", true);
        // The counterpart of the stock range: both bounds are "Mano de Obra", so the filter lets a
        // single type through, the one that the other range leaves out.
        fila("8109", "mnuInfAlmManoObra", A, "", 8109, "Tarifas de Mano de Obra",
             inv + L{"Familia", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6"}, {"0:Tipo Articulo:Mano de Obra:Mano de Obra:25"},
             "Referencia", false);
        // The upper bound is the day before today: with today fixed at 14 May 2026 it is
        // 13-05-2026, so an article that expires today is not yet listed. The month has two digits
        // here, unlike in the monthly reports.
        fila("8110", "mnuInfAlmCaducados", A, "", 8110, "Artículos Caducados", inv + L{"Stock", "Ultimo Precio Compra", "Valor Ultimo"},
             {"0:Fecha Caducidad:01-01-1990:13-05-2026:10"}, "Referencia", true);

        const L cli{"Codigo", "Razon Social", "Poblacion", "Telefono 1"};
        // The criterion sits in row 3 and starts at 1, so customers with a zero or negative
        // balance are left out. The supplier report 8301 has the same shape on its own table.
        fila("8201", "mnuInfClientesDeudores", C, "", 8201, "Clientes Deudores", cli + L{"Saldo Actual"},
             {"3:Saldo Actual:1:999999999:9"}, "Codigo", true);
        // No criterion is expected although the report is selective: a criterion compares a field
        // with fixed bounds, while this one compares two fields of the same customer. That
        // condition belongs to the report's rules, where 8202 has its risk flag set.
        fila("8202", "mnuInfClientesRiesgo", C, "", 8202, "Clientes que superan su Riesgo Máximo", cli + L{"Riesgo", "Saldo Actual"}, {},
             "Codigo", false);
        fila("8203", "mnuInfGrandesClientes", C, "", 8203, "Grandes Clientes", cli + L{"Saldo Actual", "Importe Total Facturas"},
             {"3:Importe Total Facturas:3005:999999999:9"}, "Codigo", false);
        fila("8204", "mnuInfTarifasClientes", C, "", 8204, "Tarifas de Clientes", cli + L{"Tarifa"}, {"0:Tarifa:1:9:1"}, "Tarifa", false);
        fila("8205", "mnuInfClientesPago", C, "", 8205, "Clientes por Forma de Pago", cli + L{"Forma de Pago"},
             {"0:Forma de Pago:0:99:2"}, "Forma de Pago", false);
        fila("8206", "mnuInfClientesZona", C, "", 8206, "Clientes por Zona", cli + L{"Zona"}, {"0:Zona:0:99:2"}, "Zona", false);

        fila("8301", "mnuInfAcreedores", P, "", 8301, "Proveedores Acreedores", cli + L{"Saldo Actual"}, {"3:Saldo Actual:1:999999999:9"},
             "Codigo", true);
        fila("8302", "mnuInfProveedoresRiesgo", P, "", 8302, "Proveedores que hemos superado su Riesgo", cli + L{"Riesgo", "Saldo Actual"},
             {}, "Codigo", false);
        fila("8303", "mnuInfGrandesProveedores", P, "", 8303, "Grandes Proveedores", cli + L{"Saldo Actual", "Importe Total Facturas"},
             {"3:Importe Total Facturas:3005:999999999:9"}, "Codigo", false);
        fila("8304", "mnuInfProveedoresPago", P, "", 8304, "Proveedores por Forma de Pago", cli + L{"Forma de Pago"},
             {"0:Forma de Pago:0:99:2"}, "Forma de Pago", false);

        fila("8401", "mnuInfSituacionObras", "Obras", "", 8401, "Situación de Obras",
             {"Codigo", "Nombre", "Cliente", "Saldo Actual", "Saldo Tesoreria"}, {}, "Codigo", true);
        fila("8402", "mnuInfSituacionEmpleados", "Empleados", "", 8402, "Situación de Empleados",
             {"Codigo", "Nombre", "Saldo Actual", "Importe Total P. Trabajo", "Importe Total Pagos"}, {}, "Codigo", true);
        const L partes{"Numero Parte", "Fecha", "Empleado", "Obra", "Horas", "Total"};
        fila("8403", "mnuInfPartesporEmpleado", T, "", 8403, "Partes de Trabajo por Empleado", partes, {"0:Empleado:0:999999:6"},
             "Empleado", true);
        fila("8404", "mnuInfPartesporObra", T, "", 8404, "Partes de Trabajo por Obra", partes, {"0:Obra:0:999999:6"}, "Obra", true);
        fila("8405", "mnuInfPartesporTipo", T, "", 8405, "Partes de Trabajo por Tipo de Trabajo",
             {"Numero Parte", "Fecha", "Empleado", "Tipo de Trabajo", "Horas", "Total"}, {"0:Tipo de Trabajo:0:999999:6"},
             "Tipo de Trabajo", true);

        // These names are used twice in a row: with "Cabecera " in front as the main table, and
        // bare as the second table.
        const QString fv = "Facturas de Venta", fc = "Facturas de Compra";
        const L pendV{"Numero", "Fecha", "Cliente", "Obra", "Facturado", "Total"};
        const L pendC{"Numero", "Fecha", "Proveedor", "Obra", "Facturado", "Total"};
        // A yes/no field is filtered by its shown text, with "No" as both bounds, which leaves the
        // documents not yet invoiced. Two characters are enough for that word.
        const L noFac{"0:Facturado:No:No:2"};
        const L ben{"Numero", "Fecha", "Cliente", "Suma Neto", "Coste", "Beneficio"};
        const L desglose{"Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Total"};
        fila("8501", "mnuInfVenFacturasEmitidas", "Cabecera " + fv, fv, 8501, "Libro de Facturas Emitidas",
             {"Numero", "Fecha", "Cliente", "Base Imponible", "Importe Retencion", "Importe IVA", "Importe RE", "Total"}, {}, "Numero", true);
        fila("8509", "mnuInfVenFacturasDesglose", "Cabecera " + fv, fv, 8509, "Facturas Emitidas con desglose de IVA y RE",
             L{"Numero", "Fecha", "Cliente"} + desglose, {}, "Numero", true);
        fila("8502", "mnuInfVenPresuPendientes", "Cabecera Presupuestos de Venta", "Presupuestos de Venta", 8502,
             "Presupuestos de Venta Pendientes", pendV, noFac, "Numero", true);
        fila("8503", "mnuInfVenProFormaPendientes", "Cabecera Facturas ProForma", "Facturas ProForma", 8503, "Facturas ProForma Pendientes",
             pendV, noFac, "Numero", true);
        fila("8504", "mnuInfVenPedidosPendientes", "Cabecera Pedidos de Clientes", "Pedidos de Clientes", 8504,
             "Pedidos de Clientes Pendientes", pendV, noFac, "Numero", true);
        fila("8505", "mnuInfVenAlbaPendientes", "Cabecera Albaranes de Venta", "Albaranes de Venta", 8505, "Albaranes de Venta Pendientes",
             pendV, noFac, "Numero", true);
        // The lower bound is negative so that amounts owed back to a customer are listed too. The
        // minus sign makes it ten characters long, hence a length of 10 where the other amount
        // criteria have 9. With the bound at 1, as in the purchase report 8604, the negative rows
        // that pendientesDeCobro expects would vanish.
        fila("8506", "mnuInfVenPendCobro", "Cabecera " + fv, fv, 8506, "Facturas Pendientes de Cobro",
             {"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}, {"3:Pendiente Cobro:-999999999:999999999:10"}, "Numero",
             true);
        fila("8507", "mnuInfVenBenAlbaranes", "Cabecera Albaranes de Venta", "Albaranes de Venta", 8507, "Beneficio obtenido en Albaranes",
             ben, {}, "Numero", true);
        fila("8508", "mnuInfVenBenFacturas", "Cabecera " + fv, fv, 8508, "Beneficio obtenido en Facturas", ben, {}, "Numero", true);

        fila("8601", "mnuInfComFacturasRecibidas", "Cabecera " + fc, fc, 8601, "Libro de Facturas Recibidas",
             {"Numero", "Su Factura", "Fecha", "Proveedor", "Base Imponible", "Importe IVA", "Importe RE", "Total"}, {}, "Numero", true);
        fila("8605", "mnuInfComFacturasDesglose", "Cabecera " + fc, fc, 8605, "Facturas Recibidas con desglose de IVA y RE",
             L{"Numero", "Fecha", "Proveedor"} + desglose, {}, "Numero", true);
        // The shared column list names "Obra", which this table does not have, so it is passed as
        // absent as well. Six names less one absent leaves five ticked columns.
        fila("8602", "mnuInfComPedidosPendientes", "Cabecera Pedidos a Proveedores", "Pedidos a Proveedores", 8602,
             "Pedidos a Proveedores Pendientes", pendC, noFac, "Numero", true, {"Obra"});
        fila("8603", "mnuInfComAlbaPendientes", "Cabecera Albaranes de Compra", "Albaranes de Compra", 8603,
             "Albaranes de Compra Pendientes", pendC, noFac, "Numero", true, {"Obra"});
        fila("8604", "mnuInfComPendPago", "Cabecera " + fc, fc, 8604, "Facturas de Compra Pendientes de Pago",
             {"Numero", "Fecha", "Proveedor", "Total", "Total Pagado", "Pendiente Pago"}, {"3:Pendiente Pago:1:999999999:9"}, "Numero",
             true);

        const QString rc = "Recibos de Clientes", pp = "Pagos a Proveedores";
        const L rec{"Numero Recibo", "Importe", "Cliente", "Factura", "Vencimiento", "Estado"};
        const L pag{"Numero Pago", "Importe", "Proveedor", "Factura", "Vencimiento", "Estado"};
        fila("8701", "mnuInfSituacionCajas", "Cajas", "", 8701, "Situación de Cajas", {"Codigo", "Nombre", "Saldo Actual"}, {}, "Codigo",
             true);
        // The bounds are the first and last day of today's month. The day has two digits but the
        // month has no leading zero, so May is written 01-5-2026, and the comparison is made on
        // exactly this text.
        fila("8702", "mnuInfRecibosMensual", rc, "", 8702, "Recibos de Clientes Mensual", rec, {"0:Vencimiento:01-5-2026:31-5-2026:10"},
             "Vencimiento", true);
        fila("8703", "mnuRecibosPendientes", rc, "", 8703, "Recibos de Clientes Pendientes", rec, {"0:Estado:Pendiente:Pendiente:15"},
             "Vencimiento", true);
        fila("8704", "mnuInfPagosMensual", pp, "", 8704, "Pagos a Proveedores Mensual", pag, {"0:Vencimiento:01-5-2026:31-5-2026:10"},
             "Vencimiento", true);
        fila("8705", "mnuInfPagosPedientes", pp, "", 8705, "Pagos a Proveedores Pendientes", pag, {"0:Estado:Pendiente:Pendiente:15"},
             "Vencimiento", true);

        const L ran{"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"};
        // The empty order means that the order box is disabled, as in the other three ranking
        // reports. Their order comes from the ranking column, which is also the field filtered in
        // row 3, here from 1 upwards so that articles without sales stay out.
        fila("8901", "mnuInfRanArticulos", A, "", 8901, "Artículos más Vendidos", inv + L{"Stock", "Stock Vendido", "Importe Total Ventas"},
             {"3:Stock Vendido:1:999999999:9"}, "", true);
        fila("8904", "mnuInfRanArtComprados", A, "", 8904, "Artículos más Comprados",
             inv + L{"Stock", "Stock Comprado", "Importe Total Compras"}, {"3:Stock Comprado:1:999999999:9"}, "", true);
        fila("8902", "mnuInfRanClientes", C, "", 8902, "Clientes que más compran", ran, {"3:Importe Total Facturas:1:999999999:9"}, "",
             true);
        fila("8903", "mnuInfRanProveedores", P, "", 8903, "Proveedores a los que más se compra", ran,
             {"3:Importe Total Facturas:1:999999999:9"}, "", true);
    }
    void catalogo() {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(QString, tabla2);
        QFETCH(int, modelo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, marcados);
        QFETCH(QStringList, criterios);
        QFETCH(QString, orden);
        QFETCH(bool, sumas);
        QFETCH(QStringList, ausentes);
        // The cast gives null both when no single new window appeared and when the window is of
        // another class, so the check that follows covers the two cases.
        auto* w = qobject_cast<frmListados*>(Abrir(item));
        QVERIFY(w);
        QCOMPARE(w->tabla, tabla);
        QCOMPARE(w->tabla2, tabla2);
        QCOMPARE(w->Modelo, modelo);
        QCOMPARE(w->windowTitle(), titulo);
        // Every name is one of the list's, ticked, and shown in the list's order.
        QCOMPARE(Marcados(w), EnOrdenDeLista(w, marcados));
        // The comparison before this one would still pass if an expected name were missing from
        // the list, because EnOrdenDeLista drops such names. The count closes that gap: apart from
        // the names declared absent, as many columns must be ticked as were named.
        QCOMPARE(Marcados(w).size(), marcados.size() - ausentes.size());
        // A name declared absent must really be missing from the list. If the table gains that
        // column, this fails and the row's exception has to be removed.
        for (const QString& a : ausentes) QVERIFY2(w->listaCampos->findItems(a, Qt::MatchExactly).isEmpty(), qPrintable(a));
        QCOMPARE(Criterios(w), criterios);
        // The box and its label are checked together, so that one is not left enabled beside the
        // other.
        QCOMPARE(w->comOrden->isEnabled(), !orden.isEmpty());
        QCOMPARE(w->etiCampo[2]->isEnabled(), !orden.isEmpty());
        // A disabled box keeps the first stored field.
        QCOMPARE(w->comOrden->currentText(), orden.isEmpty() ? w->comOrden->itemText(0) : orden);
        QCOMPARE(w->chkSumas->isChecked(), sumas);
        // Checked once the report is open, so that a busy pointer set while opening does not stay
        // on afterwards.
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // A second click, a second window with the same members.
        auto* otra = qobject_cast<frmListados*>(Abrir(item));
        QVERIFY(otra && otra != w);
        QCOMPARE(otra->windowTitle(), titulo);
    }

    // Every report of the reports' table, one row each: its menu item and
    // its setting, run over the shared fixture company; its rows (the
    // titles, then every cell of every row, in order) are the committed
    // ones of tests/reports/esperados/<code>.txt. A report without its file
    // fails and prints the rows the file would hold;
    // BREVANTILO_ESCRIBIR_ESPERADOS=1 writes them there, to be read before
    // they are committed.
    void cadaInforme_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("tabla2");
        // The rows come from the program's own table of openings, so a report added there is
        // tested without a change here, and it fails until its file of expected rows exists.
        for (const auto& a : listado::AperturasInformes())
            QTest::newRow(qPrintable(QString::number(a.modelo))) << QString::fromLatin1(a.item) << a.modelo << QString(a.tabla2);
    }
    void cadaInforme() {
        QFETCH(QString, item);
        QFETCH(int, modelo);
        QFETCH(QString, tabla2);
        // Checked before Abrir, which would otherwise call trigger on a null pointer.
        QVERIFY2(principal->Item(item), qPrintable(item));
        QVERIFY(listado::PresetDeInforme(modelo, tabla2).has_value());
        // The currency is set and the company filled before the window opens, so the report finds
        // its data whether it reads on opening or on running.
        pruebas::MonedaEnEuros();
        pruebas::LlenarEmpresaInformes();
        auto* w = qobject_cast<frmListados*>(Abrir(item));
        QVERIFY(w);
        QCOMPARE(w->Modelo, modelo);
        w->muestra_listado();
        w->LeerResto();
        QStringList filas;
        QStringList titulos;
        for (int c = 0; c < w->Modelo_()->columnCount(); ++c) titulos << w->Modelo_()->headerData(c, Qt::Horizontal).toString();
        // The headings form the first line, so a renamed, added or moved column changes the result
        // even when the report has no rows.
        filas << titulos.join(QLatin1Char('|'));
        for (int f = 0; f < w->Modelo_()->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < w->Modelo_()->columnCount(); ++c) celdas << w->Modelo_()->Texto(f, c);
            filas << celdas.join(QLatin1Char('|'));
        }
        // The text of the label under the listing goes in as the last line. In pendientesDeCobro
        // that label holds the number of rows listed, so the files cover the count as well.
        filas << w->etiCampo[5]->text();
        const QString texto = filas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString ruta = QStringLiteral(BREVANTILO_FUENTES_PRUEBAS "/reports/esperados/%1.txt").arg(modelo);
        // The value has to be exactly "1". The old file is then replaced and read back further
        // down, so in that run the comparison proves nothing about the report; the new rows have
        // to be read by a person. The output file closes at the end of this block, which puts its
        // contents on disk before they are read.
        if (qEnvironmentVariable("BREVANTILO_ESCRIBIR_ESPERADOS") == QLatin1String("1")) {
            QFile salida(ruta);
            QVERIFY(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
            salida.write(texto.toUtf8());
        }
        QFile esperado(ruta);
        if (!esperado.open(QIODevice::ReadOnly))
            QFAIL(qPrintable(QStringLiteral("Falta %1; tendría estas filas:\n%2").arg(ruta, texto)));
        // Both texts are split into lines because QCOMPARE on lists reports the first index that
        // differs, which points to the row. The newline at the end gives one empty last entry on
        // either side.
        QCOMPARE(texto.split(QLatin1Char('\n')), QString::fromUtf8(esperado.readAll()).split(QLatin1Char('\n')));
    }
    // A code of the reports' range that is no entry of the table applies no setting.
    void ningunOtroCodigo() {
        // The codes in use are gathered first, so the loop can ask about the remaining ones from
        // 8100 to 8999. Code 0 is asked separately because it lies outside that range.
        QSet<int> codigos;
        for (const auto& a : listado::AperturasInformes()) codigos << a.modelo;
        QVERIFY(!listado::PresetDeInforme(0, QString()).has_value());
        for (int c = 8100; c < 9000; ++c)
            if (!codigos.contains(c)) QVERIFY2(!listado::PresetDeInforme(c, QString()).has_value(), qPrintable(QString::number(c)));
    }

    // A report's own rules, one row of its table: each names columns its
    // setting ticks (a rule on a column it does not show would do nothing),
    // and a ranking column is the one the fourth criterion filters.
    void reglas_data() {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("stock");  // "<" below minimum, ">" above maximum
        QTest::addColumn<QString>("clasificacion");
        QTest::addColumn<QString>("relleno");  // digits,decimals of its cells
        QTest::addColumn<bool>("riesgo");
        QTest::addColumn<QString>("nif");
        for (const ReglasEsperadas& r : kReglas)
            QTest::newRow(qPrintable(QString::number(r.modelo))) << r.modelo << QString::fromLatin1(r.stock) << QString::fromLatin1(r.clasificacion)
                                                                 << QString::fromLatin1(r.relleno) << r.riesgo << QString::fromLatin1(r.nif);
    }
    void reglas() {
        QFETCH(int, modelo);
        QFETCH(QString, stock);
        QFETCH(QString, clasificacion);
        QFETCH(QString, relleno);
        QFETCH(bool, riesgo);
        QFETCH(QString, nif);
        const listado::ReglasInforme& r = listado::ReglasDeInforme(modelo);
        // Turns the enumeration into the table's signs. A report without a stock condition gives a
        // null string, which compares equal to the table's empty one.
        const QString s = r.stock == listado::CondicionStock::BajoMinimo    ? QStringLiteral("<")
                          : r.stock == listado::CondicionStock::SobreMaximo ? QStringLiteral(">")
                                                                            : QString();
        QCOMPARE(s, stock);
        // A rule without a ranking column may hold a null pointer here. fromUtf8 turns that into a
        // null string, which equals the empty text of the table.
        QCOMPARE(QString::fromUtf8(r.clasificacion), clasificacion);
        // Width and decimals are joined into the table's form, so 8 and 0 become "8,0". Without a
        // ranking column the result is empty and the two numbers go unchecked.
        QCOMPARE(r.clasificacion ? QStringLiteral("%1,%2").arg(r.ancho).arg(r.decimales) : QString(), relleno);
        QCOMPARE(r.sobreRiesgo, riesgo);
        QCOMPARE(QString::fromUtf8(r.parteConNIF), nif);

        // A setting is looked up by code and second table together, so the second table is first
        // taken from the openings. It stays empty for a code that is not there, and the check on
        // the setting then decides.
        QString tabla2;
        for (const auto& a : listado::AperturasInformes())
            if (a.modelo == modelo) tabla2 = a.tabla2;
        const std::optional<listado::PresetInforme> p = listado::PresetDeInforme(modelo, tabla2);
        QVERIFY(p);
        // Collects the columns on which the report's rules depend. For 8105 these are "Stock" and
        // "Stock Minimo"; for 8202, "Riesgo" and "Saldo Actual"; for 8901, "Stock Vendido".
        QStringList nombrados;
        if (!stock.isEmpty()) nombrados << "Stock" << (stock == "<" ? "Stock Minimo" : "Stock Maximo");
        if (riesgo) nombrados << "Riesgo" << "Saldo Actual";
        if (!nif.isEmpty()) nombrados << nif;
        if (!clasificacion.isEmpty()) {
            nombrados << clasificacion;
            // Index 3 is the fourth criterion row, the one written "3:..." in the catalogue. Both
            // index and field must match, so a ranking column filtered in another row does not
            // pass.
            QVERIFY(std::any_of(p->criterios.begin(), p->criterios.end(),
                                [&](const listado::CriterioFijo& c) { return c.indice == 3 && c.campo == clasificacion; }));
        }
        for (const QString& n : nombrados) QVERIFY2(p->marcados.contains(n), qPrintable(n));
    }
    // A report with rules of its own has its row in the rules' table;
    // every other report, and a free listing, has none.
    void sinReglas() {
        QSet<int> conFila;
        for (const ReglasEsperadas& r : kReglas) conFila << r.modelo;
        for (const auto& a : listado::AperturasInformes()) {
            const listado::ReglasInforme& r = listado::ReglasDeInforme(a.modelo);
            // One rule of the four is enough to count as having rules. The comparison with the set
            // works both ways: it fails for a rule without a row in kReglas and for a row without
            // a rule.
            const bool con = r.stock != listado::CondicionStock::Ninguna || r.clasificacion || r.sobreRiesgo || r.parteConNIF;
            QVERIFY2(con == conFila.contains(a.modelo), qPrintable(QString::number(a.modelo)));
        }
        // Codes that belong to no report: 0 for a free listing, and 8100 and 8905, which lie just
        // before the first and just after the last code of the catalogue.
        for (int sin : {0, 8100, 8905}) {
            const listado::ReglasInforme& r = listado::ReglasDeInforme(sin);
            QVERIFY(r.stock == listado::CondicionStock::Ninguna && !r.clasificacion && !r.sobreRiesgo && !r.parteConNIF);
        }
    }

    // The dated bounds follow today's date.
    void limitesDeHoy_data() {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        // The day before 1 January falls in the previous year, so the upper bound must change day,
        // month and year together: 31-12-2025.
        QTest::newRow("caducados en año nuevo") << QDate(2026, 1, 1) << "mnuInfAlmCaducados" << "01-01-1990" << "31-12-2025";
        // In a leap year the day before 1 March is 29 February, so the bound has to come from date
        // arithmetic and not from a fixed table of month lengths.
        QTest::newRow("caducados en marzo bisiesto") << QDate(2028, 3, 1) << "mnuInfAlmCaducados" << "01-01-1990" << "29-02-2028";
        QTest::newRow("recibos en febrero bisiesto") << QDate(2028, 2, 10) << "mnuInfRecibosMensual" << "01-2-2028" << "29-2-2028";
        // Today is the last day of the month here, and in 2028 a day in the middle; the December
        // row likewise ends on today. The upper bound is the end of today's month in these cases,
        // and it must not slip into the next one.
        QTest::newRow("recibos en febrero") << QDate(2027, 2, 28) << "mnuInfRecibosMensual" << "01-2-2027" << "28-2-2027";
        QTest::newRow("recibos en mayo") << QDate(2026, 5, 1) << "mnuInfRecibosMensual" << "01-5-2026" << "31-5-2026";
        QTest::newRow("pagos en abril") << QDate(2026, 4, 30) << "mnuInfPagosMensual" << "01-4-2026" << "30-4-2026";
        QTest::newRow("pagos en diciembre") << QDate(2026, 12, 31) << "mnuInfPagosMensual" << "01-12-2026" << "31-12-2026";
    }
    void limitesDeHoy() {
        QFETCH(QDate, hoy);
        QFETCH(QString, item);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        // Replaces the day set by init, and has to come before Abrir, because the bounds are
        // written into the boxes when the report opens.
        listado::EstablecerHoy(hoy);
        auto* w = qobject_cast<frmListados*>(Abrir(item));
        QVERIFY(w);
        QCOMPARE(w->txtDesde[0]->text(), desde);
        QCOMPARE(w->txtHasta[0]->text(), hasta);
    }

    // A report run from the menu lists exactly the rows a plain SQL query
    // over the same fixture selects, in the report's order.
    void ejecucion_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<db::SentenciaSql>("oraculo");
        // With the articles of ejecucion this gives A1 (2 below 5) and A5 (-1 below 0). A2 has
        // exactly its minimum of 5 and stays out, so the comparison must be strict. A4 is below
        // its minimum but is labour, so the type filter alone removes it.
        QTest::newRow("8105 bajo mínimo") << "mnuInfAlmBajoMinimo1"
                                          << db::SentenciaSql("SELECT Referencia FROM Articulos WHERE \"Tipo Articulo\" <> 'Mano de Obra' AND Familia BETWEEN 0 AND 99 "
                                                              "AND Stock < \"Stock Minimo\" ORDER BY Referencia");
        // A3 alone qualifies, with 12 above 10. A2 equals its maximum of 5, which shows that this
        // limit is strict too.
        QTest::newRow("8107 sobre máximo") << "mnuInfAlmSobreMaximo"
                                           << db::SentenciaSql("SELECT Referencia FROM Articulos WHERE \"Tipo Articulo\" <> 'Mano de Obra' AND Familia BETWEEN 0 AND 99 "
                                                               "AND Stock > \"Stock Maximo\" ORDER BY Referencia");
        // The query rebuilds the shown number from the stored one: 200003 divided by 100000 is 2
        // with 3 left over, which prints as 02/00003. Of the three quotations, number 2 is
        // invoiced, so 00/00001 and 02/00003 remain.
        QTest::newRow("8502 presupuestos sin facturar") << "mnuInfVenPresuPendientes"
                                                        << db::SentenciaSql("SELECT printf('%02d/%05d', Numero / 100000, Numero % 100000) FROM \"Cabecera Presupuestos de Venta\" "
                                                                            "WHERE NOT Facturado ORDER BY Numero");
        // The pending receipts are 1 and 4, due on 9 and 6 June, so the expected order is 4 and
        // then 1. As this is the reverse of their numbers, a listing ordered by number would fail.
        QTest::newRow("8703 recibos pendientes") << "mnuRecibosPendientes"
                                                 << db::SentenciaSql("SELECT \"Numero Recibo\" FROM \"Recibos de Clientes\" WHERE Estado = 'Pendiente' "
                                                                     "ORDER BY Vencimiento");
    }
    void ejecucion() {
        QFETCH(QString, item);
        QFETCH(db::SentenciaSql, oraculo);
        db::BaseDatos& bd = BaseDatosCompartida();
        struct Articulo {
            const char* referencia;
            const char* tipo;
            int familia;
            float stock, minimo, maximo;
        };
        // The articles are chosen around the limits: below the minimum, equal to both limits,
        // above the maximum, labour, and negative stock. All the tables are filled for each data
        // row, whichever report it opens.
        for (const Articulo& a : {Articulo{"A1", "Unidades", 1, 2, 5, 10}, {"A2", "Metros Lineales", 1, 5, 5, 5},
                                  {"A3", "Metros Cubicos", 2, 12, 0, 10}, {"A4", "Mano de Obra", 1, 0, 5, 0},
                                  {"A5", "Metros Cuadrados", 3, -1, 0, 0}})
            pruebas::Fila(bd, QStringLiteral("Articulos"))
                .Con(QStringLiteral("Referencia"), QString::fromLatin1(a.referencia))
                .Con(QStringLiteral("Tipo Articulo"), QString::fromLatin1(a.tipo))
                .Con(QStringLiteral("Familia"), a.familia)
                .Con(QStringLiteral("Stock"), a.stock)
                .Con(QStringLiteral("Stock Minimo"), a.minimo)
                .Con(QStringLiteral("Stock Maximo"), a.maximo)
                .Guardar();
        // Series 0 and 2: the number shows as series/sequence.
        for (int n : {1, 2, 200003})
            pruebas::Fila(bd, QStringLiteral("Cabecera Presupuestos de Venta"))
                .Con(QStringLiteral("Numero"), n)
                .Con(QStringLiteral("Cliente"), 1)
                .Con(QStringLiteral("Facturado"), n == 2)
                .Guardar();
        int recibo = 0;
        for (const char* estado : {"Pendiente", "Cobrado", "Remesa", "Pendiente"}) {
            // Numbers start at 1, and the due date is 10 June less the number, so later receipts
            // fall due earlier. This is what separates order by due date from order of entry.
            ++recibo;
            pruebas::Fila(bd, QStringLiteral("Recibos de Clientes"))
                .Con(QStringLiteral("Numero Recibo"), recibo)
                .Con(QStringLiteral("Cliente"), 1)
                .Con(QStringLiteral("Estado"), QString::fromLatin1(estado))
                .Con(QStringLiteral("Vencimiento"), QDate(2026, 6, 10 - recibo))
                .Guardar();
        }
        QStringList esperadas;
        for (db::Recordset rs = bd.OpenSnapshot(oraculo); !rs.Eof(); rs.MoveNext()) esperadas << rs.Field(0).Texto();
        // Two empty lists would compare equal, so the query must select something for the
        // comparison to mean anything.
        QVERIFY(!esperadas.isEmpty());
        auto* w = qobject_cast<frmListados*>(Abrir(item));
        QVERIFY(w);
        QStringList listadas = PrimeraColumna(w);
        QCOMPARE(listadas, esperadas);
    }

    // Each invoice book shows its party as its name and NIF with one point
    // between them (a name that ends in a point gives its own), a missing one
    // as the warning and an empty NIF.
    void librosConNIF_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("esperadas");
        // What is expected for a party code without a record: the warning with its own spaces, the
        // point, and "NIF:" with nothing after it.
        const QString nx = QStringLiteral(" ¡¡ NO EXISTE !! .NIF:");
        QTest::newRow("emitidas, sin punto") << "mnuInfVenFacturasEmitidas" << "Facturas de Venta" << "Clientes" << "Maderas Sol"
                                             << QStringList{"Maderas Sol.NIF:A20123451", nx};
        // The name already ends in a point, so the expected text has "S.A.NIF:" and not
        // "S.A..NIF:".
        QTest::newRow("emitidas, con punto") << "mnuInfVenFacturasEmitidas" << "Facturas de Venta" << "Clientes" << "CONSTRUCCIONES ARALAR, S.A."
                                             << QStringList{"CONSTRUCCIONES ARALAR, S.A.NIF:A20123451", nx};
        QTest::newRow("recibidas, sin punto") << "mnuInfComFacturasRecibidas" << "Facturas de Compra" << "Proveedores" << "Maderas Sol"
                                              << QStringList{"Maderas Sol.NIF:A20123451", nx};
        QTest::newRow("recibidas, con punto") << "mnuInfComFacturasRecibidas" << "Facturas de Compra" << "Proveedores" << "Tableros, S.L."
                                              << QStringList{"Tableros, S.L.NIF:A20123451", nx};
    }
    void librosConNIF() {
        QFETCH(QString, item);
        QFETCH(QString, documento);
        QFETCH(QString, parte);
        QFETCH(QString, nombre);
        QFETCH(QStringList, esperadas);
        // The table of the party decides both the field that links the document to it and the
        // heading read from the listing.
        const QString campo = parte == QLatin1String("Clientes") ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        // The party with code 1 is created here and document 1 points to it. Document 2 points to
        // code 9, which this test does not create, so one run covers both the found and the
        // missing party.
        pruebas::Registro(parte, {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), nombre}, {QStringLiteral("NIF"), "A20123451"}});
        pruebas::Documento(documento, 1, {{campo, 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}}, {{QStringLiteral("A1"), 1, 3005}});
        pruebas::Documento(documento, 2, {{campo, 9}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}}, {{QStringLiteral("A1"), 1, 10}});

        auto* libro = qobject_cast<frmListados*>(Abrir(item));
        QVERIFY(libro);
        // Has to be ticked before Filas, because that method runs the listing.
        libro->chkAsociados->setChecked(true);
        QCOMPARE(Filas(libro, {campo}), esperadas);
    }

    // At 1024×768 the issued invoices book's sums strip shows its two lines
    // whole, inside the window, under the rows.
    void sumasEnPantalla() {
        // The main window takes its size first and the events are processed, so the report opens
        // into an area already laid out for that size.
        principal->resize(1024, 768);
        QApplication::processEvents();
        pruebas::MonedaEnEuros();
        for (int n = 1; n <= 3; ++n)
            pruebas::Documento(QStringLiteral("Facturas de Venta"), n, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, n)}},
                               {{QStringLiteral("A1"), 1, 100.0 * n}});
        auto* libro = qobject_cast<frmListados*>(Abrir(QStringLiteral("mnuInfVenFacturasEmitidas")));
        QVERIFY(libro);
        QVERIFY(libro->chkSumas->isChecked());
        libro->muestra_listado();
        libro->LeerResto();
        // The rows and sums have just been filled, so the layout is given the chance to settle
        // before positions are measured.
        QApplication::processEvents();
        QTreeView* s = libro->lvSumas;
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->model()->rowCount(), 2);
        // Both lines lie within the strip's viewport.
        const QRect ultima = s->visualRect(s->model()->index(1, 0));
        QVERIFY2(ultima.height() > 0 && ultima.bottom() < s->viewport()->height(),
                 qPrintable(QStringLiteral("line %1..%2, viewport %3").arg(ultima.top()).arg(ultima.bottom()).arg(s->viewport()->height())));
        QVERIFY(s->visualRect(s->model()->index(0, 0)).top() >= 0);
        // The strip lies inside the window, below the rows.
        const QRect tira(s->mapTo(libro, QPoint(0, 0)), s->size());
        QVERIFY2(libro->rect().contains(tira), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(tira.x()).arg(tira.y()).arg(tira.width())
                                                               .arg(tira.height()).arg(libro->width()).arg(libro->height())));
        QVERIFY(libro->lvListados->mapTo(libro, QPoint(0, libro->lvListados->height())).y() <= tira.top());
        // The report is the inner widget of an MDI subwindow, whose position is relative to the
        // area's viewport. The last check uses that frame, title bar included, since a strip
        // inside its window could still be off the screen if the window were too large.
        auto* sub = qobject_cast<QMdiSubWindow*>(libro->parentWidget());
        QVERIFY(sub);
        QVERIFY(principal->Area()->viewport()->rect().contains(QRect(sub->pos(), sub->size())));
    }

    // The received invoices book shows the supplier's own invoice number
    // beside the number it was filed under.
    void libroRecibidasSuFactura() {
        // The stored number 2600001 is shown as 26/00001. The second invoice has no number from
        // the supplier, so its cell is expected empty, which leaves "26/00002|" with nothing after
        // the bar.
        pruebas::Documento(QStringLiteral("Facturas de Compra"), 2600001,
                           {{QStringLiteral("Proveedor"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}, {QStringLiteral("Su Factura"), "F-2026/0457"}},
                           {{QStringLiteral("A1"), 1, 10}});
        pruebas::Documento(QStringLiteral("Facturas de Compra"), 2600002, {{QStringLiteral("Proveedor"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 2)}},
                           {{QStringLiteral("A1"), 1, 10}});
        auto* libro = qobject_cast<frmListados*>(Abrir(QStringLiteral("mnuInfComFacturasRecibidas")));
        QVERIFY(libro);
        // The expected list stands in an extra pair of parentheses because the preprocessor would
        // otherwise split the macro's arguments at the comma inside the braces.
        QCOMPARE(Filas(libro, {"Numero", "Su Factura"}), (QStringList{"26/00001|F-2026/0457", "26/00002|"}));
    }

    // Each stock report lists the articles of every type that keeps stock,
    // and the labour tariff only the labour; one article of each type, each
    // below its minimum and above its maximum.
    void almacenPorTipo_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("esperadas");
        // Written in sorted order, because almacenPorTipo sorts what it reads before comparing.
        const QStringList existencias{"M2", "M3", "ML", "UD"};
        QTest::newRow("8101") << "mnuInfAlmInventario1" << existencias;
        QTest::newRow("8102") << "mnuInfAlmInventario2" << existencias;
        QTest::newRow("8103") << "mnuInfAlmUbicacion" << existencias;
        QTest::newRow("8104") << "mnuInfAlmTarifas" << existencias;
        QTest::newRow("8105") << "mnuInfAlmBajoMinimo1" << existencias;
        QTest::newRow("8106") << "mnuInfAlmBajoMinimo2" << existencias;
        QTest::newRow("8107") << "mnuInfAlmSobreMaximo" << existencias;
        QTest::newRow("8109") << "mnuInfAlmManoObra" << QStringList{"MO"};
    }
    void almacenPorTipo() {
        QFETCH(QString, item);
        QFETCH(QStringList, esperadas);
        db::BaseDatos& bd = BaseDatosCompartida();
        const std::pair<const char*, const char*> tipos[] = {
            {"UD", "Unidades"}, {"ML", "Metros Lineales"}, {"M2", "Metros Cuadrados"}, {"M3", "Metros Cubicos"}, {"MO", "Mano de Obra"}};
        // The five articles differ in reference and type alone. A stock of 5 is below the minimum
        // of 10 and above the maximum of 1, so both stock rules accept it, and family 1 and
        // supplier 1 lie within the ranges of the reports. Whatever is missing from a listing is
        // therefore missing because of its type.
        for (const auto& [referencia, tipo] : tipos)
            pruebas::Fila(bd, QStringLiteral("Articulos"))
                .Con(QStringLiteral("Referencia"), QString::fromLatin1(referencia))
                .Con(QStringLiteral("Tipo Articulo"), QString::fromLatin1(tipo))
                .Con(QStringLiteral("Familia"), 1)
                .Con(QStringLiteral("Proveedor 1"), 1)
                .Con(QStringLiteral("Stock"), 5.0f)
                .Con(QStringLiteral("Stock Minimo"), 10.0f)
                .Con(QStringLiteral("Stock Maximo"), 1.0f)
                .Guardar();
        auto* w = qobject_cast<frmListados*>(Abrir(item));
        QVERIFY(w);
        QStringList listadas = PrimeraColumna(w);
        // The reports do not share one order: the location report orders by "Ubicacion", which is
        // not filled here. Sorting leaves the choice of articles as the thing tested.
        listadas.sort();
        QCOMPARE(listadas, esperadas);
    }

    // The received invoices book adds up: base, IVA and surcharge make the
    // total of each invoice.
    void libroFacturasRecibidas() {
        pruebas::MonedaEnEuros();
        pruebas::Documento(QStringLiteral("Facturas de Compra"), 1, {{QStringLiteral("Proveedor"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                           {{QStringLiteral("A1"), 1, 72, 0, 21, 5.2}});
        // Two lines with different rates: 25,00 at 10 % and 40,00 at 21 % give 2,50 + 8,40 = 10,90
        // of IVA, and the surcharge of 1,4 % on the first line alone gives 0,35. The book has to
        // add up per rate, since no single rate on the base of 65,00 gives these amounts.
        pruebas::Documento(QStringLiteral("Facturas de Compra"), 2, {{QStringLiteral("Proveedor"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 2)}},
                           {{QStringLiteral("A1"), 2, 12.5, 0, 10, 1.4}, {QStringLiteral("A2"), 1, 40, 0, 21, 0}});
        auto* libro = qobject_cast<frmListados*>(Abrir(QStringLiteral("mnuInfComFacturasRecibidas")));
        QVERIFY(libro);
        libro->muestra_listado();
        libro->LeerResto();
        QHash<QString, int> columna;
        for (int c = 0; c < libro->Modelo_()->columnCount(); ++c) columna[libro->Modelo_()->headerData(c, Qt::Horizontal).toString()] = c;
        // The headings are checked first, because columna[] would add a missing one with the value
        // 0, and the first column would then be read as an amount.
        for (const char* n : {"Base Imponible", "Importe IVA", "Importe RE", "Total"})
            QVERIFY2(columna.contains(QString::fromLatin1(n)), n);
        QCOMPARE(libro->Modelo_()->rowCount(), 2);
        // In cents: 72,00 + 15,12 + 3,74 = 90,86; 65,00 + 10,90 + 0,35 = 76,25.
        const auto centimos = [&](int f, const char* n) {
            // Turns the shown amount into whole cents: the thousands points go, the comma becomes
            // a decimal point, and the result is rounded, so "1.234,56" gives 123456. Whole
            // numbers can be added and compared exactly, which doubles could not guarantee.
            return qRound64(libro->Modelo_()->Texto(f, columna[QString::fromLatin1(n)]).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
        };
        const qint64 totales[] = {9086, 7625};
        for (int f = 0; f < 2; ++f) {
            QCOMPARE(centimos(f, "Total"), totales[f]);
            // The sum is made from the amounts as shown, already rounded to cents. A book that
            // rounded its total separately from its parts could be a cent off here.
            QCOMPARE(centimos(f, "Base Imponible") + centimos(f, "Importe IVA") + centimos(f, "Importe RE"), centimos(f, "Total"));
        }
    }

    // The issued invoices book adds across: base less retention, plus IVA
    // and surcharge, make each invoice's total.
    void libroEmitidasSuma_data() {
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("retencion");
        QTest::addColumn<QStringList>("fila");  // Base Imponible, Importe Retencion, Importe IVA, Importe RE, Total
        // 359,60 × 21 % = 75,516; × 15 % = 53,94; 359,60 + 75,52 − 53,94 = 381,18.
        QTest::newRow("retención 15 %") << 359.6 << 0.0 << 15.0 << QStringList{"359,60", "53,94", "75,52", "0,00", "381,18"};
        // 100 + 21 + 5,20 = 126,20.
        QTest::newRow("sin retención") << 100.0 << 5.2 << 0.0 << QStringList{"100,00", "0,00", "21,00", "5,20", "126,20"};
    }
    void libroEmitidasSuma() {
        QFETCH(double, precio);
        QFETCH(double, re);
        QFETCH(double, retencion);
        QFETCH(QStringList, fila);
        pruebas::MonedaEnEuros();
        // The retention is a percentage on the invoice's header, while IVA and surcharge belong to
        // its line. The retention is taken from the base and not from the base plus IVA: 359,60 ×
        // 15 % is 53,94.
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 1,
                           {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}, {QStringLiteral("Retencion"), retencion}},
                           {{QStringLiteral("A1"), 1, precio, 0, 21, re}});
        auto* libro = qobject_cast<frmListados*>(Abrir(QStringLiteral("mnuInfVenFacturasEmitidas")));
        QVERIFY(libro);
        // The cells are joined into one string and compared as a list of one, so the test also
        // requires that the book has exactly one row.
        QCOMPARE(Filas(libro, {"Base Imponible", "Importe Retencion", "Importe IVA", "Importe RE", "Total"}), QStringList{fila.join(QLatin1Char('|'))});
    }

    // Every invoice with something pending is listed, an amount owed back
    // too, and the count is what is listed; a paid invoice is neither.
    void pendientesDeCobro() {
        pruebas::MonedaEnEuros();
        db::BaseDatos& bd = BaseDatosCompartida();
        // The number is also used as the day of March, so it must be between 1 and 31 for the date
        // to be valid. The listing's rows then have dates in the order of their numbers.
        const auto factura = [](int numero, double cantidad, double precio, double retencion) {
            pruebas::Documento(QStringLiteral("Facturas de Venta"), numero,
                               {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, numero)},
                                {QStringLiteral("Retencion"), retencion}},
                               {{QStringLiteral("A1"), cantidad, precio, 0, 21, 0}});
        };
        int recibo = 0;
        // Receipt numbers come from the counter captured by reference, so they stay different
        // across calls, while numero says which invoice the receipt belongs to.
        const auto cobro = [&](int numero, double importe, const char* estado) {
            pruebas::Fila(bd, QStringLiteral("Recibos de Clientes"))
                .Con(QStringLiteral("Numero Recibo"), ++recibo)
                .Con(QStringLiteral("Cliente"), 1)
                .Con(QStringLiteral("Factura"), numero)
                .Con(QStringLiteral("Importe"), static_cast<float>(importe))
                .Con(QStringLiteral("Moneda"), 2)
                .Con(QStringLiteral("Estado"), QString::fromLatin1(estado))
                .Con(QStringLiteral("Vencimiento"), QDate(2026, 4, numero))
                .Guardar();
        };
        factura(1, 1, 100, 0);  // 121,00, nothing paid
        factura(2, -1, 161.88, 0);  // a return: −161,88 × 1,21 = −195,8748, three receipts pending
        // The three amounts add up to -195,87, the whole of the return. As they are still pending
        // they do not count as collected, so the full amount must remain.
        for (double r : {-65.28, -65.28, -65.31}) cobro(2, r, "Pendiente");
        factura(3, 1, 359.6, 15);  // 381,18 after 53,94 retained, 435,12 paid
        // More was collected than the invoice asks for after retention: 381,18 - 435,12 = -53,94.
        // The difference is owed back to the customer, and the invoice must stay in the list with
        // a negative amount.
        cobro(3, 435.12, "Pagado");
        factura(4, 1, 50, 0);  // 60,50, paid
        cobro(4, 60.5, "Pagado");
        factura(5, 1, 10, 0);  // 12,10, 2,10 paid
        cobro(5, 2.1, "Pagado");
        auto* w = qobject_cast<frmListados*>(Abrir(QStringLiteral("mnuInfVenPendCobro")));
        QVERIFY(w);
        const QStringList filas = Filas(w, {"Numero", "Pendiente Cobro"});
        // Invoice 4 is the one missing: 60,50 less 60,50 leaves nothing. Invoice 5 shows the plain
        // partial case, 12,10 - 2,10 = 10,00.
        QCOMPARE(filas, (QStringList{"00/00001|121,00", "00/00002|-195,87", "00/00003|-53,94", "00/00005|10,00"}));
        // Four of the five invoices are listed, and the label must give that number and not the
        // number of invoices in the table.
        QCOMPARE(w->etiCampo[5]->text(), QStringLiteral("Facturas de Venta listados: 4"));
    }

    // Stock no document bought is valued at the article's stored average
    // cost, bought stock at its purchases; the printed report says which.
    void inventarioPromedio() {
        pruebas::MonedaEnEuros();
        db::BaseDatos& bd = BaseDatosCompartida();
        struct Articulo {
            const char* referencia;
            float stock, medio;
        };
        // Articles A to D have stock without a purchase document. E has a stored average of 99 and
        // is then bought at 12,50, two values far enough apart to show which one the report used.
        for (const Articulo& a : {Articulo{"A", 2, 110}, {"B", 3, 32}, {"C", 10, 21}, {"D", 5, 1.1f}, {"E", 4, 99}})
            pruebas::Fila(bd, QStringLiteral("Articulos"))
                .Con(QStringLiteral("Referencia"), QString::fromLatin1(a.referencia))
                .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades"))
                .Con(QStringLiteral("Stock"), static_cast<double>(a.stock))
                .Con(QStringLiteral("Precio Medio Compra"), a.medio)
                .Guardar();
        // E bought: 4 at 12,50.
        pruebas::Documento(QStringLiteral("Facturas de Compra"), 1, {{QStringLiteral("Proveedor"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                           {{QStringLiteral("E"), 4, 12.5, 0, 21, 0}});
        auto* w = qobject_cast<frmListados*>(Abrir(QStringLiteral("mnuInfAlmInventario1")));
        QVERIFY(w);
        const QStringList filas = Filas(w, {"Referencia", "Coste Promedio", "Valor Promedio"});
        // 2 × 110; 3 × 32; 10 × 21; 5 × 1,10; 4 × 12,50.
        QCOMPARE(filas, (QStringList{"A|110,00|220,00", "B|32,00|96,00", "C|21,00|210,00", "D|1,10|5,50", "E|12,50|50,00"}));
        // Emptied before printing, so that the texts collected below come from this report alone.
        e->impresion.primitivas.clear();
        w->bdCampo0->setText(QStringLiteral("1"));
        w->imprime_listado();
        QStringList impresos;
        for (const impresion::Primitiva& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto) impresos << x.texto;
        // contains looks for an entry equal to the whole text, so the note must be printed as a
        // single piece; one split over two lines would not be found.
        QVERIFY(impresos.contains(
            QStringLiteral("Coste Promedio: compras de los documentos entre el stock comprado; sin compras, el Precio Medio Compra del artículo")));
    }

    // The document lines by article, family or work: their window with its members.
    void selecciones_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("clase");
        // An empty expected value also matches a property that was not set, since an invalid
        // variant turns into an empty string. These rows thus tell the selections apart by the
        // members that are filled.
        QTest::newRow("ventas por artículo") << "mnuInfVentasSeleccion" << "frmSeleccionVentas" << "Ventas" << "" << "";
        QTest::newRow("ventas por familia") << "mnuInfVenSelFamilia" << "frmSeleccionVentas" << "Ventas" << "Familia" << "";
        QTest::newRow("ventas por obra") << "mnuInfVenSelObra" << "frmSeleccionVentas" << "Ventas" << "" << "Obra";
        QTest::newRow("compras por artículo") << "mnuInfComprasSeleccion" << "frmSeleccionVentas" << "Compras" << "" << "";
        QTest::newRow("compras por familia") << "mnuInfComSelFamilia" << "frmSeleccionVentas" << "Compras" << "Familia" << "";
        // The one row with a window of its own: purchases by work open frmSeleccionObras and leave
        // "Clase" empty, whereas sales by work use the common window with "Clase" set to "Obra".
        QTest::newRow("compras por obra") << "mnuInfComSelObra" << "frmSeleccionObras" << "Compras" << "" << "";
    }
    void selecciones() {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, modelo);
        QFETCH(QString, clase);
        // A bare stand-in until the window itself is registered.
        if (!VentanaRegistrada(ventana))
            RegistrarVentana(ventana, [ventana](QWidget* padre) {
                // The object name is set because the test identifies the window by it. The lambda
                // holds its own copy of the name, since it may be called after this function's
                // variables are gone.
                auto* w = new QWidget(padre);
                w->setObjectName(ventana);
                return w;
            });
        QWidget* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(w->objectName(), ventana);
        // The members are read as properties by name, so the test needs neither the window's class
        // nor its header.
        QCOMPARE(w->property("tipo").toString(), tipo);
        QCOMPARE(w->property("Modelo").toString(), modelo);
        QCOMPARE(w->property("Clase").toString(), clase);
        // The first window is still open, so a result here means that the second click added
        // another window.
        QVERIFY(Abrir(item));
    }
};

REGISTRAR_PRUEBA(PruebaInformesFijos)

}  // namespace PRUEBA_UNICA

#include "tst_InformesFijos.moc"
