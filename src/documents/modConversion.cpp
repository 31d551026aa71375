#include "documents/modConversion.h"

#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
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
const QString kNumero = QStringLiteral("Numero");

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
    QStringList columnas;
    std::vector<int> campos;
    for (int i = 0; i < NumCamposLinea; ++i)
        if (def->Campo(kCamposLinea[static_cast<std::size_t>(i)])) {
            columnas << db::Q(kCamposLinea[static_cast<std::size_t>(i)]);
            campos.push_back(i);
        }
    std::vector<FilaLinea> filas;
    db::Consulta c(bd, QStringLiteral("SELECT %1 FROM %2 WHERE \"Numero\" = ? ORDER BY \"Linea\"")
                           .arg(columnas.join(QStringLiteral(", ")), db::Q(origen.lineas)),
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
    db::Consulta c(bd, QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::Q(cabecera)), {db::Valor::Largo(numero)});
    return c.Paso();
}

void EscribirCabecera(db::BaseDatos& bd, db::Recordset& origen, const TipoDocumento& destino, std::int32_t numero,
                      const QDate& fecha, bool duplicado) {
    db::Recordset rs = bd.OpenTable(destino.cabecera);
    rs.AddNew();
    rs.SetField(kNumero, db::Valor::Largo(numero));
    if (rs.HasField(QStringLiteral("Fecha"))) rs.SetField(QStringLiteral("Fecha"), fecha);
    for (const QString& campo : kCamposCabecera)
        if (rs.HasField(campo) && origen.HasField(campo)) rs.SetField(campo, origen.Field(campo));
    // A duplicate is the same document again: it keeps its retention, and so
    // do the receipts scheduled on its total. A conversion leaves it out.
    const QString retencion = QStringLiteral("Retencion");
    if (duplicado && rs.HasField(retencion) && origen.HasField(retencion)) rs.SetField(retencion, origen.Field(retencion));
    if (rs.HasField(QStringLiteral("Facturado"))) rs.SetField(QStringLiteral("Facturado"), false);
    if (rs.HasField(QStringLiteral("Documento"))) rs.SetField(QStringLiteral("Documento"), QString());
    rs.Update();
}

// A price of the main currency in the document's currency, with its
// decimals. A document in the main currency, or in neither of the two,
// converts nothing.
double EnMonedaDocumento(double importe, int moneda) {
    if (moneda == gMonedaPrincipal || (moneda != 1 && moneda != 2)) return importe;
    const std::optional<double> v = DeMonedaPrincipal(importe, moneda);
    return v ? Redondear(*v, DecimalesDeCodigo(moneda)) : importe;
}

class EscrituraLineas {
public:
    EscrituraLineas(db::BaseDatos& bd, const TipoDocumento& origen, const TipoDocumento& destino, std::int32_t numero,
                    int moneda)
        : bd_(bd), paso_(PasoDe(origen, destino)), numero_(numero), moneda_(moneda), rs_(bd.OpenTable(destino.lineas)) {
        for (std::size_t i = 0; i < kCamposLinea.size(); ++i)
            destino_[i] = rs_.HasField(kCamposLinea[i]) ? rs_.FieldIndex(kCamposLinea[i]) : -1;
        copiados_ = destino_;
        // The work a line is booked to goes from purchase to purchase only:
        // a plain copy into a purchase note leaves it at its default.
        if (paso_ != PasoLineas::EntradaStock && paso_ != PasoLineas::PedidoProveedor) copiados_[Obra] = -1;
        // A sales line ordered from a supplier is priced anew.
        precioDeCompra_ = paso_ == PasoLineas::PedidoProveedor && !EsCompra(origen);
        if (precioDeCompra_) copiados_[Precio] = copiados_[Descuento] = -1;
    }

    bool EsAlbaran() const { return paso_ == PasoLineas::Albaran; }

    // The one line that stands for the whole delivery note: every number 0.
    void LineaAlbaran(std::int32_t numeroAlbaran) {
        rs_.AddNew();
        rs_.SetField(kNumero, db::Valor::Largo(numero_));
        for (std::size_t i = 0; i < kCamposLinea.size(); ++i) {
            if (destino_[i] < 0) continue;
            db::Valor v(0);
            if (i == Linea) v = db::Valor(1);
            else if (i == Articulo) v = ReferenciaAlbaran(numeroAlbaran);
            else if (i == Descripcion) v = QString();
            rs_.SetField(destino_[i], v);
        }
        rs_.Update();
    }

    void Copiar(const FilaLinea& f) {
        rs_.AddNew();
        rs_.SetField(kNumero, db::Valor::Largo(numero_));
        for (std::size_t i = 0; i < kCamposLinea.size(); ++i)
            if (copiados_[i] >= 0 && !f[i].EsVacio()) rs_.SetField(copiados_[i], f[i]);
        const QString articulo = f[Articulo].Texto();
        switch (paso_) {
        case PasoLineas::PedidoProveedor:
            if (precioDeCompra_) PrecioDeCompra(articulo);
            break;
        case PasoLineas::SalidaStock:
            ActualizarStockLinea(articulo, CantidadStock(f[Cantidad].Doble()), OperacionStock::Menos);
            break;
        case PasoLineas::EntradaStock:
            ActualizarPreciosCompra(articulo, CantidadStock(f[Cantidad].Doble()), f[Precio].Doble(), f[Descuento].Doble(), moneda_);
            break;
        default: break;
        }
        rs_.Update();
    }

private:
    // At the article's last purchase price, in the document's currency, with
    // no discount and no work. Without an article on file, or a price, the
    // price keeps its default.
    void PrecioDeCompra(const QString& articulo) {
        if (destino_[Obra] >= 0) rs_.SetField(destino_[Obra], db::Valor(0));
        if (destino_[Descuento] >= 0) rs_.SetField(destino_[Descuento], db::Valor(0));
        if (destino_[Precio] < 0 || articulo.isEmpty()) return;
        db::Consulta c(bd_, QStringLiteral("SELECT \"Ultimo Precio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                       {db::Valor(articulo)});
        if (c.Paso() && !c.EsNulo(0)) rs_.SetField(destino_[Precio], EnMonedaDocumento(c.Columna(0).Doble(), moneda_));
    }

    db::BaseDatos& bd_;
    PasoLineas paso_;
    std::int32_t numero_;
    int moneda_;
    db::Recordset rs_;
    std::array<int, NumCamposLinea> destino_{};   // each field's position in the target, -1 when it lacks it
    std::array<int, NumCamposLinea> copiados_{};  // the same for the fields copied from the source
    bool precioDeCompra_ = false;
};

void Marcar(db::Recordset& origen, const TipoDocumento& destino, std::int32_t numero) {
    const bool conTexto = origen.HasField(QStringLiteral("Documento"));
    // Into an invoice or a note, it is invoiced; into anything else, only said.
    const bool facturado = destino.movimientos.has_value() && origen.HasField(QStringLiteral("Facturado"));
    if (!conTexto && !facturado) return;
    origen.Edit();
    if (conTexto)
        origen.SetField(QStringLiteral("Documento"), QStringLiteral("En ") + destino.nombre + QStringLiteral(" nº ") + QString::number(numero));
    if (facturado) origen.SetField(QStringLiteral("Facturado"), true);
    origen.Update();
}

}  // namespace

ResultadoConversion GenerarDocumento(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                                     std::int32_t numeroDestino, const QDate& fecha) {
    const TipoDocumento& origen = TipoDe(tipoOrigen);
    const TipoDocumento& destino = TipoDe(tipoDestino);
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio transaccion;  // left without Confirmar, it rolls back
    db::Recordset cabecera = bd.OpenDynaset(origen.cabecera, QStringLiteral("\"Numero\" = ?"), {db::Valor::Largo(numeroOrigen)});
    if (cabecera.Eof()) return {0, kSinOrigen};
    const std::vector<FilaLinea> lineas = LeerLineas(bd, origen, numeroOrigen);
    if (lineas.empty()) return {0, kSinLineas};
    const std::int32_t numero = numeroDestino != 0 ? numeroDestino : ALargo(SiguienteNumero(destino.cabecera, 0, 99));
    if (Existe(bd, destino.cabecera, numero)) return {0, kNumeroExiste};

    EscribirCabecera(bd, cabecera, destino, numero, fecha, destino.id == origen.id);
    const auto moneda = static_cast<int>(cabecera.HasField(QStringLiteral("Moneda")) ? cabecera.Field(QStringLiteral("Moneda")).Entero()
                                                                                    : gMonedaPrincipal);
    {
        EscrituraLineas escritura(bd, origen, destino, numero, moneda);
        if (escritura.EsAlbaran()) escritura.LineaAlbaran(numeroOrigen);
        else
            for (const FilaLinea& f : lineas) escritura.Copiar(f);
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
        v.total = ADoble(TotalDocumento(numero, destino.nombre, QString(), QStringLiteral("Total")));
        VencimientosFormaPago(v);
    }
    // A duplicate is never marked.
    if (destino.id != origen.id) Marcar(cabecera, destino, numero);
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
