#include "masters/discount_table/modTablaDescuentos.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

namespace {

const QString kTabla = QStringLiteral("Tabla Descuentos");

}  // namespace

QString CampoDescuento(int clase, int claseArticulo) { return QStringLiteral("C%1%2").arg(clase).arg(claseArticulo); }

QString CampoDeCaja(int caja) { return CampoDescuento(caja % 10, caja / 10); }

float DescuentoDeTabla(int clase, int claseArticulo) {
    db::Recordset tabla = BaseDatosCompartida().OpenSnapshot(QStringLiteral("SELECT * FROM ") + db::Q(kTabla));
    const QString campo = CampoDescuento(clase, claseArticulo);
    if (tabla.Eof() || !tabla.HasField(campo)) return 0;
    return ASingle(FormatearValor(tabla.Field(campo)));
}

std::array<db::Valor, kCeldasDescuento> LeerTablaDescuentos() {
    db::Recordset tabla = BaseDatosCompartida().OpenSnapshot(QStringLiteral("SELECT * FROM ") + db::Q(kTabla));
    if (tabla.Eof()) db::Lanzar(db::error::SinRegistroActual);
    std::array<db::Valor, kCeldasDescuento> r;
    for (int i = 0; i < kCeldasDescuento; ++i) r[static_cast<std::size_t>(i)] = tabla.Field(CampoDeCaja(i));
    return r;
}

void GuardarTablaDescuentos(const std::array<float, kCeldasDescuento>& valores) {
    QString sql = QStringLiteral("UPDATE ") + db::Q(kTabla) + QStringLiteral(" SET ");
    db::Parametros parametros;
    parametros.reserve(kCeldasDescuento);
    for (int i = 0; i < kCeldasDescuento; ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += db::Q(CampoDeCaja(i)) + QStringLiteral(" = ?");
        parametros.emplace_back(valores[static_cast<std::size_t>(i)]);
    }
    db::BaseDatos& bd = BaseDatosCompartida();
    // No row to write is the engine's want of a current record, as an edit
    // of the table's first row would give.
    if (bd.Execute(sql, parametros) == 0) db::Lanzar(db::error::SinRegistroActual);
}
