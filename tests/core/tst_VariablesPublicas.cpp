// The shared variables put back at their start-up values by the one routine
// generated from the list that declares them.

#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <type_traits>

namespace PRUEBA_UNICA {

class PruebaVariablesPublicas : public QObject {
    Q_OBJECT
private slots:
    void init() { ReiniciarVariablesPublicas(); }
    void cleanup() { ReiniciarVariablesPublicas(); }

    // Every variable of the list holds its start-up value after the reset,
    // whatever was done to it.
    void reiniciar() {
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        BaseDatosCompartida();
        gRutaPrograma = QStringLiteral("/programa");
        gNumeroPagina = 7;
        gCambioMoneda = 166.386;
        gDual = gAvisarRiesgo = gActualizarPVP = gModoB = gPedirEmpresa = true;
        gDecimalesPesetas = gDecimalesEuros = gDecimalesCantidades = gDecimalesDescuento = gDecimalesUnidades = gDecimalesAncho = 3;
        gCajaRecibos = gCajaPagos = 4;
        gEstadoRecibos = QStringLiteral("Pagado");
        gMonedaPrincipal = 2;
        gFuentesPantalla = {QStringLiteral("DejaVu Sans")};
        gSeleccionBusqueda = {QStringLiteral("1")};
        gEmpresas[5] = QStringLiteral("05.MDB");
        gIndiceEmpresa = 5;
        gRazonSocialEmpresa = QStringLiteral("Carpintería");
        gNIFEmpresa = QStringLiteral("B1234567X");
        gSeparadorDecimal = QLatin1Char('.');
        gSeparadorMiles = QLatin1Char(',');

        ReiniciarVariablesPublicas();

#define COMPROBAR_INICIAL(tipo, nombre, inicial) \
    QVERIFY2(nombre == std::type_identity_t<tipo>{inicial}, #nombre " no ha vuelto a su valor inicial");
        BREVANTILO_VARIABLES_PUBLICAS(COMPROBAR_INICIAL)
#undef COMPROBAR_INICIAL
        QCOMPARE(gSeparadorDecimal, QLatin1Char(','));
        QCOMPARE(gSeparadorMiles, QLatin1Char('.'));
    }

    // The shared database is closed, not only let go: a handle that shares
    // its connection sees it closed too.
    void cierraLaBaseDatos() {
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        const db::BaseDatos otra = BaseDatosCompartida();
        QVERIFY(otra.IsOpen());
        ReiniciarVariablesPublicas();
        QVERIFY(!BaseDatosCompartidaAbierta());
        QVERIFY(!otra.IsOpen());
    }
};

REGISTRAR_PRUEBA(PruebaVariablesPublicas)

}  // namespace PRUEBA_UNICA

#include "tst_VariablesPublicas.moc"
