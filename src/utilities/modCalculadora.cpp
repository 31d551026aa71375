/*
 * Runs the calculator as a small state machine over display texts. Pulsar sends each key to its
 * handler, and ultima_, the kind of the last entry, decides whether a digit extends the number or
 * starts another and whether "-" is a sign or an operator. Operador counts the operands in
 * operandos_ and computes once there are two, strictly from left to right. Operands stay as texts
 * and become doubles just for the sum itself.
 */
#include "utilities/modCalculadora.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"

#include <cmath>

namespace {

QString Cero() { return QLatin1Char('0') + QString(gSeparadorDecimal); }

}  // namespace

QString TextoNumero(double valor) {
    if (valor == 0) valor = 0;  // never "-0"
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 comes out as 0.3. Very large or small
    // values take the exponent form, as 1E+15.
    QString t = QString::number(valor, 'g', 15);
    t.replace(QLatin1Char('e'), QLatin1Char('E'));
    t.replace(QLatin1Char('.'), gSeparadorDecimal);
    return t;
}

void Calculadora::Limpiar() {
    pantalla_ = Cero();
    primero_ = segundo_ = QStringLiteral("0");
    decimal_ = false;
    operandos_ = 0;
    ultima_ = Entrada::Ninguna;
    operador_ = QStringLiteral(" ");
    euros_ = false;
}

Calculadora::Resultado Calculadora::Pulsar(const QString& tecla) {
    if (tecla.size() == 1 && tecla.at(0).isDigit()) Digito(tecla.at(0));
    else if (tecla == QLatin1String(".")) PuntoDecimal();
    else if (tecla == QLatin1String("+") || tecla == QLatin1String("-") || tecla == QLatin1String("X") || tecla == QLatin1String("/") ||
             tecla == QLatin1String("="))
        return Operador(tecla);
    else if (tecla == QLatin1String("%")) Porcentaje();
    else if (tecla == QLatin1String("C")) Limpiar();
    else if (tecla == QLatin1String("CE")) BorrarEntrada();
    else if (tecla == QLatin1String("Borrar")) Borrar();
    else if (tecla == QLatin1String("Euros")) ConvertirEuros();
    else if (tecla == QLatin1String("Pesetas")) ConvertirPesetas();
    return Resultado::Normal;
}

void Calculadora::Digito(QChar d) {
    // A new number starts from the bare separator, and whole digits go in before it: 5 then 2 give
    // "5," and "52," with a comma as separator. After the point they are appended: "52,3".
    if (ultima_ != Entrada::Numero) {
        pantalla_ = QString(gSeparadorDecimal);
        decimal_ = false;
    }
    if (decimal_) {
        pantalla_ += d;
    } else {
        const qsizetype s = pantalla_.indexOf(gSeparadorDecimal);
        pantalla_ = (s < 0 ? pantalla_ : pantalla_.left(s)) + d + gSeparadorDecimal;
    }
    // The sign is put back here because the new number has just replaced the display that showed
    // it.
    if (ultima_ == Entrada::Negativo) pantalla_.prepend(QLatin1Char('-'));
    ultima_ = Entrada::Numero;
}

void Calculadora::PuntoDecimal() {
    if (ultima_ == Entrada::Negativo) pantalla_ = QLatin1Char('-') + Cero();
    else if (ultima_ != Entrada::Numero) pantalla_ = Cero();
    // A second point in the same number changes nothing, as this is already set.
    decimal_ = true;
    ultima_ = Entrada::Numero;
}

Calculadora::Resultado Calculadora::Operador(const QString& o) {
    Resultado r = Resultado::Normal;
    const QString entrada = pantalla_;
    // An operator pressed after another adds no operand, so 5 + X 3 = just swaps the operator and
    // gives 15.
    if (ultima_ == Entrada::Numero) ++operandos_;
    if (operandos_ == 0) {
        // A sign before the first number.
        if (o == QLatin1String("-") && ultima_ != Entrada::Negativo) {
            pantalla_.prepend(QLatin1Char('-'));
            ultima_ = Entrada::Negativo;
        }
    } else if (operandos_ == 1) {
        primero_ = pantalla_;
        // A sign before the second number.
        if (ultima_ != Entrada::Numero && o == QLatin1String("-") && operador_ != QLatin1String("=")) {
            pantalla_ = QStringLiteral("-");
            ultima_ = Entrada::Negativo;
        }
    } else if (operandos_ == 2) {
        // The result becomes the first operand of what follows: 2 + 3 X 4 = makes 5 and then 20.
        segundo_ = entrada;
        // A text that reads as no number counts as 0.
        const double a = ADoble(primero_);
        const double b = ADoble(segundo_);
        if (operador_ == QLatin1String("+")) primero_ = TextoNumero(a + b);
        else if (operador_ == QLatin1String("-")) primero_ = TextoNumero(a - b);
        else if (operador_ == QLatin1String("X")) primero_ = TextoNumero(a * b);
        else if (operador_ == QLatin1String("%")) primero_ = TextoNumero(a * b);
        else if (operador_ == QLatin1String("=")) primero_ = segundo_;
        else if (operador_ == QLatin1String("/")) {
            if (b == 0) r = Resultado::DivisionPorCero;
            else primero_ = TextoNumero(a / b);
        }
        pantalla_ = primero_;
        operandos_ = 1;
    }
    // A sign leaves the pending operator alone: in 5 X - 3 = the X survives the "-" and the result
    // is -15.
    if (ultima_ != Entrada::Negativo) {
        ultima_ = Entrada::Operador;
        operador_ = o;
    }
    return r;
}

// The hundredth counts as an operand at once, with "%" pending, which Operador multiplies: 200 X
// 10 % shows 0.1, and "=" then gives 20.
void Calculadora::Porcentaje() {
    pantalla_ = TextoNumero(ADoble(pantalla_) / 100.0);
    ultima_ = Entrada::Operador;
    operador_ = QStringLiteral("%");
    decimal_ = true;
    ++operandos_;
}

void Calculadora::BorrarEntrada() {
    pantalla_ = Cero();
    decimal_ = false;
    // The count and the pending operator stay, so 8 + 5 CE 3 = gives 11.
    ultima_ = Entrada::BorradaEntrada;
}

void Calculadora::Borrar() {
    QString t = pantalla_;
    // The closing separator is no typed character, so the digit before it goes too: "52," becomes
    // "5,", and "5," becomes "0,".
    if (t.endsWith(gSeparadorDecimal)) t.chop(1);
    t.chop(1);
    if (t.isEmpty()) pantalla_ = Cero();
    else pantalla_ = t.contains(gSeparadorDecimal) ? t : t + gSeparadorDecimal;
}

void Calculadora::ConvertirEuros() {
    // The flag stops a second press from dividing again; ConvertirPesetas works just after this
    // one, and "C" resets it.
    if (euros_) return;
    euros_ = true;
    pantalla_ = FormatearValor(db::Valor(gCambioMoneda != 0 ? ADoble(pantalla_) / gCambioMoneda : 0.0), 2);
}

void Calculadora::ConvertirPesetas() {
    if (!euros_) return;
    euros_ = false;
    pantalla_ = FormatearValor(db::Valor(ADoble(pantalla_) * gCambioMoneda), 1) + gSeparadorDecimal;
}
