/*
 * Stands in for a printer in tests: what is drawn on the surface becomes Primitiva records in a
 * vector that the surface points to but does not own. Text sizes follow from the font's point size
 * alone, so a layout measures the same whatever fonts the machine has. The provider's printers,
 * fonts and resolution are public fields, which a test can change before it prints.
 */
#pragma once
// The recording provider and surface of the tests.

#include "platform/printer/Impresion.h"

namespace impresion {

struct Primitiva {
    // tipo has no default value, unlike the numbers below, so whoever makes a record must set it.
    enum Tipo { Texto, Linea, Cuadro, CuadroRelleno, Imagen, NuevaPagina, FinDocumento, Abandono } tipo;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString texto;
    FuenteImpresion fuente;
    QColor color;
    int pagina = 1;
    bool esquina = false;  // drawn measured from the paper's corner
};

class SuperficieGrabada : public Superficie {
public:
    // Only the pointer is kept, so the vector must outlive the surface.
    explicit SuperficieGrabada(std::vector<Primitiva>* destino) : destino_(destino) {}
    double Ancho() const override { return ancho_; }
    double Alto() const override { return alto_; }
    void EstablecerPapel(double a, double b) override { ancho_ = a; alto_ = b; }
    // Swaps the sides only when the orientation differs: 21.0 x 29.7 turned to landscape gives
    // 29.7 x 21.0, and asking again changes nothing. A later EstablecerPapel takes its sides as
    // given, whatever orientation was set before.
    void EstablecerApaisado(bool apaisado) override { if (apaisado != (ancho_ > alto_)) std::swap(ancho_, alto_); }
    void Texto(double x, double y, const QString& texto) override;
    // Deterministic metrics: 0.6 em per character, 1.2 em per line.
    double AnchoTexto(const QString& texto) const override { return texto.size() * fuente_.tamano * 0.6 * 2.54 / 72.0; }
    // The text is ignored, so line breaks add no height: at 10 points it is about 0.42 cm.
    double AltoTexto(const QString&) const override { return fuente_.tamano * 1.2 * 2.54 / 72.0; }
    void Linea(double x1, double y1, double x2, double y2, const QColor& c) override;
    void Cuadro(double x1, double y1, double x2, double y2, const QColor& c) override;
    void CuadroRelleno(double x1, double y1, double x2, double y2, const QColor& c) override;
    void Imagen(double x, double y, const QImage& imagen, double ancho, double alto) override;
    void NuevaPagina() override;
    void FinDocumento() override;
    void Abandonar() override;
    int Pagina() const override { return pagina_; }

private:
    void Grabar(Primitiva p);
    std::vector<Primitiva>* destino_;
    double ancho_ = 21.0, alto_ = 29.7;
    int pagina_ = 1;
};

class ProveedorGrabado : public Proveedor {
public:
    QStringList impresoras{QStringLiteral("Impresora de pruebas en /dev/null")};
    QStringList fuentes{QStringLiteral("Arial"), QStringLiteral("Courier New")};
    std::vector<Primitiva> primitivas;
    QStringList pdfs;  // the files AbrirPdf was asked to write
    int resolucion = 600;  // dots per inch of either printer

    QStringList Instaladas() const override { return impresoras; }
    std::unique_ptr<Superficie> AbrirPdf(const QString& fichero) override;
    QStringList Fuentes() const override { return fuentes; }
    // The texts printed, in order.
    QStringList Textos() const;

protected:
    int InstaladaActual() const override { return actual_; }
    void EstablecerInstaladaActual(int indice) override { actual_ = indice; }
    std::unique_ptr<Superficie> AbrirInstalada() override;
    int ResolucionInstalada() const override { return resolucion; }
    int ResolucionPdf() const override { return resolucion; }

private:
    // A position in impresoras, not checked against it: emptying the list leaves this at 0.
    int actual_ = 0;
};

}  // namespace impresion
