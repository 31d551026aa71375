/*
 * Lists the articles whose linking field holds the code of the record on show, and opens or prints
 * them. The constructor builds the toolbar and the list and sets the two columns; rows appear when
 * calcula_articulos runs, which reads them from the database and sorts them by the column and
 * direction stored as properties on the list. Opening and printing work on the rows already in the
 * list and do not query again.
 */
#include "masters/design/PestanaArticulos.h"

#include "gui/modAperturas.h"
#include "core/modFormato.h"
#include "gui/modListados.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/ListaFiguras.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Definiciones.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

PestanaArticulos::PestanaArticulos(const VinculoFicha& vinculo, const QString& titulo, QWidget* padre)
    : PestanaFicha(vinculo, padre), titulo_(titulo) {
    auto* columna = new QVBoxLayout(this);
    toolArticulos = figuras::CrearBarra(QStringLiteral("toolArticulos"),
                                        {figuras::kSeparador,
                                         {"actualizar", "Actualizar (F5)"},
                                         {"ver", "Ver Artículo (F6)"},
                                         figuras::kSeparador,
                                         {"imprimir", "Imprimir (F8)"},
                                         {"imprimir seleccion", "Imprimir Selección (F9)"},
                                         figuras::kSeparador},
                                        this, [this](const QString& clave) { Proteger([&] { toolArticulos_ButtonClick(clave); }); });
    columna->addWidget(toolArticulos);
    lvArticulos = figuras::CrearLista(QStringLiteral("lvArticulos"), this);
    columna->addWidget(lvArticulos, 1);
    connect(lvArticulos->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarColumna(lvArticulos, c); });
    connect(lvArticulos, &QTreeWidget::itemDoubleClicked, this, [this] { Proteger([this] { ver_articulo(); }); });
    // Has to come after lvArticulos is created, since it sets the columns and the sort mark on it.
    inicio_articulos();
}

void PestanaArticulos::inicio_articulos() {
    lvArticulos->clear();
    lvArticulos->setColumnCount(0);
    figuras::AnadirColumna(lvArticulos, QStringLiteral("Referencia"), 1500, false);
    figuras::AnadirColumna(lvArticulos, QStringLiteral("Descripción"), 2300, false);
    // The reference starts marked ascending: its first click reverses it.
    lvArticulos->header()->setSectionsClickable(true);
    MarcarOrden(lvArticulos, 0, Qt::AscendingOrder);
}

void PestanaArticulos::limpia_articulos() { lvArticulos->clear(); }

void PestanaArticulos::calcula_articulos() {
    limpia_articulos();
    bool entero = false;
    // Surrounding blanks are accepted, so " 12 " reads as 12; an empty code or "12a" leaves the
    // list cleared and runs no query. The callback is called without a test, so the tie must
    // provide codigo.
    const qlonglong codigo = vinculo_.codigo().trimmed().toLongLong(&entero);
    if (!entero) return;
    // Field and table names cannot be bound as parameters, so they are put into the text through
    // db::Q, while the code goes in as the bound value for the question mark.
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1")
            .arg(db::Q(QStringLiteral("Referencia")), db::Q(QStringLiteral("Descripcion")), db::Q(QStringLiteral("Articulos")),
                 db::Q(vinculo_.campoArticulo)),
        {db::Valor::Largo(codigo)});
    QList<QTreeWidgetItem*> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << new ElementoLista(QStringList{FormatearValor(rs.Field(0)), FormatearValor(rs.Field(1))});
    rs.Close();
    lvArticulos->addTopLevelItems(filas);
    // The list keeps the order the user chose last.
    const int columna = lvArticulos->property("ColumnaOrden").toInt();
    lvArticulos->sortItems(columna, lvArticulos->property("OrdenDescendente").toBool() ? Qt::DescendingOrder : Qt::AscendingOrder);
    // NoUpdate makes the row current without selecting it, so ver_articulo has a row to open while
    // the selection stays empty. The row is fetched after the sort because filas keeps the order
    // of the query.
    if (!filas.isEmpty()) lvArticulos->setCurrentItem(lvArticulos->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    lvArticulos->setFocus();
}

void PestanaArticulos::ver_articulo() {
    if (lvArticulos->topLevelItemCount() == 0) return;
    QTreeWidgetItem* fila = lvArticulos->currentItem();
    // With rows but no current one, the first row is opened. Column 0 must stay the reference, as
    // its text is the key handed to the article window.
    if (!fila) fila = lvArticulos->topLevelItem(0);
    AbrirFicha(QStringLiteral("frmArticulos"), fila->text(0), QString());
}

void PestanaArticulos::imprime_articulos(bool soloSeleccion) {
    // With titulo_ "Artículos de la Familia: ", code 3 and name Pinos the title is "Artículos de
    // la Familia: 3 - Pinos". Both codigo and nombre must be set in the tie.
    ImprimirListadoEmpresa(lvArticulos, titulo_ + vinculo_.codigo() + QStringLiteral(" - ") + vinculo_.nombre(), soloSeleccion,
                           QString(), QString(), QString(), QString(), true, true, false);
}

void PestanaArticulos::toolArticulos_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("actualizar")) calcula_articulos();
    else if (clave == QLatin1String("ver")) ver_articulo();
    else if (clave == QLatin1String("imprimir")) imprime_articulos(false);
    else if (clave == QLatin1String("imprimir seleccion")) imprime_articulos(true);
}

QWidget* PestanaArticulos::PrimerControl() const { return lvArticulos; }

// The toolbar and the list are switched together, so no refresh or double click is possible while
// the tab is disabled.
void PestanaArticulos::Habilitar(bool habilitado) {
    toolArticulos->setEnabled(habilitado);
    lvArticulos->setEnabled(habilitado);
}
