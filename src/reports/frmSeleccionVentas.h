#pragma once
// The sales or purchase lines listed article by article (or by family, or
// with the work as the party) with a subtotal per article and the totals;
// the rows come from the widget-free run of modSeleccionVentas.

#include "reports/VentanaSeleccion.h"

class frmSeleccionVentas : public VentanaSeleccion {
    Q_OBJECT
    Q_PROPERTY(QString tipo MEMBER tipo)
    Q_PROPERTY(QString Modelo MEMBER Modelo)
    Q_PROPERTY(QString Clase MEMBER Clase)

public:
    explicit frmSeleccionVentas(QWidget* padre = nullptr);
    static void Registrar();

    QString Modelo;
    QString Clase;

protected:
    void prepara_listado() override;
    listado::ResultadoSeleccion Ejecutar(const std::array<listado::LimitesSeleccion, 3>& criterios, bool soloSubtotales,
                                         const std::function<void(int)>& progreso) override;
};
