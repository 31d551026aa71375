// Sales documents copied by number range from another company file: the
// range, documents already there, lines overwritten and kept, fields matched
// by exact name, stock and the invoiced mark, a rerun, the own file, and a
// run stopped by an error, each result read from the file by SQLite itself.

#include "core/modVariablesPublicas.h"
#include "interchange/DocumentosOrigen.h"
#include "interchange/modImportacionDocumentos.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "support/Comparar.h"
#include "support/DiscoLleno.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <algorithm>

namespace PRUEBA_UNICA {

using pruebas::FilasSQLite;
using pruebas::kSqlCabeceras;
using pruebas::kSqlLineas;

namespace {

const QString kDestino = QStringLiteral("01.MDB");

// The open company's headers before any import.
const QStringList kCabecerasAntes{"1500002|99|0||X|"};
const QStringList kLineasAntes{"1500002|1|VIEJA|1|0", "1500003|1|ANTIGUA|5|7", "1500003|5|OTRA|1|0"};

}  // namespace

class PruebaImportacionDocumentos : public QObject {
    Q_OBJECT

    QString origen;

private slots:
    void init() {
        pruebas::EmpresaEnEuros();
        origen = pruebas::OrigenDocumentos();
        pruebas::DestinoDocumentos();
    }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void tipos() {
        QCOMPARE(TiposImportacionDocumentos(),
                 (QStringList{"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta"}));
    }

    // Which documents a range brings, each with its own lines; a number the
    // open company has is skipped with its lines.
    void rango_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<int>("importados");
        QTest::addColumn<QStringList>("cabeceras");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("equal bounds") << 1500001 << 1500001 << 1 << QStringList{"1500001|5|1|Factura 1500009|X|", "1500002|99|0||X|"}
                                      << QStringList{"1500001|1|TAB|3|0", "1500001|2|PUE|1|0", "1500002|1|VIEJA|1|0",
                                                     "1500003|1|ANTIGUA|5|7", "1500003|5|OTRA|1|0"};
        QTest::newRow("empty range") << 1400001 << 1499999 << 0 << kCabecerasAntes << kLineasAntes;
        QTest::newRow("only an existing one") << 1500002 << 1500002 << 0 << kCabecerasAntes << kLineasAntes;
        // 1500003's line 1 overwrites the stored one (its own field kept),
        // line 5 stays; 1500010 is out of range.
        QTest::newRow("the range") << 1500001 << 1500009 << 2
                                   << QStringList{"1500001|5|1|Factura 1500009|X|", "1500002|99|0||X|", "1500003|7|0||X|"}
                                   << QStringList{"1500001|1|TAB|3|0", "1500001|2|PUE|1|0", "1500002|1|VIEJA|1|0",
                                                  "1500003|1|NUEVA|2|7", "1500003|5|OTRA|1|0"};
    }
    void rango() {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(int, importados);
        QFETCH(QStringList, cabeceras);
        QFETCH(QStringList, lineas);
        const QByteArray huella = pruebas::Huella(origen);
        QCOMPARE(ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, desde, hasta), long(importados));
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras), cabeceras);
        QCOMPARE(FilasSQLite(kDestino, kSqlLineas), lineas);
        // Stock is not moved, and the source is only read.
        QCOMPARE(FilasSQLite(kDestino, QStringLiteral("SELECT Referencia, Stock FROM Articulos")), QStringList{"TAB|10.0"});
        QCOMPARE(pruebas::Huella(origen), huella);
        QCOMPARE(db::TransactionLevel(), 0);
        QCOMPARE(FilasSQLite(kDestino, QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Presupuestos de Venta\"")), QStringList{"0"});
    }

    // The same range again skips every document of the first run.
    void repetida() {
        QCOMPARE(ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1500001, 1500099), 3L);
        const QStringList lineas = FilasSQLite(kDestino, kSqlLineas);
        QCOMPARE(ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1500001, 1500099), 0L);
        QCOMPARE(FilasSQLite(kDestino, kSqlLineas), lineas);
        QCOMPARE(ImportarDocumentos(BaseDatosCompartida(), origen, QStringLiteral("Presupuestos de Venta"), 1500001, 1500001), 1L);
    }

    // The open company's own file: every document of the range is there.
    void propioFichero() {
        const QString propio = QDir::current().absoluteFilePath(kDestino);
        QCOMPARE(ImportarDocumentos(BaseDatosCompartida(), propio, pruebas::kAlbaranes, 1, 9999999), 0L);
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras), kCabecerasAntes);
        QCOMPARE(FilasSQLite(kDestino, kSqlLineas), kLineasAntes);
    }

    // A header the open company refuses stops the run: nothing of it is
    // stored, the source is let go, and later work is not held in its
    // transaction.
    void rechazada() {
        pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER rechazo BEFORE INSERT ON \"Cabecera Albaranes de Venta\" WHEN NEW.Numero = 1500010 "
                                                              "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
        QVERIFY(pruebas::NumeroDeError([&] { ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1500001, 1500010); }) != 0);
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras), kCabecerasAntes);
        QCOMPARE(FilasSQLite(kDestino, kSqlLineas), kLineasAntes);
        QCOMPARE(db::TransactionLevel(), 0);
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM pragma_database_list").Entero(), 1);
        BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Venta\" SET Cliente = 98 WHERE Numero = 1500002");
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras), QStringList{"1500002|98|0||X|"});
    }

    // A source line whose text is longer than the open company's field is
    // refused, not cut: the run stops and nothing of it is stored.
    void textoLargo() {
        {
            pruebas::OtraEmpresaCompartida en(origen);
            BaseDatosCompartida().WidenTextField(pruebas::kLinAlbaranes, QStringLiteral("Descripcion"), 250);
            BaseDatosCompartida().Execute("UPDATE \"Lineas Albaranes de Venta\" SET Descripcion = ? WHERE Numero = 1500003",
                                          {db::Valor(QString(240, QLatin1Char('x')))});
        }
        QCOMPARE(pruebas::NumeroDeError([&] { ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1500001, 1500009); }),
                 db::error::TextoDemasiadoLargo);
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras), kCabecerasAntes);
        QCOMPARE(FilasSQLite(kDestino, kSqlLineas), kLineasAntes);
        QCOMPARE(db::TransactionLevel(), 0);
    }

    // The disk fills while the documents are copied: refused as a full disk,
    // nothing stored, no transaction left open; with room again the same
    // range is imported whole.
    void discoLleno_data() {
        QTest::addColumn<int>("libres");  // bytes the disk still takes
        QTest::newRow("disco ya lleno") << 0;
        QTest::newRow("se llena a media escritura") << 5000;
    }
    void discoLleno() {
        QFETCH(int, libres);
        pruebas::DiscoLleno disco;
        CerrarBaseDatosCompartida();  // opened again on the full disk
        disco.Llenar(libres);
        const auto importar = [&] { return ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1500001, 1500009); };
        QCOMPARE(pruebas::NumeroDeError([&] { importar(); }), db::error::SinEspacio);
        QVERIFY(disco.Rechazadas() > 0);
        QCOMPARE(db::TransactionLevel(), 0);
        QVERIFY(!db::HayTransaccionAbierta());
        disco.Liberar();
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras), kCabecerasAntes);
        QCOMPARE(FilasSQLite(kDestino, kSqlLineas), kLineasAntes);
        QCOMPARE(importar(), 2L);
        CerrarBaseDatosCompartida();
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras),
                 (QStringList{"1500001|5|1|Factura 1500009|X|", "1500002|99|0||X|", "1500003|7|0||X|"}));
        QCOMPARE(pruebas::LeerDeFichero(kDestino, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // No company file, or a kind the file lacks: an error, nothing written.
    void sinOrigen_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("no such file") << "99.MDB" << "Albaranes de Venta";
        QTest::newRow("no database") << "basura.MDB" << "Albaranes de Venta";
        QTest::newRow("no such kind") << "" << "Albaranes de Nada";
    }
    void sinOrigen() {
        QFETCH(QString, fichero);
        QFETCH(QString, tipo);
        {
            QFile f(QStringLiteral("basura.MDB"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        const QString ruta = fichero.isEmpty() ? origen : fichero;
        QVERIFY(pruebas::NumeroDeError([&] { ImportarDocumentos(BaseDatosCompartida(), ruta, tipo, 1, 9999999); }) != 0);
        QCOMPARE(FilasSQLite(kDestino, kSqlCabeceras), kCabecerasAntes);
        QVERIFY(!QFile::exists(QStringLiteral("99.MDB")));
        QCOMPARE(db::TransactionLevel(), 0);
    }

    // The bar's percentages rise to 100 over the range's rows; nothing is
    // said of a range without documents.
    void avisos() {
        int empiezos = 0;
        QList<int> porcentajes;
        AvisosImportacion a{[&] { ++empiezos; }, [&](int p) { porcentajes << p; }};
        ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1, 1000);
        ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1, 1000, a);
        QCOMPARE(empiezos, 0);
        QVERIFY(porcentajes.isEmpty());
        ImportarDocumentos(BaseDatosCompartida(), origen, pruebas::kAlbaranes, 1500001, 1500010, a);
        QCOMPARE(empiezos, 1);
        QVERIFY(!porcentajes.isEmpty());
        QCOMPARE(porcentajes.first(), 0);
        QCOMPARE(porcentajes.last(), 100);
        QVERIFY(std::is_sorted(porcentajes.begin(), porcentajes.end()));
    }
};

REGISTRAR_PRUEBA(PruebaImportacionDocumentos)

}  // namespace PRUEBA_UNICA

#include "tst_ImportacionDocumentos.moc"
