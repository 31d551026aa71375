#pragma once
// The order Tab and Enter follow through a window: its controls as the user
// reads them, area by area. Qt's own chain is the order the controls were
// made in, which in a window built by a frame and then by its kind is not
// the order on screen.

#include <vector>

class QLayout;
class QWidget;

// The controls of an area that stop the focus by Tab, in reading order: a
// grid's cells row by row, left to right; a box layout's items in their
// order; a nested layout, or a tab widget's pages (in page order), read in
// place. Labels, and controls that take no focus by Tab, are not stops.
std::vector<QWidget*> ControlesEnOrden(QLayout* zona);
// Chains the controls in this order, one after the other.
void EncadenarFoco(const std::vector<QWidget*>& controles);
