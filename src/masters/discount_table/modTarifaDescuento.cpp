/*
 * Builds the chooser's caption and its rows as display text, reading the database afresh at each
 * load. Both functions branch on modelo and give any value but "1" or "2" the fixed caption and a
 * lone "[Ninguno]" row. Rows go straight into the caller's list, so those added before an
 * exception stay there.
 */
#include "masters/discount_table/modTarifaDescuento.h"

#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "masters/discount_table/modTablaDescuentos.h"
#include "platform/db/BaseDatos.h"

namespace {

const QString kArticulos = QStringLiteral("Articulos");
const QString kClase = QStringLiteral("Tabla Descuento");

}  // namespace

QString TituloTarifaDescuento(const EntradaTarifaDescuento& e) {
    QString prefijo;
    if (e.modelo == QLatin1String("1"))
        prefijo = QStringLiteral("Tarifa del artículo ");
    else if (e.modelo == QLatin1String("2"))
        prefijo = QStringLiteral("Descuentos del artículo ");
    else
        return QStringLiteral("Precios del Artículo");
    return prefijo + DescripcionCodigo(kArticulos, db::Valor(e.referencia), QStringLiteral("Descripcion"), true, true);
}

void CargarTarifaDescuento(const EntradaTarifaDescuento& e, ListaTarifaDescuento& lista) {
    // Clears the rows and puts resaltada back to -1, so a list filled a second time keeps nothing
    // from the first.
    lista = {};
    db::BaseDatos& bd = BaseDatosCompartida();
    if (e.modelo == QLatin1String("1")) {
        db::Recordset r =
            bd.OpenSnapshot(db::SentenciaSql("SELECT * FROM %1 WHERE %2 = ?",
                                             {db::Identificador::De(kArticulos), db::Identificador::De(QStringLiteral("Referencia"))}),
                            {db::Valor(e.referencia)});
        if (!r.Eof())
            for (int n = 1; n <= 9; ++n) {
                const QString campo = QStringLiteral("PVP %1").arg(n);
                lista.filas.push_back({campo, FormatearValor(r.Field(campo), gMonedaPrincipal)});
            }
    } else if (e.modelo == QLatin1String("2")) {
        db::Recordset r =
            bd.OpenSnapshot(db::SentenciaSql("SELECT * FROM %1", {db::Identificador::De(QStringLiteral("Tabla Descuentos"))}));
        if (!r.Eof()) {
            const int claseArticulo = ALargo(DescripcionCodigo(kArticulos, db::Valor(e.referencia), kClase));
            // The party's class fixes the first digit of the field and the loop below runs the
            // second: class 3 lists C31 to C35.
            int clase = ALargo(DescripcionCodigo(e.tablaParte, db::Valor(e.codigoParte), kClase));
            // Class 0 is offered as the first class, not as the row the table also keeps for it.
            if (clase == 0) clase = 1;
            for (int i = 1; i <= 5; ++i)
                lista.filas.push_back({QString::number(i), FormatearValor(r.Field(CampoDescuento(clase, i)), 4)});
            // Rows count from 0, so article class 4 marks row 3. Class 0 or one above 5 is not
            // listed and leaves -1.
            if (claseArticulo >= 1 && claseArticulo <= 5) lista.resaltada = claseArticulo - 1;
        }
    }
    // Reached only when nothing threw. It covers an unknown model, an article not found and a
    // discount table without its row.
    if (lista.filas.empty()) lista.filas.push_back({kNingunoTarifa, QString()});
}
