/*
 * Lays out article labels on the label sheet and prints a run of them, with the positions and page
 * breaks left to TiradaEtiquetas. For each label the run reads the window's options afresh, looks
 * the article up, builds its price text, then places bars and text lines downwards from the
 * label's top margin. Positions are worked out in twips and turned into centimetres only when an
 * element is added to the page. The module width is chosen from the same patterns that are later
 * drawn, so the measured and the painted symbol agree. A symbol that does not fit travels back as
 * a false result, and its code is gathered for one notice before the job is sent.
 */
#include "reports/modEtiquetasArticulos.h"

#include "core/modCodigo39.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QStringList>
#include <cmath>

namespace etiquetas {

namespace {

constexpr ui::LongitudSimple kModulo = ui::LongitudSimple::DeTwips(20.0f);  // a narrow element
constexpr float kAltoBarras = 645.0f;   // the drawn symbol's height, twips

// Page elements hold centimetres while this layout counts in twips, 1440 to the inch, so 1440
// becomes 2.54.
Medida Cm(float twips) { return Medida::Doble(ui::Twips(twips).Cm()); }

// x2 and y2 take the opposite corner, not a size: a box at x 100 that is 20 wide ends at 120.
void Rectangulo(PaginaImpresa& pagina, float x, float y, float ancho, float alto, const QColor& color) {
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::CuadroSombreado;
    e.zona = ZonaPagina::Detalle;
    e.x = Cm(x);
    e.y = Cm(y);
    e.x2 = Cm(x + ancho);
    e.y2 = Cm(y + alto);
    e.estilo.color = color;
    pagina.elementos.push_back(std::move(e));
}

// The font goes into the element itself, so the order in which texts are added does not affect
// their look.
void Texto(PaginaImpresa& pagina, float x, float y, const QString& texto, const impresion::FuenteImpresion& f) {
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Texto;
    e.zona = ZonaPagina::Detalle;
    e.x = Cm(x);
    e.y = Cm(y);
    e.texto = texto;
    e.estilo.fuente = f.nombre;
    e.estilo.tamano = f.tamano;
    e.estilo.negrita = f.negrita;
    e.estilo.cursiva = f.cursiva;
    e.estilo.subrayado = f.subrayado;
    pagina.elementos.push_back(std::move(e));
}

// The patterns of the symbol: start, each character of the code that has
// one (in capitals), stop.
QStringList Patrones(const QString& codigo) {
    QStringList patrones{codigo39::PatronInicioFin()};
    for (QChar c : codigo.toUpper()) patrones << codigo39::Patron(c);
    patrones << codigo39::PatronInicioFin();
    return patrones;
}

// The symbol's width in modules: a narrow space and a bar per digit, a
// further space per blank, and the blank module after the stop character.
int Modulos(const QStringList& patrones) {
    // Must stay in step with DibujarBarras, since TrazoEnEtiqueta divides the label's room by this
    // count. The initial 1 is the module after the stop character. A digit 1 counts its leading
    // space and a narrow bar, a 2 its space and a double bar, so the digits 1 and 2 with one blank
    // between them add 2 + 1 + 3 = 6 modules.
    int n = 1;
    for (const QString& p : patrones)
        for (QChar s : p) n += s == QLatin1Char('1') ? 2 : s == QLatin1Char('2') ? 3 : s == QLatin1Char(' ') ? 1 : 0;
    return n;
}

// The symbol box by box from the encoder's patterns: spaces painted white,
// bars black, one white module after the stop character, the quiet zones
// white too.
void DibujarBarras(PaginaImpresa& pagina, const QString& codigo, float x, float y, float alto, const TrazoBarras& t) {
    // The pen moves right by the width of each box, so the boxes touch without overlapping. The
    // quiet zone lies inside the given room: with 10 modules of 20 twips the pattern starts 200
    // twips to the right of x.
    const float modulo = t.modulo.Twips();
    float pluma = x;
    auto poner = [&](float ancho, bool barra) {
        Rectangulo(pagina, pluma, y, ancho, alto, barra ? QColor(0, 0, 0) : QColor(255, 255, 255));
        pluma += ancho;
    };
    if (t.silencio > 0) poner(static_cast<float>(t.silencio) * modulo, false);
    for (const QString& p : Patrones(codigo))
        for (QChar s : p) {
            if (s == QLatin1Char(' ')) {
                poner(modulo, false);
            } else if (s == QLatin1Char('1') || s == QLatin1Char('2')) {
                poner(modulo, false);
                poner(s == QLatin1Char('1') ? modulo : 2 * modulo, true);
            }
        }
    poner(modulo, false);
    if (t.silencio > 0) poner(static_cast<float>(t.silencio) * modulo, false);
}

// In the font kind the height follows the point size at 16.7 twips a point, so 24 points reserve
// 400.8 twips. Bars drawn for want of the font take this height too, not the 645 of the drawn
// kind.
float AltoBarras(bool dibujado, int tamano) { return dibujado ? kAltoBarras : static_cast<float>(tamano) * 16.7f; }

// The codes whose symbol did not fit, told once a run is laid out.
void AvisarSinBarras(const QStringList& codigos) {
    const QString ancho = FormatearValor(db::Valor(Milimetros(EtiAncho)));
    // Both values go to one arg call, which replaces the markers in a single pass, so a code that
    // itself contains "%2" is shown as it is.
    const QString texto =
        codigos.size() == 1
            ? QStringLiteral("La referencia %1 no cabe con su código de barras en una etiqueta de %2 mm de ancho: "
                             "su etiqueta se imprime sin código de barras.")
                  .arg(codigos.front(), ancho)
            : QStringLiteral("Las referencias %1 no caben con su código de barras en una etiqueta de %2 mm de ancho: "
                             "sus etiquetas se imprimen sin código de barras.")
                  .arg(codigos.join(QStringLiteral(", ")), ancho);
    ui::Actual().Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Informacion, QStringLiteral("Etiquetas de Artículos"));
}

QString Moneda(const db::Valor& v) { return FormatearValor(v, gMonedaPrincipal); }

}  // namespace

// The printer's font list is asked again after loading, because success means that the printer
// offers the font, not merely that the file was loaded.
bool CargarFuenteBarras() {
    const auto ofrecida = [] { return impresion::Actual().Fuentes().contains(kFuenteBarras, Qt::CaseInsensitive); };
    if (ofrecida()) return true;
    return InstalarFuente(QStringLiteral("3OF9"), QStringLiteral("3OF9.TTF")) && ofrecida();
}

std::optional<TrazoBarras> TrazoEnEtiqueta(const QString& codigo, ui::LongitudSimple ancho, int puntosPorPulgada) {
    using L = ui::LongitudSimple;
    // Twips available per module once both quiet zones are counted. A symbol of 130 modules needs
    // 150 with them, so a room of 2250 twips gives 15.
    const float cabe = ancho.Twips() / static_cast<float>(Modulos(Patrones(codigo)) + 2 * kZonaSilencio);
    if (cabe >= kModulo.Twips()) return TrazoBarras{kModulo, kZonaSilencio};
    if (puntosPorPulgada <= 0) return cabe > 0 ? std::optional(TrazoBarras{L::DeTwips(cabe), kZonaSilencio}) : std::nullopt;
    // Whole dots keep every bar of one width as printed.
    const float punto = 1440.0f / static_cast<float>(puntosPorPulgada);
    // Rounding down keeps the symbol within its room: at 300 dots per inch a dot is 4.8 twips, 15
    // twips hold 3.125 dots, and the module becomes 3 dots or 14.4 twips. The small addition keeps
    // a quotient that float division left just under a whole number from losing a dot. A room of
    // zero or less ends in nullopt on the next line.
    const float puntos = std::floor(cabe / punto + 1e-4f);
    if (puntos < 1) return std::nullopt;
    return TrazoBarras{L::DeTwips(puntos * punto), kZonaSilencio};
}

float imprime_codigo_barras(PaginaImpresa& pagina, const QString& codigo, float x, float y, bool dibujado, int tamano,
                            const TrazoBarras& trazo) {
    const float alto = AltoBarras(dibujado, tamano);
    if (dibujado) {
        DibujarBarras(pagina, codigo, x, y, alto, trazo);
        return alto;
    }
    if (CargarFuenteBarras()) {
        // Each element carries its own font, so the label's next text is
        // back in the label font without restoring anything.
        impresion::FuenteImpresion f;
        f.nombre = kFuenteBarras;
        f.tamano = tamano;
        // Code 39 starts and stops with an asterisk, which the font prints only if the text
        // contains it. The drawn kind gets the same marks from PatronInicioFin.
        Texto(pagina, x, y, QLatin1Char('*') + codigo.toUpper() + QLatin1Char('*'), f);
    } else {
        // Without the font the same symbol is drawn in the room reserved for it.
        DibujarBarras(pagina, codigo, x, y, alto, trazo);
    }
    return alto;
}

// Seeks by supplier reference or by the table's first index. Without a match the result keeps its
// defaults: encontrado false, empty texts, rate 0 and no offer, so callers can use it without a
// further check.
ArticuloEtiqueta LeerArticuloEtiqueta(const QString& codigo, bool porProveedor) {
    ArticuloEtiqueta a;
    db::Recordset rs = BaseDatosCompartida().OpenTable(QStringLiteral("Articulos"));
    if (porProveedor) {
        rs.SetIndex(QStringLiteral("ART_ZRPRO"));
        rs.Seek(QStringLiteral("="), db::Valor(codigo));
    } else {
        rs.SetIndex(BaseDatosCompartida().FirstIndex(QStringLiteral("Articulos")));
        rs.Seek(QStringLiteral("="), db::Valor(codigo));
    }
    if (rs.NoMatch()) return a;
    a.encontrado = true;
    a.descripcion = FormatearValor(rs.Field(QStringLiteral("Descripcion")));
    for (int i = 0; i < 9; ++i)
        a.pvp[static_cast<std::size_t>(i)] = FormatearValor(rs.Field(QStringLiteral("PVP %1").arg(i + 1)));
    const std::int32_t tipo = ALargo(FormatearValor(rs.Field(QStringLiteral("Tipo Impuesto"))));
    const std::int32_t oferta = ALargo(FormatearValor(rs.Field(QStringLiteral("Oferta"))));
    db::Consulta iva(BaseDatosCompartida(), "SELECT IVA FROM \"Tipos de Impuestos\" WHERE Codigo = ?", {db::Valor::Largo(tipo)});
    // A tax type with no row leaves the rate at 0, and the price with tax then equals the one
    // without.
    if (iva.Paso()) a.iva = ASingle(FormatearValor(iva.Columna(0)));
    a.oferta = LeerOferta(oferta);
    return a;
}

// Works in a fixed order: list price, offer amount in its place, discount on the result, then the
// other currency in brackets. Amounts pass through display text between steps, so the discount is
// taken from the price as formatted.
QString PrecioEtiqueta(const ArticuloEtiqueta& a, const QString& lista, const QDate& hoy, bool porProveedor, bool dual) {
    const bool conIva = lista == kPvpConIva;
    auto campo = [&](const QString& nombre) {
        // The list number follows the four characters "PVP ", so "PVP 3" reads pvp[2]. A name
        // without a number from 1 to 9 there gives an empty text.
        const int n = nombre.mid(4).toInt();
        return n >= 1 && n <= 9 ? a.pvp[static_cast<std::size_t>(n - 1)] : QString();
    };
    QString p;
    if (porProveedor && !a.encontrado) {
        p = QStringLiteral("0");
    } else {
        if (conIva) {
            const float pvp = ASingle(a.pvp[0]);
            p = Moneda(db::Valor(a.iva * pvp / 100.0f + pvp));
        } else {
            p = Moneda(db::Valor(ADoble(campo(lista))));
        }
        // An amount of 0 keeps the list price and a discount of 0 takes nothing off. With PVP 1 at
        // 100, a rate of 21, an offer amount of 80 and a discount of 10, the price goes from 121
        // to 96.8 and then to 87.12. Tax is added to the offer amount only for the list with tax.
        if (a.oferta && OfertaVigente(*a.oferta, hoy)) {
            const float m = static_cast<float>(a.oferta->importe.ADoble());
            if (m != 0) p = conIva ? Moneda(db::Valor(m * a.iva / 100.0f + m)) : Moneda(db::Valor(m));
            const float d = static_cast<float>(a.oferta->descuento);
            if (d != 0) {
                const double v = ADoble(p);
                p = Moneda(db::Valor(v - d * v / 100.0));
            }
        }
    }
    // The rate is a divisor in both branches, so a rate of 0 leaves the bracket out. It counts
    // pesetas per euro: the first branch divides by it, the second divides by its inverse, which
    // multiplies.
    if (dual && gCambioMoneda != 0) {
        // The bracket shows "PVP1 con IVA" as priced, any other list as stored.
        const double cantidad = conIva ? static_cast<double>(ASingle(p)) : ADoble(campo(lista));
        if (gMonedaPrincipal == 1) {
            const db::Valor b = conIva ? db::Valor(static_cast<float>(cantidad) / static_cast<float>(gCambioMoneda))
                                       : db::Valor(cantidad / gCambioMoneda);
            p += QStringLiteral(".  (") + FormatearValor(b, 2) + QStringLiteral(" euros)");
        } else {
            const db::Valor b = conIva ? db::Valor(static_cast<float>(cantidad) / (1.0f / static_cast<float>(gCambioMoneda)))
                                       : db::Valor(cantidad / (1.0 / gCambioMoneda));
            p += QStringLiteral(".  (") + FormatearValor(b, 1) + QStringLiteral(" pts.)");
        }
    }
    return p;
}

bool imprime_etiquetas_articulos(PaginaImpresa& pagina, const QString& codigo, int fila, int columna,
                                 const OpcionesEtiquetaArticulo& o, const QDate& hoy, int puntosPorPulgada) {
    // Another table draws nothing and answers true, since false would list the code as one whose
    // symbol did not fit.
    if (o.tabla != QLatin1String("Articulos")) return true;
    const CajaEtiqueta caja = Caja(fila, columna);
    const impresion::FuenteImpresion fuente = FuenteEtiqueta();
    const bool porProveedor = o.campoBusqueda == kReferenciaProveedor;
    const ArticuloEtiqueta a = LeerArticuloEtiqueta(codigo, porProveedor);
    // Models 2 and 3 carry a price and models 1 and 2 a symbol; reference and description belong
    // to every model.
    const bool conPrecio = o.modelo == 2 || o.modelo == 3;
    const QString precio = conPrecio ? PrecioEtiqueta(a, o.modelo == 2 ? o.pvp2 : o.pvp3, hoy, porProveedor, o.dual) : QString();

    const float s = static_cast<float>(fuente.tamano) * 20.0f;
    // A line advances by the font size plus a fifth of it: 10 points are 200 twips, so the step is
    // 240. A following line is drawn only if its full height ends above caja.limite.
    const float paso = s + std::floor(s / 5.0f);
    auto cabe = [&](float y) { return y + s < caja.limite.Twips(); };
    float y = caja.arriba.Twips();
    bool conBarras = true;
    if (o.modelo == 1 || o.modelo == 2) {
        float alto = AltoBarras(o.dibujado, o.tamano);
        if (o.dibujado || !CargarFuenteBarras()) {
            // Drawn bars keep their quiet zones inside the label, the module
            // narrowed for a long code; a symbol that cannot fit is left out
            // rather than run over the next label.
            const int ppp = puntosPorPulgada < 0 ? impresion::Actual().Resolucion() : puntosPorPulgada;
            // The room is the label's width between its own margins, so the quiet zones do not
            // count on the margin.
            const std::optional<TrazoBarras> trazo = TrazoEnEtiqueta(codigo, caja.derecha - caja.izquierda, ppp);
            conBarras = trazo.has_value();
            if (trazo) imprime_codigo_barras(pagina, codigo, caja.izquierda.Twips(), caja.arriba.Twips(), o.dibujado, o.tamano, *trazo);
        } else {
            alto = imprime_codigo_barras(pagina, codigo, caja.izquierda.Twips(), caja.arriba.Twips(), o.dibujado, o.tamano);
        }
        // The symbol's height is reserved even when it was left out, so the texts stand at the
        // same place on every label of a run. Drawn bars with a 10-point font put the reference
        // 645 + 40 = 685 twips below the top.
        y = caja.arriba.Twips() + alto + std::floor(s / 5.0f);
        if (!cabe(y)) return conBarras;
    }
    Texto(pagina, caja.izquierda.Twips(), y, QStringLiteral("Ref: ") + codigo, fuente);
    y += paso;
    if (!cabe(y)) return conBarras;
    Texto(pagina, caja.izquierda.Twips(), y, a.descripcion, fuente);
    if (!conPrecio) return conBarras;
    y += paso;
    if (!cabe(y)) return conBarras;
    Texto(pagina, caja.izquierda.Twips(), y, QStringLiteral("PVP: ") + precio, fuente);
    return conBarras;
}

bool ImprimirEtiquetasArticulos(const std::vector<LineaEtiquetaArticulo>& lista, bool porStock, const QString& copias,
                                const QString& fila, const QString& columna,
                                const std::function<OpcionesEtiquetaArticulo()>& opciones, impresion::Superficie* destino) {
    const int n = AEntero(copias);
    if (n <= 0 || lista.empty()) return false;
    std::optional<TiradaEtiquetas> tirada = TiradaEtiquetas::Empezar(AEntero(fila), AEntero(columna));
    if (!tirada) return false;
    ui::PunteroEsperaGuard espera;
    // Taken once, so a run that passes midnight prices all its labels for the same day.
    const QDate hoy = QDate::currentDate();
    // Asked once for the whole run instead of at each label. If it stays 0, TrazoEnEtiqueta
    // accepts any module width instead of whole dots.
    int ppp = 0;
    Omitir([&] { ppp = impresion::Actual().Resolucion(); });
    QStringList sinBarras;
    for (const LineaEtiquetaArticulo& l : lista) {
        // A count of 3 with 2 copies gives 6 labels by stock and 2 otherwise. The product is kept
        // in 64 bits because a large count times the copies can exceed 32.
        const std::int64_t articulos = porStock && l.cantidad > 0 ? l.cantidad : 1;
        for (std::int64_t i = 0; i < articulos * n; ++i)
            tirada->Etiqueta([&](PaginaImpresa& pagina, int f, int c) {
                // A code is noted once however many of its labels lack the symbol, so the notice
                // does not repeat it.
                if (!imprime_etiquetas_articulos(pagina, l.codigo, f, c, opciones(), hoy, ppp) && !sinBarras.contains(l.codigo))
                    sinBarras << l.codigo;
            });
    }
    // A run without pages but with a failure still goes on to Imprimir, which is where the failure
    // is reported.
    if (tirada->Documento().paginas.empty() && !tirada->HayFallo()) return false;
    if (!sinBarras.isEmpty()) AvisarSinBarras(sinBarras);
    return tirada->Imprimir(QStringLiteral("Etiquetas de Artículos"), destino);
}

}  // namespace etiquetas
