#pragma once
// The program's help file read through Qt Help: the collection it needs is
// made in the user's own data folder from the help file beside the program,
// and a page is found by the identifiers the help build gives each page
// (its topic numbers, its window's name). No widgets: the help window shows
// what this finds.

#include <QString>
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

private:
    QUrl Primera(const QString& id) const;
    std::unique_ptr<QHelpEngine> motor_;
    bool abierto_ = false;
};
