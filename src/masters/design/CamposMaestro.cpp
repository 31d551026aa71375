/*
 * Moves values between the boxes of a master window and the fields of its record, following the
 * CampoMaestro of each box. Mostrar and Reemplazar go from a stored value to the screen, Asignar
 * and AsignarTodos from the screen to the recordset, and each kind is converted in matching ways
 * in both directions. The screen is reached through VistaCampos by box number, so no widget is
 * touched directly. The two currency kinds have no box: they are skipped on screen and filled in
 * when the record is written.
 */
#include "masters/design/CamposMaestro.h"

#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/ErrorBD.h"

#include <cstdint>

// A numeric 0 means no code and shows as an empty box. The number test comes first, so null and
// text values go straight to FormatearValor.
QString TextoCodigoOpcional(const db::Valor& valor) {
    return valor.EsNumero() && valor.Entero() == 0 ? QString() : FormatearValor(valor);
}

namespace controles {

namespace {

// The stored codes of a list, in the order of its entries. A letter list uses its own codes if it
// has them, otherwise the first letter of each entry, so "Promotores 8%" gives "P"; the other
// lists give the entries whole.
QStringList CodigosLista(const VistaCampos& vista, const CampoMaestro& c) {
    if (c.tipo == TipoCampoMaestro::ListaLetra && !c.codigos.isEmpty()) return c.codigos;
    QStringList codigos = vista.Entradas(c.indice);
    if (c.tipo == TipoCampoMaestro::ListaLetra)
        for (QString& e : codigos) e = e.left(1);
    return codigos;
}

// The entry a list's stored value chooses, the "other" entry when no code
// stands for it; -1 when neither.
int EntradaDe(const VistaCampos& vista, const CampoMaestro& c, const db::Valor& valor) {
    const QStringList codigos = CodigosLista(vista, c);
    qsizetype entrada = -1;
    if (c.tipo == TipoCampoMaestro::ListaIndice) {
        if (valor.EsNumero()) {
            // The base is the stored number of the first entry: with base 1 a stored 3 chooses
            // entry 2, and a stored 0 gives -1, which falls through to the "other" entry.
            const qint64 n = valor.Entero() - c.base;
            if (n >= 0 && n < codigos.size()) entrada = static_cast<qsizetype>(n);
        }
    } else if (!valor.EsNuloOVacio()) {
        entrada = codigos.indexOf(valor.Texto());  // exact: capitals only
    }
    return static_cast<int>(entrada < 0 ? c.entradaOtro : entrada);
}

// The entry a cleared list shows, or -1 for no choice when the list is too short to have it.
int EntradaLimpia(const VistaCampos& vista, const CampoMaestro& c) {
    return c.entradaLimpia < vista.Entradas(c.indice).size() ? c.entradaLimpia : -1;
}

bool EsLista(const CampoMaestro& c) {
    return c.tipo == TipoCampoMaestro::ListaIndice || c.tipo == TipoCampoMaestro::ListaLetra || c.tipo == TipoCampoMaestro::ListaTexto;
}

}  // namespace

void Mostrar(VistaCampos& vista, const CampoMaestro& c, const db::Valor& valor, int moneda) {
    switch (c.tipo) {
    case TipoCampoMaestro::MonedaPrincipal:
    case TipoCampoMaestro::MonedaDocumento:
        return;
    case TipoCampoMaestro::SiNo:
        // The null test comes first, so a field without a value shows as unticked and is not
        // converted.
        vista.Marcar(c.indice, !valor.EsNuloOVacio() && valor.Booleano());
        return;
    case TipoCampoMaestro::ListaIndice:
    case TipoCampoMaestro::ListaLetra:
    case TipoCampoMaestro::ListaTexto:
        // A value that matches nothing leaves the list as it was. When another record may have
        // been on screen before, Reemplazar is the one that does not let its choice remain.
        if (const int entrada = EntradaDe(vista, c, valor); entrada >= 0) vista.ElegirEntrada(c.indice, entrada);
        return;
    default:
        if (c.ceroVacio) vista.PonerTexto(c.indice, TextoCodigoOpcional(valor));
        else vista.PonerTexto(c.indice, FormatearValor(valor, c.formatoMoneda ? moneda : c.formato));
        return;
    }
}

void Reemplazar(VistaCampos& vista, const CampoMaestro& c, const db::Valor& valor, int moneda) {
    // Only a list may keep what it showed: one whose value chooses no entry.
    if (!EsLista(c)) return Mostrar(vista, c, valor, moneda);
    const int entrada = EntradaDe(vista, c, valor);
    // Without a match the list goes to its cleared entry, the same one Limpiar chooses.
    vista.ElegirEntrada(c.indice, entrada >= 0 ? entrada : EntradaLimpia(vista, c));
}

void Limpiar(VistaCampos& vista, const CampoMaestro& c) {
    switch (c.tipo) {
    case TipoCampoMaestro::MonedaPrincipal:
    case TipoCampoMaestro::MonedaDocumento:
        return;
    case TipoCampoMaestro::SiNo:
        vista.Marcar(c.indice, false);
        return;
    case TipoCampoMaestro::ListaIndice:
    case TipoCampoMaestro::ListaLetra:
    case TipoCampoMaestro::ListaTexto:
        vista.ElegirEntrada(c.indice, EntradaLimpia(vista, c));
        return;
    default:
        vista.PonerTexto(c.indice, QString());
        return;
    }
}

// A text that stands for what the box holds, fit for comparing two moments. Lists give the entry
// number, so two entries with the same letter still differ and an empty choice is "-1". The
// currency kinds give a constant, so they do not show up as a change.
QString Estado(const VistaCampos& vista, const CampoMaestro& c) {
    switch (c.tipo) {
    case TipoCampoMaestro::MonedaPrincipal:
    case TipoCampoMaestro::MonedaDocumento:
        return QString();
    case TipoCampoMaestro::SiNo:
        return vista.Marcado(c.indice) ? QStringLiteral("1") : QStringLiteral("0");
    case TipoCampoMaestro::ListaIndice:
    case TipoCampoMaestro::ListaLetra:
    case TipoCampoMaestro::ListaTexto:
        return QString::number(vista.Entrada(c.indice));
    default:
        return vista.Texto(c.indice);
    }
}

QString AvisoCifras(const VistaCampos& vista, const CampoMaestro& c, const QString& rotulo, int moneda) {
    // The field types Asignar writes each kind as.
    db::TipoCampo tipo;
    switch (c.tipo) {
    case TipoCampoMaestro::Byte: tipo = db::TipoCampo::Byte; break;
    case TipoCampoMaestro::Entero: tipo = db::TipoCampo::Entero; break;
    case TipoCampoMaestro::Largo: tipo = db::TipoCampo::Largo; break;
    case TipoCampoMaestro::Single: tipo = db::TipoCampo::Single; break;
    // The remaining kinds, among them Doble and Moneda, are not checked here and give no warning.
    default: return QString();
    }
    return AvisoCifrasCampo(vista.Texto(c.indice), tipo, c.formatoMoneda ? moneda : c.formato, rotulo);
}

void Asignar(const VistaCampos& vista, const CampoMaestro& c, db::Recordset& rs) {
    const QString texto = vista.Texto(c.indice);
    // A count that is never stored as 0 takes its stand-in instead.
    const auto numero = [&](db::Valor valor, bool cero) {
        rs.SetField(c.campo, cero && c.ceroComo ? db::Valor::Largo(*c.ceroComo) : std::move(valor));
    };
    // With nothing chosen, the "other" entry is written if the field has one; otherwise the result
    // is negative and the callers below write nothing.
    const auto entrada = [&] {
        const int e = vista.Entrada(c.indice);
        return e >= 0 ? e : c.entradaOtro;
    };
    switch (c.tipo) {
    case TipoCampoMaestro::Texto: {
        // The field's size is looked up just for boxes that are to be cut. A field that is not of
        // the Texto type gets size 0, which means the text is written whole.
        const db::DefinicionCampo* def = c.cortar ? &rs.FieldDef(rs.FieldIndex(c.campo)) : nullptr;
        const int tamano = def && def->tipo == db::TipoCampo::Texto ? def->tamano : 0;
        const QString escrito = tamano > 0 ? db::CortarTexto(texto, tamano) : texto;
        // An empty text becomes null or an empty string as vacioNulo says, judged after the cut.
        rs.SetField(c.campo, escrito.isEmpty() && c.vacioNulo ? db::Valor() : db::Valor(escrito));
        return;
    }
    case TipoCampoMaestro::MonedaPrincipal:
        rs.SetField(c.campo, db::Valor(gMonedaPrincipal));
        return;
    case TipoCampoMaestro::MonedaDocumento: {
        // Read before it is written: a new record's buffer holds none.
        const db::Valor v = rs.Field(c.campo);
        // A record that already has a currency keeps it; null, empty or 0 takes the main currency.
        rs.SetField(c.campo, v.EsNuloOVacio() || v.Entero() == 0 ? db::Valor(gMonedaPrincipal) : v);
        return;
    }
    case TipoCampoMaestro::SiNo:
        rs.SetField(c.campo, db::Valor(vista.Marcado(c.indice)));
        return;
    case TipoCampoMaestro::Fecha:
        // Read as the date boxes read it: "01122026" is the 1st of December 2026.
        rs.SetField(c.campo, db::Valor(FechaEscrita(texto)));
        return;
    case TipoCampoMaestro::Byte: {
        const std::uint8_t n = AByte(texto);
        numero(db::Valor(n), n == 0);
        return;
    }
    case TipoCampoMaestro::Entero: {
        const std::int16_t n = AEntero(texto);
        numero(db::Valor(n), n == 0);
        return;
    }
    case TipoCampoMaestro::Largo: {
        const std::int32_t n = ALargo(texto);
        numero(db::Valor::Largo(n), n == 0);
        return;
    }
    case TipoCampoMaestro::Single: {
        const float x = ASingle(texto);
        numero(db::Valor(x), x == 0);
        return;
    }
    case TipoCampoMaestro::Doble: {
        const double x = ADoble(texto);
        numero(db::Valor(x), x == 0);
        return;
    }
    case TipoCampoMaestro::Moneda: {
        const double x = ADoble(texto);
        numero(db::Valor::Moneda(x), x == 0);
        return;
    }
    case TipoCampoMaestro::ListaIndice: {
        const int e = entrada();
        // Reverses the sum in EntradaDe: entry 2 with base 1 is stored as 3.
        if (e >= 0) rs.SetField(c.campo, db::Valor::Largo(e + c.base));
        return;  // nothing chosen: the field keeps its value
    }
    case TipoCampoMaestro::ListaLetra:
    case TipoCampoMaestro::ListaTexto: {
        const int e = entrada();
        // Uses the same code list as the reading side, so a chosen entry comes back as itself when
        // its code is unique. An entry beyond the codes leaves the field unchanged.
        const QStringList codigos = CodigosLista(vista, c);
        if (e >= 0 && e < codigos.size()) rs.SetField(c.campo, db::Valor(codigos[e]));
        return;
    }
    }
}

// Writes the fields in the order of campos. An error that is passed on stops the loop with the
// earlier fields already set in the recordset, so the caller has to deal with a half-filled
// record.
void AsignarTodos(const VistaCampos& vista, const std::vector<CampoMaestro>& campos, db::Recordset& rs, bool omitirAusentes) {
    for (const CampoMaestro& c : campos) {
        try {
            Asignar(vista, c, rs);
        } catch (const ErrorSistema& e) {
            // With omitirAusentes, a field the recordset does not have is passed over and the loop
            // goes on; other errors still reach the caller.
            if (!omitirAusentes || e.Numero() != db::error::ElementoNoEncontrado) throw;
        }
    }
}

}  // namespace controles
