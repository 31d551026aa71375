// Every window by keyboard: within one menu of the main window no two items
// share an access key, nor two tabs of one tab strip; every tab has one, no
// other control shown beside the strip takes it, and in a child window Alt
// and that key reach the tab even where the main menu bar has the same key.

#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/TiposDocumento.h"
#include "gui/RegistroVentanas.h"
#include "shell/MenuPrincipal.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPointer>
#include <QTabBar>

namespace PRUEBA_UNICA {

namespace {

// The access key a caption marks ("&&" is a plain "&"); empty when none.
QString TeclaDe(const QString& texto) { return QKeySequence::mnemonic(texto).toString(); }

// "key: caption / caption" for every key that more than one caption marks.
QStringList Repetidas(const QList<QString>& titulos) {
    QMap<QString, QStringList> por;
    for (const QString& t : titulos)
        if (const QString k = TeclaDe(t); !k.isEmpty()) por[k] << t;
    QStringList r;
    for (auto i = por.cbegin(); i != por.cend(); ++i)
        if (i->size() > 1) r << i.key() + QStringLiteral(": ") + i->join(QStringLiteral(" / "));
    return r;
}

// The items that are out of use: never shown, so their keys are free.
QSet<QString> FueraDeUso() {
    QSet<QString> r;
    int cuantos = 0;
    const menu::Item* items = menu::Items(cuantos);
    for (int i = 0; i < cuantos; ++i)
        if (items[i].marcas & menu::FueraDeUso) r.insert(QString::fromUtf8(items[i].nombre));
    return r;
}

// The captions of a menu's items, hidden ones too (the series-B items show
// when that mode is on) but those out of use; separators have none.
QStringList TitulosDe(const QWidget* menu) {
    static const QSet<QString> fuera = FueraDeUso();
    QStringList r;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && !fuera.contains(a->objectName())) r << a->text();
    return r;
}

// The members a menu command gives the windows that cannot load without them.
QString DocumentoDe(const QString& ventana) {
    using tipos::Nombre;
    static const QHash<QString, QString> kDocumentos = {
        {QStringLiteral("frmDocVentas"), Nombre(tipos::Documento::PresupuestosVenta)},
        {QStringLiteral("frmFacVentas"), Nombre(tipos::Documento::FacturasVenta)},
        {QStringLiteral("frmDocCompras"), Nombre(tipos::Documento::AlbaranesCompra)},
        {QStringLiteral("frmFacCompras"), Nombre(tipos::Documento::FacturasCompra)},
        {QStringLiteral("frmFacturarCliente"), Nombre(tipos::Documento::FacturasVenta)},
        {QStringLiteral("frmFacturarTodo"), Nombre(tipos::Documento::FacturasVenta)},
        {QStringLiteral("frmFacturarProveedor"), Nombre(tipos::Documento::FacturasCompra)},
        {QStringLiteral("frmRecibosPagos"), Nombre(tipos::Movimientos::RecibosClientes)},
        {QStringLiteral("frmIngresosGastos"), QStringLiteral("Ingresos")},
    };
    return kDocumentos.value(ventana);
}

// The members the openers of the other windows give them first.
std::vector<std::pair<const char*, QVariant>> MiembrosDe(const QString& ventana) {
    using M = std::vector<std::pair<const char*, QVariant>>;
    static const QHash<QString, M> kMiembros = {
        {QStringLiteral("frmAnotaciones"), M{{"fichero", QStringLiteral("Clientes")}, {"codigo", QStringLiteral("1")}}},
        {QStringLiteral("frmBuscar"), M{{"tabla", QStringLiteral("Clientes")},
                                        {"Campo1", QStringLiteral("Codigo")},
                                        {"Campo2", QStringLiteral("Razon Social")},
                                        {"CampoBusqueda", QStringLiteral("Razon Social")}}},
        {QStringLiteral("frmListados"), M{{"tabla", QStringLiteral("Clientes")}}},
        {QStringLiteral("frmModificar"), M{{"tabla", QStringLiteral("Articulos")}}},
        {QStringLiteral("frmEtiquetas"), M{{"tabla", QStringLiteral("Clientes")}}},
        {QStringLiteral("frmImprimirDocumentos"), M{{"tabla", QStringLiteral("Cabecera Presupuestos de Venta")},
                                                    {"CodigoFormato", 1},
                                                    {"CodigoRegistro", QStringLiteral("2600001")}}},
    };
    return kMiembros.value(ventana);
}

// The marked captions of the controls a key could reach in the window now:
// shown and enabled buttons, group boxes and labels of a box; tab bars apart.
QStringList MarcasDeControles(const QWidget* ventana) {
    QStringList r;
    const auto activo = [](const QWidget* w) { return w->isVisible() && w->isEnabled(); };
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!activo(w)) continue;
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) r << b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) r << g->title();
        else if (auto* l = qobject_cast<const QLabel*>(w); l && l->buddy() && activo(l->buddy())) r << l->text();
    }
    return r;
}

// The tab bars of the window the user sees (a bar hidden on purpose is none).
QList<QTabBar*> BarrasDe(const QWidget* ventana) {
    QList<QTabBar*> r;
    for (QTabBar* b : ventana->findChildren<QTabBar*>())
        if (b->isVisible() && b->count() > 0) r << b;
    return r;
}

}  // namespace

class PruebaTeclasAcceso : public PruebaConPrincipal {
    Q_OBJECT
    QPointer<QWidget> ventana_;

    // The window as its opener shows it: a child of the work area, or a window
    // of its own (a dialog shown without waiting, so that it can be walked).
    QWidget* Mostrar(const QString& nombre) {
        QWidget* w = ventana_ = CrearVentana(nombre);
        if (!w) return nullptr;
        if (const QString tipo = DocumentoDe(nombre); !tipo.isEmpty()) w->setProperty("NombreDocumento", tipo);
        for (const auto& [propiedad, valor] : MiembrosDe(nombre)) w->setProperty(propiedad, valor);
        if (w->isWindow() || qobject_cast<QDialog*>(w)) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
        } else {
            MostrarVentanaHija(w, principal.get());
        }
        Vaciar();
        return ventana_;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // The desk utilities read their own file; the SMS sender wants an account.
        if (!QFile::exists(QStringLiteral("AGENDA.MDB"))) catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("usuario"));
        QVERIFY(GuardarContrasenaSMS(QStringLiteral("clave")));
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Taller"));
    }
    void cleanup() {
        if (ventana_ && ventana_->isWindow()) ventana_->close();
        Vaciar();
        CerrarPrincipal();
    }

    // The menu bar and every menu under it, with the window list of the
    // Ventana menu as it is when many windows are open.
    void menus_data() {
        QTest::addColumn<int>("hijas");
        QTest::newRow("ninguna ventana") << 0;
        QTest::newRow("doce ventanas") << 12;
    }
    void menus() {
        QFETCH(int, hijas);
        for (int i = 1; i <= hijas; ++i) {
            auto* w = new QWidget;
            w->setWindowTitle(i == 1 ? QStringLiteral("Pérez & Hijos") : QStringLiteral("Ventana %1").arg(i));
            MostrarVentanaHija(w, principal.get());
        }
        auto* ventana = principal->findChild<QMenu*>(QStringLiteral("mnuVentana"));
        QVERIFY(ventana);
        emit ventana->aboutToShow();
        QStringList fallos;
        const QStringList barra = Repetidas(TitulosDe(principal->menuBar()));
        if (!barra.isEmpty()) fallos << QStringLiteral("barra de menús: ") + barra.join(QStringLiteral("; "));
        const QList<QMenu*> menus = principal->findChildren<QMenu*>();
        QVERIFY(menus.size() > 20);
        for (const QMenu* m : menus) {
            const QStringList r = Repetidas(TitulosDe(m));
            if (!r.isEmpty()) fallos << m->objectName() + QStringLiteral(": ") + r.join(QStringLiteral("; "));
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));

        // The listed windows: keys 1 to 9, the rest none, a caption's "&" shown as it is.
        QStringList lista;
        for (const QAction* a : ventana->actions())
            if (a->isCheckable()) lista << a->text();
        QCOMPARE(lista.size(), hijas);
        if (hijas) {
            QCOMPARE(lista.first(), QStringLiteral("&1 Pérez && Hijos"));
            QCOMPARE(TeclaDe(lista[8]), QKeySequence(Qt::ALT | Qt::Key_9).toString());
            QCOMPARE(lista[9], QStringLiteral("10 Ventana 10"));
            QCOMPARE(TeclaDe(lista[9]), QString());
        }
    }

    // In the Ventana menu opened by Alt+N a letter that marks one item runs it
    // at once, with no Enter: C closes every child window, 1 brings the first
    // listed one to the front.
    void letraDelMenuVentana_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("quedan");  // child windows left open
        QTest::addColumn<int>("activa");  // the one active then, by opening order; -1 none
        QTest::newRow("C Cerrar todas") << int(Qt::Key_C) << 0 << -1;
        QTest::newRow("1 la primera") << int(Qt::Key_1) << 2 << 0;
    }
    void letraDelMenuVentana() {
        QFETCH(int, tecla);
        QFETCH(int, quedan);
        QFETCH(int, activa);
        QList<QPointer<QWidget>> hijas;
        for (int i = 1; i <= 2; ++i) {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("Ventana %1").arg(i));
            MostrarVentanaHija(w, principal.get());
            hijas << w;
        }
        principal->activateWindow();
        Vaciar();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : principal.get(), Qt::Key_N, Qt::AltModifier);
        Vaciar();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("mnuVentana"));
        QTest::keyClick(menu, static_cast<Qt::Key>(tecla));
        Vaciar();
        QVERIFY(!menu->isVisible());
        QCOMPARE(principal->Area()->subWindowList().size(), quedan);
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        QCOMPARE(sub ? hijas.indexOf(QPointer<QWidget>(sub->widget())) : -1, activa);
    }

    // Each registered window: every tab of a strip has a key of its own that
    // no control shown with that tab takes, and Alt with it shows the tab.
    void pestanas_data() {
        QTest::addColumn<QString>("ventana");
        for (const QString& v : VentanasRegistradas()) QTest::newRow(qPrintable(v)) << v;
    }
    void pestanas() {
        QFETCH(QString, ventana);
        QWidget* w = Mostrar(ventana);
        if (!w) QSKIP("the window closes itself at its load");
        const QList<QTabBar*> barras = BarrasDe(w);
        QStringList fallos;
        for (QTabBar* barra : barras) {
            QStringList titulos;
            for (int i = 0; i < barra->count(); ++i) {
                if (!barra->isTabVisible(i)) continue;
                titulos << barra->tabText(i);
                if (TeclaDe(barra->tabText(i)).isEmpty()) fallos << QStringLiteral("«%1» sin tecla").arg(barra->tabText(i));
            }
            for (const QString& r : Repetidas(titulos)) fallos << QStringLiteral("pestañas ") + r;
            for (int i = 0; i < barra->count(); ++i) {
                if (!barra->isTabVisible(i) || !barra->isTabEnabled(i)) continue;
                barra->setCurrentIndex(i);
                QApplication::processEvents();
                // Another strip shown with this tab counts as well.
                QStringList juntos = MarcasDeControles(w);
                for (const QTabBar* otra : BarrasDe(w))
                    if (otra != barra)
                        for (int j = 0; j < otra->count(); ++j) juntos << otra->tabText(j);
                for (const QString& t : titulos)
                    for (const QString& c : juntos)
                        if (!TeclaDe(t).isEmpty() && TeclaDe(t) == TeclaDe(c))
                            fallos << QStringLiteral("«%1» con «%2» (pestaña %3)").arg(t, c).arg(i);
            }
        }
        fallos.removeDuplicates();
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));

        // Where the main menu bar is reachable too, the key is the tab's.
        if (w->window() != principal.get()) return;
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        for (QTabBar* barra : barras) {
            for (int i = barra->count() - 1; i >= 0; --i) {
                if (!barra->isTabVisible(i) || !barra->isTabEnabled(i)) continue;
                const int otra = i == 0 ? std::min(1, barra->count() - 1) : 0;
                barra->setCurrentIndex(otra);
                principal->Area()->setActiveSubWindow(sub);
                QApplication::processEvents();
                QWidget* foco = QApplication::focusWidget();
                QVERIFY2(foco && sub->isAncestorOf(foco), qPrintable(barra->tabText(i)));
                const QKeySequence tecla = QKeySequence::mnemonic(barra->tabText(i));
                QTest::keyClick(foco, Qt::Key(tecla[0].key()), Qt::AltModifier);
                QApplication::processEvents();
                QVERIFY2(!QApplication::activePopupWidget(), qPrintable(barra->tabText(i) + QStringLiteral(": opened a menu")));
                QVERIFY2(!principal->menuBar()->activeAction(), qPrintable(barra->tabText(i)));
                QVERIFY2(barra->currentIndex() == i, qPrintable(barra->tabText(i)));
            }
        }
    }
};

REGISTRAR_PRUEBA(PruebaTeclasAcceso)

}  // namespace PRUEBA_UNICA

#include "tst_TeclasAcceso.moc"
