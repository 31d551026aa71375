/*
 * Reads a PDF by running poppler's command line tools and parsing what they print. The readers all
 * go through EjecutarPoppler, which aborts the run on a failure, so the parsing code has no error
 * path for the tool itself. PalabrasPorPagina turns the boxed word listing into Palabra records,
 * and Solapan and Frase work on those records alone, without the file.
 */
#include "support/Pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace pruebas {

QString EjecutarPoppler(const QString& programa, const QStringList& argumentos) {
    if (QStandardPaths::findExecutable(programa).isEmpty())
        qFatal("%s no está instalado: «bash setup.sh test» instala poppler-utils", qPrintable(programa));
    QProcess p;
    p.start(programa, argumentos);
    // The tool has 30 seconds; one that could not be started makes waitForFinished return false
    // too.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("%s ha fallado", qPrintable(programa));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString TextoPdf(const QString& fichero) {
    return EjecutarPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fichero, QStringLiteral("-")});
}

int PaginasPdf(const QString& fichero) {
    static const QRegularExpression kPaginas(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = kPaginas.match(EjecutarPoppler(QStringLiteral("pdfinfo"), {fichero}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList FuentesPdf(const QString& fichero) {
    // Two heading lines, then one line a font, its name first.
    static const QRegularExpression kSubconjunto(QStringLiteral("^[A-Z]{6}\\+"));
    QStringList r;
    for (const QString& linea : EjecutarPoppler(QStringLiteral("pdffonts"), {fichero}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2)) {
        // A line that starts "ABCDEF+LiberationSans-Bold TrueType" is cut at its first space and
        // then loses the tag, leaving "LiberationSans-Bold". Two subsets of one font so count as
        // one.
        const QString nombre = linea.section(QLatin1Char(' '), 0, 0).remove(kSubconjunto);
        if (!r.contains(nombre)) r << nombre;
    }
    return r;
}

namespace {

QString Desescapar(QString t) {
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand goes last: "&amp;lt;" must end as the printed text "&lt;", and undoing it
    // first would turn it into "<".
    return t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

std::vector<std::vector<Palabra>> PalabrasPorPagina(const QString& pdf) {
    const QString html = EjecutarPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression kPalabra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Palabra>> paginas;
    // The piece before the first page tag is the document's head, so it is dropped. A page without
    // words still adds an empty list, which keeps index 0 as page 1.
    for (const QString& pagina : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        std::vector<Palabra> palabras;
        for (auto m = kPalabra.globalMatch(pagina); m.hasNext();) {
            const auto c = m.next();
            palabras.push_back({Desescapar(c.captured(5)), c.captured(1).toDouble(), c.captured(2).toDouble(), c.captured(3).toDouble(),
                                c.captured(4).toDouble()});
        }
        paginas.push_back(std::move(palabras));
    }
    return paginas;
}

bool Solapan(const Palabra& a, const Palabra& b, double holgura) {
    // Boxes from 10 to 20 and from 19 to 30 share 1 point, more than the default 0.5; boxes apart
    // give a negative number.
    return std::min(a.xFin, b.xFin) - std::max(a.x, b.x) > holgura && std::min(a.yFin, b.yFin) - std::max(a.y, b.y) > holgura;
}

std::optional<Palabra> Frase(const std::vector<Palabra>& palabras, const QString& frase) {
    const QStringList partes = frase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.isEmpty()) return std::nullopt;
    // Each word equal to the first part is tried as a start, so a broken match does not hide a
    // later complete one.
    for (const Palabra& primera : palabras) {
        if (primera.texto != partes.front()) continue;
        Palabra caja = primera;
        const Palabra* actual = &primera;
        qsizetype k = 1;
        for (; k < partes.size(); ++k) {
            // The next word on the same baseline (its box's foot level with this one's).
            const Palabra* siguiente = nullptr;
            // The nearest word to the right is found before its text is compared, so a word
            // printed in between breaks the phrase. Half a point of slack allows for rounding in
            // the boxes.
            for (const Palabra& w : palabras)
                if (&w != actual && qAbs(w.yFin - actual->yFin) <= 0.5 && w.x >= actual->xFin - 0.5 && (!siguiente || w.x < siguiente->x))
                    siguiente = &w;
            if (!siguiente || siguiente->texto != partes[k]) break;
            actual = siguiente;
            caja.xFin = std::max(caja.xFin, actual->xFin);
            caja.y = std::min(caja.y, actual->y);
            caja.yFin = std::max(caja.yFin, actual->yFin);
        }
        if (k == partes.size()) {
            caja.texto = frase;
            return caja;
        }
    }
    return std::nullopt;
}

}  // namespace pruebas
