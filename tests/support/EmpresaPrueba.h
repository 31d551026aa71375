#pragma once
// Company files for tests, made from the catalogue, and a small row builder.

#include "platform/db/BaseDatos.h"

#include <QString>
#include <utility>
#include <vector>

namespace pruebas {

// Writes "<codigo>.MDB" (two digits) in the current folder from the catalogue,
// with its [Datos Empresa] row; returns the file name.
QString CrearEmpresa(int codigo = 1, const QString& nombre = QStringLiteral("Carpintería de Pruebas"));

// Adds one row: Fila(bd, "Clientes").Con("Codigo", 1).Con("Nombre", "X").Guardar();
class Fila {
public:
    Fila(db::BaseDatos& bd, const QString& tabla) : bd_(bd), tabla_(tabla) {}
    Fila& Con(const QString& campo, const db::Valor& valor) {
        valores_.emplace_back(campo, valor);
        return *this;
    }
    void Guardar();

private:
    db::BaseDatos& bd_;
    QString tabla_;
    std::vector<std::pair<QString, db::Valor>> valores_;
};

// Rewrites every Single field of the file as files written before the decimal
// rule hold them: the float widened to double (0.21 as 0.2099999934).
void SimplesComoAntes(db::BaseDatos& bd);
// The rows of a test that runs on both kinds of file: a bool column "antiguo",
// false for the file as typed now, true for one SimplesComoAntes rewrote.
void FilasFicheroAntiguo();

}  // namespace pruebas

namespace pruebas {
// Puts every shared variable back to its value before start-up.
void ReiniciarVariables();
}  // namespace pruebas
