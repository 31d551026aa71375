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

}  // namespace pruebas
