/*
 * Builds the print dialog in code, fills its lists from one table, turns the chosen mode into
 * record numbers and sends each number to the document printer. The constructor only creates,
 * places and connects controls; Form_Load needs tabla already set, because captions and field
 * lists come from it. Modo and chkSeleccion_Click keep the enabled and visible controls in step
 * with the choice, and btnImprimir_Click reads them back when it runs. Printing ends in
 * ImprimirNumeros, whatever the mode, while mail and web both take their page from PaginaRegistro,
 * which uses the opener's record whatever mode is chosen.
 */
#include "printing/frmImprimirDocumentos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/PuntosDeControl.h"
#include "platform/system/Sistema.h"
#include "platform/ui/Interfaz.h"
#include "printing/html/modDocumentoHTML.h"
#include "printing/modImprimirDocumento.h"
#include "printing/modRegistrosImpresion.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Longest text, in characters, that the two condition boxes and the search box accept.
constexpr int kLargoValor = 13;
// The mail program could not be started to compose the message.
constexpr long kCorreoNoIniciado = 32002;

// The device name of an entry "name en port".
QString NombreImpresora(const QString& entrada) {
    // Cuts at the last " en ", so a printer name that holds those letters itself stays whole:
    // "Sala en red en LPT1:" gives "Sala en red". An entry without the separator is returned
    // unchanged.
    const int en = entrada.lastIndexOf(QStringLiteral(" en "));
    return en < 0 ? entrada : entrada.left(en);
}

// The current folder belongs to the whole process, so this changes where every relative file name
// resolves. An empty gRutaPrograma leaves the folder as it is.
void VolverCarpetaPrograma() {
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

}  // namespace

// No table is known yet at this point: the combos stay empty and the captions general until
// Form_Load runs.
frmImprimirDocumentos::frmImprimirDocumentos(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmImprimirDocumentos"));
    etiFormato1 = Control<QLabel>(QStringLiteral("etiFormato1"), QStringLiteral("Formato:"));
    etiFormato2 = Control<QLabel>(QStringLiteral("etiFormato2"), QStringLiteral("Formato de Prueba"));
    optActual = Control<QRadioButton>(QStringLiteral("optActual"), QStringLiteral("Registro actual"));
    optSeleccion = Control<QRadioButton>(QStringLiteral("optSeleccion"), QStringLiteral("Selección de registros"));
    optBusqueda = Control<QRadioButton>(QStringLiteral("optBusqueda"), QStringLiteral("Busqueda de registros"));
    optTodos = Control<QRadioButton>(QStringLiteral("optTodos"), QStringLiteral("Todos los registros"));
    // One choice among the modes, and one among the match options.
    auto* modos = new QButtonGroup(this);
    for (QRadioButton* o : {optActual, optSeleccion, optBusqueda, optTodos}) modos->addButton(o);
    // Checked before the toggled signals are connected, so Modo does not run for it. The disabled
    // state Modo would give to the two frames is therefore set by hand further down.
    optActual->setChecked(true);

    frameSeleccion = Control<QFrame>(QStringLiteral("frameSeleccion"));
    frameSeleccion->setFrameShape(QFrame::StyledPanel);
    auto* filas = new QGridLayout(frameSeleccion);
    // One grid row per condition. The index ends each object name (_0, _1) and is also the index
    // that chkSeleccion_Click and btnImprimir_Click use, so the arrays must stay parallel.
    for (std::size_t i = 0; i < 2; ++i) {
        const int n = static_cast<int>(i);
        chkSeleccion[i] = new QCheckBox(frameSeleccion);
        chkSeleccion[i]->setObjectName(QStringLiteral("chkSeleccion_%1").arg(n));
        // No caption on screen: a screen reader names it by the row it turns on.
        chkSeleccion[i]->setAccessibleName(QStringLiteral("Condición %1").arg(n + 1));
        comCampoSeleccion[i] = new QComboBox(frameSeleccion);
        comCampoSeleccion[i]->setObjectName(QStringLiteral("comCampoSeleccion_%1").arg(n));
        comCampoSeleccion[i]->setMinimumWidth(180);
        comOperador1[i] = new QComboBox(frameSeleccion);
        comOperador1[i]->setObjectName(QStringLiteral("comOperador1_%1").arg(n));
        texSeleccion[i] = new QLineEdit(frameSeleccion);
        texSeleccion[i]->setObjectName(QStringLiteral("texSeleccion_%1").arg(n));
        LimitarLongitud(texSeleccion[i], kLargoValor);
        SeleccionarAlEntrar(texSeleccion[i]);
        filas->addWidget(chkSeleccion[i], n, 0);
        filas->addWidget(comCampoSeleccion[i], n, 1);
        filas->addWidget(comOperador1[i], n, 2);
        filas->addWidget(texSeleccion[i], n, 3);
        // Hidden one by one, so that showing the frame does not bring them up; chkSeleccion_Click
        // shows them when the row is ticked.
        for (QWidget* w : {static_cast<QWidget*>(comCampoSeleccion[i]), static_cast<QWidget*>(comOperador1[i]),
                           static_cast<QWidget*>(texSeleccion[i])})
            w->setVisible(false);
        // Disabled in its own right as well as through the frame. Qt keeps such a child disabled
        // when its parent is enabled, which is why Modo enables the check boxes separately.
        chkSeleccion[i]->setEnabled(false);
    }
    // The operator that joins the first condition to the second. There is just one for two rows;
    // it stands at the end of the first row and is shown and hidden with it.
    comOperador2[0] = new QComboBox(frameSeleccion);
    comOperador2[0]->setObjectName(QStringLiteral("comOperador2_0"));
    comOperador2[0]->setVisible(false);
    filas->addWidget(comOperador2[0], 0, 4);
    filas->setColumnStretch(3, 1);
    frameSeleccion->setEnabled(false);

    frameBusqueda = Control<QFrame>(QStringLiteral("frameBusqueda"));
    frameBusqueda->setFrameShape(QFrame::StyledPanel);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    comCampoBusqueda->setAccessibleName(QStringLiteral("Campo de búsqueda"));
    comCampoBusqueda->setObjectName(QStringLiteral("comCampoBusqueda"));
    comCampoBusqueda->setMinimumWidth(180);
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setAccessibleName(QStringLiteral("Texto a buscar"));
    texBusqueda->setObjectName(QStringLiteral("texBusqueda"));
    LimitarLongitud(texBusqueda, kLargoValor);
    SeleccionarAlEntrar(texBusqueda);
    optBusEmpieza = new QRadioButton(QStringLiteral("Empieza por"), frameBusqueda);
    optBusEmpieza->setObjectName(QStringLiteral("optBusEmpieza"));
    optBusContiene = new QRadioButton(QStringLiteral("Contiene"), frameBusqueda);
    optBusContiene->setObjectName(QStringLiteral("optBusContiene"));
    optBusTermina = new QRadioButton(QStringLiteral("Termina por"), frameBusqueda);
    optBusTermina->setObjectName(QStringLiteral("optBusTermina"));
    auto* coincidencias = new QButtonGroup(this);
    for (QRadioButton* o : {optBusEmpieza, optBusContiene, optBusTermina}) coincidencias->addButton(o);
    optBusEmpieza->setChecked(true);
    chkBusMayusculas = new QCheckBox(QStringLiteral("Mayus/Minus"), frameBusqueda);
    chkBusMayusculas->setObjectName(QStringLiteral("chkBusMayusculas"));
    {
        auto* l = new QHBoxLayout(frameBusqueda);
        l->addWidget(comCampoBusqueda);
        auto* opciones = new QVBoxLayout;
        for (QRadioButton* o : {optBusEmpieza, optBusContiene, optBusTermina}) opciones->addWidget(o);
        l->addLayout(opciones);
        auto* derecha = new QVBoxLayout;
        derecha->addWidget(texBusqueda);
        derecha->addWidget(chkBusMayusculas);
        l->addLayout(derecha, 1);
    }
    frameBusqueda->setEnabled(false);

    etiCampo = Control<QLabel>(QStringLiteral("etiCampo"), QStringLiteral("Copias:"));
    texCopias = Control<QLineEdit>(QStringLiteral("texCopias"));
    FiltroEntero(texCopias);
    // Two characters match the 0 to 99 range of updownCopias; raise both together.
    LimitarLongitud(texCopias, 2);
    RechazarPegadoNoValido(texCopias);
    SeleccionarAlEntrar(texCopias);
    // Room for three digits plus 12 pixels, one digit more than the box accepts.
    texCopias->setFixedWidth(texCopias->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    texCopias->setText(QStringLiteral("1"));
    updownCopias = CrearUpDown(texCopias, 0, 99, this, QStringLiteral("updownCopias"));
    Label1 = Control<QLabel>(QStringLiteral("Label1"), QStringLiteral("Impresora"));
    comImpresora = Control<QComboBox>(QStringLiteral("comImpresora"));
    comImpresora->setMinimumWidth(300);
    btnPropiedades = Control<QToolButton>(QStringLiteral("btnPropiedades"));
    btnPropiedades->setText(QStringLiteral("..."));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setEnabled(false);
    btnImprimir = Boton(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"));
    btnImprimir->setDefault(true);
    btnSalir = Boton(QStringLiteral("btnSalir"), QStringLiteral("&Salir"));
    btnEmail = Boton(QStringLiteral("btnEmail"), QStringLiteral("e-mail"));
    btnWeb = Boton(QStringLiteral("btnWeb"), QStringLiteral("web"));
    // A push button in a dialog takes Enter while it has the focus. With that turned off here,
    // Enter stays with btnImprimir, the default button.
    for (QPushButton* b : {btnSalir, btnEmail, btnWeb}) b->setAutoDefault(false);

    // --- layout, top to bottom
    auto* lay = new QVBoxLayout(this);
    auto* formato = new QHBoxLayout;
    formato->addWidget(etiFormato1);
    formato->addWidget(etiFormato2, 1);
    lay->addLayout(formato);
    lay->addWidget(optActual);
    lay->addWidget(optSeleccion);
    lay->addWidget(frameSeleccion);
    lay->addWidget(optBusqueda);
    lay->addWidget(frameBusqueda);
    // The copies box shares the line of optTodos but counts for all four modes: btnImprimir_Click
    // reads it before it looks at the mode.
    auto* todos = new QHBoxLayout;
    todos->addWidget(optTodos, 1);
    todos->addWidget(etiCampo);
    todos->addWidget(texCopias);
    todos->addWidget(updownCopias);
    lay->addLayout(todos);
    lay->addWidget(Label1);
    auto* impresora = new QHBoxLayout;
    impresora->addWidget(comImpresora, 1);
    impresora->addWidget(btnPropiedades);
    lay->addLayout(impresora);
    lay->addLayout(FilaBotones({btnImprimir, btnSalir, btnEmail, btnWeb}));

    // --- events
    for (QRadioButton* o : {optActual, optSeleccion, optBusqueda, optTodos})
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            // A change of mode sends two signals, one from the button that goes off and one from
            // the button that comes on; only the second one runs Modo.
            if (marcada) Modo();
        });
    for (int i = 0; i < 2; ++i)
        connect(chkSeleccion[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i] { chkSeleccion_Click(i); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the list in Form_Load does not change the current printer. The index passed on is valid
    // because the combo holds the entries of Impresoras() in their own order.
    connect(comImpresora, &QComboBox::activated, this, [](int i) { impresion::Actual().EstablecerImpresoraActual(i); });
    connect(btnPropiedades, &QToolButton::clicked, this, [this] { Proteger([this] { btnPropiedades_Click(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimir_Click(); });
    connect(btnSalir, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { btnEmail_Click(); });
    connect(btnWeb, &QPushButton::clicked, this, [this] { btnWeb_Click(); });
}

void frmImprimirDocumentos::Registrar() { RegistrarNuevo<frmImprimirDocumentos>(QStringLiteral("frmImprimirDocumentos")); }

// Works on the first showing only; on a later one cargada_ stops it, so the user's mode,
// conditions and printer are kept.
void frmImprimirDocumentos::Form_Load() {
    // The opener has set the three members by the first showing.
    if (cargada_) return;
    cargada_ = true;
    const QString n = TipoDeTablaImpresion(tabla);
    const QString minusculas = n.toLower();
    setWindowTitle(QStringLiteral("Imprimir ") + n);
    optActual->setText(n + QStringLiteral(" actual"));
    optSeleccion->setText(QStringLiteral("Selección de ") + minusculas);
    optBusqueda->setText(QStringLiteral("Búsqueda de ") + minusculas);
    // The article follows the gender that EsMasculino gives for the type name.
    optTodos->setText((EsMasculino(n) ? QStringLiteral("Todos los ") : QStringLiteral("Todas las ")) + minusculas);

    // The three lists hold the fields of the same table; the text chosen in them is what
    // btnImprimir_Click passes on as the field of a condition or search.
    for (QComboBox* c : {comCampoSeleccion[0], comCampoSeleccion[1], comCampoBusqueda}) LlenarComboCampos(c, tabla);
    for (QComboBox* c : comOperador1) {
        c->clear();
        c->addItems(OperadoresSeleccion());
        c->setCurrentIndex(0);
    }
    comOperador2[0]->clear();
    comOperador2[0]->addItems(UnionesSeleccion());
    comOperador2[0]->setCurrentIndex(0);

    // The list always holds the PDF file, after the installed printers.
    comImpresora->clear();
    const QStringList impresoras = impresion::Actual().Impresoras();
    comImpresora->addItems(impresoras);
    const int actual = impresion::Actual().ImpresoraActual();
    // An index outside the list gives an empty name, which the loop below ignores, so the first
    // entry stays chosen.
    const QString nombre = actual >= 0 && actual < impresoras.size() ? NombreImpresora(impresoras[actual]) : QString();
    // The last printer of the current one's name, else the first.
    int elegida = 0;
    // Compares names without their ports and does not stop at a match. With "A en P1", "B en P2",
    // "B en P3" and current index 1, the name is "B" and elegida ends as 2.
    for (int i = 0; i < impresoras.size(); ++i)
        if (!nombre.isEmpty() && NombreImpresora(impresoras[i]) == nombre) elegida = i;
    comImpresora->setCurrentIndex(elegida);
    btnPropiedades->setEnabled(!impresoras.isEmpty());
    texCopias->setText(QStringLiteral("1"));
}

// Derives everything from the checked buttons instead of from which one changed, so it can be
// called again at any time with the same result.
void frmImprimirDocumentos::Modo() {
    const bool seleccion = optSeleccion->isChecked();
    const bool busqueda = optBusqueda->isChecked();
    // The rows keep their shown or hidden state while the frame is disabled.
    frameSeleccion->setEnabled(seleccion);
    for (QCheckBox* c : chkSeleccion) c->setEnabled(seleccion);
    frameBusqueda->setEnabled(busqueda);
    for (QWidget* w : {static_cast<QWidget*>(comCampoBusqueda), static_cast<QWidget*>(texBusqueda),
                       static_cast<QWidget*>(optBusEmpieza), static_cast<QWidget*>(optBusContiene),
                       static_cast<QWidget*>(optBusTermina), static_cast<QWidget*>(chkBusMayusculas)})
        w->setEnabled(busqueda);
}

// Ticking a row puts its field and operator back on their first entries, but keeps the text typed
// earlier. Unticking only hides the controls: their values remain, and btnImprimir_Click leaves
// them out by looking at the check box.
void frmImprimirDocumentos::chkSeleccion_Click(int i) {
    const auto k = static_cast<std::size_t>(i);
    const bool visible = chkSeleccion[k]->isChecked();
    if (visible) {
        if (comCampoSeleccion[k]->count() > 0) comCampoSeleccion[k]->setCurrentIndex(0);
        comOperador1[k]->setCurrentIndex(0);
        if (i == 0) comOperador2[0]->setCurrentIndex(0);
    }
    comCampoSeleccion[k]->setVisible(visible);
    comOperador1[k]->setVisible(visible);
    texSeleccion[k]->setVisible(visible);
    if (i == 0) comOperador2[0]->setVisible(visible);
}

void frmImprimirDocumentos::btnPropiedades_Click() {
    // The set-up is shown as the system offers it; nothing is read back.
    const QStringList impresoras = impresion::Actual().Impresoras();
    if (impresoras.isEmpty()) return;
    // A combo with nothing selected answers -1, which becomes 0; the list is not empty here, so
    // that index exists.
    int elegida = std::max(0, comImpresora->currentIndex());
    bool apaisado = impresion::ApaisadoImpresora();
    ui::Actual().ElegirImpresora(impresoras, elegida, apaisado);
}

// Prints all copies of one document before the next: numbers 7 and 9 with 2 copies come out as 7,
// 7, 9, 9. No numbers, or zero copies or fewer, end it before the format is checked.
void frmImprimirDocumentos::ImprimirNumeros(const std::vector<std::int32_t>& numeros, int copias, bool ceder) {
    // An unsound format is told once, not once for every document and copy.
    if (numeros.empty() || copias <= 0 || !PaginaImprimible(CodigoFormato)) return;
    for (const std::int32_t numero : numeros)
        for (int c = 0; c < copias; ++c) {
            // Omitir wraps a single copy, not the loop, so each copy is an attempt of its own.
            Omitir([&] { ImprimirDocumento(CodigoFormato, numero, false); });
            if (ceder) {
                // The user can act on the window here. The numbers and the copy count were taken
                // before the loop, so changes to the boxes do not affect the run in progress.
                QApplication::processEvents();
                QApplication::processEvents();
            }
        }
}

void frmImprimirDocumentos::btnImprimir_Click() {
    // A click during a run (its yields let one through) starts nothing.
    if (imprimiendo_) return;
    imprimiendo_ = true;
    // Clears the flag on every way out, an exception included. Left set, it would make all later
    // clicks return at once.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{imprimiendo_};
    const int copias = CopiasImpresion(texCopias->text());
    std::vector<std::int32_t> numeros;
    if (optActual->isChecked()) {
        // A CodigoRegistro that gives no number prints nothing and raises no error here, unlike in
        // PaginaRegistro.
        if (const auto n = NumeroDeRegistro(CodigoRegistro)) ImprimirNumeros({*n}, copias, true);
    } else if (optSeleccion->isChecked()) {
        // A row that is not ticked stays nullopt, which keeps "no condition" apart from a
        // condition with an empty text. The joining operator is passed even when just one row is
        // ticked.
        std::optional<CondicionImpresion> condiciones[2];
        for (std::size_t i = 0; i < 2; ++i)
            if (chkSeleccion[i]->isChecked())
                condiciones[i] = CondicionImpresion{comCampoSeleccion[i]->currentText(), comOperador1[i]->currentText(), texSeleccion[i]->text()};
        // If the query fails before the assignment, numeros stays empty and ImprimirNumeros
        // returns at once. The other two queries below rely on the same.
        Omitir([&] {
            numeros = NumerosSeleccion(BaseDatosCompartida(), tabla, condiciones[0], condiciones[1], comOperador2[0]->currentText());
        });
        ImprimirNumeros(numeros, copias, true);
    } else if (optBusqueda->isChecked()) {
        // "Empieza" is the fallback: it applies when neither of the other two options is checked.
        BusquedaImpresion b{comCampoBusqueda->currentText(), texBusqueda->text(),
                            optBusContiene->isChecked()  ? Coincidencia::Contiene
                            : optBusTermina->isChecked() ? Coincidencia::Termina
                                                         : Coincidencia::Empieza,
                            chkBusMayusculas->isChecked()};
        Omitir([&] { numeros = NumerosBusqueda(BaseDatosCompartida(), tabla, b); });
        // This mode and the next pass false, so the loop does not yield to window events between
        // copies.
        ImprimirNumeros(numeros, copias, false);
    } else if (optTodos->isChecked()) {
        Omitir([&] { numeros = NumerosTodos(BaseDatosCompartida(), tabla); });
        ImprimirNumeros(numeros, copias, false);
    }
}

// --- e-mail and web ---------------------------------------------------------------

bool frmImprimirDocumentos::inicia_sesion_correo() {
    // The desktop's mail program needs no logon of ours: signing on only
    // closes an earlier one and brings the program folder back.
    if (sesionCorreo_) {
        // Reached from the second mail on, since btnEmail_Click leaves the session open when it
        // ends. Pending events then run before the flag is set again.
        cierra_sesion_correo();
        QApplication::processEvents();
    }
    sesionCorreo_ = true;
    VolverCarpetaPrograma();
    return true;
}

void frmImprimirDocumentos::cierra_sesion_correo() {
    sesionCorreo_ = false;
    VolverCarpetaPrograma();
}

QString frmImprimirDocumentos::PaginaRegistro(const QString& carpeta) {
    // Without a number there is no page to make, so this throws; both callers run it inside
    // Proteger.
    const std::optional<std::int32_t> numero = NumeroDeRegistro(CodigoRegistro);
    if (!numero) throw ErrorSistema(errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    // The page the engine answers, never a name rebuilt here: that could be
    // an older page of another format.
    return GenerarDocumentoHTML(CodigoFormato, *numero, carpeta);
}

void frmImprimirDocumentos::btnEmail_Click() {
    if (!inicia_sesion_correo()) return;
    Proteger([this] {
        // Another user of the working folder could put his own page under
        // its name before the mail program reads it.
        const QString privada = sistema::CarpetaPrivada();
        if (privada.isEmpty())
            throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("No se puede crear una carpeta privada para el correo"));
        const QString pagina = PaginaRegistro(privada);
        // An empty path means the format could not be read or the file could not be written; no
        // mail is started and no message is given here.
        if (pagina.isEmpty()) return;
        PuntoDeControl(QStringLiteral("página escrita"));
        // With type "Factura" and code "125" the subject reads "Factura nº 125".
        const QString asunto = TipoDeTablaImpresion(tabla) + QString::fromUtf8(" nº ") + CodigoRegistro;
        if (!sistema::Actual().EnviarCorreo(asunto, pagina))
            throw ErrorSistema(kCorreoNoIniciado, QStringLiteral("No se ha podido iniciar el programa de correo"));
    });
}

void frmImprimirDocumentos::btnWeb_Click() {
    Proteger([this] {
        // With no folder given, the page goes to the working folder. Its name is built from the
        // format's class and the record number, without the format code, so another format of that
        // class replaces the page of the same record.
        const QString pagina = PaginaRegistro();
        AbrirPaginaEscrita(pagina);
    });
}
