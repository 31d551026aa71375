/*
 * Runs the work report window: an employee's hours at a price, with the amount recalculated as the
 * boxes change. CicloPartes adapts the base record cycle to what has no ordinary box, above all
 * the currency, which lives only as the text of etiNombre[1] and is read back from there by
 * MonedaMostrada. That label therefore has to be set before a price is formatted or an amount
 * computed. Three boxes hold codes of other tables and share one table, kCodificados, for their
 * look-up, hint and name. PrecioDelEmpleado links the record cycle with the focus handling,
 * deciding when an employee's price may replace the one in the box.
 */
#include "masters/work_reports/frmPartesTrabajo.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modRutinasVentanas.h"
#include "masters/work_reports/modPartesTrabajo.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace partes;

namespace {

// One row per look-up box: its index, the table searched and the status bar hint. Supporting
// another code box takes a row here and a CrearCodigo call in the constructor.
struct Codificado {
    int caja;
    const char* tabla;
    const char* pista;
};

// The boxes holding a code of another table, with their look-up's hint.
const Codificado kCodificados[] = {
    {kEmpleado, "Empleados", "  F4 Buscar Empleado "},
    {kObra, "Obras", "  F4 Buscar Obra "},
    {kTipo, "Tipos de Trabajos", "  F4 Buscar Tipo de Trabajo "},
};

// Null means that the box has no look-up, and callers use that as their test; the hint code does
// not test, so it must only be given indices from the table.
const Codificado* CodificadoDe(int caja) {
    for (const Codificado& c : kCodificados)
        if (c.caja == caja) return &c;
    return nullptr;
}

frmMaestro::Configuracion ConfiguracionPartes() {
    frmMaestro::Configuracion c{QStringLiteral("Partes de Trabajo"), 3003, DatosPartesTrabajo()};
    // Number and date orders, no duplicate: 23 positions.
    c.barra = TipoBarra::IngresosGastos;
    c.sinPestanas = true;
    c.formatosImpresion = true;
    return c;
}

}  // namespace

DatosMaestro DatosPartesTrabajo() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    d.textos = {QStringLiteral("Partes de Trabajo"), QStringLiteral("parte de trabajo "), QStringLiteral("del "),
                QStringLiteral("un "),                QStringLiteral("el "),                QStringLiteral("mostrado "),
                QStringLiteral("primer "),            QStringLiteral("ultimo "),            QStringLiteral("nuevo "),
                QStringLiteral("Numero Parte")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("parte de trabajo"));
    d.anchoCodigo = 6;
    // The date is required at every save and positions the refresh in date order.
    d.campoObligatorio = kFecha;
    d.campoOrden2 = kFecha;
    // Many reports share a date: the search shows the one chosen, by its number.
    d.buscarPorClave = true;
    d.campos = {{kNumero, QStringLiteral("Numero Parte"), T::Largo},
                {kFecha, QStringLiteral("Fecha"), T::Fecha},
                // Before the price, whose decimals it gives.
                {kMoneda, QStringLiteral("Moneda"), T::Entero},
                {kEmpleado, QStringLiteral("Empleado"), T::Largo},
                {kObra, QStringLiteral("Obra"), T::Largo},
                {kTipo, QStringLiteral("Tipo de Trabajo"), T::Largo},
                {kHoras, QStringLiteral("Horas"), T::Single},
                CampoImporte(kPrecio, "Precio"),
                {kDescripcion, QStringLiteral("Descripcion"), T::Texto}};
    return d;
}

namespace {

// The report's currency and names in the design's record cycle.
class CicloPartes : public CicloMaestro {
public:
    // The cycle keeps a reference to the window and writes to its labels directly, so it must not
    // be used after the window is gone.
    CicloPartes(frmPartesTrabajo& ventana, DatosMaestro datos) : CicloMaestro(ventana, std::move(datos)), ventana_(ventana) {}

protected:
    // Forgetting the last employee makes the first one entered bring its price. The currency label
    // is set before the amount is computed, because calcula_importe reads the currency from it.
    void ValoresNuevo() override {
        ventana_.PrecioDelEmpleado.reset();
        ventana_.etiNombre[1]->setText(TextoMonedaParte(gMonedaPrincipal));
        vista_.PonerTexto(kFecha, FormatearValor(db::Valor(QDate::currentDate())));
        ventana_.calcula_importe();
    }
    // The currency has no box, so it goes to the label and the base never sees it; a value that is
    // not a number, such as null, shows as currency 2. The price is formatted here too, in the
    // report's own currency.
    void MostrarCampo(const CampoMaestro& c, const db::Valor& valor) override {
        if (c.indice == kMoneda) {
            ventana_.etiNombre[1]->setText(TextoMonedaParte(valor.EsNumero() ? static_cast<int>(valor.Entero()) : 2));
            return;
        }
        if (c.indice == kPrecio) {
            // This reads the currency label, which is right only because Moneda stands before
            // Precio in the field list; the other way round, the price would be formatted with the
            // previous report's currency.
            vista_.PonerTexto(kPrecio, FormatearValor(valor, ventana_.MonedaMostrada()));
            return;
        }
        // The base has to fill the box first, since the employee's code is read back from its text
        // just below. Marking that employee as on file keeps the stored price when the user merely
        // passes through the box, even if the employee is no longer in the table.
        CicloMaestro::MostrarCampo(c, valor);
        // The stored price is the one this employee was given.
        if (c.indice == kEmpleado) ventana_.PrecioDelEmpleado = frmPartesTrabajo::PrecioDado{ALargo(vista_.Texto(kEmpleado)), true};
        if (const Codificado* k = CodificadoDe(c.indice))
            ventana_.etiNombre[c.indice]->setText(DescripcionCodigo(QString::fromUtf8(k->tabla), valor, QStringLiteral("Nombre"), false, true));
    }
    void MostrarCampos() override {
        CicloMaestro::MostrarCampos();
        // The amount needs hours, price and currency together, so it waits until the whole record
        // is shown.
        ventana_.calcula_importe();
    }
    // The currency is written only while adding a report. The return covers both cases, as there
    // is no box from which the base could take the value.
    void AsignarCampo(const CampoMaestro& c) override {
        if (c.indice == kMoneda) {
            // A stored report keeps the currency its price was typed in.
            if (anadiendo()) rs_fichero().SetField(c.campo, db::Valor(gMonedaPrincipal));
            return;
        }
        CicloMaestro::AsignarCampo(c);
    }
    bool CamposValidos() override { return FechasValidas(); }
    int MonedaMostrada() const override { return ventana_.MonedaMostrada(); }

private:
    frmPartesTrabajo& ventana_;
};

QLabel* Recuadro(QWidget* padre, const QString& nombre) {
    auto* e = new QLabel(padre);
    e->setObjectName(nombre);
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    return e;
}

}  // namespace

// Labels, buttons and timers are stored under numbers that the other methods look up. In
// etiNombre, keys 2 to 4 match their code boxes, but 1 is the currency and 6 the amount, although
// boxes 1 and 6 are the date and the price. All of them must exist before Form_Load, because
// clearing and recalculating use them without a null test.
frmPartesTrabajo::frmPartesTrabajo(QWidget* padre) : frmMaestro(ConfiguracionPartes(), padre) {
    setObjectName(QStringLiteral("frmPartesTrabajo"));
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(kNumero, QStringLiteral("Numero Parte:")), 0, 0);
    g->addWidget(CrearNumero(kNumero, 6, false), 0, 1);
    g->addWidget(CrearEtiqueta(kFecha, QStringLiteral("Fecha:")), 1, 0);
    g->addWidget(CrearFecha(kFecha), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Moneda:"), this), 1, 2);
    etiNombre[1] = Recuadro(this, QStringLiteral("etiNombre_1"));
    etiNombre[1]->setAutoFillBackground(true);
    etiNombre[1]->setStyleSheet(QStringLiteral("background-color: lightgray;"));
    g->addWidget(etiNombre[1], 1, 3);
    CrearCodigo(2, kEmpleado, QStringLiteral("Empleado:"), QStringLiteral("Busca un empleado"));
    CrearCodigo(3, kObra, QStringLiteral("Obra:"), QStringLiteral("Busca una obra"));
    CrearCodigo(4, kTipo, QStringLiteral("Tipo de Trabajo:"), QStringLiteral("Busca un tipo de trabajo"));
    g->addWidget(CrearEtiqueta(kHoras, QStringLiteral("Horas:")), 5, 0);
    g->addWidget(CrearNumero(kHoras, 10, true), 5, 1);
    g->addWidget(CrearEtiqueta(kPrecio, QStringLiteral("Precio:")), 6, 0);
    g->addWidget(CrearNumero(kPrecio, 10, true), 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Importe:"), this), 6, 2);
    etiNombre[6] = Recuadro(this, QStringLiteral("etiNombre_6"));
    etiNombre[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(etiNombre[6], 6, 3);
    etiEuro_1 = Recuadro(this, QStringLiteral("etiEuro_1"));
    etiEuro_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Visibility is settled once from gDual as the window is built; calcula_importe fills the
    // label either way.
    etiEuro_1->setVisible(gDual);
    g->addWidget(etiEuro_1, 6, 4);
    g->addWidget(CrearEtiqueta(kDescripcion, QStringLiteral("Descripción:")), 7, 0, Qt::AlignTop);
    g->addWidget(CrearNotas(kDescripcion), 7, 1, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(7, 1);
    Form_Load();
}

// Makes one row for a code box: the box, its search button, the label for the name and the hint
// timer. All are filed under the box index, which is how Buscar, eventFilter and bdCampo_LostFocus
// find them. The index must be in kCodificados, because the timer uses its entry unchecked.
void frmPartesTrabajo::CrearCodigo(int fila, int indice, const QString& rotulo, const QString& consejo) {
    QGridLayout* g = RejillaGeneral();
    g->addWidget(CrearEtiqueta(indice, rotulo), fila, 0);
    g->addWidget(CrearNumero(indice, 6, false), fila, 1);
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(indice));
    b->setToolTip(consejo);
    // The button takes no focus, so a click on it does not by itself make the code box lose focus.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, indice] { Proteger([&] { Buscar(indice); }); });
    btnBuscar[indice] = b;
    g->addWidget(b, fila, 2);
    etiNombre[indice] = Recuadro(this, QStringLiteral("etiNombre_%1").arg(indice));
    g->addWidget(etiNombre[indice], fila, 3, 1, 2);
    auto* t = new QTimer(this);
    t->setObjectName(QStringLiteral("timerBuscar_%1").arg(indice));
    // The timer repeats, so while it runs the hint is written again four times a second and comes
    // back if another message replaces it.
    t->setInterval(250);
    connect(t, &QTimer::timeout, this, [indice] { EscribirMensajeEstado(QString::fromUtf8(CodificadoDe(indice)->pista)); });
    timerBuscar[indice] = t;
}

void frmPartesTrabajo::Registrar() {
    RegistrarVentana(QStringLiteral("frmPartesTrabajo"), [](QWidget* padre) -> QWidget* { return new frmPartesTrabajo(padre); });
}

std::unique_ptr<CicloMaestro> frmPartesTrabajo::CrearCiclo(DatosMaestro datos) {
    return std::make_unique<CicloPartes>(*this, std::move(datos));
}

int frmPartesTrabajo::MonedaMostrada() const { return CodigoMonedaParte(etiNombre.at(1)->text()); }

void frmPartesTrabajo::calcula_importe() {
    const ImporteParte i = CalcularImporteParte(Texto(kHoras), Texto(kPrecio), MonedaMostrada());
    etiNombre[6]->setText(i.importe);
    etiEuro_1->setText(i.otraMoneda);
}

// The currency label is cleared along with the names, so it must be set again before
// MonedaMostrada can tell the currency of a report.
void frmPartesTrabajo::LimpiarPestanas() {
    frmMaestro::LimpiarPestanas();
    for (auto& [i, e] : etiNombre) e->clear();
    etiEuro_1->clear();
}

void frmPartesTrabajo::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    for (auto& [i, e] : etiNombre) e->setEnabled(habilitado);
    for (auto& [i, b] : btnBuscar) b->setEnabled(habilitado);
}

// The result tells Form_KeyDown whether the key was used: false for a box without a look-up lets
// F4 go on to the base. The chosen code goes to the box and the name to its label, which are both
// handed to the search.
bool frmPartesTrabajo::Buscar(int indice) {
    const Codificado* c = CodificadoDe(indice);
    if (!c) return false;
    AbrirBuscar(Control(indice), etiNombre[indice], QString::fromUtf8(c->tabla), QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
    return true;
}

bool frmPartesTrabajo::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    if (tecla == Qt::Key_F4) {
        // The look-up of the focused code box, whatever the modifiers.
        QWidget* foco = QApplication::focusWidget();
        if (foco && foco->objectName().startsWith(QLatin1String("bdCampo_")) && Buscar(IndiceControl(foco))) return true;
    }
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

// Entering a code box shows its hint at once and starts the timer, as the first tick would come
// only after 250 ms; leaving it stops the timer. Other widgets get -1 or an index without a timer
// and are skipped. The event goes on to the base in every case, so nothing is swallowed here.
bool frmPartesTrabajo::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto* w = static_cast<QWidget*>(o);
        const int indice = w->objectName().startsWith(QLatin1String("bdCampo_")) ? IndiceControl(w) : -1;
        if (auto it = timerBuscar.find(indice); it != timerBuscar.end()) {
            if (e->type() == QEvent::FocusIn) {
                EscribirMensajeEstado(QString::fromUtf8(CodificadoDe(indice)->pista));
                it->second->start();
            } else {
                it->second->stop();
            }
        }
    }
    return frmMaestro::eventFilter(o, e);
}

// After the base handling, the branch depends on the box: a code box is checked against its table,
// while hours and price are rewritten as figures unless empty. Only the employee, hours and price
// boxes reach the recalculation at the end, since the others do not enter into the amount.
void frmPartesTrabajo::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    if (const Codificado* c = CodificadoDe(indice)) {
        Omitir([&] { ComprobarCodigo(Control(indice), etiNombre[indice], QString::fromUtf8(c->tabla), QStringLiteral("Nombre")); });
        timerBuscar[indice]->stop();
        LimpiarMensajeEstado();
        // Work and work type have no effect on price or amount, so they are finished here.
        if (indice != kEmpleado) return;
        Omitir([&] {
            const std::int32_t empleado = ALargo(Texto(kEmpleado));
            db::Consulta q(BaseDatosCompartida(), "SELECT \"Precio Hora\" FROM \"Empleados\" WHERE \"Codigo\" = ?", {db::Valor(empleado)});
            // Say employee 5 was on file when the price was given: leaving the box with 5 again
            // returns early, and a price typed by hand survives. If 5 was missing then but is
            // found now, the price is taken. The return leaves only this lambda, so the amount is
            // still recalculated.
            const bool enFichero = q.Paso();
            // Passing through the box keeps the price given for the same employee.
            if (PrecioDelEmpleado && PrecioDelEmpleado->empleado == empleado && (PrecioDelEmpleado->enFichero || !enFichero)) return;
            // An employee not on file passes a null value, which PrecioDeEmpleado turns into a
            // price of 0.
            PonerTexto(kPrecio, PrecioDeEmpleado(enFichero ? q.Columna(0) : db::Valor(), MonedaMostrada()));
            // Recorded after the price is in the box, so the note describes what the box was
            // really given.
            PrecioDelEmpleado = PrecioDado{empleado, enFichero};
        });
    } else if (indice == kHoras) {
        if (!Texto(kHoras).isEmpty()) Omitir([&] { PonerTexto(kHoras, CifraAlSalir(Texto(kHoras))); });
    } else if (indice == kPrecio) {
        if (!Texto(kPrecio).isEmpty())
            Omitir([&] { PonerTexto(kPrecio, CifraAlSalir(Texto(kPrecio), MonedaMostrada())); });
    } else {
        return;
    }
    Omitir([&] { calcula_importe(); });
}
