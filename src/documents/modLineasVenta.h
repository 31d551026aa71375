#pragma once
// The sales rules of a document line and of its header, without widgets: an
// article priced for the client (tariff, offer, discount table, tax regime),
// its default quantity and stock check, the quantity of a measured line, the
// cut of a long description, and what the header takes from a client. The
// window writes what these return into its cells and boxes.

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace db {
class Recordset;
}

// The client's terms that price new lines; the defaults with no client.
struct CondicionesCliente {
    int tarifa = 1;                  // PVP 1 .. PVP 9
    std::int32_t claseDescuento = 1; // the first digit of the discount-table field
    QString impuestos = QStringLiteral("I");  // "E", "I", "R" or "P"
};

// The terms a party's record (a client's or a supplier's) gives new lines:
// its tariff (1 for 0, and for a table without one), its discount class, its
// tax regime ("I" when empty).
CondicionesCliente CondicionesDeRegistro(const db::Recordset& parte);
// The same of the party of that code in its table ("Clientes",
// "Proveedores"), as leaving the party's box sets them: the defaults with no
// code, no such record, or a record without Razon Social.
CondicionesCliente CondicionesDeParte(const QString& tabla, const QString& codigo);

// What the article loaded or checked last says of its minimum and stock.
struct ArticuloVenta {
    float minimoVender = 0;
    float perdidas = 0;
    bool avisarStock = false;
    double stock = 0;
    float stockMinimo = 0;
};

// A description cut into pieces of at most 40 characters, each ending after
// its last blank; a piece whose first 40 characters hold no blank is cut at
// 40. Nothing is lost: the pieces joined give the text back.
QStringList CortarDescripcion(const QString& texto);

// The field of the tariff: "PVP n" for 2..9, "PVP 1" for any other.
QString CampoTarifa(int tarifa);

// An article into a line: the texts of its cells.
struct LineaArticulo {
    bool existe = false;
    QStringList descripciones;  // the first on the line itself, the others on new lines below
    QString coste;
    bool medido = false;        // metres of any kind: the cursor goes to Uni.
    bool conMultiplos = false;  // linear and square metres: the multiples are written, the measures kept
    QString multiploAncho, multiploLargo;
    QString cantidad, precio, descuento, iva, re;
    // Not empty: "Stock inferior al mínimo." is shown with this title.
    QString tituloAvisoStock;
    ArticuloVenta articulo;
};

// carga_articulo's reading of the article for a document of that date; an
// article that does not exist gives existe false (and a zero ArticuloVenta).
LineaArticulo CargarArticulo(const QString& referencia, const CondicionesCliente& cliente, const QDate& fecha);

// busca_stock: the quantity typed in Cantidad checked against the article's
// minimum, and the line's price 'precioLinea' taken again for that quantity.
struct ComprobacionStock {
    std::optional<QString> cantidad;  // the quantity rewritten (the minimum plus waste)
    std::optional<QString> precio;    // the price for the quantity (PrecioPorCantidad)
    QString tituloAvisoStock;
    ArticuloVenta articulo;
};
ComprobacionStock BuscarStock(const QString& referencia, const QString& cadena, const CondicionesCliente& cliente,
                              const QDate& fecha, const QString& precioLinea = QString());

// A line's quantity changed: the price a new line of that quantity gets (the
// tariff's, with the offer), when the line's price is one the article gives
// and differs from it. The article's prices are the one under an offer's
// quantity and the deal's for whole quantities from it; any other was typed
// by hand (or came from a composition or a re-pricing) and stays: nullopt. Nullopt too when the
// article does not exist.
std::optional<QString> PrecioPorCantidad(const QString& referencia, const QString& cantidad, const QString& precioLinea,
                                         const CondicionesCliente& cliente, const QDate& fecha);

// calcula_cantidad: the quantity of a measured line from its Uni. and measure
// cells (u, na, a, ma, nl, l, ml, h), with the minimum and waste given;
// nullopt when the article is not measured (or does not exist).
using MedidasLinea = std::array<QString, 8>;
std::optional<QString> CalcularCantidad(const QString& referencia, const MedidasLinea& medidas, const ArticuloVenta& articulo);
// A sales line's: with the minimum sale and waste of the line's own article.
std::optional<QString> CalcularCantidadVenta(const QString& referencia, const MedidasLinea& medidas);

// The tariff price of an article ("" when it does not exist), for re-pricing.
std::optional<QString> PrecioDeTarifa(const QString& referencia, int tarifa);

// What the header takes from a client (steps of the client rule).
struct ClienteDocumento {
    bool existe = false;
    QString aviso;         // "AVISO: ..." when the client has a notice
    QString avisoRiesgo;   // the three-line risk warning when it is exceeded (with Avisar Riesgo)
    std::array<QString, 7> envio;  // boxes 11 .. 17
    bool portesPagados = false;
    CondicionesCliente condiciones;
    QString descuentoPP;
    QString representante, nombreRepresentante, comision;
    std::optional<QString> aplicarComision;
    QString formaPago, nombreFormaPago;
};
ClienteDocumento LeerClienteDocumento(const QString& codigo);
// What the header takes from an agent: its name (" ¡¡ NO EXISTE !! " when it
// is not on file), its commission with the discount decimals (0 then) and the
// commission's base.
struct RepresentanteDocumento {
    QString nombre, comision;
    std::optional<QString> aplicarComision;
};
RepresentanteDocumento LeerRepresentante(const QString& codigo);
// What the client box takes from a work: the work's client code and that
// client's name (" ¡¡ NO EXISTE !! " when not on file); nullopt for an empty
// box, a work not on file or one that names no client.
struct ClienteObra {
    QString codigo, nombre;
};
std::optional<ClienteObra> LeerClienteObra(const QString& obra);
// The risk warning for a balance over the limit; empty when it is not over.
QString TextoRiesgo(const exacto::Decimal& saldo, const exacto::Decimal& riesgo);
// Box 0's number: five digits; the series: two.
QString NumeroCinco(const QString& numero);
QString SerieDos(const QString& serie);
