/*
 * Converts fonts and file filters between the program's form and Qt's, keeps the interface in use,
 * and implements the scripted one. A scripted dialog first asks the watcher whether the moment is
 * right, then takes the next answer from the queue for its kind. What was shown is recorded for
 * the test to read afterwards. An empty queue never blocks: the dialog is noted as unexpected and
 * gets a cancel or, for a message, a default that fits its buttons.
 */
#include "platform/ui/Interfaz.h"

#include "platform/system/FuentesEquivalentes.h"
#include "platform/ui/InterfazGuion.h"

#include <QRegularExpression>

namespace ui {

// "Arial" becomes "Liberation Sans" where that is installed. The colour is left out, as a QFont
// has none.
QFont QFontDe(const Fuente& fuente) {
    QFont f(sistema::FamiliaImpresa(fuente.nombre));
    // Qt takes only sizes above zero; any other leaves the application's default size.
    if (fuente.tamano > 0) f.setPointSizeF(fuente.tamano);
    f.setBold(fuente.negrita);
    f.setItalic(fuente.cursiva);
    f.setUnderline(fuente.subrayado);
    f.setStrikeOut(fuente.tachado);
    return f;
}

// The name is the one the QFont holds, so a family replaced by QFontDe does not turn back into the
// Windows name. A font sized in pixels gives -1 here, which QFontDe then ignores.
Fuente FuenteDe(const QFont& font, const QColor& color) {
    Fuente f;
    f.nombre = font.family();
    f.tamano = font.pointSizeF();
    f.negrita = font.bold();
    f.cursiva = font.italic();
    f.subrayado = font.underline();
    f.tachado = font.strikeOut();
    f.color = color;
    return f;
}


namespace {
// Not owned; it must outlive its use or be replaced first.
Interfaz* gInstalada = nullptr;
}

Interfaz& Actual() {
    // The desktop's implementation is put in by the program at start; a
    // program or test that installs none gets one that shows nothing and
    // answers every question with its default.
    static InterfazGuion sinEscritorio;
    return gInstalada ? *gInstalada : sinEscritorio;
}

void Establecer(Interfaz* interfaz) { gInstalada = interfaz; }

QString FiltroQt(const QString& filtro) {
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList r;
    // Descriptions and patterns go in pairs; a last description without patterns is dropped, and
    // an empty filter gives an empty text.
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString desc = partes[i].trimmed();
        // Cuts the patterns already written in the description, as they are added again below:
        // "Texto (*.txt;*.csv)|*.txt;*.csv" leaves "Texto" and ends as "Texto (*.txt *.csv)".
        desc.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QString patrones = partes[i + 1];
        patrones.replace(QLatin1Char(';'), QLatin1Char(' '));
        r << QStringLiteral("%1 (%2)").arg(desc, patrones);
    }
    return r.join(QStringLiteral(";;"));
}

// --- scripted -----------------------------------------------------------------

void InterfazGuion::Limpiar() {
    // Clears queues and records, but the watcher and the pointer state stay as they were.
    respuestas_.clear();
    entradas_.clear();
    ficheros_.clear();
    carpetas_.clear();
    impresoras_.clear();
    fuentes_.clear();
    mensajes_.clear();
    entradasMostradas_.clear();
    ficherosMostrados_.clear();
    inesperados_.clear();
    dialogos_.clear();
    pitidos_ = 0;
}

// Only takes note: the dialog is still answered. One dialog can therefore leave two entries, one
// with the watcher's reason and one for its empty queue.
void InterfazGuion::Vigilancia(const QString& que) {
    if (!vigilante_) return;
    const QString motivo = vigilante_();
    if (!motivo.isEmpty()) inesperados_ << motivo + QStringLiteral(": ") + que;
}

Respuesta InterfazGuion::Mensaje(const QString& texto, Botones botones, Icono icono, const QString& titulo) {
    Vigilancia(texto);
    Respuesta r;
    if (respuestas_.isEmpty()) {
        inesperados_ << texto;
        // Without a queued answer, a lone Aceptar is accepted, Yes/No gives No, and Yes/No/Cancel
        // gives Cancelar.
        r = botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
        if (botones == Botones::SiNo || botones == Botones::SiNoDefectoNo) r = Respuesta::No;
    } else {
        r = respuestas_.dequeue();
    }
    // Recorded last because the entry carries the answer given.
    mensajes_.append({texto, botones, icono, titulo, r});
    return r;
}

QString InterfazGuion::Entrada(const QString& pregunta, const QString& titulo, const QString& defecto) {
    Vigilancia(pregunta);
    dialogos_ << QStringLiteral("Entrada: ") + pregunta;
    entradasMostradas_.append({pregunta, titulo, defecto});
    if (entradas_.isEmpty()) {
        inesperados_ << pregunta;
        return QString();
    }
    return entradas_.dequeue();
}

ResultadoFichero InterfazGuion::AbrirFichero(const QString& titulo, const QString& filtro, const QString& inicial) {
    Vigilancia(titulo);
    ficherosMostrados_.append({titulo, filtro, inicial});
    dialogos_ << QStringLiteral("Abrir: ") + titulo;
    if (ficheros_.isEmpty()) { inesperados_ << titulo; return {}; }
    QString f = ficheros_.dequeue();
    // A queued empty path plays the cancel button: aceptado is false.
    return {!f.isEmpty(), f};
}

// Draws on the same queue as AbrirFichero, so a test must queue the paths in the order the dialogs
// of both kinds will open.
ResultadoFichero InterfazGuion::GuardarFichero(const QString& titulo, const QString& filtro, const QString& inicial) {
    Vigilancia(titulo);
    ficherosMostrados_.append({titulo, filtro, inicial});
    dialogos_ << QStringLiteral("Guardar: ") + titulo;
    if (ficheros_.isEmpty()) { inesperados_ << titulo; return {}; }
    QString f = ficheros_.dequeue();
    return {!f.isEmpty(), f};
}

// Has its own queue, and leaves its title in the dialog list but no entry among the file dialogs.
ResultadoFichero InterfazGuion::ElegirCarpeta(const QString& titulo, const QString&) {
    Vigilancia(titulo);
    dialogos_ << QStringLiteral("Carpeta: ") + titulo;
    if (carpetas_.isEmpty()) { inesperados_ << titulo; return {}; }
    QString f = carpetas_.dequeue();
    return {!f.isEmpty(), f};
}

bool InterfazGuion::ElegirImpresora(const QStringList&, int& elegida, bool&) {
    Vigilancia(QStringLiteral("Impresora"));
    dialogos_ << QStringLiteral("Impresora");
    if (impresoras_.isEmpty()) { inesperados_ << QStringLiteral("Impresora"); return false; }
    int i = impresoras_.dequeue();
    // A cancel leaves the caller's choice untouched. The position is not checked against the list,
    // and the orientation is never changed.
    if (i < 0) return false;
    elegida = i;
    return true;
}

bool InterfazGuion::ElegirFuente(Fuente& fuente) {
    Vigilancia(QStringLiteral("Fuente"));
    dialogos_ << QStringLiteral("Fuente");
    if (fuentes_.isEmpty()) { inesperados_ << QStringLiteral("Fuente"); return false; }
    // Replaces the whole font, colour included.
    fuente = fuentes_.dequeue();
    return true;
}

}  // namespace ui
