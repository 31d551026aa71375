#include "gui/BarraFichero.h"

#include "core/modMensajes.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <iterator>
#include <string_view>

namespace {

class PistasBarra : public QObject {
public:
    PistasBarra(QToolBar* barra, std::function<QString(int)> pista, std::function<void(const QString&)> escribir)
        : QObject(barra), barra_(barra), pista_(std::move(pista)), escribir_(std::move(escribir)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseMove) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || (w != barra_ && w->parentWidget() != barra_)) return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = w->mapTo(barra_, m->position().toPoint());
        const QString texto = pista_(BotonBajoRaton(barra_, p.x()));
        if (escribir_) escribir_(texto);
        else if (texto.isEmpty()) LimpiarMensajeEstado();
        else EscribirMensajeEstado(texto);
        // A button passes a move it does not use on to the window, whose own
        // moves clear the hint: it stops here.
        return m->buttons() == Qt::NoButton;
    }

private:
    QToolBar* barra_;
    std::function<QString(int)> pista_;
    std::function<void(const QString&)> escribir_;
};

// A child window's activation is a change of the work area's active window
// from another one: a message box closing, or the whole program coming back
// to the front, does not activate it again. An activation by a click in the
// window is reported once the button is released: the window's activation
// moves the focus, and a button losing it while held would drop the click.
class SeguimientoActivacion : public QObject {
    Q_OBJECT
public:
    explicit SeguimientoActivacion(QMdiArea* area) : QObject(area) {
        setObjectName(QStringLiteral("SeguimientoActivacion"));
        connect(area, &QMdiArea::subWindowActivated, this, &SeguimientoActivacion::Activar);
        qApp->installEventFilter(this);
    }
    static SeguimientoActivacion* De(QMdiArea* area) {
        auto* s = area->findChild<SeguimientoActivacion*>(QStringLiteral("SeguimientoActivacion"), Qt::FindDirectChildrenOnly);
        return s ? s : new SeguimientoActivacion(area);
    }
    void Activar(QMdiSubWindow* ventana) {
        if (!ventana || ventana == ultima_) return;
        ultima_ = ventana;
        // The window before left its hint in the status bar: the one active
        // now writes its own, if it has one, as its focus arrives.
        LimpiarMensajeEstado();
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            pendiente_ = ventana;
            return;
        }
        emit Activada(ventana, false);
    }
    // The active window as it stands, reported by its caller.
    void Tomar(QMdiSubWindow* ventana) { ultima_ = ventana; }
signals:
    // porClic: activated by a click that has just ended.
    void Activada(QMdiSubWindow* ventana, bool porClic);

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // After the release has reached its control, which acts on it.
        if (e->type() == QEvent::MouseButtonRelease && pendiente_ && QGuiApplication::mouseButtons() == Qt::NoButton)
            QTimer::singleShot(0, this, [this] { Soltar(); });
        return false;
    }

private:
    void Soltar() {
        const QPointer<QMdiSubWindow> v = pendiente_;
        pendiente_ = nullptr;
        if (v && v == ultima_) emit Activada(v, true);
    }

    QPointer<QMdiSubWindow> ultima_;
    QPointer<QMdiSubWindow> pendiente_;
};

// Every button of the program's toolbars, by key. A key means one command
// wherever it stands, so it shows one picture everywhere.
const BotonComun kBotones[] = {
    // The record windows' and the utilities' commands.
    // Their tips end with the shortcut of kAtajos.
    {"guardar", "document-save", "Guardar", "Guardar"},
    {"cancelar", "document-revert", "Cancelar", "Cancelar"},
    {"añadir", "document-new", "Añadir", "Añadir"},
    {"eliminar", "edit-delete", "Eliminar", "Eliminar"},
    {"primero", "go-first", "Primero", "Primero"},
    {"anterior", "go-previous", "Anterior", "Anterior"},
    {"siguiente", "go-next", "Siguiente", "Siguiente"},
    {"ultimo", "go-last", "Ultimo", "Ultimo"},
    {"actualizar", "view-refresh", "Actualizar", "Actualizar"},
    {"buscar", "edit-find", "Buscar", "Buscar"},
    {"orden codigo", "brevantilo-orden-codigo", "Orden por código", "Orden por código"},
    {"orden nombre", "brevantilo-orden-nombre", "Orden por nombre", "Orden por nombre"},
    {"imprimir", "document-print", "Imprimir", "Imprimir"},
    {"duplicar", "edit-copy", "Duplicar", "Duplicar"},
    {"banco", "document-send", "Banco", "Emisión para Banco"},
    {"vistaprevia", "document-print-preview", "Vista Previa", "Vista Previa"},
    {"pruebaimpresion", "document-print", "Prueba de Impresión", "Prueba de Impresión"},
    {"ayuda", "help-contents", "Ayuda", "Ayuda"},
    {"salir", "window-close", "Salir", "Salir"},
    // The calculator's conversions, the messages' settings, the article lists.
    {"Pesetas", "go-previous", "Pesetas", ""},
    {"Euros", "go-next", "Euros", ""},
    {"configuracion", "preferences-desktop-remote-desktop", "Config.", "Configuración"},
    {"limpiar", "edit-clear", "F10 Limpiar", "Limpia Lista de Artículos"},
    // The listings' output.
    {"pantalla", "document-print-preview", nullptr, "Imprimir en Pantalla (F5)"},
    {"impresora", "document-print", nullptr, "Imprimir en Impresora (F8)"},
    {"archivo", "document-save", nullptr, "Imprimir en archivo"},
    {"fuente", "preferences-desktop-font", nullptr, "Tipo de letra"},
    {"seleccion", "edit-select-all", nullptr, "Imprimir Selección (F9)"},
    // The main window's subsystems.
    {"empresas", "brevantilo-empresa", nullptr, "Datos de Empresa"},
    {"articulos", "package-x-generic", nullptr, "Artículos"},
    {"clientes", "system-users", nullptr, "Clientes"},
    {"proveedores", "brevantilo-proveedores", nullptr, "Proveedores"},
    {"representantes", "brevantilo-representantes", nullptr, "Representantes"},
    {"obras", "brevantilo-obras", nullptr, "Obras"},
    {"empleados", "brevantilo-empleados", nullptr, "Empleados"},
    {"partestrabajo", "brevantilo-partes-trabajo", nullptr, "Partes de Trabajo"},
    {"presupuestosventa", "brevantilo-presupuesto", nullptr, "Presupuestos de Venta"},
    {"albaranesventa", "brevantilo-albaran-venta", nullptr, "Albaranes de Venta"},
    {"facturasventa", "brevantilo-factura-venta", nullptr, "Facturas de Venta"},
    {"albaranescompra", "brevantilo-albaran-compra", nullptr, "Albaranes de Compra"},
    {"facturascompra", "brevantilo-factura-compra", nullptr, "Facturas de Compra"},
    {"cajas", "brevantilo-cajas", nullptr, "Cajas"},
    {"recibosclientes", "brevantilo-recibos", nullptr, "Recibos de Clientes"},
    {"pagosproveedores", "brevantilo-pagos", nullptr, "Pagos a Proveedores"},
    {"telefonos", "x-office-address-book", nullptr, "Telefonos"},
    {"agenda", "x-office-calendar", nullptr, "Agenda"},
    {"calculadora", "accessories-calculator", nullptr, "Calculadora"},
    {"Conexion", "preferences-desktop-remote-desktop", nullptr, nullptr},
};

// The commands' shortcuts. A key runs one command wherever it is answered;
// the line commands have no button.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlMayus = Qt::ControlModifier | Qt::ShiftModifier;
const AtajoComando kAtajos[] = {
    {"guardar", Qt::Key_G, kCtrl, "Ctrl+G"},
    {"cancelar", Qt::Key_C, kCtrl, "Ctrl+C"},
    {"añadir", Qt::Key_D, kCtrl, "Ctrl+D"},
    {"eliminar", Qt::Key_M, kCtrl, "Ctrl+M"},
    {"primero", Qt::Key_Left, kCtrlMayus, "Ctrl+Mayus+flecha izq."},
    {"anterior", Qt::Key_Left, kCtrl, "Ctrl+flecha izq."},
    {"siguiente", Qt::Key_Right, kCtrl, "Ctrl+flecha der."},
    {"ultimo", Qt::Key_Right, kCtrlMayus, "Ctrl+Mayus+flecha der."},
    {"actualizar", Qt::Key_Z, kCtrl, "Ctrl+Z"},
    {"buscar", Qt::Key_B, kCtrl, "Ctrl+B"},
    {"orden codigo", Qt::Key_O, kCtrl, "Ctrl+O"},
    {"orden nombre", Qt::Key_R, kCtrl, "Ctrl+R"},
    {"imprimir", Qt::Key_I, kCtrl, "Ctrl+I"},
    {"banco", Qt::Key_9, kCtrl, "Ctrl+9"},
    {"ayuda", Qt::Key_F1, Qt::NoModifier, "F1"},
    {"salir", Qt::Key_S, kCtrl, "Ctrl+S"},
    {"nueva linea", Qt::Key_N, kCtrl, "Ctrl+N"},
    {"eliminar linea", Qt::Key_E, kCtrl, "Ctrl+E"},
    {"total partida", Qt::Key_P, kCtrl, "Ctrl+P"},
    // The hidden keys of the general options (the series-B switch) and of
    // the data import (the documents' import).
    {"modo b", Qt::Key_F10, kCtrlMayus, "Ctrl+Mayus+F10"},
    {"importar documentos", Qt::Key_F10, kCtrlMayus, "Ctrl+Mayus+F10"},
};

const AtajoComando* AtajoDeClave(const QString& clave) {
    for (const AtajoComando& a : kAtajos)
        if (clave == QString::fromUtf8(a.clave)) return &a;
    return nullptr;
}

// A master's bar, group by group.
const BotonFichero kBotonesMaestro[] = {
    kSeparadorBarra, {"guardar"}, {"cancelar"},
    kSeparadorBarra, {"añadir"}, {"eliminar"},
    kSeparadorBarra, {"primero"}, {"anterior"}, {"siguiente"}, {"ultimo"},
    kSeparadorBarra, {"actualizar"},
    kSeparadorBarra, {"buscar"},
    kSeparadorBarra, {"orden codigo"}, {"orden nombre"},
    kSeparadorBarra, {"imprimir"},
    kSeparadorBarra, {"duplicar"},
    kSeparadorBarra, {"ayuda"}, {"salir"},
    kSeparadorBarra,
};

QMdiSubWindow* SubVentana(const QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

template <class It>
QToolBar* Construir(QWidget* ventana, It desde, It hasta, std::function<void(const QString&)> pulsar,
                    std::function<QString(int)> pista, std::function<void(const QString&)> escribir) {
    auto* barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("toolFichero"));
    for (It it = desde; it != hasta; ++it) {
        QAction* a = AnadirBoton(barra, *it);
        if (a->isSeparator()) continue;
        QObject::connect(a, &QAction::triggered, ventana, [pulsar, clave = a->objectName()] { Proteger([&] { pulsar(clave); }); });
    }
    AspectoBarra(barra);
    auto* filtro = new PistasBarra(barra, std::move(pista), std::move(escribir));
    barra->setMouseTracking(true);
    barra->installEventFilter(filtro);
    // Every item reports the pointer, so the hint follows it over separators too.
    for (QAction* a : barra->actions()) {
        if (QWidget* w = barra->widgetForAction(a)) {
            w->setMouseTracking(true);
            w->installEventFilter(filtro);
        }
    }
    return barra;
}

QString TextoDe(const char* propio, const char* comun) {
    const char* t = propio ? propio : comun;
    return t ? QString::fromUtf8(t) : QString();
}

}  // namespace

const BotonComun* BotonDeClave(const QString& clave) {
    for (const BotonComun& b : kBotones)
        if (clave == QString::fromUtf8(b.clave)) return &b;
    return nullptr;
}

std::vector<AtajoComando> AtajosDe(std::initializer_list<const char*> claves) {
    std::vector<AtajoComando> r;
    for (const AtajoComando& a : kAtajos)
        for (const char* c : claves)
            if (std::string_view(a.clave) == c) r.push_back(a);
    return r;
}

QString ComandoDeTecla(const std::vector<AtajoComando>& atajos, int tecla, Qt::KeyboardModifiers m) {
    for (const AtajoComando& a : atajos)
        if (a.tecla == tecla && a.modificadores == m) return QString::fromUtf8(a.clave);
    return QString();
}

QString ComandoDeTecla(const std::vector<AtajoComando>& atajos, const QKeyEvent* k) {
    return ComandoDeTecla(atajos, k->key(), k->modifiers() & ~Qt::KeypadModifier);
}

bool EsAtajoDe(int tecla, Qt::KeyboardModifiers m, const char* clave) {
    const AtajoComando* a = AtajoDeClave(QString::fromUtf8(clave));
    return a && a->tecla == tecla && a->modificadores == m;
}

bool EsAtajoDe(const QKeyEvent* k, const char* clave) { return EsAtajoDe(k->key(), k->modifiers() & ~Qt::KeypadModifier, clave); }

QString NombreAtajo(const QString& clave) {
    const AtajoComando* a = AtajoDeClave(clave);
    return a ? QString::fromUtf8(a->nombre) : QString();
}

QString ConsejoAtajo(const QString& consejo, const QString& clave, const QString& antes, const QString& despues) {
    QStringList teclas;
    for (const QString& t : {antes, NombreAtajo(clave), despues})
        if (!t.isEmpty()) teclas << t;
    return teclas.isEmpty() ? consejo : consejo + QStringLiteral(" (") + teclas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString ConsejoNuevaLinea(const QString& consejo) {
    return ConsejoAtajo(consejo, QStringLiteral("nueva linea"), {}, QStringLiteral("F5, +"));
}

QString ConsejoEliminarLinea(const QString& consejo) { return ConsejoAtajo(consejo, QStringLiteral("eliminar linea"), {}, QStringLiteral("F11")); }

QAction* AnadirBoton(QToolBar* barra, const BotonFichero& boton) {
    if (!boton.clave) return barra->addSeparator();
    const QString clave = QString::fromUtf8(boton.clave);
    const BotonComun* comun = BotonDeClave(clave);
    QAction* a = barra->addAction(TextoDe(boton.texto, comun ? comun->texto : nullptr));
    if (comun) a->setIcon(IconoBoton(QString::fromLatin1(comun->icono)));
    a->setObjectName(clave);
    const QString consejo = TextoDe(boton.consejo, comun ? comun->consejo : nullptr);
    // The table's tip names the shortcut its row gives; a window's own tip
    // only where it says which of its own keys go before it.
    if (boton.teclas) a->setToolTip(ConsejoAtajo(consejo, clave, QString::fromUtf8(boton.teclas)));
    else if (boton.consejo || !comun || !comun->consejo) a->setToolTip(consejo);
    else a->setToolTip(ConsejoAtajo(consejo, clave));
    return a;
}

void AspectoBarra(QToolBar* barra) {
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QAction* a : barra->actions()) {
        if (a->isSeparator() || !a->icon().isNull()) continue;
        if (a->text().isEmpty()) a->setText(a->toolTip());
        if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a))) b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

QToolBar* CrearBarraFichero(QWidget* ventana, std::initializer_list<BotonFichero> botones,
                            std::function<void(const QString&)> pulsar, std::function<QString(int)> pista,
                            std::function<void(const QString&)> escribir) {
    return Construir(ventana, botones.begin(), botones.end(), std::move(pulsar), std::move(pista), std::move(escribir));
}

const std::vector<BotonFichero>& BotonesFichero(TipoBarra tipo) {
    static const std::vector<BotonFichero> maestro(std::begin(kBotonesMaestro), std::end(kBotonesMaestro));
    static const std::vector<BotonFichero> documento = [] {
        // A document is ordered by its number alone, and the bar ends on its exit.
        std::vector<BotonFichero> r;
        for (const BotonFichero& b : kBotonesMaestro) {
            if (b.clave && std::string_view(b.clave) == "orden nombre") continue;
            if (b.clave && std::string_view(b.clave) == "orden codigo")
                r.push_back({b.clave, "Orden por número", "Orden por número", ""});
            else r.push_back(b);
        }
        if (!r.back().clave) r.pop_back();
        return r;
    }();
    const auto tesoreria = [](bool recibos) {
        std::vector<BotonFichero> r;
        for (const BotonFichero& b : kBotonesMaestro) {
            const std::string_view clave = b.clave ? b.clave : "";
            if (clave == "duplicar") continue;
            if (clave == "orden codigo") r.push_back({b.clave, "Orden por número", "Orden por número", ""});
            else if (clave == "orden nombre")
                r.push_back(recibos ? BotonFichero{b.clave, "Orden por vencimiento", "Orden por vencimiento", ""}
                                    : BotonFichero{b.clave, "Orden por fecha", "Orden por fecha", ""});
            else r.push_back(b);
            if (clave == "imprimir") {
                if (recibos) r.push_back({"banco"});
                else r.push_back(kSeparadorBarra);
            }
        }
        // Separators never stand side by side; receipts end on one, the
        // income and expense bar on its exit.
        std::vector<BotonFichero> s;
        for (const BotonFichero& b : r)
            if (b.clave || s.empty() || s.back().clave) s.push_back(b);
        if (!recibos && !s.back().clave) s.pop_back();
        return s;
    };
    static const std::vector<BotonFichero> recibos = tesoreria(true);
    static const std::vector<BotonFichero> ingresos = tesoreria(false);
    static const std::vector<BotonFichero> formatos = [] {
        // Duplicating moves up to where printing was; the preview and the
        // test print follow it, and the bar ends on its exit.
        std::vector<BotonFichero> r;
        for (const BotonFichero& b : kBotonesMaestro) {
            const std::string_view clave = b.clave ? b.clave : "";
            if (clave == "duplicar") continue;
            if (clave == "imprimir") {
                r.push_back({"duplicar"});
                r.push_back(kSeparadorBarra);
                r.push_back({"vistaprevia"});
                r.push_back({"pruebaimpresion"});
                continue;
            }
            r.push_back(b);
        }
        std::vector<BotonFichero> s;
        for (const BotonFichero& b : r)
            if (b.clave || s.empty() || s.back().clave) s.push_back(b);
        if (!s.back().clave) s.pop_back();
        return s;
    }();
    switch (tipo) {
    case TipoBarra::Maestro: return maestro;
    case TipoBarra::Documento: return documento;
    case TipoBarra::Recibos: return recibos;
    case TipoBarra::IngresosGastos: return ingresos;
    case TipoBarra::Formatos: return formatos;
    }
    return maestro;
}

QToolBar* CrearBarraFichero(QWidget* ventana, const std::vector<BotonFichero>& botones,
                            std::function<void(const QString&)> pulsar, std::function<QString(int)> pista,
                            std::function<void(const QString&)> escribir) {
    return Construir(ventana, botones.begin(), botones.end(), std::move(pulsar), std::move(pista), std::move(escribir));
}

QStatusBar* CrearPanelFichero(QWidget* ventana) {
    auto* panel = new QStatusBar(ventana);
    panel->setObjectName(QStringLiteral("PanelFichero"));
    panel->setSizeGripEnabled(false);
    auto* panel1 = new QLabel(panel);
    panel1->setObjectName(QStringLiteral("PanelFichero_1"));
    panel->addWidget(panel1, 1);
    return panel;
}

QString ClaveBoton(const std::vector<BotonFichero>& botones, int posicion) {
    if (posicion < 1 || posicion > static_cast<int>(botones.size())) return QString();
    const char* c = botones[static_cast<std::size_t>(posicion - 1)].clave;
    return c ? QString::fromUtf8(c) : QString();
}

int PasoDePestana(int tecla, Qt::KeyboardModifiers m) {
    if (m == Qt::ControlModifier) {
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_PageDown) return 1;
        if (tecla == Qt::Key_PageUp || tecla == Qt::Key_Backtab) return -1;
    }
    if (m == (Qt::ControlModifier | Qt::ShiftModifier) && (tecla == Qt::Key_Backtab || tecla == Qt::Key_Tab)) return -1;
    return 0;
}

void AlActivarVentana(QWidget* ventana, std::function<void()> activar) {
    QMdiSubWindow* sub = SubVentana(ventana);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) {
        QTimer::singleShot(0, ventana, activar);
        return;
    }
    // Opened in the middle of the work area, as a dialog over the main window.
    CentrarFormulario(ventana, true);
    auto* seguimiento = SeguimientoActivacion::De(area);
    // The area may have activated the window while showing it, before the
    // window listened: this first activation is taken here, whoever
    // reported it, and the later ones come from the tracker.
    if (area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
    seguimiento->Tomar(area->activeSubWindow());
    QPointer<QWidget> w(ventana);
    QObject::connect(seguimiento, &SeguimientoActivacion::Activada, ventana, [w, activar](QMdiSubWindow* s, bool porClic) {
        if (!w || s != SubVentana(w)) return;
        if (!porClic) {
            QTimer::singleShot(0, w, activar);
            return;
        }
        // Activated by a click: the focus stays where the click (and what it
        // did) left it.
        const QPointer<QWidget> foco = QApplication::focusWidget();
        activar();
        if (foco && w && w->isAncestorOf(foco) && foco->isVisible() && foco->isEnabled() && QApplication::focusWidget() != foco)
            foco->setFocus(Qt::MouseFocusReason);
    });
    if (area->activeSubWindow() == sub) QTimer::singleShot(0, ventana, activar);
}

#include "BarraFichero.moc"
