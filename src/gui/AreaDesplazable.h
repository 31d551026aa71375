#pragma once
// A window's content that scrolls when the window is given less room than
// it asks for (a small screen, a maximised child window of a small work
// area): the content keeps the size it needs and the bars bring every
// control into view. It asks for its content's whole size, so that a window
// opens as large as it needs wherever the room allows, and it keeps the
// focused control in view as the focus moves. Keys are the controls' and the
// window's: the area never scrolls by them.

#include <QScrollArea>

class AreaDesplazable : public QScrollArea {
    Q_OBJECT
public:
    // contenido becomes the area's widget; it stretches to the area when the
    // area is larger.
    AreaDesplazable(QWidget* contenido, QWidget* padre);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The areas of a window ask again for their content's whole size: content
// filled before it was ever laid out tells its area nothing.
void MedirAreasDesplazables(QWidget* ventana);

// Before a window's first paint: the polish its controls still wait for, and
// the new layout each level then asks of the one above it (a scrolled
// content of its area, the area of its window), and the repaint a child
// window of the work area asks for as it is shown, are done now, so the
// window is painted once, as it stays, and not once per level of its layout.
void AsentarDisposiciones();
