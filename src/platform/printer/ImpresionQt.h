/*
 * Prints through Qt on an installed printer or into a PDF file, keeping only the chosen printer's
 * position between calls.
 */
#pragma once

#include "platform/printer/Impresion.h"

namespace impresion {

class ProveedorQt : public Proveedor {
public:
    QStringList Instaladas() const override;
    std::unique_ptr<Superficie> AbrirPdf(const QString& fichero) override;
    QStringList Fuentes() const override;

protected:
    int InstaladaActual() const override;
    // A negative position returns the choice to the system's default printer.
    void EstablecerInstaladaActual(int indice) override { actual_ = indice; }
    std::unique_ptr<Superficie> AbrirInstalada() override;
    int ResolucionInstalada() const override;
    int ResolucionPdf() const override;

private:
    int actual_ = -1;  // -1: the system's default printer
};

}  // namespace impresion
