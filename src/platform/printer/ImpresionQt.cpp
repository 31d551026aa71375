#include "platform/printer/ImpresionQt.h"

#include "platform/system/FicherosCompartidos.h"
#include "platform/system/Sistema.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace impresion {

namespace {

// Drawing on a Qt paged device: the installed printer (QPrinter) or the PDF
// file (QPdfWriter), the same drawing for both.
class SuperficieQt : public Superficie {
public:
    explicit SuperficieQt(QPagedPaintDevice& dispositivo, int resolucion) : dispositivo_(dispositivo), resolucion_(resolucion) {}
    ~SuperficieQt() override {
        if (pintor_.isActive()) pintor_.end();
    }

    double Ancho() const override { return dispositivo_.pageLayout().paintRect(QPageLayout::Millimeter).width() / 10.0; }
    double Alto() const override { return dispositivo_.pageLayout().paintRect(QPageLayout::Millimeter).height() / 10.0; }
    void EstablecerPapel(double anchoCm, double altoCm) override {
        dispositivo_.setPageSize(QPageSize(QSizeF(anchoCm * 10.0, altoCm * 10.0), QPageSize::Millimeter));
    }
    void EstablecerApaisado(bool apaisado) override {
        dispositivo_.setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    void Texto(double x, double y, const QString& texto) override {
        QPainter& p = Pintor();
        p.setFont(FuenteQt());
        p.setPen(color_);
        QFontMetricsF fm(p.font(), &dispositivo_);
        p.drawText(QPointF(Px(x), Px(y) + fm.ascent()), texto);
    }
    double AnchoTexto(const QString& texto) const override {
        QFontMetricsF fm(FuenteQt(), &dispositivo_);
        return Cm(fm.horizontalAdvance(texto));
    }
    double AltoTexto(const QString&) const override {
        QFontMetricsF fm(FuenteQt(), &dispositivo_);
        return Cm(fm.height());
    }
    void Linea(double x1, double y1, double x2, double y2, const QColor& c) override {
        QPainter& p = Pintor();
        p.setPen(QPen(c, 0));
        p.drawLine(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2)));
    }
    void Cuadro(double x1, double y1, double x2, double y2, const QColor& c) override {
        QPainter& p = Pintor();
        p.setPen(QPen(c, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))).normalized());
    }
    void CuadroRelleno(double x1, double y1, double x2, double y2, const QColor& c) override {
        QPainter& p = Pintor();
        p.setPen(QPen(c, 0));
        p.setBrush(c);
        p.drawRect(QRectF(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))).normalized());
        p.setBrush(Qt::NoBrush);
    }
    void Imagen(double x, double y, const QImage& imagen, double ancho, double alto) override {
        QPainter& p = Pintor();
        const double w = ancho < 0 ? AnchoNatural(imagen) : ancho;
        const double h = alto < 0 ? AltoNatural(imagen) : alto;
        p.drawImage(QRectF(Px(x), Px(y), Px(w), Px(h)), imagen);
    }
    void NuevaPagina() override {
        Pintor();
        dispositivo_.newPage();
        ++pagina_;
    }
    void FinDocumento() override {
        if (pintor_.isActive()) {
            pintor_.end();
            if (fallo_.isEmpty() && !Terminado()) fallo_ = Imposible();
        }
        pagina_ = 1;
    }
    void Abandonar() override {
        if (pintor_.isActive()) {
            Descartar();
            pintor_.end();
        }
        pagina_ = 1;
    }
    int Pagina() const override { return pagina_; }
    QString Fallo() const override { return fallo_; }

protected:
    // Before the first drawing: false when the output cannot be started.
    virtual bool Empezar() { return true; }
    // The document drawn whole (the painter ended): false when it could not be given out.
    virtual bool Terminado() { return true; }
    // Before the painter ends on a document dropped.
    virtual void Descartar() = 0;
    // Why the output failed.
    virtual QString Imposible() const = 0;

private:
    QPainter& Pintor() {
        if (!pintor_.isActive() && fallo_.isEmpty() && (!Empezar() || !pintor_.begin(&dispositivo_))) fallo_ = Imposible();
        return pintor_;
    }
    QFont FuenteQt() const { return QFontDe(fuente_); }
    double Px(double cm) const { return cm / 2.54 * resolucion_; }
    double Cm(double px) const { return px / resolucion_ * 2.54; }

    QPagedPaintDevice& dispositivo_;
    const int resolucion_;
    QPainter pintor_;
    int pagina_ = 1;
    QString fallo_;
};

class SuperficieImpresora : public SuperficieQt {
public:
    explicit SuperficieImpresora(std::unique_ptr<QPrinter> p) : SuperficieQt(*p, p->resolution()), impresora_(std::move(p)) {
        impresora_->setFullPage(false);
    }
    void EstablecerEsquinaPagina(bool esquina) override {
        Superficie::EstablecerEsquinaPagina(esquina);
        impresora_->setFullPage(esquina);
    }

protected:
    void Descartar() override { impresora_->abort(); }
    QString Imposible() const override { return QStringLiteral("No se puede imprimir en %1").arg(impresora_->printerName()); }

private:
    std::unique_ptr<QPrinter> impresora_;
};

// The PDF file and what draws it, made before the surface that draws on it.
struct FicheroYEscritorPdf {
    explicit FicheroYEscritorPdf(const QString& destino) : fichero(destino), escritor(&fichero) {
        escritor.setPageSize(QPageSize(QPageSize::A4));
        // A file has no unprintable edge: positions count from the paper's corner.
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    FicheroColocado fichero;
    QPdfWriter escritor;
};

// The PDF file: written into a fresh file of this user beside the name
// (FicheroColocado), which takes the name only once the document is whole.
// Whatever stands at the name, a link another user planted there, is
// replaced, never written through; a document dropped leaves the name as it
// was. The fresh file is made when the first thing is drawn.
class SuperficieFicheroPdf : private FicheroYEscritorPdf, public SuperficieQt {
public:
    explicit SuperficieFicheroPdf(const QString& destino)
        : FicheroYEscritorPdf(destino), SuperficieQt(escritor, escritor.resolution()) {}

protected:
    bool Empezar() override { return fichero.Abrir(); }
    bool Terminado() override {
        // A write the disk refused leaves no half document under the name.
        if (fichero.error() != QFileDevice::NoError) {
            fichero.Cancelar();
            return false;
        }
        return fichero.Colocar();
    }
    void Descartar() override { fichero.Cancelar(); }
    QString Imposible() const override { return QStringLiteral("No se puede escribir el fichero %1").arg(fichero.Destino()); }
};

}  // namespace

QStringList ProveedorQt::Instaladas() const {
    QStringList r;
    for (const QPrinterInfo& i : QPrinterInfo::availablePrinters())
        r << QStringLiteral("%1 en %2").arg(i.printerName(), i.location().isEmpty() ? QStringLiteral("CUPS") : i.location());
    return r;
}

int ProveedorQt::InstaladaActual() const {
    if (actual_ >= 0) return actual_;
    const QString predeterminada = QPrinterInfo::defaultPrinterName();
    const auto lista = QPrinterInfo::availablePrinters();
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].printerName() == predeterminada) return i;
    return lista.isEmpty() ? -1 : 0;
}

std::unique_ptr<Superficie> ProveedorQt::AbrirInstalada() {
    const auto lista = QPrinterInfo::availablePrinters();
    const int i = InstaladaActual();
    if (i < 0 || i >= lista.size()) return nullptr;
    auto p = std::make_unique<QPrinter>(lista[i], QPrinter::HighResolution);
    return std::make_unique<SuperficieImpresora>(std::move(p));
}

int ProveedorQt::ResolucionInstalada() const {
    const auto lista = QPrinterInfo::availablePrinters();
    const int i = InstaladaActual();
    if (i < 0 || i >= lista.size()) return 0;
    return QPrinter(lista[i], QPrinter::HighResolution).resolution();
}

int ProveedorQt::ResolucionPdf() const {
    QBuffer nada;
    return QPdfWriter(&nada).resolution();
}

std::unique_ptr<Superficie> ProveedorQt::AbrirPdf(const QString& fichero) { return std::make_unique<SuperficieFicheroPdf>(fichero); }

QStringList ProveedorQt::Fuentes() const { return sistema::NombresFamilias(QFontDatabase::families()); }

}  // namespace impresion
