#pragma once
// The party label window: address labels of clients, suppliers, sales agents
// or employees for a range of codes, or labels of four typed lines, printed
// on the label sheet; opened on the client receipts it is the front of the
// norma 19 bank disk (range, state, folder) instead. The mode is the member
// tabla, set by the opener before the window is shown.

#include <QWidget>
#include <array>
#include <map>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

class frmEtiquetas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)

public:
    explicit frmEtiquetas(QWidget* parent = nullptr);
    static void Registrar();

    QString tabla;

    std::array<QLineEdit*, 10> bdCampo{};
    std::map<int, QLabel*> etiCampo;          // 1 to 11, 60, 61, 80
    std::array<QLabel*, 3> etiNombre{};
    std::array<QToolButton*, 3> btnBuscar{};  // 1 and 2
    QToolButton* btnAbrir5 = nullptr;         // "btnAbrir_5"
    QScrollBar* UpDown1 = nullptr;
    QComboBox *comEstado = nullptr, *comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QPushButton *btnImprimir = nullptr, *btnOpciones = nullptr, *btnSalir = nullptr;
    QTimer* timerBuscar1 = nullptr;           // "timerBuscar_1"

    bool Cargado() const { return cargado_; }

    // The commands, callable by tests as the user's actions are.
    void btnImprimir_Click();
    void btnBuscar_Click(int indice);
    void btnOpciones_Click();
    void Cerrar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The window's controls, then their places, then their events.
    void CrearCampos();
    void CrearBotones();
    QLayout* DisponerCampos();
    QLayout* DisponerBotones();
    void Conectar();
    void ConectarTeclas();
    void ConectarPistas();

    enum class Modo { Partes, Texto, Banco };
    Modo ModoVentana() const;
    void Form_Load();
    void Form_Activate();
    void prepara_ventana();
    void limpia_campos();
    void bdCampo_LostFocus(int indice);
    QString ResumenRecibo(const QString& numero) const;

    bool cargado_ = false;
    bool mostrada_ = false;
};
