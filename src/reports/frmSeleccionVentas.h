#pragma once
// The sales or purchase lines listed article by article (or by family, or
// with the work as the party) with a subtotal per article and the totals;
// the rows come from the widget-free run of modSeleccionVentas.

#include <QWidget>
#include <array>

class ModeloRegistros;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollBar;
class QToolBar;
class QToolButton;
class QTreeView;

class frmSeleccionVentas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString tipo MEMBER tipo)
    Q_PROPERTY(QString Modelo MEMBER Modelo)
    Q_PROPERTY(QString Clase MEMBER Clase)

public:
    explicit frmSeleccionVentas(QWidget* padre = nullptr);
    ~frmSeleccionVentas() override;
    static void Registrar();

    QString tipo;
    QString Modelo;
    QString Clase;

    std::array<QCheckBox*, 3> chkSeleccion{};
    std::array<QLabel*, 3> txtSeleccion{};
    std::array<QLabel*, 3> etiDesde{};
    std::array<QLineEdit*, 3> txtDesde{};
    std::array<QLabel*, 3> etiHasta{};
    std::array<QLineEdit*, 3> txtHasta{};
    QCheckBox* chkSubtotales = nullptr;
    QCheckBox* chkCabecera = nullptr;
    QLabel* etiCampo3 = nullptr;   // "etiCampo_3": "Copias:"
    QLabel* etiCampo4 = nullptr;   // "Opciones:"
    QLabel* etiCampo5 = nullptr;   // the count line
    QLabel* etiCampo50 = nullptr;  // "Suma Cantidad:"
    QLabel* etiCampo51 = nullptr;  // "Suma Importe:"
    QLabel* etiNombre50 = nullptr;
    QLabel* etiNombre51 = nullptr;
    QLineEdit* bdCampo0 = nullptr;
    QScrollBar* UpDown1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QToolBar* toolListados = nullptr;
    QProgressBar* pbListados = nullptr;
    QTreeView* lvListados = nullptr;

    void Boton(const QString& clave);
    void muestra_listado();
    void imprime_listado();
    void imprime_seleccion();
    void graba_fichero();
    void cambia_fuente();
    void ver_documento();
    // The name the file dialog proposes.
    QString FicheroPropuesto() const;
    ModeloRegistros* Modelo_() const { return modelo_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void prepara_listado();
    void Cerrar();

    ModeloRegistros* modelo_ = nullptr;
    bool carga_correcta_ = false;
    bool cargada_ = false;
};
