/*
 * Keeps one shared, frameless notice on screen while the caller works. Mostrar builds the window
 * on first use, changes its text and paints it straight away; Cerrar destroys it, so the next
 * Mostrar starts from a new one. Both work through gInstancia, the one pointer to the window.
 */
#include "gui/frmMensaje.h"

#include "gui/modRutinasVentanas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Turns null by itself when the dialog is deleted, which is how Instancia knows after Cerrar that
// it must build another.
QPointer<frmMensaje> gInstancia;
}  // namespace

frmMensaje::frmMensaje() : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmMensaje"));
    setModal(false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    auto* icono = new QLabel(this);
    icono->setObjectName(QStringLiteral("Image1"));
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Espere un momento por favor ..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* textos = new QVBoxLayout;
    textos->addWidget(Label1);
    textos->addWidget(Label2);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(18, 12, 12, 12);
    lay->setSpacing(24);
    lay->addWidget(icono);
    lay->addLayout(textos, 1);
    setFixedSize(302, 55);
    CentrarEnPantalla(this);
}

frmMensaje* frmMensaje::Instancia(bool crear) {
    if (!gInstancia && crear) gInstancia = new frmMensaje;
    return gInstancia.data();
}

void frmMensaje::Mostrar(const QString& texto) {
    frmMensaje* m = Instancia(true);
    m->Label1->setText(texto);
    m->show();
    // Painted now: the long operation takes the processor next.
    m->repaint();
}

// Does nothing when no notice exists, so a second call, or one without Mostrar before it, is
// harmless.
void frmMensaje::Cerrar() {
    if (gInstancia) {
        gInstancia->hide();
        delete gInstancia.data();
    }
}
