#pragma once
// Transactions of the default workspace: they span every database open in it,
// including those opened or closed while the transaction is pending.

#include "platform/db/BaseDatos.h"

namespace db {

void BeginTrans();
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
    ~TransaccionEspacio() { if (!hecha_) { try { Rollback(); } catch (...) {} } }
    void Confirmar() { CommitTrans(); hecha_ = true; }
    TransaccionEspacio(const TransaccionEspacio&) = delete;
    TransaccionEspacio& operator=(const TransaccionEspacio&) = delete;
private:
    bool hecha_ = false;
};

}  // namespace db
