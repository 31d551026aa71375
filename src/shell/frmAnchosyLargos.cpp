#include "shell/frmAnchosyLargos.h"

#include "gui/RegistroVentanas.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "gui/modDialogos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* Visor(QWidget* padre, int indice, Qt::Alignment alineacion) {
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    l->setPalette(p);
    l->setAlignment(alineacion | Qt::AlignVCenter);
    l->setMinimumHeight(20);
    return l;
}

}  // namespace

frmAnchosyLargos::frmAnchosyLargos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAnchosyLargos"));
    setWindowTitle(QStringLiteral("Detalle de Artículo"));
    setModal(true);
    const int largos[] = {6, 6, 14, 4, 6, 14, 4};
    for (int i = 0; i < 7; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("bdCampo_%1").arg(i));
        c->setMaxLength(largos[i]);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = c->palette();
        p.setColor(QPalette::Base, Qt::white);
        c->setPalette(p);
        SeleccionarAlEntrar(c);
        bdCampo[static_cast<std::size_t>(i)] = c;
    }
    etiNombre[0] = Visor(this, 0, Qt::AlignLeft);
    etiNombre[1] = Visor(this, 1, Qt::AlignLeft);
    etiNombre[2] = Visor(this, 2, Qt::AlignRight);
    etiNombre[5] = Visor(this, 5, Qt::AlignRight);

    auto* rejilla = new QGridLayout;
    auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    rejilla->addWidget(rotulo("Referencia:"), 0, 0);
    rejilla->addWidget(etiNombre[0], 0, 1, 1, 5);
    rejilla->addWidget(rotulo("Descripción:"), 1, 0);
    rejilla->addWidget(etiNombre[1], 1, 1, 1, 5);
    rejilla->addWidget(rotulo("Unidades:"), 2, 0);
    rejilla->addWidget(bdCampo[0], 2, 1);
    rejilla->addWidget(rotulo("Ancho:"), 3, 0);
    rejilla->addWidget(bdCampo[1], 3, 1);
    rejilla->addWidget(rotulo("x"), 3, 2);
    rejilla->addWidget(bdCampo[2], 3, 3);
    rejilla->addWidget(rotulo("="), 3, 4);
    rejilla->addWidget(etiNombre[2], 3, 5);
    rejilla->addWidget(rotulo("Mul. Ancho:"), 4, 0);
    rejilla->addWidget(bdCampo[3], 4, 1);
    rejilla->addWidget(rotulo("Largo:"), 5, 0);
    rejilla->addWidget(bdCampo[4], 5, 1);
    rejilla->addWidget(rotulo("x"), 5, 2);
    rejilla->addWidget(bdCampo[5], 5, 3);
    rejilla->addWidget(rotulo("="), 5, 4);
    rejilla->addWidget(etiNombre[5], 5, 5);
    rejilla->addWidget(rotulo("Mul. Largo:"), 6, 0);
    rejilla->addWidget(bdCampo[6], 6, 1);
    for (int c : {1, 3, 5}) rejilla->setColumnMinimumWidth(c, 64);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    for (QPushButton* b : {btnAceptar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFixedSize(82, 19 + 4);  // 1230 by 285 twips, with room for today's fonts
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addSpacing(16);
    botones->addWidget(btnCancelar);
    botones->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(rejilla);
    lay->addLayout(botones);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(bdCampo[6], btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    for (int i : {0, 2, 5}) FiltroDecimal(bdCampo[static_cast<std::size_t>(i)], true);
    for (int i : {1, 3, 4, 6}) FiltroEntero(bdCampo[static_cast<std::size_t>(i)]);
    auto formatear = [](QLineEdit* c, int tipo) { c->setText(FormatearValor(db::Valor(ASingle(c->text())), tipo)); };
    // Units the user never typed in go back exactly as the caller gave them.
    AlSalirDelCampo(bdCampo[0], [this, formatear] {
        if (bdCampo[0]->isModified()) Proteger([&] { formatear(bdCampo[0], 5); });
    });
    AlSalirDelCampo(bdCampo[1], [this] { Proteger([this] { CalcularTotal(1, 2, 2); }); });
    AlSalirDelCampo(bdCampo[2], [this, formatear] {
        Proteger([&] {
            formatear(bdCampo[2], 6);
            CalcularTotal(1, 2, 2);
        });
    });
    AlSalirDelCampo(bdCampo[4], [this] { Proteger([this] { CalcularTotal(4, 5, 5); }); });
    AlSalirDelCampo(bdCampo[5], [this, formatear] {
        Proteger([&] {
            formatear(bdCampo[5], 6);
            CalcularTotal(4, 5, 5);
        });
    });

    connect(btnAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAceptar_Click(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Proteger([this] { btnCancelar_Click(); }); });
    // Esc goes back a field here; it never cancels.
    VistaPreviaTeclado(this, [](QKeyEvent* k) { return IntroEscape(k); });
}

void frmAnchosyLargos::Registrar() {
    RegistrarVentana(QStringLiteral("frmAnchosyLargos"), [](QWidget* padre) -> QWidget* { return new frmAnchosyLargos(padre); });
}

void frmAnchosyLargos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activada_) {
        activada_ = true;
        CentrarFormulario(this);
        Proteger([this] { Form_Activate(); });
    }
}

void frmAnchosyLargos::hideEvent(QHideEvent* e) {
    activada_ = false;
    QDialog::hideEvent(e);
}

void frmAnchosyLargos::Form_Activate() {
    etiNombre[0]->setText(referencia);
    etiNombre[1]->setText(Descripcion);
    bdCampo[0]->setText(Casilla3);
    bdCampo[1]->setText(QStringLiteral("1"));
    bdCampo[2]->setText(Casilla4);
    bdCampo[3]->setText(Casilla5);
    bdCampo[4]->setText(QStringLiteral("1"));
    bdCampo[5]->setText(Casilla6);
    bdCampo[6]->setText(Casilla7);
    CalcularTotal(1, 2, 2);
    CalcularTotal(4, 5, 5);
    bdCampo[0]->setFocus();
}

void frmAnchosyLargos::CalcularTotal(int piezas, int medida, int total) {
    // Each box is a Single read as typed; the product is taken in double, not at
    // single precision.
    const double producto = db::DecimalDeSingle(ASingle(bdCampo[static_cast<std::size_t>(piezas)]->text())) *
                            db::DecimalDeSingle(ASingle(bdCampo[static_cast<std::size_t>(medida)]->text()));
    etiNombre[static_cast<std::size_t>(total)]->setText(FormatearValor(db::Valor(producto), 6));
}

void frmAnchosyLargos::btnAceptar_Click() {
    // An access key presses the button without moving the focus; the box
    // being left is rewritten first, as a click does.
    btnAceptar->setFocus(Qt::OtherFocusReason);
    Resultado3 = bdCampo[0]->text();
    Resultado4 = etiNombre[2]->text();
    Resultado5 = bdCampo[3]->text();
    Resultado6 = etiNombre[5]->text();
    Resultado7 = bdCampo[6]->text();
    Eleccion = true;
    accept();
}

void frmAnchosyLargos::btnCancelar_Click() { reject(); }

void frmAnchosyLargos::done(int r) {
    if (r != QDialog::Accepted) {
        Resultado3.clear();
        Resultado4.clear();
        Resultado5.clear();
        Resultado6.clear();
        Resultado7.clear();
        Eleccion = false;
    }
    QDialog::done(r);
}
