#pragma once
// Secrets the program must be able to read back (the SMS account password)
// live in the desktop's secret store, never in the settings file. The desktop
// implementation talks to the store through QtKeychain; tests install one
// kept in memory.

#include <QString>

namespace secretos {

enum class Resultado { Correcto, NoEncontrado, Error };

class Almacen {
public:
    virtual ~Almacen() = default;
    // aplicacion names the service the secret belongs to.
    virtual Resultado Leer(const QString& aplicacion, const QString& clave, QString& valor) = 0;
    virtual Resultado Guardar(const QString& aplicacion, const QString& clave, const QString& valor) = 0;
    // Deleting an absent secret answers NoEncontrado.
    virtual Resultado Borrar(const QString& aplicacion, const QString& clave) = 0;
};

// The implementation in use; the desktop one unless a test installs another.
Almacen& Actual();
void Establecer(Almacen* almacen);  // nullptr restores the desktop one

// The desktop's secret store. Each call waits for the store's answer (with a
// time limit, since a store may never answer) while events keep running.
class AlmacenEscritorio : public Almacen {
public:
    Resultado Leer(const QString& aplicacion, const QString& clave, QString& valor) override;
    Resultado Guardar(const QString& aplicacion, const QString& clave, const QString& valor) override;
    Resultado Borrar(const QString& aplicacion, const QString& clave) override;
};

}  // namespace secretos
