#include "reports/modEtiquetasArticulos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "masters/articles/modCodigo39.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interfaz.h"

#include <QStringList>
#include <cmath>

namespace etiquetas {

namespace {

constexpr float kModulo = 20.0f;        // a narrow element, twips
constexpr float kAltoBarras = 645.0f;   // the drawn symbol's height, twips

Medida Cm(float twips) { return Medida::Doble(twips / impresion::kTwipsPorCm); }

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

// The symbol box by box from the encoder's patterns: spaces painted white,
// bars black, one white module after the stop character.
void DibujarBarras(PaginaImpresa& pagina, const QString& codigo, float x, float y, float alto) {
    QStringList patrones{codigo39::PatronInicioFin()};
    for (QChar c : codigo.toUpper()) patrones << codigo39::Patron(c);
    patrones << codigo39::PatronInicioFin();
    float pluma = x;
    auto poner = [&](float ancho, bool barra) {
        Rectangulo(pagina, pluma, y, ancho, alto, barra ? QColor(0, 0, 0) : QColor(255, 255, 255));
        pluma += ancho;
    };
    for (const QString& p : patrones)
        for (QChar s : p) {
            if (s == QLatin1Char(' ')) {
                poner(kModulo, false);
            } else if (s == QLatin1Char('1') || s == QLatin1Char('2')) {
                poner(kModulo, false);
                poner(s == QLatin1Char('1') ? kModulo : 2 * kModulo, true);
            }
        }
    poner(kModulo, false);
}

QString Moneda(const db::Valor& v) { return FormatearValor(v, gMonedaPrincipal); }

}  // namespace

bool CargarFuenteBarras() {
    const auto ofrecida = [] { return impresion::Actual().Fuentes().contains(kFuenteBarras, Qt::CaseInsensitive); };
    if (ofrecida()) return true;
    return InstalarFuente(QStringLiteral("3OF9"), QStringLiteral("3OF9.TTF")) && ofrecida();
}

float imprime_codigo_barras(PaginaImpresa& pagina, const QString& codigo, float x, float y, bool dibujado, int tamano) {
    if (dibujado) {
        DibujarBarras(pagina, codigo, x, y, kAltoBarras);
        return kAltoBarras;
    }
    const float alto = static_cast<float>(tamano) * 16.7f;
    if (CargarFuenteBarras()) {
        // Each element carries its own font, so the label's next text is
        // back in the label font without restoring anything.
        impresion::FuenteImpresion f;
        f.nombre = kFuenteBarras;
        f.tamano = tamano;
        Texto(pagina, x, y, QLatin1Char('*') + codigo.toUpper() + QLatin1Char('*'), f);
    } else {
        // Without the font the same symbol is drawn in the room reserved for it.
        DibujarBarras(pagina, codigo, x, y, alto);
    }
    return alto;
}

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
    db::Consulta iva(BaseDatosCompartida(), QStringLiteral("SELECT IVA FROM \"Tipos de Impuestos\" WHERE Codigo = ?"),
                     {db::Valor::Largo(tipo)});
    if (iva.Paso()) a.iva = ASingle(FormatearValor(iva.Columna(0)));
    a.oferta = LeerOferta(oferta);
    return a;
}

QString PrecioEtiqueta(const ArticuloEtiqueta& a, const QString& lista, const QDate& hoy, bool porProveedor, bool dual) {
    const bool conIva = lista == kPvpConIva;
    auto campo = [&](const QString& nombre) {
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
        if (a.oferta && OfertaVigente(*a.oferta, hoy)) {
            const float m = static_cast<float>(a.oferta->importe);
            if (m != 0) p = conIva ? Moneda(db::Valor(m * a.iva / 100.0f + m)) : Moneda(db::Valor(m));
            const float d = static_cast<float>(a.oferta->descuento);
            if (d != 0) {
                const double v = ADoble(p);
                p = Moneda(db::Valor(v - d * v / 100.0));
            }
        }
    }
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

void imprime_etiquetas_articulos(PaginaImpresa& pagina, const QString& codigo, int fila, int columna,
                                 const OpcionesEtiquetaArticulo& o, const QDate& hoy) {
    if (o.tabla != QLatin1String("Articulos")) return;
    const CajaEtiqueta caja = Caja(fila, columna);
    const impresion::FuenteImpresion fuente = FuenteEtiqueta();
    const bool porProveedor = o.campoBusqueda == kReferenciaProveedor;
    const ArticuloEtiqueta a = LeerArticuloEtiqueta(codigo, porProveedor);
    const bool conPrecio = o.modelo == 2 || o.modelo == 3;
    const QString precio = conPrecio ? PrecioEtiqueta(a, o.modelo == 2 ? o.pvp2 : o.pvp3, hoy, porProveedor, o.dual) : QString();

    const float s = static_cast<float>(fuente.tamano) * 20.0f;
    const float paso = s + std::floor(s / 5.0f);
    auto cabe = [&](float y) { return y + s < caja.limite; };
    float y = caja.arriba;
    if (o.modelo == 1 || o.modelo == 2) {
        y = caja.arriba + imprime_codigo_barras(pagina, codigo, caja.izquierda, caja.arriba, o.dibujado, o.tamano) + std::floor(s / 5.0f);
        if (!cabe(y)) return;
    }
    Texto(pagina, caja.izquierda, y, QStringLiteral("Ref: ") + codigo, fuente);
    y += paso;
    if (!cabe(y)) return;
    Texto(pagina, caja.izquierda, y, a.descripcion, fuente);
    if (!conPrecio) return;
    y += paso;
    if (!cabe(y)) return;
    Texto(pagina, caja.izquierda, y, QStringLiteral("PVP: ") + precio, fuente);
}

bool ImprimirEtiquetasArticulos(const std::vector<LineaEtiquetaArticulo>& lista, bool porStock, const QString& copias,
                                const QString& fila, const QString& columna,
                                const std::function<OpcionesEtiquetaArticulo()>& opciones, impresion::Superficie* destino) {
    const int n = AEntero(copias);
    if (n <= 0 || lista.empty()) return false;
    std::optional<TiradaEtiquetas> tirada;
    if (!Proteger([&] { tirada.emplace(AEntero(fila), AEntero(columna)); })) return false;
    ui::PunteroEsperaGuard espera;
    const QDate hoy = QDate::currentDate();
    for (const LineaEtiquetaArticulo& l : lista) {
        const std::int64_t articulos = porStock && l.cantidad > 0 ? l.cantidad : 1;
        for (std::int64_t i = 0; i < articulos * n; ++i)
            tirada->Etiqueta([&](PaginaImpresa& pagina, int f, int c) {
                imprime_etiquetas_articulos(pagina, l.codigo, f, c, opciones(), hoy);
            });
    }
    if (tirada->Documento().paginas.empty() && !tirada->HayFallo()) return false;
    return tirada->Imprimir(QStringLiteral("Etiquetas de Artículos"), destino);
}

}  // namespace etiquetas
