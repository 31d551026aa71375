#pragma once
// The client receipts of a direct-debit remittance: the listing of the
// remittance window and the run that writes the SEPA 19.14 file and marks the
// receipts, all or nothing. A run takes its receipts with its work's record
// (table "Recibos Tomados"), so that no other bank file takes them, and no
// window changes or deletes them, until they are marked or its program is
// gone; and it marks only receipts that are still the ones it took.

#include "banking/sepa1914.h"
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <set>
#include <vector>

namespace db {
class BaseDatos;
class Valor;
}

// One listed receipt: the texts of its fields as listed, and its amount in
// the company's main currency, from the stored number, exact at that
// currency's decimals (ImporteReciboPrincipal). Remesa and DiaRemesa are the
// file name and charge day of the last remittance note in its observations
// (empty when it has none).
struct ReciboRemesa {
    QString NumeroRecibo, Entidad, Sucursal, DC, Cuenta, Importe, Cliente, Factura, Vencimiento, Estado, IBAN;
    exacto::Decimal importe;
    QString Remesa, DiaRemesa;
};

// The receipts due from desde to hasta (both included) in that state ("Todos":
// any), in receipt-number order. progreso gets 0..100 as rows are read.
std::vector<ReciboRemesa> ListarRecibosRemesa(db::BaseDatos& bd, const QString& estado, const QDate& desde,
                                              const QDate& hasta, const std::function<void(int)>& progreso = {});
// The receipts another program's remittance holds now (taken for its file,
// not yet marked, its program still running), propio's left aside: no other
// bank file takes them, and no window changes or deletes them until that
// remittance ends. Read inside the transaction that acts on the answer.
std::set<int> RecibosDeOtraRemesa(db::BaseDatos& bd, std::int64_t propio = 0);
// How a message says so of one receipt or several: "está" or "están" + " en
// la remesa que otro programa está haciendo ahora".
QString EnLaRemesaDeOtro(qsizetype cuantos);
// Why a receipt cannot be changed or deleted now: "El recibo 4 está en la
// remesa que otro programa está haciendo ahora: no se puede " + accion +
// " hasta que termine."
QString TextoReciboTomado(const QString& numero, const QString& accion);
// Inside the caller's write transaction: throws that (3045) when another
// program's remittance holds the receipt.
void ComprobarReciboLibre(db::BaseDatos& bd, int numero, const QString& accion);
// Receipt numbers as a message names them: "1, 2 y 4"; past
// kRecibosNombrados, the first ones and how many more: "1, 2, …, 10 y 1990 más".
inline constexpr qsizetype kRecibosNombrados = 10;
QString EnumerarRecibos(const QStringList& numeros);
// The same with their noun, for a sentence: "los recibos 1, 2 y 4"; past
// kRecibosNombrados, their count first: "2000 recibos (1, 2, …, 10 y 1990 más)".
QString NombrarVarios(const QStringList& numeros, const QString& plural);
// The heading row of the list and the line of a receipt, for a fixed-pitch font.
QString CabeceraRecibosRemesa();
QString LineaReciboRemesa(const ReciboRemesa& r);
// Whether a receipt has no bank data at all (it is listed unticked).
bool SinDatosBancarios(const ReciboRemesa& r);
// Whether a bank can charge the receipt: more than nothing in the file's
// units. One of 0 or less (a return's, one owed back) is listed unticked and
// never goes into a bank file.
bool ImporteCobrable(const exacto::Decimal& importe);
// Whether a receipt is already in a remittance: its state is "Remesa", or it
// was marked paid by one (a remittance's note in its observations). It is
// listed unticked; sending it again asks first.
bool EnRemesaAnterior(const ReciboRemesa& r);
// The remittance note of the observations given, the last one when several:
// the file name and the charge day as written ("15-12-2026"); nothing found,
// both empty.
std::pair<QString, QString> RemesaDeLaNota(const QString& observaciones);
// The note a remittance adds to its receipts' observations, on a line of its
// own after any text they hold.
QString NotaRemesa(const QDate& cargo, const QString& nombre);
// The sentence that names the receipts left out for an amount of 0 or less
// (none: empty).
QString TextoRecibosSinImporte(const QStringList& numeros);
// What a question says of the receipts already in a remittance, one sentence
// for each earlier remittance: "Los recibos 1, 2 y 3 ya están en la remesa
// 'REMESA DICIEMBRE' del día 15-12-2026." (none: empty).
QString TextoRecibosRemesados(const std::vector<const ReciboRemesa*>& recibos);
// The sentence that names the receipts left out because they were already in
// a remittance and the user chose not to send them again (none: empty).
QString TextoRecibosNoRepetidos(const QStringList& numeros);
// The remittance's currency: pesetas in a company kept in pesetas, else euros.
int MonedaRemesa();
// A stored receipt amount (Importe, Moneda, read as its shortest decimal) in
// the company's main currency: converted exactly, then at the remittance
// currency's decimals, halves away from zero; no currency of its own is the
// main one, kept as stored.
exacto::Decimal ImporteReciboPrincipal(const db::Valor& importe, const db::Valor& moneda);
// The amount as the file writes it: euro cents, or whole pesetas in a
// company kept in pesetas; halves away from zero. A sum of these is the
// file's sum, so it is the receipts' own, unit by unit.
std::int64_t UnidadesRemesa(const exacto::Decimal& importe);
// A sum of listed amounts as the totals box shows it, at the remittance
// currency's decimals.
QString TextoImporteRemesa(const exacto::Decimal& importe);

struct Remesa {
    sepa::Acreedor acreedor;  // its identifier already worked out
    QDate cargo;              // the charge date
    QString carpeta;
    QString nombre;           // the remittance's name, also the file's
    bool rellenarBic = false;
    std::vector<ReciboRemesa> recibos;  // the ticked ones, in list order
};

// The wall clock a remittance reads at every debit: the local time, with
// the time zone's offset looked up once a minute rather than at every
// reading (each lookup reads the system's zone file). A zone changes its
// offset on a minute's turn, so every reading is the local time.
std::function<QDateTime()> RelojRemesa();

// What a run did: the listed receipts it left out because another program
// took, changed or deleted them after they were listed (their numbers, in
// list order), whether it wrote the file (not when it had no receipt or none
// was left to take), and the clients with no signature date that the file
// gave one (their codes, in code order), the date firma, stored on each.
struct ResultadoRemesa {
    QStringList fuera;
    QStringList sinImporte;  // the listed ones of 0 or less, never taken
    bool escrita = false;
    QStringList firmados;
    QDate firma;
};

// The sentence that names the receipts a run left out (none: empty).
QString TextoRecibosFuera(const QStringList& fuera);
// The sentence that names the clients a run gave a signature date (none: empty).
QString TextoClientesFirmados(const QStringList& clientes, const QDate& firma);

// Writes the file and marks its receipts: "Pagado" when pagados() answers
// yes, else "Remesa", with the note of the file after their observations.
// pagados is asked when the file is complete and before anything is marked,
// with the receipts left out. A taken receipt that is gone, or no longer the
// one taken (its invoice, client, amount, due date, account or state
// differ), stops the run before the question and again at the marks: nothing
// is marked, the file is not put in place, and the error names the receipt
// and what changed. A client with no signature date takes the
// file's day, written in his debits and stored on him with the marks. Either
// the file is in place, every receipt it holds marked and every such date
// stored, or none of them (an older file of that name stays); a failure
// throws ErrorSistema. A receipt of 0 or less is never taken (named in
// sinImporte). No receipt, no file. reloj gives the time each record
// is stamped with.
ResultadoRemesa GenerarRemesa(db::BaseDatos& bd, const Remesa& r, const std::function<QDateTime()>& reloj,
                              const std::function<bool(const QStringList& fuera)>& pagados,
                              const std::function<void(int)>& progreso = {});

// The run's three steps on the receipts it took: list their debits, write
// the file's records, mark them.

// A client as the run's debits carry him.
struct ClienteRemesa {
    QString nombre;
    sepa::Domicilio domicilio;
    QString bic;
    QDate firma;
    QString mandato;
    bool sinFirma = false;  // the date is the run's day, stored with the marks
};
struct DebitoRemesa {
    sepa::Adeudo adeudo;
    QDateTime ahora;  // the instant its record is stamped with
};
struct DebitosRemesa {
    std::vector<DebitoRemesa> debitos;      // in the order of the receipts
    std::map<int, ClienteRemesa> clientes;  // by code, each read once
    std::int64_t suma = 0;                  // in the file's units
};
// Every debit, worked out before the file is created: a client with no
// signature date takes dia; a receipt whose client is not on file stops
// (3021) with nothing written. reloj is read once a debit; the BIC of a
// client without one is looked up by bank, once a run (rellenarBic as
// BuscaBIC takes it). progreso gets 1..100 as debits are made.
DebitosRemesa ListarDebitosRemesa(db::BaseDatos& bd, const std::vector<const ReciboRemesa*>& tomados, const QDate& dia,
                                  const std::function<QDateTime()>& reloj, bool rellenarBic,
                                  const std::function<void(int)>& progreso = {});
// The file's records in order, from the header (stamped inicio, with the
// company's NIF and address) to the totals, each handed to escribir.
void EscribirRemesa(const Remesa& r, const QString& nifEmpresa, const sepa::Domicilio& domicilioEmpresa, const QDateTime& inicio,
                    const DebitosRemesa& d, const std::function<void(const QString&)>& escribir);
// Inside the caller's transaction: each taken receipt is read again and must
// be the one taken, field by field; then each client of the run without a
// signature date stores his, and each receipt takes estado, with nota after
// its observations. A client given a date or a receipt changed or deleted
// meanwhile stops the run (3167 or 3021), naming it and what changed, before
// the caller commits anything.
void MarcarRemesa(db::BaseDatos& bd, const std::vector<const ReciboRemesa*>& tomados, const std::map<int, ClienteRemesa>& clientes,
                  const QString& estado, const QString& nota);
