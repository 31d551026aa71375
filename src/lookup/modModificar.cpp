/*
 * Changes one field across a set of a table's records, by a percentage, a fixed amount, a function
 * of a field or a rule of the mode, and lists each record before and after. PrepararModificar
 * works out the titles and the fields on offer for a table and mode. EjecutarModificar checks the
 * chosen field against that same list, turns the typed texts into a CambioModificar and a bound
 * condition, then reads, computes, converts and writes row by row in one transaction.
 * NuevoValorModificar holds the arithmetic alone and touches no database. An ErrorSistema raised
 * during the run comes back inside the result, not as an exception.
 */
#include "lookup/modModificar.h"

#include "banking/remesa.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"
#include "platform/db/Recordset.h"
#include "platform/db/Conversion.h"
#include "platform/db/TextoEspanol.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// These two tables offer every field but the first for change, whatever its type, and their
// Importe rounds in the currency of its own row.
bool EsTablaEstados(const QString& tabla) {
    return tabla == QLatin1String("Recibos de Clientes") || tabla == QLatin1String("Pagos a Proveedores");
}

// In these modes the fields on offer narrow to numeric ones whose name starts with PVP.
bool SoloTarifas(long modelo) {
    return modelo == modos_modificar::Tarifas || modelo == modos_modificar::Compuestos ||
           modelo == modos_modificar::Beneficios;
}

bool EsTextoCampo(db::TipoCampo t) { return t == db::TipoCampo::Texto || t == db::TipoCampo::Memo; }

// Throws on an unknown name, so callers can use the reference without a null test. Keep the
// definition alive for as long as the reference is used; EjecutarModificar holds its shared_ptr
// for the whole run.
const db::DefinicionCampo& CampoDe(const db::DefinicionTabla& def, const QString& nombre) {
    const db::DefinicionCampo* c = def.Campo(nombre);
    if (!c) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return *c;
}

// Never returns, which is why Numero can go straight on to its return after calling it.
[[noreturn]] void NoNumero(const QString& texto, const QString& que) {
    throw ErrorSistema(errores::TiposNoCoinciden,
                       QStringLiteral("El valor «%1» de «%2» no es un número válido").arg(texto, que));
}

double Numero(const QString& texto, const QString& que) {
    double x = 0;
    // The blank test comes first, so an empty box is an error and never counts as zero; isfinite
    // then keeps infinities and NaN out of the arithmetic.
    if (texto.trimmed().isEmpty() || !LeerNumero(texto, x) || !std::isfinite(x)) NoNumero(texto, que);
    return x;
}

// Columns 1 and 2: numbers to the right, texts, dates and codes to the left.
bool Derecha(const db::DefinicionCampo& c) {
    // These fields identify a record, so they go to the left even when their type is numeric. The
    // names are matched exactly, case included.
    static const QStringList codigos = {QStringLiteral("Codigo"), QStringLiteral("Numero"), QStringLiteral("Numero Recibo"),
                                        QStringLiteral("Numero Pago"), QStringLiteral("Numero Ingreso")};
    if (codigos.contains(c.nombre)) return false;
    return !EsTextoCampo(c.tipo) && c.tipo != db::TipoCampo::Fecha;
}

// What goes into the field; the record set converts it to the field's type
// and refuses what does not fit (SQLite itself would keep a text in a number
// column), but a non-finite number would pass as one.
db::Valor AEscribir(const ValorNuevo& n, const db::DefinicionCampo& f) {
    // Without a number the value is a text, a date or a null, and goes on as it is.
    if (!n.numero) return n.valor;
    if (!std::isfinite(*n.numero)) db::Lanzar(db::error::DesbordamientoNumerico, f.nombre);
    return db::Valor(*n.numero);
}

}  // namespace

// The line that describes the change. With operand 5 on a field PVP1, a percentage increase reads
// "PVP1: Aumenta un Porcentaje: 5 %". An empty return has two meanings that only error tells
// apart: a mode's rule sets the value (error empty), or the operand is no number (error filled).
QString TextoCambio(const EntradaModificar& e, bool fijo, QString& error) {
    error.clear();
    if (fijo) return {};
    // Indexed by the numeric value of e.operacion, so the labels must stay in the order of
    // OperacionModificar.
    static const QString etiquetas[] = {QStringLiteral("Aumenta un Porcentaje:"), QStringLiteral("Aumenta un Valor Fijo:"),
                                        QStringLiteral("Disminuye un Porcentaje:"), QStringLiteral("Disminuye un Valor Fijo:"),
                                        QStringLiteral("Se establece en un valor fijo:"), QStringLiteral("Función:")};
    const QString& etiqueta = etiquetas[static_cast<int>(e.operacion)];
    double x = 0;
    // Failing to read a number is not yet an error here: a fixed value may be a text or a date,
    // and is then shown as typed, trimmed.
    const bool numero = LeerNumero(e.operando, x) && std::isfinite(x);
    QString cifra = e.operando.trimmed();
    // Fifteen significant digits keep binary noise out of the figure, so 0.1 prints as 0.1 and not
    // as a long tail; the point then becomes the program's decimal separator.
    if (numero) cifra = QString::number(x, 'g', 15).replace(QLatin1Char('.'), gSeparadorDecimal);
    else if (e.operacion != OperacionModificar::EstableceFijo) {
        error = QStringLiteral("El valor «%1» de «%2» no es un número válido.").arg(e.operando, etiqueta);
        return QString();
    }
    switch (e.operacion) {
    case OperacionModificar::AumentaPorcentaje:
    case OperacionModificar::DisminuyePorcentaje: cifra += QStringLiteral(" %"); break;
    // A function shows its whole expression, such as "Coste * 2" for source field Coste, operator
    // * and operand 2.
    case OperacionModificar::Funcion: cifra = e.campoFuncion + QLatin1Char(' ') + e.operador + QLatin1Char(' ') + cifra; break;
    default: break;
    }
    return e.campo + QStringLiteral(": ") + etiqueta + QLatin1Char(' ') + cifra;
}

namespace {

// The change's settings from what the user typed, each text checked: the
// number of the operation, the operator of the function, the fixed value as
// the field takes it. fijo: a rule of the mode sets the value, nothing is typed.
CambioModificar LeerCambio(const EntradaModificar& e, const db::DefinicionCampo& f, bool fijo) {
    CambioModificar cambio;
    cambio.operacion = e.operacion;
    cambio.operador = e.operador;
    cambio.redondear = e.redondear;
    cambio.moneda = gMonedaPrincipal;
    cambio.campo = f.nombre;
    // Returns before any typed text is read, so whatever is left in the operand box cannot stop a
    // run whose value comes from a rule. Outside this branch regla keeps its default, and
    // NuevoValorModificar follows it.
    if (fijo) {
        // EjecutarModificar passes fijo as true only in the modes Compuestos and Beneficios, so
        // what is not the first is the second.
        cambio.regla = e.modelo == modos_modificar::Compuestos ? ReglaModificar::SumaComponentes : ReglaModificar::Beneficio;
        return cambio;
    }
    switch (e.operacion) {
    case OperacionModificar::EstableceFijo:
        // Byte and Moneda are named apart because EsCampoNumerico leaves them out.
        if (EsCampoNumerico(f.tipo) || f.tipo == db::TipoCampo::Byte || f.tipo == db::TipoCampo::Moneda) {
            cambio.fijo.numero = Numero(e.operando, QStringLiteral("Se establece en un valor fijo:"));
            // A figure the field would keep as another number is no value for
            // it, as in a record's box; a run that rounds judges it at the main
            // currency's decimals.
            const QString aviso = AvisoCifrasCampo(e.operando, f.tipo, e.redondear ? gMonedaPrincipal : kSinTipo, f.nombre);
            if (!aviso.isEmpty()) throw ErrorSistema(errores::Desbordamiento, aviso);
        } else if (f.tipo == db::TipoCampo::Fecha)
            cambio.fijo.valor = ValorLimite(e.operando, QStringLiteral("Se establece en un valor fijo:"), f);
        else
            cambio.fijo.valor = db::Valor(e.operando);
        // The converted value is dropped; the call is made for its refusal. A fixed value the
        // field cannot take stops the run here, before any row is read or written.
        db::ConvertirParaCampo(AEscribir(cambio.fijo, f), f);
        break;
    case OperacionModificar::Funcion:
        cambio.operando = Numero(e.operando, QStringLiteral("Función:"));
        // This check carries weight later: NuevoValorModificar treats any operator other than +, -
        // and * as a division.
        if (!QStringList{"+", "-", "*", "/"}.contains(e.operador))
            throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("Operador no válido: ") + e.operador);
        // The divisor is the same for the whole run, so zero is refused once here and not row by
        // row.
        if (e.operador == QLatin1String("/") && cambio.operando == 0)
            throw ErrorSistema(errores::DivisionPorCero, QStringLiteral("División por cero"));
        break;
    // The four increases and decreases, by percentage or by fixed amount, need nothing more than a
    // finite number.
    default: cambio.operando = Numero(e.operando, QStringLiteral("Nuevo valor para el campo ") + f.nombre); break;
    }
    return cambio;
}

// The selection's conditions: names from the table's definition, typed texts
// as bound values; a composed articles' run takes those articles alone.
db::Condicion CondicionSeleccion(const EntradaModificar& e, const db::DefinicionTabla& def) {
    // Starts with no condition, and each part is joined with AND. If neither a selection nor a
    // search is chosen, nothing is added and the run takes the whole table, save for the composed
    // articles' test below.
    db::Condicion condicion;
    if (e.eleccion == EleccionModificar::Seleccion) {
        for (const RangoModificar& rango : e.rangos) {
            // A range that is not ticked is skipped before its field is looked up, so its name and
            // limits may hold anything. Two active ranges must both be met.
            if (!rango.activo) continue;
            const db::DefinicionCampo& c = CampoDe(def, rango.campo);
            condicion &= CondicionLimites(db::Identificador::De(c.nombre), c, rango.desde, rango.hasta, QStringLiteral("Desde"),
                                          QStringLiteral("Hasta"));
        }
    } else if (e.eleccion == EleccionModificar::Busqueda) {
        const db::DefinicionCampo& c = CampoDe(def, e.campoBusqueda);
        // The layer's LIKE has the engine's wildcards; the pattern is a value.
        condicion &= db::Condicion("%1 LIKE ?", {db::Identificador::De(c.nombre)}, {db::Valor(PatronBusqueda(e.condicion, e.texto))});
    }
    // Depends on the mode alone: it narrows a selection, a search or the whole table alike, and
    // applies even when e.ajustar is off.
    if (e.modelo == modos_modificar::Compuestos)
        condicion &= db::Condicion("%1 <> 0", {db::Identificador::De(CampoDe(def, QStringLiteral("Compuesto")).nombre)});
    return condicion;
}

// Each composed article's components summed, read once for the whole run, by its folded reference.
QHash<QString, exacto::Decimal> SumasComponentes(db::BaseDatos& bd) {
    // Keyed by case-folded reference, so a lookup must fold its key the same way. An article with
    // components 2 x 3.50 and 1 x 4.00 gets 11.
    QHash<QString, exacto::Decimal> sumas;
    // The layer's Single rounding, by the name it registers.
    static_assert(std::string_view(db::kFuncionSimple) == "SIMPLE");
    // The function name is spelled out in the SQL text, and the assertion above stops the build if
    // the registered name changes.
    db::Recordset s = bd.OpenSnapshot(
        "SELECT \"Articulo\", SUM(SIMPLE(\"Cantidad\") * SIMPLE(\"Precio\")) AS \"SumaComponentes\" "
        "FROM \"Articulos Compuestos\" GROUP BY \"Articulo\"");
    // Adds instead of assigning: if the grouping returns "A1" and "a1" as separate rows, both fold
    // to one key and their sums must be joined.
    for (; !s.Eof(); s.MoveNext()) sumas[s.Field(0).Texto().toCaseFolded()] += exacto::Decimal::DeDoble(s.Field(1).Doble());
    return sumas;
}

}  // namespace

// Byte and Moneda do not count as numeric here. PrepararModificar relies on this, so outside the
// two receipt and payment tables fields of those types are not offered for change.
bool EsCampoNumerico(db::TipoCampo t) {
    return t == db::TipoCampo::Entero || t == db::TipoCampo::Largo || t == db::TipoCampo::Single ||
           t == db::TipoCampo::Doble;
}

bool EsCampoDecimal(db::TipoCampo t) { return t == db::TipoCampo::Single || t == db::TipoCampo::Doble; }

// Used both to fill the window and by EjecutarModificar to check the field it is given, so a
// change to the rules for cambiables alters what a run accepts as well as what is shown.
PreparacionModificar PrepararModificar(const QString& tabla, long modelo) {
    PreparacionModificar p;
    using namespace modos_modificar;
    switch (modelo) {
    case Tarifas: p.titulo = QStringLiteral("Modificar Tarifas de Precios de Artículos"); break;
    case Compuestos: p.titulo = QStringLiteral("Ajustar Precios de Artículos Compuestos según componentes"); break;
    case Beneficios: p.titulo = QStringLiteral("Ajustar Precios de Artículos según Beneficio"); break;
    case Recibos: p.titulo = QStringLiteral("Modificar Estado de Recibos de Clientes"); break;
    case Pagos: p.titulo = QStringLiteral("Modificar Estado de Pagos a Proveedores"); break;
    default: p.titulo = QStringLiteral("Modificación de ") + tabla; break;
    }
    // Says only that the mode has a rule for the value; the run applies it when e.ajustar is set
    // too, and otherwise uses the typed operation.
    p.fijo = modelo == Compuestos || modelo == Beneficios;
    p.estado = modelo == Recibos || modelo == Pagos;
    p.etiquetaRegistros = tabla + QStringLiteral(" donde se producirá la modificación:");
    p.opcionSeleccion = QStringLiteral("Selección de ") + tabla;
    p.opcionBusqueda = QStringLiteral("Búsqueda de ") + tabla;
    p.opcionTodos = (EsMasculino(tabla) ? QStringLiteral("Todos los ") : QStringLiteral("Todas las ")) + tabla;
    p.etiquetaListados = tabla + QStringLiteral(" listados: ");

    const std::shared_ptr<const db::DefinicionTabla> def = BaseDatosCompartida().TableDefPtr(tabla);
    const bool estados = EsTablaEstados(tabla);
    for (std::size_t i = 0; i < def->campos.size(); ++i) {
        const db::DefinicionCampo& c = def->campos[i];
        // Every field goes into campos, the key included; cambiables below is the narrower list.
        // The key test must therefore come after this line.
        p.campos.push_back({c.nombre, c.tipo});
        if (i == 0) continue;  // the record's key is never changed
        // The receipt and payment tables offer fields of any type, in any mode. Elsewhere the
        // field must be numeric, and in the price modes its name must also begin with PVP in
        // capitals.
        const bool ofrecido = estados || (EsCampoNumerico(c.tipo) && (!SoloTarifas(modelo) || c.nombre.left(3) == QLatin1String("PVP")));
        if (ofrecido) p.cambiables.push_back({c.nombre, c.tipo});
    }
    return p;
}

// First and last day of the month as day-month-year texts, the month without a leading zero: 15
// February 2024 gives "01-2-2024" and "29-2-2024".
std::pair<QString, QString> LimitesDelMes(const QDate& hoy) {
    const QString mes = QString::number(hoy.month()), anio = QString::number(hoy.year());
    return {QStringLiteral("01-%1-%2").arg(mes, anio),
            QStringLiteral("%1-%2-%3").arg(QString::number(DiasDelMes(hoy.month(), hoy.year())), mes, anio)};
}

// Gives both the value to write (nuevo) and the text to list (texto). Exactly one of numero and
// valor carries the result, and AEscribir looks at numero first.
ValorModificado NuevoValorModificar(const FilaModificar& fila, const CambioModificar& cambio) {
    ValorModificado r;
    ValorNuevo& v = r.nuevo;
    switch (cambio.regla) {
    case ReglaModificar::SumaComponentes:
        // The sum as a price field holds it: a Single of its shown digits.
        v.numero = ASingle(FormatearValor(db::Valor(fila.sumaComponentes.ADoble())));
        break;
    case ReglaModificar::Beneficio: {
        const double u = fila.ultimoPrecio.Doble();
        // The benefit is a percentage on top of the last purchase price: 10 with a benefit of 25
        // gives 12.5.
        v.numero = u + u * fila.beneficio.Doble() / 100.0;
        break;
    }
    case ReglaModificar::Operacion:
        // Comes before the null test below, so a fixed value also fills records whose field is
        // empty.
        if (cambio.operacion == OperacionModificar::EstableceFijo) {
            v = cambio.fijo;
            break;
        }
        // A function starts from the field picked as its source; the increases and decreases start
        // from the field being changed.
        const db::Valor& base = cambio.operacion == OperacionModificar::Funcion ? fila.funcion : fila.actual;
        // A record without a figure to start from gets a null. Counting it as zero would turn an
        // empty price into the operand itself when a fixed amount is added.
        if (base.EsNuloOVacio()) {
            v.valor = db::Valor::Nulo();
            break;
        }
        const double x = base.Doble(), y = cambio.operando;
        switch (cambio.operacion) {
        // The percentage is of the current value, so lowering does not undo raising: 100 raised by
        // 10 is 110, and 110 lowered by 10 is 99.
        case OperacionModificar::AumentaPorcentaje: v.numero = x + x * y / 100.0; break;
        case OperacionModificar::AumentaFijo: v.numero = x + y; break;
        case OperacionModificar::DisminuyePorcentaje: v.numero = x - x * y / 100.0; break;
        case OperacionModificar::DisminuyeFijo: v.numero = x - y; break;
        // Only a function arrives here, as the fixed value left the switch above.
        default:
            if (cambio.operador == QLatin1String("+")) v.numero = x + y;
            else if (cambio.operador == QLatin1String("-")) v.numero = x - y;
            else if (cambio.operador == QLatin1String("*")) v.numero = x * y;
            else v.numero = x / y;
            break;
        }
        break;
    }
    // Tested before rounding and formatting, so an overflow in the arithmetic stops the run under
    // the field's name.
    if (v.numero && !std::isfinite(*v.numero)) db::Lanzar(db::error::DesbordamientoNumerico, cambio.campo);
    if (v.numero && cambio.redondear) {
        // The row's own currency wins where the run read one; otherwise the run's currency decides
        // the decimals. At two decimals 12.347 is written as 12.35.
        const int moneda = fila.moneda.value_or(cambio.moneda);
        r.texto = FormatearValor(db::Valor(*v.numero), moneda);
        v.numero = Redondear(*v.numero, DecimalesDeCodigo(moneda));
    } else {
        r.texto = v.numero ? FormatearValor(db::Valor(*v.numero)) : FormatearValor(v.valor);
    }
    return r;
}

ResultadoModificar EjecutarModificar(const EntradaModificar& e) {
    ResultadoModificar r;
    QString enCurso;  // the record being written, named when the run stops on it
    try {
        db::BaseDatos& bd = BaseDatosCompartida();
        const std::shared_ptr<const db::DefinicionTabla> def = bd.TableDefPtr(e.tabla);
        // The first two fields are listed for each record, so a table with fewer cannot be run.
        if (def->campos.size() < 2) db::Lanzar(db::error::ElementoNoEncontrado, e.tabla);
        const PreparacionModificar prep = PrepararModificar(e.tabla, e.modelo);
        const db::DefinicionCampo& f = CampoDe(*def, e.campo);
        // The field is checked against the offered list, not just the table, which keeps the key
        // and unlisted fields out of reach of any caller.
        if (std::none_of(prep.cambiables.begin(), prep.cambiables.end(),
                         [&](const CampoModificable& c) { return c.nombre.compare(f.nombre, Qt::CaseInsensitive) == 0; }))
            db::Lanzar(db::error::ElementoNoEncontrado, e.campo);
        const db::DefinicionCampo& c1 = def->campos[0];
        const db::DefinicionCampo& c2 = def->campos[1];
        // Both are needed: a mode with a rule, and the user's choice to apply it.
        const bool fijo = prep.fijo && e.ajustar;

        // Every typed text is read before anything is written.
        const db::DefinicionCampo* funcion =
            !fijo && e.operacion == OperacionModificar::Funcion ? &CampoDe(*def, e.campoFuncion) : nullptr;
        const CambioModificar cambio = LeerCambio(e, f, fijo);

        const db::Condicion condicion = CondicionSeleccion(e, *def);
        static_assert(std::string_view(db::kColacion) == "ESPANOL");
        // Text keys are listed in Spanish alphabetical order; other keys follow their stored
        // order. The query adds rowid to settle ties.
        const db::SentenciaSql orden = EsTextoCampo(c1.tipo) ? db::SentenciaSql("%1 COLLATE ESPANOL", {db::Identificador::De(c1.nombre)})
                                                             : db::SentenciaSql(db::Identificador::De(c1.nombre));

        const QHash<QString, exacto::Decimal> sumas =
            cambio.regla == ReglaModificar::SumaComponentes ? SumasComponentes(bd) : QHash<QString, exacto::Decimal>();
        const db::DefinicionCampo* ultimoPrecio = nullptr;
        const db::DefinicionCampo* beneficio = nullptr;
        if (cambio.regla == ReglaModificar::Beneficio) {
            ultimoPrecio = &CampoDe(*def, QStringLiteral("Ultimo Precio Compra"));
            beneficio = &CampoDe(*def, QStringLiteral("Beneficio ") + f.nombre);
        }
        // An amount rounds with its own row's currency, as the amount services do.
        const bool monedaFila = EsTablaEstados(e.tabla) && f.nombre.compare(QLatin1String("Importe"), Qt::CaseInsensitive) == 0 &&
                                def->Campo(QStringLiteral("Moneda"));

        // The rows are read once, inside the run's transaction, with only the
        // fields the run reads; each new value is written to its row by rowid.
        std::vector<db::SentenciaSql> columnas{"rowid"};
        // Maps a folded field name to its place in columnas. Place 0 is taken by rowid, so the
        // fields start at 1.
        QHash<QString, int> posicion;
        const auto leer = [&](const db::DefinicionCampo& c) {
            const QString clave = c.nombre.toCaseFolded();
            // A field asked for twice is read once and keeps its index. The i2 == iF test in the
            // listing depends on this.
            if (!posicion.contains(clave)) {
                posicion.insert(clave, static_cast<int>(columnas.size()));
                columnas.push_back(db::Identificador::De(c.nombre));
            }
            return posicion.value(clave);
        };
        const int i1 = leer(c1), i2 = leer(c2), iF = leer(f);
        // Here and below, -1 marks a field this run does not read; the loop tests for it before
        // using the index.
        const int iFuncion = funcion ? leer(*funcion) : -1;
        const int iUltimo = ultimoPrecio ? leer(*ultimoPrecio) : -1;
        const int iBeneficio = beneficio ? leer(*beneficio) : -1;
        const int iMoneda = monedaFila ? leer(CampoDe(*def, QStringLiteral("Moneda"))) : -1;
        // The new value binds first and the rowid second, the order in which the loop passes them.
        const db::SentenciaSql escribir("UPDATE %1 SET %2 = ? WHERE rowid = ?",
                                        {db::Identificador::De(def->nombre), db::Identificador::De(f.nombre)});
        // Four headings, in the same order as the four texts appended for each row.
        r.cabeceras = {c1.nombre, c2.nombre, f.nombre + QStringLiteral(" (Antes)"), QStringLiteral("(Despues)")};
        r.derecha = {Derecha(c1), Derecha(c2)};
        // No matching row: nothing to write, no transaction.
        const db::Identificador tabla = db::Identificador::De(def->nombre);
        const db::SentenciaSql donde = db::SentenciaSql::Donde(condicion);
        if (!bd.Scalar(db::SentenciaSql("SELECT 1 FROM %1%2 LIMIT 1", {tabla, donde})).EsNuloOVacio()) {
            // The write lock first: what is read below stays so until the commit.
            db::TransaccionEspacio transaccion(bd);
            // A client receipt another program's remittance holds is changed
            // by no one until that remittance ends: the run stops on it.
            const std::set<int> tomados = e.tabla.compare(tipos::Nombre(tipos::Movimientos::RecibosClientes), Qt::CaseInsensitive) == 0
                                              ? RecibosDeOtraRemesa(bd)
                                              : std::set<int>{};
            db::Recordset rs = bd.OpenSnapshot(
                db::SentenciaSql("SELECT %1 FROM %2%3 ORDER BY %4, rowid", {db::SentenciaSql::Unir(columnas, ", "), tabla, donde, orden}));
            r.cuenta = rs.RecordCount();
            r.filas.reserve(static_cast<qsizetype>(r.cuenta));
            for (; !rs.Eof(); rs.MoveNext()) {
                // Set before the row is checked, computed or written, so a failure at any of those
                // steps names this record.
                enCurso = c1.nombre + QLatin1Char(' ') + FormatearValor(rs.Field(i1));
                // For other tables the set is empty and the test never holds. A held receipt found
                // halfway also undoes the rows already written.
                if (tomados.count(static_cast<int>(rs.Field(i1).Entero())))
                    throw ErrorSistema(db::error::EnUso, TextoReciboTomado(FormatearValor(rs.Field(i1)), QStringLiteral("cambiar")));
                const db::Valor antes = rs.Field(iF);
                FilaModificar fila;
                fila.actual = antes;
                if (iFuncion >= 0) fila.funcion = rs.Field(iFuncion);
                // An article with no component rows has no entry in sumas and takes a
                // default-built Decimal.
                if (cambio.regla == ReglaModificar::SumaComponentes)
                    fila.sumaComponentes = sumas.value(rs.Field(i1).Texto().toCaseFolded());
                if (iUltimo >= 0) fila.ultimoPrecio = rs.Field(iUltimo);
                if (iBeneficio >= 0) fila.beneficio = rs.Field(iBeneficio);
                if (iMoneda >= 0) fila.moneda = static_cast<int>(rs.Field(iMoneda).Entero());
                const ValorModificado nuevo = NuevoValorModificar(fila, cambio);
                // Converted to the field's type as a record set would, refused when it does not fit.
                const db::Valor escrito = db::ConvertirParaCampo(AEscribir(nuevo.nuevo, f), f);
                // Field 0 is the rowid, so the update reaches this very row even if its key is not
                // unique.
                bd.Execute(escribir, {db::FormaAlmacenada(escrito, f.tipo), rs.Field(0)});
                // The row is not in r.filas yet, hence the + 1: the 50th of 200 reports 25. The
                // long long keeps 100 times the count from overflowing an int.
                if (e.progreso) e.progreso(static_cast<int>(100 * static_cast<long long>(r.filas.size() + 1) / r.cuenta));
                // The second column shows what was written when it is the field changed.
                r.filas << QStringList{FormatearValor(rs.Field(i1)), FormatearValor(i2 == iF ? escrito : rs.Field(i2)), FormatearValor(antes),
                                       nuevo.texto};
            }
            // All rows are written by now, so an error in the commit must not be blamed on the
            // last record.
            enCurso.clear();
            rs.Close();
            // The only way the changes are kept: an exception before this line leaves the block
            // unconfirmed and the writes are rolled back.
            transaccion.Confirmar();
        }
        // Also given when no record matched, with a count of 0.
        if (e.resumen) r.lineaCuenta = e.tabla + QStringLiteral(" modificados: ") + QString::number(r.cuenta);
    } catch (const ErrorSistema& x) {
        // Rolled back: no row the run went through was kept.
        r.filas.clear();
        // Goes back to zero with the list, since RecordCount may have filled it before the
        // failure. The headings stay as they were set.
        r.cuenta = 0;
        r.error = x.Numero();
        r.descripcion = x.Descripcion();
        // Empty when the run failed outside the row loop, for instance on a typed text;
        // LineaSinCambios then leaves the record out.
        r.registroError = enCurso;
    }
    return r;
}

// The line for a failed run, where r.error is set. The record is named only if the failure fell on
// one.
QString LineaSinCambios(const QString& tabla, const ResultadoModificar& r) {
    const QString donde = r.registroError.isEmpty() ? QString() : QStringLiteral(" en ") + r.registroError;
    // All four texts go into one arg call, which replaces them in a single pass, so a "%1" inside
    // the error's description stays as it is.
    return QStringLiteral("%1 modificados: 0. No se ha guardado ningún cambio por el error nº %2%3: %4")
        .arg(tabla, QString::number(r.error), donde, r.descripcion);
}
