#include "core/CicloRejilla.h"

#include "core/modMensajes.h"
#include "platform/ui/Interfaz.h"

#include <utility>

CicloRejilla::CicloRejilla(Reglas reglas) : reglas_(std::move(reglas)) {}

CicloRejilla::~CicloRejilla() = default;

void CicloRejilla::Marcar(bool modificado) {
    modificado_ = modificado;
    HabilitarGuardar(modificado);
}

void CicloRejilla::guarda_registro() {
    // The save and the reading again after it are one command.
    const OrdenEnCurso orden;
    if (!ConfirmarEdicion() || !modificado_) return;
    bool completo = false;
    // One transaction in Escribir: a failure leaves the stored rows as they
    // were and the grid as typed, still to be saved.
    if (!Proteger([&] { completo = Escribir(); }) || !completo) return;
    Marcar(false);
    if (reglas_.releerTrasGuardar) Proteger([this] { Releer(); });
}

void CicloRejilla::cancela_registro() {
    DescartarEdicion();
    if (!modificado_ && !reglas_.releerSinCambios) return;
    if (modificado_) Marcar(false);
    Proteger([this] { Releer(); });
}

bool CicloRejilla::pregunta_guardar() {
    if (!modificado_) return false;
    // Asked about what the grid holds, the open cell included.
    if (!ConfirmarEdicion()) return true;
    switch (ui::Actual().Mensaje(reglas_.pregunta, ui::Botones::SiNoCancelar, ui::Icono::Pregunta, Titulo())) {
    case ui::Respuesta::Si:
        guarda_registro();
        return modificado_;
    case ui::Respuesta::No:
        Marcar(false);
        return false;
    default:
        // Nothing lost: the edits stay on screen, still marked, asked again next time.
        return true;
    }
}
