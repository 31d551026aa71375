/*
 * Runs one window in three modes worked out from the text in tabla: labels of typed lines, labels
 * for a range of codes in a table, or a bank file for a range of receipts. The constructor creates
 * and places the controls of all three modes once, and prepara_ventana then shows, captions and
 * orders the ones in use, so tabla has to be set before it runs. Printing checks the range, copies
 * the boxes into a request and passes it to norma19 or etiquetas. The bank folder lives in
 * bdCampo[5] between the stored option read on activation and the one written on closing.
 */
#include "reports/frmEtiquetas.h"

#include "banking/norma19.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "reports/PiezasListado.h"
#include "reports/modEtiquetas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The mode test compares tabla with this text exactly, upper and lower case included.
const QString kSolo = QStringLiteral("Solo");
// Selects the bank mode and is also the table name given to the receipt look-ups, so changing it
// alters the data read as well as the mode.
const QString kRecibos = QStringLiteral("Recibos de Clientes");
// Activada and closeEvent must read and write with this same pair of names, or the stored folder
// would not come back.
const QString kEmpresa = QStringLiteral("Empresa");
const QString kCarpetaBanco = QStringLiteral("CarpetaBanco");

// The index becomes part of the object name, so 61 gives "etiCampo_61". The parent owns the label.
QLabel* Rotulo(QWidget* padre, int indice, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    return l;
}

}  // namespace

// The Disponer methods use pointers filled by the Crear methods, so creation goes first. The
// layouts they return have no parent until capa adopts them.
frmEtiquetas::frmEtiquetas(QWidget* parent) : VentanaEtiquetas(parent) {
    setObjectName(QStringLiteral("frmEtiquetas"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    CrearCampos();
    CrearBotones();

    QLayout* g = DisponerCampos();
    QLayout* botones = DisponerBotones();
    auto* capa = new QHBoxLayout(this);
    capa->addLayout(g, 1);
    capa->addLayout(botones);

    Conectar();
}

// --- construction ----------------------------------------------------------------------

// The boxes, their captions, the names shown beside them, the look-up and
// folder buttons and the copies' arrows.
void frmEtiquetas::CrearCampos() {
    // The boxes must exist before the loop, which goes through bdCampo from 0 to 9.
    CrearCajas(10);
    // Longest text by box index: one digit of copies, six for each code, two for row and column,
    // 40 for the folder and the typed lines.
    const int largos[] = {1, 6, 6, 2, 2, 40, 40, 40, 40, 40};
    for (int i = 0; i < 10; ++i) {
        QLineEdit* c = bdCampo[static_cast<std::size_t>(i)];
        // Typing and pasting stop at the box's size; a folder the program
        // puts in (the setting, the chooser) is kept whole.
        if (i <= 4) FiltroEntero(c);
        LimitarLongitud(c, largos[i]);
        // The width is measured with a run of zeros plus 8 pixels: a code box of 6 gets room for 8
        // zeros, while a box of 40 shows about 30 and scrolls.
        const int ancho = i <= 4 ? largos[i] + 2 : 30;
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(ancho, QLatin1Char('0'))) + 8);
    }
    // Caption and box indices agree for 1 to 4 and 6 to 9 only: caption 5 belongs to bdCampo[0]
    // and caption 61 to bdCampo[5].
    const std::pair<int, const char*> rotulos[] = {{1, "Desde Código:"}, {2, "Hasta Código:"}, {3, "FILA:"}, {4, "COLUMNA:"},
                                                   {5, "Copias:"}, {6, "Linea 1:"}, {7, "Linea 2:"}, {8, "Linea 3:"},
                                                   {9, "Linea 4:"}, {10, "Moneda:"}, {11, "Estado:"}, {60, "Impresora:"},
                                                   {61, "Carpeta Destino:"}, {80, "Empezar a imprimir desde:"}};
    // The texts hold accented letters, so they are decoded as UTF-8; read as Latin-1, "Código"
    // would come out garbled.
    for (const auto& [i, texto] : rotulos) etiCampo[i] = Rotulo(this, i, QString::fromUtf8(texto));
    etiNombre[0] = new QLabel(this);
    etiNombre[0]->setObjectName(QStringLiteral("etiNombre_0"));
    etiNombre[0]->setFrameShape(QFrame::Panel);
    etiNombre[0]->setFrameShadow(QFrame::Sunken);
    CrearBusquedas(360);
    btnAbrir5 = new QToolButton(this);
    btnAbrir5->setObjectName(QStringLiteral("btnAbrir_5"));
    btnAbrir5->setText(QStringLiteral("..."));
    btnAbrir5->setToolTip(QStringLiteral("Busca una carpeta como destino de la emisión"));
    // 9 is also the largest number that fits the single digit box 0 accepts.
    CrearCopias(9, bdCampo[0]->parentWidget());
}

// The state and printer choices, the printer's properties and the commands.
void frmEtiquetas::CrearBotones() {
    comEstado = new QComboBox(this);
    comEstado->setObjectName(QStringLiteral("comEstado"));
    CrearImpresora();
    comImpresora->setMinimumWidth(300);
    CrearPropiedades();
    CrearOrdenes(QStringLiteral("&Opciones ..."));
}

// One row per line of the window, hidden by mode.
QLayout* frmEtiquetas::DisponerCampos() {
    // Each block takes the next free row through fila. The rows of all modes can share the grid
    // because a row with all its widgets hidden takes no height.
    auto* g = new QGridLayout;
    int fila = 0;
    // The typed lines span three columns, having neither look-up button nor name beside them.
    for (int i = 6; i <= 9; ++i, ++fila) {
        g->addWidget(etiCampo[i], fila, 0);
        g->addWidget(bdCampo[static_cast<std::size_t>(i)], fila, 1, 1, 3);
    }
    for (int i : {1, 2}) {
        g->addWidget(etiCampo[i], fila, 0);
        g->addWidget(bdCampo[static_cast<std::size_t>(i)], fila, 1);
        g->addWidget(btnBuscar[static_cast<std::size_t>(i)], fila, 2);
        g->addWidget(etiNombre[static_cast<std::size_t>(i)], fila, 3);
        ++fila;
    }
    g->addWidget(etiCampo[10], fila, 0);
    // The increment inside the call leaves the value on its caption's row and moves on to the next
    // one.
    g->addWidget(etiNombre[0], fila++, 1, 1, 2);
    g->addWidget(etiCampo[11], fila, 0);
    g->addWidget(comEstado, fila++, 1, 1, 3, Qt::AlignLeft);
    {
        // An inner layout keeps the folder button against its box instead of in the look-up
        // column.
        auto* carpeta = new QHBoxLayout;
        carpeta->addWidget(bdCampo[5], 1);
        carpeta->addWidget(btnAbrir5);
        g->addWidget(etiCampo[61], fila, 0);
        g->addLayout(carpeta, fila++, 1, 1, 3);
    }
    g->addWidget(etiCampo[80], fila++, 0, 1, 2);
    {
        auto* inicio = new QHBoxLayout;
        // The casts give the braced list a single element type; a mix of QLabel and QLineEdit
        // pointers would not compile in this loop.
        for (QWidget* w : {static_cast<QWidget*>(etiCampo[3]), static_cast<QWidget*>(bdCampo[3]),
                           static_cast<QWidget*>(etiCampo[4]), static_cast<QWidget*>(bdCampo[4]),
                           static_cast<QWidget*>(etiCampo[5]), static_cast<QWidget*>(bdCampo[0]),
                           static_cast<QWidget*>(UpDown1)})
            inicio->addWidget(w);
        inicio->addStretch(1);
        g->addLayout(inicio, fila++, 0, 1, 4);
    }
    {
        auto* impresora = new QHBoxLayout;
        impresora->addWidget(comImpresora, 1);
        impresora->addWidget(btnPropiedades);
        g->addWidget(etiCampo[60], fila, 0);
        g->addLayout(impresora, fila++, 1, 1, 3);
    }
    // Column 3 holds the names, the longest texts, so it takes the spare width.
    g->setColumnStretch(3, 1);
    return g;
}

// The stretch at the end keeps the buttons at the top when the window grows.
QLayout* frmEtiquetas::DisponerBotones() {
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {btnImprimir, btnOpciones, btnSalir}) botones->addWidget(b);
    botones->addStretch(1);
    return botones;
}

// ConectarComun wires the controls shared with the base class; the folder button is the one added
// here.
void frmEtiquetas::Conectar() {
    ConectarComun();
    connect(btnAbrir5, &QToolButton::clicked, this, [this] { Proteger([this] { ElegirCarpeta(bdCampo[5]); }); });
}

// The registry gets a factory, not a window: a frmEtiquetas is built when the factory is called.
void frmEtiquetas::Registrar() {
    RegistrarVentana(QStringLiteral("frmEtiquetas"), [](QWidget* padre) -> QWidget* { return new frmEtiquetas(padre); });
}

// Nothing is stored, so the result follows tabla at once, while the visible controls change only
// when prepara_ventana runs again. A text other than the two constants, even an empty one, counts
// as Partes and is used as a table name.
frmEtiquetas::Modo frmEtiquetas::ModoVentana() const {
    if (tabla == kSolo) return Modo::Texto;
    if (tabla == kRecibos) return Modo::Banco;
    return Modo::Partes;
}

// --- load, activation and close -------------------------------------------------------

void frmEtiquetas::Activada() {
    Omitir([this] {
        const QString carpeta = LeerOpcion(kCarpetaBanco, kEmpresa);
        // An empty setting is the program's folder (the remittance window's rule).
        bdCampo[5]->setText(carpeta.isEmpty() ? gRutaPrograma : carpeta);
    });
}

// The timer is stopped first so that it cannot fire into a closing window.
void frmEtiquetas::closeEvent(QCloseEvent* e) {
    timerBuscar1->stop();
    // Stored in every mode; a failure is reported and the window closes all the same.
    if (cargado_) Proteger([this] { GuardarOpcion(kCarpetaBanco, bdCampo[5]->text(), kEmpresa); });
    // With the flag cleared, a second close without a new load stores nothing.
    cargado_ = false;
    QWidget::closeEvent(e);
}

// Can be run again for another mode: the state list is emptied before it is filled, and visibility
// is set both ways, not just switched on.
void frmEtiquetas::prepara_ventana() {
    comEstado->clear();
    // The chosen text itself goes into the bank request as its state, so rewording an entry
    // changes what norma19 receives.
    comEstado->addItems({QStringLiteral("Todos"), QStringLiteral("Pagado"), QStringLiteral("Pendiente"), QStringLiteral("Remesa")});
    comEstado->setCurrentIndex(0);
    // This label is data too: btnImprimir_Click compares it with "Pesetas" to set the currency of
    // the bank file.
    etiNombre[0]->setText(gMonedaPrincipal == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
    const Modo modo = ModoVentana();
    const bool texto = modo == Modo::Texto, banco = modo == Modo::Banco;
    // The + binds tighter than ?:, so tabla is added to the last title only: "Clientes" gives
    // "Etiquetas de Clientes". Messages and the bank request reuse this title.
    setWindowTitle(texto ? QStringLiteral("Etiquetas")
                         : banco ? QStringLiteral("Disco para Bancos según norma 19") : QStringLiteral("Etiquetas de ") + tabla);
    etiCampo[1]->setText(banco ? QStringLiteral("Desde Recibo Nº:") : QStringLiteral("Desde Código:"));
    etiCampo[2]->setText(banco ? QStringLiteral("Hasta Recibo Nº:") : QStringLiteral("Hasta Código:"));
    for (int i : {1, 2}) {
        const auto k = static_cast<std::size_t>(i);
        btnBuscar[k]->setToolTip(banco ? QStringLiteral("Busca un recibo") : QStringLiteral("Busca ") + tabla);
        for (QWidget* w : {static_cast<QWidget*>(etiCampo[i]), static_cast<QWidget*>(bdCampo[k]),
                           static_cast<QWidget*>(etiNombre[k]), static_cast<QWidget*>(btnBuscar[k])})
            w->setVisible(!texto);
    }
    for (int i = 6; i <= 9; ++i) {
        etiCampo[i]->setVisible(texto);
        bdCampo[static_cast<std::size_t>(i)]->setVisible(texto);
    }
    // Sheet position, copies and printer matter on paper only; the next loop shows the currency,
    // state and folder for the bank file instead.
    for (QWidget* w : {static_cast<QWidget*>(etiCampo[80]), static_cast<QWidget*>(etiCampo[3]), static_cast<QWidget*>(bdCampo[3]),
                       static_cast<QWidget*>(etiCampo[4]), static_cast<QWidget*>(bdCampo[4]), static_cast<QWidget*>(etiCampo[5]),
                       static_cast<QWidget*>(bdCampo[0]), static_cast<QWidget*>(UpDown1), static_cast<QWidget*>(etiCampo[60]),
                       static_cast<QWidget*>(comImpresora), static_cast<QWidget*>(btnPropiedades)})
        w->setVisible(!banco);
    for (QWidget* w : {static_cast<QWidget*>(etiCampo[10]), static_cast<QWidget*>(etiNombre[0]), static_cast<QWidget*>(etiCampo[11]),
                       static_cast<QWidget*>(comEstado), static_cast<QWidget*>(etiCampo[61]), static_cast<QWidget*>(bdCampo[5]),
                       static_cast<QWidget*>(btnAbrir5)})
        w->setVisible(banco);
    btnImprimir->setText(banco ? QStringLiteral("&Procesar") : QStringLiteral("&Imprimir"));
    btnOpciones->setVisible(!banco);
    // The text lines come first in the tab order, then the bounds, then the rest.
    std::vector<QWidget*> orden;
    if (texto)
        for (int i = 6; i <= 9; ++i) orden.push_back(bdCampo[static_cast<std::size_t>(i)]);
    for (QWidget* w : std::initializer_list<QWidget*>{bdCampo[1], btnBuscar[1], bdCampo[2], btnBuscar[2], comEstado, bdCampo[5],
                                                      btnAbrir5, bdCampo[3], bdCampo[4], bdCampo[0], comImpresora, btnPropiedades,
                                                      btnImprimir, btnOpciones, btnSalir})
        orden.push_back(w);
    // Each call puts a widget right after the one before it. Hidden widgets are skipped when
    // tabbing, so the list may hold controls of every mode.
    for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
    // The unused line boxes go behind the last button. Each is inserted directly after btnSalir,
    // so they end up in the order 9, 8, 7, 6.
    if (!texto)
        for (int i = 6; i <= 9; ++i) setTabOrder(btnSalir, bdCampo[static_cast<std::size_t>(i)]);
}

// --- bounds -----------------------------------------------------------------------------

QString frmEtiquetas::PistaImprimir() const {
    return ModoVentana() == Modo::Banco ? QStringLiteral("Inicia el proceso de obtención de fichero para banco según norma 19.")
                                        : VentanaEtiquetas::PistaImprimir();
}

// A receipt gives its client's code, so the name takes a second look-up in "Clientes" with that
// code.
QString frmEtiquetas::ResumenRecibo(const QString& numero) const {
    const db::Valor clave(ALargo(numero));
    const QString vencimiento = DescripcionCodigo(kRecibos, clave, QStringLiteral("Vencimiento"));
    const std::optional<db::Valor> importe = CampoDeRegistro(kRecibos, clave, QStringLiteral("Importe"));
    const QString cliente = DescripcionCodigo(kRecibos, clave, QStringLiteral("Cliente"));
    // The amount can be missing altogether or present but null; both become 0.0, so FormatearValor
    // gets a number.
    const db::Valor importeMostrado = importe && !importe->EsNulo() ? *importe : db::Valor(0.0);
    return QStringLiteral("Vcto: ") + vencimiento + QStringLiteral(" Importe: ") + FormatearValor(importeMostrado, gMonedaPrincipal) +
           QStringLiteral(" Cliente: ") +
           DescripcionCodigo(QStringLiteral("Clientes"), db::Valor(ALargo(cliente)), QStringLiteral("Razon Social"), true, true);
}

void frmEtiquetas::MostrarNombre(int indice) {
    const auto k = static_cast<std::size_t>(indice);
    const QString texto = bdCampo[k]->text();
    // An empty box clears its name without a look-up. In text mode no branch applies, which does
    // not matter as the labels are hidden.
    if (texto.isEmpty()) etiNombre[k]->clear();
    else if (ModoVentana() == Modo::Banco) etiNombre[k]->setText(ResumenRecibo(texto));
    else if (ModoVentana() == Modo::Partes)
        etiNombre[k]->setText(DescripcionCodigo(tabla, db::Valor(ALargo(texto)), etiquetas::CampoNombre(tabla), false, true));
}

void frmEtiquetas::btnBuscar_Click(int indice) {
    const auto k = static_cast<std::size_t>(indice);
    const Modo modo = ModoVentana();
    // Typed lines have no table to search.
    if (modo == Modo::Texto) return;
    Proteger([&] {
        if (modo == Modo::Banco)
            AbrirBuscar(bdCampo[k], etiNombre[k], kRecibos, QStringLiteral("Numero Recibo"), QStringLiteral("Importe"), false);
        else
            AbrirBuscar(bdCampo[k], etiNombre[k], tabla, QStringLiteral("Codigo"), etiquetas::CampoNombre(tabla),
                        etiquetas::CampoNombre(tabla) == QLatin1String("Nombre"));
    });
}

// --- commands ---------------------------------------------------------------------------

void frmEtiquetas::btnImprimir_Click() {
    const Modo modo = ModoVentana();
    if (modo != Modo::Texto) {
        // A true result ends the command, so with both bounds missing only the lower one is
        // reported.
        if (CampoObligatorio(bdCampo[1], etiCampo[1], windowTitle())) return;
        if (CampoObligatorio(bdCampo[2], etiCampo[2], windowTitle())) return;
        // Compared as numbers, because as text "100" would come before "20". Equal bounds pass, so
        // 7 to 7 is a range of one code.
        if (ALargo(bdCampo[2]->text()) < ALargo(bdCampo[1]->text())) {
            Mensaje(QStringLiteral("El número final ha de ser mayor que el número inicial."), ui::Botones::Aceptar, ui::Icono::Informacion,
                    windowTitle());
            return;
        }
    }
    if (modo == Modo::Banco) {
        norma19::Disco d;
        d.desde = bdCampo[1]->text();
        d.hasta = bdCampo[2]->text();
        d.estado = comEstado->currentText();
        d.carpeta = bdCampo[5]->text();
        d.titulo = windowTitle();
        d.pesetas = etiNombre[0]->text() == QLatin1String("Pesetas");
        norma19::genera_disco_banco(d);
        return;
    }
    // The boxes are copied whatever the mode, hidden ones included; tabla is the field that tells
    // the modes apart.
    etiquetas::PeticionEtiquetas p;
    p.tabla = tabla;
    p.desde = bdCampo[1]->text();
    p.hasta = bdCampo[2]->text();
    for (std::size_t i = 0; i < 4; ++i) p.lineas[i] = bdCampo[6 + i]->text();
    p.copias = bdCampo[0]->text();
    p.fila = bdCampo[3]->text();
    p.columna = bdCampo[4]->text();
    etiquetas::ImprimirEtiquetas(p);
}
