/*
 * Words the program's messages and shows them through Mensaje. The exception overloads of
 * MostrarError reduce what was thrown to a number and a description and end in the two-argument
 * one, which shows the box. That function shares two thread-local variables with OrdenEnCurso, so
 * that within one command the same unreachable folder is not reported twice.
 */
#include "core/modMensajes.h"

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/ErrorBD.h"
#include "platform/printer/Impresion.h"

#include <QStringList>
#include <new>

// The last two values go in with a single arg call, so a "%3" inside the description stays as it
// is instead of being filled in. Number 7 with "Memoria insuficiente" ends in "nº 7." and, on the
// next line, "Memoria insuficiente.".
QString TextoError(long numero, const QString& descripcion) {
    // A description that ends its own sentence gets no second full stop.
    const bool cerrada = descripcion.endsWith(QLatin1Char('.')) || descripcion.endsWith(QLatin1Char('?')) ||
                         descripcion.endsWith(QLatin1Char('!'));
    return QStringLiteral("Se ha producido el error nº %1.\n%2%3").arg(numero).arg(descripcion, cerrada ? QString() : QStringLiteral("."));
}

namespace {

thread_local int gOrdenes = 0;         // commands under way, nested
thread_local QString gCarpetaAvisada;  // the folder gone already reported in them

}  // namespace

OrdenEnCurso::OrdenEnCurso() { ++gOrdenes; }

OrdenEnCurso::~OrdenEnCurso() {
    // Only the outermost command brings the count back to 0; a nested one ending must keep the
    // text, or the steps after it would report the folder again.
    if (--gOrdenes == 0) gCarpetaAvisada.clear();
}

void MostrarError(long numero, const QString& descripcion) {
    if (numero == db::error::CarpetaInaccesible) {
        // With no command under way nothing is remembered and each call shows its box. Inside one,
        // a different description is shown and takes the place of the remembered one.
        if (gOrdenes > 0 && gCarpetaAvisada == descripcion) return;
        if (gOrdenes > 0) gCarpetaAvisada = descripcion;
    }
    // An error may have skipped the CerrarEspera that follows a MostrarEspera, so the busy pointer
    // is undone before the box waits for the user.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    Mensaje(TextoError(numero, descripcion), ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
}

void MostrarError(const ErrorSistema& e) { MostrarError(e.Numero(), e.Descripcion()); }

// Tells the real type at run time, so an ErrorSistema caught as a plain std::exception still keeps
// its own number and description.
void MostrarError(const std::exception& e) {
    if (const auto* s = dynamic_cast<const ErrorSistema*>(&e)) {
        MostrarError(*s);
        return;
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        MostrarError(7, QStringLiteral("Memoria insuficiente"));
        return;
    }
    MostrarError(51, QStringLiteral("Error interno: %1").arg(QString::fromLocal8Bit(e.what())));
}

bool HayImpresora() { return !impresion::Actual().Instaladas().isEmpty(); }

void AvisoSinImpresora() {
    Mensaje(QStringLiteral("No existe ninguna impresora instalada en este equipo."), ui::Botones::Aceptar,
            ui::Icono::Informacion, kTituloAplicacion);
}

void MensajeDepuracion(const QString& texto) {
    if (LeerOpcion(QStringLiteral("Debug")) == QLatin1String("1"))
        Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Ninguno, kTituloAplicacion);
}

void AvisarCampoObligatorio(const QString& etiqueta, const QString& titulo) {
    // A doubled "&&" stands for a real ampersand: it is parked as character 1 while the single
    // ones are removed, then put back. "&Altas && bajas" is shown as "Altas & bajas".
    QString rotulo = etiqueta;
    // A label's mnemonic marker is not part of what the user reads.
    rotulo.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    Mensaje(rotulo + QStringLiteral(". Campo a rellenar obligatorio."), ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
}

QString PreguntaModificacionesDe(const QString& sujeto, bool plural) {
    return (plural ? QStringLiteral("%1 han sufrido modificaciones. ¿Desea guardar los cambios?")
                   : QStringLiteral("%1 ha sufrido modificaciones. ¿Desea guardar los cambios?"))
        .arg(sujeto);
}

QString PreguntaModificaciones(GeneroSustantivo genero, const QString& sustantivo, bool plural) {
    const bool femenino = genero == GeneroSustantivo::Femenino;
    QStringList palabras{plural ? (femenino ? QStringLiteral("Las") : QStringLiteral("Los"))
                                : (femenino ? QStringLiteral("La") : QStringLiteral("El"))};
    // One blank between the words, whether the noun brings its own or not
    // (the master words end in one).
    QString nombre = sustantivo;
    while (nombre.endsWith(QLatin1Char(' '))) nombre.chop(1);
    // An empty noun is left out of the list, or the join would put two blanks between the article
    // and "actual".
    if (!nombre.isEmpty()) palabras << nombre;
    palabras << (plural ? QStringLiteral("actuales") : QStringLiteral("actual"));
    return PreguntaModificacionesDe(palabras.join(QLatin1Char(' ')), plural);
}
