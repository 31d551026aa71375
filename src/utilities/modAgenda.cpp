/*
 * Keeps the appointment days and the phone tabs of the desk file. A window gets its connection
 * from AbrirAgenda or AbrirTelefonos, which try the table at once, and hands it to the read and
 * save functions. A save deletes the stored day or tab and inserts the rows given, so the caller
 * must pass all of it and not just the changed lines.
 */
#include "utilities/modAgenda.h"

#include "core/modFormato.h"
#include "platform/db/Espacio.h"

db::BaseDatos AbrirFicheroAgenda(bool soloLectura) { return db::BaseDatos::Abrir(kFicheroAgenda, soloLectura); }

QString HoraDeLinea(int linea) {
    const int minutos = 7 * 60 + (linea - 1) * 30;
    return QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

db::BaseDatos AbrirAgenda() {
    db::BaseDatos bd = AbrirFicheroAgenda();
    // Opened and closed just to raise the error here, before the window shows a day.
    db::Recordset rs = bd.OpenTable(kTablaAgenda);
    rs.Close();
    return bd;
}

std::vector<Cita> LeerDia(db::BaseDatos& bd, const QDate& dia) {
    std::vector<Cita> r;
    // No ORDER BY: place a slot by its linea, not by its position in the vector.
    db::Recordset rs = bd.OpenSnapshot("SELECT Linea, Hora, Texto FROM Agenda WHERE Fecha = ?", {db::Valor(dia)});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({static_cast<int>(rs.Field(0).Entero()), FormatearValor(rs.Field(1)), FormatearValor(rs.Field(2))});
    return r;
}

void GuardarDia(db::BaseDatos& bd, const QDate& dia, const std::vector<Cita>& citas) {
    db::TransaccionLocal t(bd);
    bd.Execute("DELETE FROM Agenda WHERE Fecha = ?", {db::Valor(dia)});
    db::Recordset rs = bd.OpenTable(kTablaAgenda);
    for (const Cita& c : citas) {
        // A slot with an hour but no text is dropped, and its hour with it.
        if (c.texto.isEmpty()) continue;
        rs.AddNew();
        rs.SetField(QStringLiteral("Fecha"), db::Valor(dia));
        rs.SetField(QStringLiteral("Linea"), db::Valor(static_cast<std::int16_t>(c.linea)));
        rs.SetField(QStringLiteral("Hora"), db::Valor(c.hora));
        rs.SetField(QStringLiteral("Texto"), db::Valor(c.texto));
        rs.Update();
    }
    rs.Close();
    t.Confirmar();
}

db::BaseDatos AbrirTelefonos() {
    db::BaseDatos bd = AbrirFicheroAgenda();
    db::Recordset rs = bd.OpenTable(kTablaTelefonos);
    // The index is set for the check alone, as the recordset is closed right after.
    rs.SetIndex(bd.FirstIndex(kTablaTelefonos));
    rs.Close();
    return bd;
}

std::vector<Telefono> LeerPestana(db::BaseDatos& bd, int pestana) {
    std::vector<Telefono> r;
    db::Recordset rs =
        bd.OpenSnapshot("SELECT Linea, Nombre, Telefono, Correo FROM Telefonos WHERE Letra = ?", {db::Valor(QString::number(pestana))});
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::int64_t linea = rs.Field(0).Entero();
        // Tested as 64 bits, before the cast to int could change the value.
        if (linea < 1 || linea > kLineasTelefonos) continue;
        r.push_back({static_cast<int>(linea), FormatearValor(rs.Field(1)), FormatearValor(rs.Field(2)), FormatearValor(rs.Field(3))});
    }
    return r;
}

void GuardarPestana(db::BaseDatos& bd, int pestana, const std::vector<Telefono>& lineas) {
    const QString letra = QString::number(pestana);
    db::TransaccionLocal t(bd);
    bd.Execute("DELETE FROM Telefonos WHERE Letra = ?", {db::Valor(letra)});
    db::Recordset rs = bd.OpenTable(kTablaTelefonos);
    for (const Telefono& l : lineas) {
        if (l.telefono.isEmpty()) continue;
        rs.AddNew();
        rs.SetField(QStringLiteral("Letra"), db::Valor(letra));
        rs.SetField(QStringLiteral("Linea"), db::Valor(static_cast<std::int16_t>(l.linea)));
        rs.SetField(QStringLiteral("Nombre"), db::Valor(l.nombre));
        rs.SetField(QStringLiteral("Telefono"), db::Valor(l.telefono));
        rs.SetField(QStringLiteral("Correo"), db::Valor(l.correo));
        rs.Update();
    }
    rs.Close();
    t.Confirmar();
}
