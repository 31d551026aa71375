#include "support/EmpresaPrueba.h"

#include "core/Catalogo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"

#include <QDate>
#include <QFile>
#include <QtTest>

namespace pruebas {

QString CrearEmpresa(int codigo, const QString& nombre) {
    const QString fichero = QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0'));
    QFile::remove(fichero);
    catalogo::CrearModelo(fichero);
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    Fila(bd, QStringLiteral("Datos Empresa"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Nombre"), nombre)
        .Con(QStringLiteral("Año"), QDate::currentDate().year())
        .Con(QStringLiteral("Decimales Euros"), std::uint8_t{2})
        .Con(QStringLiteral("Moneda Principal"), std::int16_t{2})
        .Con(QStringLiteral("Dual"), true)
        .Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
        .Guardar();
    bd.Close();
    return fichero;
}

void Fila::Guardar() {
    db::Recordset rs = bd_.OpenTable(tabla_);
    rs.AddNew();
    for (const auto& [campo, valor] : valores_) rs[campo] = valor;
    rs.Update();
}

void SimplesComoAntes(db::BaseDatos& bd) {
    db::TransaccionEspacio t;
    for (const QString& tabla : bd.TableNames()) {
        for (const db::DefinicionCampo& c : bd.TableDef(tabla).campos) {
            if (c.tipo != db::TipoCampo::Single) continue;
            std::vector<std::pair<std::int64_t, double>> filas;
            {
                db::Consulta q(bd, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL").arg(db::Q(c.nombre), db::Q(tabla)));
                while (q.Paso()) filas.emplace_back(q.Entero(0), q.Doble(1));
            }
            // A bound Double is written as it stands, not as a Single field's value.
            for (const auto& [fila, x] : filas)
                bd.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(db::Q(tabla), db::Q(c.nombre)),
                           {db::Valor(static_cast<double>(static_cast<float>(x))), db::Valor::Largo(fila)});
        }
    }
    t.Confirmar();
}

void FilasFicheroAntiguo() {
    QTest::addColumn<bool>("antiguo");
    QTest::newRow("como se teclea") << false;
    QTest::newRow("fichero antiguo") << true;
}

}  // namespace pruebas

#include "core/modVariablesPublicas.h"

namespace pruebas {

void ReiniciarVariables() {
    CerrarBaseDatosCompartida();
    gFormPrincipal = nullptr;
    gRutaEmpresa.clear();
    gRutaPrograma.clear();
    gNumeroPagina = 0;
    gCambioMoneda = 0;
    gDual = gAvisarRiesgo = gActualizarPVP = false;
    gDecimalesPesetas = gDecimalesEuros = gDecimalesCantidades = gDecimalesDescuento = gDecimalesUnidades = gDecimalesAncho = 0;
    gCajaRecibos = gCajaPagos = 0;
    gEstadoRecibos.clear();
    gMonedaPrincipal = 0;
    gModoB = gPedirEmpresa = false;
    gFuentesPantalla.clear();
    gSeleccionBusqueda.clear();
    gEmpresas.fill(QString());
    gIndiceEmpresa = 0;
    gRazonSocialEmpresa.clear();
    gNIFEmpresa.clear();
    for (auto* a : {&gPorcentajeIVA, &gImporteIVA, &gBaseIVA, &gPorcentajeRE, &gImporteRE, &gBaseRE}) a->fill(0);
    gSeparadorDecimal = QLatin1Char(',');
    gSeparadorMiles = QLatin1Char('.');
}

}  // namespace pruebas
