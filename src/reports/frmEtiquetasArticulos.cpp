/*
 * Gathers articles in two grids and prints labels for those in the second. A range of references
 * is queried into the available grid, the move buttons carry rows to the chosen grid, and printing
 * turns its rows into the list handed to ImprimirEtiquetasArticulos. The grids are the only store
 * of these rows, with cell texts in the order reference, description, quantity. tabla names the
 * table queried and has to be set before prepara_ventana fills the choices. The buttons follow the
 * grids' current cell by signal; the listing and the moves block those signals for a while and
 * call habilita_botones themselves.
 */
#include "reports/frmEtiquetasArticulos.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Definiciones.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "reports/PiezasListado.h"
#include "reports/modEtiquetasArticulos.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Both grids come from here because Mover copies rows between them cell by cell and needs the same
// three columns. Cells are read-only and one whole row is selected at a time, as the moves work on
// the current row.
QTableWidget* Rejilla(QWidget* padre, const char* nombre) {
    auto* g = new QTableWidget(0, 3, padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Appends the row and makes it current, so after a listing the last article is the current one.
// The move of the current cell emits currentCellChanged unless the caller has blocked the signals.
// The grid owns the items, and the quantity in column 2 is aligned to the right.
void Fila(QTableWidget* g, const std::array<QString, 3>& celdas) {
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < 3; ++c) {
        auto* i = new QTableWidgetItem(celdas[static_cast<std::size_t>(c)]);
        i->setTextAlignment((c == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        g->setItem(r, c, i);
    }
    g->setCurrentCell(r, 0);
}

// item() is null for a cell that was never filled; it reads as an empty text, so callers need no
// check.
QString Celda(const QTableWidget* g, int fila, int columna) {
    const QTableWidgetItem* i = g->item(fila, columna);
    return i ? i->text() : QString();
}

}  // namespace

// Creation comes before placing, since the Disponer methods use the pointers the Crear methods
// fill, and Conectar comes last because it looks up the bar's actions.
frmEtiquetasArticulos::frmEtiquetasArticulos(QWidget* parent) : VentanaEtiquetas(parent) {
    setObjectName(QStringLiteral("frmEtiquetasArticulos"));
    setWindowTitle(QStringLiteral("Etiquetas de Artículos"));
    CrearCampos();
    CrearOpciones();
    CrearBotones();

    QLayout* arriba = DisponerArriba();
    QLayout* listas = DisponerListas();
    QLayout* marcos = DisponerMarcos();
    QLayout* abajo = DisponerAbajo();
    QLayout* botones = DisponerBotones();
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    // Only the grids have a stretch factor, so they take the extra height.
    capa->addLayout(listas, 1);
    capa->addLayout(marcos);
    capa->addLayout(abajo);
    capa->addLayout(botones);

    Conectar();
}

// --- construction ----------------------------------------------------------------------

// The range's boxes, their captions, the articles' names and look-up buttons.
void frmEtiquetasArticulos::CrearCampos() {
    // In this window captions and boxes share their index: 0 copies, 1 and 2 the bounds, 3 and 4
    // the place on the sheet.
    const char* rotulos[] = {"Copias:", "Desde:", "Hasta:", "FILA:", "COLUMNA:"};
    CrearCajas(5);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The bounds are references, not numbers, so they have no digit filter and accept 13
        // characters; the other three take two digits.
        const bool numero = i == 0 || i >= 3;
        if (numero) FiltroEntero(bdCampo[k]);
        LimitarLongitud(bdCampo[k], numero ? 2 : 13);
        etiCampo[k] = new QLabel(QString::fromUtf8(rotulos[i]), this);
        etiCampo[k]->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
    }
    CrearBusquedas(260);
    for (int i : {1, 2}) btnBuscar[static_cast<std::size_t>(i)]->setToolTip(QStringLiteral("Busca un artículo"));
}

// The choices: the search field, the prices, size and printer, the two
// lists, the label models and the barcode options.
void frmEtiquetasArticulos::CrearOpciones() {
    auto combo = [this](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    comCampoBusqueda = combo("comCampoBusqueda");
    comPVP2 = combo("comPVP2");
    comPVP3 = combo("comPVP3");
    comTamano = combo("comTamaño");
    // The name is set a second time because combo reads its bytes as Latin-1, which would garble
    // the ñ.
    comTamano->setObjectName(QStringLiteral("comTamaño"));
    CrearImpresora();
    comImpresora->setMinimumWidth(260);
    gridAlbaranesDisponibles = Rejilla(this, "gridAlbaranesDisponibles");
    gridAlbaranesSeleccionados = Rejilla(this, "gridAlbaranesSeleccionados");
    const char* modelos[] = {"&Codigo Barras, Referencia y Descripción", "Codigo &Barras, Referencia, Descripción y Precio",
                             "&Referencia, Descripción y Precio", "Referencia y &Descripción"};
    // optModelo is filled from 1, so that the index is the model number Opciones hands on; only
    // the caption table starts at 0.
    for (int i = 1; i <= 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(modelos[i - 1]), this);
        o->setObjectName(QStringLiteral("optModelo%1").arg(i));
        optModelo[static_cast<std::size_t>(i)] = o;
    }
    opt3OF9 = new QRadioButton(QStringLiteral("Codigo Barras Code 39"), this);
    opt3OF9->setObjectName(QStringLiteral("opt3OF9"));
    optEAN13 = new QRadioButton(QStringLiteral("Codigo Barras EAN 13"), this);
    optEAN13->setObjectName(QStringLiteral("optEAN13"));
    chkStock = new QCheckBox(QStringLiteral("Etiquetas según stock"), this);
    chkStock->setObjectName(QStringLiteral("chkStock"));
    // The caption is left for prepara_ventana, since it depends on the currency names in the
    // settings.
    chkDual = new QCheckBox(this);
    chkDual->setObjectName(QStringLiteral("chkDual"));
}

// The commands: the list moves, printing and leaving, the printer's
// properties, the copies' arrows and the list's bar.
void frmEtiquetasArticulos::CrearBotones() {
    auto boton = [this](const QString& texto, const char* nombre) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    btnAgregar = boton(QStringLiteral("Agregar  >"), "btnAgregar");
    btnAgregarTodos = boton(QStringLiteral("Agregar todos  >>"), "btnAgregarTodos");
    btnQuitar = boton(QStringLiteral("<  Quitar"), "btnQuitar");
    btnQuitarTodos = boton(QStringLiteral("<<  Quitar todos"), "btnQuitarTodos");
    CrearOrdenes(QStringLiteral("&Papel ..."));
    CrearPropiedades();
    // 99 is the largest number that fits the two digits of the copies box.
    CrearCopias(99, this);
    toolLista = new QToolBar(this);
    toolLista->setObjectName(QStringLiteral("toolLista"));
    // Conectar finds the actions by the names "actualizar" and "limpiar", so these must stay the
    // same in both places.
    for (const BotonFichero& b : {BotonFichero{"actualizar", "F5 Actualizar", "Actualiza Lista de Artíuclos (F5)"}, BotonFichero{"limpiar"}})
        AnadirBoton(toolLista, b);
    AspectoBarra(toolLista);
}

// The range with the list's bar beside it.
QLayout* frmEtiquetasArticulos::DisponerArriba() {
    auto* rango = new QGridLayout;
    rango->addWidget(new QLabel(QStringLiteral("Campo Selección:"), this), 0, 0);
    rango->addWidget(comCampoBusqueda, 0, 1, 1, 3, Qt::AlignLeft);
    // The box index serves as the grid row too, since row 0 holds the search field.
    for (int i : {1, 2}) {
        const auto k = static_cast<std::size_t>(i);
        rango->addWidget(etiCampo[k], i, 0);
        rango->addWidget(bdCampo[k], i, 1);
        rango->addWidget(btnBuscar[k], i, 2);
        rango->addWidget(etiNombre[k], i, 3);
    }
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(rango, 1);
    arriba->addWidget(toolLista);
    return arriba;
}

// The articles to choose from and those chosen, the moves between them.
QLayout* frmEtiquetasArticulos::DisponerListas() {
    // Equal stretches above and below keep the moves centred beside the grids.
    auto* mover = new QVBoxLayout;
    mover->addStretch(1);
    for (QPushButton* b : {btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos}) mover->addWidget(b);
    mover->addStretch(1);
    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Artículos Disponibles:"), this), 0, 0);
    listas->addWidget(new QLabel(QStringLiteral("Artículos a Imprimir:"), this), 0, 2);
    listas->addWidget(gridAlbaranesDisponibles, 1, 0);
    listas->addLayout(mover, 1, 1);
    listas->addWidget(gridAlbaranesSeleccionados, 1, 2);
    return listas;
}

// The label model and the options side by side.
QLayout* frmEtiquetasArticulos::DisponerMarcos() {
    auto* marcoModelo = new QGroupBox(QStringLiteral("Modelo de Etiquetas"), this);
    auto* gm = new QGridLayout(marcoModelo);
    // A group of its own makes the four models exclude one another without touching the barcode
    // pair, which has a separate group.
    auto* grupoModelo = new QButtonGroup(this);
    for (int i = 1; i <= 4; ++i) {
        grupoModelo->addButton(optModelo[static_cast<std::size_t>(i)]);
        gm->addWidget(optModelo[static_cast<std::size_t>(i)], i - 1, 0);
    }
    // The price lists stand beside models 2 and 3, the two whose captions include a price; the
    // grid row is the model number less one.
    gm->addWidget(comPVP2, 1, 1);
    gm->addWidget(comPVP3, 2, 1);
    auto* marcoOpciones = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* go = new QGridLayout(marcoOpciones);
    auto* grupoBarras = new QButtonGroup(this);
    grupoBarras->addButton(opt3OF9);
    grupoBarras->addButton(optEAN13);
    go->addWidget(opt3OF9, 0, 0);
    go->addWidget(optEAN13, 1, 0);
    go->addWidget(new QLabel(QStringLiteral("Tamaño:"), this), 0, 1);
    go->addWidget(comTamano, 0, 2);
    go->addWidget(chkStock, 2, 0, 1, 3);
    go->addWidget(chkDual, 3, 0, 1, 3);
    auto* marcos = new QHBoxLayout;
    marcos->addWidget(marcoModelo, 1);
    marcos->addWidget(marcoOpciones);
    return marcos;
}

// The printer, the copies and where on the sheet printing starts.
QLayout* frmEtiquetasArticulos::DisponerAbajo() {
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(new QLabel(QStringLiteral("Impresora:"), this));
    abajo->addWidget(comImpresora, 1);
    abajo->addWidget(btnPropiedades);
    abajo->addWidget(etiCampo[0]);
    abajo->addWidget(bdCampo[0]);
    abajo->addWidget(UpDown1);
    abajo->addWidget(new QLabel(QStringLiteral("Empezar a imprimir desde:"), this));
    for (int i : {3, 4}) {
        abajo->addWidget(etiCampo[static_cast<std::size_t>(i)]);
        abajo->addWidget(bdCampo[static_cast<std::size_t>(i)]);
    }
    return abajo;
}

// The leading stretch pushes the buttons to the right edge.
QLayout* frmEtiquetasArticulos::DisponerBotones() {
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* b : {btnImprimir, btnOpciones, btnSalir}) botones->addWidget(b);
    return botones;
}

// findChild returns the actions that CrearBotones put on the bar, so this has to run after it.
void frmEtiquetasArticulos::Conectar() {
    ConectarComun();
    LimpiarEstadoAlPasar(toolLista);
    connect(btnAgregar, &QPushButton::clicked, this, [this] { btnAgregar_Click(); });
    connect(btnAgregarTodos, &QPushButton::clicked, this, [this] { btnAgregarTodos_Click(); });
    connect(btnQuitar, &QPushButton::clicked, this, [this] { btnQuitar_Click(); });
    connect(btnQuitarTodos, &QPushButton::clicked, this, [this] { btnQuitarTodos_Click(); });
    connect(toolLista->findChild<QAction*>(QStringLiteral("actualizar")), &QAction::triggered, this, [this] { actualiza_lista(); });
    connect(toolLista->findChild<QAction*>(QStringLiteral("limpiar")), &QAction::triggered, this, [this] { limpia_lista(); });
    // Each change of current cell, by mouse, keyboard or code, refreshes the move buttons while
    // the signals are not blocked.
    for (QTableWidget* g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados})
        connect(g, &QTableWidget::currentCellChanged, this, [this] { habilita_botones(); });
}

// Returns true for F5 and F10 even with Shift, Ctrl or Alt held, but acts only without them: F5
// lists the range, while Ctrl+F5 counts as handled and does nothing.
bool frmEtiquetasArticulos::TeclaPropia(QKeyEvent* k) {
    if (k->key() != Qt::Key_F5 && k->key() != Qt::Key_F10) return false;
    if ((k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier) {
        if (k->key() == Qt::Key_F5) actualiza_lista();
        else limpia_lista();
    }
    return true;
}

// Names the same two keys as TeclaPropia; the two tests have to change together.
bool frmEtiquetasArticulos::ReclamaTecla(const QKeyEvent* k) const { return k->key() == Qt::Key_F5 || k->key() == Qt::Key_F10; }

// The registry keeps a way to build the window, which is called with the parent to use.
void frmEtiquetasArticulos::Registrar() {
    RegistrarVentana(QStringLiteral("frmEtiquetasArticulos"), [](QWidget* padre) -> QWidget* { return new frmEtiquetasArticulos(padre); });
}

// --- load, activation and close -------------------------------------------------------

void frmEtiquetasArticulos::prepara_ventana() {
    // An empty setting falls back to a fixed name, so that the caption of chkDual still reads as a
    // full phrase.
    QString principal = LeerOpcion(QStringLiteral("TextoMonedaPrincipal"));
    QString secundaria = LeerOpcion(QStringLiteral("TextoMonedaSecundaria"));
    if (principal.isEmpty()) principal = QStringLiteral("Euros");
    if (secundaria.isEmpty()) secundaria = QStringLiteral("Pesetas");
    // Both lists get ten entries, kPvpConIva and then PVP 1 to PVP 9. Opciones hands on the chosen
    // text and not its position, so the wording matters to the printing.
    for (QComboBox* c : {comPVP2, comPVP3}) {
        c->clear();
        c->addItem(etiquetas::kPvpConIva);
        for (int i = 1; i <= 9; ++i) c->addItem(QStringLiteral("PVP %1").arg(i));
        c->setCurrentIndex(0);
    }
    comTamano->clear();
    // Opciones turns the chosen entry into a number with AEntero, so the entries have to be plain
    // numbers.
    comTamano->addItems({"12", "18", "24", "36", "48", "60", "72"});
    comTamano->setCurrentText(QStringLiteral("24"));
    // The main currency goes first. With the fallback names, a value of 1 gives "Precios en
    // Pesetas y Euros" and the rest give "Precios en Euros y Pesetas".
    chkDual->setText(gMonedaPrincipal == 1 ? QStringLiteral("&Precios en ") + secundaria + QStringLiteral(" y ") + principal
                                           : QStringLiteral("&Precios en ") + principal + QStringLiteral(" y ") + secundaria);
    chkDual->setChecked(gDual);
    // Checking one button clears the others of its group, so each start has exactly one model and
    // one barcode type.
    optModelo[2]->setChecked(true);
    optEAN13->setChecked(true);
    if (tabla == QLatin1String("Articulos")) {
        comCampoBusqueda->clear();
        // These texts are also the column names that actualiza_lista puts in its query, so they
        // cannot be reworded freely.
        comCampoBusqueda->addItems({QStringLiteral("Referencia"), etiquetas::kReferenciaProveedor});
        comCampoBusqueda->setCurrentIndex(0);
        etiCampo[1]->setText(QStringLiteral("Desde:"));
        etiCampo[2]->setText(QStringLiteral("Hasta:"));
        setWindowTitle(QStringLiteral("Etiquetas de Artículos"));
    }
    prepara_rejillas();
}

void frmEtiquetasArticulos::prepara_rejillas() {
    // Widths in twips.
    const std::array<int, 3> anchos = {1000, 2500, 800};
    for (QTableWidget* g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados}) {
        // The headings follow the cell order that Fila writes and btnImprimir_Click reads.
        g->setHorizontalHeaderLabels({QStringLiteral("Ref."), QStringLiteral("Descripcion"), QStringLiteral("Cant.")});
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // A twip is 1/1440 inch. At 96 dots per inch a pixel is 15 twips, so the three widths come
        // to 66, 166 and 53 pixels, with the fraction dropped.
        for (int c = 0; c < 3; ++c) g->setColumnWidth(c, ui::Twips(anchos[static_cast<std::size_t>(c)]).PixelesTruncados());
    }
}

void frmEtiquetasArticulos::limpia_campos() {
    VentanaEtiquetas::limpia_campos();
    // Only the available articles go; those already chosen stay in the other grid.
    gridAlbaranesDisponibles->setRowCount(0);
}

// Gets the window ready for another range. The chosen articles, the copies and the sheet position
// are kept, so a print run can be gathered from several ranges, and the focus returns to the lower
// bound.
void frmEtiquetasArticulos::limpia_lista() {
    gridAlbaranesDisponibles->blockSignals(true);
    gridAlbaranesDisponibles->setRowCount(0);
    gridAlbaranesDisponibles->blockSignals(false);
    for (int i : {1, 2}) {
        bdCampo[static_cast<std::size_t>(i)]->clear();
        etiNombre[static_cast<std::size_t>(i)]->clear();
    }
    bdCampo[1]->setFocus();
}

// currentRow is -1 when a grid has no current cell, as when it is empty. Each pair of buttons
// depends on the grid it takes rows from.
void frmEtiquetasArticulos::habilita_botones() {
    const bool disponibles = gridAlbaranesDisponibles->currentRow() >= 0;
    const bool seleccionados = gridAlbaranesSeleccionados->currentRow() >= 0;
    btnAgregar->setEnabled(disponibles);
    btnAgregarTodos->setEnabled(disponibles);
    btnQuitar->setEnabled(seleccionados);
    btnQuitarTodos->setEnabled(seleccionados);
}

// --- range and look-ups ------------------------------------------------------------------

void frmEtiquetasArticulos::actualiza_lista() {
    // The range is checked and read in full before the grid is touched, so a refused or failed
    // request leaves the earlier list on view.
    if (CampoObligatorio(bdCampo[1], etiCampo[1], windowTitle())) return;
    if (CampoObligatorio(bdCampo[2], etiCampo[2], windowTitle())) return;
    // Made after the checks, so it does not cover their messages; it lasts until the method
    // returns.
    ui::PunteroEsperaGuard espera;
    const QString campo = comCampoBusqueda->currentText();
    const bool porProveedor = campo == etiquetas::kReferenciaProveedor;
    // Holds a row outside the query, which is closed by the time the grid is filled and further
    // articles are read.
    struct Encontrado {
        QString ref, descripcion;
        double stock;
    };
    std::vector<Encontrado> filas;
    const bool leidas = Proteger([&] {
        // A ? can stand only for a value, so the column and table names go in as identifiers,
        // while the bounds are bound. Both bounds belong to the range, and the rows come sorted by
        // the searched column.
        db::Consulta q(BaseDatosCompartida(),
                       db::SentenciaSql("SELECT %1, Descripcion, Stock FROM %2 WHERE %1 >= ? AND %1 <= ? ORDER BY %1",
                                        {db::Identificador::De(campo), db::Identificador::De(tabla)}),
                       {db::Valor(bdCampo[1]->text()), db::Valor(bdCampo[2]->text())});
        while (q.Paso())
            filas.push_back({FormatearValor(q.Columna(0)), FormatearValor(q.Columna(1)), ADoble(FormatearValor(q.Columna(2)))});
    });
    if (!leidas) return;
    // With fewer than one copy the method also stops here, and the grid keeps its rows.
    if (AEntero(bdCampo[0]->text()) < 1) return;
    // Fila moves the current cell for each row, which would run habilita_botones each time; it
    // runs once at the end instead.
    gridAlbaranesDisponibles->blockSignals(true);
    gridAlbaranesDisponibles->setRowCount(0);
    for (const Encontrado& f : filas) {
        Omitir([&] {
            std::int64_t cuenta = 1;
            // Without the stock box each article gets 1. With it the stock is rounded down and
            // kept between 1 and 2147483647: 7.8 gives 7, while 0.4 and -3 give 1.
            if (chkStock->isChecked()) {
                const double entero = std::floor(f.stock);
                cuenta = entero < 1 ? 1 : static_cast<std::int64_t>(std::min(entero, 2147483647.0));
            }
            // By supplier reference every row shows the first article sharing it.
            const QString descripcion = porProveedor ? etiquetas::LeerArticuloEtiqueta(f.ref, true).descripcion : f.descripcion;
            Fila(gridAlbaranesDisponibles, {f.ref, descripcion, QString::number(cuenta)});
        });
    }
    gridAlbaranesDisponibles->blockSignals(false);
    habilita_botones();
}

void frmEtiquetasArticulos::MostrarNombre(int indice) {
    const auto k = static_cast<std::size_t>(indice);
    const QString texto = bdCampo[k]->text();
    // A supplier reference is not the key of the table, so it goes through LeerArticuloEtiqueta,
    // and kNoExiste is shown when no article has it.
    if (comCampoBusqueda->currentText() == etiquetas::kReferenciaProveedor) {
        const etiquetas::ArticuloEtiqueta a = etiquetas::LeerArticuloEtiqueta(texto, true);
        etiNombre[k]->setText(a.encontrado ? a.descripcion : kNoExiste);
    } else {
        etiNombre[k]->setText(DescripcionCodigo(tabla, db::Valor(texto), QStringLiteral("Descripcion"), false, true));
    }
}

void frmEtiquetasArticulos::btnBuscar_Click(int indice) {
    const auto k = static_cast<std::size_t>(indice);
    Proteger([&] { AbrirBuscar(bdCampo[k], etiNombre[k], tabla, QStringLiteral("Referencia"), QStringLiteral("Descripcion"), false); });
}

// --- moves -------------------------------------------------------------------------------

void frmEtiquetasArticulos::Mover(QTableWidget* origen, QTableWidget* destino) {
    const int r = origen->currentRow();
    if (r >= 0) {
        // The copy has to come before the removal, which destroys the cells.
        Fila(destino, {Celda(origen, r, 0), Celda(origen, r, 1), Celda(origen, r, 2)});
        // Blocked so that the buttons are not refreshed halfway through the removal.
        origen->blockSignals(true);
        origen->removeRow(r);
        origen->blockSignals(false);
        const int n = origen->rowCount();
        // Stays on the row that moved up into the gap, or on the new last one. With five rows,
        // removing row 2 keeps 2, and removing row 4 gives min(4, 3) = 3. An emptied grid gets -1,
        // which means no current cell and turns its buttons off.
        origen->setCurrentCell(n == 0 ? -1 : std::min(r, n - 1), n == 0 ? -1 : 0);
        origen->setFocus();
    }
    habilita_botones();
}

// Both moves are the same routine with the grids exchanged. A row is added at the end of its new
// grid, so an article put back does not return to its old place.
void frmEtiquetasArticulos::btnAgregar_Click() { Mover(gridAlbaranesDisponibles, gridAlbaranesSeleccionados); }
void frmEtiquetasArticulos::btnQuitar_Click() { Mover(gridAlbaranesSeleccionados, gridAlbaranesDisponibles); }

// Takes row 0 each time, which keeps the articles in order on the other side. The current cell
// must be set before each move: Mover does nothing when there is none, and the loop ends only
// because every turn removes a row.
void frmEtiquetasArticulos::btnAgregarTodos_Click() {
    while (gridAlbaranesDisponibles->rowCount() > 0) {
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
        btnAgregar_Click();
    }
    habilita_botones();
}

// The articles go back in their chosen order, after the ones still available.
void frmEtiquetasArticulos::btnQuitarTodos_Click() {
    while (gridAlbaranesSeleccionados->rowCount() > 0) {
        gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        btnQuitar_Click();
    }
    habilita_botones();
}

// --- commands ---------------------------------------------------------------------------

etiquetas::OpcionesEtiquetaArticulo frmEtiquetasArticulos::Opciones() const {
    etiquetas::OpcionesEtiquetaArticulo o;
    o.tabla = tabla;
    // The buttons exclude one another, so at most one index is taken; with none checked, modelo
    // keeps the value it was created with.
    for (int i = 1; i <= 4; ++i)
        if (optModelo[static_cast<std::size_t>(i)]->isChecked()) o.modelo = i;
    o.campoBusqueda = comCampoBusqueda->currentText();
    o.pvp2 = comPVP2->currentText();
    o.pvp3 = comPVP3->currentText();
    // One button is enough to read: of the pair, not EAN 13 means Code 39.
    o.dibujado = optEAN13->isChecked();
    o.tamano = AEntero(comTamano->currentText());
    o.dual = chkDual->isChecked();
    return o;
}

void frmEtiquetasArticulos::btnImprimir_Click() {
    std::vector<etiquetas::LineaEtiquetaArticulo> lista;
    for (int r = 0; r < gridAlbaranesSeleccionados->rowCount(); ++r) {
        // The quantity comes back from the cell's text, so the grid decides what is printed. It is
        // rounded down and then limited, because converting a double beyond 32 bits is undefined.
        // The limit is reached in practice: 2147483647 read in single precision becomes
        // 2147483648.
        const double cantidad = std::floor(static_cast<double>(ASingle(Celda(gridAlbaranesSeleccionados, r, 2))));
        lista.push_back({Celda(gridAlbaranesSeleccionados, r, 0),
                         static_cast<std::int32_t>(std::clamp(cantidad, -2147483648.0, 2147483647.0))});
    }
    // Kept so that the current cell is the same after printing; with no current cell both are -1,
    // which setCurrentCell accepts.
    const int fila = gridAlbaranesSeleccionados->currentRow(), columna = gridAlbaranesSeleccionados->currentColumn();
    // The options go as a function, so the controls are read when it is called and not while the
    // list is built. Copies, row and column are passed as typed.
    etiquetas::ImprimirEtiquetasArticulos(lista, chkStock->isChecked(), bdCampo[0]->text(), bdCampo[3]->text(), bdCampo[4]->text(),
                                          [this] { return Opciones(); });
    gridAlbaranesSeleccionados->setCurrentCell(fila, columna);
}
