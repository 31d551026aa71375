#include "shell/frmInicio.h"

#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

QPixmap ImagenInicio() {
    QPixmap p(427, 250);
    QPainter g(&p);
    QLinearGradient grad(0, 0, 427, 250);
    grad.setColorAt(0, QColor(139, 90, 43));
    grad.setColorAt(1, QColor(205, 160, 100));
    g.fillRect(p.rect(), grad);
    g.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int y = 20; y < 250; y += 22) g.drawLine(0, y, 427, y + 8);
    g.setPen(Qt::white);
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(34);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 70, 427, 50), Qt::AlignCenter, kTituloAplicacion);
    f.setPixelSize(15);
    f.setBold(false);
    g.setFont(f);
    g.drawText(QRect(0, 125, 427, 30), Qt::AlignCenter, QStringLiteral("Gestión del taller de carpintería"));
    g.drawText(QRect(0, 200, 427, 30), Qt::AlignCenter, QStringLiteral("Versión %1").arg(QStringLiteral(BREVANTILO_VERSION)));
    return p;
}

}  // namespace

frmInicio::frmInicio(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmInicio"));
    setModal(true);
    imagen_ = ImagenInicio();
    setFixedSize(417, 248);
    CentrarEnPantalla(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frmInicio::Terminar);
    Timer1->start();
}

// Before the application's loop runs, Qt lets pending events through while it
// shows a splash window, so the first click, key or timer tick can close the
// splash inside show(): QDialog::exec would then enter a loop that nothing is
// left to end, behind a window already hidden. The splash is shown here first,
// and the loop entered only while it is still open.
int frmInicio::exec() {
    if (!terminado_) show();
    if (terminado_) return result();
    return QDialog::exec();
}

void frmInicio::Terminar() {
    // A click and a key handled in the same pass close it once.
    if (terminado_) return;
    terminado_ = true;
    Timer1->stop();
    accept();
}

void frmInicio::mousePressEvent(QMouseEvent*) { Terminar(); }
void frmInicio::keyPressEvent(QKeyEvent*) { Terminar(); }

void frmInicio::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Qt::white);
    g.drawPixmap(0, 0, imagen_);
}
