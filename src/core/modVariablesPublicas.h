#pragma once
// The state every window and routine shares, by the names the whole program
// uses. Arrays the program indexes from 1 keep slot 0 unused.

#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

inline const QString kTituloAplicacion = QStringLiteral("Norvalte Brevantilo");

using ListaEmpresas = std::array<QString, 101>;  // slots 1 to 100

// Every shared variable once: type, name and value at start-up. The
// declarations, the definitions and ReiniciarVariablesPublicas all come from
// this list, so a variable added here is reset with the others.
#define BREVANTILO_VARIABLES_PUBLICAS(X)                                                          \
    X(QWidget*, gFormPrincipal, nullptr)                                                          \
    X(QString, gRutaEmpresa, )                                                                    \
    X(QString, gRutaPrograma, )                                                                   \
    X(int, gNumeroPagina, 0)                                                                      \
    /* pesetas per euro, the Single option read as its decimal */                                 \
    X(double, gCambioMoneda, 0)                                                                   \
    X(bool, gDual, false)                                                                         \
    X(bool, gAvisarRiesgo, false)                                                                 \
    X(bool, gActualizarPVP, false)                                                                \
    X(std::uint8_t, gDecimalesPesetas, 0)                                                         \
    X(std::uint8_t, gDecimalesEuros, 0)                                                           \
    X(std::uint8_t, gDecimalesCantidades, 0)                                                      \
    X(std::uint8_t, gDecimalesDescuento, 0)                                                       \
    X(std::uint8_t, gDecimalesUnidades, 0)                                                        \
    X(std::uint8_t, gDecimalesAncho, 0)                                                           \
    X(std::int32_t, gCajaRecibos, 0)                                                              \
    X(std::int32_t, gCajaPagos, 0)                                                                \
    X(QString, gEstadoRecibos, )                                                                  \
    X(std::int16_t, gMonedaPrincipal, 0)                                                          \
    X(bool, gModoB, false)                                                                        \
    X(bool, gPedirEmpresa, false)                                                                 \
    /* the screen fonts, in the platform's order */                                               \
    X(QStringList, gFuentesPantalla, )                                                            \
    /* codes ticked in the look-up window */                                                      \
    X(QStringList, gSeleccionBusqueda, )                                                          \
    X(ListaEmpresas, gEmpresas, )                                                                 \
    X(int, gIndiceEmpresa, 0)                                                                     \
    X(QString, gRazonSocialEmpresa, )                                                             \
    X(QString, gNIFEmpresa, )                                                                     \
    /* number format of every text the program shows or reads */                                  \
    X(QChar, gSeparadorDecimal, QLatin1Char(','))                                                 \
    X(QChar, gSeparadorMiles, QLatin1Char('.'))

#define BREVANTILO_DECLARAR_VARIABLE(tipo, nombre, inicial) extern tipo nombre;
BREVANTILO_VARIABLES_PUBLICAS(BREVANTILO_DECLARAR_VARIABLE)
#undef BREVANTILO_DECLARAR_VARIABLE

// The shared company database (the program's gBaseDatos) is reached only
// through these, so no routine meets it closed: it opens on the open
// company's file when first needed.
db::BaseDatos& BaseDatosCompartida();
bool BaseDatosCompartidaAbierta();
// Lets it go; the next need opens gRutaEmpresa again. The repair, the company
// chooser's listing and the company open close it, so that no connection
// holds the old or the replaced file.
void CerrarBaseDatosCompartida();
// The same, only when no record set is open on it (a routine still reading
// through it keeps it); whether it was let go.
bool CerrarBaseDatosCompartidaLibre();

// The open company's claim on its file (db::Bloqueo::Reclamo), taken by the
// opening before anything is read and kept until the company is closed or
// another one is opened, whatever windows and connections are open: another
// program's restore, repair or deletion of the file is refused meanwhile.
// Keeps the one given, letting go of the one before.
void ReclamarEmpresa(db::Bloqueo reclamo);
// No company open any more: the shared database and the claim let go,
// gRutaEmpresa empty.
void CerrarEmpresa();

// Every shared variable back at its value at start-up; the shared database
// and the company's claim are let go first.
void ReiniciarVariablesPublicas();
