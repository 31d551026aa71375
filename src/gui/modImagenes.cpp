/*
 * Picture files are shown, chosen and opened here, with sistema::LeerImagen deciding what counts
 * as a picture both for the preview and before a file goes to the shell.
 */
#include "gui/modImagenes.h"

#include "core/Opciones.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "platform/system/FicheroNormal.h"
#include "platform/ui/Interfaz.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

bool CargarImagen(QLabel* imagen, const QString& fichero) {
    if (fichero.isEmpty()) {
        imagen->clear();
        return true;
    }
    const QImage leida = sistema::LeerImagen(fichero);
    if (leida.isNull()) return false;  // the preview stays as it was
    imagen->setPixmap(QPixmap::fromImage(leida));
    return true;
}

QString ElegirArchivoImagen(const QString& actual) {
    const ui::ResultadoFichero r = ui::Actual().AbrirFichero(
        QStringLiteral("Abrir imagen"), QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg"), actual);
    // Done after a cancelled dialog too, since browsing can change the working folder.
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
    return r.fichero;
}

void EditarArchivoImagen(const QString& fichero) {
    if (!fichero.trimmed().isEmpty()) {
        // The file is read in full just to test it. A relative name is made absolute while the
        // working folder is still the one it was tested against; the folder changes only
        // afterwards.
        if (sistema::LeerImagen(fichero).isNull())
            Mensaje(QStringLiteral("El archivo %1 no es una imagen y no se abre.").arg(QDir::toNativeSeparators(fichero)),
                    ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
        else AbrirConShell(QFileInfo(fichero).absoluteFilePath());
    }
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}
