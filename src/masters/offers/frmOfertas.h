#pragma once
// The company's offers, table [Ofertas]: a fixed price, a percentage off or
// n units for the price of m, for a range of dates or one weekday. A master
// window without tabs, its toolbar without printing or duplicating.

#include "masters/design/frmMaestro.h"
#include "masters/offers/CicloOfertas.h"

class QLabel;
class QRadioButton;

class frmOfertas : public frmMaestro {
    Q_OBJECT
public:
    explicit frmOfertas(QWidget* padre = nullptr);
    // Registers "frmOfertas" in the window registry.
    static void Registrar();

    QRadioButton* optImporte = nullptr;
    QRadioButton* optDto = nullptr;
    QRadioButton* optCantidades = nullptr;
    QCheckBox* chkValidez = nullptr;
    QCheckBox* chkDiaSemana = nullptr;
    QComboBox* comDiaSemana = nullptr;
    QLabel* etiEuro = nullptr;  // etiEuro(2), the amount in the other currency
    QLabel* picEuro = nullptr;
    QLabel* picPts = nullptr;

    CicloOfertas& CicloOferta() { return *ciclo_; }

    QString Texto(int indice) const override;
    void PonerTexto(int indice, const QString& texto) override;
    // The look-up lists every offer as it opens.
    bool ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                        QString& resultado2) override;

protected:
    std::unique_ptr<CicloMaestro> CrearCiclo(DatosMaestro datos) override;
    void bdCampo_LostFocus(int indice) override;

private:
    CicloOfertas* ciclo_ = nullptr;  // the frame's cycle, once the load made it
};
