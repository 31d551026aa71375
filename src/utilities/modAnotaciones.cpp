/*
 * Keeps the notes of a master record as one block. VocabularioDe tells which fields name the
 * record, while LeerAnotaciones and EscribirAnotaciones work on the shared database by table name
 * and code. Neither of these two asks VocabularioDe whether the table is one that keeps notes, so
 * that is left to the caller.
 */
#include "utilities/modAnotaciones.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Espacio.h"

#include <QHash>

std::optional<VocabularioAnotaciones> VocabularioDe(const QString& fichero) {
    static const QHash<QString, VocabularioAnotaciones> kVocabulario = {
        {QStringLiteral("Articulos"), {QStringLiteral("Referencia"), QStringLiteral("Descripcion")}},
        {QStringLiteral("Clientes"), {QStringLiteral("Codigo"), QStringLiteral("Razon Social")}},
        {QStringLiteral("Proveedores"), {QStringLiteral("Codigo"), QStringLiteral("Razon Social")}},
        {QStringLiteral("Representantes"), {QStringLiteral("Codigo"), QStringLiteral("Nombre")}},
        {QStringLiteral("Empleados"), {QStringLiteral("Codigo"), QStringLiteral("Nombre")}},
        {QStringLiteral("Obras"), {QStringLiteral("Codigo"), QStringLiteral("Nombre")}},
    };
    // The match is exact, case included: "Clientes" is found, "clientes" gives nullopt.
    const auto it = kVocabulario.constFind(fichero);
    if (it == kVocabulario.constEnd()) return std::nullopt;
    return *it;
}

std::vector<Anotacion> LeerAnotaciones(const QString& fichero, const QString& codigo) {
    std::vector<Anotacion> r;
    db::Recordset rs =
        BaseDatosCompartida().OpenSnapshot("SELECT Fecha, Descripcion FROM Anotaciones WHERE Fichero = ? AND Codigo = ? ORDER BY Linea",
                                           {db::Valor(fichero), db::Valor(codigo)});
    // The line number is not handed out; the place in the vector is all that tells the order.
    for (; !rs.Eof(); rs.MoveNext()) r.push_back({FormatearValor(rs.Field(0)), FormatearValor(rs.Field(1))});
    return r;
}

void EscribirAnotaciones(const QString& fichero, const QString& codigo, const std::vector<Anotacion>& lineas) {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionLocal t(bd);
    // The old rows go first, inside the transaction, so that a shorter list leaves no old lines
    // behind. An empty list just clears the record's notes.
    bd.Execute("DELETE FROM Anotaciones WHERE Fichero = ? AND Codigo = ?", {db::Valor(fichero), db::Valor(codigo)});
    db::Recordset rs = bd.OpenTable(kTablaAnotaciones);
    int linea = 0;
    for (const Anotacion& a : lineas) {
        rs.AddNew();
        rs.SetField(QStringLiteral("Fichero"), db::Valor(fichero));
        rs.SetField(QStringLiteral("Codigo"), db::Valor(codigo));
        // Numbered afresh on each save: if the second of three notes was removed, the other two
        // become 1 and 2.
        rs.SetField(QStringLiteral("Linea"), db::Valor(++linea));
        rs.SetField(QStringLiteral("Fecha"), db::Valor(a.fecha));
        rs.SetField(QStringLiteral("Descripcion"), db::Valor(a.descripcion));
        rs.Update();
    }
    rs.Close();
    t.Confirmar();
}
