#pragma once
// The Spanish identity and bank checks of the master windows, run when the
// user leaves the field: province of a postal code, NIF letter, account check
// digits.

#include <QString>

class QWidget;
class QLineEdit;

// The province of a two-digit postal prefix, or an empty text.
QString ProvinciaDePrefijo(const QString& prefijo);
// Writes the postal code's province into the province box; leaves it as it
// was for an empty, non-numeric or unknown code.
void ProvinciaDeCodigoPostal(const QWidget* ctlCodigoPostal, QWidget* ctlProvincia);

// The control letter of a national identity number.
QChar LetraNIF(std::int64_t numero);
// The form a NIF must have to pass: the number with at least eight digits and
// its letter; an empty text for texts that get no letter test.
QString NIFEsperado(const QString& texto);
// Upper-cases the box and warns when its letter does not match its number.
void ValidarNIF(QLineEdit* caja);

// Writes the account check digits into the box, or verifies them against it
// when the option "ComprobarDC" is "Si".
void CalcularDigitoControl(QLineEdit* ctlDC, const QString& entidadSucursal, const QString& cuenta);
