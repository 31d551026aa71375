#pragma once
// The stock and price grid: the description, stock and first tariff price of
// a chosen set of articles edited in one keyboard grid, the price with the
// article's IVA beside the price, either following the other, and the edits
// saved back into [Articulos].

#include "core/CicloRejilla.h"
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

class frmArticulosMantenimiento : public DialogoModal, public CicloRejilla {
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

    void limpia_pestaña_general();
    void limpia_todo() { limpia_pestaña_general(); }
    void actualiza_lista();
    void cierra_ventana();
    // Escape and the close box ask as "salir" does.
    void reject() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // CicloRejilla: a save stores the edited rows and reads nothing back; a
    // cancel reads the list again, changed or not.
    void HabilitarGuardar(bool habilitado) override;
    QString Titulo() const override { return windowTitle(); }
    bool ConfirmarEdicion() override;
    void DescartarEdicion() override;
    bool Escribir() override;
    void Releer() override { actualiza_lista(); }

private:
    void inicializa_textos();
    void inicio_rejilla();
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
    QString palabraArticulo_, palabraDel_, palabraUn_;
    bool cerrando_ = false;
};
