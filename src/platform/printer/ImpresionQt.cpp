#include "platform/printer/ImpresionQt.h"

#include "platform/system/Sistema.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace impresion {

namespace {

class SuperficieQt : public Superficie {
public:
    explicit SuperficieQt(std::unique_ptr<QPrinter> p) : impresora_(std::move(p)) {
        impresora_->setFullPage(false);
    }
    ~SuperficieQt() override {
        if (pintor_.isActive()) pintor_.end();
    }

    double Ancho() const override { return impresora_->pageLayout().paintRect(QPageLayout::Millimeter).width() / 10.0; }
    double Alto() const override { return impresora_->pageLayout().paintRect(QPageLayout::Millimeter).height() / 10.0; }
    void EstablecerPapel(double anchoCm, double altoCm) override {
        impresora_->setPageSize(QPageSize(QSizeF(anchoCm * 10.0, altoCm * 10.0), QPageSize::Millimeter));
    }
    void EstablecerApaisado(bool apaisado) override {
        impresora_->setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    void EstablecerEsquinaPagina(bool esquina) override {
        Superficie::EstablecerEsquinaPagina(esquina);
        impresora_->setFullPage(esquina);
    }

    void Texto(double x, double y, const QString& texto) override {
        QPainter& p = Pintor();
        p.setFont(FuenteQt());
        p.setPen(color_);
        QFontMetricsF fm(p.font(), impresora_.get());
        p.drawText(QPointF(Px(x), Px(y) + fm.ascent()), texto);
    }
    double AnchoTexto(const QString& texto) const override {
        QFontMetricsF fm(FuenteQt(), impresora_.get());
        return Cm(fm.horizontalAdvance(texto));
    }
    double AltoTexto(const QString&) const override {
        QFontMetricsF fm(FuenteQt(), impresora_.get());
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
        impresora_->newPage();
        ++pagina_;
    }
    void FinDocumento() override {
        if (pintor_.isActive()) pintor_.end();
        pagina_ = 1;
    }
    void Abandonar() override {
        if (pintor_.isActive()) {
            impresora_->abort();
            pintor_.end();
        }
        pagina_ = 1;
    }
    int Pagina() const override { return pagina_; }
    QString Fallo() const override { return fallo_; }

private:
    QPainter& Pintor() {
        if (!pintor_.isActive() && fallo_.isEmpty() && !pintor_.begin(impresora_.get()))
            fallo_ = impresora_->outputFileName().isEmpty()
                         ? QStringLiteral("No se puede imprimir en %1").arg(impresora_->printerName())
                         : QStringLiteral("No se puede escribir el fichero %1").arg(impresora_->outputFileName());
        return pintor_;
    }
    QFont FuenteQt() const { return QFontDe(fuente_); }
    double Px(double cm) const { return cm / 2.54 * impresora_->resolution(); }
    double Cm(double px) const { return px / impresora_->resolution() * 2.54; }

    std::unique_ptr<QPrinter> impresora_;
    QPainter pintor_;
    int pagina_ = 1;
    QString fallo_;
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
    return std::make_unique<SuperficieQt>(std::move(p));
}

int ProveedorQt::ResolucionInstalada() const {
    const auto lista = QPrinterInfo::availablePrinters();
    const int i = InstaladaActual();
    if (i < 0 || i >= lista.size()) return 0;
    return QPrinter(lista[i], QPrinter::HighResolution).resolution();
}

int ProveedorQt::ResolucionPdf() const {
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    return p.resolution();
}

std::unique_ptr<Superficie> ProveedorQt::AbrirPdf(const QString& fichero) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(fichero);
    p->setPageSize(QPageSize(QPageSize::A4));
    // A file has no unprintable edge: positions count from the paper's corner.
    p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return std::make_unique<SuperficieQt>(std::move(p));
}

QStringList ProveedorQt::Fuentes() const { return sistema::NombresFamilias(QFontDatabase::families()); }

}  // namespace impresion
