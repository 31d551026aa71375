#pragma once
// Payment methods, table [Formas de Pago]: how the total of an invoice or note
// is split into up to twelve instalments of days and percentage. The receipt
// and payment schedules and the payment methods window read a method here.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kMaximoPlazos = 12;

struct PlazoPago {
    int dias = 0;           // from the document's date to the due date
    double porcentaje = 0;  // of the document's total; a Single read as its decimal
};

struct FormaPago {
    std::int32_t codigo = 0;
    QString nombre;
    std::vector<PlazoPago> plazos;  // instalments 1 to Numero Pagos, in order
};

// The field names of instalment k (1 to 12): "Dias Pago k", "Porcentaje Pago k".
QString CampoDiasPago(int k);
QString CampoPorcentajePago(int k);

// The method with that code; nullopt when no method has it. Its instalments
// are rows 1 to Numero Pagos (none for a count of 0 or less, twelve at most);
// an empty day or percentage reads 0. Errors reach the caller.
std::optional<FormaPago> LeerFormaPago(std::int32_t codigo);
