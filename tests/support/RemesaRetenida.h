#pragma once
// Another program's remittance held in the middle of its run: a forked child
// lists the receipts of the given numbers (due any day), takes them for its
// file (its work recorded and locked, the receipts in "Recibos Tomados") and
// is held there, before it writes anything. Let go, it ends its run as a
// user answering Sí to marking them paid would; how it ended is read back
// from a file it leaves in the working folder.

#include "support/ProgramaRetenido.h"

#include <QString>
#include <QStringList>

namespace pruebas {

class RemesaRetenida {
public:
    // Its file goes into carpeta under nombre.
    RemesaRetenida(const QStringList& numeros, const QString& carpeta, const QString& nombre = QStringLiteral("Remesa retenida"));

    // Waits until it holds its receipts; false when it ended first.
    bool Retenida() { return programa_.Retenido(); }
    // Lets it go and waits for its end: "escrita" when it wrote its file with
    // every receipt it was given, else what it left out ("escrita sin 1, 2",
    // "sin fichero") or the error it stopped on ("3167: <its description>").
    QString Fin();
    // Ends it on the spot, as a killed program: its work stays recorded.
    void Matar() { programa_.Matar(); }

private:
    QString resultado_;  // where it writes how it ended
    ProgramaRetenido programa_;
};

}  // namespace pruebas
