#pragma once
// "Copias de Seguridad": the open company's file archived into a folder of
// the user's choice, in one file or in volumes, and restored from there.
// Opened with no company (gRutaEmpresa empty, a folder with none yet) it
// only restores, into the new file of the company the archive names; opened
// with the property "Restaurar" (the offer made for a damaged company) it
// only restores too, over the company file.

#include "gui/DialogoModal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;

class frmCopiaSeguridad : public DialogoModal {
    Q_OBJECT
public:
    explicit frmCopiaSeguridad(QWidget* parent = nullptr);
    static void Registrar();

    void limpia_pestaña_general();
    void limpia_todo() { limpia_pestaña_general(); }

    QLabel* etiNombre_0 = nullptr;  // the company file
    QLabel* etiNombre_1 = nullptr;  // the company's name
    QTabWidget* tabFichero = nullptr;
    QLineEdit* bdCampo_0 = nullptr;  // destination folder
    QLineEdit* bdCampo_1 = nullptr;  // source folder
    QToolButton* btnAbrir_0 = nullptr;
    QToolButton* btnAbrir_1 = nullptr;
    QRadioButton* optUnicoFichero = nullptr;
    QRadioButton* optVariosFicheros = nullptr;
    QComboBox* comTamanoMaximo = nullptr;
    QPushButton* btnComando_0 = nullptr;
    QPushButton* btnComando_1 = nullptr;
    QToolBar* toolFichero = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Copiar();
    void Restaurar();
    void RestaurarNueva(const QString& carpeta);
    void Mostrar(bool correcto, const QString& mensaje, bool cancelado = false);

    bool sinEmpresa_ = false;
    bool soloRestaurar_ = false;
};
