/*
 * Shows and edits one company's data, with two tabs of fields and two of calculated figures under
 * a toolbar. The window holds the controls, while ciclo_, built over this window, looks after the
 * record: it receives the toolbar commands other than help, hears of edits through Cambio and
 * decides whether the window may close. Fields are addressed by index, through Control and the
 * maps bdCampo, etiCampo and etiNombre. The constructor builds the controls, the first showEvent
 * loads the data, and Form_Activate then places the focus or starts the entry of a company.
 */
#include "company/frmEmpresas.h"
#include "gui/modImagenes.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modAyuda.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "calc/modFigurasEmpresa.h"
#include "masters/design/ListaFiguras.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace empresa;

namespace {

// The command keys the company window answers to.
const std::vector<AtajoComando>& AtajosEmpresa() {
    // Built at the first call and kept, since the key handlers ask for this list on every key
    // press they look at.
    static const std::vector<AtajoComando> atajos = AtajosDe({"guardar", "cancelar", "actualizar", "salir"});
    return atajos;
}

// A box of the field table: its index, label, characters and whether only digits come in.
struct CampoEmpresa {
    int indice;
    const char* etiqueta;
    int longitud;  // 0: no limit
    bool digitos;
};

// The order is the layout order: ConstruirGeneral places two fields per row from it. indice is the
// key the box gets in the maps, so changing one cuts off the code that uses it, such as 11 and 12
// in eventFilter.
constexpr CampoEmpresa kGeneral[] = {
    {kRazonSocial, "Razon Social:", 40, false}, {kAnio, "Año:", 4, false},     {27, "Actividad:", 40, false},
    {3, "Domicilio:", 40, false},              {kCodigoPostal, "Cod. Postal:", 5, true}, {5, "Población:", 40, false},
    {kProvincia, "Provincia:", 25, false},     {7, "País:", 25, false},      {8, "Telefono 1:", 17, false},
    {9, "Telefono 2:", 17, false},             {10, "Fax:", 17, false},      {11, "E-Mail:", 50, false},
    {12, "Web:", 50, false},                   {13, "N.I.F:", 15, false},    {14, "Afiliación Seg. Social:", 15, false},
    {15, "Reg. Mercantil:", 80, false},
};
// One digit each, to match the up and down buttons built beside them, which run from 0 to 9.
constexpr CampoEmpresa kDecimales[] = {
    {kDecimalesPesetas, "Pesetas:", 1, true}, {kDecimalesEuros, "Euros:", 1, true}, {19, "Cantidades:", 1, true},
    {20, "Descuento:", 1, true},              {21, "Unidades:", 1, true},          {25, "Ancho y Largo:", 1, true},
};

const QString kPistaCaja = QStringLiteral("  F4 Buscar Caja ");

// An unset or empty option gives the default name, so the currency labels and entries do not go
// blank.
QString NombreMoneda(const char* clave, const char* defecto) {
    const QString n = LeerOpcion(QString::fromUtf8(clave));
    return n.isEmpty() ? QString::fromUtf8(defecto) : n;
}

}  // namespace

// ciclo_ is made in the initializer list because the boxes built below call it from their change
// signals. The combos are filled by inicializa_textos before their own signals are connected, so
// filling them does not count as an edit.
frmEmpresas::frmEmpresas(QWidget* padre) : QWidget(padre), ciclo_(std::make_unique<CicloEmpresa>(*this)) {
    setObjectName(QStringLiteral("frmEmpresas"));
    setWindowTitle(QStringLiteral("Datos de Empresa"));
    CrearBarra();
    // Writes the F4 hint again four times a second while a cash box has the focus, so another
    // status message does not hide it for long. eventFilter starts it and bdCampo_LostFocus stops
    // it.
    pistaCaja_ = new QTimer(this);
    pistaCaja_->setInterval(250);
    connect(pistaCaja_, &QTimer::timeout, this, [] { EscribirMensajeEstado(kPistaCaja); });
    LimpiarEstadoAlPasar(this);

    auto* arriba = new QGridLayout;
    // The code of a new company: its digits only.
    QLineEdit* codigo = CajaCampo(kCodigo, "Código:", 2, true, this);
    QLineEdit* nombre = CajaCampo(kNombre, "Nombre:", 40, false, this);
    arriba->addWidget(etiCampo[kCodigo], 0, 0);
    arriba->addWidget(codigo, 0, 1);
    arriba->addWidget(etiCampo[kNombre], 0, 2);
    arriba->addWidget(nombre, 0, 3);
    arriba->setColumnStretch(3, 1);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    // Enter and Tab go from the name into the tab shown; selecting a tab moves the focus itself.
    tabFichero->tabBar()->setFocusPolicy(Qt::ClickFocus);
    ConstruirGeneral();
    ConstruirConfiguracion();
    ConstruirFiguras();

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(toolFichero);
    columna->addLayout(arriba);
    columna->addWidget(tabFichero, 1);

    inicializa_textos();
    connect(comMonedaPrincipal, &QComboBox::currentIndexChanged, this, [this] { Omitir([&] { comMonedaPrincipal_Click(); }); });
    connect(comEstado, &QComboBox::currentIndexChanged, this, [this] { ciclo_->Cambio(); });
    // Choosing a tab puts the focus in its first control, except on General while that box is
    // disabled and on a figures tab while there is no record. Tabs are told apart by position: 0
    // General, 1 Configuración, figures from 2 on.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int p) {
        if (p == 0 && bdCampo[kRazonSocial]->isEnabled()) bdCampo[kRazonSocial]->setFocus();
        else if (p == 1) bdCampo[kDecimalesPesetas]->setFocus();
        else if (PestanaFicha* f = PestanaFigura(); f && ciclo_->hay_registros()) f->PrimerControl()->setFocus();
    });
    // The keypad modifier is dropped so that the keypad's Enter counts as Enter. Form_KeyPress
    // gets the key only if Form_KeyDown left it and neither Ctrl nor Alt is down; Shift does not
    // stop it. If an error ends the handling early, tomada stays false and the key counts as not
    // used.
    VistaPreviaTeclado(this, [this](QKeyEvent* k) {
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        bool tomada = false;
        Omitir([&] { tomada = Form_KeyDown(k->key(), m) || (!(m & (Qt::ControlModifier | Qt::AltModifier)) && Form_KeyPress(k->key())); });
        return tomada;
    }, [](const QKeyEvent* k) { return !ComandoDeTecla(AtajosEmpresa(), k->key(), k->modifiers() & ~Qt::KeypadModifier).isEmpty(); });
    resize(720, 480);
}

// --- construction ----------------------------------------------------------------------

void frmEmpresas::CrearBarra() {
    static const std::vector<BotonFichero> kBotones = {kSeparadorBarra, {"guardar"}, {"cancelar"}, kSeparadorBarra, {"actualizar"},
                                                       kSeparadorBarra, {"ayuda"},   {"salir"}};
    toolFichero = CrearBarraFichero(
        this, kBotones, [this](const QString& clave) { toolFichero_ButtonClick(clave); },
        [](int posicion) {
            // Positions count from 1 and take in the separators: guardar is 2, actualizar 5, salir
            // 8. A change to kBotones has to be carried over to these cases.
            switch (posicion) {
            case 2: return QStringLiteral("Guarda los datos de la empresa actual en disco.");
            case 3: return QStringLiteral("Cancela el proceso de añadir o modificar una empresa ");
            case 5: return QStringLiteral("Actualizar.");
            case 7: return QStringLiteral("Ayuda.");
            case 8: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
            default: return QString();
            }
        });
}

QLabel* frmEmpresas::EtiquetaCampo(int indice, const QString& texto, QWidget* padre) {
    auto* e = new QLabel(texto, padre);
    e->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    etiCampo[indice] = e;
    return e;
}

// Makes the box and its label together and enters both in the maps, but places neither: the caller
// fetches the label from etiCampo and lays out the two. The event filter is what makes
// bdCampo_LostFocus run when the box is left.
QLineEdit* frmEmpresas::CajaCampo(int indice, const char* etiqueta, int longitud, bool digitos, QWidget* padre) {
    auto* b = new QLineEdit(padre);
    b->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    if (digitos) FiltroEntero(b);
    if (longitud > 0) LimitarLongitud(b, longitud);
    SeleccionarAlEntrar(b);
    b->installEventFilter(this);
    connect(b, &QLineEdit::textChanged, this, [this] { ciclo_->Cambio(); });
    bdCampo[indice] = b;
    EtiquetaCampo(indice, QString::fromUtf8(etiqueta), padre)->setBuddy(b);
    return b;
}

void frmEmpresas::ConstruirGeneral() {
    auto* general = new QWidget(tabFichero);
    auto* g = new QGridLayout(general);
    int fila = 0;
    for (const CampoEmpresa& c : kGeneral) {
        QLineEdit* b = CajaCampo(c.indice, c.etiqueta, c.longitud, c.digitos, general);
        // Even positions take the left pair of columns and odd ones the right: field 5 lands in
        // row 2, its label in column 2 and its box in column 3.
        g->addWidget(etiCampo[c.indice], fila / 2, (fila % 2) * 2);
        g->addWidget(b, fila / 2, (fila % 2) * 2 + 1);
        ++fila;
    }
    // A multi-line editor, so what CajaCampo does for the line boxes is done by hand here: filter,
    // change signal and entry in bdCampo. Code that walks the map therefore cannot take each
    // control for a QLineEdit.
    auto* notas = new QPlainTextEdit(general);
    notas->setObjectName(QStringLiteral("bdCampo_16"));
    notas->setTabChangesFocus(true);  // Enter in empty notes moves on as Tab does
    notas->installEventFilter(this);
    connect(notas, &QPlainTextEdit::textChanged, this, [this] { ciclo_->Cambio(); });
    bdCampo[kObservaciones] = notas;
    // Rounded up, so that an odd number of fields would not put the notes on a half-filled row.
    // The 16 fields give (16 + 1) / 2 = 8, the first free row after rows 0 to 7.
    const int filaNotas = (fila + 1) / 2;
    g->addWidget(EtiquetaCampo(kObservaciones, QStringLiteral("Observaciones:"), general), filaNotas, 0);
    g->addWidget(notas, filaNotas, 1, 1, 3);
    tabFichero->addTab(general, QStringLiteral("&General"));
}

void frmEmpresas::ConstruirConfiguracion() {
    auto* configuracion = new QWidget(tabFichero);
    auto* cfg = new QGridLayout(configuracion);
    auto* marco = new QGroupBox(QStringLiteral("Decimales"), configuracion);
    auto* dec = new QGridLayout(marco);
    int d = 0;
    for (const CampoEmpresa& c : kDecimales) {
        QLineEdit* b = CajaCampo(c.indice, c.etiqueta, c.longitud, c.digitos, marco);
        updownCampo[c.indice] = CrearUpDown(b, 0, 9, marco, QStringLiteral("updownCampo_%1").arg(c.indice));
        dec->addWidget(etiCampo[c.indice], d, 0);
        dec->addWidget(b, d, 1);
        dec->addWidget(updownCampo[c.indice], d, 2);
        ++d;
    }
    // Six rows high, level with what stands to its right: the currency, the three check boxes and
    // the two cash boxes.
    cfg->addWidget(marco, 0, 0, 6, 1);
    comMonedaPrincipal = new QComboBox(configuracion);
    comMonedaPrincipal->setObjectName(QStringLiteral("comMonedaPrincipal"));
    cfg->addWidget(new QLabel(QStringLiteral("Moneda Principal:"), configuracion), 0, 1);
    cfg->addWidget(comMonedaPrincipal, 0, 2);
    chkDual = new QCheckBox(configuracion);
    chkDual->setObjectName(QStringLiteral("chkDual"));
    chkRiesgo = new QCheckBox(QStringLiteral("Avisar cuando un cliente supere su riesgo máximo"), configuracion);
    chkRiesgo->setObjectName(QStringLiteral("chkRiesgo"));
    chkBeneficio = new QCheckBox(QStringLiteral("Actualizar PVP's según Beneficio al comprar"), configuracion);
    chkBeneficio->setObjectName(QStringLiteral("chkBeneficio"));
    cfg->addWidget(chkDual, 1, 1, 1, 3);
    cfg->addWidget(chkRiesgo, 2, 1, 1, 3);
    cfg->addWidget(chkBeneficio, 3, 1, 1, 3);
    for (QCheckBox* c : {chkDual, chkRiesgo, chkBeneficio})
        connect(c, &QCheckBox::toggled, this, [this] { ciclo_->Cambio(); });
    // The next free row, counted on from here: the cash boxes take 4 and 5 and the state list 6,
    // so ConstruirImagen starts at 7.
    int f = 4;
    for (int i : {kCajaRecibos, kCajaPagos}) {
        QLineEdit* b = CajaCampo(i, i == kCajaRecibos ? "Caja Predet. Recibos:" : "Caja Predet. Pagos:", 2, true, configuracion);
        auto* buscar = new QToolButton(configuracion);
        buscar->setObjectName(QStringLiteral("btnBuscar_%1").arg(i));
        buscar->setText(QStringLiteral("..."));
        buscar->setToolTip(QStringLiteral("Busca una caja"));
        buscar->setFocusPolicy(Qt::NoFocus);  // F4 looks up from the box
        connect(buscar, &QToolButton::clicked, this, [this, i] { Omitir([&] { BuscarCaja(i); }); });
        auto* nombre = new QLabel(configuracion);
        nombre->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        etiNombre[i] = nombre;
        cfg->addWidget(etiCampo[i], f, 1);
        cfg->addWidget(b, f, 2);
        cfg->addWidget(buscar, f, 3);
        cfg->addWidget(nombre, f, 4);
        ++f;
    }
    comEstado = new QComboBox(configuracion);
    comEstado->setObjectName(QStringLiteral("comEstado"));
    cfg->addWidget(new QLabel(QStringLiteral("Predet. Rec. y Pagos:"), configuracion), f, 1);
    cfg->addWidget(comEstado, f++, 2);
    ConstruirImagen(cfg, f, configuracion);
    tabFichero->addTab(configuracion, QStringLiteral("&Configuración"));
}

// f comes by value: the preview goes one row under the box, 8 under 7, and the caller's count does
// not move on.
void frmEmpresas::ConstruirImagen(QGridLayout* cfg, int f, QWidget* configuracion) {
    QLineEdit* imagen = CajaCampo(kArchivoImagen, "Archivo Imagen:", 100, false, configuracion);
    // Marks the box that ends the form: Form_KeyPress looks for this value and offers to save on
    // Enter instead of moving on.
    imagen->setProperty("Tag", QStringLiteral("ULTIMO"));
    auto* abrir = new QToolButton(configuracion);
    abrir->setObjectName(QStringLiteral("btnAbrir_24"));
    abrir->setText(QStringLiteral("..."));
    abrir->setToolTip(QStringLiteral("Busca un archivo de imagen"));
    auto* editar = new QToolButton(configuracion);
    editar->setObjectName(QStringLiteral("btnEditar_24"));
    editar->setText(QStringLiteral("Editar"));
    editar->setToolTip(QStringLiteral("Edita el archivo de imagen"));
    for (QToolButton* b : {abrir, editar}) b->setFocusPolicy(Qt::NoFocus);
    cfg->addWidget(etiCampo[kArchivoImagen], f, 1);
    cfg->addWidget(imagen, f, 2);
    cfg->addWidget(abrir, f, 3);
    cfg->addWidget(editar, f++, 4);
    ImagenEmpresa = new QLabel(configuracion);
    ImagenEmpresa->setObjectName(QStringLiteral("ImagenEmpresa"));
    ImagenEmpresa->setToolTip(QStringLiteral("Vista previa de la imagen de la empresa"));
    ImagenEmpresa->setMinimumSize(120, 80);
    // The picture is stretched to the label's size, without keeping its proportions.
    ImagenEmpresa->setScaledContents(true);
    ImagenEmpresa->installEventFilter(this);
    cfg->addWidget(ImagenEmpresa, f, 2, 1, 3);
    connect(abrir, &QToolButton::clicked, this, [this] {
        Omitir([&] {
            const ui::ResultadoFichero r = ui::Actual().AbrirFichero(QStringLiteral("Abrir imagen"),
                                                                     QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg"),
                                                                     Texto(kArchivoImagen));
            // With no file chosen the box keeps its text. Setting the text causes no loss of
            // focus, so the check made on leaving the box is called by hand, to load the preview
            // or report a picture that cannot be shown.
            if (!r.fichero.isEmpty()) {
                PonerTexto(kArchivoImagen, r.fichero);
                bdCampo_LostFocus(kArchivoImagen);
            }
        });
    });
    connect(editar, &QToolButton::clicked, this, [this] { Omitir([&] { EditarArchivoImagen(Texto(kArchivoImagen)); }); });
}

// Both tabs get the same description of the window. The name in it is a function, so they see what
// the box holds when they ask, not what it held when they were built. The calculations are handed
// over as functions too, and take their options from the tab's request.
void frmEmpresas::ConstruirFiguras() {
    VinculoFicha vinculo;
    vinculo.titulo = windowTitle();
    vinculo.textoDe = QStringLiteral("de la ");
    vinculo.textoNombre = QStringLiteral("empresa ");
    vinculo.nombre = [this] { return Texto(kNombre); };
    DefinicionEstadisticas de;
    de.columnas = [] { return std::vector<figuras::Columna>{{QStringLiteral("Concepto"), ui::Twips(3000), false}, {QStringLiteral("Importe"), ui::Twips(2300), true}}; };
    de.calcular = [](const PeticionEstadisticas& p, figuras::Tabla& t) {
        figuras::OpcionesEmpresa o;
        o.otrasEmpresas = p.otrasEmpresas;
        o.conFechas = p.conFechas;
        o.desde = p.desde;
        o.hasta = p.hasta;
        figuras::CalcularEstadisticasEmpresa(o, t);
    };
    estadisticas = new PestanaEstadisticas(vinculo, std::move(de), tabFichero);
    tabFichero->addTab(estadisticas, QStringLiteral("&Estadísticas"));

    // The columns as the series-B mode is now, for the window's life.
    DefinicionAcumulados da;
    da.columnas = {{QStringLiteral("Mes y Año"), {}, false}};
    const QStringList columnas = figuras::ColumnasAcumuladosEmpresa(gModoB);
    for (int c = 0; c < columnas.size(); ++c) {
        // Column 0 is the month, so each series draws the column after its own position: the first
        // figure, c = 0, is column 1.
        da.columnas.push_back({columnas[c], ui::Twips(2300), true});
        da.grafico.emplace_back(columnas[c], c + 1);
    }
    da.calcular = [](const PeticionAcumulados& p, figuras::Tabla& t) {
        figuras::OpcionesAcumuladosEmpresa o;
        o.otrasEmpresas = p.otrasEmpresas;
        o.hoy = p.hoy;
        figuras::CalcularAcumuladosEmpresa(o, t);
    };
    acumulados = new PestanaAcumulados(vinculo, std::move(da), tabFichero);
    tabFichero->addTab(acumulados, QStringLiteral("&Acumulados"));

}

// Defined here because deleting through ciclo_ needs the complete CicloEmpresa type, which this
// file has.
frmEmpresas::~frmEmpresas() = default;

void frmEmpresas::Registrar() {
    RegistrarVentana(QStringLiteral("frmEmpresas"), [](QWidget* padre) -> QWidget* { return new frmEmpresas(padre); });
}

void frmEmpresas::inicializa_textos() {
    comEstado->clear();
    comEstado->addItems({QStringLiteral("Pagado"), QStringLiteral("Pendiente"), QStringLiteral("Remesa")});
    comEstado->setCurrentIndex(0);
    // nombre1_ comes from the secondary currency's option and becomes entry 0; nombre2_ comes from
    // the main one's and becomes entry 1. comMonedaPrincipal_Click relies on that order.
    nombre1_ = NombreMoneda("TextoMonedaSecundaria", "Pesetas");
    nombre2_ = NombreMoneda("TextoMonedaPrincipal", "Euros");
    etiCampo[kDecimalesPesetas]->setText(nombre1_ + QLatin1Char(':'));
    etiCampo[kDecimalesEuros]->setText(nombre2_ + QLatin1Char(':'));
    comMonedaPrincipal->clear();
    comMonedaPrincipal->addItems({nombre1_, nombre2_});
    comMonedaPrincipal->setCurrentIndex(0);
    chkDual->setText(QStringLiteral("Informacion Dual (%1 y %2)").arg(nombre2_, nombre1_));
}

// Puts the chosen currency first in the dual text: with the default names, entry 1 gives Euros y
// Pesetas and entry 0 Pesetas y Euros. The names are read again from the options, though the
// list's own entries are not refilled. The choice counts as an edit.
void frmEmpresas::comMonedaPrincipal_Click() {
    nombre1_ = NombreMoneda("TextoMonedaSecundaria", "Pesetas");
    nombre2_ = NombreMoneda("TextoMonedaPrincipal", "Euros");
    const bool principal = comMonedaPrincipal->currentIndex() == 1;
    chkDual->setText(QStringLiteral("Información Dual (%1 y %2)").arg(principal ? nombre2_ : nombre1_, principal ? nombre1_ : nombre2_));
    ciclo_->Cambio();
}

// conectada_ makes loading a one-time job, since a window can be shown again after being hidden.
// AltaRapida is handed on at this point, so whoever opens the window has to set it before showing
// it. Activation is hooked up after Cargar, because Form_Activate judges its outcome by cargado.
void frmEmpresas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (conectada_) return;
    conectada_ = true;
    ciclo_->AltaRapida = AltaRapida;
    CentrarFormulario(this, true);
    ciclo_->Cargar();
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    AlActivarVentana(this, [this] { Form_Activate(); });
}

// Closes the window if the load did not succeed. Otherwise one thing is done per activation, in
// this order: go back to the field noted in CreandoAlta, start a quick creation, start data entry
// when there is no record, or just place the focus.
void frmEmpresas::Form_Activate() {
    if (!ciclo_->cargado) {
        Cerrar();
        return;
    }
    Omitir([&] {
        if (CreandoAlta != 0) {
            // CreandoAlta is a field index, with 0 for none. It is cleared once used, so the next
            // activation does not jump there again.
            Enfocar(CreandoAlta);
            CreandoAlta = 0;
            return;
        }
        if (primera_ && !AltaRapida.isEmpty()) {
            // Cleared before the call, so that an activation arriving while it runs does not start
            // the entry a second time.
            primera_ = false;
            ciclo_->EntrarNuevaEmpresa();
            return;
        }
        if (primera_ && AltaDatos && !ciclo_->hay_registros()) {
            primera_ = false;
            ciclo_->EntrarDatosEmpresa();
            return;
        }
        primera_ = false;
        if (ciclo_->hay_registros()) Enfocar(kNombre);
        else tabFichero->setFocus();
    });
}

void frmEmpresas::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
    else ciclo_->EjecutarComando(clave);
}

// Returns true when the key is used up. Command keys come first, so one that also means something
// on a figures tab goes to the command. Keys the figures tab does not know still reach F1 and F4
// below.
bool frmEmpresas::Form_KeyDown(int tecla, Qt::KeyboardModifiers m) {
    if (const QString clave = ComandoDeTecla(AtajosEmpresa(), tecla, m); !clave.isEmpty()) {
        toolFichero_ButtonClick(clave);
        return true;
    }
    // Ctrl with a key that is no command is left to the focused control, such as copying and
    // pasting in a box.
    if (m == Qt::ControlModifier) return false;
    if (PestanaFicha* f = PestanaFigura(); f && m == Qt::NoModifier) {
        switch (tecla) {
        case Qt::Key_F5: f->Calcular(); return true;
        case Qt::Key_F8: f->Imprimir(false); return true;
        case Qt::Key_F9: f->Imprimir(true); return true;
        case Qt::Key_F2: f->VerTabla(); return true;
        case Qt::Key_F3: f->VerGrafico(); return true;
        default: break;
        }
    }
    if (m == Qt::NoModifier && tecla == Qt::Key_F1) {
        AyudaDeVentana(this);
        return true;
    }
    if (m == Qt::NoModifier && tecla == Qt::Key_F4) {
        // F4 counts only with the focus in one of the two cash boxes; anywhere else the key is
        // reported as not used.
        QWidget* foco = focusWidget();
        for (int i : {kCajaRecibos, kCajaPagos})
            if (foco == bdCampo[i]) {
                BuscarCaja(i);
                return true;
            }
    }
    return false;
}

bool frmEmpresas::Form_KeyPress(int tecla) {
    QWidget* foco = focusWidget();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Notes that already hold text keep Enter for a new line; empty ones go on to
        // TeclaIntroEscape below.
        if (foco == bdCampo[kObservaciones] && !Texto(kObservaciones).isEmpty()) return false;
        if (foco && foco->property("Tag").toString() == QLatin1String("ULTIMO")) {
            // Asked only when there is something to save. Whatever the answer, Enter is used up in
            // this box and the focus does not move on.
            if ((ciclo_->modificado() || ciclo_->nuevo()) &&
                Mensaje(QStringLiteral("¿Guardar los datos de la empresa actual?"), ui::Botones::SiNo, ui::Icono::Pregunta, Titulo()) ==
                    ui::Respuesta::Si) {
                // Read before Guardar, so the tab change depends on how the window was opened and
                // not on what saving leaves in AltaRapida. After a quick creation the tab stays as
                // it is.
                const bool alta = !ciclo_->AltaRapida.isEmpty();
                ciclo_->Guardar();
                if (!alta) tabFichero->setCurrentIndex(0);
            }
            return true;
        }
        TeclaIntroEscape(13);
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        // Escape cancels the record from the box where its entry begins: the code, or the name
        // when the company is not new. From other controls TeclaIntroEscape handles it.
        if (foco == bdCampo[kCodigo] || (foco == bdCampo[kNombre] && !ciclo_->nuevo())) ciclo_->cancela_registro();
        else TeclaIntroEscape(27);
        return true;
    }
    return false;
}

// Only watches the boxes, the notes and the preview: the event goes on to the base class in each
// case, so the control still gets its click or focus change.
bool frmEmpresas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        // The mail box writes a message, the web box opens the page, the preview the picture.
        if (o == bdCampo[11]) Omitir([&] { AbrirConShell(QStringLiteral("mailto:") + Texto(11)); });
        else if (o == bdCampo[12]) Omitir([&] { AbrirDireccion(Texto(12)); });
        else if (o == ImagenEmpresa) Omitir([&] { EditarArchivoImagen(Texto(kArchivoImagen)); });
    } else if (e->type() == QEvent::FocusIn && (o == bdCampo[kCajaRecibos] || o == bdCampo[kCajaPagos])) {
        // The look-up key stays in the hint while the box has the focus.
        EscribirMensajeEstado(kPistaCaja);
        pistaCaja_->start();
    } else if (e->type() == QEvent::FocusOut) {
        // Searched by pointer to turn the control into its index, which is what bdCampo_LostFocus
        // works with. A control outside the map, such as the preview, finds nothing.
        for (const auto& [i, w] : bdCampo)
            if (w == o) {
                bdCampo_LostFocus(i);
                break;
            }
    }
    return QWidget::eventFilter(o, e);
}

void frmEmpresas::bdCampo_LostFocus(int indice) {
    // Focus leaves the boxes while the window closes too, and a look-up or an error message would
    // then get in the way.
    if (cerrando_) return;
    if (indice == kCodigoPostal) {
        // Only the exact text Si turns this on; with the option unset the province is left alone.
        if (LeerOpcion(QStringLiteral("ComprobarProvincia")) == QLatin1String("Si"))
            Omitir([&] { ProvinciaDeCodigoPostal(bdCampo[kCodigoPostal], bdCampo[kProvincia]); });
    } else if (indice == kCajaRecibos || indice == kCajaPagos) {
        // Stopped first, so that a tick cannot put the hint back while the code is checked or
        // after the status bar is cleared.
        pistaCaja_->stop();
        // With no company open there are no cash boxes to check yet.
        if (!gRutaEmpresa.isEmpty())
            Omitir([&] { ComprobarCodigo(bdCampo[indice], etiNombre[indice], QStringLiteral("Cajas"), QStringLiteral("Nombre")); });
        LimpiarMensajeEstado();
    } else if (indice == kArchivoImagen) {
        const QString f = Texto(kArchivoImagen);
        if (!MostrarImagen(f)) MostrarError(481, QStringLiteral("No se puede cargar la imagen %1").arg(f));
    }
}

void frmEmpresas::BuscarCaja(int indice) {
    if (gRutaEmpresa.isEmpty()) return;
    AbrirBuscar(bdCampo[indice], etiNombre[indice], QStringLiteral("Cajas"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
}

void frmEmpresas::closeEvent(QCloseEvent* e) {
    bool cerrar = true;
    // If the question itself fails, Proteger returns false and the window closes anyway; otherwise
    // an error there could keep it open for good.
    if (!Proteger([&] { cerrar = ciclo_->PuedeCerrar(); })) cerrar = true;
    if (!cerrar) {
        e->ignore();
        return;
    }
    // Set only once the close is certain: after a refused one the window stays in use and its
    // boxes still need their checks.
    cerrando_ = true;
    e->accept();
}

// Inside the MDI area it is the frame that gets closed. The frame asks this widget to close in its
// turn, so closeEvent still has its say.
void frmEmpresas::Cerrar() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// The one way from a field index to its control, whatever its kind: lists and check boxes are
// members, the rest sit in bdCampo. An unknown index gives null, which HabilitarCampo and Enfocar
// test for.
QWidget* frmEmpresas::Control(int indice) const {
    switch (indice) {
    case kMonedaPrincipal: return comMonedaPrincipal;
    case kEstado: return comEstado;
    case kDual: return chkDual;
    case kRiesgo: return chkRiesgo;
    case kBeneficio: return chkBeneficio;
    default: return bdCampo.count(indice) ? bdCampo.at(indice) : nullptr;
    }
}

QString frmEmpresas::Texto(int indice) const { return TextoControl(Control(indice)); }
void frmEmpresas::PonerTexto(int indice, const QString& texto) { EstablecerTextoControl(Control(indice), texto); }
// The cast is not checked, so here and in Marcar the index has to be kDual, kRiesgo or kBeneficio.
bool frmEmpresas::Marcado(int indice) const { return static_cast<QCheckBox*>(Control(indice))->isChecked(); }
void frmEmpresas::Marcar(int indice, bool marcado) { static_cast<QCheckBox*>(Control(indice))->setChecked(marcado); }

// Works only for kMonedaPrincipal and kEstado, the two lists; the cast is not checked. The same
// holds for Entrada and ElegirEntrada.
QStringList frmEmpresas::Entradas(int indice) const {
    auto* c = static_cast<QComboBox*>(Control(indice));
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

int frmEmpresas::Entrada(int indice) const { return static_cast<QComboBox*>(Control(indice))->currentIndex(); }

void frmEmpresas::ElegirEntrada(int indice, int entrada) {
    auto* c = static_cast<QComboBox*>(Control(indice));
    // A selection of the entry already chosen counts as one too.
    if (c->currentIndex() == entrada && indice == kMonedaPrincipal) comMonedaPrincipal_Click();
    // QComboBox signals only a change of index. The currency's handler is therefore called by hand
    // above when the entry is already current, and by the signal here when it is not, so it runs
    // once either way.
    c->setCurrentIndex(entrada);
}

void frmEmpresas::HabilitarCampo(int indice, bool habilitado) {
    if (QWidget* w = Control(indice)) w->setEnabled(habilitado);
}

void frmEmpresas::HabilitarTodo(bool habilitado) {
    // The toolbar goes as a whole, help and exit included. HabilitarBotones then sets its groups
    // one by one, so it has to be called after this to make a difference.
    for (QAction* a : toolFichero->actions()) a->setEnabled(habilitado);
    for (const auto& [i, w] : bdCampo) w->setEnabled(habilitado);
    for (QCheckBox* c : {chkDual, chkRiesgo, chkBeneficio}) c->setEnabled(habilitado);
    // The other tool buttons are picked by the btn prefix of their object name, so a new one needs
    // that prefix to be switched along with them.
    for (QToolButton* b : findChildren<QToolButton*>(QString(), Qt::FindChildrenRecursively))
        if (b->objectName().startsWith(QLatin1String("btn"))) b->setEnabled(habilitado);
    ImagenEmpresa->setEnabled(habilitado);
    // Position 2 is the first tab after General and Configuración. LimpiarFiguras and
    // PermitirFiguras count on the same order, so a field tab added later has to go through all
    // three.
    for (int i = 2; i < tabFichero->count(); ++i)
        if (auto* f = qobject_cast<PestanaFicha*>(tabFichero->widget(i))) f->Habilitar(habilitado);
}

// modo 1 stands for help and exit, any other value for save and cancel. Refresh is set on each
// call, whatever the two arguments say.
void frmEmpresas::HabilitarBotones(int modo, bool habilitado) {
    QStringList claves = modo == 1 ? QStringList{QStringLiteral("ayuda"), QStringLiteral("salir")}
                                   : QStringList{QStringLiteral("guardar"), QStringLiteral("cancelar")};
    for (QAction* a : toolFichero->actions())
        if (claves.contains(a->objectName())) a->setEnabled(habilitado);
    // Refresh works while the table has a row.
    for (QAction* a : toolFichero->actions())
        if (a->objectName() == QLatin1String("actualizar")) a->setEnabled(ciclo_->hay_registros());
}

void frmEmpresas::Enfocar(int indice) {
    QWidget* w = Control(indice);
    if (!w) return;
    // Climbs to the tab page that holds the control, which may sit deeper, as the decimals do in
    // their frame. A control outside the tabs, such as the name, finds no page and leaves the
    // current tab showing.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (int pagina = tabFichero->indexOf(p); pagina >= 0) {
            tabFichero->setCurrentIndex(pagina);
            break;
        }
    // Comes after the tab change, whose handler moves the focus to the page's first control and
    // would otherwise win.
    w->setFocus();
}

// The index has to be kCajaRecibos or kCajaPagos, the two fields that have a name label.
void frmEmpresas::PonerNombreCaja(int indice, const QString& nombre) { etiNombre[indice]->setText(nombre); }

bool frmEmpresas::MostrarImagen(const QString& fichero) { return CargarImagen(ImagenEmpresa, fichero); }

// Unknown indexes are passed over, and so are the notes, which are no QLineEdit.
void frmEmpresas::LimitarCampo(int indice, int tamano) {
    auto it = bdCampo.find(indice);
    if (it == bdCampo.end()) return;
    if (auto* caja = qobject_cast<QLineEdit*>(it->second)) LimitarAlCampo(caja, tamano);
}

QString frmEmpresas::Etiqueta(int indice) const {
    auto it = etiCampo.find(indice);
    return it == etiCampo.end() ? QString() : it->second->text();
}

bool frmEmpresas::ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                                 QString& resultado2) {
    return ElegirEnBuscar(this, tabla, campo1, campo2, resultado1, resultado2);
}

// Null on General and Configuración, whose pages are plain widgets. Callers use that to tell
// whether a figures tab is showing.
PestanaFicha* frmEmpresas::PestanaFigura() const { return qobject_cast<PestanaFicha*>(tabFichero->currentWidget()); }

void frmEmpresas::LimpiarFiguras() {
    for (int i = 2; i < tabFichero->count(); ++i)
        if (auto* f = qobject_cast<PestanaFicha*>(tabFichero->widget(i))) f->Limpiar();
}

void frmEmpresas::PermitirFiguras(bool permitidas) {
    for (int i = 2; i < tabFichero->count(); ++i) tabFichero->setTabEnabled(i, permitidas);
}

// Lets pending repaints through in the middle of longer work. Keys and clicks stay queued until
// later, so the user cannot start another command meanwhile.
void frmEmpresas::Repintar() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
