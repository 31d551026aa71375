#pragma once
// What an on-screen list shows, written to a text file or printed as a simple
// report: page header with title, subtitles, date and page number, optional
// company lines, column headings placed by the on-screen widths, page breaks
// and foot lines. Report lists are tree views (QTreeWidget or a model view);
// grids are table widgets whose horizontal header is their heading row.

#include <QString>
#include <functional>

class QTableWidget;
class QTreeView;

void ExportarListado(QTreeView* lista, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                     const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2);

// Printed width in centimetres of a text in the printer's current font.
double MedirTexto(const QString& texto);

void ImprimirListado(QTableWidget* lista, const QString& titulo, const QString& subtitulo1, const QString& subtitulo2,
                     const QString& pie1, const QString& pie2, bool terminar = true, bool cabeceraInicial = true);
void ImprimirListadoEmpresa(QTreeView* lista, const QString& titulo, bool soloSeleccionados,
                            const QString& subtitulo1, const QString& subtitulo2, const QString& pie1,
                            const QString& pie2, bool terminar = true, bool cabeceraInicial = true,
                            bool datosEmpresa = false);
// Rows printed so far of the rows of the list, told every few rows while a
// long list prints (from 0, and once all are done), so that its window can
// show the progress and let the screen repaint.
using AvanceImpresion = std::function<void(int hechas, int total)>;
void ImprimirListadoEmpresa(QTreeView* lista, const QString& titulo, const AvanceImpresion& avance);
