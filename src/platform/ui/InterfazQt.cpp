/*
 * Shows the questions as real Qt dialogs and turns what the user does into the program's own
 * types. Each dialog opens over the active window and holds the caller until it is closed. File
 * filters pass through FiltroQt, and fonts through QFontDe and FuenteDe. Cancelling a choice of
 * printer or font leaves the caller's values as they were. The waiting pointer is Qt's
 * application-wide override cursor, which message boxes cover with an arrow while they are open.
 */
#include "platform/ui/InterfazQt.h"
#include "platform/ui/PreguntaQt.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCheckBox>

namespace ui {

namespace {

// Null when none of the program's windows is active; the dialog then opens without a parent.
QWidget* Padre() { return QApplication::activeWindow(); }

QString SaltosDeLinea(QString t) {
    // The pairs go first: otherwise "\r\n" would become two line breaks. "a\r\nb\rc" ends as
    // "a\nb\nc".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

}  // namespace

Respuesta InterfazQt::Mensaje(const QString& texto, Botones botones, Icono icono, const QString& titulo) {
    QMessageBox caja(Padre());
    caja.setWindowTitle(titulo);
    caja.setText(SaltosDeLinea(texto));
    switch (icono) {
    case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
    }
    QPushButton* aceptar = nullptr;
    QPushButton* si = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancelar = nullptr;
    switch (botones) {
    case Botones::Aceptar:
        aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        caja.setDefaultButton(aceptar);
        // With a single button, Esc or closing the box counts as Aceptar.
        caja.setEscapeButton(aceptar);
        break;
    case Botones::SiNo:
    case Botones::SiNoDefectoNo:
        si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        caja.setDefaultButton(botones == Botones::SiNo ? si : no);
        // There is no cancel button here, so Esc or closing the box counts as No, whichever button
        // is the default.
        caja.setEscapeButton(no);
        break;
    case Botones::SiNoCancelar:
        si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        caja.setDefaultButton(si);
        // Esc or closing the box counts as Cancelar, never as No.
        caja.setEscapeButton(cancelar);
        break;
    }
    // The pointer must not stay an hourglass over a question.
    const bool conEspera = QApplication::overrideCursor() != nullptr;
    // Qt stacks override cursors: the arrow goes on top of the hourglass, and taking off that one
    // alone after the box closes brings the hourglass back.
    if (conEspera) QApplication::setOverrideCursor(Qt::ArrowCursor);
    caja.exec();
    if (conEspera) QApplication::restoreOverrideCursor();
    QAbstractButton* pulsado = caja.clickedButton();
    if (pulsado == si) return Respuesta::Si;
    if (pulsado == no) return Respuesta::No;
    if (pulsado == cancelar) return Respuesta::Cancelar;
    if (botones == Botones::SiNoCancelar) return Respuesta::Cancelar;
    if (botones == Botones::SiNo || botones == Botones::SiNoDefectoNo) return Respuesta::No;
    return Respuesta::Aceptar;
}

QString InterfazQt::Entrada(const QString& pregunta, const QString& titulo, const QString& defecto) {
    QInputDialog d(Padre());
    d.setWindowTitle(titulo);
    d.setLabelText(SaltosDeLinea(pregunta));
    d.setTextValue(defecto);
    d.setOkButtonText(QStringLiteral("Aceptar"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    // Looked up after the label and button texts are set, as the input dialog builds its inner
    // widgets on demand. If no button box is found, the dialog is still shown, without this step.
    if (auto* botones = d.findChild<QDialogButtonBox*>())
        TeclasPregunta(&d, botones->button(QDialogButtonBox::Ok), botones->button(QDialogButtonBox::Cancel));
    // Cancelling and accepting an empty field both give an empty text, so a caller cannot tell
    // them apart with isEmpty().
    if (d.exec() != QDialog::Accepted) return QString();
    return d.textValue();
}

ResultadoFichero InterfazQt::AbrirFichero(const QString& titulo, const QString& filtro, const QString& inicial) {
    QString f = QFileDialog::getOpenFileName(Padre(), titulo, inicial, FiltroQt(filtro));
    // Qt gives an empty path on cancel, and aceptado is derived from that.
    return {!f.isEmpty(), f};
}

ResultadoFichero InterfazQt::GuardarFichero(const QString& titulo, const QString& filtro, const QString& inicial) {
    // Qt's dialog itself asks before an existing file is chosen for overwriting. The path is
    // returned as Qt gives it, with no extension added here.
    QString f = QFileDialog::getSaveFileName(Padre(), titulo, inicial, FiltroQt(filtro));
    return {!f.isEmpty(), f};
}

ResultadoFichero InterfazQt::ElegirCarpeta(const QString& titulo, const QString& inicial) {
    QString f = QFileDialog::getExistingDirectory(Padre(), titulo, inicial);
    return {!f.isEmpty(), f};
}

bool InterfazQt::ElegirImpresora(const QStringList& impresoras, int& elegida, bool& apaisado) {
    QDialog d(Padre());
    d.setWindowTitle(QStringLiteral("Configurar impresión"));
    // The layout and the widgets belong to the dialog, which lives on the stack, so they are all
    // freed on every return.
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(new QLabel(QStringLiteral("Impresora:"), &d));
    auto* lista = new QComboBox(&d);
    lista->addItems(impresoras);
    // A position outside the list, such as -1 for none chosen yet, leaves the first printer
    // selected.
    if (elegida >= 0 && elegida < impresoras.size()) lista->setCurrentIndex(elegida);
    lay->addWidget(lista);
    auto* horizontal = new QCheckBox(QStringLiteral("Horizontal"), &d);
    horizontal->setChecked(apaisado);
    lay->addWidget(horizontal);
    auto* botones = new QDialogButtonBox(&d);
    botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    lay->addWidget(botones);
    if (d.exec() != QDialog::Accepted) return false;
    // The caller's values are written only once the dialog is accepted; with an empty list the
    // position is -1.
    elegida = lista->currentIndex();
    apaisado = horizontal->isChecked();
    return true;
}

bool InterfazQt::ElegirFuente(Fuente& fuente) {
    bool ok = false;
    // The dialog starts on the family the font is drawn in, so "Arial" may open as "Liberation
    // Sans", and accepting stores that name.
    const QFont f = QFontDialog::getFont(&ok, QFontDe(fuente), Padre(), QStringLiteral("Fuente"));
    if (!ok) return false;
    // The font dialog gives no colour, so the previous one is carried over.
    fuente = FuenteDe(f, fuente.color);
    return true;
}

void InterfazQt::EstablecerPuntero(Puntero p) {
    if (p == Puntero::Espera) {
        // Repeated requests put in only one hourglass.
        if (puntero_ != Puntero::Espera) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    puntero_ = p;
}

void InterfazQt::Pitido() { QApplication::beep(); }

}  // namespace ui
