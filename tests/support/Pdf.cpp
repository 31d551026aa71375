#include "support/Pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace pruebas {

QString EjecutarPoppler(const QString& programa, const QStringList& argumentos) {
    if (QStandardPaths::findExecutable(programa).isEmpty())
        qFatal("%s no está instalado: «bash setup.sh test» instala poppler-utils", qPrintable(programa));
    QProcess p;
    p.start(programa, argumentos);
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

namespace {

QString Desescapar(QString t) {
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    return t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

std::vector<std::vector<Palabra>> PalabrasPorPagina(const QString& pdf) {
    const QString html = EjecutarPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression kPalabra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Palabra>> paginas;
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

}  // namespace pruebas
