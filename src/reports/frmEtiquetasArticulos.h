#pragma once
// The article label window: articles chosen by reference or supplier
// reference range into an available list, moved into the print list, and
// printed in one of four label models on the label sheet. Several windows
// may be open at once, each with its own lists.

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace etiquetas {
struct OpcionesEtiquetaArticulo;
}

class frmEtiquetasArticulos : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)

public:
    explicit frmEtiquetasArticulos(QWidget* parent = nullptr);
    static void Registrar();

    QString tabla;

    std::array<QLineEdit*, 5> bdCampo{};     // copies, from, to, row, column
    std::array<QLabel*, 5> etiCampo{};       // their captions
    std::array<QLabel*, 3> etiNombre{};      // 1 and 2
    std::array<QToolButton*, 3> btnBuscar{}; // 1 and 2
    QComboBox *comCampoBusqueda = nullptr, *comPVP2 = nullptr, *comPVP3 = nullptr, *comTamano = nullptr,
              *comImpresora = nullptr;
    QTableWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr;
    std::array<QRadioButton*, 5> optModelo{};  // 1 to 4
    QRadioButton *opt3OF9 = nullptr, *optEAN13 = nullptr;
    QCheckBox *chkStock = nullptr, *chkDual = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QPushButton *btnImprimir = nullptr, *btnOpciones = nullptr, *btnSalir = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QScrollBar* UpDown1 = nullptr;
    QToolBar* toolLista = nullptr;
    QTimer* timerBuscar1 = nullptr;  // "timerBuscar_1"

    bool Cargado() const { return cargado_; }

    // The commands, callable by tests as the user's actions are.
    void actualiza_lista();
    void limpia_lista();
    void btnAgregar_Click();
    void btnAgregarTodos_Click();
    void btnQuitar_Click();
    void btnQuitarTodos_Click();
    void btnImprimir_Click();
    void btnBuscar_Click(int indice);
    void btnOpciones_Click();
    void Cerrar();
    // The options a label reads, as the window shows them now.
    etiquetas::OpcionesEtiquetaArticulo Opciones() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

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
    void ConectarTeclas();
    void ConectarPistas();

    void Form_Load();
    void prepara_ventana();
    void prepara_rejillas();
    void limpia_campos();
    void habilita_botones();
    void bdCampo_LostFocus(int indice);
    void Mover(QTableWidget* origen, QTableWidget* destino);

    bool cargado_ = false;
    bool mostrada_ = false;
};
