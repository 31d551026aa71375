#pragma once
// The program's entry: the splash, then the main window.

class QApplication;

int Main(QApplication& aplicacion);
