#pragma once
// One company for every fixed report to run over: an article of each type
// (below its minimum, above its maximum, one expired), clients over and
// under their risk, notes billed and not, receipts and payments in each
// state, a return and a peseta document in a euro company, work parts by
// employee, work and kind. Written into the shared database in euros.

namespace pruebas {

void LlenarEmpresaInformes();

}  // namespace pruebas
