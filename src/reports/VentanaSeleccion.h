#pragma once
// The window of document lines listed by article or by work: three criterion
// rows, the options, the copies and printer, the totals, the report list and
// its outputs (screen, printer, selection, text file), the font and the sort
// by a heading. Each listing gives its captions, columns and run.

#include "platform/ui/Medidas.h"
#include "reports/PiezasListado.h"
#include "reports/modSeleccionVentas.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

class VentanaSeleccion : public VentanaListado {
    Q_OBJECT

public:
    QString tipo;

    std::array<QCheckBox*, 3> chkSeleccion{};
    std::array<QLabel*, 3> txtSeleccion{};
    std::array<QLabel*, 3> etiDesde{};
    std::array<QLineEdit*, 3> txtDesde{};
    std::array<QLabel*, 3> etiHasta{};
    std::array<QLineEdit*, 3> txtHasta{};
    QCheckBox* chkSubtotales = nullptr;
    QCheckBox* chkDual = nullptr;  // only where the listing names both currencies
    QLabel* etiCampo3 = nullptr;   // "etiCampo_3": "Copias:"
    QLabel* etiCampo4 = nullptr;   // "Opciones:"
    QLabel* etiCampo5 = nullptr;   // the count line
    QLabel* etiCampo50 = nullptr;  // "Suma Cantidad:"
    QLabel* etiCampo51 = nullptr;  // "Suma Importe:"
    QLabel* etiNombre50 = nullptr;
    QLabel* etiNombre51 = nullptr;

    void muestra_listado() override;
    void imprime_listado() override;
    void ver_documento();
    QString FicheroPropuesto() const override;

protected:
    struct Columna {
        const char* titulo;
        ui::Longitud ancho;
        bool derecha;
    };
    struct Disposicion {
        QString nombre;                  // the window's object name
        std::array<const char*, 3> criterios;
        QString subtotales;              // the "Solo Subtotales" box's caption
        bool dual = false;               // with the currencies box
    };
    explicit VentanaSeleccion(const Disposicion& d, QWidget* padre);

    // The window's own set-up, run by the load; the common part (list
    // emptied, copies "1", the printers, "Cabecera Emp.") comes after it.
    virtual void prepara_listado() = 0;
    // The rows of a run; progreso takes the percentage of the work done.
    virtual listado::ResultadoSeleccion Ejecutar(const std::array<listado::LimitesSeleccion, 3>& criterios, bool soloSubtotales,
                                                 const std::function<void(int)>& progreso) = 0;
    // The list's columns with their headings, widths and alignments.
    void PonerColumnas(const QStringList& titulos, const std::vector<ui::Longitud>& anchos, const std::vector<bool>& derecha);
    void LimitarCriterios(const std::array<int, 3>& largos);

private:
    void Preparar() override;
    void Colocar() override;
    QString LineaCuenta() const override;
};
