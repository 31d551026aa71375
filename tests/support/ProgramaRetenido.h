#pragma once
// Another program held in the middle of its work: a forked child runs the
// work, which calls the hold it is given where it should stop (the first
// call holds, later ones pass); the child tells this program it got there
// and waits until it is let go. Every wait
// has a bound, so a test whose child never gets there fails instead of
// hanging. The work's result is the child's exit status. The child may be
// stopped a while, as a loaded system holds a program up; every wait here
// lets it go on first, so the bounds hold.

#include <functional>
#include <sys/types.h>

namespace pruebas {

class ProgramaRetenido {
public:
    using Trabajo = std::function<int(const std::function<void()>& retener)>;
    explicit ProgramaRetenido(const Trabajo& trabajo, int esperaMs = 20000);
    // Lets the child go and waits for its end.
    ~ProgramaRetenido();
    ProgramaRetenido(const ProgramaRetenido&) = delete;
    ProgramaRetenido& operator=(const ProgramaRetenido&) = delete;

    // Waits until the child is held; false when it ended first or the bound passed.
    bool Retenido();
    // Lets the child go on.
    void Seguir();
    // Lets the child go on and waits for its end: its exit status, or -1
    // when it did not end by itself within the bound (it is killed then).
    int Fin();
    // Ends the child on the spot, as a killed program: no clean-up at all.
    void Matar();
    // Stops the child where it is (SIGSTOP), until Reanudar (SIGCONT).
    void Detener();
    void Reanudar();

private:
    pid_t hijo_ = -1;
    int aviso_ = -1;   // read end: the child is held
    int seguir_ = -1;  // write end: let it go
    int esperaMs_;
    int estado_ = -1;
    bool detenido_ = false;
};

}  // namespace pruebas
