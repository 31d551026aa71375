#pragma once
// The payment methods, table [Formas de Pago]: code, number of instalments
// and name above the tabs, twelve instalment rows of days and percentage,
// and the clients and suppliers that use the method.

#include "masters/design/frmMaestro.h"

#include <map>

class PestanaLista;
class QLabel;

namespace formaspago {

constexpr int kCodigo = 0;
constexpr int kNumeroPagos = 1;
constexpr int kNombre = 2;
// The boxes of instalment k (1 to 12).
constexpr int CajaDias(int k) { return 2 * k + 1; }
constexpr int CajaPorcentaje(int k) { return 2 * k + 2; }

}  // namespace formaspago

// What the window puts into the master-window design.
DatosMaestro DatosFormasPago();

class frmFormasPago : public frmMaestro {
    Q_OBJECT
public:
    explicit frmFormasPago(QWidget* padre = nullptr);
    // Registers "frmFormasPago" in the window registry.
    static void Registrar();

    std::map<int, QLabel*> Label23;  // the "%" of instalment k, item k-1

    // Rows 1 to n enabled, the others emptied and disabled; a count above
    // twelve enables all twelve and empties nothing.
    void HabilitarPlazos(int n);
    // The instalment rows' labels go with their boxes.
    void HabilitarTodo(bool habilitado) override;

    PestanaLista* Clientes() const { return clientes_; }
    PestanaLista* Proveedores() const { return proveedores_; }

protected:
    void bdCampo_LostFocus(int indice) override;
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;

private:
    PestanaLista* clientes_ = nullptr;
    PestanaLista* proveedores_ = nullptr;
};
