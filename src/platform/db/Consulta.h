#pragma once
// A query read row by row straight from its prepared statement: the light way
// for routines that run the same query once per document over many documents.

#include "platform/db/BaseDatos.h"
#include "platform/db/Conexion.h"

#include <cstdint>
#include <memory>

namespace db {

class Consulta {
public:
    Consulta(BaseDatos& bd, const SentenciaSql& sql, const Parametros& parametros = {});
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    bool Paso();  // true: a row
    int Columnas() const;
    Valor Columna(int i) const;  // typed by the column's declared type
    bool EsNulo(int i) const;
    double Doble(int i) const;   // Null reads as 0
    std::int64_t Entero(int i) const;
    QString Texto(int i) const;

private:
    std::shared_ptr<Conexion> con_;
    std::shared_ptr<Conexion::Preparada> p_;
};

}  // namespace db
