#pragma once
// Purchase invoices and purchase notes: the purchase document window without
// its tools, plus the supplier payments scheduled from the payment method and
// stored with a new document, and the delivery notes an invoice registers
// shown line by line. Its delete gives the stock back and releases the notes.

#include "documents/design/AlbaranesFactura.h"
#include "documents/design/PestanaVencimientos.h"
#include "documents/purchase_document/frmDocCompras.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QTreeWidget;

// The data of a window of that kind, without the window's own hooks.
DatosDocumento DatosFacCompras(const QString& tipo);

class frmFacCompras : public frmDocCompras {
    Q_OBJECT
public:
    explicit frmFacCompras(QWidget* padre = nullptr);
    // Registers "frmFacCompras" in the window registry.
    static void Registrar();

    QTreeWidget* lvPagos = nullptr;
    QPushButton* btnPago = nullptr;          // btnBuscar(9): shows the selected payment
    QPushButton* btnImprimirPago = nullptr;  // btnBuscar(10)

    // The schedule of the document on screen into the list.
    void calcula_pagos();
    void imprime_pago();
    // F6: the receipt and payment window on the selected payment.
    void lvPagos_DblClick();

    void MostrarTotales(const FigurasPantalla* figuras) override;
    void bdCampo_LostFocus(int caja) override;

protected:
    DatosDocumento CrearDatos() const override;
    void inicializa_textos() override;
    int PrimerCampoPestana(int pestana) const override;
    QWidget* PrimerControlPestana(int pestana) const override;
    bool TeclaPropia(int tecla, Qt::KeyboardModifiers mayusculas) override;

private:
    std::unique_ptr<PestanaVencimientos> pagos_;
    std::vector<std::int32_t> albaranes_;  // the notes the document being deleted registers
};
