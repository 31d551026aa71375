#pragma once
// The figure tabs of the windows whose record owns work reports (employees,
// work types): statistics by work and monthly figures of the reports and,
// for an employee, of the payments made to him.

#include "calc/modFigurasPartes.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"

DefinicionEstadisticas EstadisticasPartes(const VinculoFicha& vinculo, const figuras::TitularPartes& titular);
// The chart offers the reports' amounts and, with payments, the payments'.
DefinicionAcumulados AcumuladosPartes(const VinculoFicha& vinculo, const figuras::TitularPartes& titular);
