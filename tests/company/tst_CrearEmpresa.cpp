// A new company file made from the model and the open company's master
// tables: the code as typed, the fifteen tables with their dependent rows,
// a creation that fails anywhere leaving no file, and two programs creating
// the same code at once.

#include "company/modCrearEmpresa.h"
#include "company/modEmpresas.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/PuntosDeControl.h"
#include "support/Comparar.h"
#include "support/DiscoLleno.h"
#include "support/EmpresaPrueba.h"
#include "support/OtroUsuario.h"
#include "support/PlantadoPorOtro.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Fila;

namespace {

// Two rows in every copied table (codes 1 and 2), two compositions of
// article "A1", two items of format 1, and one document.
void FilasOrigen() {
    db::BaseDatos& bd = BaseDatosCompartida();
    for (const QString& t : TablasNuevaEmpresa()) {
        if (t == QLatin1String("Articulos")) {
            for (const char* r : {"A1", "A2"})
                Fila(bd, t).Con(QStringLiteral("Referencia"), QString::fromLatin1(r)).Con(QStringLiteral("Descripcion"), QStringLiteral("Tablero")).Guardar();
        } else if (t == QLatin1String("Tabla Descuentos")) {
            bd.Execute("UPDATE \"Tabla Descuentos\" SET \"C11\" = 7.5");
        } else {
            for (int c : {1, 2}) Fila(bd, t).Con(QStringLiteral("Codigo"), c).Guardar();
        }
    }
    for (int l : {1, 2})
        Fila(bd, QStringLiteral("Articulos Compuestos"))
            .Con(QStringLiteral("Articulo"), QStringLiteral("A1"))
            .Con(QStringLiteral("Linea"), l)
            .Con(QStringLiteral("Referencia"), QStringLiteral("A2"))
            .Guardar();
    for (int l : {1, 2})
        Fila(bd, QStringLiteral("Campos Impresion Documentos"))
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Ubicacion"), QStringLiteral("Cabecera"))
            .Con(QStringLiteral("Linea"), l)
            .Guardar();
    Fila(bd, QStringLiteral("Cabecera Facturas de Venta")).Con(QStringLiteral("Numero"), 1).Guardar();
}

QString PlantillaOrigen() { return pruebas::PlantillaConFilas(QStringLiteral("origen creacion"), FilasOrigen); }

// The model as the build writes it, with one cash box of its own under a
// code the open company does not use.
QString PlantillaModelo() {
    return pruebas::Plantilla(QStringLiteral("modelo con caja.MDB"), [](const QString& f) {
        catalogo::CrearModelo(f);
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        Fila(bd, QStringLiteral("Cajas")).Con(QStringLiteral("Codigo"), 9).Con(QStringLiteral("Nombre"), QStringLiteral("Del modelo")).Guardar();
    });
}

void Asignar(db::Recordset& rs, int codigo) {
    rs.SetField(QStringLiteral("Codigo"), Valor::Largo(codigo));
    rs.SetField(QStringLiteral("Nombre"), Valor(QStringLiteral("Nueva")));
}

long long Contar(db::BaseDatos& bd, const QString& tabla) {
    db::Recordset rs = bd.OpenSnapshot(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(tabla)}));
    return rs.Field(0).Entero();
}

QStringList FicherosCarpeta() { return QDir::current().entryList(QDir::Files, QDir::Name); }

// How a creation of code 5 named 'nombre' ends, as another program's exit
// status: 0 created, 1 refused while another creation of it is under way,
// 2 refused as existing, 3 any other error (its description to
// 'descripcion'). 'retener' runs after table number 'tabla'.
int ResultadoCreacion(const QString& nombre, int tabla, const std::function<void()>& retener, QString* descripcion = nullptr) {
    int hechas = 0;
    try {
        CrearFicheroEmpresa(
            5, QStringLiteral("01.MDB"),
            [&](db::Recordset& rs) {
                Asignar(rs, 5);
                rs.SetField(QStringLiteral("Nombre"), Valor(nombre));
            },
            [&](const QString&) {
                if (++hechas == tabla) retener();
            });
    } catch (const ErrorSistema& e) {
        if (descripcion) *descripcion = e.Descripcion();
        return e.Numero() == kErrorEmpresaEnCreacion ? 1 : e.Numero() == kErrorEmpresaExiste ? 2 : 3;
    }
    return 0;
}

// The company file 05.MDB is whole and is the one the creation named
// 'nombre' built: its name, every copied row.
void EsLaCreadaPor(const QString& nombre) {
    QCOMPARE(FicherosCarpeta(), (QStringList{"01.MDB", "05.MDB", "MODELO.MDB"}));
    const auto leer = [](const char* sql) { return pruebas::LeerDeFichero(QStringLiteral("05.MDB"), sql); };
    QCOMPARE(leer("PRAGMA integrity_check"), QStringLiteral("ok"));
    QCOMPARE(leer("SELECT Nombre FROM \"Datos Empresa\""), nombre);
    QCOMPARE(leer("SELECT COUNT(*) FROM Clientes"), QStringLiteral("2"));
    QCOMPARE(leer("SELECT COUNT(*) FROM \"Articulos Compuestos\""), QStringLiteral("2"));
    QCOMPARE(leer("SELECT COUNT(*) FROM \"Campos Impresion Documentos\""), QStringLiteral("2"));
}

// The working folder open to every user while this lives (the test root is
// private to its owner).

}  // namespace

class PruebaCrearEmpresa : public QObject {
    Q_OBJECT

private slots:
    void init() {
        pruebas::EmpresaEnEuros({}, PlantillaOrigen());
        pruebas::CopiarPlantilla(PlantillaModelo(), QStringLiteral("MODELO.MDB"));
        CerrarBaseDatosCompartida();
        for (const QString& f : FicherosCarpeta())
            if (f != QLatin1String("01.MDB") && f != QLatin1String("MODELO.MDB")) QFile::remove(f);
    }

    void codigo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codigo");
        QTest::newRow("5") << "5" << 5;
        QTest::newRow("05") << "05" << 5;
        QTest::newRow("99") << "99" << 99;
        QTest::newRow("letras quitadas") << "a7" << 7;
        QTest::newRow("cero") << "0" << 0;
        QTest::newRow("00") << "00" << 0;
        QTest::newRow("vacio") << "" << 0;
        QTest::newRow("solo letras") << "ab" << 0;
        QTest::newRow("tres cifras") << "100" << 0;
    }
    void codigo() {
        QFETCH(QString, texto);
        QFETCH(int, codigo);
        QCOMPARE(CodigoNuevaEmpresa(texto), codigo);
    }

    // Every row of the fifteen tables, with compositions and format items;
    // no document; the model's own rows under other keys stay.
    void crea() {
        const QByteArray antes = pruebas::Huella(QStringLiteral("01.MDB"));
        QStringList copiadas;
        CrearFicheroEmpresa(5, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 5); },
                            [&](const QString& t) { copiadas << t; });
        QCOMPARE(copiadas, TablasNuevaEmpresa());
        QCOMPARE(FicherosCarpeta(), (QStringList{"01.MDB", "05.MDB", "MODELO.MDB"}));
        QCOMPARE(pruebas::Huella(QStringLiteral("01.MDB")), antes);
        QCOMPARE(FicheroDeEmpresa(5), QStringLiteral("05.MDB"));

        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("05.MDB"));
        db::Recordset datos = bd.OpenTable(QStringLiteral("Datos Empresa"));
        QCOMPARE(datos(QStringLiteral("Codigo")).Entero(), 5);
        QCOMPARE(datos(QStringLiteral("Nombre")).Texto(), QStringLiteral("Nueva"));
        QCOMPARE(Contar(bd, QStringLiteral("Datos Empresa")), 1);
        datos.Close();
        for (const QString& t : TablasNuevaEmpresa()) {
            const long long esperadas = t == QLatin1String("Tabla Descuentos") ? 1 : t == QLatin1String("Cajas") ? 3 : 2;
            QVERIFY2(Contar(bd, t) == esperadas, qPrintable(t));
        }
        QCOMPARE(Contar(bd, QStringLiteral("Articulos Compuestos")), 2);
        QCOMPARE(Contar(bd, QStringLiteral("Campos Impresion Documentos")), 2);
        QCOMPARE(Contar(bd, QStringLiteral("Cabecera Facturas de Venta")), 0);
        db::Recordset d = bd.OpenSnapshot("SELECT \"C11\" FROM \"Tabla Descuentos\"");
        QCOMPARE(d.Field(0).Doble(), 7.5);
        db::Recordset m = bd.OpenSnapshot("SELECT \"Nombre\" FROM \"Cajas\" WHERE \"Codigo\" = 9");
        QCOMPARE(m.Field(0).Texto(), QStringLiteral("Del modelo"));
    }

    // Each failure leaves no file, not even the one being built, and the
    // code free for another try.
    void fallos_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<long>("error");
        QTest::addColumn<int>("tablasHechas");
        QTest::addColumn<QString>("texto");  // the start of the description, where the user reads it
        QTest::newRow("existe") << "existe" << kErrorEmpresaExiste << 0 << "Este código ya existe";
        QTest::newRow("existe en minusculas") << "minusculas" << kErrorEmpresaExiste << 0 << "Este código ya existe";
        QTest::newRow("sin modelo") << "sin modelo" << 53L << 0 << "No se encuentra el fichero de modelo MODELO.MDB";
        QTest::newRow("modelo que no es base de datos") << "modelo texto" << db::error::FormatoNoReconocido << 0
                                                        << "El fichero MODELO.MDB no es un modelo de empresa";
        QTest::newRow("modelo sin datos de empresa") << "modelo ajeno" << db::error::FormatoNoReconocido << 0
                                                     << "El fichero MODELO.MDB no es un modelo de empresa";
        QTest::newRow("copia que no se lee entera") << "indice roto" << db::error::FormatoNoReconocido << 15
                                                    << "El fichero nuevo 05.MDB ha quedado dañado";
        QTest::newRow("carpeta sin escritura") << "sin escritura" << db::error::ErrorDisco << 0
                                               << "No se puede escribir el fichero 05.MDB en la carpeta de trabajo ";
        QTest::newRow("campo rechazado") << "campo" << db::error::ElementoNoEncontrado << 0 << "";
        QTest::newRow("decima tabla") << "decima" << db::error::TablaNoEncontrada << 9 << "";
        // The name taken after every check, by an entry the checks do not
        // see as a file: the rename must be refused then, not copy the new
        // file over what stands there.
        QTest::newRow("nombre tomado al final") << "enlace" << kErrorEmpresaExiste << 15 << "Este código ya existe";
    }
    void fallos() {
        QFETCH(QString, caso);
        QFETCH(long, error);
        QFETCH(int, tablasHechas);
        QFETCH(QString, texto);
        QByteArray existente;
        if (caso == QLatin1String("existe") || caso == QLatin1String("minusculas")) {
            const QString f = caso == QLatin1String("existe") ? QStringLiteral("05.MDB") : QStringLiteral("05.mdb");
            pruebas::CrearEmpresa(1, QStringLiteral("Otra"));
            QFile::rename(QStringLiteral("01.MDB"), f);
            pruebas::CopiarPlantilla(PlantillaOrigen(), QStringLiteral("01.MDB"));
            existente = pruebas::Huella(f);
        } else if (caso == QLatin1String("sin modelo")) {
            QFile::remove(QStringLiteral("MODELO.MDB"));
        } else if (caso == QLatin1String("decima")) {
            db::BaseDatos m = db::BaseDatos::Abrir(QStringLiteral("MODELO.MDB"));
            m.Execute("DROP TABLE \"Tabla Descuentos\"");
        } else if (caso == QLatin1String("modelo texto")) {
            QFile m(QStringLiteral("MODELO.MDB"));
            QVERIFY(m.open(QIODevice::WriteOnly | QIODevice::Truncate));
            m.write(QByteArray("Presupuesto de la mesa de roble\n").repeated(100));
        } else if (caso == QLatin1String("modelo ajeno")) {
            db::BaseDatos m = db::BaseDatos::Abrir(QStringLiteral("MODELO.MDB"));
            m.Execute("DROP TABLE \"Datos Empresa\"");
        } else if (caso == QLatin1String("indice roto")) {
            // An index whose entries no longer match its definition.
            sqlite3* m = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(QStringLiteral("MODELO.MDB")).constData(), &m), SQLITE_OK);
            QCOMPARE(sqlite3_exec(m,
                                  "CREATE TABLE Marcas (a INTEGER, b INTEGER); INSERT INTO Marcas VALUES (1, 10), (2, 20);"
                                  "CREATE INDEX MarcasA ON Marcas (a); PRAGMA writable_schema = ON;"
                                  "UPDATE sqlite_master SET sql = 'CREATE INDEX MarcasA ON Marcas (b)' WHERE name = 'MarcasA';",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(m);
        } else if (caso == QLatin1String("sin escritura")) {
            // The tests run as root, whom no folder permission stops: the
            // file being built cannot be written where a folder stands.
            QVERIFY(QDir().mkdir(QStringLiteral("05.MDB.nueva")));
        }
        const QStringList antes = FicherosCarpeta();
        const QByteArray origen = pruebas::Huella(QStringLiteral("01.MDB"));
        int hechas = 0;
        long numero = 0;
        QString descripcion;
        try {
            CrearFicheroEmpresa(
                5, QStringLiteral("01.MDB"),
                [&](db::Recordset& rs) {
                    Asignar(rs, 5);
                    if (caso == QLatin1String("campo")) rs.SetField(QStringLiteral("No Existe"), Valor(1));
                },
                [&](const QString&) {
                    if (++hechas == 15 && caso == QLatin1String("enlace"))
                        QFile::link(QStringLiteral("ajeno.MDB"), QStringLiteral("05.MDB"));
                });
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
            descripcion = e.Descripcion();
        }
        QDir().rmdir(QStringLiteral("05.MDB.nueva"));
        if (caso == QLatin1String("enlace")) {
            QVERIFY(QFileInfo(QStringLiteral("05.MDB")).isSymLink());
            QFile::remove(QStringLiteral("05.MDB"));
        }
        QCOMPARE(numero, error);
        QVERIFY2(descripcion.startsWith(texto), qPrintable(descripcion));
        QCOMPARE(hechas, tablasHechas);
        QCOMPARE(FicherosCarpeta(), antes);
        QCOMPARE(pruebas::Huella(QStringLiteral("01.MDB")), origen);
        if (!existente.isEmpty()) QCOMPARE(pruebas::Huella(FicheroDeEmpresa(5)), existente);
        else QVERIFY(FicheroDeEmpresa(5).isEmpty());
    }

    // The disk fills while the new file is written: the creation is refused
    // as a full disk and leaves nothing; with room again it is made whole.
    void discoLleno_data() {
        QTest::addColumn<int>("tablasAntes");  // tables copied when the disk fills; 0: before the company row
        QTest::newRow("al escribir los datos de la empresa") << 0;
        QTest::newRow("tras la primera tabla") << 1;
        QTest::newRow("a mitad de las tablas") << 7;
    }
    void discoLleno() {
        QFETCH(int, tablasAntes);
        pruebas::DiscoLleno disco;
        const QStringList antes = FicherosCarpeta();
        if (tablasAntes == 0) disco.Llenar(0);
        int hechas = 0;
        QString descripcion;
        const long numero = pruebas::NumeroDeError([&] {
            try {
                CrearFicheroEmpresa(5, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 5); },
                                    [&](const QString&) {
                                        if (++hechas == tablasAntes) disco.Llenar(0);
                                    });
            } catch (const ErrorSistema& e) {
                descripcion = e.Descripcion();
                throw;
            }
        });
        QVERIFY(disco.Rechazadas() > 0);
        QCOMPARE(numero, db::error::SinEspacio);
        QCOMPARE(descripcion, QStringLiteral("No hay espacio suficiente en el disco"));
        QCOMPARE(hechas, tablasAntes);
        QCOMPARE(FicherosCarpeta(), antes);
        QVERIFY(!db::HayTransaccionAbierta());
        disco.Liberar();
        CrearFicheroEmpresa(5, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 5); });
        const auto leer = [](const char* sql) { return pruebas::LeerDeFichero(QStringLiteral("05.MDB"), sql); };
        QCOMPARE(leer("SELECT Nombre FROM \"Datos Empresa\" WHERE Codigo = 5"), QStringLiteral("Nueva"));
        QCOMPARE(leer("SELECT COUNT(*) FROM Empleados"), QStringLiteral("2"));
        QCOMPARE(leer("PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // The model's copy on a full disk says so, not that the folder cannot be
    // written: a device that takes nothing, and a disk that fills midway
    // (the system then takes a write in part, without a reason).
    void modeloEnDiscoLleno_data() {
        QTest::addColumn<bool>("pequeno");
        QTest::newRow("dispositivo lleno") << false;
        QTest::newRow("disco que se llena") << true;
    }
    void modeloEnDiscoLleno() {
        QFETCH(bool, pequeno);
        std::optional<pruebas::DiscoPequeno> disco;
        if (pequeno) disco.emplace(QStringLiteral("lleno"), 16);
        const QString destino = pequeno ? QStringLiteral("lleno/05.MDB") : QStringLiteral("/dev/full");
        QVERIFY(QFileInfo(QStringLiteral("MODELO.MDB")).size() > 16 * 1024);
        // The file being built is the creation's (it removes it): here only written.
        std::optional<FicheroNuevo> nuevo;
        if (pequeno) nuevo.emplace(destino);
        const int fd = pequeno ? nuevo->Descriptor() : ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(pruebas::NumeroDeError([&] { CopiarModelo(fd, destino, QStringLiteral("05.MDB")); }), db::error::SinEspacio);
        if (!pequeno) ::close(fd);
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
    }

    // The model is read only as a plain file: a link at its name (another
    // user's, to a file of his choosing) is refused, named, and nothing made.
    void modeloEnlazado() {
        QVERIFY(QFile::rename(QStringLiteral("MODELO.MDB"), QStringLiteral("modelo-real.MDB")));
        QVERIFY(QFile::link(QStringLiteral("modelo-real.MDB"), QStringLiteral("MODELO.MDB")));
        const QStringList antes = FicherosCarpeta();
        QString descripcion;
        try {
            CrearFicheroEmpresa(5, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 5); });
        } catch (const ErrorSistema& e) {
            descripcion = e.Descripcion();
        }
        QCOMPARE(descripcion, QStringLiteral("El fichero de modelo MODELO.MDB no es un fichero normal (es un enlace u otra cosa); no se ha "
                                             "creado la empresa"));
        QCOMPARE(FicherosCarpeta(), antes);
        QVERIFY(FicheroDeEmpresa(5).isEmpty());
        QVERIFY(QFile::remove(QStringLiteral("MODELO.MDB")));
        QVERIFY(QFile::rename(QStringLiteral("modelo-real.MDB"), QStringLiteral("MODELO.MDB")));
    }

    // Another user of the shared folder puts a link under the name of the
    // file being built, at each step where he could: once the leftovers are
    // gone, once the model is copied and once the file is written, just
    // before it takes the company's name (the file moved aside, in the last
    // two). The link is never followed: the user's own file (a text file, a
    // free name, another company of his elsewhere) stays as it was, the
    // creation is refused with a message that says so, and no company 05 is
    // left, least of all his link.
    void enlaceEnLugarDelProvisional_data() {
        QTest::addColumn<QString>("paso");
        QTest::addColumn<QString>("victima");  // "fichero", "libre" or "empresa"
        QTest::newRow("tras quitar los restos, a un fichero") << "restos de la creación quitados" << "fichero";
        QTest::newRow("tras quitar los restos, a un nombre libre") << "restos de la creación quitados" << "libre";
        QTest::newRow("con el modelo copiado, a otra empresa") << "modelo copiado" << "empresa";
        QTest::newRow("con el modelo copiado, a un fichero") << "modelo copiado" << "fichero";
        QTest::newRow("antes de tomar su nombre, a otra empresa") << "empresa nueva escrita" << "empresa";
    }
    void enlaceEnLugarDelProvisional() {
        QFETCH(QString, paso);
        QFETCH(QString, victima);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::FicheroDelUsuario suyo(victima == QLatin1String("fichero"));
        QTemporaryDir otra;
        const QString empresaSuya = otra.filePath(QStringLiteral("01.MDB"));
        QVERIFY(QFile::copy(QStringLiteral("01.MDB"), empresaSuya));
        const QByteArray huella = pruebas::Huella(empresaSuya);
        const QFile::Permissions derechos = QFile::permissions(empresaSuya);
        const QString destino = victima == QLatin1String("empresa") ? empresaSuya : suyo.Ruta();
        const QStringList antes = FicherosCarpeta();
        const QString provisional = QStringLiteral("05.MDB.nueva");
        bool plantado = false;
        long numero = 0;
        QString descripcion;
        {
            const pruebas::CarpetaCompartida compartida;
            const auto quitar = qScopeGuard([] { FijarPuntosDeControl({}); });
            FijarPuntosDeControl([&](const QString& p) {
                if (p == paso) plantado = pruebas::EnlaceEnSuLugar(destino, provisional, p != QStringLiteral("restos de la creación quitados"));
            });
            try {
                CrearFicheroEmpresa(5, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 5); });
            } catch (const ErrorSistema& e) {
                numero = e.Numero();
                descripcion = e.Descripcion();
            }
        }
        QVERIFY(plantado);
        QCOMPARE(numero, errores::AccesoDenegado);
        QCOMPARE(descripcion, QStringLiteral("Otro programa ha puesto otro fichero con el nombre 05.MDB.nueva mientras se creaba la empresa "
                                             "05.MDB en la carpeta de trabajo; no se ha creado la empresa ni se ha escrito en ese fichero"));
        QVERIFY(suyo.Intacto());
        QCOMPARE(pruebas::Huella(empresaSuya), huella);
        QCOMPARE(QFile::permissions(empresaSuya), derechos);
        QVERIFY(!QFileInfo::exists(QStringLiteral("05.MDB")) && !QFileInfo(QStringLiteral("05.MDB")).isSymLink());
        QVERIFY(FicheroDeEmpresa(5).isEmpty());
        // His link is left to him, where he put it.
        QVERIFY(QFileInfo(provisional).isSymLink());
        QFile::remove(provisional);
        QFile::remove(provisional + QStringLiteral(".apartado"));
        QCOMPARE(FicherosCarpeta(), antes);
    }

    // With no company open the new file is the model with its company row:
    // the model's own rows, nothing copied.
    void primeraEmpresa() {
        QStringList copiadas;
        CrearFicheroEmpresa(5, QString(), [](db::Recordset& rs) { Asignar(rs, 5); }, [&](const QString& t) { copiadas << t; });
        QVERIFY(copiadas.isEmpty());
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("05.MDB"));
        QCOMPARE(Contar(bd, QStringLiteral("Datos Empresa")), 1);
        QCOMPARE(Contar(bd, QStringLiteral("Cajas")), 1);
        QCOMPARE(bd.Scalar("SELECT Nombre FROM Cajas WHERE Codigo = 9").Texto(), QStringLiteral("Del modelo"));
        QCOMPARE(Contar(bd, QStringLiteral("Clientes")), 0);
        QCOMPARE(Contar(bd, QStringLiteral("Tabla Descuentos")), 1);
    }

    // A creation cut short inside its transaction leaves a journal beside
    // its file; the next creation must not roll it into its fresh copy.
    void restoDiario() {
        {
            // Another file's open transaction, spilled to disk: its journal is hot.
            QVERIFY(QFile::copy(QStringLiteral("01.MDB"), QStringLiteral("otra.db")));
            sqlite3* otra = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(QStringLiteral("otra.db")).constData(), &otra), SQLITE_OK);
            QCOMPARE(sqlite3_exec(otra,
                                  "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN; "
                                  "UPDATE \"Datos Empresa\" SET Nombre = 'A MEDIAS'; DELETE FROM Cajas; DELETE FROM Clientes;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            QVERIFY(QFile::exists(QStringLiteral("otra.db-journal")));
            QVERIFY(QFile::copy(QStringLiteral("otra.db-journal"), QStringLiteral("05.MDB.nueva-journal")));
            QVERIFY(QFile::copy(QStringLiteral("otra.db"), QStringLiteral("05.MDB.nueva")));
            sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(otra);
            QFile::remove(QStringLiteral("otra.db"));
        }
        CrearFicheroEmpresa(5, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 5); });
        QCOMPARE(FicherosCarpeta(), (QStringList{"01.MDB", "05.MDB", "MODELO.MDB"}));
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("05.MDB"));
        QCOMPARE(bd.Scalar("PRAGMA integrity_check").Texto(), QStringLiteral("ok"));
        QCOMPARE(Contar(bd, QStringLiteral("Datos Empresa")), 1);
        QCOMPARE(bd.Scalar("SELECT Nombre FROM \"Datos Empresa\"").Texto(), QStringLiteral("Nueva"));
        QCOMPARE(Contar(bd, QStringLiteral("Cajas")), 3);
    }

    // A file left by a creation cut short does not block the next one.
    void restoProvisional() {
        QFile f(QStringLiteral("05.MDB.nueva"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("resto");
        f.close();
        CrearFicheroEmpresa(5, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 5); });
        QCOMPARE(FicherosCarpeta(), (QStringList{"01.MDB", "05.MDB", "MODELO.MDB"}));
    }

    // Two programs create the same code at once: the one that began first
    // is held between two of its tables while this one tries. This one is
    // refused as such, not as a disk fault, before it copies anything; the
    // first is told it created the company, and the file that has the code
    // is the first one's, whole.
    void dosALaVez_data() {
        QTest::addColumn<int>("tabla");  // the first one's tables done when the second starts
        QTest::newRow("tras la primera tabla") << 1;
        QTest::newRow("a mitad de las tablas") << 7;
        QTest::newRow("tras la ultima tabla") << 15;
    }
    void dosALaVez() {
        QFETCH(int, tabla);
        pruebas::ProgramaRetenido primera(
            [&](const std::function<void()>& retener) { return ResultadoCreacion(QStringLiteral("Primera"), tabla, retener); });
        QVERIFY(primera.Retenido());
        // The first is let go as soon as this one has copied a table.
        bool copiaTablas = false;
        QString descripcion;
        const int segunda = ResultadoCreacion(QStringLiteral("Segunda"), 1, [&] {
            copiaTablas = true;
            primera.Fin();
        }, &descripcion);
        QCOMPARE(primera.Fin(), 0);
        QCOMPARE(segunda, 1);
        QCOMPARE(descripcion, QStringLiteral("Ya se está creando una empresa con este código"));
        QVERIFY(!copiaTablas);
        EsLaCreadaPor(QStringLiteral("Primera"));
        // Once it is done the code is simply taken.
        QCOMPARE(ResultadoCreacion(QStringLiteral("Tercera"), 0, [] {}), 2);
    }

    // A creation killed half-way leaves its file and its claim behind, held
    // by no one: the next creation replaces them and is made whole.
    void restoDeUnaCreacionMatada() {
        {
            pruebas::ProgramaRetenido matada(
                [](const std::function<void()>& retener) { return ResultadoCreacion(QStringLiteral("Matada"), 7, retener); });
            QVERIFY(matada.Retenido());
            matada.Matar();
        }
        QVERIFY(QFileInfo::exists(QStringLiteral("05.MDB.nueva")));
        QVERIFY(QFileInfo::exists(QStringLiteral("05.MDB.nueva.lck")));
        QCOMPARE(ResultadoCreacion(QStringLiteral("Nueva"), 0, [] {}), 0);
        EsLaCreadaPor(QStringLiteral("Nueva"));
    }

    // Another user of the shared folder puts a link where the claim of the
    // code goes: the creation never follows it, so the user's own file keeps
    // its rights and no file is made where a dangling one points.
    void enlaceEnLugarDeLaReserva_data() {
        QTest::addColumn<bool>("destino");  // the link points to a file of this user
        QTest::newRow("a un fichero del usuario") << true;
        QTest::newRow("a un nombre libre") << false;
    }
    void enlaceEnLugarDeLaReserva() {
        QFETCH(bool, destino);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::FicheroDelUsuario propio(destino);
        {
            const pruebas::CarpetaCompartida compartida;
            pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario(
                [&](const auto&) { return QFile::link(propio.Ruta(), QStringLiteral("05.MDB.nueva.lck")) ? 0 : 1; }));
            QCOMPARE(otro.Fin(), 0);
        }
        QCOMPARE(ResultadoCreacion(QStringLiteral("Nueva"), 0, [] {}), 0);
        EsLaCreadaPor(QStringLiteral("Nueva"));
        QVERIFY(propio.Intacto());
    }

    // Another user's creation of a code being created is refused the same
    // way, whatever the first one's file mask: the claim is open to all.
    void otroUsuario() {
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida;
        pruebas::ProgramaRetenido primera([](const std::function<void()>& retener) {
            ::umask(077);
            return ResultadoCreacion(QStringLiteral("Primera"), 1, retener);
        });
        QVERIFY(primera.Retenido());
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario(
            [](const std::function<void()>&) { return ResultadoCreacion(QStringLiteral("Otro usuario"), 0, [] {}); }));
        const int otroFin = otro.Fin();
        QCOMPARE(primera.Fin(), 0);
        QVERIFY2(otroFin != pruebas::kSinOtroUsuario, "no se ha podido actuar como otro usuario en la carpeta de trabajo");
        QCOMPARE(otroFin, 1);
        EsLaCreadaPor(QStringLiteral("Primera"));
    }
};

REGISTRAR_PRUEBA(PruebaCrearEmpresa)

}  // namespace PRUEBA_UNICA

#include "tst_CrearEmpresa.moc"
