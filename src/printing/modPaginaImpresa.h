#pragma once
// The page model of one printed record: its pages, each the elements drawn on
// it in drawing order, in centimetres, and the paper. A layout driver computes
// it once (the printer engine, page by page; the HTML engine, as one page),
// and a renderer draws it on a printer surface or writes it as text. Widths
// and line heights come from a metrics interface, so that a layout does not
// depend on the device it is measured on.

#include "platform/printer/Impresion.h"
#include "platform/ui/Medidas.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

// A length in centimetres as the layout holds it: Null, a single-precision
// value (what a format stores and what the printer's position keeps: written
// with 7 significant digits), or a double-precision result (15 digits).
class Medida {
public:
    Medida() = default;
    static Medida Nula() { return Medida(); }
    static Medida Simple(float v) { return Medida(Precision::Simple, v); }
    static Medida Doble(double v) { return Medida(Precision::Doble, v); }

    bool EsNula() const { return precision_ == Precision::Nula; }
    bool EsSimple() const { return precision_ == Precision::Simple; }
    // The value; a single one widened as it stands (2.54f gives 2.5399999618…).
    double Valor() const { return valor_; }
    bool operator==(const Medida& o) const { return precision_ == o.precision_ && valor_ == o.valor_; }

private:
    enum class Precision : unsigned char { Nula, Simple, Doble };
    Medida(Precision p, double v) : precision_(p), valor_(v) {}
    Precision precision_ = Precision::Nula;
    double valor_ = 0;
};

// Where an element comes from.
enum class ZonaPagina { Cabecera, Detalle, Pie, Fondo, Continuacion };

// Text style of an element: a text's font, the colour of a text or a line.
// tamano is empty where an engine writes an item's Null size as it is.
struct EstiloElemento {
    QString fuente;
    std::optional<double> tamano;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    QColor color = Qt::black;
};

struct ElementoPagina {
    enum class Tipo { Texto, Linea, Cuadro, CuadroSombreado, Imagen };
    Tipo tipo = Tipo::Texto;
    ZonaPagina zona = ZonaPagina::Cabecera;
    QString campo;   // the item's name ("Campo"), empty for the background and continuation
    // A text's left and top; a line's start, a box's first corner, a picture's top left.
    Medida x, y;
    // A line's end, a box's opposite corner.
    Medida x2, y2;
    QString texto;   // one line of text; empty texts are kept, so an item holds its place
    // The HTML page writes the text on a line of its own between the
    // element's opening and closing (a note's heading row).
    bool textoAparte = false;
    EstiloElemento estilo;
    // A picture: the file as the format or article names it, its image, and
    // the size it is drawn at (Null: its own). A line or box on the HTML
    // page: its lengths across and down, from its item's stored ends.
    QString ruta;
    QImage imagen;
    Medida ancho, alto;
};

struct PaginaImpresa {
    std::vector<ElementoPagina> elementos;
};

// A sheet's width and height.
struct TamanoPapel {
    ui::Longitud ancho, alto;
    bool operator==(const TamanoPapel&) const = default;
};

struct DocumentoImpreso {
    // The paper; empty keeps the printer's own.
    std::optional<TamanoPapel> papel;
    std::vector<PaginaImpresa> paginas;
};

// Text measures in centimetres.
class Metricas {
public:
    virtual ~Metricas() = default;
    virtual double AnchoTexto(const impresion::FuenteImpresion& fuente, const QString& texto) = 0;
    // How far one text output moves the position down.
    virtual double AltoLinea(const impresion::FuenteImpresion& fuente) = 0;
    // The printable width on that paper (the printer's own when empty).
    virtual double AnchoImprimible(const std::optional<TamanoPapel>& papel) = 0;
};

// The metrics of a printer surface: its own measures in each font (the
// font it holds is given back after every measure).
class MetricasSuperficie : public Metricas {
public:
    explicit MetricasSuperficie(impresion::Superficie& s) : s_(s) {}
    double AnchoTexto(const impresion::FuenteImpresion& fuente, const QString& texto) override;
    double AltoLinea(const impresion::FuenteImpresion& fuente) override;
    double AnchoImprimible(const std::optional<TamanoPapel>& papel) override;

private:
    impresion::Superficie& s_;
};

// The colour of a colour name of the print formats: the fifteen names of the
// sixteen-colour palette, compared exactly; any other text is black.
QColor ColorDeNombre(const QString& nombre);

// Draws the pages on the surface: the paper first, a new page before each
// page but the first. Empty texts draw nothing. The job is not ended here.
void DibujarDocumento(const DocumentoImpreso& documento, impresion::Superficie& s);
