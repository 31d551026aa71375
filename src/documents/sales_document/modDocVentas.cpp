/*
 * Builds the settings that describe one kind of sales document to the document design: its
 * wording, the fields behind the header boxes, the name lookups, the conversion targets and how it
 * treats stock. The single function fills a DatosDocumento in two steps, first what the kinds
 * share and then a switch on the kind for conversions and stock. It touches no widget, so the
 * result is plain data that a caller may alter; DatosFacVentas does so for invoices and notes.
 */
#include "documents/sales_document/modDocVentas.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"

DatosDocumento DatosDocVentas(const QString& tipo) {
    using T = TipoCampoMaestro;
    using D = tipos::Documento;
    DatosDocumento d;
    d.tipo = tipo;
    const QString palabra = SingularDocumento(tipo);
    // The list is read by position: entry 2 goes into the save message below and entry 1, the
    // kind's singular, is read again by DatosFacVentas and frmFacVentas. The articles end in a
    // space because they are joined straight to the noun.
    d.textos = {tipos::CabeceraDe(tipo),       palabra,                      QStringLiteral("del "),
                QStringLiteral("un "),         QStringLiteral("el "),        QStringLiteral("mostrado "),
                QStringLiteral("primer "),     QStringLiteral("ultimo "),    QStringLiteral("nuevo "),
                QStringLiteral("Numero")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, palabra);
    d.mensajeGuardar = QStringLiteral("¿Guardar los datos ") + d.textos[2] + palabra + QStringLiteral(" actual?");
    // The first value ties a field to its header control, a box number or one of the docventas
    // constants. DatosFacVentas finds entries by it (20, 23 and kFacturado), so renumbering here
    // has to be followed there.
    d.campos = {
        {1, QStringLiteral("Fecha"), T::Fecha},
        {-1, QStringLiteral("Moneda"), T::MonedaPrincipal},
        CampoCodigoOpcional(3, "Obra"),
        {4, QStringLiteral("Cliente"), T::Largo},
        {5, QStringLiteral("Observaciones"), T::Texto},
        {6, QStringLiteral("Representante"), T::Largo},
        {7, QStringLiteral("Comision"), T::Single, 4},
        {docventas::kAplicar, QStringLiteral("Aplicar Comision"), T::ListaTexto},
        {8, QStringLiteral("Forma de Pago"), T::Largo},
        {9, QStringLiteral("Fecha Caducidad"), T::Fecha},
        {10, QStringLiteral("Realizado por"), T::Texto},
        {docventas::kFacturado, QStringLiteral("Facturado"), T::SiNo},
        {23, QStringLiteral("Documento"), T::Texto},
        {11, QStringLiteral("Razon Social"), T::Texto},
        {12, QStringLiteral("Domicilio"), T::Texto},
        {13, QStringLiteral("Codigo Postal"), T::Largo, 99},
        {14, QStringLiteral("Poblacion"), T::Texto},
        {15, QStringLiteral("Provincia"), T::Texto},
        {16, QStringLiteral("Pais"), T::Texto},
        {17, QStringLiteral("Telefono"), T::Texto},
        {18, QStringLiteral("Notas"), T::Texto},
        {19, QStringLiteral("Transportista"), T::Texto},
        CampoLetras(docventas::kPortes, "Tipo Portes", {QStringLiteral("D"), QStringLiteral("P")}),
        {20, QStringLiteral("Descuento PP"), T::Single, 4},
        CampoImporte(21, "Gastos"),
        CampoImporte(22, "Portes"),
    };
    d.nombres = {{3, QStringLiteral("Obras"), QStringLiteral("Nombre")},
                 {4, QStringLiteral("Clientes"), QStringLiteral("Razon Social")},
                 {6, QStringLiteral("Representantes"), QStringLiteral("Nombre")},
                 {8, QStringLiteral("Formas de Pago"), QStringLiteral("Nombre")}};
    d.cajaParte = 4;
    d.listaAplicar = docventas::kAplicar;
    d.sufijoAnchos = QStringLiteral("DocVentas");
    d.textoConvertir = QStringLiteral("Convertir");

    // Each kind converts into the later ones; the notes only in series-B mode.
    const auto nombres = [](std::initializer_list<D> tiposDestino) {
        // gModoB is read while the list is built, so a later change of mode does not reach
        // settings already returned. For a delivery note, the list is FacturasVenta alone with the
        // mode off, and FacturasVenta and NotasVenta with it on.
        QStringList r;
        for (D t : tiposDestino)
            if (t != D::NotasVenta || gModoB) r << tipos::Nombre(t);
        return r;
    };
    const tipos::TipoDocumento* t = tipos::TipoDe(tipo);
    // A tipo that TipoDe does not know is treated as NotasCompra, which has no case here and so
    // falls to the default: no conversion targets and the stock settings untouched. Sales invoices
    // and sales notes take that same branch.
    switch (t ? t->id : D::NotasCompra) {
    case D::PresupuestosVenta:
        d.conversiones = nombres({D::PedidosProveedores, D::FacturasProForma, D::PedidosClientes, D::AlbaranesVenta, D::FacturasVenta,
                                  D::NotasVenta});
        break;
    case D::FacturasProForma:
        d.conversiones = nombres({D::PedidosProveedores, D::PedidosClientes, D::AlbaranesVenta, D::FacturasVenta, D::NotasVenta});
        break;
    case D::PedidosClientes:
        d.conversiones = nombres({D::PedidosProveedores, D::AlbaranesVenta, D::FacturasVenta, D::NotasVenta});
        break;
    case D::AlbaranesVenta:
        d.conversiones = nombres({D::FacturasVenta, D::NotasVenta});
        d.textoConvertir = QStringLiteral("Facturar");
        // Only delivery notes move stock and lock once invoiced.
        d.stock = SentidoStock::Salida;
        d.casillaFacturado = docventas::kFacturado;
        break;
    default:
        break;
    }
    return d;
}
