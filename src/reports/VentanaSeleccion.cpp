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


VentanaSeleccion::VentanaSeleccion(const Disposicion& d, QWidget* padre) : QWidget(padre) {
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
        int c = 0;
        for (QWidget* w : {static_cast<QWidget*>(chkSeleccion[k]), static_cast<QWidget*>(txtSeleccion[k]),
                           static_cast<QWidget*>(etiDesde[k]), static_cast<QWidget*>(txtDesde[k]),
                           static_cast<QWidget*>(etiHasta[k]), static_cast<QWidget*>(txtHasta[k])})
            criterios->addWidget(w, i, c++);
        for (QWidget* w : {static_cast<QWidget*>(etiDesde[k]), static_cast<QWidget*>(txtDesde[k]),
                           static_cast<QWidget*>(etiHasta[k]), static_cast<QWidget*>(txtHasta[k])})
            w->hide();
        connect(chkSeleccion[k], &QCheckBox::toggled, this, [this, k](bool si) {
            for (QWidget* w : {static_cast<QWidget*>(etiDesde[k]), static_cast<QWidget*>(txtDesde[k]),
                               static_cast<QWidget*>(etiHasta[k]), static_cast<QWidget*>(txtHasta[k])})
                w->setVisible(si);
            if (si) txtDesde[k]->setFocus();
        });
        for (QLineEdit* caja : {txtDesde[k], txtHasta[k]}) {
            if (i == 0) FiltroEntero(caja);
            AlSalirDelCampo(caja, [caja, i] {
                if (i == 2) ValidarFecha(caja);
                ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
            });
        }
    }
    etiCampo4 = Nombrado(new QLabel(QStringLiteral("Opciones:"), this), QStringLiteral("etiCampo_4"));
    chkSubtotales = Nombrado(new QCheckBox(d.subtotales, this), QStringLiteral("chkSubtotales"));
    if (d.dual) chkDual = Nombrado(new QCheckBox(this), QStringLiteral("chkDual"));
    chkCabecera = Nombrado(new QCheckBox(QStringLiteral("Cabecera Emp."), this), QStringLiteral("chkCabecera"));
    etiCampo3 = Nombrado(new QLabel(QStringLiteral("Copias:"), this), QStringLiteral("etiCampo_3"));
    bdCampo0 = Nombrado(new QLineEdit(this), QStringLiteral("bdCampo_0"));
    bdCampo0->setMaxLength(1);
    bdCampo0->setFixedWidth(ui::PixelesDeTwips(300));
    FiltroEntero(bdCampo0);
    UpDown1 = CrearUpDown(bdCampo0, 1, 9, this, QStringLiteral("UpDown1"));
    comImpresora = Nombrado(new QComboBox(this), QStringLiteral("comImpresora"));
    btnPropiedades = Nombrado(new QToolButton(this), QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    etiCampo50 = Nombrado(new QLabel(QStringLiteral("Suma Cantidad:"), this), QStringLiteral("etiCampo_50"));
    etiNombre50 = Nombrado(new QLabel(this), QStringLiteral("etiNombre_50"));
    etiCampo51 = Nombrado(new QLabel(QStringLiteral("Suma Importe:"), this), QStringLiteral("etiCampo_51"));
    etiNombre51 = Nombrado(new QLabel(this), QStringLiteral("etiNombre_51"));
    etiCampo5 = Nombrado(new QLabel(QStringLiteral("Registros listados:"), this), QStringLiteral("etiCampo_5"));
    toolListados = BarraListado(this, [this](const QString& clave) { Boton(clave); });
    pbListados = Nombrado(new QProgressBar(this), QStringLiteral("pbListados"));
    pbListados->hide();
    modelo_ = new ModeloRegistros(this);
    lvListados = ListaInforme(this, "lvListados", modelo_);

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
    lay->addWidget(lvListados, 1);

    connect(comImpresora, &QComboBox::activated, this, [](int i) { impresion::Actual().EstablecerImpresoraActual(i); });
    connect(btnPropiedades, &QToolButton::clicked, this, [this] { PropiedadesImpresora(comImpresora); });
    connect(lvListados->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarPorCabecera(modelo_, c); });
    connect(lvListados, &QTreeView::doubleClicked, this, [this] { Proteger([this] { ver_documento(); }); });
}

VentanaSeleccion::~VentanaSeleccion() { ui::Actual().EstablecerPuntero(ui::Puntero::Normal); }

void VentanaSeleccion::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void VentanaSeleccion::Form_Load() {
    try {
        modelo_->Vaciar();
        prepara_listado();
        bdCampo0->setText(QStringLiteral("1"));
        BaseDatosCompartida();
        LlenarImpresoras(comImpresora, btnPropiedades);
        chkCabecera->setChecked(LeerOpcion(QStringLiteral("CabeceraEmpresa")) == QLatin1String("Si"));
        CentrarFormulario(this, true);
        carga_correcta_ = true;
    } catch (const std::exception& e) {
        carga_correcta_ = false;
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        MostrarError(e);
    }
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void VentanaSeleccion::Form_Activate() {
    if (!carga_correcta_) Cerrar();
}

void VentanaSeleccion::Cerrar() {
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void VentanaSeleccion::LimitarCriterios(const std::array<int, 3>& largos) {
    for (std::size_t k = 0; k < 3; ++k) {
        txtDesde[k]->setMaxLength(largos[k]);
        txtHasta[k]->setMaxLength(largos[k]);
    }
}

void VentanaSeleccion::PonerColumnas(const QStringList& titulos, const std::vector<int>& twips, const std::vector<bool>& derecha) {
    modelo_->EstablecerColumnas(titulos, derecha);
    for (int c = 0; c < titulos.size(); ++c) lvListados->setColumnWidth(c, ui::PixelesDeTwips(twips[static_cast<std::size_t>(c)]));
}

void VentanaSeleccion::Boton(const QString& clave) {
    if (clave == QLatin1String("pantalla")) muestra_listado();
    else if (clave == QLatin1String("impresora")) imprime_listado();
    else if (clave == QLatin1String("archivo")) graba_fichero();
    else if (clave == QLatin1String("fuente")) cambia_fuente();
    else if (clave == QLatin1String("seleccion")) imprime_seleccion();
    else if (clave == QLatin1String("salir")) Cerrar();
}

bool VentanaSeleccion::eventFilter(QObject* o, QEvent* e) {
    if (TeclaListado(o, e, [this](const QString& clave) { Boton(clave); })) return true;
    if (e->type() == QEvent::FocusIn) {
        for (std::size_t i = 0; i < 3; ++i)
            if (o == txtDesde[i] || o == txtHasta[i]) QTimer::singleShot(0, static_cast<QLineEdit*>(o), &QLineEdit::selectAll);
    } else if (e->type() == QEvent::MouseMove && o == this) {
        LimpiarMensajeEstado();
    }
    return QWidget::eventFilter(o, e);
}

void VentanaSeleccion::muestra_listado() {
    ui::PunteroEsperaGuard espera;
    modelo_->Vaciar();
    modelo_->EstablecerIndicador(-1, false);
    etiNombre50->clear();
    etiNombre51->clear();
    std::array<listado::LimitesSeleccion, 3> criterios{};
    for (std::size_t k = 0; k < 3; ++k) criterios[k] = {chkSeleccion[k]->isChecked(), txtDesde[k]->text(), txtHasta[k]->text()};
    listado::ResultadoSeleccion r;
    // The progress bar shows only while a run goes through its rows.
    const auto progreso = [this](int porcentaje) {
        pbListados->setValue(porcentaje);
        pbListados->show();
    };
    const bool hecho = Proteger([&] { r = Ejecutar(criterios, chkSubtotales->isChecked(), progreso); });
    pbListados->hide();
    if (!hecho) return;
    for (const listado::FilaSeleccion& f : r.filas) modelo_->AnadirFila(f.celdas);
    // The subtotal rows stand selected, ready for F9.
    QItemSelection seleccion;
    for (int i = 0; i < static_cast<int>(r.filas.size()); ++i)
        if (r.filas[static_cast<std::size_t>(i)].subtotal) seleccion.select(modelo_->index(i, 0), modelo_->index(i, modelo_->columnCount() - 1));
    lvListados->selectionModel()->select(seleccion, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    etiNombre50->setText(r.sumaCantidad);
    etiNombre51->setText(r.sumaImporte);
    etiCampo5->setText(QStringLiteral("Documentos listados: ") + QString::number(r.Documentos()));
    lvListados->setFocus();
}

void VentanaSeleccion::imprime_listado() {
    const int copias = AEntero(bdCampo0->text());
    if (copias < 1) return;
    const QString subtitulo = txtSeleccion[0]->text() + QLatin1Char(' ') + etiDesde[0]->text() + txtDesde[0]->text() + QLatin1Char(' ') +
                              etiHasta[0]->text() + txtHasta[0]->text();
    for (int i = 0; i < copias; ++i)
        ImprimirListadoEmpresa(lvListados, windowTitle(), false, subtitulo, QString(), etiCampo5->text(), QString(), true, true,
                               chkCabecera->isChecked());
}

void VentanaSeleccion::imprime_seleccion() {
    const int copias = AEntero(bdCampo0->text());
    if (copias < 1) return;
    for (int i = 0; i < copias; ++i)
        ImprimirListadoEmpresa(lvListados, windowTitle(), true, QString(), QString(), QString(), QString(), true, true, false);
}

void VentanaSeleccion::graba_fichero() {
    const ui::ResultadoFichero r = ui::Actual().GuardarFichero(
        QStringLiteral("Listado en Fichero"), QStringLiteral("Archivos de texto (*.txt)|*.txt"), FicheroPropuesto());
    if (r.aceptado && !r.fichero.isEmpty())
        ExportarListado(lvListados, r.fichero, windowTitle(), false, QString(), QString(), etiCampo5->text(), QString());
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

QString VentanaSeleccion::FicheroPropuesto() const { return QStringLiteral("Seleccion de ") + tipo + QStringLiteral(".txt"); }

void VentanaSeleccion::cambia_fuente() { CambiarFuente({lvListados}); }

void VentanaSeleccion::ver_documento() {
    const QModelIndex actual = lvListados->currentIndex();
    if (modelo_->rowCount() == 0 || !actual.isValid()) return;
    const QString clase = modelo_->Texto(actual.row(), 0);
    // A subtotal row names no document: nothing opens.
    const QString editor = FormularioDeDocumento(clase);
    if (editor.isEmpty()) return;
    AbrirFicha(editor, modelo_->Texto(actual.row(), 1), clase);
}
