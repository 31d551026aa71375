#pragma once
// Payment methods, table [Formas de Pago]: how the total of an invoice or note
// is split into up to twelve instalments of days and percentage. The receipt
// and payment schedules and the payment methods window read a method here.

#include <QString>
#include <QStringList>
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

// The instalment rows a count leaves in use on screen: rows 1 to n, all
// twelve for a count above twelve (which no save stores), none below 1.
int PlazosHabilitados(int numeroPagos);

// What a save puts into the last instalment's percentage so that the
// percentages of rows 1 to n add up to 100. Partial sums are kept in single
// precision and compared exactly with 100, as the stored Singles add up.
struct UltimoPorcentaje {
    enum class Caso {
        SinPlazos,   // count 0: nothing is adjusted
        Cuadra,      // the sum is 100: the last row stays as typed
        Ajustado,    // the last row takes the difference (the user is warned)
        Excedido,    // the rows before the last pass 100: the last would be negative
    };
    Caso caso = Caso::SinPlazos;
    int plazos = 0;   // n, the row whose percentage is set
    float valor = 0;  // the last row's percentage, for Cuadra and Ajustado
};
// numeroPagos: the count box's text; porcentajes: the percentage boxes' texts
// of rows 1, 2, ... (an empty or non-numeric text counts 0). A count above
// twelve is read as twelve; the save refuses it before.
UltimoPorcentaje CalcularUltimoPorcentaje(const QString& numeroPagos, const QStringList& porcentajes);
// A Single as plain text: its shortest decimal, with the program's decimal
// separator and no grouping ("8,369985", "40").
QString TextoPorcentaje(float valor);
