#pragma once
// "Enlace con Contaplus": the ten settings of the accounting link, the kind
// of records and their range, and the run that writes them into the two
// dBASE tables of the working folder (interchange/modEnlaceContaplus).

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmEnlaceContaplus : public QWidget {
    Q_OBJECT
public:
    explicit frmEnlaceContaplus(QWidget* parent = nullptr);
    static void Registrar();

    QComboBox *comFichero = nullptr, *comCampoSeleccion10 = nullptr, *comCampoSeleccion11 = nullptr;
    std::array<QLineEdit*, 12> bdCampo{};
    std::array<QLabel*, 12> etiCampo{};   // the labels of boxes 1 to 11 (box 0 sits in its frame)
    std::array<QLabel*, 12> etiNombre{};  // 10 and 11
    std::array<QPushButton*, 12> btnBuscar{};  // 10 and 11
    QPushButton *btnAbrir = nullptr, *btnProcesar = nullptr, *btnSalir = nullptr;
    QTimer* timerBuscar = nullptr;

    void CargarConfiguracion();
    void GuardarConfiguracion();
    void btnProcesar_Click();
    void Buscar(int indice);
    void btnAbrir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The window's controls, then their places, then their events.
    void CrearCajas();
    void CrearRotulos();
    void CrearBotones();
    QGroupBox* DisponerCarpeta();
    QGroupBox* DisponerDatos();
    QGroupBox* DisponerSeleccion();
    QGroupBox* DisponerCuentas();
    void Conectar();
    void ConectarTeclas();

    void Form_Load();
    void comFichero_Click();
    void comCampoSeleccion_Click(int indice);
    void bdCampo_LostFocus(int indice);
    void bdCampo_GotFocus(int indice);
    bool PorVencimiento(int lista) const;
    // Offers to create the tables the working folder lacks; false stops the run.
    bool TablasPreparadas();
    void Cerrar();

    bool cargado_ = false;
    bool centrada_ = false;
};
