// The article file without widgets: the bar code of a reference, the prices
// from margins, the type rules, and the article cycle on a view of plain
// values (what is shown, what is written, the proposals, the stale writes).

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/articles/CicloArticulos.h"
#include "masters/articles/modArticulos.h"
#include "masters/articles/modCodigo39.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "support/VistaRegistroPrueba.h"

#include <map>

namespace {

using ui::Respuesta;
using namespace articulos;

// One object plays both views: CicloArticulos receives it once as the general record view and once
// as the article view. The base class keeps the plain box values, and this class records the
// article calls so that a test can read them back afterwards.
class VistaPrueba : public pruebas::VistaRegistroPrueba<VistaMaestro>, public VistaArticulos {
public:
    // Set after construction, because the cycle itself needs the view first. Cambio follows this
    // pointer without a check, so it has to be set before a box changes.
    CicloMaestro* ciclo = nullptr;
    // Names shown beside the code boxes, keyed by box index. Reading a missing key with [] adds an
    // empty string, so a name that was never set compares equal to QString().
    std::map<int, QString> nombres;
    // One entry per MostrarImagen call, empty file names included, so the list also tells how
    // often a picture was shown.
    QStringList imagenes;
    bool composicion = false;
    int limpiezas = 0;

    // Stands for the user typing into a box. The tests rely on the change reaching Cambio, which
    // is how the cycle learns that the article was modified.
    void Escribir(int i, const QString& t) { PonerTexto(i, t); }

    // The type box holds a selected entry, not text, so its text is looked up in TiposArticulo().
    // A negative entry means nothing is selected and reads as empty.
    QString Texto(int i) const override {
        if (i == kTipoArticulo) {
            const int e = Entrada(i);
            return e >= 0 ? TiposArticulo().at(e) : QString();
        }
        // The qualified name calls the base version; a plain Texto(i) would call this override
        // again without end.
        return VistaRegistroPrueba::Texto(i);
    }
    QStringList Entradas(int i) const override { return i == kTipoArticulo ? TiposArticulo() : QStringList{}; }
    void MostrarPestanaGeneral() override {}
    void LimpiarPestanas() override {}
    bool OrdenCodigoPulsado() const override { return true; }
    QString Etiqueta(int i) const override { return i == 0 ? QStringLiteral("Referencia:") : QStringLiteral("Descripción:"); }
    QString Titulo() const override { return QStringLiteral("Artículos"); }

    void PonerNombre(int i, const QString& n) override { nombres[i] = n; }
    void HabilitarComposicion(bool h) override { composicion = h; }
    // The name is recorded before the throw, so a failed picture still appears in imagenes. The
    // name falta.jpg plays the missing file that muestraFallida needs.
    void MostrarImagen(const QString& archivo) override {
        imagenes << archivo;
        if (archivo == QLatin1String("falta.jpg")) throw ErrorSistema(53, QStringLiteral("No se ha encontrado el archivo"));
    }
    // Drops the names so that those of the previous article cannot pass for the next one's. The
    // values composicion and imagenes are left as they were.
    void LimpiarOtros() override {
        ++limpiezas;
        nombres.clear();
    }

private:
    // Passes a box change on to the cycle. The box index is dropped, as CampoCambiado takes none.
    void Cambio(int) override { ciclo->CampoCambiado(); }
};

// A view and its cycle, already loaded. The member order matters: vista is built before the cycle
// that is given it, and destroyed after it. The pointer back to the cycle is set before Cargar,
// since loading fills boxes. Articles a test wants to see loaded must be stored before this object
// is created.
struct Articulos {
    VistaPrueba vista;
    CicloArticulos ciclo;
    Articulos() : ciclo(vista, vista, DatosArticulos()) {
        vista.ciclo = &ciclo;
        ciclo.Cargar();
    }
};

// Stores an article with a reference, a description and the type Unidades, plus the fields in
// otros. These are applied last, and muestraFallida relies on that to replace the default type and
// description.
void Articulo(const QString& referencia, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Artículo ") + referencia)
        .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades"));
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

// Reads one field as a typed value. The column name cannot be a bound parameter, so it is put into
// the statement through db::Q, which names with spaces such as PVP 1 need; the reference is bound,
// so a quote in it does no harm.
db::Valor Campo(const QString& referencia, const QString& campo) {
    return BaseDatosCompartida().Scalar(QStringLiteral("SELECT %1 FROM Articulos WHERE Referencia = ?").arg(db::Q(campo)),
                                        {db::Valor(referencia)});
}

// Reads the field as the database turns it into text, where Campo gives a typed value. This shows
// the stored form itself, such as 0.0 for a number or 1899-12-30 for a date.
QString Guardado(const QString& referencia, const QString& campo) {
    return BaseDatosCompartida()
        .Scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM Articulos WHERE Referencia = ?").arg(db::Q(campo)), {db::Valor(referencia)})
        .Texto();
}

// Draws the code as one character per unit, 1 for bar and 0 for gap. A bar two units wide becomes
// 11, so two codes can be compared as strings.
QString Barras(const QString& texto) {
    QString r;
    for (const codigo39::Elemento& e : codigo39::Elementos(texto)) r += QString(e.unidades, e.barra ? QLatin1Char('1') : QLatin1Char('0'));
    return r;
}

}  // namespace

// Lets db::Valor be a column type in muestra_data and be fetched in muestra. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(db::Valor)

class PruebaCicloArticulos : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    // Qt Test runs this before each data row, not just once per test. The rows in pesetas change
    // gMonedaPrincipal and do not put it back, so the company in euros is set up anew each time.
    void init() {
        pruebas::EmpresaEnEuros();
        e = std::make_unique<pruebas::Entorno>();
    }
    // The messages are checked while the environment that collected them still exists; the shared
    // database is closed last.
    void cleanup() {
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // --- the bar code ---------------------------------------------------------------

    void patrones_data() {
        QTest::addColumn<QString>("caracter");
        QTest::addColumn<QString>("patron");
        // Digits are bar widths and a space widens the gap at that place by one unit. For 0, the
        // bars are 1, 1, 2, 2, 1 and the gap after the second bar is wide.
        QTest::newRow("0") << "0" << "11 221";
        QTest::newRow("A") << "A" << "211 12";
        QTest::newRow("$") << "$" << "1 1 1 11";
        QTest::newRow("blanco") << " " << "1 2121";
        QTest::newRow("Z") << "Z" << "1 2211";
        QTest::newRow("%") << "%" << "11 1 1 1";
        // The asterisk has no pattern as a character; the start and stop pattern comes from
        // PatronInicioFin instead.
        QTest::newRow("asterisco") << "*" << "";
        QTest::newRow("almohadilla") << "#" << "";
        // Patron does not turn small letters into capitals. That happens in Elementos, as the row
        // minusculas of codigos_data shows.
        QTest::newRow("minuscula") << "a" << "";
    }
    void patrones() {
        QFETCH(QString, caracter);
        QFETCH(QString, patron);
        QCOMPARE(codigo39::Patron(caracter.at(0)), patron);
        QCOMPARE(codigo39::PatronInicioFin(), QStringLiteral("1 1221"));
    }

    // Each character takes 13 units, start and stop included; a-z read as
    // capitals, anything outside the set is left out without a gap.
    void codigos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("unidades");
        QTest::addColumn<QString>("igualQue");  // draws the same as; empty: no comparison
        // An empty text still draws start and stop: 2 x 13 = 26 units. A1 gives 4 x 13 = 52, and
        // thirteen characters give 15 x 13 = 195.
        QTest::newRow("vacio") << "" << 26 << "";
        QTest::newRow("A1") << "A1" << 52 << "";
        QTest::newRow("trece caracteres") << "ABCDEFGHIJ-12" << 195 << "";
        QTest::newRow("minusculas") << "ab-12" << 91 << "AB-12";
        QTest::newRow("fuera del juego") << "A#B" << 52 << "AB";
        QTest::newRow("asterisco y acentos") << "*Ñá!@" << 26 << "";
        // Capitalising the whole string would turn ß into SS and draw two more characters, 52
        // units. The expected 26 shows that it is treated as a single character and left out.
        QTest::newRow("eszett es un caracter") << "ß" << 26 << "";
    }
    void codigos() {
        QFETCH(QString, texto);
        QFETCH(int, unidades);
        QFETCH(QString, igualQue);
        const std::vector<codigo39::Elemento> r = codigo39::Elementos(texto);
        QCOMPARE(codigo39::Unidades(r), unidades);
        // An equal number of units does not prove equal drawings, so the bars are compared as
        // well.
        if (!igualQue.isEmpty()) QCOMPARE(Barras(texto), Barras(igualQue));
        // Framed by start and stop: a grey gap first, the stop's narrow bar last.
        QVERIFY(!r.front().barra);
        QVERIFY(r.back().barra && r.back().unidades == 1);
    }

    // Checks the exact drawing, 13 units per line. The A has the pattern 211 12: after the leading
    // gap come 11, 0, 1, 0, 1, the wide gap 00, then 1, 0, 11, which gives 0110101001011.
    void codigoA1() {
        // Start, A (wide bar first), 1, stop, every bar after its gap.
        QCOMPARE(Barras(QStringLiteral("A1")), QStringLiteral("0100101101101"
                                                              "0110101001011"
                                                              "0110100101011"
                                                              "0100101101101"));
    }

    // The rows fit a height divided by 40, rounded with halves going to the even number and kept
    // at 1 or more: 100 gives 2.5 and so 2, 140 gives 3.5 and so 4, 70 gives 1.75 and so 2, and 19
    // would give 0 but becomes 1.
    void unidad_data() {
        QTest::addColumn<int>("alto");
        QTest::addColumn<int>("unidad");
        QTest::newRow("bajo") << 19 << 1;
        QTest::newRow("ventana") << 31 << 1;
        QTest::newRow("medio a par") << 100 << 2;
        QTest::newRow("medio a par hacia arriba") << 140 << 4;
        QTest::newRow("redondeo") << 70 << 2;
        QTest::newRow("nada") << 0 << 1;
    }
    void unidad() {
        QFETCH(int, alto);
        QFETCH(int, unidad);
        QCOMPARE(codigo39::UnidadPara(alto), unidad);
    }

    // --- prices -----------------------------------------------------------------------

    void ajustarPrecio_data() {
        // The price is the purchase price plus the margin in per cent: 7,30 x 1,33 = 9,709, shown
        // as 9,71. An empty box counts as zero, and in pesetas the result has no decimals: 1.000 x
        // 1,125 = 1.125.
        QTest::addColumn<bool>("pesetas");
        QTest::addColumn<QString>("compra");
        QTest::addColumn<QString>("beneficio");
        QTest::addColumn<QString>("precio");
        QTest::newRow("25 %") << false << "10,00" << "25" << "12,50";
        QTest::newRow("single") << false << "7,30" << "33" << "9,71";
        QTest::newRow("pesetas") << true << "1.000" << "12,5" << "1.125";
        QTest::newRow("sin compra") << false << "" << "40" << "0,00";
        QTest::newRow("sin margen") << false << "8,00" << "" << "8,00";
        QTest::newRow("margen negativo") << false << "10,00" << "-10" << "9,00";
    }
    void ajustarPrecio() {
        QFETCH(bool, pesetas);
        QFETCH(QString, compra);
        QFETCH(QString, beneficio);
        QFETCH(QString, precio);
        // The function receives just the two texts and takes the currency from this global, so it
        // has to be set before the call.
        if (pesetas) gMonedaPrincipal = 1;
        QCOMPARE(PrecioSegunBeneficio(compra, beneficio), precio);
    }

    void otraMoneda_data() {
        QTest::addColumn<bool>("pesetas");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("otra");
        // At the fixed rate of 166,386 pesetas per euro, 10 euros are 1.663,86, rounded to 1.664;
        // back again, 1.664 pesetas give 10,00. The result has the decimals of the other currency,
        // which is why an empty amount in euros gives 0 and not 0,00.
        QTest::newRow("euros a pesetas") << false << "10" << "1.664";
        QTest::newRow("pesetas a euros") << true << "1.664" << "10,00";
        QTest::newRow("vacio") << false << "" << "0";
    }
    void otraMoneda() {
        QFETCH(bool, pesetas);
        QFETCH(QString, importe);
        QFETCH(QString, otra);
        if (pesetas) gMonedaPrincipal = 1;
        QCOMPARE(ImporteOtraMoneda(importe), otra);
    }

    void reglasDeTipo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("sinStock");
        QTest::addColumn<bool>("multiplos");
        QTest::newRow("mano de obra") << "Mano de Obra" << "Horas" << true << false;
        QTest::newRow("metros lineales") << "Metros Lineales" << "" << false << true;
        QTest::newRow("metros cubicos") << "Metros Cubicos" << "" << false << true;
        QTest::newRow("unidades") << "Unidades" << "" << false << false;
        // Beginning with Metros is not enough to get multiples; a type that is not known gets no
        // unit and neither flag.
        QTest::newRow("otro") << "Metros Raros" << "" << false << false;
    }
    void reglasDeTipo() {
        QFETCH(QString, tipo);
        QFETCH(QString, unidad);
        QFETCH(bool, sinStock);
        QFETCH(bool, multiplos);
        const ReglasTipo r = ReglasDeTipo(tipo);
        QCOMPARE(r.unidadMedida, unidad);
        QCOMPARE(r.sinStock, sinStock);
        QCOMPARE(r.conMultiplos, multiplos);
    }

    // --- the cycle --------------------------------------------------------------------

    // What a stored article shows, box by box.
    void muestra_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<db::Valor>("valor");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        // Prices and stock show two decimals, with a point for thousands. Margins further down
        // show just the decimals they have: 30 and 12,5.
        QTest::newRow("precio") << "PVP 1" << db::Valor(1234.5f) << int(kPVP1) << "1.234,50";
        QTest::newRow("stock") << "Stock" << db::Valor(3.0) << int(kStock) << "3,00";
        QTest::newRow("stock inicial") << "Stock Inicial" << db::Valor(2.5) << int(kStockInicial) << "2,50";
        QTest::newRow("margen entero") << "Beneficio PVP 1" << db::Valor(30.0f) << int(kBeneficio1) << "30";
        QTest::newRow("margen decimal") << "Beneficio PVP 1" << db::Valor(12.5f) << int(kBeneficio1) << "12,5";
        // The single 0.1f widened to a double is 0.10000000149, so formatting it as a double would
        // show the extra digits. Seven significant digits give 0,1.
        QTest::newRow("single a 7 cifras") << "Peso" << db::Valor(0.1f) << 29 << "0,1";
        // Zero means no offer and leaves the box empty, while family zero in the next row is shown
        // as 0.
        QTest::newRow("oferta 0") << "Oferta" << db::Valor::Largo(0) << int(kOferta) << "";
        QTest::newRow("familia 0") << "Familia" << db::Valor::Largo(0) << int(kFamilia) << "0";
        QTest::newRow("fecha cero") << "Fecha Caducidad" << db::Valor(FechaCero()) << 34 << "";
        QTest::newRow("fecha") << "Fecha Alta" << db::Valor(QDate(2026, 3, 5)) << int(kFechaAlta) << "05-03-2026";
        QTest::newRow("referencia rara") << "Referencia Proveedor" << db::Valor(QStringLiteral("A'%*")) << 14 << "A'%*";
    }
    void muestra() {
        QFETCH(QString, campo);
        QFETCH(db::Valor, valor);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        // The temporary byte array lives until the end of this full statement, so the pointer into
        // it is valid for the whole call. Keeping the pointer in a variable first would leave it
        // dangling.
        Articulo(QStringLiteral("00001"), {{campo.toUtf8().constData(), valor}});
        Articulos a;
        QCOMPARE(a.vista.Texto(caja), texto);
        // Filling the boxes changes them too, yet showing a stored article must not count as an
        // edit.
        QVERIFY(!a.ciclo.modificado());
    }

    // The names beside the code boxes; no offer and an unknown code.
    void nombres() {
        // Only family 3 is stored. Provider 7 has no record and gets the warning text, while offer
        // 0 gets an empty name and not the warning.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 3).Con(QStringLiteral("Nombre"), QStringLiteral("Barnices")).Guardar();
        Articulo(QStringLiteral("00001"), {{"Familia", db::Valor::Largo(3)}, {"Proveedor 1", db::Valor::Largo(7)}, {"Oferta", db::Valor::Largo(0)},
                                           {"Compuesto", db::Valor(true)}});
        Articulos a;
        QCOMPARE(a.vista.nombres[kFamilia], QStringLiteral("Barnices"));
        QCOMPARE(a.vista.nombres[kProveedor1], QStringLiteral(" ¡¡ NO EXISTE !! "));
        QCOMPARE(a.vista.nombres[kOferta], QString());
        QVERIFY(a.vista.composicion);
        QCOMPARE(a.vista.Entrada(kTipoArticulo), 0);
        // The picture is set exactly once, and also for an article without a file, where the name
        // is empty.
        QCOMPARE(a.vista.imagenes, QStringList{QString()});
    }

    // A show stopped by an unknown type is reported, leaves the later boxes
    // empty and nothing marked changed; a missing picture is reported after
    // every box is filled.
    void muestraFallida_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QString>("stock");  // the Stock box after the show
        // The article has a stock of 4, but the show stops at the type before reaching that box.
        // The empty text expected here proves that the boxes were cleared, as the article shown
        // before had 9,00.
        QTest::newRow("tipo desconocido") << "Pulgadas" << "" << "";
        QTest::newRow("imagen que falta") << "Unidades" << "falta.jpg" << "4,00";
    }
    void muestraFallida() {
        QFETCH(QString, tipo);
        QFETCH(QString, imagen);
        QFETCH(QString, stock);
        Articulo(QStringLiteral("00001"), {{"Stock", db::Valor(9.0)}, {"Descripcion", db::Valor(QStringLiteral("Primero"))}});
        Articulo(QStringLiteral("00002"), {{"Tipo Articulo", db::Valor(tipo)}, {"Stock", db::Valor(4.0)}, {"Archivo Imagen", db::Valor(imagen)}});
        // Two answers are queued because the faulty article is shown twice, by Cargar and by
        // ultimo_registro, with one message each. They must be ready before Cargar, which already
        // raises the first.
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        VistaPrueba v;
        CicloArticulos c(v, v, DatosArticulos());
        v.ciclo = &c;
        c.Cargar();  // the first article, then the last
        // Going back to the good article fills the Stock box, so a value left over from it would
        // be noticed after the next move.
        c.primer_registro();
        QCOMPARE(v.Texto(kStock), QStringLiteral("9,00"));
        c.ultimo_registro();
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QVERIFY(e->Textos().at(1).startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(v.Texto(kStock), stock);
        QCOMPARE(v.Texto(kReferencia), QStringLiteral("00002"));
        // After the failed show the cycle stands on 00002 as an unmodified, existing article, not
        // as a new one.
        QVERIFY(!c.modificado());
        QVERIFY(!c.anadiendo());
    }

    // What the save writes from the boxes.
    void escribe_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("guardado");
        // Text that is not a number is written as zero, replacing the stored 2. The row with x1
        // shows that the digit after the letter is not picked out either.
        QTest::newRow("letras en un numero") << int(kStock) << "abc" << "Stock" << "0.0";
        QTest::newRow("letras en un precio") << int(kPVP1) << "x1" << "PVP 1" << "0.0";
        // An empty date box writes the zero date, while a text that is not a date leaves the
        // stored date as it was.
        QTest::newRow("fecha vacia") << int(kFechaAlta) << "" << "Fecha Alta" << "1899-12-30";
        QTest::newRow("no es fecha") << int(kFechaAlta) << "31-31-31x" << "Fecha Alta" << "2020-01-02";
        QTest::newRow("precio") << int(kPVP1) << "1.234,50" << "PVP 1" << "1234.5";
        QTest::newRow("texto con comodines") << int(kDescripcion) << "50% *x'" << "Descripcion" << "50% *x'";
    }
    void escribe() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, campo);
        QFETCH(QString, guardado);
        // The quote in the reference makes the save find its record by an awkward key. The
        // starting values differ from the results expected of a write, so a save that did nothing
        // would show.
        Articulo(QStringLiteral("A'1"), {{"Fecha Alta", db::Valor(QDate(2020, 1, 2))}, {"PVP 1", db::Valor(5.0f)}, {"Stock", db::Valor(2.0)}});
        Articulos a;
        a.vista.Escribir(caja, texto);
        QVERIFY(a.ciclo.modificado());
        a.ciclo.guarda_registro();
        QVERIFY(!a.ciclo.modificado());
        QCOMPARE(Guardado(QStringLiteral("A'1"), campo), guardado);
    }

    // The proposed reference of a new article.
    void propuesta_data() {
        QTest::addColumn<QString>("ultima");  // empty: no articles
        QTest::addColumn<QString>("propuesta");
        // The proposal is the last reference plus one, padded with zeros to five digits: 00099
        // gives 00100. Longer numbers are not cut, so 123456 gives 123457, and a reference that is
        // not a number gives no proposal.
        QTest::newRow("tabla vacia") << "" << "00001";
        QTest::newRow("00099") << "00099" << "00100";
        QTest::newRow("cinco cifras") << "12345" << "12346";
        QTest::newRow("mas de cinco") << "123456" << "123457";
        QTest::newRow("texto") << "TORNILLO" << "";
    }
    void propuesta() {
        QFETCH(QString, ultima);
        QFETCH(QString, propuesta);
        if (!ultima.isEmpty()) Articulo(ultima);
        Articulos a;
        a.ciclo.anade_registro();
        QCOMPARE(a.vista.Texto(kReferencia), propuesta);
        QCOMPARE(a.vista.Texto(kTipoImpuesto), QStringLiteral("1"));
        QCOMPARE(a.vista.Texto(kTablaDescuento), QStringLiteral("0"));
        QCOMPARE(a.vista.Texto(kFechaAlta), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(a.vista.Entrada(kTipoArticulo), 0);
        // The proposed values are not edits, so a new article nobody has typed into is not marked
        // as modified.
        QVERIFY(!a.ciclo.modificado());
    }

    // A new article with a stored reference: the message and the unpadded proposal.
    void propuestaTrasCodigoExistente() {
        Articulo(QStringLiteral("00099"));
        Articulos a;
        a.ciclo.anade_registro();
        a.vista.Escribir(kReferencia, QStringLiteral("00099"));
        a.vista.Escribir(kDescripcion, QStringLiteral("Nuevo"));
        // The answer is queued before the save, since the message appears while guarda_registro
        // runs.
        e->ui.Responder(Respuesta::Aceptar);
        a.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Este código ya existe.")});
        // After the clash the proposal is again the last reference plus one, but without the
        // zeros: 100, where anade_registro would propose 00100.
        QCOMPARE(a.vista.Texto(kReferencia), QStringLiteral("100"));
        QVERIFY(a.ciclo.anadiendo());
        // The refused save kept the cycle in adding mode and the typed description in its box, so
        // a second save is enough to store the article under the new reference.
        a.ciclo.guarda_registro();
        QCOMPARE(Campo(QStringLiteral("100"), QStringLiteral("Descripcion")).Texto(), QStringLiteral("Nuevo"));
    }

    // Stock moved by a document while the article is shown: a save of other
    // edits leaves the file's stock; an edited stock box is written.
    void escriturasRancias_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("stock");
        QTest::newRow("descripcion editada") << int(kDescripcion) << "Otra" << 7.0;
        QTest::newRow("stock editado") << int(kStock) << "5" << 5.0;
    }
    void escriturasRancias() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(double, stock);
        Articulo(QStringLiteral("00001"), {{"Stock", db::Valor(2.0)}, {"Ultimo Precio Compra", db::Valor(3.0f)}});
        Articulos a;
        QCOMPARE(a.vista.Texto(kStock), QStringLiteral("2,00"));
        // Changes the record directly in the database, behind the view, which goes on showing
        // 2,00.
        BaseDatosCompartida().Execute(QStringLiteral("UPDATE Articulos SET Stock = 7, [Ultimo Precio Compra] = 4 WHERE Referencia = '00001'"));
        a.vista.Escribir(caja, texto);
        a.ciclo.guarda_registro();
        QVERIFY(!a.ciclo.modificado());
        QCOMPARE(Campo(QStringLiteral("00001"), QStringLiteral("Stock")).Doble(), stock);
        // The purchase price was not edited in either row, so the 4 written meanwhile has to
        // survive both saves; writing back every box would restore the 3.
        QCOMPARE(Campo(QStringLiteral("00001"), QStringLiteral("Ultimo Precio Compra")).Doble(), 4.0);
        QCOMPARE(Campo(QStringLiteral("00001"), QStringLiteral("Descripcion")).Texto(),
                 caja == kDescripcion ? texto : QStringLiteral("Artículo 00001"));
    }

    // A new article and a duplicate write every field, the stock shown included.
    void duplicado() {
        Articulo(QStringLiteral("00001"), {{"Stock", db::Valor(2.0)}, {"PVP 2", db::Valor(6.5f)}});
        Articulo(QStringLiteral("TORNILLO"));
        Articulos a;
        // Loading ends on TORNILLO, the last article, so the move to the first makes 00001 the
        // source of the copy.
        a.ciclo.primer_registro();
        // The answer is cut to 13 characters, which turns it into REFERENCIA-MU.
        e->ui.ResponderEntrada(QStringLiteral("REFERENCIA-MUY-LARGA"));
        a.ciclo.duplica_registro();
        QCOMPARE(e->ui.Entradas().size(), 1);
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Introduzca la referencia del nuevo articulo "));
        // The reference offered is the last one in the file, not that of the article being copied.
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("TORNILLO"));
        QCOMPARE(Campo(QStringLiteral("REFERENCIA-MU"), QStringLiteral("Stock")).Doble(), 2.0);
        QCOMPARE(Campo(QStringLiteral("REFERENCIA-MU"), QStringLiteral("PVP 2")).Doble(), 6.5);
        QCOMPARE(a.vista.Texto(kReferencia), QStringLiteral("REFERENCIA-MU"));
        // A reference already in use is refused with a message. As that is the only text
        // collected, the first duplication raised none.
        e->ui.ResponderEntrada(QStringLiteral("TORNILLO"));
        e->ui.Responder(Respuesta::Aceptar);
        a.ciclo.duplica_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Ya existe un articulo con ese código.")});
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
REGISTRAR_PRUEBA(PruebaCicloArticulos)
#include "tst_CicloArticulos.moc"
