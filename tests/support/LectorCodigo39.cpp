/*
 * Decodes one pixel row of an image as Code 39. LeerCodigo39 turns the row into dark and light
 * flags, then into run widths, estimates the narrow module from those widths and matches each
 * group of nine against the table. The framing asterisks and the quiet zones are checked last, and
 * the first check that fails ends the reading through Fallo with its reason.
 */
#include "support/LectorCodigo39.h"

#include <QByteArray>
#include <algorithm>
#include <utility>
#include <vector>

namespace pruebas {

namespace {

// The standard's table: the nine elements of each character, bar first and
// alternating with spaces, 'w' wide and 'n' narrow.
const std::pair<char, const char*> kTabla[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"}, {'5', "wnnwwnnnn"},
    {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"}, {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"},
    {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"}, {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"},
    {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"}, {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"},
    {'O', "wnnnwnnwn"}, {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"}, {'Z', "nwwnwnnnn"},
    {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"}, {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"},
    {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"}};

constexpr int kSilencio = 10;  // narrow modules of light a reader needs either side

// leida stays false. The module is 0 when the reading failed before it could be measured.
LecturaCodigo39 Fallo(QString motivo, double modulo = 0) {
    LecturaCodigo39 r;
    r.motivo = std::move(motivo);
    r.modulo = modulo;
    return r;
}

}  // namespace

LecturaCodigo39 LeerCodigo39(const QImage& imagen, int y, int desde, int hasta) {
    if (y < 0 || y >= imagen.height()) return Fallo(QStringLiteral("línea %1 fuera de la imagen").arg(y));
    desde = std::max(desde, 0);
    hasta = std::min(hasta, imagen.width());
    std::vector<bool> oscuro;
    // Index 0 stands for column desde after clipping, so later positions count from the label's
    // edge; hasta itself is excluded.
    for (int x = desde; x < hasta; ++x) oscuro.push_back(qGray(imagen.pixel(x, y)) < 128);
    const auto primero = std::find(oscuro.begin(), oscuro.end(), true);
    if (primero == oscuro.end()) return Fallo(QStringLiteral("sin barras"));
    const auto ultimo = std::find(oscuro.rbegin(), oscuro.rend(), true);
    const int izquierda = static_cast<int>(primero - oscuro.begin());
    // Counted from the far end, this is the number of light pixels after the last bar. In 100
    // pixels with bars from 12 to 87, izquierda and derecha are both 12 and fin is 88.
    const int derecha = static_cast<int>(ultimo - oscuro.rbegin());
    const int fin = static_cast<int>(oscuro.size()) - derecha;  // one past the last bar

    // The elements from the first bar to the last, bar first.
    std::vector<int> anchos;
    for (int x = izquierda; x < fin; ++x) {
        if (x == izquierda || oscuro[static_cast<std::size_t>(x)] != oscuro[static_cast<std::size_t>(x - 1)]) anchos.push_back(0);
        ++anchos.back();
    }
    // N characters give 9N elements plus N - 1 gaps, that is 10N - 1. The minimum of 19 is the
    // start and stop characters alone; "*A*" has 29.
    if (anchos.size() < 19 || (anchos.size() + 1) % 10 != 0)
        return Fallo(QStringLiteral("%1 elementos, no caracteres de nueve con su separación").arg(anchos.size()));

    // Most elements are narrow: their median is a narrow one, and the narrow
    // module is the mean of those near it.
    std::vector<int> orden = anchos;
    std::sort(orden.begin(), orden.end());
    const double mediana = orden[orden.size() / 2];
    double suma = 0;
    int estrechos = 0;
    for (int a : anchos)
        if (a <= 1.5 * mediana) {
            suma += a;
            ++estrechos;
        }
    // Averaging evens out pixel rounding: 12 elements of 2 pixels and 8 of 3 give 48 / 20 = 2.4,
    // so anything wider than 3.6 is wide. estrechos cannot be 0, since the median itself
    // qualifies.
    const double modulo = suma / estrechos;
    const double umbral = 1.5 * modulo;

    QString texto;
    const std::size_t caracteres = (anchos.size() + 1) / 10;
    for (std::size_t k = 0; k < caracteres; ++k) {
        QByteArray e;
        for (std::size_t i = 10 * k; i < 10 * k + 9; ++i) e += anchos[i] > umbral ? 'w' : 'n';
        // The last character has no gap after it, and index 10k + 9 would then be past the end of
        // anchos.
        if (k + 1 < caracteres && anchos[10 * k + 9] > umbral)
            return Fallo(QStringLiteral("separación ancha tras el carácter %1").arg(k + 1), modulo);
        char c = 0;
        for (const auto& [letra, elementos] : kTabla)
            if (e == elementos) c = letra;
        if (!c) return Fallo(QStringLiteral("carácter %1 sin patrón (%2)").arg(k + 1).arg(QString::fromLatin1(e)), modulo);
        texto += QLatin1Char(c);
    }
    // An asterisk between the two ends is refused as well, as it would mean a second start or
    // stop.
    if (!texto.startsWith(QLatin1Char('*')) || !texto.endsWith(QLatin1Char('*')) || texto.mid(1, texto.size() - 2).contains(QLatin1Char('*')))
        return Fallo(QStringLiteral("sin inicio y fin: %1").arg(texto), modulo);
    // Needs the module, hence its place here: at 2.4 pixels each side must have at least 24 light
    // ones.
    if (izquierda < kSilencio * modulo || derecha < kSilencio * modulo)
        return Fallo(QStringLiteral("zona de silencio de %1 y %2 píxeles, menos de %3").arg(izquierda).arg(derecha).arg(kSilencio * modulo), modulo);
    LecturaCodigo39 r;
    r.leida = true;
    r.texto = texto.mid(1, texto.size() - 2);
    r.modulo = modulo;
    return r;
}

}  // namespace pruebas
