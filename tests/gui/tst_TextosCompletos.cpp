// Texts drawn whole whatever the font, as the lists draw them: rows tall
// enough for accented capitals and descenders, header sections wide enough
// for their captions; and the one sort mark of every report list, pointing
// the way its rows run after real clicks on its header.

#include "gui/modRutinasVentanas.h"
#include "gui/modTextosCompletos.h"
#include "support/Marcas.h"
#include "support/Pruebas.h"

#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

const QString kMuestra = QStringLiteral("ÁLAMO ÑANDÚ Ébano y gajo");

}  // namespace

class PruebaTextosCompletos : public QObject {
    Q_OBJECT
private slots:
    void filas_data() {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<bool>("negrita");
        QTest::newRow("sans 9") << "DejaVu Sans" << 9 << false;
        QTest::newRow("sans 11 negrita") << "DejaVu Sans" << 11 << true;
        QTest::newRow("serif 9") << "DejaVu Serif" << 9 << false;
        QTest::newRow("serif 10") << "DejaVu Serif" << 10 << false;
        QTest::newRow("sans 16") << "DejaVu Sans" << 16 << false;
    }
    // Every row as tall as its line needs, the ink clear of its edges.
    void filas() {
        QFETCH(QString, familia);
        QFETCH(int, puntos);
        QFETCH(bool, negrita);
        QFont f(familia, puntos);
        f.setBold(negrita);
        QTreeWidget lista;
        lista.setFont(f);
        lista.setRootIsDecorated(false);
        FilasCompletas(&lista);
        auto* fila = new QTreeWidgetItem(&lista, QStringList{kMuestra});
        new QTreeWidgetItem(&lista, QStringList{QStringLiteral("otra")});
        lista.resize(500, 200);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        const QFontMetrics fm(f);
        QVERIFY(lista.visualItemRect(fila).height() >= AltoLineaCompleta(f, &lista));
        QVERIFY(AltoLineaCompleta(f, &lista) >= fm.tightBoundingRect(kMuestra).height() + 2);
        const QRect r = lista.visualItemRect(fila);
        const auto [primera, ultima] = pruebas::LineasConTinta(lista.viewport(), r);
        QVERIFY2(primera > r.top() && ultima < r.bottom() && primera >= 0,
                 qPrintable(QStringLiteral("tinta %1-%2 en la fila %3-%4").arg(primera).arg(ultima).arg(r.top()).arg(r.bottom())));
    }

    // A section keeps the design's width while its caption fits, and widens
    // to the caption (with its picture) where it does not.
    void secciones_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("imagen");
        QTest::addColumn<bool>("queda");
        QTest::newRow("cabe") << "Obra" << 133 << false << true;
        QTest::newRow("no cabe") << "Stock Compras" << 87 << false << false;
        QTest::newRow("no cabe con su flecha") << "Referencia" << 80 << true << false;
        QTest::newRow("nada de ancho") << "PLATAFORMA PISO CENTRO" << 0 << false << false;
    }
    void secciones() {
        QFETCH(QString, titulo);
        QFETCH(int, ancho);
        QFETCH(bool, imagen);
        QFETCH(bool, queda);
        QTreeWidget lista;
        lista.setColumnCount(2);
        lista.headerItem()->setText(0, titulo);
        lista.headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        if (imagen) lista.headerItem()->setIcon(0, FlechaOrden(Qt::AscendingOrder));
        AnchoSeccionCompleto(lista.header(), 0, ancho);
        const int necesita = pruebas::AnchoTitulo(lista.header(), titulo, imagen);
        QVERIFY2(lista.header()->sectionSize(0) >= necesita, qPrintable(QStringLiteral("%1 < %2").arg(lista.header()->sectionSize(0)).arg(necesita)));
        if (queda) QCOMPARE(lista.header()->sectionSize(0), ancho);
        else QVERIFY(lista.header()->sectionSize(0) > ancho);
    }

    void flechas() {
        QCOMPARE(pruebas::Sentido(FlechaOrden(Qt::AscendingOrder)), QStringLiteral("arriba"));
        QCOMPARE(pruebas::Sentido(FlechaOrden(Qt::DescendingOrder)), QStringLiteral("abajo"));
    }

    // A report list by real header clicks: the mark on the sort column alone,
    // up while the rows run ascending, down when they run descending.
    void marcasDeOrden_data() {
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("sentido");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("un clic") << QList<int>{0} << 0 << "arriba" << QStringList{"árbol", "avión", "Bote"};
        QTest::newRow("dos clics") << QList<int>{0, 0} << 0 << "abajo" << QStringList{"Bote", "avión", "árbol"};
        QTest::newRow("otra columna") << QList<int>{0, 0, 1} << 1 << "arriba" << QStringList{"avión", "Bote", "árbol"};
        QTest::newRow("dos en otra columna") << QList<int>{1, 1} << 1 << "abajo" << QStringList{"árbol", "Bote", "avión"};
    }
    void marcasDeOrden() {
        QFETCH(QList<int>, clics);
        QFETCH(int, columna);
        QFETCH(QString, sentido);
        QFETCH(QStringList, filas);
        QTreeWidget lista;
        lista.setColumnCount(2);
        lista.setHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Código")});
        const QStringList nombres = {QStringLiteral("Bote"), QStringLiteral("árbol"), QStringLiteral("avión")};
        const QStringList codigos = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
        for (int i = 0; i < nombres.size(); ++i) new ElementoLista(&lista, {nombres[i], codigos[i]});
        lista.header()->setSectionsClickable(true);
        QObject::connect(lista.header(), &QHeaderView::sectionClicked, &lista, [&lista](int c) { OrdenarColumna(&lista, c); });
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        for (int c : clics) pruebas::PulsarCabecera(lista.header(), c);
        QCOMPARE(pruebas::Columna(&lista, 0), filas);
        for (int c = 0; c < lista.columnCount(); ++c)
            QCOMPARE(pruebas::Sentido(lista.headerItem()->icon(c)), c == columna ? sentido : QString());
        QVERIFY(!lista.header()->isSortIndicatorShown());
    }
};

REGISTRAR_PRUEBA(PruebaTextosCompletos)

}  // namespace PRUEBA_UNICA

#include "tst_TextosCompletos.moc"
