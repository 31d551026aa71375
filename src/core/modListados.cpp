#include "core/modListados.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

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

constexpr Mitad kSepa{};  // seven bits only

const Mitad& MitadDe(PaginaCodigos p) {
    switch (p) {
    case PaginaCodigos::Cp850: return k850;
    case PaginaCodigos::Cp437: return k437;
    case PaginaCodigos::Sepa: return kSepa;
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

constexpr Inversa kInversaSepa = [] {
    Inversa r{};
    for (auto& b : r) b = -1;
    for (const char c : std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-?:().,'+ "))
        r[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(c);
    // A control character (a line break in an address) is the blank it
    // stands for: the bank's set has none, and one would split a record.
    for (std::size_t u = 0; u < 0x20; ++u) r[u] = ' ';
    for (std::size_t u = 0x7F; u < 0xA0; ++u) r[u] = ' ';
    return r;
}();

// The byte of a character in the page, or -1 when the page lacks it: the
// accented letters of names and addresses by table, the rest by a search.
int ByteDe(const Mitad& m, const Inversa& inversa, char32_t u) {
    if (u < 0x100) return inversa[u];
    if (u > 0xFFFF) return -1;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] == u) return static_cast<int>(0x80 + i);
    return -1;
}

// Letters whose mark is drawn into them (no combining one) and ligatures,
// with the letter each is read as.
constexpr std::pair<char16_t, char16_t> kLetrasDeTrazo[] = {
    {u'Æ', u'A'}, {u'æ', u'a'}, {u'Ð', u'D'}, {u'ð', u'd'}, {u'Đ', u'D'}, {u'đ', u'd'}, {u'Ø', u'O'}, {u'ø', u'o'},
    {u'Œ', u'O'}, {u'œ', u'o'}, {u'ß', u's'}, {u'Ħ', u'H'}, {u'ħ', u'h'}, {u'ı', u'i'}, {u'Ł', u'L'}, {u'ł', u'l'},
    {u'Ŧ', u'T'}, {u'ŧ', u't'}, {u'ƀ', u'b'}, {u'Ƒ', u'F'}, {u'ƒ', u'f'}, {u'Ɨ', u'I'}, {u'Ƶ', u'Z'}, {u'ƶ', u'z'},
    {u'Ǥ', u'G'}, {u'ǥ', u'g'},
};

char16_t LetraDeTrazo(char32_t u) {
    for (const auto& [trazo, letra] : kLetrasDeTrazo)
        if (trazo == u) return letra;
    return 0;
}

// The letter under its marks, mark by mark ("ṩ", "ṣ", "s"; "Ǿ", "Ø", "O"),
// as far as the page has it.
int ByteDeLetra(const Mitad& m, const Inversa& inversa, char32_t u) {
    for (;;) {
        if (const char16_t l = LetraDeTrazo(u); l != 0)
            if (const int b = ByteDe(m, inversa, l); b >= 0) return b;
        const QString partes = QChar::decomposition(u);
        if (partes.isEmpty()) return -1;
        u = partes.at(0).unicode();
        if (const int b = ByteDe(m, inversa, u); b >= 0) return b;
    }
}

// A sign the page lacks as the nearest it has, in the order tried: quotes,
// dashes, brackets and the like of names and addresses.
int ByteParecido(const Mitad& m, const Inversa& inversa, char32_t u) {
    const char* parecidos = nullptr;
    switch (u) {
    case u'"': case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x201E: case 0x201F: parecidos = "\"'"; break;
    case u'`': case 0x00B4: case 0x02BC: case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: parecidos = "'"; break;
    case u'_': case 0x00AD: case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        parecidos = "-";
        break;
    case u'&': parecidos = "+"; break;
    case u';': parecidos = ","; break;
    case u'\\': parecidos = "/"; break;
    case u'[': case u'{': case u'<': parecidos = "("; break;
    case u']': case u'}': case u'>': parecidos = ")"; break;
    case 0x00B7: parecidos = "."; break;  // the Catalan "l·l"
    case 0x00B0: parecidos = "o"; break;  // "N°" for "Nº"
    default: return -1;
    }
    for (; *parecidos; ++parecidos)
        if (const int b = ByteDe(m, inversa, static_cast<unsigned char>(*parecidos)); b >= 0) return b;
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
    switch (pagina) {
    case PaginaCodigos::Cp850: return kInversa850;
    case PaginaCodigos::Cp437: return kInversa437;
    case PaginaCodigos::Sepa: return kInversaSepa;
    case PaginaCodigos::Windows1252: break;
    }
    return kInversa1252;
}

constexpr int kConSuLetra = -2;  // a mark the page has no room for: it goes with its letter

int Byte(const Mitad& m, const Inversa& inversa, char32_t u, bool letraBase) {
    int b = ByteDe(m, inversa, u);
    if (b < 0 && letraBase) {
        if (EsMarca(u)) return kConSuLetra;
        b = ByteParecido(m, inversa, u);
        if (b < 0) b = ByteDeLetra(m, inversa, u);
    }
    return b < 0 ? '?' : b;
}

// Every character below the combining marks (the Latin letters of names and
// addresses, accented or not), worked out once: with letraBase the bank's
// set takes few of them as they stand.
constexpr char16_t kTabulados = 0x300;
using Tabla = std::array<unsigned char, kTabulados>;
constexpr std::size_t kPaginas = 4;

const Tabla& TablaConLetra(PaginaCodigos pagina) {
    static const std::array<Tabla, kPaginas> tablas = [] {
        std::array<Tabla, kPaginas> t{};
        for (std::size_t p = 0; p < kPaginas; ++p) {
            const auto pg = static_cast<PaginaCodigos>(p);
            for (char16_t u = 0; u < kTabulados; ++u)
                t[p][u] = static_cast<unsigned char>(Byte(MitadDe(pg), InversaDe(pg), u, true));
        }
        return t;
    }();
    return tablas[static_cast<std::size_t>(pagina)];
}

// The byte of each unit of a text that UnidadPorCaracter passed.
class BytesDeUnidades {
public:
    BytesDeUnidades(PaginaCodigos pagina, bool letraBase)
        : m_(MitadDe(pagina)), inversa_(InversaDe(pagina)), tabla_(letraBase ? &TablaConLetra(pagina) : nullptr) {}
    unsigned char operator()(char16_t u) const {
        // The characters of names and addresses by a table at once; the rest are few.
        if (tabla_) return u < kTabulados ? (*tabla_)[u] : static_cast<unsigned char>(Byte(m_, inversa_, u, true));
        const int b = u < 0x100 ? inversa_[u] : -1;
        return static_cast<unsigned char>(b >= 0 ? b : Byte(m_, inversa_, u, false));
    }

private:
    const Mitad& m_;
    const Inversa& inversa_;
    const Tabla* tabla_;
};

QChar CaracterDe(const Mitad& m, unsigned char b) {
    if (b < 0x80) return QChar(b);
    const char16_t u = m[b - 0x80u];
    return u ? QChar(u) : QChar(QChar::ReplacementCharacter);
}

}  // namespace

qsizetype CodificarEn(QStringView texto, PaginaCodigos pagina, char* destino, bool letraBase) {
    return std::min(CodificarHasta(texto, pagina, destino, texto.size(), letraBase), texto.size());
}

qsizetype CodificarHasta(QStringView texto, PaginaCodigos pagina, char* destino, qsizetype ancho, bool letraBase) {
    if (UnidadPorCaracter(texto)) {
        const BytesDeUnidades byte(pagina, letraBase);
        for (const QChar c : texto.first(std::min(texto.size(), ancho))) *destino++ = static_cast<char>(byte(c.unicode()));
        return texto.size();
    }
    const QByteArray bytes = CodificarTexto(texto.toString(), pagina, letraBase);
    std::copy_n(bytes.constData(), std::min(bytes.size(), ancho), destino);
    return bytes.size();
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

qsizetype AnadirEnPagina(QString& destino, QStringView texto, PaginaCodigos pagina, bool letraBase, qsizetype ancho) {
    const Mitad& m = MitadDe(pagina);
    if (UnidadPorCaracter(texto)) {
        const qsizetype n = ancho < 0 ? texto.size() : std::min(texto.size(), ancho);
        const qsizetype inicio = destino.size();
        destino.resize(inicio + n);
        QChar* p = destino.data() + inicio;
        const BytesDeUnidades byte(pagina, letraBase);
        for (const QChar c : texto.first(n)) *p++ = CaracterDe(m, byte(c.unicode()));
        return n;
    }
    QByteArray bytes = CodificarTexto(texto.toString(), pagina, letraBase);
    if (ancho >= 0 && bytes.size() > ancho) bytes.truncate(ancho);
    destino.reserve(destino.size() + bytes.size());
    for (const char c : bytes) destino.append(CaracterDe(m, static_cast<unsigned char>(c)));
    return bytes.size();
}

QString DecodificarTexto(const QByteArray& bytes, PaginaCodigos pagina) {
    const Mitad& m = MitadDe(pagina);
    QString r;
    r.reserve(bytes.size());
    for (const char c : bytes) r.append(CaracterDe(m, static_cast<unsigned char>(c)));
    return r;
}
