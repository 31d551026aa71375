#pragma once
// The save, cancel and unsaved-changes question of a dialog that edits a
// whole grid and stores it at once (the notes, the compositions, the stock
// and price grid), as the record cycles keep them: the changed mark with
// Guardar and Cancelar, a save that unmarks only when everything was
// stored, a cancel that drops the edits, and a question whose Cancel keeps
// the window, its edits and its mark. The dialog derives from it and gives
// its grid's steps; it needs no widgets, so it is tested without them.

#include <QString>

class CicloRejilla {
public:
    virtual ~CicloRejilla();

    bool Modificado() const { return modificado_; }

    // The text still in the cell's box is stored too; one its cell refuses
    // stops the save. Nothing changed: nothing written. A write that failed or stored only part keeps the
    // edits and the mark.
    void guarda_registro();
    // The cell's box dropped; the edits dropped and the stored rows shown again.
    void cancela_registro();
    // True when the caller must not go on: a box whose text its cell
    // refuses, Cancel, or Yes with a save that failed or stored only part. No drops the mark (the caller drops the edits).
    bool pregunta_guardar();

protected:
    struct Reglas {
        QString pregunta;  // the unsaved-changes question
        // After a complete save the stored rows are read back and shown.
        bool releerTrasGuardar = true;
        // A cancel reads the rows again even with nothing changed.
        bool releerSinCambios = false;
    };
    explicit CicloRejilla(Reglas reglas);

    // A question whose words are known only once the dialog is loaded.
    void CambiarPregunta(const QString& pregunta) { reglas_.pregunta = pregunta; }
    // The mark, with Guardar and Cancelar enabled as it says.
    void Marcar(bool modificado);
    // The first change of a cell.
    void CampoCambiado() {
        if (!modificado_) Marcar(true);
    }

    // "guardar" and "cancelar" of the toolbar.
    virtual void HabilitarGuardar(bool habilitado) = 0;
    // The dialog's caption, title of the question.
    virtual QString Titulo() const = 0;
    // The cell's box: its text into its cell (false when the cell refused
    // it, after its message: the box stays open), or dropped.
    virtual bool ConfirmarEdicion() = 0;
    virtual void DescartarEdicion() = 0;
    // The grid stored; false (after the dialog's own message) when part of
    // it was not; throws on a failure (nothing stored).
    virtual bool Escribir() = 0;
    // The stored rows read and shown.
    virtual void Releer() = 0;

    bool modificado_ = false;

private:
    Reglas reglas_;
};
