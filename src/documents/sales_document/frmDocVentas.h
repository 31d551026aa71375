#pragma once
// Budgets, proforma invoices, client orders and sales delivery notes: one
// window per kind (NombreDocumento), on the document-editor frame.

#include "documents/design/frmDocumento.h"
#include "documents/modLineasVenta.h"
#include "documents/sales_document/modDocVentas.h"

#include <QPersistentModelIndex>
#include <QString>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTimer;

class frmDocVentas : public frmDocumento {
    Q_OBJECT
public:
    explicit frmDocVentas(QWidget* padre = nullptr);
    // Registers "frmDocVentas" in the window registry.
    static void Registrar();

    QComboBox* comAplicar = nullptr;
    QComboBox* comPortes = nullptr;
    QLineEdit* texTarifa = nullptr;
    QSpinBox* updownTarifa = nullptr;
    QPushButton* btnTarifa = nullptr;
    QPushButton* btnSMS = nullptr;

    // The SMS window on the header's telephone, modal.
    virtual void btnSMS_Click();

    // The client's terms for new lines, kept by the cycle.
    std::int32_t claseDescuentoCliente() const { return Ciclo()->CondicionesParte().claseDescuento; }
    QString impuestosCliente() const { return Ciclo()->CondicionesParte().impuestos; }
    // The article loaded or checked last.
    ArticuloVenta articuloUltimo;

    // The line rules, on a row of the grid.
    bool carga_articulo(int fila, const QString& referencia);
    void busca_stock(int fila, const QString& cadena);
    void calcula_cantidad(int fila);
    // The function keys of the line grid and its editor (F4, F7, F9, F12).
    void teclas_editor(int tecla);
    // The header rules when a box is left.
    void bdCampo_LostFocus(int caja) override;

protected:
    // Without the tools (box 23, chkFacturado, the conversion and tariff
    // controls): the invoice window, which fills the fourth tab itself.
    frmDocVentas(QWidget* padre, bool herramientas);

    DatosDocumento CrearDatos() const override;
    void inicializa_textos() override;
    int PrimerCampoPestana(int pestana) const override;
    QWidget* PrimerControlPestana(int pestana) const override;
    void LimpiarOtros() override;

private:
    // A help text of the tools' tab, wrapped to the room it has.
    QLabel* Ayuda(const QString& texto);
    void ConfigurarRejilla();
    QDate FechaDocumento() const;
    // The stock warning of the article of a line (titulo empty: none), once
    // a line: a quantity left after it says nothing more; cargado, the
    // article was just taken into the line, which starts it over.
    void AvisoStock(int fila, const QString& referencia, const QString& titulo, bool cargado);
    void TarifaDescuento(int columna);
    void AumentoPorcentaje();
    void Composicion();
    void ReglaCliente();
    void ReglaRepresentante();
    void PonerComision(const QString& comision, const std::optional<QString>& aplicar);
    void LimpiarCliente();

    // The line that warned last, and its article.
    QPersistentModelIndex lineaAvisada_;
    QString articuloAvisado_;
};
