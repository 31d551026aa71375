#pragma once
// The drawing surface of printed output, measured in centimetres from the top
// left of the printable area: fonts, colour, text, lines, boxes, pictures,
// pages. The desktop provider draws on a CUPS printer or a PDF file through
// QPrinter; the recording provider (tests) keeps every primitive. Every
// printer list ends with the PDF file, which needs no printer installed.

#include "platform/ui/Medidas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace impresion {

// The surface is in cm; the formats give their paper in twips.
inline constexpr double kTwipsPorCm = ui::kTwipsPorCm;

struct FuenteImpresion {
    QString nombre = QStringLiteral("Arial");
    double tamano = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
};

// The font that draws and measures it: a Windows name in its installed
// metric-compatible family (sistema::FamiliaImpresa), a size of 0 at 10 points.
QFont QFontDe(const FuenteImpresion& fuente);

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
    // Why the output could not be written (the printer or file refused it);
    // empty when nothing failed.
    virtual QString Fallo() const { return QString(); }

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

// The entry of every printer list that writes a PDF file, after the installed printers.
inline const QString kImpresoraPdf = QStringLiteral("PDF (fichero)");

class Proveedor {
public:
    virtual ~Proveedor() = default;
    // The printers offered: the installed ones, each as "name en port", then
    // the PDF file, so that there is always one to print on.
    QStringList Impresoras() const;
    // The position of the current printer in Impresoras(): the PDF file when
    // chosen or when no printer is installed; else the installed printer in
    // use (-1 or past the list when there is none, as the system says).
    int ImpresoraActual() const;
    void EstablecerImpresoraActual(int indice);
    bool PdfActual() const;
    // The surface of the current printer. For the PDF file the file is asked
    // first, its name proposed from documento (what is printed); nullptr when
    // the user cancelled. The named point "pdf elegido" (PuntoDeControl) lies
    // between the file's answer and its writing.
    std::unique_ptr<Superficie> Abrir(const QString& documento = QString());

    // The dots per inch the current printer prints at: the finest line it
    // draws is one of them (0 when the printer cannot say).
    int Resolucion() const { return PdfActual() ? ResolucionPdf() : ResolucionInstalada(); }

    virtual QStringList Instaladas() const = 0;
    // A surface that writes a PDF file; the file takes its name only once
    // the document is ended, by rename (whatever stood there is replaced,
    // never written through), and a document dropped leaves the name as it was.
    virtual std::unique_ptr<Superficie> AbrirPdf(const QString& fichero) = 0;
    // Names of the fonts the printer offers.
    virtual QStringList Fuentes() const = 0;

protected:
    // The installed printer in use, -1 for none.
    virtual int InstaladaActual() const = 0;
    virtual void EstablecerInstaladaActual(int indice) = 0;
    // The surface of the installed printer in use; nullptr when there is none.
    virtual std::unique_ptr<Superficie> AbrirInstalada() = 0;
    virtual int ResolucionInstalada() const = 0;
    virtual int ResolucionPdf() const = 0;

private:
    bool pdf_ = false;
};

Proveedor& Actual();
void Establecer(Proveedor* proveedor);  // nullptr restores the desktop one

// The printer object: one job on the current printer, opened by the first use
// and kept between calls until it is ended, so that several routines can put
// their output into one document.
//
// AbrirImpresora opens the job now unless one is open; on the PDF file it
// asks the file, proposing documento's name ("Factura 26-00001", a list's
// title) in the working folder. It answers false when the user cancelled:
// nothing is to be printed. A caller that ends the job itself (terminar)
// has the cancelled job dropped at once; otherwise the job stays open and
// prints nowhere, so the routines that put the rest of the document into
// it ask nothing (they are answered false too), and the first of them that
// ends the job itself drops it.
bool AbrirImpresora(const QString& documento, bool terminar = true);
// The open job, opened as AbrirImpresora does when there is none (a
// cancelled PDF file gives a job that prints nowhere). Throws ErrorSistema
// when the installed printer cannot be opened.
Superficie& Impresora();
bool ImpresoraAbierta();
// The page orientation of the printer's jobs, from the printer set-up: the
// open job takes it at once, every later job from its start.
void EstablecerApaisadoImpresora(bool apaisado);
bool ApaisadoImpresora();
// Ends the document (sends it to the printer) and closes the job. A PDF
// file written is then offered to open with the desktop's viewer.
void TerminarImpresora();
// Drops the job and what it holds.
void AbandonarImpresora();

}  // namespace impresion
