#include "documents/design/TotalesPantalla.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr int kCubetas = 10;

struct Cubeta {
    float tasa = 0;
    float base = 0;
};
using Cubetas = std::array<Cubeta, kCubetas>;

QString Importe(float x) { return FormatearValor(db::Valor(x), gMonedaPrincipal); }
QString Tasa(float x) { return FormatearValor(db::Valor(x)); }
// An amount in another currency, by the factor the calculated fields use; the
// same currency's amounts stay exactly as they are.
float Convertido(float x, double factor) { return factor == 1.0 ? x : static_cast<float>(static_cast<double>(x) * factor); }
// What the foot adds: the figure as its text shows it.
float Mostrado(const QString& texto) { return ASingle(texto); }

void Acumular(Cubetas& cubetas, float tasa, float importe) {
    for (Cubeta& c : cubetas) {
        if (c.tasa == tasa) {
            c.base += importe;
            return;
        }
        if (c.tasa == 0) {
            c.tasa = tasa;
            c.base = importe;
            return;
        }
    }
}

}  // namespace

FigurasPantalla TotalesPantalla(const std::vector<LineasDocumento::Fila>& filas, const CabeceraTotales& cabecera) {
    using namespace lineas;
    FigurasPantalla r;
    r.importes.reserve(filas.size());
    r.negrita.reserve(filas.size());
    Cubetas iva{}, re{};
    float bruto = 0, dtos = 0, ppFilas = 0;
    // The amounts since the last subtotal, each with its row's currency.
    std::vector<std::pair<float, int>> partida;
    for (const LineasDocumento::Fila& f : filas) {
        const auto& c = f.celdas;
        const float precio = ASingle(c[kPrecio]);
        const float cantidad = ASingle(c[kCantidad]);
        const float descuento = ASingle(c[kDescuento]);
        const float propio = precio * cantidad;
        const float importePropio = propio - descuento * propio / 100.0f;
        // What the row counts in the document's currency.
        const int moneda = f.moneda != 0 && cabecera.moneda != 0 ? f.moneda : cabecera.moneda;
        const float linea = Convertido(propio, FactorMoneda(moneda, cabecera.moneda));
        const float dto = descuento * linea / 100.0f;
        const float importe = linea - dto;
        if (LineasDocumento::EsTotalPartida(f)) {
            float subtotal = 0;
            for (const auto& [importePartida, monedaPartida] : partida)
                subtotal += Convertido(importePartida, FactorMoneda(monedaPartida, moneda));
            r.importes.push_back(Importe(subtotal));
            r.negrita.push_back(true);
            partida.clear();
        } else {
            partida.emplace_back(importePropio, moneda);
            r.importes.push_back(Importe(importePropio));
            r.negrita.push_back(false);
        }
        if (LineasDocumento::EsDtoPP(f)) {
            ppFilas += std::fabs(linea);
        } else {
            bruto += linea;
            dtos += dto;
        }
        Acumular(iva, ASingle(c[kIVA]), importe);
        Acumular(re, ASingle(c[kRE]), importe);
    }

    float pp = ASingle(cabecera.descuentoPP);
    float importePP = (bruto - dtos) * pp / 100.0f;
    if (ppFilas != 0) {
        importePP = ppFilas;
        const float neta = bruto - dtos;
        r.descuentoPP = FormatearValor(db::Valor(neta != 0 ? ppFilas * 100.0f / neta : 0.0f), 4);
        // The bases are reduced by the percentage as the box shows it.
        pp = ASingle(r.descuentoPP);
    }
    const float neto = bruto - dtos - importePP;
    r.sumaBruto = Importe(bruto);
    r.dtosLineales = Importe(dtos);
    r.importeDtoPP = Importe(importePP);
    r.sumaNeto = Importe(neto);

    float sumaBases = 0, sumaIVA = 0, sumaRE = 0;
    for (Cubeta& c : iva) {
        c.base -= c.base * pp / 100.0f;
        if (c.tasa == 0) break;
        FilaBases fila;
        fila.base = Importe(c.base);
        sumaBases += Mostrado(fila.base);
        fila.iva = Tasa(c.tasa);
        fila.importeIVA = Importe(c.tasa * c.base / 100.0f);
        sumaIVA += Mostrado(fila.importeIVA);
        r.bases.push_back(std::move(fila));
    }
    for (Cubeta& c : re) {
        c.base -= c.base * pp / 100.0f;
        if (c.tasa == 0) break;
        const QString base = Importe(c.base);
        FilaBases* fila = nullptr;
        for (FilaBases& b : r.bases)
            if (b.base == base) {
                fila = &b;
                break;
            }
        if (!fila) {
            r.bases.push_back(FilaBases{base, {}, {}, {}, {}});
            fila = &r.bases.back();
            sumaBases += Mostrado(base);
        }
        fila->re = Tasa(c.tasa);
        fila->importeRE = Importe(c.tasa * c.base / 100.0f);
        sumaRE += Mostrado(fila->importeRE);
    }
    r.sumaBases = Importe(sumaBases);
    r.sumaIVA = Importe(sumaIVA);
    r.sumaRE = Importe(sumaRE);

    r.importeRetencion = Importe(ASingle(cabecera.retencion) * Mostrado(r.sumaBases) / 100.0f);
    const float total = Mostrado(r.sumaIVA) + Mostrado(r.sumaNeto) + Mostrado(r.sumaRE) + ASingle(cabecera.gastos) +
                        ASingle(cabecera.portes);
    r.total = Importe(Mostrado(Importe(total)) - Mostrado(r.importeRetencion));
    const float mostrado = Mostrado(r.total);
    const auto cambio = static_cast<float>(gCambioMoneda);
    if (!cabecera.enMonedaSecundaria)
        r.otraMoneda = FormatearValor(db::Valor(mostrado / (1.0f / cambio)), 1);
    else
        r.otraMoneda = FormatearValor(db::Valor(mostrado / cambio), 2);

    const float base = cabecera.comisionSobreTotal ? mostrado : Mostrado(r.sumaBases);
    r.comision = Importe(ASingle(cabecera.comision) * base / 100.0f);
    return r;
}
