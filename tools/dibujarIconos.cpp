// Draws the program's own toolbar pictures (src/gui/iconos/*.png), used where
// the desktop's icon theme has no picture of that name. Not part of the
// build: run it after changing a drawing,
//     cmake --build build --target dibujarIconos && build/tools/dibujarIconos src/gui/iconos

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The drawings give their coordinates as plain numbers on a canvas of 32 by 32 pixels, with y
// growing downwards. Nothing scales them, so a larger value here would leave an empty margin at
// the right and bottom, and a smaller one would cut the pictures off.
constexpr int kLado = 32;

// The palette the drawings share. They derive their outlines and tints from it with darker() and
// lighter(), so changing one colour here also moves the shades made from it in several pictures.
const QColor kTinta(0x3a, 0x3a, 0x3a);
const QColor kPapel(0xfb, 0xfb, 0xf7);
const QColor kAzul(0x2e, 0x6d, 0xb4);
const QColor kVerde(0x3c, 0x8d, 0x40);
const QColor kRojo(0xc0, 0x39, 0x2b);
const QColor kNaranja(0xd9, 0x82, 0x1e);
const QColor kMadera(0x9c, 0x6b, 0x3c);
const QColor kGris(0x8a, 0x8f, 0x96);

// Round caps reach half the pen's width past each end of a line: a line of width 4 that ends at y
// = 30 paints down to 32, the edge of the canvas. Allow for that when placing a thick stroke near
// the border.
QPen Trazo(const QColor& c, double ancho = 2) { return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A sheet of paper with its corner folded, filled with a tint.
void Hoja(QPainter& g, const QRectF& r, const QColor& borde = kTinta, const QColor& fondo = kPapel) {
    // The fold takes three tenths of the width: a sheet 20 wide starting at x = 5 is cut from (19,
    // 2) to (25, 8).
    const double d = r.width() * 0.3;
    QPainterPath p;
    p.moveTo(r.left(), r.top());
    p.lineTo(r.right() - d, r.top());
    p.lineTo(r.right(), r.top() + d);
    p.lineTo(r.right(), r.bottom());
    p.lineTo(r.left(), r.bottom());
    p.closeSubpath();
    g.setPen(Trazo(borde, 1.5));
    g.setBrush(fondo);
    g.drawPath(p);
    // The outline only cuts the corner off; these two lines add the flap's inner edges. The pen
    // and the paper brush stay set on return, so a caller that goes on drawing must set its own.
    g.drawLine(QPointF(r.right() - d, r.top()), QPointF(r.right() - d, r.top() + d));
    g.drawLine(QPointF(r.right() - d, r.top() + d), QPointF(r.right(), r.top() + d));
}

// Spaces n lines evenly inside the rectangle and puts none on its top or bottom edge, as the
// height is split into n + 1 gaps. With a top of 8, a height of 10 and n = 3 they fall at y =
// 10.5, 13 and 15.5. It changes the pen but not the brush.
void Renglones(QPainter& g, const QRectF& r, int n, const QColor& c = kGris) {
    g.setPen(Trazo(c, 1.5));
    for (int i = 0; i < n; ++i) {
        const double y = r.top() + r.height() * (i + 1) / (n + 1);
        g.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// The triangle is placed by its tip, and the base lies on the side away from where it points. With
// the tip at (8, 16), a width of 16, a height of 18 and izquierda true, the base is at x = 24 from
// y = 7 to 25; with false it would lie to the left of the tip.
void Triangulo(QPainter& g, QPointF punta, double ancho, double alto, bool izquierda, const QColor& c) {
    const double s = izquierda ? 1 : -1;
    QPolygonF t{punta, QPointF(punta.x() + s * ancho, punta.y() - alto / 2), QPointF(punta.x() + s * ancho, punta.y() + alto / 2)};
    g.setPen(Trazo(c.darker(130), 1));
    g.setBrush(c);
    g.drawPolygon(t);
}

// The point given is the centre of the head, not of the figure. At scale 1 the head has a radius
// of 4 and the shoulders are 14 wide and end 14 below that point, so a figure at y = 11 and scale
// 1.2 reaches down to 27.8.
void Persona(QPainter& g, double x, double y, double escala, const QColor& c) {
    g.setPen(Trazo(c.darker(140), 1));
    g.setBrush(c);
    g.drawEllipse(QPointF(x, y), 4 * escala, 4 * escala);
    QPainterPath cuerpo;
    cuerpo.moveTo(x - 7 * escala, y + 14 * escala);
    // Both control points are at the same height, which makes the shoulders symmetrical. The curve
    // peaks 7.25 units below the head's centre, leaving a gap under the head, whose radius is 4.
    cuerpo.cubicTo(x - 7 * escala, y + 5 * escala, x + 7 * escala, y + 5 * escala, x + 7 * escala, y + 14 * escala);
    cuerpo.closeSubpath();
    g.drawPath(cuerpo);
}

void Texto(QPainter& g, const QRectF& r, const QString& t, const QColor& c, int pixeles, bool negrita = true) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the letters in proportion to the canvas whatever the screen's
    // resolution; a size in points would depend on it.
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    g.setFont(f);
    g.setPen(c);
    g.drawText(r, Qt::AlignCenter, t);
}

// Draws the shaft and then two strokes of length 6 running back from the end point, each turned
// 0.6 radians from the shaft. For an arrow from (24, 5) down to (24, 27) they end near (20.6, 22)
// and (27.4, 22).
void Flecha(QPainter& g, QPointF desde, QPointF hasta, const QColor& c, double ancho = 3) {
    g.setPen(Trazo(c, ancho));
    g.drawLine(desde, hasta);
    // atan2 copes with vertical arrows, where dividing the two differences would divide by zero.
    const double a = std::atan2(hasta.y() - desde.y(), hasta.x() - desde.x());
    const double l = 6;
    g.drawLine(hasta, hasta - QPointF(l * std::cos(a - 0.6), l * std::sin(a - 0.6)));
    g.drawLine(hasta, hasta - QPointF(l * std::cos(a + 0.6), l * std::sin(a + 0.6)));
}

// The common base of the commercial documents: a tinted sheet with three lines, then the mark. The
// mark is painted last because it overlaps the sheet. Blue is passed for the estimate and the
// "-venta" pictures and orange for the "-compra" ones, while the mark tells a delivery note (tick)
// from an invoice (euro).
void Documento(QPainter& g, const QColor& tinte, const std::function<void(QPainter&)>& marca) {
    Hoja(g, QRectF(5, 2, 20, 27), tinte.darker(150), tinte.lighter(185));
    Renglones(g, QRectF(8, 8, 12, 10), 3, tinte);
    marca(g);
}

void Marca(QPainter& g) {  // a tick at the bottom right
    // Documento leaves a paper brush set by Hoja, but a polyline is never filled, so the tick
    // needs no change of brush.
    g.setPen(Trazo(kVerde, 3));
    g.drawPolyline(QPolygonF{QPointF(17, 24), QPointF(21, 28), QPointF(29, 18)});
}

void Euro(QPainter& g) { Texto(g, QRectF(14, 16, 18, 16), QStringLiteral("€"), kVerde.darker(120), 15); }

void Recibo(QPainter& g, const QColor& tinte) {
    QPainterPath p;
    p.moveTo(6, 3);
    p.lineTo(22, 3);
    p.lineTo(22, 27);
    // The edge runs from right to left in four teeth 4 wide: (22, 27), (20, 29), (18, 27) and so
    // on until (6, 27). Four times 4 is the receipt's width of 16, so the width and the number of
    // teeth must change together.
    for (int i = 0; i < 4; ++i) {  // the torn edge
        p.lineTo(20 - 4 * i, 29);
        p.lineTo(18 - 4 * i, 27);
    }
    p.lineTo(6, 27);
    p.closeSubpath();
    g.setPen(Trazo(kTinta, 1.5));
    g.setBrush(kPapel);
    g.drawPath(p);
    Texto(g, QRectF(6, 6, 16, 14), QStringLiteral("€"), tinte, 12);
    Renglones(g, QRectF(9, 18, 10, 8), 2);
}

// One picture. The name serves as the file name without its extension and is read as Latin-1, so
// keep it to plain characters. The function receives a painter already open on a transparent
// canvas.
struct Dibujo {
    const char* nombre;
    std::function<void(QPainter&)> pintar;
};

// The table is built on the first call and kept for the life of the program, so the reference
// stays valid. Names must differ, since main writes one file per name and a repeated one would
// replace the earlier picture. Within a drawing, the pen and brush carry over from one step to the
// next and the helpers change them too; between drawings nothing carries over, as each gets a new
// painter.
const std::vector<Dibujo>& Dibujos() {
    static const std::vector<Dibujo> d = {
        {"document-new", [](QPainter& g) {
             Hoja(g, QRectF(5, 2, 20, 27));
             g.setPen(Trazo(kVerde, 4));
             g.drawLine(QPointF(23, 18), QPointF(23, 30));
             g.drawLine(QPointF(17, 24), QPointF(29, 24));
         }},
        {"document-save", [](QPainter& g) {
             g.setPen(Trazo(kAzul.darker(150), 1.5));
             g.setBrush(kAzul);
             g.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
             g.setBrush(kPapel);
             g.drawRect(QRectF(8, 3, 16, 10));
             g.setBrush(kGris.lighter(130));
             g.drawRect(QRectF(8, 18, 16, 11));
             // This dark rectangle lies inside the paper one drawn above, so it has to come after
             // it.
             g.setBrush(kAzul.darker(150));
             g.drawRect(QRectF(18, 5, 4, 6));
         }},
        {"document-revert", [](QPainter& g) {
             Hoja(g, QRectF(7, 2, 20, 27));
             QPainterPath arco;
             arco.moveTo(24, 22);
             arco.cubicTo(24, 12, 12, 12, 9, 18);
             g.setPen(Trazo(kAzul, 3));
             // drawPath fills as well as strokes, and Hoja has left its paper brush set. Only the
             // stroke is wanted here.
             g.setBrush(Qt::NoBrush);
             g.drawPath(arco);
             // The arrowhead is set by hand where the arc ends, near (9, 18); moving the arc means
             // moving it too.
             Triangulo(g, QPointF(5, 22), 8, 8, true, kAzul);
         }},
        {"edit-delete", [](QPainter& g) {
             g.setPen(Trazo(kRojo, 5));
             g.drawLine(QPointF(7, 7), QPointF(25, 25));
             g.drawLine(QPointF(25, 7), QPointF(7, 25));
         }},
        {"go-first", [](QPainter& g) {
             g.setPen(Trazo(kAzul.darker(130), 3));
             g.drawLine(QPointF(7, 7), QPointF(7, 25));
             // The bar and the triangle both span y = 7 to 25, and the tip stops 3 short of the
             // bar's centre so that they read as two shapes. The last-record picture mirrors these
             // numbers about x = 16: 7 becomes 25 and 10 becomes 22.
             Triangulo(g, QPointF(10, 16), 16, 18, true, kAzul);
         }},
        {"go-previous", [](QPainter& g) { Triangulo(g, QPointF(8, 16), 16, 18, true, kAzul); }},
        {"go-next", [](QPainter& g) { Triangulo(g, QPointF(24, 16), 16, 18, false, kAzul); }},
        {"go-last", [](QPainter& g) {
             g.setPen(Trazo(kAzul.darker(130), 3));
             g.drawLine(QPointF(25, 7), QPointF(25, 25));
             Triangulo(g, QPointF(22, 16), 16, 18, false, kAzul);
         }},
        {"view-refresh", [](QPainter& g) {
             g.setPen(Trazo(kVerde, 3.5));
             g.setBrush(Qt::NoBrush);
             // Angles are in sixteenths of a degree, anticlockwise from three o'clock. The arc
             // starts at 100 degrees, just left of the top, and turns 290, ending at 30 degrees;
             // the gap is at the upper right.
             g.drawArc(QRectF(6, 6, 20, 20), 100 * 16, 290 * 16);
             Triangulo(g, QPointF(16, 10), 7, 9, false, kVerde);
         }},
        {"edit-find", [](QPainter& g) {
             g.setPen(Trazo(kTinta, 3));
             g.setBrush(kAzul.lighter(190));
             g.drawEllipse(QPointF(13, 13), 8, 8);
             g.setPen(Trazo(kMadera, 5));
             // The handle starts where the lens ends: along the diagonal, a circle of radius 8
             // centred on 13 reaches about 18.7.
             g.drawLine(QPointF(19, 19), QPointF(27, 27));
         }},
        {"brevantilo-orden-codigo", [](QPainter& g) {
             Texto(g, QRectF(1, 1, 18, 14), QStringLiteral("1"), kTinta, 13);
             Texto(g, QRectF(1, 16, 18, 14), QStringLiteral("9"), kTinta, 13);
             Flecha(g, QPointF(24, 5), QPointF(24, 27), kAzul);
         }},
        {"brevantilo-orden-nombre", [](QPainter& g) {
             Texto(g, QRectF(1, 1, 18, 14), QStringLiteral("A"), kTinta, 13);
             Texto(g, QRectF(1, 16, 18, 14), QStringLiteral("Z"), kTinta, 13);
             Flecha(g, QPointF(24, 5), QPointF(24, 27), kAzul);
         }},
        {"document-print", [](QPainter& g) {
             Hoja(g, QRectF(9, 2, 14, 12));
             g.setPen(Trazo(kTinta, 1.5));
             g.setBrush(kGris);
             // The body starts at y = 12 and hides the lower end of the sheet, which reaches 14,
             // so the paper seems to go into it. The sheet coming out is drawn over the body for
             // the same reason.
             g.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
             g.setBrush(kPapel);
             g.drawRect(QRectF(8, 20, 16, 10));
             g.setBrush(kVerde);
             g.drawEllipse(QPointF(25, 16), 1.5, 1.5);
         }},
        {"edit-copy", [](QPainter& g) {
             Hoja(g, QRectF(3, 2, 17, 21));
             // Drawn second so that it covers part of the first sheet.
             Hoja(g, QRectF(12, 9, 17, 21));
         }},
        {"help-contents", [](QPainter& g) {
             g.setPen(Trazo(kAzul.darker(140), 1.5));
             g.setBrush(kAzul);
             g.drawEllipse(QPointF(16, 16), 13, 13);
             // The box is the square around the circle, so centring the text in it also centres it
             // on the disc.
             Texto(g, QRectF(3, 3, 26, 26), QStringLiteral("?"), Qt::white, 20);
         }},
        {"window-close", [](QPainter& g) {
             g.setPen(Trazo(kTinta, 1.5));
             g.setBrush(kPapel);
             g.drawRect(QRectF(3, 4, 26, 24));
             g.setBrush(kAzul);
             g.drawRect(QRectF(3, 4, 26, 6));
             g.setPen(Trazo(kRojo, 3.5));
             // The cross is centred on y = 19, the middle of the space between the title bar's
             // lower edge (10) and the frame's (28).
             g.drawLine(QPointF(11, 14), QPointF(21, 24));
             g.drawLine(QPointF(21, 14), QPointF(11, 24));
         }},
        {"application-exit", [](QPainter& g) {
             g.setPen(Trazo(kMadera.darker(140), 1.5));
             g.setBrush(kMadera);
             g.drawRect(QRectF(4, 3, 14, 26));
             g.setBrush(kNaranja.lighter(150));
             g.drawEllipse(QPointF(15, 17), 1.5, 1.5);
             // Starts inside the door, whose right edge is at x = 18, and ends outside it; drawn
             // last so that the door does not cover its tail.
             Flecha(g, QPointF(16, 16), QPointF(29, 16), kRojo);
         }},
        // The program's own icon: a plank with its grain under a carpenter's square.
        {"brevantilo", [](QPainter& g) {
             g.setPen(Trazo(kMadera.darker(170), 1.5));
             g.setBrush(kMadera.lighter(125));
             g.drawRoundedRect(QRectF(2, 9, 28, 17), 2, 2);
             g.setPen(Trazo(kMadera.darker(135), 1));
             // For the knot below: an ellipse would otherwise be filled with the plank's colour
             // and hide the grain under it.
             g.setBrush(Qt::NoBrush);
             g.drawLine(QPointF(5, 14), QPointF(27, 13));
             g.drawLine(QPointF(5, 19), QPointF(16, 20));
             g.drawLine(QPointF(16, 20), QPointF(27, 19));
             g.drawEllipse(QPointF(21, 16.5), 2.5, 1.5);
             g.setPen(Trazo(kTinta, 1));
             g.setBrush(kGris.lighter(135));
             // An L whose arms are 5 wide, upright from x = 6 to 11 and level from y = 24 to 29.
             // It follows the plank because it lies on top of it.
             g.drawPolygon(QPolygonF{QPointF(6, 2), QPointF(11, 2), QPointF(11, 24), QPointF(29, 24), QPointF(29, 29), QPointF(6, 29)});
             g.setPen(Trazo(kTinta, 1));
             // Graduations at x = 14, 18, 22 and 26, from the level arm's upper edge to half its
             // depth.
             for (int i = 0; i < 4; ++i) g.drawLine(QPointF(14 + 4 * i, 24), QPointF(14 + 4 * i, 26.5));
         }},
        {"brevantilo-empresa", [](QPainter& g) {
             g.setPen(Trazo(kTinta, 1.5));
             g.setBrush(kMadera.lighter(150));
             g.drawRect(QRectF(5, 4, 22, 25));
             g.setBrush(kAzul.lighter(160));
             // Windows 4 wide every 6, at x = 8, 14 and 20 and y = 7, 13 and 19. The last row ends
             // at y = 23, exactly where the door begins, so there is no room for a fourth.
             for (int f = 0; f < 3; ++f)
                 for (int c = 0; c < 3; ++c) g.drawRect(QRectF(8 + 6 * c, 7 + 6 * f, 4, 4));
             g.setBrush(kMadera.darker(120));
             g.drawRect(QRectF(13, 23, 6, 6));
         }},
        {"package-x-generic", [](QPainter& g) {
             g.setPen(Trazo(kMadera.darker(150), 1.5));
             g.setBrush(kMadera.lighter(140));
             g.drawRect(QRectF(4, 10, 24, 19));
             g.setBrush(kMadera.lighter(120));
             g.drawPolygon(QPolygonF{QPointF(4, 10), QPointF(9, 3), QPointF(23, 3), QPointF(28, 10)});
             g.setPen(Trazo(kMadera.darker(160), 3));
             g.drawLine(QPointF(16, 10), QPointF(16, 29));
         }},
        {"system-users", [](QPainter& g) {
             Persona(g, 11, 8, 1.0, kAzul.lighter(130));
             // The nearer, slightly larger figure comes second to overlap the other.
             Persona(g, 21, 11, 1.1, kAzul);
         }},
        {"brevantilo-proveedores", [](QPainter& g) {
             g.setPen(Trazo(kTinta, 1.5));
             g.setBrush(kNaranja);
             g.drawRect(QRectF(2, 8, 18, 14));
             g.setBrush(kAzul.lighter(140));
             g.drawPolygon(QPolygonF{QPointF(20, 12), QPointF(26, 12), QPointF(30, 17), QPointF(30, 22), QPointF(20, 22)});
             g.setBrush(kTinta);
             // The wheels go last: their tops, at y = 20.5, cover the lower edge of the body at
             // 22.
             g.drawEllipse(QPointF(8, 24), 3.5, 3.5);
             g.drawEllipse(QPointF(25, 24), 3.5, 3.5);
         }},
        {"brevantilo-representantes", [](QPainter& g) {
             Persona(g, 13, 7, 1.1, kVerde);
             g.setPen(Trazo(kMadera.darker(160), 1.5));
             g.setBrush(kMadera);
             g.drawRect(QRectF(18, 19, 12, 9));
             g.setBrush(Qt::NoBrush);
             g.drawRect(QRectF(22, 16, 4, 3));
         }},
        {"brevantilo-obras", [](QPainter& g) {
             g.setPen(Trazo(kRojo.lighter(160), 1));
             g.setBrush(kRojo.darker(110));
             for (int f = 0; f < 4; ++f)
                 for (int c = -1; c < 4; ++c) {
                     // Odd rows shift by half a brick. The column count starts at -1 for them: in
                     // row 1 that brick begins at x = -2 and would leave a hole at the left edge
                     // if it were missing.
                     const double x = 2 + c * 8 + (f % 2 ? 4 : 0);
                     // Trims the bricks to the wall, x from 2 to 30. The one at -2 keeps its half
                     // from 2 to 6, and in even rows the one at 26 is cut at 30.
                     g.drawRect(QRectF(x, 5 + f * 6, 8, 6).intersected(QRectF(2, 5, 28, 24)));
                 }
         }},
        {"brevantilo-empleados", [](QPainter& g) {
             Persona(g, 16, 11, 1.2, kAzul);
             g.setPen(Trazo(kNaranja.darker(140), 1));
             g.setBrush(kNaranja);
             // The upper half of a circle, with angles in sixteenths of a degree. Its straight
             // side falls at y = 8 and the brim, from 7 to 9, covers it.
             g.drawChord(QRectF(10, 2, 12, 12), 0, 180 * 16);
             g.drawRect(QRectF(8, 7, 16, 2));
         }},
        {"brevantilo-partes-trabajo", [](QPainter& g) {
             g.setPen(Trazo(kMadera.darker(150), 1.5));
             g.setBrush(kMadera);
             g.drawRoundedRect(QRectF(4, 4, 20, 26), 2, 2);
             g.setBrush(kPapel);
             g.drawRect(QRectF(7, 8, 14, 19));
             g.setBrush(kGris);
             g.drawRect(QRectF(10, 2, 8, 4));
             Renglones(g, QRectF(9, 9, 10, 14), 3);
             g.setPen(Trazo(kTinta, 1.5));
             // The brush is still the clip's grey, as Renglones changes just the pen; without this
             // the clock face would be grey.
             g.setBrush(kPapel);
             g.drawEllipse(QPointF(24, 23), 7, 7);
             g.drawLine(QPointF(24, 23), QPointF(24, 18));
             g.drawLine(QPointF(24, 23), QPointF(28, 23));
         }},
        {"brevantilo-presupuesto", [](QPainter& g) {
             Documento(g, kAzul, [](QPainter& p) {
                 // The mark draws through the painter Documento hands it, so it needs no capture.
                 // A thick stroke makes the shaft and a thinner dark one continues it from (16,
                 // 28) as the point.
                 p.setPen(Trazo(kMadera.darker(130), 4));
                 p.drawLine(QPointF(16, 28), QPointF(28, 16));
                 p.setPen(Trazo(kTinta, 2));
                 p.drawLine(QPointF(14, 30), QPointF(16, 28));
             });
         }},
        {"brevantilo-albaran-venta", [](QPainter& g) { Documento(g, kAzul, Marca); }},
        {"brevantilo-factura-venta", [](QPainter& g) { Documento(g, kAzul, Euro); }},
        {"brevantilo-albaran-compra", [](QPainter& g) { Documento(g, kNaranja, Marca); }},
        {"brevantilo-factura-compra", [](QPainter& g) { Documento(g, kNaranja, Euro); }},
        {"brevantilo-cajas", [](QPainter& g) {
             g.setPen(Trazo(kTinta, 1.5));
             g.setBrush(kGris.lighter(120));
             g.drawRect(QRectF(3, 12, 26, 16));
             g.setBrush(kTinta);
             g.drawRect(QRectF(10, 15, 12, 2));
             g.setPen(Trazo(kNaranja.darker(150), 1));
             g.setBrush(kNaranja.lighter(120));
             // The coin reaches y = 13, one pixel below the box's top edge, and is drawn last so
             // that it stays whole.
             g.drawEllipse(QRectF(11, 3, 10, 10));
         }},
        {"brevantilo-recibos", [](QPainter& g) {
             Recibo(g, kVerde);
             // Points left, into the receipt, whose right edge is at x = 22: money coming in.
             Flecha(g, QPointF(31, 12), QPointF(21, 12), kVerde);
         }},
        {"brevantilo-pagos", [](QPainter& g) {
             Recibo(g, kRojo);
             // The opposite direction to the receipts picture, from the paper outwards: money
             // going out.
             Flecha(g, QPointF(20, 12), QPointF(30, 12), kRojo);
         }},
        {"x-office-address-book", [](QPainter& g) {
             g.setPen(Trazo(kVerde.darker(150), 1.5));
             g.setBrush(kVerde);
             g.drawRoundedRect(QRectF(5, 2, 22, 28), 2, 2);
             g.setBrush(kPapel);
             g.drawRect(QRectF(9, 6, 14, 8));
             g.setBrush(kTinta);
             // The tabs run from x = 3 to 7 and so straddle the cover's left edge at 5; they must
             // be painted over it.
             for (int i = 0; i < 4; ++i) g.drawRect(QRectF(3, 6 + i * 6, 4, 2));
         }},
        {"x-office-calendar", [](QPainter& g) {
             g.setPen(Trazo(kTinta, 1.5));
             g.setBrush(kPapel);
             g.drawRect(QRectF(3, 5, 26, 24));
             g.setBrush(kRojo);
             g.drawRect(QRectF(3, 5, 26, 7));
             g.setPen(Trazo(kGris, 1));
             // The brush is still the red of the header, so the days are red squares with a grey
             // outline. With these steps the last one ends at x = 26.9 and y = 26.5, inside the
             // page.
             for (int f = 0; f < 3; ++f)
                 for (int c = 0; c < 5; ++c) g.drawRect(QRectF(6 + c * 4.6, 15 + f * 4.5, 2.5, 2.5));
         }},
        {"accessories-calculator", [](QPainter& g) {
             g.setPen(Trazo(kTinta, 1.5));
             g.setBrush(kGris);
             g.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
             g.setBrush(kVerde.lighter(170));
             g.drawRect(QRectF(9, 5, 14, 6));
             g.setBrush(kPapel);
             // Keys of 3.5 every 5; the last ends at x = 22.5 and y = 27.5, within the case.
             for (int f = 0; f < 3; ++f)
                 for (int c = 0; c < 3; ++c) g.drawRect(QRectF(9 + c * 5, 14 + f * 5, 3.5, 3.5));
         }},
        {"preferences-desktop-remote-desktop", [](QPainter& g) {
             // The paler screen is drawn first, at the upper left, and the stronger one then
             // overlaps it. The stand and foot are relative to x and y, so both screens keep the
             // same shape.
             for (int i = 0; i < 2; ++i) {
                 const double x = i ? 15 : 2, y = i ? 12 : 4;
                 g.setPen(Trazo(kTinta, 1.5));
                 g.setBrush(kAzul.lighter(i ? 120 : 160));
                 g.drawRect(QRectF(x, y, 15, 11));
                 g.drawLine(QPointF(x + 7.5, y + 11), QPointF(x + 7.5, y + 14));
                 g.drawLine(QPointF(x + 4, y + 14), QPointF(x + 11, y + 14));
             }
         }},
    };
    return d;
}

}  // namespace

// Goes through the table in order, paints each entry on a fresh canvas and saves it in the folder
// given. Returns 2 for wrong usage and 1 at the first file that cannot be written, leaving the
// ones already written in place.
int main(int argc, char** argv) {
    // Must come before the application object, which chooses its platform when it is built. With
    // it the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, since Qt takes the options it recognises out
    // of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "uso: dibujarIconos CARPETA\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    for (const Dibujo& d : Dibujos()) {
        QImage imagen(kLado, kLado, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; clearing it also gives the pictures their
        // transparent background.
        imagen.fill(Qt::transparent);
        QPainter g(&imagen);
        g.setRenderHint(QPainter::Antialiasing);
        d.pintar(g);
        // Finishes the painting before the image is read for saving.
        g.end();
        const QString fichero = carpeta.filePath(QString::fromLatin1(d.nombre) + QStringLiteral(".png"));
        // The format comes from the ".png" ending. The folder is not created here, so a path that
        // does not exist ends in this error.
        if (!imagen.save(fichero)) {
            std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(fichero));
            return 1;
        }
    }
    return 0;
}
