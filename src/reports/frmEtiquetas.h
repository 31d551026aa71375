#pragma once
// The party label window: address labels of clients, suppliers, sales agents
// or employees for a range of codes, or labels of four typed lines, printed
// on the label sheet; opened on the client receipts it is the front of the
// norma 19 bank disk (range, state, folder) instead. The mode is the member
// tabla, set by the opener before the window is shown.

#include "reports/VentanaEtiquetas.h"

#include <map>

class QComboBox;
class QLayout;

class frmEtiquetas : public VentanaEtiquetas {
    Q_OBJECT

public:
    explicit frmEtiquetas(QWidget* parent = nullptr);
    static void Registrar();

    // bdCampo: 0 to 4 as every label window, 5 the bank disk's folder, 6 to 9
    // the four typed lines; etiNombre[0] the currency.
    std::map<int, QLabel*> etiCampo;          // 1 to 11, 60, 61, 80
    QToolButton* btnAbrir5 = nullptr;         // "btnAbrir_5"
    QComboBox* comEstado = nullptr;

    void btnImprimir_Click() override;
    void btnBuscar_Click(int indice) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The window's controls, then their places, then their events.
    void CrearCampos();
    void CrearBotones();
    QLayout* DisponerCampos();
    QLayout* DisponerBotones();
    void Conectar();

    enum class Modo { Partes, Texto, Banco };
    Modo ModoVentana() const;
    void prepara_ventana() override;
    void Activada() override;
    void MostrarNombre(int indice) override;
    QString PistaImprimir() const override;
    QString ResumenRecibo(const QString& numero) const;
};
