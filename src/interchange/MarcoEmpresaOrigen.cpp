/*
 * Builds the group box that names the company file an import reads from, and the controls and
 * closing message that import windows share. A file picked in btnAbrir_Click goes into the box,
 * and actualiza_emp_origen then opens it and shows four fields of its company record. Setting the
 * box's text does not refresh the labels by itself, so code that changes it must call
 * actualiza_emp_origen afterwards.
 */
#include "interchange/MarcoEmpresaOrigen.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/modDialogos.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

MarcoEmpresaOrigen::MarcoEmpresaOrigen(QWidget* padre) : QGroupBox(QStringLiteral("Empresa de origen"), padre) {
    bdCampo = new QLineEdit(this);
    bdCampo->setObjectName(QStringLiteral("bdCampo_0"));
    SeleccionarAlEntrar(bdCampo);
    btnAbrir = new QPushButton(QStringLiteral("..."), this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir_0"));
    btnAbrir->setToolTip(QStringLiteral("Busca un archivo de empresa"));
    btnAbrir->setFixedWidth(28);
    // A click leaves the focus where it was; the keyboard reaches the button by Tab.
    btnAbrir->setFocusPolicy(Qt::TabFocus);
    const char* const rotulos[] = {"Código:", "Nombre:", "R.Social:", "Año:"};
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Fichero:"), this), 0, 0);
    l->addWidget(bdCampo, 0, 1, 1, 3);
    l->addWidget(btnAbrir, 0, 4);
    for (int i = 0; i < 4; ++i) {
        auto* n = new QLabel(this);
        n->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        n->setFrameShape(QFrame::Panel);
        n->setFrameShadow(QFrame::Sunken);
        etiNombre[static_cast<std::size_t>(i)] = n;
        // Two captions to a row: i = 1 lands in row 1, columns 2 and 3, and i = 2 in row 2,
        // columns 0 and 1.
        l->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), this), 1 + i / 2, (i % 2) * 2);
        l->addWidget(n, 1 + i / 2, (i % 2) * 2 + 1);
    }
    l->setColumnStretch(1, 1);
    l->setColumnStretch(3, 2);
}

void MarcoEmpresaOrigen::actualiza_emp_origen() {
    // Emptied first, so that a file that cannot be read does not leave the previous company's data
    // on show.
    for (QLabel* l : etiNombre) l->clear();
    Proteger([this] {
        // Read only: the source is never written.
        db::BaseDatos bd = db::BaseDatos::Abrir(bdCampo->text(), true);
        // The texts are gathered first and shown after the close: an error at any field leaves all
        // four labels empty, not half filled.
        QStringList textos;
        {
            // The block ends the recordset before the database it came from is closed.
            db::Recordset rs = bd.OpenTable(QStringLiteral("Datos Empresa"));
            if (rs.Eof()) return;
            for (const char* campo : {"Codigo", "Nombre", "Razon Social", "Año"})
                textos << FormatearValor(rs.Field(QString::fromUtf8(campo)));
        }
        bd.Close();
        for (int i = 0; i < 4; ++i) etiNombre[static_cast<std::size_t>(i)]->setText(textos[i]);
    });
}

void MarcoEmpresaOrigen::btnAbrir_Click() {
    // Company files are named by two characters and ".mdb", in any case.
    const ui::ResultadoFichero r = ui::Actual().AbrirFichero(
        QStringLiteral("Abrir Empresa"), QStringLiteral("Archivos de empresa (*.mdb)|??.[mM][dD][bB]"), bdCampo->text());
    if (r.aceptado && !r.fichero.isEmpty()) {
        // An absolute path still names the file after the current folder changes below.
        bdCampo->setText(QFileInfo(r.fichero).absoluteFilePath());
        actualiza_emp_origen();
        // The move to the next control has to start from the box, not from the button.
        bdCampo->setFocus();
        focusNextChild();
    }
    // Done after a cancelled dialog too.
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

// The widgets belong to ventana, but the button row has no parent yet: the caller must add it to
// the window's layout.
ControlesImportacion CrearControlesImportacion(QWidget* ventana) {
    ControlesImportacion c;
    c.comFichero = new QComboBox(ventana);
    c.comFichero->setObjectName(QStringLiteral("comFichero"));
    c.comFichero->setAccessibleName(QStringLiteral("Fichero a importar"));
    c.comSobreescribir = new QComboBox(ventana);
    c.comSobreescribir->setObjectName(QStringLiteral("comSobreescribir"));
    c.chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen al finalizar"), ventana);
    c.chkResumen->setObjectName(QStringLiteral("chkResumen"));
    c.chkResumen->setChecked(true);
    c.btnProcesar = new QPushButton(QStringLiteral("&Procesar"), ventana);
    c.btnProcesar->setObjectName(QStringLiteral("btnProcesar"));
    c.btnCerrar = new QPushButton(QStringLiteral("&Salir"), ventana);
    c.btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    c.pbTraspaso = new QProgressBar(ventana);
    c.pbTraspaso->setObjectName(QStringLiteral("pbTraspaso"));
    c.pbTraspaso->setRange(0, 100);
    c.pbTraspaso->setVisible(false);
    c.filaBotones = new QHBoxLayout;
    c.filaBotones->addWidget(c.pbTraspaso, 1);
    c.filaBotones->addWidget(c.btnProcesar);
    c.filaBotones->addWidget(c.btnCerrar);
    return c;
}

// With que "clientes", 12 imported and 2 without a code, the lines added are "Total de clientes
// importados: 12" and "Total de clientes sin código, no importados: 2"; without the summary only
// the second appears.
QString MensajeFinImportacion(const QString& que, long cuenta, bool resumen, long sinCodigo) {
    QString texto = QStringLiteral("Importación finalizada correctamente.");
    const auto total = [&](const QString& cuales, long n) {
        texto += QLatin1Char('\n') + QStringLiteral("Total de ") + que + cuales + FormatearValor(db::Valor(static_cast<int>(n)));
    };
    if (resumen) total(QStringLiteral(" importados: "), cuenta);
    // Told whatever the summary box says: the user must know they are missing.
    if (sinCodigo > 0) total(QStringLiteral(" sin código, no importados: "), sinCodigo);
    return texto;
}
