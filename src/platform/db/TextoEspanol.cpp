#include "platform/db/TextoEspanol.h"

#include "platform/db/Valor.h"

#include <QChar>
#include <QByteArray>
#include <sqlite3.h>

namespace db {

namespace {

// Decodes one code point; malformed bytes are taken one by one.
inline char32_t Decodificar(const unsigned char*& p, const unsigned char* fin) {
    unsigned char c = *p++;
    if (c < 0x80) return c;
    int resto = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; resto = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; resto = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; resto = 3; }
    else return c;
    for (int i = 0; i < resto; ++i) {
        if (p >= fin || (*p & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

struct Peso {
    std::uint32_t primario;
    std::uint8_t secundario;
};

// Latin-1 letters with marks: base letter and mark number.
struct Marca {
    char base;
    std::uint8_t marca;
};
constexpr Marca kLatin1[64] = {
    // C0..CF: À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    {'A', 1}, {'A', 2}, {'A', 3}, {'A', 4}, {'A', 5}, {'A', 6}, {0, 0}, {'C', 7},
    {'E', 1}, {'E', 2}, {'E', 3}, {'E', 5}, {'I', 1}, {'I', 2}, {'I', 3}, {'I', 5},
    // D0..DF: Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    {0, 0}, {'N', 0}, {'O', 1}, {'O', 2}, {'O', 3}, {'O', 4}, {'O', 5}, {0, 0},
    {'O', 8}, {'U', 1}, {'U', 2}, {'U', 3}, {'U', 5}, {'Y', 2}, {0, 0}, {0, 0},
    // E0..EF
    {'A', 1}, {'A', 2}, {'A', 3}, {'A', 4}, {'A', 5}, {'A', 6}, {0, 0}, {'C', 7},
    {'E', 1}, {'E', 2}, {'E', 3}, {'E', 5}, {'I', 1}, {'I', 2}, {'I', 3}, {'I', 5},
    // F0..FF
    {0, 0}, {'N', 0}, {'O', 1}, {'O', 2}, {'O', 3}, {'O', 4}, {'O', 5}, {0, 0},
    {'O', 8}, {'U', 1}, {'U', 2}, {'U', 3}, {'U', 5}, {'Y', 2}, {0, 0}, {'Y', 5},
};

inline Peso PesoDe(char32_t c) {
    if (c < 0x80) {
        if (c >= 'a' && c <= 'z') c -= 32;
        return {static_cast<std::uint32_t>(c) * 2, 0};
    }
    if (c >= 0xC0 && c <= 0xFF) {
        const Marca& m = kLatin1[c - 0xC0];
        if (m.base) {
            if (c == 0xD1 || c == 0xF1)  // Ñ ñ: a letter of its own after N
                return {static_cast<std::uint32_t>('N') * 2 + 1, 0};
            return {static_cast<std::uint32_t>(m.base) * 2, m.marca};
        }
    }
    char32_t mayuscula = QChar::toUpper(static_cast<char32_t>(c));
    return {static_cast<std::uint32_t>(mayuscula) * 2 + 0x1000, 0};
}

inline bool MismoCaracter(char32_t a, char32_t b) {
    if (a == b) return true;
    Peso pa = PesoDe(a), pb = PesoDe(b);
    return pa.primario == pb.primario && pa.secundario == pb.secundario;
}

int Colacion(void*, int na, const void* a, int nb, const void* b) {
    return CompararTexto(static_cast<const char*>(a), static_cast<std::size_t>(na),
                         static_cast<const char*>(b), static_cast<std::size_t>(nb));
}

void FuncionComo(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite passes like(pattern, text).
    const char* patron = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    int np = sqlite3_value_bytes(argv[0]);
    const char* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    int nt = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, CoincideComo(texto, static_cast<std::size_t>(nt), patron,
                                         static_cast<std::size_t>(np)) ? 1 : 0);
}

struct Cursor {
    const unsigned char* p;
    const unsigned char* fin;
    bool Fin() const { return p >= fin; }
    char32_t Siguiente() { return Decodificar(p, fin); }
    char32_t Mirar() const { const unsigned char* q = p; return Decodificar(q, fin); }
};

// Matches one [..] set at the pattern cursor (just after '['); moves past ']'.
// Returns false in 'valido' when the set has no closing bracket.
bool CoincideConjunto(Cursor& pat, char32_t c, bool& valido) {
    valido = true;
    bool negado = false;
    if (!pat.Fin() && pat.Mirar() == U'!') { pat.Siguiente(); negado = true; }
    bool coincide = false;
    bool primero = true;
    while (true) {
        if (pat.Fin()) { valido = false; return false; }
        char32_t a = pat.Siguiente();
        if (a == U']' && !primero) break;
        primero = false;
        if (!pat.Fin() && pat.Mirar() == U'-') {
            Cursor copia = pat;
            copia.Siguiente();
            if (!copia.Fin() && copia.Mirar() != U']') {
                char32_t b = copia.Siguiente();
                pat = copia;
                std::uint32_t pc = PesoDe(c).primario, pa = PesoDe(a).primario, pb = PesoDe(b).primario;
                if (pa <= pc && pc <= pb) coincide = true;
                continue;
            }
        }
        if (MismoCaracter(a, c)) coincide = true;
    }
    return coincide != negado;
}

// One pattern element (a literal, ?, # or a [..] set) against one character.
// Moves the pattern cursor past the element.
bool CoincideElemento(Cursor& p, char32_t tc) {
    const char32_t pc = p.Siguiente();
    if (pc == U'?') return true;
    if (pc == U'#') return tc >= U'0' && tc <= U'9';
    if (pc == U'[') {
        bool valido = true;
        Cursor copia = p;
        const bool ok = CoincideConjunto(copia, tc, valido);
        if (valido) {
            p = copia;
            return ok;
        }
        // An unclosed '[' is an ordinary character.
    }
    return MismoCaracter(pc, tc);
}

// Every element but '*' takes exactly one character, so on a mismatch only the
// last '*' needs to take one character more: text x pattern steps at most,
// whatever the number of stars.
bool Coincide(Cursor t, Cursor p) {
    bool hayEstrella = false;
    Cursor trasEstrella{nullptr, nullptr};  // pattern just after the last '*'
    Cursor textoEstrella{nullptr, nullptr}; // text where that '*' stops taking characters
    while (true) {
        if (!p.Fin() && p.Mirar() == U'*') {
            while (!p.Fin() && p.Mirar() == U'*') p.Siguiente();
            if (p.Fin()) return true;
            hayEstrella = true;
            trasEstrella = p;
            textoEstrella = t;
            continue;
        }
        if (t.Fin()) {
            if (p.Fin()) return true;
            return false;
        }
        if (!p.Fin()) {
            Cursor pp = p, tt = t;
            if (CoincideElemento(pp, tt.Siguiente())) {
                p = pp;
                t = tt;
                continue;
            }
        }
        // Mismatch, or pattern ended before the text: the last star takes one more.
        if (!hayEstrella) return false;
        textoEstrella.Siguiente();
        t = textoEstrella;
        p = trasEstrella;
    }
}

}  // namespace

int CompararTexto(const char* a, std::size_t na, const char* b, std::size_t nb) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* fa = pa + na;
    const unsigned char* fb = pb + nb;
    int secundaria = 0;
    while (pa < fa && pb < fb) {
        unsigned char ca = *pa, cb = *pb;
        if (ca < 0x80 && cb < 0x80) {  // fast path for plain ASCII
            ++pa; ++pb;
            if (ca == cb) continue;
            if (ca >= 'a' && ca <= 'z') ca -= 32;
            if (cb >= 'a' && cb <= 'z') cb -= 32;
            if (ca != cb) return ca < cb ? -1 : 1;
            continue;
        }
        Peso wa = PesoDe(Decodificar(pa, fa));
        Peso wb = PesoDe(Decodificar(pb, fb));
        if (wa.primario != wb.primario) return wa.primario < wb.primario ? -1 : 1;
        if (secundaria == 0 && wa.secundario != wb.secundario)
            secundaria = wa.secundario < wb.secundario ? -1 : 1;
    }
    if (pa < fa) return 1;
    if (pb < fb) return -1;
    return secundaria;
}

int CompararTexto(const QString& a, const QString& b) {
    QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return CompararTexto(ua.constData(), static_cast<std::size_t>(ua.size()), ub.constData(),
                         static_cast<std::size_t>(ub.size()));
}

bool CoincideComo(const char* texto, std::size_t nt, const char* patron, std::size_t np) {
    Cursor t{reinterpret_cast<const unsigned char*>(texto), reinterpret_cast<const unsigned char*>(texto) + nt};
    Cursor p{reinterpret_cast<const unsigned char*>(patron), reinterpret_cast<const unsigned char*>(patron) + np};
    return Coincide(t, p);
}

bool CoincideComo(const QString& texto, const QString& patron) {
    QByteArray ut = texto.toUtf8(), up = patron.toUtf8();
    return CoincideComo(ut.constData(), static_cast<std::size_t>(ut.size()), up.constData(),
                        static_cast<std::size_t>(up.size()));
}

namespace {

// A Single column's number as the program reads it; Null and text pass.
void FuncionSimple(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER) sqlite3_result_double(ctx, ComoSingle(sqlite3_value_double(argv[0])));
    else sqlite3_result_value(ctx, argv[0]);
}

}  // namespace

void RegistrarTextoEspanol(sqlite3* conexion) {
    sqlite3_create_collation(conexion, kColacion, SQLITE_UTF8, nullptr, &Colacion);
    // The program's own functions serve its own statements only, never a
    // schema of a file from outside.
    sqlite3_create_function(conexion, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                            &FuncionComo, nullptr, nullptr);
    sqlite3_create_function(conexion, kFuncionSimple, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                            &FuncionSimple, nullptr, nullptr);
}

}  // namespace db
