#pragma once
// The desk calculator's state, driven by the captions of its keys: digits
// typed into the display text, operators that keep it as an operand, the
// result written back as text, and the peseta and euro conversions at the
// shared rate. The window only maps its buttons and keys onto Pulsar.

#include <QString>

// The general text of a double: up to 15 significant digits, the program's
// decimal separator, no grouping and no separator after a whole value.
QString TextoNumero(double valor);

class Calculadora {
public:
    enum class Entrada { Ninguna, Numero, Operador, Negativo, BorradaEntrada };  // NONE, NUMS, OPS, NEG, CE
    enum class Resultado { Normal, DivisionPorCero };

    Calculadora() { Limpiar(); }

    // A key by its caption: "0" to "9", ".", "+", "-", "X", "/", "=", "%",
    // "C", "CE", "Borrar", "Pesetas", "Euros"; any other does nothing. A
    // division by zero keeps the first operand and tells the caller.
    Resultado Pulsar(const QString& tecla);

    const QString& Pantalla() const { return pantalla_; }
    Entrada UltimaEntrada() const { return ultima_; }
    const QString& OperadorPendiente() const { return operador_; }
    int Operandos() const { return operandos_; }
    bool Decimal() const { return decimal_; }
    bool Euros() const { return euros_; }

private:
    void Limpiar();
    void Digito(QChar d);
    void PuntoDecimal();
    Resultado Operador(const QString& o);
    void Porcentaje();
    void BorrarEntrada();
    void Borrar();
    void ConvertirEuros();
    void ConvertirPesetas();

    QString pantalla_;
    Entrada ultima_ = Entrada::Ninguna;
    QString operador_;
    int operandos_ = 0;
    bool decimal_ = false;
    QString primero_;   // a display text or a computed result's text
    QString segundo_;
    bool euros_ = false;
};
