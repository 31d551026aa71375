#pragma once
// The file the save tests of the database layer write to: a table Notas
// (Codigo, the key, and Texto) holding the row 1 'primera'.

#include "platform/db/BaseDatos.h"

#include <QString>

namespace pruebas {

inline void CrearTablaNotas(const QString& fichero) {
    db::BaseDatos bd = db::BaseDatos::Crear(fichero);
    db::DefinicionTabla t;
    t.nombre = QStringLiteral("Notas");
    t.campos = {db::DefinicionCampo::De(QStringLiteral("Codigo"), db::TipoCampo::Largo),
                db::DefinicionCampo::De(QStringLiteral("Texto"), db::TipoCampo::Memo)};
    t.indices = {db::DefinicionIndice::De(QStringLiteral("PrimaryKey"), {QStringLiteral("Codigo")}, true, true)};
    bd.CreateTable(t);
    bd.Execute("INSERT INTO Notas VALUES (1, 'primera')");
    bd.Close();
}

}  // namespace pruebas
