#include "printing/html/modDocumentoHTML.h"

#include "calc/modTotales.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "printing/html/modPaginaHTML.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/ui/Medidas.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace {

using Tipo = ElementoPagina::Tipo;

std::optional<Tipo> DibujoDe(const QString& campo) {
    if (campo == QString::fromUtf8("Línea")) return Tipo::Linea;
    if (campo == QLatin1String("Cuadro")) return Tipo::Cuadro;
    if (campo == QLatin1String("Cuadro Sombreado")) return Tipo::CuadroSombreado;
    return std::nullopt;
}

Medida SimpleDe(std::optional<float> v) { return v ? Medida::Simple(*v) : Medida::Nula(); }

// The length between two stored positions, in their single precision.
Medida Longitud(std::optional<float> desde, std::optional<float> hasta) {
    if (!desde || !hasta) return Medida::Nula();
    return Medida::Simple(*hasta - *desde);
}

// The reader's view: text measured in the item's font (a Windows name at
// its own widths, in the family the printer draws it in) on a device of
// 2540 dots per inch (a dot is 0.001 cm), whatever the screen the page is
// made on.
class MetricasPagina : public Metricas {
public:
    MetricasPagina() : dispositivo_(1, 1, QImage::Format_RGB32) {
        dispositivo_.setDotsPerMeterX(100000);
        dispositivo_.setDotsPerMeterY(100000);
    }
    double AnchoTexto(const impresion::FuenteImpresion& f, const QString& texto) override {
        return QFontMetricsF(impresion::QFontDe(f), &dispositivo_).horizontalAdvance(texto) / 1000.0;
    }
    double AltoLinea(const impresion::FuenteImpresion& f) override {
        return QFontMetricsF(impresion::QFontDe(f), &dispositivo_).height() / 1000.0;
    }
    double AnchoImprimible(const std::optional<TamanoPapel>& papel) override {
        return papel ? papel->ancho.Cm() : 21.0;
    }

private:
    QImage dispositivo_;
};

EstiloElemento EstiloDe(const ItemFormato& item);

// One run of the HTML engine: the page laid out so far, the row number, and
// how far the rows have pushed the foot down.
class ComposicionHTML {
public:
    ComposicionHTML(const FormatoDocumento& formato, std::int32_t numero, Metricas& metricas)
        : formato_(formato), numero_(numero), metricas_(metricas) {}

    DocumentoImpreso Componer();

private:
    void Imagen();
    void Cabecera();
    void Lineas();
    void LineaDocumento(const RegistroImpreso& linea);
    void FilaDeItems(const RegistroImpreso& linea, const FilaDetalle& fila);
    void Albaran(const RegistroImpreso& linea);
    void Encabezado(const ItemFormato& item, const QString& texto);
    void Pie();

    ValorItem Resolver(AreaFormato area, const ItemFormato& item);
    ValorItem Resolver(const ReglaCampo* regla, const ItemFormato& item, const RegistroImpreso* linea, const FilaDetalle* fila);
    void Texto(const ItemFormato& item, ZonaPagina zona, const QString& texto, const Medida& y);
    void Dibujo(const ItemFormato& item, Tipo tipo, ZonaPagina zona, const Medida& y, const Medida& y2);
    void Piezas(const ItemFormato& item, ZonaPagina zona, const QString& texto, std::optional<double> arriba);
    Medida X(const ItemFormato& item, const QString& medido) const;
    Medida ArribaFila(const ItemFormato& item) const;
    std::optional<float> ArribaPie(std::optional<float> vertical) const;
    std::optional<float> TechoPie() const;
    void ComprobarPie(const Medida& arriba);
    void Anadir(ElementoPagina e) { doc_.paginas.back().elementos.push_back(std::move(e)); }

    const FormatoDocumento& formato_;
    const std::int32_t numero_;
    Metricas& metricas_;
    int caracteres_ = 70;
    int fila_ = 0;
    float desplazamientoPie_ = 0;
    int ultimaFilaDesbordada_ = 0;
    // The top of the first element of the last row checked, and of which row.
    std::optional<float> arribaUltimaFila_;
    int ultimaFilaVista_ = 0;
    float crecimientoPie_ = 0;  // cm the foot starts higher for its tax rows past the fifth
    RegistroImpreso registro_;
    RegistroImpreso empresa_;
    // The run's subtotal, totals and look-ups, shared by every line and note.
    EstadoCampos estado_;
    std::vector<ItemFormato> itemsDetalle_;
    // The detail items' rules, looked up once: for a line, for a note's one row.
    std::vector<const ReglaCampo*> reglasDetalle_, reglasAlbaran_;
    DocumentoImpreso doc_;
};

DocumentoImpreso ComposicionHTML::Componer() {
    gNumeroPagina = 1;
    doc_.paginas.emplace_back();
    Omitir([&] { caracteres_ = CaracteresPorLinea(); });
    Omitir([&] { registro_ = RegistroImpreso::Leer(formato_.tablaRegistro, db::Valor(numero_)); });
    Omitir([&] { empresa_ = RegistroImpreso::PrimeraFila(QStringLiteral("Datos Empresa")); });
    Cabecera();
    if (!formato_.tipo) return std::move(doc_);
    if (registro_.Encontrado()) Omitir([&] { Lineas(); });
    Pie();
    return std::move(doc_);
}

// --- the areas ---------------------------------------------------------------------

// The format's picture, under every item; a path that names no file gives none.
void ComposicionHTML::Imagen() {
    const QString& ruta = formato_.archivoImagen;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return;
    ElementoPagina e;
    e.tipo = Tipo::Imagen;
    e.zona = ZonaPagina::Fondo;
    e.x = SimpleDe(formato_.horizontalImagen);
    e.y = SimpleDe(formato_.verticalImagen);
    e.ruta = ruta;
    Anadir(std::move(e));
}

// Once, at the items' own places.
void ComposicionHTML::Cabecera() {
    Imagen();
    std::vector<ItemFormato> items;
    Omitir([&] { items = LeerItemsFormato(formato_.codigo, AreaFormato::Cabecera); });
    for (const ItemFormato& item : items) {
        if (const std::optional<Tipo> d = DibujoDe(item.campo)) {
            Dibujo(item, *d, ZonaPagina::Cabecera, SimpleDe(item.vertical), SimpleDe(item.finVertical));
            continue;
        }
        const ValorItem v = Resolver(AreaFormato::Cabecera, item);
        if (v.multilinea)
            Piezas(item, ZonaPagina::Cabecera, v.texto,
                   item.vertical ? std::optional<double>(*item.vertical) : std::nullopt);
        else
            Texto(item, ZonaPagina::Cabecera, v.texto, SimpleDe(item.vertical));
    }
}

// One row per line from "Alto Cabecera"; the detail items are read only for
// a document that has lines.
void ComposicionHTML::Lineas() {
    RecorrerLineasDocumento(formato_, numero_, [&](const RegistroImpreso& linea) {
        if (fila_ == 0) {
            fila_ = 1;
            Omitir([&] { itemsDetalle_ = LeerItemsFormato(formato_.codigo, AreaFormato::Detalle); });
            for (const ItemFormato& item : itemsDetalle_) {
                // A row draws no line or box: such an item is an empty element.
                reglasDetalle_.push_back(DibujoDe(item.campo) ? nullptr : CamposDetalle().Regla(item.campo));
                reglasAlbaran_.push_back(CamposAlbaran().Regla(item.campo));
            }
        }
        LineaDocumento(linea);
    });
}

void ComposicionHTML::LineaDocumento(const RegistroImpreso& linea) {
    estado_.lineaTotalPartida = false;
    bool referencia = false;
    Omitir([&] { referencia = EsLineaAlbaran(linea.Campo(QStringLiteral("Articulo")).Texto()); });
    // A delivery-note reference line writes the note's own rows in its place.
    if (referencia) {
        Albaran(linea);
        return;
    }
    FilaDeItems(linea, FilaDocumento(formato_, registro_, linea, &estado_));
    ++fila_;
}

// One row of the detail items for a line of the document or of a note.
void ComposicionHTML::FilaDeItems(const RegistroImpreso& linea, const FilaDetalle& fila) {
    for (std::size_t k = 0; k < itemsDetalle_.size(); ++k) {
        const ItemFormato& item = itemsDetalle_[k];
        const ValorItem v = Resolver(reglasDetalle_[k], item, &linea, &fila);
        if (v.multilinea) {
            // A piece on each row, the row moving on after all but the last.
            const QStringList piezas = CortarEnPiezas(v.texto, caracteres_);
            for (int k = 0; k < piezas.size(); ++k) {
                if (k > 0) ++fila_;
                Texto(item, ZonaPagina::Detalle, piezas[k], ArribaFila(item));
            }
            ComprobarPie(ArribaFila(item));
            continue;
        }
        const Medida arriba = ArribaFila(item);
        ComprobarPie(arriba);
        Texto(item, ZonaPagina::Detalle, QuitarSaltosLinea(v.texto + v.sufijo), arriba);
    }
}

// The note behind a reference line: one row with its heading and total, or,
// with the format's "Detalle" on, a bold heading row (unless "Sin Cabecera")
// and the note's own lines. A note that cannot be read writes nothing.
void ComposicionHTML::Albaran(const RegistroImpreso& linea) {
    PasosAlbaran pasos;
    pasos.fila = [&](const FilaDetalle& fila) {
        // Its texts keep their line breaks and take no suffix.
        for (std::size_t k = 0; k < itemsDetalle_.size(); ++k) {
            const ItemFormato& item = itemsDetalle_[k];
            const ValorItem v = Resolver(reglasAlbaran_[k], item, &linea, &fila);
            const Medida arriba = ArribaFila(item);
            ComprobarPie(arriba);
            Texto(item, ZonaPagina::Detalle, v.texto, arriba);
        }
        ++fila_;
    };
    pasos.encabezado = [&](const ItemFormato& item, const AlbaranImpreso& albaran) {
        Encabezado(item, albaran.encabezado);
        ++fila_;
    };
    pasos.linea = [&](const RegistroImpreso& l, const FilaDetalle& fila) {
        FilaDeItems(l, fila);
        ++fila_;
    };
    RecorrerAlbaran(formato_, linea, itemsDetalle_, !formato_.sinCabecera, estado_, pasos);
}

// A note's heading on the row of that item: always bold and at its
// Horizontal, in its font, size and colour; its alignment, italic and
// underline play no part.
void ComposicionHTML::Encabezado(const ItemFormato& item, const QString& texto) {
    const Medida arriba = ArribaFila(item);
    ComprobarPie(arriba);
    ElementoPagina e;
    e.tipo = Tipo::Texto;
    e.zona = ZonaPagina::Detalle;
    e.campo = item.campo;
    e.x = SimpleDe(item.horizontal);
    e.y = arriba;
    e.texto = texto;
    e.textoAparte = true;
    e.estilo = EstiloDe(item);
    e.estilo.negrita = true;
    e.estilo.cursiva = false;
    e.estilo.subrayado = false;
    Anadir(std::move(e));
}

// At its designed place, pushed down as far as the rows reached into it.
void ComposicionHTML::Pie() {
    std::vector<ItemFormato> items;
    Omitir([&] { items = LeerItemsFormato(formato_.codigo, AreaFormato::Pie); });
    const PieConImpuestos pie = ItemsPieConImpuestos(items, formato_, numero_, estado_);
    crecimientoPie_ = static_cast<float>(pie.crecimiento);
    // A foot grown by its tax rows reaches higher: the last row under its
    // raised top sets it 1 cm under that row, as ComprobarPie does.
    if (const std::optional<float> techo = TechoPie(); techo && crecimientoPie_ > 0 && arribaUltimaFila_ &&
                                                       *arribaUltimaFila_ > *techo)
        desplazamientoPie_ = *arribaUltimaFila_ - *techo + 1.0f;
    for (const ItemFormato& item : pie.items) {
        const std::optional<float> arriba = ArribaPie(item.vertical);
        if (const std::optional<Tipo> d = DibujoDe(item.campo)) {
            Dibujo(item, *d, ZonaPagina::Pie, SimpleDe(arriba), SimpleDe(ArribaPie(item.finVertical)));
            continue;
        }
        ValorItem v = Resolver(AreaFormato::Pie, item);
        if (v.multilinea) {
            Piezas(item, ZonaPagina::Pie, v.texto, arriba ? std::optional<double>(*arriba) : std::nullopt);
            continue;
        }
        if (EsTextoCero(v.texto)) v.texto.clear();
        Texto(item, ZonaPagina::Pie, v.texto, SimpleDe(arriba));
    }
}

// --- one item -----------------------------------------------------------------------

ValorItem ComposicionHTML::Resolver(AreaFormato area, const ItemFormato& item) {
    return Resolver(CamposDeArea(area).Regla(item.campo), item, nullptr, nullptr);
}

ValorItem ComposicionHTML::Resolver(const ReglaCampo* regla, const ItemFormato& item, const RegistroImpreso* linea,
                                    const FilaDetalle* fila) {
    const ContextoCampos c{MotorImpresion::Html, formato_, numero_, registro_, empresa_, item, linea, 1, fila, &estado_};
    return ResolverCampo(regla, c);
}

// The item's own font, size, style and colour; nothing carries over from
// the item before.
EstiloElemento EstiloDe(const ItemFormato& item) {
    EstiloElemento s;
    s.fuente = item.fuente.value_or(QString());
    if (item.tamano) s.tamano = *item.tamano;
    s.negrita = item.negrita.value_or(false);
    s.cursiva = item.cursiva.value_or(false);
    s.subrayado = item.subrayado.value_or(false);
    s.color = ColorDeNombre(item.color.value_or(QString()));
    return s;
}

impresion::FuenteImpresion FuenteDe(const ItemFormato& item) {
    impresion::FuenteImpresion f;
    if (item.fuente && !item.fuente->isEmpty()) f.nombre = *item.fuente;
    if (item.tamano && *item.tamano > 0) f.tamano = *item.tamano;
    f.negrita = item.negrita.value_or(false);
    f.cursiva = item.cursiva.value_or(false);
    f.subrayado = item.subrayado.value_or(false);
    return f;
}

// "Derecha" starts the text 1.1 times its width left of Horizontal, the
// width of the text as the reader sees it, in the item's font.
Medida ComposicionHTML::X(const ItemFormato& item, const QString& medido) const {
    if (!item.horizontal) return Medida::Nula();
    if (!item.Derecha()) return Medida::Simple(*item.horizontal);
    return Medida::Doble(double(*item.horizontal) - 1.1 * metricas_.AnchoTexto(FuenteDe(item), medido));
}

void ComposicionHTML::Texto(const ItemFormato& item, ZonaPagina zona, const QString& texto, const Medida& y) {
    ElementoPagina e;
    e.tipo = Tipo::Texto;
    e.zona = zona;
    e.campo = item.campo;
    e.x = X(item, texto);
    e.y = y;
    e.texto = texto;
    e.estilo = EstiloDe(item);
    Anadir(std::move(e));
}

// A line or box: its lengths from the item's stored ends; right alignment
// measures its markup, which is the element's text.
void ComposicionHTML::Dibujo(const ItemFormato& item, Tipo tipo, ZonaPagina zona, const Medida& y, const Medida& y2) {
    ElementoPagina e;
    e.tipo = tipo;
    e.zona = zona;
    e.campo = item.campo;
    e.y = y;
    e.x2 = SimpleDe(item.finHorizontal);
    e.y2 = y2;
    e.ancho = Longitud(item.horizontal, item.finHorizontal);
    e.alto = Longitud(item.vertical, item.finVertical);
    e.estilo = EstiloDe(item);
    e.x = X(item, MarcaDibujoHTML(e));
    Anadir(std::move(e));
}

// A long text in pieces one under the other, piece k + 1 at 'arriba' +
// k x Tamaño x 28 / 567, in double precision.
void ComposicionHTML::Piezas(const ItemFormato& item, ZonaPagina zona, const QString& texto, std::optional<double> arriba) {
    const QStringList piezas = CortarEnPiezas(texto, caracteres_);
    for (int k = 0; k < piezas.size(); ++k)
        Texto(item, zona, piezas[k],
              arriba && item.tamano ? Medida::Doble(*arriba + ui::Twips(double(k) * *item.tamano * 28.0).Cm()) : Medida::Nula());
}

// "Alto Cabecera" + (row - 1) x the item's pitch, in double precision.
Medida ComposicionHTML::ArribaFila(const ItemFormato& item) const {
    if (!formato_.altoCabecera || !item.tamano) return Medida::Nula();
    return Medida::Doble(double(*formato_.altoCabecera) + ui::Twips(double(fila_ - 1) * 28.0 * *item.tamano).Cm());
}

std::optional<float> ComposicionHTML::TechoPie() const {
    if (!formato_.alto || !formato_.altoPie) return std::nullopt;
    return *formato_.alto - *formato_.altoPie - crecimientoPie_;
}

// ("Alto" - "Alto Pie" - the foot's growth) + the item's vertical + the foot offset, in single precision.
std::optional<float> ComposicionHTML::ArribaPie(std::optional<float> vertical) const {
    const std::optional<float> techo = TechoPie();
    if (!techo || !vertical) return std::nullopt;
    const float arriba = *techo + *vertical;
    return arriba + desplazamientoPie_;
}

// The first element of a row that reaches below the foot's top sets the
// foot 1 cm under it; later elements of that row leave it.
void ComposicionHTML::ComprobarPie(const Medida& arriba) {
    const std::optional<float> techo = TechoPie();
    if (arriba.EsNula() || !techo) return;
    if (fila_ != ultimaFilaVista_ || !arribaUltimaFila_) {
        ultimaFilaVista_ = fila_;
        arribaUltimaFila_ = static_cast<float>(arriba.Valor());
    }
    const float diferencia = static_cast<float>(arriba.Valor()) - *techo;
    if (diferencia > 0) {
        if (fila_ != ultimaFilaDesbordada_) desplazamientoPie_ = diferencia + 1.0f;
        ultimaFilaDesbordada_ = fila_;
    }
}

}  // namespace

QString NombreFicheroHTML(const QString& tipoDocumento, std::int32_t numero) {
    return ClaseEnSingular(tipoDocumento) + QString::number(numero) + QStringLiteral(".htm");
}

DocumentoImpreso ComponerDocumentoHTML(const FormatoDocumento& formato, std::int32_t numero, Metricas& metricas) {
    return ComposicionHTML(formato, numero, metricas).Componer();
}

std::optional<DocumentoImpreso> ComponerDocumentoHTML(std::int32_t codigoFormato, std::int32_t numero, Metricas& metricas) {
    gNumeroPagina = 1;
    std::optional<FormatoDocumento> formato;
    Omitir([&] { formato = LeerFormatoDocumento(codigoFormato, MotorImpresion::Html); });
    if (!formato) return std::nullopt;
    return ComponerDocumentoHTML(*formato, numero, metricas);
}

QString GenerarDocumentoHTML(std::int32_t codigoFormato, std::int32_t numero, const QString& carpeta) {
    gNumeroPagina = 1;
    std::optional<FormatoDocumento> formato;
    Omitir([&] { formato = LeerFormatoDocumento(codigoFormato, MotorImpresion::Html); });
    if (!formato) return QString();
    MetricasPagina metricas;
    const DocumentoImpreso documento = ComponerDocumentoHTML(*formato, numero, metricas);
    // Fichero is a print class, so the name is a plain file name of the working folder.
    const QString nombre = NombreFicheroHTML(formato->fichero, numero);
    QByteArray bytes;
    for (const QString& linea : LineasDocumentoHTML(documento, nombre)) bytes += linea.toUtf8() + "\r\n";
    // The working folder is shared: a link planted at the page's name is replaced, never written through.
    FicheroColocado fichero(carpeta.isEmpty() ? nombre : QDir(carpeta).filePath(nombre));
    if (!fichero.Abrir() || !EscribirTodo(fichero, bytes) || !fichero.Colocar()) return QString();
    return fichero.Destino();
}
