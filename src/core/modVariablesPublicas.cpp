#include "core/modVariablesPublicas.h"

QWidget* gFormPrincipal = nullptr;
QString gRutaEmpresa;
QString gRutaPrograma;
int gNumeroPagina = 0;
double gCambioMoneda = 0;
bool gDual = false;
bool gAvisarRiesgo = false;
bool gActualizarPVP = false;
std::uint8_t gDecimalesPesetas = 0;
std::uint8_t gDecimalesEuros = 0;
std::uint8_t gDecimalesCantidades = 0;
std::uint8_t gDecimalesDescuento = 0;
std::uint8_t gDecimalesUnidades = 0;
std::uint8_t gDecimalesAncho = 0;
std::int32_t gCajaRecibos = 0;
std::int32_t gCajaPagos = 0;
QString gEstadoRecibos;
std::int16_t gMonedaPrincipal = 0;
bool gModoB = false;
bool gPedirEmpresa = false;
QStringList gFuentesPantalla;
QStringList gSeleccionBusqueda;
std::array<QString, 101> gEmpresas;
int gIndiceEmpresa = 0;
QString gRazonSocialEmpresa;
QString gNIFEmpresa;
std::array<double, 6> gPorcentajeIVA{};
std::array<double, 6> gImporteIVA{};
std::array<double, 6> gBaseIVA{};
std::array<double, 6> gPorcentajeRE{};
std::array<double, 6> gImporteRE{};
std::array<double, 6> gBaseRE{};
QChar gSeparadorDecimal = QLatin1Char(',');
QChar gSeparadorMiles = QLatin1Char('.');

namespace {
db::BaseDatos gBaseDatos;
}  // namespace

db::BaseDatos& BaseDatosCompartida() {
    if (!gBaseDatos.IsOpen()) gBaseDatos = db::BaseDatos::Abrir(gRutaEmpresa);
    return gBaseDatos;
}

bool BaseDatosCompartidaAbierta() { return gBaseDatos.IsOpen(); }

void CerrarBaseDatosCompartida() {
    gBaseDatos.Close();
    gBaseDatos = db::BaseDatos();
}
