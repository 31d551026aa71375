/*
 * Looks up a province by its postal prefix, and works out a NIF's letter from the number modulo
 * 23, so that a typed NIF can be compared with the form it should have.
 */
#include "core/modComprobaciones.h"

#include "core/modFormato.h"

#include <QHash>
#include <cstdlib>

QString ProvinciaDePrefijo(const QString& prefijo) {
    static const QHash<QString, QString> provincias = [] {
        const char* const nombres[] = {
            "Alava", "Albacete", "Alicante", "Almeria", "Avila", "Badajoz", "Baleares", "Barcelona", "Burgos",
            "Cáceres", "Cadiz", "Castellón", "Ciudad Real", "Córdoba", "A Coruña", "Cuenca", "Girona", "Granada",
            "Guadalajara", "Guipuzcoa", "Huelva", "Huesca", "Jaen", "León", "Lleida", "La Rioja", "Lugo", "Madrid",
            "Málaga", "Murcia", "Navarra", "Ourense", "Asturias", "Palencia", "Las Palmas", "Pontevedra", "Salamanca",
            "Santa Cruz de Tenerife", "Cantabria", "Segovia", "Sevilla", "Soria", "Tarragona", "Teruel", "Toledo",
            "Valencia", "Valladolid", "Vizcaya", "Zamora", "Zaragoza"};
        QHash<QString, QString> h;
        // Keys are the list positions from 01 to 50, so the order of the names is the data:
        // Barcelona, eighth, answers to "08" and not to "8".
        for (int i = 0; i < 50; ++i) h.insert(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::fromUtf8(nombres[i]));
        return h;
    }();
    return provincias.value(prefijo);
}

QChar LetraNIF(std::int64_t numero) {
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    return letras[static_cast<int>(std::llabs(numero) % 23)];
}

QString NIFEsperado(const QString& texto) {
    if (texto.isEmpty() || !texto[0].isDigit()) return QString();
    const bool conLetra = !texto.back().isDigit();
    const QString parte = conLetra ? texto.left(texto.size() - 1) : texto;
    // A number that cannot be read or exceeds a signed 32-bit integer becomes 0, giving 00000000T.
    // Otherwise 1 gives 00000001R and 12345678A gives 12345678Z.
    std::int64_t n = ALargo(parte);
    if (conLetra) n = std::llabs(n);
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + LetraNIF(n);
}
