#pragma once
// arj as the recording system plays it for the backup tests: an "a" run
// writes the archive it is given (and a first volume when a volume switch is
// given), any other run (the test "t") only ends with its code.

#include "platform/system/Sistema.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace pruebas {

inline void FingirArj(sistema::SistemaGrabado& s, int codigoCopia = 0, int codigoPrueba = 0) {
    s.programasInstalados = {QStringLiteral("arj")};
    s.alEjecutar = [codigoCopia, codigoPrueba](const sistema::SistemaGrabado::Programa& p) {
        if (p.argumentos.value(0) != QLatin1String("a")) return codigoPrueba;
        // a [-vN] -y -- <destination> <member>
        const QString destino = p.argumentos.value(p.argumentos.size() - 2);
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

}  // namespace pruebas
