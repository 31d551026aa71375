// The record cycle of the master windows without widgets: a view made of
// plain values stands for the boxes, and the messages are answered through
// the scripted interface.

#include "core/modVariablesPublicas.h"
#include "documents/modNumeracion.h"
#include "masters/bic/modBic.h"
#include "masters/design/CicloMaestro.h"
#include "support/VistaRegistroPrueba.h"
#include "masters/families/modFamilias.h"
#include "masters/tax_types/modTiposImpuestos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "support/DiscoLleno.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QQueue>
#include <map>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

// The base class holds the boxes and the recorded state that the cases read back: texts, enabled
// flags, buttons, focus, limits and closings. This class adds what only a master window has. Calls
// from the cycle are noted in plain members, so a case drives the cycle and then compares those
// members.
class VistaPrueba : public pruebas::VistaRegistroPrueba<VistaMaestro> {
public:
    // Null until the constructor of Maestro sets it. Escribir and Cambio dereference it without a
    // check, so no text may change through them before then.
    CicloMaestro* ciclo = nullptr;
    bool general = false;
    int limpiezas = 0;
    // Stands for the pressed order button. A case sets it to false before calling orden_nombre, as
    // a click would, and the cycle can set it back through PulsarOrden.
    bool ordenCodigo = true;

    // What the user types into a box.
    void Escribir(int i, const QString& t) {
        // The text goes in before the cycle is told, so that a cycle reading the box during the
        // call finds the new text. Writing to the box directly also bypasses the size limit, which
        // lets a case store 41 characters in a box limited to 40.
        cajas[i] = t;
        ciclo->CampoCambiado();
    }

    void MostrarPestanaGeneral() override { general = true; }
    void LimpiarPestanas() override { ++limpiezas; }
    bool OrdenCodigoPulsado() const override { return ordenCodigo; }
    void PulsarOrden(bool codigo) override { ordenCodigo = codigo; }
    // The captions of the boxes beyond the code and the name, where a case gives them.
    std::map<int, QString> etiquetas;
    // A caption given in etiquetas wins. Otherwise box 0 is the code and every other box answers
    // "Nombre:", so a case whose message names a further box has to give its caption first.
    QString Etiqueta(int i) const override {
        if (auto it = etiquetas.find(i); it != etiquetas.end()) return it->second;
        return i == 0 ? QStringLiteral("Código:") : QStringLiteral("Nombre:");
    }
    // The same title serves every table, which is why the cases on tax types also expect
    // "Familias" as the title of a prompt.
    QString Titulo() const override { return QStringLiteral("Familias"); }
    // What the cycle told the window's list of every record.
    QStringList avisos;
    void RegistroMostrado(const QString& c) override { avisos << QStringLiteral("mostrado ") + c; }
    // The flag tells an insertion from a change, and each notice carries its own word. Kept in one
    // list, the notices also show the order in which the cycle sent them.
    void RegistroEscrito(const QString& c, bool nuevo) override {
        avisos << (nuevo ? QStringLiteral("nuevo ") : QStringLiteral("cambiado ")) + c;
    }
    void RegistroEliminado(const QString& c) override { avisos << QStringLiteral("eliminado ") + c; }

private:
    // Passes a change notice from the base on to the cycle, the same call that Escribir makes. The
    // box number is dropped because CampoCambiado takes none.
    void Cambio(int) override { ciclo->CampoCambiado(); }
};

DatosMaestro DatosTipos() { return DatosTiposImpuestos(); }

const QString kModificado = QStringLiteral("La familia actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

// Families 0, 3, 5 and 7; by name: Aglomerados (5), Barnices (3), Maderas (7), Sin familia (0).
void Familias() {
    db::BaseDatos& bd = BaseDatosCompartida();
    const std::pair<int, const char*> filas[] = {{0, "Sin familia"}, {3, "Barnices"}, {5, "Aglomerados"}, {7, "Maderas"}};
    // The codes leave gaps and the name order differs from the code order, so a step in the wrong
    // order lands on another record. After 3 comes 5 by code but 7 by name. The notes carry the
    // code, which shows whose notes a copy took.
    for (const auto& [codigo, nombre] : filas)
        pruebas::Fila(bd, QStringLiteral("Familias"))
            .Con(QStringLiteral("Codigo"), codigo)
            .Con(QStringLiteral("Nombre"), QString::fromUtf8(nombre))
            .Con(QStringLiteral("Observaciones"), QStringLiteral("Notas %1").arg(codigo))
            .Guardar();
}

// Reads the stored name, not the box, so a case can tell what was written from what is merely on
// show.
QString NombreDe(int codigo) {
    return BaseDatosCompartida()
        .Scalar("SELECT Nombre FROM Familias WHERE Codigo = ?", {db::Valor(codigo)})
        .Texto();
}

// Tax type 1's IVA as SQL writes it (21.0).
QString Iva() {
    // quote() gives the value as an SQL literal, so a real keeps its decimal point and the cases
    // can compare exact text such as "16777216.0". The table name contains spaces and therefore
    // goes in as an identifier, not as plain text.
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT quote(IVA) FROM %1 WHERE Codigo = 1", {db::Identificador::De(QStringLiteral("Tipos de Impuestos"))})).Texto();
}

long long Cuantas(const QString& tabla = QStringLiteral("Familias")) {
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(tabla)})).Entero();
}

// A cycle on its view over the fixture company, loaded.
struct Maestro {
    // The view is declared before the cycle because members are built in declaration order and the
    // cycle is constructed on the view. Destruction runs the other way, so the view outlives the
    // cycle that refers to it.
    VistaPrueba vista;
    CicloMaestro ciclo;
    explicit Maestro(DatosMaestro d = DatosFamilias()) : ciclo(vista, std::move(d)) {
        // The pointer is set before Cargar, since a change notice raised while the boxes are being
        // filled would go through it.
        vista.ciclo = &ciclo;
        ciclo.Cargar();
    }
    QString Codigo() const { return vista.Texto(0); }
};

}  // namespace

// Each case runs on its own new company file and its own scripted interface. The usual shape is to
// store rows, build a Maestro, queue the answers, give one command, and then compare the messages,
// the view and the stored rows. Answers are queued before the command because the cycle asks for
// them while the command is running.
class PruebaCicloMaestro : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    void init() {
        // The reset comes before the company path is assigned, so it cannot undo that assignment.
        pruebas::ReiniciarVariables();
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        e = std::make_unique<pruebas::Entorno>();
    }
    void cleanup() {
        // The environment is missing if init stopped before making it, hence the test. The shared
        // connection is closed at the end so that the next case opens its own company file and
        // does not go on with this one.
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // The window opens on the last code, the code box locked, nothing to save.
    void cargaMuestraElUltimo() {
        Familias();
        Maestro m;
        QCOMPARE(m.Codigo(), QStringLiteral("7"));
        QCOMPARE(m.vista.Texto(1), QStringLiteral("Maderas"));
        QCOMPARE(m.vista.Texto(3), QStringLiteral("Notas 7"));
        QVERIFY(m.ciclo.hay_registros());
        QVERIFY(!m.ciclo.modificado());
        QVERIFY(!m.ciclo.anadiendo());
        QCOMPARE(m.vista.habilitadas[0], false);
        QCOMPARE(m.vista.botones[QStringLiteral("guardar")], false);
        // The wording, with its article and gender, comes from the data of the window: "la familia
        // actual" here, "el tipo de impuesto" for tax types in other cases.
        QCOMPARE(m.ciclo.mensaje_guardar(), QStringLiteral("¿Guardar los datos de la familia actual?"));
    }

    // Each box bound to a text field is limited to the size the file gives
    // that field; numbers and notes are not.
    void limitesDeLosCampos_data() {
        QTest::addColumn<bool>("tipos");
        QTest::addColumn<int>("ensanchado");  // Nombre widened in the file to; 0 as made
        QTest::addColumn<QStringList>("limites");  // "box:size"
        // Family boxes 0 (the code) and 3 (the notes) must not appear, so one entry is expected. A
        // limit set on either of them would add a second entry and fail the comparison.
        QTest::newRow("familias") << false << 0 << QStringList{"1:40"};
        QTest::newRow("nombre ensanchado") << false << 60 << QStringList{"1:60"};
        QTest::newRow("tipos de impuestos") << true << 0 << QStringList{"1:40"};
    }
    void limitesDeLosCampos() {
        QFETCH(bool, tipos);
        QFETCH(int, ensanchado);
        QFETCH(QStringList, limites);
        // The field is widened before the Maestro is built, because the limits are expected to be
        // in place once the window has loaded. The value 0 leaves the field as it was made.
        if (ensanchado) BaseDatosCompartida().WidenTextField(QStringLiteral("Familias"), QStringLiteral("Nombre"), ensanchado);
        Maestro m(tipos ? DatosTipos() : DatosFamilias());
        QStringList vistos;
        for (const auto& [caja, tamano] : m.vista.limites) vistos << QStringLiteral("%1:%2").arg(caja).arg(tamano);
        QCOMPARE(vistos, limites);
    }

    // A text key is stored as typed ("49" beside "0049"); a name box left
    // empty stores Null in a field that takes no empty text; the window's
    // list hears of each record shown, written and deleted, by its code.
    void claveDeTexto() {
        db::BaseDatos& bd = BaseDatosCompartida();
        // The table is emptied first so that "0049" is the sole record, and the proposed code and
        // the final count depend on nothing else.
        bd.Execute("DELETE FROM BIC");
        pruebas::Fila(bd, QStringLiteral("BIC"))
            .Con(QStringLiteral("NRBE"), QStringLiteral("0049"))
            .Con(QStringLiteral("Bic"), QStringLiteral("BSCHESMMXXX"))
            .Con(QStringLiteral("Nombre"), QStringLiteral("SANTANDER"))
            .Guardar();
        Maestro m(DatosBic());
        QCOMPARE(m.vista.avisos, QStringList{QStringLiteral("mostrado 0049")});
        QCOMPARE(m.vista.limites[0], 4);
        m.ciclo.anade_registro();
        // The last key "0049" reads as 49, so 50 is proposed, without the leading zeros.
        QCOMPARE(m.Codigo(), QStringLiteral("50"));
        // As a number 49 would match the stored 0049. The save has to treat them as two different
        // texts and insert a second record.
        m.vista.Escribir(0, QStringLiteral("49"));
        m.vista.Escribir(1, QStringLiteral("BSABESBBXXX"));
        m.ciclo.guarda_registro();
        QVERIFY(!m.ciclo.anadiendo());
        const auto nombre = [&](const char* codigo) {
            return bd.Scalar("SELECT Nombre FROM BIC WHERE NRBE = ?", {db::Valor(QString::fromLatin1(codigo))});
        };
        // Box 2, the name, was never filled, and the save still went through. For this table the
        // name is not a required box, unlike the family name.
        QVERIFY(nombre("49").EsNulo());
        QCOMPARE(nombre("0049").Texto(), QStringLiteral("SANTANDER"));
        // The same record is saved a second time, now as a change. The code "49" must find its own
        // row and leave "0049" alone.
        m.vista.Escribir(2, QStringLiteral("SABADELL"));
        m.ciclo.guarda_registro();
        QCOMPARE(nombre("49").Texto(), QStringLiteral("SABADELL"));
        e->ui.Responder(Respuesta::Si);
        m.ciclo.elimina_registro();
        // The question joins the code with the text of box 1, which for this table is the Bic and
        // not the name.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Confirma la eliminación de la Codigos BIC \n49 - BSABESBBXXX")});
        // Loading shows 0049. Each save announces the write first and then shows the record again.
        // The deletion announces 49 and then shows the record before it, 0049. Starting the
        // addition sent no notice.
        QCOMPARE(m.vista.avisos, (QStringList{QStringLiteral("mostrado 0049"), QStringLiteral("nuevo 49"), QStringLiteral("mostrado 49"),
                                              QStringLiteral("cambiado 49"), QStringLiteral("mostrado 49"), QStringLiteral("eliminado 49"),
                                              QStringLiteral("mostrado 0049")}));
        QCOMPARE(Cuantas(QStringLiteral("BIC")), 1LL);
    }

    // Empty table: locked but for add, help and exit; the first addition
    // unlocks everything and cancelling it locks the window again.
    void tablaVacia() {
        // No rows are stored beforehand, so the window loads with nothing to show.
        Maestro m;
        QVERIFY(!m.ciclo.hay_registros());
        QVERIFY(!m.vista.todo);
        QCOMPARE(m.vista.botones[QStringLiteral("añadir")], true);
        QCOMPARE(m.vista.botones[QStringLiteral("salir")], true);
        QCOMPARE(m.vista.botones[QStringLiteral("eliminar")], false);
        m.ciclo.siguiente_registro();  // moves do nothing, not even ask
        m.ciclo.primer_registro();
        m.ciclo.anade_registro();
        QVERIFY(m.vista.todo);
        // With no key to add one to, numbering starts at 1.
        QCOMPARE(m.Codigo(), QStringLiteral("1"));
        QVERIFY(m.ciclo.anadiendo());
        m.ciclo.cancela_registro();
        QVERIFY(!m.ciclo.anadiendo());
        QVERIFY(!m.vista.todo);
        QCOMPARE(m.vista.botones[QStringLiteral("añadir")], true);
        // There is no record to go back to after cancelling, so the code box ends empty and does
        // not keep the proposed 1.
        QCOMPARE(m.Codigo(), QString());
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }

    void anadirYGuardar() {
        Familias();
        Maestro m;
        m.ciclo.anade_registro();
        // The greatest code is 7, so 8 is proposed. The gaps at 1, 2, 4 and 6 are not filled.
        QCOMPARE(m.Codigo(), QStringLiteral("8"));
        QCOMPARE(m.vista.foco, 0);
        QVERIFY(m.vista.general);
        QCOMPARE(m.vista.habilitadas[0], true);
        QCOMPARE(m.vista.botones[QStringLiteral("guardar")], true);
        // The boxes are cleared for the new record. Without that, the name of family 7 would be
        // carried into it.
        QCOMPARE(m.vista.Texto(1), QString());
        m.vista.Escribir(1, QStringLiteral("Colas"));
        m.vista.Escribir(3, QStringLiteral("Blancas"));
        QVERIFY(!m.ciclo.modificado());  // changes while adding set nothing
        m.ciclo.guarda_registro();
        QVERIFY(!m.ciclo.anadiendo());
        QCOMPARE(NombreDe(8), QStringLiteral("Colas"));
        QCOMPARE(m.Codigo(), QStringLiteral("8"));
        QCOMPARE(m.vista.habilitadas[0], false);
        QCOMPARE(m.vista.botones[QStringLiteral("guardar")], false);
        // Saving an addition leaves the window open here. Only quick add, tested in altaRapida,
        // closes it.
        QCOMPARE(m.vista.cierres, 0);
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }

    // Required boxes and the code that exists: nothing written, the window
    // stays adding.
    void guardarRechazado_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("codigoTras");
        QTest::addColumn<int>("foco");
        // The notice is the caption as it stands, colon included, followed by a full stop and the
        // text, hence "Código:.". The focus moves to the box that is missing.
        QTest::newRow("sin código") << "" << "Colas" << "Código:. Campo a rellenar obligatorio." << "" << 0;
        QTest::newRow("sin nombre") << "9" << "" << "Nombre:. Campo a rellenar obligatorio." << "9" << 1;
        // A code already taken is replaced by the next free one, 8, while in the other two rows
        // the box keeps what was typed, empty or 9.
        QTest::newRow("código que existe") << "3" << "Colas" << "Este código ya existe." << "8" << 0;
    }
    void guardarRechazado() {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(QString, codigoTras);
        QFETCH(int, foco);
        Familias();
        Maestro m;
        m.ciclo.anade_registro();
        m.vista.Escribir(0, codigo);
        m.vista.Escribir(1, nombre);
        e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Familias"));
        QCOMPARE(e->ui.Mensajes().at(0).icono, ui::Icono::Informacion);
        QVERIFY(m.ciclo.anadiendo());
        QCOMPARE(m.Codigo(), codigoTras);
        QCOMPARE(m.vista.foco, foco);
        QCOMPARE(Cuantas(), 4);
        // Family 3 keeps its name, which shows that the refused addition did not overwrite the
        // record whose code it repeated.
        QCOMPARE(NombreDe(3), QStringLiteral("Barnices"));
    }

    // A figure its field would keep as another number stops a save or a
    // duplicate before anything is written or asked: the message quotes it
    // and names its box, the focus goes there and the window keeps its edit.
    // A figure the field keeps is stored exactly.
    void cifraQueNoCabe_data() {
        QTest::addColumn<QString>("orden");  // alta (of a family), cambio or duplicado (of a tax type)
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");  // empty: saved
        QTest::addColumn<QString>("guardado");  // the field of the record saved (or of tax type 1)
        // The caption is quoted without its colon here, unlike in the required-box message.
        const QString largo = QStringLiteral("El número %1 no cabe en el campo «Código», que guarda números enteros de -2.147.483.648 a 2.147.483.647.");
        // arg replaces %1 alone. The "%" of "% IVA" is followed by a space, so it is no place
        // marker and stays in the text.
        const QString simple = QStringLiteral("El número %1 no cabe en el campo «% IVA», que guarda unas siete cifras. Escríbalo con menos cifras.");
        const int iva = tiposimpuestos::kIVA;
        QTest::newRow("código 2^31") << "alta" << 0 << "2147483648" << largo.arg(QStringLiteral("2147483648")) << QString();
        QTest::newRow("código de veinte cifras") << "alta" << 0 << "99999999999999999999" << largo.arg(QStringLiteral("99999999999999999999"))
                                                << QString();
        // The greatest value a signed 32-bit integer holds. One more, as in the first row, has to
        // be refused.
        QTest::newRow("código 2^31 - 1") << "alta" << 0 << "2147483647" << QString() << "2147483647";
        QTest::newRow("IVA de quince cifras") << "cambio" << iva << "123456789012345" << simple.arg(QStringLiteral("123456789012345")) << "21.0";
        // Single precision has 24 significant bits. 16777216 is kept exactly, but 16777217 would
        // be stored as 16777216, so it is refused although it is well within the range of the
        // field.
        QTest::newRow("IVA 2^24 + 1") << "cambio" << iva << "16777217" << simple.arg(QStringLiteral("16777217")) << "21.0";
        QTest::newRow("IVA 2^24") << "cambio" << iva << "16777216" << QString() << "16777216.0";
        QTest::newRow("duplicado con IVA de más") << "duplicado" << iva << "16777217" << simple.arg(QStringLiteral("16777217")) << "21.0";
    }
    void cifraQueNoCabe() {
        QFETCH(QString, orden);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        QFETCH(QString, guardado);
        const bool familia = orden == QLatin1String("alta");
        const QString tabla = familia ? QStringLiteral("Familias") : QStringLiteral("Tipos de Impuestos");
        if (familia) Familias();
        else pruebas::Fila(BaseDatosCompartida(), tabla).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General"))
                 .Con(QStringLiteral("IVA"), 21.0f).Guardar();
        Maestro m(familia ? DatosFamilias() : DatosTipos());
        // The caption has to be there before the save, since the message is built from it.
        m.vista.etiquetas[tiposimpuestos::kIVA] = QStringLiteral("% IVA:");
        const long long antes = Cuantas(tabla);
        if (familia) {
            m.ciclo.anade_registro();
            m.vista.Escribir(1, QStringLiteral("Colas"));
        }
        m.vista.Escribir(caja, texto);
        // An answer is queued only where a message is expected. The saved rows show no message at
        // all.
        if (!aviso.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        if (orden == QLatin1String("duplicado")) m.ciclo.duplica_registro();  // no code is asked: the figure stops it first
        else m.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        if (!aviso.isEmpty()) {
            QCOMPARE(Cuantas(tabla), antes);
            QCOMPARE(m.vista.foco, caja);
            QCOMPARE(m.vista.Texto(caja), texto);
            // After a refusal an addition is still an addition and a change is still a change, so
            // the user can correct the figure and save again.
            QVERIFY(familia ? m.ciclo.anadiendo() : m.ciclo.modificado());
            if (!familia) QCOMPARE(Iva(), guardado);
            return;
        }
        QVERIFY(!m.ciclo.anadiendo() && !m.ciclo.modificado());
        // The family is looked up by its name because its code is the value under test.
        const QString leido = familia ? BaseDatosCompartida().Scalar("SELECT Codigo FROM Familias WHERE Nombre = ?", {db::Valor("Colas")}).Texto()
                                      : Iva();
        QCOMPARE(leido, guardado);
    }

    // Only the empty text is missing: a name of blanks is kept.
    void nombreDeBlancos() {
        Familias();
        Maestro m;
        m.vista.Escribir(1, QStringLiteral("   "));
        m.ciclo.guarda_registro();
        QCOMPARE(NombreDe(7), QStringLiteral("   "));
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }

    void cambiarYGuardar() {
        Familias();
        Maestro m;
        // Nothing has been edited yet, so this save must neither write nor ask. The expected
        // record count further down would also expose an inserted row.
        m.ciclo.guarda_registro();  // nothing changed: nothing happens
        m.vista.Escribir(1, QStringLiteral("Maderas nobles"));
        QVERIFY(m.ciclo.modificado());
        // Editing enables saving and cancelling but not the code box. The key of a stored record
        // stays fixed while its other fields change.
        QCOMPARE(m.vista.habilitadas[0], false);
        QCOMPARE(m.vista.botones[QStringLiteral("cancelar")], true);
        m.ciclo.guarda_registro();
        QVERIFY(!m.ciclo.modificado());
        QCOMPARE(NombreDe(7), QStringLiteral("Maderas nobles"));
        QCOMPARE(Cuantas(), 4);
    }

    // A save the file refuses is reported, and the changes stay to be saved.
    void guardarQueFalla() {
        Familias();
        Maestro m;
        m.vista.Escribir(1, QString(41, QLatin1Char('x')));  // one more than the field holds
        e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.guarda_registro();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        // Only the start of the text is compared, the part that carries the error number. What
        // follows it is left open.
        QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº 3163.")));
        QVERIFY(m.ciclo.modificado());
        QCOMPARE(NombreDe(7), QStringLiteral("Maderas"));
        // The same failure while adding keeps the new record in the boxes.
        m.ciclo.cancela_registro();
        // The change was cancelled just before, so starting the addition raises no question about
        // unsaved changes, and the one answer queued below is left for the error.
        m.ciclo.anade_registro();
        m.vista.Escribir(1, QString(41, QLatin1Char('y')));
        e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.guarda_registro();
        QVERIFY(m.ciclo.anadiendo());
        QCOMPARE(m.Codigo(), QStringLiteral("8"));
        QCOMPARE(Cuantas(), 4);
    }

    // The disk fills during a save: the user is told, the window keeps the
    // record to save, and no later save is taken in silently; with room again
    // the save is on file for any other program.
    void discoLleno_data() {
        QTest::addColumn<bool>("anadir");
        QTest::addColumn<int>("libres");  // bytes the disk still takes
        // With 0 bytes free no write can succeed. With 3000 the save may get part of the way, so
        // the later integrity check matters most in those rows.
        QTest::newRow("alta, disco ya lleno") << true << 0;
        QTest::newRow("alta, se llena a media escritura") << true << 3000;
        QTest::newRow("cambio, disco ya lleno") << false << 0;
        QTest::newRow("cambio, se llena a media escritura") << false << 3000;
    }
    void discoLleno() {
        QFETCH(bool, anadir);
        QFETCH(int, libres);
        Familias();
        pruebas::DiscoLleno disco;
        // Maestro opens the company again after this, with the disk object already in place. A
        // connection left open from storing the families would have been opened before it.
        CerrarBaseDatosCompartida();  // opened again on the full disk
        Maestro m;
        if (anadir) m.ciclo.anade_registro();
        m.vista.Escribir(1, QStringLiteral("Colas"));
        // The code is noted before the failed saves so that the record finally stored can be
        // compared with the one the user was editing: 8 for an addition, 7 for a change.
        const QString codigo = m.Codigo();
        // The helper receives the save as one function and, as another, the state the window must
        // be in: still adding, or still modified. A false result means the save was not refused,
        // and then there is nothing to recover.
        const bool rechazado = pruebas::GuardarDosVecesSinEspacio(disco, libres, *e, [&] { m.ciclo.guarda_registro(); }, [&] {
            QCOMPARE(m.ciclo.anadiendo(), anadir);
            QCOMPARE(m.ciclo.modificado(), !anadir);
        });
        if (!rechazado) return;
        disco.Liberar();
        m.ciclo.guarda_registro();
        // Two messages came from the two refused saves. The third save, with room again, must add
        // none.
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QVERIFY(!m.ciclo.anadiendo());
        QVERIFY(!m.ciclo.modificado());
        QCOMPARE(m.Codigo(), codigo);
        const QByteArray sql = "SELECT Nombre FROM Familias WHERE Codigo = " + codigo.toLatin1();
        // The file is read by its path and not through the shared connection, so a row that
        // existed only inside that connection would not pass.
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, sql.constData()), QStringLiteral("Colas"));
        // The addition was tried three times in total, yet there must be 5 records and not more.
        // The change leaves the 4 there were.
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT COUNT(*) FROM Familias"), anadir ? QStringLiteral("5") : QStringLiteral("4"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    void cancelar_data() {
        QTest::addColumn<bool>("anadir");
        QTest::newRow("añadiendo") << true;
        QTest::newRow("con cambios") << false;
    }
    void cancelar() {
        QFETCH(bool, anadir);
        Familias();
        Maestro m;
        m.ciclo.primer_registro();  // 0, so the record left behind is not the last one
        if (anadir) m.ciclo.anade_registro();
        // In one row this fills a new record, in the other it edits family 0. Cancelling has to
        // discard both and show family 0 as stored.
        m.vista.Escribir(1, QStringLiteral("Otra"));
        m.ciclo.cancela_registro();
        QVERIFY(!m.ciclo.anadiendo());
        QVERIFY(!m.ciclo.modificado());
        QCOMPARE(m.Codigo(), QStringLiteral("0"));
        QCOMPARE(m.vista.Texto(1), QStringLiteral("Sin familia"));
        QCOMPARE(Cuantas(), 4);
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }

    // Delete: the record shown after it, the question, the protected code.
    void eliminar_data() {
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<int>("pasos");  // moves forward from the first record
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<int>("quedan");
        const QString c = QStringLiteral("Confirma la eliminación de la familia \n");
        // From family 0 two steps lead through 3 to 5. Once 5 is deleted, the record before it, 3,
        // is shown.
        QTest::newRow("otro: el anterior") << false << 2 << Respuesta::Si << c + "5 - Aglomerados" << "3" << 3;
        // By name the first record is Aglomerados (5). Nothing precedes it, so the new first one,
        // Barnices (3), is shown.
        QTest::newRow("el primero: el nuevo primero") << true << 0 << Respuesta::Si << c + "5 - Aglomerados" << "3" << 3;
        QTest::newRow("No: nada") << false << 2 << Respuesta::No << c + "5 - Aglomerados" << "5" << 4;
        // Family 0 is refused with a notice, without asking for confirmation, so the answer queued
        // is Aceptar and not Sí.
        QTest::newRow("protegido") << false << 0 << Respuesta::Aceptar << "Imposible eliminar la familia con este código." << "0" << 4;
    }
    void eliminar() {
        QFETCH(bool, porNombre);
        QFETCH(int, pasos);
        QFETCH(Respuesta, respuesta);
        QFETCH(QString, pregunta);
        QFETCH(QString, despues);
        QFETCH(int, quedan);
        Familias();
        Maestro m;
        if (porNombre) {
            m.vista.ordenCodigo = false;
            // Changing to name order already moves to the first record by name, so this branch
            // needs no primer_registro.
            m.ciclo.orden_nombre();
        } else {
            m.ciclo.primer_registro();
        }
        for (int i = 0; i < pasos; ++i) m.ciclo.siguiente_registro();
        e->ui.Responder(respuesta);
        m.ciclo.elimina_registro();
        QCOMPARE(e->Textos(), QStringList{pregunta});
        QCOMPARE(m.Codigo(), despues);
        QCOMPARE(Cuantas(), quedan);
    }

    void eliminarElUnico() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 4).Con(QStringLiteral("Nombre"), QStringLiteral("Única")).Guardar();
        Maestro m;
        // One Sí is queued for two deletions. The second one finds nothing on show and must not
        // use an answer.
        e->ui.Responder(Respuesta::Si);
        m.ciclo.elimina_registro();
        QVERIFY(!m.ciclo.hay_registros());
        QVERIFY(!m.vista.todo);
        QCOMPARE(m.Codigo(), QString());
        QCOMPARE(Cuantas(), 0);
        // Nothing on show: deleting again clears the window and says nothing.
        m.ciclo.elimina_registro();
    }

    void tipoImpuestoProtegido() {
        // Type 1 is protected and type 2 is not. One run therefore covers both the refusal and the
        // ordinary deletion, which falls back to type 1.
        for (int c : {1, 2})
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), c).Con(QStringLiteral("Nombre"), QStringLiteral("Tipo %1").arg(c)).Guardar();
        Maestro m(DatosTipos());
        m.ciclo.primer_registro();
        e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.elimina_registro();
        m.ciclo.siguiente_registro();
        e->ui.Responder(Respuesta::Si);
        m.ciclo.elimina_registro();
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("Imposible eliminar el tipo de impuesto con este código."),
                                              QStringLiteral("Confirma la eliminación del tipo de impuesto \n2 - Tipo 2")}));
        QCOMPARE(Cuantas(QStringLiteral("Tipos de Impuestos")), 1);
        QCOMPARE(m.Codigo(), QStringLiteral("1"));
    }

    // Moves stop at both ends, in either order.
    void mover_data() {
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<QString>("movimientos");  // P first, A previous, S next, U last
        QTest::addColumn<QString>("codigos");
        // P shows 0 and A stays there. S gives 3, 5 and 7, and the fourth S stays on 7. U is 7
        // again, and two A give 5 and 3.
        QTest::newRow("código") << false << "PASSSSUAA" << "0,0,3,5,7,7,7,5,3";
        // The records run 5, 3, 7, 0 by name. The extra A at the start stays on 5, the extra S at
        // the end stays on 0, and two steps back from 0 give 7 and 3.
        QTest::newRow("nombre") << true << "PASSSSUAA" << "5,5,3,7,0,0,0,7,3";
    }
    void mover() {
        QFETCH(bool, porNombre);
        QFETCH(QString, movimientos);
        QFETCH(QString, codigos);
        Familias();
        Maestro m;
        if (porNombre) {
            m.vista.ordenCodigo = false;
            m.ciclo.orden_nombre();
        }
        QStringList vistos;
        for (QChar c : movimientos) {
            if (c == QLatin1Char('P')) m.ciclo.primer_registro();
            if (c == QLatin1Char('A')) m.ciclo.anterior_registro();
            if (c == QLatin1Char('S')) m.ciclo.siguiente_registro();
            if (c == QLatin1Char('U')) m.ciclo.ultimo_registro();
            vistos << m.Codigo();
        }
        QCOMPARE(vistos.join(QLatin1Char(',')), codigos);
    }

    // Names order with the Spanish collation: ñ after n, case and accents as the engine compares them.
    void ordenEspanol() {
        // A comparison by character codes would give Abeto, Olmo, nogal, Ñandú, since capitals
        // come before small letters and Ñ after both. The expected list differs from that, so the
        // case fails if the collation is not used.
        const std::pair<int, const char*> filas[] = {{1, "Ñandú"}, {2, "nogal"}, {3, "Olmo"}, {4, "Abeto"}};
        for (const auto& [codigo, nombre] : filas)
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), QString::fromUtf8(nombre)).Guardar();
        Maestro m;
        m.vista.ordenCodigo = false;
        m.ciclo.orden_nombre();
        QStringList nombres;
        // The name is read before each step. The step after the fourth name stays on the last
        // record and does no harm.
        for (int i = 0; i < 4; ++i, m.ciclo.siguiente_registro()) nombres << m.vista.Texto(1);
        QCOMPARE(nombres, (QStringList{QStringLiteral("Abeto"), QStringLiteral("nogal"), QStringLiteral("Ñandú"), QStringLiteral("Olmo")}));
    }

    // A cancelled order change presses the button of the order in force
    // again, so that a later refresh or search keys as the records run.
    void ordenCancelada_data() {
        QTest::addColumn<bool>("aNombre");
        QTest::newRow("a nombre") << true;
        QTest::newRow("a código") << false;
    }
    void ordenCancelada() {
        QFETCH(bool, aNombre);
        Familias();
        Maestro m;
        // The window starts in code order, so the case that asks for code order first has to move
        // to name order while nothing is modified.
        if (!aNombre) {
            m.vista.ordenCodigo = false;
            m.ciclo.orden_nombre();
        }
        m.vista.Escribir(1, QStringLiteral("Maderas 2"));
        e->ui.Responder(Respuesta::Cancelar);
        m.vista.ordenCodigo = !aNombre;  // the button the user pressed
        if (aNombre) m.ciclo.orden_nombre();
        else m.ciclo.orden_codigo();
        // When the user asked for name order, the order in force was by code, so the code button
        // must be pressed again: true, which equals aNombre. In the other row both are false. The
        // button and the order of the cycle have to agree.
        QCOMPARE(m.vista.ordenCodigo, aNombre);
        QCOMPARE(m.ciclo.OrdenPorCodigo(), aNombre);
        QVERIFY(m.ciclo.modificado());
    }

    // The order already in force only asks about unsaved changes.
    void ordenYaVigente() {
        Familias();
        Maestro m;
        m.ciclo.anterior_registro();  // 5
        m.ciclo.orden_codigo();
        // Had the order been applied again, the window would have gone to the first record, 0.
        QCOMPARE(m.Codigo(), QStringLiteral("5"));
        m.vista.ordenCodigo = false;
        m.ciclo.orden_nombre();
        QCOMPARE(m.Codigo(), QStringLiteral("5"));  // first by name is Aglomerados (5)
        // Moves to Barnices (3), away from the first by name, so that a repeated orden_nombre that
        // restarted the records would show 5 and be noticed.
        m.ciclo.siguiente_registro();
        m.ciclo.orden_nombre();
        QCOMPARE(m.Codigo(), QStringLiteral("3"));
    }

    void buscar_data() {
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<bool>("elegido");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("por código") << false << true << "3" << "Barnices" << "3";
        // The code 99 does not exist and is given on purpose. Finding family 3 shows that in name
        // order the search goes by the name chosen and ignores the code.
        QTest::newRow("por nombre") << true << true << "99" << "Barnices" << "3";
        // A choice accepted with empty texts leaves the record as it was, just as a cancelled
        // search or a key without a record does.
        QTest::newRow("[Ninguno]") << false << true << "" << "" << "7";
        QTest::newRow("cancelado") << false << false << "" << "" << "7";
        QTest::newRow("sin registro") << false << true << "99" << "Nada" << "7";
    }
    void buscar() {
        QFETCH(bool, porNombre);
        QFETCH(bool, elegido);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, muestra);
        Familias();
        Maestro m;
        if (porNombre) {
            m.vista.ordenCodigo = false;
            m.ciclo.orden_nombre();
            // By name the last record is Sin familia (0), so reaching 3 afterwards has to come
            // from the search and not from where the window stood.
            m.ciclo.ultimo_registro();
        }
        m.vista.elecciones.enqueue({elegido, codigo, nombre});
        m.ciclo.busca_registro();
        QCOMPARE(m.vista.busquedas, QStringList{QStringLiteral("Familias|Codigo|Nombre")});
        QCOMPARE(m.Codigo(), muestra);
        // The record set still stands on the record shown.
        m.ciclo.anterior_registro();
        m.ciclo.siguiente_registro();
        QCOMPARE(m.Codigo(), muestra);
    }

    // In name order the search shows the first of two records of one name.
    void buscarNombreRepetido() {
        Familias();
        // Family 9 is the one chosen, but the lookup by name stops at 3, the first of the two
        // Barnices.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 9).Con(QStringLiteral("Nombre"), QStringLiteral("Barnices")).Guardar();
        Maestro m;
        m.vista.ordenCodigo = false;
        m.ciclo.orden_nombre();
        m.vista.elecciones.enqueue({true, QStringLiteral("9"), QStringLiteral("Barnices")});
        m.ciclo.busca_registro();
        QCOMPARE(m.Codigo(), QStringLiteral("3"));
    }

    // Refresh: records added or deleted meanwhile become visible.
    void actualizar() {
        Familias();
        Maestro m;
        m.ciclo.anterior_registro();  // 5
        // The row is deleted behind the cycle, which still shows 5. On refreshing, the record that
        // follows the missing one is shown, here 7.
        BaseDatosCompartida().Execute("DELETE FROM Familias WHERE Codigo = 5");
        m.ciclo.actualiza_fichero();
        QCOMPARE(m.Codigo(), QStringLiteral("7"));
        BaseDatosCompartida().Execute("DELETE FROM Familias WHERE Codigo = 7");
        m.ciclo.actualiza_fichero();
        QCOMPARE(m.Codigo(), QStringLiteral("0"));  // nothing follows: the first
        BaseDatosCompartida().Execute("DELETE FROM Familias");
        m.ciclo.actualiza_fichero();
        QVERIFY(!m.ciclo.hay_registros());
        QVERIFY(!m.vista.todo);
    }

    void duplicar_data() {
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("copia");  // "" when nothing is copied
        QTest::newRow("código nuevo") << QStringList{"12"} << QStringList{} << "12";
        // A code that is not a number brings a notice and then the prompt again, so two entries
        // are queued but only one message.
        QTest::newRow("no numérico, luego uno") << QStringList{"abc", "9"} << QStringList{"Solo se permiten códigos numéricos"} << "9";
        // The family code is cut to four characters before it is used, so 123456 becomes 1234
        // without any notice.
        QTest::newRow("recortado al ancho") << QStringList{"123456"} << QStringList{} << "1234";
        // A code in use ends the command after the notice. The prompt does not come back, unlike
        // after a code that is not a number.
        QTest::newRow("existe") << QStringList{"3"} << QStringList{"Ya existe una familia con ese código."} << "";
        QTest::newRow("cancelado") << QStringList{""} << QStringList{} << "";
    }
    void duplicar() {
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, copia);
        Familias();
        Maestro m;
        m.vista.Escribir(1, QStringLiteral("Maderas cambiadas"));  // unsaved: goes into the copy only
        for (const QString& t : entradas) e->ui.ResponderEntrada(t);
        for (int i = 0; i < mensajes.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.duplica_registro();
        QStringList vistos = e->Textos();
        QCOMPARE(vistos, mensajes);
        QCOMPARE(NombreDe(7), QStringLiteral("Maderas"));
        if (copia.isEmpty()) {
            QCOMPARE(Cuantas(), 4);
            // When nothing is copied, the edit made above is still pending, so the window must not
            // count as saved.
            QVERIFY(m.ciclo.modificado());
            return;
        }
        QCOMPARE(Cuantas(), 5);
        QCOMPARE(NombreDe(copia.toInt()), QStringLiteral("Maderas cambiadas"));
        QCOMPARE(m.Codigo(), copia);
        QVERIFY(!m.ciclo.modificado());
        // The notes were not edited, so the copy has to take them from the boxes of family 7 along
        // with the changed name.
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT Observaciones FROM Familias WHERE Codigo = ?", {db::Valor(copia.toInt())}).Texto(),
                 QStringLiteral("Notas 7"));
    }

    // The prompt, its title and the next free code proposed, per window.
    void duplicarPregunta_data() {
        QTest::addColumn<bool>("tipos");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("propuesta");
        QTest::newRow("familias") << false << "Introduzca el código de la nueva familia " << "8";
        QTest::newRow("tipos de impuestos") << true << "Introduzca el código del nuevo tipo de impuesto " << "3";
    }
    void duplicarPregunta() {
        QFETCH(bool, tipos);
        QFETCH(QString, pregunta);
        QFETCH(QString, propuesta);
        Familias();
        // Two types are stored so that the proposal is 3, different from the 8 proposed for
        // families. A proposal taken from the wrong table would show.
        for (int c : {1, 2})
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), c).Con(QStringLiteral("Nombre"), QStringLiteral("Tipo %1").arg(c)).Guardar();
        Maestro m(tipos ? DatosTipos() : DatosFamilias());
        e->ui.ResponderEntrada(QStringLiteral("123"));  // cut to two characters for tax types
        m.ciclo.duplica_registro();
        QCOMPARE(e->ui.Entradas().size(), 1);
        QCOMPARE(e->ui.Entradas().at(0).pregunta, pregunta);
        QCOMPARE(e->ui.Entradas().at(0).titulo, QStringLiteral("Familias"));
        QCOMPARE(e->ui.Entradas().at(0).defecto, propuesta);
        // The same entry, 123, fits whole in a family code but is cut to 12 for a tax type, so the
        // width has to come from the window's own data.
        QCOMPARE(m.Codigo(), tipos ? QStringLiteral("12") : QStringLiteral("123"));
    }

    // The unsaved-changes question from every command that asks it.
    void preguntaGuardar_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QString>("codigo");  // shown afterwards
        QTest::addColumn<QString>("nombre7"); // stored name of family 7
        QTest::addColumn<bool>("sigueCambiado");
        const QStringList ordenes = {"anade", "primero", "anterior", "siguiente", "ultimo", "actualiza", "busca", "codigo", "nombre"};
        // The code shown after each command, starting from family 7. Next, last, refresh and code
        // order stay on 7, name order goes to its first record, 5, and the search is scripted to
        // find 3.
        const QStringList tras = {"8", "0", "5", "7", "7", "7", "3", "7", "5"};
        for (int i = 0; i < ordenes.size(); ++i) {
            const QByteArray o = ordenes[i].toLatin1();
            // Each command gets three rows. Sí stores the new name and goes on, No drops it and
            // goes on, and Cancelar leaves the window on 7 with the edit still pending.
            QTest::newRow((o + " Sí").constData()) << ordenes[i] << Respuesta::Si << tras[i] << "Maderas 2" << false;
            QTest::newRow((o + " No").constData()) << ordenes[i] << Respuesta::No << tras[i] << "Maderas" << false;
            QTest::newRow((o + " Cancelar").constData()) << ordenes[i] << Respuesta::Cancelar << "7" << "Maderas" << true;
        }
    }
    void preguntaGuardar() {
        QFETCH(QString, orden);
        QFETCH(Respuesta, respuesta);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre7);
        QFETCH(bool, sigueCambiado);
        Familias();
        Maestro m;
        m.vista.Escribir(1, QStringLiteral("Maderas 2"));
        e->ui.Responder(respuesta);
        // After Cancelar the search is never opened, so no choice is queued for it.
        if (orden == QLatin1String("busca") && respuesta != Respuesta::Cancelar)
            m.vista.elecciones.enqueue({true, QStringLiteral("3"), QStringLiteral("Barnices")});
        if (orden == QLatin1String("nombre")) m.vista.ordenCodigo = false;
        if (orden == QLatin1String("anade")) m.ciclo.anade_registro();
        if (orden == QLatin1String("primero")) m.ciclo.primer_registro();
        if (orden == QLatin1String("anterior")) m.ciclo.anterior_registro();
        if (orden == QLatin1String("siguiente")) m.ciclo.siguiente_registro();
        if (orden == QLatin1String("ultimo")) m.ciclo.ultimo_registro();
        if (orden == QLatin1String("actualiza")) m.ciclo.actualiza_fichero();
        if (orden == QLatin1String("busca")) m.ciclo.busca_registro();
        if (orden == QLatin1String("codigo")) m.ciclo.orden_codigo();
        if (orden == QLatin1String("nombre")) m.ciclo.orden_nombre();
        QCOMPARE(e->Textos(), QStringList{kModificado});
        QCOMPARE(e->ui.Mensajes().at(0).botones, ui::Botones::SiNoCancelar);
        QCOMPARE(m.Codigo(), codigo);
        QCOMPARE(NombreDe(7), nombre7);
        QCOMPARE(m.ciclo.modificado(), sigueCambiado);
        if (sigueCambiado) QCOMPARE(m.vista.Texto(1), QStringLiteral("Maderas 2"));
        // Asking again asks again.
        if (sigueCambiado) {
            e->ui.Responder(Respuesta::Cancelar);
            // True means that the command which asked must stop. Cancelling does not clear the
            // pending edit, so the question can be put again.
            QVERIFY(m.ciclo.pregunta_guardar());
        }
    }

    // Yes with a required box empty: the message, and the command does not happen.
    void preguntaGuardarSinNombre() {
        Familias();
        Maestro m;
        // Nothing is typed. An addition counts as something to save from the moment it begins,
        // even with the boxes empty.
        m.ciclo.anade_registro();
        e->ui.Responder(Respuesta::Si);
        // Sí starts the save, and the save finds the name empty and shows its own notice, which
        // needs this second answer.
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(m.ciclo.pregunta_guardar());
        QCOMPARE(e->Textos(), (QStringList{kModificado, QStringLiteral("Nombre:. Campo a rellenar obligatorio.")}));
        QVERIFY(m.ciclo.anadiendo());
    }

    // Quick add: the first record added closes the window; a refused save does not.
    void altaRapida() {
        Familias();
        Maestro m;
        m.ciclo.EstablecerAltaRapida(true);
        m.ciclo.anade_registro();
        // The code is set but the name is left empty, so the first save is refused and the window
        // must stay open. The second save, with a name, closes it.
        m.vista.PonerTexto(0, QStringLiteral("20"));
        e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.guarda_registro();
        QCOMPARE(m.vista.cierres, 0);
        m.vista.Escribir(1, QStringLiteral("Tableros"));
        m.ciclo.guarda_registro();
        QCOMPARE(m.vista.cierres, 1);
        QVERIFY(m.ciclo.Cerrada());
        QCOMPARE(NombreDe(20), QStringLiteral("Tableros"));
    }

    // Leaving the code box on an existing code while adding shows that record.
    void salirDelCodigo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("sigueAnadiendo");
        QTest::newRow("existe") << "3" << false;
        QTest::newRow("nuevo") << "30" << true;
        // A text that is not a number matches no record and raises no message at this point. The
        // addition simply goes on.
        QTest::newRow("no numérico") << "x" << true;
    }
    void salirDelCodigo() {
        QFETCH(QString, codigo);
        QFETCH(bool, sigueAnadiendo);
        Familias();
        Maestro m;
        // The order is set to name to check that looking up the code does not change it. After
        // Barnices, name order gives 7, whereas code order would give 5.
        m.vista.ordenCodigo = false;
        m.ciclo.orden_nombre();  // browsing by name; the code is looked up by code
        m.ciclo.anade_registro();
        m.vista.Escribir(0, codigo);
        m.ciclo.SalirDelCodigo();
        QCOMPARE(m.ciclo.anadiendo(), sigueAnadiendo);
        if (!sigueAnadiendo) {
            QCOMPARE(m.vista.Texto(1), QStringLiteral("Barnices"));
            m.ciclo.siguiente_registro();  // still in name order: Barnices, then Maderas
            QCOMPARE(m.Codigo(), QStringLiteral("7"));
        }
    }

    // Key numbering: the last key plus one, gaps never filled; a text key
    // that reads as a number counts as one.
    void siguienteClave_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("claves");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vacía") << "Familias" << QStringList{} << "1";
        QTest::newRow("huecos") << "Familias" << QStringList{"1", "41"} << "42";
        // The number proposed is not cut to the four characters that a typed family code is
        // limited to.
        QTest::newRow("más ancho que la caja") << "Familias" << QStringList{"9999"} << "10000";
        // "07" counts as 7, and the result is written without the leading zero.
        QTest::newRow("texto numérico") << "Articulos" << QStringList{"05", "07"} << "8";
        // The last key is not a number, so it is returned unchanged, for the user to edit, and
        // nothing is added to it.
        QTest::newRow("texto") << "Articulos" << QStringList{"07", "A-7"} << "A-7";
        // Receipts: stored out of order, the greatest key counts.
        QTest::newRow("recibos") << "Recibos de Clientes" << QStringList{"12", "5"} << "13";
    }
    void siguienteClave() {
        QFETCH(QString, tabla);
        QFETCH(QStringList, claves);
        QFETCH(QString, esperado);
        for (const QString& c : claves) {
            // The row is kept in a variable because its key column and type depend on the table:
            // whole numbers for families and receipts, text for articles. It is written once its
            // key has been set.
            pruebas::Fila f(BaseDatosCompartida(), tabla);
            if (tabla == QLatin1String("Familias")) f.Con(QStringLiteral("Codigo"), c.toInt()).Con(QStringLiteral("Nombre"), c);
            else if (tabla == QLatin1String("Recibos de Clientes")) f.Con(QStringLiteral("Numero Recibo"), c.toInt());
            else f.Con(QStringLiteral("Referencia"), c);
            f.Guardar();
        }
        // The numbering function is called directly, without a window, so that tables with no
        // master window in these cases can be covered too.
        QCOMPARE(SiguienteNumero(tabla, 0, 99), esperado);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output for it has to be included in the same
// unit, after the class is complete.
REGISTRAR_PRUEBA(PruebaCicloMaestro)

}  // namespace PRUEBA_UNICA

#include "tst_CicloMaestro.moc"
