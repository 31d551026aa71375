#pragma once
// The listing window: any table or document header listed with the columns,
// range criteria, order and options the user picks, to screen, printer
// (whole or the selected rows) or a text file. The window reads its controls
// into the engine's choice (modMotorListado) and shows the rows its reader
// makes: the first screen at once, the rest from the event loop.

#include "reports/PiezasListado.h"
#include "reports/modMotorListado.h"

#include <array>
#include <memory>

class ModeloRegistros;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QTreeView;

class frmListados : public VentanaListado {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)
    Q_PROPERTY(QString tabla2 MEMBER tabla2)
    Q_PROPERTY(int Modelo MEMBER Modelo)

public:
    explicit frmListados(QWidget* padre = nullptr);
    ~frmListados() override;
    // Registers "frmListados" in the window registry.
    static void Registrar();

    QString tabla;
    QString tabla2;
    int Modelo = 0;

    std::array<QLabel*, 7> etiCampo{};
    QListWidget* listaCampos = nullptr;
    std::array<QCheckBox*, 4> chkSeleccion{};
    std::array<QComboBox*, 4> comSeleccion{};
    std::array<QLabel*, 4> etiDesde{};
    std::array<QLineEdit*, 4> txtDesde{};
    std::array<QLabel*, 4> etiHasta{};
    std::array<QLineEdit*, 4> txtHasta{};
    QComboBox* comOrden = nullptr;
    QCheckBox* chkAsociados = nullptr;
    QCheckBox* chkSumas = nullptr;
    QCheckBox* chkDual = nullptr;
    QTreeView* lvSumas = nullptr;  // made by the first listing that shows sums

    void muestra_listado() override;
    void imprime_listado() override;
    void cambia_fuente() override;
    QString FicheroPropuesto() const override;
    // Whether rows of the last run are still being read.
    bool Pendiente() const;
    // Reads every pending row now (outputs and sorts need them all).
    void LeerResto();

private:
    // The window's controls, then their places, then their events.
    void CrearCriterios();
    void CrearOpciones();
    void CrearListas();
    QLayout* DisponerCriterios();
    QLayout* DisponerImpresion();
    void Conectar();

    void Preparar() override;
    void Colocar() override;
    void Activada() override;
    void LeerTodo() override { LeerResto(); }
    QString LineaCuenta() const override;
    bool FiltroPropio(QObject* o, QEvent* e) override;
    void prepara_listado();
    void AplicarInforme();
    void chkSeleccion_Click(int i);
    void comSeleccion_Click(int i);
    void SalirLimite(QLineEdit* caja, int i);
    bool FiltrarTecla(QLineEdit* caja, int i, int tecla);
    void lvListados_ColumnClick(int columna);
    listado::EleccionListado Eleccion() const;
    // What the bounds of row i take: the field's type (rows 0 to 2) or the
    // calculated column's kind (row 3).
    db::TipoCampo TipoFila(int i, listado::Clase& clase, int& tamano) const;
    void Seguir(int vuelta);
    void Terminar();
    void Abandonar();
    void Anchos(const std::vector<QStringList>& filas, std::size_t desde);
    int AnchoTexto(const QString& texto) const;
    void MostrarSumas();
    void AltoSumas();

    listado::Preparacion preparacion_;
    ModeloRegistros* sumas_ = nullptr;
    std::shared_ptr<listado::LectorListado> lector_;
    long long total_ = 0;
    int vuelta_ = 0;  // the run a scheduled read belongs to
    std::vector<int> anchos_;
    std::vector<listado::ColumnaListado> columnas_;
    bool ordenar_ = false;
    bool dual_ = false;
    bool terminado_ = true;
};
