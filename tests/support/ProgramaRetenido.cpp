/*
 * Runs a work in a forked child and steers it over two channels: the child writes a byte to a pipe
 * when it is held, and the parent sends one over a socket to release it. A release sent early
 * stays in the socket, so the child then passes its hold at once. The destructor and Matar both
 * end in Fin, which reaps the child and keeps its status for later calls.
 */
#include "support/ProgramaRetenido.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace pruebas {

namespace {

// Whether fd becomes readable within ms.
bool Esperar(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    int r;
    while ((r = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
    }
    return r > 0;
}

}  // namespace

ProgramaRetenido::ProgramaRetenido(const Trabajo& trabajo, int esperaMs) : esperaMs_(esperaMs) {
    int aviso[2], seguir[2];
    if (::pipe(aviso) != 0) return;
    // A socket for the release: a byte that no copy of it in another child
    // holds back, and no signal when the child is gone.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, seguir) != 0) {
        ::close(aviso[0]);
        ::close(aviso[1]);
        return;
    }
    std::fflush(nullptr);
    // When fork fails hijo_ stays -1, so Retenido answers false and Fin returns the initial -1.
    hijo_ = ::fork();
    if (hijo_ == 0) {
        ::close(aviso[0]);
        ::close(seguir[1]);
        bool suelto = false;
        const auto retener = [&] {
            if (std::exchange(suelto, true)) return;
            char c = 'r';
            (void)!::write(aviso[1], &c, 1);
            // The child's wait is bounded too: after esperaMs without a release it goes on with
            // the work.
            if (Esperar(seguir[0], esperaMs)) (void)!::read(seguir[0], &c, 1);
        };
        int estado = 100;
        try {
            estado = trabajo(retener);
        } catch (...) {
        }
        ::_exit(estado);
    }
    ::close(aviso[1]);
    ::close(seguir[0]);
    aviso_ = aviso[0];
    seguir_ = seguir[1];
}

ProgramaRetenido::~ProgramaRetenido() {
    Fin();
    if (aviso_ >= 0) ::close(aviso_);
}

bool ProgramaRetenido::Retenido() {
    Reanudar();
    char c = 0;
    // A child that ends without holding closes the pipe, which also wakes the poll; read then
    // gives 0 bytes and the answer is false.
    return hijo_ > 0 && Esperar(aviso_, esperaMs_) && ::read(aviso_, &c, 1) == 1;
}

void ProgramaRetenido::Seguir() {
    if (seguir_ < 0) return;
    const char c = 's';
    (void)!::send(seguir_, &c, 1, MSG_NOSIGNAL);
}

int ProgramaRetenido::Fin() {
    if (hijo_ <= 0) return estado_;
    // A stopped child could not act on the release, so it is continued first.
    Reanudar();
    Seguir();
    // The child's end, waited on through its process descriptor.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, hijo_, 0));
    if (pidfd >= 0) {
        if (!Esperar(pidfd, esperaMs_)) ::kill(hijo_, SIGKILL);
        ::close(pidfd);
    }
    int estado = 0;
    while (::waitpid(hijo_, &estado, 0) < 0 && errno == EINTR) {
    }
    estado_ = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    hijo_ = -1;
    if (seguir_ >= 0) ::close(seguir_);
    seguir_ = -1;
    return estado_;
}

void ProgramaRetenido::Detener() {
    if (hijo_ > 0 && ::kill(hijo_, SIGSTOP) == 0) detenido_ = true;
}

void ProgramaRetenido::Reanudar() {
    if (hijo_ > 0 && std::exchange(detenido_, false)) ::kill(hijo_, SIGCONT);
}

void ProgramaRetenido::Matar() {
    if (hijo_ <= 0) return;
    ::kill(hijo_, SIGKILL);
    Fin();
}

}  // namespace pruebas
