#include "lookup/frmBuscar.h"
#include "gui/modControlesRegistro.h"

#include "calc/modTotales.h"
#include "gui/RegistroVentanas.h"
#include "core/modFormato.h"
#include "gui/modListados.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/TextoEspanol.h"
#include "platform/ui/Medidas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

const QString kNinguno = QStringLiteral("[Ninguno]");
constexpr int kLote = 200;  // rows read each time the list scrolls past what it holds

// ---------------------------------------------------------------------------
// What each table shows besides its two named fields.

enum class Clase {
    Otra,
    Articulos,
    ClientesProveedores,
    Representantes,
    FormasPago,
    Obras,
    PartesTrabajo,
    CabeceraVentas,
    CabeceraCompras,
    CobrosClientes,
    PagosProveedores,
    PagosRepresentantes,
    PagosEmpleados,
    IngresosGastos,
    Telefonos,
};

const QStringList kCabecerasVentas = {
    QStringLiteral("Cabecera Presupuestos de Venta"), QStringLiteral("Cabecera Facturas ProForma"),
    QStringLiteral("Cabecera Pedidos de Clientes"),   QStringLiteral("Cabecera Albaranes de Venta"),
    QStringLiteral("Cabecera Facturas de Venta"),     QStringLiteral("Cabecera Notas de Venta")};
const QStringList kCabecerasCompras = {
    QStringLiteral("Cabecera Pedidos a Proveedores"), QStringLiteral("Cabecera Albaranes de Compra"),
    QStringLiteral("Cabecera Facturas de Compra"), QStringLiteral("Cabecera Notas de Compra")};

// Table names select a rule exactly, with case.
Clase ClaseDe(const QString& tabla) {
    if (tabla == QLatin1String("Articulos")) return Clase::Articulos;
    if (tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores")) return Clase::ClientesProveedores;
    if (tabla == QLatin1String("Representantes")) return Clase::Representantes;
    if (tabla == QLatin1String("Formas de Pago")) return Clase::FormasPago;
    if (tabla == QLatin1String("Obras")) return Clase::Obras;
    if (tabla == QLatin1String("Partes de Trabajo")) return Clase::PartesTrabajo;
    if (kCabecerasVentas.contains(tabla)) return Clase::CabeceraVentas;
    if (kCabecerasCompras.contains(tabla)) return Clase::CabeceraCompras;
    if (tabla == QLatin1String("Recibos de Clientes") || tabla == QLatin1String("Cobros de Notas de Venta"))
        return Clase::CobrosClientes;
    if (tabla == QLatin1String("Pagos a Proveedores") || tabla == QLatin1String("Pagos de Notas de Compra"))
        return Clase::PagosProveedores;
    if (tabla == QLatin1String("Pagos a Representantes")) return Clase::PagosRepresentantes;
    if (tabla == QLatin1String("Pagos a Empleados")) return Clase::PagosEmpleados;
    if (tabla == QLatin1String("Ingresos") || tabla == QLatin1String("Gastos")) return Clase::IngresosGastos;
    if (tabla == QLatin1String("Telefonos")) return Clase::Telefonos;
    return Clase::Otra;
}

struct Columna {
    const char* cabecera;
    int ancho;  // twips
    bool derecha;
};

struct Disposicion {
    std::vector<Columna> columnas;  // after the two named ones
    int ancho1 = 1000;
    int ancho2 = 3700;
    QStringList campos;             // further fields of the table selected (not for document headers)
};

Disposicion DisposicionDe(Clase c) {
    auto L = [](const char* s) { return QString::fromUtf8(s); };
    switch (c) {
    case Clase::Articulos:
        return {{{"Tipo", 525, false}, {"Ubicación", 1000, false}, {"Stock", 600, true}, {"PVP 1", 850, true}},
                1000, 2375, {L("Tipo Articulo"), L("Ubicacion"), L("Stock"), L("PVP 1")}};
    case Clase::ClientesProveedores:
        return {{{"Domicilio", 1400, false}, {"Telefono 1", 1050, false}, {"Poblacion", 1050, false}},
                700, 2300, {L("Domicilio"), L("Telefono 1"), L("Poblacion")}};
    case Clase::Representantes:
        return {{{"% Comisión", 1000, true}, {"Aplicar Comisión", 1400, false}}, 900, 2700,
                {L("Comision"), L("Aplicar Comision")}};
    case Clase::FormasPago: return {{{"Nombre", 3300, false}}, 1000, 1300, {L("Nombre")}};
    case Clase::Obras: return {{{"Cliente", 2500, false}}, 900, 2900, {L("Cliente")}};
    case Clase::PartesTrabajo:
        return {{{"Empleado", 2300, false}, {"Obra", 2300, false}}, 900, 1000, {L("Empleado"), L("Obra")}};
    case Clase::CabeceraVentas: return {{{"Cliente", 2700, false}, {"Total", 1400, true}}, 1000, 1100, {}};
    case Clase::CabeceraCompras: return {{{"Proveedor", 2700, false}, {"Total", 1400, true}}, 1000, 1100, {}};
    case Clase::CobrosClientes:
        return {{{"Cliente", 2700, false}, {"Vencimiento", 1100, false}}, 1000, 1400, {L("Cliente"), L("Vencimiento")}};
    case Clase::PagosProveedores:
        return {{{"Proveedor", 2700, false}, {"Vencimiento", 1100, false}}, 1000, 1400,
                {L("Proveedor"), L("Vencimiento")}};
    case Clase::PagosRepresentantes:
        return {{{"Representante", 2700, false}, {"Vencimiento", 1100, false}}, 1000, 1400,
                {L("Representante"), L("Vencimiento")}};
    case Clase::PagosEmpleados:
        return {{{"Empleado", 2700, false}, {"Vencimiento", 1100, false}}, 1000, 1400,
                {L("Empleado"), L("Vencimiento")}};
    case Clase::IngresosGastos:
        return {{{"Importe", 1400, true}, {"Causante", 2700, false}}, 1000, 1100,
                {L("Importe"), L("Causante"), L("Moneda")}};
    case Clase::Telefonos: return {{{"Correo", 1500, false}, {"Letra", 300, false}}, 2000, 1200, {L("Correo"), L("Letra")}};
    case Clase::Otra: break;
    }
    return {};
}

QString AbreviaturaTipo(const QString& tipo) {
    if (tipo == QLatin1String("Unidades")) return QStringLiteral("Ud.");
    if (tipo == QLatin1String("Metros Lineales")) return QStringLiteral("M.l.");
    if (tipo == QLatin1String("Metros Cuadrados")) return QStringLiteral("M.2");
    if (tipo == QLatin1String("Metros Cubicos")) return QStringLiteral("M.3");
    if (tipo == QLatin1String("Mano de Obra")) return QStringLiteral("M.O.");
    return QString();
}

// "<code> - <name>" of a coded record, empty when the row holds no code.
QString CodigoNombre(const db::Valor& codigo, const QString& tabla, const QString& campo) {
    if (codigo.EsNuloOVacio()) return QString();
    return DescripcionCodigo(tabla, codigo, campo, true, true);
}

bool EsTexto(db::TipoCampo t) { return t == db::TipoCampo::Texto || t == db::TipoCampo::Memo; }
bool EsEntero(db::TipoCampo t) {
    return t == db::TipoCampo::Byte || t == db::TipoCampo::Entero || t == db::TipoCampo::Largo ||
           t == db::TipoCampo::Contador;
}

// One query row read by the types of the selected fields: texts straight
// from the statement, every other value through FormatearValor.
class Lector {
public:
    Lector(const db::Consulta& q, const std::vector<db::TipoCampo>& tipos) : q_(q), tipos_(tipos) {}
    db::Valor Valor(int i) const { return q_.Columna(i); }
    std::int64_t Entero(int i) const { return q_.Entero(i); }
    QString Mostrar(int i, int tipo = kSinTipo) const {
        const db::TipoCampo t = tipos_[static_cast<std::size_t>(i)];
        if (EsTexto(t)) return q_.Texto(i);  // a text shows as itself, Null as nothing
        if (q_.EsNulo(i)) return QString();
        if (t == db::TipoCampo::Single) return FormatearValor(db::Valor(static_cast<float>(q_.Doble(i))), tipo);
        if (t == db::TipoCampo::Doble) return FormatearValor(db::Valor(q_.Doble(i)), tipo);
        return FormatearValor(q_.Columna(i), tipo);
    }

private:
    const db::Consulta& q_;
    const std::vector<db::TipoCampo>& tipos_;
};

// The further columns of a row; the query's further fields start at column k.
QStringList Adicionales(Clase c, const Lector& l, int k) {
    auto v = [&](int i) { return l.Valor(k + i); };
    auto f = [&](int i, int tipo = kSinTipo) { return l.Mostrar(k + i, tipo); };
    switch (c) {
    case Clase::Articulos: return {AbreviaturaTipo(f(0)), f(1), f(2, 3), f(3, gMonedaPrincipal)};
    case Clase::ClientesProveedores: return {f(0), f(1), f(2)};
    case Clase::Representantes: return {f(0), f(1)};
    case Clase::FormasPago: return {f(0)};
    case Clase::Obras: return {CodigoNombre(v(0), QStringLiteral("Clientes"), QStringLiteral("Razon Social"))};
    case Clase::PartesTrabajo:
        return {CodigoNombre(v(0), QStringLiteral("Empleados"), QStringLiteral("Nombre")),
                CodigoNombre(v(1), QStringLiteral("Obras"), QStringLiteral("Nombre"))};
    case Clase::CobrosClientes: return {CodigoNombre(v(0), QStringLiteral("Clientes"), QStringLiteral("Razon Social")), f(1)};
    case Clase::PagosProveedores:
        return {CodigoNombre(v(0), QStringLiteral("Proveedores"), QStringLiteral("Razon Social")), f(1)};
    case Clase::PagosRepresentantes:
        return {CodigoNombre(v(0), QStringLiteral("Representantes"), QStringLiteral("Nombre")), f(1)};
    case Clase::PagosEmpleados: return {CodigoNombre(v(0), QStringLiteral("Empleados"), QStringLiteral("Nombre")), f(1)};
    case Clase::IngresosGastos: return {f(0, static_cast<int>(l.Entero(k + 2))), f(1)};
    case Clase::Telefonos: return {f(0), f(1)};
    case Clase::CabeceraVentas: case Clase::CabeceraCompras: case Clase::Otra: break;
    }
    return {};
}

// ---------------------------------------------------------------------------
// Names reach SQL only after the table's own definition has them.

const db::DefinicionCampo& CampoDe(const db::DefinicionTabla& def, const QString& nombre) {
    const db::DefinicionCampo* c = def.Campo(nombre);
    if (!c) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return *c;
}

QString Ref(const QString& alias, const db::DefinicionCampo& c) {
    return alias.isEmpty() ? db::Q(c.nombre) : alias + QLatin1Char('.') + db::Q(c.nombre);
}


// A date is matched and ordered by the text the list shows.
QString TextoFechaSql(const QString& expr) { return QStringLiteral("strftime('%d-%m-%Y', %1)").arg(expr); }

// The SQL order that gives the text order of the first column, or "" when
// only the shown texts can be compared.
QString OrdenTexto(const QString& expr, db::TipoCampo tipo, bool numeroRelleno) {
    const QString colacion = QStringLiteral(" COLLATE ") + QLatin1String(db::kColacion);
    if (EsTexto(tipo)) return expr;
    if (EsEntero(tipo)) {
        // Seven zero-padded digits sort as the numbers do.
        if (numeroRelleno) return expr;
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expr) + colacion;
    }
    if (tipo == db::TipoCampo::Fecha) return TextoFechaSql(expr) + colacion;
    if (tipo == db::TipoCampo::SiNo)
        return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN 'Si' ELSE 'No' END").arg(expr) + colacion;
    return QString();
}

// A bound typed in "Desde:" or "Hasta:" as a value of the field's kind.
db::Valor Limite(const QString& texto, const QString& caja, const db::DefinicionCampo& campo) {
    if (EsTexto(campo.tipo)) return db::Valor(texto);
    const bool fecha = campo.tipo == db::TipoCampo::Fecha;
    const QString clase = fecha ? QStringLiteral("una fecha") : QStringLiteral("un número");
    if (texto.trimmed().isEmpty())
        throw ErrorSistema(errores::TiposNoCoinciden,
                           QStringLiteral("Falta el valor de «%1»: el campo %2 necesita %3").arg(caja, campo.nombre, clase));
    if (fecha) {
        QDate d;
        if (LeerFecha(texto, d) && d.isValid()) return db::Valor(d);
    } else {
        double x = 0;
        if (LeerNumero(texto, x)) return db::Valor(x);
    }
    throw ErrorSistema(errores::TiposNoCoinciden, QStringLiteral("El valor «%1» de «%2» no es %3 válid%4 para el campo %5")
                                                      .arg(texto, caja, clase, fecha ? QStringLiteral("a") : QStringLiteral("o"),
                                                           campo.nombre));
}

}  // namespace

// ===========================================================================
// ModeloRegistros

ModeloRegistros::ModeloRegistros(QObject* parent) : QAbstractTableModel(parent) {
    flechas_ = {FlechaOrden(Qt::AscendingOrder), FlechaOrden(Qt::DescendingOrder)};
}

ModeloRegistros::~ModeloRegistros() { Cerrar(); }

void ModeloRegistros::EstablecerColumnas(const QStringList& cabeceras, const std::vector<bool>& derecha) {
    beginResetModel();
    cabeceras_ = cabeceras;
    derecha_ = derecha;
    derecha_.resize(static_cast<std::size_t>(cabeceras.size()), false);
    endResetModel();
}

void ModeloRegistros::EstablecerCasillas(bool casillas) {
    beginResetModel();
    casillas_ = casillas;
    endResetModel();
}

void ModeloRegistros::Vaciar() {
    Cerrar();
    if (filas_.empty()) return;
    // Rows removed, not a reset: the header keeps its measured size.
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(filas_.size()) - 1);
    filas_.clear();
    marcas_.clear();
    endRemoveRows();
}

void ModeloRegistros::Abrir(std::unique_ptr<db::Consulta> consulta, Constructor construir,
                            std::shared_ptr<db::BaseDatos> origen) {
    Cerrar();
    consulta_ = std::move(consulta);
    construir_ = std::move(construir);
    origen_ = std::move(origen);
}

void ModeloRegistros::Cerrar() {
    consulta_.reset();  // before the database it reads
    construir_ = nullptr;
    origen_.reset();
}

bool ModeloRegistros::Cargar(int n) {
    if (!consulta_) return false;
    std::vector<QStringList> nuevas;
    if (n > 0) nuevas.reserve(static_cast<std::size_t>(n));
    auto anadir = [&] {
        if (nuevas.empty()) return;
        const int primera = static_cast<int>(filas_.size());
        beginInsertRows(QModelIndex(), primera, primera + static_cast<int>(nuevas.size()) - 1);
        for (QStringList& f : nuevas) filas_.push_back(std::move(f));
        marcas_.resize(filas_.size(), false);
        endInsertRows();
    };
    bool quedan = true;
    try {
        while (n < 0 || static_cast<int>(nuevas.size()) < n) {
            if (!consulta_->Paso()) {
                quedan = false;
                break;
            }
            nuevas.push_back(construir_(*consulta_));
        }
    } catch (...) {
        // The rows read before the failure are listed; nothing more is read.
        Cerrar();
        anadir();
        throw;
    }
    if (!quedan) Cerrar();
    anadir();
    return quedan;
}

void ModeloRegistros::AnadirFila(const QStringList& textos) {
    const int n = static_cast<int>(filas_.size());
    beginInsertRows(QModelIndex(), n, n);
    filas_.push_back(textos);
    marcas_.push_back(false);
    endInsertRows();
}

void ModeloRegistros::Ordenar(int columna, bool descendente) {
    const std::size_t n = filas_.size();
    std::vector<QByteArray> claves(n);
    for (std::size_t i = 0; i < n; ++i) claves[i] = Texto(static_cast<int>(i), columna).toUtf8();
    std::vector<int> orden(n);
    std::iota(orden.begin(), orden.end(), 0);
    auto cmp = [&](int a, int b) {
        const QByteArray& x = claves[static_cast<std::size_t>(a)];
        const QByteArray& y = claves[static_cast<std::size_t>(b)];
        const int c = db::CompararTexto(x.constData(), static_cast<std::size_t>(x.size()), y.constData(),
                                        static_cast<std::size_t>(y.size()));
        return descendente ? c > 0 : c < 0;
    };
    std::stable_sort(orden.begin(), orden.end(), cmp);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> nuevaPosicion(n);
    for (std::size_t i = 0; i < n; ++i) nuevaPosicion[static_cast<std::size_t>(orden[i])] = static_cast<int>(i);
    std::vector<QStringList> filas(n);
    std::vector<bool> marcas(n);
    for (std::size_t i = 0; i < n; ++i) {
        filas[i] = std::move(filas_[static_cast<std::size_t>(orden[i])]);
        marcas[i] = marcas_[static_cast<std::size_t>(orden[i])];
    }
    filas_ = std::move(filas);
    marcas_ = std::move(marcas);
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex& i : antes)
        despues << index(nuevaPosicion[static_cast<std::size_t>(i.row())], i.column());
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeloRegistros::EstablecerIndicador(int columna, bool descendente) {
    const int anterior = columnaIndicador_;
    columnaIndicador_ = columna;
    descendente_ = descendente;
    emit headerDataChanged(Qt::Horizontal, std::min(anterior, columna), std::max(anterior, columna));
}

QString ModeloRegistros::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return QString();
    const QStringList& f = filas_[static_cast<std::size_t>(fila)];
    return columna >= 0 && columna < f.size() ? f[columna] : QString();
}

int ModeloRegistros::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloRegistros::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cabeceras_.size(); }

QVariant ModeloRegistros::data(const QModelIndex& i, int role) const {
    if (!i.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return Texto(i.row(), i.column());
    case Qt::TextAlignmentRole: {
        const bool d = derecha_[static_cast<std::size_t>(i.column())];
        return static_cast<int>((d ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::CheckStateRole:
        if (casillas_ && i.column() == 0) return marcas_[static_cast<std::size_t>(i.row())] ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::SizeHintRole:
        // Every row is as high as the first one measured: no text layout per layout pass.
        if (altoFila_ > 0) return QSize(-1, altoFila_);
        return {};
    default: return {};
    }
}

bool ModeloRegistros::setData(const QModelIndex& i, const QVariant& value, int role) {
    if (!i.isValid() || role != Qt::CheckStateRole || !casillas_ || i.column() != 0) return false;
    marcas_[static_cast<std::size_t>(i.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(i, i, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ModeloRegistros::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (casillas_ && i.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloRegistros::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= cabeceras_.size()) return {};
    switch (role) {
    case Qt::DisplayRole: return cabeceras_[section];
    case Qt::DecorationRole:
        if (section == columnaIndicador_) return flechas_[descendente_ ? 1 : 0];
        return {};
    case Qt::TextAlignmentRole:
        return static_cast<int>((derecha_[static_cast<std::size_t>(section)] ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
    default: return {};
    }
}

bool ModeloRegistros::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && consulta_ != nullptr && (!alFinal_ || alFinal_());
}

void ModeloRegistros::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    Proteger([this] { Cargar(kLote); });
}

// ===========================================================================
// frmBuscar

struct frmBuscar::Plan {
    QString sql;
    db::Parametros parametros;
    bool ordenSql = true;  // the query's order is the list's text order of column 1
    std::shared_ptr<db::BaseDatos> agenda;
    ModeloRegistros::Constructor construir;
};

frmBuscar::frmBuscar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBuscar"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto nombrar = [](QWidget* w, const char* nombre) {
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    };
    optSeleccion = new QRadioButton(this);
    nombrar(optSeleccion, "optSeleccion");
    optTodos = new QRadioButton(this);
    nombrar(optTodos, "optTodos");
    optBusqueda = new QRadioButton(this);
    nombrar(optBusqueda, "optBusqueda");
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* b : {optSeleccion, optTodos, optBusqueda}) grupo->addButton(b);

    frameSeleccion = new QFrame(this);
    nombrar(frameSeleccion, "frameSeleccion");
    frameSeleccion->setFrameShape(QFrame::StyledPanel);
    comCampoSeleccion = new QComboBox(frameSeleccion);
    nombrar(comCampoSeleccion, "comCampoSeleccion");
    for (int i = 0; i < 2; ++i) {
        etiCampo[i] = new QLabel(i == 0 ? QStringLiteral("Desde:") : QStringLiteral("Hasta:"), frameSeleccion);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
        texSeleccion[i] = new QLineEdit(frameSeleccion);
        texSeleccion[i]->setObjectName(QStringLiteral("texSeleccion_%1").arg(i));
        texSeleccion[i]->setMaxLength(13);
        etiCampo[i]->setBuddy(texSeleccion[i]);
    }
    auto* laySeleccion = new QHBoxLayout(frameSeleccion);
    laySeleccion->addWidget(comCampoSeleccion, 2);
    for (int i = 0; i < 2; ++i) {
        laySeleccion->addWidget(etiCampo[i]);
        laySeleccion->addWidget(texSeleccion[i], 1);
    }

    frameBusqueda = new QFrame(this);
    nombrar(frameBusqueda, "frameBusqueda");
    frameBusqueda->setFrameShape(QFrame::StyledPanel);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    nombrar(comCampoBusqueda, "comCampoBusqueda");
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    nombrar(optBusEmpieza, "optBusEmpieza");
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    nombrar(optBusContiene, "optBusContiene");
    optBusTermina = new QRadioButton(QStringLiteral("&Termina por"), frameBusqueda);
    nombrar(optBusTermina, "optBusTermina");
    texBusqueda = new QLineEdit(frameBusqueda);
    nombrar(texBusqueda, "texBusqueda");
    texBusqueda->setMaxLength(13);
    auto* condiciones = new QVBoxLayout;
    condiciones->setSpacing(2);
    for (QRadioButton* b : {optBusEmpieza, optBusContiene, optBusTermina}) condiciones->addWidget(b);
    auto* layBusqueda = new QHBoxLayout(frameBusqueda);
    layBusqueda->addWidget(comCampoBusqueda, 2);
    layBusqueda->addLayout(condiciones);
    layBusqueda->addWidget(texBusqueda, 2);

    btnSeleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    nombrar(btnSeleccionar, "btnSeleccionar");
    btnSeleccionar->setToolTip(QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    nombrar(btnCancelar, "btnCancelar");
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    btnActualizar = new QPushButton(QStringLiteral("&Actualizar (F5)"), this);
    nombrar(btnActualizar, "btnActualizar");
    btnActualizar->setToolTip(QStringLiteral("Actualiza el contenido de la lista - F5"));
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir (F8)"), this);
    nombrar(btnImprimir, "btnImprimir");
    chkSoloCompuestos = new QCheckBox(QStringLiteral("Solo Artículos Compuestos"), this);
    nombrar(chkSoloCompuestos, "chkSoloCompuestos");
    chkSoloCompuestos->hide();

    lvRegistros = new QTreeView(this);
    nombrar(lvRegistros, "lvRegistros");
    modelo_ = new ModeloRegistros(this);
    lvRegistros->setModel(modelo_);
    lvRegistros->setRootIsDecorated(false);
    lvRegistros->setItemsExpandable(false);
    lvRegistros->setUniformRowHeights(true);
    lvRegistros->setAllColumnsShowFocus(true);
    lvRegistros->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRegistros->setSelectionMode(QAbstractItemView::SingleSelection);
    lvRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRegistros->setSortingEnabled(false);
    lvRegistros->header()->setSectionsClickable(true);
    lvRegistros->header()->setStretchLastSection(false);
    lvRegistros->header()->setSectionsMovable(false);
    lvRegistros->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lvRegistros->setMinimumHeight(ui::PixelesDeTwips(2355));
    modelo_->EstablecerAlFinal([this] { return ListaAlFinal(); });

    // The design's arrangement, top to bottom, with the fixed window size as
    // the floor of what the layouts ask for.
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(optTodos);
    arriba->addStretch(1);
    arriba->addWidget(chkSoloCompuestos);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnSeleccionar);
    botones->addWidget(btnCancelar);
    botones->addStretch(1);
    botones->addWidget(btnActualizar);
    botones->addWidget(btnImprimir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(arriba);
    lay->addWidget(optSeleccion);
    lay->addWidget(frameSeleccion);
    lay->addWidget(optBusqueda);
    lay->addWidget(frameBusqueda);
    lay->addWidget(lvRegistros, 1);
    lay->addLayout(botones);
    const QSize diseno(ui::PixelesDeTwips(6915), ui::PixelesDeTwips(5100));
    setFixedSize(diseno.expandedTo(sizeHint()));

    // Tab order of the design.
    const QList<QWidget*> orden = {optSeleccion,   optTodos,       comCampoSeleccion, texSeleccion[0], texSeleccion[1],
                                   optBusqueda,    comCampoBusqueda, texBusqueda,     optBusEmpieza,   optBusContiene,
                                   optBusTermina,  btnSeleccionar, btnCancelar,       btnActualizar,   lvRegistros,
                                   btnImprimir,    chkSoloCompuestos};
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // State at open: search chosen, "contains", the range area disabled.
    optBusqueda->setChecked(true);
    optBusContiene->setChecked(true);
    frameSeleccion->setEnabled(false);
    comCampoSeleccion->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        etiCampo[i]->setEnabled(false);
        texSeleccion[i]->setEnabled(false);
    }

    connect(optBusqueda, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirBusqueda(); });
    connect(optSeleccion, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirSeleccion(); });
    connect(optTodos, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirTodos(); });
    connect(btnSeleccionar, &QPushButton::clicked, this, [this] { Proteger([this] { btnSeleccionar_Click(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    connect(btnActualizar, &QPushButton::clicked, this, [this] { llena_lista(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprime_lista(); });
    connect(lvRegistros, &QTreeView::doubleClicked, this, [this] { Proteger([this] { btnSeleccionar_Click(); }); });
    connect(lvRegistros->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvRegistros_ColumnClick(c); });

    // The window sees the keys before its controls do.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

frmBuscar::~frmBuscar() = default;

void frmBuscar::Registrar() {
    RegistrarVentana(QStringLiteral("frmBuscar"), [](QWidget* padre) -> QWidget* { return new frmBuscar(padre); });
}

bool frmBuscar::EsCabecera() const { return kCabecerasVentas.contains(tabla) || kCabecerasCompras.contains(tabla); }
bool frmBuscar::EsCabeceraVentas() const { return kCabecerasVentas.contains(tabla); }
bool frmBuscar::EsTelefonos() const { return tabla == QLatin1String("Telefonos"); }

QString frmBuscar::Nombre() const { return EsCabecera() ? tabla.mid(9) : tabla; }

// --- load and activation ---------------------------------------------------------

void frmBuscar::showEvent(QShowEvent* e) {
    if (!Cargada) Form_Load();
    QDialog::showEvent(e);
    // The activation runs once the dialog's own event loop is running.
    if (!Activada) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmBuscar::Form_Load() {
    Cargada = true;
    CentrarFormulario(this);
    prepara_lista();
    if (EsTelefonos()) {
        LlenarCamposAgenda();
    } else {
        LlenarComboCampos(comCampoSeleccion, tabla);
        LlenarComboCampos(comCampoBusqueda, tabla);
    }
    if (!CampoBusqueda.isEmpty()) {
        ElegirCampo(comCampoSeleccion, CampoBusqueda);
        ElegirCampo(comCampoBusqueda, CampoBusqueda);
    }
    // The joined fields of the document headers, in the search list only.
    if (EsCabeceraVentas()) {
        comCampoBusqueda->insertItem(4, QStringLiteral("Razon Social Cliente"));
        comCampoBusqueda->insertItem(5, QStringLiteral("Referencia Articulo"));
        comCampoBusqueda->insertItem(6, QStringLiteral("Descripcion Articulo"));
        ElegirCampo(comCampoBusqueda, QStringLiteral("Razon Social"));
    } else if (EsCabecera()) {
        comCampoBusqueda->insertItem(3, QStringLiteral("Razon Social Proveedor"));
        comCampoBusqueda->insertItem(4, QStringLiteral("Referencia Articulo"));
        comCampoBusqueda->insertItem(5, QStringLiteral("Descripcion Articulo"));
        comCampoBusqueda->insertItem(7, QStringLiteral("Codigo Obra"));
        ElegirCampo(comCampoBusqueda, QStringLiteral("Razon Social Proveedor"));
    }
}

void frmBuscar::ElegirCampo(QComboBox* combo, const QString& campo) {
    // Field names resolve without regard to case, as the engine does.
    const int i = combo->findText(campo, Qt::MatchFixedString);
    if (i >= 0) combo->setCurrentIndex(i);
}

void frmBuscar::LlenarCamposAgenda() {
    comCampoSeleccion->clear();
    comCampoBusqueda->clear();
    Proteger([this] {
        db::BaseDatos agenda = db::BaseDatos::Abrir(QStringLiteral("AGENDA.MDB"), true);
        for (const db::DefinicionCampo& c : agenda.TableDefPtr(QStringLiteral("Telefonos"))->campos) {
            comCampoSeleccion->addItem(c.nombre);
            comCampoBusqueda->addItem(c.nombre);
        }
    });
    if (comCampoSeleccion->count() > 0) comCampoSeleccion->setCurrentIndex(0);
    if (comCampoBusqueda->count() > 0) comCampoBusqueda->setCurrentIndex(0);
}

void frmBuscar::prepara_lista() {
    modelo_->Vaciar();
    modelo_->EstablecerCasillas(SeleccionMultiple);
    lvRegistros->setSelectionMode(SeleccionMultiple ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    const Clase clase = ClaseDe(tabla);
    const Disposicion d = DisposicionDe(clase);
    QStringList cabeceras = {Campo1, Campo2};
    std::vector<bool> derecha = {false, false};
    std::vector<int> anchos = {d.ancho1, d.ancho2};
    for (const Columna& c : d.columnas) {
        cabeceras << QString::fromUtf8(c.cabecera);
        derecha.push_back(c.derecha);
        anchos.push_back(c.ancho);
    }
    modelo_->EstablecerColumnas(cabeceras, derecha);
    modelo_->EstablecerIndicador(columnaOrden_, descendente_);
    for (int i = 0; i < static_cast<int>(anchos.size()); ++i)
        lvRegistros->setColumnWidth(i, ui::PixelesDeTwips(anchos[static_cast<std::size_t>(i)]));
    chkSoloCompuestos->setVisible(clase == Clase::Articulos);

    const QString nombre = Nombre();
    setWindowTitle(QStringLiteral("Buscar ") + nombre);
    optSeleccion->setText(QStringLiteral("&Selección de ") + nombre);
    optBusqueda->setText(QStringLiteral("&Búsqueda de ") + nombre);
    bool masculino = true;
    // The name the user reads decides: "Todas las Facturas de Venta".
    Omitir([&] { masculino = EsMasculino(nombre); });
    optTodos->setText((masculino ? QStringLiteral("&Todos los ") : QStringLiteral("&Todas las ")) + nombre);
}

void frmBuscar::Form_Activate() {
    if (Activada || activando_) return;
    activando_ = true;
    if (Actualiza) {
        llena_lista();
        Actualiza = false;  // later fills use the conditions
    }
    QCoreApplication::processEvents();
    activando_ = false;
    Activada = true;
    if (!isVisible()) return;
    if (tabla == QLatin1String("Ofertas")) lvRegistros->setFocus(Qt::OtherFocusReason);
    else texBusqueda->setFocus(Qt::OtherFocusReason);
}

// --- kind of look-up -------------------------------------------------------------

void frmBuscar::ElegirBusqueda() {
    for (QWidget* w : std::initializer_list<QWidget*>{frameBusqueda, comCampoBusqueda, optBusEmpieza, optBusContiene,
                                                      optBusTermina, texBusqueda})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                      texSeleccion[0], texSeleccion[1]})
        w->setEnabled(false);
    comCampoBusqueda->setFocus(Qt::OtherFocusReason);
}

void frmBuscar::ElegirSeleccion() {
    for (QWidget* w : std::initializer_list<QWidget*>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                      texSeleccion[0], texSeleccion[1]})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frameBusqueda, comCampoBusqueda, optBusEmpieza, optBusContiene,
                                                      optBusTermina, texBusqueda})
        w->setEnabled(false);
    comCampoSeleccion->setFocus(Qt::OtherFocusReason);
}

void frmBuscar::ElegirTodos() {
    for (QWidget* w : std::initializer_list<QWidget*>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                      texSeleccion[0], texSeleccion[1]})
        w->setEnabled(false);
}

// --- keys and focus ----------------------------------------------------------------

bool frmBuscar::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool sinModificador = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        switch (k->key()) {
        case Qt::Key_F5:
            if (!sinModificador) return false;
            llena_lista();
            return true;
        case Qt::Key_F8:
            if (!sinModificador) return false;
            imprime_lista();
            return true;
        case Qt::Key_Escape:
            btnCancelar_Click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (o == texBusqueda || o == texSeleccion[1]) {
                llena_lista();
                return true;
            }
            if (o == texSeleccion[0] || o == comCampoSeleccion || o == comCampoBusqueda) {
                TeclaIntroEscape(13);
                return true;
            }
            if (o == lvRegistros) {
                Proteger([this] { btnSeleccionar_Click(); });
                return true;
            }
            return false;
        case Qt::Key_End:
            // The last row is the table's last, not the last one read so far.
            if (o == lvRegistros && modelo_->Pendiente()) Proteger([this] { modelo_->CargarTodo(); });
            return false;
        default: return false;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        if (o == optBusqueda && optBusqueda->isChecked()) {
            comCampoBusqueda->setFocus(Qt::OtherFocusReason);
        } else if (o == optBusEmpieza || o == optBusContiene || o == optBusTermina) {
            static_cast<QRadioButton*>(o)->setChecked(true);
            texBusqueda->setFocus(Qt::OtherFocusReason);
        } else if (o == texBusqueda || o == texSeleccion[0] || o == texSeleccion[1]) {
            // After the box's own focus handling, which may place the caret.
            auto* caja = static_cast<QLineEdit*>(o);
            QTimer::singleShot(0, caja, [caja] {
                if (caja->hasFocus()) caja->selectAll();
            });
        }
    }
    return QDialog::eventFilter(o, e);
}

// --- the query -----------------------------------------------------------------------

frmBuscar::Plan frmBuscar::Planificar() const {
    Plan plan;
    const Clase clase = ClaseDe(tabla);
    const bool cabecera = clase == Clase::CabeceraVentas || clase == Clase::CabeceraCompras;
    const bool ventas = clase == Clase::CabeceraVentas;
    const QString kind = cabecera ? tabla.mid(9) : QString();

    if (clase == Clase::Telefonos)
        plan.agenda = std::make_shared<db::BaseDatos>(db::BaseDatos::Abrir(QStringLiteral("AGENDA.MDB"), true));
    db::BaseDatos& bd = plan.agenda ? *plan.agenda : gBaseDatos;
    const std::shared_ptr<const db::DefinicionTabla> def = bd.TableDefPtr(tabla);
    const QString alias = cabecera ? QStringLiteral("M") : QString();
    const db::DefinicionCampo& c1 = CampoDe(*def, Campo1);
    const db::DefinicionCampo& c2 = CampoDe(*def, Campo2);
    const bool numeroRelleno = cabecera && Campo1 == QLatin1String("Numero") && EsEntero(c1.tipo);

    QStringList select = {Ref(alias, c1), Ref(alias, c2)};
    std::vector<db::TipoCampo> tipos = {c1.tipo, c2.tipo};
    const Disposicion disp = DisposicionDe(clase);
    const QString parte = ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
    const QString tablaParte = ventas ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
    const QString aliasParte = ventas ? QStringLiteral("C") : QStringLiteral("P");
    if (cabecera) {
        for (const QString& f : {parte, QStringLiteral("Numero")}) {
            const db::DefinicionCampo& c = CampoDe(*def, f);
            select << Ref(alias, c);
            tipos.push_back(c.tipo);
        }
    } else {
        for (const QString& f : disp.campos) {
            const db::DefinicionCampo& c = CampoDe(*def, f);
            select << Ref(alias, c);
            tipos.push_back(c.tipo);
        }
    }

    // The condition: none on the fill of a window opened with Actualiza.
    QStringList condiciones;
    bool joinParte = false, joinLineas = false;
    if (!Actualiza) {
        if (optSeleccion->isChecked() && clase != Clase::Telefonos) {
            const db::DefinicionCampo& f = CampoDe(*def, comCampoSeleccion->currentText());
            plan.parametros.push_back(Limite(texSeleccion[0]->text(), QStringLiteral("Desde"), f));
            plan.parametros.push_back(Limite(texSeleccion[1]->text(), QStringLiteral("Hasta"), f));
            condiciones << Ref(alias, f) + QStringLiteral(" BETWEEN ? AND ?");
        } else if (optBusqueda->isChecked()) {
            const QString elegido = comCampoBusqueda->currentText();
            QString expr;
            db::TipoCampo tipo = db::TipoCampo::Texto;
            auto deTabla = [&](const QString& t, const QString& a, const QString& campo) {
                const db::DefinicionCampo& c = CampoDe(*bd.TableDefPtr(t), campo);
                expr = Ref(a, c);
                tipo = c.tipo;
            };
            const QString lineas = QStringLiteral("Lineas ") + kind;
            if (cabecera && elegido == QStringLiteral("Razon Social ") + parte) {
                deTabla(tablaParte, aliasParte, QStringLiteral("Razon Social"));
                joinParte = true;
            } else if (cabecera && elegido == QLatin1String("Referencia Articulo")) {
                deTabla(lineas, QStringLiteral("L"), QStringLiteral("Articulo"));
                joinLineas = true;
            } else if (cabecera && elegido == QLatin1String("Descripcion Articulo")) {
                deTabla(lineas, QStringLiteral("L"), QStringLiteral("Descripcion"));
                joinLineas = true;
            } else if (cabecera && !ventas && elegido == QLatin1String("Codigo Obra")) {
                // The work of each purchase line.
                deTabla(lineas, QStringLiteral("L"), QStringLiteral("Obra"));
                joinLineas = true;
            } else {
                const db::DefinicionCampo& c = CampoDe(*def, elegido);
                expr = Ref(alias, c);
                tipo = c.tipo;
            }
            if (tipo == db::TipoCampo::Fecha) expr = TextoFechaSql(expr);
            const QString t = texBusqueda->text();
            QString patron;
            if (optBusEmpieza->isChecked()) patron = t + QLatin1Char('*');
            else if (optBusTermina->isChecked()) patron = QLatin1Char('*') + t;
            else patron = QLatin1Char('*') + t + QLatin1Char('*');
            // The layer's LIKE has the engine's wildcards; the pattern is a value.
            condiciones << expr + QStringLiteral(" LIKE ?");
            plan.parametros.push_back(db::Valor(patron));
            if (clase == Clase::Articulos) {
                const QString compuesto = Ref(alias, CampoDe(*def, QStringLiteral("Compuesto")));
                if (NoCompuestos) condiciones << compuesto + QStringLiteral(" = 0");
                if (!chkSoloCompuestos->isHidden() && chkSoloCompuestos->isChecked())
                    condiciones << compuesto + QStringLiteral(" <> 0");
            }
        }
    }

    QString from;
    if (cabecera) {
        from = db::Q(def->nombre) + QStringLiteral(" AS M");
        // Each join only where the condition reads it: the rows and the
        // DISTINCT give one row per document either way.
        if (joinParte) {
            const db::DefinicionCampo& codigo = CampoDe(*bd.TableDefPtr(tablaParte), QStringLiteral("Codigo"));
            from = QStringLiteral("(%1 LEFT JOIN %2 AS %3 ON %4 = %5)")
                       .arg(from, db::Q(bd.TableDefPtr(tablaParte)->nombre), aliasParte, Ref(alias, CampoDe(*def, parte)),
                            Ref(aliasParte, codigo));
        }
        if (joinLineas) {
            const QString lineas = QStringLiteral("Lineas ") + kind;
            const db::DefinicionCampo& numero = CampoDe(*bd.TableDefPtr(lineas), QStringLiteral("Numero"));
            from += QStringLiteral(" LEFT JOIN %1 AS L ON %2 = %3")
                        .arg(db::Q(bd.TableDefPtr(lineas)->nombre), Ref(alias, CampoDe(*def, QStringLiteral("Numero"))),
                             Ref(QStringLiteral("L"), numero));
        }
    } else {
        from = db::Q(def->nombre);
    }

    const QString orden = OrdenTexto(Ref(alias, c1), c1.tipo, numeroRelleno);
    plan.ordenSql = !orden.isEmpty();
    const bool desc = plan.ordenSql && columnaOrden_ == 0 && descendente_;
    plan.sql = QStringLiteral("SELECT ") + (joinLineas ? QStringLiteral("DISTINCT ") : QString()) +
               select.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + from;
    if (!condiciones.isEmpty()) plan.sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    plan.sql += QStringLiteral(" ORDER BY ") + (plan.ordenSql ? orden : Ref(alias, c1)) +
                (desc ? QStringLiteral(" DESC") : QString());

    // One list row from one query row.
    if (cabecera) {
        plan.construir = [numeroRelleno, kind, tablaParte, tipos](const db::Consulta& q) {
            const Lector l(q, tipos);
            QString t1 = l.Mostrar(0);
            if (numeroRelleno && !t1.isEmpty()) t1 = t1.rightJustified(7, QLatin1Char('0'));
            const auto numero = static_cast<std::int32_t>(l.Entero(3));
            return QStringList{t1, l.Mostrar(1), CodigoNombre(l.Valor(2), tablaParte, QStringLiteral("Razon Social")),
                               TotalDocumento(numero, kind, QString(), QStringLiteral("Total"))};
        };
    } else {
        plan.construir = [clase, tipos](const db::Consulta& q) {
            const Lector l(q, tipos);
            QStringList r{l.Mostrar(0), l.Mostrar(1)};
            r << Adicionales(clase, l, 2);
            return r;
        };
    }
    return plan;
}

QStringList frmBuscar::ClavePlan() const {
    auto n = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString condicion = optBusEmpieza->isChecked() ? QStringLiteral("E") : optBusTermina->isChecked() ? QStringLiteral("T") : QStringLiteral("C");
    return {tabla, Campo1, Campo2, n(Actualiza), n(optSeleccion->isChecked()), n(optBusqueda->isChecked()),
            comCampoSeleccion->currentText(), texSeleccion[0]->text(), texSeleccion[1]->text(),
            comCampoBusqueda->currentText(), condicion, texBusqueda->text(),
            n(!chkSoloCompuestos->isHidden() && chkSoloCompuestos->isChecked()), n(NoCompuestos),
            QString::number(columnaOrden_), n(descendente_)};
}

void frmBuscar::llena_lista() {
    modelo_->Vaciar();
    // The view asks for rows by its scroll position, which still shows the
    // previous list until the fill ends.
    llenando_ = true;
    lvRegistros->verticalScrollBar()->setValue(0);
    bool abierta = false;
    const bool bien = Proteger([&] {
        // A fill with the same choices as the last one runs the same query.
        const QStringList clave = ClavePlan();
        std::unique_ptr<Plan> local;
        if (EsTelefonos()) {
            local = std::make_unique<Plan>(Planificar());  // the agenda is let go after each fill
        } else if (!ultimoPlan_ || clave != claveUltimoPlan_) {
            ultimoPlan_.reset();
            ultimoPlan_ = std::make_unique<Plan>(Planificar());
            claveUltimoPlan_ = clave;
        }
        const Plan& plan = local ? *local : *ultimoPlan_;
        db::BaseDatos& bd = plan.agenda ? *plan.agenda : gBaseDatos;
        modelo_->Abrir(std::make_unique<db::Consulta>(bd, plan.sql, plan.parametros), plan.construir, plan.agenda);
        abierta = true;
        // The list orders itself by the texts of its sort column: when the
        // query cannot give that order every row is read and sorted here.
        const bool todo = plan.agenda || !plan.ordenSql || columnaOrden_ != 0;
        if (todo) {
            modelo_->CargarTodo();
            if (modelo_->rowCount() > 1 && (!plan.ordenSql || columnaOrden_ != 0))
                modelo_->Ordenar(columnaOrden_, descendente_);
        } else {
            modelo_->Cargar(FilasPorPantalla());
        }
        if (altoFila_ <= 0 && modelo_->rowCount() > 0) {
            altoFila_ = lvRegistros->sizeHintForRow(0);
            modelo_->EstablecerAltoFila(altoFila_);
        }
    });
    if (!bien) {
        modelo_->Cerrar();
        llenando_ = false;
        return;
    }
    if (abierta && modelo_->rowCount() == 0) modelo_->AnadirFila({kNinguno});
    lvRegistros->setFocus(Qt::OtherFocusReason);
    // Row 1 is at the top already: highlighting it needs no scroll.
    const bool desplazar = lvRegistros->hasAutoScroll();
    lvRegistros->setAutoScroll(false);
    lvRegistros->setCurrentIndex(modelo_->index(0, 0));
    lvRegistros->setAutoScroll(desplazar);
    lvRegistros->scrollToTop();
    llenando_ = false;
}

bool frmBuscar::ListaAlFinal() const {
    if (llenando_) return false;
    const int filas = modelo_->rowCount();
    if (filas == 0) return true;
    const int alto = altoFila_ > 0 ? altoFila_ : std::max(1, lvRegistros->fontMetrics().height());
    // Scrolled by whole rows: the value is the first row shown.
    const int visibles = std::max(1, lvRegistros->viewport()->height() / alto);
    return lvRegistros->verticalScrollBar()->value() + visibles >= filas;
}

int frmBuscar::FilasPorPantalla() const {
    const int alto = lvRegistros->isVisible()
                         ? lvRegistros->viewport()->height()
                         : ui::PixelesDeTwips(2355) - lvRegistros->header()->sizeHint().height();
    const int fila = altoFila_ > 0 ? altoFila_ : std::max(1, lvRegistros->fontMetrics().height());
    // Two beyond the visible ones, so the view asks for more only on scrolling.
    return std::max(1, alto / fila) + 2;
}

// --- sort and print ----------------------------------------------------------------

void frmBuscar::lvRegistros_ColumnClick(int columna) {
    if (columna < 0 || columna >= modelo_->columnCount()) return;
    if (columna == columnaOrden_) descendente_ = !descendente_;
    else descendente_ = false;
    columnaOrden_ = columna;
    modelo_->EstablecerIndicador(columnaOrden_, descendente_);
    if (modelo_->Pendiente()) Proteger([this] { modelo_->CargarTodo(); });
    modelo_->Ordenar(columnaOrden_, descendente_);
    const QModelIndex actual = lvRegistros->currentIndex();
    if (actual.isValid()) lvRegistros->scrollTo(actual);
}

void frmBuscar::imprime_lista() {
    Proteger([this] {
        // Every row is printed, not only the ones read so far.
        modelo_->CargarTodo();
        ImprimirListadoEmpresa(lvRegistros, windowTitle(), false, QString(), QString(), QString(), QString(), true, true,
                               false);
    });
}

// --- choice ----------------------------------------------------------------------------

void frmBuscar::btnSeleccionar_Click() {
    if (modelo_->rowCount() == 0) {
        Resultado1.clear();
        Resultado2.clear();
        Eleccion = false;
        accept();
        return;
    }
    const QModelIndex actual = lvRegistros->currentIndex();
    // Rows but none highlighted: no choice is made and the window stays.
    if (!actual.isValid() || !lvRegistros->selectionModel()->isRowSelected(actual.row(), QModelIndex())) return;
    const int fila = actual.row();
    if (modelo_->Texto(fila, 0) == kNinguno) {
        Resultado1.clear();
        Resultado2.clear();
        Eleccion = true;
        accept();
        return;
    }
    if (SeleccionMultiple) {
        QStringList marcados;
        for (int i = 0; i < modelo_->rowCount(); ++i)
            if (modelo_->Marcada(i)) marcados << modelo_->Texto(i, 0);
        gSeleccionBusqueda = marcados.isEmpty() ? QStringList{modelo_->Texto(fila, 0)} : marcados;
    }
    Resultado1 = modelo_->Texto(fila, 0);
    Resultado2 = modelo_->Texto(fila, EsTelefonos() ? 3 : 1);
    Eleccion = true;
    accept();
}

void frmBuscar::btnCancelar_Click() {
    Resultado1.clear();
    Resultado2.clear();
    Eleccion = false;
    reject();
}

void frmBuscar::done(int r) {
    // An open query holds a read on the company file: let it go with the window.
    modelo_->Cerrar();
    QDialog::done(r);
}
