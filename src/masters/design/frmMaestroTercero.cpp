/*
 * Supplies what the master windows of a party (address, bank details, billing terms, risk limit)
 * have in common, while each concrete window gives its own fields, coded boxes and texts in a
 * Tercero. The functions of the tercero namespace describe fields and words for DatosMaestro, the
 * Crear methods lay the boxes out under fixed box numbers, and CicloTercero fills or resets those
 * boxes as records are shown or begun. The commercial, miscellaneous and figures pages are made at
 * first use, which is why some handlers ask Hecho or test a pointer before touching a control.
 * Keys, focus changes and double clicks are first matched against this window's own cases and
 * otherwise go on to frmMaestro.
 */
#include "masters/design/frmMaestroTercero.h"

#include "masters/design/FichaPersona.h"
#include "masters/design/ImagenFicha.h"

#include "banking/iban.h"
#include "calc/modFigurasClientes.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/modAperturas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modImagenes.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/PestanaDocumentos.h"
#include "platform/printer/Impresion.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <tuple>

using namespace tercero;

namespace tercero {

namespace {

// An option that reads back empty counts as not set, so the default cannot be replaced by a blank
// one.
QString Opcion(const char* clave, const char* defecto) {
    const QString v = LeerOpcion(QString::fromLatin1(clave));
    return v.isEmpty() ? QString::fromLatin1(defecto) : v;
}

// The fields both parties keep at the same box, by box.
const std::map<int, CampoMaestro>& Comunes() {
    // Built once, on the first call, and shared by reference. CamposTercero copies entries out of
    // it, so what a window does with its own list never reaches this table.
    static const std::map<int, CampoMaestro> r = [] {
        using T = TipoCampoMaestro;
        constexpr int kPostal = 99;  // five digits with leading zeros
        std::map<int, CampoMaestro> m;
        // emplace leaves an existing entry alone: if a box number were listed twice, the first
        // description would stand and the second would be dropped without notice.
        const auto texto = [&](int i, const char* campo) { m.emplace(i, CampoMaestro{i, QString::fromUtf8(campo), T::Texto}); };
        const auto numero = [&](int i, const char* campo, T tipo, int formato = kSinTipo) {
            CampoMaestro c{i, QString::fromUtf8(campo), tipo};
            c.formato = formato;
            m.emplace(i, c);
        };
        numero(kCodigo, "Codigo", T::Largo);
        // Only the first entry names std::pair: the element type is deduced from it, the literal
        // decaying to const char*, and the bare braces that follow convert to that type. If
        // another entry is put first, it has to name std::pair instead.
        for (auto [i, campo] : {std::pair{kRazonSocial, "Razon Social"}, {kTitular, "Titular"}, {kDomicilio, "Domicilio"},
                                {kPoblacion, "Poblacion"}, {kProvincia, "Provincia"}, {kPais, "Pais"}, {kTelefono1, "Telefono 1"},
                                {kTelefono2, "Telefono 2"}, {kFax, "Fax"}, {kEMail, "E-Mail"}, {kWeb, "Web"}, {kNIF, "NIF"},
                                {kPersonaContacto, "Persona Contacto"}, {kTelefonoContacto, "Telefono Contacto"},
                                {kArchivoImagen, "Archivo Imagen"}, {kObservaciones, "Observaciones"}, {kBanco, "Banco"},
                                {kDomicilioBanco, "Domicilio Banco"}, {kPoblacionBanco, "Poblacion Banco"},
                                {kProvinciaBanco, "Provincia Banco"}, {kPaisBanco, "Pais Banco"}, {kEntidad, "Entidad"},
                                {kSucursal, "Sucursal"}, {kDC, "DC"}, {kCuenta, "Cuenta"}, {kDomicilioEnvio, "Domicilio Envio"},
                                {kPoblacionEnvio, "Poblacion Envio"}, {kProvinciaEnvio, "Provincia Envio"},
                                {kPaisEnvio, "Pais Envio"}, {kAviso, "Aviso"}, {kIBAN, "IBAN"}})
            texto(i, campo);
        // Kept as whole numbers, which cannot hold a leading zero, so the format has to put it
        // back: 1005 reads as 01005.
        for (auto [i, campo] : {std::pair{kCodigoPostal, "Codigo Postal"}, {kCodigoPostalBanco, "Codigo Postal Banco"},
                                {kCodigoPostalEnvio, "Codigo Postal Envio"}})
            numero(i, campo, T::Largo, kPostal);
        numero(kTablaDescuento, "Tabla Descuento", T::Entero);
        numero(kDescuentoPP, "Descuento PP", T::Single);
        m.emplace(kFormaPago, CampoCodigoOpcional(kFormaPago, "Forma de Pago"));
        numero(kDiaPago1, "Dia Pago 1", T::Entero);
        numero(kDiaPago2, "Dia Pago 2", T::Entero);
        numero(kAntiguedad, "Antiguedad", T::Fecha);
        numero(kRiesgo, "Riesgo", T::Single);
        CampoMaestro impuestos{kImpuestos, QStringLiteral("Impuestos"), T::ListaLetra};
        impuestos.codigos = {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("R")};
        impuestos.entradaOtro = -1;  // another letter keeps the choice and is not rewritten
        // Entry 1 is also what CicloTercero::ValoresNuevo chooses and what CrearDatosComerciales
        // preselects; the three places have to agree.
        impuestos.entradaLimpia = 1;
        m.emplace(kImpuestos, impuestos);
        CampoMaestro portes{kPortes, QStringLiteral("Portes"), T::ListaLetra};
        // Same order as the entries Debidos and Pagados given to the list in CrearEnvioYVarios.
        portes.codigos = {QStringLiteral("D"), QStringLiteral("P")};
        // Unlike the tax regime, a letter outside the list does fall on an entry here: a stored X
        // shows as entry 1, Pagados.
        portes.entradaOtro = 1;
        portes.entradaLimpia = 0;
        m.emplace(kPortes, portes);
        return m;
    }();
    return r;
}

}  // namespace

// The result follows orden exactly, repeats included. For each box number the window's own
// description wins over the shared one, the first of them if it gives several. A number described
// in neither place makes map::at throw std::out_of_range, so every number in orden needs a
// description.
std::vector<CampoMaestro> CamposTercero(const std::vector<int>& orden, const std::vector<CampoMaestro>& propios) {
    std::vector<CampoMaestro> r;
    for (int i : orden) {
        const auto propio = std::find_if(propios.begin(), propios.end(), [i](const CampoMaestro& c) { return c.indice == i; });
        if (propio != propios.end()) r.push_back(*propio);
        else r.push_back(Comunes().at(i));
    }
    return r;
}

QStringList EntradasImpuestos() {
    const QString i1 = Opcion("TextoImpuesto1", "IVA");
    const QString i2 = Opcion("TextoImpuesto2", "RE");
    return {QStringLiteral("Exento"), QStringLiteral("Solo ") + i1, i1 + QStringLiteral(" + ") + i2};
}

// The words are found by position, so their order is fixed; btnAnotaciones_Click, for one, takes
// item 0 of the cycle's texts as the table. The articles and adjectives are masculine and end in a
// blank, so nombre has to be a masculine noun.
std::array<QString, 10> Textos(const QString& tabla, const QString& nombre) {
    return {tabla,
            nombre,
            QStringLiteral("del "),
            QStringLiteral("un "),
            QStringLiteral("el "),
            QStringLiteral("mostrado "),
            QStringLiteral("primer "),
            QStringLiteral("ultimo "),
            QStringLiteral("nuevo "),
            QStringLiteral("Codigo")};
}

}  // namespace tercero

namespace {

// Adds to the record cycle the defaults of a new party and, after each showing, the names of its
// codes and its picture. It holds the window by reference and is itself owned by the window's base
// class, so it is destroyed after the derived window's own members: a destructor added here must
// not use ventana_.
class CicloTercero : public CicloMaestro {
public:
    CicloTercero(frmMaestroTercero& ventana, DatosMaestro datos) : CicloMaestro(ventana, std::move(datos)), ventana_(ventana) {}

    // The window's own defaults, reached from the cycle.
    std::function<void()> valoresPropios;

protected:
    // Answers from the date check alone. The base version is not called, so a rule added there
    // does not reach these windows.
    bool CamposValidos() override { return FechasValidas(); }
    void ValoresNuevo() override {
        // Needed here because LimpiarPestanas keeps the old picture while there are records, and a
        // record just begun has none of its own.
        ventana_.Imagen()->clear();
        vista_.PonerTexto(kTablaDescuento, QStringLiteral("0"));
        vista_.PonerTexto(kDescuentoPP, FormatearValor(db::Valor(0), 4));
        vista_.ElegirEntrada(kImpuestos, 1);
        vista_.ElegirEntrada(kPortes, 0);
        vista_.PonerTexto(kAntiguedad, FormatearValor(db::Valor(QDate::currentDate())));
        // Runs last so that a window can overwrite any of the defaults set above.
        if (valoresPropios) valoresPropios();
    }
    void MostrarCampo(const CampoMaestro& c, const db::Valor& valor) override {
        // A regime letter no entry stands for selects none, so that a save
        // keeps it instead of writing the regime of the party shown before.
        if (c.indice == kImpuestos && !c.codigos.contains(valor.EsNuloOVacio() ? QString() : valor.Texto())) {
            vista_.ElegirEntrada(kImpuestos, -1);
            return;
        }
        CicloMaestro::MostrarCampo(c, valor);
    }
    // The base has to fill the boxes first, because both steps after it read them back:
    // MostrarNombres the codes, MostrarImagen the file name.
    void MostrarCampos() override {
        CicloMaestro::MostrarCampos();
        ventana_.MostrarNombres();
        // A picture that cannot be read is reported; the record stays shown.
        ventana_.MostrarImagen(vista_.Texto(kArchivoImagen));
    }

private:
    frmMaestroTercero& ventana_;
};

}  // namespace

std::unique_ptr<CicloMaestro> frmMaestroTercero::CrearCiclo(DatosMaestro datos) {
    auto c = std::make_unique<CicloTercero>(*this, std::move(datos));
    // Two methods share the name ValoresNuevo. The lambda captures the window, so this one is the
    // window's, called at the end of the cycle's own method; there is no recursion.
    c->valoresPropios = [this] { ValoresNuevo(); };
    return c;
}

// The body relies on the base constructor having made the name label and the tabs, so a
// Configuracion with sinPestanas does not suit these windows.
frmMaestroTercero::frmMaestroTercero(Configuracion configuracion, Tercero t, QWidget* padre)
    : frmMaestro(std::move(configuracion), padre), tercero_(std::move(t)) {
    etiCampo[kRazonSocial]->setText(QStringLiteral("Razón Social:"));
    tabFichero->setTabText(0, QStringLiteral("Datos &Generales"));
    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar"));
    // Ticks four times a second while a coded box has the focus and writes the hint again, so
    // another message in the status bar does not displace it for long. eventFilter starts it and
    // bdCampo_LostFocus stops it.
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [this] { EscribirMensajeEstado(pista_); });
}

// Null means that the box is not a coded one, and callers use it as that test, also with -1 for a
// control that is no box. The pointer leads into tercero_.codificados, so that list must not
// change while one is held.
const Codificado* frmMaestroTercero::CodificadoDe(int caja) const {
    for (const Codificado& c : tercero_.codificados)
        if (c.caja == caja) return &c;
    return nullptr;
}

QToolButton* frmMaestroTercero::CrearBoton(const QString& nombre, const QString& texto, const QString& consejo, std::function<void()> accion) {
    return BotonLateral(this, nombre, texto, consejo, std::move(accion));
}

// Lays out one coded field: the number box, its look-up button and the sunken label for the name.
// Box i must stand in tercero_.codificados, since the button's tip is read straight from its
// entry. The button and the label are filed under the box number, where Buscar, MostrarNombres and
// HabilitarPropios find them.
void frmMaestroTercero::CrearCodigo(QGridLayout* g, int fila, int i, const QString& rotulo, int longitud) {
    QLineEdit* c = CrearNumero(i, longitud, false);
    c->setMaximumWidth(70);
    g->addWidget(CrearEtiqueta(i, rotulo), fila, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(c);
    h->addWidget(btnBuscar[i] = CrearBoton(QStringLiteral("btnBuscar_%1").arg(i), QStringLiteral("..."), CodificadoDe(i)->consejo,
                                           [this, i] { Buscar(i); }));
    auto* e = new QLabel(this);
    e->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    etiNombre[i] = e;
    h->addWidget(e, 1);
    // The three controls share one layout across columns 1 to 3, so the row lines up with those
    // that hold two pairs of caption and box in columns 0 to 3.
    g->addLayout(h, fila, 1, 1, 3);
}

// Takes seven rows, fila to fila + 6, and four columns: started at row 1, it leaves row 8 as the
// next free one. juntoTelefono may be empty, and may return null for a number with nothing beside
// it; it is asked for the fax as well as for the two telephones.
void frmMaestroTercero::CrearContacto(QGridLayout* g, int fila, const std::function<QWidget*(int)>& juntoTelefono) {
    Par(g, fila, 0, kTitular, QStringLiteral("Titular:"), CrearCaja(kTitular, 40), 3);
    Par(g, fila + 1, 0, kDomicilio, QStringLiteral("Domicilio:"), CrearCaja(kDomicilio, 40), 3);
    Par(g, fila + 2, 0, kCodigoPostal, QStringLiteral("Cod. Postal:"), CrearNumero(kCodigoPostal, 5, false));
    Par(g, fila + 2, 2, kPoblacion, QStringLiteral("Población:"), CrearCaja(kPoblacion, 40));
    Par(g, fila + 3, 0, kProvincia, QStringLiteral("Provincia:"), CrearCaja(kProvincia, 25));
    Par(g, fila + 3, 2, kPais, QStringLiteral("País:"), CrearCaja(kPais, 25));
    const auto telefono = [&](int f, int columna, int i, const QString& rotulo) {
        g->addWidget(CrearEtiqueta(i, rotulo), f, columna);
        auto* h = new QHBoxLayout;
        h->addWidget(CrearCaja(i, 17), 1);
        if (juntoTelefono)
            if (QWidget* junto = juntoTelefono(i)) h->addWidget(junto);
        g->addLayout(h, f, columna + 1);
    };
    telefono(fila + 4, 0, kTelefono1, QStringLiteral("Telefono 1:"));
    telefono(fila + 4, 2, kTelefono2, QStringLiteral("Telefono 2:"));
    telefono(fila + 5, 0, kFax, QStringLiteral("Fax:"));
    Par(g, fila + 5, 2, kNIF, QStringLiteral("N.I.F:"), CrearCaja(kNIF, 15));
    // CrearCaja files each box in bdCampo, from where the two Par calls after the loop take it.
    // The double click is handled in eventFilter.
    for (int i : {kEMail, kWeb}) {
        QLineEdit* enlace = CrearCaja(i, 50);
        // Shown as a link; a double click opens it.
        QFont f = enlace->font();
        f.setUnderline(true);
        enlace->setFont(f);
        enlace->setStyleSheet(QStringLiteral("color: blue;"));
        enlace->setCursor(Qt::PointingHandCursor);
    }
    Par(g, fila + 6, 0, kEMail, QStringLiteral("E-Mail:"), bdCampo[kEMail]);
    Par(g, fila + 6, 2, kWeb, QStringLiteral("Web:"), bdCampo[kWeb]);
}

// Only the file name and the notes follow fila. The picture and the notes button have fixed places
// in column 4, rows 0 to 4 and row 5, so they stand beside the rows above, and g has to keep those
// cells free.
void frmMaestroTercero::CrearImagenYNotas(QGridLayout* g, int fila) {
    g->addWidget(CrearEtiqueta(kArchivoImagen, QStringLiteral("Archivo Imagen:")), fila, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(CrearCaja(kArchivoImagen, 100), 1);
    btnAbrir_18 = CrearBoton(QStringLiteral("btnAbrir_18"), QStringLiteral("..."), QStringLiteral("Busca un archivo de imagen"),
                             [this] { btnAbrir_Click(); });
    btnEditar_18 = CrearBoton(QStringLiteral("btnEditar_18"), QStringLiteral("Editar"), QStringLiteral("Edita el archivo de imagen"),
                              [this] { btnEditar_Click(); });
    h->addWidget(btnAbrir_18);
    h->addWidget(btnEditar_18);
    g->addLayout(h, fila, 1, 1, 3);
    g->addWidget(CrearEtiqueta(kObservaciones, QStringLiteral("Observaciones:")), fila + 1, 0, Qt::AlignTop);
    QPlainTextEdit* notas = CrearNotas(kObservaciones);
    notas->setProperty("Tag", QVariant());  // the record's last field is Aviso
    g->addWidget(notas, fila + 1, 1, 1, 3);
    imagen_ = new QLabel(this);
    imagen_->setObjectName(tercero_.nombreImagen);
    imagen_->setToolTip(tercero_.consejoImagen);
    imagen_->setMinimumSize(120, 90);
    // The picture is stretched to fill the label, so its proportions on screen are the label's,
    // not the file's.
    imagen_->setScaledContents(true);
    imagen_->setFrameShape(QFrame::Box);
    // A QLabel has no double-click signal; through the filter, eventFilter sees the click and
    // opens the picture for editing.
    imagen_->installEventFilter(this);
    g->addWidget(imagen_, 0, 4, 5, 1);
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), this);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    connect(btnAnotaciones, &QPushButton::clicked, this, [this] { Proteger([&] { btnAnotaciones_Click(); }); });
    g->addWidget(btnAnotaciones, 5, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

void frmMaestroTercero::CrearPersonaContacto(QGridLayout* g, int fila) {
    Par(g, fila, 0, kPersonaContacto, QStringLiteral("P. Contacto:"), CrearCaja(kPersonaContacto, 40));
    Par(g, fila, 2, kTelefonoContacto, QStringLiteral("Tel. Contacto:"), CrearCaja(kTelefonoContacto, 17));
}

// hacer does not run here but when one of the two pages is first needed, and then once for both,
// so whatever it captures must still be alive by then. The grids come in the order of the titles.
// The pages must be tabs 1 and 2, the numbers that PrimerControlPagina, TeclaCampo, Form_KeyDown
// and eventFilter use.
void frmMaestroTercero::AnadirDatosComercialesYVarios(std::function<void(QGridLayout*, QGridLayout*)> hacer) {
    AnadirPaginasAlUsarlas({QStringLiteral("Datos &Comerciales"), QStringLiteral("&Varios")},
                           [hacer = std::move(hacer)](const std::vector<QGridLayout*>& paginas) { hacer(paginas.at(0), paginas.at(1)); });
}

// llenar runs at once and lays out the window's own billing rows; it has to leave row
// filaImpuestos free for the tax list. The grid returned is that of the bank details, for a window
// with more to add there: rows 0 to 6 and the cell at row 8, column 3 are taken, row 7 is empty.
QGridLayout* frmMaestroTercero::CrearDatosComerciales(QGridLayout* pagina, const std::function<void(QGridLayout*)>& llenar, int filaImpuestos,
                                                      const QStringList& entradas) {
    auto* facturacion = new QGroupBox(QStringLiteral("Facturación"), this);
    auto* f = new QGridLayout(facturacion);
    llenar(f);
    f->addWidget(CrearEtiqueta(kImpuestos, QStringLiteral("Impuestos:")), filaImpuestos, 0);
    QComboBox* impuestos = CrearLista(kImpuestos, QStringLiteral("comImpuestos"), entradas);
    impuestos->setCurrentIndex(1);
    f->addWidget(impuestos, filaImpuestos, 1, 1, 3);
    pagina->addWidget(facturacion, 0, 0);
    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), this);
    auto* b = new QGridLayout(bancarios);
    // Each window that uses this page therefore needs kFormaPago among its coded boxes, as
    // CrearCodigo takes the button's tip from there.
    CrearCodigo(b, 0, kFormaPago, QStringLiteral("Forma de Pago:"), 2);
    Par(b, 1, 0, kDiaPago1, QStringLiteral("Dia Pago 1:"), CrearNumero(kDiaPago1, 2, false));
    Par(b, 1, 2, kDiaPago2, QStringLiteral("Dia Pago 2:"), CrearNumero(kDiaPago2, 2, false));
    Par(b, 2, 0, kBanco, QStringLiteral("Banco:"), CrearCaja(kBanco, 40), 3);
    Par(b, 3, 0, kDomicilioBanco, QStringLiteral("Domicilio:"), CrearCaja(kDomicilioBanco, 40), 3);
    Par(b, 4, 0, kCodigoPostalBanco, QStringLiteral("Cod. Postal:"), CrearNumero(kCodigoPostalBanco, 5, false));
    Par(b, 4, 2, kPoblacionBanco, QStringLiteral("Población:"), CrearCaja(kPoblacionBanco, 40));
    Par(b, 5, 0, kProvinciaBanco, QStringLiteral("Provincia:"), CrearCaja(kProvinciaBanco, 25));
    Par(b, 5, 2, kPaisBanco, QStringLiteral("País:"), CrearCaja(kPaisBanco, 25));
    auto* h = new QHBoxLayout;
    // The boxes cut a Spanish IBAN into its parts: 4 + 4 + 4 + 2 + 10 = 24 characters, the first
    // box taking the country letters and their check digits.
    for (auto [i, rotulo, longitud] : {std::tuple{kIBAN, "IBAN:", 4}, std::tuple{kEntidad, "Entidad:", 4}, std::tuple{kSucursal, "Sucursal:", 4},
                                       std::tuple{kDC, "D.C:", 2}, std::tuple{kCuenta, "Cuenta:", 10}}) {
        h->addWidget(CrearEtiqueta(i, QString::fromUtf8(rotulo)));
        h->addWidget(CrearCaja(i, longitud));
    }
    b->addLayout(h, 6, 0, 1, 4);
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), this);
    cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
    // A click leaves the focus in the box being typed in, so bdCampo_LostFocus does not run before
    // the calculation, which takes the texts as they stand.
    cmdCalculoIban->setFocusPolicy(Qt::NoFocus);
    connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { Proteger([&] { cmdCalculoIban_Click(); }); });
    b->addWidget(cmdCalculoIban, 8, 3);
    pagina->addWidget(bancarios, 1, 0);
    pagina->setRowStretch(2, 1);
    return b;
}

void frmMaestroTercero::CrearEnvioYVarios(QGridLayout* varios) {
    auto* envio = new QGroupBox(QStringLiteral("Datos de Envío"), this);
    auto* e = new QGridLayout(envio);
    e->addWidget(CrearEtiqueta(kPortes, QStringLiteral("Portes:")), 0, 0);
    QComboBox* portes = CrearLista(kPortes, QStringLiteral("comPortes"), {QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    // Marks the list as the way into tab 2: eventFilter shows that tab when the focus arrives
    // here, and Form_KeyDown sends Esc from here back to the account box on tab 1. The filter
    // installed next is what lets the focus be seen.
    portes->setProperty("Tag", QStringLiteral("PRIMERO2"));
    portes->installEventFilter(this);
    e->addWidget(portes, 0, 1);
    Par(e, 1, 0, kDomicilioEnvio, QStringLiteral("Domicilio:"), CrearCaja(kDomicilioEnvio, 40), 3);
    Par(e, 2, 0, kCodigoPostalEnvio, QStringLiteral("Cod. Postal:"), CrearNumero(kCodigoPostalEnvio, 5, false));
    Par(e, 2, 2, kPoblacionEnvio, QStringLiteral("Población:"), CrearCaja(kPoblacionEnvio, 40));
    Par(e, 3, 0, kProvinciaEnvio, QStringLiteral("Provincia:"), CrearCaja(kProvinciaEnvio, 25));
    Par(e, 3, 2, kPaisEnvio, QStringLiteral("País:"), CrearCaja(kPaisEnvio, 25));
    varios->addWidget(envio, 0, 0);
    auto* otros = new QGroupBox(QStringLiteral("Varios"), this);
    auto* v = new QGridLayout(otros);
    Par(v, 0, 0, kAntiguedad, QStringLiteral("Antigüedad:"), CrearFecha(kAntiguedad));
    QLineEdit* riesgo = CrearNumero(kRiesgo, 14, true);
    Par(v, 1, 0, kRiesgo, QStringLiteral("Riesgo Máximo:"), riesgo);
    etiEuro_43 = new QLabel(this);
    etiEuro_43->setObjectName(QStringLiteral("etiEuro_43"));
    // gDual is read once, when the page is made; a later change neither shows nor hides the figure
    // in a window already laid out.
    etiEuro_43->setVisible(gDual);
    const ImagenesMoneda moneda = CrearImagenesMoneda(this, kRiesgo);
    picEuro_43 = moneda.picEuro;
    picPts_43 = moneda.picPts;
    auto* otra = new QHBoxLayout;
    otra->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : std::initializer_list<QWidget*>{picEuro_43, picPts_43, etiEuro_43}) otra->addWidget(x);
    v->addLayout(otra, 1, 2);
    // textChanged also fires when the program sets the text, so showing another record refreshes
    // the other-currency figure as typing does.
    connect(riesgo, &QLineEdit::textChanged, this, [this] { RiesgoCambiado(); });
    QLineEdit* aviso = CrearCaja(kAviso, 40);
    // The mark that CrearImagenYNotas takes off the notes box goes here; the two lines belong
    // together.
    aviso->setProperty("Tag", QStringLiteral("ULTIMO"));
    Par(v, 2, 0, kAviso, QStringLiteral("Mensaje Aviso:"), aviso, 2);
    varios->addWidget(otros, 1, 0);
    varios->setRowStretch(2, 1);
}

// The three tabs are added in this order and get their controls when first used. They have to
// stand after the commercial and miscellaneous pages, which other methods address as tabs 1 and 2.
void frmMaestroTercero::AnadirPestanasFiguras(const figuras::Cifras& cifras, const figuras::Titular& titular,
                                              std::vector<docsficha::ClaseListada> clases, const QString& campoTitular,
                                              const QString& tituloDocumentos) {
    const VinculoFicha vinculo = Vinculo(QString());
    Estadisticas = AnadirPestanaAlUsarla<PestanaEstadisticas>(vinculo, EstadisticasDeCifras(vinculo, cifras, titular),
                                                              QStringLiteral("&Estadísticas"));
    Acumulados = AnadirPestanaAlUsarla<PestanaAcumulados>(vinculo, AcumuladosDeCifras(vinculo, cifras, titular), QStringLiteral("&Acumulados"));
    DefinicionDocumentos documentos;
    documentos.clases = std::move(clases);
    documentos.campoTitular = campoTitular;
    documentos.titulo = tituloDocumentos;
    Documentos = AnadirPestanaAlUsarla<PestanaDocumentos>(vinculo, std::move(documentos), QStringLiteral("&Documentos"));
}

// The first commercial control differs between windows and comes from the Tercero. The
// miscellaneous tab starts at kPortes, and the general and list tabs are left to the base.
QWidget* frmMaestroTercero::PrimerControlPagina(int pagina) const {
    if (pagina == 1) return Control(tercero_.primerComercial);
    if (pagina == 2) return Control(kPortes);
    return frmMaestro::PrimerControlPagina(pagina);
}

// Each call looks the names up again by the number now in the box. A coded box that has been made
// must have come from CrearCodigo, since at throws when there is no label under its number.
void frmMaestroTercero::MostrarNombres() {
    // A box on a tab not made yet is named when it is made.
    for (const Codificado& c : tercero_.codificados)
        if (Hecho(c.caja)) etiNombre.at(c.caja)->setText(DescripcionCodigo(c.tabla, db::Valor::Largo(ALargo(Texto(c.caja))), QStringLiteral("Nombre"), false, true));
}

bool frmMaestroTercero::MostrarImagen(const QString& fichero) { return MostrarImagenFicha(imagen_, fichero); }

void frmMaestroTercero::LimpiarPestanas() {
    frmMaestro::LimpiarPestanas();
    // The names belong to the record being left. MostrarNombres fills them again once the boxes
    // hold the next record's codes.
    for (auto& [i, e] : etiNombre) e->clear();
    // A record about to be shown keeps the picture until its own is read, so
    // that one that cannot be read leaves the previous picture in place.
    if (!Ciclo().hay_registros()) imagen_->clear();
}

void frmMaestroTercero::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    HabilitarPropios(habilitado);
}

// Controls made late have missed the earlier calls of HabilitarTodo and MostrarCampos, so both are
// made up for here: the present enabled state is applied, and the names are looked up after the
// base has put the record in the new boxes.
void frmMaestroTercero::ControlesHechos(const std::vector<int>& indices) {
    frmMaestro::ControlesHechos(indices);
    HabilitarPropios(TodoHabilitado());
    MostrarNombres();
}

void frmMaestroTercero::HabilitarPropios(bool habilitado) {
    for (auto& [i, e] : etiNombre) e->setEnabled(habilitado);
    for (auto& [i, b] : btnBuscar) b->setEnabled(habilitado);
    // Some of these may not exist yet: cmdCalculoIban, for one, is null until the commercial page
    // is laid out. ControlesHechos calls again after that, so the button does not miss the state.
    for (QWidget* w : std::initializer_list<QWidget*>{btnAbrir_18, btnEditar_18, imagen_, btnAnotaciones, cmdCalculoIban})
        if (w) w->setEnabled(habilitado);
}

void frmMaestroTercero::RiesgoCambiado() {
    if (!etiEuro_43) return;
    // With no rate there is no other-currency figure to show.
    if (gCambioMoneda == 0) {
        etiEuro_43->clear();
        return;
    }
    // With gMonedaPrincipal at 1 the amount is divided by the rate: at 166.386, 1000 gives about
    // 6.01. Otherwise it is divided by the inverse of the rate, which multiplies it: 6 gives about
    // 998.32. The test for a zero rate above has to stay ahead of both divisions.
    const float importe = ASingle(Texto(kRiesgo));
    if (gMonedaPrincipal == 1)
        etiEuro_43->setText(FormatearValor(db::Valor(static_cast<float>(importe / gCambioMoneda)), 2));
    else
        etiEuro_43->setText(FormatearValor(db::Valor(static_cast<float>(importe / (1 / gCambioMoneda))), 1));
}

// Both the button beside the box and F4 end here, and a number that is no coded box is ignored.
// The box and its name label are found under the same number, as CrearCodigo files them.
void frmMaestroTercero::Buscar(int indice) {
    const Codificado* c = CodificadoDe(indice);
    if (!c) return;
    AbrirBuscar(bdCampo[indice], etiNombre[indice], c->tabla, QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
}

bool frmMaestroTercero::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    QWidget* foco = QApplication::focusWidget();
    if (tecla == Qt::Key_F4) {
        // The look-up of the focused coded box, whatever the modifiers.
        const int i = foco && foco->objectName().startsWith(QLatin1String("bdCampo_")) ? IndiceControl(foco) : -1;
        // F4 ends here either way: with no coded box in focus it is given back as not taken,
        // without asking frmMaestro.
        if (!CodificadoDe(i)) return false;
        Buscar(i);
        return true;
    }
    // Taken, not passed on: a key the box ignores comes back to the window
    // from its parent, and would open the notes or the look-up twice.
    if (mayusculas == Qt::NoModifier && tecla == Qt::Key_F10) {
        btnAnotaciones_Click();
        return true;
    }
    if (mayusculas == Qt::NoModifier && tecla == Qt::Key_Escape && foco) {
        // Back from the first control of a data tab to a fixed box of the tab before.
        const QString tag = foco->property("Tag").toString();
        // Esc goes back one tab, the reverse of what TeclaCampo does for Enter. The tab is shown
        // without focus first, because choosing it in the usual way would send the focus to its
        // first control instead of its last box.
        if (tag == QLatin1String("PRIMERO2") && tabFichero->currentIndex() != 1) {
            MostrarPestanaSinFoco(1);
            Enfocar(kCuenta);
            return true;
        }
        if (tag == QLatin1String("PRIMERO1") && tabFichero->currentIndex() != 0) {
            MostrarPestanaSinFoco(0);
            Enfocar(kObservaciones);
            return true;
        }
    }
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

// Takes Enter across the tabs, from the notes to the first commercial control and from the last
// commercial one to kPortes. Esc is refused here because Form_KeyDown deals with it.
bool frmMaestroTercero::TeclaCampo(bool intro, QWidget* campo) {
    if (!intro) return false;
    const auto seguir = [&](int pagina, QWidget* siguiente) {
        MostrarPestanaSinFoco(pagina);
        siguiente->setFocus();
        return true;
    };
    if (campo == Control(kObservaciones)) return seguir(1, Control(tercero_.primerComercial));
    // A negative ultimoComercial means that the window has no such jump. Hecho is asked before
    // Control because a control not made yet cannot be the one in focus.
    if (tercero_.ultimoComercial >= 0 && Hecho(tercero_.ultimoComercial) && campo == Control(tercero_.ultimoComercial))
        return seguir(2, Control(kPortes));
    return false;
}

void frmMaestroTercero::toolFichero_ButtonClick(const QString& clave) {
    // The button prints the record card here, so through this handler it does not reach the base's
    // own printing.
    if (clave == QLatin1String("imprimir")) imprime_ficha();
    else frmMaestro::toolFichero_ButtonClick(clave);
}

// Reacts to the event and then returns the base's answer, so none of the cases here holds back a
// focus change or a click.
bool frmMaestroTercero::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // The cast holds only while the filter is installed on widgets and on no other kind of
        // object.
        auto* w = static_cast<QWidget*>(o);
        // The first control of a data tab, reached from another tab, shows its tab.
        const QString tag = w->property("Tag").toString();
        if (tag == QLatin1String("PRIMERO1")) MostrarPestanaSinFoco(1);
        else if (tag == QLatin1String("PRIMERO2")) MostrarPestanaSinFoco(2);
        // Comparing with bdCampo lets only the box itself through, not another control that
        // carries the same number.
        if (const Codificado* c = CodificadoDe(IndiceControl(w)); c && w == bdCampo[c->caja]) {
            pista_ = c->pista;
            EscribirMensajeEstado(pista_);
            timerBuscar->start();
        }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == bdCampo[kEMail]) Omitir([&] { AbrirConShell(QStringLiteral("mailto:") + Texto(kEMail)); });
        else if (o == bdCampo[kWeb]) Omitir([&] { AbrirDireccion(Texto(kWeb)); });
        else if (o == imagen_) Omitir([&] { btnEditar_Click(); });
    }
    return frmMaestro::eventFilter(o, e);
}

// The tests go from the particular to the general: after the base, a coded box is dealt with and
// left, then the address boxes, and only what remains reaches the switch.
void frmMaestroTercero::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    if (const Codificado* c = CodificadoDe(indice)) {
        Omitir([&] { ComprobarCodigo(bdCampo[indice], etiNombre[indice], c->tabla, QStringLiteral("Nombre")); });
        // Stopped before the message is cleared; if it went on running, the next tick would write
        // the hint back.
        timerBuscar->stop();
        LimpiarMensajeEstado();
        return;
    }
    // The boxes of the shipping address are not among these, so leaving one of them does nothing
    // more here.
    if (DomicilioDejado(*this, {kCodigoPostal, kProvincia, kNIF, kCodigoPostalBanco, kProvinciaBanco}, indice)) return;
    switch (indice) {
    case kArchivoImagen:
        MostrarImagen(Texto(kArchivoImagen));
        break;
    case kDescuentoPP:
    case kRiesgo:
        RehacerNumero(indice);
        break;
    case kEntidad:
    case kSucursal:
    case kDC:
    case kCuenta:
        // Leaving the account number always goes on to the control digits; leaving the entity, the
        // branch or the digits themselves does so only when digitosAlSalirDeCualquiera is set.
        if (indice != kCuenta && !tercero_.digitosAlSalirDeCualquiera) break;
        Omitir([&] { DigitoControlCuenta(qobject_cast<QLineEdit*>(bdCampo[kDC]), Texto(kEntidad), Texto(kSucursal), Texto(kCuenta)); });
        break;
    default:
        break;
    }
}

void frmMaestroTercero::btnAnotaciones_Click() { AbrirAnotacionesFicha(Ciclo().textos()[0], Texto(kCodigo)); }

void frmMaestroTercero::cmdCalculoIban_Click() {
    // Filled in completely, the four parts make 4 + 4 + 2 + 10 = 20 characters. Without a result
    // the IBAN box keeps its text.
    if (const auto iban = PedirPrefijoIban(Texto(kEntidad) + Texto(kSucursal) + Texto(kDC) + Texto(kCuenta))) PonerTexto(kIBAN, *iban);
}

void frmMaestroTercero::btnAbrir_Click() {
    const QString elegido = ElegirArchivoImagen(Texto(kArchivoImagen));
    // An empty choice falls back to the name already in the box, whose picture is then read again.
    // With both empty nothing happens.
    const QString fichero = elegido.isEmpty() ? Texto(kArchivoImagen) : elegido;
    if (!fichero.isEmpty()) {
        PonerTexto(kArchivoImagen, fichero);
        Enfocar(kArchivoImagen);
        // Called directly because the focus has just been put into the box, so no leaving of it
        // follows by itself; this is the step that loads the picture.
        bdCampo_LostFocus(kArchivoImagen);
    }
}

void frmMaestroTercero::btnEditar_Click() { EditarArchivoImagen(Texto(kArchivoImagen)); }

void frmMaestroTercero::imprime_ficha() {
    // Doubles as the sign that a print is under way: null until the printer is open and again once
    // it has finished, so the catch block gives the font back only in between.
    impresion::Superficie* s = nullptr;
    impresion::FuenteImpresion guardada;
    try {
        if (!impresion::AbrirImpresora(tercero_.tituloFicha + QLatin1Char(' ') + Texto(kCodigo))) return;
        s = &impresion::Impresora();
        guardada = s->Fuente();
        impresion::FuenteImpresion f = ImprimirTituloFicha(*s, tercero_.tituloFicha);
        const auto linea = [&](int i) { return Etiqueta(i) + QLatin1Char(' ') + Texto(i); };
        s->Imprimir(linea(kCodigo));
        s->Imprimir(linea(kRazonSocial));
        // Only the code and the name are printed bold. f is the font the title left set, so
        // clearing this one attribute keeps its face and size for the remaining lines.
        f.negrita = false;
        s->EstablecerFuente(f);
        s->Imprimir(linea(kTitular));
        s->Imprimir(linea(kDomicilio));
        s->Imprimir(linea(kCodigoPostal) + QStringLiteral("    ") + linea(kPoblacion));
        for (int i : {kProvincia, kTelefono1, kTelefono2, kFax, kNIF}) s->Imprimir(linea(i));
        impresion::TerminarImpresora();
        // From here on an error must no longer touch the surface, as the job has been closed.
        s = nullptr;
    } catch (const ErrorSistema& e) {
        if (s) s->EstablecerFuente(guardada);
        MostrarError(e);
        return;
    }
}
