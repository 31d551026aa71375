#pragma once
// The measured quantities of one article line: units, pieces across and along
// with the size of each, and the multiples. The caller sets the members, runs
// it modally and reads the results (also reachable as properties of the same
// names through the window registry).

#include "gui/DialogoModal.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAnchosyLargos : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString referencia MEMBER referencia)
    Q_PROPERTY(QString Descripcion MEMBER Descripcion)
    Q_PROPERTY(QString Casilla3 MEMBER Casilla3)
    Q_PROPERTY(QString Casilla4 MEMBER Casilla4)
    Q_PROPERTY(QString Casilla5 MEMBER Casilla5)
    Q_PROPERTY(QString Casilla6 MEMBER Casilla6)
    Q_PROPERTY(QString Casilla7 MEMBER Casilla7)
    Q_PROPERTY(QString Resultado3 MEMBER Resultado3)
    Q_PROPERTY(QString Resultado4 MEMBER Resultado4)
    Q_PROPERTY(QString Resultado5 MEMBER Resultado5)
    Q_PROPERTY(QString Resultado6 MEMBER Resultado6)
    Q_PROPERTY(QString Resultado7 MEMBER Resultado7)
public:
    explicit frmAnchosyLargos(QWidget* parent = nullptr);
    static void Registrar();

    QString referencia, Descripcion;
    QString Casilla3, Casilla4, Casilla5, Casilla6, Casilla7;
    QString Resultado3, Resultado4, Resultado5, Resultado6, Resultado7;

    std::array<QLineEdit*, 7> bdCampo{};
    std::array<QLabel*, 6> etiNombre{};  // 0, 1, 2 and 5 are used
    QPushButton *btnAceptar = nullptr, *btnCancelar = nullptr;

    void btnAceptar_Click();

protected:
    void Form_Activate() override;

private:
    void CalcularTotal(int piezas, int medida, int total);
};
