/*
 * Shows the discount table as a grid of percentage boxes, ten to a row, and saves it back as a
 * whole. The constructor builds the boxes and then calls Form_Load, which fills them from the
 * database. Any change of text sets modificado_, which enables the save button and makes closing
 * ask first; a successful save clears it. If the table cannot be found, the window is still built
 * and closes itself when it is first activated.
 */
#include "masters/discount_table/frmTablaDescuentos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kLongitudCaja = 6;
// Boxes per row, and the key to the flat index used throughout: box 37 is row 3, column 7. The
// order of the stored values follows the same index.
constexpr int kLado = 10;
const QString kTitulo = QStringLiteral("Tabla de Descuentos");

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* e = new QLabel(texto, padre);
    e->setObjectName(nombre);
    e->setAlignment(Qt::AlignCenter);
    LimpiarEstadoAlPasar(e);
    return e;
}

}  // namespace

frmTablaDescuentos::frmTablaDescuentos(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("frmTablaDescuentos"));
    setWindowTitle(kTitulo);
    auto* columna = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    columna->addLayout(rejilla);

    // Column 0 spells ARTICULOS, column 1 numbers the rows; each class takes
    // two grid columns, its box and its "%".
    rejilla->addWidget(Etiqueta(this, QStringLiteral("Label4"), QStringLiteral("CLIENTES / PROVEEDORES")), 0, 2, 1, 2 * kLado);
    const char* const letras[] = {"A", "R", "T", "I", "C", "U", "L", "O", "S"};
    const char* const nombresLetras[] = {"Label5", "Label33", "Label34", "Label35", "Label36", "Label37", "Label38", "Label39", "Label40"};
    auto* articulos = new QVBoxLayout;
    for (int i = 0; i < 9; ++i)
        articulos->addWidget(Etiqueta(this, QString::fromLatin1(nombresLetras[i]), QString::fromLatin1(letras[i])));
    // The nine letters sit in a layout of their own that spans the ten rows, so they spread evenly
    // instead of lining up with the numbers.
    rejilla->addLayout(articulos, 2, 0, kLado, 1);
    // One pass labels both edges: etiNumero_0 to etiNumero_9 head the columns and etiNumero_10 to
    // etiNumero_19 the rows, each showing 0 to 9.
    for (int i = 0; i < kLado; ++i) {
        rejilla->addWidget(Etiqueta(this, QStringLiteral("etiNumero_%1").arg(i), QString::number(i)), 1, 2 + 2 * i);
        rejilla->addWidget(Etiqueta(this, QStringLiteral("etiNumero_%1").arg(kLado + i), QString::number(i)), 2 + i, 1);
    }
    QWidget* anterior = nullptr;
    for (int i = 0; i < kCeldasDescuento; ++i) {
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("bdCampo_%1").arg(i));
        // Spoken by its row and its column, the two captions that place it.
        caja->setAccessibleName(QStringLiteral("Artículos %1, clientes / proveedores %2").arg(i / kLado).arg(i % kLado));
        caja->setAlignment(Qt::AlignRight);
        caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00.000,00")) + 12);
        LimitarLongitud(caja, kLongitudCaja);
        FiltroDecimal(caja, true);
        SeleccionarAlEntrar(caja);
        LimpiarEstadoAlPasar(caja);
        AlSalirDelCampo(caja, [this, i] { SalirDeCaja(i); });
        // textChanged also fires when the program sets the text, so filling the boxes counts as an
        // edit until the loading code clears the flag.
        connect(caja, &QLineEdit::textChanged, this, [this] { CajaCambiada(); });
        bdCampo[static_cast<std::size_t>(i)] = caja;
        // Two rows and two columns are taken by the captions, and each class uses a pair of
        // columns: box 37 goes to grid row 5, column 16, with its percent sign in column 17.
        rejilla->addWidget(caja, 2 + i / kLado, 2 + 2 * (i % kLado));
        rejilla->addWidget(Etiqueta(this, QStringLiteral("etiPorcentaje_%1").arg(i), QStringLiteral("%")), 2 + i / kLado,
                           3 + 2 * (i % kLado));
        if (anterior) setTabOrder(anterior, caja);
        anterior = caja;
    }

    btnAceptar = new QPushButton(QStringLiteral("&Actualizar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Actualiza los datos de empresa"));
    btnCerrar = new QPushButton(QStringLiteral("&Salir"), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setToolTip(QStringLiteral("Cierra el fichero"));
    for (QPushButton* b : {btnAceptar, btnCerrar}) {
        b->setAutoDefault(false);
        LimpiarEstadoAlPasar(b);
    }
    // After the loop anterior is the last box, so the tab key leads from the grid to the two
    // buttons.
    setTabOrder(anterior, btnAceptar);
    setTabOrder(btnAceptar, btnCerrar);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAceptar_Click(); }); });
    connect(btnCerrar, &QPushButton::clicked, this, [this] { Proteger([this] { btnCerrar_Click(); }); });
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCerrar);
    columna->addLayout(botones);

    LimpiarEstadoAlPasar(this);
    TeclasIntroEscape(this);
    // The keys of every master window: Ctrl+G saves, Ctrl+S leaves this
    // window (not the program).
    VistaPreviaTecladoProtegida(
        this,
        [this](QKeyEvent* k) {
            // A shortcut does not move the focus, so the usual handling on leaving a box has not
            // run for the one being edited.
            if (EsAtajoDe(k, "guardar")) {
                // The box being typed in is taken as leaving it would.
                for (int i = 0; i < kCeldasDescuento; ++i)
                    if (bdCampo[static_cast<std::size_t>(i)]->hasFocus()) SalirDeCaja(i);
                btnAceptar_Click();
            }
            else if (EsAtajoDe(k, "salir")) btnCerrar_Click();
            else return false;
            // Only the two shortcuts count as handled. The function below tests for the same pair,
            // and the two have to be kept in step.
            return true;
        },
        [](const QKeyEvent* k) { return EsAtajoDe(k, "guardar") || EsAtajoDe(k, "salir"); });
    // Comes last because loading writes to the boxes and to btnAceptar, which must exist by then.
    Form_Load();
}

void frmTablaDescuentos::Registrar() {
    RegistrarVentana(QStringLiteral("frmTablaDescuentos"), [](QWidget* padre) -> QWidget* { return new frmTablaDescuentos(padre); });
}

// Runs inside the constructor, before the window has a frame to close, so a failure is only noted
// in cargado_ and Form_Activate acts on it.
void frmTablaDescuentos::Form_Load() {
    cargado_ = true;
    try {
        // The table itself: a file without it cannot be shown at all.
        BaseDatosCompartida().TableDef(QStringLiteral("Tabla Descuentos"));
    } catch (const std::exception& e) {
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        MostrarError(e);
        cargado_ = false;
        return;
    }
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    muestra_registro();
    // Filling the boxes has gone through CajaCambiada, which may have enabled the button; flag and
    // button are both put back to the unedited state.
    modificado_ = false;
    btnAceptar->setEnabled(false);
}

// A failed read is reported and leaves the boxes as they were. The flag is cleared either way, so
// loading by itself never leads to the question about losing changes.
void frmTablaDescuentos::muestra_registro() {
    try {
        const auto valores = LeerTablaDescuentos();
        for (int i = 0; i < kCeldasDescuento; ++i) {
            const db::Valor& v = valores[static_cast<std::size_t>(i)];
            // A null or empty value gives a blank box, not a formatted zero.
            bdCampo[static_cast<std::size_t>(i)]->setText(v.EsNuloOVacio() ? QString() : FormatearValor(v, 4));
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    modificado_ = false;
}

void frmTablaDescuentos::CajaCambiada() {
    // Only the first change after a load or a save has work to do; later ones find the button
    // already enabled.
    if (modificado_) return;
    modificado_ = true;
    btnAceptar->setEnabled(true);
}

// Rewrites what was typed in the table's number format and leaves an empty box empty. If the text
// differs afterwards, textChanged fires and it counts as an edit.
void frmTablaDescuentos::SalirDeCaja(int caja) {
    QLineEdit* c = bdCampo[static_cast<std::size_t>(caja)];
    if (!c->text().isEmpty()) c->setText(FormatearValor(db::Valor(ASingle(c->text())), 4));
}

// Every box is converted before anything is saved, and the complete table is passed on, including
// boxes the user did not touch.
void frmTablaDescuentos::escribe_registro() {
    std::array<float, kCeldasDescuento> valores{};
    for (int i = 0; i < kCeldasDescuento; ++i) valores[static_cast<std::size_t>(i)] = ASingle(bdCampo[static_cast<std::size_t>(i)]->text());
    GuardarTablaDescuentos(valores);
}

void frmTablaDescuentos::btnAceptar_Click() {
    if (!modificado_) return;
    try {
        escribe_registro();
    } catch (const std::exception& e) {
        // The edits stay on screen and unsaved, to be saved again.
        MostrarError(e);
        // modificado_ stays true, so the button remains enabled and closing still asks.
        return;
    }
    modificado_ = false;
    btnAceptar->setEnabled(false);
}

void frmTablaDescuentos::btnCerrar_Click() { Cerrar(); }

void frmTablaDescuentos::Cerrar() {
    // Inside the MDI area the frame is what has to close; it closes this widget in turn, so
    // closeEvent can still refuse. Closing only the widget would leave the frame behind.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmTablaDescuentos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown many times, but the frame setup and the activation handler must be
    // applied once. They wait until now because the constructor runs before the widget is placed
    // in its subwindow.
    if (conectada_) return;
    conectada_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // A fixed dialog border: no resizing, minimising or maximising.
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Fitted to the contents first, since setFixedSize freezes whatever size the frame has at
        // that moment.
        sub->adjustSize();
        sub->setFixedSize(sub->size());
    }
    AlActivarVentana(this, [this] { Form_Activate(); });
}

void frmTablaDescuentos::Form_Activate() {
    if (!cargado_) {
        // Nothing was loaded, so the window must go without a question that could keep it open.
        salirSinPreguntar_ = true;
        Cerrar();
    }
}

void frmTablaDescuentos::closeEvent(QCloseEvent* e) {
    // Every way of closing asks before the edits are dropped; Yes drops
    // them, so No is the default.
    if (!salirSinPreguntar_ && modificado_) {
        const ui::Respuesta r = ui::Actual().Mensaje(QStringLiteral("¿Desea realmente salir y perder los cambios?"),
                                                     ui::Botones::SiNoDefectoNo, ui::Icono::Pregunta, windowTitle());
        if (r != ui::Respuesta::Si) {
            // Ignoring the event keeps the window open with its edits; any answer other than Yes
            // ends here.
            e->ignore();
            return;
        }
    }
    e->accept();
}
