#pragma once
// The window every document kind is kept in: the toolbar of record commands
// with its print drop-down, the series and number boxes above the header's
// other boxes, the tabs, the line grid over the cycle's line model, the foot
// of totals, the shortcut keys and the status-bar hints. A document window is
// its header layout, its data (DatosDocumento) and its own controls.
//
// The opener names the kind (NombreDocumento) after creating the window, so
// the window loads when it is first shown.

#include "documents/design/CicloDocumento.h"

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolBar;
class QPushButton;
class RejillaLineas;

// The growth of a window (height or width) to fill the main window: the free
// room (main window, less the window, less the margin, in twips) when it is
// more than 200 twips, else 0.
int AjusteVentana(int principal, int ventana, int margen);

class frmDocumento : public QWidget, public VistaDocumento {
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)
    Q_PROPERTY(QString CodigoBusqueda MEMBER CodigoBusqueda)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
    Q_PROPERTY(QString ActualizaPVP MEMBER ActualizaPVP)
    Q_PROPERTY(int HelpContextID MEMBER temaAyuda_)

public:
    ~frmDocumento() override;

    QString NombreDocumento;
    // Used once, at the next activation.
    QString CodigoBusqueda;
    int CreandoAlta = 0;
    QString ActualizaPVP;

    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    QTableView* gridArticulos = nullptr;
    // The same grid as the keyboard line grid, with its editor txtEdit.
    RejillaLineas* rejillaLineas = nullptr;
    // The line commands beside the grid.
    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    QPushButton* btnArtPartida = nullptr;
    QTableWidget* gridBases = nullptr;
    std::map<int, QLineEdit*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QLabel*> etiImportes;
    QMenu* menuImprimir = nullptr;

    CicloDocumento* Ciclo() const { return ciclo_.get(); }
    bool carga_correcta() const { return carga_correcta_; }
    QWidget* Control(int indice) const;

    // The event layer, callable by tests as the user's actions are.
    void Form_Load();
    void Form_Activate();
    void toolFichero_ButtonClick(const QString& clave);
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas);
    bool Form_KeyPress(int tecla);
    // The line keys: Ctrl+N, keypad + and F5 a new line, Ctrl+E and F11 delete
    // it, Ctrl+P a subtotal line; each only while its button is enabled.
    bool TeclaLinea(int tecla, Qt::KeyboardModifiers mayusculas, bool tecladoNumerico);
    void tabFichero_Click();
    QString Pista(int posicion) const;
    // The print formats of the drop-down, "<code> - <description>".
    QStringList Formatos() const;

    // VistaDocumento.
    QString Texto(int indice) const override;
    void PonerTexto(int indice, const QString& texto) override;
    bool Marcado(int indice) const override;
    void Marcar(int indice, bool marcado) override;
    QStringList Entradas(int indice) const override;
    int Entrada(int indice) const override;
    void ElegirEntrada(int indice, int entrada) override;
    void PonerNombre(int indice, const QString& texto) override;
    void HabilitarCampo(int indice, bool habilitado) override;
    void LimitarCampo(int indice, int tamano) override;
    void HabilitarTodo(bool habilitado) override;
    void HabilitarBotones(int modo, bool habilitado) override;
    void Enfocar(int indice) override;
    void MostrarPrimeraPestana() override;
    void LimpiarOtros() override;
    void MostrarTotales(const FigurasPantalla* figuras) override;
    void MostrarMoneda(int moneda) override;
    QString Etiqueta(int indice) const override;
    QString Titulo() const override;
    bool ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                        QString& resultado2) override;
    QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& serie,
                             const QString& numero) override;
    void Imprimir(const QString& tabla, std::int32_t codigoFormato, const QString& registro, const QString& formato) override;
    void Cerrar() override;

protected:
    explicit frmDocumento(QWidget* padre);

    // The kind's data, from NombreDocumento.
    virtual DatosDocumento CrearDatos() const = 0;
    // What a kind sets up once its data is known (lists, captions).
    virtual void inicializa_textos() {}
    // The tab each tab's click focuses: a box index, or -1 for the window's own control.
    virtual int PrimerCampoPestana(int pestana) const;
    virtual QWidget* PrimerControlPestana(int pestana) const;
    // A key of the kind's own, seen before the frame's shortcuts; true when taken.
    virtual bool TeclaPropia(int, Qt::KeyboardModifiers) { return false; }
    // What a kind does first when the window is activated again; true when that was all.
    virtual bool ActivacionPropia() { return false; }

    // Building blocks. The series, number and date boxes are the frame's.
    QLineEdit* CrearCaja(int indice, int longitud);
    // A whole number: digits only, pasted text too (a paste of anything else is refused whole).
    QLineEdit* CrearEntero(int indice, int longitud);
    QLineEdit* CrearDecimal(int indice, int longitud);
    QLineEdit* CrearFecha(int indice);
    QCheckBox* CrearCasilla(int indice, const QString& nombre, const QString& texto);
    QComboBox* CrearLista(int indice, const QString& nombre);
    QLabel* CrearEtiqueta(int indice, const QString& texto);
    QLabel* CrearNombre(int indice);
    // A control that habilita_todo and inhabilita_todo switch.
    void Habilitable(QWidget* control) { habilitables_.push_back(control); }
    QGridLayout* Cabecera() const { return cabecera_; }
    // The tabs' pages, in order, each with its grid.
    QGridLayout* Pestana(int i) const { return pestanas_.at(static_cast<std::size_t>(i)); }
    void AnadirPestana(const QString& titulo);
    // The foot's commission label and its other amounts are the kind's.
    QLabel* CrearImporte(int indice);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CrearRejillas();
    void CrearPie(QGridLayout* pie);
    void ConectarCaja(int indice, QLineEdit* caja);
    void ajusta_altura();
    void LeerAnchos();
    void GuardarAnchos();
    void LlenarFormatos();
    QAction* Boton(const QString& clave) const;
    void PasarPestana(int paso);

    std::unique_ptr<CicloDocumento> ciclo_;
    std::map<int, QWidget*> controles_;
    std::vector<QWidget*> habilitables_;
    std::vector<QGridLayout*> pestanas_;
    std::array<int, lineas::kColumnas> anchosLeidos_{};  // twips, as read at load
    QGridLayout* cabecera_ = nullptr;
    QLabel* etiEuro_ = nullptr;
    QLabel* picEuro_ = nullptr;
    QLabel* picPts_ = nullptr;
    int temaAyuda_ = 0;
    bool cargada_ = false;
    bool carga_correcta_ = false;
    bool activando_ = false;
};
