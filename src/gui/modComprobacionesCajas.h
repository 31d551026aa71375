#pragma once
// The Spanish identity and bank checks of the master windows, run on their
// boxes when the user leaves the field: province of a postal code, NIF
// letter, account check digits.

#include <QString>
#include <optional>

class QWidget;
class QLineEdit;

// Writes the postal code's province into the province box; leaves it as it
// was for an empty, non-numeric or unknown code.
void ProvinciaDeCodigoPostal(const QWidget* ctlCodigoPostal, QWidget* ctlProvincia);
// Upper-cases the box and warns when its letter does not match its number.
void ValidarNIF(QLineEdit* caja);
// With the option "ComprobarDC" = "Si" verifies the box against the digits
// (message and False when they differ); otherwise writes them into the box.
bool CalculaDC(QLineEdit* cajaDC, const QString& entidadSucursal, const QString& cuenta);
// The same for the windows that do not use the answer.
void CalcularDigitoControl(QLineEdit* ctlDC, const QString& entidadSucursal, const QString& cuenta);

// The account's check digits from its boxes as typed: a numeric bank, branch
// or account number gains leading zeros (4, 4, 10) for the computation only.
void DigitoControlCuenta(QLineEdit* ctlDC, const QString& entidad, const QString& sucursal, const QString& cuenta);
// The IBAN prefix of an account: the country asked for ("ES" proposed; a
// cancelled prompt is an empty country), then the country in capitals and
// the two check digits; "ZZZZ" when it fails. An account without its 20
// digits (CuentaCompleta) is refused with kCuentaIncompleta: nullopt.
std::optional<QString> PedirPrefijoIban(const QString& cuenta);
// The same two checks when the options ask for them ("ComprobarProvincia",
// "ComprobarNIF" = "Si"), their failures passed over: a leave rule never
// stops the user.
void ProvinciaSiSeComprueba(const QWidget* ctlCodigoPostal, QWidget* ctlProvincia);
void NIFSiSeComprueba(QLineEdit* caja);
