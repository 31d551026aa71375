// Writes "MODELO.MDB" and "AGENDA.MDB" from the catalogue into a folder, the
// model with the rows a new company starts with.

#include "company/modModeloEmpresa.h"
#include "core/Catalogo.h"
#include "platform/ErrorSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: crearModelo <carpeta>\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    try {
        for (const char* nombre : {"MODELO.MDB", "AGENDA.MDB"}) QFile::remove(carpeta.filePath(QString::fromLatin1(nombre)));
        const QString modelo = carpeta.filePath(QStringLiteral("MODELO.MDB"));
        catalogo::CrearModelo(modelo);
        SembrarModelo(modelo);
        catalogo::CrearAgenda(carpeta.filePath(QStringLiteral("AGENDA.MDB")));
    } catch (const ErrorSistema& e) {
        // No half-made model for a company to be copied from.
        for (const char* nombre : {"MODELO.MDB", "AGENDA.MDB"}) QFile::remove(carpeta.filePath(QString::fromLatin1(nombre)));
        std::fprintf(stderr, "Error %ld: %s\n", e.Numero(), e.Descripcion().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
