#include "calc/modTotales.h"

#include "core/TiposDocumento.h"
#include "core/Decimal.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/LecturaAparte.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using exacto::Decimal;

struct Cubeta {
    double tipo = 0;
    Decimal base;  // the nets of its lines, each after its own document's early-payment discount
};

// What the lines of a document and of its included delivery notes add up.
struct Acumulado {
    // Every distinct rate in the order the lines bring it, each with its base.
    std::vector<Cubeta> iva, re;
    Decimal baseSoloRE;           // nets of lines with RE and no IVA: their base counts once
    QSet<QString> enCurso;        // documents being totalled, against reference loops
    int monedaDestino = 0;        // the currency of the document totalled; 0 until it is read
    const LineasLeidas* leidas = nullptr;  // lines the caller read already
    // Totals made apart: every read goes through this connection of their own.
    db::LecturaAparte* aparte = nullptr;
    const PreparacionTotales* preparacion = nullptr;
};

// A line's net into its rate's bucket; a rate not yet seen opens one. A rate of 0 is in none.
void Sumar(std::vector<Cubeta>& cubetas, double tipo, const Decimal& base) {
    if (tipo == 0) return;
    for (Cubeta& c : cubetas)
        if (c.tipo == tipo) {
            c.base += base;
            return;
        }
    cubetas.push_back({tipo, base});
}

// Any name that is not a sales kind counts as a purchase.
bool EsVenta(const QString& tipo) {
    const tipos::TipoDocumento* t = tipos::TipoDe(tipo);
    return t && t->lado == tipos::Lado::Ventas;
}

// The RE rates by the IVA class they go with, the named figure each adds
// to: the super-reduced (0,5, 0,62) "RE 0.5%", the reduced (1, 1,4) "RE 1%",
// the general (1,75, 4, 5,2) and any higher one "RE 4%". Every rate has
// one, so the three figures always add up to "Importe RE".
std::size_t ClaseRE(double tipo) { return tipo < 1 ? 0 : tipo < 1.75 ? 1 : 2; }

// A Single as read (its shortest decimal), rounded to a kind's decimals.
Decimal Leido(double x, int decimales) { return Decimal::DeDoble(x).Redondeado(decimales); }

// The queries of one document kind in one file, built once per structure.
struct Consultas {
    std::shared_ptr<const db::DefinicionTabla> cabecera;
    // The header's fields the totals read, and the statements of one document.
    db::SentenciaSql columnas, sqlCabecera, sqlLineas;
    int moneda = -1, dpp = -1, gastos = -1, portes = -1, retencion = -1, comision = -1, aplicar = -1;
};

const Consultas& ConsultasDe(db::BaseDatos& bd, const QString& tipo, const QString& origen) {
    static QHash<QString, Consultas> cache;
    const auto def = bd.TableDefPtr(tipos::CabeceraDe(tipo), origen);
    Consultas& q = cache[origen + QLatin1Char('|') + tipo];
    if (q.cabecera == def) return q;
    q = Consultas{};
    q.cabecera = def;
    // Only the fields the kind has: purchases carry no commission, only sales invoices a retention.
    std::vector<db::SentenciaSql> columnas;
    int* posiciones[] = {&q.moneda, &q.dpp, &q.gastos, &q.portes, &q.retencion, &q.comision, &q.aplicar};
    const char* nombres[] = {"Moneda", "Descuento PP", "Gastos", "Portes", "Retencion", "Comision", "Aplicar Comision"};
    for (int k = 0; k < 7; ++k) {
        if (!def->Campo(QString::fromLatin1(nombres[k]))) continue;
        *posiciones[k] = static_cast<int>(columnas.size());
        columnas.push_back(db::Identificador::De(QString::fromLatin1(nombres[k])));
    }
    if (columnas.empty()) columnas.push_back("1");
    q.columnas = db::SentenciaSql::Unir(columnas, ", ");
    q.sqlCabecera = db::SentenciaSql("SELECT %1 FROM %2 WHERE %3 = ?", {q.columnas, TablaDe(origen, tipos::CabeceraDe(tipo)),
                                                                        db::Identificador::De(def->campos.front().nombre)});
    q.sqlLineas = db::SentenciaSql(
        "SELECT \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\", \"Descripcion\", \"Alto\" FROM %1 "
        "WHERE \"Numero\" = ? ORDER BY \"Linea\"",
        {TablaDe(origen, tipos::LineasDe(tipo))});
    return q;
}

}  // namespace

// The queries of a kind and of the delivery notes its lines may name, made on
// the shared connection's thread; a copy, so another thread may read them.
struct PreparacionTotales {
    QHash<QString, Consultas> consultas;  // by kind
};

namespace {

// The Single fields as the program reads them: 0.21, 5.2, never their binary neighbours.
using LineaLeida = LineaTotal;

struct CabeceraLeida {
    int moneda = 0;
    double dpp = 0, gastos = 0, portes = 0, retencion = 0, comision = 0;
    bool aplicarTotal = false;
};

// The header fields from a query whose columns follow the plan, from 'desde' on.
template <class FilaLeida>
CabeceraLeida LeerCabecera(const FilaLeida& c, const Consultas& q, int desde) {
    auto f = [&](int i) { return i < 0 ? 0.0 : db::ComoSingle(c.Doble(i + desde)); };
    CabeceraLeida h;
    h.moneda = q.moneda < 0 ? 0 : static_cast<int>(c.Entero(q.moneda + desde));
    h.dpp = f(q.dpp);
    h.gastos = f(q.gastos);
    h.portes = f(q.portes);
    h.retencion = f(q.retencion);
    h.comision = f(q.comision);
    h.aplicarTotal = q.aplicar >= 0 && c.Texto(q.aplicar + desde) == QLatin1String("Total");
    return h;
}

template <class FilaLeida>
LineaLeida LeerLinea(const FilaLeida& l, const std::array<int, 8>& p) {
    auto f = [&](int i) { return db::ComoSingle(l.Doble(p[static_cast<std::size_t>(i)])); };
    return {l.Texto(p[0]), f(1), f(2), f(3), f(4), f(5), l.Texto(p[6]), f(7)};
}

// The eight fields from 'desde' on, as the totals' own queries select them.
template <class FilaLeida>
LineaLeida LeerLinea(const FilaLeida& l, int desde) {
    std::array<int, 8> p;
    for (int i = 0; i < 8; ++i) p[static_cast<std::size_t>(i)] = desde + i;
    return LeerLinea(l, p);
}

// The figures of one document, exact, with the buckets as they were summed.
struct Figuras {
    Decimal sumaBruto, dtosLineales, importeDtoPP, descuentoPP, sumaNeto, baseImponible, gastos, portes, total, comision,
        importeIVA, importeRE, retencion;
    std::array<Decimal, 3> reClases, baseIVAClases, ivaClases;
    std::vector<Cubeta> iva, re;
    int moneda = 0;
    bool encontrado = false;
};

TotalesDocumento ComoTotales(const Figuras& f) {
    TotalesDocumento t;
    t.sumaBruto = f.sumaBruto;
    t.dtosLineales = f.dtosLineales;
    t.descuentoPP = f.descuentoPP;
    t.importeDtoPP = f.importeDtoPP;
    t.sumaNeto = f.sumaNeto;
    t.baseImponible = f.baseImponible;
    t.gastos = f.gastos;
    t.portes = f.portes;
    t.total = f.total;
    t.comision = f.comision;
    t.importeIVA = f.importeIVA;
    t.importeRE = f.importeRE;
    t.retencion = f.retencion;
    t.reClases = f.reClases;
    t.baseIVAClases = f.baseIVAClases;
    t.ivaClases = f.ivaClases;
    const auto tipos = [](const std::vector<Cubeta>& cubetas) {
        std::vector<TotalesDocumento::TipoImpuestoDocumento> r;
        r.reserve(cubetas.size());
        for (const Cubeta& c : cubetas) r.push_back({c.tipo, c.base, c.base.Porcentaje(Decimal::DeDoble(c.tipo))});
        return r;
    };
    t.iva = tipos(f.iva);
    t.re = tipos(f.re);
    t.moneda = f.moneda;
    t.encontrado = f.encontrado;
    return t;
}

Figuras Totalizar(std::int32_t numero, const QString& tipo, const QString& origen, bool incluido, Acumulado& acc);

// The figures of one document from its header and lines. Each document's
// lines go into the buckets after its own early-payment discount: an invoice
// of delivery notes keeps every note's, and its own lines take its own.
Figuras Calcular(std::int32_t numero, const QString& tipo, const QString& origen, bool incluido, const Consultas& q,
                 const CabeceraLeida& h, const std::vector<LineaLeida>& leidas, Acumulado& acc) {
    Figuras t;
    t.encontrado = true;
    const int moneda = h.moneda;
    t.moneda = moneda;
    // An included note's lines count in the including document's currency:
    // a euro note in an invoice in pesetas adds its amounts converted.
    if (!incluido) acc.monedaDestino = moneda;
    const int destino = incluido ? acc.monedaDestino : moneda;
    QString clavePropia;  // marked as in progress only when it refers to a delivery note
    const int decMoneda = DecimalesDeCodigo(moneda), decCantidad = DecimalesDeCodigo(3), decDescuento = DecimalesDeCodigo(4);
    const Decimal dpp = Leido(h.dpp, decDescuento);
    // A document saved over the delivery notes it showed keeps each note's
    // early-payment row: that row's amount comes off the lines of its note
    // (since the note's heading), and the header's percentage, which only
    // shows what the rows make, is taken off no line.
    bool conFilasPP = false;
    for (const LineaLeida& linea : leidas) conFilasPP = conFilasPP || EsFilaDtoPPGuardada(linea.descripcion, linea.alto, linea.precio);
    struct Aporte {
        double iva, re;
        Decimal neto;
    };
    std::vector<Aporte> grupo;     // the lines since the last heading, reference or early-payment row
    Decimal netoGrupo;
    Decimal netoPropio;            // this document's own lines that take its header's percentage
    bool ppDeAlbaranes = false;    // an included note or a kept row carried an early-payment discount
    auto anadir = [&](const Aporte& a, const Decimal& base) {
        Sumar(acc.iva, a.iva, base);
        Sumar(acc.re, a.re, base);
        if (a.iva == 0 && a.re != 0) acc.baseSoloRE += base;
    };
    // The group's lines into the buckets, less the discount of the row that
    // closes it when there is one.
    auto cerrar = [&](const Decimal* descuento) {
        const bool repartir = descuento && !netoGrupo.EsCero();
        for (const Aporte& a : grupo) {
            if (repartir) anadir(a, a.neto - (a.neto * *descuento).Dividido(netoGrupo));
            else if (conFilasPP) anadir(a, a.neto);
            else anadir(a, a.neto - a.neto.Porcentaje(dpp));
        }
        if (repartir) {
            t.importeDtoPP += *descuento;
            ppDeAlbaranes = true;
        }
        if (!conFilasPP) netoPropio += netoGrupo;
        grupo.clear();
        netoGrupo = Decimal();
    };
    for (const LineaLeida& linea : leidas) {
        if (EsFilaDtoPPGuardada(linea.descripcion, linea.alto, linea.precio)) {
            const Decimal descuento = ConvertirMoneda(Leido(linea.cantidad, decMoneda), moneda, destino).Absoluto();
            cerrar(&descuento);
            continue;
        }
        if (EsCabeceraAlbaran(linea.articulo, linea.descripcion)) {
            cerrar(nullptr);
            continue;
        }
        if (EsLineaAlbaran(linea.articulo)) {
            cerrar(nullptr);
            if (clavePropia.isEmpty()) {
                clavePropia = tipo + QLatin1Char('#') + QString::number(numero);
                acc.enCurso.insert(clavePropia);
            }
            const QString tipoAlbaran = TipoAlbaranDe(tipo);
            const std::int32_t albaran = NumeroAlbaranDeLinea(linea.articulo);
            // A note already being totalled (a reference loop) adds nothing again.
            if (albaran == 0 || acc.enCurso.contains(tipoAlbaran + QLatin1Char('#') + QString::number(albaran))) continue;
            const Figuras a = Totalizar(albaran, tipoAlbaran, origen, true, acc);
            t.sumaBruto += a.sumaBruto;
            t.dtosLineales += a.dtosLineales;
            t.importeDtoPP += a.importeDtoPP;
            ppDeAlbaranes = ppDeAlbaranes || !a.importeDtoPP.EsCero();
            continue;
        }
        const Decimal precio = Leido(linea.precio, decMoneda);
        const Decimal cantidad = Leido(linea.cantidad, decCantidad);
        const Decimal bruto = ConvertirMoneda(cantidad * precio, moneda, destino);
        const Decimal dto = bruto.Porcentaje(Leido(linea.descuento, decDescuento));
        const Decimal neto = bruto - dto;
        t.sumaBruto += bruto;
        t.dtosLineales += dto;
        grupo.push_back({linea.iva, linea.re, neto});
        netoGrupo += neto;
    }
    cerrar(nullptr);
    if (!clavePropia.isEmpty()) acc.enCurso.remove(clavePropia);

    t.importeDtoPP += netoPropio.Porcentaje(dpp);
    // The percentage applied: the header's, or with notes that carried one
    // what all the discounts make of gross less line discounts.
    const Decimal sinLineales = t.sumaBruto - t.dtosLineales;
    t.descuentoPP = !ppDeAlbaranes ? dpp
                                   : (t.importeDtoPP * Decimal::DeEntero(100)).Dividido(sinLineales, decDescuento);
    if (incluido) return t;

    t.sumaNeto = sinLineales - t.importeDtoPP;
    t.gastos = Leido(h.gastos, decMoneda);
    t.portes = Leido(h.portes, decMoneda);
    const Decimal provisional = t.sumaNeto + t.gastos + t.portes;
    for (const Cubeta& s : acc.iva) {
        const Decimal cuota = s.base.Porcentaje(Decimal::DeDoble(s.tipo));
        t.baseImponible += s.base;
        t.importeIVA += cuota;
        t.baseIVAClases[ClaseIVA(s.tipo)] += s.base;
        t.ivaClases[ClaseIVA(s.tipo)] += cuota;
    }
    for (const Cubeta& s : acc.re) t.reClases[ClaseRE(s.tipo)] += s.base.Porcentaje(Decimal::DeDoble(s.tipo));
    for (const Decimal& c : t.reClases) t.importeRE += c;
    t.iva = acc.iva;
    t.re = acc.re;
    // Each line's net counts once in the taxable base.
    t.baseImponible += acc.baseSoloRE;
    if (tipo == tipos::Nombre(tipos::Documento::FacturasVenta))
        t.retencion = t.baseImponible.Porcentaje(Leido(h.retencion, decDescuento)).Redondeado(decMoneda);
    t.total = provisional.Redondeado(decMoneda) + t.importeIVA.Redondeado(decMoneda) + t.importeRE.Redondeado(decMoneda) -
              t.retencion;
    if (q.comision >= 0)
        t.comision = (h.aplicarTotal ? t.total : t.baseImponible).Porcentaje(Decimal::DeDoble(h.comision)).Redondeado(decMoneda);
    return t;
}
Figuras TotalizarAparte(std::int32_t numero, const QString& tipo, bool incluido, Acumulado& acc);

Figuras Totalizar(std::int32_t numero, const QString& tipo, const QString& origen, bool incluido, Acumulado& acc) {
    if (acc.aparte) return TotalizarAparte(numero, tipo, incluido, acc);
    db::BaseDatos& bd = BaseDatosCompartida();
    const Consultas& q = ConsultasDe(bd, tipo, origen);
    CabeceraLeida h;
    {
        db::Consulta c(bd, q.sqlCabecera, {db::Valor(numero)});
        if (!c.Paso()) return {};
        h = LeerCabecera(c, q, 0);
    }
    if (acc.leidas && origen.isEmpty()) {
        const auto ya = acc.leidas->constFind(ClaveLineasLeidas(tipos::LineasDe(tipo), numero));
        if (ya != acc.leidas->constEnd()) return Calcular(numero, tipo, origen, incluido, q, h, ya.value(), acc);
    }
    std::vector<LineaLeida> leidas;
    {
        db::Consulta l(bd, q.sqlLineas, {db::Valor(numero)});
        while (l.Paso()) leidas.push_back(LeerLinea(l, 0));
    }
    return Calcular(numero, tipo, origen, incluido, q, h, leidas, acc);
}

// The same, read through the connection apart (the open company only).
Figuras TotalizarAparte(std::int32_t numero, const QString& tipo, bool incluido, Acumulado& acc) {
    const auto it = acc.preparacion->consultas.constFind(tipo);
    if (it == acc.preparacion->consultas.constEnd()) return {};
    const Consultas& q = it.value();
    CabeceraLeida h;
    bool hay = false;
    acc.aparte->Filas(q.sqlCabecera, {db::Valor(numero)}, [&](const db::FilaAparte& c) {
        if (hay) return;
        h = LeerCabecera(c, q, 0);
        hay = true;
    });
    if (!hay) return {};
    std::vector<LineaLeida> leidas;
    acc.aparte->Filas(q.sqlLineas, {db::Valor(numero)}, [&](const db::FilaAparte& l) { leidas.push_back(LeerLinea(l, 0)); });
    return Calcular(numero, tipo, QString(), incluido, q, h, leidas, acc);
}

}  // namespace

db::Identificador TablaDe(const QString& origen, const QString& tabla) { return db::Identificador::De(origen, tabla); }

QString TipoAlbaranDe(const QString& tipoDocumento) {
    return tipos::Nombre(EsVenta(tipoDocumento) ? tipos::Documento::AlbaranesVenta : tipos::Documento::AlbaranesCompra);
}

ColumnasLineaTotal ColumnasLineaTotal::De(const db::DefinicionTabla& lineas) {
    ColumnasLineaTotal c;
    const char* nombres[] = {"Articulo", "Cantidad", "Precio", "Descuento", "IVA", "RE", "Descripcion", "Alto"};
    c.completas = true;
    for (std::size_t i = 0; i < c.posiciones.size(); ++i) {
        c.posiciones[i] = lineas.PosicionCampo(QString::fromLatin1(nombres[i]));
        c.completas = c.completas && c.posiciones[i] >= 0;
    }
    return c;
}

LineaTotal LeerLineaTotal(const db::Consulta& fila, const ColumnasLineaTotal& columnas) {
    return LeerLinea(fila, columnas.posiciones);
}

QString ClaveLineasLeidas(const QString& tablaLineas, std::int32_t numero) {
    return tablaLineas + QLatin1Char('#') + QString::number(numero);
}

TotalesDocumento CalcularTotalesDocumento(std::int32_t numero, const QString& tipoDocumento, const QString& origen,
                                          const LineasLeidas* leidas) {
    Acumulado acc;
    acc.leidas = leidas;
    const TotalesDocumento t = ComoTotales(Totalizar(numero, tipoDocumento, origen, false, acc));
    return t;
}

TotalesDocumento CalcularTotalesAlbaranes(const QString& tipoDocumento, const std::vector<std::int32_t>& albaranes,
                                          const CabeceraPropuesta& cabecera) {
    const Consultas& q = ConsultasDe(BaseDatosCompartida(), tipoDocumento, QString());
    CabeceraLeida h;
    h.moneda = gMonedaPrincipal;
    // As the header stores them: Single fields.
    h.gastos = db::ComoSingle(cabecera.gastos.ADoble());
    h.portes = db::ComoSingle(cabecera.portes.ADoble());
    h.comision = db::ComoSingle(cabecera.comision);
    h.aplicarTotal = cabecera.aplicarTotal;
    std::vector<LineaLeida> leidas;
    leidas.reserve(albaranes.size());
    for (std::int32_t a : albaranes) leidas.push_back({ReferenciaAlbaran(a), 0, 0, 0, 0, 0, QString(), 0});
    Acumulado acc;
    const TotalesDocumento t = ComoTotales(Calcular(0, tipoDocumento, QString(), false, q, h, leidas, acc));
    return t;
}

void CalcularTotalesDocumentos(const QString& tipoDocumento, const QString& origen, const db::Condicion& condicion,
                               const std::function<void(std::int32_t, const TotalesDocumento&)>& cada) {
    CalcularTotalesDocumentos(tipoDocumento, origen, condicion, {},
                              [&](std::int32_t numero, const TotalesDocumento& t, const db::Consulta&) { cada(numero, t); });
}

void CalcularTotalesDocumentos(const QString& tipoDocumento, const QString& origen, const db::Condicion& condicion,
                               const std::vector<db::SentenciaSql>& otras,
                               const std::function<void(std::int32_t, const TotalesDocumento&, const db::Consulta&)>& cada) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const Consultas& q = ConsultasDe(bd, tipoDocumento, origen);
    const db::Identificador tablaCabecera = TablaDe(origen, tipos::CabeceraDe(tipoDocumento));
    const db::Identificador clave = db::Identificador::De(q.cabecera->campos.front().nombre);
    const db::SentenciaSql filtro = db::SentenciaSql::Donde(condicion);
    const db::SentenciaSql delante = otras.empty() ? db::SentenciaSql() : db::SentenciaSql("%1, ", {db::SentenciaSql::Unir(otras, ", ")});
    db::Consulta c(bd, db::SentenciaSql("SELECT %1, %5%2 FROM %3%4 ORDER BY %1", {clave, q.columnas, tablaCabecera, filtro, delante}));
    db::SentenciaSql sqlLineas(
        "SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\", "
        "\"Descripcion\", \"Alto\" FROM %1",
        {TablaDe(origen, tipos::LineasDe(tipoDocumento))});
    if (!condicion.EsVacia()) sqlLineas += db::SentenciaSql(" WHERE \"Numero\" IN (SELECT %1 FROM %2%3)", {clave, tablaCabecera, filtro});
    db::Consulta l(bd, sqlLineas + " ORDER BY \"Numero\", \"Linea\"");
    // Headers and lines come in number order: one pass over each.
    bool hayLinea = l.Paso();
    std::vector<LineaLeida> leidas;
    while (c.Paso()) {
        const std::int32_t numero = static_cast<std::int32_t>(c.Entero(0));
        const CabeceraLeida h = LeerCabecera(c, q, 1 + static_cast<int>(otras.size()));
        leidas.clear();
        while (hayLinea && l.Entero(0) < numero) hayLinea = l.Paso();
        while (hayLinea && l.Entero(0) == numero) {
            leidas.push_back(LeerLinea(l, 1));
            hayLinea = l.Paso();
        }
        Acumulado acc;
        const TotalesDocumento t = ComoTotales(Calcular(numero, tipoDocumento, origen, false, q, h, leidas, acc));
            cada(numero, t, c);
    }
}

exacto::Decimal FactorMoneda(int de, int a) {
    return ConvertirMoneda(exacto::Decimal::DeEntero(1), de, a);
}

exacto::Decimal ConvertirMoneda(const exacto::Decimal& x, int de, int a) {
    if (de == a || gCambioMoneda == 0) return x;
    const exacto::Decimal cambio = exacto::Decimal::DeDoble(gCambioMoneda);
    if (de == 2 && a == 1) return x * cambio;
    if (de == 1 && a == 2) return x.Dividido(cambio);
    return x;
}

std::optional<double> AMonedaPrincipal(double importe, int moneda) {
    if (gMonedaPrincipal == 1) return moneda == 1 ? importe : importe * gCambioMoneda;
    if (gMonedaPrincipal == 2) return moneda == 1 ? importe / gCambioMoneda : importe;
    return std::nullopt;
}

std::optional<exacto::Decimal> AMonedaPrincipal(const exacto::Decimal& importe, int moneda) {
    // The rate is read only where it is used: most amounts are of the main currency.
    if (gMonedaPrincipal == 1) return moneda == 1 ? importe : importe * exacto::Decimal::DeDoble(gCambioMoneda);
    if (gMonedaPrincipal == 2) return moneda == 1 ? importe.Dividido(exacto::Decimal::DeDoble(gCambioMoneda)) : importe;
    return std::nullopt;
}

exacto::Decimal RedondeoMoneda(const exacto::Decimal& importe, int moneda) {
    return importe.Redondeado(DecimalesDeCodigo(moneda));
}

std::optional<double> DeMonedaPrincipal(double importe, int moneda) {
    if (gMonedaPrincipal == 1) return moneda == 1 ? importe : importe / gCambioMoneda;
    if (gMonedaPrincipal == 2) return moneda == 1 ? importe * gCambioMoneda : importe;
    return std::nullopt;
}

namespace {

// At the main currency's decimals, as its text shows it.
std::optional<exacto::Decimal> PrincipalRedondeado(const exacto::Decimal& importe, int moneda) {
    const auto v = AMonedaPrincipal(importe, moneda);
    if (!v) return std::nullopt;
    return RedondeoMoneda(*v, gMonedaPrincipal);
}

}  // namespace

QString TextoMonedaPrincipal(const exacto::Decimal& importe, int moneda) {
    const auto v = PrincipalRedondeado(importe, moneda);
    return v ? FormatearValor(db::Valor(v->ADoble()), gMonedaPrincipal) : QString();
}

QString TextoMonedaPrincipal(double importe, int moneda) {
    const auto v = AMonedaPrincipal(importe, moneda);
    return v ? FormatearValor(db::Valor(*v), gMonedaPrincipal) : QString();
}

double ValorMonedaPrincipal(const exacto::Decimal& importe, int moneda) {
    // What the text cannot write (no main currency) reads as 0.
    const auto v = PrincipalRedondeado(importe, moneda);
    return v ? v->ADoble() : 0.0;
}

std::size_t ClaseIVA(double tipo) { return tipo < 6 ? 0 : tipo < 12 ? 1 : 2; }

exacto::Decimal ConceptoTotales(const TotalesDocumento& t, const QString& concepto) {
    if (concepto == QLatin1String("Suma Bruto")) return t.sumaBruto;
    if (concepto == QLatin1String("Dtos. Lineales")) return t.dtosLineales;
    if (concepto == QLatin1String("Importe Dto. PP")) return t.importeDtoPP;
    if (concepto == QLatin1String("Suma Neto")) return t.sumaNeto;
    if (concepto == QLatin1String("Base Imponible")) return t.baseImponible;
    if (concepto == QLatin1String("Importe IVA")) return t.importeIVA;
    if (concepto == QLatin1String("Importe RE")) return t.importeRE;
    if (concepto == QLatin1String("Gastos")) return t.gastos;
    if (concepto == QLatin1String("Portes")) return t.portes;
    if (concepto == QLatin1String("Importe Retencion")) return t.retencion;
    if (concepto == QLatin1String("Base 4%")) return t.baseIVAClases[0];
    if (concepto == QLatin1String("Base 10%")) return t.baseIVAClases[1];
    if (concepto == QLatin1String("Base 21%")) return t.baseIVAClases[2];
    if (concepto == QLatin1String("IVA 4%")) return t.ivaClases[0];
    if (concepto == QLatin1String("IVA 10%")) return t.ivaClases[1];
    if (concepto == QLatin1String("IVA 21%")) return t.ivaClases[2];
    if (concepto == QLatin1String("RE 0.5%")) return t.reClases[0];
    if (concepto == QLatin1String("RE 1%")) return t.reClases[1];
    if (concepto == QLatin1String("RE 4%")) return t.reClases[2];
    return t.total;
}

QString TotalDocumento(std::int32_t numero, const QString& tipoDocumento, const QString& origen, const QString& concepto) {
    const TotalesDocumento t = CalcularTotalesDocumento(numero, tipoDocumento, origen);
    return TextoMonedaPrincipal(ConceptoTotales(t, concepto), t.moneda);
}

QString TotalDocumentoMonedaPrincipal(std::int32_t numero, const QString& tipoDocumento, const QString& origen) {
    const TotalesDocumento t = CalcularTotalesDocumento(numero, tipoDocumento, origen);
    return TextoMonedaPrincipal(t.comision, t.moneda);
}

bool EsFilaDtoPPGuardada(const QString& descripcion, double alto, double precio) {
    return alto == -1 && precio == 0 && descripcion.startsWith(QLatin1String("Dto. PP:"));
}

bool EsCabeceraAlbaran(const QString& articulo, const QString& descripcion) {
    return articulo.isEmpty() && descripcion.startsWith(QStringLiteral("Albarán nº "));
}

QString TipoLinea(const QString& articulo) {
    return EsLineaAlbaran(articulo) ? QStringLiteral("albaran") : QStringLiteral("normal");
}

QString ReferenciaAlbaran(std::int32_t numero) { return QStringLiteral("ALBARA") + QString::number(numero); }

bool EsLineaAlbaran(const QString& articulo) {
    if (articulo.size() < 6) return false;
    const QString inicio = articulo.left(6);
    return inicio == QLatin1String("ALBARA") || inicio == QLatin1String("Albara");
}

std::int32_t NumeroAlbaranDeLinea(const QString& texto) {
    if (texto.size() <= 6) return 0;
    const QString resto = texto.mid(6);
    const QString numero = resto.front().isDigit() ? resto : texto.mid(7);
    double x = 0;
    if (!LeerNumero(numero, x) || x != std::floor(x)) return 0;
    return ALargo(numero);
}

bool TieneLineasAlbaran(const QString& tablaLineas, std::int32_t numero) {
    bool tiene = false;
    Proteger([&] {
        db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
            db::SentenciaSql("SELECT \"Articulo\" FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\"", {db::Identificador::De(tablaLineas)}),
            {db::Valor(numero)});
        for (; !rs.Eof() && !tiene; rs.MoveNext()) tiene = EsLineaAlbaran(rs.Field(0).Texto());
    });
    return tiene;
}

std::shared_ptr<const PreparacionTotales> PrepararTotales(const QString& tipoDocumento) {
    auto p = std::make_shared<PreparacionTotales>();
    db::BaseDatos& bd = BaseDatosCompartida();
    for (const QString& tipo : {tipoDocumento, TipoAlbaranDe(tipoDocumento)})
        if (!p->consultas.contains(tipo)) p->consultas.insert(tipo, ConsultasDe(bd, tipo, QString()));
    return p;
}

void CalcularTotalesAparte(const PreparacionTotales& preparacion, db::LecturaAparte& lectura, const QString& tipoDocumento,
                           const db::SentenciaSql& numeros, const std::function<void(std::int32_t, const TotalesDocumento&)>& cada) {
    const Consultas& q = preparacion.consultas.value(tipoDocumento);
    if (!q.cabecera) db::Lanzar(db::error::ElementoNoEncontrado, tipos::CabeceraDe(tipoDocumento));
    const db::Identificador tablaCabecera = db::Identificador::De(tipos::CabeceraDe(tipoDocumento));
    const db::Identificador clave = db::Identificador::De(q.cabecera->campos.front().nombre);
    // Headers and lines in number order, one pass over each, as CalcularTotalesDocumentos reads them.
    std::vector<std::pair<std::int32_t, CabeceraLeida>> cabeceras;
    lectura.Filas(db::SentenciaSql("SELECT %1, %2 FROM %3 WHERE %1 IN (%4) ORDER BY %1", {clave, q.columnas, tablaCabecera, numeros}), {},
                  [&](const db::FilaAparte& c) { cabeceras.emplace_back(static_cast<std::int32_t>(c.Entero(0)), LeerCabecera(c, q, 1)); });
    std::size_t i = 0;
    std::vector<LineaLeida> leidas;
    auto cerrarHasta = [&](std::int64_t numero) {
        // Every header before this number, with the lines read for it.
        while (i < cabeceras.size() && cabeceras[i].first < numero) {
            Acumulado acc;
            acc.aparte = &lectura;
            acc.preparacion = &preparacion;
            cada(cabeceras[i].first, ComoTotales(Calcular(cabeceras[i].first, tipoDocumento, QString(), false, q, cabeceras[i].second, leidas, acc)));
            leidas.clear();
            ++i;
        }
    };
    lectura.Filas(db::SentenciaSql("SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\", "
                                   "\"Descripcion\", \"Alto\" FROM %1 WHERE \"Numero\" IN (%2) ORDER BY \"Numero\", \"Linea\"",
                                   {db::Identificador::De(tipos::LineasDe(tipoDocumento)), numeros}),
                  {}, [&](const db::FilaAparte& l) {
                      const std::int64_t numero = l.Entero(0);
                      cerrarHasta(numero);
                      if (i < cabeceras.size() && cabeceras[i].first == numero) leidas.push_back(LeerLinea(l, 1));
                  });
    cerrarHasta(std::numeric_limits<std::int64_t>::max());
}

std::optional<exacto::Decimal> TotalMostrado(const TotalesDocumento& t) { return PrincipalRedondeado(ConceptoTotales(t, QStringLiteral("Total")), t.moneda); }
