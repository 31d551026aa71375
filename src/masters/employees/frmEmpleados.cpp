#include "masters/employees/frmEmpleados.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/modIconos.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modImagenes.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/ImagenFicha.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

using namespace empleados;

DatosMaestro DatosEmpleados() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    d.textos = {QStringLiteral("Empleados"), QStringLiteral("empleado "), QStringLiteral("del "),    QStringLiteral("un "),
                QStringLiteral("el "),       QStringLiteral("mostrado "), QStringLiteral("primer "), QStringLiteral("ultimo "),
                QStringLiteral("nuevo "),    QStringLiteral("Codigo")};
    d.mensajeModificado = QStringLiteral("El empleado actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    const auto texto = [](int i, const char* campo) { return CampoMaestro{i, QString::fromUtf8(campo), T::Texto}; };
    const auto numero = [](int i, const char* campo, T tipo, int formato = kSinTipo) {
        CampoMaestro c{i, QString::fromUtf8(campo), tipo};
        c.formato = formato;
        return c;
    };
    constexpr int kPostal = 99;  // five digits with leading zeros
    // The writing order of the record; the IBAN prefix last.
    d.campos = {numero(kCodigo, "Codigo", T::Largo),
                texto(kNombre, "Nombre"),
                texto(kDomicilio, "Domicilio"),
                numero(kCodigoPostal, "Codigo Postal", T::Largo, kPostal),
                texto(kPoblacion, "Poblacion"),
                texto(kProvincia, "Provincia"),
                texto(kPais, "Pais"),
                texto(kTelefono1, "Telefono 1"),
                texto(kTelefono2, "Telefono 2"),
                texto(kFax, "Fax"),
                texto(kEMail, "E-Mail"),
                texto(kNIF, "NIF"),
                numero(kAntiguedad, "Antiguedad", T::Fecha),
                texto(kArchivoImagen, "Archivo Imagen"),
                numero(kPrecioHora, "Precio Hora", T::Single),
                texto(kAfiliacion, "Afiliacion"),
                texto(kRegistro, "Registro"),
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
                texto(kObservaciones, "Observaciones"),
                texto(kIBAN, "IBAN")};
    return d;
}


frmEmpleados::frmEmpleados(QWidget* padre) : frmMaestro({QStringLiteral("Empleados"), 3002, DatosEmpleados()}, padre) {
    setObjectName(QStringLiteral("frmEmpleados"));
    tabFichero->setTabText(0, QStringLiteral("Datos &Generales"));
    const auto par = [&](QGridLayout* g, int fila, int columna, int etiqueta, const QString& rotulo, QWidget* control, int ancho = 1) {
        g->addWidget(CrearEtiqueta(etiqueta, rotulo), fila, columna);
        g->addWidget(control, fila, columna + 1, 1, ancho);
    };
    const auto entero = [&](int i, int longitud) { return CrearNumero(i, longitud, false); };
    // A side button that takes no focus; its click runs under the error trap.
    const auto boton = [&](const QString& nombre, const QString& texto, const QString& consejo, std::function<void()> accion) {
        return BotonLateral(this, nombre, texto, consejo, std::move(accion));
    };

    // The boxes are made in the order Enter follows; the account boxes after
    // the notes, so Enter from Pais Banco reaches Observaciones.
    QGridLayout* g = RejillaGeneral();
    auto* personales = new QGroupBox(QStringLiteral("Datos Personales"), this);
    auto* p = new QGridLayout(personales);
    par(p, 0, 0, kDomicilio, QStringLiteral("Domicilio:"), CrearCaja(kDomicilio, 40), 3);
    par(p, 1, 0, kCodigoPostal, QStringLiteral("Cod. Postal:"), entero(kCodigoPostal, 5));
    par(p, 1, 2, kPoblacion, QStringLiteral("Población:"), CrearCaja(kPoblacion, 40));
    par(p, 2, 0, kProvincia, QStringLiteral("Provincia:"), CrearCaja(kProvincia, 25));
    par(p, 2, 2, kPais, QStringLiteral("País:"), CrearCaja(kPais, 25));
    par(p, 3, 0, kTelefono1, QStringLiteral("Telefono 1:"), CrearCaja(kTelefono1, 17));
    par(p, 3, 2, kTelefono2, QStringLiteral("Telefono 2:"), CrearCaja(kTelefono2, 17));
    par(p, 4, 0, kFax, QStringLiteral("Fax:"), CrearCaja(kFax, 17));
    QLineEdit* correo = CrearCaja(kEMail, 50);
    correo->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    correo->setCursor(Qt::PointingHandCursor);
    par(p, 4, 2, kEMail, QStringLiteral("E-Mail:"), correo);
    par(p, 5, 0, 14, QStringLiteral("N.I.F:"), CrearCaja(kNIF, 15));
    par(p, 5, 2, 12, QStringLiteral("Antigüedad:"), CrearFecha(kAntiguedad));
    {
        auto* h = new QHBoxLayout;
        h->addWidget(CrearCaja(kArchivoImagen, 100), 1);
        btnAbrir_18 = boton(QStringLiteral("btnAbrir_18"), QStringLiteral("..."), QStringLiteral("Busca un archivo de imagen"),
                            [this] { btnAbrir_Click(); });
        btnEditar_18 = boton(QStringLiteral("btnEditar_18"), QStringLiteral("Editar"), QStringLiteral("Edita el archivo de imagen"),
                             [this] { btnEditar_Click(); });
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
        etiEuro_16->setVisible(gDual);
        h->addWidget(etiEuro_16);
        const ImagenesMoneda moneda = CrearImagenesMoneda(this, kPrecioHora);
        h->addWidget(moneda.picEuro);
        h->addWidget(moneda.picPts);
        connect(precio, &QLineEdit::textChanged, this, [this] { PrecioCambiado(); });
        p->addWidget(CrearEtiqueta(15, QStringLiteral("Pr. Hora:")), 7, 0);
        p->addLayout(h, 7, 1);
    }
    par(p, 7, 2, 80, QStringLiteral("N. Afiliación:"), CrearCaja(kAfiliacion, 15));
    par(p, 8, 0, 16, QStringLiteral("Registro:"), CrearCaja(kRegistro, 25), 3);
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);
    g->addWidget(personales, 0, 0);

    ImagenEmpleado = CrearVistaImagen(this, QStringLiteral("ImagenEmpleado"), QStringLiteral("Vista previa de la imagen del empleado"));
    g->addWidget(ImagenEmpleado, 0, 1, Qt::AlignTop);

    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), this);
    auto* b = new QGridLayout(bancarios);
    par(b, 0, 0, 34, QStringLiteral("Banco:"), CrearCaja(kBanco, 40), 3);
    par(b, 1, 0, 21, QStringLiteral("Domicilio:"), CrearCaja(kDomicilioBanco, 40), 3);
    par(b, 2, 0, 81, QStringLiteral("Cod. Postal:"), entero(kCodigoPostalBanco, 5));
    par(b, 2, 2, 13, QStringLiteral("Población:"), CrearCaja(kPoblacionBanco, 40));
    par(b, 3, 0, 2, QStringLiteral("Provincia:"), CrearCaja(kProvinciaBanco, 25));
    par(b, 3, 2, 19, QStringLiteral("País:"), CrearCaja(kPaisBanco, 25));
    g->addWidget(bancarios, 1, 0, 1, 2);

    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 3, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(kObservaciones), 4, 0, 1, 2);

    // The account: Entidad, D.C., Sucursal, Cuenta and the IBAN prefix, in this order of keys.
    {
        std::map<int, QLineEdit*> cuenta;
        for (auto [i, longitud] : {std::pair{kEntidad, 4}, std::pair{kDC, 2}, std::pair{kSucursal, 4}, std::pair{kCuenta, 10},
                                   std::pair{kIBAN, 4}})
            cuenta[i] = CrearCaja(i, longitud);
        auto* h = new QHBoxLayout;
        for (auto [i, etiqueta, rotulo] : {std::tuple{kIBAN, 54, "IBAN:"}, std::tuple{kEntidad, 42, "Entidad:"},
                                           std::tuple{kSucursal, 40, "Sucursal:"}, std::tuple{kDC, 41, "D.C:"},
                                           std::tuple{kCuenta, 39, "Cuenta:"}}) {
            h->addWidget(CrearEtiqueta(etiqueta, QString::fromUtf8(rotulo)));
            h->addWidget(cuenta[i]);
        }
        cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), this);
        cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
        cmdCalculoIban->setFocusPolicy(Qt::NoFocus);
        connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { Proteger([&] { cmdCalculoIban_Click(); }); });
        h->addWidget(cmdCalculoIban);
        b->addLayout(h, 4, 0, 1, 4);
    }
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), this);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    btnAnotaciones->setFocusPolicy(Qt::NoFocus);
    connect(btnAnotaciones, &QPushButton::clicked, this, [this] { Proteger([&] { btnAnotaciones_Click(); }); });
    g->addWidget(btnAnotaciones, 3, 1, Qt::AlignRight);
    g->setRowStretch(4, 1);
    EstablecerPrimerCampoGeneral(kDomicilio);

    // The figure tabs and the documents.
    const VinculoFicha vinculo = Vinculo(QString());
    Estadisticas = new PestanaEstadisticas(vinculo, EstadisticasPartes(vinculo, figuras::PartesDeEmpleado()), this);
    AnadirPestana(Estadisticas, QStringLiteral("&Estadísticas"));
    Acumulados = new PestanaAcumulados(vinculo, AcumuladosPartes(vinculo, figuras::PartesDeEmpleado()), this);
    AnadirPestana(Acumulados, QStringLiteral("&Acumulados"));
    DefinicionDocumentos documentos;
    documentos.clases = docsficha::ClasesEmpleados();
    documentos.campoTitular = QStringLiteral("Empleado");
    documentos.titulo = QStringLiteral("Documentos del Empleado: ");
    documentos.ordenPorDocumento = true;
    Documentos = new PestanaDocumentos(vinculo, std::move(documentos), this);
    AnadirPestana(Documentos, QStringLiteral("&Documentos"));

    Form_Load();
}

void frmEmpleados::Registrar() {
    RegistrarVentana(QStringLiteral("frmEmpleados"), [](QWidget* padre) -> QWidget* { return new frmEmpleados(padre); });
}

std::unique_ptr<CicloMaestro> frmEmpleados::CrearCiclo(DatosMaestro datos) {
    return std::make_unique<CicloConImagen>(*this, std::move(datos), [this] { return ImagenEmpleado; }, kArchivoImagen, kAntiguedad);
}

bool frmEmpleados::MostrarImagen(const QString& fichero) {
    return MostrarImagenFicha(ImagenEmpleado, fichero);
}

void frmEmpleados::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAbrir_18, btnEditar_18, ImagenEmpleado, btnAnotaciones}) w->setEnabled(habilitado);
}

void frmEmpleados::PrecioCambiado() {
    // Followed on every change, the window's own writing included, also while hidden.
    if (etiEuro_16) etiEuro_16->setText(docsficha::TextoOtraMoneda(Texto(kPrecioHora)));
}

bool frmEmpleados::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    // Taken, not passed on: a key the box ignores comes back to the window
    // from its parent, and would open the notes twice.
    if (mayusculas == Qt::NoModifier && tecla == Qt::Key_F10) {
        btnAnotaciones_Click();
        return true;
    }
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

bool frmEmpleados::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == bdCampo[kEMail]) Omitir([&] { AbrirConShell(QStringLiteral("mailto:") + Texto(kEMail)); });
        else if (o == ImagenEmpleado) Omitir([&] { btnEditar_Click(); });
    }
    return frmMaestro::eventFilter(o, e);
}

void frmEmpleados::bdCampo_LostFocus(int indice) {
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
    case kArchivoImagen:
        MostrarImagen(Texto(kArchivoImagen));
        break;
    case kPrecioHora:
        if (!Texto(indice).isEmpty()) Omitir([&] { PonerTexto(indice, FormatearValor(db::Valor(ASingle(Texto(indice))))); });
        break;
    case kEntidad:
    case kSucursal:
    case kDC:
    case kCuenta:
        Omitir([&] { DigitoControlCuenta(qobject_cast<QLineEdit*>(bdCampo[kDC]), Texto(kEntidad), Texto(kSucursal), Texto(kCuenta)); });
        break;
    default:
        break;
    }
}

void frmEmpleados::btnAnotaciones_Click() { AbrirAnotaciones(QStringLiteral("Empleados"), Texto(kCodigo), this); }

void frmEmpleados::cmdCalculoIban_Click() {
    PonerTexto(kIBAN, PedirPrefijoIban(Texto(kEntidad) + Texto(kSucursal) + Texto(kDC) + Texto(kCuenta)));
}

void frmEmpleados::btnAbrir_Click() {
    const QString fichero = ElegirArchivoImagen(Texto(kArchivoImagen));
    if (fichero.isEmpty()) return;
    PonerTexto(kArchivoImagen, fichero);
    Enfocar(kArchivoImagen);
    bdCampo_LostFocus(kArchivoImagen);
}

void frmEmpleados::btnEditar_Click() { EditarArchivoImagen(Texto(kArchivoImagen)); }
