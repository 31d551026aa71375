/*
 * Builds the client window from two halves that meet at the box number: DatosClientes says which
 * field each box is stored in and how, and the constructor creates the boxes under the same
 * numbers. The layout shared with other parties comes from frmMaestroTercero, so what stands here
 * is the client's own boxes, captions and list entries. The constructor ends with Form_Load; from
 * then on the code reacts to events: starting values for a new client, bank data looked up when
 * the bank entity box is left, and the SMS buttons.
 */
#include "masters/clients/frmClientes.h"

#include "banking/BIC.h"
#include "calc/modFigurasClientes.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "masters/design/modDocumentosFicha.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace clientes;

namespace {

// The boxes that hold a code of another table, each with that table, its search hint and its F4
// caption. The constructor hands the list to the base window.
const std::vector<Codificado> kCodificados = {
    {kZona, QStringLiteral("Zonas"), QStringLiteral("Busca una zona"), QStringLiteral("  F4 Buscar Zona ")},
    {kRepresentante, QStringLiteral("Representantes"), QStringLiteral("Busca un representante"), QStringLiteral("  F4 Buscar Representante ")},
    {kFormaPago, QStringLiteral("Formas de Pago"), QStringLiteral("Busca una forma de pago"), QStringLiteral("  F4 Buscar Forma de Pago ")},
};

}  // namespace

DatosMaestro DatosClientes() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    d.textos = tercero::Textos(QStringLiteral("Clientes"), QStringLiteral("cliente "));
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("cliente"));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    const auto numero = [](int i, const char* campo, T tipo) { return CampoMaestro{i, QString::fromUtf8(campo), tipo}; };
    // With ceroComo set, Asignar writes 1 when the number in the box comes out as 0, so a cleared
    // tariff or copies box cannot store a 0.
    CampoMaestro tarifa = numero(kTarifa, "Tarifa", T::Entero);
    tarifa.ceroComo = 1;
    CampoMaestro copias = numero(kCopias, "Copias", T::Entero);
    copias.ceroComo = 1;
    // Takes a copy of the shared tax field and adds a letter to it. Letters and list entries are
    // matched by position, so "P" has to stay last here just as "Promotores 8%" is added last to
    // the entries in the constructor.
    CampoMaestro impuestos = CamposTercero({kImpuestos}, {}).front();
    impuestos.codigos << QStringLiteral("P");
    // The writing order of the record: boxes 0 to 22, the tax regime, 23 to
    // 36, the carriage, 37 to 44, then IBAN, BIC and the mandate date.
    d.campos = CamposTercero({kCodigo, kRazonSocial, kTitular, kDomicilio, kCodigoPostal, kPoblacion, kProvincia, kPais, kTelefono1,
                              kTelefono2, kFax, kEMail, kWeb, kNIF, kZona, kPersonaContacto, kTelefonoContacto, kRepresentante,
                              kArchivoImagen, kObservaciones, kTarifa, kTablaDescuento, kDescuentoPP, kImpuestos, kCopias, kFormaPago,
                              kDiaPago1, kDiaPago2, kBanco, kDomicilioBanco, kCodigoPostalBanco, kPoblacionBanco, kProvinciaBanco,
                              kPaisBanco, kEntidad, kSucursal, kDC, kCuenta, kPortes, kDomicilioEnvio, kCodigoPostalEnvio,
                              kPoblacionEnvio, kProvinciaEnvio, kPaisEnvio, kAntiguedad, kRiesgo, kAviso, kIBAN, kBIC, kFechaFirma},
                             {CampoCodigoOpcional(kZona, "Zona"), CampoCodigoOpcional(kRepresentante, "Representante"), tarifa, copias, impuestos,
                              CampoMaestro{kBIC, QStringLiteral("BIC"), T::Texto}, numero(kFechaFirma, "FechaFirma", T::Fecha)});
    return d;
}

frmClientes::frmClientes(QWidget* padre)
    : frmMaestroTercero({QStringLiteral("Clientes"), 2002, DatosClientes()},
                        {QStringLiteral("Ficha de Cliente"), QStringLiteral("ImagenCliente"),
                         QStringLiteral("Vista previa de la imagen del cliente"), kCodificados, kTarifa},
                        padre) {
    setObjectName(QStringLiteral("frmClientes"));

    // Tab 0: identity and contact, each telephone with its SMS button.
    QGridLayout* g = RejillaGeneral();
    // The callback both returns the new button for the layout and keeps it in btnSMS under its
    // telephone's box number, where btnSMS_Click looks it up.
    CrearContacto(g, 0, [this](int i) {
        return btnSMS[i] = CrearBoton(QStringLiteral("btnSMS_%1").arg(i), QStringLiteral("SMS"),
                                      QStringLiteral("Envía un sms al teléfono indicado"), [this, i] { btnSMS_Click(i); });
    });
    CrearCodigo(g, 7, kZona, QStringLiteral("Zona:"), 2);
    CrearPersonaContacto(g, 8);
    CrearCodigo(g, 9, kRepresentante, QStringLiteral("Representante:"), 6);
    CrearImagenYNotas(g, 10);
    // Has to follow CrearImagenYNotas, which sets up the image this pointer refers to.
    ImagenCliente = Imagen();
    EstablecerPrimerCampoGeneral(kTitular);

    // Tabs 1 and 2, made on their first use: invoicing and bank, shipping
    // and the rest; then the list tabs.
    AnadirDatosComercialesYVarios([this](QGridLayout* comerciales, QGridLayout* varios) {
        const auto entero = [this](int i, int longitud) { return CrearNumero(i, longitud, false); };
        // The inner callback refers to entero, a local of this builder, so it has to run before
        // CrearDatosComerciales returns. The grid that comes back takes the two mandate boxes in
        // its row 7.
        QGridLayout* b = CrearDatosComerciales(
            comerciales,
            [&](QGridLayout* f) {
                QLineEdit* tarifa = entero(kTarifa, 1);
                tarifa->setProperty("Tag", QStringLiteral("PRIMERO1"));
                Par(f, 0, 0, kTarifa, QStringLiteral("Tarifa (1-9):"), tarifa);
                Par(f, 0, 2, kTablaDescuento, QStringLiteral("Tabla Dto. (0-9):"), entero(kTablaDescuento, 1));
                Par(f, 1, 0, kDescuentoPP, QStringLiteral("Descuento P.P."), CrearNumero(kDescuentoPP, 6, true));
                Par(f, 1, 2, kCopias, QStringLiteral("Copias Impresora (1-9):"), entero(kCopias, 1));
            },
            2, tercero::EntradasImpuestos() << QStringLiteral("Promotores 8%"));
        Par(b, 7, 0, kBIC, QStringLiteral("BIC:"), CrearCaja(kBIC, 11));
        Par(b, 7, 2, kFechaFirma, QStringLiteral("Fecha Firma:"), CrearCaja(kFechaFirma, 10));
        CrearEnvioYVarios(varios);
    });
    // gModoB is read here, as the window is built, to choose the document classes.
    AnadirPestanasFiguras(figuras::CifrasClientes(), figuras::TitularCliente(), docsficha::ClasesClientes(gModoB), QStringLiteral("Cliente"),
                          QStringLiteral("Documentos del Cliente: "));

    // Comes last, when the boxes of the first tab exist and the later tabs have been announced.
    Form_Load();
}

void frmClientes::Registrar() {
    RegistrarVentana(QStringLiteral("frmClientes"), [](QWidget* padre) -> QWidget* { return new frmClientes(padre); });
}

// Both boxes start at 1, the same value Asignar would store for them in place of 0.
void frmClientes::ValoresNuevo() {
    PonerTexto(kTarifa, QStringLiteral("1"));
    PonerTexto(kCopias, QStringLiteral("1"));
}

// The base handling runs first, for every box. Leaving the bank entity box then fills in BIC and
// bank name, each one just when it is empty, so what the user typed is kept.
void frmClientes::bdCampo_LostFocus(int indice) {
    frmMaestroTercero::bdCampo_LostFocus(indice);
    if (indice != kEntidad) return;
    // Each lookup has its own Omitir, so a failure in the BIC lookup does not stop the bank name
    // from being tried.
    Omitir([&] {
        if (Texto(kBIC).isEmpty()) PonerTexto(kBIC, BuscaBIC(Texto(kEntidad), true));
    });
    Omitir([&] {
        if (Texto(kBanco).isEmpty()) PonerTexto(kBanco, BuscaNombreBanco(Texto(kEntidad)));
    });
}

void frmClientes::btnSMS_Click(int indice) {
    // at() throws for a number without a button instead of adding an empty entry to the map.
    QToolButton* b = btnSMS.at(indice);
    b->setDown(true);  // pressed while the SMS window is open
    AbrirEnvioSMS(Texto(indice), true);
    if (b) b->setDown(false);
}
