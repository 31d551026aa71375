#include "gui/frmAyuda.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/LibroAyuda.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

// The search's own captions in Spanish, once for the run.
void TraducirAyudaQt() {
    static QTranslator* t = nullptr;
    if (t || !qApp) return;
    t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qt_help_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
}

}  // namespace

VisorAyuda::VisorAyuda(LibroAyuda* libro, QWidget* padre) : QTextBrowser(padre), libro_(libro) {
    setObjectName(QStringLiteral("txtPagina"));
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

QVariant VisorAyuda::loadResource(int tipo, const QUrl& url) {
    if (url.scheme() == QLatin1String("qthelp")) {
        const QByteArray datos = libro_->Datos(url);
        if (tipo == QTextDocument::ImageResource) return QImage::fromData(datos);
        if (tipo == QTextDocument::HtmlResource || tipo == QTextDocument::StyleSheetResource) return QString::fromUtf8(datos);
        return datos;
    }
    // Nothing outside the help file is fetched.
    return QVariant();
}

frmAyuda::frmAyuda(LibroAyuda* libro) : QWidget(nullptr, Qt::Window), libro_(libro) {
    TraducirAyudaQt();
    setObjectName(QStringLiteral("frmAyuda"));
    // Closing only hides it: the help engine's own widgets live in it.
    setWindowTitle(QStringLiteral("Ayuda de %1").arg(kTituloAplicacion));
    QHelpEngine* motor = libro_->Motor();

    pestanas_ = new QTabWidget;
    pestanas_->setObjectName(QStringLiteral("tabAyuda"));
    QHelpContentWidget* contenido = motor->contentWidget();
    contenido->setObjectName(QStringLiteral("treContenido"));
    pestanas_->addTab(contenido, QStringLiteral("Contenido"));

    auto* indice = new QWidget;
    auto* li = new QVBoxLayout(indice);
    auto* etiqueta = new QLabel(QStringLiteral("&Escriba la palabra que busca:"));
    cajaIndice_ = new QLineEdit;
    cajaIndice_->setObjectName(QStringLiteral("txtClave"));
    etiqueta->setBuddy(cajaIndice_);
    QHelpIndexWidget* lista = motor->indexWidget();
    lista->setObjectName(QStringLiteral("lstIndice"));
    li->addWidget(etiqueta);
    li->addWidget(cajaIndice_);
    li->addWidget(lista);
    pestanas_->addTab(indice, QString::fromUtf8("Índice"));

    auto* busqueda = new QWidget;
    auto* lb = new QVBoxLayout(busqueda);
    QHelpSearchEngine* buscador = motor->searchEngine();
    lb->addWidget(buscador->queryWidget());
    lb->addWidget(buscador->resultWidget(), 1);
    pestanas_->addTab(busqueda, QString::fromUtf8("Búsqueda"));

    visor_ = new VisorAyuda(libro_, this);

    auto* barra = new QToolBar;
    barra->setObjectName(QStringLiteral("toolAyuda"));
    QAction* atras = barra->addAction(QString::fromUtf8("Atrás"));
    atras->setObjectName(QStringLiteral("btnAtras"));
    QAction* adelante = barra->addAction(QStringLiteral("Adelante"));
    adelante->setObjectName(QStringLiteral("btnAdelante"));
    QAction* inicio = barra->addAction(QStringLiteral("Contenido"));
    inicio->setObjectName(QStringLiteral("btnContenido"));
    QAction* imprimir = barra->addAction(QStringLiteral("Imprimir"));
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(atras, &QAction::triggered, visor_, &QTextBrowser::backward);
    connect(adelante, &QAction::triggered, visor_, &QTextBrowser::forward);
    connect(visor_, &QTextBrowser::backwardAvailable, atras, &QAction::setEnabled);
    connect(visor_, &QTextBrowser::forwardAvailable, adelante, &QAction::setEnabled);
    connect(inicio, &QAction::triggered, this, [this] { visor_->setSource(libro_->Contenido()); });
    connect(imprimir, &QAction::triggered, this, [this] { Proteger([this] { Imprimir(); }); });

    auto* derecha = new QWidget;
    auto* ld = new QVBoxLayout(derecha);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(barra);
    ld->addWidget(visor_, 1);

    auto* division = new QSplitter;
    division->addWidget(pestanas_);
    division->addWidget(derecha);
    division->setStretchFactor(1, 3);
    auto* l = new QHBoxLayout(this);
    l->addWidget(division);
    resize(900, 640);

    connect(contenido, &QHelpContentWidget::linkActivated, visor_, [this](const QUrl& u) { visor_->setSource(u); });
    connect(cajaIndice_, &QLineEdit::textChanged, lista, [lista](const QString& t) { lista->filterIndices(t); });
    connect(cajaIndice_, &QLineEdit::returnPressed, lista, &QHelpIndexWidget::activateCurrentItem);
    connect(lista, &QHelpIndexWidget::documentActivated, this, [this](const QHelpLink& d, const QString&) { visor_->setSource(d.url); });
    connect(lista, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink>& d, const QString&) {
        if (!d.isEmpty()) visor_->setSource(d.first().url);
    });
    connect(buscador->queryWidget(), &QHelpSearchQueryWidget::search, buscador,
            [buscador] { buscador->search(buscador->queryWidget()->searchInput()); });
    connect(buscador->resultWidget(), &QHelpSearchResultWidget::requestShowLink, visor_, [this](const QUrl& u) { visor_->setSource(u); });
    // The words are indexed the first time the search is wanted.
    connect(pestanas_, &QTabWidget::currentChanged, this, [this, buscador](int i) {
        if (i == 2 && !indexado_) {
            indexado_ = true;
            buscador->reindexDocumentation();
        }
    });
}

frmAyuda::~frmAyuda() {
    // The engine keeps its contents, index and search widgets: handed back, not deleted here.
    QHelpEngine* motor = libro_->Motor();
    for (QWidget* w : std::initializer_list<QWidget*>{motor->contentWidget(), motor->indexWidget(), motor->searchEngine()->queryWidget(),
                                                     motor->searchEngine()->resultWidget()})
        w->setParent(nullptr);
}

void frmAyuda::Mostrar() {
    // Over a modal dialog the help would be blocked: it is modal itself then.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modalidad = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != modalidad) {
        hide();
        setWindowModality(modalidad);
    }
    // Once that dialog is done, the help is modeless again.
    if (auto* dialogo = qobject_cast<QDialog*>(modal); dialogo && modalidad == Qt::ApplicationModal)
        connect(dialogo, &QDialog::finished, this, [this] {
            const bool vista = isVisible();
            hide();
            setWindowModality(Qt::NonModal);
            if (vista) show();
        }, Qt::SingleShotConnection);
    show();
    raise();
    activateWindow();
}

void frmAyuda::MostrarPagina(const QUrl& url) {
    visor_->setSource(url);
    pestanas_->setCurrentIndex(0);
    Mostrar();
}

void frmAyuda::MostrarIndice(const QString& clave) {
    if (visor_->source().isEmpty()) visor_->setSource(libro_->Contenido());
    pestanas_->setCurrentIndex(1);
    cajaIndice_->setText(clave);
    libro_->Motor()->indexWidget()->filterIndices(clave);
    Mostrar();
    cajaIndice_->setFocus();
}

void frmAyuda::Imprimir() {
    impresion::Proveedor& p = impresion::Actual();
    int elegida = p.ImpresoraActual();
    bool apaisado = false;
    if (!ui::Actual().ElegirImpresora(p.Impresoras(), elegida, apaisado)) return;
    p.EstablecerImpresoraActual(elegida);
    std::unique_ptr<impresion::Superficie> s = p.Abrir(visor_->documentTitle());
    if (!s) return;
    s->EstablecerApaisado(apaisado);
    // The page is drawn as pictures of its printed pages, 1 cm of margin.
    const double ancho = s->Ancho() - 2, alto = s->Alto() - 2;
    constexpr double kPuntosPorCm = 150 / 2.54;
    std::unique_ptr<QTextDocument> d(visor_->document()->clone());
    d->setPageSize(QSizeF(ancho * kPuntosPorCm, alto * kPuntosPorCm));
    const int paginas = d->pageCount();
    for (int i = 0; i < paginas; ++i) {
        if (i) s->NuevaPagina();
        QImage imagen(d->pageSize().toSize(), QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        pintor.translate(0, -i * d->pageSize().height());
        d->drawContents(&pintor, QRectF(0, i * d->pageSize().height(), d->pageSize().width(), d->pageSize().height()));
        pintor.end();
        s->Imagen(1, 1, imagen, ancho, alto);
    }
    s->FinDocumento();
    if (!s->Fallo().isEmpty())
        Mensaje(s->Fallo(), ui::Botones::Aceptar, ui::Icono::Critico, windowTitle());
}
