#pragma once
// The modal look-up window of the whole program: finds records of a table (or
// the phone book of "AGENDA.MDB") by all records, a range of one field or a
// pattern on one field, and hands back the chosen code and description, or
// the ticked codes in gSeleccionBusqueda. The window reads its controls into
// the criteria of the query plan (modPlanBusqueda) and shows the rows the plan
// reads in a ModeloRegistros.

#include "gui/DialogoModal.h"
#include "gui/ModeloRegistros.h"
#include "lookup/modPlanBusqueda.h"

#include <QStringList>
#include <array>
#include <memory>

class QCheckBox;
class QTimer;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class QProgressBar;

class frmBuscar : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)
    Q_PROPERTY(QString Campo1 MEMBER Campo1)
    Q_PROPERTY(QString Campo2 MEMBER Campo2)
    Q_PROPERTY(bool Actualiza MEMBER Actualiza)
    Q_PROPERTY(QString CampoBusqueda MEMBER CampoBusqueda)
    Q_PROPERTY(bool SeleccionMultiple MEMBER SeleccionMultiple)
    Q_PROPERTY(bool NoCompuestos MEMBER NoCompuestos)
    Q_PROPERTY(QString Resultado1 MEMBER Resultado1)
    Q_PROPERTY(QString Resultado2 MEMBER Resultado2)

public:
    explicit frmBuscar(QWidget* parent = nullptr);
    ~frmBuscar() override;
    // Registers "frmBuscar" in the window registry.
    static void Registrar();

    // In.
    QString tabla;
    QString Campo1;
    QString Campo2;
    bool Actualiza = false;
    QString CampoBusqueda;
    bool SeleccionMultiple = false;
    bool NoCompuestos = false;
    // Out (with Eleccion).
    QString Resultado1;
    QString Resultado2;

    bool Cargada = false;  // the load has run

    QRadioButton* optSeleccion = nullptr;
    QRadioButton* optTodos = nullptr;
    QFrame* frameSeleccion = nullptr;
    QComboBox* comCampoSeleccion = nullptr;
    std::array<QLabel*, 2> etiCampo{};
    std::array<QLineEdit*, 2> texSeleccion{};
    QRadioButton* optBusqueda = nullptr;
    QFrame* frameBusqueda = nullptr;
    QComboBox* comCampoBusqueda = nullptr;
    QLineEdit* texBusqueda = nullptr;
    QRadioButton* optBusEmpieza = nullptr;
    QRadioButton* optBusContiene = nullptr;
    QRadioButton* optBusTermina = nullptr;
    QPushButton* btnSeleccionar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnActualizar = nullptr;
    QTreeView* lvRegistros = nullptr;
    QPushButton* btnImprimir = nullptr;
    QCheckBox* chkSoloCompuestos = nullptr;
    QProgressBar* pbImprimir = nullptr;  // rows printed, shown while a list prints

    ModeloRegistros* Modelo() const { return modelo_; }

    void Form_Load() override;
    void Form_Activate() override;
    void prepara_lista();
    void llena_lista();
    void imprime_lista();
    void lvRegistros_ColumnClick(int columna);
    void btnSeleccionar_Click();
    void btnCancelar_Click();
    // Rows that fill the visible list: the size of the first batch read.
    int FilasPorPantalla() const;
    // The list shows the last row read.
    bool ListaAlFinal() const;

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The members and the controls as the query's criteria.
    CriteriosBusqueda Criterios() const;
    void ElegirBusqueda();
    void ElegirSeleccion();
    void ElegirTodos();
    void ElegirCampo(QComboBox* combo, const QString& campo);
    // Fills the list with the rows the criteria give.
    void Llenar(const CriteriosBusqueda& criterios);
    // A large list sorted by its query on the chosen column; false when the
    // rows are to be sorted where they are.
    bool OrdenarPorConsulta();
    void LlenarCamposAgenda();
    // The count and order of a list made apart (ClavesAparte): started after a
    // fill and by a sort, used by End, a sort and a fill when they are ready,
    // and dropped by the next fill.
    // Fin: End waits to go to the last row; Ultimas: the last screen shows, its rows placed when counted.
    enum class Espera { Nada, Fin, Orden, Relleno, Ultimas };
    // What the list waits for of the work apart; a wait past a second shows
    // the bar under the list running.
    void PonerEspera(Espera espera);
    void IniciarClaves(const PlanBusqueda& plan, Espera espera);
    void DejarClaves();
    void EmpezarCuenta();
    // Waits a moment for the work; applies it when it is over.
    bool ClavesAlMomento();
    void ClavesListas(unsigned generacion);
    void AplicarClaves();
    void LlenarPorClaves(const std::vector<std::int64_t>& claves);
    void LlenarFinal(bool abierta);

    ModeloRegistros* modelo_ = nullptr;
    int columnaOrden_ = 0;
    bool descendente_ = false;
    bool activando_ = false;
    bool llenando_ = false;
    bool imprimiendo_ = false;  // the screen repaints while a list prints; the window stays
    int altoFila_ = 0;  // measured on the first row read
    std::unique_ptr<PlanBusqueda> ultimoPlan_;
    CriteriosBusqueda criteriosUltimoPlan_;
    std::unique_ptr<ClavesAparte> claves_;
    std::shared_ptr<const PlanBusqueda> planClaves_;  // the plan the work reads
    std::shared_ptr<const PlanBusqueda> planCuenta_;  // the last fill's, until its count starts
    CriteriosBusqueda criteriosClaves_;
    Espera espera_ = Espera::Nada;
    unsigned generacion_ = 0;  // of the work under way: an older one's news is dropped
    QTimer* demoraCuenta_ = nullptr;  // a fill's count starts when it runs out
    QTimer* avisoEspera_ = nullptr;   // a wait for the work apart shows itself when it runs out
};
