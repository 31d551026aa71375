#pragma once
// The sales or purchase lines of the delivery notes, invoices and (series B)
// notes listed article by article, without widgets: the rows in the order the
// window shows them, a subtotal row after each article, and the totals of the
// texts as shown. One statement per document kind over every chosen article;
// every bound a bound value, checked before anything runs.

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

// Throws the common error (13) for a bound that is empty or of the wrong
// kind before any statement runs, and the engine's error of a failing read.
ResultadoSeleccion EjecutarSeleccion(const EleccionSeleccion& e);

}  // namespace listado
