// The table of document kinds and receipt tables against the catalogue: every
// table it names is a company table with the fields the routines read, and
// every header, lines and receipt table of the catalogue is in it.

#include "core/Catalogo.h"
#include "core/TiposDocumento.h"
#include "support/Pruebas.h"

#include <QSet>

namespace PRUEBA_UNICA {

using tipos::Documento;
using tipos::Lado;
using tipos::Movimientos;

namespace {

// The field at a position of a catalogue table, or "" past its end.
QString CampoEn(const db::DefinicionTabla& t, int posicion) {
    // Positions count from 0 and the callers here pass 0, 1, 2 and 4. Only the upper end is
    // tested, so a position must not be negative. A table that is too short gives an empty name,
    // and the caller's comparison fails instead of reading past the end.
    return posicion < static_cast<int>(t.campos.size()) ? t.campos[static_cast<std::size_t>(posicion)].nombre : QString();
}

}  // namespace

// Checks the table from both sides. documentos() and movimientos() take the entries listed here
// and look for their tables and fields in the catalogue; cubreElCatalogo() starts from the
// catalogue and finds what the table lacks; busquedaExacta() holds names that must select nothing.
// A new kind or receipt table therefore needs a row here and a new count in cubreElCatalogo().
class PruebaTiposDocumento : public QObject {
    Q_OBJECT
private slots:
    void documentos_data() {
        QTest::addColumn<Documento>("id");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("ventas");
        QTest::addColumn<bool>("serieB");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("suReferencia");
        QTest::addColumn<QString>("movimientos");
        // The window goes with the receipts: the rows with frmFacVentas or frmFacCompras name a
        // table in movimientos, and those with frmDocVentas or frmDocCompras leave it empty.
        const QString dv = QStringLiteral("frmDocVentas"), fv = QStringLiteral("frmFacVentas");
        const QString dc = QStringLiteral("frmDocCompras"), fc = QStringLiteral("frmFacCompras");
        // The plain literals reach the QString columns because QTest converts a const char*
        // streamed into a row.
        QTest::newRow("presupuestos") << Documento::PresupuestosVenta << "Presupuestos de Venta" << true << false << dv << "" << "";
        QTest::newRow("proforma") << Documento::FacturasProForma << "Facturas ProForma" << true << false << dv << "" << "";
        QTest::newRow("pedidos de clientes") << Documento::PedidosClientes << "Pedidos de Clientes" << true << false << dv << "" << "";
        QTest::newRow("albaranes de venta") << Documento::AlbaranesVenta << "Albaranes de Venta" << true << false << dv << "" << "";
        QTest::newRow("facturas de venta") << Documento::FacturasVenta << "Facturas de Venta" << true << false << fv << ""
                                           << "Recibos de Clientes";
        // The notes are the kinds with serieB true, and their receipts have tables of their own,
        // apart from those of the invoices.
        QTest::newRow("notas de venta") << Documento::NotasVenta << "Notas de Venta" << true << true << fv << ""
                                        << "Cobros de Notas de Venta";
        QTest::newRow("pedidos a proveedores") << Documento::PedidosProveedores << "Pedidos a Proveedores" << false << false << dc
                                               << "Su Pedido" << "";
        QTest::newRow("albaranes de compra") << Documento::AlbaranesCompra << "Albaranes de Compra" << false << false << dc
                                             << "Su Albaran" << "";
        QTest::newRow("facturas de compra") << Documento::FacturasCompra << "Facturas de Compra" << false << false << fc
                                            << "Su Factura" << "Pagos a Proveedores";
        QTest::newRow("notas de compra") << Documento::NotasCompra << "Notas de Compra" << false << true << fc << "Su Nota"
                                         << "Pagos de Notas de Compra";
    }
    // Each kind as its routines read it, and its two tables in the catalogue
    // with the fields the totals, figures and look-up read.
    void documentos() {
        QFETCH(Documento, id);
        QFETCH(QString, nombre);
        QFETCH(bool, ventas);
        QFETCH(bool, serieB);
        QFETCH(QString, ventana);
        QFETCH(QString, suReferencia);
        QFETCH(QString, movimientos);
        const tipos::TipoDocumento& d = tipos::De(id);
        QCOMPARE(d.id, id);
        QCOMPARE(d.nombre, nombre);
        // Table names are built from the kind's name: Facturas de Venta gives Cabecera Facturas de
        // Venta and Lineas Facturas de Venta. The three have to change together.
        QCOMPARE(d.cabecera, QStringLiteral("Cabecera ") + nombre);
        QCOMPARE(d.lineas, QStringLiteral("Lineas ") + nombre);
        QCOMPARE(d.lado == Lado::Ventas, ventas);
        QCOMPARE(d.serieB, serieB);
        QCOMPARE(d.ventana, ventana);
        QCOMPARE(d.suReferencia, suReferencia);
        // movimientos may be unset and is read only when it is set. Otherwise QString() is
        // compared with the empty text of the row, and Qt takes a null and an empty string as
        // equal.
        QCOMPARE(d.movimientos ? tipos::Nombre(*d.movimientos) : QString(), movimientos);
        // Addresses are compared, not contents: the look-ups must return the very entry that De()
        // refers to, not a copy of it.
        QCOMPARE(tipos::TipoDe(nombre), &d);
        QCOMPARE(tipos::TipoDeCabecera(d.cabecera), &d);

        const db::DefinicionTabla* cabecera = catalogo::Tabla(d.cabecera);
        // QVERIFY2 leaves the test function when it fails, so a null pointer is not used by the
        // lines below.
        QVERIFY2(cabecera, qPrintable(d.cabecera));
        QCOMPARE(cabecera->nombre, d.cabecera);
        QCOMPARE(CampoEn(*cabecera, 0), QStringLiteral("Numero"));
        // Obra is asked of sales headers only. For a purchase it is skipped here, not required to
        // be absent; the lines are where a purchase must have it.
        for (const char* c : {"Fecha", "Moneda", "Obra", "Descuento PP", "Gastos", "Portes"})
            if (ventas || qstrcmp(c, "Obra") != 0) QVERIFY2(cabecera->Campo(QString::fromUtf8(c)), c);
        QVERIFY(cabecera->Campo(ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor")));
        QCOMPARE(cabecera->Campo(QStringLiteral("Comision")) != nullptr, ventas);
        // Comparing two bools checks both ways. Facturas de Venta is a sale with receipts, so
        // Retencion must be there; Presupuestos de Venta has no receipts and Facturas de Compra is
        // a purchase, so in those it must be missing.
        QCOMPARE(cabecera->Campo(QStringLiteral("Retencion")) != nullptr, ventas && movimientos.size() > 0);
        // The notes never reach the accounting export: no invoiced mark.
        QCOMPARE(cabecera->Campo(QStringLiteral("Facturado")) != nullptr, !serieB);
        // The reference has to be the fifth field: Pedidos a Proveedores needs Su Pedido at
        // position 4. Sales rows have no such name and are left out.
        if (!ventas) QCOMPARE(CampoEn(*cabecera, 4), suReferencia);

        const db::DefinicionTabla* lineas = catalogo::Tabla(d.lineas);
        QVERIFY2(lineas, qPrintable(d.lineas));
        QCOMPARE(lineas->nombre, d.lineas);
        QCOMPARE(CampoEn(*lineas, 0), QStringLiteral("Numero"));
        QCOMPARE(CampoEn(*lineas, 1), QStringLiteral("Linea"));
        for (const char* c : {"Articulo", "Descripcion", "Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"})
            QVERIFY2(lineas->Campo(QString::fromUtf8(c)), c);
        // Purchases book each line to a work.
        QCOMPARE(lineas->Campo(QStringLiteral("Obra")) != nullptr, !ventas);

        // Four of the ten kinds get this far. Their receipt table has to agree with them on side
        // and series, and its document field is Factura even for the notes.
        if (d.movimientos) {
            const tipos::TablaMovimientos& m = tipos::De(*d.movimientos);
            QCOMPARE(m.titular, ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"));
            QCOMPARE(m.documento, QStringLiteral("Factura"));
            QCOMPARE(m.serieB, serieB);
        }
    }

    void movimientos_data() {
        QTest::addColumn<Movimientos>("id");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("titular");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("serieB");
        QTest::newRow("recibos") << Movimientos::RecibosClientes << "Recibos de Clientes" << "Numero Recibo" << "Cliente" << "Factura"
                                 << false;
        QTest::newRow("cobros de notas") << Movimientos::CobrosNotasVenta << "Cobros de Notas de Venta" << "Numero Cobro" << "Cliente"
                                         << "Factura" << true;
        QTest::newRow("pagos a proveedores") << Movimientos::PagosProveedores << "Pagos a Proveedores" << "Numero Pago" << "Proveedor"
                                             << "Factura" << false;
        QTest::newRow("pagos de notas") << Movimientos::PagosNotasCompra << "Pagos de Notas de Compra" << "Numero Pago"
                                        << "Proveedor" << "Factura" << true;
        // This table and the next belong to no document kind, so documentos() does not reach them.
        QTest::newRow("pagos a representantes") << Movimientos::PagosRepresentantes << "Pagos a Representantes" << "Numero Pago"
                                                << "Representante" << "Factura" << false;
        QTest::newRow("pagos a empleados") << Movimientos::PagosEmpleados << "Pagos a Empleados" << "Numero Pago" << "Empleado"
                                           << "Parte Trabajo" << false;
    }
    // The key first (next-number reads it there), then the owner and the
    // document; the state and the fields the figures read.
    void movimientos() {
        QFETCH(Movimientos, id);
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, titular);
        QFETCH(QString, documento);
        QFETCH(bool, serieB);
        const tipos::TablaMovimientos& m = tipos::De(id);
        QCOMPARE(m.id, id);
        QCOMPARE(m.nombre, nombre);
        QCOMPARE(m.clave, clave);
        QCOMPARE(m.titular, titular);
        QCOMPARE(m.documento, documento);
        QCOMPARE(m.serieB, serieB);
        QCOMPARE(tipos::MovimientosDe(nombre), &m);
        const db::DefinicionTabla* t = catalogo::Tabla(nombre);
        QVERIFY2(t, qPrintable(nombre));
        QCOMPARE(t->nombre, nombre);
        QCOMPARE(CampoEn(*t, 0), clave);
        QCOMPARE(CampoEn(*t, 1), titular);
        QCOMPARE(CampoEn(*t, 2), documento);
        for (const char* c : {"Moneda", "Importe", "Obra", "Caja", "Vencimiento", "Estado", "IBAN"})
            QVERIFY2(t->Campo(QString::fromUtf8(c)), c);
        QVERIFY(t->Indice(titular));
        // The key has to lead the first index as well as the field list.
        QCOMPARE(t->indices.front().campos.front().nombre, clave);
    }

    // No header, lines or receipt table of the catalogue is missing from the
    // table, and each is named once.
    void cubreElCatalogo() {
        QSet<QString> nombrados;
        for (const tipos::TipoDocumento& d : tipos::TiposDocumento()) nombrados << d.cabecera << d.lineas;
        for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos()) nombrados << m.nombre;
        // Ten kinds with two tables each and six receipt tables make 26 names. A set keeps one of
        // each, so a name used twice would leave 25.
        QCOMPARE(nombrados.size(), 2 * 10 + 6);
        QSet<QString> delCatalogo;
        for (const db::DefinicionTabla& t : catalogo::TablasEmpresa()) {
            const bool documento = t.nombre.startsWith(QLatin1String("Cabecera ")) || t.nombre.startsWith(QLatin1String("Lineas "));
            // The receipt and payment layout: the one with a place of issue.
            if (documento || t.Campo(QStringLiteral("Lugar Libramiento"))) delCatalogo << t.nombre;
        }
        // The sets must match both ways: this fails on a catalogue table with no entry, and also
        // on an entry whose table is not in the catalogue or is not picked out by the two tests
        // above.
        QCOMPARE(delCatalogo, nombrados);
        // In the catalogue's order, each at its own place.
        for (std::size_t i = 0; i < tipos::TiposDocumento().size(); ++i)
            QCOMPARE(static_cast<std::size_t>(tipos::TiposDocumento()[i].id), i);
        // The value of each enumerator is the position of its entry, so the enumeration and the
        // list must be reordered together.
        for (std::size_t i = 0; i < tipos::TablasMovimientos().size(); ++i)
            QCOMPARE(static_cast<std::size_t>(tipos::TablasMovimientos()[i].id), i);
    }

    // Names select a kind exactly, with case, as the look-up and the totals match them.
    void busquedaExacta_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("minúsculas") << "facturas de venta";
        QTest::newRow("con espacio") << "Facturas de Venta ";
        // A header name is not a kind's name, so TipoDe() must refuse it. This row is also why the
        // header look-up gets its text in lower case: as written, the name would be found.
        QTest::newRow("la cabecera no es el tipo") << "Cabecera Facturas de Venta";
        QTest::newRow("vacío") << "";
        QTest::newRow("otra tabla") << "Ingresos";
        QTest::newRow("recibos en minúsculas") << "recibos de clientes";
    }
    void busquedaExacta() {
        QFETCH(QString, nombre);
        QCOMPARE(tipos::TipoDe(nombre), nullptr);
        QCOMPARE(tipos::TipoDeCabecera(nombre.toLower()), nullptr);
        QCOMPARE(tipos::MovimientosDe(nombre), nullptr);
    }
};

REGISTRAR_PRUEBA(PruebaTiposDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_TiposDocumento.moc"
