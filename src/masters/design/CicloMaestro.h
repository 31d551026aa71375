#pragma once
// The record cycle every master window shares: one record of a table on show,
// changed, added, saved, cancelled, deleted, moved through, searched, ordered
// and duplicated, with the question before unsaved changes are dropped (the
// steps it shares with the document windows are CicloRegistro's). It knows
// the window only through VistaMaestro, so it runs without widgets.

#include "core/modFormato.h"
#include "masters/design/CamposMaestro.h"
#include "masters/design/CicloRegistro.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the cycle asks of its window: the controls of the record by index (0
// the code box, 1 the name box), the enabled states, the focus and the
// window's other tabs.
class VistaMaestro : public VistaRegistro {
public:
    virtual void MostrarPestanaGeneral() = 0;
    // Empties the other tabs, in their order.
    virtual void LimpiarPestanas() = 0;
    // Whether "orden codigo" shows pressed.
    virtual bool OrdenCodigoPulsado() const = 0;
    // Presses the order button of the order in force (after a cancelled change).
    virtual void PulsarOrden(bool codigo) { (void)codigo; }
    // A window that lists every record by code keeps its list in step: the
    // record shown, a record written (added or changed) and one deleted.
    virtual void RegistroMostrado(const QString& codigo) { (void)codigo; }
    virtual void RegistroEscrito(const QString& codigo, bool nuevo) {
        (void)codigo;
        (void)nuevo;
    }
    virtual void RegistroEliminado(const QString& codigo) { (void)codigo; }
};

// What a window puts into the design; each word of textos but the first and
// the last ends in a blank, and the first of the boxes is the code.
struct DatosMaestro : DatosRegistro {
    QList<qint32> codigosProtegidos;
    int anchoCodigo = 4;  // characters of a code typed for a duplicate
    // The box that must not be empty at any save (the name; a treasury row's date).
    int campoObligatorio = 1;
    // Boxes a save needs filled after that one; a duplicate does without them.
    QList<int> obligatoriosAlGuardar;
    // The box of the record's name, which the delete question and the list
    // tabs' titles name it by.
    int campoNombre = 1;
    // The box whose value positions a refresh in the second order.
    int campoOrden2 = 1;
    // The look-up's search field, when not the table's second field.
    QString campoBusqueda;
    // The search finds the chosen record by its key in either order (a
    // table whose second column is not what its second index orders).
    bool buscarPorClave = false;
    // The load shows the first record of the code order (else the last).
    bool cargarEnPrimero = false;
    // The duplicate's whole question, when not preguntaDuplicar + "of the" + "new" + noun.
    QString preguntaDuplicado;
    // The record's own rows in other tables, by the record's key: written
    // after the record and deleted before it, each inside the one
    // transaction of its save or delete, so that a refused row takes the
    // record back too. Unset: the record alone, without a transaction.
    std::function<void(const db::Valor& clave)> escribirFilas;
    std::function<void(const db::Valor& clave)> eliminarFilas;
    // A proposed code that is a number gets leading zeros to this many
    // digits, and one that is not a number is not proposed (0: as it comes).
    int cifrasPropuesta = 0;
    // The duplicate's prompt begins so; a typed code is a number only when
    // codigoDuplicadoNumerico (a text key takes any characters).
    QString preguntaDuplicar = QStringLiteral("Introduzca el código ");
    bool codigoDuplicadoNumerico = true;
    // A save of a stored record writes only the fields whose control differs
    // from what the show put there, so a value moved meanwhile by other work
    // (a document's stock) is never overwritten by the stale one on screen.
    bool escribirSoloCambiados = false;
};

// The words and the unsaved-changes question of a table whose noun is
// feminine ("familia ", "zona "): "de la ", "una ", "la ", "mostrada " ...
void PalabrasFemeninas(DatosMaestro& d, const QString& tabla, const QString& sustantivo);
// The same for a masculine noun ("empleado ", "representante "): "del ", "un ", "el " ...
void PalabrasMasculinas(DatosMaestro& d, const QString& tabla, const QString& sustantivo);
// A table of code, name and notes (boxes 0, 1 and 3) with such a noun, whose
// code 0 is never deleted.
DatosMaestro DatosConObservaciones(const QString& tabla, const QString& sustantivo, int anchoCodigo);

class CicloMaestro : public CicloRegistro {
public:
    CicloMaestro(VistaMaestro& vista, DatosMaestro datos);
    ~CicloMaestro() override;

    // The window's load: words and messages, the table in code order on its
    // last record, shown. Throws when the table cannot be opened.
    void Cargar();

    void inicializa_textos() override;
    // Empties the field controls; a window whose other controls keep their
    // state, or that clears more, gives its own.
    virtual void limpia_pestaña_general();
    void limpia_todo() override;
    // Copies the boxes into the edit buffer and updates; false (after the
    // report) when the record could not be written. A new record (added or
    // duplicated) gets every field.
    bool asigna_campos(bool nuevo = false);
    void guarda_registro() override;
    void orden_codigo();
    void orden_nombre();

    // Leaving the code box: an existing code typed while adding shows that record.
    void SalirDelCodigo();
    // Shows the record with that code (in code order); false when there is none.
    bool MostrarCodigo(const QString& codigo);

    // Quick add: the window closes after its first added record.
    void EstablecerAltaRapida(bool activa) { alta_rapida_ = activa; }
    bool EnAltaRapida() const { return alta_rapida_; }

    const std::array<QString, 10>& textos() const { return datos_.textos; }
    const QString& mensaje_guardar() const { return mensaje_guardar_; }
    bool hay_registros() const { return hayRegistros_; }
    bool anadiendo() const { return anadiendo_; }
    bool modificado() const { return modificado_; }
    bool Cerrada() const { return cerrada_; }
    db::Recordset& rs_fichero() { return tabla_; }
    bool OrdenPorCodigo() const;
    // The display code of the boxes shown with the record's currency
    // (formatoMoneda), whose decimals their figures are judged at; none by
    // default. A window whose amounts follow the record's currency gives it.
    virtual int MonedaMostrada() const { return kSinTipo; }
    // Controls made after the record was shown (a data tab on its first
    // use): they show it, or stay empty while adding or with no record.
    void CamposHechos(const std::vector<int>& indices);

protected:
    // Values a new record gets after its proposed code (none by default).
    virtual void ValoresNuevo() {}
    // The window's own checks of a save or duplicate, after the required
    // boxes and the figures (CifrasAdmitidas); false (after its message)
    // stops it with nothing written.
    virtual bool CamposValidos() { return true; }
    // A save's last step before it writes, after those checks: the window
    // may still change boxes (an edit like any other) or, false after its
    // message, stop the save with nothing written.
    virtual bool AntesDeGuardar() { return true; }
    // The mapping between controls and fields of DatosMaestro::campos; a
    // window whose field takes two boxes, or whose display depends on another
    // field, handles that field and leaves the others to these.
    virtual void MostrarCampos();
    virtual void MostrarCampo(const CampoMaestro& c, const db::Valor& valor);
    virtual void AsignarCampo(const CampoMaestro& c);
    // After the fields of a stored record are shown and the window is in the
    // shown state (a picture whose failure is reported last).
    virtual void DespuesDeMostrar() {}
    // The window's controls beyond the fields, as a cleared window has them.
    virtual void LimpiarOtros() {}
    // The code a new record is proposed.
    QString CodigoPropuesto() const;

    VistaMaestro& vista_;
    DatosMaestro datos_;

private:
    const DatosRegistro& Comunes() const override { return datos_; }
    void MostrarRegistro() override;
    void AnadirRegistro() override;
    void EliminarRegistro() override;
    void BuscarRegistro(const QString& codigo, const QString& nombre) override;
    void DuplicarRegistro() override;
    void AbrirTabla() override;
    std::vector<int> CajasClave() const override;
    std::optional<db::Valor> ClaveActualizar() const override;
    QStringList EstadoAlta() const;
    // The new record holds something beyond its proposed code and defaults.
    bool AltaTocada() const;
    QString IndiceTabla(int n) const;  // 1 the code index, 2 the name index
    bool ClaveNumerica() const;
    std::optional<db::Valor> Clave(const QString& texto) const;
    db::Valor ClaveEscrita(const QString& texto) const;
    void OrdenarPor(int indice, bool pulsado);
    bool ComprobarObligatorios(bool alGuardar);
    // The value a box stands for in its field's type (a date box a date).
    db::Valor ValorDeCaja(int indice) const;

    QString mensaje_guardar_;
    QList<qint32> codigos_protegidos_;
    QStringList estado_alta_;  // the new record's controls as anade_registro left them
    QStringList estado_mostrado_;  // every field's control as the last show left it
    bool alta_rapida_ = false;
};
