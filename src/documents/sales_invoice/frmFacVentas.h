#pragma once
// Sales invoices and sales notes: the sales document window without its
// tools, plus the retention, the receipts (collections for a note) scheduled
// from the payment method and stored with a new document, and the delivery
// notes an invoice bills shown line by line.

#include "documents/design/AlbaranesFactura.h"
#include "documents/design/PestanaVencimientos.h"
#include "documents/sales_document/frmDocVentas.h"
#include "documents/sales_invoice/modFacVentas.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QTreeWidget;

class frmFacVentas : public frmDocVentas {
    Q_OBJECT
public:
    explicit frmFacVentas(QWidget* padre = nullptr);
    // Registers "frmFacVentas" in the window registry.
    static void Registrar();

    QTreeWidget* lvRecibos = nullptr;
    QPushButton* btnRecibo = nullptr;         // btnBuscar(9): shows the selected receipt
    QPushButton* btnImprimirRecibo = nullptr;  // btnBuscar(10)

    // The schedule of the document on screen into the list.
    void calcula_recibos();
    void suma_recibos();

    void MostrarTotales(const FigurasPantalla* figuras) override;
    // The SMS window on the header's telephone, beside this one: the invoice stays usable.
    void btnSMS_Click() override;
    // The header rules of the sales document, with the province from the
    // postal code and the retention percentage's decimals.
    void bdCampo_LostFocus(int caja) override;

protected:
    DatosDocumento CrearDatos() const override;
    void inicializa_textos() override;
    int PrimerCampoPestana(int pestana) const override;
    QWidget* PrimerControlPestana(int pestana) const override;
    bool TeclaPropia(int tecla, Qt::KeyboardModifiers mayusculas) override;

private:
    std::unique_ptr<PestanaVencimientos> recibos_;
    // The notes the stored document being saved references.
    std::vector<std::int32_t> albaranes_;
};
