/*
 * Measures text on a printer surface for a layout, and later draws the finished pages on such a
 * surface. Measuring borrows the surface's font and hands it back, while drawing leaves the last
 * font and colour set. Positions arrive finished in centimetres, so nothing is measured or moved
 * while drawing, and page breaks fall just where the page list has them.
 */
#include "printing/modPaginaImpresa.h"
#include "platform/ui/Medidas.h"

#include <array>

double MetricasSuperficie::AnchoTexto(const impresion::FuenteImpresion& fuente, const QString& texto) {
    const impresion::FuenteImpresion previa = s_.Fuente();
    s_.EstablecerFuente(fuente);
    const double ancho = s_.AnchoTexto(texto);
    s_.EstablecerFuente(previa);
    return ancho;
}

double MetricasSuperficie::AltoLinea(const impresion::FuenteImpresion& fuente) {
    const impresion::FuenteImpresion previa = s_.Fuente();
    s_.EstablecerFuente(fuente);
    // One letter stands for every text: the height is taken per font, so an empty or a long text
    // moves the position down equally.
    const double alto = s_.AltoTexto(QStringLiteral("X"));
    s_.EstablecerFuente(previa);
    return alto;
}

// Unlike the font, the paper set here is not put back, so later measures on this surface see the
// new sheet.
double MetricasSuperficie::AnchoImprimible(const std::optional<TamanoPapel>& papel) {
    // The renderer sets the same paper before it draws anything.
    if (papel) s_.EstablecerPapel(papel->ancho.Cm(), papel->alto.Cm());
    return s_.Ancho();
}

// Case counts in the comparison: "Azul Claro" and "Verde claro" are found as spelt, but "Verde
// Claro" falls through to black.
QColor ColorDeNombre(const QString& nombre) {
    struct Color {
        const char* nombre;
        QRgb rgb;
    };
    // Palette order, index 1 to 15; index 0 is black.
    static const std::array<Color, 15> kPaleta = {{
        {"Azul", qRgb(0, 0, 128)},
        {"Verde", qRgb(0, 128, 0)},
        {"Aguamarina", qRgb(0, 128, 128)},
        {"Rojo", qRgb(128, 0, 0)},
        {"Fucsia", qRgb(128, 0, 128)},
        {"Amarillo", qRgb(128, 128, 0)},
        {"Blanco", qRgb(192, 192, 192)},
        {"Gris", qRgb(128, 128, 128)},
        {"Azul Claro", qRgb(0, 0, 255)},
        {"Verde claro", qRgb(0, 255, 0)},
        {"Aguamarina claro", qRgb(0, 255, 255)},
        {"Rojo claro", qRgb(255, 0, 0)},
        {"Fucsia claro", qRgb(255, 0, 255)},
        {"Amarillo claro", qRgb(255, 255, 0)},
        {"Blanco brillante", qRgb(255, 255, 255)},
    }};
    for (const Color& c : kPaleta)
        if (nombre == QLatin1String(c.nombre)) return QColor(c.rgb);
    return QColor(Qt::black);
}

void DibujarDocumento(const DocumentoImpreso& documento, impresion::Superficie& s) {
    if (documento.papel) s.EstablecerPapel(documento.papel->ancho.Cm(), documento.papel->alto.Cm());
    bool primera = true;
    for (const PaginaImpresa& pagina : documento.paginas) {
        if (!primera) s.NuevaPagina();
        primera = false;
        for (const ElementoPagina& e : pagina.elementos) {
            using T = ElementoPagina::Tipo;
            switch (e.tipo) {
            case T::Texto: {
                if (e.texto.isEmpty()) break;
                impresion::FuenteImpresion f;
                f.nombre = e.estilo.fuente;
                // A missing size takes the one the surface holds at that moment. After a 12-point
                // text, a sizeless one is drawn at 12 too; the skipped empty texts do not change
                // it.
                f.tamano = e.estilo.tamano.value_or(s.Fuente().tamano);
                f.negrita = e.estilo.negrita;
                f.cursiva = e.estilo.cursiva;
                f.subrayado = e.estilo.subrayado;
                s.EstablecerFuente(f);
                s.EstablecerColor(e.estilo.color);
                s.Texto(e.x.Valor(), e.y.Valor(), e.texto);
                break;
            }
            case T::Linea: s.Linea(e.x.Valor(), e.y.Valor(), e.x2.Valor(), e.y2.Valor(), e.estilo.color); break;
            case T::Cuadro: s.Cuadro(e.x.Valor(), e.y.Valor(), e.x2.Valor(), e.y2.Valor(), e.estilo.color); break;
            case T::CuadroSombreado:
                s.CuadroRelleno(e.x.Valor(), e.y.Valor(), e.x2.Valor(), e.y2.Valor(), e.estilo.color);
                break;
            case T::Imagen:
                // Each side is decided apart: a width of 5 with a null height is passed as 5 and
                // -1.
                s.Imagen(e.x.Valor(), e.y.Valor(), e.imagen, e.ancho.EsNula() ? -1 : e.ancho.Valor(),
                         e.alto.EsNula() ? -1 : e.alto.Valor());
                break;
            }
        }
    }
}
