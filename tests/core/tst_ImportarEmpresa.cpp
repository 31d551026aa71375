// Copy of master tables, with their compositions and format items, from one
// company file into another.

#include "core/modImportarEmpresa.h"
#include "core/modPantalla.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Espacio.h"
#include "support/Comparar.h"
#include "support/DiscoLleno.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Entorno;
using pruebas::Fila;

namespace {

// Four of these six names contain spaces, so they cannot stand bare in a statement: they go in
// through db::Identificador::De or are written inside double quotes. The same texts also appear in
// the expected status messages, so a renamed table has to change in both places.
const QString kClientes = QStringLiteral("Clientes");
const QString kArticulos = QStringLiteral("Articulos");
const QString kCompuestos = QStringLiteral("Articulos Compuestos");
const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kCampos = QStringLiteral("Campos Impresion Documentos");
const QString kDescuentos = QStringLiteral("Tabla Descuentos");

// Records every status text the copy writes, with the pointer shown at that
// moment.
class PanelEstado {
public:
    // The callback captures this, so from here to the destructor the installed Pantalla writes
    // into this very object. The object must therefore stay at one address and outlive every
    // status text sent meanwhile; the fixture keeps it behind a unique_ptr, which can be moved
    // without moving the object.
    PanelEstado() {
        Pantalla p;
        p.estado = [this](const QString& texto) {
            // A text equal to the one already shown is dropped, so textos is a list of changes,
            // not of calls. A copy that wrote the same progress text for each row would still give
            // one entry, and clearing an already empty panel adds nothing.
            if (texto == ultimo_) return;
            ultimo_ = texto;
            textos << texto;
            // Stored in step with textos: punteros[i] is the pointer that was on show when
            // textos[i] arrived.
            punteros << ui::Actual().PunteroActual();
        };
        // Moves the local Pantalla into the installed one; p is not usable after this.
        InstalarPantalla(std::move(p));
    }
    // An empty Pantalla takes the place of the one whose callback points here; without it a later
    // status text would call into a destroyed object.
    ~PanelEstado() { InstalarPantalla({}); }
    // A copy would not be the object that the callback writes to, and its destructor would
    // uninstall the screen while the first one is still in use.
    PanelEstado(const PanelEstado&) = delete;
    PanelEstado& operator=(const PanelEstado&) = delete;

    QString Texto() const { return ultimo_; }
    QStringList textos;
    QList<ui::Puntero> punteros;

private:
    // Starts with a text that differs from the empty one, so that a lone clearing counts as a
    // change. With an empty start, the import of an empty table would record nothing, while
    // tablaVacia expects one empty text, and cleanup could not tell a cleared panel from one that
    // was not touched.
    QString ultimo_ = QStringLiteral("Listo");
};

// The rows of a table in stored order, each as its field texts.
QStringList Filas(const QString& fichero, const QString& tabla, const db::SentenciaSql& campos = "*",
                  const db::Condicion& condicion = {}) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    // Order by rowid is what lets the expected lists prove how a row was written: a row updated in
    // place keeps its position, and an added one comes last. A copy that deleted and added again
    // would give the same values in another order and fail. The condition is optional; with the
    // default one, all the rows are read.
    db::Recordset rs = bd.OpenSnapshot(db::SentenciaSql("SELECT %1 FROM %2%3 ORDER BY rowid",
                                                        {campos, db::Identificador::De(tabla), db::SentenciaSql::Donde(condicion)}));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList valores;
        // Null gets a text of its own, because an empty text and a Null would otherwise both look
        // like nothing between two bars. In "2|Sólo en destino|||0||BSCHESMMXXX|<nulo>|<nulo>" the
        // holder, the first telephone and the IBAN are empty texts, and the last two fields are
        // Null.
        for (int i = 0; i < rs.FieldCount(); ++i) valores << (rs.Field(i).EsNulo() ? QStringLiteral("<nulo>") : rs.Field(i).Texto());
        r << valores.join(QLatin1Char('|'));
    }
    return r;
}

Valor Leer(const QString& fichero, const db::SentenciaSql& sql, const db::Parametros& parametros = {}) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    return bd.Scalar(sql, parametros);
}

// Writes one composition line of an article. Pass conNumeros as false for a file of the older
// structure, which has no NumeroAncho field to receive the value.
void Compuesto(db::BaseDatos& bd, const QString& articulo, int linea, const QString& referencia, float ancho,
               bool conNumeros = true) {
    Fila f(bd, kCompuestos);
    f.Con(QStringLiteral("Articulo"), articulo)
        .Con(QStringLiteral("Linea"), linea)
        .Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Ancho"), ancho);
    // The 2 differs both from the 4 that articulos puts in the destination and from the default 0,
    // so the value read afterwards tells whether the field was copied, kept or defaulted.
    if (conNumeros) f.Con(QStringLiteral("NumeroAncho"), 2.0f);
    f.Guardar();
}

void Campo(db::BaseDatos& bd, int formato, const QString& ubicacion, int linea, const QString& campo,
           const QString& texto = QString()) {
    Fila(bd, kCampos)
        .Con(QStringLiteral("Codigo"), formato)
        .Con(QStringLiteral("Ubicacion"), ubicacion)
        .Con(QStringLiteral("Linea"), linea)
        .Con(QStringLiteral("Campo"), campo)
        .Con(QStringLiteral("Texto"), texto)
        .Guardar();
}

// Writes the named discount fields, either into a new row or into the one the table opens at. With
// nueva false there has to be a row already; a newly created company file comes with one, which is
// why some tests delete it first.
void Descuentos(db::BaseDatos& bd, const std::vector<std::pair<QString, float>>& valores, bool nueva) {
    db::Recordset rs = bd.OpenTable(kDescuentos);
    if (nueva) rs.AddNew();
    else rs.Edit();
    for (const auto& [campo, valor] : valores) rs[campo] = valor;
    rs.Update();
}


// The key and a text field of a keyed master table, from the file's own
// definition, so that one case table covers every table the import offers.
struct Forma {
    QString clave;
    bool claveTexto = false;
    int tamanoClave = 0;
    QString marca;  // a text field besides the key
};

// The key and the text field, as a statement's column list.
db::SentenciaSql ClaveYMarca(const Forma& f) {
    // The key comes first and the text second, and callers depend on it: the expected rows are
    // built as "key|text", and sinCodigo pairs the same list with VALUES (NULL, ?).
    return db::SentenciaSql::Unir({db::Identificador::De(f.clave), db::Identificador::De(f.marca)}, ", ");
}

// Reads the shape of a table from its definition, so that reglas and sinCodigo can fill tables
// with quite different fields using the same code. If no field is fit to carry the text, marca
// comes back empty, which reglas checks before using it.
Forma FormaDe(const QString& fichero, const QString& tabla) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    const auto def = bd.TableDefPtr(tabla);
    Forma f;
    // The first field of the first index is taken as the key. The table must have at least one
    // index with at least one field, as front() on an empty list is undefined; the keyless
    // discounts table therefore cannot be passed here.
    f.clave = def->indices.front().campos.front().nombre;
    for (const db::DefinicionCampo& c : def->campos) {
        // The key is handled in its own branch, so a text key is not also picked as marca;
        // otherwise the tests would set one field twice and could not tell a row from its content.
        if (c.nombre == f.clave) {
            f.claveTexto = c.tipo == db::TipoCampo::Texto;
            f.tamanoClave = c.tamano;
        } else if (f.marca.isEmpty() && c.tipo == db::TipoCampo::Texto && c.tamano >= 5) {
            // The first fitting field wins, since marca is no longer empty afterwards. The minimum
            // size of 5 is the length of the longest texts the tests store in it: "nuevo",
            // "vieja", "sin 1" and "sin 2".
            f.marca = c.nombre;
        }
    }
    return f;
}

// Every table the import offers but the keyless discounts.
QStringList TablasConClave() {
    // Compositions and format items are not listed, because they travel with Articulos and
    // Formatos Impresion Documentos instead of being imported by themselves. The 14 names give 56
    // cases in reglas, four for each, and 43 in sinCodigo, three for each plus one from an older
    // file.
    return {kArticulos, kClientes, QStringLiteral("Proveedores"), QStringLiteral("Representantes"),
            QStringLiteral("Familias"), QStringLiteral("Ofertas"), QStringLiteral("Formas de Pago"),
            QStringLiteral("Tipos de Impuestos"), QStringLiteral("Zonas"), QStringLiteral("Obras"),
            QStringLiteral("Empleados"), QStringLiteral("Tipos de Trabajos"), QStringLiteral("Cajas"), kFormatos};
}

// Two codes: one the destination has, one new; a text key gets a quote.
std::pair<Valor, Valor> Codigos(const Forma& f) {
    // The first value of the pair is the existing code and the second the new one. The new one is
    // the greater in both kinds of key, 1 before 2 and "A" before "L" or "Z", so after the import
    // the existing row is followed by the new one in the expected lists.
    if (!f.claveTexto) return {Valor(1), Valor(2)};
    // L'ARMARIO is exactly 9 characters long, hence the limit. Shorter keys get "Z'" cut to their
    // size: with room for 2 or more the quote remains, with room for 1 the code is just "Z".
    const QString nuevo = f.tamanoClave >= 9 ? QStringLiteral("L'ARMARIO") : QStringLiteral("Z'").left(f.tamanoClave);
    return {Valor(QStringLiteral("A")), Valor(nuevo)};
}

}  // namespace

// Drives ImportarTablaEmpresa between small company files built by each test, then compares the
// stored rows, the status texts and the messages shown. Called with options, the import gives the
// number of rows written in the main table, 0 for an empty source and nullopt when it fails;
// without options the tests check it just for success. Qt Test runs a slot once for each row of
// its _data slot, with init before and cleanup after each run, so no run sees the environment or
// panel of another.
class PruebaImportarEmpresa : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<PanelEstado> panel;

private slots:
    // The public variables are reset before the environment is built, and the panel is installed
    // last, so that the status texts of the test itself are the ones it records.
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        panel = std::make_unique<PanelEstado>();
    }
    void cleanup() {
        // Released however the checks end, so that the next test starts clean.
        const std::unique_ptr<Entorno> e = std::move(entorno);
        // Being declared after e, p is destroyed first: the panel uninstalls its callback while
        // the environment still exists. The members are already empty by then, so init can fill
        // them again even when a comparison below returns early.
        const std::unique_ptr<PanelEstado> p = std::move(panel);
        COMPROBAR_MENSAJES(*e);
        // Every way out leaves no transaction pending, the pointer normal and the panel empty.
        QCOMPARE(db::TransactionLevel(), 0);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // The panel starts out as "Listo", so this also demands that the test cleared it at least
        // once. A test that calls the copy without going through ImportarTablaEmpresa has to clear
        // the panel itself, as copiaAdjunta does.
        QCOMPARE(p->Texto(), QString());
    }

    // A client of an older file (without the bank identifiers, the signing
    // date and the advertising flag) overwrites the fields both files have.
    void clientes() {
        const QString origen = pruebas::CrearEmpresaAntigua(QStringLiteral("03.MDB"));
        const QString destino = pruebas::CrearEmpresa(1);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // Client 3 is stored before client 1 and exists in the source alone, so it must end up
            // as an added row.
            Fila(bd, kClientes).Con(QStringLiteral("Codigo"), 3).Con(QStringLiteral("Razon Social"), QStringLiteral("Carpintería Nueva")).Guardar();
            // The Null holder is deliberate: a Null in the source has to replace "Juan Ruiz" in
            // the destination and not be passed over as if the field were absent.
            Fila(bd, kClientes)
                .Con(QStringLiteral("Codigo"), 1)
                .Con(QStringLiteral("Razon Social"), QStringLiteral("Muebles Ruiz"))
                .Con(QStringLiteral("Titular"), Valor::Nulo())
                .Con(QStringLiteral("Telefono 1"), QStringLiteral("950111222"))
                .Con(QStringLiteral("Riesgo"), 1500.0f)
                .Guardar();
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            // The last four fields do not exist in the source, so their values must come through
            // the overwriting; each is set to something other than its default, or a reset would
            // go unnoticed.
            Fila(bd, kClientes)
                .Con(QStringLiteral("Codigo"), 1)
                .Con(QStringLiteral("Razon Social"), QStringLiteral("Ruiz Antiguo"))
                .Con(QStringLiteral("Titular"), QStringLiteral("Juan Ruiz"))
                .Con(QStringLiteral("Telefono 1"), QStringLiteral("950000000"))
                .Con(QStringLiteral("Riesgo"), 200.0f)
                .Con(QStringLiteral("IBAN"), QStringLiteral("ES91"))
                .Con(QStringLiteral("BIC"), QStringLiteral("CAIXESBBXXX"))
                .Con(QStringLiteral("FechaFirma"), QDate(2020, 5, 4))
                .Con(QStringLiteral("Publicidad"), true)
                .Guardar();
            Fila(bd, kClientes)
                .Con(QStringLiteral("Codigo"), 2)
                .Con(QStringLiteral("Razon Social"), QStringLiteral("Sólo en destino"))
                .Con(QStringLiteral("BIC"), QStringLiteral("BSCHESMMXXX"))
                .Guardar();
        }
        // All the fields are taken here, not just the nine compared by name below, so that a
        // change to any field of a client the source does not have is caught.
        const QStringList soloDestino = Filas(destino, kClientes, "*", db::Condicion("Codigo = 2"));

        QVERIFY(ImportarTablaEmpresa(origen, destino, kClientes));

        const db::SentenciaSql campos("Codigo, \"Razon Social\", Titular, \"Telefono 1\", Riesgo, IBAN, BIC, FechaFirma, Publicidad");
        // In client 1 the name, holder, telephone and risk come from the source, 1500 in place of
        // 200, while the IBAN, BIC, date and flag are those the destination had.
        QCOMPARE(Filas(destino, kClientes, campos),
                 (QStringList{QStringLiteral("1|Muebles Ruiz|<nulo>|950111222|1500|ES91|CAIXESBBXXX|2020-05-04|1"),
                              QStringLiteral("2|Sólo en destino|||0||BSCHESMMXXX|<nulo>|<nulo>"),
                              // Added after the rows already there; the fields the source lacks take their defaults.
                              QStringLiteral("3|Carpintería Nueva|||0|||<nulo>|<nulo>")}));
        QCOMPARE(Filas(destino, kClientes, "*", db::Condicion("Codigo = 2")), soloDestino);
        QCOMPARE(panel->textos, (QStringList{QStringLiteral("Importando Clientes ... "), QString()}));
        // The first text recorded is the progress one, so the wait pointer must already be set
        // when it is written. That it goes back to normal is checked in cleanup.
        QCOMPARE(panel->punteros.front(), ui::Puntero::Espera);
    }

    // Fields go by name, case included, wherever they stand; so does the key.
    void camposPorNombre() {
        const QString origen = QStringLiteral("05.MDB");
        // BaseDatos::Crear is to start from nothing, and a file of this name may remain from
        // another test.
        QFile::remove(origen);
        {
            db::BaseDatos bd = db::BaseDatos::Crear(origen);
            // The source table is shaped against copying by position: the telephone stands first
            // and the key second. It also holds a name that differs in case and a field, Extra,
            // that the destination does not know.
            bd.CreateTable(db::DefinicionTabla{
                kClientes,
                {db::DefinicionCampo::Texto(QStringLiteral("Telefono 1"), 17), db::DefinicionCampo::De(QStringLiteral("Codigo"), db::TipoCampo::Largo),
                 db::DefinicionCampo::Texto(QStringLiteral("razon social"), 40), db::DefinicionCampo::Texto(QStringLiteral("Extra"), 10)},
                {db::DefinicionIndice::De(QStringLiteral("PrimaryKey"), {QStringLiteral("Codigo")}, true, true)}});
            Fila(bd, kClientes)
                .Con(QStringLiteral("Telefono 1"), QStringLiteral("600"))
                .Con(QStringLiteral("Codigo"), 1)
                .Con(QStringLiteral("razon social"), QStringLiteral("minúsculas"))
                .Con(QStringLiteral("Extra"), QStringLiteral("x"))
                .Guardar();
        }
        const QString destino = pruebas::CrearEmpresa(1);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            Fila(bd, kClientes)
                .Con(QStringLiteral("Codigo"), 1)
                .Con(QStringLiteral("Razon Social"), QStringLiteral("Original"))
                .Con(QStringLiteral("Telefono 1"), QStringLiteral("500"))
                .Guardar();
        }
        QVERIFY(ImportarTablaEmpresa(origen, destino, kClientes));
        // The telephone goes from 500 to 600 although it stands elsewhere in the source. "razon
        // social" does not match "Razon Social", so the name stays as it was, and Extra is left
        // out without causing an error.
        QCOMPARE(Filas(destino, kClientes, "Codigo, \"Razon Social\", \"Telefono 1\""),
                 QStringList{QStringLiteral("1|Original|600")});
    }

    // Compositions follow their article in Linea order, by field name: an
    // older source lacks the width and length counts, which then keep their values.
    void articulos_data() {
        QTest::addColumn<bool>("antigua");
        QTest::addColumn<QString>("numeroExistente");
        QTest::addColumn<QString>("numeroNuevo");
        // The two texts are the NumeroAncho expected in the line that was already there and in the
        // added ones. With the same structure the source's 2 is copied to both; from an older file
        // the existing line keeps its 4 and the new ones get the default 0.
        QTest::newRow("mismo modelo") << false << QStringLiteral("2") << QStringLiteral("2");
        QTest::newRow("estructura antigua") << true << QStringLiteral("4") << QStringLiteral("0");
    }
    void articulos() {
        QFETCH(bool, antigua);
        QFETCH(QString, numeroExistente);
        QFETCH(QString, numeroNuevo);
        const QString origen = antigua ? pruebas::CrearEmpresaAntigua(QStringLiteral("03.MDB")) : pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("B1")).Con(QStringLiteral("Compuesto"), true).Guardar();
            // B1 and its composition are stored before anything of A1, so the expected order, A1
            // first, can come from the key and not from the order of storage.
            Compuesto(bd, QStringLiteral("B1"), 1, QStringLiteral("T2"), 5, !antigua);
            Fila(bd, kArticulos)
                .Con(QStringLiteral("Referencia"), QStringLiteral("A1"))
                .Con(QStringLiteral("Descripcion"), QStringLiteral("Puerta lacada"))
                .Con(QStringLiteral("Compuesto"), true)
                .Guardar();
            Compuesto(bd, QStringLiteral("A1"), 3, QStringLiteral("T3"), 30, !antigua);
            Compuesto(bd, QStringLiteral("A1"), 1, QStringLiteral("T1"), 10, !antigua);
            Compuesto(bd, QStringLiteral("A1"), 2, QStringLiteral("T2"), 20, !antigua);
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A2")).Guardar();
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A1")).Con(QStringLiteral("Descripcion"), QStringLiteral("Vieja")).Guardar();
            Fila(bd, kCompuestos)
                .Con(QStringLiteral("Articulo"), QStringLiteral("A1"))
                .Con(QStringLiteral("Linea"), 1)
                .Con(QStringLiteral("Referencia"), QStringLiteral("X"))
                .Con(QStringLiteral("Ancho"), 99.0f)
                .Con(QStringLiteral("NumeroAncho"), 4.0f)
                .Guardar();
            Fila(bd, kCompuestos)
                .Con(QStringLiteral("Articulo"), QStringLiteral("A1"))
                .Con(QStringLiteral("Linea"), 7)
                .Con(QStringLiteral("Referencia"), QStringLiteral("Z"))
                .Guardar();
        }

        QVERIFY(ImportarTablaEmpresa(origen, destino, kArticulos));

        // A1 was already there and keeps its first place with the new description; A2 and B1 are
        // added after it in key order, though the source stores B1 first.
        QCOMPARE(Filas(destino, kArticulos, "Referencia, Descripcion, Compuesto"),
                 (QStringList{QStringLiteral("A1|Puerta lacada|1"), QStringLiteral("A2||0"), QStringLiteral("B1||1")}));
        // The line already there is overwritten, the one of another Linea stays,
        // and the new lines are added in Linea order.
        QCOMPARE(Filas(destino, kCompuestos, "Articulo, Linea, Referencia, Ancho, NumeroAncho"),
                 (QStringList{QStringLiteral("A1|1|T1|10|") + numeroExistente, QStringLiteral("A1|7|Z|0|0"),
                              QStringLiteral("A1|2|T2|20|") + numeroNuevo, QStringLiteral("A1|3|T3|30|") + numeroNuevo,
                              QStringLiteral("B1|1|T2|5|") + numeroNuevo}));
        QCOMPARE(panel->textos, (QStringList{QStringLiteral("Importando Articulos ... "), QString()}));
    }

    void formatos() {
        const QString origen = pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        {
            // Format 6 is stored before 5, and the items of format 5 go in as Pie 1, Cabecera 2,
            // Detalle 1, Cabecera 1, so neither level of the copy can get the expected order from
            // storage alone.
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 6).Con(QStringLiteral("Descripcion"), QStringLiteral("Albarán")).Guardar();
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Descripcion"), QStringLiteral("Factura")).Guardar();
            Campo(bd, 5, QStringLiteral("Pie"), 1, QStringLiteral("Total"));
            Campo(bd, 5, QStringLiteral("Cabecera"), 2, QStringLiteral("Fecha"));
            Campo(bd, 5, QStringLiteral("Detalle"), 1, QStringLiteral("Referencia"));
            Campo(bd, 5, QStringLiteral("Cabecera"), 1, QStringLiteral("Numero"));
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Descripcion"), QStringLiteral("Antigua")).Guardar();
            // Detalle 9 has no counterpart in the source and must stay. Being stored first, it
            // also makes visible that Cabecera 1, in second place, is rewritten where it stands.
            Campo(bd, 5, QStringLiteral("Detalle"), 9, QStringLiteral("Nota"));
            Campo(bd, 5, QStringLiteral("Cabecera"), 1, QStringLiteral("Viejo"));
        }

        QVERIFY(ImportarTablaEmpresa(origen, destino, kFormatos));

        QCOMPARE(Filas(destino, kFormatos, "Codigo, Descripcion"),
                 (QStringList{QStringLiteral("5|Factura"), QStringLiteral("6|Albarán")}));
        // The first two rows are the destination's own, with "Viejo" now "Numero". The other three
        // are added by location and then by line: Cabecera 2, Detalle 1, Pie 1.
        QCOMPARE(Filas(destino, kCampos, "Codigo, Ubicacion, Linea, Campo"),
                 (QStringList{QStringLiteral("5|Detalle|9|Nota"), QStringLiteral("5|Cabecera|1|Numero"),
                              QStringLiteral("5|Cabecera|2|Fecha"), QStringLiteral("5|Detalle|1|Referencia"),
                              QStringLiteral("5|Pie|1|Total")}));
        QCOMPARE(panel->textos, (QStringList{QStringLiteral("Importando Formatos Impresion Documentos ... "), QString()}));
    }

    // The single row: only the source's first is carried, into the
    // destination's row or a new one; a field the source lacks keeps its value.
    void descuentos_data() {
        QTest::addColumn<bool>("antigua");
        QTest::addColumn<bool>("conFila");
        QTest::addColumn<QString>("c99");
        // The last column is the C99 expected at the end. A source that has the field gives 12
        // whether or not a row was there; an older source leaves the existing 3, or the default 0
        // when the row had to be created.
        QTest::newRow("con fila") << false << true << QStringLiteral("12");
        QTest::newRow("sin fila") << false << false << QStringLiteral("12");
        QTest::newRow("origen antiguo") << true << true << QStringLiteral("3");
        QTest::newRow("origen antiguo sin fila") << true << false << QStringLiteral("0");
    }
    void descuentos() {
        QFETCH(bool, antigua);
        QFETCH(bool, conFila);
        QFETCH(QString, c99);
        const QString origen = antigua ? pruebas::CrearEmpresaAntigua(QStringLiteral("03.MDB")) : pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // 5.5 and 7.25 are exact in binary, so their texts can be compared literally after
            // passing through a float.
            std::vector<std::pair<QString, float>> valores{{QStringLiteral("C11"), 5.5f}, {QStringLiteral("C23"), 7.25f}};
            if (!antigua) valores.emplace_back(QStringLiteral("C99"), 12.0f);
            Descuentos(bd, valores, false);
            // A second source row with a very different C11: if it were copied too, the result
            // would show 99 or an additional row.
            Descuentos(bd, {{QStringLiteral("C11"), 99.0f}}, true);
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            // Editing the row that the new file brings, or deleting it, gives the two starting
            // states: the import has to rewrite a row in one and create it in the other.
            if (conFila) Descuentos(bd, {{QStringLiteral("C11"), 1.0f}, {QStringLiteral("C99"), 3.0f}}, false);
            else bd.Execute(db::SentenciaSql("DELETE FROM %1", {db::Identificador::De(kDescuentos)}));
        }

        // The count is 1 in all four cases, since a rewritten row and a created one both count as
        // written, and the second source row does not.
        QCOMPARE(ImportarTablaEmpresa(origen, destino, kDescuentos, OpcionesImportacion{}), std::optional<long>(1));

        // C45 is set by no test data and stays at 0, which shows that discounts nobody filled in
        // are not disturbed.
        QCOMPARE(Filas(destino, kDescuentos, "C11, C23, C45, C99"),
                 QStringList{QStringLiteral("5.5|7.25|0|") + c99});
        QCOMPARE(panel->textos, (QStringList{QStringLiteral("Importando Tabla Descuentos ... "), QString()}));
    }

    // Nothing written and no progress text.
    void tablaVacia_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("dependiente");
        QTest::newRow("clientes") << kClientes << QString();
        QTest::newRow("artículos") << kArticulos << kCompuestos;
        QTest::newRow("formatos") << kFormatos << kCampos;
        QTest::newRow("descuentos") << kDescuentos << QString();
    }
    void tablaVacia() {
        QFETCH(QString, tabla);
        QFETCH(QString, dependiente);
        const QString origen = pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // Unlike the other tables tried here, the discounts table of a new company is not
            // empty, so its row has to go before the source counts as empty.
            bd.Execute(db::SentenciaSql("DELETE FROM %1", {db::Identificador::De(kDescuentos)}));
            // Orphan rows of the dependent tables are not reached without a parent.
            Compuesto(bd, QStringLiteral("A1"), 1, QStringLiteral("T1"), 10);
            Campo(bd, 5, QStringLiteral("Cabecera"), 1, QStringLiteral("Numero"));
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            // The destination gets rows in all the tables tried, whichever one is imported.
            // Article A1 and format 5 exist here and also own the source's orphan rows, so a copy
            // that looked for dependants by the destination's codes would bring those rows in and
            // change the result.
            Fila(bd, kClientes).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente")).Guardar();
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A1")).Guardar();
            Compuesto(bd, QStringLiteral("A1"), 4, QStringLiteral("T4"), 40);
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 5).Guardar();
            Campo(bd, 5, QStringLiteral("Pie"), 3, QStringLiteral("Total"));
            Descuentos(bd, {{QStringLiteral("C11"), 4.0f}}, false);
        }
        const QStringList antes = Filas(destino, tabla);
        const QStringList antesDependiente = dependiente.isEmpty() ? QStringList() : Filas(destino, dependiente);
        // Comparing two empty lists would prove nothing, so the destination must have had rows to
        // lose.
        QVERIFY(!antes.isEmpty());

        // Nothing to copy is a success with a count of 0, distinct from the nullopt of a failure.
        QCOMPARE(ImportarTablaEmpresa(origen, destino, tabla, OpcionesImportacion{}), std::optional<long>(0));

        QCOMPARE(Filas(destino, tabla), antes);
        if (!dependiente.isEmpty()) QCOMPARE(Filas(destino, dependiente), antesDependiente);
        // Only the final clearing of the panel.
        QCOMPARE(panel->textos, QStringList{QString()});
    }

    // Into an empty company, the copy from the attached source (one statement
    // per table) gives exactly the rows and values of the row-by-row copy:
    // fields the source lacks take their defaults, orphan compositions and
    // format items stay behind, and rows keep the order of the first index.
    void copiaAdjunta_data() {
        QTest::addColumn<bool>("antigua");
        QTest::newRow("mismo modelo") << false;
        QTest::newRow("estructura antigua") << true;
    }
    void copiaAdjunta() {
        QFETCH(bool, antigua);
        const QString origen = antigua ? pruebas::CrearEmpresaAntigua(QStringLiteral("03.MDB")) : pruebas::CrearEmpresa(1);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            for (const char* r : {"B1", "A1", "A2"})
                Fila(bd, kArticulos)
                    .Con(QStringLiteral("Referencia"), QString::fromLatin1(r))
                    .Con(QStringLiteral("Descripcion"), QStringLiteral("Puerta lacada ñ"))
                    .Con(QStringLiteral("Compuesto"), true)
                    .Guardar();
            // 20.3 has no exact float form, so a difference in how the two ways of copying convert
            // the number would show up in the comparison.
            Compuesto(bd, QStringLiteral("A1"), 2, QStringLiteral("T2"), 20.3f, !antigua);
            Compuesto(bd, QStringLiteral("A1"), 1, QStringLiteral("T1"), 10, !antigua);
            Compuesto(bd, QStringLiteral("B1"), 1, QStringLiteral("T2"), 5, !antigua);
            // No article HUERFANO exists, and further down the item of format 8 has no format
            // either; both must be left behind by both ways of copying.
            Compuesto(bd, QStringLiteral("HUERFANO"), 1, QStringLiteral("T9"), 9, !antigua);
            for (int c : {7, 3})
                Fila(bd, kClientes)
                    .Con(QStringLiteral("Codigo"), c)
                    .Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(c))
                    .Con(QStringLiteral("Riesgo"), 1234.5)
                    .Guardar();
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 2).Con(QStringLiteral("Descripcion"), QStringLiteral("Factura")).Guardar();
            Campo(bd, 2, QStringLiteral("Pie"), 1, QStringLiteral("Total"));
            Campo(bd, 2, QStringLiteral("Cabecera"), 1, QStringLiteral("Numero"), QStringLiteral("Nº"));
            Campo(bd, 8, QStringLiteral("Cabecera"), 1, QStringLiteral("Fecha"));
        }
        const QString filaAFila = pruebas::CrearEmpresa(4);
        const QString adjunta = pruebas::CrearEmpresa(5);
        const QStringList tablas{kArticulos, kClientes, kFormatos};
        {
            db::BaseDatos bdOrigen = db::BaseDatos::Abrir(origen, true);
            // Two equally new destinations receive the same tables from the same source. The
            // fourth argument is the whole difference between the two calls: it names the attached
            // source, under the alias given to Attach, and so selects the copy by statements.
            db::BaseDatos uno = db::BaseDatos::Abrir(filaAFila);
            db::BaseDatos otro = db::BaseDatos::Abrir(adjunta);
            otro.Attach(origen, QStringLiteral("o"));
            for (const QString& t : tablas) {
                CopiarTablaEmpresa(bdOrigen, uno, t);
                CopiarTablaEmpresa(bdOrigen, otro, t, QStringLiteral("o"));
            }
            // Done after the last table, because each copy into this destination names the alias.
            otro.Detach(QStringLiteral("o"));
        }
        // The dependent tables are compared as well, although they were not asked for by name;
        // they arrive with their parents.
        for (const QString& t : tablas + QStringList{kCompuestos, kCampos}) {
            const QStringList esperadas = Filas(filaAFila, t);
            // Without this, two copies that both wrote nothing would count as equal.
            QVERIFY2(!esperadas.isEmpty(), qPrintable(t));
            QCOMPARE(Filas(adjunta, t), esperadas);
        }
        QCOMPARE(Filas(adjunta, kCompuestos, "Articulo, Linea"),
                 (QStringList{QStringLiteral("A1|1"), QStringLiteral("A1|2"), QStringLiteral("B1|1")}));
        QCOMPARE(Filas(adjunta, kCampos, "Codigo, Ubicacion"),
                 (QStringList{QStringLiteral("2|Cabecera"), QStringLiteral("2|Pie")}));
        // CopiarTablaEmpresa was called directly, without ImportarTablaEmpresa around it to clear
        // the status text, and cleanup demands an empty panel.
        LimpiarMensajeEstado();
    }

    // A row that the destination refuses, after others were written: the
    // table is left as it was, the error is reported, and the next table
    // copies normally.
    void errorEnMedio_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("comparadas");
        QTest::addColumn<long>("numero");
        QTest::addColumn<QString>("detalle");
        // Each case names the table to import, the tables that must come out unchanged, the error
        // number expected and the name that the message has to mention. For articles the list
        // leaves out the compositions, as that table is dropped from the destination and cannot be
        // read.
        QTest::newRow("texto demasiado largo") << kClientes << QStringList{kClientes} << db::error::TextoDemasiadoLargo
                                               << QStringLiteral("'NIF'");
        QTest::newRow("falta la tabla de compuestos") << kArticulos << QStringList{kArticulos}
                                                      << db::error::TablaNoEncontrada << QStringLiteral("'Articulos Compuestos'");
        QTest::newRow("elemento de formato largo") << kFormatos << QStringList{kFormatos, kCampos}
                                                   << db::error::TextoDemasiadoLargo << QStringLiteral("'Texto'");
    }
    void errorEnMedio() {
        QFETCH(QString, tabla);
        QFETCH(QStringList, comparadas);
        QFETCH(long, numero);
        QFETCH(QString, detalle);
        const QString origen = pruebas::CrearEmpresa(1);
        // An older file: its NIF holds 9 characters.
        const QString destino = pruebas::CrearEmpresaAntigua(QStringLiteral("03.MDB"));
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // Client 1 fits with 8 characters and overwrites an existing row, then client 2 fails
            // with 12 against the 9 allowed. There is therefore already a written change to undo
            // when the error arrives.
            Fila(bd, kClientes).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("NIF"), QStringLiteral("B1111111")).Guardar();
            Fila(bd, kClientes).Con(QStringLiteral("Codigo"), 2).Con(QStringLiteral("NIF"), QStringLiteral("B12345678901")).Guardar();
            Fila(bd, kClientes).Con(QStringLiteral("Codigo"), 3).Guardar();
            // A0 changes an existing article and has no compositions; the row of A1 brings one,
            // for a table that is not there.
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A0")).Con(QStringLiteral("Descripcion"), QStringLiteral("Nueva")).Guardar();
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A1")).Guardar();
            Compuesto(bd, QStringLiteral("A1"), 1, QStringLiteral("T1"), 10);
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Descripcion"), QStringLiteral("Factura")).Guardar();
            // "Nº" fits in the 5 characters the destination's field is left with, and "Fecha de la
            // factura", with 19, does not. The failure thus comes in the second item, after the
            // format and its first item were written.
            Campo(bd, 5, QStringLiteral("Cabecera"), 1, QStringLiteral("Numero"), QStringLiteral("Nº"));
            Campo(bd, 5, QStringLiteral("Cabecera"), 2, QStringLiteral("Fecha"), QStringLiteral("Fecha de la factura"));
            Fila(bd, QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 7).Con(QStringLiteral("Nombre"), QStringLiteral("Tableros")).Guardar();
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            Fila(bd, kClientes)
                .Con(QStringLiteral("Codigo"), 1)
                .Con(QStringLiteral("Razon Social"), QStringLiteral("Antiguo"))
                .Con(QStringLiteral("NIF"), QStringLiteral("A0000000"))
                .Guardar();
            Fila(bd, kClientes).Con(QStringLiteral("Codigo"), 5).Guardar();
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A0")).Con(QStringLiteral("Descripcion"), QStringLiteral("Vieja")).Guardar();
            bd.DropTable(kCompuestos);
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Descripcion"), QStringLiteral("Antigua")).Guardar();
            Campo(bd, 5, QStringLiteral("Cabecera"), 1, QStringLiteral("Viejo"), QStringLiteral("Nº"));
            bd.WidenTextField(kCampos, QStringLiteral("Texto"), 5);
        }
        std::vector<QStringList> antes;
        for (const QString& t : comparadas) antes.push_back(Filas(destino, t));
        // The answer is queued beforehand, because the message box is shown and answered inside
        // the import call below.
        entorno->ui.Responder(ui::Respuesta::Aceptar);

        QCOMPARE(ImportarTablaEmpresa(origen, destino, tabla, OpcionesImportacion{}), std::nullopt);

        // For formats this covers parent and items alike: undoing just the table that failed would
        // leave format 5 with its new description.
        for (std::size_t k = 0; k < antes.size(); ++k) QCOMPARE(Filas(destino, comparadas[static_cast<int>(k)]), antes[k]);
        QCOMPARE(entorno->ui.Mensajes().size(), 1);
        const QString texto = entorno->ui.Mensajes().front().texto;
        // TextoError with an empty detail gives the standard text for the number, and section
        // keeps its first line. The message must begin with exactly that line, the line break
        // included, so a longer text with the same beginning does not pass.
        QVERIFY2(texto.startsWith(TextoError(numero, QString()).section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n')), qPrintable(texto));
        QVERIFY2(texto.contains(detalle), qPrintable(texto));
        QCOMPARE(panel->textos, (QStringList{QStringLiteral("Importando %1 ... ").arg(tabla), QString()}));

        // A second import in the same run shows that the failure left nothing behind, such as an
        // open transaction, that would hinder the next table.
        QVERIFY(ImportarTablaEmpresa(origen, destino, QStringLiteral("Familias")));
        QCOMPARE(Leer(destino, "SELECT Nombre FROM Familias WHERE Codigo = 7").Texto(), QStringLiteral("Tableros"));
    }


    // The disk fills during the import: refused as a full disk, the table as
    // it was and no transaction left; with room again the table is imported.
    void discoLleno_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("regla");
        // The rule chooses the way of copying: Si takes the joint copy, while Preguntar goes row
        // by row. It travels as an int, which a test column accepts without registering the
        // enumeration as a metatype, and is cast back in the test.
        QTest::newRow("copia conjunta") << kClientes << int(ReglaSobreescribir::Si);
        QTest::newRow("fila a fila") << kClientes << int(ReglaSobreescribir::Preguntar);
        QTest::newRow("tabla de descuentos") << QStringLiteral("Tabla Descuentos") << int(ReglaSobreescribir::Si);
    }
    void discoLleno() {
        QFETCH(QString, tabla);
        QFETCH(int, regla);
        pruebas::DiscoLleno disco;
        const QString origen = pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(3);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            for (int c = 1; c <= 3; ++c) Fila(bd, kClientes).Con(QStringLiteral("Codigo"), c).Guardar();
            bd.Execute("UPDATE \"Tabla Descuentos\" SET \"C11\" = 7.5");
        }
        const QStringList antes = Filas(destino, tabla);
        OpcionesImportacion opciones;
        opciones.regla = static_cast<ReglaSobreescribir>(regla);
        opciones.preguntar = [](const db::Valor&) { return true; };
        // The disk is filled after both files are built and the earlier rows are read, so that the
        // import is the one to meet the refusal.
        disco.Llenar(0);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QCOMPARE(ImportarTablaEmpresa(origen, destino, tabla, opciones), std::nullopt);
        // Proves that writes were really refused; otherwise an import failing for some other
        // reason could pass for a full disk.
        QVERIFY(disco.Rechazadas() > 0);
        QCOMPARE(entorno->ui.Mensajes().size(), 1);
        QVERIFY2(pruebas::EsMensajeDiscoLleno(entorno->ui.Mensajes().front().texto), qPrintable(entorno->ui.Mensajes().front().texto));
        QVERIFY(!db::HayTransaccionAbierta());
        disco.Liberar();
        QCOMPARE(Filas(destino, tabla), antes);
        // The same options serve for the second attempt. The destination has no clients, so even
        // under Preguntar there is no existing code to ask about and all three rows go in.
        QVERIFY(ImportarTablaEmpresa(origen, destino, tabla, opciones));
        const bool descuentos = tabla != kClientes;
        // One expected value for each kind of table: the C11 of 7.5 set in the source, or the
        // number of clients copied.
        QCOMPARE(pruebas::LeerDeFichero(destino, descuentos ? "SELECT C11 FROM \"Tabla Descuentos\"" : "SELECT COUNT(*) FROM Clientes"),
                 descuentos ? QStringLiteral("7.5") : QStringLiteral("3"));
        // SQLite answers the single text "ok" when it finds the file's structure sound, which
        // matters here after writes that were cut short.
        QCOMPARE(pruebas::LeerDeFichero(destino, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Every keyed table: one existing and one new code under each rule.
    void reglas_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("regla");
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<long>("cuenta");
        for (const QString& t : TablasConClave()) {
            // The count tells the outcome: 2 when the existing code is overwritten and the new one
            // added, 1 when just the new one is added. Under Si and No the answer column plays no
            // part, since nothing is asked.
            QTest::addRow("%s Si", qPrintable(t)) << t << int(ReglaSobreescribir::Si) << false << 2L;
            QTest::addRow("%s No", qPrintable(t)) << t << int(ReglaSobreescribir::No) << false << 1L;
            QTest::addRow("%s Preguntar sí", qPrintable(t)) << t << int(ReglaSobreescribir::Preguntar) << true << 2L;
            QTest::addRow("%s Preguntar no", qPrintable(t)) << t << int(ReglaSobreescribir::Preguntar) << false << 1L;
        }
    }
    void reglas() {
        QFETCH(QString, tabla);
        QFETCH(int, regla);
        QFETCH(bool, respuesta);
        QFETCH(long, cuenta);
        const QString origen = pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        const Forma forma = FormaDe(destino, tabla);
        QVERIFY2(!forma.marca.isEmpty(), qPrintable(tabla));
        const auto [existente, nuevo] = Codigos(forma);
        {
            // The new code sorts after the existing one in both kinds of key.
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // The new code is stored first although it sorts last, so the source's order of
            // storage differs from its key order.
            Fila(bd, tabla).Con(forma.clave, nuevo).Con(forma.marca, QStringLiteral("nuevo")).Guardar();
            Fila(bd, tabla).Con(forma.clave, existente).Con(forma.marca, QStringLiteral("otra")).Guardar();
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            Fila(bd, tabla).Con(forma.clave, existente).Con(forma.marca, QStringLiteral("vieja")).Guardar();
        }
        QList<Valor> preguntados;
        QList<int> progreso;
        OpcionesImportacion opciones;
        opciones.regla = static_cast<ReglaSobreescribir>(regla);
        QList<int> niveles;
        opciones.preguntar = [&](const Valor& codigo) {
            // The transaction level is noted while the question is being asked, the one moment at
            // which it can be seen from outside.
            niveles << db::TransactionLevel();
            preguntados << codigo;
            return respuesta;
        };
        opciones.progreso = [&](int p) { progreso << p; };

        QCOMPARE(ImportarTablaEmpresa(origen, destino, tabla, opciones), std::optional<long>(cuenta));

        // The expected text follows from the count: 2 means the existing row took the source's
        // "otra", 1 that it still says "vieja".
        const QString sobreescrita = cuenta == 2 ? QStringLiteral("otra") : QStringLiteral("vieja");
        QCOMPARE(Filas(destino, tabla, ClaveYMarca(forma)),
                 (QStringList{existente.Texto() + QLatin1Char('|') + sobreescrita, nuevo.Texto() + QStringLiteral("|nuevo")}));
        // One question at most: of the two source codes, the new one has nothing to overwrite and
        // is not asked about.
        QCOMPARE(preguntados.size(), opciones.regla == ReglaSobreescribir::Preguntar ? 1 : 0);
        if (!preguntados.isEmpty()) QCOMPARE(preguntados.front().Texto(), existente.Texto());
        // Asked with no transaction open.
        QCOMPARE(niveles, QList<int>(preguntados.size(), 0));
        // With two source rows the reports are 0 and 50, that is none of 2 and 1 of 2 done. They
        // are the same under all the rules, skipped rows included, and no closing 100 is sent.
        QCOMPARE(progreso, (QList<int>{0, 50}));
        QCOMPARE(panel->textos, (QStringList{QStringLiteral("Importando %1 ... ").arg(tabla), QString()}));
    }

    // A source row without a code (a Null key) is never copied, under any
    // rule and either way of copying; the rows left out are counted.
    void sinCodigo_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("regla");
        QTest::addColumn<bool>("antiguo");  // an older source, copied row by row
        QTest::addColumn<long>("cuenta");
        for (const QString& t : TablasConClave()) {
            QTest::addRow("%s Si", qPrintable(t)) << t << int(ReglaSobreescribir::Si) << false << 2L;
            QTest::addRow("%s No", qPrintable(t)) << t << int(ReglaSobreescribir::No) << false << 1L;
            QTest::addRow("%s Preguntar", qPrintable(t)) << t << int(ReglaSobreescribir::Preguntar) << false << 1L;
        }
        // An older structure gives the Si rule a second path, row by row instead of by statement,
        // with the same count expected.
        QTest::newRow("Clientes Si, fichero antiguo") << kClientes << int(ReglaSobreescribir::Si) << true << 2L;
    }
    void sinCodigo() {
        QFETCH(QString, tabla);
        QFETCH(int, regla);
        QFETCH(bool, antiguo);
        QFETCH(long, cuenta);
        const QString origen = antiguo ? pruebas::CrearEmpresaAntigua(QStringLiteral("03.MDB")) : pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        const Forma forma = FormaDe(destino, tabla);
        const auto [existente, nuevo] = Codigos(forma);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // A plain INSERT states the Null key outright. SQLite treats Nulls as different from
            // each other in a unique index, so two rows without a code can stand in the same
            // table.
            const db::SentenciaSql sinClave("INSERT INTO %1 (%2) VALUES (NULL, ?)", {db::Identificador::De(tabla), ClaveYMarca(forma)});
            bd.Execute(sinClave, {Valor(QStringLiteral("sin 1"))});
            Fila(bd, tabla).Con(forma.clave, nuevo).Con(forma.marca, QStringLiteral("nuevo")).Guardar();
            // The rows without a code surround the new one, so leaving out just the first row, or
            // stopping at the first Null, would not give the expected result.
            bd.Execute(sinClave, {Valor(QStringLiteral("sin 2"))});
            Fila(bd, tabla).Con(forma.clave, existente).Con(forma.marca, QStringLiteral("otra")).Guardar();
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            Fila(bd, tabla).Con(forma.clave, existente).Con(forma.marca, QStringLiteral("vieja")).Guardar();
        }
        QStringList preguntados;
        // Starts at a value no count can have, so an import that did not fill it in cannot pass by
        // chance.
        long sinCodigo = -1;
        OpcionesImportacion opciones;
        opciones.regla = static_cast<ReglaSobreescribir>(regla);
        opciones.preguntar = [&](const Valor& codigo) {
            preguntados << codigo.Texto();
            return false;
        };
        // The import writes the number through this pointer, so the variable has to live until the
        // call returns.
        opciones.sinCodigo = &sinCodigo;

        QCOMPARE(ImportarTablaEmpresa(origen, destino, tabla, opciones), std::optional<long>(cuenta));

        // The rows without a code are counted the same under all the rules and are not part of the
        // result of the import, which stays at 2 or 1.
        QCOMPARE(sinCodigo, 2L);
        const QString sobreescrita = cuenta == 2 ? QStringLiteral("otra") : QStringLiteral("vieja");
        QCOMPARE(Filas(destino, tabla, ClaveYMarca(forma)),
                 (QStringList{existente.Texto() + QLatin1Char('|') + sobreescrita, nuevo.Texto() + QStringLiteral("|nuevo")}));
        QCOMPARE(preguntados, opciones.regla == ReglaSobreescribir::Preguntar ? QStringList{existente.Texto()} : QStringList());
    }

    // The dependants of a skipped row stay as they were; those of a written
    // one are overwritten line by line whatever the rule, other lines kept.
    void dependientes_data() {
        QTest::addColumn<int>("regla");
        QTest::addColumn<long>("cuenta");
        QTest::addColumn<QStringList>("compuestos");
        QTest::addColumn<QStringList>("campos");
        const QStringList viejos{QStringLiteral("A|1|V1"), QStringLiteral("A|2|V2"), QStringLiteral("A|3|V3"),
                                 QStringLiteral("A|4|V4"), QStringLiteral("A|5|V5"), QStringLiteral("L'ARMARIO|1|N1")};
        const QStringList nuevos{QStringLiteral("A|1|O1"), QStringLiteral("A|2|O2"), QStringLiteral("A|3|O3"),
                                 QStringLiteral("A|4|V4"), QStringLiteral("A|5|V5"), QStringLiteral("L'ARMARIO|1|N1"),
                                 QStringLiteral("L'ARMARIO|2|N2")};
        // The item of the new format 2 already in the destination is overwritten under every rule.
        const QStringList camposViejos{QStringLiteral("1|Cabecera|1|Viejo"), QStringLiteral("2|Pie|1|Nuevo"),
                                       QStringLiteral("2|Pie|2|Nuevo2")};
        const QStringList camposNuevos{QStringLiteral("1|Cabecera|1|Otro"), QStringLiteral("2|Pie|1|Nuevo"),
                                       QStringLiteral("2|Pie|2|Nuevo2")};
        QTest::newRow("Si") << int(ReglaSobreescribir::Si) << 2L << nuevos << camposNuevos;
        QStringList soloNuevos = viejos;
        soloNuevos << QStringLiteral("L'ARMARIO|2|N2");
        QTest::newRow("No") << int(ReglaSobreescribir::No) << 1L << soloNuevos << camposViejos;
    }
    void dependientes() {
        QFETCH(int, regla);
        QFETCH(long, cuenta);
        QFETCH(QStringList, compuestos);
        QFETCH(QStringList, campos);
        const QString origen = pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            for (const QString& r : {QStringLiteral("A"), QStringLiteral("L'ARMARIO")})
                Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), r).Guardar();
            for (int l = 1; l <= 3; ++l) Compuesto(bd, QStringLiteral("A"), l, QStringLiteral("O%1").arg(l), 1);
            Compuesto(bd, QStringLiteral("L'ARMARIO"), 2, QStringLiteral("N2"), 1);
            Compuesto(bd, QStringLiteral("L'ARMARIO"), 1, QStringLiteral("N1"), 1);
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 1).Guardar();
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 2).Guardar();
            Campo(bd, 1, QStringLiteral("Cabecera"), 1, QStringLiteral("Otro"));
            Campo(bd, 2, QStringLiteral("Pie"), 1, QStringLiteral("Nuevo"));
            Campo(bd, 2, QStringLiteral("Pie"), 2, QStringLiteral("Nuevo2"));
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A")).Guardar();
            for (int l = 1; l <= 5; ++l) Compuesto(bd, QStringLiteral("A"), l, QStringLiteral("V%1").arg(l), 1);
            // A line of the new article already there (left by an earlier copy).
            Compuesto(bd, QStringLiteral("L'ARMARIO"), 1, QStringLiteral("X"), 1);
            Fila(bd, kFormatos).Con(QStringLiteral("Codigo"), 1).Guardar();
            Campo(bd, 1, QStringLiteral("Cabecera"), 1, QStringLiteral("Viejo"));
            // The destination has this item but no format 2, so the format counts as new and its
            // item is still found and overwritten in place, keeping its position ahead of the
            // added one.
            Campo(bd, 2, QStringLiteral("Pie"), 1, QStringLiteral("Huérfano"));
        }
        OpcionesImportacion opciones;
        opciones.regla = static_cast<ReglaSobreescribir>(regla);

        // Both parent tables have one existing and one new code, so the same count serves for the
        // two calls. No question function is set, because neither Si nor No asks.
        QCOMPARE(ImportarTablaEmpresa(origen, destino, kArticulos, opciones), std::optional<long>(cuenta));
        QCOMPARE(ImportarTablaEmpresa(origen, destino, kFormatos, opciones), std::optional<long>(cuenta));

        QCOMPARE(Filas(destino, kCompuestos, "Articulo, Linea, Referencia"), compuestos);
        QCOMPARE(Filas(destino, kCampos, "Codigo, Ubicacion, Linea, Campo"), campos);
    }

    // The questions come in source key order, one per existing code, and
    // each answer goes to its own row.
    void preguntarEnOrden() {
        const QString origen = pruebas::CrearEmpresa(1);
        const QString destino = pruebas::CrearEmpresa(2);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // Stored as 9, 4, 7, 1, with a different order again in the destination, so the
            // sequence of questions can match neither by accident. Client 1 is missing from the
            // destination and must be added without a question.
            for (int c : {9, 4, 7, 1})
                Fila(bd, kClientes).Con(QStringLiteral("Codigo"), c).Con(QStringLiteral("Razon Social"), QStringLiteral("Nuevo %1").arg(c)).Guardar();
        }
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(destino);
            for (int c : {9, 7, 4})
                Fila(bd, kClientes).Con(QStringLiteral("Codigo"), c).Con(QStringLiteral("Razon Social"), QStringLiteral("Viejo %1").arg(c)).Guardar();
        }
        QStringList preguntados;
        OpcionesImportacion opciones;
        opciones.regla = ReglaSobreescribir::Preguntar;
        opciones.preguntar = [&](const Valor& codigo) {
            preguntados << codigo.Texto();
            // A single refusal in the middle: if the answers were shifted by one row, 4 or 9 would
            // keep its old name instead of 7.
            return codigo.Entero() != 7;
        };
        // The count of 3 is made up of 4 and 9, overwritten, and 1, added; the refused 7 is left
        // out.
        QCOMPARE(ImportarTablaEmpresa(origen, destino, kClientes, opciones), std::optional<long>(3));
        QCOMPARE(preguntados, (QStringList{QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("9")}));
        // The overwritten rows stay in the destination's order of 9, 7, 4, and 1 comes last.
        QCOMPARE(Filas(destino, kClientes, "Codigo, \"Razon Social\""),
                 (QStringList{QStringLiteral("9|Nuevo 9"), QStringLiteral("7|Viejo 7"), QStringLiteral("4|Nuevo 4"),
                              QStringLiteral("1|Nuevo 1")}));
    }

    // The open company's own file: every row found and rewritten with itself.
    void mismoFichero() {
        const QString empresa = pruebas::CrearEmpresa(1);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(empresa);
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("A1")).Con(QStringLiteral("Descripcion"), QStringLiteral("Puerta")).Guardar();
            Fila(bd, kArticulos).Con(QStringLiteral("Referencia"), QStringLiteral("L'ARMARIO")).Guardar();
            Compuesto(bd, QStringLiteral("L'ARMARIO"), 1, QStringLiteral("A1"), 3);
        }
        const QStringList articulos = Filas(empresa, kArticulos);
        const QStringList compuestos = Filas(empresa, kCompuestos);
        // Source and destination are the same path, so the copy reads the table it is writing to.
        // Both articles are found by their key and count as overwritten; comparing the full rows
        // shows that none was duplicated or moved.
        QCOMPARE(ImportarTablaEmpresa(empresa, empresa, kArticulos, OpcionesImportacion{}), std::optional<long>(2));
        QCOMPARE(Filas(empresa, kArticulos), articulos);
        QCOMPARE(Filas(empresa, kCompuestos), compuestos);
    }

    // A file that is no company (another program's, one without a company's
    // tables, a table without its key) is refused by name before anything
    // is read or written, whatever the table.
    void origenQueNoEsEmpresa_data() {
        QTest::addColumn<QList<db::SentenciaSql>>("forma");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("causa");
        // An empty list of statements tells the test to build a real company file and drop one
        // table from it, instead of making another program's file.
        const QList<db::SentenciaSql> corta;
        // In SQLite an INTEGER PRIMARY KEY is the rowid itself and has no separate index, so the
        // table shows no key. The next case does have a unique index, and is refused for a
        // different reason: Codigo is not among its fields.
        QTest::newRow("otro programa") << QList<db::SentenciaSql>{"CREATE TABLE Clientes (id INTEGER PRIMARY KEY, nombre TEXT)"}
                                       << kClientes << "su tabla Clientes no tiene la clave de la de una empresa";
        QTest::newRow("otro programa con índice")
            << QList<db::SentenciaSql>{"CREATE TABLE Clientes (id INTEGER, nombre TEXT)", "CREATE UNIQUE INDEX ci ON Clientes (id)"}
            << kClientes << "su tabla Clientes no tiene el campo Codigo de la clave";
        QTest::newRow("sin tablas") << QList<db::SentenciaSql>{"CREATE TABLE Notas (texto TEXT)"} << kArticulos << "no tiene la tabla Articulos";
        QTest::newRow("sin la tabla") << corta << kClientes << "no tiene la tabla Clientes";
        // Articulos itself is present here; importing it also needs the compositions, so their
        // absence in the source is found beforehand and not halfway through the copy.
        QTest::newRow("sin los compuestos") << corta << kArticulos << "no tiene la tabla Articulos Compuestos";
        QTest::newRow("sin descuentos") << corta << kDescuentos << "no tiene la tabla Tabla Descuentos";
    }
    void origenQueNoEsEmpresa() {
        QFETCH(QList<db::SentenciaSql>, forma);  // the statements of another program's file; none: a company short of a table
        QFETCH(QString, tabla);
        QFETCH(QString, causa);
        // The path is absolute because the expected message repeats it, in native separators,
        // exactly as it was passed to the import.
        QString origen = QDir::current().absoluteFilePath(QStringLiteral("05.MDB"));
        QFile::remove(origen);
        if (!forma.isEmpty()) {
            db::BaseDatos bd = db::BaseDatos::Crear(origen);
            for (const db::SentenciaSql& sentencia : forma) bd.Execute(sentencia);
        } else {
            origen = QDir::current().absoluteFilePath(pruebas::CrearEmpresa(5));
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            // The name of the table to drop is taken from the expected cause, as everything after
            // the first "tabla ". The search respects case, so "no tiene la tabla Tabla
            // Descuentos" gives "Tabla Descuentos" whole.
            bd.DropTable(causa.section(QStringLiteral("tabla "), 1));
        }
        const QString destino = pruebas::CrearEmpresa(1);
        const QByteArray huella = pruebas::Huella(destino);
        bool preguntado = false;
        OpcionesImportacion opciones;
        opciones.regla = ReglaSobreescribir::Preguntar;
        // The assignment is also the returned value: the function notes that it was asked and
        // answers yes, so a question asked too early would be recorded and would let the copy go
        // on.
        opciones.preguntar = [&](const Valor&) { return preguntado = true; };
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QCOMPARE(ImportarTablaEmpresa(origen, destino, tabla, opciones), std::nullopt);
        // The list holds one text, so a second message would fail too. The cause in it tells which
        // check refused the file.
        QCOMPARE(entorno->Textos(),
                 QStringList{TextoError(db::error::FormatoNoReconocido,
                                        QStringLiteral("El fichero %1 no es un fichero de empresa: %2. No se ha importado nada.")
                                            .arg(QDir::toNativeSeparators(origen), causa))});
        QVERIFY(!preguntado);
        // The fingerprint taken before the call must still match, which covers the whole
        // destination file and not just the table asked for.
        QCOMPARE(pruebas::Huella(destino), huella);
    }

    void ficheroInexistente_data() {
        QTest::addColumn<bool>("faltaOrigen");
        QTest::newRow("origen") << true;
        QTest::newRow("destino") << false;
    }
    void ficheroInexistente() {
        QFETCH(bool, faltaOrigen);
        const QString falta = QStringLiteral("98.MDB");
        QFile::remove(falta);
        // The same file plays the destination when the source is absent and the source when the
        // destination is absent; in both roles it has to come out unchanged.
        const QString existente = pruebas::CrearEmpresa(1);
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(existente);
            Fila(bd, kClientes).Con(QStringLiteral("Codigo"), 1).Guardar();
        }
        const QByteArray huella = pruebas::Huella(existente);
        entorno->ui.Responder(ui::Respuesta::Aceptar);

        QVERIFY(!ImportarTablaEmpresa(faltaOrigen ? falta : existente, faltaOrigen ? existente : falta, kClientes));

        // The message names the absent file in the same words for both roles, and as the relative
        // name that was passed.
        QCOMPARE(entorno->Textos(),
                 QStringList{TextoError(db::error::FicheroNoEncontrado, QStringLiteral("No se encuentra el fichero '%1'").arg(falta))});
        QCOMPARE(pruebas::Huella(existente), huella);
        // SQLite can create a file when asked to open one that does not exist, so an attempt that
        // failed could still leave an empty 98.MDB behind.
        QVERIFY(!QFile::exists(falta));
    }
};

REGISTRAR_PRUEBA(PruebaImportarEmpresa)

}  // namespace PRUEBA_UNICA

#include "tst_ImportarEmpresa.moc"
