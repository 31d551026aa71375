#pragma once
// The dated notes of one record of a master table (an article, client,
// supplier, agent, work or employee), kept in [Anotaciones] and edited in a
// two-column grid in place. One instance for the run, modal: the master
// window opens it through AbrirAnotaciones (gui/modAperturas).

#include "core/CicloRejilla.h"
#include "gui/DialogoModal.h"
#include "utilities/modAnotaciones.h"

#include <QPointer>
#include <array>

class QLabel;
class QPushButton;
class QToolBar;
class RejillaEditable;

class frmAnotaciones : public DialogoModal, public UnaInstancia<frmAnotaciones>, public CicloRejilla {
    Q_OBJECT
    Q_PROPERTY(QString fichero MEMBER fichero)
    Q_PROPERTY(QString codigo MEMBER codigo)

public:
    explicit frmAnotaciones(QWidget* parent = nullptr);
    static void Registrar();

    QString fichero;  // the master table, one of the six that keep notes
    QString codigo;   // the record's code as its window shows it

    QToolBar* toolFichero = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    std::array<QLabel*, 2> etiNombre{};  // 0 the code, 1 the record's name
    RejillaEditable* gridArticulos = nullptr;
    QPushButton *btnArtNuevo = nullptr, *btnArtEliminar = nullptr;

    // The commands, callable by tests as the user's actions are (with
    // CicloRejilla's guarda_registro and cancela_registro).
    void nueva_anotacion();
    void elimina_anotacion();
    void imprimir();
    void toolFichero_ButtonClick(const QString& clave);
    // The hint of a toolbar position (1-based, separators counted); empty for none.
    static QString Pista(int posicion);

    void done(int r) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // CicloRejilla.
    void HabilitarGuardar(bool habilitado) override;
    QString Titulo() const override { return windowTitle(); }
    bool ConfirmarEdicion() override;
    void DescartarEdicion() override;
    bool Escribir() override;
    void Releer() override { muestra_registro(); }

private:
    void limpia_todo();
    void muestra_registro();
    bool Tecla(QKeyEvent* k);
    void Colocar();

    VocabularioAnotaciones vocabulario_;
    QPointer<QWidget> propietario_;  // the window that opened it
    int anchoDiseno_ = 0;            // the grid's columns' width
    bool habiaFilas_ = false;
};
