#pragma once
// The offers of a test, in the shared company, and their fields read back.

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"

#include <utility>
#include <vector>

namespace pruebas {

inline void Oferta(int codigo, const QString& nombre, const std::vector<std::pair<QString, db::Valor>>& campos = {}) {
    Fila f(BaseDatosCompartida(), QStringLiteral("Ofertas"));
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre);
    for (const auto& [c, v] : campos) f.Con(c, v);
    f.Guardar();
}

// Null when there is no such offer.
inline db::Valor CampoOferta(int codigo, const QString& campo) {
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM Ofertas WHERE Codigo = ?", {db::Identificador::De(campo)}),
                                        {db::Valor(codigo)});
}

}  // namespace pruebas
