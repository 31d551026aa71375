#pragma once
// The listing window: any table or document header listed with the columns,
// range criteria, order and options the user picks, to screen, printer
// (whole or the selected rows) or a text file. The window reads its controls
// into the engine's choice (modMotorListado) and shows the rows its reader
// makes: the first screen at once, the rest from the event loop.

#include "reports/modMotorListado.h"

#include <QWidget>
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
class QProgressBar;
class QScrollBar;
class QToolBar;
class QToolButton;
class QTreeView;

class frmListados : public QWidget {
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
    QToolBar* toolListados = nullptr;
    QComboBox* comOrden = nullptr;
    QCheckBox* chkCabecera = nullptr;
    QCheckBox* chkAsociados = nullptr;
    QCheckBox* chkSumas = nullptr;
    QCheckBox* chkDual = nullptr;
    QComboBox* comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QLineEdit* bdCampo0 = nullptr;  // objectName "bdCampo_0": the copies
    QScrollBar* UpDown1 = nullptr;
    QProgressBar* pbListados = nullptr;
    QTreeView* lvListados = nullptr;
    QTreeView* lvSumas = nullptr;

    // The toolbar commands by key; a key that matches none does nothing.
    void Boton(const QString& clave);
    void muestra_listado();
    void imprime_listado();
    void imprime_seleccion();
    void graba_fichero();
    void cambia_fuente();
    // Whether rows of the last run are still being read.
    bool Pendiente() const;
    // Reads every pending row now (outputs and sorts need them all).
    void LeerResto();
    ModeloRegistros* Modelo_() const { return modelo_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The window's controls, then their places, then their events.
    void CrearCriterios();
    void CrearOpciones();
    void CrearListas();
    QLayout* DisponerCriterios();
    QLayout* DisponerImpresion();
    void Conectar();

    void Form_Load();
    void Form_Activate();
    void prepara_listado();
    void AplicarInforme();
    void chkSeleccion_Click(int i);
    void comSeleccion_Click(int i);
    void SalirLimite(QLineEdit* caja, int i);
    bool FiltrarTecla(QLineEdit* caja, int i, int tecla);
    void lvListados_ColumnClick(int columna);
    void btnPropiedades_Click();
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
    QString LineaCuentaVisible() const;

    listado::Preparacion preparacion_;
    bool carga_correcta_ = false;
    bool cargada_ = false;
    ModeloRegistros* modelo_ = nullptr;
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
