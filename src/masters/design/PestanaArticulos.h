#pragma once
// The articles tab of the family and tax-type windows: the articles tied to
// the record on show, in reference order, read on request.

#include "masters/design/PestanaFicha.h"

class QToolBar;
class QTreeWidget;

class PestanaArticulos : public PestanaFicha {
    Q_OBJECT
public:
    // titulo: the printed title's start ("Artículos de la Familia: ").
    PestanaArticulos(const VinculoFicha& vinculo, const QString& titulo, QWidget* padre = nullptr);

    QToolBar* toolArticulos = nullptr;
    QTreeWidget* lvArticulos = nullptr;

    void inicio_articulos();
    void limpia_articulos();
    void calcula_articulos();
    void ver_articulo();
    void imprime_articulos(bool soloSeleccion);
    void toolArticulos_ButtonClick(const QString& clave);

    void Limpiar() override { limpia_articulos(); }
    void Calcular() override { calcula_articulos(); }
    void Imprimir(bool soloSeleccion) override { imprime_articulos(soloSeleccion); }
    void Ver() override { ver_articulo(); }
    QWidget* PrimerControl() const override;
    void Habilitar(bool habilitado) override;

private:
    QString titulo_;
};
