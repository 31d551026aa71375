#pragma once
// "Datos de Empresa": the open company's one [Datos Empresa] row, edited on
// the tabs General and Configuración, and the window in which a new company
// is entered and created (opened with AltaRapida). Its record cycle is
// CicloEmpresa; this is the widgets' side.

#include "company/CicloEmpresa.h"

#include <QWidget>
#include <map>
#include <memory>

class PestanaAcumulados;
class PestanaEstadisticas;
class PestanaFicha;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

class frmEmpresas : public QWidget, public VistaEmpresa {
    Q_OBJECT
    Q_PROPERTY(QString AltaRapida WRITE EstablecerAltaRapida READ LeerAltaRapida)
    Q_PROPERTY(bool AltaDatos MEMBER AltaDatos)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
    Q_PROPERTY(QString CodigoBusqueda MEMBER CodigoBusqueda)
    Q_PROPERTY(int HelpContextID MEMBER temaAyuda_)

public:
    explicit frmEmpresas(QWidget* padre = nullptr);
    ~frmEmpresas() override;
    static void Registrar();

    void EstablecerAltaRapida(const QString& codigo) { AltaRapida = codigo; }
    QString LeerAltaRapida() const { return AltaRapida; }
    QString AltaRapida;
    // Set by the company chooser for an open company whose [Datos Empresa]
    // has no row: the first activation lets the user enter it.
    bool AltaDatos = false;
    int CreandoAlta = 0;
    QString CodigoBusqueda;

    std::map<int, QWidget*> bdCampo;  // QLineEdit; QPlainTextEdit for Observaciones
    std::map<int, QLabel*> etiCampo;
    std::map<int, QScrollBar*> updownCampo;  // the decimals boxes' arrows
    std::map<int, QLabel*> etiNombre;  // 22 and 23: the cash boxes' names
    QComboBox* comMonedaPrincipal = nullptr;
    QComboBox* comEstado = nullptr;
    QCheckBox* chkDual = nullptr;
    QCheckBox* chkRiesgo = nullptr;
    QCheckBox* chkBeneficio = nullptr;
    QLabel* ImagenEmpresa = nullptr;
    QTabWidget* tabFichero = nullptr;
    QToolBar* toolFichero = nullptr;
    PestanaEstadisticas* estadisticas = nullptr;  // tab 2
    PestanaAcumulados* acumulados = nullptr;      // tab 3

    CicloEmpresa& Ciclo() { return *ciclo_; }

    // The event layer, callable by tests as the user's actions are.
    void Form_Activate();
    void toolFichero_ButtonClick(const QString& clave);
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas);
    bool Form_KeyPress(int tecla);

    // VistaEmpresa.
    QString Texto(int indice) const override;
    void PonerTexto(int indice, const QString& texto) override;
    bool Marcado(int indice) const override;
    void Marcar(int indice, bool marcado) override;
    QStringList Entradas(int indice) const override;
    int Entrada(int indice) const override;
    void ElegirEntrada(int indice, int entrada) override;
    void HabilitarCampo(int indice, bool habilitado) override;
    void LimitarCampo(int indice, int tamano) override;
    void HabilitarTodo(bool habilitado) override;
    void HabilitarBotones(int modo, bool habilitado) override;
    void Enfocar(int indice) override;
    void PonerNombreCaja(int indice, const QString& nombre) override;
    bool MostrarImagen(const QString& fichero) override;
    void LimpiarFiguras() override;
    void PermitirFiguras(bool permitidas) override;
    QString Etiqueta(int indice) const override;
    QString Titulo() const override { return windowTitle(); }
    bool ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                        QString& resultado2) override;
    void Repintar() override;
    void Cerrar() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The window's parts, built in this order under the code and name.
    void CrearBarra();
    void ConstruirGeneral();
    void ConstruirConfiguracion();
    void ConstruirImagen(QGridLayout* configuracion, int fila, QWidget* pagina);  // the picture's row and preview
    void ConstruirFiguras();  // the statistics and the monthly figures
    // A field's label, and its one-line box with that label as its buddy.
    QLabel* EtiquetaCampo(int indice, const QString& texto, QWidget* padre);
    QLineEdit* CajaCampo(int indice, const char* etiqueta, int longitud, bool digitos, QWidget* padre);

    QWidget* Control(int indice) const;
    void inicializa_textos();
    void comMonedaPrincipal_Click();
    void bdCampo_LostFocus(int indice);
    void BuscarCaja(int indice);
    // The figure tab on show (tab 2 or 3), or nullptr.
    PestanaFicha* PestanaFigura() const;

    std::unique_ptr<CicloEmpresa> ciclo_;
    QTimer* pistaCaja_ = nullptr;  // rewrites the look-up hint while a cash box has the focus
    QString nombre1_, nombre2_;  // the secondary and the main currency
    int temaAyuda_ = 1002;
    bool conectada_ = false;
    bool primera_ = true;
    bool cerrando_ = false;
};
