/*
 * Builds the work-type window on the generic master window. DatosTiposTrabajos describes the
 * record as data and goes to the base constructor; the window's own constructor then adds the
 * notes box and three tabs over the work reports, and ends with Form_Load. The tabs share one link
 * to the record, and Registrar hands the window registry a way to make the window by name.
 */
#include "masters/work_types/frmTiposTrabajos.h"

#include "core/modMensajes.h"

#include "gui/RegistroVentanas.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanasPartes.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The notes' field number. The field table, the box and the first-field setting must use the same
// one; numbers may have gaps, as 2 is not used here.
constexpr int kObservaciones = 3;

}  // namespace

DatosMaestro DatosTiposTrabajos() {
    DatosMaestro d;
    d.textos = {QStringLiteral("Tipos de Trabajos"), QStringLiteral("tipo de trabajo "), QStringLiteral("del "),
                QStringLiteral("un "),                QStringLiteral("el "),               QStringLiteral("mostrado "),
                QStringLiteral("primer "),            QStringLiteral("ultimo "),           QStringLiteral("nuevo "),
                QStringLiteral("Codigo")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("tipo de trabajo"));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    d.campos = {{0, QStringLiteral("Codigo"), TipoCampoMaestro::Largo},
                {1, QStringLiteral("Nombre"), TipoCampoMaestro::Texto},
                {kObservaciones, QStringLiteral("Observaciones"), TipoCampoMaestro::Texto}};
    return d;
}

frmTiposTrabajos::frmTiposTrabajos(QWidget* padre)
    : frmMaestro({QStringLiteral("Tipos de Trabajos"), 3004, DatosTiposTrabajos()}, padre) {
    setObjectName(QStringLiteral("frmTiposTrabajos"));
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(22, QStringLiteral("Observaciones:")), 0, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(kObservaciones), 1, 0);
    EstablecerPrimerCampoGeneral(kObservaciones);

    const VinculoFicha vinculo = Vinculo(QString());
    Estadisticas = AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasPartes(vinculo, figuras::PartesDeTipoTrabajo()), QStringLiteral("&Estadísticas"));
    Acumulados = AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosPartes(vinculo, figuras::PartesDeTipoTrabajo()), QStringLiteral("&Acumulados"));
    DefinicionDocumentos documentos;
    // The document tab lists one class of document, the work reports; the fields set below shape
    // that list.
    documentos.clases = {docsficha::PartesTrabajo(1)};
    documentos.campoTitular = QStringLiteral("Tipo de Trabajo");
    documentos.titulo = QStringLiteral("Documentos del tipo de trabajo: ");
    documentos.campoDescrito = QStringLiteral("Empleado");
    documentos.tablaDescrita = QStringLiteral("Empleados");
    // The definition is moved into the tab here, so anything set on documentos after this line
    // would not reach it.
    Documentos = AnadirPestanaAlUsarla<PestanaDocumentos>(vinculo, std::move(documentos), QStringLiteral("&Documentos"));
    // Runs last, when the notes box and the tabs are already in place.
    Form_Load();
}

void frmTiposTrabajos::Registrar() {
    // Registers a factory: no window is made until the lambda is called, and each call makes a new
    // one.
    RegistrarVentana(QStringLiteral("frmTiposTrabajos"), [](QWidget* padre) -> QWidget* { return new frmTiposTrabajos(padre); });
}
