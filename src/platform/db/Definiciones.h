#pragma once
// Table definitions as the engine keeps them: fields in ordinal order with
// their engine type, size, default and empty-text rule, and the indexes.

#include "platform/db/Valor.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace db {

enum class TipoCampo {
    SiNo,       // Yes/No
    Byte,
    Entero,     // 16-bit
    Largo,      // 32-bit
    Contador,   // 32-bit auto-increment
    Moneda,
    Single,
    Doble,
    Fecha,
    Texto,      // sized text
    Memo,
};

struct DefinicionCampo {
    QString nombre;
    TipoCampo tipo = TipoCampo::Texto;
    int tamano = 0;               // characters, for Texto
    Valor predeterminado;         // Empty = no default
    bool permitirLongitudCero = true;
    bool requerido = false;
    int posicion = -1;            // ordinal position, read back from the file

    static DefinicionCampo Texto(const QString& n, int tam, bool conPredeterminado = true) {
        DefinicionCampo c{n, TipoCampo::Texto, tam};
        if (conPredeterminado) c.predeterminado = Valor(QString());
        return c;
    }
    static DefinicionCampo De(const QString& n, TipoCampo t, bool conPredeterminado = true) {
        DefinicionCampo c{n, t, 0};
        if (conPredeterminado) {
            switch (t) {
            case TipoCampo::Memo: case TipoCampo::Texto: c.predeterminado = Valor(QString()); break;
            case TipoCampo::SiNo: c.predeterminado = Valor(false); break;
            case TipoCampo::Single: c.predeterminado = Valor(0.0f); break;
            case TipoCampo::Doble: c.predeterminado = Valor(0.0); break;
            case TipoCampo::Moneda: c.predeterminado = Valor::Moneda(0); break;
            case TipoCampo::Contador: case TipoCampo::Fecha: break;
            default: c.predeterminado = Valor(0); break;
            }
        }
        return c;
    }
};

struct CampoIndice {
    QString nombre;
    bool descendente = false;
};

struct DefinicionIndice {
    QString nombre;
    std::vector<CampoIndice> campos;
    bool primario = false;
    bool unico = false;

    static DefinicionIndice De(const QString& n, const QStringList& campos, bool primario, bool unico) {
        DefinicionIndice i{n, {}, primario, unico};
        for (const QString& c : campos) i.campos.push_back({c, false});
        return i;
    }
};

struct DefinicionTabla {
    QString nombre;
    std::vector<DefinicionCampo> campos;
    std::vector<DefinicionIndice> indices;
    // The fields quoted and joined for a SELECT, made once with the
    // definition: every table opened would otherwise quote them again.
    QString columnasSql;

    int PosicionCampo(const QString& n) const;   // -1 when absent (case-insensitive)
    const DefinicionCampo* Campo(const QString& n) const;
    const DefinicionIndice* Indice(const QString& n) const;
};

// The declared column type that keeps the engine type's name.
QString TipoDeclarado(const DefinicionCampo& c);
// Reads back a declared type; false when it is not one of ours.
bool TipoDesdeDeclarado(const QString& declarado, TipoCampo& tipo, int& tamano);
// A table or field name quoted for SQL; names come from the catalogue or the file.
QString Q(const QString& identificador);
// The fields' names quoted and joined by commas, in their order.
QString ColumnasSql(const std::vector<DefinicionCampo>& campos);
// The engine's numeric type code (1 Yes/No ... 10 Text, 12 Memo).
int CodigoTipo(TipoCampo t);

// The most characters a Memo field takes.
inline constexpr int kLargoMemo = 65535;
// A text's length as a field counts it against its size: in characters
// (code points, as the file's length check counts), a pair of UTF-16 units
// being one.
qsizetype LargoTexto(QStringView texto);
// The first 'tamano' characters of texto, counted as LargoTexto counts them:
// never half a character.
QString CortarTexto(const QString& texto, qsizetype tamano);

}  // namespace db
