#include "documents/modVencimientos.h"

#include "calc/modFechas.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modNumeracion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <array>

namespace {

using tipos::Movimientos;

// What the rows of each member of the schedule say.
struct Miembro {
    QString tablaTitular;   // where the party's payment days and bank are
    QString descripcion;    // followed by the document's number
    std::int32_t caja;
};

Miembro MiembroDe(Movimientos m) {
    switch (m) {
    case Movimientos::RecibosClientes: return {QStringLiteral("Clientes"), QStringLiteral("Cobro Factura nº "), gCajaRecibos};
    case Movimientos::CobrosNotasVenta: return {QStringLiteral("Clientes"), QStringLiteral("Cobro Nota nº "), gCajaRecibos};
    case Movimientos::PagosNotasCompra: return {QStringLiteral("Proveedores"), QStringLiteral("Pago Nota nº "), gCajaPagos};
    default: return {QStringLiteral("Proveedores"), QStringLiteral("Pago Factura nº "), gCajaPagos};
    }
}

// The party's bank, copied into every row in this order.
const std::array<QString, 10> kBanco = {
    QStringLiteral("Banco"),           QStringLiteral("Domicilio Banco"), QStringLiteral("Codigo Postal Banco"),
    QStringLiteral("Poblacion Banco"), QStringLiteral("Provincia Banco"), QStringLiteral("Entidad"),
    QStringLiteral("Sucursal"),        QStringLiteral("DC"),              QStringLiteral("Cuenta"),
    QStringLiteral("IBAN")};
const QString kCodigoPostalBanco = QStringLiteral("Codigo Postal Banco");

struct Titular {
    bool encontrado = false;
    int diaPago1 = 0, diaPago2 = 0;
    std::array<db::Valor, 10> banco;  // as the rows take them: texts never Null
};

Titular LeerTitular(db::BaseDatos& bd, const QString& tabla, const db::Valor& codigo) {
    Titular t;
    for (std::size_t i = 0; i < kBanco.size(); ++i)
        t.banco[i] = kBanco[i] == kCodigoPostalBanco ? db::Valor(0) : db::Valor(QString());
    if (codigo.EsNuloOVacio()) return t;
    // A field an older file lacks keeps the row's empty value.
    const auto def = bd.TableDefPtr(tabla);
    std::vector<db::SentenciaSql> columnas{"\"Dia Pago 1\"", "\"Dia Pago 2\""};
    std::vector<std::size_t> leidos;
    for (std::size_t i = 0; i < kBanco.size(); ++i)
        if (def->Campo(kBanco[i])) {
            columnas.push_back(db::Identificador::De(kBanco[i]));
            leidos.push_back(i);
        }
    db::Consulta c(
        bd,
        db::SentenciaSql("SELECT %1 FROM %2 WHERE \"Codigo\" = ?", {db::SentenciaSql::Unir(columnas, ", "), db::Identificador::De(tabla)}),
        {db::Valor::Largo(codigo.Entero())});
    if (!c.Paso()) return t;
    t.encontrado = true;
    t.diaPago1 = static_cast<int>(c.Entero(0));
    t.diaPago2 = static_cast<int>(c.Entero(1));
    for (std::size_t k = 0; k < leidos.size(); ++k) {
        const std::size_t i = leidos[k];
        const int col = static_cast<int>(k) + 2;
        if (c.EsNulo(col)) continue;
        t.banco[i] = kBanco[i] == kCodigoPostalBanco ? db::Valor::Largo(c.Entero(col)) : db::Valor(c.Texto(col));
    }
    return t;
}

QString LugarLibramiento(db::BaseDatos& bd) {
    db::Consulta c(bd, "SELECT \"Poblacion\" FROM \"Datos Empresa\" LIMIT 1");
    return c.Paso() ? c.Texto(0) : QString();
}

// Sets a field the table has; one an older file lacks is skipped.
void Poner(db::Recordset& rs, const QString& campo, const db::Valor& valor) {
    if (rs.HasField(campo)) rs.SetField(campo, valor);
}

}  // namespace

const tipos::TablaMovimientos* TablaVencimientos(tipos::Documento documento) {
    switch (documento) {
    case tipos::Documento::FacturasVenta: return &tipos::De(Movimientos::RecibosClientes);
    case tipos::Documento::NotasVenta: return &tipos::De(Movimientos::CobrosNotasVenta);
    case tipos::Documento::FacturasCompra: return &tipos::De(Movimientos::PagosProveedores);
    default: return nullptr;
    }
}

const tipos::TablaMovimientos* TablaCalendario(tipos::Documento documento) {
    const tipos::TipoDocumento& t = tipos::De(documento);
    return t.movimientos ? &tipos::De(*t.movimientos) : nullptr;
}

std::vector<exacto::Decimal> RepartoVencimientos(const exacto::Decimal& total, const std::vector<PlazoPago>& plazos, int decimales) {
    using exacto::Decimal;
    std::vector<Decimal> importes;
    importes.reserve(plazos.size());
    Decimal suma;
    for (const PlazoPago& p : plazos) {
        importes.push_back(total.Porcentaje(Decimal::DeDoble(p.porcentaje)).Redondeado(decimales));
        suma += importes.back();
    }
    // A total at 'decimales' leaves a difference at them too: the sum is then the total.
    if (!importes.empty()) importes.back() = (importes.back() + (total - suma)).Redondeado(decimales);
    return importes;
}

std::vector<Vencimiento> CalcularVencimientos(const DatosVencimientos& d) {
    std::vector<Vencimiento> filas;
    const tipos::TablaMovimientos* tabla = TablaCalendario(d.documento);
    if (!tabla) return filas;
    const std::optional<FormaPago> forma = LeerFormaPago(d.formaPago);
    if (!forma || forma->plazos.empty()) return filas;
    db::BaseDatos& bd = BaseDatosCompartida();
    const Miembro miembro = MiembroDe(tabla->id);
    const Titular titular = LeerTitular(bd, miembro.tablaTitular, d.titular);
    // The total at the main currency's decimals, exact from here to each row's amount.
    const exacto::Decimal total = RedondeoMoneda(d.total, gMonedaPrincipal);
    const std::vector<exacto::Decimal> importes = RepartoVencimientos(total, forma->plazos, DecimalesDeCodigo(gMonedaPrincipal));
    const std::int32_t primera = ALargo(SiguienteNumero(tabla->nombre, 0, 99));
    for (std::size_t i = 0; i < forma->plazos.size(); ++i) {
        const PlazoPago& plazo = forma->plazos[i];
        Vencimiento v;
        v.numero = primera + static_cast<std::int32_t>(i);
        v.vencimiento = d.plazosSinTitular ? d.fecha.addDays(plazo.dias) : d.fecha;
        if (titular.encontrado) {
            v.vencimiento = d.fecha.addDays(plazo.dias);
            if (titular.diaPago1 != 0 || titular.diaPago2 != 0)
                v.vencimiento = AjustarVencimiento(v.vencimiento, titular.diaPago1, titular.diaPago2);
            v.estado = gEstadoRecibos;
        }
        v.importe = importes[i];
        v.banco = titular.banco;
        filas.push_back(std::move(v));
    }
    return filas;
}

void EscribirVencimientos(const DatosVencimientos& d, const std::vector<Vencimiento>& filas) {
    const tipos::TablaMovimientos* tabla = TablaCalendario(d.documento);
    if (!tabla || filas.empty()) return;
    db::BaseDatos& bd = BaseDatosCompartida();
    const Miembro miembro = MiembroDe(tabla->id);
    const QString lugar = LugarLibramiento(bd);
    const QString descripcion = (d.descripcion.isEmpty() ? miembro.descripcion : d.descripcion) + (d.textoNumero.isEmpty() ? QString::number(d.numero) : d.textoNumero) + QStringLiteral(" del ") +
                                d.fecha.toString(QStringLiteral("dd-MM-yyyy"));
    const bool conObra = tipos::De(d.documento).lado == tipos::Lado::Ventas;
    // The keys are taken now, not when the rows were computed: another window may have used those.
    const std::int32_t primera = ALargo(SiguienteNumero(tabla->nombre, 0, 99));
    db::Recordset rs = bd.OpenTable(tabla->nombre);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Vencimiento& v = filas[i];
        rs.AddNew();
        rs.SetField(tabla->clave, db::Valor::Largo(primera + static_cast<std::int32_t>(i)));
        Poner(rs, tabla->documento, db::Valor::Largo(d.numero));
        Poner(rs, QStringLiteral("Orden"), static_cast<std::int16_t>(i + 1));
        if (conObra && !d.obra.EsVacio()) Poner(rs, QStringLiteral("Obra"), d.obra);
        if (!d.titular.EsVacio()) Poner(rs, tabla->titular, d.titular);
        Poner(rs, QStringLiteral("Caja"), db::Valor::Largo(miembro.caja));
        Poner(rs, QStringLiteral("Lugar Libramiento"), lugar);
        Poner(rs, QStringLiteral("Fecha Libramiento"), d.fecha);
        Poner(rs, QStringLiteral("Descripcion"), descripcion);
        Poner(rs, QStringLiteral("Clausulas"), QStringLiteral(" "));
        Poner(rs, QStringLiteral("Estado"), gEstadoRecibos);
        Poner(rs, QStringLiteral("Vencimiento"), v.vencimiento);
        for (std::size_t b = 0; b < kBanco.size(); ++b) Poner(rs, kBanco[b], v.banco[b]);
        Poner(rs, QStringLiteral("Importe"), v.importe.ADoble());
        Poner(rs, QStringLiteral("Moneda"), gMonedaPrincipal);
        rs.Update();
    }
}

int VencimientosFormaPago(const DatosVencimientos& d) {
    const std::vector<Vencimiento> filas = CalcularVencimientos(d);
    EscribirVencimientos(d, filas);
    return static_cast<int>(filas.size());
}
