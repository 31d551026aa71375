#pragma once
// "Importación de Datos de otras Empresas": one master table of another
// company file copied into the open company (core/modImportarEmpresa), under
// the chosen overwrite rule.

#include <QWidget>
#include <array>

class MarcoEmpresaOrigen;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frmImportacionDatos : public QWidget {
    Q_OBJECT
public:
    explicit frmImportacionDatos(QWidget* parent = nullptr);
    static void Registrar();

    std::array<QLineEdit*, 1> bdCampo{};
    std::array<QPushButton*, 1> btnAbrir{};
    std::array<QLabel*, 4> etiNombre{};
    QComboBox *comFichero = nullptr, *comSobreescribir = nullptr;
    QCheckBox* chkResumen = nullptr;
    QPushButton *btnProcesar = nullptr, *btnCerrar = nullptr;
    QProgressBar* pbTraspaso = nullptr;

    // Shows the source company's code, name, legal name and year.
    void actualiza_emp_origen();
    void btnAbrir_Click();
    void btnProcesar_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void Cerrar();

    MarcoEmpresaOrigen* origen_ = nullptr;
    bool cargado_ = false;
};
