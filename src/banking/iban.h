#pragma once
// Spanish account check digits, the IBAN prefix (ISO 13616, mod 97-10), its
// print form, and the one-time IBAN upgrade of a company file.

#include <QString>

class QLineEdit;

// The two check digits of a CCC from its entity-and-branch and account texts.
QString DigitosControl(const QString& entidadSucursal, const QString& cuenta);
// With the option "ComprobarDC" = "Si" verifies the box against the digits
// (message and False when they differ); otherwise writes them into the box.
bool CalculaDC(QLineEdit* cajaDC, const QString& entidadSucursal, const QString& cuenta);
// Country (upper-cased) and the two IBAN check digits; "" for an empty
// account, "ZZZZ" when the computation fails.
QString CalculaIBAN(const QString& cuenta, const QString& pais);
// The IBAN in groups of four characters.
QString FormatoIBAN(const QString& iban);

// Adds the IBAN field to the ten tables that hold an account and fills it for
// the rows already stored.
void ActualizaIBAN();
