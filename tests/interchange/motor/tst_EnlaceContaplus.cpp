// The accounting link without windows: subaccount codes, the rows of a
// receipt and of a payment, and the run over a company's records into the
// two dBASE tables of the working folder and the link folder.

#include "calc/modTotales.h"
#include "company/modEmpresas.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "documents/modEscrituraDocumento.h"
#include "interchange/FicherosEnlace.h"
#include "interchange/modEnlaceContaplus.h"
#include "interchange/modFicheroDBF.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "support/Comparar.h"
#include "support/Corte.h"
#include "support/DiscoLleno.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <sys/stat.h>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <random>

namespace PRUEBA_UNICA {

using enlace::Asiento;
using enlace::ValoresFila;

namespace {

using pruebas::NumeroDeError;

// Account set shared by the cases. The five short prefixes are completed with a party, rate or
// type code, while sales, purchases and treasury are whole accounts that go in as they stand. With
// level 7 a prefix gets four more characters, so client 45 becomes 430 + 0045 = 4300045. The
// expected subaccounts written all through these tests depend on these exact values.
enlace::Cuentas CuentasDeInicio(const QString& carpeta = QString()) {
    enlace::Cuentas c;
    // Left empty, the run writes only the two tables of the working folder and copies nothing, as
    // tresRecibos checks.
    c.directorio = carpeta;
    c.clientes = QStringLiteral("430");
    c.proveedores = QStringLiteral("400");
    c.ivaRepercutido = QStringLiteral("477");
    c.ivaSoportado = QStringLiteral("472");
    c.recargo = QStringLiteral("475");
    // The level is kept as text, so a case can replace it with an empty string and get error 5
    // instead of an entry.
    c.nivel = QStringLiteral("7");
    c.ventas = QStringLiteral("7000001");
    c.compras = QStringLiteral("6000001");
    c.tesoreria = QStringLiteral("5700001");
    return c;
}

// Looks a field up in a row kept as name and value pairs, and returns the first exact match. A
// field the row does not assign comes back as an empty value, which is how the tests tell "left
// out" from a zero. A misspelt name gives that same empty value, so a check with EsVacio() proves
// something only when the name is right.
db::Valor De(const ValoresFila& fila, const char* campo) {
    for (const auto& [nombre, valor] : fila)
        if (nombre == QLatin1String(campo)) return valor;
    return db::Valor();  // not assigned
}

// One receipt or payment in euros (currency 2), due on 15 March 2026. The members are filled by
// position and are all db::Valor, so two of them swapped would still compile: the order here has
// to follow that of enlace::Movimiento. The default of one space in the clauses means the entry
// uses the treasury account of the settings.
enlace::Movimiento Movimiento(db::Valor numero, db::Valor tercero, db::Valor importe, db::Valor clausulas = db::Valor(" ")) {
    return {numero, tercero, importe, db::Valor(std::int16_t(2)), db::Valor(QDate(2026, 3, 15)), clausulas};
}

// A party with every detail filled in. The accented letters show that texts go through whole, and
// the postal code is a number, as the company file gives it: 26001 already has five digits, while
// the cases that need the leading zero put 8001 in its place.
enlace::Tercero Tercero() {
    return {db::Valor("CARPINTERÍA PEÑA"), db::Valor("B12345678"), db::Valor("C/ Mayor, 1"), db::Valor("Logroño"),
            db::Valor("La Rioja"), db::Valor(26001)};
}

// Adds a party to the given table, "Clientes" or "Proveedores". The tax number is made from the
// code (45 gives B45), so a row that took another party's details shows at once. The postal code
// is stored as the number 8001 and has to reach the accounting table as 08001. Address, town and
// province stay unset.
void Cliente(const QString& tabla, int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), tabla)
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Razon Social"), nombre)
        .Con(QStringLiteral("NIF"), QStringLiteral("B%1").arg(codigo))
        .Con(QStringLiteral("Codigo Postal"), 8001)
        .Guardar();
}

// Adds a pending receipt in euros. The amount goes through float because the entries must start
// from a single precision figure. The due date is passed as text so that a case can store a time
// of day with it. The client is not created here: a receipt whose client is not on file is one of
// the cases.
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

// Adds a payment in euros and sets no clauses for it; the entries of these payments use the
// treasury account of the settings. The supplier has to be added apart when its name matters.
void Pago(int numero, int proveedor, double importe, const QString& vencimiento) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Pagos a Proveedores"))
        .Con(QStringLiteral("Numero Pago"), numero)
        .Con(QStringLiteral("Proveedor"), proveedor)
        .Con(QStringLiteral("Moneda"), std::int16_t(2))
        .Con(QStringLiteral("Importe"), static_cast<float>(importe))
        .Con(QStringLiteral("Vencimiento"), vencimiento)
        .Guardar();
}

// An invoice for the rows: its rates as "rate=amount" in their order.
enlace::Factura Factura(double base, double total, const QStringList& iva, const QStringList& re) {
    // Number 1200123, date 15 March 2024 and party 45 are fixed, so every expected row, concept
    // and document text of the invoice cases can be written out by hand. A case that needs another
    // party changes it afterwards.
    enlace::Factura f;
    f.numero = db::Valor(1200123);
    f.fecha = db::Valor(QDate(2024, 3, 15));
    f.tercero = db::Valor(45);
    f.base = exacto::Decimal::DeDoble(base);
    f.total = exacto::Decimal::DeDoble(total);
    auto llenar = [](const QStringList& tasas, std::vector<enlace::ImpuestoFactura>& r) {
        for (const QString& t : tasas) {
            const QStringList par = t.split(QLatin1Char('='));
            r.push_back({par[0].toDouble(), exacto::Decimal::DeDoble(par[1].toDouble())});
        }
    };
    llenar(iva, f.iva);
    llenar(re, f.re);
    return f;
}

// Tax types as "code:rate:surcharge", stored as the table keeps them (Single).
std::vector<enlace::TipoImpuesto> Tipos(const QStringList& tipos) {
    // The rates are floats here and doubles in Factura, so 5.2 is not the same binary number on
    // the two sides. The surcharge cases therefore also check that an invoice's rate finds its
    // type across the two precisions.
    std::vector<enlace::TipoImpuesto> r;
    for (const QString& t : tipos) {
        const QStringList c = t.split(QLatin1Char(':'));
        r.push_back({db::Valor(c[0].toInt()), db::Valor(c[1].toFloat()), db::Valor(c[2].toFloat())});
    }
    return r;
}

QString Numero(const db::Valor& v) { return v.EsVacio() ? QStringLiteral("-") : QString::number(v.Doble(), 'g', 12); }

// A journal row as "SUBCTA CONTRA PTADEBE PTAHABER EURODEBE EUROHABER FACTURA BASEIMPO IVA RECEQUIV BASEEURO".
QString Resumen(const ValoresFila& f) {
    // The two accounts come first and the nine figures follow in a fixed order, eleven pieces in
    // all. "4300045 7000001 20133 0 121 0 0 0 0 0 0" reads as client against sales, 20133 pesetas
    // and 121 euros on the debit side, and zeros in the rest. Changing the order here means
    // rewriting every expected row.
    QStringList r{De(f, "SUBCTA").Texto(), De(f, "CONTRA").Texto()};
    for (const char* c : {"PTADEBE", "PTAHABER", "EURODEBE", "EUROHABER", "FACTURA", "BASEIMPO", "IVA", "RECEQUIV", "BASEEURO"})
        r << Numero(De(f, c));
    return r.join(QLatin1Char(' '));
}

// Absolute path of a name in the working folder, where the run finds its tables and the company
// file lives. It is worked out at each call, so it follows the current folder.
QString Ruta(const QString& nombre) { return QDir::current().filePath(nombre); }

// Reads the live rows with the program's own reader; the cases that need a second opinion read the
// same file with dbfread.
std::vector<dbf::FilaDBF> Filas(const QString& ruta) { return dbf::FicheroDBF::Abrir(ruta).LeerFilas(); }

// One field of every live row of a table.
QStringList Columna(const QString& ruta, const QString& campo) {
    // The column is looked up by name in the file's own header, so the same check works on tables
    // whose fields are in another order. Values are compared as text, which keeps the leading zero
    // of a postal code.
    const dbf::FicheroDBF t = dbf::FicheroDBF::Abrir(ruta);
    const int i = t.IndiceCampo(campo);
    QStringList r;
    for (const dbf::FilaDBF& f : t.LeerFilas()) r << f.at(static_cast<std::size_t>(i)).Texto();
    return r;
}

// Hidden files and folders are listed too, sorted by name. Comparing this list before and after a
// run shows any temporary file it left behind, even one with a name that starts with a dot.
QStringList Ficheros(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Every row of every table of the company file, as text.
QStringList Registros() {
    // Taken before and after a run that must fail, the two lists have to be equal: this covers
    // marks on invoices as well as any row the run might leave in a table of its own. The table
    // name goes at the head of each row, so equal rows of two tables are not confused.
    db::BaseDatos& bd = BaseDatosCompartida();
    QStringList r;
    for (const QString& tabla : bd.TableNames()) {
        db::Recordset rs = bd.OpenSnapshot(db::SentenciaSql("SELECT * FROM %1", {db::Identificador::De(tabla)}));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila{tabla};
            for (int i = 0; i < rs.FieldCount(); ++i) fila << rs.Field(i).Texto();
            r << fila.join(QLatin1Char('|'));
        }
    }
    return r;
}

// Builds the request for a run. Without a mode it takes the first selection field the program
// offers for that kind of record, which the cases use as its number; porVencimiento passes the due
// date instead. The limits are text, as they would be typed, and the run itself has to convert or
// refuse them.
enlace::Peticion Peticion(const QString& fichero, const QString& desde, const QString& hasta,
                          const QString& carpeta = QString(), const QString& modo = QString()) {
    return {fichero, modo.isEmpty() ? enlace::SeleccionDe(fichero).campos.value(0) : modo, desde, hasta, CuentasDeInicio(carpeta)};
}

}  // namespace

// Entries of receipts and payments built in memory, with neither company records nor tables. Each
// entry has two journal rows, the party first and the treasury second, each naming the other as
// its counterpart, and one or two subaccount rows. The amounts depend on global currency settings,
// which init puts back before every case.
class PruebaAsientosEnlace : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row too. It is needed because importes changes the
    // peseta decimals, which are global: without it importeEnPesetas could get 1663.86 where it
    // expects 1664.
    void init() { pruebas::MonedaEnEuros(); }

    // The code is padded with zeros to the level less three characters and put after the prefix.
    // For 430, level 7 and code 45 that is four characters, 0045, which gives 4300045; with level
    // 10 there are seven, and 12 becomes 0000012.
    void subcuentas_data() {
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("subcuenta");  // empty: error 5
        QTest::newRow("nivel 7") << "430" << "7" << "45" << "4300045";
        // The three is fixed, not the length of the prefix: "43" with level 7 still gets four
        // characters, so the result is 430045, with six digits and not seven.
        QTest::newRow("prefijo de dos") << "43" << "7" << "45" << "430045";
        QTest::newRow("código 0") << "430" << "7" << "0" << "4300000";
        QTest::newRow("sin ceros") << "430" << "7" << "1234" << "4301234";
        QTest::newRow("nivel 10") << "572" << "10" << "12" << "5720000012";
        // An empty code is padded like any other and ends up as the same subaccount as code 0.
        QTest::newRow("código vacío") << "430" << "7" << "" << "4300000";
        // Six digits do not fit in the four that level 7 leaves. The code is refused, not cut,
        // since a cut code could be another party's subaccount.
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
        // NumeroDeError gives the number of the error thrown, or 0 when there is none. On an error
        // the assignment never happens and r stays empty, so the one column "subcuenta" states
        // both the expected text and whether the call must fail.
        const long n = NumeroDeError([&] { r = enlace::Subcuenta(prefijo, nivel, codigo); });
        QCOMPARE(n, subcuenta.isEmpty() ? 5L : 0L);
        QCOMPARE(r, subcuenta);
    }

    // The treasury account of a receipt comes from [Clausulas] when it holds more than a space.
    void tesoreriaDeUnRecibo_data() {
        // A null, an empty text and a single space all count as no account and give 5700001.
        // Anything else is taken as the account, with its leading spaces removed and its trailing
        // ones kept.
        QTest::addColumn<db::Valor>("clausulas");
        QTest::addColumn<QString>("tesoreria");
        QTest::newRow("un espacio") << db::Valor(" ") << "5700001";
        QTest::newRow("vacío") << db::Valor("") << "5700001";
        QTest::newRow("nulo") << db::Valor::Nulo() << "5700001";
        QTest::newRow("cuenta tras espacios") << db::Valor("  5720001") << "5720001";
        QTest::newRow("espacios detrás") << db::Valor("5720001  ") << "5720001  ";
        // Three spaces are more than one space, so they count as an account; with the leading
        // spaces removed nothing is left, and the entry gets an empty treasury account, not the
        // one of the settings.
        QTest::newRow("solo espacios") << db::Valor("   ") << "";
    }
    void tesoreriaDeUnRecibo() {
        QFETCH(db::Valor, clausulas);
        QFETCH(QString, tesoreria);
        // The first argument tells a payment (true) from a receipt (false), and the number after
        // the party is the entry's own. Only the clauses change from case to case, so any
        // difference in the accounts comes from them.
        const Asiento a = enlace::AsientoMovimiento(false, Movimiento(db::Valor(7), db::Valor(45), db::Valor(10.0f), clausulas),
                                                    Tercero(), 1, CuentasDeInicio());
        QCOMPARE(int(a.diario.size()), 2);
        QCOMPARE(int(a.subcuentas.size()), 1);
        QCOMPARE(De(a.diario[0], "SUBCTA").Texto(), QStringLiteral("4300045"));
        QCOMPARE(De(a.diario[0], "CONTRA").Texto(), tesoreria);
        // The treasury account appears twice, as the counterpart of the client's row and as the
        // account of the second row. Both are checked, since an entry with only one of them
        // changed would point to two different accounts.
        QCOMPARE(De(a.diario[1], "SUBCTA").Texto(), tesoreria);
        QCOMPARE(De(a.diario[1], "CONTRA").Texto(), QStringLiteral("4300045"));
    }

    // The sides and amounts of each kind; pesetas rounded to the company's decimals.
    void importes_data() {
        // Ten euros at 166.386 pesetas are 1663.86. With no peseta decimals that is rounded to
        // 1664, with two it stays as it is; the euro side is 10 in all the cases.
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
        // A global that the conversion reads. It has to be set after init, which puts the usual
        // value back, and before the entry is built.
        gDecimalesPesetas = static_cast<std::uint8_t>(decimalesPesetas);
        const Asiento a = enlace::AsientoMovimiento(pago, Movimiento(db::Valor(12), db::Valor(3), db::Valor(10.0f)), Tercero(), 4,
                                                    CuentasDeInicio());
        // The party's row is always the first, but its side changes: a payment debits the supplier
        // (row 0) and credits the treasury (row 1), while a receipt credits the client (row 0) and
        // debits the treasury (row 1).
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
            // Receipts and payments have no tax, and these five fields are not assigned at all,
            // not set to zero. This is why a journal that lacks one of them can still take
            // receipts, as campoQueNoSeEscribe checks.
            for (const char* libre : {"FACTURA", "BASEIMPO", "IVA", "RECEQUIV", "BASEEURO"}) QVERIFY(De(f, libre).EsVacio());
        }
        QCOMPARE(int(a.subcuentas.size()), pago ? 2 : 1);
        // A payment also describes the treasury account, in a second subaccount row with just the
        // code and the title. A receipt sends only the client's row.
        if (pago) {
            QCOMPARE(a.subcuentas[1], (ValoresFila{{QStringLiteral("COD"), db::Valor("5700001")},
                                                  {QStringLiteral("TITULO"), db::Valor("TESORERIA")}}));
        }
    }

    // An amount kept in pesetas goes in as euros.
    void importeEnPesetas() {
        // 1663.86 pesetas divided by 166.386 are 10 euros. The nearest float to 1663.86 is off by
        // about one part in a hundred million, far more than QCOMPARE allows between doubles, so
        // the amount must be taken as the decimal it stands for before it is divided. The peseta
        // side is still rounded to 1664.
        enlace::Movimiento m = Movimiento(db::Valor(1), db::Valor(3), db::Valor(1663.86f));
        m.moneda = db::Valor(std::int16_t(1));
        const Asiento a = enlace::AsientoMovimiento(true, m, Tercero(), 1, CuentasDeInicio());
        QCOMPARE(De(a.diario[0], "EURODEBE").Doble(), 1663.86 / 166.386);
        QCOMPARE(De(a.diario[0], "PTADEBE").Doble(), 1664.0);
    }

    // Texts too long for the accounting table are cut when the entry is built: title to 30
    // characters, address to 35, town to 25 and province to 20. "CARPINTERÍA Y EBANISTERÍA PEÑA"
    // has exactly 30 letters and spaces; its three accented letters take two bytes each in UTF-8,
    // so a cut by bytes would come out shorter.
    void subcuentaDelTercero() {
        enlace::Tercero t = Tercero();
        t.razonSocial = db::Valor(QStringLiteral("CARPINTERÍA Y EBANISTERÍA PEÑA HERMANOS SL"));  // 42
        t.domicilio = db::Valor(QString(40, QLatin1Char('D')));
        t.poblacion = db::Valor(QString(40, QLatin1Char('P')));
        t.provincia = db::Valor(QString(25, QLatin1Char('R')));
        // A postal code loses its leading zero when kept as a number; 8001 has to come out with
        // five digits, as 08001.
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

        // A null postal code gives an empty text and not "00000", which would look like a real
        // code; a null tax number comes out empty in the same way.
        t.codigoPostal = db::Valor::Nulo();
        t.nif = db::Valor::Nulo();
        const Asiento b = enlace::AsientoMovimiento(false, Movimiento(db::Valor(1), db::Valor(45), db::Valor(1.0f)), t, 1,
                                                    CuentasDeInicio());
        QCOMPARE(De(b.subcuentas.at(0), "CODPOSTAL").Texto(), QString());
        QCOMPARE(De(b.subcuentas.at(0), "NIF").Texto(), QString());
    }

    // An entry filled over an earlier one holds what a new one would: a
    // payment's extra row and a party's fields do not linger.
    void asientoReutilizado() {
        enlace::Tercero t = Tercero();
        t.razonSocial = db::Valor(QStringLiteral("MADERAS DEL NORTE"));
        t.codigoPostal = db::Valor(8001);
        const enlace::Movimiento pago = Movimiento(db::Valor(3), db::Valor(12), db::Valor(5.0f));
        const enlace::Movimiento recibo = Movimiento(db::Valor(4), db::Valor(45), db::Valor(7.5f));
        Asiento a;
        // This form fills an entry that already exists, so one object can serve many records. Each
        // result is compared with an entry made from nothing with the same data.
        enlace::AsientoMovimiento(a, true, pago, t, 1, CuentasDeInicio());
        const Asiento nuevoPago = enlace::AsientoMovimiento(true, pago, t, 1, CuentasDeInicio());
        QCOMPARE(a.diario, nuevoPago.diario);
        QCOMPARE(a.subcuentas, nuevoPago.subcuentas);
        // The hardest change comes here: from a payment with two subaccount rows and a full party
        // to a receipt with one row and no party. What was there before has to be removed, not
        // just written over.
        enlace::AsientoMovimiento(a, false, recibo, std::nullopt, 2, CuentasDeInicio());
        const Asiento nuevoRecibo = enlace::AsientoMovimiento(false, recibo, std::nullopt, 2, CuentasDeInicio());
        QCOMPARE(a.diario, nuevoRecibo.diario);
        QCOMPARE(a.subcuentas, nuevoRecibo.subcuentas);
        // The sizes are also stated outright, since the two forms of the function could agree with
        // each other and both be wrong: one row, holding one field, the code.
        QCOMPARE(a.subcuentas.size(), std::size_t(1));
        QCOMPARE(a.subcuentas.at(0).size(), std::size_t(1));
    }

    // A party that is not on file does not stop the entry. Its subaccount is still worked out from
    // the code (77 gives 4000077) and used in both journal rows, while the subaccount row holds
    // the code alone, with no invented title.
    void terceroQueFalta() {
        const Asiento a = enlace::AsientoMovimiento(true, Movimiento(db::Valor(1), db::Valor(77), db::Valor(5.0f)), std::nullopt, 1,
                                                    CuentasDeInicio());
        QCOMPARE(a.subcuentas.at(0), (ValoresFila{{QStringLiteral("COD"), db::Valor("4000077")}}));
        QCOMPARE(De(a.diario[0], "SUBCTA").Texto(), QStringLiteral("4000077"));
        QCOMPARE(De(a.diario[1], "CONTRA").Texto(), QStringLiteral("4000077"));
    }

    // A null number leaves the concept and the document text with just their fixed beginnings; it
    // is not an error, unlike a null amount.
    void numeroNulo() {
        const Asiento a = enlace::AsientoMovimiento(true, Movimiento(db::Valor::Nulo(), db::Valor(1), db::Valor(5.0f)), Tercero(),
                                                    1, CuentasDeInicio());
        QCOMPARE(De(a.diario[0], "CONCEPTO").Texto(), QStringLiteral("Mi Pago n. "));
        QCOMPARE(De(a.diario[0], "DOCUMENTO").Texto(), QStringLiteral("P."));
    }

    // A null amount cannot be posted and gives error 94; a code or a level that makes no
    // subaccount gives error 5. A negative amount is valid and must pass, which the expected 0
    // states.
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
        // The entry itself is thrown away, as only the error number matters here. QTEST compares
        // it with the "error" column of the row, which is an int, so the long has to be converted
        // first.
        QTEST(int(NumeroDeError([&] { enlace::AsientoMovimiento(false, Movimiento(db::Valor(1), tercero, importe), Tercero(), 1, c); })),
              "error");
    }

    // The count is followed by two spaces and the name of the record kind exactly as given. The
    // sentence does not change with the number or with the kind, and a run that moved nothing
    // still ends with the message of success.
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

// Invoice entries built in memory from figures given by hand: base, total, tax buckets and the
// table of tax types. The party's row comes first, then sales or purchases, then for each matching
// type a VAT row and, if the surcharge applies, a surcharge row. The last row of all is not
// converted but takes what is missing for the entry to balance.
class PruebaAsientosFacturas : public QObject {
    Q_OBJECT
private slots:
    // The expected pesetas have no decimals, so this setting has to be back in place before each
    // row of data.
    void init() { pruebas::MonedaEnEuros(); }

    // Every row of an invoice's entry; pesetas without decimals, 166.386 pesetas a euro.
    // What the last row takes to balance it is taken in each currency on its
    // own: its euros are what the euros lack, not its pesetas converted.
    void filas_data() {
        // Base and total are passed in, not worked out from the taxes, so a case can make them
        // disagree on purpose, as with a retention or with expenses. Each string in "diario" is a
        // row as Resumen prints it, and each one in "subcuentas" is a code and its title.
        QTest::addColumn<bool>("compra");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("total");
        QTest::addColumn<QStringList>("iva");
        QTest::addColumn<QStringList>("re");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QStringList>("diario");
        QTest::addColumn<QStringList>("subcuentas");
        const QString cliente = QStringLiteral("4300045|CARPINTERÍA PEÑA"), ventas = QStringLiteral("7000001|VENTAS");
        const QString proveedor = QStringLiteral("4000045|CARPINTERÍA PEÑA"), compras = QStringLiteral("6000001|COMPRAS");
        const QString r21 = QStringLiteral("IVA REPERCUTIDO AL 21 %"), s21 = QStringLiteral("IVA SOPORTADO AL 21 %");
        // 121 euros are 20132.7 pesetas, rounded to 20133, and 100 are 16638.6, rounded to 16639.
        // The VAT row takes the difference, 20133 − 16639 = 3494. With no surcharge the VAT
        // account ends in the rate: 477 + 0021.
        QTest::newRow("venta al 21") << false << 100.0 << 121.0 << QStringList{"21=21"} << QStringList{} << QStringList{"1:21:0"}
                                     << QStringList{"4300045 7000001 20133 0 121 0 0 0 0 0 0",
                                                    "7000001 4300045 0 16639 0 100 0 0 0 0 0",
                                                    "4770021 4300045 0 3494 0 21 1200123 16639 21 0 100"}
                                     << QStringList{cliente, ventas, "4770021|" + r21};
        // When the surcharge applies, the accounts end in the code of the type and not in its
        // rate: type 1 gives 4770001 for the VAT and 4750001 for the surcharge. The VAT keeps its
        // own 3494 and the surcharge, now last, takes 20998 − 16639 − 3494 = 865.
        QTest::newRow("venta con recargo")
            << false << 100.0 << 126.2 << QStringList{"21=21"} << QStringList{"5.2=5.2"} << QStringList{"1:21:5.2"}
            << QStringList{"4300045 7000001 20998 0 126.2 0 0 0 0 0 0", "7000001 4300045 0 16639 0 100 0 0 0 0 0",
                           "4770001 4300045 0 3494 0 21 1200123 16639 21 5.2 100",
                           "4750001 4300045 0 865 0 5.2 1200123 16639 0 5.2 100"}
            << QStringList{cliente, ventas, "4770001|" + r21, "4750001|" + r21};
        // A retention of 15 leaves the total at 106, and no row is made for it: the VAT row, being
        // the last, takes 106 − 100 = 6 euros and 17637 − 16639 = 998 pesetas, although the
        // invoice's VAT was 21.
        QTest::newRow("venta con retención")
            << false << 100.0 << 106.0 << QStringList{"21=21"} << QStringList{} << QStringList{"1:21:0"}
            << QStringList{"4300045 7000001 17637 0 106 0 0 0 0 0 0", "7000001 4300045 0 16639 0 100 0 0 0 0 0",
                           "4770021 4300045 0 998 0 6 1200123 16639 21 0 100"}
            << QStringList{cliente, ventas, "4770021|" + r21};
        // A purchase changes the sides: the supplier is credited, purchases and VAT are debited,
        // and the VAT account starts with 472. Type 1 has a surcharge rate, but the invoice
        // charged none, so there is no surcharge row and the account ends in the rate.
        QTest::newRow("compra al 21, tipo con recargo que no se aplica")
            << true << 100.0 << 121.0 << QStringList{"21=21"} << QStringList{} << QStringList{"1:21:5.2"}
            << QStringList{"4000045 6000001 0 20133 0 121 0 0 0 0 0", "6000001 4000045 16639 0 100 0 0 0 0 0 0",
                           "4720021 4000045 3494 0 21 0 1200123 16639 21 0 100"}
            << QStringList{proveedor, compras, "4720021|" + s21};
        // The surcharge account starts with 475 in purchases as in sales; only its side changes.
        QTest::newRow("compra con recargo")
            << true << 100.0 << 126.2 << QStringList{"21=21"} << QStringList{"5.2=5.2"} << QStringList{"1:21:5.2"}
            << QStringList{"4000045 6000001 0 20998 0 126.2 0 0 0 0 0", "6000001 4000045 16639 0 100 0 0 0 0 0 0",
                           "4720001 4000045 3494 0 21 0 1200123 16639 21 5.2 100",
                           "4750001 4000045 865 0 5.2 0 1200123 16639 0 5.2 100"}
            << QStringList{proveedor, compras, "4720001|" + s21, "4750001|" + s21};
        // 176 euros are 29284 pesetas and 150 are 24958. Both VAT rows carry the whole base of the
        // invoice, 150, and not the part taxed at their own rate, which the invoice passed in does
        // not say.
        const QStringList dosTipos{"4300045 7000001 29284 0 176 0 0 0 0 0 0", "7000001 4300045 0 24958 0 150 0 0 0 0 0"};
        const QString fila21 = QStringLiteral("4770021 4300045 0 3494 0 21 1200123 24958 21 0 150");
        const QString fila10 = QStringLiteral("4770010 4300045 0 832 0 5 1200123 24958 10 0 150");
        // The rows follow the table of types, by its key, and not the order of the invoice's
        // buckets. The last one takes 29284 − 24958 − 3494 = 832 pesetas.
        QTest::newRow("dos tipos en orden de clave")
            << false << 150.0 << 176.0 << QStringList{"21=21", "10=5"} << QStringList{} << QStringList{"1:21:0", "2:10:0"}
            << (dosTipos + QStringList{fila21, fila10})
            << QStringList{cliente, ventas, "4770021|" + r21, "4770010|IVA REPERCUTIDO AL 10 %"};
        // The same invoice with the keys of the two types exchanged: the 10 % row now comes first
        // with its own 832, and the 21 % row is the one that takes the rest, 29284 − 24958 − 832 =
        // 3494.
        QTest::newRow("dos tipos con las claves cambiadas")
            << false << 150.0 << 176.0 << QStringList{"21=21", "10=5"} << QStringList{} << QStringList{"1:10:0", "2:21:0"}
            << (dosTipos + QStringList{fila10, fila21})
            << QStringList{cliente, ventas, "4770010|IVA REPERCUTIDO AL 10 %", "4770021|" + r21};
        // A rate with decimals goes into the account as text with a comma: "10,5" has four
        // characters, just what level 7 allows, and needs no padding, so the account is 47710,5.
        // The title uses the comma as well.
        QTest::newRow("10,5 %") << false << 100.0 << 110.5 << QStringList{"10.5=10.5"} << QStringList{} << QStringList{"1:10.5:0"}
                                << QStringList{"4300045 7000001 18386 0 110.5 0 0 0 0 0 0",
                                               "7000001 4300045 0 16639 0 100 0 0 0 0 0",
                                               "47710,5 4300045 0 1747 0 10.5 1200123 16639 10.5 0 100"}
                                << QStringList{cliente, ventas, "47710,5|IVA REPERCUTIDO AL 10,5 %"};
        // With no tax types there is no VAT row to take the rest. The sales row is then the last
        // one and takes the whole total, 121, even though the base is 100.
        QTest::newRow("sin tipos de impuestos")
            << false << 100.0 << 121.0 << QStringList{"21=21"} << QStringList{} << QStringList{}
            << QStringList{"4300045 7000001 20133 0 121 0 0 0 0 0 0", "7000001 4300045 0 20133 0 121 0 0 0 0 0"}
            << QStringList{cliente, ventas};
        // Ten euros of expenses outside the base have no row of their own, so they end in the VAT
        // row: 131 − 100 = 31 euros and 21797 − 16639 = 5158 pesetas.
        QTest::newRow("gastos fuera de la base")
            << false << 100.0 << 131.0 << QStringList{"21=21"} << QStringList{} << QStringList{"1:21:0"}
            << QStringList{"4300045 7000001 21797 0 131 0 0 0 0 0 0", "7000001 4300045 0 16639 0 100 0 0 0 0 0",
                           "4770021 4300045 0 5158 0 31 1200123 16639 21 0 100"}
            << QStringList{cliente, ventas, "4770021|" + r21};
        // A type with rate 0 and surcharge 5.2 matches by its surcharge alone. Its VAT row is
        // still written, with zeros, and the surcharge row takes 17504 − 16639 = 865.
        QTest::newRow("solo recargo")
            << false << 100.0 << 105.2 << QStringList{} << QStringList{"5.2=5.2"} << QStringList{"3:0:5.2"}
            << QStringList{"4300045 7000001 17504 0 105.2 0 0 0 0 0 0", "7000001 4300045 0 16639 0 100 0 0 0 0 0",
                           "4770003 4300045 0 0 0 0 1200123 16639 0 5.2 100",
                           "4750003 4300045 0 865 0 5.2 1200123 16639 0 5.2 100"}
            << QStringList{cliente, ventas, "4770003|IVA REPERCUTIDO AL 0 %", "4750003|IVA REPERCUTIDO AL 0 %"};
        // The invoice has VAT at 16 %, but no type of the table has that rate. The bucket gets no
        // row, and the sales row takes the total, as when the table is empty.
        QTest::newRow("tipo que no está")
            << false << 100.0 << 116.0 << QStringList{"16=16"} << QStringList{} << QStringList{"1:21:0"}
            << QStringList{"4300045 7000001 19301 0 116 0 0 0 0 0 0", "7000001 4300045 0 19301 0 116 0 0 0 0 0"}
            << QStringList{cliente, ventas};
        // Only the first type of a rate takes its slot: the tax is not doubled.
        QTest::newRow("dos tipos de un tipo de IVA")
            << false << 100.0 << 126.2 << QStringList{"21=21"} << QStringList{"5.2=5.2"} << QStringList{"1:21:5.2", "2:21:5.2"}
            << QStringList{"4300045 7000001 20998 0 126.2 0 0 0 0 0 0", "7000001 4300045 0 16639 0 100 0 0 0 0 0",
                           "4770001 4300045 0 3494 0 21 1200123 16639 21 5.2 100",
                           "4750001 4300045 0 865 0 5.2 1200123 16639 0 5.2 100"}
            << QStringList{cliente, ventas, "4770001|" + r21, "4750001|" + r21};
        // The surcharge of a type is the bucket of its surcharge rate, wherever it is numbered.
        QTest::newRow("recargo en otra cubeta")
            << false << 200.0 << 236.2 << QStringList{"10=10", "21=21"} << QStringList{"5.2=5.2"} << QStringList{"1:10:0", "2:21:5.2"}
            << QStringList{"4300045 7000001 39300 0 236.2 0 0 0 0 0 0", "7000001 4300045 0 33277 0 200 0 0 0 0 0",
                           "4770010 4300045 0 1664 0 10 1200123 33277 10 0 200",
                           "4770002 4300045 0 3494 0 21 1200123 33277 21 5.2 200",
                           "4750002 4300045 0 865 0 5.2 1200123 33277 0 5.2 200"}
            << QStringList{cliente, ventas, "4770010|IVA REPERCUTIDO AL 10 %", "4770002|" + r21, "4750002|" + r21};
        // With no buckets, the type of the table adds nothing. The entry keeps its two fixed rows
        // with zeros, so even an empty invoice has its entry.
        QTest::newRow("factura a cero") << false << 0.0 << 0.0 << QStringList{} << QStringList{} << QStringList{"1:21:0"}
                                        << QStringList{"4300045 7000001 0 0 0 0 0 0 0 0 0", "7000001 4300045 0 0 0 0 0 0 0 0 0"}
                                        << QStringList{cliente, ventas};
    }
    void filas() {
        QFETCH(bool, compra);
        QFETCH(double, base);
        QFETCH(double, total);
        QFETCH(QStringList, iva);
        QFETCH(QStringList, re);
        QFETCH(QStringList, tipos);
        // The four inputs are independent of the company file: the invoice, its party, the table
        // of types and the accounts. Entry number 3 is passed in, and each row has to carry it.
        const Asiento a = enlace::AsientoFactura(compra, Factura(base, total, iva, re), Tercero(), Tipos(tipos), 3, CuentasDeInicio());
        QStringList diario, subcuentas;
        for (const ValoresFila& f : a.diario) {
            diario << Resumen(f);
            QCOMPARE(De(f, "ASIEN").Entero(), 3);
            QCOMPARE(De(f, "FECHA").Fecha(), QDate(2024, 3, 15));
            QCOMPARE(De(f, "CONCEPTO").Texto(), compra ? QStringLiteral("Entrada n. 1200123") : QStringLiteral("Mi Factura n. 1200123"));
            QCOMPARE(De(f, "DOCUMENTO").Texto(), compra ? QStringLiteral("E.1200123") : QStringLiteral("F.1200123"));
            QCOMPARE(De(f, "MONEDAUSO").Texto(), QStringLiteral("2"));
        }
        // The subaccounts are compared as a list, so their order counts too: the party, then sales
        // or purchases, then one for each tax row. A surcharge account has the same title as its
        // VAT account.
        for (const ValoresFila& f : a.subcuentas) subcuentas << De(f, "COD").Texto() + QLatin1Char('|') + De(f, "TITULO").Texto();
        QTEST(diario, "diario");
        QTEST(subcuentas, "subcuentas");
        // Only the party's row carries its details.
        for (std::size_t i = 1; i < a.subcuentas.size(); ++i) QCOMPARE(int(a.subcuentas[i].size()), 2);
        QCOMPARE(De(a.subcuentas[0], "CODPOSTAL").Texto(), QStringLiteral("26001"));
    }

    // The party's row of an invoice follows the same rules as that of a receipt: title cut to 30
    // characters, postal code filled to five digits, null tax number left empty. Without a party
    // on file the row holds only the code, here the supplier's 4000045.
    void terceroDeLaFactura() {
        enlace::Tercero t = Tercero();
        t.razonSocial = db::Valor(QString(40, QLatin1Char('R')));
        t.codigoPostal = db::Valor(8001);
        t.nif = db::Valor::Nulo();
        const auto tipos = Tipos({"1:21:0"});
        const Asiento a = enlace::AsientoFactura(false, Factura(100, 121, {"21=21"}, {}), t, tipos, 1, CuentasDeInicio());
        QCOMPARE(De(a.subcuentas[0], "TITULO").Texto(), QString(30, QLatin1Char('R')));
        QCOMPARE(De(a.subcuentas[0], "CODPOSTAL").Texto(), QStringLiteral("08001"));
        QCOMPARE(De(a.subcuentas[0], "NIF").Texto(), QString());
        const Asiento b = enlace::AsientoFactura(true, Factura(100, 121, {"21=21"}, {}), std::nullopt, tipos, 1, CuentasDeInicio());
        QCOMPARE(b.subcuentas[0], (ValoresFila{{QStringLiteral("COD"), db::Valor("4000045")}}));
        QCOMPARE(De(b.diario[0], "SUBCTA").Texto(), QStringLiteral("4000045"));
    }

    // A code or rate text longer than Nivel less three: error 5.
    void codigoLargo_data() {
        QTest::addColumn<int>("tercero");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QStringList>("re");
        QTest::addColumn<int>("error");
        QTest::newRow("cliente de seis cifras") << 123456 << QStringList{"1:21:0"} << QStringList{} << 5;
        QTest::newRow("tipo de cinco cifras con recargo") << 45 << QStringList{"12345:21:5.2"} << QStringList{"5.2=5.2"} << 5;
        // The same type as in the row above, but the invoice charges no surcharge. The account
        // then ends in the rate, 0021, and the long code is never used, so there is nothing to
        // refuse.
        QTest::newRow("tipo de cinco cifras sin recargo") << 45 << QStringList{"12345:21:5.2"} << QStringList{} << 0;
        // Written with its comma, 12,25 has five characters and does not fit in the four
        // available. The type has no surcharge, so the rate is what goes into the account.
        QTest::newRow("tasa de cinco caracteres") << 45 << QStringList{"1:21:0", "2:12.25:0"} << QStringList{} << 5;
    }
    void codigoLargo() {
        QFETCH(int, tercero);
        QFETCH(QStringList, tipos);
        QFETCH(QStringList, re);
        // Both rates are always among the invoice's buckets, 21 and 12.25, so what each row of
        // data tests depends only on its types, its surcharge and its client.
        enlace::Factura f = Factura(150, 183.4, {"21=21", "12.25=12.25"}, re);
        f.tercero = db::Valor(tercero);
        QTEST(int(NumeroDeError([&] { enlace::AsientoFactura(false, f, Tercero(), Tipos(tipos), 1, CuentasDeInicio()); })), "error");
    }

    // The mark an exported invoice gets: a text with the date as day, month and year, and the flag
    // that says it is invoiced. The complete runs further down look for this same text in the
    // invoice headers.
    void marca() {
        const MarcaOrigen m = MarcaOrigen::EnContabilidad(db::Valor(QDate(2024, 3, 15)));
        QCOMPARE(m.documento, QStringLiteral("En ContaPlus con fecha 15-03-2024"));
        QCOMPARE(m.facturado, std::optional<bool>(true));
    }
};

// Complete runs for receipts and payments: rows are put in a new company file, EjecutarEnlace
// turns the chosen ones into entries, and the two tables are read back from the working folder and
// from the link folder. The cases share the working folder, the open company and the global
// currency settings, so each one starts from what init leaves.
class PruebaEjecutarEnlace : public QObject {
    Q_OBJECT

    QString enlaceCarpeta;

private slots:
    // The old company file is deleted with everything else before a new one is made, which needs
    // it closed: cleanup does that after each case. The link folder starts empty, and the tables
    // in the working folder come from a variant, so a run has something to replace.
    void init() {
        for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Hidden)) QFile::remove(f);
        QDir(Ruta(QStringLiteral("enlace"))).removeRecursively();
        QDir().mkdir(QStringLiteral("enlace"));
        enlaceCarpeta = Ruta(QStringLiteral("enlace"));
        pruebas::EmpresaEnEuros();
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"));
    }
    // Closes the shared company so that the next init can delete its file and make another one.
    void cleanup() { CerrarBaseDatosCompartida(); }

    // Payments are stored as 12, 10, 11 and must come out as 10, 11, 12. Each amount is ten times
    // the number, so the debit column shows which payment every pair of rows belongs to.
    void tresPagos() {
        Cliente(QStringLiteral("Proveedores"), 3, QStringLiteral("MADERAS DEL NORTE"));
        for (int n : {12, 10, 11}) Pago(n, 3, 10 * n, QStringLiteral("2026-03-15"));
        Pago(13, 3, 5, QStringLiteral("2026-03-15"));  // out of range
        // The limits are included, and the result is the number of payments moved, not of rows
        // written: three payments make six journal rows.
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kPagos, QStringLiteral("10"), QStringLiteral("12"), enlaceCarpeta)), 3);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("ASIEN")),
                 QStringList({"1", "1", "2", "2", "3", "3"}));
        // In the table's key order.
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("DOCUMENTO")),
                 QStringList({"P.10", "P.10", "P.11", "P.11", "P.12", "P.12"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("EURODEBE")),
                 QStringList({"100", "0", "110", "0", "120", "0"}));
        // Both subaccounts are written again for every payment, even when the supplier is the
        // same; the run does not remove repeated rows.
        QCOMPARE(Columna(Ruta(QStringLiteral("XSUBCTA.DBF")), QStringLiteral("TITULO")),
                 QStringList({"MADERAS DEL NORTE", "TESORERIA", "MADERAS DEL NORTE", "TESORERIA", "MADERAS DEL NORTE", "TESORERIA"}));
        // The copies in the link folder are the files themselves.
        QCOMPARE(Ficheros(enlaceCarpeta), QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
        for (const QString& f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")})
            QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(f)), pruebas::BytesDe(Ruta(f)));
        // No temporary file left beside the tables.
        QCOMPARE(QDir::current().entryList({QStringLiteral("X*")}, QDir::Files | QDir::Hidden),
                 QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
    }

    // Run without a link folder. The client's rows are on the credit side and come first in each
    // entry, hence 1664 before 0 in PTAHABER.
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

    // Each receipt's subaccount row names its own client, however the
    // clients alternate, and none for a client not on file.
    void clientesAlternos() {
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Cliente(QStringLiteral("Clientes"), 46, QStringLiteral("MADERAS DEL NORTE"));
        // Client 99 is never added. Its receipt comes between those of two known clients, so a
        // name kept from the previous receipt would show in its row, which must have the code
        // 4300099 and nothing else. Clients 45 and 46 then come back, to show that each one is
        // looked up or remembered correctly.
        const std::pair<int, int> recibos[] = {{1, 45}, {2, 46}, {3, 99}, {4, 45}, {5, 46}};
        for (const auto& [n, cliente] : recibos) Recibo(n, cliente, 10, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("5"))), 5);
        const QString sub = Ruta(QStringLiteral("XSUBCTA.DBF"));
        QCOMPARE(Columna(sub, QStringLiteral("COD")), QStringList({"4300045", "4300046", "4300099", "4300045", "4300046"}));
        QCOMPARE(Columna(sub, QStringLiteral("TITULO")),
                 QStringList({"CARPINTERÍA PEÑA", "MADERAS DEL NORTE", "", "CARPINTERÍA PEÑA", "MADERAS DEL NORTE"}));
        QCOMPARE(Columna(sub, QStringLiteral("NIF")), QStringList({"B45", "B46", "", "B45", "B46"}));
    }

    // An independent reader reads the run's output with the same values.
    void leidoPorDbfread() {
        // The receipt number has seven digits on purpose. The concept has room for it, but the
        // document field of this journal holds six characters, so R.1234567 is stored as R.1234.
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(1234567, 45, 10, QStringLiteral("2026-03-15"), QStringLiteral("  5720001"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1234567"), QStringLiteral("1234567"))), 1);
        const QStringList diario = pruebas::LeerConDbfread(Ruta(QStringLiteral("XDIARIO.DBF")));
        QCOMPARE(diario.size(), 2);
        const QStringList fila1 = diario.at(0).split(QLatin1Char('|')), fila2 = diario.at(1).split(QLatin1Char('|'));
        // The peseta columns have no decimals and dbfread gives whole numbers (1664), while the
        // euro ones have them (10.0). The fields the entry does not assign are blank in the file,
        // which dbfread reads as None and not as zero.
        for (const char* e : {"ASIEN=1", "FECHA=2026-03-15", "SUBCTA=4300045", "CONTRA=5720001", "PTADEBE=0",
                              "CONCEPTO=Mi Recibo n. 1234567", "PTAHABER=1664", "DOCUMENTO=R.1234", "MONEDAUSO=2",
                              "EURODEBE=0.0", "EUROHABER=10.0", "FACTURA=None", "BASEEURO=None"})
            QVERIFY2(fila1.contains(QString::fromLatin1(e)), e);
        for (const char* e : {"SUBCTA=5720001", "CONTRA=4300045", "PTADEBE=1664", "EURODEBE=10.0", "EUROHABER=0.0"})
            QVERIFY2(fila2.contains(QString::fromUtf8(e)), e);
        // The whole line is compared, so the accented name also checks the character set in which
        // the file was written. Unassigned text fields come out empty, not as None.
        QCOMPARE(pruebas::LeerConDbfread(Ruta(QStringLiteral("XSUBCTA.DBF"))),
                 QStringList{QStringLiteral("COD=4300045|TITULO=CARPINTERÍA PEÑA|NIF=B45|DOMICILIO=|POBLACION=|PROVINCIA=|CODPOSTAL=08001")});
    }

    // Desde above Hasta selects nothing: both tables emptied and copied.
    void nadaSeleccionado() {
        // The receipt has number 5, inside the span between 1 and 9, so only the order of the
        // limits leaves it out. The folder is passed with a slash at the end, which must not
        // change the names of the copies.
        Recibo(5, 45, 10, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("9"), QStringLiteral("1"), enlaceCarpeta + "/")), 0);
        for (const QString& f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")}) {
            const dbf::FicheroDBF t = dbf::FicheroDBF::Abrir(Ruta(f));
            QCOMPARE(int(t.Registros()), 0);
            // The tables are really written again, even with no rows: their header takes today's
            // date, and the copies in the link folder are replaced too.
            QCOMPARE(t.Fecha(), QDate::currentDate());
            QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(f)), pruebas::BytesDe(Ruta(f)));
        }
    }

    // By due date, both days included, whatever time a row keeps.
    void porVencimiento() {
        // Receipts on the day before and the day after mark the limits. Number 3 is due on the
        // 15th at half past ten, and a comparison with the plain date as upper limit would leave
        // it out. The two limits are the same day typed in two ways, with dashes and with slashes
        // and no leading zero.
        Recibo(1, 45, 1, QStringLiteral("2026-03-14"));
        Recibo(2, 45, 2, QStringLiteral("2026-03-15"));
        Recibo(3, 45, 3, QStringLiteral("2026-03-15 10:30:00"));
        Recibo(4, 45, 4, QStringLiteral("2026-03-16"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("15-03-2026"), QStringLiteral("15/3/2026"),
                                                 QString(), enlace::kVencimiento)),
                 2);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("DOCUMENTO")), QStringList({"R.2", "R.2", "R.3", "R.3"}));
    }

    // A run replaces the rows of the tables and does not add to them, so the same request gives
    // the same bytes the second time, in the working folder and in the link folder.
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
        // Receipt 2 belongs to client 123456, whose code does not fit in the subaccount. The first
        // receipt is valid, so the failure comes when part of the entries has already been built.
        QTest::newRow("código largo en el segundo") << r << num << "1" << "3" << e << cf << 5;
        QTest::newRow("importe nulo en el segundo") << p << num << "1" << "3" << e << cf << 94;
        QTest::newRow("desde no es número") << r << num << "1a" << "3" << e << cf << 13;
        // A number limit has to be whole: "3,5" is refused with the same error as a text with
        // letters, not rounded.
        QTest::newRow("hasta con decimales") << r << num << "1" << "3,5" << e << cf << 13;
        // The text has the shape of a date, but February has no day 31, and it must not be moved
        // to March.
        QTest::newRow("desde no es fecha") << r << v << "31-02-2026" << "3" << e << cf << 13;
        QTest::newRow("carpeta que falta") << r << num << "1" << "3" << "no-existe" << cf << 76;
        QTest::newRow("sin diario") << r << num << "1" << "3" << e << "-" << 3024;
        QTest::newRow("diario que no es dBASE") << r << num << "1" << "3" << e << "no-dbf" << 3343;
        QTest::newRow("cabecera cortada") << r << num << "1" << "3" << e << "cabecera-cortada" << 3343;
        // Receipt 3 is for 121 euros, 20133 pesetas, which do not fit in the narrower column of
        // this variant. The value is refused, since cut digits would be another amount.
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
        // All the rows are stored in every case, and the limits choose which one fails: receipt 2
        // has the long code, receipt 3 the large amount, and payment 2, just below, has no amount.
        Recibo(1, 45, 10, QStringLiteral("2026-03-15"));
        Recibo(2, 123456, 10, QStringLiteral("2026-03-15"));
        Recibo(3, 45, 121, QStringLiteral("2026-03-15"));  // 20133 pesetas
        Pago(1, 45, 10, QStringLiteral("2026-03-15"));
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Pagos a Proveedores"))
            .Con(QStringLiteral("Numero Pago"), 2)
            .Con(QStringLiteral("Importe"), db::Valor::Nulo())
            .Guardar();
        // The tables init copied are removed first, so that the "-" variant leaves none and a
        // damaged variant is not mixed with them.
        QFile::remove(Ruta(QStringLiteral("XDIARIO.DBF")));
        QFile::remove(Ruta(QStringLiteral("XSUBCTA.DBF")));
        if (variante != QLatin1String("-")) pruebas::CopiarFicherosEnlace(variante);
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), enlaceCarpeta);  // the copies of an earlier run
        // BytesDe gives an empty array for a file that is not there, so in the case without tables
        // this compares nothing with nothing. The comparison of the folder's list, further down,
        // is what shows that no table was made.
        const QByteArray diario = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const QByteArray subcuentas = pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF")));
        // Both pictures are taken once everything is in place, just before the run, so any
        // difference comes from the run alone.
        const QStringList antes = Ficheros(QDir::currentPath());
        const QStringList empresa = Registros();
        const long n = NumeroDeError([&] {
            enlace::EjecutarEnlace(Peticion(fichero, desde, hasta, Ruta(carpeta), modo));
        });
        QTEST(int(n), "error");
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), diario);
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF"))), subcuentas);
        // The list includes hidden files, so a temporary file left by the failed run would show
        // here.
        QCOMPARE(Ficheros(QDir::currentPath()), antes);
        QCOMPARE(Ficheros(enlaceCarpeta), QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
        for (const QString& f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")})
            QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(f)),
                     pruebas::BytesDe(QDir(pruebas::CarpetaFicherosEnlace(QStringLiteral("con-filas"))).filePath(f)));
        // The run writes to the company file as well, so the records are compared in full, and
        // SQLite then checks that the file itself is still sound.
        QCOMPARE(Registros(), empresa);
        QCOMPARE(pruebas::LeerDeFichero(Ruta(QStringLiteral("01.MDB")), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // A table whose header says a production index (.MDX) goes with it is
    // refused by its name and nothing changes: its rows rewritten, the index
    // would describe rows that are gone. A table, or a copy in the link
    // folder, that is a symbolic link is written where the link leads and
    // stays a link.
    void tablasEspeciales_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("carpeta");  // "" the working folder, else the link folder
        QTest::addColumn<bool>("enlazada");    // a link to a file elsewhere, else a table with the index flag
        const QString d = QStringLiteral("XDIARIO.DBF"), s = QStringLiteral("XSUBCTA.DBF"), e = QStringLiteral("enlace");
        QTest::newRow("diario con índice") << d << QString() << false;
        QTest::newRow("subcuentas con índice") << s << QString() << false;
        QTest::newRow("diario enlazado") << d << QString() << true;
        QTest::newRow("subcuentas enlazadas") << s << QString() << true;
        QTest::newRow("copia enlazada en la carpeta de enlace") << d << e << true;
    }
    void tablasEspeciales() {
        QFETCH(QString, tabla);
        QFETCH(QString, carpeta);
        QFETCH(bool, enlazada);
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(1, 45, 10, QStringLiteral("2026-03-15"));
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), enlaceCarpeta);
        // The table the case alters: the one in the working folder, or its copy in the link folder
        // when the row names one.
        const QString ruta = carpeta.isEmpty() ? Ruta(tabla) : QDir(Ruta(carpeta)).filePath(tabla);
        const QString otra = Ruta(QStringLiteral("otra"));
        QDir(otra).removeRecursively();
        QDir().mkdir(otra);
        // init deletes only the files of the working folder and the "enlace" folder, so this one
        // has to be removed here. The guard does it even when a failed check leaves the function
        // early.
        const auto quitar = qScopeGuard([&] { QDir(otra).removeRecursively(); });
        const QString destino = QDir(otra).filePath(tabla);
        if (enlazada) {
            // The real table is moved to the other folder and a symbolic link takes its name, so
            // the run meets the link where it expects a file.
            QVERIFY(QFile::rename(ruta, destino));
            QVERIFY(QFile::link(destino, ruta));
        } else {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // In a dBASE header the byte at offset 28 is the flag for a production index. Only
            // that byte changes: the rows stay correct, so the flag is the only reason for the
            // refusal.
            f.seek(28);
            f.write("\x01", 1);
        }
        // The bytes of the four files, the two tables and their two copies, by path. In the
        // refused cases none of them may change, not even the table that has no index.
        std::map<QString, QByteArray> antes;
        for (const QString& f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")}) {
            antes[Ruta(f)] = pruebas::BytesDe(Ruta(f));
            antes[QDir(enlaceCarpeta).filePath(f)] = pruebas::BytesDe(QDir(enlaceCarpeta).filePath(f));
        }
        const QStringList registros = Registros();
        // Stays at 0 if nothing is thrown, which is what the linked cases expect; the cases with
        // an index expect the error and its text.
        long numero = 0;
        QString descripcion;
        try {
            enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("1"), enlaceCarpeta));
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
            descripcion = e.Descripcion();
        }
        if (!enlazada) {
            QCOMPARE(numero, db::error::OperacionNoAdmitida);
            // The message has to name the file with the separators of the system and say that an
            // index is the reason, so that the user knows which of the two tables to look at.
            QVERIFY2(descripcion.contains(QDir::toNativeSeparators(ruta)) && descripcion.contains(QStringLiteral("índice")),
                     qPrintable(descripcion));
            for (const auto& [f, bytes] : antes) QVERIFY2(pruebas::BytesDe(f) == bytes, qPrintable(f));
            QCOMPARE(Registros(), registros);
            QCOMPARE(QDir::current().entryList({QStringLiteral("X*")}, QDir::Files | QDir::Hidden),
                     QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
            return;
        }
        QCOMPARE(numero, 0L);
        // Putting a new file in the place of the name would leave a plain file here and the old
        // rows where the link leads. Both the link and its destination are checked for that
        // reason.
        QVERIFY(QFileInfo(ruta).isSymLink());
        QCOMPARE(QFileInfo(ruta).symLinkTarget(), destino);
        QCOMPARE(Ficheros(otra), QStringList({tabla}));  // nothing temporary left beside it
        // One receipt makes two journal rows and one subaccount row.
        const int filas = tabla == QLatin1String("XDIARIO.DBF") ? 2 : 1;
        QCOMPARE(int(Filas(destino).size()), filas);
        // What the link leads to is the run's table, in both places.
        QCOMPARE(pruebas::BytesDe(destino), pruebas::BytesDe(Ruta(tabla)));
        QCOMPARE(pruebas::BytesDe(QDir(enlaceCarpeta).filePath(tabla)), pruebas::BytesDe(Ruta(tabla)));
    }

    // Receipts write no BASEEURO: a journal without it takes them.
    void campoQueNoSeEscribe() {
        // Replaces the tables copied by init. The run checks only the fields it is going to write,
        // and for receipts BASEEURO is not one of them.
        pruebas::CopiarFicherosEnlace(QStringLiteral("falta-campo"));
        Recibo(1, 45, 10, QStringLiteral("2026-03-15"));
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("1"))), 1);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("EUROHABER")), QStringList({"10", "0"}));
    }

    // The journal's own widths and decimals: pesetas with two decimals where the file has them.
    void pesetasConDecimales() {
        // Two settings have to agree for the decimals to be seen: those the company keeps in
        // pesetas and those of the file's column. With both at two, 10 euros give 1663.86 and are
        // not rounded to 1664.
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
        // Two units at 50 make 100, and 21 % VAT brings the total to 121,00, which is worked out
        // from the lines, since no total is stored here.
        pruebas::Documento(enlace::kFacturasVenta, 100001, {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 15))},
                                                            {QStringLiteral("Cliente"), db::Valor(45)}},
                           {{QStringLiteral("A1"), 2, 50, 0, 21}});
        gMonedaPrincipal = 2;
        QCOMPARE(enlace::DescripcionLimite(enlace::kFacturasVenta, QStringLiteral("100001")),
                 QStringLiteral("Fecha: 15-03-2024 Total: 121,00 Cliente: 45 - CARPINTERÍA PEÑA"));
        // There is no purchase invoice with that number. The description is still given, with a
        // blank date and a total of 0,00; only its first 22 characters are compared, up to the
        // start of the word for the supplier.
        QCOMPARE(enlace::DescripcionLimite(enlace::kFacturasCompra, QStringLiteral("100001")).left(22),
                 QStringLiteral("Fecha:  Total: 0,00 Pr"));
    }

    // The description shows the due date and the amount with two decimals and a comma. Client 46
    // is not on file: its code is still shown, and a warning takes the place of its name.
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

// Invoices through the whole run: totals, rows, marks, balance and failures.
class PruebaEnlaceFacturas : public QObject {
    Q_OBJECT

    static void FacturaDe(const QString& tipo, int numero, int tercero, const std::vector<pruebas::LineaPrueba>& lineas,
                          pruebas::Campos otros = {}) {
        // The date is the same for all, so every exported invoice gets the same mark. The party's
        // field depends on the type, supplier for purchases and client for the rest. The extra
        // fields are received by value, so adding these two does not touch the caller's list.
        otros.emplace_back(QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 15)));
        otros.emplace_back(tipo == enlace::kFacturasCompra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), db::Valor(tercero));
        pruebas::Documento(tipo, numero, otros, lineas);
    }
    // Adds a tax type. An invoice's rate is looked up among these, so a case that adds none gets
    // entries without VAT rows.
    static void TipoImpuesto(int codigo, float iva, float recargo) {
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{QStringLiteral("Codigo"), codigo},
                                                                 {QStringLiteral("IVA"), iva},
                                                                 {QStringLiteral("Recargo"), recargo}});
    }
    // One line per invoice, in number order: number, "Si" or "No", and the document text. An
    // invoice without a mark ends in a space, as in "1 No ", because its text is empty.
    static QStringList Marcas(const QString& tipo) {
        db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
            db::SentenciaSql("SELECT \"Numero\", \"Facturado\", \"Documento\" FROM %1 ORDER BY \"Numero\"", {db::Identificador::De(tipos::CabeceraDe(tipo))}));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1 %2 %3").arg(rs.Field(0).Texto(), rs.Field(1).Booleano() ? "Si" : "No", rs.Field(2).Texto());
        return r;
    }

private slots:
    // Only files are deleted here, not folders, and no link folder is made: the cases that use one
    // make it and clear what an earlier case left. The main currency is set after the company is
    // made and before any total is worked out.
    void init() {
        for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Hidden)) QFile::remove(f);
        pruebas::EmpresaEnEuros();
        gMonedaPrincipal = 2;
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"));
    }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // One pass over the invoices gives each the figures of its own totalling.
    void totalesDeUnaPasada() {
        using L = pruebas::LineaPrueba;
        // Invoice 1 is outside the range and must not appear. The others are awkward each in its
        // own way: expenses, retention and discounts in 2, no lines at all in 3, pesetas in 4, and
        // in 5 a surcharge on a line with 0 % VAT.
        FacturaDe(enlace::kFacturasVenta, 1, 45, {L{"A", 2, 50, 0, 21}});
        FacturaDe(enlace::kFacturasVenta, 2, 45, {L{"A", 1, 100, 10, 21, 5.2}, L{"B", 3, 7.33, 0, 10}},
                  {{QStringLiteral("Retencion"), 15.0f}, {QStringLiteral("Gastos"), 12.5f}, {QStringLiteral("Descuento PP"), 2.0f}});
        FacturaDe(enlace::kFacturasVenta, 3, 46, {});
        FacturaDe(enlace::kFacturasVenta, 4, 46, {L{"A", 1, 16638.6, 0, 21}}, {{QStringLiteral("Moneda"), std::int16_t(1)},
                                                                               {QStringLiteral("Portes"), 300.0f}});
        FacturaDe(enlace::kFacturasVenta, 5, 46, {L{"A", 1.5, 33.33, 5, 4, 0.5}, L{"B", 1, 20, 0, 0, 1.4}});
        std::vector<enlace::Factura> facturas;
        // The pass calls the function once for each invoice of the range, with its figures and its
        // party if there is one. The invoices are kept for the comparison that follows, and the
        // party is not needed.
        enlace::RecorrerFacturas(enlace::kFacturasVenta, 2, 5, [&](const enlace::Factura& f, const std::optional<enlace::Tercero>&) {
            facturas.push_back(f);
        });
        QCOMPARE(int(facturas.size()), 4);
        for (const enlace::Factura& f : facturas) {
            const std::int32_t n = static_cast<std::int32_t>(f.numero.Entero());
            QCOMPARE(f.total.ADoble(), ADoble(TotalDocumento(n, enlace::kFacturasVenta, QString(), QStringLiteral("Total"))));
            QCOMPARE(f.base.ADoble(), ADoble(TotalDocumento(n, enlace::kFacturasVenta, QString(), QStringLiteral("Base Imponible"))));
            // A peseta invoice's rates in euros.
            const exacto::Decimal cambio = exacto::Decimal::DeDoble(n == 4 ? gCambioMoneda : 1.0);
            const TotalesDocumento t = CalcularTotalesDocumento(n, enlace::kFacturasVenta);
            QCOMPARE(f.iva.size(), t.iva.size());
            QCOMPARE(f.re.size(), t.re.size());
            for (std::size_t k = 0; k < t.iva.size(); ++k) {
                QCOMPARE(f.iva[k].tipo, t.iva[k].tipo);
                // A division followed by a multiplication may leave a tail in the last digits, so
                // the amounts are compared with a margin far below a cent. The rates, which are
                // not converted, are compared directly.
                QVERIFY(((f.iva[k].importe * cambio) - t.iva[k].importe).Absoluto().ADoble() < 1e-9);
            }
            for (std::size_t k = 0; k < t.re.size(); ++k) {
                QCOMPARE(f.re[k].tipo, t.re[k].tipo);
                QVERIFY(((f.re[k].importe * cambio) - t.re[k].importe).Absoluto().ADoble() < 1e-9);
            }
            QCOMPARE(f.fecha.Fecha(), QDate(2024, 3, 15));
        }
    }

    // However awkward its lines, each entry balances to the cent in euros and
    // to the peseta, and its party's row carries the total its document shows.
    // Lines as "quantity*price-discount/IVA+RE", separated by ";".
    void asientosCuadrados_data() {
        // "7*1.43-12.5/21+5.2" is seven units at 1.43 with a 12.5 % discount, 21 % VAT and a 5.2 %
        // surcharge. The amounts are chosen so that almost none ends in a whole cent, and some
        // lines are worth one or five cents.
        QTest::addColumn<QString>("lineas");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<float>("descuentoPP");
        QTest::newRow("tercios") << QStringLiteral("3*33.33-0/21;1*0.01-0/10") << 2 << 0.0f;
        QTest::newRow("descuentos y recargos") << QStringLiteral("7*1.43-12.5/21+5.2;2*19.99-33.33/10+1.4;1*0.07-0/4+0.5") << 2 << 2.5f;
        QTest::newRow("céntimos") << QStringLiteral("1*0.05-0/21;1*0.05-0/21;1*0.05-0/10;1*0.05-0/4") << 2 << 0.0f;
        QTest::newRow("en pesetas") << QStringLiteral("1*16638.6-0/21;3*333-7/10+1.4") << 1 << 1.0f;
    }
    void asientosCuadrados() {
        QFETCH(QString, lineas);
        QFETCH(int, moneda);
        QFETCH(float, descuentoPP);
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        TipoImpuesto(1, 21, 5.2f);
        TipoImpuesto(2, 10, 1.4f);
        TipoImpuesto(3, 4, 0.5f);
        std::vector<pruebas::LineaPrueba> ls;
        for (const QString& l : lineas.split(QLatin1Char(';'))) {
            // Cuts at each sign. The minus counts only when a digit follows it. A line without a
            // surcharge gives four pieces and not five, and the surcharge is then taken as 0.
            const QStringList c = l.split(QRegularExpression(QStringLiteral("[*/+]|-(?=[0-9])")));
            ls.push_back({QStringLiteral("A"), c[0].toDouble(), c[1].toDouble(), c[2].toDouble(), c[3].toDouble(),
                          c.size() > 4 ? c[4].toDouble() : 0.0});
        }
        FacturaDe(enlace::kFacturasVenta, 1, 45, ls,
                  {{QStringLiteral("Moneda"), static_cast<std::int16_t>(moneda)}, {QStringLiteral("Descuento PP"), descuentoPP}});
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("1"))), 1);
        const QString d = Ruta(QStringLiteral("XDIARIO.DBF"));
        // Turns a column into whole units, cents for euros and single pesetas for pesetas, so the
        // sums are exact. Adding the doubles themselves could show a difference that is not in the
        // file, or hide one that is.
        const auto unidades = [&](const QString& campo, double escala) {
            QList<long long> r;
            for (const QString& t : Columna(d, campo)) r << std::llround(t.toDouble() * escala);
            return r;
        };
        const auto suma = [](const QList<long long>& l) { return std::accumulate(l.begin(), l.end(), 0LL); };
        const QList<long long> euroDebe = unidades(QStringLiteral("EURODEBE"), 100), euroHaber = unidades(QStringLiteral("EUROHABER"), 100);
        // The client, the sales and at least one VAT row. Without this, an entry with no taxes at
        // all would also balance and the case would prove little.
        QVERIFY(euroDebe.size() >= 3);
        QCOMPARE(suma(euroDebe), suma(euroHaber));
        QCOMPARE(suma(unidades(QStringLiteral("PTADEBE"), 1)), suma(unidades(QStringLiteral("PTAHABER"), 1)));
        // The first row is the client's. Its debit has to be the total the document shows, so the
        // adjustment that balances the entry can never fall on it.
        QCOMPARE(euroDebe.first(),
                 std::llround(ADoble(TotalDocumento(1, enlace::kFacturasVenta, QString(), QStringLiteral("Total"))) * 100));
    }

    // A line of 100,00 at each rate, every rate its own type: one VAT row per
    // rate, in the types' order, each with the rate's amount in euros and
    // its pesetas (the amount x 166,386 in single precision, to the peseta);
    // the last row alone takes what the rounded total lacks. By hand:
    // 21 → 3.494, 10 → 1.664, 4 → 666, 5 → 832, 8 → 1.331, 18 → 2.995, 3 → 499;
    // six rates: total 666 € = 110.813 pesetas, base 600 € = 99.832, so the
    // 18 % row takes 110.813 − 99.832 − 7.987 = 2.994.
    void unaFilaPorTipo_data() {
        QTest::addColumn<int>("tipos");
        QTest::addColumn<QString>("total");   // euros and pesetas of the client's debit
        QTest::addColumn<QString>("base");    // and of the sales credit
        QTest::addColumn<QStringList>("iva"); // subaccount, euros and pesetas of each VAT row
        // Each amount is the one the rate gives by itself. They are used as they stand when their
        // sum matches the rounded totals: for five rates, 83193 + 7987 = 91180, so the 8 % row
        // keeps its 1331.
        const QStringList todas{"4770021 21 3494", "4770010 10 1664", "4770004 4 666", "4770005 5 832",
                                "4770008 8 1331", "4770018 18 2995", "4770003 3 499"};
        QTest::newRow("un tipo") << 1 << "121 20133" << "100 16639" << todas.mid(0, 1);
        QTest::newRow("cinco tipos") << 5 << "548 91180" << "500 83193" << todas.mid(0, 5);
        QTest::newRow("seis tipos") << 6 << "666 110813" << "600 99832"
                                    << (todas.mid(0, 5) << QStringLiteral("4770018 18 2994"));
        // With a seventh rate the 18 % row is no longer the last and goes back to its own 2995.
        // The 3 % row now closes the entry: 127951 − 116470 − 10982 = 499, which is also its own
        // amount.
        QTest::newRow("siete tipos") << 7 << "769 127951" << "700 116470" << todas;
    }
    void unaFilaPorTipo() {
        QFETCH(int, tipos);
        QFETCH(QString, total);
        QFETCH(QString, base);
        QFETCH(QStringList, iva);
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        const float tasas[] = {21, 10, 4, 5, 8, 18, 3};
        std::vector<pruebas::LineaPrueba> lineas;
        for (int k = 0; k < tipos; ++k) {
            // Types are numbered in the order of the rates, from 1, because the VAT rows follow
            // the key of the type. They have no surcharge, so each account ends in its rate.
            TipoImpuesto(k + 1, tasas[k], 0);
            lineas.push_back({QStringLiteral("A"), 1, 100, 0, tasas[k], 0});
        }
        FacturaDe(enlace::kFacturasVenta, 1, 45, lineas);
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("1"))), 1);
        const QString d = Ruta(QStringLiteral("XDIARIO.DBF"));
        const QStringList cuentas = Columna(d, QStringLiteral("SUBCTA"));
        const QStringList euroDebe = Columna(d, QStringLiteral("EURODEBE")), euroHaber = Columna(d, QStringLiteral("EUROHABER"));
        const QStringList ptaDebe = Columna(d, QStringLiteral("PTADEBE")), ptaHaber = Columna(d, QStringLiteral("PTAHABER"));
        // The number is read and printed again, so the text does not depend on how many decimals
        // the column of the file has.
        const auto cifra = [](const QString& t) { return QString::number(t.toDouble(), 'g', 12); };
        QStringList debe, haber;
        // Row by row, the debit as "euros pesetas" and the credit with its account before it. Row
        // 0 is the client, row 1 the sales, and from row 2 on come the VAT rows, one for each
        // type, hence the 2 + tipos rows expected.
        for (qsizetype i = 0; i < cuentas.size(); ++i) {
            debe << cifra(euroDebe[i]) + QLatin1Char(' ') + cifra(ptaDebe[i]);
            haber << cuentas[i].trimmed() + QLatin1Char(' ') + cifra(euroHaber[i]) + QLatin1Char(' ') + cifra(ptaHaber[i]);
        }
        QCOMPARE(cuentas.size(), qsizetype(2 + tipos));
        QCOMPARE(debe.first(), total);
        QCOMPARE(haber.at(1), QStringLiteral("7000001 ") + base);
        QCOMPARE(haber.mid(2), iva);
        // Balanced in both currencies, as written.
        const auto suma = [](const QStringList& l, double escala) {
            long long r = 0;
            for (const QString& t : l) r += std::llround(t.toDouble() * escala);
            return r;
        };
        QCOMPARE(suma(euroDebe, 100), suma(euroHaber, 100));
        QCOMPARE(suma(ptaDebe, 1), suma(ptaHaber, 1));
    }

    void ventasYMarcas() {
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        // The type has a surcharge, but only invoice 1200125 charges it. That is why the first two
        // invoices use account 4770021, by rate, and the third uses 4770001 and 4750001, by type
        // code, and has one row more.
        TipoImpuesto(1, 21, 5.2f);
        using L = pruebas::LineaPrueba;
        FacturaDe(enlace::kFacturasVenta, 1200123, 45, {L{"A", 1, 100, 0, 21}});
        // Fifteen percent of 100 is held back, so the total is 121 − 15 = 106. The VAT row closes
        // the entry with 6 euros and 17637 − 16639 = 998 pesetas.
        FacturaDe(enlace::kFacturasVenta, 1200124, 45, {L{"A", 1, 100, 0, 21}}, {{QStringLiteral("Retencion"), 15.0f}});
        FacturaDe(enlace::kFacturasVenta, 1200125, 45, {L{"A", 1, 100, 0, 21, 5.2}});
        FacturaDe(enlace::kFacturasVenta, 1200126, 45, {L{"A", 1, 100, 0, 21}});  // out of range
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1200123"), QStringLiteral("1200125"))), 3);
        const QString d = Ruta(QStringLiteral("XDIARIO.DBF")), sc = Ruta(QStringLiteral("XSUBCTA.DBF"));
        QCOMPARE(Columna(d, QStringLiteral("ASIEN")), QStringList({"1", "1", "1", "2", "2", "2", "3", "3", "3", "3"}));
        QCOMPARE(Columna(d, QStringLiteral("PTADEBE")), QStringList({"20133", "0", "0", "17637", "0", "0", "20998", "0", "0", "0"}));
        QCOMPARE(Columna(d, QStringLiteral("PTAHABER")), QStringList({"0", "16639", "3494", "0", "16639", "998", "0", "16639", "3494", "865"}));
        QCOMPARE(Columna(d, QStringLiteral("EUROHABER")), QStringList({"0", "100", "21", "0", "100", "6", "0", "100", "21", "5.2"}));
        QCOMPARE(Columna(d, QStringLiteral("SUBCTA")).mid(6), QStringList({"4300045", "7000001", "4770001", "4750001"}));
        QCOMPARE(Columna(d, QStringLiteral("DOCUMENTO")).first(), QStringLiteral("F.1200"));  // six characters in this journal
        QCOMPARE(Columna(d, QStringLiteral("CONCEPTO")).first(), QStringLiteral("Mi Factura n. 1200123"));
        QCOMPARE(Columna(sc, QStringLiteral("COD")).first(6),
                 QStringList({"4300045", "7000001", "4770021", "4300045", "7000001", "4770021"}));
        const QString marca = QStringLiteral("Si En ContaPlus con fecha 15-03-2024");
        // The three exported invoices are marked and 1200126, outside the range, is not: the marks
        // follow exactly the invoices that went into the journal.
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1200123 " + marca, "1200124 " + marca, "1200125 " + marca, "1200126 No "}));

        // A second run marks them again, whatever they hold.
        BaseDatosCompartida().Execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Facturado\" = 0, \"Documento\" = 'x'");
        // Only 1200124 is in this run. Its old text is replaced by the mark, while its neighbours
        // keep the "x" they were given.
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1200124"), QStringLiteral("1200124"))), 1);
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1200123 No x", "1200124 " + marca, "1200125 No x", "1200126 No x"}));
    }

    // The program killed at each step of a run with a link folder: after the
    // next opening the four files and the invoices' marks are all there or
    // none, nothing temporary is left and the company file is sound.
    void corte_data() {
        // "paso" is the name of a step the run announces and "vez" the pass through it at which
        // the program is killed. The line between none and all is "confirmado": before it nothing
        // may remain of the run, and from it on the work has to be finished at the next opening,
        // even if only one of the four files was in its place.
        QTest::addColumn<QString>("paso");
        QTest::addColumn<int>("vez");
        QTest::addColumn<bool>("hecho");
        QTest::newRow("anotado") << QStringLiteral("anotado") << 1 << false;
        QTest::newRow("escrito") << QStringLiteral("escrito") << 1 << false;
        QTest::newRow("confirmado") << QStringLiteral("confirmado") << 1 << true;
        QTest::newRow("primer fichero") << QStringLiteral("colocado") << 1 << true;
        QTest::newRow("tercer fichero") << QStringLiteral("colocado") << 3 << true;
        QTest::newRow("terminado") << QStringLiteral("terminado") << 1 << true;
    }
    void corte() {
        QFETCH(QString, paso);
        QFETCH(int, vez);
        QFETCH(bool, hecho);
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        TipoImpuesto(1, 21, 0);
        using L = pruebas::LineaPrueba;
        FacturaDe(enlace::kFacturasVenta, 1, 45, {L{"A", 1, 100, 0, 21}});
        FacturaDe(enlace::kFacturasVenta, 2, 45, {L{"A", 2, 50, 0, 21}});
        const QString carpeta = Ruta(QStringLiteral("enlace"));
        // init does not make this folder or clear it, so the case begins with a new one. The guard
        // removes it at the end, also when a check fails.
        QDir(carpeta).removeRecursively();
        QDir().mkdir(carpeta);
        const auto quitar = qScopeGuard([&] { QDir(carpeta).removeRecursively(); });
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), carpeta);
        const QStringList nombres{QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")};
        std::map<QString, QByteArray> antes;
        for (const QString& f : nombres) {
            antes[Ruta(f)] = pruebas::BytesDe(Ruta(f));
            antes[QDir(carpeta).filePath(f)] = pruebas::BytesDe(QDir(carpeta).filePath(f));
        }
        // The run goes as far as the step and is killed there, with no chance to tidy up. The
        // check that follows has to find the company and the folders just as the cut left them.
        QVERIFY(pruebas::CortarEn(paso, vez, [&] {
            enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("2"), carpeta));
        }));
        // Does the part of the next opening that matters here: it finishes a run that was
        // confirmed and clears what is left of one that was not.
        CompletarTrabajosPendientes(BaseDatosCompartida());
        QCOMPARE(Ficheros(carpeta), nombres);
        QCOMPARE(QDir::current().entryList({QStringLiteral("X*")}, QDir::Files | QDir::Hidden), nombres);
        const QString marca = QStringLiteral("Si En ContaPlus con fecha 15-03-2024");
        if (hecho) {
            QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("ASIEN")), QStringList({"1", "1", "1", "2", "2", "2"}));
            for (const QString& f : nombres) QCOMPARE(pruebas::BytesDe(QDir(carpeta).filePath(f)), pruebas::BytesDe(Ruta(f)));
            QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 " + marca, "2 " + marca}));
        } else {
            // Cut before it was confirmed: the four files keep their earlier bytes and no invoice
            // is marked, so the same run can simply be repeated.
            for (const auto& [ruta, bytes] : antes) QCOMPARE(pruebas::BytesDe(ruta), bytes);
            QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 No ", "2 No "}));
        }
        QCOMPARE(pruebas::LeerDeFichero(Ruta(QStringLiteral("01.MDB")), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Another program opens the company while this one writes its files: it
    // leaves this export alone, and the export places its files and marks its
    // invoices as always.
    void otraAperturaDuranteLaExportacion() {
        TipoImpuesto(1, 21, 0);
        using L = pruebas::LineaPrueba;
        FacturaDe(enlace::kFacturasVenta, 1, 45, {L{"A", 1, 100, 0, 21}});
        FacturaDe(enlace::kFacturasVenta, 2, 45, {L{"A", 2, 50, 0, 21}});
        // Begins at −1, a value the other program never gives, so the check at the end also fails
        // if the step was never reached.
        int otro = -1;
        // The control function is called at every step of the run with its name. At "escrito" the
        // new files are written but nothing is confirmed, the moment when an opening by someone
        // else could take them for the remains of a cut run.
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso == QLatin1String("escrito")) otro = pruebas::EnOtroPrograma([] { return AbrirEmpresa() ? 0 : 1; });
        });
        // The control function is global and refers to local variables of this case. It has to be
        // removed before they go out of scope, also when a check fails, or the next run would call
        // it.
        const auto quitarGancho = qScopeGuard([] { FijarPuntosDeControl({}); });
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("2"))), 2);
        QCOMPARE(otro, 0);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("ASIEN")), QStringList({"1", "1", "1", "2", "2", "2"}));
        const QString marca = QStringLiteral("Si En ContaPlus con fecha 15-03-2024");
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 " + marca, "2 " + marca}));
        QCOMPARE(QDir::current().entryList({QStringLiteral("X*")}, QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")}));
    }

    // The export's temporary files removed by something else while it runs:
    // said in Spanish with the file named, nothing marked, the tables as they
    // were.
    void temporalesBorrados() {
        TipoImpuesto(1, 21, 0);
        FacturaDe(enlace::kFacturasVenta, 1, 45, {pruebas::LineaPrueba{"A", 1, 100, 0, 21}});
        const QByteArray diario = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        // The temporaries are called like the table with something added after a dot, so the
        // pattern finds them and leaves XDIARIO.DBF itself alone.
        FijarPuntosDeControl([](const QString& paso) {
            if (paso != QLatin1String("escrito")) return;
            for (const QString& f : QDir::current().entryList({QStringLiteral("XDIARIO.DBF.*")}, QDir::Files | QDir::Hidden)) QFile::remove(f);
        });
        const auto quitarGancho = qScopeGuard([] { FijarPuntosDeControl({}); });
        QString texto;
        try {
            enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("1")));
        } catch (const ErrorSistema& e) {
            // If nothing were thrown this check would not run, but the text would remain empty and
            // the comparison below it would fail.
            QCOMPARE(e.Numero(), errores::FicheroNoEncontrado);
            texto = e.Descripcion();
        }
        QVERIFY2(texto.startsWith(QStringLiteral("Ha desaparecido el fichero ") + Ruta(QStringLiteral("XDIARIO.DBF."))), qPrintable(texto));
        // The error must also close the transaction that was open for the marks; left open, it
        // would hold the company file for whatever came next.
        QVERIFY(!db::HayTransaccionAbierta());
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 No "}));
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), diario);
        QCOMPARE(QDir::current().entryList({QStringLiteral("X*")}, QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")}));
    }

    // Two programs exporting at once: the second is refused while the first
    // writes the same files, and marks nothing.
    void dosALaVez() {
        TipoImpuesto(1, 21, 0);
        using L = pruebas::LineaPrueba;
        // The two programs take different invoices, 1 and 2 against 3 and 4. They have nothing in
        // common but the two tables, so the refusal can only come from those.
        for (int n = 1; n <= 4; ++n) FacturaDe(enlace::kFacturasVenta, n, 45, {L{"A", 1, 100, 0, 21}});
        int otro = -1;
        FijarPuntosDeControl([&](const QString& paso) {
            // Acts at the first pass through the step only. At "anotado" the first program has
            // already recorded which files it is going to write, and that is what the second one
            // finds.
            if (paso != QLatin1String("anotado") || otro != -1) return;
            otro = pruebas::EnOtroPrograma([] {
                try {
                    enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("3"), QStringLiteral("4")));
                    return 0;
                } catch (const ErrorSistema& e) {
                    // The other program can only give back a small number, so the error is reduced
                    // to its last two figures: 3045 % 100 = 45. A run that went through would give
                    // 0.
                    return static_cast<int>(e.Numero() % 100);
                }
            });
        });
        const auto quitarGancho = qScopeGuard([] { FijarPuntosDeControl({}); });
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("2"))), 2);
        QCOMPARE(otro, 45);  // 3045: in use by another program
        const QString marca = QStringLiteral("Si En ContaPlus con fecha 15-03-2024");
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 " + marca, "2 " + marca, "3 No ", "4 No "}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("CONCEPTO")).first(), QStringLiteral("Mi Factura n. 1"));
    }

    // An export killed after its marks were committed is finished before the
    // next one starts; the next one is then refused, so that the first one's
    // files (which nobody was told of) are not replaced unseen. Repeated, it runs.
    void cortadaYOtraDespues() {
        TipoImpuesto(1, 21, 0);
        using L = pruebas::LineaPrueba;
        for (int n = 1; n <= 4; ++n) FacturaDe(enlace::kFacturasVenta, n, 45, {L{"A", 1, 100, 0, 21}});
        // Cut just after the marks were confirmed, with no file put in its place yet: invoices 1
        // and 2 say they are in the accounting link, but the tables still hold the earlier rows.
        QVERIFY(pruebas::CortarEn(QStringLiteral("confirmado"), 1, [&] {
            enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("2")));
        }));
        // The same request is made twice. The first time it finishes the pending run and is
        // refused; the second time there is nothing pending and it goes through.
        const auto segunda = [] { return enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("3"), QStringLiteral("4"))); };
        QString texto;
        try {
            segunda();
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), errores::FicheroYaExiste);
            texto = e.Descripcion();
        }
        // The message names the work that was finished and the file it left, so the user can take
        // that file to the accounts before the next run replaces it.
        QVERIFY2(texto.contains(QStringLiteral("«Enlace contable»")) && texto.contains(QStringLiteral("XDIARIO.DBF")), qPrintable(texto));
        const QString marca = QStringLiteral("Si En ContaPlus con fecha 15-03-2024");
        // The refused request did have an effect: the files of the first run are now in place,
        // starting with invoice 1. Invoices 3 and 4 are still unmarked.
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("CONCEPTO")).first(), QStringLiteral("Mi Factura n. 1"));
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 " + marca, "2 " + marca, "3 No ", "4 No "}));
        QCOMPARE(segunda(), 2);
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("CONCEPTO")).first(), QStringLiteral("Mi Factura n. 3"));
        // Nothing left for an opening to put over the second one's files.
        QVERIFY(AbrirEmpresa());
        QCOMPARE(Columna(Ruta(QStringLiteral("XDIARIO.DBF")), QStringLiteral("CONCEPTO")).first(), QStringLiteral("Mi Factura n. 3"));
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 " + marca, "2 " + marca, "3 " + marca, "4 " + marca}));
    }

    // A due export never replaces a file that changed after it started: the
    // opening says so and names where the interrupted work's file is kept.
    void cortadaConElFicheroCambiado() {
        TipoImpuesto(1, 21, 0);
        FacturaDe(enlace::kFacturasVenta, 1, 45, {pruebas::LineaPrueba{"A", 1, 100, 0, 21}});
        QVERIFY(pruebas::CortarEn(QStringLiteral("confirmado"), 1, [&] {
            enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("1")));
        }));
        // Done between the cut and the next opening, so the table is no longer the one the
        // interrupted run was going to replace.
        pruebas::CopiarFicherosEnlace(QStringLiteral("orden-propio"));  // what another program wrote meanwhile
        const QByteArray despues = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const QStringList avisos = CompletarTrabajosPendientes(BaseDatosCompartida());
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].contains(Ruta(QStringLiteral("XDIARIO.DBF"))) && avisos[0].contains(QStringLiteral("se conserva como")),
                 qPrintable(avisos[0]));
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), despues);
        // The file the interrupted run had written is still there under its temporary name. It is
        // the only copy of those entries, and the invoices are already marked, so it must not be
        // deleted with the other remains.
        QCOMPARE(QDir::current().entryList({QStringLiteral("XDIARIO.DBF.*")}, QDir::Files | QDir::Hidden).size(), 1);
    }

    // A due export whose link folder cannot be reached at the next opening (a
    // removed disk) stays due, and the opening says which file and where; once
    // the folder is back, the next opening places it.
    void carpetaDeEnlaceAusente() {
        TipoImpuesto(1, 21, 0);
        FacturaDe(enlace::kFacturasVenta, 1, 45, {pruebas::LineaPrueba{"A", 1, 100, 0, 21}});
        const QString carpeta = Ruta(QStringLiteral("enlace")), fuera = Ruta(QStringLiteral("fuera"));
        QDir(carpeta).removeRecursively();
        QDir(fuera).removeRecursively();
        QDir().mkdir(carpeta);
        const auto quitar = qScopeGuard([&] {
            QDir(carpeta).removeRecursively();
            QDir(fuera).removeRecursively();
        });
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), carpeta);
        QVERIFY(pruebas::CortarEn(QStringLiteral("confirmado"), 1, [&] {
            enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("1"), carpeta));
        }));
        // Changing the folder's name stands for a disk that was taken away: the path no longer
        // exists, while its contents, with any temporary already written there, are kept for when
        // it comes back.
        QVERIFY(QDir().rename(carpeta, fuera));
        // Number of works still to be finished in the company file. It tells a file put off for
        // later from one given up, which the warnings alone would not show.
        const auto pendientes = [] {
            return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Trabajos Pendientes\"").Entero();
        };
        QStringList avisos = CompletarTrabajosPendientes(BaseDatosCompartida());
        // One warning for the whole work, with the two files that are missing in it, and not one
        // for each file.
        QCOMPARE(avisos.size(), 1);
        for (const QString& f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")})
            QVERIFY2(avisos[0].contains(QDir(carpeta).filePath(f)), qPrintable(avisos[0]));
        QVERIFY2(avisos[0].contains(QStringLiteral("no se encuentra la carpeta ") + carpeta), qPrintable(avisos[0]));
        QCOMPARE(pendientes(), 1);
        QVERIFY(QDir().rename(fuera, carpeta));
        // With the folder back in its place, the same call finishes the work without any warning
        // and takes it off the list.
        avisos = CompletarTrabajosPendientes(BaseDatosCompartida());
        QCOMPARE(avisos, QStringList());
        QCOMPARE(pendientes(), 0);
        const QStringList nombres{QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")};
        QCOMPARE(Ficheros(carpeta), nombres);
        for (const QString& f : nombres) QCOMPARE(pruebas::BytesDe(QDir(carpeta).filePath(f)), pruebas::BytesDe(Ruta(f)));
    }

    // A folder put in the place of a link copy after the run's checks (as a
    // run of an older version left its work due): the opening goes on and
    // says which folder is in the way and what to do, so does a new run;
    // once the folder is gone the next opening places the file.
    void carpetaEnLugarDeLaCopia() {
        TipoImpuesto(1, 21, 0);
        FacturaDe(enlace::kFacturasVenta, 1, 45, {pruebas::LineaPrueba{"A", 1, 100, 0, 21}});
        const QString carpeta = Ruta(QStringLiteral("enlace"));
        const QString copia = QDir(carpeta).filePath(QStringLiteral("XDIARIO.DBF"));
        QDir(carpeta).removeRecursively();
        QDir().mkdir(carpeta);
        // The control function refers to the local "copia", so the guard removes it together with
        // the folder, whatever way the case ends.
        const auto quitar = qScopeGuard([&] {
            FijarPuntosDeControl({});
            QDir(carpeta).removeRecursively();
        });
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), carpeta);
        // By "escrito" the run has already looked at its destinations, so the folder put here is
        // met only when the file is to be placed, with the marks confirmed. The copy has to be
        // deleted first, since a folder cannot be made over a file.
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso != QLatin1String("escrito")) return;
            QFile::remove(copia);
            QDir().mkdir(copia);
        });
        QCOMPARE(NumeroDeError([&] {
                     enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("1"), carpeta));
                 }),
                 long(errores::AccesoDenegado));
        // Removed before the opening, which also goes through the steps of the run; otherwise the
        // control function could put the folder back.
        FijarPuntosDeControl({});
        const auto enCamino = [&](const QString& texto) {
            return texto.contains(QStringLiteral("No se puede poner el fichero %1 en su sitio: hay una carpeta con ese nombre. "
                                                 "Quite de ahí esa carpeta o cámbiele el nombre")
                                      .arg(copia));
        };
        {
            pruebas::Entorno entorno;
            // The opening shows a single message, which has to be accepted for it to go on. The
            // block ends the life of this environment, so the one used later starts without texts.
            entorno.ui.Responder(ui::Respuesta::Aceptar);
            QVERIFY(AbrirEmpresa());
            QCOMPARE(entorno.Textos().size(), 1);
            QVERIFY2(enCamino(entorno.Textos().at(0)), qPrintable(entorno.Textos().at(0)));
            QVERIFY2(entorno.Textos().at(0).contains(QStringLiteral("queda pendiente")), qPrintable(entorno.Textos().at(0)));
            COMPROBAR_MENSAJES(entorno);
        }
        QString texto;
        // A new run meets the same folder and also stops with its name in the message. It must not
        // put its own work on top of the pending one.
        try {
            enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("1"), carpeta));
        } catch (const ErrorSistema& e) {
            texto = e.Descripcion();
        }
        QVERIFY2(texto.contains(copia) && texto.contains(QStringLiteral("carpeta")), qPrintable(texto));
        // The folder is taken away, as the message asks. The next opening then places the file
        // without showing anything.
        QVERIFY(QDir(copia).removeRecursively());
        {
            pruebas::Entorno entorno;
            QVERIFY(AbrirEmpresa());
            QCOMPARE(entorno.Textos(), QStringList());
        }
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Trabajos Pendientes\"").Entero(), 0);
        QCOMPARE(pruebas::BytesDe(copia), pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))));
        QCOMPARE(Ficheros(carpeta), QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
        // The invoice was marked once, by the first run. Neither the failed placing nor the
        // refused run took the mark off.
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 Si En ContaPlus con fecha 15-03-2024"}));
    }

    // A disk that fills while the journal is written: said as a full disk,
    // the tables and the marks as they were.
    void discoLleno() {
        pruebas::DiscoPequeno disco(Ruta(QStringLiteral("lleno")), 16);
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        TipoImpuesto(1, 21, 0);
        // Sixty invoices make 180 journal rows, enough to fill the small disk that holds the link
        // folder. The tables of the working folder are not on it.
        for (int n = 1; n <= 60; ++n) FacturaDe(enlace::kFacturasVenta, n, 45, {pruebas::LineaPrueba{"A", 1, 100, 0, 21}});
        const QString carpeta = Ruta(QStringLiteral("lleno"));
        QCOMPARE(NumeroDeError([&] {
                     enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("60"), carpeta));
                 }),
                 61L);
        // The folder ends empty: the part of the file that did fit is removed as well, which also
        // gives the disk its room back.
        QCOMPARE(Ficheros(carpeta), QStringList());
        QCOMPARE(Marcas(enlace::kFacturasVenta).first(), QStringLiteral("1 No "));
    }

    // A company kept in pesetas, and an invoice in pesetas: the euro columns still hold euros.
    void empresaEnPesetas() {
        gMonedaPrincipal = 1;
        TipoImpuesto(1, 21, 0);
        // 16638.6 pesetas are exactly 100 euros, and with 21 % VAT the total is 121 euros. The
        // peseta columns are still rounded, 20133 = 16639 + 3494, and the euro ones show no
        // remains of the conversion.
        FacturaDe(enlace::kFacturasVenta, 7, 45, {pruebas::LineaPrueba{"A", 1, 16638.6, 0, 21}}, {{QStringLiteral("Moneda"), std::int16_t(1)}});
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("7"), QStringLiteral("7"))), 1);
        const QString d = Ruta(QStringLiteral("XDIARIO.DBF"));
        QCOMPARE(Columna(d, QStringLiteral("PTADEBE")), QStringList({"20133", "0", "0"}));
        QCOMPARE(Columna(d, QStringLiteral("PTAHABER")), QStringList({"0", "16639", "3494"}));
        QCOMPARE(Columna(d, QStringLiteral("EURODEBE")), QStringList({"121", "0", "0"}));
        QCOMPARE(Columna(d, QStringLiteral("EUROHABER")), QStringList({"0", "100", "21"}));
        QCOMPARE(Columna(d, QStringLiteral("BASEEURO")), QStringList({"0", "0", "100"}));
    }

    // The journal's own layout: pesetas with two decimals, a document text of ten.
    void comprasEnOtroDiario() {
        pruebas::CopiarFicherosEnlace(QStringLiteral("orden-propio"));
        gDecimalesPesetas = 2;
        TipoImpuesto(1, 21, 5.2f);
        // The type has a surcharge but the purchase does not charge it, so the VAT account is
        // 4720021. With two decimals, 121 euros are 20132.71 pesetas and 100 are 16638.60; the VAT
        // row takes the difference, 3494.11.
        FacturaDe(enlace::kFacturasCompra, 1200123, 45, {pruebas::LineaPrueba{"A", 1, 100, 0, 21}});
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kFacturasCompra, QStringLiteral("1"), QStringLiteral("2000000"))), 1);
        const QString d = Ruta(QStringLiteral("XDIARIO.DBF"));
        QCOMPARE(Columna(d, QStringLiteral("DOCUMENTO")), QStringList({"E.1200123", "E.1200123", "E.1200123"}));
        QCOMPARE(Columna(d, QStringLiteral("CONCEPTO")).first(), QStringLiteral("Entrada n. 1200123"));
        QCOMPARE(Columna(d, QStringLiteral("PTAHABER")), QStringList({"20132.71", "0", "0"}));
        QCOMPARE(Columna(d, QStringLiteral("PTADEBE")), QStringList({"0", "16638.6", "3494.11"}));
        QCOMPARE(Columna(d, QStringLiteral("SUBCTA")), QStringList({"4000045", "6000001", "4720021"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XSUBCTA.DBF")), QStringLiteral("COD")), QStringList({"4000045", "6000001", "4720021"}));
        QCOMPARE(Marcas(enlace::kFacturasCompra), QStringList({"1200123 Si En ContaPlus con fecha 15-03-2024"}));
    }

    // A failure at any invoice, or in writing the marks, changes nothing.
    void fallos_data() {
        QTest::addColumn<bool>("enLasMarcas");
        QTest::newRow("cliente largo en la tercera") << false;
        QTest::newRow("marca que no se escribe") << true;
    }
    void fallos() {
        QFETCH(bool, enLasMarcas);
        TipoImpuesto(1, 21, 0);
        using L = pruebas::LineaPrueba;
        // Invoice 3 gets the client with the long code only in the first case. In the second all
        // four entries are correct, so the run gets as far as the marks.
        for (int n = 1; n <= 4; ++n) FacturaDe(enlace::kFacturasVenta, n, n == 3 && !enLasMarcas ? 123456 : 45, {L{"A", 1, 10, 0, 21}});
        // The trigger makes SQLite refuse the change of invoice 3 only. Marks that had already
        // been written to other invoices have to be undone with it.
        if (enLasMarcas)
            pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER \"no\" BEFORE UPDATE ON \"Cabecera Facturas de Venta\" "
                                                                  "WHEN NEW.\"Numero\" = 3 BEGIN SELECT RAISE(ABORT, 'no'); END");
        QDir().mkdir(QStringLiteral("enlace"));
        const QByteArray diario = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const QByteArray subcuentas = pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF")));
        const QStringList antes = Ficheros(QDir::currentPath());
        const long n = NumeroDeError(
            [&] { enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("4"), Ruta("enlace"))); });
        // The number is known only for the long code, error 5. For the mark refused by the trigger
        // it is enough that there is an error.
        if (!enLasMarcas) QCOMPARE(n, 5L);
        QVERIFY(n != 0);
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), diario);
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF"))), subcuentas);
        QCOMPARE(Ficheros(QDir::currentPath()), antes);
        QCOMPARE(Ficheros(Ruta(QStringLiteral("enlace"))), QStringList());
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 No ", "2 No ", "3 No ", "4 No "}));
    }

    // The disk fills while the invoices are marked: refused as a full disk,
    // the accounting files and the marks as they were; with room again the
    // run writes them all.
    void marcasEnDiscoLleno_data() {
        // With 0 the very first write fails; with 5000 some are accepted and the disk fills in the
        // middle, which leaves a half written change that has to be undone.
        QTest::addColumn<int>("libres");  // bytes the disk still takes
        QTest::newRow("disco ya lleno") << 0;
        QTest::newRow("se llena a media escritura") << 5000;
    }
    void marcasEnDiscoLleno() {
        QFETCH(int, libres);
        TipoImpuesto(1, 21, 0);
        for (int n = 1; n <= 4; ++n) FacturaDe(enlace::kFacturasVenta, n, 45, {pruebas::LineaPrueba{"A", 1, 10, 0, 21}});
        const QByteArray diario = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const QStringList antes = Ficheros(QDir::currentPath());
        pruebas::DiscoLleno disco;
        CerrarBaseDatosCompartida();  // opened again on the full disk
        // The disk is filled after the company is closed and before the run opens it again, so the
        // file is already opened in those conditions.
        disco.Llenar(libres);
        const auto pasar = [] { return enlace::EjecutarEnlace(Peticion(enlace::kFacturasVenta, QStringLiteral("1"), QStringLiteral("4"))); };
        QCOMPARE(NumeroDeError(pasar), db::error::SinEspacio);
        // Shows that writes were really refused. Without it, an error that came from something
        // else could pass for a full disk.
        QVERIFY(disco.Rechazadas() > 0);
        QVERIFY(!db::HayTransaccionAbierta());
        // Room is made before anything is read: undoing the half written change also needs to
        // write in the file.
        disco.Liberar();
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), diario);
        QCOMPARE(Marcas(enlace::kFacturasVenta), QStringList({"1 No ", "2 No ", "3 No ", "4 No "}));
        // A journal the full disk left is played back by that first read.
        QCOMPARE(Ficheros(QDir::currentPath()), antes);
        QCOMPARE(pasar(), 4);
        // Closed so that the file is then read apart from the program's open connection, and what
        // counts is what really reached the disk.
        CerrarBaseDatosCompartida();
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT \"Facturado\" FROM \"Cabecera Facturas de Venta\" ORDER BY \"Numero\""),
                 QStringLiteral("1,1,1,1"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Whatever the invoice holds, every entry balances to the last decimal of
    // the file in pesetas and in euros alike, whatever decimals the company
    // keeps in pesetas and the file in its columns.
    void cuadre_data() {
        // The decimals of the company and those of the columns may not agree. The rest taken by
        // the last row has to be worked out on the figures as they will be stored; worked out
        // before that rounding, the written columns could differ by one peseta.
        QTest::addColumn<QString>("variante");
        QTest::addColumn<int>("decimales");  // the company's peseta decimals
        QTest::newRow("pesetas sin decimales") << QString() << 0;
        QTest::newRow("pesetas con dos decimales") << QStringLiteral("orden-propio") << 2;
        QTest::newRow("columnas sin decimales, empresa con dos") << QString() << 2;
        QTest::newRow("columnas con dos, empresa sin") << QStringLiteral("orden-propio") << 0;
    }
    void cuadre() {
        QFETCH(QString, variante);
        QFETCH(int, decimales);
        pruebas::CopiarFicherosEnlace(variante);
        gDecimalesPesetas = static_cast<std::uint8_t>(decimales);
        TipoImpuesto(1, 21, 5.2f);
        TipoImpuesto(2, 10, 1.4f);
        TipoImpuesto(3, 4, 0.5f);
        TipoImpuesto(4, 0, 0);
        // 16 % is among the rates of the lines but not among the types, so some invoices have a
        // tax with no row of its own, which the closing row has to take.
        const float ivas[] = {21, 10, 4, 0, 16}, recargos[] = {5.2f, 1.4f, 0.5f, 0};
        // The seed is fixed, so a failure can be repeated. The generator gives the same sequence
        // everywhere, and the remainder is used in place of a standard distribution, whose results
        // may change from one library to another.
        std::mt19937 azar(20240315);
        auto uno = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
        constexpr int kFacturas = 150;
        for (const QString& tipo : {enlace::kFacturasVenta, enlace::kFacturasCompra}) {
            db::TransaccionEspacio escritura;  // one write of the company file for the lot
            for (int n = 1; n <= kFacturas; ++n) {
                // Each invoice has from 0 to 4 lines, with quantities from 0.5 to 4 in steps of a
                // half, prices from 0.01 to 999.99 and a discount of 0, 5 or 10 %. A third of the
                // lines, more or less, draw a surcharge, which need not be the one that goes with
                // their VAT.
                std::vector<pruebas::LineaPrueba> lineas;
                // Half units and odd discounts give amounts of half a cent.
                for (int l = uno(5); l > 0; --l)
                    lineas.push_back({"A", 0.5 * (1 + uno(8)), (1 + uno(99999)) / 100.0, double(uno(3) * 5), ivas[uno(5)],
                                      uno(3) == 0 ? recargos[uno(4)] : 0.0f});
                pruebas::Campos cabecera{{QStringLiteral("Gastos"), float(uno(2) * (uno(5000) / 100.0))},
                                         {QStringLiteral("Portes"), float(uno(2) * 7.5)},
                                         {QStringLiteral("Descuento PP"), float(uno(3))}};
                // Only a sale keeps a retention.
                if (tipo == enlace::kFacturasVenta) cabecera.emplace_back(QStringLiteral("Retencion"), float(uno(2) * 15));
                FacturaDe(tipo, n, 1 + uno(9), lineas, cabecera);
            }
            // Confirmed before the run, which needs to see the invoices and opens its own
            // transaction.
            escritura.Confirmar();
            QCOMPARE(enlace::EjecutarEnlace(Peticion(tipo, QStringLiteral("1"), QString::number(kFacturas))), kFacturas);
            const dbf::FicheroDBF t = dbf::FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF")));
            const int asien = t.IndiceCampo(QStringLiteral("ASIEN"));
            for (const auto& [debe, haber] : {std::pair{"PTADEBE", "PTAHABER"}, std::pair{"EURODEBE", "EUROHABER"}}) {
                const int d = t.IndiceCampo(QLatin1String(debe)), h = t.IndiceCampo(QLatin1String(haber));
                // Debit less credit for each entry, by its number. Hundredths serve both layouts,
                // with and without decimals, and whole numbers add up exactly.
                std::map<std::int64_t, std::int64_t> saldo;  // in hundredths
                for (const dbf::FilaDBF& f : t.LeerFilas())
                    saldo[f[asien].Entero()] += std::llround(f[d].Doble() * 100) - std::llround(f[h].Doble() * 100);
                // Every invoice has its entry, including those that came out without lines; a
                // missing one would not be noticed by looking only at the balances.
                QCOMPARE(int(saldo.size()), kFacturas);
                // Counts the entries that do not balance and keeps the first one for the message.
                // The counter goes up only when the balance is not zero, because the second half
                // of the condition is not evaluated otherwise.
                int descuadrados = 0;
                QString primero;
                for (const auto& [a, s] : saldo)
                    if (s != 0 && descuadrados++ == 0) primero = QStringLiteral("asiento %1: %2").arg(a).arg(s);
                QVERIFY2(descuadrados == 0, qPrintable(QStringLiteral("%1, %2: %3 asientos descuadrados, el primero %4")
                                                           .arg(tipo, QLatin1String(debe)).arg(descuadrados).arg(primero)));
            }
        }
    }
};

// The two tables an office lacks: found whatever their letter case, made
// empty in the standard layout, never over one already there, and the run
// writes into them.
class PruebaTablasNuevas : public QObject {
    Q_OBJECT

    static QStringList Todo(const QString& carpeta) {
        // Everything in the folder, hidden entries and folders included, sorted by name, so that
        // nothing made by mistake escapes the comparison.
        return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Path of an original table, which is read or copied but never written.
    static QString Fixture(const QString& nombre, const QString& variante = QString()) {
        return QDir(pruebas::CarpetaFicherosEnlace(variante)).filePath(nombre);
    }

private slots:
    // Unlike the other classes, this one starts without tables and without a company: the cases
    // that need either of them make it themselves.
    void init() {
        QDir(Ruta(QStringLiteral("oficina"))).removeRecursively();
        QDir().mkdir(QStringLiteral("oficina"));
        for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Hidden)) QFile::remove(f);
    }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // The files made are those of the standard layout byte for byte, but
    // the day: every field's name, type, length and decimals, no rows, read
    // so by this reader and by dbfread.
    void disposicionEstandar_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("diario") << enlace::kDiario;
        QTest::newRow("subcuentas") << enlace::kSubcuentas;
    }
    void disposicionEstandar() {
        QFETCH(QString, nombre);
        const QString carpeta = Ruta(QStringLiteral("oficina"));
        enlace::CrearTablasQueFaltan(carpeta);
        QCOMPARE(Todo(carpeta), QStringList({enlace::kDiario, enlace::kSubcuentas}));
        const QString creada = QDir(carpeta).filePath(nombre);
        const dbf::FicheroDBF t = dbf::FicheroDBF::Abrir(creada);
        QCOMPARE(int(t.Version()), 0x03);
        QCOMPARE(t.Fecha(), QDate::currentDate());
        QCOMPARE(int(t.Registros()), 0);
        QVERIFY(t.LeerFilas().empty());
        // The layout is checked from two sides: the number of fields against the program's own
        // list, and each field against a table of the standard layout, so a mistake in the list
        // cannot confirm itself.
        const std::vector<dbf::CampoDBF>& disposicion = nombre == enlace::kDiario ? enlace::CamposDiario() : enlace::CamposSubcuentas();
        QCOMPARE(t.Campos().size(), disposicion.size());
        const dbf::FicheroDBF patron = dbf::FicheroDBF::Abrir(Fixture(nombre));
        QCOMPARE(t.Campos().size(), patron.Campos().size());
        for (std::size_t i = 0; i < t.Campos().size(); ++i) {
            const dbf::CampoDBF &c = t.Campos()[i], &p = patron.Campos()[i];
            QCOMPARE(c.nombre, p.nombre);
            QCOMPARE(c.tipo, p.tipo);
            QCOMPARE(c.longitud, p.longitud);
            QCOMPARE(c.decimales, p.decimales);
        }
        QByteArray bytes = pruebas::BytesDe(creada), esperados = pruebas::BytesDe(Fixture(nombre));
        // In a dBASE header these three bytes hold the date of the last change. They are copied
        // over from the original so that the rest can be compared whole; the date itself was
        // checked above.
        for (int i = 1; i <= 3; ++i) bytes[i] = esperados[i];  // the day it was made
        QCOMPARE(bytes, esperados);
        const QStringList leidos = pruebas::CamposConDbfread(creada);
        QCOMPARE(leidos, pruebas::CamposConDbfread(Fixture(nombre)));
        // dbfread gives one line for each field and a last one with the number of rows, hence the
        // one more.
        QCOMPARE(leidos.size(), int(disposicion.size()) + 1);
        QCOMPARE(leidos.last(), QStringLiteral("filas=0"));
    }

    // What is missing, whatever the letter case, and only that is made:
    // the tables there keep every byte.
    void tablasQueFaltan_data() {
        QTest::addColumn<QStringList>("hay");  // names of tables copied there; a folder ends in "/"
        QTest::addColumn<QStringList>("faltan");
        QTest::addColumn<long>("error");
        const QString d = enlace::kDiario, sc = enlace::kSubcuentas;
        QTest::newRow("ninguna") << QStringList() << QStringList({d, sc}) << 0L;
        QTest::newRow("sin diario") << QStringList{sc} << QStringList{d} << 0L;
        QTest::newRow("sin subcuentas") << QStringList{d} << QStringList{sc} << 0L;
        QTest::newRow("las dos") << QStringList({d, sc}) << QStringList() << 0L;
        // The names on the disk are in small letters or mixed, but the tables count as present and
        // nothing is made, which would leave two tables with the same name but for its letters.
        QTest::newRow("en minúsculas") << QStringList({"xdiario.dbf", "Xsubcta.Dbf"}) << QStringList() << 0L;
        QTest::newRow("sólo el diario en minúsculas") << QStringList{"xdiario.dbf"} << QStringList{sc} << 0L;
        // A folder of that name is no table, and no table can take its place.
        QTest::newRow("una carpeta con su nombre") << QStringList({d + "/", sc}) << QStringList{d} << 58L;
    }
    void tablasQueFaltan() {
        QFETCH(QStringList, hay);
        QFETCH(QStringList, faltan);
        const QDir carpeta(Ruta(QStringLiteral("oficina")));
        QStringList previos;
        for (const QString& h : hay) {
            // A name that ends in a slash stands for a folder. It is made and not added to
            // "previos", as it has no bytes to compare later.
            if (h.endsWith(QLatin1Char('/'))) {
                QVERIFY(carpeta.mkdir(h.chopped(1)));
                continue;
            }
            // The originals have their names in capitals, so the name is converted to find them,
            // while the copy keeps the letters of the case.
            const QString original = Fixture(h.toUpper(), QStringLiteral("con-filas"));
            QVERIFY(QFile::copy(original, carpeta.filePath(h)));
            previos << h;
        }
        QTEST(enlace::TablasQueFaltan(carpeta.path()), "faltan");
        const QStringList antes = Todo(carpeta.path());
        const long n = NumeroDeError([&] { enlace::CrearTablasQueFaltan(carpeta.path()); });
        QTEST(n, "error");
        for (const QString& h : previos)
            QCOMPARE(pruebas::BytesDe(carpeta.filePath(h)), pruebas::BytesDe(Fixture(h.toUpper(), QStringLiteral("con-filas"))));
        if (n != 0) {
            // One table could be made and the other not. On an error the folder has to be exactly
            // as before, with neither of them.
            QCOMPARE(Todo(carpeta.path()), antes);
            return;
        }
        QCOMPARE(enlace::TablasQueFaltan(carpeta.path()), QStringList());
        QStringList despues = antes + faltan;
        despues.sort();
        QCOMPARE(Todo(carpeta.path()), despues);
        for (const QString& f : faltan) QCOMPARE(int(dbf::FicheroDBF::Abrir(carpeta.filePath(f)).Registros()), 0);
    }

    // A folder that takes no file, or that is not there: an error, nothing made.
    void carpetaQueNoSeEscribe_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<long>("error");
        QTest::newRow("sin escritura") << "oficina" << true << 75L;
        QTest::newRow("que no existe") << "no-existe" << false << 76L;
    }
    void carpetaQueNoSeEscribe() {
        QFETCH(QString, carpeta);
        QFETCH(bool, cerrada);
        // Optional so that the folder is closed only in the first case and opened again at a
        // chosen moment, not at the end of the function.
        std::optional<pruebas::CarpetaSinEscritura> sinEscritura;
        if (cerrada) {
            sinEscritura.emplace(Ruta(carpeta));
        }
        const long n = NumeroDeError([&] { enlace::CrearTablasQueFaltan(Ruta(carpeta)); });
        // The rights are given back before the checks: a failed check leaves the function, and the
        // next init has to be able to delete the folder.
        sinEscritura.reset();
        QTEST(n, "error");
        QCOMPARE(Todo(Ruta(carpeta)), QStringList());
        // The folder that did not exist must not be made on the way, and the one that did must
        // still be there.
        QCOMPARE(QFileInfo::exists(Ruta(carpeta)), cerrada);
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A run into tables just made writes every field of its rows there.
    void exportarTrasCrear_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<int>("filasDiario");
        QTest::addColumn<int>("filasSubcuentas");
        QTest::addColumn<QStringList>("ultimaFila");  // fields dbfread reads in the journal's last row
        // Three receipts make two journal rows and one subaccount row each. The last row is the
        // treasury's of the third, on the debit side; the invoice field was not assigned and is
        // read as None.
        QTest::newRow("recibos") << enlace::kRecibos << 6 << 3
                                 << QStringList{"ASIEN=3", "SUBCTA=5700001", "CONTRA=4300045", "PTADEBE=1664", "DOCUMENTO=R.3",
                                                "EURODEBE=10.0", "FECHA=2026-03-15", "FACTURA=None"};
        // Three invoices make three rows in each table. The type has a surcharge that the invoice
        // does not charge, so RECEQUIV is 0.0 and the account ends in the rate, 0021.
        QTest::newRow("facturas de venta") << enlace::kFacturasVenta << 9 << 9
                                           << QStringList{"ASIEN=3", "SUBCTA=4770021", "CONTRA=4300045", "PTAHABER=3494",
                                                          "FACTURA=3", "BASEIMPO=16639", "IVA=21.0", "RECEQUIV=0.0",
                                                          "DOCUMENTO=F.3", "MONEDAUSO=2", "EUROHABER=21.0", "BASEEURO=100.0"};
    }
    void exportarTrasCrear() {
        QFETCH(QString, fichero);
        QFETCH(int, filasDiario);
        QFETCH(int, filasSubcuentas);
        QFETCH(QStringList, ultimaFila);
        // This class has no company by default, so it is made here, in a folder that must still be
        // without tables when the check below looks for them.
        pruebas::EmpresaEnEuros();
        gMonedaPrincipal = 2;
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"),
                          {{QStringLiteral("Codigo"), 1}, {QStringLiteral("IVA"), 21.0f}, {QStringLiteral("Recargo"), 5.2f}});
        // Receipts and invoices are stored in both cases with the same numbers, 1 to 3, and
        // "fichero" decides which go. Rows of the other kind would change the counts.
        for (int n = 1; n <= 3; ++n) {
            Recibo(n, 45, 10, QStringLiteral("2026-03-15"));
            pruebas::Documento(enlace::kFacturasVenta, n,
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 15))}, {QStringLiteral("Cliente"), db::Valor(45)}},
                               {{QStringLiteral("A1"), 1, 100, 0, 21}});
        }
        QCOMPARE(enlace::TablasQueFaltan(QDir::currentPath()), QStringList({enlace::kDiario, enlace::kSubcuentas}));
        enlace::CrearTablasQueFaltan(QDir::currentPath());
        QCOMPARE(enlace::EjecutarEnlace(Peticion(fichero, QStringLiteral("1"), QStringLiteral("3"))), 3);
        QCOMPARE(int(Filas(Ruta(enlace::kDiario)).size()), filasDiario);
        const QStringList diario = pruebas::LeerConDbfread(Ruta(enlace::kDiario));
        QCOMPARE(diario.size(), filasDiario);
        const QStringList ultima = diario.last().split(QLatin1Char('|'));
        for (const QString& campo : ultimaFila) QVERIFY2(ultima.contains(campo), qPrintable(campo + " en " + diario.last()));
        const QStringList subcuentas = pruebas::LeerConDbfread(Ruta(enlace::kSubcuentas));
        QCOMPARE(subcuentas.size(), filasSubcuentas);
        QCOMPARE(subcuentas.first(),
                 QStringLiteral("COD=4300045|TITULO=CARPINTERÍA PEÑA|NIF=B45|DOMICILIO=|POBLACION=|PROVINCIA=|CODPOSTAL=08001"));
    }

    // Tables of a system that wrote their names in lower case are the run's tables.
    void nombresEnMinusculas() {
        pruebas::EmpresaEnEuros();
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(1, 45, 10, QStringLiteral("2026-03-15"));
        QVERIFY(QFile::copy(Fixture(enlace::kDiario, QStringLiteral("con-filas")), Ruta(QStringLiteral("xdiario.dbf"))));
        QVERIFY(QFile::copy(Fixture(enlace::kSubcuentas, QStringLiteral("con-filas")), Ruta(QStringLiteral("XSubCta.dbf"))));
        // QFile::copy gives the copy the rights of the original, which may be read only, and the
        // run has to be able to write in these tables.
        for (const QString& f : {QStringLiteral("xdiario.dbf"), QStringLiteral("XSubCta.dbf")})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("1"))), 1);
        QCOMPARE(Columna(Ruta(QStringLiteral("xdiario.dbf")), QStringLiteral("DOCUMENTO")), QStringList({"R.1", "R.1"}));
        QCOMPARE(Columna(Ruta(QStringLiteral("XSubCta.dbf")), QStringLiteral("COD")), QStringList{QStringLiteral("4300045")});
        QStringList tablas = QDir::current().entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Only names that end in .dbf are kept, whatever their letters, which leaves out the
        // company file. In the comparison capitals come before small letters, so XSubCta.dbf goes
        // first.
        tablas.removeIf([](const QString& f) { return !f.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive); });
        QCOMPARE(tablas, QStringList({"XSubCta.dbf", "xdiario.dbf"}));  // none beside them, no temporary
    }

    void mensajes_data() {
        QTest::addColumn<QStringList>("faltan");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("fallo");
        // The messages show the folder with the separators of the system, so the expected text is
        // built the same way and not written out.
        const QString c = QDir::toNativeSeparators(Ruta(QStringLiteral("oficina")));
        // One missing table and two have their own wording, in singular and plural, both in the
        // question and in the failure message.
        QTest::newRow("una") << QStringList{enlace::kSubcuentas}
                             << "No se encuentra el fichero XSUBCTA.DBF en la carpeta " + c +
                                    ".\n¿Desea crearlo vacío, con la estructura estándar de ContaPlus, y continuar el proceso?"
                             << "No se ha podido crear el fichero XSUBCTA.DBF en la carpeta " + c +
                                    ":\nError de acceso a la ruta o el archivo.\nNo se ha exportado nada.";
        QTest::newRow("dos") << QStringList({enlace::kDiario, enlace::kSubcuentas})
                             << "No se encuentran los ficheros XDIARIO.DBF y XSUBCTA.DBF en la carpeta " + c +
                                    ".\n¿Desea crearlos vacíos, con la estructura estándar de ContaPlus, y continuar el proceso?"
                             << "No se han podido crear los ficheros XDIARIO.DBF y XSUBCTA.DBF en la carpeta " + c +
                                    ":\nError de acceso a la ruta o el archivo.\nNo se ha creado ninguno y no se ha exportado nada.";
    }
    void mensajes() {
        QFETCH(QStringList, faltan);
        QTEST(enlace::PreguntaTablasQueFaltan(faltan, Ruta(QStringLiteral("oficina"))), "pregunta");
        // The error text is passed without a final full stop, since the message adds it before its
        // last sentence.
        QTEST(enlace::MensajeTablasNoCreadas(faltan, Ruta(QStringLiteral("oficina")), QStringLiteral("Error de acceso a la ruta o el archivo")),
              "fallo");
    }
};

// The export in a company folder other users of the office may write: what
// another user puts at a table's name or at a temporary's name while the
// export runs touches none of this user's files elsewhere.
class PruebaEnlaceCompartido : public QObject {
    Q_OBJECT

    QString enlaceCarpeta;

    // Uses lstat, which looks at the name itself: with stat, a link planted there would show the
    // rights of the file it leads to. It gives 0 if there is nothing at that name.
    static mode_t Modo(const QString& ruta) {
        struct stat st {};
        return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    // What the export threw (its number and text), or 0.
    static std::pair<long, QString> Exportar(const QString& carpeta) {
        // Both the number and the text are returned, because these cases check that the message
        // names the file concerned. When the export ends well the pair is 0 and an empty text.
        try {
            enlace::EjecutarEnlace(Peticion(enlace::kRecibos, QStringLiteral("1"), QStringLiteral("1"), carpeta));
        } catch (const ErrorSistema& e) {
            return {e.Numero(), e.Descripcion()};
        }
        return {0, QString()};
    }

private slots:
    void init() {
        // QDir::System also lists links that lead nowhere, which an earlier case may have left.
        // Removing a link deletes the link and not the file at its end.
        for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System)) QFile::remove(f);
        QDir(Ruta(QStringLiteral("enlace"))).removeRecursively();
        QDir().mkdir(QStringLiteral("enlace"));
        enlaceCarpeta = Ruta(QStringLiteral("enlace"));
        pruebas::EmpresaEnEuros();
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"));
        // The link folder has its own copies from the start, so that a case can replace any of the
        // four files.
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), enlaceCarpeta);
        Cliente(QStringLiteral("Clientes"), 45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(1, 45, 10, QStringLiteral("2026-03-15"));
    }
    void cleanup() {
        // Removed before the company is closed, since the function refers to variables of a case
        // that has already ended.
        FijarPuntosDeControl({});
        CerrarBaseDatosCompartida();
    }

    // At a step of the export the other user puts a link to this user's
    // ~/.bashrc at the new journal's temporary name (the file written set
    // aside): between the file written and its rights set, the rights go to
    // the file written, never through the name, and nothing is marked; once
    // the marks are committed, the link is never put in the table's place.
    // Either way the export says what happened.
    void temporalCambiado_data() {
        // The two places in braces are filled in later: the name of the temporary is not known
        // until the run has made it.
        QTest::addColumn<QString>("paso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("antes de sus derechos")
            << "tabla escrita"
            << "Otro usuario ha puesto otra cosa en lugar del fichero {temporal} que se estaba escribiendo. No se ha marcado nada ni "
               "se ha puesto nada en su sitio; repita el proceso";
        QTest::newRow("antes de ponerlo en su sitio")
            << "confirmado"
            << "No se puede poner el fichero {diario} en su sitio: el fichero {temporal} no es un fichero corriente de este usuario";
    }
    void temporalCambiado() {
        QFETCH(QString, paso);
        QFETCH(QString, mensaje);
        // Without another user on the system to act as, the case cannot be carried out, and it is
        // skipped with the reason instead of passing without proving anything.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida(true);
        const pruebas::FicheroDelUsuario bashrc(true);
        const QString diario = Ruta(QStringLiteral("XDIARIO.DBF"));
        // The table begins with rights for everyone. The new file has to receive these same
        // rights, so if they went through the planted link they would show on the user's own file.
        QVERIFY(::chmod(QFile::encodeName(diario).constData(), 0666) == 0);
        const QByteArray antes = pruebas::BytesDe(diario);
        const QStringList registros = Registros();
        QString temporal;
        bool plantado = false;
        FijarPuntosDeControl([&](const QString& p) {
            // Acts once, at the chosen step: "temporal" gets its value the first time and closes
            // the way for later passes.
            if (p != paso || !temporal.isEmpty()) return;
            const QStringList t = QDir::current().entryList({QStringLiteral("XDIARIO.DBF.*")}, QDir::Files | QDir::Hidden);
            if (t.size() != 1) return;
            temporal = Ruta(t[0]);
            const QByteArray n = QFile::encodeName(temporal), aparte = QFile::encodeName(Ruta(QStringLiteral("aparte"))),
                             destino = QFile::encodeName(bashrc.Ruta());
            // The other user changes the name of the file just written and puts a link in its
            // place, in one go. The names are passed by value, as bytes ready for the system
            // calls.
            plantado = pruebas::PlantadoPorOtro([n, aparte, destino] {
                return ::rename(n.constData(), aparte.constData()) == 0 && ::symlink(destino.constData(), n.constData()) == 0;
            });
        });
        const auto [numero, descripcion] = Exportar(QString());
        // Checked before anything else: if the link was not planted, the remaining checks would
        // pass without having tested anything.
        QVERIFY(plantado);
        QVERIFY2(bashrc.Intacto(), "los derechos de la tabla han ido al fichero del usuario");
        QCOMPARE(numero, errores::AccesoDenegado);
        QCOMPARE(descripcion, QString(mensaje).replace(QStringLiteral("{temporal}"), temporal).replace(QStringLiteral("{diario}"), diario));
        QVERIFY(!QFileInfo(diario).isSymLink());
        // The old journal keeps its bytes in both cases. In the second the entries were confirmed,
        // but placing them was refused before the table was touched.
        QCOMPARE(pruebas::BytesDe(diario), antes);
        QCOMPARE(Modo(diario), mode_t(0666));
        // The file written kept the table's rights, given through it.
        QCOMPARE(Modo(Ruta(QStringLiteral("aparte"))), mode_t(0666));
        // Compared only for the step before the confirmation; after it the company file has
        // already taken in the work of the run.
        if (paso == QLatin1String("tabla escrita")) QCOMPARE(Registros(), registros);
    }

    // A link the other user put at a table's name, in the working folder or
    // in the link folder, leading into this user's own accounting folder: it
    // is refused by its name, never followed (the table it leads to stays as
    // it was) and never recorded among this user's works' files.
    void enlaceEnLaTabla_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<bool>("enCarpetaDeEnlace");
        QTest::newRow("diario") << QStringLiteral("XDIARIO.DBF") << false;
        QTest::newRow("subcuentas") << QStringLiteral("XSUBCTA.DBF") << false;
        QTest::newRow("copia del diario en la carpeta de enlace") << QStringLiteral("XDIARIO.DBF") << true;
        QTest::newRow("copia de las subcuentas en la carpeta de enlace") << QStringLiteral("XSUBCTA.DBF") << true;
    }
    void enlaceEnLaTabla() {
        QFETCH(QString, tabla);
        QFETCH(bool, enCarpetaDeEnlace);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida(true);
        // Everyone may write in the link folder too, so a link found there could be anybody's, as
        // in the working folder.
        QVERIFY(::chmod(QFile::encodeName(enlaceCarpeta).constData(), 0777) == 0);
        // This user's own accounting folder, no one else's to enter.
        QTemporaryDir propia;
        QVERIFY(propia.isValid());
        pruebas::CopiarFicherosEnlace(QStringLiteral("orden-propio"), propia.path());
        const QString suya = QDir(propia.path()).filePath(tabla);
        // Only this user may read or write the table, so a change in its rights or in its bytes
        // could come only from the run having followed the link.
        QVERIFY(::chmod(QFile::encodeName(suya).constData(), 0600) == 0);
        const QByteArray bytesSuya = pruebas::BytesDe(suya);
        const QString nombre = QDir(enCarpetaDeEnlace ? enlaceCarpeta : QDir::currentPath()).filePath(tabla);
        // The real table goes first, because a link cannot be made over a name that exists.
        QVERIFY(QFile::remove(nombre));
        QVERIFY(pruebas::EnlacePlantado(suya, nombre));
        const QStringList registros = Registros();

        const auto [numero, descripcion] = Exportar(enlaceCarpeta);
        // Contrast with tablasEspeciales, where a link is followed: there nobody else could have
        // put it in the folder, while here other users can write in it.
        QCOMPARE(numero, errores::AccesoDenegado);
        QCOMPARE(descripcion, QStringLiteral("El fichero %1 es un enlace a otro sitio en una carpeta en la que pueden escribir otros usuarios: "
                                             "no se sigue. Quítelo de ahí o cámbiele el nombre y repita el proceso.")
                                  .arg(QDir::toNativeSeparators(nombre)));
        QCOMPARE(pruebas::BytesDe(suya), bytesSuya);
        QCOMPARE(Modo(suya), mode_t(0600));
        QCOMPARE(Ficheros(propia.path()), QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
        // The link is left as it was found. Taking it away is up to the user, as the message says,
        // and the run neither deletes nor replaces it.
        QCOMPARE(QFileInfo(nombre).symLinkTarget(), suya);
        QCOMPARE(Registros(), registros);
        // Nothing of that folder is kept as this user's works' own.
        for (const QString& clave : {QStringLiteral("FicherosTrabajos"), QStringLiteral("CarpetasTrabajos")})
            QVERIFY2(!LeerOpcion(clave).contains(propia.path()), qPrintable(LeerOpcion(clave)));
    }
};

REGISTRAR_PRUEBA(PruebaAsientosEnlace)
REGISTRAR_PRUEBA(PruebaTablasNuevas)
REGISTRAR_PRUEBA(PruebaEjecutarEnlace)
REGISTRAR_PRUEBA(PruebaAsientosFacturas)
REGISTRAR_PRUEBA(PruebaEnlaceFacturas)
REGISTRAR_PRUEBA(PruebaEnlaceCompartido)

}  // namespace PRUEBA_UNICA

#include "tst_EnlaceContaplus.moc"
