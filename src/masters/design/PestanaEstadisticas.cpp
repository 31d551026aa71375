/*
 * Fills a list with the figures of the record on show, either in one go on the window's thread or
 * in two steps, labels first and figures once a separate read has ended. Calcular starts both ways
 * and Leido finishes the second. The pending read lives in trabajo_ and calculo_, and generacion_
 * tells a current result from an abandoned one. Changing the dates or the boxes empties the list
 * and drops the pending read, so old figures don't stay beside new conditions.
 */
#include "masters/design/PestanaEstadisticas.h"

#include "gui/AnchosColumnas.h"
#include "gui/modListados.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/ListaFiguras.h"
#include "gui/modAccesos.h"
#include "platform/db/LecturaAparte.h"
#include "platform/ui/Medidas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A date box selects its text once the focus has arrived, or a click would undo it.
class SeleccionAlEntrar : public QObject {
public:
    using QObject::QObject;
    // The check for focus covers a box left again before the zero timer fires. With the box as the
    // timer's context, nothing runs once it is destroyed.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, o, [caja = static_cast<QLineEdit*>(o)] {
                if (caja->hasFocus()) SeleccionarTexto();
            });
        // The event is only observed; the box must still receive it.
        return false;
    }
};

}  // namespace

// Crear stays in this constructor's body: by then definicion_ is set and the virtual Construir
// resolves to this class. With AlUsarla the control pointers stay null until Hacer.
PestanaEstadisticas::PestanaEstadisticas(const VinculoFicha& vinculo, DefinicionEstadisticas definicion, QWidget* padre, Creacion creacion)
    : PestanaFicha(vinculo, padre), definicion_(std::move(definicion)) {
    Crear(creacion);
}

PestanaEstadisticas::~PestanaEstadisticas() { Dejar(); }

// Abandons the pending read. Raising the number makes a Leido already queued harmless: a read
// started under 1 reports 1, finds 2 and returns. The work is released before the calculation
// whose leer it was given.
void PestanaEstadisticas::Dejar() {
    ++generacion_;
    trabajo_.reset();
    calculo_.reset();
}

void PestanaEstadisticas::Construir() {
    toolEstadisticas = figuras::CrearBarra(QStringLiteral("toolEstadisticas"),
                                           {{"actualizar", "Actualizar (F5)"},
                                            figuras::kSeparador,
                                            {"imprimir", "Imprimir (F8)"},
                                            figuras::kSeparador,
                                            {"imprimir seleccion", "Imprimir Selección  (F9)"}},
                                           this, [this](const QString& clave) { toolEstadisticas_ButtonClick(clave); });
    chkIncluir_0 = new QCheckBox(QStringLiteral("Incluir &otras empresas."), this);
    chkIncluir_0->setObjectName(QStringLiteral("chkIncluir_0"));
    chkFecha_1 = new QCheckBox(this);
    chkFecha_1->setObjectName(QStringLiteral("chkFecha_1"));
    chkFecha_1->setAccessibleName(QStringLiteral("Entre fechas"));
    etiFecha_2 = new QLabel(QStringLiteral("Desde"), this);
    etiFecha_2->setObjectName(QStringLiteral("etiFecha_2"));
    etiFecha_3 = new QLabel(QStringLiteral("Hasta"), this);
    etiFecha_3->setObjectName(QStringLiteral("etiFecha_3"));
    texFecha_2 = new QLineEdit(this);
    texFecha_2->setObjectName(QStringLiteral("texFecha_2"));
    texFecha_3 = new QLineEdit(this);
    texFecha_3->setObjectName(QStringLiteral("texFecha_3"));
    for (QLineEdit* caja : {texFecha_2, texFecha_3}) {
        caja->setMaxLength(10);
        // The filter is a child of its box and goes with it.
        caja->installEventFilter(new SeleccionAlEntrar(caja));
        AlSalirDelCampo(caja, [caja] { ValidarFecha(caja); });
        connect(caja, &QLineEdit::textChanged, this, [this] { Limpiar(); });
    }
    lvEstadisticas = figuras::CrearLista(QStringLiteral("lvEstadisticas"), this);

    auto* fila = new QHBoxLayout;
    fila->addWidget(toolEstadisticas);
    fila->addWidget(chkIncluir_0);
    fila->addStretch();
    fila->addWidget(chkFecha_1);
    fila->addWidget(etiFecha_2);
    fila->addWidget(texFecha_2);
    fila->addWidget(etiFecha_3);
    fila->addWidget(texFecha_3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(fila);
    l->addWidget(lvEstadisticas, 1);

    connect(chkIncluir_0, &QCheckBox::toggled, this, [this] { Limpiar(); });
    connect(chkFecha_1, &QCheckBox::toggled, this, [this] { chkFecha_Click(); });
    inicio_estadisticas();
    HabilitarFechas();
}

void PestanaEstadisticas::inicio_estadisticas() {
    // Without a columns function the list gets no columns.
    figuras::PonerColumnas(lvEstadisticas, definicion_.columnas ? definicion_.columnas() : std::vector<figuras::Columna>{});
    // Concepts and figures whole; the concepts take the room left.
    AjustarColumnasAValores(lvEstadisticas, 0);
}

void PestanaEstadisticas::HabilitarFechas() {
    const bool rango = chkFecha_1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(etiFecha_2), static_cast<QWidget*>(texFecha_2),
                       static_cast<QWidget*>(etiFecha_3), static_cast<QWidget*>(texFecha_3)})
        w->setEnabled(rango);
}

void PestanaEstadisticas::Limpiar() {
    Dejar();
    lvEstadisticas->clear();
    HabilitarFechas();
}

void PestanaEstadisticas::chkFecha_Click() {
    // Must come before the focus: Limpiar enables the date boxes through HabilitarFechas, and a
    // disabled box can't take the focus.
    Limpiar();
    if (chkFecha_1->isChecked()) texFecha_2->setFocus();
}

void PestanaEstadisticas::Calcular() {
    Dejar();
    PeticionEstadisticas p;
    for (int c = 0; c < lvEstadisticas->columnCount(); ++c) p.columnas << lvEstadisticas->headerItem()->text(c);
    p.otrasEmpresas = chkIncluir_0->isChecked();
    // The date texts travel even when the range is off; this flag says whether they count.
    p.conFechas = chkFecha_1->isChecked();
    p.desde = texFecha_2->text();
    p.hasta = texFecha_3->text();
    const auto anchoModoB = [this] {
        if (gModoB && definicion_.anchoRotulosModoB > ui::Longitud())
            AnchoDeDiseno(lvEstadisticas, 0, definicion_.anchoRotulosModoB.PixelesRedondeados());
    };
    if (definicion_.aparte) {
        // The labels show at once; the figures fill them once read apart.
        std::optional<CalculoAparte> calculo;
        // Set only after the labels are written, so it stays false both when no separate work is
        // offered and when rotulos throws; completa tells those two apart.
        bool aparte = false;
        const bool completa = figuras::Calcular(vinculo_, lvEstadisticas, [&](figuras::Tabla& t) {
            anchoModoB();
            calculo = definicion_.aparte(p);
            if (!calculo) return;
            calculo->rotulos(t);
            aparte = true;
        });
        if (aparte && completa) {
            lvEstadisticas->setFocus();
            // Stored before the work starts, because the work takes leer from it and Leido needs
            // escribir.
            calculo_ = std::move(calculo);
            const unsigned generacion = generacion_;
            trabajo_ = std::make_unique<db::TrabajoAparte>(
                BaseDatosCompartida().Name(), calculo_->leer, [this, generacion] {
                    // Queued, so Leido runs from the tab's own event loop whichever thread reports
                    // the end, and not before trabajo_ is assigned, however quickly the read
                    // finishes.
                    QMetaObject::invokeMethod(this, [this, generacion] { Leido(generacion); }, Qt::QueuedConnection);
                });
            return;
        }
        // Only a completed pass that offered no separate work goes on to calcular below.
        if (aparte || !completa) return;
    }
    const bool completa = figuras::Calcular(vinculo_, lvEstadisticas, [&](figuras::Tabla& t) {
        anchoModoB();
        if (definicion_.calcular) definicion_.calcular(p, t);
    });
    if (completa) lvEstadisticas->setFocus();
}

void PestanaEstadisticas::Leido(unsigned generacion) {
    if (generacion != generacion_ || !trabajo_ || !calculo_) return;
    // Taken out of the members first, so Calculando is already false while the rows are written
    // and a repeated call finds nothing to do.
    const std::unique_ptr<db::TrabajoAparte> trabajo = std::move(trabajo_);
    const std::optional<CalculoAparte> calculo = std::move(calculo_);
    // A moved-from optional still holds a value, so it has to be emptied explicitly.
    calculo_.reset();
    figuras::Escribir(lvEstadisticas, [&](figuras::Tabla& t) {
        // Comes before escribir, so if it throws no figure is written.
        trabajo->Comprobar();
        calculo->escribir(t);
    });
}

// The wait ends when Leido takes trabajo_ out or Dejar drops it; both can happen inside
// processEvents, which delivers the queued call.
void PestanaEstadisticas::Imprimir(bool soloSeleccion) {
    // The printout is of the figures: those being read are waited for, the
    // window repainting meanwhile (the keys and the mouse wait).
    while (trabajo_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    Proteger([&] {
        // With the range ticked and boxes holding X and Y this gives "Desde X Hasta Y"; otherwise
        // it stays empty.
        const QString subtitulo = chkFecha_1->isChecked() ? etiFecha_2->text() + QLatin1Char(' ') + texFecha_2->text() +
                                                                QLatin1Char(' ') + etiFecha_3->text() + QLatin1Char(' ') +
                                                                texFecha_3->text()
                                                          : QString();
        ImprimirListadoEmpresa(lvEstadisticas, figuras::TituloListado(QStringLiteral("Estadísticas"), vinculo_), soloSeleccion,
                               subtitulo, QString(), QString(), QString(), true, true, false);
    });
}

QWidget* PestanaEstadisticas::PrimerControl() const { return lvEstadisticas; }

// The date boxes are left out, as they follow chkFecha_1 alone.
void PestanaEstadisticas::Habilitar(bool habilitado) {
    toolEstadisticas->setEnabled(habilitado);
    lvEstadisticas->setEnabled(habilitado);
}

void PestanaEstadisticas::toolEstadisticas_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("actualizar")) Calcular();
    else if (clave == QLatin1String("imprimir")) Imprimir(false);
    else if (clave == QLatin1String("imprimir seleccion")) Imprimir(true);
}
