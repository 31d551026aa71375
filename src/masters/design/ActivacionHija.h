#pragma once
// The activations of a child window of the main window's work area, as the
// master windows and the company window take them: the first one as the
// window is shown, then each change of the area's active window to it from
// another one (a message box closing, or the program coming back to the
// front, does not activate it again).

#include <functional>

class QMdiSubWindow;
class QWidget;

// The sub-window that holds a child window, or nullptr.
QMdiSubWindow* SubVentanaDe(const QWidget* ventana);
// Called once from the window's first show: centres it in the work area and
// runs 'activar' (queued) on each activation. Outside a work area (a test's
// bare window) it runs once, queued.
void SeguirActivaciones(QWidget* ventana, std::function<void()> activar);
