#pragma once

#include "platform/printer/Impresion.h"

namespace impresion {

class ProveedorQt : public Proveedor {
public:
    QStringList Impresoras() const override;
    int ImpresoraActual() const override;
    void EstablecerImpresoraActual(int indice) override { actual_ = indice; }
    std::unique_ptr<Superficie> Abrir() override;
    std::unique_ptr<Superficie> AbrirPdf(const QString& fichero) override;
    QStringList Fuentes() const override;

private:
    int actual_ = -1;  // -1: the system's default printer
};

}  // namespace impresion
