/*
 * Lays out the receipt and payment window and the income and expense window on the shared master
 * frame, and adds code look-ups with hints, the amount in the other currency, the bank disk and
 * the IBAN. The constructor only places controls; whatever depends on the table waits for Cargar,
 * which runs once at the first showing, when NombreDocumento is known. After that, values pass
 * through Texto and PonerTexto, whose index ranges also reach the labels beside the boxes. The
 * maps of labels, buttons and timers share the box's index, and an entry in them is what marks a
 * box as a code box.
 */
#include "treasury/frmTesoreria.h"

#include "banking/iban.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace tesoreria;

namespace {


// The two windows differ only in the toolbar kind, and with it in the button positions that Pista
// has to match.
frmMaestro::Configuracion ConfiguracionDe(frmTesoreria::Clase clase) {
    frmMaestro::Configuracion c;
    c.barra = clase == frmTesoreria::Clase::RecibosPagos ? TipoBarra::Recibos : TipoBarra::IngresosGastos;
    c.sinPestanas = true;
    c.formatosImpresion = true;
    return c;
}

// True for any box named bdCampo_, not just the code boxes, so callers narrow it down by index.
// Null gives false, which lets a failed cast or an empty focus go straight in.
bool EsBusqueda(const QWidget* w) { return w && w->objectName().startsWith(QLatin1String("bdCampo_")); }

}  // namespace

// The frame's configuration comes from the parameter because clase_ is not yet set while the base
// is being built. Captions that depend on the table stay blank here, as NombreDocumento is still
// empty.
frmTesoreria::frmTesoreria(Clase clase, QWidget* padre) : frmMaestro(ConfiguracionDe(clase), padre), clase_(clase) {
    setObjectName(clase == Clase::RecibosPagos ? QStringLiteral("frmRecibosPagos") : QStringLiteral("frmIngresosGastos"));
    if (EsRecibo()) CrearRecibos();
    else CrearIngresos();
}

// Fills one grid row: caption, box, search button, and the name label across columns 3 to 5. The
// caption has its own index because it need not match the box: box 2 takes caption 81, while
// caption 2 belongs to box 3 in the receipt window. TablaBuscar, eventFilter and bdCampo_LostFocus
// later recognise the box by its entries in btnBuscar and timerBuscar.
void frmTesoreria::CrearCodigo(int fila, int indice, int etiqueta, const QString& texto, const QString& consejo) {
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(etiqueta, texto), fila, 0, Qt::AlignRight);
    g->addWidget(CrearNumero(indice, 6, false), fila, 1);
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(indice));
    b->setToolTip(consejo);
    // The index is captured by value, since the click comes long after this call has returned.
    connect(b, &QPushButton::clicked, this, [this, indice] { Proteger([&] { BuscarCodigo(indice); }); });
    btnBuscar[indice] = b;
    g->addWidget(b, fila, 2);
    auto* nombre = new QLabel(this);
    nombre->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    nombre->setAutoFillBackground(true);
    LimpiarEstadoAlPasar(nombre);
    etiNombre[indice] = nombre;
    g->addWidget(nombre, fila, 3, 1, 3);
    auto* t = new QTimer(this);
    t->setObjectName(QStringLiteral("timerBuscar_%1").arg(indice));
    // Not started here: eventFilter runs the timer while the box has the focus, so a hint
    // overwritten by another status message is back within a quarter of a second.
    t->setInterval(250);
    connect(t, &QTimer::timeout, this, [this, indice] { EscribirMensajeEstado(PistaBuscar(indice)); });
    timerBuscar[indice] = t;
}

// Captions 0, 2 and 80 are created blank and filled by Cargar, because their words change with the
// table.
void frmTesoreria::CrearRecibos() {
    using namespace recibo;
    QGridLayout* g = RejillaGeneral();
    // The captions the table sets stay as wide as their text, just before their box.
    g->addWidget(CrearEtiqueta(kClave, QString()), 0, 0, Qt::AlignRight);
    g->addWidget(CrearNumero(kClave, 6, false), 0, 1);
    g->addWidget(CrearEtiqueta(kImporte, QStringLiteral("Importe:")), 1, 0);
    g->addWidget(CrearNumero(kImporte, 14, true, true), 1, 1);
    // Takes columns 2 to 4 of the amount's row: currency text, converted amount and picture.
    CrearMoneda(1, 2);
    CrearCodigo(2, kObra, 81, QStringLiteral("Obra:"), QStringLiteral("Busca una obra"));
    CrearCodigo(3, kTitular, 2, QString(), QStringLiteral("Busca un cliente"));
    CrearCodigo(4, kCaja, 4, QStringLiteral("Caja:"), QStringLiteral("Busca una caja"));
    g->addWidget(CrearEtiqueta(kFechaLibramiento, QStringLiteral("Fecha Libramiento:")), 5, 0);
    g->addWidget(CrearFecha(kFechaLibramiento), 5, 1);
    g->addWidget(CrearEtiqueta(kVencimiento, QStringLiteral("Vencimiento:")), 5, 2);
    g->addWidget(CrearFecha(kVencimiento), 5, 3);
    g->addWidget(CrearEtiqueta(23, QStringLiteral("Estado:")), 5, 4);
    comEstado = CrearLista(kEstado, QStringLiteral("comEstado"), EstadosRecibo());
    g->addWidget(comEstado, 5, 5);
    g->addWidget(CrearEtiqueta(kLugar, QStringLiteral("Lugar Libramiento:")), 6, 0);
    g->addWidget(CrearCaja(kLugar, 40), 6, 1, 1, 3);
    g->addWidget(CrearEtiqueta(80, QString()), 7, 0, Qt::AlignRight);
    // One link number is spread over two boxes, two digits of series and five of sequence, under
    // the single caption 80.
    g->addWidget(CrearNumero(kSerie, 2, false), 7, 1);
    g->addWidget(CrearNumero(kSecuencia, 5, false), 7, 2);
    g->addWidget(CrearEtiqueta(kOrden, QStringLiteral("Orden:")), 7, 3);
    g->addWidget(CrearNumero(kOrden, 2, false), 7, 4);
    const std::pair<int, const char*> textos[] = {{kDescripcion, "Descripción:"}, {kClausulas, "Cláusulas:"},
                                                  {kBanco, "Banco:"},             {kDomicilio, "Domicilio Banco:"}};
    // The row counter runs on from here: the four texts take rows 8 to 11, postal code and town
    // 12, province and country 13, the notes 14 and the account 15. A row added in between moves
    // all those after it.
    int fila = 8;
    for (const auto& [caja, texto] : textos) {
        g->addWidget(CrearEtiqueta(caja, QString::fromUtf8(texto)), fila, 0);
        g->addWidget(CrearCaja(caja, 40), fila++, 1, 1, 5);
    }
    g->addWidget(CrearEtiqueta(kPostal, QStringLiteral("Código Postal:")), fila, 0);
    g->addWidget(CrearNumero(kPostal, 5, false), fila, 1);
    g->addWidget(CrearEtiqueta(kPoblacion, QStringLiteral("Población:")), fila, 2);
    g->addWidget(CrearCaja(kPoblacion, 40), fila++, 3, 1, 3);
    g->addWidget(CrearEtiqueta(kProvincia, QStringLiteral("Provincia:")), fila, 0);
    g->addWidget(CrearCaja(kProvincia, 25), fila, 1);
    g->addWidget(CrearEtiqueta(kPais, QStringLiteral("País:")), fila, 2);
    g->addWidget(CrearCaja(kPais, 25), fila++, 3, 1, 3);
    g->addWidget(CrearEtiqueta(kObservaciones, QStringLiteral("Observaciones:")), fila, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(kObservaciones), fila++, 1, 1, 5);
    g->addWidget(CrearEtiqueta(kIban, QStringLiteral("IBAN:")), fila, 0);
    g->addWidget(CrearCaja(kIban, 4), fila, 1);
    // The account's parts share the one caption: each is spoken by its own.
    const std::pair<int, const char*> partes[] = {{kEntidad, "Entidad"}, {kSucursal, "Sucursal"}, {kDC, "D.C."}, {kCuenta, "Cuenta"}};
    // Widths are 4, 4, 2 and 10, in columns 2 to 5: the twenty digits that cmdCalculoIban_Click
    // joins in this same order.
    for (int k = 0; k < 4; ++k) {
        QLineEdit* caja = CrearCaja(partes[k].first, k == 2 ? 2 : k == 3 ? 10 : 4);
        caja->setAccessibleName(QString::fromUtf8(partes[k].second));
        g->addWidget(caja, fila, 2 + k);
    }
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), this);
    cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
    connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { Proteger([&] { cmdCalculoIban_Click(); }); });
    g->addWidget(cmdCalculoIban, fila, 6);
    // Enter walks the boxes in this order; the search buttons and the
    // account row come after the notes, for Tab and the mouse.
    QList<QWidget*> orden;
    for (int i : {kClave, kImporte, kObra, kTitular, kCaja, kFechaLibramiento, kVencimiento, kEstado, kLugar, kSerie, kSecuencia,
                  kOrden, kDescripcion, kClausulas, kBanco, kDomicilio, kPostal, kPoblacion, kProvincia, kPais, kObservaciones})
        orden << Control(i);
    for (int i : {kObra, kTitular, kCaja}) orden << btnBuscar[i];
    for (int i : {kIban, kCuenta, kSucursal, kDC, kEntidad}) orden << Control(i);
    orden << cmdCalculoIban;
    // Each call puts one widget right after the one before it, so the chain has to be built from
    // front to back.
    for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
    EstablecerPrimerCampoGeneral(kImporte);
}

// Boxes 0, 1 and 2 have the same numbers as in the receipt window, which lets the shared handlers
// test recibo::kImporte and recibo::kObra for both. Box 3 does not: it is the cash box here and
// the owner there.
void frmTesoreria::CrearIngresos() {
    using namespace ingreso;
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(kClave, QString()), 0, 0, Qt::AlignRight);
    g->addWidget(CrearNumero(kClave, 6, false), 0, 1);
    g->addWidget(CrearEtiqueta(kFecha, QStringLiteral("Fecha:")), 1, 0);
    g->addWidget(CrearFecha(kFecha), 1, 1);
    // Caption 80 is the amount's here and the link's in the receipt window, so Cargar rewrites it
    // for receipts only.
    g->addWidget(CrearEtiqueta(80, QStringLiteral("Importe:")), 2, 0);
    g->addWidget(CrearNumero(kImporte, 14, true, true), 2, 1);
    g->addWidget(CrearEtiqueta(8, QStringLiteral("Moneda:")), 2, 2);
    CrearMoneda(2, 3);
    CrearCodigo(3, kObra, 81, QStringLiteral("Obra:"), QStringLiteral("Busca una obra"));
    CrearCodigo(4, kCaja, 3, QStringLiteral("Caja:"), QStringLiteral("Busca una caja"));
    g->addWidget(CrearEtiqueta(kCausante, QStringLiteral("Causante:")), 5, 0);
    g->addWidget(CrearCaja(kCausante, 40), 5, 1, 1, 5);
    g->addWidget(CrearEtiqueta(7, QStringLiteral("Descripción:")), 6, 0);
    g->addWidget(CrearCaja(kDescripcion, 40), 6, 1, 1, 5);
    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 7, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(kObservaciones), 7, 1, 1, 5);
    QList<QWidget*> orden;
    for (int i : {kClave, kFecha, kImporte, kObra, kCaja, kCausante, kDescripcion, kObservaciones}) orden << Control(i);
    for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
    EstablecerPrimerCampoGeneral(kFecha);
}

// The labels are filed under 1, the index of the amount box in both windows. Both layouts have to
// call this, because Cargar and MostrarImagenMoneda use the two pictures without checking that
// they exist.
void frmTesoreria::CrearMoneda(int fila, int columna) {
    QGridLayout* g = RejillaGeneral();
    auto* moneda = new QLabel(this);
    moneda->setObjectName(QStringLiteral("etiNombre_1"));
    etiNombre[1] = moneda;
    g->addWidget(moneda, fila, columna);
    auto* euro = new QLabel(this);
    euro->setObjectName(QStringLiteral("etiEuro_1"));
    etiEuro[1] = euro;
    g->addWidget(euro, fila, columna + 1);
    // Both pictures in one place: at most one of them shows.
    auto* pts = new QLabel(this);
    pts->setObjectName(QStringLiteral("picPts_1"));
    picPts[1] = pts;
    auto* eur = new QLabel(this);
    eur->setObjectName(QStringLiteral("picEuro_1"));
    picEuro[1] = eur;
    g->addWidget(pts, fila, columna + 2);
    g->addWidget(eur, fila, columna + 2);
}

// The row's currency is recognised by comparing the label with TextoMoneda(1), so that label has
// to be written with a text from TextoMoneda.
void frmTesoreria::MostrarImagenMoneda() {
    if (!gDual) return;
    // A peseta row shows the euro beside its converted amount, any other the peseta.
    const bool pesetas = Texto(kEtiNombre + 1) == TextoMoneda(1);
    picEuro[1]->setVisible(pesetas);
    picPts[1]->setVisible(!pesetas);
}

// One class serves two window names; each factory fixes the Clase, and the opener sets
// NombreDocumento on the result before showing it.
void frmTesoreria::Registrar() {
    RegistrarVentana(QStringLiteral("frmRecibosPagos"),
                     [](QWidget* padre) -> QWidget* { return new frmTesoreria(Clase::RecibosPagos, padre); });
    RegistrarVentana(QStringLiteral("frmIngresosGastos"),
                     [](QWidget* padre) -> QWidget* { return new frmTesoreria(Clase::IngresosGastos, padre); });
}

// The data passed in is not used; the cycle gets its own copy of textos_ instead. The words must
// therefore be complete before the cycle is made, and a later change to textos_ would not reach
// it.
std::unique_ptr<CicloMaestro> frmTesoreria::CrearCiclo(DatosMaestro) {
    return std::make_unique<CicloTesoreria>(*this, textos_);
}

// The flag goes up before the load, so a show event arriving during Cargar cannot start a second
// one. Hiding the window and showing it again does not reload it.
void frmTesoreria::showEvent(QShowEvent* e) {
    if (!cargada_) {
        cargada_ = true;
        Cargar();
    }
    frmMaestro::showEvent(e);
}

// The order matters: the words come first, since the data, the captions and the cycle are all
// drawn from them, and Form_Load runs last, on a window already fitted to its table.
void frmTesoreria::Cargar() {
    textos_ = EsRecibo() ? TextosRecibosPagos(NombreDocumento) : TextosIngresosGastos(NombreDocumento);
    EstablecerDatos(NombreDocumento, DatosTesoreria(textos_));
    etiCampo[0]->setText(textos_.etiquetaClave);
    if (EsRecibo()) {
        etiCampo[2]->setText(textos_.etiquetaTitular);
        etiCampo[80]->setText(textos_.etiquetaEnlace);
        for (QAction* a : toolFichero->actions())
            if (a->objectName() == QLatin1String("banco")) a->setVisible(textos_.banco);
    }
    const bool dual = gDual;
    for (auto& [i, l] : etiEuro) l->setVisible(dual);
    PonerImagenesMoneda(picEuro[1], picPts[1]);
    Form_Load();
}

// Positions below 20 belong to the frame. The receipt toolbar has the bank button at 21, so its
// help and close hints sit at 23 and 24 instead of 22 and 23. A position without a hint gives an
// empty text.
QString frmTesoreria::Pista(int posicion) const {
    const auto& t = textos_.textos;
    // The noun brings its own trailing space: "recibo " gives "Imprime el recibo según el
    // formato...".
    const QString imprime = QStringLiteral("Imprime el ") + t[1] + QStringLiteral("según el formato de impresión elegido.");
    const QString cierra = QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    if (posicion < 20) return frmMaestro::Pista(posicion);
    if (posicion == 20) return imprime;
    if (EsRecibo()) {
        switch (posicion) {
        case 21: return QStringLiteral("Emisión de disco para Bancos según norma 19.");
        case 23: return QStringLiteral("Ayuda.");
        case 24: return cierra;
        default: return QString();
        }
    }
    switch (posicion) {
    case 22: return QStringLiteral("Ayuda.");
    case 23: return cierra;
    default: return QString();
    }
}

void frmTesoreria::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("banco")) {
        emite_disco_banco();
        return;
    }
    frmMaestro::toolFichero_ButtonClick(clave);
}

bool frmTesoreria::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    // Until a load has succeeded no shortcut acts; F4, for one, would go on to the record cycle
    // through TablaBuscar.
    if (!carga_correcta()) return false;
    // The shortcut counts as used even for tables without a bank disk, so it does not go on to the
    // frame.
    if (EsAtajoDe(tecla, mayusculas, "banco")) {
        // Only while the bank-disk button shows (client receipts).
        if (textos_.banco) emite_disco_banco();
        return true;
    }
    // F4 counts as used only when a search opens; in a box without a look-up, such as the amount,
    // it goes on to the frame.
    if (mayusculas == Qt::NoModifier && tecla == Qt::Key_F4) {
        QWidget* foco = QApplication::focusWidget();
        if (EsBusqueda(foco) && BuscarCodigo(IndiceControl(foco))) return true;
    }
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

// A box without a search button gives an empty pair before the cycle is asked. The cast is needed
// only because CicloTabla is not const; TablaDeCaja itself changes nothing.
std::pair<QString, QString> frmTesoreria::TablaBuscar(int indice) const {
    if (!btnBuscar.count(indice)) return {};
    return const_cast<frmTesoreria*>(this)->CicloTabla().TablaDeCaja(indice);
}

// The result tells whether the box has a table to search, not whether the user chose a code.
bool frmTesoreria::BuscarCodigo(int indice) {
    const auto [tabla, nombre] = TablaBuscar(indice);
    if (tabla.isEmpty()) return false;
    AbrirBuscar(Control(indice), etiNombre[indice], tabla, QStringLiteral("Codigo"), nombre, true, QString(), false);
    return true;
}

// Expects the index of a code box, as whatever is left over is taken for the cash box. Index 3
// needs the window test: it is the owner in receipts and the cash box in the other window.
QString frmTesoreria::PistaBuscar(int indice) const {
    if (indice == recibo::kObra) return QStringLiteral("  F4 Buscar Obra ");
    if (EsRecibo() && indice == recibo::kTitular) return QStringLiteral("  F4 Buscar ") + textos_.textos[11] + QLatin1Char(' ');
    return QStringLiteral("  F4 Buscar Caja ");
}

bool frmTesoreria::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(o);
        // Anything that is not a box becomes -1, which no timer is filed under, so the search
        // below simply misses.
        const int indice = EsBusqueda(w) ? IndiceControl(w) : -1;
        if (auto it = timerBuscar.find(indice); it != timerBuscar.end()) {
            if (e->type() == QEvent::FocusIn) {
                // Written at once, because the timer's first tick comes only after its interval.
                // The event still goes on to the frame below.
                EscribirMensajeEstado(PistaBuscar(indice));
                it->second->start();
            } else {
                it->second->stop();
            }
        }
    }
    return frmMaestro::eventFilter(o, e);
}

// The frame's own handling comes first, then the rule of the box being left. The returns inside
// the block leave only the lambda.
void frmTesoreria::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    Omitir([&] {
        if (indice == recibo::kImporte) {
            const QString texto = Texto(indice);
            if (texto.isEmpty()) return;
            // Writing through PonerTexto also refreshes the converted amount.
            PonerTexto(indice, CifraAlSalir(texto, CicloTabla().MonedaMostrada()));
            return;
        }
        if (auto it = timerBuscar.find(indice); it != timerBuscar.end()) {
            const auto [tabla, nombre] = TablaBuscar(indice);
            ComprobarCodigo(Control(indice), etiNombre[indice], tabla, nombre);
            // Stopping the timer keeps a later tick from putting the hint back on the status line
            // just cleared.
            it->second->stop();
            LimpiarMensajeEstado();
            return;
        }
        // Boxes 8, 14 and 24 below exist only in the receipt window; the other one ends at 7.
        if (!EsRecibo()) return;
        if (indice == recibo::kSecuencia || indice == recibo::kSerie) {
            const QString texto = Texto(indice);
            const QString relleno = RellenarCeros(texto, indice == recibo::kSerie ? 2 : 5);
            // Written only when padding changed something: "7" in the sequence box becomes
            // "00007", while "00007" is left untouched.
            if (relleno != texto) PonerTexto(indice, relleno);
        } else if (indice == recibo::kPostal && LeerOpcion(QStringLiteral("ComprobarProvincia")) == QLatin1String("Si")) {
            ProvinciaDeCodigoPostal(Control(recibo::kPostal), Control(recibo::kProvincia));
        }
    });
}

// The rate counts secondary units per main unit. At 166.386, a peseta row of 16638.6 shows 100
// euros, and a euro row of 10 shows 1663.86 pesetas before formatting. The direction is read from
// the currency label, and changing that label refreshes only the picture, so the label has to be
// written before the amount.
void frmTesoreria::ImporteCambiado() {
    auto it = etiEuro.find(1);
    if (it == etiEuro.end()) return;
    const double x = ASingle(Texto(recibo::kImporte));
    if (gCambioMoneda == 0) {
        it->second->clear();  // no rate to convert by
        return;
    }
    if (Texto(kEtiNombre + 1) == TextoMoneda(1)) it->second->setText(FormatearValor(db::Valor(x / gCambioMoneda), 2));
    else it->second->setText(FormatearValor(db::Valor(x * gCambioMoneda), 1));
}

// Index 201 reads etiEuro[1], 102 reads etiNombre[2], and anything under 100 goes to the frame.
// The higher range must be tested first, since 201 would also pass the test for 100. A label that
// does not exist reads as empty.
QString frmTesoreria::Texto(int indice) const {
    if (indice >= kEtiEuro) {
        auto it = etiEuro.find(indice - kEtiEuro);
        return it == etiEuro.end() ? QString() : it->second->text();
    }
    if (indice >= kEtiNombre) {
        auto it = etiNombre.find(indice - kEtiNombre);
        return it == etiNombre.end() ? QString() : it->second->text();
    }
    return frmMaestro::Texto(indice);
}

// Uses the same ranges as Texto and ignores a label that does not exist. Two writes have a
// follow-up: the currency text switches the picture, and the amount recalculates its conversion.
void frmTesoreria::PonerTexto(int indice, const QString& texto) {
    if (indice >= kEtiEuro) {
        if (auto it = etiEuro.find(indice - kEtiEuro); it != etiEuro.end()) it->second->setText(texto);
        return;
    }
    if (indice >= kEtiNombre) {
        if (auto it = etiNombre.find(indice - kEtiNombre); it != etiNombre.end()) it->second->setText(texto);
        if (indice == kEtiNombre + 1) MostrarImagenMoneda();
        return;
    }
    frmMaestro::PonerTexto(indice, texto);
    if (indice == recibo::kImporte) ImporteCambiado();
}

void frmTesoreria::LimpiarPestanas() {
    // Label 1 keeps its currency text, because the conversion and the picture are both decided by
    // it.
    for (auto& [i, l] : etiNombre)
        if (i != 1) l->clear();
    for (auto& [i, l] : etiEuro) l->clear();
    frmMaestro::LimpiarPestanas();
}

void frmTesoreria::emite_disco_banco() {
    // One bank disk window: pressed again, the open one comes to the front.
    if (TraerVentanaHija(QStringLiteral("frmEtiquetas"), "tabla", textos_.textos[0])) return;
    QWidget* etiquetas = CrearVentana(QStringLiteral("frmEtiquetas"));
    if (!etiquetas) {
        AvisoNoDisponible(QStringLiteral("Etiquetas"));
        return;
    }
    // Set before the window is shown; it is also the mark by which TraerVentanaHija finds this
    // window at the next press.
    etiquetas->setProperty("tabla", textos_.textos[0]);
    MostrarVentanaHija(etiquetas);
    ActivarVentanaHija(etiquetas);
}

void frmTesoreria::cmdCalculoIban_Click() {
    using namespace recibo;
    // Joins the parts in account order, whatever is typed so far. Without a result the IBAN box
    // keeps its text.
    if (const auto iban = PedirPrefijoIban(Texto(kEntidad) + Texto(kSucursal) + Texto(kDC) + Texto(kCuenta))) PonerTexto(kIban, *iban);
}
