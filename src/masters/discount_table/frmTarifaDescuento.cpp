/*
 * Shows a two-column list of choices and hands the one taken back to the opener as text. Form_Load
 * sets the columns and the caption from the input members, then Form_Activate reads the rows
 * through carga_lista and fits the window to them. The button, a double click and Enter on the
 * list all end in Seleccionar, which fills Resultado1 and Resultado2 before it accepts. The input
 * members must be set before the load, because headers, caption and query all depend on Modelo.
 */
#include "masters/discount_table/frmTarifaDescuento.h"

#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "gui/modTextosCompletos.h"
#include "masters/discount_table/modTarifaDescuento.h"
#include "platform/ui/Medidas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

frmTarifaDescuento::frmTarifaDescuento(QWidget* padre) : DialogoModal(padre) {
    setObjectName(QStringLiteral("frmTarifaDescuento"));
    setWindowTitle(QStringLiteral("Precios del Artículo"));
    // Its own title-bar buttons only: no minimize or maximize, whatever the desktop's default.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Resultados({&Resultado1, &Resultado2});

    lvRegistros = Control<QTreeWidget>(QStringLiteral("lvRegistros"));
    lvRegistros->setRootIsDecorated(false);
    lvRegistros->setAllColumnsShowFocus(true);
    lvRegistros->setSelectionMode(QAbstractItemView::SingleSelection);
    lvRegistros->header()->setSectionsClickable(true);
    // The list receives a key press before the dialog does, so Enter and F5 have to be caught in
    // eventFilter while the list has the focus.
    lvRegistros->installEventFilter(this);
    btnSeleccionar = Boton(QStringLiteral("btnSeleccionar"), QStringLiteral("&Seleccionar"),
                           QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"),
                        QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them. With that off, Enter on the list is left to eventFilter.
    for (QPushButton* b : {btnSeleccionar, btnCancelar}) b->setAutoDefault(false);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(lvRegistros);
    columna->addLayout(FilaBotones({btnSeleccionar, btnCancelar}));
    // Modelo is still empty here, so this first measure counts on nine rows. Form_Load measures
    // again once the model, the columns and the caption are known.
    Medir();

    connect(btnSeleccionar, &QPushButton::clicked, this, [this] { Seleccionar(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvRegistros, &QTreeWidget::itemDoubleClicked, this, [this] { Seleccionar(); });
    connect(lvRegistros->header(), &QHeaderView::sectionClicked, this,
            [this](int columna) { OrdenarColumna(lvRegistros, columna); });
}

void frmTarifaDescuento::Registrar() { RegistrarNuevo<frmTarifaDescuento>(QStringLiteral("frmTarifaDescuento")); }

void frmTarifaDescuento::inicio_lista() {
    lvRegistros->clear();
    // Going to zero columns first means that a model other than "1" or "2", which returns early
    // below, leaves no columns behind.
    lvRegistros->setColumnCount(0);
    QString primera, segunda;
    int ancho1 = 0, ancho2 = 0;
    if (Modelo == QLatin1String("1")) {
        primera = QStringLiteral("Tarifa"), segunda = QStringLiteral("Precio"), ancho1 = 900, ancho2 = 1500;
    } else if (Modelo == QLatin1String("2")) {
        primera = QStringLiteral("Tipo"), segunda = QStringLiteral("% Descuento"), ancho1 = 1000, ancho2 = 1400;
    } else {
        return;
    }
    lvRegistros->setColumnCount(2);
    lvRegistros->setHeaderLabels({primera, segunda});
    lvRegistros->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // The widths are in twips, 1440 to the inch: 900 is 0.625 inch, or 60 pixels at 96 dots per
    // inch.
    lvRegistros->setColumnWidth(0, ui::PixelesDeTwips(ancho1));
    lvRegistros->setColumnWidth(1, ui::PixelesDeTwips(ancho2));
    // The rows come in ascending order of the first column.
    MarcarOrden(lvRegistros, 0, Qt::AscendingOrder);
}

void frmTarifaDescuento::Form_Load() {
    // The columns come first, since Medir adds up their widths, and the caption comes before Medir
    // too, since its width counts as well.
    inicio_lista();
    setWindowTitle(TituloTarifaDescuento({Modelo, RefArticulo, CodCliente, TablaParte}));
    Medir();
    CentrarFormulario(this);
}

void frmTarifaDescuento::Form_Activate() {
    carga_lista();
    // The rows read: the size they take, measured.
    const QSize antes = size();
    Medir();
    // Centred again only when the size changed, so a window that already fits its rows stays where
    // it is.
    if (size() != antes) CentrarFormulario(this);
    lvRegistros->setFocus(Qt::OtherFocusReason);
}

void frmTarifaDescuento::Medir() {
    // Its design size, or more where its caption, its columns or its rows
    // need it: every choice in sight, nothing to scroll. Before the rows
    // are read it counts on the nine prices or five discounts it lists.
    const int listadas = lvRegistros->topLevelItemCount();
    // Rows already listed decide the count. With none yet, model "2" counts on 5 and anything else
    // on 9.
    const int filas = listadas > 0 ? listadas : Modelo == QLatin1String("2") ? 5 : 9;
    // The first row's height stands for every row. Before there is one, a text line plus 2 pixels
    // is the estimate.
    const int fila = listadas > 0 ? lvRegistros->sizeHintForRow(0) : AltoLineaCompleta(lvRegistros->font()) + 2;
    int columnas = 0;
    for (int c = 0; c < lvRegistros->columnCount(); ++c) columnas += lvRegistros->columnWidth(c);
    const int marco = 2 * lvRegistros->frameWidth();
    // The frame takes its width on both sides: columns of 60 and 100 pixels with a frame of 1 need
    // 162.
    lvRegistros->setMinimumSize(columnas + marco, lvRegistros->header()->sizeHint().height() + filas * fila + marco);
    // Makes the layout work out its sizes now, so the minimum read next already includes the one
    // just given to the list.
    layout()->activate();
    const QSize contenido = layout()->minimumSize();
    // The design size is a floor, not a target: a single "[Ninguno]" row still gets a window at
    // least 3600 twips (2.5 inches) high.
    setFixedSize(std::max({ui::PixelesDeTwips(3000), AnchoParaTitulo(this, 1), contenido.width()}),
                 std::max(ui::PixelesDeTwips(3600), contenido.height()));
}

void frmTarifaDescuento::carga_lista() {
    lvRegistros->clear();
    ListaTarifaDescuento lista;
    // A failure only turns bien false. The rows read before it are in lista and are still shown
    // below.
    const bool bien = Proteger([&] { CargarTarifaDescuento({Modelo, RefArticulo, CodCliente, TablaParte}, lista); });
    QTreeWidgetItem* resaltado = nullptr;
    for (std::size_t i = 0; i < lista.filas.size(); ++i) {
        auto* fila = new ElementoLista(lvRegistros, {lista.filas[i].tipo, lista.filas[i].valor});
        fila->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The index is compared as a signed number, so resaltada = -1 matches no row. An article
        // of class 3 gives 2 and marks the third row.
        if (static_cast<int>(i) == lista.resaltada) resaltado = fila;
    }
    // A fill that failed before its first row still offers the empty choice.
    if (!bien && lvRegistros->topLevelItemCount() == 0) new ElementoLista(lvRegistros, {kNingunoTarifa, QString()});
    QTreeWidgetItem* actual = resaltado ? resaltado : lvRegistros->topLevelItem(0);
    // Without a row to highlight, the first one becomes current but not selected: the arrow keys
    // have a place to start from and no discount looks suggested.
    if (actual) lvRegistros->setCurrentItem(actual, 0, resaltado ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    if (!resaltado) lvRegistros->clearSelection();
    lvRegistros->setFocus(Qt::OtherFocusReason);
}

void frmTarifaDescuento::Seleccionar() {
    // Goes by the current row, not the selected one, so Enter takes the first row even when
    // nothing is highlighted. The texts come from the row itself, so sorting the list does not
    // disturb the result.
    QTreeWidgetItem* fila = lvRegistros->currentItem();
    if (fila && fila->text(0) != kNingunoTarifa) {
        Resultado1 = fila->text(0);
        Resultado2 = fila->text(1);
    } else {
        // "[Ninguno]" or an empty list also accepts, with both results empty, which is how a
        // choice of nothing differs from Cancelar.
        Resultado1.clear();
        Resultado2.clear();
    }
    accept();
}

void frmTarifaDescuento::keyPressEvent(QKeyEvent* e) {
    // Serves F5 when the focus is outside the list, on a button for instance. With the focus in
    // the list, eventFilter has already taken the key.
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        carga_lista();
        return;
    }
    DialogoModal::keyPressEvent(e);
}

bool frmTarifaDescuento::eventFilter(QObject* o, QEvent* e) {
    if (o == lvRegistros && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            Seleccionar();
            // Returning true ends the event here, so the list does not act on the same key as
            // well.
            return true;
        }
        if (k->key() == Qt::Key_F5 && k->modifiers() == Qt::NoModifier) {
            carga_lista();
            return true;
        }
    }
    return DialogoModal::eventFilter(o, e);
}
