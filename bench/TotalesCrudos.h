#pragma once
// A document totalled from its header and lines in plain C++, exact, with
// the totalling rules, for the raw passes that read what the program totals:
// exact decimals, the Single fields read as the program reads them, the
// amounts taken to the main currency as the figures keep them.

#include "Comun.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace totales_crudos {

// An exact decimal: m x 10^-e.
struct Fijo {
    __int128 m = 0;
    int e = 0;
};

inline __int128 Potencia(int e) {
    __int128 p = 1;
    while (e-- > 0) p *= 10;
    return p;
}
inline Fijo Escala(const Fijo& a, int e) { return a.e >= e ? a : Fijo{a.m * Potencia(e - a.e), e}; }
inline Fijo operator+(const Fijo& a, const Fijo& b) {
    const int e = std::max(a.e, b.e);
    return {Escala(a, e).m + Escala(b, e).m, e};
}
inline Fijo operator-(const Fijo& a, const Fijo& b) { return a + Fijo{-b.m, b.e}; }
inline Fijo operator*(const Fijo& a, const Fijo& b) { return {a.m * b.m, a.e + b.e}; }
inline Fijo Porcentaje(const Fijo& a, const Fijo& p) { return {a.m * p.m, a.e + p.e + 2}; }
// Half away from zero at d places.
inline Fijo Redondeado(const Fijo& a, int d) {
    if (a.e <= d) return a;
    const __int128 q = Potencia(a.e - d);
    __int128 r = a.m / q;
    const __int128 resto = a.m % q;
    if ((resto < 0 ? -resto : resto) * 2 >= q) r += a.m < 0 ? -1 : 1;
    return {r, d};
}
inline double ADoble(const Fijo& a) {
    if (a.m == 0) return 0;
    // Both exact below 2^53, so the quotient is the nearest double.
    return static_cast<double>(static_cast<long long>(a.m)) / static_cast<double>(static_cast<long long>(Potencia(a.e)));
}
inline bool EsCero(const Fijo& a) { return a.m == 0; }

// A Single field as the program reads it: its shortest decimal, exact.
inline Fijo DeSingle(double x) {
    const float f = static_cast<float>(x);
    if (f == 0) return {};
    // A value of few decimals well above the float's spacing is its own shortest decimal.
    const double ulp = static_cast<double>(std::nextafter(std::fabs(f), INFINITY) - std::fabs(f));
    double p = 1;
    for (int d = 0; d <= 4; ++d, p *= 10) {
        const double s = static_cast<double>(f) * p;  // exact: 24 bits by at most 14
        if (s == std::nearbyint(s) && std::fabs(s) < 9e15) {
            if (ulp < 1 / p) return {static_cast<__int128>(static_cast<long long>(s)), d};
            break;
        }
    }
    char b[32];
    const char* fin = std::to_chars(b, b + sizeof b, f).ptr;
    Fijo r;
    bool negativo = false, punto = false;
    int exponente = 0;
    for (const char* c = b; c < fin; ++c) {
        if (*c == '-') negativo = true;
        else if (*c == '.') punto = true;
        else if (*c == 'e') {
            std::from_chars(c + 1 + (c[1] == '+'), fin, exponente);
            break;
        } else {
            r.m = r.m * 10 + (*c - '0');
            if (punto) ++r.e;
        }
    }
    r.e -= exponente;
    if (r.e < 0) r = {r.m * Potencia(-r.e), 0};
    if (negativo) r.m = -r.m;
    return r;
}
inline Fijo Leido(double x, int d) { return Redondeado(DeSingle(x), d); }

inline int DecimalesMoneda(int moneda) { return moneda == 1 ? gDecimalesPesetas : moneda == 2 ? gDecimalesEuros : 0; }

// An amount of currency moneda in the main currency, as the figures keep it:
// rounded to the main currency's decimals; 0 for a main currency that is neither.
inline double EnPrincipal(double x, int moneda) {
    double v = 0;
    if (gMonedaPrincipal == 1) v = moneda == 1 ? x : x * gCambioMoneda;
    else if (gMonedaPrincipal == 2) v = moneda == 1 ? x / gCambioMoneda : x;
    else return 0;
    return Redondear(v, DecimalesMoneda(gMonedaPrincipal));
}

inline const char* Texto(sqlite3_stmt* st, int i) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? t : "";
}

// A document's total in its own currency, exact, from its header (columns
// 3 on: Moneda, Descuento PP, Gastos, Portes[, Retencion]) and its lines
// (columns 1 on: Articulo, Cantidad, Precio, Descuento, IVA, RE, Descripcion, Alto).
class Documento {
public:
    void Empezar(sqlite3_stmt* h, bool retencion) {
        Empezar(sqlite3_column_int(h, 3), sqlite3_column_double(h, 4), sqlite3_column_double(h, 5), sqlite3_column_double(h, 6),
                retencion ? sqlite3_column_double(h, 7) : 0.0);
    }
    // From the header's stored values: currency, early-payment discount, expenses, carriage, retention.
    void Empezar(int moneda, double descuentoPP, double gastos, double portes, double retencion) {
        moneda_ = moneda;
        dm_ = DecimalesMoneda(moneda_);
        dpp_ = Leido(descuentoPP, gDecimalesDescuento);
        gastos_ = Leido(gastos, dm_);
        portes_ = Leido(portes, dm_);
        ret_ = Leido(retencion, gDecimalesDescuento);
        bruto_ = dtos_ = neto_ = gravado_ = cuotaIVA_ = cuotaRE_ = Fijo{};
    }
    void Linea(sqlite3_stmt* l) {
        const char* articulo = Texto(l, 1);
        const char* descripcion = Texto(l, 7);
        // References to delivery notes, their headings and kept early-payment
        // rows total otherwise; this company has none.
        if (std::strncmp(articulo, "ALBARA", 6) == 0 || std::strncmp(articulo, "Albara", 6) == 0 ||
            (!*articulo && std::strncmp(descripcion, "Albarán nº ", std::strlen("Albarán nº ")) == 0) ||
            (sqlite3_column_double(l, 8) == -1 && sqlite3_column_double(l, 3) == 0 && std::strncmp(descripcion, "Dto. PP:", 8) == 0)) {
            AnotarFalloSQL("el paso crudo no totaliza líneas de albarán ni filas de descuento PP");
            return;
        }
        const Fijo bruto = Leido(sqlite3_column_double(l, 2), gDecimalesCantidades) * Leido(sqlite3_column_double(l, 3), dm_);
        const Fijo dto = Porcentaje(bruto, Leido(sqlite3_column_double(l, 4), gDecimalesDescuento));
        const Fijo neto = bruto - dto;
        bruto_ = bruto_ + bruto;
        dtos_ = dtos_ + dto;
        neto_ = neto_ + neto;
        // Each line's net after the early-payment discount, taxed at its rates.
        const Fijo base = neto - Porcentaje(neto, dpp_);
        const Fijo iva = DeSingle(sqlite3_column_double(l, 5)), re = DeSingle(sqlite3_column_double(l, 6));
        if (!EsCero(iva) || !EsCero(re)) gravado_ = gravado_ + base;
        if (!EsCero(iva)) cuotaIVA_ = cuotaIVA_ + Porcentaje(base, iva);
        if (!EsCero(re)) cuotaRE_ = cuotaRE_ + Porcentaje(base, re);
    }
    Fijo Total() const {
        const Fijo sumaNeto = bruto_ - dtos_ - Porcentaje(neto_, dpp_);
        const Fijo retencion = Redondeado(Porcentaje(gravado_, ret_), dm_);
        return Redondeado(sumaNeto + gastos_ + portes_, dm_) + Redondeado(cuotaIVA_, dm_) + Redondeado(cuotaRE_, dm_) - retencion;
    }
    int Moneda() const { return moneda_; }

private:
    int moneda_ = 0, dm_ = 0;
    Fijo dpp_, gastos_, portes_, ret_, bruto_, dtos_, neto_, gravado_, cuotaIVA_, cuotaRE_;
};

// The total of an invoice of delivery notes: their lines (read by 'lineas',
// the note's number bound) under one header of the notes' expenses and
// carriage, in the main currency, without early-payment discount.
inline Fijo TotalDeNotas(sqlite3_stmt* lineas, const std::vector<int>& notas, double gastos, double portes) {
    Documento d;
    d.Empezar(gMonedaPrincipal, 0, gastos, portes, 0);
    for (int nota : notas) {
        sqlite3_bind_int(lineas, 1, nota);
        int paso = SQLITE_ROW;
        while ((paso = sqlite3_step(lineas)) == SQLITE_ROW) d.Linea(lineas);
        if (paso != SQLITE_DONE) AnotarFalloSQL(sqlite3_db_handle(lineas), sqlite3_sql(lineas));
        sqlite3_reset(lineas);
    }
    return d.Total();
}

// A payment form's three receipts or payments of 'total' (forma reads its
// three percentages): each its percentage at the main currency's decimals,
// the last one what is left, as the schedule shares it.
inline std::array<double, 3> Repartir(sqlite3_stmt* forma, const Fijo& total) {
    std::array<Fijo, 3> partes;
    if (sqlite3_step(forma) != SQLITE_ROW) AnotarFalloSQL(sqlite3_db_handle(forma), sqlite3_sql(forma));
    const int dm = DecimalesMoneda(gMonedaPrincipal);
    Fijo suma;
    for (std::size_t i = 0; i < 3; ++i) {
        partes[i] = Redondeado(Porcentaje(total, DeSingle(sqlite3_column_double(forma, static_cast<int>(i)))), dm);
        suma = suma + partes[i];
    }
    sqlite3_reset(forma);
    partes[2] = Redondeado(partes[2] + (total - suma), dm);
    return {ADoble(partes[0]), ADoble(partes[1]), ADoble(partes[2])};
}

}  // namespace totales_crudos
