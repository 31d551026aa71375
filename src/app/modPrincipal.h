#pragma once
// The program's entry: the splash, then the main window.

#include <memory>

class QApplication;
class frmBrevantilo;

int Main(QApplication& aplicacion);

// Start-up once the platform and the windows are in place: the splash until
// it closes, then the main window shown maximised and active. The caller runs
// the application's loop.
std::unique_ptr<frmBrevantilo> Arrancar();
