/*
 * Lets the user pick the fields, ranges, order and options of a table listing, then reads the
 * matching rows into a list, sums them on request and prints them. prepara_listado fills the
 * controls, Eleccion gathers them into one value, and muestra_listado turns that value into a plan
 * with a reader behind the list's model. The first batch is read at once and Seguir reads the rest
 * in turns of the event loop, until Terminar completes the run or Abandonar gives it up. vuelta_
 * tells a queued turn whether its run is still the current one, and terminado_ keeps a run from
 * ending twice. Sorting and printing go through LeerResto first, so that they work on the full set
 * of rows.
 */
#include "reports/frmListados.h"
#include "reports/PiezasListado.h"
#include "reports/modInformesFijos.h"

#include "calc/modImportes.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/ModeloRegistros.h"
#include "gui/RegistroVentanas.h"
#include "gui/modIconos.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Records read per turn of the event loop once the first screen is shown.
constexpr int kPorVuelta = 2000;

// These two kinds share the decimal key filter, the nine character limit and the rewriting of the
// number when the box is left.
bool EsNumeroDecimal(db::TipoCampo t) { return t == db::TipoCampo::Single || t == db::TipoCampo::Doble; }
// A counter is a Long that numbers itself.
bool EsNumeroEntero(db::TipoCampo t) {
    return t == db::TipoCampo::Entero || t == db::TipoCampo::Largo || t == db::TipoCampo::Contador;
}

void Nombrar(QWidget* w, const QString& nombre) { w->setObjectName(nombre); }

}  // namespace

frmListados::frmListados(QWidget* padre) : VentanaListado(padre) {
    setObjectName(QStringLiteral("frmListados"));
    setWindowTitle(QStringLiteral("Listados de Registros"));
    setProperty("HelpContextID", 7001);
    // The controls must exist before the Disponer methods and Conectar run, since those use the
    // pointers directly.
    CrearCriterios();
    CrearOpciones();
    CrearListas();

    // The design's arrangement: the choices above, the list taking the rest.
    QLayout* criterios = DisponerCriterios();
    auto* campos = new QVBoxLayout;
    campos->addWidget(etiCampo[0]);
    campos->addWidget(listaCampos, 1);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(campos);
    arriba->addLayout(criterios, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(arriba);
    lay->addWidget(lvListados, 1);

    Conectar();
}

// --- construction ----------------------------------------------------------------------

// The captions, the fields to list and the four range criteria.
void frmListados::CrearCriterios() {
    const QStringList captions = {"Campos a listar:", "Selección de Registros:", "Orden:", "Copias:", "Opciones:",
                                  "Registros listados:", "Calculados:"};
    for (int i = 0; i < 7; ++i) {
        etiCampo[static_cast<std::size_t>(i)] = new QLabel(captions[i], this);
        Nombrar(etiCampo[static_cast<std::size_t>(i)], QStringLiteral("etiCampo_%1").arg(i));
    }
    listaCampos = new QListWidget(this);
    Nombrar(listaCampos, QStringLiteral("listaCampos"));
    listaCampos->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The three range criteria name themselves; the fourth follows its "Calculados:" label.
        chkSeleccion[k] = new QCheckBox(i < 3 ? QStringLiteral("Criterio %1").arg(i + 1) : QString(), this);
        Nombrar(chkSeleccion[k], QStringLiteral("chkSeleccion_%1").arg(i));
        comSeleccion[k] = new QComboBox(this);
        Nombrar(comSeleccion[k], QStringLiteral("comSeleccion_%1").arg(i));
        etiDesde[k] = new QLabel(QStringLiteral("Desde:"), this);
        Nombrar(etiDesde[k], QStringLiteral("etiDesde_%1").arg(i));
        txtDesde[k] = new QLineEdit(this);
        Nombrar(txtDesde[k], QStringLiteral("txtDesde_%1").arg(i));
        etiHasta[k] = new QLabel(QStringLiteral("Hasta:"), this);
        Nombrar(etiHasta[k], QStringLiteral("etiHasta_%1").arg(i));
        txtHasta[k] = new QLineEdit(this);
        Nombrar(txtHasta[k], QStringLiteral("txtHasta_%1").arg(i));
        // A criterion starts with only its check box showing; chkSeleccion_Click reveals the other
        // five controls when it is ticked.
        for (QWidget* w : {static_cast<QWidget*>(comSeleccion[k]), static_cast<QWidget*>(etiDesde[k]),
                           static_cast<QWidget*>(txtDesde[k]), static_cast<QWidget*>(etiHasta[k]),
                           static_cast<QWidget*>(txtHasta[k])})
            w->hide();
        // The boxes go in by row, each lower limit before its upper one, so the four turns add
        // eight entries.
        limites_.insert(limites_.end(), {txtDesde[k], txtHasta[k]});
    }
}

// The bar, the order, the options, the printer and copies, the progress.
void frmListados::CrearOpciones() {
    CrearBarra();
    comOrden = new QComboBox(this);
    Nombrar(comOrden, QStringLiteral("comOrden"));
    CrearCabecera();
    chkAsociados = new QCheckBox(QStringLiteral("Mostrar campos asociados"), this);
    Nombrar(chkAsociados, QStringLiteral("chkAsociados"));
    chkAsociados->setChecked(true);
    chkSumas = new QCheckBox(QStringLiteral("Mostrar sumas"), this);
    Nombrar(chkSumas, QStringLiteral("chkSumas"));
    chkDual = new QCheckBox(QStringLiteral("Importes en Pts. y Euros"), this);
    Nombrar(chkDual, QStringLiteral("chkDual"));
    CrearImpresora();
    btnPropiedades->setIcon(IconoBoton(QStringLiteral("document-properties")));
    CrearCopias();
    CrearProgreso();
}

// The rows read and their sums, each shown through its model.
void frmListados::CrearListas() {
    CrearLista();
    // Only the model of the sums is made here. Its view, lvSumas, stays null until MostrarSumas
    // first needs it, which is why other methods test the pointer before using it.
    sumas_ = new ModeloRegistros(this);
    lvListados->header()->setSectionsClickable(true);
    // Answers whether the end of the rows read so far is in view: true with no rows, or when the
    // last row starts above the bottom edge of the viewport. With a viewport 400 pixels high, a
    // last row at 380 gives true and one at 1200 gives false.
    modelo_->EstablecerAlFinal([this] {
        const QModelIndex ultima = modelo_->index(modelo_->rowCount() - 1, 0);
        return !ultima.isValid() || lvListados->visualRect(ultima).top() < lvListados->viewport()->height();
    });
}

// The criteria over the bar and the order, the printing choices under them.
QLayout* frmListados::DisponerCriterios() {
    auto* criterios = new QGridLayout;
    criterios->addWidget(etiCampo[1], 0, 0, 1, 6);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        criterios->addWidget(chkSeleccion[k], i + 1, 0);
        criterios->addWidget(comSeleccion[k], i + 1, 1);
        criterios->addWidget(etiDesde[k], i + 1, 2);
        criterios->addWidget(txtDesde[k], i + 1, 3);
        criterios->addWidget(etiHasta[k], i + 1, 4);
        criterios->addWidget(txtHasta[k], i + 1, 5);
    }
    // The caption of the fourth criterion is a separate label, so the row holds seven widgets; a
    // box of its own spanning the six columns keeps them out of the grid's column widths.
    auto* cuarto = new QHBoxLayout;
    cuarto->addWidget(etiCampo[6]);
    for (QWidget* w : {static_cast<QWidget*>(chkSeleccion[3]), static_cast<QWidget*>(comSeleccion[3]),
                       static_cast<QWidget*>(etiDesde[3]), static_cast<QWidget*>(txtDesde[3]),
                       static_cast<QWidget*>(etiHasta[3]), static_cast<QWidget*>(txtHasta[3])})
        cuarto->addWidget(w);
    cuarto->addStretch(1);
    criterios->addLayout(cuarto, 4, 0, 1, 6);
    auto* barra = new QHBoxLayout;
    barra->addWidget(toolListados);
    barra->addWidget(etiCampo[2]);
    barra->addWidget(comOrden);
    barra->addStretch(1);
    barra->addWidget(etiCampo[4]);
    barra->addWidget(chkCabecera);
    criterios->addLayout(barra, 5, 0, 1, 6);
    criterios->addLayout(DisponerImpresion(), 6, 0, 1, 6);
    return criterios;
}

// The printer and copies over the progress, the options beside them.
QLayout* frmListados::DisponerImpresion() {
    auto* impresora = new QHBoxLayout;
    impresora->addWidget(comImpresora);
    impresora->addWidget(btnPropiedades);
    impresora->addWidget(etiCampo[3]);
    impresora->addWidget(bdCampo0);
    impresora->addWidget(UpDown1);
    impresora->addStretch(1);
    auto* opciones = new QVBoxLayout;
    opciones->addWidget(chkAsociados);
    opciones->addWidget(chkSumas);
    opciones->addWidget(chkDual);
    auto* estado = new QHBoxLayout;
    estado->addWidget(etiCampo[5]);
    estado->addWidget(pbListados, 1);
    auto* abajo = new QGridLayout;
    abajo->addLayout(impresora, 0, 0);
    abajo->addLayout(estado, 1, 0);
    abajo->addLayout(opciones, 0, 1, 2, 1);
    return abajo;
}

void frmListados::Conectar() {
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, because the loop variable is gone by the time the signal
        // arrives.
        connect(chkSeleccion[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i] { chkSeleccion_Click(i); });
        connect(comSeleccion[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { comSeleccion_Click(i); });
        for (QLineEdit* caja : {txtDesde[static_cast<std::size_t>(i)], txtHasta[static_cast<std::size_t>(i)]})
            AlSalirDelCampo(caja, [this, caja, i] { SalirLimite(caja, i); });
    }
    connect(lvListados->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvListados_ColumnClick(c); });
    // Keeps the columns of the sums under those of the rows when the user or the code resizes one.
    // Before the first strip is shown there is no lvSumas to adjust.
    connect(lvListados->header(), &QHeaderView::sectionResized, this, [this](int c, int, int ancho) {
        if (lvSumas && c < sumas_->columnCount()) lvSumas->setColumnWidth(c, ancho);
    });
}

// The reading callback uses this window's members, so the model is closed while they still exist.
// Raising vuelta_ marks as outdated any turn that is still queued.
frmListados::~frmListados() {
    ++vuelta_;
    modelo_->Cerrar();
}

void frmListados::Registrar() {
    RegistrarVentana(QStringLiteral("frmListados"), [](QWidget* padre) -> QWidget* { return new frmListados(padre); });
}

// --- load and activation ---------------------------------------------------------

void frmListados::Preparar() { prepara_listado(); }

// Applies only inside an MDI area. The window takes the area less a margin of 200 twips, but its
// height never drops below the size hint: with a hint of 800 and an area 700 high, it is 800.
void frmListados::Colocar() {
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        sub->resize(area.width() - ui::PixelesDeTwips(200), std::max(sizeHint().height(), area.height() - ui::PixelesDeTwips(200)));
    }
}

void frmListados::Activada() { listaCampos->setFocus(); }

void frmListados::prepara_listado() {
    modelo_->Vaciar();
    modelo_->EstablecerColumnas({}, {});
    const QString nombre = tabla2.isEmpty() ? tabla : tabla2;
    setWindowTitle(QStringLiteral("Listado de ") + nombre);
    etiCampo[1]->setText(QStringLiteral("Selección de ") + nombre + QLatin1Char(':'));
    listaCampos->clear();
    for (int i = 0; i < 3; ++i) comSeleccion[static_cast<std::size_t>(i)]->clear();
    comOrden->clear();

    // Eleccion reports the marked fields by their position in listaCampos, and the plan reads
    // those positions together with preparacion_. The list must therefore hold Campos() complete
    // and in the same order.
    preparacion_ = listado::PrepararListado(tabla, tabla2, gModoB);
    listaCampos->addItems(preparacion_.Campos());
    for (int i = 0; i < 3; ++i) comSeleccion[static_cast<std::size_t>(i)]->addItems(preparacion_.almacenados);
    comOrden->addItems(preparacion_.almacenados);
    comSeleccion[3]->addItems(preparacion_.calculados);
    // With no calculated fields the fourth check box is disabled, and Eleccion leaves that
    // criterion out by testing isEnabled as well as the tick.
    if (preparacion_.calculados.isEmpty()) {
        etiCampo[6]->hide();
        chkSeleccion[3]->setEnabled(false);
    } else {
        comSeleccion[3]->setCurrentIndex(0);
    }
    etiCampo[5]->setText(listado::LineaCuenta(nombre, 0).chopped(1));
    for (int i = 0; i < 3; ++i)
        if (comSeleccion[static_cast<std::size_t>(i)]->count() > 0) comSeleccion[static_cast<std::size_t>(i)]->setCurrentIndex(0);
    if (comOrden->count() > 0) comOrden->setCurrentIndex(0);

    chkDual->setVisible(gDual);
    // The main currency is named first: pesetas when gMonedaPrincipal is 1, euros otherwise.
    chkDual->setText(gMonedaPrincipal == 1 ? QStringLiteral("Importes en Pts. y Euros") : QStringLiteral("Importes en Euros y Pts."));
    AplicarInforme();
}

// A fixed report's setting, put into the controls once the lists are filled;
// the user may change any of it before running.
void frmListados::AplicarInforme() {
    // Without a preset for this Modelo and tabla2 the controls keep the general defaults set by
    // prepara_listado.
    const std::optional<listado::PresetInforme> p = listado::PresetDeInforme(Modelo, tabla2);
    if (!p) return;
    setWindowTitle(p->titulo);
    for (int i = 0; i < listaCampos->count(); ++i) {
        QListWidgetItem* item = listaCampos->item(i);
        if (p->marcados.contains(item->text())) item->setSelected(true);
    }
    for (const listado::CriterioFijo& c : p->criterios) {
        const auto k = static_cast<std::size_t>(c.indice);
        chkSeleccion[k]->setChecked(true);
        // The order matters here. Changing the field fires comSeleccion_Click, which sets both
        // boxes' limits from the field's type, so the preset's own length has to come afterwards.
        // It also has to come before the text, because QLineEdit cuts a text longer than its
        // maximum: ten characters put into a box limited to nine would lose the last one. A field
        // name that is not in the combo gives index -1 and leaves nothing chosen.
        comSeleccion[k]->setCurrentIndex(comSeleccion[k]->findText(c.campo, Qt::MatchExactly));
        txtDesde[k]->setMaxLength(c.largo);
        txtDesde[k]->setText(c.desde);
        txtHasta[k]->setMaxLength(c.largo);
        txtHasta[k]->setText(c.hasta);
    }
    // A report without an order of its own locks the order combo, so the user cannot choose one
    // for it.
    if (p->orden.isEmpty()) {
        etiCampo[2]->setEnabled(false);
        comOrden->setEnabled(false);
    } else {
        comOrden->setCurrentIndex(comOrden->findText(p->orden, Qt::MatchExactly));
    }
    if (p->sumas) chkSumas->setChecked(true);
}

// --- toolbar and keys ----------------------------------------------------------------

// A range box takes only the characters its field's kind admits.
bool frmListados::FiltroPropio(QObject* o, QEvent* e) {
    // Returning true consumes the key press. Keys that carry no text, such as the arrows, go
    // through without being tested.
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    for (int i = 0; i < 4; ++i)
        for (QLineEdit* caja : {txtDesde[static_cast<std::size_t>(i)], txtHasta[static_cast<std::size_t>(i)]})
            if (o == caja && !k->text().isEmpty() && !FiltrarTecla(caja, i, k->text().at(0).unicode())) return true;
    return false;
}

// --- criteria --------------------------------------------------------------------------

void frmListados::chkSeleccion_Click(int i) {
    // Unticking only hides the controls: their texts stay and come back with the next tick. Focus
    // moves to the lower limit only when Modelo is 0, so the ticks made by AplicarInforme do not
    // move it.
    const auto k = static_cast<std::size_t>(i);
    const bool si = chkSeleccion[k]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(comSeleccion[k]), static_cast<QWidget*>(etiDesde[k]),
                       static_cast<QWidget*>(txtDesde[k]), static_cast<QWidget*>(etiHasta[k]),
                       static_cast<QWidget*>(txtHasta[k])})
        w->setVisible(si);
    if (si && Modelo == 0) txtDesde[k]->setFocus();
}

// Describes the field chosen in row i. A stored field gives its type and size from the definition
// of tabla. Row 3 holds calculated fields, which have no definition, so it gives Memo as a filler
// and the caller must decide by clase. A name not found also gives Memo with size 0, which callers
// treat as free text. Both output values are reset first, so they are set on every return.
db::TipoCampo frmListados::TipoFila(int i, listado::Clase& clase, int& tamano) const {
    clase = listado::Clase::Ninguna;
    tamano = 0;
    const QString nombre = comSeleccion[static_cast<std::size_t>(i)]->currentText();
    if (i == 3) {
        clase = listado::ClaseCalculado(nombre);
        return db::TipoCampo::Memo;  // no field: the kind decides
    }
    const std::shared_ptr<const db::DefinicionTabla> def = BaseDatosCompartida().TableDefPtr(tabla);
    const db::DefinicionCampo* c = def->Campo(nombre);
    if (!c) return db::TipoCampo::Memo;
    tamano = c->tamano;
    return c->tipo;
}

void frmListados::comSeleccion_Click(int i) {
    Proteger([&] {
        listado::Clase clase;
        int tamano = 0;
        const db::TipoCampo t = TipoFila(i, clase, tamano);
        // A size of 0 means no known limit and becomes 32767, the usual maximum of a QLineEdit.
        // The type then takes precedence over the size: a text field of size 20 allows 20
        // characters, while a number allows 9 whatever its size, a date 10 and a yes/no field 2.
        int largo = tamano > 0 ? tamano : 32767;
        if (i == 3) largo = clase == listado::Clase::Fecha ? 10 : 9;
        else if (t == db::TipoCampo::SiNo) largo = 2;
        else if (t == db::TipoCampo::Fecha) largo = 10;
        else if (EsNumeroDecimal(t) || EsNumeroEntero(t)) largo = 9;
        // Lowering the limit also cuts what is already typed: going from a text field to a yes/no
        // field leaves two characters in each box.
        txtDesde[static_cast<std::size_t>(i)]->setMaxLength(largo);
        txtHasta[static_cast<std::size_t>(i)]->setMaxLength(largo);
    });
}

// Returns true when the key may go into the box. If the field's type cannot be found out the key
// is let through, so a failed lookup does not block typing. Dates and texts are not filtered here;
// dates are checked by SalirLimite when the box is left.
bool frmListados::FiltrarTecla(QLineEdit* caja, int i, int tecla) {
    listado::Clase clase;
    int tamano = 0;
    db::TipoCampo t = db::TipoCampo::Memo;
    if (!Omitir([&] { t = TipoFila(i, clase, tamano); })) return true;
    if (tecla < 32) return true;  // editing keys
    const bool decimal = i == 3 ? (clase == listado::Clase::Cantidad || clase == listado::Clase::Importe) : EsNumeroDecimal(t);
    if (decimal) return FiltrarTeclaDecimal(tecla, true, caja) != 0;
    if (i != 3 && EsNumeroEntero(t)) return FiltrarTeclaEntera(tecla) != 0;
    return true;
}

void frmListados::SalirLimite(QLineEdit* caja, int i) {
    // Dates are validated, while decimals and the calculated fields that are not dates are
    // rewritten as numbers. Whole numbers and texts stay as typed.
    Proteger([&] {
        listado::Clase clase;
        int tamano = 0;
        const db::TipoCampo t = TipoFila(i, clase, tamano);
        if (i == 3 ? clase == listado::Clase::Fecha : t == db::TipoCampo::Fecha) ValidarFecha(caja);
        else if (i == 3 || EsNumeroDecimal(t)) caja->setText(listado::TextoLimiteNumero(caja->text()));
    });
    // Placed outside the protected block so that the pointer returns to normal after a failed
    // check too.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

// Takes a copy of the controls, so the plan works from one fixed set of choices even if the user
// changes them while rows are still being read.
listado::EleccionListado frmListados::Eleccion() const {
    listado::EleccionListado e;
    e.modelo = Modelo;
    for (int i = 0; i < listaCampos->count(); ++i)
        if (listaCampos->item(i)->isSelected()) e.marcados.push_back(i);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        e.criterios[k] = {chkSeleccion[k]->isChecked(), comSeleccion[k]->currentText(), txtDesde[k]->text(), txtHasta[k]->text()};
    }
    // The tick alone is not enough: the row is disabled when the table has no calculated fields.
    e.calculado = {chkSeleccion[3]->isEnabled() && chkSeleccion[3]->isChecked(), comSeleccion[3]->currentText(),
                   txtDesde[3]->text(), txtHasta[3]->text()};
    e.orden = comOrden->currentText();
    e.asociados = chkAsociados->isChecked();
    e.dual = chkDual->isChecked();
    return e;
}

// --- the run ---------------------------------------------------------------------------

int frmListados::AnchoTexto(const QString& texto) const {
    // Rounds the text's width up and adds half a centimetre of margin. At 96 dots per inch the
    // margin is 18.9, rounded to 19 pixels, so a text 60.2 wide needs 61 + 19 = 80.
    const QFontMetricsF m(lvListados->font());
    return static_cast<int>(std::ceil(m.horizontalAdvance(texto))) + ui::Longitud::DeCm(0.5).PixelesRedondeados();
}

void frmListados::Anchos(const std::vector<QStringList>& filas, std::size_t desde) {
    const QFontMetricsF m(lvListados->font());
    // No text is wider than its characters at the font's widest: only a text
    // long enough to pass the column's width is measured.
    const double maximo = m.maxWidth();
    const int margen = ui::Longitud::DeCm(0.5).PixelesRedondeados();
    // Starts at the first row just added; earlier rows have already been counted in anchos_, whose
    // values only grow during a run.
    for (std::size_t r = desde; r < filas.size(); ++r) {
        const QStringList& f = filas[r];
        for (int c = 0; c < f.size() && c < static_cast<int>(anchos_.size()); ++c) {
            int& ancho = anchos_[static_cast<std::size_t>(c)];
            // With a widest character of 20, a margin of 19 and a column of 120, a text of five
            // characters needs at most 119 and is skipped. One of six could need 139, so it is
            // measured, and the column grows only if the real width calls for it.
            if (f[c].size() * maximo + margen <= ancho) continue;
            const int w = static_cast<int>(std::ceil(m.horizontalAdvance(f[c]))) + margen;
            if (w > ancho) {
                ancho = w;
                lvListados->setColumnWidth(c, w);
            }
        }
    }
}

void frmListados::muestra_listado() {
    ui::PunteroEsperaGuard espera;
    // Ends the previous run before the new one begins: its queued turn will find another number in
    // vuelta_ and return, and its reading callback can no longer lock the reader released below.
    ++vuelta_;
    lector_.reset();
    modelo_->Vaciar();
    sumas_->Vaciar();
    try {
        const listado::PlanListado plan = listado::PlanificarListado(preparacion_, Eleccion());
        QStringList cabeceras;
        std::vector<bool> derecha;
        for (const listado::ColumnaListado& c : plan.columnas) {
            cabeceras << c.cabecera;
            derecha.push_back(c.derecha);
        }
        modelo_->EstablecerColumnas(cabeceras, derecha);
        sumas_->EstablecerColumnas(cabeceras, derecha);
        modelo_->EstablecerIndicador(plan.columnaIndicador, plan.descendente);
        // Terminar runs later, perhaps many turns from now, so it uses these copies of the plan
        // and not the controls, which may have changed by then.
        columnas_ = plan.columnas;
        ordenar_ = plan.ordenarLista;
        dual_ = plan.eleccion.dual;
        terminado_ = false;
        sumas_->EstablecerIndicador(-1, false);
        anchos_.clear();
        for (int c = 0; c < cabeceras.size(); ++c) {
            anchos_.push_back(AnchoTexto(cabeceras[c]));
            lvListados->setColumnWidth(c, anchos_.back());
        }
        // The count of the same rows, for the progress bar.
        db::Consulta cuenta(BaseDatosCompartida(), plan.sqlCuenta);
        // A total of 0 makes the progress show 100, which also avoids dividing by zero.
        total_ = cuenta.Paso() ? cuenta.Entero(0) : 0;
        lector_ = std::make_shared<listado::LectorListado>(plan);
        // The callback holds the reader weakly, so lector_ alone decides how long it lives. Once
        // lector_ is reset the lock fails and the callback answers that no rows remain.
        std::weak_ptr<listado::LectorListado> lector = lector_;
        modelo_->AbrirLector([this, lector](int n, std::vector<QStringList>& filas) {
            const std::shared_ptr<listado::LectorListado> l = lector.lock();
            if (!l) return false;
            // The rows are appended to those already in the vector; the earlier size tells Anchos
            // where the new ones begin.
            const std::size_t antes = filas.size();
            const bool quedan = l->Leer(n, filas);
            Anchos(filas, antes);
            pbListados->setValue(static_cast<int>(total_ > 0 ? 100 * l->Registros() / total_ : 100));
            return quedan;
        });
        pbListados->setRange(0, 100);
        pbListados->setValue(0);
        pbListados->show();
        // The first screen at once; the rest as the event loop turns.
        modelo_->Cargar(ModeloRegistros::kLote);
    } catch (const std::exception& e) {
        // A failure in the plan, the count or the first batch ends here. With lector_ empty, a
        // later LeerResto or Terminar returns without doing anything.
        modelo_->Cerrar();
        lector_.reset();
        pbListados->hide();
        MostrarError(e);
        return;
    }
    // A list that must be sorted after reading cannot be shown bit by bit, since the sort needs
    // all its rows, so it is read to the end now. A listing that fitted in the first batch is
    // completed here as well.
    if (!Pendiente() || ordenar_) {
        LeerResto();
        return;
    }
    const int vuelta = vuelta_;
    // A delay of zero lets pending events run first, so the window is painted and answers the user
    // between batches. The run's number is captured by value for Seguir to compare.
    QTimer::singleShot(0, this, [this, vuelta] { Seguir(vuelta); });
}

bool frmListados::Pendiente() const { return modelo_->Pendiente(); }

void frmListados::Seguir(int vuelta) {
    // A new run or a close drops what an earlier run had left to read.
    if (vuelta != vuelta_ || terminado_) return;
    // Each turn reads one batch and queues the next, so with 5000 records left it takes at least
    // three turns: 2000, 2000 and 1000.
    if (Pendiente() && !Proteger([this] { modelo_->Cargar(kPorVuelta); })) {
        Abandonar();
        return;
    }
    if (Pendiente()) {
        QTimer::singleShot(0, this, [this, vuelta] { Seguir(vuelta); });
        return;
    }
    Terminar();
}

// Finishes the current run without waiting for its turns. It does nothing before the first run or
// after one has ended, so callers need no check of their own. A turn still queued will find
// terminado_ set and stop.
void frmListados::LeerResto() {
    if (terminado_ || !lector_) return;
    if (Pendiente()) {
        ui::PunteroEsperaGuard espera;
        if (!Proteger([this] { modelo_->CargarTodo(); })) {
            Abandonar();
            return;
        }
    }
    Terminar();
}

void frmListados::Abandonar() {
    // After an error the rows read so far stay; the count and the strip are
    // not written.
    modelo_->Cerrar();
    // Marking the run as ended keeps queued turns and later calls to LeerResto from reading on
    // with it or writing a count for an incomplete list.
    terminado_ = true;
    pbListados->hide();
}

QString frmListados::LineaCuenta() const { return etiCampo[5]->isVisible() ? etiCampo[5]->text() : QString(); }

void frmListados::Terminar() {
    // Both Seguir and LeerResto can arrive here; the flag lets only the first of them complete the
    // run.
    if (terminado_ || !lector_) return;
    terminado_ = true;
    pbListados->hide();
    etiCampo[5]->setText(listado::LineaCuenta(preparacion_.nombre, lector_->Listados()));
    // Sorting waits until this point because the rows are now all in the model. The column and
    // direction are those muestra_listado took from the plan.
    if (ordenar_ && modelo_->rowCount() > 1)
        modelo_->Ordenar(modelo_->ColumnaIndicador(), modelo_->IndicadorDescendente());
    if (chkSumas->isChecked()) MostrarSumas();
    else if (lvSumas) lvSumas->hide();
    lvListados->setFocus();
}

void frmListados::MostrarSumas() {
    const listado::FranjaSumas f = listado::Franja(columnas_, lector_->Sumas(), dual_);
    bool alguna = false;
    for (int c = 0; c < f.guiones.size(); ++c) {
        // A column without a sum has an empty text here. If no column has one, the strip gets no
        // lines at all.
        if (f.guiones[c].isEmpty()) continue;
        alguna = true;
        const int w = AnchoTexto(f.guiones[c]);
        // Widens the column of the rows when the sum's dashes need more room, so that both lists
        // can keep equal widths.
        if (w > lvListados->columnWidth(c)) lvListados->setColumnWidth(c, w);
    }
    if (alguna) {
        sumas_->AnadirFila(f.guiones);
        sumas_->AnadirFila(f.totales);
    }
    // The view is made once and reused by later runs, so the scroll connection is also made only
    // once.
    if (!lvSumas) {
        // Under the rows, in the rows' font; most listings never show it. It
        // scrolls sideways with the rows, so no bar of its own takes its lines.
        lvSumas = ListaInforme(this, "lvSumas", sumas_);
        lvSumas->header()->hide();
        lvSumas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lvSumas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(lvListados->horizontalScrollBar(), &QScrollBar::valueChanged, lvSumas->horizontalScrollBar(), &QScrollBar::setValue);
        layout()->addWidget(lvSumas);
    }
    // Copies every width, because changes made before the view existed could not reach it through
    // sectionResized.
    for (int c = 0; c < sumas_->columnCount(); ++c) lvSumas->setColumnWidth(c, lvListados->columnWidth(c));
    lvSumas->setFont(lvListados->font());
    AltoSumas();
    lvSumas->show();
    // The connection passes on only later movements, so the current position is copied by hand.
    lvSumas->horizontalScrollBar()->setValue(lvListados->horizontalScrollBar()->value());
}

// The strip is as high as its two lines in its font.
void frmListados::AltoSumas() {
    // sizeHintForRow gives -1 when the model has no rows, and then the font's height serves. With
    // a row of 20, a font of 16 and a frame of 1, the strip is 2 * 20 + 2 * 1 = 42 high.
    const int linea = std::max(lvSumas->sizeHintForRow(0), QFontMetrics(lvSumas->font()).height());
    lvSumas->setFixedHeight(2 * linea + 2 * lvSumas->frameWidth());
}

// --- sort by column --------------------------------------------------------------------

void frmListados::lvListados_ColumnClick(int columna) {
    // Rows read after the sort would not be in their sorted places, so the run is finished first.
    LeerResto();
    OrdenarPorCabecera(modelo_, columna);
}

// --- outputs ---------------------------------------------------------------------------

void frmListados::imprime_listado() {
    const int copias = AEntero(bdCampo0->text());
    if (copias < 1) return;
    // Must come before LineaCuenta, because the count is written only when the run ends.
    LeerResto();
    const QString cuenta = LineaCuenta();
    // Only the first criterion is printed as the subtitle; the other three affect the rows but are
    // not passed on.
    const QString criterio = listado::LineaCriterio(
        {chkSeleccion[0]->isChecked(), comSeleccion[0]->currentText(), txtDesde[0]->text(), txtHasta[0]->text()});
    const bool empresa = chkCabecera->isChecked();
    // The second subtitle says how a figure of the report is worked out, where it says so.
    const char* nota = listado::ReglasDeInforme(Modelo).nota;
    const QString segundo = nota ? QString::fromUtf8(nota) : QString();
    for (int i = 0; i < copias; ++i) {
        // With the strip on show each copy takes two calls, first the rows and then the sums. The
        // subtitles, the count and the company heading go only with the rows, so they are not
        // repeated above the sums.
        if (lvSumas && lvSumas->isVisible()) {
            ImprimirListadoEmpresa(lvListados, windowTitle(), false, criterio, segundo, cuenta, QString(), false, true, empresa);
            ImprimirListadoEmpresa(lvSumas, windowTitle(), false, QString(), QString(), QString(), QString(), true, false, false);
        } else {
            ImprimirListadoEmpresa(lvListados, windowTitle(), false, criterio, segundo, cuenta, QString(), true, true, empresa);
        }
    }
}

QString frmListados::FicheroPropuesto() const { return listado::FicheroPropuesto(tabla, tabla2); }

void frmListados::cambia_fuente() {
    if (!lvSumas) {
        CambiarFuente({lvListados});
        return;
    }
    CambiarFuente({lvListados, lvSumas});
    // The strip's height is fixed, so it does not follow the new font by itself and has to be
    // worked out again.
    AltoSumas();
}
