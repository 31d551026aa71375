/*
 * Finds fields and indexes of a table definition by name, turns field types into declared column
 * types and back, and measures texts in characters. TipoDeclarado and TipoDesdeDeclarado work as a
 * pair: a string changed in one must change in the other, or the field comes back as another type.
 * LargoTexto and CortarTexto likewise share one way of counting, in which a surrogate pair is one
 * character.
 */
#include "platform/db/Definiciones.h"

#include <QRegularExpression>

namespace db {

// The result is an index into campos, not the field's own posicion.
int DefinicionTabla::PosicionCampo(const QString& n) const {
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i].nombre.compare(n, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// The pointer goes into campos, so it holds only while the definition lives and that vector is not
// changed.
const DefinicionCampo* DefinicionTabla::Campo(const QString& n) const {
    int i = PosicionCampo(n);
    return i < 0 ? nullptr : &campos[static_cast<std::size_t>(i)];
}

const DefinicionIndice* DefinicionTabla::Indice(const QString& n) const {
    for (const DefinicionIndice& i : indices)
        if (i.nombre.compare(n, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// The last word gives SQLite the column's affinity and the first keeps the engine type apart:
// SINGLE and DOUBLE are both REAL.
QString TipoDeclarado(const DefinicionCampo& c) {
    switch (c.tipo) {
    case TipoCampo::SiNo: return QStringLiteral("YESNO INTEGER");
    case TipoCampo::Byte: return QStringLiteral("BYTE INTEGER");
    case TipoCampo::Entero: return QStringLiteral("SHORT INTEGER");
    case TipoCampo::Largo: return QStringLiteral("LONG INTEGER");
    case TipoCampo::Contador: return QStringLiteral("COUNTER INTEGER");
    case TipoCampo::Moneda: return QStringLiteral("CURRENCY REAL");
    case TipoCampo::Single: return QStringLiteral("SINGLE REAL");
    case TipoCampo::Doble: return QStringLiteral("DOUBLE REAL");
    case TipoCampo::Fecha: return QStringLiteral("DATETIME TEXT");
    // A text without a size is declared as TEXT(50) and so reads back with size 50.
    case TipoCampo::Texto: return QStringLiteral("TEXT(%1)").arg(c.tamano > 0 ? c.tamano : 50);
    case TipoCampo::Memo: return QStringLiteral("MEMO TEXT");
    }
    return QString();
}

bool TipoDesdeDeclarado(const QString& declarado, TipoCampo& tipo, int& tamano) {
    const QString d = declarado.trimmed().toUpper();
    tamano = 0;
    static const QRegularExpression texto(QStringLiteral("^TEXT\\s*\\((\\d+)\\)$"));
    QRegularExpressionMatch m = texto.match(d);
    if (m.hasMatch()) {
        tipo = TipoCampo::Texto;
        tamano = m.captured(1).toInt();
        return true;
    }
    struct Par { const char* nombre; TipoCampo tipo; };
    static const Par pares[] = {
        {"YESNO INTEGER", TipoCampo::SiNo},     {"BYTE INTEGER", TipoCampo::Byte},
        {"SHORT INTEGER", TipoCampo::Entero},   {"LONG INTEGER", TipoCampo::Largo},
        {"COUNTER INTEGER", TipoCampo::Contador}, {"CURRENCY REAL", TipoCampo::Moneda},
        {"SINGLE REAL", TipoCampo::Single},     {"DOUBLE REAL", TipoCampo::Doble},
        {"DATETIME TEXT", TipoCampo::Fecha},    {"MEMO TEXT", TipoCampo::Memo},
    };
    for (const Par& p : pares) {
        if (d == QLatin1String(p.nombre)) {
            tipo = p.tipo;
            return true;
        }
    }
    // Files written by other tools: plain SQLite affinities.
    if (d.contains(QLatin1String("INT"))) { tipo = TipoCampo::Largo; return false; }
    // INT is tested before these, as SQLite's own affinity rules do: "FLOATING POINT" holds INT
    // inside POINT and gives Largo.
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB"))) {
        tipo = TipoCampo::Doble;
        return false;
    }
    // Whatever is left, such as VARCHAR(20) or no type at all, is read as Memo with size 0.
    tipo = TipoCampo::Memo;
    return false;
}

int CodigoTipo(TipoCampo t) {
    switch (t) {
    case TipoCampo::SiNo: return 1;
    case TipoCampo::Byte: return 2;
    case TipoCampo::Entero: return 3;
    // Both share code 4, so the code alone cannot tell a counter from a plain Largo.
    case TipoCampo::Largo: case TipoCampo::Contador: return 4;
    case TipoCampo::Moneda: return 5;
    case TipoCampo::Single: return 6;
    case TipoCampo::Doble: return 7;
    case TipoCampo::Fecha: return 8;
    case TipoCampo::Texto: return 10;
    case TipoCampo::Memo: return 12;
    }
    return 0;
}

qsizetype LargoTexto(QStringView texto) {
    qsizetype n = texto.size();
    for (qsizetype i = 0; i + 1 < texto.size(); ++i)
        if (texto[i].isHighSurrogate() && texto[i + 1].isLowSurrogate()) {
            --n;
            // Steps over the low half; a surrogate without its partner still counts as one.
            ++i;
        }
    return n;
}

QString CortarTexto(const QString& texto, qsizetype tamano) {
    // A text never has more characters than UTF-16 units, so one that fits by units needs no walk.
    if (texto.size() <= tamano) return texto;
    qsizetype fin = 0;
    for (qsizetype cuenta = 0; cuenta < tamano && fin < texto.size(); ++cuenta) {
        const bool par = texto[fin].isHighSurrogate() && fin + 1 < texto.size() && texto[fin + 1].isLowSurrogate();
        // For a letter, a pair and a letter cut to 2, fin goes 0, 1, 3: three units are kept and
        // the pair stays whole.
        fin += par ? 2 : 1;
    }
    return texto.left(fin);
}

}  // namespace db
