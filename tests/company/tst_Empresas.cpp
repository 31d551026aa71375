// Company files of the working folder and opening a company; the desktop
// helpers used around them.

#include "core/Opciones.h"
#include "company/modEmpresas.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/OtroPrograma.h"
#include "support/PrincipalPrueba.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"
#include "platform/system/Sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Entorno;

namespace {

using pruebas::Contenido;

// Leaves a file holding the single byte "x": enough for tests that go by names, and not a
// database, which datosDeOtroFichero relies on. The QFile closes on return, so the byte is in the
// file by then.
void Tocar(const QString& nombre) {
    QFile f(nombre);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

// A fresh folder of its own for each test, so listings see only their files.
class CarpetaPropia {
public:
    // anterior_ is initialised before the body changes folder, so it holds the caller's folder.
    // mkpath keeps a folder that already exists together with its files, so two tests must not
    // share a name.
    explicit CarpetaPropia(const QString& nombre) : anterior_(QDir::currentPath()) {
        QDir(pruebas::CarpetaTrabajo()).mkpath(nombre);
        QDir::setCurrent(QDir(pruebas::CarpetaTrabajo()).filePath(nombre));
    }
    // Runs on an early return too, so a failed check does not leave the next test in this folder.
    ~CarpetaPropia() { QDir::setCurrent(anterior_); }

private:
    QString anterior_;
};

// Writes one field of the record the table opens on, without searching, as the table holds the one
// company row. It works on a connection of its own, apart from the shared one, so the program's
// variables keep their old values until the company is opened or reloaded.
void CambiarEmpresa(const QString& fichero, const QString& campo, const Valor& valor) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    db::Recordset rs = bd.OpenTable(QStringLiteral("Datos Empresa"));
    rs.Edit();
    rs[campo] = valor;
    rs.Update();
}

}  // namespace

class PruebaListado : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::ReiniciarVariables(); }

    // Two digits from 01 to 99 and the extension in either case make a company; 00, 100, 1 and AB
    // do not. 02.mdb is made before 01.MDB but is listed after it, so the order is by number and
    // not by creation.
    void listado() {
        CarpetaPropia c(QStringLiteral("listado"));
        for (const char* f : {"02.mdb", "01.MDB", "MODELO.MDB", "AGENDA.MDB", "REPARA.MDB", "AB.MDB", "1.MDB", "00.MDB", "100.MDB",
                              "07.MDB.bak", "08.txt"})
            Tocar(QString::fromLatin1(f));
        QDir().mkdir(QStringLiteral("03.MDB"));  // a folder is no company
        // The index is where the pass stands; zero makes the next call start a new one. The files
        // must be there by then, as the 04.MDB made after the end shows.
        gIndiceEmpresa = 0;
        QStringList vistos;
        for (QString f = SiguienteEmpresa(); !f.isEmpty(); f = SiguienteEmpresa()) vistos << f;
        // Real names, so that every action finds the file.
        QCOMPARE(vistos, (QStringList{QStringLiteral("01.MDB"), QStringLiteral("02.mdb")}));
        // After the end of a pass, nothing more until the pass is reset.
        QCOMPARE(SiguienteEmpresa(), QString());
        Tocar(QStringLiteral("04.MDB"));
        QCOMPARE(SiguienteEmpresa(), QString());
        // With the index back at zero the folder is read again: two calls step over 01 and 02, and
        // the third gives the new 04.
        gIndiceEmpresa = 0;
        SiguienteEmpresa();
        SiguienteEmpresa();
        QCOMPARE(SiguienteEmpresa(), QStringLiteral("04.MDB"));
    }

    // Another user of the shared folder turns a company's "Datos Empresa"
    // into a view (one that never ends, or one of made-up data): the
    // chooser lists the file by its name alone, and at once.
    void datosDeUnaVista_data() {
        QTest::addColumn<QString>("vista");
        // n starts at 1 and grows without bound, so the filter n < 0 never finds a row and a plain
        // read would wait for the first one for ever.
        QTest::newRow("sin fin") << "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                    "SELECT n AS Codigo, n AS Nombre, n AS \"Año\" FROM r WHERE n < 0";
        // This view answers at once with believable data, so speed alone does not pass the test: a
        // listing that read it would show "Falsa".
        QTest::newRow("inventada") << "SELECT 7 AS Codigo, 'Falsa' AS Nombre, 2026 AS \"Año\"";
    }
    void datosDeUnaVista() {
        QFETCH(QString, vista);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const QString fichero = pruebas::CrearEmpresa(2);
        const pruebas::CarpetaCompartida compartida(true);
        // SQLite keeps tables and views in one set of names, so the table has to go before a view
        // can take its name.
        QVERIFY(pruebas::SqlDeOtro(fichero, "DROP TABLE \"Datos Empresa\"; CREATE VIEW \"Datos Empresa\" AS " + vista));
        // Read by another program of this user, so that a read that never
        // ends is ended by the bound instead of holding the test.
        pruebas::ProgramaRetenido lector(
            [fichero](const std::function<void()>&) {
                // The exit code carries the verdict out of the other program: 0 when the data
                // counts as not read and the name is the file name in brackets, 1 for anything
                // else.
                const DatosFichero d = DatosEmpresaDeFichero(fichero);
                return !d.leido && d.nombre == QLatin1Char('(') + fichero + QLatin1Char(')') ? 0 : 1;
            },
            5000);
        QCOMPARE(lector.Fin(), 0);
    }

    // The folder at its fullest. gEmpresas is indexed by position from 1, so the last name sits at
    // 99 and the slot after it, 100, must exist and stay empty. AB.MDB and 1.MDB add nothing to
    // the count.
    void todasLasEmpresas() {
        CarpetaPropia c(QStringLiteral("todas"));
        for (int n = 1; n <= 99; ++n) Tocar(NombreFicheroEmpresa(n));
        Tocar(QStringLiteral("AB.MDB"));
        Tocar(QStringLiteral("1.MDB"));
        gIndiceEmpresa = 0;
        int cuantas = 0;
        while (!SiguienteEmpresa().isEmpty()) ++cuantas;
        QCOMPARE(cuantas, 99);
        QCOMPARE(gEmpresas[99], QStringLiteral("99.MDB"));
        QVERIFY(gEmpresas[100].isEmpty());
        // With 01 to 99 all taken the answer is "1", the same as for an empty folder, so "1" by
        // itself does not tell a caller that 01 is free.
        QCOMPARE(SiguienteNumeroEmpresa(), QStringLiteral("1"));
    }

    // The next number is the lowest gap, not the highest plus one: 02.MDB alone gives 1, while 01
    // and 02 give 3. It comes as text without a leading zero.
    void codigos_data() {
        QTest::addColumn<QStringList>("ficheros");
        QTest::addColumn<QString>("siguiente");
        QTest::newRow("01 y 02") << QStringList{QStringLiteral("01.MDB"), QStringLiteral("02.MDB")} << QStringLiteral("3");
        QTest::newRow("solo 02") << QStringList{QStringLiteral("02.MDB")} << QStringLiteral("1");
        // A lower-case extension still takes the number, so 1 is not offered again.
        QTest::newRow("minúsculas") << QStringList{QStringLiteral("01.mdb")} << QStringLiteral("2");
        QTest::newRow("ninguno") << QStringList{} << QStringLiteral("1");
    }
    void codigos() {
        QFETCH(QStringList, ficheros);
        QFETCH(QString, siguiente);
        // The row's tag is part of the folder name because CarpetaPropia deletes nothing: in a
        // shared folder the files of one row would take numbers in the next.
        CarpetaPropia c(QStringLiteral("codigos_") + QString::fromLatin1(QTest::currentDataTag()));
        for (const QString& f : ficheros) Tocar(f);
        QCOMPARE(SiguienteNumeroEmpresa(), siguiente);
    }

    // The number may come as a number or as text. 0 and 100 fall outside 01 to 99, 3.5 is not
    // rounded to a neighbour, and text that is no number is simply not found.
    void existe() {
        CarpetaPropia c(QStringLiteral("existe"));
        Tocar(QStringLiteral("03.mdb"));
        QVERIFY(ExisteEmpresa(Valor(3)));
        QVERIFY(ExisteEmpresa(Valor(QStringLiteral("3"))));
        QVERIFY(!ExisteEmpresa(Valor(4)));
        QVERIFY(!ExisteEmpresa(Valor(0)));
        QVERIFY(!ExisteEmpresa(Valor(100)));
        QVERIFY(!ExisteEmpresa(Valor(3.5)));
        QVERIFY(!ExisteEmpresa(Valor(QStringLiteral("tres"))));
        // The name comes back as it is on disk, "03.mdb" and not "03.MDB"; where file names are
        // case-sensitive the other spelling would not open.
        QCOMPARE(FicheroDeEmpresa(3), QStringLiteral("03.mdb"));
    }

    void quitarParentesis_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        // The space before the bracket goes too: "12.000 (72,12 euros)" leaves "12.000" with
        // nothing after it.
        QTest::newRow("importe doble") << QStringLiteral("12.000 (72,12 euros)") << QStringLiteral("12.000");
        QTest::newRow("empresa") << QStringLiteral("1 - TALLER (01.MDB)") << QStringLiteral("1 - TALLER");
        QTest::newRow("sin paréntesis") << QStringLiteral("12.000") << QStringLiteral("12.000");
        // With a closing bracket and no opening one the whole text is lost, unlike text without
        // brackets, which comes back unchanged.
        QTest::newRow("solo cierre") << QStringLiteral("12.000)") << QString();
        QTest::newRow("vacío") << QString() << QString();
    }
    void quitarParentesis() {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QCOMPARE(QuitarParentesis(texto), resultado);
    }

    // The last argument picks the field: 1 the code, 2 the name, 3 the year, and 0 all in one
    // text, "1 - TALLER (01.MDB)". The second tells whether the first is a plain file name or an "
    // IN file " clause.
    void datosDeOtroFichero() {
        CarpetaPropia c(QStringLiteral("datos"));
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        pruebas::CrearEmpresa(2, QStringLiteral("CARPINTERÍA"));
        {
            // A real database without the company table, against 07.MDB below, which is no
            // database at all. The braces end the object's life before the file is read.
            db::BaseDatos sinTabla = db::BaseDatos::Crear(QStringLiteral("05.MDB"));
        }
        Tocar(QStringLiteral("07.MDB"));
        QCOMPARE(DatosEmpresaFichero(QStringLiteral("01.MDB"), false, 1), QStringLiteral("1"));
        // Trailing spaces are not taken as part of the file name.
        QCOMPARE(DatosEmpresaFichero(QStringLiteral("01.MDB  "), false, 2), QStringLiteral("TALLER"));
        QCOMPARE(DatosEmpresaFichero(QStringLiteral("01.MDB"), false, 3), QString::number(QDate::currentDate().year()));
        QCOMPARE(DatosEmpresaFichero(QStringLiteral("01.MDB"), false, 0), QStringLiteral("1 - TALLER (01.MDB)"));
        // Reading by plain file name must not open the shared database as a side effect.
        QVERIFY(!BaseDatosCompartidaAbierta());
        // Whatever field is asked for, a file that gives no data answers with its name in
        // brackets, so the caller has something to show.
        for (int campo : {0, 1, 2, 3}) {
            QCOMPARE(DatosEmpresaFichero(QStringLiteral("05.MDB"), false, campo), QStringLiteral("(05.MDB)"));
            QCOMPARE(DatosEmpresaFichero(QStringLiteral("07.MDB"), false, campo), QStringLiteral("(07.MDB)"));
        }
        // No name gives an empty text, not an empty pair of brackets.
        QCOMPARE(DatosEmpresaFichero(QString(), false, 1), QString());
        // Clause mode reads through the open shared database and leaves it open.
        gRutaEmpresa = QStringLiteral("01.MDB");
        // Called for its effect: it opens the shared database on gRutaEmpresa, which is why the
        // path is set first.
        BaseDatosCompartida();
        QCOMPARE(DatosEmpresaFichero(QStringLiteral(" IN 02.MDB "), true, 2), QStringLiteral("CARPINTERÍA"));
        QVERIFY(BaseDatosCompartidaAbierta());
        // After reading 02 through it, the shared connection still answers for 01.
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT Nombre FROM \"Datos Empresa\"").Texto(), QStringLiteral("TALLER"));
        // In clause mode too, a file that does not exist gives its bracketed name instead of an
        // error.
        QCOMPARE(DatosEmpresaFichero(QStringLiteral(" IN 09.MDB "), true, 1), QStringLiteral("(09.MDB)"));
        CerrarBaseDatosCompartida();
    }
};

// Opening a company, seen through what it leaves behind: the option variables, the window caption,
// the messages and the file itself. AbrirEmpresa takes its path from gRutaEmpresa, while
// AbrirEmpresaComo is handed the file and the caption text and sets gRutaEmpresa.
class PruebaAbrirEmpresa : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    // Owns the window; gFormPrincipal merely points at it and must not outlive it.
    std::unique_ptr<pruebas::PrincipalPrueba> principal;

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        principal = std::make_unique<pruebas::PrincipalPrueba>();
        principal->setWindowTitle(kTituloAplicacion);
        gFormPrincipal = principal.get();
        // A known starting rate: cambio expects exactly this value to remain when the saved option
        // is unusable.
        gCambioMoneda = 166.386;
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*entorno);
        // The option is kept outside the company file, so it would reach the next test; an empty
        // one counts as not set.
        GuardarOpcion(QStringLiteral("RelacionPrincipalSecundaria"), QString());
        // The pointer is cleared before the window is destroyed, so that it does not dangle in
        // between.
        gFormPrincipal = nullptr;
        principal.reset();
        entorno.reset();
    }

    void opcionesDeLaEmpresa() {
        const QString f = pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        // The six decimal settings get six different values (1, 3, 4, 5, 6, 7), so two fields read
        // into each other's variable would show.
        for (const auto& [campo, valor] : std::vector<std::pair<QString, Valor>>{
                 {QStringLiteral("Dual"), Valor(false)},
                 {QStringLiteral("Avisar Riesgo"), Valor(true)},
                 {QStringLiteral("Actualizar PVP"), Valor(true)},
                 {QStringLiteral("Caja Recibos"), Valor(3)},
                 {QStringLiteral("Caja Pagos"), Valor(4)},
                 {QStringLiteral("Estado"), Valor(QStringLiteral("Remesa"))},
                 {QStringLiteral("Decimales Pesetas"), Valor(1)},
                 {QStringLiteral("Decimales Euros"), Valor(3)},
                 {QStringLiteral("Decimales Cantidades"), Valor(4)},
                 {QStringLiteral("Decimales Descuento"), Valor(5)},
                 {QStringLiteral("Decimales Unidades"), Valor(6)},
                 {QStringLiteral("Decimales Ancho"), Valor(7)},
                 {QStringLiteral("Moneda Principal"), Valor(1)},
                 {QStringLiteral("Razon Social"), Valor(QStringLiteral("Taller Pérez S.L."))},
                 {QStringLiteral("NIF"), Valor(QStringLiteral("B12345678"))}})
            CambiarEmpresa(f, campo, valor);
        gRutaEmpresa = f;
        QVERIFY(AbrirEmpresa());
        QVERIFY(!gDual);
        QVERIFY(gAvisarRiesgo && gActualizarPVP);
        QCOMPARE(gCajaRecibos, 3);
        QCOMPARE(gCajaPagos, 4);
        QCOMPARE(gEstadoRecibos, QStringLiteral("Remesa"));
        QCOMPARE(int(gDecimalesPesetas), 1);
        QCOMPARE(int(gDecimalesEuros), 3);
        QCOMPARE(int(gDecimalesCantidades), 4);
        QCOMPARE(int(gDecimalesDescuento), 5);
        QCOMPARE(int(gDecimalesUnidades), 6);
        QCOMPARE(int(gDecimalesAncho), 7);
        QCOMPARE(int(gMonedaPrincipal), 1);
        QCOMPARE(gRazonSocialEmpresa, QStringLiteral("Taller Pérez S.L."));
        QCOMPARE(gNIFEmpresa, QStringLiteral("B12345678"));
        // On opening, the caption carries the name alone; after the reload below it carries the
        // code as well, "1 - TALLER NUEVO".
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: TALLER"));
        // No rate option is saved here, so opening leaves the one set in init.
        QCOMPARE(gCambioMoneda, 166.386);

        // The reload brings the options, the caption and the identity.
        CambiarEmpresa(f, QStringLiteral("Decimales Euros"), Valor(2));
        // These edits reach the file through other connections; the variables follow when the
        // options are reloaded.
        CambiarEmpresa(f, QStringLiteral("Nombre"), Valor(QStringLiteral("TALLER NUEVO")));
        CambiarEmpresa(f, QStringLiteral("NIF"), Valor(QStringLiteral("X")));
        RecargarOpcionesEmpresa();
        QCOMPARE(int(gDecimalesEuros), 2);
        QCOMPARE(gNIFEmpresa, QStringLiteral("X"));
        QCOMPARE(gRazonSocialEmpresa, QStringLiteral("Taller Pérez S.L."));
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: 1 - TALLER NUEVO"));
    }

    // A Null option reads as its type's zero.
    void opcionNula() {
        const QString f = pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        CambiarEmpresa(f, QStringLiteral("Caja Recibos"), Valor::Nulo());
        CambiarEmpresa(f, QStringLiteral("Estado"), Valor::Nulo());
        CambiarEmpresa(f, QStringLiteral("Dual"), Valor::Nulo());
        // A value other than zero beforehand, so that the 0 expected below has to come from
        // reading the Null.
        gCajaRecibos = 9;
        gRutaEmpresa = f;
        QVERIFY(AbrirEmpresa());
        QCOMPARE(gCajaRecibos, 0);
        QVERIFY(gEstadoRecibos.isEmpty());
        QVERIFY(!gDual);
    }

    void cambio_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<double>("cambio");
        // The option is written with a decimal comma. 200.5 has an exact binary form, so this row
        // tests the reading of the text and not rounding.
        QTest::newRow("200,5") << QStringLiteral("200,5") << 200.5;
        // The option is a Single: 185,123 is held as the float 185.1230011, read as its decimal.
        QTest::newRow("decimal de la opción") << QStringLiteral("185,123") << 185.123;
        // In this row and the next three the option gives no positive number, so the rate set in
        // init stays.
        QTest::newRow("vacía") << QString() << 166.386;
        QTest::newRow("no es número") << QStringLiteral("abc") << 166.386;
        QTest::newRow("cero") << QStringLiteral("0") << 166.386;
        QTest::newRow("negativo") << QStringLiteral("-3") << 166.386;
    }
    void cambio() {
        QFETCH(QString, opcion);
        QFETCH(double, cambio);
        gRutaEmpresa = pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        GuardarOpcion(QStringLiteral("RelacionPrincipalSecundaria"), opcion);
        QVERIFY(AbrirEmpresa());
        // QCOMPARE allows doubles to differ by about one part in 10^12. The float 185.1230011 is
        // off from 185.123 by about six parts in 10^9, so a plain widening of the float would fail
        // here.
        QCOMPARE(gCambioMoneda, cambio);
    }

    // Every file that cannot be a company is refused with one message and left
    // byte for byte as it was: nothing is written into it before it is judged.
    void fallos_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");  // how the one message starts
        const QString error = QStringLiteral("Se ha producido el error nº ");
        QTest::newRow("no existe") << QStringLiteral("no existe") << error + QStringLiteral("3024.");
        QTest::newRow("no es una base de datos") << QStringLiteral("texto") << error + QStringLiteral("3343.");
        // SQLite takes a file of zero bytes as an empty database, so it is not refused as a
        // foreign format but, like the next two rows, for lacking the company table.
        QTest::newRow("cero bytes") << QStringLiteral("cero") << error + QStringLiteral("3078.");
        QTest::newRow("otra base de datos") << QStringLiteral("ajena") << error + QStringLiteral("3078.");
        QTest::newRow("sin tabla de empresa") << QStringLiteral("sin tabla") << error + QStringLiteral("3078.");
        QTest::newRow("en uso por otro programa") << QStringLiteral("retenida")
                                                  << error + QStringLiteral("3045.\nEl fichero '06.MDB' está siendo utilizado por otro programa.");
        // The one row without an error number: the file is recognised as a company and fails
        // later, when its structure is to be updated.
        QTest::newRow("antigua que no se puede escribir")
            << QStringLiteral("antigua sin escritura")
            << QStringLiteral("La estructura de la empresa 06.MDB no se ha podido actualizar y la empresa no se abrirá.\n");
    }
    void fallos() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const QString f = QStringLiteral("06.MDB");
        // The rows share one file name and this class has no folder of its own, so what an earlier
        // test left must go; "no existe" depends on it.
        QFile::remove(f);
        if (caso == QLatin1String("texto")) {
            QFile t(f);
            t.open(QIODevice::WriteOnly);
            // 49 bytes 40 times make 1960, well over the 100 bytes of an SQLite header, so there
            // is a full header's worth of wrong content to judge.
            t.write(QByteArray("Lista de la compra: tablero de pino, cola, lija.\n").repeated(40));
        }
        // Opening for writing creates the file, and the temporary closes it again with nothing in
        // it.
        if (caso == QLatin1String("cero")) QFile(f).open(QIODevice::WriteOnly);
        if (caso == QLatin1String("ajena")) {
            db::BaseDatos bd = db::BaseDatos::Crear(f);
            bd.Execute("CREATE TABLE Fotos (Nombre TEXT)");
        }
        if (caso == QStringLiteral("vacía")) {
            pruebas::CrearEmpresa(6);
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            bd.Execute("DELETE FROM \"Datos Empresa\"");
        }
        if (caso.startsWith(QLatin1String("antigua"))) {
            pruebas::CrearEmpresaAntigua(f);
            if (caso == QLatin1String("antigua sin escritura")) {
                db::BaseDatos bd = db::BaseDatos::Abrir(f);
                // The old file comes without a company row (sinFilaDeEmpresa opens it like that),
                // so one is added. This must happen before the journal link is planted below, or
                // this write could not start either.
                pruebas::Fila(bd, QStringLiteral("Datos Empresa")).Con(QStringLiteral("Codigo"), 6).Guardar();
            }
        }
        if (caso == QLatin1String("sin tabla")) db::BaseDatos::Crear(f).Close();
        if (caso == QLatin1String("retenida")) pruebas::CrearEmpresa(6);
        // A journal that cannot be made (its name leads nowhere): the file reads,
        // but no write to it can start, as on a file the program may only read.
        if (caso == QLatin1String("antigua sin escritura"))
            QFile::link(QStringLiteral("/no-existe/diario"), f + QStringLiteral("-journal"));
        // Taken once the file is fully prepared and before another program locks it, so any later
        // difference comes from the attempt to open it.
        const QByteArray antes = Contenido(f);
        std::unique_ptr<pruebas::OtroPrograma> otro;
        if (caso == QLatin1String("retenida")) {
            otro = std::make_unique<pruebas::OtroPrograma>(f);
            // Outside WAL mode an exclusive transaction keeps other connections from reading as
            // well as writing, so the opening cannot even look at the company table.
            QCOMPARE(otro->Sql("BEGIN EXCLUSIVE"), SQLITE_OK);
        }
        gRutaEmpresa = f;
        // Values no refused opening may touch: they are checked again afterwards, as is the
        // caption.
        gDecimalesEuros = 5;
        gCajaPagos = 8;
        // One answer for the one message expected.
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(!AbrirEmpresa());
        // Mostly for the locked file: the opening has to give up within three seconds instead of
        // waiting for the other program to finish.
        QVERIFY2(reloj.elapsed() < 3000, qPrintable(QString::number(reloj.elapsed())));
        // The lock is released before the file's bytes are read and compared.
        otro.reset();
        QCOMPARE(entorno->ui.Mensajes().size(), 1);
        QVERIFY2(entorno->ui.Mensajes().front().texto.startsWith(mensaje), qPrintable(entorno->ui.Mensajes().front().texto));
        QCOMPARE(int(gDecimalesEuros), 5);
        QCOMPARE(gCajaPagos, 8);
        QCOMPARE(principal->windowTitle(), kTituloAplicacion);
        QVERIFY(Contenido(f) == antes);
        // exists() follows links, and the one planted for the old file leads nowhere, so it counts
        // as absent; a journal really left behind would be found.
        QVERIFY(!QFileInfo::exists(f + QStringLiteral("-journal")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("06.LDB")));  // the lock file went with the last user
        // Fails just when the case is "no existe" and the file is there now: trying to open a
        // missing company must not create it.
        QVERIFY(!QFileInfo(f).exists() || caso != QLatin1String("no existe"));
        // Removes the planted link itself. Left in place, it would stop the next test that writes
        // to 06.MDB, since removing the company file does not remove it.
        QFile::remove(f + QStringLiteral("-journal"));
    }

    // A company file whose company row is still to be entered (a copy of the
    // model) opens with the program's usual options and says it has no row.
    void sinFilaDeEmpresa_data() {
        QTest::addColumn<bool>("antigua");
        QTest::newRow("actual") << false;
        QTest::newRow("antigua") << true;
    }
    void sinFilaDeEmpresa() {
        QFETCH(bool, antigua);
        const QString f = QStringLiteral("06.MDB");
        if (antigua) {
            pruebas::CrearEmpresaAntigua(f);
            entorno->ui.ResponderEntrada(QStringLiteral("ES"));  // the IBAN country of the upgrade
        } else {
            pruebas::CrearEmpresa(6);
            db::BaseDatos bd = db::BaseDatos::Abrir(f);
            bd.Execute("DELETE FROM \"Datos Empresa\"");
        }
        // Both values differ from the expected 2, so the usual options must really be set; unlike
        // a refused opening, this one replaces what was there.
        gDecimalesEuros = 5;
        gMonedaPrincipal = 1;
        bool sinDatos = false;
        // With no row to take a name from, the caption shows the text passed here unchanged.
        QVERIFY(AbrirEmpresaComo(f, QStringLiteral("(06.MDB) - (06.MDB)"), &sinDatos));
        QVERIFY(sinDatos);
        QCOMPARE(gRutaEmpresa, f);
        QCOMPARE(int(gDecimalesEuros), 2);
        QCOMPARE(int(gMonedaPrincipal), 2);
        QCOMPARE(principal->windowTitle(), kTituloAplicacion + QStringLiteral(". Empresa: (06.MDB) - (06.MDB)"));
        // Brought up to date like any company it opens.
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        // The position counts from zero, so 0 is a valid field and a negative value means there is
        // none. For the old file this shows that the update ran.
        QVERIFY(bd.TableDef(QStringLiteral("Clientes")).PosicionCampo(QStringLiteral("IBAN")) >= 0);
        // Opening does not make up a company row: it is still to be entered.
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM \"Datos Empresa\"").Entero(), 0);
    }
};

// Where something is opened or printed, Entorno stands in for the desktop and records the request.
// abridorEscritorio is the exception: it runs the real SistemaEscritorio against a script.
class PruebaRutinasAPI : public QObject {
    Q_OBJECT
private slots:
    void abrirConShell_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("abierto");  // empty: nothing opens
        QTest::newRow("web") << QStringLiteral("https://www.taller.es/catalogo") << QStringLiteral("https://www.taller.es/catalogo");
        QTest::newRow("web sin esquema") << QStringLiteral("www.taller.es") << QStringLiteral("http://www.taller.es");
        QTest::newRow("correo") << QStringLiteral("mailto:pedidos@taller.es") << QStringLiteral("mailto:pedidos@taller.es");
        QTest::newRow("correo vacío") << QStringLiteral("mailto:") << QString();
        QTest::newRow("correo mal formado") << QStringLiteral("mailto:pedidos") << QString();
        // Some mail programs read attach= as a file to add to the message, so this address is
        // dropped whole instead of being opened without its ending.
        QTest::newRow("correo con orden") << QStringLiteral("mailto:a@b.es?attach=/etc/passwd") << QString();
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
        // A file: address opens nothing, while a document given by plain name does, as
        // abrirDocumento shows.
        QTest::newRow("fichero por url") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("vacío") << QString() << QString();
    }
    void abrirConShell() {
        QFETCH(QString, texto);
        QFETCH(QString, abierto);
        Entorno e;
        AbrirConShell(texto, QStringLiteral("open"));
        // When nothing should open, the list itself must be empty; a list holding one empty text
        // would mean an attempt was made.
        QCOMPARE(e.sistema.abiertos, abierto.isEmpty() ? QStringList{} : QStringList{abierto});
        COMPROBAR_MENSAJES(e);
    }

    void abrirDocumento() {
        Entorno e;
        Tocar(QStringLiteral("factura12.htm"));
        AbrirConShell(QStringLiteral("factura12.htm"), QStringLiteral("open"));
        // The relative name is made absolute before it is handed over, so it does not depend on
        // the opener's working folder.
        QCOMPARE(e.sistema.abiertos, QStringList{QDir::current().absoluteFilePath(QStringLiteral("factura12.htm"))});
    }

    // A page no program opens: the user is told which file holds it.
    void paginaSinNavegador_data() {
        QTest::addColumn<bool>("navegador");
        QTest::newRow("con navegador") << true;
        QTest::newRow("sin navegador") << false;
    }
    void paginaSinNavegador() {
        QFETCH(bool, navegador);
        Entorno e;
        e.sistema.abrirPuede = navegador;
        Tocar(QStringLiteral("factura12.htm"));
        const QString ruta = QDir::current().absoluteFilePath(QStringLiteral("factura12.htm"));
        if (!navegador) e.ui.Responder(ui::Respuesta::Aceptar);
        AbrirPaginaEscrita(QStringLiteral("factura12.htm"));
        QCOMPARE(e.sistema.abiertos, QStringList{ruta});
        QCOMPARE(e.Textos(), navegador ? QStringList{}
                                       : QStringList{QStringLiteral("No hay ningún programa que pueda abrir la página.\n"
                                                                    "Se ha escrito en el fichero %1.")
                                                         .arg(ruta)});
        AbrirPaginaEscrita(QString());
        // Still the one entry from before: an empty name makes no attempt.
        QCOMPARE(e.sistema.abiertos.size(), 1);
        COMPROBAR_MENSAJES(e);
    }

    // The desktop's opener, a stand-in on the PATH: its exit code tells
    // whether some program took the file.
    void abridorEscritorio_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("abierto");
        QTest::newRow("abierto") << 0 << true;
        QTest::newRow("sin programa") << 3 << false;
        QTest::newRow("fallo") << 4 << false;
    }
    void abridorEscritorio() {
        QFETCH(int, codigo);
        QFETCH(bool, abierto);
        QDir().mkpath(QStringLiteral("bin"));
        const QString notas = QDir::current().absoluteFilePath(QStringLiteral("abierto.txt"));
        {
            QFile guion(QStringLiteral("bin/xdg-open"));
            QVERIFY(guion.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // arg() fills %1 and %2 and leaves the shell's %s alone. The script notes its first
            // argument, without a line break, and ends with the row's code. The notes path is
            // absolute, so it holds from any working folder.
            guion.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(notas).arg(codigo).toUtf8());
            // Closed before it is run: the text has to be on disk, and Linux refuses to execute a
            // file that is open for writing.
            guion.close();
            guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner);
        }
        Tocar(QStringLiteral("factura12.htm"));
        const QByteArray camino = qgetenv("PATH");
        // The folder goes first, so the script is found before any real xdg-open.
        qputenv("PATH", QDir::current().absoluteFilePath(QStringLiteral("bin")).toUtf8() + ':' + camino);
        sistema::SistemaEscritorio escritorio;
        const bool r = escritorio.Abrir(QStringLiteral("factura12.htm"));
        // Restored before the checks, because a failed one leaves the function and later tests
        // would keep the changed PATH.
        qputenv("PATH", camino);
        QCOMPARE(r, abierto);
        QFile f(notas);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reading the note here relies on Abrir having waited for the script, as it must to learn
        // the exit code.
        QCOMPARE(QString::fromUtf8(f.readAll()), QDir::current().absoluteFilePath(QStringLiteral("factura12.htm")));
    }

    void ficheros() {
        QCOMPARE(NombreBaseFichero(QStringLiteral("/usr/share/fonts/3OF9.TTF")), QStringLiteral("3OF9"));
        QCOMPARE(NombreBaseFichero(QStringLiteral("3OF9.TTF")), QStringLiteral("3OF9"));
        // The cut is at the last dot, so "a.b.c" keeps "a.b"; a name that starts with its only
        // dot, ".ttf", leaves nothing.
        QCOMPARE(NombreBaseFichero(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
        QCOMPARE(NombreBaseFichero(QStringLiteral("sinpunto")), QStringLiteral("sinpunto"));
        QCOMPARE(NombreBaseFichero(QStringLiteral(".ttf")), QString());
        Tocar(QStringLiteral("12.MDB"));
        // The argument is a pattern and the result the name found, not a yes or no; an empty text
        // means no match.
        QCOMPARE(ExisteFichero(QStringLiteral("*.MDB")), QStringLiteral("12.MDB"));
        QCOMPARE(ExisteFichero(QStringLiteral("*.XYZ")), QString());
    }

    // The record of what was printed is not cleared between the three runs, so the counts add up:
    // 2 after the printer, still 2 after the cancelled file, 4 after the PDF.
    void imprimirPantalla() {
        Entorno e;
        ImprimirPantalla();
        QCOMPARE(e.impresion.primitivas.size(), std::size_t{2});
        QCOMPARE(e.impresion.primitivas[0].tipo, impresion::Primitiva::Imagen);
        QCOMPARE(e.impresion.primitivas[0].x1, 0.0);
        QCOMPARE(e.impresion.primitivas[1].tipo, impresion::Primitiva::FinDocumento);
        // No printer: the screen goes to a PDF file; cancelled, nothing more is printed.
        e.impresion.impresoras.clear();
        // An empty file name stands for a cancelled dialog.
        e.ui.ResponderFichero(QString());
        ImprimirPantalla();
        QCOMPARE(e.impresion.primitivas.size(), std::size_t{2});
        QCOMPARE(QFileInfo(e.ui.Ficheros().at(0).inicial).fileName(), QStringLiteral("Pantalla.pdf"));
        QVERIFY(e.Textos().isEmpty());
        // Written: the picture and the end of the file, then the question.
        e.ui.ResponderFichero(QStringLiteral("pantalla.pdf"));
        // Answers the question whether to open the PDF; No ends the run there.
        e.ui.Responder(ui::Respuesta::No);
        ImprimirPantalla();
        // The PDF is written under an absolute path, while the question below shows the name as it
        // was typed.
        QCOMPARE(e.impresion.pdfs, QStringList{QDir::current().absoluteFilePath(QStringLiteral("pantalla.pdf"))});
        QCOMPARE(e.impresion.primitivas.size(), std::size_t{4});
        QCOMPARE(e.impresion.primitivas[2].tipo, impresion::Primitiva::Imagen);
        QCOMPARE(e.Textos(), QStringList{QStringLiteral("¿Desea abrir el fichero pantalla.pdf?")});
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebaListado)
REGISTRAR_PRUEBA(PruebaAbrirEmpresa)
REGISTRAR_PRUEBA(PruebaRutinasAPI)

}  // namespace PRUEBA_UNICA

#include "tst_Empresas.moc"
