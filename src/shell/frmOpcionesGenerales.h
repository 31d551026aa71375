#pragma once
// The per-user options of section "Opciones": checks on data entry, document
// and listing options, tax and currency names, the conversion rate, the
// secondary-currency picture and the SMS account. Read at load, written at
// close (the SMS account only by the accept button).

#include <QIcon>
#include <QList>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmOpcionesGenerales : public QWidget {
    Q_OBJECT
public:
    explicit frmOpcionesGenerales(QWidget* parent = nullptr);
    static void Registrar();
    // The instance other windows read the currency pictures from; made
    // invisibly (which runs the load) when there is none. Closing it writes
    // every option back as shown.
    static frmOpcionesGenerales* Compartida();

    // The eight currency pictures, 1 the euro sign … 8 "S/.", at positions 0 to 7.
    const QList<QIcon>& listaimagenes() const { return imagenes_; }
    // The service page "Obtener Usuario y Contraseña ..." opens: its own
    // setting, or else the gateway's address.
    static QString DireccionServicioSMS();

    QTabWidget* tabFichero = nullptr;
    QCheckBox *chkNIF = nullptr, *chkDC = nullptr, *chkProvincia = nullptr, *chkModificarFacturas = nullptr,
              *chkCabecera = nullptr, *chkImagenes = nullptr, *chkArrastrar = nullptr, *chkRegional = nullptr;
    QLabel* etiCampo0 = nullptr;  // "Configuración ...", a link to the listing-header options
    QLabel *etiAncho = nullptr, *etiAlto = nullptr;  // "cm. x" and "cm."
    std::array<QLineEdit*, 12> bdCampo{};
    QLineEdit* txtDireccionSMS = nullptr;  // the SMS gateway's address, on the SMS page
    QComboBox* imagenSecundaria = nullptr;
    QPushButton *btnContrasenas = nullptr, *btnAceptar = nullptr, *btnUsuarioContrasena = nullptr;

    void btnAceptar_Click();
    void btnContrasenas_Click();
    void btnUsuarioContrasena_Click();
    void etiCampo0_Click();
    // Ctrl+Shift+F10: the series-B switch.
    void AbrirModoB();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The three tabs, then the boxes' filters and the events.
    void ConstruirGeneral();
    void ConstruirRegion();
    void ConstruirSMS();
    void FiltrarCajas();
    void Conectar();

    void Form_Load();
    // False when the window must stay open.
    bool Form_Unload();
    bool TasaValida() const;
    void ActivarImagenes(bool activar);
    void ColorEnlace(bool encima);

    QList<QIcon> imagenes_;
    QString contrasenaCargada_;
    bool contrasenaEnClaro_ = false;
    bool centrada_ = false;
    bool aceptando_ = false;
};
