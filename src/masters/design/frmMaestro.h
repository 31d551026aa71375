#pragma once
// The window every master file is kept in: the toolbar of record commands,
// the code and name boxes above a tabbed pane whose general tab holds the
// record's other boxes, the shortcut keys, the status-bar hints, the opening
// at a code and the quick add. A master window is its field layout, its data
// (DatosMaestro) and its own field rules.

#include "gui/BarraFichero.h"
#include "masters/design/CicloMaestro.h"
#include "masters/design/PestanaFicha.h"
#include "gui/VistaControles.h"

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class PestanaFicha;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolBar;

namespace impresion {
struct FuenteImpresion;
class Superficie;
}  // namespace impresion

class frmMaestro : public QWidget, public VistaControles<VistaMaestro> {
    Q_OBJECT
    Q_PROPERTY(QString AltaRapida WRITE EstablecerAltaRapida READ LeerAltaRapida)
    Q_PROPERTY(int CreandoAlta WRITE EstablecerCreandoAlta READ LeerCreandoAlta)
    Q_PROPERTY(QString CodigoBusqueda WRITE EstablecerCodigoBusqueda READ LeerCodigoBusqueda)
    Q_PROPERTY(int HelpContextID MEMBER temaAyuda_)

public:
    // What a window gives the frame: its caption, help topic and data.
    struct Configuracion {
        QString titulo;
        int temaAyuda = 0;
        DatosMaestro datos;
        TipoBarra barra = TipoBarra::Maestro;
        // A row window (treasury): no tabs and no code and name boxes above
        // them; the window lays out every box, box 1 among them.
        bool sinPestanas = false;
        // The head's captions, and a code box that takes any character (a text key).
        QString rotuloCodigo = QStringLiteral("Código:");
        QString rotuloNombre = QStringLiteral("Nombre:");
        bool codigoTexto = false;
        // A number box between the code and the name (the name then is box
        // 2, DatosMaestro::campoNombre): its caption and its digits.
        QString rotuloNumero;
        int longitudNumero = 2;
        // The window's own toolbar, separators included; empty: barra's.
        std::vector<BotonFichero> botones;
        // "imprimir" is a drop-down of the print formats of the window's
        // table (its Fichero), filled at load; the button and Ctrl+I print
        // with the first one, and do nothing when there is none.
        bool formatosImpresion = false;
        // The toolbar's hints in the window's own status bar "PanelFichero"
        // (panel 1), emptied over the window's background, boxes and labels,
        // instead of in the main window's.
        bool panelPropio = false;
    };
    ~frmMaestro() override;

    // The members another window sets before showing this one. Each is used
    // once, at the next activation.
    void EstablecerAltaRapida(const QString& codigo) { AltaRapida = codigo; }
    QString LeerAltaRapida() const { return AltaRapida; }
    void EstablecerCreandoAlta(int indice) { CreandoAlta = indice; }
    int LeerCreandoAlta() const { return CreandoAlta; }
    void EstablecerCodigoBusqueda(const QString& codigo) { CodigoBusqueda = codigo; }
    QString LeerCodigoBusqueda() const { return CodigoBusqueda; }

    QString AltaRapida;
    int CreandoAlta = 0;
    QString CodigoBusqueda;

    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    QMenu* menuFormatos = nullptr;  // with Configuracion::formatosImpresion
    QStatusBar* PanelFichero = nullptr;  // with panelPropio only
    std::map<int, QWidget*> bdCampo;  // QLineEdit, or QPlainTextEdit for notes

    CicloMaestro& Ciclo() { return *ciclo_; }
    const CicloMaestro& Ciclo() const { return *ciclo_; }
    bool carga_correcta() const { return carga_correcta_; }

    // The event layer, callable by tests as the user's actions are.
    void Form_Activate();
    virtual void toolFichero_ButtonClick(const QString& clave);
    // A shortcut of the window; true when it took the key.
    virtual bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas);
    // Enter and Esc; true when the key was taken (then dropped).
    bool Form_KeyPress(int tecla);
    // Whether a key is the window's own, ahead of any menu shortcut and of
    // what the focused box would do with it.
    virtual bool ReclamaTecla(int tecla, Qt::KeyboardModifiers mayusculas) const;
    // Empties panel 1 of the window's own status bar.
    void limpia_panel_fichero();
    virtual void tabFichero_Click();
    // The status-bar hint of a toolbar position (1-based); empty for none.
    virtual QString Pista(int posicion) const;
    // The hint of a button by its key, built from the window's words.
    QString PistaBoton(const QString& clave) const;
    // The record shown printed with a print format (the text of a format
    // entry, "3 - Parte"): nothing for none; refused while a record is being
    // added; after the unsaved-changes question, through the print window.
    virtual void ImprimirConFormato(const QString& formato);
    // The notes of the record on show (button, Alt+T, F10); a record still
    // being added has none yet, which is said instead.
    void AbrirAnotacionesFicha(const QString& fichero, const QString& codigo);
    void PestanaSeleccionada(int pestana);
    // Ctrl+Tab and Ctrl+PgDn (+1), Ctrl+Shift+Tab and Ctrl+PgUp (-1).
    void PasarPestana(int paso);

    // A list tab after the general one, with its caption.
    void AnadirPestana(PestanaFicha* pestana, const QString& titulo);
    // A list tab of kind T (figures, documents) whose controls are made the
    // first time it is chosen or reached: the window opens without them.
    template <class T, class Definicion>
    T* AnadirPestanaAlUsarla(const VinculoFicha& vinculo, Definicion definicion, const QString& titulo) {
        auto* p = new T(vinculo, std::move(definicion), this, PestanaFicha::Creacion::AlUsarla);
        AnadirPestana(p, titulo);
        return p;
    }
    // A further tab of record boxes, whose box primerCampo gets the focus
    // when the tab is chosen.
    void AnadirPestanaCampos(QWidget* pestana, const QString& titulo, int primerCampo);
    // The words of the window's records for its tabs.
    VinculoFicha Vinculo(const QString& campoArticulo) const;

    // VistaMaestro beyond the controls.
    void MostrarPestanaGeneral() override;
    void LimpiarPestanas() override;
    bool OrdenCodigoPulsado() const override;
    void PulsarOrden(bool codigo) override;
    bool ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                        QString& resultado2) override;

protected:
    frmMaestro(Configuracion configuracion, QWidget* padre);

    // Building blocks of a window's layout. Code and name boxes are made by
    // the frame above the tabs; a window adds its other boxes to General().
    // longitud: the characters the user may type or paste, 0 for no limit
    // (a box bound to a text field never takes more than the field holds).
    QLineEdit* CrearCaja(int indice, int longitud);
    // A number box: right-aligned, its keys filtered as whole or decimal numbers.
    QLineEdit* CrearNumero(int indice, int longitud, bool decimal, bool negativo = true);
    // A date box: completed and checked when it is left ("5/3/26" becomes "05-03-2026").
    QLineEdit* CrearFecha(int indice);
    QPlainTextEdit* CrearNotas(int indice);
    // A person's address and contact boxes with their labels, from row 0 of
    // g: Domicilio; Cod. Postal and Población; Provincia and País; Telefono
    // 1 and 2; Fax and E-Mail.
    struct CajasDomicilio {
        int domicilio, postal, poblacion, provincia, pais, telefono1, telefono2, fax, email;
    };
    void CrearDomicilio(QGridLayout* g, const CajasDomicilio& c);
    // A Yes/No field's check box and a list-valued field's drop-down list,
    // named as the window names them ("chkDual", "comEstado"); their index
    // stands beside the boxes' in DatosMaestro::campos.
    QCheckBox* CrearCasilla(int indice, const QString& nombre, const QString& texto);
    // An option button of a group: choosing one clears the others of its
    // group; the program may clear them all. It reads as a check box.
    QRadioButton* CrearOpcion(int indice, int grupo, const QString& nombre, const QString& texto);
    QComboBox* CrearLista(int indice, const QString& nombre, const QStringList& entradas);
    QLabel* CrearEtiqueta(int indice, const QString& texto);
    // A caption and its control in a grid row; the control spans ancho columns.
    void Par(QGridLayout* g, int fila, int columna, int indice, const QString& rotulo, QWidget* control, int ancho = 1);
    // A number box left: its number shown again in the general form ("5,00" → "5"); an empty box stays empty.
    void RehacerNumero(int indice);
    QWidget* General() const { return general_; }
    // The grid above the tabs that holds the code and name boxes (row 0):
    // a window with more boxes of its own there adds them below.
    QGridLayout* RejillaCabecera() const { return cabecera_; }
    QGridLayout* RejillaGeneral() const { return rejilla_; }
    // The head above the tabs: code and name in row 0, columns 0 to 3 (to 5
    // with a number box between them).
    QGridLayout* Cabecera() const { return cabecera_; }
    // Chooses a tab without moving the focus into it.
    void MostrarPestanaSinFoco(int pestana);
    // Enter or Esc in a record box that the window handles itself, after the
    // frame's own rules of the notes and of the code and name boxes and
    // before the move to the next or previous field; true when it took the key.
    virtual bool TeclaCampo(bool intro, QWidget* campo) {
        (void)intro;
        (void)campo;
        return false;
    }
    // Further data tabs ahead of the list tabs, whose boxes are made
    // together the first time one of them is shown or chosen, or one of
    // their controls is reached: the window opens without them. `hacer`
    // lays out the pages' grids, in the order of their titles.
    void AnadirPaginasAlUsarlas(const QStringList& titulos, std::function<void(const std::vector<QGridLayout*>&)> hacer);
    // The controls just made show the record the cycle stands on.
    void ControlesHechos(const std::vector<int>& indices) override;
    // The head of a record's printed card: a blank line, the title centred in
    // Arial 14 bold, a blank line; the surface is left in Arial 10 bold,
    // which is given back for the lines that follow.
    static impresion::FuenteImpresion ImprimirTituloFicha(impresion::Superficie& s, const QString& titulo);
    // The control that takes the focus when tab `pagina` is chosen: the
    // first box given for it (the general tab's, or AnadirPestanaCampos');
    // nullptr leaves the focus where it is.
    virtual QWidget* PrimerControlPagina(int pagina) const;
    // The first box of the general tab, focused when that tab is chosen.
    void EstablecerPrimerCampoGeneral(int indice) { primerGeneral_ = indice; }
    // The code box's look-up when it is left, and whatever else a window checks.
    virtual void bdCampo_LostFocus(int indice);

    // The window's load: to be called by the window once its layout is built.
    void Form_Load();
    // A window whose table is named after it is made (NombreDocumento) gives
    // its caption and data here, before its load.
    void EstablecerDatos(const QString& titulo, DatosMaestro datos);
    // A window with rules of its own gives its cycle here (the default is the design's).
    virtual std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CrearBarra();
    void CargarFormatos();
    void ImprimirPrimerFormato();
    void ConectarCaja(int indice, QWidget* caja);
    void ConectarControl(int indice, QWidget* control);
    // The pointer over the control clears the hint, wherever the window shows it.
    void LimpiarAlPasar(QWidget* control);
    bool EsUltimo(const QWidget* w) const;
    // The focus of a window whose boxes are all locked (an empty table):
    // the tab strip, or the window itself when it has none.
    void FocoSinCampos() override;
    void HabilitarOtros(bool habilitado) override;
    const std::vector<BotonFichero>& Botones() const;
    QString Clave(int posicion) const;
    QAction* Boton(const QString& clave) const;
    PestanaFicha* PestanaActual() const;

    Configuracion conf_;
    std::unique_ptr<CicloMaestro> ciclo_;
    std::multimap<int, QRadioButton*> opciones_;  // by group
    QWidget* general_ = nullptr;
    QGridLayout* rejilla_ = nullptr;
    QGridLayout* cabecera_ = nullptr;
    std::vector<PestanaFicha*> pestanas_;
    std::map<const QWidget*, int> primerosPestanas_;  // the fields tabs' first boxes
    std::vector<const QWidget*> paginasAlUsarlas_;
    QActionGroup* grupoOrden_ = nullptr;
    int primerGeneral_ = -1;
    int temaAyuda_ = 0;
    bool carga_correcta_ = false;
    bool mover_foco_ = true;
    bool conectada_ = false;
    bool activando_ = false;
};
