/*
 * Reads, writes and deletes settings under the application title, and shows message boxes with
 * that title by default. Numbers have their own path: TextoNumeroOpcion makes the stored text,
 * LeerNumeroOpcion turns it back into a double, and MostrarNumeroOpcion joins that reading to the
 * display format.
 */
#include "core/Opciones.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/settings/Configuracion.h"

#include <charconv>
#include <cmath>

QString LeerOpcion(const QString& clave, const QString& seccion) {
    return configuracion::Leer(kTituloAplicacion, seccion, clave);
}

void GuardarOpcion(const QString& clave, const QString& valor, const QString& seccion) {
    configuracion::Guardar(kTituloAplicacion, seccion, clave, valor);
}

void GuardarOpciones(const std::vector<std::pair<QString, QString>>& valores, const QString& seccion) {
    configuracion::GuardarVarios(kTituloAplicacion, seccion, valores);
}

void BorrarOpcion(const QString& clave, const QString& seccion) {
    configuracion::Borrar(kTituloAplicacion, seccion, clave);
}

ui::Respuesta Mensaje(const QString& texto, ui::Botones botones, ui::Icono icono, const QString& titulo) {
    return ui::Actual().Mensaje(texto, botones, icono, titulo.isEmpty() ? kTituloAplicacion : titulo);
}

QString TextoNumeroOpcion(double valor, int tipo) {
    QString t = FormatearValor(db::Valor(valor), tipo);
    // Grouping goes before the decimal sign is changed: "1,234.5" becomes "1234.5" and then
    // "1234,5". In the other order the new comma would be removed as grouping.
    if (gSeparadorMiles != gSeparadorDecimal) t.remove(gSeparadorMiles);
    t.replace(gSeparadorDecimal, QLatin1Char(','));
    return t;
}

bool LeerNumeroOpcion(const QString& texto, double& valor) {
    QByteArray s = texto.trimmed().toLatin1();
    if (s.isEmpty() || s.count(',') + s.count('.') > 1) return false;
    s.replace(',', '.');
    const char* p = s.constData();
    const char* fin = p + s.size();
    if (*p == '+') ++p;
    // Lets through only digits and the point after the sign, so forms from_chars would accept,
    // such as "1e5" or "inf", are refused.
    for (const char* q = *p == '-' ? p + 1 : p; q < fin; ++q)
        if (!(*q >= '0' && *q <= '9') && *q != '.') return false;
    const auto [ptr, ec] = std::from_chars(p, fin, valor);
    return ec == std::errc() && ptr == fin && std::isfinite(valor);
}

QString MostrarNumeroOpcion(const QString& texto, int tipo) {
    double x = 0;
    return LeerNumeroOpcion(texto, x) ? FormatearValor(db::Valor(x), tipo) : texto;
}
