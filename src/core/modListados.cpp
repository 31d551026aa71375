#include "core/modListados.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using Mitad = std::array<char16_t, 128>;  // bytes 0x80 to 0xFF; 0 where the page has no character

// Windows-1252 holds Latin-1 from 0xA0 on; its 0x80 to 0x9F are these.
constexpr Mitad k1252 = [] {
    Mitad m{};
    constexpr char16_t altos[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) m[static_cast<std::size_t>(i)] = altos[i];
    for (int i = 32; i < 128; ++i) m[static_cast<std::size_t>(i)] = static_cast<char16_t>(0x80 + i);
    return m;
}();

constexpr Mitad k850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8,
    0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF,
    0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2,
    0x25A0, 0x00A0,
};

constexpr Mitad k437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0,
};

const Mitad& MitadDe(PaginaCodigos p) {
    switch (p) {
    case PaginaCodigos::Cp850: return k850;
    case PaginaCodigos::Cp437: return k437;
    case PaginaCodigos::Windows1252: break;
    }
    return k1252;
}

}  // namespace

namespace {

using Inversa = std::array<std::int16_t, 256>;  // the byte of each character below U+0100; -1 where the page lacks it

constexpr Inversa InversaDe(const Mitad& m) {
    Inversa r{};
    for (std::size_t u = 0; u < r.size(); ++u) r[u] = u < 0x80 ? static_cast<std::int16_t>(u) : -1;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] != 0 && m[i] < 0x100 && r[m[i]] < 0) r[m[i]] = static_cast<std::int16_t>(0x80 + i);
    return r;
}

constexpr Inversa kInversa1252 = InversaDe(k1252);
constexpr Inversa kInversa850 = InversaDe(k850);
constexpr Inversa kInversa437 = InversaDe(k437);

// The byte of a character in the page, or -1 when the page lacks it: the
// accented letters of names and addresses by table, the rest by a search.
int ByteDe(const Mitad& m, const Inversa& inversa, char32_t u) {
    if (u < 0x100) return inversa[u];
    if (u > 0xFFFF) return -1;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] == u) return static_cast<int>(0x80 + i);
    return -1;
}

// The letter under its marks, mark by mark ("ṩ", "ṣ", "s"), as far as the page has it.
int ByteDeLetra(const Mitad& m, const Inversa& inversa, char32_t u) {
    for (QString partes = QChar::decomposition(u); !partes.isEmpty(); partes = QChar::decomposition(partes.at(0).unicode()))
        if (const int b = ByteDe(m, inversa, partes.at(0).unicode()); b >= 0) return b;
    return -1;
}

bool EsMarca(char32_t u) {
    switch (QChar::category(u)) {
    case QChar::Mark_NonSpacing: case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

// Every UTF-16 unit a character of its own and none a combining mark (all
// of names and addresses): the page writes it one byte a unit, with nothing
// to compose first.
bool UnidadPorCaracter(QStringView texto) {
    // Nothing past U+02FF (a pass the compiler makes wide), or else unit by unit.
    char16_t mayor = 0;
    for (const QChar c : texto) mayor = std::max(mayor, c.unicode());
    if (mayor < 0x300) return true;
    for (const QChar c : texto)
        if (c.unicode() >= 0x300 && (c.isSurrogate() || EsMarca(c.unicode()))) return false;
    return true;
}

const Inversa& InversaDe(PaginaCodigos pagina) {
    return pagina == PaginaCodigos::Cp850 ? kInversa850 : pagina == PaginaCodigos::Cp437 ? kInversa437 : kInversa1252;
}

constexpr int kConSuLetra = -2;  // a mark the page has no room for: it goes with its letter

int Byte(const Mitad& m, const Inversa& inversa, char32_t u, bool letraBase) {
    int b = ByteDe(m, inversa, u);
    if (b < 0 && letraBase) {
        if (EsMarca(u)) return kConSuLetra;
        b = ByteDeLetra(m, inversa, u);
    }
    return b < 0 ? '?' : b;
}

}  // namespace

qsizetype CodificarEn(QStringView texto, PaginaCodigos pagina, char* destino, bool letraBase) {
    if (UnidadPorCaracter(texto)) {
        const Mitad& m = MitadDe(pagina);
        const Inversa& inversa = InversaDe(pagina);
        for (const QChar c : texto) {
            // The page's own characters by the table at once; the rest are few.
            const char16_t u = c.unicode();
            const int b = u < 0x100 ? inversa[u] : -1;
            *destino++ = static_cast<char>(b >= 0 ? b : Byte(m, inversa, u, letraBase));
        }
        return texto.size();
    }
    const QByteArray bytes = CodificarTexto(texto.toString(), pagina, letraBase);
    const qsizetype n = std::min(bytes.size(), texto.size());
    std::copy_n(bytes.constData(), n, destino);
    return n;
}

QByteArray CodificarTexto(const QString& texto, PaginaCodigos pagina, bool letraBase) {
    if (UnidadPorCaracter(texto)) {
        QByteArray r(texto.size(), Qt::Uninitialized);
        CodificarEn(texto, pagina, r.data(), letraBase);
        return r;
    }
    const Mitad& m = MitadDe(pagina);
    const Inversa& inversa = InversaDe(pagina);
    // A letter followed by its combining accent is the one accented letter.
    const QList<uint> caracteres = texto.normalized(QString::NormalizationForm_C).toUcs4();
    QByteArray r;
    r.reserve(caracteres.size());
    for (const char32_t u : caracteres)
        if (const int b = Byte(m, inversa, u, letraBase); b != kConSuLetra) r.append(static_cast<char>(b));
    return r;
}

QString TextoEnPagina(const QString& texto, PaginaCodigos pagina, bool letraBase) {
    // One unit a byte already: the same length and, written, the same bytes.
    if (UnidadPorCaracter(texto)) return texto;
    return DecodificarTexto(CodificarTexto(texto, pagina, letraBase), pagina);
}

QString DecodificarTexto(const QByteArray& bytes, PaginaCodigos pagina) {
    const Mitad& m = MitadDe(pagina);
    QString r;
    r.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) r.append(QChar(b));
        else {
            const char16_t u = m[b - 0x80u];
            r.append(u ? QChar(u) : QChar(QChar::ReplacementCharacter));
        }
    }
    return r;
}
