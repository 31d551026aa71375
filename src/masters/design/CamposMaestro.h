#pragma once
// The record fields of a window and their controls: how each kind of field
// is shown in its control and written back from it. The master and document
// cycles and the company window's cycle share it; it knows the controls only
// through VistaCampos, so it runs without widgets.

#include "core/modFormato.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The controls of a record by index: boxes, check boxes and lists.
class VistaCampos {
public:
    virtual ~VistaCampos() = default;

    // The text of a box (or a list's chosen entry).
    virtual QString Texto(int indice) const = 0;
    // Writing a control raises its change event, as the user's typing does.
    virtual void PonerTexto(int indice, const QString& texto) = 0;
    // A check box.
    virtual bool Marcado(int indice) const = 0;
    virtual void Marcar(int indice, bool marcado) = 0;
    // A list: its entries' texts and the chosen one (-1 for none).
    virtual QStringList Entradas(int indice) const = 0;
    virtual int Entrada(int indice) const = 0;
    virtual void ElegirEntrada(int indice, int entrada) = 0;
    // Whether a box's control is made: one on a data tab not used yet is
    // not, and is shown the record when it is made. Reaching it makes it.
    virtual bool Hecho(int indice) const {
        (void)indice;
        return true;
    }
    // Makes every control not made yet (before the whole record is written from them).
    virtual void HacerTodo() {}
};

// How a record field is shown in its control and read back from it. Every
// kind has one display and one write:
// - Texto: the text (a memo too); an empty box is the empty text.
// - SiNo: a check box, ticked for true; Null shows unticked.
// - Fecha: a date box "dd-mm-yyyy"; read as a date box reads what is typed
//   (FechaEscrita: "01122026" too), the empty box is the zero date.
// - Byte, Entero, Largo, Single, Doble, Moneda: a number box shown by
//   FormatearValor with the field's display code, read by AByte, AEntero,
//   ALargo, ASingle and ADoble; an empty box is 0. A figure its field would
//   keep as another number is refused before the save writes (AvisoCifras).
// - ListaIndice: a list that stores its chosen entry plus `base`.
// - ListaLetra: a list that stores its entry's code: `codigos`, or the first
//   character of the entry's text.
// - ListaTexto: a list that stores its entry's text.
// - MonedaPrincipal: no control; written as the company's main currency.
// - MonedaDocumento: no control; a stored record keeps the currency its
//   amounts are in (a new one, or one without any, takes the main currency).
// Null shows an empty box, an unticked box, or a list as its unknown values do.
enum class TipoCampoMaestro {
    Texto, SiNo, Fecha, Byte, Entero, Largo, Single, Doble, Moneda, ListaIndice, ListaLetra, ListaTexto, MonedaPrincipal, MonedaDocumento
};

struct CampoMaestro {
    int indice;
    QString campo;
    TipoCampoMaestro tipo;
    // Numbers: the display code of FormatearValor (2 amounts, 3 quantities,
    // 4 discounts, 99 five digits with leading zeros); -1 none.
    int formato = kSinTipo;
    // Lists: the entry chosen by a value no entry stands for and written when
    // none is chosen; -1 keeps the choice as it was and writes nothing.
    int entradaOtro = -1;
    // Lists: the entry chosen when the window is cleared.
    int entradaLimpia = 0;
    // ListaIndice: the value of the first entry.
    int base = 0;
    // ListaLetra: the code of each entry, when not its first character.
    QStringList codigos;
    // Numbers: what is written instead of 0 (a count never stored as 0).
    std::optional<int> ceroComo;
    // Texto: an empty box writes Null, for a field that takes no empty text.
    bool vacioNulo = false;
    // Texto: a text longer than its field is cut to it.
    bool cortar = false;
    // Numbers: shown with the decimals of the record's currency.
    bool formatoMoneda = false;
    // Numbers: 0 shown as an empty box, for a code whose 0 stands for none.
    bool ceroVacio = false;
};

// A record field bound to a box: a text, or a number or date with its display code.
inline CampoMaestro CampoTexto(int indice, const char* campo) { return {indice, QString::fromUtf8(campo), TipoCampoMaestro::Texto}; }
inline CampoMaestro CampoNumero(int indice, const char* campo, TipoCampoMaestro tipo, int formato = kSinTipo) {
    CampoMaestro c{indice, QString::fromUtf8(campo), tipo};
    c.formato = formato;
    return c;
}
// An amount shown with the decimals of the record's currency.
inline CampoMaestro CampoImporte(int indice, const char* campo) {
    CampoMaestro c{indice, QString::fromUtf8(campo), TipoCampoMaestro::Single};
    c.formatoMoneda = true;
    return c;
}
// A code whose 0 stands for none: an empty box shows it, and writes it.
inline CampoMaestro CampoCodigoOpcional(int indice, const char* campo) {
    CampoMaestro c{indice, QString::fromUtf8(campo), TipoCampoMaestro::Largo};
    c.ceroVacio = true;
    return c;
}
// A code whose 0 stands for none as its box shows it: 0 is an empty box.
QString TextoCodigoOpcional(const db::Valor& valor);
// A list that stores its entry's code; a value no code stands for, and no
// choice, are the last entry.
inline CampoMaestro CampoLetras(int indice, const char* campo, QStringList codigos) {
    CampoMaestro c{indice, QString::fromUtf8(campo), TipoCampoMaestro::ListaLetra};
    c.entradaOtro = static_cast<int>(codigos.size()) - 1;
    c.codigos = std::move(codigos);
    return c;
}
// The display code of a postal code: five digits with leading zeros.
constexpr int kFormatoPostal = 99;

namespace controles {

// A field's stored value into its control; moneda, the display code of the
// record's currency, for the fields shown with its decimals.
void Mostrar(VistaCampos& vista, const CampoMaestro& c, const db::Valor& valor, int moneda = kSinTipo);
// The control as a cleared window has it.
void Limpiar(VistaCampos& vista, const CampoMaestro& c);
// What Limpiar then Mostrar leave, the control set once: a record shown over
// another without the clearing that repaints every control, changed or not.
void Reemplazar(VistaCampos& vista, const CampoMaestro& c, const db::Valor& valor, int moneda = kSinTipo);
// What the control shows, to tell whether it was touched.
QString Estado(const VistaCampos& vista, const CampoMaestro& c);
// Why the box's figure cannot go into its number field as typed (the field
// would keep another number), naming the box by 'rotulo'; empty when it can,
// for a control of another kind, or a text that is no number. moneda as for
// Mostrar.
QString AvisoCifras(const VistaCampos& vista, const CampoMaestro& c, const QString& rotulo, int moneda = kSinTipo);
// The control into its field of the record's edit buffer.
void Asignar(const VistaCampos& vista, const CampoMaestro& c, db::Recordset& rs);
// Every control into its field, in order. With omitirAusentes a field the
// file lacks (an older file) is left out; any other refusal reaches the caller.
void AsignarTodos(const VistaCampos& vista, const std::vector<CampoMaestro>& campos, db::Recordset& rs, bool omitirAusentes);

}  // namespace controles
