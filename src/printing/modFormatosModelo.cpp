#include "printing/modFormatosModelo.h"

#include "core/TiposDocumento.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <optional>

namespace {

using tipos::Documento;
using tipos::Movimientos;

// The page: A4 on its own paper, the lines from 9 cm down, the foot in the
// last 7 cm.
constexpr float kAncho = 21.0f;
constexpr float kAlto = 29.7f;
constexpr float kAltoCabecera = 9.0f;
constexpr float kAltoPie = 7.0f;

// The formats print in Arial, drawn in Liberation Sans (its widths), and
// each field's longest value fits its place there; the widths below are
// Liberation Sans's, measured.

// The columns of the lines, shared by their headings and the detail items.
// A right-aligned text is set 1.1 times its width left of its position, so
// it ends a tenth of its width short of it. At the lines' 8 points: 13 wide
// capitals ("WWWWWWWWWWWWW") take 3.47 cm, a description of 50 capitals
// 8.8 cm, the heading "Cantidad" (bold) 1.21 cm, a price "99.999,99"
// 1.26 cm, "Dto. %" (bold) 0.88 cm, an amount "9.999.999,99" 1.65 cm; at
// 9 points the two first would not leave the figures their room. All the
// lines' items share one size, as their rows are spaced by it.
constexpr double kColReferencia = 1.0;
constexpr double kColDescripcion = 4.6;
constexpr double kColCantidad = 14.9;
constexpr double kColPrecio = 16.5;
constexpr double kColDescuento = 17.55;
constexpr double kColImporte = 19.9;

struct Letra {
    int tamano = 9;
    bool negrita = false;
    bool derecha = false;
};

constexpr Letra kNormal{};
constexpr Letra kDerecha{9, false, true};
constexpr Letra kNegrita{9, true, false};
constexpr Letra kTituloDerecha{14, true, true};
// The page's title ends at the right edge of the lines.
constexpr double kDerechaTitulo = 20.0;
constexpr Letra kLinea{8};
constexpr Letra kLineaDerecha{8, false, true};
constexpr Letra kCabezaLinea{8, true, false};
constexpr Letra kCabezaLineaDerecha{8, true, true};

struct Item {
    QString area;
    QString campo;
    QString texto;
    double x = 0;
    double y = 0;
    std::optional<double> finX, finY;
    Letra letra;
};

// One format's items, area by area, in the order they are laid out.
class Items {
public:
    explicit Items(const char* area) : area_(QString::fromUtf8(area)) {}
    void Area(const char* area) { area_ = QString::fromUtf8(area); }

    void Fijo(const char* texto, double x, double y, Letra l = kNormal) {
        items_.push_back({area_, QStringLiteral("Texto Fijo"), QString::fromUtf8(texto), x, y, {}, {}, l});
    }
    void Campo(const QString& campo, double x, double y, Letra l = kNormal) {
        items_.push_back({area_, campo, QString(), x, y, {}, {}, l});
    }
    void Campo(const char* campo, double x, double y, Letra l = kNormal) { Campo(QString::fromUtf8(campo), x, y, l); }
    void Linea(double x, double y, double x2, double y2) {
        items_.push_back({area_, QString::fromUtf8("Línea"), QString(), x, y, x2, y2, kNormal});
    }
    void Cuadro(double x, double y, double x2, double y2) {
        items_.push_back({area_, QStringLiteral("Cuadro"), QString(), x, y, x2, y2, kNormal});
    }
    const std::vector<Item>& Todos() const { return items_; }

private:
    QString area_;
    std::vector<Item> items_;
};

// Whom a format's record names, and how the header's items name him; an
// income or expense names its causer as text.
enum class Tercero { Cliente, Proveedor, Representante, Empleado, Causante };

struct Definicion;
using ItemsDe = Items (*)(const Definicion&);

struct Definicion {
    FormatoModelo formato;
    const char* titulo;  // the heading of the page
    Tercero tercero;
    ItemsDe items;
    const tipos::TipoDocumento* tipo = nullptr;         // a document kind
    const tipos::TablaMovimientos* tabla = nullptr;     // or a receipt or payment table
    const char* clave = nullptr;                        // or the key of a one-record table
};

// The issuer: the trade name as the heading, then the legal name, the
// address and the tax number an invoice must carry. A trade name of 40
// capitals takes 10.7 cm at 12 points bold (12.5 cm at 14), and ends clear
// of the page's title, set at the right edge.
void Empresa(Items& c) {
    c.Campo("Nombre Empresa", 1, 1.0, Letra{12, true});
    c.Campo("Razon Social Empresa", 1, 1.8, kNegrita);
    c.Campo("Domicilio Empresa", 1, 2.3);
    c.Campo("Codigo Postal Empresa", 1, 2.8);
    c.Campo("Poblacion Empresa", 2.3, 2.8);
    c.Campo("Provincia Empresa", 1, 3.3);
    c.Fijo("NIF:", 1, 3.8);
    c.Campo("NIF Empresa", 2.0, 3.8);
}

// The party's box on the right of the header: a legal name of 40 capitals
// takes 8.9 cm at 10 points bold, an address of 40 capitals 7.6 cm at 9.
void DatosTercero(Items& c, Tercero t) {
    c.Cuadro(10, 4.3, 20, 7.5);
    const auto nombre = [&](const char* etiqueta, const QString& campo) {
        c.Fijo(etiqueta, 10.1, 3.9, Letra{8});
        c.Campo(campo, 10.4, 4.6, Letra{10, true});
    };
    const auto direccion = [&](const char* etiqueta, const char* sufijo) {
        const QString s = QLatin1Char(' ') + QString::fromUtf8(sufijo);
        nombre(etiqueta, QStringLiteral("Razon Social") + s);
        c.Campo(QStringLiteral("Domicilio") + s, 10.4, 5.3);
        c.Campo(QStringLiteral("Codigo Postal") + s, 10.4, 5.8);
        c.Campo(QStringLiteral("Poblacion") + s, 11.7, 5.8);
        c.Campo(QStringLiteral("Provincia") + s, 10.4, 6.3);
        c.Fijo("NIF:", 10.4, 6.9);
        c.Campo(QStringLiteral("NIF") + s, 11.4, 6.9);
    };
    switch (t) {
    case Tercero::Cliente: direccion("Cliente", "Cliente"); break;
    case Tercero::Proveedor: direccion("Proveedor", "Proveedor"); break;
    case Tercero::Representante: nombre("Representante", QStringLiteral("Nombre Representante")); break;
    case Tercero::Empleado: nombre("Empleado", QStringLiteral("Nombre Empleado")); break;
    case Tercero::Causante: nombre("Causante", QStringLiteral("Causante")); break;
    }
}

// A caption and its value at the right of the header, row by row.
void Dato(Items& c, const char* etiqueta, const QString& campo, double y) {
    c.Fijo(etiqueta, 11, y);
    c.Campo(campo, 13.5, y);
}

Items ItemsDocumento(const Definicion& d) {
    Items c("Cabecera");
    Empresa(c);
    c.Fijo(d.titulo, kDerechaTitulo, 1.0, kTituloDerecha);
    Dato(c, "Número:", QStringLiteral("Numero"), 1.9);
    Dato(c, "Fecha:", QStringLiteral("Fecha"), 2.4);
    Dato(c, "Página:", QStringLiteral("Numero Pagina"), 2.9);
    if (!d.tipo->suReferencia.isEmpty()) Dato(c, "Su número:", d.tipo->suReferencia, 3.4);
    DatosTercero(c, d.tercero);
    // An invoice the company issues carries its registry entry, and names
    // the work it is for; the name alone, as an invoice without a work
    // prints nothing there.
    if (d.tipo->id == Documento::FacturasVenta || d.tipo->id == Documento::FacturasProForma) {
        // An entry of 80 characters takes 7.7 cm at 6 points, clear of the
        // party's box at 10 cm; at 8 points it would take 10.3 cm.
        c.Campo("Reg. Mercantil Empresa", 1, 4.3, Letra{6});
        c.Campo("Nombre Obra", 1, 6.9, kNegrita);
    }
    const double titulos = 8.0;
    c.Fijo("Referencia", kColReferencia, titulos, kCabezaLinea);
    c.Fijo("Descripción", kColDescripcion, titulos, kCabezaLinea);
    c.Fijo("Cantidad", kColCantidad, titulos, kCabezaLineaDerecha);
    c.Fijo("Precio", kColPrecio, titulos, kCabezaLineaDerecha);
    c.Fijo("Dto. %", kColDescuento, titulos, kCabezaLineaDerecha);
    c.Fijo("Importe", kColImporte, titulos, kCabezaLineaDerecha);
    c.Linea(1, 8.6, 20, 8.6);

    c.Area("Detalle");
    c.Campo("Articulo", kColReferencia, 0, kLinea);
    c.Campo("Descripcion", kColDescripcion, 0, kLinea);
    c.Campo("Cantidad", kColCantidad, 0, kLineaDerecha);
    c.Campo("Precio", kColPrecio, 0, kLineaDerecha);
    c.Campo("Descuento", kColDescuento, 0, kLineaDerecha);
    c.Campo("Importe", kColImporte, 0, kLineaDerecha);

    c.Area("Pie");
    c.Linea(1, 0.2, 20, 0.2);
    // The tax table: one row per rate the document uses (five buckets).
    const Letra cabeza{8, true, true};
    c.Fijo("Base Imponible", 4.2, 0.4, cabeza);
    c.Fijo("% IVA", 6.0, 0.4, cabeza);
    c.Fijo("Cuota IVA", 8.6, 0.4, cabeza);
    c.Fijo("% R.E.", 10.4, 0.4, cabeza);
    c.Fijo("Cuota R.E.", 13.0, 0.4, cabeza);
    for (int n = 1; n <= 5; ++n) {
        const double y = 0.9 + (n - 1) * 0.45;
        const auto cubeta = [&](const char* nombre, double x) { c.Campo(QStringLiteral("%1 %2").arg(QString::fromUtf8(nombre)).arg(n), x, y, kDerecha); };
        cubeta("Base Imponible", 4.2);
        cubeta("IVA", 6.0);
        cubeta("Importe IVA", 8.6);
        cubeta("RE", 10.4);
        cubeta("Importe RE", 13.0);
    }
    c.Cuadro(14, 0.4, 20, 2.9);
    c.Fijo("Base Imponible", 14.3, 0.6);
    c.Campo("Total Base Imponible", kColImporte, 0.6, kDerecha);
    c.Fijo("Total IVA", 14.3, 1.1);
    c.Campo("Total IVA", kColImporte, 1.1, kDerecha);
    c.Fijo("Total R.E.", 14.3, 1.6);
    c.Campo("Total RE", kColImporte, 1.6, kDerecha);
    c.Fijo("TOTAL", 14.3, 2.2, Letra{11, true});
    c.Campo("Total", kColImporte, 2.2, Letra{11, true, true});
    c.Fijo("Forma de pago:", 1, 3.3, kNegrita);
    c.Campo("Nombre Forma de Pago", 4.0, 3.3);
    double observaciones = 3.9;
    // Only a sales invoice's receipts have names in the foot.
    if (d.tipo->id == Documento::FacturasVenta) {
        c.Fijo("Vencimientos:", 1, 3.9, kNegrita);
        for (int n = 1; n <= 6; ++n) {
            const double x = 1 + ((n - 1) / 3) * 7.0;
            const double y = 4.4 + ((n - 1) % 3) * 0.45;
            const QString recibo = QString::fromUtf8("%1º Recibo").arg(n);
            c.Campo(QStringLiteral("Numero ") + recibo, x, y);
            c.Campo(QStringLiteral("Vencimiento ") + recibo, x + 1.6, y);
            c.Campo(QStringLiteral("Importe ") + recibo, x + 5.6, y, kDerecha);
        }
        observaciones = 5.9;
    }
    c.Campo("Observaciones", 1, observaciones, Letra{8});
    return c;
}

// Under the party: the amount in figures and words, what it was for and the
// cash box of a receipt, payment, income or expense.
void ImporteYCaja(Items& c) {
    c.Fijo("Importe:", 1, 8.0, Letra{11, true});
    c.Campo("Importe", 7.5, 8.0, Letra{11, true, true});
    c.Campo("Importe en Letra", 1, 8.7);
    c.Fijo("Concepto:", 1, 9.4, kNegrita);
    c.Campo("Descripcion", 3.2, 9.4);
    c.Fijo("Caja:", 1, 9.9, kNegrita);
    c.Campo("Nombre Caja", 3.2, 9.9);
    c.Linea(1, 10.6, 20, 10.6);
}

// A receipt or payment: the header area is its whole page.
Items ItemsMovimiento(const Definicion& d) {
    Items c("Cabecera");
    Empresa(c);
    c.Fijo(d.titulo, kDerechaTitulo, 1.0, kTituloDerecha);
    Dato(c, "Número:", d.tabla->clave, 1.9);
    Dato(c, d.tabla->documento == QLatin1String("Factura") ? "Factura:" : "Parte:", d.tabla->documento, 2.4);
    Dato(c, "Fecha:", QStringLiteral("Fecha Libramiento"), 2.9);
    Dato(c, "Vencimiento:", QStringLiteral("Vencimiento"), 3.4);
    DatosTercero(c, d.tercero);
    ImporteYCaja(c);
    return c;
}

// The heading of a work report, income or expense: its number, date and
// the person it names.
Items CabeceraRegistroUnico(const Definicion& d) {
    Items c("Cabecera");
    Empresa(c);
    c.Fijo(d.titulo, kDerechaTitulo, 1.0, kTituloDerecha);
    Dato(c, "Número:", QString::fromUtf8(d.clave), 1.9);
    Dato(c, "Fecha:", QStringLiteral("Fecha"), 2.4);
    DatosTercero(c, d.tercero);
    return c;
}

// A work report: the employee, the work and its kind, the hours and the
// amount, the description in pieces.
Items ItemsParte(const Definicion& d) {
    Items c = CabeceraRegistroUnico(d);
    c.Fijo("Obra:", 1, 8.0, kNegrita);
    c.Campo("Nombre Obra", 4.0, 8.0);
    c.Fijo("Trabajo:", 1, 8.5, kNegrita);
    c.Campo("Nombre Tipo de Trabajo", 4.0, 8.5);
    c.Fijo("Horas:", 1, 9.0, kNegrita);
    c.Campo("Horas", 4.0, 9.0);
    c.Fijo("Importe:", 1, 9.7, Letra{11, true});
    c.Campo("Importe Parte", 7.5, 9.7, Letra{11, true, true});
    c.Linea(1, 10.4, 20, 10.4);
    c.Fijo("Descripción:", 1, 10.7, kNegrita);
    c.Campo("Descripcion", 1, 11.2);
    return c;
}

// An income or expense: its causer, the amount in figures and words, what
// it was for and the cash box.
Items ItemsIngresoGasto(const Definicion& d) {
    Items c = CabeceraRegistroUnico(d);
    ImporteYCaja(c);
    c.Campo("Observaciones", 1, 11.0, Letra{8});
    return c;
}

const std::vector<Definicion>& Definiciones() {
    static const std::vector<Definicion> d = [] {
        struct Texto {
            const char* descripcion;
            const char* titulo;
        };
        static const QHash<int, Texto> documentos{
            {int(Documento::PresupuestosVenta), {"Presupuesto A4", "PRESUPUESTO"}},
            {int(Documento::FacturasProForma), {"Factura proforma A4", "FACTURA PROFORMA"}},
            {int(Documento::PedidosClientes), {"Pedido de cliente A4", "PEDIDO"}},
            {int(Documento::AlbaranesVenta), {"Albarán A4", "ALBARÁN"}},
            {int(Documento::FacturasVenta), {"Factura A4", "FACTURA"}},
            {int(Documento::NotasVenta), {"Nota de venta A4", "NOTA"}},
            {int(Documento::PedidosProveedores), {"Pedido a proveedor A4", "PEDIDO A PROVEEDOR"}},
            {int(Documento::AlbaranesCompra), {"Albarán de compra A4", "ALBARÁN DE COMPRA"}},
            {int(Documento::FacturasCompra), {"Factura de compra A4", "FACTURA DE COMPRA"}},
            {int(Documento::NotasCompra), {"Nota de compra A4", "NOTA DE COMPRA"}},
        };
        static const QHash<int, Texto> movimientos{
            {int(Movimientos::RecibosClientes), {"Recibo A4", "RECIBO"}},
            {int(Movimientos::CobrosNotasVenta), {"Cobro de nota A4", "COBRO"}},
            {int(Movimientos::PagosProveedores), {"Pago a proveedor A4", "PAGO"}},
            {int(Movimientos::PagosNotasCompra), {"Pago de nota A4", "PAGO"}},
            {int(Movimientos::PagosRepresentantes), {"Pago a representante A4", "PAGO"}},
            {int(Movimientos::PagosEmpleados), {"Pago a empleado A4", "PAGO"}},
        };
        std::vector<Definicion> r;
        std::int32_t codigo = 0;
        for (const tipos::TipoDocumento& t : tipos::TiposDocumento()) {
            const Texto& x = documentos[int(t.id)];
            r.push_back({{++codigo, t.nombre, QString::fromUtf8(x.descripcion)},
                         x.titulo,
                         t.lado == tipos::Lado::Ventas ? Tercero::Cliente : Tercero::Proveedor,
                         ItemsDocumento,
                         &t});
        }
        for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos()) {
            const Texto& x = movimientos[int(m.id)];
            const Tercero tercero = m.titular == QLatin1String("Cliente")         ? Tercero::Cliente
                                    : m.titular == QLatin1String("Proveedor")     ? Tercero::Proveedor
                                    : m.titular == QLatin1String("Representante") ? Tercero::Representante
                                                                                  : Tercero::Empleado;
            r.push_back({{++codigo, m.nombre, QString::fromUtf8(x.descripcion)}, x.titulo, tercero, ItemsMovimiento, nullptr, &m});
        }
        // The one-record classes after them, so that the codes above stay
        // those of the files made before.
        const auto unico = [&](const char* fichero, const char* descripcion, const char* titulo, Tercero t, ItemsDe items,
                               const char* clave) {
            r.push_back({{++codigo, QString::fromUtf8(fichero), QString::fromUtf8(descripcion)}, titulo, t, items, nullptr, nullptr, clave});
        };
        unico("Partes de Trabajo", "Parte de trabajo A4", "PARTE DE TRABAJO", Tercero::Empleado, ItemsParte, "Numero Parte");
        unico("Ingresos", "Ingreso A4", "INGRESO", Tercero::Causante, ItemsIngresoGasto, "Numero Ingreso");
        unico("Gastos", "Gasto A4", "GASTO", Tercero::Causante, ItemsIngresoGasto, "Numero Gasto");
        return r;
    }();
    return d;
}

void EscribirFormato(db::Recordset& formatos, db::Recordset& campos, const Definicion& d) {
    formatos.AddNew();
    formatos[QStringLiteral("Codigo")] = db::Valor(d.formato.codigo);
    formatos[QStringLiteral("Descripcion")] = db::Valor(d.formato.descripcion);
    formatos[QStringLiteral("Fichero")] = db::Valor(d.formato.fichero);
    formatos[QStringLiteral("Ancho")] = db::Valor(kAncho);
    formatos[QStringLiteral("Alto")] = db::Valor(kAlto);
    formatos[QStringLiteral("Alto Cabecera")] = db::Valor(kAltoCabecera);
    formatos[QStringLiteral("Alto Pie")] = db::Valor(kAltoPie);
    formatos[QStringLiteral("Pagina Predeterminada")] = db::Valor(false);
    // An invoice made of delivery notes prints each note's heading and lines.
    formatos[QStringLiteral("Detalle")] = db::Valor(d.tipo != nullptr && d.tipo->movimientos.has_value());
    formatos.Update();

    const Items items = d.items(d);
    QHash<QString, int> lineas;
    for (const Item& i : items.Todos()) {
        campos.AddNew();
        campos[QStringLiteral("Codigo")] = db::Valor(d.formato.codigo);
        campos[QStringLiteral("Ubicacion")] = db::Valor(i.area);
        campos[QStringLiteral("Linea")] = db::Valor(++lineas[i.area]);
        campos[QStringLiteral("Campo")] = db::Valor(i.campo);
        if (!i.texto.isEmpty()) campos[QStringLiteral("Texto")] = db::Valor(i.texto);
        campos[QStringLiteral("Horizontal")] = db::Valor(float(i.x));
        campos[QStringLiteral("Vertical")] = db::Valor(float(i.y));
        if (i.finX) campos[QStringLiteral("FinHorizontal")] = db::Valor(float(*i.finX));
        if (i.finY) campos[QStringLiteral("FinVertical")] = db::Valor(float(*i.finY));
        campos[QStringLiteral("Alineacion")] = db::Valor(i.letra.derecha ? "Derecha" : "Izquierda");
        campos[QStringLiteral("Fuente")] = db::Valor("Arial");
        campos[QString::fromUtf8("Tamaño")] = db::Valor(std::uint8_t(i.letra.tamano));
        campos[QStringLiteral("Negrita")] = db::Valor(i.letra.negrita);
        campos[QStringLiteral("Cursiva")] = db::Valor(false);
        campos[QStringLiteral("Subrayado")] = db::Valor(false);
        campos[QStringLiteral("Color")] = db::Valor("Negro");
        campos.Update();
    }
}

}  // namespace

const std::vector<FormatoModelo>& FormatosModelo() {
    static const std::vector<FormatoModelo> r = [] {
        std::vector<FormatoModelo> f;
        for (const Definicion& d : Definiciones()) f.push_back(d.formato);
        return f;
    }();
    return r;
}

void EscribirFormatosModelo(db::BaseDatos& bd) {
    db::Recordset formatos = bd.OpenTable(QStringLiteral("Formatos Impresion Documentos"));
    db::Recordset campos = bd.OpenTable(QStringLiteral("Campos Impresion Documentos"));
    for (const Definicion& d : Definiciones()) EscribirFormato(formatos, campos, d);
}
