#include "core/modCodificacion.h"

#include <QChar>

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char32_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character, or -1 when the code page has none.
int Byte(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == u) return 0x80 + i;
    return -1;
}

bool EsControl(char32_t u) { return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0); }

}  // namespace

QByteArray TextoWindows1252(const QString& texto, bool controlesEnBlanco) {
    QByteArray r;
    r.reserve(texto.size());
    for (const char32_t u : texto.toUcs4()) {
        if (controlesEnBlanco && EsControl(u)) {
            r.append(' ');
            continue;
        }
        int b = Byte(u);
        if (b < 0 && u <= 0xFFFF) {
            // A letter with a mark the code page lacks: its base letter.
            const QString partes = QChar(static_cast<char16_t>(u)).decomposition();
            if (!partes.isEmpty()) b = Byte(partes.at(0).unicode());
        }
        r.append(static_cast<char>(b < 0 ? '?' : b));
    }
    return r;
}
