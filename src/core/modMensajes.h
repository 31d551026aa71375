#pragma once
// The common error report, the printer test and warning and the trace message
// (the please-wait window is in modPantalla).

#include "core/modPantalla.h"
#include "platform/ErrorSistema.h"

#include <QString>
#include <exception>
#include <utility>

// "Se ha producido el error nº <n>." + line feed + description + ".".
QString TextoError(long numero, const QString& descripcion);
void MostrarError(long numero, const QString& descripcion);
void MostrarError(const ErrorSistema& e);
void MostrarError(const std::exception& e);

// An installed printer. The print commands no longer need one: with none,
// they print to the PDF file of the printer lists.
bool HayImpresora();
void AvisoSinImpresora();
void MensajeDepuracion(const QString& texto);
// The message of a required field left empty, named by its label's caption.
void AvisarCampoObligatorio(const QString& etiqueta, const QString& titulo);

// Runs an event handler under the common trap: an error is reported and the
// handler ends. Returns false when it failed.
template <class F>
bool Proteger(F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const ErrorSistema& e) {
        MostrarError(e);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return false;
}

// Runs a statement under the rule that an error skips it without a message.
template <class F>
bool Omitir(F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        return false;
    }
}
