// The accounting link without windows: subaccount codes, the rows of a
// receipt and of a payment, and the run over a company's records into the
// two dBASE tables of the working folder and the link folder.

#include "core/modVariablesPublicas.h"
#include "interchange/FicherosEnlace.h"
#include "interchange/modEnlaceContaplus.h"
#include "interchange/modFicheroDBF.h"
#include "platform/ErrorSistema.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <functional>

using enlace::Asiento;
using enlace::ValoresFila;

Q_DECLARE_METATYPE(db::Valor)

namespace {

using pruebas::NumeroDeError;

enlace::Cuentas CuentasDeInicio(const QString& carpeta = QString()) {
    enlace::Cuentas c;
    c.directorio = carpeta;
    c.clientes = QStringLiteral("430");
    c.proveedores = QStringLiteral("400");
    c.ivaRepercutido = QStringLiteral("477");
    c.ivaSoportado = QStringLiteral("472");
    c.recargo = QStringLiteral("475");
    c.nivel = QStringLiteral("7");
    c.ventas = QStringLiteral("7000001");
    c.compras = QStringLiteral("6000001");
    c.tesoreria = QStringLiteral("5700001");
    return c;
}

db::Valor De(const ValoresFila& fila, const char* campo) {
    for (const auto& [nombre, valor] : fila)
        if (nombre == QLatin1String(campo)) return valor;
    return db::Valor();  // not assigned
}

enlace::Movimiento Movimiento(db::Valor numero, db::Valor tercero, db::Valor importe, db::Valor clausulas = db::Valor(" ")) {
    return {numero, tercero, importe, db::Valor(std::int16_t(2)), db::Valor(QDate(2026, 3, 15)), clausulas};
}

enlace::Tercero Tercero() {
    return {db::Valor("CARPINTERÍA PEÑA"), db::Valor("B12345678"), db::Valor("C/ Mayor, 1"), db::Valor("Logroño"),
            db::Valor("La Rioja"), db::Valor(26001)};
}

void Cliente(const QString& tabla, int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), tabla)
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Razon Social"), nombre)
        .Con(QStringLiteral("NIF"), QStringLiteral("B%1").arg(codigo))
        .Con(QStringLiteral("Codigo Postal"), 8001)
        .Guardar();
}

void Recibo(int numero, int cliente, double importe, const QString& vencimiento, const QString& clausulas = QStringLiteral(" ")) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Recibos de Clientes"))
        .Con(QStringLiteral("Numero Recibo"), numero)
        .Con(QStringLiteral("Cliente"), cliente)
        .Con(QStringLiteral("Moneda"), std::int16_t(2))
        .Con(QStringLiteral("Importe"), static_cast<float>(importe))
        .Con(QStringLiteral("Vencimiento"), vencimiento)
        .Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
        .Con(QStringLiteral("Clausulas"), clausulas)
        .Guardar();
}

void Pago(int numero, int proveedor, double importe, const QString& vencimiento) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Pagos a Proveedores"))
        .Con(QStringLiteral("Numero Pago"), numero)
        .Con(QStringLiteral("Proveedor"), proveedor)
        .Con(QStringLiteral("Moneda"), std::int16_t(2))
        .Con(QStringLiteral("Importe"), static_cast<float>(importe))
        .Con(QStringLiteral("Vencimiento"), vencimiento)
        .Guardar();
}

QString Ruta(const QString& nombre) { return QDir::current().filePath(nombre); }

std::vector<dbf::FilaDBF> Filas(const QString& ruta) { return dbf::FicheroDBF::Abrir(ruta).LeerFilas(); }

// One field of every live row of a table.
QStringList Columna(const QString& ruta, const QString& campo) {
    const dbf::FicheroDBF t = dbf::FicheroDBF::Abrir(ruta);
    const int i = t.IndiceCampo(campo);
    QStringList r;
    for (const dbf::FilaDBF& f : t.LeerFilas()) r << f.at(static_cast<std::size_t>(i)).Texto();
    return r;
}

QStringList Ficheros(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name);
}

enlace::Peticion Peticion(const QString& fichero, const QString& desde, const QString& hasta,
                          const QString& carpeta = QString(), const QString& modo = QString()) {
    return {fichero, modo.isEmpty() ? enlace::SeleccionDe(fichero).campos.value(0) : modo, desde, hasta, CuentasDeInicio(carpeta)};
}

}  // namespace

class PruebaAsientosEnlace : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::MonedaEnEuros(); }

    void subcuentas_data() {
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("subcuenta");  // empty: error 5
        QTest::newRow("nivel 7") << "430" << "7" << "45" << "4300045";
        QTest::newRow("prefijo de dos") << "43" << "7" << "45" << "430045";
        QTest::newRow("código 0") << "430" << "7" << "0" << "4300000";
        QTest::newRow("sin ceros") << "430" << "7" << "1234" << "4301234";
        QTest::newRow("nivel 10") << "572" << "10" << "12" << "5720000012";
        QTest::newRow("código vacío") << "430" << "7" << "" << "4300000";
        QTest::newRow("código demasiado largo") << "430" << "7" << "123456" << "";
        QTest::newRow("nivel vacío") << "430" << "" << "45" << "";
        QTest::newRow("nivel no numérico") << "430" << "7a" << "45" << "";
    }
    void subcuentas() {
        QFETCH(QString, prefijo);
        QFETCH(QString, nivel);
        QFETCH(QString, codigo);
        QFETCH(QString, subcuenta);
        QString r;
        const long n = NumeroDeError([&] { r = enlace::Subcuenta(prefijo, nivel, codigo); });
        QCOMPARE(n, subcuenta.isEmpty() ? 5L : 0L);
        QCOMPARE(r, subcuenta);
    }

    // The treasury account of a receipt comes from [Clausulas] when it holds more than a space.
    void tesoreriaDeUnRecibo_data() {
        QTest::addColumn<db::Valor>("clausulas");
        QTest::addColumn<QString>("tesoreria");
        QTest::newRow("un espacio") << db::Valor(" ") << "5700001";
        QTest::newRow("vacío") << db::Valor("") << "5700001";
        QTest::newRow("nulo") << db::Valor::Nulo() << "5700001";
        QTest::newRow("cuenta tras espacios") << db::Valor("  5720001") << "5720001";
        QTest::newRow("espacios detrás") << db::Valor("5720001  ") << "5720001  ";
        QTest::newRow("solo espacios") << db::Valor("   ") << "";
    }
    void tesoreriaDeUnRecibo() {
        QFETCH(db::Valor, clausulas);
        QFETCH(QString, tesoreria);
        const Asiento a = enlace::AsientoMovimiento(false, Movimiento(db::Valor(7), db::Valor(45), db::Valor(10.0f), clausulas),
                                                    Tercero(), 1, CuentasDeInicio());
        QCOMPARE(int(a.diario.size()), 2);
        QCOMPARE(int(a.subcuentas.size()), 1);
        QCOMPARE(De(a.diario[0], "SUBCTA").Texto(), QStringLiteral("4300045"));
        QCOMPARE(De(a.diario[0], "CONTRA").Texto(), tesoreria);
        QCOMPARE(De(a.diario[1], "SUBCTA").Texto(), tesoreria);
        QCOMPARE(De(a.diario[1], "CONTRA").Texto(), QStringLiteral("4300045"));
    }

    // The sides and amounts of each kind; pesetas rounded to the company's decimals.
    void importes_data() {
        QTest::addColumn<bool>("pago");
        QTest::addColumn<int>("decimalesPesetas");
        QTest::addColumn<double>("pesetas");
        QTest::newRow("pago, pesetas sin decimales") << true << 0 << 1664.0;
        QTest::newRow("pago, dos decimales") << true << 2 << 1663.86;
        QTest::newRow("recibo") << false << 0 << 1664.0;
    }
    void importes() {
        QFETCH(bool, pago);
        QFETCH(int, decimalesPesetas);
        QFETCH(double, pesetas);
        gDecimalesPesetas = static_cast<std::uint8_t>(decimalesPesetas);
        const Asiento a = enlace::AsientoMovimiento(pago, Movimiento(db::Valor(12), db::Valor(3), db::Valor(10.0f)), Tercero(), 4,
                                                    CuentasDeInicio());
        const ValoresFila& debe = a.diario[pago ? 0 : 1];
        const ValoresFila& haber = a.diario[pago ? 1 : 0];
        QCOMPARE(De(debe, "PTADEBE").Doble(), pesetas);
        QCOMPARE(De(debe, "EURODEBE").Doble(), 10.0);
        QCOMPARE(De(debe, "PTAHABER").Doble(), 0.0);
        QCOMPARE(De(debe, "EUROHABER").Doble(), 0.0);
        QCOMPARE(De(haber, "PTAHABER").Doble(), pesetas);
        QCOMPARE(De(haber, "EUROHABER").Doble(), 10.0);
        QCOMPARE(De(haber, "PTADEBE").Doble(), 0.0);
        QCOMPARE(De(haber, "EURODEBE").Doble(), 0.0);
        QCOMPARE(De(a.diario[0], "SUBCTA").Texto(), pago ? QStringLiteral("4000003") : QStringLiteral("4300003"));
        for (const ValoresFila& f : a.diario) {
            QCOMPARE(De(f, "ASIEN").Entero(), 4);
            QCOMPARE(De(f, "FECHA").Fecha(), QDate(2026, 3, 15));
            QCOMPARE(De(f, "CONCEPTO").Texto(), pago ? QStringLiteral("Mi Pago n. 12") : QStringLiteral("Mi Recibo n. 12"));
            QCOMPARE(De(f, "DOCUMENTO").Texto(), pago ? QStringLiteral("P.12") : QStringLiteral("R.12"));
            QCOMPARE(De(f, "MONEDAUSO").Texto(), QStringLiteral("2"));
            for (const char* libre : {"FACTURA", "BASEIMPO", "IVA", "RECEQUIV", "BASEEURO"}) QVERIFY(De(f, libre).EsVacio());
        }
        QCOMPARE(int(a.subcuentas.size()), pago ? 2 : 1);
        if (pago) {
            QCOMPARE(a.subcuentas[1], (ValoresFila{{QStringLiteral("COD"), db::Valor("5700001")},
                                                  {QStringLiteral("TITULO"), db::Valor("TESORERIA")}}));
        }
    }

    // An amount kept in pesetas goes in as euros.
    void importeEnPesetas() {
        enlace::Movimiento m = Movimiento(db::Valor(1), db::Valor(3), db::Valor(1663.86f));
        m.moneda = db::Valor(std::int16_t(1));
        const Asiento a = enlace::AsientoMovimiento(true, m, Tercero(), 1, CuentasDeInicio());
        QCOMPARE(De(a.diario[0], "EURODEBE").Doble(), 1663.86 / 166.386);
        QCOMPARE(De(a.diario[0], "PTADEBE").Doble(), 1664.0);
    }

    void subcuentaDelTercero() {
        enlace::Tercero t = Tercero();
        t.razonSocial = db::Valor(QStringLiteral("CARPINTERÍA Y EBANISTERÍA PEÑA HERMANOS SL"));  // 42
        t.domicilio = db::Valor(QString(40, QLatin1Char('D')));
        t.poblacion = db::Valor(QString(40, QLatin1Char('P')));
        t.provincia = db::Valor(QString(25, QLatin1Char('R')));
        t.codigoPostal = db::Valor(8001);
        const Asiento a = enlace::AsientoMovimiento(false, Movimiento(db::Valor(1), db::Valor(45), db::Valor(1.0f)), t, 1,
                                                    CuentasDeInicio());
        const ValoresFila& s = a.subcuentas.at(0);
        QCOMPARE(De(s, "COD").Texto(), QStringLiteral("4300045"));
        QCOMPARE(De(s, "TITULO").Texto(), QStringLiteral("CARPINTERÍA Y EBANISTERÍA PEÑA"));
        QCOMPARE(De(s, "NIF").Texto(), QStringLiteral("B12345678"));
        QCOMPARE(De(s, "DOMICILIO").Texto(), QString(35, QLatin1Char('D')));
        QCOMPARE(De(s, "POBLACION").Texto(), QString(25, QLatin1Char('P')));
        QCOMPARE(De(s, "PROVINCIA").Texto(), QString(20, QLatin1Char('R')));
        QCOMPARE(De(s, "CODPOSTAL").Texto(), QStringLiteral("08001"));

        t.codigoPostal = db::Valor::Nulo();
        t.nif = db::Valor::Nulo();
        const Asiento b = enlace::AsientoMovimiento(false, Movimiento(db::Valor(1), db::Valor(45), db::Valor(1.0f)), t, 1,
                                                    CuentasDeInicio());
        QCOMPARE(De(b.subcuentas.at(0), "CODPOSTAL").Texto(), QString());
        QCOMPARE(De(b.subcuentas.at(0), "NIF").Texto(), QString());
    }

    void terceroQueFalta() {
        const Asiento a = enlace::AsientoMovimiento(true, Movimiento(db::Valor(1), db::Valor(77), db::Valor(5.0f)), std::nullopt, 1,
                                                    CuentasDeInicio());
        QCOMPARE(a.subcuentas.at(0), (ValoresFila{{QStringLiteral("COD"), db::Valor("4000077")}}));
        QCOMPARE(De(a.diario[0], "SUBCTA").Texto(), QStringLiteral("4000077"));
        QCOMPARE(De(a.diario[1], "CONTRA").Texto(), QStringLiteral("4000077"));
    }

    void numeroNulo() {
        const Asiento a = enlace::AsientoMovimiento(true, Movimiento(db::Valor::Nulo(), db::Valor(1), db::Valor(5.0f)), Tercero(),
                                                    1, CuentasDeInicio());
        QCOMPARE(De(a.diario[0], "CONCEPTO").Texto(), QStringLiteral("Mi Pago n. "));
        QCOMPARE(De(a.diario[0], "DOCUMENTO").Texto(), QStringLiteral("P."));
    }

    void errores_data() {
        QTest::addColumn<db::Valor>("importe");
        QTest::addColumn<db::Valor>("tercero");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<int>("error");
        QTest::newRow("importe nulo") << db::Valor::Nulo() << db::Valor(1) << "7" << 94;
        QTest::newRow("código de seis cifras") << db::Valor(1.0f) << db::Valor(123456) << "7" << 5;
        QTest::newRow("nivel vacío") << db::Valor(1.0f) << db::Valor(1) << "" << 5;
        QTest::newRow("importe negativo") << db::Valor(-3.0f) << db::Valor(1) << "7" << 0;
    }
    void errores() {
        QFETCH(db::Valor, importe);
        QFETCH(db::Valor, tercero);
        QFETCH(QString, nivel);
        enlace::Cuentas c = CuentasDeInicio();
        c.nivel = nivel;
        QTEST(int(NumeroDeError([&] { enlace::AsientoMovimiento(false, Movimiento(db::Valor(1), tercero, importe), Tercero(), 1, c); })),
              "error");
    }

    void mensajeFinal_data() {
        QTest::addColumn<int>("pasados");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("tres recibos") << 3 << "Recibos de Clientes" << "Proceso teminado con éxito.\n3  Recibos de Clientes traspasados.";
        QTest::newRow("ninguno") << 0 << "Pagos a Proveedores" << "Proceso teminado con éxito.\n0  Pagos a Proveedores traspasados.";
        QTest::newRow("facturas") << 25 << "Facturas de Venta" << "Proceso teminado con éxito.\n25  Facturas de Venta traspasados.";
    }
    void mensajeFinal() {
        QFETCH(int, pasados);
        QFETCH(QString, fichero);
        QTEST(enlace::MensajeFinal(pasados, fichero), "mensaje");
    }
};

class PruebaEjecutarEnlace : public QObject {
    Q_OBJECT

    QString enlaceCarpeta;

private slots:
    void init() {
        for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Hidden)) QFile::remove(f);
        QDir(Ruta(QStringLiteral("enlace"))).removeRecursively();
        QDir().mkdir(QStringLiteral("enlace"));
        enlaceCarpeta = Ruta(QStringLiteral("enlace"));
        pruebas::EmpresaEnEuros();
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"));
    }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void tresPagos() {
        Cliente(QStringLiteral("Proveedores"), 3, QStringLiteral("MADERAS DEL NORTE"));
        for (int n : {12, 10, 11}) Pago(n, 3, 10 * n, QStringLiteral("2026-03-15"));
        Pago(13, 3, 5, QStringLiteral("2026-03-15"));  // out of range
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kPagos, QStringLiteral("10"), QStringLiteral("12"), enlaceCarpeta)), 3);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("ASIEN")),
                 QStringList({"1", "1", "2", "2", "3", "3"}));
        // In the table's key order.
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("DOCUMENTO")),
                 QStringList({"P.10", "P.10", "P.11", "P.11", "P.12", "P.12"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("EURODEBE")),
                 QStringList({"100", "0", "110", "0", "120", "0"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XSUBCTA.DBF")), QStringLiteral("TITULO")),
                 QStringList({"MADERAS DEL NORTE", "TESORERIA", "MADERAS DEL NORTE", "TESORERIA", "MADERAS DEL NORTE", "TESORERIA"}));
        // The copies in the link folder are the files themselves.
        QCOMPARE(Ficheros(enlaceCarpeta), QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
        for (const QString f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")})
            QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(f)), pruebas::BytesDe(Ruta(f)));
        // No temporary file left beside the tables.
        QCOMPARE(QDir::current().entryList({QStringLiteral("X*")}, QDir::Files | QDir::Hidden),
                 QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
    }

    void tresRecibos() {
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        for (int n : {1, 2, 3}) Recibo(n, 45, 10, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("3"))), 3);
        QCOMPARE(Filas(Ruta(QStringLiteral("XDIARIO.DBF"))).size(), std::size_t(6));
        // Two receipts of one client: identical rows for it.
        QCOMPARE(Columna(Ruta(QStringLiteral("XSUBCTA.DBF")), QStringLiteral("COD")), QStringList({"4300045", "4300045", "4300045"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XSUBCTA.DBF")), QStringLiteral("CODPOSTAL")), QStringList({"08001", "08001", "08001"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("PTAHABER")), QStringList({"1664", "0", "1664", "0", "1664", "0"}));
        // No link folder: nothing copied.
        QCOMPARE(Ficheros(enlaceCarpeta), QStringList());
    }

    // An independent reader reads the run's output with the same values.
    void leidoPorDbfread() {
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(1234567, 45, 10, QStringLiteral("2026-03-15"), QStringLiteral("  5720001"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1234567"), QStringLiteral("1234567"))), 1);
        const QStringList diario = pruebas::LeerConDbfread(Ruta(QStringLiteral("XDIARIO.DBF")));
        QCOMPARE(diario.size(), 2);
        const QStringList fila1 = diario.at(0).split(QLatin1Char('|')), fila2 = diario.at(1).split(QLatin1Char('|'));
        for (const char* e : {"ASIEN=1", "FECHA=2026-03-15", "SUBCTA=4300045", "CONTRA=5720001", "PTADEBE=0",
                              "CONCEPTO=Mi Recibo n. 1234567", "PTAHABER=1664", "DOCUMENTO=R.1234", "MONEDAUSO=2",
                              "EURODEBE=0.0", "EUROHABER=10.0", "FACTURA=None", "BASEEURO=None"})
            QVERIFY2(fila1.contains(QString::fromLatin1(e)), e);
        for (const char* e : {"SUBCTA=5720001", "CONTRA=4300045", "PTADEBE=1664", "EURODEBE=10.0", "EUROHABER=0.0"})
            QVERIFY2(fila2.contains(QString::fromUtf8(e)), e);
        QCOMPARE(pruebas::LeerConDbfread(Ruta(QStringLiteral("XSUBCTA.DBF"))),
                 QStringList{QStringLiteral("COD=4300045|TITULO=CARPINTERÍA PEÑA|NIF=B45|DOMICILIO=|POBLACION=|PROVINCIA=|CODPOSTAL=08001")});
    }

    // Desde above Hasta selects nothing: both tables emptied and copied.
    void nadaSeleccionado() {
        Recibo(5, 45, 10, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("9"), QStringLiteral("1"), enlaceCarpeta + "/")), 0);
        for (const QString f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")}) {
            const dbf::FicheroDBF t = dbf::FicheroDBF::Abrir(Ruta(f));
            QCOMPARE(int(t.Registros()), 0);
            QCOMPARE(t.Fecha(), QDate::currentDate());
            QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(f)), pruebas::BytesDe(Ruta(f)));
        }
    }

    // By due date, both days included, whatever time a row keeps.
    void porVencimiento() {
        Recibo(1, 45, 1, QStringLiteral("2026-03-14"));
        Recibo(2, 45, 2, QStringLiteral("2026-03-15"));
        Recibo(3, 45, 3, QStringLiteral("2026-03-15 10:30:00"));
        Recibo(4, 45, 4, QStringLiteral("2026-03-16"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("15-03-2026"), QStringLiteral("15/3/2026"),
                                                 QString(), enlace::kVencimiento)),
                 2);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("DOCUMENTO")), QStringList({"R.2", "R.2", "R.3", "R.3"}));
    }

    void dosEjecucionesIguales() {
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        for (int n : {1, 2}) Recibo(n, 45, 10.5, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("2"), enlaceCarpeta)), 2);
        const QByteArray diario = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const QByteArray subcuentas = pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF")));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("2"), enlaceCarpeta)), 2);
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), diario);
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF"))), subcuentas);
        QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(QStringLiteral("XDIARIO.DBF"))), diario);
    }

    // Any failure leaves both tables, the link folder and the records as they were.
    void fallos_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("carpeta");   // "enlace", or another folder
        QTest::addColumn<QString>("variante");  // the tables in the working folder ("-": none)
        QTest::addColumn<int>("error");
        const QString r = enlace::kRecibos, p = enlace::kPagos, num = QString(), v = enlace::kVencimiento;
        const QString e = QStringLiteral("enlace"), cf = QStringLiteral("con-filas");
        QTest::newRow("código largo en el segundo") << r << num << "1" << "3" << e << cf << 5;
        QTest::newRow("importe nulo en el segundo") << p << num << "1" << "3" << e << cf << 94;
        QTest::newRow("desde no es número") << r << num << "1a" << "3" << e << cf << 13;
        QTest::newRow("hasta con decimales") << r << num << "1" << "3,5" << e << cf << 13;
        QTest::newRow("desde no es fecha") << r << v << "31-02-2026" << "3" << e << cf << 13;
        QTest::newRow("carpeta que falta") << r << num << "1" << "3" << "no-existe" << cf << 76;
        QTest::newRow("sin diario") << r << num << "1" << "3" << e << "-" << 3024;
        QTest::newRow("diario que no es dBASE") << r << num << "1" << "3" << e << "no-dbf" << 3343;
        QTest::newRow("cabecera cortada") << r << num << "1" << "3" << e << "cabecera-cortada" << 3343;
        QTest::newRow("importe que no cabe") << r << num << "3" << "3" << e << "numero-estrecho" << 3349;
    }
    void fallos() {
        QFETCH(QString, fichero);
        QFETCH(QString, modo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, carpeta);
        QFETCH(QString, variante);
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(1, 45, 10, QStringLiteral("2026-03-15"));
        Recibo(2, 123456, 10, QStringLiteral("2026-03-15"));
        Recibo(3, 45, 121, QStringLiteral("2026-03-15"));  // 20133 pesetas
        Pago(1, 45, 10, QStringLiteral("2026-03-15"));
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Pagos a Proveedores"))
            .Con(QStringLiteral("Numero Pago"), 2)
            .Con(QStringLiteral("Importe"), db::Valor::Nulo())
            .Guardar();
        QFile::remove(Ruta(QStringLiteral("XDIARIO.DBF")));
        QFile::remove(Ruta(QStringLiteral("XSUBCTA.DBF")));
        if (variante != QLatin1String("-")) pruebas::CopiarFicherosEnlace(variante);
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), enlaceCarpeta);  // the copies of an earlier run
        const QByteArray diario = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const QByteArray subcuentas = pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF")));
        const QStringList antes = Ficheros(QDir::currentPath());
        const QByteArray empresa = pruebas::BytesDe(Ruta(QStringLiteral("01.MDB")));
        const long n = NumeroDeError([&] {
            enlace::EjecutarEnlace(Peticion(fichero, desde, hasta, Ruta(carpeta), modo));
        });
        QTEST(int(n), "error");
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), diario);
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF"))), subcuentas);
        QCOMPARE(Ficheros(QDir::currentPath()), antes);
        QCOMPARE(Ficheros(enlaceCarpeta), QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
        for (const QString f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")})
            QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(f)),
                     pruebas::BytesDe(QDir(pruebas::CarpetaFicherosEnlace(QStringLiteral("con-filas"))).filePath(f)));
        CerrarBaseDatosCompartida();
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("01.MDB"))), empresa);
    }

    // Receipts write no BASEEURO: a journal without it takes them.
    void campoQueNoSeEscribe() {
        pruebas::CopiarFicherosEnlace(QStringLiteral("falta-campo"));
        Recibo(1, 45, 10, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("1"))), 1);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("EUROHABER")), QStringList({"10", "0"}));
    }

    // The journal's own widths and decimals: pesetas with two decimals where the file has them.
    void pesetasConDecimales() {
        pruebas::CopiarFicherosEnlace(QStringLiteral("orden-propio"));
        gDecimalesPesetas = 2;
        Pago(1, 3, 10, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kPagos, QStringLiteral("1"), QStringLiteral("1"))), 1);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("PTADEBE")), QStringList({"1663.86", "0"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("PTAHABER")), QStringList({"0", "1663.86"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("DOCUMENTO")), QStringList({"P.1", "P.1"}));
    }

    void descripcionDeUnaFactura() {
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        pruebas::Documento(enlace::kFacturasVenta, 100001, {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 15))},
                                                            {QStringLiteral("Cliente"), db::Valor(45)}},
                           {{QStringLiteral("A1"), 2, 50, 0, 21}});
        gMonedaPrincipal = 2;
        QCOMPARE(enlace::DescripcionLimite(enlace::kFacturasVenta, QStringLiteral("100001")),
                 QStringLiteral("Fecha: 15-03-2024 Total: 121,00 Cliente: 45 - CARPINTERÍA PEÑA"));
        QCOMPARE(enlace::DescripcionLimite(enlace::kFacturasCompra, QStringLiteral("100001")).left(22),
                 QStringLiteral("Fecha:  Total: 0,00 Pr"));
    }

    void descripcionDeUnRecibo() {
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(7, 45, 10.5, QStringLiteral("2026-03-15"));
        Recibo(8, 46, 3, QStringLiteral("2026-03-16"));
        gMonedaPrincipal = 2;
        QCOMPARE(enlace::DescripcionLimite(enlace::kRecibos, QStringLiteral("7")),
                 QStringLiteral("Vcto: 15-03-2026 Importe: 10,50 Cliente: 45 - CARPINTERÍA PEÑA"));
        QCOMPARE(enlace::DescripcionLimite(enlace::kRecibos, QStringLiteral("8")),
                 QStringLiteral("Vcto: 16-03-2026 Importe: 3,00 Cliente: 46 -  ¡¡ NO EXISTE !! "));
    }
};

REGISTRAR_PRUEBA(PruebaAsientosEnlace)
REGISTRAR_PRUEBA(PruebaEjecutarEnlace)

#include "tst_EnlaceContaplus.moc"
