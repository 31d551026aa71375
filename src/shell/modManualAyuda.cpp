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

QString Meta(const QString& html, const QString& nombre) {
    const QRegularExpression re(QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"").arg(QRegularExpression::escape(nombre)),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(html);
    return m.hasMatch() ? Texto(m.captured(1)) : QString();
}

QStringList Atributos(const QString& html, const QString& etiqueta, const QString& atributo) {
    QStringList r;
    const QRegularExpression re(QStringLiteral("<%1\\b[^>]*\\s%2=\"([^\"]*)\"").arg(etiqueta, atributo),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();) r << it.next().captured(1);
    return r;
}

QString SinAcceso(const char* titulo) {
    QString t = QString::fromUtf8(titulo);
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

QString Escapar(const QString& t) { return t.toHtmlEscaped(); }

}  // namespace

Pagina LeerPagina(const QString& ruta, const QString& fichero) {
    Pagina p;
    p.fichero = fichero;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return p;
    const QString html = QString::fromUtf8(f.readAll());
    const auto t = QRegularExpression(QStringLiteral("<title>(.*?)</title>"), QRegularExpression::DotMatchesEverythingOption).match(html);
    p.titulo = t.hasMatch() ? Texto(t.captured(1)) : QString();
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
    for (const QString& n : d.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        r << LeerPagina(d.filePath(n), QStringLiteral("paginas/") + n);
    return r;
}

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

const Pagina* PaginaDeItem(const QList<Pagina>& paginas, const QString& item) {
    for (const Pagina& p : paginas)
        if (p.apertura == item) return &p;
    const QString ventana = VentanaDeComando(item);
    if (ventana.isEmpty()) return nullptr;
    for (const Pagina& p : paginas)
        if (p.ventana == ventana && p.apertura.isEmpty()) return &p;
    return nullptr;
}

QList<Entrada> Indice(const QList<Pagina>& paginas) {
    QList<Entrada> r;
    QSet<QString> puestas;
    int cuantos = 0;
    const menu::Item* items = menu::Items(cuantos);
    // A menu or submenu is written only when some page hangs from it.
    QList<Entrada> pendientes;
    for (int i = 0; i < cuantos; ++i) {
        const menu::Item& it = items[i];
        if ((it.marcas & menu::Separador) || (it.marcas & menu::FueraDeUso)) continue;
        if (it.nivel == 1 || (it.marcas & menu::Submenu)) {
            while (!pendientes.isEmpty() && pendientes.last().nivel >= it.nivel - 1) pendientes.removeLast();
            pendientes << Entrada{it.nivel - 1, SinAcceso(it.titulo), QString()};
            continue;
        }
        const Pagina* p = PaginaDeItem(paginas, QString::fromUtf8(it.nombre));
        if (!p || puestas.contains(p->fichero)) continue;
        while (!pendientes.isEmpty() && pendientes.last().nivel >= it.nivel - 1) pendientes.removeLast();
        r << pendientes;
        pendientes.clear();
        // Items of a submenu stay under it: the headings already written are kept.
        puestas.insert(p->fichero);
        r << Entrada{it.nivel - 1, p->titulo, p->fichero};
    }
    QList<Entrada> otras, tareas;
    for (const Pagina& p : paginas) {
        if (puestas.contains(p.fichero)) continue;
        (p.ventana.isEmpty() ? tareas : otras) << Entrada{1, p.titulo, p.fichero};
    }
    if (!otras.isEmpty()) r << Entrada{0, QStringLiteral("Otras ventanas"), QString()} << otras;
    if (!tareas.isEmpty()) r << Entrada{0, QStringLiteral("Tareas"), QString()} << tareas;
    return r;
}

QString Contenido(const QString& plantilla, const QList<Pagina>& paginas) {
    // Each entry is an item left open, so that a deeper list goes inside it.
    QString html;
    int abiertas = 0;
    auto cerrar = [&](int hasta) {
        for (; abiertas > hasta; --abiertas) html += QStringLiteral("</li>\n</ul>\n");
    };
    for (const Entrada& e : Indice(paginas)) {
        if (e.nivel == 0) {
            cerrar(0);
            html += QStringLiteral("<h2>%1</h2>\n").arg(Escapar(e.titulo));
            continue;
        }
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
    for (const Pagina& p : todas) {
        const QString ref = Escapar(p.fichero);
        for (const QString& c : p.claves) x += QStringLiteral("<keyword name=\"%1\" ref=\"%2\"/>\n").arg(Escapar(c), ref);
        QStringList ids;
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
    x += QStringLiteral("</keywords>\n<files>\n<file>contenido.html</file>\n<file>estilo.css</file>\n");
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

bool Copiar(const QString& de, const QString& a) {
    QFile f(de);
    return f.open(QIODevice::ReadOnly) && Escribir(a, f.readAll());
}

}  // namespace

bool PrepararAyuda(const QString& fuente, const QString& salida, const QList<Pagina>& paginas) {
    const QDir de(fuente), a(salida);
    bool bien = QDir().mkpath(a.filePath(QStringLiteral("paginas"))) && QDir().mkpath(a.filePath(QStringLiteral("imagenes")));
    bien = Copiar(de.filePath(QStringLiteral("estilo.css")), a.filePath(QStringLiteral("estilo.css"))) && bien;
    for (const Pagina& p : paginas) bien = Copiar(de.filePath(p.fichero), a.filePath(p.fichero)) && bien;
    QFile plantilla(de.filePath(QStringLiteral("contenido.html")));
    if (!plantilla.open(QIODevice::ReadOnly)) return false;
    return Escribir(a.filePath(QStringLiteral("contenido.html")), Contenido(QString::fromUtf8(plantilla.readAll()), paginas).toUtf8()) && bien;
}

bool EscribirProyecto(const QString& salida, const QList<Pagina>& paginas, const QStringList& imagenes) {
    const QDir a(salida);
    const Pagina contenido = LeerPagina(a.filePath(QStringLiteral("contenido.html")), QStringLiteral("contenido.html"));
    return Escribir(a.filePath(QStringLiteral("Brevantilo.qhp")), Proyecto(contenido, paginas, imagenes).toUtf8());
}

}  // namespace manual
