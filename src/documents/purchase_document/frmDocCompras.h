#pragma once
// Orders to suppliers and purchase delivery notes: one window per kind
// (NombreDocumento), on the document-editor frame. A delivery note posts its
// stock and purchase prices when saved and takes them back when deleted.

#include "documents/design/frmDocumento.h"
#include "documents/purchase_document/modDocCompras.h"

#include <QString>
#include <cstdint>
#include <vector>

class QComboBox;
class QPushButton;

class frmDocCompras : public frmDocumento {
    Q_OBJECT
public:
    explicit frmDocCompras(QWidget* padre = nullptr);
    // Registers "frmDocCompras" in the window registry.
    static void Registrar();

    QComboBox* comPortes = nullptr;

    // The supplier's terms for new lines, kept by the cycle.
    std::int32_t clase_descuento() const { return Ciclo()->CondicionesParte().claseDescuento; }
    QString regimen_impuestos() const { return Ciclo()->CondicionesParte().impuestos; }
    // The line rules, on a row of the grid.
    bool carga_articulo(int fila, const QString& referencia);
    void comprueba_minimo_compra(int fila, const QString& cantidad);
    void calcula_cantidad(int fila);
    // The work's name beside a line's work, when its code is confirmed.
    void nombre_obra_linea(int fila, const QString& codigo);
    // The function keys of the line grid and its editor (F4, F12).
    void teclas_editor(int tecla);
    // The header rules when a box is left.
    void bdCampo_LostFocus(int caja) override;

protected:
    // An invoice window lays the commercial data and the carriage on its
    // first tab and leaves the second to its payments: no invoiced mark, no
    // conversion, no shipping or tools tab.
    frmDocCompras(QWidget* padre, bool factura);
    DatosDocumento CrearDatos() const override;
    void inicializa_textos() override;
    int PrimerCampoPestana(int pestana) const override;
    QWidget* PrimerControlPestana(int pestana) const override;
    void LimpiarOtros() override;

private:
    void ConfigurarRejilla();
    // The invoice window's grid goes on from a line's work to the work's
    // name, and F12 ends the lines from Precio.
    bool factura_ = false;
    void BuscarDescuento();
    void BuscarObra();
    void ReglaProveedor();
    void LimpiarProveedor();
};
