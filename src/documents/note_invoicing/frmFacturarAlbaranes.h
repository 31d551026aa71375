#pragma once
// The frame the delivery-note invoicing windows share, a view over the
// invoicing engine (modFacturacion): the invoice being made with its header
// over the tabs of its side (four for a client's sales invoice, three for a
// supplier's purchase invoice), the party's notes, the totals, the receipt schedule and the
// printing choice; the header rules, the keys and hints, and the commands on
// the invoice (create, new, cancel, leave). Each window adds its own controls
// below (Columna) and, where it lists the notes elsewhere, its own loading.
// The changed mark, the cancel and the unsaved-changes question are the grid
// dialogs' (CicloRejilla): marked while an invoice is being made or was
// changed, its save the invoice's creation.

#include "core/CicloRejilla.h"
#include "documents/modFacturacion.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;

class frmFacturarAlbaranes : public QWidget, public CicloRejilla {
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
public:
    // The window's objectName and caption; barraEdicion gives the bar the
    // invoice's own commands ("guardar", "cancelar", "añadir") before "ayuda" and "salir";
    // lado: a client's sales invoice or a supplier's purchase invoice.
    frmFacturarAlbaranes(QWidget* padre, const QString& nombre, const QString& titulo, bool barraEdicion = false,
                         tipos::Lado lado = tipos::Lado::Ventas);
    ~frmFacturarAlbaranes() override;

    QString NombreDocumento;
    int CreandoAlta = 0;  // the code box whose quick add is open: refocused on return

    std::map<int, QLineEdit*> bdCampo;
    // A purchase invoice's remarks, bdCampo(5): several lines, kept apart
    // from the one-line boxes (nullptr on the sales side, whose bdCampo has 5).
    QPlainTextEdit* bdObservaciones = nullptr;
    std::map<int, QLabel*> etiCampo, etiNombre, etiImportes, etiEuro;
    std::map<int, QLabel*> picEuro, picPts;  // 8 beside the total, 9 beside the commission
    std::map<int, QPushButton*> btnBuscar;
    QComboBox *comAplicar = nullptr, *comPortes = nullptr, *comOpcionesImpresion = nullptr, *comFormatoImpresion = nullptr;
    QTabWidget* tabFichero = nullptr;
    QTableWidget* gridAlbaranesSeleccionados = nullptr;
    QTreeWidget* lvRecibos = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr;
    QLabel* etiFacturado = nullptr;  // only ever emptied with the other fields
    QToolBar* toolFichero = nullptr;
    QTimer* timerBuscar = nullptr;

    bool factura_nueva = false;

    // Prints one copy of the invoice through a format; ImprimirDocumento by default.
    std::function<void(std::int32_t formato, std::int32_t numero)> imprimir;

    // The invoice on screen.
    bool crear_factura();  // true when the invoice was created
    void nueva_factura();
    void cancelar_factura() { cancela_registro(); }
    void salir();
    // The header rules when a box is left.
    void bdCampo_LostFocus(int indice);
    void calcula_totales();
    void calcula_recibos();
    void actualiza_comision();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Where a window puts its own controls, under the printing choice.
    QVBoxLayout* Columna() const { return columna_; }
    QString Texto(int indice) const;
    void PonerTexto(int indice, const QString& texto);
    void Informar(const QString& texto) const;
    tipos::Lado Lado() const { return lado_; }
    // The party's pending notes into the window's list, and the list emptied.
    virtual void carga_albaranes();
    virtual void VaciarRejilla();
    // The creation once the checks on screen have passed: one invoice by default.
    virtual FacturasCreadas Crear(const DatosFactura& d);
    // A notes grid with the five columns, and the notes shown in one.
    QTableWidget* CrearRejilla(const QString& nombre);
    void MostrarAlbaranes(QTableWidget* rejilla, const std::vector<AlbaranPendiente>& albaranes) const;
    // Where the notes grids stand side by side, the selected one last.
    QHBoxLayout* Medio() const { return medio_; }
    // Esc cancels the new invoice in the series box only, not in the date box of an idle window.
    bool escapeSoloEnSerie_ = false;
    // Leaving the work box copies the work's client into the client box
    // (its data and notes come when the client box is left).
    bool obraConCliente_ = false;
    // What the one-invoice creation does with a number stored, and with a
    // note billed by another invoice, since they were proposed.
    NumeroOcupado numeroOcupado_ = NumeroOcupado::Avisar;
    AlbaranFacturado albaranFacturado_ = AlbaranFacturado::Rechazar;
    // The notes the last creation left out, billed by another invoice meanwhile,
    // and those it left out as another user deleted them.
    int omitidos_ = 0;
    std::vector<std::int32_t> eliminados_;

    QString Cabecera() const;  // the invoice header table of the side
    // The series a new invoice takes: the one on screen, else this year's.
    QString SerieNueva() const;
    // The date question of a sales invoice numbered 'numero': true when the
    // date keeps its series' order and year, what 'aceptada' already covers,
    // or the user accepts it ('aceptada' then covers it).
    bool PreguntarFecha(std::int32_t numero, const QDate& fecha, std::optional<FechaEnSerie>& aceptada);
    // What a run's question accepted for all of its invoices.
    std::optional<FechaEnSerie> fechaProceso_;

    // The notes the invoice bills, one per row of gridAlbaranesSeleccionados, in order.
    std::vector<AlbaranPendiente> albaranes_;

private:
    // The window's parts, built in this order: the bar, the tabs of the
    // side, the notes billed beside the totals, the printing choice.
    void CrearBarra(bool barraEdicion);
    // The command of a toolbar key, from its button or its shortcut.
    void Comando(const QString& clave);
    QGridLayout* ConstruirGeneral();  // the number, date and currency; the side adds its boxes
    void GeneralCompras(QGridLayout* general);
    void ComercialCompras();
    void GeneralVentas(QGridLayout* general);
    void ComercialVentas();
    void EnvioVentas();
    void ConstruirVencimientos(const QString& titulo, const QString& pendiente);  // the receipts or payments
    void ConstruirMedio();
    void ConstruirImpresion();
    // The controls of those parts, each by its given name and index.
    QLabel* Etiqueta(int indice, const QString& texto);
    QLineEdit* Caja(int indice);
    QLabel* Nombre(int indice);
    QLabel* Importe(std::map<int, QLabel*>& mapa, const char* prefijo, int indice);
    void Codigo(QGridLayout* g, int fila, int indice, const QString& texto);  // label, box, look-up button, name
    QGridLayout* Pestana(const QString& texto);
    QLabel* Facturado();
    QComboBox* Aplicar();
    QComboBox* Portes();

    void Form_Load();
    void Cerrar();
    void Form_Activate();
    void prepara_documento();
    void prepara_rejillas();
    // Every box, name, look-up button and list of the invoice unlocked, or locked.
    void Habilitar(bool habilitado);
    void limpia_campos();
    void limpia_recibos();
    void limpia_importes();
    void limpia_todo();
    // No invoice: the window empty, locked and unmarked.
    void VaciarFactura();
    void suma_recibos();
    // The invoice's commands, where the bar has them.
    void HabilitarGuardar(bool habilitado) override;
    QString Titulo() const override { return windowTitle(); }
    // No cell is edited in place: nothing to confirm or drop.
    bool ConfirmarEdicion() override { return true; }
    void DescartarEdicion() override {}
    bool Escribir() override { return crear_factura(); }
    // A new invoice dropped: the window empty and locked again.
    void Releer() override;
    void ReglaCliente();
    void ReglaProveedor();
    void ReglaParte();  // the client's or the supplier's
    bool Ventas() const { return lado_ == tipos::Lado::Ventas; }
    void tabFichero_Click(int pagina);
    bool Tecla(int tecla, Qt::KeyboardModifiers m);
    void Buscar(int indice);
    void AlCambiar();
    DatosFactura DatosPantalla() const;
    // The sales invoices written, announced and printed as the printing choice says.
    void Anunciar(const DatosFactura& d, const std::vector<std::int32_t>& numeros);
    void PonerImporte(QLabel* etiqueta, const exacto::Decimal& importe, int moneda);
    QHBoxLayout* Monedas(int indice);  // picEuro and picPts of that index

    tipos::Lado lado_;
    QWidget* impresion_ = nullptr;  // the printing choice, sales only
    QVBoxLayout* columna_ = nullptr;
    QHBoxLayout* medio_ = nullptr;
    QString textos_[13];
    QString monedaPrincipal_, monedaSecundaria_;
    QString pista_;
    bool cargado_ = false, cargando_ = false;
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
    std::vector<Vencimiento> recibos_;         // the list's items, in order
};
