#include "gui/modImagenes.h"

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
