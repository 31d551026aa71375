// The toolbar pictures: the icon theme's by name, the program's own where the
// theme has none, and a disabled form that plainly differs.

#include "gui/modIconos.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Sum of the alpha channel and the largest colour spread of a picture.
struct Tinta {
    qint64 opacidad = 0;
    int color = 0;  // max(r, g, b) - min(r, g, b) over the visible pixels
};

Tinta Medir(const QPixmap& p) {
    Tinta t;
    const QImage im = p.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QRgb c = im.pixel(x, y);
            t.opacidad += qAlpha(c);
            if (qAlpha(c) > 32)
                t.color = std::max(t.color, std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}));
        }
    return t;
}

// An icon theme of our own, empty, for the desktop that has none of the names.
class TemaVacio {
public:
    TemaVacio() : tema_(QIcon::themeName()), reserva_(QIcon::fallbackThemeName()), rutas_(QIcon::themeSearchPaths()) {
        QDir(dir_.path()).mkpath(QStringLiteral("vacio"));
        QFile f(dir_.filePath(QStringLiteral("vacio/index.theme")));
        f.open(QIODevice::WriteOnly);
        f.write("[Icon Theme]\nName=vacio\nDirectories=\n");
        f.close();
        QIcon::setThemeSearchPaths({dir_.path()});
        QIcon::setThemeName(QStringLiteral("vacio"));
        QIcon::setFallbackThemeName(QStringLiteral("vacio"));
    }
    ~TemaVacio() {
        QIcon::setThemeSearchPaths(rutas_);
        QIcon::setThemeName(tema_);
        QIcon::setFallbackThemeName(reserva_);
    }

private:
    QTemporaryDir dir_;
    QString tema_, reserva_;
    QStringList rutas_;
};

}  // namespace

class PruebaIconos : public QObject {
    Q_OBJECT
private slots:
    void imagenes_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("tema");  // the installed theme has it
        QTest::newRow("guardar") << "document-save" << true;
        QTest::newRow("primero") << "go-first" << true;
        QTest::newRow("calculadora") << "accessories-calculator" << true;
        QTest::newRow("orden por código") << "brevantilo-orden-codigo" << false;
        QTest::newRow("factura de venta") << "brevantilo-factura-venta" << false;
    }
    // From the theme when it has the name, else the program's own; never empty.
    void imagenes() {
        QFETCH(QString, nombre);
        QFETCH(bool, tema);
        QCOMPARE(IconoDelTema(nombre), tema);
        const QIcon i = IconoBoton(nombre);
        QVERIFY(!i.isNull());
        if (tema) QCOMPARE(i.name(), nombre);
        QVERIFY(Medir(i.pixmap(16)).opacidad > 0);
        QVERIFY(Medir(i.pixmap(24)).opacidad > 0);
    }

    // A theme without the name: the program's own picture stands in.
    void temaSinElNombre() {
        TemaVacio vacio;
        QVERIFY(!IconoDelTema(QStringLiteral("document-save")));
        const QIcon i = IconoBoton(QStringLiteral("document-save"));
        QVERIFY(!i.isNull());
        QVERIFY(Medir(i.pixmap(16)).opacidad > 0);
    }

    // Disabled, the picture is grey and far fainter than enabled.
    void apagada_data() { imagenes_data(); }
    void apagada() {
        QFETCH(QString, nombre);
        const QIcon i = IconoBoton(nombre);
        const Tinta normal = Medir(i.pixmap(QSize(24, 24), QIcon::Normal));
        const Tinta apagada = Medir(i.pixmap(QSize(24, 24), QIcon::Disabled));
        QVERIFY2(apagada.opacidad * 2 < normal.opacidad, qPrintable(QStringLiteral("%1 / %2").arg(apagada.opacidad).arg(normal.opacidad)));
        QCOMPARE(apagada.color, 0);
    }
};

REGISTRAR_PRUEBA(PruebaIconos)
#include "tst_Iconos.moc"
