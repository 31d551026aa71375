#pragma once
// The SMS account password: it has to be sent to the service, so it is kept
// recoverable, in the desktop's secret store and never in the settings file.

#include <QString>

struct ContrasenaSMS {
    QString valor;
    bool enClaro = false;  // found in the settings file, where an earlier version left it
    bool almacenResponde = true;
};

// The stored password, or the one an earlier version left in the settings
// file; an empty text when there is neither. Where no store answers, that
// copy is deleted from the file once read and the user told so.
ContrasenaSMS LeerContrasenaSMS();
// Stores the password (an empty one removes it); once the store holds it, a
// copy left in the settings file is deleted. False when the store did not
// take it: the settings file is then left as it was.
bool GuardarContrasenaSMS(const QString& valor);
