#pragma once
// The sales agents, table [Representantes]: identity, address, commission and
// the base it applies to, start date, picture, bank account with its IBAN
// prefix and notes, with the commissions earned on the invoices and notes
// that name the agent against the payments made to him: statistics, monthly
// figures and the list of documents.

#include "masters/design/frmMaestro.h"

#include <QString>

class FichaPersona;
class PestanaAcumulados;
class PestanaDocumentos;
class PestanaEstadisticas;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace representantes {

// The boxes of bdCampo by their field (there are no boxes 2, 12, 16 and 17).
enum Caja {
    kCodigo = 0, kNombre = 1, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6, kPais = 7,
    kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kNIF = 13, kComision = 14, kAntiguedad = 15,
    kArchivoImagen = 18, kObservaciones = 19, kBanco = 20, kDomicilioBanco = 21, kCodigoPostalBanco = 22,
    kPoblacionBanco = 23, kEntidad = 24, kSucursal = 25, kDC = 26, kCuenta = 27, kIBAN = 48,
    // The commission's base, beside the boxes in DatosMaestro::campos.
    kAplicar = 60,
};

}  // namespace representantes

// What the window puts into the master-window design.
DatosMaestro DatosRepresentantes();

class frmRepresentantes : public frmMaestro {
    Q_OBJECT
public:
    explicit frmRepresentantes(QWidget* padre = nullptr);
    // Registers "frmRepresentantes" in the window registry.
    static void Registrar();

    QComboBox* comAplicar = nullptr;
    QToolButton* btnAbrir_18 = nullptr;
    QToolButton* btnEditar_18 = nullptr;
    QLabel* ImagenRepresentante = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    QPushButton* cmdCalculoIban = nullptr;
    PestanaEstadisticas* Estadisticas = nullptr;  // "&Estadísticas"
    PestanaAcumulados* Acumulados = nullptr;      // "&Acumulados"
    PestanaDocumentos* Documentos = nullptr;      // "&Documentos"

    FichaPersona* Persona = nullptr;  // the picture, notes and IBAN buttons

    // The event layer, callable by tests as the user's actions are.
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;

    // VistaMaestro: the window's own controls go with the record's.
    void HabilitarTodo(bool habilitado) override;

protected:
    void bdCampo_LostFocus(int indice) override;
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
};
