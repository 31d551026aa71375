/*
 * Lists the documents tied to the record on show, filtered by kind, work, dates and company, with
 * one figure for the whole list and one for the selected rows. Calcular packs the filters into a
 * request, hands it to the window's own calculation or to docsficha::CalcularDocumentos, and turns
 * the result into rows. Changing a filter empties the rows and figures until the next refresh, and
 * a change of selection has suma_seleccionados work out the second figure from the texts of the
 * rows. Ver and the summing depend on the column order: the kind in column 0, the number in column
 * 1 and the amount in definicion_.columnaCifra.
 */
#include "masters/design/PestanaDocumentos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/AnchosColumnas.h"
#include "gui/modAccesos.h"
#include "gui/modAperturas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/ListaFiguras.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kTodos = QStringLiteral("[Todos]");
// Role on column 0 that marks a row from another company; Calcular sets it and Ver reads it.
constexpr int kOtraEmpresa = Qt::UserRole;

QLabel* Etiqueta(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* e = new QLabel(texto, padre);
    e->setObjectName(nombre);
    return e;
}

QLabel* Cifra(const QString& nombre, QWidget* padre) {
    QLabel* e = Etiqueta(nombre, QString(), padre);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    e->setMinimumWidth(110);
    return e;
}

}  // namespace

PestanaDocumentos::PestanaDocumentos(const VinculoFicha& vinculo, DefinicionDocumentos definicion, QWidget* padre, Creacion creacion)
    : PestanaFicha(vinculo, padre), definicion_(std::move(definicion)) {
    // definicion_ must be in place before this call, because Construir takes the kinds, the
    // captions and the columns from it.
    Crear(creacion);
}

void PestanaDocumentos::Construir() {
    Label6 = Etiqueta(QStringLiteral("Label6"), QStringLiteral("Mostrar Documentos:"), this);
    comTipDocumentos = new QComboBox(this);
    comTipDocumentos->setObjectName(QStringLiteral("comTipDocumentos"));
    comTipDocumentos->addItem(kTodos);
    for (const docsficha::ClaseListada& c : definicion_.clases) comTipDocumentos->addItem(c.nombre);
    comTipDocumentos->setCurrentIndex(0);
    // Without conObras the work chooser and its label stay null, and the other methods test
    // comObra_1 before touching them.
    if (definicion_.conObras) {
        etiCampo_18 = Etiqueta(QStringLiteral("etiCampo_18"), QStringLiteral("Obra:"), this);
        comObra_1 = new QComboBox(this);
        comObra_1->setObjectName(QStringLiteral("comObra_1"));
        // Without a company the window's load reports the failure once.
        if (Omitir([] { BaseDatosCompartida(); }))
            LlenarComboTabla(comObra_1, QStringLiteral("Obras"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), kTodos);
        else
            comObra_1->addItem(kTodos);
    }
    chkFecha_0 = new QCheckBox(this);
    chkFecha_0->setObjectName(QStringLiteral("chkFecha_0"));
    chkFecha_0->setAccessibleName(QStringLiteral("Entre fechas"));
    etiFecha_0 = Etiqueta(QStringLiteral("etiFecha_0"), QStringLiteral("Desde"), this);
    etiFecha_1 = Etiqueta(QStringLiteral("etiFecha_1"), QStringLiteral("Hasta"), this);
    texFecha_0 = new QLineEdit(this);
    texFecha_0->setObjectName(QStringLiteral("texFecha_0"));
    texFecha_1 = new QLineEdit(this);
    texFecha_1->setObjectName(QStringLiteral("texFecha_1"));
    for (QLineEdit* caja : {texFecha_0, texFecha_1}) {
        caja->setMaxLength(10);
        SeleccionarAlEntrar(caja);
        // The date is checked when the box is left, while the clearing below follows each change
        // of the text, so old rows do not stay beside a half-typed date.
        AlSalirDelCampo(caja, [caja] { ValidarFecha(caja); });
        connect(caja, &QLineEdit::textChanged, this, [this] { Limpiar(); });
    }
    chkIncluir_2 = new QCheckBox(QStringLiteral("Incluir &otras empresas."), this);
    chkIncluir_2->setObjectName(QStringLiteral("chkIncluir_2"));
    toolDocumentos = figuras::CrearBarra(QStringLiteral("toolDocumentos"),
                                         {{"actualizar", "Actualizar (F5)"},
                                          {"ver", "Ver Documento (F6)"},
                                          figuras::kSeparador,
                                          {"imprimir", "Imprimir  (F8)"},
                                          {"imprimir seleccion", "Imprimir Selección (F9)"}},
                                         this, [this](const QString& clave) { toolDocumentos_ButtonClick(clave); });
    lvDocumentos = figuras::CrearLista(QStringLiteral("lvDocumentos"), this);
    Label50 = Etiqueta(QStringLiteral("Label50"), definicion_.rotulosTodos.value(0), this);
    etiNombre_50 = Cifra(QStringLiteral("etiNombre_50"), this);
    etiEuro_50 = Cifra(QStringLiteral("etiEuro_50"), this);
    Label51 = Etiqueta(QStringLiteral("Label51"), definicion_.rotulosTodos.value(1), this);
    etiNombre_51 = Cifra(QStringLiteral("etiNombre_51"), this);
    etiEuro_51 = Cifra(QStringLiteral("etiEuro_51"), this);
    // The second-currency figures make sense for money alone, so they need the dual mode and a tab
    // that does not count quantities. This is decided once, when the tab is built.
    for (QLabel* e : {etiEuro_50, etiEuro_51}) e->setVisible(gDual && !definicion_.cantidades);
    picEuro_50 = Etiqueta(QStringLiteral("picEuro_50"), QString(), this);
    picPts_50 = Etiqueta(QStringLiteral("picPts_50"), QString(), this);
    picEuro_51 = Etiqueta(QStringLiteral("picEuro_51"), QString(), this);
    picPts_51 = Etiqueta(QStringLiteral("picPts_51"), QString(), this);
    PonerImagenesMoneda(picEuro_50, picPts_50);
    PonerImagenesMoneda(picEuro_51, picPts_51);
    if (definicion_.cantidades)
        for (QLabel* p : {picEuro_50, picPts_50, picEuro_51, picPts_51}) p->hide();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Label6);
    arriba->addWidget(comTipDocumentos, 1);
    if (comObra_1) {
        arriba->addWidget(etiCampo_18);
        arriba->addWidget(comObra_1, 1);
    }
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(toolDocumentos);
    filtros->addWidget(chkIncluir_2);
    filtros->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{chkFecha_0, etiFecha_0, texFecha_0, etiFecha_1, texFecha_1}) filtros->addWidget(w);
    auto* abajo = new QGridLayout;
    abajo->addWidget(Label50, 0, 0);
    abajo->addWidget(etiNombre_50, 0, 1);
    abajo->addWidget(etiEuro_50, 0, 2);
    abajo->addWidget(picEuro_50, 0, 3);
    abajo->addWidget(picPts_50, 0, 3);
    abajo->addWidget(Label51, 0, 4);
    abajo->addWidget(etiNombre_51, 0, 5);
    abajo->addWidget(etiEuro_51, 0, 6);
    abajo->addWidget(picEuro_51, 0, 7);
    abajo->addWidget(picPts_51, 0, 7);
    // An empty eighth column takes the spare width, which keeps the figures together on the left.
    abajo->setColumnStretch(8, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(filtros);
    l->addWidget(lvDocumentos, 1);
    l->addLayout(abajo);

    // activated is emitted for a choice by the user, even of the entry already shown, and not when
    // code sets the index; code that does so has to call comTipDocumentos_Click itself to update
    // the captions.
    connect(comTipDocumentos, &QComboBox::activated, this, [this] { comTipDocumentos_Click(); });
    if (comObra_1) connect(comObra_1, &QComboBox::currentIndexChanged, this, [this] { Limpiar(); });
    connect(chkIncluir_2, &QCheckBox::toggled, this, [this] { Limpiar(); });
    connect(chkFecha_0, &QCheckBox::toggled, this, [this] {
        // Limpiar comes first because it also enables the date boxes through HabilitarFechas, and
        // a disabled box cannot take the focus.
        Limpiar();
        if (chkFecha_0->isChecked()) texFecha_0->setFocus();
    });
    // Every change of the selection, by the mouse or by the arrow keys (with
    // Shift or without), and a click on a row already selected.
    connect(lvDocumentos, &QTreeWidget::itemSelectionChanged, this, [this] { suma_seleccionados(); });
    connect(lvDocumentos, &QTreeWidget::itemClicked, this, [this] { suma_seleccionados(); });
    connect(lvDocumentos, &QTreeWidget::itemDoubleClicked, this, [this] { Ver(); });
    connect(lvDocumentos->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarColumna(lvDocumentos, c); });
    // Runs once the check boxes, the list and the figure labels exist, as it reads or clears them
    // all.
    inicio_documentos();
    HabilitarFechas();
    if (definicion_.ordenPorDocumento) MarcarOrden(lvDocumentos, 0, Qt::AscendingOrder);
}

bool PestanaDocumentos::Todos() const { return comTipDocumentos->currentText() == kTodos; }

// Rebuilds the columns, which also drops the rows. Calcular calls it at each refresh because the
// company column depends on a check box that may have changed since.
void PestanaDocumentos::inicio_documentos() {
    std::vector<figuras::Columna> columnas = definicion_.columnas;
    // A window that gives no columns gets these five, in the order Ver relies on: the kind first,
    // then the number. The amount column is wider in the dual mode, 2100 twips against 1100.
    if (columnas.empty())
        columnas = {{QStringLiteral("Documento"), ui::Twips(1800), false},
                    {QStringLiteral("Numero"), ui::Twips(850), true},
                    {definicion_.columnaFecha, definicion_.anchoFecha, false},
                    {definicion_.campoDescrito, ui::Twips(2100), false},
                    {QStringLiteral("Importe"), ui::Twips(gDual ? 2100 : 1100), true}};
    // The company goes last so that the numbers of the other columns, columnaCifra among them, are
    // the same with and without it.
    if (chkIncluir_2->isChecked()) columnas.push_back({QStringLiteral("Empresa"), ui::Twips(3000), false});
    figuras::PonerColumnas(lvDocumentos, columnas);
    // Numbers, names and amounts whole; the description takes the room left.
    AjustarColumnasAValores(lvDocumentos, definicion_.columnaDescripcion);
    for (QLabel* e : {etiNombre_50, etiNombre_51, etiEuro_50, etiEuro_51}) e->clear();
}

void PestanaDocumentos::HabilitarFechas() {
    const bool rango = chkFecha_0->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{etiFecha_0, texFecha_0, etiFecha_1, texFecha_1}) w->setEnabled(rango);
}

// Shared by the filter signals: it empties the results but keeps the columns, and brings the date
// boxes in line with their check box.
void PestanaDocumentos::Limpiar() {
    lvDocumentos->clear();
    for (QLabel* e : {etiNombre_50, etiNombre_51, etiEuro_50, etiEuro_51}) e->clear();
    HabilitarFechas();
}

// The two figures mean different things for one kind than for all of them, so the captions follow
// the choice.
void PestanaDocumentos::comTipDocumentos_Click() {
    Limpiar();
    const bool todos = Todos();
    const QStringList& rotulos = todos ? definicion_.rotulosTodos : definicion_.rotulosClase;
    Label50->setText(rotulos.value(0));
    Label51->setText(rotulos.value(1));
}

void PestanaDocumentos::PonerCifra(QLabel* cifra, QLabel* otra, const exacto::Decimal& importe) {
    // Quantities are written with 3 decimals and leave otra alone, since Construir has hidden that
    // label in this mode.
    if (definicion_.cantidades) {
        cifra->setText(FormatearValor(db::Valor(importe.ADoble()), 3));
        return;
    }
    cifra->setText(docsficha::TextoCifra(importe));
    // The second currency is derived from the text just placed in cifra, not from the exact
    // amount, so the line above has to run first.
    otra->setText(docsficha::TextoOtraMoneda(cifra->text()));
}

void PestanaDocumentos::Calcular() {
    // A refusal returns before anything is cleared, so the rows of the last refresh stay on show.
    if (!ComprobarAcceso(AccesoEstadisticas, vinculo_.titulo)) return;
    docsficha::PeticionDocumentos p;
    p.campoTitular = definicion_.campoTitular;
    p.codigo = vinculo_.codigo ? vinculo_.codigo() : QString();
    p.todos = Todos();
    for (const docsficha::ClaseListada& c : definicion_.clases)
        if (p.todos || c.nombre == comTipDocumentos->currentText()) p.clases.push_back(c);
    // Without the work chooser the request keeps its own default for the work.
    if (comObra_1) p.obra = comObra_1->currentText();
    p.campoDescrito = definicion_.campoDescrito;
    p.tablaDescrita = definicion_.tablaDescrita;
    p.conFechas = chkFecha_0->isChecked();
    p.desde = texFecha_0->text();
    p.hasta = texFecha_1->text();
    p.otrasEmpresas = chkIncluir_2->isChecked();
    // Declared outside the block so that the result outlives the wait cursor, which ends before
    // the rows are built and before an error is reported.
    docsficha::ListaDocumentos r;
    {
        ui::PunteroEsperaGuard espera;
        // Old rows and figures go before the query, so if the calculation throws instead of
        // filling r.error the tab is left empty rather than with outdated figures.
        inicio_documentos();
        r = definicion_.calcular ? definicion_.calcular(p) : docsficha::CalcularDocumentos(p);
    }
    QList<QTreeWidgetItem*> filas;
    for (const docsficha::FilaDocumentos& f : r.filas) {
        auto* item = new ElementoLista;
        // Stops at the shorter of the two: a row with fewer cells than columns leaves the rest
        // blank, and one with more loses the extra cells.
        for (int c = 0; c < f.celdas.size() && c < lvDocumentos->columnCount(); ++c) {
            item->setText(c, f.celdas[c]);
            item->setTextAlignment(c, Qt::Alignment(lvDocumentos->headerItem()->textAlignment(c)));
        }
        // The row keeps this mark when the list is sorted, so Ver can refuse it wherever it ends
        // up.
        item->setData(0, kOtraEmpresa, f.otraEmpresa);
        filas << item;
    }
    lvDocumentos->addTopLevelItems(filas);
    // Rows of one text keep the query's order (the sort is stable).
    if (const QVariant orden = lvDocumentos->property("ColumnaOrden"); orden.isValid())
        lvDocumentos->sortItems(orden.toInt(), lvDocumentos->property("OrdenDescendente").toBool() ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The balance comes from the calculation and is not added up from the rows, so it does not
    // change with the selection.
    PonerCifra(etiNombre_50, etiEuro_50, r.saldo);
    if (!r.filas.empty()) {
        // The first row found is selected; its figure is the selection's, by
        // the rule a click gives it (a purchase subtracted, a receipt 0).
        lvDocumentos->setCurrentItem(filas.front());
        suma_seleccionados();
    }
    lvDocumentos->setFocus();
    // Added after the figures are set, so the placeholder takes no part in them; r.filas is empty
    // here and the selection figure stays blank.
    if (filas.isEmpty()) lvDocumentos->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("[Ninguno]")}));
    // One report for the whole refresh, once its rows are shown.
    if (r.error) {
        // The calculation hands its exception back inside the result, so the rows read before it
        // survive. Throwing it again here lets the catch clauses choose the MostrarError overload
        // by type; ErrorSistema is tried first so that it gets its own.
        try {
            std::rethrow_exception(r.error);
        } catch (const ErrorSistema& e) {
            MostrarError(e);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
}

void PestanaDocumentos::suma_seleccionados() {
    std::vector<docsficha::Seleccionada> elegidas;
    for (int i = 0; i < lvDocumentos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvDocumentos->topLevelItem(i);
        // Kind and amount go over as the texts on show. The kind is needed because the sign of an
        // amount depends on it, so column 0 must hold the name of the kind just as
        // definicion_.clases has it.
        if (item->isSelected()) elegidas.push_back({item->text(0), item->text(definicion_.columnaCifra)});
    }
    PonerCifra(etiNombre_51, etiEuro_51, docsficha::SumaSeleccionados(elegidas, Todos(), definicion_.clases));
}

void PestanaDocumentos::Ver() {
    QTreeWidgetItem* item = lvDocumentos->currentItem();
    if (!item || lvDocumentos->topLevelItemCount() == 0) return;
    const QString ventana = FormularioDeDocumento(item->text(0));
    if (ventana.isEmpty()) return;  // the "[Ninguno]" row
    // The mark is tested before the window is opened, because AbrirFicha receives the number and
    // the kind but not the company.
    if (item->data(0, kOtraEmpresa).toBool()) {
        // The open company's document of that number would be another one.
        ui::Actual().Mensaje(QStringLiteral("El documento pertenece a otra empresa."), ui::Botones::Aceptar, ui::Icono::Informacion,
                             vinculo_.titulo);
        return;
    }
    // The work-report window has no document kind to be told.
    bool parte = false;
    for (const docsficha::ClaseListada& c : definicion_.clases)
        if (c.nombre == item->text(0)) parte = c.parte;
    // The kind, text 0, decides which window opens, and the number in column 1 which record it
    // shows. A kind whose parte is set gets an empty third argument.
    AbrirFicha(ventana, item->text(1), parte ? QString() : item->text(0));
}

void PestanaDocumentos::Imprimir(bool soloSeleccion) {
    Proteger([&] {
        // A missing code or name callback counts as empty text, so the title is still formed, with
        // " - " between the two parts.
        const QString titulo = definicion_.titulo + (vinculo_.codigo ? vinculo_.codigo() : QString()) + QStringLiteral(" - ") +
                               (vinculo_.nombre ? vinculo_.nombre() : QString());
        QString subtitulo = comObra_1 ? etiCampo_18->text() + QLatin1Char(' ') + comObra_1->currentText() : QString();
        // The dates are taken from the boxes when printing starts; they match the rows because
        // editing a date or switching the check box clears the list.
        if (definicion_.subtituloConFechas && chkFecha_0->isChecked())
            subtitulo += QStringLiteral(".  ") + etiFecha_0->text() + QLatin1Char(' ') + texFecha_0->text() + QLatin1Char(' ') +
                         etiFecha_1->text() + QLatin1Char(' ') + texFecha_1->text();
        ImprimirListadoEmpresa(lvDocumentos, titulo, soloSeleccion, subtitulo, QString(), QString(), QString(), true, true, false);
    });
}

QWidget* PestanaDocumentos::PrimerControl() const { return lvDocumentos; }

// The list and its toolbar are switched along with the kind and work choosers; the date controls
// and the other-companies box keep their state.
void PestanaDocumentos::Habilitar(bool habilitado) {
    for (QWidget* w : std::initializer_list<QWidget*>{comTipDocumentos, toolDocumentos, lvDocumentos}) w->setEnabled(habilitado);
    if (comObra_1) comObra_1->setEnabled(habilitado);
}

// The keys are those given to CrearBarra in Construir, and one without a branch here is ignored.
void PestanaDocumentos::toolDocumentos_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("actualizar")) Calcular();
    else if (clave == QLatin1String("ver")) Ver();
    else if (clave == QLatin1String("imprimir")) Imprimir(false);
    else if (clave == QLatin1String("imprimir seleccion")) Imprimir(true);
}
