// The catalogue of the data model, the model files the build writes from it,
// the older structure for the upgrade, and the test company files.

#include "core/Catalogo.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QProcessEnvironment>

namespace PRUEBA_UNICA {

using db::TipoCampo;

namespace {

using pruebas::Diferencia;

// Comes back empty when BREVANTILO_MODELO is not set, and ficherosModelo takes that as the sign to
// skip.
QString CarpetaModelo() { return QProcessEnvironment::systemEnvironment().value(QStringLiteral("BREVANTILO_MODELO")); }

// The order carries meaning: estructuras_data picks field counts by index, with 0 to 5 taken as
// sales and 6 to 9 as purchases. A type inserted or moved here shifts the expected figures of
// those after it.
const QStringList kTipos = {QStringLiteral("Presupuestos de Venta"), QStringLiteral("Facturas ProForma"),
                            QStringLiteral("Pedidos de Clientes"),   QStringLiteral("Albaranes de Venta"),
                            QStringLiteral("Facturas de Venta"),     QStringLiteral("Notas de Venta"),
                            QStringLiteral("Pedidos a Proveedores"), QStringLiteral("Albaranes de Compra"),
                            QStringLiteral("Facturas de Compra"),    QStringLiteral("Notas de Compra")};

// These six tables share one shape, so estructuras_data checks them all with the same count and
// the same two samples.
const QStringList kCobrosPagos = {QStringLiteral("Recibos de Clientes"),    QStringLiteral("Cobros de Notas de Venta"),
                                  QStringLiteral("Pagos a Proveedores"),    QStringLiteral("Pagos de Notas de Compra"),
                                  QStringLiteral("Pagos a Representantes"), QStringLiteral("Pagos a Empleados")};

}  // namespace

// Qt Test feeds estructuras from the rows of estructuras_data. That test, indices and
// tablaDescuentos read the catalogue in memory, while the other three open database files and
// compare what is stored there.
class PruebaCatalogo : public QObject {
    Q_OBJECT
private slots:
    // The build tool wrote the model files from the catalogue: the same tables,
    // fields, types, sizes, defaults, positions and indexes, and only the rows
    // the model holds (with the seed rows of a new company).
    void ficherosModelo() {
        // QSKIP leaves the function here, so a run started by hand without the variable reports a
        // skip and not a failure.
        if (CarpetaModelo().isEmpty()) QSKIP("BREVANTILO_MODELO no está definido (lo define CTest)");
        // Holds the address of the catalogue's own list, so both files go through one loop without
        // copying their definitions.
        struct Par { const char* fichero; const std::vector<db::DefinicionTabla>* tablas; };
        for (const Par& p : {Par{"MODELO.MDB", &catalogo::TablasEmpresa()}, Par{"AGENDA.MDB", &catalogo::TablasAgenda()}}) {
            db::BaseDatos bd = db::BaseDatos::Abrir(QDir(CarpetaModelo()).filePath(QString::fromLatin1(p.fichero)), true);
            QStringList esperadas;
            for (const auto& t : *p.tablas) esperadas << t.nombre;
            // Comparing whole lists checks order as well as content: a table missing, added or
            // written in another place fails here, before any definition is read.
            QCOMPARE(bd.TableNames(), esperadas);
            for (const db::DefinicionTabla& t : *p.tablas) {
                const db::DefinicionTabla leida = bd.TableDef(t.nombre);
                // An empty text means the stored definition and the catalogue agree; otherwise the
                // text itself becomes the failure message.
                const QString d = Diferencia(leida, t);
                QVERIFY2(d.isEmpty(), qPrintable(d));
                // The stored position has to equal the index in the vector, since other checks
                // reach a field by its place in campos.
                for (std::size_t i = 0; i < leida.campos.size(); ++i) QCOMPARE(leida.campos[i].posicion, static_cast<int>(i));
                // Zero is the rule and the names below are the exceptions, so a table not named
                // here must be empty. A new seeded table needs its own line.
                long long filas = 0;  // -1: some rows
                if (t.nombre == QLatin1String("Tabla Descuentos")) filas = 1;
                if (t.nombre == QLatin1String("BIC")) filas = 97;
                // The seed rows of a new company (their values are checked with the company files).
                if (QLatin1String(p.fichero) == QLatin1String("MODELO.MDB")) {
                    // Counted for MODELO.MDB alone; the same name in AGENDA.MDB would still be
                    // expected empty.
                    if (t.nombre == QLatin1String("Tipos de Impuestos")) filas = 4;
                    if (t.nombre == QLatin1String("Formas de Pago") || t.nombre == QLatin1String("Cajas")) filas = 1;
                    if (t.nombre == QLatin1String("Formatos Impresion Documentos")) filas = 19;
                    if (t.nombre == QLatin1String("Campos Impresion Documentos")) filas = -1;
                }
                // The table name goes in as an identifier and not as plain text, because many of
                // these names contain spaces.
                const long long leidas = bd.Scalar(db::SentenciaSql("SELECT count(*) FROM %1", {db::Identificador::De(t.nombre)})).Entero();
                if (filas < 0) QVERIFY2(leidas > 0, qPrintable(t.nombre));
                else QVERIFY2(leidas == filas, qPrintable(QStringLiteral("%1: %2 filas").arg(t.nombre).arg(leidas)));
            }
            if (QLatin1String(p.fichero) == QLatin1String("MODELO.MDB")) {
                // Samples the single row at the joins of its layout: C55 closes the first 25
                // fields, C00 opens the later 75 and C99 ends them.
                QCOMPARE(bd.Scalar("SELECT C55 + C00 + C99 FROM \"Tabla Descuentos\"").Doble(), 0.0);
                db::Recordset bic = bd.OpenTable(QStringLiteral("BIC"));
                // Seek searches through the current index, so NRBE has to be chosen first. The key
                // is text of four characters, which is why the leading zero of 0156 counts.
                bic.SetIndex(QStringLiteral("NRBE"));
                bic.Seek(QStringLiteral("="), db::Valor(QStringLiteral("0156")));
                QVERIFY(!bic.NoMatch());
                QCOMPARE(bic(QStringLiteral("Bic")).Texto(), QStringLiteral("ABNAESMMXXX"));
                // The leading space belongs to the stored value. With it the name is exactly 40
                // characters, the size of the field Nombre, so it ends in the middle of a word.
                QCOMPARE(bic(QStringLiteral("Nombre")).Texto(), QStringLiteral(" THE ROYAL BANK OF SCOTLAND PLC, SUCURSA"));
            }
        }
    }

    // Field order and types as the tables are defined, for a sample of every area.
    void estructuras_data() {
        QTest::addColumn<QString>("tabla");
        // The exact number of fields in the table, so a field added at the end fails even when no
        // sample mentions it.
        QTest::addColumn<int>("campos");
        QTest::addColumn<QStringList>("muestras");  // "posición|campo|tipo|tamaño"
        // Position 32 is the last of 33 fields, which pins the end of the table as well as its
        // start. Among the samples of this test only type 10 carries a size; the others give 0.
        QTest::newRow("Datos Empresa") << QStringLiteral("Datos Empresa") << 33
                                       << QStringList{QStringLiteral("0|Codigo|4|0"), QStringLiteral("3|Año|4|0"),
                                                      QStringLiteral("15|NIF|10|15"), QStringLiteral("18|Observaciones|12|0"),
                                                      QStringLiteral("19|Decimales Pesetas|2|0"), QStringLiteral("25|Moneda Principal|3|0"),
                                                      QStringLiteral("26|Dual|1|0"), QStringLiteral("32|Archivo Imagen|10|100")};
        QTest::newRow("Articulos") << QStringLiteral("Articulos") << 58
                                   << QStringList{QStringLiteral("0|Referencia|10|13"), QStringLiteral("13|Stock Inicial|7|0"),
                                                  QStringLiteral("43|Precio Medio Compra|6|0")};
        QTest::newRow("Clientes") << QStringLiteral("Clientes") << 51 << QStringList{QStringLiteral("0|Codigo|4|0"), QStringLiteral("13|NIF|10|15")};
        QTest::newRow("Proveedores") << QStringLiteral("Proveedores") << 46 << QStringList{QStringLiteral("14|NIF|10|15"), QStringLiteral("45|IBAN|10|4")};
        QTest::newRow("Representantes") << QStringLiteral("Representantes") << 26 << QStringList{QStringLiteral("11|NIF|10|15")};
        QTest::newRow("Empleados") << QStringLiteral("Empleados") << 29 << QStringList{QStringLiteral("11|NIF|10|15"), QStringLiteral("28|IBAN|10|4")};
        QTest::newRow("Formas de Pago") << QStringLiteral("Formas de Pago") << 27 << QStringList{QStringLiteral("0|Codigo|4|0")};
        QTest::newRow("BIC") << QStringLiteral("BIC") << 3
                             << QStringList{QStringLiteral("0|NRBE|10|4"), QStringLiteral("1|Bic|10|11"), QStringLiteral("2|Nombre|10|40")};
        QTest::newRow("SMS") << QStringLiteral("SMS") << 2 << QStringList{QStringLiteral("0|Id|4|0"), QStringLiteral("1|Texto|12|0")};
        QTest::newRow("Anotaciones") << QStringLiteral("Anotaciones") << 5
                                     << QStringList{QStringLiteral("0|Fichero|10|20"), QStringLiteral("1|Codigo|10|13"), QStringLiteral("2|Linea|4|0"),
                                                    QStringLiteral("3|Fecha|10|20"), QStringLiteral("4|Descripcion|10|50")};
        QTest::newRow("Compuestos Documentos") << QStringLiteral("Compuestos Documentos") << 16 << QStringList{QStringLiteral("0|Documento|10|25")};
        QTest::newRow("Agenda") << QStringLiteral("Agenda") << 4 << QStringList{QStringLiteral("0|Fecha|8|0"), QStringLiteral("2|Hora|10|5")};
        QTest::newRow("Telefonos") << QStringLiteral("Telefonos") << 5 << QStringList{QStringLiteral("0|Letra|10|2"), QStringLiteral("1|Linea|3|0")};
        // Position 25 is the last of the 26 fields, so IBAN must close each of these tables.
        for (const QString& t : kCobrosPagos)
            QTest::newRow(qPrintable(t)) << t << 26 << QStringList{QStringLiteral("12|Descripcion|10|45"), QStringLiteral("25|IBAN|10|4")};
        // One sample serves sales and purchase lines alike, because the two agree up to position
        // 17. RE is the last of the 18 sales fields; purchase lines have one field more after it.
        const QStringList lineaVenta{QStringLiteral("0|Numero|4|0"), QStringLiteral("1|Linea|4|0"), QStringLiteral("2|Articulo|10|13"),
                                     QStringLiteral("6|NumeroAncho|6|0"), QStringLiteral("8|MultiploAncho|3|0"),
                                     QStringLiteral("9|NumeroLargo|6|0"), QStringLiteral("12|Alto|6|0"), QStringLiteral("17|RE|6|0")};
        // Gives two rows for each document type, its header table and its lines table.
        for (int k = 0; k < kTipos.size(); ++k) {
            const QString& tipo = kTipos[k];
            const bool venta = k < 6;
            // Header sizes by index in kTipos: 27 for 0 to 3, 28 for 4 (Facturas de Venta), 26 for
            // 5, 14 for 6 to 8 and 12 for 9.
            const int cabecera = k < 4 ? 27 : k == 4 ? 28 : k == 5 ? 26 : k < 8 ? 14 : k == 8 ? 14 : 12;
            // The party's code sits at position 4 in a sales header and at 3 in a purchase one, so
            // the last sample depends on the side.
            QTest::newRow(qPrintable(QStringLiteral("Cabecera ") + tipo))
                << QStringLiteral("Cabecera ") + tipo << cabecera
                << QStringList{QStringLiteral("0|Numero|4|0"), QStringLiteral("1|Fecha|8|0"), QStringLiteral("2|Moneda|3|0"),
                               venta ? QStringLiteral("4|Cliente|4|0") : QStringLiteral("3|Proveedor|4|0")};
            QTest::newRow(qPrintable(QStringLiteral("Lineas ") + tipo))
                << QStringLiteral("Lineas ") + tipo << (venta ? 18 : 19) << lineaVenta;
        }
        // The same table a second time under another row name, to check three more positions; 26
        // is the last of its 27 fields.
        QTest::newRow("Cabecera Albaranes de Venta marca")
            << QStringLiteral("Cabecera Albaranes de Venta") << 27
            << QStringList{QStringLiteral("12|Facturado|1|0"), QStringLiteral("13|Documento|10|40"), QStringLiteral("26|Portes|6|0")};
    }
    void estructuras() {
        QFETCH(QString, tabla);
        QFETCH(int, campos);
        QFETCH(QStringList, muestras);
        // The company tables are searched first and the agenda's only when nothing was found
        // there. The pointer stays good after the loop because it points into the catalogue's own
        // list.
        const db::DefinicionTabla* t = catalogo::Tabla(tabla);
        if (!t)
            for (const auto& a : catalogo::TablasAgenda())
                if (a.nombre == tabla) t = &a;
        // Has to come before the first use of t: a misspelt name then fails with that name and no
        // null pointer is followed.
        QVERIFY2(t, qPrintable(tabla));
        // Checked before the samples, because they index campos without testing the range; a table
        // shorter than expected stops here.
        QCOMPARE(static_cast<int>(t->campos.size()), campos);
        // A sample such as 15|NIF|10|15 is cut into four parts: campos[15] must be called NIF,
        // have type code 10 and size 15.
        for (const QString& m : muestras) {
            const QStringList p = m.split(QLatin1Char('|'));
            const db::DefinicionCampo& c = t->campos[static_cast<std::size_t>(p[0].toInt())];
            QCOMPARE(c.nombre, p[1]);
            QCOMPARE(db::CodigoTipo(c.tipo), p[2].toInt());
            QCOMPARE(c.tamano, p[3].toInt());
        }
    }

    void indices() {
        struct Primero { const char* tabla; const char* indice; };
        // The place in the list matters, not just the presence: the named index must be the first
        // one of its table.
        for (const Primero& p : {Primero{"Clientes", "CLI_COD"}, Primero{"Recibos de Clientes", "RDC_NUM"},
                                 Primero{"Anotaciones", "ANO_NUM"}, Primero{"Compuestos Documentos", "COMP_DOC"},
                                 Primero{"Campos Impresion Documentos", "CID_COD"}, Primero{"BIC", "NRBE"}, Primero{"SMS", "Id"}})
            QCOMPARE(catalogo::Tabla(QString::fromLatin1(p.tabla))->indices.front().nombre, QString::fromLatin1(p.indice));
        // Every table but the one-row ones opens on a unique key index.
        for (const db::DefinicionTabla& t : catalogo::TablasEmpresa()) {
            // These two must have no index at all, and the continue keeps front() below from being
            // called on an empty list.
            if (t.nombre == QLatin1String("Datos Empresa") || t.nombre == QLatin1String("Tabla Descuentos")) {
                QVERIFY(t.indices.empty());
                continue;
            }
            QVERIFY2(!t.indices.empty() && t.indices.front().primario && t.indices.front().unico, qPrintable(t.nombre));
            // An index refers to its fields by name, so each name must exist in the same table; a
            // failure prints table and field joined by a dot.
            for (const db::DefinicionIndice& i : t.indices)
                for (const db::CampoIndice& c : i.campos) QVERIFY2(t.Campo(c.nombre), qPrintable(t.nombre + QLatin1Char('.') + c.nombre));
        }
        // Not unique, so two articles may carry the same supplier reference.
        const db::DefinicionIndice* proveedor = catalogo::Tabla(QStringLiteral("Articulos"))->Indice(QStringLiteral("ART_ZRPRO"));
        QVERIFY(proveedor && !proveedor->unico);
        QCOMPARE(proveedor->campos.front().nombre, QStringLiteral("Referencia Proveedor"));
        // The key of a document line takes two fields, the second being Linea, so line numbers can
        // repeat from one document to another.
        const auto& lineas = catalogo::Tabla(QStringLiteral("Lineas Facturas de Venta"))->indices.front().campos;
        QCOMPARE(lineas.size(), std::size_t{2});
        QCOMPARE(lineas[1].nombre, QStringLiteral("Linea"));
        QCOMPARE(catalogo::Tabla(QStringLiteral("Campos Impresion Documentos"))->indices.front().campos.size(), std::size_t{3});
    }

    void tablaDescuentos() {
        const db::DefinicionTabla* t = catalogo::Tabla(QStringLiteral("Tabla Descuentos"));
        QCOMPARE(t->campos.size(), std::size_t{100});
        // Names go into a set so that a duplicate is noticed: 100 fields with one name repeated
        // would leave one of the hundred expected names out.
        QSet<QString> nombres;
        for (const auto& c : t->campos) {
            QCOMPARE(c.tipo, TipoCampo::Single);
            nombres.insert(c.nombre);
        }
        // The number is padded to two digits, so 7 gives C07 and 55 gives C55.
        for (int k = 0; k < 100; ++k) QVERIFY(nombres.contains(QStringLiteral("C%1").arg(k, 2, 10, QLatin1Char('0'))));
        // The old model's 25 fields come first, the 75 later ones after them.
        QCOMPARE(t->campos[0].nombre, QStringLiteral("C11"));
        // Index 24 closes the first block of 25 and index 25 opens the block of 75, so the two
        // checks fix the border between them.
        QCOMPARE(t->campos[24].nombre, QStringLiteral("C55"));
        QCOMPARE(t->campos[25].nombre, QStringLiteral("C00"));
        QCOMPARE(t->campos[99].nombre, QStringLiteral("C99"));
    }

    // The older structure of the upgrade tests.
    void estructuraAntigua() {
        // Builds the file under a relative name and opens it again from the same folder, so the
        // checks see what was stored.
        catalogo::CrearEmpresaAntigua(QStringLiteral("90.MDB"));
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("90.MDB"));
        for (const char* t : {"Anotaciones", "SMS", "BIC", "Compuestos Documentos"}) QVERIFY(!bd.TableExists(QString::fromLatin1(t)));
        const db::DefinicionTabla articulos = bd.TableDef(QStringLiteral("Articulos"));
        // PosicionCampo answers -1 for a field the table does not have; Indice and Campo answer
        // with a null pointer, which the next checks rely on.
        QCOMPARE(articulos.PosicionCampo(QStringLiteral("Stock Inicial")), -1);
        QVERIFY(!articulos.Indice(QStringLiteral("ART_ZRPRO")));
        QVERIFY(!bd.TableDef(QStringLiteral("Formatos Impresion Documentos")).Indice(QStringLiteral("Descripcion")));
        // The older NIF holds 9 characters against 15 in the catalogue, so an upgrade has to widen
        // the field and not just add new ones.
        QCOMPARE(bd.TableDef(QStringLiteral("Clientes")).Campo(QStringLiteral("NIF"))->tamano, 9);
        QVERIFY(!bd.TableDef(QStringLiteral("Clientes")).Campo(QStringLiteral("IBAN")));
        QVERIFY(!bd.TableDef(QStringLiteral("Lineas Albaranes de Venta")).Campo(QStringLiteral("NumeroLargo")));
        // Only the first block of 25 exists here, but its single row is already present.
        QCOMPARE(bd.TableDef(QStringLiteral("Tabla Descuentos")).campos.size(), std::size_t{25});
        QCOMPARE(bd.Scalar("SELECT count(*) FROM \"Tabla Descuentos\"").Entero(), 1);
    }

    void empresaDePrueba() {
        const QString fichero = pruebas::CrearEmpresa(7, QStringLiteral("Maderas Ñandú"));
        // The file name is the company code padded to two digits, so 7 gives 07.MDB.
        QCOMPARE(fichero, QStringLiteral("07.MDB"));
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        db::Recordset rs = bd.OpenTable(QStringLiteral("Datos Empresa"));
        // The fields below are read without moving first, so the recordset must already stand on
        // its one row.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs(QStringLiteral("Codigo")).Entero(), 7);
        QCOMPARE(rs(QStringLiteral("Nombre")).Texto(), QStringLiteral("Maderas Ñandú"));
        QCOMPARE(rs(QStringLiteral("Año")).Entero(), QDate::currentDate().year());
        // Compares the number of tables only; their names and definitions are covered for the
        // model file in ficherosModelo.
        QCOMPARE(bd.TableNames().size(), static_cast<int>(catalogo::TablasEmpresa().size()));
    }
};

REGISTRAR_PRUEBA(PruebaCatalogo)

}  // namespace PRUEBA_UNICA

#include "tst_Catalogo.moc"
