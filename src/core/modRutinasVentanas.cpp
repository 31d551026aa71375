/*
 * Serves the main window's message panel and toolbars, centres windows and clears the stored
 * access levels. The functions keep no state of their own: they work on gFormPrincipal, the
 * widgets passed in and the saved options.
 */
#include "core/modRutinasVentanas.h"

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

void EscribirMensajeEstado(const QString& texto) {
    if (!gFormPrincipal) return;
    // The label is found by its object name, so renaming it would silently stop the messages.
    if (auto* panel = gFormPrincipal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"))) panel->setText(texto);
}

void LimpiarMensajeEstado() { EscribirMensajeEstado(QString()); }

int BotonBajoRaton(const QToolBar* barra, double x) {
    if (!barra) return 0;
    const auto acciones = barra->actions();
    for (int i = 0; i < acciones.size(); ++i) {
        const QWidget* w = barra->widgetForAction(acciones[i]);
        // A hidden item is skipped but still counts, so the result is the position among all the
        // actions. An item with left 10 and width 20 holds 11 to 30, not 10.
        if (!w || !w->isVisible()) continue;
        const QRect g = w->geometry();
        if (g.left() < x && x <= g.left() + g.width()) return i + 1;
    }
    return 0;
}

void OlvidarAccesos() {
    for (int nivel = 0; nivel <= 3; ++nivel) {
        const QString clave = QStringLiteral("UltimaPwd%1").arg(nivel);
        // Only a key that holds a value is deleted: deleting an absent one fails.
        if (!LeerOpcion(clave).isEmpty()) BorrarOpcion(clave);
    }
}

void CentrarEnPantalla(QWidget* ventana) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        // The screen's own left and top are added because its area need not start at 0,0. On a
        // width of 1920 a window of 800 goes 560 from the left edge.
        ventana->move(r.left() + (r.width() - ventana->width()) / 2, r.top() + (r.height() - ventana->height()) / 2);
    }
}
