#pragma once
// The employees, table [Empleados]: address, NIF, seniority, affiliation and
// registration, hourly price (which the work reports take), picture, bank
// account with its IBAN prefix and notes, with the employee's statistics,
// monthly figures and documents: what his work reports are worth against
// what he has been paid.

#include "masters/design/frmMaestro.h"

#include <QString>

class FichaPersona;
class PestanaAcumulados;
class PestanaDocumentos;
class PestanaEstadisticas;
class QLabel;
class QPushButton;
class QToolButton;

namespace empleados {

// The boxes of bdCampo by their field (there are no boxes 2 and 14).
enum Caja {
    kCodigo = 0, kNombre = 1, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6, kPais = 7,
    kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kNIF = 12, kAntiguedad = 13, kRegistro = 15,
    kPrecioHora = 16, kAfiliacion = 17, kArchivoImagen = 18, kObservaciones = 19, kBanco = 20, kDomicilioBanco = 21,
    kCodigoPostalBanco = 22, kPoblacionBanco = 23, kProvinciaBanco = 24, kPaisBanco = 25, kEntidad = 26,
    kSucursal = 27, kDC = 28, kCuenta = 29, kIBAN = 48,
};

}  // namespace empleados

// What the window puts into the master-window design.
DatosMaestro DatosEmpleados();

class frmEmpleados : public frmMaestro {
    Q_OBJECT
public:
    explicit frmEmpleados(QWidget* padre = nullptr);
    // Registers "frmEmpleados" in the window registry.
    static void Registrar();

    QToolButton* btnAbrir_18 = nullptr;
    QToolButton* btnEditar_18 = nullptr;
    QLabel* ImagenEmpleado = nullptr;
    QLabel* etiEuro_16 = nullptr;  // the hourly price in the other currency
    QPushButton* btnAnotaciones = nullptr;
    QPushButton* cmdCalculoIban = nullptr;
    PestanaEstadisticas* Estadisticas = nullptr;
    PestanaAcumulados* Acumulados = nullptr;
    PestanaDocumentos* Documentos = nullptr;

    FichaPersona* Persona = nullptr;  // the picture, notes and IBAN buttons

    // The event layer, callable by tests as the user's actions are.
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;

    // VistaMaestro: the window's own controls go with the record's.
    void HabilitarTodo(bool habilitado) override;

protected:
    void bdCampo_LostFocus(int indice) override;
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;

private:
    void PrecioCambiado();
};
