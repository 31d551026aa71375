#pragma once
// The rescue of a damaged company file: every row that still reads copied
// into a new file beside it ("RESCATE01.MDB"), with the count of what was lost.

#include <QString>
#include <QStringList>

// The rows of a damaged company file that read, copied into a new file beside
// it ("RESCATE01.MDB", a fresh name, with the rights DerechosDeCopiaAparte
// gives, set on the file made, and opened only while its name still leads to
// it: another program's file put there is refused, never written); the
// damaged file is only read, all of it in one state the engine had whole. A
// table that reads whole is copied whole; one whose own pages are sound is
// read without its indexes; one with bad pages gives the rows of its sound
// pages. Every row keeps its number, and the new file's indexes are built
// from the rows.
struct RescateEmpresa {
    QString nuevo;             // the new file's name
    int tablas = 0;            // tables of the damaged file
    // For each table that lost rows: "Clientes (57 filas)" when the count is
    // known (from an index of the table that still reads whole), "Clientes
    // (hasta 60 filas)" when only the row numbers the bad pages covered bound
    // it, "Clientes (filas sin contar)" when nothing does.
    QStringList perdidas;
};
RescateEmpresa RescatarEmpresa(const QString& fichero);
// The rescue with its report, which tells how to put the new file in place of
// the damaged one; errors are reported.
void RescatarEInformar(const QString& fichero);
// Asks whether to rescue what reads of a damaged file, and does it, with the
// count of what was lost; errors are reported.
void OfrecerRescate(const QString& fichero);
