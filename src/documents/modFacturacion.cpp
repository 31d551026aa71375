#include "documents/modFacturacion.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modLineasVenta.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace {

using tipos::Documento;

const QString& Albaranes() {
    static const QString t = tipos::Nombre(Documento::AlbaranesVenta);
    return t;
}
const QString& Facturas() {
    static const QString t = tipos::Nombre(Documento::FacturasVenta);
    return t;
}

constexpr std::int32_t kPorSerie = 100000;

// A figure of a note's own currency in the main one, rounded as the calculated fields are.
double EnPrincipal(double importe, int moneda) {
    const std::optional<double> v = AMonedaPrincipal(importe, moneda);
    return Redondear(v ? *v : importe, DecimalesDeCodigo(gMonedaPrincipal));
}

// The notes among 'albaranes' that another invoice has marked meanwhile.
bool AlgunoFacturado(db::BaseDatos& bd, const std::vector<std::int32_t>& albaranes) {
    QStringList marcas;
    std::vector<db::Valor> numeros;
    for (std::int32_t a : albaranes)
        if (a != 0) {
            marcas << QStringLiteral("?");
            numeros.push_back(db::Valor::Largo(a));
        }
    if (numeros.empty()) return false;
    db::Consulta c(bd,
                   QStringLiteral("SELECT 1 FROM %1 WHERE \"Facturado\" <> 0 AND \"Numero\" IN (%2) LIMIT 1")
                       .arg(db::Q(tipos::CabeceraDe(Albaranes())), marcas.join(QLatin1Char(','))),
                   numeros);
    return c.Paso();
}

bool ExisteFactura(db::BaseDatos& bd, std::int32_t numero) {
    db::Consulta c(bd, QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::Q(tipos::CabeceraDe(Facturas()))),
                   {db::Valor::Largo(numero)});
    return c.Paso();
}

}  // namespace

std::vector<AlbaranPendiente> AlbaranesPendientes(std::int32_t cliente) {
    std::vector<AlbaranPendiente> r;
    db::BaseDatos& bd = BaseDatosCompartida();
    const QString condicion = QStringLiteral("\"Facturado\" = 0 AND \"Cliente\" = ?");
    const std::vector<db::Valor> parametros{db::Valor::Largo(cliente)};
    {
        db::Consulta c(bd,
                       QStringLiteral("SELECT \"Numero\", \"Fecha\", \"Obra\", \"Moneda\" FROM %1 WHERE %2 ORDER BY \"Numero\"")
                           .arg(db::Q(tipos::CabeceraDe(Albaranes())), condicion),
                       parametros);
        while (c.Paso()) {
            AlbaranPendiente a;
            a.numero = static_cast<std::int32_t>(c.Entero(0));
            a.fecha = c.Columna(1).Fecha();
            a.obra = static_cast<std::int32_t>(c.Entero(2));
            a.moneda = static_cast<int>(c.Entero(3));
            r.push_back(a);
        }
    }
    if (r.empty()) return r;
    // One pass over the headers and lines of all of them, in the same order.
    std::size_t i = 0;
    CalcularTotalesDocumentos(Albaranes(), QString(), condicion, parametros, [&](std::int32_t numero, const TotalesDocumento& t) {
        while (i < r.size() && r[i].numero < numero) ++i;
        if (i == r.size() || r[i].numero != numero) return;
        r[i].importe = EnPrincipal(t.total, t.moneda);
        r[i].gastos = EnPrincipal(t.gastos, t.moneda);
        r[i].portes = EnPrincipal(t.portes, t.moneda);
    });
    return r;
}

std::optional<std::int32_t> ClientePendiente(std::optional<std::int32_t> despuesDe) {
    QString sql = QStringLiteral("SELECT MIN(\"Cliente\") FROM %1 WHERE \"Facturado\" = 0").arg(db::Q(tipos::CabeceraDe(Albaranes())));
    std::vector<db::Valor> parametros;
    if (despuesDe) {
        sql += QStringLiteral(" AND \"Cliente\" > ?");
        parametros.push_back(db::Valor::Largo(*despuesDe));
    }
    const db::Valor v = BaseDatosCompartida().Scalar(sql, parametros);
    if (v.EsNuloOVacio()) return std::nullopt;
    return static_cast<std::int32_t>(v.Entero());
}

std::int32_t NumeroFactura(const QString& serie, const QString& secuencia) {
    return ALargo(serie) * kPorSerie + ALargo(secuencia);
}

QString TextoNumeroFactura(const QString& serie, const QString& secuencia) {
    return SerieDos(serie.trimmed()) + NumeroCinco(secuencia.trimmed());
}

FigurasFactura CalcularFigurasFactura(const std::vector<AlbaranPendiente>& albaranes, double comision, bool aplicarTotal) {
    FigurasFactura f;
    std::vector<std::int32_t> numeros;
    numeros.reserve(albaranes.size());
    for (const AlbaranPendiente& a : albaranes) {
        numeros.push_back(a.numero);
        f.gastos += a.gastos;
        f.portes += a.portes;
    }
    const int decimales = DecimalesDeCodigo(gMonedaPrincipal);
    // Stored in Single fields: what the header will read back.
    f.gastos = db::DecimalDeSingle(static_cast<float>(Redondear(f.gastos, decimales)));
    f.portes = db::DecimalDeSingle(static_cast<float>(Redondear(f.portes, decimales)));
    f.totales = CalcularTotalesAlbaranes(Facturas(), numeros, {f.gastos, f.portes, comision, aplicarTotal});
    return f;
}

DatosVencimientos VencimientosFactura(const DatosFactura& d, double total) {
    DatosVencimientos v;
    v.documento = Documento::FacturasVenta;
    v.numero = NumeroFactura(d.serie, d.secuencia);
    v.textoNumero = TextoNumeroFactura(d.serie, d.secuencia);
    v.fecha = d.fecha;
    v.formaPago = d.formaPago;
    v.titular = db::Valor::Largo(d.cliente);
    v.obra = db::Valor::Largo(d.obra);
    v.total = total;
    // Without the client on file the days still count; only the payment days do not move them.
    v.plazosSinTitular = true;
    return v;
}

QString EscribirFactura(const DatosFactura& d) {
    db::BaseDatos& bd = BaseDatosCompartida();
    // A note must never be in two invoices.
    if (AlgunoFacturado(bd, d.albaranes)) return kAlbaranYaFacturado;
    const std::int32_t numero = NumeroFactura(d.serie, d.secuencia);
    const QString texto = TextoNumeroFactura(d.serie, d.secuencia);
    const db::Valor clave = db::Valor::Largo(numero);
    {
        db::Recordset rs = bd.OpenTable(tipos::CabeceraDe(Facturas()));
        rs.AddNew();
        rs.SetField(QStringLiteral("Numero"), clave);
        rs.SetField(QStringLiteral("Fecha"), d.fecha);
        rs.SetField(QStringLiteral("Moneda"), static_cast<std::int16_t>(gMonedaPrincipal));
        rs.SetField(QStringLiteral("Obra"), db::Valor::Largo(d.obra));
        rs.SetField(QStringLiteral("Cliente"), db::Valor::Largo(d.cliente));
        rs.SetField(QStringLiteral("Observaciones"), d.observaciones);
        rs.SetField(QStringLiteral("Representante"), db::Valor::Largo(d.representante));
        rs.SetField(QStringLiteral("Comision"), d.comision);
        rs.SetField(QStringLiteral("Aplicar Comision"), d.aplicarComision);
        rs.SetField(QStringLiteral("Forma de Pago"), db::Valor::Largo(d.formaPago));
        rs.SetField(QStringLiteral("Fecha Caducidad"), d.fechaCaducidad.isValid() ? d.fechaCaducidad : FechaCero());
        rs.SetField(QStringLiteral("Realizado por"), d.realizadoPor);
        rs.SetField(QStringLiteral("Razon Social"), d.razonSocial);
        rs.SetField(QStringLiteral("Domicilio"), d.domicilio);
        rs.SetField(QStringLiteral("Codigo Postal"), db::Valor::Largo(d.codigoPostal));
        rs.SetField(QStringLiteral("Poblacion"), d.poblacion);
        rs.SetField(QStringLiteral("Provincia"), d.provincia);
        rs.SetField(QStringLiteral("Pais"), d.pais);
        rs.SetField(QStringLiteral("Telefono"), d.telefono);
        rs.SetField(QStringLiteral("Notas"), d.notas);
        rs.SetField(QStringLiteral("Transportista"), d.transportista);
        rs.SetField(QStringLiteral("Tipo Portes"), d.portesPagados ? QStringLiteral("P") : QStringLiteral("D"));
        rs.SetField(QStringLiteral("Descuento PP"), 0.0f);
        rs.SetField(QStringLiteral("Gastos"), static_cast<float>(d.gastos));
        rs.SetField(QStringLiteral("Portes"), static_cast<float>(d.portes));
        rs.Update();
    }
    const QString lineas = tipos::LineasDe(Facturas());
    // Lines an earlier document left under this number are not this invoice's.
    bd.Execute(QStringLiteral("DELETE FROM %1 WHERE \"Numero\" = ?").arg(db::Q(lineas)), {clave});
    {
        db::Recordset rs = bd.OpenTable(lineas);
        const QString marca = QStringLiteral("En Factura nº ") + texto;
        const QString sqlMarca = QStringLiteral("UPDATE %1 SET \"Facturado\" = 1, \"Documento\" = ? WHERE \"Numero\" = ?")
                                     .arg(db::Q(tipos::CabeceraDe(Albaranes())));
        for (std::size_t r = 0; r < d.albaranes.size(); ++r) {
            const std::int32_t albaran = d.albaranes[r];
            if (albaran == 0) continue;
            rs.AddNew();
            rs.SetField(QStringLiteral("Numero"), clave);
            rs.SetField(QStringLiteral("Linea"), db::Valor::Largo(static_cast<std::int32_t>(r + 1)));
            rs.SetField(QStringLiteral("Articulo"), ReferenciaAlbaran(albaran));
            rs.Update();
            // A note deleted meanwhile keeps its line and gets no mark.
            bd.Execute(sqlMarca, {db::Valor(marca), db::Valor::Largo(albaran)});
        }
    }
    DatosVencimientos v = VencimientosFactura(d, 0);
    EscribirVencimientos(v, d.recibos);
    return QString();
}

FacturaCreada CrearFactura(const DatosFactura& d) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const std::int32_t numero = NumeroFactura(d.serie, d.secuencia);
    if (ExisteFactura(bd, numero)) return {0, kNumeroFacturaExiste, false};
    bool alguno = false;
    for (std::int32_t a : d.albaranes) alguno = alguno || a != 0;
    if (!alguno) return {0, kSinAlbaranesSeleccionados, false};
    db::TransaccionEspacio transaccion;  // left without Confirmar, it rolls back
    const QString aviso = EscribirFactura(d);
    if (!aviso.isEmpty()) return {0, aviso, true};
    transaccion.Confirmar();
    return {numero, {}, false};
}
