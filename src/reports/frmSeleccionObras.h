#pragma once
// The purchase lines booked to each work of a range, with a subtotal per work
// and the totals; the rows come from the widget-free run of modSeleccionObras.

#include "reports/VentanaSeleccion.h"

class frmSeleccionObras : public VentanaSeleccion {
    Q_OBJECT
    Q_PROPERTY(QString tipo MEMBER tipo)

public:
    explicit frmSeleccionObras(QWidget* padre = nullptr);
    static void Registrar();

    void genera_listado() { muestra_listado(); }
    void guarda_listado() { graba_fichero(); }
    void abre_documento() { ver_documento(); }

protected:
    void prepara_listado() override;
    listado::ResultadoSeleccion Ejecutar(const std::array<listado::LimitesSeleccion, 3>& criterios, bool soloSubtotales,
                                         const std::function<void(int)>& progreso) override;
};
