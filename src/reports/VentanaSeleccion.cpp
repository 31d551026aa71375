/*
 * Runs a listing window that selects documents by up to three criteria, each a tick box that
 * reveals a from and a to box. muestra_listado gathers the criteria, has Ejecutar produce the
 * rows, and fills the list, the two sums and the count from its result. Printing and the written
 * file reuse that count line, and a double click on a row opens its document. The derived window
 * supplies Ejecutar and prepara_listado, and can shape the list and the boxes with PonerColumnas
 * and LimitarCriterios.
 */
#include "reports/VentanaSeleccion.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/ModeloRegistros.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"
#include "reports/PiezasListado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>


// The widgets are made in the order the focus should follow and only afterwards placed in layouts,
// so moving a creation line changes the Tab order even if the window looks the same.
VentanaSeleccion::VentanaSeleccion(const Disposicion& d, QWidget* padre) : VentanaListado(padre) {
    setObjectName(d.nombre);
    auto* criterios = new QGridLayout;
    const auto& captions = d.criterios;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        chkSeleccion[k] = Nombrado(new QCheckBox(this), QStringLiteral("chkSeleccion_%1").arg(i));
        txtSeleccion[k] = Nombrado(new QLabel(QString::fromUtf8(captions[k]), this), QStringLiteral("txtSeleccion_%1").arg(i));
        etiDesde[k] = Nombrado(new QLabel(QStringLiteral("Desde:"), this), QStringLiteral("etiDesde_%1").arg(i));
        txtDesde[k] = Nombrado(new QLineEdit(this), QStringLiteral("txtDesde_%1").arg(i));
        etiHasta[k] = Nombrado(new QLabel(QStringLiteral("Hasta:"), this), QStringLiteral("etiHasta_%1").arg(i));
        txtHasta[k] = Nombrado(new QLineEdit(this), QStringLiteral("txtHasta_%1").arg(i));
        // Row i of the grid holds one criterion: tick box in column 0, caption in 1, the from
        // label and box in 2 and 3, the to label and box in 4 and 5.
        int c = 0;
        for (QWidget* w : {static_cast<QWidget*>(chkSeleccion[k]), static_cast<QWidget*>(txtSeleccion[k]),
                           static_cast<QWidget*>(etiDesde[k]), static_cast<QWidget*>(txtDesde[k]),
                           static_cast<QWidget*>(etiHasta[k]), static_cast<QWidget*>(txtHasta[k])})
            criterios->addWidget(w, i, c++);
        // The tick box starts unticked and toggled fires only on a change, so the first hiding has
        // to be done by hand.
        for (QWidget* w : {static_cast<QWidget*>(etiDesde[k]), static_cast<QWidget*>(txtDesde[k]),
                           static_cast<QWidget*>(etiHasta[k]), static_cast<QWidget*>(txtHasta[k])})
            w->hide();
        connect(chkSeleccion[k], &QCheckBox::toggled, this, [this, k](bool si) {
            for (QWidget* w : {static_cast<QWidget*>(etiDesde[k]), static_cast<QWidget*>(txtDesde[k]),
                               static_cast<QWidget*>(etiHasta[k]), static_cast<QWidget*>(txtHasta[k])})
                w->setVisible(si);
            // Comes after the boxes are shown, because a hidden box cannot take the focus.
            // Unticking hides the boxes but keeps their text, which is there again at the next
            // tick.
            if (si) txtDesde[k]->setFocus();
        });
        for (QLineEdit* caja : {txtDesde[k], txtHasta[k]}) {
            limites_.push_back(caja);
            // The three rows differ by position: the first gets the FiltroEntero filter, the third
            // goes through ValidarFecha when a box is left, and the second has neither. A derived
            // window must give its captions in that order.
            if (i == 0) FiltroEntero(caja);
            AlSalirDelCampo(caja, [caja, i] {
                if (i == 2) ValidarFecha(caja);
                ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
            });
        }
    }
    etiCampo4 = Nombrado(new QLabel(QStringLiteral("Opciones:"), this), QStringLiteral("etiCampo_4"));
    chkSubtotales = Nombrado(new QCheckBox(d.subtotales, this), QStringLiteral("chkSubtotales"));
    // Made only when the layout asks for it; the loop that fills the options row tests for null on
    // its account.
    if (d.dual) chkDual = Nombrado(new QCheckBox(this), QStringLiteral("chkDual"));
    CrearCabecera();
    etiCampo3 = Nombrado(new QLabel(QStringLiteral("Copias:"), this), QStringLiteral("etiCampo_3"));
    CrearCopias();
    CrearImpresora();
    etiCampo50 = Nombrado(new QLabel(QStringLiteral("Suma Cantidad:"), this), QStringLiteral("etiCampo_50"));
    etiNombre50 = Nombrado(new QLabel(this), QStringLiteral("etiNombre_50"));
    etiCampo51 = Nombrado(new QLabel(QStringLiteral("Suma Importe:"), this), QStringLiteral("etiCampo_51"));
    etiNombre51 = Nombrado(new QLabel(this), QStringLiteral("etiNombre_51"));
    etiCampo5 = Nombrado(new QLabel(QStringLiteral("Registros listados:"), this), QStringLiteral("etiCampo_5"));
    CrearBarra();
    CrearProgreso();
    CrearLista();

    auto* opciones = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(etiCampo4), static_cast<QWidget*>(chkSubtotales), static_cast<QWidget*>(chkDual),
                       static_cast<QWidget*>(chkCabecera), static_cast<QWidget*>(etiCampo3), static_cast<QWidget*>(bdCampo0),
                       static_cast<QWidget*>(UpDown1), static_cast<QWidget*>(comImpresora), static_cast<QWidget*>(btnPropiedades)})
        if (w) opciones->addWidget(w);
    opciones->addStretch(1);
    auto* sumas = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(toolListados), static_cast<QWidget*>(etiCampo5), static_cast<QWidget*>(pbListados),
                       static_cast<QWidget*>(etiCampo50), static_cast<QWidget*>(etiNombre50), static_cast<QWidget*>(etiCampo51),
                       static_cast<QWidget*>(etiNombre51)})
        sumas->addWidget(w);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(criterios);
    lay->addLayout(opciones);
    lay->addLayout(sumas);
    // The stretch of 1 gives the list the spare height; the rows above keep their own.
    lay->addWidget(lvListados, 1);

    connect(lvListados->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarPorCabecera(modelo_, c); });
    connect(lvListados, &QTreeView::doubleClicked, this, [this] { Proteger([this] { ver_documento(); }); });
}

void VentanaSeleccion::Preparar() {
    modelo_->Vaciar();
    prepara_listado();
}

// The main window fills the screen: the list gets all of it but the main
// window's own bars; the centring keeps it within the work area.
void VentanaSeleccion::Colocar() {
    // Only a window inside an MDI frame is resized, and it is the frame that takes the size. At 96
    // dpi a pixel is 15 twips, so the margins come to about 13 pixels across and 127 down.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const QWidget* pantalla = gFormPrincipal ? gFormPrincipal : window();
        sub->resize(pantalla->width() - ui::PixelesDeTwips(200), pantalla->height() - ui::PixelesDeTwips(1900));
    }
}

void VentanaSeleccion::LimitarCriterios(const std::array<int, 3>& largos) {
    for (std::size_t k = 0; k < 3; ++k) {
        // Both ends of a criterion share one limit. Qt also cuts text already in the box down to
        // it.
        txtDesde[k]->setMaxLength(largos[k]);
        txtHasta[k]->setMaxLength(largos[k]);
    }
}

void VentanaSeleccion::PonerColumnas(const QStringList& titulos, const std::vector<ui::Longitud>& anchos, const std::vector<bool>& derecha) {
    // The model needs its columns before the widths are set, as the header ignores a width for a
    // section it does not have. anchos must hold at least one entry per title.
    modelo_->EstablecerColumnas(titulos, derecha);
    int ancha = 0;
    for (int c = 0; c < titulos.size(); ++c) {
        lvListados->setColumnWidth(c, anchos[static_cast<std::size_t>(c)].PixelesRedondeados());
        // The comparison is strict, so the first of equal widths wins: 80, 200, 200 leaves ancha
        // at 1.
        if (anchos[static_cast<std::size_t>(c)].PixelesRedondeados() > anchos[static_cast<std::size_t>(ancha)].PixelesRedondeados()) ancha = c;
    }
    // The widest column (the names) takes the room the window has beyond the
    // columns' widths, so that the list uses the whole window.
    QHeaderView* cabecera = lvListados->header();
    // Left on, this would stretch the last column as well as the widest one.
    cabecera->setStretchLastSection(false);
    // Putting every column back to Interactive first undoes the stretch an earlier call may have
    // given to another one.
    for (int c = 0; c < titulos.size(); ++c) cabecera->setSectionResizeMode(c, QHeaderView::Interactive);
    // With no titles ancha is still 0 and names no section, hence the test.
    if (!titulos.isEmpty()) cabecera->setSectionResizeMode(ancha, QHeaderView::Stretch);
}

void VentanaSeleccion::muestra_listado() {
    ui::PunteroEsperaGuard espera;
    // The old rows and sums go before the run starts, so a run that fails does not leave them
    // standing as if they answered the new criteria.
    modelo_->Vaciar();
    modelo_->EstablecerIndicador(-1, false);
    etiNombre50->clear();
    etiNombre51->clear();
    std::array<listado::LimitesSeleccion, 3> criterios{};
    // The texts go along even when the box is unticked, so Ejecutar has to look at the flag before
    // using them.
    for (std::size_t k = 0; k < 3; ++k) criterios[k] = {chkSeleccion[k]->isChecked(), txtDesde[k]->text(), txtHasta[k]->text()};
    listado::ResultadoSeleccion r;
    // The progress bar shows only while a run goes through its rows.
    const auto progreso = [this](int porcentaje) {
        pbListados->setValue(porcentaje);
        pbListados->show();
    };
    const bool hecho = Proteger([&] { r = Ejecutar(criterios, chkSubtotales->isChecked(), progreso); });
    // Hidden before the result is tested, so the bar also goes away after a failed run.
    pbListados->hide();
    if (!hecho) return;
    for (const listado::FilaSeleccion& f : r.filas) modelo_->AnadirFila(f.celdas);
    // The subtotal rows stand selected, ready for F9.
    QItemSelection seleccion;
    // The rows were added to an emptied model in the order of r.filas, so position i there is row
    // i in the list. With subtotals at 2 and 5, the selection gets two ranges, each one row high
    // and all columns wide, and is applied in one go.
    for (int i = 0; i < static_cast<int>(r.filas.size()); ++i)
        if (r.filas[static_cast<std::size_t>(i)].subtotal) seleccion.select(modelo_->index(i, 0), modelo_->index(i, modelo_->columnCount() - 1));
    lvListados->selectionModel()->select(seleccion, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    etiNombre50->setText(r.sumaCantidad);
    etiNombre51->setText(r.sumaImporte);
    // The count comes from Documentos() because r.filas holds the subtotal rows too.
    etiCampo5->setText(QStringLiteral("Documentos listados: ") + QString::number(r.Documentos()));
    lvListados->setFocus();
}

void VentanaSeleccion::imprime_listado() {
    const int copias = AEntero(bdCampo0->text());
    if (copias < 1) return;
    // Describes the first criterion only. With caption X and bounds 10 and 20 it reads "X Desde:10
    // Hasta:20", the labels bringing their own colons.
    const QString subtitulo = txtSeleccion[0]->text() + QLatin1Char(' ') + etiDesde[0]->text() + txtDesde[0]->text() + QLatin1Char(' ') +
                              etiHasta[0]->text() + txtHasta[0]->text();
    // Each copy is a print call of its own, so three copies run the whole listing three times.
    for (int i = 0; i < copias; ++i)
        ImprimirListadoEmpresa(lvListados, windowTitle(), false, subtitulo, QString(), etiCampo5->text(), QString(), true, true,
                               chkCabecera->isChecked());
}

QString VentanaSeleccion::FicheroPropuesto() const { return QStringLiteral("Seleccion de ") + tipo + QStringLiteral(".txt"); }

QString VentanaSeleccion::LineaCuenta() const { return etiCampo5->text(); }

void VentanaSeleccion::ver_documento() {
    const QModelIndex actual = lvListados->currentIndex();
    if (modelo_->rowCount() == 0 || !actual.isValid()) return;
    // The first two columns are fixed by this use: column 0 must hold the document's class and
    // column 1 the value AbrirFicha opens it by, whatever columns the derived window adds after
    // them.
    const QString clase = modelo_->Texto(actual.row(), 0);
    // A subtotal row names no document: nothing opens.
    const QString editor = FormularioDeDocumento(clase);
    if (editor.isEmpty()) return;
    AbrirFicha(editor, modelo_->Texto(actual.row(), 1), clase);
}
