/*
 * Computes the control digits of a Spanish account and the country and check digits that open its
 * IBAN, groups an IBAN for print and tests an account for 20 digits. The functions share no state
 * and work on text, so leading zeros count.
 */
#include "banking/iban.h"


#include <cstdint>
#include <limits>

namespace {

int DigitoDe(const QString& texto, int longitud) {
    // Weights run from the last position backwards, and a position beyond a short text adds
    // nothing. For 21000418 the sum is 48+3+28+8+8 = 95, 95 % 11 is 7 and the digit is 4.
    static const int pesos[10] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    int suma = 0;
    for (int i = 0; i < longitud; ++i) {
        const int posicion = longitud - i;  // 1-based, from the group's last digit backwards
        if (posicion <= texto.size()) {
            const QChar c = texto[posicion - 1];
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) suma += (c.unicode() - '0') * pesos[i];
        }
    }
    // d runs from 1 to 11 here; 10 becomes 1 and 11 becomes 0, so the result stays one digit.
    int d = 11 - suma % 11;
    if (d > 9) d = 1 - d % 10;
    return d;
}

// The leading number of a piece, read leniently;
// false when it does not fit a 32-bit signed integer.
bool LeerPieza(const QString& pieza, std::int64_t& valor) {
    valor = 0;
    for (QChar c : pieza) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > std::numeric_limits<std::int32_t>::max()) return false;
    }
    return true;
}

}  // namespace

QString DigitosControl(const QString& entidadSucursal, const QString& cuenta) {
    return QString::number(DigitoDe(entidadSucursal, 8)) + QString::number(DigitoDe(cuenta, 10));
}


QString CalculaIBAN(const QString& cuenta, const QString& pais) {
    if (cuenta.isEmpty()) return QString();
    QString limpia = cuenta;
    limpia.remove(QLatin1Char(' '));
    const QString p = pais.toUpper();
    QString digitosPais;
    // A letter's code less 55 gives two digits: E is 14 and S is 28, so ES ends up as 142800.
    for (QChar c : p) digitosPais += QString::number(static_cast<int>(c.unicode()) - 55);
    while (digitosPais.size() < 6) digitosPais += QLatin1Char('0');
    const QString texto = limpia + digitosPais;
    const QString piezas[4] = {texto.mid(0, 9), texto.mid(9, 7), texto.mid(16, 7), texto.mid(23, 6)};
    std::int64_t n = 0;
    if (!LeerPieza(piezas[0], n)) return QStringLiteral("ZZZZ");
    std::int64_t r = n % 97;
    // The remainder goes in front of the next piece: two digits plus seven still fit 32 bits.
    for (int k = 1; k < 4; ++k) {
        if (!LeerPieza((r == 0 ? QString() : QString::number(r)) + piezas[k], n)) return QStringLiteral("ZZZZ");
        r = n % 97;
    }
    const std::int64_t digitos = 98 - r;
    return p + (digitos < 10 ? QStringLiteral("0") : QString()) + QString::number(digitos);
}

QString FormatoIBAN(const QString& iban) {
    QString r;
    for (int i = 0; i < iban.size(); i += 4) {
        if (i > 0) r += QLatin1Char(' ');
        r += iban.mid(i, 4);
    }
    return r;
}

bool CuentaCompleta(const QString& cuenta) {
    if (cuenta.size() != 20) return false;
    for (const QChar c : cuenta)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
