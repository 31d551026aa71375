#include "platform/printer/Impresion.h"

#include "platform/printer/ImpresionGrabada.h"
#include "platform/ErrorSistema.h"
#include "platform/system/FuentesEquivalentes.h"
#include "platform/system/PuntosDeControl.h"
#include "platform/system/Sistema.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QFont QFontDe(const FuenteImpresion& fuente) {
    QFont f(sistema::FamiliaImpresa(fuente.nombre));
    f.setPointSizeF(fuente.tamano > 0 ? fuente.tamano : 10);
    f.setBold(fuente.negrita);
    f.setItalic(fuente.cursiva);
    f.setUnderline(fuente.subrayado);
    return f;
}

// --- the PDF file -------------------------------------------------------------------

namespace {

ui::Respuesta Preguntar(const QString& texto, ui::Botones botones, ui::Icono icono) {
    return ui::Actual().Mensaje(texto, botones, icono, QCoreApplication::applicationName());
}

// The file's name proposed for what is printed: no character a file name
// cannot hold ("26/00001" is a document number), ".pdf" at the end.
QString NombrePropuesto(const QString& documento) {
    QString nombre = documento.simplified();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|")) nombre.replace(c, QLatin1Char('-'));
    if (nombre.isEmpty()) nombre = QStringLiteral("Impresión");
    if (!nombre.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) nombre += QStringLiteral(".pdf");
    return nombre;
}

// The file chosen in the save dialog, as an absolute path; empty when cancelled.
QString PedirFicheroPdf(const QString& documento) {
    const ui::ResultadoFichero r = ui::Actual().GuardarFichero(
        QStringLiteral("Guardar como PDF"), QStringLiteral("PDF (*.pdf)|*.pdf"), QDir::current().filePath(NombrePropuesto(documento)));
    if (!r.aceptado || r.fichero.trimmed().isEmpty()) return QString();
    QString fichero = QDir::current().absoluteFilePath(r.fichero);
    // The dialog asked about the name typed, when it leads to a file; a
    // name with ".pdf" added, or a link leading nowhere, it did not ask
    // about. Either is taken and is replaced (a link itself, never followed).
    const bool anadido = !fichero.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (anadido) fichero += QStringLiteral(".pdf");
    const QFileInfo info(fichero);
    if ((anadido ? info.exists() || info.isSymLink() : info.isSymLink() && !info.exists()) &&
        Preguntar(QStringLiteral("El fichero %1 ya existe.\n¿Desea reemplazarlo?").arg(info.fileName()), ui::Botones::SiNoDefectoNo,
                  ui::Icono::Exclamacion) != ui::Respuesta::Si)
        return QString();
    return fichero;
}

// A PDF file being written: once ended, it is offered to open, or its
// failure reported. Forwards every primitive to the provider's surface.
class SuperficiePdf : public Superficie {
public:
    SuperficiePdf(std::unique_ptr<Superficie> s, QString fichero) : s_(std::move(s)), fichero_(std::move(fichero)) {
        fuente_ = s_->Fuente();
        color_ = s_->Color();
        esquina_ = s_->EsquinaPagina();
    }

    double Ancho() const override { return s_->Ancho(); }
    double Alto() const override { return s_->Alto(); }
    void EstablecerPapel(double a, double b) override { s_->EstablecerPapel(a, b); }
    void EstablecerApaisado(bool apaisado) override { s_->EstablecerApaisado(apaisado); }
    void EstablecerEsquinaPagina(bool esquina) override {
        Superficie::EstablecerEsquinaPagina(esquina);
        s_->EstablecerEsquinaPagina(esquina);
    }
    void EstablecerFuente(const FuenteImpresion& f) override {
        Superficie::EstablecerFuente(f);
        s_->EstablecerFuente(f);
    }
    void Texto(double x, double y, const QString& texto) override {
        Dibujo().EstablecerColor(color_);
        s_->Texto(x, y, texto);
    }
    double AnchoTexto(const QString& texto) const override { return s_->AnchoTexto(texto); }
    double AltoTexto(const QString& texto) const override { return s_->AltoTexto(texto); }
    void Linea(double x1, double y1, double x2, double y2, const QColor& c) override { Dibujo().Linea(x1, y1, x2, y2, c); }
    void Cuadro(double x1, double y1, double x2, double y2, const QColor& c) override { Dibujo().Cuadro(x1, y1, x2, y2, c); }
    void CuadroRelleno(double x1, double y1, double x2, double y2, const QColor& c) override {
        Dibujo().CuadroRelleno(x1, y1, x2, y2, c);
    }
    void Imagen(double x, double y, const QImage& imagen, double ancho, double alto) override {
        Dibujo().Imagen(x, y, imagen, ancho, alto);
    }
    void NuevaPagina() override { Dibujo().NuevaPagina(); }
    int Pagina() const override { return s_->Pagina(); }
    QString Fallo() const override { return s_->Fallo(); }

    void FinDocumento() override {
        s_->FinDocumento();
        if (!dibujado_) return;  // nothing was written
        dibujado_ = false;
        const QString nombre = QFileInfo(fichero_).fileName();
        if (!s_->Fallo().isEmpty()) {
            Preguntar(s_->Fallo() + QLatin1Char('.'), ui::Botones::Aceptar, ui::Icono::Exclamacion);
            return;
        }
        if (Preguntar(QStringLiteral("¿Desea abrir el fichero %1?").arg(nombre), ui::Botones::SiNo,
                      ui::Icono::Pregunta) != ui::Respuesta::Si)
            return;
        // No viewer: the user is told where the file is, as for a written page.
        if (!sistema::Actual().Abrir(fichero_))
            Preguntar(QStringLiteral("No hay ningún programa que pueda abrir el fichero PDF.\nSe ha escrito en el fichero %1.")
                          .arg(QDir::toNativeSeparators(QFileInfo(fichero_).absoluteFilePath())),
                      ui::Botones::Aceptar, ui::Icono::Informacion);
    }
    void Abandonar() override {
        // Half a document is of no use: it never takes the name, which keeps what it had.
        s_->Abandonar();
        dibujado_ = false;
    }

private:
    Superficie& Dibujo() {
        dibujado_ = true;
        return *s_;
    }
    std::unique_ptr<Superficie> s_;
    QString fichero_;
    bool dibujado_ = false;
};

// The job of a cancelled file: it prints nowhere.
class SuperficieDescartada : public SuperficieGrabada {
public:
    SuperficieDescartada() : SuperficieGrabada(&nada_) {}

private:
    std::vector<Primitiva> nada_;
};

}  // namespace

QStringList Proveedor::Impresoras() const { return Instaladas() << kImpresoraPdf; }

int Proveedor::ImpresoraActual() const {
    if (PdfActual()) return static_cast<int>(Instaladas().size());
    return InstaladaActual();
}

void Proveedor::EstablecerImpresoraActual(int indice) {
    pdf_ = indice == Instaladas().size();
    if (!pdf_) EstablecerInstaladaActual(indice);
}

bool Proveedor::PdfActual() const { return pdf_ || Instaladas().isEmpty(); }

std::unique_ptr<Superficie> Proveedor::Abrir(const QString& documento) {
    if (!PdfActual()) return AbrirInstalada();
    const QString fichero = PedirFicheroPdf(documento);
    if (fichero.isEmpty()) return nullptr;
    PuntoDeControl(QStringLiteral("pdf elegido"));
    return std::make_unique<SuperficiePdf>(AbrirPdf(fichero), fichero);
}

// --- the printer object ---------------------------------------------------------------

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
// The open job prints nowhere: its file was cancelled.
bool& Descartado() {
    static bool d = false;
    return d;
}
}  // namespace

bool AbrirImpresora(const QString& documento, bool terminar) {
    auto& t = Trabajo();
    if (t) {
        if (!Descartado()) return true;
        if (terminar) AbandonarImpresora();  // the routine that would end it
        return false;
    }
    t = Actual().Abrir(documento);
    if (!t) {
        if (Actual().PdfActual()) {
            if (!terminar) {
                t = std::make_unique<SuperficieDescartada>();
                Descartado() = true;
            }
            return false;
        }
        throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("No existe ninguna impresora instalada en este equipo"));
    }
    Descartado() = false;
    if (Apaisado()) t->EstablecerApaisado(true);
    return true;
}

Superficie& Impresora() {
    AbrirImpresora(QString(), false);
    return *Trabajo();
}

void EstablecerApaisadoImpresora(bool apaisado) {
    Apaisado() = apaisado;
    if (auto& t = Trabajo()) t->EstablecerApaisado(apaisado);
}

bool ApaisadoImpresora() { return Apaisado(); }

bool ImpresoraAbierta() { return Trabajo() != nullptr; }

void TerminarImpresora() {
    auto t = std::move(Trabajo());
    Descartado() = false;
    if (t) t->FinDocumento();
}

void AbandonarImpresora() {
    auto t = std::move(Trabajo());
    Descartado() = false;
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

std::unique_ptr<Superficie> ProveedorGrabado::AbrirInstalada() {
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
