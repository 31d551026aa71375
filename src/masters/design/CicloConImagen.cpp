/*
 * Keeps a picture preview in step with the record cycle: cleared with the boxes and for a new
 * record, loaded again each time the fields are shown.
 */
#include "masters/design/CicloConImagen.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"

#include <QDate>

CicloConImagen::CicloConImagen(VistaMaestro& vista, VistaImagen& imagen, DatosMaestro datos, int cajaImagen, int cajaFecha,
                               std::function<void()> despues)
    : CicloMaestro(vista, std::move(datos)), imagen_(imagen), cajaImagen_(cajaImagen), cajaFecha_(cajaFecha),
      despues_(std::move(despues)) {}

void CicloConImagen::ValoresNuevo() {
    imagen_.MostrarImagen(QString());
    vista_.PonerTexto(cajaFecha_, FormatearValor(db::Valor(QDate::currentDate())));
}

void CicloConImagen::LimpiarOtros() { imagen_.MostrarImagen(QString()); }

void CicloConImagen::MostrarCampos() {
    CicloMaestro::MostrarCampos();
    if (despues_) despues_();
    // Read only after the fields are in their boxes, so the path is that of the record now shown.
    const QString fichero = vista_.Texto(cajaImagen_);
    if (!imagen_.MostrarImagen(fichero)) MostrarError(481, QStringLiteral("No se puede cargar la imagen %1").arg(fichero));
}
