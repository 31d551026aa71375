#pragma once
// The printer document engine: one record through its print format, laid out
// page by page as the printer object prints it (header on every page, one
// row per document line with page breaks before the foot area, the foot once
// on the last page), then drawn.

#include "platform/printer/Impresion.h"
#include "printing/modCamposImpresion.h"
#include "printing/modPaginaImpresa.h"

#include <QColor>
#include <cstdint>
#include <optional>

// The printer object's state that carries from item to item and run to run.
struct EstadoImpresora {
    impresion::FuenteImpresion fuente;
    QColor color = Qt::black;
    float x = 0;
    float y = 0;
};

// The pages of the record 'numero' through the format 'codigoFormato', as
// the printer would print them from the state 'inicial'; nullopt when there
// is no such format or it prints no known class. Sets gNumeroPagina as it
// goes. opcion writes every value but fixed texts as a sample mask.
std::optional<DocumentoImpreso> ComponerDocumento(std::int32_t codigoFormato, std::int32_t numero, bool opcion,
                                                   Metricas& metricas, const EstadoImpresora& inicial);
DocumentoImpreso ComponerDocumento(const FormatoDocumento& formato, std::int32_t numero, bool opcion,
                                   Metricas& metricas, const EstadoImpresora& inicial);

// What keeps a format of document lines from laying out its pages: a page
// of no height, or a header and foot that leave the lines no room (every
// line would start a page of its own). Null sizes are no fault.
enum class FaltaPagina { Ninguna, Alto, SitioLineas };
FaltaPagina FaltaPaginaFormato(std::optional<float> alto, std::optional<float> altoCabecera, std::optional<float> altoPie);
// The fault in words, for the user; empty for none.
QString TextoFaltaPagina(FaltaPagina falta);
// Whether the format, when it prints document lines, has sound page sizes;
// else tells the user so and answers false.
bool PaginaImprimible(const FormatoDocumento& formato);
// The same for the stored format 'codigoFormato'; none such is no fault here.
bool PaginaImprimible(std::int32_t codigoFormato);

// Prints one copy as one job: on the program's printer object, or on the
// given surface (a PDF file, a recording), whose job it ends. The surface
// gets its font and colour back. Answers whether anything was printed: no
// printer (the one message), no such format or a Fichero that is no print
// class answer false, and so does a format of unsound page sizes (told,
// nothing printed).
bool ImprimirDocumento(std::int32_t codigoFormato, std::int32_t numero, bool opcion,
                       impresion::Superficie* destino = nullptr);
