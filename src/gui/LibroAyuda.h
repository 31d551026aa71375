#pragma once
// The program's help file read through Qt Help: the collection it needs is
// made in the user's own data folder from the help file beside the program,
// and a page is found by the identifiers the help build gives each page
// (its topic numbers, its window's name). No widgets: the help window shows
// what this finds.

#include <QHelpLink>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QHelpEngine;

namespace manual {

inline const QString kEspacioNombres = QStringLiteral("es.norvalte.brevantilo");
inline const QString kCarpetaVirtual = QStringLiteral("ayuda");
inline const QString kNombreFichero = QStringLiteral("Brevantilo.qch");

// The identifiers of a page: a topic number, a window's registered name, and
// both at once (a window's own page among several that share a number).
QString IdTema(int tema);
QString IdVentana(const QString& ventana);
QString IdTemaVentana(int tema, const QString& ventana);

// The address of a file of the help ("contenido.html", "paginas/x.html").
QUrl Direccion(const QString& fichero);

// The words of an index entry or of what the user typed, as they are
// compared: lower case, no accents, each in the singular, without the small
// words ("de", "la", "y"...), so that "copia de seguridad" meets "Copias de
// Seguridad".
QStringList Palabras(const QString& texto);
// The entry with its first words in the other number ("copias de
// seguridad" → "copia de seguridad", "remesa" → "remesas"); empty when it
// has none to change.
QString OtroNumero(const QString& clave);

// What the help knows of a page to rank it for a word: its titles (its own,
// then those of the menu items that lead to it), whether it is a window's
// page, and its index entries, its own subject first.
struct ClavesPagina {
    QString fichero;
    QStringList titulos;
    bool deVentana = false;
    QStringList claves;
};
// The file "claves.txt" of the help, written by its build, and read back.
inline const QString kFicheroClaves = QStringLiteral("claves.txt");
QByteArray EscribirClaves(const QList<ClavesPagina>& paginas);
QList<ClavesPagina> LeerClaves(const QByteArray& datos);
// How likely a page is the one meant by the words typed: 0 when no entry or
// title of the page holds them. The page one of whose titles is the words,
// then one of whose titles begins with them, then whose subject (its first
// entry) they are, then that has them as an entry, then one of whose titles
// holds them; a window's page before a task's.
int Afinidad(const ClavesPagina& pagina, const QStringList& palabras);

}  // namespace manual

class LibroAyuda {
public:
    // Opens the help file; Abierto() says whether it could.
    explicit LibroAyuda(const QString& fichero);
    ~LibroAyuda();
    LibroAyuda(const LibroAyuda&) = delete;
    LibroAyuda& operator=(const LibroAyuda&) = delete;

    bool Abierto() const { return abierto_; }
    QHelpEngine* Motor() const { return motor_.get(); }

    QUrl Contenido() const;
    // The page for a window: the one of both its topic and its name, else the
    // one of its name, else the one of its topic; empty when none is there.
    QUrl PaginaDe(int tema, const QString& ventana) const;
    // A file of the help, empty when it has none.
    QByteArray Datos(const QUrl& url) const;

    // The pages that the words typed in the index may mean, the likeliest
    // first (manual::Afinidad, then by title).
    QList<QHelpLink> PaginasDe(const QString& texto) const;
    // The pages of an index entry in that order.
    QList<QHelpLink> Ordenar(const QList<QHelpLink>& paginas, const QString& clave) const;

private:
    QUrl Primera(const QString& id) const;
    QList<manual::ClavesPagina> claves_;
    std::unique_ptr<QHelpEngine> motor_;
    bool abierto_ = false;
};
