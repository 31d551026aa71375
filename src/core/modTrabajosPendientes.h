#pragma once
// Files that go with marks in the company file (a bank remittance and its
// receipts' state, the accounting files and the invoices' export marks):
// either both happen or neither, whenever the program stops.
//
// The work is recorded in the company file before any file is written, and
// its program holds a lock of the work's own for the work's whole life. The
// files are written under temporary names; the marks are committed together
// with the record's "due" state, and only when the record and the temporary
// files are still as the work left them; only then are the files put in
// place and the record cleared.
//
// A work whose program is gone (its lock free) is finished when it was due
// or undone when it was not, at the next opening of the company and before
// any new work on the same files or of the same kind starts; a work whose
// program still runs is never touched. A due work stays due until every file
// is in place, and never replaces a file that changed after it started.

#include "platform/system/PuntosDeControl.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class BaseDatos;
class Bloqueo;
}  // namespace db

class TrabajoFicheros {
public:
    // Settles the earlier works of this kind or on these files whose program
    // is gone, and refuses (throws) while another program's work writes one of
    // these files; then records the work (committed at once) and names one
    // temporary file beside each destination, none of them existing yet.
    // tomar, when given, runs inside the record's transaction with the work's
    // number: what the work takes for itself (rows another program must leave
    // alone) is taken together with its record, or not at all.
    TrabajoFicheros(db::BaseDatos& bd, const QString& trabajo, const QStringList& destinos,
                    const std::function<void(std::int64_t trabajo)>& tomar = {});
    // A work whose marks were not committed leaves nothing: its temporaries
    // are removed and its record deleted. A due work not finished stays for
    // the next opening.
    ~TrabajoFicheros();
    TrabajoFicheros(const TrabajoFicheros&) = delete;
    TrabajoFicheros& operator=(const TrabajoFicheros&) = delete;

    const QString& Temporal(int i) const { return temporales_.at(i); }
    const QString& Destino(int i) const { return destinos_.at(i); }

    // Inside the transaction of the marks, just before it is committed. Throws
    // when the record is no longer as this work left it, or a temporary file
    // is gone: the caller's transaction then commits nothing.
    void Debido();
    // Once that transaction is committed: every file in its place and the
    // record cleared. A file that cannot be put in place throws (75); the
    // work stays due and the next opening tries again.
    void Completar();

private:
    db::BaseDatos& bd_;
    std::int64_t id_ = 0;
    QString trabajo_, ficheros_;  // as recorded
    QStringList temporales_, destinos_;
    bool completado_ = false;
    std::unique_ptr<db::Bloqueo> bloqueo_;
};

// At the opening of a company: finishes every due work and undoes every other
// whose program is gone. Returns a message for each work that stays due (a
// file that could not be put in place, and where).
QStringList CompletarTrabajosPendientes(db::BaseDatos& bd);

// Named points between the steps of a work ("anotado", "escrito",
// "confirmado", "colocado", "terminado"), of a table of the accounting
// export ("tabla escrita", its new file complete, its rights not yet set),
// of a backup ("copia escrita",
// "copia probada"), of a restore ("carpeta de restauración creada", its
// folder made and not yet held; "restaurando", the file held for it, not
// yet replaced), of the look-up's count made apart ("claves de la
// búsqueda", "claves leídas", on that work's own thread), of the opening's
// check of a company file ("páginas contadas", between its pages and its
// length) and of the check of its whole file once open ("parte comprobada"
// between two parts, on the check's own thread; "empresa comprobada", as its
// answer is taken); a test may stop the program there (PuntoDeControl).
// Also of a company's creation ("restos de la creación quitados", the
// leftovers removed and the file not yet made; "modelo copiado", the model
// in it and its rights set; "empresa nueva escrita", on the disk and not yet
// named) and of a rescue ("rescate creado", the new file made, its rights
// not yet set).
