/*
 * Builds the data the invoice window tests start from and types a document into the window. The
 * company functions write articles, parties and payment methods through Registro and set the
 * shared variables for receipts or payments. The delivery note functions then add billed notes and
 * the document that names them, relying on codes the company functions create: client or supplier
 * 1, articles A and B. FilaTecleada makes the grid rows that DocumentoNuevo loads into a window
 * that already exists.
 */
#include "support/FacturasPrueba.h"

#include "core/modVariablesPublicas.h"
#include "documents/design/CicloDocumento.h"
#include "documents/design/frmDocumento.h"

#include <QDate>
#include <QLineEdit>

namespace pruebas {

// The two variables set at the end live in memory, not in the company file: a copy of a file built
// with these rows does not bring them. EmpresaEnEuros puts every shared variable back, so they
// have to be set after it.
void EmpresaFacturasVenta() {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "A"}, {QStringLiteral("Stock"), 10.0}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "B"}, {QStringLiteral("Stock"), 5.0}});
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Norte"}});
    Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 1},
                                                {QStringLiteral("Nombre"), "Tres plazos"},
                                                {QStringLiteral("Numero Pagos"), std::int16_t(3)},
                                                {QStringLiteral("Dias Pago 1"), std::int16_t(0)},
                                                {QStringLiteral("Porcentaje Pago 1"), 30.0f},
                                                {QStringLiteral("Dias Pago 2"), std::int16_t(30)},
                                                {QStringLiteral("Porcentaje Pago 2"), 30.0f},
                                                {QStringLiteral("Dias Pago 3"), std::int16_t(60)},
                                                {QStringLiteral("Porcentaje Pago 3"), 40.0f}});
    gCajaRecibos = 3;
    gEstadoRecibos = QStringLiteral("Pendiente");
}

// Fields are numbered from 1 in the order of 'plazos': {{0, 30}, {30, 30}} gives Numero Pagos 2,
// Dias Pago 1 = 0 and Dias Pago 2 = 30. The percentages are stored as given, with no check that
// they add up to 100.
void FormaPagoPlazos(int codigo, std::initializer_list<std::pair<int, float>> plazos) {
    Campos c{{QStringLiteral("Codigo"), codigo},
             {QStringLiteral("Nombre"), "Plazos"},
             {QStringLiteral("Numero Pagos"), static_cast<std::int16_t>(plazos.size())}};
    int i = 1;
    for (const auto& [dias, porcentaje] : plazos) {
        c.push_back({QStringLiteral("Dias Pago %1").arg(i), static_cast<std::int16_t>(dias)});
        c.push_back({QStringLiteral("Porcentaje Pago %1").arg(i), porcentaje});
        ++i;
    }
    Registro(QStringLiteral("Formas de Pago"), c);
}

void EmpresaFacturasCompra() {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "A"}, {QStringLiteral("Stock"), 5.0},
                                           {QStringLiteral("Precio Medio Compra"), 10.0f}, {QStringLiteral("No Actualizar Stock"), false}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "B"}, {QStringLiteral("Stock"), 0.0},
                                           {QStringLiteral("No Actualizar Stock"), false}});
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Norte"},
                                             {QStringLiteral("Banco"), "Caja Rural"}, {QStringLiteral("Cuenta"), "1234567890"}});
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), "Herrajes Sur"},
                                             {QStringLiteral("Dia Pago 1"), std::int16_t(5)}, {QStringLiteral("Dia Pago 2"), std::int16_t(20)}});
    // The payment days are in falling order, 25 before 15, while supplier 2 has them rising, so
    // code that takes the first day for the earlier one gives itself away here.
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Razon Social"), "Barnices Este"},
                                             {QStringLiteral("Dia Pago 1"), std::int16_t(25)}, {QStringLiteral("Dia Pago 2"), std::int16_t(15)}});
    FormaPagoPlazos(1, {{0, 30}, {30, 30}, {60, 40}});
    FormaPagoPlazos(2, {{0, 30}, {30, 30}});
    // The last instalment takes the odd hundredth: 33.33 + 33.33 + 33.34 = 100.
    FormaPagoPlazos(3, {{0, 33.33f}, {30, 33.33f}, {60, 33.34f}});
    FormaPagoPlazos(4, {{30, 100}});
    gCajaPagos = 4;
    gEstadoRecibos = QStringLiteral("Pendiente");
}

Campos CabeceraVenta() { return {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))}, {QStringLiteral("Cliente"), 1}}; }

Campos CabeceraCompra() { return {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 10))}, {QStringLiteral("Proveedor"), 1}}; }

// The goods stay in the notes: 1 x 10 + 2 x 5 + 1 x 20 = 40 in the first, 1 x 7 in the second. The
// invoice's lines only refer to them, as ALBARA and the number, with quantity 0. 'marca' goes on
// both notes while the invoice number is fixed at 1500010, so a different text marks them for
// another document.
void AlbaranesFacturados(float prontoPago, const QString& marca) {
    Documento(QStringLiteral("Albaranes de Venta"), 1500042,
              {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))},
               {QStringLiteral("Cliente"), 1},
               {QStringLiteral("Descuento PP"), prontoPago},
               {QStringLiteral("Facturado"), true},
               {QStringLiteral("Documento"), marca}},
              {{QStringLiteral("A"), 1, 10}, {QStringLiteral("B"), 2, 5}, {QStringLiteral("A"), 1, 20}});
    Documento(QStringLiteral("Albaranes de Venta"), 1500043,
              {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 4))},
               {QStringLiteral("Cliente"), 1},
               {QStringLiteral("Facturado"), true},
               {QStringLiteral("Documento"), marca}},
              {{QStringLiteral("B"), 1, 7}});
    Documento(QStringLiteral("Facturas de Venta"), 1500010, CabeceraVenta(),
              {{QStringLiteral("ALBARA1500042"), 0}, {QStringLiteral("ALBARA1500043"), 0}});
}

// 'tipo' only chooses the table that receives document 2400017; the mark on the notes says Factura
// Compra whichever table it is.
void AlbaranesRegistrados(const QString& tipo) {
    const Campos marca = {{QStringLiteral("Facturado"), true}, {QStringLiteral("Documento"), "En Factura Compra nº 2400017"}};
    Campos c5 = {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 2, 3))}, {QStringLiteral("Proveedor"), 1}, {QStringLiteral("Descuento PP"), 2.0f}};
    Campos c6 = {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 2, 4))}, {QStringLiteral("Proveedor"), 1}};
    c5.insert(c5.end(), marca.begin(), marca.end());
    c6.insert(c6.end(), marca.begin(), marca.end());
    const QString albaranes = QStringLiteral("Albaranes de Compra");
    Documento(albaranes, 2400005, c5, {{QStringLiteral("A"), 1, 10}, {QStringLiteral("B"), 2, 5}, {QStringLiteral("A"), 1, 20}});
    Documento(albaranes, 2400006, c6, {{QStringLiteral("B"), 1, 7}});
    Documento(tipo, 2400017, CabeceraCompra(), {{QStringLiteral("ALBARA2400005"), 0}, {QStringLiteral("ALBARA2400006"), 0}});
}

// Cells hold text as typed, so the decimal format is the caller's concern; the cells not set here
// keep what a new row holds.
LineasDocumento::Fila FilaTecleada(const QString& articulo, const QString& cantidad, const QString& precio, const QString& iva) {
    LineasDocumento::Fila f;
    f.celdas[lineas::kArticulo] = articulo;
    f.celdas[lineas::kCantidad] = cantidad;
    f.celdas[lineas::kPrecio] = precio;
    f.celdas[lineas::kIVA] = iva;
    return f;
}

// "añadir" goes first because the boxes are filled for the document it starts, and the totals go
// last because they need the lines loaded. 'filas' is taken by value and moved into the grid. No
// step here asks for saving; a test that needs the stored document does that itself.
void DocumentoNuevo(frmDocumento* w, const QString& serie, const QString& numero, const QString& fecha, const QString& parte,
                    const QString& forma, std::vector<LineasDocumento::Fila> filas) {
    w->toolFichero_ButtonClick(QStringLiteral("añadir"));
    w->bdCampo.at(24)->setText(serie);
    w->bdCampo.at(0)->setText(numero);
    w->bdCampo.at(1)->setText(fecha);
    w->bdCampo.at(4)->setText(parte);
    w->bdCampo.at(8)->setText(forma);
    w->Ciclo()->Lineas().Cargar(std::move(filas));
    w->Ciclo()->calcula_totales();
}

}  // namespace pruebas
