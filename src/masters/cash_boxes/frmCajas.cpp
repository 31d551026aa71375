/*
 * Sets up the cash box window: its stored fields, and three tabs for statistics, accumulated
 * figures and documents. Each definition function returns column layouts together with a callback,
 * and the figures themselves come from the figuras functions when that callback runs. The
 * constructor gives the three tabs the same link to the record and loads the form last. gModoB is
 * read while the accumulated and document definitions are built, so their columns and kinds are
 * fixed for the life of the window.
 */
#include "masters/cash_boxes/frmCajas.h"

#include "calc/modFigurasCajas.h"
#include "calc/modImportes.h"
#include "core/Catalogo.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Box numbers shared by the field list in DatosCajas and the boxes made in the constructor; the
// two must agree. Numbers 0 and 1 belong to the code and the name.
constexpr int kUbicacion = 2;
constexpr int kNotas = 3;
constexpr int kLongitudUbicacion = 40;
constexpr ui::Longitud kAnchoRotulosModoB = ui::Twips(2300);
constexpr ui::Longitud kAnchoCuenta = ui::Twips(1100);
constexpr ui::Longitud kAnchoImporte = ui::Twips(2300);

}  // namespace

DatosMaestro DatosCajas() {
    DatosMaestro d;
    // The words are found by position, so an entry may be reworded but not moved or removed.
    d.textos = {QStringLiteral("Cajas"), QStringLiteral("caja "),     QStringLiteral("de la "),  QStringLiteral("una "),
                QStringLiteral("la "),    QStringLiteral("mostrada "), QStringLiteral("primera "), QStringLiteral("ultima "),
                QStringLiteral("nueva "), QStringLiteral("Codigo")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Femenino, QStringLiteral("caja"));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    d.campos = {{0, QStringLiteral("Codigo"), TipoCampoMaestro::Largo},
                {1, QStringLiteral("Nombre"), TipoCampoMaestro::Texto},
                {kUbicacion, QStringLiteral("Ubicacion"), TipoCampoMaestro::Texto},
                {kNotas, QStringLiteral("Observaciones"), TipoCampoMaestro::Texto}};
    return d;
}

DefinicionEstadisticas EstadisticasCaja(const VinculoFicha& vinculo) {
    DefinicionEstadisticas d;
    d.columnas = ColumnasPorObras;
    // The link is captured by value, because the callback outlives this call and its reference
    // parameter.
    d.calcular = [vinculo](const PeticionEstadisticas& p, figuras::Tabla& t) {
        figuras::CalcularEstadisticasCaja(OpcionesEstadisticasDe(vinculo, p), t);
    };
    d.anchoRotulosModoB = kAnchoRotulosModoB;
    return d;
}

DefinicionAcumulados AcumuladosCaja(const VinculoFicha& vinculo) {
    DefinicionAcumulados d;
    d.columnas = {{QStringLiteral("Mes y Año"), {}, false}};
    const QStringList columnas = figuras::ColumnasAcumuladosCaja(gModoB);
    // The columns come in pairs, a narrow one and then a wide one. Behind the month column, i = 0
    // lands in table column 1 and i = 1 in column 2.
    for (int i = 0; i < columnas.size(); ++i) d.columnas.push_back({columnas[i], i % 2 == 0 ? kAnchoCuenta : kAnchoImporte, true});
    // The chart takes the second column of each pair: 2 for the first kind, 4 for the second, 6
    // for the third. This holds only while ClasesCaja and ColumnasAcumuladosCaja list the kinds in
    // the same order.
    int columna = 2;
    for (const figuras::ClaseCaja& c : figuras::ClasesCaja(gModoB)) {
        d.grafico.push_back({c.grafico, columna});
        columna += 2;
    }
    d.conObras = true;
    d.calcular = [vinculo](const PeticionAcumulados& p, figuras::Tabla& t) {
        figuras::CalcularAcumuladosCaja(OpcionesAcumuladosDe(vinculo, p), t);
    };
    return d;
}

DefinicionDocumentos DocumentosCaja() {
    DefinicionDocumentos d;
    // The kinds by their table names, signed as the balance counts them.
    for (const figuras::ClaseCaja& c : figuras::ClasesCaja(gModoB))
        d.clases.push_back({c.tabla, c.tabla, catalogo::Tabla(c.tabla)->campos.front().nombre, c.fecha, false, c.signo});
    d.campoTitular = QStringLiteral("Caja");
    d.titulo = QStringLiteral("Documentos de la caja : ");
    d.columnaFecha = QStringLiteral("Fecha/Vencimiento");
    d.anchoFecha = ui::Twips(1600);
    d.subtituloConFechas = true;
    d.calcular = [](const docsficha::PeticionDocumentos& p) {
        figuras::OpcionesDocumentosCaja o;
        o.codigo = p.codigo;
        // Only the first chosen kind is passed on, and an empty text when none is chosen.
        o.tipo = p.todos ? QStringLiteral("[Todos]") : p.clases.empty() ? QString() : p.clases.front().nombre;
        o.obra = p.obra;
        o.conFechas = p.conFechas;
        o.desde = p.desde;
        o.hasta = p.hasta;
        o.otrasEmpresas = p.otrasEmpresas;
        // Declared outside the try so that the rows already added outlive an exception.
        std::vector<figuras::DocumentoCaja> filas;
        docsficha::ListaDocumentos r;
        try {
            figuras::ListarDocumentosCaja(o, filas);
        } catch (...) {
            // The rows read before the failure stay listed; it is reported once shown.
            r.error = std::current_exception();
        }
        for (const figuras::DocumentoCaja& f : filas) {
            docsficha::FilaDocumentos fila;
            fila.celdas = {f.documento, FormatearValor(db::Valor(f.numero)), f.fecha, f.obra, ImporteDual(db::Valor(f.importe.ADoble()))};
            // The company cell comes last and only when other companies are included, so the first
            // five cells keep their positions.
            if (p.otrasEmpresas) fila.celdas << f.empresa;
            // The figure is kept beside its formatted text, so nothing has to parse the cell to
            // get the amount.
            fila.importe = f.importe;
            fila.otraEmpresa = f.otraEmpresa;
            r.filas.push_back(std::move(fila));
        }
        // Worked out from the rows actually read; after a failure it covers just those.
        r.saldo = figuras::SaldoDocumentosCaja(filas, p.todos);
        return r;
    };
    return d;
}

namespace {

// The master bar without its closing separator: 25 positions.
frmMaestro::Configuracion ConfiguracionCajas() {
    frmMaestro::Configuracion c{QStringLiteral("Cajas"), 6001, DatosCajas()};
    c.botones = BotonesFichero(TipoBarra::Maestro);
    // The last entry goes only if it has no key, which marks a separator, so a bar ending in a
    // real button keeps it.
    if (!c.botones.empty() && !c.botones.back().clave) c.botones.pop_back();
    return c;
}

}  // namespace

frmCajas::frmCajas(QWidget* padre) : frmMaestro(ConfiguracionCajas(), padre) {
    setObjectName(QStringLiteral("frmCajas"));
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(3, QStringLiteral("Ubicación:")), 0, 0);
    g->addWidget(CrearCaja(kUbicacion, kLongitudUbicacion), 0, 1);
    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 1, 0, 1, 2, Qt::AlignTop);
    g->addWidget(CrearNotas(kNotas), 2, 0, 1, 2);
    EstablecerPrimerCampoGeneral(kUbicacion);
    // One link serves the three tabs. The definitions that need it for their callbacks hold copies
    // of their own.
    const VinculoFicha vinculo = Vinculo(QString());
    estadisticas_ = AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasCaja(vinculo), QStringLiteral("&Estadísticas"));
    acumulados_ = AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosCaja(vinculo), QStringLiteral("&Acumulados"));
    documentos_ = AnadirPestanaAlUsarla<PestanaDocumentos>(vinculo, DocumentosCaja(), QStringLiteral("&Documentos"));
    // Runs last, when the boxes and tabs that loading may touch have been set up.
    Form_Load();
}

void frmCajas::Registrar() {
    // Stores a factory under the window's name, so this has to run before the window is asked for
    // by that name.
    RegistrarVentana(QStringLiteral("frmCajas"), [](QWidget* padre) -> QWidget* { return new frmCajas(padre); });
}
