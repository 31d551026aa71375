#pragma once
// The menu items whose command is no window: they close every window,
// repair the file, or open the help and the support page.

#include <QSet>
#include <QString>

namespace pruebas {

inline const QSet<QString> kItemsSinVentana = {QStringLiteral("mnuFicSalir"),     QStringLiteral("mnuVenOrganizar"),
                                               QStringLiteral("mnuHerReparar"),   QStringLiteral("mnuAyuContenido"),
                                               QStringLiteral("mnuAyuBuscar"),    QStringLiteral("mnuAyuConexion")};

}  // namespace pruebas
