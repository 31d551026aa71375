/*
 * Builds the agents' window on the master-window design: the general tab with personal and bank
 * data, then the tabs of figures and documents. A FichaPersona supplies the image, the buttons and
 * the bank account's helper, and the constructor places its widgets among the window's own boxes.
 * Afterwards enabling, keys and leaving a box pass through both frmMaestro and Persona, in an
 * order that each handler fixes. The record cycle works on the window and on Persona, so both have
 * to exist before it is made.
 */
#include "masters/agents/frmRepresentantes.h"

#include "calc/modFigurasClientes.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modImagenes.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/FichaPersona.h"
#include "masters/design/PestanaDocumentos.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

using namespace representantes;

frmRepresentantes::frmRepresentantes(QWidget* padre)
    : frmMaestro({QStringLiteral("Representantes"), 2004, DatosRepresentantes()}, padre) {
    setObjectName(QStringLiteral("frmRepresentantes"));
    tabFichero->setTabText(0, QStringLiteral("Datos &Generales"));
    const auto entero = [&](int i, int longitud) { return CrearNumero(i, longitud, false); };
    // Made before any layout, because the rows below place its buttons and image. The members
    // assigned next point to the same widgets, not to new ones.
    Persona = new FichaPersona(*this, {QStringLiteral("Representantes"), kArchivoImagen, kEMail, kEntidad, kSucursal, kDC, kCuenta, kIBAN,
                                           // The bank's postal code fills nothing: there is no bank province box.
                                           {kCodigoPostal, kProvincia, kNIF}},
                               QStringLiteral("ImagenRepresentante"), QStringLiteral("Vista previa de la imagen del representante"));
    btnAbrir_18 = Persona->btnAbrir_18;
    btnEditar_18 = Persona->btnEditar_18;
    ImagenRepresentante = Persona->Imagen;
    btnAnotaciones = Persona->btnAnotaciones;
    cmdCalculoIban = Persona->cmdCalculoIban;

    // Boxes in the order Enter follows: the bank account before the notes,
    // which close the record.
    QGridLayout* g = RejillaGeneral();
    auto* personales = new QGroupBox(QStringLiteral("Datos Personales"), this);
    auto* p = new QGridLayout(personales);
    CrearDomicilio(p, {kDomicilio, kCodigoPostal, kPoblacion, kProvincia, kPais, kTelefono1, kTelefono2, kFax, kEMail});
    // Follows CrearDomicilio, whose list of boxes includes the e-mail one.
    Persona->MarcarCorreo();
    Par(p, 5, 0, kNIF, QStringLiteral("N.I.F:"), CrearCaja(kNIF, 15));
    Par(p, 5, 2, kComision, QStringLiteral("% Comisión:"), CrearNumero(kComision, 6, true));
    p->addWidget(CrearEtiqueta(kAplicar, QStringLiteral("Aplicar comisión a:")), 6, 0);
    // Filled from the list that MostrarCampo checks stored values against, so entry 0 here is the
    // "Total" that ValoresNuevo selects.
    comAplicar = CrearLista(kAplicar, QStringLiteral("comAplicar"), BasesComision());
    p->addWidget(comAplicar, 6, 1);
    Par(p, 6, 2, kAntiguedad, QStringLiteral("Antigüedad:"), CrearFecha(kAntiguedad));
    {
        auto* h = new QHBoxLayout;
        h->addWidget(CrearCaja(kArchivoImagen, 100), 1);
        h->addWidget(btnAbrir_18);
        h->addWidget(btnEditar_18);
        p->addWidget(CrearEtiqueta(40, QStringLiteral("Arch. Imagen:")), 7, 0);
        // The box and its two buttons share one cell spanning columns 1 to 3, beside the label in
        // column 0.
        p->addLayout(h, 7, 1, 1, 3);
    }
    // Columns 1 and 3 hold the boxes and share the spare width; the labels in 0 and 2 take only
    // what they need.
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);
    g->addWidget(personales, 0, 0);

    g->addWidget(ImagenRepresentante, 0, 1, Qt::AlignTop);

    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), this);
    auto* b = new QGridLayout(bancarios);
    Par(b, 0, 0, kBanco, QStringLiteral("Banco:"), CrearCaja(kBanco, 40), 3);
    Par(b, 1, 0, kDomicilioBanco, QStringLiteral("Domicilio:"), CrearCaja(kDomicilioBanco, 40), 3);
    Par(b, 2, 0, kCodigoPostalBanco, QStringLiteral("Cod. Postal:"), entero(kCodigoPostalBanco, 5));
    Par(b, 2, 2, kPoblacionBanco, QStringLiteral("Población:"), CrearCaja(kPoblacionBanco, 40));
    {
        auto* h = new QHBoxLayout;
        // The account on one line, in reading order: 4 + 4 + 4 + 2 + 10 = 24 characters, the
        // length of a Spanish IBAN. The prefix comes first here although DatosRepresentantes
        // writes it last, so the two orders are independent.
        for (auto [i, rotulo, longitud] : {std::tuple{kIBAN, "IBAN:", 4}, std::tuple{kEntidad, "Entidad:", 4},
                                           std::tuple{kSucursal, "Sucursal:", 4}, std::tuple{kDC, "D.C:", 2},
                                           std::tuple{kCuenta, "Cuenta:", 10}}) {
            h->addWidget(CrearEtiqueta(i, QString::fromUtf8(rotulo)));
            h->addWidget(CrearCaja(i, longitud));
        }
        h->addWidget(cmdCalculoIban);
        b->addLayout(h, 3, 0, 1, 4);
    }
    g->addWidget(bancarios, 1, 0, 1, 2);

    g->addWidget(CrearEtiqueta(kObservaciones, QStringLiteral("Observaciones:")), 2, 0, Qt::AlignTop);
    g->addWidget(btnAnotaciones, 2, 1, Qt::AlignRight);
    g->addWidget(CrearNotas(kObservaciones), 3, 0, 1, 2);
    // The notes' row takes the spare height, so the groups above keep theirs when the window
    // grows.
    g->setRowStretch(3, 1);
    // The address is the first box made for this tab; the code and the name are not among those
    // created above.
    EstablecerPrimerCampoGeneral(kDomicilio);

    // The figure tabs and the documents, on the documents whose own header names the agent.
    const VinculoFicha vinculo = Vinculo(QString());
    const figuras::Cifras& cifras = figuras::CifrasRepresentantes();
    // Both figure tabs take the same set of figures and the same kind of holder, so they have to
    // be changed together.
    Estadisticas = AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasDeCifras(vinculo, cifras, figuras::TitularRepresentante()), QStringLiteral("&Estadísticas"));
    Acumulados = AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosDeCifras(vinculo, cifras, figuras::TitularRepresentante()), QStringLiteral("&Acumulados"));
    DefinicionDocumentos documentos;
    documentos.clases = docsficha::ClasesRepresentantes(gModoB);
    documentos.campoTitular = QStringLiteral("Representante");
    documentos.titulo = QStringLiteral("Documentos del Representante: ");
    documentos.ordenPorDocumento = true;
    // One width for both amount columns, 2100 twips with gDual set and 1100 without. It is read
    // while the window is being built, so a later change of gDual leaves these columns as they
    // are.
    const ui::Longitud ancho = ui::Twips(gDual ? 2100 : 1100);
    documentos.columnas = {{QStringLiteral("Documento"), ui::Twips(1800), false}, {QStringLiteral("Numero"), ui::Twips(850), true},
                           {QStringLiteral("Fecha"), ui::Twips(1050), false},     {QStringLiteral("Obra"), ui::Twips(2100), false},
                           {QStringLiteral("% Comisión"), ui::Twips(1000), true}, {QStringLiteral("Importe"), ancho, true},
                           {QStringLiteral("Imp. Total"), ancho, true}};
    // Counted from 0, position 5 is "Importe": Documento 0, Numero 1, Fecha 2, Obra 3, % Comisión
    // 4. A column inserted before it shifts that number.
    documentos.columnaCifra = 5;
    // The request arrives const, so a copy gets the commissions turned on. The function captures
    // nothing of the window and depends only on the request it is given.
    documentos.calcular = [](const docsficha::PeticionDocumentos& peticion) {
        docsficha::PeticionDocumentos p = peticion;
        p.comisiones = true;
        return docsficha::CalcularDocumentos(p);
    };
    // The definition is moved into the tab, so everything in it has to be set before this call.
    Documentos = AnadirPestanaAlUsarla<PestanaDocumentos>(vinculo, std::move(documentos), QStringLiteral("&Documentos"));

    // Comes last, when boxes, tabs and Persona exist. Called from this constructor's body, it also
    // reaches this class's overrides, which frmMaestro's own constructor could not.
    Form_Load();
}

// Stores a way to make the window under its name; no window exists until that function is called,
// and each call makes a new one with the given parent.
void frmRepresentantes::Registrar() {
    RegistrarVentana(QStringLiteral("frmRepresentantes"), [](QWidget* padre) -> QWidget* { return new frmRepresentantes(padre); });
}

// The cycle gets this window as its view and Persona as its image view, both by reference, so
// Persona must already be made here and the two must last as long as the cycle uses them.
std::unique_ptr<CicloMaestro> frmRepresentantes::CrearCiclo(DatosMaestro datos) {
    return std::make_unique<CicloRepresentantes>(*this, *Persona, std::move(datos));
}

// The test covers a call that comes before the constructor has made Persona; then only the base
// class's part is done.
void frmRepresentantes::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    if (Persona) Persona->Habilitar(habilitado);
}

// Persona sees the key first, and one it accepts does not reach frmMaestro.
bool frmRepresentantes::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    return (Persona && Persona->Tecla(tecla, mayusculas)) || frmMaestro::Form_KeyDown(tecla, mayusculas);
}

// The base class handles the box first, then Persona. The commission's number is redone last, so
// it works on what those two steps left in the box.
void frmRepresentantes::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    Persona->CampoDejado(indice);
    if (indice == kComision) RehacerNumero(indice);
}
