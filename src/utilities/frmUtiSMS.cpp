/*
 * Sends a text message to a list of recipients, shows the account's balance and keeps reusable
 * message templates. The constructor creates the controls, lays them out, connects them and only
 * then runs Form_Load, which fills the account boxes from the stored options. Balance and send
 * requests go through one ClienteSMS, whose signals bring the answers later, so the handlers
 * return before the result is known. Activating the window schedules Form_Activate, which either
 * closes it and opens the options, when the password or the sender is missing, or asks for the
 * balance and takes over a recipient left in DestinatarioInicio.
 */
#include "utilities/frmUtiSMS.h"

#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/RejillaEditable.h"
#include "gui/modAyuda.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

namespace {

// Added first by inicio_plantilla, so it sits at index 0, the position cmbPlantilla_Click takes as
// "no template chosen".
const QString kSeleccionar = QStringLiteral("Seleccionar...");
// Where the account and the address are set: the options window's SMS page.
const QString kRutaConfiguracion = QStringLiteral("Utilidades › Opciones Generales › SMS");
// Zero-based index in the options window's "tabFichero", so it means the third page and must
// follow any change in the order of the pages there.
constexpr int kPestanaSMS = 2;

// A multi-line box that takes at most longitud characters, typed or pasted:
// what comes in beyond that is cut where it came in.
void LimitarTexto(QPlainTextEdit* caja, int longitud) {
    // Works on the end of the inserted piece, not the end of the text. With a limit of 1000 and
    // 998 characters present, inserting 5 at position 10 gives an excess of 3: fin is 15 and
    // characters 12 to 15 go, so the first 2 inserted stay. The removal raises the signal again,
    // but by then there is no excess and the handler returns.
    QObject::connect(caja->document(), &QTextDocument::contentsChange, caja, [caja, longitud](int posicion, int, int anadidos) {
        const int sobran = static_cast<int>(caja->toPlainText().size()) - longitud;
        if (sobran <= 0 || anadidos <= 0) return;
        QTextCursor c(caja->document());
        const int fin = posicion + anadidos;
        // The max keeps the cut inside what was just inserted, so text that stood before the
        // insertion point is not touched even when the excess is larger than the insertion.
        c.setPosition(std::max(posicion, fin - sobran));
        c.setPosition(fin, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& consejo = QString()) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    if (!consejo.isEmpty()) b->setToolTip(consejo);
    return b;
}

// The index only forms the object name, "bdCampo_2" for 2; the caller still has to store the
// pointer in the matching member.
QLineEdit* Caja(QWidget* padre, int indice, int longitud) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    LimitarLongitud(c, longitud);
    return c;
}

}  // namespace

// The Qt::Window flag makes this a top-level window even when a parent is given.
frmUtiSMS::frmUtiSMS(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmUtiSMS"));
    setWindowTitle(QStringLiteral("Enviar SMS"));
    // Closing also destroys the window, and with it the client and the controls, which are its
    // children. The deletion is deferred to the event loop, which is why Form_Activate can still
    // call a method after close().
    setAttribute(Qt::WA_DeleteOnClose);
    cliente_ = new ClienteSMS(this);

    // The four creation steps come before the layout and the connections because those use the
    // member pointers directly, without testing for null.
    CrearBarra();
    CrearMensaje();
    CrearDestinatarios();
    CrearBotones();

    // The layout: the message and its counters, the templates and the account
    // on the left; the recipients on the right.
    QLayout* izquierda = DisponerIzquierda();
    QLayout* derecha = DisponerDerecha();
    auto* cuerpo = new QHBoxLayout;
    // Only the left side gets a stretch factor and the grid has a fixed width, so extra width goes
    // to the message.
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(derecha);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(toolFichero);
    auto* margen = new QVBoxLayout;
    margen->setContentsMargins(9, 9, 9, 9);
    margen->addLayout(cuerpo, 1);
    lay->addLayout(margen, 1);
    lay->addWidget(PanelFichero);
    resize(760, 480);

    // Connected before loading, so the texts that Form_Load puts in the account boxes already pass
    // through CambioCaja.
    Conectar();

    Proteger([this] { Form_Load(); });
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

// --- construction ----------------------------------------------------------------------

// The bar and its own status panel, where the bar's hints go.
void frmUtiSMS::CrearBarra() {
    // The panel is made before the bar because the bar's hint callback captures its label.
    PanelFichero = CrearPanelFichero(this);
    auto* panel1 = PanelFichero->findChild<QLabel*>(QStringLiteral("PanelFichero_1"));

    // With the separator counted, the positions are 1 for the configuration, 3 for the help and 4
    // for the exit, as Pista expects.
    toolFichero = CrearBarraFichero(this,
                                    {{"configuracion"}, kSeparadorBarra, {"ayuda", "   Ayuda   "}, {"salir", "  Salir  ", "Salir", "F8"}},
                                    [this](const QString& clave) { toolFichero_ButtonClick(clave); }, &frmUtiSMS::Pista,
                                    [panel1](const QString& texto) { panel1->setText(texto); });
}

// The message, the account's boxes and the counters.
void frmUtiSMS::CrearMensaje() {
    bdCampo1 = new QPlainTextEdit(this);
    bdCampo1->setObjectName(QStringLiteral("bdCampo_1"));
    bdCampo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of entering a tab character in the message.
    bdCampo1->setTabChangesFocus(true);
    LimitarTexto(bdCampo1, kLongitudMensajeSMS);
    bdCampo2 = Caja(this, 2, 100);
    bdCampo3 = Caja(this, 3, 100);
    CajaContrasena(bdCampo3);
    bdCampo4 = Caja(this, 4, 11);

    // The number is both the index in etiCampo and the end of the object name. These texts stay
    // until something changes: ContarMensaje rewrites 6 to 10 at the first edit of the message,
    // and 11 waits for a balance to arrive.
    const std::pair<int, const char*> contadores[] = {{11, "Saldo SMS: 0"},
                                                       {10, "0 mensajes SMS"},
                                                       {9, "0 caracteres SMS"},
                                                       {8, "160 caracteres SMS restantes"},
                                                       {7, "0 caracteres totales"},
                                                       {6, "1000 caracteres totales restantes"}};
    for (const auto& [i, texto] : contadores) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
        etiCampo[i] = l;
    }
}

void frmUtiSMS::CrearDestinatarios() {
    RejillaEditable::Configuracion c;
    c.nombreCaja = QStringLiteral("txtDestinatarios");
    c.limites = {{0, 0}};  // one column, no limit
    c.nombreMarco = QStringLiteral("Pic1");
    gridDestinatarios = new RejillaEditable(std::move(c), this);
    gridDestinatarios->setObjectName(QStringLiteral("gridDestinatarios"));
    gridDestinatarios->horizontalHeader()->hide();
    gridDestinatarios->verticalHeader()->setMinimumSectionSize(ui::PixelesDeTwips(270));
    gridDestinatarios->verticalHeader()->setDefaultSectionSize(ui::PixelesDeTwips(270));
    gridDestinatarios->EstablecerAlineacion(Qt::AlignLeft | Qt::AlignTop);
    gridDestinatarios->setColumnCount(1);
    gridDestinatarios->setColumnWidth(0, ui::PixelesDeTwips(3400));
    gridDestinatarios->setFixedWidth(ui::PixelesDeTwips(3400) + 24);
}

// The templates and the commands, the recharge picture.
void frmUtiSMS::CrearBotones() {
    cmbPlantilla = new QComboBox(this);
    cmbPlantilla->setObjectName(QStringLiteral("cmbPlantilla"));
    // Editable, but with NoInsert: text typed here and confirmed with Enter is not added to the
    // list, which keeps only what inicio_plantilla put there.
    cmbPlantilla->setEditable(true);
    cmbPlantilla->setInsertPolicy(QComboBox::NoInsert);

    btnSMS = Boton(this, QStringLiteral("btnSMS"), QStringLiteral(" Enviar SMS"));
    btnSaldo = Boton(this, QStringLiteral("btnSaldo"), QStringLiteral("Saldo"));
    btnLimpiar = Boton(this, QStringLiteral("btnLimpiar"), QStringLiteral("Limpiar"));
    cmdGuardar = Boton(this, QStringLiteral("cmdGuardar"), QStringLiteral("&Guardar plantilla"));
    cmdEliminar = Boton(this, QStringLiteral("cmdEliminar"), QStringLiteral("&Eliminar plantilla"));
    cSMS = Boton(this, QStringLiteral("cSMS"), QStringLiteral("&Importar suscritos"));
    btnLineaNueva = Boton(this, QStringLiteral("btnLineaNueva"), QStringLiteral(" Nueva Línea"), QStringLiteral("Nueva Línea (F5)"));
    btnLineaBorrar = Boton(this, QStringLiteral("btnLineaBorrar"), QStringLiteral(" Borrar Línea"), QStringLiteral("Borrar Línea"));
    // Both start disabled. Saving is enabled by CambioCaja once there is message text, deleting by
    // cmbPlantilla_Click once a template is chosen.
    cmdGuardar->setEnabled(false);
    cmdEliminar->setEnabled(false);

    Picture1 = new QLabel(QStringLiteral("      RECARGA"), this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so eventFilter watches its mouse releases and calls
    // Picture1_Click.
    Picture1->installEventFilter(this);
}

// The layout is returned without an owner; the constructor's addLayout takes it over. The same
// holds for DisponerDerecha.
QLayout* frmUtiSMS::DisponerIzquierda() {
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Mensaje:"), this));
    izquierda->addWidget(bdCampo1, 1);
    auto* cuentas = new QGridLayout;
    // Fills the cells from 10 downwards, three to a row: 10, 9 and 8 go to row 0, then 7 and 6 to
    // row 1, columns 0 and 1. Label 11, the balance, is placed further down beside the buttons.
    for (int i = 6; i <= 10; ++i) cuentas->addWidget(etiCampo[i], (10 - i) / 3, (10 - i) % 3);
    izquierda->addLayout(cuentas);
    auto* plantillas = new QHBoxLayout;
    plantillas->addWidget(cmbPlantilla, 1);
    plantillas->addWidget(cmdGuardar);
    plantillas->addWidget(cmdEliminar);
    izquierda->addLayout(plantillas);
    auto* cuenta = new QGridLayout;
    cuenta->addWidget(new QLabel(QStringLiteral("Usuario:"), this), 0, 0);
    cuenta->addWidget(bdCampo2, 0, 1);
    cuenta->addWidget(new QLabel(QStringLiteral("Contraseña:"), this), 1, 0);
    cuenta->addWidget(bdCampo3, 1, 1);
    cuenta->addWidget(new QLabel(QStringLiteral("Remitente:"), this), 2, 0);
    cuenta->addWidget(bdCampo4, 2, 1);
    cuenta->addWidget(new QLabel(QStringLiteral("Max. 11 Dígitos alfanuméricos."), this), 2, 2);
    izquierda->addLayout(cuenta);
    auto* envio = new QHBoxLayout;
    envio->addWidget(btnSMS);
    envio->addWidget(btnSaldo);
    envio->addWidget(btnLimpiar);
    envio->addStretch(1);
    envio->addWidget(etiCampo[11]);
    envio->addWidget(Picture1);
    izquierda->addLayout(envio);

    return izquierda;
}

QLayout* frmUtiSMS::DisponerDerecha() {
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Destinatarios:"), this));
    derecha->addWidget(gridDestinatarios, 1);
    derecha->addWidget(btnLineaNueva);
    derecha->addWidget(btnLineaBorrar);
    derecha->addWidget(cSMS);

    return derecha;
}

void frmUtiSMS::Conectar() {
    // Makes a slot out of a member function, run inside Proteger. The pointer is captured by value
    // because the slot outlives this method.
    const auto trampa = [this](void (frmUtiSMS::*f)()) { return [this, f] { Proteger([&] { (this->*f)(); }); }; };
    connect(btnSMS, &QPushButton::clicked, this, trampa(&frmUtiSMS::btnSMS_Click));
    connect(btnSaldo, &QPushButton::clicked, this, trampa(&frmUtiSMS::btnSaldo_Click));
    connect(btnLimpiar, &QPushButton::clicked, this, trampa(&frmUtiSMS::btnLimpiar_Click));
    connect(cmdGuardar, &QPushButton::clicked, this, trampa(&frmUtiSMS::cmdGuardar_Click));
    connect(cmdEliminar, &QPushButton::clicked, this, trampa(&frmUtiSMS::cmdEliminar_Click));
    connect(cSMS, &QPushButton::clicked, this, trampa(&frmUtiSMS::cSMS_Click));
    connect(btnLineaNueva, &QPushButton::clicked, this, trampa(&frmUtiSMS::nueva_linea));
    connect(btnLineaBorrar, &QPushButton::clicked, this, trampa(&frmUtiSMS::borra_linea));
    // The activated signal comes only from a choice by the user, so refilling the list or setting
    // its index in inicio_plantilla does not overwrite the message. It also comes when the same
    // entry is chosen again, which reloads that template.
    connect(cmbPlantilla, &QComboBox::activated, this, [this](int i) { Proteger([&] { cmbPlantilla_Click(i); }); });
    connect(bdCampo1, &QPlainTextEdit::textChanged, this, [this] {
        ContarMensaje();
        CambioCaja();
    });
    for (QLineEdit* caja : {bdCampo2, bdCampo3, bdCampo4}) connect(caja, &QLineEdit::textChanged, this, [this] { CambioCaja(); });

    connect(cliente_, &ClienteSMS::SaldoRecibido, this,
            [this](const QString& saldo) { etiCampo[11]->setText(QStringLiteral("Saldo SMS: ") + saldo); });
    // Told only when the user asked: the activation's request fails silently.
    connect(cliente_, &ClienteSMS::SaldoFallido, this, [this](const ResultadoEnvioSMS& r) {
        // Reads the flag and clears it in one step, so a request by the user leads to one message
        // at most and later silent failures stay silent.
        if (!std::exchange(avisarSaldo_, false)) return;
        Mensaje(TextoFalloSaldo(r), ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
    });
    // A balance that arrives also ends the user's request; otherwise the flag would stay set and a
    // later failure from an activation would be told.
    connect(cliente_, &ClienteSMS::SaldoRecibido, this, [this] { avisarSaldo_ = false; });
    connect(cliente_, &ClienteSMS::EnvioTerminado, this, [this](const ResultadoEnvioSMS& r) {
        // This signal is what ends the wait begun in btnSMS_Click, whether the send worked or not;
        // the result's text tells which.
        btnSMS->setEnabled(true);
        Mensaje(TextoResultadoEnvio(r), ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
    });

    VistaPreviaTecladoProtegida(
        this, [this](QKeyEvent* k) { return Tecla(k); },
        [](const QKeyEvent* k) {
            // The keypad flag is masked out so that it does not count as a modifier; Tecla does
            // the same.
            const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            return (k->key() == Qt::Key_F8 && m == Qt::NoModifier) || EsAtajoDe(k, "salir") || k->key() == Qt::Key_F5;
        });
}

void frmUtiSMS::Registrar() {
    // A window of its own, never a child of the opener.
    RegistrarVentana(QStringLiteral("frmUtiSMS"), [](QWidget*) -> QWidget* { return new frmUtiSMS; });
}

QString frmUtiSMS::Pista(int posicion) {
    switch (posicion) {
    case 1: return QStringLiteral("Configuración para enviar SMS.");
    case 3: return QStringLiteral("Ayuda.");
    case 4: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    default: return QString();
    }
}

void frmUtiSMS::Form_Load() {
    // These boxes are what the requests read, so an edit takes effect for this window at once, but
    // nothing in this class writes it back to the options.
    bdCampo2->setText(LeerOpcion(QStringLiteral("UsuarioSMS")));
    // An empty value is no error at this point; Form_Activate tests the boxes once the window is
    // active.
    bdCampo3->setText(LeerContrasenaSMS().valor);
    bdCampo4->setText(LeerOpcion(QStringLiteral("RemitenteSMS")));
    CentrarFormulario(this);
    // Leaves one row to type in, and the next line makes it the current one.
    gridDestinatarios->Vaciar(1);
    gridDestinatarios->setCurrentCell(0, 0);
    inicio_plantilla();
}

// Rebuilds the list from the stored templates, at loading and after each save or deletion. The
// selection goes back to index 0, so the delete button has to go off with it.
void frmUtiSMS::inicio_plantilla() {
    cmbPlantilla->clear();
    cmbPlantilla->addItem(kSeleccionar);
    cmbPlantilla->setCurrentIndex(0);
    cmdEliminar->setEnabled(false);
    cmbPlantilla->addItems(LeerPlantillas());
}

bool frmUtiSMS::event(QEvent* e) {
    // Every activation, also coming back from another window; run once the
    // activation is over, so a message or a close happens outside it.
    if (e->type() == QEvent::WindowActivate && !activando_) {
        // The flag merges activations until Form_Activate has ended. Without it, closing the
        // message box shown there would activate this window again and queue another run. The
        // timer has this window as its context, so a pending call is dropped if the window is
        // destroyed first.
        activando_ = true;
        QTimer::singleShot(0, this, [this] {
            Proteger([this] { Form_Activate(); });
            activando_ = false;
        });
    }
    return QWidget::event(e);
}

bool frmUtiSMS::eventFilter(QObject* o, QEvent* e) {
    if (o == Picture1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Proteger([this] { Picture1_Click(); });
        // Returning true consumes the release; other buttons and other events go on to the base
        // class.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void frmUtiSMS::Form_Activate() {
    // Tests what the boxes hold now, not the stored options, so clearing the password or the
    // sender and coming back from another window closes this one too. An empty user name does not
    // close it; PedirSaldo reports that when the user asks for the balance.
    if (bdCampo3->text().isEmpty() || bdCampo4->text().isEmpty()) {
        // No balance is asked for: the window closes at once.
        Mensaje(QStringLiteral("     Para acceder a la utilidad") + QLatin1Char('\r') + QStringLiteral("cree su Usuario y Contraseña en") +
                    QLatin1Char('\r') + QStringLiteral("   ") + kRutaConfiguracion + QLatin1Char(' '),
                ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
        // A modal window closes first: the options then open in the work area.
        close();
        // Still valid after close(), since the deletion waits for the event loop. The argument
        // true asks for the SMS page.
        abre_configuracion_sms(true);
        return;
    }
    // Runs at each activation that gets this far, so the balance is refreshed on coming back from
    // another window, with failures kept silent.
    PedirSaldo(false);
    // A recipient handed over for this window replaces the whole list. It is cleared after use,
    // because the next activation would otherwise wipe the recipients typed since.
    if (!DestinatarioInicio.isEmpty()) {
        gridDestinatarios->Vaciar(1);
        gridDestinatarios->PonerTexto(0, 0, DestinatarioInicio);
        gridDestinatarios->setCurrentCell(0, 0);
        DestinatarioInicio.clear();
        bdCampo1->setFocus();
    }
}

// Gives the service's base address, or nullopt when the stored one is rejected, which shows as a
// non-empty error text. With avisar the user is told why and where to set it; without it the
// caller just stops. The options are read at each call, so a corrected address works without
// reopening the window.
std::optional<QUrl> frmUtiSMS::Base(bool avisar) {
    const DireccionServicioSMS d = ComprobarDireccionSMS(LeerDireccionSMS());
    if (!d.error.isEmpty()) {
        if (avisar)
            Mensaje(d.error + QStringLiteral("\nSe configura en ") + kRutaConfiguracion + QLatin1Char('.'), ui::Botones::Aceptar,
                    ui::Icono::Informacion, kTituloAplicacion);
        return std::nullopt;
    }
    return d.base;
}

void frmUtiSMS::ContarMensaje() {
    // The length is in UTF-16 units: "Hola" counts 4, a line break 1 and an emoji outside the
    // basic plane 2. LimitarTexto measures the same way, so the limit and the counters agree.
    const ContadorSMS c = ContarSMS(static_cast<int>(bdCampo1->toPlainText().size()));
    etiCampo[10]->setText(QString::number(c.mensajes) + QStringLiteral(" mensajes SMS"));
    etiCampo[9]->setText(QString::number(c.caracteres) + QStringLiteral(" caracteres SMS"));
    etiCampo[8]->setText(QString::number(c.restantes) + QStringLiteral(" caracteres SMS restantes"));
    etiCampo[7]->setText(QString::number(c.total) + QStringLiteral(" caracteres totales"));
    etiCampo[6]->setText(QString::number(c.totalRestantes) + QStringLiteral(" caracteres totales restantes"));
}

// Called for the account boxes too, but only the message text decides; a message of blanks alone
// counts as text.
void frmUtiSMS::CambioCaja() { cmdGuardar->setEnabled(!bdCampo1->toPlainText().isEmpty()); }

// Rows are passed on as they stand, empty ones included; ListaDestinatarios turns them into the
// single text that the request carries.
QString frmUtiSMS::Destinatarios() const {
    QStringList filas;
    for (int f = 0; f < gridDestinatarios->rowCount(); ++f) filas << gridDestinatarios->Texto(f, 0);
    return ListaDestinatarios(filas);
}

void frmUtiSMS::btnSMS_Click() {
    // Comes before Destinatarios reads the rows, so that a recipient still being edited is
    // included.
    gridDestinatarios->Confirmar();
    const auto base = Base(true);
    // Leaves before the button is disabled. In the other order a bad address would leave it
    // disabled, as no answer would come to enable it again.
    if (!base) return;
    // One send at a time: the button comes back when the answer is told.
    btnSMS->setEnabled(false);
    cliente_->Enviar(PeticionEnvioSMS(*base, bdCampo2->text(), bdCampo3->text(), bdCampo4->text(), bdCampo1->toPlainText(),
                                      Destinatarios()));
}

void frmUtiSMS::btnSaldo_Click() { PedirSaldo(true); }

void frmUtiSMS::PedirSaldo(bool avisar) {
    // At activation an incomplete account leaves the balance as it is; asked
    // for by the user, what is missing is told.
    const auto base = Base(avisar);
    if (!base) return;
    if (avisar && (bdCampo2->text().isEmpty() || bdCampo3->text().isEmpty())) {
        Mensaje(QStringLiteral("Escriba el usuario y la contraseña del servicio de SMS.\nSe configuran en ") + kRutaConfiguracion +
                    QLatin1Char('.'),
                ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
        (bdCampo2->text().isEmpty() ? bdCampo2 : bdCampo3)->setFocus();
        return;
    }
    // A request still pending from the activation now tells its failure too.
    if (avisar) avisarSaldo_ = true;
    // The flag is set after the early returns, so a request that never goes out cannot make a
    // later silent failure speak, and before this call, so it is already in place when the answer
    // comes.
    cliente_->PedirSaldo(PeticionSaldoSMS(*base, bdCampo2->text(), bdCampo3->text()));
}

void frmUtiSMS::btnLimpiar_Click() {
    // Clearing raises textChanged, which resets the counters and disables the save button; the
    // account, the recipients and the chosen template stay.
    bdCampo1->clear();
    bdCampo1->setFocus();
}

// Position 0 is the "Seleccionar..." entry: it only disables deletion and leaves the message
// alone. From 1 on, the template replaces the whole message, and the change signal updates the
// counters and enables saving.
void frmUtiSMS::cmbPlantilla_Click(int posicion) {
    if (posicion <= 0) {
        cmdEliminar->setEnabled(false);
        return;
    }
    cmdEliminar->setEnabled(true);
    bdCampo1->setPlainText(cmbPlantilla->itemText(posicion));
}

void frmUtiSMS::cmdGuardar_Click() {
    // Stored before anything is reset: if this throws, the remaining steps are skipped and the
    // message stays in the box.
    GuardarPlantilla(bdCampo1->toPlainText());
    Mensaje(QStringLiteral("Se ha guardado una nueva plantilla"), ui::Botones::Aceptar, ui::Icono::Ninguno, kTituloAplicacion);
    inicio_plantilla();
    cmdGuardar->setEnabled(false);
    bdCampo1->clear();
}

void frmUtiSMS::cmdEliminar_Click() {
    // The template is identified by its text, not its position, and has to be read before
    // inicio_plantilla puts the selection back to the first entry. The message box is not touched.
    EliminarPlantilla(cmbPlantilla->currentText());
    Mensaje(QStringLiteral("Se ha eliminado la plantilla seleccionada"), ui::Botones::Aceptar, ui::Icono::Ninguno, kTituloAplicacion);
    inicio_plantilla();
}

void frmUtiSMS::cSMS_Click() {
    // The import replaces the recipients instead of adding to them. Three telephones give rows 0
    // to 2; with none, the grid is left without rows.
    gridDestinatarios->Vaciar(0);
    const QStringList telefonos = TelefonosSuscritos();
    gridDestinatarios->setRowCount(static_cast<int>(telefonos.size()));
    for (int f = 0; f < telefonos.size(); ++f) gridDestinatarios->PonerTexto(f, 0, telefonos[f]);
}

void frmUtiSMS::nueva_linea() { gridDestinatarios->InsertarLinea(); }

void frmUtiSMS::borra_linea() { gridDestinatarios->EliminarLinea(); }

void frmUtiSMS::Picture1_Click() {
    // Opens the service's own base address, the one the requests use; with a bad address Base has
    // already told the user and nothing opens.
    if (const auto base = Base(true)) AbrirConShell(base->toString());
}

// Reached in two ways. Form_Activate passes true after closing this window, so the options can go
// to the work area even if it was modal. The toolbar passes false with this window still open, and
// then its modality decides where the options are shown.
void frmUtiSMS::abre_configuracion_sms(bool pestanaSMS) {
    // On the SMS page this window has closed first: the options go to the work area.
    const bool modal = windowModality() != Qt::NonModal;
    QWidget* w = CrearVentana(QStringLiteral("frmOpcionesGenerales"));
    // A null result means the window could not be made; the user is told and there is nothing to
    // release.
    if (!w) {
        AvisoNoDisponible(QStringLiteral("Opciones Generales"));
        return;
    }
    // If the tab control is not found the options still open, on their own starting page.
    if (pestanaSMS)
        if (auto* t = w->findChild<QTabWidget*>(QStringLiteral("tabFichero"))) t->setCurrentIndex(kPestanaSMS);
    if (modal && !pestanaSMS) {
        // Over a modal window the work area cannot be reached: a window of its own, modal too.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // A window that is not modal would be blocked by this one. As it stands outside the work
        // area, it deletes itself on closing.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        return;
    }
    MostrarVentanaHija(w);
}

void frmUtiSMS::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("configuracion")) abre_configuracion_sms(false);
    else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
    else if (clave == QLatin1String("salir")) close();
}

// Returns true when the key was used. F5 works with any modifier but only while its button is
// enabled, so key and button agree; F8 and F1 must come without modifiers, so Ctrl+F8, for
// example, closes nothing unless it is the exit shortcut.
bool frmUtiSMS::Tecla(QKeyEvent* k) {
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_F5 && btnLineaNueva->isEnabled()) {
        nueva_linea();
        return true;
    }
    if ((k->key() == Qt::Key_F8 && m == Qt::NoModifier) || EsAtajoDe(k, "salir")) {
        close();
        return true;
    }
    if (k->key() == Qt::Key_F1 && m == Qt::NoModifier) {
        AyudaDeVentana(this);
        return true;
    }
    return false;
}
