#pragma once
// What the record cycles of the master and the document windows share: one
// record of a table on show, changed, added, saved, cancelled, moved through
// and refreshed, the question before unsaved changes are dropped, the
// required boxes and the fields' sizes. Each family gives its table, its
// words, its fields and what it alone does; every command runs under the
// one error trap. It knows the window only through VistaRegistro, so it
// runs without widgets.

#include "masters/design/CamposMaestro.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What a record cycle asks of its window beyond the record's controls.
class VistaRegistro : public VistaCampos {
public:
    virtual void HabilitarCampo(int indice, bool habilitado) = 0;
    // A box bound to a text field takes no more than the field's size (in
    // characters, as the field counts them).
    virtual void LimitarCampo(int indice, int tamano) = 0;
    // Every toolbar button and every editing control.
    virtual void HabilitarTodo(bool habilitado) = 0;
    // Mode 1 "añadir", "ayuda", "salir"; mode 2 "guardar", "cancelar".
    virtual void HabilitarBotones(int modo, bool habilitado) = 0;
    virtual void Enfocar(int indice) = 0;
    // The caption of a box's label ("Código:"), for the required-box message.
    virtual QString Etiqueta(int indice) const = 0;
    // The window's caption, title of every message box.
    virtual QString Titulo() const = 0;
    // The look-up window over a table; false when nothing was chosen.
    virtual bool ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                                QString& resultado2) = 0;
    virtual void Cerrar() = 0;
};

// The words and the fields each family gives. textos: the table, the noun,
// "of the", the indefinite and the definite article, "shown", "first",
// "last", "new", the key field.
struct DatosRegistro {
    std::array<QString, 10> textos;
    QString mensajeModificado;
    // The boxes in the record's writing order.
    std::vector<CampoMaestro> campos;
};

class CicloRegistro {
public:
    virtual ~CicloRegistro();

    // True when the caller must not go on: Cancel, or Yes with a save refused or failed.
    bool pregunta_guardar();
    virtual void guarda_registro() = 0;
    void cancela_registro();
    // Esc in a key box: the record given up, after the unsaved-changes
    // question when it holds edits (a new record once anything was typed).
    void abandona_registro();
    // What the boxes hold so far is the new record's start, not typing (a
    // quick add's given code).
    void EmpezadoSinTecleo() { tecleado_ = false; }
    // The record the table stands on, or the empty table. A show cut short
    // leaves boxes of two records: nothing counts as an edit and Guardar is
    // locked, so no save can write that mix.
    void muestra_registro();
    virtual void limpia_todo() = 0;
    // Every control and button unlocked, or locked.
    void habilita_campos();
    void deshabilita_campos();

    // The commands every record window has, each under the one trap: add
    // (after the question; the empty table's controls unlocked first),
    // delete (not while adding), search (after the question, through the
    // look-up) and duplicate. The family's own steps are the hooks below.
    void anade_registro();
    void elimina_registro();
    void busca_registro();
    void duplica_registro();
    void salir();
    // The command of a toolbar key that every record window runs alike
    // (guardar, cancelar, añadir, eliminar, the moves, actualizar, buscar,
    // duplicar, salir); false for any other key, which the window runs.
    bool EjecutarComando(const QString& clave);

    void primer_registro();
    void anterior_registro();
    void siguiente_registro();
    void ultimo_registro();
    // The table read again, on the record shown (or the next one when it is gone).
    void actualiza_fichero();

    // The first change of a box, a check box, a list or a line.
    void CampoCambiado();
    // While the record the table stands on (or the empty table) is being
    // put on screen; what the window computes from its boxes then is
    // replaced by the record's own (a stored schedule).
    bool Mostrando() const { return mostrando_; }

protected:
    explicit CicloRegistro(VistaRegistro& vista);

    // The window's load: words, the table on its first or last record, shown.
    // Throws when the table cannot be opened.
    void CargarTabla(bool enPrimero);
    virtual void inicializa_textos() = 0;
    // The family's words and fields.
    virtual const DatosRegistro& Comunes() const = 0;
    // Opens the table on the order it browses in.
    virtual void AbrirTabla() = 0;
    // The boxes of the key, which only a new record may change.
    virtual std::vector<int> CajasClave() const = 0;
    // The key of the record on screen as a refresh seeks it (>=), or none.
    virtual std::optional<db::Valor> ClaveActualizar() const = 0;
    // The family's steps of the commands above; each may throw.
    // The stored record the table stands on, shown.
    virtual void MostrarRegistro() = 0;
    virtual void AnadirRegistro() = 0;
    virtual void EliminarRegistro() = 0;
    // The look-up's choice: its first and second field ("" for "[Ninguno]").
    virtual void BuscarRegistro(const QString& primero, const QString& segundo) = 0;
    virtual void DuplicarRegistro() = 0;

    const db::DefinicionTabla& Definicion() const;
    // The boxes bound to text fields take no more than the file's sizes.
    void LimitarCampos();
    // False, after saying so and focusing its box, when a note holds more
    // than its Memo field takes.
    bool NotasAdmitidas();
    // The empty table: nothing shown, everything locked but add, help and exit.
    void MostrarVacio();
    // The end of showing a stored record: unchanged, its key locked.
    void Mostrado();
    // After a save of a new record: it is the one shown.
    void MostrarNuevo();
    // After a delete: the record before it, or the one after it, or the empty table.
    void MostrarTrasEliminar();
    // A record typed for with that key in the table's index: shown when
    // found; else the record shown stays current and the answer is false.
    bool MostrarClave(const db::Valor& clave);
    // Refused when the box is empty: the required-box message (naming the
    // box of 'etiqueta'), the focus on it.
    bool Obligatorio(int indice, int etiqueta);
    bool Obligatorio(int indice) { return Obligatorio(indice, indice); }
    void Informar(const QString& texto) const;
    // Every date box holds a date or nothing; else "Fecha incorrecta." (with
    // the box's caption when 'nombrar') and the focus on the first that does
    // not, before anything reads it as a date.
    bool FechasValidas(bool nombrar = true);
    // Every number box holds a figure its field keeps as typed (or nothing,
    // or no number); else the figure's message, quoting it and naming its
    // box, and the focus on the first that does not, before anything reads
    // it as a number. moneda as controles::Mostrar's.
    bool CifrasAdmitidas(int moneda = kSinTipo);
    // Whether a save writes the field from its box: a window that leaves a
    // box unread while an option is off says so for it.
    virtual bool CajaEscrita(const CampoMaestro& c) const {
        (void)c;
        return true;
    }
    // The look-up over the table by its first two fields: false when nothing was chosen.
    bool ElegirDeTabla(QString& primero, QString& segundo);
    // The window closes, a save's question answered or not.
    void CerrarVentana();
    // The stored record as the last show put it on screen: every field, as
    // the table gave them then (none while nothing stored is shown).
    const std::vector<db::Valor>& FilaMostrada() const { return filaMostrada_; }
    // A save's edit of the record shown, judged against it: the update is
    // refused (3197) when a field it writes was stored since the show by
    // anyone, another program or this one (another window, a bulk change),
    // so that the shown values never go back over that change; refused too
    // when the show read no row.
    void EditarMostrado();
    // The one trap of every command: an error is reported, the window stays.
    static bool Atrapar(const std::function<void()>& orden);
    // The trap of a delete: a record another program removed meanwhile
    // leaves the window empty; any other error is reported.
    void AtraparEliminar(const std::function<void()>& orden);

    VistaRegistro& registro_;
    db::Recordset tabla_;
    bool hayRegistros_ = false;
    bool anadiendo_ = false;
    bool modificado_ = false;
    bool cerrada_ = false;
    // A new record's boxes changed since it was started (its own fills left out).
    bool tecleado_ = false;
    QString marcador_;

private:
    // A box's caption as a message names it: no access key, no closing colon.
    QString RotuloDeCaja(int indice) const;
    void MoverYMostrar(void (db::Recordset::*mover)(), bool corregirBof, bool corregirEof);

    mutable std::shared_ptr<const db::DefinicionTabla> definicion_;
    bool mostrando_ = false;
    std::vector<db::Valor> filaMostrada_;
};
