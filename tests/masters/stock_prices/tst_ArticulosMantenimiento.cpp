// The stock and price grid without widgets: which articles each choice
// lists (checked against sqlite3 itself), the texts of the cells, the two
// prices, and the save of what was edited, read back past the program's
// own layer.

#include "core/modVariablesPublicas.h"
#include "masters/stock_prices/modArticulosMantenimiento.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QSet>

namespace PRUEBA_UNICA {

using namespace mantenimiento;
using pruebas::Fila;

namespace {

// Seeds the rows that the whole class reads, so a changed value here shifts expected texts in
// several tables below. Only tax types 1 and 2 exist. A2 points at type 9, which has no row, and
// its price with tax is therefore expected to equal its plain price.
void Filas() {
    db::BaseDatos& bd = BaseDatosCompartida();
    Fila(bd, QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("IVA"), 21.0f).Guardar();
    Fila(bd, QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 2).Con(QStringLiteral("IVA"), 10.0f).Guardar();
    struct A {
        const char* ref;
        const char* descripcion;  // nullptr: Null
        double stock;
        float pvp;  // < 0: Null
        int tipo;
    };
    // The references are picked for their order and characters: as text, A10 falls between A1 and
    // A2, and A'B% carries a quote and a percent sign. A'BX shares its first three characters, so
    // a search that took the percent as a wildcard would list it too.
    const A articulos[] = {{"A1", "Tablero", 1.2345, 100.0f, 1}, {"A10", "Listón", 5, 1234.0f, 1}, {"A2", "Cola", 2, 12.5f, 9},
                           {"A'B%", "Raro", 0, -1.0f, 1},        {"A'BX", "Otro", 1, 3.0f, 2},     {"B1", nullptr, 3, 7.0f, 2}};
    for (const A& a : articulos) {
        Fila f(bd, QStringLiteral("Articulos"));
        f.Con(QStringLiteral("Referencia"), QString::fromUtf8(a.ref)).Con(QStringLiteral("Stock"), a.stock);
        f.Con(QStringLiteral("Tipo Impuesto"), a.tipo);
        // A null description leaves the field out instead of storing an empty text. The search for
        // an empty text counts on that difference to leave B1 out.
        if (a.descripcion) f.Con(QStringLiteral("Descripcion"), QString::fromUtf8(a.descripcion));
        // Any negative price is the mark for Null, so a price of 0 could still be stored as a real
        // zero. Only A'B% uses the mark.
        f.Con(QStringLiteral("PVP 1"), a.pvp >= 0 ? db::Valor(a.pvp) : db::Valor());
        if (QByteArray(a.ref) == "A1") f.Con(QStringLiteral("Fecha Alta"), QStringLiteral("2024-03-15"));
        f.Guardar();
    }
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("mantenimiento"), Filas); }

// A query's rows on the company file, run by SQLite itself.
QStringList Sqlite(const QString& sql) { return pruebas::FilasSqlite(gRutaEmpresa, sql); }
// A change made by another connection to the file.
void Cambiar(const QString& sql) { pruebas::EjecutarSqlite(gRutaEmpresa, sql); }

// Keeps the order and any duplicates of the rows read, which lets eleccion() compare contents,
// count and sequence from the same list.
QStringList Referencias(const std::vector<FilaArticulo>& filas) {
    QStringList r;
    for (const FilaArticulo& f : filas) r << f.celdas[kReferencia];
    return r;
}

// The pointer returned looks into the caller's vector, so that vector must be a named one that
// outlives it. With no match it is null.
const FilaArticulo* Buscar(const std::vector<FilaArticulo>& filas, const QString& referencia) {
    for (const FilaArticulo& f : filas)
        if (f.celdas[kReferencia] == referencia) return &f;
    return nullptr;
}

// A row as the fill gave it, then edited as 'cambios' says.
FilaEditada Editada(const QString& referencia, const std::vector<std::pair<int, QString>>& cambios) {
    // Reads every article with a default filter and copies the cells out, so the result does not
    // depend on this local vector. Call it before any outside change that the saved row should
    // know nothing about.
    const std::vector<FilaArticulo> todas = LeerArticulos({});
    const FilaArticulo* f = Buscar(todas, referencia);
    // Original and current texts start equal, and only the columns in 'cambios' then differ. A
    // reference that is not found gives two blank sets, which a save passes over without
    // reporting, so a misspelt reference shows up only in the later comparisons.
    FilaEditada e{f ? f->celdas : Textos{}, f ? f->celdas : Textos{}};
    for (const auto& [columna, texto] : cambios) e.actuales[columna] = texto;
    return e;
}

}  // namespace

class PruebaArticulosMantenimiento : public QObject {
    Q_OBJECT

    std::unique_ptr<pruebas::Entorno> e;

private slots:
    // Runs before each test, and before each row of a data table. The environment is made first
    // and the company is then opened from the seeded template, so edits made by one test do not
    // reach the next.
    void init() {
        e = std::make_unique<pruebas::Entorno>();
        pruebas::EmpresaEnEuros({}, Plantilla());
    }
    // Qt runs this after a failed test as well, so the shared database is closed whatever happened
    // and the next init() opens its own.
    void cleanup() {
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // One row shape serves the three choices. For a selection, 'desde' and 'hasta' are the limits;
    // for a search, 'desde' carries the text sought and 'hasta' stays empty. The query in
    // 'oraculo' gives the expected references, and an empty 'orden' means the sequence is not
    // checked.
    void eleccion_data() {
        QTest::addColumn<int>("eleccion");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<int>("condicion");
        QTest::addColumn<QString>("oraculo");
        QTest::addColumn<QStringList>("orden");  // the order shown, when the case checks it
        const int todos = int(Eleccion::Todos), seleccion = int(Eleccion::Seleccion), busqueda = int(Eleccion::Busqueda);
        QTest::newRow("todos") << todos << "" << "" << "" << 0 << "SELECT Referencia FROM Articulos" << QStringList{};
        // The limits compare as text and both are included. A10 sorts before A2 because '1' comes
        // before '2', while A'B% and A'BX stay out because the quote sorts before the digits.
        QTest::newRow("A1 a A2 en orden de texto")
            << seleccion << "Referencia" << "A1" << "A2" << 0
            << "SELECT Referencia FROM Articulos WHERE Referencia BETWEEN 'A1' AND 'A2'" << QStringList{"A1", "A10", "A2"};
        // The decimal comma is read as 2.5. The stocks 1.2345, 2 and exactly 1 are inside, so A1,
        // A2 and A'BX are listed, the last one on the lower limit itself.
        QTest::newRow("stock de 1 a 2,5") << seleccion << "Stock" << "1" << "2,5" << 0
                                          << "SELECT Referencia FROM Articulos WHERE Stock BETWEEN 1 AND 2.5"
                                          << QStringList{};
        // The limits are typed day first, with or without leading zeros, while the file holds the
        // date year first. The query therefore compares just the first seven characters, 2024-03,
        // which only A1 has.
        QTest::newRow("fecha de alta") << seleccion << "Fecha Alta" << "1/3/2024" << "31/03/2024" << 0
                                       << "SELECT Referencia FROM Articulos WHERE substr([Fecha Alta], 1, 7) = '2024-03'" << QStringList{"A1"};
        // An empty text is contained in any description that has a value, so five of the six
        // articles are listed and B1, with none, is not.
        QTest::newRow("contiene vacio: todo lo que no es nulo")
            << busqueda << "Descripcion" << "" << "" << int(Condicion::Contiene)
            << "SELECT Referencia FROM Articulos WHERE Descripcion IS NOT NULL" << QStringList{};
        // The quote and the percent must both be taken as plain characters. Read as a wildcard,
        // the percent would also bring in A'BX.
        QTest::newRow("empieza por A'B% literal") << busqueda << "Referencia" << "A'B%" << "" << int(Condicion::EmpiezaPor)
                                                  << "SELECT Referencia FROM Articulos WHERE substr(Referencia, 1, 4) = 'A''B%'"
                                                  << QStringList{"A'B%"};
        QTest::newRow("termina por 0") << busqueda << "Referencia" << "0" << "" << int(Condicion::TerminaPor)
                                       << "SELECT Referencia FROM Articulos WHERE substr(Referencia, -1) = '0'" << QStringList{"A10"};
        // Unlike the percent, the asterisk does work as a wildcard here: T, anything, then o,
        // matches Tablero.
        QTest::newRow("comodin de la base") << busqueda << "Descripcion" << "T*o" << "" << int(Condicion::EmpiezaPor)
                                            << "SELECT Referencia FROM Articulos WHERE Descripcion = 'Tablero'" << QStringList{"A1"};
    }
    void eleccion() {
        QFETCH(int, eleccion);
        QFETCH(QString, campo);
        QFETCH(QString, desde);
        Filtro f;
        f.eleccion = static_cast<Eleccion>(eleccion);
        f.campoSeleccion = f.campoBusqueda = campo;
        f.desde = desde;
        f.texto = desde;
        QFETCH(QString, hasta);
        QFETCH(int, condicion);
        QFETCH(QString, oraculo);
        f.hasta = hasta;
        f.condicion = static_cast<Condicion>(condicion);
        const QStringList leidas = Referencias(LeerArticulos(f));
        const QStringList esperadas = Sqlite(oraculo);
        // Sets are compared because neither the query nor most of the rows fix a sequence. A set
        // hides repeats, so the sizes are compared next to catch an article listed twice.
        QCOMPARE(QSet<QString>(leidas.begin(), leidas.end()), QSet<QString>(esperadas.begin(), esperadas.end()));
        QCOMPARE(leidas.size(), esperadas.size());
        QFETCH(QStringList, orden);
        if (!orden.isEmpty()) QCOMPARE(leidas, orden);
    }

    // Either limit can be the one that fails: the empty date is the lower one, the empty number
    // the upper one. In the last row the limits would read well as numbers, so the error can come
    // only from the field name.
    void limitesQueNoSeLeen_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<long>("error");
        QTest::newRow("fecha vacia") << "Fecha Alta" << "" << "31/12/2024" << 13L;
        QTest::newRow("fecha que no es fecha") << "Fecha Alta" << "1/1/2024" << "ayer" << 13L;
        QTest::newRow("numero vacio") << "Stock" << "1" << "" << 13L;
        QTest::newRow("campo que no existe") << "Inexistente" << "1" << "2" << 3265L;
    }
    void limitesQueNoSeLeen() {
        Filtro f;
        f.eleccion = Eleccion::Seleccion;
        QFETCH(QString, campo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        f.campoSeleccion = campo;
        f.desde = desde;
        f.hasta = hasta;
        QFETCH(long, error);
        QCOMPARE(pruebas::NumeroDeError([&] { LeerArticulos(f); }), error);
    }

    // The three numeric cells follow different rules. Stock is rounded to two decimals, 1.2345 to
    // 1,23; the price shows just the decimals it has; the price with tax shows two, 1234 x 1.21 =
    // 1.493,14. A Null price is a blank cell, yet its price with tax reads 0,00.
    void celdasDelRelleno_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QStringList>("celdas");
        QTest::newRow("stock en las decimales de cantidad") << "A1" << QStringList{"A1", "Tablero", "1,23", "100", "121,00"};
        QTest::newRow("precio entero con millares") << "A10" << QStringList{"A10", "Listón", "5,00", "1.234", "1.493,14"};
        QTest::newRow("sin tipo de impuesto") << "A2" << QStringList{"A2", "Cola", "2,00", "12,5", "12,50"};
        QTest::newRow("precio nulo") << "A'B%" << QStringList{"A'B%", "Raro", "0,00", "", "0,00"};
        QTest::newRow("descripcion nula, IVA 10") << "B1" << QStringList{"B1", "", "3,00", "7", "7,70"};
    }
    void celdasDelRelleno() {
        const std::vector<FilaArticulo> filas = LeerArticulos({});
        QFETCH(QString, referencia);
        QFETCH(QStringList, celdas);
        const FilaArticulo* f = Buscar(filas, referencia);
        // Must come before the cells are read, since Buscar() gives null for a reference that was
        // not filled.
        QVERIFY(f);
        QCOMPARE(QStringList(f->celdas.begin(), f->celdas.end()), celdas);
    }

    // The typed price is shown with two decimals, but the price worked out backwards keeps its
    // figures: 100 / 1.21 gives 82,64463 and not 82,64. Rounded to cents it would no longer lead
    // back to 100 with full accuracy.
    void precios_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<float>("iva");
        QTest::addColumn<QString>("confirmado");
        QTest::addColumn<QString>("otro");
        QTest::newRow("precio 100 con IVA 21") << int(kPrecio) << "100" << 21.0f << "100,00" << "121,00";
        QTest::newRow("121 con IVA da 100") << int(kPrecioIva) << "121" << 21.0f << "121,00" << "100";
        QTest::newRow("100 con IVA guarda todas sus cifras") << int(kPrecioIva) << "100" << 21.0f << "100,00" << "82,64463";
        QTest::newRow("sin IVA los dos iguales") << int(kPrecioIva) << "12,5" << 0.0f << "12,50" << "12,5";
        QTest::newRow("una letra es cero") << int(kPrecio) << "x" << 21.0f << "0,00" << "0,00";
        QTest::newRow("negativo") << int(kPrecio) << "-10" << 10.0f << "-10,00" << "-11,00";
    }
    void precios() {
        QFETCH(int, columna);
        QFETCH(float, iva);
        QFETCH(QString, texto);
        QFETCH(QString, confirmado);
        QFETCH(QString, otro);
        // The other price is worked out from the confirmed text and not from the raw one, so a
        // letter has already become 0,00 by the time the tax is applied.
        const QString escrito = TextoConfirmado(columna, texto);
        QCOMPARE(escrito, confirmado);
        QCOMPARE(columna == kPrecio ? PrecioConIva(escrito, iva) : PrecioSinIva(escrito, iva), otro);
    }

    // Numeric columns are rewritten with thousands dots and two decimals, 1234,567 becoming
    // 1.234,57, and an empty stock becomes zero. The description keeps even its outer spaces,
    // although its content could be read as a number.
    void textoConfirmado_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("confirmado");
        QTest::newRow("stock") << int(kStock) << "5" << "5,00";
        QTest::newRow("stock con millares") << int(kStock) << "1234,567" << "1.234,57";
        QTest::newRow("stock vacio") << int(kStock) << "" << "0,00";
        QTest::newRow("descripcion tal cual") << int(kDescripcion) << " 12,5 " << " 12,5 ";
        QTest::newRow("precio") << int(kPrecio) << "12,5" << "12,50";
        // What the field would keep as another number stays as typed, for the save to refuse it.
        QTest::newRow("precio de catorce cifras") << int(kPrecio) << "12345678901234" << "12345678901234";
        QTest::newRow("stock de diez cifras") << int(kStock) << "1234567,891" << "1234567,891";
    }
    void textoConfirmado() {
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(QString, confirmado);
        QCOMPARE(TextoConfirmado(columna, texto), confirmado);
    }

    // A save writes what was edited and nothing else.
    void guardaSoloLoEditado() {
        // The row is read before the outside change, so its original stock and price are the old
        // ones. The save must compare against those originals, not against the file, to see that
        // only the description was edited.
        FilaEditada a1 = Editada(QStringLiteral("A1"), {{kDescripcion, QStringLiteral("Tablero largo")}});
        // Meanwhile another connection changes the same article's stock and price.
        Cambiar(QStringLiteral("UPDATE Articulos SET Stock = 9.875, [PVP 1] = 55 WHERE Referencia = 'A1'"));
        QCOMPARE(GuardarArticulos({a1}), QStringList{});
        // Had the save written the whole row, the old 1,23 and 100 would have replaced the 9.875
        // and 55 stored in the meantime.
        QCOMPARE(Sqlite(QStringLiteral("SELECT Descripcion || '|' || Stock || '|' || [PVP 1] FROM Articulos WHERE Referencia = 'A1'")),
                 QStringList{"Tablero largo|9.875|55.0"});
    }

    void guardaElPrecioRecalculado() {
        // Sets both columns as the window leaves them after typing 100 in the price with tax: the
        // typed value and the price derived from it. The table holds only the latter, in PVP 1.
        FilaEditada a1 = Editada(QStringLiteral("A1"), {{kPrecioIva, QStringLiteral("100,00")}, {kPrecio, QStringLiteral("82,64463")}});
        QCOMPARE(GuardarArticulos({a1}), QStringList{});
        const QStringList r = Sqlite(QStringLiteral("SELECT [PVP 1] FROM Articulos WHERE Referencia = 'A1'"));
        QCOMPARE(r.size(), 1);
        // Narrowed to float before comparing, because the digits beyond single precision in the
        // text read back need not match those of the literal.
        QCOMPARE(static_cast<float>(r[0].toDouble()), 82.64463f);
        // The stock that was not touched keeps its four decimals.
        QCOMPARE(Sqlite(QStringLiteral("SELECT Stock FROM Articulos WHERE Referencia = 'A1'")), QStringList{"1.2345"});
    }

    void filaRechazadaSola() {
        // The trigger makes the database itself refuse A2 and lets the other articles through. A2
        // is then placed in the middle of the list, to show that a refusal neither undoes the row
        // before it nor stops the one after it.
        Cambiar(QStringLiteral("CREATE TRIGGER no_a2 BEFORE UPDATE ON Articulos WHEN NEW.Referencia = 'A2' "
                              "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        const std::vector<FilaEditada> filas = {Editada(QStringLiteral("A1"), {{kStock, QStringLiteral("7,00")}}),
                                                Editada(QStringLiteral("A2"), {{kStock, QStringLiteral("8,00")}}),
                                                Editada(QStringLiteral("B1"), {{kStock, QStringLiteral("9,00")}})};
        QCOMPARE(GuardarArticulos(filas), QStringList{"A2"});
        QCOMPARE(Sqlite(QStringLiteral("SELECT Stock FROM Articulos WHERE Referencia IN ('A1', 'A2', 'B1') ORDER BY Referencia")),
                 (QStringList{"7.0", "2.0", "9.0"}));
    }

    void articuloBorradoNoSeCreaDeNuevo() {
        // Both rows are read while A2 still exists, then A2 is deleted behind the program's back.
        // It goes first in the save, so A1 being stored proves that the missing row did not end
        // the loop.
        const FilaEditada a2 = Editada(QStringLiteral("A2"), {{kDescripcion, QStringLiteral("Cola blanca")}});
        const FilaEditada a1 = Editada(QStringLiteral("A1"), {{kDescripcion, QStringLiteral("Tablero fino")}});
        Cambiar(QStringLiteral("DELETE FROM Articulos WHERE Referencia = 'A2'"));
        QCOMPARE(GuardarArticulos({a2, a1}), QStringList{"A2"});
        // A save only updates: a reference that is gone is reported back, not inserted again.
        QCOMPARE(Sqlite(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Referencia = 'A2'")), QStringList{"0"});
        QCOMPARE(Sqlite(QStringLiteral("SELECT Descripcion FROM Articulos WHERE Referencia = 'A1'")), QStringList{"Tablero fino"});
    }

    void filaSinReferenciaNoSeEscribe() {
        // Both sets of texts lack a reference, as in the single blank row of an unfilled grid. The
        // description differs from the original, so the row counts as edited, yet it is neither
        // written nor returned as refused.
        FilaEditada vacia{Textos{}, Textos{}};
        vacia.actuales[kDescripcion] = QStringLiteral("escrito en la fila vacía");
        const QStringList antes = Sqlite(QStringLiteral("SELECT COUNT(*) FROM Articulos"));
        QCOMPARE(GuardarArticulos({vacia}), QStringList{});
        QCOMPARE(Sqlite(QStringLiteral("SELECT COUNT(*) FROM Articulos")), antes);
    }
};

REGISTRAR_PRUEBA(PruebaArticulosMantenimiento)

}  // namespace PRUEBA_UNICA

#include "tst_ArticulosMantenimiento.moc"
