// The article lines every document kind shares: an article typed or chosen
// into a line and its quick add, the measures, the line grid's keyboard
// table fed with a kind's rules, its hints and the line keys.

#include "documents/design/frmDocumento.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "gui/BarraFichero.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/Valor.h"
#include "platform/ui/Interfaz.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Offers to create an article that is not on file. The result starts false and turns true only
// after the article window has been shown, so an empty code, an article already on file, an answer
// other than Sí, a window that cannot be created or a step that throws all return false.
bool frmDocumento::AltaRapidaArticulo(const QString& referencia) {
    bool abierta = false;
    Proteger([&] {
        if (referencia.isEmpty() || ExisteRegistro(QStringLiteral("Articulos"), db::Valor(referencia))) return;
        if (Mensaje(QStringLiteral("El artículo con referencia ") + referencia + QStringLiteral(" no existe.\n¿Desea darlo de alta?"),
                    ui::Botones::SiNo, ui::Icono::Pregunta, QStringLiteral("Artículos")) != ui::Respuesta::Si)
            return;
        ui::PunteroEsperaGuard espera;
        QWidget* ficha = CrearVentana(QStringLiteral("frmArticulos"));
        if (!ficha) {
            AvisoNoDisponible(QStringLiteral("Ficha de Articulos"));
            return;
        }
        // Set before the window is shown, so the code to create is already there when the window's
        // show handling runs.
        ficha->setProperty("AltaRapida", referencia);
        MostrarVentanaHija(ficha);
        abierta = true;
    });
    return abierta;
}

// Second half of the quick add: CargarArticuloEnLinea raises altaArticuloPendiente, and the next
// activation lands here. The flag is cleared first, so this happens once per quick add. With no
// current row, Fila() is below zero and row 0 is used.
bool frmDocumento::ActivacionPropia() {
    if (!altaArticuloPendiente) return false;
    altaArticuloPendiente = false;
    rejillaLineas->setFocus(Qt::OtherFocusReason);
    rejillaLineas->IrA(std::max(rejillaLineas->Fila(), 0), lineas::kArticulo);
    rejillaLineas->situa_editor(32);
    return true;
}

// An empty choice changes nothing. A single code is only typed into the editor and follows the
// normal commit, while several codes bypass the editor and are written straight into the line
// model.
void frmDocumento::BuscarArticulosLinea(const std::function<bool(int fila, const QString& referencia)>& cargar) {
    RejillaLineas* r = rejillaLineas;
    const QStringList codigos = ElegirArticulos(this, QStringLiteral("Buscar"), false);
    if (codigos.isEmpty()) return;
    if (codigos.size() == 1) {
        // One code: into the box, loaded when the edit is committed.
        if (!r->Editando()) r->situa_editor(0);
        r->txtEdit->setText(codigos.first());
        r->txtEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool avanzar = r->avanzarCelda;
    // The open edit is dropped before the rows are written, so its old text cannot be committed
    // over a chosen code.
    r->Descartar();
    LineasDocumento& l = Ciclo()->Lineas();
    for (int i = 0; i < codigos.size(); ++i) {
        if (i > 0) r->nuevo_articulo();
        // CargarArticuloEnLinea reads a false avanzarCelda as an edit not confirmed with Enter and
        // would empty the measures without loading, so it is raised for every code. The caller's
        // value is put back after the loop.
        r->avanzarCelda = true;
        // Read after nuevo_articulo, which moves the current row: the first code takes the line
        // the cursor was on, and each later one the line just added.
        const int fila = r->Fila();
        l.PonerTexto(fila, lineas::kArticulo, codigos[i]);
        Ciclo()->CampoCambiado();
        cargar(fila, codigos[i]);
    }
    r->avanzarCelda = avanzar;
    Ciclo()->calcula_totales();
    r->setFocus(Qt::OtherFocusReason);
}

// The cell writes go to 'fila', not to the current row, because long notes add lines and move the
// cursor on the way. Only the descriptions follow the current row.
bool frmDocumento::CargarArticuloEnLinea(int fila, const QString& referencia, const std::function<LineaArticulo()>& leer,
                                         bool conservarCantidad) {
    using namespace lineas;
    constexpr int kPrimeraMedida = 3, kUltimaMedida = 10;
    RejillaLineas* r = rejillaLineas;
    LineasDocumento& l = ciclo_->Lineas();
    if (referencia.isEmpty() || !r->avanzarCelda) {
        for (int c = kPrimeraMedida; c <= kUltimaMedida; ++c) l.PonerTexto(fila, c, QString());
        r->IrA(fila, kArticulo);
        return false;
    }
    const LineaArticulo a = leer();
    if (!a.existe) {
        // The work a line is booked to stays.
        for (int c = kDescripcion; c <= kRE; ++c)
            if (c != kImporte && !(conservarCantidad && c == kCantidad)) l.PonerTexto(fila, c, QString());
        // The code is blanked too, and written back only when the quick add opened the article
        // window, because ActivacionPropia later reopens the editor on it. If the user declines,
        // the line is left without a code.
        l.PonerTexto(fila, kArticulo, QString());
        ui::Actual().Pitido();
        if (AltaRapidaArticulo(referencia)) {
            altaArticuloPendiente = true;
            l.PonerTexto(fila, kArticulo, referencia);
        }
        r->IrA(fila, kArticulo);
        r->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The notes cut into lines: the first on this line, the others below it.
    r->IrA(fila, kDescripcion);
    // With three pieces of notes, the first goes on 'fila' and two new lines take the others. With
    // none, the line's description is left as it was.
    for (int i = 0; i < a.descripciones.size(); ++i) {
        if (i > 0) r->nuevo_articulo();
        l.PonerTexto(r->Fila(), kDescripcion, a.descripciones[i]);
    }
    r->avanzarCelda = true;
    l.PonerTexto(fila, kCoste, a.coste);
    // An article with multiples writes only columns 6 and 9, MultiploAncho and MultiploLargo, and
    // the other measures keep their text. Without multiples all eight are emptied, so nothing
    // stays from the article typed before.
    if (a.conMultiplos) {
        l.PonerTexto(fila, 6, a.multiploAncho);
        l.PonerTexto(fila, 9, a.multiploLargo);
    } else {
        for (int c = kPrimeraMedida; c <= kUltimaMedida; ++c) l.PonerTexto(fila, c, QString());
    }
    l.PonerTexto(fila, kCantidad, a.cantidad);
    l.PonerTexto(fila, kPrecio, a.precio);
    l.PonerTexto(fila, kDescuento, a.descuento);
    l.PonerTexto(fila, kIVA, a.iva);
    l.PonerTexto(fila, kRE, a.re);
    // Also brings the cursor back from the last notes line to the article's own line.
    r->IrA(fila, a.medido ? kPrimeraMedida : kCantidad);
    ciclo_->calcula_totales();
    return true;
}

// Index i of the result is grid column i + 3, so m[0] is Uni. in column 3 and m[7] is Alto in
// column 10. The measure columns must stay together and in this order.
MedidasLinea frmDocumento::MedidasDe(int fila) const {
    MedidasLinea m;
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = ciclo_->Lineas().Texto(fila, static_cast<int>(i) + 3);
    return m;
}

// Takes the column table by value, fills in the step that runs on leaving each column, and hands
// it to the grid. The rules are copied into the lambdas because 'reglas' ends with this call while
// the grid keeps using them.
void frmDocumento::ConfigurarLineas(lineas::TablaColumnas t, ReglasLinea reglas) {
    using namespace lineas;
    // Wraps a step so that its failure ends in Proteger and counts as false, the cursor not
    // placed. Only the article step can answer true; the others return false.
    const auto protegido = [](auto paso) {
        return [paso](int fila, const QString& texto) {
            bool colocado = false;
            Proteger([&] { colocado = paso(fila, texto); });
            return colocado;
        };
    };
    t[kArticulo].salida = protegido([articulo = reglas.articulo](int fila, const QString& texto) { return articulo(fila, texto); });
    for (int c = 3; c <= 10; ++c)
        t[static_cast<std::size_t>(c)].salida = protegido([medidas = reglas.medidas](int fila, const QString&) {
            medidas(fila);
            return false;
        });
    // The kind's check runs before the totals, so they include whatever it changed in the line. If
    // the check throws, the totals are not recalculated.
    t[kCantidad].salida = protegido([this, cantidad = reglas.cantidad](int fila, const QString& texto) {
        cantidad(fila, texto);
        ciclo_->calcula_totales();
        return false;
    });
    for (int c : {kPrecio, kDescuento, kIVA, kRE})
        t[static_cast<std::size_t>(c)].salida = protegido([this](int, const QString&) {
            ciclo_->calcula_totales();
            return false;
        });
    RejillaLineas* r = rejillaLineas;
    r->EstablecerColumnas(std::move(t));
    r->teclaFuncion = [teclas = reglas.teclas](int tecla) { Proteger([&] { teclas(tecla); }); };
    pistaLinea_ = reglas.pista;
    // The timers and the event filter are set up once; a second call replaces the columns and
    // rules but reuses them. The names run from timerBuscar_9 for Artículo to timerBuscar_12 for
    // the remaining columns.
    if (!timersLinea_[0]) {
        for (std::size_t i = 0; i < timersLinea_.size(); ++i) {
            auto* t = new QTimer(this);
            t->setObjectName(QStringLiteral("timerBuscar_%1").arg(9 + static_cast<int>(i)));
            t->setInterval(250);
            // A mouse move clears hints: the current column's is written again,
            // while the focus is in this window (another one's hints are its own).
            connect(t, &QTimer::timeout, this, [this] {
                QWidget* foco = QApplication::focusWidget();
                if (pistaLinea_ && foco && isAncestorOf(foco)) EscribirMensajeEstado(TextoPistaLinea(rejillaLineas->Columna()));
            });
            timersLinea_[i] = t;
        }
        r->installEventFilter(this);
    }
    r->pasoFoco = [this] {
        Proteger([&] {
            // A price the composition window sent back goes into the line's Precio.
            if (!ActualizaPVP.isEmpty()) {
                ciclo_->Lineas().PonerTexto(rejillaLineas->Fila(), kPrecio, ActualizaPVP);
                // Emptied once used, so the same price is not written again into whichever line is
                // current the next time.
                ActualizaPVP.clear();
                ciclo_->calcula_totales();
            }
            PistaLinea(rejillaLineas->Columna());
        });
    };
    // Enter after the line's last cell starts the next line, as F5 does
    // (F12 leaves the lines for the foot).
    r->enterFuera = [this] {
        // Terminar closes the open edit, and when it answers false no line is added.
        Proteger([&] {
            if (btnArtNuevo && btnArtNuevo->isEnabled() && rejillaLineas->Terminar()) rejillaLineas->nuevo_articulo();
        });
    };
    r->columnaCambiada = [this](int columna) { PistaLinea(columna); };
}

// Leaves exactly one of the four timers running: IVA, for example, is neither Artículo, Precio nor
// Dto., so index 3 runs and the others stop. The hint is also written at once instead of waiting
// for the first 250 ms.
void frmDocumento::PistaLinea(int columna) {
    if (!pistaLinea_ || columna < 0) return;
    // One timer per hint: Artículo, Precio, Dto. and every other column.
    const std::size_t activo = columna == lineas::kArticulo ? 0 : columna == lineas::kPrecio ? 1 : columna == lineas::kDescuento ? 2 : 3;
    for (std::size_t i = 0; i < timersLinea_.size(); ++i) {
        if (i == activo) timersLinea_[i]->start();
        else timersLinea_[i]->stop();
    }
    EscribirMensajeEstado(TextoPistaLinea(columna));
}

QString frmDocumento::TextoPistaLinea(int columna) const {
    const QString pista = pistaLinea_ ? pistaLinea_(columna) : QString();
    // The persistent index follows its line when others are inserted or removed above it, and
    // turns invalid when the line itself goes, so the warning does not pass to another line.
    if (!lineaConAviso_.isValid() || lineaConAviso_.row() != rejillaLineas->Fila()) return pista;
    return QStringLiteral("  ") + avisoLinea_ + pista;
}

// One warning is kept at a time: a new one replaces the last, even if that was about another line.
void frmDocumento::AvisarEnLinea(int fila, const QString& aviso) {
    lineaConAviso_ = QPersistentModelIndex(ciclo_->Lineas().index(fila, 0));
    avisoLinea_ = aviso;
    ui::Actual().Pitido();
    EscribirMensajeEstado(TextoPistaLinea(rejillaLineas->Columna()));
}

void frmDocumento::QuitarTotalPartida() {
    totalPartida_ = false;
    btnArtPartida->hide();
}

void frmDocumento::ParaPistasLinea() {
    // The timers are null until ConfigurarLineas has run.
    for (QTimer* t : timersLinea_)
        if (t) t->stop();
}

// True means the key is consumed, which includes a line key whose button is disabled or a subtotal
// key in a kind without subtotals. False lets the key go on to other handling.
bool frmDocumento::TeclaLinea(int tecla, Qt::KeyboardModifiers m, bool tecladoNumerico) {
    if (!ciclo_ || !carga_correcta_) return false;
    const bool partida = EsAtajoDe(tecla, m, "total partida");
    QPushButton* boton = nullptr;
    if (EsAtajoDe(tecla, m, "nueva linea") || tecla == Qt::Key_F5 || (tecladoNumerico && tecla == Qt::Key_Plus)) boton = btnArtNuevo;
    else if (EsAtajoDe(tecla, m, "eliminar linea") || tecla == Qt::Key_F11) boton = btnArtEliminar;
    else if (partida) {
        if (!totalPartida_) return true;
        // The subtotal obeys the new-line button's enabled state, so below 'partida' has to be
        // tested before the button, or Ctrl+P would add an ordinary line.
        boton = btnArtNuevo;
    }
    if (!boton) return false;
    if (!boton->isEnabled()) return true;
    if (partida) rejillaLineas->inserta_total_partida();
    else if (boton == btnArtNuevo) {
        if (rejillaLineas->Terminar()) rejillaLineas->nuevo_articulo();
    }
    else rejillaLineas->eliminar_articulo();
    return true;
}
