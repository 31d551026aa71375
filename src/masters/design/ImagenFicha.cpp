#include "masters/design/ImagenFicha.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/modImagenes.h"

#include <QDate>
#include <QLabel>
#include <QToolButton>

QToolButton* BotonLateral(QWidget* padre, const QString& nombre, const QString& texto, const QString& consejo,
                          std::function<void()> accion) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(consejo);
    b->setFocusPolicy(Qt::NoFocus);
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
    imagen->installEventFilter(padre);
    return imagen;
}

bool MostrarImagenFicha(QLabel* imagen, const QString& fichero) {
    if (CargarImagen(imagen, fichero)) return true;
    MostrarError(481, QStringLiteral("No se puede cargar la imagen %1").arg(fichero));
    return false;
}

CicloConImagen::CicloConImagen(VistaMaestro& vista, DatosMaestro datos, std::function<QLabel*()> imagen, int cajaImagen, int cajaFecha,
                               std::function<void()> despues)
    : CicloMaestro(vista, std::move(datos)), imagen_(std::move(imagen)), cajaImagen_(cajaImagen), cajaFecha_(cajaFecha),
      despues_(std::move(despues)) {}

void CicloConImagen::ValoresNuevo() {
    imagen_()->clear();
    vista_.PonerTexto(cajaFecha_, FormatearValor(db::Valor(QDate::currentDate())));
}

void CicloConImagen::LimpiarOtros() { imagen_()->clear(); }

void CicloConImagen::MostrarCampos() {
    CicloMaestro::MostrarCampos();
    if (despues_) despues_();
    MostrarImagenFicha(imagen_(), vista_.Texto(cajaImagen_));
}
