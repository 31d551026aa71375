#include "support/AccionesPrueba.h"

#include "gui/RegistroVentanas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace pruebas {

namespace {

class BuscarQueEligeDialogo : public QDialog {
public:
    BuscarQueEligeDialogo(QWidget* padre, QString r1, QString r2) : QDialog(padre), r1_(std::move(r1)), r2_(std::move(r2)) {}
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        setProperty("Eleccion", true);
        setProperty("Resultado1", r1_);
        setProperty("Resultado2", r2_);
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QString r1_, r2_;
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

void Teclear(const QString& texto) {
    for (QChar c : texto) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
}

void BuscarQueElige(const QString& resultado1, const QString& resultado2) {
    RegistrarVentana(QStringLiteral("frmBuscar"), [resultado1, resultado2](QWidget* padre) -> QWidget* {
        return new BuscarQueEligeDialogo(padre, resultado1, resultado2);
    });
}

}  // namespace pruebas
