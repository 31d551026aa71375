#pragma once
// The bill of materials of a composite article, [Articulos Compuestos]: a
// grid of components edited in place through one box laid over the current
// cell, the quantities from pieces and measures, the totals, and the total
// handed to one of the nine prices of the article window that opened it.
// One instance for the run, modal.

#include "gui/DialogoModal.h"
#include "masters/articles/modComposicion.h"

#include <QPointer>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolBar;

class frmArticulosCompuestos : public DialogoModal, public UnaInstancia<frmArticulosCompuestos> {
    Q_OBJECT
    Q_PROPERTY(QString ArticuloPadre MEMBER ArticuloPadre)
    Q_PROPERTY(QString DescripcionPadre MEMBER DescripcionPadre)
    Q_PROPERTY(QObject* VentanaArticulos READ LeerVentana WRITE PonerVentana)

public:
    explicit frmArticulosCompuestos(QWidget* parent = nullptr);
    // Registers the shared instance as "frmArticulosCompuestos".
    static void Registrar();

    QString ArticuloPadre;
    QString DescripcionPadre;
    // The article window whose pending price "Ajustar Precio" sets.
    QObject* LeerVentana() const { return ventana_; }
    void PonerVentana(QObject* v) { ventana_ = v; }

    QToolBar* toolFichero = nullptr;
    std::map<int, QLabel*> etiNombre;  // 0 reference, 1 description, 7 total, 8 cost sum
    QLabel* etiEuro_7 = nullptr;
    QLabel* picEuro_7 = nullptr;
    QLabel* picPts_7 = nullptr;
    QTableWidget* gridArticulos = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    QPushButton* btnAjustar = nullptr;
    QComboBox* comPVP = nullptr;
    QTimer* timerBuscar_9 = nullptr;   // "  F4  Buscar Referencia"
    QTimer* timerBuscar_10 = nullptr;  // "  F4 Buscar Tarifa "

    bool Modificado() const { return modificado_; }
    const composicion::Composicion& Lineas() const { return lineas_; }

    // The commands, callable by tests as the user's actions are.
    void guarda_registro();
    void cancela_registro();
    void inserta_linea();
    void elimina_linea();
    void imprime_composicion();
    void btnAjustar_Click();
    void toolFichero_ButtonClick(const QString& clave);
    static QString Pista(int posicion);

    void done(int r) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void prepara_rejilla();
    void limpia_todo();
    void muestra_registro();
    bool escribe_registro();
    // The close-time question; false when the window stays open.
    bool pregunta_guardar();
    void Marcar(bool modificado);
    // The model's lines and totals onto the grid and its labels.
    void Pintar();
    void PintarTotales();
    int Fila() const;
    int Columna() const;
    void Situar(int fila, int columna);
    // The box over the current cell: its own text (tecleado empty) or what was typed.
    void edita_celda(const QString& tecleado);
    bool Editando() const;
    // The box's text into its cell and the recomputation its column asks for.
    void CerrarCaja();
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

    composicion::Composicion lineas_;
    QPointer<QObject> ventana_;
    bool modificado_ = false;
    bool hayRegistros_ = false;
    bool confirmado_ = false;
    bool cerrando_ = false;  // a programmatic focus move: the grid's focus rule waits
    int filaEdit_ = -1;
    int columnaEdit_ = -1;
};
