#include "masters/articles/frmArticulosCompuestos.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/modAyuda.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace composicion;

namespace {

const QString kPregunta = QStringLiteral("El artículo compuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
const QString kTituloVentana = QStringLiteral("Composición del Artículo ");

// Widths in twips, by column; the hidden counts and multiples stay reachable.
constexpr int kAnchos[kColumnas] = {1000, 2500, 400, 2, 700, 2, 2, 700, 2, 700, 800, 800, 800, 900};

bool ColumnaEntera(int c) { return c == kNumeroAncho || c == kMultiploAncho || c == kNumeroLargo || c == kMultiploLargo; }

int LongitudCaja(int c) {
    if (c == kReferencia) return 13;
    if (c == kDescripcion) return 40;
    return ColumnaEntera(c) ? 4 : 14;
}

// The character the column's filter lets through (0: none), for text that goes into texto.
int Filtrar(int columna, int codigo, const QString& texto) {
    if (columna == kReferencia || columna == kDescripcion) return codigo;
    if (ColumnaEntera(columna)) return FiltrarTeclaEntera(codigo);
    return FiltrarTeclaDecimal(codigo, true, texto);
}

// Guards a programmatic focus or cell move from the grid's own focus rule.
class Bandera {
public:
    explicit Bandera(bool& b) : b_(b), antes_(b) { b_ = true; }
    ~Bandera() { b_ = antes_; }
    Bandera(const Bandera&) = delete;
    Bandera& operator=(const Bandera&) = delete;

private:
    bool& b_;
    bool antes_;
};

}  // namespace

frmArticulosCompuestos::frmArticulosCompuestos(QWidget* parent) : DialogoModal(parent, SiFallaLaCarga::Cerrar) {
    setObjectName(QStringLiteral("frmArticulosCompuestos"));
    setWindowTitle(kTituloVentana);

    toolFichero = CrearBarraFichero(this,
                                    {{nullptr, nullptr, nullptr, nullptr},
                                     {"guardar", "Guardar", "Guardar (Ctrl+G)", "document-save"},
                                     {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "document-revert"},
                                     {nullptr, nullptr, nullptr, nullptr},
                                     {"imprimir", "Imprimir", "Imprimir", "document-print"},
                                     {nullptr, nullptr, nullptr, nullptr},
                                     {"ayuda", "Ayuda", "Ayuda (F1)", "help-contents"},
                                     {"salir", "Salir", "Salir (Ctrl+S)", "window-close"},
                                     {nullptr, nullptr, nullptr, nullptr}},
                                    [this](const QString& clave) { toolFichero_ButtonClick(clave); }, &frmArticulosCompuestos::Pista);

    const auto cifra = [this](const QString& nombre) {
        auto* l = Control<QLabel>(nombre);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(ui::PixelesDeTwips(1200));
        return l;
    };
    auto* etiArticulo = Control<QLabel>(QStringLiteral("etiCampo_0"), QStringLiteral("Artículo:"));
    auto* etiDescripcion = Control<QLabel>(QStringLiteral("etiCampo_1"), QStringLiteral("Descripción:"));
    auto* etiComposicion = Control<QLabel>(QStringLiteral("etiCampo_2"), QStringLiteral("Composición"));
    auto* etiSegun = Control<QLabel>(QStringLiteral("etiCampo_3"), QStringLiteral("según Total.         Suma Coste:"));
    auto* etiTotal = Control<QLabel>(QStringLiteral("etiCampo_4"), QStringLiteral("TOTAL:"));
    for (int i : {0, 1}) {
        etiNombre[i] = Control<QLabel>(QStringLiteral("etiNombre_%1").arg(i));
        etiNombre[i]->setFrameShape(QFrame::Panel);
        etiNombre[i]->setFrameShadow(QFrame::Sunken);
    }
    etiNombre[7] = cifra(QStringLiteral("etiNombre_7"));
    etiNombre[8] = cifra(QStringLiteral("etiNombre_8"));
    etiEuro_7 = cifra(QStringLiteral("etiEuro_7"));
    picEuro_7 = Control<QLabel>(QStringLiteral("picEuro_7"));
    picPts_7 = Control<QLabel>(QStringLiteral("picPts_7"));

    gridArticulos = Control<QTableWidget>(QStringLiteral("gridArticulos"));
    gridArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridArticulos->setTabKeyNavigation(false);
    gridArticulos->verticalHeader()->hide();
    gridArticulos->installEventFilter(this);
    gridArticulos->viewport()->installEventFilter(this);
    txtEdit = new QLineEdit(gridArticulos->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    connect(txtEdit, &QLineEdit::textEdited, this, [this] {
        if (!modificado_) Marcar(true);
    });
    connect(gridArticulos, &QTableWidget::currentCellChanged, this, [this] { PistasSegunColumna(); });

    btnArtNuevo = Boton(QStringLiteral("btnArtNuevo"), QString(), QStringLiteral("Nuevo Artículo (Ctrl+N, F5, +)"));
    btnArtNuevo->setIcon(IconoBoton(QStringLiteral("document-new")));
    btnArtEliminar = Boton(QStringLiteral("btnArtEliminar"), QString(), QStringLiteral("Eliminar Artículo (Ctrl+E, F11)"));
    btnArtEliminar->setIcon(IconoBoton(QStringLiteral("edit-delete")));
    btnAjustar = Boton(QStringLiteral("btnAjustar"), QStringLiteral("&Ajustar Precio"));
    comPVP = Control<QComboBox>(QStringLiteral("comPVP"));
    connect(btnArtNuevo, &QPushButton::clicked, this, [this] { Proteger([this] { inserta_linea(); }); });
    connect(btnArtEliminar, &QPushButton::clicked, this, [this] { Proteger([this] { elimina_linea(); }); });
    connect(btnAjustar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAjustar_Click(); }); });

    timerBuscar_9 = new QTimer(this);
    timerBuscar_9->setObjectName(QStringLiteral("timerBuscar_9"));
    timerBuscar_10 = new QTimer(this);
    timerBuscar_10->setObjectName(QStringLiteral("timerBuscar_10"));
    for (QTimer* t : {timerBuscar_9, timerBuscar_10}) t->setInterval(250);
    connect(timerBuscar_9, &QTimer::timeout, this, [] { EscribirMensajeEstado(QStringLiteral("  F4  Buscar Referencia")); });
    connect(timerBuscar_10, &QTimer::timeout, this, [] { EscribirMensajeEstado(QStringLiteral("  F4 Buscar Tarifa ")); });

    auto* lay = new QVBoxLayout(this);
    auto* cabecera = new QGridLayout;
    cabecera->addWidget(etiArticulo, 0, 0);
    cabecera->addWidget(etiNombre[0], 0, 1);
    cabecera->addWidget(etiDescripcion, 0, 2);
    cabecera->addWidget(etiNombre[1], 0, 3);
    cabecera->setColumnStretch(3, 1);
    lay->addLayout(cabecera);
    lay->addWidget(toolFichero);
    lay->addWidget(etiComposicion);
    auto* medio = new QHBoxLayout;
    medio->addWidget(gridArticulos, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(btnArtNuevo);
    botones->addWidget(btnArtEliminar);
    botones->addStretch();
    medio->addLayout(botones);
    lay->addLayout(medio, 1);
    auto* pie = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnAjustar, comPVP, etiSegun, etiNombre[8], etiTotal, etiNombre[7], etiEuro_7,
                                                      picEuro_7, picPts_7})
        pie->addWidget(w);
    pie->addStretch();
    lay->addLayout(pie);
    resize(ui::PixelesDeTwips(10320), ui::PixelesDeTwips(4800));

    for (QWidget* w : std::initializer_list<QWidget*>{this, gridArticulos->viewport(), etiArticulo, etiDescripcion, etiComposicion,
                                                      etiSegun, etiTotal})
        LimpiarEstadoAlPasar(w);

    VistaPreviaTecladoProtegida(
        this, [this](QKeyEvent* k) { return TeclaVentana(k); },
        [](const QKeyEvent* k) {
            const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            static const QList<int> conControl = {Qt::Key_G, Qt::Key_C, Qt::Key_N, Qt::Key_E, Qt::Key_S};
            return (m == Qt::ControlModifier && conControl.contains(k->key())) || k->key() == Qt::Key_F5 || k->key() == Qt::Key_F11;
        });
}

void frmArticulosCompuestos::Registrar() { RegistrarCompartida(QStringLiteral("frmArticulosCompuestos")); }

QString frmArticulosCompuestos::Pista(int posicion) {
    switch (posicion) {
    case 2: return QStringLiteral("Guarda los datos ") + QStringLiteral("del ") + QStringLiteral("articulo compuesto ") + QStringLiteral("actual en disco.");
    case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + QStringLiteral("un ") + QStringLiteral("articulo compuesto ");
    case 5: return QStringLiteral("Imprime los elementos mostrados en pantalla");
    case 7: return QStringLiteral("Ayuda.");
    case 8: return QStringLiteral("Cierra esta ventana.");
    default: return QString();
    }
}

// --- load and record cycle ----------------------------------------------------------

void frmArticulosCompuestos::Form_Load() {
    confirmado_ = false;
    modificado_ = false;
    DescartarCaja();
    for (QAction* a : toolFichero->actions()) a->setEnabled(true);  // an earlier opening may have left some off
    comPVP->clear();
    for (int n = 1; n <= 9; ++n) comPVP->addItem(QStringLiteral("PVP %1").arg(n));
    comPVP->setCurrentIndex(0);
    etiEuro_7->setVisible(gDual);
    PonerImagenesMoneda(picEuro_7, picPts_7);
    CentrarFormulario(this);
    if (auto* opener = qobject_cast<QWidget*>(ventana_.data()))
        move(x(), opener->mapToGlobal(QPoint(0, 0)).y() + ui::PixelesDeTwips(1250));
    hayRegistros_ = false;
    hayRegistros_ = BaseDatosCompartida().Scalar(QStringLiteral("SELECT COUNT(*) FROM \"Articulos Compuestos\"")).Entero() > 0;
    prepara_rejilla();
    muestra_registro();
}

void frmArticulosCompuestos::Form_Activate() {
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
    PistasSegunColumna();
}

void frmArticulosCompuestos::prepara_rejilla() {
    gridArticulos->setColumnCount(kColumnas);
    gridArticulos->setHorizontalHeaderLabels({QStringLiteral("Referencia"), QStringLiteral("Descripción"), QStringLiteral("Uni."), QString(),
                                              QStringLiteral("Ancho"), QString(), QString(), QStringLiteral("Largo"), QString(),
                                              QStringLiteral("Alto"), QStringLiteral("Coste"), QStringLiteral("Cantidad"),
                                              QStringLiteral("Precio"), QStringLiteral("Importe")});
    gridArticulos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridArticulos->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < kColumnas; ++c) gridArticulos->setColumnWidth(c, std::max(1, ui::PixelesDeTwips(kAnchos[c])));
}

void frmArticulosCompuestos::limpia_todo() {
    for (auto& [i, l] : etiNombre) l->clear();
    etiEuro_7->clear();
    lineas_.Vaciar();
    Pintar();
    Situar(0, 0);
    timerBuscar_9->stop();
    LimpiarMensajeEstado();
}

void frmArticulosCompuestos::Marcar(bool modificado) {
    modificado_ = modificado;
    HabilitarBotones(toolFichero, 2, modificado);
}

void frmArticulosCompuestos::muestra_registro() {
    DescartarCaja();
    if (!hayRegistros_) {
        limpia_todo();
        for (QAction* a : toolFichero->actions()) a->setEnabled(false);
        modificado_ = false;
        for (const char* clave : {"ayuda", "salir"})
            if (auto* a = toolFichero->findChild<QAction*>(QString::fromLatin1(clave))) a->setEnabled(true);
    }
    etiNombre[0]->setText(ArticuloPadre);
    etiNombre[1]->setText(DescripcionPadre);
    setWindowTitle(kTituloVentana + ArticuloPadre + QStringLiteral(" - ") + DescripcionPadre);
    lineas_.Cargar(ArticuloPadre);
    Pintar();
    Situar(0, 0);
    Marcar(false);
}

bool frmArticulosCompuestos::escribe_registro() {
    // One transaction: a failure leaves the stored rows as they were and the
    // grid as typed, still to be saved.
    return Proteger([&] { lineas_.Escribir(ArticuloPadre); });
}

void frmArticulosCompuestos::guarda_registro() {
    CerrarCaja();  // the text still in the box is part of what is saved
    if (!modificado_) return;
    if (!escribe_registro()) return;
    Marcar(false);
    hayRegistros_ = hayRegistros_ || lineas_.Lineas() > 0;
    Proteger([this] { muestra_registro(); });
}

void frmArticulosCompuestos::cancela_registro() {
    DescartarCaja();
    if (!modificado_) return;
    modificado_ = false;
    Proteger([this] { muestra_registro(); });
}

bool frmArticulosCompuestos::pregunta_guardar() {
    if (!Cargado() || !modificado_) return true;
    CerrarCaja();
    switch (Mensaje(kPregunta, ui::Botones::SiNoCancelar, ui::Icono::Pregunta, windowTitle())) {
    case ui::Respuesta::Si:
        guarda_registro();
        return !modificado_;  // a failed save keeps the window and its edits
    case ui::Respuesta::No:
        modificado_ = false;
        return true;
    default:
        return false;  // the edits stay, still marked: a later close asks again
    }
}

void frmArticulosCompuestos::done(int r) {
    bool cerrar = true;
    Proteger([&] { cerrar = pregunta_guardar(); });
    if (!cerrar) return;
    DescartarCaja();
    timerBuscar_9->stop();
    timerBuscar_10->stop();
    DialogoModal::done(r);
}

// --- the grid ------------------------------------------------------------------------

int frmArticulosCompuestos::Fila() const { return std::max(0, gridArticulos->currentRow()); }
int frmArticulosCompuestos::Columna() const { return std::max(0, gridArticulos->currentColumn()); }

void frmArticulosCompuestos::Situar(int fila, int columna) {
    Bandera b(cerrando_);
    gridArticulos->setCurrentCell(std::min(fila, gridArticulos->rowCount() - 1), columna);
}

void frmArticulosCompuestos::Pintar() {
    gridArticulos->setRowCount(lineas_.Lineas());
    for (int f = 0; f < lineas_.Lineas(); ++f) {
        for (int c = 0; c < kColumnas; ++c) {
            QTableWidgetItem* i = gridArticulos->item(f, c);
            if (!i) {
                i = new QTableWidgetItem;
                i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                i->setTextAlignment(c <= kDescripcion ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
                gridArticulos->setItem(f, c, i);
            }
            i->setText(lineas_.Texto(f, c));
        }
    }
    PintarTotales();
}

void frmArticulosCompuestos::PintarTotales() {
    const Totales& t = lineas_.TotalesMostrados();
    etiNombre[7]->setText(t.total);
    etiEuro_7->setText(t.otraMoneda);
    etiNombre[8]->setText(t.coste);
}

void frmArticulosCompuestos::PistasSegunColumna() {
    const int c = gridArticulos->currentColumn();
    if (c == kReferencia) timerBuscar_9->start();
    else timerBuscar_9->stop();
    if (c == kPrecio) timerBuscar_10->start();
    else timerBuscar_10->stop();
}

bool frmArticulosCompuestos::Editando() const { return filaEdit_ >= 0; }

void frmArticulosCompuestos::edita_celda(const QString& tecleado) {
    const int f = gridArticulos->currentRow();
    const int c = gridArticulos->currentColumn();
    if (f < 0 || c < 0) return;
    filaEdit_ = f;
    columnaEdit_ = c;
    txtEdit->setMaxLength(LongitudCaja(c));
    txtEdit->setAlignment(c <= kDescripcion ? Qt::AlignLeft : Qt::AlignRight);
    txtEdit->setText(tecleado.isEmpty() ? lineas_.Texto(f, c) : tecleado);
    txtEdit->setCursorPosition(static_cast<int>(txtEdit->text().size()));
    gridArticulos->scrollToItem(gridArticulos->item(f, c));
    txtEdit->setGeometry(gridArticulos->visualRect(gridArticulos->model()->index(f, c)));
    txtEdit->show();
    txtEdit->raise();
    txtEdit->setFocus(Qt::OtherFocusReason);
    if (!tecleado.isEmpty() && !modificado_) Marcar(true);  // a typed character is already a change
}

void frmArticulosCompuestos::DescartarCaja() {
    if (!Editando()) return;
    filaEdit_ = columnaEdit_ = -1;
    Bandera b(cerrando_);
    if (txtEdit->hasFocus()) gridArticulos->setFocus(Qt::OtherFocusReason);
    txtEdit->hide();
}

Relleno frmArticulosCompuestos::Rellenar(int fila, const QString& referencia) {
    const ResultadoRelleno r = lineas_.RellenaComponente(fila, referencia, confirmado_);
    Pintar();
    if (r.estado == Relleno::NoExiste) {
        ui::Actual().Pitido();
        Mensaje(QStringLiteral("Este Artículo no existe."), ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
    }
    Situar(fila, r.columna);
    return r.estado;
}

void frmArticulosCompuestos::CerrarCaja() {
    if (!Editando()) return;
    Bandera b(cerrando_);
    const int f = filaEdit_;
    const int c = columnaEdit_;
    const QString texto = txtEdit->text();
    filaEdit_ = columnaEdit_ = -1;
    if (txtEdit->hasFocus()) gridArticulos->setFocus(Qt::OtherFocusReason);
    txtEdit->hide();
    if (f >= lineas_.Lineas()) return;
    lineas_.PonerTexto(f, c, TextoAlSalir(c, texto));
    // The cell holds the text before anything reads the line.
    bool colocado = false;
    switch (c) {
    case kReferencia: {
        // A filled or unknown reference leaves the cursor where the fill put it.
        const Relleno r = Rellenar(f, texto);
        if (r == Relleno::Hecho) lineas_.CalculaTotales();
        colocado = r != Relleno::Rechazado;
        break;
    }
    case kDescripcion: break;
    case kCoste:
    case kCantidad:
    case kPrecio: lineas_.CalculaTotales(); break;
    default: lineas_.CalculaCantidadPieza(f); break;
    }
    Pintar();
    if (!colocado) Situar(f, c);
    if (confirmado_ && !colocado) MoverSiguienteEntrada();
}

void frmArticulosCompuestos::MoverSiguienteEntrada() {
    const int n = SiguienteColumnaEntrada(Columna());
    if (n >= 0) Situar(Fila(), n);
}

void frmArticulosCompuestos::inserta_linea() {
    CerrarCaja();
    const int f = lineas_.InsertaLinea(Fila());
    if (f < 0) return;
    Pintar();
    Situar(f, kReferencia);
    confirmado_ = false;
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

void frmArticulosCompuestos::elimina_linea() {
    CerrarCaja();
    const int f = lineas_.EliminaLinea(Fila());
    // The totals follow, and the removal is a change to save.
    lineas_.CalculaTotales();
    Marcar(true);
    Pintar();
    Situar(f, kReferencia);
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

// --- keys ------------------------------------------------------------------------------

bool frmArticulosCompuestos::TeclaVentana(QKeyEvent* k) {
    const int tecla = k->key();
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    if ((tecla == Qt::Key_F5 || (tecla == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))) && btnArtNuevo->isEnabled()) {
        inserta_linea();
        return true;
    }
    if (tecla == Qt::Key_F11 && btnArtEliminar->isEnabled()) {
        elimina_linea();
        return true;
    }
    if (m == Qt::ControlModifier) {
        switch (tecla) {
        case Qt::Key_G: guarda_registro(); return true;
        case Qt::Key_C: cancela_registro(); return true;
        case Qt::Key_N:
            if (btnArtNuevo->isEnabled()) inserta_linea();
            return true;
        case Qt::Key_E:
            if (btnArtEliminar->isEnabled()) elimina_linea();
            return true;
        case Qt::Key_S: close(); return true;
        default: return false;
        }
    }
    if (m & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (tecla == Qt::Key_F1 && m == Qt::NoModifier) {
        MostrarAyuda(0);
        return true;
    }
    const QWidget* foco = QApplication::focusWidget();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && foco != txtEdit && foco != gridArticulos) return IntroEscape(k);
    if (tecla == Qt::Key_Escape && foco != txtEdit) return IntroEscape(k);
    return false;
}

bool frmArticulosCompuestos::TeclaRejilla(QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const int c = Columna();
    const int tecla = k->key();
    if ((tecla == Qt::Key_F4 || tecla == Qt::Key_F9) && c == kReferencia) {
        edita_celda(QString());
        return tecla_edicion(k);
    }
    if (tecla == Qt::Key_F4 && c == kPrecio) {
        edita_celda(QString());
        return tecla_edicion(k);
    }
    if (c == kPrecio || c == kImporte) return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
        edita_celda(QString());
        return true;
    }
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return false;
    const int codigo = Filtrar(c, t.at(0).unicode(), QString());
    edita_celda(codigo == 0 ? QString() : QString(QChar(codigo)));
    return true;
}

bool frmArticulosCompuestos::tecla_edicion(QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_F4:
        confirmado_ = false;
        if (columnaEdit_ == kReferencia) BuscarReferencia();
        else if (columnaEdit_ == kPrecio) BuscarTarifa();
        return true;
    case Qt::Key_F9: PedirCantidad(); return true;
    case Qt::Key_Escape:
        // A cancelled edit changes nothing: the cell keeps its text and the line is not recomputed.
        DescartarCaja();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirmado_ = true;
        CerrarCaja();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool antes = confirmado_;
        confirmado_ = false;  // the arrow moves the row, not on to the next entry
        CerrarCaja();
        confirmado_ = antes;
        const int f = Fila() + (k->key() == Qt::Key_Up ? -1 : 1);
        if (f >= 0 && f < gridArticulos->rowCount()) Situar(f, Columna());
        return true;
    }
    default: break;
    }
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const int codigo = Filtrar(columnaEdit_, t.at(0).unicode(), txtEdit->text());
    if (codigo == t.at(0).unicode()) return false;  // the box types it
    if (codigo != 0) {
        txtEdit->insert(QString(QChar(codigo)));
        if (!modificado_) Marcar(true);
    }
    return true;
}

void frmArticulosCompuestos::BuscarReferencia() {
    AperturaModal buscar(QStringLiteral("frmBuscar"), this);
    if (!buscar) {
        AvisoNoDisponible(QStringLiteral("Búsqueda"));
        return;
    }
    buscar->setProperty("tabla", QStringLiteral("Articulos"));
    buscar->setProperty("Campo1", QStringLiteral("Referencia"));
    buscar->setProperty("Campo2", QStringLiteral("Descripcion"));
    buscar->setProperty("CampoBusqueda", QStringLiteral("Descripcion"));
    buscar->setProperty("Actualiza", false);
    buscar->setProperty("SeleccionMultiple", true);
    buscar->setProperty("NoCompuestos", true);
    buscar.Ejecutar();
    if (!buscar.Elegido()) {
        if (Editando()) txtEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QStringList codigos = gSeleccionBusqueda;
    if (codigos.size() <= 1) {
        if (!Editando()) edita_celda(QString());
        const QString elegido = buscar.Resultado("Resultado1");
        if (txtEdit->text() != elegido && !modificado_) Marcar(true);
        txtEdit->setText(elegido);
        txtEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Several ticked: each fills a line of its own, the first the current one.
    DescartarCaja();
    int f = Fila();
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        if (i > 0) {
            const int nueva = lineas_.InsertaLinea(f);
            if (nueva >= 0) f = nueva;
        }
        confirmado_ = true;
        lineas_.PonerTexto(f, kReferencia, codigos[i]);
        Rellenar(f, codigos[i]);
        QApplication::processEvents();
    }
    confirmado_ = false;
    lineas_.CalculaTotales();
    Pintar();
    Marcar(true);  // chosen, not typed: still a change to save
    gSeleccionBusqueda = QStringList{QString()};
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

void frmArticulosCompuestos::BuscarTarifa() {
    const QString referencia = lineas_.Texto(Fila(), kReferencia);
    AperturaModal tarifa(QStringLiteral("frmTarifaDescuento"), this);
    if (!tarifa) {
        AvisoNoDisponible(QStringLiteral("Tarifas y descuentos"));
        return;
    }
    tarifa->setProperty("Modelo", 1);
    tarifa->setProperty("RefArticulo", referencia);
    tarifa.Ejecutar();
    if (!tarifa.Elegido()) {
        if (Editando()) txtEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!Editando()) edita_celda(QString());
    const QString precio = tarifa.Resultado("Resultado2");
    if (txtEdit->text() != precio && !modificado_) Marcar(true);
    txtEdit->setText(precio);
    txtEdit->setFocus(Qt::OtherFocusReason);
}

void frmArticulosCompuestos::PedirCantidad() {
    // The open edit goes into its cell first, so the answer is not overwritten by it.
    const bool antes = confirmado_;
    confirmado_ = false;
    CerrarCaja();
    confirmado_ = antes;
    QString respuesta;
    for (;;) {
        respuesta = ui::Actual().Entrada(QStringLiteral("Introduzca Cantidad: "), windowTitle(), QString()).left(9);
        if (respuesta.isEmpty() || EsNumerico(respuesta)) break;
        Mensaje(QStringLiteral("Solo se permiten números"), ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
    }
    if (!respuesta.isEmpty()) {
        lineas_.PonerTexto(Fila(), kCantidad, respuesta);  // as typed
        // The totals follow, and the answer is a change to save.
        lineas_.CalculaTotales();
        Marcar(true);
        Pintar();
    }
    Bandera b(cerrando_);
    gridArticulos->setFocus(Qt::OtherFocusReason);
}

bool frmArticulosCompuestos::eventFilter(QObject* o, QEvent* e) {
    if (o == txtEdit) {
        if (e->type() == QEvent::KeyPress) {
            bool tomada = false;
            Proteger([&] { tomada = tecla_edicion(static_cast<QKeyEvent*>(e)); });
            return tomada;
        }
        if (e->type() == QEvent::FocusOut && Editando() && !cerrando_) {
            // A message box or another window takes the focus for a while: the
            // box stays open; any other control takes the edit in.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) Proteger([this] { CerrarCaja(); });
        }
    } else if (o == gridArticulos) {
        if (e->type() == QEvent::KeyPress) {
            bool tomada = false;
            Proteger([&] { tomada = TeclaRejilla(static_cast<QKeyEvent*>(e)); });
            return tomada;
        }
        if (e->type() == QEvent::FocusIn && !cerrando_) {
            PistasSegunColumna();
            // Once Enter has confirmed an edit, coming back to the grid goes on to the next entry.
            if (confirmado_) MoverSiguienteEntrada();
        }
    } else if (o == gridArticulos->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        const QModelIndex i = gridArticulos->indexAt(p);
        if (i.isValid() && i.column() != kPrecio && i.column() != kImporte) {
            Situar(i.row(), i.column());
            edita_celda(QString());
            if (i.column() == kReferencia) timerBuscar_9->start();
        }
        return true;
    }
    return DialogoModal::eventFilter(o, e);
}

// --- price and print -----------------------------------------------------------------

void frmArticulosCompuestos::btnAjustar_Click() {
    CerrarCaja();
    const QString elegido = comPVP->currentText();
    const int n = AEntero(elegido.right(1));
    if (n < 1 || n > 9 || !ventana_) return;
    ventana_->setProperty(QStringLiteral("ActualizaPVP%1").arg(n).toLatin1().constData(), etiNombre[7]->text());
}

void frmArticulosCompuestos::imprime_composicion() {
    CerrarCaja();
    ImprimirListado(gridArticulos, windowTitle(), QStringLiteral("Artículo:") + etiNombre[0]->text(),
                    QStringLiteral("Descripción:") + etiNombre[1]->text(), QString(), QString(), true, true);
}

void frmArticulosCompuestos::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("guardar")) guarda_registro();
    else if (clave == QLatin1String("cancelar")) cancela_registro();
    else if (clave == QLatin1String("imprimir")) imprime_composicion();
    else if (clave == QLatin1String("ayuda")) MostrarAyuda(0);
    else if (clave == QLatin1String("salir")) close();
}
