#pragma once
// The records of a SEPA 19.14 direct-debit file (600 characters each), as
// pure functions of what goes into them. The clock is the caller's.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace sepa {

inline constexpr int kLargoRegistro = 600;

// The creditor: the window's configuration boxes.
struct Acreedor {
    QString version;          // "19143" or "19154"
    QString identificador;    // without separators
    QString nombre;
    QString codigoComercial;
    QString iban, entidad, sucursal, dc, cuenta;
};

// A postal address as the records carry it.
struct Domicilio {
    QString domicilio;
    QString codigoPostal;     // five digits
    QString poblacion;
    QString provincia;
};

// One debit: a ticked receipt, its client and the amount in the file's units
// (euro cents; whole pesetas in a company kept in pesetas).
struct Adeudo {
    std::int64_t importe = 0;
    QString mandato;          // the mandate's reference (ReferenciaMandato)
    QDate firma;              // the mandate's signature date
    QString bic;
    QString nombre;
    Domicilio domicilio;
    QString iban, entidad, sucursal, dc, cuenta;
    std::int64_t factura = 0;
};

// The version of a format's name ("19-14", "19-14 Reducido"); "" for any other.
QString VersionDeFormato(const QString& formato);
// The presenter's reference: business code and cleaned NIF, filled to 13.
QString ReferenciaPresentador(const QString& codigoComercial, const QString& nifEmpresa);
// The reference of a client's mandate, the same in every remittance: the
// bank keeps a mandate by it, and a new one is a new mandate. Made of the
// client's code and the mandate's signature date (none when the client has
// no date yet), so each client's and each signing its own; at most 28
// characters, all of the SEPA set.
QString ReferenciaMandato(std::int32_t cliente, const QDate& firma);

QString Registro01(const Acreedor& a, const QString& nifEmpresa, const QDateTime& ahora);
QString Registro02(const Acreedor& a, const Domicilio& empresa, const QDate& cargo);
// n counts the debits of the file from 1; ahora is read for this debit.
QString Registro03(const Acreedor& a, int n, const Adeudo& d, const QDateTime& ahora);
QString Registro04(const Acreedor& a, const QDate& cargo, std::int64_t suma, std::int64_t n);
QString Registro05(const Acreedor& a, std::int64_t suma, std::int64_t n);
QString Registro99(std::int64_t suma, std::int64_t n);

}  // namespace sepa
