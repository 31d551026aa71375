#pragma once
// The bulk change of one field over a filtered set of records, without the
// window: the fields and texts each table and mode offer, and the run itself
// (what the user chose in; the list rows, the count and the status out). The
// run validates every typed text before it writes, and writes all its records
// in one transaction of the shared workspace or none of them.

#include "core/Decimal.h"
#include "lookup/modPlanBusqueda.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The fixed modes; any other value is the free change of a numeric field.
namespace modos_modificar {
inline constexpr long Libre = 0;
inline constexpr long Tarifas = 9001;
inline constexpr long Compuestos = 9002;
inline constexpr long Beneficios = 9005;
inline constexpr long Recibos = 9006;
inline constexpr long Pagos = 9007;
}  // namespace modos_modificar

struct CampoModificable {
    QString nombre;
    db::TipoCampo tipo = db::TipoCampo::Texto;
};

// What the window fills before the user chooses.
struct PreparacionModificar {
    QString titulo;          // the window's caption
    QString etiquetaRegistros;
    QString opcionSeleccion;
    QString opcionBusqueda;
    QString opcionTodos;
    QString etiquetaListados;
    std::vector<CampoModificable> campos;      // every field: ranges and search
    std::vector<CampoModificable> cambiables;  // the field to change and the function's field
    bool fijo = false;                         // 9002 and 9005: the rule fixes the new value
    bool estado = false;                       // 9006 and 9007: the state preset
};

// Throws the engine's error when the open company file lacks the table.
PreparacionModificar PrepararModificar(const QString& tabla, long modelo);

// The receipt and payment presets: the first and last day of the month of
// `hoy`, as "01-<m>-<yyyy>" and "<d>-<m>-<yyyy>".
std::pair<QString, QString> LimitesDelMes(const QDate& hoy);

bool EsCampoNumerico(db::TipoCampo t);
bool EsCampoDecimal(db::TipoCampo t);  // Single or Double

enum class OperacionModificar { AumentaPorcentaje, AumentaFijo, DisminuyePorcentaje, DisminuyeFijo, EstableceFijo, Funcion };
enum class EleccionModificar { Todos, Seleccion, Busqueda };

struct RangoModificar {
    bool activo = false;
    QString campo;
    QString desde;
    QString hasta;
};

struct EntradaModificar {
    QString tabla;
    long modelo = 0;
    QString campo;  // F
    OperacionModificar operacion = OperacionModificar::EstableceFijo;
    QString operando;      // the box of the chosen operation
    QString campoFuncion;  // the function's other field
    QString operador = QStringLiteral("+");
    bool ajustar = false;
    bool redondear = true;
    bool resumen = true;
    EleccionModificar eleccion = EleccionModificar::Todos;
    std::array<RangoModificar, 2> rangos;
    QString campoBusqueda;
    CondicionBusqueda condicion = CondicionBusqueda::Contiene;
    QString texto;
    // Called with the percent position after each record is written.
    std::function<void(int)> progreso;
};

struct ResultadoModificar {
    QStringList cabeceras;                  // the four headers, empty when the run stopped before them
    std::array<bool, 2> derecha{};          // columns 1 and 2 right-aligned
    QList<QStringList> filas;               // the rows written; none when the run failed
    long long cuenta = 0;
    QString lineaCuenta;                    // empty when the summary is off or the run failed
    // The status: 0 when the run committed, else the error the run stopped on
    // (nothing was written then).
    long error = 0;
    QString descripcion;
    QString registroError;  // the record the run stopped on ("Referencia A3"), if any
};

// The run: the typed texts checked, the rows chosen read once inside one
// transaction, each given its new value and written back.
ResultadoModificar EjecutarModificar(const EntradaModificar& e);
// The count line of a run that failed: nothing changed, and the error that stopped it.
QString LineaSinCambios(const QString& tabla, const ResultadoModificar& r);

// The change as the run's confirmation repeats it, its figure as the run will
// read it: "Precio Venta 1: Aumenta un Porcentaje: 7,5 %". A figure an
// operation needs that is no number gives the refusal instead, in 'error'
// ("El valor «7,5x» de «Aumenta un Porcentaje:» no es un número válido.").
// fijo: the mode's rule sets the value: nothing to repeat, "".
QString TextoCambio(const EntradaModificar& e, bool fijo, QString& error);

// A value for the field before it meets the field's type: a number, or a
// text, a date or Null.
struct ValorNuevo {
    std::optional<double> numero;
    db::Valor valor;  // when not a number
};

// How every row's new value is made, read once for the run.
enum class ReglaModificar {
    Operacion,        // the operation chosen over the field (or the function's field)
    SumaComponentes,  // 9002 adjusted: the sum of the article's components
    Beneficio,        // 9005 adjusted: the last purchase price plus its benefit
};
struct CambioModificar {
    ReglaModificar regla = ReglaModificar::Operacion;
    OperacionModificar operacion = OperacionModificar::EstableceFijo;
    double operando = 0;                     // the figure typed for the operation
    QString operador = QStringLiteral("+");  // the function's: +, -, * or /
    ValorNuevo fijo;                         // the value typed for EstableceFijo
    bool redondear = true;
    int moneda = 2;  // the main currency, which rounds a row without its own
    QString campo;   // the field changed, named by an overflow
};
// What the rule reads of one row.
struct FilaModificar {
    db::Valor actual;   // the field changed, as it stands
    db::Valor funcion;  // the function's other field
    exacto::Decimal sumaComponentes;  // the components' price sum
    db::Valor ultimoPrecio, beneficio;  // the last purchase price and the field's benefit percentage
    std::optional<int> moneda;          // the row's own currency, where its amount rounds by it
};
struct ValorModificado {
    ValorNuevo nuevo;
    QString texto;  // as listed under "(Despues)"
};
// The row's new value and its text, rounded to the decimals of its currency
// when the change rounds (the text then in that currency's format). Null
// takes part in no operation: it stays Null. A number that is no longer
// finite throws the overflow error, naming the field.
ValorModificado NuevoValorModificar(const FilaModificar& fila, const CambioModificar& cambio);
