#pragma once
// poppler's tools, which read back the PDF files the tests print.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pruebas {

// A poppler tool's output; fails the test when the tool is missing or fails.
inline QString EjecutarPoppler(const QString& programa, const QStringList& argumentos) {
    if (QStandardPaths::findExecutable(programa).isEmpty())
        qFatal("%s no está instalado: «bash setup.sh test» instala poppler-utils", qPrintable(programa));
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("%s ha fallado", qPrintable(programa));
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace pruebas
