#pragma once
// The monthly accumulations tab of the family and tax-type windows: month by
// month from the first sale to the current month, the units and net amounts
// sold and bought by the record's articles, with their sum and monthly mean,
// as a table or as a chart of one amount column.

#include "masters/design/PestanaFicha.h"

#include <QDate>
#include <QList>
#include <QStringList>

class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolBar;
class QTreeWidget;
class RotulosCategorias;

class PestanaAcumulados : public PestanaFicha {
    Q_OBJECT
public:
    explicit PestanaAcumulados(const VinculoFicha& vinculo, QWidget* padre = nullptr);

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

    QLabel* etiCampo_17 = nullptr;  // "Obra:"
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
    void inicio_acumulados();
    void toolAcumulados_ButtonClick(const QString& clave);
    void Vista(bool tabla);
    // Draws the one series from the labels and values given.
    void Dibujar(const QStringList& etiquetas, const QList<double>& valores);

    int tipo_ = Barras;
    RotulosCategorias* rotulos_ = nullptr;  // the month names under the chart
    // What the chart shows, kept for a change of type.
    QStringList etiquetas_;
    QList<double> valores_;
};
