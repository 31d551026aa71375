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
// The grid's lines are its rows; a heading, if any, is its horizontal header.

#include <QPointer>
#include <QTableWidget>
#include <map>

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
        // Leaving a cell empties the main window's status hint.
        bool limpiarPista = false;
        // When not empty, the box sits inside a framed panel of that name.
        QString nombreMarco;
    };

    explicit RejillaEditable(Configuracion configuracion, QWidget* padre = nullptr);

    QLineEdit* Caja() const { return caja_; }
    QFrame* Marco() const { return marco_; }
    // Where the focus goes when Enter is pressed in the last editable column
    // (from any other, Enter moves to the next editable one); none: the cell
    // stays current.
    void EstablecerTrasUltimaColumna(QWidget* destino) { trasUltima_ = destino; }

    bool Editando() const;
    // Opens the box on the current cell: tecleado empty opens the cell's own
    // text, otherwise the box holds what was typed. Nothing happens on a
    // column that is not editable or when there is no current cell.
    void EditarCelda(const QString& tecleado = QString());
    // The open box's text into the cell it edits; the box is hidden.
    void Confirmar();
    // The box is hidden and its text dropped.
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
    bool Editable(int columna) const;
    void Reubicar();
    void Ocultar(bool confirmar);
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
};
