/*
 * Asks for a document's series and number in two boxes and returns both as text. Form_Load puts
 * the caller's defaults in the boxes. Leaving the series box proposes the next number for that
 * series, and leaving the number box looks for an existing record and replaces a number already
 * taken. Both lookups use the table that Tabla derives from the window title, so the title set by
 * the caller decides which documents are searched.
 */
#include "shell/frmPreguntaSerieNumero.h"

#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "gui/modRutinasVentanas.h"
#include "documents/modNumeracion.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/PreguntaQt.h"
#include "gui/modDialogos.h"
#include "platform/ui/Medidas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPreguntaSerieNumero::frmPreguntaSerieNumero(QWidget* parent) : DialogoModal(parent, SiFallaLaCarga::Cerrar) {
    setObjectName(QStringLiteral("frmPreguntaSerieNumero"));
    etiPregunta = Control<QLabel>(QStringLiteral("etiPregunta"));
    etiPregunta->setWordWrap(true);
    texRespuesta1 = Control<QLineEdit>(QStringLiteral("texRespuesta1"));
    etiCampo = Control<QLabel>(QStringLiteral("etiCampo_0"), QStringLiteral("/"));
    texRespuesta2 = Control<QLineEdit>(QStringLiteral("texRespuesta2"));
    // The question above them changes with the caller; the boxes are always these.
    texRespuesta1->setAccessibleName(QStringLiteral("Serie"));
    texRespuesta2->setAccessibleName(QStringLiteral("Número"));
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"));
    btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    // Neither button is a default one: Enter and Esc are the prompt's keys.
    for (QPushButton* b : {btnAceptar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    const QFontMetrics fm(texRespuesta1->font());
    // Each box is one or two digits wider than its text limit (3 for 2, 7 for 5), plus 12 pixels
    // for frame and margins.
    texRespuesta1->setFixedWidth(fm.horizontalAdvance(QStringLiteral("000")) + 12);
    texRespuesta2->setFixedWidth(fm.horizontalAdvance(QStringLiteral("0000000")) + 12);
    // The limits 2 and 5 are also the widths the leave handlers pass to FormatoCeros; the key
    // built from both boxes depends on them.
    for (auto [caja, longitud] : {std::pair{texRespuesta1, 2}, std::pair{texRespuesta2, 5}}) {
        LimitarLongitud(caja, longitud);
        FiltroEntero(caja);
        SeleccionarAlEntrar(caja);
        LimpiarEstadoAlPasar(caja);
    }
    LimpiarEstadoAlPasar(etiPregunta);

    auto* cajas = new QHBoxLayout;
    cajas->addWidget(texRespuesta1);
    cajas->addWidget(etiCampo);
    cajas->addWidget(texRespuesta2);
    cajas->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(etiPregunta);
    lay->addLayout(cajas);
    lay->addLayout(FilaBotones({btnAceptar, btnCancelar}, true, 24));
    setFixedWidth(ui::Twips(6255).PixelesTruncados());
    setTabOrder(texRespuesta1, texRespuesta2);
    setTabOrder(texRespuesta2, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    AlSalirDelCampo(texRespuesta1, [this] { Proteger([this] { texRespuesta1_LostFocus(); }); });
    AlSalirDelCampo(texRespuesta2, [this] { Proteger([this] { texRespuesta2_LostFocus(); }); });
    Resultados({&Resultado1, &Resultado2});
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptar_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasPregunta(this, btnAceptar, btnCancelar);
}

void frmPreguntaSerieNumero::Registrar() { RegistrarNuevo<frmPreguntaSerieNumero>(QStringLiteral("frmPreguntaSerieNumero")); }

// Reads the title at each call, so it gives the right table only after Form_Load has set it.
QString frmPreguntaSerieNumero::Tabla() const { return tipos::CabeceraDe(windowTitle()); }

void frmPreguntaSerieNumero::limpia_todo() {
    etiPregunta->clear();
    texRespuesta1->clear();
    texRespuesta2->clear();
}

void frmPreguntaSerieNumero::Form_Load() {
    limpia_todo();
    // As given: the boxes are formatted only when they are left.
    etiPregunta->setText(pregunta);
    setWindowTitle(titulo);
    texRespuesta1->setText(defecto1);
    texRespuesta2->setText(defecto2);
    texRespuesta1->setFocus(Qt::OtherFocusReason);
}

void frmPreguntaSerieNumero::texRespuesta1_LostFocus() {
    // A box also loses the focus while the dialog is being hidden; no number is looked up then.
    if (!isVisible()) return;
    // Replaces whatever the number box held, the caller's default included, since a number belongs
    // to its series.
    texRespuesta2->setText(SiguienteNumero(Tabla(), 0, ALargo(texRespuesta1->text())));
    texRespuesta1->setText(FormatoCeros(texRespuesta1->text(), 2));
}

void frmPreguntaSerieNumero::texRespuesta2_LostFocus() {
    if (!isVisible()) return;
    texRespuesta2->setText(FormatoCeros(texRespuesta2->text(), 5));
    // The key is the two texts joined, so the number needs its full five digits: "01" and "00023"
    // give "0100023", searched as the number 100023. An unpadded "23" would give "0123", another
    // key. If the joined text is empty or no whole number, it is searched as text.
    const QString clave = texRespuesta1->text() + texRespuesta2->text();
    bool numerica = !clave.isEmpty();
    const qlonglong numero = numerica ? clave.toLongLong(&numerica) : 0;
    if (!ExisteRegistro(Tabla(), numerica ? db::Valor::Largo(numero) : db::Valor(clave))) return;
    Mensaje(QStringLiteral("Este número ya existe."), ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
    // The taken number is replaced by the next one of the same series, so the user can go on
    // without typing another.
    texRespuesta2->setText(SiguienteNumero(Tabla(), 0, ALargo(texRespuesta1->text())));
}

void frmPreguntaSerieNumero::btnAceptar_Click() {
    // Both results are written before accept() ends the dialog. They stay text, so leading zeros
    // reach the caller.
    Resultado1 = texRespuesta1->text();
    Resultado2 = texRespuesta2->text();
    accept();
}
