#pragma once
// The works, table [Obras]: the jobs done for clients and the cost centres
// of the documents, reports and treasury rows booked to them, with the
// work's statistics and two balances, its monthly figures and the list of
// everything booked to it.

#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/design/frmMaestro.h"
#include "masters/works/CicloObras.h"

#include <QString>

class PestanaDocumentos;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// The work's tabs without widgets: its statistics and monthly figures.
DefinicionEstadisticas EstadisticasObra(const VinculoFicha& vinculo);
DefinicionAcumulados AcumuladosObra(const VinculoFicha& vinculo);

class frmObras : public frmMaestro, public VistaImagen {
    Q_OBJECT
public:
    explicit frmObras(QWidget* padre = nullptr);
    // Registers "frmObras" in the window registry.
    static void Registrar();

    QLabel* etiNombre_2 = nullptr;  // the client's name
    QToolButton* btnBuscar_2 = nullptr;
    QToolButton* btnAbrir_18 = nullptr;
    QToolButton* btnEditar_18 = nullptr;
    QLabel* ImagenObra = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    QTimer* timerBuscar = nullptr;
    PestanaPorNombre<PestanaEstadisticas> Estadisticas; // "&Estadísticas"
    PestanaPorNombre<PestanaAcumulados> Acumulados; // "&Acumulados"
    PestanaPorNombre<PestanaDocumentos> Documentos; // "&Documentos"

    // The event layer, callable by tests as the user's actions are.
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    void btnBuscar_Click();
    void btnAnotaciones_Click();
    void btnAbrir_Click();
    void btnEditar_Click();

    // VistaMaestro: the window's own controls go with the record's.
    void HabilitarTodo(bool habilitado) override;
    void LimpiarPestanas() override;

    // The client's name, as the display sets it.
    void MostrarCliente();
    // VistaImagen: the preview, as the cycle shows it (it reports a failure).
    bool MostrarImagen(const QString& fichero) override;

protected:
    void bdCampo_LostFocus(int indice) override;
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool cerrando_ = false;  // the focus leaving the boxes as the window closes checks nothing
};
