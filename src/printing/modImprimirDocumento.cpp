#include "printing/modImprimirDocumento.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kTextoFijo = QStringLiteral("Texto Fijo");
const QString kContinua = QStringLiteral("Continua en la siguiente pagina ....");

// The printer keeps its position in single precision: sums are worked out in
// double and stored back.
float Simple(double v) { return static_cast<float>(v); }

enum class Dibujo { Ninguno, Linea, Cuadro, CuadroSombreado };

Dibujo DibujoDe(const QString& campo) {
    if (campo == QString::fromUtf8("Línea")) return Dibujo::Linea;
    if (campo == QLatin1String("Cuadro")) return Dibujo::Cuadro;
    if (campo == QLatin1String("Cuadro Sombreado")) return Dibujo::CuadroSombreado;
    return Dibujo::Ninguno;
}

// The lines of a text: a line break inside it starts another.
QStringList LineasDe(const QString& texto) {
    static const QRegularExpression kSalto(QStringLiteral("\r\n|\r|\n"));
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) return {texto};
    return texto.split(kSalto);
}

ZonaPagina ZonaDe(AreaFormato area) {
    switch (area) {
    case AreaFormato::Cabecera: return ZonaPagina::Cabecera;
    case AreaFormato::Detalle: return ZonaPagina::Detalle;
    case AreaFormato::Pie: return ZonaPagina::Pie;
    }
    return ZonaPagina::Cabecera;
}

// One run of the printer engine: the printer object's state as the items
// leave it, the row counter and the pages laid out so far.
class ComposicionPapel {
public:
    ComposicionPapel(const FormatoDocumento& formato, std::int32_t numero, bool opcion, Metricas& metricas,
                     const EstadoImpresora& inicial)
        : formato_(formato), numero_(numero), opcion_(opcion), metricas_(metricas), est_(inicial) {}

    DocumentoImpreso Componer();

private:
    void Cabecera();
    void LineaDocumento(const RegistroImpreso& linea);
    void ComprobarSalto();
    void Pie();

    void Atributos(const ItemFormato& item, std::optional<float> y);
    ValorItem Resolver(AreaFormato area, const ItemFormato& item, const RegistroImpreso* linea) const;
    void Dibujar(const ItemFormato& item, Dibujo dibujo, std::optional<float> finVertical, AreaFormato area);
    void Escribir(const QString& texto, ZonaPagina zona, const QString& campo, bool conElemento = true);
    void AlinearDerecha(const ItemFormato& item, const QString& texto);
    QString Muestra(const ItemFormato& item, const QString& texto) const;
    void SalidaComun(const ItemFormato& item, const QString& texto, const QString& sufijo, AreaFormato area);
    void SalidaMultilinea(const ItemFormato& item, const QString& texto, AreaFormato area);
    std::optional<float> PosicionPieza(const ItemFormato& item, AreaFormato area, int pieza) const;
    std::optional<float> PosicionFila(const ItemFormato& item) const;
    std::optional<float> PosicionPie(std::optional<float> vertical, double desplazamiento = 0) const;
    void Anadir(ElementoPagina e) { doc_.paginas.back().elementos.push_back(std::move(e)); }
    EstiloElemento Estilo() const;

    const FormatoDocumento& formato_;
    const std::int32_t numero_;
    const bool opcion_;
    Metricas& metricas_;
    EstadoImpresora est_;
    int caracteres_ = 70;
    int fila_ = 1;
    float desplazamientoImagenes_ = 0;
    double anchoEscala_ = 0;
    RegistroImpreso registro_;
    RegistroImpreso empresa_;
    std::vector<ItemFormato> itemsCabecera_, itemsDetalle_, itemsPie_;
    DocumentoImpreso doc_;
};

DocumentoImpreso ComposicionPapel::Componer() {
    gNumeroPagina = 1;
    Omitir([&] { caracteres_ = CaracteresPorLinea(); });
    Omitir([&] { registro_ = RegistroImpreso::Leer(formato_.tablaRegistro, db::Valor(numero_)); });
    if (!formato_.paginaPredeterminada && formato_.ancho && formato_.alto)
        doc_.papelTwips = QSize(qRound(*formato_.ancho * impresion::kTwipsPorCm), qRound(*formato_.alto * impresion::kTwipsPorCm));
    anchoEscala_ = metricas_.AnchoImprimible(doc_.papelTwips);
    doc_.paginas.emplace_back();
    Omitir([&] { empresa_ = RegistroImpreso::PrimeraFila(QStringLiteral("Datos Empresa")); });
    Omitir([&] { itemsCabecera_ = LeerItemsFormato(formato_.codigo, AreaFormato::Cabecera); });
    Cabecera();
    if (!formato_.tipo) return std::move(doc_);

    if (registro_.Encontrado()) {
        Omitir([&] { itemsDetalle_ = LeerItemsFormato(formato_.codigo, AreaFormato::Detalle); });
        fila_ = 1;
        Omitir([&] { RecorrerLineasDocumento(formato_, numero_, [&](const RegistroImpreso& l) { LineaDocumento(l); }); });
    }
    Omitir([&] { itemsPie_ = LeerItemsFormato(formato_.codigo, AreaFormato::Pie); });
    Pie();
    return std::move(doc_);
}

// --- the areas ---------------------------------------------------------------------

void ComposicionPapel::Cabecera() {
    const QString& ruta = formato_.archivoImagen;
    if (!ruta.isEmpty() && QFileInfo::exists(ruta)) {
        const QImage imagen(ruta);
        if (formato_.horizontalImagen) est_.x = *formato_.horizontalImagen;
        if (formato_.verticalImagen) est_.y = *formato_.verticalImagen;
        if (!imagen.isNull() && formato_.horizontalImagen && formato_.verticalImagen) {
            ElementoPagina e;
            e.tipo = ElementoPagina::Tipo::Imagen;
            e.zona = ZonaPagina::Fondo;
            e.x = Medida::Simple(*formato_.horizontalImagen);
            e.y = Medida::Simple(*formato_.verticalImagen);
            e.ruta = ruta;
            e.imagen = imagen;
            Anadir(std::move(e));
        }
    }
    for (const ItemFormato& item : itemsCabecera_) {
        Atributos(item, item.vertical);
        if (const Dibujo d = DibujoDe(item.campo); d != Dibujo::Ninguno) {
            Dibujar(item, d, item.finVertical, AreaFormato::Cabecera);
            continue;
        }
        const ValorItem v = Resolver(AreaFormato::Cabecera, item, nullptr);
        if (v.multilinea)
            SalidaMultilinea(item, v.texto, AreaFormato::Cabecera);
        else
            SalidaComun(item, v.texto, QString(), AreaFormato::Cabecera);
    }
}

void ComposicionPapel::LineaDocumento(const RegistroImpreso& linea) {
    bool referencia = false;
    Omitir([&] { referencia = EsLineaAlbaran(linea.Campo(QStringLiteral("Articulo")).Texto()); });
    // A delivery-note reference line prints the note in its place, never its own fields.
    if (referencia) return;
    for (const ItemFormato& item : itemsDetalle_) {
        Atributos(item, PosicionFila(item));
        const ValorItem v = Resolver(AreaFormato::Detalle, item, &linea);
        if (v.multilinea)
            SalidaMultilinea(item, v.texto, AreaFormato::Detalle);
        else
            SalidaComun(item, v.texto, v.sufijo, AreaFormato::Detalle);
    }
    ComprobarSalto();
}

// After every document line: when the printer stands below the top of the
// foot area, the page ends with the continuation text and the next begins
// with its header.
void ComposicionPapel::ComprobarSalto() {
    if (formato_.alto && formato_.altoPie) {
        const float limite = Simple(double(*formato_.alto) - double(*formato_.altoPie));
        if (est_.y > limite) {
            est_.y = Simple(double(est_.y) + 2);
            est_.x = Simple(anchoEscala_ - 8);
            Escribir(kContinua, ZonaPagina::Continuacion, QString());
            ++gNumeroPagina;
            fila_ = 1;
            desplazamientoImagenes_ = 0;
            doc_.paginas.emplace_back();
            Cabecera();
            return;
        }
    }
    ++fila_;
}

void ComposicionPapel::Pie() {
    for (const ItemFormato& item : itemsPie_) {
        Atributos(item, PosicionPie(item.vertical));
        if (const Dibujo d = DibujoDe(item.campo); d != Dibujo::Ninguno) {
            Dibujar(item, d, PosicionPie(item.finVertical), AreaFormato::Pie);
            continue;
        }
        ValorItem v = Resolver(AreaFormato::Pie, item, nullptr);
        if (v.multilinea) {
            SalidaMultilinea(item, v.texto, AreaFormato::Pie);
            continue;
        }
        // A text that reads as zero leaves no mark in the foot.
        if (EsNumerico(v.texto) && ADoble(v.texto) == 0) v.texto.clear();
        SalidaComun(item, v.texto, QString(), AreaFormato::Pie);
    }
}

// --- one item -----------------------------------------------------------------------

// Each attribute on its own: a Null, or a value the printer refuses (an empty
// font name, a size of 0), keeps what the previous item left.
void ComposicionPapel::Atributos(const ItemFormato& item, std::optional<float> y) {
    if (item.horizontal) est_.x = *item.horizontal;
    if (y) est_.y = *y;
    if (item.fuente && !item.fuente->isEmpty()) est_.fuente.nombre = *item.fuente;
    if (item.tamano && *item.tamano > 0) est_.fuente.tamano = *item.tamano;
    if (item.color) est_.color = ColorDeNombre(*item.color);
    if (item.negrita) est_.fuente.negrita = *item.negrita;
    if (item.cursiva) est_.fuente.cursiva = *item.cursiva;
    if (item.subrayado) est_.fuente.subrayado = *item.subrayado;
}

ValorItem ComposicionPapel::Resolver(AreaFormato area, const ItemFormato& item, const RegistroImpreso* linea) const {
    const ContextoCampos c{MotorImpresion::Papel, formato_, numero_, registro_, empresa_, item, linea, gNumeroPagina};
    return ResolverCampo(CamposDeArea(area), c);
}

// A line in the printer's colour, a box in the item's own (black when it has
// none), from the position the item set to its end, where the printer then
// stands; the item's empty text follows it.
void ComposicionPapel::Dibujar(const ItemFormato& item, Dibujo dibujo, std::optional<float> finVertical, AreaFormato area) {
    if (item.finHorizontal && finVertical) {
        ElementoPagina e;
        e.zona = ZonaDe(area);
        e.campo = item.campo;
        e.x = Medida::Simple(est_.x);
        e.y = Medida::Simple(est_.y);
        e.x2 = Medida::Simple(*item.finHorizontal);
        e.y2 = Medida::Simple(*finVertical);
        e.estilo = Estilo();
        switch (dibujo) {
        case Dibujo::Linea: e.tipo = ElementoPagina::Tipo::Linea; break;
        case Dibujo::Cuadro: e.tipo = ElementoPagina::Tipo::Cuadro; break;
        case Dibujo::CuadroSombreado: e.tipo = ElementoPagina::Tipo::CuadroSombreado; break;
        case Dibujo::Ninguno: break;
        }
        if (dibujo != Dibujo::Linea) e.estilo.color = ColorDeNombre(item.color.value_or(QString()));
        Anadir(std::move(e));
        est_.x = *item.finHorizontal;
        est_.y = *finVertical;
    }
    Escribir(QString(), ZonaDe(area), item.campo, false);
}

EstiloElemento ComposicionPapel::Estilo() const {
    EstiloElemento s;
    s.fuente = est_.fuente.nombre;
    s.tamano = est_.fuente.tamano;
    s.negrita = est_.fuente.negrita;
    s.cursiva = est_.fuente.cursiva;
    s.subrayado = est_.fuente.subrayado;
    s.color = est_.color;
    return s;
}

// The printer's text output: each line of the text at the left edge where
// the position stands, then the position one line lower, at the page's left.
void ComposicionPapel::Escribir(const QString& texto, ZonaPagina zona, const QString& campo, bool conElemento) {
    const double alto = metricas_.AltoLinea(est_.fuente);
    for (const QString& linea : LineasDe(texto)) {
        if (conElemento) {
            ElementoPagina e;
            e.tipo = ElementoPagina::Tipo::Texto;
            e.zona = zona;
            e.campo = campo;
            e.x = Medida::Simple(est_.x);
            e.y = Medida::Simple(est_.y);
            e.texto = linea;
            e.estilo = Estilo();
            Anadir(std::move(e));
        }
        est_.y = Simple(double(est_.y) + alto);
    }
    est_.x = 0;
}

// "Derecha" moves the text 1.1 times its width left of Horizontal, the width
// measured in the item's own font.
void ComposicionPapel::AlinearDerecha(const ItemFormato& item, const QString& texto) {
    if (!item.Derecha()) return;
    double ancho = 0;
    for (const QString& linea : LineasDe(texto)) ancho = std::max(ancho, metricas_.AnchoTexto(est_.fuente, linea));
    est_.x = Simple(double(est_.x) - 1.1 * ancho);
}

QString ComposicionPapel::Muestra(const ItemFormato& item, const QString& texto) const {
    return opcion_ && item.campo != kTextoFijo ? MascaraMuestra(texto) : texto;
}

void ComposicionPapel::SalidaComun(const ItemFormato& item, const QString& texto, const QString& sufijo, AreaFormato area) {
    AlinearDerecha(item, texto);
    Escribir(Muestra(item, texto) + sufijo, ZonaDe(area), item.campo);
}

// A long text in pieces one under the other: in the header and the foot at
// the item's pitch from its own place; in the detail area each cut piece on
// the next row, and the last one where the printer stands.
void ComposicionPapel::SalidaMultilinea(const ItemFormato& item, const QString& texto, AreaFormato area) {
    const QStringList piezas = CortarEnPiezas(texto, caracteres_);
    for (int k = 1; k <= piezas.size(); ++k) {
        const QString& pieza = piezas[k - 1];
        const bool ultima = k == piezas.size();
        if (item.horizontal) est_.x = *item.horizontal;
        AlinearDerecha(item, pieza);
        if (!ultima || area != AreaFormato::Detalle)
            if (const auto y = PosicionPieza(item, area, k)) est_.y = *y;
        Escribir(Muestra(item, pieza), ZonaDe(area), item.campo);
        if (!ultima && area == AreaFormato::Detalle) ++fila_;
    }
}

std::optional<float> ComposicionPapel::PosicionPieza(const ItemFormato& item, AreaFormato area, int pieza) const {
    const std::optional<double> paso = item.Paso();
    if (!paso) return std::nullopt;
    switch (area) {
    case AreaFormato::Cabecera:
        if (!item.vertical) return std::nullopt;
        return Simple(double(*item.vertical) + (pieza - 1) * *paso);
    case AreaFormato::Pie: return PosicionPie(item.vertical, (pieza - 1) * *paso);
    case AreaFormato::Detalle: return PosicionFila(item);
    }
    return std::nullopt;
}

// "Alto Cabecera" + the pictures' offset + (row - 1) x the item's pitch.
std::optional<float> ComposicionPapel::PosicionFila(const ItemFormato& item) const {
    const std::optional<double> paso = item.Paso();
    if (!formato_.altoCabecera || !paso) return std::nullopt;
    return Simple(double(*formato_.altoCabecera) + double(desplazamientoImagenes_) + (fila_ - 1) * *paso);
}

// ("Alto" - "Alto Pie") + the item's vertical.
std::optional<float> ComposicionPapel::PosicionPie(std::optional<float> vertical, double desplazamiento) const {
    if (!formato_.alto || !formato_.altoPie || !vertical) return std::nullopt;
    return Simple(double(*formato_.alto) - double(*formato_.altoPie) + double(*vertical) + desplazamiento);
}

}  // namespace

DocumentoImpreso ComponerDocumento(const FormatoDocumento& formato, std::int32_t numero, bool opcion, Metricas& metricas,
                                   const EstadoImpresora& inicial) {
    return ComposicionPapel(formato, numero, opcion, metricas, inicial).Componer();
}

std::optional<DocumentoImpreso> ComponerDocumento(std::int32_t codigoFormato, std::int32_t numero, bool opcion,
                                                   Metricas& metricas, const EstadoImpresora& inicial) {
    gNumeroPagina = 1;
    std::optional<FormatoDocumento> formato;
    Omitir([&] { formato = LeerFormatoDocumento(codigoFormato); });
    if (!formato) return std::nullopt;
    return ComponerDocumento(*formato, numero, opcion, metricas, inicial);
}

bool ImprimirDocumento(std::int32_t codigoFormato, std::int32_t numero, bool opcion, impresion::Superficie* destino) {
    gNumeroPagina = 1;
    if (!destino && !HayImpresora()) {
        AvisoSinImpresora();
        return false;
    }
    std::optional<FormatoDocumento> formato;
    Omitir([&] { formato = LeerFormatoDocumento(codigoFormato); });
    if (!formato) return false;

    impresion::Superficie* s = destino;
    if (!s && !Omitir([&] { s = &impresion::Impresora(); })) {
        AvisoSinImpresora();
        return false;
    }
    const impresion::FuenteImpresion fuente = s->Fuente();
    const QColor color = s->Color();
    MetricasSuperficie metricas(*s);
    const DocumentoImpreso documento =
        ComponerDocumento(*formato, numero, opcion, metricas, EstadoImpresora{fuente, color, float(s->ActualX), float(s->ActualY)});
    DibujarDocumento(documento, *s);
    // The printer's font and colour as they were, its size a whole number.
    impresion::FuenteImpresion guardada = fuente;
    guardada.tamano = qRound(fuente.tamano);
    s->EstablecerFuente(guardada);
    s->EstablecerColor(color);
    if (destino)
        destino->FinDocumento();
    else
        impresion::TerminarImpresora();
    return true;
}
