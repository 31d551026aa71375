#pragma once
// What befalls an office's program: killed in the middle of its work, or a
// disk that fills. A killed work runs in a child process that ends on the
// spot (no clean-up, no rollback) at a named point of modTrabajosPendientes,
// so the test sees the files and the company file exactly as a killed
// program leaves them.

#include <QString>
#include <functional>

namespace pruebas {

// True when the child stopped at the vez-th time it reached paso; false
// when the work ended before (normally or by an error).
bool CortarEn(const QString& paso, int vez, const std::function<void()>& trabajo);

// A small disk of its own at carpeta (a memory file system of that size),
// for the tests of a full disk; the system may refuse it to a user without
// the right, and the test is then skipped.
class DiscoPequeno {
public:
    DiscoPequeno(const QString& carpeta, int kilobytes);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;
    bool Montado() const { return montado_; }

private:
    QString carpeta_;
    bool montado_ = false;
};

}  // namespace pruebas
