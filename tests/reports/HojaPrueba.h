#pragma once
// What the label tests expect to be told of a sheet that holds no label:
// by the options window, and by the print runs on a stored sheet.

#include <QString>

namespace pruebas {

inline const QString kSinSitioAncho = QStringLiteral(
    "No cabe ninguna etiqueta a lo ancho de la página: el ancho de la etiqueta ha de ser menor o igual que el ancho de la "
    "página menos sus márgenes izquierdo y derecho.");
inline const QString kSinSitioAlto = QStringLiteral(
    "No cabe ninguna etiqueta a lo alto de la página: el alto de la etiqueta ha de ser menor o igual que el alto de la "
    "página menos sus márgenes superior e inferior.");
// A print run adds what it did.
inline const QString kSinImprimirEtiquetas = QStringLiteral("\nNo se imprime ninguna etiqueta: corrija las opciones de etiquetas.");

}  // namespace pruebas
