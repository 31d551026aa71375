#pragma once
// Writing a file to the end: a write the disk takes only in part is carried
// on, so that a full disk is reported as one, never as some other fault.

#include <QByteArray>
#include <QString>

class QFileDevice;

// Writes every byte (the device open unbuffered); false when the system
// refused the rest, with the device's error set.
bool EscribirTodo(QFileDevice& f, const QByteArray& datos);
// The error a failed write throws: 61 "Disco lleno" when the disk is full,
// otherwise the number and text given.
[[noreturn]] void LanzarFalloEscritura(const QFileDevice& f, long numero, const QString& descripcion);
// Puts the data written on the disk itself, or throws as LanzarFalloEscritura.
void VolcarAlDisco(QFileDevice& f, long numero, const QString& descripcion);
// EscribirTodo of one block of a long file, whose bytes the disk then starts
// to take at once (where the system can be asked to), so that the file is
// mostly there by the time VolcarAlDisco flushes it; a fault shows there.
bool EscribirBloque(QFileDevice& f, const QByteArray& datos);

namespace sistema {

// A small disk for the files the program writes itself, where the system
// will not mount one: while a limit stands on a folder, a write through
// EscribirTodo or EscribirBloque into a file under it that would make the
// folder hold more than 'bytes' (each file counted in whole 4 KB blocks, as a
// memory file system counts them) writes what fits and meets the system's
// full device for the rest, so the program sees the disk fill as it would.
// The company files' database layer has its own (a test's engine file layer).
void LimitarCarpeta(const QString& carpeta, qint64 bytes);
void QuitarLimiteCarpeta(const QString& carpeta);

// A file or folder that refuses the program's own writes, as a read-only
// disk refuses them to every account, root included, where the system will
// not make one for a test: SePuedeEscribir says no for it and what is under
// it, and EscrituraNegada holds there.
void NegarEscritura(const QString& ruta);
void PermitirEscritura(const QString& ruta);
bool EscrituraNegada(const QString& ruta);
// Whether the program may write the file or folder ruta (the system's
// answer, unless NegarEscritura stands on it or a folder above it).
bool SePuedeEscribir(const QString& ruta);

}  // namespace sistema
