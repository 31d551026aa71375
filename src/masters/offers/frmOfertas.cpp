/*
 * Lays out the offers window and joins its controls to the offer cycle. The constructor hands the
 * frame its configuration, creates the boxes, options, check boxes and weekday list under the
 * indices of the ofertas namespace, connects their signals and finally loads. During the load
 * CrearCiclo supplies a CicloOfertas; from then on text changes and ticks go to that cycle, which
 * answers through the window's Texto, PonerTexto and the other view methods. The converted amount
 * is a plain label and not a box, so those two methods treat its index apart.
 */
#include "masters/offers/frmOfertas.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string_view>

using namespace ofertas;

namespace {

// The three kind options are created with this same group number, as they are alternatives.
constexpr int kGrupoTipo = 1;

// The master bar without printing and duplicating: 21 positions.
std::vector<BotonFichero> BotonesOfertas() {
    std::vector<BotonFichero> r;
    for (const BotonFichero& b : BotonesFichero(TipoBarra::Maestro)) {
        // A separator has no key, and a string_view must not be built from a null pointer.
        const std::string_view clave = b.clave ? b.clave : "";
        if (clave == "imprimir" || clave == "duplicar") continue;
        // Dropping a button can leave the separators on both sides of it next to each other; the
        // second is left out here, and those at the end go after the loop.
        if (!b.clave && !r.empty() && !r.back().clave) continue;  // one separator between groups
        r.push_back(b);
    }
    while (!r.empty() && !r.back().clave) r.pop_back();
    return r;
}

QLineEdit* Negrita(QLineEdit* caja) {
    QFont f = caja->font();
    f.setBold(true);
    caja->setFont(f);
    return caja;
}

}  // namespace

frmOfertas::frmOfertas(QWidget* padre)
    : frmMaestro([] {
          // Built in a lambda because the base class needs the whole configuration before this
          // constructor's body runs.
          Configuracion c{QStringLiteral("Ofertas"), 2006, DatosOfertas()};
          c.sinPestanas = true;
          c.botones = BotonesOfertas();
          return c;
      }(),
                 padre) {
    setObjectName(QStringLiteral("frmOfertas"));
    QGridLayout* g = RejillaGeneral();
    const auto ancho = [](QLineEdit* caja, const QString& muestra) {
        // Measures the sample in the box's own font, so the font must be settled before this is
        // called.
        caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(muestra) + 16);
        return caja;
    };

    // Made bold first and narrowed afterwards, or the width would be that of the normal font.
    QLineEdit* codigo = Negrita(CrearNumero(kCodigo, 2, false));
    codigo->setAlignment(Qt::AlignLeft);
    ancho(codigo, QStringLiteral("0000"));
    g->addWidget(CrearEtiqueta(kCodigo, QStringLiteral("Código:")), 0, 0);
    g->addWidget(codigo, 0, 1);
    g->addWidget(CrearEtiqueta(kNombre, QStringLiteral("Nombre:")), 0, 2);
    g->addWidget(Negrita(CrearCaja(kNombre, 0)), 0, 3, 1, 5);

    optImporte = CrearOpcion(kOptImporte, kGrupoTipo, QStringLiteral("optImporte"), QStringLiteral("Importe:"));
    g->addWidget(optImporte, 1, 0);
    g->addWidget(ancho(CrearNumero(kImporte, 14, true), QStringLiteral("00.000.000,00")), 1, 1);
    // Has to exist before the load, as PonerTexto writes to it without checking the pointer.
    etiEuro = new QLabel(this);
    etiEuro->setObjectName(QStringLiteral("etiEuro_2"));
    etiEuro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const ImagenesMoneda moneda = CrearImagenesMoneda(this, 2);
    picEuro = moneda.picEuro;
    picPts = moneda.picPts;
    g->addWidget(etiEuro, 1, 2);
    g->addWidget(picEuro, 1, 3);
    g->addWidget(picPts, 1, 3);
    chkValidez = CrearCasilla(kValidez, QStringLiteral("chkValidez"), QStringLiteral("Validez desde"));
    g->addWidget(chkValidez, 1, 4);
    g->addWidget(CrearFecha(kDesde), 1, 5);
    g->addWidget(CrearEtiqueta(kDesde, QStringLiteral("hasta")), 1, 6);
    g->addWidget(CrearFecha(kHasta), 1, 7);

    optDto = CrearOpcion(kOptDto, kGrupoTipo, QStringLiteral("optDto"), QStringLiteral("% Dto:"));
    g->addWidget(optDto, 2, 0);
    g->addWidget(ancho(CrearNumero(kDescuento, 6, true), QStringLiteral("000,00")), 2, 1);
    chkDiaSemana = CrearCasilla(kConDia, QStringLiteral("chkDiaSemana"), QStringLiteral("Dia de la Semana:"));
    g->addWidget(chkDiaSemana, 2, 4);
    comDiaSemana = CrearLista(kDiaSemana, QStringLiteral("comDiaSemana"), DiasSemana());
    g->addWidget(comDiaSemana, 2, 5, 1, 3);

    optCantidades = CrearOpcion(kOptCantidades, kGrupoTipo, QStringLiteral("optCantidades"), QStringLiteral("Por cantidades:"));
    g->addWidget(optCantidades, 3, 0);
    g->addWidget(ancho(CrearNumero(kCantidad1, 10, true), QStringLiteral("0.000.000,00")), 3, 1);
    QLabel* por = CrearEtiqueta(kCantidad1, QStringLiteral("x"));
    por->setAlignment(Qt::AlignCenter);
    g->addWidget(por, 3, 2);
    g->addWidget(ancho(CrearNumero(kCantidad2, 10, true), QStringLiteral("0.000.000,00")), 3, 3);
    g->setRowStretch(4, 1);
    g->setColumnStretch(8, 1);

    // Boxes in field order, then the list, the kinds and the check boxes.
    QWidget* orden[] = {Control(kCodigo), Control(kNombre), Control(kImporte), Control(kDescuento), Control(kCantidad1),
                        Control(kCantidad2), Control(kDesde), Control(kHasta), comDiaSemana, optImporte,
                        optCantidades, optDto, chkValidez, chkDiaSemana};
    // setTabOrder joins two controls at a time, so the array is walked in pairs; a new control
    // needs just its place in orden.
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // The converted amount depends on this connection: when a record is shown, MostrarCampos fills
    // the amount box and leaves the label to CajaCambiada. Signals that come before the load has
    // made the cycle find ciclo_ null and do nothing.
    for (int i : {kImporte, kDescuento, kCantidad1, kCantidad2})
        connect(qobject_cast<QLineEdit*>(Control(i)), &QLineEdit::textChanged, this, [this, i] {
            if (ciclo_) ciclo_->CajaCambiada(i);
        });
    for (QCheckBox* c : {chkValidez, chkDiaSemana}) {
        const int i = c == chkValidez ? kValidez : kConDia;
        // Unlike clicked, toggled also comes when code changes the box, so the dates and the list
        // follow in both cases.
        connect(c, &QCheckBox::toggled, this, [this, i] {
            if (ciclo_) ciclo_->CasillaCambiada(i);
        });
    }

    // The amount in the other currency beside that currency's sign.
    etiEuro->setVisible(gDual);
    comDiaSemana->setCurrentIndex(0);
    resize(720, 240);
    // Comes last and from this constructor: while the base constructor runs, a virtual call would
    // not reach this class's CrearCiclo, and the load needs the controls and connections above.
    Form_Load();
}

void frmOfertas::Registrar() {
    RegistrarVentana(QStringLiteral("frmOfertas"), [](QWidget* padre) -> QWidget* { return new frmOfertas(padre); });
}

std::unique_ptr<CicloMaestro> frmOfertas::CrearCiclo(DatosMaestro datos) {
    auto ciclo = std::make_unique<CicloOfertas>(*this, std::move(datos));
    // A plain pointer kept for the signals; the caller owns the cycle through the returned
    // unique_ptr.
    ciclo_ = ciclo.get();
    return ciclo;
}

QString frmOfertas::Texto(int indice) const { return indice == kConvertido ? etiEuro->text() : frmMaestro::Texto(indice); }

void frmOfertas::PonerTexto(int indice, const QString& texto) {
    if (indice == kConvertido) etiEuro->setText(texto);
    else frmMaestro::PonerTexto(indice, texto);
}

bool frmOfertas::ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                                QString& resultado2) {
    return ElegirEnBuscar(this, tabla, campo1, campo2, resultado1, resultado2, QString(), true);
}

void frmOfertas::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    // A number shows as it reads (the show gives the amount its decimals).
    if (indice >= kImporte && indice <= kCantidad2 && !Texto(indice).isEmpty())
        PonerTexto(indice, CifraAlSalir(Texto(indice)));
}
