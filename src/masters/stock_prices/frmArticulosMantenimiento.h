#pragma once
// The stock and price grid: the description, stock and first tariff price of
// a chosen set of articles edited in one keyboard grid, the price with the
// article's IVA beside the price, either following the other, and the edits
// saved back into [Articulos].

#include "gui/DialogoModal.h"
#include "masters/stock_prices/modArticulosMantenimiento.h"

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;
class RejillaEditable;

class frmArticulosMantenimiento : public DialogoModal {
    Q_OBJECT
public:
    explicit frmArticulosMantenimiento(QWidget* padre = nullptr);
    static void Registrar();

    QToolBar* toolFichero = nullptr;
    QToolBar* toolLista = nullptr;
    QRadioButton* optTodos = nullptr;
    QRadioButton* optSeleccion = nullptr;
    QRadioButton* optBusqueda = nullptr;
    QGroupBox* frameSeleccion = nullptr;
    QComboBox* comCampoSeleccion = nullptr;
    std::array<QLabel*, 2> etiCampo{};
    std::array<QLineEdit*, 2> texSeleccion{};
    QGroupBox* frameBusqueda = nullptr;
    QComboBox* comCampoBusqueda = nullptr;
    QLineEdit* texBusqueda = nullptr;
    QRadioButton* optBusEmpieza = nullptr;
    QRadioButton* optBusContiene = nullptr;
    QRadioButton* optBusTermina = nullptr;
    RejillaEditable* gridArticulos = nullptr;

    bool Modificado() const { return modificado_; }

    void limpia_pestaña_general();
    void limpia_todo() { limpia_pestaña_general(); }
    void actualiza_lista();
    void guarda_registro();
    void cancela_registro();
    void cierra_ventana();
    // Escape and the close box ask as "salir" does.
    void reject() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void inicializa_textos();
    void inicio_rejilla();
    void marca_sin_cambios();
    void Marcar();
    // True when the user cancelled (or a Yes could not save everything); No
    // drops the edits and clears the changed state.
    bool pregunta_guardar();
    // The commands that drop the grid's rows (F5, F10, their buttons, Enter
    // in the last filter box) ask about unsaved edits first.
    void Rellenar();
    void Limpiar();
    void ElegirOpcion(QRadioButton* opcion);
    mantenimiento::Filtro FiltroActual() const;
    // The row's other price, from the price just committed into 'columna'.
    void RecalcularPrecio(int fila, int columna);
    QString Pista(int posicion) const;
    bool Tecla(QKeyEvent* k);
    void Pulsar(const QString& clave);

    // What the fill put into each row, its IVA, and whether it was edited since.
    struct Leida {
        mantenimiento::Textos celdas;
        float iva = 0;
        bool editada = false;
    };
    std::vector<Leida> leidas_;
    QString pregunta_;
    QString palabraArticulo_, palabraDel_, palabraUn_;
    bool modificado_ = false;
    bool cerrando_ = false;
};
