#pragma once
// The remittance window: the client receipts due in a period listed with a
// tick each, the creditor's data and the bank-file folder kept in the
// settings, and the SEPA 19.14 file written from the ticked receipts.

#include "banking/remesa.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTabWidget;

class frmEmisionRecibos : public QWidget {
    Q_OBJECT

public:
    explicit frmEmisionRecibos(QWidget* parent = nullptr);
    static void Registrar();

    // Date boxes, typed as every date of the program ("dd-mm-yyyy").
    QLineEdit *txtFechaInicio = nullptr, *txtFechaFin = nullptr, *txtFechaVencimiento = nullptr;
    QComboBox* cmbFormato = nullptr;
    QPushButton *cmdMostrar = nullptr, *cmdProcesar = nullptr, *btnSalir = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QProgressBar* pbListados = nullptr;
    QListWidget* lstResultados = nullptr;
    QLineEdit *txtNumeroMarcados = nullptr, *txtImporteMarcados = nullptr;
    QComboBox* comEstado = nullptr;
    QPushButton* cmdExaminar = nullptr;
    QLineEdit* bdCampo = nullptr;
    QLineEdit *txtNombreAcreedor = nullptr, *txtIdentificadorAcreedor = nullptr, *txtCodigoComercialAcreedor = nullptr;
    QCheckBox *chkIdentificadorAcreedor = nullptr, *chk_RellenarBic = nullptr;
    QLineEdit *txtIban = nullptr, *txtEntidad = nullptr, *txtSucursal = nullptr, *txtDC = nullptr, *txtCuenta = nullptr;
    QPushButton* cmdCalculoIban = nullptr;

    bool CargaTerminada = false;
    std::vector<ReciboRemesa> ListaRecibos;  // entry i - 1 is row i of the list
    int NumeroMarcados = 0;
    exacto::Decimal ImporteMarcados;  // the ticked receipts' amounts, added exactly
    bool FilasSinDatosBancarios = false;

    // The commands, callable by tests as the user's actions are.
    void cmdMostrar_Click();
    void cmdProcesar_Click();
    void cmdCalculoIban_Click();
    void cmdExaminar_Click();
    void comEstado_Click();
    void lstResultados_Click();
    void lstResultados_DblClick(int fila);
    void chkIdentificadorAcreedor_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void GuardarAjustes();
    void CalcularIdentificador();  // the computed identifier, with separators
    void txtIdentificadorAcreedor_Change();
    void txtCodigoComercialAcreedor_Change();
    void txtCuenta_LostFocus();
    void MarcarFila(int fila, bool marcada);

    bool cargada_ = false;
    bool llenando_ = false;
};
