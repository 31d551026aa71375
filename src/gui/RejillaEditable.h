#pragma once
// A cell grid edited in place: a one-line box is laid over the current cell
// while the user types, and its text goes into that cell when the box is
// left. The notes, the SMS recipients, the appointment book and the phone
// book edit their grids this way, each with its own settings:
//
//   1. Start. A character typed on the grid replaces the cell's text by that
//      character; Enter, Backspace, Space or a double click open the cell's
//      own text with the caret at its end. Only the columns given a limit
//      are editable; the box takes at most that many characters (0: any).
//   2. Keys in the box. Enter confirms and advances (the next editable
//      column, or from the last one the widget named, or nowhere); Esc drops the typed
//      text; Up and Down, where enabled, confirm and move one line (never
//      past the first or the last); otherwise they do nothing.
//   3. The grid taking the focus back, or the current cell changing, puts
//      the box's text into the cell that was being edited, whichever cell
//      is current by then; so does the box losing the focus to another
//      control (not to a message box or another window).
//   4. Leaving a cell may clear the main window's status hint.
//   5. The user's changes of the box's text are signalled (TextoEditado);
//      a cell whose text an edit changed is signalled once the text is in
//      it (CeldaConfirmada), so a window can check or complete it there.
//
//   6. Columns may have more (Configuracion::columnas): a key filter, a
//      commit form, a rule on which rows open, or a drop-down list of the
//      window that edits the column instead of the box. A list opens over
//      the cell on the cell's item (its first item on an empty cell; a
//      typed character leaves the last value chosen); Enter and Esc act as
//      in the box; Up and Down move the list's choice, and letters typed
//      choose the first item, in the list's order, that begins with them;
//      its value goes into the cell it was opened on when it is left in any
//      other way (a click on the grid, the focus to another control).
//      Opening an edit first stores the open one.
//
// The grid's lines are its rows; a heading, if any, is its horizontal header.

#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <map>

class QComboBox;
class QFrame;
class QLineEdit;

class RejillaEditable : public QTableWidget {
    Q_OBJECT
public:
    struct Configuracion {
        QString nombreCaja = QStringLiteral("txtEdit");
        // Editable columns and the characters each takes (0: no limit).
        std::map<int, int> limites;
        // Up and Down in the box confirm and move one line; false: they do nothing.
        bool flechas = false;
        // Tab and Shift+Tab, on the grid or in the box (confirming it), move
        // to the next or previous cell, line after line; only from the last
        // or the first cell do they leave the grid. false: Tab leaves it.
        bool tabEntreCeldas = false;
        // Leaving a cell empties the main window's status hint.
        bool limpiarPista = false;
        // When not empty, the box sits inside a framed panel of that name.
        QString nombreMarco;

        // What a column has beyond its limit; a column given here is editable.
        struct Columna {
            // A drop-down list of the window edits the column instead of the box.
            QComboBox* lista = nullptr;
            // The keys typed in the box, given its text: the code let
            // through, another in its place, or 0 to drop it. With
            // filtrarApertura, the key typed on the grid goes through it
            // too (given the cell's text), and a refused one opens the box
            // on the cell's own text.
            std::function<int(int codigo, const QString& texto)> filtro;
            bool filtrarApertura = false;
            // The text a commit writes; none: as typed.
            std::function<QString(const QString& texto)> confirmado;
            // Whether the editor opens on a row; none: on every row.
            std::function<bool(int fila)> abre;
        };
        std::map<int, Columna> columnas;
    };

    explicit RejillaEditable(Configuracion configuracion, QWidget* padre = nullptr);

    QLineEdit* Caja() const { return caja_; }
    // Tab's move (paso +1) or Shift+Tab's (-1) to the next cell; false
    // (nothing moved) past the grid's last or first cell.
    bool PasarCelda(int paso);
    QFrame* Marco() const { return marco_; }
    // Where the focus goes when Enter is pressed in the last editable column
    // (from any other, Enter moves to the next editable one); none: the cell
    // stays current.
    void EstablecerTrasUltimaColumna(QWidget* destino) { trasUltima_ = destino; }

    bool Editando() const;
    // A column's list is open over one of this grid's cells.
    bool ListaAbierta() const { return lista_ != nullptr; }
    // Opens the box on the current cell: tecleado empty opens the cell's own
    // text, otherwise the box holds what was typed. Nothing happens on a
    // column that is not editable or when there is no current cell.
    void EditarCelda(const QString& tecleado = QString());
    // Opens the current column's editor as a key of that code typed on the
    // grid does: 0 to 32 (a double click is 32) the cell's own text, any
    // other that character, filtered first where the column says.
    void Abrir(int codigo);
    // Enter, Esc, Up or Down for the open box, Enter or Esc for the open list
    // (true when it takes the key).
    bool TeclaEdicion(int tecla);
    // The open box's text, or the open list's, into the cell it edits; it is hidden.
    void Confirmar();
    // The box or list is hidden and its text dropped.
    void Descartar();

    QString Texto(int fila, int columna) const;
    void PonerTexto(int fila, int columna, const QString& texto);
    // Every cell emptied, lineas rows.
    void Vaciar(int lineas);
    // A new empty line below the current one (the first when there is none),
    // made current at column 0 and focused; an open edit is confirmed first.
    void InsertarLinea();
    // The current line removed; the only line is emptied instead. The same
    // line number stays current (the last line when it is gone), column 0.
    void EliminarLinea();
    // Every cell's alignment; a column given its own keeps it. The box takes
    // the alignment of the cell it edits.
    void EstablecerAlineacion(Qt::Alignment alineacion) { alineacion_ = alineacion; }
    void EstablecerAlineacion(int columna, Qt::Alignment alineacion) { alineaciones_[columna] = alineacion; }
    Qt::Alignment Alineacion(int columna) const;
    // The grid asks for room to show that many lines and all its columns
    // (0: the view's own ask).
    void EstablecerLineasVisibles(int lineas) {
        lineasVisibles_ = lineas;
        updateGeometry();
    }
    QSize sizeHint() const override;

signals:
    void TextoEditado();
    void CeldaConfirmada(int fila, int columna, const QString& anterior);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int lineasVisibles_ = 0;
    bool Editable(int columna) const;
    const Configuracion::Columna* ColumnaDe(int columna) const;
    void AbrirLista(QComboBox* lista, int codigo);
    // Letters typed in the open list: the first item that begins with the word typed.
    void BuscarEnLista(const QString& tecleado);
    void Reubicar();
    void Ocultar(bool confirmar);
    void OcultarLista(bool confirmar);
    // An editor marked closed: its text into cell (f, c) when confirmar, then hidden.
    void Cerrar(QWidget* editor, QWidget* mostrado, int f, int c, const QString& texto, bool confirmar);
    // The text a commit writes into a cell of that column.
    void Escribir(int fila, int columna, const QString& texto);
    void Avanzar();
    QTableWidgetItem* Celda(int fila, int columna);

    Configuracion conf_;
    QLineEdit* caja_ = nullptr;
    QFrame* marco_ = nullptr;
    QPointer<QWidget> trasUltima_;
    Qt::Alignment alineacion_ = Qt::AlignLeft | Qt::AlignVCenter;
    std::map<int, Qt::Alignment> alineaciones_;
    int filaEditada_ = -1;
    int columnaEditada_ = -1;
    // The list open over this grid, and the cell it was opened on.
    QPointer<QComboBox> lista_;
    int filaLista_ = -1;
    int columnaLista_ = -1;
    QString palabra_;
    QElapsedTimer ultimaTecla_;
};
