/*
 * Opens the compiled help file through Qt Help and answers two questions: which page belongs to a
 * window or topic, and which pages some typed words may mean. The constructor registers the help
 * in a collection of its own and reads the keyword list stored inside it; every lookup works on
 * that engine and that list. Text is compared after Palabras has brought both sides to the same
 * bare form, so titles, entries and typed words must all go through it. Afinidad turns the
 * comparison into a number, and PaginasDe and Ordenar sort by it. EscribirClaves and LeerClaves
 * are the two ends of one line format and must change together.
 */
#include "gui/LibroAyuda.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace manual {

QString IdTema(int tema) { return QStringLiteral("tema-%1").arg(tema); }
QString IdVentana(const QString& ventana) { return QStringLiteral("ventana-") + ventana; }
QString IdTemaVentana(int tema, const QString& ventana) { return QStringLiteral("tema-%1-%2").arg(tema).arg(ventana); }

// Ordenar compares these addresses with the ones Qt Help hands out, so an address built in any
// other form would match no page of the list.
QUrl Direccion(const QString& fichero) {
    return QUrl(QStringLiteral("qthelp://%1/%2/%3").arg(kEspacioNombres, kCarpetaVirtual, fichero));
}

namespace {

// The small words an entry joins its words with: they tell no page apart.
bool Vacia(const QString& palabra) {
    // Written without accents ("segun"), because callers strip them before asking.
    static const QSet<QString> v = {"de", "del", "la",  "las",  "el",  "los", "lo", "a",    "al",   "y",   "e",  "o",
                                    "u",  "en",  "por", "para", "con", "sin", "un", "una",  "unos", "unas", "su", "sus",
                                    "que", "se", "segun"};
    return v.contains(palabra);
}

// Decomposition splits an accented letter into its base letter and a mark, and the marks are
// dropped: "ó" gives "o", and "ñ" gives "n". A precomposed letter therefore still counts as one
// character, on which Singular relies.
QString SinAcentos(const QString& t) {
    QString r;
    for (const QChar c : t.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

// A word (lower case, no accents) in the singular, as both sides of a
// comparison read it.
QString EnSingular(const QString& p) {
    // Words of three letters or fewer stay as they are, so "mes" does not lose its s.
    if (p.size() <= 3 || !p.endsWith(QLatin1Char('s'))) return p;
    if (p.endsWith(QStringLiteral("dades")) ||
        (p.endsWith(QStringLiteral("es")) && QStringLiteral("lnrz").contains(p.at(p.size() - 3))))
        return p.left(p.size() - 2);
    // Reached by plurals that only add an s: "clientes" has a t before "es", so it misses the rule
    // above and gives "cliente", while "valores" has an r and gives "valor".
    if (QStringLiteral("aeiou").contains(p.at(p.size() - 2))) return p.left(p.size() - 1);
    return p;
}

// A word whose number OtroNumero may change: a word of letters, not an
// abbreviation ("IVA", "ContaPlus"), not a verb's infinitive.
bool Cambiable(const QString& w) {
    if (w.size() <= 3) return false;
    for (int i = 0; i < w.size(); ++i)
        if (!w.at(i).isLetter() || (i && w.at(i).isUpper())) return false;
    // The infinitive endings also turn away nouns such as "lugar"; OtroNumero then offers no other
    // form for them.
    const QString l = w.toLower();
    return !(l.endsWith(QStringLiteral("ar")) || l.endsWith(QStringLiteral("er")) || l.endsWith(QStringLiteral("ir")));
}

bool EsPlural(const QString& w) {
    const QString l = SinAcentos(w.toLower());
    return EnSingular(l) != l;
}

// The two endings that regain an accent are handled first. Otherwise only the length of the bare
// singular is used, to cut the original word, which keeps its capitals and accents: "Páginas" has
// a bare singular of 6 letters and gives "Página".
QString Singular(const QString& w) {
    if (w.endsWith(QStringLiteral("iones"))) return w.left(w.size() - 5) + QString::fromUtf8("ión");
    if (w.endsWith(QStringLiteral("anes"))) return w.left(w.size() - 4) + QString::fromUtf8("án");
    const QString l = SinAcentos(w.toLower());
    return w.left(EnSingular(l).size());
}

// Empty when the last letter follows none of the rules, which OtroNumero takes as "leave this
// word". The word must not be empty, since its last letter is read without a check; Cambiable has
// already asked for more than three letters.
QString Plural(const QString& w) {
    if (w.endsWith(QString::fromUtf8("ión"))) return w.left(w.size() - 3) + QStringLiteral("iones");
    if (w.endsWith(QString::fromUtf8("án"))) return w.left(w.size() - 2) + QStringLiteral("anes");
    const QChar u = SinAcentos(w.right(1).toLower()).at(0);
    if (QStringLiteral("aeiou").contains(u)) return w + QLatin1Char('s');
    if (u == QLatin1Char('z')) return w.left(w.size() - 1) + QStringLiteral("ces");
    if (!QStringLiteral("lnrd").contains(u)) return QString();
    // The stress mark of the last syllable goes with the added one ("almacén", "almacenes").
    QString r = w;
    if (r.size() > 1) r[r.size() - 2] = SinAcentos(r.mid(r.size() - 2, 1)).at(0);
    return r + QStringLiteral("es");
}

// Whether palabras holds buscadas as a run; with prefijo each word typed
// may be the beginning of the entry's.
bool Contiene(const QStringList& palabras, const QStringList& buscadas, bool prefijo) {
    // Tries each start where the whole run still fits, so a run longer than the entry is never
    // found. An empty run would match at once, which is why Afinidad turns it away first.
    for (int i = 0; i + buscadas.size() <= palabras.size(); ++i) {
        bool todas = true;
        for (int k = 0; k < buscadas.size() && todas; ++k)
            todas = prefijo ? palabras.at(i + k).startsWith(buscadas.at(k)) : palabras.at(i + k) == buscadas.at(k);
        if (todas) return true;
    }
    return false;
}

}  // namespace

QStringList Palabras(const QString& texto) {
    // Accents go before the split: \w without the Unicode option takes only ASCII letters, and
    // "número" would break at its ú.
    static const QRegularExpression separador(QStringLiteral("[^\\w]+"));
    QStringList r;
    for (const QString& p : SinAcentos(texto.toLower()).split(separador, Qt::SkipEmptyParts))
        if (!Vacia(p)) r << EnSingular(p);
    return r;
}

// Changes the words before the first joining word that share the number of the first one, so noun
// and adjective move together: "facturas emitidas" gives "factura emitida". What follows the
// joining word stays, as "seguridad" does in "copias de seguridad".
QString OtroNumero(const QString& clave) {
    // A menu path names items, not a thing in a number.
    if (clave.contains(QString::fromUtf8("›"))) return QString();
    QStringList w = clave.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The words before the first joining word carry the entry's number.
    int cabeza = 0;
    while (cabeza < w.size() && !Vacia(SinAcentos(w.at(cabeza).toLower()))) ++cabeza;
    // An entry that begins with a joining word, or whose first word cannot change, has no number
    // to go by.
    if (!cabeza || !Cambiable(w.first())) return QString();
    const bool plural = EsPlural(w.first());
    bool cambiada = false;
    for (int i = 0; i < cabeza; ++i) {
        if (!Cambiable(w.at(i)) || EsPlural(w.at(i)) != plural) continue;
        const QString otra = plural ? Singular(w.at(i)) : Plural(w.at(i));
        if (otra.isEmpty() || otra == w.at(i)) continue;
        w[i] = otra;
        cambiada = true;
    }
    return cambiada ? w.join(QLatin1Char(' ')) : QString();
}

QByteArray EscribirClaves(const QList<ClavesPagina>& paginas) {
    QByteArray r;
    // A line a page: its file, whether of a window, how many titles, the titles, the entries.
    for (const ClavesPagina& p : paginas) {
        QStringList campos{p.fichero, p.deVentana ? QStringLiteral("1") : QStringLiteral("0"), QString::number(p.titulos.size())};
        // A tab inside a title would shift the fields after it, and LeerClaves finds them by
        // position.
        for (const QString& t : p.titulos) campos << QString(t).replace(QLatin1Char('\t'), QLatin1Char(' '));
        for (const QString& c : p.claves) campos << QString(c).replace(QLatin1Char('\t'), QLatin1Char(' '));
        r += campos.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return r;
}

QList<ClavesPagina> LeerClaves(const QByteArray& datos) {
    QList<ClavesPagina> r;
    for (const QString& linea : QString::fromUtf8(datos).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = linea.split(QLatin1Char('\t'));
        const int titulos = c.value(2).toInt();
        // A line with fewer fields than its title count promises is skipped whole. With 2 titles
        // the entries start at field 5, after the file, the window mark, the count and the titles.
        if (c.size() < 3 + titulos) continue;
        r << ClavesPagina{c.at(0), c.mid(3, titulos), c.at(1) == QLatin1String("1"), c.mid(3 + titulos)};
    }
    return r;
}

// The title part is the best single title, not a sum: 110 when it is the words, 60 when it begins
// with them, 10 when it holds them further on. A page whose first entry is the words gets 30 and
// also the 20 of any equal entry, so with no title match it scores 51, and 52 if it is a window's.
// A page matched only by beginnings of words, such as "factu", keeps the base 1.
int Afinidad(const ClavesPagina& pagina, const QStringList& palabras) {
    if (palabras.isEmpty()) return 0;
    bool halladas = false, entrada = false;
    int porTitulo = 0;
    for (const QString& t : pagina.titulos) {
        const QStringList titulo = Palabras(t);
        halladas = halladas || Contiene(titulo, palabras, true);
        int a = 0;
        if (titulo == palabras)
            a = 100;
        else if (titulo.mid(0, palabras.size()) == palabras)
            a = 50;
        if (Contiene(titulo, palabras, false)) a += 10;
        porTitulo = std::max(porTitulo, a);
    }
    for (const QString& c : pagina.claves) {
        const QStringList p = Palabras(c);
        halladas = halladas || Contiene(p, palabras, true);
        entrada = entrada || p == palabras;
    }
    if (!halladas) return 0;
    int r = 1 + porTitulo;
    if (!pagina.claves.isEmpty() && Palabras(pagina.claves.first()) == palabras) r += 30;
    if (entrada) r += 20;
    if (pagina.deVentana) r += 1;
    return r;
}

}  // namespace manual

namespace {

// The collection lives with the user's data: the program's own folder may be
// read-only, and a working folder is shared with other desks. One collection
// a help file, so that two builds of the program never share one.
QString FicheroColeccion(const QString& fichero) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Without a data location the collection goes to the temporary folder, so the help can still
    // be opened.
    if (carpeta.isEmpty()) carpeta = QDir::tempPath();
    QDir().mkpath(carpeta);
    // The hash only makes a short file name out of the absolute path: the same help file finds its
    // collection again on the next run.
    const QByteArray huella =
        QCryptographicHash::hash(QFileInfo(fichero).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(carpeta).filePath(QStringLiteral("Brevantilo-%1.qhc").arg(QString::fromLatin1(huella)));
}

// A help file rebuilt in place keeps its name: its size and time tell.
QString Sello(const QFileInfo& f) {
    return QStringLiteral("%1 %2 %3").arg(f.absoluteFilePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
}

}  // namespace

LibroAyuda::LibroAyuda(const QString& fichero) : motor_(std::make_unique<QHelpEngine>(FicheroColeccion(fichero))) {
    const QFileInfo qch(fichero);
    // Registering the help and storing its stamp both write to the collection, so this comes
    // before setupData opens it.
    motor_->setReadOnly(false);
    if (!qch.isFile() || !motor_->setupData()) return;
    const QString sello = Sello(qch);
    const bool registrado = motor_->registeredDocumentations().contains(manual::kEspacioNombres);
    if (!registrado || motor_->customValue(QStringLiteral("sello")).toString() != sello) {
        // Qt Help refuses a namespace that is already registered, so the old entry has to go
        // before the rebuilt file is taken in.
        if (registrado) motor_->unregisterDocumentation(manual::kEspacioNombres);
        if (!motor_->registerDocumentation(qch.absoluteFilePath())) return;
        // Stored only once the registration has succeeded: after a failed one the next start tries
        // again.
        motor_->setCustomValue(QStringLiteral("sello"), sello);
    }
    // Being registered is not enough: the book counts as open only if its contents page can be
    // read. A help without the keyword file still opens, with an empty list and so no ranked
    // pages.
    abierto_ = !motor_->fileData(Contenido()).isEmpty();
    if (abierto_) claves_ = manual::LeerClaves(motor_->fileData(manual::Direccion(manual::kFicheroClaves)));
}

// Defined here, where QHelpEngine is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
LibroAyuda::~LibroAyuda() = default;

QUrl LibroAyuda::Contenido() const { return manual::Direccion(QStringLiteral("contenido.html")); }

QUrl LibroAyuda::Primera(const QString& id) const {
    const QList<QHelpLink> enlaces = motor_->documentsForIdentifier(id);
    return enlaces.isEmpty() ? QUrl() : enlaces.first().url;
}

// Topic 0 and an empty window name mean "none" and skip the steps that need them. For topic 12 and
// window "X" the identifiers tried are "tema-12-X", "ventana-X" and "tema-12", and the first one
// with a page wins.
QUrl LibroAyuda::PaginaDe(int tema, const QString& ventana) const {
    if (!abierto_) return QUrl();
    QUrl url;
    if (tema && !ventana.isEmpty()) url = Primera(manual::IdTemaVentana(tema, ventana));
    if (url.isEmpty() && !ventana.isEmpty()) url = Primera(manual::IdVentana(ventana));
    if (url.isEmpty() && tema) url = Primera(manual::IdTema(tema));
    return url;
}

QByteArray LibroAyuda::Datos(const QUrl& url) const { return abierto_ ? motor_->fileData(url) : QByteArray(); }

namespace {

struct Candidata {
    QHelpLink enlace;
    int afinidad;
};

// Pages equal in both affinity and title keep the order they came in, since the sort is stable.
void PorAfinidad(QList<Candidata>& c) {
    std::stable_sort(c.begin(), c.end(), [](const Candidata& a, const Candidata& b) {
        if (a.afinidad != b.afinidad) return a.afinidad > b.afinidad;
        return a.enlace.title.localeAwareCompare(b.enlace.title) < 0;
    });
}

}  // namespace

// Text made only of small words or signs leaves no words, every affinity is then 0 and the list
// comes back empty.
QList<QHelpLink> LibroAyuda::PaginasDe(const QString& texto) const {
    const QStringList palabras = manual::Palabras(texto);
    QList<Candidata> c;
    for (const manual::ClavesPagina& p : claves_)
        if (const int a = manual::Afinidad(p, palabras))
            c << Candidata{QHelpLink{manual::Direccion(p.fichero), p.titulos.value(0)}, a};
    PorAfinidad(c);
    QList<QHelpLink> r;
    for (const Candidata& x : c) r << x.enlace;
    return r;
}

// Unlike PaginasDe this drops nothing: a page with affinity 0, or one the keyword list does not
// know, stays and goes after the ranked ones.
QList<QHelpLink> LibroAyuda::Ordenar(const QList<QHelpLink>& paginas, const QString& clave) const {
    const QStringList palabras = manual::Palabras(clave);
    QList<Candidata> c;
    for (const QHelpLink& l : paginas) {
        int a = 0;
        for (const manual::ClavesPagina& p : claves_)
            if (manual::Direccion(p.fichero) == l.url) a = manual::Afinidad(p, palabras);
        c << Candidata{l, a};
    }
    PorAfinidad(c);
    QList<QHelpLink> r;
    for (const Candidata& x : c) r << x.enlace;
    return r;
}
