#pragma once
// The sales agents, table [Representantes]: identity, address, commission and
// the base it applies to, start date, picture, bank account with its IBAN
// prefix and notes, with the commissions earned on the invoices and notes
// that name the agent against the payments made to him: statistics, monthly
// figures and the list of documents.

#include "masters/agents/CicloRepresentantes.h"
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
    PestanaPorNombre<PestanaEstadisticas> Estadisticas; // "&Estadísticas"
    PestanaPorNombre<PestanaAcumulados> Acumulados; // "&Acumulados"
    PestanaPorNombre<PestanaDocumentos> Documentos; // "&Documentos"

    FichaPersona* Persona = nullptr;  // the picture, notes and IBAN buttons

    // The event layer, callable by tests as the user's actions are.
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;

    // VistaMaestro: the window's own controls go with the record's.
    void HabilitarTodo(bool habilitado) override;

protected:
    void bdCampo_LostFocus(int indice) override;
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
};
