/*
 * Builds and runs a list tab driven by a DefinicionLista. The factory functions fill the
 * definition in; the constructor turns it into a toolbar and a tree, and calcula_lista turns it
 * into a query. Buttons, a double click and the overrides of the base tab lead to the same few
 * methods, so a change in one serves them all. Opening and printing work from the rows the tree
 * holds at that moment, so they show nothing until a fill has run.
 */
#include "masters/design/PestanaLista.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/modAperturas.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/ListaFiguras.h"
#include "masters/design/PestanaArticulos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Definiciones.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

DefinicionLista ListaArticulos(const QString& campoArticulo, const QString& titulo) {
    DefinicionLista d;
    d.nombreBarra = QStringLiteral("toolArticulos");
    d.nombreLista = QStringLiteral("lvArticulos");
    d.tabla = QStringLiteral("Articulos");
    d.campoFiltro = campoArticulo;
    // Referencia comes first because the first column is also the ORDER BY field and the text
    // handed to AbrirFicha; moving it would change the sort and what opens.
    d.columnas = {{QStringLiteral("Referencia"), ui::Twips(1500), QStringLiteral("Referencia")},
                  {QStringLiteral("Descripción"), ui::Twips(2300), QStringLiteral("Descripcion")}};
    d.ventana = QStringLiteral("frmArticulos");
    d.consejoVer = QStringLiteral("Ver Artículo (F6)");
    d.titulo = titulo;
    // Both flags are false by default; setting them here gives the articles list its outer
    // separators and keeps the user's sort across refills, which the client and supplier lists do
    // without.
    d.separadoresExtremos = true;
    d.mantenerOrden = true;
    return d;
}

namespace {

// Derives the widget and window names from one word: "Clientes" gives toolClientes, lvClientes and
// frmClientes. The table is passed apart from it, so the two may differ.
DefinicionLista ListaPartes(const QString& tabla, const QString& nombre, const QString& campoFiltro, const QString& titulo,
                            const QString& consejoVer) {
    DefinicionLista d;
    d.nombreBarra = QStringLiteral("tool") + nombre;
    d.nombreLista = QStringLiteral("lv") + nombre;
    d.tabla = tabla;
    d.campoFiltro = campoFiltro;
    // Each entry holds heading, width and field. Heading and field need not match: "Cod. Postal"
    // is filled from the field "Codigo Postal".
    d.columnas = {{QStringLiteral("Codigo"), ui::Twips(1000), QStringLiteral("Codigo")},
                  {QStringLiteral("Razon Social"), ui::Twips(2000), QStringLiteral("Razon Social")},
                  {QStringLiteral("Domicilio"), ui::Twips(2000), QStringLiteral("Domicilio")},
                  {QStringLiteral("Telefono 1"), ui::Twips(1200), QStringLiteral("Telefono 1")},
                  {QStringLiteral("Cod. Postal"), ui::Twips(1000), QStringLiteral("Codigo Postal")},
                  {QStringLiteral("Poblacion"), ui::Twips(1500), QStringLiteral("Poblacion")}};
    d.ventana = QStringLiteral("frm") + nombre;
    d.consejoVer = consejoVer;
    d.titulo = titulo;
    return d;
}

}  // namespace

DefinicionLista ListaClientes(const QString& campoFiltro, const QString& titulo) {
    return ListaPartes(QStringLiteral("Clientes"), QStringLiteral("Clientes"), campoFiltro, titulo, QStringLiteral("Ver Cliente (F6)"));
}

DefinicionLista ListaProveedores(const QString& campoFiltro, const QString& titulo) {
    return ListaPartes(QStringLiteral("Proveedores"), QStringLiteral("Proveedores"), campoFiltro, titulo,
                       QStringLiteral("Ver Proveedor (F6)"));
}

// The definition is moved into def_ first and consejoVer_ is then encoded from def_, so def_ must
// stay declared ahead of consejoVer_ in the class; the parameter is already emptied by then.
PestanaLista::PestanaLista(const VinculoFicha& vinculo, DefinicionLista definicion, QWidget* padre)
    : PestanaFicha(vinculo, padre), def_(std::move(definicion)), consejoVer_(def_.consejoVer.toUtf8()) {
    auto* columna = new QVBoxLayout(this);
    const auto pulsado = [this](const QString& clave) { Proteger([&] { barra_ButtonClick(clave); }); };
    // The button receives a bare pointer into consejoVer_, which is why the bytes live in a member
    // and not in a temporary that would end with this statement.
    const figuras::Boton ver{"ver", consejoVer_.constData()};
    barra = def_.separadoresExtremos
                ? figuras::CrearBarra(def_.nombreBarra,
                                      {figuras::kSeparador, {"actualizar", "Actualizar (F5)"}, ver, figuras::kSeparador,
                                       {"imprimir", "Imprimir (F8)"}, {"imprimir seleccion", "Imprimir Selección (F9)"},
                                       figuras::kSeparador},
                                      this, pulsado)
                : figuras::CrearBarra(def_.nombreBarra,
                                      {{"actualizar", "Actualizar (F5)"}, ver, figuras::kSeparador, {"imprimir", "Imprimir (F8)"},
                                       {"imprimir seleccion", "Imprimir Selección (F9)"}},
                                      this, pulsado);
    columna->addWidget(barra);
    lista = figuras::CrearLista(def_.nombreLista, this);
    columna->addWidget(lista, 1);
    connect(lista->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarColumna(lista, c); });
    connect(lista, &QTreeWidget::itemDoubleClicked, this, [this] { Proteger([this] { ver_ficha(); }); });
    // Comes last because it needs both the tree and def_ in place.
    inicio_lista();
}

// Removes the columns as well as the rows before adding them, so running it again doesn't append a
// second set of headings.
void PestanaLista::inicio_lista() {
    lista->clear();
    lista->setColumnCount(0);
    for (const DefinicionLista::Columna& c : def_.columnas) figuras::AnadirColumna(lista, c.titulo, c.ancho, false);
    // The key starts marked ascending: its first click reverses it.
    lista->header()->setSectionsClickable(true);
    MarcarOrden(lista, 0, Qt::AscendingOrder);
}

void PestanaLista::limpia_lista() { lista->clear(); }

// Empties the tree before anything can fail or return, so rows of the previous record never stay
// under a new code.
void PestanaLista::calcula_lista() {
    limpia_lista();
    bool entero = false;
    // An empty or non-numeric code leaves the list empty and runs no query; " 12 " is trimmed and
    // read as 12.
    const qlonglong codigo = vinculo_.codigo().trimmed().toLongLong(&entero);
    if (!entero) return;
    // The same column order serves the SELECT, the cells of a row and the headings, so field i
    // always lands under heading i.
    std::vector<db::SentenciaSql> campos;
    for (const DefinicionLista::Columna& c : def_.columnas) campos.push_back(db::Identificador::De(c.campo));
    // Table and field names go in as identifiers, while the code travels as a bound value for the
    // question mark. The clients list reads its six fields from Clientes where campoFiltro equals
    // the code, ordered by Codigo. campos.front() needs a definition with at least one column.
    db::Recordset rs =
        BaseDatosCompartida().OpenSnapshot(db::SentenciaSql("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4",
                                                            {db::SentenciaSql::Unir(campos, ", "), db::Identificador::De(def_.tabla),
                                                             db::Identificador::De(def_.campoFiltro), campos.front()}),
                                           {db::Valor::Largo(codigo)});
    QList<QTreeWidgetItem*> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int i = 0; i < static_cast<int>(campos.size()); ++i) celdas << FormatearValor(rs.Field(i));
        filas << new ElementoLista(celdas);
    }
    rs.Close();
    lista->addTopLevelItems(filas);
    if (def_.mantenerOrden) {
        // Read from the tree's properties; if they were never set, Qt yields 0 and false, which
        // means the first column ascending.
        const int columna = lista->property("ColumnaOrden").toInt();
        lista->sortItems(columna, lista->property("OrdenDescendente").toBool() ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // NoUpdate makes the top row current without selecting it, so a printout of the selection
    // doesn't include a row the user never picked. It runs after the sort, so it is the first row
    // as displayed.
    if (!filas.isEmpty()) lista->setCurrentItem(lista->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    lista->setFocus();
}

// Opens the current row, or the first one when none is current, by the key in column 0. An empty
// list does nothing.
void PestanaLista::ver_ficha() {
    if (lista->topLevelItemCount() == 0) return;
    QTreeWidgetItem* fila = lista->currentItem();
    if (!fila) fila = lista->topLevelItem(0);
    AbrirFicha(def_.ventana, fila->text(0), QString());
}

// The title is put together when printing, from the code and name then on show: "Clientes de la
// Zona: " with code 3 and name Norte gives "Clientes de la Zona: 3 - Norte".
void PestanaLista::imprime_lista(bool soloSeleccion) {
    ImprimirListadoEmpresa(lista, def_.titulo + vinculo_.codigo() + QStringLiteral(" - ") + vinculo_.nombre(), soloSeleccion,
                           QString(), QString(), QString(), QString(), true, true, false);
}

// The keys must match those given to CrearBarra in the constructor, letter for letter; an unknown
// key is ignored.
void PestanaLista::barra_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("actualizar")) calcula_lista();
    else if (clave == QLatin1String("ver")) ver_ficha();
    else if (clave == QLatin1String("imprimir")) imprime_lista(false);
    else if (clave == QLatin1String("imprimir seleccion")) imprime_lista(true);
}

QWidget* PestanaLista::PrimerControl() const { return lista; }

void PestanaLista::Habilitar(bool habilitado) {
    barra->setEnabled(habilitado);
    lista->setEnabled(habilitado);
}

PestanaArticulos::PestanaArticulos(const VinculoFicha& vinculo, const QString& titulo, QWidget* padre)
    : PestanaLista(vinculo, ListaArticulos(vinculo.campoArticulo, titulo), padre) {
    // Second names for the base tab's own toolbar and tree, not further widgets.
    toolArticulos = barra;
    lvArticulos = lista;
}
