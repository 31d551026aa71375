#include "core/modComprobaciones.h"

#include "banking/iban.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"

#include <QHash>
#include <QLineEdit>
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
        for (int i = 0; i < 50; ++i) h.insert(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::fromUtf8(nombres[i]));
        return h;
    }();
    return provincias.value(prefijo);
}

void ProvinciaDeCodigoPostal(const QWidget* ctlCodigoPostal, QWidget* ctlProvincia) {
    const QString texto = TextoControl(ctlCodigoPostal);
    double numero = 0;
    if (texto.isEmpty() || !LeerNumero(texto, numero)) return;
    const QString prefijo = FormatearValor(db::Valor(static_cast<int>(ALargo(texto))), 99).left(2);
    const QString provincia = ProvinciaDePrefijo(prefijo);
    if (!provincia.isEmpty()) EstablecerTextoControl(ctlProvincia, provincia);
}

QChar LetraNIF(std::int64_t numero) {
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    return letras[static_cast<int>(std::llabs(numero) % 23)];
}

QString NIFEsperado(const QString& texto) {
    if (texto.isEmpty() || !texto[0].isDigit()) return QString();
    const bool conLetra = !texto.back().isDigit();
    const QString parte = conLetra ? texto.left(texto.size() - 1) : texto;
    std::int64_t n = ALargo(parte);
    if (conLetra) n = std::llabs(n);
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + LetraNIF(n);
}

void ValidarNIF(QLineEdit* caja) {
    const QString texto = caja->text().toUpper();
    caja->setText(texto);
    const QString esperado = NIFEsperado(texto);
    if (esperado.isEmpty() || esperado == texto) return;
    Mensaje(QStringLiteral("Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF."),
            ui::Botones::Aceptar, ui::Icono::Critico, kTituloAplicacion);
}

void CalcularDigitoControl(QLineEdit* ctlDC, const QString& entidadSucursal, const QString& cuenta) {
    CalculaDC(ctlDC, entidadSucursal, cuenta);
}
