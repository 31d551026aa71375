#pragma once
// The master window of a party the workshop trades with (clients,
// suppliers): the boxes both keep in the same places, the coded boxes with
// their look-up and status-bar hint, the picture, the links, the notes, the
// IBAN prefix, the other-currency risk, the party card, the three figure
// tabs, and the field rules they share. A party's window is its layout of
// these pieces, its own boxes and its data.

#include "masters/design/frmMaestro.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

class PestanaAcumulados;
class PestanaDocumentos;
class PestanaEstadisticas;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace docsficha {
struct ClaseListada;
}
namespace figuras {
struct Cifras;
struct Titular;
}  // namespace figuras

namespace tercero {

// The boxes of bdCampo both parties keep at the same index.
enum Caja {
    kCodigo = 0, kRazonSocial = 1, kTitular = 2, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6,
    kPais = 7, kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kWeb = 12, kNIF = 13, kPersonaContacto = 15,
    kTelefonoContacto = 16, kArchivoImagen = 18, kObservaciones = 19, kTablaDescuento = 21, kDescuentoPP = 22,
    kFormaPago = 24, kDiaPago1 = 25, kDiaPago2 = 26, kBanco = 27, kDomicilioBanco = 28, kCodigoPostalBanco = 29,
    kPoblacionBanco = 30, kProvinciaBanco = 31, kPaisBanco = 32, kEntidad = 33, kSucursal = 34, kDC = 35, kCuenta = 36,
    kDomicilioEnvio = 37, kCodigoPostalEnvio = 38, kPoblacionEnvio = 39, kProvinciaEnvio = 40, kPaisEnvio = 41,
    kAntiguedad = 42, kRiesgo = 43, kAviso = 44, kIBAN = 48,
    // The two lists, beside the boxes in DatosMaestro::campos.
    kImpuestos = 60, kPortes = 61,
};

// A box holding a code of another table: its look-up and hint.
struct Codificado {
    int caja;
    QString tabla;    // "Formas de Pago"
    QString consejo;  // the search button's tip
    QString pista;    // the status-bar hint while the box has the focus
};

// The record fields in writing order, by box: the window's own (propios)
// where one has that index, else the field both parties keep there.
std::vector<CampoMaestro> CamposTercero(const std::vector<int>& orden, const std::vector<CampoMaestro>& propios);
// The first three entries of the tax-regime list: "Exento", "Solo " + tax 1
// and tax 1 + " + " + tax 2, the taxes' names from the options
// (TextoImpuesto1, TextoImpuesto2; "IVA" and "RE" when empty).
QStringList EntradasImpuestos();
// The party's words: "Clientes", "cliente ", … , "Codigo".
std::array<QString, 10> Textos(const QString& tabla, const QString& nombre);

}  // namespace tercero

class frmMaestroTercero : public frmMaestro {
    Q_OBJECT
public:
    std::map<int, QLabel*> etiNombre;       // names of the coded boxes
    std::map<int, QToolButton*> btnBuscar;  // their look-ups
    QToolButton* btnAbrir_18 = nullptr;
    QToolButton* btnEditar_18 = nullptr;
    QLabel* etiEuro_43 = nullptr;
    QLabel* picEuro_43 = nullptr;  // the other currency's picture beside Riesgo
    QLabel* picPts_43 = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    QPushButton* cmdCalculoIban = nullptr;
    QTimer* timerBuscar = nullptr;
    // Made the first time they are chosen or reached by name.
    PestanaPorNombre<PestanaEstadisticas> Estadisticas;  // "&Estadísticas"
    PestanaPorNombre<PestanaAcumulados> Acumulados;      // "&Acumulados"
    PestanaPorNombre<PestanaDocumentos> Documentos;      // "&Documentos"

    // The event layer, callable by tests as the user's actions are.
    void toolFichero_ButtonClick(const QString& clave) override;
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    void btnAnotaciones_Click();
    void cmdCalculoIban_Click();
    void btnAbrir_Click();
    void btnEditar_Click();
    // The party card on the printer.
    void imprime_ficha();

    // VistaMaestro: the window's own controls go with the record's.
    void HabilitarTodo(bool habilitado) override;
    void LimpiarPestanas() override;
    // The data tabs made on first use: their coded boxes' names and the
    // lock of their own controls, as the record shown has them.
    void ControlesHechos(const std::vector<int>& indices) override;

    // The coded boxes' names, as the display sets them.
    void MostrarNombres();
    // False (after the report) when the file cannot be read as a picture.
    bool MostrarImagen(const QString& fichero);
    QLabel* Imagen() const { return imagen_; }

protected:
    // What a party's window gives besides the frame's configuration.
    struct Tercero {
        QString tituloFicha;        // "Ficha de Cliente"
        QString nombreImagen;       // the picture's name: "ImagenCliente"
        QString consejoImagen;      // its tip
        std::vector<tercero::Codificado> codificados;
        int primerComercial = tercero::kTablaDescuento;  // the first box of tab 1 ("PRIMERO1")
        // The account's check digits when any of its four boxes is left; else when Cuenta is.
        bool digitosAlSalirDeCualquiera = false;
        // The box of tab 1 whose Enter goes on to tab 2's carriage; -1 none.
        int ultimoComercial = -1;
    };
    frmMaestroTercero(Configuracion configuracion, Tercero tercero, QWidget* padre);

    // Layout pieces. A side button that takes no focus; its click runs under the error trap.
    QToolButton* CrearBoton(const QString& nombre, const QString& texto, const QString& consejo, std::function<void()> accion);
    // A coded box (one of Tercero::codificados) with its look-up and name label, in columns 0 to 3 of a row.
    void CrearCodigo(QGridLayout* g, int fila, int indice, const QString& rotulo, int longitud);
    // The contact part of tab 0, seven rows from `fila`: the address, the
    // telephones (with a window's extra control beside each of boxes 8 to
    // 10 when given), the NIF, the e-mail and web links.
    void CrearContacto(QGridLayout* g, int fila, const std::function<QWidget*(int)>& juntoTelefono = {});
    // Archivo Imagen with its buttons in a row, Observaciones in the next,
    // the picture and the notes button on the right of the grid.
    void CrearImagenYNotas(QGridLayout* g, int fila);
    // The contact person and telephone in a row.
    void CrearPersonaContacto(QGridLayout* g, int fila);
    // The two data tabs after the general one, "Datos &Comerciales" and
    // "&Varios", made on their first use by `hacer` (with their grids).
    void AnadirDatosComercialesYVarios(std::function<void(QGridLayout* comerciales, QGridLayout* varios)> hacer);
    // Tab 1 "Datos &Comerciales" in its grid: the frame "Facturación", which
    // `facturacion` fills with the window's boxes before the tax-regime list
    // (its entries, item 1 shown) goes in row filaImpuestos; then "Datos
    // Bancarios" (payment method, days, bank, account with IBAN), whose grid
    // is given back for rows of a window's own from row 7; the "Calcular
    // IBAN" button goes in row 8.
    QGridLayout* CrearDatosComerciales(QGridLayout* pagina, const std::function<void(QGridLayout*)>& facturacion, int filaImpuestos,
                                       const QStringList& impuestos);
    // Tab 2 in its grid: "Datos de Envío" (carriage and delivery address) and
    // "Varios" (Antigüedad, Riesgo with its other-currency figure, Mensaje Aviso).
    void CrearEnvioYVarios(QGridLayout* varios);
    // The window's controls beside the record's, locked and unlocked with them.
    virtual void HabilitarPropios(bool habilitado);
    // The statistics, monthly figures and documents tabs over the party's
    // kinds; the figures must outlive the window.
    void AnadirPestanasFiguras(const figuras::Cifras& cifras, const figuras::Titular& titular,
                               std::vector<docsficha::ClaseListada> clases, const QString& campoTitular, const QString& tituloDocumentos);

    void bdCampo_LostFocus(int indice) override;
    QWidget* PrimerControlPagina(int pagina) const override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Enter from the last field of a data tab goes on to the first of the
    // next, which the focus chain skips while that tab is hidden.
    bool TeclaCampo(bool intro, QWidget* campo) override;
    // The party's cycle: the dates checked before a save, a regime letter no
    // entry stands for kept, the names and the picture with the record, and
    // a new record's shared defaults, then the window's own (ValoresNuevo).
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    // A new record's defaults of the window's own boxes.
    virtual void ValoresNuevo() {}

private:
    const tercero::Codificado* CodificadoDe(int caja) const;
    void Buscar(int indice);
    void RiesgoCambiado();

    Tercero tercero_;
    QLabel* imagen_ = nullptr;
    QString pista_;
};
