/*
 * Turns a choice of records (conditions, a text search or the whole table) into the list of record
 * numbers to print. Each query takes its column names and order from the table's definition, so
 * one routine serves every print table. Conditions are tested by the database with typed
 * parameters, whereas a search reads all rows and compares their display text here. Both paths
 * convert the first field with NumeroDe and leave out rows that give no number. Wrong field names,
 * operators and values end in an exception before any record is read.
 */
#include "printing/modRegistrosImpresion.h"

#include "core/modFormato.h"
#include "platform/db/Consulta.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interfaz.h"

#include <QDate>
#include <QRegularExpression>
#include <limits>
#include <memory>

namespace {

// The engine's refusal of a value that is no literal of its field's type.
constexpr long kTiposCriterio = 3464;

// Never returns, so Literal can call it in the middle of a branch and go on as if the value had
// passed.
[[noreturn]] void TiposCriterio() {
    throw ErrorSistema(kTiposCriterio, QStringLiteral("No coinciden los tipos de datos en la expresión de criterios"));
}

std::shared_ptr<const db::DefinicionTabla> Definicion(db::BaseDatos& bd, const QString& tabla) { return bd.TableDefPtr(tabla); }

// The field that names a record (its first) and the one that orders the
// records (the first of the first index: the key of every print table).
QString CampoNumero(const db::DefinicionTabla& def) {
    // This check also covers the callers: they call CampoNumero before they take
    // def.campos.front() themselves, and must keep that order.
    if (def.campos.empty()) db::Lanzar(db::error::ElementoNoEncontrado, def.nombre);
    return def.campos.front().nombre;
}

db::SentenciaSql Orden(const db::DefinicionTabla& def) {
    // A table without an index is read by its built-in row key, so the ORDER BY clause is never
    // left without a term.
    if (def.indices.empty() || def.indices.front().campos.empty()) return "rowid";
    return db::Identificador::De(def.indices.front().campos.front().nombre);
}

const db::DefinicionCampo& CampoDe(const db::DefinicionTabla& def, const QString& nombre) {
    // Callers go on with the name in the definition found, not with the text they were given, when
    // they build the SQL.
    const db::DefinicionCampo* c = def.Campo(nombre);
    if (!c) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return *c;
}

bool EsEnteroAlmacenado(db::TipoCampo t) {
    return t == db::TipoCampo::Byte || t == db::TipoCampo::Entero || t == db::TipoCampo::Largo || t == db::TipoCampo::Contador;
}

bool EsNumerico(db::TipoCampo t) {
    return EsEnteroAlmacenado(t) || t == db::TipoCampo::Moneda || t == db::TipoCampo::Single || t == db::TipoCampo::Doble;
}

// The record's number from its first field: its display text read as a whole
// number. A whole-number field is that number already.
std::optional<std::int32_t> NumeroDe(const db::Valor& v, bool entero) {
    // Whole-number fields skip the formatting and parsing below. A stored 3000000000 is beyond 32
    // bits and gives nullopt instead of a wrapped number.
    if (entero) {
        if (v.EsNulo()) return std::nullopt;
        const std::int64_t n = v.Entero();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    // Other types go through their text: a text field holding "0012" gives 12, and "A12" gives
    // nullopt.
    return NumeroDeRegistro(FormatearValor(v));
}

// The value a condition compares its field with, typed as the field is.
db::Valor Literal(const db::DefinicionCampo& campo, const QString& texto) {
    if (EsNumerico(campo.tipo)) {
        // "-2.5" and "7" pass; "2,5", "+3", ".5" and an empty text throw.
        static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        if (!numero.match(texto).hasMatch()) TiposCriterio();
        if (!texto.contains(QLatin1Char('.'))) {
            bool ok = false;
            // A whole number too long for 64 bits leaves ok false and goes on to the double below,
            // losing digits but not failing.
            const qlonglong n = texto.toLongLong(&ok);
            if (ok) return db::Valor::Largo(n);
        }
        return db::Valor(texto.toDouble());
    }
    if (campo.tipo == db::TipoCampo::Fecha) {
        QDate f;
        // The text must be read as a date first, because the ISO form made from it is what sorts
        // and compares correctly against the stored text.
        if (!LeerFecha(texto, f)) TiposCriterio();
        // Dates are stored as ISO text; the day's text compares as the stored day.
        return db::Valor(f.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // A Yes/No field compared with a text is a query the engine refuses.
    if (campo.tipo == db::TipoCampo::SiNo) TiposCriterio();
    return db::Valor(texto);
}

std::vector<std::int32_t> Numeros(db::BaseDatos& bd, const db::DefinicionTabla& def, const db::Condicion& condicion) {
    const QString primero = CampoNumero(def);
    // Decided once from the field's type, not for each row, since all rows share the column.
    const bool entero = EsEnteroAlmacenado(def.campos.front().tipo);
    db::Consulta c(bd, db::SentenciaSql("SELECT %1 FROM %2%3 ORDER BY %4 ASC", {db::Identificador::De(primero), db::Identificador::De(def.nombre),
                                                                                 db::SentenciaSql::Donde(condicion), Orden(def)}));
    std::vector<std::int32_t> r;
    // Rows whose first field gives no number are passed over silently, so the list can be shorter
    // than the set of rows matched.
    while (c.Paso())
        if (const auto n = NumeroDe(c.Columna(0), entero)) r.push_back(*n);
    return r;
}

}  // namespace

QString TipoDeTablaImpresion(const QString& tabla) {
    // Cuts nine characters: the eight letters of the prefix and the one after them, which is not
    // checked. A name of exactly nine characters is returned whole, so the result is never empty
    // because of the cut.
    if (tabla.size() > 9 && tabla.left(8) == QLatin1String("Cabecera")) return tabla.mid(9);
    return tabla;
}

QStringList EntradasFormatos(db::BaseDatos& bd, const QString& fichero) {
    // The kind is bound as a parameter, so quotes in it need no escaping.
    db::Recordset rs = bd.OpenSnapshot("SELECT Codigo, Descripcion FROM [Formatos Impresion Documentos] WHERE Fichero = ? ORDER BY Codigo",
                                       {db::Valor(fichero)});
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << FormatearValor(rs.Field(0)) + QStringLiteral(" - ") + FormatearValor(rs.Field(1));
    return r;
}

void AvisarSinFormatos(const QString& fichero, const QString& titulo) {
    ui::Actual().Mensaje(QString::fromUtf8("No existe ningún formato de impresión de ") + fichero +
                             QString::fromUtf8(".\nPuede crearlo en Utilidades, Formatos de Impresión de Documentos."),
                         ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
}

std::optional<std::int32_t> NumeroDeRegistro(const QString& texto) {
    static const QRegularExpression entero(QStringLiteral("^\\s*-?[0-9]+\\s*$"));
    if (!entero.match(texto).hasMatch()) return std::nullopt;
    bool ok = false;
    // The pattern sets no limit on length: a text of twenty-five digits matches it, and only ok
    // tells that the conversion overflowed.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

int CopiasImpresion(const QString& texto) {
    const int n = AEntero(texto);
    // Negative numbers also count as one copy, so a caller's loop runs at least once.
    return n <= 0 ? 1 : n;
}

const QStringList& OperadoresSeleccion() {
    static const QStringList o{QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                               QStringLiteral(">"), QStringLiteral("<"),  QStringLiteral("<>")};
    return o;
}

namespace {

// A listed comparison as the statement writes it.
db::SentenciaSql Operador(const QString& o) {
    // Each operator maps to a fixed piece of SQL, so the caller's text is never pasted into the
    // statement. An operator added to OperadoresSeleccion needs a branch here too, or choosing it
    // throws.
    if (o == QLatin1String("=")) return "=";
    if (o == QLatin1String(">=")) return ">=";
    if (o == QLatin1String("<=")) return "<=";
    if (o == QLatin1String(">")) return ">";
    if (o == QLatin1String("<")) return "<";
    if (o == QLatin1String("<>")) return "<>";
    db::Lanzar(db::error::SintaxisConsulta, o);
}

}  // namespace

const QStringList& UnionesSeleccion() {
    static const QStringList u{QStringLiteral("Y"), QStringLiteral("O")};
    return u;
}

std::vector<std::int32_t> NumerosSeleccion(db::BaseDatos& bd, const QString& tabla, const std::optional<CondicionImpresion>& primera,
                                           const std::optional<CondicionImpresion>& segunda, const QString& union_) {
    const auto def = Definicion(bd, tabla);
    // Only an exact "Y" joins with AND; every other text, a lower-case "y" included, joins with
    // OR.
    const bool todas = union_ == QLatin1String("Y");
    // Starts empty and relies on an empty side dropping out of the join: with one row ticked, the
    // outcome must be that comparison alone under either joiner.
    db::Condicion donde;
    for (const auto* c : {&primera, &segunda}) {
        if (!c->has_value()) continue;
        const CondicionImpresion& k = **c;
        // Only the listed comparisons reach the SQL text.
        if (!OperadoresSeleccion().contains(k.operador)) db::Lanzar(db::error::SintaxisConsulta, k.operador);
        const db::DefinicionCampo& campo = CampoDe(*def, k.campo);
        // The field's type decides the parameter: "10" against a numeric field is bound as the
        // number 10, against a text field as the text "10".
        const db::SentenciaSql valor = db::SentenciaSql::Parametro(Literal(campo, k.valor));
        // The comparison is composed (its operator is one of the listed), so it stands in parentheses.
        const db::Condicion comparacion =
            db::Condicion::Compuesta(db::SentenciaSql("%1 %2 %3", {db::Identificador::De(campo.nombre), Operador(k.operador), valor}));
        donde = todas ? donde && comparacion : donde || comparacion;
    }
    return Numeros(bd, *def, donde);
}

bool CoincideBusqueda(const QString& v, const QString& s, Coincidencia modo, bool mayusculas) {
    // A value shorter than the text sought cannot hold it. An empty search text passes this test
    // and matches in all three modes.
    if (v.size() < s.size()) return false;
    const Qt::CaseSensitivity caso = mayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (modo) {
    case Coincidencia::Empieza: return v.startsWith(s, caso);
    case Coincidencia::Termina: return v.endsWith(s, caso);
    case Coincidencia::Contiene: return v.contains(s, caso);
    }
    return false;
}

std::vector<std::int32_t> NumerosBusqueda(db::BaseDatos& bd, const QString& tabla, const BusquedaImpresion& busqueda) {
    const auto def = Definicion(bd, tabla);
    const QString primero = CampoNumero(*def);
    const bool entero = EsEnteroAlmacenado(def->campos.front().tipo);
    const db::DefinicionCampo& campo = CampoDe(*def, busqueda.campo);
    // A text's display text is the text itself: read as it is, no value made.
    const bool texto = campo.tipo == db::TipoCampo::Texto || campo.tipo == db::TipoCampo::Memo;
    // There is no WHERE clause because the database holds other text than the user sees: a date
    // stored as 2024-03-05 is searched in its day-month-year form.
    db::Consulta c(
        bd, db::SentenciaSql("SELECT %1, %2 FROM %3 ORDER BY %4 ASC", {db::Identificador::De(primero), db::Identificador::De(campo.nombre),
                                                                       db::Identificador::De(def->nombre), Orden(*def)}));
    std::vector<std::int32_t> r;
    while (c.Paso()) {
        const QString v = texto ? c.Texto(1) : FormatearValor(c.Columna(1));
        // Tested before the number is worked out, so rows that do not match cost no conversion.
        if (!CoincideBusqueda(v, busqueda.texto, busqueda.modo, busqueda.mayusculas)) continue;
        if (const auto n = NumeroDe(c.Columna(0), entero)) r.push_back(*n);
    }
    return r;
}

std::vector<std::int32_t> NumerosTodos(db::BaseDatos& bd, const QString& tabla) {
    const auto def = Definicion(bd, tabla);
    return Numeros(bd, *def, {});
}
