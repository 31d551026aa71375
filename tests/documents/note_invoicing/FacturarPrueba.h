#pragma once
// The companies and steps the tests of the delivery-note invoicing windows
// share: each window's clients or suppliers with their pending notes, a new
// invoice of one party started as the user starts it, and the copies a
// window prints noted instead of printed.

#include <QString>
#include <cstdint>
#include <QStringList>

class frmFacturarAlbaranes;

namespace facturar {

// "Facturar un cliente": client 5 with three pending notes of article A (20,
// 30, 40), client 3 with one, and the sales invoices' print format 2.
void EmpresaCliente();
// "Registrar Albaranes de un Proveedor": supplier 7 (carriage paid, payment
// method 4 in two halves) with three unregistered notes of one line each,
// entered out of number order, and a registered one; supplier 8 with none.
void EmpresaProveedor();
// A pending sales note of the client, of one line of 1 of article A at the
// price, on the work (0 none), dated 10-03-2015.
void AlbaranDeCliente(std::int32_t numero, int cliente, double precio, int obra = 0);
// "Facturación General": clients 3, 5 and 8 paying in two instalments with
// pending notes (5's on works 5 and 7), the print format 2 and the receipts'
// cash box and state.
void EmpresaTodo();

// A new invoice 26/00001 for the client, its notes loaded.
void NuevaDeCliente(frmFacturarAlbaranes* w, int cliente);
// A new invoice 24/00017 of 10-03-2024 for the supplier, its notes listed.
void NuevaDeProveedor(frmFacturarAlbaranes* w, const QString& proveedor);

// From now on each copy the window prints is noted in 'impresas' as
// "formato|numero|lines of the invoice|abierta or cerrada" (whether a
// transaction was open then) instead of printed.
void AnotarImpresiones(frmFacturarAlbaranes* w, QStringList& impresas);

}  // namespace facturar
