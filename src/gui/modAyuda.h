#pragma once
// The program's help file, opened by the help menu, F1 and a window's help
// button.

// buscar: the help menu's "search" item (the file opens at its start either way).
void Ayuda(bool buscar);
// The help at a window's topic.
void MostrarAyuda(int tema);
