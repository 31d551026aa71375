/*
 * Builds the side buttons and the preview label of a window with a record picture, and loads a
 * picture file into that label, telling the user when that fails.
 */
#include "masters/design/ImagenFicha.h"

#include "core/modMensajes.h"
#include "gui/modImagenes.h"

#include <QLabel>
#include <QToolButton>

QToolButton* BotonLateral(QWidget* padre, const QString& nombre, const QString& texto, const QString& consejo,
                          std::function<void()> accion) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(consejo);
    b->setFocusPolicy(Qt::NoFocus);
    // The action is moved into the connection, whose context is the button itself, so it lives
    // until the button is destroyed; whatever it captures must last as long.
    QObject::connect(b, &QToolButton::clicked, b, [accion = std::move(accion)] { Proteger(accion); });
    return b;
}

QLabel* CrearVistaImagen(QWidget* padre, const QString& nombre, const QString& consejo) {
    auto* imagen = new QLabel(padre);
    imagen->setObjectName(nombre);
    imagen->setToolTip(consejo);
    imagen->setFrameShape(QFrame::Panel);
    imagen->setFrameShadow(QFrame::Sunken);
    imagen->setMinimumSize(120, 120);
    imagen->setScaledContents(true);
    // The label's events pass through padre's eventFilter first, so a window that wants the double
    // click has to override it.
    imagen->installEventFilter(padre);
    return imagen;
}

bool MostrarImagenFicha(QLabel* imagen, const QString& fichero) {
    if (CargarImagen(imagen, fichero)) return true;
    MostrarError(481, QStringLiteral("No se puede cargar la imagen %1").arg(fichero));
    return false;
}
