/*
 * Lets the user choose what to export to Contaplus, the range of records and the accounts to use,
 * and runs the export. Boxes go by number: 0 is the folder, 1 to 9 the accounts and their level,
 * 10 and 11 the bounds; numbers 0 to 9 also index the stored settings. Events are connected before
 * the load, so filling the file list runs the same handlers as a choice by the user, down to the
 * bounds' lists and look-up buttons. A run checks the bounds, asks for confirmation, makes sure
 * the tables exist, saves the settings and only then exports.
 */
#include "interchange/frmEnlaceContaplus.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "interchange/modEnlaceContaplus.h"
#include "platform/ErrorSistema.h"
#include "platform/ui/Interfaz.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The captions of boxes 1 to 9, in the table's order.
const char* const kRotulos[] = {nullptr,
                                "Cuenta Clientes:",
                                "Cuenta Proveedores:",
                                "I.V.A. Repercutido:",
                                "I.V.A. Soportado:",
                                "Recargo Equivalencia:",
                                "Nivel Subcuenta:",
                                "Subcuenta Ventas:",
                                "Subcuenta Compras:",
                                "Subcuenta Tesorería:"};

// Runs f when the control gets the focus.
class AlEntrar : public QObject {
public:
    // The filter is a child of the control it watches, so it needs no other owner and goes when
    // the control goes.
    AlEntrar(QWidget* control, std::function<void()> f) : QObject(control), f_(std::move(f)) {
        control->installEventFilter(this);
    }
    // Returning false lets the control handle the event as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) f_();
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

frmEnlaceContaplus::frmEnlaceContaplus(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmEnlaceContaplus"));
    setWindowTitle(QStringLiteral("Enlace con Contaplus"));
    // The boxes come first because CrearRotulos makes each caption the buddy of its box; the
    // layout functions further down need the controls of all three calls.
    CrearCajas();
    CrearRotulos();
    CrearBotones();

    QGroupBox* carpeta = DisponerCarpeta();
    QGroupBox* datos = DisponerDatos();
    QGroupBox* seleccion = DisponerSeleccion();
    QGroupBox* cuentas = DisponerCuentas();
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnProcesar);
    botones->addWidget(btnSalir);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(carpeta);
    lay->addWidget(datos);
    lay->addWidget(seleccion);
    lay->addWidget(cuentas);
    lay->addLayout(botones);

    // Enter moves along this order; the look-up and folder buttons come last.
    QWidget* orden[] = {comFichero, bdCampo[0], comCampoSeleccion10, bdCampo[10], comCampoSeleccion11, bdCampo[11],
                        bdCampo[6], bdCampo[1], bdCampo[2], bdCampo[3], bdCampo[4], bdCampo[5], bdCampo[7], bdCampo[8],
                        bdCampo[9], btnProcesar, btnSalir, btnBuscar[10], btnBuscar[11], btnAbrir};
    // Each call links one pair, so the array reads as the whole path. Box 6 stands before 7 to 9:
    // leaving it sets their length limit before the user gets to them.
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Has to come before Form_Load, which relies on comFichero_Click to fill the bounds' lists.
    Conectar();
    ConectarTeclas();
    LimpiarEstadoAlPasar(this);
    for (QGroupBox* g : findChildren<QGroupBox*>()) LimpiarEstadoAlPasar(g);

    // The window's load runs when it is created; a failure is reported and
    // the window closes at its first activation.
    if (!Proteger([this] { Form_Load(); })) cargado_ = false;
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

// --- construction ----------------------------------------------------------------------

// The boxes with the lengths their settings take.
void frmEnlaceContaplus::CrearCajas() {
    const auto ajustes = enlace::Ajustes();
    for (int i = 0; i < 12; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("bdCampo_%1").arg(i));
        SeleccionarAlEntrar(c);
        bdCampo[static_cast<std::size_t>(i)] = c;
    }
    bdCampo[0]->setMaxLength(ajustes[0].largo);
    // Alone in its frame, the folder box has no caption of its own.
    bdCampo[0]->setAccessibleName(QStringLiteral("Ruta de la carpeta de enlace"));
    for (int i = 1; i <= 6; ++i) {
        // The length is set before the filter goes on, because the filter takes over the limit the
        // box has at that moment and then cuts a paste only after filtering it.
        bdCampo[static_cast<std::size_t>(i)]->setMaxLength(ajustes[static_cast<std::size_t>(i)].largo);
        FiltroEntero(bdCampo[static_cast<std::size_t>(i)]);
    }
    // The accounts' limit changes with Nivel, so it is the filter's and not the box's.
    for (int i = 7; i <= 9; ++i) {
        FiltroEntero(bdCampo[static_cast<std::size_t>(i)]);
        // This limit holds back typing and pasting only, so a longer account read from the
        // settings is still shown whole.
        LimitarLongitud(bdCampo[static_cast<std::size_t>(i)], ajustes[static_cast<std::size_t>(i)].largo);
    }
    // The bounds filter their keys in the window (digits unless list 10 selects
    // by due date); pasted text is checked by the run.
    bdCampo[10]->setMaxLength(13);
    bdCampo[11]->setMaxLength(13);
}

// The boxes' captions, the bounds' names and look-up buttons.
void frmEnlaceContaplus::CrearRotulos() {
    // Starts at 1: the folder box has no caption, and entry 0 of kRotulos is null.
    for (int i = 1; i <= 11; ++i) {
        const QString texto = i <= 9 ? QString::fromUtf8(kRotulos[i]) : (i == 10 ? QStringLiteral("Desde") : QStringLiteral("Hasta"));
        auto* l = new QLabel(texto, this);
        l->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
        l->setBuddy(bdCampo[static_cast<std::size_t>(i)]);
        etiCampo[static_cast<std::size_t>(i)] = l;
    }
    // Names and look-up buttons are made for the two bounds alone; code that indexes these arrays
    // must keep to 10 and 11.
    for (int i : {10, 11}) {
        auto* n = new QLabel(this);
        n->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        n->setFrameShape(QFrame::Panel);
        n->setFrameShadow(QFrame::Sunken);
        n->setMinimumWidth(320);
        etiNombre[static_cast<std::size_t>(i)] = n;
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("btnBuscar_%1").arg(i));
        b->setToolTip(i == 10 ? QStringLiteral("Busca un número inicial") : QStringLiteral("Busca un número final"));
        b->setFixedWidth(28);
        // A click on the button does not take the focus from the bound's box, so it does not count
        // as leaving it.
        b->setFocusPolicy(Qt::TabFocus);
        btnBuscar[static_cast<std::size_t>(i)] = b;
    }
}

// The folder's picker, the commands, the lists and the hint's timer.
void frmEnlaceContaplus::CrearBotones() {
    btnAbrir = new QPushButton(QStringLiteral("..."), this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setToolTip(QStringLiteral("Busca una carpeta como enlace de Contaplus"));
    btnAbrir->setFixedWidth(28);
    btnProcesar = new QPushButton(QStringLiteral("&Procesar"), this);
    btnProcesar->setObjectName(QStringLiteral("btnProcesar"));
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));

    comFichero = new QComboBox(this);
    comFichero->setObjectName(QStringLiteral("comFichero"));
    comFichero->setAccessibleName(QStringLiteral("Fichero a exportar"));
    comCampoSeleccion10 = new QComboBox(this);
    comCampoSeleccion10->setObjectName(QStringLiteral("comCampoSeleccion10"));
    comCampoSeleccion10->setAccessibleName(QStringLiteral("Campo desde"));
    comCampoSeleccion11 = new QComboBox(this);
    comCampoSeleccion11->setObjectName(QStringLiteral("comCampoSeleccion11"));
    comCampoSeleccion11->setAccessibleName(QStringLiteral("Campo hasta"));

    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar_1"));
    // The timer repeats but is not started here: it runs while a bound has the focus and writes
    // the hint again every 250 ms, so a message that replaces the hint does not hide it for long.
    timerBuscar->setInterval(250);
}

QGroupBox* frmEnlaceContaplus::DisponerCarpeta() {
    auto* carpeta = new QGroupBox(QStringLiteral("Carpeta de Enlace"), this);
    // Adding the controls to the frame's layout makes the frame their parent instead of the
    // window; the other frames take theirs the same way.
    auto* l = new QHBoxLayout(carpeta);
    l->addWidget(bdCampo[0], 1);
    l->addWidget(btnAbrir);
    return carpeta;
}

QGroupBox* frmEnlaceContaplus::DisponerDatos() {
    auto* datos = new QGroupBox(QStringLiteral("Datos a Exportar"), this);
    (new QHBoxLayout(datos))->addWidget(comFichero);
    return datos;
}

// The two bounds, each with its list, box, look-up button and name.
QGroupBox* frmEnlaceContaplus::DisponerSeleccion() {
    auto* seleccion = new QGroupBox(QStringLiteral("Selección de datos"), this);
    auto* l = new QGridLayout(seleccion);
    int fila = 0;
    for (int i : {10, 11}) {
        const auto k = static_cast<std::size_t>(i);
        l->addWidget(i == 10 ? comCampoSeleccion10 : comCampoSeleccion11, fila, 0);
        l->addWidget(etiCampo[k], fila, 1);
        l->addWidget(bdCampo[k], fila, 2);
        l->addWidget(btnBuscar[k], fila, 3);
        l->addWidget(etiNombre[k], fila, 4);
        ++fila;
    }
    // The name at the end of the row takes the spare width.
    l->setColumnStretch(4, 1);
    return seleccion;
}

// The accounts in two columns of five.
QGroupBox* frmEnlaceContaplus::DisponerCuentas() {
    auto* cuentas = new QGroupBox(QStringLiteral("Definición de Cuentas"), this);
    auto* l = new QGridLayout(cuentas);
    const int orden[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int n = 0; n < 9; ++n) {
        const auto k = static_cast<std::size_t>(orden[n]);
        // Fills downwards: box 5 (n = 4) goes to row 4, columns 0 and 1, box 6 (n = 5) to row 0,
        // columns 2 and 3, and box 9 ends the second column in row 3.
        l->addWidget(etiCampo[k], n % 5, (n / 5) * 2);
        l->addWidget(bdCampo[k], n % 5, (n / 5) * 2 + 1);
    }
    return cuentas;
}

void frmEnlaceContaplus::Conectar() {
    // --- events
    connect(comFichero, &QComboBox::currentIndexChanged, this, [this] { Omitir([this] { comFichero_Click(); }); });
    // The signal also fires when a list is cleared, with no item current, so the handler must cope
    // with an empty text.
    connect(comCampoSeleccion10, &QComboBox::currentIndexChanged, this, [this] { comCampoSeleccion_Click(10); });
    connect(comCampoSeleccion11, &QComboBox::currentIndexChanged, this, [this] { comCampoSeleccion_Click(11); });
    for (int i = 0; i < 12; ++i) {
        // The index is captured by value, as the loop's variable is gone by the time the handlers
        // run.
        AlSalirDelCampo(bdCampo[static_cast<std::size_t>(i)], [this, i] { bdCampo_LostFocus(i); });
        new AlEntrar(bdCampo[static_cast<std::size_t>(i)], [this, i] { bdCampo_GotFocus(i); });
    }
    for (int i : {10, 11})
        connect(btnBuscar[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Proteger([this, i] { Buscar(i); }); });
    // Commands run under Proteger, which reports an error to the user, while the refresh of the
    // lists above runs under Omitir, which passes over it.
    connect(btnAbrir, &QPushButton::clicked, this, [this] { Proteger([this] { btnAbrir_Click(); }); });
    connect(btnProcesar, &QPushButton::clicked, this, [this] { Proteger([this] { btnProcesar_Click(); }); });
    connect(btnSalir, &QPushButton::clicked, this, [this] { Cerrar(); });
    // The file's name is read at each tick, so the hint follows a change in the list.
    connect(timerBuscar, &QTimer::timeout, this,
            [this] { EscribirMensajeEstado(QStringLiteral("  F4 Buscar ") + comFichero->currentText()); });
}

void frmEnlaceContaplus::ConectarTeclas() {
    VistaPreviaTeclado(
        this,
        [this](QKeyEvent* k) {
            if (EsAtajoDe(k, "salir")) {
                Cerrar();
                return true;
            }
            QWidget* foco = focusWidget();
            // With the focus outside the two bounds this gives -1, and the key is left to the
            // Enter and Esc handling.
            const int limite = foco == bdCampo[10] ? 10 : foco == bdCampo[11] ? 11 : -1;
            if (limite < 0) return IntroEscape(k);
            if (k->key() == Qt::Key_F4) {
                Proteger([this, limite] { Buscar(limite); });
                return true;
            }
            // Both bounds take digits only unless list 10 selects by due date.
            const QString t = k->text();
            // Only printable characters without Ctrl or Alt are judged, so Backspace (8), Enter
            // (13) and shortcuts such as Ctrl+C go through. A letter is swallowed here by
            // returning true before the box sees it.
            if (!PorVencimiento(10) && t.size() == 1 && t[0].unicode() >= 32 &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && FiltrarTeclaEntera(t[0].unicode()) == 0)
                return true;
            return IntroEscape(k);
        },
        [](const QKeyEvent* k) {
            // The two keys that the function above turns into commands. F4 is named here whatever
            // control has the focus, though the function above acts on it in a bound only.
            return k->key() == Qt::Key_F4 || EsAtajoDe(k, "salir");
        });
}

void frmEnlaceContaplus::Registrar() {
    // The window is built without a parent, whatever widget is offered; Cerrar works with or
    // without a child window around it.
    RegistrarVentana(QStringLiteral("frmEnlaceContaplus"), [](QWidget*) -> QWidget* { return new frmEnlaceContaplus; });
}

void frmEnlaceContaplus::Form_Load() {
    cargado_ = true;
    BaseDatosCompartida();  // the company's database, opened when none is
    CargarConfiguracion();
}

void frmEnlaceContaplus::CargarConfiguracion() {
    // The tables there must be dBASE tables; a missing one is offered at the run.
    enlace::ComprobarTablas(QDir::currentPath());
    comFichero->clear();
    // The first item added to the empty list becomes the current one, which fires comFichero_Click
    // and fills the bounds' lists; the later items change nothing there.
    for (const QString& f : enlace::Ficheros()) comFichero->addItem(f);
    comFichero->setCurrentIndex(0);
    // The bounds, 10 and 11, have no stored setting and start empty.
    for (int i = 0; i < 10; ++i) bdCampo[static_cast<std::size_t>(i)]->setText(enlace::LeerAjuste(i));
}

// Called from btnProcesar_Click alone, so changes to the boxes are dropped when the window is
// closed without a run.
void frmEnlaceContaplus::GuardarConfiguracion() {
    for (int i = 0; i < 10; ++i) enlace::GuardarAjuste(i, bdCampo[static_cast<std::size_t>(i)]->text());
}

void frmEnlaceContaplus::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown many times; it is centred the first time only, so that it stays where
    // the user has moved it.
    if (!centrada_) {
        centrada_ = true;
        CentrarFormulario(this);
    }
    // Closing is put off until the event loop runs again, because the window is still being shown
    // at this point.
    if (!cargado_) QTimer::singleShot(0, this, [this] { Cerrar(); });
}

void frmEnlaceContaplus::Cerrar() {
    // Inside the work area it is the child window around this widget that has to close, or its
    // empty frame would be left behind.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

bool frmEnlaceContaplus::PorVencimiento(int lista) const {
    // Compares the text on show, so an empty list counts as not being by due date.
    return (lista == 10 ? comCampoSeleccion10 : comCampoSeleccion11)->currentText() == enlace::kVencimiento;
}

void frmEnlaceContaplus::comFichero_Click() {
    const QStringList campos = enlace::SeleccionDe(comFichero->currentText()).campos;
    // Both bounds are offered the same fields and start on the first. These changes fire
    // comCampoSeleccion_Click for each list, which brings its button and name up to date.
    for (QComboBox* lista : {comCampoSeleccion10, comCampoSeleccion11}) {
        lista->clear();
        lista->addItems(campos);
        lista->setCurrentIndex(campos.isEmpty() ? -1 : 0);
    }
}

void frmEnlaceContaplus::comCampoSeleccion_Click(int indice) {
    // A due date is typed as it is: there is no record to look up and no name to show, so both
    // controls go.
    const bool ver = !PorVencimiento(indice);
    btnBuscar[static_cast<std::size_t>(indice)]->setVisible(ver);
    etiNombre[static_cast<std::size_t>(indice)]->setVisible(ver);
}

void frmEnlaceContaplus::bdCampo_GotFocus(int indice) {
    // The hint appears at the first tick, a quarter of a second after the box is entered.
    if (indice == 10 || indice == 11) timerBuscar->start();
}

void frmEnlaceContaplus::bdCampo_LostFocus(int indice) {
    // Each step that fails is skipped, the others still run.
    if (indice == 6) {
        Omitir([this] {
            const QString t = bdCampo[6]->text();
            if (t.isEmpty()) return;
            const int n = AEntero(t);
            // A level of 8 lets 8 characters into each of the three subaccount boxes. An empty
            // level keeps the limits as they were, and a level set by the load does not come
            // through here, so the settings' lengths hold until box 6 is left.
            for (int i = 7; i <= 9; ++i) LimitarLongitud(bdCampo[static_cast<std::size_t>(i)], std::max(0, n));
        });
        return;
    }
    if (indice != 10 && indice != 11) return;
    // By due date the name is hidden, so it is not looked up.
    if (!PorVencimiento(indice)) {
        Omitir([this, indice] {
            const QString texto = enlace::DescripcionLimite(comFichero->currentText(), bdCampo[static_cast<std::size_t>(indice)]->text());
            etiNombre[static_cast<std::size_t>(indice)]->setText(texto);
        });
    }
    // The timer has to stop as well, or its next tick would write the hint back after the message
    // is cleared.
    timerBuscar->stop();
    LimpiarMensajeEstado();
}

void frmEnlaceContaplus::Buscar(int indice) {
    // The file chosen decides the table searched and the two fields used. The bound's box and its
    // name go along as the controls the look-up works on.
    const enlace::Seleccion s = enlace::SeleccionDe(comFichero->currentText());
    AbrirBuscar(bdCampo[static_cast<std::size_t>(indice)], etiNombre[static_cast<std::size_t>(indice)], s.tabla, s.campo1,
                s.campo2, false, QString(), false);
}

void frmEnlaceContaplus::btnAbrir_Click() {
    // The chooser puts the current folder back to the program's, where the two tables are.
    ElegirCarpeta(bdCampo[0]);
}

void frmEnlaceContaplus::btnProcesar_Click() {
    // Both bounds are required; CampoObligatorio has already told the user and moved the focus
    // when it returns true.
    if (CampoObligatorio(bdCampo[10], etiCampo[10], windowTitle())) return;
    if (CampoObligatorio(bdCampo[11], etiCampo[11], windowTitle())) return;
    const QString fichero = comFichero->currentText();
    if (Mensaje(QStringLiteral("¿Confirma el inicio del proceso?"), ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) !=
        ui::Respuesta::Si)
        return;
    // Nothing has been stored yet, so a refusal up to here leaves the settings as they were.
    if (!TablasPreparadas()) return;
    // Saved before the run, so the settings are kept even when the export fails.
    GuardarConfiguracion();
    enlace::Peticion p;
    p.fichero = fichero;
    // List 10 alone decides how both bounds are read, as it does for their key filter.
    p.modo = comCampoSeleccion10->currentText();
    p.desde = bdCampo[10]->text();
    p.hasta = bdCampo[11]->text();
    auto texto = [this](int i) { return bdCampo[static_cast<std::size_t>(i)]->text(); };
    // The position in the list is the box's number: 0 the folder, 6 the level, 7 to 9 the
    // subaccounts.
    p.cuentas = {texto(0), texto(1), texto(2), texto(3), texto(4), texto(5), texto(6), texto(7), texto(8), texto(9)};
    int pasados = 0;
    {
        // The guard's block ends before the closing message, so the wait pointer is gone when the
        // message appears, and also when the run throws.
        ui::PunteroEsperaGuard espera;
        pasados = enlace::EjecutarEnlace(p);
    }
    Mensaje(enlace::MensajeFinal(pasados, fichero), ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
}

// True when the run may start: either no table is missing or the missing ones have just been made.
// A name already taken, a No from the user or a failed creation gives false, and btnProcesar_Click
// then stops.
bool frmEnlaceContaplus::TablasPreparadas() {
    // The run's tables live in the working folder; a new office has none.
    const QString carpeta = QDir::currentPath();
    const QStringList faltan = enlace::TablasQueFaltan(carpeta);
    if (faltan.isEmpty()) return true;
    // A folder of a table's name: no table can be made there, so none is offered.
    try {
        enlace::ComprobarNombresLibres(carpeta);
    } catch (const ErrorSistema& e) {
        // Caught here and not left to Proteger, so the user gets the error's own text and the
        // caller a plain false.
        Mensaje(e.Descripcion(), ui::Botones::Aceptar, ui::Icono::Exclamacion, windowTitle());
        return false;
    }
    if (Mensaje(enlace::PreguntaTablasQueFaltan(faltan, carpeta), ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) !=
        ui::Respuesta::Si)
        return false;
    try {
        // The guard belongs to the try block, so the pointer is back to normal before the message
        // of the catch below.
        ui::PunteroEsperaGuard espera;
        enlace::CrearTablasQueFaltan(carpeta);
    } catch (const ErrorSistema& e) {
        // Names the tables found missing before the attempt, the folder and the reason for the
        // failure.
        Mensaje(enlace::MensajeTablasNoCreadas(faltan, carpeta, e.Descripcion()), ui::Botones::Aceptar, ui::Icono::Exclamacion,
                windowTitle());
        return false;
    }
    return true;
}
