#pragma once
// What the two label windows share: the boxes of the copies, the range of
// codes and where on the sheet printing starts, the names shown beside the
// range and their look-ups, the printer box and its set-up, the print,
// sheet options and exit buttons; the keys (F4 on a bound opens its look-up,
// Ctrl+S closes, Enter and Esc move), the hints, the load at the first
// showing and a window whose load failed closed at its activation. Each
// window makes the pieces where its design puts them (their order is the
// focus order) and gives its look-ups, names and print run.

#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

class VentanaEtiquetas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)

public:
    QString tabla;

    // 0 the copies, 1 and 2 the range, 3 the row and 4 the column to start
    // from; a window may have more.
    std::vector<QLineEdit*> bdCampo;
    std::array<QLabel*, 3> etiNombre{};      // 1 and 2: the range's names
    std::array<QToolButton*, 3> btnBuscar{};  // 1 and 2
    QComboBox* comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QPushButton *btnImprimir = nullptr, *btnOpciones = nullptr, *btnSalir = nullptr;
    QScrollBar* UpDown1 = nullptr;
    QTimer* timerBuscar1 = nullptr;  // "timerBuscar_1"

    bool Cargado() const { return cargado_; }

    // The commands, callable by tests as the user's actions are.
    virtual void btnImprimir_Click() = 0;
    virtual void btnBuscar_Click(int indice) = 0;
    void btnOpciones_Click();
    void Cerrar();

protected:
    explicit VentanaEtiquetas(QWidget* padre);

    void CrearCajas(int cuantas);
    // The names beside the range, at least this wide, and their look-up buttons.
    void CrearBusquedas(int anchoNombre);
    void CrearImpresora();
    void CrearPropiedades();
    // Imprimir, the sheet's options under this caption, Salir.
    void CrearOrdenes(const QString& opciones);
    void CrearCopias(int maximo, QWidget* padre);
    // The events of the pieces and the window's keys and hints; after every piece is made.
    void ConectarComun();

    // The window's own set-up at its load, before the boxes are emptied; the
    // copies, row and column then show "1" and the printers are listed.
    virtual void prepara_ventana() = 0;
    virtual void limpia_campos();
    virtual void AlCargar() {}
    // Activated after a good load.
    virtual void Activada() {}
    // The name of the bound's text, written beside it when it is left.
    virtual void MostrarNombre(int indice) = 0;
    // A key of the window's own, seen before Enter and Esc; true when taken.
    virtual bool TeclaPropia(QKeyEvent*) { return false; }
    virtual bool ReclamaTecla(const QKeyEvent*) const { return false; }
    virtual QString PistaImprimir() const;

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    bool cargado_ = false;

private:
    void Form_Load();
    void Form_Activate();
    void bdCampo_LostFocus(int indice);

    bool mostrada_ = false;
};
