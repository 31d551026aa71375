#pragma once
// A program of the build or of the system run to its end, as the tests of
// the tools read it: its exit status and what it said on its error output.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace pruebas {

struct Salida {
    int codigo = -1;  // -1: it did not end, or ended by a signal
    QString errores;
};

inline Salida Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace pruebas
