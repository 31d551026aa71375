#pragma once
// The article label window: articles chosen by reference or supplier
// reference range into an available list, moved into the print list, and
// printed in one of four label models on the label sheet. Several windows
// may be open at once, each with its own lists.

#include "reports/VentanaEtiquetas.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLayout;
class QRadioButton;
class QTableWidget;
class QToolBar;

namespace etiquetas {
struct OpcionesEtiquetaArticulo;
}

class frmEtiquetasArticulos : public VentanaEtiquetas {
    Q_OBJECT

public:
    explicit frmEtiquetasArticulos(QWidget* parent = nullptr);
    static void Registrar();

    std::array<QLabel*, 5> etiCampo{};       // the captions of bdCampo
    QComboBox *comCampoBusqueda = nullptr, *comPVP2 = nullptr, *comPVP3 = nullptr, *comTamano = nullptr;
    QTableWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr;
    std::array<QRadioButton*, 5> optModelo{};  // 1 to 4
    QRadioButton *opt3OF9 = nullptr, *optEAN13 = nullptr;
    QCheckBox *chkStock = nullptr, *chkDual = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QToolBar* toolLista = nullptr;

    // The commands, callable by tests as the user's actions are.
    void actualiza_lista();
    void limpia_lista();
    void btnAgregar_Click();
    void btnAgregarTodos_Click();
    void btnQuitar_Click();
    void btnQuitarTodos_Click();
    void btnImprimir_Click() override;
    void btnBuscar_Click(int indice) override;
    // The options a label reads, as the window shows them now.
    etiquetas::OpcionesEtiquetaArticulo Opciones() const;

private:
    // The window's controls, then their places, then their events.
    void CrearCampos();
    void CrearOpciones();
    void CrearBotones();
    QLayout* DisponerArriba();
    QLayout* DisponerListas();
    QLayout* DisponerMarcos();
    QLayout* DisponerAbajo();
    QLayout* DisponerBotones();
    void Conectar();

    void prepara_ventana() override;
    void prepara_rejillas();
    void limpia_campos() override;
    void AlCargar() override { habilita_botones(); }
    void habilita_botones();
    void MostrarNombre(int indice) override;
    // F5 fills the list, F10 empties it.
    bool TeclaPropia(QKeyEvent* k) override;
    bool ReclamaTecla(const QKeyEvent* k) const override;
    void Mover(QTableWidget* origen, QTableWidget* destino);
};
