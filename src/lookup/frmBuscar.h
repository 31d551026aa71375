#pragma once
// The modal look-up window of the whole program: finds records of a table (or
// the phone book of "AGENDA.MDB") by all records, a range of one field or a
// pattern on one field, and hands back the chosen code and description, or
// the ticked codes in gSeleccionBusqueda.

#include "platform/db/Valor.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace db {
class BaseDatos;
class Consulta;
}  // namespace db

// The rows of lvRegistros: read from an open query in batches as the list
// needs them, so the first screen shows at once on a large table.
class ModeloRegistros : public QAbstractTableModel {
    Q_OBJECT
public:
    using Constructor = std::function<QStringList(const db::Consulta&)>;

    explicit ModeloRegistros(QObject* parent = nullptr);
    ~ModeloRegistros() override;

    // Columns: header, right alignment.
    void EstablecerColumnas(const QStringList& cabeceras, const std::vector<bool>& derecha);
    void EstablecerCasillas(bool casillas);
    // Drops every row and the open query.
    void Vaciar();
    // Takes an open query whose rows become list rows through construir; the
    // database it runs on is held while rows remain (the agenda's).
    void Abrir(std::unique_ptr<db::Consulta> consulta, Constructor construir, std::shared_ptr<db::BaseDatos> origen);
    // Reads up to n more rows (all when n < 0); throws when a row cannot be read,
    // keeping the rows read before. Returns whether rows remain.
    bool Cargar(int n);
    void CargarTodo() { Cargar(-1); }
    // Forgets the query (the rows read stay).
    void Cerrar();
    bool Pendiente() const { return consulta_ != nullptr; }
    // Whether the view has reached the last row read; the view's own requests
    // for more rows wait for it (a tree view asks on every layout).
    void EstablecerAlFinal(std::function<bool()> alFinal) { alFinal_ = std::move(alFinal); }
    void AnadirFila(const QStringList& textos);

    // Stable sort by the text of a column as the engine compares texts.
    void Ordenar(int columna, bool descendente);
    // The header arrows.
    void EstablecerIndicador(int columna, bool descendente);

    // The height of every row, once measured on a real one.
    void EstablecerAltoFila(int alto) { altoFila_ = alto; }

    QString Texto(int fila, int columna) const;
    bool Marcada(int fila) const { return marcas_[static_cast<std::size_t>(fila)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QStringList cabeceras_;
    std::vector<bool> derecha_;
    std::vector<QStringList> filas_;
    std::vector<bool> marcas_;
    bool casillas_ = false;
    int columnaIndicador_ = 0;
    bool descendente_ = false;
    int altoFila_ = 0;
    std::array<QIcon, 2> flechas_;  // listaimg2: 1 up (ascending), 2 down (descending)
    std::unique_ptr<db::Consulta> consulta_;
    Constructor construir_;
    std::shared_ptr<db::BaseDatos> origen_;
    std::function<bool()> alFinal_;
};

class frmBuscar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)
    Q_PROPERTY(QString Campo1 MEMBER Campo1)
    Q_PROPERTY(QString Campo2 MEMBER Campo2)
    Q_PROPERTY(bool Actualiza MEMBER Actualiza)
    Q_PROPERTY(QString CampoBusqueda MEMBER CampoBusqueda)
    Q_PROPERTY(bool SeleccionMultiple MEMBER SeleccionMultiple)
    Q_PROPERTY(bool NoCompuestos MEMBER NoCompuestos)
    Q_PROPERTY(bool Eleccion MEMBER Eleccion)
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
    // Out.
    bool Eleccion = false;
    QString Resultado1;
    QString Resultado2;

    bool Cargada = false;   // the load has run
    bool Activada = false;  // the first activation has run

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

    ModeloRegistros* Modelo() const { return modelo_; }

    void Form_Load();
    void Form_Activate();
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
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Plan;
    Plan Planificar() const;
    QStringList ClavePlan() const;  // every choice the query depends on
    bool EsCabecera() const;
    bool EsCabeceraVentas() const;
    bool EsTelefonos() const;
    QString Nombre() const;
    void ElegirBusqueda();
    void ElegirSeleccion();
    void ElegirTodos();
    void ElegirCampo(QComboBox* combo, const QString& campo);
    void LlenarCamposAgenda();

    ModeloRegistros* modelo_ = nullptr;
    int columnaOrden_ = 0;
    bool descendente_ = false;
    bool activando_ = false;
    bool llenando_ = false;
    int altoFila_ = 0;  // measured on the first row read
    std::unique_ptr<Plan> ultimoPlan_;
    QStringList claveUltimoPlan_;
};
