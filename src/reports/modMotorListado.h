#pragma once
// The free listing of any table or document header, without widgets: the
// columns a table offers, the query built from the user's choices (names only
// from the table's own definition, every typed bound a bound value of its
// field's kind), the columns of a run, the rows read a batch at a time with
// their cell texts, the fourth-criterion and risk filters and the sums, and
// the count line and totals strip written from them. The window reads its
// controls into an EleccionListado and shows what the reader gives.

#include "core/Decimal.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Definiciones.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace db {
class Consulta;
}

namespace listado {

// The kind of a calculated column: how it is shown, filtered and summed.
enum class Clase { Ninguna, Fecha, Cantidad, Importe };
Clase ClaseCalculado(const QString& nombre);

// The 21 document figures: never fields of the query, whatever the table.
bool EsConceptoDocumento(const QString& nombre);
// The stored fields whose column is summed, whatever the table.
bool EsCampoSumado(const QString& nombre);

inline constexpr int kMaxConceptos = 10;
inline constexpr int kMaxCalculados = 40;

// What the window offers for a table: the stored fields ("Portes" and
// "Gastos" never among them) and then the calculated columns.
struct Preparacion {
    QString tabla;
    QString tabla2;
    QString nombre;          // the listing's name: tabla2, else tabla
    QString clave;           // the table's first field
    QStringList almacenados;
    QStringList calculados;
    QStringList Campos() const { return almacenados + calculados; }
};
// Throws the engine's error when the company file has no such table. The
// bracketed registry names count only with modoB.
Preparacion PrepararListado(const QString& tabla, const QString& tabla2, bool modoB);

struct Criterio {
    bool activo = false;
    QString campo;
    QString desde;
    QString hasta;
};

struct EleccionListado {
    int modelo = 0;                     // fixed report code; 0 a free listing
    std::vector<int> marcados;          // positions in Preparacion::Campos()
    std::array<Criterio, 3> criterios;  // the three that enter the query
    Criterio calculado;                 // the fourth: filters rows
    QString orden;
    bool asociados = true;  // codes shown with their names
    bool dual = false;      // amounts in both currencies
};

enum class Origen { Campo, Concepto, Calculado };

struct ColumnaListado {
    QString cabecera;
    Origen origen = Origen::Campo;
    bool derecha = false;
    bool suma = false;
    Clase clase = Clase::Ninguna;
};

struct PlanListado {
    Preparacion preparacion;
    EleccionListado eleccion;
    db::SentenciaSql sql;  // with the criteria's values
    // The rows' count for the progress bar: the same condition, no order, so
    // the engine counts from the table or an index without visiting each row.
    db::SentenciaSql sqlCuenta;
    std::vector<db::DefinicionCampo> campos;  // the query's fields, in order
    QStringList conceptos;
    QStringList calculados;
    std::vector<ColumnaListado> columnas;
    // The header arrow: the order field's column, ascending; in the ranking
    // reports the ranking column, descending, and the list sorts by it.
    int columnaIndicador = -1;
    bool descendente = false;
    bool ordenarLista = false;
};
// Throws 9 for more than 10 document figures or 40 calculated columns, the
// engine's error for a name the table lacks and 13, naming the field, for a
// bound that is no value of its field's kind; nothing is queried then.
PlanListado PlanificarListado(const Preparacion& p, const EleccionListado& e);

// The rows of a run, read from the plan's query a batch at a time: the
// calculated values, document figures and code names of a batch are each
// asked for once.
class LectorListado {
public:
    explicit LectorListado(PlanListado plan);
    ~LectorListado();
    LectorListado(const LectorListado&) = delete;
    LectorListado& operator=(const LectorListado&) = delete;

    // Reads up to n more records (all when n < 0) and appends the rows kept;
    // returns whether records remain.
    bool Leer(int n, std::vector<QStringList>& filas);
    bool Pendiente() const { return consulta_ != nullptr; }
    // The records read so far (the progress), and the rows kept of them,
    // which the count line gives: a row a calculated criterion leaves out is
    // not counted.
    long long Registros() const { return registros_; }
    long long Listados() const { return listados_; }
    // One per column, in exact decimals so that many rows add without drift;
    // a dropped row adds nothing.
    const std::vector<exacto::Decimal>& Sumas() const { return sumas_; }
    const PlanListado& Plan() const { return plan_; }

    struct Nombres;

private:
    struct Registro;
    void Lote(std::vector<Registro>& lote, std::vector<QStringList>& filas);

    PlanListado plan_;
    std::unique_ptr<db::Consulta> consulta_;
    std::vector<exacto::Decimal> sumas_;
    long long registros_ = 0;
    long long listados_ = 0;
    std::vector<std::unique_ptr<Nombres>> nombres_;  // per query field, when shown with names
};

// The text of a stored field that is neither summed nor shown with its name:
// postcodes with five digits, "Hora" as hh:mm:ss, "Moneda" by name, a
// document "Numero" as series "/" number, anything else as FormatearValor.
QString TextoCampo(const QString& nombre, const db::Valor& valor);

// "Clientes listados: 25".
QString LineaCuenta(const QString& nombre, long long registros);
// The totals strip: per column, the dash row and the total row ("" for a
// column that is not summed).
struct FranjaSumas {
    QStringList guiones;
    QStringList totales;
};
FranjaSumas Franja(const std::vector<ColumnaListado>& columnas, const std::vector<exacto::Decimal>& sumas, bool dual);
// The first criterion on paper: "Zona Desde:1 Hasta:3"; "" when it is off.
QString LineaCriterio(const Criterio& c);
// "Listado de " + the listing's name + ".txt".
QString FicheroPropuesto(const QString& tabla, const QString& tabla2);
// What a number bound reads once its box is left: the number written with
// the program's separators, 0 for text that is no number; "" stays "".
QString TextoLimiteNumero(const QString& texto);

}  // namespace listado
