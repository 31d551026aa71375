#pragma once
// "Calculadora": the desk calculator with the peseta and euro conversions,
// a child window of the work area made new for every opening. Its state is
// utilities/modCalculadora's; the window maps buttons and keys onto it.

#include "utilities/modCalculadora.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QToolBar;

class frmUtiCalculadora : public QWidget {
    Q_OBJECT
public:
    explicit frmUtiCalculadora(QWidget* parent = nullptr);
    static void Registrar();

    QLabel* Readout = nullptr;
    std::array<QPushButton*, 10> Number{};   // the index is the digit
    std::array<QPushButton*, 5> Operator{};  // "/", "+", "X", "-", "="
    QPushButton *Decimal = nullptr, *Percent = nullptr, *Cancel = nullptr, *CancelEntry = nullptr, *Borrar = nullptr;
    QToolBar* toolFichero = nullptr;

    const Calculadora& Estado() const { return calculadora_; }

    // The commands, callable by tests as the user's actions are.
    void Pulsar(const QString& tecla);
    void salir();
    void convierte_pesetas() { Pulsar(QStringLiteral("Pesetas")); }
    void convierte_euros() { Pulsar(QStringLiteral("Euros")); }
    // The hint of a toolbar position (1-based, separators counted).
    static QString Pista(int posicion);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The caption of the key a keystroke acts as; empty for none.
    static QString TeclaDe(const QKeyEvent* k);
    QPushButton* Tecla(const QString& nombre, const QString& texto);

    Calculadora calculadora_;
    bool centrada_ = false;
};
