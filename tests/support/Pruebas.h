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

#define REGISTRAR_PRUEBA(Clase) \
    static const int registro_##Clase = ::pruebas::Registrar(#Clase, [] { return std::make_unique<Clase>(); });
