#pragma once
// Transactions of the default workspace: they span every database open in it,
// including those opened or closed while the transaction is pending.

#include "platform/db/BaseDatos.h"

namespace db {

void BeginTrans();
// The same for a transaction that writes 'escribe': when it opens the
// workspace's first level, it takes that file's write lock first, waiting for
// another program's write as any statement waits. A transaction that read
// before its first write would be refused at that write at once (3260): the
// engine never makes a reader that wants to write wait, as the writer it
// waits for may be waiting for that reader's read to end.
void BeginTrans(BaseDatos& escribe);
void CommitTrans();
void Rollback();
int TransactionLevel();
// Whether any file open in this program has a transaction or savepoint open
// (no message may wait for the user then: the file stays locked meanwhile).
bool HayTransaccionAbierta();

// A transaction of one database only (atomic layer operations); rolled back
// unless committed.
class TransaccionLocal {
public:
    explicit TransaccionLocal(BaseDatos& bd);
    ~TransaccionLocal();
    void Confirmar();
    TransaccionLocal(const TransaccionLocal&) = delete;
    TransaccionLocal& operator=(const TransaccionLocal&) = delete;
private:
    std::shared_ptr<Conexion> con_;
    QString nombre_;
    bool hecha_ = false;
};

// Commits a workspace transaction, or rolls it back when left by an exception.
class TransaccionEspacio {
public:
    TransaccionEspacio() { BeginTrans(); }
    explicit TransaccionEspacio(BaseDatos& escribe) { BeginTrans(escribe); }
    ~TransaccionEspacio() { if (!hecha_) { try { Rollback(); } catch (...) {} } }
    void Confirmar() { CommitTrans(); hecha_ = true; }
    TransaccionEspacio(const TransaccionEspacio&) = delete;
    TransaccionEspacio& operator=(const TransaccionEspacio&) = delete;
private:
    bool hecha_ = false;
};

}  // namespace db
