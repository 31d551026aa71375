#pragma once
// The monthly accumulations tab of the master windows and of the company
// window: month by month up to the current month, the figures of the record
// on show with their sum and monthly mean, as a table or as a chart of one
// amount column. The window gives the columns, the chart's choices and the
// calculation; the tab has the company-files box, the optional work chooser,
// the toolbar, the level-0 gate, the chart and the printing.

#include "masters/design/ListaFiguras.h"
#include "masters/design/PestanaFicha.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolBar;
class QTreeWidget;
class RotulosCategorias;

// What a calculation is asked for: the state of the tab's own controls.
struct PeticionAcumulados {
    bool otrasEmpresas = false;                 // every company file of the folder
    QString obra = QStringLiteral("[Todos]");   // the work chooser's text, when there is one
    QDate hoy;                                  // the current month ends the rows; invalid: today
};

// What a window gives the tab, made when the window loads (the columns stay
// as the series-B mode was then).
struct DefinicionAcumulados {
    // "Mes y Año" first, then the figures.
    std::vector<figuras::Columna> columnas;
    // The chart chooser's entries, each with the column it charts.
    std::vector<std::pair<QString, int>> grafico;
    // The work chooser "Obra:" above the list, filled from [Obras].
    bool conObras = false;
    // The month rows, "Suma" and "Media Mensual". Throws on an error,
    // leaving in tabla the rows written before it.
    std::function<void(const PeticionAcumulados&, figuras::Tabla&)> calcular;
};

class PestanaAcumulados : public PestanaFicha {
    Q_OBJECT
public:
    PestanaAcumulados(const VinculoFicha& vinculo, DefinicionAcumulados definicion, QWidget* padre = nullptr, Creacion creacion = Creacion::Inmediata);

    void Limpiar() override;
    void Calcular() override;
    void Imprimir(bool soloSeleccion) override;
    void VerTabla() override;
    void VerGrafico() override;
    QWidget* PrimerControl() const override;
    void Habilitar(bool habilitado) override;

    // The chart types of the chart control: 2-D bars, lines, area and steps.
    enum TipoGrafico { Barras = 1, Lineas = 3, Area = 5, Paso = 7 };
    int Tipo() const { return tipo_; }

    QLabel* etiCampo_17 = nullptr;  // "Obra:", with the work chooser only
    QComboBox* comObra_0 = nullptr;
    QCheckBox* chkIncluir_1 = nullptr;
    QToolBar* toolAcumulados = nullptr;
    QTreeWidget* lvAcumulados = nullptr;
    QChartView* graAcumulados = nullptr;
    QLabel* etiAcumulados_0 = nullptr;  // "Datos a mostrar:"
    QComboBox* comAcumulados1 = nullptr;
    QLabel* etiAcumulados_1 = nullptr;  // "Tipo de Gráfico:"
    QComboBox* comAcumulados2 = nullptr;

    // The day whose month ends the rows; invalid: today.
    QDate hoy;

    void comAcumulados1_Click();
    void comAcumulados2_Click();

private:
    void Construir() override;
    void inicio_acumulados();
    void toolAcumulados_ButtonClick(const QString& clave);
    void Vista(bool tabla);
    // Draws the one series from the labels and values given.
    void Dibujar(const QStringList& etiquetas, const QList<double>& valores);

    DefinicionAcumulados definicion_;
    int tipo_ = Barras;
    RotulosCategorias* rotulos_ = nullptr;  // the month names under the chart
    // What the chart shows, kept for a change of type.
    QStringList etiquetas_;
    QList<double> valores_;
};
