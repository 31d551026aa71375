#pragma once
// Errors of the database layer, with the numbers the program reacts to and
// shows in its error report.

#include "platform/ErrorSistema.h"

namespace db {

namespace error {
inline constexpr long ArgumentoNoValido = 3001;
inline constexpr long TablaYaExiste = 3010;
inline constexpr long IndiceNoEncontrado = 3015;
inline constexpr long SinIndiceActivo = 3019;
inline constexpr long UpdateSinEdit = 3020;
inline constexpr long SinRegistroActual = 3021;
inline constexpr long ValorDuplicado = 3022;
inline constexpr long FicheroNoEncontrado = 3024;
inline constexpr long SinEspacio = 3026;
inline constexpr long SoloLectura = 3027;
inline constexpr long TransaccionNoIniciada = 3034;
inline constexpr long ErrorDisco = 3043;
// The company's folder cannot be reached (a share unmounted, its server or daemon gone).
inline constexpr long CarpetaInaccesible = 3044;
inline constexpr long EnUso = 3045;
inline constexpr long FicheroDanado = 3049;
inline constexpr long NoSePuedeAbrir = 3051;
inline constexpr long SintaxisConsulta = 3075;
inline constexpr long TablaNoEncontrada = 3078;
inline constexpr long TextoDemasiadoLargo = 3163;
inline constexpr long MarcadorNoValido = 3159;
inline constexpr long RegistroEliminado = 3167;
inline constexpr long CampoDuplicado = 3191;
inline constexpr long CambioConcurrente = 3197;
inline constexpr long BaseDatosYaExiste = 3204;
inline constexpr long OperacionNoAdmitida = 3251;
inline constexpr long Bloqueado = 3260;
inline constexpr long ElementoNoEncontrado = 3265;
inline constexpr long CampoEnIndice = 3280;
inline constexpr long IndiceYaExiste = 3284;
inline constexpr long CampoRequerido = 3314;
inline constexpr long LongitudCero = 3315;
inline constexpr long FormatoNoReconocido = 3343;
inline constexpr long DesbordamientoNumerico = 3349;
inline constexpr long ObjetoNoValido = 3420;
inline constexpr long ConversionTipo = 3421;
}  // namespace error

class ErrorBD : public ErrorSistema {
public:
    using ErrorSistema::ErrorSistema;
};

[[noreturn]] void Lanzar(long numero, const QString& detalle = QString());

// An error of the file or its folder, not of the row being written: a save
// that meets one stops whole (the engine may have rolled all of it back).
inline bool ErrorDelFichero(long numero) {
    return numero == error::SinEspacio || numero == error::CarpetaInaccesible || numero == error::ErrorDisco;
}

}  // namespace db
