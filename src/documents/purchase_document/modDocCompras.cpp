/*
 * Describes purchase documents to the document editor as data and looks up the names of works.
 * DatosDocCompras fills one DatosDocumento from the kind's name: wording, box-to-column links,
 * lookups, conversions and, for delivery notes, stock and locking. The editor gets its work names
 * through the filasAlMostrar callback, which passes the rows to NombrarObras.
 */
#include "documents/purchase_document/modDocCompras.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"

// An empty code returns before any query is made. Empty and unknown codes both give an empty
// string, so a caller cannot tell them apart.
QString NombreObra(const QString& codigo) {
    if (codigo.isEmpty() || !ExisteRegistro(QStringLiteral("Obras"), db::Valor::Largo(ALargo(codigo)))) return QString();
    return DescripcionCodigo(QStringLiteral("Obras"), db::Valor::Largo(ALargo(codigo)), QStringLiteral("Nombre"));
}

void NombrarObras(std::vector<LineasDocumento::Fila>& filas) {
    // One lookup is made per row and whatever the name cell held is overwritten, so a renamed work
    // shows its present name.
    for (LineasDocumento::Fila& f : filas) f.celdas[lineas::kNombreObra] = NombreObra(f.celdas[lineas::kObra]);
}

DatosDocumento DatosDocCompras(const QString& tipo) {
    using T = TipoCampoMaestro;
    using D = tipos::Documento;
    const bool albaran = tipo == tipos::Nombre(D::AlbaranesCompra);
    DatosDocumento d;
    d.tipo = tipo;
    const QString palabra = SingularDocumento(tipo);
    // The entries are read by position: textos[2] is the "del " used in the save question below. A
    // new text must not shift the others.
    d.textos = {tipos::CabeceraDe(tipo),   palabra,                   QStringLiteral("del "),    QStringLiteral("un "),
                QStringLiteral("el "),     QStringLiteral("mostrado "), QStringLiteral("primer "), QStringLiteral("ultimo "),
                QStringLiteral("nuevo "),  QStringLiteral("Numero")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, palabra);
    d.mensajeGuardar = QStringLiteral("¿Guardar los datos ") + d.textos[2] + palabra + QStringLiteral(" actual?");
    // Each entry links a box number to its column and type. The letters for kPortes follow the
    // order of the window's list, so position 0 stores D and position 1 stores P. An unknown kind
    // falls back to the order's reference column.
    d.campos = {
        {1, QStringLiteral("Fecha"), T::Fecha},
        // The stored amounts' currency: a peseta note stays in pesetas.
        {-1, QStringLiteral("Moneda"), T::MonedaDocumento},
        {4, QStringLiteral("Proveedor"), T::Largo},
        {3, tipos::TipoDe(tipo) ? tipos::TipoDe(tipo)->suReferencia : QStringLiteral("Su Pedido"), T::Texto},
        {5, QStringLiteral("Observaciones"), T::Texto},
        {8, QStringLiteral("Forma de Pago"), T::Largo},
        {19, QStringLiteral("Transportista"), T::Texto},
        CampoLetras(doccompras::kPortes, "Tipo Portes", {QStringLiteral("D"), QStringLiteral("P")}),
        {doccompras::kFacturado, QStringLiteral("Facturado"), T::SiNo},
        {23, QStringLiteral("Documento"), T::Texto},
        {20, QStringLiteral("Descuento PP"), T::Single, 4},
        CampoImporte(21, "Gastos"),
        CampoImporte(22, "Portes"),
    };
    d.nombres = {{4, QStringLiteral("Proveedores"), QStringLiteral("Razon Social")},
                 {8, QStringLiteral("Formas de Pago"), QStringLiteral("Nombre")}};
    d.cajaParte = 4;
    d.cajaComision = -1;  // no agent, no commission
    d.columnas = lineas::kColumnas;  // each line booked to a work
    d.margenAncho = ui::Twips(500);
    // The work's name beside each line's work.
    d.filasAlMostrar = [](CicloDocumento&, std::int32_t, std::vector<LineasDocumento::Fila>& filas) { NombrarObras(filas); };
    d.sufijoAnchos = QStringLiteral("DocCompras");
    d.textoConvertir = QStringLiteral("Convertir");
    // Purchase notes are offered only while gModoB is on. With it off, a delivery note's list
    // holds just the purchase invoice.
    const auto nombres = [](std::initializer_list<D> destinos) {
        QStringList r;
        for (D t : destinos)
            if (t != D::NotasCompra || gModoB) r << tipos::Nombre(t);
        return r;
    };
    if (albaran) {
        d.conversiones = nombres({D::FacturasCompra, D::NotasCompra});
        d.textoConvertir = QStringLiteral("Registrar");
        // Only delivery notes take goods in, and lock once registered.
        d.stock = SentidoStock::Entrada;
        d.preciosCompra = true;
        d.casillaFacturado = doccompras::kFacturado;
        d.documentoBloqueado = QStringLiteral("albarán de compra ya registrado");
        d.verboBloqueado = QStringLiteral("registrar");
        d.destinoBloqueado = tipos::Nombre(D::FacturasCompra);
    } else {
        // Any other kind leaves the stock, purchase price and lock members at the defaults of
        // DatosDocumento.
        d.conversiones = nombres({D::AlbaranesCompra, D::FacturasCompra, D::NotasCompra});
    }
    return d;
}
