#pragma once
// The SMS sender: one text to a list of numbers through the gateway, the
// account's balance, the message templates of [SMS] and the numbers of the
// clients who accept advertising. A top-level window of its own, made new
// for every opening: modeless from the utilities menu, modal from a client or
// a sales document with one number in DestinatarioInicio (AbrirEnvioSMS).

#include "utilities/modSMS.h"

#include <QString>
#include <QWidget>
#include <map>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class RejillaEditable;

class frmUtiSMS : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString DestinatarioInicio MEMBER DestinatarioInicio)

public:
    explicit frmUtiSMS(QWidget* parent = nullptr);
    static void Registrar();

    // A number to put as the only recipient at the first activation.
    QString DestinatarioInicio;

    QPlainTextEdit* bdCampo1 = nullptr;             // the message
    QLineEdit *bdCampo2 = nullptr, *bdCampo3 = nullptr, *bdCampo4 = nullptr;  // user, password, sender
    std::map<int, QLabel*> etiCampo;                 // 6 to 11: the counters and the balance
    RejillaEditable* gridDestinatarios = nullptr;
    QComboBox* cmbPlantilla = nullptr;
    QPushButton *btnSMS = nullptr, *btnSaldo = nullptr, *btnLimpiar = nullptr, *cmdGuardar = nullptr,
                *cmdEliminar = nullptr, *cSMS = nullptr, *btnLineaNueva = nullptr, *btnLineaBorrar = nullptr;
    QLabel* Picture1 = nullptr;
    QToolBar* toolFichero = nullptr;
    QStatusBar* PanelFichero = nullptr;

    ClienteSMS* Cliente() const { return cliente_; }

    // The commands, callable by tests as the user's actions are.
    void Form_Activate();
    void btnSMS_Click();
    void btnSaldo_Click();
    void btnLimpiar_Click();
    void cmdGuardar_Click();
    void cmdEliminar_Click();
    void cmbPlantilla_Click(int posicion);
    void cSMS_Click();
    void nueva_linea();
    void borra_linea();
    void Picture1_Click();
    void toolFichero_ButtonClick(const QString& clave);
    // The hint of a toolbar position (1-based, the separator counted).
    static QString Pista(int posicion);
    // The recipients of a send: the grid's rows joined as the gateway takes them.
    QString Destinatarios() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The window's controls, then their places, then their events.
    void CrearBarra();
    void CrearMensaje();
    void CrearDestinatarios();
    void CrearBotones();
    QLayout* DisponerIzquierda();
    QLayout* DisponerDerecha();
    void Conectar();

    void Form_Load();
    void inicio_plantilla();
    void ContarMensaje();
    void CambioCaja();
    void abre_configuracion_sms(bool pestanaSMS);
    bool Tecla(QKeyEvent* k);
    // The gateway's base address, or nothing after telling the user why (avisar).
    std::optional<QUrl> Base(bool avisar);
    // The balance request; avisar tells what the account lacks instead.
    void PedirSaldo(bool avisar);

    ClienteSMS* cliente_ = nullptr;
    bool avisarSaldo_ = false;  // the balance pending was asked for by the user
    bool activando_ = false;
};
