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
#include "documents/design/RejillaLineas.h"
#include "documents/modLineasVenta.h"
#include "gui/VistaControles.h"

#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QTableView;
class QTableWidget;
class QToolBar;
class QPushButton;
class RejillaLineas;

// The growth of a window (height or width) to fill the main window: the free
// room (main window, less the window, less the margin) when it is more than
// 200 twips, else 0.
ui::Longitud AjusteVentana(ui::Longitud principal, ui::Longitud ventana, ui::Longitud margen);

class frmDocumento : public QWidget, public VistaControles<VistaDocumento> {
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)
    Q_PROPERTY(QString CodigoBusqueda MEMBER CodigoBusqueda)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
    Q_PROPERTY(QString ActualizaPVP MEMBER ActualizaPVP)
    Q_PROPERTY(int HelpContextID MEMBER temaAyuda_)

public:
    ~frmDocumento() override;

    // The conversion into a later document kind, where the window has one:
    // the kinds offered and the button that converts into the chosen one.
    QComboBox* comConvertir = nullptr;
    QPushButton* btnConvertir = nullptr;

    // A code box of the header with its look-up: the master table and its
    // name field, the look-up's search field, the button's tool tip, the F4
    // hint shown while the box has the focus, and whether F4 opens the list filled.
    struct BusquedaCodigo {
        int caja;
        QString tabla, nombre, campoBusqueda, consejo, pista;
        bool llenarConF4 = true;
    };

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
    std::map<int, QLabel*> etiNombre;
    std::map<int, QLabel*> etiImportes;
    QMenu* menuImprimir = nullptr;
    // A line's article sent to the articles window to be created: the next
    // activation reopens the line editor on its code, so Enter loads it.
    bool altaArticuloPendiente = false;

    CicloDocumento* Ciclo() const { return ciclo_.get(); }
    bool carga_correcta() const { return carga_correcta_; }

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

    // VistaDocumento beyond the controls.
    void PonerNombre(int indice, const QString& texto) override;
    void MostrarPrimeraPestana() override;
    void LimpiarOtros() override;
    void MostrarTotales(const FigurasPantalla* figuras) override;
    void MostrarMoneda(int moneda) override;
    bool ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                        QString& resultado2) override;
    QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& serie,
                             const QString& numero) override;
    void Imprimir(const QString& tabla, std::int32_t codigoFormato, const QString& registro, const QString& formato) override;
    void AbrirDocumento(const QString& tipo, std::int32_t numero) override;

protected:
    explicit frmDocumento(QWidget* padre);

    // The kind's data, from NombreDocumento.
    virtual DatosDocumento CrearDatos() const = 0;
    // What a kind sets up once its data is known (lists, captions).
    virtual void inicializa_textos() {}
    // The tab each tab's click focuses: a box index, or -1 for the window's own control.
    virtual int PrimerCampoPestana(int pestana) const;
    virtual QWidget* PrimerControlPestana(int pestana) const;
    // A key of the kind's own, seen before the frame's shortcuts; true when
    // taken. The frame's: F4 in a code box opens its look-up (the key goes on).
    virtual bool TeclaPropia(int tecla, Qt::KeyboardModifiers mayusculas);
    // What a kind does first when the window is activated again; true when
    // that was all. The frame's: the editor back on a quick-added article.
    virtual bool ActivacionPropia();
    // The quick add of a line's article that is not on file: asked, then the
    // articles window opened on the code; true when it was opened.
    bool AltaRapidaArticulo(const QString& referencia);
    // An article code confirmed in a line (the kinds' carga_articulo): with no
    // code, or an edit not confirmed with Enter, the measures are emptied and
    // nothing is loaded (false). An article not on file empties the line but
    // its code (and its quantity when 'conservarCantidad'), beeps and offers
    // the quick add (true: the cursor is placed). Otherwise the line takes
    // what 'leer' gives, the cursor goes to the first measure or the
    // quantity, and the document is totalled (true).
    bool CargarArticuloEnLinea(int fila, const QString& referencia, const std::function<LineaArticulo()>& leer,
                               bool conservarCantidad);
    // The line grid's keyboard table fed with a kind's rules: the article's
    // load, the measures' quantity, the quantity's check (the totals follow
    // each), the function keys and the hint of each column. A step that fails
    // is reported and leaves the line as far as it was filled.
    struct ReglasLinea {
        std::function<bool(int fila, const QString& referencia)> articulo;
        std::function<void(int fila)> medidas;
        std::function<void(int fila, const QString& cantidad)> cantidad;
        std::function<void(int tecla)> teclas;
        std::function<QString(int columna)> pista;
    };
    void ConfigurarLineas(lineas::TablaColumnas columnas, ReglasLinea reglas);
    // A kind without subtotal lines: no btnArtPartida, Ctrl+P does nothing.
    void QuitarTotalPartida();
    // The line grid's hint timers (timerBuscar_9 to 12) all stopped.
    void ParaPistasLinea();
    // A warning about a line that must not stop the typing: a beep, and the
    // text in the status bar before the column's hint while that line is the
    // current one (no message box takes the keys meant for the next cell).
    void AvisarEnLinea(int fila, const QString& aviso);
    // The measure cells of a line (Uni., NumeroAncho, Ancho, MultiploAncho,
    // NumeroLargo, Largo, MultiploLargo, Alto).
    MedidasLinea MedidasDe(int fila) const;
    // F4 in the line's Artículo: the article look-up with multiple selection.
    // One code goes into the editor; several go on lines of their own from
    // the current one, each loaded by 'cargar', and are totalled once.
    void BuscarArticulosLinea(const std::function<bool(int fila, const QString& referencia)>& cargar);

    // The box, its label, its look-up button and its name label on a row of a grid.
    QLineEdit* CrearCodigo(QGridLayout* g, const BusquedaCodigo& b, const QString& caption, int fila, int columna, int longitud);
    // The look-up of a code box, from F4 or from its button; false for a box without one.
    bool BuscarCodigo(int caja, bool conF4);
    bool eventFilter(QObject* o, QEvent* e) override;

    // The leave rules every document header shares: the number (an existing
    // one typed while adding shows that document once the unsaved-changes
    // question let the new one go, else five digits), the
    // series (while adding: the next number of the series, two digits) and
    // the early-payment discount (discount decimals, totals), the expenses and
    // the shipping (the currency's decimals, totals). False for another box.
    bool ReglaCabecera(int caja);
    // Passing through the party box of a stored, unchanged document without
    // changing its code is no change, whatever the party's copies refilled.
    void ParteSinCambio(bool modificadoAntes, const QString& campo, int caja);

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
    // The conversion list and button (comConvertir, btnConvertir), switched
    // with the record and converting into the kind chosen; the window lays
    // them out. LlenarConversiones offers the kind's targets, the first chosen.
    void CrearConversion();
    void LlenarConversiones();
    void ElegirPrimeraConversion();
    // Header boxes whose leave rule (bdCampo_LostFocus) runs when they lose the focus.
    void ReglasAlSalir(std::initializer_list<int> cajas);
    // The window's leave rule of a header box given to ReglasAlSalir.
    virtual void bdCampo_LostFocus(int caja) { (void)caja; }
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
    void CrearPie(QHBoxLayout* pie);
    // The foot's columns and amounts sized to the longest figure they show.
    void AnchosPie();
    // Tab and Enter follow the window as it reads: the header, the tabs'
    // boxes, the lines, the foot.
    void OrdenarFoco();
    void ConectarCaja(int indice, QLineEdit* caja);
    void ajusta_altura();
    void LeerAnchos();
    void GuardarAnchos();
    void LlenarFormatos();
    // The print command: the kind's first format, as the formats stand now.
    void imprime_primero();
    QAction* Boton(const QString& clave) const;
    // The command of a toolbar key, as its button or its shortcut runs it.
    void Comando(const QString& clave);
    void PasarPestana(int paso);

    std::unique_ptr<CicloDocumento> ciclo_;
    std::vector<BusquedaCodigo> busquedas_;
    // The F4 hint of the code box with the focus, written again every 250 ms
    // (a mouse move clears hints).
    QTimer* timerBuscar_ = nullptr;
    QString pistaCaja_;
    // The line grid's hints: the column's, written again every 250 ms by the
    // one timer of its kind (Artículo, Precio, Dto., any other) while the grid
    // has a current cell and no header box took the focus.
    std::array<QTimer*, 4> timersLinea_{};
    std::function<QString(int columna)> pistaLinea_;
    void PistaLinea(int columna);
    // The hint written for the column: the current line's warning first.
    QString TextoPistaLinea(int columna) const;
    QPersistentModelIndex lineaConAviso_;
    QString avisoLinea_;
    std::vector<QGridLayout*> pestanas_;
    std::array<ui::Longitud, lineas::kColumnas> anchosLeidos_{};     // as read at load
    std::array<ui::Longitud, lineas::kColumnas> anchosMostrados_{};  // as given at load
    QGridLayout* cabecera_ = nullptr;
    QWidget* filaSumas_ = nullptr;  // the three tax sums, under the columns of gridBases
    QLabel* etiEuro_ = nullptr;
    QLabel* picEuro_ = nullptr;
    QLabel* picPts_ = nullptr;
    int temaAyuda_ = 0;
    bool cargada_ = false;
    bool carga_correcta_ = false;
    bool activando_ = false;
    bool totalPartida_ = true;
};
