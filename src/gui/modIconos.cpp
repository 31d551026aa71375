#include "gui/modIconos.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace {

// The free theme setup.sh installs.
const QString kTemaReserva = QStringLiteral("Adwaita");

// A desktop whose theme lacks a name finds it in the theme setup.sh installs;
// a bare platform with no theme, nor the folders themes live in, uses that
// theme from the system's data folders.
void PrepararTema() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    QStringList rutas = QIcon::themeSearchPaths();
    bool faltan = false;
    for (const QString& r : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                      QStandardPaths::LocateDirectory))
        if (!rutas.contains(r)) {
            rutas << r;
            faltan = true;
        }
    if (faltan) QIcon::setThemeSearchPaths(rutas);
    const QString reserva = QIcon::fallbackThemeName();
    if (reserva.isEmpty() || reserva == QLatin1String("hicolor")) QIcon::setFallbackThemeName(kTemaReserva);
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(kTemaReserva);
}

// Grey and about a third as opaque: plainly not to be clicked, whatever the
// picture's own colours.
QPixmap Apagada(const QPixmap& p) {
    QImage im = p.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < im.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < im.width(); ++x) {
            const int gris = 128 + qGray(fila[x]) / 3;
            fila[x] = qRgba(gris, gris, gris, qAlpha(fila[x]) * 35 / 100);
        }
    }
    QPixmap r = QPixmap::fromImage(im);
    r.setDevicePixelRatio(p.devicePixelRatio());
    return r;
}

// The picture as its source draws it, with the disabled form above.
class MotorIcono : public QIconEngine {
public:
    explicit MotorIcono(QIcon base) : base_(std::move(base)) {}

    QPixmap pixmap(const QSize& tam, QIcon::Mode modo, QIcon::State estado) override {
        return scaledPixmap(tam, modo, estado, 1.0);
    }
    QPixmap scaledPixmap(const QSize& tam, QIcon::Mode modo, QIcon::State estado, qreal escala) override {
        if (modo != QIcon::Disabled) return base_.pixmap(tam, escala, modo, estado);
        return Apagada(base_.pixmap(tam, escala, QIcon::Normal, estado));
    }
    void paint(QPainter* g, const QRect& r, QIcon::Mode modo, QIcon::State estado) override {
        const qreal escala = g->device() ? g->device()->devicePixelRatioF() : 1.0;
        g->drawPixmap(r, scaledPixmap(r.size(), modo, estado, escala));
    }
    QSize actualSize(const QSize& tam, QIcon::Mode modo, QIcon::State estado) override {
        return base_.actualSize(tam, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override { return base_.availableSizes(modo, estado); }
    QString iconName() override { return base_.name(); }
    bool isNull() override { return base_.isNull(); }
    QString key() const override { return QStringLiteral("MotorIcono"); }
    QIconEngine* clone() const override { return new MotorIcono(base_); }

private:
    QIcon base_;
};

}  // namespace

bool IconoDelTema(const QString& nombre) {
    PrepararTema();
    return QIcon::hasThemeIcon(nombre);
}

QIcon IconoBoton(const QString& nombre) {
    // Every record window's bar asks for the same pictures at each opening:
    // each name is looked up in the theme once, while the theme stays.
    struct Hechos {
        QString tema, reserva;
        QStringList rutas;
        QHash<QString, QIcon> iconos;
    };
    static Hechos hechos;
    PrepararTema();
    const QString tema = QIcon::themeName();
    const QString reserva = QIcon::fallbackThemeName();
    const QStringList rutas = QIcon::themeSearchPaths();
    if (tema != hechos.tema || reserva != hechos.reserva || rutas != hechos.rutas) hechos = {tema, reserva, rutas, {}};
    auto it = hechos.iconos.constFind(nombre);
    if (it != hechos.iconos.constEnd()) return *it;
    QIcon base = IconoDelTema(nombre) ? QIcon::fromTheme(nombre) : QIcon(QStringLiteral(":/iconos/") + nombre + QStringLiteral(".png"));
    return *hechos.iconos.insert(nombre, QIcon(new MotorIcono(std::move(base))));
}

QIcon IconoPrograma() {
    // Always the program's drawing: a theme picture of that name would be someone else's.
    return QIcon(QStringLiteral(":/iconos/brevantilo.png"));
}

QIcon ImagenMoneda(int n) {
    static const char* const kSignos[kImagenesMoneda] = {"€", "Pts.", "$", "US$", "Bs.", "Gs", "R$", "S/."};
    if (n < 1 || n > kImagenesMoneda) return QIcon();
    // The sign drawn as large as it fits in 16 by 16 pixels.
    const QString texto = QString::fromUtf8(kSignos[n - 1]);
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    int tam = 14;
    for (; tam > 5; --tam) {
        f.setPixelSize(tam);
        if (QFontMetrics(f).horizontalAdvance(texto) <= 16) break;
    }
    g.setFont(f);
    g.setPen(QColor(0x00, 0x50, 0x20));
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, texto);
    return QIcon(p);
}

void PonerImagenesMoneda(QLabel* picEuro, QLabel* picPts) {
    const QString imagen = LeerOpcion(QStringLiteral("ImagenMonedaSecundaria"));
    const QPixmap moneda = ImagenMoneda(imagen.isEmpty() ? 1 : AEntero(imagen)).pixmap(16, 16);
    for (QLabel* l : {picEuro, picPts}) l->setPixmap(moneda);
    picEuro->setVisible(gDual && gMonedaPrincipal == 1);
    picPts->setVisible(gDual && gMonedaPrincipal != 1);
}

ImagenesMoneda CrearImagenesMoneda(QWidget* padre, int indice) {
    ImagenesMoneda r{new QLabel(padre), new QLabel(padre)};
    r.picEuro->setObjectName(QStringLiteral("picEuro_%1").arg(indice));
    r.picPts->setObjectName(QStringLiteral("picPts_%1").arg(indice));
    PonerImagenesMoneda(r.picEuro, r.picPts);
    return r;
}
