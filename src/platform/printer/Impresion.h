#pragma once
// The drawing surface of printed output, measured in centimetres from the top
// left of the printable area: fonts, colour, text, lines, boxes, pictures,
// pages. The desktop provider draws on a CUPS printer or a PDF file through
// QPrinter; the recording provider (tests) keeps every primitive.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace impresion {

inline constexpr double kTwipsPorCm = 567.0;

struct FuenteImpresion {
    QString nombre = QStringLiteral("Arial");
    double tamano = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
};

class Superficie {
public:
    virtual ~Superficie() = default;

    // Printable width and height (the printer's scale width and height).
    virtual double Ancho() const = 0;
    virtual double Alto() const = 0;
    // The paper size of the next pages.
    virtual void EstablecerPapel(double anchoCm, double altoCm) = 0;
    virtual void EstablecerApaisado(bool apaisado) = 0;
    // Positions measured from the paper's corner instead of the printable
    // area (label sheets are laid out from the edge); set before drawing.
    virtual void EstablecerEsquinaPagina(bool esquina) { esquina_ = esquina; }
    bool EsquinaPagina() const { return esquina_; }

    virtual void EstablecerFuente(const FuenteImpresion& f) { fuente_ = f; }
    const FuenteImpresion& Fuente() const { return fuente_; }
    void EstablecerColor(const QColor& c) { color_ = c; }
    const QColor& Color() const { return color_; }

    // Text with its top left at (x, y).
    virtual void Texto(double x, double y, const QString& texto) = 0;
    virtual double AnchoTexto(const QString& texto) const = 0;
    virtual double AltoTexto(const QString& texto) const = 0;
    virtual void Linea(double x1, double y1, double x2, double y2, const QColor& color) = 0;
    virtual void Cuadro(double x1, double y1, double x2, double y2, const QColor& color) = 0;
    virtual void CuadroRelleno(double x1, double y1, double x2, double y2, const QColor& color) = 0;
    // A picture at its own size (ancho/alto < 0) or at the given size.
    virtual void Imagen(double x, double y, const QImage& imagen, double ancho = -1, double alto = -1) = 0;
    virtual void NuevaPagina() = 0;
    virtual void FinDocumento() = 0;
    // Drops the document unprinted.
    virtual void Abandonar() = 0;
    virtual int Pagina() const = 0;  // 1 on the first page

    // The printer's current position and its line-by-line output.
    double ActualX = 0;
    double ActualY = 0;
    void Imprimir(const QString& texto) {
        Texto(ActualX, ActualY, texto);
        ActualX = 0;
        ActualY += AltoTexto(texto.isEmpty() ? QStringLiteral("X") : texto);
    }

    // Natural size of a picture in centimetres (screen resolution when it has none).
    static double AnchoNatural(const QImage& imagen);
    static double AltoNatural(const QImage& imagen);

protected:
    FuenteImpresion fuente_;
    QColor color_ = Qt::black;
    bool esquina_ = false;
};

class Proveedor {
public:
    virtual ~Proveedor() = default;
    // Installed printers, each as "name en port".
    virtual QStringList Impresoras() const = 0;
    virtual int ImpresoraActual() const = 0;
    virtual void EstablecerImpresoraActual(int indice) = 0;
    // The surface of the current printer; nullptr when there is none.
    virtual std::unique_ptr<Superficie> Abrir() = 0;
    // A surface that writes a PDF file.
    virtual std::unique_ptr<Superficie> AbrirPdf(const QString& fichero) = 0;
    // Names of the fonts the printer offers.
    virtual QStringList Fuentes() const = 0;
};

Proveedor& Actual();
void Establecer(Proveedor* proveedor);  // nullptr restores the desktop one

// The printer object: one job on the current printer, opened by the first use
// and kept between calls until it is ended, so that several routines can put
// their output into one document. Throws ErrorSistema when there is no printer.
Superficie& Impresora();
bool ImpresoraAbierta();
// The page orientation of the printer's jobs, from the printer set-up: the
// open job takes it at once, every later job from its start.
void EstablecerApaisadoImpresora(bool apaisado);
bool ApaisadoImpresora();
// Ends the document (sends it to the printer) and closes the job.
void TerminarImpresora();
// Drops the job and what it holds.
void AbandonarImpresora();

}  // namespace impresion
