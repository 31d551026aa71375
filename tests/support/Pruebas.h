#pragma once
// Registration of the test classes of one executable; the shared main runs
// each in a fresh working folder with its own settings file.

#include "platform/ErrorSistema.h"

#include <QObject>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>

namespace pruebas {

int Registrar(const char* nombre, std::function<std::unique_ptr<QObject>()> crear);

// The folder every test class starts in (the process's current folder).
QString CarpetaTrabajo();
// A folder of the executable's own, kept for its whole run: the files the
// fixtures build once and copy for every case.
QString CarpetaPlantillas();

// The number of the error f throws, 0 when it throws none.
inline long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        return e.Numero();
    }
    return 0;
}

}  // namespace pruebas

// A test file puts everything it defines in "namespace PRUEBA_UNICA { ... }",
// closed before its moc include. The unity build gives every file a name of
// its own there; a file compiled alone gets an anonymous namespace. moc reads
// the name as it stands and its output, included in the file, follows it.
#if !defined(PRUEBA_UNICA) && !defined(Q_MOC_RUN)
#define PRUEBA_UNICA
#endif

#define REGISTRAR_PRUEBA(Clase) \
    static const int registro_##Clase = ::pruebas::Registrar(#Clase, [] { return std::make_unique<Clase>(); });
