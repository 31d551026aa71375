/*
 * Carries values into SQLite statements and back out, and converts what is assigned to a field to
 * that field's type. Outbound, FormaAlmacenada picks the stored form for a field type and Vincular
 * binds it; inbound, LeerColumna fetches a cell by its storage class and ValorAlmacenado builds
 * the value the field type calls for. Dates are bound as text and parsed again on reading.
 * ConvertirParaCampo is the strict step, throwing on text that does not convert and on integers
 * out of range. A statement is bound from parameter 1, stepped with Paso, and needs Reiniciar
 * before it is bound again.
 */
#include "platform/db/Sentencia.h"

#include <cmath>
#include <limits>

namespace db {

// Doubling inner quotes keeps the name a single SQL identifier: a"b becomes "a""b".
QString Q(const QString& identificador) {
    QString s = identificador;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The columns keep the vector's order, so a cell's position in a SELECT over this list equals its
// field's position.
QString ColumnasSql(const std::vector<DefinicionCampo>& campos) {
    QStringList cols;
    for (const DefinicionCampo& c : campos) cols << Q(c.nombre);
    return cols.join(QStringLiteral(", "));
}

Sentencia::Sentencia(sqlite3* db, const QString& sql) : db_(db) {
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, u.constData(), static_cast<int>(u.size()), &st_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run for an object whose constructor throws, so a handle would
        // have to be released here.
        if (st_) { sqlite3_finalize(st_); st_ = nullptr; }
        LanzarSqlite(db, rc, sql);
    }
}

namespace {

void VincularTexto(sqlite3_stmt* st, int i, const QString& s) {
    QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; u is gone when this function returns,
    // before the statement is stepped.
    sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Midnight is written as the date alone. For four-digit years the texts still sort in time order:
// 2024-03-05 comes before 2024-03-05 08:30:00, being its prefix.
QString TextoFechaAlmacenada(double serial) {
    QDateTime f = Valor::FechaHoraDeSerial(serial);
    char buf[32];
    QDate d = f.date();
    QTime t = f.time();
    if (t == QTime(0, 0))
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                      t.hour(), t.minute(), t.second());
    return QString::fromLatin1(buf);
}

// Accepts a date with an optional time after a space or T. A time that does not parse is ignored
// and the date counts as midnight. The output is written only on success.
bool SerialDeTextoFecha(const char* s, int n, double& serial) {
    auto digitos = [&](int desde, int cuantos, int& out) {
        // The length is checked before any character is read, as the text is bounded by n and not
        // by a terminator.
        if (desde + cuantos > n) return false;
        int v = 0;
        for (int k = 0; k < cuantos; ++k) {
            char c = s[desde + k];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        return true;
    };
    int a, m, d;
    if (n < 10 || !digitos(0, 4, a) || s[4] != '-' || !digitos(5, 2, m) || s[7] != '-' || !digitos(8, 2, d))
        return false;
    QDate fecha(a, m, d);
    // Digits in the right places are not enough: 2023-02-30 is refused here.
    if (!fecha.isValid()) return false;
    int segundos = 0;
    // Nineteen characters cover the whole yyyy-mm-dd hh:mm:ss, so the separators at 13 and 16 can
    // be read. 01:30:15 gives 3600 + 1800 + 15 = 5415 seconds.
    if (n >= 19 && (s[10] == ' ' || s[10] == 'T')) {
        int h, mi, se;
        if (digitos(11, 2, h) && s[13] == ':' && digitos(14, 2, mi) && s[16] == ':' && digitos(17, 2, se))
            segundos = h * 3600 + mi * 60 + se;
    }
    serial = Valor::SerialDe(fecha, segundos);
    return true;
}

// The value's own type chooses the binding, whatever the field: Moneda goes as a double, a date as
// its stored text, and both Vacio and Nulo as NULL.
void Sentencia::Vincular(int i, const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Vacio: case TipoValor::Nulo: sqlite3_bind_null(st_, i); break;
    case TipoValor::Booleano: case TipoValor::Byte: case TipoValor::Entero: case TipoValor::Largo:
        sqlite3_bind_int64(st_, i, v.EnteroBruto());
        break;
    case TipoValor::Single: case TipoValor::Doble: case TipoValor::Moneda:
        sqlite3_bind_double(st_, i, v.RealBruto());
        break;
    case TipoValor::Fecha: VincularTexto(st_, i, TextoFechaAlmacenada(v.RealBruto())); break;
    case TipoValor::Texto: VincularTexto(st_, i, v.TextoBruto()); break;
    }
}

Valor FormaAlmacenada(const Valor& v, TipoCampo tipo) {
    if (v.EsNuloOVacio()) return Valor::Nulo();
    switch (tipo) {
    case TipoCampo::SiNo: return Valor::Largo(v.Booleano() ? 1 : 0);
    case TipoCampo::Byte: case TipoCampo::Entero: case TipoCampo::Largo: case TipoCampo::Contador: return Valor::Largo(v.Entero());
    // Written as the decimal's double: set-based SQL then adds what was typed.
    case TipoCampo::Single: return Valor(ComoSingle(v.Doble()));
    case TipoCampo::Doble: case TipoCampo::Moneda: return Valor(v.Doble());
    // Text given for a date field is kept as it stands, unparsed; any other value is read as a
    // serial and formatted.
    case TipoCampo::Fecha: return Valor(v.Tipo() == TipoValor::Texto ? v.TextoBruto() : TextoFechaAlmacenada(v.Doble()));
    case TipoCampo::Texto: case TipoCampo::Memo: return Valor(v.Texto());
    }
    return v;
}

void Sentencia::VincularComo(int i, const Valor& v, TipoCampo tipo) { Vincular(i, FormaAlmacenada(v, tipo)); }

void Sentencia::VincularTodos(const std::vector<Valor>& valores) {
    for (std::size_t k = 0; k < valores.size(); ++k) Vincular(static_cast<int>(k) + 1, valores[k]);
}

void Sentencia::VincularTodos(const std::vector<Valor>& primeros, const std::vector<Valor>& despues) {
    VincularTodos(primeros);
    // Parameters count from 1: with two values in primeros, despues starts at 3.
    const int base = static_cast<int>(primeros.size()) + 1;
    for (std::size_t k = 0; k < despues.size(); ++k) Vincular(base + static_cast<int>(k), despues[k]);
}

bool Sentencia::Paso() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Reset before throwing, so the failed statement is not left in the middle of a run while the
    // exception travels up.
    sqlite3_reset(st_);
    LanzarSqlite(db_, rc);
}

void Sentencia::Reiniciar() {
    sqlite3_reset(st_);
    // A reset alone keeps the old bindings. Clearing them makes a parameter left unbound in the
    // next run NULL instead of the previous run's value.
    sqlite3_clear_bindings(st_);
}

// Takes the number both as integer and as real because the field type, not the storage class,
// decides which one is used.
Valor ValorAlmacenado(int clase, std::int64_t entero, double real, const char* texto, int bytes, TipoCampo tipo) {
    if (clase == SQLITE_NULL) return Valor::Nulo();
    const bool esTexto = clase == SQLITE_TEXT || clase == SQLITE_BLOB;
    switch (tipo) {
    case TipoCampo::SiNo: return Valor(entero != 0);
    case TipoCampo::Byte: return Valor(static_cast<std::uint8_t>(entero));
    case TipoCampo::Entero: return Valor(static_cast<std::int16_t>(entero));
    case TipoCampo::Largo: case TipoCampo::Contador: return Valor::Largo(entero);
    case TipoCampo::Single: return Valor(static_cast<float>(real));
    case TipoCampo::Doble: return Valor(real);
    case TipoCampo::Moneda: return Valor::Moneda(real);
    case TipoCampo::Fecha: {
        if (!esTexto) return Valor::FechaSerial(real);
        double serial = 0;
        if (SerialDeTextoFecha(texto, bytes, serial)) return Valor::FechaSerial(serial);
        // Text that is no date comes back as Texto, so a reader of a date field can receive a
        // value that is not a Fecha.
        return Valor(QString::fromUtf8(texto, bytes));
    }
    case TipoCampo::Texto: case TipoCampo::Memo:
        if (esTexto) return Valor(QString::fromUtf8(texto, bytes));
        return Valor(clase == SQLITE_INTEGER ? QString::number(entero) : QString::number(real, 'g', 15));
    }
    return Valor::Nulo();
}

Valor LeerColumna(sqlite3_stmt* st, int i, TipoCampo tipo) {
    // One lock for the cell (none taken when the caller holds it already).
    const CerrojoConexion cerrojo(sqlite3_db_handle(st));
    sqlite3_value* v = sqlite3_column_value(st, i);
    const int clase = sqlite3_value_type(v);
    switch (clase) {
    case SQLITE_NULL: return Valor::Nulo();
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        // The integer is passed in both forms: a Doble field whose cell holds the integer 5 then
        // reads 5.0.
        return ValorAlmacenado(clase, n, static_cast<double>(n), nullptr, 0, tipo);
    }
    case SQLITE_FLOAT: {
        const double x = sqlite3_value_double(v);
        return ValorAlmacenado(clase, static_cast<std::int64_t>(x), x, nullptr, 0, tipo);
    }
    default: {
        // The text is asked for before its length: fetching it may convert the cell to UTF-8, and
        // the byte count must be that of the converted text. Blobs take this path too.
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int b = sqlite3_value_bytes(v);
        // Numeric affinity turns numeric text into numbers; what stays text is
        // read as text. Only a number field reads the text's number.
        if (tipo == TipoCampo::Texto || tipo == TipoCampo::Memo || tipo == TipoCampo::Fecha)
            return ValorAlmacenado(SQLITE_TEXT, 0, 0, t, b, tipo);
        return ValorAlmacenado(SQLITE_TEXT, sqlite3_value_int64(v), sqlite3_value_double(v), t, b, tipo);
    }
    }
}

Valor LeerColumnaLibre(sqlite3_stmt* st, int i) {
    // SQLite gives a declared type only for a result that is directly a table column. An
    // expression such as COUNT(*) has none and is read by its storage class below.
    const char* declarado = sqlite3_column_decltype(st, i);
    if (declarado) {
        TipoCampo tipo;
        int tam;
        if (TipoDesdeDeclarado(QString::fromUtf8(declarado), tipo, tam)) return LeerColumna(st, i, tipo);
    }
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return Valor::Nulo();
    case SQLITE_INTEGER: {
        sqlite3_int64 n = sqlite3_column_int64(st, i);
        // An integer outside 32 bits becomes a Doble: 3000000000 is returned as a double, not a
        // Largo.
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return Valor::Largo(n);
        return Valor(static_cast<double>(n));
    }
    case SQLITE_FLOAT: return Valor(sqlite3_column_double(st, i));
    default: {
        const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return Valor(QString::fromUtf8(s, sqlite3_column_bytes(st, i)));
    }
    }
}

namespace {

// Both separators are shared by every conversion in the process until EstablecerSeparadores
// changes them.
QChar gDecimal = QLatin1Char(',');
QChar gMiles = QLatin1Char('.');

bool TextoANumero(const QString& t, double& x) {
    QString s = t.trimmed();
    if (s.isEmpty()) return false;
    // Thousands marks go first, while the two characters can still be told apart: 1.234,5 becomes
    // 1234,5 and then 1234.5. With equal separators nothing is removed, or the decimal mark would
    // be lost.
    if (gMiles != gDecimal) s.remove(gMiles);
    s.replace(gDecimal, QLatin1Char('.'));
    bool ok = false;
    x = s.toDouble(&ok);
    return ok;
}

[[noreturn]] void Conversion(const QString& campo) {
    Lanzar(error::ConversionTipo, campo);
}

std::int64_t EnteroEnRango(double x, std::int64_t minimo, std::int64_t maximo, const QString& campo) {
    // Rounding comes before the range check, and under the default mode halves go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. For a Byte, 255.4 passes as 255 while 255.5 becomes
    // 256 and is refused.
    double r = std::nearbyint(x);
    if (!std::isfinite(r) || r < static_cast<double>(minimo) || r > static_cast<double>(maximo))
        Lanzar(error::DesbordamientoNumerico, campo);
    return static_cast<std::int64_t>(r);
}

}  // namespace

void EstablecerSeparadores(QChar decimal, QChar miles) {
    gDecimal = decimal;
    gMiles = miles;
}

// Null and empty values become Null for every field type, before any conversion can fail.
Valor ConvertirParaCampo(const Valor& v, const DefinicionCampo& c) {
    if (v.EsNuloOVacio()) return Valor::Nulo();
    const bool texto = v.Tipo() == TipoValor::Texto;
    double x = 0;
    // Only text goes through the separators and can raise the conversion error; other types
    // already hold their number.
    auto numero = [&]() -> double {
        if (!texto) return v.Doble();
        if (!TextoANumero(v.TextoBruto(), x)) Conversion(c.nombre);
        return x;
    };
    switch (c.tipo) {
    case TipoCampo::SiNo:
        if (texto) {
            QString t = v.TextoBruto().trimmed();
            if (t.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0 || t.compare(QStringLiteral("Sí"), Qt::CaseInsensitive) == 0 ||
                t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return Valor(true);
            if (t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return Valor(false);
        }
        // Text that is none of the words above must be a number: "2" is true, "0" is false, and
        // "abc" throws.
        return Valor(numero() != 0);
    case TipoCampo::Byte:
        return Valor(static_cast<std::uint8_t>(EnteroEnRango(numero(), 0, 255, c.nombre)));
    case TipoCampo::Entero:
        return Valor(static_cast<std::int16_t>(EnteroEnRango(numero(), -32768, 32767, c.nombre)));
    case TipoCampo::Largo: case TipoCampo::Contador:
        return Valor::Largo(EnteroEnRango(numero(), std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max(), c.nombre));
    case TipoCampo::Single: {
        double n = numero();
        // Checked before the cast, since converting a double beyond float's range is undefined
        // behaviour.
        if (std::fabs(n) > std::numeric_limits<float>::max()) Lanzar(error::DesbordamientoNumerico, c.nombre);
        return Valor(static_cast<float>(n));
    }
    case TipoCampo::Doble: return Valor(numero());
    // Rounded to four decimals, halves away from zero: 1.23456 becomes 12345.6, then 12346, then
    // 1.2346.
    case TipoCampo::Moneda: return Valor::Moneda(std::round(numero() * 10000.0) / 10000.0);
    case TipoCampo::Fecha: {
        if (v.Tipo() == TipoValor::Fecha) return v;
        if (texto) {
            QByteArray u = v.TextoBruto().trimmed().toUtf8();
            double serial = 0;
            if (SerialDeTextoFecha(u.constData(), static_cast<int>(u.size()), serial)) return Valor::FechaSerial(serial);
            // The stored form was tried first; day-first text such as 05-03-2024 fails there at
            // its third character and is read here as 5 March.
            QDate d = QDate::fromString(v.TextoBruto().trimmed(), QStringLiteral("dd-MM-yyyy"));
            if (d.isValid()) return Valor(d);
            Conversion(c.nombre);
        }
        return Valor::FechaSerial(v.Doble());
    }
    case TipoCampo::Texto: case TipoCampo::Memo:
        if (texto) return v;
        return Valor(v.Texto());
    }
    return v;
}

}  // namespace db
