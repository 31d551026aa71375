/*
 * Builds the about box once and shares that one instance with the rest of the program. The
 * constructor places its controls at fixed pixel positions, takes the title from the running
 * executable's file name and the version from build constants, and moves everything under the
 * description by one common offset when that text needs more height. The static helpers make the
 * two texts and touch no window.
 */
#include "shell/frmAcerca.h"

#include "core/Opciones.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

frmAcerca& frmAcerca::Instancia() {
    // Created on the first call and never deleted, so the reference stays good until the process
    // ends. The first call has to come after QApplication exists, since no widget can be built
    // before it.
    static frmAcerca* instancia = new frmAcerca;
    return *instancia;
}

QString frmAcerca::TextoVersion(int mayor, int menor, int revision) {
    // The numbers go in by position and without padding: 2, 0 and 15 give "Versión 2.0.15".
    return QStringLiteral("Versión %1.%2.%3").arg(mayor).arg(menor).arg(revision);
}

QString frmAcerca::NombrePrograma(const QString& carpeta, const QString& nombreBase) {
    QString ruta = carpeta;
    // A folder with or without its final slash leads to the same path.
    if (!ruta.endsWith(QLatin1Char('/'))) ruta += QLatin1Char('/');
    const QFileInfo fi(ruta + nombreBase);
    return fi.exists() ? fi.fileName() : QString();
}

frmAcerca::frmAcerca() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAcerca"));
    setWindowTitle(QStringLiteral("Acerca de ") + kTituloAplicacion);
    const QIcon icono = style()->standardIcon(QStyle::SP_ComputerIcon);
    setWindowIcon(icono);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(icono.pixmap(32, 32));
    picIcon->setGeometry(16, 16, 32, 32);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(70, 16, 289, 32);
    // Derived from the label's own font, so the title keeps its proportion to the desktop's font
    // size.
    QFont grande = lblTitle->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    lblTitle->setFont(grande);
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    lblTitle->setText(NombrePrograma(QCoreApplication::applicationDirPath(), programa.fileName()));

    lblVersion = new QLabel(TextoVersion(BREVANTILO_VERSION_MAYOR, BREVANTILO_VERSION_MENOR, BREVANTILO_VERSION_REVISION), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(70, 54, 289, 15);

    lblDescription = new QLabel(QStringLiteral("Gestión del taller de carpintería: ficheros maestros, ventas, compras, "
                                               "tesorería, impresión de documentos y enlaces con bancos y contabilidad."),
                                this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    // The description takes the lines today's font needs; what lies below it
    // moves down as much.
    const int alto = std::max(48, lblDescription->heightForWidth(289));
    // The positions below assume a description 48 pixels high. A text that needs 64 gives a bajada
    // of 16: the line at 126 goes to 142 and the window grows from 212 to 228. A shorter text
    // leaves bajada at 0.
    const int bajada = alto - 48;
    lblDescription->setGeometry(70, 75, 289, alto);

    for (int i = 0; i < 2; ++i) {
        auto* linea = new QFrame(this);
        linea->setObjectName(QStringLiteral("Line1_%1").arg(i));
        linea->setFrameShape(QFrame::HLine);
        linea->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Plain);
        linea->setGeometry(6, 126 + i + bajada, 391, 2);
        // Only the sunken line is seen; the plain one lies a pixel lower and stays hidden.
        if (i == 1) linea->hide();
    }

    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(307, 157 + bajada, 83, 20);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);  // Esc rejects, which closes too

    eti = new QLabel(this);
    eti->setObjectName(QStringLiteral("eti"));
    // Without wrapping, the label's size hint follows the full width of its text.
    eti->setWordWrap(false);
    eti->hide();
    picCaptura = new QLabel(this);
    picCaptura->setObjectName(QStringLiteral("picCaptura"));
    picCaptura->hide();
    picVentana = new QLabel(this);
    picVentana->setObjectName(QStringLiteral("picVentana"));
    picVentana->hide();

    setFixedSize(404, 212 + bajada);
    CentrarEnPantalla(this);
}

// The desktop has no system information tool of its own to start.
void frmAcerca::StartSysInfo() {
    Mensaje(QStringLiteral("La información del sistema no está disponible en este equipo."), ui::Botones::Aceptar, ui::Icono::Ninguno,
            kTituloAplicacion);
}
