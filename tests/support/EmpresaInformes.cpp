/*
 * Fills the shared company database with one fixed set of rows for reports to run over.
 * LlenarEmpresaInformes calls five builders in turn: code names, articles, parties with their
 * works, documents, and receipts with payments. They pass nothing to one another and read nothing
 * back; the rows are tied by codes written out in the builders, such as article "UD1", client 1 or
 * invoice 3. A code changed in one builder must be changed in the others that name it.
 */
#include "support/EmpresaInformes.h"

#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"

#include <QDate>
#include <initializer_list>
#include <tuple>

namespace pruebas {

namespace {

const QString kVentas = QStringLiteral("Facturas de Venta");
const QString kCompras = QStringLiteral("Facturas de Compra");

// The code-and-name tables the reports name their codes from; family 9
// (labour) has no row and lists as missing.
void Nombres() {
    // The names pass through fromUtf8 because of letters such as the Ó of LEÓN, two bytes in UTF-8
    // that fromLatin1 would turn into two characters.
    for (const auto& [tabla, codigo, nombre] : {std::tuple{"Familias", 1, "TABLEROS"}, std::tuple{"Familias", 2, "MACIZOS"},
                                                std::tuple{"Zonas", 1, "GIPUZKOA"}, std::tuple{"Zonas", 2, "LEÓN"},
                                                std::tuple{"Tipos de Trabajos", 1, "MONTAJE"}, std::tuple{"Tipos de Trabajos", 2, "TALLER"}})
        Registro(QString::fromLatin1(tabla), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}});
}

void Articulos() {
    Registro(QStringLiteral("Tipos de Impuestos"),
             {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), "General"}, {QStringLiteral("IVA"), 21.0f}, {QStringLiteral("Recargo"), 5.2f}});
    // The member types carry over to the values written: stock and maximum go in as double, the
    // minimum and the two prices as float. An empty expiry date stands for none, and its field is
    // then left out of the row.
    struct Articulo {
        const char* referencia;
        const char* descripcion;
        const char* tipo;
        int familia, proveedor;
        const char* ubicacion;
        double stock;
        float minimo;
        double maximo;
        float ultimo, medio;
        QDate caducidad;
    };
    // UD1 has 3 against a minimum of 5, and M31 0.5 against 1. ML1 has 40 against a maximum of 30.
    // M21 is between its limits but expires on 31 January 2026, before the earliest document here,
    // of 1 March 2026. MO1 is labour, with no stock, no supplier and a family that has no row.
    const Articulo articulos[] = {
        {"UD1", "TABLERO DE PINO 19 MM", "Unidades", 1, 1, "A-01", 3, 5, 20, 12.5f, 11.2f, {}},
        {"ML1", "LISTÓN DE HAYA 40X20", "Metros Lineales", 1, 2, "A-02", 40, 10, 30, 1.8f, 1.75f, {}},
        {"M21", "CONTRACHAPADO DE ABEDUL", "Metros Cuadrados", 2, 1, "B-01", 15, 0, 50, 9.75f, 9.5f, QDate(2026, 1, 31)},
        {"M31", "MADERA DE ROBLE", "Metros Cubicos", 2, 2, "C-01", 0.5, 1, 2, 850, 820, QDate(2027, 6, 30)},
        {"MO1", "HORA DE CARPINTERO", "Mano de Obra", 9, 0, "", 0, 0, 0, 0, 0, {}},
    };
    for (const Articulo& a : articulos) {
        Campos c{{QStringLiteral("Referencia"), QString::fromLatin1(a.referencia)},
                 {QStringLiteral("Descripcion"), QString::fromUtf8(a.descripcion)},
                 {QStringLiteral("Tipo Articulo"), QString::fromLatin1(a.tipo)},
                 {QStringLiteral("Familia"), a.familia},
                 {QStringLiteral("Tipo Impuesto"), 1},
                 {QStringLiteral("Proveedor 1"), a.proveedor},
                 {QStringLiteral("Ubicacion"), QString::fromLatin1(a.ubicacion)},
                 {QStringLiteral("Stock"), a.stock},
                 {QStringLiteral("Stock Minimo"), a.minimo},
                 {QStringLiteral("Stock Maximo"), a.maximo},
                 {QStringLiteral("Ultimo Precio Compra"), a.ultimo},
                 {QStringLiteral("Precio Medio Compra"), a.medio}};
        if (a.caducidad.isValid()) c.emplace_back(QStringLiteral("Fecha Caducidad"), a.caducidad);
        Registro(QStringLiteral("Articulos"), c);
    }
}

void Partes() {
    for (const auto& [codigo, nombre] : {std::pair{1, "Contado"}, std::pair{2, "Giro a 30 días"}})
        Registro(QStringLiteral("Formas de Pago"),
                 {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}, {QStringLiteral("Numero Pagos"), std::int16_t(1)}});
    // Zone and tariff 0 mean that the field is not written, as for the suppliers. 'forma' takes
    // one of the two payment method codes written above.
    struct Parte {
        int codigo;
        const char* razon;
        const char* nif;
        const char* poblacion;
        int zona, tarifa, forma;
        float riesgo;
    };
    // A client's or supplier's row; zone and tariff only for clients.
    const auto parte = [](const QString& tabla, const QString& telefono, const Parte& p) {
        // The party's code ends the telephone: client 2 gets 94300000 followed by 2, nine digits
        // as long as the code has one.
        Campos c{{QStringLiteral("Codigo"), p.codigo},
                 {QStringLiteral("Razon Social"), QString::fromUtf8(p.razon)},
                 {QStringLiteral("NIF"), QString::fromLatin1(p.nif)},
                 {QStringLiteral("Poblacion"), QString::fromUtf8(p.poblacion)},
                 {QStringLiteral("Telefono 1"), telefono + QString::number(p.codigo)},
                 {QStringLiteral("Forma de Pago"), p.forma},
                 {QStringLiteral("Riesgo"), p.riesgo}};
        if (p.zona) c.emplace_back(QStringLiteral("Zona"), p.zona);
        if (p.tarifa) c.emplace_back(QStringLiteral("Tarifa"), std::int16_t(p.tarifa));
        Registro(tabla, c);
    };
    // Client 1 owes more than its risk; client 2 far less; client 3 has bought nothing.
    for (const Parte& p : {Parte{1, "CONSTRUCCIONES ARALAR, S.A.", "A20123451", "Tolosa", 1, 1, 1, 100},
                           {2, "MARÍA ÁLVAREZ PEÑA", "12345678Z", "León", 2, 2, 2, 100000},
                           {3, "TALLERES NOROESTE", "", "Lugo", 1, 1, 1, 0}})
        parte(QStringLiteral("Clientes"), QStringLiteral("94300000"), p);
    // Supplier 1 has a pending payment of 150.05 against a risk of 50; supplier 2 has 85.50
    // against 1000000.
    for (const Parte& p : {Parte{1, "MADERAS DEL NORTE, S.L.", "B48000001", "Bilbao", 0, 0, 2, 50},
                           {2, "HERRAJES SUR", "B41000002", "Sevilla", 0, 0, 1, 1000000}})
        parte(QStringLiteral("Proveedores"), QStringLiteral("95400000"), p);
    Registro(QStringLiteral("Obras"),
             {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), "REFORMA COCINA"}, {QStringLiteral("Cliente"), 1}});
    Registro(QStringLiteral("Obras"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), "ARMARIOS EMPOTRADOS"}, {QStringLiteral("Cliente"), 2}});
    for (const auto& [codigo, nombre] : {std::pair{1, "IÑAKI GOÑI"}, std::pair{2, "ANA RUIZ"}})
        Registro(QStringLiteral("Empleados"), {{QStringLiteral("Codigo"), codigo},
                                               {QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                                               {QStringLiteral("Precio Hora"), 20.0f}});
    struct Trabajo {
        int numero, dia, empleado, obra, tipo;
        float horas, precio;
    };
    // The amounts are 8 x 20 = 160, 4.5 x 18 = 81 and 2 x 20 = 40. Grouped by employee they give
    // 200 and 81, by work 241 and 40, by kind 160 and 121, so a report that groups by the wrong
    // field shows other totals. The 18 of employee 2 differs from the 20 of the employee's own
    // row, which tells the two prices apart.
    for (const Trabajo& t : {Trabajo{1, 4, 1, 1, 1, 8, 20}, {2, 5, 2, 1, 2, 4.5f, 18}, {3, 6, 1, 2, 2, 2, 20}})
        Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), t.numero},
                                                        {QStringLiteral("Fecha"), QDate(2026, 5, t.dia)},
                                                        {QStringLiteral("Moneda"), std::int16_t(2)},
                                                        {QStringLiteral("Empleado"), t.empleado},
                                                        {QStringLiteral("Obra"), t.obra},
                                                        {QStringLiteral("Tipo de Trabajo"), t.tipo},
                                                        {QStringLiteral("Horas"), t.horas},
                                                        {QStringLiteral("Precio"), t.precio}});
    for (const auto& [codigo, nombre] : {std::pair{1, "CAJA DEL TALLER"}, std::pair{2, "BANCO"}})
        Registro(QStringLiteral("Cajas"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromLatin1(nombre)}});
}

void Documentos() {
    // The day comes before the month, and May is the default: cliente(1, 2, 3) is client 1 on 2
    // March 2026.
    const auto cliente = [](int c, int dia, int mes = 5) {
        return Campos{{QStringLiteral("Cliente"), c}, {QStringLiteral("Fecha"), QDate(2026, mes, dia)}};
    };
    // Takes the list by value and returns the longer copy, so calls can be nested to add several
    // fields to one header.
    const auto con = [](Campos c, const QString& campo, const db::Valor& v) {
        c.emplace_back(campo, v);
        return c;
    };
    // The figures after the article are quantity, price, discount, IVA, RE and cost. This line is
    // 2 x 30 = 60, with 12.60 of IVA and 3.12 of RE.
    const LineaPrueba tablero{QStringLiteral("UD1"), 2, 30, 0, 21, 5.2, 12.5};
    const LineaPrueba liston{QStringLiteral("ML1"), 10, 3.2, 10, 21, 0, 1.8};
    const LineaPrueba hora{QStringLiteral("MO1"), 8, 25, 0, 21, 0, 0};
    // Pending and billed documents of each sales kind.
    Documento(QStringLiteral("Presupuestos de Venta"), 1, con(cliente(1, 2), QStringLiteral("Facturado"), false), {tablero, hora});
    Documento(QStringLiteral("Presupuestos de Venta"), 2, con(cliente(2, 3), QStringLiteral("Facturado"), true), {liston});
    Documento(QStringLiteral("Facturas ProForma"), 1, con(cliente(2, 4), QStringLiteral("Facturado"), false), {liston});
    Documento(QStringLiteral("Pedidos de Clientes"), 1, con(cliente(1, 5), QStringLiteral("Facturado"), false), {tablero});
    Documento(QStringLiteral("Pedidos de Clientes"), 2, con(cliente(1, 6), QStringLiteral("Facturado"), true), {hora});
    Documento(QStringLiteral("Albaranes de Venta"), 1, con(con(cliente(1, 7), QStringLiteral("Facturado"), true), QStringLiteral("Obra"), 1),
              {tablero, hora});
    Documento(QStringLiteral("Albaranes de Venta"), 2, con(cliente(2, 8), QStringLiteral("Facturado"), false), {liston});
    // A delivery note in pesetas: 16.639 less 10 % is 90,00 euros.
    Documento(QStringLiteral("Albaranes de Venta"), 3,
              con(con(cliente(2, 9), QStringLiteral("Facturado"), false), QStringLiteral("Moneda"), std::int16_t(1)),
              {{QStringLiteral("M21"), 1, 16639, 10, 21, 0, 1622}});
    // Sales invoices: one with its work, one with a withholding, one in
    // pesetas, a return.
    Documento(kVentas, 1, con(cliente(1, 2, 3), QStringLiteral("Obra"), 1), {tablero, hora});
    Documento(kVentas, 2, con(cliente(2, 10, 4), QStringLiteral("Retencion"), 15.0f), {{QStringLiteral("M21"), 3, 20.5, 10, 21, 0, 9.75}});
    // Price and cost are in the header's currency: 10 x 499 = 4990 pesetas are 29.99 euros at
    // 166.386, and a cost of 300 is about 1.80 euros, the article's last purchase price.
    Documento(kVentas, 3, con(cliente(1, 11, 4), QStringLiteral("Moneda"), std::int16_t(1)), {{QStringLiteral("ML1"), 10, 499, 0, 21, 5.2, 300}});
    // The negative quantity makes the return: -30 and its IVA, -6.30, give the -36.30 of receipt 6
    // in CobrosYPagos.
    Documento(kVentas, 4, cliente(2, 2), {{QStringLiteral("UD1"), -1, 30, 0, 21, 0, 12.5}});
    // Purchases: an order and a note pending, a note billed, two invoices at
    // two rates.
    const auto proveedor = [](int p, int dia, int mes = 5) {
        return Campos{{QStringLiteral("Proveedor"), p}, {QStringLiteral("Fecha"), QDate(2026, mes, dia)}};
    };
    Documento(QStringLiteral("Pedidos a Proveedores"), 1, con(proveedor(1, 2), QStringLiteral("Facturado"), false),
              {{QStringLiteral("UD1"), 20, 12.5, 0, 21, 0}});
    Documento(QStringLiteral("Albaranes de Compra"), 1, con(proveedor(2, 3), QStringLiteral("Facturado"), false),
              {{QStringLiteral("ML1"), 100, 1.8, 0, 21, 0}});
    Documento(QStringLiteral("Albaranes de Compra"), 2, con(proveedor(1, 4), QStringLiteral("Facturado"), true),
              {{QStringLiteral("M21"), 10, 9.75, 0, 21, 0}});
    // One invoice with two tax groups: 10 x 12.5 = 125 at 21 % with RE 5.2, and 0.5 x 850 less 5 %
    // = 403.75 at 21 % without it.
    Documento(kCompras, 1, con(proveedor(1, 1, 3), QStringLiteral("Su Factura"), "F-2026/118"), {{QStringLiteral("UD1"), 10, 12.5, 0, 21, 5.2}, {QStringLiteral("M31"), 0.5, 850, 5, 21, 0}});
    Documento(kCompras, 2, con(proveedor(2, 20, 4), QStringLiteral("Su Factura"), "A 4471"), {{QStringLiteral("ML1"), 50, 1.8, 0, 10, 0}});
}

void CobrosYPagos() {
    // The party has to match the invoice named: receipt 5 is client 1's because sales invoice 3
    // is. Client 1's receipts not marked "Pagado" come to 100 + 45.12 + 37.85 (6298 pesetas) =
    // 182.97 euros, over its risk of 100.
    struct Movimiento {
        int numero, parte, documento;
        std::int16_t moneda;
        float importe;
        QDate vencimiento;
        const char* estado;
    };
    // Receipts and payments differ in the table and in the names of the key and party fields,
    // which come as arguments. Caja and Fecha Libramiento are shared by the rows of one call.
    const auto registrar = [](const QString& tabla, const QString& clave, const QString& titular, int caja, const QDate& libramiento,
                              std::initializer_list<Movimiento> movimientos) {
        for (const Movimiento& m : movimientos)
            Registro(tabla, {{clave, m.numero},
                             {titular, m.parte},
                             {QStringLiteral("Factura"), m.documento},
                             {QStringLiteral("Moneda"), m.moneda},
                             {QStringLiteral("Importe"), m.importe},
                             {QStringLiteral("Caja"), caja},
                             {QStringLiteral("Fecha Libramiento"), libramiento},
                             {QStringLiteral("Vencimiento"), m.vencimiento},
                             {QStringLiteral("Estado"), QString::fromLatin1(m.estado)}});
    };
    // Invoice 1's receipts in each state; the peseta invoice's receipt in
    // pesetas; the return's receipt owed back.
    registrar(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), QStringLiteral("Cliente"), 1, QDate(2026, 3, 2),
              {{1, 1, 1, 2, 100, QDate(2026, 4, 2), "Pagado"},
               {2, 1, 1, 2, 100, QDate(2026, 5, 2), "Remesa"},
               {3, 1, 1, 2, 45.12f, QDate(2026, 5, 20), "Pendiente"},
               {4, 2, 2, 2, 50, QDate(2026, 5, 10), "Pendiente"},
               {5, 1, 3, 1, 6298, QDate(2026, 5, 11), "Pendiente"},
               {6, 2, 4, 2, -36.3f, QDate(2026, 5, 31), "Pendiente"}});
    registrar(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), QStringLiteral("Proveedor"), 2, QDate(2026, 3, 1),
              {{1, 1, 1, 2, 200, QDate(2026, 4, 1), "Pagado"},
               {2, 1, 1, 2, 150.05f, QDate(2026, 5, 1), "Pendiente"},
               {3, 2, 2, 2, 85.5f, QDate(2026, 5, 20), "Pendiente"}});
}

}  // namespace

// Rows are added without a look at what is there, so it needs a company without these codes and
// one call per company. Articles name suppliers that Partes writes later, and family 9 gets no
// row, so the tables must accept a code whose row is absent.
void LlenarEmpresaInformes() {
    Nombres();
    Articulos();
    Partes();
    Documentos();
    CobrosYPagos();
}

}  // namespace pruebas
