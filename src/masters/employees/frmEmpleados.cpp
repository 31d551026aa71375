/*
 * Builds the employee window on top of frmMaestro: a general tab laid out by hand in the
 * constructor, then tabs for statistics, accumulated figures and documents. Persona supplies the
 * image, mail, notes and IBAN controls, and the window passes it keys, enabling and boxes left.
 * The record cycle made in CrearCiclo works on that same Persona. The order of construction
 * matters: Persona first, then the boxes and their layout, then the tabs, and Form_Load at the
 * end.
 */
#include "masters/employees/frmEmpleados.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/modIconos.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modImagenes.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/FichaPersona.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanasPartes.h"

#include <QApplication>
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

using namespace empleados;

frmEmpleados::frmEmpleados(QWidget* padre) : frmMaestro({QStringLiteral("Empleados"), 3002, DatosEmpleados()}, padre) {
    setObjectName(QStringLiteral("frmEmpleados"));
    tabFichero->setTabText(0, QStringLiteral("Datos &Generales"));
    const auto entero = [&](int i, int longitud) { return CrearNumero(i, longitud, false); };
    // Made before the boxes: it is given only their numbers here, while its own buttons and image
    // must exist by the time the layout below places them.
    Persona = new FichaPersona(*this, {QStringLiteral("Empleados"), kArchivoImagen, kEMail, kEntidad, kSucursal, kDC, kCuenta, kIBAN,
                                           {kCodigoPostal, kProvincia, kNIF, kCodigoPostalBanco, kProvinciaBanco}},
                               QStringLiteral("ImagenEmpleado"), QStringLiteral("Vista previa de la imagen del empleado"));
    // These members point at the very widgets Persona made, so a change through either name is
    // seen through both.
    btnAbrir_18 = Persona->btnAbrir_18;
    btnEditar_18 = Persona->btnEditar_18;
    ImagenEmpleado = Persona->Imagen;
    btnAnotaciones = Persona->btnAnotaciones;
    cmdCalculoIban = Persona->cmdCalculoIban;

    // The boxes are made in the order Enter follows; the account boxes after
    // the notes, so Enter from Pais Banco reaches Observaciones.
    QGridLayout* g = RejillaGeneral();
    auto* personales = new QGroupBox(QStringLiteral("Datos Personales"), this);
    auto* p = new QGridLayout(personales);
    CrearDomicilio(p, {kDomicilio, kCodigoPostal, kPoblacion, kProvincia, kPais, kTelefono1, kTelefono2, kFax, kEMail});
    // Comes after CrearDomicilio, which is what makes the mail box, the last in its list.
    Persona->MarcarCorreo();
    Par(p, 5, 0, 14, QStringLiteral("N.I.F:"), CrearCaja(kNIF, 15));
    Par(p, 5, 2, 12, QStringLiteral("Antigüedad:"), CrearFecha(kAntiguedad));
    {
        auto* h = new QHBoxLayout;
        // The stretch of 1 gives the spare width to the file name, and the two buttons keep their
        // own size.
        h->addWidget(CrearCaja(kArchivoImagen, 100), 1);
        h->addWidget(btnAbrir_18);
        h->addWidget(btnEditar_18);
        p->addWidget(CrearEtiqueta(20, QStringLiteral("Archivo Imagen:")), 6, 0);
        p->addLayout(h, 6, 1, 1, 3);
    }
    {
        auto* h = new QHBoxLayout;
        QLineEdit* precio = CrearNumero(kPrecioHora, 14, true);
        h->addWidget(precio);
        etiEuro_16 = new QLabel(this);
        etiEuro_16->setObjectName(QStringLiteral("etiEuro_16"));
        // The flag is read while the window is being built, so the label starts out shown or
        // hidden by the value gDual has at that moment.
        etiEuro_16->setVisible(gDual);
        h->addWidget(etiEuro_16);
        const ImagenesMoneda moneda = CrearImagenesMoneda(this, kPrecioHora);
        h->addWidget(moneda.picEuro);
        h->addWidget(moneda.picPts);
        // Connected after etiEuro_16 exists, so the first change of the price already finds its
        // label.
        connect(precio, &QLineEdit::textChanged, this, [this] { PrecioCambiado(); });
        p->addWidget(CrearEtiqueta(15, QStringLiteral("Pr. Hora:")), 7, 0);
        p->addLayout(h, 7, 1);
    }
    Par(p, 7, 2, 80, QStringLiteral("N. Afiliación:"), CrearCaja(kAfiliacion, 15));
    Par(p, 8, 0, 16, QStringLiteral("Registro:"), CrearCaja(kRegistro, 25), 3);
    // Columns 1 and 3 hold the boxes and share the spare width equally. Columns 0 and 2 hold the
    // labels and do not grow.
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);
    g->addWidget(personales, 0, 0);

    g->addWidget(ImagenEmpleado, 0, 1, Qt::AlignTop);

    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), this);
    auto* b = new QGridLayout(bancarios);
    Par(b, 0, 0, 34, QStringLiteral("Banco:"), CrearCaja(kBanco, 40), 3);
    Par(b, 1, 0, 21, QStringLiteral("Domicilio:"), CrearCaja(kDomicilioBanco, 40), 3);
    Par(b, 2, 0, 81, QStringLiteral("Cod. Postal:"), entero(kCodigoPostalBanco, 5));
    Par(b, 2, 2, 13, QStringLiteral("Población:"), CrearCaja(kPoblacionBanco, 40));
    Par(b, 3, 0, 2, QStringLiteral("Provincia:"), CrearCaja(kProvinciaBanco, 25));
    Par(b, 3, 2, 19, QStringLiteral("País:"), CrearCaja(kPaisBanco, 25));
    g->addWidget(bancarios, 1, 0, 1, 2);

    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 3, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(kObservaciones), 4, 0, 1, 2);

    // The account: Entidad, D.C., Sucursal, Cuenta and the IBAN prefix, in this order of keys.
    {
        // The boxes are made in one order and placed in another, so the map keeps them by box
        // number in between. The account takes 4 + 4 + 2 + 10 = 20 digits, and the 4 characters of
        // the prefix complete the 24 of a Spanish IBAN.
        std::map<int, QLineEdit*> cuenta;
        for (auto [i, longitud] : {std::pair{kEntidad, 4}, std::pair{kDC, 2}, std::pair{kSucursal, 4}, std::pair{kCuenta, 10},
                                   std::pair{kIBAN, 4}})
            cuenta[i] = CrearCaja(i, longitud);
        auto* h = new QHBoxLayout;
        // The order seen on screen is that of a written IBAN: prefix, bank, branch, check digits,
        // account.
        for (auto [i, etiqueta, rotulo] : {std::tuple{kIBAN, 54, "IBAN:"}, std::tuple{kEntidad, 42, "Entidad:"},
                                           std::tuple{kSucursal, 40, "Sucursal:"}, std::tuple{kDC, 41, "D.C:"},
                                           std::tuple{kCuenta, 39, "Cuenta:"}}) {
            h->addWidget(CrearEtiqueta(etiqueta, QString::fromUtf8(rotulo)));
            h->addWidget(cuenta[i]);
        }
        h->addWidget(cmdCalculoIban);
        // The row sits inside the bank group although its boxes were made after the notes: the
        // grid alone decides where they appear.
        b->addLayout(h, 4, 0, 1, 4);
    }
    g->addWidget(btnAnotaciones, 3, 1, Qt::AlignRight);
    // Row 4 holds the notes, so they take the height left over when the window grows.
    g->setRowStretch(4, 1);
    EstablecerPrimerCampoGeneral(kDomicilio);

    // The figure tabs and the documents.
    const VinculoFicha vinculo = Vinculo(QString());
    // Both figure tabs start from the same PartesDeEmpleado definition, so a change there reaches
    // the statistics and the accumulated figures alike.
    Estadisticas = AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasPartes(vinculo, figuras::PartesDeEmpleado()), QStringLiteral("&Estadísticas"));
    Acumulados = AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosPartes(vinculo, figuras::PartesDeEmpleado()), QStringLiteral("&Acumulados"));
    DefinicionDocumentos documentos;
    documentos.clases = docsficha::ClasesEmpleados();
    documentos.campoTitular = QStringLiteral("Empleado");
    documentos.titulo = QStringLiteral("Documentos del Empleado: ");
    documentos.ordenPorDocumento = true;
    // The definition is moved into the tab, so every field of documentos has to be set above this
    // line and none read after it.
    Documentos = AnadirPestanaAlUsarla<PestanaDocumentos>(vinculo, std::move(documentos), QStringLiteral("&Documentos"));

    // Runs last, with Persona, the boxes and the tabs in place. Anything more the window needs
    // built belongs above it.
    Form_Load();
}

void frmEmpleados::Registrar() {
    RegistrarVentana(QStringLiteral("frmEmpleados"), [](QWidget* padre) -> QWidget* { return new frmEmpleados(padre); });
}

std::unique_ptr<CicloMaestro> frmEmpleados::CrearCiclo(DatosMaestro datos) {
    // Persona is dereferenced here, so the cycle can be made only once the constructor has created
    // it.
    return std::make_unique<CicloPersona>(*this, *Persona, std::move(datos), kAntiguedad, kArchivoImagen);
}

void frmEmpleados::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    // Persona's controls follow the base class's own. The test lets a call pass while Persona is
    // still null.
    if (Persona) Persona->Habilitar(habilitado);
}

// Text flows one way, from the price box to the label, so writing the label cannot set off this
// method again.
void frmEmpleados::PrecioCambiado() {
    // Followed on every change, the window's own writing included, also while hidden.
    if (etiEuro_16) etiEuro_16->setText(docsficha::TextoOtraMoneda(Texto(kPrecioHora)));
}

bool frmEmpleados::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    // Persona is asked first, and a key it takes, by returning true, does not reach frmMaestro.
    return (Persona && Persona->Tecla(tecla, mayusculas)) || frmMaestro::Form_KeyDown(tecla, mayusculas);
}

void frmEmpleados::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    // There is no null test here as there is in the methods above: the boxes are made after
    // Persona, so one of them cannot lose the focus before it exists.
    Persona->CampoDejado(indice);
    // The price alone is redone, after the base class and Persona have finished with the box. If
    // its text changes, textChanged fires and PrecioCambiado brings the label up to date.
    if (indice == kPrecioHora) RehacerNumero(indice);
}
