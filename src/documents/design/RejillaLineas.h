#pragma once
// The keyboard line grid of every document window: the lines' model in a
// table, with one edit box `txtEdit` laid over the current cell while the user
// types. What varies per column (whether typing opens the box, its key
// filter and length, the format a commit writes, the step when the edit is
// left, where Enter goes next) is a table the window gives.
//
// Enter in the box runs, in this order and with no event pump between: the
// commit of the text into its cell, the column's leave step, the window's
// focus step, then the advance to the column's next input column unless the
// leave step placed the cursor itself. Esc drops the text; Up and Down commit,
// run the leave step and move one line (never past the first or last).
// A Descripción edit longer than 40 characters becomes lines cut after a
// blank (CortarDescripcion); the cursor then stands on the first. A commit
// of a text its cell may not take (lineas::AvisoTecleado) is refused after
// its message: the box stays open on the text, the cursor on its cell, and
// nothing that follows the commit runs.

#include "documents/design/LineasDocumento.h"

#include <QTableView>
#include <array>
#include <functional>

class QLineEdit;

namespace lineas {

enum class Filtro { Ninguno, Decimal, Entero };
// Enter on the grid itself (no box open): Abrir moves on by the column's
// advance as a typed cell does (Artículo opens the box, its Enter loads).
enum class EnterRejilla { Abrir, Derecha, Fuera };
// The commit keeps the text as typed.
inline constexpr int kComoSeEscribe = -100;

struct ColumnaRejilla {
    bool teclear = true;    // typing on the grid opens the box
    bool dobleClic = true;  // a double click opens it on the cell's text
    EnterRejilla enter = EnterRejilla::Abrir;
    Filtro filtro = Filtro::Ninguno;
    int longitud = 14;      // the box's maximum length; 0 none
    int formato = kComoSeEscribe;  // FormatearValor's code of the committed text (kSinTipo: a plain number)
    int avance = -1;        // the column Enter moves to: -1 the next, itself stays
    bool f4 = false;        // F4 opens the box on the cell and asks the window
    bool f12 = true;        // F12 is passed to the window
    bool cortar = false;    // the text is cut into lines of 40 (the description)
    // The leave step with the row and the committed text; true when it placed the cursor itself.
    std::function<bool(int fila, const QString& texto)> salida;
};
using TablaColumnas = std::array<ColumnaRejilla, kColumnas>;

// The keyboard behaviour of the seventeen line columns, without leave steps:
// the prices committed with the decimals of that FormatearValor code.
TablaColumnas ColumnasTeclado(int formatoPrecio);

}  // namespace lineas

class RejillaLineas : public QTableView {
    Q_OBJECT
public:
    explicit RejillaLineas(QWidget* padre = nullptr);

    QLineEdit* txtEdit = nullptr;
    // Set by Enter in the box; the window's article load runs only while it is on.
    bool avanzarCelda = false;

    void EstablecerColumnas(lineas::TablaColumnas columnas) { columnas_ = std::move(columnas); }
    const lineas::ColumnaRejilla& ColumnaDe(int columna) const { return columnas_.at(static_cast<std::size_t>(columna)); }
    LineasDocumento* Lineas() const;

    int Fila() const;
    int Columna() const;
    // Moves the cursor; an open edit is committed into the cell it leaves.
    void IrA(int fila, int columna);
    bool Editando() const;
    // Opens the box over the current cell: a character code 0 to 32 opens the
    // cell's own text, caret at the end; another, that character alone.
    void situa_editor(int keyAscii);
    // The open box's text into its cell (formatted by its column), box
    // hidden; false when the text was refused.
    bool Confirmar();
    void Descartar();
    // An open edit finished as leaving its cell finishes it: committed, then
    // the column's leave step; the cursor does not advance. False when the
    // text was refused: the command that asked must not go on.
    bool Terminar();

    // A line after the current one, made current at Artículo: a copy of
    // Artículo to Precio of the line above with ArrastrarReferencias "Si",
    // else empty. Clears avanzarCelda.
    void nuevo_articulo();
    // Deletes the line (-1 the current one); the only line is emptied.
    void eliminar_articulo(int fila = -1);
    // Every cell of the current row emptied, "Total Partida" in Descripción.
    void inserta_total_partida();

    // The window's keys: F4 (after the box opened), F7, F9, F12.
    std::function<void(int tecla)> teclaFuncion;
    // The focus step before the advance: a composition price pending, the hint.
    std::function<void()> pasoFoco;
    // Enter on a column whose Enter goes out (RE).
    std::function<void()> enterFuera;
    // The current column changed (the hints).
    std::function<void(int columna)> columnaCambiada;

signals:
    // The user changed the box's text, or a commit changed its cell.
    void TextoEditado();
    // A line was inserted, deleted or emptied.
    void LineasCambiadas();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool TeclaCaja(QKeyEvent* k);
    // Commit, then the column's leave step, which sets 'colocado' when it
    // placed the cursor; false when the commit was refused.
    bool PasoSalida(bool& colocado);
    bool PasoSalida() {
        bool colocado = false;
        return PasoSalida(colocado);
    }
    void Avanzar(int columna);
    // The committed text of a column.
    QString Formato(int columna, const QString& texto) const;
    // The pieces of a description on the current line and new lines below; the cursor back on the first.
    void CortarEnLineas(const QString& texto);
    void Reubicar();
    void Ocultar();

    lineas::TablaColumnas columnas_{};
    int filaEditada_ = -1;
    int columnaEditada_ = -1;
    bool enPaso_ = false;
    bool volviendo_ = false;  // the cursor put back on a refused edit's cell
};
