// The dBASE reader and writer against the published file layout: header,
// field descriptors, rows with their deletion flag, the end mark and the
// code-page byte, over the files of interchange/contaplus.

#include "interchange/FicherosEnlace.h"
#include "interchange/modFicheroDBF.h"
#include "platform/ErrorSistema.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"
#include "support/DiscoLleno.h"
#include "support/OtroUsuario.h"
#include "support/Pruebas.h"
#include "support/TextosPagina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace PRUEBA_UNICA {

using dbf::EscrituraDBF;
using dbf::FicheroDBF;

namespace {

// The written table in its table's place, as the program's works put it.
void Colocar(const EscrituraDBF& e) {
    // A failed placement becomes an ErrorSistema, so the test stops there instead of going on to
    // compare the old table. The paths are asked of the writer itself, so it must still exist, and
    // the callers run Terminar and Soltar before this.
    if (sistema::ColocarFicheroPropio(e.Temporal(), e.Destino()) != 0)
        throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

using pruebas::NumeroDeError;

// Paths are taken from the current folder at the moment of the call, which is the folder that
// init() clears and that the support code fills with tables.
QString Ruta(const QString& nombre) { return QDir::current().filePath(nombre); }

// Files of the working folder other than the two tables.
QStringList Sobrantes() {
    // Hidden files are listed too, so a temporary file whose name starts with a dot is also
    // noticed. Folders are not listed, and a test that makes one has to look inside it and remove
    // it.
    QStringList r = QDir::current().entryList(QDir::Files | QDir::Hidden);
    r.removeAll(QStringLiteral("XDIARIO.DBF"));
    r.removeAll(QStringLiteral("XSUBCTA.DBF"));
    return r;
}

// The bytes of one field of row 'fila' (from 0) of a table written out.
QByteArray BytesCampo(const QByteArray& fichero, const FicheroDBF& t, int fila, const QString& campo) {
    // The offset of a field counts from the first field, so the 1 added below skips the deletion
    // flag. In a diary with a header of 1057 and rows of 276, ASIEN of row 1 starts at 1057 + 276
    // + 1 + 0 = 1334 and takes 6 bytes.
    const dbf::CampoDBF& c = t.Campo(campo);
    return fichero.mid(t.LongitudCabecera() + fila * t.LongitudRegistro() + 1 + c.desplazamiento, c.longitud);
}

// Header bytes with the date (1 to 3) and the row count (4 to 7) blanked.
QByteArray SinFechaNiCuenta(QByteArray cabecera) {
    // The header is received by value, so blanking it leaves the caller's bytes alone. It must
    // hold at least 8 bytes. What remains comparable is the version byte and everything from byte
    // 8 on.
    for (int i = 1; i < 8; ++i) cabecera[i] = 0;
    return cabecera;
}

}  // namespace

// Tests that write share one cycle: copy a set of tables into the working folder, open one with
// FicheroDBF::Abrir, fill an EscrituraDBF made from it, then call Terminar, Soltar and Colocar in
// that order and look at the bytes on disk. The rows go to a temporary file until Colocar, so a
// writer abandoned halfway must leave the table untouched and no file behind.
class PruebaFicheroDBF : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so no
    // row sees the files of the one before. Folders stay, which is why the tests that make them
    // delete them themselves.
    void init() {
        for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Hidden)) QFile::remove(f);
    }

    // The header lengths follow from the number of fields: 32 bytes, 32 more for each field and
    // one closing byte. So 32 fields give 1057, 7 give 257, 16 give 545 and 31 give 1025.
    void cabeceras_data() {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<int>("registros");
        QTest::addColumn<int>("cabecera");
        QTest::addColumn<int>("registro");
        QTest::addColumn<int>("idioma");
        QTest::addColumn<int>("campos");
        QTest::addColumn<QString>("primero");  // name, type, length, decimals of the first field
        QTest::addColumn<QString>("ultimo");
        const QString diario = QStringLiteral("XDIARIO.DBF"), subcuentas = QStringLiteral("XSUBCTA.DBF");
        const QString asien = QStringLiteral("ASIEN N 6 0"), numeroInv = QStringLiteral("NUMEROINV C 10 0");
        const QString cod = QStringLiteral("COD C 12 0"), postal = QStringLiteral("CODPOSTAL C 5 0");
        QTest::newRow("diario") << QString() << diario << 0 << 1057 << 276 << 3 << 32 << asien << numeroInv;
        QTest::newRow("subcuentas") << QString() << subcuentas << 0 << 257 << 153 << 3 << 7 << cod << postal;
        // The cp850 tables differ from the plain ones in the language byte alone among these
        // columns: 2 instead of 3. The reader picks the code page of the texts by it.
        QTest::newRow("cp850 diario") << "cp850" << diario << 0 << 1057 << 276 << 2 << 32 << asien << numeroInv;
        QTest::newRow("cp850 subcuentas") << "cp850" << subcuentas << 0 << 257 << 153 << 2 << 7 << cod << postal;
        // The count in the header includes deleted rows: it says 3 here, while LeerFilas returns 2
        // for the same table in filasDeUnaExportacionAnterior.
        QTest::newRow("con filas diario") << "con-filas" << diario << 3 << 1057 << 276 << 3 << 32 << asien << numeroInv;
        QTest::newRow("con filas subcuentas") << "con-filas" << subcuentas << 2 << 257 << 153 << 3 << 7 << cod << postal;
        QTest::newRow("orden propio") << "orden-propio" << diario << 0 << 545 << 188 << 3 << 16
                                      << QStringLiteral("CONCEPTO C 25 0") << QStringLiteral("MONEDAUSO C 1 0");
        // One field less takes 32 bytes from the header, 1057 to 1025, and its 16 columns from the
        // row, 276 to 260.
        QTest::newRow("falta campo") << "falta-campo" << diario << 0 << 1025 << 260 << 3 << 31 << asien << numeroInv;
        // The header keeps its length because a narrower field still takes one descriptor. The row
        // loses 8 bytes, 276 to 268, which is PTADEBE going from 12 places to 4.
        QTest::newRow("número estrecho") << "numero-estrecho" << diario << 0 << 1057 << 268 << 3 << 32 << asien << numeroInv;
        // Opening succeeds and reports the 3 rows the header declares, even though they are not
        // all there. It is reading the rows that fails, as errores() checks.
        QTest::newRow("filas cortadas") << "filas-cortadas" << diario << 3 << 1057 << 276 << 3 << 32 << asien << numeroInv;
    }
    void cabeceras() {
        QFETCH(QString, variante);
        QFETCH(QString, fichero);
        // The table is opened where it is kept, without a copy, since nothing here writes to it.
        const FicheroDBF t = FicheroDBF::Abrir(QDir(pruebas::CarpetaFicherosEnlace(variante)).filePath(fichero));
        // 0x03 is the version byte of a dBASE III table without a memo file.
        QCOMPARE(int(t.Version()), 0x03);
        QCOMPARE(t.Fecha(), QDate(2000, 1, 1));
        QTEST(int(t.Registros()), "registros");
        QTEST(t.LongitudCabecera(), "cabecera");
        QTEST(t.LongitudRegistro(), "registro");
        QTEST(int(t.ByteIdioma()), "idioma");
        QTEST(int(t.Campos().size()), "campos");
        // Name, type, length and decimals are joined into one text such as "ASIEN N 6 0", so a
        // single comparison covers the whole descriptor and a failure shows all of it.
        auto describir = [](const dbf::CampoDBF& c) {
            return QStringLiteral("%1 %2 %3 %4").arg(c.nombre, QString(QLatin1Char(c.tipo))).arg(c.longitud).arg(c.decimales);
        };
        QTEST(describir(t.Campos().front()), "primero");
        QTEST(describir(t.Campos().back()), "ultimo");
        // The offsets follow the lengths, and the row is the flag and the fields.
        int desplazamiento = 0;
        // ASIEN, 6 wide, sits at 0 and so the second field must sit at 6. The last sum for the
        // diary is 275, and the flag makes it 276.
        for (const dbf::CampoDBF& c : t.Campos()) {
            QCOMPARE(c.desplazamiento, desplazamiento);
            desplazamiento += c.longitud;
        }
        QCOMPARE(desplazamiento + 1, t.LongitudRegistro());
    }

    // A sample with the four column types in use, D, N, C and L, and with numbers of 0, 2 and 6
    // decimals, so that a descriptor read one byte off shows up.
    void camposDelDiario() {
        const FicheroDBF t = FicheroDBF::Abrir(QDir(pruebas::CarpetaFicherosEnlace()).filePath(QStringLiteral("XDIARIO.DBF")));
        const struct {
            const char* nombre;
            char tipo;
            int longitud, decimales;
        } esperados[] = {{"FECHA", 'D', 8, 0}, {"PTADEBE", 'N', 12, 0}, {"CONCEPTO", 'C', 25, 0}, {"IVA", 'N', 5, 2},
                         {"DOCUMENTO", 'C', 6, 0}, {"EURODEBE", 'N', 16, 2}, {"NOCONV", 'L', 1, 0}, {"CAMBIO", 'N', 16, 6}};
        for (const auto& e : esperados) {
            const dbf::CampoDBF& c = t.Campo(QString::fromLatin1(e.nombre));
            QCOMPARE(c.tipo, e.tipo);
            QCOMPARE(c.longitud, e.longitud);
            QCOMPARE(c.decimales, e.decimales);
        }
        // Field names are looked up without regard to letter case. An unknown name gives -1 here
        // and raises no error, so a caller that uses the result as an index has to be sure of the
        // name first.
        QCOMPARE(t.IndiceCampo(QStringLiteral("ptadebe")), t.IndiceCampo(QStringLiteral("PTADEBE")));
        QCOMPARE(t.IndiceCampo(QStringLiteral("NOEXISTE")), -1);
    }

    // The live rows in order, the deleted one skipped; text read in Windows-1252.
    void filasDeUnaExportacionAnterior() {
        const QDir d(pruebas::CarpetaFicherosEnlace(QStringLiteral("con-filas")));
        const FicheroDBF diario = FicheroDBF::Abrir(d.filePath(QStringLiteral("XDIARIO.DBF")));
        const std::vector<dbf::FilaDBF> filas = diario.LeerFilas();
        QCOMPARE(int(filas.size()), 2);
        // Rows are numbered from 0 among the live ones, not by their place in the file. The name
        // must exist in the table: a -1 from IndiceCampo would turn into a huge index in the cast.
        auto valor = [&](int fila, const char* campo) {
            return filas[static_cast<std::size_t>(fila)][static_cast<std::size_t>(diario.IndiceCampo(QString::fromLatin1(campo)))];
        };
        QCOMPARE(valor(0, "SUBCTA").Texto(), QStringLiteral("4300045"));
        QCOMPARE(valor(1, "SUBCTA").Texto(), QStringLiteral("4770021"));
        QCOMPARE(valor(0, "ASIEN").Entero(), 1);
        QCOMPARE(valor(0, "FECHA").Fecha(), QDate(2024, 3, 15));
        // PTADEBE has no decimals and is read as a whole number, while IVA and EURODEBE, with 2,
        // are read as doubles.
        QCOMPARE(valor(0, "PTADEBE").Entero(), 20133);
        QCOMPARE(valor(1, "PTAHABER").Entero(), 3494);
        QCOMPARE(valor(1, "IVA").Doble(), 21.0);
        QCOMPARE(valor(0, "EURODEBE").Doble(), 121.0);
        QCOMPARE(valor(0, "DOCUMENTO").Texto(), QStringLiteral("F.1000"));
        // These columns hold no value in this row. They must come back as null, so that a missing
        // logical is not taken for false nor a missing number for 0.
        QVERIFY(valor(0, "NOCONV").EsNulo());
        QVERIFY(valor(0, "DEPARTA").EsNulo());
        QVERIFY(valor(0, "CAMBIO").EsNulo());

        const FicheroDBF subcuentas = FicheroDBF::Abrir(d.filePath(QStringLiteral("XSUBCTA.DBF")));
        const std::vector<dbf::FilaDBF> s = subcuentas.LeerFilas();
        // The header of this table declares 2 rows and one of them is deleted.
        QCOMPARE(int(s.size()), 1);
        // Position 1 is TITULO, 4 is POBLACION and 6 is CODPOSTAL. The accented letters show that
        // the page was applied, and the exact match shows that the blanks filling the column are
        // taken off.
        QCOMPARE(s[0][1].Texto(), QStringLiteral("CARPINTERÍA PEÑA"));
        QCOMPARE(s[0][4].Texto(), QStringLiteral("Logroño"));
        QCOMPARE(s[0][6].Texto(), QStringLiteral("26001"));
    }

    // Emptying leaves no row, live or deleted: the header, 0x0D and 0x1A. A
    // table that is a symbolic link is emptied where the link leads, and the
    // link stays.
    void vaciar_data() {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<bool>("enlazada");
        QTest::newRow("diario con filas") << "con-filas" << "XDIARIO.DBF" << false;
        QTest::newRow("subcuentas con filas") << "con-filas" << "XSUBCTA.DBF" << false;
        // Emptying needs the old header and none of the old rows, so a table whose rows end too
        // soon can still be emptied.
        QTest::newRow("filas cortadas") << "filas-cortadas" << "XDIARIO.DBF" << false;
        QTest::newRow("vacío") << QString() << "XDIARIO.DBF" << false;
        QTest::newRow("diario enlazado") << "con-filas" << "XDIARIO.DBF" << true;
    }
    void vaciar() {
        QFETCH(QString, variante);
        QFETCH(QString, fichero);
        QFETCH(bool, enlazada);
        pruebas::CopiarFicherosEnlace(variante);
        const QString otra = Ruta(QStringLiteral("otra"));
        // init() removes no folders, so one left by an interrupted run would make the mkdir below
        // fail.
        QDir(otra).removeRecursively();
        // A failing QVERIFY or QCOMPARE returns from the function at once; the guard removes the
        // folder on that way out as well.
        const auto quitar = qScopeGuard([&] { QDir(otra).removeRecursively(); });
        if (enlazada) {
            // A link relative to its own folder, as one is usually made.
            QVERIFY(QDir().mkdir(otra));
            // The real table moves into the other folder and the link takes over its name, so the
            // rest of the test uses the same path in both cases.
            QVERIFY(QFile::rename(Ruta(fichero), QDir(otra).filePath(fichero)));
            QVERIFY(QFile::link(QStringLiteral("otra/") + fichero, Ruta(fichero)));
        }
        const QByteArray antes = pruebas::BytesDe(Ruta(fichero));
        // The open table is kept beyond the writer's block because its header length is what the
        // new bytes are measured with afterwards.
        const FicheroDBF t = FicheroDBF::Abrir(Ruta(fichero));
        {
            // A fixed date is passed so that the header can be checked against it whatever the day
            // of the run.
            EscrituraDBF e(t, QDate(2026, 12, 15));
            // Terminar completes the temporary file and Colocar moves it over the table, so
            // swapping them would put an incomplete table in place. Colocar is inside the block
            // because it asks the writer for both paths.
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        const QByteArray despues = pruebas::BytesDe(Ruta(fichero));
        // The one byte after the header is the end mark. For the diary that is 1057 + 1 = 1058
        // bytes, which leaves no room for a row, not even the deleted one.
        QCOMPARE(despues.size(), t.LongitudCabecera() + 1);
        QCOMPARE(despues.back(), char(0x1A));
        // Field descriptors, language byte and the closing 0x0D must come through byte for byte.
        // Date and row count are left out because they are meant to change.
        QCOMPARE(SinFechaNiCuenta(despues.left(t.LongitudCabecera())), SinFechaNiCuenta(antes.left(t.LongitudCabecera())));
        const FicheroDBF v = FicheroDBF::Abrir(Ruta(fichero));
        QCOMPARE(int(v.Registros()), 0);
        QCOMPARE(v.Fecha(), QDate(2026, 12, 15));
        QVERIFY(v.LeerFilas().empty());
        QCOMPARE(Sobrantes(), QStringList());
        // Had the new file been put on the link's own name, the link would have become an ordinary
        // file and the real table would still have its rows.
        QCOMPARE(QFileInfo(Ruta(fichero)).isSymLink(), enlazada);
        // Sobrantes looks only at the working folder, so a temporary file left beside the real
        // table has to be searched for here.
        if (enlazada) QCOMPARE(QDir(otra).entryList(QDir::Files | QDir::Hidden), QStringList({fichero}));
    }

    // Every byte of two written rows, field by field, and the header around them.
    void bytesEscritos() {
        pruebas::CopiarFicherosEnlace();
        const QByteArray antes = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const FicheroDBF t = FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF")));
        const QDate hoy = QDate::currentDate();
        {
            // With no date given, the header takes the current day, which is compared with bytes 1
            // to 3 further down.
            EscrituraDBF e(t);
            e.AddNew();
            e.Asignar(QStringLiteral("ASIEN"), db::Valor(12));
            e.Asignar(QStringLiteral("FECHA"), db::Valor(QDate(2026, 3, 5)));
            e.Asignar(QStringLiteral("SUBCTA"), QStringLiteral("4300045"));
            e.Asignar(QStringLiteral("PTADEBE"), db::Valor(1663.5));  // half away from zero
            e.Asignar(QStringLiteral("IVA"), db::Valor(21.0));
            e.Asignar(QStringLiteral("RECEQUIV"), db::Valor(-5.2));
            e.Asignar(QStringLiteral("EURODEBE"), db::Valor(10.005));
            e.Asignar(QStringLiteral("DOCUMENTO"), QStringLiteral("R.1234567"));  // cut to its 6
            e.Asignar(QStringLiteral("NOCONV"), db::Valor(true));
            e.Update();
            // The second row starts blank. SUBCTA was set in the first and not in this one, and
            // the table of expected bytes wants it empty here.
            e.AddNew();
            e.Asignar(QStringLiteral("ASIEN"), db::Valor(0));
            // A null date is written as eight blanks, not as zeros.
            e.Asignar(QStringLiteral("FECHA"), db::Valor::Nulo());
            e.Asignar(QStringLiteral("NOCONV"), db::Valor(false));
            // It rounds to zero and the sign has to go with it: the column reads "0", not "-0".
            e.Asignar(QStringLiteral("PTAHABER"), db::Valor(-0.4));
            e.Update();
            // The rows are counted as Update closes them, before the table is finished.
            QCOMPARE(int(e.Filas()), 2);
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        const QByteArray b = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        // Header, two rows and the end mark: 1057 + 552 + 1 = 1610 bytes.
        QCOMPARE(b.size(), 1057 + 2 * 276 + 1);
        QCOMPARE(b.back(), char(0x1A));
        QCOMPARE(b[0], antes[0]);
        // The year is kept as the years since 1900, so 2026 is 126. The byte is read as unsigned
        // because from 2028 on the value passes 127 and a signed char would turn negative.
        QCOMPARE(int(static_cast<unsigned char>(b[1])), hoy.year() - 1900);
        QCOMPARE(int(b[2]), hoy.month());
        QCOMPARE(int(b[3]), hoy.day());
        // The row count is four bytes with the lowest first. The length is given to QByteArray
        // because the text would otherwise end at its first zero byte.
        QCOMPARE(b.mid(4, 4), QByteArray("\x02\x00\x00\x00", 4));
        // From byte 8 to the end of the header nothing may differ from the table that was there:
        // language byte, field descriptors and closing mark.
        QCOMPARE(b.mid(8, 1057 - 8), antes.mid(8, 1057 - 8));
        // A blank flag marks a live row; dBASE marks a deleted one with an asterisk.
        QCOMPARE(b[1057], ' ');
        QCOMPARE(b[1057 + 276], ' ');
        const struct {
            int fila;
            const char* campo;
            const char* bytes;
        } campos[] = {
            {0, "ASIEN", "    12"},
            {0, "FECHA", "20260305"},
            {0, "SUBCTA", "4300045     "},
            {0, "CONTRA", "            "},
            {0, "PTADEBE", "        1664"},
            {0, "IVA", "21.00"},
            {0, "RECEQUIV", "-5.20"},
            {0, "EURODEBE", "           10.01"},
            {0, "DOCUMENTO", "R.1234"},
            {0, "NOCONV", "T"},
            {0, "CAMBIO", "                "},
            {0, "NUMEROINV", "          "},
            {1, "ASIEN", "     0"},
            {1, "FECHA", "        "},
            {1, "NOCONV", "F"},
            {1, "PTAHABER", "           0"},
            {1, "SUBCTA", "            "},
        };
        // Numbers stand to the right of their column and texts to the left. Columns never
        // assigned, such as CONTRA and CAMBIO, are all blanks, so an absent number is not written
        // as 0.
        for (const auto& c : campos)
            QCOMPARE(BytesCampo(b, t, c.fila, QString::fromLatin1(c.campo)), QByteArray(c.bytes));
        QCOMPARE(Sobrantes(), QStringList());
    }

    // A text with characters the table's page lacks: one byte a character,
    // as the bank files write them; a column is filled and measured by those
    // bytes, so a text of its width in characters fits whole.
    void fueraDeLaPagina_data() { pruebas::FilasFueraDePagina(); }
    // The texts and the bytes expected of them come from a list in the test support.
    void fueraDeLaPagina() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        pruebas::CopiarFicherosEnlace();
        const FicheroDBF t = FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF")));
        QVERIFY(t.Pagina() == PaginaCodigos::Windows1252);
        const int documento = t.Campo(QStringLiteral("DOCUMENTO")).longitud;
        // The filler completes DOCUMENTO to its exact width: with a text of 2 bytes in a column of
        // 6, four "x" go before it. The bytes in the list must therefore not be longer than the
        // column.
        const QString relleno(documento - static_cast<int>(bytes.size()), QLatin1Char('x'));
        {
            EscrituraDBF e(t);
            e.AddNew();
            e.Asignar(QStringLiteral("CONCEPTO"), texto);
            // With false as the last argument a text that is too long is an error instead of being
            // cut. No error here means the width was measured in bytes of the page; a count of
            // UTF-8 bytes, for example, could exceed it.
            QCOMPARE(NumeroDeError([&] { e.Asignar(QStringLiteral("DOCUMENTO"), relleno + texto, false); }), 0L);
            e.Update();
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        const QByteArray b = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        // The same text in a wider column is followed by blanks up to the column's width.
        QCOMPARE(BytesCampo(b, t, 0, QStringLiteral("CONCEPTO")), bytes.leftJustified(t.Campo(QStringLiteral("CONCEPTO")).longitud, ' '));
        QCOMPARE(BytesCampo(b, t, 0, QStringLiteral("DOCUMENTO")), relleno.toLatin1() + bytes);
    }

    // A number column's text is what the general formatter writes of the
    // rounded value, including where the short path gives way to it.
    void cifrasColumna_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("cero") << 0.0 << 2 << QByteArray("0.00");
        QTest::newRow("cero sin decimales") << 0.0 << 0 << QByteArray("0");
        QTest::newRow("menos que una unidad") << 0.05 << 2 << QByteArray("0.05");
        QTest::newRow("negativo pequeño") << -0.004 << 3 << QByteArray("-0.004");
        QTest::newRow("medio hacia fuera") << 10.005 << 2 << QByteArray("10.01");
        QTest::newRow("pesetas") << 166386.0 << 0 << QByteArray("166386");
        QTest::newRow("negativo") << -1234.5 << 2 << QByteArray("-1234.50");
        QTest::newRow("quince decimales") << 0.1 << 15 << QByteArray("0.100000000000000");
        // Fifteen significant digits are kept (see Redondear).
        QTest::newRow("quince cifras bajo 2^50") << 112589990684262.0 << 0 << QByteArray("112589990684262");
        // In hundredths this is 1234567890123450, above 2^50 = 1125899906842624, whereas the row
        // before stays below that limit.
        QTest::newRow("sobre 2^50 en centésimas") << 12345678901234.5 << 2 << QByteArray("12345678901234.50");
        QTest::newRow("grande con decimales") << 123456789012.34 << 4 << QByteArray("123456789012.3400");
        QTest::newRow("dieciséis decimales") << 0.25 << 16 << QByteArray("0.2500000000000000");
    }
    void cifrasColumna() {
        QFETCH(double, x);
        QFETCH(int, decimales);
        QFETCH(QByteArray, texto);
        // Fixed notation of the largest double takes 309 digits before the point, so 400 bytes
        // leave room for the sign and the decimals as well.
        char bytes[400];
        // The value is rounded to the column's decimals first and then written. The result is like
        // that of std::to_chars: an end pointer and an error code, with no closing zero, so the
        // length is the difference of the pointers.
        const auto fin = dbf::CifrasColumna(bytes, bytes + sizeof bytes, dbf::RedondeoColumna(x, decimales), decimales);
        QVERIFY(fin.ec == std::errc());
        QCOMPARE(QByteArray(bytes, int(fin.ptr - bytes)), texto);
        char general[400];
        // The expected text is checked against the standard formatter too, so a wrong entry in the
        // list cannot pass for the right answer.
        const auto g = std::to_chars(general, general + sizeof general, dbf::RedondeoColumna(x, decimales), std::chars_format::fixed, decimales);
        QCOMPARE(QByteArray(general, int(g.ptr - general)), texto);
    }
    void cifrasColumnaComoElFormateador() {
        // Amounts, rates and quantities of every size a file keeps, each
        // rounded as a column rounds it, against std::to_chars.
        std::uint64_t semilla = 88172645463325252ull;
        // A xorshift generator with a fixed start, so each run goes through the same numbers and a
        // difference can be repeated. Its state must not be zero, or it would give zeros for ever.
        auto siguiente = [&] {
            semilla ^= semilla << 13;
            semilla ^= semilla >> 7;
            semilla ^= semilla << 17;
            return semilla;
        };
        int distintos = 0;
        for (int n = 0; n < 200000; ++n) {
            // From 0 to 7 decimals.
            const int decimales = static_cast<int>(siguiente() % 8);
            // The remainder goes from 0 to 15, so the scale goes from 10^-4 to 10^11.
            const double escala = std::pow(10.0, static_cast<double>(siguiente() % 16) - 4);
            // A number from -1 to 1 in steps of a millionth, times the scale. A remainder of
            // 1500000 with a scale of 1000 gives 0.5 * 1000 = 500.
            const double x = (static_cast<double>(siguiente() % 2000001) - 1000000.0) / 1000000.0 * escala;
            const double r = dbf::RedondeoColumna(x, decimales);
            char a[400], b[400];
            const auto fa = dbf::CifrasColumna(a, a + sizeof a, r, decimales);
            const auto fb = std::to_chars(b, b + sizeof b, r, std::chars_format::fixed, decimales);
            // The count goes up only when the texts differ, since it stands after the &&. All
            // differences are counted but just the first five are printed.
            if (QByteArray(a, int(fa.ptr - a)) != QByteArray(b, int(fb.ptr - b)) && ++distintos <= 5)
                qWarning("%.17g a %d decimales: %s frente a %s", x, decimales, QByteArray(a, int(fa.ptr - a)).constData(),
                         QByteArray(b, int(fb.ptr - b)).constData());
        }
        QCOMPARE(distintos, 0);
    }
    // Whole numbers, written without the rounding step, read as the rounded ones.
    void enterosEnColumna_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("x");
        QTest::addColumn<QByteArray>("bytes");
        // Minus zero equals zero in a comparison, yet a formatter writes its sign; the column must
        // show a plain 0.
        QTest::newRow("menos cero") << "PTADEBE" << -0.0 << QByteArray("           0");
        QTest::newRow("menos cero con decimales") << "EURODEBE" << -0.0 << QByteArray("            0.00");
        QTest::newRow("entero con decimales") << "EURODEBE" << -7.0 << QByteArray("           -7.00");
        // Twelve digits take the whole width of the column, with no blank in front.
        QTest::newRow("doce cifras") << "PTADEBE" << 123456789012.0 << QByteArray("123456789012");
        // This one is not whole, so it has to go through the rounding, which brings it to 42.
        QTest::newRow("casi entero") << "PTADEBE" << 41.999999999 << QByteArray("          42");
    }
    // The value goes through the whole writer and is read from the file's bytes, so the blanks on
    // the left are checked along with the digits.
    void enterosEnColumna() {
        QFETCH(QString, campo);
        QFETCH(double, x);
        QFETCH(QByteArray, bytes);
        pruebas::CopiarFicherosEnlace();
        const FicheroDBF t = FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF")));
        {
            EscrituraDBF e(t);
            e.AddNew();
            e.Asignar(campo, db::Valor(x));
            e.Update();
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        QCOMPARE(BytesCampo(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), t, 0, campo), bytes);
    }
    void cifrasColumnaSinSitio() {
        char texto[4];
        // "12.50" needs five characters and there are four, so the error code must say so. "1.50"
        // below takes exactly four and fits, since no closing zero is written.
        QVERIFY(dbf::CifrasColumna(texto, texto + sizeof texto, 12.5, 2).ec == std::errc::value_too_large);
        QVERIFY(dbf::CifrasColumna(texto, texto + sizeof texto, 1.5, 2).ec == std::errc());
    }

    // Rows follow the file's own order, widths and decimals.
    void ordenPropio() {
        pruebas::CopiarFicherosEnlace(QStringLiteral("orden-propio"));
        const FicheroDBF t = FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF")));
        {
            EscrituraDBF e(t);
            e.AddNew();
            // PTADEBE has 2 decimals in this table, so the amount keeps its cents; the usual
            // diary, with none, would store 1664.
            e.Asignar(QStringLiteral("PTADEBE"), db::Valor(1663.86));
            e.Asignar(QStringLiteral("DOCUMENTO"), QStringLiteral("R.1234567"));
            e.Asignar(QStringLiteral("ASIEN"), db::Valor(3));
            e.Update();
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        const QByteArray b = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        // The first row starts right after the header of 545 bytes. Positions in it are one more
        // than the field offsets because byte 0 is the deletion flag.
        const QByteArray fila = b.mid(545, 188);
        QCOMPARE(fila.mid(1, 25), QByteArray(25, ' '));                   // CONCEPTO first
        QCOMPARE(fila.mid(26, 10), QByteArray("R.1234567 "));             // DOCUMENTO C 10 holds it whole
        QCOMPARE(fila.mid(36, 6), QByteArray("     3"));                  // ASIEN
        QCOMPARE(BytesCampo(b, t, 0, QStringLiteral("PTADEBE")), QByteArray("         1663.86"));
        // The widths of the eight fields before it, which add up to 105. The amount is thus placed
        // by this file's descriptors and not by the order of the usual diary.
        QCOMPARE(t.Campo(QStringLiteral("PTADEBE")).desplazamiento, 25 + 10 + 6 + 8 + 12 + 12 + 16 + 16);
    }

    // Text in the file's code page.
    void paginaDeCodigos_data() {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QByteArray>("bytes");
        // The literal is split because "A" is also a hexadecimal digit and would be read as part
        // of the escape before it. The letter Ñ is D1 in Windows-1252 and A5 in page 850.
        QTest::newRow("Windows-1252") << QString() << QByteArray("PE\xD1" "A");
        QTest::newRow("850") << "cp850" << QByteArray("PE\xA5" "A");
    }
    void paginaDeCodigos() {
        QFETCH(QString, variante);
        QFETCH(QByteArray, bytes);
        pruebas::CopiarFicherosEnlace(variante);
        const FicheroDBF t = FicheroDBF::Abrir(Ruta(QStringLiteral("XSUBCTA.DBF")));
        {
            EscrituraDBF e(t);
            e.AddNew();
            e.Asignar(QStringLiteral("TITULO"), QStringLiteral("PEÑA"));
            e.Update();
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        const QByteArray b = pruebas::BytesDe(Ruta(QStringLiteral("XSUBCTA.DBF")));
        // Only the first four bytes are compared, the rest of the column being blanks.
        QCOMPARE(BytesCampo(b, t, 0, QStringLiteral("TITULO")).left(4), bytes);
        // Reading must undo the conversion with the same page, so both tables give back the same
        // text although their bytes differ.
        QCOMPARE(FicheroDBF::Abrir(Ruta(QStringLiteral("XSUBCTA.DBF"))).LeerFilas().at(0).at(1).Texto(), QStringLiteral("PEÑA"));
    }

    // An expected 0 stands for no error. Several rows come in pairs on either side of a limit, so
    // that a check moved by one place makes one of the two fail.
    void errores_data() {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("campo");  // empty: the open fails; "*": the read
        QTest::addColumn<db::Valor>("valor");
        QTest::addColumn<bool>("cortar");
        QTest::addColumn<int>("error");
        const db::Valor nada;
        QTest::newRow("no es dBASE") << "no-dbf" << "XDIARIO.DBF" << QString() << nada << true << 3343;
        QTest::newRow("cabecera cortada") << "cabecera-cortada" << "XDIARIO.DBF" << QString() << nada << true << 3343;
        QTest::newRow("fichero que falta") << QString() << "XNADA.DBF" << QString() << nada << true << 3024;
        QTest::newRow("filas cortadas") << "filas-cortadas" << "XDIARIO.DBF" << "*" << nada << true << 3343;
        QTest::newRow("campo que falta") << "falta-campo" << "XDIARIO.DBF" << "BASEEURO" << db::Valor(1.0) << true << 3265;
        // Five digits for the four places that PTADEBE has in this table. A number is never cut,
        // even with "cortar" set, because losing a digit would change the amount.
        QTest::newRow("número que no cabe") << "numero-estrecho" << "XDIARIO.DBF" << "PTADEBE" << db::Valor(20133) << true << 3349;
        // The width is checked after rounding: 9999.4 becomes 9999 and takes the four places.
        QTest::newRow("cabe justo") << "numero-estrecho" << "XDIARIO.DBF" << "PTADEBE" << db::Valor(9999.4) << true << 0;
        // The sign takes a place too: "-1000" is five characters.
        QTest::newRow("negativo que no cabe") << "numero-estrecho" << "XDIARIO.DBF" << "PTADEBE" << db::Valor(-1000) << true << 3349;
        // Thirteen characters for a column of 12, with cutting not allowed. The next row has
        // twelve and goes in.
        QTest::newRow("código largo") << QString() << "XSUBCTA.DBF" << "COD" << db::Valor("4300000000045") << false << 3163;
        QTest::newRow("código justo") << QString() << "XSUBCTA.DBF" << "COD" << db::Valor("430000000045") << false << 0;
        // Six characters for a column of 5: with cutting allowed the text is shortened and no
        // error is raised.
        QTest::newRow("texto largo cortado") << QString() << "XSUBCTA.DBF" << "CODPOSTAL" << db::Valor("123456") << true << 0;
    }
    void errores() {
        QFETCH(QString, variante);
        QFETCH(QString, fichero);
        QFETCH(QString, campo);
        QFETCH(db::Valor, valor);
        QFETCH(bool, cortar);
        pruebas::CopiarFicherosEnlace(variante);
        const long n = NumeroDeError([&] {
            const FicheroDBF t = FicheroDBF::Abrir(Ruta(fichero));
            // Abrir should already have thrown for these rows. If it did not, this return gives 0
            // and the comparison with the expected number fails.
            if (campo.isEmpty()) return;
            if (campo == QLatin1String("*")) {
                // The rows cannot be read, yet the table can be emptied.
                EscrituraDBF vaciado(t);
                vaciado.Terminar();
                t.LeerFilas();
                return;
            }
            // The writer is destroyed with its row still open and without Terminar or Colocar, so
            // the check after it shows that an abandoned writer takes its temporary file away.
            EscrituraDBF e(t);
            e.AddNew();
            e.Asignar(campo, valor, cortar);
        });
        QTEST(int(n), "error");
        QCOMPARE(Sobrantes(), QStringList());
    }

    // A table the user may not write is not replaced, though its folder would
    // take a new file: for another desk's account the file's rights refuse
    // it; the administrator writes past the rights and meets a read-only
    // mount of the file alone, or where none can be made, the program's own
    // refusal of writes there.
    void soloLectura_data() {
        QTest::addColumn<bool>("otroUsuario");
        QTest::newRow("otro usuario") << true;
        QTest::newRow("administrador") << false;
    }
    void soloLectura() {
        QFETCH(bool, otroUsuario);
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"));
        const QString ruta = Ruta(QStringLiteral("XDIARIO.DBF"));
        if (otroUsuario) {
            // Acting as another account is not possible everywhere; the support code gives the
            // reason and the row is skipped instead of failing.
            if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
            const pruebas::CarpetaCompartida compartida(true);
            QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([ruta](const std::function<void()>&) {
                // The other account answers with its exit code: 2 if the rights do not bind it,
                // which would make the test mean nothing, 1 if the error is not the expected one
                // and 0 if all is well.
                if (QFileInfo(ruta).isWritable()) return 2;
                return NumeroDeError([&] { EscrituraDBF e(FicheroDBF::Abrir(ruta)); }) == 3027L ? 0 : 1;
            }));
            const int fin = otro.Fin();
            // Being unable to act as the other user is reported apart from a wrong answer of the
            // writer.
            QVERIFY2(fin != pruebas::kSinOtroUsuario, "no se ha podido actuar como otro usuario en la carpeta de trabajo");
            QCOMPARE(fin, 0);
        } else {
            QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            std::optional<pruebas::SoloLectura> cerrado;
            // For an ordinary account the rights just set are enough. The administrator still sees
            // the file as writable, so the stronger closing is applied, and it has to last until
            // the checks below are done.
            if (QFileInfo(ruta).isWritable()) cerrado.emplace(ruta);
            QVERIFY(!sistema::SePuedeEscribir(ruta));
            // The refusal comes while the writer is being made, so no work is lost on rows that
            // could never be put in place.
            QCOMPARE(NumeroDeError([&] { EscrituraDBF e(FicheroDBF::Abrir(ruta)); }), 3027L);
        }
        QCOMPARE(Sobrantes(), QStringList());
    }

    // The message has to name the column, since the number alone does not tell the user which
    // amount is too large. Reaching QFAIL means the five digits were accepted in four places.
    void descripcionDelError() {
        pruebas::CopiarFicherosEnlace(QStringLiteral("numero-estrecho"));
        try {
            EscrituraDBF e(FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF"))));
            e.AddNew();
            e.Asignar(QStringLiteral("PTADEBE"), db::Valor(20133));
            QFAIL("sin error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Descripcion(), QStringLiteral("Desbordamiento del campo numérico 'PTADEBE'"));
        }
    }

    // A row that does not fit at the third: the table as it was, no temporary file.
    void desbordaEnLaTercera() {
        pruebas::CopiarFicherosEnlace(QStringLiteral("numero-estrecho"));
        // An unrelated table stands in the folder to show that clearing the temporary file takes
        // away nothing else.
        QFile::copy(QDir(pruebas::CarpetaFicherosEnlace(QStringLiteral("con-filas"))).filePath(QStringLiteral("XSUBCTA.DBF")),
                    Ruta(QStringLiteral("OTRA.DBF")));
        const QByteArray antes = pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF")));
        const long n = NumeroDeError([] {
            EscrituraDBF e(FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF"))));
            // 10 and 9999 fit in the four places and their rows are closed; 10000 fails in
            // Asignar. The exception destroys the writer with two rows already taken and Terminar
            // never reached.
            for (int importe : {10, 9999, 10000}) {
                e.AddNew();
                e.Asignar(QStringLiteral("PTADEBE"), db::Valor(importe));
                e.Update();
            }
            e.Terminar();
        });
        QCOMPARE(n, 3349L);
        QCOMPARE(pruebas::BytesDe(Ruta(QStringLiteral("XDIARIO.DBF"))), antes);
        QCOMPARE(Sobrantes(), QStringList{QStringLiteral("OTRA.DBF")});
    }

    // A new table gets the rights the user's umask gives a new file, never
    // more: under 077 it is his alone.
    void tablaVaciaConLaMascara_data() {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<int>("derechos");
        // The rights are those of a new file, 0666, less the bits of the mask: 077 leaves 0600 and
        // 002 leaves 0664. The numbers are octal.
        QTest::newRow("077") << 077 << 0600;
        QTest::newRow("002, la oficina en un grupo") << 002 << 0664;
    }
    void tablaVaciaConLaMascara() {
        QFETCH(int, mascara);
        QFETCH(int, derechos);
        // The mask belongs to the whole process, so the guard below has to restore it even when a
        // comparison fails, or later tests would create their files with it.
        const mode_t antes = ::umask(static_cast<mode_t>(mascara));
        const auto restaurar = qScopeGuard([&] {
            ::umask(antes);
            QFile::remove(Ruta(QStringLiteral("NUEVA.DBF")));
        });
        dbf::CrearTablasVacias({{Ruta(QStringLiteral("NUEVA.DBF")), {{QStringLiteral("COD"), 'C', 5, 0}}}});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(Ruta(QStringLiteral("NUEVA.DBF"))).constData(), &st), 0);
        // The mask 07777 drops the file type and keeps the permission bits, the special ones
        // included, so an unexpected one of those would fail as well.
        QCOMPARE(int(st.st_mode & 07777), derechos);
    }

    // An empty table made from a field list: read back by this reader and by
    // dbfread with its layout and no rows, and it takes rows as any table.
    void tablaVacia() {
        // One column of each type the diary uses, and a number both with and without decimals. The
        // offsets are not given: they follow from the lengths.
        const std::vector<dbf::CampoDBF> campos = {{QStringLiteral("NOMBRE"), 'C', 30, 0},
                                                   {QStringLiteral("IMPORTE"), 'N', 12, 2},
                                                   {QStringLiteral("DIA"), 'D', 8, 0},
                                                   {QStringLiteral("PAGADO"), 'L', 1, 0},
                                                   {QStringLiteral("VECES"), 'N', 3, 0}};
        const QDate hoy(2026, 12, 15);
        dbf::CrearTablasVacias({{Ruta(QStringLiteral("NUEVA.DBF")), campos}}, hoy);
        // The new table is the only file in the folder, so the making of it leaves no temporary
        // file.
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("NUEVA.DBF")});
        const FicheroDBF t = FicheroDBF::Abrir(Ruta(QStringLiteral("NUEVA.DBF")));
        QCOMPARE(int(t.Version()), 0x03);
        QCOMPARE(t.Fecha(), hoy);
        QCOMPARE(int(t.Registros()), 0);
        QCOMPARE(int(t.ByteIdioma()), 0x03);
        // Five fields: 32 + 160 + 1 = 193 bytes of header, and below, rows of 1 + 54 = 55 bytes.
        QCOMPARE(t.LongitudCabecera(), 32 + 32 * 5 + 1);
        QCOMPARE(t.LongitudRegistro(), 1 + 30 + 12 + 8 + 1 + 3);
        QCOMPARE(int(t.Campos().size()), 5);
        QStringList esperado;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const dbf::CampoDBF& c = t.Campos()[i];
            QCOMPARE(c.nombre, campos[i].nombre);
            QCOMPARE(c.tipo, campos[i].tipo);
            QCOMPARE(c.longitud, campos[i].longitud);
            QCOMPARE(c.decimales, campos[i].decimales);
            // The same form in which the support code gives the fields that dbfread sees, so this
            // list serves for the comparison further down.
            esperado << QStringLiteral("%1 %2 %3 %4").arg(c.nombre, QString(QLatin1Char(c.tipo))).arg(c.longitud).arg(c.decimales);
        }
        QVERIFY(t.LeerFilas().empty());
        const QByteArray bytes = pruebas::BytesDe(Ruta(QStringLiteral("NUEVA.DBF")));
        QCOMPARE(int(bytes.size()), t.LongitudCabecera() + 1);
        // The last byte of the header closes the list of fields, and the end mark follows at once
        // because there are no rows.
        QCOMPARE(bytes.at(t.LongitudCabecera() - 1), '\x0D');
        QCOMPARE(bytes.back(), '\x1A');
        QCOMPARE(pruebas::CamposConDbfread(Ruta(QStringLiteral("NUEVA.DBF"))), esperado << QStringLiteral("filas=0"));

        EscrituraDBF e(t);
        e.AddNew();
        e.Asignar(QStringLiteral("NOMBRE"), QStringLiteral("CARPINTERÍA PEÑA"));
        e.Asignar(QStringLiteral("IMPORTE"), db::Valor(1234.567));
        e.Asignar(QStringLiteral("DIA"), db::Valor(hoy));
        e.Asignar(QStringLiteral("PAGADO"), db::Valor(true));
        e.Update();
        e.Terminar();
        e.Soltar();
        Colocar(e);
        // VECES was never assigned and its blanks are read as None, not as 0. The amount 1234.567
        // comes back rounded to its two decimals.
        QCOMPARE(pruebas::LeerConDbfread(Ruta(QStringLiteral("NUEVA.DBF"))),
                 QStringList{QStringLiteral("NOMBRE=CARPINTERÍA PEÑA|IMPORTE=1234.57|DIA=2026-12-15|PAGADO=True|VECES=None")});
    }

    // Field lists no dBASE reader takes are refused before anything is written.
    void listaNoValida_data() {
        QTest::addColumn<QString>("campos");  // "NAME T length decimals" joined by ";"
        QTest::newRow("ninguno") << "";
        // A descriptor has 11 bytes for the name, the last one for a closing zero, so ten
        // characters are the most it takes.
        QTest::newRow("nombre de 11") << "NOMBRELARGO C 10 0";
        // Names are found without regard to case, so "cod" and "COD" would be the same column
        // twice.
        QTest::newRow("nombre repetido") << "COD C 10 0;cod N 5 0";
        QTest::newRow("nombre no ASCII") << "AÑO N 4 0";
        QTest::newRow("nombre con blanco") << "MI COD C 4 0";
        QTest::newRow("tipo memo") << "NOTAS M 10 0";
        QTest::newRow("texto vacío") << "COD C 0 0";
        QTest::newRow("texto de 255") << "COD C 255 0";
        QTest::newRow("número de 21") << "N1 N 21 0";
        // Four decimals and the point fill the five places and leave none for the digit before the
        // point: "0.1234" needs six.
        QTest::newRow("decimales sin sitio") << "N1 N 5 4";
        QTest::newRow("fecha de 6") << "DIA D 6 0";
        QTest::newRow("lógico de 2") << "SI L 2 0";
    }
    void listaNoValida() {
        QFETCH(QString, campos);
        std::vector<dbf::CampoDBF> lista;
        // Empty parts are skipped, so the empty text of the first row gives a list with no fields
        // instead of one broken entry.
        for (const QString& c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = c.split(QLatin1Char(' '));
            // The last three words are type, length and decimals, and what is before them is the
            // name. This way "MI COD C 4 0" keeps the blank inside its name.
            lista.push_back({p.mid(0, p.size() - 3).join(QLatin1Char(' ')), p.at(p.size() - 3).at(0).toLatin1(),
                             p.at(p.size() - 2).toInt(), p.at(p.size() - 1).toInt()});
        }
        // The valid table goes first on purpose: the folder must still be empty afterwards, so the
        // lists are all checked before the first file is made.
        QCOMPARE(NumeroDeError([&] { dbf::CrearTablasVacias({{Ruta(QStringLiteral("BIEN.DBF")), {{QStringLiteral("COD"), 'C', 5, 0}}},
                                                             {Ruta(QStringLiteral("MAL.DBF")), lista}}); }),
                 5L);
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Tables made all or none, and nothing in the place of a name already taken.
    void crearTodasONinguna_data() {
        QTest::addColumn<QString>("segunda");  // the second table's path
        QTest::addColumn<QString>("ocupado");  // "fichero" or "carpeta" at that path, "" free
        QTest::addColumn<bool>("sinEscritura");  // the second's folder takes no file
        QTest::addColumn<long>("error");
        QTest::newRow("nombre de un fichero") << "B.DBF" << "fichero" << false << 58L;
        QTest::newRow("nombre de una carpeta") << "B.DBF" << "carpeta" << false << 58L;
        QTest::newRow("el mismo nombre dos veces") << "A.DBF" << "" << false << 58L;  // the second link finds the first
        QTest::newRow("carpeta que falta") << "no-existe/B.DBF" << "" << false << 76L;
        QTest::newRow("carpeta sin escritura") << "cerrada/B.DBF" << "" << true << 75L;
    }
    void crearTodasONinguna() {
        QFETCH(QString, segunda);
        QFETCH(QString, ocupado);
        QFETCH(bool, sinEscritura);
        // The folder is made for all the rows, so the checks on it below hold whether or not the
        // row uses it.
        QDir().mkdir(QStringLiteral("cerrada"));
        if (ocupado == QLatin1String("carpeta")) QDir().mkdir(segunda);
        const QByteArray previo("no es una tabla");
        if (ocupado == QLatin1String("fichero")) {
            QFile f(segunda);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(previo);
        }
        // The list is taken once the obstacles are in place, so it holds them too and any later
        // difference is the work of CrearTablasVacias.
        const QStringList antes = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const std::vector<dbf::CampoDBF> campos = {{QStringLiteral("COD"), 'C', 12, 0}};
        std::optional<pruebas::CarpetaSinEscritura> cerrada;
        if (sinEscritura) {
            cerrada.emplace(Ruta(QStringLiteral("cerrada")));
        }
        // Nothing hinders the first table, and the second is the one that fails. A.DBF must
        // therefore not remain, even where the second table has that same name.
        const long n = NumeroDeError([&] { dbf::CrearTablasVacias({{Ruta(QStringLiteral("A.DBF")), campos}, {Ruta(segunda), campos}}); });
        // The folder is opened again before it is listed and removed.
        cerrada.reset();
        QTEST(n, "error");
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
        QCOMPARE(QDir(QStringLiteral("cerrada")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // The file that held the name must keep its content, not just its place in the list.
        if (ocupado == QLatin1String("fichero")) QCOMPARE(pruebas::BytesDe(segunda), previo);
        QDir(QStringLiteral("cerrada")).removeRecursively();
        // This matters for the row where a folder holds the second name, since init() would leave
        // it for the next row.
        QDir(segunda).removeRecursively();
    }

    // A name found whatever its letter case, the exact one first; folders are no files.
    void buscarFichero_data() {
        QTest::addColumn<QStringList>("hay");  // files, and folders ending in "/"
        QTest::addColumn<QString>("encontrado");
        QTest::newRow("exacto") << QStringList{"XDIARIO.DBF"} << "XDIARIO.DBF";
        QTest::newRow("minúsculas") << QStringList{"xdiario.dbf"} << "xdiario.dbf";
        QTest::newRow("mezcla") << QStringList{"Xdiario.Dbf", "OTRO.DBF"} << "Xdiario.Dbf";
        // Two names that differ only in case need a file system that tells them apart.
        QTest::newRow("exacto antes que otro") << QStringList{"xdiario.dbf", "XDIARIO.DBF"} << "XDIARIO.DBF";
        QTest::newRow("ninguno") << QStringList{"XDIARIO.DBF.bak", "XSUBCTA.DBF"} << "";
        QTest::newRow("una carpeta") << QStringList{"XDIARIO.DBF/"} << "";
    }
    void buscarFichero() {
        QFETCH(QStringList, hay);
        QFETCH(QString, encontrado);
        QDir().mkdir(QStringLiteral("buscar"));
        const QDir d(Ruta(QStringLiteral("buscar")));
        for (const QString& h : hay) {
            if (h.endsWith(QLatin1Char('/'))) {
                d.mkdir(h.chopped(1));
            } else {
                // Opening for writing is enough to create the file; the search goes by the name
                // alone.
                QFile f(d.filePath(h));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        const QString r = dbf::BuscarFichero(d.path(), QStringLiteral("XDIARIO.DBF"));
        // The folder is removed before the comparison, because a failing QCOMPARE would return and
        // leave it there.
        QDir(d).removeRecursively();
        // The path must carry the name as it is on disk, "xdiario.dbf" for example, and not as it
        // was asked for. Nothing found gives an empty text.
        QCOMPARE(r, encontrado.isEmpty() ? QString() : d.filePath(encontrado));
    }

    // An independent reader reads what was written with the same values.
    void leidoPorDbfread() {
        pruebas::CopiarFicherosEnlace();
        {
            EscrituraDBF e(FicheroDBF::Abrir(Ruta(QStringLiteral("XSUBCTA.DBF"))));
            e.AddNew();
            e.Asignar(QStringLiteral("COD"), QStringLiteral("4300045"));
            e.Asignar(QStringLiteral("TITULO"), QStringLiteral("CARPINTERÍA PEÑA"));
            // The postcode is a text column, so its leading zero has to survive.
            e.Asignar(QStringLiteral("CODPOSTAL"), QStringLiteral("08001"));
            e.Update();
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        {
            EscrituraDBF e(FicheroDBF::Abrir(Ruta(QStringLiteral("XDIARIO.DBF"))));
            e.AddNew();
            e.Asignar(QStringLiteral("ASIEN"), db::Valor(2));
            e.Asignar(QStringLiteral("FECHA"), db::Valor(QDate(2026, 12, 15)));
            // The diary has no decimals in this column, so dbfread must find 1664.
            e.Asignar(QStringLiteral("PTADEBE"), db::Valor(1663.86));
            e.Asignar(QStringLiteral("EUROHABER"), db::Valor(10.0));
            e.Asignar(QStringLiteral("IVA"), db::Valor(21.0));
            e.Asignar(QStringLiteral("NOCONV"), db::Valor(true));
            e.Update();
            e.Terminar();
            e.Soltar();
            Colocar(e);
        }
        QCOMPARE(pruebas::LeerConDbfread(Ruta(QStringLiteral("XSUBCTA.DBF"))),
                 QStringList{QStringLiteral("COD=4300045|TITULO=CARPINTERÍA PEÑA|NIF=|DOMICILIO=|POBLACION=|PROVINCIA=|CODPOSTAL=08001")});
        const QStringList diario = pruebas::LeerConDbfread(Ruta(QStringLiteral("XDIARIO.DBF")));
        QCOMPARE(diario.size(), 1);
        const QStringList campos = diario.at(0).split(QLatin1Char('|'));
        // Whole entries are compared, so "SUBCTA=" matches only an empty text. An unset text comes
        // back empty, while unset numbers come back as None.
        for (const char* esperado : {"ASIEN=2", "FECHA=2026-12-15", "PTADEBE=1664", "EUROHABER=10.0", "IVA=21.0", "NOCONV=True",
                                     "SUBCTA=", "EURODEBE=None", "CAMBIO=None"})
            QVERIFY2(campos.contains(QString::fromLatin1(esperado)), esperado);
    }
};

REGISTRAR_PRUEBA(PruebaFicheroDBF)

}  // namespace PRUEBA_UNICA

#include "tst_FicheroDBF.moc"
