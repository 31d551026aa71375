// The bank code window offscreen inside the real main window: opened from the
// menu, its twelve buttons with their hints in its own status bar, the text
// key stored as typed, the list kept in step with the saves and deletions
// and sorted by its headers, and the unsaved-changes question.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/bic/frmBic.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

constexpr int kCodigo = 0;
constexpr int kBic = 1;
constexpr int kNombre = 2;

void Banco(const QString& codigo, const QString& bic, const QString& nombre) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("BIC"));
    f.Con(QStringLiteral("NRBE"), codigo).Con(QStringLiteral("Bic"), bic);
    if (!nombre.isEmpty()) f.Con(QStringLiteral("Nombre"), nombre);
    f.Guardar();
}

// "0049", "0182" and "2100" with their names.
void Bancos() {
    Banco(QStringLiteral("0049"), QStringLiteral("BSCHESMMXXX"), QStringLiteral("BANCO SANTANDER"));
    Banco(QStringLiteral("0182"), QStringLiteral("BBVAESMMXXX"), QStringLiteral("BBVA"));
    Banco(QStringLiteral("2100"), QStringLiteral("CAIXESBBXXX"), QStringLiteral("CAIXABANK"));
}

db::Valor CampoBanco(const QString& codigo, const QString& campo) {
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM BIC WHERE NRBE = ?", {db::Identificador::De(campo)}),
                                        {db::Valor(codigo)});
}

QTreeWidgetItem* ItemDeLista(frmBic* w, const QString& codigo) {
    for (int i = 0; i < w->lvLista->topLevelItemCount(); ++i)
        if (w->lvLista->topLevelItem(i)->text(0) == codigo) return w->lvLista->topLevelItem(i);
    return nullptr;
}

long long Cuantos() { return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM BIC").Entero(); }

QStringList Lista(const frmBic* w, int columna = 0) {
    QStringList r;
    for (int i = 0; i < w->lvLista->topLevelItemCount(); ++i) r << w->lvLista->topLevelItem(i)->text(columna);
    return r;
}

QString Seleccionado(const frmBic* w) {
    const auto sel = w->lvLista->selectedItems();
    return sel.size() == 1 ? sel.front()->text(0) + QLatin1Char('|') + sel.front()->text(1) : QString();
}

QString PanelPropio(const frmBic* w) { return w->findChild<QLabel*>(QStringLiteral("PanelFichero_1"))->text(); }

const QString kModificado = QStringLiteral("El código BIC actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

}  // namespace

class PruebaVentanaBic : public PruebaConPrincipal {
    Q_OBJECT

    frmBic* Abrir() { return qobject_cast<frmBic*>(AbrirDesde(QStringLiteral("mnuBic"))); }
    static QLineEdit* Caja(frmBic* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // Typing that replaces the box's text; an empty text deletes it.
    static void Poner(QLineEdit* caja, const QString& texto) {
        Escribir(caja, texto);
        if (texto.isEmpty()) {
            QTest::keyClick(caja, Qt::Key_Backspace);
            QApplication::processEvents();
        }
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // Each case shows its own banks, not the seed of a new company.
        BaseDatosCompartida().Execute("DELETE FROM BIC");
    }
    void cleanup() { CerrarPrincipal(); }

    // On the last code in code order with its item selected; every click of
    // the menu item opens another window.
    void abiertaDesdeElMenu() {
        Bancos();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("BIC"));
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("2100"));
        QCOMPARE(Caja(w, kBic)->text(), QStringLiteral("CAIXESBBXXX"));
        QCOMPARE(Caja(w, kNombre)->text(), QStringLiteral("CAIXABANK"));
        QVERIFY(!Caja(w, kCodigo)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Caja(w, kBic));
        QCOMPARE(Lista(w), (QStringList{"0049", "0182", "2100"}));
        QCOMPARE(Lista(w, 1), (QStringList{"BANCO SANTANDER", "BBVA", "CAIXABANK"}));
        QCOMPARE(Seleccionado(w), QStringLiteral("2100|CAIXABANK"));
        QCOMPARE(w->lvLista->headerItem()->text(0), QStringLiteral("Cod."));
        QCOMPARE(w->lvLista->headerItem()->text(1), QStringLiteral("Nombre"));
        QCOMPARE(w->etiCampo.at(17)->text(), QStringLiteral("Lista (F12)"));
        QCOMPARE(w->etiCampo.at(5)->text(), QStringLiteral("Nombre:"));
        auto* otra = Abrir();
        QVERIFY(otra && otra != w);
        QCOMPARE(principal->findChild<QMdiArea*>()->subWindowList().size(), 2);
        QVERIFY(VentanaRegistrada(QStringLiteral("frmBic")));
    }

    // An empty table: the empty state, the list with its headers only.
    void tablaVacia() {
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->lvLista->topLevelItemCount(), 0);
        QCOMPARE(w->lvLista->columnCount(), 2);
        for (int i : {kCodigo, kBic, kNombre}) {
            QVERIFY(!Caja(w, i)->isEnabled());
            QCOMPARE(Caja(w, i)->text(), QString());
        }
        for (QAction* a : w->toolFichero->actions()) {
            const bool habilitado = a->objectName() == QStringLiteral("añadir") || a->objectName() == QLatin1String("ayuda") ||
                                    a->objectName() == QLatin1String("salir");
            QCOMPARE(a->isEnabled(), habilitado);
        }
    }

    // Twelve buttons without separators, each with its caption and tip.
    void barra() {
        auto* w = Abrir();
        const auto acciones = w->toolFichero->actions();
        QCOMPARE(acciones.size(), 12);
        const QStringList claves = {"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior",
                                    "siguiente", "ultimo", "actualizar", "buscar", "ayuda", "salir"};
        const QStringList textos = {"Guardar", "Cancelar", "Añadir", "Eliminar", "Primero", "Anterior",
                                    "Siguiente", "Ultimo", "Actualiza", "Buscar", "Ayuda", "Salir"};
        const QStringList consejos = {"Guardar (F9, Ctrl+G)", "Cancelar (F10, Ctrl+C)", "Añadir (F2, Ctrl+D)",
                                      "Eliminar (F7, Ctrl+M)", "Primero (Ctrl+Mayus+flecha izq.)",
                                      "Anterior (Re Pag, Ctrl+flecha izq.)", "Siguiente (Av Pag, Ctrl+flecha der.)",
                                      "Ultimo (Ctrl+Mayus+flecha der.)", "Actualizar (Ctrl+Z)", "Buscar (F3, Ctrl+B)",
                                      "Ayuda (F1)", "Salir (F8, Ctrl+S)"};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(acciones.at(i)->objectName(), claves.at(i));
            QCOMPARE(acciones.at(i)->text(), textos.at(i));
            QCOMPARE(acciones.at(i)->toolTip(), consejos.at(i));
        }
    }

    // The pointer over each button writes its hint into the window's own
    // status bar, never the main window's; over a box or a label it is emptied.
    void pistas_data() {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("pista");
        QTest::newRow("1") << 1 << "Guarda los datos de la Codigos BIC actual en disco.";
        QTest::newRow("2") << 2 << "Cancela el proceso de añadir o modificar una Codigos BIC ";
        QTest::newRow("3") << 3 << "Permite añadir una Codigos BIC nuevo.";
        QTest::newRow("4") << 4 << "Elimina la Codigos BIC mostrada actualmente.";
        QTest::newRow("5") << 5 << "Muestra los datos de la primera Codigos BIC del fichero.";
        QTest::newRow("6") << 6 << "Muestra los datos de la Codigos BIC anterior.";
        QTest::newRow("7") << 7 << "Muestra los datos de la siguiente Codigos BIC ";
        QTest::newRow("8") << 8 << "Muestra los datos de la ultima Codigos BIC del fichero.";
        QTest::newRow("9") << 9 << "Actualizar.";
        QTest::newRow("10") << 10 << "Buscar.";
        QTest::newRow("11") << 11 << "Ayuda.";
        QTest::newRow("12") << 12 << "Cierra esta ventana y vuelve al menu principal.";
    }
    void pistas() {
        QFETCH(int, posicion);
        QFETCH(QString, pista);
        Bancos();
        auto* w = Abrir();
        QCOMPARE(w->Pista(posicion), pista);
        QCOMPARE(PistaSobre(w->toolFichero, posicion), QString());  // the main window's panel
        QCOMPARE(PanelPropio(w), pista);
        QTest::mouseMove(Caja(w, kNombre), Caja(w, kNombre)->rect().center());
        QApplication::processEvents();
        QCOMPARE(PanelPropio(w), QString());
        PistaSobre(w->toolFichero, posicion);
        QTest::mouseMove(w->etiCampo.at(kBic), w->etiCampo.at(kBic)->rect().center());
        QApplication::processEvents();
        QCOMPARE(PanelPropio(w), QString());
        PistaSobre(w->toolFichero, posicion);
        w->limpia_panel_fichero();
        QCOMPARE(PanelPropio(w), QString());
    }

    // Añadir proposes the last code plus one without leading zeros; a last
    // code that is no number is proposed as it stands.
    void propuesta_data() {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("propuesta");
        QTest::newRow("vacia") << QStringList{} << "1";
        QTest::newRow("ceros") << QStringList{"0049", "0182"} << "183";
        QTest::newRow("orden de texto") << QStringList{"9", "0200"} << "10";
        QTest::newRow("no numerico") << QStringList{"0049", "X1"} << "X1";
    }
    void propuesta() {
        QFETCH(QStringList, codigos);
        QFETCH(QString, propuesta);
        for (const QString& c : codigos) Banco(c, QStringLiteral("AAAAESMMXXX"), QString());
        auto* w = Abrir();
        Tecla(Qt::Key_F2);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kCodigo)->text(), propuesta);
        QCOMPARE(QApplication::focusWidget(), Caja(w, kCodigo));
        Tecla(Qt::Key_Escape);
    }

    // The code is stored as typed: "49" beside "0049" is another bank;
    // letters typed into the code box are dropped. The list gets the item.
    void codigoComoSeTeclea() {
        Bancos();
        auto* w = Abrir();
        Tecla(Qt::Key_F2);
        Caja(w, kCodigo)->selectAll();
        QTest::keyClicks(Caja(w, kCodigo), QStringLiteral("a4-9b"));
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("49"));
        Escribir(Caja(w, kBic), QStringLiteral("bsabesbbxxx"));
        Escribir(Caja(w, kNombre), QStringLiteral("BANCO SABADELL"));
        Tecla(Qt::Key_F9);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Cuantos(), 4LL);
        QCOMPARE(CampoBanco(QStringLiteral("49"), QStringLiteral("Bic")).Texto(), QStringLiteral("bsabesbbxxx"));
        QCOMPARE(CampoBanco(QStringLiteral("0049"), QStringLiteral("Bic")).Texto(), QStringLiteral("BSCHESMMXXX"));
        QCOMPARE(Lista(w), (QStringList{"0049", "0182", "2100", "49"}));
        QCOMPARE(Seleccionado(w), QStringLiteral("49|BANCO SABADELL"));
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("49"));
    }

    // A changed record's item is rewritten; an emptied name stores none.
    void cambioEnLaLista() {
        Bancos();
        auto* w = Abrir();
        Tecla(Qt::Key_PageUp);
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("0182"));
        Escribir(Caja(w, kNombre), QStringLiteral("BANCO BILBAO"));
        QVERIFY(w->Ciclo().modificado());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(CampoBanco(QStringLiteral("0182"), QStringLiteral("Nombre")).Texto(), QStringLiteral("BANCO BILBAO"));
        QCOMPARE(Lista(w, 1), (QStringList{"BANCO SANTANDER", "BANCO BILBAO", "CAIXABANK"}));
        Poner(Caja(w, kNombre), QString());
        Tecla(Qt::Key_F9);
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(CampoBanco(QStringLiteral("0182"), QStringLiteral("Nombre")).EsNulo());
        QCOMPARE(CampoBanco(QStringLiteral("0182"), QStringLiteral("Bic")).Texto(), QStringLiteral("BBVAESMMXXX"));
        QCOMPARE(Lista(w, 1), (QStringList{"BANCO SANTANDER", "", "CAIXABANK"}));
    }

    // The code of a new record and the BIC of any record are required.
    void obligatorios_data() {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        QTest::newRow("codigo") << true << "" << "NRBE:. Campo a rellenar obligatorio." << kCodigo;
        QTest::newRow("bic nuevo") << true << "0075" << "BIC:. Campo a rellenar obligatorio." << kBic;
        QTest::newRow("bic cambiado") << false << "" << "BIC:. Campo a rellenar obligatorio." << kBic;
    }
    void obligatorios() {
        QFETCH(bool, nuevo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        Bancos();
        auto* w = Abrir();
        if (nuevo) {
            Tecla(Qt::Key_F2);
            Poner(Caja(w, kCodigo), codigo);
            Caja(w, kNombre)->setFocus();
            QApplication::processEvents();
            Escribir(Caja(w, kNombre), QStringLiteral("NUEVO"));
        } else {
            Poner(Caja(w, kBic), QString());
        }
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_F9);
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(QApplication::focusWidget(), Caja(w, foco));
        QCOMPARE(Cuantos(), 3LL);
        QCOMPARE(CampoBanco(QStringLiteral("2100"), QStringLiteral("Bic")).Texto(), QStringLiteral("CAIXESBBXXX"));
        QCOMPARE(w->Ciclo().anadiendo(), nuevo);
        Tecla(Qt::Key_F10);
    }

    // Saved by key with the focus still in the code box on an existing code:
    // said so, the record stays new with the next code proposed. Leaving the
    // box on an existing code shows that bank; on another, nothing happens.
    void codigoExistente() {
        Bancos();
        auto* w = Abrir();
        Tecla(Qt::Key_F2);
        Escribir(Caja(w, kCodigo), QStringLiteral("0075"));
        Tecla(Qt::Key_Tab);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(QApplication::focusWidget(), Caja(w, kBic));
        Escribir(Caja(w, kCodigo), QStringLiteral("0049"));
        Tecla(Qt::Key_Tab);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kBic)->text(), QStringLiteral("BSCHESMMXXX"));
        QCOMPARE(Seleccionado(w), QStringLiteral("0049|BANCO SANTANDER"));

        Tecla(Qt::Key_F2);
        Escribir(Caja(w, kBic), QStringLiteral("NUEVOBIC"));
        Escribir(Caja(w, kCodigo), QStringLiteral("0182"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_F9);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Este código ya existe.")});
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("2101"));
        QCOMPARE(QApplication::focusWidget(), Caja(w, kCodigo));
        QCOMPARE(CampoBanco(QStringLiteral("0182"), QStringLiteral("Bic")).Texto(), QStringLiteral("BBVAESMMXXX"));
        Tecla(Qt::Key_F10);
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // Deleting the first shows the new first, any other the one before, the
    // only one leads to the empty state; the item leaves the list.
    void eliminar_data() {
        QTest::addColumn<int>("pasosAtras");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("ultimo") << 0 << "Confirma la eliminación de la Codigos BIC \n2100 - CAIXESBBXXX" << "0182"
                                << QStringList{"0049", "0182"};
        QTest::newRow("primero") << 2 << "Confirma la eliminación de la Codigos BIC \n0049 - BSCHESMMXXX" << "0182"
                                 << QStringList{"0182", "2100"};
    }
    void eliminar() {
        QFETCH(int, pasosAtras);
        QFETCH(QString, pregunta);
        QFETCH(QString, mostrado);
        QFETCH(QStringList, lista);
        Bancos();
        auto* w = Abrir();
        for (int i = 0; i < pasosAtras; ++i) Tecla(Qt::Key_PageUp);
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_F7);
        QCOMPARE(e->Textos(), QStringList{pregunta});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("BIC"));
        QCOMPARE(Caja(w, kCodigo)->text(), mostrado);
        QCOMPARE(Lista(w), lista);
        QCOMPARE(Cuantos(), 2LL);
    }
    void eliminarElUnico() {
        Banco(QStringLiteral("0049"), QStringLiteral("BSCHESMMXXX"), QString());
        auto* w = Abrir();
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(Cuantos(), 0LL);
        QCOMPARE(w->lvLista->topLevelItemCount(), 0);
        QVERIFY(!Caja(w, kBic)->isEnabled());
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("eliminar"))->isEnabled());
        QVERIFY(!w->Ciclo().hay_registros());
    }

    // In the empty state the keys of disabled buttons still run: the moves do
    // nothing, the delete asks with empty texts and its Yes empties the boxes.
    void teclasEnVacio() {
        auto* w = Abrir();
        Tecla(Qt::Key_PageDown);
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_F7);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Confirma la eliminación de la Codigos BIC \n - ")});
        QCOMPARE(Caja(w, kCodigo)->text(), QString());
        QVERIFY(!w->Ciclo().hay_registros());
    }

    // Esc: in the code box it gives up the new record; in the BIC box it
    // cancels a change but moves back to the code while adding; in the name
    // box it moves back.
    void escape() {
        Bancos();
        auto* w = Abrir();
        Escribir(Caja(w, kBic), QStringLiteral("OTRO"));
        e->ui.Responder(Respuesta::No);  // the change is dropped only when told
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código BIC actual ha sufrido modificaciones. ¿Desea guardar los cambios?")});
        QCOMPARE(Caja(w, kBic)->text(), QStringLiteral("CAIXESBBXXX"));
        QVERIFY(!w->Ciclo().modificado());
        Caja(w, kNombre)->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Caja(w, kBic));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Caja(w, kNombre));
        Tecla(Qt::Key_F2);
        Caja(w, kBic)->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Caja(w, kCodigo));
        QVERIFY(w->Ciclo().anadiendo());
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("2100"));
    }

    // F12 into the list, and back to the BIC box only with records.
    void f12_data() {
        QTest::addColumn<bool>("conRegistros");
        QTest::newRow("con registros") << true;
        QTest::newRow("sin registros") << false;
    }
    void f12() {
        QFETCH(bool, conRegistros);
        if (conRegistros) Bancos();
        auto* w = Abrir();
        Tecla(Qt::Key_F12);
        QCOMPARE(QApplication::focusWidget(), w->lvLista);
        Tecla(Qt::Key_F12);
        QCOMPARE(QApplication::focusWidget(), conRegistros ? static_cast<QWidget*>(Caja(w, kBic)) : w->lvLista);
    }

    // In the list, Up and Down show the bank of the row reached and Enter
    // the bank of the current row, as a click does; F12 into the list puts
    // its current row on the bank shown.
    void listaPorTeclado() {
        Bancos();
        auto* w = Abrir();
        const QString mostrado = Caja(w, kCodigo)->text();
        Tecla(Qt::Key_F12);
        QCOMPARE(QApplication::focusWidget(), w->lvLista);
        QCOMPARE(w->lvLista->currentItem()->text(0), mostrado);
        Tecla(Qt::Key_Up);
        const QString otro = w->lvLista->currentItem()->text(0);
        QVERIFY(otro != mostrado);
        QCOMPARE(Caja(w, kCodigo)->text(), otro);
        QCOMPARE(QApplication::focusWidget(), w->lvLista);
        Tecla(Qt::Key_Down);
        QCOMPARE(Caja(w, kCodigo)->text(), mostrado);
        // The record moved by its key: F12 brings the list's row to it.
        Tecla(Qt::Key_F12);
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);  // the first
        const QString primero = Caja(w, kCodigo)->text();
        QVERIFY(primero != mostrado);
        Tecla(Qt::Key_F12);
        QCOMPARE(w->lvLista->currentItem()->text(0), primero);
        // Enter shows the current row's bank.
        w->lvLista->blockSignals(true);
        w->lvLista->setCurrentItem(ItemDeLista(w, mostrado));
        w->lvLista->blockSignals(false);
        Tecla(Qt::Key_Return);
        QCOMPARE(Caja(w, kCodigo)->text(), mostrado);
        QCOMPARE(QApplication::focusWidget(), w->lvLista);
        QVERIFY(e->ui.Mensajes().isEmpty());
    }

    // Cancel at the question keeps the edit as changed: the move stays, the
    // next command asks again and Guardar stores it. Yes whose save is
    // refused stops the command with nothing stored.
    void pregunta_data() {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QList<Respuesta>>("respuestas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("no") << "NUEVOBIC" << QList<Respuesta>{Respuesta::No} << QStringList{kModificado} << "0182"
                            << "CAIXESBBXXX";
        QTest::newRow("si") << "NUEVOBIC" << QList<Respuesta>{Respuesta::Si} << QStringList{kModificado} << "0182"
                            << "NUEVOBIC";
        QTest::newRow("si rechazado") << "" << QList<Respuesta>{Respuesta::Si, Respuesta::Aceptar}
                                      << QStringList{kModificado, QStringLiteral("BIC:. Campo a rellenar obligatorio.")}
                                      << "2100" << "CAIXESBBXXX";
        QTest::newRow("cancelar") << "NUEVOBIC" << QList<Respuesta>{Respuesta::Cancelar} << QStringList{kModificado} << "2100"
                                  << "CAIXESBBXXX";
    }
    void pregunta() {
        QFETCH(QString, bic);
        QFETCH(QList<Respuesta>, respuestas);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, mostrado);
        QFETCH(QString, guardado);
        Bancos();
        auto* w = Abrir();
        Poner(Caja(w, kBic), bic);
        for (Respuesta r : respuestas) e->ui.Responder(r);
        Tecla(Qt::Key_PageUp);
        QCOMPARE(e->Textos(), mensajes);
        QCOMPARE(Caja(w, kCodigo)->text(), mostrado);
        QCOMPARE(CampoBanco(QStringLiteral("2100"), QStringLiteral("Bic")).Texto(), guardado);
        if (mostrado == QLatin1String("2100") && !bic.isEmpty()) {
            // Kept as typed and still changed: Guardar stores it.
            QCOMPARE(Caja(w, kBic)->text(), bic);
            QVERIFY(w->Ciclo().modificado());
            Tecla(Qt::Key_F9);
            QCOMPARE(CampoBanco(QStringLiteral("2100"), QStringLiteral("Bic")).Texto(), bic);
        }
        if (w->Ciclo().modificado()) Tecla(Qt::Key_F10);
    }

    // Actualizar after another window deleted the shown code: the next
    // greater code, or the first when there is none.
    void actualizar_data() {
        QTest::addColumn<int>("pasosAtras");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("siguiente") << 1 << "2100";
        QTest::newRow("primero") << 0 << "0049";
    }
    void actualizar() {
        QFETCH(int, pasosAtras);
        QFETCH(QString, mostrado);
        Bancos();
        auto* w = Abrir();
        for (int i = 0; i < pasosAtras; ++i) Tecla(Qt::Key_PageUp);
        BaseDatosCompartida().Execute("DELETE FROM BIC WHERE NRBE = ?", {db::Valor(Caja(w, kCodigo)->text())});
        Tecla(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Caja(w, kCodigo)->text(), mostrado);
    }

    // The look-up lists codes and BICs, searching by BIC; a choice shows that
    // bank, no choice leaves the one shown.
    void buscar_data() {
        QTest::addColumn<bool>("elegido");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("elegido") << true << "0049";
        QTest::newRow("sin eleccion") << false << "2100";
    }
    void buscar() {
        QFETCH(bool, elegido);
        QFETCH(QString, mostrado);
        Bancos();
        auto* w = Abrir();
        QStringList abierto;
        pruebas::AlAbrirModal([&](QWidget* m) {
            for (const char* p : {"tabla", "Campo1", "Campo2", "CampoBusqueda", "Actualiza"})
                abierto << m->property(p).toString();
            m->setProperty("Eleccion", elegido);
            m->setProperty("Resultado1", elegido ? QStringLiteral("0049") : QString());
            static_cast<QDialog*>(m)->accept();
        });
        Tecla(Qt::Key_F3);
        QCOMPARE(abierto, (QStringList{"BIC", "NRBE", "Bic", "Bic", "true"}));
        QCOMPARE(Caja(w, kCodigo)->text(), mostrado);
    }

    // The first click on "Cod." sorts the codes descending; "Nombre" sorts by
    // name ascending.
    void ordenPorCabecera() {
        Banco(QStringLiteral("0049"), QStringLiteral("A"), QStringLiteral("ZETA"));
        Banco(QStringLiteral("0182"), QStringLiteral("B"), QStringLiteral("ALFA"));
        Banco(QStringLiteral("2100"), QStringLiteral("C"), QStringLiteral("MEDIO"));
        auto* w = Abrir();
        QHeaderView* h = w->lvLista->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
        QCOMPARE(Lista(w), (QStringList{"2100", "0182", "0049"}));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
        QCOMPARE(Lista(w, 1), (QStringList{"ALFA", "MEDIO", "ZETA"}));
    }

    // A click on an item shows its bank; on one another window deleted, it
    // says so and keeps the bank shown.
    void clicEnLaLista() {
        Bancos();
        auto* w = Abrir();
        QTreeWidgetItem* item = w->lvLista->topLevelItem(1);
        QTest::mouseClick(w->lvLista->viewport(), Qt::LeftButton, {}, w->lvLista->visualItemRect(item).center());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("0182"));
        BaseDatosCompartida().Execute("DELETE FROM BIC WHERE NRBE = '0049'");
        e->ui.Responder(Respuesta::Aceptar);
        item = w->lvLista->topLevelItem(0);
        QTest::mouseClick(w->lvLista->viewport(), Qt::LeftButton, {}, w->lvLista->visualItemRect(item).center());
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró la Codigos BIC 0049 - BANCO SANTANDER")});
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("0182"));
    }

    // Opened at a code: shown when there is one, said once when there is none.
    void codigoBusqueda_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("existe") << "0049" << QStringList{} << "0049";
        QTest::newRow("no existe") << "9999" << QStringList{"No se encontró la Codigos BIC  con código 9999"} << "2100";
    }
    void codigoBusqueda() {
        QFETCH(QString, codigo);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, mostrado);
        Bancos();
        auto* w = qobject_cast<frmBic*>(CrearVentana(QStringLiteral("frmBic")));
        w->setProperty("CodigoBusqueda", codigo);
        if (!mensajes.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), mensajes);
        QCOMPARE(Caja(w, kCodigo)->text(), mostrado);
        w->Form_Activate();  // used once
        QCOMPARE(e->Textos(), mensajes);
    }

    // A quick add: the code given, the focus in the BIC, closed once saved.
    void altaRapida() {
        Bancos();
        auto* w = qobject_cast<frmBic*>(CrearVentana(QStringLiteral("frmBic")));
        QPointer<frmBic> vigilada(w);
        w->setProperty("AltaRapida", QStringLiteral("0081"));
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, kCodigo)->text(), QStringLiteral("0081"));
        QCOMPARE(QApplication::focusWidget(), Caja(w, kBic));
        QTest::keyClicks(Caja(w, kBic), QStringLiteral("BSABESBBXXX"));
        Tecla(Qt::Key_F9);
        Vaciar();
        QVERIFY(!vigilada);
        QCOMPARE(CampoBanco(QStringLiteral("0081"), QStringLiteral("Bic")).Texto(), QStringLiteral("BSABESBBXXX"));
    }

    // F8 closes, asking first about a change.
    void salir() {
        Bancos();
        auto* w = Abrir();
        QPointer<frmBic> vigilada(w);
        Escribir(Caja(w, kNombre), QStringLiteral("OTRO"));
        e->ui.Responder(Respuesta::Cancelar);
        Tecla(Qt::Key_F8);
        Vaciar();
        QVERIFY(vigilada);
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_F8);
        Vaciar();
        QVERIFY(!vigilada);
        QCOMPARE(e->Textos(), (QStringList{kModificado, kModificado}));
        QCOMPARE(CampoBanco(QStringLiteral("2100"), QStringLiteral("Nombre")).Texto(), QStringLiteral("CAIXABANK"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaBic)

}  // namespace PRUEBA_UNICA

#include "tst_frmBic.moc"
