/*
 * Lets the user edit the label sheet's stored settings in a modal window. The constructor makes a
 * box and a spinner for each entry of etiquetas::Ajustes(), so a box's number is also its
 * setting's number. Form_Load fills the font list, then the controls from the stored options, and
 * puts the default wherever a box stays empty. On "&Aceptar" the sheet is first measured from the
 * texts in the boxes; only one with room for a label is written back and closes the window, while
 * cancelling writes nothing.
 */
#include "reports/frmOpcionesEtiquetas.h"

#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ErrorSistema.h"
#include "platform/ui/Interfaz.h"
#include "reports/modEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Added to the font list and later searched for by the same constant, so the exact, case-sensitive
// search in lee_opciones finds it.
const QString kArial = QStringLiteral("Arial");

// caja is the setting's number and so the index in bdCampo and updownCampo. The box goes one
// column after its caption: a caption in column 0 has its box in column 1, and the next caption
// can start in column 2.
struct Rotulo {
    int caja;
    const char* texto;
    int fila, columna;  // place in its frame's grid
};

}  // namespace

frmOpcionesEtiquetas::frmOpcionesEtiquetas(QWidget* parent) : DialogoModal(parent, SiFallaLaCarga::Cerrar) {
    setObjectName(QStringLiteral("frmOpcionesEtiquetas"));
    setWindowTitle(QStringLiteral("Opciones de Etiquetas"));
    const auto& ajustes = etiquetas::Ajustes();
    for (int i = 0; i < etiquetas::kAjustes; ++i) {
        const auto& a = ajustes[static_cast<std::size_t>(i)];
        auto* c = Control<QLineEdit>(QStringLiteral("bdCampo_%1").arg(i));
        FiltroEntero(c);
        LimitarLongitud(c, a.digitos);
        RechazarPegadoNoValido(c);
        SeleccionarAlEntrar(c);
        LimpiarEstadoAlPasar(c);
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        bdCampo[static_cast<std::size_t>(i)] = c;
        // The spinner's limits come from the same table row as the box's length, 6 to 99 for the
        // font size.
        updownCampo[static_cast<std::size_t>(i)] = CrearUpDown(c, a.minimo, a.maximo, c->parentWidget(), QStringLiteral("updownCampo_%1").arg(i));
    }
    comFuente = Control<QComboBox>(QStringLiteral("comFuente"));
    comFuente->setMinimumWidth(200);
    chkNegrita = Control<QCheckBox>(QStringLiteral("chkNegrita"), QStringLiteral("Negrita"));
    chkCursiva = Control<QCheckBox>(QStringLiteral("chkCursiva"), QStringLiteral("Cursiva"));
    chkSubrayado = Control<QCheckBox>(QStringLiteral("chkSubrayado"), QStringLiteral("Subrayado"));
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"));
    btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    // An auto-default button in a QDialog would be pressed by Enter, which here has to move
    // between the controls.
    for (QPushButton* b : {btnAceptar, btnCancelar}) b->setAutoDefault(false);

    // A box with its caption before it, its spinner and "mm." after it.
    int etiqueta = 0;
    // Names the labels in creation order through the shared counter: a box in millimetres uses two
    // numbers, the font size one. The calls below give the page size etiCampo_0 to 3, its margins
    // 4 to 11, the label size 12 to 15, its margins 16 to 23, the distances 24 to 27, "Fuente:" 28
    // and "Tamaño:" 29. Moving a call renames the labels that follow it.
    auto poner = [&](QGridLayout* g, const Rotulo& r) {
        const auto k = static_cast<std::size_t>(r.caja);
        auto* antes = Control<QLabel>(QStringLiteral("etiCampo_%1").arg(etiqueta++), QString::fromUtf8(r.texto));
        antes->setBuddy(bdCampo[k]);
        LimpiarEstadoAlPasar(antes);
        auto* fila = new QHBoxLayout;
        fila->setSpacing(2);
        fila->addWidget(bdCampo[k]);
        fila->addWidget(updownCampo[k]);
        if (r.caja != etiquetas::TamanoFuente) {
            auto* mm = Control<QLabel>(QStringLiteral("etiCampo_%1").arg(etiqueta++), QStringLiteral("mm."));
            LimpiarEstadoAlPasar(mm);
            fila->addWidget(mm);
        }
        g->addWidget(antes, r.fila, r.columna, Qt::AlignRight);
        g->addLayout(fila, r.fila, r.columna + 1);
    };
    // The frame is named after its first box, so the list of captions must not be empty.
    auto marco = [&](const char* titulo, std::initializer_list<Rotulo> rotulos) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QStringLiteral("frameCampo_%1").arg(rotulos.begin()->caja));
        auto* rejilla = new QGridLayout(g);
        for (const Rotulo& r : rotulos) poner(rejilla, r);
        LimpiarEstadoAlPasar(g);
        return g;
    };
    // Relies on the height's setting coming right after the width's in the table.
    auto tamano = [&](const char* titulo, int primera) {
        return marco(titulo, {{primera, "Ancho:", 0, 0}, {primera + 1, "Alto:", 0, 2}});
    };
    // Takes four consecutive settings in the table's order: top, left, right, bottom. They are
    // laid out as a cross, with left and right on the row between the other two.
    auto margenes = [&](const char* titulo, int primera) {
        return marco(titulo, {{primera, "Superior:", 0, 1},
                              {primera + 1, "Izquierdo:", 1, 0},
                              {primera + 2, "Derecho:", 1, 2},
                              {primera + 3, "Inferior:", 2, 1}});
    };
    auto* pagina = tamano("Tamaño de la página", etiquetas::PagAncho);
    auto* margenPagina = margenes("Márgenes de la página", etiquetas::MargenPagSuperior);
    auto* etiquetaTam = tamano("Tamaño de la etiqueta", etiquetas::EtiAncho);
    auto* margenEtiqueta = margenes("Márgenes de la etiqueta", etiquetas::MargenEtiSuperior);
    auto* distancia = marco("Distancia entre etiquetas", {{etiquetas::DistanciaHorizontal, "Horizontal:", 0, 0},
                                                          {etiquetas::DistanciaVertical, "Vertical:", 0, 2}});
    auto* letra = new QGroupBox(QStringLiteral("Tipo de letra"), this);
    letra->setObjectName(QStringLiteral("frameCampo_letra"));
    {
        auto* g = new QGridLayout(letra);
        auto* fuente = Control<QLabel>(QStringLiteral("etiCampo_%1").arg(etiqueta++), QStringLiteral("Fuente:"));
        fuente->setBuddy(comFuente);
        LimpiarEstadoAlPasar(fuente);
        g->addWidget(fuente, 0, 0, Qt::AlignRight);
        g->addWidget(comFuente, 0, 1);
        poner(g, {etiquetas::TamanoFuente, "Tamaño:", 0, 2});
        auto* marcas = new QHBoxLayout;
        for (QCheckBox* c : {chkNegrita, chkCursiva, chkSubrayado}) marcas->addWidget(c);
        marcas->addStretch(1);
        g->addLayout(marcas, 1, 0, 1, 4);
        LimpiarEstadoAlPasar(letra);
    }
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(pagina);
    izquierda->addWidget(margenPagina);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(etiquetaTam);
    derecha->addWidget(margenEtiqueta);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda);
    arriba->addLayout(derecha);
    auto* botones = new QVBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto* abajo = new QVBoxLayout;
    abajo->addWidget(distancia);
    abajo->addWidget(letra);
    auto* pie = new QHBoxLayout;
    pie->addLayout(abajo, 1);
    pie->addLayout(botones);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addLayout(pie);

    // Boxes 0 to 13, the font list, the font size, the flags, the buttons.
    std::vector<QWidget*> orden(bdCampo.begin(), bdCampo.begin() + 14);
    for (QWidget* w : std::initializer_list<QWidget*>{comFuente, bdCampo[14], chkNegrita, chkCursiva, chkSubrayado, btnAceptar, btnCancelar})
        orden.push_back(w);
    // Chains each control to the one before it, so the vector's order is the Tab order. That is
    // why box 14, the font size, is added after the font list and not with the other boxes.
    for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // A sheet without room leaves the window open with the boxes as typed. guarda_opciones reports
    // its own failures and carries on, so the window closes even when a key could not be written.
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        if (!HojaValida()) return;
        guarda_opciones();
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on and never accepts; Esc cancels.
    VistaPreviaTeclado(this, [this](QKeyEvent* k) {
        // Combinations with Ctrl or Alt are not handled here. The keypad's Enter carries only the
        // keypad modifier, so it still gets through to the test below.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        if (k->key() == Qt::Key_Escape) {
            // Goes through the button, so Esc and "&Cancelar" share one path to reject().
            btnCancelar->click();
            return true;
        }
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        TeclaIntroEscape(13);
        return true;
    });
}

void frmOpcionesEtiquetas::Registrar() { RegistrarNuevo<frmOpcionesEtiquetas>(QStringLiteral("frmOpcionesEtiquetas")); }

// The fonts come first: lee_opciones looks the stored font up in the list and would not find it in
// an empty one.
void frmOpcionesEtiquetas::Form_Load() {
    carga_fuentes();
    lee_opciones();
}

void frmOpcionesEtiquetas::carga_fuentes() {
    // Offered with no printer installed too: the PDF file takes any font.
    comFuente->clear();
    // A copy, so adding Arial leaves the shared list of screen fonts as it was.
    QStringList fuentes = gFuentesPantalla;
    // The sheet's default font is always offered (fontconfig matches it).
    if (!fuentes.contains(kArial)) fuentes << kArial;
    comFuente->addItems(fuentes);
    comFuente->setCurrentIndex(0);
}

void frmOpcionesEtiquetas::lee_opciones() {
    // Each step that fails is reported and the next one runs.
    const auto& ajustes = etiquetas::Ajustes();
    // The fourteen boxes are a single step: a read that throws leaves the later ones empty, and
    // the loop near the end gives them their defaults.
    Proteger([&] {
        for (int i = 0; i < 14; ++i) bdCampo[static_cast<std::size_t>(i)]->setText(etiquetas::Leer(etiquetas::ClaveAjuste(i)));
    });
    Proteger([&] {
        const QString fuente = etiquetas::Leer(etiquetas::kClaveFuente);
        if (fuente.isEmpty()) {
            if (comFuente->count() > 0) comFuente->setCurrentIndex(0);
            return;
        }
        // The whole name must match, capitals included.
        const int i = comFuente->findText(fuente, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        // Thrown for the enclosing Proteger to report. The list stays on its first entry, so the
        // last step of this method moves it to Arial.
        if (i < 0) throw ErrorSistema(383, QStringLiteral("La propiedad 'Text' es de sólo lectura"));
        comFuente->setCurrentIndex(i);
    });
    Proteger([&] { bdCampo[etiquetas::TamanoFuente]->setText(etiquetas::Leer(etiquetas::ClaveAjuste(etiquetas::TamanoFuente))); });
    Proteger([&] {
        chkNegrita->setChecked(etiquetas::Marcado(etiquetas::Leer(etiquetas::kClaveNegrita)));
        chkCursiva->setChecked(etiquetas::Marcado(etiquetas::Leer(etiquetas::kClaveCursiva)));
        chkSubrayado->setChecked(etiquetas::Marcado(etiquetas::Leer(etiquetas::kClaveSubrayado)));
    });
    // Only an empty text gets the default; a stored "0" is shown as it is.
    for (int i = 0; i < etiquetas::kAjustes; ++i)
        if (bdCampo[static_cast<std::size_t>(i)]->text().isEmpty())
            bdCampo[static_cast<std::size_t>(i)]->setText(QString::number(ajustes[static_cast<std::size_t>(i)].defecto));
    // An empty setting and a font that is not listed both leave the list on its first entry, which
    // is taken here as no choice and turned into Arial. carga_fuentes made sure that Arial is
    // there to be found.
    if (comFuente->count() > 0 && comFuente->currentText() == comFuente->itemText(0))
        comFuente->setCurrentIndex(comFuente->findText(kArial, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// Measures the boxes, not the stored options, with the same functions the print run uses. With a
// page 210 wide, no side margins and a label 220 wide, 210 / 220 rounds down to 0, so the message
// is shown and the label's width is selected for retyping.
bool frmOpcionesEtiquetas::HojaValida() {
    // A sheet that holds no label is never written: every print on it would
    // put each label on a page of its own.
    const auto texto = [this](int a) { return bdCampo[static_cast<std::size_t>(a)]->text(); };
    const int horizontales = etiquetas::EtiquetasHorizontales(texto);
    const QString falta = etiquetas::FaltaSitioHoja(horizontales, etiquetas::EtiquetasVerticales(texto));
    if (falta.isEmpty()) return true;
    ui::Actual().Mensaje(falta, ui::Botones::Aceptar, ui::Icono::Informacion, windowTitle());
    // FaltaSitioHoja tests the width before the height, and the same order here picks the box its
    // message speaks of.
    QLineEdit* caja = bdCampo[horizontales < 1 ? etiquetas::EtiAncho : etiquetas::EtiAlto];
    caja->setFocus(Qt::OtherFocusReason);
    caja->selectAll();
    return false;
}

void frmOpcionesEtiquetas::guarda_opciones() {
    // Written as shown; a failing key is reported and the next one written.
    auto guardar = [](const QString& clave, const QString& valor) { Proteger([&] { etiquetas::Guardar(clave, valor); }); };
    for (int i = 0; i < 14; ++i) guardar(etiquetas::ClaveAjuste(i), bdCampo[static_cast<std::size_t>(i)]->text());
    // Stores the font shown, so accepting a window that fell back to Arial replaces the stored
    // name.
    guardar(etiquetas::kClaveFuente, comFuente->currentText());
    guardar(etiquetas::ClaveAjuste(etiquetas::TamanoFuente), bdCampo[etiquetas::TamanoFuente]->text());
    // "Si" has to be written exactly so: Marcado takes any other text as unmarked.
    const auto siNo = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("Si") : QStringLiteral("No"); };
    guardar(etiquetas::kClaveNegrita, siNo(chkNegrita));
    guardar(etiquetas::kClaveCursiva, siNo(chkCursiva));
    guardar(etiquetas::kClaveSubrayado, siNo(chkSubrayado));
}
