#pragma once
// "Facturación General": the pending delivery notes of every client made into
// one sales invoice per client, one client at a time in code order, on the
// invoicing engine (modFacturacion). The window holds the invoice being made:
// its header over four tabs, the client's notes, the totals, the receipt
// schedule and the printing choice.

#include "documents/modFacturacion.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;

class frmFacturarTodo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
public:
    explicit frmFacturarTodo(QWidget* padre = nullptr);
    ~frmFacturarTodo() override;
    // Registers "frmFacturarTodo" in the window registry.
    static void Registrar();

    QString NombreDocumento;
    int CreandoAlta = 0;  // the code box whose quick add is open: refocused on return

    std::map<int, QLineEdit*> bdCampo;
    std::map<int, QLabel*> etiCampo, etiNombre, etiImportes, etiEuro;
    std::map<int, QPushButton*> btnBuscar;
    QComboBox *comAplicar = nullptr, *comPortes = nullptr, *comOpcionesImpresion = nullptr, *comFormatoImpresion = nullptr;
    QTabWidget* tabFichero = nullptr;
    QTableWidget* gridAlbaranesSeleccionados = nullptr;
    QTreeWidget* lvRecibos = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr;
    QPushButton *btnIniciar = nullptr, *btnFacturar = nullptr, *btnNoFacturar = nullptr, *btnCancelar = nullptr;
    QProgressBar* pbProceso = nullptr;  // clients handled in the run
    QToolBar* toolFichero = nullptr;
    QTimer* timerBuscar = nullptr;

    bool factura_nueva = false;
    bool factura_modificada = false;

    // Prints one copy of the invoice through a format; ImprimirDocumento by default.
    std::function<void(std::int32_t formato, std::int32_t numero)> imprimir;

    // The run.
    void btnIniciar_Click();
    void btnFacturar_Click();
    void btnNoFacturar_Click();
    void btnCancelar_Click();
    // The invoice on screen.
    bool crear_factura();  // true when the invoice was created
    void nueva_factura();
    void cancelar_factura();
    void salir();
    // The header rules when a box is left.
    void bdCampo_LostFocus(int indice);
    void calcula_totales();
    void calcula_recibos();
    void actualiza_comision();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void Cerrar();
    void Form_Activate();
    void prepara_documento();
    void prepara_rejillas();
    void habilita_todo();
    void inhabilita_todo();
    void limpia_campos();
    void limpia_recibos();
    void limpia_importes();
    void limpia_todo();
    void suma_recibos();
    void carga_albaranes();
    void VaciarRejilla();
    void ReglaCliente();
    void CargarCliente(std::int32_t cliente);
    void Proponer(std::optional<std::int32_t> cliente);
    bool Tecla(int tecla, Qt::KeyboardModifiers m);
    void Buscar(int indice);
    void AlCambiar();
    DatosFactura DatosPantalla() const;
    QString Texto(int indice) const;
    void PonerTexto(int indice, const QString& texto);
    void PonerImporte(QLabel* etiqueta, double importe, int moneda);

    QString textos_[13];
    QString pregunta_cambios_;
    QString monedaPrincipal_, monedaSecundaria_;
    QString pista_;
    bool cargado_ = false, cargando_ = false;
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
    std::vector<AlbaranPendiente> albaranes_;  // the grid's note rows, in order
    std::vector<Vencimiento> recibos_;         // the list's items, in order
};
