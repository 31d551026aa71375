#pragma once
// The employees, table [Empleados]: address, NIF, seniority, affiliation and
// registration, hourly price (which the work reports take), picture, bank
// account with its IBAN prefix and notes, with the employee's statistics,
// monthly figures and documents: what his work reports are worth against
// what he has been paid.

#include "masters/design/frmMaestro.h"
#include "masters/employees/CicloEmpleados.h"

#include <QString>

class FichaPersona;
class PestanaAcumulados;
class PestanaDocumentos;
class PestanaEstadisticas;
class QLabel;
class QPushButton;
class QToolButton;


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
    PestanaPorNombre<PestanaEstadisticas> Estadisticas;
    PestanaPorNombre<PestanaAcumulados> Acumulados;
    PestanaPorNombre<PestanaDocumentos> Documentos;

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
