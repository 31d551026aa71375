/*
 * Lists client receipts between two dates, lets the user tick those to collect and writes them as
 * a remittance file for the bank. cmdMostrar_Click fills lstResultados and ListaRecibos together:
 * row 0 is the heading, so row i stands for ListaRecibos[i - 1], and the other list methods depend
 * on that pairing. cmdProcesar_Click copies the ticked receipts, filters them, builds a Remesa
 * from both tabs and hands it to GenerarRemesa. The account and the creditor's settings are read
 * at the first show and stored on closing. CargaTerminada and llenando_ mute handlers while the
 * code itself changes the controls.
 */
#include "utilities/frmEmisionRecibos.h"

#include "banking/FicheroBanco.h"
#include "banking/iban.h"
#include "banking/normaBanco.h"
#include "banking/sepa1914.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The settings section of the destination folder. CarpetaBanco must be read and written with it,
// while the other settings here do not name it.
const QString kEmpresa = QStringLiteral("Empresa");

// An empty box stays empty, so a missing figure is not turned into a plausible 0000. "12" to a
// width of 4 gives "0012".
QString ConCeros(const QString& texto, int ancho) {
    return texto.isEmpty() ? texto : texto.rightJustified(ancho, QLatin1Char('0'));
}

// A setting stored as an empty text counts as missing and also gives the default.
QString OpcionO(const QString& clave, const QString& defecto, const QString& seccion = QStringLiteral("Opciones")) {
    const QString v = LeerOpcion(clave, seccion);
    return v.isEmpty() ? defecto : v;
}

}  // namespace

// Only builds and connects the controls; stored values wait for Form_Load. The connections come
// last, so the starting texts and selections set here run no handler.
frmEmisionRecibos::frmEmisionRecibos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmEmisionRecibos"));
    setWindowTitle(QStringLiteral("Emisión de Recibos"));

    auto fecha = [this](const char* nombre) {
        auto* f = Nombrado(new QLineEdit(this), nombre);
        CajaFecha(f);
        SeleccionarAlEntrar(f);
        return f;
    };
    txtFechaInicio = fecha("txtFechaInicio");
    txtFechaFin = fecha("txtFechaFin");
    txtFechaVencimiento = fecha("txtFechaVencimiento");
    cmbFormato = Nombrado(new QComboBox(this), "cmbFormato");
    // Editable with no item chosen, so that the prompt can stand in its text. cmdProcesar_Click
    // reads that text and stops if it yields no format version.
    cmbFormato->setEditable(true);
    cmbFormato->addItems({QStringLiteral("19-14"), QStringLiteral("19-14 Reducido")});
    cmbFormato->setCurrentIndex(-1);
    cmbFormato->setEditText(QStringLiteral("Selecciones un Cuaderno"));
    cmdMostrar = Nombrado(new QPushButton(QStringLiteral("&Mostrar en pantalla"), this), "cmdMostrar");
    cmdProcesar = Nombrado(new QPushButton(QStringLiteral("&Procesar"), this), "cmdProcesar");
    // Stays off until cmdMostrar_Click has listed receipts. A later listing may be empty, so
    // cmdProcesar_Click checks the selection for itself.
    cmdProcesar->setEnabled(false);
    btnSalir = Nombrado(new QPushButton(QStringLiteral("&Salir"), this), "btnSalir");

    auto* banda = new QGridLayout;
    banda->addWidget(new QLabel(QStringLiteral("F. Inicio:"), this), 0, 0);
    banda->addWidget(txtFechaInicio, 0, 1);
    banda->addWidget(new QLabel(QStringLiteral("F. Fin:"), this), 0, 2);
    banda->addWidget(txtFechaFin, 0, 3);
    banda->addWidget(new QLabel(QStringLiteral("F. Emisión Remesa:"), this), 1, 0);
    banda->addWidget(txtFechaVencimiento, 1, 1);
    banda->addWidget(cmbFormato, 1, 2, 1, 2);
    banda->addWidget(cmdMostrar, 0, 4);
    banda->addWidget(cmdProcesar, 1, 4);
    banda->addWidget(btnSalir, 0, 5, 2, 1);

    SSTab1 = Nombrado(new QTabWidget(this), "SSTab1");
    // Tab "Recibos".
    auto* recibos = new QWidget(SSTab1);
    lstResultados = Nombrado(new QListWidget(recibos), "lstResultados");
    // Each row is a single string, so its columns line up with the heading only in a fixed-pitch
    // font. The minimum width below is that of 110 characters.
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setPointSizeF(8.25);
    lstResultados->setFont(fija);
    lstResultados->setMinimumSize(lstResultados->fontMetrics().horizontalAdvance(QString(110, QLatin1Char('0'))), 260);
    txtNumeroMarcados = Nombrado(new QLineEdit(recibos), "txtNumeroMarcados");
    txtImporteMarcados = Nombrado(new QLineEdit(recibos), "txtImporteMarcados");
    for (QLineEdit* t : {txtNumeroMarcados, txtImporteMarcados}) t->setReadOnly(true);
    comEstado = Nombrado(new QComboBox(recibos), "comEstado");
    // These texts are data as well as captions: they are passed to ListarRecibosRemesa and
    // compared with each receipt's Estado, so rewording one changes what is found and ticked.
    comEstado->addItems({QStringLiteral("Todos"), QStringLiteral("Pendiente"), QStringLiteral("Pagado"), QStringLiteral("Remesa")});
    cmdExaminar = Nombrado(new QPushButton(QStringLiteral("..."), recibos), "cmdExaminar");
    // The caption "..." tells a screen reader nothing, hence the separate name.
    cmdExaminar->setAccessibleName(QStringLiteral("Elegir la carpeta destino"));
    bdCampo = Nombrado(new QLineEdit(recibos), "bdCampo");
    bdCampo->setReadOnly(true);
    bdCampo->setMaxLength(250);
    bdCampo->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    auto* pieRecibos = new QHBoxLayout;
    pieRecibos->addWidget(new QLabel(QStringLiteral("Total marcados:"), recibos));
    pieRecibos->addWidget(txtNumeroMarcados);
    pieRecibos->addWidget(new QLabel(QStringLiteral("Total Importe:"), recibos));
    pieRecibos->addWidget(txtImporteMarcados);
    pieRecibos->addWidget(comEstado);
    auto* carpeta = new QHBoxLayout;
    carpeta->addWidget(bdCampo, 1);
    carpeta->addWidget(cmdExaminar);
    auto* capaRecibos = new QVBoxLayout(recibos);
    capaRecibos->addWidget(lstResultados, 1);
    capaRecibos->addLayout(pieRecibos);
    capaRecibos->addLayout(carpeta);
    SSTab1->addTab(recibos, QStringLiteral("&Recibos"));

    // Tab "Configuración".
    auto* configuracion = new QWidget(SSTab1);
    txtNombreAcreedor = Nombrado(new QLineEdit(configuracion), "txtNombreAcreedor");
    txtNombreAcreedor->setReadOnly(true);
    txtNombreAcreedor->setMaxLength(70);
    txtIdentificadorAcreedor = Nombrado(new QLineEdit(configuracion), "txtIdentificadorAcreedor");
    txtIdentificadorAcreedor->setMaxLength(70);
    txtIdentificadorAcreedor->setReadOnly(true);
    chkIdentificadorAcreedor = Nombrado(new QCheckBox(QStringLiteral("Identificador Personalizado"), configuracion), "chkIdentificadorAcreedor");
    txtCodigoComercialAcreedor = Nombrado(new QLineEdit(configuracion), "txtCodigoComercialAcreedor");
    txtCodigoComercialAcreedor->setMaxLength(3);
    chk_RellenarBic = Nombrado(new QCheckBox(QStringLiteral("Rellenar Bic con X"), configuracion), "chk_RellenarBic");
    auto* marco = Nombrado(new QGroupBox(QStringLiteral("&Datos Bancarios"), configuracion), "frmDatosBancarios");
    txtIban = Nombrado(new QLineEdit(marco), "txtIban");
    // Holds only the first four characters of the IBAN, the country and its two check digits; the
    // rest of the account is in the boxes beside it.
    txtIban->setMaxLength(4);
    txtEntidad = Nombrado(new QLineEdit(marco), "txtEntidad");
    txtSucursal = Nombrado(new QLineEdit(marco), "txtSucursal");
    txtDC = Nombrado(new QLineEdit(marco), "txtDC");
    txtCuenta = Nombrado(new QLineEdit(marco), "txtCuenta");
    cmdCalculoIban = Nombrado(new QPushButton(QStringLiteral("Calcular IBAN"), marco), "cmdCalculoIban");
    auto* capaBanco = new QGridLayout(marco);
    int columna = 0;
    for (auto [caja, etiqueta, ancho] : {std::tuple{txtIban, "IBAN:", 4}, {txtEntidad, "Entidad", 4}, {txtSucursal, "Sucursal", 4},
                                        {txtDC, "DC", 2}, {txtCuenta, "Cuenta", 10}}) {
        // The IBAN prefix begins with letters, so it must not get the digits filter. Its length
        // has already been limited above.
        if (caja != txtIban) {
            FiltroEntero(caja);
            LimitarLongitud(caja, ancho);
        }
        caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QString(ancho + 2, QLatin1Char('0'))));
        capaBanco->addWidget(new QLabel(QString::fromUtf8(etiqueta), marco), 0, columna);
        capaBanco->addWidget(caja, 1, columna++);
    }
    // columna is 5 by now, the cell after the last box, so the button ends up on the row of the
    // boxes.
    capaBanco->addWidget(cmdCalculoIban, 1, columna);
    auto* capaConfiguracion = new QGridLayout(configuracion);
    capaConfiguracion->addWidget(new QLabel(QStringLiteral("Nombre Acreedor:"), configuracion), 0, 0);
    capaConfiguracion->addWidget(txtNombreAcreedor, 0, 1, 1, 2);
    capaConfiguracion->addWidget(new QLabel(QStringLiteral("Identificador del Acreedor:"), configuracion), 1, 0);
    capaConfiguracion->addWidget(txtIdentificadorAcreedor, 1, 1);
    capaConfiguracion->addWidget(chkIdentificadorAcreedor, 1, 2);
    capaConfiguracion->addWidget(new QLabel(QStringLiteral("Codigo Comercial Acreedor:"), configuracion), 2, 0);
    capaConfiguracion->addWidget(txtCodigoComercialAcreedor, 2, 1);
    capaConfiguracion->addWidget(chk_RellenarBic, 2, 2);
    capaConfiguracion->addWidget(marco, 3, 0, 1, 3);
    capaConfiguracion->setRowStretch(4, 1);
    SSTab1->addTab(configuracion, QStringLiteral("&Configuración"));

    pbListados = Nombrado(new QProgressBar(this), "pbListados");
    pbListados->setRange(0, 100);
    pbListados->setVisible(false);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(banda);
    capa->addWidget(SSTab1, 1);
    capa->addWidget(pbListados);

    connect(cmdMostrar, &QPushButton::clicked, this, &frmEmisionRecibos::cmdMostrar_Click);
    connect(cmdProcesar, &QPushButton::clicked, this, &frmEmisionRecibos::cmdProcesar_Click);
    // Inside an MDI area it is the frame that has to close. QMdiSubWindow closes its inner widget
    // in turn, so closeEvent still runs and stores the settings.
    connect(btnSalir, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
    connect(cmdCalculoIban, &QPushButton::clicked, this, &frmEmisionRecibos::cmdCalculoIban_Click);
    connect(cmdExaminar, &QPushButton::clicked, this, &frmEmisionRecibos::cmdExaminar_Click);
    connect(comEstado, &QComboBox::currentIndexChanged, this, [this] { comEstado_Click(); });
    connect(chkIdentificadorAcreedor, &QCheckBox::toggled, this, [this] { chkIdentificadorAcreedor_Click(); });
    // The identifier and the commercial code feed each other, but not in a circle: with
    // chkIdentificadorAcreedor ticked the identifier sets the code, and unticked the code sets the
    // identifier.
    connect(txtIdentificadorAcreedor, &QLineEdit::textChanged, this, [this] { txtIdentificadorAcreedor_Change(); });
    connect(txtCodigoComercialAcreedor, &QLineEdit::textChanged, this, [this] { txtCodigoComercialAcreedor_Change(); });
    // The computed identifier follows the country as it is typed.
    connect(txtIban, &QLineEdit::textChanged, this, [this] {
        if (CargaTerminada && !chkIdentificadorAcreedor->isChecked()) CalcularIdentificador();
    });
    AlSalirDelCampo(txtCuenta, [this] { txtCuenta_LostFocus(); });
    // itemChanged also fires when the code sets a tick. While the list is being filled its rows
    // have no receipts in ListaRecibos yet, so without the llenando_ test the recount would index
    // past the end of the vector.
    connect(lstResultados, &QListWidget::itemChanged, this, [this] {
        if (!llenando_) lstResultados_Click();
    });
    connect(lstResultados, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstResultados_DblClick(lstResultados->row(item)); });
}

void frmEmisionRecibos::Registrar() {
    RegistrarVentana(QStringLiteral("frmEmisionRecibos"), [](QWidget* padre) -> QWidget* { return new frmEmisionRecibos(padre); });
}

// --- load and close ----------------------------------------------------------------------

void frmEmisionRecibos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cargada_) return;
    // Set before loading, so that a load that fails, or one that shows another window, is not
    // started again by the next show event.
    cargada_ = true;
    Proteger([this] { Form_Load(); });
}

void frmEmisionRecibos::Form_Load() {
    CentrarFormulario(this, true);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // A fixed dialog border: no resizing, minimising or maximising.
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // The size is settled first, because the next line freezes whatever size the frame has at
        // that moment.
        sub->adjustSize();
        sub->setFixedSize(sub->size());
    }
    // While this is false, choosing a status does not list receipts and a change of the IBAN
    // prefix does not compute the identifier. Selecting "Pendiente" below would otherwise start a
    // listing while the date boxes are still empty.
    CargaTerminada = false;
    // Restored before the code and the identifier, because the handlers of those two boxes ask
    // this check box which of them leads.
    chkIdentificadorAcreedor->setChecked(OpcionO(QStringLiteral("chkIdentificadorAcreedor"), QStringLiteral("0")) == QLatin1String("1"));
    bdCampo->setText(OpcionO(QStringLiteral("CarpetaBanco"), gRutaPrograma, kEmpresa));
    txtIban->setText(LeerOpcion(QStringLiteral("ibanRemesaRecibos")));
    txtEntidad->setText(LeerOpcion(QStringLiteral("EntidadRemesaRecibos")));
    txtSucursal->setText(LeerOpcion(QStringLiteral("SucursalRemesaRecibos")));
    txtDC->setText(LeerOpcion(QStringLiteral("DCRemesaRecibos")));
    txtCuenta->setText(LeerOpcion(QStringLiteral("CuentaRemesaRecibos")));
    txtCodigoComercialAcreedor->setText(OpcionO(QStringLiteral("CodigoComercialAcreedor"), QStringLiteral("000")));
    comEstado->setCurrentIndex(comEstado->findText(QStringLiteral("Pendiente")));
    CargaTerminada = true;
    const QDate hoy = QDate::currentDate();
    // All three dates start as today, so the first listing covers a single day unless the user
    // widens the range.
    for (QLineEdit* f : {txtFechaInicio, txtFechaFin, txtFechaVencimiento}) f->setText(FormatearValor(db::Valor(hoy)));
    // The user's own identifier is put in after the commercial code. Its change handler copies the
    // code out of it, so where the two stored values differ, the identifier wins.
    if (chkIdentificadorAcreedor->isChecked()) txtIdentificadorAcreedor->setText(LeerOpcion(QStringLiteral("IdentificadorAcreedor")));
    else CalcularIdentificador();
    // An account stored whole but without its prefix gets the prefix now. The identifier computed
    // just above was empty for lack of a country, and it is computed again on the way.
    if (!chkIdentificadorAcreedor->isChecked() && !txtSucursal->text().isEmpty() && txtIban->text().isEmpty() &&
        CuentaCompleta(txtEntidad->text() + txtSucursal->text() + txtDC->text() + txtCuenta->text()))
        cmdCalculoIban_Click();
    // Shown as the file will hold it: in capitals and in the bank's set.
    txtNombreAcreedor->setText(
        TextoBanco(LimpiaTexto(gRazonSocialEmpresa.left(70), 0, QString(), QStringLiteral("ÑNñnÇCçc")), txtNombreAcreedor->maxLength()));
}

void frmEmisionRecibos::closeEvent(QCloseEvent* e) {
    // Closing is never refused; the settings are stored however it closes.
    Proteger([this] { GuardarAjustes(); });
    QWidget::closeEvent(e);
}

void frmEmisionRecibos::GuardarAjustes() {
    const bool propio = chkIdentificadorAcreedor->isChecked();
    // A computed identifier is not stored, so one the user typed in an earlier session stays in
    // the settings.
    if (propio) GuardarOpcion(QStringLiteral("IdentificadorAcreedor"), txtIdentificadorAcreedor->text());
    GuardarOpcion(QStringLiteral("chkIdentificadorAcreedor"), propio ? QStringLiteral("1") : QStringLiteral("0"));
    GuardarOpcion(QStringLiteral("ibanRemesaRecibos"), txtIban->text());
    GuardarOpcion(QStringLiteral("EntidadRemesaRecibos"), txtEntidad->text());
    GuardarOpcion(QStringLiteral("SucursalRemesaRecibos"), txtSucursal->text());
    GuardarOpcion(QStringLiteral("DCRemesaRecibos"), txtDC->text());
    GuardarOpcion(QStringLiteral("CuentaRemesaRecibos"), txtCuenta->text());
    GuardarOpcion(QStringLiteral("CarpetaBanco"), bdCampo->text(), kEmpresa);
    GuardarOpcion(QStringLiteral("CodigoComercialAcreedor"), txtCodigoComercialAcreedor->text());
}

void frmEmisionRecibos::keyPressEvent(QKeyEvent* e) {
    // Goes through the button so that Escape and a click share one way of closing, including the
    // choice between the MDI frame and the widget.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        btnSalir->click();
        return;
    }
    // Enter in a box (a date, a figure) goes on to the next control, as Tab
    // does; the box's leave rule runs on the way.
    const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Only Ctrl and Alt are ruled out, so the Enter of the keypad, which carries its own modifier,
    // works as well. With the focus outside a line edit the key takes its normal course.
    if (intro && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && qobject_cast<QLineEdit*>(focusWidget())) {
        TeclaIntroEscape(13);
        return;
    }
    QWidget::keyPressEvent(e);
}

// --- the creditor --------------------------------------------------------------------------

void frmEmisionRecibos::CalcularIdentificador() {
    // Without the account's country the identifier would lack its start: none is shown.
    const QString pais = txtIban->text().left(2);
    // Accepts plain A to Z in either case, nothing accented. "ES91" gives the country ES, while
    // "E" or "12" leaves the identifier empty.
    const bool conPais = pais.size() == 2 && std::all_of(pais.begin(), pais.end(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
    txtIdentificadorAcreedor->setText(conPais ? CalculaIdentificadorAcreedor(gNIFEmpresa, txtCodigoComercialAcreedor->text(), pais, 1)
                                              : QString());
}

// Ticking only unlocks the box and keeps the computed identifier as a starting text. Unticking
// discards both the typed identifier and the commercial code that came with it.
void frmEmisionRecibos::chkIdentificadorAcreedor_Click() {
    if (chkIdentificadorAcreedor->isChecked()) {
        txtIdentificadorAcreedor->setReadOnly(false);
        return;
    }
    txtCodigoComercialAcreedor->setText(QStringLiteral("000"));
    txtIdentificadorAcreedor->setReadOnly(true);
    // Needed although the code box has a change handler: if the code already was 000, setText
    // emits no signal and the typed identifier would stay.
    CalcularIdentificador();
}

void frmEmisionRecibos::txtIdentificadorAcreedor_Change() {
    if (!chkIdentificadorAcreedor->isChecked()) return;
    const QString limpio = LimpiaTexto(txtIdentificadorAcreedor->text(), 3, QStringLiteral(" -/"), QString());
    // A SEPA creditor identifier starts with the country and two check digits, so the commercial
    // code is characters 5 to 7: a cleaned "ES55001X" gives "001". With six characters or fewer
    // the code is not complete yet and its box is left alone.
    if (limpio.size() > 6) txtCodigoComercialAcreedor->setText(limpio.mid(4, 3));
}

void frmEmisionRecibos::txtCodigoComercialAcreedor_Change() {
    if (!chkIdentificadorAcreedor->isChecked()) CalcularIdentificador();
}

void frmEmisionRecibos::cmdCalculoIban_Click() {
    // Without a prefix in return, both the prefix box and the identifier stay as they were.
    const auto iban = PedirPrefijoIban(txtEntidad->text() + txtSucursal->text() + txtDC->text() + txtCuenta->text());
    if (!iban) return;
    txtIban->setText(*iban);
    if (!chkIdentificadorAcreedor->isChecked()) CalcularIdentificador();
}

// The zeros go only into the calculation: an entity typed as 49 is used as 0049 while its box
// still shows 49. The check digit box is passed itself, to receive the result.
void frmEmisionRecibos::txtCuenta_LostFocus() {
    CalcularDigitoControl(txtDC, ConCeros(txtEntidad->text(), 4) + ConCeros(txtSucursal->text(), 4), ConCeros(txtCuenta->text(), 10));
}

void frmEmisionRecibos::cmdExaminar_Click() {
    const QString carpeta = ExaminarCarpeta(bdCampo->text(), this, QStringLiteral("Seleccione una carpeta:"));
    // An empty answer means no folder was chosen, so the present one is kept.
    if (!carpeta.isEmpty()) bdCampo->setText(carpeta);
    // A folder dialog can move the current directory of the process, so it is set back to the
    // program's folder, whatever was chosen.
    QDir::setCurrent(gRutaPrograma);
    QCoreApplication::processEvents();
}

// --- the list ------------------------------------------------------------------------------

namespace {
// A receipt the bank cannot charge, or one already in a remittance, is
// listed unticked: a tick sends it only when the user gives it.
bool MarcableAlListar(const ReciboRemesa& r) { return ImporteCobrable(r.importe) && !EnRemesaAnterior(r); }
}  // namespace

// item() gives null for a row outside the list, and then nothing happens. Setting a tick emits
// itemChanged, so a caller that marks many rows should have llenando_ set and recount once at the
// end.
void frmEmisionRecibos::MarcarFila(int fila, bool marcada) {
    if (QListWidgetItem* item = lstResultados->item(fila)) item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Builds the list and its ticks from the database again, so ticks given by hand are lost. It also
// runs after an account change and after a remittance, to show what those have stored.
void frmEmisionRecibos::cmdMostrar_Click() {
    // The range first: a date that is none leaves the list as it was.
    const std::optional<QDate> desde = FechaDeCaja(txtFechaInicio);
    if (!desde) return;
    const std::optional<QDate> hasta = FechaDeCaja(txtFechaFin);
    if (!hasta) return;
    // No return may come between here and the line that clears the flag, or later ticks would no
    // longer update the totals.
    llenando_ = true;
    lstResultados->clear();
    ListaRecibos.clear();
    NumeroMarcados = 0;
    ImporteMarcados = exacto::Decimal();
    FilasSinDatosBancarios = false;
    std::vector<ReciboRemesa> leidos;
    pbListados->setValue(0);
    pbListados->setVisible(true);
    // Reads into a local vector. If the query fails, the list and ListaRecibos both stay empty and
    // so still agree with each other.
    const bool leido = Proteger([&] {
        leidos = ListarRecibosRemesa(BaseDatosCompartida(), comEstado->currentText(), *desde, *hasta,
                                     [this](int p) { pbListados->setValue(p); });
    });
    pbListados->setVisible(false);
    if (leido && !leidos.empty()) {
        auto fila = [this](const QString& texto, bool marcada) {
            auto* item = new QListWidgetItem(texto, lstResultados);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
        };
        // The heading is no receipt: it has no box to tick.
        auto* cabecera = new QListWidgetItem(CabeceraRecibosRemesa(), lstResultados);
        cabecera->setFlags(cabecera->flags() & ~Qt::ItemIsUserCheckable);
        for (const ReciboRemesa& r : leidos) {
            const bool sinDatos = SinDatosBancarios(r);
            FilasSinDatosBancarios = FilasSinDatosBancarios || sinDatos;
            // A receipt with incomplete bank data is still listed, only unticked, so that its
            // account can be completed with a double click.
            fila(LineaReciboRemesa(r), !sinDatos && MarcableAlListar(r));
        }
        // Moved only after the loop, which still reads leidos. The receipts keep the order in
        // which the rows were added, which makes row i match index i - 1.
        ListaRecibos = std::move(leidos);
    }
    llenando_ = false;
    // Called directly because the signal was muted during the filling. With an empty list it sets
    // both totals to zero.
    lstResultados_Click();
    if (ListaRecibos.empty()) return;
    if (FilasSinDatosBancarios)
        Mensaje(QStringLiteral("ATENCIÓN, HAY FILAS DE RECIBOS NO MARCADAS DEBIDO A QUE ESOS RECIBOS TIENEN LOS DATOS "
                               "BANCARIOS INCOMPLETOS."),
                ui::Botones::Aceptar, ui::Icono::Informacion, QStringLiteral("Aviso"));
    cmdProcesar->setEnabled(true);
}

// Counts again from the check boxes instead of adjusting a running total, so the result does not
// depend on which ticks changed or how often. It starts at row 1 because row 0 is the heading.
void frmEmisionRecibos::lstResultados_Click() {
    NumeroMarcados = 0;
    ImporteMarcados = exacto::Decimal();
    for (int i = 1; i < lstResultados->count(); ++i) {
        if (lstResultados->item(i)->checkState() != Qt::Checked) continue;
        ++NumeroMarcados;
        // Added up as exacto::Decimal, since sums of cents drift in binary floating point. Only
        // the finished total is turned into a double, for display.
        ImporteMarcados += ListaRecibos[static_cast<std::size_t>(i - 1)].importe;
    }
    txtNumeroMarcados->setText(QString::number(NumeroMarcados));
    // With the thousands point, as each row shows its amount.
    txtImporteMarcados->setText(FormatearValor(db::Valor(ImporteMarcados.ADoble()), gMonedaPrincipal));
}

void frmEmisionRecibos::comEstado_Click() {
    if (!CargaTerminada) return;
    // If a date is not valid this returns with the old list in place, and the loop below then
    // ticks those same rows by the newly chosen status.
    cmdMostrar_Click();
    const QString estado = comEstado->currentText();
    llenando_ = true;
    for (int i = 1; i < lstResultados->count(); ++i) {
        const ReciboRemesa& r = ListaRecibos[static_cast<std::size_t>(i - 1)];
        MarcarFila(i, (estado == r.Estado || estado == QLatin1String("Todos")) && !r.Cuenta.isEmpty() && MarcableAlListar(r));
    }
    llenando_ = false;
    lstResultados_Click();
}

void frmEmisionRecibos::lstResultados_DblClick(int fila) {
    // Row 0 is the heading. With three receipts the rows let through are 1 to 3, which become the
    // indexes 0 to 2.
    if (fila <= 0 || fila > static_cast<int>(ListaRecibos.size())) return;
    // A copy, so that the values stay valid even if the list is filled again while the modal
    // dialog runs its own event loop.
    const ReciboRemesa r = ListaRecibos[static_cast<std::size_t>(fila - 1)];
    {
        // The enclosing block ends the life of the opening before the list is read again.
        AperturaModal d(QStringLiteral("frmCambioCuenta"), this);
        if (!d) {
            AvisoNoDisponible(QStringLiteral("Cambio de número de cuenta"));
            return;
        }
        // The dialog is reached through the window registry, so its data goes in by property and
        // object name rather than by type. The receipt number has to be set before Ejecutar,
        // because the dialog's update uses it to find the row.
        d->setProperty("Recibo", r.NumeroRecibo.toInt());
        // A missing figure is shown as zeros to the width of its box, so an empty DC becomes "00".
        // A box that is not found is passed over.
        for (auto [caja, valor, ceros] : {std::tuple{"txtEntidadFila", r.Entidad, 4}, {"txtSucursalFila", r.Sucursal, 4},
                                          {"txtDCFila", r.DC, 2}, {"txtCuentaFila", r.Cuenta, 10}})
            if (auto* c = d->findChild<QLineEdit*>(QString::fromLatin1(caja)))
                c->setText(valor.isEmpty() ? QString(ceros, QLatin1Char('0')) : valor);
        d.Ejecutar();
    }
    // Runs whether the account was changed or the dialog cancelled, since the result of Ejecutar
    // is not looked at.
    cmdMostrar_Click();
}

// --- the file ----------------------------------------------------------------------------

void frmEmisionRecibos::cmdProcesar_Click() {
    // Works on copies, so the list and its ticks are still there if the user backs out at one of
    // the questions below. Each return before GenerarRemesa ends the run with no file written.
    std::vector<ReciboRemesa> marcados;
    for (int i = 1; i < lstResultados->count(); ++i)
        if (lstResultados->item(i)->checkState() == Qt::Checked) marcados.push_back(ListaRecibos[static_cast<std::size_t>(i - 1)]);
    // A file with no debit is no remittance.
    if (marcados.empty()) {
        Mensaje(QStringLiteral("No hay ningún recibo marcado."), ui::Botones::Aceptar, ui::Icono::Exclamacion, kTituloAplicacion);
        return;
    }
    // Nor one without the creditor's account or an identifier with its country.
    QString paisEmpresa;
    // paisEmpresa starts empty and stays so if the lookup does not complete; the check of the
    // creditor then goes on without the company's country.
    Omitir([&] { paisEmpresa = BaseDatosCompartida().Scalar("SELECT \"Pais\" FROM \"Datos Empresa\"").Texto(); });
    const AcreedorCompleto acreedor = CompletarAcreedor(
        {txtIban->text(), txtEntidad->text() + txtSucursal->text() + txtDC->text() + txtCuenta->text(), gNIFEmpresa,
         txtCodigoComercialAcreedor->text(), chkIdentificadorAcreedor->isChecked(), txtIdentificadorAcreedor->text()},
        paisEmpresa);
    // falta holds the text for the user, and an empty one means that the creditor can be used.
    if (!acreedor.falta.isEmpty()) {
        Mensaje(acreedor.falta, ui::Botones::Aceptar, ui::Icono::Exclamacion, kTituloAplicacion);
        return;
    }
    // No bank charges 0 or less: such receipts stay out, named. One already
    // in a remittance goes again only when the user says so (a bank may have
    // refused the first file).
    QStringList sinImporte, noRepetidos;
    {
        std::vector<ReciboRemesa> cobrables;
        std::vector<const ReciboRemesa*> remesados;
        for (ReciboRemesa& x : marcados) {
            if (!ImporteCobrable(x.importe)) sinImporte << x.NumeroRecibo;
            else cobrables.push_back(std::move(x));
        }
        // A second loop on purpose: remesados points into cobrables, and a push_back there could
        // move the elements and leave the pointers dangling.
        for (const ReciboRemesa& x : cobrables)
            if (EnRemesaAnterior(x)) remesados.push_back(&x);
        if (!remesados.empty()) {
            const bool uno = remesados.size() == 1;
            const QString pregunta = TextoRecibosRemesados(remesados) + QStringLiteral("\r\nSolo una remesa puede llevar cada recibo. ") +
                                     (uno ? QStringLiteral("¿Desea enviarlo otra vez al banco en esta remesa?")
                                          : QStringLiteral("¿Desea enviarlos otra vez al banco en esta remesa?"));
            // One answer covers the whole group: Yes keeps all the receipts already remitted,
            // anything else takes them all out.
            if (Mensaje(pregunta, ui::Botones::SiNo, ui::Icono::Pregunta, QStringLiteral("Recibos ya remesados")) != ui::Respuesta::Si) {
                // The numbers are copied before the erase below, which moves the elements that
                // remesados points to.
                for (const ReciboRemesa* x : remesados) noRepetidos << x->NumeroRecibo;
                std::erase_if(cobrables, [](const ReciboRemesa& x) { return EnRemesaAnterior(x); });
            }
        }
        marcados = std::move(cobrables);
    }
    // What was left out, said with the run's end.
    const auto conAvisos = [&](QString texto, const QStringList& fuera) {
        // Empty notices are skipped, so a run that left nothing out keeps its message as it was.
        // The argument fuera carries the receipts dropped later, during the generation.
        for (const QString& aviso : {TextoRecibosSinImporte(sinImporte), TextoRecibosNoRepetidos(noRepetidos), TextoRecibosFuera(fuera)})
            if (!aviso.isEmpty()) texto += QStringLiteral("\r\n") + aviso;
        return texto;
    };
    // Tested a second time because the two filters above may have removed all that was ticked. The
    // message names what was left out.
    if (marcados.empty()) {
        Mensaje(conAvisos(QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar."), {}), ui::Botones::Aceptar,
                ui::Icono::Exclamacion, kTituloAplicacion);
        return;
    }
    const QString propuesto = OpcionO(QStringLiteral("NombreRemesa"), QStringLiteral("Remesa"));
    const QString nombre = ui::Actual().Entrada(QStringLiteral("Nombre de la Remesa"), QStringLiteral("Nombre Remesa"), propuesto);
    // An empty name ends the run without a message.
    if (nombre.isEmpty()) return;
    // The name is the file's: a folder in it would write elsewhere.
    if (!NombreFicheroValido(nombre)) {
        Mensaje(QStringLiteral("El nombre de la remesa no es válido."), ui::Botones::Aceptar, ui::Icono::Exclamacion, kTituloAplicacion);
        return;
    }
    const bool traza = LeerOpcion(QStringLiteral("Debug")) == QLatin1String("1");
    if (traza) MensajeDepuracion(QStringLiteral("nombre remesa"));
    // Stored as soon as the name is valid, before the format and the date are checked, so it is
    // proposed again even if the run stops at one of those.
    GuardarOpcion(QStringLiteral("NombreRemesa"), nombre);
    if (traza) MensajeDepuracion(QStringLiteral("salvar opciones"));

    Remesa r;
    r.acreedor.version = sepa::VersionDeFormato(cmbFormato->currentText());
    if (r.acreedor.version.isEmpty()) {
        Mensaje(QStringLiteral("Seleccione un formato"), ui::Botones::Aceptar, ui::Icono::Ninguno, kTituloAplicacion);
        return;
    }
    // The identifier and the IBAN prefix are taken from the creditor returned by
    // CompletarAcreedor, not from the boxes, so what was checked above is what goes into the file.
    r.acreedor.identificador = acreedor.identificador;
    r.acreedor.nombre = txtNombreAcreedor->text();
    r.acreedor.codigoComercial = txtCodigoComercialAcreedor->text();
    r.acreedor.iban = acreedor.prefijoIban;
    r.acreedor.entidad = txtEntidad->text();
    r.acreedor.sucursal = txtSucursal->text();
    r.acreedor.dc = txtDC->text();
    r.acreedor.cuenta = txtCuenta->text();
    const std::optional<QDate> cargo = FechaDeCaja(txtFechaVencimiento);
    if (!cargo) return;
    r.cargo = *cargo;
    r.carpeta = bdCampo->text();
    r.nombre = nombre;
    r.rellenarBic = chk_RellenarBic->isChecked();
    // marcados must not be used after this move. The closing messages need only the lists of
    // numbers gathered earlier.
    r.recibos = std::move(marcados);

    pbListados->setValue(0);
    pbListados->setVisible(true);
    ResultadoRemesa resultado;
    const bool hecho = Proteger([&] {
        // The first callback receives the receipts left out during the generation, names them to
        // the user and returns true only for a Yes to marking the records as paid. The second one
        // moves the progress bar.
        resultado = GenerarRemesa(
            BaseDatosCompartida(), r, RelojRemesa(),
            [&](const QStringList& fuera) {
                QString texto = conAvisos(QStringLiteral("La generación del fichero fue completada correctamente."), fuera);
                texto += QStringLiteral("\r\n¿Desea marcar todos los registros como pagados?");
                return Mensaje(texto, ui::Botones::SiNo, ui::Icono::Ninguno, QStringLiteral("Proceso finalizado")) == ui::Respuesta::Si;
            },
            [this](int p) { pbListados->setValue(p); });
    });
    pbListados->setVisible(false);
    // After a failure the list is not read again, so the ticks stay as they were for another try.
    if (!hecho) return;
    // When the file was written, the receipts left out have already been named in the question
    // about marking them as paid. Otherwise they are named here, since that may be why nothing was
    // left to send.
    if (resultado.escrita) {
        QString texto = QStringLiteral("Proceso finalizado");
        const QString firmados = TextoClientesFirmados(resultado.firmados, resultado.firma);
        if (!firmados.isEmpty()) texto += QStringLiteral("\r\n") + firmados;
        Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Ninguno, kTituloAplicacion);
    } else
        Mensaje(conAvisos(QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar."), resultado.fuera),
                ui::Botones::Aceptar, ui::Icono::Exclamacion, kTituloAplicacion);
    // The run may have changed the status of the receipts, so they are read again and ticked by
    // the usual rules; one that now belongs to a remittance comes back unticked.
    cmdMostrar_Click();
}
