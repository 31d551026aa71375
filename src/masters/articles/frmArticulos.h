#pragma once
// The article file, table [Articulos]: reference and description above the
// tabs; "Datos Generales" with the suppliers, the store ("Almacén") and the
// prices ("Precios"), the bar code of the reference; "Varios" with the
// picture, the offer, the multiples, the margins and the price from a
// margin; then the article's statistics, monthly figures and document lines.

#include "masters/articles/CicloArticulos.h"
#include "calc/modFigurasFicha.h"
#include "masters/design/frmMaestro.h"

#include <array>

class CodigoBarras;
struct DefinicionDocumentos;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

class frmArticulos : public frmMaestro, public VistaArticulos {
    Q_OBJECT
    Q_PROPERTY(QString ActualizaPVP1 WRITE EstablecerPVP1 READ LeerPVP1)
    Q_PROPERTY(QString ActualizaPVP2 WRITE EstablecerPVP2 READ LeerPVP2)
    Q_PROPERTY(QString ActualizaPVP3 WRITE EstablecerPVP3 READ LeerPVP3)
    Q_PROPERTY(QString ActualizaPVP4 WRITE EstablecerPVP4 READ LeerPVP4)
    Q_PROPERTY(QString ActualizaPVP5 WRITE EstablecerPVP5 READ LeerPVP5)
    Q_PROPERTY(QString ActualizaPVP6 WRITE EstablecerPVP6 READ LeerPVP6)
    Q_PROPERTY(QString ActualizaPVP7 WRITE EstablecerPVP7 READ LeerPVP7)
    Q_PROPERTY(QString ActualizaPVP8 WRITE EstablecerPVP8 READ LeerPVP8)
    Q_PROPERTY(QString ActualizaPVP9 WRITE EstablecerPVP9 READ LeerPVP9)
    // The composition of the article being added, which its save stores
    // (a composition::Composicion; none while no article is being added).
    Q_PROPERTY(QVariant ComposicionNueva READ LeerComposicionNueva WRITE PonerComposicionNueva)

public:
    explicit frmArticulos(QWidget* padre = nullptr);
    // Registers "frmArticulos" in the window registry.
    static void Registrar();

    // The prices a composition sent, one per tariff, moved into their boxes
    // when the composition button has the focus again.
    std::array<QString, 9> ActualizaPVP;

    QVariant LeerComposicionNueva() const;
    void PonerComposicionNueva(const QVariant& lineas);

    std::map<int, QLabel*> etiNombre;
    std::map<int, QLabel*> etiEuro;
    std::map<int, QLabel*> picEuro;  // the other currency's picture beside each amount
    std::map<int, QLabel*> picPts;
    std::map<int, QToolButton*> btnBuscar;
    QComboBox* comTipoArticulo = nullptr;
    QComboBox* comPVP = nullptr;
    QCheckBox* chkNoActualizar = nullptr;
    QCheckBox* chkNoAvisar = nullptr;
    QCheckBox* chkObservaciones = nullptr;
    QCheckBox* chkCompuesto = nullptr;
    QPushButton* btnComposicion = nullptr;
    QPushButton* btnAjustar = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    QToolButton* btnAbrir = nullptr;
    QToolButton* btnEditar = nullptr;
    QLabel* ImagenArticulo = nullptr;
    CodigoBarras* picBarras = nullptr;
    QTimer* timerBuscar = nullptr;

    // The commands of the window's own controls, callable by tests.
    void btnAjustar_Click();
    void btnComposicion_Click();
    void btnComposicion_GotFocus();
    void btnAnotaciones_Click();
    void btnAbrir_Click();
    void btnEditar_Click();
    void imprime_ficha();
    void comTipoArticulo_Click();

    void toolFichero_ButtonClick(const QString& clave) override;
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    QString Pista(int posicion) const override;

    void HabilitarTodo(bool habilitado) override;

    // VistaArticulos.
    void PonerNombre(int indice, const QString& nombre) override;
    void HabilitarComposicion(bool habilitado) override;
    void MostrarImagen(const QString& archivo) override;
    void LimpiarOtros() override;

protected:
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    void bdCampo_LostFocus(int indice) override;
    bool TeclaCampo(bool intro, QWidget* campo) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
#define PVP_MIEMBRO(n)                                                      \
    void EstablecerPVP##n(const QString& t) { ActualizaPVP[n - 1] = t; } \
    QString LeerPVP##n() const { return ActualizaPVP[n - 1]; }
    PVP_MIEMBRO(1) PVP_MIEMBRO(2) PVP_MIEMBRO(3) PVP_MIEMBRO(4) PVP_MIEMBRO(5) PVP_MIEMBRO(6) PVP_MIEMBRO(7) PVP_MIEMBRO(8) PVP_MIEMBRO(9)
#undef PVP_MIEMBRO

    void ConstruirGeneral();
    void ConstruirVarios();
    // "&Estadísticas" and "&Acumulados", tied by the reference.
    void ConstruirFiguras();
    figuras::StockInicial StockInicialGuardado();
    // "&Documentos": the article's document lines.
    static DefinicionDocumentos DocumentosArticulo();
    // A code box with its search button and the name label beside it.
    void CajaCodigo(QGridLayout* g, int fila, int columna, int indice, const QString& rotulo, int longitud, const QString& consejo);
    QLineEdit* Importe(int indice);
    // The amount's pictures and its other-currency label, side by side.
    QHBoxLayout* OtraMoneda(int indice);
    // The box with an up-down button beside it that steps its whole value within the bounds.
    QLayout* ConFlechas(QLineEdit* caja, int minimo, int maximo);
public:
    // A step of a box's up-down button (+1 or -1).
    void Flecha(int indice, int paso);
private:
    void Buscar(int indice);
    void ReferenciaCambiada();
    void ImporteCambiado(int indice);

    QString pistaCaja_;
};
