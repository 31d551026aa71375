#pragma once
// A PDF file read back with poppler's tools (pdfinfo, pdftotext).

#include "platform/printer/ImpresionQt.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pruebas {

// The desktop's printing on a machine with no printer installed: the PDF
// file is the one choice, written through QPrinter. The program's printing
// for the life of the object.
class EscritorioSinImpresoras : public impresion::ProveedorQt {
public:
    EscritorioSinImpresoras() : anterior_(&impresion::Actual()) { impresion::Establecer(this); }
    ~EscritorioSinImpresoras() override { impresion::Establecer(anterior_); }
    EscritorioSinImpresoras(const EscritorioSinImpresoras&) = delete;
    EscritorioSinImpresoras& operator=(const EscritorioSinImpresoras&) = delete;
    QStringList Instaladas() const override { return {}; }

private:
    impresion::Proveedor* anterior_;
};

// A poppler tool's output; the test run stops when the tool is missing or fails.
QString EjecutarPoppler(const QString& programa, const QStringList& argumentos);
// The text of the file, page after page.
QString TextoPdf(const QString& fichero);
// Its page count, as pdfinfo reads it.
int PaginasPdf(const QString& fichero);
// The fonts it holds, as pdffonts names them, without the tag of a subset
// ("LiberationSans-Bold"), each once, in order.
QStringList FuentesPdf(const QString& fichero);

// A word as pdftotext -bbox places it: its box in points from the page's
// top left corner.
struct Palabra {
    QString texto;
    double x = 0;
    double y = 0;
    double xFin = 0;
    double yFin = 0;
};
// The words of every page of the file, page after page.
std::vector<std::vector<Palabra>> PalabrasPorPagina(const QString& pdf);

// Whether two boxes share more than 'holgura' points both across and down.
bool Solapan(const Palabra& a, const Palabra& b, double holgura = 0.5);
// The box of the words of 'frase' printed on one baseline, each the next
// word right of the one before (nothing printed between them); nullopt when
// the page does not print them so. Its text is the phrase.
std::optional<Palabra> Frase(const std::vector<Palabra>& palabras, const QString& frase);

}  // namespace pruebas
