// The toolbar pictures: the icon theme's by name, the program's own where the
// theme has none, and a disabled form that plainly differs.

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "gui/modIconos.h"
#include "support/Pruebas.h"

#include <QLabel>
#include <QWidget>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace PRUEBA_UNICA {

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

    // A theme without the name: the program's own picture stands in, also
    // for a name asked for before under the other theme; with that theme
    // back, its picture again.
    void temaSinElNombre() {
        const QString nombre = QStringLiteral("document-save");
        QCOMPARE(IconoBoton(nombre).name(), nombre);
        {
            TemaVacio vacio;
            QVERIFY(!IconoDelTema(nombre));
            const QIcon i = IconoBoton(nombre);
            QVERIFY(!i.isNull());
            QCOMPARE(i.name(), QString());
            QVERIFY(Medir(i.pixmap(16)).opacidad > 0);
        }
        QCOMPARE(IconoBoton(nombre).name(), nombre);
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

    // The pictures beside an amount: the chosen one in both, picture 1 when
    // none was chosen and none outside the list; the one of the other
    // currency shown, and only with both currencies.
    void imagenesMoneda_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("principal");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<bool>("euro");
        QTest::addColumn<bool>("pts");
        QTest::addColumn<int>("imagen");
        QTest::newRow("euros, both currencies, none chosen") << true << 2 << "" << false << true << 1;
        QTest::newRow("pesetas, both currencies, the dollar") << true << 1 << "3" << true << false << 3;
        QTest::newRow("one currency") << false << 2 << "2" << false << false << 2;
        QTest::newRow("last of the list") << true << 2 << "8" << false << true << 8;
        QTest::newRow("outside the list") << true << 2 << "9" << false << true << 0;
    }
    void imagenesMoneda() {
        QFETCH(bool, dual);
        QFETCH(int, principal);
        QFETCH(QString, opcion);
        QFETCH(bool, euro);
        QFETCH(bool, pts);
        QFETCH(int, imagen);
        const bool dualAntes = gDual;
        const auto principalAntes = gMonedaPrincipal;
        gDual = dual;
        gMonedaPrincipal = static_cast<decltype(gMonedaPrincipal)>(principal);
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), opcion);
        QWidget ventana;
        const ImagenesMoneda m = CrearImagenesMoneda(&ventana, 15);
        gDual = dualAntes;
        gMonedaPrincipal = principalAntes;
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QString());
        QCOMPARE(m.picEuro->objectName(), QStringLiteral("picEuro_15"));
        QCOMPARE(m.picPts->objectName(), QStringLiteral("picPts_15"));
        QCOMPARE(m.picEuro->parentWidget(), &ventana);
        QCOMPARE(!m.picEuro->isHidden(), euro);
        QCOMPARE(!m.picPts->isHidden(), pts);
        for (QLabel* l : {m.picEuro, m.picPts}) {
            if (imagen == 0) {
                QVERIFY(l->pixmap().isNull());
                continue;
            }
            QCOMPARE(l->pixmap().toImage(), ImagenMoneda(imagen).pixmap(16, 16).toImage());
            QVERIFY(Medir(l->pixmap()).opacidad > 0);
        }
    }
};

REGISTRAR_PRUEBA(PruebaIconos)

}  // namespace PRUEBA_UNICA

#include "tst_Iconos.moc"
