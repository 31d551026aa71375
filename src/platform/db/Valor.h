#pragma once
// A field value as the engine gives it: typed, with Null and Empty.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace db {

// A Single is read as the shortest decimal text that reads back to the same
// Single (0.21f is 0.21, not 0.2099999934), held as that text's double: every
// reader then adds and rounds the amount the user typed. The double always
// converts back to the very same float.
double DecimalDeSingle(float x);
// A number as a Single field holds it: rounded to single precision, then read
// as above. Stored Singles come through here, whether a file holds the widened
// float (older files) or the decimal's double.
double ComoSingle(double x);

enum class TipoValor : std::uint8_t {
    Vacio,     // never assigned
    Nulo,
    Booleano,
    Byte,
    Entero,    // 16-bit
    Largo,     // 32-bit
    Single,
    Doble,
    Moneda,
    Fecha,     // serial days since 30-12-1899, fraction = time of day
    Texto,
};

class Valor {
public:
    Valor() = default;
    Valor(bool b) : tipo_(TipoValor::Booleano) { entero_ = b ? 1 : 0; }
    Valor(int n) : tipo_(TipoValor::Largo) { entero_ = n; }
    Valor(std::int16_t n) : tipo_(TipoValor::Entero) { entero_ = n; }
    Valor(std::uint8_t n) : tipo_(TipoValor::Byte) { entero_ = n; }
    Valor(float x) : tipo_(TipoValor::Single) { real_ = DecimalDeSingle(x); }
    Valor(double x) : tipo_(TipoValor::Doble) { real_ = x; }
    Valor(const QString& s) : tipo_(TipoValor::Texto), texto_(s) {}
    Valor(QString&& s) : tipo_(TipoValor::Texto), texto_(std::move(s)) {}
    Valor(const char* s) : tipo_(TipoValor::Texto), texto_(QString::fromUtf8(s)) {}
    Valor(const QDate& d);
    Valor(const QDateTime& d);

    static Valor Nulo() { Valor v; v.tipo_ = TipoValor::Nulo; return v; }
    static Valor Largo(std::int64_t n) { Valor v; v.tipo_ = TipoValor::Largo; v.entero_ = n; return v; }
    static Valor Moneda(double x) { Valor v; v.tipo_ = TipoValor::Moneda; v.real_ = x; return v; }
    static Valor FechaSerial(double serial) { Valor v; v.tipo_ = TipoValor::Fecha; v.real_ = serial; return v; }

    TipoValor Tipo() const { return tipo_; }
    bool EsNulo() const { return tipo_ == TipoValor::Nulo; }
    bool EsVacio() const { return tipo_ == TipoValor::Vacio; }
    bool EsNuloOVacio() const { return tipo_ == TipoValor::Nulo || tipo_ == TipoValor::Vacio; }
    bool EsNumero() const;
    bool EsEnteroExacto() const {
        return tipo_ == TipoValor::Byte || tipo_ == TipoValor::Entero || tipo_ == TipoValor::Largo ||
               tipo_ == TipoValor::Booleano;
    }

    // Readers that take Null (and Empty) as the type's zero, as the program's
    // "a Null field reads as zero / empty text" rule wants.
    QString Texto() const;
    double Doble() const;
    std::int64_t Entero() const;  // rounded half to even for reals
    bool Booleano() const;
    double Serial() const;        // a date's serial; numbers are taken as serials
    QDate Fecha() const;          // invalid for Null
    QDateTime FechaHora() const;

    // Exact raw payloads.
    std::int64_t EnteroBruto() const { return entero_; }
    double RealBruto() const { return real_; }
    const QString& TextoBruto() const { return texto_; }

    bool operator==(const Valor& otro) const;
    bool operator!=(const Valor& otro) const { return !(*this == otro); }

    // Serial day conversions of the engine's date scale.
    static double SerialDe(const QDate& d, int segundos = 0);
    static QDateTime FechaHoraDeSerial(double serial);

private:
    TipoValor tipo_ = TipoValor::Vacio;
    std::int64_t entero_ = 0;
    double real_ = 0;
    QString texto_;
};

}  // namespace db
