#pragma once
// The receipt and payment window (and the income and expense one) made of
// plain values, for their record cycle without widgets: the boxes, the state
// list, the name labels and the look-up's answer.

#include "support/VistaRegistroPrueba.h"
#include "treasury/CicloTesoreria.h"

namespace pruebas {

class VistaTesoreria : public VistaRegistroPrueba<VistaMaestro> {
public:
    CicloTesoreria* ciclo = nullptr;
    int estado = -1;
    bool ordenCodigo = true;
    QString elegido;  // the key the look-up answers; empty for none

    // What the user types into a box.
    void Escribir(int i, const QString& t) { PonerTexto(i, t); }

    QString Texto(int i) const override {
        if (i == tesoreria::kEstado) return estado >= 0 ? tesoreria::EstadosRecibo().at(estado) : QString();
        auto it = cajas.find(i);
        return it == cajas.end() ? QString() : it->second;
    }
    void PonerTexto(int i, const QString& t) override {
        cajas[i] = t;
        if (i < tesoreria::kEstado) ciclo->CampoCambiado();  // labels raise no change
    }
    QStringList Entradas(int i) const override { return i == tesoreria::kEstado ? tesoreria::EstadosRecibo() : QStringList{}; }
    int Entrada(int i) const override { return i == tesoreria::kEstado ? estado : -1; }
    void ElegirEntrada(int i, int e) override {
        if (i != tesoreria::kEstado) return;
        estado = e;
        ciclo->CampoCambiado();
    }
    void MostrarPestanaGeneral() override {}
    void LimpiarPestanas() override {
        for (int i : {2, 3, 4}) cajas[tesoreria::kEtiNombre + i].clear();
    }
    bool OrdenCodigoPulsado() const override { return ordenCodigo; }
    QString Etiqueta(int i) const override {
        const tesoreria::TextosTesoreria& t = ciclo->TextosTabla();
        if (i == tesoreria::recibo::kClave) return t.etiquetaClave;
        return t.ingresosGastos ? QStringLiteral("Fecha:") : QStringLiteral("Vencimiento:");
    }
    QString Titulo() const override { return ciclo->TextosTabla().textos[0]; }
    bool ElegirRegistro(const QString&, const QString&, const QString&, QString& r1, QString& r2) override {
        r1 = elegido;
        r2.clear();
        return !elegido.isEmpty();
    }

private:
    void Cambio(int) override {}
};

}  // namespace pruebas
