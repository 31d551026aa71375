#pragma once
// The about window; its shared instance also lends hidden controls to the
// printing routines.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class frmAcerca : public QDialog {
    Q_OBJECT
public:
    static frmAcerca& Instancia();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    // Hidden: text measuring and picture holders.
    QLabel* eti = nullptr;
    QLabel* picCaptura = nullptr;
    QLabel* picVentana = nullptr;

    // The system information button: says there is none.
    void StartSysInfo();

    static QString TextoVersion(int mayor, int menor, int revision);
    // The file name of the program as found in its folder, empty when missing.
    static QString NombrePrograma(const QString& carpeta, const QString& nombreBase);

private:
    frmAcerca();
};
