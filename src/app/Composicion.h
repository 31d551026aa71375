#pragma once
// The composition root: every window of the program put in the registry by
// name, so windows open each other without knowing each other.

void RegistrarVentanas();
