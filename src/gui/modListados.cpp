#include "gui/modListados.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"
#include "reports/modFicheroListado.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kMargenDerecho = 1.0;    // cm kept free at the right of columns, date and page number
constexpr double kMargenInferior = 2.0;   // cm a row's top must stay above the bottom
constexpr double kSangriaVista = 0.2;     // cm between a right-aligned list-view cell and its column edge
constexpr int kFilasPorAvance = 25;       // rows printed between two reports of progress
constexpr double kTamanoMinimo = 5.0;     // points: the smallest type a wide list is shrunk to

// A pixel-sized font has no point size of its own; the resolved one stands in.
double TamanoPuntos(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF(); }

// What the routines read of a list, the same for grids and list views.
using Columna = ColumnaTexto;

struct Listado {
    QString fuente;
    double tamano = 0;
    double tamanoFilas = 0;  // the column headings and rows, smaller where the list is wider than the page
    double sangria = 0;  // cm, right-aligned cells
    std::vector<Columna> columnas;
    int filas = 0;
    std::function<QString(int, int)> texto;
    std::function<ui::Longitud(int)> alto;
    std::function<bool(int)> seleccionada;
};

// Look-up lists load their rows lazily; a list is output whole.
void TraerFilas(QAbstractItemModel* m) {
    while (m->canFetchMore(QModelIndex())) {
        const int antes = m->rowCount();
        m->fetchMore(QModelIndex());
        if (m->rowCount() == antes) break;  // a model that never ends would hang the export
    }
}

// What the view itself gives its delegate, so that a row measures as on screen
// even when the view was never shown.
QStyleOptionViewItem OpcionesVista(const QTreeView* v) {
    QStyleOptionViewItem o;
    o.initFrom(v);
    o.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    o.font = v->font();
    o.fontMetrics = QFontMetrics(o.font);
    if (v->iconSize().isValid()) {
        o.decorationSize = v->iconSize();
    } else {
        const int pm = v->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, v);
        o.decorationSize = QSize(pm, pm);
    }
    o.decorationPosition = QStyleOptionViewItem::Left;
    o.decorationAlignment = Qt::AlignCenter;
    o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    o.textElideMode = v->textElideMode();
    o.rect = QRect();
    o.showDecorationSelected = v->selectionBehavior() == QAbstractItemView::SelectRows ||
                               v->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, v);
    if (v->wordWrap()) o.features = QStyleOptionViewItem::WrapText;
    o.locale = v->locale();
    o.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    o.widget = v;
    return o;
}

Listado DeVista(QTreeView* v) {
    QAbstractItemModel* m = v->model();
    if (!m) throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("La lista no tiene datos"));
    TraerFilas(m);
    Listado l;
    l.fuente = v->font().family();
    l.tamano = TamanoPuntos(v->font());
    l.sangria = kSangriaVista;
    const int columnas = m->columnCount();
    for (int c = 0; c < columnas; ++c) {
        const QVariant a = m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        l.columnas.push_back({m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                              ui::Longitud::DePixeles(v->header()->sectionSize(c)),
                              a.isValid() && (Qt::Alignment(a.toInt()) & Qt::AlignRight)});
    }
    l.filas = m->rowCount();
    l.texto = [m](int f, int c) { return m->index(f, c).data(Qt::DisplayRole).toString(); };
    const QStyleOptionViewItem opciones = OpcionesVista(v);
    l.alto = [v, m, opciones, columnas](int f) {
        int alto = opciones.fontMetrics.height();
        for (int c = 0; c < columnas; ++c) {
            if (v->header()->isSectionHidden(c)) continue;
            const QModelIndex i = m->index(f, c);
            if (QAbstractItemDelegate* d = v->itemDelegateForIndex(i)) alto = std::max(alto, d->sizeHint(opciones, i).height());
        }
        return ui::Longitud::DePixeles(alto);
    };
    l.seleccionada = [v](int f) { return v->selectionModel() && v->selectionModel()->isRowSelected(f, QModelIndex()); };
    return l;
}

// The grid's heading row is its horizontal header; its body rows follow.
Listado DeRejilla(QTableWidget* t) {
    Listado l;
    l.fuente = t->font().family();
    l.tamano = TamanoPuntos(t->font());
    l.sangria = 0;
    for (int c = 0; c < t->columnCount(); ++c) {
        const QTableWidgetItem* h = t->horizontalHeaderItem(c);
        l.columnas.push_back({h ? h->text() : QString(), ui::Longitud::DePixeles(t->columnWidth(c)),
                              h && (Qt::Alignment(h->textAlignment()) & Qt::AlignRight)});
    }
    l.filas = t->rowCount();
    l.texto = [t](int f, int c) {
        const QTableWidgetItem* i = t->item(f, c);
        return i ? i->text() : QString();
    };
    l.alto = [t](int f) { return ui::Longitud::DePixeles(t->rowHeight(f)); };
    l.seleccionada = [](int) { return true; };
    return l;
}

// --- printing -------------------------------------------------------------------

double Cm(double twips) { return ui::Twips(twips).Cm(); }

void ImprimirEn(impresion::Superficie& s, double x, double y, const QString& texto) {
    s.ActualX = x;
    s.ActualY = y;
    s.Imprimir(texto);
}

void FijarFuente(impresion::Superficie& s, const QString& nombre, double tamano, bool negrita, bool subrayado) {
    impresion::FuenteImpresion f = s.Fuente();
    f.nombre = nombre;
    f.tamano = tamano;
    f.negrita = negrita;
    f.subrayado = subrayado;
    s.EstablecerFuente(f);
}

QStringList LineasEmpresa() {
    db::Recordset rs = BaseDatosCompartida().OpenTable(QStringLiteral("Datos Empresa"));
    rs.MoveFirst();
    const auto campo = [&rs](const char* nombre, int tipo = kSinTipo) {
        return FormatearValor(rs(QString::fromUtf8(nombre)), tipo);
    };
    const auto si = [](const char* opcion) { return LeerOpcion(QString::fromUtf8(opcion)) == QLatin1String("Si"); };
    const QString dos = QStringLiteral("  ");
    QStringList r;
    if (si("RazonSocialCabeceraEmpresa")) r << campo("Razon Social");
    if (si("DomicilioCabeceraEmpresa")) r << campo("Domicilio");
    if (si("PoblacionCabeceraEmpresa"))
        r << campo("Codigo Postal", 99) + dos + campo("Poblacion") + dos + campo("Provincia");
    if (si("TelefonoCabeceraEmpresa"))
        r << QStringLiteral("Tlf: ") + campo("Telefono 1") + dos + QStringLiteral("Fax: ") + campo("Fax");
    if (si("NIFCabeceraEmpresa")) r << QStringLiteral("NIF/CIF: ") + campo("NIF");
    rs.Close();
    return r;
}

// Whether a column ending at 'derecha' fits on a page 'ancho' wide (a
// rounding's worth past the edge still fits a list shrunk to it).
bool Cabe(double derecha, double ancho) { return derecha <= ancho - kMargenDerecho + 1e-9; }

// Prints a cell from its column's left edge, or ending at its right edge less the inset.
void Celda(impresion::Superficie& s, const Listado& l, double x, double derecha, double y, const Columna& col,
           const QString& texto) {
    ImprimirEn(s, col.derecha ? derecha - MedirTexto(texto) - l.sangria : x, y, texto);
}

void Cabecera(const Listado& l, const QString& titulo, int pagina, const QString& subtitulo1, const QString& subtitulo2,
              bool datosEmpresa) {
    impresion::Superficie& s = impresion::Impresora();
    const double S = l.tamano;
    const double W = s.Ancho();

    FijarFuente(s, l.fuente, std::floor(S * 1.5), true, true);
    const double anchoTitulo = MedirTexto(titulo);
    s.Imprimir(QString());
    s.ActualX = std::floor((W - anchoTitulo) / 2);
    s.Imprimir(titulo);
    s.Imprimir(QString());

    FijarFuente(s, l.fuente, S, true, false);
    if (datosEmpresa) {
        for (const QString& linea : LineasEmpresa()) {
            s.ActualX = 1;
            s.Imprimir(linea);
        }
    }

    const double y0 = s.ActualY;
    ImprimirEn(s, 1, y0, subtitulo1);
    const QString fecha = QStringLiteral("Fecha: ") + FechaListado();
    ImprimirEn(s, W - MedirTexto(fecha) - kMargenDerecho, y0, fecha);

    const double y1 = y0 + Cm(S * 30);
    ImprimirEn(s, 1, y1, subtitulo2);
    const QString numero = QStringLiteral("Página: ") + FormatearValor(db::Valor(pagina));
    ImprimirEn(s, W - MedirTexto(numero) - kMargenDerecho, y1, numero);

    FijarFuente(s, l.fuente, l.tamanoFilas, false, true);
    const double yH = y1 + Cm(S * 35);
    s.ActualX = 0;
    s.ActualY = yH;
    double x = 0;
    for (const Columna& col : l.columnas) {
        const double derecha = x + col.ancho.Cm();
        if (!Cabe(derecha, W)) break;
        Celda(s, l, x, derecha, yH, col, col.titulo);
        x = derecha;
    }
    FijarFuente(s, l.fuente, l.tamanoFilas, false, false);
}

// A list wider than the page prints its headings and rows in smaller type,
// the columns narrowed alike, down to kTamanoMinimo. Returns the shown columns
// that still pass the page's edge, which the printout leaves out with all
// those after them; a width-0 column is not shown on screen either.
QStringList Encajar(Listado& l, double ancho) {
    double total = 0;
    for (const Columna& col : l.columnas) total += col.ancho.Cm();
    const double libre = ancho - kMargenDerecho;
    double factor = 1;
    if (total > libre && l.tamano > kTamanoMinimo) factor = std::max(libre / total, kTamanoMinimo / l.tamano);
    for (Columna& col : l.columnas) col.ancho = col.ancho * factor;
    l.tamanoFilas = l.tamano * factor;
    QStringList r;
    double x = 0;
    bool fuera = false;
    for (std::size_t c = 0; c < l.columnas.size(); ++c) {
        const Columna& col = l.columnas[c];
        x += col.ancho.Cm();
        if (!Cabe(x, ancho)) fuera = true;
        if (fuera && col.ancho > ui::Longitud()) r << (col.titulo.isEmpty() ? QStringLiteral("nº %1").arg(c + 1) : col.titulo);
    }
    return r;
}

void ImprimirLista(const std::function<Listado()>& leer, const QString& titulo, bool soloSeleccionados,
                   const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2,
                   bool terminar, bool cabeceraInicial, bool datosEmpresa, const AvanceImpresion& avance = {}) {
    bool guardada = false;
    impresion::FuenteImpresion anterior;
    // The font goes back on the job only while it is open: a finished job is gone,
    // and reopening one just to set its font would start an empty document.
    const auto restaurarFuente = [&] {
        if (!guardada || !impresion::ImpresoraAbierta()) return;
        impresion::Superficie& s = impresion::Impresora();
        FijarFuente(s, anterior.nombre, anterior.tamano, anterior.negrita, anterior.subrayado);
    };
    QStringList fuera;
    try {
        // A PDF file cancelled prints nothing; a job left open for the next
        // list prints it nowhere, and asks nothing.
        if (!impresion::AbrirImpresora(titulo, terminar)) return;
        ui::PunteroEsperaGuard espera;
        impresion::Superficie& s = impresion::Impresora();
        anterior = s.Fuente();
        guardada = true;
        Listado l = leer();
        const double W = s.Ancho();
        fuera = Encajar(l, W);
        int pagina = 1;
        if (cabeceraInicial) Cabecera(l, titulo, pagina, subtitulo1, subtitulo2, datosEmpresa);
        else FijarFuente(s, l.fuente, l.tamanoFilas, false, false);

        const double H = s.Alto();
        double y = s.ActualY;
        if (avance) avance(0, l.filas);
        for (int f = 0; f < l.filas; ++f) {
            if (avance && f > 0 && f % kFilasPorAvance == 0) avance(f, l.filas);
            if (soloSeleccionados && !l.seleccionada(f)) continue;
            const double h = l.alto(f).Cm();
            y += h;
            if (y > H - kMargenInferior) {
                ++pagina;
                s.NuevaPagina();
                s.ActualX = 0;
                s.ActualY = 0;
                Cabecera(l, titulo, pagina, subtitulo1, subtitulo2, datosEmpresa);
                y = s.ActualY + h;
            }
            double x = 0;
            for (int c = 0; c < static_cast<int>(l.columnas.size()); ++c) {
                const Columna& col = l.columnas[static_cast<std::size_t>(c)];
                const double derecha = x + col.ancho.Cm();
                if (!Cabe(derecha, W)) break;
                Celda(s, l, x, derecha, y, col, l.texto(f, c));
                x = derecha;
            }
        }
        if (avance) avance(l.filas, l.filas);
        if (!pie1.isEmpty()) s.Imprimir(pie1);
        if (!pie2.isEmpty()) s.Imprimir(pie2);
        if (terminar) impresion::TerminarImpresora();
        restaurarFuente();
    } catch (const std::exception& e) {
        Omitir(restaurarFuente);
        // Half a list is of no use on paper: the job is dropped, not ended.
        impresion::AbandonarImpresora();
        MostrarError(e);
        return;
    }
    // Told once the list is out, so that no column goes missing unsaid.
    if (!fuera.isEmpty())
        ui::Actual().Mensaje(QStringLiteral("No caben en la página y no se han impreso las columnas: ") +
                                 fuera.join(QStringLiteral(", ")) + QLatin1Char('.'),
                             ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
}

}  // namespace

void ExportarListado(QTreeView* lista, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                     const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2) {
    ui::PunteroEsperaGuard espera;
    Proteger([&] {
        const Listado l = DeVista(lista);
        EscribirListado({l.tamano, l.columnas, l.filas, l.texto, l.seleccionada}, fichero, titulo, soloSeleccionados,
                        subtitulo1, subtitulo2, pie1, pie2);
    });
}

void ImprimirListadoEmpresa(QTreeView* lista, const QString& titulo, const AvanceImpresion& avance) {
    ImprimirLista([lista] { return DeVista(lista); }, titulo, false, QString(), QString(), QString(), QString(), true, true,
                  false, avance);
}

double MedirTexto(const QString& texto) { return impresion::Impresora().AnchoTexto(texto); }

void ImprimirListado(QTableWidget* lista, const QString& titulo, const QString& subtitulo1, const QString& subtitulo2,
                     const QString& pie1, const QString& pie2, bool terminar, bool cabeceraInicial) {
    ImprimirLista([lista] { return DeRejilla(lista); }, titulo, false, subtitulo1, subtitulo2, pie1, pie2, terminar,
                  cabeceraInicial, false);
}

void ImprimirListadoEmpresa(QTreeView* lista, const QString& titulo, bool soloSeleccionados,
                            const QString& subtitulo1, const QString& subtitulo2, const QString& pie1,
                            const QString& pie2, bool terminar, bool cabeceraInicial, bool datosEmpresa) {
    ImprimirLista([lista] { return DeVista(lista); }, titulo, soloSeleccionados, subtitulo1, subtitulo2, pie1, pie2,
                  terminar, cabeceraInicial, datosEmpresa);
}
