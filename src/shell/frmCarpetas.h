#pragma once
// "Seleccionar Carpeta": the modal folder picker behind ElegirCarpeta, with a
// list of the mounted volumes ("drives") and a folder tree. carpeta in;
// Resultado and Eleccion out.

#include "gui/DialogoModal.h"

#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class frmCarpetas : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString carpeta MEMBER carpeta)
    Q_PROPERTY(QString Resultado READ LeerResultado)

public:
    explicit frmCarpetas(QWidget* parent = nullptr);
    static void Registrar();

    QString carpeta;
    QString LeerResultado() const { return Resultado; }

    QLabel* etiCampo = nullptr;
    QComboBox* driveCarpetas = nullptr;
    QTreeView* dirCarpetas = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // The folder list's path: its highlighted folder.
    QString Ruta() const;
    // Shows a folder in the lists; throws when it is not there.
    void EstablecerRuta(const QString& ruta);
    // The volume a path lies on ("" when none): its text in the drive list.
    QString UnidadDe(const QString& ruta) const;

    void driveCarpetas_Change();
    void btnAceptar_Click();

protected:
    void Form_Activate() override;

private:
    void ListarUnidades();
    void MostrarUnidad(const QString& unidad);
    QFileSystemModel* modelo_ = nullptr;
    QString Resultado;
};
