/*
 * Builds and fills the report lists and toolbars of the figure tabs. CrearLista gives a list
 * without columns, PonerColumnas sets them through AnadirColumna, and from then on the header item
 * holds the alignment that MostrarTabla copies to the cells, so the columns must exist before rows
 * are shown. Calcular checks access and hands over to Escribir, which runs the caller's
 * calculation into a Tabla and shows the rows it holds, complete or not.
 */
#include "masters/design/ListaFiguras.h"

#include "core/modMensajes.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"
#include "gui/BarraFichero.h"
#include "gui/modAccesos.h"
#include "gui/modTextosCompletos.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>

namespace figuras {

QTreeWidget* CrearLista(const QString& nombre, QWidget* padre) {
    auto* lista = new QTreeWidget(padre);
    lista->setObjectName(nombre);
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true);
    lista->setAllColumnsShowFocus(true);
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista->header()->setStretchLastSection(false);
    // A new QTreeWidget starts with one column; dropping it lets AnadirColumna number the first
    // real column 0.
    lista->setColumnCount(0);
    return lista;
}

void AnadirColumna(QTreeWidget* lista, const QString& titulo, ui::Longitud ancho, bool derecha) {
    // The count before growing is the new column's index: with 2 columns present the new one is 2
    // and the count becomes 3.
    const int c = lista->columnCount();
    lista->setColumnCount(c + 1);
    QTreeWidgetItem* cabecera = lista->headerItem();
    cabecera->setText(c, titulo);
    cabecera->setTextAlignment(c, (derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    AnchoColumna(lista, c, ancho);
}

void PonerColumnas(QTreeWidget* lista, const std::vector<Columna>& columnas) {
    lista->clear();
    lista->setColumnCount(0);
    for (const Columna& c : columnas) AnadirColumna(lista, c.titulo, c.ancho, c.derecha);
}

void AnchoColumna(QTreeWidget* lista, int columna, ui::Longitud ancho) {
    // A width of zero or less falls back on the section's present size, so the caption check below
    // still applies to it.
    const int pixeles = ancho > ui::Longitud() ? ancho.PixelesRedondeados() : lista->header()->sectionSize(columna);
    AnchoSeccionCompleto(lista->header(), columna, pixeles);
}

void MostrarTabla(QTreeWidget* lista, const Tabla& tabla) {
    lista->clear();
    const int columnas = lista->columnCount();
    QList<QTreeWidgetItem*> filas;
    for (const QStringList& f : tabla.filas) {
        auto* item = new QTreeWidgetItem;
        // A row wider than the list (a mode changed since the columns were made) shows what fits.
        for (int c = 0; c < columnas && c < f.size(); ++c) {
            item->setText(c, f[c]);
            item->setTextAlignment(c, Qt::Alignment(lista->headerItem()->textAlignment(c)));
        }
        filas << item;
    }
    lista->addTopLevelItems(filas);
}

QToolBar* CrearBarra(const QString& nombre, std::initializer_list<Boton> botones, QWidget* padre,
                     std::function<void(const QString&)> pulsado) {
    auto* barra = new QToolBar(padre);
    barra->setObjectName(nombre);
    for (const Boton& b : botones) {
        if (!b.clave) {
            barra->addSeparator();
            continue;
        }
        const QString consejo = QString::fromUtf8(b.consejo);
        // "Tabla (F2)" has its bracket at 6, so the caption is "Tabla " trimmed to "Tabla".
        // Without a bracket indexOf gives -1 and left(-1) returns the whole text.
        QAction* a = barra->addAction(consejo.left(consejo.indexOf(QLatin1Char('('))).trimmed());
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(consejo);
        // Each action keeps its own copy of pulsado and of its key, since b and the parameter are
        // gone by the time of a click.
        QObject::connect(a, &QAction::triggered, barra, [pulsado, clave = a->objectName()] { pulsado(clave); });
    }
    AspectoBarra(barra);
    return barra;
}

bool Calcular(const VinculoFicha& vinculo, QTreeWidget* lista, const std::function<void(Tabla&)>& calcular) {
    if (!ComprobarAcceso(AccesoEstadisticas, vinculo.titulo)) return false;
    return Escribir(lista, calcular);
}

bool Escribir(QTreeWidget* lista, const std::function<void(Tabla&)>& calcular) {
    ui::PunteroEsperaGuard espera;
    lista->clear();
    // Declared outside the try so that the rows written before an exception are still there for
    // the handler to show. An exception not derived from std::exception passes through to the
    // caller, leaving the list empty.
    Tabla tabla;
    try {
        calcular(tabla);
    } catch (const std::exception& e) {
        MostrarTabla(lista, tabla);
        MostrarError(e);
        return false;
    }
    MostrarTabla(lista, tabla);
    return true;
}

QString TituloListado(const QString& que, const VinculoFicha& v) {
    // The tie's nombre and codigo callbacks may both be unset: a missing name reads as empty, and
    // a missing code also drops the " - ".
    const QString nombre = v.nombre ? v.nombre() : QString();
    const QString inicio = que + QLatin1Char(' ') + v.textoDe + v.textoNombre + QStringLiteral(": ");
    if (!v.codigo) return inicio + nombre;
    return inicio + v.codigo() + QStringLiteral(" - ") + nombre;
}

}  // namespace figuras
