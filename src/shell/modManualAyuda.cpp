/*
 * Reads the help's HTML pages into Pagina records and turns them, together with the main menu's
 * item table, into the files of a Qt Help project. ItemsDelMenu walks the menu and finds the page
 * of each item; Indice and Claves derive the contents tree and the index entries from that list.
 * Contenido renders the tree as HTML lists, and Proyecto renders both as XML. PrepararAyuda has to
 * run before EscribirProyecto, which reads the contents page back from the output folder.
 */
#include "shell/modManualAyuda.h"

#include "shell/Comandos.h"
#include "shell/MenuPrincipal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

namespace manual {

namespace {

// The text of a bit of HTML: tags out, entities read, spaces joined.
QString Texto(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The pattern wants name directly followed by content, both in double quotes; a meta tag written
// another way reads as absent and gives an empty string.
QString Meta(const QString& html, const QString& nombre) {
    const QRegularExpression re(QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"").arg(QRegularExpression::escape(nombre)),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(html);
    return m.hasMatch() ? Texto(m.captured(1)) : QString();
}

// Both names go into the pattern unescaped, so they must be plain words. Values come back in page
// order, repeats included, with their entities not decoded.
QStringList Atributos(const QString& html, const QString& etiqueta, const QString& atributo) {
    QStringList r;
    const QRegularExpression re(QStringLiteral("<%1\\b[^>]*\\s%2=\"([^\"]*)\"").arg(etiqueta, atributo),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();) r << it.next().captured(1);
    return r;
}

// Takes the access-key marks out of a menu title. A doubled ampersand stands for a real one, so it
// is parked as character 1 while the single ones go: "A && &B" becomes "A & B".
QString SinAcceso(const char* titulo) {
    QString t = QString::fromUtf8(titulo);
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

QString Escapar(const QString& t) { return t.toHtmlEscaped(); }

}  // namespace

// A file that cannot be opened gives a page with only fichero set, and no error is reported.
Pagina LeerPagina(const QString& ruta, const QString& fichero) {
    Pagina p;
    p.fichero = fichero;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return p;
    const QString html = QString::fromUtf8(f.readAll());
    const auto t = QRegularExpression(QStringLiteral("<title>(.*?)</title>"), QRegularExpression::DotMatchesEverythingOption).match(html);
    p.titulo = t.hasMatch() ? Texto(t.captured(1)) : QString();
    // A word that is not a number becomes tema 0, since toInt gives 0 on failure.
    for (const QString& n : Meta(html, QStringLiteral("temas")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) p.temas << n.toInt();
    p.ventana = Meta(html, QStringLiteral("ventana"));
    p.apertura = Meta(html, QStringLiteral("apertura"));
    for (const QString& c : Meta(html, QStringLiteral("claves")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) p.claves << c.trimmed();
    p.enlaces = Atributos(html, QStringLiteral("a"), QStringLiteral("href"));
    p.imagenes = Atributos(html, QStringLiteral("img"), QStringLiteral("src"));
    const QRegularExpression marca(QStringLiteral("<span\\s+class=\"(ui|menu|msg)\"\\s*>(.*?)</span>|<kbd>(.*?)</kbd>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Group 3 belongs to the kbd branch, and group 1 is never empty for a span. Testing both
        // keeps an empty kbd, whose group 3 has no length, from being taken for a span.
        if (m.capturedLength(3) || m.captured(1).isEmpty())
            p.marcas.push_back({QStringLiteral("kbd"), Texto(m.captured(3))});
        else
            p.marcas.push_back({m.captured(1), Texto(m.captured(2))});
    }
    return p;
}

QList<Pagina> LeerPaginas(const QString& raiz) {
    QList<Pagina> r;
    const QDir d(QDir(raiz).filePath(QStringLiteral("paginas")));
    // Sorting by name fixes the order of the list. PaginaDeItem and Indice take the first page
    // that fits, so file names decide between rivals.
    for (const QString& n : d.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        r << LeerPagina(d.filePath(n), QStringLiteral("paginas/") + n);
    return r;
}

// Only a png directly inside ../imagenes/ has an id: "../imagenes/clientes.png" gives "clientes",
// while a subfolder or another extension gives an empty string.
QString IdImagen(const QString& src) {
    static const QRegularExpression re(QStringLiteral("^\\.\\./imagenes/([^/]+)\\.png$"));
    const auto m = re.match(src);
    return m.hasMatch() ? m.captured(1) : QString();
}

namespace {

// The path of every item of the menu tree, by name.
const QHash<QString, QString>& Rutas() {
    static const QHash<QString, QString> r = [] {
        QHash<QString, QString> rutas;
        int cuantos = 0;
        const menu::Item* items = menu::Items(cuantos);
        // Holds the latest title seen at each depth, so joining slots 1 to it.nivel gives the
        // path; titles left over from a deeper branch are not read. This needs each menu to come
        // before its items in the table, and no depth above 3.
        QString nivel[4];
        for (int i = 0; i < cuantos; ++i) {
            const menu::Item& it = items[i];
            if (it.marcas & menu::Separador) continue;
            nivel[it.nivel] = SinAcceso(it.titulo);
            QStringList partes;
            for (int n = 1; n <= it.nivel; ++n) partes << nivel[n];
            rutas.insert(QString::fromUtf8(it.nombre), partes.join(QString::fromUtf8(" › ")));
        }
        return rutas;
    }();
    return r;
}

}  // namespace


QStringList RutasMenu() {
    QStringList r = Rutas().values();
    r.sort();
    return r;
}

namespace {

// A menu item's page that is not its own: among its window's pages the one
// that names the item among its entries, else its window's only page; for
// an item that opens no window, a page that names it and quotes its path.
const Pagina* PaginaPrestada(const QList<Pagina>& paginas, const QString& item, const QString& titulo) {
    // An item that opens no window needs both signs, its path quoted and its title among the
    // entries; the last return refuses a page that only quotes the path. An item with a window
    // gets nullptr when several pages share that window and none names it.
    const QString ventana = VentanaDeComando(item);
    const QStringList palabras = Palabras(titulo);
    const QString ruta = Rutas().value(item);
    QList<const Pagina*> suyas;
    for (const Pagina& p : paginas) {
        if (ventana.isEmpty()) {
            bool citada = false;
            for (const Marca& m : p.marcas) citada = citada || (m.clase == QLatin1String("menu") && m.texto == ruta);
            if (!citada) continue;
        } else if (p.ventana != ventana) {
            continue;
        }
        suyas << &p;
        for (const QString& c : p.claves)
            if (Palabras(c) == palabras) return &p;
    }
    return !ventana.isEmpty() && suyas.size() == 1 ? suyas.first() : nullptr;
}

QString TituloDeItem(const QString& item) {
    int cuantos = 0;
    const menu::Item* items = menu::Items(cuantos);
    for (int i = 0; i < cuantos; ++i)
        if (item == QLatin1String(items[i].nombre)) return SinAcceso(items[i].titulo);
    return QString();
}

// The page of a menu item and whether it is the item's own.
const Pagina* PaginaDeItem(const QList<Pagina>& paginas, const QString& item, bool& propia) {
    // A page reached by either of the first two searches counts as the item's own. A borrowed
    // page, or none, leaves propia false, which stops ItemsDelMenu from putting the page's title
    // in place of the item's.
    propia = true;
    for (const Pagina& p : paginas)
        if (p.apertura == item) return &p;
    const QString ventana = VentanaDeComando(item);
    if (!ventana.isEmpty())
        for (const Pagina& p : paginas)
            if (p.ventana == ventana && p.apertura.isEmpty()) return &p;
    propia = false;
    return PaginaPrestada(paginas, item, TituloDeItem(item));
}

// Every item of the menu tree in order, with its page, and each menu and
// submenu as a heading before its items.
struct ItemIndice {
    Entrada entrada;
    QString item;
    QString ruta;  // "Listados › Ficheros › Artículos"
    bool propia = false;
};

QList<ItemIndice> ItemsDelMenu(const QList<Pagina>& paginas) {
    QList<ItemIndice> r;
    int cuantos = 0;
    const menu::Item* items = menu::Items(cuantos);
    QString nivel[4];
    for (int i = 0; i < cuantos; ++i) {
        const menu::Item& it = items[i];
        // Items marked FueraDeUso are skipped here but not in Rutas, so they still have a path
        // although they get no contents entry.
        if ((it.marcas & menu::Separador) || (it.marcas & menu::FueraDeUso)) continue;
        nivel[it.nivel] = SinAcceso(it.titulo);
        QStringList partes;
        for (int n = 1; n <= it.nivel; ++n) partes << nivel[n];
        // Menu depth 1 becomes nivel 0, a heading. Below it, an item that is not a submenu must
        // find a page or is dropped; menus and submenus stay, with an empty fichero.
        ItemIndice e{{it.nivel - 1, nivel[it.nivel], QString()}, QString::fromUtf8(it.nombre), partes.join(QString::fromUtf8(" › "))};
        if (it.nivel > 1 && !(it.marcas & menu::Submenu)) {
            const Pagina* p = PaginaDeItem(paginas, e.item, e.propia);
            if (!p) continue;
            e.entrada.fichero = p->fichero;
        }
        r << e;
    }
    // A page only one item leads to, its own, goes under its page's title;
    // a page several items share under each item's.
    QHash<QString, int> veces;
    // The counts need the whole list, so titles change in a second pass. Only entrada.titulo is
    // replaced: ruta keeps the menu's title, which Claves still reads.
    for (const ItemIndice& i : r) ++veces[i.entrada.fichero];
    for (ItemIndice& i : r)
        if (i.propia && veces.value(i.entrada.fichero) == 1)
            for (const Pagina& p : paginas)
                if (p.fichero == i.entrada.fichero) i.entrada.titulo = p.titulo;
    return r;
}

}  // namespace

// The result points into paginas, so the caller's list must outlive it and stay unchanged
// meanwhile.
const Pagina* PaginaDeItem(const QList<Pagina>& paginas, const QString& item) {
    bool propia = false;
    return PaginaDeItem(paginas, item, propia);
}

QList<Entrada> Indice(const QList<Pagina>& paginas) {
    QList<Entrada> r;
    QSet<QString> puestas;
    // A menu or submenu is written only when some page hangs from it.
    QList<Entrada> pendientes;
    for (const ItemIndice& i : ItemsDelMenu(paginas)) {
        // The pending headings form a branch. With "Listados" (0) and "Ficheros" (1) waiting, a
        // submenu at 1 first removes "Ficheros", which had no pages; the next item at 2 then
        // writes "Listados", the submenu and itself. Clearing the branch afterwards keeps its
        // headings from being written again for the following item.
        const Entrada& e = i.entrada;
        while (!pendientes.isEmpty() && pendientes.last().nivel >= e.nivel) pendientes.removeLast();
        if (e.fichero.isEmpty()) {
            pendientes << e;
            continue;
        }
        r << pendientes << e;
        pendientes.clear();
        puestas.insert(e.fichero);
    }
    // The pages no item leads to: one a window, then the tasks.
    QList<Entrada> otras, tareas;
    // Starts empty and takes the first leftover page of each window; further leftover pages of
    // that window get no entry.
    QSet<QString> ventanas;
    for (const Pagina& p : paginas) {
        if (puestas.contains(p.fichero)) continue;
        if (p.ventana.isEmpty()) {
            tareas << Entrada{1, p.titulo, p.fichero};
        } else if (!ventanas.contains(p.ventana)) {
            ventanas.insert(p.ventana);
            otras << Entrada{1, p.titulo, p.fichero};
        }
    }
    if (!otras.isEmpty()) r << Entrada{0, QStringLiteral("Otras ventanas"), QString()} << otras;
    if (!tareas.isEmpty()) r << Entrada{0, QStringLiteral("Tareas"), QString()} << tareas;
    return r;
}

QList<ClavesPagina> Claves(const QList<Pagina>& paginas) {
    // The items that lead to each page, by their titles, or by their menu
    // path where one title stands for several items ("Clientes").
    QHash<QString, int> vecesTitulo;
    const QList<ItemIndice> items = ItemsDelMenu(paginas);
    auto tituloDe = [](const ItemIndice& i) { return i.ruta.section(QString::fromUtf8(" › "), -1); };
    for (const ItemIndice& i : items)
        if (!i.entrada.fichero.isEmpty()) ++vecesTitulo[tituloDe(i).toLower()];
    QHash<QString, QStringList> deItems;
    for (const ItemIndice& i : items) {
        if (i.entrada.fichero.isEmpty()) continue;
        // Two items titled "Clientes" that borrow their pages are entered by their full paths,
        // since the bare title would not tell them apart. An item with its own page keeps the
        // short title even then.
        const QString t = vecesTitulo.value(tituloDe(i).toLower()) > 1 && !i.propia ? i.ruta : tituloDe(i);
        if (!deItems.value(i.entrada.fichero).contains(t)) deItems[i.entrada.fichero] << t;
    }
    QList<ClavesPagina> r;
    for (const Pagina& p : paginas) {
        QStringList claves;
        QSet<QString> vistas;
        auto poner = [&](const QString& c) {
            if (c.isEmpty() || vistas.contains(c.toLower())) return;
            vistas.insert(c.toLower());
            claves << c;
        };
        QStringList propias = p.claves;
        propias << p.titulo << deItems.value(p.fichero);
        // All written forms go in before the derived ones. As poner ignores case and keeps the
        // first spelling, a derived form cannot displace a written one.
        for (const QString& c : propias) poner(c);
        for (const QString& c : propias) poner(OtroNumero(c));
        r << ClavesPagina{p.fichero, QStringList{p.titulo} + deItems.value(p.fichero), !p.ventana.isEmpty(), claves};
    }
    return r;
}

QString Contenido(const QString& plantilla, const QList<Pagina>& paginas) {
    // Each entry is an item left open, so that a deeper list goes inside it.
    QString html;
    int abiertas = 0;
    // Counts the open lists, each of which also has its last item open, so closing a level ends
    // the item and then its list.
    auto cerrar = [&](int hasta) {
        for (; abiertas > hasta; --abiertas) html += QStringLiteral("</li>\n</ul>\n");
    };
    for (const Entrada& e : Indice(paginas)) {
        if (e.nivel == 0) {
            cerrar(0);
            html += QStringLiteral("<h2>%1</h2>\n").arg(Escapar(e.titulo));
            continue;
        }
        // For levels 1, 2, 1 the second entry opens a list inside the first item; the third closes
        // that list, then the first item, and only then adds its own.
        if (e.nivel > abiertas) {
            for (; abiertas < e.nivel; ++abiertas) html += QStringLiteral("\n<ul>\n");
        } else {
            cerrar(e.nivel);
            html += QStringLiteral("</li>\n");
        }
        if (e.fichero.isEmpty())
            html += QStringLiteral("<li class=\"grupo\">%1").arg(Escapar(e.titulo));
        else
            html += QStringLiteral("<li><a href=\"%1\">%2</a>").arg(e.fichero, Escapar(e.titulo));
    }
    cerrar(0);
    QString r = plantilla;
    // A template without the mark comes out unchanged, with no index and no error.
    r.replace(QStringLiteral("<!-- indice -->"), html);
    return r;
}

QString Proyecto(const Pagina& contenido, const QList<Pagina>& paginas, const QStringList& imagenes) {
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n");
    x += QStringLiteral("<namespace>%1</namespace>\n<virtualFolder>%2</virtualFolder>\n<filterSection>\n").arg(kEspacioNombres, kCarpetaVirtual);
    // The contents tree: the contents page, the menus under it.
    x += QStringLiteral("<toc>\n<section title=\"Contenido\" ref=\"contenido.html\">\n");
    int abiertas = 0;  // sections open below the contents page
    for (const Entrada& e : Indice(paginas)) {
        // The contents page is the outer section, so every level moves down by one. Levels 0, 1, 1
        // become 1, 2, 2: two sections open, and the second closes before the third opens. A
        // heading has no page, so it refers to contenido.html.
        const int nivel = e.nivel + 1;
        while (abiertas >= nivel) { x += QStringLiteral("</section>\n"); --abiertas; }
        x += QStringLiteral("<section title=\"%1\" ref=\"%2\">\n")
                 .arg(Escapar(e.titulo), e.fichero.isEmpty() ? QStringLiteral("contenido.html") : e.fichero);
        ++abiertas;
    }
    while (abiertas) { x += QStringLiteral("</section>\n"); --abiertas; }
    x += QStringLiteral("</section>\n</toc>\n<keywords>\n");
    QList<Pagina> todas{contenido};
    todas << paginas;
    QHash<QString, QStringList> claves;
    for (const ClavesPagina& c : Claves(paginas)) claves.insert(c.fichero, c.claves);
    for (const Pagina& p : todas) {
        const QString ref = Escapar(p.fichero);
        // Claves covers only paginas; the contents page falls back on the entries read from its
        // own meta tag.
        for (const QString& c : claves.value(p.fichero, p.claves))
            x += QStringLiteral("<keyword name=\"%1\" ref=\"%2\"/>\n").arg(Escapar(c), ref);
        QStringList ids;
        // A page with two temas and a window gets five identifiers: one for each tema, one for the
        // window and one for each pairing. Without a window it gets the first two only.
        for (int t : p.temas) ids << IdTema(t);
        if (!p.ventana.isEmpty()) {
            ids << IdVentana(p.ventana);
            for (int t : p.temas) ids << IdTemaVentana(t, p.ventana);
        }
        // An identifier rides on an entry of the page's own (a nameless one would
        // show as a blank line of the index).
        const QString nombre = Escapar(p.claves.value(0, p.titulo));
        for (const QString& id : ids)
            x += QStringLiteral("<keyword name=\"%1\" id=\"%2\" ref=\"%3\"/>\n").arg(nombre, Escapar(id), ref);
    }
    x += QStringLiteral("</keywords>\n<files>\n<file>contenido.html</file>\n<file>estilo.css</file>\n<file>%1</file>\n").arg(kFicheroClaves);
    for (const Pagina& p : paginas) x += QStringLiteral("<file>%1</file>\n").arg(Escapar(p.fichero));
    for (const QString& i : imagenes) x += QStringLiteral("<file>imagenes/%1</file>\n").arg(Escapar(i));
    x += QStringLiteral("</files>\n</filterSection>\n</QtHelpProject>\n");
    return x;
}

namespace {

bool Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// Writes through Escribir, which truncates an existing target, whereas QFile::copy refuses one;
// the folder can thus be prepared again over an earlier result.
bool Copiar(const QString& de, const QString& a) {
    QFile f(de);
    return f.open(QIODevice::ReadOnly) && Escribir(a, f.readAll());
}

}  // namespace

bool PrepararAyuda(const QString& fuente, const QString& salida, const QList<Pagina>& paginas) {
    const QDir de(fuente), a(salida);
    bool bien = QDir().mkpath(a.filePath(QStringLiteral("paginas"))) && QDir().mkpath(a.filePath(QStringLiteral("imagenes")));
    // The call stands to the left of bien, so it runs even after an earlier failure: the remaining
    // files are still written, and the result is false all the same.
    bien = Copiar(de.filePath(QStringLiteral("estilo.css")), a.filePath(QStringLiteral("estilo.css"))) && bien;
    for (const Pagina& p : paginas) bien = Copiar(de.filePath(p.fichero), a.filePath(p.fichero)) && bien;
    bien = Escribir(a.filePath(kFicheroClaves), EscribirClaves(Claves(paginas))) && bien;
    QFile plantilla(de.filePath(QStringLiteral("contenido.html")));
    if (!plantilla.open(QIODevice::ReadOnly)) return false;
    return Escribir(a.filePath(QStringLiteral("contenido.html")), Contenido(QString::fromUtf8(plantilla.readAll()), paginas).toUtf8()) && bien;
}

bool EscribirProyecto(const QString& salida, const QList<Pagina>& paginas, const QStringList& imagenes) {
    const QDir a(salida);
    // If this page cannot be read, the project is still written, but without keywords for the
    // contents page.
    const Pagina contenido = LeerPagina(a.filePath(QStringLiteral("contenido.html")), QStringLiteral("contenido.html"));
    return Escribir(a.filePath(QStringLiteral("Brevantilo.qhp")), Proyecto(contenido, paginas, imagenes).toUtf8());
}

}  // namespace manual
