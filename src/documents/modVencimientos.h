#pragma once
// The schedule of a new sales invoice, sales note or purchase invoice: one
// receipt, collection or payment per instalment of its payment method, due
// the instalment's days after the document's date (moved to the party's
// payment days), carrying its share of the total; the rounding difference
// goes to the last one.

#include "core/Decimal.h"
#include "core/TiposDocumento.h"
#include "masters/payment_methods/modFormasPago.h"
#include "platform/db/Valor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

struct DatosVencimientos {
    tipos::Documento documento = tipos::Documento::FacturasVenta;
    std::int32_t numero = 0;     // the document's Numero: every row's Factura
    QDate fecha;                 // of issue; the due dates count from it
    std::int32_t formaPago = 0;  // the code in the header's Forma de Pago
    db::Valor titular;           // the header's Cliente or Proveedor, as stored
    db::Valor obra;              // the header's Obra (receipts and collections), as stored
    exacto::Decimal total;       // the document's total in the main currency, rounded to its decimals
    QString textoNumero;         // the number as the rows' descriptions carry it; empty: Numero's digits
    QString descripcion;         // what the rows' descriptions say before the number; empty: the table's own
};

// The table the schedule of a kind goes to when a conversion creates it:
// receipts for sales invoices, collections for sales notes, payments for
// purchase invoices; nullptr for every other kind (a converted purchase note
// gets none).
const tipos::TablaMovimientos* TablaVencimientos(tipos::Documento documento);
// The table of the kind's own receipts or payments, which its invoice window
// schedules: TablaVencimientos's and the purchase notes' payments.
const tipos::TablaMovimientos* TablaCalendario(tipos::Documento documento);

// The instalments' amounts, exact: each share of the total (total x its
// percentage / 100) rounded to 'decimales', halves away from zero; when they
// do not add up to the total, the last one takes the difference (rounded
// so too), so the amounts add up to a total at those decimals exactly.
std::vector<exacto::Decimal> RepartoVencimientos(const exacto::Decimal& total, const std::vector<PlazoPago>& plazos, int decimales);

// One row of a schedule, as the receipts list shows it and the writer stores it.
struct Vencimiento {
    std::int32_t numero = 0;  // the key it is expected to get (the table's next free ones)
    std::int16_t orden = 0;   // the instalment's place in the method, from 1
    QDate vencimiento;
    exacto::Decimal importe;  // in the main currency, rounded to its decimals
    QString estado;           // gEstadoRecibos; empty for a party not on file
    // Banco, Domicilio Banco, Codigo Postal Banco, Poblacion Banco, Provincia
    // Banco, Entidad, Sucursal, DC, Cuenta, IBAN: the party's, as stored.
    std::array<db::Valor, 10> banco;
};

// The schedule without writing it: the rows VencimientosFormaPago would write
// now (none in the same cases). Each row is due the instalment's days after
// the date, moved to the party's payment days when it has them; a party
// empty or not on file moves nothing.
std::vector<Vencimiento> CalcularVencimientos(const DatosVencimientos& datos);
// Writes the rows (of CalcularVencimientos on the same data) with consecutive
// keys from the table's next free one at this moment; every error reaches the
// caller.
void EscribirVencimientos(const DatosVencimientos& datos, const std::vector<Vencimiento>& filas);

// Writes the schedule (VencimientosFormaPago) and answers the rows written:
// none for a kind without schedule, a code that names no method or a method
// without instalments. The keys follow the table's last one. A party not on
// file gets empty bank data. Every error reaches the caller, so that its
// transaction rolls back.
int VencimientosFormaPago(const DatosVencimientos& datos);

// A stored row of a document's schedule as it stands now: its amount in the
// main currency, whether another program's running remittance holds it, and
// whether it is still pending and held by none.
struct VencimientoGuardado {
    std::int32_t numero = 0;
    exacto::Decimal importe;
    bool tomado = false;
    bool libre = false;
};
// The stored rows of document 'numero' in table t, in key order. Only client
// receipts go into a remittance: no other row is ever held.
std::vector<VencimientoGuardado> LeerVencimientosGuardados(const tipos::TablaMovimientos& t, std::int32_t numero);
// The sentences the messages name rows with, in the table's word ("recibo",
// "cobro", "pago"): "El recibo nº 1" + uno, or "Los recibos nº 1 y 2" + varios.
QString PalabraVencimiento(const tipos::TablaMovimientos& t, bool plural);
// What a new invoice or note adds to its announcement when its payment method
// gives no schedule: "La forma de pago no da ningún vencimiento (está vacía,
// no existe o no tiene plazos): no se ha generado ningún pago."; empty when
// it gives one, or the kind has none.
QString AvisoSinVencimientos(const DatosVencimientos& d);
QString FraseVencimientos(const tipos::TablaMovimientos& t, const QStringList& numeros, const QString& uno, const QString& varios);
// The rows no longer pending and not held, as a sentence ("" for none).
QString FraseVencimientosPagados(const tipos::TablaMovimientos& t, const std::vector<VencimientoGuardado>& guardados);
// The held rows' numbers, and their sentence: "El recibo nº 3 está en la
// remesa que otro programa está haciendo ahora" + final ("" for none).
QStringList VencimientosTomados(const std::vector<VencimientoGuardado>& guardados);
QString FraseVencimientosTomados(const tipos::TablaMovimientos& t, const QStringList& numeros, const QString& final);
// Why the document cannot be deleted while they are held.
QString FraseNoEliminable(const tipos::TablaMovimientos& t, const QStringList& tomados);

// What the delete of a document does with its rows: its question is asked
// before the delete's transaction (Preguntar reads the rows it shows, and
// the answer is given), its step runs inside it. Widget-free: the window asks
// the question, a program without windows answers it itself.
class BajaVencimientos {
public:
    explicit BajaVencimientos(const tipos::TablaMovimientos* tabla = nullptr) : tabla_(tabla) {}
    const tipos::TablaMovimientos* Tabla() const { return tabla_; }
    // The rows as the question shows them; those paid or remitted then are
    // the ones the answer covers. No answer yet: the rows stay.
    std::vector<VencimientoGuardado> Preguntar(std::int32_t numero);
    // Yes: the rows go with the document; No: they stay with its number.
    void Responder(bool eliminar) { eliminar_ = eliminar; }
    // Inside the delete's transaction, the rows read again: one another
    // program's remittance holds throws 3045 (FraseNoEliminable); on Yes,
    // one paid or remitted since the question throws 3197 (the answer was
    // not given for it), 'documento' naming what is not deleted; else they
    // are deleted.
    void Eliminar(std::int32_t numero, const QString& documento) const;

private:
    const tipos::TablaMovimientos* tabla_;
    bool eliminar_ = false;
    std::vector<std::int32_t> pagadosPreguntados_;
};

// What replaces a corrected document's pending rows. The rows kept (paid,
// remitted or held by a remittance) cover the method's first instalments,
// one each; what they leave of the total (resto) is spread over the other
// instalments by those instalments' own percentages, renormalised (the
// rounding difference on the last), each due at its own date. Kept rows
// covering every instalment leave the rest to one row at the last one's
// date. Nothing is replaced (no rows) when nothing is left to charge (resto
// 0 or less) or the payment method gives no instalment.
struct SustitucionVencimientos {
    enum class Motivo { Sustituir, NadaQueCobrar, DeMas, SinFormaPago };
    Motivo motivo = Motivo::SinFormaPago;
    int mantenidos = 0;          // rows kept
    exacto::Decimal mantenido;   // their sum, in the main currency
    exacto::Decimal total;       // the document's, at the main currency's decimals
    exacto::Decimal resto;       // total - mantenido
    std::vector<Vencimiento> filas;  // the replacement, with Motivo::Sustituir only
};
// 'datos' carries the document's whole total; 'guardados' its stored rows as
// read now (LeerVencimientosGuardados).
SustitucionVencimientos CalcularSustitucion(const DatosVencimientos& datos, const std::vector<VencimientoGuardado>& guardados);
// Why the pending rows are not replaced (empty with Motivo::Sustituir):
// 'final' says what happens to them (" se mantienen", " no se han
// sustituido"); an amount owed back is named as the user's to settle.
QString FraseSinSustitucion(const tipos::TablaMovimientos& t, const SustitucionVencimientos& s, const QString& final);
