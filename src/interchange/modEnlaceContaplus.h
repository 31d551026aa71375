#pragma once
// The accounting link: the ten settings of section "ContaPlus", the
// subaccount codes, the journal and subaccount rows of an invoice, a receipt
// or a payment, and the run that empties the journal XDIARIO.DBF and the
// subaccount list XSUBCTA.DBF of the working folder, refills them with one
// entry per record of a range and copies both into the link folder. The
// run is all or nothing: both tables and their copies are built under
// temporary names and put in place together after the last record; the
// marks of exported invoices are committed with them. An office that lacks
// the two tables gets them made empty in their standard layout.

#include "core/Decimal.h"
#include "interchange/modFicheroDBF.h"
#include "platform/db/Valor.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace enlace {

inline const QString kSeccion = QStringLiteral("ContaPlus");
inline const QString kDiario = QStringLiteral("XDIARIO.DBF");
inline const QString kSubcuentas = QStringLiteral("XSUBCTA.DBF");

// The four kinds the window offers, in its order.
inline const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
inline const QString kFacturasCompra = QStringLiteral("Facturas de Compra");
inline const QString kRecibos = QStringLiteral("Recibos de Clientes");
inline const QString kPagos = QStringLiteral("Pagos a Proveedores");
inline const QString kVencimiento = QStringLiteral("Vencimiento");
const std::array<QString, 4>& Ficheros();

// The standard layouts of the two tables, as the accounting program imports
// them: the journal's 32 fields (the run writes 16 of them) and the
// subaccounts' seven. A run writes into whatever layout the files have;
// these serve only to make the files an office lacks.
const std::vector<dbf::CampoDBF>& CamposDiario();
const std::vector<dbf::CampoDBF>& CamposSubcuentas();
// The table kDiario or kSubcuentas in carpeta as the run finds it, whatever
// the letter case of its name; "" when the folder has none.
QString RutaTabla(const QString& carpeta, const QString& nombre);
// That table opened: 3024 when missing, 3343 when it is no dBASE table.
dbf::FicheroDBF AbrirTabla(const QString& carpeta, const QString& nombre);
// The tables carpeta has are dBASE tables (3343); a missing one is no fault
// here, the run offers to create it.
void ComprobarTablas(const QString& carpeta);
// Which of kDiario and kSubcuentas carpeta lacks, in that order.
QStringList TablasQueFaltan(const QString& carpeta);
// 75, naming the path, when a folder (or anything but a plain file) stands
// where the run would write a file: no rename can put a file there.
void ComprobarDestino(const QString& ruta);
// The same for the names of the tables carpeta lacks: none can be made there.
void ComprobarNombresLibres(const QString& carpeta);
// Creates empty tables of the standard layout for those carpeta lacks, both
// or none; a table already there is never touched. Errors to the caller.
void CrearTablasQueFaltan(const QString& carpeta);
// The question that offers to create them, and the report of a failed creation.
QString PreguntaTablasQueFaltan(const QStringList& faltan, const QString& carpeta);
QString MensajeTablasNoCreadas(const QStringList& faltan, const QString& carpeta, const QString& descripcion);

// One setting: its key, what an empty stored value shows, its box length.
struct Ajuste {
    QString clave;
    QString defecto;
    int largo;
};
// The ten, in the order of the boxes 0 to 9 (link folder first, treasury
// last). The link folder's default is the user's home folder (as it is now).
std::array<Ajuste, 10> Ajustes();
// The stored value of setting i, or its default when it is the empty text.
QString LeerAjuste(int i);
void GuardarAjuste(int i, const QString& valor);

// What a kind offers to select by, and its look-up: table, code and second field.
struct Seleccion {
    QStringList campos;
    QString tabla, campo1, campo2;
};
Seleccion SeleccionDe(const QString& fichero);  // an unknown kind gives nothing

// The box texts the rows and the run read, as they stand at run time.
struct Cuentas {
    QString directorio, clientes, proveedores, ivaRepercutido, ivaSoportado, recargo, nivel, ventas, compras, tesoreria;
};

// prefix + (Nivel - length of code - 3) zeros + code: error 5 when Nivel is
// no whole number or the count is negative.
QString Subcuenta(const QString& prefijo, const QString& nivel, const QString& codigo);

// A receipt or payment as the rows read it.
struct Movimiento {
    db::Valor numero, tercero, importe, moneda, vencimiento, clausulas;
};
// The client or supplier of its [Cliente] or [Proveedor], when there is one.
struct Tercero {
    db::Valor razonSocial, nif, domicilio, poblacion, provincia, codigoPostal;
};

// Named values of one row, in the order they are written.
using ValoresFila = std::vector<std::pair<QString, db::Valor>>;
struct Asiento {
    std::vector<ValoresFila> diario, subcuentas;
};
// The entry of a receipt (pago false) or a payment (pago true) numbered
// 'numero': two journal rows and the party's subaccount row, with the
// treasury's for a payment. 94 for a Null [Importe]; 5 as Subcuenta.
Asiento AsientoMovimiento(bool pago, const Movimiento& m, const std::optional<Tercero>& tercero, int numero,
                          const Cuentas& cuentas);
// The same into 'a', whose rows keep their room for the next record.
void AsientoMovimiento(Asiento& a, bool pago, const Movimiento& m, const std::optional<Tercero>& tercero, int numero,
                       const Cuentas& cuentas);

// One rate of an invoice: the stored Single as read, and its amount in euros, unrounded.
struct ImpuestoFactura {
    double tipo = 0;
    exacto::Decimal importe;
};
// A sales or purchase invoice as its rows read it: the header's number, date
// and party, its total and base in euros, and every IVA and RE rate of its
// totals (TotalesDocumento::iva, re), in their order.
struct Factura {
    db::Valor numero, fecha, tercero;
    exacto::Decimal total, base;
    std::vector<ImpuestoFactura> iva, re;
};
// A record of [Tipos de Impuestos].
struct TipoImpuesto {
    db::Valor codigo, iva, recargo;
};
// Every record of [Tipos de Impuestos] in key order.
std::vector<TipoImpuesto> LeerTiposImpuesto();
// The decimals of the journal's amount columns; an entry balances in what
// the file keeps. The defaults are the standard layout's.
struct DecimalesDiario {
    int pesetasDebe = 0, pesetasHaber = 0, eurosDebe = 2, eurosHaber = 2;
};
// Those of a journal file (a column it lacks keeps the default).
DecimalesDiario DecimalesDe(const dbf::FicheroDBF& diario);
// The entry of a sales invoice (compra false) or a purchase invoice (compra
// true) numbered 'numero': the party and sales or purchases rows, a VAT row
// per IVA rate of the invoice that a type has (the first type in key order
// takes it) with its surcharge row; the subaccount row of each. The last row takes what the
// entry lacks in pesetas and in euros alike, at the columns' decimals, so
// that debit equals credit in each as written. 5 as Subcuenta.
Asiento AsientoFactura(bool compra, const Factura& f, const std::optional<Tercero>& tercero, const std::vector<TipoImpuesto>& tipos,
                       int numero, const Cuentas& cuentas, const DecimalesDiario& decimales = {});
// The invoices of a kind numbered desde to hasta, in number order, each
// totalled in one pass, with its party when there is one.
void RecorrerFacturas(const QString& fichero, std::int32_t desde, std::int32_t hasta,
                      const std::function<void(const Factura&, const std::optional<Tercero>&)>& cada);

// The run's request: the kind, the text of selection list 10, the bounds.
struct Peticion {
    QString fichero, modo, desde, hasta;
    Cuentas cuentas;
};
// Runs the export in the current folder (a table found whatever the letter
// case of its name; 3024 when one is missing); the number of records passed.
// Nothing is changed when it fails: the two tables, the link folder and
// every record stay as they were.
int EjecutarEnlace(const Peticion& peticion);
// "Proceso teminado con éxito." and the count line.
QString MensajeFinal(int pasados, const QString& fichero);

// What a typed bound refers to, for the info label ("Vcto: ... Importe: ...
// Cliente: ..."); errors reach the caller.
QString DescripcionLimite(const QString& fichero, const QString& texto);

}  // namespace enlace
