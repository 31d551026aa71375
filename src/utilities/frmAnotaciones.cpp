/*
 * Shows and edits the notes of one record, picked by the pair fichero and codigo, as rows of date
 * and text. Both properties must be set before Form_Load, which reads the captions for the table,
 * and muestra_registro then fills the labels and the grid. Toolbar clicks and command keys meet in
 * toolFichero_ButtonClick, while saving, cancelling and the question about unsaved changes come
 * from CicloRejilla, for which this class supplies the hooks to confirm, discard, write and read
 * again. The grid is written as a whole by Escribir, not row by row.
 */
#include "utilities/frmAnotaciones.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/BarraFichero.h"
#include "gui/RejillaEditable.h"
#include "gui/VentanaPrincipal.h"
#include "gui/modAyuda.h"
#include "gui/modDialogos.h"
#include "gui/modIconos.h"
#include "gui/modListados.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Medidas.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Built during static initialisation, so PreguntaModificaciones must not rely on globals of other
// source files being ready.
const QString kPregunta = PreguntaModificaciones(GeneroSustantivo::Femenino, QStringLiteral("anotación"));

// The command keys the notes answer to.
const std::vector<AtajoComando>& AtajosAnotaciones() {
    // Built at the first call and then kept. The key preview and Tecla both look keys up here, so
    // they agree on which keys are commands.
    static const std::vector<AtajoComando> atajos = AtajosDe({"guardar", "cancelar", "nueva linea", "eliminar linea", "salir"});
    return atajos;
}

}  // namespace

// Builds only what is the same for all records. The instance is shared between openings, so
// whatever depends on the record is left to Form_Load.
frmAnotaciones::frmAnotaciones(QWidget* parent) : DialogoModal(parent, SiFallaLaCarga::Cerrar), CicloRejilla({kPregunta}) {
    setObjectName(QStringLiteral("frmAnotaciones"));
    setWindowTitle(QStringLiteral("Anotaciones"));

    // Positions count from 1 with the separators included: guardar is 2, cancelar 3, imprimir 5,
    // ayuda 7 and salir 8. HabilitarGuardar and Pista use these numbers, so a change of order here
    // must be carried to both.
    toolFichero = CrearBarraFichero(this,
                                    {kSeparadorBarra, {"guardar"}, {"cancelar"}, kSeparadorBarra, {"imprimir", nullptr, "Imprimir"},
                                     kSeparadorBarra, {"ayuda"}, {"salir"}, kSeparadorBarra},
                                    [this](const QString& clave) { toolFichero_ButtonClick(clave); }, &frmAnotaciones::Pista);

    Label2 = Control<QLabel>(QStringLiteral("Label2"));
    Label3 = Control<QLabel>(QStringLiteral("Label3"));
    for (std::size_t i = 0; i < etiNombre.size(); ++i) {
        etiNombre[i] = Control<QLabel>(QStringLiteral("etiNombre_%1").arg(i));
        etiNombre[i]->setFrameShape(QFrame::Panel);
        etiNombre[i]->setFrameShadow(QFrame::Sunken);
    }

    RejillaEditable::Configuracion c;
    c.limites = {{0, 20}, {1, 50}};  // the sizes of [Fecha] and [Descripcion]
    c.flechas = true;
    c.limpiarPista = true;
    gridArticulos = new RejillaEditable(std::move(c), this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setColumnCount(2);
    gridArticulos->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Descripción")});
    gridArticulos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The widths are in twips, 1440 to the inch: 1500 is a little over one inch and 4000 about 2.8
    // inches.
    gridArticulos->setColumnWidth(0, ui::PixelesDeTwips(1500));
    gridArticulos->setColumnWidth(1, ui::PixelesDeTwips(4000));
    connect(gridArticulos, &RejillaEditable::TextoEditado, this, [this] { CampoCambiado(); });

    btnArtNuevo = Boton(QStringLiteral("btnArtNuevo"), QStringLiteral("Nueva"), ConsejoNuevaLinea(QStringLiteral("Nueva Anotación")));
    btnArtNuevo->setIcon(IconoBoton(QStringLiteral("document-new")));
    btnArtEliminar = Boton(QStringLiteral("btnArtEliminar"), QStringLiteral("Eliminar"),
                           ConsejoEliminarLinea(QStringLiteral("Eliminar Anotación")));
    btnArtEliminar->setIcon(IconoBoton(QStringLiteral("edit-delete")));
    // The grid is created before the buttons, so this link can only be made once btnArtNuevo
    // exists.
    gridArticulos->EstablecerTrasUltimaColumna(btnArtNuevo);
    // Both clicks run inside Proteger because an exception must not leave a slot and enter Qt's
    // event loop.
    connect(btnArtNuevo, &QPushButton::clicked, this, [this] { Proteger([this] { nueva_anotacion(); }); });
    connect(btnArtEliminar, &QPushButton::clicked, this, [this] { Proteger([this] { elimina_anotacion(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(toolFichero);
    auto* datos = new QGridLayout;
    datos->addWidget(Label2, 0, 0);
    datos->addWidget(etiNombre[0], 0, 1);
    datos->addWidget(Label3, 1, 0);
    datos->addWidget(etiNombre[1], 1, 1);
    datos->setColumnStretch(1, 1);
    lay->addLayout(datos);
    lay->addWidget(gridArticulos, 1);
    lay->addLayout(FilaBotones({btnArtNuevo, btnArtEliminar}, false));
    // The starting widths of both columns plus 60 pixels. Colocar uses the sum as the least width
    // of the dialog when it is opened again.
    anchoDiseno_ = gridArticulos->columnWidth(0) + gridArticulos->columnWidth(1) + 60;
    resize(anchoDiseno_, 360);

    // In a Qt item view the mouse events go to the viewport, so that is registered here instead of
    // the grid itself.
    for (QWidget* w : {static_cast<QWidget*>(this), gridArticulos->viewport(), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(etiNombre[0]), static_cast<QWidget*>(etiNombre[1])})
        LimpiarEstadoAlPasar(w);

    VistaPreviaTecladoProtegida(
        this, [this](QKeyEvent* k) { return Tecla(k); },
        [](const QKeyEvent* k) {
            // Qt adds KeypadModifier to keys of the numeric keypad. Taking it off lets them match
            // shortcuts that are stored without it.
            const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            return !ComandoDeTecla(AtajosAnotaciones(), k->key(), m).isEmpty() || k->key() == Qt::Key_F5 || k->key() == Qt::Key_F11;
        });
}

void frmAnotaciones::Registrar() {
    // The one instance, placed over whichever window opens it.
    RegistrarVentana(QStringLiteral("frmAnotaciones"), [](QWidget* padre) -> QWidget* {
        // The opener is only remembered, not made the Qt parent. propietario_ is a QPointer, so it
        // turns null if that window is destroyed and Colocar then falls back on the main window.
        frmAnotaciones* w = Compartida();
        w->propietario_ = padre;
        return w;
    });
}

// The separators 1, 4, 6 and 9 end in the default branch and give an empty hint. A button inserted
// in the bar shifts the cases after it.
QString frmAnotaciones::Pista(int posicion) {
    switch (posicion) {
    case 2: return QStringLiteral("Guarda los datos ") + QStringLiteral("de la ") + QStringLiteral("anotacion ") +
                   QStringLiteral(" actual en disco.");
    case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + QStringLiteral("una ") +
                   QStringLiteral("anotacion ");
    case 5: return QStringLiteral("Imprime las anotaciones de la pantalla.");
    case 7: return QStringLiteral("Ayuda.");
    case 8: return QStringLiteral("Cierra esta ventana.");
    default: return QString();
    }
}

// The order matters: muestra_registro needs vocabulario_ for the name field and habiaFilas_ for
// the state of the buttons, and Colocar needs the title that muestra_registro sets.
void frmAnotaciones::Form_Load() {
    // A table with no vocabulary of its own gets the general field names Codigo and Nombre instead
    // of failing.
    vocabulario_ = VocabularioDe(fichero).value_or(VocabularioAnotaciones{QStringLiteral("Codigo"), QStringLiteral("Nombre")});
    Label2->setText(vocabulario_.campoCodigo + QLatin1Char(':'));
    Label3->setText(vocabulario_.campoNombre + QLatin1Char(':'));
    modificado_ = false;
    // Another opening may have left buttons disabled.
    for (QAction* a : toolFichero->actions()) a->setEnabled(true);
    // Cleared before the query, so that a query that throws does not leave the answer of an
    // earlier opening behind.
    habiaFilas_ = false;
    // Counts the whole table, not the notes of this record: a record without notes still gives
    // true when other records have some.
    habiaFilas_ =
        BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(kTablaAnotaciones)})).Entero() > 0;
    muestra_registro();
    Colocar();
}

void frmAnotaciones::Colocar() {
    // Wide enough for its caption, centred on the window that opened it
    // (the main window when none did).
    resize(std::max(anchoDiseno_, AnchoParaTitulo(this, 3)), height());
    // With neither an opener nor a main window the dialog stays where it is, and it is never
    // centred on itself.
    const QWidget* sobre = propietario_ ? propietario_.data() : gFormPrincipal;
    if (sobre && sobre != this) CentrarSobre(this, sobre);
}

void frmAnotaciones::Form_Activate() { gridArticulos->setFocus(Qt::OtherFocusReason); }

// The instance outlives its closing, so a cell edit still open is dropped here and cannot turn up
// at the next opening.
void frmAnotaciones::Form_Unload() { gridArticulos->Descartar(); }

// Leaves one blank row, not zero, so that the current cell set below exists.
void frmAnotaciones::limpia_todo() {
    for (QLabel* l : etiNombre) l->clear();
    gridArticulos->Vaciar(1);
    gridArticulos->setCurrentCell(0, 0);
    LimpiarMensajeEstado();
}

void frmAnotaciones::HabilitarGuardar(bool habilitado) { HabilitarBotones(toolFichero, 2, habilitado); }

// Commits a cell that is still being edited, so that its text is in the grid. It always returns
// true, so this hook never halts the caller.
bool frmAnotaciones::ConfirmarEdicion() {
    gridArticulos->Confirmar();
    return true;
}

void frmAnotaciones::DescartarEdicion() { gridArticulos->Descartar(); }

// Serves both the first load and Releer, so whatever it shows must come from the stored notes and
// not from the grid.
void frmAnotaciones::muestra_registro() {
    // When the table had no rows at load, only help and exit are left enabled. There is no return
    // here: the labels, the title and the grid are still filled below.
    if (!habiaFilas_) {
        limpia_todo();
        for (QAction* a : toolFichero->actions()) a->setEnabled(false);
        modificado_ = false;
        // The actions carry their key as object name, which is how they are found. A key that is
        // not in the bar is passed over.
        for (const char* clave : {"ayuda", "salir"})
            if (auto* a = toolFichero->findChild<QAction*>(QString::fromLatin1(clave))) a->setEnabled(true);
    }
    etiNombre[0]->setText(QLatin1Char(' ') + codigo);
    etiNombre[1]->setText(QLatin1Char(' ') + DescripcionCodigo(fichero, db::Valor(codigo), vocabulario_.campoNombre, false, true));
    setWindowTitle(QStringLiteral("Anotaciones de ") + fichero + QStringLiteral(": ") +
                   DescripcionCodigo(fichero, db::Valor(codigo), vocabulario_.campoNombre, true, true));

    const std::vector<Anotacion> notas = LeerAnotaciones(fichero, codigo);
    // At least one row, so there is always a line to type in and a cell to select: three notes
    // give three rows with the cursor on the last, no notes give one blank row.
    gridArticulos->Vaciar(std::max<int>(1, static_cast<int>(notas.size())));
    for (std::size_t i = 0; i < notas.size(); ++i) {
        gridArticulos->PonerTexto(static_cast<int>(i), 0, notas[i].fecha);
        gridArticulos->PonerTexto(static_cast<int>(i), 1, notas[i].descripcion);
    }
    gridArticulos->setCurrentCell(gridArticulos->rowCount() - 1, 0);
    // Comes last, so that the notes just read count as unmodified whatever the filling of the grid
    // signalled.
    Marcar(false);
}

// Passes on each row in grid order, blank ones included. It returns true whenever
// EscribirAnotaciones returns, so a failure can only come out as an exception.
bool frmAnotaciones::Escribir() {
    std::vector<Anotacion> lineas;
    for (int f = 0; f < gridArticulos->rowCount(); ++f) lineas.push_back({gridArticulos->Texto(f, 0), gridArticulos->Texto(f, 1)});
    EscribirAnotaciones(fichero, codigo, lineas);
    return true;
}

void frmAnotaciones::nueva_anotacion() { gridArticulos->InsertarLinea(); }

void frmAnotaciones::elimina_anotacion() { gridArticulos->EliminarLinea(); }

void frmAnotaciones::imprimir() {
    // Puts the text of an open cell into the grid first, or the list would lack it. The print is
    // taken from the grid, so it also shows changes not yet saved.
    gridArticulos->Confirmar();
    ImprimirListado(gridArticulos, QStringLiteral("Anotaciones de ") + fichero, Label2->text() + QLatin1Char(' ') + etiNombre[0]->text(),
                    Label3->text() + QLatin1Char(' ') + etiNombre[1]->text(), QString(), QString(), true, true);
}

// Unknown keys are ignored. The strings for saving, cancelling and leaving are the same as in
// AtajosAnotaciones, which lets Tecla pass its command on unchanged.
void frmAnotaciones::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("guardar")) guarda_registro();
    else if (clave == QLatin1String("cancelar")) cancela_registro();
    else if (clave == QLatin1String("imprimir")) imprimir();
    else if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
    else if (clave == QLatin1String("salir")) close();
}

// Returns true when the key has been used up. Only the plus of the keypad adds a line; the one on
// the main keyboard is left for typing in a cell.
bool frmAnotaciones::Tecla(QKeyEvent* k) {
    const int tecla = k->key();
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    // F5, F11 and the keypad's + act in any shift state, also while a cell is edited.
    if (tecla == Qt::Key_F5 || (tecla == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))) {
        nueva_anotacion();
        return true;
    }
    if (tecla == Qt::Key_F11) {
        elimina_anotacion();
        return true;
    }
    if (const QString clave = ComandoDeTecla(AtajosAnotaciones(), tecla, m); !clave.isEmpty()) {
        if (clave == QLatin1String("nueva linea")) nueva_anotacion();
        else if (clave == QLatin1String("eliminar linea")) elimina_anotacion();
        else toolFichero_ButtonClick(clave);
        return true;
    }
    // Only keys that are no command reach the grid, so a shortcut wins over whatever the grid
    // would do with the same key.
    return TeclaDeRejilla(k, gridArticulos->Caja(), gridArticulos);
}

// QDialog brings accept, reject and the window's close button through done, so this one override
// covers every way out.
void frmAnotaciones::done(int r) {
    bool detener = false;
    // Cargado() is tested first, so a dialog that never finished loading closes without asking. A
    // true answer from pregunta_guardar keeps the dialog open.
    Proteger([&] { detener = Cargado() && pregunta_guardar(); });
    if (detener) return;
    DialogoModal::done(r);
}
