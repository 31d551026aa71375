#pragma once
// The record cycle every document window shares: one document of a kind (its
// header in "Cabecera <kind>", its lines in "Lineas <kind>") on show, changed,
// added, saved, cancelled, deleted, moved through, refreshed, searched,
// printed and copied, with the question before unsaved changes are dropped
// (the steps it shares with the master windows are CicloRegistro's). It
// knows the window only through VistaDocumento, so it runs without widgets.
//
// A save or a delete is one transaction of the shared workspace: any failing
// statement rolls all of it back, is reported after the rollback, and the
// window keeps its edits. Nothing inside the transaction shows a message or
// lets events run (every window shares it).

#include "core/modFormato.h"
#include "documents/design/LineasDocumento.h"
#include "documents/design/TotalesPantalla.h"
#include "documents/modEscrituraDocumento.h"
#include "documents/modLineasVenta.h"
#include "documents/modNumeracion.h"
#include "masters/design/CicloRegistro.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CicloDocumento;
namespace db {
class TransaccionEspacio;
}  // namespace db

// The boxes of every document header: the series and the number, the date and
// the party (client or supplier).
namespace cajas {
inline constexpr int kNumero = 0;
inline constexpr int kFecha = 1;
inline constexpr int kSerie = 24;
}  // namespace cajas

// What the cycle asks of its window: the header's controls by index (the
// boxes of bdCampo; the check boxes and lists by the indices their data gives
// them), the name labels, the foot, the enabled states and the focus.
class VistaDocumento : public VistaRegistro {
public:
    // The name label beside a code box (etiNombre), 1 the currency's.
    virtual void PonerNombre(int indice, const QString& texto) = 0;
    virtual void MostrarPrimeraPestana() = 0;
    // The window's own controls that clearing resets (the re-pricing tariff,
    // the conversion list).
    virtual void LimpiarOtros() = 0;
    // The foot: totals labels, tax table and the total in the other currency;
    // nullptr empties it.
    virtual void MostrarTotales(const FigurasPantalla* figuras) = 0;
    // The document's currency (1 pesetas, 2 euros), for the currency pictures.
    virtual void MostrarMoneda(int moneda) = 0;
    // The series-and-number prompt: the series followed by the number, "" when cancelled.
    virtual QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& serie,
                                     const QString& numero) = 0;
    // The print window on one document with one format ("<code> - <description>").
    virtual void Imprimir(const QString& tabla, std::int32_t codigoFormato, const QString& registro,
                          const QString& formato) = 0;
    // A stored document of a kind shown in its own window: the new document
    // of a conversion, when the user asks to see it. A view without windows
    // has none to open.
    virtual void AbrirDocumento(const QString& tipo, std::int32_t numero) {
        (void)tipo;
        (void)numero;
    }
};

// A header field is one of the record fields every window shares
// (CampoMaestro): an amount shown with the document's currency's decimals
// (CampoImporte), the currency itself (MonedaPrincipal, MonedaDocumento); a
// text longer than its field is cut to it.

// A name label: what a code box's record is called in its master table.
struct NombreCodigo {
    int caja;
    QString tabla;
    QString campo;
};

// Which way a line's quantity moves its article's stock when a document of
// the kind is saved.
enum class SentidoStock { Ninguno, Salida, Entrada };

// What a window puts into the design: textos the header table, the document
// word, "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo ",
// the key field; the header fields in the writer's order (the key, series
// and number, is the cycle's).
struct DatosDocumento : DatosRegistro {
    QString tipo;  // the kind, "Albaranes de Venta"
    QString mensajeGuardar;
    std::vector<NombreCodigo> nombres;
    int cajaParte = 4;          // the client (or supplier) box, required
    // The boxes the totals read, and the list of the commission's base (-1 none).
    int cajaDescuentoPP = 20, cajaGastos = 21, cajaPortes = 22, cajaComision = 7, listaAplicar = -1;
    int cajaRetencion = -1;     // the retention percentage box the totals read (-1 none)
    int casillaFacturado = -1;  // the invoiced check box, when the kind locks invoiced documents
    // What a locked document is called in the refusals ("Imposible modificar un
    // albarán ya facturado."), the verb and the target kind of the refused conversion.
    QString documentoBloqueado = QStringLiteral("albarán ya facturado");
    QString verboBloqueado = QStringLiteral("facturar");
    QString destinoBloqueado = QStringLiteral("Facturas de Venta");
    SentidoStock stock = SentidoStock::Ninguno;
    // A purchase kind whose lines post their articles' purchase prices with
    // the stock (PosteoCompras): a save puts back the stored lines' stock and
    // average before posting anew, a delete reverses them.
    bool preciosCompra = false;
    QStringList conversiones;   // the kinds a document converts into, the first chosen
    QString textoConvertir;     // the caption of the conversion button
    // A save asks before storing a date out of its series' order or year
    // (FechaEnSerie), checked again inside its transaction.
    bool fechasEnOrden = false;
    QString sufijoAnchos;       // "DocVentas": the settings "AnchoCol<i><suffix>"
    int columnas = lineas::kColumnasVenta;  // the line columns the kind shows
    ui::Longitud margenAncho = ui::Twips(1100);  // of the main window's width the window leaves free

    // Hooks of a kind with rules of its own.
    // Before a save writes anything; false stops it (after the kind's own message).
    std::function<bool(CicloDocumento&)> comprobarGuardar;
    // More writes of a save, inside its transaction (receipts): they throw on failure.
    std::function<void(CicloDocumento&, std::int32_t numero)> escriturasExtra;
    // After a save was committed and the document shown again (what it left out).
    std::function<void(CicloDocumento&)> trasGuardar;
    // The rows shown, given the document's own lines in order: a kind may add
    // or replace rows (an invoice expands its delivery-note reference lines).
    // Rows of an origen other than 0 move no stock when stored (the kind's
    // escriturasExtra may), and their early-payment rows ("Dto. PP:") are
    // stored with Alto -1, the discount amount as Cantidad and no Precio.
    std::function<void(CicloDocumento&, std::int32_t numero, std::vector<LineasDocumento::Fila>& filas)> filasAlMostrar;
    // The end of showing a stored document, before the flags are reset (the receipts list).
    std::function<void(CicloDocumento&, std::int32_t numero)> alMostrar;
    // After the delete's confirmation, before its transaction (its own questions); false stops it.
    std::function<bool(CicloDocumento&)> confirmarEliminar;
    // False when the stored lines of the document took no stock, so that a
    // delete gives none back (a sales note copied from a delivery note).
    std::function<bool(CicloDocumento&, std::int32_t numero)> stockTomado;
    // More steps of a delete, inside its transaction.
    std::function<void(CicloDocumento&, std::int32_t numero)> eliminarExtra;
    // Makes document numeroDestino of kind tipoDestino from a stored document
    // (when none is given: the conversion and its report, and the new document
    // opened through the view when the user asks to see it).
    std::function<void(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                       std::int32_t numeroDestino)>
        convertir;
};

class CicloDocumento : public CicloRegistro {
public:
    CicloDocumento(VistaDocumento& vista, DatosDocumento datos);
    ~CicloDocumento() override;

    // The window's load: words and messages, the header table on its last
    // document, shown. Throws when the table cannot be opened.
    void Cargar();

    void inicializa_textos() override;
    void limpia_cabecera();
    void limpia_lineas();
    void limpia_importes();
    void limpia_todo() override;
    void calcula_totales();

    void guarda_registro() override;
    void imprime_documento(const QString& formato);
    // The stored document into a document of another kind, numbered in its
    // series (asked, the next free one proposed), then shown again as stored.
    void convierte_documento(const QString& tipoDestino);
    // Every article line's price from the tariff typed (1 to 9).
    void actualiza_tarifa(const QString& tarifa);

    // A date typed in a new document: while the series is the one the window
    // proposed, the series of the date's year and its next number.
    void FechaTecleada();
    // The series box left by the user: his series stays whatever the date.
    void SerieElegida() { serieAutomatica_.clear(); }
    const QString& SerieAutomatica() const { return serieAutomatica_; }

    // Shows the document with that number; false when there is none.
    bool MostrarNumero(std::int32_t numero);

    // The key on screen (tipos::NumeroDocumento), from two boxes of digits;
    // nullopt when either box is empty or holds anything but digits.
    std::optional<std::int32_t> ClavePantalla() const;
    static std::optional<std::int32_t> Clave(const QString& serie, const QString& numero);

    const DatosDocumento& Datos() const { return datos_; }
    const std::array<QString, 10>& textos() const { return datos_.textos; }
    bool enAlta() const { return anadiendo_; }
    bool modificado() const { return modificado_; }
    bool hayRegistros() const { return hayRegistros_; }
    const QString& marcador() const { return marcador_; }
    db::Recordset& tablaCabecera() { return tabla_; }
    LineasDocumento& Lineas() { return lineas_; }
    const FigurasPantalla& Figuras() const { return figuras_; }
    // The party's terms that price new lines (tariff, discount class, tax
    // regime): those of the party a stored document shows, read as leaving
    // its box reads them; the party box's rule sets them; the defaults on a
    // cleared header.
    const CondicionesCliente& CondicionesParte() const { return condiciones_; }
    void PonerCondicionesParte(const CondicionesCliente& condiciones);
    int tarifaCliente() const { return condiciones_.tarifa; }
    // The currency label names the secondary currency (the amounts' decimals are its).
    bool EnMonedaSecundaria() const { return !nombreMoneda_.isEmpty() && nombreMoneda_ == textoMonedaSecundaria_; }
    // A change that only refilled the stored values is none: the document is
    // unchanged again, saving and cancelling off.
    void AnularCambio();

    // The stored lines of a document of a lines table as the grid shows them,
    // the money columns with currency moneda's decimals, each at the row of its Linea.
    // leidos, when given, takes every stored value of those lines in their order.
    static std::vector<LineasDocumento::Fila> LeerLineas(const QString& tablaLineas, std::int32_t numero, int moneda,
                                                         std::vector<db::Valor>* leidos = nullptr);

protected:
    // The document's header and lines as the window shows them; throws on any failure.
    void escribe_documento(std::int32_t numero);

    VistaDocumento& vista_;
    DatosDocumento datos_;

private:
    const DatosRegistro& Comunes() const override { return datos_; }
    void MostrarRegistro() override;
    void AnadirRegistro() override;
    void EliminarRegistro() override;
    void BuscarRegistro(const QString& numero, const QString& segundo) override;
    void DuplicarRegistro() override;
    void AbrirTabla() override;
    std::vector<int> CajasClave() const override;
    std::optional<db::Valor> ClaveActualizar() const override;
    void MostrarNombres();
    // The master table of the party box: the one its name label reads.
    QString TablaParte() const;
    void MostrarLineas(std::int32_t numero, int moneda);
    // 3197 when the stored lines are no longer those shown: another program
    // changed them since, and this save would undo that change.
    void ComprobarLineasLeidas(std::int32_t numero) const;
    // The same for the header: 3197 when its stored row is no longer the one
    // shown, 3167 when it is gone.
    void ComprobarCabeceraLeida(std::int32_t numero) const;
    // Whether another program marked the document invoiced (registered) since
    // it was shown not so.
    bool FacturadoEntretanto(std::int32_t numero) const;
    // The delete's writes inside its transaction, once the stored document is
    // checked to be the one shown; committed.
    void EliminarLeido(std::int32_t numero, db::TransaccionEspacio& transaccion);
    // The stock of the stored lines of a document given back (and their
    // purchase prices, for a purchase kind): the articles whose stock moved.
    QStringList DevolverStock(std::int32_t numero);
    // The currency a save writes: a stored document's own, else the main one.
    int MonedaEscrita() const;
    // How the kind's lines move their articles when stored.
    StockEscrito StockDeTipo() const;
    bool FacturadoBloqueado() const;
    bool ComprobarObligatorios(bool clave);
    // One transaction of the shared workspace around the writes; false (after
    // the rollback and the report) when any failed.
    bool Guardar(bool nuevo, std::int32_t numero);
    // "No existe ningún ... activo.": true (after the message) while a new document is entered.
    bool AvisarEnAlta() const;
    QString SerieNueva() const;
    // The date question of a kind whose invoices go in date order: false when
    // the user keeps the window to mend the date.
    bool PreguntarFecha(std::int32_t numero);
    void PonerMoneda(int moneda);
    // What the cycle keeps of the header on show (its party's terms, its
    // currency), forgotten.
    void OlvidarCabecera();
    // "Este número ya existe.": the next free number of the series, the focus on the series.
    void NumeroOcupado();
    // The stored document origen into document destino of kind tipoDestino.
    void Convertir(std::int32_t origen, const QString& tipoDestino, std::int32_t destino, const QDate& fecha = QDate::currentDate());

    LineasDocumento lineas_;
    FigurasPantalla figuras_;
    CondicionesCliente condiciones_;
    QString textoMonedaPrincipal_, textoMonedaSecundaria_;
    QString nombreMoneda_;  // the currency label's caption
    int moneda_ = 0;        // the currency shown, its code; 0 none
    bool cabeceraEscrita_ = false;  // the save's header row is written
    QString serieAutomatica_;       // the series a new document was given, not typed
    QString fechaAutomatica_;       // the date last proposed or looked at, not typed since
    std::optional<FechaEnSerie> fechaAceptada_;  // what the date question accepted for this save
    bool fechaCambiada_ = false;    // the save found the series changed since the question
    std::vector<db::Valor> lineasLeidas_;  // the stored lines shown, every value
};
