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

// The unsaved-changes question every editing window asks, made here once.
// Of one record or of several, by the noun's gender and with or without the
// blank the master words end in: "El cliente actual ha sufrido
// modificaciones. ¿Desea guardar los cambios?", "La caja actual …", "Los
// artículos actuales han sufrido …".
enum class GeneroSustantivo { Masculino, Femenino };
QString PreguntaModificaciones(GeneroSustantivo genero, const QString& sustantivo, bool plural = false);
// With the subject given whole ("Los datos de la empresa"): subject + " ha"
// (" han" when plural) + " sufrido modificaciones. ¿Desea guardar los cambios?".
QString PreguntaModificacionesDe(const QString& sujeto, bool plural = false);

// One command (an event handler, a record command) under way, however deep
// its traps nest: a company folder gone (3044) is reported at its first
// error and not again until the command ends, since whatever the command
// does after it (the rollback, the reads of a refresh, the next step) fails
// alike. Each command reports it once.
class OrdenEnCurso {
public:
    OrdenEnCurso();
    ~OrdenEnCurso();
    OrdenEnCurso(const OrdenEnCurso&) = delete;
    OrdenEnCurso& operator=(const OrdenEnCurso&) = delete;
};

// Runs an event handler under the common trap: an error is reported and the
// handler ends. Returns false when it failed.
template <class F>
bool Proteger(F&& f) {
    const OrdenEnCurso orden;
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
