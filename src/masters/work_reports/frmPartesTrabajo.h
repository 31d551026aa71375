#pragma once
// The work reports, table [Partes de Trabajo]: an employee's hours on a date,
// a work and a work type at a price per hour, on the master frame without
// tabs; its second order is the date. The price comes from the employee,
// the amount shows in both currencies, and a report prints through a print
// format.

#include "masters/design/frmMaestro.h"

#include <cstdint>
#include <map>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace partes {

enum Caja {
    kNumero = 0, kFecha = 1, kEmpleado = 2, kObra = 3, kTipo = 4, kHoras = 5, kPrecio = 6, kDescripcion = 7,
    // Moneda has no box: the currency label stands for it.
    kMoneda = 100,
};

}  // namespace partes

// What the window puts into the master-window design.
DatosMaestro DatosPartesTrabajo();

class frmPartesTrabajo : public frmMaestro {
    Q_OBJECT
public:
    explicit frmPartesTrabajo(QWidget* padre = nullptr);
    // Registers "frmPartesTrabajo" in the window registry.
    static void Registrar();

    std::map<int, QLabel*> etiNombre;  // 1 the currency, 2 to 4 the names, 6 the amount
    QLabel* etiEuro_1 = nullptr;       // the amount in the other currency
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QTimer*> timerBuscar;

    // The amount of the report on screen into its labels.
    void calcula_importe();
    // The currency code of the report on screen, as its label reads.
    int MonedaMostrada() const;
    // The employee the Precio box was given the price of (a stored report's
    // own; none on a new report) and whether that employee was on file then:
    // leaving the Empleado box takes the employee's price only when it names
    // another employee, or one added to the file since.
    struct PrecioDado {
        std::int32_t empleado = 0;
        bool enFichero = true;
    };
    std::optional<PrecioDado> PrecioDelEmpleado;

    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    void LimpiarPestanas() override;
    void HabilitarTodo(bool habilitado) override;

protected:
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    void bdCampo_LostFocus(int indice) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CrearCodigo(int fila, int indice, const QString& rotulo, const QString& consejo);
    bool Buscar(int indice);
};
