#pragma once
// The Spanish identity checks behind the master windows' boxes: the province
// of a postal prefix and the NIF letter.

#include <QString>
#include <cstdint>

// The province of a two-digit postal prefix, or an empty text.
QString ProvinciaDePrefijo(const QString& prefijo);

// The control letter of a national identity number.
QChar LetraNIF(std::int64_t numero);
// The form a NIF must have to pass: the number with at least eight digits and
// its letter; an empty text for texts that get no letter test.
QString NIFEsperado(const QString& texto);
