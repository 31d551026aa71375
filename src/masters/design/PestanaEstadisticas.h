#pragma once
// The statistics tab of the master windows and of the company window: a
// list of figures of the record on show, optionally between two document
// dates and over every company file. The window gives its columns and its
// calculation; the tab has the date range, the company-files box, the
// toolbar, the level-0 gate and the printing.

#include "masters/design/ListaFiguras.h"
#include "masters/design/PestanaFicha.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;

// What a calculation is asked for: the state of the tab's own controls.
struct PeticionEstadisticas {
    bool otrasEmpresas = false;  // every company file of the folder
    bool conFechas = false;      // the document dates between desde and hasta, both included
    QString desde, hasta;
    QStringList columnas;        // the list's column captions
};

namespace db {
class LecturaAparte;
class TrabajoAparte;
}  // namespace db

// A calculation whose reads run apart from the window's thread.
struct CalculoAparte {
    std::function<void(figuras::Tabla&)> rotulos;  // the rows shown at once; throws on an error in the request
    std::function<void(db::LecturaAparte&)> leer;  // on the work's thread; throws on an error
    std::function<void(figuras::Tabla&)> escribir;  // on the window's thread, once read
};

// What a window gives the tab.
struct DefinicionEstadisticas {
    // The list's columns, made once with the tab.
    std::function<std::vector<figuras::Columna>()> columnas;
    // The rows of the record on show. Throws on an error, leaving in tabla
    // the rows written before it.
    std::function<void(const PeticionEstadisticas&, figuras::Tabla&)> calcular;
    // Where the rows may be read apart: the work for a request, or none
    // (calcular then runs on the window's thread).
    std::function<std::optional<CalculoAparte>(const PeticionEstadisticas&)> aparte;
    // The labels' column from the first calculation in series-B mode on (0 stays).
    ui::Longitud anchoRotulosModoB;
};

class PestanaEstadisticas : public PestanaFicha {
    Q_OBJECT
public:
    PestanaEstadisticas(const VinculoFicha& vinculo, DefinicionEstadisticas definicion, QWidget* padre = nullptr, Creacion creacion = Creacion::Inmediata);
    ~PestanaEstadisticas() override;
    // A calculation read apart and not written yet.
    bool Calculando() const { return trabajo_ != nullptr; }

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
    void Construir() override;
    void inicio_estadisticas();
    void chkFecha_Click();
    void toolEstadisticas_ButtonClick(const QString& clave);
    void HabilitarFechas();

    void Dejar();
    void Leido(unsigned generacion);

    DefinicionEstadisticas definicion_;
    // The calculation read apart: its work, and which one (a later one drops it).
    std::optional<CalculoAparte> calculo_;
    std::unique_ptr<db::TrabajoAparte> trabajo_;
    unsigned generacion_ = 0;
};
