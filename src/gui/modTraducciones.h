#pragma once
// Qt's own texts (file, print and page set-up dialogs, standard buttons, the
// text boxes' context menus) in Spanish, whatever the desktop's language.

// Loads Qt's Spanish translation into the application; false when it is not
// installed (the texts then stay in English).
bool CargarTraduccionesQt();
// Takes it out again.
void QuitarTraduccionesQt();
