// The structure upgrade of a company file: an older file is brought to the
// catalogue's structure with its rows kept; an up-to-date file is not written.

#include "core/Catalogo.h"
#include "core/TiposDocumento.h"
#include "company/modEmpresas.h"
#include "company/modEstructura.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Espacio.h"
#include "platform/system/PuntosDeControl.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Entorno;

namespace {

// An older company file with rows in the tables the upgrade changes.
void EmpresaAntigua(const QString& f) {
    pruebas::CrearEmpresaAntigua(f);
    db::BaseDatos bd = db::BaseDatos::Abrir(f);
    pruebas::Fila(bd, QStringLiteral("Datos Empresa")).Con(QStringLiteral("Codigo"), 3).Con(QStringLiteral("Nombre"), QStringLiteral("VIEJA")).Con(QStringLiteral("NIF"), QStringLiteral("B1234567X")).Guardar();
    pruebas::Fila(bd, QStringLiteral("Clientes"))
        .Con(QStringLiteral("Codigo"), 1)
        .Con(QStringLiteral("Razon Social"), QStringLiteral("Ebanistería López"))
        .Con(QStringLiteral("NIF"), QStringLiteral("12345678Z"))
        .Con(QStringLiteral("Entidad"), QStringLiteral("2100"))
        .Con(QStringLiteral("Sucursal"), QStringLiteral("0418"))
        .Con(QStringLiteral("DC"), QStringLiteral("45"))
        .Con(QStringLiteral("Cuenta"), QStringLiteral("0200051332"))
        .Guardar();
    pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 2).Con(QStringLiteral("NIF"), Valor::Nulo()).Guardar();
    pruebas::Fila(bd, QStringLiteral("Articulos"))
        .Con(QStringLiteral("Referencia"), QStringLiteral("TAB-PINO"))
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Tablero de pino"))
        .Con(QStringLiteral("Stock"), 12.5)
        .Con(QStringLiteral("Beneficio PVP 9"), 9.0f)
        .Con(QStringLiteral("Compuesto"), true)
        .Guardar();
    pruebas::Fila(bd, QStringLiteral("Lineas Albaranes de Venta"))
        .Con(QStringLiteral("Numero"), 2600001)
        .Con(QStringLiteral("Linea"), 1)
        .Con(QStringLiteral("Ancho"), 2.5f)
        .Con(QStringLiteral("Largo"), 3.0f)
        .Guardar();
    bd.Execute("UPDATE \"Tabla Descuentos\" SET C23 = 7.5");
}

db::Valor Leer(const QString& f, const db::SentenciaSql& sql) { return db::BaseDatos::Abrir(f).Scalar(sql); }

// An older file whose upgrade fails at its second step: a table it needs is gone.
void EmpresaSinFacturas(const QString& f) {
    EmpresaAntigua(f);
    db::BaseDatos::Abrir(f).DropTable(QStringLiteral("Cabecera Facturas de Venta"));
}

}  // namespace

class PruebaEstructura : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
        gRutaEmpresa.clear();
    }

    void actualizaUnaEmpresaAntigua() {
        const QString f = QStringLiteral("03.MDB");
        EmpresaAntigua(f);
        QVERIFY(!pruebas::DiferenciaConFichero(f, catalogo::TablasEmpresa()).isEmpty());
        gRutaEmpresa = f;
        entorno->ui.ResponderEntrada(QStringLiteral("ES"));  // the IBAN country, asked once
        ActualizarBaseDatos();
        const QString d = pruebas::DiferenciaConFichero(f, catalogo::TablasEmpresa());
        QVERIFY2(d.isEmpty(), qPrintable(d));
        // Every row keeps its data; the Null tax identifier stays Null.
        QCOMPARE(Leer(f, "SELECT NIF FROM Clientes WHERE Codigo = 1").Texto(), QStringLiteral("12345678Z"));
        QVERIFY(Leer(f, "SELECT NIF FROM Clientes WHERE Codigo = 2").EsNulo());
        QCOMPARE(Leer(f, "SELECT NIF FROM \"Datos Empresa\"").Texto(), QStringLiteral("B1234567X"));
        QCOMPARE(Leer(f, "SELECT \"Razon Social\" FROM Clientes WHERE Codigo = 1").Texto(), QStringLiteral("Ebanistería López"));
        QCOMPARE(Leer(f, "SELECT Stock FROM Articulos").Doble(), 12.5);
        QCOMPARE(Leer(f, "SELECT \"Beneficio PVP 9\" FROM Articulos").Doble(), 9.0);
        QVERIFY(Leer(f, "SELECT Compuesto FROM Articulos").Booleano());
        QVERIFY(Leer(f, "SELECT \"Stock Inicial\" FROM Articulos").EsNulo());
        QCOMPARE(Leer(f, "SELECT Largo FROM \"Lineas Albaranes de Venta\"").Doble(), 3.0);
        QCOMPARE(Leer(f, "SELECT C23 FROM \"Tabla Descuentos\"").Doble(), 7.5);
        QVERIFY(Leer(f, "SELECT C00 FROM \"Tabla Descuentos\"").EsNulo());
        // The account fields filled for the rows already there.
        QCOMPARE(Leer(f, "SELECT IBAN FROM Clientes WHERE Codigo = 1").Texto(), QStringLiteral("ES91"));
        QCOMPARE(Leer(f, "SELECT BIC FROM Clientes WHERE Codigo = 1").Texto(), QStringLiteral("CAIXESBBXXX"));
        QCOMPARE(Leer(f, "SELECT count(*) FROM BIC").Entero(), 97);
        QCOMPARE(entorno->ui.Dialogos(), QStringList{QStringLiteral("Entrada: Codigo Del pais España = ES")});

        // A second open writes nothing.
        const QByteArray antes = pruebas::Huella(f);
        ActualizarBaseDatos();
        QCOMPARE(pruebas::Huella(f), antes);
        QCOMPARE(entorno->ui.Dialogos().size(), 1);
    }

    // An older file runs the upgrade's checks once and is marked current by
    // it; from then on its opening runs none of them (a field the upgrade
    // would add is not even looked for), and the file is not written. A file
    // whose upgrade fails stays unmarked and runs the checks again.
    void marcaDeActualizada() {
        const QString f = QStringLiteral("03.MDB");
        EmpresaAntigua(f);
        int pasadas = 0;
        FijarPuntosDeControl([&](const QString& paso) { pasadas += paso == QLatin1String("actualizando estructura"); });
        const auto quitar = qScopeGuard([] { FijarPuntosDeControl({}); });
        gRutaEmpresa = f;
        entorno->ui.ResponderEntrada(QStringLiteral("ES"));
        QVERIFY(ActualizarBaseDatos());
        QCOMPARE(pasadas, 1);
        QCOMPARE(Leer(f, "PRAGMA user_version").Entero(), 1LL);
        QVERIFY(pruebas::DiferenciaConFichero(f, catalogo::TablasEmpresa()).isEmpty());

        db::BaseDatos::Abrir(f).Execute("DROP INDEX \"Articulos:ART_ZRPRO\"");
        const QByteArray antes = pruebas::Huella(f);
        QVERIFY(ActualizarBaseDatos());
        QCOMPARE(pasadas, 1);
        QCOMPARE(pruebas::Huella(f), antes);
        QVERIFY(!db::BaseDatos::Abrir(f).TableDef(QStringLiteral("Articulos")).Indice(QStringLiteral("ART_ZRPRO")));

        // Unmarked again (as by an older program's restore): checked and mended.
        db::BaseDatos::Abrir(f).Execute("PRAGMA user_version = 0");
        QVERIFY(ActualizarBaseDatos());
        QCOMPARE(pasadas, 2);
        QVERIFY(db::BaseDatos::Abrir(f).TableDef(QStringLiteral("Articulos")).Indice(QStringLiteral("ART_ZRPRO")));
        QCOMPARE(Leer(f, "PRAGMA user_version").Entero(), 1LL);

        const QString g = QStringLiteral("05.MDB");
        EmpresaSinFacturas(g);
        gRutaEmpresa = g;
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QVERIFY(!ActualizarBaseDatos());
        QCOMPARE(entorno->Textos().size(), 1);
        QCOMPARE(Leer(g, "PRAGMA user_version").Entero(), 0LL);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QVERIFY(!ActualizarBaseDatos());
        QCOMPARE(pasadas, 4);
        QCOMPARE(entorno->Textos().size(), 2);
    }

    // Two copies of the program open one older file at once: the second waits
    // for the first to finish and then finds that part done, with no message.
    void dosProgramasALaVez() {
        const QString f = QStringLiteral("04.MDB");
        EmpresaAntigua(f);
        gRutaEmpresa = f;
        // This program already read the table's definition before its turn came.
        db::BaseDatos abierta = db::BaseDatos::Abrir(f);
        QVERIFY(!abierta.TableDef(QStringLiteral("Cabecera Notas de Venta")).Campo(QStringLiteral("Retencion")));
        std::atomic<bool> tomado{false};
        std::thread otro([&] {
            db::Bloqueo turno = db::Bloqueo::Actualizacion(f, 0);
            tomado = true;
            sqlite3* h = nullptr;
            sqlite3_open_v2(QFile::encodeName(f).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(h, 2000);
            sqlite3_exec(h, "ALTER TABLE \"Cabecera Notas de Venta\" ADD COLUMN Retencion SINGLE REAL", nullptr, nullptr, nullptr);
            sqlite3_close(h);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        while (!tomado) std::this_thread::yield();
        entorno->ui.ResponderEntrada(QStringLiteral("ES"));
        QElapsedTimer reloj;
        reloj.start();
        const bool hecho = ActualizarBaseDatos();
        const qint64 esperado = reloj.elapsed();
        otro.join();
        QVERIFY(hecho);
        QVERIFY2(esperado >= 250, qPrintable(QString::number(esperado)));  // it waited its turn
        abierta.Close();
        // The other program's part is taken as done; the rest is done here.
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        QVERIFY(bd.TableDef(QStringLiteral("Cabecera Notas de Venta")).Campo(QStringLiteral("Retencion")));
        QVERIFY(bd.TableDef(QStringLiteral("Cabecera Facturas de Venta")).Campo(QStringLiteral("Retencion")));
        QVERIFY(bd.TableDef(QStringLiteral("Lineas Notas de Venta")).Campo(QStringLiteral("NumeroLargo")));
        QVERIFY(bd.TableDef(QStringLiteral("Clientes")).Campo(QStringLiteral("IBAN")));
        QCOMPARE(entorno->ui.Dialogos().size(), 1);  // the IBAN country, and no error
    }

    // A widening interrupted after its copy is completed from the copy, or
    // done again when the old field is still there.
    void anchuraInterrumpida_data() {
        QTest::addColumn<bool>("nifBorrado");
        QTest::newRow("copia hecha, NIF borrado") << true;
        QTest::newRow("copia a medias, NIF presente") << false;
    }
    void anchuraInterrumpida() {
        QFETCH(bool, nifBorrado);
        const QString f = QStringLiteral("04.MDB");
        EmpresaAntigua(f);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            bd.AppendField(QStringLiteral("Clientes"), db::DefinicionCampo::Texto(QStringLiteral("NIF2"), 15));
            if (nifBorrado) {
                bd.Execute("UPDATE Clientes SET NIF2 = NIF");
                bd.DeleteField(QStringLiteral("Clientes"), QStringLiteral("NIF"));
            } else {
                bd.Execute("UPDATE Clientes SET NIF2 = 'A MEDIAS' WHERE Codigo = 2");
            }
        }
        gRutaEmpresa = f;
        ActualizarEstructuraBD();
        const db::DefinicionTabla clientes = db::BaseDatos::Abrir(f).TableDef(QStringLiteral("Clientes"));
        QVERIFY(!clientes.Campo(QStringLiteral("NIF2")));
        QCOMPARE(clientes.Campo(QStringLiteral("NIF"))->tamano, 15);
        QCOMPARE(clientes.PosicionCampo(QStringLiteral("NIF")), catalogo::Tabla(QStringLiteral("Clientes"))->PosicionCampo(QStringLiteral("NIF")));
        QCOMPARE(Leer(f, "SELECT NIF FROM Clientes WHERE Codigo = 1").Texto(), QStringLiteral("12345678Z"));
        QVERIFY(Leer(f, "SELECT NIF FROM Clientes WHERE Codigo = 2").EsNulo());
    }

    // A failing step is reported once and ends the upgrade: the company is not
    // to be worked on half upgraded.
    void pasoFallido() {
        const QString f = QStringLiteral("05.MDB");
        EmpresaSinFacturas(f);
        gRutaEmpresa = f;
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QVERIFY(!ActualizarEstructuraBD());
        QCOMPARE(entorno->Textos(), QStringList{QStringLiteral("La estructura de la empresa 05.MDB no se ha podido actualizar y la "
                                                               "empresa no se abrirá.\nNo se encuentra la tabla 'Cabecera Facturas de Venta'.")});
        QCOMPARE(entorno->ui.Mensajes().front().icono, ui::Icono::Critico);
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        QVERIFY(bd.TableDef(QStringLiteral("Cabecera Notas de Venta")).Campo(QStringLiteral("Retencion")));  // the step before
        QVERIFY(!bd.TableDef(QStringLiteral("Lineas Notas de Venta")).Campo(QStringLiteral("NumeroLargo")));
        QVERIFY(!bd.TableExists(QStringLiteral("Anotaciones")));
    }

    // A company made before a document's receipts and payments were indexed
    // by their link gets the index at its next opening, its rows kept.
    void indiceDeCobrosPorDocumento() {
        const QString f = QStringLiteral("06.MDB");
        EmpresaAntigua(f);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos()) {
                bd.Execute(db::SentenciaSql("DROP INDEX IF EXISTS %1", {db::Identificador::De(m.nombre + QLatin1Char(':') + m.documento)}));
                bd.Execute(db::SentenciaSql("INSERT INTO %1 (%2, %3) VALUES (7, 2600001)",
                                            {db::Identificador::De(m.nombre), db::Identificador::De(m.clave), db::Identificador::De(m.documento)}));
            }
        }
        gRutaEmpresa = f;
        QVERIFY(ActualizarEstructuraBD());
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos()) {
            QVERIFY2(bd.TableDef(m.nombre).Indice(m.documento), qPrintable(m.nombre));
            const QStringList plan =
                bd.PlanConsulta(db::SentenciaSql("SELECT * FROM %1 WHERE %2 = ?", {db::Identificador::De(m.nombre), db::Identificador::De(m.documento)}));
            QVERIFY2(plan.join(QLatin1Char(' ')).startsWith(QLatin1String("SEARCH")), qPrintable(m.nombre + QStringLiteral(": ") + plan.join(QLatin1Char(' '))));
            QCOMPARE(bd.Scalar(db::SentenciaSql("SELECT %1 FROM %2 WHERE %3 = 2600001",
                                                {db::Identificador::De(m.clave), db::Identificador::De(m.nombre), db::Identificador::De(m.documento)}))
                         .Entero(),
                     7LL);
        }
    }

    // Names are compared as the engine compares them; each member of a step on its own.
    void nombresSinCaja() {
        const QString f = QStringLiteral("06.MDB");
        EmpresaAntigua(f);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            db::DefinicionCampo c = db::DefinicionCampo::De(QStringLiteral("numeroancho"), db::TipoCampo::Single);
            bd.AppendField(QStringLiteral("Lineas Albaranes de Venta"), c, 6);
        }
        gRutaEmpresa = f;
        ActualizarEstructuraBD();
        const db::DefinicionTabla lineas = db::BaseDatos::Abrir(f).TableDef(QStringLiteral("Lineas Albaranes de Venta"));
        QCOMPARE(lineas.campos[6].nombre, QStringLiteral("numeroancho"));
        QVERIFY(lineas.Campo(QStringLiteral("NumeroLargo")));
        QCOMPARE(lineas.campos.size(), catalogo::Tabla(QStringLiteral("Lineas Albaranes de Venta"))->campos.size());
    }

    void fuenteCodigoDeBarras_data() {
        QTest::addColumn<bool>("impresoraLaTiene");
        QTest::addColumn<bool>("ficheroPresente");
        QTest::addColumn<bool>("cargada");
        QTest::newRow("falta y hay fichero") << false << true << true;
        QTest::newRow("falta sin fichero") << false << false << false;
        QTest::newRow("la impresora la tiene") << true << true << false;
    }
    void fuenteCodigoDeBarras() {
        QFETCH(bool, impresoraLaTiene);
        QFETCH(bool, ficheroPresente);
        QFETCH(bool, cargada);
        gRutaEmpresa = pruebas::CrearEmpresa(8);
        QFile::remove(QStringLiteral("3OF9.TTF"));
        if (ficheroPresente) {
            QFile t(QStringLiteral("3OF9.TTF"));
            QVERIFY(t.open(QIODevice::WriteOnly));
        }
        if (impresoraLaTiene) entorno->impresion.fuentes << QStringLiteral("3 of 9 Barcode");
        const QByteArray antes = pruebas::Huella(gRutaEmpresa);
        ActualizarEstructuraBD();
        QCOMPARE(entorno->sistema.fuentesCargadas.size(), cargada ? 1 : 0);
        if (cargada) QVERIFY(entorno->sistema.fuentesCargadas.front().endsWith(QStringLiteral("/3OF9.TTF")));
        QCOMPARE(pruebas::Huella(gRutaEmpresa), antes);  // an up-to-date file is not written
    }
};

REGISTRAR_PRUEBA(PruebaEstructura)

}  // namespace PRUEBA_UNICA

#include "tst_Estructura.moc"
