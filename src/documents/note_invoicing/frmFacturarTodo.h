#pragma once
// "Facturación General": the pending delivery notes of every client made into
// one sales invoice per client, one client at a time in code order. The run
// proposes a client, loads it with all its pending notes into a new invoice,
// and invoices it or skips it, going on after it, until none is left. A note
// another user billed meanwhile is left out of its invoice and counted in the
// closing message; one another user deleted is left out and named there.

#include "documents/note_invoicing/frmFacturarAlbaranes.h"

#include <cstdint>
#include <optional>
#include <vector>

class QProgressBar;
class QPushButton;

class frmFacturarTodo : public frmFacturarAlbaranes {
    Q_OBJECT
public:
    explicit frmFacturarTodo(QWidget* padre = nullptr);
    // Registers "frmFacturarTodo" in the window registry.
    static void Registrar();

    QPushButton *btnIniciar = nullptr, *btnFacturar = nullptr, *btnNoFacturar = nullptr, *btnCancelar = nullptr;
    QProgressBar* pbProceso = nullptr;  // clients handled in the run

    void btnIniciar_Click();
    void btnFacturar_Click();
    void btnNoFacturar_Click();
    void btnCancelar_Click();

private:
    void CargarCliente(std::int32_t cliente);
    // The next client with pending notes after despuesDe that is on file; one
    // that is not is told once and passed over, as its notes cannot be invoiced.
    std::optional<std::int32_t> SiguienteCliente(std::optional<std::int32_t> despuesDe);
    void Avanzar();
    void Proponer(std::optional<std::int32_t> cliente);

    int omitidosProceso_ = 0;  // notes of the run another user billed meanwhile, told at its end
    std::vector<std::int32_t> eliminadosProceso_;  // and those another user deleted, named there
};
