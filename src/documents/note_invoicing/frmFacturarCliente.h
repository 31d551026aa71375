#pragma once
// "Facturar un cliente": some of one client's pending delivery notes, moved
// from the available grid to the selected one, made into one sales invoice,
// or into one invoice per article of their lines.

#include "documents/note_invoicing/frmFacturarAlbaranes.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmFacturarCliente : public frmFacturarAlbaranes {
    Q_OBJECT
public:
    explicit frmFacturarCliente(QWidget* padre = nullptr);
    // Registers "frmFacturarCliente" in the window registry.
    static void Registrar();

    QTableWidget* gridAlbaranesDisponibles = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QCheckBox* chkArticulo = nullptr;

    void btnAgregar_Click();
    void btnAgregarTodos_Click();
    void btnQuitar_Click();
    void btnQuitarTodos_Click();
    void suma_disponibles();
    void actualiza_botones();

protected:
    void carga_albaranes() override;
    void VaciarRejilla() override;
    FacturasCreadas Crear(const DatosFactura& d) override;

private:
    // Moves the current row of one grid to the end of the other; false when it has none.
    bool Mover(QTableWidget* de, std::vector<AlbaranPendiente>& origen, QTableWidget* a, std::vector<AlbaranPendiente>& destino);
    void Refrescar();

    std::vector<AlbaranPendiente> disponibles_;  // one per row of gridAlbaranesDisponibles, in order
};
