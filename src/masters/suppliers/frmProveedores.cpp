/*
 * Describes the supplier record and builds its window on the shared party frame. DatosProveedores
 * gives the base the wording, the protected code and the fields in writing order; the constructor
 * then places boxes under the same indices, so a field and its box meet through that number. The
 * general tab is filled at once, while the commercial and shipping tabs are filled by a callback
 * that runs on their first use, so their widgets may not exist before then. The discount arrows
 * work on the text of the discount box, so a step changes the same text that typing does.
 */
#include "masters/suppliers/frmProveedores.h"

#include "calc/modFigurasClientes.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/design/modDocumentosFicha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace proveedores;

// The field list is given in writing order by index. The two entries after it supply column name
// and type for boxes 17 and 14, which this module numbers itself in CajaProveedor; a further box
// of its own needs both an index in the first list and an entry in the second.
DatosMaestro DatosProveedores() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    d.textos = tercero::Textos(QStringLiteral("Proveedores"), QStringLiteral("proveedor "));
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("proveedor"));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    // The writing order of the record: the code, the name, the kind of
    // supplier, boxes 2 to 19, the discounts, the tax regime, 24 to 36, the
    // carriage, 37 to 44 and the IBAN.
    d.campos = CamposTercero({kCodigo, kRazonSocial, kTipoProveedor, kTitular, kDomicilio, kCodigoPostal, kPoblacion, kProvincia, kPais,
                              kTelefono1, kTelefono2, kFax, kEMail, kWeb, kNIF, kCodigoCliente, kPersonaContacto, kTelefonoContacto,
                              kArchivoImagen, kObservaciones, kTablaDescuento, kDescuentoPP, kImpuestos, kFormaPago, kDiaPago1, kDiaPago2,
                              kBanco, kDomicilioBanco, kCodigoPostalBanco, kPoblacionBanco, kProvinciaBanco, kPaisBanco, kEntidad,
                              kSucursal, kDC, kCuenta, kPortes, kDomicilioEnvio, kCodigoPostalEnvio, kPoblacionEnvio, kProvinciaEnvio,
                              kPaisEnvio, kAntiguedad, kRiesgo, kAviso, kIBAN},
                             {CampoMaestro{kTipoProveedor, QStringLiteral("Tipo Proveedor"), T::Texto},
                              CampoMaestro{kCodigoCliente, QStringLiteral("Codigo Cliente"), T::Texto}});
    return d;
}

frmProveedores::frmProveedores(QWidget* padre)
    : frmMaestroTercero({QStringLiteral("Proveedores"), 2003, DatosProveedores()},
                        {QStringLiteral("Ficha de Proveedor"),
                         QStringLiteral("ImagenProveedor"),
                         QStringLiteral("Vista previa de la imagen del proveedor"),
                         {{kFormaPago, QStringLiteral("Formas de Pago"), QStringLiteral("Busca una forma de pago"),
                           QStringLiteral("  F4 Buscar Forma de Pago ")}},
                         kTablaDescuento,
                         true,
                         kPaisBanco},
                        padre) {
    setObjectName(QStringLiteral("frmProveedores"));

    // Tab 0: the kind of supplier first, then identity and contact.
    QGridLayout* g = RejillaGeneral();
    // The row numbers depend on each other: the kind of supplier takes row 0, the contact block
    // starts at row 1, and rows 8, 9 and 10 follow it. A row inserted higher up means moving all
    // those below it.
    Par(g, 0, 0, kTipoProveedor, QStringLiteral("Tipo Proveedor:"), CrearCaja(kTipoProveedor, 40), 3);
    CrearContacto(g, 1);
    Par(g, 8, 0, kCodigoCliente, QStringLiteral("Codigo de Cliente:"), CrearCaja(kCodigoCliente, 12));
    CrearPersonaContacto(g, 9);
    CrearImagenYNotas(g, 10);
    ImagenProveedor = Imagen();
    EstablecerPrimerCampoGeneral(kTipoProveedor);

    // Tabs 1 and 2, made on their first use: invoicing and bank, shipping
    // and the rest; then the list tabs.
    AnadirDatosComercialesYVarios([this](QGridLayout* comerciales, QGridLayout* varios) {
        // This callback fills rows 0 and 1 of the grid it is handed: the discount class with its
        // arrows, then the prompt payment percentage.
        CrearDatosComerciales(
            comerciales,
            [&](QGridLayout* f) {
                // One position is enough, as the classes run from 0 to 9, the same range
                // updownCampo_Click keeps to.
                QLineEdit* tabla = CrearNumero(kTablaDescuento, 1, false);
                tabla->setProperty("Tag", QStringLiteral("PRIMERO1"));
                f->addWidget(CrearEtiqueta(kTablaDescuento, QStringLiteral("Tabla Dto. (0-9):")), 0, 0);
                auto* h = new QHBoxLayout;
                h->setSpacing(0);
                h->addWidget(tabla);
                // The member is set only here, so it stays null until the tab is first built; code
                // that uses it has to test for that.
                updownCampo = new QWidget(this);
                updownCampo->setObjectName(QStringLiteral("updownCampo"));
                auto* flechas = new QVBoxLayout(updownCampo);
                flechas->setContentsMargins(0, 0, 0, 0);
                flechas->setSpacing(0);
                for (auto [flecha, paso] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
                    auto* b = new QToolButton(updownCampo);
                    b->setArrowType(flecha);
                    // Without a focus policy, a click on an arrow does not take the focus from the
                    // box being edited.
                    b->setFocusPolicy(Qt::NoFocus);
                    b->setFixedSize(16, 10);
                    // The step is copied into the handler because the loop variable is gone by the
                    // time a click arrives: the up arrow keeps 1, the down arrow -1.
                    connect(b, &QToolButton::clicked, this, [this, paso = paso] { Proteger([&] { updownCampo_Click(paso); }); });
                    flechas->addWidget(b);
                }
                h->addWidget(updownCampo);
                h->addStretch();
                f->addLayout(h, 0, 1);
                f->addWidget(CrearEtiqueta(kDescuentoPP, QStringLiteral("Descuento P.P.")), 1, 0);
                auto* descuento = new QHBoxLayout;
                descuento->addWidget(CrearNumero(kDescuentoPP, 6, true));
                descuento->addWidget(new QLabel(QStringLiteral("%"), this));
                f->addLayout(descuento, 1, 1);
            },
            2, tercero::EntradasImpuestos());
        // Both tabs must be filled before the tab order is set, since the chain below starts at
        // kAviso and looks up boxes by index.
        CrearEnvioYVarios(varios);
        // The account row comes after every other field (IBAN, Cuenta, Sucursal,
        // D.C., Entidad): Enter in País goes on to the carriage (ultimoComercial).
        QWidget* antes = bdCampo.at(kAviso);
        // Each call puts one box right after the previous one, so carrying the last box forward in
        // antes builds the chain Aviso, IBAN, Cuenta, Sucursal, D.C., Entidad.
        for (int i : {kIBAN, kCuenta, kSucursal, kDC, kEntidad}) {
            QWidget::setTabOrder(antes, bdCampo.at(i));
            antes = bdCampo.at(i);
        }
    });
    AnadirPestanasFiguras(figuras::CifrasProveedores(), figuras::TitularProveedor(), docsficha::ClasesProveedores(gModoB),
                          QStringLiteral("Proveedor"), QStringLiteral("Documentos del Proveedor: "));

    // Form_Load comes last, when the general boxes are in place, and from this constructor, where
    // virtual calls already reach this class's overrides; during the base constructor they would
    // not.
    Form_Load();
}

// The sum is clamped, not wrapped: 9 with +1 stays 9, 0 with -1 stays 0, and 4 with +1 becomes 5.
// The focus then goes to the box, so typing can go on there.
void frmProveedores::updownCampo_Click(int paso) {
    const int valor = std::clamp(AEntero(Texto(kTablaDescuento)) + paso, 0, 9);
    PonerTexto(kTablaDescuento, QString::number(valor));
    Enfocar(kTablaDescuento);
}

void frmProveedores::HabilitarPropios(bool habilitado) {
    frmMaestroTercero::HabilitarPropios(habilitado);
    // The arrows do not exist until the commercial tab has been used, and this can be called
    // before that.
    if (updownCampo) updownCampo->setEnabled(habilitado);
}

void frmProveedores::Registrar() {
    RegistrarVentana(QStringLiteral("frmProveedores"), [](QWidget* padre) -> QWidget* { return new frmProveedores(padre); });
}
