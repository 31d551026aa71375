/*
 * Fills a newly made model file with its starting rows. SembrarModelo opens the file and passes
 * the one connection to each writer in turn, inside a single transaction. The local writers open
 * their own table and add fixed rows without looking for existing ones, so a second run on the
 * same file would add the same codes again.
 */
#include "company/modModeloEmpresa.h"

#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/Recordset.h"
#include "printing/modFormatosModelo.h"

#include <cstdint>

namespace {

void TiposImpuestos(db::BaseDatos& bd) {
    struct Tipo {
        int codigo;
        const char* nombre;
        float iva;
        float recargo;
    };
    // Code 1 is the general rate: a new article takes tax type 1.
    static const Tipo kTipos[] = {
        {1, "IVA 21%", 21.0f, 5.2f},
        {2, "IVA 10%", 10.0f, 1.4f},
        {3, "IVA 4%", 4.0f, 0.5f},
        {4, "IVA 0%", 0.0f, 0.0f},
    };
    db::Recordset rs = bd.OpenTable(QStringLiteral("Tipos de Impuestos"));
    for (const Tipo& t : kTipos) {
        rs.AddNew();
        rs[QStringLiteral("Codigo")] = db::Valor(t.codigo);
        rs[QStringLiteral("Nombre")] = db::Valor(t.nombre);
        rs[QStringLiteral("IVA")] = db::Valor(t.iva);
        rs[QStringLiteral("Recargo")] = db::Valor(t.recargo);
        rs.Update();
    }
}

// Cash: one instalment, due on the document's date, for the whole total;
// the rows above the count hold 0, as the payment-method window leaves them.
void FormaPagoContado(db::BaseDatos& bd) {
    db::Recordset rs = bd.OpenTable(QStringLiteral("Formas de Pago"));
    rs.AddNew();
    rs[QStringLiteral("Codigo")] = db::Valor(1);
    rs[QStringLiteral("Numero Pagos")] = db::Valor(std::int16_t(1));
    rs[QStringLiteral("Nombre")] = db::Valor("CONTADO");
    // All twelve pairs of fields are written: k = 1 gives 0 days and 100 percent, k = 2 to 12 give
    // 0 and 0, so the percentages add up to 100.
    for (int k = 1; k <= 12; ++k) {
        rs[QStringLiteral("Dias Pago %1").arg(k)] = db::Valor(std::int16_t(0));
        rs[QStringLiteral("Porcentaje Pago %1").arg(k)] = db::Valor(k == 1 ? 100.0f : 0.0f);
    }
    rs.Update();
}

void CajaGeneral(db::BaseDatos& bd) {
    db::Recordset rs = bd.OpenTable(QStringLiteral("Cajas"));
    rs.AddNew();
    rs[QStringLiteral("Codigo")] = db::Valor(1);
    rs[QStringLiteral("Nombre")] = db::Valor("CAJA GENERAL");
    rs.Update();
}

}  // namespace

void SembrarModelo(const QString& ruta) {
    db::BaseDatos bd = db::BaseDatos::Abrir(ruta);
    {
        // The inner block ends the transaction object before the connection it was built on is
        // closed.
        db::TransaccionLocal t(bd);
        TiposImpuestos(bd);
        FormaPagoContado(bd);
        CajaGeneral(bd);
        EscribirFormatosModelo(bd);
        // Reached only when every writer has returned; an exception from one of them skips it.
        t.Confirmar();
    }
    bd.Close();
}
