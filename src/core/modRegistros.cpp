/*
 * Looks up and updates records by key, and words the description shown beside a code. Buscar does
 * the seek for the single-record functions, and the DescripcionCodigo path runs from there through
 * the two TextoDescripcion overloads, which touch no record themselves. CampoDeRegistro lets
 * errors through, while ExisteRegistro, DescripcionCodigo and ActualizarCampo report them through
 * Proteger and return normally.
 */
#include "core/modRegistros.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace {

const QString kSeparador = QStringLiteral(" - ");

// A table-type record set on the table's key index, positioned on the record
// with that key when found.
struct Busqueda {
    db::Recordset rs;
    bool encontrado = false;
};

// The index is set before the Seek, which searches by it. The record set is returned still open on
// the found record, so the caller can read or edit it; when encontrado is false there is no record
// to read.
Busqueda Buscar(const QString& tabla, const db::Valor& clave) {
    Busqueda b;
    db::BaseDatos& bd = BaseDatosCompartida();
    b.rs = bd.OpenTable(tabla);
    b.rs.SetIndex(bd.FirstIndex(tabla));
    b.rs.Seek(QStringLiteral("="), clave);
    b.encontrado = !b.rs.NoMatch();
    return b;
}

}  // namespace

std::optional<db::Valor> CampoDeRegistro(const QString& tabla, const db::Valor& clave, const QString& campo) {
    Busqueda b = Buscar(tabla, clave);
    if (!b.encontrado) return std::nullopt;
    return b.rs.Field(campo);
}

bool ExisteRegistro(const QString& tabla, const db::Valor& clave) {
    bool existe = false;
    // After an error the user has seen the message and the result stays false, so false means "not
    // found" or "could not be read".
    Proteger([&] { existe = Buscar(tabla, clave).encontrado; });
    return existe;
}

// The table name is compared without regard to case, but the key must be a zero by its type; a
// type not listed in the switch is never "none".
bool CodigoNinguno(const QString& tabla, const db::Valor& clave) {
    static const QStringList tablas = {QStringLiteral("Proveedores"), QStringLiteral("Obras"),          QStringLiteral("Cajas"),
                                       QStringLiteral("Zonas"),       QStringLiteral("Representantes"), QStringLiteral("Formas de Pago")};
    if (!tablas.contains(tabla, Qt::CaseInsensitive)) return false;
    switch (clave.Tipo()) {
    case db::TipoValor::Entero: case db::TipoValor::Largo: case db::TipoValor::Byte:
    case db::TipoValor::Single: case db::TipoValor::Doble: case db::TipoValor::Moneda: return clave.Doble() == 0;
    case db::TipoValor::Texto: {
        // A code read from a text field or a box: zeros and nothing else.
        const QString t = clave.Texto().trimmed();
        // "000" has 3 zeros in 3 characters and means none; "0.0" has 2 in 3 and does not. An
        // empty text is ruled out first, since its 0 zeros would match its size of 0.
        return !t.isEmpty() && t.count(QLatin1Char('0')) == t.size();
    }
    default: return false;
    }
}

QString DescripcionCodigo(const QString& tabla, const db::Valor& clave, const QString& campo, bool conCodigo,
                          bool avisar) {
    QString texto;
    Proteger([&] {
        Busqueda b = Buscar(tabla, clave);
        // The field is read only when the seek found its record. If anything here throws, texto
        // stays empty and the caller gets "".
        texto = TextoDescripcion(tabla, clave, b.encontrado ? std::optional(b.rs.Field(campo)) : std::nullopt, conCodigo, avisar);
    });
    return texto;
}

// For code "12" and value "Norte" this gives "12 - Norte", or "Norte" without conCodigo. With no
// value it gives the code followed by the mark, the code alone, the mark alone or "", as conCodigo
// and avisar say.
QString TextoDescripcion(const QString& codigo, const std::optional<db::Valor>& valor, bool conCodigo, bool avisar) {
    if (valor) {
        const QString v = FormatearValor(*valor);
        return conCodigo ? codigo + kSeparador + v : v;
    }
    if (conCodigo) return avisar ? codigo + kSeparador + kNoExiste : codigo;
    return avisar ? kNoExiste : QString();
}

QString TextoDescripcion(const QString& tabla, const db::Valor& clave, const std::optional<db::Valor>& valor, bool conCodigo,
                         bool avisar) {
    // Only the missing mark is held back: without avisar, a code that means none goes on and is
    // still written when conCodigo asks for it.
    if (!valor && avisar && CodigoNinguno(tabla, clave)) return QString();
    return TextoDescripcion(FormatearValor(clave), valor, conCodigo, avisar);
}

void ActualizarCampo(const QString& tabla, const db::Valor& clave, const QString& campo, const db::Valor& valor,
                     bool todos) {
    Proteger([&] {
        if (!todos) {
            Busqueda b = Buscar(tabla, clave);
            // A key with no record changes nothing and raises no message.
            if (!b.encontrado) return;
            b.rs.Edit();
            b.rs.SetField(campo, valor);
            b.rs.Update();
            return;
        }
        // Every row whose first field holds the key, taken as a number.
        db::BaseDatos& bd = BaseDatosCompartida();
        // The condition uses the table's first field by position, so the order of the fields in
        // the definition decides which rows are changed.
        const QString primero = bd.TableDefPtr(tabla)->campos.at(0).nombre;
        db::Recordset rs = bd.OpenDynaset(tabla, db::Condicion("%1 = ?", {db::Identificador::De(primero)}, {db::Valor(clave.Doble())}));
        // No transaction is opened here: an error at one row ends the loop after the earlier rows
        // have had their Update.
        for (; !rs.Eof(); rs.MoveNext()) {
            rs.Edit();
            rs.SetField(campo, valor);
            rs.Update();
        }
    });
}

QString VentanaMaestro(const QString& tabla) {
    // The names are matched exactly, case included, unlike the list in CodigoNinguno: "clientes"
    // finds no window.
    static const QHash<QString, QString> kMaestros = {
        {QStringLiteral("Articulos"), QStringLiteral("frmArticulos")},
        {QStringLiteral("Clientes"), QStringLiteral("frmClientes")},
        {QStringLiteral("Proveedores"), QStringLiteral("frmProveedores")},
        {QStringLiteral("Representantes"), QStringLiteral("frmRepresentantes")},
        {QStringLiteral("Familias"), QStringLiteral("frmFamilias")},
        {QStringLiteral("Ofertas"), QStringLiteral("frmOfertas")},
        {QStringLiteral("Formas de Pago"), QStringLiteral("frmFormasPago")},
        {QStringLiteral("Tipos de Impuestos"), QStringLiteral("frmTiposImpuestos")},
        {QStringLiteral("Zonas"), QStringLiteral("frmZonas")},
        {QStringLiteral("Obras"), QStringLiteral("frmObras")},
        {QStringLiteral("Empleados"), QStringLiteral("frmEmpleados")},
        {QStringLiteral("Tipos de Trabajos"), QStringLiteral("frmTiposTrabajos")},
        {QStringLiteral("Cajas"), QStringLiteral("frmCajas")},
        {QStringLiteral("BIC"), QStringLiteral("frmBic")},
    };
    return kMaestros.value(tabla);
}
