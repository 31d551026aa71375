/*
 * Checks or completes what was typed in postal code, tax number and bank account boxes, and writes
 * results straight into the boxes. The calculations themselves come from the core and banking
 * routines; the code here prepares their input, reads the options and shows the messages. The
 * "SiSeComprueba" pair wraps two of the checks for use on leaving a field, while the check digits
 * read their own option.
 */
#include "gui/modComprobacionesCajas.h"

#include "banking/iban.h"
#include "core/Opciones.h"
#include "core/modComprobaciones.h"
#include "core/modMensajes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"

#include <QLineEdit>

void ProvinciaDeCodigoPostal(const QWidget* ctlCodigoPostal, QWidget* ctlProvincia) {
    const QString texto = TextoControl(ctlCodigoPostal);
    double numero = 0;
    // Leaves before the province box is touched, so a text that is no number keeps the province
    // already there.
    if (texto.isEmpty() || !LeerNumero(texto, numero)) return;
    const QString prefijo = FormatearValor(db::Valor(static_cast<int>(ALargo(texto))), 99).left(2);
    const QString provincia = ProvinciaDePrefijo(prefijo);
    if (!provincia.isEmpty()) EstablecerTextoControl(ctlProvincia, provincia);
}

void ValidarNIF(QLineEdit* caja) {
    const QString texto = caja->text().toUpper();
    // The capitals stay in the box whatever the check finds; a wrong letter brings only the
    // message, not a correction.
    caja->setText(texto);
    const QString esperado = NIFEsperado(texto);
    // An empty answer means there is nothing to compare with, so such a text passes without a
    // message.
    if (esperado.isEmpty() || esperado == texto) return;
    Mensaje(QStringLiteral("Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF."),
            ui::Botones::Aceptar, ui::Icono::Critico, kTituloAplicacion);
}

bool CalculaDC(QLineEdit* cajaDC, const QString& entidadSucursal, const QString& cuenta) {
    const QString dc = DigitosControl(entidadSucursal, cuenta);
    // With the option on, the box is only compared and keeps what was typed, even when wrong;
    // otherwise any digits already in it are overwritten and the answer is true.
    if (LeerOpcion(QStringLiteral("ComprobarDC")) == QLatin1String("Si")) {
        if (cajaDC->text() != dc) {
            Mensaje(QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios."),
                    ui::Botones::Aceptar, ui::Icono::Critico, kTituloAplicacion);
            return false;
        }
        return true;
    }
    cajaDC->setText(dc);
    return true;
}

void CalcularDigitoControl(QLineEdit* ctlDC, const QString& entidadSucursal, const QString& cuenta) {
    CalculaDC(ctlDC, entidadSucursal, cuenta);
}

namespace {

// Pads numbers only: "49" to 4 digits gives "0049". A longer number is not cut, and a text that is
// not numeric passes unchanged.
QString Relleno(const QString& texto, int cifras) {
    return EsNumerico(texto) ? texto.trimmed().rightJustified(cifras, QLatin1Char('0')) : texto;
}

}  // namespace

// Bank and branch are padded apart before being joined: "49" and "1" give "00490001", where
// joining first would lose which digits belong to which.
void DigitoControlCuenta(QLineEdit* ctlDC, const QString& entidad, const QString& sucursal, const QString& cuenta) {
    CalcularDigitoControl(ctlDC, Relleno(entidad, 4) + Relleno(sucursal, 4), Relleno(cuenta, 10));
}

std::optional<QString> PedirPrefijoIban(const QString& cuenta) {
    // A check over fewer digits would be the check of another account.
    if (!CuentaCompleta(cuenta)) {
        ui::Actual().Mensaje(kCuentaIncompleta, ui::Botones::Aceptar, ui::Icono::Exclamacion, QStringLiteral("Calculo IBAN"));
        return std::nullopt;
    }
    // The country is asked for only once the account has passed, and the reply goes on as typed.
    const QString pais = ui::Actual().Entrada(QStringLiteral("Codigo Del pais España = ES"), QStringLiteral("Calculo IBAN"), QStringLiteral("ES"));
    return CalculaIBAN(cuenta, pais);
}

void ProvinciaSiSeComprueba(const QWidget* ctlCodigoPostal, QWidget* ctlProvincia) {
    // Omitir drops exceptions only; messages shown by the checks still reach the user.
    if (LeerOpcion(QStringLiteral("ComprobarProvincia")) == QLatin1String("Si"))
        Omitir([&] { ProvinciaDeCodigoPostal(ctlCodigoPostal, ctlProvincia); });
}

void NIFSiSeComprueba(QLineEdit* caja) {
    if (LeerOpcion(QStringLiteral("ComprobarNIF")) == QLatin1String("Si")) Omitir([&] { ValidarNIF(caja); });
}
