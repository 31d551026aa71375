#pragma once
// "AGENDA.MDB", the desk file every company shares: the appointment book's
// days in [Agenda] and the phone book's tabs in [Telefonos]. Each window
// opens its own connection on it, apart from the company's database.

#include "platform/db/BaseDatos.h"

#include <QDate>
#include <QString>
#include <vector>

inline const QString kFicheroAgenda = QStringLiteral("AGENDA.MDB");
inline const QString kTablaAgenda = QStringLiteral("Agenda");
inline const QString kTablaTelefonos = QStringLiteral("Telefonos");

// The file of the working folder, by its relative name: 3024 when it is
// missing, 3343 when it is no database.
db::BaseDatos AbrirFicheroAgenda(bool soloLectura = false);

// --- the appointment book

// The half-hour slots of a day, from 7:00 (line 1) to 24:00 (line 35).
inline constexpr int kLineasAgenda = 35;
// The time label of a line: "7:00", "7:30" ... "24:00".
QString HoraDeLinea(int linea);

struct Cita {
    int linea = 0;   // 1 to 35
    QString hora;    // the time cell as typed, at most 5 characters
    QString texto;   // the appointment; an empty one is not stored
};

// The book on its own connection, checked to hold [Agenda] (3078 when not).
db::BaseDatos AbrirAgenda();
// The stored slots of a day, in their stored order (the day is bound as its
// stored text, never written into the SQL).
std::vector<Cita> LeerDia(db::BaseDatos& bd, const QDate& dia);
// Replaces the day by the slots given, those with a text only. One
// transaction: when any step fails the stored day stays whole and the error
// reaches the caller.
void GuardarDia(db::BaseDatos& bd, const QDate& dia, const std::vector<Cita>& citas);

// --- the phone book

// Twelve tabs of 50 lines each; a tab is stored by its number as text.
inline constexpr int kPestanasTelefonos = 12;
inline constexpr int kLineasTelefonos = 50;

struct Telefono {
    int linea = 0;  // 1 to 50
    QString nombre;
    QString telefono;  // never empty in a stored row
    QString correo;
};

// The phone book on its own connection, checked to hold [Telefonos] with an
// index (3078, 3015 when not).
db::BaseDatos AbrirTelefonos();
// The stored entries of a tab whose line is one of the grid's (1 to 50).
std::vector<Telefono> LeerPestana(db::BaseDatos& bd, int pestana);
// Replaces the tab by the lines given, those with a telephone only. One
// transaction, as GuardarDia.
void GuardarPestana(db::BaseDatos& bd, int pestana, const std::vector<Telefono>& lineas);
