#include "printing/modImprimirDocumento.h"

#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"
#include "platform/system/FicheroNormal.h"
#include "platform/ui/Medidas.h"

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

// The printer is given its paper in whole twips.
ui::Longitud EnTwipsEnteros(float cm) { return ui::Twips(qRound(ui::Longitud::DeCm(cm).Twips())); }

enum class Dibujo { Ninguno, Linea, Cuadro, CuadroSombreado };

Dibujo DibujoDe(const QString& campo) {
    if (campo == QString::fromUtf8("Línea")) return Dibujo::Linea;
    if (campo == QLatin1String("Cuadro")) return Dibujo::Cuadro;
    if (campo == QLatin1String("Cuadro Sombreado")) return Dibujo::CuadroSombreado;
    return Dibujo::Ninguno;
}

bool TieneSalto(const QString& texto) { return texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r')); }

// The lines of a text: a line break inside it starts another.
QStringList LineasDe(const QString& texto) {
    static const QRegularExpression kSalto(QStringLiteral("\r\n|\r|\n"));
    if (!TieneSalto(texto)) return {texto};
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
    void FilaDeItems(const RegistroImpreso& linea, const FilaDetalle& fila, bool conImagenes);
    void Albaran(const RegistroImpreso& linea);
    void ImagenArticulo(const FilaDetalle& fila);
    void ComprobarSalto();
    void SaltoPagina();
    void Pie();

    void Atributos(const ItemFormato& item, std::optional<float> y, const QColor* color = nullptr);
    ValorItem Resolver(const TablaCampos& tabla, const ItemFormato& item);
    ValorItem Resolver(const ReglaCampo* regla, const ItemFormato& item, const RegistroImpreso* linea, const FilaDetalle* fila);
    void Dibujar(const ItemFormato& item, Dibujo dibujo, std::optional<float> finVertical, AreaFormato area);
    void Escribir(const QString& texto, ZonaPagina zona, const QString& campo, bool conElemento = true);
    void AlinearDerecha(const ItemFormato& item, const QString& texto);
    QString Muestra(const ItemFormato& item, const QString& texto) const;
    void SalidaComun(const ItemFormato& item, const QString& texto, const QString& sufijo, AreaFormato area);
    void SalidaMultilinea(const ItemFormato& item, const QString& texto, AreaFormato area);
    std::optional<float> PosicionPieza(const ItemFormato& item, AreaFormato area, int pieza) const;
    std::optional<float> PosicionFila(const ItemFormato& item, bool conImagenes = true) const;
    std::optional<float> PosicionPie(std::optional<float> vertical, double desplazamiento = 0) const;
    void Anadir(ElementoPagina e) { doc_.paginas.back().elementos.push_back(std::move(e)); }
    void NuevaPagina() {
        doc_.paginas.emplace_back();
        // A page of detail rows holds a few hundred elements.
        doc_.paginas.back().elementos.reserve(256);
    }
    EstiloElemento Estilo() const;

    const FormatoDocumento& formato_;
    const std::int32_t numero_;
    const bool opcion_;
    Metricas& metricas_;
    EstadoImpresora est_;
    int caracteres_ = 70;
    int fila_ = 1;
    float desplazamientoImagenes_ = 0;
    // Article pictures: a budget with the option on; the size asked for.
    bool imagenes_ = false;
    float anchoImagen_ = 0, altoImagen_ = 0;
    EstadoCampos estado_;
    double anchoEscala_ = 0;
    RegistroImpreso registro_;
    RegistroImpreso empresa_;
    std::vector<ItemFormato> itemsCabecera_, itemsDetalle_, itemsPie_;
    double crecimientoPie_ = 0;  // cm the foot starts higher for its tax rows past the fifth
    // The detail items' rules, looked up once: for a line, for a note's one row.
    std::vector<const ReglaCampo*> reglasDetalle_, reglasAlbaran_;
    std::vector<QColor> coloresDetalle_;  // each detail item's colour, named once
    DocumentoImpreso doc_;
};

DocumentoImpreso ComposicionPapel::Componer() {
    gNumeroPagina = 1;
    Omitir([&] { caracteres_ = CaracteresPorLinea(); });
    Omitir([&] { registro_ = RegistroImpreso::Leer(formato_.tablaRegistro, db::Valor(numero_)); });
    if (!formato_.paginaPredeterminada && formato_.ancho && formato_.alto)
        doc_.papel = TamanoPapel{EnTwipsEnteros(*formato_.ancho), EnTwipsEnteros(*formato_.alto)};
    anchoEscala_ = metricas_.AnchoImprimible(doc_.papel);
    NuevaPagina();
    Omitir([&] { empresa_ = RegistroImpreso::PrimeraFila(QStringLiteral("Datos Empresa")); });
    Omitir([&] { itemsCabecera_ = LeerItemsFormato(formato_.codigo, AreaFormato::Cabecera); });
    Cabecera();
    if (!formato_.tipo) return std::move(doc_);

    if (registro_.Encontrado()) {
        Omitir([&] { itemsDetalle_ = LeerItemsFormato(formato_.codigo, AreaFormato::Detalle); });
        for (const ItemFormato& item : itemsDetalle_) {
            reglasDetalle_.push_back(CamposDetalle().Regla(item.campo));
            reglasAlbaran_.push_back(CamposAlbaran().Regla(item.campo));
            coloresDetalle_.push_back(ColorDeNombre(item.color.value_or(QString())));
        }
        // The settings are read once: nothing changes them during a run.
        Omitir([&] {
            imagenes_ = formato_.fichero == tipos::Nombre(tipos::Documento::PresupuestosVenta) &&
                        LeerOpcion(QStringLiteral("ImagenesArticulos")) == QLatin1String("Si");
            anchoImagen_ = ASingle(LeerOpcion(QStringLiteral("AnchoImagenArticulo")));
            altoImagen_ = ASingle(LeerOpcion(QStringLiteral("AltoImagenArticulo")));
        });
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
        const QImage imagen = sistema::LeerImagen(ruta);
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
        const ValorItem v = Resolver(CamposCabecera(), item);
        if (v.multilinea)
            SalidaMultilinea(item, v.texto, AreaFormato::Cabecera);
        else
            SalidaComun(item, v.texto, QString(), AreaFormato::Cabecera);
    }
}

void ComposicionPapel::LineaDocumento(const RegistroImpreso& linea) {
    estado_.lineaTotalPartida = false;
    bool referencia = false;
    Omitir([&] { referencia = EsLineaAlbaran(linea.Campo(QStringLiteral("Articulo")).Texto()); });
    // A delivery-note reference line prints the note in its place, never its own fields.
    if (referencia) {
        Albaran(linea);
        return;
    }
    const FilaDetalle fila = FilaDocumento(formato_, registro_, linea, &estado_);
    FilaDeItems(linea, fila, true);
    ComprobarSalto();
    ImagenArticulo(fila);
}

// One row of the detail items for a line of the document or of a note.
void ComposicionPapel::FilaDeItems(const RegistroImpreso& linea, const FilaDetalle& fila, bool conImagenes) {
    for (std::size_t k = 0; k < itemsDetalle_.size(); ++k) {
        const ItemFormato& item = itemsDetalle_[k];
        Atributos(item, PosicionFila(item, conImagenes), &coloresDetalle_[k]);
        const ValorItem v = Resolver(reglasDetalle_[k], item, &linea, &fila);
        if (v.negrita) est_.fuente.negrita = true;
        if (v.multilinea)
            SalidaMultilinea(item, v.texto, AreaFormato::Detalle);
        else
            SalidaComun(item, v.texto, v.sufijo, AreaFormato::Detalle);
    }
}

// The note behind a reference line: one row with its heading and total, or,
// with the format's "Detalle" on, a bold heading and the note's own lines.
// Its rows take no picture offset; a note that runs over a page goes on
// without a new heading.
void ComposicionPapel::Albaran(const RegistroImpreso& linea) {
    PasosAlbaran pasos;
    pasos.fila = [&](const FilaDetalle& fila) {
        for (std::size_t k = 0; k < itemsDetalle_.size(); ++k) {
            const ItemFormato& item = itemsDetalle_[k];
            Atributos(item, PosicionFila(item, false), &coloresDetalle_[k]);
            const ValorItem v = Resolver(reglasAlbaran_[k], item, &linea, &fila);
            SalidaComun(item, v.texto, QString(), AreaFormato::Detalle);
        }
        ComprobarSalto();
    };
    pasos.encabezado = [&](const ItemFormato& item, const AlbaranImpreso& albaran) {
        // In that item's font, size and colour, always bold; its alignment,
        // italic and underline play no part.
        if (item.horizontal) est_.x = *item.horizontal;
        if (const auto y = PosicionFila(item, false)) est_.y = *y;
        if (item.fuente && !item.fuente->isEmpty()) est_.fuente.nombre = *item.fuente;
        if (item.tamano && *item.tamano > 0) est_.fuente.tamano = *item.tamano;
        if (item.color) est_.color = ColorDeNombre(*item.color);
        est_.fuente.negrita = true;
        Escribir(albaran.encabezado, ZonaPagina::Detalle, item.campo);
        ComprobarSalto();
    };
    pasos.linea = [&](const RegistroImpreso& l, const FilaDetalle& fila) {
        FilaDeItems(l, fila, false);
        ComprobarSalto();
    };
    // The paper always writes the heading.
    RecorrerAlbaran(formato_, linea, itemsDetalle_, true, estado_, pasos);
}

// The article's picture under its line of a budget, at 3 cm from the left
// edge: at the size the options give (and the next rows below it), or at its
// own (and the rows stay). A file that does not read leaves an empty band
// when both sizes are set.
void ComposicionPapel::ImagenArticulo(const FilaDetalle& fila) {
    if (!imagenes_ || !fila.articulo.Encontrado()) return;
    QString ruta;
    Omitir([&] { ruta = FormatearValor(fila.articulo.Campo(QStringLiteral("Archivo Imagen"))); });
    if (ruta.isEmpty() || !QFileInfo::exists(ruta)) return;
    const bool conTamano = anchoImagen_ != 0 && altoImagen_ != 0;
    const QImage imagen = sistema::LeerImagen(ruta);
    if (!imagen.isNull()) {
        ElementoPagina e;
        e.tipo = ElementoPagina::Tipo::Imagen;
        e.zona = ZonaPagina::Detalle;
        e.x = Medida::Simple(3);
        e.y = Medida::Simple(est_.y);
        e.ruta = ruta;
        e.imagen = imagen;
        if (conTamano) {
            e.ancho = Medida::Simple(anchoImagen_);
            e.alto = Medida::Simple(altoImagen_);
        }
        Anadir(std::move(e));
    }
    if (conTamano) desplazamientoImagenes_ = Simple(double(desplazamientoImagenes_) + altoImagen_);
}

// After every document line: when the printer stands below the top of the
// foot area, the page ends with the continuation text and the next begins
// with its header.
void ComposicionPapel::ComprobarSalto() {
    if (formato_.alto && formato_.altoPie) {
        const float limite = Simple(double(*formato_.alto) - double(*formato_.altoPie));
        if (est_.y > limite) {
            SaltoPagina();
            return;
        }
    }
    ++fila_;
}

// The page ends with the continuation text and the next begins with its header.
void ComposicionPapel::SaltoPagina() {
    est_.y = Simple(double(est_.y) + 2);
    est_.x = Simple(anchoEscala_ - 8);
    Escribir(kContinua, ZonaPagina::Continuacion, QString());
    ++gNumeroPagina;
    fila_ = 1;
    desplazamientoImagenes_ = 0;
    NuevaPagina();
    Cabecera();
}

void ComposicionPapel::Pie() {
    const PieConImpuestos pie = ItemsPieConImpuestos(itemsPie_, formato_, numero_, estado_);
    // A foot grown by its tax rows goes on a page of its own when the last
    // line stands below its raised top, as a line past the foot's top would.
    if (pie.crecimiento > 0 && formato_.alto && formato_.altoPie &&
        est_.y > Simple(double(*formato_.alto) - double(*formato_.altoPie) - pie.crecimiento))
        SaltoPagina();
    crecimientoPie_ = pie.crecimiento;
    for (const ItemFormato& item : pie.items) {
        Atributos(item, PosicionPie(item.vertical));
        if (const Dibujo d = DibujoDe(item.campo); d != Dibujo::Ninguno) {
            Dibujar(item, d, PosicionPie(item.finVertical), AreaFormato::Pie);
            continue;
        }
        ValorItem v = Resolver(CamposPie(), item);
        if (v.multilinea) {
            SalidaMultilinea(item, v.texto, AreaFormato::Pie);
            continue;
        }
        // A text that reads as zero leaves no mark in the foot.
        if (EsTextoCero(v.texto)) v.texto.clear();
        SalidaComun(item, v.texto, QString(), AreaFormato::Pie);
    }
}

// --- one item -----------------------------------------------------------------------

// Each attribute on its own: a Null, or a value the printer refuses (an empty
// font name, a size of 0), keeps what the previous item left.
void ComposicionPapel::Atributos(const ItemFormato& item, std::optional<float> y, const QColor* color) {
    if (item.horizontal) est_.x = *item.horizontal;
    if (y) est_.y = *y;
    if (item.fuente && !item.fuente->isEmpty()) est_.fuente.nombre = *item.fuente;
    if (item.tamano && *item.tamano > 0) est_.fuente.tamano = *item.tamano;
    if (item.color) est_.color = color ? *color : ColorDeNombre(*item.color);
    if (item.negrita) est_.fuente.negrita = *item.negrita;
    if (item.cursiva) est_.fuente.cursiva = *item.cursiva;
    if (item.subrayado) est_.fuente.subrayado = *item.subrayado;
}

ValorItem ComposicionPapel::Resolver(const TablaCampos& tabla, const ItemFormato& item) {
    return Resolver(tabla.Regla(item.campo), item, nullptr, nullptr);
}

ValorItem ComposicionPapel::Resolver(const ReglaCampo* regla, const ItemFormato& item, const RegistroImpreso* linea,
                                     const FilaDetalle* fila) {
    const ContextoCampos c{MotorImpresion::Papel, formato_, numero_, registro_, empresa_, item, linea, gNumeroPagina,
                           fila, &estado_};
    return ResolverCampo(regla, c);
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
    const auto linea = [&](const QString& t) {
        if (conElemento) {
            ElementoPagina e;
            e.tipo = ElementoPagina::Tipo::Texto;
            e.zona = zona;
            e.campo = campo;
            e.x = Medida::Simple(est_.x);
            e.y = Medida::Simple(est_.y);
            e.texto = t;
            e.estilo = Estilo();
            Anadir(std::move(e));
        }
        est_.y = Simple(double(est_.y) + alto);
    };
    if (TieneSalto(texto))
        for (const QString& t : LineasDe(texto)) linea(t);
    else
        linea(texto);
    est_.x = 0;
}

// "Derecha" moves the text 1.1 times its width left of Horizontal, the width
// measured in the item's own font.
void ComposicionPapel::AlinearDerecha(const ItemFormato& item, const QString& texto) {
    if (!item.Derecha()) return;
    double ancho = 0;
    if (!TieneSalto(texto))
        ancho = metricas_.AnchoTexto(est_.fuente, texto);
    else
        for (const QString& linea : LineasDe(texto)) ancho = std::max(ancho, metricas_.AnchoTexto(est_.fuente, linea));
    est_.x = Simple(double(est_.x) - 1.1 * ancho);
}

QString ComposicionPapel::Muestra(const ItemFormato& item, const QString& texto) const {
    return opcion_ && item.campo != kTextoFijo ? MascaraMuestra(texto) : texto;
}

void ComposicionPapel::SalidaComun(const ItemFormato& item, const QString& texto, const QString& sufijo, AreaFormato area) {
    AlinearDerecha(item, texto);
    const QString muestra = Muestra(item, texto);
    Escribir(sufijo.isEmpty() ? muestra : muestra + sufijo, ZonaDe(area), item.campo);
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

// "Alto Cabecera" + the pictures' offset (not on a note's rows) + (row - 1) x the item's pitch.
std::optional<float> ComposicionPapel::PosicionFila(const ItemFormato& item, bool conImagenes) const {
    const std::optional<double> paso = item.Paso();
    if (!formato_.altoCabecera || !paso) return std::nullopt;
    const double desplazamiento = conImagenes ? double(desplazamientoImagenes_) : 0.0;
    return Simple(double(*formato_.altoCabecera) + desplazamiento + (fila_ - 1) * *paso);
}

// ("Alto" - "Alto Pie" - the foot's growth) + the item's vertical.
std::optional<float> ComposicionPapel::PosicionPie(std::optional<float> vertical, double desplazamiento) const {
    if (!formato_.alto || !formato_.altoPie || !vertical) return std::nullopt;
    return Simple(double(*formato_.alto) - double(*formato_.altoPie) - crecimientoPie_ + double(*vertical) + desplazamiento);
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

FaltaPagina FaltaPaginaFormato(std::optional<float> alto, std::optional<float> altoCabecera, std::optional<float> altoPie) {
    if (alto && *alto <= 0) return FaltaPagina::Alto;
    // The page ends where the foot begins; the lines start under the header.
    if (alto && altoPie && double(altoCabecera.value_or(0)) >= double(*alto) - double(*altoPie)) return FaltaPagina::SitioLineas;
    return FaltaPagina::Ninguna;
}

QString TextoFaltaPagina(FaltaPagina falta) {
    switch (falta) {
    case FaltaPagina::Alto: return QStringLiteral("El alto de la página ha de ser mayor que cero.");
    case FaltaPagina::SitioLineas:
        return QStringLiteral("El alto de la cabecera más el alto del pie ha de ser menor que el alto de la página, "
                              "para que quepan las líneas.");
    case FaltaPagina::Ninguna: break;
    }
    return {};
}

bool PaginaImprimible(const FormatoDocumento& formato) {
    if (!formato.tipo) return true;
    const FaltaPagina falta = FaltaPaginaFormato(formato.alto, formato.altoCabecera, formato.altoPie);
    if (falta == FaltaPagina::Ninguna) return true;
    Mensaje(QStringLiteral("El formato de impresión %1 no se puede imprimir. ").arg(formato.codigo) + TextoFaltaPagina(falta) +
                QStringLiteral("\nCorríjalo en Formatos de Impresión de Documentos."),
            ui::Botones::Aceptar, ui::Icono::Exclamacion, kTituloAplicacion);
    return false;
}

bool PaginaImprimible(std::int32_t codigoFormato) {
    std::optional<FormatoDocumento> formato;
    Omitir([&] { formato = LeerFormatoDocumento(codigoFormato); });
    return !formato || PaginaImprimible(*formato);
}

bool ImprimirDocumento(std::int32_t codigoFormato, std::int32_t numero, bool opcion, impresion::Superficie* destino) {
    gNumeroPagina = 1;
    std::optional<FormatoDocumento> formato;
    Omitir([&] { formato = LeerFormatoDocumento(codigoFormato); });
    if (!formato || !PaginaImprimible(*formato)) return false;

    impresion::Superficie* s = destino;
    if (!s) {
        // A PDF file cancelled prints nothing, and says nothing.
        bool abierta = false;
        Omitir([&] { abierta = impresion::AbrirImpresora(NombreDocumentoImpreso(*formato, numero)); });
        if (!abierta || !Omitir([&] { s = &impresion::Impresora(); })) return false;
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
