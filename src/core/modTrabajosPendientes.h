#pragma once
// Files that go with marks in the company file (a bank remittance and its
// receipts' state, the accounting files and the invoices' export marks):
// either both happen or neither, whenever the program stops.
//
// The work is recorded in the company file before any file is written. The
// files are written under temporary names; the marks are committed together
// with the record's "due" state; only then are the files put in place and
// the record cleared. At the next opening of the company a due work is
// finished and the temporaries of any other are removed.

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class BaseDatos;
}

class TrabajoFicheros {
public:
    // Records the work (committed at once) and names one temporary file
    // beside each destination; none of them exists yet.
    TrabajoFicheros(db::BaseDatos& bd, const QString& trabajo, const QStringList& destinos);
    // A work whose marks were not committed leaves nothing: its temporaries
    // are removed and its record deleted. A due work not finished stays for
    // the next opening.
    ~TrabajoFicheros();
    TrabajoFicheros(const TrabajoFicheros&) = delete;
    TrabajoFicheros& operator=(const TrabajoFicheros&) = delete;

    const QString& Temporal(int i) const { return temporales_.at(i); }
    const QString& Destino(int i) const { return destinos_.at(i); }

    // Inside the transaction of the marks, just before it is committed.
    void Debido();
    // Once that transaction is committed: every file in its place and the
    // record cleared. A file that cannot be put in place throws (75); the
    // work stays due and the next opening tries again.
    void Completar();

private:
    db::BaseDatos& bd_;
    std::int64_t id_ = 0;
    QStringList temporales_, destinos_;
    bool completado_ = false;
};

// At the opening of a company: finishes every due work and removes the
// temporaries of the rest. Returns how many works it found.
int CompletarTrabajosPendientes(db::BaseDatos& bd);

// Named points between the steps of a work ("anotado", "escrito",
// "confirmado", "colocado", "terminado") and of a backup ("copia escrita",
// "copia probada"); a test may stop the program there.
void PuntoDeControl(const QString& paso);
void FijarPuntosDeControl(std::function<void(const QString&)> gancho);
