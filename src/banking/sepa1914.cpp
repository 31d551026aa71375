/*
 * Builds the 600-character text records of a SEPA direct-debit file, each from its arguments
 * alone, with no state kept between calls. The caller joins them in numeric order: 01, 02, one 03
 * per debit, then the totals 04, 05 and 99. It also adds up the amounts and debits itself and
 * passes them to the totals. Fields go in by position through RegistroBanco, so moving a call or
 * changing a width shifts everything after it.
 */
#include "banking/sepa1914.h"

#include "banking/FicheroBanco.h"
#include "banking/normaBanco.h"

#include <utility>

namespace sepa {

namespace {

// Dates and times are written digit by digit: every debit record carries
// three of them. A year not of four digits goes the general way.
QString Dia(const QDate& d) {
    if (!AnioDeCuatro(d)) return d.toString(QStringLiteral("yyyyMMdd"));
    QString t;
    t.reserve(8);
    Digitos(t, d.year(), 4);
    Digitos(t, d.month(), 2);
    Digitos(t, d.day(), 2);
    return t;
}
QString Instante(const QDateTime& t) {
    const QDate d = t.date();
    // Validity is tested as well as the year, because the hour, minute and second of an invalid
    // time read as -1.
    if (!t.isValid() || !AnioDeCuatro(d)) return t.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QTime h = t.time();
    QString r = Dia(d);
    r.reserve(14);
    Digitos(r, h.hour(), 2);
    Digitos(r, h.minute(), 2);
    Digitos(r, h.second(), 2);
    return r;
}

// The postal code runs straight into the town in one field of 50, so a five-digit code leaves 45
// for the town.
RegistroBanco& Direccion(RegistroBanco& r, const Domicilio& d) {
    return r.Texto(d.domicilio, 50).Texto(d.codigoPostal + d.poblacion, 50).Texto(d.provincia, 40);
}

QString CuentaDe(const QString& iban, const QString& entidad, const QString& sucursal, const QString& dc,
                 const QString& cuenta) {
    return iban + entidad + sucursal + dc + cuenta;
}

}  // namespace

QString VersionDeFormato(const QString& formato) {
    if (formato == QLatin1String("19-14")) return QStringLiteral("19143");
    if (formato == QLatin1String("19-14 Reducido")) return QStringLiteral("19154");
    return QString();
}

QString ReferenciaPresentador(const QString& codigoComercial, const QString& nifEmpresa) {
    return RellenaDerecha(codigoComercial + LimpiaNIF(nifEmpresa), 13, QStringLiteral(" "));
}

QString ReferenciaMandato(std::int32_t cliente, const QDate& firma) {
    QString r = QStringLiteral("MANDATO-") + QString::number(cliente);
    // The longest result is 8 + 11 + 1 + 8 = 28 characters, 11 being the most negative client
    // code. A client who later gets a signature date changes reference.
    if (firma.isValid()) r += QLatin1Char('-') + Dia(firma);
    return r;
}

QString Registro01(const Acreedor& a, const QString& nifEmpresa, const QDateTime& ahora) {
    const QString identificacion = QStringLiteral("PRE") + Dia(ahora.date()) + ahora.time().toString(QStringLiteral("HHmmss")) +
                                   QStringLiteral("000000") + ReferenciaPresentador(a.codigoComercial, nifEmpresa);
    RegistroBanco r;
    r.Texto(QStringLiteral("01"), 2).Texto(a.version, 5).Texto(QStringLiteral("001"), 3).Texto(a.identificador, 35);
    r.Texto(a.nombre, 70).Texto(Dia(ahora.date()), 8).Texto(identificacion, 35);
    r.Texto(a.entidad, 4).Texto(a.sucursal, 4);
    return std::move(r).Completo(kLargoRegistro);
}

QString Registro02(const Acreedor& a, const Domicilio& empresa, const QDate& cargo) {
    RegistroBanco r;
    r.Texto(QStringLiteral("02"), 2).Texto(a.version, 5).Texto(QStringLiteral("002"), 3).Texto(a.identificador, 35);
    r.Texto(Dia(cargo), 8).Texto(a.nombre, 70);
    Direccion(r, empresa);
    // The parts are joined uncut here, so a.iban must hold only what precedes the bank code, not
    // the whole number.
    r.Texto(a.iban.left(2).toUpper(), 2).Texto(CuentaDe(a.iban, a.entidad, a.sucursal, a.dc, a.cuenta), 34);
    return std::move(r).Completo(kLargoRegistro);
}

QString Registro03(const Acreedor& a, int n, const Adeudo& d, const QDateTime& ahora) {
    RegistroBanco r;
    r.Texto(QStringLiteral("03"), 2).Texto(a.version, 5).Texto(QStringLiteral("003"), 3);
    const QString instante = Instante(ahora);
    // The counter keeps references apart when several debits fall in the same second: debit 7 ends
    // in 00007.
    r.Texto(instante + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), 35);
    r.Texto(d.mandato, 35);
    r.Texto(QStringLiteral("RCUR"), 4).Blancos(4).Numero(d.importe, 11).Texto(Dia(d.firma), 8).Texto(d.bic, 11);
    r.Texto(d.nombre, 70);
    Direccion(r, d.domicilio);
    r.Texto(d.iban.left(2), 2).Blancos(1).Blancos(36).Blancos(35).Texto(QStringLiteral("A"), 1);
    // Cut to 4 + 4 + 4 + 2 + 10 = 24 characters, the length of a Spanish IBAN.
    r.Texto(CuentaDe(d.iban.left(4), d.entidad.left(4), d.sucursal.left(4), d.dc.left(2), d.cuenta.left(10)), 34);
    r.Blancos(4).Texto(QStringLiteral("FACTURA N. ") + QString::number(d.factura), 140);
    return std::move(r).Completo(kLargoRegistro);
}

QString Registro04(const Acreedor& a, const QDate& cargo, std::int64_t suma, std::int64_t n) {
    RegistroBanco r;
    r.Texto(QStringLiteral("04"), 2).Texto(a.identificador, 35).Texto(Dia(cargo), 8);
    // The last figure counts records: the n debits plus this record and its 02, so 10 debits give
    // 12.
    r.Numero(suma, 17).Numero(n, 8).Numero(n + 2, 10);
    return std::move(r).Completo(kLargoRegistro);
}

QString Registro05(const Acreedor& a, std::int64_t suma, std::int64_t n) {
    RegistroBanco r;
    // One more than in 04, for this record itself: 10 debits give 13. This assumes a single 02 and
    // 04 pair.
    r.Texto(QStringLiteral("05"), 2).Texto(a.identificador, 35).Numero(suma, 17).Numero(n, 8).Numero(n + 3, 10);
    return std::move(r).Completo(kLargoRegistro);
}

QString Registro99(std::int64_t suma, std::int64_t n) {
    RegistroBanco r;
    // Counts the whole file, adding 01 and this record to the count in 05: 10 debits give 15.
    r.Texto(QStringLiteral("99"), 2).Numero(suma, 17).Numero(n, 8).Numero(n + 5, 10);
    return std::move(r).Completo(kLargoRegistro);
}

}  // namespace sepa
