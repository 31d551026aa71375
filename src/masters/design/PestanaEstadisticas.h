#pragma once
// The statistics tab of the family and tax-type windows: what the record's
// articles sold and bought, for all works and for each work of [Obras],
// optionally between two document dates and over every company file.

#include "masters/design/PestanaFicha.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;

class PestanaEstadisticas : public PestanaFicha {
    Q_OBJECT
public:
    explicit PestanaEstadisticas(const VinculoFicha& vinculo, QWidget* padre = nullptr);

    void Limpiar() override;
    void Calcular() override;
    void Imprimir(bool soloSeleccion) override;
    QWidget* PrimerControl() const override;
    void Habilitar(bool habilitado) override;

    QToolBar* toolEstadisticas = nullptr;
    QCheckBox* chkIncluir_0 = nullptr;  // "Incluir &otras empresas."
    QCheckBox* chkFecha_1 = nullptr;    // ticked: the date range applies
    QLabel* etiFecha_2 = nullptr;
    QLineEdit* texFecha_2 = nullptr;
    QLabel* etiFecha_3 = nullptr;
    QLineEdit* texFecha_3 = nullptr;
    QTreeWidget* lvEstadisticas = nullptr;

private:
    void inicio_estadisticas();
    void chkFecha_Click();
    void toolEstadisticas_ButtonClick(const QString& clave);
    void HabilitarFechas();
};
