#pragma once
// The pieces every listing window of the reports builds the same way: the
// toolbar of outputs, the report list in Courier New, the printer box and its
// set-up, the font of the lists and the sort by a heading; and the frame of
// the listing windows themselves (`VentanaListado`).

#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

class ModeloRegistros;
class QCheckBox;
class QEvent;
class QLineEdit;
class QObject;
class QComboBox;
class QProgressBar;
class QScrollBar;
class QToolBar;
class QToolButton;
class QTreeView;

// "pantalla", "impresora", "archivo" | "fuente", "seleccion" | "salir"; each
// button calls boton with its key.
QToolBar* BarraListado(QWidget* padre, std::function<void(const QString& clave)> boton);
QTreeView* ListaInforme(QWidget* padre, const char* nombre, ModeloRegistros* modelo);
// The installed printers with the current one shown; the button enabled with them.
void LlenarImpresoras(QComboBox* impresoras, QToolButton* propiedades);
// The label sheet's options over a label window; nothing is read back, the
// next print reads the sheet afresh.
void AbrirOpcionesEtiquetas(QWidget* padre);
// The printer set-up: the chosen printer and orientation become the program's.
void PropiedadesImpresora(QComboBox* impresoras);
// The font dialog on the first list; every list takes the result.
void CambiarFuente(std::initializer_list<QTreeView*> listas);
// The up arrow turns down; anything else sorts ascending with the up arrow.
void OrdenarPorCabecera(ModeloRegistros* modelo, int columna);
// The window keys of a listing window, seen by its event filter: F5, F8, F9
// and Ctrl+S press the toolbar's keys (taken before any main-window
// shortcut), Ctrl+F is swallowed, Enter and Esc move the focus (not while a
// list's drop-down is open). True when the event was taken.
bool TeclaListado(QObject* o, QEvent* e, const std::function<void(const QString& clave)>& boton);

// What the free listing and the selections share: the bar of outputs and its
// keys, the company header box, the copies, the printer box and its set-up,
// the progress, the report list; the load at the first showing, a window
// whose load failed closed at its activation, the selected rows printed and
// the list written to a text file. Each window makes the pieces where its
// design puts them (their order is the focus order).
class VentanaListado : public QWidget {
    Q_OBJECT

public:
    ~VentanaListado() override;

    QToolBar* toolListados = nullptr;
    QCheckBox* chkCabecera = nullptr;
    QLineEdit* bdCampo0 = nullptr;  // objectName "bdCampo_0": the copies
    QScrollBar* UpDown1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QProgressBar* pbListados = nullptr;
    QTreeView* lvListados = nullptr;

    // The toolbar commands by key; a key that matches none does nothing.
    void Boton(const QString& clave);
    virtual void muestra_listado() = 0;
    virtual void imprime_listado() = 0;
    void imprime_seleccion();
    void graba_fichero();
    virtual void cambia_fuente();
    // The name the file dialog proposes.
    virtual QString FicheroPropuesto() const = 0;
    ModeloRegistros* Modelo_() const { return modelo_; }

protected:
    explicit VentanaListado(QWidget* padre) : QWidget(padre) {}

    void CrearBarra();
    void CrearCabecera();
    void CrearCopias();
    void CrearImpresora();
    void CrearProgreso();
    void CrearLista();

    // The window's own set-up at its load; the copies ("1"), the printers and
    // "Cabecera Emp." come after it, then Colocar, then the centring.
    virtual void Preparar() = 0;
    virtual void Colocar() {}
    // Activated after a good load.
    virtual void Activada() {}
    // Every pending row read before an output.
    virtual void LeerTodo() {}
    // The count line a written list carries.
    virtual QString LineaCuenta() const = 0;
    // A key or event the window takes itself, after the bar's keys.
    virtual bool FiltroPropio(QObject* o, QEvent* e);
    void Cerrar();

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The range boxes, whose text is selected when they take the focus.
    std::vector<QLineEdit*> limites_;
    ModeloRegistros* modelo_ = nullptr;
    bool carga_correcta_ = false;

private:
    void Form_Load();
    void Form_Activate();

    bool cargada_ = false;
};
