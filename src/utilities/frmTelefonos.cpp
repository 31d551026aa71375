/*
 * Edits telephone lines in one grid per tab and writes them back without a save command. The
 * constructor builds the grids, then Form_Load opens the database and fills the tabs. From then on
 * pestana_ names the tab whose edits are pending: a tab change, by click or by search, runs
 * CambioPestana, which saves that tab before moving on. closeEvent saves the last one and closes
 * the database. If the load fails, cargado_ is false, nothing is saved and the window closes at
 * its first activation.
 */
#include "utilities/frmTelefonos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/RejillaEditable.h"
#include "gui/modAperturas.h"
#include "gui/modAyuda.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"
#include "utilities/modAgenda.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The position here is the tab number handed to LeerPestana and GuardarPestana, so reordering the
// labels would put stored lines under other letters. The ampersand marks the shortcut letter.
const char* const kPestanas[kPestanasTelefonos] = {"&A-B", "&C-D", "&E-F",    "&G-H", "&I-J",   "&K-L",
                                                   "&M-N-Ñ", "&O-P-Q", "&R-S", "&T-U", "&V-W-X", "&Y-Z"};

}  // namespace

frmTelefonos::frmTelefonos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTelefonos"));
    setWindowTitle(QStringLiteral("Teléfonos"));

    toolFichero = CrearBarraFichero(this,
                                    {kSeparadorBarra, {"buscar"}, kSeparadorBarra, {"ayuda"}, {"salir"}},
                                    [this](const QString& clave) {
                                        if (clave == QLatin1String("buscar")) busca_telefono();
                                        else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
                                        else if (clave == QLatin1String("salir")) salir();
                                    },
                                    &frmTelefonos::Pista);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    for (int i = 0; i < kPestanasTelefonos; ++i) {
        RejillaEditable::Configuracion c;
        c.limites = {{0, 40}, {1, 10}, {2, 40}};
        c.tabEntreCeldas = true;  // the only control of its tab: Tab goes on to the next cell
        auto* g = new RejillaEditable(std::move(c), tabFichero);
        g->setObjectName(QStringLiteral("gridTelefonos_%1").arg(i));
        gridTelefonos[static_cast<std::size_t>(i)] = g;
        tabFichero->addTab(g, QString::fromUtf8(kPestanas[i]));
    }

    // Tab from the tab bar goes to the grid, not to the bar's scroll arrows.
    for (QToolButton* b : tabFichero->tabBar()->findChildren<QToolButton*>()) b->setFocusPolicy(Qt::NoFocus);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(toolFichero);
    lay->addWidget(tabFichero, 1);

    // Must come before the resize: sizeHint adds up the column widths of the first grid, which are
    // set here.
    inicio_personales();
    resize(sizeHint());

    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int nueva) { CambioPestana(nueva); });
    VistaPreviaTecladoProtegida(
        this, [this](QKeyEvent* k) { return Tecla(k); },
        [](const QKeyEvent* k) { return EsAtajoDe(k, "buscar") || EsAtajoDe(k, "salir") || k->key() == Qt::Key_F5; });
    LimpiarEstadoAlPasar(this);
    LimpiarEstadoAlPasar(tabFichero);

    // Form_Load sets cargado_ at its start, so an error that escapes it has to put the flag back
    // to false.
    if (!Proteger([this] { Form_Load(); })) cargado_ = false;
    // Reached also when the database fails to open and Form_Load stops before its own reset of the
    // pointer.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

frmTelefonos::~frmTelefonos() = default;

void frmTelefonos::Registrar() {
    RegistrarVentana(QStringLiteral("frmTelefonos"), [](QWidget*) -> QWidget* { return new frmTelefonos; });
}

// Positions follow the button list given to CrearBarraFichero: 1 and 3 are separators, so buscar
// is 2, ayuda 4 and salir 5. A change in that list has to be made here too.
QString frmTelefonos::Pista(int posicion) {
    switch (posicion) {
    case 2: return QStringLiteral("Buscar.");
    case 4: return QStringLiteral("Ayuda.");
    case 5: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    default: return QString();
    }
}

QSize frmTelefonos::sizeHint() const {
    const RejillaEditable* g = gridTelefonos[0];
    // The columns, the row headers, the vertical scroll bar, the grid's frame; 70 for the tab pane and margins.
    const int ancho = g->horizontalHeader()->length() + g->verticalHeader()->sizeHint().width() +
                      g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth() + 70;
    return QWidget::sizeHint().expandedTo(QSize(ancho, 480));
}

void frmTelefonos::Form_Load() {
    cargado_ = true;
    bd_ = AbrirTelefonos();
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    // A tab that cannot be read stays empty; the others are shown.
    for (int i = 0; i < kPestanasTelefonos; ++i) Omitir([this, i] { muestra_personales(i); });
}

void frmTelefonos::inicio_personales() {
    for (RejillaEditable* g : gridTelefonos) {
        g->setColumnCount(3);
        g->Vaciar(kLineasTelefonos);
        g->setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Teléfono"), QStringLiteral("E-Mail")});
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        g->setColumnWidth(0, ui::PixelesDeTwips(3500));
        g->setColumnWidth(1, ui::PixelesDeTwips(1200));
        g->setColumnWidth(2, ui::PixelesDeTwips(3000));
        g->EstablecerAlineacion(Qt::AlignLeft | Qt::AlignTop);
        g->setCurrentCell(0, 0);
    }
}

void frmTelefonos::muestra_personales(int pestana) {
    RejillaEditable* g = gridTelefonos[static_cast<std::size_t>(pestana)];
    // Lines with no stored row keep what they show.
    g->Confirmar();
    for (const Telefono& t : LeerPestana(bd_, pestana)) {
        g->PonerTexto(t.linea - 1, 0, t.nombre);
        g->PonerTexto(t.linea - 1, 1, t.telefono);
        g->PonerTexto(t.linea - 1, 2, t.correo);
    }
    g->setCurrentCell(0, 0);
}

bool frmTelefonos::guarda_personales(int pestana) {
    RejillaEditable* g = gridTelefonos[static_cast<std::size_t>(pestana)];
    // Ends the cell edit in progress first, so that its text is among those read below.
    g->Confirmar();
    std::vector<Telefono> lineas;
    for (int f = 0; f < g->rowCount(); ++f) lineas.push_back({f + 1, g->Texto(f, 0), g->Texto(f, 1), g->Texto(f, 2)});
    return Proteger([&] { GuardarPestana(bd_, pestana, lineas); });
}

// The tab widget has already moved when this runs, so the tab to save comes from pestana_. Going
// from tab 0 to 3 saves 0, then sets pestana_ to 3; if the save fails, tab 0 is brought back and
// pestana_ stays 0.
void frmTelefonos::CambioPestana(int nueva) {
    if (!cargado_ || nueva == pestana_ || nueva < 0) return;
    if (!guarda_personales(pestana_)) {
        // The tab that could not be saved stays in front, as typed.
        const QSignalBlocker bloqueo(tabFichero);
        tabFichero->setCurrentIndex(pestana_);
        return;
    }
    pestana_ = nueva;
    RejillaEditable* g = gridTelefonos[static_cast<std::size_t>(nueva)];
    g->setCurrentCell(0, 0);
    g->setFocus(Qt::OtherFocusReason);
}

void frmTelefonos::busca_telefono() {
    QString nombre, letra;
    if (!ElegirEnBuscar(this, kTablaTelefonos, QStringLiteral("Nombre"), QStringLiteral("Telefono"), nombre, letra,
                        QStringLiteral("Nombre")))
        return;
    // The entry's tab number; "[Ninguno]" gives an empty one, the first tab.
    const int pestana = AEntero(letra);
    // The change of tab goes through CambioPestana, so the tab being left is saved before the
    // found one is settled on. A value of 4 opens I-J; a negative one, or 12 and above, is
    // ignored.
    if (pestana >= 0 && pestana < kPestanasTelefonos) tabFichero->setCurrentIndex(pestana);
}

void frmTelefonos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown more than once; the flag keeps the activation handler from being
    // connected again.
    if (conectada_) return;
    conectada_ = true;
    AlActivarVentana(this, [this] { Form_Activate(); });
}

// A failed load is dealt with here and not in the constructor, where the window is not yet inside
// the QMdiSubWindow that salir looks for.
void frmTelefonos::Form_Activate() {
    if (!cargado_) {
        salir();
        return;
    }
    gridTelefonos[static_cast<std::size_t>(tabFichero->currentIndex())]->setFocus(Qt::OtherFocusReason);
}

bool frmTelefonos::Tecla(QKeyEvent* k) {
    const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (EsAtajoDe(k, "buscar")) {
        busca_telefono();
        return true;
    }
    if (EsAtajoDe(k, "salir")) {
        salir();
        return true;
    }
    if (m == Qt::NoModifier && k->key() == Qt::Key_F5) {
        // Rereads the tab from the database: unsaved typing in lines that have a stored row is
        // replaced.
        muestra_personales(tabFichero->currentIndex());
        return true;
    }
    if (m == Qt::NoModifier && k->key() == Qt::Key_F1) {
        AyudaDeVentana(this);
        return true;
    }
    return false;
}

void frmTelefonos::salir() {
    // Closing the frame also closes this widget, so closeEvent runs on either path.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmTelefonos::closeEvent(QCloseEvent* e) {
    // Closes in every case, without a question: the tab shown is saved first.
    if (cargado_ && !cerrada_) {
        // Set before saving, so that a further close event neither saves again nor uses the closed
        // database.
        cerrada_ = true;
        guarda_personales(pestana_);
        Omitir([this] { bd_.Close(); });
    }
    e->accept();
}
