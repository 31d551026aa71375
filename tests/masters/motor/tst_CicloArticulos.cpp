// The article cycle on a view of plain values (what is shown, what is
// written, the proposals, the stale writes).

#include "core/modArticulos.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/articles/CicloArticulos.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "support/VistaRegistroPrueba.h"

#include <map>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using namespace articulos;

// Plays both views the article cycle talks to, without a widget. The base keeps the boxes' texts;
// this class adds the article's own parts and records what the cycle asks to show, for the tests
// to compare.
class VistaPrueba : public pruebas::VistaRegistroPrueba<VistaMaestro>, public VistaArticulos {
public:
    // Has to point to the cycle before any box changes, because Cambio uses it without asking. The
    // view is made first, so the pointer is filled in afterwards.
    CicloMaestro* ciclo = nullptr;
    std::map<int, QString> nombres;
    // Every picture asked for, in order, the empty name of an article without picture included.
    QStringList imagenes;
    bool composicion = false;
    int limpiezas = 0;

    // Stands for the user's typing: the change reaches the cycle through Cambio and marks the
    // record as modified.
    void Escribir(int i, const QString& t) { PonerTexto(i, t); }

    QString Texto(int i) const override {
        if (i == kTipoArticulo) {
            // The kind box is a list, so its text comes from the chosen entry. A negative entry
            // means that none is chosen and reads as empty.
            const int e = Entrada(i);
            return e >= 0 ? TiposArticulo().at(e) : QString();
        }
        return VistaRegistroPrueba::Texto(i);
    }
    QStringList Entradas(int i) const override { return i == kTipoArticulo ? TiposArticulo() : QStringList{}; }
    void MostrarPestanaGeneral() override {}
    void LimpiarPestanas() override {}
    // Fixed to the order by code, so that first and last record in these tests go by reference:
    // 00001 before TORNILLO.
    bool OrdenCodigoPulsado() const override { return true; }
    QString Etiqueta(int i) const override { return i == 0 ? QStringLiteral("Referencia:") : QStringLiteral("Descripción:"); }
    QString Titulo() const override { return QStringLiteral("Artículos"); }

    void PonerNombre(int i, const QString& n) override { nombres[i] = n; }
    void HabilitarComposicion(bool h) override { composicion = h; }
    void MostrarImagen(const QString& archivo) override {
        // Noted before the throw, so that a picture that fails is on record too.
        imagenes << archivo;
        // One agreed name plays the missing file; muestraFallida uses it to make the last step of
        // a show fail.
        if (archivo == QLatin1String("falta.jpg")) throw ErrorSistema(53, QStringLiteral("No se ha encontrado el archivo"));
    }
    void LimpiarOtros() override {
        ++limpiezas;
        nombres.clear();
    }

private:
    // Comes for changes made by the cycle itself as well as for Escribir, so it is up to the cycle
    // to end a show unmodified, which muestra checks.
    void Cambio(int) override { ciclo->CampoCambiado(); }
};

// The view is declared before the cycle on purpose: members are built in this order and destroyed
// in reverse, so the cycle never outlives the view it refers to.
struct Articulos {
    VistaPrueba vista;
    CicloArticulos ciclo;
    // The same object is passed twice, once for each of the two interfaces it implements.
    Articulos() : ciclo(vista, vista, DatosArticulos()) {
        vista.ciclo = &ciclo;
        // Comes after the pointer is set, since loading fills the boxes and each change is passed
        // on to the cycle. The articles a test needs must be stored before this, or read later.
        ciclo.Cargar();
    }
};

void Articulo(const QString& referencia, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Artículo ") + referencia)
        .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades"));
    // Applied after the default fields, so that a test can replace them, as muestraFallida does
    // with the description and the kind.
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

db::Valor Campo(const QString& referencia, const QString& campo) {
    // A column name cannot be a bound parameter, so it enters as an identifier, while the
    // reference is bound and may hold a quote, as in A'1.
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM Articulos WHERE Referencia = ?", {db::Identificador::De(campo)}),
                                        {db::Valor(referencia)});
}

// Lets the database itself turn the value into text, so that the comparison shows what is stored
// and not what a conversion in the program makes of it: a zero in a real column reads "0.0", an
// empty date "1899-12-30".
QString Guardado(const QString& referencia, const QString& campo) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT CAST(%1 AS TEXT) FROM Articulos WHERE Referencia = ?", {db::Identificador::De(campo)}), {db::Valor(referencia)})
        .Texto();
}

}  // namespace

class PruebaCicloArticulos : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    void init() {
        pruebas::EmpresaEnEuros();
        e = std::make_unique<pruebas::Entorno>();
    }
    void cleanup() {
        // The guard covers an init that stopped before making the environment. The messages are
        // read while it still exists, and the database is closed last.
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // --- the cycle --------------------------------------------------------------------

    // What a stored article shows, box by box.
    void muestra_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<db::Valor>("valor");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        // Prices and stocks take two decimals and a dot for the thousands; the margins further
        // down show just the decimals they have, 30 or 12,5.
        QTest::newRow("precio") << "PVP 1" << db::Valor(1234.5f) << int(kPVP1) << "1.234,50";
        QTest::newRow("stock") << "Stock" << db::Valor(3.0) << int(kStock) << "3,00";
        QTest::newRow("stock inicial") << "Stock Inicial" << db::Valor(2.5) << int(kStockInicial) << "2,50";
        QTest::newRow("margen entero") << "Beneficio PVP 1" << db::Valor(30.0f) << int(kBeneficio1) << "30";
        QTest::newRow("margen decimal") << "Beneficio PVP 1" << db::Valor(12.5f) << int(kBeneficio1) << "12,5";
        // As a double, the single 0.1 is 0.10000000149; cut to seven figures it shows as 0,1.
        QTest::newRow("single a 7 cifras") << "Peso" << db::Valor(0.1f) << 29 << "0,1";
        // Zero is not treated alike everywhere: the offer box stays empty, the family box shows 0.
        QTest::newRow("oferta 0") << "Oferta" << db::Valor::Largo(0) << int(kOferta) << "";
        QTest::newRow("familia 0") << "Familia" << db::Valor::Largo(0) << int(kFamilia) << "0";
        // The zero date stands for no date and shows as an empty box; escribe checks the way back.
        QTest::newRow("fecha cero") << "Fecha Caducidad" << db::Valor(FechaCero()) << 34 << "";
        QTest::newRow("fecha") << "Fecha Alta" << db::Valor(QDate(2026, 3, 5)) << int(kFechaAlta) << "05-03-2026";
        QTest::newRow("referencia rara") << "Referencia Proveedor" << db::Valor(QStringLiteral("A'%*")) << 14 << "A'%*";
    }
    void muestra() {
        QFETCH(QString, campo);
        QFETCH(db::Valor, valor);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        // The byte array behind constData is a temporary that lives until the end of this
        // statement, which covers the call. Moving the list to a variable of its own would leave
        // the pointer dangling.
        Articulo(QStringLiteral("00001"), {{campo.toUtf8().constData(), valor}});
        Articulos a;
        QCOMPARE(a.vista.Texto(caja), texto);
        // The show has just filled the boxes, and each change was reported to the cycle; none of
        // them may count as an edit.
        QVERIFY(!a.ciclo.modificado());
    }

    // The names beside the code boxes; no offer and an unknown code.
    void nombres() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 3).Con(QStringLiteral("Nombre"), QStringLiteral("Barnices")).Guardar();
        // Three cases at once: family 3 is stored, supplier 7 is not, and offer 0 means no offer.
        Articulo(QStringLiteral("00001"), {{"Familia", db::Valor::Largo(3)}, {"Proveedor 1", db::Valor::Largo(7)}, {"Oferta", db::Valor::Largo(0)},
                                           {"Compuesto", db::Valor(true)}});
        Articulos a;
        QCOMPARE(a.vista.nombres[kFamilia], QStringLiteral("Barnices"));
        // An unknown code gets this notice in place of a name, spaces at both ends included, while
        // a zero offer gets no text.
        QCOMPARE(a.vista.nombres[kProveedor1], QStringLiteral(" ¡¡ NO EXISTE !! "));
        QCOMPARE(a.vista.nombres[kOferta], QString());
        QVERIFY(a.vista.composicion);
        QCOMPARE(a.vista.Entrada(kTipoArticulo), 0);
        // An article without picture still asks for one, with an empty name and a single time per
        // show, which is how an earlier picture would be taken away.
        QCOMPARE(a.vista.imagenes, QStringList{QString()});
    }

    // A show stopped by an unknown type is reported, leaves the later boxes
    // empty and nothing marked changed; a missing picture is reported after
    // every box is filled.
    void muestraFallida_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QString>("stock");  // the Stock box after the show
        // This kind is not in the list, so the show stops before it reaches Stock, although the
        // article has 4 in the file.
        QTest::newRow("tipo desconocido") << "Pulgadas" << "" << "";
        QTest::newRow("imagen que falta") << "Unidades" << "falta.jpg" << "4,00";
    }
    void muestraFallida() {
        QFETCH(QString, tipo);
        QFETCH(QString, imagen);
        QFETCH(QString, stock);
        // Its stock of 9 is on view before the failing article is shown. An empty Stock box
        // afterwards therefore proves that the old figure was cleared, not just that the new one
        // did not arrive.
        Articulo(QStringLiteral("00001"), {{"Stock", db::Valor(9.0)}, {"Descripcion", db::Valor(QStringLiteral("Primero"))}});
        Articulo(QStringLiteral("00002"), {{"Tipo Articulo", db::Valor(tipo)}, {"Stock", db::Valor(4.0)}, {"Archivo Imagen", db::Valor(imagen)}});
        // Two answers, because the second article is shown twice and fails both times: once while
        // loading and once on going back to it with ultimo_registro.
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        VistaPrueba v;
        CicloArticulos c(v, v, DatosArticulos());
        v.ciclo = &c;
        c.Cargar();  // the first article, then the last
        c.primer_registro();
        QCOMPARE(v.Texto(kStock), QStringLiteral("9,00"));
        c.ultimo_registro();
        QCOMPARE(e->ui.Mensajes().size(), 2);
        // The second message belongs to the last move; the first came with the loading.
        QVERIFY(e->Textos().at(1).startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(v.Texto(kStock), stock);
        // The reference is filled before the kind, so even the interrupted show tells which
        // article it is.
        QCOMPARE(v.Texto(kReferencia), QStringLiteral("00002"));
        QVERIFY(!c.modificado());
        QVERIFY(!c.anadiendo());
    }

    // What the save writes from the boxes.
    void escribe_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("guardado");
        // Text that is no number is saved as zero, not refused, in stocks and prices alike.
        QTest::newRow("letras en un numero") << int(kStock) << "abc" << "Stock" << "0.0";
        QTest::newRow("letras en un precio") << int(kPVP1) << "x1" << "PVP 1" << "0.0";
        // An empty date is stored as the zero date, the same value that muestra shows as an empty
        // box.
        QTest::newRow("fecha vacia") << int(kFechaAlta) << "" << "Fecha Alta" << "1899-12-30";
        // Text that is no date leaves the stored one alone: the expected day is the one the
        // article had before.
        QTest::newRow("no es fecha") << int(kFechaAlta) << "31-31-31x" << "Fecha Alta" << "2020-01-02";
        // The dot separates thousands and the comma decimals, so 1.234,50 becomes 1234.5.
        QTest::newRow("precio") << int(kPVP1) << "1.234,50" << "PVP 1" << "1234.5";
        QTest::newRow("texto con comodines") << int(kDescripcion) << "50% *x'" << "Descripcion" << "50% *x'";
    }
    void escribe() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, campo);
        QFETCH(QString, guardado);
        // The quote in the reference puts the save's own search for the record to the test. The
        // old price 5 and stock 2 differ from the expected results, so a save that wrote nothing
        // would be noticed.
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
        // The proposal is the last reference plus one, padded to five figures: 00099 gives 00100.
        // A longer one is not cut, so 123456 gives 123457, and one that is no number gives an
        // empty proposal.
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
        // The reference, the date and the other defaults are filled in by the cycle, so an add
        // that the user has not touched does not count as changed.
        QVERIFY(!a.ciclo.modificado());
    }

    // A new article with a stored reference: the message and the unpadded proposal.
    void propuestaTrasCodigoExistente() {
        Articulo(QStringLiteral("00099"));
        Articulos a;
        // Adding proposes 00100 here; the stored 00099 is then typed over it to provoke the clash.
        a.ciclo.anade_registro();
        a.vista.Escribir(kReferencia, QStringLiteral("00099"));
        a.vista.Escribir(kDescripcion, QStringLiteral("Nuevo"));
        e->ui.Responder(Respuesta::Aceptar);
        a.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Este código ya existe.")});
        // 99 + 1 again, but this proposal is not padded to 00100 as the one made by anade_registro
        // is.
        QCOMPARE(a.vista.Texto(kReferencia), QStringLiteral("100"));
        QVERIFY(a.ciclo.anadiendo());
        // The refused add is still open with its description, so saving again with the new
        // proposal is enough to store it.
        a.ciclo.guarda_registro();
        QCOMPARE(Campo(QStringLiteral("100"), QStringLiteral("Descripcion")).Texto(), QStringLiteral("Nuevo"));
    }

    // Stock moved by a document while the article is shown: a save of other
    // edits leaves the file's stock; an edited stock box would write the
    // shown stock's edit over the move, and is refused (3197) with the edit
    // kept until the article is read again, when it is written.
    void escriturasRancias_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("stock");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("descripcion editada") << int(kDescripcion) << "Otra" << 7.0 << false;
        // Typing 5 over the 2 shown would lose the document's change to 7, hence the refusal; 5 is
        // stored in the end because it is typed again over the 7.
        QTest::newRow("stock editado") << int(kStock) << "5" << 5.0 << true;
    }
    void escriturasRancias() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(double, stock);
        QFETCH(bool, rechazado);
        Articulo(QStringLiteral("00001"), {{"Stock", db::Valor(2.0)}, {"Ultimo Precio Compra", db::Valor(3.0f)}});
        Articulos a;
        QCOMPARE(a.vista.Texto(kStock), QStringLiteral("2,00"));
        // Goes to the table behind the cycle's back, as a document would: the cycle still holds
        // stock 2 and last price 3 while the file has 7 and 4.
        BaseDatosCompartida().Execute("UPDATE Articulos SET Stock = 7, [Ultimo Precio Compra] = 4 WHERE Referencia = '00001'");
        a.vista.Escribir(caja, texto);
        if (rechazado) {
            e->ui.Responder(Respuesta::Aceptar);
            a.ciclo.guarda_registro();
            QCOMPARE(e->Textos().size(), 1);
            QVERIFY2(e->Textos().first().startsWith(QStringLiteral("Se ha producido el error nº 3197.\n")), qPrintable(e->Textos().first()));
            QVERIFY(a.ciclo.modificado());
            // The refusal must not cost the user the edit: the box keeps the typed 5, while the
            // file keeps its 7.
            QCOMPARE(a.vista.Texto(caja), texto);
            QCOMPARE(Campo(QStringLiteral("00001"), QStringLiteral("Stock")).Doble(), 7.0);
            // Read again, the moved stock shows; the count typed again is written.
            e->ui.Responder(Respuesta::No);
            // The answer No lets the pending edit go, so the boxes are filled from the file again.
            a.ciclo.actualiza_fichero();
            QCOMPARE(a.vista.Texto(kStock), QStringLiteral("7,00"));
            a.vista.Escribir(caja, texto);
        }
        // Both rows meet here: for the description this is the first save, for the stock the
        // second one, made on fresh values.
        a.ciclo.guarda_registro();
        QVERIFY(!a.ciclo.modificado());
        QCOMPARE(Campo(QStringLiteral("00001"), QStringLiteral("Stock")).Doble(), stock);
        // The last purchase price was not edited, so neither save may put back the 3 that was
        // shown when the article was first read.
        QCOMPARE(Campo(QStringLiteral("00001"), QStringLiteral("Ultimo Precio Compra")).Doble(), 4.0);
        QCOMPARE(Campo(QStringLiteral("00001"), QStringLiteral("Descripcion")).Texto(),
                 caja == kDescripcion ? texto : QStringLiteral("Artículo 00001"));
    }

    // The composition kept with a new article: written by the article's save
    // under the reference it is saved with, in the save's transaction (a
    // failed row takes the article back, the add and its composition stay);
    // a duplicate made meanwhile, or a cancel, writes none; outside an add
    // nothing is kept.
    void composicionNueva_data() {
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QStringList>("articulos");  // stored afterwards
        QTest::addColumn<QStringList>("filas");      // Articulo|Linea|Referencia|Cantidad
        QTest::addColumn<bool>("anadiendo");
        QTest::newRow("guardar") << "guardar" << QStringList{"MESA-2"} << QStringList{"MESA-2|1|BISAGRA|4"} << false;
        QTest::newRow("cancelar") << "cancelar" << QStringList{} << QStringList{} << false;
        // The duplicate leaves the open add behind: COPIA is stored, MESA-2 is not, and the copy
        // gets no composition rows.
        QTest::newRow("duplicar") << "duplicar" << QStringList{"COPIA"} << QStringList{} << false;
        QTest::newRow("escritura fallida") << "falla" << QStringList{} << QStringList{} << true;
    }
    void composicionNueva() {
        QFETCH(QString, fin);
        QFETCH(QStringList, articulos);
        QFETCH(QStringList, filas);
        QFETCH(bool, anadiendo);
        Articulos a;
        composicion::Composicion lineas;
        lineas.PonerTexto(0, composicion::kReferencia, QStringLiteral("BISAGRA"));
        lineas.PonerTexto(0, composicion::kCantidad, QStringLiteral("4"));
        a.ciclo.PonerComposicionNueva(lineas);
        // A composition handed over outside an add is dropped, so it cannot end up with the next
        // new article.
        QVERIFY(!a.ciclo.ComposicionNueva());  // no add yet
        a.ciclo.anade_registro();
        a.vista.Escribir(kReferencia, QStringLiteral("MESA"));
        a.vista.Escribir(kDescripcion, QStringLiteral("Mesa"));
        a.ciclo.PonerComposicionNueva(lineas);
        QVERIFY(a.ciclo.ComposicionNueva());
        // The reference changes after the composition was handed over. The rows must be stored
        // under MESA-2, so it has to be read at the save and not at the handover.
        a.vista.Escribir(kReferencia, QStringLiteral("MESA-2"));
        if (fin == QLatin1String("guardar")) {
            a.ciclo.guarda_registro();
        } else if (fin == QLatin1String("cancelar")) {
            a.ciclo.cancela_registro();
        } else if (fin == QLatin1String("duplicar")) {
            e->ui.ResponderEntrada(QStringLiteral("COPIA"));
            a.ciclo.duplica_registro();
        } else {
            // The trigger lets the article's own insert through and aborts the one for its
            // composition. The article must then be taken back, which is why no article is
            // expected for this row.
            pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER falla BEFORE INSERT ON \"Articulos Compuestos\" "
                                                                  "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
            e->ui.Responder(Respuesta::Aceptar);
            a.ciclo.guarda_registro();
            // value(0) gives an empty text if no message came, so the check fails in order instead
            // of reading past the end of the list.
            QVERIFY(e->Textos().value(0).startsWith(QStringLiteral("Se ha producido el error")));
        }
        QCOMPARE(pruebas::FilasConsulta("SELECT Referencia FROM Articulos ORDER BY 1"), articulos);
        QCOMPARE(pruebas::FilasConsulta("SELECT Articulo, Linea, Referencia, Cantidad FROM \"Articulos Compuestos\" ORDER BY 1, 2"),
                 filas);
        QCOMPARE(a.ciclo.anadiendo(), anadiendo);
        // The composition is kept exactly as long as the add is open: gone after a save, a cancel
        // or a duplicate, still there after the failed save.
        QCOMPARE(a.ciclo.ComposicionNueva() != nullptr, anadiendo);
        if (!anadiendo) return;
        // The add saved once the fault is gone takes its composition.
        BaseDatosCompartida().Execute("DROP TRIGGER falla");
        // Nothing is typed or handed over again, so the row found below can only come from the
        // composition that survived the failure.
        a.ciclo.guarda_registro();
        QCOMPARE(pruebas::FilasConsulta("SELECT Articulo, Linea, Referencia, Cantidad FROM \"Articulos Compuestos\""),
                 QStringList{QStringLiteral("MESA-2|1|BISAGRA|4")});
    }

    // A new article and a duplicate write every field, the stock shown included.
    void duplicado() {
        Articulo(QStringLiteral("00001"), {{"Stock", db::Valor(2.0)}, {"PVP 2", db::Valor(6.5f)}});
        Articulo(QStringLiteral("TORNILLO"));
        Articulos a;
        // Loading ends on the last article, TORNILLO, so the one to be copied has to be looked up
        // first.
        a.ciclo.primer_registro();
        e->ui.ResponderEntrada(QStringLiteral("REFERENCIA-MUY-LARGA"));
        a.ciclo.duplica_registro();
        QCOMPARE(e->ui.Entradas().size(), 1);
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Introduzca la referencia del nuevo articulo "));
        // The reference offered is the last one in the table, not that of the article shown,
        // 00001. TORNILLO has no number to add one to, so it is offered unchanged.
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("TORNILLO"));
        // The typed reference has 20 characters and is cut to 13, so the copy is searched for as
        // REFERENCIA-MU. Its stock of 2 shows that fields nobody edited are written too.
        QCOMPARE(Campo(QStringLiteral("REFERENCIA-MU"), QStringLiteral("Stock")).Doble(), 2.0);
        QCOMPARE(Campo(QStringLiteral("REFERENCIA-MU"), QStringLiteral("PVP 2")).Doble(), 6.5);
        QCOMPARE(a.vista.Texto(kReferencia), QStringLiteral("REFERENCIA-MU"));
        // A reference that is already stored ends in a message, the first one of this test: the
        // earlier copy went through without any.
        e->ui.ResponderEntrada(QStringLiteral("TORNILLO"));
        e->ui.Responder(Respuesta::Aceptar);
        a.ciclo.duplica_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Ya existe un articulo con ese código.")});
    }
};

REGISTRAR_PRUEBA(PruebaCicloArticulos)

}  // namespace PRUEBA_UNICA

#include "tst_CicloArticulos.moc"
