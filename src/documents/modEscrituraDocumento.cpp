/*
 * Writes a document's header and lines to the shared database together with the stock movement
 * they cause, marks the source it came from, and copies a range of documents from another schema.
 * EscribirDocumento runs the write in one transaction: header, clearing of leftover lines, then
 * the new lines, each moving its stock right after it is stored. The steps share the kind, number,
 * currency and stock mode held by one EscrituraDocumento. Giving stock back reads the stored
 * lines, so it has to happen before they are deleted. Marks are plain values built by MarcaOrigen
 * and applied by a MarcadorOrigen, while CopiarDocumentos works in SQL alone and moves no stock.
 */
#include "documents/modEscrituraDocumento.h"

#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modImportesDocumento.h"
#include "documents/modPosteoCompras.h"
#include "documents/modStock.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Espacio.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

const QString kNumero = QStringLiteral("Numero");
const QString kLinea = QStringLiteral("Linea");
const QString kArticulo = QStringLiteral("Articulo");
const QString kCantidad = QStringLiteral("Cantidad");
const QString kPrecio = QStringLiteral("Precio");
const QString kDescuento = QStringLiteral("Descuento");

// A line's fields that hold amounts of the document's currency.
bool EsCampoMoneda(const QString& campo) { return campo == kPrecio || campo == QLatin1String("Coste"); }

// Gives the first entry of that name, or null when the row does not carry it. The pointer goes
// into the caller's list and holds only while that list is unchanged.
const db::Valor* Valor(const ValoresCampos& valores, const QString& campo) {
    for (const auto& [nombre, valor] : valores)
        if (nombre == campo) return &valor;
    return nullptr;
}

// A field that is not listed, Null or empty counts as 0, so a purchase row without a price is
// posted at 0.
double Doble(const ValoresCampos& valores, const QString& campo) {
    const db::Valor* v = Valor(valores, campo);
    return v && !v->EsNuloOVacio() ? v->Doble() : 0;
}

QString Texto(const ValoresCampos& valores, const QString& campo) {
    const db::Valor* v = Valor(valores, campo);
    return v && !v->EsNuloOVacio() ? v->Texto() : QString();
}

// A text longer than its field is cut to it.
db::Valor Cortado(const db::DefinicionCampo& def, const db::Valor& v) {
    // Only a text value going into a text field of positive size is cut; a size of 0 or less sets
    // no limit. With a size of 40, a text of 55 is shortened and one of 40 passes unchanged.
    if (def.tipo != db::TipoCampo::Texto || def.tamano <= 0 || v.Tipo() != db::TipoValor::Texto) return v;
    const QString t = v.Texto();
    return t.size() > def.tamano ? db::Valor(db::CortarTexto(t, def.tamano)) : v;
}

// Fields the table lacks are skipped, so one list of values can serve the header of any kind.
void PonerValores(db::Recordset& rs, const ValoresCampos& valores) {
    for (const auto& [campo, valor] : valores)
        if (rs.HasField(campo)) rs.SetField(campo, valor);
}

}  // namespace

// Builds the single row that stands for a whole delivery note in its invoice, with the note's
// reference as the article. It sets no line number, so Lineas gives it the next one: 1 when it is
// the only row.
FilaEscrita FilaReferenciaAlbaran(std::int32_t numeroAlbaran) {
    FilaEscrita f;
    // Every number 0: the line adds nothing; the note's own lines count.
    for (const char* campo : {"Coste", "Unidades", "NumeroAncho", "Ancho", "MultiploAncho", "NumeroLargo", "Largo", "MultiploLargo",
                              "Alto", "Cantidad", "Precio", "Descuento", "IVA", "RE", "Obra"})
        f.valores.emplace_back(QString::fromLatin1(campo), db::Valor(0));
    f.valores.emplace_back(kArticulo, ReferenciaAlbaran(numeroAlbaran));
    f.valores.emplace_back(QStringLiteral("Descripcion"), QString());
    // Keeps the row out of the stock even when the writer's mode moves it.
    f.mueveStock = false;
    return f;
}

EscrituraDocumento::EscrituraDocumento(const QString& tipo, std::int32_t numero, int moneda, StockEscrito stock)
    : tipo_(tipo), tablaLineas_(tipos::LineasDe(tipo)), numero_(numero), moneda_(moneda), stock_(stock) {}

// The recordset must already be on a row being added or edited; this fills it and saves it. The
// values are set after the number, so an entry named Numero among them would replace it.
void EscrituraDocumento::Cabecera(db::Recordset& rs, const ValoresCampos& valores) {
    rs.SetField(kNumero, db::Valor::Largo(numero_));
    PonerValores(rs, valores);
    rs.Update();
}

void EscrituraDocumento::Cabecera(const ValoresCampos& valores) {
    db::Recordset rs = BaseDatosCompartida().OpenTable(tipos::CabeceraDe(tipo_));
    rs.AddNew();
    PonerValores(rs, valores);
    const QString moneda = QStringLiteral("Moneda");
    // Set after the values, so the writer's currency wins over a Moneda among them; 0 leaves what
    // they or the field's default gave.
    if (moneda_ != 0 && rs.HasField(moneda)) rs.SetField(moneda, static_cast<std::int16_t>(moneda_));
    // With no further values this sets the number last, over any Numero already put in, and saves
    // the row.
    Cabecera(rs);
}

void EscrituraDocumento::MoverStock(const QString& articulo, double cantidad, bool devolver) const {
    // A sale takes stock out and gives it back when its line goes; a purchase the reverse.
    const bool entra = (stock_ == StockEscrito::Salida) == devolver;
    // Writing a sale gives false and takes out; returning it gives true and puts back; a purchase
    // gives the opposite in both cases. Ninguno would pass for an entry here, so both callers
    // leave before reaching this.
    ActualizarStockLinea(articulo, cantidad, entra ? OperacionStock::Mas : OperacionStock::Menos);
}

// Undoes the stock of the lines now stored under this number. Purchases with prices go back
// through PosteoCompras, whose list is handed on; other modes move only the quantity and answer an
// empty list.
QStringList EscrituraDocumento::DevolverStock() {
    if (stock_ == StockEscrito::Ninguno) return {};
    if (stock_ == StockEscrito::EntradaConPrecios)
        return PosteoCompras::Revertir(PosteoCompras::LineasGuardadas(tablaLineas_, numero_), moneda_);
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        db::SentenciaSql("SELECT Articulo, Cantidad FROM %1 WHERE Numero = ? ORDER BY Linea", {db::Identificador::De(tablaLineas_)}),
        {db::Valor::Largo(numero_)});
    // The stored quantity at the quantity decimals, as the lines were stored.
    for (; !rs.Eof(); rs.MoveNext()) MoverStock(rs.Field(0).Texto(), CantidadStock(rs.Field(1).Doble()), true);
    return {};
}

QStringList EscrituraDocumento::QuitarLineas(bool devolver) {
    // Before the DELETE: afterwards there would be no stored lines to read the quantities from.
    const QStringList revertidos = devolver ? DevolverStock() : QStringList();
    BaseDatosCompartida().Execute(db::SentenciaSql("DELETE FROM %1 WHERE Numero = ?", {db::Identificador::De(tablaLineas_)}),
                                  {db::Valor::Largo(numero_)});
    return revertidos;
}

// Stores the rows in order and moves the stock of each one. It removes nothing, so lines already
// under the number must have been cleared first.
void EscrituraDocumento::Lineas(const std::vector<FilaEscrita>& filas) {
    db::Recordset rs = BaseDatosCompartida().OpenTable(tablaLineas_);
    // Each field's position, looked up once for the run.
    std::unordered_map<QString, int> posiciones;
    // A field the table lacks is remembered as -1, so it too is looked up only once.
    const auto posicion = [&](const QString& campo) {
        const auto it = posiciones.find(campo);
        if (it != posiciones.end()) return it->second;
        const int p = rs.HasField(campo) ? rs.FieldIndex(campo) : -1;
        posiciones.emplace(campo, p);
        return p;
    };
    const int campoNumero = posicion(kNumero);
    const int campoLinea = posicion(kLinea);
    std::int32_t linea = 0;
    for (const FilaEscrita& fila : filas) {
        // A row without its own number follows the previous one: none, 5, none are stored as 1, 5,
        // 6.
        linea = fila.linea.value_or(linea + 1);
        // A row of another currency is stored in the document's.
        const int de = fila.moneda != 0 ? fila.moneda : moneda_;
        // At a factor of exactly 1 the amounts are stored as they came, without passing through
        // the conversion.
        const bool convierte = FactorMoneda(de, moneda_) != exacto::Decimal::DeEntero(1);
        // For a dtoPP row, the size of quantity times price, converted as one amount. In the same
        // currency, 2 at -15.5 gives 31, stored below as Cantidad 31 with Precio 0 and Alto -1.
        exacto::Decimal cantidadDtoPP;
        if (fila.dtoPP)
            cantidadDtoPP = importes::EnMoneda(
                (importes::Exacto(Doble(fila.valores, kCantidad)) * importes::Exacto(Doble(fila.valores, kPrecio))).Absoluto(), de, moneda_);
        rs.AddNew();
        rs.SetField(campoNumero, db::Valor::Largo(numero_));
        rs.SetField(campoLinea, db::Valor::Largo(linea));
        for (const auto& [campo, valor] : fila.valores) {
            const int p = posicion(campo);
            // Numero and Linea are already set; a value carried for either must not replace the
            // number worked out above.
            if (p < 0 || p == campoNumero || p == campoLinea) continue;
            // These three get their dtoPP values after the loop.
            if (fila.dtoPP && (campo == kCantidad || campo == kPrecio || campo == QLatin1String("Alto"))) continue;
            // The amount is brought to single precision first, so the conversion starts from the
            // figure a single field would hold.
            if (convierte && EsCampoMoneda(campo))
                rs.SetField(p, db::Valor(static_cast<float>(
                                   importes::EnMoneda(importes::Exacto(db::ComoSingle(valor.Doble())), de, moneda_).ADoble())));
            else rs.SetField(p, Cortado(rs.FieldDef(p), valor));
        }
        if (fila.dtoPP) {
            if (const int p = posicion(QStringLiteral("Alto")); p >= 0) rs.SetField(p, db::Valor(-1.0f));
            if (const int p = posicion(kCantidad); p >= 0) rs.SetField(p, db::Valor(static_cast<float>(cantidadDtoPP.ADoble())));
            if (const int p = posicion(kPrecio); p >= 0) rs.SetField(p, db::Valor(0.0f));
        }
        rs.Update();
        // A dtoPP row's stored Cantidad is an amount of money, not units, so it must not reach the
        // stock.
        if (!fila.mueveStock || fila.dtoPP || stock_ == StockEscrito::Ninguno) continue;
        const QString articulo = Texto(fila.valores, kArticulo);
        // The quantity as stored, at the quantity decimals: what giving it back reads.
        const double cantidad = CantidadStock(Doble(fila.valores, kCantidad));
        // A purchase posts quantity, price and discount together, which is what Revertir later
        // undoes.
        if (stock_ == StockEscrito::EntradaConPrecios)
            PosteoCompras::Postear({articulo, cantidad, exacto::Decimal::DeDoble(Doble(fila.valores, kPrecio)), Doble(fila.valores, kDescuento)},
                                   moneda_);
        else MoverStock(articulo, cantidad, false);
    }
}

void EscribirDocumento(const DocumentoEscrito& d) {
    db::TransaccionEspacio transaccion;  // left without Confirmar, it rolls back
    EscrituraDocumento e(d.tipo, d.numero, d.moneda, d.stock);
    e.Cabecera(d.cabecera);
    // Lines an earlier document left under this number are not this one's.
    e.QuitarLineas(false);
    // After QuitarLineas, which would otherwise delete these rows as well.
    e.Lineas(d.lineas);
    transaccion.Confirmar();
}

// --- the marks on a source ----------------------------------------------------------

MarcaOrigen MarcaOrigen::EnFactura(tipos::Lado lado, const QString& textoFactura) {
    // The flag is set and the invoice's text closes the phrase: on the sales side "12" gives "En
    // Factura nº 12".
    return {true, (lado == tipos::Lado::Ventas ? QStringLiteral("En Factura nº ") : QStringLiteral("En Factura Compra nº ")) + textoFactura};
}

MarcaOrigen MarcaOrigen::FacturadoPorArticulos() { return {true, QStringLiteral("FACTURADO")}; }

// Without movimientos the flag stays undecided and reaches Marcar as Null, which keeps the stored
// one; the text is replaced either way.
MarcaOrigen MarcaOrigen::EnDocumento(const tipos::TipoDocumento& destino, std::int32_t numero) {
    // Into an invoice or a note it is invoiced; into anything else, only said.
    return {destino.movimientos ? std::optional<bool>(true) : std::nullopt,
            QStringLiteral("En ") + destino.nombre + QStringLiteral(" nº ") + QString::number(numero)};
}

// A definite false, not an undecided flag, so the mark is really cleared along with its text.
MarcaOrigen MarcaOrigen::Quitada() { return {false, QString()}; }

// A Null date leaves the text ending after "fecha"; 5 March 2024 is written 05-03-2024.
MarcaOrigen MarcaOrigen::EnContabilidad(const db::Valor& fecha) {
    return {true, QStringLiteral("En ContaPlus con fecha ") + (fecha.EsNulo() ? QString() : fecha.Fecha().toString(QStringLiteral("dd-MM-yyyy")))};
}

// Prepares one UPDATE from whichever of the two mark fields the header table has, so that Marcar
// can run it for many numbers. With neither field the statement stays empty and Marcar does
// nothing.
MarcadorOrigen::MarcadorOrigen(const QString& tipoOrigen) {
    const QString tabla = tipos::CabeceraDe(tipoOrigen);
    const std::shared_ptr<const db::DefinicionTabla> def = BaseDatosCompartida().TableDefPtr(tabla);
    const QString facturado = QStringLiteral("Facturado"), documento = QStringLiteral("Documento");
    conFacturado_ = def->Campo(facturado) != nullptr;
    conDocumento_ = def->Campo(documento) != nullptr;
    std::vector<db::SentenciaSql> asignaciones;
    // A Null left by a mark that does not say keeps what is stored.
    if (conFacturado_) asignaciones.push_back(db::SentenciaSql("%1 = IFNULL(?, %1)", {db::Identificador::De(facturado)}));
    if (conDocumento_) asignaciones.push_back(db::SentenciaSql("%1 = ?", {db::Identificador::De(documento)}));
    if (!asignaciones.empty())
        sql_ = db::SentenciaSql("UPDATE %1 SET %2 WHERE %3 = ?",
                                {db::Identificador::De(tabla), db::SentenciaSql::Unir(asignaciones, ", "), db::Identificador::De(kNumero)});
}

void MarcadorOrigen::Marcar(std::int32_t numero, const MarcaOrigen& marca) const {
    if (sql_.EsVacia()) return;
    // The values must follow the order of the placeholders built in the constructor: Facturado,
    // Documento, then the number.
    db::Parametros p;
    if (conFacturado_) p.push_back(marca.facturado ? db::Valor(*marca.facturado) : db::Valor::Nulo());
    if (conDocumento_) p.push_back(db::Valor(marca.documento));
    p.push_back(db::Valor::Largo(numero));
    BaseDatosCompartida().Execute(sql_, p);
}

// --- copied from another company ---------------------------------------------------

namespace {

// The fields of the open company's table that the source's table has under
// exactly the same name, case included, in the open company's order.
QStringList CamposComunes(const db::DefinicionTabla& destino, const db::DefinicionTabla& origen) {
    // The list serves as both the INSERT and the SELECT columns, so the values match by name
    // whatever the order in the source table.
    QStringList r;
    for (const db::DefinicionCampo& c : destino.campos)
        if (std::any_of(origen.campos.begin(), origen.campos.end(), [&](const db::DefinicionCampo& o) { return o.nombre == c.nombre; }))
            r << c.nombre;
    return r;
}

db::SentenciaSql Lista(const QStringList& campos) {
    std::vector<db::SentenciaSql> r;
    for (const QString& c : campos) r.push_back(db::Identificador::De(c));
    return db::SentenciaSql::Unir(r, ", ");
}

}  // namespace

// Copies the documents numbered desde to hasta, both included, that the open company does not
// have. With 10 to 12 asked for and 11 already on file, 10 and 12 are copied and 11 keeps its
// header and lines. No transaction is opened here, so the two inserts stand or fall together only
// inside the caller's.
long CopiarDocumentos(db::BaseDatos& bd, const QString& esquema, const QString& tipo, std::int32_t desde, std::int32_t hasta,
                      const db::SentenciaSql& porFila) {
    const QString cabecera = tipos::CabeceraDe(tipo);
    const QString lineas = tipos::LineasDe(tipo);
    const db::Identificador numero = db::Identificador::De(kNumero);
    const db::SentenciaSql cabOrigen = db::Identificador::De(esquema, cabecera);
    const db::SentenciaSql linOrigen = db::Identificador::De(esquema, lineas);
    // Both schemas hold tables of the same names, so the open company's are named through main.
    const db::SentenciaSql cabDestino("main.%1", {db::Identificador::De(cabecera)});
    const db::SentenciaSql linDestino("main.%1", {db::Identificador::De(lineas)});
    const db::DefinicionTabla defLin = bd.TableDef(lineas);
    const QStringList camposCab = CamposComunes(bd.TableDef(cabecera), bd.TableDef(cabecera, esquema));
    const QStringList camposLin = CamposComunes(defLin, bd.TableDef(lineas, esquema));
    const db::SentenciaSql enRango("%1 BETWEEN ? AND ?", {numero});
    const db::SentenciaSql ausente("%1 NOT IN (SELECT %1 FROM %2)", {numero, cabDestino});
    const db::SentenciaSql nuevos("%1 AND %2", {enRango, ausente});

    // The lines of the new headers first, while "new" still means not in
    // the open company: a line of the same number and line overwrites.
    if (!camposLin.isEmpty() && !defLin.indices.empty()) {
        // The first index is taken as the key of the lines. SQLite accepts these columns as a
        // conflict target only if they are unique together, so that index must stay the unique
        // one, with the line as its second field.
        QStringList nombresClave;
        std::vector<db::SentenciaSql> clave, asignaciones;
        for (const db::CampoIndice& c : defLin.indices.front().campos) {
            nombresClave << c.nombre;
            clave.push_back(db::Identificador::De(c.nombre));
        }
        // Key fields are equal on a clash and need no assignment; excluded is the row that was
        // about to be inserted.
        for (const QString& c : camposLin)
            if (!nombresClave.contains(c)) asignaciones.push_back(db::SentenciaSql("%1 = excluded.%1", {db::Identificador::De(c)}));
        // DO UPDATE needs at least one assignment, so when the tables share only key fields the
        // clashing line is left as it is.
        const db::SentenciaSql alChocar = asignaciones.empty()
                                              ? db::SentenciaSql("DO NOTHING")
                                              : db::SentenciaSql("DO UPDATE SET %1", {db::SentenciaSql::Unir(asignaciones, ", ")});
        // The range is bound twice, for the lines and for the source headers in the subquery; that
        // subquery leaves behind lines whose header is not in the source. A key of one field sorts
        // by the number alone.
        bd.Execute(
            db::SentenciaSql("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 AND %5 IN (SELECT %5 FROM %6 WHERE %5 BETWEEN ? AND ?) "
                             "ORDER BY %5, %7 ON CONFLICT (%8) %9",
                             {linDestino, Lista(camposLin), linOrigen, nuevos, numero, cabOrigen,
                              clave.size() > 1 ? clave[1] : db::SentenciaSql(numero), db::SentenciaSql::Unir(clave, ", "), alChocar}),
            {db::Valor(desde), db::Valor(hasta), db::Valor(desde), db::Valor(hasta)});
    }
    // Then the new headers, in number order; every source row of the range
    // passes the hook, skipped or not.
    const db::SentenciaSql paso = porFila.EsVacia() ? db::SentenciaSql() : db::SentenciaSql("%1() AND ", {porFila});
    // With a hook the condition reads range AND hook() AND absent. Its answer counts: zero or Null
    // would leave out a header whose lines are already in, so it must return nonzero. The result
    // comes from this statement alone, so lines are not part of it.
    return static_cast<long>(bd.Execute(db::SentenciaSql("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 AND %5%6 ORDER BY %7",
                                                         {cabDestino, Lista(camposCab), cabOrigen, enRango, paso, ausente, numero}),
                                        {db::Valor(desde), db::Valor(hasta)}));
}
