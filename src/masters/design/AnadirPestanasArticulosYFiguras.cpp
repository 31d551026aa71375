/*
 * Prepares the definitions that the statistics and monthly tabs work from: their columns, their
 * chart series and the functions that fill their tables. A tab's request goes through
 * OpcionesEstadisticasDe or OpcionesAcumuladosDe, which add the record's code, and on to a
 * calculation in figuras. Two builders, EstadisticasPorObras and AcumuladosConColumnas, hold the
 * common part, and the public variants differ in the calculation and the monthly columns they pass
 * in. The code is asked for at each calculation, so one definition serves whichever record is on
 * screen.
 */
#include "masters/design/AnadirPestanasArticulosYFiguras.h"

#include "calc/modFigurasClientes.h"
#include "calc/modFigurasFicha.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/PestanaArticulos.h"
#include "masters/design/frmMaestro.h"

namespace {

// A twip is 1/1440 of an inch, so 2000 of them are about 1.4 inches.
constexpr ui::Longitud kAnchoColumna = ui::Twips(2000);
constexpr ui::Longitud kAnchoRotulosModoB = ui::Twips(2300);
// The monthly columns of a party's figures.
constexpr ui::Longitud kAnchoCuenta = ui::Twips(1100);
constexpr ui::Longitud kAnchoImporte = ui::Twips(2300);

// A link without a code function counts as an empty code, since calling an empty std::function
// would throw.
QString Codigo(const VinculoFicha& v) { return v.codigo ? v.codigo() : QString(); }

}  // namespace

figuras::OpcionesEstadisticas OpcionesEstadisticasDe(const QString& codigo, const PeticionEstadisticas& p) {
    figuras::OpcionesEstadisticas o;
    o.codigo = codigo;
    o.obras = p.columnas.mid(2);
    o.otrasEmpresas = p.otrasEmpresas;
    o.conFechas = p.conFechas;
    o.desde = p.desde;
    o.hasta = p.hasta;
    return o;
}

figuras::OpcionesEstadisticas OpcionesEstadisticasDe(const VinculoFicha& vinculo, const PeticionEstadisticas& p) {
    return OpcionesEstadisticasDe(Codigo(vinculo), p);
}

// Monthly figures take the single work chosen in the tab, where the statistics take the whole list
// of work columns.
figuras::OpcionesAcumulados OpcionesAcumuladosDe(const QString& codigo, const PeticionAcumulados& p) {
    figuras::OpcionesAcumulados o;
    o.codigo = codigo;
    o.obra = p.obra;
    o.otrasEmpresas = p.otrasEmpresas;
    o.hoy = p.hoy;
    return o;
}

figuras::OpcionesAcumulados OpcionesAcumuladosDe(const VinculoFicha& vinculo, const PeticionAcumulados& p) {
    return OpcionesAcumuladosDe(Codigo(vinculo), p);
}

std::vector<figuras::Columna> ColumnasPorObras() {
    std::vector<figuras::Columna> r{{QStringLiteral("Obra"), kAnchoColumna, false}, {QStringLiteral("[Todos]"), kAnchoColumna, true}};
    QStringList obras;
    // Without a company the window's load reports the failure once.
    if (Omitir([] { BaseDatosCompartida(); })) Proteger([&] { obras = figuras::ColumnasObras(); });
    for (const QString& obra : obras) r.push_back({obra, kAnchoColumna, true});
    return r;
}

DefinicionEstadisticas EstadisticasPorObras(const std::function<QString()>& codigo,
                                            std::function<void(const figuras::OpcionesEstadisticas&, figuras::Tabla&)> calcular) {
    DefinicionEstadisticas d;
    // Stores the function, not its result, so the works are read when the columns are asked for
    // and not while the definition is built.
    d.columnas = ColumnasPorObras;
    // Copies codigo and takes over calcular, so the definition does not depend on the caller's
    // arguments still existing.
    d.calcular = [codigo, calcular = std::move(calcular)](const PeticionEstadisticas& p, figuras::Tabla& t) {
        calcular(OpcionesEstadisticasDe(codigo ? codigo() : QString(), p), t);
    };
    d.anchoRotulosModoB = kAnchoRotulosModoB;
    return d;
}

// Both lambdas hold their own copy of the link, which lets the definition outlive the argument.
DefinicionEstadisticas EstadisticasDeFicha(const VinculoFicha& vinculo) {
    return EstadisticasPorObras([vinculo] { return Codigo(vinculo); },
                                [vinculo](const figuras::OpcionesEstadisticas& o, figuras::Tabla& t) { figuras::CalcularEstadisticas(vinculo, o, t); });
}

namespace {

// The common part of the monthly definitions. The number paired with each chart name is a position
// in columnas, counted from 0 with the month column as 0. The columns are a finished list here,
// unlike those of the statistics.
DefinicionAcumulados AcumuladosConColumnas(std::vector<figuras::Columna> columnas, std::vector<std::pair<QString, int>> grafico,
                                           const std::function<QString()>& codigo,
                                           std::function<void(const figuras::OpcionesAcumulados&, figuras::Tabla&)> calcular) {
    DefinicionAcumulados d;
    d.columnas = std::move(columnas);
    d.grafico = std::move(grafico);
    d.conObras = true;
    d.calcular = [codigo, calcular = std::move(calcular)](const PeticionAcumulados& p, figuras::Tabla& t) {
        calcular(OpcionesAcumuladosDe(codigo ? codigo() : QString(), p), t);
    };
    return d;
}

}  // namespace

DefinicionAcumulados AcumuladosPorMeses(const std::function<QString()>& codigo,
                                        std::function<void(const figuras::OpcionesAcumulados&, figuras::Tabla&)> calcular) {
    std::vector<figuras::Columna> columnas{{QStringLiteral("Mes y Año"), {}, false},
                                           {QStringLiteral("Stock Ventas"), ui::Twips(1200), true},
                                           {QStringLiteral("Importe Ventas"), ui::Twips(2300), true},
                                           {QStringLiteral("Stock Compras"), ui::Twips(1300), true},
                                           {QStringLiteral("Importe Compras"), ui::Twips(2300), true}};
    // Positions 2 and 4 are the two amount columns; the stock columns at 1 and 3 are not charted.
    std::vector<std::pair<QString, int>> grafico{{QStringLiteral("Importe Ventas"), 2}, {QStringLiteral("Importe Compras"), 4}};
    // These columns go after the five above, at positions 5 to 8, so the earlier chart positions
    // still hold and the new amounts are at 6 and 8. Inserting one further forward would shift the
    // charted columns. The mode is read when the definition is built.
    if (gModoB) {
        columnas.insert(columnas.end(), {{QStringLiteral("Stock N. Venta"), ui::Twips(1300), true},
                                         {QStringLiteral("Importe Notas Venta"), ui::Twips(2300), true},
                                         {QStringLiteral("Stock N. Compra"), ui::Twips(1400), true},
                                         {QStringLiteral("Importe Notas Compra"), ui::Twips(2300), true}});
        grafico.insert(grafico.end(), {{QStringLiteral("Importe Notas Venta"), 6}, {QStringLiteral("Importe Notas Compra"), 8}});
    }
    return AcumuladosConColumnas(std::move(columnas), std::move(grafico), codigo, std::move(calcular));
}

DefinicionEstadisticas EstadisticasDeCifras(const VinculoFicha& vinculo, const figuras::Cifras& cifras, const figuras::Titular& titular) {
    // The figures are captured by reference and the holder by copy, so a temporary may be passed
    // for titular but not for cifras.
    DefinicionEstadisticas d = EstadisticasPorObras([vinculo] { return Codigo(vinculo); },
                                                    [&cifras, titular](const figuras::OpcionesEstadisticas& o, figuras::Tabla& t) {
                                                        figuras::CalcularEstadisticasCifras(cifras, titular, o, t);
                                                    });
    // The open company's figures are read apart; every company file's, here.
    d.aparte = [vinculo, &cifras, titular](const PeticionEstadisticas& p) -> std::optional<CalculoAparte> {
        const figuras::OpcionesEstadisticas o = OpcionesEstadisticasDe(vinculo, p);
        // An empty result offers no separate reading for this request, which leaves calcular as
        // the way to get the figures.
        if (o.otrasEmpresas) return std::nullopt;
        // One object is shared by the three steps below: the first writes the labels and prepares,
        // the second reads, the third writes what was read. Shared ownership keeps it alive as
        // long as one of the steps is held, and its options stay those of the moment of the
        // request.
        auto e = std::make_shared<figuras::EstadisticasCifrasAparte>(cifras, titular, o);
        return CalculoAparte{[e](figuras::Tabla& t) {
                                 e->Rotulos(t);
                                 e->Preparar();
                             },
                             [e](db::LecturaAparte& l) { e->Leer(l); },
                             [e](figuras::Tabla& t) { e->Escribir(t); }};
    };
    return d;
}

DefinicionAcumulados AcumuladosDeCifras(const VinculoFicha& vinculo, const figuras::Cifras& cifras, const figuras::Titular& titular) {
    std::vector<figuras::Columna> columnas{{QStringLiteral("Mes y Año"), {}, false}};
    std::vector<std::pair<QString, int>> grafico;
    for (const figuras::Partida& p : figuras::PartidasDe(cifras, gModoB)) {
        columnas.push_back({p.columnaCuenta, kAnchoCuenta, true});
        columnas.push_back({p.columnaImporte, kAnchoImporte, true});
        // Taken right after the amount column is added, so size - 1 is its position. The first
        // kind has its count at 1 and its amount at 2; if a commission follows at 3, the next
        // kind's amount is at 5. Adding the commission before this line would chart the wrong
        // column.
        grafico.emplace_back(p.grafico, static_cast<int>(columnas.size()) - 1);
        if (!p.columnaComision.isEmpty()) columnas.push_back({p.columnaComision, kAnchoImporte, true});
    }
    return AcumuladosConColumnas(std::move(columnas), std::move(grafico), [vinculo] { return Codigo(vinculo); },
                                 [&cifras, titular](const figuras::OpcionesAcumulados& o, figuras::Tabla& t) {
                                     figuras::CalcularAcumuladosCifras(cifras, titular, o, t);
                                 });
}

DefinicionAcumulados AcumuladosDeFicha(const VinculoFicha& vinculo) {
    return AcumuladosPorMeses([vinculo] { return Codigo(vinculo); },
                              [vinculo](const figuras::OpcionesAcumulados& o, figuras::Tabla& t) { figuras::CalcularAcumulados(vinculo, o, t); });
}

// The order of the calls is the order of the tabs. The article tab is created at once and returned
// to the caller, while the other two are handed over as definitions for the window to create on
// first use.
PestanaArticulos* AnadirPestanasArticulosYFiguras(frmMaestro& ventana, const QString& campoArticulo, const QString& tituloArticulos) {
    const VinculoFicha vinculo = ventana.Vinculo(campoArticulo);
    auto* articulos = new PestanaArticulos(vinculo, tituloArticulos, &ventana);
    ventana.AnadirPestana(articulos, QStringLiteral("Artí&culos"));
    ventana.AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasDeFicha(vinculo), QStringLiteral("&Estadisticas"));
    ventana.AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosDeFicha(vinculo), QStringLiteral("&Acumulados"));
    return articulos;
}
