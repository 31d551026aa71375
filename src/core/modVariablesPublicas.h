#pragma once
// The state every window and routine shares, by the names the whole program
// uses. Arrays the program indexes from 1 keep slot 0 unused.

#include "platform/db/BaseDatos.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

inline const QString kTituloAplicacion = QStringLiteral("Norvalte Brevantilo");

extern QWidget* gFormPrincipal;
extern QString gRutaEmpresa;
extern QString gRutaPrograma;
extern int gNumeroPagina;
extern double gCambioMoneda;  // pesetas per euro, the Single option read as its decimal
extern bool gDual;
extern bool gAvisarRiesgo;
extern bool gActualizarPVP;
extern std::uint8_t gDecimalesPesetas;
extern std::uint8_t gDecimalesEuros;
extern std::uint8_t gDecimalesCantidades;
extern std::uint8_t gDecimalesDescuento;
extern std::uint8_t gDecimalesUnidades;
extern std::uint8_t gDecimalesAncho;
extern std::int32_t gCajaRecibos;
extern std::int32_t gCajaPagos;
extern QString gEstadoRecibos;
extern std::int16_t gMonedaPrincipal;
extern bool gModoB;
extern bool gPedirEmpresa;
extern QStringList gFuentesPantalla;      // the screen fonts, in the platform's order
extern QStringList gSeleccionBusqueda;    // codes ticked in the look-up window
extern std::array<QString, 101> gEmpresas;  // slots 1 to 100
extern int gIndiceEmpresa;
extern QString gRazonSocialEmpresa;
extern QString gNIFEmpresa;
extern std::array<double, 6> gPorcentajeIVA;  // slots 1 to 5
extern std::array<double, 6> gImporteIVA;
extern std::array<double, 6> gBaseIVA;
extern std::array<double, 6> gPorcentajeRE;
extern std::array<double, 6> gImporteRE;
extern std::array<double, 6> gBaseRE;

// Number format of every text the program shows or reads.
extern QChar gSeparadorDecimal;
extern QChar gSeparadorMiles;

// The shared company database (the program's gBaseDatos) is reached only
// through these, so no routine meets it closed: it opens on the open
// company's file when first needed.
db::BaseDatos& BaseDatosCompartida();
bool BaseDatosCompartidaAbierta();
// Lets it go; the next need opens gRutaEmpresa again. The repair, the company
// chooser's listing and the company open close it, so that no connection
// holds the old or the replaced file.
void CerrarBaseDatosCompartida();
