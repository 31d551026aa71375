/*
 * Backs up the open company's file into a folder and restores it from one, with a tab for each
 * direction. Form_Load settles the mode: sinEmpresa_ and soloRestaurar_ decide which tab is usable
 * and which restore path runs. Copiar and Restaurar store and check the folder; they and
 * RestaurarNueva then ask, call copias:: under a ProgresoCopia, and report through Mostrar. The
 * archiving belongs to copias::, which calls back into the progress window and returns a
 * Resultado.
 */
#include "company/frmCopiaSeguridad.h"

#include "company/modCopiaSeguridad.h"
#include "company/modEmpresas.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/modAperturas.h"
#include "gui/BarraFichero.h"
#include "gui/modAyuda.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both folder boxes read and write this one setting, so a folder entered on either tab is what
// both start with at the next load.
const QString kSeccion = QStringLiteral("Gestion");
const QString kClave = QStringLiteral("CarpetaSeguridad");

// A backup's or a restore's progress: the step named over a bar, and the
// button that cancels it while nothing is replaced yet. Modal over every
// window: while the work runs the windows repaint and answer, and only this
// one takes the user's input.
class ProgresoCopia {
public:
    // The two callbacks capture this, so the object has to stay in place until the work ends.
    // QProgressDialog cannot be copied, and so neither can this class.
    ProgresoCopia(QWidget* ventana, const QString& titulo)
        : dialogo_(QStringLiteral("Preparando…"), QStringLiteral("&Cancelar"), 0, 1, ventana) {
        dialogo_.setObjectName(QStringLiteral("prgCopia"));
        dialogo_.setWindowTitle(titulo);
        dialogo_.setWindowModality(Qt::ApplicationModal);
        // By default QProgressDialog resets and hides once the value reaches its maximum. With
        // both switched off, a report of 3 out of 3 leaves it on screen until this object is
        // destroyed.
        dialogo_.setAutoClose(false);
        dialogo_.setAutoReset(false);
        dialogo_.setMinimumDuration(0);
        dialogo_.setMinimumWidth(360);
        dialogo_.show();
        seguimiento_.paso = [this](int numero, int total, const QString& nombre, bool cancelable) {
            // The maximum goes first, or the new step could fall outside the bar's range: the
            // dialog starts as 0 to 1, so step 3 of 5 needs the 5 in place before the 3.
            dialogo_.setMaximum(total);
            dialogo_.setValue(numero);
            dialogo_.setLabelText(nombre + QStringLiteral("…"));
            if (QPushButton* b = dialogo_.findChild<QPushButton*>()) b->setEnabled(cancelable);
        };
        // Each call lets pending events through, so the windows repaint and a click on Cancelar is
        // noticed, then tells whether the user has cancelled. Nothing is interrupted from here:
        // acting on the answer is up to copias::.
        seguimiento_.mientras = [this] {
            QCoreApplication::processEvents();
            return dialogo_.wasCanceled();
        };
    }
    const copias::Seguimiento& Seguimiento() const { return seguimiento_; }

private:
    QProgressDialog dialogo_;
    copias::Seguimiento seguimiento_;
};

}  // namespace

frmCopiaSeguridad::frmCopiaSeguridad(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmCopiaSeguridad"));
    setWindowTitle(QStringLiteral("Copias de Seguridad"));
    // The first button has neither key nor action.
    toolFichero = CrearBarraFichero(
        this, {{"", "", ""}, {"ayuda"}, {"salir"}},
        [this](const QString& clave) {
            if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
            else if (clave == QLatin1String("salir")) close();
        },
        [](int posicion) {
            // Positions count from 1 and include the empty first button, so ayuda is 2 and salir
            // is 3. A button added in front of them shifts these numbers.
            if (posicion == 2) return QStringLiteral("Ayuda.");
            if (posicion == 3) return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
            return QString();
        });
    // Spoken for what it is: a button that does nothing.
    if (QWidget* vacio = toolFichero->widgetForAction(toolFichero->actions().value(0))) vacio->setAccessibleName(QStringLiteral("Sin función"));
    LimpiarEstadoAlPasar(this);
    etiNombre_0 = Control<QLabel>(QStringLiteral("etiNombre_0"));
    etiNombre_1 = Control<QLabel>(QStringLiteral("etiNombre_1"));
    auto* empresa = new QFormLayout;
    empresa->addRow(QStringLiteral("Fichero:"), etiNombre_0);
    empresa->addRow(QStringLiteral("Nombre Empresa:"), etiNombre_1);

    tabFichero = Control<QTabWidget>(QStringLiteral("tabFichero"));
    // A page's folder row: its label, box and picker button.
    const auto carpeta = [this](int i, const QString& rotulo, const QString& consejo, QWidget* pagina, QVBoxLayout* l) {
        // The index ties box and button to their page by object name: 0 gives bdCampo_0 and
        // btnAbrir_0 for the copy, 1 the pair for the restore.
        auto* caja = Control<QLineEdit>(QStringLiteral("bdCampo_%1").arg(i));
        auto* abrir = Control<QToolButton>(QStringLiteral("btnAbrir_%1").arg(i));
        abrir->setText(QStringLiteral("..."));
        abrir->setToolTip(consejo);
        // Without this filter, eventFilter would not see the box gain and lose the focus, and the
        // folder would not be stored on leaving it.
        caja->installEventFilter(this);
        connect(abrir, &QToolButton::clicked, this, [caja] { Proteger([caja] { ElegirCarpeta(caja); }); });
        auto* fila = new QHBoxLayout;
        fila->addWidget(new QLabel(rotulo, pagina));
        fila->addWidget(caja, 1);
        fila->addWidget(abrir);
        l->addLayout(fila);
        return std::pair{caja, abrir};
    };

    auto* hacer = new QWidget(tabFichero);
    auto* lh = new QVBoxLayout(hacer);
    std::tie(bdCampo_0, btnAbrir_0) = carpeta(0, QStringLiteral("Carpeta Destino:"),
                                              QStringLiteral("Busca una carpeta como destino de la copia de seguridad"), hacer, lh);
    optUnicoFichero = Control<QRadioButton>(QStringLiteral("optUnicoFichero"), QStringLiteral("&Un único fichero"));
    optVariosFicheros = Control<QRadioButton>(QStringLiteral("optVariosFicheros"), QStringLiteral("&Varios ficheros. Tamaño máximo:"));
    comTamanoMaximo = Control<QComboBox>(QStringLiteral("comTamañoMaximo"));
    lh->addWidget(optUnicoFichero);
    auto* varios = new QHBoxLayout;
    varios->addWidget(optVariosFicheros);
    varios->addWidget(comTamanoMaximo, 1);
    lh->addLayout(varios);
    btnComando_0 = Boton(QStringLiteral("btnComando_0"), QStringLiteral("&Iniciar Copia"));
    lh->addLayout(FilaBotones({btnComando_0}));
    tabFichero->addTab(hacer, QStringLiteral("&Hacer Copia"));

    auto* restaurar = new QWidget(tabFichero);
    auto* lr = new QVBoxLayout(restaurar);
    std::tie(bdCampo_1, btnAbrir_1) = carpeta(1, QStringLiteral("Carpeta Origen:"),
                                              QStringLiteral("Busca una carpeta como origen de la copia de seguridad"), restaurar, lr);
    lr->addStretch();
    btnComando_1 = Boton(QStringLiteral("btnComando_1"), QStringLiteral("&Iniciar Restauración"));
    lr->addLayout(FilaBotones({btnComando_1}));
    tabFichero->addTab(restaurar, QStringLiteral("&Restaurar Copia"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(toolFichero);
    lay->addLayout(empresa);
    lay->addWidget(tabFichero);

    // Set before the toggled connection exists. The size list starts enabled, which already fits
    // this choice; later it follows optUnicoFichero.
    optVariosFicheros->setChecked(true);
    connect(optUnicoFichero, &QRadioButton::toggled, this, [this](bool unico) { comTamanoMaximo->setEnabled(!unico); });
    connect(btnComando_0, &QPushButton::clicked, this, [this] { Proteger([this] { Copiar(); }); });
    connect(btnComando_1, &QPushButton::clicked, this, [this] { Proteger([this] { Restaurar(); }); });
}

void frmCopiaSeguridad::Registrar() { RegistrarNuevo<frmCopiaSeguridad>(QStringLiteral("frmCopiaSeguridad")); }

void frmCopiaSeguridad::limpia_pestaña_general() {
    etiNombre_0->clear();
    etiNombre_1->clear();
}

void frmCopiaSeguridad::Form_Load() {
    // No drive letters here: an empty setting stands for the user's home folder.
    QString carpeta = LeerOpcion(kClave, kSeccion);
    if (carpeta.isEmpty()) carpeta = QDir::homePath();
    bdCampo_0->setText(carpeta);
    bdCampo_1->setText(carpeta);
    comTamanoMaximo->clear();
    // Copiar passes the position in this list, not its text, to copias::InterruptorVolumen: 0 for
    // 1.44 MB, 1 for 720 KB. A change of order here has to be matched there.
    comTamanoMaximo->addItems({QStringLiteral("1.44 MB."), QStringLiteral("720 KB.")});
    comTamanoMaximo->setCurrentIndex(0);
    etiNombre_0->setText(gRutaEmpresa);
    // Noted once at load, so the choice between the two restore paths does not depend on what
    // gRutaEmpresa becomes later.
    sinEmpresa_ = gRutaEmpresa.isEmpty();
    // Opened for a damaged company, to restore it: a backup of that file
    // would replace a sound one.
    soloRestaurar_ = sinEmpresa_ || property("Restaurar").toBool();
    tabFichero->setTabEnabled(0, !soloRestaurar_);
    // Nothing to back up: the restore brings the first company, or the good copy.
    if (soloRestaurar_) tabFichero->setCurrentIndex(1);
    if (sinEmpresa_) return;
    // Shared by the two calls below, which differ only in how a failure is treated. An empty table
    // leaves the label as it is, and the database object lives no longer than this read.
    const auto nombre = [this] {
        db::BaseDatos bd = db::BaseDatos::Abrir(gRutaEmpresa, true);
        db::Recordset rs = bd.OpenTable(QStringLiteral("Datos Empresa"));
        if (!rs.Eof()) etiNombre_1->setText(FormatearValor(rs(QStringLiteral("Nombre"))));
    };
    // A damaged file may not read at all: its name is then left out.
    if (soloRestaurar_) Omitir(nombre);
    else Proteger(nombre);
}

void frmCopiaSeguridad::Form_Activate() {
    // Its one use here: the folder the copy comes from.
    if (soloRestaurar_) bdCampo_1->setFocus();
}

bool frmCopiaSeguridad::eventFilter(QObject* o, QEvent* e) {
    // Leaving either box stores its text at once, even if no copy or restore follows; entering one
    // selects it all, so typing replaces it. The event still goes on to the base class.
    if ((o == bdCampo_0 || o == bdCampo_1) && e->type() == QEvent::FocusOut)
        GuardarOpcion(kClave, static_cast<QLineEdit*>(o)->text(), kSeccion);
    else if ((o == bdCampo_0 || o == bdCampo_1) && e->type() == QEvent::FocusIn)
        static_cast<QLineEdit*>(o)->selectAll();
    return DialogoModal::eventFilter(o, e);
}

// Enter and Escape go to TeclaIntroEscape as character codes 13 and 27. Both return before the
// base class, because QDialog's own handling would press a default button on Enter and reject the
// dialog on Escape.
void frmCopiaSeguridad::keyPressEvent(QKeyEvent* e) {
    if (EsAtajoDe(e, "salir")) {
        close();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        TeclaIntroEscape(13);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        TeclaIntroEscape(27);
        return;
    }
    DialogoModal::keyPressEvent(e);
}

// A cancelled run has correcto false but is no failure, so it gets the information icon as a
// success does. The exclamation is left for real failures, such as a folder that does not pass the
// check.
void frmCopiaSeguridad::Mostrar(bool correcto, const QString& mensaje, bool cancelado) {
    Mensaje(mensaje, ui::Botones::Aceptar, correcto || cancelado ? ui::Icono::Informacion : ui::Icono::Exclamacion, windowTitle());
}

void frmCopiaSeguridad::Copiar() {
    // Read once, so the folder checked, the one named in the question and the one written to are
    // the same.
    const QString carpeta = bdCampo_0->text();
    GuardarOpcion(kClave, carpeta, kSeccion);
    // ComprobarCarpeta answers with an empty text when the folder will do, otherwise with the
    // message to show. The flag is true here, where the folder is written to, and false for a
    // restore.
    if (const QString m = copias::ComprobarCarpeta(carpeta, true); !m.isEmpty()) {
        Mostrar(false, m);
        return;
    }
    // The old set is replaced only once the new one is written and checked.
    if (Mensaje(QStringLiteral("Se hará una copia nueva en la carpeta %1.\nLa copia anterior se conservará hasta que la nueva esté "
                               "completa y comprobada.\n¿Desea iniciar el proceso?")
                    .arg(carpeta),
                ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) != ui::Respuesta::Si)
        return;
    // An empty switch goes with the single file; otherwise the chosen entry decides, so position 1
    // asks for volumes of 720 KB.
    const QString volumen = optVariosFicheros->isChecked() ? copias::InterruptorVolumen(comTamanoMaximo->currentIndex()) : QString();
    copias::Resultado r;
    {
        // The inner block destroys the progress window before Mostrar speaks; left alive, it would
        // still be on screen along with the result message. That is why r is declared outside.
        const ProgresoCopia progreso(this, windowTitle());
        r = copias::HacerCopia(carpeta, gRutaEmpresa, volumen, progreso.Seguimiento());
    }
    Mostrar(r.correcto, r.mensaje, r.cancelado);
}

void frmCopiaSeguridad::Restaurar() {
    const QString carpeta = bdCampo_1->text();
    GuardarOpcion(kClave, carpeta, kSeccion);
    if (const QString m = copias::ComprobarCarpeta(carpeta, false); !m.isEmpty()) {
        Mostrar(false, m);
        return;
    }
    // With no company open there is no file to replace, so the target has to be worked out from
    // the archive. RestaurarNueva asks its own question.
    if (sinEmpresa_) {
        RestaurarNueva(carpeta);
        return;
    }
    // Replacing the company file cannot be undone: asked first, No the default.
    if (Mensaje(QStringLiteral("Se sustituirán los datos de la empresa %1 (fichero %2) por los de la copia de la carpeta %3.\n"
                               "¿Desea iniciar la restauración?")
                    .arg(etiNombre_1->text(), gRutaEmpresa, carpeta),
                ui::Botones::SiNoDefectoNo, ui::Icono::Pregunta, windowTitle()) != ui::Respuesta::Si)
        return;
    copias::Resultado r;
    {
        const ProgresoCopia progreso(this, windowTitle());
        r = copias::RestaurarCopia(carpeta, gRutaEmpresa, progreso.Seguimiento());
    }
    // The restored data may carry another name than the one on screen, so it is read again from
    // the file. After a failure or a cancel the label stays.
    if (r.correcto) {
        const DatosFichero d = DatosEmpresaDeFichero(gRutaEmpresa);
        etiNombre_1->setText(d.nombre);
    }
    Mostrar(r.correcto, r.mensaje, r.cancelado);
}

void frmCopiaSeguridad::RestaurarNueva(const QString& carpeta) {
    const QStringList archivos = copias::CopiasEnCarpeta(carpeta);
    if (archivos.isEmpty()) {
        Mostrar(false, QStringLiteral("No se encuentra ninguna copia de empresa en la carpeta %1.").arg(carpeta));
        return;
    }
    QString archivo = archivos.front();
    if (archivos.size() > 1) {
        // Several companies' copies: the user says which one.
        QStringList codigos;
        // codigos runs parallel to archivos, so a position found in one holds in the other.
        // completeBaseName drops just the last suffix: 02.arj gives 02.
        for (const QString& a : archivos) codigos << QFileInfo(a).completeBaseName();
        QString codigo = ui::Actual()
                             .Entrada(QStringLiteral("En la carpeta %1 hay copias de varias empresas: %2.\nEscriba el código de la empresa "
                                                     "que desea restaurar:")
                                          .arg(carpeta, codigos.join(QStringLiteral(", "))),
                                      windowTitle(), codigos.front())
                             .trimmed();
        if (codigo.isEmpty()) return;
        // A single character is padded to two: with 01 and 02 in the folder, typing 2 looks for
        // 02, finds position 1 and takes archivos[1].
        if (codigo.size() == 1) codigo.prepend(QLatin1Char('0'));
        const auto elegida = std::find_if(codigos.cbegin(), codigos.cend(),
                                          [&](const QString& c) { return c.compare(codigo, Qt::CaseInsensitive) == 0; });
        const qsizetype i = elegida == codigos.cend() ? -1 : elegida - codigos.cbegin();
        if (i < 0) {
            Mostrar(false, QStringLiteral("No se encuentra la copia %1.arj en la carpeta %2.").arg(codigo, carpeta));
            return;
        }
        archivo = archivos[i];
    }
    const QString fichero = copias::FicheroDeCopia(archivo);
    const QString copia = QDir(carpeta).filePath(archivo);
    const QFileInfo destino(fichero);
    // exists() follows a link and says no when its target is missing, so isSymLink() is needed to
    // count such a link as taking up the name. The result picks the question, its default button
    // and the last argument of RestaurarCopia, which is true only for a new file.
    const bool existe = destino.exists() || destino.isSymLink();
    // A file already there is replaced only when the user says so, No the default.
    const QString pregunta =
        existe ? QStringLiteral("Ya existe el fichero %1. Se sustituirán sus datos por los de la copia %2.\n¿Desea iniciar la restauración?")
                     .arg(fichero, copia)
               : QStringLiteral("Se restaurará la empresa de la copia %1 en el fichero nuevo %2.\n¿Desea iniciar la restauración?")
                     .arg(copia, fichero);
    if (Mensaje(pregunta, existe ? ui::Botones::SiNoDefectoNo : ui::Botones::SiNo, ui::Icono::Pregunta, windowTitle()) !=
        ui::Respuesta::Si)
        return;
    copias::Resultado r;
    {
        const ProgresoCopia progreso(this, windowTitle());
        r = copias::RestaurarCopia(carpeta, fichero, progreso.Seguimiento(), !existe);
    }
    Mostrar(r.correcto, r.mensaje, r.cancelado);
    // The company is there now: back to the chooser that lists it.
    if (r.correcto) accept();
}
