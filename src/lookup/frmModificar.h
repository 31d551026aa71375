#pragma once
// The bulk-change window: one field of the records of one table that a
// filter selects, changed the same way for every record and listed before
// and after. The window reads its controls into the run's inputs
// (modModificar) and shows what the run gives back.

#include "lookup/modModificar.h"

#include <QWidget>
#include <array>

class ModeloRegistros;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeView;

class frmModificar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)
    Q_PROPERTY(int Modelo MEMBER Modelo)

public:
    explicit frmModificar(QWidget* parent = nullptr);
    ~frmModificar() override;
    // Registers "frmModificar" in the window registry.
    static void Registrar();

    QString tabla;
    int Modelo = 0;

    QComboBox* comCampoModificar = nullptr;
    QGroupBox* frameNuevoValor = nullptr;
    QRadioButton* optAumentaPorcentaje = nullptr;
    QRadioButton* optAumentaFijo = nullptr;
    QRadioButton* optDisminuyePorcentaje = nullptr;
    QRadioButton* optDisminuyeFijo = nullptr;
    QRadioButton* optEstableceFijo = nullptr;
    QRadioButton* optFuncion = nullptr;
    std::array<QLineEdit*, 6> bdCampo{};
    std::array<QScrollBar*, 2> updownCampo{};  // beside bdCampo(0) and bdCampo(2)
    QComboBox* comFuncion = nullptr;
    QComboBox* comOperador = nullptr;
    QCheckBox* chkRedondear = nullptr;
    QCheckBox* chkResumen = nullptr;
    QCheckBox* chkAjustar = nullptr;
    std::array<QLabel*, 6> etiCampo{};
    QRadioButton* optTodos = nullptr;
    QRadioButton* optSeleccion = nullptr;
    QRadioButton* optBusqueda = nullptr;
    QGroupBox* frameSeleccion = nullptr;
    std::array<QCheckBox*, 2> chkSeleccion{};
    std::array<QComboBox*, 2> comSeleccion{};
    std::array<QLabel*, 2> etiDesde{};
    std::array<QLineEdit*, 2> txtDesde{};
    std::array<QLabel*, 2> etiHasta{};
    std::array<QLineEdit*, 2> txtHasta{};
    QGroupBox* frameBusqueda = nullptr;
    QComboBox* comBusqueda = nullptr;
    QLineEdit* texBusqueda = nullptr;
    QRadioButton* optBusEmpieza = nullptr;
    QRadioButton* optBusContiene = nullptr;
    QRadioButton* optBusTermina = nullptr;
    QTreeView* lvModificar = nullptr;
    QProgressBar* pbModificar = nullptr;
    std::array<QPushButton*, 2> btnComando{};

    ModeloRegistros* Lista() const { return modelo_; }
    bool Cargada() const { return cargada_; }

    void prepara_formulario();
    void inicia_proceso();
    void lvModificar_ColumnClick(int columna);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The window's parts in the order they are made, then their places and events.
    void ConstruirNuevoValor();
    void ConstruirOpciones();
    void ConstruirRegistros();
    void ConstruirSeleccion();
    void ConstruirBusqueda();
    void ConstruirLista();
    void Disponer();
    void Conectar();

    // The kinds of change in OperacionModificar's order.
    std::array<QRadioButton*, 6> Operaciones() const;
    // The controls as the run's inputs.
    EntradaModificar Entrada() const;
    db::TipoCampo TipoSeleccion(int i) const;
    void ElegirSeleccion();
    void ElegirBusqueda();
    void ElegirTodos();
    void MostrarFila(int i);
    void SalirLimite(QLineEdit* caja, int i);
    void Form_Activate();
    void Cerrar();

    ModeloRegistros* modelo_ = nullptr;
    PreparacionModificar preparacion_;
    bool cargada_ = false;
    bool mostrada_ = false;
};
