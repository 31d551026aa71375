/*
 * Translates text into Code 39 elements through a table of nine-letter patterns. Elementos frames
 * the characters with the start and stop pattern, and Unidades adds up the run's width, which
 * multiplied by UnidadPara gives pixels. Patron and PatronInicioFin give the same patterns as
 * short text.
 */
#include "core/modCodigo39.h"

#include <cmath>

namespace codigo39 {

namespace {

// The nine elements of each character, bar first, 'w' for a wide one.
struct Caracter {
    char c;
    const char* elementos;
};

constexpr Caracter kTabla[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
};
// Kept out of the table, so a '*' inside the text is skipped and cannot end the code early.
constexpr const char* kInicioFin = "nwnnwnwnn";

const char* ElementosDe(QChar caracter) {
    for (const Caracter& c : kTabla)
        if (QChar(QLatin1Char(c.c)) == caracter) return c.elementos;
    return nullptr;
}

QString Notacion(const char* elementos) {
    QString r;
    if (!elementos) return r;
    for (int i = 0; i < 9; ++i) {
        const bool ancho = elementos[i] == 'w';
        // Even positions are bars, odd ones gaps. For '0', "nnnwwnwnn" becomes "11 221".
        if (i % 2 == 0) r += ancho ? QLatin1Char('2') : QLatin1Char('1');
        else if (ancho) r += QLatin1Char(' ');
    }
    return r;
}

// Adds 13 units: the leading gap, six narrow elements and three wide ones of 2.
void Anadir(std::vector<Elemento>& r, const char* elementos) {
    r.push_back({false, 1});  // the narrow gap between characters
    for (int i = 0; i < 9; ++i) r.push_back({i % 2 == 0, elementos[i] == 'w' ? 2 : 1});
}

}  // namespace

QString Patron(QChar caracter) { return Notacion(ElementosDe(caracter)); }
QString PatronInicioFin() { return Notacion(kInicioFin); }

// Empty text still yields both frame patterns, 26 units; "AB" yields 52.
std::vector<Elemento> Elementos(const QString& texto) {
    std::vector<Elemento> r;
    Anadir(r, kInicioFin);
    for (QChar c : texto) {
        // Only a to z become capitals: any other letter stays outside the set.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
        if (const char* e = ElementosDe(c)) Anadir(r, e);
    }
    Anadir(r, kInicioFin);
    return r;
}

int Unidades(const std::vector<Elemento>& elementos) {
    int n = 0;
    for (const Elemento& e : elementos) n += e.unidades;
    return n;
}

int UnidadPara(int altoPixeles) {
    // A height of 100 gives 2.5 and so 2, while 140 gives 3.5 and so 4.
    const int u = static_cast<int>(std::nearbyint(altoPixeles / 40.0));  // the default rounding: halves to even
    return u < 1 ? 1 : u;
}

}  // namespace codigo39
