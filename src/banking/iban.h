#pragma once
// Spanish account check digits, the IBAN prefix (ISO 13616, mod 97-10) and its
// print form.

#include <QString>

// The two check digits of a CCC from its entity-and-branch and account texts.
QString DigitosControl(const QString& entidadSucursal, const QString& cuenta);
// Country (upper-cased) and the two IBAN check digits; "" for an empty
// account, "ZZZZ" when the computation fails.
QString CalculaIBAN(const QString& cuenta, const QString& pais);
// The IBAN in groups of four characters.
QString FormatoIBAN(const QString& iban);


// Whether an account (entity, branch, check digits and number run together)
// has its 20 digits.
bool CuentaCompleta(const QString& cuenta);
inline const QString kCuentaIncompleta =
    QStringLiteral("La cuenta está incompleta: el IBAN se calcula con sus 20 cifras (entidad 4, sucursal 4, D.C. 2 y cuenta 10).");
