#pragma once
// The HTML document engine: one record through its print format as one
// continuous page, for mail, the browser and the designer's preview. The
// header is laid out once at its designed places, a document's lines run down
// one row each from "Alto Cabecera", and the foot keeps its place unless the
// rows reach it, when it moves down below them; there are no page breaks. The
// page is the printer engine's page model, written as HTML.

#include "printing/modCamposImpresion.h"
#include "printing/modPaginaImpresa.h"

#include <QString>
#include <cstdint>
#include <optional>

// The page's file name: the kind's first word in lower case less its plural
// ending, then the number ("factura1500023.htm", "albaran1400007.htm").
QString NombreFicheroHTML(const QString& tipoDocumento, std::int32_t numero);

// The one page of record 'numero' through format 'codigoFormato', measured
// with 'metricas'; nullopt when there is no such format or its Fichero names
// nothing the engine prints. Sets gNumeroPagina to 1.
std::optional<DocumentoImpreso> ComponerDocumentoHTML(std::int32_t codigoFormato, std::int32_t numero, Metricas& metricas);
DocumentoImpreso ComponerDocumentoHTML(const FormatoDocumento& formato, std::int32_t numero, Metricas& metricas);

// Writes the page into 'carpeta', the working folder when empty (as one
// whole file: a failed run leaves an earlier page as it was) and answers its
// path; "" when it wrote nothing (no such format, a Fichero the engine does
// not print, a file that cannot be written), so that no caller mails or
// opens an older page.
QString GenerarDocumentoHTML(std::int32_t codigoFormato, std::int32_t numero, const QString& carpeta = QString());
