/*
 * Shows the bank codes as a list beside the boxes of one record and keeps the two in step. A
 * click, an arrow key or Enter in the list goes through lvLista_ItemClick to the record cycle,
 * which may refuse the move. In the other direction RegistroMostrado, RegistroEscrito and
 * RegistroEliminado carry the record's changes into the list. Two flags, porTeclas_ and
 * sincronizando_, separate a row change made by the user's keys from one made by the code, which
 * must not load a record again.
 */
#include "masters/bic/frmBic.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

using bic::kBic;
using bic::kCodigo;
using bic::kLongitudCodigo;
using bic::kNombre;
constexpr ui::Longitud kAnchoCodigo = ui::Twips(800);
constexpr ui::Longitud kAnchoNombre = ui::Twips(2000);

// Twelve buttons, no separators: a button's position is its hint's.
const std::vector<BotonFichero>& BotonesBic() {
    static const std::vector<BotonFichero> botones = {
        {"guardar", nullptr, "Guardar", "F9"},
        {"cancelar", nullptr, "Cancelar", "F10"},
        {"añadir", nullptr, "Añadir", "F2"},
        {"eliminar", nullptr, "Eliminar", "F7"},
        {"primero"},
        {"anterior", nullptr, "Anterior", "Re Pag"},
        {"siguiente", nullptr, "Siguiente", "Av Pag"},
        {"ultimo"},
        {"actualizar", "Actualiza"},
        {"buscar", nullptr, "Buscar", "F3"},
        {"ayuda"},
        {"salir", nullptr, "Salir", "F8"},
    };
    return botones;
}

// The keys the window answers to: the program's command keys, and its own
// function and page keys beside them.
const std::vector<AtajoComando>& AtajosBic() {
    // Built once, on first use. The window's own keys are added behind the program's, so one
    // command can answer to several keys.
    static const std::vector<AtajoComando> atajos = [] {
        std::vector<AtajoComando> r = AtajosDe({"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente", "ultimo",
                                                "actualizar", "buscar", "ayuda", "salir"});
        const AtajoComando propias[] = {
            {"añadir", Qt::Key_F2, Qt::NoModifier, "F2"},       {"buscar", Qt::Key_F3, Qt::NoModifier, "F3"},
            {"eliminar", Qt::Key_F7, Qt::NoModifier, "F7"},     {"salir", Qt::Key_F8, Qt::NoModifier, "F8"},
            {"guardar", Qt::Key_F9, Qt::NoModifier, "F9"},      {"cancelar", Qt::Key_F10, Qt::NoModifier, "F10"},
            {"anterior", Qt::Key_PageUp, Qt::NoModifier, "Re Pag"}, {"siguiente", Qt::Key_PageDown, Qt::NoModifier, "Av Pag"},
        };
        r.insert(r.end(), std::begin(propias), std::end(propias));
        return r;
    }();
    return atajos;
}

// The button a key runs, with exactly its modifiers.
QString ClaveDeTecla(int tecla, Qt::KeyboardModifiers m) { return ComandoDeTecla(AtajosBic(), tecla, m); }

frmMaestro::Configuracion ConfiguracionBic() {
    frmMaestro::Configuracion c{QStringLiteral("BIC"), 0, DatosBic()};
    c.sinPestanas = true;
    c.botones = BotonesBic();
    c.panelPropio = true;
    return c;
}

}  // namespace

frmBic::frmBic(QWidget* padre) : frmMaestro(ConfiguracionBic(), padre) {
    setObjectName(QStringLiteral("frmBic"));
    QGridLayout* g = RejillaGeneral();

    QLabel* titulo = CrearEtiqueta(18, QStringLiteral("BIC"));
    QFont grande = titulo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titulo->setFont(grande);
    titulo->setStyleSheet(QStringLiteral("color: blue"));
    QLabel* rotuloLista = CrearEtiqueta(17, QStringLiteral("Lista (F12)"));
    rotuloLista->setStyleSheet(QStringLiteral("color: blue"));

    lvLista = new QTreeWidget(this);
    lvLista->setObjectName(QStringLiteral("lvLista"));
    lvLista->setRootIsDecorated(false);
    lvLista->setAllColumnsShowFocus(true);
    lvLista->setUniformRowHeights(true);
    lvLista->header()->setSectionsClickable(true);
    lvLista->header()->setStretchLastSection(false);

    QLineEdit* codigo = CrearNumero(kCodigo, kLongitudCodigo, false);
    // The key is stored as text, so it reads from the left although the box is made by
    // CrearNumero.
    codigo->setAlignment(Qt::AlignLeft);
    // Room for six digits plus 16 pixels of margin, a little more than the four of a code.
    codigo->setMaximumWidth(codigo->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    QLineEdit* bic = CrearCaja(kBic, 11);
    QLineEdit* nombre = CrearCaja(kNombre, 40);

    g->addWidget(titulo, 0, 0);
    g->addWidget(rotuloLista, 1, 0);
    g->addWidget(lvLista, 2, 0, 4, 1);
    g->addWidget(CrearEtiqueta(kCodigo, QStringLiteral("NRBE:")), 2, 1);
    g->addWidget(codigo, 2, 2);
    g->addWidget(CrearEtiqueta(kBic, QStringLiteral("BIC:")), 3, 1);
    g->addWidget(bic, 3, 2);
    g->addWidget(CrearEtiqueta(5, QStringLiteral("Nombre:")), 4, 1);
    g->addWidget(nombre, 4, 2);
    // Row 5 holds no box and takes the spare height, so the boxes stay together at the top while
    // the list, spanning rows 2 to 5, grows.
    g->setRowStretch(5, 1);
    g->setColumnStretch(2, 1);
    setTabOrder(codigo, bic);
    setTabOrder(bic, nombre);
    setTabOrder(nombre, lvLista);

    connect(lvLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvLista_ItemClick(item); });
    // The arrows in the list show the bank of the row they reach (a click
    // shows it through itemClicked).
    lvLista->installEventFilter(this);
    connect(lvLista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The signal also fires when code moves the row or the list is emptied (item is then
        // null). Only a key move to a bank other than the one in the boxes goes on.
        if (!porTeclas_ || !item || sincronizando_ || item->text(0) == Texto(kCodigo)) return;
        // Cleared before showing, because MostrarFila can itself change the current row and would
        // come back in here.
        porTeclas_ = false;
        MostrarFila(item);
    });
    connect(lvLista->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarColumna(lvLista, c); });

    resize(620, 340);
    // The list is filled before Form_Load, so a record shown while loading already has its row to
    // select.
    inicio_lista();
    Form_Load();
}

void frmBic::Registrar() {
    // Only the factory is stored here; a window is created each time the registry calls it.
    RegistrarVentana(QStringLiteral("frmBic"), [](QWidget* padre) -> QWidget* { return new frmBic(padre); });
}

void frmBic::inicio_lista() {
    lvLista->clear();
    lvLista->setColumnCount(2);
    lvLista->setHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Nombre")});
    lvLista->setColumnWidth(0, kAnchoCodigo.PixelesRedondeados());
    lvLista->setColumnWidth(1, kAnchoNombre.PixelesRedondeados());
    // The codes stand ascending already, so the first click on "Cod." turns them round.
    MarcarOrden(lvLista, 0, Qt::AscendingOrder);
    Proteger([&] {
        // This order has to match the ascending mark set above. The codes are text, so "0049"
        // comes before "49".
        db::Recordset rs = BaseDatosCompartida().OpenSnapshot("SELECT NRBE, Nombre FROM BIC ORDER BY NRBE");
        QList<QTreeWidgetItem*> filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas << new QTreeWidgetItem({FormatearValor(rs.Field(0)), FormatearValor(rs.Field(1))});
        // The tree owns the rows from here on.
        lvLista->addTopLevelItems(filas);
    });
}

QTreeWidgetItem* frmBic::ItemDe(const QString& codigo) const {
    // A plain walk through the rows comparing the exact text, so "49" does not find "0049". The
    // result is null when the code isn't listed.
    for (int i = 0; i < lvLista->topLevelItemCount(); ++i)
        if (lvLista->topLevelItem(i)->text(0) == codigo) return lvLista->topLevelItem(i);
    return nullptr;
}

void frmBic::RegistroMostrado(const QString& codigo) {
    // A code without a row leaves the list's selection where it was.
    if (QTreeWidgetItem* item = ItemDe(codigo)) {
        lvLista->setCurrentItem(item);
        lvLista->scrollToItem(item);
    }
}

void frmBic::RegistroEscrito(const QString& codigo, bool nuevo) {
    // A new record isn't searched for. A changed one that has no row gets one as well, so the list
    // ends up holding whatever was written.
    QTreeWidgetItem* item = nuevo ? nullptr : ItemDe(codigo);
    if (!item) {
        item = new QTreeWidgetItem;
        lvLista->addTopLevelItem(item);
    }
    item->setText(0, codigo);
    // The name comes from the box, which has to hold the written record's name at this point.
    item->setText(1, Texto(kNombre));
}

// Destroying a QTreeWidgetItem also takes it out of its tree, and deleting the null of an unlisted
// code does nothing.
void frmBic::RegistroEliminado(const QString& codigo) { delete ItemDe(codigo); }

void frmBic::lvLista_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    Omitir([&] {
        // A true answer means stay: the shown record is kept, and the list may now stand on
        // another row until SincronizarLista puts it back.
        if (Ciclo().pregunta_guardar()) return;
        // The list is a copy made when the window opened, so its row may name a bank that can no
        // longer be shown.
        if (!Ciclo().MostrarCodigo(item->text(0)))
            ui::Actual().Mensaje(QStringLiteral("No se encontró ") + Ciclo().textos()[4] + Ciclo().textos()[1] + item->text(0) +
                                     QStringLiteral(" - ") + item->text(1),
                                 ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
    });
}

bool frmBic::eventFilter(QObject* o, QEvent* e) {
    if (o == lvLista && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The filter runs before the list handles the key, so the flag is ready when
        // currentItemChanged arrives. A press of some other key sets it to false.
        porTeclas_ = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Home ||
                     k == Qt::Key_End;
    } else if (o == lvLista && e->type() == QEvent::KeyRelease) {
        // A key that moves nothing, such as Up on the first row, would otherwise leave the flag
        // set for a later change made by code.
        porTeclas_ = false;
    }
    return frmMaestro::eventFilter(o, e);
}

void frmBic::MostrarFila(QTreeWidgetItem* item) {
    lvLista_ItemClick(item);
    // Needed when the move is refused: with bank A unsaved and Down pressed to reach B, cancelling
    // leaves A in the boxes, and this takes the row back to A.
    SincronizarLista();
    // Focus returns to the list so that the next arrow key goes on from there.
    lvLista->setFocus();
}

void frmBic::SincronizarLista() {
    // While a record is being added, the code box may hold a code that has no row yet.
    if (!Ciclo().hay_registros() || Ciclo().anadiendo()) return;
    // Makes the currentItemChanged handler ignore the selection below. The old value comes back on
    // leaving the scope, even through an exception.
    const QScopedValueRollback<bool> sincronizando(sincronizando_, true);
    RegistroMostrado(Texto(kCodigo));
}

bool frmBic::ReclamaTecla(int tecla, Qt::KeyboardModifiers mayusculas) const {
    // Looks in the same table as Form_KeyDown, so the keys claimed and the keys run can't drift
    // apart.
    return !ClaveDeTecla(tecla, mayusculas).isEmpty();
}

bool frmBic::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    // Tested before carga_correcta, so F12 moves the focus even when the load failed, and false is
    // returned although it has acted.
    if (tecla == Qt::Key_F12) {
        // Into the list, and back to the BIC only when there is a record to show.
        if (QApplication::focusWidget() != lvLista) {
            SincronizarLista();
            lvLista->setFocus();
        } else if (Ciclo().hay_registros()) {
            Enfocar(kBic);
        }
        return false;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mayusculas == Qt::NoModifier &&
        QApplication::focusWidget() == lvLista) {
        // With no current row nothing is shown, but Enter still counts as handled.
        if (lvLista->currentItem()) MostrarFila(lvLista->currentItem());
        return true;
    }
    // From here on the keys run commands on the record, which need a completed load.
    if (!carga_correcta()) return false;
    // The keys act whatever their buttons' state, as the commands check it.
    const QString clave = ClaveDeTecla(tecla, mayusculas);
    if (clave.isEmpty()) return false;
    toolFichero_ButtonClick(clave);
    return true;
}

bool frmBic::ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                            QString& resultado2) {
    // Listed as it opens, the search starting on the BIC.
    return ElegirEnBuscar(this, tabla, campo1, campo2, resultado1, resultado2, campo2, true);
}
