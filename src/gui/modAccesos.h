#pragma once
// The four access levels, the stored form of their passwords and the gate
// every guarded command runs first. The passwords live in section "Opciones"
// as Contraseña0 to Contraseña3 ("" = open level), only as salted PBKDF2
// hashes; the acceptances of a run live in this process's memory only.

#include <QString>

class QWidget;

enum NivelAcceso : int {
    AccesoEstadisticas = 0,  // statistics, accumulations and document lists
    AccesoTesoreria = 1,     // treasury listings
    AccesoInformes = 2,      // reports and bulk changes
    AccesoContrasenas = 3,   // the password editor; asked every time
};

// True when the guarded command may go on; on False the refusal has been
// shown and the caller does nothing more. The prompt and the refusal carry
// the caption of the window whose command runs the gate.
bool ComprobarAcceso(int nivel, const QWidget* ventana);
bool ComprobarAcceso(int nivel, const QString& titulo);
// Writes a level's password in stored form ("" opens the level); an
// unchanged password keeps its stored value, and so its acceptance.
void GuardarContrasena(int nivel, const QString& contrasena);
// Ends the acceptances of the run and deletes acceptance keys left in the
// store by older versions.
void OlvidarAccesos();
// Start of a run: no acceptance, no leftover acceptance key, and any password
// still stored in the older clear form rewritten hashed.
void PrepararAccesos();
// Level 3 gate, then the password editor, for the options window's button.
void AccesosYContrasenas(QWidget* ventana);

namespace accesos {

// The settings key of a level's password.
QString ClaveContrasena(int nivel);
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" with a fresh salt.
QString FormaGuardada(const QString& contrasena);
// Whether a stored value is in the hashed form (else it is an older clear one).
bool EsFormaGuardada(const QString& valor);
// Whether a typed text matches a stored value, hashed or clear; an empty
// text never matches.
bool Coincide(const QString& valor, const QString& contrasena);

inline constexpr int kIteraciones = 100000;
// Iterations of new hashes; tests make them cheap. 0 restores the default.
void EstablecerIteraciones(int iteraciones);
// For tests: what a new process of the program starts with, no acceptance in
// memory; the store is left untouched.
void EmpezarProcesoNuevo();

}  // namespace accesos
