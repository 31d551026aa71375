#include "gui/modImagenes.h"

#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "platform/ui/Interfaz.h"

#include <QDir>

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

bool CargarImagen(QLabel* imagen, const QString& fichero) {
    if (fichero.isEmpty()) {
        imagen->clear();
        return true;
    }
    QImageReader lector(fichero);
    const QImage leida = lector.read();
    if (leida.isNull()) return false;  // the preview stays as it was
    imagen->setPixmap(QPixmap::fromImage(leida));
    return true;
}

QString ElegirArchivoImagen(const QString& actual) {
    const ui::ResultadoFichero r = ui::Actual().AbrirFichero(
        QStringLiteral("Abrir imagen"), QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg"), actual);
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
    return r.fichero;
}

void EditarArchivoImagen(const QString& fichero) {
    AbrirConShell(fichero);
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}
