#pragma once
// Sales invoices and sales notes: the sales document window without its
// tools, plus the retention, the receipts (collections for a note) scheduled
// from the payment method and stored with a new document, and the delivery
// notes an invoice bills shown line by line.

#include "documents/modVencimientos.h"
#include "documents/sales_document/frmDocVentas.h"

#include <QString>
#include <cstdint>
#include <vector>

class QTreeWidget;

namespace facventas {
inline constexpr int kRetencion = 27;  // bdCampo(27), percent
}  // namespace facventas

// The data of a window of that kind, without the window's own hooks.
DatosDocumento DatosFacVentas(const QString& tipo);

// The rows shown for stored lines: each delivery-note reference line becomes
// the note's heading (bold, "Albarán nº 15/00042 del 03-06-2015"), its lines
// and, when it has an early-payment discount, a row "Dto. PP: ..." with
// Cantidad -1 and Precio the discount amount; every such row is marked with
// the note's number. A note no longer on file leaves one empty row.
void ExpandirAlbaranes(std::vector<LineasDocumento::Fila>& filas, const QString& separador);

// The delivery notes the stored lines of a document reference.
std::vector<std::int32_t> AlbaranesDe(const QString& tipo, std::int32_t numero);
// Of those delivery notes, the ones no sales invoice or note references any
// more are invoiced no longer (Facturado off, Documento empty). Inside the
// caller's transaction.
void LiberarAlbaranes(const std::vector<std::int32_t>& albaranes);
void LiberarAlbaran(std::int32_t albaran);

// The delivery note a sales note was made from by conversion (its lines never
// took stock); 0 when none.
std::int32_t AlbaranDeNota(std::int32_t numeroNota);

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
    void imprime_recibo();
    // F6: the receipt and payment window on the selected receipt.
    void lvRecibos_DblClick();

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
    DatosVencimientos DatosPantalla(std::int32_t numero) const;
    void MostrarRecibos(const std::vector<Vencimiento>& filas);
    void LeerRecibos(std::int32_t numero);
    const tipos::TablaMovimientos* TablaRecibos() const;

    std::vector<Vencimiento> recibos_;  // the schedule on screen, which a new document stores
    bool eliminarRecibos_ = false;      // the delete's second answer
    std::vector<std::int32_t> albaranes_;  // the notes the document being deleted bills
};
