/*
 * Builds the works window on the master-window base: the constructor lays out the boxes, adds the
 * figure and document tabs and ends with Form_Load. User actions arrive through Form_KeyDown,
 * eventFilter and the buttons, and bdCampo_LostFocus runs the checks as the focus leaves a box.
 * The client hint needs both ends: eventFilter starts timerBuscar when the client box gains the
 * focus, and bdCampo_LostFocus stops it. closeEvent sets cerrando_, which silences those checks
 * while the window closes.
 */
#include "masters/works/frmObras.h"

#include "calc/modFigurasObras.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modImagenes.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/ImagenFicha.h"
#include "masters/design/PestanaDocumentos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace obras;

namespace {

const QString kPistaCliente = QStringLiteral("  F4 Buscar Cliente ");

}  // namespace

DefinicionEstadisticas EstadisticasObra(const VinculoFicha& vinculo) {
    DefinicionEstadisticas d;
    d.columnas = [] {
        return std::vector<figuras::Columna>{{QStringLiteral("Concepto"), ui::Twips(3000), false}, {QStringLiteral("Importe"), ui::Twips(2300), true}};
    };
    // The link is captured by copy because the calculation runs after this function has returned;
    // the options are worked out from it at each request.
    d.calcular = [vinculo](const PeticionEstadisticas& p, figuras::Tabla& t) {
        figuras::CalcularEstadisticasObra(OpcionesEstadisticasDe(vinculo, p), t);
    };
    return d;
}

DefinicionAcumulados AcumuladosObra(const VinculoFicha& vinculo) {
    DefinicionAcumulados d;
    d.columnas = {{QStringLiteral("Mes y Año"), {}, false}};
    // The amount columns depend on gModoB as it stands when the definition is built; a later
    // change does not reach a window already made.
    const QStringList columnas = figuras::ColumnasAcumuladosObra(gModoB);
    for (int i = 0; i < columnas.size(); ++i) {
        d.columnas.push_back({columnas[i], ui::Twips(2300), true});
        // The series points at its column in the table, where column 0 is the month: the first
        // amount, i = 0, is drawn from column 1.
        d.grafico.emplace_back(columnas[i], i + 1);
    }
    d.calcular = [vinculo](const PeticionAcumulados& p, figuras::Tabla& t) {
        figuras::CalcularAcumuladosObra(OpcionesAcumuladosDe(vinculo, p), t);
    };
    return d;
}


frmObras::frmObras(QWidget* padre) : frmMaestro({QStringLiteral("Obras"), 3001, DatosObras()}, padre) {
    setObjectName(QStringLiteral("frmObras"));
    tabFichero->setTabText(0, QStringLiteral("Datos &Generales"));
    const auto boton = [this](const char* nombre, const char* texto, const char* consejo, std::function<void()> accion) {
        return BotonLateral(this, QString::fromUtf8(nombre), QString::fromUtf8(texto), QString::fromUtf8(consejo), std::move(accion));
    };

    // The boxes are made in the order Enter follows: the field table's.
    QGridLayout* g = RejillaGeneral();
    {
        QLineEdit* cliente = CrearNumero(kCliente, 6, false, false);
        cliente->setMaximumWidth(70);
        // Lets eventFilter see the focus enter this box, which is what starts the F4 hint.
        cliente->installEventFilter(this);
        btnBuscar_2 = boton("btnBuscar_2", "...", "Busca un cliente", [this] { btnBuscar_Click(); });
        etiNombre_2 = new QLabel(this);
        etiNombre_2->setObjectName(QStringLiteral("etiNombre_2"));
        etiNombre_2->setFrameShape(QFrame::Panel);
        etiNombre_2->setFrameShadow(QFrame::Sunken);
        auto* h = new QHBoxLayout;
        h->addWidget(cliente);
        h->addWidget(btnBuscar_2);
        h->addWidget(etiNombre_2, 1);
        g->addWidget(CrearEtiqueta(23, QStringLiteral("Cliente:")), 0, 0);
        g->addLayout(h, 0, 1, 1, 3);
    }
    Par(g, 1, 0, 13, QStringLiteral("Razón Social:"), CrearCaja(kRazonSocial, 40), 3);
    Par(g, 2, 0, 3, QStringLiteral("Domicilio:"), CrearCaja(kDomicilio, 40), 3);
    Par(g, 3, 0, 4, QStringLiteral("Cod. Postal:"), CrearNumero(kCodigoPostal, 5, false, false));
    Par(g, 3, 2, 5, QStringLiteral("Población:"), CrearCaja(kPoblacion, 40));
    Par(g, 4, 0, 6, QStringLiteral("Provincia:"), CrearCaja(kProvincia, 25));
    Par(g, 4, 2, 7, QStringLiteral("País:"), CrearCaja(kPais, 25));
    Par(g, 5, 0, 8, QStringLiteral("Telefono 1:"), CrearCaja(kTelefono1, 17));
    Par(g, 5, 2, 9, QStringLiteral("Telefono 2:"), CrearCaja(kTelefono2, 17));
    Par(g, 6, 0, 10, QStringLiteral("Fax:"), CrearCaja(kFax, 17));
    QLineEdit* correo = CrearCaja(kEMail, 50);
    correo->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    correo->setCursor(Qt::PointingHandCursor);
    Par(g, 6, 2, 11, QStringLiteral("E-Mail:"), correo);
    Par(g, 7, 0, 12, QStringLiteral("Fecha Inicio:"), CrearFecha(kFechaInicio));
    Par(g, 8, 0, 2, QStringLiteral("Persona Contacto:"), CrearCaja(kPersonaContacto, 40), 3);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(CrearCaja(kArchivoImagen, 100), 1);
        btnAbrir_18 = boton("btnAbrir_18", "...", "Busca un archivo de imagen", [this] { btnAbrir_Click(); });
        btnEditar_18 = boton("btnEditar_18", "Editar", "Edita el archivo de imagen", [this] { btnEditar_Click(); });
        h->addWidget(btnAbrir_18);
        h->addWidget(btnEditar_18);
        g->addWidget(CrearEtiqueta(20, QStringLiteral("Archivo Imagen:")), 9, 0);
        g->addLayout(h, 9, 1, 1, 3);
    }
    ImagenObra = CrearVistaImagen(this, QStringLiteral("ImagenObra"), QStringLiteral("Vista previa de la imagen de la obra"));
    // The preview takes a fifth column beside the first six rows, so the pairs of boxes keep
    // columns 0 to 3.
    g->addWidget(ImagenObra, 0, 4, 6, 1, Qt::AlignTop);
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), this);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    // Clicking the button leaves the focus in the box being edited.
    btnAnotaciones->setFocusPolicy(Qt::NoFocus);
    connect(btnAnotaciones, &QPushButton::clicked, this, [this] { Proteger([&] { btnAnotaciones_Click(); }); });
    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 10, 0, Qt::AlignTop);
    g->addWidget(btnAnotaciones, 10, 4, Qt::AlignRight);
    g->addWidget(CrearNotas(kObservaciones), 11, 0, 1, 5);
    // The notes take the spare height when the window grows; the rows above keep theirs.
    g->setRowStretch(11, 1);
    EstablecerPrimerCampoGeneral(kCliente);

    // The figure tabs and the documents.
    const VinculoFicha vinculo = Vinculo(QString());
    Estadisticas = AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasObra(vinculo), QStringLiteral("&Estadísticas"));
    Acumulados = AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosObra(vinculo), QStringLiteral("&Acumulados"));
    DefinicionDocumentos documentos;
    // As with the monthly figures, gModoB is read once, while the window is being made.
    documentos.clases = docsficha::ClasesObras(gModoB);
    documentos.campoTitular = QStringLiteral("Obra");
    documentos.conObras = false;
    documentos.titulo = QStringLiteral("Documentos de la Obra: ");
    documentos.ordenPorDocumento = true;
    // The amount column is 2100 twips wide when gDual is set and 1100 when it is not.
    documentos.columnas = {{QStringLiteral("Documento"), ui::Twips(1800), false},
                           {QStringLiteral("Numero"), ui::Twips(850), true},
                           {QStringLiteral("Fecha/Vencimiento"), ui::Twips(1600), false},
                           {QStringLiteral("Cliente/Proveedor"), ui::Twips(2100), false},
                           {QStringLiteral("Importe"), ui::Twips(gDual ? 2100 : 1100), true}};
    Documentos = AnadirPestanaAlUsarla<PestanaDocumentos>(vinculo, std::move(documentos), QStringLiteral("&Documentos"));

    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar_2"));
    // The hint is written again four times a second while the client box has the focus, so another
    // message on the status line does not replace it for long.
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [] { EscribirMensajeEstado(kPistaCliente); });

    // Comes after the boxes, tabs and timer are made, since the display and focus handlers use
    // them without testing for null.
    Form_Load();
}

void frmObras::Registrar() {
    RegistrarVentana(QStringLiteral("frmObras"), [](QWidget* padre) -> QWidget* { return new frmObras(padre); });
}

std::unique_ptr<CicloMaestro> frmObras::CrearCiclo(DatosMaestro datos) {
    // The window passes itself twice, as the master view and as the image view. The callback
    // captures this, so the cycle must not call it once the window is gone.
    return std::make_unique<CicloConImagen>(*this, *this, std::move(datos), kArchivoImagen, kFechaInicio,
                                            [this] { MostrarCliente(); });
}

void frmObras::MostrarCliente() {
    // The client's name only, or the not-found warning; the work's own Razon Social is not touched.
    etiNombre_2->setText(
        DescripcionCodigo(QStringLiteral("Clientes"), db::Valor::Largo(ALargo(Texto(kCliente))), QStringLiteral("Razon Social"), false, true));
}

// The result goes back to the cycle, which reports a failure; leaving the image box goes through
// MostrarImagenFicha instead.
bool frmObras::MostrarImagen(const QString& fichero) { return CargarImagen(ImagenObra, fichero); }

void frmObras::LimpiarPestanas() {
    frmMaestro::LimpiarPestanas();
    etiNombre_2->clear();
    // A record about to be shown keeps the picture until its own is read.
    if (!Ciclo().hay_registros()) ImagenObra->clear();
}

// The base knows the record's boxes; the controls this class makes for itself are listed here, and
// a new one left out would not follow the record's state.
void frmObras::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    for (QWidget* w : std::initializer_list<QWidget*>{etiNombre_2, btnBuscar_2, btnAbrir_18, btnEditar_18, ImagenObra, btnAnotaciones})
        w->setEnabled(habilitado);
}

// Both the button beside the client box and F4 end here, so the look-up is set up in one place.
void frmObras::btnBuscar_Click() {
    AbrirBuscar(bdCampo[kCliente], etiNombre_2, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
}

// Returns true when the key has been dealt with. F4 outside the client box returns false at once,
// without reaching the base's handling.
bool frmObras::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    if (tecla == Qt::Key_F4) {
        // The client look-up, whatever the modifiers, from the client box only.
        if (QApplication::focusWidget() != bdCampo[kCliente]) return false;
        btnBuscar_Click();
        return true;
    }
    // Taken, not passed on: a key the box ignores comes back to the window
    // from its parent, and would open the notes twice.
    if (mayusculas == Qt::NoModifier && tecla == Qt::Key_F10) {
        btnAnotaciones_Click();
        return true;
    }
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

// Acts on the event without consuming it: the base's filter still receives it and decides the
// result.
bool frmObras::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == bdCampo[kCliente]) {
        EscribirMensajeEstado(kPistaCliente);
        timerBuscar->start();
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        // The address is read from the box at the moment of the double click, so an edit not yet
        // saved is used too.
        if (o == bdCampo[kEMail]) Omitir([&] { AbrirConShell(QStringLiteral("mailto:") + Texto(kEMail)); });
        else if (o == ImagenObra) Omitir([&] { btnEditar_Click(); });
    }
    return frmMaestro::eventFilter(o, e);
}

void frmObras::closeEvent(QCloseEvent* e) {
    // Set before the base runs, because closing moves the focus out of the current box and would
    // set off its check.
    cerrando_ = true;
    frmMaestro::closeEvent(e);
    // A close that was refused leaves the window in use, so the checks must work again; after an
    // accepted one they stay off.
    cerrando_ = e->isAccepted();
}

void frmObras::bdCampo_LostFocus(int indice) {
    // Skips the base's handling as well as the checks below.
    if (cerrando_) return;
    frmMaestro::bdCampo_LostFocus(indice);
    switch (indice) {
    case kCliente:
        Omitir([&] { ComprobarCodigo(bdCampo[kCliente], etiNombre_2, QStringLiteral("Clientes"), QStringLiteral("Razon Social")); });
        // Without this the next tick, at most 250 ms later, would write the hint back over the
        // cleared line.
        timerBuscar->stop();
        LimpiarMensajeEstado();
        break;
    case kCodigoPostal:
        ProvinciaSiSeComprueba(bdCampo[kCodigoPostal], bdCampo[kProvincia]);
        break;
    case kArchivoImagen:
        MostrarImagenFicha(ImagenObra, Texto(kArchivoImagen));
        break;
    default:
        break;
    }
}

void frmObras::btnAnotaciones_Click() { AbrirAnotacionesFicha(QStringLiteral("Obras"), Texto(kCodigo)); }

void frmObras::btnAbrir_Click() {
    const QString fichero = ElegirArchivoImagen(Texto(kArchivoImagen));
    // With no file chosen, the box and the preview stay as they were.
    if (fichero.isEmpty()) return;
    PonerTexto(kArchivoImagen, fichero);
    Enfocar(kArchivoImagen);
    // The focus has just been put in this box, so no loss of focus follows by itself; the handler
    // is called directly to refresh the preview from the new path.
    bdCampo_LostFocus(kArchivoImagen);
}

void frmObras::btnEditar_Click() { EditarArchivoImagen(Texto(kArchivoImagen)); }
