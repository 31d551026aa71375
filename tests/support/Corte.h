#pragma once
// A program killed in the middle of its work: the work runs in a child
// process that ends on the spot (no clean-up, no rollback) at a named point
// of modTrabajosPendientes, so the test sees the files and the company file
// exactly as a killed program leaves them. And a second program that runs
// while this one is in the middle of its own work.

#include <QString>
#include <functional>

namespace pruebas {

// True when the child stopped at the vez-th time it reached paso; false
// when the work ended before (normally or by an error).
bool CortarEn(const QString& paso, int vez, const std::function<void()>& trabajo);

// A second program started now on the same working folder and company file:
// a child process that opens the company file afresh (none of this one's
// connections or transactions). Its exit code is trabajo's value (100 when
// it threw, -1 when it did not end by itself).
int EnOtroPrograma(const std::function<int()>& trabajo);

}  // namespace pruebas
