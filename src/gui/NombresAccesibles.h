#pragma once
// The names a screen reader speaks for a window's controls. Without one of
// its own a box is spoken by its group's title (or not at all), and a
// button of a bar that shows only its icon by nothing: each control that
// takes the focus is named by the label that stands for it, each bar button
// by its action's text or tip. A name the window gives itself is kept.

class QWidget;

// Names the window's controls and bar buttons that have no name of their
// own; a name given here earlier follows its label's text now.
void NombrarControles(QWidget* ventana);
// Every window the program shows, a dialog and a window of the work area
// too, has its controls named as it shows.
void InstalarNombresAccesibles();
