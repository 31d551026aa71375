/*
 * Works on the agenda file directly, beside the windows under test, and sends key events to
 * whichever widget has the focus. The database helpers share no connection: each opens
 * kFicheroAgenda into a local handle. CrearAgendaPrueba replaces the file, so rows stored before
 * that call are gone.
 */
#include "AgendaPrueba.h"

#include "core/Catalogo.h"
#include "support/EmpresaPrueba.h"
#include "utilities/modAgenda.h"

#include <QApplication>
#include <QFile>

namespace pruebas {

void CrearAgendaPrueba() {
    // remove() just returns false when there is no file yet, so a first run passes here too.
    QFile::remove(kFicheroAgenda);
    catalogo::CrearAgenda(kFicheroAgenda);
}

void GuardarCita(const QDate& dia, int linea, const QString& hora, const QString& texto) {
    db::BaseDatos bd = db::BaseDatos::Abrir(kFicheroAgenda);
    // The line number is narrowed to 16 bits, so linea must stay within -32768 to 32767.
    Fila(bd, kTablaAgenda).Con("Fecha", dia).Con("Linea", std::int16_t(linea)).Con("Hora", hora).Con("Texto", texto).Guardar();
}

void GuardarEntrada(const QString& letra, int linea, const QString& nombre, const QString& telefono, const QString& correo) {
    db::BaseDatos bd = db::BaseDatos::Abrir(kFicheroAgenda);
    Fila(bd, kTablaTelefonos)
        .Con("Letra", letra)
        .Con("Linea", std::int16_t(linea))
        .Con("Nombre", nombre)
        .Con("Telefono", telefono)
        .Con("Correo", correo)
        .Guardar();
}

namespace {

// Binds clave to the statement's single "?". Fields 2, "10:30" and "Dentista" become
// "2|10:30|Dentista"; no matching row gives an empty list.
QStringList Filas(const db::SentenciaSql& sql, const db::Valor& clave) {
    QStringList r;
    db::BaseDatos bd = db::BaseDatos::Abrir(kFicheroAgenda, true);
    db::Recordset rs = bd.OpenSnapshot(sql, {clave});
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Field(i).Texto();
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace

QStringList CitasGuardadas(const QDate& dia) {
    return Filas("SELECT Linea, Hora, Texto FROM Agenda WHERE Fecha = ? ORDER BY Linea", db::Valor(dia));
}

QStringList EntradasGuardadas(const QString& letra) {
    return Filas("SELECT Linea, Nombre, Telefono, Correo FROM Telefonos WHERE Letra = ? ORDER BY Linea",
                 db::Valor(letra));
}

void EjecutarEnAgenda(const db::SentenciaSql& sql) {
    db::BaseDatos bd = db::BaseDatos::Abrir(kFicheroAgenda);
    bd.Execute(sql);
}

void Teclear(const QString& texto) {
    // The focus is looked up again per character, since a key may move it.
    for (const QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void Tecla(Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(QApplication::focusWidget(), k, m); }

void Procesar() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace pruebas
