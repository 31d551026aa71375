#pragma once
// The repair's engine: a compacted copy of a company file is written,
// checked, and only then put in the file's place, while no other program
// has the file open. The repair of the open company (asked first, with its
// messages) is the shell's RepararBaseDatos.

#include <QString>
#include <functional>

// The temporary name of the compacted copy in the working folder.
inline const QString kCopiaReparacion = QStringLiteral("REPARA.MDB");

enum class PasoReparacion { CopiaEscrita, AntesDeSustituir };
// Called at each step with the copy's name; tests use it to damage or remove
// the copy. nullptr removes it.
void ObservarReparacion(std::function<void(PasoReparacion, const QString& copia)> observador);

// Repairs 'original' through the copy 'copia', holding the file for this
// program alone (3045 while another program has it open, before anything is
// read or written, the copy's name untouched). Any failure throws, leaves
// the file as it was and removes the copy it made; 'danado' then says
// whether the file itself failed its check.
void RepararFichero(const QString& original, const QString& copia, bool& danado);
