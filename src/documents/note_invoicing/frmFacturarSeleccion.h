#pragma once
// The pick-list frame: one party's pending delivery notes in the available
// grid, moved one by one or all at once to the selected grid the invoice
// bills, with the sum of those left. The client's and the supplier's windows
// both pick this way.

#include "documents/note_invoicing/frmFacturarAlbaranes.h"

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class frmFacturarSeleccion : public frmFacturarAlbaranes {
    Q_OBJECT
public:
    frmFacturarSeleccion(QWidget* padre, const QString& nombre, const QString& titulo, tipos::Lado lado);

    QTableWidget* gridAlbaranesDisponibles = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;

    void btnAgregar_Click();
    void btnAgregarTodos_Click();
    void btnQuitar_Click();
    void btnQuitarTodos_Click();
    void suma_disponibles();
    void actualiza_botones();

protected:
    void carga_albaranes() override;
    void VaciarRejilla() override;

private:
    // Moves the current row of one grid to the end of the other; false when it has none.
    bool Mover(QTableWidget* de, std::vector<AlbaranPendiente>& origen, QTableWidget* a, std::vector<AlbaranPendiente>& destino);
    void Refrescar();

    std::vector<AlbaranPendiente> disponibles_;  // one per row of gridAlbaranesDisponibles, in order
};
