#include "reports/PiezasListado.h"

#include "core/modMensajes.h"
#include "gui/BarraFichero.h"
#include "gui/DialogoModal.h"
#include "gui/modControlesRegistro.h"
#include "gui/ModeloRegistros.h"
#include "gui/RegistroVentanas.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

namespace {

// The listing's output buttons show no caption; its exit names itself in lower case.
const BotonFichero kBotones[] = {
    kSeparadorBarra, {"pantalla"}, {"impresora"}, {"archivo"}, kSeparadorBarra, {"fuente"}, {"seleccion"},
    kSeparadorBarra, {"salir", "", "salir"},
};

}  // namespace

QToolBar* BarraListado(QWidget* padre, std::function<void(const QString& clave)> boton) {
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("toolListados"));
    int separador = 0;
    for (const BotonFichero& b : kBotones) {
        QAction* a = AnadirBoton(barra, b);
        if (a->isSeparator()) a->setObjectName(QStringLiteral("separador_%1").arg(++separador));
        else QObject::connect(a, &QAction::triggered, padre, [boton, clave = a->objectName()] { boton(clave); });
    }
    AspectoBarra(barra);
    return barra;
}

QTreeView* ListaInforme(QWidget* padre, const char* nombre, ModeloRegistros* modelo) {
    auto* v = new QTreeView(padre);
    v->setObjectName(QString::fromLatin1(nombre));
    v->setModel(modelo);
    v->setRootIsDecorated(false);
    v->setItemsExpandable(false);
    v->setUniformRowHeights(true);
    v->setAllColumnsShowFocus(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSortingEnabled(false);
    v->header()->setStretchLastSection(false);
    v->header()->setSectionsMovable(false);
    v->setFont(QFont(QStringLiteral("Courier New"), 9));
    return v;
}

void AbrirOpcionesEtiquetas(QWidget* padre) {
    AperturaModal opciones(QStringLiteral("frmOpcionesEtiquetas"), padre);
    if (!opciones) {
        AvisoNoDisponible(QStringLiteral("Opciones de Etiquetas"));
        return;
    }
    opciones.Ejecutar();
}

void LlenarImpresoras(QComboBox* impresoras, QToolButton* propiedades) {
    // The list always holds the PDF file, after the installed printers.
    impresoras->clear();
    impresoras->addItems(impresion::Actual().Impresoras());
    AnchoDeLasOpciones(impresoras);
    impresoras->setCurrentIndex(std::clamp(impresion::Actual().ImpresoraActual(), 0, impresoras->count() - 1));
    propiedades->setEnabled(impresoras->count() > 0);
}

void PropiedadesImpresora(QComboBox* impresoras) {
    const QStringList todas = impresion::Actual().Impresoras();
    if (todas.isEmpty()) return;
    int elegida = std::clamp(impresoras->currentIndex(), 0, static_cast<int>(todas.size()) - 1);
    bool apaisado = impresion::ApaisadoImpresora();
    if (!ui::Actual().ElegirImpresora(todas, elegida, apaisado)) return;
    impresion::Actual().EstablecerImpresoraActual(elegida);
    impresoras->setCurrentIndex(elegida);
    impresion::EstablecerApaisadoImpresora(apaisado);
    QCoreApplication::processEvents();
}

void CambiarFuente(std::initializer_list<QTreeView*> listas) {
    QTreeView* primera = *listas.begin();
    const QFont actual = primera->font();
    ui::Fuente f = ui::FuenteDe(actual, primera->palette().color(QPalette::Text));
    // A cancelled dialog gives back its starting values.
    ui::Actual().ElegirFuente(f);
    QFont nueva = ui::QFontDe(f);
    if (f.tamano <= 0) nueva.setPointSizeF(actual.pointSizeF());
    for (QTreeView* v : listas) {
        v->setFont(nueva);
        QPalette p = v->palette();
        p.setColor(QPalette::Text, f.color);
        v->setPalette(p);
        v->viewport()->update();
    }
    primera->setFocus();
}

void OrdenarPorCabecera(ModeloRegistros* modelo, int columna) {
    const bool descendente = modelo->ColumnaIndicador() == columna && !modelo->IndicadorDescendente();
    modelo->EstablecerIndicador(columna, descendente);
    modelo->Ordenar(columna, descendente);
}

bool TeclaListado(QObject* o, QEvent* e, const std::function<void(const QString& clave)>& boton) {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    const bool control = m == Qt::ControlModifier;
    if (e->type() == QEvent::ShortcutOverride) {
        const bool propia = k->key() == Qt::Key_F5 || k->key() == Qt::Key_F8 || k->key() == Qt::Key_F9 ||
                            ((k->key() == Qt::Key_S || k->key() == Qt::Key_F) && control);
        if (propia) e->accept();
        return propia;
    }
    switch (k->key()) {
    case Qt::Key_F5: boton(QStringLiteral("pantalla")); return true;
    case Qt::Key_F8: boton(QStringLiteral("impresora")); return true;
    case Qt::Key_F9: boton(QStringLiteral("seleccion")); return true;
    case Qt::Key_S:
        if (!control) return false;
        boton(QStringLiteral("salir"));
        return true;
    case Qt::Key_F: return control;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* c = qobject_cast<QComboBox*>(o); c && c->view()->isVisible()) return false;
        TeclaIntroEscape(13);
        return true;
    case Qt::Key_Escape: TeclaIntroEscape(27); return true;
    default: return false;
    }
}
