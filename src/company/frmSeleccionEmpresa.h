#pragma once
// The company chooser (Modelo 0: open the highlighted company) and deleter
// (Modelo 1: delete its file).

#include "gui/DialogoModal.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSeleccionEmpresa : public DialogoModal, public UnaInstancia<frmSeleccionEmpresa> {
    Q_OBJECT
public:
    explicit frmSeleccionEmpresa(QWidget* parent = nullptr);
    // Registers the window by name for the main window and the menus.
    static void Registrar();

    int Modelo = 0;
    QTreeWidget* lvEmpresas = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;
    // Shown only when the folder holds no company.
    QLabel* etiSinEmpresas = nullptr;
    QPushButton* btnCrear = nullptr;
    QPushButton* btnRestaurar = nullptr;

    void btnAceptar_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString PistaAceptar() const;
    QString PistaCancelar() const;
    void CrearEmpresa();
    // A company file with no company row: its data window is offered.
    void OfrecerDatosEmpresa(const QString& fichero);
    // The backup window on a company file, to restore a copy: a damaged
    // file, or none (an empty folder, the file the archive names). True when
    // it ended with a restore.
    bool RestaurarCopia(const QString& fichero);
    void RestaurarEnCarpetaVacia();
};
