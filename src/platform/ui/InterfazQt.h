/*
 * Declares the class that answers the program's interface calls on the desktop: messages, text
 * entry, choices of file, folder, printer and font, the pointer and the beep.
 */
#pragma once
// The desktop implementation over Qt's dialogs.

#include "platform/ui/Interfaz.h"

namespace ui {

class InterfazQt : public Interfaz {
public:
    Respuesta Mensaje(const QString& texto, Botones botones, Icono icono, const QString& titulo) override;
    QString Entrada(const QString& pregunta, const QString& titulo, const QString& defecto) override;
    ResultadoFichero AbrirFichero(const QString& titulo, const QString& filtro, const QString& inicial) override;
    ResultadoFichero GuardarFichero(const QString& titulo, const QString& filtro, const QString& inicial) override;
    ResultadoFichero ElegirCarpeta(const QString& titulo, const QString& inicial) override;
    bool ElegirImpresora(const QStringList& impresoras, int& elegida, bool& apaisado) override;
    bool ElegirFuente(Fuente& fuente) override;
    void EstablecerPuntero(Puntero p) override;
    Puntero PunteroActual() const override { return puntero_; }
    void Pitido() override;

private:
    // PunteroActual answers from this field alone, so it has to follow each change of pointer.
    Puntero puntero_ = Puntero::Normal;
};

}  // namespace ui
