#pragma once
// Text that comes into a box otherwise than by typed keys: the user's ways
// of pasting and dropping, and the program's own insert.

#include <QString>
#include <QStringList>

class QLineEdit;

namespace pruebas {

// "Ctrl+V" and "Mayús+Insert" (keys, through the clipboard), "menú" (Paste
// of the box's context menu), "soltar" (a text dropped after the box's text)
// and "insert" (QLineEdit::insert).
QStringList ViasDePegado();
// Puts texto into the box by that way, where its caret stands (a drop: at
// the end, with no selection).
void Pegar(QLineEdit* caja, const QString& texto, const QString& via = QStringLiteral("Ctrl+V"));

}  // namespace pruebas
