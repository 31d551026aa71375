/*
 * Shows the monthly figures of a record as a table or as a chart drawn from that same table.
 * Calcular collects the state of the controls, lets the window's calculation fill the list through
 * figuras::Calcular, and then comAcumulados1_Click reads one column back from the list's texts and
 * passes it to Dibujar. Dibujar remembers its labels and values, so that a change of chart type
 * redraws them without calculating again. A change of the work or of the other-companies box
 * empties list and chart until the next refresh.
 */
#include "masters/design/PestanaAcumulados.h"
#include "gui/modControlesRegistro.h"

#include "company/modEmpresas.h"
#include "core/modFormato.h"
#include "core/modInicio.h"
#include "gui/modListados.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/ListaFiguras.h"
#include "masters/design/RotulosCategorias.h"
#include "calc/modFigurasFicha.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QToolBar>
#include <QTreeWidget>
#include <QValueAxis>
#include <cmath>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// These two texts are compared with the first cell of the rows to keep the totals out of the
// chart, so the window's calculation must write them exactly like this.
const QString kSuma = QStringLiteral("Suma");
const QString kMedia = QStringLiteral("Media Mensual");

QLabel* Etiqueta(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* e = new QLabel(texto, padre);
    e->setObjectName(nombre);
    return e;
}

}  // namespace

PestanaAcumulados::PestanaAcumulados(const VinculoFicha& vinculo, DefinicionAcumulados definicion, QWidget* padre, Creacion creacion)
    : PestanaFicha(vinculo, padre), definicion_(std::move(definicion)) {
    // definicion_ has to be filled before this call, because Construir takes the columns, the
    // chart entries and conObras from it.
    Crear(creacion);
}

void PestanaAcumulados::Construir() {
    // Without conObras both pointers stay null; the rest of the class tests comObra_0 before using
    // either of them.
    if (definicion_.conObras) {
        etiCampo_17 = Etiqueta(QStringLiteral("Obra:"), QStringLiteral("etiCampo_17"), this);
        comObra_0 = new QComboBox(this);
        comObra_0->setObjectName(QStringLiteral("comObra_0"));
        etiCampo_17->setBuddy(comObra_0);
    }
    chkIncluir_1 = new QCheckBox(QStringLiteral("Incluir &otras empresas."), this);
    chkIncluir_1->setObjectName(QStringLiteral("chkIncluir_1"));
    toolAcumulados = figuras::CrearBarra(QStringLiteral("toolAcumulados"),
                                         {{"tabla", "Tabla (F2)"},
                                          figuras::kSeparador,
                                          {"grafico", "Gráfico (F3)"},
                                          figuras::kSeparador,
                                          {"actualizar", "Actualizar (F5)"},
                                          figuras::kSeparador,
                                          {"imprimir", "Imprimir (F8)"},
                                          figuras::kSeparador,
                                          {"imprimir seleccion", "Imprimir Selección (F9)"}},
                                         this, [this](const QString& clave) { toolAcumulados_ButtonClick(clave); });
    lvAcumulados = figuras::CrearLista(QStringLiteral("lvAcumulados"), this);
    graAcumulados = new QChartView(this);
    graAcumulados->setObjectName(QStringLiteral("graAcumulados"));
    graAcumulados->setFocusPolicy(Qt::StrongFocus);
    // Needed before inicio_acumulados runs, because that draws an empty chart and Dibujar uses
    // rotulos_ without a null test.
    rotulos_ = new RotulosCategorias(graAcumulados->chart());
    etiAcumulados_0 = Etiqueta(QStringLiteral("Datos a mostrar:"), QStringLiteral("etiAcumulados_0"), this);
    comAcumulados1 = new QComboBox(this);
    comAcumulados1->setObjectName(QStringLiteral("comAcumulados1"));
    etiAcumulados_1 = Etiqueta(QStringLiteral("Tipo de Gráfico:"), QStringLiteral("etiAcumulados_1"), this);
    comAcumulados2 = new QComboBox(this);
    comAcumulados2->setObjectName(QStringLiteral("comAcumulados2"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(toolAcumulados);
    if (comObra_0) {
        arriba->addWidget(etiCampo_17);
        arriba->addWidget(comObra_0, 1);
    } else {
        arriba->addStretch();
    }
    arriba->addWidget(chkIncluir_1);
    auto* grafico = new QHBoxLayout;
    grafico->addWidget(etiAcumulados_0);
    grafico->addWidget(comAcumulados1);
    grafico->addWidget(etiAcumulados_1);
    grafico->addWidget(comAcumulados2);
    grafico->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(grafico);
    l->addWidget(lvAcumulados, 1);
    l->addWidget(graAcumulados, 1);

    // The boxes are filled before the signals below are connected, so filling them does not set
    // off a redraw or a clearing for every entry added.
    inicio_acumulados();
    VerTabla();
    // Rows worked out for another work would no longer match the box, so they are dropped rather
    // than recalculated; the user asks for new ones with the refresh button.
    if (comObra_0) connect(comObra_0, &QComboBox::currentIndexChanged, this, [this] { Limpiar(); });
    connect(chkIncluir_1, &QCheckBox::toggled, this, [this] { Limpiar(); });
    connect(comAcumulados1, &QComboBox::currentIndexChanged, this, [this] { comAcumulados1_Click(); });
    connect(comAcumulados2, &QComboBox::currentIndexChanged, this, [this] { comAcumulados2_Click(); });
}

void PestanaAcumulados::inicio_acumulados() {
    figuras::PonerColumnas(lvAcumulados, definicion_.columnas);
    comAcumulados1->clear();
    // The column number travels as the entry's item data, which comAcumulados1_Click reads back;
    // it counts from 0 in the order of definicion_.columnas.
    for (const auto& [titulo, columna] : definicion_.grafico) comAcumulados1->addItem(titulo, columna);
    comAcumulados1->setCurrentIndex(0);
    comAcumulados2->clear();
    comAcumulados2->addItems({QStringLiteral("B. Verticales"), QStringLiteral("Líneas"), QStringLiteral("Area"), QStringLiteral("Paso")});
    comAcumulados2->setCurrentIndex(0);
    tipo_ = Barras;
    // Needs comAcumulados1 filled and tipo_ set, since it reads both; with no values it leaves an
    // empty chart with an axis from 0 to 1.
    Dibujar({}, {});
    // Without a company the window's load reports the failure once.
    if (comObra_0 && Omitir([] { BaseDatosCompartida(); }))
        LlenarComboTabla(comObra_0, QStringLiteral("Obras"), QStringLiteral("Codigo"), QStringLiteral("Nombre"),
                         QStringLiteral("[Todos]"));
}

void PestanaAcumulados::Limpiar() {
    lvAcumulados->clear();
    Dibujar({}, {});
}

// Runs in a fixed order: gather the request, fill the list, draw the chart from the list, then
// move the focus to the view on show.
void PestanaAcumulados::Calcular() {
    PeticionAcumulados p;
    if (comObra_0) p.obra = comObra_0->currentText();
    p.otrasEmpresas = chkIncluir_1->isChecked();
    p.hoy = hoy;
    // False means access refused or an error already reported; in both cases the chart is not
    // redrawn and the focus stays where it was. The lambda may capture p by reference because it
    // runs before this call returns.
    if (!figuras::Calcular(vinculo_, lvAcumulados, [&](figuras::Tabla& t) {
            if (definicion_.calcular) definicion_.calcular(p, t);
        }))
        return;
    comAcumulados1_Click();
    PrimerControl()->setFocus();
}

void PestanaAcumulados::Imprimir(bool soloSeleccion) {
    Proteger([&] {
        const QString subtitulo = comObra_0 ? etiCampo_17->text() + QLatin1Char(' ') + comObra_0->currentText() : QString();
        ImprimirListadoEmpresa(lvAcumulados, figuras::TituloListado(QStringLiteral("Acumulados"), vinculo_), soloSeleccion, subtitulo,
                               QString(), QString(), QString(), true, true, false);
    });
}

// List and chart share the layout, and exactly one of them is shown; the chart's two choosers and
// their labels go with the chart.
void PestanaAcumulados::Vista(bool tabla) {
    lvAcumulados->setVisible(tabla);
    for (QWidget* w : {static_cast<QWidget*>(graAcumulados), static_cast<QWidget*>(comAcumulados1),
                       static_cast<QWidget*>(comAcumulados2), static_cast<QWidget*>(etiAcumulados_0),
                       static_cast<QWidget*>(etiAcumulados_1)})
        w->setVisible(!tabla);
}

void PestanaAcumulados::VerTabla() { Vista(true); }
void PestanaAcumulados::VerGrafico() { Vista(false); }

QWidget* PestanaAcumulados::PrimerControl() const {
    // isHidden reports whether the list itself was hidden by Vista. isVisible would also be false
    // while the whole tab is out of sight, and would then pick the chart wrongly.
    return lvAcumulados->isHidden() ? static_cast<QWidget*>(graAcumulados) : static_cast<QWidget*>(lvAcumulados);
}

void PestanaAcumulados::Habilitar(bool habilitado) {
    if (comObra_0) comObra_0->setEnabled(habilitado);
    toolAcumulados->setEnabled(habilitado);
    lvAcumulados->setEnabled(habilitado);
}

void PestanaAcumulados::comAcumulados1_Click() {
    // The chosen entry's amount column in the main currency, month rows only.
    const int columna = comAcumulados1->currentIndex() >= 0 ? comAcumulados1->currentData().toInt() : -1;
    QStringList etiquetas;
    QList<double> valores;
    for (int i = 0; i < lvAcumulados->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* f = lvAcumulados->topLevelItem(i);
        // The totals would stand beside the months as if they were months: with rows 100 and 300,
        // "Suma" 400 and "Media Mensual" 200, the chart gets 100 and 300.
        if (f->text(0) == kSuma || f->text(0) == kMedia) continue;
        etiquetas << f->text(0);
        // The value comes from the text shown, so the chart has the precision of the table and not
        // that of the calculation.
        valores << ADoble(QuitarParentesis(f->text(columna)));
    }
    Dibujar(etiquetas, valores);
}

void PestanaAcumulados::comAcumulados2_Click() {
    // The keys must match the entries inicio_acumulados adds to comAcumulados2, accents included;
    // a text not found here leaves the chart as it is.
    static const QHash<QString, int> kTipos = {{QStringLiteral("B. Verticales"), Barras},
                                               {QStringLiteral("Líneas"), Lineas},
                                               {QStringLiteral("Area"), Area},
                                               {QStringLiteral("Paso"), Paso}};
    const auto it = kTipos.constFind(comAcumulados2->currentText());
    if (it == kTipos.constEnd()) return;
    tipo_ = it.value();
    // The chart keeps its rows through a change of type.
    const QStringList etiquetas = etiquetas_;
    const QList<double> valores = valores_;
    Dibujar(etiquetas, valores);
}

// Rebuilds the whole chart on each call: the old series and axes go, one new series of type tipo_
// is added, and both axes are made to fit the values. The two lists run in parallel, label i
// naming value i.
void PestanaAcumulados::Dibujar(const QStringList& etiquetas, const QList<double>& valores) {
    etiquetas_ = etiquetas;
    valores_ = valores;
    QChart* g = graAcumulados->chart();
    g->removeAllSeries();
    // removeAllSeries deletes the series, but removeAxis hands the axis back to the caller, hence
    // the delete. axes() returns a list of its own, so removing while looping does not disturb it.
    for (QAbstractAxis* eje : g->axes()) {
        g->removeAxis(eje);
        delete eje;
    }
    const QString nombre = comAcumulados1->currentText();
    QAbstractSeries* serie = nullptr;
    if (tipo_ == Barras) {
        auto* conjunto = new QBarSet(nombre);
        for (double v : valores) conjunto->append(v);
        auto* barras = new QBarSeries;
        barras->append(conjunto);
        serie = barras;
    } else {
        auto* linea = new QLineSeries;
        for (int i = 0; i < valores.size(); ++i) {
            if (tipo_ == Paso) {
                // Each month's value held level across its category.
                linea->append(i - 0.5, valores[i]);
                linea->append(i + 0.5, valores[i]);
            } else {
                linea->append(i, valores[i]);
            }
        }
        if (tipo_ == Area) {
            auto* area = new QAreaSeries(linea);
            // The area does not own its upper line, and the line is not added to the chart; with
            // the area as parent it is deleted together with it.
            linea->setParent(area);
            serie = area;
        } else {
            serie = linea;
        }
    }
    serie->setName(nombre);
    g->addSeries(serie);
    auto* x = new QBarCategoryAxis;
    x->append(etiquetas);
    g->addAxis(x, Qt::AlignBottom);
    // An axis can be attached only when the series and the axis are both in the chart, so
    // addSeries and addAxis come first; the same goes for the value axis below.
    serie->attachAxis(x);
    rotulos_->Poner(x);
    auto* y = new QValueAxis;
    // For an empty list both iterators are the end and must not be read, which is why the next two
    // lines test isEmpty first.
    const auto [menor, mayor] = std::minmax_element(valores.begin(), valores.end());
    const double bajo = valores.isEmpty() ? 0 : std::min(0.0, *menor);
    const double alto = valores.isEmpty() ? 0 : std::max(0.0, *mayor);
    // Zero is kept inside the range: 120 and 300 give 0 to 300, -50 and -20 give -50 to 0. When
    // there are no values or they are all 0, both ends are 0 and the top becomes 1, so the axis
    // keeps a height.
    y->setRange(bajo, alto > bajo ? alto : bajo + 1);
    // The axis writes its figures as the program writes numbers (its own
    // separators, not the C library's point), whole when they are large.
    g->setLocale(LocaleDelPrograma());
    g->setLocalizeNumbers(true);
    // The larger end decides for the whole axis: a top of 99.5 shows two decimals, one of 100
    // shows none.
    y->setLabelFormat(std::max(std::fabs(bajo), std::fabs(alto)) >= 100 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    g->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
}

// The keys are the ones given to CrearBarra in Construir; a button added there needs its branch
// here, as an unknown key does nothing.
void PestanaAcumulados::toolAcumulados_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("tabla")) VerTabla();
    else if (clave == QLatin1String("grafico")) VerGrafico();
    else if (clave == QLatin1String("actualizar")) Calcular();
    else if (clave == QLatin1String("imprimir")) Imprimir(false);
    else if (clave == QLatin1String("imprimir seleccion")) Imprimir(true);
}
