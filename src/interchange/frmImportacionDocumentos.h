#pragma once
// "Importación de Documentos": the sales documents of one kind and number
// range copied from another company file into the open company
// (modImportacionDocumentos). Opened by Ctrl+Shift+F10 in the master-data
// import window; no menu item.

#include <QWidget>
#include <array>

class MarcoEmpresaOrigen;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frmImportacionDocumentos : public QWidget {
    Q_OBJECT
public:
    explicit frmImportacionDocumentos(QWidget* parent = nullptr);
    static void Registrar();

    std::array<QLineEdit*, 3> bdCampo{};
    std::array<QPushButton*, 1> btnAbrir{};
    std::array<QLabel*, 4> etiNombre{};
    QComboBox *comFichero = nullptr, *comSobreescribir = nullptr;
    QCheckBox* chkResumen = nullptr;
    QPushButton *btnProcesar = nullptr, *btnCerrar = nullptr;
    QProgressBar* pbTraspaso = nullptr;

    void actualiza_emp_origen();
    void btnAbrir_Click();
    void btnProcesar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void inicializa_listas();
    void Form_Load();
    void Terminar();
    void Cerrar();

    MarcoEmpresaOrigen* origen_ = nullptr;
    bool cargado_ = false;
};
