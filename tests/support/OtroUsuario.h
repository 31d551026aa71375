#pragma once
// Another user of the machine sharing the company folder, as two desks of an
// office do: a child process that runs as a second account ("nobody", with
// the usual umask 022). Becoming another account needs root, which the tests
// run as; where that cannot be done, Motivo() says why, for the skip.

#include <QString>
#include <functional>
#include <sys/types.h>

namespace pruebas {

class OtroUsuario {
public:
    // Why no second user can run here; empty when one can.
    static QString Motivo();
    // Opens the folder (and the folders above it) to every user, as a shared
    // office folder is, and its files for reading and writing.
    static void Compartir(const QString& carpeta);

    // Starts 'trabajo' as the other user. It may call 'pausa' once: the child
    // then waits until Seguir() (so the test acts while the other user holds
    // something). Its return value is the child's exit code.
    explicit OtroUsuario(std::function<int(const std::function<void()>& pausa)> trabajo);
    ~OtroUsuario();
    OtroUsuario(const OtroUsuario&) = delete;
    OtroUsuario& operator=(const OtroUsuario&) = delete;

    // Waits until the child reached its pause (true) or ended before it (false).
    bool EnPausa();
    // Lets the child go on and waits for its end: its exit code, or -1 when it
    // could not become the other user or did not end normally.
    int Terminar();

private:
    pid_t hijo_ = -1;
    int aviso_ = -1, seguir_ = -1;  // the ends of the two pipes this side keeps
    int codigo_ = -1;
};

}  // namespace pruebas
