#include "gui/modRutinasVentanas.h"

#include "gui/AreaDesplazable.h"
#include "gui/VentanaPrincipal.h"
#include "gui/frmMensaje.h"
#include "gui/modArranque.h"
#include "gui/modTextosCompletos.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Definiciones.h"
#include "platform/db/TextoEspanol.h"
#include "platform/ui/Medidas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QTabBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>
#include <QValidator>
#include <algorithm>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QStyle>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

void InstalarPantallaVentanas() {
    // The engines' messages to the screen go to the main window's status
    // panel, its caption and its company items, and the please-wait window.
    Pantalla p;
    p.estado = [](const QString& texto) {
        if (VentanaPrincipal* principal = Principal()) principal->EscribirPanel(1, texto);
    };
    p.titulo = [](const QString& titulo) {
        if (VentanaPrincipal* principal = Principal()) principal->PonerTitulo(titulo);
    };
    p.menusEmpresa = [] { MostrarMenus(); };
    p.cerrarEmpresa = [] {
        Omitir([] { OcultarMenus(); });
        VentanaPrincipal* principal = Principal();
        if (!principal || !principal->Area()) return;
        // Later, not now: the one whose handler is running may be among them.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList()) {
            sub->hide();
            sub->deleteLater();
        }
    };
    p.espera = [](const QString& texto) { frmMensaje::Mostrar(texto); };
    p.cerrarEspera = [] { frmMensaje::Cerrar(); };
    InstalarPantalla(std::move(p));
}

int BotonBajoRaton(const QToolBar* barra, double x) {
    if (!barra) return 0;
    const auto acciones = barra->actions();
    for (int i = 0; i < acciones.size(); ++i) {
        const QWidget* w = barra->widgetForAction(acciones[i]);
        if (!w || !w->isVisible()) continue;
        const QRect g = w->geometry();
        if (g.left() < x && x <= g.left() + g.width()) return i + 1;
    }
    return 0;
}

void CentrarEnPantalla(QWidget* ventana) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        ventana->move(r.left() + (r.width() - ventana->width()) / 2, r.top() + (r.height() - ventana->height()) / 2);
    }
}

// --- placement ------------------------------------------------------------------

QWidget* FormularioDe(const QWidget* control) {
    QWidget* w = const_cast<QWidget*>(control);
    while (w && !w->isWindow()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
        w = w->parentWidget();
    }
    return w;
}

int AnchoParaTitulo(const QWidget* ventana, int botones) {
    // The desktop draws the caption in its own title font, often larger than
    // the window's: the wider of the two, in bold.
    int texto = 0;
    for (QFont letra : {ventana->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        letra.setBold(true);
        texto = std::max(texto, QFontMetrics(letra).horizontalAdvance(ventana->windowTitle()));
    }
    const QStyle* estilo = ventana->style();
    const int boton = estilo->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, ventana);
    const int marco = estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, ventana);
    const int ancho = texto + (botones + 1) * boton + 2 * marco;
    // Never wider than the screen it opens on.
    const QScreen* s = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    return s ? std::min(ancho, s->availableGeometry().width() - 2 * marco) : ancho;
}

void CentrarSobre(QWidget* ventana, const QWidget* propietario) {
    if (!ventana || !propietario) return;
    const QRect sobre(propietario->mapToGlobal(QPoint(0, 0)), propietario->size());
    QRect r(QPoint(0, 0), ventana->frameGeometry().size());
    r.moveCenter(sobre.center());
    if (const QScreen* s = propietario->screen()) {
        const QRect libre = s->availableGeometry();
        r.moveLeft(std::clamp(r.left(), libre.left(), std::max(libre.left(), libre.right() - r.width() + 1)));
        r.moveTop(std::clamp(r.top(), libre.top(), std::max(libre.top(), libre.bottom() - r.height() + 1)));
    }
    ventana->move(r.topLeft());
}

void AjustarAlArea(QMdiSubWindow* sub) {
    const QWidget* area = sub->parentWidget();
    if (!area || sub->isMaximized() || sub->isMinimized()) return;
    // Within the area, but never below what its controls need: squeezed
    // further they would overlap (a window that can scroll needs little).
    QSize tamano = sub->size();
    if (!area->size().isEmpty()) tamano = tamano.boundedTo(area->size());
    tamano = tamano.expandedTo(sub->minimumSizeHint());
    if (tamano != sub->size()) sub->resize(tamano);
    // Grown, it stays inside the area.
    const QPoint dentro(std::clamp(sub->x(), 0, std::max(0, area->width() - sub->width())),
                        std::clamp(sub->y(), 0, std::max(0, area->height() - sub->height())));
    if (dentro != sub->pos()) sub->move(dentro);
}

void CentrarFormulario(QWidget* formulario, bool centrar) {
    if (!centrar || !formulario) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(formulario->parentWidget())) {
        const QWidget* area = sub->parentWidget();
        if (!area) return;
        MedirAreasDesplazables(formulario);
        if (sub->size().isEmpty() || sub->width() < formulario->sizeHint().width()) sub->adjustSize();
        else if (sub->height() < sub->sizeHint().height()) sub->resize(sub->width(), sub->sizeHint().height());
        AjustarAlArea(sub);
        // A window larger than the work area keeps its title bar reachable.
        sub->move(std::max(0, (area->width() - sub->width()) / 2), std::max(0, (area->height() - sub->height()) / 2));
        return;
    }
    if (formulario->isWindow() && gFormPrincipal && gFormPrincipal != formulario) {
        const QRect r = gFormPrincipal->geometry();
        formulario->move(r.left() + std::max(0, (r.width() - formulario->width()) / 2),
                         r.top() + std::max(0, (r.height() - formulario->height()) / 2));
    }
}

// --- keys -------------------------------------------------------------------------

int FiltrarTeclaDecimal(int KeyAscii, bool permitirNegativo, const QString& texto) {
    if (KeyAscii == 45 && !permitirNegativo) return 0;
    if ((KeyAscii >= 32 && KeyAscii <= 43) || KeyAscii == 47 || KeyAscii > 57) return 0;
    if (KeyAscii == 46 && LeerOpcion(QStringLiteral("NoConfiguracionRegional")) != QLatin1String("Si")) KeyAscii = 44;
    if (KeyAscii == 44 && texto.contains(QLatin1Char(','))) return 0;
    return KeyAscii;
}

int FiltrarTeclaDecimal(int KeyAscii, bool permitirNegativo, const QWidget* caja) {
    if (!caja) caja = QApplication::focusWidget();
    return FiltrarTeclaDecimal(KeyAscii, permitirNegativo, TextoControl(caja));
}

int FiltrarTeclaEntera(int KeyAscii) {
    if ((KeyAscii >= 32 && KeyAscii <= 47) || KeyAscii > 57) return 0;
    return KeyAscii;
}

namespace {

// The key-press handler of a number box: replaces or drops typed characters.
class FiltroNumero : public QObject {
public:
    FiltroNumero(QLineEdit* caja, bool decimal, bool negativo) : QObject(caja), decimal_(decimal), negativo_(negativo) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString texto = k->text();
        if (texto.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        const int codigo = texto[0].unicode();
        if (codigo < 32) return false;
        auto* caja = static_cast<QLineEdit*>(o);
        const int r = decimal_ ? FiltrarTeclaDecimal(codigo, negativo_, caja) : FiltrarTeclaEntera(codigo);
        if (r == codigo) return false;
        if (r != 0) caja->insert(QString(QChar(r)));
        return true;
    }

private:
    bool decimal_, negativo_;
};

// A number written with its thousands grouped ("-1.234.567,89", groups of
// three after the first) without the group separators; any other text as it
// stands, since a lone "4.5" is a typed decimal point.
QString SinMillares(const QString& texto) {
    const QString t = texto.trimmed();
    const QString miles = QRegularExpression::escape(QString(gSeparadorMiles));
    const QString decimal = QRegularExpression::escape(QString(gSeparadorDecimal));
    const QRegularExpression agrupado(QStringLiteral("^[-+]?\\d{1,3}(%1\\d{3})+(%2\\d*)?$").arg(miles, decimal));
    if (gSeparadorMiles == gSeparadorDecimal || !agrupado.match(t).hasMatch()) return texto;
    return QString(t).remove(gSeparadorMiles);
}

// What the user may put into a box: the characters its key filter lets
// through, no more than its limits. Only the user's own edits are judged: a
// text the program sets is kept as it stands.
class ValidadorEntrada : public QValidator {
public:
    enum class Filtro { Ninguno, Entero, Decimal };

    static ValidadorEntrada* Buscar(const QLineEdit* caja) {
        return dynamic_cast<ValidadorEntrada*>(const_cast<QValidator*>(caja->validator()));
    }
    static ValidadorEntrada& De(QLineEdit* caja) {
        if (ValidadorEntrada* v = Buscar(caja)) return *v;
        auto* v = new ValidadorEntrada(caja);
        caja->setValidator(v);
        return *v;
    }

    void Filtrar(Filtro filtro, bool negativo) {
        filtro_ = filtro;
        negativo_ = negativo;
        TomarLongitudMaxima();
    }
    void Limitar(int longitud) { ancho_ = longitud; }
    // The field's size replaces the one given before (a widened field);
    // counted here as the field counts it, so Qt's own count in UTF-16 units
    // is kept from cutting first.
    void LimitarAlCampo(int tamano) {
        campo_ = std::max(tamano, 0);
        caja_->setMaxLength(std::max(kSinLimite, 2 * campo_));
    }
    void RechazarEntero() { entero_ = true; }
    void UnSigno() { unSigno_ = true; }
    // Qt cuts an insertion to the box's max length before any validator sees
    // it; a filtered box counts after its filter instead.
    void TomarLongitudMaxima() {
        const int maxima = caja_->maxLength();
        if (filtro_ == Filtro::Ninguno || maxima >= kSinLimite) return;
        maxima_ = maxima_ > 0 ? std::min(maxima_, maxima) : maxima;
        caja_->setMaxLength(kSinLimite);
    }

    State validate(QString& texto, int& pos) const override {
        // setText clears the undo history and an undo leaves something to
        // redo: neither brings in anything new of the user's.
        if (!caja_->isUndoAvailable() || caja_->isRedoAvailable()) return Acceptable;
        const QString& antes = anterior_;
        const qsizetype comun = std::min(antes.size(), texto.size());
        qsizetype inicio = 0;
        while (inicio < comun && antes[inicio] == texto[inicio]) ++inicio;
        qsizetype fin = 0;
        while (fin < comun - inicio && antes[antes.size() - 1 - fin] == texto[texto.size() - 1 - fin]) ++fin;
        const QString entrado = texto.mid(inicio, texto.size() - inicio - fin);
        if (entrado.isEmpty()) return Acceptable;  // a deletion
        bool descartado = false;
        const QString admitido = Admitir(entrado, texto.left(inicio) + texto.right(fin), inicio == 0, descartado);
        if (admitido == entrado) return Acceptable;
        if (descartado && entero_) return Invalid;
        // Nothing of it passes: the edit is taken back whole, as a dropped key leaves the box.
        if (admitido.isEmpty()) return Invalid;
        texto = texto.left(inicio) + admitido + texto.right(fin);
        const qsizetype quitados = entrado.size() - admitido.size();
        if (pos >= inicio + entrado.size()) pos -= static_cast<int>(quitados);
        else if (pos > inicio) pos = static_cast<int>(inicio + std::min<qsizetype>(pos - inicio, admitido.size()));
        reescrito_ = true;
        return Acceptable;
    }

private:
    static constexpr int kSinLimite = 32767;  // QLineEdit's own default

    explicit ValidadorEntrada(QLineEdit* caja) : QValidator(caja), caja_(caja), anterior_(caja->text()) {
        // The box's text, not the signal's: a slot may have set another since.
        connect(caja, &QLineEdit::textChanged, this, [this] { anterior_ = caja_->text(); });
        // Qt sets a rewritten edit as a whole new text, which it counts as unmodified.
        connect(caja, &QLineEdit::textEdited, this, [this] {
            if (!reescrito_) return;
            reescrito_ = false;
            caja_->setModified(true);
        });
    }

    // The part of an edit that stays: each character through the key filter,
    // then no more than the room left beside the text that stays.
    QString Admitir(const QString& entrado, const QString& queda, bool alPrincipio, bool& descartado) const {
        int limite = 0;
        for (const int l : {ancho_, maxima_, campo_})
            if (l > 0) limite = limite > 0 ? std::min(limite, l) : l;
        // Characters as the field counts them: an emoji is one, and never cut in two.
        const qsizetype sitio = limite > 0 ? std::max<qsizetype>(0, limite - db::LargoTexto(queda)) : entrado.size();
        if (filtro_ == Filtro::Ninguno) return db::CortarTexto(entrado, sitio);
        // An amount pasted as the program shows it ("1.234,5") is that number:
        // its thousands separators go, not become a decimal comma.
        const QString texto = filtro_ == Filtro::Decimal ? SinMillares(entrado) : entrado;
        QString admitido;
        QString resultado = queda;  // what a further comma is checked against
        for (const QChar c : texto) {
            if (admitido.size() >= sitio) break;
            const int codigo = c.unicode();
            if (codigo < 32) continue;  // a control character is a key, not part of a number
            int r = filtro_ == Filtro::Decimal ? FiltrarTeclaDecimal(codigo, negativo_, resultado) : FiltrarTeclaEntera(codigo);
            // One sign, in front of the number.
            if (r == '-' && unSigno_ && (!alPrincipio || !admitido.isEmpty() || resultado.contains(QLatin1Char('-')))) r = 0;
            if (r == 0) {
                descartado = true;
                continue;
            }
            admitido += QChar(r);
            resultado += QChar(r);
        }
        return admitido;
    }

    QLineEdit* caja_;
    QString anterior_;
    Filtro filtro_ = Filtro::Ninguno;
    bool negativo_ = false;
    int ancho_ = 0;   // LimitarLongitud; 0 none
    int maxima_ = 0;  // the max length taken over from the box; 0 none
    int campo_ = 0;   // LimitarAlCampo; 0 none
    bool entero_ = false;  // an edit with a character the filter drops is refused whole
    bool unSigno_ = false;  // a decimal box's minus only once, first
    mutable bool reescrito_ = false;
};

class FiltroSalida : public QObject {
public:
    FiltroSalida(QWidget* control, std::function<void()> f) : QObject(control), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) f_();
        }
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

void FiltroDecimal(QLineEdit* caja, bool permitirNegativo) {
    caja->installEventFilter(new FiltroNumero(caja, true, permitirNegativo));
    ValidadorEntrada::De(caja).Filtrar(ValidadorEntrada::Filtro::Decimal, permitirNegativo);
}

void FiltroEntero(QLineEdit* caja) {
    caja->installEventFilter(new FiltroNumero(caja, false, false));
    ValidadorEntrada::De(caja).Filtrar(ValidadorEntrada::Filtro::Entero, false);
}

void LimitarLongitud(QLineEdit* caja, int longitud) { ValidadorEntrada::De(caja).Limitar(longitud); }

void RechazarPegadoNoValido(QLineEdit* caja) { ValidadorEntrada::De(caja).RechazarEntero(); }

void UnSoloSigno(QLineEdit* caja) { ValidadorEntrada::De(caja).UnSigno(); }

void LimitarAlCampo(QLineEdit* caja, int tamano) { ValidadorEntrada::De(caja).LimitarAlCampo(tamano); }

QScrollBar* CrearUpDown(QLineEdit* caja, int minimo, int maximo, QWidget* padre, const QString& nombre) {
    auto* flechas = new QScrollBar(Qt::Vertical, padre);
    flechas->setObjectName(nombre);
    flechas->setRange(minimo, maximo);
    flechas->setFixedHeight(ui::PixelesDeTwips(315));
    flechas->setFocusPolicy(Qt::NoFocus);
    // A scroll bar's upper arrow lowers its value whatever the appearance, so
    // the value runs opposite to the number for that arrow to raise it.
    const auto valorDe = [minimo, maximo](int numero) { return minimo + maximo - numero; };
    const auto seguir = [caja, flechas, minimo, maximo, valorDe] {
        bool ok = false;
        const int n = caja->text().trimmed().toInt(&ok);
        const QSignalBlocker bloqueo(flechas);
        flechas->setValue(valorDe(ok ? std::clamp(n, minimo, maximo) : minimo));
    };
    seguir();
    QObject::connect(caja, &QLineEdit::textChanged, flechas, seguir);
    QObject::connect(flechas, &QScrollBar::valueChanged, caja, [caja, valorDe](int v) {
        const QString texto = QString::number(valorDe(v));
        if (caja->text() != texto) caja->setText(texto);
    });
    return flechas;
}

void AlSalirDelCampo(QWidget* control, std::function<void()> comprobacion) {
    control->installEventFilter(new FiltroSalida(control, std::move(comprobacion)));
}

void TeclaIntroEscape(int KeyAscii) {
    if (KeyAscii != 13 && KeyAscii != 27) return;
    QCoreApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent tecla(QEvent::KeyPress, KeyAscii == 13 ? Qt::Key_Tab : Qt::Key_Backtab,
                    KeyAscii == 13 ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(w, &tecla);
}

void SeleccionarTexto() {
    QWidget* w = QApplication::focusWidget();
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        caja->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
    } else if (w && qobject_cast<QComboBox*>(w->parentWidget())) {
        static_cast<QLineEdit*>(w)->setCursorPosition(0);
    }
}

// --- toolbar and fields -----------------------------------------------------------

void HabilitarBotones(QToolBar* barra, int modo, bool habilitado) {
    QStringList claves;
    if (modo == 1) claves = {QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")};
    else if (modo == 2) claves = {QStringLiteral("guardar"), QStringLiteral("cancelar")};
    else return;
    const auto acciones = barra->actions();
    for (const QString& clave : claves) {
        auto it = std::find_if(acciones.begin(), acciones.end(), [&](QAction* a) { return a->objectName() == clave; });
        if (it == acciones.end()) throw ErrorSistema(35601, QStringLiteral("No se encontró el elemento"));
        (*it)->setEnabled(habilitado);
    }
}

bool CampoObligatorio(QWidget* campo, const QLabel* etiqueta, const QString& titulo) {
    if (!TextoControl(campo).isEmpty()) return false;
    AvisarCampoObligatorio(etiqueta ? etiqueta->text() : QString(), titulo);
    campo->setFocus();
    return true;
}

QString CompletarFecha(const QString& texto) {
    QDate f;
    return LeerFechaEscrita(texto, f) ? f.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

namespace {

void AvisarFechaIncorrecta(QLineEdit* caja) {
    const QWidget* f = FormularioDe(caja);
    Mensaje(QStringLiteral("Fecha incorrecta."), ui::Botones::Aceptar, ui::Icono::Informacion, f ? f->windowTitle() : QString());
    caja->setFocus();
}

}  // namespace

void ValidarFecha(QLineEdit* caja) {
    // A box whose window is closing has nothing to say and no focus to take back.
    if (caja->text().isEmpty() || !caja->isVisible()) return;
    const QString fecha = CompletarFecha(caja->text());
    if (fecha.isEmpty()) {
        AvisarFechaIncorrecta(caja);
        return;
    }
    caja->setText(fecha);
}

std::optional<QDate> FechaDeCaja(QLineEdit* caja) {
    QDate f;
    if (LeerFechaEscrita(caja->text(), f)) return f;
    AvisarFechaIncorrecta(caja);
    return std::nullopt;
}

void CajaFecha(QLineEdit* caja) {
    constexpr int kLongitudFecha = 10;  // "dd-mm-yyyy"
    LimitarLongitud(caja, kLongitudFecha);
    caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
    AlSalirDelCampo(caja, [caja] { ValidarFecha(caja); });
}

// --- report lists -----------------------------------------------------------------

void OrdenarColumna(QTreeWidget* lista, int columna) {
    // The state lives on the list: the header's own indicator is flipped by Qt
    // before the click reaches us.
    const int anterior = lista->property("ColumnaOrden").isValid() ? lista->property("ColumnaOrden").toInt() : -1;
    const bool eraAscendente = anterior == columna && !lista->property("OrdenDescendente").toBool();
    const Qt::SortOrder orden = eraAscendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    MarcarOrden(lista, columna, orden);
    lista->sortItems(columna, orden);
}

QIcon FlechaOrden(Qt::SortOrder orden) {
    QPixmap p(9, 6);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::darkGray);
    const QPolygonF t = orden == Qt::AscendingOrder ? QPolygonF({QPointF(0, 6), QPointF(9, 6), QPointF(4.5, 0)})
                                                    : QPolygonF({QPointF(0, 0), QPointF(9, 0), QPointF(4.5, 6)});
    g.drawPolygon(t);
    return QIcon(p);
}

void MarcarOrden(QTreeWidget* lista, int columna, Qt::SortOrder orden) {
    lista->setProperty("ColumnaOrden", columna);
    lista->setProperty("OrdenDescendente", orden == Qt::DescendingOrder);
    // The style's own indicator points either way by platform: the list
    // draws the program's mark instead.
    QHeaderView* cabecera = lista->header();
    cabecera->setSortIndicatorShown(false);
    cabecera->setSortIndicator(columna, orden);
    QTreeWidgetItem* titulos = lista->headerItem();
    for (int c = 0; c < lista->columnCount(); ++c) titulos->setIcon(c, c == columna ? FlechaOrden(orden) : QIcon());
    if (columna < lista->columnCount()) AnchoSeccionCompleto(cabecera, columna, cabecera->sectionSize(columna));
}

bool ElementoLista::operator<(const QTreeWidgetItem& otro) const {
    const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
    return db::CompararTexto(text(c), otro.text(c)) < 0;
}

// --- control texts ----------------------------------------------------------------

QString TextoControl(const QWidget* control) {
    if (auto* c = qobject_cast<const QLineEdit*>(control)) return c->text();
    if (auto* c = qobject_cast<const QLabel*>(control)) return c->text();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    if (auto* c = qobject_cast<const QPlainTextEdit*>(control)) return c->toPlainText();
    if (auto* c = qobject_cast<const QTextEdit*>(control)) return c->toPlainText();
    if (auto* c = qobject_cast<const QAbstractButton*>(control)) return c->text();
    return QString();
}

void EstablecerTextoControl(QWidget* control, const QString& texto) {
    if (auto* c = qobject_cast<QLineEdit*>(control)) c->setText(texto);
    else if (auto* c = qobject_cast<QLabel*>(control)) c->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(control)) c->setCurrentText(texto);
    else if (auto* c = qobject_cast<QPlainTextEdit*>(control)) c->setPlainText(texto);
    else if (auto* c = qobject_cast<QTextEdit*>(control)) c->setPlainText(texto);
    else if (auto* c = qobject_cast<QAbstractButton*>(control)) c->setText(texto);
}

int IndiceControl(const QWidget* control) {
    if (!control) return -1;
    const QVariant p = control->property("Index");
    if (p.isValid()) return p.toInt();
    const QString n = control->objectName();
    const int guion = n.lastIndexOf(QLatin1Char('_'));
    bool ok = false;
    const int i = guion >= 0 ? n.mid(guion + 1).toInt(&ok) : -1;
    return ok ? i : -1;
}

// --- access keys --------------------------------------------------------------------

QWidget* ControlDeTeclaAcceso(const QWidget* ventana, const QKeySequence& tecla) {
    if (!ventana || tecla.isEmpty()) return nullptr;
    const auto marca = [&](const QString& texto) { return QKeySequence::mnemonic(texto) == tecla; };
    const auto activo = [](const QWidget* w) { return w->isVisible() && w->isEnabled(); };
    const auto controles = ventana->findChildren<QWidget*>();
    for (QWidget* w : controles) {
        if (!activo(w)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && marca(b->text())) return w;
        if (auto* e = qobject_cast<QLabel*>(w); e && e->buddy() && activo(e->buddy()) && marca(e->text())) return w;
        if (auto* g = qobject_cast<QGroupBox*>(w); g && marca(g->title())) return w;
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && t->isTabVisible(i) && marca(t->tabText(i))) return w;
        }
    }
    return nullptr;
}
