/*
 * Drives one document through its window: it loads the stored header and lines into controls and
 * grid, recomputes totals, and saves, deletes, prints, duplicates or converts the document. What
 * differs between kinds comes from datos_, which holds table names, field lists and optional
 * callbacks. Showing a record keeps its raw line values in lineasLeidas_; save and delete compare
 * them, inside their transaction, with what the database holds and throw on a difference. Writing
 * goes through EscrituraDocumento, and the outcome of a save or delete is told only after its
 * transaction has ended, so no lock waits on a message box.
 */
#include "documents/design/CicloDocumento.h"

#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/modConversion.h"
#include "documents/modEscrituraDocumento.h"
#include "documents/modNumeracion.h"
#include "documents/modPosteoCompras.h"
#include "documents/modStock.h"
#include "documents/modLineasVenta.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"
#include "platform/ErrorSistema.h"
#include "platform/ui/Interfaz.h"

#include <QDate>
#include <cmath>

namespace {

using namespace cajas;

// An empty text passes, so a caller that needs at least one digit has to test for that itself, as
// BuscarRegistro does.
bool SoloCifras(const QString& texto) {
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The field a line column is stored in; -1 for a column not stored or a
// field the kind's lines table does not have (sales lines book no work).
int CampoDeColumna(const db::Recordset& rs, int columna) {
    const char* campo = lineas::Columnas()[static_cast<std::size_t>(columna)].campo;
    if (!campo || !rs.HasField(QString::fromLatin1(campo))) return -1;
    return rs.FieldIndex(QString::fromLatin1(campo));
}

// A document's stored lines in the order they are shown.
db::Recordset AbrirLineas(const QString& tablaLineas, std::int32_t numero) {
    // The rowid breaks ties between lines with the same Linea, so two reads of unchanged lines
    // give the same sequence. ComprobarLineasLeidas compares by position and depends on that.
    return BaseDatosCompartida().OpenSnapshot(
        db::SentenciaSql("SELECT * FROM %1 WHERE Numero = ? ORDER BY Linea, rowid", {db::Identificador::De(tablaLineas)}),
        {db::Valor::Largo(numero)});
}

// Rows are appended one after another with no separator. Two such lists are comparable only when
// both were read with the same columns in the same order.
void AnadirValores(const db::Recordset& rs, std::vector<db::Valor>& valores) {
    for (int i = 0; i < rs.FieldCount(); ++i) valores.push_back(rs.Field(i));
}

// A grid row as the writer stores it: each stored column's text as its
// field's value. A delivery note's early-payment row keeps its quantity and
// price as typed, which the writer turns into the kept discount row.
FilaEscrita FilaGuardada(const LineasDocumento::Fila& fila) {
    const auto& columnas = lineas::Columnas();
    FilaEscrita f;
    f.moneda = fila.moneda;
    f.mueveStock = fila.origen == 0;
    // EsDtoPP is asked only of rows carrying a note's number, so a line the user typed that merely
    // looks like a discount row stays an ordinary line.
    f.dtoPP = fila.origen != 0 && LineasDocumento::EsDtoPP(fila);
    for (int c = 0; c < lineas::kColumnas; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const char* campo = columnas[i].campo;
        if (!campo) continue;
        const QString& texto = fila.celdas[i];
        db::Valor valor;
        switch (columnas[i].tipo) {
        case lineas::TipoColumna::Texto: valor = db::Valor(texto); break;
        case lineas::TipoColumna::Single:
            // The discount row's two figures are kept as doubles because its price is an amount of
            // money: a 32-bit float would hold 1234567.89 as 1234567.875.
            if (f.dtoPP && (c == lineas::kCantidad || c == lineas::kPrecio)) valor = db::Valor(ADoble(texto));
            else if (c == lineas::kCantidad) valor = db::Valor(lineas::CantidadDeTexto(texto));
            else valor = db::Valor(ASingle(texto));
            break;
        case lineas::TipoColumna::Entero: valor = db::Valor(AEntero(texto)); break;
        case lineas::TipoColumna::Largo: valor = db::Valor::Largo(ALargo(texto)); break;
        // This continue belongs to the for loop, not to the switch, so the column is skipped
        // before anything is added to valores.
        case lineas::TipoColumna::NoGuardada: continue;
        }
        f.valores.emplace_back(QString::fromLatin1(campo), std::move(valor));
    }
    return f;
}

// An option stored as an empty text counts as not set and gives the default too.
QString TextoLeido(const QString& opcion, const QString& defecto) {
    const QString t = LeerOpcion(opcion);
    return t.isEmpty() ? defecto : t;
}

}  // namespace

// The parameter is moved into datos_, so the body must work on datos_ and not on datos, which is
// left without its contents.
CicloDocumento::CicloDocumento(VistaDocumento& vista, DatosDocumento datos) : CicloRegistro(vista), vista_(vista), datos_(std::move(datos)) {
    // A header's text longer than its field is cut to it.
    for (CampoMaestro& c : datos_.campos)
        if (c.tipo == TipoCampoMaestro::Texto) c.cortar = true;
    lineas_.PonerColumnas(datos_.columnas);
}

CicloDocumento::~CicloDocumento() = default;

// Gives nothing when the two texts do not form a document number. Callers must test for that
// before using the key.
std::optional<std::int32_t> CicloDocumento::Clave(const QString& serie, const QString& numero) {
    const auto n = tipos::NumeroDocumento::DeCajas(serie, numero);
    return n ? std::optional<std::int32_t>(n->Clave()) : std::nullopt;
}

std::optional<std::int32_t> CicloDocumento::ClavePantalla() const { return Clave(vista_.Texto(kSerie), vista_.Texto(kNumero)); }

// True means the user has been told and the command must stop; callers return at once on it.
bool CicloDocumento::AvisarEnAlta() const {
    if (!anadiendo_) return false;
    const auto& t = datos_.textos;
    Informar(QStringLiteral("No existe ningún ") + t[1] + QStringLiteral(" activo. Debe de guardar el ") + t[1] +
             QStringLiteral(" que se está añadiendo."));
    return true;
}

// These texts have to be loaded before a record is shown. They must also differ from each other,
// because calcula_totales recognises the secondary currency by comparing the shown name with its
// text.
void CicloDocumento::inicializa_textos() {
    textoMonedaSecundaria_ = TextoLeido(QStringLiteral("TextoMonedaSecundaria"), QStringLiteral("Pesetas"));
    textoMonedaPrincipal_ = TextoLeido(QStringLiteral("TextoMonedaPrincipal"), QStringLiteral("Euros"));
}

// The entries of textos are addressed by position throughout: 0 is the header table, 9 its key
// field, 1 the noun used in messages. Reordering that list breaks queries as well as wording.
void CicloDocumento::AbrirTabla() {
    db::BaseDatos& bd = BaseDatosCompartida();
    tabla_ = bd.OpenTable(datos_.textos[0]);
    tabla_.SetIndex(bd.FirstIndex(datos_.textos[0]));
}

std::vector<int> CicloDocumento::CajasClave() const { return {kSerie, kNumero}; }

std::optional<db::Valor> CicloDocumento::ClaveActualizar() const {
    const std::optional<std::int32_t> clave = ClavePantalla();
    return clave ? std::optional(db::Valor::Largo(*clave)) : std::nullopt;
}

void CicloDocumento::Cargar() { CargarTabla(false); }

// --- clearing and enabling ------------------------------------------------------

void CicloDocumento::limpia_cabecera() {
    vista_.PonerTexto(kSerie, QString());
    vista_.PonerTexto(kNumero, QString());
    for (const CampoMaestro& c : datos_.campos) controles::Limpiar(vista_, c);
    for (const NombreCodigo& n : datos_.nombres) vista_.PonerNombre(n.caja, QString());
    // Name slot 1 is where PonerMoneda writes the currency's name.
    vista_.PonerNombre(1, QString());
    OlvidarCabecera();
    vista_.LimpiarOtros();
}

// Resets what is remembered beside the controls without touching them, which lets MostrarRegistro
// use it without a repaint. A moneda_ of 0 means no currency is known yet, and
// ComprobarObligatorios then passes kSinTipo instead.
void CicloDocumento::OlvidarCabecera() {
    condiciones_ = CondicionesCliente{};
    nombreMoneda_.clear();
    moneda_ = 0;
}

void CicloDocumento::limpia_lineas() { lineas_.Limpiar(); }

void CicloDocumento::limpia_importes() {
    figuras_ = FigurasPantalla{};
    // The null pointer asks the view for no totals at all, which is different from showing totals
    // of zero.
    vista_.MostrarTotales(nullptr);
}

void CicloDocumento::limpia_todo() {
    limpia_cabecera();
    limpia_lineas();
    limpia_importes();
}

// --- the question ---------------------------------------------------------------

void CicloDocumento::AnularCambio() {
    // Only an edited stored document is reset here. One being entered keeps the boxes and buttons
    // that AnadirRegistro enabled.
    if (!modificado_ || anadiendo_) return;
    modificado_ = false;
    vista_.HabilitarCampo(kSerie, true);
    vista_.HabilitarCampo(kNumero, true);
    vista_.HabilitarBotones(2, false);
}

// --- showing --------------------------------------------------------------------

void CicloDocumento::PonerMoneda(int moneda) {
    // Only code 1 is the secondary currency; any other code, 0 included, shows the main one's
    // name, while moneda_ keeps the code as given.
    nombreMoneda_ = moneda == 1 ? textoMonedaSecundaria_ : textoMonedaPrincipal_;
    moneda_ = moneda;
    vista_.PonerNombre(1, nombreMoneda_);
}

// The codes are read back from the boxes, not from the record, so the header controls must be
// filled before this runs.
void CicloDocumento::MostrarNombres() {
    for (const NombreCodigo& n : datos_.nombres)
        vista_.PonerNombre(n.caja, DescripcionCodigo(n.tabla, db::Valor::Largo(ALargo(vista_.Texto(n.caja))), n.campo, false, true));
    // Lines added to it are priced as those typed when it was new.
    condiciones_ = CondicionesDeParte(TablaParte(), vista_.Texto(datos_.cajaParte));
}

// The party's table is the one whose name lookup hangs from the party box; a kind that lists none
// for that box is taken to deal with customers.
QString CicloDocumento::TablaParte() const {
    for (const NombreCodigo& n : datos_.nombres)
        if (n.caja == datos_.cajaParte) return n.tabla;
    return QStringLiteral("Clientes");
}

// A tariff of 0 and an empty tax text both mean not set, and are replaced by 1 and "I" in the kept
// copy only.
void CicloDocumento::PonerCondicionesParte(const CondicionesCliente& condiciones) {
    condiciones_ = condiciones;
    if (condiciones_.tarifa == 0) condiciones_.tarifa = 1;
    if (condiciones_.impuestos.isEmpty()) condiciones_.impuestos = QStringLiteral("I");
}

// Works in two passes: each stored line is formatted in read order while its Linea is noted, then
// the rows are put in their places. 'leidos' receives the raw field values, not the shown texts,
// so a change too small to be seen after rounding is still found by a later comparison.
std::vector<LineasDocumento::Fila> CicloDocumento::LeerLineas(const QString& tablaLineas, std::int32_t numero, int moneda,
                                                             std::vector<db::Valor>* leidos) {
    const auto& columnas = lineas::Columnas();
    db::Recordset rs = AbrirLineas(tablaLineas, numero);
    if (leidos) leidos->clear();
    // Field positions are looked up once, before the loop, instead of by name for each line. A
    // position of -1 leaves that cell empty in every row.
    std::array<int, lineas::kColumnas> campos{};
    for (int c = 0; c < lineas::kColumnas; ++c)
        campos[static_cast<std::size_t>(c)] = CampoDeColumna(rs, c);
    const int campoLinea = rs.FieldIndex(QStringLiteral("Linea"));
    const auto cuantas = static_cast<std::size_t>(rs.RecordCount());
    if (leidos) leidos->reserve(cuantas * static_cast<std::size_t>(rs.FieldCount()));
    std::vector<LineasDocumento::Fila> leidas;
    std::vector<std::int64_t> numeros;
    leidas.reserve(cuantas);
    numeros.reserve(cuantas);
    for (; !rs.Eof(); rs.MoveNext()) {
        if (leidos) AnadirValores(rs, *leidos);
        LineasDocumento::Fila& f = leidas.emplace_back();
        for (int c = 0; c < lineas::kColumnas; ++c) {
            const int campo = campos[static_cast<std::size_t>(c)];
            if (campo < 0) continue;
            const lineas::ColumnaLinea& col = columnas[static_cast<std::size_t>(c)];
            const db::Valor valor = rs.Field(campo);
            // A zero blanked needs no text; any other value is blank when its text reads 0.
            if (col.blancoSiCero && (valor.EsNuloOVacio() || (valor.EsNumero() && valor.Doble() == 0))) continue;
            // kFormatoMonedaDocumento is a placeholder for the document's own currency and is
            // swapped for it here; other columns keep their fixed format.
            QString texto = FormatearValor(valor, col.formato == lineas::kFormatoMonedaDocumento ? moneda : col.formato);
            // With a two-decimal format a stored 0.001 gets past the test above, but its text
            // reads as zero, so the cell is blanked here.
            if (col.blancoSiCero && ASingle(texto) == 0) texto.clear();
            f.celdas[static_cast<std::size_t>(c)] = std::move(texto);
        }
        numeros.push_back(rs.Field(campoLinea).Entero());
    }
    // Each line at the row of its Linea; one outside 1..n after the others.
    // Lines numbered 1..n in order, as every save leaves them, are there already.
    const auto n = static_cast<std::int64_t>(leidas.size());
    // The check stops at the first line out of place. With no lines it stays true, and the empty
    // list is returned directly.
    bool enOrden = true;
    for (std::size_t k = 0; k < numeros.size() && enOrden; ++k) enOrden = numeros[k] == static_cast<std::int64_t>(k) + 1;
    if (enOrden) return leidas;
    std::vector<std::ptrdiff_t> sitios(leidas.size(), -1);  // the line read at each row
    std::vector<std::size_t> fuera;
    // The first line to claim a row gets it; a repeated number goes to 'fuera' instead of
    // overwriting, so no line is lost. For Linea 0, 2, 2, 7 there are four rows: 0 and 7 are out
    // of range and the second 2 is a repeat, so the result is 2, 0, 2, 7.
    for (std::size_t k = 0; k < numeros.size(); ++k) {
        const std::int64_t linea = numeros[k];
        if (linea >= 1 && linea <= n && sitios[static_cast<std::size_t>(linea - 1)] < 0)
            sitios[static_cast<std::size_t>(linea - 1)] = static_cast<std::ptrdiff_t>(k);
        else fuera.push_back(k);
    }
    std::vector<LineasDocumento::Fila> filas;
    filas.reserve(leidas.size());
    // Rows nobody claimed are skipped, so gaps in the numbering close up and do not become blank
    // rows.
    for (const std::ptrdiff_t s : sitios)
        if (s >= 0) filas.push_back(std::move(leidas[static_cast<std::size_t>(s)]));
    for (const std::size_t k : fuera) filas.push_back(std::move(leidas[k]));
    return filas;
}

void CicloDocumento::MostrarLineas(std::int32_t numero, int moneda) {
    std::vector<LineasDocumento::Fila> filas = LeerLineas(tipos::LineasDe(datos_.tipo), numero, moneda, &lineasLeidas_);
    // The callback may change the rows shown, for instance by expanding references. lineasLeidas_
    // was filled before it and still holds the stored lines, which is what the later comparison
    // needs.
    if (datos_.filasAlMostrar) datos_.filasAlMostrar(*this, numero, filas);
    // Taken after the callback, which can add or remove rows, and before the move below, which
    // leaves 'filas' without its contents.
    const bool conLineas = !filas.empty();
    lineas_.Cargar(std::move(filas));
    // A document without lines shows no totals at all.
    if (conLineas) calcula_totales();
    else limpia_importes();
}

void CicloDocumento::MostrarRegistro() {
    // Each control goes straight from the record shown to this one's value,
    // as clearing it first would leave it: a clear repainted every control
    // of the window and laid it out again, changed or not. What the cycle
    // keeps of the record starts cleared all the same.
    lineasLeidas_.clear();
    OlvidarCabecera();
    figuras_ = FigurasPantalla{};
    const auto numero = static_cast<std::int32_t>(tabla_.Field(datos_.textos[9]).Entero());
    const auto clave = tipos::NumeroDocumento::DeClave(numero);
    vista_.PonerTexto(kSerie, clave.TextoSerie());
    vista_.PonerTexto(kNumero, clave.TextoSecuencia());
    const int moneda = static_cast<int>(tabla_.Field(QStringLiteral("Moneda")).Entero());
    // The order from here on matters. The currency comes first because totals depend on it, then
    // the header boxes, then the names looked up from those boxes, and last the lines, whose
    // totals read the discount, expenses and carriage boxes.
    PonerMoneda(moneda);
    for (const CampoMaestro& c : datos_.campos) controles::Reemplazar(vista_, c, tabla_.Field(c.campo), moneda);
    MostrarNombres();
    vista_.LimpiarOtros();
    vista_.MostrarMoneda(moneda);
    MostrarLineas(numero, moneda);
    if (datos_.alMostrar) datos_.alMostrar(*this, numero);
    Mostrado();
}

// Takes the header figures as the texts now in the boxes, so it reflects unsaved edits.
// TotalesPantalla does the arithmetic over all the grid's rows, and the result is kept in figuras_
// for the view.
void CicloDocumento::calcula_totales() {
    CabeceraTotales cabecera;
    cabecera.descuentoPP = vista_.Texto(datos_.cajaDescuentoPP);
    cabecera.gastos = vista_.Texto(datos_.cajaGastos);
    cabecera.portes = vista_.Texto(datos_.cajaPortes);
    cabecera.comision = vista_.Texto(datos_.cajaComision);
    if (datos_.cajaRetencion >= 0) cabecera.retencion = vista_.Texto(datos_.cajaRetencion);
    if (datos_.listaAplicar >= 0) {
        // With nothing selected the index is outside the list and value() gives an empty text, so
        // the commission is not taken on the total.
        const int e = vista_.Entrada(datos_.listaAplicar);
        cabecera.comisionSobreTotal = vista_.Entradas(datos_.listaAplicar).value(e) == QLatin1String("Total");
    }
    cabecera.enMonedaSecundaria = nombreMoneda_ == textoMonedaSecundaria_;
    cabecera.moneda = moneda_;
    figuras_ = TotalesPantalla(lineas_.Todas(), cabecera);
    // Early-payment rows set the percentage they make; rewritten only when it differs.
    if (!figuras_.descuentoPP.isEmpty() && vista_.Texto(datos_.cajaDescuentoPP) != figuras_.descuentoPP)
        vista_.PonerTexto(datos_.cajaDescuentoPP, figuras_.descuentoPP);
    // importes and negrita are indexed by grid row, so the rows must not change between the
    // calculation and this loop.
    for (int r = 0; r < lineas_.Filas(); ++r)
        lineas_.PonerImporte(r, figuras_.importes[static_cast<std::size_t>(r)], figuras_.negrita[static_cast<std::size_t>(r)]);
    vista_.MostrarTotales(&figuras_);
}

bool CicloDocumento::MostrarNumero(std::int32_t numero) { return MostrarClave(db::Valor::Largo(numero)); }

// --- writing --------------------------------------------------------------------

int CicloDocumento::MonedaEscrita() const {
    // A new document has no stored amounts whose currency must be kept, so it is written in the
    // main one.
    if (anadiendo_) return gMonedaPrincipal;
    // Read before the header is rewritten: the stored amounts' currency.
    const db::Valor v = tabla_.Field(QStringLiteral("Moneda"));
    return v.EsNuloOVacio() || v.Entero() == 0 ? gMonedaPrincipal : static_cast<int>(v.Entero());
}

// The returned list is what EliminarLeido hands to RestaurarUltimoPrecio once the lines are
// deleted.
QStringList CicloDocumento::DevolverStock(std::int32_t numero) {
    return EscrituraDocumento(datos_.tipo, numero, MonedaEscrita(), StockDeTipo()).DevolverStock();
}

// Purchase prices matter only for kinds that bring stock in; for outgoing stock preciosCompra is
// ignored.
StockEscrito CicloDocumento::StockDeTipo() const {
    switch (datos_.stock) {
    case SentidoStock::Salida: return StockEscrito::Salida;
    case SentidoStock::Entrada: return datos_.preciosCompra ? StockEscrito::EntradaConPrecios : StockEscrito::Entrada;
    default: return StockEscrito::Ninguno;
    }
}

// Must run inside Guardar's transaction with tabla_ already in add or edit mode. The order is
// header, lines, then the kind's extras; a failure anywhere throws and leaves Guardar to undo the
// whole save.
void CicloDocumento::escribe_documento(std::int32_t numero) {
    // The currency of the stored lines, kept by the header a purchase kind writes.
    EscrituraDocumento escritura(datos_.tipo, numero, MonedaEscrita(), StockDeTipo());
    controles::AsignarTodos(vista_, datos_.campos, tabla_, false);
    escritura.Cabecera(tabla_);
    // From here on a duplicate-key error cannot be about the document's own number, and Guardar
    // uses this flag to tell the two cases apart.
    cabeceraEscrita_ = true;
    // Read after the header is written: nobody else can change them now.
    if (!anadiendo_) ComprobarLineasLeidas(numero);
    // The stored lines are replaced as a whole by the grid's rows. Without the check above, lines
    // changed elsewhere since they were shown would be overwritten unnoticed.
    escritura.QuitarLineas(true);
    // Every row is stored, an empty one too; the Importe is never stored.
    std::vector<FilaEscrita> filas;
    filas.reserve(static_cast<std::size_t>(lineas_.Filas()));
    for (int r = 0; r < lineas_.Filas(); ++r) filas.push_back(FilaGuardada(lineas_.FilaEn(r)));
    escritura.Lineas(filas);
    // The series read again under the write lock: another desk may have saved
    // an invoice of it since the question.
    if (fechaAceptada_) {
        QDate fecha;
        if (LeerFecha(vista_.Texto(kFecha), fecha) &&
            !FechaCubierta(fechaAceptada_, ComprobarFechaEnSerie(datos_.textos[0], numero, fecha))) {
            // Set before throwing so that Guardar shows the message about the series' dates and
            // not the general one for a concurrent change, whose error number is the same.
            fechaCambiada_ = true;
            db::Lanzar(db::error::CambioConcurrente);
        }
    }
    // Runs last but still inside the transaction, so the callback finds header and lines written,
    // and its failure undoes them too.
    if (datos_.escriturasExtra) datos_.escriturasExtra(*this, numero);
}

// Compares every field of every line with what MostrarLineas read. A line added or removed makes
// the lists differ in length, so that is caught as well as an edit.
void CicloDocumento::ComprobarLineasLeidas(std::int32_t numero) const {
    std::vector<db::Valor> enFichero;
    enFichero.reserve(lineasLeidas_.size());
    for (db::Recordset rs = AbrirLineas(tipos::LineasDe(datos_.tipo), numero); !rs.Eof(); rs.MoveNext()) AnadirValores(rs, enFichero);
    if (enFichero != lineasLeidas_) db::Lanzar(db::error::CambioConcurrente);
}

// True means committed; false means nothing was stored and the user has already been told why.
// Errors are caught and kept in 'fallo', because a message shown inside the try block would keep
// the transaction open until it was answered.
bool CicloDocumento::Guardar(bool nuevo, std::int32_t numero) {
    std::optional<ErrorSistema> fallo;
    cabeceraEscrita_ = false;
    fechaCambiada_ = false;
    bool facturado = false;
    try {
        db::TransaccionEspacio transaccion;
        // Invoiced since it was shown, by another program or by this one (its
        // record set reads its own writes again, so only what was shown tells).
        facturado = !nuevo && FacturadoEntretanto(numero);
        if (!facturado) {
            if (nuevo) tabla_.AddNew();
            else EditarMostrado();
            escribe_documento(numero);
            transaccion.Confirmar();
            return true;
        }
    } catch (const ErrorSistema& e) {
        fallo = e;
    } catch (const std::exception& e) {
        // Other standard exceptions are wrapped as an ErrorSistema so that one path below reports
        // both sorts.
        fallo = ErrorSistema(errores::LlamadaNoValida, QString::fromLocal8Bit(e.what()));
    }
    // Rolled back: the messages come after it.
    if (facturado) {
        Informar(QStringLiteral("Imposible modificar un ") + datos_.documentoBloqueado + QStringLiteral("."));
        return false;
    }
    // A failed write can leave tabla_ in add or edit mode; it is cancelled so that the next save
    // starts from a clean state.
    Omitir([&] {
        if (tabla_.EditMode() != db::ModoEdicion::Ninguno) tabla_.CancelUpdate();
    });
    // Only a caught exception leads past the invoiced case above, so 'fallo' holds a value from
    // here on.
    if (fechaCambiada_) {
        Informar(kFechaSerieCambiada);
        vista_.Enfocar(kFecha);
        return false;
    }
    // Only the header's own key can be taken by another window meanwhile.
    if (nuevo && !cabeceraEscrita_ && fallo->Numero() == db::error::ValorDuplicado) NumeroOcupado();
    else MostrarError(*fallo);
    return false;
}

// Proposes the next number of the series now in the box but does not save again; the user decides
// whether to accept it.
void CicloDocumento::NumeroOcupado() {
    Informar(QStringLiteral("Este número ya existe."));
    vista_.PonerTexto(kNumero, SiguienteNumero(datos_.textos[0], 0, ALargo(vista_.Texto(kSerie))));
    vista_.Enfocar(kSerie);
}

// Checks stop at the first failure, so the user gets one message at a time. 'clave' is true where
// the boxes must hold a number: for a new document and for the source of a copy.
bool CicloDocumento::ComprobarObligatorios(bool clave) {
    if (clave && (Obligatorio(kSerie, kNumero) || Obligatorio(kNumero, kNumero))) return false;
    // A date box left without its leave rule (a shortcut saves from it) is read here, as the box reads it.
    return !Obligatorio(kFecha, kFecha) && !Obligatorio(datos_.cajaParte, datos_.cajaParte) && FechasValidas(false) &&
           CifrasAdmitidas(moneda_ > 0 ? moneda_ : kSinTipo);
}

// Both the box and the stored field must say invoiced. A tick just set by the user does not block
// the document, nor does a stored mark whose box has been cleared. A negative casillaFacturado
// means the kind has no such box.
bool CicloDocumento::FacturadoBloqueado() const {
    if (datos_.casillaFacturado < 0 || !vista_.Marcado(datos_.casillaFacturado)) return false;
    const db::Valor v = tabla_.Field(QStringLiteral("Facturado"));
    return !v.EsNuloOVacio() && v.Booleano();
}

// Each early return leaves the window as it was, with anadiendo_ or modificado_ still set, so the
// user can correct the data and save again.
void CicloDocumento::guarda_registro() {
    Atrapar([&] {
        if (!ComprobarObligatorios(anadiendo_)) return;
        if (!anadiendo_ && !modificado_) return;
        if (!NotasAdmitidas()) return;
        if (datos_.comprobarGuardar && !datos_.comprobarGuardar(*this)) return;
        if (anadiendo_) {
            const std::optional<std::int32_t> clave = ClavePantalla();
            if (!clave) {
                // The boxes take digits only; anything else is no number.
                AvisarCampoObligatorio(vista_.Etiqueta(kNumero), vista_.Titulo());
                vista_.Enfocar(kNumero);
                return;
            }
            // Spares the user a date question and a failed write when the number is plainly taken.
            // Another window can still take it after this test, which Guardar handles through the
            // duplicate-key error.
            if (ExisteRegistro(datos_.textos[0], db::Valor::Largo(*clave))) {
                NumeroOcupado();
                return;
            }
            if (!PreguntarFecha(*clave)) return;
            if (!Guardar(true, *clave)) return;
            MostrarNuevo();
            // Runs after the commit, so nothing that fails in it can undo the save.
            if (datos_.trasGuardar) datos_.trasGuardar(*this);
            return;
        }
        if (FacturadoBloqueado()) {
            Informar(QStringLiteral("Imposible modificar un ") + datos_.documentoBloqueado + QStringLiteral("."));
            return;
        }
        // A stored document's key comes from its record, not from the boxes.
        const auto numero = static_cast<std::int32_t>(tabla_.Field(datos_.textos[9]).Entero());
        if (!PreguntarFecha(numero)) return;
        if (!Guardar(false, numero)) return;
        modificado_ = false;
        vista_.HabilitarBotones(2, false);
        muestra_registro();
        if (datos_.trasGuardar) datos_.trasGuardar(*this);
    });
}

// True means the save may go on. What was found in the series is left in fechaAceptada_ so that
// escribe_documento can compare it with a second look; left empty, it turns that second check off.
bool CicloDocumento::PreguntarFecha(std::int32_t numero) {
    fechaAceptada_.reset();
    if (!datos_.fechasEnOrden) return true;
    QDate fecha;
    if (!LeerFecha(vista_.Texto(kFecha), fecha)) return true;
    // A stored document's date left as stored was asked about when it was set.
    if (!anadiendo_ && tabla_.Field(QStringLiteral("Fecha")).Fecha() == fecha) return true;
    const FechaEnSerie f = ComprobarFechaEnSerie(datos_.textos[0], numero, fecha);
    if (!f.Hay()) {
        // Finding no conflict is remembered too, so one that appears before the write is noticed.
        fechaAceptada_ = f;
        return true;
    }
    if (ui::Actual().Mensaje(PreguntaFechaEnSerie(f, numero, fecha), ui::Botones::SiNo, ui::Icono::Pregunta, vista_.Titulo()) !=
        ui::Respuesta::Si) {
        vista_.Enfocar(kFecha);
        return false;
    }
    fechaAceptada_ = f;
    return true;
}

// Moves the proposed series and number to those of the typed date, as long as the series box still
// holds the proposal. If 15 was proposed and the date belongs to series 14, the boxes change to 14
// and the next number of that series.
void CicloDocumento::FechaTecleada() {
    QDate fecha;
    // The date the window proposed is not typed; a series the user typed is his.
    if (!anadiendo_ || vista_.Texto(kFecha) == fechaAutomatica_ || !LeerFecha(vista_.Texto(kFecha), fecha)) return;
    // Remembered at once, so leaving the box again with the same date does nothing.
    fechaAutomatica_ = vista_.Texto(kFecha);
    if (vista_.Texto(kSerie) != serieAutomatica_) return;
    const QString serie = SerieDeFecha(fecha);
    if (serie == serieAutomatica_) return;
    serieAutomatica_ = serie;
    vista_.PonerTexto(kSerie, serie);
    vista_.PonerTexto(kNumero, SiguienteNumero(datos_.textos[0], 0, ALargo(serie)));
}

// --- the other commands ---------------------------------------------------------

QString CicloDocumento::SerieNueva() const {
    const QString serie = vista_.Texto(kSerie);
    // The fallback is the last two digits of the current year: 2015 gives "15".
    return serie.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy")).right(2) : serie;
}

void CicloDocumento::AnadirRegistro() {
    // Read first, because limpia_todo empties the box it comes from.
    const QString serie = SerieNueva();
    limpia_todo();
    vista_.PonerTexto(kSerie, serie);
    serieAutomatica_ = serie;
    anadiendo_ = true;
    modificado_ = false;  // the clearing is no change of a document
    vista_.HabilitarCampo(kSerie, true);
    vista_.HabilitarCampo(kNumero, true);
    vista_.HabilitarBotones(2, true);
    vista_.PonerTexto(kNumero, SiguienteNumero(datos_.textos[0], 0, ALargo(serie)));
    vista_.PonerTexto(kFecha, FormatearValor(db::Valor(QDate::currentDate())));
    // Taken back from the box and not from the formatted value, so that it matches exactly what
    // FechaTecleada will compare it with.
    fechaAutomatica_ = vista_.Texto(kFecha);
    PonerMoneda(gMonedaPrincipal);
    vista_.MostrarPrimeraPestana();
    vista_.Enfocar(kSerie);
}

// Both questions are asked before the transaction starts, so no lock is held while the user
// thinks. That leaves time for others to change the document, which is why it is checked again
// under the lock.
void CicloDocumento::EliminarRegistro() {
    if (FacturadoBloqueado()) {
        Informar(QStringLiteral("Imposible eliminar un ") + datos_.documentoBloqueado + QStringLiteral("."));
        return;
    }
    const auto& t = datos_.textos;
    const QString pregunta = QStringLiteral("Confirma la eliminación  ") + t[2] + t[1] + QLatin1Char('\n') + QStringLiteral(" nº ") +
                             vista_.Texto(kSerie) + vista_.Etiqueta(kSerie) + vista_.Texto(kNumero) +
                             QStringLiteral(" de fecha ") + vista_.Texto(kFecha);
    if (ui::Actual().Mensaje(pregunta, ui::Botones::SiNo, ui::Icono::Pregunta, vista_.Titulo()) != ui::Respuesta::Si) return;
    if (datos_.confirmarEliminar && !datos_.confirmarEliminar(*this)) return;
    const auto numero = static_cast<std::int32_t>(tabla_.Field(t[9]).Entero());
    bool facturado = false;
    {
        // The write lock first: the document checked below stays as it is
        // until the delete is committed.
        db::TransaccionEspacio transaccion(BaseDatosCompartida());
        // Another program may have invoiced, changed or deleted it since it was shown.
        facturado = FacturadoEntretanto(numero);
        if (!facturado) EliminarLeido(numero, transaccion);
    }
    // Told once the transaction is rolled back.
    if (facturado) {
        Informar(QStringLiteral("Imposible eliminar un ") + datos_.documentoBloqueado + QStringLiteral("."));
        return;
    }
    MostrarTrasEliminar();
}

// Verifies first, then undoes the document's effects and removes its rows. The commit is the last
// step, so an exception at any point leaves the document whole.
void CicloDocumento::EliminarLeido(std::int32_t numero, db::TransaccionEspacio& transaccion) {
    ComprobarCabeceraLeida(numero);
    ComprobarLineasLeidas(numero);
    QStringList devueltos;
    // Without a callback the stock is given back; a callback answering false means the lines took
    // none, and returning it would count it twice. The list is then empty.
    if (!datos_.stockTomado || datos_.stockTomado(*this, numero)) devueltos = DevolverStock(numero);
    BaseDatosCompartida().Execute(
        db::SentenciaSql("DELETE FROM %1 WHERE Numero = ?", {db::Identificador::De(tipos::LineasDe(datos_.tipo))}),
        {db::Valor::Largo(numero)});
    // The last purchase price of what is left, once the lines are gone.
    PosteoCompras::RestaurarUltimoPrecio(devueltos);
    if (datos_.eliminarExtra) datos_.eliminarExtra(*this, numero);
    // The header goes after eliminarExtra, so the callback can still find it.
    tabla_.Delete();
    transaccion.Confirmar();
}

// True only when the mark was off in the row as shown and is on in the database now. One already
// shown as invoiced gives false, since FacturadoBloqueado deals with that case.
bool CicloDocumento::FacturadoEntretanto(std::int32_t numero) const {
    if (datos_.casillaFacturado < 0 || FilaMostrada().empty()) return false;
    const db::Valor mostrado = FilaMostrada().at(static_cast<std::size_t>(tabla_.FieldIndex(QStringLiteral("Facturado"))));
    if (!mostrado.EsNuloOVacio() && mostrado.Booleano()) return false;
    const db::Valor v =
        BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT \"Facturado\" FROM %1 WHERE %2 = ?",
                                                      {db::Identificador::De(datos_.textos[0]), db::Identificador::De(datos_.textos[9])}),
                                     {db::Valor::Largo(numero)});
    return !v.EsNuloOVacio() && v.Booleano();
}

// Tells a header that is gone from one that was changed by throwing a different error for each.
// FilaMostrada must hold the fields in the table's own order for the comparison to work.
void CicloDocumento::ComprobarCabeceraLeida(std::int32_t numero) const {
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        db::SentenciaSql("SELECT * FROM %1 WHERE %2 = ?",
                         {db::Identificador::De(datos_.textos[0]), db::Identificador::De(datos_.textos[9])}),
        {db::Valor::Largo(numero)});
    if (rs.Eof()) db::Lanzar(db::error::RegistroEliminado);
    std::vector<db::Valor> enFichero;
    AnadirValores(rs, enFichero);
    if (enFichero != FilaMostrada()) db::Lanzar(db::error::CambioConcurrente);
}

void CicloDocumento::BuscarRegistro(const QString& numero, const QString&) {
    bool ok = false;
    const qlonglong n = numero.trimmed().toLongLong(&ok);
    // toLongLong accepts a sign, so "-5" would convert; the digits test turns it away.
    if (!ok || numero.trimmed().isEmpty() || !SoloCifras(numero.trimmed())) return;
    // A number no document has any more leaves the window where it was.
    MostrarNumero(static_cast<std::int32_t>(n));
}

void CicloDocumento::imprime_documento(const QString& formato) {
    if (formato.isEmpty()) return;
    Atrapar([&] {
        const auto& t = datos_.textos;
        if (anadiendo_) {
            Informar(QStringLiteral("No existe ningun ") + t[1] + QStringLiteral(" activa.") + QLatin1Char('\n') +
                     QStringLiteral("Debe de guardar la ") + t[1] + QStringLiteral(" que se está creando."));
            return;
        }
        // A true answer stops the command. Otherwise printing goes on by the document's key, so
        // edits have to be settled first.
        if (pregunta_guardar()) return;
        vista_.Imprimir(t[0], CodigoDeTexto(formato), vista_.Texto(kSerie) + vista_.Texto(kNumero), formato);
    });
}

void CicloDocumento::DuplicarRegistro() {
    const auto& t = datos_.textos;
    // The document being entered is not stored yet: there is nothing to copy.
    if (AvisarEnAlta()) return;
    if (pregunta_guardar()) return;
    if (!ComprobarObligatorios(true)) return;
    const QString serie = vista_.Texto(kSerie);
    const QString propuesto = SiguienteNumero(t[0], 0, ALargo(serie));
    const QString respuesta =
        vista_.PedirSerieNumero(QStringLiteral("Introduzca la serie y el número ") + t[2] + t[8] + t[1], vista_.Titulo(), serie, propuesto);
    if (respuesta.isEmpty()) return;
    // The answer is one text with the series in its first two characters: "1500042" splits into
    // "15" and "00042".
    const std::optional<std::int32_t> destino = Clave(respuesta.left(2), respuesta.mid(2));
    const std::optional<std::int32_t> origen = ClavePantalla();
    if (!destino || !origen) return;
    if (ExisteRegistro(t[0], db::Valor::Largo(*destino))) {
        Informar(QStringLiteral("Ya existe ") + t[3] + t[1] + QStringLiteral(" ") + QStringLiteral("con ese código."));
        return;
    }
    // The window stays on the document shown; the copy is reached by moving or refreshing.
    Convertir(*origen, datos_.tipo, *destino);
}

// A kind's own callback replaces the standard conversion entirely and is not given the date.
// Otherwise the new document is opened when the conversion's result asks for it.
void CicloDocumento::Convertir(std::int32_t origen, const QString& tipoDestino, std::int32_t destino, const QDate& fecha) {
    if (datos_.convertir) {
        datos_.convertir(datos_.tipo, origen, tipoDestino, destino);
        return;
    }
    const ConversionInformada r = ConvertirEInformar(datos_.tipo, origen, tipoDestino, destino, fecha);
    if (r.comprobar) vista_.AbrirDocumento(tipoDestino, r.numero);
}

void CicloDocumento::convierte_documento(const QString& tipoDestino) {
    Atrapar([&] {
        if (AvisarEnAlta()) return;
        if (!hayRegistros_ || tipoDestino.isEmpty()) return;
        // Unsaved edits are asked about first; the conversion reads the stored document.
        if (pregunta_guardar()) return;
        // Being invoiced blocks only the conversion to destinoBloqueado; the other kinds can still
        // be made from the document.
        if (datos_.casillaFacturado >= 0 && tipoDestino == datos_.destinoBloqueado &&
            vista_.Marcado(datos_.casillaFacturado) && tabla_.Field(QStringLiteral("Facturado")).Booleano()) {
            Informar(QStringLiteral("Imposible ") + datos_.verboBloqueado + QStringLiteral(" un ") + datos_.documentoBloqueado +
                     QStringLiteral("."));
            return;
        }
        const QString serie = vista_.Texto(kSerie);
        // The number proposed is the next in the destination kind's table, under the same series
        // as the source.
        const QString propuesto = SiguienteNumero(tipos::CabeceraDe(tipoDestino), 0, ALargo(serie));
        // The new document is dated today, not as its source: the question says
        // so, and the date named is the one written.
        const QDate fecha = QDate::currentDate();
        const QString respuesta = vista_.PedirSerieNumero(QStringLiteral("Introduzca la serie y el número de ") +
                                                              SingularDocumento(tipoDestino) + QStringLiteral(" (con fecha ") +
                                                              FormatearValor(db::Valor(fecha)) + QStringLiteral(")"),
                                                          tipoDestino, serie, propuesto);
        if (respuesta.isEmpty()) return;
        const std::optional<std::int32_t> destino = Clave(respuesta.left(2), respuesta.mid(2));
        const std::optional<std::int32_t> origen = ClavePantalla();
        if (!destino || !origen) return;
        Convertir(*origen, tipoDestino, *destino, fecha);
        // The marks the conversion set, and the stored values over any edit.
        MostrarNumero(*origen);
    });
}

// Reprices the lines in the grid only; nothing is stored until the document is saved.
void CicloDocumento::actualiza_tarifa(const QString& tarifa) {
    Atrapar([&] {
        const int n = AEntero(tarifa);
        if (n < 1 || n > 9) {
            Informar(QStringLiteral("La tarifa ha de estar entre 1 y 9."));
            return;
        }
        if (AvisarEnAlta()) return;
        bool cambiada = false;
        for (int r = 0; r < lineas_.Filas(); ++r) {
            const QString articulo = lineas_.Texto(r, lineas::kArticulo);
            if (articulo.isEmpty()) continue;
            // An article without a price in that tariff keeps the one it has, and rows with no
            // article are passed over.
            if (const auto precio = PrecioDeTarifa(articulo, n)) {
                lineas_.PonerTexto(r, lineas::kPrecio, *precio);
                cambiada = true;
            }
        }
        // When no line got a price the document is not marked as changed, and no message is shown.
        if (!cambiada) return;
        CampoCambiado();
        calcula_totales();
        Informar(QStringLiteral("Tarifa actualizada."));
    });
}
