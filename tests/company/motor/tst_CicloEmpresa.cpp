// The company window's record cycle without widgets: the 33 fields shown
// and written, the save of the open company, the creation of a new one, the
// cancel and the unsaved-changes question.

#include "company/CicloEmpresa.h"
#include "company/modCrearEmpresa.h"
#include "company/modEmpresas.h"
#include "core/Catalogo.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modVencimientos.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QFile>
#include <map>
#include <optional>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Entorno;
using ui::Respuesta;
namespace e = empresa;

namespace {

// The window's controls as plain values; every write raises the change
// event, as the window's boxes do.
class VistaPrueba : public VistaEmpresa {
public:
    // Declared ahead of the maps, so the cycle gets a reference to a view whose other members are
    // not built yet. The tests first drive it with Cargar, once the whole view exists.
    CicloEmpresa ciclo{*this};
    std::map<int, QString> textos;
    std::map<int, bool> marcas;
    // Having a key here is what makes a control a list. The value is the chosen position, and -1
    // means nothing is chosen.
    std::map<int, int> entradas{{e::kMonedaPrincipal, -1}, {e::kEstado, -1}};
    std::map<int, QString> cajas;
    bool todoHabilitado = true, codigoHabilitado = false, guardarHabilitado = false, soloAyudaSalir = false;
    bool figurasPermitidas = true, cerrada = false;
    int enfocado = -1;
    QString imagen;

    QString Texto(int i) const override {
        // A list control's text comes from its chosen entry, so position 1 of the currency list
        // reads "Euros" and position -1 reads as empty. Text put into textos for such a control
        // would never be shown.
        if (entradas.count(i)) return entradas.at(i) >= 0 ? Entradas(i)[entradas.at(i)] : QString();
        return textos.count(i) ? textos.at(i) : QString();
    }
    void PonerTexto(int i, const QString& t) override {
        // The value is stored before the event is raised, so a cycle that reads the view back from
        // Cambio finds the new text. Writes made by the cycle itself while loading raise the event
        // too, which is why the tests check that a load leaves it unmodified.
        textos[i] = t;
        ciclo.Cambio();
    }
    bool Marcado(int i) const override { return marcas.count(i) && marcas.at(i); }
    void Marcar(int i, bool m) override {
        marcas[i] = m;
        ciclo.Cambio();
    }
    QStringList Entradas(int i) const override {
        // The position is not the stored code: the rows below pair code 1 with "Pesetas" at
        // position 0 and code 2 with "Euros" at position 1. The Estado list is stored as its text
        // instead.
        if (i == e::kMonedaPrincipal) return {QStringLiteral("Pesetas"), QStringLiteral("Euros")};
        return {QStringLiteral("Pagado"), QStringLiteral("Pendiente"), QStringLiteral("Remesa")};
    }
    // Valid only for the two list controls; at() throws for a control without an entry in the map.
    int Entrada(int i) const override { return entradas.at(i); }
    void ElegirEntrada(int i, int n) override {
        entradas[i] = n;
        ciclo.Cambio();
    }
    void HabilitarCampo(int i, bool h) override {
        // Only the code box is tracked, because the tests use it to tell new-company mode
        // (enabled) from showing a stored company (disabled).
        if (i == e::kCodigo) codigoHabilitado = h;
    }
    void HabilitarTodo(bool h) override { todoHabilitado = h; }
    void HabilitarBotones(int modo, bool h) override {
        // Mode 2 is the save button's state. For the other modes the flag becomes true only if the
        // controls were already disabled, so it records an order: HabilitarTodo(false) first, then
        // the buttons enabled.
        if (modo == 2) guardarHabilitado = h;
        else soloAyudaSalir = h && !todoHabilitado;
    }
    void Enfocar(int i) override { enfocado = i; }
    void LimitarCampo(int, int) override {}  // the window's boxes keep their own lengths
    // These labels end up in the messages the tests compare. The required-field message keeps the
    // colon ("Código:."), while the number message quotes the label without it («Euros»).
    QString Etiqueta(int i) const override {
        if (i == e::kDecimalesEuros) return QStringLiteral("Euros:");
        if (i == e::kAnio) return QStringLiteral("Año:");
        return i == e::kCodigo ? QStringLiteral("Código:") : QStringLiteral("Nombre:");
    }
    bool ElegirRegistro(const QString&, const QString&, const QString&, QString&, QString&) override { return false; }
    void PonerNombreCaja(int i, const QString& n) override { cajas[i] = n; }
    bool MostrarImagen(const QString& f) override {
        // An empty name is accepted and clears the image. A name whose file does not exist returns
        // false and leaves the previous image, which is the answer that leads to error 481 in
        // logoPerdido.
        if (!f.isEmpty() && !QFile::exists(f)) return false;
        imagen = f;
        return true;
    }
    void LimpiarFiguras() override {}
    void PermitirFiguras(bool p) override { figurasPermitidas = p; }
    QString Titulo() const override { return QStringLiteral("Datos de Empresa"); }
    void Repintar() override {}
    void Cerrar() override { cerrada = true; }
};

void CambiarFila(const QString& campo, const Valor& valor) {
    // There is no WHERE, so every row of the table changes; the tests rely on it holding the one
    // company row. The value is bound as a parameter, but a column name cannot be, so it goes
    // through Identificador. Call it before Cargar, or the view will not show the change.
    BaseDatosCompartida().Execute(db::SentenciaSql("UPDATE \"Datos Empresa\" SET %1 = ?", {db::Identificador::De(campo)}), {valor});
}

Valor Guardado(const QString& fichero, const QString& campo) {
    // Reads the file through its own connection instead of the shared one, so the result is what
    // was really written and not what the cycle remembers. Tests that read 01.MDB this way close
    // the shared database first. An empty table gives a null value, which is why escribir checks
    // for null separately.
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero, true);
    db::Recordset rs = bd.OpenTable(QStringLiteral("Datos Empresa"));
    return rs.Eof() ? Valor::Nulo() : rs.Field(campo);
}

QString Modelo() { return pruebas::Plantilla(QStringLiteral("MODELO.MDB"), [](const QString& f) { catalogo::CrearModelo(f); }); }

}  // namespace

// Qt Test calls init before each test function and again before each data row, so no row sees what
// another one left. A slot ending in _data only builds the table whose columns the slot of the
// same name reads with QFETCH, by the same names and types.
class PruebaCicloEmpresa : public QObject {
    Q_OBJECT

private slots:
    void init() {
        pruebas::EmpresaEnEuros();
        // Set again each time because sinFilaDeLaQueEmpezar clears the path and may end with
        // 03.MDB as the open company.
        gRutaEmpresa = QStringLiteral("01.MDB");
        // Copied anew each time, since one row of crearRechazada deletes the model and the
        // creation tests need it.
        pruebas::CopiarPlantilla(Modelo(), QStringLiteral("MODELO.MDB"));
        // Companies created by an earlier row must go: a leftover 05.MDB would make code 5 count
        // as taken and would break the check that a refused creation leaves no such file.
        for (const char* f : {"03.MDB", "05.MDB"}) QFile::remove(QLatin1String(f));
    }

    void campos() {
        // QCOMPARE needs both sides of the same type, hence the size_t. The two lines after it pin
        // the ends of the field order.
        QCOMPARE(e::Campos().size(), std::size_t{33});
        QCOMPARE(e::Campos().front().campo, QStringLiteral("Codigo"));
        QCOMPARE(e::Campos().back().campo, QStringLiteral("Archivo Imagen"));
    }

    // A stored value as its control shows it.
    void mostrar_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("texto");
        // The postal code is a number in the table, so its leading zero is lost and has to be put
        // back: 8001 is shown as 08001. The rows below mark the limits of that padding: a null
        // stays empty instead of becoming zeros, and company code 5 stays "5".
        QTest::newRow("codigo postal de cuatro cifras") << "Codigo Postal" << Valor(8001) << e::kCodigoPostal << "08001";
        QTest::newRow("codigo postal nulo") << "Codigo Postal" << Valor::Nulo() << e::kCodigoPostal << "";
        QTest::newRow("codigo sin ceros") << "Codigo" << Valor(5) << e::kCodigo << "5";
        QTest::newRow("texto nulo") << "Razon Social" << Valor::Nulo() << e::kRazonSocial << "";
        QTest::newRow("decimales") << "Decimales Euros" << Valor(3) << e::kDecimalesEuros << "3";
        QTest::newRow("moneda 2") << "Moneda Principal" << Valor(2) << e::kMonedaPrincipal << "Euros";
        QTest::newRow("moneda 1") << "Moneda Principal" << Valor(1) << e::kMonedaPrincipal << "Pesetas";
        QTest::newRow("estado") << "Estado" << Valor(QStringLiteral("Remesa")) << e::kEstado << "Remesa";
    }
    void mostrar() {
        QFETCH(QString, campo);
        QFETCH(Valor, valor);
        QFETCH(int, control);
        QFETCH(QString, texto);
        CambiarFila(campo, valor);
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        QCOMPARE(v.Texto(control), texto);
        // Filling the controls has raised Cambio many times by now, so this proves that the cycle
        // does not take its own loading for an edit.
        QVERIFY(!v.ciclo.modificado());
        QVERIFY(!v.codigoHabilitado);
        QVERIFY(!v.guardarHabilitado);
    }

    // A control written back: empty numbers are 0, the lists store their code.
    void escribir_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<Valor>("esperado");
        // An entrada of -1 means the row writes texto; 0 or more means it chooses that list
        // position and texto is ignored.
        QTest::newRow("decimales vacios") << e::kDecimalesEuros << "" << -1 << "Decimales Euros" << Valor(0);
        QTest::newRow("año vacio") << e::kAnio << "" << -1 << "Año" << Valor(0);
        QTest::newRow("caja vacia") << e::kCajaPagos << "" << -1 << "Caja Pagos" << Valor(0);
        QTest::newRow("codigo postal") << e::kCodigoPostal << "08001" << -1 << "Codigo Postal" << Valor(8001);
        // An empty text must be stored as an empty text, not as null. The null check in escribir
        // is what tells them apart.
        QTest::newRow("observaciones vacias") << e::kObservaciones << "" << -1 << "Observaciones" << Valor(QString());
        QTest::newRow("moneda entrada 1") << e::kMonedaPrincipal << "" << 1 << "Moneda Principal" << Valor(2);
        QTest::newRow("estado entrada 1") << e::kEstado << "" << 1 << "Estado" << Valor(QStringLiteral("Pendiente"));
    }
    void escribir() {
        QFETCH(int, control);
        QFETCH(QString, texto);
        QFETCH(int, entrada);
        QFETCH(QString, campo);
        QFETCH(Valor, esperado);
        Entorno en;
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        // Either path raises Cambio exactly once, and that single event must be enough to mark the
        // record modified and enable the save.
        if (entrada >= 0) v.ElegirEntrada(control, entrada);
        else v.PonerTexto(control, texto);
        QVERIFY(v.ciclo.modificado());
        QVERIFY(v.guardarHabilitado);
        QVERIFY(v.ciclo.Guardar());
        CerrarBaseDatosCompartida();
        const Valor guardado = Guardado(QStringLiteral("01.MDB"), campo);
        QVERIFY(!guardado.EsNulo());
        // The texts are compared, so the type the field gives back need not be the type of the
        // expected value: a stored 0 matches Valor(0) whatever its width.
        QCOMPARE(guardado.Texto(), esperado.Texto());
        QVERIFY(!v.ciclo.modificado());
        COMPROBAR_MENSAJES(en);
    }

    // Saved decimals apply at once and the title shows the saved name.
    void guardarAplica() {
        Entorno en;
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        v.PonerTexto(e::kDecimalesEuros, QStringLiteral("3"));
        v.PonerTexto(e::kNombre, QStringLiteral("Taller Nuevo"));
        QVERIFY(v.ciclo.Guardar());
        QCOMPARE(int(gDecimalesEuros), 3);
        // The save alone must change the formatting, with no reload: at three decimals 1.5 becomes
        // "1,500".
        QCOMPARE(FormatearValor(Valor(1.5), 2), QStringLiteral("1,500"));
        COMPROBAR_MENSAJES(en);
    }

    // The program's copies of the company's name and NIF (the bank files and
    // the remittances read them) follow a save at once; a refused save
    // leaves them as they were.
    void identidadCompartida_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<QString>("razonSocial");
        QTest::addColumn<QString>("nif");
        QTest::newRow("razon social") << e::kRazonSocial << "Carpintería Peña S.L." << true << "Carpintería Peña S.L." << "B1";
        QTest::newRow("nif") << 13 << "B87654321" << true << "Taller" << "B87654321";
        // One character more than the field takes, so the write fails with the error that
        // escrituraRechazada checks. The expected values are then the ones seeded at the start.
        QTest::newRow("razon social rechazada") << e::kRazonSocial << QString(41, QLatin1Char('x')) << false << "Taller" << "B1";
    }
    void identidadCompartida() {
        QFETCH(int, control);
        QFETCH(QString, texto);
        QFETCH(bool, guardado);
        QFETCH(QString, razonSocial);
        QFETCH(QString, nif);
        CambiarFila(QStringLiteral("Razon Social"), Valor(QStringLiteral("Taller")));
        CambiarFila(QStringLiteral("NIF"), Valor(QStringLiteral("B1")));
        // The globals start equal to the stored row. After a save, exactly the edited one must
        // differ; after a refusal, neither may, so a copy updated before the write succeeded would
        // be caught.
        gRazonSocialEmpresa = QStringLiteral("Taller");
        gNIFEmpresa = QStringLiteral("B1");
        Entorno en;
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        v.PonerTexto(control, texto);
        // Answers are queued before the call because the message is raised inside Guardar. Only
        // the refused row raises one.
        if (!guardado) en.ui.Responder(Respuesta::Aceptar);
        QCOMPARE(v.ciclo.Guardar(), guardado);
        QCOMPARE(gRazonSocialEmpresa, razonSocial);
        QCOMPARE(gNIFEmpresa, nif);
        QCOMPARE(en.ui.Mensajes().size(), qsizetype(guardado ? 0 : 1));
        COMPROBAR_MENSAJES(en);
    }

    void cajas() {
        BaseDatosCompartida().Execute("INSERT INTO \"Cajas\" (\"Codigo\", \"Nombre\") VALUES (1, 'Caja Central')");
        // Code 1 exists in Cajas and code 7 does not, so one load covers both outcomes: the name
        // found, and the notice shown in its place.
        CambiarFila(QStringLiteral("Caja Recibos"), Valor(1));
        CambiarFila(QStringLiteral("Caja Pagos"), Valor(7));
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        QCOMPARE(v.cajas[e::kCajaRecibos], QStringLiteral("Caja Central"));
        QCOMPARE(v.cajas[e::kCajaPagos], QStringLiteral(" ¡¡ NO EXISTE !! "));
    }

    // A missing logo: the fields shown, then one error report.
    void logoPerdido() {
        Entorno en;
        CambiarFila(QStringLiteral("Archivo Imagen"), Valor(QStringLiteral("no-hay.jpg")));
        CambiarFila(QStringLiteral("Nombre"), Valor(QStringLiteral("Taller")));
        // Queued before Cargar, as the load itself reports the error. The load still returns true
        // and leaves the record unmodified, so a lost image does not stop the company from being
        // shown.
        en.ui.Responder(Respuesta::Aceptar);
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        QCOMPARE(v.Texto(e::kNombre), QStringLiteral("Taller"));
        QCOMPARE(en.ui.Mensajes().size(), qsizetype(1));
        QCOMPARE(en.ui.Mensajes()[0].texto, QStringLiteral("Se ha producido el error nº 481.\nNo se puede cargar la imagen no-hay.jpg."));
        QVERIFY(!v.ciclo.modificado());
        COMPROBAR_MENSAJES(en);
    }

    void tablaVacia() {
        BaseDatosCompartida().Execute("DELETE FROM \"Datos Empresa\"");
        VistaPrueba v;
        // An empty table is not a failed load: Cargar returns true, and the absence of a row shows
        // only in hay_registros and in the disabled controls.
        QVERIFY(v.ciclo.Cargar());
        QVERIFY(!v.ciclo.hay_registros());
        QVERIFY(!v.todoHabilitado);
        QVERIFY(v.soloAyudaSalir);
        QCOMPARE(v.Texto(e::kNombre), QString());
    }

    // The code as typed names the file by its number; the open company stays.
    void crear_data() {
        QTest::addColumn<QString>("codigo");
        // Both spellings must lead to 05.MDB with Codigo 5, while the success message repeats the
        // code as it was typed.
        QTest::newRow("5") << "5";
        QTest::newRow("05") << "05";
    }
    void crear() {
        QFETCH(QString, codigo);
        Entorno en;
        // Three decimals in the open company let the test see them carried over: the new record
        // starts with 3, and 05.MDB must store 3. The name is not carried over but starts blank.
        CambiarFila(QStringLiteral("Decimales Euros"), Valor(3));
        // Closed before the fingerprint is taken, so that the change just made is already part of
        // the file. It is closed again before the second fingerprint, and the two must match for
        // the open company to count as untouched.
        CerrarBaseDatosCompartida();
        const QByteArray abierta = pruebas::Huella(QStringLiteral("01.MDB"));
        VistaPrueba v;
        // AltaRapida supplies the code proposed when new-company mode begins. The test then types
        // another over it, so the file must follow the box and not the proposal.
        v.ciclo.AltaRapida = QStringLiteral("3");
        QVERIFY(v.ciclo.Cargar());
        v.ciclo.EntrarNuevaEmpresa();
        QCOMPARE(v.Texto(e::kCodigo), QStringLiteral("3"));
        QCOMPARE(v.Texto(e::kNombre), QString());
        QCOMPARE(v.Texto(e::kAnio), QString::number(QDate::currentDate().year()));
        QCOMPARE(v.Texto(e::kDecimalesEuros), QStringLiteral("3"));
        QVERIFY(v.codigoHabilitado);
        QVERIFY(!v.figurasPermitidas);
        v.PonerTexto(e::kCodigo, codigo);
        v.PonerTexto(e::kNombre, QStringLiteral("Nueva"));
        // Answers the message that announces the new company, which appears before Guardar
        // returns.
        en.ui.Responder(Respuesta::Aceptar);
        QVERIFY(v.ciclo.Guardar());
        QCOMPARE(en.ui.Mensajes()[0].texto, QStringLiteral("Nueva Empresa %1 - Nueva creada correctamente.").arg(codigo));
        QCOMPARE(en.ui.Mensajes()[0].titulo, QStringLiteral("Crear Nueva Empresa"));
        QVERIFY(v.cerrada);
        QCOMPARE(Guardado(QStringLiteral("05.MDB"), QStringLiteral("Codigo")).Entero(), 5);
        QCOMPARE(Guardado(QStringLiteral("05.MDB"), QStringLiteral("Decimales Euros")).Entero(), 3);
        QCOMPARE(Guardado(QStringLiteral("05.MDB"), QStringLiteral("Nombre")).Texto(), QStringLiteral("Nueva"));
        CerrarBaseDatosCompartida();
        QCOMPARE(pruebas::Huella(QStringLiteral("01.MDB")), abierta);
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
        COMPROBAR_MENSAJES(en);
    }

    // A refused creation says why and stays in new-company mode.
    void crearRechazada_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("modelo");
        QTest::addColumn<bool>("otraCreacion");  // another program is creating code 5 meanwhile
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("vacio") << "" << true << false << "Código:. Campo a rellenar obligatorio.";
        QTest::newRow("cero") << "0" << true << false << "El código de la empresa debe ser un número del 1 al 99.";
        // Code 1 is taken because 01.MDB, the open company, is in the folder.
        QTest::newRow("existe") << "1" << true << false << "Este código ya existe.";
        QTest::newRow("sin modelo") << "5" << false << false
                                    << "Se ha producido el error nº 53.\nNo se encuentra el fichero de modelo MODELO.MDB.";
        QTest::newRow("otra creacion en curso") << "5" << true << true << "Ya se está creando una empresa con este código.";
    }
    void crearRechazada() {
        QFETCH(QString, codigo);
        QFETCH(bool, modelo);
        QFETCH(bool, otraCreacion);
        QFETCH(QString, mensaje);
        Entorno en;
        if (!modelo) QFile::remove(QStringLiteral("MODELO.MDB"));
        // Built only for the row that needs a rival, and kept until the end of the test so that it
        // can be released and its result collected.
        std::optional<pruebas::ProgramaRetenido> otra;
        if (otraCreacion) {
            // Held after its first table until this one has been refused.
            otra.emplace([](const std::function<void()>& retener) {
                try {
                    // The rival creates company 5 as the window would, with a row of its own. The
                    // last callback is where it is held, so it stays half done while this test
                    // tries the same code. Its return value tells whether it finished (0) or threw
                    // (1), and Fin checks that at the end.
                    CrearFicheroEmpresa(
                        5, QStringLiteral("01.MDB"),
                        [](db::Recordset& rs) {
                            rs.SetField(QStringLiteral("Codigo"), Valor::Largo(5));
                            rs.SetField(QStringLiteral("Nombre"), Valor(QStringLiteral("Otra")));
                        },
                        [&](const QString&) { retener(); });
                } catch (const std::exception&) {
                    return 1;
                }
                return 0;
            });
            // Without waiting for this, the window could try first and create the company itself,
            // and the refusal would depend on timing.
            QVERIFY(otra->Retenido());
        }
        VistaPrueba v;
        v.ciclo.AltaRapida = QStringLiteral("3");
        QVERIFY(v.ciclo.Cargar());
        v.ciclo.EntrarNuevaEmpresa();
        v.PonerTexto(e::kCodigo, codigo);
        v.PonerTexto(e::kNombre, QStringLiteral("Nueva"));
        en.ui.Responder(Respuesta::Aceptar);
        QVERIFY(!v.ciclo.Guardar());
        // The whole list is compared, so a second message would fail the test as much as a wrong
        // one.
        QCOMPARE(en.Textos(), QStringList{mensaje});
        QVERIFY(v.ciclo.nuevo());
        QVERIFY(!v.cerrada);
        // This holds even while the rival is at work: its unfinished company must not yet be
        // visible under the final name.
        QVERIFY(!QFile::exists(QStringLiteral("05.MDB")));
        COMPROBAR_MENSAJES(en);
        // The other one still makes its company.
        if (otra) QCOMPARE(otra->Fin(), 0);
    }

    // Cancel keeps the window changed; No drops the edits and shows the
    // stored row again; Yes whose save does not complete stops the close too.
    void pregunta_data() {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("nombreVacio");
        QTest::addColumn<bool>("cierra");
        QTest::addColumn<bool>("modificado");
        QTest::newRow("cancelar") << Respuesta::Cancelar << false << false << true;
        QTest::newRow("no") << Respuesta::No << false << true << false;
        QTest::newRow("si") << Respuesta::Si << false << true << false;
        // The user agrees to save, but an empty name is refused, so the window must neither close
        // nor lose its modified state.
        QTest::newRow("si sin nombre") << Respuesta::Si << true << false << true;
    }
    void pregunta() {
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, nombreVacio);
        QFETCH(bool, cierra);
        QFETCH(bool, modificado);
        Entorno en;
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        v.PonerTexto(e::kNombre, nombreVacio ? QString() : QStringLiteral("Otro"));
        en.ui.Responder(respuesta);
        // The answers are used in order: the first is for the question, this one for the refusal
        // of the empty name that follows it.
        if (nombreVacio) en.ui.Responder(Respuesta::Aceptar);
        QCOMPARE(v.ciclo.PuedeCerrar(), cierra);
        QCOMPARE(en.ui.Mensajes()[0].texto, v.ciclo.kPreguntaGuardar);
        QCOMPARE(v.ciclo.modificado(), modificado);
        // Only No brings the stored name back. With the other answers the box keeps what was
        // typed, whether or not it was saved.
        const QString mostrado = respuesta == Respuesta::No ? pruebas::kNombreEmpresaPrueba : nombreVacio ? QString() : QStringLiteral("Otro");
        QCOMPARE(v.Texto(e::kNombre), mostrado);
        CerrarBaseDatosCompartida();
        // The file changes in one case only: Yes with a name. Cancel, No and a refused Yes must
        // all leave the original name there.
        const bool guardado = respuesta == Respuesta::Si && !nombreVacio;
        QCOMPARE(Guardado(QStringLiteral("01.MDB"), QStringLiteral("Nombre")).Texto(),
                 guardado ? QStringLiteral("Otro") : pruebas::kNombreEmpresaPrueba);
        COMPROBAR_MENSAJES(en);
    }

    // A figure its field would keep as another number (a Byte's decimals, a
    // Long's year) stops the save before anything is written: its message
    // quotes it and names the box, the window stays changed. One the field
    // keeps is stored exactly.
    void cifraQueNoCabe_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("aviso");  // empty: saved
        QTest::addColumn<QString>("guardado");
        const QString byte = QStringLiteral("El número %1 no cabe en el campo «Euros», que guarda números enteros de 0 a 255.");
        const QString largo = QStringLiteral("El número %1 no cabe en el campo «Año», que guarda números enteros de -2.147.483.648 a 2.147.483.647.");
        const QString euros = QStringLiteral("Decimales Euros"), anio = QStringLiteral("Año");
        // In a Byte 256 would wrap to 0 and -1 to 255. Both are refused and the seeded 2 stays,
        // while 255, the top of the range, is stored.
        QTest::newRow("byte 256") << e::kDecimalesEuros << "256" << euros << byte.arg(QStringLiteral("256")) << "2";
        QTest::newRow("byte negativo") << e::kDecimalesEuros << "-1" << euros << byte.arg(QStringLiteral("-1")) << "2";
        QTest::newRow("byte 255") << e::kDecimalesEuros << "255" << euros << QString() << "255";
        // 2147483648 is one above the largest Long and is refused, but its negative is exactly the
        // smallest and is stored. 2026,5 lies within the range and is refused for not being whole.
        QTest::newRow("largo 2^31") << e::kAnio << "2147483648" << anio << largo.arg(QStringLiteral("2147483648")) << "2026";
        QTest::newRow("largo con decimales") << e::kAnio << "2026,5" << anio << largo.arg(QStringLiteral("2026,5")) << "2026";
        QTest::newRow("largo -2^31") << e::kAnio << "-2147483648" << anio << QString() << "-2147483648";
    }
    void cifraQueNoCabe() {
        QFETCH(int, control);
        QFETCH(QString, texto);
        QFETCH(QString, campo);
        QFETCH(QString, aviso);
        QFETCH(QString, guardado);
        // The seeded values, 2 and 2026, are what the refused rows expect to find again in the
        // file.
        CambiarFila(QStringLiteral("Decimales Euros"), Valor(static_cast<std::uint8_t>(2)));
        CambiarFila(QStringLiteral("Año"), Valor(2026));
        Entorno en;
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        v.PonerTexto(control, texto);
        if (!aviso.isEmpty()) en.ui.Responder(Respuesta::Aceptar);
        QCOMPARE(v.ciclo.Guardar(), aviso.isEmpty());
        QCOMPARE(en.Textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QCOMPARE(v.ciclo.modificado(), !aviso.isEmpty());
        if (!aviso.isEmpty()) {
            // The focus goes to the refused box and the typed figure stays in it, so the user can
            // correct it in place.
            QCOMPARE(v.enfocado, control);
            QCOMPARE(v.Texto(control), texto);
        }
        CerrarBaseDatosCompartida();
        QCOMPARE(Guardado(QStringLiteral("01.MDB"), campo).Texto(), guardado);
        COMPROBAR_MENSAJES(en);
    }

    // A write the file refuses is reported and the window stays changed.
    void escrituraRechazada() {
        Entorno en;
        VistaPrueba v;
        QVERIFY(v.ciclo.Cargar());
        v.PonerTexto(e::kRazonSocial, QString(41, QLatin1Char('x')));
        en.ui.Responder(Respuesta::Aceptar);
        QVERIFY(!v.ciclo.Guardar());
        QCOMPARE(en.ui.Mensajes().size(), qsizetype(1));
        // Only the start of the message is fixed here, as the error number is what identifies the
        // refusal; the rest of the text is left open.
        QVERIFY2(en.ui.Mensajes()[0].texto.startsWith(QStringLiteral("Se ha producido el error nº 3163.")), qPrintable(en.Textos().join(QLatin1Char('|'))));
        QVERIFY(v.ciclo.modificado());
        CerrarBaseDatosCompartida();
        QVERIFY(Guardado(QStringLiteral("01.MDB"), QStringLiteral("Razon Social")).Texto().size() < 41);
        COMPROBAR_MENSAJES(en);
    }

    // A company entered from no row (the first company of the folder, or an
    // open one whose table is empty) starts its receipts and payments
    // "Pendiente": the receipts its invoices generate wait for the bank.
    void sinFilaDeLaQueEmpezar_data() {
        QTest::addColumn<bool>("primera");
        QTest::newRow("primera empresa") << true;
        QTest::newRow("empresa sin datos") << false;
    }
    void sinFilaDeLaQueEmpezar() {
        QFETCH(bool, primera);
        Entorno en;
        VistaPrueba v;
        if (primera) {
            CerrarBaseDatosCompartida();
            // With no open company the path is empty, and the created one then becomes the open
            // company: gRutaEmpresa must end as 03.MDB. In crear a company was already open, and
            // it stayed so.
            gRutaEmpresa.clear();
            v.ciclo.AltaRapida = QStringLiteral("3");
            QVERIFY(v.ciclo.Cargar());
            v.ciclo.EntrarNuevaEmpresa();
        } else {
            BaseDatosCompartida().Execute("DELETE FROM \"Datos Empresa\"");
            QVERIFY(v.ciclo.Cargar());
            // Here the file exists and only its row is lacking, so the save fills 01.MDB instead
            // of creating a file.
            v.ciclo.EntrarDatosEmpresa();
        }
        QCOMPARE(v.Texto(e::kEstado), QStringLiteral("Pendiente"));
        v.PonerTexto(e::kNombre, QStringLiteral("Nueva"));
        // Only a creation announces itself. Saving the row of an existing file raises no message,
        // so nothing is queued for it.
        if (primera) en.ui.Responder(Respuesta::Aceptar);
        QVERIFY(v.ciclo.Guardar());
        const QString fichero = primera ? QStringLiteral("03.MDB") : QStringLiteral("01.MDB");
        QCOMPARE(gRutaEmpresa, fichero);
        // The shared receipt state must follow the save at once, because the invoice below is
        // processed without loading the company again.
        QCOMPARE(gEstadoRecibos, QStringLiteral("Pendiente"));
        // A cash invoice's receipt is born pending.
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 1},
                                                            {QStringLiteral("Numero Pagos"), std::int16_t(1)},
                                                            {QStringLiteral("Nombre"), "CONTADO"},
                                                            {QStringLiteral("Dias Pago 1"), std::int16_t(0)},
                                                            {QStringLiteral("Porcentaje Pago 1"), 100.0f}});
        // The payment method has one payment, at 0 days and for 100 percent, so an invoice of 100
        // gives exactly one receipt. VencimientosFormaPago returns that count, and the receipt's
        // state is read from the file after closing.
        DatosVencimientos d;
        d.numero = 2600001;
        d.fecha = QDate(2026, 1, 15);
        d.formaPago = 1;
        d.total = exacto::Decimal::DeEntero(100);
        QCOMPARE(VencimientosFormaPago(d), 1);
        CerrarBaseDatosCompartida();
        QCOMPARE(Guardado(fichero, QStringLiteral("Estado")).Texto(), QStringLiteral("Pendiente"));
        QCOMPARE(pruebas::FilasSqlite(fichero, QStringLiteral("SELECT Estado FROM \"Recibos de Clientes\"")), QStringList{"Pendiente"});
        COMPROBAR_MENSAJES(en);
    }

    void cancelar() {
        VistaPrueba v;
        v.ciclo.AltaRapida = QStringLiteral("3");
        QVERIFY(v.ciclo.Cargar());
        v.ciclo.EntrarNuevaEmpresa();
        // Before this the boxes show the proposed code 3 and a blank name. Cancelling must leave
        // new-company mode, lock the code box and bring back the stored row, code 1 and its name,
        // with no question asked.
        v.ciclo.cancela_registro();
        QVERIFY(!v.ciclo.nuevo());
        QVERIFY(!v.codigoHabilitado);
        QCOMPARE(v.Texto(e::kNombre), pruebas::kNombreEmpresaPrueba);
        QCOMPARE(v.Texto(e::kCodigo), QStringLiteral("1"));
    }
};

REGISTRAR_PRUEBA(PruebaCicloEmpresa)

}  // namespace PRUEBA_UNICA

#include "tst_CicloEmpresa.moc"
