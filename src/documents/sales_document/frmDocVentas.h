#pragma once
// Budgets, proforma invoices, client orders and sales delivery notes: one
// window per kind (NombreDocumento), on the document-editor frame.

#include "documents/design/frmDocumento.h"

#include <QString>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTimer;

// The controls of the header that are no box of bdCampo.
namespace docventas {
inline constexpr int kFacturado = 30;  // chkFacturado
inline constexpr int kAplicar = 31;    // comAplicar
inline constexpr int kPortes = 32;     // comPortes
}  // namespace docventas

// What a window of that kind puts into the document design; the conversion
// targets follow the series-B mode as it stands.
DatosDocumento DatosDocVentas(const QString& tipo);

class frmDocVentas : public frmDocumento {
    Q_OBJECT
public:
    explicit frmDocVentas(QWidget* padre = nullptr);
    // Registers "frmDocVentas" in the window registry.
    static void Registrar();

    QComboBox* comAplicar = nullptr;
    QComboBox* comPortes = nullptr;
    QComboBox* comConvertir = nullptr;
    QPushButton* btnConvertir = nullptr;
    QLineEdit* texTarifa = nullptr;
    QSpinBox* updownTarifa = nullptr;
    QPushButton* btnTarifa = nullptr;
    QPushButton* btnSMS = nullptr;

    // The SMS window on the header's telephone, modal.
    virtual void btnSMS_Click();

protected:
    // Without the tools (box 23, chkFacturado, the conversion and tariff
    // controls): the invoice window, which fills the fourth tab itself.
    frmDocVentas(QWidget* padre, bool herramientas);

    DatosDocumento CrearDatos() const override;
    void inicializa_textos() override;
    int PrimerCampoPestana(int pestana) const override;
    QWidget* PrimerControlPestana(int pestana) const override;
    void LimpiarOtros() override;
    bool TeclaPropia(int tecla, Qt::KeyboardModifiers mayusculas) override;

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The key help of a header code box in the status bar, written again every
    // 250 ms while the box has the focus (a mouse move clears hints).
    QTimer* timerBuscar = nullptr;
    QString pistaCaja_;
    // The F4 look-up of a header code box (3, 4, 6, 8); false for another box.
    bool BuscarCodigo(int caja, bool llenarYa);
};
