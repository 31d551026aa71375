/*
 * Builds the options window from three tab pages and moves values between its controls and the
 * stored settings. The constructor makes the pages, the key filters and the signals, and only then
 * runs Form_Load, which fills the controls. Saving is split: closeEvent calls Form_Unload, which
 * writes the general and regional options, while btnAceptar_Click first checks and writes the SMS
 * account and then closes the window. SMS edits are therefore dropped when the window is closed in
 * another way. A wrong conversion rate keeps a shown window open; the hidden shared instance saves
 * without asking.
 */
#include "shell/frmOpcionesGenerales.h"

#include "core/Opciones.h"
#include "gui/BarraFichero.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "core/modContrasenaSMS.h"
#include "gui/modAccesos.h"
#include "core/modFormato.h"
#include "core/modInicio.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "utilities/modSMS.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The stored spelling of a yes/no option. Form_Load tests for equality with kSi, so a missing or
// differently written value loads as unchecked.
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

QString SiNo(const QCheckBox* c) { return c->isChecked() ? kSi : kNo; }

// The keys of the picture combo's entries, in order; the last has no picture.
const char* const kMonedas[] = {"Euros", "Pesetas", "Pesos", "Dolares", "Bolivares", "Guaranies", "Reales", "Soles", "Ninguno"};

// Opens a dialog by its registered name, modally.
void AbrirDialogo(const QString& nombre, QWidget* padre) {
    AperturaModal d(nombre, padre);
    if (d) d.Ejecutar();
    else AvisoNoDisponible(nombre);
}

// Makes the box for one position of bdCampo. The index goes into the object name (7 gives
// "bdCampo_7"), and the caller must put the box at that same position, because the filters, the
// load and the save address it by number.
QLineEdit* Caja(QWidget* padre, int indice, int largo, Qt::Alignment alineacion = Qt::AlignLeft) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    c->setMaxLength(largo);
    c->setAlignment(alineacion | Qt::AlignVCenter);
    SeleccionarAlEntrar(c);
    return c;
}

// The caption is decoded as UTF-8 because several captions carry accents, as in "Imágenes de
// Artículos"; read as Latin-1, each accented letter would become two wrong characters. The object
// names passed in are plain ASCII.
QCheckBox* Casilla(QWidget* padre, const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

}  // namespace

frmOpcionesGenerales::frmOpcionesGenerales(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmOpcionesGenerales"));
    setWindowTitle(QStringLiteral("Opciones Generales"));
    // Pictures are numbered from 1 and the list from 0, so picture n lands at position n - 1. The
    // list must be filled before Form_Load, which takes positions 0 to 7 for the picture combo.
    for (int n = 1; n <= kImagenesMoneda; ++n) imagenes_ << ImagenMoneda(n);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    // The order of these three calls fixes the tab indexes: general 0, region 1, SMS 2.
    // Form_Unload and btnAceptar_Click jump to pages 1 and 2 by number to show a wrong value, so a
    // page put in between has to change those numbers too.
    ConstruirGeneral();
    ConstruirRegion();
    ConstruirSMS();
    btnContrasenas = new QPushButton(QStringLiteral("Accesos y &Contraseñas ..."), this);
    btnContrasenas->setObjectName(QStringLiteral("btnContraseñas"));
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    auto* botones = new QVBoxLayout;
    botones->addWidget(btnContrasenas);
    botones->addWidget(btnAceptar);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addLayout(botones);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabFichero, 1);
    lay->addLayout(pie);

    // Both calls work on the controls built above: the first uses the boxes of bdCampo, the second
    // walks through the tabs already added.
    FiltrarCajas();
    Conectar();

    // The window's load runs when it is created, shown or not.
    Proteger([this] { Form_Load(); });
}

// --- construction ----------------------------------------------------------------------

void frmOpcionesGenerales::ConstruirGeneral() {
    auto* general = new QWidget;
    chkNIF = Casilla(general, "chkNIF", "Comprobar letra en el N.I.F.");
    chkDC = Casilla(general, "chkDC", "Comprobar DC en las cuentas bancarias.");
    chkProvincia = Casilla(general, "chkProvincia", "Comprobar nombre provincia en Cod. Postal");
    chkModificarFacturas = Casilla(general, "chkModificarFacturas", "Permitir modificar facturas hechas a partir de albaranes.");
    chkCabecera = Casilla(general, "chkCabecera", "Encabezar los listados con los Datos de Empresa.");
    etiCampo0 = new QLabel(QStringLiteral("Configuración ..."), general);
    etiCampo0->setObjectName(QStringLiteral("etiCampo_0"));
    etiCampo0->setCursor(Qt::PointingHandCursor);
    etiCampo0->setFocusPolicy(Qt::TabFocus);  // reachable by keyboard; Space opens it
    etiCampo0->setMouseTracking(true);
    // A plain label has no clicked signal, so its mouse and focus events are handled in
    // eventFilter.
    etiCampo0->installEventFilter(this);
    chkImagenes = Casilla(general, "chkImagenes", "Imágenes de Artículos en Presupuestos.");
    bdCampo[1] = Caja(general, 1, 6, Qt::AlignRight);
    bdCampo[2] = Caja(general, 2, 6, Qt::AlignRight);
    etiAncho = new QLabel(QStringLiteral("cm. x"), general);
    etiAncho->setObjectName(QStringLiteral("etiAncho"));
    etiAlto = new QLabel(QStringLiteral("cm."), general);
    etiAlto->setObjectName(QStringLiteral("etiAlto"));
    chkArrastrar = Casilla(general, "chkArrastrar", "Arrastrar Referencias y Medidas de Artículos en Documentos.");
    bdCampo[0] = Caja(general, 0, 3, Qt::AlignRight);
    for (int i : {0, 1, 2}) bdCampo[static_cast<std::size_t>(i)]->setFixedWidth(56);
    auto* lay = new QVBoxLayout(general);
    for (QCheckBox* c : {chkNIF, chkDC, chkProvincia, chkModificarFacturas}) lay->addWidget(c);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(chkCabecera);
    cabecera->addWidget(etiCampo0);
    cabecera->addStretch(1);
    lay->addLayout(cabecera);
    auto* imagenes = new QHBoxLayout;
    imagenes->addWidget(chkImagenes);
    imagenes->addWidget(bdCampo[1]);
    imagenes->addWidget(etiAncho);
    imagenes->addWidget(bdCampo[2]);
    imagenes->addWidget(etiAlto);
    imagenes->addStretch(1);
    lay->addLayout(imagenes);
    lay->addWidget(chkArrastrar);
    auto* caracteres = new QHBoxLayout;
    caracteres->addWidget(new QLabel(QStringLiteral("Nº caractéres por línea en impresión de campos sin límite:"), general));
    caracteres->addWidget(bdCampo[0]);
    caracteres->addStretch(1);
    lay->addLayout(caracteres);
    lay->addStretch(1);
    tabFichero->addTab(general, QStringLiteral("&General"));
}

void frmOpcionesGenerales::ConstruirRegion() {
    auto* region = new QWidget;
    // Positions 7 to 11 belong to this page, 0 to 2 to the general one and 3 to 6 to the SMS one.
    // Together they fill the twelve places of bdCampo, which the rest of the class uses without a
    // null check.
    for (int i = 7; i <= 10; ++i) bdCampo[static_cast<std::size_t>(i)] = Caja(region, i, 10);
    bdCampo[11] = Caja(region, 11, 14);
    imagenSecundaria = new QComboBox(region);
    imagenSecundaria->setObjectName(QStringLiteral("imagenSecundaria"));
    imagenSecundaria->setIconSize(QSize(16, 16));
    imagenSecundaria->setFixedWidth(52);
    chkRegional = Casilla(region, "chkRegional", "No actualizar configuración regional");
    auto* lay = new QFormLayout(region);
    lay->addRow(QStringLiteral("Texto Impuesto 1:"), bdCampo[7]);
    lay->addRow(QStringLiteral("Texto Impuesto 2:"), bdCampo[8]);
    lay->addRow(QStringLiteral("Texto Moneda Principal:"), bdCampo[9]);
    lay->addRow(QStringLiteral("Texto Moneda Secundaria:"), bdCampo[10]);
    lay->addRow(QStringLiteral("Relación Principal - Secundaria:"), bdCampo[11]);
    lay->addRow(QStringLiteral("Imagen Moneda Secundaria:"), imagenSecundaria);
    lay->addRow(chkRegional);
    tabFichero->addTab(region, QStringLiteral("&Región / País"));
}

void frmOpcionesGenerales::ConstruirSMS() {
    auto* sms = new QWidget;
    bdCampo[4] = Caja(sms, 4, 100);
    bdCampo[5] = Caja(sms, 5, 100);
    bdCampo[5]->setEchoMode(QLineEdit::Password);
    bdCampo[6] = Caja(sms, 6, 16);
    bdCampo[3] = Caja(sms, 3, 9, Qt::AlignHCenter);
    // The gateway the sender sends through; without it nothing can be sent.
    txtDireccionSMS = new QLineEdit(sms);
    txtDireccionSMS->setObjectName(QStringLiteral("txtDireccionSMS"));
    txtDireccionSMS->setMaxLength(250);
    txtDireccionSMS->setPlaceholderText(QStringLiteral("https://"));
    SeleccionarAlEntrar(txtDireccionSMS);
    btnUsuarioContrasena = new QPushButton(QStringLiteral("Obtener Usuario y Contraseña ..."), sms);
    btnUsuarioContrasena->setObjectName(QStringLiteral("btnUsuarioContraseña"));
    // Read once, when the window is built. The button's click reads the setting again, so it
    // follows a later change.
    btnUsuarioContrasena->setToolTip(DireccionServicioSMS());
    auto* lay = new QFormLayout(sms);
    lay->addRow(QStringLiteral("Dirección del servicio:"), txtDireccionSMS);
    lay->addRow(QStringLiteral("Usuario:"), bdCampo[4]);
    lay->addRow(QStringLiteral("Contraseña:"), bdCampo[5]);
    lay->addRow(QStringLiteral("Remitente:"), bdCampo[6]);
    lay->addRow(QStringLiteral("Teléfono para Envio Cierre de Caja:"), bdCampo[3]);
    lay->addRow(btnUsuarioContrasena);
    tabFichero->addTab(sms, QStringLiteral("&SMS"));
}

// Key filters and leave-field rewrites.
void frmOpcionesGenerales::FiltrarCajas() {
    FiltroEntero(bdCampo[0]);
    FiltroDecimal(bdCampo[1], true);
    FiltroDecimal(bdCampo[2], true);
    // The rate is a number too: a typed "." is its decimal comma, as in the
    // size boxes (read as a thousands point, "166.386" would be a rate of 166386).
    FiltroDecimal(bdCampo[11], false);
    for (int i : {1, 2}) {
        QLineEdit* c = bdCampo[static_cast<std::size_t>(i)];
        // On leaving the box, the typed text is read as a number and written back formatted. An
        // empty box stays empty, so that "no size given" is not turned into a number.
        AlSalirDelCampo(c, [c] {
            if (!c->text().isEmpty()) c->setText(FormatearValor(db::Valor(ASingle(c->text()))));
        });
    }
    // The 9 is the same argument Form_Load passes when it shows gCambioMoneda, so the rate looks
    // alike after loading and after editing. Change both together.
    AlSalirDelCampo(bdCampo[11], [c = bdCampo[11]] {
        if (!c->text().isEmpty()) c->setText(FormatearValor(db::Valor(ASingle(c->text())), 9));
    });
}

void frmOpcionesGenerales::Conectar() {
    // The signal also comes when Form_Load sets the mark, so the size boxes follow the check box
    // whether the user or the code changes it.
    connect(chkImagenes, &QCheckBox::toggled, this, [this](bool activar) { ActivarImagenes(activar); });
    connect(btnAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAceptar_Click(); }); });
    connect(btnContrasenas, &QPushButton::clicked, this, [this] { Proteger([this] { btnContrasenas_Click(); }); });
    connect(btnUsuarioContrasena, &QPushButton::clicked, this, [this] { Proteger([this] { btnUsuarioContrasena_Click(); }); });

    // Returning true reports the key as handled. Keys that are neither the shortcut nor Space on
    // the link are left to IntroEscape, whose answer is passed on.
    VistaPreviaTeclado(this, [this](QKeyEvent* k) {
        if (EsAtajoDe(k, "modo b")) {
            Proteger([this] { AbrirModoB(); });
            return true;
        }
        // A label does nothing with Space by itself, so the link is opened from here, and only
        // while it has the focus; elsewhere Space must still reach text boxes and check boxes.
        if (k->key() == Qt::Key_Space && focusWidget() == etiCampo0) {
            Proteger([this] { etiCampo0_Click(); });
            return true;
        }
        return IntroEscape(k);
    });
    // Without tracking, Qt reports a move only while a button is held, and eventFilter sets the
    // link back to black on the moves it gets from the pages and from the window.
    setMouseTracking(true);
    for (int i = 0; i < tabFichero->count(); ++i) {
        tabFichero->widget(i)->setMouseTracking(true);
        tabFichero->widget(i)->installEventFilter(this);
    }
    installEventFilter(this);
}

void frmOpcionesGenerales::Registrar() {
    // The parent handed to the factory is not used: the window is created without one.
    RegistrarVentana(QStringLiteral("frmOpcionesGenerales"), [](QWidget*) -> QWidget* { return new frmOpcionesGenerales; });
}

frmOpcionesGenerales* frmOpcionesGenerales::Compartida() {
    return InstanciaCompartida<frmOpcionesGenerales>([] {
        auto* w = new frmOpcionesGenerales;
        // The instance deletes itself once its closing is accepted, so neither the pointer nor the
        // reference returned by listaimagenes may be kept beyond that.
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

QString frmOpcionesGenerales::DireccionServicioSMS() {
    // Where no sign-up page of its own is set, the service's own site is it.
    const QString pagina = LeerOpcion(QStringLiteral("DireccionServicioSMS")).trimmed();
    return pagina.isEmpty() ? LeerDireccionSMS() : pagina;
}

// Runs after Conectar, so changing a check mark here also fires the connected signals. Setting
// names, defaults and box numbers must match those in Form_Unload: closing writes back what the
// controls show, so a value loaded into the wrong box would also be stored under the wrong name.
void frmOpcionesGenerales::Form_Load() {
    chkNIF->setChecked(LeerOpcion(QStringLiteral("ComprobarNIF")) == kSi);
    chkDC->setChecked(LeerOpcion(QStringLiteral("ComprobarDC")) == kSi);
    chkProvincia->setChecked(LeerOpcion(QStringLiteral("ComprobarProvincia")) == kSi);
    chkModificarFacturas->setChecked(LeerOpcion(QStringLiteral("ModificarFacturasAlbaranes")) == kSi);
    chkCabecera->setChecked(LeerOpcion(QStringLiteral("CabeceraEmpresa")) == kSi);

    const bool imagenes = LeerOpcion(QStringLiteral("ImagenesArticulos")) == kSi;
    chkImagenes->setChecked(imagenes);
    // Needed besides the signal, because toggled comes only on a change and a new check box is
    // already unchecked. With the option off there would be no signal, and the size boxes would
    // stay enabled.
    ActivarImagenes(imagenes);
    if (imagenes) {
        bdCampo[1]->setText(MostrarNumeroOpcion(LeerOpcion(QStringLiteral("AnchoImagenArticulo"))));
        bdCampo[2]->setText(MostrarNumeroOpcion(LeerOpcion(QStringLiteral("AltoImagenArticulo"))));
    }

    chkArrastrar->setChecked(LeerOpcion(QStringLiteral("ArrastrarReferencias")) == kSi);
    const QString caracteres = LeerOpcion(QStringLiteral("ImprimirCaracteresLinea"));
    // An option not yet stored shows as 70, the same figure Form_Unload writes for an emptied box.
    bdCampo[0]->setText(caracteres.isEmpty() ? QStringLiteral("70") : caracteres);
    chkRegional->setChecked(LeerOpcion(QStringLiteral("NoConfiguracionRegional")) == kSi);

    imagenSecundaria->clear();
    // Nine entries for eight pictures: the last gets an empty icon. The entries have no text, only
    // the currency's key as item data. Their order must not change, since the stored number is the
    // position plus one.
    for (int i = 0; i < 9; ++i)
        imagenSecundaria->addItem(i < 8 ? imagenes_[i] : QIcon(), QString(), QString::fromLatin1(kMonedas[i]));
    // Position 1, Pesetas, stays selected when no picture is stored or the stored number lies
    // outside 1 to 9. A stored "3" selects position 2, Pesos.
    imagenSecundaria->setCurrentIndex(1);

    const struct {
        int caja;
        const char* clave;
        const char* defecto;
    } textos[] = {{7, "TextoImpuesto1", "IVA"},
                  {8, "TextoImpuesto2", "RE"},
                  {9, "TextoMonedaPrincipal", "Euros"},
                  {10, "TextoMonedaSecundaria", "Pesetas"}};
    for (const auto& t : textos) {
        const QString v = LeerOpcion(QString::fromLatin1(t.clave));
        bdCampo[static_cast<std::size_t>(t.caja)]->setText(v.isEmpty() ? QString::fromLatin1(t.defecto) : v);
    }

    const QString tasa = LeerOpcion(QStringLiteral("RelacionPrincipalSecundaria"));
    // Without a stored rate the box shows the one in force, so closing the window then stores that
    // rate as the option.
    bdCampo[11]->setText(tasa.isEmpty() ? FormatearValor(db::Valor(gCambioMoneda), 9) : MostrarNumeroOpcion(tasa));

    const QString imagen = LeerOpcion(QStringLiteral("ImagenMonedaSecundaria"));
    if (!imagen.isEmpty()) {
        const int n = AEntero(imagen);
        if (n >= 1 && n <= 9) imagenSecundaria->setCurrentIndex(n - 1);
    }

    txtDireccionSMS->setText(LeerDireccionSMS());
    bdCampo[4]->setText(LeerOpcion(QStringLiteral("UsuarioSMS")));
    const ContrasenaSMS contrasena = LeerContrasenaSMS();
    // Both values are kept for btnAceptar_Click: the text shows whether the user changed the
    // password, and the flag makes it be stored anew even when unchanged.
    contrasenaCargada_ = contrasena.valor;
    contrasenaEnClaro_ = contrasena.enClaro;
    bdCampo[5]->setText(contrasena.valor);
    bdCampo[6]->setText(LeerOpcion(QStringLiteral("RemitenteSMS")));
    bdCampo[3]->setText(LeerOpcion(QStringLiteral("DestinoSMS")));
}

// Switching the pictures off also wipes both sizes, so switching them on again starts with empty
// boxes and not with the former sizes.
void frmOpcionesGenerales::ActivarImagenes(bool activar) {
    if (!activar) {
        bdCampo[1]->clear();
        bdCampo[2]->clear();
    }
    for (QWidget* w : {static_cast<QWidget*>(bdCampo[1]), static_cast<QWidget*>(bdCampo[2]), static_cast<QWidget*>(etiAncho),
                       static_cast<QWidget*>(etiAlto)})
        w->setEnabled(activar);
}

namespace {

// A size box as it is stored: the number in the settings' own form, or the
// text as typed when it is no number.
QString NumeroDeCaja(const QLineEdit* caja) {
    // The stored form is not the one on screen: MostrarNumeroOpcion does the opposite conversion
    // when Form_Load fills the box. A size must pass through this function on its way to the
    // settings, or the load would read a different format.
    const QString t = caja->text();
    return EsNumerico(t) ? TextoNumeroOpcion(ADoble(t)) : t;
}

}  // namespace

// An empty box passes because Form_Unload then keeps the rate already in force. Other text is
// judged by its number: "0" fails, "166,386" passes.
bool frmOpcionesGenerales::TasaValida() const {
    const QString t = bdCampo[11]->text();
    return t.isEmpty() || ASingle(t) > 0;
}

void frmOpcionesGenerales::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first show centres the window; later ones leave it where the user has moved it.
    if (!centrada_) {
        centrada_ = true;
        CentrarFormulario(this);
    }
}

void frmOpcionesGenerales::closeEvent(QCloseEvent* e) {
    bool cerrar = true;
    // If the save breaks off with an error the window closes all the same, or it could not be
    // closed for as long as the error lasted. Only a false from Form_Unload keeps it open.
    if (!Proteger([&] { cerrar = Form_Unload(); })) cerrar = true;
    if (cerrar) e->accept();
    else e->ignore();
}

// The rate is checked before the first option is written, so a refused close has stored nothing.
bool frmOpcionesGenerales::Form_Unload() {
    // A rate that is no positive number would make every amount in the
    // secondary currency wrong: the user corrects it first.
    const bool tasaValida = TasaValida();
    // isHidden holds for a shared instance that was never shown. A question there would concern a
    // window the user cannot see, so the save goes on and leaves out just the rate.
    if (!tasaValida && !isHidden()) {
        Mensaje(QStringLiteral("La relación entre la moneda principal y la secundaria debe ser un número mayor que cero."),
                ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
        tabFichero->setCurrentIndex(1);
        bdCampo[11]->setFocus();
        bdCampo[11]->selectAll();
        return false;
    }
    GuardarOpcion(QStringLiteral("ComprobarNIF"), SiNo(chkNIF));
    GuardarOpcion(QStringLiteral("ComprobarDC"), SiNo(chkDC));
    GuardarOpcion(QStringLiteral("ComprobarProvincia"), SiNo(chkProvincia));
    GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), SiNo(chkModificarFacturas));
    GuardarOpcion(QStringLiteral("CabeceraEmpresa"), SiNo(chkCabecera));
    if (chkImagenes->isChecked()) {
        GuardarOpcion(QStringLiteral("ImagenesArticulos"), kSi);
        GuardarOpcion(QStringLiteral("AnchoImagenArticulo"), NumeroDeCaja(bdCampo[1]));
        GuardarOpcion(QStringLiteral("AltoImagenArticulo"), NumeroDeCaja(bdCampo[2]));
    } else {
        GuardarOpcion(QStringLiteral("ImagenesArticulos"), kNo);
        // The sizes are emptied along with the option, matching the boxes that ActivarImagenes has
        // cleared.
        GuardarOpcion(QStringLiteral("AnchoImagenArticulo"), QString());
        GuardarOpcion(QStringLiteral("AltoImagenArticulo"), QString());
    }
    GuardarOpcion(QStringLiteral("ArrastrarReferencias"), SiNo(chkArrastrar));
    GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), bdCampo[0]->text().isEmpty() ? QStringLiteral("70") : bdCampo[0]->text());
    // Compared before the next line overwrites the old value. An option not yet stored reads as
    // empty, which differs from both "Si" and "No", so the first save counts as a change.
    const bool regionalCambiada = LeerOpcion(QStringLiteral("NoConfiguracionRegional")) != SiNo(chkRegional);
    GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), SiNo(chkRegional));
    // The separators follow the option from now on, not from the next start.
    if (regionalCambiada) AplicarConfiguracionRegional();
    const struct {
        int caja;
        const char* clave;
        const char* defecto;
    } textos[] = {{7, "TextoImpuesto1", "IVA"},
                  {8, "TextoImpuesto2", "RE"},
                  {9, "TextoMonedaPrincipal", "Euros"},
                  {10, "TextoMonedaSecundaria", "Pesetas"}};
    // A cleared text is stored as its default: emptying box 7 stores "IVA". This table repeats the
    // one in Form_Load, and the two must stay equal.
    for (const auto& t : textos) {
        const QString v = bdCampo[static_cast<std::size_t>(t.caja)]->text();
        GuardarOpcion(QString::fromLatin1(t.clave), v.isEmpty() ? QString::fromLatin1(t.defecto) : v);
    }
    // The hidden instance cannot ask: a wrong rate there keeps the stored one.
    if (tasaValida) {
        // A typed rate is in force at once, without a restart. An empty box leaves gCambioMoneda
        // alone, and the next line stores the rate in force again.
        if (!bdCampo[11]->text().isEmpty()) gCambioMoneda = db::DecimalDeSingle(ASingle(bdCampo[11]->text()));
        GuardarOpcion(QStringLiteral("RelacionPrincipalSecundaria"), TextoNumeroOpcion(gCambioMoneda));
    }
    // The combo gives -1 when nothing is selected, which would be stored as picture 0. Form_Load
    // expects numbers from 1, so position 2 is stored as "3".
    if (imagenSecundaria->currentIndex() >= 0)
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QString::number(imagenSecundaria->currentIndex() + 1));
    return true;
}

// Goes in stages: rate, address, password, and only then the remaining SMS options. Each failed
// stage returns before any of those options is written, so the window stays open and the stored
// address, user, sender and telephone are as before.
void frmOpcionesGenerales::btnAceptar_Click() {
    if (!TasaValida()) {
        // The close step tells the user and keeps the window open.
        close();
        return;
    }
    // An address the sender would refuse is not stored: the user corrects it here.
    const QString direccion = txtDireccionSMS->text().trimmed();
    // An empty address is accepted without the check and stored as empty, so the user can take the
    // gateway out again.
    if (!direccion.isEmpty()) {
        const auto comprobada = ComprobarDireccionSMS(direccion);
        if (!comprobada.error.isEmpty()) {
            Mensaje(comprobada.error, ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
            tabFichero->setCurrentIndex(2);
            txtDireccionSMS->setFocus();
            txtDireccionSMS->selectAll();
            return;
        }
    }
    const QString contrasena = bdCampo[5]->text();
    if (contrasena != contrasenaCargada_ || contrasenaEnClaro_) {
        // A failed save stops the user only when the password is new, because that text would be
        // lost. When the loaded password was merely to be stored anew, the failure is passed over
        // and the other options are still saved.
        if (!GuardarContrasenaSMS(contrasena) && contrasena != contrasenaCargada_) {
            Mensaje(QStringLiteral("No se ha podido guardar la contraseña de SMS: el escritorio no ofrece ningún almacén "
                                   "seguro de contraseñas.\nLa contraseña no se ha guardado."),
                    ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
            tabFichero->setCurrentIndex(2);
            bdCampo[5]->setFocus();
            return;
        }
    }
    GuardarOpcion(QStringLiteral("DireccionSMS"), direccion);
    GuardarOpcion(QStringLiteral("UsuarioSMS"), bdCampo[4]->text());
    GuardarOpcion(QStringLiteral("RemitenteSMS"), bdCampo[6]->text());
    GuardarOpcion(QStringLiteral("DestinoSMS"), bdCampo[3]->text());
    // From here on the accepted text counts as the loaded one, so a later accept in a window that
    // stayed open is compared with it.
    contrasenaCargada_ = contrasena;
    // In an MDI area the frame is closed instead of the content. The frame closes its content in
    // turn, so closeEvent and with it Form_Unload run on both paths.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmOpcionesGenerales::btnContrasenas_Click() {
    // Level 3 every time, then the password editor.
    AccesosYContrasenas(this);
}

void frmOpcionesGenerales::btnUsuarioContrasena_Click() {
    const QString direccion = DireccionServicioSMS();
    const QUrl url(direccion);
    // The empty address is tested first because it would also fail the next test and then get a
    // message that does not fit.
    if (direccion.isEmpty()) {
        Mensaje(QStringLiteral("No hay configurada ninguna dirección del servicio de SMS."), ui::Botones::Aceptar,
                ui::Icono::Informacion, windowTitle());
        return;
    }
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        Mensaje(QStringLiteral("La dirección del servicio de SMS debe empezar por https://."), ui::Botones::Aceptar,
                ui::Icono::Informacion, windowTitle());
        return;
    }
    AbrirConShell(url.toString());
}

void frmOpcionesGenerales::etiCampo0_Click() { AbrirDialogo(QStringLiteral("frmCabeceras"), this); }

void frmOpcionesGenerales::AbrirModoB() { AbrirDialogo(QStringLiteral("frmModoB"), this); }

void frmOpcionesGenerales::ColorEnlace(bool encima) {
    // Starts from the label's current palette, so just the text colour changes and its other
    // colours stay.
    QPalette p = etiCampo0->palette();
    p.setColor(QPalette::WindowText, encima ? QColor(Qt::blue) : QColor(Qt::black));
    etiCampo0->setPalette(p);
}

bool frmOpcionesGenerales::eventFilter(QObject* o, QEvent* e) {
    if (o == etiCampo0) {
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::FocusIn:
            ColorEnlace(true);
            LimpiarMensajeEstado();
            break;
        case QEvent::FocusOut:
            ColorEnlace(false);
            break;
        case QEvent::MouseButtonRelease:
            // Only the left button opens the dialog, but releases of the other buttons end here
            // too and do not reach the label.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) Proteger([this] { etiCampo0_Click(); });
            return true;
        default:
            break;
        }
    } else if (e->type() == QEvent::MouseMove) {
        ColorEnlace(false);
        LimpiarMensajeEstado();
    }
    // The other events go on to the widget they were meant for; the filter only watches them.
    return QWidget::eventFilter(o, e);
}
