#pragma once
// The works, table [Obras]: the jobs done for clients and the cost centres
// of the documents, reports and treasury rows booked to them, with the
// work's statistics and two balances, its monthly figures and the list of
// everything booked to it.

#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/design/frmMaestro.h"

#include <QString>

class PestanaDocumentos;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace obras {

// The boxes of bdCampo by their field (there are no boxes 15 to 17).
enum Caja {
    kCodigo = 0, kNombre = 1, kCliente = 2, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6, kPais = 7,
    kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kFechaInicio = 12, kPersonaContacto = 13, kRazonSocial = 14,
    kArchivoImagen = 18, kObservaciones = 19,
};

}  // namespace obras

// What the window puts into the master-window design.
DatosMaestro DatosObras();
// The work's tabs without widgets: its statistics and monthly figures.
DefinicionEstadisticas EstadisticasObra(const VinculoFicha& vinculo);
DefinicionAcumulados AcumuladosObra(const VinculoFicha& vinculo);

class frmObras : public frmMaestro {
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
    PestanaEstadisticas* Estadisticas = nullptr;  // "&Estadísticas"
    PestanaAcumulados* Acumulados = nullptr;      // "&Acumulados"
    PestanaDocumentos* Documentos = nullptr;      // "&Documentos"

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
    // False (after the report) when the file cannot be read as a picture.
    bool MostrarImagen(const QString& fichero);

protected:
    void bdCampo_LostFocus(int indice) override;
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool cerrando_ = false;  // the focus leaving the boxes as the window closes checks nothing
};
