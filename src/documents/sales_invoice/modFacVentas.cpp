/*
 * Derives the settings of sales invoices and sales notes from those of the sales document, and
 * wires their delete. DatosFacVentas returns the altered settings, and EliminacionFacVentas adds
 * the delete hooks to such an object. Two of those hooks share one list of delivery notes:
 * confirmarEliminar fills it and eliminarExtra consumes it, so the confirmation has to run first.
 */
#include "documents/sales_invoice/modFacVentas.h"

#include "core/TiposDocumento.h"
#include "core/modMensajes.h"
#include "documents/design/AlbaranesFactura.h"
#include "documents/sales_document/modDocVentas.h"

#include <algorithm>
#include <memory>

namespace {

bool EsFactura(const QString& tipo) { return tipo == tipos::Nombre(tipos::Documento::FacturasVenta); }

std::int32_t NumeroMostrado(CicloDocumento& c) {
    return static_cast<std::int32_t>(c.tablaCabecera().Field(QStringLiteral("Numero")).Entero());
}

}  // namespace

DatosDocumento DatosFacVentas(const QString& tipo) {
    DatosDocumento d = DatosDocVentas(tipo);
    const QString palabra = d.textos[1];
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Femenino, palabra);
    std::erase_if(d.campos, [](const CampoMaestro& c) { return c.indice == 23 || c.indice == docventas::kFacturado; });
    // Searched after the erase, which would have invalidated the iterator. Retention (27) goes in
    // just before Descuento PP (20), giving the order 32, 27, 20; without a field 20 it would go
    // last.
    const auto pp = std::find_if(d.campos.begin(), d.campos.end(), [](const CampoMaestro& c) { return c.indice == 20; });
    d.campos.insert(pp, CampoMaestro{facventas::kRetencion, QStringLiteral("Retencion"), TipoCampoMaestro::Single, 4});
    d.cajaRetencion = facventas::kRetencion;
    d.casillaFacturado = -1;
    d.conversiones.clear();
    d.stock = SentidoStock::Salida;
    d.sufijoAnchos = QStringLiteral("FacVentas");
    // Invoices of a series go in date order; notes are no invoices.
    d.fechasEnOrden = EsFactura(tipo);
    return d;
}

void EliminacionFacVentas(DatosDocumento& d, std::function<bool(CicloDocumento&, std::int32_t numero)> preguntar,
                          std::function<void(CicloDocumento&, std::int32_t numero)> eliminar) {
    // What the answered questions found, for the transaction that follows them.
    auto albaranes = std::make_shared<AlbaranesEliminados>();
    d.confirmarEliminar = [preguntar = std::move(preguntar), albaranes](CicloDocumento& c) {
        const std::int32_t numero = NumeroMostrado(c);
        // A refusal returns before the list is read or replaced.
        if (!preguntar(c, numero)) return false;
        *albaranes = AlbaranesAlEliminar(c.Datos().tipo, numero);
        return true;
    };
    d.stockTomado = [](CicloDocumento& c, std::int32_t numero) { return EsFactura(c.Datos().tipo) || AlbaranDeNota(numero) == 0; };
    d.eliminarExtra = [eliminar = std::move(eliminar), albaranes](CicloDocumento& c, std::int32_t numero) {
        LiberarAlbaranesEliminados(c.Datos().tipo, numero, *albaranes);
        eliminar(c, numero);
    };
}
