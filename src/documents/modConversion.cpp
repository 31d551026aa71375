#include "documents/modConversion.h"

#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "documents/modEscrituraDocumento.h"
#include "documents/modImportesDocumento.h"
#include "documents/modNumeracion.h"
#include "documents/modStock.h"
#include "documents/modVencimientos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interfaz.h"

#include <array>
#include <vector>

namespace {

using tipos::Documento;
using tipos::TipoDocumento;

const QString kSinOrigen = QStringLiteral("No se ha generado ningún documento: el documento de origen no existe.");
const QString kSinLineas = QStringLiteral("No se ha generado ningún documento: el documento de origen no tiene líneas.");
const QString kNumeroExiste = QStringLiteral("Este número ya existe.");

// The header fields a new document takes from its source. A field that either
// table lacks is skipped, so the sales fields (Obra, Cliente, the agent, the
// address) reach sales kinds only and Proveedor purchase kinds only.
const std::array<QString, 24> kCamposCabecera = {
    QStringLiteral("Proveedor"),     QStringLiteral("Obra"),          QStringLiteral("Cliente"),
    QStringLiteral("Observaciones"), QStringLiteral("Representante"), QStringLiteral("Comision"),
    QStringLiteral("Aplicar Comision"), QStringLiteral("Forma de Pago"), QStringLiteral("Fecha Caducidad"),
    QStringLiteral("Realizado por"), QStringLiteral("Razon Social"),  QStringLiteral("Domicilio"),
    QStringLiteral("Codigo Postal"), QStringLiteral("Poblacion"),     QStringLiteral("Provincia"),
    QStringLiteral("Pais"),          QStringLiteral("Telefono"),      QStringLiteral("Notas"),
    QStringLiteral("Transportista"), QStringLiteral("Tipo Portes"),   QStringLiteral("Descuento PP"),
    QStringLiteral("Gastos"),        QStringLiteral("Portes"),        QStringLiteral("Moneda")};

// The line fields a copy carries, in this order; Obra last, which only some
// targets take.
enum CampoLinea { Linea, Articulo, Descripcion, Cantidad = 12, Precio, Descuento, Obra = 17, NumCamposLinea };
const std::array<QString, NumCamposLinea> kCamposLinea = {
    QStringLiteral("Linea"),       QStringLiteral("Articulo"),      QStringLiteral("Descripcion"),
    QStringLiteral("Coste"),       QStringLiteral("Unidades"),      QStringLiteral("NumeroAncho"),
    QStringLiteral("Ancho"),       QStringLiteral("MultiploAncho"), QStringLiteral("NumeroLargo"),
    QStringLiteral("Largo"),       QStringLiteral("MultiploLargo"), QStringLiteral("Alto"),
    QStringLiteral("Cantidad"),    QStringLiteral("Precio"),        QStringLiteral("Descuento"),
    QStringLiteral("IVA"),         QStringLiteral("RE"),            QStringLiteral("Obra")};
using FilaLinea = std::array<db::Valor, NumCamposLinea>;  // Empty: the source has no such field

const TipoDocumento& TipoDe(const QString& tipo) {
    const TipoDocumento* t = tipos::TipoDe(tipo);
    if (!t) db::Lanzar(db::error::TablaNoEncontrada, tipos::CabeceraDe(tipo));
    return *t;
}

bool EsCompra(const TipoDocumento& t) { return t.lado == tipos::Lado::Compras; }

// What the lines of a target kind do beyond the copy.
enum class PasoLineas { Copia, PedidoProveedor, Albaran, SalidaStock, EntradaStock };

PasoLineas PasoDe(const TipoDocumento& origen, const TipoDocumento& destino) {
    switch (destino.id) {
    case Documento::PedidosProveedores: return PasoLineas::PedidoProveedor;
    case Documento::FacturasVenta:
        // A delivery note already took its stock out: its invoice refers to it.
        if (origen.id == Documento::AlbaranesVenta) return PasoLineas::Albaran;
        return PasoLineas::SalidaStock;
    case Documento::NotasVenta:
        // Nor does its sales note take the stock out a second time.
        return origen.id == Documento::AlbaranesVenta ? PasoLineas::Copia : PasoLineas::SalidaStock;
    case Documento::AlbaranesVenta: return PasoLineas::SalidaStock;
    case Documento::FacturasCompra:
        if (origen.id == Documento::AlbaranesCompra) return PasoLineas::Albaran;
        return PasoLineas::EntradaStock;
    case Documento::AlbaranesCompra: return PasoLineas::EntradaStock;
    default: return PasoLineas::Copia;
    }
}

std::vector<FilaLinea> LeerLineas(db::BaseDatos& bd, const TipoDocumento& origen, std::int32_t numero) {
    const auto def = bd.TableDefPtr(origen.lineas);
    std::vector<db::SentenciaSql> columnas;
    std::vector<int> campos;
    for (int i = 0; i < NumCamposLinea; ++i)
        if (def->Campo(kCamposLinea[static_cast<std::size_t>(i)])) {
            columnas.push_back(db::Identificador::De(kCamposLinea[static_cast<std::size_t>(i)]));
            campos.push_back(i);
        }
    std::vector<FilaLinea> filas;
    db::Consulta c(bd,
                   db::SentenciaSql("SELECT %1 FROM %2 WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                                    {db::SentenciaSql::Unir(columnas, ", "), db::Identificador::De(origen.lineas)}),
                   {db::Valor::Largo(numero)});
    while (c.Paso()) {
        FilaLinea f;
        for (std::size_t k = 0; k < campos.size(); ++k)
            f[static_cast<std::size_t>(campos[k])] = c.Columna(static_cast<int>(k));
        filas.push_back(std::move(f));
    }
    return filas;
}

bool Existe(db::BaseDatos& bd, const QString& cabecera, std::int32_t numero) {
    db::Consulta c(bd, db::SentenciaSql("SELECT 1 FROM %1 WHERE \"Numero\" = ?", {db::Identificador::De(cabecera)}),
                   {db::Valor::Largo(numero)});
    return c.Paso();
}

// The new header's values: its date, the fields it takes from its source,
// and no invoiced mark.
ValoresCampos ValoresCabecera(db::Recordset& origen, const QDate& fecha, bool duplicado) {
    ValoresCampos v{{QStringLiteral("Fecha"), db::Valor(fecha)}};
    for (const QString& campo : kCamposCabecera)
        if (origen.HasField(campo)) v.emplace_back(campo, origen.Field(campo));
    // A duplicate is the same document again: it keeps its retention, and so
    // do the receipts scheduled on its total. A conversion leaves it out.
    const QString retencion = QStringLiteral("Retencion");
    if (duplicado && origen.HasField(retencion)) v.emplace_back(retencion, origen.Field(retencion));
    v.emplace_back(QStringLiteral("Facturado"), db::Valor(false));
    v.emplace_back(QStringLiteral("Documento"), db::Valor(QString()));
    return v;
}

// A price of the main currency in the document's currency, with its
// decimals. A document in the main currency, or in neither of the two,
// converts nothing.
double EnMonedaDocumento(double importe, int moneda) {
    if (moneda == gMonedaPrincipal || (moneda != 1 && moneda != 2)) return importe;
    // Converted exactly, then at the document currency's decimals, half away from zero.
    const std::optional<exacto::Decimal> v = importes::DePrincipal(importes::Exacto(importe), moneda);
    return v ? importes::AlDecimalesDe(*v, moneda).ADoble() : importe;
}

StockEscrito StockDe(PasoLineas paso) {
    switch (paso) {
    case PasoLineas::SalidaStock: return StockEscrito::Salida;
    case PasoLineas::EntradaStock: return StockEscrito::EntradaConPrecios;
    default: return StockEscrito::Ninguno;
    }
}

// The source's lines as the target stores them.
class FilasConversion {
public:
    FilasConversion(db::BaseDatos& bd, const TipoDocumento& origen, const TipoDocumento& destino, int moneda)
        : bd_(bd), paso_(PasoDe(origen, destino)), moneda_(moneda) {
        // The work a line is booked to goes from purchase to purchase only:
        // a plain copy into a purchase note leaves it at its default.
        sinObra_ = paso_ != PasoLineas::EntradaStock && paso_ != PasoLineas::PedidoProveedor;
        // A sales line ordered from a supplier is priced anew.
        precioDeCompra_ = paso_ == PasoLineas::PedidoProveedor && !EsCompra(origen);
    }

    bool EsAlbaran() const { return paso_ == PasoLineas::Albaran; }
    StockEscrito Stock() const { return StockDe(paso_); }

    FilaEscrita Copia(const FilaLinea& f) const {
        FilaEscrita r;
        // A copy keeps its source's line numbers; a field the source lacks keeps its default.
        if (!f[Linea].EsNuloOVacio()) r.linea = static_cast<std::int32_t>(f[Linea].Entero());
        for (std::size_t i = Articulo; i < kCamposLinea.size(); ++i) {
            if (f[i].EsVacio() || (i == Obra && sinObra_) || (precioDeCompra_ && (i == Precio || i == Descuento))) continue;
            r.valores.emplace_back(kCamposLinea[i], f[i]);
        }
        if (precioDeCompra_) PrecioDeCompra(f[Articulo].Texto(), r.valores);
        return r;
    }

private:
    // At the article's last purchase price, in the document's currency, with
    // no discount and no work. Without an article on file, or a price, the
    // price keeps its default.
    void PrecioDeCompra(const QString& articulo, ValoresCampos& v) const {
        v.emplace_back(kCamposLinea[Obra], db::Valor(0));
        v.emplace_back(kCamposLinea[Descuento], db::Valor(0));
        if (articulo.isEmpty()) return;
        db::Consulta c(bd_, "SELECT \"Ultimo Precio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {db::Valor(articulo)});
        if (c.Paso() && !c.EsNulo(0)) v.emplace_back(kCamposLinea[Precio], EnMonedaDocumento(c.Columna(0).Doble(), moneda_));
    }

    db::BaseDatos& bd_;
    PasoLineas paso_;
    int moneda_;
    bool sinObra_ = false, precioDeCompra_ = false;
};

}  // namespace

ResultadoConversion GenerarDocumento(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                                     std::int32_t numeroDestino, const QDate& fecha) {
    const TipoDocumento& origen = TipoDe(tipoOrigen);
    const TipoDocumento& destino = TipoDe(tipoDestino);
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio transaccion;  // left without Confirmar, it rolls back
    db::Recordset cabecera = bd.OpenDynaset(origen.cabecera, db::Condicion("\"Numero\" = ?", {db::Valor::Largo(numeroOrigen)}));
    if (cabecera.Eof()) return {0, kSinOrigen};
    const std::vector<FilaLinea> lineas = LeerLineas(bd, origen, numeroOrigen);
    if (lineas.empty()) return {0, kSinLineas};
    const std::int32_t numero = numeroDestino != 0 ? numeroDestino : ALargo(SiguienteNumero(destino.cabecera, 0, 99));
    if (Existe(bd, destino.cabecera, numero)) return {0, kNumeroExiste};

    const auto moneda = static_cast<int>(cabecera.HasField(QStringLiteral("Moneda")) ? cabecera.Field(QStringLiteral("Moneda")).Entero()
                                                                                    : gMonedaPrincipal);
    {
        const FilasConversion filas(bd, origen, destino, moneda);
        DocumentoEscrito d{destino.nombre, numero, moneda, filas.Stock(), ValoresCabecera(cabecera, fecha, destino.id == origen.id), {}};
        if (filas.EsAlbaran()) d.lineas.push_back(FilaReferenciaAlbaran(numeroOrigen));
        else
            for (const FilaLinea& f : lineas) d.lineas.push_back(filas.Copia(f));
        EscribirDocumento(d);
    }
    if (TablaVencimientos(destino.id)) {
        DatosVencimientos v;
        v.documento = destino.id;
        v.numero = numero;
        v.fecha = fecha;
        v.formaPago = cabecera.HasField(QStringLiteral("Forma de Pago"))
                          ? static_cast<std::int32_t>(cabecera.Field(QStringLiteral("Forma de Pago")).Entero())
                          : 0;
        const QString titular = tipos::De(*destino.movimientos).titular;
        if (cabecera.HasField(titular)) v.titular = cabecera.Field(titular);
        if (cabecera.HasField(QStringLiteral("Obra"))) v.obra = cabecera.Field(QStringLiteral("Obra"));
        // The new document's own total: what its rows must add up to.
        // Its exact total in the main currency, at that currency's decimals,
        // half away from zero: the figure the window shows (none without a main currency).
        const TotalesDocumento t = CalcularTotalesDocumento(numero, destino.nombre);
        const std::optional<exacto::Decimal> total = importes::APrincipal(t.total, t.moneda);
        if (total) v.total = importes::AlDecimalesDe(*total, gMonedaPrincipal);
        VencimientosFormaPago(v);
    }
    // A duplicate is never marked.
    if (destino.id != origen.id) MarcadorOrigen(origen.nombre).Marcar(numeroOrigen, MarcaOrigen::EnDocumento(destino, numero));
    transaccion.Confirmar();
    return {numero, {}};
}

QString TextoDocumentoGenerado(const QString& tipoDestino, std::int32_t numero) {
    const tipos::TipoDocumento* t = tipos::TipoDe(tipoDestino);
    const bool femenino = t && (t->id == Documento::FacturasProForma || t->id == Documento::FacturasVenta);
    return QStringLiteral("Proceso terminado con éxito.\nSe ha generado%1%2 con número %3.\n¿Desea comprobarlo ahora?")
        .arg(femenino ? QStringLiteral(" la ") : QStringLiteral(" el "), tipoDestino, QString::number(numero));
}

ConversionInformada ConvertirEInformar(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                                       std::int32_t numeroDestino, const QDate& fecha) {
    ResultadoConversion r;
    // The error is reported once the transaction has been rolled back.
    const bool hecho = Proteger([&] {
        ui::PunteroEsperaGuard espera;
        r = GenerarDocumento(tipoOrigen, numeroOrigen, tipoDestino, numeroDestino, fecha);
    });
    if (!hecho) return {};
    if (!r.aviso.isEmpty()) {
        Mensaje(r.aviso, ui::Botones::Aceptar, ui::Icono::Informacion, kTituloNuevoDocumento);
        return {};
    }
    const bool comprobar = Mensaje(TextoDocumentoGenerado(tipoDestino, r.numero), ui::Botones::SiNo, ui::Icono::Pregunta,
                                   kTituloNuevoDocumento) == ui::Respuesta::Si;
    return {r.numero, comprobar};
}
