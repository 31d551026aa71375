#pragma once
// The frame of both composition windows: a grid of components edited in
// place through one box laid over the current cell, the fill of a line from
// its article, lines inserted and deleted, the quantities from pieces and
// measures, the totals in both currencies, the look-ups (articles, tariff
// prices), the quantity prompt, the toolbar, the keys and the save question.
// A window derives from it, builds its header and foot around the shared
// controls (Montar) and says what sets it apart (Forma, and the hooks: its
// header texts, where its rows are read from and written to, the subtitles
// of its print and what "Ajustar" does). Columns are named by the model's
// columns (composicion::Columna); a window without "Coste" shows one column
// less, and the grid's columns follow.

#include "core/CicloRejilla.h"
#include "core/modComposicion.h"
#include "gui/DialogoModal.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolBar;

class DialogoComposicion : public DialogoModal, public CicloRejilla {
    Q_OBJECT

public:
    struct Forma {
        composicion::Variante variante;
        QString pregunta;                   // the unsaved-changes question on closing
        std::function<QString(int)> pista;  // the toolbar's hint by position
        // Precio opens on typing and double click too (otherwise by F4 only).
        bool precioTecleado = false;
        // A filled reference goes on from the fill's column by the Enter
        // rule (otherwise the fill's column is final).
        bool avanzaTrasRelleno = false;
    };

    DialogoComposicion(Forma forma, QWidget* parent);

    QToolBar* toolFichero = nullptr;
    std::map<int, QLabel*> etiNombre;  // 7 the total; the window adds its own
    QLabel* etiEuro_7 = nullptr;
    QLabel* picEuro_7 = nullptr;
    QLabel* picPts_7 = nullptr;
    QTableWidget* gridArticulos = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    QPushButton* btnAjustar = nullptr;
    QTimer* timerBuscar_9 = nullptr;   // "  F4  Buscar Referencia"
    QTimer* timerBuscar_10 = nullptr;  // "  F4 Buscar Tarifa "

    const composicion::Composicion& Lineas() const { return lineas_; }
    // The grid's column of a model column (-1: not shown) and back.
    int ColumnaRejilla(int columna) const;
    int ColumnaModelo(int columnaRejilla) const;

    // The commands, callable by tests as the user's actions are (with
    // CicloRejilla's guarda_registro and cancela_registro).
    void inserta_linea();
    void elimina_linea();
    void imprime_composicion();
    void toolFichero_ButtonClick(const QString& clave);
    virtual void btnAjustar_Click() = 0;

    void done(int r) override;

protected:
    // The window's own part of each load, before the grid is laid out and
    // filled: where it stands, and whether its table holds any row.
    virtual bool Preparar() = 0;
    // The header's texts and the caption for the composition about to show.
    virtual void PonerCabecera() = 0;
    // The stored composition into the model; Origen::Articulo marks it changed.
    virtual composicion::Origen CargarLineas(composicion::Composicion& lineas) = 0;
    // The model's lines stored; throws on a failure (the transaction undone).
    virtual void EscribirLineas(const composicion::Composicion& lineas) = 0;
    // The two subtitles of the printed list.
    virtual std::pair<QString, QString> Subtitulos() const = 0;

    // Lays the window out: its header, the toolbar, the caption over the
    // grid, the grid with its row buttons, then its foot. pasar are the
    // window's captions that clear the status hint under the mouse.
    void Montar(QLayout* cabecera, QWidget* rotuloRejilla, QLayout* pie, std::initializer_list<QWidget*> pasar);
    // A framed figure at the right, as the totals show.
    QLabel* Cifra(const QString& nombre);
    // A framed text, as the header's values show.
    QLabel* Recuadro(const QString& nombre);
    // The box's text into its cell and the recomputation its column asks
    // for; false when the cell refused it (AvisoTecleado): after its message
    // the box stays open on the text, its cell current, and the command that
    // asked must not go on.
    bool CerrarCaja();

    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void prepara_rejilla();
    void limpia_todo();
    void muestra_registro();
    // CicloRejilla.
    void HabilitarGuardar(bool habilitado) override;
    QString Titulo() const override { return windowTitle(); }
    bool ConfirmarEdicion() override { return CerrarCaja(); }
    void DescartarEdicion() override { DescartarCaja(); }
    bool Escribir() override;
    void Releer() override { muestra_registro(); }
    // The model's lines and totals onto the grid and its labels.
    void Pintar();
    void PintarTotales();
    int Fila() const;
    int Columna() const;  // the model's column of the current cell
    void Situar(int fila, int columna);
    bool Editable(int columna) const;
    // The box over the current cell: its own text (tecleado empty) or what was typed.
    void edita_celda(const QString& tecleado);
    bool Editando() const;
    // The box hidden, its text dropped.
    void DescartarCaja();
    bool tecla_edicion(QKeyEvent* k);
    bool TeclaRejilla(QKeyEvent* k);
    bool TeclaVentana(QKeyEvent* k);
    void BuscarReferencia();
    void BuscarTarifa();
    void PedirCantidad();
    // Runs the fill of a line, answers an unknown reference and places the cursor.
    composicion::Relleno Rellenar(int fila, const QString& referencia);
    void MoverSiguienteEntrada();
    void PistasSegunColumna();

    Forma forma_;
    std::vector<int> columnas_;  // the model's column of each grid column
    composicion::Composicion lineas_;
    bool hayRegistros_ = false;
    bool confirmado_ = false;
    bool cerrando_ = false;  // a programmatic focus move: the grid's focus rule waits
    int filaEdit_ = -1;
    int columnaEdit_ = -1;
};
