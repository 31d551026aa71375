#pragma once
// arj as the recording system plays it for the backup tests: an "a" run
// writes the archive it is given (and a first volume when a volume switch is
// given) and keeps its member's bytes, an "e" run writes them back into the
// folder it is given; any other run (the test "t") only ends with its code.

#include "platform/system/Sistema.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

namespace pruebas {

inline void FingirArj(sistema::SistemaGrabado& s, int codigoCopia = 0, int codigoPrueba = 0) {
    s.programasInstalados = {QStringLiteral("arj")};
    const auto miembro = std::make_shared<QByteArray>();
    s.alEjecutar = [codigoCopia, codigoPrueba, miembro](const sistema::SistemaGrabado::Programa& p) {
        if (p.argumentos.value(0) == QLatin1String("e")) {
            // e -va -y -- <archive> <folder>/ <member>
            QFile f(p.argumentos.value(5) + p.argumentos.value(6));
            if (f.open(QIODevice::WriteOnly)) f.write(*miembro);
            return codigoPrueba;
        }
        if (p.argumentos.value(0) != QLatin1String("a")) return codigoPrueba;
        // a [-vN] -y -- <destination> <member>
        const QString destino = p.argumentos.value(p.argumentos.size() - 2);
        QFile leido(QDir(p.carpeta).filePath(p.argumentos.back()));
        *miembro = leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray();
        QStringList ficheros{destino + QStringLiteral(".arj")};
        if (p.argumentos.value(1).startsWith(QLatin1String("-v"))) ficheros << destino + QStringLiteral(".a01");
        for (const QString& f : ficheros) {
            QFile archivo(f);
            if (archivo.open(QIODevice::WriteOnly)) archivo.write("nuevo");
        }
        return codigoCopia;
    };
}

// The arguments with the backup's temporary folder (".copia-" and six
// letters or digits) written as ".copia-*".
inline QStringList SinTemporal(QStringList argumentos) {
    static const QRegularExpression temporal(QStringLiteral("(^|/)\\.copia-[A-Za-z0-9]{6}/"));
    for (QString& a : argumentos) a.replace(temporal, QStringLiteral("\\1.copia-*/"));
    return argumentos;
}

// The archive a backup into carpeta gives arj, as SinTemporal writes it: by
// its whole path, since arj runs in the folder of the company's state.
inline QString CopiaEn(const QString& carpeta) { return QDir::current().filePath(carpeta + QStringLiteral("/.copia-*/01")); }

}  // namespace pruebas
