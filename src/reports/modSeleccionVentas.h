#pragma once
// The sales or purchase lines of the delivery notes, invoices and (series B)
// notes listed article by article, without widgets: the rows in the order the
// window shows them, a subtotal row after each article, and the totals of the
// texts as shown. One statement per document kind over every chosen article;
// every bound a bound value, checked before anything runs.

#include "core/Decimal.h"
#include "platform/db/BaseDatos.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace listado {

struct LimitesSeleccion {
    bool activo = false;
    QString desde;
    QString hasta;
};

struct EleccionSeleccion {
    QString tipo;          // "Ventas" or "Compras"
    bool familia = false;  // the article criterion on the family
    bool porObra = false;  // the party is the header's work (sales only)
    bool modoB = false;    // the notes too
    bool soloSubtotales = false;
    // 0 the party, 1 the article or family, 2 the date
    std::array<LimitesSeleccion, 3> criterios{};
};

inline constexpr int kColumnasSeleccion = 8;

struct FilaSeleccion {
    QStringList celdas;  // kColumnasSeleccion texts
    bool subtotal = false;
};

struct ResultadoSeleccion {
    std::vector<FilaSeleccion> filas;
    QString sumaCantidad;
    QString sumaImporte;
    int subtotales = 0;
    int Documentos() const { return static_cast<int>(filas.size()) - subtotales; }
};

// The party's field in the header, its table and its name field.
struct ParteSeleccion {
    QString campo;
    QString tabla;
    QString nombre;
};
ParteSeleccion ParteDeSeleccion(const QString& tipo, bool porObra);
// "Venta" or "Compra".
QString PalabraDocumento(const QString& tipo);
// The document kinds read, in their order.
QStringList ClasesDeSeleccion(const QString& tipo, bool modoB);

// The bounds of the line listings, as bound values: the field that takes a
// bound, a code or family bound as a whole number (never a fraction a number
// field would take), and a ticked range as "<columna> BETWEEN ? AND ?" (a
// date column by CondicionLimites' rule of days) bound to its two values (an
// empty condition when unticked). Each throws the common error
// (13) for a bound that is empty or of the wrong kind.
const db::DefinicionCampo& CampoDe(const QString& tabla, const QString& campo);
db::Valor EnteroLimite(const QString& texto, const QString& caja, const db::DefinicionCampo& campo);
db::Condicion RangoEntero(const LimitesSeleccion& l, const db::Identificador& columna, const db::DefinicionCampo& campo);
db::Condicion RangoCampo(const LimitesSeleccion& l, const db::Identificador& columna, const db::DefinicionCampo& campo);

// The names of a coded table, read once per run: "<code> - <name>", or the
// code, " - " and " ¡¡ NO EXISTE !! " for a code the table lacks.
class NombresCodigo {
public:
    NombresCodigo(const QString& tabla, const QString& campo);
    QString Texto(qint64 codigo) const;

private:
    QString tabla_;
    QHash<qint64, db::Valor> nombres_;
};

// The sums of a run: each line's quantity and amount texts as shown (so
// rounded to their own decimals) added to its group and to the totals, the
// amount of a line in another currency (its document's, moneda) converted
// into the main currency and rounded at its decimals first.
struct SumasSeleccion {
    double cantidad = 0, cantidadTotal = 0;  // the current group, the run
    exacto::Decimal importe, importeTotal;   // the same, added exactly so that many lines never drift
    void NuevoGrupo() {
        cantidad = 0;
        importe = {};
    }
    void Anadir(const QString& textoCantidad, const QString& textoImporte, int moneda);
    bool GrupoVacio() const { return cantidad == 0 && importe.EsCero(); }
};

// Throws the common error (13) for a bound that is empty or of the wrong
// kind before any statement runs, and the engine's error of a failing read.
ResultadoSeleccion EjecutarSeleccion(const EleccionSeleccion& e);

}  // namespace listado
