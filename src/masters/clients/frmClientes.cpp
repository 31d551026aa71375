#include "masters/clients/frmClientes.h"

#include "banking/BIC.h"
#include "banking/iban.h"
#include "core/Opciones.h"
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
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modImagenes.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "calc/modFigurasClientes.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/ImagenFicha.h"
#include "masters/design/PestanaDocumentos.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"

#include <QComboBox>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

using namespace clientes;

namespace {

struct Codificado {
    int caja;
    const char* tabla;
    const char* consejo;
    const char* pista;
};

// The boxes that hold a code of another table, with their look-up.
const Codificado kCodificados[] = {
    {kZona, "Zonas", "Busca una zona", "  F4 Buscar Zona "},
    {kRepresentante, "Representantes", "Busca un representante", "  F4 Buscar Representante "},
    {kFormaPago, "Formas de Pago", "Busca una forma de pago", "  F4 Buscar Forma de Pago "},
};

const Codificado* CodificadoDe(int caja) {
    for (const Codificado& c : kCodificados)
        if (c.caja == caja) return &c;
    return nullptr;
}

QString Opcion(const char* clave, const char* defecto) {
    const QString v = LeerOpcion(QString::fromLatin1(clave));
    return v.isEmpty() ? QString::fromLatin1(defecto) : v;
}

}  // namespace

QStringList EntradasImpuestos() {
    const QString i1 = Opcion("TextoImpuesto1", "IVA");
    const QString i2 = Opcion("TextoImpuesto2", "RE");
    return {QStringLiteral("Exento"), QStringLiteral("Solo ") + i1, i1 + QStringLiteral(" + ") + i2, QStringLiteral("Promotores 8%")};
}

DatosMaestro DatosClientes() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    d.textos = {QStringLiteral("Clientes"), QStringLiteral("cliente "), QStringLiteral("del "),    QStringLiteral("un "),
                QStringLiteral("el "),      QStringLiteral("mostrado "), QStringLiteral("primer "), QStringLiteral("ultimo "),
                QStringLiteral("nuevo "),   QStringLiteral("Codigo")};
    d.mensajeModificado = QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    const auto texto = [](int i, const char* campo) { return CampoMaestro{i, QString::fromUtf8(campo), T::Texto}; };
    const auto numero = [](int i, const char* campo, T tipo, int formato = kSinTipo) {
        CampoMaestro c{i, QString::fromUtf8(campo), tipo};
        c.formato = formato;
        return c;
    };
    constexpr int kPostal = 99;  // five digits with leading zeros
    CampoMaestro tarifa = numero(kTarifa, "Tarifa", T::Entero);
    tarifa.ceroComo = 1;
    CampoMaestro copias = numero(kCopias, "Copias", T::Entero);
    copias.ceroComo = 1;
    CampoMaestro impuestos{kImpuestos, QStringLiteral("Impuestos"), T::ListaLetra};
    impuestos.codigos = {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("P")};
    impuestos.entradaOtro = -1;  // another letter keeps the choice and is not rewritten
    impuestos.entradaLimpia = 1;
    CampoMaestro portes{kPortes, QStringLiteral("Portes"), T::ListaLetra};
    portes.codigos = {QStringLiteral("D"), QStringLiteral("P")};
    portes.entradaOtro = 1;
    portes.entradaLimpia = 0;
    // The writing order of the record: boxes 0 to 22, the tax regime, 23 to
    // 36, the carriage, 37 to 44, then IBAN, BIC and the mandate date.
    d.campos = {numero(kCodigo, "Codigo", T::Largo),
                texto(kRazonSocial, "Razon Social"),
                texto(kTitular, "Titular"),
                texto(kDomicilio, "Domicilio"),
                numero(kCodigoPostal, "Codigo Postal", T::Largo, kPostal),
                texto(kPoblacion, "Poblacion"),
                texto(kProvincia, "Provincia"),
                texto(kPais, "Pais"),
                texto(kTelefono1, "Telefono 1"),
                texto(kTelefono2, "Telefono 2"),
                texto(kFax, "Fax"),
                texto(kEMail, "E-Mail"),
                texto(kWeb, "Web"),
                texto(kNIF, "NIF"),
                numero(kZona, "Zona", T::Largo),
                texto(kPersonaContacto, "Persona Contacto"),
                texto(kTelefonoContacto, "Telefono Contacto"),
                numero(kRepresentante, "Representante", T::Largo),
                texto(kArchivoImagen, "Archivo Imagen"),
                texto(kObservaciones, "Observaciones"),
                tarifa,
                numero(kTablaDescuento, "Tabla Descuento", T::Entero),
                numero(kDescuentoPP, "Descuento PP", T::Single),
                impuestos,
                copias,
                numero(kFormaPago, "Forma de Pago", T::Largo),
                numero(kDiaPago1, "Dia Pago 1", T::Entero),
                numero(kDiaPago2, "Dia Pago 2", T::Entero),
                texto(kBanco, "Banco"),
                texto(kDomicilioBanco, "Domicilio Banco"),
                numero(kCodigoPostalBanco, "Codigo Postal Banco", T::Largo, kPostal),
                texto(kPoblacionBanco, "Poblacion Banco"),
                texto(kProvinciaBanco, "Provincia Banco"),
                texto(kPaisBanco, "Pais Banco"),
                texto(kEntidad, "Entidad"),
                texto(kSucursal, "Sucursal"),
                texto(kDC, "DC"),
                texto(kCuenta, "Cuenta"),
                portes,
                texto(kDomicilioEnvio, "Domicilio Envio"),
                numero(kCodigoPostalEnvio, "Codigo Postal Envio", T::Largo, kPostal),
                texto(kPoblacionEnvio, "Poblacion Envio"),
                texto(kProvinciaEnvio, "Provincia Envio"),
                texto(kPaisEnvio, "Pais Envio"),
                numero(kAntiguedad, "Antiguedad", T::Fecha),
                numero(kRiesgo, "Riesgo", T::Single),
                texto(kAviso, "Aviso"),
                texto(kIBAN, "IBAN"),
                texto(kBIC, "BIC"),
                numero(kFechaFirma, "FechaFirma", T::Fecha)};
    return d;
}

namespace {

// The client's values in the design's record cycle.
class CicloClientes : public CicloMaestro {
public:
    CicloClientes(frmClientes& ventana, DatosMaestro datos) : CicloMaestro(ventana, std::move(datos)), ventana_(ventana) {}

protected:
    bool CamposValidos() override { return FechasValidas(); }
    void ValoresNuevo() override {
        ventana_.ImagenCliente->clear();
        vista_.PonerTexto(kTarifa, QStringLiteral("1"));
        vista_.PonerTexto(kTablaDescuento, QStringLiteral("0"));
        vista_.PonerTexto(kDescuentoPP, FormatearValor(db::Valor(0), 4));
        vista_.ElegirEntrada(kImpuestos, 1);
        vista_.PonerTexto(kCopias, QStringLiteral("1"));
        vista_.ElegirEntrada(kPortes, 0);
        vista_.PonerTexto(kAntiguedad, FormatearValor(db::Valor(QDate::currentDate())));
    }
    void MostrarCampo(const CampoMaestro& c, const db::Valor& valor) override {
        // A regime letter no entry stands for selects none, so that a save
        // keeps it instead of writing the regime of the client shown before.
        if (c.indice == kImpuestos && !c.codigos.contains(valor.EsNuloOVacio() ? QString() : valor.Texto())) {
            vista_.ElegirEntrada(kImpuestos, -1);
            return;
        }
        CicloMaestro::MostrarCampo(c, valor);
    }
    void MostrarCampos() override {
        CicloMaestro::MostrarCampos();
        ventana_.MostrarNombres();
        // A picture that cannot be read is reported; the record stays shown.
        ventana_.MostrarImagen(vista_.Texto(kArchivoImagen));
    }

private:
    frmClientes& ventana_;
};

}  // namespace

frmClientes::frmClientes(QWidget* padre) : frmMaestro({QStringLiteral("Clientes"), 2002, DatosClientes()}, padre) {
    setObjectName(QStringLiteral("frmClientes"));
    etiCampo[kRazonSocial]->setText(QStringLiteral("Razón Social:"));
    tabFichero->setTabText(0, QStringLiteral("Datos &Generales"));

    const auto caja = [&](int i, int longitud) {
        QLineEdit* c = CrearCaja(i, longitud);
        return c;
    };
    const auto entero = [&](int i, int longitud) { return CrearNumero(i, longitud, false); };
    const auto par = [&](QGridLayout* g, int fila, int columna, int i, const QString& rotulo, QWidget* control, int ancho = 1) {
        g->addWidget(CrearEtiqueta(i, rotulo), fila, columna);
        g->addWidget(control, fila, columna + 1, 1, ancho);
    };
    const auto nombre = [&](int i) {
        auto* e = new QLabel(this);
        e->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        e->setFrameShape(QFrame::Panel);
        e->setFrameShadow(QFrame::Sunken);
        etiNombre[i] = e;
        return e;
    };
    // A side button that takes no focus; its click runs under the error trap.
    const auto boton = [&](const QString& nombre, const QString& texto, const QString& consejo, std::function<void()> accion) {
        return BotonLateral(this, nombre, texto, consejo, std::move(accion));
    };
    const auto buscar = [&](int i) {
        return btnBuscar[i] = boton(QStringLiteral("btnBuscar_%1").arg(i), QStringLiteral("..."),
                                    QString::fromUtf8(CodificadoDe(i)->consejo), [this, i] { Buscar(i); });
    };
    const auto sms = [&](int i) {
        return btnSMS[i] = boton(QStringLiteral("btnSMS_%1").arg(i), QStringLiteral("SMS"),
                                 QStringLiteral("Envía un sms al teléfono indicado"), [this, i] { btnSMS_Click(i); });
    };
    const auto codigo = [&](QGridLayout* g, int fila, int i, const QString& rotulo, int longitud) {
        QLineEdit* c = entero(i, longitud);
        c->setMaximumWidth(70);
        g->addWidget(CrearEtiqueta(i, rotulo), fila, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(c);
        h->addWidget(buscar(i));
        h->addWidget(nombre(i), 1);
        g->addLayout(h, fila, 1, 1, 3);
    };

    // Tab 0: identity and contact.
    QGridLayout* g = RejillaGeneral();
    par(g, 0, 0, kTitular, QStringLiteral("Titular:"), caja(kTitular, 40), 3);
    par(g, 1, 0, kDomicilio, QStringLiteral("Domicilio:"), caja(kDomicilio, 40), 3);
    par(g, 2, 0, kCodigoPostal, QStringLiteral("Cod. Postal:"), entero(kCodigoPostal, 5));
    par(g, 2, 2, kPoblacion, QStringLiteral("Población:"), caja(kPoblacion, 40));
    par(g, 3, 0, kProvincia, QStringLiteral("Provincia:"), caja(kProvincia, 25));
    par(g, 3, 2, kPais, QStringLiteral("País:"), caja(kPais, 25));
    const auto telefono = [&](int fila, int columna, int i, const QString& rotulo) {
        g->addWidget(CrearEtiqueta(i, rotulo), fila, columna);
        auto* h = new QHBoxLayout;
        h->addWidget(caja(i, 17), 1);
        h->addWidget(sms(i));
        g->addLayout(h, fila, columna + 1);
    };
    telefono(4, 0, kTelefono1, QStringLiteral("Telefono 1:"));
    telefono(4, 2, kTelefono2, QStringLiteral("Telefono 2:"));
    telefono(5, 0, kFax, QStringLiteral("Fax:"));
    par(g, 5, 2, kNIF, QStringLiteral("N.I.F:"), caja(kNIF, 15));
    for (int i : {kEMail, kWeb}) {
        QLineEdit* enlace = caja(i, 50);
        // Shown as a link; a double click opens it.
        QFont f = enlace->font();
        f.setUnderline(true);
        enlace->setFont(f);
        enlace->setStyleSheet(QStringLiteral("color: blue;"));
        enlace->setCursor(Qt::PointingHandCursor);
    }
    par(g, 6, 0, kEMail, QStringLiteral("E-Mail:"), bdCampo[kEMail]);
    par(g, 6, 2, kWeb, QStringLiteral("Web:"), bdCampo[kWeb]);
    codigo(g, 7, kZona, QStringLiteral("Zona:"), 2);
    par(g, 8, 0, kPersonaContacto, QStringLiteral("P. Contacto:"), caja(kPersonaContacto, 40));
    par(g, 8, 2, kTelefonoContacto, QStringLiteral("Tel. Contacto:"), caja(kTelefonoContacto, 17));
    codigo(g, 9, kRepresentante, QStringLiteral("Representante:"), 6);
    {
        g->addWidget(CrearEtiqueta(kArchivoImagen, QStringLiteral("Archivo Imagen:")), 10, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(caja(kArchivoImagen, 100), 1);
        btnAbrir_18 = boton(QStringLiteral("btnAbrir_18"), QStringLiteral("..."), QStringLiteral("Busca un archivo de imagen"),
                            [this] { btnAbrir_Click(); });
        btnEditar_18 = boton(QStringLiteral("btnEditar_18"), QStringLiteral("Editar"), QStringLiteral("Edita el archivo de imagen"),
                             [this] { btnEditar_Click(); });
        h->addWidget(btnAbrir_18);
        h->addWidget(btnEditar_18);
        g->addLayout(h, 10, 1, 1, 3);
    }
    g->addWidget(CrearEtiqueta(kObservaciones, QStringLiteral("Observaciones:")), 11, 0, Qt::AlignTop);
    QPlainTextEdit* notas = CrearNotas(kObservaciones);
    notas->setProperty("Tag", QVariant());  // the record's last field is Aviso
    g->addWidget(notas, 11, 1, 1, 3);
    ImagenCliente = new QLabel(this);
    ImagenCliente->setObjectName(QStringLiteral("ImagenCliente"));
    ImagenCliente->setToolTip(QStringLiteral("Vista previa de la imagen del cliente"));
    ImagenCliente->setMinimumSize(120, 90);
    ImagenCliente->setScaledContents(true);
    ImagenCliente->setFrameShape(QFrame::Box);
    ImagenCliente->installEventFilter(this);
    g->addWidget(ImagenCliente, 0, 4, 5, 1);
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), this);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    connect(btnAnotaciones, &QPushButton::clicked, this, [this] { Proteger([&] { btnAnotaciones_Click(); }); });
    g->addWidget(btnAnotaciones, 5, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    EstablecerPrimerCampoGeneral(kTitular);

    // Tab 1: invoicing and bank.
    QGridLayout* comerciales = AnadirPaginaDatos(QStringLiteral("Datos &Comerciales"));
    auto* facturacion = new QGroupBox(QStringLiteral("Facturación"), this);
    auto* f = new QGridLayout(facturacion);
    QLineEdit* tarifa = entero(kTarifa, 1);
    tarifa->setProperty("Tag", QStringLiteral("PRIMERO1"));
    par(f, 0, 0, kTarifa, QStringLiteral("Tarifa (1-9):"), tarifa);
    par(f, 0, 2, kTablaDescuento, QStringLiteral("Tabla Dto. (0-9):"), entero(kTablaDescuento, 1));
    par(f, 1, 0, kDescuentoPP, QStringLiteral("Descuento P.P."), CrearNumero(kDescuentoPP, 6, true));
    par(f, 1, 2, kCopias, QStringLiteral("Copias Impresora (1-9):"), entero(kCopias, 1));
    f->addWidget(CrearEtiqueta(kImpuestos, QStringLiteral("Impuestos:")), 2, 0);
    QComboBox* impuestos = CrearLista(kImpuestos, QStringLiteral("comImpuestos"), EntradasImpuestos());
    impuestos->setCurrentIndex(1);
    f->addWidget(impuestos, 2, 1, 1, 3);
    comerciales->addWidget(facturacion, 0, 0);
    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), this);
    auto* b = new QGridLayout(bancarios);
    codigo(b, 0, kFormaPago, QStringLiteral("Forma de Pago:"), 2);
    par(b, 1, 0, kDiaPago1, QStringLiteral("Dia Pago 1:"), entero(kDiaPago1, 2));
    par(b, 1, 2, kDiaPago2, QStringLiteral("Dia Pago 2:"), entero(kDiaPago2, 2));
    par(b, 2, 0, kBanco, QStringLiteral("Banco:"), caja(kBanco, 40), 3);
    par(b, 3, 0, kDomicilioBanco, QStringLiteral("Domicilio:"), caja(kDomicilioBanco, 40), 3);
    par(b, 4, 0, kCodigoPostalBanco, QStringLiteral("Cod. Postal:"), entero(kCodigoPostalBanco, 5));
    par(b, 4, 2, kPoblacionBanco, QStringLiteral("Población:"), caja(kPoblacionBanco, 40));
    par(b, 5, 0, kProvinciaBanco, QStringLiteral("Provincia:"), caja(kProvinciaBanco, 25));
    par(b, 5, 2, kPaisBanco, QStringLiteral("País:"), caja(kPaisBanco, 25));
    {
        auto* h = new QHBoxLayout;
        for (auto [i, rotulo, longitud] : {std::tuple{kIBAN, "IBAN:", 4}, std::tuple{kEntidad, "Entidad:", 4},
                                           std::tuple{kSucursal, "Sucursal:", 4}, std::tuple{kDC, "D.C:", 2},
                                           std::tuple{kCuenta, "Cuenta:", 10}}) {
            h->addWidget(CrearEtiqueta(i, QString::fromUtf8(rotulo)));
            h->addWidget(caja(i, longitud));
        }
        b->addLayout(h, 6, 0, 1, 4);
    }
    par(b, 7, 0, kBIC, QStringLiteral("BIC:"), caja(kBIC, 11));
    par(b, 7, 2, kFechaFirma, QStringLiteral("Fecha Firma:"), caja(kFechaFirma, 10));
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), this);
    cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
    cmdCalculoIban->setFocusPolicy(Qt::NoFocus);
    connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { Proteger([&] { cmdCalculoIban_Click(); }); });
    b->addWidget(cmdCalculoIban, 8, 3);
    comerciales->addWidget(bancarios, 1, 0);
    comerciales->setRowStretch(2, 1);

    // Tab 2: shipping and the rest.
    QGridLayout* varios = AnadirPaginaDatos(QStringLiteral("&Varios"));
    auto* envio = new QGroupBox(QStringLiteral("Datos de Envío"), this);
    auto* e = new QGridLayout(envio);
    e->addWidget(CrearEtiqueta(kPortes, QStringLiteral("Portes:")), 0, 0);
    QComboBox* portes = CrearLista(kPortes, QStringLiteral("comPortes"), {QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    portes->setProperty("Tag", QStringLiteral("PRIMERO2"));
    portes->installEventFilter(this);
    e->addWidget(portes, 0, 1);
    par(e, 1, 0, kDomicilioEnvio, QStringLiteral("Domicilio:"), caja(kDomicilioEnvio, 40), 3);
    par(e, 2, 0, kCodigoPostalEnvio, QStringLiteral("Cod. Postal:"), entero(kCodigoPostalEnvio, 5));
    par(e, 2, 2, kPoblacionEnvio, QStringLiteral("Población:"), caja(kPoblacionEnvio, 40));
    par(e, 3, 0, kProvinciaEnvio, QStringLiteral("Provincia:"), caja(kProvinciaEnvio, 25));
    par(e, 3, 2, kPaisEnvio, QStringLiteral("País:"), caja(kPaisEnvio, 25));
    varios->addWidget(envio, 0, 0);
    auto* otros = new QGroupBox(QStringLiteral("Varios"), this);
    auto* v = new QGridLayout(otros);
    par(v, 0, 0, kAntiguedad, QStringLiteral("Antigüedad:"), CrearFecha(kAntiguedad));
    QLineEdit* riesgo = CrearNumero(kRiesgo, 14, true);
    par(v, 1, 0, kRiesgo, QStringLiteral("Riesgo Máximo:"), riesgo);
    etiEuro_43 = new QLabel(this);
    etiEuro_43->setObjectName(QStringLiteral("etiEuro_43"));
    etiEuro_43->setVisible(gDual);
    const ImagenesMoneda moneda = CrearImagenesMoneda(this, kRiesgo);
    picEuro_43 = moneda.picEuro;
    picPts_43 = moneda.picPts;
    auto* otra = new QHBoxLayout;
    otra->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : std::initializer_list<QWidget*>{picEuro_43, picPts_43, etiEuro_43}) otra->addWidget(x);
    v->addLayout(otra, 1, 2);
    connect(riesgo, &QLineEdit::textChanged, this, [this] { RiesgoCambiado(); });
    QLineEdit* aviso = caja(kAviso, 40);
    aviso->setProperty("Tag", QStringLiteral("ULTIMO"));
    par(v, 2, 0, kAviso, QStringLiteral("Mensaje Aviso:"), aviso, 2);
    varios->addWidget(otros, 1, 0);
    varios->setRowStretch(2, 1);

    // The list tabs.
    const VinculoFicha vinculo = Vinculo(QString());
    Estadisticas = new PestanaEstadisticas(vinculo, EstadisticasDeCifras(vinculo, figuras::CifrasClientes(), figuras::TitularCliente()), this);
    AnadirPestana(Estadisticas, QStringLiteral("&Estadísticas"));
    Acumulados = new PestanaAcumulados(vinculo, AcumuladosDeCifras(vinculo, figuras::CifrasClientes(), figuras::TitularCliente()), this);
    AnadirPestana(Acumulados, QStringLiteral("&Acumulados"));
    DefinicionDocumentos documentos;
    documentos.clases = docsficha::ClasesClientes(gModoB);
    documentos.titulo = QStringLiteral("Documentos del Cliente: ");
    Documentos = new PestanaDocumentos(vinculo, std::move(documentos), this);
    AnadirPestana(Documentos, QStringLiteral("&Documentos"));

    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar"));
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [this] { EscribirMensajeEstado(pista_); });

    Form_Load();
}

void frmClientes::Registrar() {
    RegistrarVentana(QStringLiteral("frmClientes"), [](QWidget* padre) -> QWidget* { return new frmClientes(padre); });
}

std::unique_ptr<CicloMaestro> frmClientes::CrearCiclo(DatosMaestro datos) {
    return std::make_unique<CicloClientes>(*this, std::move(datos));
}

QWidget* frmClientes::PrimerControlPagina(int pagina) const {
    if (pagina == 1) return bdCampo.at(kTarifa);
    if (pagina == 2) return Control(kPortes);
    return frmMaestro::PrimerControlPagina(pagina);
}

void frmClientes::MostrarNombres() {
    for (const Codificado& c : kCodificados)
        etiNombre[c.caja]->setText(DescripcionCodigo(QString::fromUtf8(c.tabla), db::Valor::Largo(ALargo(Texto(c.caja))),
                                                     QStringLiteral("Nombre"), false, true));
}

bool frmClientes::MostrarImagen(const QString& fichero) {
    return MostrarImagenFicha(ImagenCliente, fichero);
}

void frmClientes::LimpiarPestanas() {
    frmMaestro::LimpiarPestanas();
    for (auto& [i, e] : etiNombre) e->clear();
    // A record about to be shown keeps the picture until its own is read, so
    // that one that cannot be read leaves the previous picture in place.
    if (!Ciclo().hay_registros()) ImagenCliente->clear();
}

void frmClientes::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    for (auto& [i, e] : etiNombre) e->setEnabled(habilitado);
    for (auto& [i, b] : btnBuscar) b->setEnabled(habilitado);
    for (auto& [i, b] : btnSMS) b->setEnabled(habilitado);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAbrir_18, btnEditar_18, ImagenCliente, btnAnotaciones, cmdCalculoIban})
        w->setEnabled(habilitado);
}

void frmClientes::RiesgoCambiado() {
    if (!etiEuro_43) return;
    // With no rate there is no other-currency figure to show.
    if (gCambioMoneda == 0) {
        etiEuro_43->clear();
        return;
    }
    const float importe = ASingle(Texto(kRiesgo));
    if (gMonedaPrincipal == 1)
        etiEuro_43->setText(FormatearValor(db::Valor(static_cast<float>(importe / gCambioMoneda)), 2));
    else
        etiEuro_43->setText(FormatearValor(db::Valor(static_cast<float>(importe / (1 / gCambioMoneda))), 1));
}

void frmClientes::Buscar(int indice) {
    const Codificado* c = CodificadoDe(indice);
    if (!c) return;
    AbrirBuscar(bdCampo[indice], etiNombre[indice], QString::fromUtf8(c->tabla), QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
}

bool frmClientes::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    QWidget* foco = QApplication::focusWidget();
    if (tecla == Qt::Key_F4) {
        // The look-up of the focused coded box, whatever the modifiers.
        const int i = foco && foco->objectName().startsWith(QLatin1String("bdCampo_")) ? IndiceControl(foco) : -1;
        if (!CodificadoDe(i)) return false;
        Buscar(i);
        return true;
    }
    // Taken, not passed on: a key the box ignores comes back to the window
    // from its parent, and would open the notes or the look-up twice.
    if (mayusculas == Qt::NoModifier && tecla == Qt::Key_F10) {
        btnAnotaciones_Click();
        return true;
    }
    if (mayusculas == Qt::NoModifier && tecla == Qt::Key_Escape && foco) {
        // Back from the first control of a data tab to a fixed box of the tab before.
        const QString tag = foco->property("Tag").toString();
        if (tag == QLatin1String("PRIMERO2") && tabFichero->currentIndex() != 1) {
            MostrarPestanaSinFoco(1);
            Enfocar(kCuenta);
            return true;
        }
        if (tag == QLatin1String("PRIMERO1") && tabFichero->currentIndex() != 0) {
            MostrarPestanaSinFoco(0);
            Enfocar(kObservaciones);
            return true;
        }
    }
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

void frmClientes::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("imprimir")) imprime_ficha();
    else frmMaestro::toolFichero_ButtonClick(clave);
}

bool frmClientes::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        auto* w = static_cast<QWidget*>(o);
        // The first control of a data tab, reached from another tab, shows its tab.
        const QString tag = w->property("Tag").toString();
        if (tag == QLatin1String("PRIMERO1")) MostrarPestanaSinFoco(1);
        else if (tag == QLatin1String("PRIMERO2")) MostrarPestanaSinFoco(2);
        if (const Codificado* c = CodificadoDe(IndiceControl(w)); c && w == bdCampo[c->caja]) {
            pista_ = QString::fromUtf8(c->pista);
            EscribirMensajeEstado(pista_);
            timerBuscar->start();
        }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == bdCampo[kEMail]) Omitir([&] { AbrirConShell(QStringLiteral("mailto:") + Texto(kEMail)); });
        else if (o == bdCampo[kWeb]) Omitir([&] { AbrirConShell(Texto(kWeb)); });
        else if (o == ImagenCliente) Omitir([&] { btnEditar_Click(); });
    }
    return frmMaestro::eventFilter(o, e);
}

void frmClientes::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    switch (indice) {
    case kCodigoPostal:
        ProvinciaSiSeComprueba(bdCampo[kCodigoPostal], bdCampo[kProvincia]);
        break;
    case kCodigoPostalBanco:
        ProvinciaSiSeComprueba(bdCampo[kCodigoPostalBanco], bdCampo[kProvinciaBanco]);
        break;
    case kNIF:
        NIFSiSeComprueba(qobject_cast<QLineEdit*>(bdCampo[kNIF]));
        break;
    case kZona:
    case kRepresentante:
    case kFormaPago:
        Omitir([&] {
            ComprobarCodigo(bdCampo[indice], etiNombre[indice], QString::fromUtf8(CodificadoDe(indice)->tabla), QStringLiteral("Nombre"));
        });
        timerBuscar->stop();
        LimpiarMensajeEstado();
        break;
    case kArchivoImagen:
        MostrarImagen(Texto(kArchivoImagen));
        break;
    case kDescuentoPP:
    case kRiesgo:
        if (!Texto(indice).isEmpty()) Omitir([&] { PonerTexto(indice, FormatearValor(db::Valor(ASingle(Texto(indice))))); });
        break;
    case kEntidad:
        Omitir([&] {
            if (Texto(kBIC).isEmpty()) PonerTexto(kBIC, BuscaBIC(Texto(kEntidad), true));
        });
        Omitir([&] {
            if (Texto(kBanco).isEmpty()) PonerTexto(kBanco, BuscaNombreBanco(Texto(kEntidad)));
        });
        break;
    case kCuenta:
        Omitir([&] { DigitoControlCuenta(qobject_cast<QLineEdit*>(bdCampo[kDC]), Texto(kEntidad), Texto(kSucursal), Texto(kCuenta)); });
        break;
    default:
        break;
    }
}

void frmClientes::btnAnotaciones_Click() { AbrirAnotaciones(QStringLiteral("Clientes"), Texto(kCodigo), this); }

void frmClientes::btnSMS_Click(int indice) {
    QToolButton* b = btnSMS.at(indice);
    b->setDown(true);  // pressed while the SMS window is open
    AbrirEnvioSMS(Texto(indice), true);
    if (b) b->setDown(false);
}

void frmClientes::cmdCalculoIban_Click() {
    PonerTexto(kIBAN, PedirPrefijoIban(Texto(kEntidad) + Texto(kSucursal) + Texto(kDC) + Texto(kCuenta)));
}

void frmClientes::btnAbrir_Click() {
    const QString elegido = ElegirArchivoImagen(Texto(kArchivoImagen));
    const QString fichero = elegido.isEmpty() ? Texto(kArchivoImagen) : elegido;
    if (!fichero.isEmpty()) {
        PonerTexto(kArchivoImagen, fichero);
        Enfocar(kArchivoImagen);
        bdCampo_LostFocus(kArchivoImagen);
    }
}

void frmClientes::btnEditar_Click() { EditarArchivoImagen(Texto(kArchivoImagen)); }

void frmClientes::imprime_ficha() {
    if (!HayImpresora()) {
        AvisoSinImpresora();
        return;
    }
    impresion::Superficie* s = nullptr;
    impresion::FuenteImpresion guardada;
    try {
        s = &impresion::Impresora();
        guardada = s->Fuente();
        impresion::FuenteImpresion f = ImprimirTituloFicha(*s, QStringLiteral("Ficha de Cliente"));
        const auto linea = [&](int i) { return Etiqueta(i) + QLatin1Char(' ') + Texto(i); };
        s->Imprimir(linea(kCodigo));
        s->Imprimir(linea(kRazonSocial));
        f.negrita = false;
        s->EstablecerFuente(f);
        s->Imprimir(linea(kTitular));
        s->Imprimir(linea(kDomicilio));
        s->Imprimir(linea(kCodigoPostal) + QStringLiteral("    ") + linea(kPoblacion));
        for (int i : {kProvincia, kTelefono1, kTelefono2, kFax, kNIF}) s->Imprimir(linea(i));
        impresion::TerminarImpresora();
        s = nullptr;
    } catch (const ErrorSistema& e) {
        if (s) s->EstablecerFuente(guardada);
        MostrarError(e);
        return;
    }
}
