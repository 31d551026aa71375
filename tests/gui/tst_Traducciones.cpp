// Qt's own texts in Spanish on any desktop: standard buttons and the text
// boxes' context menu.

#include "gui/modTraducciones.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

namespace PRUEBA_UNICA {

namespace {
// A new box on each call, because the button takes its text when it is made: the result follows
// the translations loaded at that moment.
QString TextoCancelar() {
    QDialogButtonBox caja(QDialogButtonBox::Cancel);
    return caja.button(QDialogButtonBox::Cancel)->text();
}
}  // namespace

class PruebaTraducciones : public QObject {
    Q_OBJECT

private slots:
    // Runs after a failed check too, so Spanish texts never stay loaded for a later test.
    void cleanup() { QuitarTraduccionesQt(); }

    void botonesYMenus() {
        // Read before loading, as the text the last check expects back.
        const QString ingles = TextoCancelar();
        QVERIFY(CargarTraduccionesQt());
        QCOMPARE(TextoCancelar(), QStringLiteral("Cancelar"));
        QLineEdit caja;
        std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
        QStringList textos;
        // Drops the mnemonic mark and the key after the tab: "&Deshacer\tCtrl+Z" gives "Deshacer".
        for (QAction* a : menu->actions()) textos << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(textos.contains(QStringLiteral("Deshacer")), qPrintable(textos.join(QLatin1Char('|'))));
        QVERIFY2(textos.contains(QStringLiteral("Pegar")), qPrintable(textos.join(QLatin1Char('|'))));
        // Loaded once, and taken out again.
        QVERIFY(CargarTraduccionesQt());
        // One removal after two loads: a second copy left installed would keep "Cancelar" here.
        QuitarTraduccionesQt();
        QCOMPARE(TextoCancelar(), ingles);
    }
};

REGISTRAR_PRUEBA(PruebaTraducciones)

}  // namespace PRUEBA_UNICA

#include "tst_Traducciones.moc"
