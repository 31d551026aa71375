#pragma once
// The error every layer throws: an engine or platform error number with its
// Spanish description, as the program's error report shows them.

#include <QString>
#include <stdexcept>

class ErrorSistema : public std::runtime_error {
public:
    ErrorSistema(long numero, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion) {}

    long Numero() const { return numero_; }
    const QString& Descripcion() const { return descripcion_; }

private:
    long numero_;
    QString descripcion_;
};

// What a failed system call's errno means, in Spanish, for a message that
// names the cause ("permiso denegado").
QString CausaSistema(int numero);

// Error numbers of the language runtime that the program's own routines raise.
namespace errores {
inline constexpr long LlamadaNoValida = 5;     // invalid procedure call or argument
inline constexpr long Desbordamiento = 6;      // overflow
inline constexpr long DivisionPorCero = 11;
inline constexpr long TiposNoCoinciden = 13;   // type mismatch
inline constexpr long UsoNoValidoDeNull = 94;  // invalid use of Null
inline constexpr long ErrorES = 57;            // device I/O error
inline constexpr long FicheroNoEncontrado = 53;
inline constexpr long FicheroYaExiste = 58;
inline constexpr long DiscoLleno = 61;
inline constexpr long AccesoDenegado = 75;     // path/file access error
inline constexpr long RutaNoEncontrada = 76;
inline constexpr long PropiedadNoAdmitida = 438;  // the object has no such property
inline constexpr long ControlNoEncontrado = 730;
}  // namespace errores
