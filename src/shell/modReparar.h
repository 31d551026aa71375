#pragma once
// The repair of the open company's file (company/modReparacion): a compacted
// copy is written, checked, and only then put in the place of the company
// file.

#include "company/modReparacion.h"

class QWidget;

// Asks first (titled with the main window's caption), then repairs
// gRutaEmpresa; any failure leaves the company file as it was and is reported.
void RepararBaseDatos(QWidget* principal);
