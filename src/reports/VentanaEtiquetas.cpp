/*
 * Builds, wires and runs the common part of a label printing window. A derived window calls the
 * Crear methods first, CrearCajas before CrearCopias, and ConectarComun last, since it reaches for
 * pieces already made. The first showing runs the load, which leaves its outcome in cargado_; the
 * activation reads it and either goes on to Activada or closes the window. While a bound of the
 * range has the focus, a timer keeps the look-up hint on the status line, and leaving the box ends
 * it.
 */
#include "reports/VentanaEtiquetas.h"

#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "reports/PiezasListado.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

VentanaEtiquetas::VentanaEtiquetas(QWidget* padre) : QWidget(padre) {
    // The timer repeats: the hint first shows 250 ms after a bound takes the focus and is then
    // rewritten four times a second until the timer is stopped.
    timerBuscar1 = new QTimer(this);
    timerBuscar1->setObjectName(QStringLiteral("timerBuscar_1"));
    timerBuscar1->setInterval(250);
}

// --- the pieces --------------------------------------------------------------------------

void VentanaEtiquetas::CrearCajas(int cuantas) {
    // Box i must sit at position i, since the rest of the class finds the boxes by number; a
    // single call per window keeps it so. Form_Load writes to boxes 0, 3 and 4, so cuantas has to
    // be 5 or more.
    for (int i = 0; i < cuantas; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("bdCampo_%1").arg(i));
        SeleccionarAlEntrar(c);
        bdCampo.push_back(c);
    }
}

void VentanaEtiquetas::CrearBusquedas(int anchoNombre) {
    // Slot 0 of both arrays stays null, so that a name and its button carry the index of their box
    // in bdCampo.
    for (int i : {1, 2}) {
        const auto k = static_cast<std::size_t>(i);
        auto* n = new QLabel(this);
        n->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        n->setFrameShape(QFrame::Panel);
        n->setFrameShadow(QFrame::Sunken);
        n->setMinimumWidth(anchoNombre);
        etiNombre[k] = n;
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("btnBuscar_%1").arg(i));
        b->setIcon(IconoBoton(QStringLiteral("edit-find")));
        b->setFocusPolicy(Qt::NoFocus);  // F4 looks up from the bound: Enter goes on to the next box
        btnBuscar[k] = b;
    }
}

void VentanaEtiquetas::CrearImpresora() {
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
}

void VentanaEtiquetas::CrearPropiedades() {
    btnPropiedades = new QToolButton(this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setIcon(IconoBoton(QStringLiteral("document-print")));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades"));
}

void VentanaEtiquetas::CrearOrdenes(const QString& opciones) {
    auto boton = [this](const QString& texto, const QString& nombre) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };
    btnImprimir = boton(QStringLiteral("&Imprimir"), QStringLiteral("btnImprimir"));
    btnOpciones = boton(opciones, QStringLiteral("btnOpciones"));
    btnSalir = boton(QStringLiteral("&Salir"), QStringLiteral("btnSalir"));
}

void VentanaEtiquetas::CrearCopias(int maximo, QWidget* padre) {
    UpDown1 = CrearUpDown(bdCampo[0], 1, maximo, padre, QStringLiteral("UpDown1"));
}

void VentanaEtiquetas::ConectarComun() {
    for (int i : {1, 2}) {
        AlSalirDelCampo(bdCampo[static_cast<std::size_t>(i)], [this, i] { bdCampo_LostFocus(i); });
        connect(btnBuscar[static_cast<std::size_t>(i)], &QToolButton::clicked, this, [this, i] { btnBuscar_Click(i); });
    }
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimir_Click(); });
    connect(btnOpciones, &QPushButton::clicked, this, [this] { btnOpciones_Click(); });
    connect(btnSalir, &QPushButton::clicked, this, [this] { Cerrar(); });
    // This signal comes only from a choice by the user, not from filling the box in code. The
    // position in the box is handed on as the printer's index, so the two orders must match.
    connect(comImpresora, &QComboBox::activated, this, [](int i) { impresion::Actual().EstablecerImpresoraActual(i); });
    connect(btnPropiedades, &QToolButton::clicked, this, [this] { Proteger([this] { PropiedadesImpresora(comImpresora); }); });
    // The table's name is read at each tick, so a change of tabla shows in the hint at the next
    // one.
    connect(timerBuscar1, &QTimer::timeout, this, [this] { EscribirMensajeEstado(QStringLiteral("  F4 Buscar ") + tabla); });

    // F4 alone is the look-up: with Ctrl or Alt it stays the desktop's
    // (closing the window), as everywhere else.
    const auto soloF4 = [](const QKeyEvent* k) {
        return k->key() == Qt::Key_F4 && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    };
    VistaPreviaTecladoProtegida(
        this,
        [this, soloF4](QKeyEvent* k) {
            const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (EsAtajoDe(k, "salir")) {
                Cerrar();
                return true;
            }
            if (soloF4(k)) {
                QWidget* foco = focusWidget();
                // F4 counts as taken even when the focus is on neither bound; then no look-up
                // opens.
                for (int i : {1, 2})
                    if (foco == bdCampo[static_cast<std::size_t>(i)]) btnBuscar_Click(i);
                return true;
            }
            if (TeclaPropia(k)) return true;
            // TeclaPropia comes earlier so that a window can have Ctrl or Alt keys of its own; the
            // rest of them are let go here, before IntroEscape. Shift is not tested, so
            // Shift+Enter still gets there.
            if (m & (Qt::ControlModifier | Qt::AltModifier)) return false;
            return IntroEscape(k);
        },
        [this, soloF4](const QKeyEvent* k) {
            return soloF4(k) || EsAtajoDe(k, "salir") || ReclamaTecla(k);
        });

    // The hints: the two buttons write theirs, the surface, boxes and names clear it.
    for (QWidget* w : {static_cast<QWidget*>(btnImprimir), static_cast<QWidget*>(btnSalir)}) {
        // Without tracking, Qt sends mouse moves only while a button is held down, and eventFilter
        // writes the hints on those moves.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    LimpiarEstadoAlPasar(this);
    for (QLineEdit* c : bdCampo) {
        LimpiarEstadoAlPasar(c);
        c->installEventFilter(this);
    }
    for (QLabel* n : etiNombre)
        if (n) LimpiarEstadoAlPasar(n);
}

// --- load, activation and close -------------------------------------------------------

void VentanaEtiquetas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (mostrada_) return;
    // Set before the load, so that a showing set off by the load itself cannot start a second one.
    mostrada_ = true;
    Form_Load();
    // Hooked after Form_Load, when cargado_ already holds the outcome that Form_Activate tests.
    AlActivarVentana(this, [this] { Form_Activate(); });
}

void VentanaEtiquetas::Form_Load() {
    try {
        prepara_ventana();
        CentrarFormulario(this, true);
        cargado_ = true;
        BaseDatosCompartida();  // the company's database, opened when none is
        limpia_campos();
        // Has to follow limpia_campos, which empties all the boxes.
        for (int i : {0, 3, 4}) bdCampo[static_cast<std::size_t>(i)]->setText(QStringLiteral("1"));
        LlenarImpresoras(comImpresora, btnPropiedades);
        // Runs last, with the boxes and printers filled in; an exception here still marks the
        // whole load as failed.
        AlCargar();
    } catch (const std::exception& e) {
        cargado_ = false;
        MostrarError(e);
    }
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void VentanaEtiquetas::Form_Activate() {
    if (!cargado_) {
        Cerrar();
        return;
    }
    Activada();
}

void VentanaEtiquetas::Cerrar() {
    // A tick after this point would write the hint again for a window that is going away.
    timerBuscar1->stop();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void VentanaEtiquetas::limpia_campos() {
    for (QLineEdit* c : bdCampo) c->clear();
    etiNombre[1]->clear();
    etiNombre[2]->clear();
}

// --- range and hints ---------------------------------------------------------------------

void VentanaEtiquetas::bdCampo_LostFocus(int indice) {
    Omitir([&] { MostrarNombre(indice); });
    timerBuscar1->stop();
    LimpiarMensajeEstado();
}

QString VentanaEtiquetas::PistaImprimir() const {
    return QStringLiteral("Pinchar aquí para iniciar el proceso de impresión de etiquetas.");
}

bool VentanaEtiquetas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        if (o == btnImprimir) EscribirMensajeEstado(PistaImprimir());
        else if (o == btnSalir) EscribirMensajeEstado(QStringLiteral("Pincha aquí para salir de esta ventana."));
    }
    // Starts what bdCampo_LostFocus stops. The event is only watched: it goes on to the box, which
    // takes the focus as usual.
    if (e->type() == QEvent::FocusIn && (o == bdCampo[1] || o == bdCampo[2])) timerBuscar1->start();
    return QWidget::eventFilter(o, e);
}

void VentanaEtiquetas::btnOpciones_Click() { AbrirOpcionesEtiquetas(this); }
