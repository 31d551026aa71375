#pragma once
// A record window made of plain values, for the record cycles without
// widgets, whichever family's view it stands for (Vista derives from
// VistaRegistro): the boxes, check boxes and lists it holds, the enabled
// states, the buttons, the focus, the look-up's answers and its closings. A
// write into a control raises the window's change (Cambio), as a control's
// change event does; a view gives what its own window has beyond that.

#include "masters/design/CicloRegistro.h"

#include <QQueue>
#include <QString>
#include <QStringList>
#include <map>

namespace pruebas {

template <class Vista>
class VistaRegistroPrueba : public Vista {
public:
    std::map<int, QString> cajas;
    std::map<int, bool> casillas;
    std::map<int, QStringList> entradas;
    std::map<int, int> elegidas;
    std::map<int, bool> habilitadas;
    std::map<int, int> limites;  // box, size of its text field
    std::map<QString, bool> botones;
    bool todo = true;
    int foco = -1;
    int cierres = 0;
    // The look-up's answers in turn: chosen or not, its first and second
    // field; none left, nothing is chosen.
    struct Eleccion {
        bool elegido;
        QString primero, segundo;
    };
    QQueue<Eleccion> elecciones;
    QStringList busquedas;  // "tabla|campo1|campo2"

    QString Texto(int i) const override {
        auto it = cajas.find(i);
        return it == cajas.end() ? QString() : it->second;
    }
    void PonerTexto(int i, const QString& t) override {
        cajas[i] = t;
        Cambio(i);  // a program write raises the change event too
    }
    bool Marcado(int i) const override {
        auto it = casillas.find(i);
        return it != casillas.end() && it->second;
    }
    void Marcar(int i, bool m) override {
        casillas[i] = m;
        Cambio(i);
    }
    QStringList Entradas(int i) const override {
        auto it = entradas.find(i);
        return it == entradas.end() ? QStringList() : it->second;
    }
    int Entrada(int i) const override {
        auto it = elegidas.find(i);
        return it == elegidas.end() ? -1 : it->second;
    }
    void ElegirEntrada(int i, int e) override {
        elegidas[i] = e;
        Cambio(i);
    }
    void HabilitarCampo(int i, bool h) override { habilitadas[i] = h; }
    void LimitarCampo(int i, int tamano) override { limites[i] = tamano; }
    void HabilitarTodo(bool h) override {
        todo = h;
        for (auto& [i, c] : cajas) habilitadas[i] = h;
        for (const char* b : {"guardar", "cancelar", "añadir", "eliminar", "ayuda", "salir", "primero", "imprimir"})
            botones[QString::fromUtf8(b)] = h;
    }
    void HabilitarBotones(int modo, bool h) override {
        const QStringList claves = modo == 1 ? QStringList{QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")}
                                             : QStringList{QStringLiteral("guardar"), QStringLiteral("cancelar")};
        for (const QString& c : claves) botones[c] = h;
    }
    void Enfocar(int i) override { foco = i; }
    bool ElegirRegistro(const QString& tabla, const QString& c1, const QString& c2, QString& r1, QString& r2) override {
        busquedas << tabla + QLatin1Char('|') + c1 + QLatin1Char('|') + c2;
        if (elecciones.isEmpty()) return false;  // nothing chosen
        const Eleccion e = elecciones.dequeue();
        r1 = e.primero;
        r2 = e.segundo;
        return e.elegido;
    }
    void Cerrar() override { ++cierres; }

protected:
    // The change event of the control written.
    virtual void Cambio(int indice) = 0;
};

}  // namespace pruebas
