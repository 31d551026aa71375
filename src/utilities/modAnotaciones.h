#pragma once
// The dated notes of a master record, kept in [Anotaciones]: the words of
// each master table, and the notes read and written as a whole.

#include <QString>
#include <optional>
#include <vector>

inline const QString kTablaAnotaciones = QStringLiteral("Anotaciones");

// The fields a notes window names its record by.
struct VocabularioAnotaciones {
    QString campoCodigo;  // "Referencia" for articles, "Codigo" for the others
    QString campoNombre;  // the field that gives the record's name
};
// The six master tables that keep notes; nullopt for any other.
std::optional<VocabularioAnotaciones> VocabularioDe(const QString& fichero);

struct Anotacion {
    QString fecha;        // free text, never read as a date
    QString descripcion;
};

// The record's notes in line order; fichero and codigo are bound values, so
// any character in a code is taken literally.
std::vector<Anotacion> LeerAnotaciones(const QString& fichero, const QString& codigo);
// Replaces the record's notes with the lines given, numbered 1 to n in their
// order, blank ones included. One transaction: when any step fails the
// stored notes stay as they were and the error reaches the caller.
void EscribirAnotaciones(const QString& fichero, const QString& codigo, const std::vector<Anotacion>& lineas);
