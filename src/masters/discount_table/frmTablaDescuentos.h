#pragma once
// The line discounts by party class and article class: the hundred cells of
// the one row of [Tabla Descuentos] in a 10 x 10 grid, the party classes
// along the columns and the article classes down the rows.

#include "masters/discount_table/modTablaDescuentos.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

class frmTablaDescuentos : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int HelpContextID MEMBER temaAyuda_)

public:
    explicit frmTablaDescuentos(QWidget* padre = nullptr);
    // Registers "frmTablaDescuentos" in the window registry.
    static void Registrar();

    std::array<QLineEdit*, kCeldasDescuento> bdCampo{};
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCerrar = nullptr;

    bool modificado() const { return modificado_; }
    bool cargado() const { return cargado_; }

    // The hundred boxes into the row, each as the number it reads as (an
    // empty box as 0); a failure reaches the caller.
    void escribe_registro();
    void btnAceptar_Click();
    void btnCerrar_Click();
    void Form_Activate();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void muestra_registro();
    void CajaCambiada();
    void SalirDeCaja(int caja);
    void Cerrar();

    int temaAyuda_ = 2010;
    bool modificado_ = false;
    bool cargado_ = false;
    bool conectada_ = false;
    bool salirSinPreguntar_ = false;
};
