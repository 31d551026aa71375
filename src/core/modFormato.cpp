#include "core/modFormato.h"

#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

[[noreturn]] void TiposNoCoinciden() {
    throw ErrorSistema(errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
}
[[noreturn]] void Desbordamiento() {
    throw ErrorSistema(errores::Desbordamiento, QStringLiteral("Desbordamiento"));
}
[[noreturn]] void ArgumentoNoValido() {
    throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}

// Significant digits of a value's decimal text: a Double's, and a Single's
// too, since its payload is the double of its shortest decimal.
constexpr int kCifras = 15;

// Digits and exponent of a value's decimal text: valor = 0.D * 10^exp.
struct Decimal {
    bool negativo = false;
    std::string digitos;  // without leading zeros; empty for zero
    int exponente = 0;    // position of the decimal point after the first digit group
};

Decimal Descomponer(double valor) {
    Decimal d;
    if (valor == 0 || !std::isfinite(valor)) return d;
    d.negativo = valor < 0;
    // to_chars ignores the C library's locale: "d.ddddde+XX" under every LANG.
    // The shortest text that reads back as the value is what rounding it to
    // kCifras digits gives whenever it has no more digits than that: the
    // value lies within half its last binary place of it, far less than half
    // a place of the kCifras-th digit. Only longer texts need the rounding,
    // which costs several times as much.
    char buf[64];
    const double absoluto = std::fabs(valor);
    char* fin = std::to_chars(buf, buf + sizeof buf, absoluto, std::chars_format::scientific).ptr;
    const char* e = std::find(buf, fin, 'e');
    const std::ptrdiff_t cifras = e - buf - (e - buf > 1 ? 1 : 0);
    if (cifras > kCifras || absoluto < std::numeric_limits<double>::min()) {
        fin = std::to_chars(buf, buf + sizeof buf, absoluto, std::chars_format::scientific, kCifras - 1).ptr;
        e = std::find(buf, fin, 'e');
    }
    // Read in place: every number a list or a printed page shows comes here.
    int exp10 = 0;
    const char* pe = e + 1;
    if (*pe == '+') ++pe;
    std::from_chars(pe, fin, exp10);
    for (const char* c = buf; c < e; ++c)
        if (*c != '.') d.digitos.push_back(*c);
    d.exponente = exp10 + 1;
    while (!d.digitos.empty() && d.digitos.back() == '0') d.digitos.pop_back();
    return d;
}

// Rounds the digits to 'decimales' places, halves away from zero.
void RedondearDecimal(Decimal& d, int decimales) {
    if (d.digitos.empty()) return;
    const int corte = d.exponente + decimales;  // digits kept
    if (corte >= static_cast<int>(d.digitos.size())) return;
    if (corte < 0) { d.digitos.clear(); d.exponente = 0; return; }
    const bool subir = d.digitos[static_cast<std::size_t>(corte)] >= '5';
    d.digitos.resize(static_cast<std::size_t>(corte));
    if (subir) {
        int i = corte - 1;
        while (i >= 0 && d.digitos[static_cast<std::size_t>(i)] == '9') {
            d.digitos[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digitos.insert(d.digitos.begin(), '1');
            ++d.exponente;
        } else {
            ++d.digitos[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digitos.empty() && d.digitos.back() == '0') d.digitos.pop_back();
    // Nothing left is zero: no place of the fraction to keep.
    if (d.digitos.empty()) d.exponente = 0;
}

// Integer and fraction digit strings of a decimal, the fraction padded to 'decimales'.
void Partes(const Decimal& d, int decimales, std::string& entera, std::string& fraccion) {
    entera.clear();
    fraccion.clear();
    const int n = static_cast<int>(d.digitos.size());
    for (int i = 0; i < d.exponente; ++i) entera.push_back(i < n ? d.digitos[static_cast<std::size_t>(i)] : '0');
    if (entera.empty()) entera = "0";
    for (int i = d.exponente; i < n; ++i) {
        if (i < 0) fraccion.push_back('0');
        else fraccion.push_back(d.digitos[static_cast<std::size_t>(i)]);
    }
    if (decimales >= 0) {
        if (static_cast<int>(fraccion.size()) < decimales) fraccion.append(static_cast<std::size_t>(decimales) - fraccion.size(), '0');
        if (static_cast<int>(fraccion.size()) > decimales) fraccion.resize(static_cast<std::size_t>(decimales));
    }
}

// The text of a decimal: its sign, its whole part (grouped by thousands
// when 'agrupar'), and past the separator its fraction, cut or padded to
// 'decimales' places (every digit for -1); no separator without a fraction.
// Written in place: every number a list or a page shows is made here.
QString Texto(const Decimal& d, int decimales, bool agrupar) {
    const int n = static_cast<int>(d.digitos.size());
    const int enteras = std::max(d.exponente, 1);
    const int fraccion = decimales >= 0 ? decimales : std::max(n - d.exponente, 0);
    const auto cifra = [&](int i) { return QLatin1Char(i >= 0 && i < n ? d.digitos[static_cast<std::size_t>(i)] : '0'); };
    QString r;
    r.resize(2 + enteras + enteras / 3 + fraccion);
    QChar* const inicio = r.data();
    QChar* p = inicio;
    if (d.negativo && n > 0) *p++ = QLatin1Char('-');
    if (d.exponente <= 0) *p++ = QLatin1Char('0');
    for (int i = 0; i < d.exponente; ++i) {
        if (agrupar && i > 0 && (d.exponente - i) % 3 == 0) *p++ = gSeparadorMiles;
        *p++ = cifra(i);
    }
    if (fraccion > 0) {
        *p++ = gSeparadorDecimal;
        for (int k = 0; k < fraccion; ++k) *p++ = cifra(d.exponente + k);
    }
    r.truncate(p - inicio);
    return r;
}

QString FormatearNumero(double x, int tipo) {
    if (tipo == kSinTipo) {
        // The general form: every significant digit, grouped only when whole.
        const Decimal d = Descomponer(x);
        const bool entero = static_cast<int>(d.digitos.size()) <= d.exponente;
        return Texto(d, -1, entero);
    }
    const bool hastaSeis = tipo == 9;
    const int decimales = hastaSeis ? 6 : DecimalesDeCodigo(tipo);
    Decimal d = Descomponer(x);
    RedondearDecimal(d, decimales);
    return Texto(d, hastaSeis ? -1 : decimales, true);
}

}  // namespace

int DecimalesDeCodigo(int tipo) {
    switch (tipo) {
    case 1: return gDecimalesPesetas;
    case 2: return gDecimalesEuros;
    case 3: return gDecimalesCantidades;
    case 4: return gDecimalesDescuento;
    case 5: return gDecimalesUnidades;
    case 6: return gDecimalesAncho;
    default: return 0;
    }
}

std::string TextoDecimal(double valor, int decimales) {
    Decimal d = Descomponer(valor);
    RedondearDecimal(d, decimales);
    std::string entera, fraccion;
    Partes(d, decimales, entera, fraccion);
    std::string r = (d.negativo && !d.digitos.empty() ? "-" : "") + entera;
    if (!fraccion.empty()) r += "." + fraccion;
    return r;
}

namespace {

// Rounding straight on the binary value gives the decimal text's answer
// whenever the value is far from a half: the significant digits the text keeps
// cannot move it across. Near a half, or past those digits, the text decides.
bool RedondeoDirecto(double valor, int decimales, double& resultado) {
    static const double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimales < 0 || decimales > 15) return false;
    const double escala = potencias[decimales];
    const double escalado = std::fabs(valor) * escala;
    if (escalado >= potencias[kCifras]) return false;
    const double base = std::floor(escalado);
    const double fraccion = escalado - base;
    const double ruido = escalado * 5.0 / potencias[kCifras] + 1e-12;
    if (std::fabs(fraccion - 0.5) <= ruido) return false;
    const double r = (base + (fraccion > 0.5 ? 1.0 : 0.0)) / escala;
    resultado = valor < 0 ? -r : r;
    return true;
}

}  // namespace

static double LeerDecimal(const std::string& texto) {
    double x = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), x);
    return x;
}

double Redondear(double valor, int decimales) {
    if (!std::isfinite(valor)) return valor;
    double r;
    if (RedondeoDirecto(valor, decimales, r)) return r;
    return LeerDecimal(TextoDecimal(valor, decimales));
}

QString FormatearValor(const db::Valor& valor, int tipo) {
    using db::TipoValor;
    switch (valor.Tipo()) {
    case TipoValor::Vacio: case TipoValor::Nulo: return QString();
    case TipoValor::Entero: case TipoValor::Largo: {
        const long long n = valor.EnteroBruto();
        if (tipo == 99) {
            // A postal code of 0 is one never given: it shows and prints empty.
            if (n == 0) return QString();
            QString r = QString::number(n < 0 ? -n : n).rightJustified(5, QLatin1Char('0'));
            return n < 0 ? QLatin1Char('-') + r : r;
        }
        return QString::number(n);
    }
    // A Single's payload is already its shortest decimal: every digit shows.
    case TipoValor::Single: case TipoValor::Doble: case TipoValor::Moneda:
        return FormatearNumero(valor.RealBruto(), tipo);
    case TipoValor::Fecha: {
        const QDate d = valor.Fecha();
        if (d == FechaCero()) return QString();
        // Four-digit years written directly: the lists show a date on every
        // row, and the calendar's general formatting is most of their cost.
        if (d.year() < 1000 || d.year() > 9999) return d.toString(QStringLiteral("dd-MM-yyyy"));
        char texto[11];
        std::snprintf(texto, sizeof texto, "%02d-%02d-%04d", d.day(), d.month(), d.year());
        return QString::fromLatin1(texto, 10);
    }
    case TipoValor::Texto: return valor.TextoBruto();
    case TipoValor::Booleano: return valor.Booleano() ? QStringLiteral("Si") : QStringLiteral("No");
    case TipoValor::Byte: return QString::number(valor.EnteroBruto());
    }
    return QString();
}

QString CodigoPostalFichero(const db::Valor& valor) {
    const QString texto = FormatearValor(valor, 99);
    const bool entero = valor.Tipo() == db::TipoValor::Entero || valor.Tipo() == db::TipoValor::Largo;
    return texto.isEmpty() && entero ? QStringLiteral("00000") : texto;
}

bool LeerNumero(const QString& texto, double& valor) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    std::string s;
    bool punto = false, digitos = false, exponente = false;
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        if (t[0] == QLatin1Char('-')) s.push_back('-');
        ++i;
    }
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            s.push_back(static_cast<char>(c.unicode()));
            digitos = true;
        } else if (c == gSeparadorDecimal && !punto && !exponente) {
            s.push_back('.');
            punto = true;
        } else if (c == gSeparadorMiles && !punto && !exponente && digitos) {
            continue;  // grouping inside the whole part
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && digitos && !exponente) {
            s.push_back('e');
            exponente = true;
            if (i + 1 < n && (t[i + 1] == QLatin1Char('+') || t[i + 1] == QLatin1Char('-'))) {
                s.push_back(static_cast<char>(t[i + 1].unicode()));
                ++i;
            }
            if (i + 1 >= n) return false;
        } else {
            return false;
        }
    }
    if (!digitos) return false;
    // from_chars reads '.' whatever the C library's locale says.
    const char* fin = s.c_str() + s.size();
    const auto [ptr, ec] = std::from_chars(s.c_str(), fin, valor);
    return ec == std::errc() && ptr == fin && std::isfinite(valor);
}

std::int32_t CodigoDeTexto(const QString& texto) {
    const int p = texto.indexOf(QLatin1Char('-'));
    if (p <= 0) ArgumentoNoValido();  // no dash, or the dash first
    return ALargo(texto.left(p - 1));
}

bool EsNumerico(const QString& texto) {
    double x = 0;
    return LeerNumero(texto, x);
}

exacto::Decimal ImporteDeTexto(const QString& texto) { return exacto::Decimal::DeDoble(ADoble(texto)); }

double ADoble(const QString& texto) {
    if (texto.isEmpty()) return 0;
    double x = 0;
    return LeerNumero(texto, x) ? x : 0;
}

namespace {

// The number ASingle reads from a text, at double precision; false for none.
bool LeerParaSingle(const QString& texto, double& x) {
    if (texto.isEmpty() || texto == QLatin1String("-")) return false;
    const QString t = texto.size() >= 2 && texto.startsWith(QLatin1String("--")) ? texto.mid(2) : texto;
    return LeerNumero(t, x);
}

}  // namespace

float ASingle(const QString& texto) {
    double x = 0;
    if (!LeerParaSingle(texto, x) || std::fabs(x) > std::numeric_limits<float>::max()) return 0;
    return static_cast<float>(x);
}

namespace {

// The field a figure message names: its box's caption, or this one.
QString CampoNombrado(const QString& rotulo) {
    return rotulo.isEmpty() ? QStringLiteral("este campo") : QStringLiteral("el campo «%1»").arg(rotulo);
}

}  // namespace

QString AvisoCifrasSingle(const QString& texto, int decimales, const QString& rotulo) {
    double x = 0;
    if (!LeerParaSingle(texto, x)) return QString();
    const double guardado = db::DecimalDeSingle(ASingle(texto));
    // Compared as each would be shown: a quantity's rounding to its decimals is no loss.
    const auto cifras = [](double v) {
        const Decimal d = Descomponer(v);
        return std::pair(d.digitos, d.exponente);
    };
    if (decimales < 0 ? cifras(x) == cifras(guardado) : TextoDecimal(x, decimales) == TextoDecimal(guardado, decimales)) return QString();
    return QStringLiteral("El número %1 no cabe en %2, que guarda unas siete cifras. Escríbalo con menos cifras.")
        .arg(texto.trimmed(), CampoNombrado(rotulo));
}

QString AvisoCifrasEnteras(const QString& texto, std::int64_t minimo, std::int64_t maximo, const QString& rotulo) {
    double x = 0;
    if (texto.isEmpty() || !LeerNumero(texto, x)) return QString();
    if (x == std::trunc(x) && x >= static_cast<double>(minimo) && x <= static_cast<double>(maximo)) return QString();
    return QStringLiteral("El número %1 no cabe en %2, que guarda números enteros de %3 a %4.")
        .arg(texto.trimmed(), CampoNombrado(rotulo), FormatearNumero(static_cast<double>(minimo), kSinTipo),
             FormatearNumero(static_cast<double>(maximo), kSinTipo));
}

QString AvisoCifrasCampo(const QString& texto, db::TipoCampo tipo, int formato, const QString& rotulo) {
    switch (tipo) {
    case db::TipoCampo::Byte: return AvisoCifrasEnteras(texto, 0, 255, rotulo);
    case db::TipoCampo::Entero: return AvisoCifrasEnteras(texto, -32768, 32767, rotulo);
    case db::TipoCampo::Largo:
    case db::TipoCampo::Contador:
        return AvisoCifrasEnteras(texto, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), rotulo);
    case db::TipoCampo::Single: return AvisoCifrasSingle(texto, formato == kSinTipo ? kSinTipo : DecimalesDeCodigo(formato), rotulo);
    default: return QString();
    }
}

QString CifraAlSalir(const QString& texto, int formato) {
    if (!AvisoCifrasCampo(texto, db::TipoCampo::Single, formato).isEmpty()) return texto;
    return FormatearValor(db::Valor(ASingle(texto)), formato);
}

std::int32_t ALargo(const QString& texto) {
    if (texto.isEmpty()) return 0;
    double x = 0;
    if (!LeerNumero(texto, x)) return 0;
    const double r = std::nearbyint(x);  // a half goes to the even neighbour
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(r);
}

std::int16_t AEntero(const QString& texto) {
    if (texto.isEmpty()) return 0;
    double x = 0;
    if (!LeerNumero(texto, x)) return 0;
    const double r = std::nearbyint(x);
    if (r < -32768 || r > 32767) return 0;
    return static_cast<std::int16_t>(r);
}

std::uint8_t AByte(const QString& texto) {
    if (texto.isEmpty()) return 0;
    double x = 0;
    if (!LeerNumero(texto, x)) TiposNoCoinciden();
    const double r = std::nearbyint(x);
    if (r < 0 || r > 255) Desbordamiento();
    return static_cast<std::uint8_t>(r);
}

bool LeerFecha(const QString& texto, QDate& fecha) {
    QString t = texto.trimmed();
    // A time after the date is allowed and dropped.
    const int espacio = t.indexOf(QLatin1Char(' '));
    if (espacio > 0) t = t.left(espacio);
    if (t.isEmpty()) return false;
    QStringList partes;
    QString actual;
    for (QChar c : t) {
        if (c.isDigit()) actual += c;
        else if (c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.')) {
            partes << actual;
            actual.clear();
        } else {
            return false;
        }
    }
    partes << actual;
    for (const QString& p : partes)
        if (p.isEmpty()) return false;
    int d, m, a;
    if (partes.size() == 3 && partes[0].size() == 4) {  // year first
        a = partes[0].toInt(); m = partes[1].toInt(); d = partes[2].toInt();
    } else if (partes.size() == 3) {
        d = partes[0].toInt(); m = partes[1].toInt(); a = partes[2].toInt();
        if (partes[2].size() <= 2) a += a < 30 ? 2000 : 1900;
        else if (partes[2].size() != 4) return false;
    } else if (partes.size() == 2) {
        d = partes[0].toInt(); m = partes[1].toInt(); a = QDate::currentDate().year();
    } else {
        return false;
    }
    QDate f(a, m, d);
    if (!f.isValid()) return false;
    fecha = f;
    return true;
}

QDate AFecha(const QString& texto) {
    if (texto.isEmpty()) return FechaCero();
    QDate f;
    if (!LeerFecha(texto, f)) TiposNoCoinciden();
    return f;
}

QString FechaSQL(const QString& fecha) {
    QDate f;
    if (!LeerFecha(fecha, f)) TiposNoCoinciden();
    return f.toString(QStringLiteral("yyyy-MM-dd"));
}

bool EsBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

int DiasDelMes(int mes, int anio) {
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return EsBisiesto(anio) ? 29 : 28;
    default: return 30;
    }
}

QString Singular(const QString& palabra) {
    if (palabra.isEmpty()) ArgumentoNoValido();
    QString r = palabra.left(palabra.size() - 1);
    if (!r.isEmpty() && r.back().toUpper() == QLatin1Char('E')) r.chop(1);
    return r;
}

bool EsMasculino(const QString& palabra) {
    // The gender is the first word's: "Albaranes de Venta" is masculine.
    const QString primera = palabra.trimmed().section(QLatin1Char(' '), 0, 0);
    const QString s = Singular(primera.isEmpty() ? palabra : primera);
    return s.isEmpty() || s.back().toLower() != QLatin1Char('a');
}

QString SingularDocumento(const QString& nombre) {
    const int p = nombre.indexOf(QLatin1Char(' '));
    if (p < 0) return Singular(nombre);
    return Singular(nombre.left(p)) + QLatin1Char(' ') + nombre.mid(p + 1);
}
