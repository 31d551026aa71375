/*
 * Acts on windows as a user would and registers substitute dialogs that answer and close by
 * themselves. A registered factory builds the dialog when the program opens that window. As it
 * shows, the dialog records the properties its opener set, then queues its own closing. The
 * records live in state shared by the whole program, so they outlast the dialogs, and tests read
 * them afterwards.
 */
#include "support/AccionesPrueba.h"

#include "gui/RegistroVentanas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QTest>

namespace pruebas {

namespace {

QString ultimoCampoBusqueda;

QStringList& TablasBuscadas() {
    static QStringList tablas;
    return tablas;
}

class BuscarQueEligeDialogo : public QDialog {
public:
    BuscarQueEligeDialogo(QWidget* padre, QString r1, QString r2, bool anota)
        : QDialog(padre), r1_(std::move(r1)), r2_(std::move(r2)), anota_(anota) {}
    // The opener must set CampoBusqueda and tabla before showing, since they are read here. The
    // answer is ready as properties before the dialog is accepted.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ultimoCampoBusqueda = property("CampoBusqueda").toString();
        if (anota_) TablasBuscadas() << property("tabla").toString();
        setProperty("Eleccion", true);
        setProperty("Resultado1", r1_);
        setProperty("Resultado2", r2_);
        // Queued, because closing within show() would come before an exec() caller starts its
        // event loop, leaving nothing to end that loop.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
    void done(int r) override {
        QDialog::done(r);
        if (anota_ && parentWidget()) parentWidget()->window()->activateWindow();
    }

private:
    QString r1_, r2_;
    bool anota_;
};

class ImprimirQueAnotaDialogo : public QDialog {
public:
    QLabel* etiFormato2 = new QLabel(this);
    explicit ImprimirQueAnotaDialogo(QWidget* padre) : QDialog(padre) { etiFormato2->setObjectName(QStringLiteral("etiFormato2")); }
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The + binds tighter than <<, so each showing adds one entry: table T, format 2, record
        // 15 and label x give "T|2|15|x".
        ImpresionesAnotadas() << property("tabla").toString() + QLatin1Char('|') + property("CodigoFormato").toString() + QLatin1Char('|') +
                                     property("CodigoRegistro").toString() + QLatin1Char('|') + etiFormato2->text();
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
};

}  // namespace

QAction* BotonBarra(const QToolBar* barra, const QString& clave) {
    for (QAction* a : barra->actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

void TeclaEnFoco(int tecla, Qt::KeyboardModifiers m) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
    QApplication::processEvents();
}

QString UltimoCampoBusqueda() { return ultimoCampoBusqueda; }

void Teclear(const QString& texto) {
    for (QChar c : texto) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
}

void BuscarQueElige(const QString& resultado1, const QString& resultado2) {
    // The results are captured by value because the factory runs after this function has returned.
    RegistrarVentana(QStringLiteral("frmBuscar"), [resultado1, resultado2](QWidget* padre) -> QWidget* {
        return new BuscarQueEligeDialogo(padre, resultado1, resultado2, false);
    });
}

QStringList& BuscarQueAnota(const QString& resultado1, const QString& resultado2) {
    // Lists returned by earlier calls are this same object, so they are emptied too.
    TablasBuscadas().clear();
    RegistrarVentana(QStringLiteral("frmBuscar"), [resultado1, resultado2](QWidget* padre) -> QWidget* {
        return new BuscarQueEligeDialogo(padre, resultado1, resultado2, true);
    });
    return TablasBuscadas();
}

void ElegirConF4YSalir(QLineEdit* caja, const QString& resultado1, const QString& resultado2) {
    BuscarQueElige(resultado1, resultado2);
    caja->setFocus();
    TeclaEnFoco(Qt::Key_F4);
    caja->window()->activateWindow();
    QApplication::processEvents();
    // The look-up took the focus and activation away; both must be back on the box before Tab,
    // which goes to whichever widget has the focus.
    caja->setFocus();
    TeclaEnFoco(Qt::Key_Tab);
}

QStringList& ImpresionesAnotadas() {
    static QStringList vistas;
    return vistas;
}

void ImprimirQueAnota() {
    ImpresionesAnotadas().clear();
    RegistrarVentana(QStringLiteral("frmImprimirDocumentos"), [](QWidget* padre) -> QWidget* { return new ImprimirQueAnotaDialogo(padre); });
}

}  // namespace pruebas
