/*
 * Spells an amount in words by cutting its whole part into groups of three digits. ImporteEnLetra
 * rounds and settles the sign, PartesDe splits the result into whole part and cents, and Entero
 * joins the words Grupo gives for each group, from the units upwards, with MIL or MILLONES between
 * them. The currency code also picks the gender: code 1 takes the feminine forms.
 */
#include "calc/modLetras.h"

namespace {

// Indexed by the digit itself. The entries for 0 and 1 are blank because Grupo words a one apart,
// by group and gender.
const char* const kUnidades[] = {"", "", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
const char* const kDiez[] = {"DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};
const char* const kDecenas[] = {"", "", "", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const kCientos[] = {"", "", "DOSCIENTOS ", "TRESCIENTOS ", "CUATROCIENTOS ", "QUINIENTOS ",
                                "SEISCIENTOS ", "SETECIENTOS ", "OCHOCIENTOS ", "NOVECIENTOS "};
const char* const kCientas[] = {"", "", "DOSCIENTAS ", "TRESCIENTAS ", "CUATROCIENTAS ", "QUINIENTAS ",
                                "SEISCIENTAS ", "SETECIENTAS ", "OCHOCIENTAS ", "NOVECIENTAS "};

// The words of one group of three digits; grupo 1 units, 2 thousands, 3 millions, 4 thousands of millions.
QString Grupo(const QString& digitos, int grupo, bool pesetas) {
    const int h = digitos[0].unicode() - '0';
    const int t = digitos[1].unicode() - '0';
    const int u = digitos[2].unicode() - '0';
    QString r;
    if (h == 1) r += digitos == QLatin1String("100") ? QStringLiteral("CIEN") : QStringLiteral("CIENTO ");
    else if (h > 1) r += QLatin1String(pesetas ? kCientas[h] : kCientos[h]);
    // 10 to 15 are whole words, so the units below add nothing for them; 16 to 19 take their unit
    // there: 16 gives DIECI, then SEIS.
    if (t == 1) r += QLatin1String(u > 5 ? "DIECI" : kDiez[u]);
    else if (t == 2) r += QLatin1String(u == 0 ? "VEINTE" : "VEINTI");
    else if (t > 2) r += QLatin1String(kDecenas[t]) + QLatin1String(u == 0 ? "" : " Y ");
    if (u == 1) {
        if (t != 1) {
            // A lone 1 in the thousands groups adds no word, so 1000 reads MIL and not UN MIL; in
            // the millions it gives UN for UN MILLON.
            if (grupo == 1) r += pesetas ? QStringLiteral(" UNA") : QStringLiteral(" UN");
            else if ((h != 0 || t != 0) || grupo == 3) r += QStringLiteral("UN");
        }
    } else if (u >= 2 && u <= 5) {
        if (t != 1) r += QLatin1String(kUnidades[u]);
    } else if (u >= 6) {
        r += QLatin1String(kUnidades[u]);
    }
    return r;
}

QString Entero(long long n, int moneda, bool esDecimal) {
    const bool pesetas = moneda == 1;
    const QString s = QString::number(n);
    // Twelve zeros in front let each mid() take three full digits, even from a one-digit number.
    const QString relleno = QStringLiteral("000000000000") + s;
    const int grupos = s.size() <= 3 ? 1 : s.size() <= 6 ? 2 : s.size() <= 9 ? 3 : 4;
    QString r;
    for (int k = 1; k <= grupos; ++k) {
        const QString g = relleno.mid(relleno.size() - 3 * k, 3);
        QString delante;
        if ((k == 2 || k == 4) && g != QLatin1String("000")) delante = QStringLiteral(" MIL ");
        // Written even when this group is 000, since the fourth group then needs it: 1000000000
        // reads MIL MILLONES.
        if (k == 3) delante = g == QLatin1String("001") ? QStringLiteral(" MILLON ") : QStringLiteral(" MILLONES ");
        r = Grupo(g, k, pesetas) + delante + r;
    }
    // Only n = 0 leaves no words at all.
    if (r.isEmpty()) r = QStringLiteral("CERO");
    if (!esDecimal) r += pesetas ? QStringLiteral(" PESETAS") : QStringLiteral(" EUROS");
    return r;
}

// The whole part of a non-negative amount, its last twelve digits (the words
// go up to thousands of millions), and its first two decimals.
struct Partes {
    long long entero = 0;
    long long centimos = 0;
};
Partes PartesDe(const exacto::Decimal& noNegativo) {
    const QString texto = QString::fromStdString(noNegativo.Texto());
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    const QString entero = punto < 0 ? texto : texto.left(punto);
    const QString decimales = punto < 0 ? QString() : texto.mid(punto + 1);
    // The padding makes a single decimal count as tenths: 12.5 gives 12 and 50.
    return {entero.right(12).toLongLong(), (decimales + QStringLiteral("00")).left(2).toLongLong()};
}

}  // namespace

QString ImporteEnLetra(const exacto::Decimal& importe, int moneda, bool esDecimal) {
    // The bare number drops the sign and rounds to a whole: -2,7 reads TRES.
    if (esDecimal) return Entero(PartesDe(importe.Absoluto().Redondeado(0)).entero, moneda, true);
    // The cents are those of the amount rounded to two decimals.
    const exacto::Decimal redondeado = importe.Redondeado(2);
    // The call repeats once, with the sign removed, so PartesDe gets no minus in its text.
    if (redondeado.Negativo()) return QStringLiteral("MENOS ") + ImporteEnLetra(-redondeado, moneda, false);
    const Partes partes = PartesDe(redondeado);
    if (partes.centimos == 0) return Entero(partes.entero, moneda, false);
    return Entero(partes.entero, moneda, false) + QLatin1Char(' ') + Entero(partes.centimos, moneda, true) +
           QStringLiteral(" CENTIMOS");
}
