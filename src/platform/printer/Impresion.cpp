#include "platform/printer/Impresion.h"

#include "platform/printer/ImpresionGrabada.h"
#include "platform/ErrorSistema.h"

namespace impresion {

namespace {
Proveedor* gInstalado = nullptr;
constexpr double kPuntosPantalla = 96.0;  // pixels per inch of a picture with no resolution
}

Proveedor& Actual() {
    // The desktop's printers are put in by the program at start; without
    // them a program records what it would have printed.
    static ProveedorGrabado sinEscritorio;
    return gInstalado ? *gInstalado : sinEscritorio;
}

void Establecer(Proveedor* p) {
    AbandonarImpresora();
    gInstalado = p;
}

namespace {
std::unique_ptr<Superficie>& Trabajo() {
    static std::unique_ptr<Superficie> t;
    return t;
}
// The orientation the printer set-up chose; each new job starts with it.
bool& Apaisado() {
    static bool a = false;
    return a;
}
}  // namespace

Superficie& Impresora() {
    auto& t = Trabajo();
    if (!t) {
        t = Actual().Abrir();
        if (!t) throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("No existe ninguna impresora instalada en este equipo"));
        if (Apaisado()) t->EstablecerApaisado(true);
    }
    return *t;
}

void EstablecerApaisadoImpresora(bool apaisado) {
    Apaisado() = apaisado;
    if (auto& t = Trabajo()) t->EstablecerApaisado(apaisado);
}

bool ApaisadoImpresora() { return Apaisado(); }

bool ImpresoraAbierta() { return Trabajo() != nullptr; }

void TerminarImpresora() {
    auto t = std::move(Trabajo());
    if (t) t->FinDocumento();
}

void AbandonarImpresora() {
    auto t = std::move(Trabajo());
    if (t) t->Abandonar();
}

double Superficie::AnchoNatural(const QImage& imagen) {
    const double ppm = imagen.dotsPerMeterX() > 0 ? imagen.dotsPerMeterX() : kPuntosPantalla / 0.0254;
    return imagen.width() / ppm * 100.0;
}

double Superficie::AltoNatural(const QImage& imagen) {
    const double ppm = imagen.dotsPerMeterY() > 0 ? imagen.dotsPerMeterY() : kPuntosPantalla / 0.0254;
    return imagen.height() / ppm * 100.0;
}

// --- recording ----------------------------------------------------------------

void SuperficieGrabada::Grabar(Primitiva p) {
    p.fuente = fuente_;
    p.pagina = pagina_;
    p.esquina = esquina_;
    destino_->push_back(std::move(p));
}

void SuperficieGrabada::Texto(double x, double y, const QString& texto) {
    Primitiva p{Primitiva::Texto, x, y, x, y, texto};
    p.color = color_;
    Grabar(p);
}

void SuperficieGrabada::Linea(double x1, double y1, double x2, double y2, const QColor& c) {
    Primitiva p{Primitiva::Linea, x1, y1, x2, y2};
    p.color = c;
    Grabar(p);
}

void SuperficieGrabada::Cuadro(double x1, double y1, double x2, double y2, const QColor& c) {
    Primitiva p{Primitiva::Cuadro, x1, y1, x2, y2};
    p.color = c;
    Grabar(p);
}

void SuperficieGrabada::CuadroRelleno(double x1, double y1, double x2, double y2, const QColor& c) {
    Primitiva p{Primitiva::CuadroRelleno, x1, y1, x2, y2};
    p.color = c;
    Grabar(p);
}

void SuperficieGrabada::Imagen(double x, double y, const QImage& imagen, double ancho, double alto) {
    Primitiva p{Primitiva::Imagen, x, y, x + (ancho < 0 ? AnchoNatural(imagen) : ancho),
                y + (alto < 0 ? AltoNatural(imagen) : alto)};
    Grabar(p);
}

void SuperficieGrabada::NuevaPagina() {
    Grabar({Primitiva::NuevaPagina});
    ++pagina_;
}

void SuperficieGrabada::FinDocumento() {
    Grabar({Primitiva::FinDocumento});
    pagina_ = 1;
}

void SuperficieGrabada::Abandonar() {
    Grabar({Primitiva::Abandono});
    pagina_ = 1;
}

std::unique_ptr<Superficie> ProveedorGrabado::Abrir() {
    if (impresoras.isEmpty()) return nullptr;
    return std::make_unique<SuperficieGrabada>(&primitivas);
}

std::unique_ptr<Superficie> ProveedorGrabado::AbrirPdf(const QString& fichero) {
    pdfs << fichero;
    return std::make_unique<SuperficieGrabada>(&primitivas);
}

QStringList ProveedorGrabado::Textos() const {
    QStringList r;
    for (const Primitiva& p : primitivas)
        if (p.tipo == Primitiva::Texto) r << p.texto;
    return r;
}

}  // namespace impresion
