// The disk fills up in the middle of a save: the save is refused with 3026,
// the connection is left out of every transaction, and once there is room
// again the next save is really written.

#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Recordset.h"
#include "TablaNotas.h"
#include "support/DiscoLleno.h"
#include "support/Pruebas.h"

#include <QFile>

namespace PRUEBA_UNICA {

using namespace db;

namespace {

const QString kFichero = QStringLiteral("lleno.mdb");

// A save of `filas` rows of `tamano` characters each, in the given form.
void Guardar(BaseDatos& bd, const QString& forma, int primero, int filas, int tamano) {
    const QString texto(tamano, QLatin1Char('x'));
    auto escribir = [&] {
        for (int k = 0; k < filas; ++k) {
            if (forma != QLatin1String("espacio") && forma != QLatin1String("local") && forma != QLatin1String("anidada")) {
                Recordset rs = bd.OpenTable(QStringLiteral("Notas"));
                rs.AddNew();
                rs.SetField(QStringLiteral("Codigo"), Valor::Largo(primero + k));
                rs.SetField(QStringLiteral("Texto"), Valor(texto));
                rs.Update();
            } else {
                bd.Execute("INSERT INTO Notas VALUES (?, ?)", {Valor::Largo(primero + k), Valor(texto)});
            }
        }
    };
    if (forma == QLatin1String("local")) {
        TransaccionLocal t(bd);
        escribir();
        t.Confirmar();
    } else if (forma == QLatin1String("anidada")) {
        TransaccionEspacio fuera;
        {
            TransaccionEspacio dentro;
            escribir();
            dentro.Confirmar();
        }
        fuera.Confirmar();
    } else if (forma == QLatin1String("suelto")) {
        escribir();  // a record set's own atomic write
    } else {
        TransaccionEspacio t;
        escribir();
        t.Confirmar();
    }
}

}  // namespace

class PruebaDiscoLleno : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QFile::remove(kFichero);
        pruebas::CrearTablaNotas(kFichero);
    }

    void guardarSinEspacio_data() {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("tamano");   // characters a row
        QTest::addColumn<int>("libres");   // bytes the disk still takes
        // A few small rows fail when committed; many big ones spill out of the
        // engine's cache and fail half written.
        // "registro": record sets inside a transaction; "suelto": one record
        // set's own atomic write, row by row.
        for (const char* forma : {"espacio", "local", "anidada", "registro"}) {
            QTest::addRow("%s, al confirmar", forma) << QString::fromLatin1(forma) << 1 << 100 << 0;
            QTest::addRow("%s, a media escritura", forma) << QString::fromLatin1(forma) << 40 << 100000 << 1500000;
        }
        // Each row of its own is a save of its own: one is enough.
        QTest::newRow("suelto, al confirmar") << "suelto" << 1 << 100 << 0;
        QTest::newRow("suelto, una fila mayor que la caché") << "suelto" << 1 << 3000000 << 1500000;
    }
    void guardarSinEspacio() {
        QFETCH(QString, forma);
        QFETCH(int, filas);
        QFETCH(int, tamano);
        QFETCH(int, libres);
        pruebas::DiscoLleno disco;
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        disco.Llenar(libres);
        QString descripcion;
        const long numero = pruebas::NumeroDeError([&] {
            try {
                Guardar(bd, forma, 100, filas, tamano);
            } catch (const ErrorSistema& e) {
                descripcion = e.Descripcion();
                throw;
            }
        });
        QVERIFY(disco.Rechazadas() > 0);
        QCOMPARE(numero, error::SinEspacio);
        QCOMPARE(descripcion, QStringLiteral("No hay espacio suficiente en el disco"));
        QCOMPARE(TransactionLevel(), 0);
        QVERIFY(!HayTransaccionAbierta());
        // Still full: the next save is refused too, not taken in silently.
        QCOMPARE(pruebas::NumeroDeError([&] { Guardar(bd, forma, 200, 1, 100); }), error::SinEspacio);
        QVERIFY(!HayTransaccionAbierta());
        disco.Liberar();
        Guardar(bd, forma, 300, 1, 100);
        QVERIFY(!HayTransaccionAbierta());
        QCOMPARE(bd.Scalar("SELECT group_concat(Codigo) FROM Notas").Texto(), QStringLiteral("1,300"));
        // Another connection finds the same on file, and the file whole.
        QCOMPARE(pruebas::LeerDeFichero(kFichero, "SELECT group_concat(Codigo) FROM Notas"), QStringLiteral("1,300"));
        QCOMPARE(pruebas::LeerDeFichero(kFichero, "PRAGMA integrity_check"), QStringLiteral("ok"));
        bd.Close();
    }
};

REGISTRAR_PRUEBA(PruebaDiscoLleno)

}  // namespace PRUEBA_UNICA

#include "tst_DiscoLleno.moc"
