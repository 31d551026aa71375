/*
 * Settles the decimal and group separators in two globals, then passes them to Qt's default locale
 * and to the database conversions, so that these agree.
 */
#include "core/modInicio.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Conversion.h"

#include <QLocale>

QLocale LocaleDelPrograma() {
    // A desktop with this same pair also gets Spanish of Spain, whatever its own language.
    if (gSeparadorDecimal == QLatin1Char(',') && gSeparadorMiles == QLatin1Char('.')) return QLocale(QLocale::Spanish, QLocale::Spain);
    return QLocale::system();
}

void AplicarConfiguracionRegional() {
    if (LeerOpcion(QStringLiteral("NoConfiguracionRegional")) == QLatin1String("Si")) {
        const QLocale sistema = QLocale::system();
        gSeparadorDecimal = sistema.decimalPoint().isEmpty() ? QLatin1Char('.') : sistema.decimalPoint().at(0);
        gSeparadorMiles = sistema.groupSeparator().isEmpty() ? QLatin1Char(',') : sistema.groupSeparator().at(0);
    } else {
        gSeparadorDecimal = QLatin1Char(',');
        gSeparadorMiles = QLatin1Char('.');
    }
    // Must follow the assignments above: LocaleDelPrograma chooses by the two globals.
    QLocale::setDefault(LocaleDelPrograma());
    db::EstablecerSeparadores(gSeparadorDecimal, gSeparadorMiles);
}
