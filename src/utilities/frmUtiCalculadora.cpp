/*
 * Turns button clicks, toolbar commands and keystrokes into captions such as "7", "X" or "CE" and
 * hands them to one Calculadora object, which does the arithmetic. They all meet in Pulsar, which
 * afterwards copies the object's display text to the readout, so the window keeps no amounts of
 * its own. A caption must therefore be spelt the same on the button, in the toolbar or in TeclaDe
 * and in the calculator. The constructor ends by pressing "C", so the readout and the toolbar have
 * to exist by then. Centring waits for the first showing.
 */
#include "utilities/frmUtiCalculadora.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The position here is the index in Operator, and the button grid in the constructor picks by that
// index: Operator[1] is "+" and Operator[3] is "-". Reordering this list moves the keys on screen.
const char* const kOperadores[] = {"/", "+", "X", "-", "="};
constexpr int kLadoTecla = 40;

}  // namespace

frmUtiCalculadora::frmUtiCalculadora(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmUtiCalculadora"));
    setWindowTitle(QStringLiteral("Calculadora"));

    // Separators take a position, so "Pesetas" is 2, "Euros" is 3 and "salir" is 5, the numbers
    // Pista answers to. Apart from "salir", the action's key goes to Pulsar unchanged.
    toolFichero = CrearBarraFichero(this,
                                    {kSeparadorBarra, {"Pesetas"}, {"Euros"}, kSeparadorBarra, {"salir"}},
                                    [this](const QString& clave) {
                                        if (clave == QLatin1String("salir")) salir();
                                        else Pulsar(clave);
                                    },
                                    &frmUtiCalculadora::Pista);

    Readout = new QLabel(this);
    Readout->setObjectName(QStringLiteral("Readout"));
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameShape(QFrame::Panel);
    Readout->setFrameShadow(QFrame::Sunken);
    Readout->setAutoFillBackground(true);
    QFont f = Readout->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    Readout->setFont(f);

    for (int i = 0; i < 10; ++i) Number[static_cast<std::size_t>(i)] = Tecla(QStringLiteral("Number_%1").arg(i), QString::number(i));
    for (int i = 0; i < 5; ++i)
        Operator[static_cast<std::size_t>(i)] = Tecla(QStringLiteral("Operator_%1").arg(i), QString::fromLatin1(kOperadores[i]));
    Decimal = Tecla(QStringLiteral("Decimal"), QStringLiteral("."));
    Percent = Tecla(QStringLiteral("Percent"), QStringLiteral("%"));
    Cancel = Tecla(QStringLiteral("Cancel"), QStringLiteral("C"));
    CancelEntry = Tecla(QStringLiteral("CancelEntry"), QStringLiteral("CE"));
    Borrar = Tecla(QStringLiteral("Borrar"), QStringLiteral("Borrar"));
    Borrar->setMinimumSize(0, kLadoTecla);

    auto* teclas = new QGridLayout;
    // The null cell is the one covered by the zero key, which spans columns 0 and 1 of the last
    // row; the loop skips it.
    const QPushButton* const filas[4][5] = {{Number[7], Number[8], Number[9], Cancel, CancelEntry},
                                            {Number[4], Number[5], Number[6], Operator[1], Operator[3]},
                                            {Number[1], Number[2], Number[3], Operator[2], Operator[0]},
                                            {Number[0], nullptr, Decimal, Operator[4], Percent}};
    // The cast is needed because the table holds pointers to const while the layout wants them
    // writable; the buttons themselves were not created const.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            if (filas[r][c]) teclas->addWidget(const_cast<QPushButton*>(filas[r][c]), r, c, 1, filas[r][c] == Number[0] ? 2 : 1);
    Number[0]->setMinimumWidth(2 * kLadoTecla);

    auto* medio = new QHBoxLayout;
    medio->addWidget(toolFichero);
    medio->addWidget(Borrar, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Readout);
    lay->addLayout(medio);
    lay->addLayout(teclas);

    // The exit shortcut is tried before TeclaDe, which would otherwise get the key first. A key
    // that TeclaDe does not map returns false and is left unhandled.
    VistaPreviaTeclado(
        this,
        [this](QKeyEvent* k) {
            if (EsAtajoDe(k, "salir")) {
                salir();
                return true;
            }
            const QString tecla = TeclaDe(k);
            if (tecla.isEmpty()) return false;
            Pulsar(tecla);
            return true;
        },
        [](const QKeyEvent* k) { return EsAtajoDe(k, "salir") || k->key() == Qt::Key_C || k->key() == Qt::Key_E; });
    LimpiarEstadoAlPasar(this);

    // The opening's steps are those of "C".
    Pulsar(QStringLiteral("C"));
}

QPushButton* frmUtiCalculadora::Tecla(const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setMinimumSize(kLadoTecla, kLadoTecla);
    // The keys act through the window's keyboard, never a focused button.
    b->setFocusPolicy(Qt::NoFocus);
    // The caption is captured by value, so the command stays the one given at creation even if the
    // button's text is changed later.
    connect(b, &QPushButton::clicked, this, [this, texto] { Pulsar(texto); });
    return b;
}

void frmUtiCalculadora::Registrar() {
    RegistrarVentana(QStringLiteral("frmUtiCalculadora"), [](QWidget*) -> QWidget* { return new frmUtiCalculadora; });
}

QString frmUtiCalculadora::Pista(int posicion) {
    switch (posicion) {
    case 2: return QStringLiteral("Cambia a Pesetas.");
    case 3: return QStringLiteral("Cambia a Euros.");
    case 5: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    default: return QString();
    }
}

void frmUtiCalculadora::Pulsar(const QString& tecla) {
    // A division by zero is told first and the readout is refreshed afterwards, so it shows
    // whatever the calculator holds after the failure.
    if (calculadora_.Pulsar(tecla) == Calculadora::Resultado::DivisionPorCero)
        Mensaje(QStringLiteral("Imposible dividir entre cero"), ui::Botones::Aceptar, ui::Icono::Exclamacion, QStringLiteral("Calculadora"));
    Readout->setText(calculadora_.Pantalla());
    if (tecla == QLatin1String("C")) {
        // Without dual amounts there is nothing to convert.
        for (const char* clave : {"Pesetas", "Euros"})
            if (auto* a = toolFichero->findChild<QAction*>(QString::fromLatin1(clave))) a->setVisible(gDual);
        // Hiding or showing the conversions can change the window's size, hence the new centring.
        // During the constructor's "C" the flag is still false and showEvent does it instead.
        if (centrada_) CentrarFormulario(this);
    }
}

// The order of the tests matters: the delete keys, C and E are taken with any modifier, then the
// keypad operators, then the digits. The operators count only from the keypad; on the main
// keyboard "-" gives an empty string.
QString frmUtiCalculadora::TeclaDe(const QKeyEvent* k) {
    // The keypad flag is left out of this mask, so a 7 typed on the keypad still compares equal to
    // no modifier.
    const Qt::KeyboardModifiers todos = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool teclado = (k->modifiers() & Qt::KeypadModifier) != 0;
    const int t = k->key();
    switch (t) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return QStringLiteral("Borrar");
    case Qt::Key_C: return QStringLiteral("C");
    case Qt::Key_E: return QStringLiteral("CE");
    default: break;
    }
    if (teclado) {
        switch (t) {
        case Qt::Key_Asterisk: return QStringLiteral("X");
        case Qt::Key_Plus: return QStringLiteral("+");
        case Qt::Key_Minus: return QStringLiteral("-");
        case Qt::Key_Slash: return QStringLiteral("/");
        default: break;
        }
    }
    if (t >= Qt::Key_0 && t <= Qt::Key_9) {
        const int d = t - Qt::Key_0;
        if (todos == Qt::NoModifier) return QString::number(d);
        // Shift+0 is "=" on the main keyboard only, while Shift+5 is "%" from either place. Any
        // other digit with a modifier, such as Ctrl+7, acts as no key.
        if (todos == Qt::ShiftModifier && d == 0 && !teclado) return QStringLiteral("=");
        if (todos == Qt::ShiftModifier && d == 5) return QStringLiteral("%");
        return QString();
    }
    // The Spanish layout reports Shift+0 and Shift+5 by the characters they give.
    if (todos == Qt::ShiftModifier && !teclado) {
        if (t == Qt::Key_Equal) return QStringLiteral("=");
        if (t == Qt::Key_Percent) return QStringLiteral("%");
    }
    return QString();
}

void frmUtiCalculadora::salir() {
    // In the work area the frame around this widget is what has to close. With no such parent the
    // cast gives null and the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmUtiCalculadora::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first showing centres the window, so hiding it and showing it again leaves it where
    // the user put it.
    if (!centrada_) {
        centrada_ = true;
        CentrarFormulario(this);
    }
}
