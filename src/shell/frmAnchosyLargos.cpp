/*
 * Edits the quantities of one article line in a modal dialog and works out two totals, pieces by
 * size, as the user leaves the boxes. The constructor builds the boxes, their filters and the
 * handlers; Form_Activate loads the caller's Casilla texts, and btnAceptar_Click copies boxes and
 * totals into the Resultado members. All of them work by fixed index: 0 is the units, 1 and 4 the
 * pieces, 2 and 5 the sizes, 3 and 6 the multiples. A total's label has the index of its size box,
 * so these numbers must change together.
 */
#include "shell/frmAnchosyLargos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "gui/modDialogos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

QLabel* Visor(QWidget* padre, int indice, Qt::Alignment alineacion) {
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    // A label paints no background by default; without this the grey set below would not be seen.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    l->setPalette(p);
    l->setAlignment(alineacion | Qt::AlignVCenter);
    l->setMinimumHeight(20);
    return l;
}

}  // namespace

frmAnchosyLargos::frmAnchosyLargos(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmAnchosyLargos"));
    setWindowTitle(QStringLiteral("Detalle de Artículo"));
    // Longest text by box index: 6 characters for units and pieces, 14 for the sizes, 4 for the
    // multiples. QLineEdit applies the limit to texts set from code as well as to typed ones.
    const int largos[] = {6, 6, 14, 4, 6, 14, 4};
    for (int i = 0; i < 7; ++i) {
        auto* c = Control<QLineEdit>(QStringLiteral("bdCampo_%1").arg(i));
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
    for (int i : {0, 2, 5}) FiltroDecimal(bdCampo[static_cast<std::size_t>(i)], true);
    for (int i : {1, 3, 4, 6}) FiltroEntero(bdCampo[static_cast<std::size_t>(i)]);

    auto* rejilla = new QGridLayout;
    auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    // Rows 3 and 5 are left free for the two product rows added further down. The reference and
    // description span five columns, the width of pieces, "x", size, "=" and total together.
    const struct {
        int fila;
        const char* rotulo;
        QWidget* control;
        int columnas;
    } sencillas[] = {{0, "Referencia:", etiNombre[0], 5}, {1, "Descripción:", etiNombre[1], 5}, {2, "Unidades:", bdCampo[0], 1},
                     {4, "Mul. Ancho:", bdCampo[3], 1},   {6, "Mul. Largo:", bdCampo[6], 1}};
    for (const auto& f : sencillas) {
        rejilla->addWidget(rotulo(f.rotulo), f.fila, 0);
        rejilla->addWidget(f.control, f.fila, 1, 1, f.columnas);
    }
    // Reads the box as a Single and writes it back in the given format: 5 for the units, 6 for the
    // sizes, the same one the totals use.
    auto formatear = [](QLineEdit* c, int tipo) { c->setText(FormatearValor(db::Valor(ASingle(c->text())), tipo)); };
    // Units the user never typed in go back exactly as the caller gave them.
    AlSalirDelCampo(bdCampo[0], [this, formatear] {
        // setText clears the modified flag, so it is set only by typing since the last load or
        // rewrite.
        if (bdCampo[0]->isModified()) Proteger([&] { formatear(bdCampo[0], 5); });
    });
    // Across and along: pieces x size = total, the total under the size's index.
    for (const auto& [fila, texto, piezas, medida] : {std::tuple{3, "Ancho:", 1, 2}, std::tuple{5, "Largo:", 4, 5}}) {
        QLineEdit* cajaPiezas = bdCampo[static_cast<std::size_t>(piezas)];
        QLineEdit* cajaMedida = bdCampo[static_cast<std::size_t>(medida)];
        rejilla->addWidget(rotulo(texto), fila, 0);
        rejilla->addWidget(cajaPiezas, fila, 1);
        rejilla->addWidget(rotulo("x"), fila, 2);
        rejilla->addWidget(cajaMedida, fila, 3);
        rejilla->addWidget(rotulo("="), fila, 4);
        rejilla->addWidget(etiNombre[static_cast<std::size_t>(medida)], fila, 5);
        // The indexes are copied into the handler because the loop's tuple is gone when the field
        // is left. For the width row this runs CalcularTotal(1, 2, 2).
        AlSalirDelCampo(cajaPiezas, [this, p = piezas, t = medida] { Proteger([&] { CalcularTotal(p, t, t); }); });
        AlSalirDelCampo(cajaMedida, [this, formatear, cajaMedida, p = piezas, t = medida] {
            Proteger([&] {
                // Formatted first, so that the total comes from the text the box ends up showing.
                formatear(cajaMedida, 6);
                CalcularTotal(p, t, t);
            });
        });
    }
    for (int c : {1, 3, 5}) rejilla->setColumnMinimumWidth(c, 64);

    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"),
                       QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"),
                        QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    // Buttons in a QDialog are auto-default, and Enter in a box would press one. With both flags
    // off, Enter is left to the key preview installed at the end.
    for (QPushButton* b : {btnAceptar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFixedSize(82, 19 + 4);  // 1230 by 285 twips, with room for today's fonts
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(rejilla);
    lay->addLayout(FilaBotones({btnAceptar, btnCancelar}, true, 16));
    // The window takes the size its contents ask for and the user cannot resize it.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(bdCampo[6], btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    Resultados({&Resultado3, &Resultado4, &Resultado5, &Resultado6, &Resultado7});
    connect(btnAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAceptar_Click(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Esc goes back a field here; it never cancels.
    VistaPreviaTeclado(this, [](QKeyEvent* k) { return IntroEscape(k); });
}

void frmAnchosyLargos::Registrar() { RegistrarNuevo<frmAnchosyLargos>(QStringLiteral("frmAnchosyLargos")); }

void frmAnchosyLargos::Form_Activate() {
    etiNombre[0]->setText(referencia);
    etiNombre[1]->setText(Descripcion);
    bdCampo[0]->setText(Casilla3);
    // Pieces start at 1 in both directions, so each total first equals its size: a Casilla4 of 120
    // gives 1 x 120 = 120.
    bdCampo[1]->setText(QStringLiteral("1"));
    bdCampo[2]->setText(Casilla4);
    bdCampo[3]->setText(Casilla5);
    bdCampo[4]->setText(QStringLiteral("1"));
    bdCampo[5]->setText(Casilla6);
    bdCampo[6]->setText(Casilla7);
    // CalcularTotal reads the boxes, so both calls have to follow the loading of the texts.
    CalcularTotal(1, 2, 2);
    CalcularTotal(4, 5, 5);
    bdCampo[0]->setFocus();
}

// piezas and medida are indexes into bdCampo, total one into etiNombre, where only 0, 1, 2 and 5
// hold a label. With 3 pieces of 250 the product is 750, then written in format 6.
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
    // Read after the focus has moved, when boxes and totals hold their final texts. The caller
    // gets the totals, not their factors: 3 x 250 goes back as the formatted 750 in Resultado4.
    Resultado3 = bdCampo[0]->text();
    Resultado4 = etiNombre[2]->text();
    Resultado5 = bdCampo[3]->text();
    Resultado6 = etiNombre[5]->text();
    Resultado7 = bdCampo[6]->text();
    accept();
}
