/*
 * Turns the page model into lines of HTML text. LineasDocumentoHTML writes the head and walks the
 * pages, LineasElementoHTML wraps an element in its font and its positioned block, and
 * MarcaDibujoHTML fills that block with a one-cell table when the element is a line or a box. The
 * other functions supply the numbers, colours and escaped texts that go into the markup. The
 * result is a list of lines, which the caller must write out in UTF-8, as the head declares.
 */
#include "printing/html/modPaginaHTML.h"

#include "core/modFormato.h"
#include "platform/ui/Medidas.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// A float is good for about seven digits and a double for fifteen; more would print binary
// rounding, such as 2.29999995 for a single 2.3.
constexpr int kCifrasSimple = 7;
constexpr int kCifrasDoble = 15;

// A whole value as its digits, however large; any other in general form.
QString Cifras(double v, int significativas) {
    // Catches a negative zero too, which compares equal to 0, so that no sign is written.
    if (v == 0) return QStringLiteral("0");
    // General form with seven digits would turn 12345678 into 1.234568e+07, so whole values take
    // this path; from 1e15 up they fall to the general form.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(v, 'f', 0);
    return QString::number(v, 'g', significativas);
}

// Line breaks inside a text become the page's own line ends.
QString ConSaltosDePagina(const QString& texto) {
    // The pair is tried before the single characters, so "\r\n" counts as one break and not as
    // two.
    static const QRegularExpression kSalto(QStringLiteral("\r\n|\r|\n"));
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) return texto;
    QString r = texto;
    return r.replace(kSalto, QStringLiteral("\r\n"));
}

// A shaded box is filled in its item's colour, as on paper.
QString TablaAbre(bool sombreada, const QColor& color) {
    // The row is left open: the caller adds the cell and closes row and table.
    if (sombreada)
        return QStringLiteral("<table border=1 style='background:#") + TextoColor(color) +
               QStringLiteral(";border-collapse:collapse;mso-border-alt:solid windowtext .5pt'><tr>");
    return QStringLiteral("<table border=1 style='border-collapse:collapse;mso-border-alt:solid windowtext .5pt'><tr>");
}

// Where an element stands, in centimetres. CSS reads a length only with its
// unit joined to the number ("2.5cm"; a browser drops "2.5 cm"), and a Null
// position writes no declaration.
QString Posicion(const ElementoPagina& e) {
    QString r;
    // With x 2.5 and y 1 the result is "LEFT: 2.5cm; POSITION: absolute; TOP: 1cm". It has no
    // closing semicolon, so a caller that adds a declaration begins it with "; ".
    if (!e.x.EsNula()) r += QStringLiteral("LEFT: ") + NumeroConPunto(e.x) + QStringLiteral("cm; ");
    r += QStringLiteral("POSITION: absolute");
    if (!e.y.EsNula()) r += QStringLiteral("; TOP: ") + NumeroConPunto(e.y) + QStringLiteral("cm");
    return r;
}

// The table has no border of its own, so only the side that the cell declares is drawn.
const QString kLineaAbre =
    QStringLiteral("<table border=1 style='border-collapse:collapse;border:none;mso-border-alt:solid windowtext .5pt'><tr>");

}  // namespace

QString NumeroConPunto(const Medida& valor) {
    if (valor.EsNula()) return QString();
    return Cifras(valor.Valor(), valor.EsSimple() ? kCifrasSimple : kCifrasDoble);
}

QString NumeroConPunto(const db::Valor& valor) {
    switch (valor.Tipo()) {
    case db::TipoValor::Single: return Cifras(valor.RealBruto(), kCifrasSimple);
    case db::TipoValor::Doble: case db::TipoValor::Moneda: return Cifras(valor.RealBruto(), kCifrasDoble);
    default: break;
    }
    QString texto = FormatearValor(valor);
    const int coma = texto.indexOf(QLatin1Char(','));
    if (coma >= 0) texto[coma] = QLatin1Char('.');
    return texto;
}

QString QuitarSaltosLinea(const QString& texto) {
    QString r = texto;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

QString TextoColor(const QColor& color) {
    // Each channel is padded to two digits: without that, red 128 alone would give "8000" and not
    // "800000".
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString EscaparHTML(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    // One pass over the source text, so the ampersand that an escape brings in is not escaped
    // again.
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&#39;"); break;
        default: r += c;
        }
    }
    return r;
}

Medida PixelesDe(const Medida& cm) {
    if (cm.EsNula()) return Medida::Nula();
    return Medida::Simple(ui::LongitudSimple::DeCm(static_cast<float>(cm.Valor())).Pixeles());
}

QString MarcaDibujoHTML(const ElementoPagina& e) {
    using T = ElementoPagina::Tipo;
    const Medida& ancho = e.ancho;
    const Medida& alto = e.alto;
    // A Null length is unknown, not zero, so a line with one is not taken for horizontal or
    // vertical on its account.
    const auto cero = [](const Medida& m) { return !m.EsNula() && m.Valor() == 0; };
    switch (e.tipo) {
    case T::Linea:
        // Height is tested first, so a line with both lengths zero counts as horizontal, of width
        // 0.
        if (cero(alto)) {
            if (ancho.EsNula()) return QString();
            return kLineaAbre + QStringLiteral("<td width=") + NumeroConPunto(PixelesDe(ancho)) +
                   QStringLiteral(" style='border:none;border-top:solid windowtext .5pt'></td></tr></table>");
        }
        if (cero(ancho)) {
            if (alto.EsNula()) return QString();
            return kLineaAbre + QStringLiteral("<td height=") + NumeroConPunto(PixelesDe(alto)) +
                   QStringLiteral(" style='border:none;border-left:solid windowtext .5pt'></td></tr></table>");
        }
        return QString();
    case T::Cuadro: case T::CuadroSombreado: {
        if (ancho.EsNula() || alto.EsNula()) return QString();
        return TablaAbre(e.tipo == T::CuadroSombreado, e.estilo.color) + QStringLiteral("<td width=") + NumeroConPunto(PixelesDe(ancho)) + QStringLiteral(" height=") +
               NumeroConPunto(PixelesDe(alto)) + QStringLiteral(" style='border:solid windowtext .5pt'></td></tr></table>");
    }
    case T::Texto: case T::Imagen: break;
    }
    return QString();
}

QStringList LineasElementoHTML(const ElementoPagina& e) {
    using T = ElementoPagina::Tipo;
    if (e.tipo == T::Imagen) {
        const QString ruta = EscaparHTML(e.ruta);
        return {QStringLiteral("<div style='") + Posicion(e) + QStringLiteral("'><img src='") + ruta + QStringLiteral("' alt='") + ruta +
                QStringLiteral("'></div>")};
    }
    const EstiloElemento& s = e.estilo;
    const QString color = TextoColor(s.color);
    // The tags open as font, b, i, u, div and close below in reverse; a new one needs its closing
    // tag at the mirrored place.
    QString abre = QStringLiteral("<font face='") + EscaparHTML(s.fuente) + QStringLiteral("'>");
    if (s.negrita) abre += QLatin1String("<b>");
    if (s.cursiva) abre += QLatin1String("<i>");
    if (s.subrayado) abre += QLatin1String("<u>");
    abre += QStringLiteral("<div style='") + Posicion(e);
    if (s.tamano) abre += QStringLiteral("; font-size: ") + QString::number(*s.tamano) + QStringLiteral("pt");
    abre += QStringLiteral("; color:#") + color + QStringLiteral("'>");

    QString cierra;
    // A drawing whose mark is "" still gets its empty block, so an element other than a picture
    // always gives its opening and closing lines.
    if (e.tipo != T::Texto)
        cierra = MarcaDibujoHTML(e);
    else if (!e.textoAparte)
        cierra = ConSaltosDePagina(EscaparHTML(e.texto));
    cierra += QLatin1String("</div>");
    if (s.subrayado) cierra += QLatin1String("</u>");
    if (s.cursiva) cierra += QLatin1String("</i>");
    if (s.negrita) cierra += QLatin1String("</b>");
    cierra += QLatin1String("</font>");
    if (e.tipo == T::Texto && e.textoAparte) return {abre, ConSaltosDePagina(EscaparHTML(e.texto)), cierra};
    return {abre, cierra};
}

QStringList LineasDocumentoHTML(const DocumentoImpreso& documento, const QString& titulo) {
    QStringList lineas{QStringLiteral("<html>"), QStringLiteral("<head>"), QStringLiteral("<meta charset=\"utf-8\">"),
                       QStringLiteral("<title>") + EscaparHTML(titulo) + QStringLiteral("</title>"),
                       QStringLiteral("</head>"), QStringLiteral("<body>")};
    for (const PaginaImpresa& pagina : documento.paginas)
        for (const ElementoPagina& e : pagina.elementos) lineas << LineasElementoHTML(e);
    lineas << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lineas;
}
