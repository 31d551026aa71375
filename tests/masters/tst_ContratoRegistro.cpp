// What every record window does the same, whichever family it is of: one
// table of the record cycle's commands, each row run on a master window
// (families), on a document window (sales estimates) and, where it has the
// command, on the company data window (one row, no moves, no add), driven by
// the keys offscreen: cancel, the unsaved-changes question on a move and on
// closing, refresh, the moves, a show that fails part-way, an empty table
// typed by keyboard and the focus when everything locks. The save on a full
// disk and the save as the company's folder goes away run on every family
// that saves: those, the grid dialogs and the invoicing frame. A save over
// the record as this program itself stored it meanwhile (another of its
// windows, a bulk change), and over its own saves, runs on a window of each
// kind that saves one record.

#include "support/PruebaConPrincipal.h"
#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/frmFacturarSeleccion.h"
#include "gui/BarraFichero.h"
#include "gui/DialogoComposicion.h"
#include "gui/DialogoModal.h"
#include "gui/RejillaEditable.h"
#include "gui/VentanaPrincipal.h"
#include "lookup/frmModificar.h"
#include "masters/stock_prices/frmArticulosMantenimiento.h"
#include "masters/stock_prices/modArticulosMantenimiento.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "support/CarpetaQueDesaparece.h"
#include "support/DiscoLleno.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <functional>
#include <memory>
#include <optional>

namespace PRUEBA_UNICA {

namespace contrato_registro {

using ui::Respuesta;

// A family of record windows as the contract sees it: the window, where its
// records are stored (no key: a table of one row), the box of a text field
// the user edits, the box a new record starts in (none: no add), and a field
// shown after those two.
struct Familia {
    const char* nombre;
    const char* ventana;
    const char* tipo;  // the document kind, none for a master
    const char* tabla;
    const char* clave;
    const char* campoTexto;
    int cajaTexto;
    int cajaAlta;
    const char* campoTardio;
};

const Familia kFamilias[] = {
    {"maestro", "frmFamilias", "", "Familias", "Codigo", "Nombre", 1, 0, "Observaciones"},
    {"documento", "frmDocVentas", "Presupuestos de Venta", "Cabecera Presupuestos de Venta", "Numero", "Observaciones", 5, 24,
     "Transportista"},
    {"empresa", "frmEmpresas", "", "Datos Empresa", "", "Razon Social", 2, -1, "Observaciones"},
};

const Familia& FamiliaDe(const QString& nombre) {
    for (const Familia& f : kFamilias)
        if (nombre == QLatin1String(f.nombre)) return f;
    return kFamilias[0];
}

bool EsDocumento(const Familia& f) { return *f.tipo != '\0'; }
bool UnaFila(const Familia& f) { return *f.clave == '\0'; }

// The families that save other than one record: the grid dialogs, which
// store a whole grid at once, and the invoicing frame, whose save creates
// an invoice. Only the save on a full disk is a row of theirs here; their
// other commands are the grid dialogs' own contract (gui/tst_DialogosRejilla).
const char* const kOtrasFamilias[] = {"anotaciones", "mantenimiento", "composición", "facturación"};
// The windows a user saves most in, for the rows of a folder gone: a client,
// a delivery note and a receipt.
const char* const kVentanasDiarias[] = {"clientes", "albarán", "recibo"};

// The ways the company's folder goes away as a save runs: a FUSE share whose
// daemon dies before the save or at its first write, a bind mount unmounted
// at its first write.
const char* const kSinCarpeta[] = {"sin carpeta, fuse", "sin carpeta, fuse al escribir", "sin carpeta, enlace al escribir"};

// The company window has no moves and no add: those rows are not its own.
bool Aplica(const char* caso, const Familia& f) {
    if (!UnaFila(f)) return true;
    for (const char* propio : {"cancelar", "pregunta al cerrar", "actualizar", "muestra cortada", "disco lleno"})
        if (qstrcmp(caso, propio) == 0) return true;
    for (const char* propio : kSinCarpeta)
        if (qstrcmp(caso, propio) == 0) return true;
    return false;
}

// The key of record n: code n, or document 26/0000n.
int ClaveDe(const Familia& f, int n) { return EsDocumento(f) ? 2600000 + n : n; }
db::Identificador Tabla(const Familia& f) { return db::Identificador::De(QString::fromUtf8(f.tabla)); }
db::Identificador CampoTexto(const Familia& f) { return db::Identificador::De(QString::fromUtf8(f.campoTexto)); }
db::Identificador CampoClave(const Familia& f) { return db::Identificador::De(QString::fromUtf8(f.clave)); }

// The stored text of record n as another program reads it from the file.
QString EnFichero(const Familia& f, int n) {
    // That reader binds nothing: the key, a number of this test's own, is written.
    db::SentenciaSql sql("SELECT %1 FROM %2", {CampoTexto(f), Tabla(f)});
    if (!UnaFila(f))
        sql += db::SentenciaSql(" WHERE %1 = %2", {CampoClave(f), db::SentenciaSql::Entero(ClaveDe(f, n))});
    return pruebas::LeerDeFichero(gRutaEmpresa, sql.Texto().toUtf8().constData());
}

// Records 1..n, record i's text "Texto i"; a document has one line each.
// The one row of a company table takes the last text.
void Registros(const Familia& f, int n) {
    if (UnaFila(f)) {
        BaseDatosCompartida().Execute(db::SentenciaSql("UPDATE %1 SET %2 = ?", {Tabla(f), CampoTexto(f)}),
                                      {db::Valor(QStringLiteral("Texto %1").arg(n))});
        return;
    }
    if (EsDocumento(f)) pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Parte Uno"}});
    for (int i = 1; i <= n; ++i) {
        const QString texto = QStringLiteral("Texto %1").arg(i);
        if (EsDocumento(f)) {
            pruebas::Documento(QString::fromUtf8(f.tipo), ClaveDe(f, i),
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2026, 12, 16))},
                                {QStringLiteral("Cliente"), 1},
                                {QString::fromUtf8(f.campoTexto), texto}},
                               {{QStringLiteral("A1"), 2, 10, 0, 21, 0}});
        } else {
            pruebas::Registro(QString::fromUtf8(f.tabla), {{QString::fromUtf8(f.clave), i}, {QString::fromUtf8(f.campoTexto), texto}});
        }
    }
}

// The stored text of record n.
QString Guardado(const Familia& f, int n) {
    if (UnaFila(f)) return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM %2", {CampoTexto(f), Tabla(f)})).Texto();
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT %1 FROM %2 WHERE %3 = ?", {CampoTexto(f), Tabla(f), CampoClave(f)}),
                {db::Valor(ClaveDe(f, n))})
        .Texto();
}

long long Cambios() { return BaseDatosCompartida().Scalar("SELECT total_changes()").Entero(); }

QLineEdit* Caja(QWidget* w, int indice) { return w->findChild<QLineEdit*>(QStringLiteral("bdCampo_%1").arg(indice)); }

// The record shown, by the text of its edited box.
QString Mostrado(QWidget* w, const Familia& f) { return Caja(w, f.cajaTexto)->text(); }

// The focus is the window's own: its keys reach it.
bool FocoEn(QWidget* w) {
    QWidget* foco = QApplication::focusWidget();
    return foco && (foco == w || w->isAncestorOf(foco));
}

// The table's command keys of the record frames; a window answers to those
// whose button its bar holds.
const std::vector<AtajoComando>& AtajosContrato() {
    static const std::vector<AtajoComando> atajos =
        AtajosDe({"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente", "ultimo", "actualizar", "buscar",
                  "orden codigo", "orden nombre", "imprimir", "salir"});
    return atajos;
}

// The commands whose run the contract sees (the look-up, the orders and
// printing open their own windows).
bool RunVisto(const QString& comando) {
    for (const char* c : {"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente", "ultimo", "actualizar", "salir"})
        if (comando == QString::fromUtf8(c)) return true;
    return false;
}

// A record window of each kind that saves one record, over its record 1 (the
// company's one row), for the cases of this program storing that record
// meanwhile: the window (and the kind it edits), where the record is stored
// (no key: a table of one row), and the record as the case starts.
struct Ficha {
    const char* nombre;
    const char* ventana;
    const char* tipo;
    const char* tabla;
    const char* clave;
    const char* registro;
    void (*preparar)();
};

const Ficha kFichas[] = {
    {"clientes", "frmClientes", "", "Clientes", "Codigo", "1",
     [] {
         pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                                       {QStringLiteral("Razon Social"), "Carpintería Uno"},
                                                       {QStringLiteral("Telefono 1"), "976000001"},
                                                       {QStringLiteral("Codigo Postal"), 50001}});
     }},
    {"artículos", "frmArticulos", "", "Articulos", "Referencia", "A1",
     [] {
         pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "A1"},
                                                        {QStringLiteral("Descripcion"), "Tablero"},
                                                        {QStringLiteral("Tipo Articulo"), "Unidades"},
                                                        {QStringLiteral("Ubicacion"), "Nave"},
                                                        {QStringLiteral("PVP 1"), 10.0f}});
     }},
    {"recibo", "frmRecibosPagos", "Recibos de Clientes", "Recibos de Clientes", "Numero Recibo", "1",
     [] {
         pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 1},
                                                                  {QStringLiteral("Importe"), 50.0f},
                                                                  {QStringLiteral("Moneda"), db::Valor(std::int16_t{2})},
                                                                  {QStringLiteral("Vencimiento"), db::Valor(QDate(2026, 3, 2))},
                                                                  {QStringLiteral("Estado"), "Pendiente"},
                                                                  {QStringLiteral("Descripcion"), "Factura 1"},
                                                                  {QStringLiteral("Lugar Libramiento"), "Zaragoza"}});
     }},
    {"empresa", "frmEmpresas", "", "Datos Empresa", "", "",
     [] {
         BaseDatosCompartida().Execute("UPDATE \"Datos Empresa\" SET \"Razon Social\" = ?, \"Telefono 1\" = ?",
                                       {db::Valor(QStringLiteral("Carpintería Uno")), db::Valor(QStringLiteral("976000001"))});
     }},
    {"presupuesto", "frmDocVentas", "Presupuestos de Venta", "Cabecera Presupuestos de Venta", "Numero", "2600001",
     [] {
         pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Parte Uno"}});
         pruebas::Documento(QStringLiteral("Presupuestos de Venta"), 2600001,
                            {{QStringLiteral("Fecha"), db::Valor(QDate(2026, 12, 16))},
                             {QStringLiteral("Cliente"), 1},
                             {QStringLiteral("Observaciones"), "Texto 1"},
                             {QStringLiteral("Realizado por"), "Ana"}},
                            {{QStringLiteral("A1"), 2, 10, 0, 21, 0}});
     }},
};

const Ficha& FichaDe(const QString& nombre) {
    for (const Ficha& f : kFichas)
        if (nombre == QString::fromUtf8(f.nombre)) return f;
    return kFichas[0];
}

// A field of a record (the case's own unless named) as stored, as text.
QString Guardado(const Ficha& f, const QString& campo, QString registro = QString()) {
    db::SentenciaSql sql("SELECT %1 FROM %2", {db::Identificador::De(campo), db::Identificador::De(QString::fromUtf8(f.tabla))});
    if (*f.clave == '\0') return BaseDatosCompartida().Scalar(sql).Texto();
    if (registro.isEmpty()) registro = QString::fromUtf8(f.registro);
    bool numero = false;
    const int n = registro.toInt(&numero);
    const db::Valor clave = numero ? db::Valor(n) : db::Valor(registro);
    sql += db::SentenciaSql(" WHERE %1 = ?", {db::Identificador::De(QString::fromUtf8(f.clave))});
    return BaseDatosCompartida().Scalar(sql, {clave}).Texto();
}

}  // namespace contrato_registro

using namespace contrato_registro;

class PruebaContratoRegistro : public PruebaConPrincipal {
    Q_OBJECT

    QWidget* Abrir(const Familia& f) { return AbrirRegistrada(QString::fromUtf8(f.ventana), QString::fromUtf8(f.tipo)); }
    QWidget* Abrir(const Ficha& f) { return AbrirRegistrada(QString::fromUtf8(f.ventana), QString::fromUtf8(f.tipo)); }
    static QAction* Guardar(QWidget* w) { return BotonDe(w->findChild<QToolBar*>(QStringLiteral("toolFichero")), QStringLiteral("guardar")); }
    static void Control(int tecla, Qt::KeyboardModifiers m = Qt::ControlModifier) { Tecla(tecla, m); }
    int MensajesVistos() const { return static_cast<int>(e->ui.Mensajes().size()); }

    // Whether the window takes the key before any control or menu would.
    static bool Reclamada(QWidget* w, int tecla, Qt::KeyboardModifiers m) {
        QKeyEvent atajo(QEvent::ShortcutOverride, tecla, m);
        atajo.setAccepted(false);
        QApplication::sendEvent(w, &atajo);
        return atajo.isAccepted();
    }

    // Whether the family's bar holds the command's button.
    bool TieneBoton(const Familia& f, const QString& comando) {
        QPointer<QWidget> w = Abrir(f);
        if (!w) return false;
        const bool tiene = BotonDe(w->findChild<QToolBar*>(QStringLiteral("toolFichero")), comando) != nullptr;
        w->parentWidget()->close();
        Vaciar();
        return tiene;
    }

    // The table's key runs its command, on record 2 (the one row of the
    // company), over an edit where the command is about one.
    void EjecutaAtajo(const Familia& f, const QString& comando, int tecla, Qt::KeyboardModifiers m) {
        Registros(f, 3);
        QPointer<QWidget> w = Abrir(f);
        QVERIFY(w);
        int n = 3;
        if (!UnaFila(f)) {
            Control(Qt::Key_Left);
            n = 2;
        }
        const bool sobreEdicion = comando == QLatin1String("guardar") || comando == QLatin1String("cancelar") ||
                                  comando == QLatin1String("actualizar");
        if (sobreEdicion) Escribir(Caja(w, f.cajaTexto), QStringLiteral("Otro"));
        QVERIFY(Reclamada(w, tecla, m));
        if (comando == QLatin1String("actualizar")) e->ui.Responder(Respuesta::No);
        if (comando == QLatin1String("eliminar")) e->ui.Responder(Respuesta::Si);
        Control(tecla, m);
        const QString mostrado = QStringLiteral("Texto %1");
        if (comando == QLatin1String("guardar")) {
            QCOMPARE(Guardado(f, n), QStringLiteral("Otro"));
            QVERIFY(!Guardar(w)->isEnabled());
        } else if (comando == QLatin1String("cancelar") || comando == QLatin1String("actualizar")) {
            // Refreshing asks before it drops the edit; cancelling does not.
            QCOMPARE(MensajesVistos(), comando == QLatin1String("actualizar") ? 1 : 0);
            QCOMPARE(Mostrado(w, f), mostrado.arg(n));
            QVERIFY(!Guardar(w)->isEnabled());
        } else if (comando == QStringLiteral("añadir")) {
            QLineEdit* alta = Caja(w, f.cajaAlta);
            QVERIFY(alta->isEnabled());
            QCOMPARE(QApplication::focusWidget(), alta);
            QVERIFY(Guardar(w)->isEnabled());
            Control(Qt::Key_C);
        } else if (comando == QLatin1String("eliminar")) {
            QCOMPARE(MensajesVistos(), 1);
            QCOMPARE(Guardado(f, n), QString());
            QCOMPARE(Guardado(f, 1), mostrado.arg(1));
        } else if (comando == QLatin1String("salir")) {
            Vaciar();
            QVERIFY2(!w || !w->isVisible(), "la ventana sigue abierta");
        } else {
            const int registro = comando == QLatin1String("primero") || comando == QLatin1String("anterior") ? 1 : 3;
            QCOMPARE(Mostrado(w, f), mostrado.arg(registro));
        }
    }

    // The table's key with another modifier besides, itself no key of the
    // table, is none of the window's: not taken, and the edit, the record
    // and the window stay as they were.
    void IgnoraAtajo(const Familia& f, int tecla, Qt::KeyboardModifiers m) {
        Registros(f, 3);
        QPointer<QWidget> w = Abrir(f);
        QVERIFY(w);
        Escribir(Caja(w, f.cajaTexto), QStringLiteral("Otro"));
        // Pressed on the window, so that no box types it.
        w->setFocus();
        Vaciar();
        const long long antes = Cambios();
        QVERIFY(!Reclamada(w, tecla, m));
        Tecla(tecla, m);
        Vaciar();
        QCOMPARE(MensajesVistos(), 0);
        QVERIFY(w && w->isVisible());
        QCOMPARE(Mostrado(w, f), QStringLiteral("Otro"));
        QVERIFY(Guardar(w)->isEnabled());
        QCOMPARE(Cambios(), antes);
        Control(Qt::Key_C);
    }

    // Ctrl+C drops the edit: the stored record shown again, nothing to save.
    void Cancelar(const Familia& f) {
        Registros(f, 3);
        QWidget* w = Abrir(f);
        QVERIFY(w);
        Escribir(Caja(w, f.cajaTexto), QStringLiteral("Otro"));
        QVERIFY(Guardar(w)->isEnabled());
        Control(Qt::Key_C);
        QCOMPARE(Mostrado(w, f), QStringLiteral("Texto 3"));
        QVERIFY(!Guardar(w)->isEnabled());
        QCOMPARE(Guardado(f, 3), QStringLiteral("Texto 3"));
    }

    // A move over an edit asks first: Cancel stays with the edit, No drops
    // it and moves, Yes saves it and moves.
    void Pregunta(const Familia& f) {
        Registros(f, 3);
        QWidget* w = Abrir(f);
        QVERIFY(w);
        Escribir(Caja(w, f.cajaTexto), QStringLiteral("Otro"));
        e->ui.Responder(Respuesta::Cancelar);
        Control(Qt::Key_Left);
        QCOMPARE(MensajesVistos(), 1);
        QVERIFY(e->Textos().at(0).contains(QStringLiteral("ha sufrido modificaciones")));
        QCOMPARE(Mostrado(w, f), QStringLiteral("Otro"));
        QVERIFY(Guardar(w)->isEnabled());
        e->ui.Responder(Respuesta::No);
        Control(Qt::Key_Left);
        QCOMPARE(Mostrado(w, f), QStringLiteral("Texto 2"));
        QCOMPARE(Guardado(f, 3), QStringLiteral("Texto 3"));
        Escribir(Caja(w, f.cajaTexto), QStringLiteral("Segundo"));
        e->ui.Responder(Respuesta::Si);
        Control(Qt::Key_Right);
        QCOMPARE(MensajesVistos(), 3);
        QCOMPARE(Guardado(f, 2), QStringLiteral("Segundo"));
        QCOMPARE(Mostrado(w, f), QStringLiteral("Texto 3"));
        QVERIFY(!Guardar(w)->isEnabled());
    }

    // Ctrl+Z reads the table again on the record shown: what another
    // program stored meanwhile shows, and nothing is left to save.
    void Actualizar(const Familia& f) {
        Registros(f, 3);
        QWidget* w = Abrir(f);
        QVERIFY(w);
        int n = 3;
        if (!UnaFila(f)) {
            Control(Qt::Key_Left);
            n = 2;
        }
        const db::Condicion donde =
            UnaFila(f) ? db::Condicion() : db::Condicion("%1 = ?", {CampoClave(f)}, {db::Valor(ClaveDe(f, n))});
        const db::SentenciaSql cambio = db::SentenciaSql::Parametro(db::Valor(QStringLiteral("Cambiado")));
        BaseDatosCompartida().Execute(db::SentenciaSql("UPDATE %1 SET %2 = %3", {Tabla(f), CampoTexto(f), cambio}) + db::SentenciaSql::Donde(donde));
        QCOMPARE(Mostrado(w, f), QStringLiteral("Texto %1").arg(n));
        Control(Qt::Key_Z);
        QCOMPARE(Mostrado(w, f), QStringLiteral("Cambiado"));
        QVERIFY(!Guardar(w)->isEnabled());
    }

    // Closing over an edit asks first: Cancel keeps the window and the edit
    // (and the next close asks again), No closes and drops it, Yes saves it
    // and closes.
    void PreguntaAlCerrar(const Familia& f) {
        Registros(f, 3);
        const struct {
            Respuesta respuesta;
            const char* guardado;
        } vueltas[] = {{Respuesta::Cancelar, "Texto 3"}, {Respuesta::No, "Texto 3"}, {Respuesta::Si, "Tercero"}};
        int vistos = 0;
        for (const auto& v : vueltas) {
            QPointer<QWidget> w = Abrir(f);
            QVERIFY(w);
            Escribir(Caja(w, f.cajaTexto), QStringLiteral("Tercero"));
            e->ui.Responder(v.respuesta);
            w->parentWidget()->close();
            Vaciar();
            QCOMPARE(MensajesVistos(), ++vistos);
            QVERIFY(e->Textos().back().contains(QStringLiteral("sufrido modificaciones")));
            QCOMPARE(Guardado(f, 3), QString::fromUtf8(v.guardado));
            if (v.respuesta != Respuesta::Cancelar) {
                QVERIFY2(!w || !w->isVisible(), "la ventana sigue abierta");
                continue;
            }
            QVERIFY(w && w->isVisible());
            QCOMPARE(Mostrado(w, f), QStringLiteral("Tercero"));
            QVERIFY(Guardar(w)->isEnabled());
            // Asked again, and No lets it go.
            e->ui.Responder(Respuesta::No);
            w->parentWidget()->close();
            Vaciar();
            QCOMPARE(MensajesVistos(), ++vistos);
            QVERIFY(!w || !w->isVisible());
            QCOMPARE(Guardado(f, 3), QStringLiteral("Texto 3"));
        }
    }

    // The four moves, each end holding.
    void Moverse(const Familia& f) {
        Registros(f, 3);
        QWidget* w = Abrir(f);
        QVERIFY(w);
        QCOMPARE(Mostrado(w, f), QStringLiteral("Texto 3"));
        const struct {
            Qt::Key tecla;
            Qt::KeyboardModifiers m;
            int registro;
        } pasos[] = {{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 1}, {Qt::Key_Left, Qt::ControlModifier, 1},
                     {Qt::Key_Right, Qt::ControlModifier, 2},                     {Qt::Key_Right, Qt::ControlModifier, 3},
                     {Qt::Key_Right, Qt::ControlModifier, 3},                     {Qt::Key_Left, Qt::ControlModifier, 2},
                     {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 3}};
        for (const auto& p : pasos) {
            Control(p.tecla, p.m);
            QCOMPARE(Mostrado(w, f), QStringLiteral("Texto %1").arg(p.registro));
            QVERIFY(!Guardar(w)->isEnabled());
        }
        QCOMPARE(MensajesVistos(), 0);
    }

    // A show that fails after the first boxes (a field the file no longer
    // has) is reported and leaves nothing changed and Guardar locked: Ctrl+G
    // writes nothing, and the stored record and its lines stay whole.
    void MuestraCortada(const Familia& f) {
        Registros(f, 2);
        BaseDatosCompartida().Execute(db::SentenciaSql("ALTER TABLE %1 DROP COLUMN %2", {Tabla(f), db::Identificador::De(QString::fromUtf8(f.campoTardio))}));
        e->ui.Responder(Respuesta::Aceptar);
        QWidget* w = Abrir(f);
        QVERIFY(w);
        QCOMPARE(MensajesVistos(), 1);
        QVERIFY2(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")), qPrintable(e->Textos().at(0)));
        QCOMPARE(Mostrado(w, f), QStringLiteral("Texto 2"));
        QVERIFY(!Guardar(w)->isEnabled());
        const long long antes = Cambios();
        Control(Qt::Key_G);
        QCOMPARE(MensajesVistos(), 1);
        QCOMPARE(Cambios(), antes);
        if (EsDocumento(f)) {
            const long long lineas =
                BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM [Lineas Presupuestos de Venta]").Entero();
            QCOMPARE(lineas, 2);
        }
        QCOMPARE(Guardado(f, 2), QStringLiteral("Texto 2"));
    }

    // What the full-disk row needs of a family: its data, the window opened
    // on it, one edit, the save, what the screen shows of the edit and what
    // the file holds of it before and after the save (as another program
    // reads it), and the messages a save that went through shows.
    struct Conduccion {
        std::function<void()> preparar;
        std::function<QWidget*()> abrir;
        // A modal window runs the case while it is open, in place of abrir.
        std::function<void(const std::function<void(QWidget*)>&)> enModal;
        std::function<void(QWidget*)> editar;
        std::function<QString(QWidget*)> mostrado, enFichero;
        QString enPantalla, antes, despues;
        int avisos = 0;
    };

    std::unique_ptr<frmArticulosMantenimiento> mantenimiento_;
    bool anotaciones_ = false;
    std::unique_ptr<pruebas::CarpetaQueDesaparece> carpeta_;  // the company's folder, when a row moved it

    static QToolBar* Barra(QWidget* w) { return w->findChild<QToolBar*>(QStringLiteral("toolFichero")); }
    Conduccion ConduccionDe(const QString& nombre) {
        Conduccion c;
        if (nombre == QLatin1String("anotaciones")) {
            c.preparar = [] {
                pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Carpintería López"}});
                pruebas::Registro(QStringLiteral("Anotaciones"), {{"Fichero", "Clientes"}, {"Codigo", "7"}, {"Linea", 1}, {"Fecha", "01-02"},
                                                                  {"Descripcion", "Primera visita"}});
            };
            c.abrir = [this]() -> QWidget* {
                anotaciones_ = true;
                frmAnotaciones* w = frmAnotaciones::Compartida();
                w->fichero = QStringLiteral("Clientes");
                w->codigo = QStringLiteral("7");
                return MostrarDialogo(w) ? w : nullptr;
            };
            // Typed over the date, still in the cell's box.
            c.editar = [](QWidget*) { TeclearAlFoco(QStringLiteral("Z")); };
            c.mostrado = [](QWidget* w) { return static_cast<frmAnotaciones*>(w)->gridArticulos->Texto(0, 0); };
            c.enFichero = [](QWidget*) {
                return pruebas::LeerDeFichero(gRutaEmpresa, "SELECT Fecha FROM Anotaciones WHERE Fichero = 'Clientes' AND Codigo = '7'");
            };
            c.enPantalla = c.despues = QStringLiteral("Z");
            c.antes = QStringLiteral("01-02");
        } else if (nombre == QLatin1String("mantenimiento")) {
            c.preparar = [] {
                pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"IVA", 21.0f}});
                pruebas::Registro(QStringLiteral("Articulos"),
                                  {{"Referencia", "A1"}, {"Descripcion", "Tablero"}, {"Stock", 1.0}, {"PVP 1", 100.0f}, {"Tipo Impuesto", 1}});
            };
            c.abrir = [this]() -> QWidget* {
                mantenimiento_ = std::make_unique<frmArticulosMantenimiento>(principal.get());
                return MostrarDialogo(mantenimiento_.get()) ? mantenimiento_.get() : nullptr;
            };
            c.editar = [](QWidget* v) {
                auto* w = static_cast<frmArticulosMantenimiento*>(v);
                Tecla(Qt::Key_F5);
                EscribirEnCelda(w->gridArticulos, 0, mantenimiento::kDescripcion, QStringLiteral("Otra"));
            };
            c.mostrado = [](QWidget* w) { return static_cast<frmArticulosMantenimiento*>(w)->gridArticulos->Texto(0, mantenimiento::kDescripcion); };
            c.enFichero = [](QWidget*) { return pruebas::LeerDeFichero(gRutaEmpresa, "SELECT Descripcion FROM Articulos WHERE Referencia = 'A1'"); };
            c.enPantalla = c.despues = QStringLiteral("Otra");
            c.antes = QStringLiteral("Tablero");
        } else if (nombre == QString::fromUtf8("composición")) {
            c.preparar = [] {
                pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "MONTAJE"}, {"Descripcion", "Montaje"}});
                pruebas::Registro(QStringLiteral("Articulos Compuestos"),
                                  {{"Articulo", "PUERTA"}, {"Linea", 1}, {"Referencia", "MONTAJE"}, {"Cantidad", 1.0f}, {"Precio", 2.0f}});
            };
            c.enModal = [this](const std::function<void(QWidget*)>& caso) {
                EnComposicion(
                    [] {
                        AperturaModal a(QStringLiteral("frmArticulosCompuestos"), Principal()->Area());
                        QVERIFY(a);
                        a->setProperty("ArticuloPadre", QStringLiteral("PUERTA"));
                        a->setProperty("DescripcionPadre", QStringLiteral("Puerta"));
                        a.Ejecutar();
                    },
                    [&](DialogoComposicion* d) { caso(d); });
            };
            // The quantity typed, still in the cell's box.
            c.editar = [](QWidget* v) {
                auto* d = static_cast<DialogoComposicion*>(v);
                d->gridArticulos->setCurrentCell(0, d->ColumnaRejilla(composicion::kCantidad));
                TeclearAlFoco(QStringLiteral("3"));
            };
            c.mostrado = [](QWidget* v) {
                auto* d = static_cast<DialogoComposicion*>(v);
                const QTableWidgetItem* i = d->gridArticulos->item(0, d->ColumnaRejilla(composicion::kCantidad));
                return i ? i->text() : QString();
            };
            c.enFichero = [](QWidget*) { return pruebas::LeerDeFichero(gRutaEmpresa, "SELECT Cantidad FROM \"Articulos Compuestos\""); };
            c.enPantalla = QStringLiteral("3,00");
            c.antes = QStringLiteral("1.0");
            c.despues = QStringLiteral("3.0");
        } else if (nombre == QLatin1String("clientes")) {
            c.preparar = [] { pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Carpintería López"}}); };
            c.abrir = [this] { return AbrirRegistrada(QStringLiteral("frmClientes")); };
            c.editar = [](QWidget* w) { Escribir(Caja(w, 1), QStringLiteral("Lopez e Hijos")); };
            c.mostrado = [](QWidget* w) { return Caja(w, 1)->text(); };
            c.enFichero = [](QWidget*) { return pruebas::LeerDeFichero(gRutaEmpresa, "SELECT \"Razon Social\" FROM Clientes WHERE Codigo = 7"); };
            c.enPantalla = c.despues = QStringLiteral("Lopez e Hijos");
            c.antes = QStringLiteral("Carpintería López");
        } else if (nombre == QLatin1String("recibo")) {
            c.preparar = [] {
                pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 4}, {"Importe", db::Valor(120.0f)},
                                                                          {"Moneda", db::Valor(std::int16_t{2})}, {"Estado", "Pendiente"},
                                                                          {"Vencimiento", db::Valor(QDate(2026, 3, 5))},
                                                                          {"Descripcion", "Primer plazo"}});
            };
            c.abrir = [this] { return AbrirRegistrada(QStringLiteral("frmRecibosPagos"), QStringLiteral("Recibos de Clientes")); };
            c.editar = [](QWidget* w) { Escribir(Caja(w, 10), QStringLiteral("Segundo plazo")); };
            c.mostrado = [](QWidget* w) { return Caja(w, 10)->text(); };
            c.enFichero = [](QWidget*) { return pruebas::LeerDeFichero(gRutaEmpresa, "SELECT Descripcion FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 4"); };
            c.enPantalla = c.despues = QStringLiteral("Segundo plazo");
            c.antes = QStringLiteral("Primer plazo");
        } else if (nombre == QString::fromUtf8("albarán")) {
            // A line's quantity changed: the note's lines and the article's stock are written.
            c.preparar = [] {
                pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "A1"}, {"Descripcion", "Tablero"}, {"Stock", 10.0}});
                pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Cliente 5"}});
                pruebas::Documento(QStringLiteral("Albaranes de Venta"), 2600001, {{"Fecha", db::Valor(QDate(2026, 3, 10))}, {"Cliente", 5}},
                                   {{QStringLiteral("A1"), 2, 20}});
            };
            c.abrir = [this] { return AbrirRegistrada(QStringLiteral("frmDocVentas"), QStringLiteral("Albaranes de Venta")); };
            c.editar = [](QWidget* w) { Escribir(Caja(w, 5), QStringLiteral("Entregado en obra")); };
            c.mostrado = [](QWidget* w) { return Caja(w, 5)->text(); };
            c.enFichero = [](QWidget*) {
                return pruebas::LeerDeFichero(gRutaEmpresa, "SELECT Observaciones FROM \"Cabecera Albaranes de Venta\" WHERE Numero = 2600001");
            };
            c.enPantalla = c.despues = QStringLiteral("Entregado en obra");
            c.antes = QString();
        } else {
            c.preparar = [] {
                pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Cliente 5"}});
                pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500001,
                                   {{"Fecha", db::Valor(QDate(2015, 3, 10))}, {"Cliente", 5}, {"Facturado", false}}, {{QStringLiteral("A"), 1, 20}});
            };
            c.abrir = [this] { return AbrirRegistrada(QStringLiteral("frmFacturarCliente"), QStringLiteral("Facturas de Venta")); };
            // A new invoice of the client's note.
            c.editar = [](QWidget* v) {
                auto* w = static_cast<frmFacturarSeleccion*>(v);
                w->comOpcionesImpresion->setCurrentIndex(1);  // "No": announced, not printed
                Control(Qt::Key_D);
                w->bdCampo.at(4)->setText(QStringLiteral("5"));
                w->bdCampo_LostFocus(4);
                w->btnAgregarTodos->click();
                Vaciar();
            };
            c.mostrado = [](QWidget* v) { return static_cast<frmFacturarSeleccion*>(v)->bdCampo.at(4)->text(); };
            c.enFichero = [](QWidget*) { return pruebas::LeerDeFichero(gRutaEmpresa, "SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""); };
            c.enPantalla = QStringLiteral("5");
            c.antes = QStringLiteral("0");
            c.despues = QStringLiteral("1");
            c.avisos = 1;
        }
        return c;
    }

    Conduccion ConduccionDe(const Familia& f) {
        Conduccion c;
        c.preparar = [&f] { Registros(f, 3); };
        c.abrir = [this, &f] { return Abrir(f); };
        c.editar = [&f](QWidget* w) { Escribir(Caja(w, f.cajaTexto), QStringLiteral("Lleno")); };
        c.mostrado = [&f](QWidget* w) { return Mostrado(w, f); };
        c.enFichero = [&f](QWidget*) { return EnFichero(f, 3); };
        c.enPantalla = c.despues = QStringLiteral("Lleno");
        c.antes = QStringLiteral("Texto 3");
        return c;
    }

    // Ctrl+G on a disk that fills is refused with the full-disk message, on a
    // disk with no room at all too; the edit stays on screen to be saved, and
    // with room again the save is on file for any other program.
    void DiscoSinEspacio(const Conduccion& c) {
        c.preparar();
        pruebas::DiscoLleno disco;
        CerrarBaseDatosCompartida();  // opened again on the full disk
        if (c.enModal) c.enModal([&](QWidget* w) { DiscoSinEspacio(c, disco, w); });
        else DiscoSinEspacio(c, disco, c.abrir());
    }
    void DiscoSinEspacio(const Conduccion& c, pruebas::DiscoLleno& disco, QWidget* w) {
        QVERIFY(w);
        c.editar(w);
        QAction* guardar = BotonDe(Barra(w), QStringLiteral("guardar"));
        QVERIFY(guardar->isEnabled());
        const bool rechazado = pruebas::GuardarDosVecesSinEspacio(disco, 0, *e, [&] { Control(Qt::Key_G); }, [&] {
            QCOMPARE(c.mostrado(w), c.enPantalla);
            QVERIFY(guardar->isEnabled());
        });
        if (!rechazado) return;
        QCOMPARE(c.enFichero(w), c.antes);
        disco.Liberar();
        for (int i = 0; i < c.avisos; ++i) e->ui.Responder(Respuesta::Aceptar);
        Control(Qt::Key_G);
        QCOMPARE(MensajesVistos(), 2 + c.avisos);
        QVERIFY(!guardar->isEnabled());
        QCOMPARE(c.enFichero(w), c.despues);
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Ctrl+G as the company's folder goes away (before the save, or as its
    // first write begins): one message, that the folder cannot be reached
    // and nothing was saved, and no other, nor any announcement of a save;
    // the edit stays on screen to be saved, nothing of it is on file, and
    // once the folder is back the save is written.
    void SinCarpeta(const Conduccion& c, const QString& caso) {
        using pruebas::CarpetaQueDesaparece;
        c.preparar();
        const auto tipo = caso.contains(QLatin1String("fuse")) ? CarpetaQueDesaparece::Tipo::Fuse : CarpetaQueDesaparece::Tipo::Enlace;
        carpeta_ = CarpetaQueDesaparece::ConLaEmpresa(tipo);
        if (!carpeta_->Motivo().isEmpty()) QSKIP(qPrintable(carpeta_->Motivo()));
        const bool alEscribir = caso.endsWith(QLatin1String("al escribir"));
        if (c.enModal) c.enModal([&](QWidget* w) { SinCarpeta(c, alEscribir, w); });
        else SinCarpeta(c, alEscribir, c.abrir());
    }
    void SinCarpeta(const Conduccion& c, bool alEscribir, QWidget* w) {
        QVERIFY(w);
        c.editar(w);
        QAction* guardar = BotonDe(Barra(w), QStringLiteral("guardar"));
        QVERIFY(guardar->isEnabled());
        const int antes = MensajesVistos();
        // Tried twice while the folder is away: each save says it once.
        for (int intento = 1; intento <= 2; ++intento) {
            {
                std::optional<pruebas::CarpetaQueDesaparece::AlEscribir> alEscribirla;
                if (!alEscribir) carpeta_->Desaparecer();
                else alEscribirla.emplace(*carpeta_, BaseDatosCompartida());
                e->ui.Responder(Respuesta::Aceptar);
                Control(Qt::Key_G);
                Vaciar();
            }
            QVERIFY(!carpeta_->Presente());
            QVERIFY2(MensajesVistos() == antes + intento, qPrintable(e->Textos().mid(antes).join(QStringLiteral(" | "))));
            QVERIFY2(carpeta_->EsSuMensaje(e->Textos().back()), qPrintable(e->Textos().back()));
            QVERIFY(!db::HayTransaccionAbierta());
            QCOMPARE(c.mostrado(w), c.enPantalla);
            QVERIFY(guardar->isEnabled());
        }
        QVERIFY(carpeta_->Volver());
        QCOMPARE(c.enFichero(w), c.antes);
        for (int i = 0; i < c.avisos; ++i) e->ui.Responder(Respuesta::Aceptar);
        Control(Qt::Key_G);
        QCOMPARE(MensajesVistos(), antes + 2 + c.avisos);
        QVERIFY(!guardar->isEnabled());
        QCOMPARE(c.enFichero(w), c.despues);
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // On an empty table Ctrl+D starts a record in its first box, Ctrl+C
    // drops it and locks every box with the focus kept by the window, and
    // Ctrl+D starts the next.
    void VaciaPorTeclado(const Familia& f) {
        QWidget* w = Abrir(f);
        QVERIFY(w);
        QLineEdit* alta = Caja(w, f.cajaAlta);
        for (int vez = 1; vez <= 2; ++vez) {
            Control(Qt::Key_D);
            QVERIFY2(alta->isEnabled(), qPrintable(QStringLiteral("Ctrl+D, vez %1").arg(vez)));
            QCOMPARE(QApplication::focusWidget(), alta);
            QVERIFY(Guardar(w)->isEnabled());
            Control(Qt::Key_C);
            QVERIFY(!alta->isEnabled());
            QVERIFY(!Caja(w, f.cajaTexto)->isEnabled());
            QVERIFY(!Guardar(w)->isEnabled());
            QVERIFY(FocoEn(w));
        }
        QCOMPARE(MensajesVistos(), 0);
    }

    // Deleting the only record locks the window with the focus in a box:
    // the window keeps the focus, so that Ctrl+D starts the next record.
    void FocoAlBloquear(const Familia& f) {
        Registros(f, 1);
        QWidget* w = Abrir(f);
        QVERIFY(w);
        QLineEdit* texto = Caja(w, f.cajaTexto);
        texto->setFocus();
        Vaciar();
        QCOMPARE(QApplication::focusWidget(), texto);
        e->ui.Responder(Respuesta::Si);
        Control(Qt::Key_M);
        QVERIFY(!texto->isEnabled());
        QVERIFY(FocoEn(w));
        Control(Qt::Key_D);
        QCOMPARE(QApplication::focusWidget(), Caja(w, f.cajaAlta));
        Control(Qt::Key_C);
    }

    // Another of this program's changes of the record shown, stored after
    // the show: a second window of the same kind typing in a box and saving,
    // or the bulk change of a field to a fixed value (its menu item named).
    void CambiarEntretanto(const Ficha& f, const QString& otro, int caja, const QString& campo, const QString& texto) {
        if (otro == QLatin1String("ventana")) {
            QPointer<QWidget> otra = Abrir(f);
            QVERIFY(otra);
            Escribir(Caja(otra, caja), texto);
            Control(Qt::Key_G);
            QVERIFY(!Guardar(otra)->isEnabled());
            otra->parentWidget()->close();
            Vaciar();
            return;
        }
        QPointer<frmModificar> m = qobject_cast<frmModificar*>(AbrirDesde(otro));
        QVERIFY(m);
        m->optTodos->click();
        m->comCampoModificar->setCurrentText(campo);
        QCOMPARE(m->comCampoModificar->currentText(), campo);
        m->optEstableceFijo->click();
        m->bdCampo[4]->setText(texto);
        e->ui.Responder(Respuesta::Si);
        m->btnComando[0]->click();
        Vaciar();
        QCOMPARE(m->etiCampo[5]->text(), QStringLiteral("%1 modificados: 1").arg(QString::fromUtf8(f.tabla)));
        m->parentWidget()->close();
        Vaciar();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() {
        if (anotaciones_) delete frmAnotaciones::Compartida();
        anotaciones_ = false;
        mantenimiento_.reset();
        CerrarPrincipal();
        carpeta_.reset();
    }

    // The contract: each row on each family.
    void contrato_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("familia");
        for (const char* caso : {"cancelar", "pregunta", "pregunta al cerrar", "actualizar", "moverse", "muestra cortada",
                                 "vacía por teclado", "foco al bloquear", "disco lleno"})
            for (const Familia& f : kFamilias)
                if (Aplica(caso, f))
                    QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(caso), QString::fromUtf8(f.nombre))))
                    << QString::fromUtf8(caso) << QString::fromUtf8(f.nombre);
        for (const char* caso : kSinCarpeta)
            for (const Familia& f : kFamilias)
                if (Aplica(caso, f))
                    QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(caso), QString::fromUtf8(f.nombre))))
                        << QString::fromUtf8(caso) << QString::fromUtf8(f.nombre);
        for (const char* caso : {"disco lleno", kSinCarpeta[0], kSinCarpeta[1], kSinCarpeta[2]})
            for (const char* f : kOtrasFamilias)
                QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(caso), QString::fromUtf8(f))))
                    << QString::fromUtf8(caso) << QString::fromUtf8(f);
        for (const char* caso : kSinCarpeta)
            for (const char* f : kVentanasDiarias)
                QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(caso), QString::fromUtf8(f))))
                    << QString::fromUtf8(caso) << QString::fromUtf8(f);
    }
    void contrato() {
        QFETCH(QString, caso);
        QFETCH(QString, familia);
        const bool sinCarpeta = caso.startsWith(QLatin1String("sin carpeta"));
        for (const char* otra : kOtrasFamilias)
            if (familia == QString::fromUtf8(otra)) return sinCarpeta ? SinCarpeta(ConduccionDe(familia), caso) : DiscoSinEspacio(ConduccionDe(familia));
        for (const char* ventana : kVentanasDiarias)
            if (familia == QString::fromUtf8(ventana)) return SinCarpeta(ConduccionDe(familia), caso);
        const Familia& f = FamiliaDe(familia);
        if (sinCarpeta) return SinCarpeta(ConduccionDe(f), caso);
        if (caso == QLatin1String("cancelar")) Cancelar(f);
        else if (caso == QLatin1String("pregunta")) Pregunta(f);
        else if (caso == QLatin1String("pregunta al cerrar")) PreguntaAlCerrar(f);
        else if (caso == QLatin1String("actualizar")) Actualizar(f);
        else if (caso == QLatin1String("moverse")) Moverse(f);
        else if (caso == QLatin1String("muestra cortada")) MuestraCortada(f);
        else if (caso == QStringLiteral("vacía por teclado")) VaciaPorTeclado(f);
        else if (caso == QLatin1String("foco al bloquear")) FocoAlBloquear(f);
        else if (caso == QLatin1String("disco lleno")) DiscoSinEspacio(ConduccionDe(f));
        else QFAIL(qPrintable(caso));
    }

    // Each key of the table on each family: Ctrl+X runs its command (and
    // does nothing where the window's bar has no button for it); Ctrl+Alt+X
    // and Ctrl+Mayús+X, where not themselves keys of the table, do nothing
    // and are not taken.
    void atajos_data() {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("ejecuta");
        for (const Familia& f : kFamilias)
            for (const AtajoComando& a : AtajosContrato()) {
                const QString comando = QString::fromUtf8(a.clave);
                const QString fila = QStringLiteral("%1 %2 / %3").arg(comando, QString::fromUtf8(a.nombre), QString::fromUtf8(f.nombre));
                if (RunVisto(comando))
                    QTest::newRow(qPrintable(fila)) << QString::fromUtf8(f.nombre) << comando << a.tecla << int(a.modificadores) << true;
                for (const auto& [otro, nombre] : {std::pair{Qt::AltModifier, "Alt"}, std::pair{Qt::ShiftModifier, "Mayús"}}) {
                    const Qt::KeyboardModifiers m = a.modificadores | otro;
                    if (m == a.modificadores || !ComandoDeTecla(AtajosContrato(), a.tecla, m).isEmpty()) continue;
                    QTest::newRow(qPrintable(QStringLiteral("%1 con %2").arg(fila, QString::fromUtf8(nombre))))
                        << QString::fromUtf8(f.nombre) << comando << a.tecla << int(m) << false;
                }
            }
    }
    void atajos() {
        QFETCH(QString, familia);
        QFETCH(QString, comando);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, ejecuta);
        const Familia& f = FamiliaDe(familia);
        if (ejecuta && TieneBoton(f, comando)) EjecutaAtajo(f, comando, tecla, Qt::KeyboardModifiers(modificadores));
        else IgnoraAtajo(f, tecla, Qt::KeyboardModifiers(modificadores));
    }

    // The record shown is stored meanwhile by this program itself (another
    // of its windows, a bulk change): a save, which would write the shown
    // values back over that change, is refused as a change by another desk
    // is, and keeps its edits; refreshed, the window shows the stored record
    // and its save goes in beside the other change. The articles' window,
    // which writes only the boxes changed, is refused only over a field it
    // writes.
    void cambioPropio_data() {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<QString>("otro");  // "ventana", or the bulk change's menu item
        QTest::addColumn<int>("cajaOtra");  // the box the other window types in and this one shows it in
        QTest::addColumn<QString>("campoOtro");
        QTest::addColumn<QString>("textoOtro");
        QTest::addColumn<int>("cajaPropia");
        QTest::addColumn<QString>("campoPropio");
        QTest::addColumn<QString>("textoPropio");
        QTest::addColumn<bool>("rechazado");
        const QString ventana = QStringLiteral("ventana");
        QTest::newRow("clientes / otra ventana") << "clientes" << ventana << 1 << "Razon Social" << "Carpinteria Dos" << 8 << "Telefono 1"
                                                 << "976999999" << true;
        QTest::newRow("clientes / modificación masiva") << "clientes" << "mnuUtiModClientes" << 4 << "Codigo Postal" << "50002" << 8
                                                        << "Telefono 1" << "976999999" << true;
        QTest::newRow("artículos / otra ventana") << "artículos" << ventana << 1 << "Descripcion" << "Tablero lacado" << 1 << "Descripcion"
                                                  << "Tablero de pino" << true;
        QTest::newRow("artículos / otra ventana, otro campo") << "artículos" << ventana << 1 << "Descripcion" << "Tablero lacado" << 7
                                                              << "Ubicacion" << "Almacen" << false;
        QTest::newRow("artículos / modificación masiva") << "artículos" << "mnuUtiModArticulos" << 15 << "PVP 1" << "20" << 15 << "PVP 1"
                                                         << "15" << true;
        QTest::newRow("artículos / modificación masiva, otro campo") << "artículos" << "mnuUtiModArticulos" << 15 << "PVP 1" << "20" << 7
                                                                     << "Ubicacion" << "Almacen" << false;
        QTest::newRow("recibo / otra ventana") << "recibo" << ventana << 10 << "Descripcion" << "Factura 2" << 7 << "Lugar Libramiento"
                                               << "Huesca" << true;
        QTest::newRow("recibo / modificación masiva") << "recibo" << "mnuUtiModRecibos" << -1 << "Estado" << "Pagado" << 7
                                                      << "Lugar Libramiento" << "Huesca" << true;
        QTest::newRow("empresa / otra ventana") << "empresa" << ventana << 2 << "Razon Social" << "Carpinteria Dos" << 8 << "Telefono 1"
                                                << "976999999" << true;
        QTest::newRow("presupuesto / otra ventana") << "presupuesto" << ventana << 5 << "Observaciones" << "Texto 2" << 10
                                                    << "Realizado por" << "Luis" << true;
    }
    void cambioPropio() {
        QFETCH(QString, ficha);
        QFETCH(QString, otro);
        QFETCH(int, cajaOtra);
        QFETCH(QString, campoOtro);
        QFETCH(QString, textoOtro);
        QFETCH(int, cajaPropia);
        QFETCH(QString, campoPropio);
        QFETCH(QString, textoPropio);
        QFETCH(bool, rechazado);
        const Ficha& f = FichaDe(ficha);
        f.preparar();
        QPointer<QWidget> w = Abrir(f);
        QVERIFY(w);
        const QString otroAntes = Guardado(f, campoOtro);
        CambiarEntretanto(f, otro, cajaOtra, campoOtro, textoOtro);
        if (QTest::currentTestFailed()) return;
        const QString otroGuardado = Guardado(f, campoOtro);
        const QString propioAntes = Guardado(f, campoPropio);
        QVERIFY(otroGuardado != otroAntes);
        const int vistos = MensajesVistos();
        Escribir(Caja(w, cajaPropia), textoPropio);
        if (rechazado) e->ui.Responder(Respuesta::Aceptar);
        Control(Qt::Key_G);
        QCOMPARE(Guardado(f, campoOtro), otroGuardado);
        if (!rechazado) {
            QCOMPARE(MensajesVistos(), vistos);
            QVERIFY(Guardado(f, campoPropio) != propioAntes);
            QVERIFY(!Guardar(w)->isEnabled());
            return;
        }
        QCOMPARE(MensajesVistos(), vistos + 1);
        QVERIFY2(e->Textos().back().startsWith(QStringLiteral("Se ha producido el error nº 3197.\n")), qPrintable(e->Textos().back()));
        QCOMPARE(Guardado(f, campoPropio), propioAntes);
        QCOMPARE(Caja(w, cajaPropia)->text(), textoPropio);
        QVERIFY(Guardar(w)->isEnabled());
        // Saved again without reading again: refused again.
        e->ui.Responder(Respuesta::Aceptar);
        Control(Qt::Key_G);
        QCOMPARE(MensajesVistos(), vistos + 2);
        QCOMPARE(Guardado(f, campoOtro), otroGuardado);
        QCOMPARE(Guardado(f, campoPropio), propioAntes);
        // Read again (the edit dropped): the other change shows, and the
        // edit typed again goes in beside it (over it, typed over it).
        e->ui.Responder(Respuesta::No);
        Control(Qt::Key_Z);
        if (otro == QLatin1String("ventana")) QCOMPARE(Caja(w, cajaOtra)->text(), textoOtro);
        QVERIFY(!Guardar(w)->isEnabled());
        Escribir(Caja(w, cajaPropia), textoPropio);
        Control(Qt::Key_G);
        QCOMPARE(MensajesVistos(), vistos + 3);
        QVERIFY(!Guardar(w)->isEnabled());
        if (campoOtro != campoPropio) QCOMPARE(Guardado(f, campoOtro), otroGuardado);
        QVERIFY(Guardado(f, campoPropio) != propioAntes);
    }

    // What a window stored itself is no change meanwhile: saved twice in a
    // row, or right after its own add, each save goes in.
    void guardaSobreLoSuyo_data() {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<QStringList>("alta");  // the new record's boxes, "box=text"; none: no add
        QTest::addColumn<QString>("registro");  // the new record's key
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("campo");
        QTest::newRow("clientes / dos veces") << "clientes" << QStringList() << "" << 8 << "Telefono 1";
        QTest::newRow("clientes / tras añadir") << "clientes" << QStringList{"0=2", "1=Carpinteria Dos"} << "2" << 8 << "Telefono 1";
        QTest::newRow("artículos / dos veces") << "artículos" << QStringList() << "" << 7 << "Ubicacion";
        QTest::newRow("artículos / tras añadir") << "artículos" << QStringList{"0=A2", "1=Puerta"} << "A2" << 7 << "Ubicacion";
        QTest::newRow("recibo / dos veces") << "recibo" << QStringList() << "" << 7 << "Lugar Libramiento";
        QTest::newRow("recibo / tras añadir") << "recibo" << QStringList{"0=2"} << "2" << 7 << "Lugar Libramiento";
        QTest::newRow("empresa / dos veces") << "empresa" << QStringList() << "" << 8 << "Telefono 1";
        QTest::newRow("presupuesto / dos veces") << "presupuesto" << QStringList() << "" << 10 << "Realizado por";
        QTest::newRow("presupuesto / tras añadir") << "presupuesto" << QStringList{"4=1"} << "2600002" << 10 << "Realizado por";
    }
    void guardaSobreLoSuyo() {
        QFETCH(QString, ficha);
        QFETCH(QStringList, alta);
        QFETCH(QString, registro);
        QFETCH(int, caja);
        QFETCH(QString, campo);
        const Ficha& f = FichaDe(ficha);
        f.preparar();
        QPointer<QWidget> w = Abrir(f);
        QVERIFY(w);
        if (!alta.isEmpty()) {
            Control(Qt::Key_D);
            for (const QString& c : alta) Escribir(Caja(w, c.section(QLatin1Char('='), 0, 0).toInt()), c.section(QLatin1Char('='), 1));
            Control(Qt::Key_G);
            QVERIFY(!Guardar(w)->isEnabled());
            QVERIFY(!Guardado(f, campo, registro).isNull());
        }
        for (const QString& texto : {QStringLiteral("Primero"), QStringLiteral("Segundo")}) {
            Escribir(Caja(w, caja), texto);
            Control(Qt::Key_G);
            QVERIFY(!Guardar(w)->isEnabled());
            QCOMPARE(Guardado(f, campo, registro), texto);
        }
        QCOMPARE(MensajesVistos(), 0);
    }
};

REGISTRAR_PRUEBA(PruebaContratoRegistro)

}  // namespace PRUEBA_UNICA

#include "tst_ContratoRegistro.moc"
