#pragma once
// The print-format designer: one format of [Formatos Impresion Documentos]
// at a time, its page boxes, its class, and the items of its three areas
// in the grids of the tabs Cabecera, Detalle and Pie, kept by the master
// record cycle. A format's row and its items are saved and deleted as one;
// the preview and the test print hand the stored format and the class's
// last record to the HTML and printer engines.

#include "masters/design/frmMaestro.h"
#include "printing/modFormatoImpresion.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;
class RejillaEditable;

class frmFormatosImpresion : public frmMaestro {
    Q_OBJECT
public:
    explicit frmFormatosImpresion(QWidget* padre = nullptr);
    // Registers "frmFormatosImpresion" in the window registry.
    static void Registrar();

    QComboBox* comFichero = nullptr;
    QCheckBox* chkTamano = nullptr;  // "chkTamaño"
    QCheckBox* chkDetalle = nullptr;
    RejillaEditable* gridCabecera = nullptr;
    RejillaEditable* gridDetalle = nullptr;
    RejillaEditable* gridPie = nullptr;
    // The grids' editors, hidden until a cell is edited.
    QComboBox* comCampo = nullptr;
    QComboBox* comAlineacion = nullptr;
    QComboBox* comFuente = nullptr;
    QComboBox* comSiNo = nullptr;
    QComboBox* comColor = nullptr;
    QToolButton* btnAbrir = nullptr;
    QToolButton* btnEditar = nullptr;
    // Each grid's row buttons, on its tab.
    QPushButton* btnCabNuevo = nullptr;
    QPushButton* btnDetNuevo = nullptr;
    QPushButton* btnPieNuevo = nullptr;
    QPushButton* btnCabEliminar = nullptr;
    QPushButton* btnDetEliminar = nullptr;
    QPushButton* btnPieEliminar = nullptr;

    RejillaEditable* Rejilla(AreaFormato area) const;
    // The rows of an area's grid as display texts.
    formatos::ItemsArea Filas(AreaFormato area) const;
    void PonerFilas(AreaFormato area, const formatos::ItemsArea& filas);

    // The event layer.
    void comFichero_Click();
    void vista_previa();
    void prueba_impresion();
    void btnAbrir_Click();
    void btnEditar_Click();
    void toolFichero_ButtonClick(const QString& clave) override;
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    bool ReclamaTecla(int tecla, Qt::KeyboardModifiers mayusculas) const override;
    // An editor open over a grid stores its value into the cell it was opened on.
    void ConfirmarEditores();
    QString Pista(int posicion) const override;

    // VistaMaestro.
    void HabilitarTodo(bool habilitado) override;
    void LimpiarPestanas() override;

    // The area of a tab of tabFichero.
    static AreaFormato AreaDePestana(int pestana);

protected:
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    void bdCampo_LostFocus(int indice) override;

private:
    friend class CicloFormatos;
    void inicio_rejilla(RejillaEditable* rejilla);
    void VaciarRejilla(RejillaEditable* rejilla);
    RejillaEditable* CrearRejilla(const QString& nombre, AreaFormato area);
    // The grids' row routines.
    void nueva_linea_cabecera() { NuevaLinea(AreaFormato::Cabecera); }
    void nueva_linea_detalle() { NuevaLinea(AreaFormato::Detalle); }
    void nueva_linea_pie() { NuevaLinea(AreaFormato::Pie); }
    void elimina_linea_cabecera() { EliminaLinea(AreaFormato::Cabecera); }
    void elimina_linea_detalle() { EliminaLinea(AreaFormato::Detalle); }
    void elimina_linea_pie() { EliminaLinea(AreaFormato::Pie); }
    void NuevaLinea(AreaFormato area);
    void EliminaLinea(AreaFormato area);
    QPushButton* BotonNuevo(AreaFormato area) const;
    // The area of the tab shown.
    AreaFormato AreaMostrada() const;
    // Shows the shown record's own parts: the check boxes, the usable tabs, the items.
    void MostrarFormato(const db::Recordset& rs);
    void AvisoSinRegistros(const QString& clase, const QString& accion);
};
