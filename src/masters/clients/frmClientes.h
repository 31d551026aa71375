#pragma once
// The clients, table [Clientes]: identity, tax regime, tariff, discounts,
// payment terms, bank account with IBAN and BIC, shipping address, risk and
// warning, on three data tabs of the master-window frame, with the client's
// own field rules, notes, SMS, the IBAN calculation and the client card.

#include "masters/design/frmMaestro.h"

#include <QString>
#include <map>

class PestanaAcumulados;
class PestanaDocumentos;
class PestanaEstadisticas;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace clientes {

// The boxes of bdCampo by their field (there are no boxes 45 to 47).
enum Caja {
    kCodigo = 0, kRazonSocial = 1, kTitular = 2, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6,
    kPais = 7, kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kWeb = 12, kNIF = 13, kZona = 14,
    kPersonaContacto = 15, kTelefonoContacto = 16, kRepresentante = 17, kArchivoImagen = 18, kObservaciones = 19,
    kTarifa = 20, kTablaDescuento = 21, kDescuentoPP = 22, kCopias = 23, kFormaPago = 24, kDiaPago1 = 25,
    kDiaPago2 = 26, kBanco = 27, kDomicilioBanco = 28, kCodigoPostalBanco = 29, kPoblacionBanco = 30,
    kProvinciaBanco = 31, kPaisBanco = 32, kEntidad = 33, kSucursal = 34, kDC = 35, kCuenta = 36,
    kDomicilioEnvio = 37, kCodigoPostalEnvio = 38, kPoblacionEnvio = 39, kProvinciaEnvio = 40, kPaisEnvio = 41,
    kAntiguedad = 42, kRiesgo = 43, kAviso = 44, kIBAN = 48, kFechaFirma = 49, kBIC = 50,
    // The two lists, beside the boxes in DatosMaestro::campos.
    kImpuestos = 60, kPortes = 61,
};

}  // namespace clientes

// What the window puts into the master-window design. The tax list's entries
// come from the options (TextoImpuesto1, TextoImpuesto2).
DatosMaestro DatosClientes();
QStringList EntradasImpuestos();

class frmClientes : public frmMaestro {
    Q_OBJECT
public:
    explicit frmClientes(QWidget* padre = nullptr);
    // Registers "frmClientes" in the window registry.
    static void Registrar();

    std::map<int, QLabel*> etiNombre;        // names of the coded records: 14, 17, 24
    std::map<int, QToolButton*> btnBuscar;   // 14, 17, 24
    std::map<int, QToolButton*> btnSMS;      // 8, 9, 10
    QToolButton* btnAbrir_18 = nullptr;
    QToolButton* btnEditar_18 = nullptr;
    QLabel* ImagenCliente = nullptr;
    QLabel* etiEuro_43 = nullptr;
    QLabel* picEuro_43 = nullptr;  // the other currency's picture beside Riesgo
    QLabel* picPts_43 = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    QPushButton* cmdCalculoIban = nullptr;
    QTimer* timerBuscar = nullptr;
    PestanaEstadisticas* Estadisticas = nullptr;  // "&Estadísticas"
    PestanaAcumulados* Acumulados = nullptr;      // "&Acumulados"
    PestanaDocumentos* Documentos = nullptr;      // "&Documentos"

    // The event layer, callable by tests as the user's actions are.
    void toolFichero_ButtonClick(const QString& clave) override;
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    void btnAnotaciones_Click();
    void cmdCalculoIban_Click();
    void btnSMS_Click(int indice);
    void btnAbrir_Click();
    void btnEditar_Click();
    // The client card on the printer.
    void imprime_ficha();

    // VistaMaestro: the window's own controls go with the record's.
    void HabilitarTodo(bool habilitado) override;
    void LimpiarPestanas() override;

    // The coded records' names and the picture, as the display sets them.
    void MostrarNombres();
    // False (after the report) when the file cannot be read as a picture.
    bool MostrarImagen(const QString& fichero);

protected:
    void bdCampo_LostFocus(int indice) override;
    QWidget* PrimerControlPagina(int pagina) const override;
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Buscar(int indice);
    void Cambio(int indice);
    void RiesgoCambiado();

    QString pista_;
};
