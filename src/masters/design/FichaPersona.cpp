/*
 * Gives a person's window its picture preview, file, notes and IBAN buttons, and the checks run
 * when a box is left. The boxes stay in frmMaestro: this helper holds only their indices in
 * cajas_, and reads and writes them through the window by index. Button clicks come in through
 * Boton or BotonLateral, double clicks through eventFilter, and left boxes through CampoDejado,
 * which tries the picture, then the address, then the bank account.
 */
#include "masters/design/FichaPersona.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "gui/modAperturas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modImagenes.h"
#include "masters/design/frmMaestro.h"
#include "masters/design/ImagenFicha.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace {

// A push button beside the boxes that takes no focus; its click runs under the error trap.
template <typename B>
B* Boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& consejo, std::function<void()> accion) {
    auto* b = new B(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    if (!consejo.isEmpty()) b->setToolTip(consejo);
    b->setFocusPolicy(Qt::NoFocus);
    // The lambda keeps its own copy of accion, since the parameter is gone once Boton returns.
    // With padre as context, the connection ends when the window is destroyed.
    QObject::connect(b, &B::clicked, padre, [accion] { Proteger(accion); });
    return b;
}

}  // namespace

// The helper and its controls are children of the window, so Qt's parent ownership destroys them
// with it and nothing here deletes them.
FichaPersona::FichaPersona(frmMaestro& ventana, Cajas cajas, const QString& nombreImagen, const QString& consejoImagen)
    : QObject(&ventana), ventana_(ventana), cajas_(std::move(cajas)) {
    btnAbrir_18 = BotonLateral(&ventana, QStringLiteral("btnAbrir_18"), QStringLiteral("..."), QStringLiteral("Busca un archivo de imagen"),
                               [this] { btnAbrir_Click(); });
    btnEditar_18 = BotonLateral(&ventana, QStringLiteral("btnEditar_18"), QStringLiteral("Editar"),
                                QStringLiteral("Edita el archivo de imagen"), [this] { btnEditar_Click(); });
    btnAnotaciones = Boton<QPushButton>(&ventana, QStringLiteral("btnAnotaciones"), QStringLiteral("Ano&taciones (F10)"), QString(),
                                        [this] { btnAnotaciones_Click(); });
    cmdCalculoIban = Boton<QPushButton>(&ventana, QStringLiteral("cmdCalculoIban"), QStringLiteral("Calcular IBAN"), QString(),
                                        [this] { cmdCalculoIban_Click(); });
    Imagen = CrearVistaImagen(&ventana, nombreImagen, consejoImagen);
    // Its double click is this helper's, not the window's.
    Imagen->removeEventFilter(&ventana);
    Imagen->installEventFilter(this);
}

// The e-mail box must already be in bdCampo. Calling this again adds no second filter: Qt keeps
// one entry per filter object.
void FichaPersona::MarcarCorreo() {
    QWidget* correo = ventana_.bdCampo.at(cajas_.email);
    correo->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    correo->setCursor(Qt::PointingHandCursor);
    correo->installEventFilter(this);
}

bool FichaPersona::MostrarImagen(const QString& fichero) { return CargarImagen(Imagen, fichero); }

void FichaPersona::btnAbrir_Click() {
    const QString fichero = ElegirArchivoImagen(ventana_.Texto(cajas_.archivoImagen));
    // An empty path leaves both the box and the preview as they were.
    if (fichero.isEmpty()) return;
    ventana_.PonerTexto(cajas_.archivoImagen, fichero);
    ventana_.Enfocar(cajas_.archivoImagen);
    // The preview is refreshed at once, without waiting for the box to be left.
    MostrarImagenFicha(Imagen, fichero);
}

void FichaPersona::btnEditar_Click() { EditarArchivoImagen(ventana_.Texto(cajas_.archivoImagen)); }

void FichaPersona::btnAnotaciones_Click() { ventana_.AbrirAnotacionesFicha(cajas_.tabla, ventana_.Texto(0)); }

void FichaPersona::cmdCalculoIban_Click() {
    const auto t = [&](int i) { return ventana_.Texto(i); };
    // The four boxes are joined in this order with no padding: "1234", "5678", "90" and
    // "1234567890" give "12345678901234567890", while a short box shifts every digit after it.
    // With no result the IBAN box keeps its text.
    if (const auto iban = PedirPrefijoIban(t(cajas_.entidad) + t(cajas_.sucursal) + t(cajas_.dc) + t(cajas_.cuenta)))
        ventana_.PonerTexto(cajas_.iban, *iban);
}

void FichaPersona::Habilitar(bool habilitado) {
    // The IBAN button too: with no record on show it would write into no record.
    for (QWidget* w : std::initializer_list<QWidget*>{btnAbrir_18, btnEditar_18, Imagen, btnAnotaciones, cmdCalculoIban})
        w->setEnabled(habilitado);
}

bool FichaPersona::Tecla(int tecla, Qt::KeyboardModifiers mayusculas) {
    // Taken, not passed on: a key the box ignores comes back to the window
    // from its parent, and would open the notes twice.
    if (mayusculas != Qt::NoModifier || tecla != Qt::Key_F10) return false;
    btnAnotaciones_Click();
    return true;
}

bool DomicilioDejado(frmMaestro& ventana, const CajasDomicilio& cajas, int indice) {
    // Without this guard an index of -1 would equal an absent codigoPostalBanco, also -1, and be
    // used to look up a box.
    if (indice < 0) return false;
    if (indice == cajas.codigoPostal || indice == cajas.codigoPostalBanco) {
        const int provincia = indice == cajas.codigoPostal ? cajas.provincia : cajas.provinciaBanco;
        // A postal code with no province box (-1) fills nothing, yet still counts as handled.
        if (provincia >= 0) ProvinciaSiSeComprueba(ventana.bdCampo.at(indice), ventana.bdCampo.at(provincia));
        return true;
    }
    if (indice == cajas.nif) {
        NIFSiSeComprueba(qobject_cast<QLineEdit*>(ventana.bdCampo.at(indice)));
        return true;
    }
    return false;
}

void FichaPersona::CampoDejado(int indice) {
    if (indice == cajas_.archivoImagen) {
        MostrarImagenFicha(Imagen, ventana_.Texto(indice));
        return;
    }
    if (DomicilioDejado(ventana_, cajas_.domicilio, indice)) return;
    if (indice == cajas_.entidad || indice == cajas_.sucursal || indice == cajas_.dc || indice == cajas_.cuenta) {
        const auto t = [&](int i) { return ventana_.Texto(i); };
        // Leaving any of the four boxes runs this, the check digits' own included. That box is
        // passed as a widget, the other three as text. Under Omitir, a failure does not stop the
        // leaving of the box.
        Omitir([&] {
            DigitoControlCuenta(qobject_cast<QLineEdit*>(ventana_.bdCampo.at(cajas_.dc)), t(cajas_.entidad), t(cajas_.sucursal),
                                t(cajas_.cuenta));
        });
    }
}

bool FichaPersona::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Imagen) Omitir([&] { btnEditar_Click(); });
        else if (o == ventana_.bdCampo.at(cajas_.email))
            Omitir([&] { AbrirConShell(QStringLiteral("mailto:") + ventana_.Texto(cajas_.email)); });
    }
    // The base filter returns false, so the double click also reaches the control and the e-mail
    // box keeps its usual word selection.
    return QObject::eventFilter(o, e);
}
