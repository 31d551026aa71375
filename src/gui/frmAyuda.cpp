/*
 * Shows the help in a window of its own: contents, index and search tabs on the left, one page
 * viewer on the right, whose page can also be printed. A choice made in a tab ends in the viewer's
 * setSource, and the viewer reads its pages and pictures from the LibroAyuda. MostrarPagina and
 * MostrarBusqueda set the page and the tab, then go through Mostrar, which settles the modality
 * and the place before the window is seen. The contents, index and search widgets belong to the
 * help engine and are only lent to this window, so its destructor must give them back while the
 * book still exists.
 */
#include "gui/frmAyuda.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/LibroAyuda.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHelpContentModel>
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
#include <QListWidget>
#include <QMdiSubWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

// The search's own captions in Spanish, once for the run.
void TraducirAyudaQt() {
    static QTranslator* t = nullptr;
    // Without an application nothing is recorded, so a later call can still try. Once t is made it
    // stays set even when the load fails, so the file is looked for a single time.
    if (t || !qApp) return;
    t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qt_help_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
}

// A picture at its own size, scrolled where the screen is smaller; Esc closes it.
class MarcoImagen : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
            close();
        else
            QScrollArea::keyPressEvent(e);
    }
};

// Where a widget's window is seen on the screen: its subwindow, as far as
// the main window shows it, else its own window.
QRect RectanguloDe(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->isWindow()) return w->frameGeometry();
        // A subwindow's position is relative to its area, hence mapToGlobal. The intersection cuts
        // off what lies outside the main window; a subwindow wholly outside gives an invalid
        // rectangle, which Colocar treats like having no window to stand beside.
        if (qobject_cast<const QMdiSubWindow*>(w))
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) & w->window()->frameGeometry();
    }
    return QRect();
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
        // Pictures must leave here as a QImage: AjustarImagenes, the click on a picture and the
        // printing read the resource back with value<QImage>(), which would be null for raw bytes.
        if (tipo == QTextDocument::ImageResource) return QImage::fromData(datos);
        if (tipo == QTextDocument::HtmlResource || tipo == QTextDocument::StyleSheetResource) return QString::fromUtf8(datos);
        return datos;
    }
    // Nothing outside the help file is fetched.
    return QVariant();
}

void VisorAyuda::doSetSource(const QUrl& url, QTextDocument::ResourceType tipo) {
    QTextBrowser::doSetSource(url, tipo);
    // A page just loaded carries the picture sizes of its HTML, so they are fitted again to the
    // present width.
    AjustarImagenes();
}

void VisorAyuda::resizeEvent(QResizeEvent* e) {
    QTextBrowser::resizeEvent(e);
    AjustarImagenes();
}

void VisorAyuda::AjustarImagenes() {
    QTextDocument* d = document();
    // The width left for a picture: with a viewport of 600 and a document margin of 4, 600 - 8 - 4
    // = 588. Zero or less means the viewer has no useful size yet, and nothing is touched.
    const double columna = viewport()->width() - 2 * d->documentMargin() - 4;
    if (columna <= 0) return;
    struct Imagen {
        int posicion;
        QTextImageFormat formato;
    };
    // The changes are gathered first and applied after the walk, because setting a format alters
    // the very fragments being iterated.
    QList<Imagen> imagenes;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const double ancho = columna - b.blockFormat().leftMargin() - b.blockFormat().textIndent();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat()) continue;
            QTextImageFormat formato = f.charFormat().toImageFormat();
            const QImage natural = d->resource(QTextDocument::ImageResource, QUrl(formato.name())).value<QImage>();
            if (natural.isNull() || natural.width() <= 0) continue;
            // The picture shrinks to the column but is not enlarged past its own size: 1000 x 500
            // in a column of 588 becomes 588 x 294. Starting from the natural width, not the
            // current one, lets it grow back when the window widens.
            const double w = std::min<double>(natural.width(), ancho);
            // A picture already at that width is left alone, so a resize that changes only the
            // height edits nothing.
            if (qFuzzyCompare(formato.width(), w)) continue;
            formato.setWidth(w);
            formato.setHeight(natural.height() * w / natural.width());
            imagenes << Imagen{f.position(), formato};
        }
    }
    for (const Imagen& i : imagenes) {
        QTextCursor c(d);
        // A picture takes one character of the document. Only its format is replaced, so the
        // positions gathered for the later ones stay right.
        c.setPosition(i.posicion);
        c.setPosition(i.posicion + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(i.formato);
    }
}

void VisorAyuda::mouseReleaseEvent(QMouseEvent* e) {
    QTextBrowser::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // The event gives a point of the viewport and the layout wants one of the document: a click at
    // y 50 with the page scrolled by 300 is tested at 350.
    const QPointF punto = e->position() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int posicion = document()->documentLayout()->hitTest(punto, Qt::ExactHit);
    if (posicion < 0) return;
    QTextCursor c(document());
    // charFormat() reports the character before the cursor, so the cursor ends one past the
    // character hit.
    c.setPosition(posicion);
    c.setPosition(posicion + 1, QTextCursor::KeepAnchor);
    if (!c.charFormat().isImageFormat()) return;
    const QImage natural =
        document()->resource(QTextDocument::ImageResource, QUrl(c.charFormat().toImageFormat().name())).value<QImage>();
    if (natural.isNull()) return;
    // One picture window at a time: the previous one goes before the next is made.
    delete imagen_.data();
    auto* ventana = new MarcoImagen(this);
    ventana->setWindowFlag(Qt::Window);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setObjectName(QStringLiteral("frmImagenAyuda"));
    ventana->setWindowTitle(documentTitle());
    auto* etiqueta = new QLabel;
    etiqueta->setObjectName(QStringLiteral("lblImagen"));
    etiqueta->setPixmap(QPixmap::fromImage(natural));
    ventana->setWidget(etiqueta);
    // Four pixels more each way leave room for the scroll area's border. Width and height are
    // limited separately: 1204 x 704 on a free screen of 1024 x 768 becomes 1024 x 704, and the
    // width scrolls.
    QSize tamano = natural.size() + QSize(4, 4);
    if (const QScreen* pantalla = screen()) tamano = tamano.boundedTo(pantalla->availableGeometry().size());
    ventana->resize(tamano);
    imagen_ = ventana;
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

frmAyuda::frmAyuda(LibroAyuda* libro) : QWidget(nullptr, Qt::Window), libro_(libro) {
    TraducirAyudaQt();
    setObjectName(QStringLiteral("frmAyuda"));
    // Closing only hides it: the help engine's own widgets live in it.
    setWindowTitle(QStringLiteral("Ayuda de %1").arg(kTituloAplicacion));
    QHelpEngine* motor = libro_->Motor();

    // The order of the tabs counts: MostrarPagina selects tab 0, MostrarBusqueda tab 2, and the
    // first indexing waits for tab 2. A tab put in between must change those numbers too.
    pestanas_ = new QTabWidget;
    pestanas_->setObjectName(QStringLiteral("tabAyuda"));
    QHelpContentWidget* contenido = motor->contentWidget();
    contenido_ = contenido;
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
    // The pages a word may mean, the likeliest first: the choice is the user's.
    etiquetaPaginas_ = new QLabel(QString::fromUtf8("&Páginas:"));
    paginas_ = new QListWidget;
    paginas_->setObjectName(QStringLiteral("lstPaginas"));
    etiquetaPaginas_->setBuddy(paginas_);
    // Label and list stay hidden until OfrecerPaginas has more than one page to offer.
    etiquetaPaginas_->hide();
    paginas_->hide();
    li->addWidget(etiqueta);
    li->addWidget(cajaIndice_);
    li->addWidget(lista, 2);
    li->addWidget(etiquetaPaginas_);
    li->addWidget(paginas_, 1);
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
    // Both start disabled because the viewer has no history yet; its backwardAvailable and
    // forwardAvailable signals drive them from then on.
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
    // Several words find the entries that hold them in that order ("libro facturas emitidas").
    connect(cajaIndice_, &QLineEdit::textChanged, lista, [lista](const QString& t) {
        const QStringList palabras = t.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Two or more words become a wildcard pattern, "libro  facturas" giving "libro*facturas".
        // A single word passes an empty pattern, which leaves the index to its plain text filter.
        lista->filterIndices(t, palabras.size() > 1 ? palabras.join(QLatin1Char('*')) : QString());
    });
    connect(cajaIndice_, &QLineEdit::returnPressed, this, [this] { BuscarClave(); });
    connect(lista, &QHelpIndexWidget::documentActivated, this, [this](const QHelpLink& d, const QString&) { OfrecerPaginas({d}); });
    connect(lista, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& d, const QString& clave) { OfrecerPaginas(libro_->Ordenar(d, clave)); });
    // Moving along the list shows each page while the keys stay in the list; activating an entry,
    // below, also moves the focus to the page. Row -1 means no current entry and is ignored.
    connect(paginas_, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0) visor_->setSource(paginas_->item(fila)->data(Qt::UserRole).toUrl());
    });
    connect(paginas_, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
        visor_->setSource(i->data(Qt::UserRole).toUrl());
        visor_->setFocus();
    });

    // The query widget only announces that a search is wanted; the engine starts it here with the
    // words typed.
    connect(buscador->queryWidget(), &QHelpSearchQueryWidget::search, buscador,
            [buscador] { buscador->search(buscador->queryWidget()->searchInput()); });
    connect(buscador->resultWidget(), &QHelpSearchResultWidget::requestShowLink, visor_, [this](const QUrl& u) { visor_->setSource(u); });
    // The words are indexed the first time the search is wanted.
    connect(pestanas_, &QTabWidget::currentChanged, this, [this, buscador](int i) {
        if (i == 2 && !indexado_) {
            // Set before the indexing starts, so coming back to the tab does not start it again.
            indexado_ = true;
            buscador->reindexDocumentation();
        }
    });
}

frmAyuda::~frmAyuda() {
    // The engine keeps its contents, index and search widgets: handed back, not deleted here.
    QHelpEngine* motor = libro_->Motor();
    // No entry stays current in a tree whose model may go first.
    if (QItemSelectionModel* seleccion = contenido_->selectionModel()) seleccion->clear();
    // This must happen in the body: QWidget's own destructor runs afterwards and deletes whatever
    // children remain, which would take the engine's widgets with it.
    for (QWidget* w : std::initializer_list<QWidget*>{motor->contentWidget(), motor->indexWidget(), motor->searchEngine()->queryWidget(),
                                                     motor->searchEngine()->resultWidget()})
        w->setParent(nullptr);
}

void frmAyuda::keyPressEvent(QKeyEvent* e) {
    // Esc closes the help, as it closes a dialog: no box of it takes Esc.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(e);
}

void frmAyuda::Colocar() {
    // Placed once: then it stays where the user puts it, closed and opened again.
    if (colocada_) return;
    // Set before the early returns below: a first showing with no window to stand beside leaves
    // the place to the system, and later showings do not try again.
    colocada_ = true;
    // Beside the window it explains, on the side with room; where neither
    // side has room, against the screen's edge on the wider side.
    const QWidget* junto = junto_ ? junto_.data() : QApplication::activeWindow();
    const QRect explicada = RectanguloDe(junto);
    // The help's frame is measured as the explained window's: the frame is
    // what must stay beside it and on the screen.
    QMargins marco;
    // The help has no frame to measure until it is shown, so the other window's is borrowed: a
    // client area starting at (108, 131) in a frame starting at (100, 100) gives margins of 8 on
    // the left and 31 on top.
    if (junto) {
        const QRect g = junto->window()->geometry(), f = junto->window()->frameGeometry();
        marco = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    const QScreen* pantalla = explicada.isValid() ? QGuiApplication::screenAt(explicada.center()) : nullptr;
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    if (!pantalla || !explicada.isValid()) return;
    const QRect libre = pantalla->availableGeometry();
    const int ancho = std::min(900, libre.width()), alto = std::min(640, libre.height());
    const int derecha = libre.right() - explicada.right(), izquierda = explicada.left() - libre.left();
    // A side has room from 480 pixels on, or from the whole screen's width where that is less.
    const int minimo = std::min(ancho, 480);
    int x = 0, w = ancho;
    // QRect's right edge is its last pixel. On a screen from 0 to 1919 with the explained window
    // ending at 1199, derecha is 720: the help starts at 1200, 720 wide, and ends exactly at 1919.
    if (derecha >= minimo) {
        w = std::min(ancho, derecha);
        x = explicada.right() + 1;
    } else if (izquierda >= minimo) {
        w = std::min(ancho, izquierda);
        x = explicada.left() - w;
    } else {
        // Here the help overlaps the window. With 300 free on each side of a 1920 screen, w is
        // min(900, max(960, 300)) = 900 and x is 1919 - 900 + 1 = 1020, against the right edge.
        w = std::min(ancho, std::max(libre.width() / 2, std::max(derecha, izquierda)));
        x = derecha >= izquierda ? libre.right() - w + 1 : libre.left();
    }
    // Level with the explained window unless that would push the help below the screen: with rows
    // 0 to 1039 and a height of 640 the lowest top is 400. alto is at most the free height, so the
    // clamp's bounds cannot cross.
    const int y = std::clamp(explicada.top(), libre.top(), libre.bottom() - alto + 1);
    // x, y, w and alto describe the frame, but setGeometry takes the area inside it, so the
    // margins come off.
    setGeometry(QRect(x, y, w, alto) - marco);
}

void frmAyuda::MarcarEnContenido(const QUrl& url) {
    QHelpContentModel* modelo = libro_->Motor()->contentModel();
    if (modelo->isCreatingContents() || !modelo->rowCount()) {
        // The engine builds its contents in the background. The call repeats itself once they are
        // there, with the same page, and waits again if the model is still empty.
        connect(modelo, &QHelpContentModel::contentsCreated, this, [this, url] { MarcarEnContenido(url); },
                Qt::SingleShotConnection);
        return;
    }
    QModelIndex i = contenido_->indexOf(url);
    // A page that has no entry in the contents marks the first one.
    if (!i.isValid()) i = modelo->index(0, 0);
    contenido_->setCurrentIndex(i);
    contenido_->scrollTo(i);
}

void frmAyuda::Mostrar() {
    // Over a modal dialog the help would be blocked: it is modal itself then.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modalidad = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // Qt ignores a change of modality on a visible window, so it is hidden first and shown again
    // below.
    if (windowModality() != modalidad) {
        hide();
        setWindowModality(modalidad);
    }
    // Once that dialog is done, the help is modeless again.
    if (auto* dialogo = qobject_cast<QDialog*>(modal); dialogo && modalidad == Qt::ApplicationModal)
        connect(dialogo, &QDialog::finished, this, [this] {
            // Noted before the hide, so a help the user had already closed is not brought back
            // when the dialog ends.
            const bool vista = isVisible();
            hide();
            setWindowModality(Qt::NonModal);
            if (vista) show();
        }, Qt::SingleShotConnection);
    // Placed before it is shown and activated, while the active window is still the one being
    // explained.
    if (!isVisible()) Colocar();
    show();
    raise();
    activateWindow();
}

void frmAyuda::MostrarPagina(const QUrl& url) {
    visor_->setSource(url);
    pestanas_->setCurrentIndex(0);
    Mostrar();
    // The contents take the keys at once, on the page shown.
    MarcarEnContenido(url);
    contenido_->setFocus();
}

void frmAyuda::MostrarBusqueda() {
    // A page already being read stays; only a viewer with none yet gets the contents page.
    if (visor_->source().isEmpty()) visor_->setSource(libro_->Contenido());
    // Changing to this tab is also what starts the indexing the first time, through
    // currentChanged.
    pestanas_->setCurrentIndex(2);
    Mostrar();
    QHelpSearchQueryWidget* consulta = libro_->Motor()->searchEngine()->queryWidget();
    // The query widget does not expose its text box, so it is looked up among its children; if
    // none is found the focus stays where it is.
    if (auto* caja = consulta->findChild<QLineEdit*>()) caja->setFocus();
}

void frmAyuda::BuscarClave() {
    const QList<QHelpLink> paginas = libro_->PaginasDe(cajaIndice_->text());
    // When the text typed has no pages of its own, the index's current entry is activated instead,
    // and its signal leads back to OfrecerPaginas.
    if (paginas.isEmpty())
        libro_->Motor()->indexWidget()->activateCurrentItem();
    else
        OfrecerPaginas(paginas);
}

void frmAyuda::OfrecerPaginas(const QList<QHelpLink>& paginas) {
    if (paginas.isEmpty()) return;
    // Emptying the list and choosing its first row would each report a row change and load pages
    // on the way. With the signals held, the page is set once, explicitly, below.
    QSignalBlocker bloqueo(paginas_);
    paginas_->clear();
    for (const QHelpLink& p : paginas) {
        auto* i = new QListWidgetItem(p.title.isEmpty() ? p.url.fileName() : p.title, paginas_);
        i->setData(Qt::UserRole, p.url);
    }
    paginas_->setCurrentRow(0);
    visor_->setSource(paginas.first().url);
    // One page is simply shown; among several the user picks, the likeliest offered first.
    const bool varias = paginas.size() > 1;
    etiquetaPaginas_->setVisible(varias);
    paginas_->setVisible(varias);
    if (varias) paginas_->setFocus();
}

void frmAyuda::Imprimir() {
    impresion::Proveedor& p = impresion::Actual();
    int elegida = p.ImpresoraActual();
    bool apaisado = false;
    // elegida goes in as the current printer and comes back as the one chosen; a cancelled choice
    // leaves the current printer as it was.
    if (!ui::Actual().ElegirImpresora(p.Impresoras(), elegida, apaisado)) return;
    p.EstablecerImpresoraActual(elegida);
    std::unique_ptr<impresion::Superficie> s = p.Abrir(visor_->documentTitle());
    if (!s) return;
    s->EstablecerApaisado(apaisado);
    // The page laid out at the paper's width, 1 cm of margin, and printed
    // as its text, line by line, with its pictures: words the printer
    // draws, not one picture of the page.
    constexpr double kMargen = 1;
    // The surface measures in centimetres, the document in pixels: at 96 dots per inch there are
    // 96 / 2.54 = 37.8 pixels to the centimetre, so 19 cm of text are about 718 pixels.
    const double ancho = s->Ancho() - 2 * kMargen, alto = s->Alto() - 2 * kMargen;
    const double puntosPorCm = (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96) / 2.54;
    // A copy is laid out for the paper, so the page on the screen keeps its own width and breaks.
    std::unique_ptr<QTextDocument> d(visor_->document()->clone());
    d->setPageSize(QSizeF(ancho * puntosPorCm, alto * puntosPorCm));
    const double altoPagina = d->pageSize().height();
    QAbstractTextDocumentLayout* composicion = d->documentLayout();
    int pagina = 0;
    // Turns a height in the document into centimetres on its page, opening pages up to it. With
    // pages of 1000 pixels, y 2300 falls on page 2: from page 0 two are opened and the result is 1
    // + 300 / 37.8 = 8.9 cm. The page number only grows, so lines must be asked for from top to
    // bottom.
    auto aPagina = [&](double y) {
        const int suya = int(y / altoPagina);
        for (; pagina < suya; ++pagina) s->NuevaPagina();
        return kMargen + (y - suya * altoPagina) / puntosPorCm;
    };
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* capa = b.layout();
        const QPointF origen = composicion->blockBoundingRect(b).topLeft();
        for (int n = 0; n < capa->lineCount(); ++n) {
            const QTextLine linea = capa->lineAt(n);
            const double y = aPagina(origen.y() + linea.y());
            // Only an item's first line carries its mark, half a centimetre left of the text but
            // not beyond the margin; a list without numbering text gets a bullet.
            if (n == 0 && b.textList()) {
                const QString marca = b.textList()->itemText(b);
                s->Texto(kMargen + std::max(0.0, origen.x() / puntosPorCm - 0.5), y, marca.isEmpty() ? QString::fromUtf8("•") : marca);
            }
            const int desde = b.position() + linea.textStart(), hasta = desde + linea.textLength();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                // The part of the fragment that falls on this line: a line over 100 to 140 and a
                // fragment over 120 to 170 share 120 to 140, and the next line prints the rest.
                const int a = std::max(desde, f.position()), z = std::min(hasta, f.position() + f.length());
                if (a >= z) continue;
                const double x = kMargen + (origen.x() + linea.cursorToX(a - b.position())) / puntosPorCm;
                const QTextCharFormat formato = f.charFormat();
                if (formato.isImageFormat()) {
                    const QTextImageFormat imagen = formato.toImageFormat();
                    const QImage foto = d->resource(QTextDocument::ImageResource, QUrl(imagen.name())).value<QImage>();
                    if (foto.isNull()) continue;
                    double w = imagen.width() > 0 ? imagen.width() : foto.width();
                    double h = imagen.height() > 0 ? imagen.height() : foto.height() * w / foto.width();
                    // Shrinks a picture that exceeds the printable width or height, keeping its
                    // proportions, and leaves a smaller one as it is: 1436 pixels on 718 give 0.5.
                    const double escala = std::min({1.0, ancho * puntosPorCm / w, alto * puntosPorCm / h});
                    // A picture stands on the line's baseline, so its top is the baseline less its
                    // printed height.
                    s->Imagen(x, aPagina(origen.y() + linea.y() + linea.ascent() - h * escala), foto, w * escala / puntosPorCm,
                              h * escala / puntosPorCm);
                    continue;
                }
                const QString texto = f.text().mid(a - f.position(), z - a);
                // A blank piece can be skipped without shifting what follows, since each piece
                // takes its x from the layout.
                if (texto.trimmed().isEmpty()) continue;
                const QFont letra = formato.font();
                impresion::FuenteImpresion fuente;
                fuente.nombre = letra.family();
                // A font sized in pixels has no point size, so it is converted with the dots per
                // inch: 16 pixels at 96 are 16 * 72 / 96 = 12 points.
                fuente.tamano = letra.pointSizeF() > 0 ? letra.pointSizeF() : letra.pixelSize() * 72 / (puntosPorCm * 2.54);
                fuente.negrita = letra.bold();
                fuente.cursiva = letra.italic();
                fuente.subrayado = letra.underline();
                s->EstablecerFuente(fuente);
                s->EstablecerColor(formato.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : formato.foreground().color());
                s->Texto(x, y, texto);
            }
        }
    }
    // The failure is read once the document is ended, so one from the ending itself is reported
    // too.
    s->FinDocumento();
    if (!s->Fallo().isEmpty())
        Mensaje(s->Fallo(), ui::Botones::Aceptar, ui::Icono::Critico, windowTitle());
}
