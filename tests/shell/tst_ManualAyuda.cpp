// The help: the manual's pages stay true to the windows they describe (every
// quoted caption, menu path, message and key checked against the real window
// opened offscreen, every link, picture and index entry against the help
// file built from them), every numbered or registered window has its page,
// and F1, Contenido and Buscar open the help window where they should.

#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/LibroAyuda.h"
#include "gui/RegistroVentanas.h"
#include "gui/frmAyuda.h"
#include "gui/modAperturas.h"
#include "gui/modAyuda.h"
#include "shell/Comandos.h"
#include "shell/MenuPrincipal.h"
#include "shell/modManualAyuda.h"
#include "support/CasosVentana.h"
#include "support/PruebaConPrincipal.h"
#include "platform/ui/InterfazQt.h"
#include "Respondedor.h"
#include "platform/printer/ImpresionGrabada.h"
#include "support/Pdf.h"
#include "support/Pruebas.h"
#include "utilities/modAgenda.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QTextDocument>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResult>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTextBlock>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <functional>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

const QString kFuentesAyuda = QStringLiteral(BREVANTILO_FUENTES_AYUDA);
const QString kAyudaConstruida = QStringLiteral(BREVANTILO_AYUDA_CONSTRUIDA);
const QString kFicheroAyuda = QStringLiteral(BREVANTILO_FICHERO_AYUDA);
const QString kFuentesPrograma = QStringLiteral(BREVANTILO_FUENTES_PRUEBAS "/../src");
const QString kAyudaPrueba = QStringLiteral(BREVANTILO_FUENTES_PRUEBAS "/shell/ayuda_prueba");

// A quoted text as a window shows it: no access-key mark, spaces joined.
QString Limpio(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t.simplified();
}

void Poner(QSet<QString>& textos, const QString& t) {
    if (t.trimmed().isEmpty()) return;
    const QString plano = Qt::mightBeRichText(t) ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
    textos.insert(Limpio(plano));
    for (const QString& linea : plano.split(QLatin1Char('\n'))) textos.insert(Limpio(linea));
}

// Every text a window shows: title, labels, captions, tabs, headings, tips.
QSet<QString> TextosDe(const QWidget* ventana) {
    QSet<QString> t;
    QList<const QWidget*> todos{ventana};
    for (const QWidget* w : ventana->findChildren<QWidget*>()) todos << w;
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(ventana->parentWidget())) todos << sub;
    for (const QWidget* w : todos) {
        Poner(t, w->windowTitle());
        Poner(t, w->toolTip());
        Poner(t, w->statusTip());
        if (auto* l = qobject_cast<const QLabel*>(w)) Poner(t, l->text());
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) Poner(t, b->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) Poner(t, g->title());
        if (auto* c = qobject_cast<const QLineEdit*>(w)) Poner(t, c->placeholderText());
        if (auto* p = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < p->count(); ++i) Poner(t, p->tabText(i));
        if (auto* p = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < p->count(); ++i) Poner(t, p->tabText(i));
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) Poner(t, c->itemText(i));
        if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model())
            for (int i = 0; i < v->model()->columnCount(); ++i) Poner(t, v->model()->headerData(i, Qt::Horizontal).toString());
    }
    for (const QAction* a : ventana->findChildren<QAction*>()) {
        Poner(t, a->text());
        Poner(t, a->toolTip());
        Poner(t, a->iconText());
    }
    return t;
}

// The source files of a window's class and of the frames it stands on.
const QHash<QString, QString>& FicherosFuente() {
    static const QHash<QString, QString> f = [] {
        QHash<QString, QString> r;
        for (QDirIterator it(kFuentesPrograma, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString ruta = it.next();
            r.insert(QFileInfo(ruta).fileName(), ruta);
        }
        return r;
    }();
    return f;
}

QString Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString Normalizar(QString tecla) {
    tecla.replace(QStringLiteral("Mayus+"), QString::fromUtf8("Mayús+"));
    tecla.replace(QStringLiteral("Shift+"), QString::fromUtf8("Mayús+"));
    return tecla;
}

// The keys a window takes: its toolbar's commands from the key table, the
// shortcuts of its actions, the keys its texts name, the keys its class's
// code handles, and F1 and Tab, which every window takes.
QSet<QString> TeclasDe(const QWidget* ventana, const QSet<QString>& textos) {
    QSet<QString> k{QStringLiteral("F1"), QStringLiteral("Tab")};
    // A dialog closes on Esc, and Enter presses its default button.
    if (qobject_cast<const QDialog*>(ventana)) {
        k.insert(QStringLiteral("Esc"));
        for (const QPushButton* b : ventana->findChildren<QPushButton*>())
            if (b->isDefault() || b->autoDefault()) k.insert(QStringLiteral("Intro"));
    }
    for (const QAction* a : ventana->findChildren<QAction*>()) {
        if (const QString n = NombreAtajo(a->objectName()); !n.isEmpty()) k.insert(Normalizar(n));
        for (const QKeySequence& s : a->shortcuts()) k.insert(Normalizar(s.toString(QKeySequence::PortableText)));
    }
    static const QRegularExpression nombrada(QString::fromUtf8("(?<![\\w+])((?:(?:Ctrl|Alt|Mayús|Mayus)\\+)*(?:F\\d{1,2}|[A-Z0-9]\\b))"));
    for (const QString& t : textos)
        for (auto it = nombrada.globalMatch(t); it.hasNext();) {
            const QString n = it.next().captured(1);
            if (n.contains(QLatin1Char('+')) || n.startsWith(QLatin1Char('F'))) k.insert(Normalizar(n));
        }
    static const QHash<QString, QString> nombres = {
        {QStringLiteral("Escape"), QStringLiteral("Esc")},       {QStringLiteral("Return"), QStringLiteral("Intro")},
        {QStringLiteral("Enter"), QStringLiteral("Intro")},      {QStringLiteral("Tab"), QStringLiteral("Tab")},
        {QStringLiteral("Delete"), QStringLiteral("Supr")},      {QStringLiteral("Home"), QStringLiteral("Inicio")},
        {QStringLiteral("End"), QStringLiteral("Fin")},          {QStringLiteral("PageUp"), QString::fromUtf8("RePág")},
        {QStringLiteral("PageDown"), QString::fromUtf8("AvPág")}, {QStringLiteral("Up"), QStringLiteral("Flecha arriba")},
        {QStringLiteral("Down"), QStringLiteral("Flecha abajo")},
    };
    static const QRegularExpression clave(QStringLiteral("Qt::Key_(\\w+)"));
    // A key the code asks the key table for, by its command key.
    static const QRegularExpression deLaTabla(QStringLiteral("EsAtajoDe\\([^;]*?\"([^\"]+)\"\\)"));
    for (const QMetaObject* m = ventana->metaObject(); m && m != &QWidget::staticMetaObject && m != &QDialog::staticMetaObject;
         m = m->superClass()) {
        const QString clase = QString::fromLatin1(m->className()).section(QStringLiteral("::"), -1);
        for (const QString& ext : {QStringLiteral(".cpp"), QStringLiteral(".h")}) {
            const QString fuente = Leer(FicherosFuente().value(clase + ext));
            if (fuente.contains(QStringLiteral("IntroEscape")) || fuente.contains(QStringLiteral("TeclasPregunta")))
                k << QStringLiteral("Intro") << QStringLiteral("Esc");
            // The keys its hints and messages name.
            for (auto it = nombrada.globalMatch(fuente); it.hasNext();) {
                const QString n = it.next().captured(1);
                if (n.contains(QLatin1Char('+')) || n.startsWith(QLatin1Char('F'))) k.insert(Normalizar(n));
            }
            for (auto it = deLaTabla.globalMatch(fuente); it.hasNext();)
                if (const QString n = NombreAtajo(it.next().captured(1)); !n.isEmpty()) k.insert(Normalizar(n));
            for (const QString& linea : fuente.split(QLatin1Char('\n')))
                for (auto it = clave.globalMatch(linea); it.hasNext();) {
                    const QString n = it.next().captured(1);
                    QString nombre = nombres.value(n, n);
                    if (linea.contains(QStringLiteral("ControlModifier")) || linea.contains(QStringLiteral("kCtrl")))
                        k.insert(QStringLiteral("Ctrl+") + nombre);
                    if (linea.contains(QStringLiteral("AltModifier"))) k.insert(QStringLiteral("Alt+") + nombre);
                    if (linea.contains(QStringLiteral("ShiftModifier"))) k.insert(QString::fromUtf8("Mayús+") + nombre);
                    k.insert(nombre);
                }
        }
    }
    return k;
}

struct Mensajes {
    QSet<QString> exactos;
    QList<QRegularExpression> conHuecos;
    bool Contiene(const QString& texto) const {
        if (exactos.contains(texto)) return true;
        for (const QRegularExpression& re : conHuecos)
            if (re.match(texto).hasMatch()) return true;
        return false;
    }
};

// The text of a run of adjacent literals, escapes read.
QString TextoLiteral(const QString& literales) {
    static const QRegularExpression parte(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QString texto;
    for (auto p = parte.globalMatch(literales); p.hasNext();) texto += p.next().captured(1);
    texto.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\r"), QStringLiteral("\n"));
    texto.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\t"), QStringLiteral(" "));
    texto.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return texto;
}

// Each line of a message; kHueco stands where the program puts a value.
const QChar kHueco(0x1);

void PonerMensaje(Mensajes& r, QString texto) {
    static const QRegularExpression hueco(QStringLiteral("%\\d"));
    texto.replace(hueco, QString(kHueco));
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        const QString l = linea.simplified();
        if (l.isEmpty()) continue;
        if (!l.contains(kHueco)) {
            r.exactos.insert(l);
            continue;
        }
        // A line that is mostly holes ("%1: %2") would match any text.
        if (QString(l).remove(kHueco).count(QRegularExpression(QStringLiteral("\\w"))) < 6) continue;
        QStringList trozos;
        for (const QString& trozo : l.split(kHueco)) trozos << QRegularExpression::escape(trozo.trimmed());
        r.conHuecos << QRegularExpression(QLatin1Char('^') + trozos.join(QStringLiteral("\\s*.+?\\s*")) + QLatin1Char('$'));
    }
}

// The keys every record window takes from the key table, F1, Intro, Esc and Tab.
QSet<QString> TeclasDeLasBarras() {
    QSet<QString> k{QStringLiteral("F1"), QStringLiteral("Intro"), QStringLiteral("Esc"), QStringLiteral("Tab")};
    for (TipoBarra t : {TipoBarra::Maestro, TipoBarra::Documento, TipoBarra::Recibos, TipoBarra::IngresosGastos, TipoBarra::Formatos})
        for (const BotonFichero& b : BotonesFichero(t))
            if (b.clave)
                if (const QString n = NombreAtajo(QString::fromUtf8(b.clave)); !n.isEmpty()) k.insert(Normalizar(n));
    return k;
}

// The program's message texts: every string literal of its code, adjacent
// literals joined, each line on its own; a "%1", or a value a statement adds
// between two literals with "+", stands for any text.
const Mensajes& MensajesDelPrograma() {
    static const Mensajes m = [] {
        Mensajes r;
        static const QRegularExpression literal(QStringLiteral("\"(?:[^\"\\\\\\n]|\\\\.)*\"(?:\\s*\"(?:[^\"\\\\\\n]|\\\\.)*\")*"));
        for (const QString& ruta : FicherosFuente()) {
            const QString fuente = Leer(ruta);
            for (const QString& sentencia : fuente.split(QLatin1Char(';'))) {
                QStringList textos;
                for (auto it = literal.globalMatch(sentencia); it.hasNext();) textos << TextoLiteral(it.next().captured(0));
                for (const QString& t : textos) PonerMensaje(r, t);
                if (textos.size() > 1 && sentencia.contains(QLatin1Char('+'))) PonerMensaje(r, textos.join(kHueco));
            }
        }
        return r;
    }();
    return m;
}

bool TeclaBienEscrita(const QString& k) {
    static const QRegularExpression re(QString::fromUtf8(
        "^((Ctrl|Alt|Mayús)\\+)*(F([1-9]|1[0-2])|[A-Z0-9]|Esc|Intro|Tab|Supr|Inicio|Fin|RePág|AvPág|Flecha arriba|Flecha abajo)$"));
    return re.match(k).hasMatch();
}

bool MenuDeVentana(const QString& item, const QString& ventana) { return VentanaDeComando(item) == ventana; }

// The pages of links, by their file within the help.
QStringList Ficheros(const QList<QHelpLink>& enlaces) {
    QStringList r;
    for (const QHelpLink& l : enlaces) r << l.url.path().section(QStringLiteral("/ayuda/"), 1);
    return r;
}

// A contents entry: its title, its page, the entries under it.
struct EntradaArbol {
    QString titulo;
    QString fichero;
    QList<EntradaArbol> hijas;
    QString item = {};           // the menu item it stands for
    bool encabezado = false;     // a menu or submenu
};

// The contents tree of a help file, under its "Contenido".
EntradaArbol ArbolDe(const LibroAyuda& libro) {
    QHelpContentModel* modelo = libro.Motor()->contentModel();
    QSignalSpy hecho(modelo, &QHelpContentModel::contentsCreated);
    modelo->createContents(QString());
    if (modelo->isCreatingContents()) hecho.wait(5000);
    std::function<EntradaArbol(QHelpContentItem*)> leer = [&](QHelpContentItem* it) {
        EntradaArbol e{it->title(), it->url().path().section(QStringLiteral("/ayuda/"), 1), {}};
        for (int i = 0; i < it->childCount(); ++i) e.hijas << leer(it->child(i));
        return e;
    };
    QHelpContentItem* raiz = modelo->contentItemAt(modelo->index(0, 0));
    return raiz ? leer(raiz) : EntradaArbol{};
}

// The topic numbers a window carries: its own, and those the menu's items set on it.
QSet<int> TemasDe(const QString& ventana) {
    QSet<int> r;
    if (const int t = TemaDeVentana(ventana)) r.insert(t);
    int cuantos = 0;
    const menu::Item* items = menu::Items(cuantos);
    for (int i = 0; i < cuantos; ++i) {
        const QString item = QString::fromUtf8(items[i].nombre);
        if (const int t = TemaDeComando(item); t && MenuDeVentana(item, ventana)) r.insert(t);
    }
    return r;
}

}  // namespace

class PruebaManualAyuda : public PruebaConPrincipal {
    Q_OBJECT

    // The window a page describes, opened as the page says, and what it shows
    // while open; false when it could not be opened.
    bool AbrirVentana(const manual::Pagina& p, QSet<QString>& textos, QSet<QString>& teclas) {
        bool vista = false;
        auto tomar = [&](QWidget* w) {
            // A tab builds its boxes the first time it is shown.
            for (QTabWidget* pestanas : w->findChildren<QTabWidget*>()) {
                const int antes = pestanas->currentIndex();
                for (int i = 0; i < pestanas->count(); ++i) {
                    pestanas->setCurrentIndex(i);
                    QApplication::processEvents();
                }
                pestanas->setCurrentIndex(antes);
            }
            textos = TextosDe(w);
            teclas = TeclasDe(w, textos);
            vista = true;
        };
        pruebas::AlAbrirModal([&](QWidget* m) { tomar(m); });
        if (!p.apertura.isEmpty()) {
            if (QWidget* w = AbrirDesde(p.apertura); w && !vista) tomar(w);
        } else if (QPointer<QWidget> w = CrearVentana(p.ventana, principal.get())) {
            pruebas::PrepararComoSuAbridor(w, p.ventana);
            if (qobject_cast<QDialog*>(w.data()))
                w->show();
            else
                MostrarVentanaHija(w, principal.get());
            Vaciar();
            if (w && !vista) tomar(w);
            if (w && w->isWindow()) w->close();
            delete w.data();
        }
        if (!vista)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != principal.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) tomar(w);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != principal.get() && w->isVisible()) w->close();
        principal->Area()->closeAllSubWindows();
        Vaciar();
        // What the window said while it opened over the test company is not the pages' business.
        e->ui.Limpiar();
        return vista;
    }

    // What is wrong with the pages under raiz: each problem names the page,
    // the kind of mark and its text. construida, when given, is the help
    // built from them and libro its help file.
    QStringList Problemas(const QString& raiz, const QString& construida, const LibroAyuda* libro) {
        QStringList r;
        QList<manual::Pagina> paginas = manual::LeerPaginas(raiz);
        const QList<manual::Pagina> propias = paginas;
        manual::Pagina contenido = manual::LeerPagina(
            construida.isEmpty() ? QDir(raiz).filePath(QStringLiteral("contenido.html")) : QDir(construida).filePath(QStringLiteral("contenido.html")),
            QStringLiteral("contenido.html"));
        paginas.prepend(contenido);
        const QStringList menu = manual::RutasMenu();
        const QSet<QString> rutas(menu.cbegin(), menu.cend());
        for (const manual::Pagina& p : paginas) {
            auto mal = [&](const QString& que, const QString& texto) { r << QStringLiteral("%1: %2 «%3»").arg(p.fichero, que, texto); };
            if (p.claves.isEmpty()) mal(QStringLiteral("índice"), QStringLiteral("sin entradas"));
            if (libro)
                for (const QString& c : p.claves) {
                    bool esta = false;
                    for (const QHelpLink& l : libro->Motor()->documentsForKeyword(c)) esta = esta || l.url == manual::Direccion(p.fichero);
                    if (!esta) mal(QStringLiteral("índice"), c);
                }
            const QDir aqui(QFileInfo(QDir(raiz).filePath(p.fichero)).path());
            for (const QString& h : p.enlaces) {
                const QString destino = h.section(QLatin1Char('#'), 0, 0);
                if (h.contains(QStringLiteral("://")) || h.startsWith(QStringLiteral("mailto:")) || destino.isEmpty() ||
                    !QFileInfo(aqui.filePath(destino)).isFile() || !destino.endsWith(QStringLiteral(".html")))
                    mal(QStringLiteral("enlace"), h);
            }
            for (const QString& src : p.imagenes) {
                const QString id = manual::IdImagen(src);
                const bool deLaPagina = !id.isEmpty() && (id == p.apertura || id == p.ventana) &&
                                        (VentanaRegistrada(id) || MenuDeVentana(id, p.ventana));
                if (!deLaPagina || (!construida.isEmpty() && !QFileInfo(QDir(construida).filePath(QStringLiteral("imagenes/%1.png").arg(id))).isFile()))
                    mal(QStringLiteral("imagen"), src);
            }
            if (!p.ventana.isEmpty() && !VentanaRegistrada(p.ventana)) mal(QStringLiteral("ventana"), p.ventana);
            if (!p.apertura.isEmpty() && !MenuDeVentana(p.apertura, p.ventana)) mal(QStringLiteral("apertura"), p.apertura);
            for (int t : p.temas)
                if (!TemasDe(p.ventana).contains(t)) mal(QStringLiteral("tema"), QString::number(t));
            // A task page names no window: its keys are those of the record windows' key table.
            QSet<QString> textos, teclas = TeclasDeLasBarras();
            const bool conVentana = !p.ventana.isEmpty() && VentanaRegistrada(p.ventana);
            if (conVentana && !AbrirVentana(p, textos, teclas)) mal(QStringLiteral("ventana"), QStringLiteral("no se abre"));
            for (const manual::Marca& m : p.marcas) {
                if (m.clase == QLatin1String("menu")) {
                    if (!rutas.contains(m.texto)) mal(m.clase, m.texto);
                } else if (m.clase == QLatin1String("msg")) {
                    if (!MensajesDelPrograma().Contiene(m.texto)) mal(m.clase, m.texto);
                } else if (m.clase == QLatin1String("kbd")) {
                    if (!TeclaBienEscrita(m.texto) || !teclas.contains(m.texto)) mal(m.clase, m.texto);
                } else if (!conVentana || !textos.contains(m.texto)) {
                    mal(m.clase, m.texto);
                }
            }
        }
        // Two pages of one number must be of different windows.
        QSet<QString> temas;
        for (const manual::Pagina& p : propias)
            for (int t : p.temas) {
                const QString clave = manual::IdTemaVentana(t, p.ventana);
                if (temas.contains(clave)) r << QStringLiteral("%1: tema repetido «%2»").arg(p.fichero).arg(t);
                temas.insert(clave);
            }
        return r;
    }

    // The help of the fixture pages, built as the build builds it: the
    // build step, then Qt's generator.
    QString ConstruirPrueba() {
        const QString salida = QDir::current().filePath(QStringLiteral("ayuda_prueba"));
        const QString qch = QDir::current().filePath(QStringLiteral("Prueba.qch"));
        QProcess paso;
        paso.start(QStringLiteral(BREVANTILO_CONSTRUIR_AYUDA), {kAyudaPrueba, salida});
        if (!paso.waitForFinished(60000) || paso.exitStatus() != QProcess::NormalExit || paso.exitCode() != 0) return QString();
        QProcess generador;
        generador.start(QStringLiteral(BREVANTILO_QHELPGENERATOR),
                        {QStringLiteral("-s"), salida + QStringLiteral("/Brevantilo.qhp"), QStringLiteral("-o"), qch});
        if (!generador.waitForFinished(30000) || generador.exitCode() != 0) return QString();
        return qch;
    }

    // Where the keys typed in a window go.
    static QWidget* Foco(QWidget* ventana) {
        if (QWidget* f = QApplication::focusWidget()) return f;
        return ventana->focusWidget() ? ventana->focusWidget() : ventana;
    }

    frmAyuda* VentanaAyuda() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<frmAyuda*>(w); a && a->isVisible()) return a;
        return nullptr;
    }

    QString qchPrueba_;

private slots:
    void initTestCase() {
        RegistrarVentanas();
        InstalarTeclaAyuda();
        qchPrueba_ = ConstruirPrueba();
        QVERIFY(!qchPrueba_.isEmpty());
    }
    void init() {
        AbrirPrincipal();
        PonerFicheroAyuda(qchPrueba_);
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAyuda*>(w)) w->close();
        CerrarPrincipal();
        PonerFicheroAyuda(QString());
    }

    // The manual's pages, checked against the windows and the help file the build made.
    void paginasFieles() {
        // What the desk utilities need to stay open: their own file, and an
        // SMS account (with no service address nothing is asked of it).
        catalogo::CrearAgenda(kFicheroAgenda);
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("usuario"));
        QVERIFY(GuardarContrasenaSMS(QStringLiteral("s3cr3t")));
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Taller"));
        GuardarOpcion(QStringLiteral("DireccionSMS"), QString());
        PonerFicheroAyuda(kFicheroAyuda);
        LibroAyuda libro(kFicheroAyuda);
        QVERIFY(libro.Abierto());
        const QStringList problemas = Problemas(kFuentesAyuda, kAyudaConstruida, &libro);
        // One line each: a long failure message is cut, and every fault must be seen.
        for (const QString& p : problemas) qWarning("%s", qPrintable(p));
        QVERIFY2(problemas.isEmpty(), qPrintable(QStringLiteral("%1 problemas en el manual").arg(problemas.size())));
    }

    // Every topic number a window carries, and every registered window, has a page.
    void cadaVentanaTienePagina() {
        const QList<manual::Pagina> paginas = manual::LeerPaginas(kFuentesAyuda);
        QSet<int> conPagina;
        QSet<QString> ventanas;
        for (const manual::Pagina& p : paginas) {
            for (int t : p.temas) conPagina.insert(t);
            ventanas.insert(p.ventana);
        }
        QStringList faltan;
        QSet<int> temas;
        int cuantos = 0;
        const menu::Item* items = menu::Items(cuantos);
        for (int i = 0; i < cuantos; ++i)
            if (const int t = TemaDeComando(QString::fromUtf8(items[i].nombre))) temas.insert(t);
        for (const QString& v : VentanasConTema()) temas.insert(TemaDeVentana(v));
        QList<int> ordenados(temas.cbegin(), temas.cend());
        std::sort(ordenados.begin(), ordenados.end());
        for (int t : ordenados)
            if (!conPagina.contains(t)) faltan << QStringLiteral("tema %1").arg(t);
        for (const QString& v : VentanasRegistradas())
            if (!ventanas.contains(v)) faltan << QStringLiteral("ventana %1").arg(v);
        QVERIFY2(faltan.isEmpty(), qPrintable(QStringLiteral("Sin página: ") + faltan.join(QStringLiteral(", "))));
    }

    // The checker itself, on pages with right marks and one page with a wrong
    // mark of each kind: only the wrong ones are reported.
    void revisorSenalaErrores() {
        LibroAyuda libro(qchPrueba_);
        QVERIFY(libro.Abierto());
        QStringList problemas = Problemas(kAyudaPrueba, QDir::current().filePath(QStringLiteral("ayuda_prueba")), &libro);
        problemas.sort();
        const QString e = QStringLiteral("paginas/errores.html: ");
        QStringList esperados{
            e + QString::fromUtf8("ui «Cliente de otro programa»"),
            e + QString::fromUtf8("menu «Fichero › Clientes de otro programa»"),
            e + QString::fromUtf8("msg «Este aviso no lo da el programa.»"),
            e + QString::fromUtf8("kbd «Ctrl+Q»"),
            e + QString::fromUtf8("kbd «Control+G»"),
            e + QString::fromUtf8("enlace «no-existe.html»"),
            e + QString::fromUtf8("imagen «../imagenes/frmProveedores.png»"),
            e + QString::fromUtf8("índice «sin entradas»"),
            e + QString::fromUtf8("tema «4005»"),
            QStringLiteral("paginas/ventana-falsa.html: ") + QString::fromUtf8("ventana «frmInexistente»"),
            QStringLiteral("paginas/tarea-prueba.html: ") + QString::fromUtf8("kbd «F9»"),
        };
        esperados.sort();
        QVERIFY2(problemas == esperados, qPrintable(problemas.join(QLatin1Char('\n'))));
    }

    // A window's page by its number and name, in the help file itself.
    void paginaDe_data() {
        QTest::addColumn<int>("tema");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("presupuestos") << 4001 << "frmDocVentas" << "paginas/presupuestos.html";
        QTest::newRow("albaranes") << 4004 << "frmDocVentas" << "paginas/albaranes.html";
        QTest::newRow("número compartido, página propia") << 2006 << "frmBic" << "paginas/bic.html";
        QTest::newRow("número compartido, su dueña") << 2006 << "frmOfertas" << "paginas/ofertas.html";
        QTest::newRow("sólo el número") << 4004 << "" << "paginas/albaranes.html";
        QTest::newRow("sólo el nombre") << 0 << "frmBic" << "paginas/bic.html";
        QTest::newRow("ni número ni nombre") << 0 << "frmUtiCalculadora" << "";
    }
    void paginaDe() {
        QFETCH(int, tema);
        QFETCH(QString, ventana);
        QFETCH(QString, pagina);
        LibroAyuda libro(qchPrueba_);
        QVERIFY(libro.Abierto());
        QCOMPARE(libro.PaginaDe(tema, ventana), pagina.isEmpty() ? QUrl() : manual::Direccion(pagina));
        if (!pagina.isEmpty()) QVERIFY(libro.Datos(libro.PaginaDe(tema, ventana)).contains("<h1>"));
    }

    // A page's picture is the real window, made by the build step and held in
    // the help file; the help window shows it with the page.
    void imagenDeVentana() {
        LibroAyuda libro(qchPrueba_);
        QVERIFY(libro.Abierto());
        const QImage foto = QImage::fromData(libro.Datos(manual::Direccion(QStringLiteral("imagenes/mnuVenPresupuestos.png"))));
        QVERIFY(!foto.isNull());
        QVERIFY2(foto.width() >= 400 && foto.width() <= 1024 && foto.height() >= 300 && foto.height() <= 768,
                 qPrintable(QStringLiteral("%1x%2").arg(foto.width()).arg(foto.height())));
        QSet<QRgb> colores;
        for (int y = 0; y < foto.height(); y += 7)
            for (int x = 0; x < foto.width(); x += 7) colores.insert(foto.pixel(x, y));
        QVERIFY(colores.size() > 8);  // a drawn window, not a blank
        QVERIFY(AbrirDesde(QStringLiteral("mnuVenPresupuestos")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        const QVariant vista = a->Visor()->document()->resource(QTextDocument::ImageResource,
                                                                  manual::Direccion(QStringLiteral("imagenes/mnuVenPresupuestos.png")));
        QCOMPARE(vista.value<QImage>().size(), foto.size());
    }

    // F1 in a window opened from the menu shows the page of its number or name.
    void teclaF1_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("Presupuestos de Venta") << "mnuVenPresupuestos" << "paginas/presupuestos.html";
        QTest::newRow("Albaranes de Venta") << "mnuVenAlbaranes" << "paginas/albaranes.html";
        QTest::newRow("Ofertas") << "mnuFicOfertas" << "paginas/ofertas.html";
        QTest::newRow("Bic, el número de las ofertas") << "mnuBic" << "paginas/bic.html";
        QTest::newRow("sin página: el contenido") << "mnuUtiCalculadora" << "contenido.html";
    }
    void teclaF1() {
        QFETCH(QString, item);
        QFETCH(QString, pagina);
        QWidget* w = AbrirDesde(item);
        QVERIFY(w);
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : w, Qt::Key_F1);
        Vaciar();
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        QCOMPARE(a->Visor()->source(), manual::Direccion(pagina));
        QVERIFY(!a->Visor()->toPlainText().isEmpty());
        QVERIFY(!a->isModal());
    }

    // A window opened on a kind from another window (a party's documents, a
    // conversion's check: AbrirFicha numbers nothing) shows with F1 the page
    // its menu item's number gives that kind.
    void f1ComoDesdeSuMenu_data() {
        QTest::addColumn<QString>("item");
        int cuantos = 0;
        const menu::Item* items = menu::Items(cuantos);
        for (int i = 0; i < cuantos; ++i)
            if (TemaDeComando(QString::fromUtf8(items[i].nombre))) QTest::newRow(items[i].nombre) << QString::fromUtf8(items[i].nombre);
    }
    void f1ComoDesdeSuMenu() {
        QFETCH(QString, item);
        PonerFicheroAyuda(kFicheroAyuda);
        const auto paginaConF1 = [this](QWidget* w) {
            w->activateWindow();
            QWidget* foco = w->focusWidget();
            QTest::keyClick(foco ? foco : w, Qt::Key_F1);
            Vaciar();
            return VentanaAyuda() ? VentanaAyuda()->Visor()->source() : QUrl();
        };
        QWidget* delMenu = AbrirDesde(item);
        QVERIFY(delMenu);
        const QString ventana = VentanaDeComando(item);
        const QString documento = delMenu->property("NombreDocumento").toString();
        const QUrl esperada = paginaConF1(delMenu);
        QVERIFY(!esperada.isEmpty());
        QVERIFY2(esperada != manual::Direccion(QStringLiteral("contenido.html")), qPrintable(item));
        // Only windows another window opens on a kind.
        if (documento.isEmpty() || FormularioDeDocumento(documento) != ventana) return;
        AbrirFicha(ventana, QString(), documento);
        Vaciar();
        QWidget* otra = principal->Area()->activeSubWindow() ? principal->Area()->activeSubWindow()->widget() : nullptr;
        QVERIFY(otra && otra != delMenu);
        QVERIFY(!otra->property("HelpContextID").toInt());
        QCOMPARE(paginaConF1(otra), esperada);
    }

    // Contenido and the toolbar's button open the contents; Buscar the
    // full-text search, its box taking the keys; one help window for them all.
    void contenidoYBuscar() {
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuAyuContenido")));
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        QCOMPARE(a->Visor()->source(), manual::Direccion(QStringLiteral("contenido.html")));
        QVERIFY(a->Visor()->toPlainText().contains(QString::fromUtf8("Presupuestos de Venta")));
        a->CajaIndice()->setText(QStringLiteral("presupuestos"));
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuAyuBuscar")));
        QCOMPARE(VentanaAyuda(), a);
        QCOMPARE(a->Pestanas()->tabText(a->Pestanas()->currentIndex()), QString::fromUtf8("Búsqueda"));
        QVERIFY(a->focusWidget());
        QVERIFY(a->Libro()->Motor()->searchEngine()->queryWidget()->isAncestorOf(a->focusWidget()));
        a->Visor()->setSource(manual::Direccion(QStringLiteral("paginas/albaranes.html")));
        // Its captions, the search's own too, are Spanish.
        const QSet<QString> textos = TextosDe(a);
        for (const char* t : {"Contenido", "Índice", "Búsqueda", "Buscar", "Atrás", "Adelante", "Imprimir"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
        for (const QString& t : textos) QVERIFY2(!t.contains(QStringLiteral("Search")) && !t.contains(QStringLiteral("Print")), qPrintable(t));
        principal->Boton(QStringLiteral("ayuda"))->trigger();
        Vaciar();
        QCOMPARE(VentanaAyuda(), a);
        QCOMPARE(a->Visor()->source(), manual::Direccion(QStringLiteral("contenido.html")));
        QCOMPARE(a->Pestanas()->tabText(a->Pestanas()->currentIndex()), QStringLiteral("Contenido"));
    }

    // The contents tree of the help file follows the main menu: its menus
    // hold the pages of their items, in menu order, then the other windows.
    void arbolDeContenido() {
        LibroAyuda libro(qchPrueba_);
        QVERIFY(libro.Abierto());
        QHelpContentModel* modelo = libro.Motor()->contentModel();
        QSignalSpy hecho(modelo, &QHelpContentModel::contentsCreated);
        modelo->createContents(QString());
        if (modelo->isCreatingContents()) QVERIFY(hecho.wait(5000));
        QHelpContentItem* raiz = modelo->contentItemAt(modelo->index(0, 0));
        QVERIFY(raiz);
        QCOMPARE(raiz->title(), QStringLiteral("Contenido"));
        QStringList arbol;
        std::function<void(QHelpContentItem*, int)> recorrer = [&](QHelpContentItem* it, int nivel) {
            for (int i = 0; i < it->childCount(); ++i) {
                arbol << QString(nivel, QLatin1Char('-')) + it->child(i)->title();
                recorrer(it->child(i), nivel + 1);
            }
        };
        recorrer(raiz, 0);
        QCOMPARE(arbol, (QStringList{"Fichero", "-Errores", "-Ficheros Generales", "--Ofertas", "--Bic", "Ventas", "-Presupuestos de Venta",
                                     "-Albaranes de Venta", "Otras ventanas", "-Ventana falsa", "Tareas", "-Tarea de prueba"}));
    }

    // Back and forward walk the pages shown; print writes the page's text on the printer.
    void atrasAdelanteEImprimir() {
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuAyuContenido")));
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        QAction* atras = a->findChild<QAction*>(QStringLiteral("btnAtras"));
        QAction* adelante = a->findChild<QAction*>(QStringLiteral("btnAdelante"));
        QVERIFY(atras && adelante);
        a->Visor()->setSource(manual::Direccion(QStringLiteral("paginas/albaranes.html")));
        QVERIFY(atras->isEnabled());
        atras->trigger();
        QCOMPARE(a->Visor()->source(), manual::Direccion(QStringLiteral("contenido.html")));
        QVERIFY(adelante->isEnabled());
        adelante->trigger();
        QCOMPARE(a->Visor()->source(), manual::Direccion(QStringLiteral("paginas/albaranes.html")));
        e->ui.ResponderImpresora(0);
        a->findChild<QAction*>(QStringLiteral("btnImprimir"))->trigger();
        int imagenes = 0, fin = 0;
        QStringList textos;
        for (const impresion::Primitiva& p : e->impresion.primitivas) {
            imagenes += p.tipo == impresion::Primitiva::Imagen;
            fin += p.tipo == impresion::Primitiva::FinDocumento;
            if (p.tipo == impresion::Primitiva::Texto) textos << p.texto;
        }
        QCOMPARE(imagenes, 0);  // the page has no picture: nothing is drawn as one
        QCOMPARE(fin, 1);
        QVERIFY2(textos.contains(QStringLiteral("Albaranes de Venta")), qPrintable(textos.join(QLatin1Char('|'))));
        QVERIFY2(textos.join(QString()).contains(QStringLiteral("guarda con")), qPrintable(textos.join(QLatin1Char('|'))));
    }

    // The full-text search finds a word of a page's text, not only of its keywords.
    void busquedaDeTexto() {
        LibroAyuda libro(qchPrueba_);
        QVERIFY(libro.Abierto());
        QHelpSearchEngine* buscador = libro.Motor()->searchEngine();
        QSignalSpy indexado(buscador, &QHelpSearchEngine::indexingFinished);
        buscador->reindexDocumentation();
        QVERIFY(indexado.wait(10000));
        QSignalSpy buscado(buscador, &QHelpSearchEngine::searchingFinished);
        buscador->search(QStringLiteral("guarda"));
        QVERIFY(buscado.wait(10000));
        QStringList encontradas;
        for (const QHelpSearchResult& r : buscador->searchResults(0, buscador->searchResultCount())) encontradas << r.url().path();
        QCOMPARE(encontradas, QStringList{QStringLiteral("/ayuda/paginas/albaranes.html")});
    }

    // Over a modal dialog the help is usable (modal itself), and modeless
    // again once the dialog is closed.
    void sobreDialogoModal() {
        bool modal = false;
        pruebas::AlAbrirModal([&](QWidget* dialogo) {
            QTest::keyClick(dialogo, Qt::Key_F1);
            frmAyuda* a = VentanaAyuda();
            modal = a && a->isModal() && QApplication::activeModalWidget() == a;
            dialogo->close();
        });
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuFicCopiasSeguridad")));
        Vaciar();
        QVERIFY(modal);
        QVERIFY(VentanaAyuda());
        QVERIFY(!VentanaAyuda()->isModal());
    }

    // F1 in a box a window asks a value with (Calcular IBAN's "Calculo IBAN",
    // opened over the main window) opens the page of the window under it.
    void f1EnPreguntaDeVentana() {
        PonerFicheroAyuda(kFicheroAyuda);
        QWidget* clientes = AbrirDesde(QStringLiteral("mnuFicClientes"));
        QVERIFY(clientes);
        // The bank boxes are built when their tab is first shown.
        for (QTabWidget* pestanas : clientes->findChildren<QTabWidget*>())
            for (int i = 0; i < pestanas->count(); ++i) {
                pestanas->setCurrentIndex(i);
                Vaciar();
            }
        auto* calcular = clientes->findChild<QPushButton*>(QStringLiteral("cmdCalculoIban"));
        QVERIFY(calcular);
        pruebas::Respondedor<QDialog> r;
        QString titulo;
        QUrl pagina;
        r.Encolar([&](QDialog* d) {
            titulo = d->windowTitle();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_F1);
            if (frmAyuda* a = VentanaAyuda()) {
                pagina = a->Visor()->source();
                a->close();
            }
            d->reject();
        });
        ui::InterfazQt escritorio;
        ui::Establecer(&escritorio);
        calcular->setEnabled(true);
        calcular->click();
        ui::Establecer(&e->ui);
        Vaciar();
        QCOMPARE(r.Mostrados(), 1);
        QCOMPARE(titulo, QStringLiteral("Calculo IBAN"));
        QCOMPARE(pagina, manual::Direccion(QStringLiteral("paginas/clientes.html")));
    }

    // No picture shows a folder of the build: every box and label of each
    // window grabbed, as the build step recorded them.
    void imagenesSinCarpetasDeLaConstruccion() {
        QFile f(QDir(kAyudaConstruida).filePath(QStringLiteral("casillas-imagenes.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList carpetas{QDir::tempPath(), QFileInfo(kAyudaConstruida).absolutePath(), QStringLiteral("qt_temp"),
                             QDir::cleanPath(kFuentesAyuda + QStringLiteral("/.."))};
        bool conTemporal = false;
        QSet<QString> vistas;
        QStringList malas;
        for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList c = linea.split(QLatin1Char('\t'));
            if (c.value(0) == QLatin1String("temporal")) {
                carpetas << c.value(1);
                conTemporal = !c.value(1).isEmpty();
            }
            else if (c.value(0) == QLatin1String("imagen")) vistas.insert(c.value(1));
            else if (c.value(0) == QLatin1String("texto"))
                for (const QString& carpeta : carpetas)
                    if (!carpeta.isEmpty() && c.value(2).contains(carpeta)) {
                        malas << c.value(1) + QStringLiteral(": ") + c.value(2);
                        break;
                    }
        }
        QVERIFY2(conTemporal, "sin la carpeta temporal de la construcción");
        // Every picture of the help is in the record.
        const QStringList pngs = QDir(QDir(kAyudaConstruida).filePath(QStringLiteral("imagenes"))).entryList({QStringLiteral("*.png")});
        QVERIFY(!pngs.isEmpty());
        for (const QString& png : pngs) QVERIFY2(vistas.contains(QFileInfo(png).completeBaseName()), qPrintable(png));
        QVERIFY2(malas.isEmpty(), qPrintable(malas.join(QStringLiteral(" | "))));
    }

    // A word with several pages offers them all, the likeliest first, and
    // words of any number and of a menu's item find their page.
    void paginasDeUnaPalabra_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QStringList>("tambien");
        QTest::newRow("remesa") << "remesa" << "paginas/emision-recibos.html"
                                << QStringList{"paginas/cambio-cuenta.html", "paginas/tarea-recibos-remesas.html"};
        QTest::newRow("Remesas") << "Remesas" << "paginas/emision-recibos.html" << QStringList{"paginas/tarea-recibos-remesas.html"};
        QTest::newRow("recibo") << "recibo" << "paginas/recibos-clientes.html"
                                << QStringList{"paginas/modificar-recibos.html", "paginas/tarea-recibos-remesas.html"};
        QTest::newRow("copia") << "copia" << "paginas/copias-seguridad.html"
                               << QStringList{"paginas/tarea-copias-seguridad.html", "paginas/importacion-datos.html"};
        QTest::newRow("factura") << "factura" << "paginas/facturas-venta.html"
                                 << QStringList{"paginas/facturas-compra.html", "paginas/facturas-proforma.html"};
        QTest::newRow("copia de seguridad") << "copia de seguridad" << "paginas/copias-seguridad.html"
                                            << QStringList{"paginas/tarea-copias-seguridad.html"};
        QTest::newRow("libro facturas emitidas") << "libro facturas emitidas" << "paginas/listados.html" << QStringList{};
        QTest::newRow("notas de venta") << "notas de venta" << "paginas/facturas-venta.html" << QStringList{"paginas/modo-b.html"};
    }
    void paginasDeUnaPalabra() {
        QFETCH(QString, texto);
        QFETCH(QString, primera);
        QFETCH(QStringList, tambien);
        LibroAyuda libro(kFicheroAyuda);
        QVERIFY(libro.Abierto());
        const QStringList ofrecidas = Ficheros(libro.PaginasDe(texto));
        QVERIFY2(!ofrecidas.isEmpty() && ofrecidas.first() == primera, qPrintable(ofrecidas.join(QLatin1Char(' '))));
        for (const QString& t : tambien) QVERIFY2(ofrecidas.contains(t), qPrintable(t));
        if (tambien.isEmpty()) QCOMPARE(ofrecidas.size(), 1);

        // In the window: typed in the index's box, Intro offers them, the first shown.
        PonerFicheroAyuda(kFicheroAyuda);
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuAyuContenido")));
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        a->Pestanas()->setCurrentIndex(1);
        a->CajaIndice()->clear();
        a->CajaIndice()->setFocus();
        QTest::keyClicks(a->CajaIndice(), texto);
        QTest::keyClick(a->CajaIndice(), Qt::Key_Return);
        QCOMPARE(a->Visor()->source(), manual::Direccion(primera));
        QListWidget* lista = a->ListaPaginas();
        QCOMPARE(lista->count(), ofrecidas.size());
        QCOMPARE(lista->isVisible(), ofrecidas.size() > 1);
        if (ofrecidas.size() > 1) {
            // The choice takes the keys: Down shows the next page offered.
            QCOMPARE(a->focusWidget(), static_cast<QWidget*>(lista));
            QTest::keyClick(lista, Qt::Key_Down);
            QCOMPARE(a->Visor()->source(), manual::Direccion(ofrecidas.at(1)));
        }
    }

    // An entry of the index with several pages offers them in the same order.
    void entradaConVariasPaginas() {
        LibroAyuda libro(kFicheroAyuda);
        QVERIFY(libro.Abierto());
        const QList<QHelpLink> enlaces = libro.Motor()->documentsForKeyword(QStringLiteral("remesa"));
        QVERIFY(enlaces.size() > 1);
        QCOMPARE(Ficheros(libro.Ordenar(enlaces, QStringLiteral("remesa"))).first(), QStringLiteral("paginas/emision-recibos.html"));
    }

    // The index holds both numbers of its entries and the menu's items.
    void entradasDelIndice_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("singular") << "copia de seguridad" << "paginas/copias-seguridad.html";
        QTest::newRow("plural") << "remesas" << "paginas/emision-recibos.html";
        QTest::newRow("informe") << "Libro de Facturas Emitidas" << "paginas/listados.html";
        QTest::newRow("informe pendiente") << "Facturas Pendientes de Cobro" << "paginas/listados.html";
        QTest::newRow("etiquetas") << "Solo Texto" << "paginas/etiquetas.html";
        QTest::newRow("título repetido") << QString::fromUtf8("Listados › Ficheros › Artículos") << "paginas/listados.html";
    }
    void entradasDelIndice() {
        QFETCH(QString, clave);
        QFETCH(QString, pagina);
        LibroAyuda libro(kFicheroAyuda);
        QVERIFY(libro.Abierto());
        QVERIFY2(Ficheros(libro.Motor()->documentsForKeyword(clave)).contains(pagina), qPrintable(clave));
    }

    // Every item of the menu has one entry of the contents, in menu order,
    // under its menu; only the items that open no page have none; a window
    // not in the menu has one entry.
    void cadaItemUnaEntrada() {
        LibroAyuda libro(kFicheroAyuda);
        QVERIFY(libro.Abierto());
        const EntradaArbol raiz = ArbolDe(libro);
        QCOMPARE(raiz.titulo, QStringLiteral("Contenido"));
        QHash<QString, QString> titulos;
        QHash<QString, QString> ventanas;
        for (const manual::Pagina& p : manual::LeerPaginas(kFuentesAyuda)) {
            titulos.insert(p.fichero, p.titulo);
            ventanas.insert(p.fichero, p.ventana);
        }
        const QSet<QString> sinPagina{"mnuFicSalir", "mnuVenOrganizar", "mnuAyuContenido", "mnuAyuBuscar", "mnuAyuConexion", "mnuAyuAcerca"};
        const QHash<QString, QString> esperadas{
            {"mnuVenNotas", "paginas/facturas-venta.html"},          {"mnuComNotas", "paginas/facturas-compra.html"},
            {"mnuFicCobrosNotas", "paginas/recibos-clientes.html"},  {"mnuFicPagosNotas", "paginas/recibos-clientes.html"},
            {"mnuHerReparar", "paginas/tarea-copias-seguridad.html"}, {"mnuInfVenFacturasEmitidas", "paginas/listados.html"},
            {"mnuInfAlmInventario1", "paginas/listados.html"},       {"mnuFicCopiasSeguridad", "paginas/copias-seguridad.html"},
        };
        // The menu tree of the items with a page, the menus without any left out.
        int cuantos = 0;
        const menu::Item* todos = menu::Items(cuantos);
        std::function<QList<EntradaArbol>(int&, int)> leerNivel = [&](int& i, int nivel) {
            QList<EntradaArbol> r;
            while (i < cuantos && todos[i].nivel >= nivel) {
                const menu::Item& it = todos[i++];
                const QString nombre = QString::fromUtf8(it.nombre);
                EntradaArbol e{Limpio(QString::fromUtf8(it.titulo)), QString(), {}, nombre};
                if (it.nivel == 1 || (it.marcas & menu::Submenu)) {
                    e.hijas = leerNivel(i, it.nivel + 1);
                    e.encabezado = true;
                    if (e.hijas.isEmpty()) continue;
                } else if ((it.marcas & menu::Separador) || (it.marcas & menu::FueraDeUso) || sinPagina.contains(nombre)) {
                    continue;
                }
                r << e;
            }
            return r;
        };
        EntradaArbol menu;
        int primero = 0;
        menu.hijas = leerNivel(primero, 1);
        QStringList mal;
        std::function<void(const EntradaArbol&, const EntradaArbol&, const QString&)> comparar =
            [&](const EntradaArbol& m, const EntradaArbol& c, const QString& ruta) {
                if (m.hijas.size() != c.hijas.size()) mal << QStringLiteral("%1: %2 entradas, %3 ítems").arg(ruta).arg(c.hijas.size()).arg(m.hijas.size());
                for (int i = 0; i < std::min(m.hijas.size(), c.hijas.size()); ++i) {
                    const EntradaArbol& item = m.hijas.at(i);
                    const EntradaArbol& entrada = c.hijas.at(i);
                    const QString aqui = ruta + QString::fromUtf8(" › ") + item.titulo;
                    if (item.encabezado) {
                        if (entrada.titulo != item.titulo || entrada.fichero != QLatin1String("contenido.html"))
                            mal << QStringLiteral("%1: «%2» %3").arg(aqui, entrada.titulo, entrada.fichero);
                        comparar(item, entrada, aqui);
                        continue;
                    }
                    if (entrada.fichero == QLatin1String("contenido.html") || !entrada.hijas.isEmpty() ||
                        (entrada.titulo != item.titulo && entrada.titulo != titulos.value(entrada.fichero)))
                        mal << QStringLiteral("%1: «%2» %3").arg(aqui, entrada.titulo, entrada.fichero);
                    if (esperadas.contains(item.item) && esperadas.value(item.item) != entrada.fichero)
                        mal << QStringLiteral("%1: %2").arg(aqui, entrada.fichero);
                }
            };
        EntradaArbol delMenu = raiz;
        const int otras = delMenu.hijas.size() - 2;
        QVERIFY(otras > 0);
        QCOMPARE(delMenu.hijas.at(otras).titulo, QStringLiteral("Otras ventanas"));
        QCOMPARE(delMenu.hijas.at(otras + 1).titulo, QStringLiteral("Tareas"));
        const EntradaArbol fuera = delMenu.hijas.at(otras);
        delMenu.hijas = delMenu.hijas.mid(0, otras);
        comparar(menu, delMenu, QStringLiteral("Contenido"));
        QVERIFY2(mal.isEmpty(), qPrintable(mal.join(QLatin1Char('\n'))));
        // The windows outside the menu, each once.
        QSet<QString> vistas;
        for (const EntradaArbol& e : fuera.hijas) {
            QVERIFY2(!vistas.contains(ventanas.value(e.fichero)), qPrintable(e.titulo));
            vistas.insert(ventanas.value(e.fichero));
        }
        int composicion = 0;
        std::function<void(const EntradaArbol&)> contar = [&](const EntradaArbol& e) {
            composicion += e.titulo == QString::fromUtf8("Composición de Documentos");
            for (const EntradaArbol& h : e.hijas) contar(h);
        };
        contar(raiz);
        QCOMPARE(composicion, 1);
    }

    // The contents take the keys as the help opens: Right opens an entry,
    // Down goes to the next; F1 marks the window's own entry.
    void contenidoTomaLasTeclas() {
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuAyuContenido")));
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        QHelpContentWidget* arbol = a->Contenido();
        QTRY_VERIFY(arbol->currentIndex().isValid());
        QCOMPARE(a->focusWidget(), static_cast<QWidget*>(arbol));
        QCOMPARE(arbol->currentIndex().data().toString(), QStringLiteral("Contenido"));
        QTest::keyClick(arbol, Qt::Key_Right);
        QVERIFY(arbol->isExpanded(arbol->currentIndex()));
        QTest::keyClick(arbol, Qt::Key_Down);
        QCOMPARE(arbol->currentIndex().data().toString(), QStringLiteral("Fichero"));
        a->close();
        QWidget* w = AbrirDesde(QStringLiteral("mnuVenAlbaranes"));
        QVERIFY(w);
        QTest::keyClick(Foco(w), Qt::Key_F1);
        QCOMPARE(VentanaAyuda(), a);
        QTRY_COMPARE(arbol->currentIndex().data().toString(), QStringLiteral("Albaranes de Venta"));
        QCOMPARE(a->focusWidget(), static_cast<QWidget*>(arbol));
    }

    // Esc closes the help wherever its keys are.
    void escCierra_data() {
        QTest::addColumn<int>("pestana");
        QTest::newRow("contenido") << 0;
        QTest::newRow("índice") << 1;
    }
    void escCierra() {
        QFETCH(int, pestana);
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuAyuContenido")));
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        if (pestana == 1) {
            a->Pestanas()->setCurrentIndex(1);
            a->CajaIndice()->setFocus();
        }
        QWidget* foco = a->focusWidget();
        QVERIFY(foco && a->isAncestorOf(foco));
        QTest::keyClick(foco, Qt::Key_Escape);
        QVERIFY(!a->isVisible());
    }

    // The help opens beside the window it explains, and stays where the user puts it.
    void juntoALaVentana() {
        // Placed anew, as at the start of a run.
        // (Its own windows, a picture's, go with it: the list is read once.)
        QList<QPointer<frmAyuda>> ayudas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<frmAyuda*>(w)) ayudas << a;
        for (const QPointer<frmAyuda>& a : ayudas) delete a.data();
        const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
        principal->setGeometry(QRect(libre.topLeft() + QPoint(10, 10), QSize(libre.width() / 3, libre.height() - 40)));
        Vaciar();
        QWidget* w = AbrirDesde(QStringLiteral("mnuVenAlbaranes"));
        QVERIFY(w);
        QTest::keyClick(Foco(w), Qt::Key_F1);
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        // The window explained, as far as the main window shows it.
        const QRect explicada = QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) & principal->frameGeometry();
        QVERIFY(!explicada.isEmpty());
        auto texto = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        QVERIFY2(!a->frameGeometry().intersects(explicada),
                 qPrintable(texto(a->frameGeometry()) + QStringLiteral(" / ") + texto(explicada) + QStringLiteral(" / ") + texto(libre)));
        QVERIFY(libre.contains(a->frameGeometry()));
        QVERIFY(a->frameGeometry().topLeft() != libre.topLeft());
        // Moved by the user, closed and asked for again: where it was left.
        const QRect puesta(libre.topLeft() + QPoint(40, 30), QSize(500, 400));
        a->setGeometry(puesta);
        QTest::keyClick(a->Contenido(), Qt::Key_Escape);
        QVERIFY(!a->isVisible());
        QTest::keyClick(Foco(w), Qt::Key_F1);
        QCOMPARE(VentanaAyuda(), a);
        QCOMPARE(a->geometry(), puesta);
    }

    // A picture wider than the page's column is shown at the column's
    // width; a click shows it at its own size.
    void imagenAjustada() {
        QWidget* w = AbrirDesde(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QTest::keyClick(Foco(w), Qt::Key_F1);
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        a->resize(700, 500);
        Vaciar();
        VisorAyuda* v = a->Visor();
        const QUrl nombre = manual::Direccion(QStringLiteral("imagenes/mnuVenPresupuestos.png"));
        const QImage natural = v->document()->resource(QTextDocument::ImageResource, nombre).value<QImage>();
        QVERIFY(!natural.isNull());
        QVERIFY(natural.width() > v->viewport()->width());
        int posicion = -1;
        QTextImageFormat formato;
        for (QTextBlock b = v->document()->begin(); b.isValid() && posicion < 0; b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    posicion = it.fragment().position();
                    formato = it.fragment().charFormat().toImageFormat();
                }
        QVERIFY(posicion >= 0);
        QVERIFY2(formato.width() > 0 && formato.width() <= v->viewport()->width(), qPrintable(QString::number(formato.width())));
        QVERIFY(qAbs(formato.height() - natural.height() * formato.width() / natural.width()) < 1);
        // A click on it: the picture at its own size.
        QTextCursor c(v->document());
        c.setPosition(posicion);
        v->setTextCursor(c);
        v->ensureCursorVisible();
        const QRect antes = v->cursorRect(c);
        const QPoint punto(antes.left() + int(formato.width() / 2), antes.bottom() - 5);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
        QWidget* grande = v->VentanaImagen();
        QVERIFY(grande && grande->isVisible());
        auto* etiqueta = grande->findChild<QLabel*>(QStringLiteral("lblImagen"));
        QVERIFY(etiqueta);
        QCOMPARE(etiqueta->pixmap().size(), natural.size());
        QTest::keyClick(grande, Qt::Key_Escape);
        QVERIFY(!v->VentanaImagen() || !v->VentanaImagen()->isVisible());
    }

    // Imprimir writes the page's words: a PDF file read back holds its text.
    void imprimeElTexto() {
        pruebas::EscritorioSinImpresoras escritorio;
        QVERIFY(EjecutarComando(principal.get(), QStringLiteral("mnuAyuContenido")));
        frmAyuda* a = VentanaAyuda();
        QVERIFY(a);
        a->Visor()->setSource(manual::Direccion(QStringLiteral("paginas/albaranes.html")));
        const QString pdf = QDir::current().filePath(QStringLiteral("albaranes.pdf"));
        e->ui.ResponderImpresora(0);
        e->ui.ResponderFichero(pdf);
        e->ui.Responder(ui::Respuesta::No);  // not opened in a viewer
        a->findChild<QAction*>(QStringLiteral("btnImprimir"))->trigger();
        Vaciar();
        const QString texto = pruebas::TextoPdf(pdf).simplified();
        QVERIFY2(texto.contains(QStringLiteral("Albaranes de Venta")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("guarda con Ctrl+G")), qPrintable(texto));
    }

    // Without the help file every way in says which file it looks for.
    void sinFichero_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("Contenido") << "mnuAyuContenido";
        QTest::newRow("Buscar") << "mnuAyuBuscar";
        QTest::newRow("F1") << "F1";
    }
    void sinFichero() {
        QFETCH(QString, como);
        PonerFicheroAyuda(QDir::current().filePath(QStringLiteral("Brevantilo.qch")));
        e->ui.Responder(ui::Respuesta::Aceptar);
        if (como == QLatin1String("F1")) {
            QVERIFY(AbrirDesde(QStringLiteral("mnuFicOfertas")));
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : principal.get(), Qt::Key_F1);
        } else {
            QVERIFY(EjecutarComando(principal.get(), como));
        }
        Vaciar();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encuentra el fichero de ayuda Brevantilo.qch.")});
        QVERIFY(!VentanaAyuda());
    }
};

REGISTRAR_PRUEBA(PruebaManualAyuda)

}  // namespace PRUEBA_UNICA

#include "tst_ManualAyuda.moc"
