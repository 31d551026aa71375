#pragma once
// The company chooser (Modelo 0: open the highlighted company) and deleter
// (Modelo 1: delete its file).

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSeleccionEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit frmSeleccionEmpresa(QWidget* parent = nullptr);
    // The one instance the selection uses.
    static frmSeleccionEmpresa* Compartida();
    // Registers the window by name for the main window and the menus.
    static void Registrar();

    int Modelo = 0;
    bool Activada = false;  // the activation of the current showing has run
    QTreeWidget* lvEmpresas = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void Form_Load();
    void Form_Activate();
    void btnAceptar_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString PistaAceptar() const;
    QString PistaCancelar() const;
};
