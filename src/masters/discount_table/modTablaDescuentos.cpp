/*
 * Reads and writes the single row that keeps each discount in a field of its own. Field names all
 * come from CampoDescuento, directly or through CampoDeCaja, so the single lookup, the full read
 * and the full write agree on which cell is which. Position i of the array is the same cell in
 * LeerTablaDescuentos and GuardarTablaDescuentos.
 */
#include "masters/discount_table/modTablaDescuentos.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

namespace {

const QString kTabla = QStringLiteral("Tabla Descuentos");

}  // namespace

QString CampoDescuento(int clase, int claseArticulo) { return QStringLiteral("C%1%2").arg(clase).arg(claseArticulo); }

// Box 37 is column 7 and row 3, so it stands for party class 7 and article class 3, field "C73".
QString CampoDeCaja(int caja) { return CampoDescuento(caja % 10, caja / 10); }

float DescuentoDeTabla(int clase, int claseArticulo) {
    db::Recordset tabla = BaseDatosCompartida().OpenSnapshot(db::SentenciaSql("SELECT * FROM %1", {db::Identificador::De(kTabla)}));
    const QString campo = CampoDescuento(clase, claseArticulo);
    if (tabla.Eof() || !tabla.HasField(campo)) return 0;
    return ASingle(FormatearValor(tabla.Field(campo)));
}

std::array<db::Valor, kCeldasDescuento> LeerTablaDescuentos() {
    db::Recordset tabla = BaseDatosCompartida().OpenSnapshot(db::SentenciaSql("SELECT * FROM %1", {db::Identificador::De(kTabla)}));
    if (tabla.Eof()) db::Lanzar(db::error::SinRegistroActual);
    std::array<db::Valor, kCeldasDescuento> r;
    for (int i = 0; i < kCeldasDescuento; ++i) r[static_cast<std::size_t>(i)] = tabla.Field(CampoDeCaja(i));
    return r;
}

void GuardarTablaDescuentos(const std::array<float, kCeldasDescuento>& valores) {
    std::vector<db::SentenciaSql> asignaciones;
    asignaciones.reserve(kCeldasDescuento);
    for (int i = 0; i < kCeldasDescuento; ++i)
        asignaciones.push_back(db::SentenciaSql("%1 = %2", {db::Identificador::De(CampoDeCaja(i)),
                                                            db::SentenciaSql::Parametro(db::Valor(valores[static_cast<std::size_t>(i)]))}));
    // The UPDATE has no WHERE because the table keeps one row, and a count of 0 rows written is
    // how a missing row shows.
    db::BaseDatos& bd = BaseDatosCompartida();
    // No row to write is the engine's want of a current record, as an edit
    // of the table's first row would give.
    if (bd.Execute(db::SentenciaSql("UPDATE %1 SET %2", {db::Identificador::De(kTabla), db::SentenciaSql::Unir(asignaciones, ", ")})) == 0)
        db::Lanzar(db::error::SinRegistroActual);
}
