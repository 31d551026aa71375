#include "gui/AnchosColumnas.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"

#include <QAbstractItemView>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace {

QHeaderView* Cabecera(const QAbstractItemView* vista) {
    if (const auto* t = qobject_cast<const QTreeView*>(vista)) return t->header();
    if (const auto* t = qobject_cast<const QTableView*>(vista)) return t->horizontalHeader();
    return nullptr;
}

// Digits are as wide as the font's widest, whatever the value shown.
QString PeorCaso(const QString& texto, const QFontMetrics& fm) {
    QChar ancha = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(ancha)) ancha = QLatin1Char(c);
    QString r = texto;
    for (QChar& c : r)
        if (c.isDigit()) c = ancha;
    return r;
}

int AnchoEnFuente(const QAbstractItemView* vista, const QString& texto, const QFont& fuente) {
    QStyleOptionViewItem o;
    o.initFrom(vista);
    o.font = fuente;
    o.fontMetrics = QFontMetrics(o.font);
    o.features = QStyleOptionViewItem::HasDisplay;
    o.text = PeorCaso(texto, o.fontMetrics);
    int ancho = vista->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), vista).width();
    // A grid line takes the last pixel of each cell.
    if (const auto* t = qobject_cast<const QTableView*>(vista); t && t->showGrid()) ++ancho;
    return ancho;
}

const char* const kNombreAjuste = "AjusteColumnas";

// Keeps the columns sized: at every change of the view's font or style the
// widths are measured again, at every change of its width the stretched
// column takes the room left; with valores, at every change of its rows.
class Ajuste : public QObject {
public:
    Ajuste(QAbstractItemView* vista, std::vector<ContenidoColumna> columnas, int estirada, bool todas, bool valores)
        : QObject(vista), vista_(vista), columnas_(std::move(columnas)), estirada_(estirada), todas_(todas), valores_(valores) {
        setObjectName(QString::fromLatin1(kNombreAjuste));
        QHeaderView* h = Cabecera(vista);
        if (h) {
            h->setStretchLastSection(false);
            for (int i = 0; i < h->count(); ++i) disenos_.push_back(h->sectionSize(i));
        }
        // A width the user gives a column by hand becomes its given width.
        if (h)
            connect(h, &QHeaderView::sectionResized, this, [this](int i, int, int nuevo) {
                if (!midiendo_ && nuevo > 0 && i != estirada_ && i < static_cast<int>(disenos_.size()))
                    disenos_[static_cast<std::size_t>(i)] = nuevo;
            });
        vista->installEventFilter(this);
        vista->viewport()->installEventFilter(this);
        if (h) h->installEventFilter(this);
        if (valores_ && vista->model()) {
            QAbstractItemModel* m = vista->model();
            // A burst of changes (a document shown fills every row and its
            // amounts one by one) is measured once, when it is over.
            for (auto senal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
                connect(m, senal, this, [this] { MedirLuego(); });
            connect(m, &QAbstractItemModel::modelReset, this, [this] { MedirLuego(); });
            connect(m, &QAbstractItemModel::layoutChanged, this, [this] { MedirLuego(); });
            connect(m, &QAbstractItemModel::dataChanged, this, [this] { MedirLuego(); });
        }
        if (h && h->model()) {
            QAbstractItemModel* m = h->model();
            const auto olvidar = [this] { rotulos_.clear(); };
            connect(m, &QAbstractItemModel::headerDataChanged, this, olvidar);
            connect(m, &QAbstractItemModel::modelReset, this, olvidar);
            connect(m, &QAbstractItemModel::layoutChanged, this, olvidar);
            connect(m, &QAbstractItemModel::columnsInserted, this, olvidar);
            connect(m, &QAbstractItemModel::columnsRemoved, this, olvidar);
            connect(m, &QAbstractItemModel::columnsMoved, this, olvidar);
        }
        Medir();
    }

    // The ones the program gives from now on.
    void Diseno(int columna, int ancho) {
        if (columna < 0) return;
        if (columna >= static_cast<int>(disenos_.size())) disenos_.resize(static_cast<std::size_t>(columna) + 1, 0);
        disenos_[static_cast<std::size_t>(columna)] = ancho;
        Medir();
    }

    int Diseno(int columna) const {
        return columna >= 0 && columna < static_cast<int>(disenos_.size()) ? disenos_[static_cast<std::size_t>(columna)] : -1;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        const bool letra = e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish;
        if (letra && o == Cabecera(vista_))
            rotulos_.clear();
        else if (o == vista_ && letra) {
            rotulos_.clear();
            Medir();
        }
        else if (vista_ && o == vista_->viewport() && e->type() == QEvent::Resize)
            Estirar();
        return false;
    }

private:
    void MedirLuego() {
        if (pendiente_) return;
        pendiente_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pendiente_ = false;
                Medir();
            },
            Qt::QueuedConnection);
    }

    // Every column at least its design width and its caption, a named one
    // its widest value too.
    void Medir() {
        QHeaderView* h = Cabecera(vista_);
        if (!h) return;
        const QScopedValueRollback<bool> propio(midiendo_, true);
        int suma = 0;
        for (int i = 0; i < h->count() && i < static_cast<int>(disenos_.size()); ++i) {
            if (h->isSectionHidden(i)) continue;
            // The column that takes the room left gives way first, down to
            // its caption and values, before the others have to scroll.
            // A column without a caption (one kept narrow on purpose) needs none.
            const QString texto = h->model() ? h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString() : QString();
            const int titulo = !h->model() || !texto.isEmpty() ? AnchoRotulo(h, i, texto) : 0;
            int ancho = i == estirada_ ? titulo : std::max(disenos_[static_cast<std::size_t>(i)], titulo);
            for (const ContenidoColumna& c : columnas_)
                if (c.columna == i)
                    for (const QString& t : c.textos) ancho = std::max(ancho, AnchoNecesario(vista_, t));
            if (valores_) ancho = std::max(ancho, AnchoValores(i));
            if (i == estirada_) minimoEstirada_ = ancho;
            else h->resizeSection(i, ancho);
            suma += ancho;
        }
        // The view asks the layout for room to show every column whole.
        if (todas_) {
            const bool barra = vista_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            vista_->setMinimumWidth(suma + 2 * vista_->frameWidth() +
                                    (barra ? vista_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista_) : 0));
        }
        Estirar();
    }

    // A caption's width, measured once: a document shown measures every
    // column again, and its captions stay. A change of their font, style or
    // texts measures them anew.
    int AnchoRotulo(const QHeaderView* h, int columna, const QString& texto) {
        if (columna >= static_cast<int>(rotulos_.size())) rotulos_.resize(static_cast<std::size_t>(columna) + 1);
        Rotulo& r = rotulos_[static_cast<std::size_t>(columna)];
        const Rotulo ahora{texto, h->isSortIndicatorShown(), h->minimumSectionSize(), h->maximumSectionSize(), r.ancho};
        if (r.ancho < 0 || r.texto != ahora.texto || r.indicador != ahora.indicador || r.minimo != ahora.minimo || r.maximo != ahora.maximo) {
            r = ahora;
            r.ancho = h->sectionSizeHint(columna);
        }
        return r.ancho;
    }

    // What the widest text the column shows now needs (the top-level rows),
    // each in its own cell's font: a bold heading is wider than its letters.
    int AnchoValores(int columna) const {
        const QAbstractItemModel* m = vista_->model();
        if (!m || columna >= m->columnCount(vista_->rootIndex())) return 0;
        QString texto;
        QFont letra = vista_->font();
        int mayor = -1;
        const int filas = m->rowCount(vista_->rootIndex());
        for (int f = 0; f < filas; ++f) {
            const QModelIndex indice = m->index(f, columna, vista_->rootIndex());
            const QString t = indice.data(Qt::DisplayRole).toString();
            if (t.isEmpty()) continue;
            const QVariant propia = indice.data(Qt::FontRole);
            const QFont fuente = propia.isValid() ? propia.value<QFont>() : vista_->font();
            const QFontMetrics fm(fuente);
            const int a = fm.horizontalAdvance(PeorCaso(t, fm));
            if (a > mayor) mayor = a, texto = t, letra = fuente;
        }
        return mayor < 0 ? 0 : AnchoEnFuente(vista_, texto, letra);
    }

    void Estirar() {
        QHeaderView* h = Cabecera(vista_);
        if (!h || estirada_ < 0 || estirada_ >= h->count()) return;
        int otras = 0;
        for (int i = 0; i < h->count(); ++i)
            if (i != estirada_ && !h->isSectionHidden(i)) otras += h->sectionSize(i);
        const QScopedValueRollback<bool> propio(midiendo_, true);
        h->resizeSection(estirada_, std::max(minimoEstirada_, vista_->viewport()->width() - otras));
    }

    QPointer<QAbstractItemView> vista_;
    std::vector<ContenidoColumna> columnas_;
    int estirada_;
    bool todas_;
    bool valores_;
    struct Rotulo {
        QString texto;
        bool indicador = false;
        int minimo = 0;
        int maximo = 0;
        int ancho = -1;  // not measured
    };
    std::vector<Rotulo> rotulos_;  // each caption's measured width
    std::vector<int> disenos_;  // the widths the columns were given, never less
    int minimoEstirada_ = 0;
    bool midiendo_ = false;  // the widths being set here, not by the user
    bool pendiente_ = false;  // a measure queued for the end of a burst of changes
};

}  // namespace

QString TextoNumeroDocumento() {
    return QString::number(tipos::NumeroDocumento{tipos::NumeroDocumento::kSerieMayor, tipos::NumeroDocumento::kSecuenciaMayor}.Clave());
}

QString TextoCifras(int cifras) { return QString(cifras, QLatin1Char('9')); }

QString TextoFecha() { return FormatearValor(db::Valor(QDate(2000, 12, 31))); }

QString TextoImporte() { return FormatearValor(db::Valor(-99999999.99), 2); }

int AnchoNecesario(const QAbstractItemView* vista, const QString& texto) { return AnchoEnFuente(vista, texto, vista->font()); }

namespace {

Ajuste* AjusteDe(const QAbstractItemView* vista) {
    return dynamic_cast<Ajuste*>(vista->findChild<QObject*>(QString::fromLatin1(kNombreAjuste), Qt::FindDirectChildrenOnly));
}

void NuevoAjuste(QAbstractItemView* vista, std::vector<ContenidoColumna> columnas, int estirada, bool todas, bool valores) {
    // A view sized again follows the new rule alone.
    delete AjusteDe(vista);
    new Ajuste(vista, std::move(columnas), estirada, todas, valores);
}

}  // namespace

void AjustarColumnas(QAbstractItemView* vista, std::vector<ContenidoColumna> columnas, int estirada, bool todasALaVista) {
    NuevoAjuste(vista, std::move(columnas), estirada, todasALaVista, false);
}

void AjustarColumnasAValores(QAbstractItemView* vista, int estirada) { NuevoAjuste(vista, {}, estirada, false, true); }

int AnchoDado(const QAbstractItemView* vista, int columna) {
    if (const Ajuste* a = AjusteDe(vista); a && a->Diseno(columna) >= 0) return a->Diseno(columna);
    const QHeaderView* h = Cabecera(vista);
    return h ? h->sectionSize(columna) : 0;
}

void AnchoDeDiseno(QAbstractItemView* vista, int columna, int ancho) {
    if (Ajuste* a = AjusteDe(vista)) a->Diseno(columna, ancho);
    else if (QHeaderView* h = Cabecera(vista)) h->resizeSection(columna, std::max(ancho, h->sectionSizeHint(columna)));
}
