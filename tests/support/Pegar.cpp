/*
 * Puts a text into a line edit by the different routes it can come in, so one test can run over
 * them all. Pegar picks its branch by a name from ViasDePegado: a direct insert, a pair of drag
 * events, or the clipboard followed by keys or the context menu. A name it does not know takes the
 * menu.
 */
#include "support/Pegar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <memory>

namespace pruebas {

QStringList ViasDePegado() {
    return {QStringLiteral("Ctrl+V"), QStringLiteral("Mayús+Insert"), QStringLiteral("menú"), QStringLiteral("soltar"),
            QStringLiteral("insert")};
}

void Pegar(QLineEdit* caja, const QString& texto, const QString& via) {
    if (via == QLatin1String("insert")) {
        caja->insert(texto);
    } else if (via == QLatin1String("soltar")) {
        QMimeData datos;
        datos.setText(texto);
        // Two pixels in from the right edge at half height: past the end of a text shorter than
        // the box.
        const QPoint final(caja->width() - 2, caja->height() / 2);
        QDragEnterEvent entrada(final, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &entrada);
        QDropEvent suelta(final, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &suelta);
        QVERIFY2(suelta.isAccepted(), "la caja no recibió el texto soltado");
    } else {
        QGuiApplication::clipboard()->setText(texto);
        if (via == QLatin1String("Ctrl+V")) {
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        } else if (via == QStringLiteral("Mayús+Insert")) {
            QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            // The caller owns the menu that createStandardContextMenu returns.
            const std::unique_ptr<QMenu> menu(caja->createStandardContextMenu());
            QAction* pegar = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QLatin1String("&Paste"))) pegar = a;
            QVERIFY2(pegar, "el menú de la caja no tiene Pegar");
            pegar->trigger();
        }
    }
    QApplication::processEvents();
}

}  // namespace pruebas
