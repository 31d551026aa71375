#include "documents/design/TotalesPantalla.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Valor.h"

#include <array>
#include <map>
#include <utility>

namespace {

using exacto::Decimal;

constexpr int kCubetas = 10;

struct Cubeta {
    float tasa = 0;
    Decimal base;
};
using Cubetas = std::array<Cubeta, kCubetas>;

// A box or cell as the program reads it (a Single), exact from there on.
Decimal Leido(const QString& texto) { return Decimal::DeDoble(db::ComoSingle(ASingle(texto))); }
// The code a currency's amounts are shown with: the main currency's for none.
int Codigo(int moneda) { return moneda == 1 || moneda == 2 ? moneda : gMonedaPrincipal; }
// An amount as shown in its currency: rounded there on its exact value; the
// foot adds the figures so rounded, as their texts show them.
Decimal Mostrado(const Decimal& x, int moneda) { return x.Redondeado(DecimalesDeCodigo(Codigo(moneda))); }
QString Importe(const Decimal& x, int moneda) { return FormatearValor(db::Valor(Mostrado(x, moneda).ADoble()), Codigo(moneda)); }
QString Tasa(float x) { return FormatearValor(db::Valor(x)); }

void Acumular(Cubetas& cubetas, float tasa, const Decimal& importe) {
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

// What a row adds to the tax table, before any early-payment discount.
struct Aporte {
    float iva = 0, re = 0;
    Decimal importe;
    std::int32_t origen = 0;  // its delivery note, or below 0 its group of the document's own rows
};

// A delivery note's rows on screen: their net and the discount of its early-payment rows.
struct Nota {
    Decimal neto, descuento;
    bool conDescuento = false;
};

}  // namespace

FigurasPantalla TotalesPantalla(const std::vector<LineasDocumento::Fila>& filas, const CabeceraTotales& cabecera) {
    using namespace lineas;
    FigurasPantalla r;
    r.importes.reserve(filas.size());
    r.negrita.reserve(filas.size());
    const int monedaDoc = cabecera.moneda;
    Decimal bruto, dtos, ppFilas;
    std::vector<Aporte> aportes;
    aportes.reserve(filas.size());
    std::map<std::int32_t, Nota> notas;
    // The amounts since the last subtotal, each with its row's currency.
    std::vector<std::pair<Decimal, int>> partida;
    // The document's own rows in groups, as a saved document keeps its notes'
    // rows: a heading or an early-payment row closes one.
    std::int32_t grupoPropio = -1;
    for (const LineasDocumento::Fila& f : filas) {
        const auto& c = f.celdas;
        if (f.origen == 0 && EsCabeceraAlbaran(c[kArticulo], c[kDescripcion])) --grupoPropio;
        const std::int32_t grupo = f.origen != 0 ? f.origen : grupoPropio;
        const Decimal descuento = Leido(c[kDescuento]);
        // The quantity as the line stores and bills it.
        const Decimal propio = Leido(c[kPrecio]) * Decimal::DeDoble(db::ComoSingle(CantidadDeTexto(c[kCantidad])));
        const Decimal importePropio = propio - propio.Porcentaje(descuento);
        // What the row counts in the document's currency.
        const int moneda = f.moneda != 0 && monedaDoc != 0 ? f.moneda : monedaDoc;
        const Decimal linea = ConvertirMoneda(propio, moneda, monedaDoc);
        const Decimal dto = linea.Porcentaje(descuento);
        const Decimal importe = linea - dto;
        if (LineasDocumento::EsTotalPartida(f)) {
            Decimal subtotal;
            for (const auto& [importePartida, monedaPartida] : partida) subtotal += ConvertirMoneda(importePartida, monedaPartida, moneda);
            r.importes.push_back(Importe(subtotal, moneda));
            r.negrita.push_back(true);
            partida.clear();
        } else {
            partida.emplace_back(importePropio, moneda);
            r.importes.push_back(Importe(importePropio, moneda));
            r.negrita.push_back(false);
        }
        if (LineasDocumento::EsDtoPP(f)) {
            // A kept row holds its discount as Cantidad, in the row's currency.
            const Decimal descuento = EsFilaDtoPPGuardada(c[kDescripcion], ASingle(c[kAlto]), ASingle(c[kPrecio]))
                                          ? ConvertirMoneda(Leido(c[kCantidad]), moneda, monedaDoc).Absoluto()
                                          : linea.Absoluto();
            ppFilas += descuento;
            Nota& n = notas[grupo];
            n.descuento += descuento;
            n.conDescuento = true;
            if (f.origen == 0) --grupoPropio;
            continue;
        }
        bruto += linea;
        dtos += dto;
        notas[grupo].neto += importe;
        aportes.push_back({ASingle(c[kIVA]), ASingle(c[kRE]), importe, grupo});
    }

    const Decimal neta = bruto - dtos;
    Decimal importePP = neta.Porcentaje(Leido(cabecera.descuentoPP));
    // Rows of no note with a discount of its own: the box's percentage, or
    // with early-payment rows the one the rows of no shown note make, as the
    // box shows it.
    Decimal pp = Leido(cabecera.descuentoPP);
    if (ppFilas != Decimal()) {
        importePP = ppFilas;
        r.descuentoPP = FormatearValor(db::Valor((ppFilas * Decimal::DeEntero(100)).Dividido(neta, DecimalesDeCodigo(4)).ADoble()), 4);
        Decimal resto = ppFilas, netoResto = neta;
        for (const auto& [grupo, n] : notas)
            if (n.conDescuento && !n.neto.EsCero()) {
                resto -= n.descuento;
                netoResto -= n.neto;
            }
        pp = (resto * Decimal::DeEntero(100)).Dividido(netoResto, DecimalesDeCodigo(4));
    }
    // Each delivery note's rows go into the table after its own discount.
    Cubetas iva{}, re{};
    for (const Aporte& a : aportes) {
        const auto n = notas.find(a.origen);
        const Decimal base = n != notas.end() && n->second.conDescuento && !n->second.neto.EsCero()
                                 ? a.importe - (a.importe * n->second.descuento).Dividido(n->second.neto)
                                 : a.importe - a.importe.Porcentaje(pp);
        Acumular(iva, a.iva, base);
        Acumular(re, a.re, base);
    }
    const Decimal neto = neta - importePP;
    r.sumaBruto = Importe(bruto, monedaDoc);
    r.dtosLineales = Importe(dtos, monedaDoc);
    r.importeDtoPP = Importe(importePP, monedaDoc);
    r.sumaNeto = Importe(neto, monedaDoc);

    Decimal sumaBases, sumaIVA, sumaRE;
    for (const Cubeta& c : iva) {
        if (c.tasa == 0) break;
        FilaBases fila;
        fila.base = Importe(c.base, monedaDoc);
        sumaBases += Mostrado(c.base, monedaDoc);
        fila.iva = Tasa(c.tasa);
        const Decimal cuota = c.base.Porcentaje(Decimal::DeDoble(db::ComoSingle(c.tasa)));
        fila.importeIVA = Importe(cuota, monedaDoc);
        sumaIVA += Mostrado(cuota, monedaDoc);
        r.bases.push_back(std::move(fila));
    }
    for (const Cubeta& c : re) {
        if (c.tasa == 0) break;
        const QString base = Importe(c.base, monedaDoc);
        FilaBases* fila = nullptr;
        for (FilaBases& b : r.bases)
            if (b.base == base) {
                fila = &b;
                break;
            }
        if (!fila) {
            r.bases.push_back(FilaBases{base, {}, {}, {}, {}});
            fila = &r.bases.back();
            sumaBases += Mostrado(c.base, monedaDoc);
        }
        fila->re = Tasa(c.tasa);
        const Decimal cuota = c.base.Porcentaje(Decimal::DeDoble(db::ComoSingle(c.tasa)));
        fila->importeRE = Importe(cuota, monedaDoc);
        sumaRE += Mostrado(cuota, monedaDoc);
    }
    r.sumaBases = Importe(sumaBases, monedaDoc);
    r.sumaIVA = Importe(sumaIVA, monedaDoc);
    r.sumaRE = Importe(sumaRE, monedaDoc);

    const Decimal retencion = Mostrado(Mostrado(sumaBases, monedaDoc).Porcentaje(Leido(cabecera.retencion)), monedaDoc);
    r.importeRetencion = Importe(retencion, monedaDoc);
    const Decimal total = Mostrado(Mostrado(sumaIVA, monedaDoc) + Mostrado(neto, monedaDoc) + Mostrado(sumaRE, monedaDoc) +
                                       Leido(cabecera.gastos) + Leido(cabecera.portes),
                                   monedaDoc) -
                          retencion;
    r.total = Importe(total, monedaDoc);
    const Decimal cambio = Decimal::DeDoble(gCambioMoneda);
    if (!cabecera.enMonedaSecundaria)
        r.otraMoneda = FormatearValor(db::Valor((total * cambio).Redondeado(DecimalesDeCodigo(1)).ADoble()), 1);
    else
        r.otraMoneda = FormatearValor(db::Valor(total.Dividido(cambio, DecimalesDeCodigo(2)).ADoble()), 2);

    const Decimal base = cabecera.comisionSobreTotal ? total : Mostrado(sumaBases, monedaDoc);
    r.comision = Importe(base.Porcentaje(Leido(cabecera.comision)), monedaDoc);
    return r;
}
