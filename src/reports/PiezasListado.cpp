/*
 * Builds the toolbar, list, printer and font controls that listing windows share, and runs the
 * frame those windows derive from. Toolbar buttons and function keys meet in
 * VentanaListado::Boton, which picks the action by the button's key text. The first show loads the
 * window through Form_Load, and the outcome kept in carga_correcta_ decides whether Form_Activate
 * closes the window or hands over to Activada. The copies box, printer controls and header tick
 * box must exist by the time Preparar returns, since the load fills them next.
 */
#include "reports/PiezasListado.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/DialogoModal.h"
#include "gui/modControlesRegistro.h"
#include "gui/ModeloRegistros.h"
#include "gui/RegistroVentanas.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

namespace {

// The listing's output buttons show no caption; its exit names itself in lower case.
const BotonFichero kBotones[] = {
    kSeparadorBarra, {"pantalla"}, {"impresora"}, {"archivo"}, kSeparadorBarra, {"fuente"}, {"seleccion"},
    kSeparadorBarra, {"salir", "", "salir"},
};

}  // namespace

QToolBar* BarraListado(QWidget* padre, std::function<void(const QString& clave)> boton) {
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("toolListados"));
    int separador = 0;
    for (const BotonFichero& b : kBotones) {
        QAction* a = AnadirBoton(barra, b);
        // The action's object name doubles as the key passed to boton, so renaming a button
        // changes what the handler receives. With padre as the connection's context, the callback
        // is dropped when that widget is destroyed.
        if (a->isSeparator()) a->setObjectName(QStringLiteral("separador_%1").arg(++separador));
        else QObject::connect(a, &QAction::triggered, padre, [boton, clave = a->objectName()] { boton(clave); });
    }
    AspectoBarra(barra);
    return barra;
}

QTreeView* ListaInforme(QWidget* padre, const char* nombre, ModeloRegistros* modelo) {
    auto* v = new QTreeView(padre);
    v->setObjectName(QString::fromLatin1(nombre));
    v->setModel(modelo);
    v->setRootIsDecorated(false);
    v->setItemsExpandable(false);
    // Lets the view measure one row and assume the rest, which keeps long listings quick but
    // requires all rows to be equally high.
    v->setUniformRowHeights(true);
    v->setAllColumnsShowFocus(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view must not sort by itself; OrdenarPorCabecera orders the rows through the model and
    // keeps the indicator in step.
    v->setSortingEnabled(false);
    v->header()->setStretchLastSection(false);
    v->header()->setSectionsMovable(false);
    v->setFont(ui::QFontDe({QStringLiteral("Courier New"), 9}));
    return v;
}

void AbrirOpcionesEtiquetas(QWidget* padre) {
    AperturaModal opciones(QStringLiteral("frmOpcionesEtiquetas"), padre);
    // The opening tests false when the dialog cannot be had; the user then gets a notice and
    // Ejecutar is not reached.
    if (!opciones) {
        AvisoNoDisponible(QStringLiteral("Opciones de Etiquetas"));
        return;
    }
    opciones.Ejecutar();
}

void LlenarImpresoras(QComboBox* impresoras, QToolButton* propiedades) {
    // The list always holds the PDF file, after the installed printers.
    impresoras->clear();
    impresoras->addItems(impresion::Actual().Impresoras());
    AnchoDeLasOpciones(impresoras);
    // An index outside the list is pulled to its nearest end: with three entries, -1 selects 0 and
    // 7 selects 2.
    impresoras->setCurrentIndex(std::clamp(impresion::Actual().ImpresoraActual(), 0, impresoras->count() - 1));
    propiedades->setEnabled(impresoras->count() > 0);
}

void PropiedadesImpresora(QComboBox* impresoras) {
    const QStringList todas = impresion::Actual().Impresoras();
    if (todas.isEmpty()) return;
    // Limited by the list just read, not by the box's own entries, because the printers may have
    // changed since the box was filled.
    int elegida = std::clamp(impresoras->currentIndex(), 0, static_cast<int>(todas.size()) - 1);
    bool apaisado = impresion::ApaisadoImpresora();
    // Cancelling leaves the current printer, the box and the orientation as they were, since all
    // three are set only after this line.
    if (!ui::Actual().ElegirImpresora(todas, elegida, apaisado)) return;
    impresion::Actual().EstablecerImpresoraActual(elegida);
    impresoras->setCurrentIndex(elegida);
    impresion::EstablecerApaisadoImpresora(apaisado);
    // Handles waiting events, such as repaints, before returning, so other handlers can run inside
    // this call.
    QCoreApplication::processEvents();
}

// Needs at least one list: the first supplies the dialog's starting font and colour and gets the
// focus at the end, and every list receives the result.
void CambiarFuente(std::initializer_list<QTreeView*> listas) {
    QTreeView* primera = *listas.begin();
    const QFont actual = primera->font();
    ui::Fuente f = ui::FuenteDe(actual, primera->palette().color(QPalette::Text));
    // A cancelled dialog gives back its starting values.
    ui::Actual().ElegirFuente(f);
    QFont nueva = ui::QFontDe(f);
    // A size of zero or less is no usable point size, so the first list's present size is kept.
    if (f.tamano <= 0) nueva.setPointSizeF(actual.pointSizeF());
    for (QTreeView* v : listas) {
        v->setFont(nueva);
        // The palette is changed as a copy and set again, so only the text colour differs and each
        // list keeps its other colours.
        QPalette p = v->palette();
        p.setColor(QPalette::Text, f.color);
        v->setPalette(p);
        v->viewport()->update();
    }
    primera->setFocus();
}

void OrdenarPorCabecera(ModeloRegistros* modelo, int columna) {
    // Read before the indicator is overwritten, as the old state decides the direction. Clicking
    // column 2 three times gives ascending, descending, ascending; moving to another column starts
    // ascending again.
    const bool descendente = modelo->ColumnaIndicador() == columna && !modelo->IndicadorDescendente();
    modelo->EstablecerIndicador(columna, descendente);
    modelo->Ordenar(columna, descendente);
}

// Qt offers a key twice: first as ShortcutOverride, then as KeyPress. Accepting the first keeps a
// menu shortcut from taking the key, and the action runs only on the second, so it happens once.
bool TeclaListado(QObject* o, QEvent* e, const std::function<void(const QString& clave)>& boton) {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Keys of the numeric pad carry an extra modifier, which would make the comparison with Ctrl
    // alone fail.
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    const bool control = m == Qt::ControlModifier;
    if (e->type() == QEvent::ShortcutOverride) {
        const bool propia = k->key() == Qt::Key_F5 || k->key() == Qt::Key_F8 || k->key() == Qt::Key_F9 ||
                            EsAtajoDe(k, "salir") || (k->key() == Qt::Key_F && control);
        if (propia) e->accept();
        return propia;
    }
    switch (k->key()) {
    case Qt::Key_F5: boton(QStringLiteral("pantalla")); return true;
    case Qt::Key_F8: boton(QStringLiteral("impresora")); return true;
    case Qt::Key_F9: boton(QStringLiteral("seleccion")); return true;
    case Qt::Key_S:
        // Without the exit shortcut's modifiers, S is an ordinary letter and must go on to the
        // text box being typed in.
        if (!EsAtajoDe(k, "salir")) return false;
        boton(QStringLiteral("salir"));
        return true;
    // Ctrl+F is swallowed without any action; a plain F passes through.
    case Qt::Key_F: return control;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While a drop-down list is open, Enter belongs to it and chooses the entry, so it must
        // not move on to the next control.
        if (auto* c = qobject_cast<QComboBox*>(o); c && c->view()->isVisible()) return false;
        TeclaIntroEscape(13);
        return true;
    case Qt::Key_Escape: TeclaIntroEscape(27); return true;
    default: return false;
    }
}

// --- the listing windows' frame ------------------------------------------------------

VentanaListado::~VentanaListado() { ui::Actual().EstablecerPuntero(ui::Puntero::Normal); }

void VentanaListado::CrearBarra() {
    toolListados = BarraListado(this, [this](const QString& clave) { Boton(clave); });
}

void VentanaListado::CrearCabecera() {
    chkCabecera = new QCheckBox(QStringLiteral("Cabecera Emp."), this);
    chkCabecera->setObjectName(QStringLiteral("chkCabecera"));
}

void VentanaListado::CrearCopias() {
    bdCampo0 = new QLineEdit(this);
    bdCampo0->setObjectName(QStringLiteral("bdCampo_0"));
    // One character matches the range of 1 to 9, but the box can still be emptied or hold 0, which
    // imprime_seleccion has to handle.
    bdCampo0->setMaxLength(1);
    bdCampo0->setFixedWidth(ui::PixelesDeTwips(300));
    FiltroEntero(bdCampo0);
    UpDown1 = CrearUpDown(bdCampo0, 1, 9, this, QStringLiteral("UpDown1"));
}

void VentanaListado::CrearImpresora() {
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    comImpresora->setAccessibleName(QStringLiteral("Impresora"));
    btnPropiedades = new QToolButton(this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    // The activated signal comes only from the user's choice, so filling the box or setting its
    // index in code does not change the current printer.
    connect(comImpresora, &QComboBox::activated, this, [](int i) { impresion::Actual().EstablecerImpresoraActual(i); });
    connect(btnPropiedades, &QToolButton::clicked, this, [this] { PropiedadesImpresora(comImpresora); });
}

void VentanaListado::CrearProgreso() {
    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->hide();
}

void VentanaListado::CrearLista() {
    modelo_ = new ModeloRegistros(this);
    lvListados = ListaInforme(this, "lvListados", modelo_);
}

void VentanaListado::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cargada_) return;
    // Set before loading, so a show event arriving while Form_Load runs does not start a second
    // load.
    cargada_ = true;
    Form_Load();
    // The window sees the keys before its controls do.
    installEventFilter(this);
    // Installed after the load so that controls made by Preparar are included; a control created
    // later needs the filter installed on it separately.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (QMdiArea* area = sub ? sub->mdiArea() : nullptr) {
        // Activation is put off to the next turn of the event loop, because Form_Activate may
        // close the window and that should not happen while the area is still sending its signal.
        connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
            if (w == sub) QTimer::singleShot(0, this, [this] { Form_Activate(); });
        });
    }
    // The subwindow may already be active when the connection is made, so the first activation is
    // queued here. Activada can therefore run more than once and must bear it.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void VentanaListado::Form_Load() {
    try {
        Preparar();
        bdCampo0->setText(QStringLiteral("1"));
        // The result is not used; an exception from it ends the load here, before the printers and
        // options are filled in.
        BaseDatosCompartida();
        LlenarImpresoras(comImpresora, btnPropiedades);
        chkCabecera->setChecked(LeerOpcion(QStringLiteral("CabeceraEmpresa")) == QLatin1String("Si"));
        Colocar();
        CentrarFormulario(this, true);
        // Stays the last step of the block, so an exception anywhere above leaves the load marked
        // as failed. The window is then closed by Form_Activate, not from here.
        carga_correcta_ = true;
    } catch (const std::exception& e) {
        carga_correcta_ = false;
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        MostrarError(e);
    }
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void VentanaListado::Form_Activate() {
    if (!carga_correcta_) Cerrar();
    else Activada();
}

void VentanaListado::Cerrar() {
    // Inside the MDI area the frame has to be closed, as closing only the inner widget would leave
    // an empty frame behind.
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void VentanaListado::Boton(const QString& clave) {
    if (clave == QLatin1String("pantalla")) muestra_listado();
    else if (clave == QLatin1String("impresora")) imprime_listado();
    else if (clave == QLatin1String("archivo")) graba_fichero();
    else if (clave == QLatin1String("fuente")) cambia_fuente();
    else if (clave == QLatin1String("seleccion")) imprime_seleccion();
    else if (clave == QLatin1String("salir")) Cerrar();
}

bool VentanaListado::FiltroPropio(QObject*, QEvent*) { return false; }

// Shared keys come first, then the derived window's FiltroPropio; a true answer from either stops
// the event before the control sees it.
bool VentanaListado::eventFilter(QObject* o, QEvent* e) {
    if (TeclaListado(o, e, [this](const QString& clave) { Boton(clave); })) return true;
    if (FiltroPropio(o, e)) return true;
    if (e->type() == QEvent::FocusIn) {
        // Selecting waits for the next turn of the event loop because a mouse click that gives the
        // focus also places the cursor afterwards, which would undo the selection. The cast relies
        // on limites_ holding line edits.
        if (std::find(limites_.begin(), limites_.end(), o) != limites_.end())
            QTimer::singleShot(0, static_cast<QLineEdit*>(o), &QLineEdit::selectAll);
    } else if (e->type() == QEvent::MouseMove && o == this) {
        LimpiarMensajeEstado();
    }
    return QWidget::eventFilter(o, e);
}

void VentanaListado::imprime_seleccion() {
    const int copias = AEntero(bdCampo0->text());
    // Unlike CopiasImpresion, a count below one prints nothing here.
    if (copias < 1) return;
    // Called once before the loop, not for each copy.
    LeerTodo();
    for (int i = 0; i < copias; ++i)
        ImprimirListadoEmpresa(lvListados, windowTitle(), true, QString(), QString(), QString(), QString(), true, true, false);
}

void VentanaListado::graba_fichero() {
    LeerTodo();
    const QString cuenta = LineaCuenta();
    // A cancelled dialog or an empty name writes no file, yet the working folder is still reset
    // below.
    const ui::ResultadoFichero r = ui::Actual().GuardarFichero(
        QStringLiteral("Listado en Fichero"), QStringLiteral("Archivos de texto (*.txt)|*.txt"), FicheroPropuesto());
    if (r.aceptado && !r.fichero.isEmpty())
        ExportarListado(lvListados, r.fichero, windowTitle(), false, QString(), QString(), cuenta, QString());
    // The company file is named relative to the program's folder.
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

void VentanaListado::cambia_fuente() { CambiarFuente({lvListados}); }
