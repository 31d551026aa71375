#pragma once
// A secret store kept in memory for tests; with falla set it answers every
// call with an error, as a desktop without a store does.

#include "platform/secrets/Secretos.h"

#include <QHash>

namespace secretos {

class AlmacenMemoria : public Almacen {
public:
    bool falla = false;
    QHash<QString, QString> valores;  // "aplicacion/clave"
    int llamadas = 0;

    Resultado Leer(const QString& aplicacion, const QString& clave, QString& valor) override {
        ++llamadas;
        valor.clear();
        if (falla) return Resultado::Error;
        const auto it = valores.constFind(Nombre(aplicacion, clave));
        if (it == valores.constEnd()) return Resultado::NoEncontrado;
        valor = it.value();
        return Resultado::Correcto;
    }
    Resultado Guardar(const QString& aplicacion, const QString& clave, const QString& valor) override {
        ++llamadas;
        if (falla) return Resultado::Error;
        valores.insert(Nombre(aplicacion, clave), valor);
        return Resultado::Correcto;
    }
    Resultado Borrar(const QString& aplicacion, const QString& clave) override {
        ++llamadas;
        if (falla) return Resultado::Error;
        return valores.remove(Nombre(aplicacion, clave)) ? Resultado::Correcto : Resultado::NoEncontrado;
    }

    static QString Nombre(const QString& aplicacion, const QString& clave) { return aplicacion + QLatin1Char('/') + clave; }
};

}  // namespace secretos
