#pragma once
// What the master windows of a person (an employee, a sales agent) share
// beside their boxes: the picture preview with its file buttons, the notes
// and IBAN buttons, the e-mail box opened by a double click, the account's
// check digits when a bank box is left, and F10 for the notes. The window
// makes its boxes and lays these controls out.

#include "masters/design/ImagenFicha.h"

#include <QObject>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class frmMaestro;

// The boxes of an address that are checked as they are left: a postal code
// fills its province, the NIF gets its letter checked (each when the options
// ask). A bank address without a province box gives -1 for both of its own.
struct CajasDomicilio {
    int codigoPostal, provincia, nif;
    int codigoPostalBanco = -1, provinciaBanco = -1;
};
// The check of the box left, if it is one of them; true when it was.
bool DomicilioDejado(frmMaestro& ventana, const CajasDomicilio& cajas, int indice);

class FichaPersona : public QObject, public VistaImagen {
    Q_OBJECT
public:
    // The record's boxes these controls work on, and the table the notes belong to.
    struct Cajas {
        QString tabla;
        int archivoImagen, email, entidad, sucursal, dc, cuenta, iban;
        CajasDomicilio domicilio;
    };
    // nombreImagen, consejoImagen: the preview's name and tooltip
    // ("ImagenEmpleado", "Vista previa de la imagen del empleado").
    FichaPersona(frmMaestro& ventana, Cajas cajas, const QString& nombreImagen, const QString& consejoImagen);

    QToolButton* btnAbrir_18 = nullptr;
    QToolButton* btnEditar_18 = nullptr;
    QLabel* Imagen = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    QPushButton* cmdCalculoIban = nullptr;

    // Blue and underlined, with a hand pointer: a double click mails to it.
    void MarcarCorreo();
    // VistaImagen: the preview, as the cycle shows it (it reports a failure).
    bool MostrarImagen(const QString& fichero) override;
    void btnAbrir_Click();
    void btnEditar_Click();
    void btnAnotaciones_Click();
    void cmdCalculoIban_Click();
    // The window's enabling, the IBAN button's included.
    void Habilitar(bool habilitado);
    // F10 without modifiers opens the notes; true when the key was taken.
    bool Tecla(int tecla, Qt::KeyboardModifiers mayusculas);
    // Leaving a box: the picture of its file, the address checks, the check
    // digits of the account.
    void CampoDejado(int indice);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    frmMaestro& ventana_;
    Cajas cajas_;
};
