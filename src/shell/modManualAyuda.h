#pragma once
// The help pages as the build reads them (ayuda/): their marks, the contents
// page laid out as the main menu, and the Qt Help project made from them.
// The build step that writes the help file and the test that keeps the pages
// true to the windows both read the pages here.

#include "gui/LibroAyuda.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace manual {

// A text the page quotes from the program: clase "ui", "menu", "msg" or "kbd".
struct Marca {
    QString clase;
    QString texto;
};

struct Pagina {
    QString fichero;  // relative to the help's root: "paginas/clientes.html", "contenido.html"
    QString titulo;
    QList<int> temas;
    QString ventana;
    QString apertura;
    QStringList claves;
    QStringList enlaces;   // every href, as written
    QStringList imagenes;  // every img src, as written
    QList<Marca> marcas;
};

// The page at ruta, named fichero within the help.
Pagina LeerPagina(const QString& ruta, const QString& fichero);
// Every "*.html" of the folder ayuda/paginas under raiz, by name.
QList<Pagina> LeerPaginas(const QString& raiz);

// The picture a page of a window shows: "<apertura or ventana>.png".
QString IdImagen(const QString& src);

// Every path of the main menu tree.
QStringList RutasMenu();

// The page a menu item opens: the one opened through it, else the one of its
// window opened no particular way, else the page of its window (of any
// window, for an item that opens none) that has the item's title among its
// entries, else its window's only page; nullptr when none is present.
const Pagina* PaginaDeItem(const QList<Pagina>& paginas, const QString& item);

// The contents, arranged as the main menu (every item with a page, once, under
// its page's title when the page is its own, else under the item's), then
// the other windows (one entry a window) and the task pages, as nested
// entries (nivel 0 a heading).
struct Entrada {
    int nivel;
    QString titulo;
    QString fichero;  // empty for a heading
};
QList<Entrada> Indice(const QList<Pagina>& paginas);

// The index entries of every page: its own, its title, the titles of the
// menu items that lead to it (their menu path where one title stands for
// several items), and each of them in the other number.
QList<ClavesPagina> Claves(const QList<Pagina>& paginas);

// The contents page: the template with its "<!-- indice -->" mark replaced by
// the index as nested lists linking every page.
QString Contenido(const QString& plantilla, const QList<Pagina>& paginas);

// The Qt Help project of the contents page (as written), the pages, the
// style sheet and the pictures listed.
QString Proyecto(const Pagina& contenido, const QList<Pagina>& paginas, const QStringList& imagenes);

// The help's folder salida made from the sources: the style sheet and the
// pages copied, the contents page written. False when a file could not be.
bool PrepararAyuda(const QString& fuente, const QString& salida, const QList<Pagina>& paginas);
// salida/Brevantilo.qhp, the project of the folder PrepararAyuda made, with
// the pictures of imagenes/ listed.
bool EscribirProyecto(const QString& salida, const QList<Pagina>& paginas, const QStringList& imagenes);

}  // namespace manual
