#pragma once
// Internal: the engine's file layer under the program's own connections. It
// passes every call to the layer in force when the file was opened, and
// opens a company file again by its path when the descriptor it had died
// with its folder (a share unmounted and mounted again, a FUSE daemon
// restarted): never inside a write, only where the engine holds no more
// than a read lock, so that a connection that met a folder gone works again
// once the folder is back, with no reopening of its database objects.

#include <QString>

struct sqlite3;

namespace db {

// The layer's name for sqlite3_open_v2, registered at the first call.
const char* CapaFicheros();
// The folder of the connection's database file when it cannot be reached
// (empty when it can): an I/O of the file failed as a descriptor of a
// folder gone does, the folder answers nothing, or no file is at its path.
// A file of this layer is then opened again before its next transaction.
QString CarpetaPerdida(sqlite3* db);

}  // namespace db
