/*
 * Runs the program's main window: it turns the menu and button tables into actions, paints the
 * background, keeps the status panels current and decides which keys and closings go to the child
 * windows. Menus are built before the toolbar, whose buttons look up their menu items and later
 * trigger them, so both routes share one command. An event filter on the whole application feeds
 * the hints, the key panels and the handling of Alt and the exit key. Closing, from the menu, the
 * close box or the end of the session, passes through closeEvent.
 */
#include "shell/frmBrevantilo.h"
#include "gui/modArranque.h"

#include "core/Opciones.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "core/modInicio.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/system/Sistema.h"
#include "platform/ui/Interfaz.h"
#include "shell/Comandos.h"
#include "shell/MenuPrincipal.h"
#include "shell/frmAcerca.h"
#include "gui/modAccesos.h"
#include "gui/BarraFichero.h"
#include "gui/NombresAccesibles.h"
#include "shell/modReparar.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// Also fills the space around a centred picture, so the margins match the top of the built-in one.
const QColor kColorFondo(249, 250, 218);

}  // namespace

// Draws the 800 x 600 picture in code, so a background exists even without an image file. A
// QPixmap needs the GUI application to be running.
QPixmap frmBrevantilo::ImagenIncorporada() {
    QPixmap p(800, 600);
    QPainter g(&p);
    QLinearGradient grad(0, 0, 0, 600);
    grad.setColorAt(0, kColorFondo);
    grad.setColorAt(1, QColor(232, 220, 180));
    g.fillRect(p.rect(), grad);
    // Wood grain lines.
    g.setPen(QPen(QColor(200, 180, 140, 120), 2));
    // Thirteen lines, from y = 380 to 596, each falling 6 pixels across the width. They begin
    // below the two texts, whose boxes end at y = 310.
    for (int y = 380; y < 600; y += 18) g.drawLine(0, y, 800, y + 6);
    g.setPen(QColor(110, 80, 40));
    QFont f(QStringLiteral("Serif"));
    // Sized in pixels, not points, so that the text keeps its proportion to the fixed boxes at any
    // screen resolution.
    f.setPixelSize(54);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 180, 800, 90), Qt::AlignCenter, kTituloAplicacion);
    f.setPixelSize(22);
    f.setBold(false);
    g.setFont(f);
    g.drawText(QRect(0, 270, 800, 40), Qt::AlignCenter, QStringLiteral("Gestión del taller de carpintería"));
    return p;
}

frmBrevantilo::frmBrevantilo(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmBrevantilo"));
    setWindowTitle(kTituloAplicacion);
    // closeEvent and FinDeSesion call these two through the members and allow for an empty one:
    // without Terminar the window closes but the program is not told to exit, and without
    // PedirInteraccion the end of the session asks nothing.
    Terminar = [] { QCoreApplication::exit(0); };
    PedirInteraccion = [](QSessionManager& sesion) { return sesion.allowsInteraction(); };
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmBrevantilo::FinDeSesion);

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setBackground(kColorFondo);
    // Without tracking, Qt reports moves only while a button is held down, and the hint in panel 1
    // would not be cleared when the mouse passes over the area.
    area_->viewport()->setMouseTracking(true);
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);

    CrearMenus();
    CrearBarras();
    ConectarComandos(this);
    // On the application, the filter sees the keys of dialogs too. The viewport and the toolbar
    // widgets also carry it themselves, so one of their events can pass through twice; what is
    // done for them must bear repeating.
    qApp->installEventFilter(this);
    // Every window shown from here on has its controls named for a screen reader.
    InstalarNombresAccesibles();
    MDIForm_Load();
}

frmBrevantilo::~frmBrevantilo() {
    // Removed first, so that no event reaches the filter while the window is being taken apart.
    qApp->removeEventFilter(this);
    RetirarVentanaPrincipal(this);
    // Cleared only while it still points here; another main window set in the meantime keeps its
    // place.
    if (gFormPrincipal == this) gFormPrincipal = nullptr;
}

// Walks the flat table once, with the last menu opened at each level kept in nivel. An item goes
// into the menu one level above its own: one of level 3 into nivel[2]. The table must therefore
// list a submenu before its items and use levels 1 to 3 only.
void frmBrevantilo::CrearMenus() {
    int cuantos = 0;
    const menu::Item* items = menu::Items(cuantos);
    QMenu* nivel[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < cuantos; ++i) {
        const menu::Item& it = items[i];
        const QString nombre = QString::fromUtf8(it.nombre);
        const QString titulo = QString::fromUtf8(it.titulo);
        const bool submenu = it.nivel == 1 || (it.marcas & menu::Submenu);
        QAction* accion = nullptr;
        if (submenu) {
            QMenu* m = it.nivel == 1 ? menuBar()->addMenu(titulo) : nivel[it.nivel - 1]->addMenu(titulo);
            m->setObjectName(nombre);
            nivel[it.nivel] = m;
            // A submenu is kept by the action that stands for it, so hiding it by name hides the
            // whole menu.
            accion = m->menuAction();
            if (nombre == QLatin1String("mnuVentana")) {
                menuVentana_ = m;
                // Rebuilt each time the menu is about to open, so nothing has to follow child
                // windows as they come and go.
                connect(m, &QMenu::aboutToShow, this, &frmBrevantilo::ListaVentanas);
            }
        } else if (it.marcas & menu::Separador) {
            accion = nivel[it.nivel - 1]->addSeparator();
        } else {
            accion = nivel[it.nivel - 1]->addAction(titulo);
        }
        accion->setObjectName(nombre);
        if (it.marcas & menu::FueraDeUso) {
            // Hidden too, so that the letter it marks runs the item that can
            // be chosen ("&Cascada" beside "&Cerrar todas").
            accion->setEnabled(false);
            accion->setVisible(false);
        }
        items_.insert(nombre, accion);
    }
    // This item and mnuAyuAcerca have to be in the table, as their actions are used here without a
    // null test.
    QAction* salir = items_.value(QStringLiteral("mnuFicSalir"));
    // EsSalida compares keys with this shortcut, so a change here also changes the key that closes
    // child windows.
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(salir, &QAction::triggered, this, [this] { close(); });
    connect(items_.value(QStringLiteral("mnuAyuAcerca")), &QAction::triggered, this, [] {
        Proteger([] { frmAcerca::Instancia().exec(); });
    });
}

void frmBrevantilo::CrearBarras() {
    toolbar_ = addToolBar(QStringLiteral("Herramientas"));
    toolbar_->setObjectName(QStringLiteral("toolDulmarok"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setMouseTracking(true);
    toolbar_->installEventFilter(this);
    int cuantos = 0;
    const menu::Boton* botones = menu::Botones(cuantos);
    for (int i = 0; i < cuantos; ++i) {
        const menu::Boton& b = botones[i];
        if (!b.clave) {
            toolbar_->addSeparator();
            continue;
        }
        const QString clave = QString::fromUtf8(b.clave);
        QAction* a = AnadirBoton(toolbar_, {b.clave});
        a->setObjectName(QStringLiteral("toolDulmarok_") + clave);
        a->setData(clave);
        // A screen reader names the picture by the menu item it stands for.
        if (QAction* item = b.menu ? Item(QString::fromLatin1(b.menu)) : nullptr)
            if (QWidget* w = toolbar_->widgetForAction(a)) w->setAccessibleName(QString(item->text()).remove(QLatin1Char('&')));
        connect(a, &QAction::triggered, this, [this, clave] { toolDulmarok_ButtonClick(clave); });
        botones_.insert(clave, a);
    }
    // Position 31 shows no tooltip.
    if (QWidget* w = toolbar_->widgetForAction(botones_.value(QStringLiteral("Conexion")))) w->setToolTip(QString());
    // The mouse over a button is reported to the button's own widget, not to the toolbar, so each
    // one needs tracking and the filter.
    for (QAction* a : toolbar_->actions())
        if (QWidget* w = toolbar_->widgetForAction(a)) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }

    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("PanelMensaje"));
    barra->setSizeGripEnabled(false);
    // Indexed by panel - 1. The first two are 0 because panel 1 stretches over the spare width and
    // panel 2 gets its own 1440. At 15 twips to the pixel, 700 gives 46, the fraction dropped.
    const int anchos[] = {0, 0, 700, 500, 400, 1000, 800};  // twips
    for (int p = 1; p <= 7; ++p) {
        auto* l = new QLabel(barra);
        l->setObjectName(QStringLiteral("PanelMensaje_%1").arg(p));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        if (p >= 3) {
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumWidth(ui::Twips(anchos[p - 1]).PixelesTruncados());
        }
        if (p == 2) l->setMinimumWidth(ui::Twips(1440).PixelesTruncados());
        barra->addWidget(l, p == 1 ? 1 : 0);
        paneles_.push_back(l);
    }
    // The tick keeps date and time current; the direct call below fills the panels without waiting
    // for the first second.
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &frmBrevantilo::ActualizarTeclas);
    reloj->start(1000);
    ActualizarTeclas();
}

QAction* frmBrevantilo::Item(const QString& nombre) const { return items_.value(nombre); }
QAction* frmBrevantilo::Boton(const QString& clave) const { return botones_.value(clave); }
QStatusBar* frmBrevantilo::BarraEstado() const { return statusBar(); }

// Accepts the name of a menu item or the toolbar's object name; false means it is neither.
bool frmBrevantilo::MostrarItem(const QString& nombre, bool visible) {
    if (QAction* a = items_.value(nombre)) {
        a->setVisible(visible);
        return true;
    }
    if (nombre != toolbar_->objectName()) return false;
    toolbar_->setVisible(visible);
    return true;
}

// Panels count from 1, so panel 7 is paneles_[6]. A number out of range is ignored here and read
// as an empty text by TextoPanel.
void frmBrevantilo::EscribirPanel(int panel, const QString& texto) {
    if (panel >= 1 && panel <= static_cast<int>(paneles_.size())) paneles_[static_cast<std::size_t>(panel - 1)]->setText(texto);
}

QString frmBrevantilo::TextoPanel(int panel) const {
    if (panel >= 1 && panel <= static_cast<int>(paneles_.size())) return paneles_[static_cast<std::size_t>(panel - 1)]->text();
    return QString();
}

void frmBrevantilo::ActualizarTeclas() {
    // Panels 3 to 5 show flags that eventFilter flips on key presses, not a state read from the
    // keyboard.
    EscribirPanel(3, mayusculas_ ? QStringLiteral("MAYÚS") : QString());
    EscribirPanel(4, numerico_ ? QStringLiteral("NÚM") : QString());
    EscribirPanel(5, insertar_ ? QStringLiteral("INS") : QStringLiteral("SOB"));
    // One reading serves both panels, so date and time cannot fall on different sides of midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    EscribirPanel(6, ahora.date().toString(QStringLiteral("dd-MM-yyyy")));
    EscribirPanel(7, ahora.time().toString(QStringLiteral("HH:mm")));
}

void frmBrevantilo::MDIForm_Load() {
    InstalarVentanaPrincipal(this);
    // Every step runs with its failures skipped.
    InicializarPrograma(this);
    Omitir([] { PrepararAccesos(); });
    Omitir([] { OcultarMenus(); });
    Omitir([] { QCoreApplication::processEvents(); });
    Omitir([this] {
        const QSize pantalla = sistema::Actual().TamanoPantalla();
        // The file is looked for in the current directory, and only when the screen exceeds 800 x
        // 600 both ways: 1024 x 600 fails on its height. A file that is missing or cannot be
        // loaded leaves imagenFondo_ null, and the built-in picture takes its place below.
        if (pantalla.height() > 600 && pantalla.width() > 800 && QFile::exists(QStringLiteral("fondo1024.jpg"))) {
            QPixmap p(QStringLiteral("fondo1024.jpg"));
            if (!p.isNull()) {
                imagenFondo_ = p;
                fondo_ = QStringLiteral("fondo1024.jpg");
            }
        }
        if (imagenFondo_.isNull()) imagenFondo_ = ImagenIncorporada();
        PintarFondo();
    });
}

// Composes a canvas as large as the viewport with the picture in the middle, so it has to run
// again after each resize. A picture larger than the viewport is cropped on both sides: 800 pixels
// in a width of 600 start at x = -100.
void frmBrevantilo::PintarFondo() {
    // An empty size would give a null pixmap, which cannot be painted on.
    const QSize tam = area_->viewport()->size().expandedTo(QSize(1, 1));
    QPixmap lienzo(tam);
    lienzo.fill(kColorFondo);
    QPainter g(&lienzo);
    g.drawPixmap((tam.width() - imagenFondo_.width()) / 2, (tam.height() - imagenFondo_.height()) / 2, imagenFondo_);
    // Painting has to end before the pixmap is handed to the brush.
    g.end();
    area_->setBackground(QBrush(lienzo));
}

// For a caller that cannot wait for the activation event. MDIForm_Activate sets activado_ at its
// very start, so once it has run this does nothing.
void frmBrevantilo::AsegurarPrimeraActivacion() {
    if (!activado_) MDIForm_Activate();
}

// Runs on every activation, not just the first. An open company brings the menus back; with none,
// the menus are hidden and the chooser runs, but only while gPedirEmpresa is set.
void frmBrevantilo::MDIForm_Activate() {
    activado_ = true;
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    EscribirPanel(1, QString());
    EscribirPanel(2, gRutaPrograma);
    Proteger([this] {
        if (!gRutaEmpresa.isEmpty()) {
            MostrarMenus();
            return;
        }
        if (!gPedirEmpresa) return;
        OcultarMenus();
        ui::Actual().EstablecerPuntero(ui::Puntero::Espera);
        // The company chooser, in its selection mode, once per run.
        AperturaModal seleccion(QStringLiteral("frmSeleccionEmpresa"), this);
        // When the chooser cannot be opened, the wait pointer set above has to be undone here.
        if (seleccion) seleccion.Ejecutar();
        else ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    });
}

void frmBrevantilo::toolDulmarok_MouseMove(int x) {
    const int posicion = BotonBajoRaton(toolbar_, x);
    int cuantos = 0;
    const menu::Boton* botones = menu::Botones(cuantos);
    // The position is used as an index from 1 into the button table, separators included: 1 is
    // botones[0]. Outside the table the hint is cleared.
    EscribirPanel(1, posicion >= 1 && posicion <= cuantos ? QString::fromUtf8(botones[posicion - 1].pista) : QString());
}

// Finds the button's row by its key, skipping separators, and triggers the menu item named there.
// A button whose item is not in items_ does nothing.
void frmBrevantilo::toolDulmarok_ButtonClick(const QString& clave) {
    int cuantos = 0;
    const menu::Boton* botones = menu::Botones(cuantos);
    for (int i = 0; i < cuantos; ++i) {
        if (!botones[i].clave || clave != QLatin1String(botones[i].clave)) continue;
        if (QAction* item = items_.value(QString::fromUtf8(botones[i].menu))) item->trigger();
        return;
    }
}

void frmBrevantilo::repararBD() { RepararBaseDatos(this); }

void frmBrevantilo::ListaVentanas() {
    // Only the entries added at the last opening are removed; the menu's fixed items are not in
    // this list.
    for (QAction* a : accionesVentanas_) {
        menuVentana_->removeAction(a);
        delete a;
    }
    accionesVentanas_.clear();
    const auto ventanas = area_->subWindowList();
    if (ventanas.isEmpty()) return;
    accionesVentanas_.push_back(menuVentana_->addSeparator());
    int n = 0;
    for (QMdiSubWindow* v : ventanas) {
        // Keys 1 to 9 only: a tenth "&10" would share the first one's key. A
        // "&" of the caption is shown as it stands, not taken for a key.
        QString titulo = v->windowTitle();
        titulo.replace(QLatin1Char('&'), QStringLiteral("&&"));
        ++n;
        // The title goes in last, so a percent sign in it is not taken for a placeholder. As
        // second window, "Ventas & Compras" ends up as "&2 Ventas && Compras".
        const QString texto = QStringLiteral("%1 %2").arg(n).arg(titulo);
        QAction* a = menuVentana_->addAction(n <= 9 ? QLatin1Char('&') + texto : texto);
        a->setCheckable(true);
        a->setChecked(v == area_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, v] { area_->setActiveSubWindow(v); });
        accionesVentanas_.push_back(a);
    }
}

bool frmBrevantilo::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !activacionPendiente_) {
        // Run after the activation is over, so that a modal window shown from it
        // does not nest inside the platform's activation.
        activacionPendiente_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the call, so an activation that arrives while the chooser is open
                // queues a new run.
                activacionPendiente_ = false;
                MDIForm_Activate();
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::event(e);
}

void frmBrevantilo::PreferirTeclaDeVentana(QObject* o, const QKeyEvent* k) {
    // Alt and a letter marked in the active child window (a tab, a button, a
    // label) is that window's before it is the main menu's, as on the
    // platform the program was written for. The menu bar steps aside while
    // the shortcut is looked up, so the window's own is the only one found.
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this) return;
    QMdiSubWindow* sub = area_->activeSubWindow();
    // The key must be going to the active child window itself or to a control inside it.
    if (!sub || !sub->widget() || (w != sub && !sub->isAncestorOf(w))) return;
    if (!ControlDeTeclaAcceso(sub->widget(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(k->key()))))) return;
    menuApartado_ = true;
    menuBar()->setEnabled(false);
    // Brings the menu back if no Shortcut or KeyPress event follows. Whichever comes first does
    // the work, and DevolverMenu ignores the later call.
    QTimer::singleShot(0, this, [this] { DevolverMenu(); });
}

// The keypad bit is masked out because Qt adds it to keypad keys and the shortcut does not carry
// it. With no shortcut set, no key matches.
bool frmBrevantilo::EsSalida(const QKeyEvent* k) const {
    const QAction* salir = items_.value(QStringLiteral("mnuFicSalir"));
    return salir && !salir->shortcut().isEmpty() &&
           QKeySequence(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key()))) == salir->shortcut();
}

bool frmBrevantilo::SalidaParaVentana(QObject* o, QKeyEvent* k) {
    // While a child window is active the exit's key is that window's: it
    // reaches the window as a key, and comes back here as one (keyPressEvent)
    // only when nothing in the window took it.
    if (!EsSalida(k)) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this || !area_->activeSubWindow()) return false;
    // An accepted ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // looking for a shortcut. Returning true keeps later handlers from changing that.
    k->accept();
    return true;
}

void frmBrevantilo::keyPressEvent(QKeyEvent* e) {
    if (EsSalida(e)) {
        // A window without an exit key of its own is closed by it, through its
        // own closing checks; the program's exit is asked only with none active.
        if (QMdiSubWindow* sub = area_->activeSubWindow()) sub->close();
        else if (QAction* salir = items_.value(QStringLiteral("mnuFicSalir")); salir->isEnabled()) salir->trigger();
        // The key counts as handled even when the child window refuses to close or the exit item
        // is disabled.
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmBrevantilo::DevolverMenu() {
    if (!menuApartado_) return;
    menuApartado_ = false;
    menuBar()->setEnabled(true);
}

bool frmBrevantilo::eventFilter(QObject* o, QEvent* e) {
    // The window's shortcut has been found (or none was): the menu is back
    // before anything else happens.
    if (menuApartado_ && (e->type() == QEvent::Shortcut || e->type() == QEvent::KeyPress)) DevolverMenu();
    if (e->type() == QEvent::ShortcutOverride) {
        // This event comes before Qt looks for a shortcut, the last moment at which the menu bar
        // can step aside.
        PreferirTeclaDeVentana(o, static_cast<QKeyEvent*>(e));
        if (SalidaParaVentana(o, static_cast<QKeyEvent*>(e))) return true;
    } else if (e->type() == QEvent::MouseMove) {
        if (o == area_->viewport()) {
            EscribirPanel(1, QString());
        } else if (auto* w = qobject_cast<QWidget*>(o); w && (w == toolbar_ || w->parentWidget() == toolbar_)) {
            // A button reports the position in its own coordinates; the lookup needs it along the
            // whole toolbar.
            const QPoint p = w->mapTo(toolbar_, static_cast<QMouseEvent*>(e)->position().toPoint());
            toolDulmarok_MouseMove(p.x());
        }
    } else if (e->type() == QEvent::Resize && o == area_->viewport()) {
        // A resize that comes before MDIForm_Load has chosen a picture is passed over, as that
        // method paints by itself afterwards.
        if (!imagenFondo_.isNull()) PintarFondo();
    } else if (e->type() == QEvent::KeyPress && o->isWindowType()) {  // once per key, at its window
        // isWindowType is true for a QWindow and false for a widget. Counting the later delivery
        // to the widget as well would flip a flag twice and leave it as it was.
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_CapsLock: mayusculas_ = !mayusculas_; ActualizarTeclas(); break;
        case Qt::Key_NumLock: numerico_ = !numerico_; ActualizarTeclas(); break;
        case Qt::Key_Insert: insertar_ = !insertar_; ActualizarTeclas(); break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// Asks first, and a No stops before any child window is touched. If one of them then refuses to
// close, those already closed stay closed.
void frmBrevantilo::closeEvent(QCloseEvent* e) {
    const ui::Respuesta r = Mensaje(QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?"),
                                    ui::Botones::SiNo, ui::Icono::Pregunta, kTituloAplicacion);
    // Then each child window closes through its own closing checks: one that
    // stays open (its question cancelled, its save refused) keeps the program.
    if (r != ui::Respuesta::Si || !CerrarVentanasHijas(this, true)) {
        e->ignore();
        return;
    }
    // Left until here because from this point the exit can no longer be refused.
    Omitir([] { OlvidarAccesos(); });
    e->accept();
    // By default this only tells the event loop to end, so the handling of this event still
    // finishes.
    if (Terminar) Terminar();
}

void frmBrevantilo::FinDeSesion(QSessionManager& sesion) {
    // The desktop's end of the session is the exit by the close box, while
    // the session lets the program ask; kept open, it asks the end to stop.
    if (!PedirInteraccion || !PedirInteraccion(sesion)) return;
    // close() is false when closeEvent ignored the event, which is how a No or an open child
    // window stops the end of the session.
    if (!close()) sesion.cancel();
    // Gives back the permission to interact obtained above, so that other programs can ask their
    // own questions.
    sesion.release();
}
