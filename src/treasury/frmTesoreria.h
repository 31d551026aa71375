#pragma once
// The two treasury row windows on the master frame, without tabs: the
// receipt and payment window (frmRecibosPagos, one of the six tables) and
// the income and expense window (frmIngresosGastos, [Ingresos] or
// [Gastos]). The opener names the table (NombreDocumento) after making the
// window, so the words and the load come at its first showing. Besides the
// frame: the look-ups of the code boxes with their hints, the print-format
// menu (the frame's), the bank disk of client receipts and the IBAN button.

#include "masters/design/frmMaestro.h"
#include "treasury/CicloTesoreria.h"

#include <map>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

class frmTesoreria : public frmMaestro {
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)

public:
    enum class Clase { RecibosPagos, IngresosGastos };
    frmTesoreria(Clase clase, QWidget* padre);
    // Registers frmRecibosPagos and frmIngresosGastos.
    static void Registrar();

    QString NombreDocumento;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QLabel*> etiEuro;
    std::map<int, QLabel*> picEuro;  // the other currency's picture beside etiEuro(1), one of the two shown
    std::map<int, QLabel*> picPts;
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QTimer*> timerBuscar;
    QComboBox* comEstado = nullptr;
    QPushButton* cmdCalculoIban = nullptr;

    void emite_disco_banco();
    void cmdCalculoIban_Click();
    CicloTesoreria& CicloTabla() { return static_cast<CicloTesoreria&>(Ciclo()); }

    void toolFichero_ButtonClick(const QString& clave) override;
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    QString Pista(int posicion) const override;

    QString Texto(int indice) const override;
    void PonerTexto(int indice, const QString& texto) override;
    void LimpiarPestanas() override;

protected:
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    void bdCampo_LostFocus(int indice) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CrearRecibos();
    void CrearIngresos();
    // A code box with its search button, name label and hint timer.
    void CrearCodigo(int fila, int indice, int etiqueta, const QString& texto, const QString& consejo);
    void Cargar();
    void ImporteCambiado();
    // etiNombre(1), the currency text, and the other currency's amount and picture beside it.
    void CrearMoneda(int fila, int columna);
    // The picture of the other currency than the row's (with both currencies only).
    void MostrarImagenMoneda();
    bool EsRecibo() const { return clase_ == Clase::RecibosPagos; }
    QString PistaBuscar(int indice) const;
    // The table and name column a code box looks up; empty for other boxes.
    std::pair<QString, QString> TablaBuscar(int indice) const;
    bool BuscarCodigo(int indice);

    Clase clase_;
    tesoreria::TextosTesoreria textos_;
    bool cargada_ = false;
};
