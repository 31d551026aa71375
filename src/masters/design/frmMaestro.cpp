/*
 * Frames a window that maintains the records of one table: toolbar, header boxes, tabs, keys and
 * closing. The constructor lays it out from its Configuracion; Form_Load then makes ciclo_, which
 * does the record work and calls back into the frame through the methods at the end. Buttons and
 * shortcut keys meet in toolFichero_ButtonClick, which offers the command to the cycle first. Tab
 * 0 is the general page, further data pages follow it, and the PestanaFicha tabs kept in pestanas_
 * stand last. carga_correcta_ tells whether the window may work with its data, and mover_foco_
 * whether a change of tab moves the focus.
 */
#include "masters/design/frmMaestro.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "gui/modListados.h"
#include "platform/printer/Impresion.h"
#include "gui/AreaDesplazable.h"
#include "gui/BarraFichero.h"
#include "gui/modAperturas.h"
#include "gui/modAyuda.h"
#include "gui/modControlesRegistro.h"
#include "gui/modIconos.h"

#include "gui/RegistroVentanas.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/PestanaFicha.h"
#include "printing/modRegistrosImpresion.h"
#include "platform/ui/Interfaz.h"
#include "gui/modDialogos.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include "core/modFormato.h"
#include "gui/DialogoModal.h"
#include "platform/db/BaseDatos.h"

namespace {

// A data tab made on first use: made before its first paint.
class PaginaAlUsarla : public QWidget {
public:
    PaginaAlUsarla(QWidget* padre, std::function<void()> hacer) : QWidget(padre), hacer_(std::move(hacer)) {}

protected:
    void showEvent(QShowEvent* e) override {
        // The function is taken out of hacer_ before it is called, so later show events, or one
        // raised while it runs, don't run it again.
        if (hacer_) std::exchange(hacer_, nullptr)();
        QWidget::showEvent(e);
    }

private:
    // Empty once the page has been shown.
    std::function<void()> hacer_;
};

constexpr int kCodigo = 0;
// The second box of the record. It is the name in a plain window, but the number box when
// conf_.rotuloNumero is set; the name is then found through conf_.datos.campoNombre.
constexpr int kNombre = 1;

// The record commands' keys the frame runs.
const std::vector<AtajoComando>& AtajosMaestro() {
    // Built once, on the first call. EsAtajo claims these keys from the menus and Form_KeyDown
    // runs them, so a command added here gets both.
    static const std::vector<AtajoComando> atajos =
        AtajosDe({"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente", "ultimo", "actualizar", "buscar",
                  "orden codigo", "orden nombre", "imprimir", "ayuda", "salir"});
    return atajos;
}

// The keys the window keeps from the menus: the commands', the bank disk's
// (a receipts window runs it) and the list tabs' function keys.
bool EsAtajo(int tecla, Qt::KeyboardModifiers m) {
    static const std::vector<AtajoComando> banco = AtajosDe({"banco"});
    static const QList<int> funciones = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F8, Qt::Key_F9};
    if (!ComandoDeTecla(AtajosMaestro(), tecla, m).isEmpty() || !ComandoDeTecla(banco, tecla, m).isEmpty()) return true;
    // The function keys count only when pressed alone: F5 is claimed here, Ctrl+F5 is not.
    return m == Qt::NoModifier && funciones.contains(tecla);
}

// A command whose button a window's bar may lack, and then its key too.
bool SegunLaBarra(const QString& clave) {
    // Form_KeyDown leaves these keys alone when the bar has no such button; the other commands run
    // from the keyboard with or without one.
    return clave == QLatin1String("orden codigo") || clave == QLatin1String("orden nombre") || clave == QLatin1String("imprimir");
}

}  // namespace

frmMaestro::frmMaestro(Configuracion configuracion, QWidget* padre)
    : QWidget(padre), conf_(std::move(configuracion)), temaAyuda_(conf_.temaAyuda) {
    setWindowTitle(conf_.titulo);
    auto* columna = new QVBoxLayout(this);
    // Made before the toolbar and the boxes: CrearBarra looks up the panel's label, and
    // LimpiarAlPasar only watches the mouse if the panel exists.
    if (conf_.panelPropio) PanelFichero = CrearPanelFichero(this);
    CrearBarra();
    // Changes reported before Form_Load has made the cycle are dropped, since there is no record
    // for them to belong to yet.
    AdaptarVista(this, toolFichero, [this] {
        if (ciclo_) ciclo_->CampoCambiado();
    });
    columna->addWidget(toolFichero);

    // The record's boxes and tabs scroll when the window is given less room
    // than they need (a small screen); the toolbar and the panel stay.
    auto* registro = new QWidget(this);
    registro->setObjectName(QStringLiteral("registroFichero"));
    auto* filas = new QVBoxLayout(registro);
    filas->setContentsMargins(0, 0, 0, 0);
    cabecera_ = new QGridLayout;
    filas->addLayout(cabecera_);
    // With a single pane the code, number and name boxes are not made here, so bdCampo stays
    // without them at this point.
    if (!conf_.sinPestanas) {
        auto* codigo = CrearCaja(kCodigo, conf_.datos.anchoCodigo);
        if (!conf_.codigoTexto) FiltroEntero(codigo);
        // Room for one digit more than the code, but at least eight, plus 16 pixels: a width of 5
        // gives eight digits and one of 10 gives eleven.
        codigo->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * std::max(8, conf_.datos.anchoCodigo + 1) + 16);
        cabecera_->addWidget(CrearEtiqueta(kCodigo, conf_.rotuloCodigo), 0, 0);
        cabecera_->addWidget(codigo, 0, 1);
        // Next free column of the header row. The name goes to columns 2 and 3, or to 4 and 5 when
        // a number box takes the first pair.
        int columna = 2;
        if (!conf_.rotuloNumero.isEmpty()) {
            // The number box takes index 1, so campoNombre must then be another index, or the name
            // box would replace it in bdCampo.
            auto* numero = CrearNumero(kNombre, conf_.longitudNumero, false);
            numero->setMaximumWidth(codigo->maximumWidth());
            cabecera_->addWidget(CrearEtiqueta(kNombre, conf_.rotuloNumero), 0, columna++);
            cabecera_->addWidget(numero, 0, columna++);
        }
        const int indiceNombre = conf_.datos.campoNombre;
        auto* nombre = CrearCaja(indiceNombre, 0);  // its field's size, once the table is open
        cabecera_->addWidget(CrearEtiqueta(indiceNombre, conf_.rotuloNombre), 0, columna++);
        cabecera_->addWidget(nombre, 0, columna);
        cabecera_->setColumnStretch(columna, 1);
    }

    // The general page must stay the first tab: MostrarPestanaGeneral, PrimerControlPagina,
    // tabFichero_Click and the quick add all take index 0 to be it.
    tabFichero = new QTabWidget(registro);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    general_ = new QWidget(tabFichero);
    general_->setObjectName(QStringLiteral("tabFichero_0"));
    rejilla_ = new QGridLayout(general_);
    tabFichero->addTab(general_, QStringLiteral(" Datos &Generales"));
    filas->addWidget(tabFichero, 1);
    columna->addWidget(new AreaDesplazable(registro, this), 1);
    if (PanelFichero) columna->addWidget(PanelFichero);
    // One pane shown alone: the tab widget stays, so the frame's rules hold.
    if (conf_.sinPestanas) tabFichero->tabBar()->hide();
    // A tab made on first use is made before the focus moves into it.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int i) {
        if (std::find(paginasAlUsarlas_.begin(), paginasAlUsarlas_.end(), tabFichero->widget(i)) != paginasAlUsarlas_.end())
            Proteger([this] { HacerTodo(); });
    });
    // Connected after the slot above because Qt calls slots in the order of connection: the boxes
    // of a page made on first use must exist when tabFichero_Click looks for the one to focus.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int) { Proteger([this] { tabFichero_Click(); }); });
    LimpiarAlPasar(this);
    LimpiarAlPasar(tabFichero->tabBar());
    if (PanelFichero) LimpiarAlPasar(general_);

    LeerTeclasAntes([this](int paso) { PasarPestana(paso); },
                    [this](int tecla, Qt::KeyboardModifiers m, bool) {
                        // Commands and function keys are tried first. Enter and Escape follow only
                        // without Ctrl or Alt, so Shift+Enter still acts as Enter while Ctrl+Enter
                        // is left to others.
                        return Form_KeyDown(tecla, m) || (!(m & (Qt::ControlModifier | Qt::AltModifier)) && Form_KeyPress(tecla));
                    },
                    [this](int tecla, Qt::KeyboardModifiers m) { return ReclamaTecla(tecla, m); });
    tabFichero->tabBar()->setFocusPolicy(Qt::ClickFocus);  // focused by the program, not by Tab
    resize(640, 420);
}

// The boxes are child widgets, deleted by the QWidget destructor after the frame's own members
// have gone; they are dealt with here while bdCampo still exists.
frmMaestro::~frmMaestro() { SoltarFiltros(bdCampo); }

// Only answers whether the key belongs to this window, without acting. It may claim a key that
// Form_KeyDown then has no use for, such as F5 on the general page.
bool frmMaestro::ReclamaTecla(int tecla, Qt::KeyboardModifiers mayusculas) const {
    return EsAtajo(tecla, mayusculas) || PasoDePestana(tecla, mayusculas) != 0;
}

void frmMaestro::limpia_panel_fichero() {
    if (!PanelFichero) return;
    if (auto* panel1 = PanelFichero->findChild<QLabel*>(QStringLiteral("PanelFichero_1"))) panel1->clear();
}

void frmMaestro::LimpiarAlPasar(QWidget* control) {
    LimpiarEstadoAlPasar(control);
    if (PanelFichero) {
        // Qt sends mouse moves with no button down only to widgets that track the mouse, and
        // eventFilter needs them to clear the panel's hint.
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

void frmMaestro::CrearBarra() {
    // Stays an empty function when the window has no panel of its own.
    std::function<void(const QString&)> escribir;
    if (PanelFichero)
        escribir = [panel1 = PanelFichero->findChild<QLabel*>(QStringLiteral("PanelFichero_1"))](const QString& texto) {
            panel1->setText(texto);
        };
    toolFichero = CrearBarraFichero(this, Botones(), [this](const QString& clave) { toolFichero_ButtonClick(clave); },
                                    [this](int posicion) { return Pista(posicion); }, std::move(escribir));
    grupoOrden_ = new QActionGroup(this);
    grupoOrden_->setExclusive(true);
    if (conf_.formatosImpresion) {
        menuFormatos = new QMenu(this);
        menuFormatos->setObjectName(QStringLiteral("menuFormatos"));
        if (QAction* a = Boton(QStringLiteral("imprimir"))) {
            a->setMenu(menuFormatos);
            // Splits the button in two: the arrow opens the list of formats, while a click on the
            // button itself prints with the first one through ImprimirPrimerFormato.
            if (auto* b = qobject_cast<QToolButton*>(toolFichero->widgetForAction(a))) b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        connect(menuFormatos, &QMenu::triggered, this, [this](QAction* a) { Proteger([&] { ImprimirConFormato(a->text()); }); });
    }
    // The actions whose key begins with "orden " become one exclusive pair of marks. Code order
    // starts marked, the state OrdenCodigoPulsado and PulsarOrden work on.
    for (QAction* a : toolFichero->actions()) {
        if (!a->objectName().startsWith(QLatin1String("orden "))) continue;
        a->setCheckable(true);
        a->setChecked(a->objectName() == QLatin1String("orden codigo"));
        grupoOrden_->addAction(a);
    }
}

const std::vector<BotonFichero>& frmMaestro::Botones() const {
    // An empty button list in the configuration stands for the set that BotonesFichero gives for
    // conf_.barra.
    return conf_.botones.empty() ? BotonesFichero(conf_.barra) : conf_.botones;
}

// Puts the label in columna and the control beside it, spanning ancho columns, so the next pair on
// the row starts at columna + 1 + ancho.
void frmMaestro::Par(QGridLayout* g, int fila, int columna, int indice, const QString& rotulo, QWidget* control, int ancho) {
    g->addWidget(CrearEtiqueta(indice, rotulo), fila, columna);
    // A label's number need not be its box's: the box keeps the words it is shown with.
    control->setProperty("rotuloCaja", rotulo);
    g->addWidget(control, fila, columna + 1, 1, ancho);
}

// An empty box stays empty; only a box with text is rewritten through CifraAlSalir.
void frmMaestro::RehacerNumero(int indice) {
    if (!Texto(indice).isEmpty()) Omitir([&] { PonerTexto(indice, CifraAlSalir(Texto(indice))); });
}

// The caller supplies each box's index, so one layout serves tables that number these fields
// differently.
void frmMaestro::CrearDomicilio(QGridLayout* g, const CajasDomicilio& c) {
    const auto par = [&](int fila, int columna, int i, const QString& rotulo, QWidget* caja, int ancho = 1) {
        Par(g, fila, columna, i, rotulo, caja, ancho);
    };
    // The address spans three columns, 1 to 3, and so ends level with the second pair of the rows
    // below, whose label is in column 2 and box in column 3.
    par(0, 0, c.domicilio, QStringLiteral("Domicilio:"), CrearCaja(c.domicilio, 40), 3);
    par(1, 0, c.postal, QStringLiteral("Cod. Postal:"), CrearNumero(c.postal, 5, false));
    par(1, 2, c.poblacion, QStringLiteral("Población:"), CrearCaja(c.poblacion, 40));
    par(2, 0, c.provincia, QStringLiteral("Provincia:"), CrearCaja(c.provincia, 25));
    par(2, 2, c.pais, QStringLiteral("País:"), CrearCaja(c.pais, 25));
    par(3, 0, c.telefono1, QStringLiteral("Telefono 1:"), CrearCaja(c.telefono1, 17));
    par(3, 2, c.telefono2, QStringLiteral("Telefono 2:"), CrearCaja(c.telefono2, 17));
    par(4, 0, c.fax, QStringLiteral("Fax:"), CrearCaja(c.fax, 17));
    par(4, 2, c.email, QStringLiteral("E-Mail:"), CrearCaja(c.email, 50));
}

// A length of 0 sets no limit. Lone-line boxes all start here, numbers and dates included, so what
// is connected here applies to them too.
QLineEdit* frmMaestro::CrearCaja(int indice, int longitud) {
    auto* caja = new QLineEdit(this);
    if (longitud > 0) LimitarLongitud(caja, longitud);
    SeleccionarAlEntrar(caja);
    ConectarCaja(indice, caja);
    AvisarCambios(caja);
    return caja;
}

QLineEdit* frmMaestro::CrearNumero(int indice, int longitud, bool decimal, bool negativo) {
    QLineEdit* caja = CrearCaja(indice, longitud);
    caja->setAlignment(Qt::AlignRight);
    // negativo counts only for decimal boxes; a whole-number box ignores it.
    if (decimal) FiltroDecimal(caja, negativo);
    else FiltroEntero(caja);
    return caja;
}

QLineEdit* frmMaestro::CrearFecha(int indice) {
    QLineEdit* caja = CrearCaja(indice, 0);
    CajaFecha(caja);
    return caja;
}

QPlainTextEdit* frmMaestro::CrearNotas(int indice) {
    auto* caja = new QPlainTextEdit(this);
    // Without this, Tab would write a tab character into the notes instead of moving on.
    caja->setTabChangesFocus(true);
    caja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Marks the box where Enter offers to save. In Form_KeyPress that happens while the notes are
    // empty, or in a quick add; otherwise Enter adds a line.
    caja->setProperty("Tag", QStringLiteral("ULTIMO"));
    ConectarCaja(indice, caja);
    AvisarCambios(caja);
    return caja;
}

QCheckBox* frmMaestro::CrearCasilla(int indice, const QString& nombre, const QString& texto) {
    QCheckBox* casilla = NuevaCasilla(indice, nombre, texto);
    LimpiarAlPasar(casilla);
    return casilla;
}

QComboBox* frmMaestro::CrearLista(int indice, const QString& nombre, const QStringList& entradas) {
    QComboBox* lista = NuevaLista(indice, nombre, entradas);
    LimpiarAlPasar(lista);
    return lista;
}

QRadioButton* frmMaestro::CrearOpcion(int indice, int grupo, const QString& nombre, const QString& texto) {
    auto* opcion = new QRadioButton(texto, this);
    opcion->setObjectName(nombre);
    // The group is kept here, so that none chosen stays possible.
    opcion->setAutoExclusive(false);
    ConectarControl(indice, opcion);
    // All options of a group share its number as key, so the handler below finds its companions,
    // including those made after it.
    opciones_.emplace(grupo, opcion);
    connect(opcion, &QRadioButton::toggled, this, [this, grupo, opcion](bool elegida) {
        if (elegida) {
            const auto [desde, hasta] = opciones_.equal_range(grupo);
            // Unchecking a companion fires its own handler with elegida false, which skips this
            // loop, so the calls can't go round in circles. Moving from one option to another
            // therefore reports a change twice, once from each.
            for (auto it = desde; it != hasta; ++it)
                if (it->second != opcion) it->second->setChecked(false);
        }
        if (ciclo_) ciclo_->CampoCambiado();
    });
    // A click on the chosen one keeps it chosen, as in any option group.
    connect(opcion, &QRadioButton::clicked, this, [opcion] { opcion->setChecked(true); });
    return opcion;
}

// Registers any control under its index; ConectarCaja adds what only the text boxes need.
void frmMaestro::ConectarControl(int indice, QWidget* control) {
    PonerControl(indice, control);
    LimpiarAlPasar(control);
}

void frmMaestro::ConectarCaja(int indice, QWidget* caja) {
    // The name is more than a label: Form_KeyPress takes a focused widget for a field of the
    // record by the prefix "bdCampo_".
    caja->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    bdCampo[indice] = caja;
    ConectarControl(indice, caja);
    // Needed even without a panel, because eventFilter also places the cursor when the notes gain
    // the focus. Where LimpiarAlPasar has already installed the filter, Qt keeps a single one.
    caja->installEventFilter(this);
    AlSalirDelCampo(caja, [this, indice] { bdCampo_LostFocus(indice); });
}

QLabel* frmMaestro::CrearEtiqueta(int indice, const QString& texto) {
    QLabel* e = NuevaEtiqueta(indice, texto);
    LimpiarAlPasar(e);
    return e;
}

void frmMaestro::AnadirPestana(PestanaFicha* pestana, const QString& titulo) {
    // The count before adding is the index the new tab is about to get.
    pestana->setObjectName(QStringLiteral("tabFichero_%1").arg(tabFichero->count()));
    tabFichero->addTab(pestana, titulo);
    pestanas_.push_back(pestana);
}

void frmMaestro::AnadirPestanaCampos(QWidget* pestana, const QString& titulo, int primerCampo) {
    // Data tabs stand ahead of the list tabs, whenever they are added.
    const int posicion = tabFichero->count() - static_cast<int>(pestanas_.size());
    pestana->setObjectName(QStringLiteral("tabFichero_%1").arg(posicion));
    tabFichero->insertTab(posicion, pestana, titulo);
    // A negative primerCampo records nothing, and choosing the tab then moves the focus to no box.
    if (primerCampo >= 0) primerosPestanas_[pestana] = primerCampo;
}

// Prints the title centred between two empty lines and returns the font left in force, Arial bold
// at size 10, for the caller to go on with.
impresion::FuenteImpresion frmMaestro::ImprimirTituloFicha(impresion::Superficie& s, const QString& titulo) {
    impresion::FuenteImpresion f = s.Fuente();
    f.nombre = QStringLiteral("Arial");
    f.tamano = 14;
    f.negrita = true;
    f.subrayado = false;
    s.EstablecerFuente(f);
    const double ancho = MedirTexto(titulo);
    s.Imprimir(QString());
    // Set after the empty line, just before the title it places: a width of 10000 and a text of
    // 3000 start it at 3500.
    s.ActualX = std::trunc((s.Ancho() - ancho) / 2);
    s.Imprimir(titulo);
    s.Imprimir(QString());
    f.tamano = 10;
    s.EstablecerFuente(f);
    return f;
}

// The tabs and their empty grids exist at once, so titles and positions are settled, while the
// boxes wait for one function that fills all these pages together. It receives the grids in the
// order of titulos.
void frmMaestro::AnadirPaginasAlUsarlas(const QStringList& titulos, std::function<void(const std::vector<QGridLayout*>&)> hacer) {
    std::vector<QGridLayout*> rejillas;
    std::vector<QWidget*> paginas;
    for (const QString& titulo : titulos) {
        // Showing any one of these pages has all the pending work done, not just its own share.
        auto* pagina = new PaginaAlUsarla(tabFichero, [this] { Proteger([this] { HacerTodo(); }); });
        rejillas.push_back(new QGridLayout(pagina));
        paginas.push_back(pagina);
        paginasAlUsarlas_.push_back(pagina);
        AnadirPestanaCampos(pagina, titulo, -1);
    }
    HacerAlUsar([rejillas, paginas, hacer = std::move(hacer)] {
        hacer(rejillas);
        // Qt doesn't show a child added to a parent that is already visible, so controls made late
        // have to be shown explicitly.
        for (QWidget* p : paginas) MostrarControlesHechos(p);
    });
}

void frmMaestro::ControlesHechos(const std::vector<int>& indices) {
    // Before Form_Load there is no cycle to tell, and the call does nothing.
    if (ciclo_) ciclo_->CamposHechos(indices);
}

// Returns null for a tab with no first field on record, such as a list tab or a page made on first
// use, so callers must test the result.
QWidget* frmMaestro::PrimerControlPagina(int pagina) const {
    int campo = primerGeneral_;
    if (pagina != 0) {
        const auto c = primerosPestanas_.find(tabFichero->widget(pagina));
        if (c == primerosPestanas_.end()) return nullptr;
        campo = c->second;
    }
    return Control(campo);
}

void frmMaestro::MostrarPestanaSinFoco(int pestana) {
    // The flag is lowered while setCurrentIndex emits its signal, so tabFichero_Click leaves the
    // focus alone. It is raised again here because no signal comes, and nothing else would raise
    // it, when the tab was already the current one.
    mover_foco_ = false;
    tabFichero->setCurrentIndex(pestana);
    mover_foco_ = true;
}

VinculoFicha frmMaestro::Vinculo(const QString& campoArticulo) const {
    const auto& t = conf_.datos.textos;
    return VinculoFicha{t[0],
                        campoArticulo,
                        conf_.titulo,
                        t[2],
                        t[1],
                        [this] { return Texto(kCodigo); },
                        [this] { return Texto(conf_.datos.campoNombre); }};
}

std::unique_ptr<CicloMaestro> frmMaestro::CrearCiclo(DatosMaestro datos) {
    return std::make_unique<CicloMaestro>(*this, std::move(datos));
}

// Has to come before Form_Load to take full effect: the cycle is made there with its own copy of
// the data, and a later call changes only the frame's texts.
void frmMaestro::EstablecerDatos(const QString& titulo, DatosMaestro datos) {
    conf_.titulo = titulo;
    conf_.datos = std::move(datos);
    setWindowTitle(titulo);
}

// The cycle is made first because Cargar and everything after it work through it, then the flags
// are set so that loading already finds them up.
void frmMaestro::Form_Load() {
    ciclo_ = CrearCiclo(conf_.datos);
    CentrarFormulario(this, true);
    carga_correcta_ = true;
    mover_foco_ = true;
    // A failed load is reported and leaves the window open with carga_correcta_ false:
    // Form_KeyDown then ignores keys, and closing asks nothing.
    try {
        ciclo_->Cargar();
    } catch (const ErrorSistema& e) {
        carga_correcta_ = false;
        MostrarError(e);
    } catch (const std::exception& e) {
        carga_correcta_ = false;
        MostrarError(e);
    }
    if (carga_correcta_ && menuFormatos) Proteger([&] { CargarFormatos(); });
    // Reached after a failed load too, so the pointer doesn't stay in its waiting shape.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void frmMaestro::CargarFormatos() {
    // Clearing deletes the menu's own actions, so no pointer to one may be kept across a reload.
    menuFormatos->clear();
    for (const QString& f : EntradasFormatos(BaseDatosCompartida(), conf_.datos.textos[0])) menuFormatos->addAction(f);
}

void frmMaestro::ImprimirPrimerFormato() {
    // A format made in the designer since the load is the one printed with.
    if (!Proteger([&] { CargarFormatos(); })) return;
    const auto formatos = menuFormatos->actions();
    // The first entry serves as the default format. With no formats the user is told so and
    // nothing is printed.
    if (formatos.isEmpty()) AvisarSinFormatos(conf_.datos.textos[0], Titulo());
    else ImprimirConFormato(formatos.first()->text());
}

void frmMaestro::AbrirAnotacionesFicha(const QString& fichero, const QString& codigo) {
    // The notes are keyed by the code: before the save they would belong to no record.
    if (ciclo_->anadiendo()) {
        ui::Actual().Mensaje(QStringLiteral("Debe de guardar ") + conf_.datos.textos[4] + conf_.datos.textos[1] +
                                 QStringLiteral("antes de abrir sus anotaciones."),
                             ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
        return;
    }
    AbrirAnotaciones(fichero, codigo, this);
}

void frmMaestro::ImprimirConFormato(const QString& formato) {
    // Without a format there is nothing to print with, so not even the question about saving is
    // asked.
    if (formato.isEmpty()) return;
    const QString& nombre = conf_.datos.textos[1];
    if (ciclo_->anadiendo()) {
        ui::Actual().Mensaje(QStringLiteral("No existe ninguna ") + nombre + QStringLiteral("activa.\nDebe de guardar la ") + nombre +
                                 QStringLiteral("que se está creando."),
                             ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
        return;
    }
    // Asks about unsaved changes first, because the document is printed from the record's code and
    // not from the boxes; a true answer means the user called it off.
    if (ciclo_->pregunta_guardar()) return;
    AperturaModal imprimir(QStringLiteral("frmImprimirDocumentos"), this);
    if (!imprimir) {
        AvisoNoDisponible(QStringLiteral("Imprimir Documentos"));
        return;
    }
    // The print window learns table, format and record through these properties, which must be set
    // before Ejecutar runs it.
    imprimir->setProperty("tabla", conf_.datos.textos[0]);
    imprimir->setProperty("CodigoFormato", CodigoDeTexto(formato));
    imprimir->setProperty("CodigoRegistro", Texto(kCodigo));
    if (auto* etiqueta = imprimir->findChild<QLabel*>(QStringLiteral("etiFormato2"))) etiqueta->setText(formato);
    imprimir.Ejecutar();
}

void frmMaestro::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown many times; the layouts and the activation handler are set up on the
    // first show only.
    if (conectada_) return;
    conectada_ = true;
    AsentarDisposiciones();
    AlActivarVentana(this, [this] { Form_Activate(); });
}

void frmMaestro::Form_Activate() {
    const auto& t = conf_.datos.textos;
    // Three cases in order: a pending quick add, which returns early, then a pending search, then
    // just placing the focus.
    Activar(carga_correcta_, activando_, CreandoAlta, {}, [&] {
        if (!AltaRapida.isEmpty()) {
            // Used once: coming back later never starts the record again.
            const QString codigo = AltaRapida;
            AltaRapida.clear();
            // Set ahead of anade_registro so the new record begins in quick add mode.
            ciclo_->EstablecerAltaRapida(true);
            // The list tabs only: a tab of the record's own boxes stays.
            for (int i = 1; i < tabFichero->count(); ++i)
                if (qobject_cast<PestanaFicha*>(tabFichero->widget(i))) tabFichero->setTabEnabled(i, false);
            ciclo_->anade_registro();
            QCoreApplication::processEvents();
            PonerTexto(kCodigo, codigo);
            ciclo_->EmpezadoSinTecleo();
            Enfocar(kNombre);
            return;
        }
        if (!CodigoBusqueda.isEmpty()) {
            const QString codigo = CodigoBusqueda;
            CodigoBusqueda.clear();
            // A code that isn't found only brings a message; the focus is still placed below.
            if (!ciclo_->MostrarCodigo(codigo))
                ui::Actual().Mensaje(QStringLiteral("No se encontró ") + t[4] + t[1] + QStringLiteral(" con código ") + codigo,
                                     ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
        }
        if (ciclo_->hay_registros()) Enfocar(kNombre);
        else FocoSinCampos();
    });
}

void frmMaestro::closeEvent(QCloseEvent* e) {
    // With no loaded data there is nothing to save or close, so the window goes at once.
    if (!carga_correcta_ || !ciclo_) {
        e->accept();
        return;
    }
    // Starts as true, so if the question ends without giving an answer the window stays open and
    // no change is lost.
    bool cancelar = true;
    Omitir([&] { cancelar = ciclo_->pregunta_guardar(); });
    // A quick add closes the window from inside the save it asked for.
    if (cancelar && !ciclo_->Cerrada()) {
        e->ignore();
        return;
    }
    // The recordset is closed only once the window is sure to go; a cancelled close must leave it
    // usable.
    Proteger([&] { ciclo_->rs_fichero().Close(); });
    e->accept();
}

bool frmMaestro::eventFilter(QObject* o, QEvent* e) {
    if (PanelFichero && (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)) limpia_panel_fichero();
    if (e->type() == QEvent::FocusIn) {
        // The notes keep their text unselected: Enter there adds a line, and
        // must never replace the notes typed before.
        if (auto* notas = qobject_cast<QPlainTextEdit*>(o)) {
            // Moving the cursor to the start also drops any selection, as the move carries no
            // anchor with it.
            QTextCursor c = notas->textCursor();
            c.movePosition(QTextCursor::Start);
            notas->setTextCursor(c);
        }
    }
    // The filter only watches: events go on to the control in either case.
    return QWidget::eventFilter(o, e);
}

QString frmMaestro::Clave(int posicion) const { return ClaveBoton(Botones(), posicion); }

QString frmMaestro::Pista(int posicion) const { return PistaBoton(Clave(posicion)); }

// Pieces the hints together from the window's own words, so gender and article fit the kind of
// record. Most phrases join t[1] straight to the next word, so these texts must carry their own
// trailing space.
QString frmMaestro::PistaBoton(const QString& clave) const {
    const auto& t = conf_.datos.textos;
    // Decoded as UTF-8 because a key such as "añadir" is not plain ASCII.
    const auto es = [&](const char* k) { return clave == QString::fromUtf8(k); };
    if (es("guardar")) return QStringLiteral("Guarda los datos ") + t[2] + t[1] + QStringLiteral("actual en disco.");
    if (es("cancelar")) return QStringLiteral("Cancela el proceso de añadir o modificar ") + t[3] + t[1];
    if (es("añadir")) return QStringLiteral("Permite añadir ") + t[3] + t[1] + QStringLiteral("nuevo.");
    if (es("eliminar")) return QStringLiteral("Elimina ") + t[4] + t[1] + t[5] + QStringLiteral("actualmente.");
    if (es("primero")) return QStringLiteral("Muestra los datos ") + t[2] + t[6] + t[1] + QStringLiteral("del fichero.");
    if (es("anterior")) return QStringLiteral("Muestra los datos ") + t[2] + t[1] + QStringLiteral("anterior.");
    if (es("siguiente")) return QStringLiteral("Muestra los datos ") + t[2] + QStringLiteral("siguiente ") + t[1];
    if (es("ultimo")) return QStringLiteral("Muestra los datos ") + t[2] + t[7] + t[1] + QStringLiteral("del fichero.");
    if (es("actualizar")) return QStringLiteral("Actualizar.");
    if (es("buscar")) return QStringLiteral("Buscar.");
    if (es("orden codigo")) return QStringLiteral("Orden por código.");
    if (es("orden nombre")) return QStringLiteral("Orden por nombre.");
    // Must precede the general "imprimir" case below, which would otherwise answer for windows
    // with a format menu too.
    if (es("imprimir") && conf_.formatosImpresion)
        return QStringLiteral("Imprime el ") + t[1] + QStringLiteral("según el formato de impresión elegido.");
    if (es("imprimir")) return QStringLiteral("Imprime los datos ") + t[2] + t[1] + QStringLiteral("según el formato de impresión elegido.");
    if (es("duplicar")) return QStringLiteral("Guarda los datos ") + t[2] + t[1] + QStringLiteral("actual con otro código.");
    if (es("ayuda")) return QStringLiteral("Ayuda.");
    if (es("salir")) return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    return QString();
}

// Returns null when the bar lacks the button; windows choose their own set, so callers must allow
// for it.
QAction* frmMaestro::Boton(const QString& clave) const {
    const auto acciones = toolFichero->actions();
    for (QAction* a : acciones)
        if (a->objectName() == clave) return a;
    return nullptr;
}

// The cycle gets each command first, and only what it declines reaches the frame's own list. It
// needs the cycle, so it can't be called before Form_Load.
void frmMaestro::toolFichero_ButtonClick(const QString& clave) {
    CicloMaestro& c = *ciclo_;
    if (c.EjecutarComando(clave)) return;
    if (clave == QLatin1String("orden codigo")) c.orden_codigo();
    else if (clave == QLatin1String("orden nombre")) c.orden_nombre();
    else if (clave == QLatin1String("imprimir") && menuFormatos) ImprimirPrimerFormato();
    else if (clave == QLatin1String("imprimir")) ImprimirPantalla();
    else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
}

PestanaFicha* frmMaestro::PestanaActual() const {
    // Null on a data tab, which is how Form_KeyDown and tabFichero_Click tell the two kinds apart.
    auto* p = qobject_cast<PestanaFicha*>(tabFichero->currentWidget());
    if (p) p->Hacer();  // the chosen tab of a window not yet on screen
    return p;
}

bool frmMaestro::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    if (!ciclo_ || !carga_correcta_) return false;
    if (const QString clave = ComandoDeTecla(AtajosMaestro(), tecla, mayusculas); !clave.isEmpty()) {
        // A bar without orders or printing has no key for them either. The
        // key runs the frame's command, whatever the window's button does.
        QAction* boton = Boton(clave);
        if (!boton && SegunLaBarra(clave)) return false;
        // The button can't be null here: both order keys are covered by SegunLaBarra, so a missing
        // one has already returned.
        if (clave.startsWith(QLatin1String("orden "))) boton->setChecked(true);
        frmMaestro::toolFichero_ButtonClick(clave);
        return true;
    }
    if (mayusculas != Qt::NoModifier) return false;
    PestanaFicha* p = PestanaActual();
    if (!p) return false;
    // These keys act on the list tab in front; on a data tab the method has already returned
    // false. F8 prints the whole list and F9 only the selection.
    switch (tecla) {
    case Qt::Key_F2: p->VerTabla(); return true;
    case Qt::Key_F3: p->VerGrafico(); return true;
    case Qt::Key_F5: p->Calcular(); return true;
    case Qt::Key_F6: p->Ver(); return true;
    case Qt::Key_F8: p->Imprimir(false); return true;
    case Qt::Key_F9: p->Imprimir(true); return true;
    default: return false;
    }
}

bool frmMaestro::EsUltimo(const QWidget* w) const { return w->property("Tag").toString() == QLatin1String("ULTIMO"); }

// Returning false lets the key go on to the control; true means it has been dealt with.
bool frmMaestro::Form_KeyPress(int tecla) {
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (!intro && tecla != Qt::Key_Escape) return false;
    if (!ciclo_) return false;
    CicloMaestro& c = *ciclo_;
    QWidget* foco = QApplication::focusWidget();
    const bool esCampo = foco && foco->objectName().startsWith(QLatin1String("bdCampo_"));
    const int indice = esCampo ? IndiceControl(foco) : -1;
    if (intro && esCampo) {
        const bool sinLimite = qobject_cast<QPlainTextEdit*>(foco) != nullptr;
        // In a quick add Enter never adds a line, so it falls through to the save question even
        // when the notes hold text.
        if (sinLimite && !TextoControl(foco).isEmpty() && !c.EnAltaRapida()) return false;  // a new line in the notes
        if (EsUltimo(foco)) {
            if ((c.anadiendo() || c.modificado()) &&
                ui::Actual().Mensaje(c.mensaje_guardar(), ui::Botones::SiNo, ui::Icono::Pregunta, Titulo()) == ui::Respuesta::Si) {
                c.guarda_registro();
                // The save of a quick add may close the window, so the tabs must not be touched
                // after it.
                if (c.Cerrada()) return true;
                // currentChanged comes only when the index really changes. On the general page
                // already, the focus rule has to be called by hand.
                if (tabFichero->currentIndex() != 0) tabFichero->setCurrentIndex(0);  // runs the tab rule
                else tabFichero_Click();
            }
            // On the last field Enter ends here whether or not anything was saved, so it doesn't
            // go on to another box.
            return true;
        }
    }
    // Escape gives the record up from the code box, and from box 1 unless a record is being added;
    // there, and in the other boxes, it carries on to the lines below.
    if (!intro && esCampo && (indice == kCodigo || (indice == kNombre && !c.anadiendo()))) {
        c.abandona_registro();
        return true;
    }
    // The window gets its say on the key before the general Enter and Escape handling.
    if (esCampo && TeclaCampo(intro, foco)) return true;
    TeclaIntroEscape(intro ? 13 : 27);
    return true;
}

void frmMaestro::tabFichero_Click() {
    if (mover_foco_ && ciclo_) {
        const int i = tabFichero->currentIndex();
        // Index 0 is never a list tab, so PestanaActual, which may build the tab, is not called
        // for it.
        PestanaFicha* lista = i == 0 ? nullptr : PestanaActual();
        if (lista) {
            // A list takes the focus only when there is a record whose rows it could show.
            if (ciclo_->hay_registros())
                if (QWidget* w = lista->PrimerControl()) w->setFocus();
        } else if (QWidget* w = PrimerControlPagina(i); w && w->isEnabled()) {
            w->setFocus();
        }
    }
    // Suppressing the focus lasts for one change of tab only.
    mover_foco_ = true;
}

void frmMaestro::PestanaSeleccionada(int pestana) { tabFichero->setCurrentIndex(pestana); }

void frmMaestro::PasarPestana(int paso) {
    // Round the tabs that can be chosen (quick add switches the others off).
    const int n = tabFichero->count();
    for (int i = 1, t = tabFichero->currentIndex(); i < n; ++i) {
        // Adding n keeps the remainder from going negative: with four tabs, a step of -1 from tab
        // 0 gives (0 - 1 + 4) % 4 = 3. The loop tries each other tab once, and if none can be
        // chosen the current one stays.
        t = (t + paso + n) % n;
        if (tabFichero->isTabEnabled(t) && tabFichero->isTabVisible(t)) {
            tabFichero->setCurrentIndex(t);
            return;
        }
    }
}

void frmMaestro::bdCampo_LostFocus(int indice) {
    // A code box the cycle disables while it shows a record loses the focus
    // too; only the user's leaving it looks the code up.
    if (indice == kCodigo && ciclo_ && Control(kCodigo)->isEnabled()) ciclo_->SalirDelCodigo();
}

// --- VistaMaestro ---------------------------------------------------------------

void frmMaestro::FocoSinCampos() {
    if (conf_.sinPestanas) setFocus(Qt::OtherFocusReason);  // no tab strip to hold it
    else tabFichero->tabBar()->setFocus(Qt::OtherFocusReason);
}

void frmMaestro::HabilitarOtros(bool habilitado) {
    // Reaches only the PestanaFicha tabs; pages added by AnadirPestanaCampos hold the record's own
    // boxes and are not in pestanas_.
    for (PestanaFicha* p : pestanas_) p->HabilitarAlHacer(habilitado);
}

void frmMaestro::MostrarPestanaGeneral() { tabFichero->setCurrentIndex(0); }

void frmMaestro::LimpiarPestanas() {
    for (PestanaFicha* p : pestanas_) p->LimpiarSiHecha();
}

bool frmMaestro::OrdenCodigoPulsado() const {
    // A bar without orders keeps the code order.
    const QAction* orden = Boton(QStringLiteral("orden codigo"));
    return !orden || orden->isChecked();
}

void frmMaestro::PulsarOrden(bool codigo) {
    // setChecked moves the mark without emitting triggered, and the exclusive group unmarks the
    // other order. A bar without that button is left as it is.
    if (QAction* orden = Boton(codigo ? QStringLiteral("orden codigo") : QStringLiteral("orden nombre"))) orden->setChecked(true);
}

bool frmMaestro::ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                                QString& resultado2) {
    // The user's choice comes back in resultado1 and resultado2; the configured search field is
    // passed along with the two the cycle asks for.
    return ElegirEnBuscar(this, tabla, campo1, campo2, resultado1, resultado2, conf_.datos.campoBusqueda);
}

#include "frmMaestro.moc"
