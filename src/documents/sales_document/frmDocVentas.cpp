#include "documents/sales_document/frmDocVentas.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modRutinasVentanas.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

DatosDocumento DatosDocVentas(const QString& tipo) {
    using T = TipoCampoDocumento;
    using D = tipos::Documento;
    DatosDocumento d;
    d.tipo = tipo;
    const QString palabra = SingularDocumento(tipo);
    d.textos = {tipos::CabeceraDe(tipo),       palabra,                      QStringLiteral("del "),
                QStringLiteral("un "),         QStringLiteral("el "),        QStringLiteral("mostrado "),
                QStringLiteral("primer "),     QStringLiteral("ultimo "),    QStringLiteral("nuevo "),
                QStringLiteral("Numero")};
    d.mensajeModificado = QStringLiteral("El ") + palabra + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.mensajeGuardar = QStringLiteral("¿Guardar los datos ") + d.textos[2] + palabra + QStringLiteral(" actual?");
    d.campos = {
        {1, QStringLiteral("Fecha"), T::Fecha},
        {-1, QStringLiteral("Moneda"), T::MonedaPrincipal},
        {3, QStringLiteral("Obra"), T::Largo},
        {4, QStringLiteral("Cliente"), T::Largo},
        {5, QStringLiteral("Observaciones"), T::Texto},
        {6, QStringLiteral("Representante"), T::Largo},
        {7, QStringLiteral("Comision"), T::Single, 4},
        {docventas::kAplicar, QStringLiteral("Aplicar Comision"), T::ListaTexto},
        {8, QStringLiteral("Forma de Pago"), T::Largo},
        {9, QStringLiteral("Fecha Caducidad"), T::Fecha},
        {10, QStringLiteral("Realizado por"), T::Texto},
        {docventas::kFacturado, QStringLiteral("Facturado"), T::SiNo},
        {23, QStringLiteral("Documento"), T::Texto},
        {11, QStringLiteral("Razon Social"), T::Texto},
        {12, QStringLiteral("Domicilio"), T::Texto},
        {13, QStringLiteral("Codigo Postal"), T::Largo, 99},
        {14, QStringLiteral("Poblacion"), T::Texto},
        {15, QStringLiteral("Provincia"), T::Texto},
        {16, QStringLiteral("Pais"), T::Texto},
        {17, QStringLiteral("Telefono"), T::Texto},
        {18, QStringLiteral("Notas"), T::Texto},
        {19, QStringLiteral("Transportista"), T::Texto},
        {docventas::kPortes, QStringLiteral("Tipo Portes"), T::ListaLetra, kSinTipo, false, {QStringLiteral("D"), QStringLiteral("P")}},
        {20, QStringLiteral("Descuento PP"), T::Single, 4},
        {21, QStringLiteral("Gastos"), T::Single, kSinTipo, true},
        {22, QStringLiteral("Portes"), T::Single, kSinTipo, true},
    };
    d.nombres = {{3, QStringLiteral("Obras"), QStringLiteral("Nombre")},
                 {4, QStringLiteral("Clientes"), QStringLiteral("Razon Social")},
                 {6, QStringLiteral("Representantes"), QStringLiteral("Nombre")},
                 {8, QStringLiteral("Formas de Pago"), QStringLiteral("Nombre")}};
    d.cajaParte = 4;
    d.listaAplicar = docventas::kAplicar;
    d.sufijoAnchos = QStringLiteral("DocVentas");
    d.textoConvertir = QStringLiteral("Convertir");

    // Each kind converts into the later ones; the notes only in series-B mode.
    const auto nombres = [](std::initializer_list<D> tiposDestino) {
        QStringList r;
        for (D t : tiposDestino)
            if (t != D::NotasVenta || gModoB) r << tipos::Nombre(t);
        return r;
    };
    const tipos::TipoDocumento* t = tipos::TipoDe(tipo);
    switch (t ? t->id : D::NotasCompra) {
    case D::PresupuestosVenta:
        d.conversiones = nombres({D::PedidosProveedores, D::FacturasProForma, D::PedidosClientes, D::AlbaranesVenta, D::FacturasVenta,
                                  D::NotasVenta});
        break;
    case D::FacturasProForma:
        d.conversiones = nombres({D::PedidosProveedores, D::PedidosClientes, D::AlbaranesVenta, D::FacturasVenta, D::NotasVenta});
        break;
    case D::PedidosClientes:
        d.conversiones = nombres({D::PedidosProveedores, D::AlbaranesVenta, D::FacturasVenta, D::NotasVenta});
        break;
    case D::AlbaranesVenta:
        d.conversiones = nombres({D::FacturasVenta, D::NotasVenta});
        d.textoConvertir = QStringLiteral("Facturar");
        // Only delivery notes move stock and lock once invoiced.
        d.stock = SentidoStock::Salida;
        d.casillaFacturado = docventas::kFacturado;
        break;
    default:
        break;
    }
    return d;
}

// --- the window ----------------------------------------------------------------------

namespace {

struct BusquedaCaja {
    int caja;
    const char* tabla;
    const char* nombre;
    const char* campoBusqueda;
    const char* consejo;
    const char* pista;
};

const BusquedaCaja kBusquedas[] = {
    {3, "Obras", "Nombre", "", "Busca una obra", "  F4 Buscar Obra "},
    {4, "Clientes", "Razon Social", "Razon Social", "Busca un cliente", "  F4 Buscar Cliente "},
    {6, "Representantes", "Nombre", "", "Busca un representante", "  F4 Buscar Representante "},
    {8, "Formas de Pago", "Nombre", "", "Busca una forma de pago", "  F4 Buscar Forma de Pago "},
};

const BusquedaCaja* BusquedaDe(int caja) {
    for (const BusquedaCaja& b : kBusquedas)
        if (b.caja == caja) return &b;
    return nullptr;
}

}  // namespace

frmDocVentas::frmDocVentas(QWidget* padre) : frmDocVentas(padre, true) {}

frmDocVentas::frmDocVentas(QWidget* padre, bool herramientas) : frmDocumento(padre) {
    setObjectName(QStringLiteral("frmDocVentas"));
    QGridLayout* c = Cabecera();
    const auto codigo = [&](QGridLayout* g, int caja, const QString& caption, int fila, int columna, int longitud) {
        g->addWidget(CrearEtiqueta(caja, caption), fila, columna);
        QLineEdit* cajaCodigo = CrearEntero(caja, longitud);
        cajaCodigo->installEventFilter(this);
        g->addWidget(cajaCodigo, fila, columna + 1);
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("btnBuscar_%1").arg(caja));
        b->setToolTip(QString::fromUtf8(BusquedaDe(caja)->consejo));
        b->setFocusPolicy(Qt::NoFocus);
        Habilitable(b);
        connect(b, &QPushButton::clicked, this, [this, caja] { Proteger([&] { BuscarCodigo(caja, false); }); });
        g->addWidget(b, fila, columna + 2);
        g->addWidget(CrearNombre(caja), fila, columna + 3, 1, 3);
    };
    codigo(c, 4, QStringLiteral("Cliente:"), 1, 0, 6);
    codigo(c, 3, QStringLiteral("Obra:"), 2, 0, 6);
    c->addWidget(CrearEtiqueta(5, QStringLiteral("Observaciones:")), 3, 0);
    c->addWidget(CrearCaja(5, 0), 3, 1, 1, 5);
    btnSMS = new QPushButton(QStringLiteral("SMS"), this);
    btnSMS->setObjectName(QStringLiteral("btnSMS"));
    btnSMS->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
    connect(btnSMS, &QPushButton::clicked, this, [this] { Proteger([&] { btnSMS_Click(); }); });
    c->addWidget(btnSMS, 0, 7);

    AnadirPestana(QStringLiteral("&1. Datos de Envío"));
    AnadirPestana(QStringLiteral("&2. Datos Comerciales"));
    AnadirPestana(QStringLiteral("&3. Varios"));
    AnadirPestana(QStringLiteral("&4. Utiles"));
    const std::pair<int, const char*> envio[] = {{11, "Razón Social:"}, {12, "Domicilio:"}, {13, "Código Postal:"}, {14, "Población:"},
                                                 {15, "Provincia:"},    {16, "País:"},      {17, "Teléfono:"}};
    int fila = 0;
    for (const auto& [caja, caption] : envio) {
        Pestana(0)->addWidget(CrearEtiqueta(caja, QString::fromUtf8(caption)), fila / 2, fila % 2 * 2);
        Pestana(0)->addWidget(caja == 13 ? CrearEntero(caja, 5) : CrearCaja(caja, 0), fila / 2, fila % 2 * 2 + 1);
        ++fila;
    }

    QGridLayout* com = Pestana(1);
    if (herramientas) {
        com->addWidget(CrearEtiqueta(23, QStringLiteral("Documento:")), 0, 0);
        com->addWidget(CrearCaja(23, 0), 0, 1);
        com->addWidget(CrearCasilla(docventas::kFacturado, QStringLiteral("chkFacturado"), QStringLiteral("Facturado")), 0, 2);
    }
    codigo(com, 6, QStringLiteral("Representante:"), 2, 0, 6);
    com->addWidget(CrearEtiqueta(7, QStringLiteral("Comisión:")), 1, 0);
    com->addWidget(CrearDecimal(7, 10), 1, 1);
    com->addWidget(new QLabel(QStringLiteral("% sobre"), this), 1, 2);
    comAplicar = CrearLista(docventas::kAplicar, QStringLiteral("comAplicar"));
    com->addWidget(comAplicar, 1, 3);
    connect(comAplicar, &QComboBox::activated, this, [this] {
        if (Ciclo()) Ciclo()->calcula_totales();
    });
    com->addWidget(new QLabel(QStringLiteral("Importe:"), this), 1, 4);
    com->addWidget(CrearImporte(0), 1, 5);
    codigo(com, 8, QStringLiteral("Forma de Pago:"), 3, 0, 2);

    QGridLayout* var = Pestana(2);
    var->addWidget(CrearEtiqueta(10, QStringLiteral("Realizado por:")), 0, 0);
    var->addWidget(CrearCaja(10, 0), 0, 1);
    var->addWidget(CrearEtiqueta(9, QStringLiteral("Fecha Caducidad:")), 0, 2);
    var->addWidget(CrearFecha(9), 0, 3);
    var->addWidget(CrearEtiqueta(19, QStringLiteral("Transportista:")), 1, 0);
    var->addWidget(CrearCaja(19, 0), 1, 1);
    var->addWidget(CrearEtiqueta(18, QStringLiteral("Notas:")), 1, 2);
    var->addWidget(CrearCaja(18, 0), 1, 3);
    var->addWidget(new QLabel(QStringLiteral("Portes:"), this), 2, 0);
    comPortes = CrearLista(docventas::kPortes, QStringLiteral("comPortes"));
    var->addWidget(comPortes, 2, 1);

    if (herramientas) {
        QGridLayout* uti = Pestana(3);
        btnConvertir = new QPushButton(QStringLiteral("Convertir"), this);
        btnConvertir->setObjectName(QStringLiteral("btnConvertir"));
        comConvertir = new QComboBox(this);
        comConvertir->setObjectName(QStringLiteral("comConvertir"));
        uti->addWidget(btnConvertir, 0, 0);
        uti->addWidget(comConvertir, 0, 1);
        uti->addWidget(new QLabel(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista."), this), 0, 2);
        btnTarifa = new QPushButton(QStringLiteral("Procesar"), this);
        btnTarifa->setObjectName(QStringLiteral("btnTarifa"));
        texTarifa = new QLineEdit(QStringLiteral("1"), this);
        texTarifa->setObjectName(QStringLiteral("texTarifa"));
        FiltroEntero(texTarifa);
        RechazarPegadoNoValido(texTarifa);
        LimitarLongitud(texTarifa, 1);
        updownTarifa = new QSpinBox(this);
        updownTarifa->setObjectName(QStringLiteral("updownTarifa"));
        updownTarifa->setRange(1, 9);
        connect(updownTarifa, &QSpinBox::valueChanged, texTarifa, [this](int v) { texTarifa->setText(QString::number(v)); });
        uti->addWidget(btnTarifa, 1, 0);
        uti->addWidget(new QLabel(QStringLiteral("Nueva Tarifa:"), this), 1, 1);
        uti->addWidget(texTarifa, 1, 2);
        uti->addWidget(updownTarifa, 1, 3);
        uti->addWidget(new QLabel(QStringLiteral("Esta opción modifica el precio de todos los artículos según la tarifa indicada."), this), 1, 4);
        for (QWidget* w : std::initializer_list<QWidget*>{btnConvertir, comConvertir, texTarifa, updownTarifa, btnTarifa}) Habilitable(w);
    }

    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar"));
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [this] { EscribirMensajeEstado(pistaCaja_); });
}

bool frmDocVentas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const BusquedaCaja* b = BusquedaDe(IndiceControl(static_cast<QWidget*>(o)));
        if (b && e->type() == QEvent::FocusIn) {
            pistaCaja_ = QString::fromUtf8(b->pista);
            EscribirMensajeEstado(pistaCaja_);
            timerBuscar->start();
        } else if (b) {
            timerBuscar->stop();
        }
    }
    return frmDocumento::eventFilter(o, e);
}

void frmDocVentas::Registrar() {
    RegistrarVentana(QStringLiteral("frmDocVentas"), [](QWidget* padre) -> QWidget* { return new frmDocVentas(padre); });
}

DatosDocumento frmDocVentas::CrearDatos() const { return DatosDocVentas(NombreDocumento); }

void frmDocVentas::inicializa_textos() {
    const DatosDocumento& d = Ciclo()->Datos();
    comAplicar->clear();
    comAplicar->addItems({QStringLiteral("Total"), QStringLiteral("Base Imponible")});
    comPortes->clear();
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
    if (!comConvertir) return;
    comConvertir->clear();
    comConvertir->addItems(d.conversiones);
    btnConvertir->setText(d.textoConvertir);
    comConvertir->setCurrentIndex(comConvertir->count() > 0 ? 0 : -1);
}

void frmDocVentas::LimpiarOtros() {
    if (!texTarifa) return;
    texTarifa->setText(QStringLiteral("1"));
    comConvertir->setCurrentIndex(comConvertir->count() > 0 ? 0 : -1);
}

int frmDocVentas::PrimerCampoPestana(int pestana) const {
    switch (pestana) {
    case 1: return 6;
    case 2: return 10;  // the tab's own first box
    default: return -1;
    }
}

QWidget* frmDocVentas::PrimerControlPestana(int pestana) const { return pestana == 3 ? texTarifa : nullptr; }

bool frmDocVentas::BuscarCodigo(int caja, bool llenarYa) {
    const BusquedaCaja* b = BusquedaDe(caja);
    if (!b) return false;
    AbrirBuscar(Control(caja), etiNombre[caja], QString::fromUtf8(b->tabla), QStringLiteral("Codigo"), QString::fromUtf8(b->nombre),
                llenarYa && caja != 4, QString::fromUtf8(b->campoBusqueda), false);
    return true;
}

bool frmDocVentas::TeclaPropia(int tecla, Qt::KeyboardModifiers) {
    if (tecla != Qt::Key_F4) return false;
    QWidget* foco = QApplication::focusWidget();
    const int caja = foco && foco->objectName().startsWith(QLatin1String("bdCampo_")) ? IndiceControl(foco) : -1;
    if (caja >= 0) BuscarCodigo(caja, true);
    return false;  // the key goes on to the box
}

void frmDocVentas::btnSMS_Click() { AbrirEnvioSMS(Texto(17)); }
